#include "platform/IniFile.h"

#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pelmora::platform;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    IniFile write(const QByteArray &content)
    {
        const QString path = m_dir.file(QStringLiteral("config.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        return IniFile(path);
    }

    TempDir m_dir;
};

const QString absent = QStringLiteral("<absent>");

struct ReadCase
{
    const char *name;
    QByteArray content;
    const char *section;
    const char *key;
    QString expected;
};

TEST_F(IniFileTest, ReadsStringsByTheProfileRules)
{
    const ReadCase cases[] = {
        {"plain", "[main]\nusuario=SYSDBA\n", "main", "usuario", QStringLiteral("SYSDBA")},
        {"names ignore case", "[MAIN]\nUsuario=SYSDBA\n", "Main", "USUARIO", QStringLiteral("SYSDBA")},
        {"non-ASCII names ignore case", "[Configura\xC7\xC3O]\nk=v\n", "configuração", "K", QStringLiteral("v")},
        {"blanks around names and values", "  [ main ]  \n \t usuario  = \t SYS DBA \t\n", "main", "usuario",
         QStringLiteral("SYS DBA")},
        {"blanks around the asked names", "[main]\nusuario=x\n", " main ", " usuario ", QStringLiteral("x")},
        {"value case kept", "[main]\nexterno=sim\n", "main", "externo", QStringLiteral("sim")},
        {"backslashes kept", "[main]\nprojeto=127.0.0.1:C:\\QUENROP\\x.FDB\n", "main", "projeto",
         QStringLiteral("127.0.0.1:C:\\QUENROP\\x.FDB")},
        {"no escapes", "[main]\nk=a\\nb\\\\c\\\"\n", "main", "k", QStringLiteral("a\\nb\\\\c\\\"")},
        {"percent kept", "[main]\nk=100% a%20b %HOME%\n", "main", "k", QStringLiteral("100% a%20b %HOME%")},
        {"value up from the first equals", "[main]\nsenha=a=b==\n", "main", "senha", QStringLiteral("a=b==")},
        {"semicolon inside a value kept", "[main]\nk=a;b ; c\n", "main", "k", QStringLiteral("a;b ; c")},
        {"double quotes removed", "[main]\nk= \" a b \" \n", "main", "k", QStringLiteral(" a b ")},
        {"single quotes removed", "[main]\nk='C:\\x'\n", "main", "k", QStringLiteral("C:\\x")},
        {"unmatched quotes kept", "[main]\nk=\"a'\n", "main", "k", QStringLiteral("\"a'")},
        {"lone quote kept", "[main]\nk=\"\n", "main", "k", QStringLiteral("\"")},
        {"inner quotes kept", "[main]\nk=a \"b\" c\n", "main", "k", QStringLiteral("a \"b\" c")},
        {"only one pair removed", "[main]\nk=\"\"x\"\"\n", "main", "k", QStringLiteral("\"x\"")},
        {"empty value is not the default", "[main]\nsenha=\n", "main", "senha", QString()},
        {"empty quotes give empty", "[main]\nsenha=\"\"\n", "main", "senha", QString()},
        {"key without equals gives default", "[main]\nsenha\n", "main", "senha", absent},
        {"absent key", "[main]\nusuario=x\n", "main", "senha", absent},
        {"absent section", "[main]\nusuario=x\n", "usuario", "usuario", absent},
        {"first key wins", "[main]\nk=one\nK=two\n", "main", "k", QStringLiteral("one")},
        {"first section wins", "[main]\nk=one\n[other]\n[Main]\nk=two\nonly=second\n", "main", "k",
         QStringLiteral("one")},
        {"keys of a repeated section unseen", "[main]\nk=one\n[Main]\nonly=second\n", "main", "only", absent},
        {"comment line", "[main]\n;usuario=x\n  ; usuario=y\nusuario=z\n", "main", "usuario", QStringLiteral("z")},
        {"hash is not a comment", "[main]\n#k=v\n", "main", "#k", QStringLiteral("v")},
        {"keys before any section unseen", "usuario=x\n[main]\n", "main", "usuario", absent},
        {"section header with trailing text", "[main] ; note\nk=v\n", "main", "k", QStringLiteral("v")},
        {"CRLF line ends", "[main]\r\nusuario=SYSDBA\r\nsenha=x\r\n", "main", "usuario", QStringLiteral("SYSDBA")},
        {"CR line ends", "[main]\rusuario=SYSDBA\rsenha=x", "main", "usuario", QStringLiteral("SYSDBA")},
        {"no final line end", "[main]\nusuario=SYSDBA", "main", "usuario", QStringLiteral("SYSDBA")},
        {"no-break space is not a blank", "[main]\nk=\xA0x\xA0\n", "main", "k", QStringLiteral("\u00A0x\u00A0")},
        {"ANSI code page", "[main]\nk=Configura\xE7\xE3o \x80\n", "main", "k", QStringLiteral("Configuração €")},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[main]\nk=Configura\xC3\xA7\xC3\xA3o \xE2\x82\xAC\n", "main", "k",
         QStringLiteral("Configuração €")},
        {"UTF-8 without mark is read as ANSI", "[main]\nk=\xC3\xA7\n", "main", "k", QStringLiteral("Ã§")},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = write(c.content);
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), absent), c.expected);
    }
}

TEST_F(IniFileTest, ReadsIntegers)
{
    const struct {
        const char *value;
        int expected;
    } cases[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"0", 0}, {"0x1F", 31}, {"0X1f", 31}, {"$1F", 31},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"", -1}, {"abc", -1}, {"12abc", -1}, {"1 2", -1}, {"1.5", -1}, {"0x", -1}, {"$", -1}, {"0x-1", -1},
        {"$ 1", -1}, {"2147483648", -1}, {"99999999999", -1}, {"0x100000000", -1}, {"\"7\"", 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const IniFile ini = write(QByteArray("[main]\nn=") + c.value + "\n");
        EXPECT_EQ(ini.readInteger(QStringLiteral("main"), QStringLiteral("n"), -1), c.expected);
    }
    const IniFile ini = write("[main]\n");
    EXPECT_EQ(ini.readInteger(QStringLiteral("main"), QStringLiteral("n"), 5), 5);
}

TEST_F(IniFileTest, ListsSectionsAndKeysOnceInFileOrder)
{
    const IniFile ini = write("[main]\nusuario=1\nSenha=\n; x=1\nflag\nUSUARIO=2\n"
                              "[Usuario]\nmaria=3\n[MAIN]\nlater=4\n[]\nk=v\n");
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("main"), QStringLiteral("Usuario"), QString()}));
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("Main")),
              (QStringList{QStringLiteral("usuario"), QStringLiteral("Senha"), QStringLiteral("flag")}));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("usuario")));
    EXPECT_TRUE(ini.sectionExists(QString()));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("html")));
    EXPECT_TRUE(ini.sectionKeys(QStringLiteral("html")).isEmpty());
}

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
    const QString path = m_dir.file(QStringLiteral("user.ini"));
    const IniFile ini(path);
    EXPECT_FALSE(ini.fileExists());
    EXPECT_EQ(ini.path(), path);
    EXPECT_EQ(ini.readString(QStringLiteral("main"), QStringLiteral("externo"), QStringLiteral("nao")),
              QStringLiteral("nao"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("main"), QStringLiteral("n"), 9), 9);
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_TRUE(write("").fileExists());
}

TEST_F(IniFileTest, IsReadOnceAtConstruction)
{
    const IniFile ini = write("[main]\nexterno=SIM\n");
    write("[main]\nexterno=nao\n");
    EXPECT_EQ(ini.readString(QStringLiteral("main"), QStringLiteral("externo"), QString()), QStringLiteral("SIM"));
}

} // namespace
