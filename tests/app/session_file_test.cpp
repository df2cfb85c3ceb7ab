/*
 * Checks how a session is stored as eleven lines of Windows-1252 text and read back. The lines
 * are, in order, two database paths, two passwords, one obsolete line and six flags. Tests either
 * write through SessionFile and inspect the raw bytes, or lay down lines by hand and read them
 * into a Session whose earlier values show what was overwritten. Passwords are protected with a
 * key file kept in the same temporary folder, so a lost or exposed key can be staged by replacing
 * it or changing its permissions.
 */
#include "platform/ProtectedSecret.h"
#include "platform/SessionFile.h"
#include "platform/Windows1252.h"

#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelmora;
using platform::Session;
using platform::SessionFile;

// Must stand in the global namespace, where QString lives, for GoogleTest to find it. Otherwise
// failures would not show the text as a readable string.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Marks a password line as protected. A line without this prefix is read as plain text.
const QString Protected = QStringLiteral("pelmora-secret:1:");
// Used as a mask, because Qt also reports separate bits for the current user, which would upset a
// comparison with the owner's bits alone.
const QFileDevice::Permissions AnyonesAccess = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;

// A session that differs from the default in every value.
Session fullSession()
{
    Session session;
    session.sourcePath = QStringLiteral("servidor:/dados/fatura.fdb");
    session.destinationPath = QStringLiteral("/dados/destino.fdb");
    session.sourcePassword = QStringLiteral("origem#1");
    session.destinationPassword = QStringLiteral("destino#2");
    session.paginaWebShown = true;
    session.panel46Shown = false;
    session.panel24Shown = true;
    session.contarRegistro = true;
    session.bancoProjeto = false;
    session.funcoesShown = true;
    return session;
}

class SessionFileTest : public testing::Test
{
protected:
    QString path() const { return m_dir.file(SessionFile::FileName); }
    // A new object for each call, so what a test reads comes from the file and not from an earlier
    // write.
    SessionFile file() const { return SessionFile(path(), m_secret); }

    void writeLines(const QStringList &lines) const
    {
        QFile out(path());
        // ASSERT leaves only this helper, not the calling test. In bytes() it has to be EXPECT,
        // because ASSERT cannot be used in a function that returns a value.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (const QString &line : lines)
            out.write(platform::toWindows1252(line) + "\r\n");
    }

    QByteArray bytes() const
    {
        QFile in(path());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    // The file's lines, decoded; the file must end with a line break.
    QStringList lines() const
    {
        const QByteArray content = bytes();
        EXPECT_TRUE(content.endsWith("\r\n"));
        QStringList result = platform::fromWindows1252(content).split(QStringLiteral("\r\n"));
        // The final line break yields one empty piece: "a\r\nb\r\n" splits into "a", "b" and "".
        result.removeLast();
        return result;
    }

    // The lines as an earlier version wrote them: both passwords in clear.
    QStringList clearLines() const
    {
        return {QStringLiteral("servidor:/dados/fatura.fdb"), QStringLiteral("/dados/destino.fdb"),
                QStringLiteral("origem#1"),
                QStringLiteral("destino#2"),
                SessionFile::ObsoleteLine,
                QStringLiteral("S"),
                QStringLiteral("N"),
                QStringLiteral("S"),
                QStringLiteral("S"),
                QStringLiteral("N"),
                QStringLiteral("S")};
    }

    // Must be declared before m_secret, whose initializer asks it for the key path. It is then
    // also destroyed after it.
    TempDir m_dir;
    platform::ProtectedSecret m_secret{m_dir.file(QStringLiteral("key/secret.key"))};
};

TEST_F(SessionFileTest, WritesElevenLinesAndReadsThemBack)
{
    file().write(fullSession());

    const QStringList written = lines();
    ASSERT_EQ(written.size(), 11);
    EXPECT_EQ(written.at(0), QStringLiteral("servidor:/dados/fatura.fdb"));
    EXPECT_EQ(written.at(1), QStringLiteral("/dados/destino.fdb"));
    EXPECT_TRUE(written.at(2).startsWith(Protected));
    EXPECT_TRUE(written.at(3).startsWith(Protected));
    // Searches the whole file, so a password in clear would be found on any line.
    EXPECT_FALSE(bytes().contains("origem#1"));
    EXPECT_FALSE(bytes().contains("destino#2"));
    // Spelled out instead of using the constant, so that a change to the constant is noticed.
    EXPECT_EQ(written.at(4), QStringLiteral("Não Existe mais - Esta no Arquivo de Configuração"));
    EXPECT_EQ(written.mid(5), QStringList({"S", "N", "S", "S", "N", "S"}));

    Session read;
    EXPECT_TRUE(file().read(read).isEmpty());
    EXPECT_EQ(read, fullSession());
    EXPECT_EQ(QFileInfo(path()).permissions() & AnyonesAccess,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        << "only its owner reads the file";
}

TEST_F(SessionFileTest, WritesTheAnsiCodePage)
{
    Session session;
    session.sourcePath = QStringLiteral("C:\\Produção\\fatura.fdb");
    file().write(session);

    // In this code page ç and ã are the single bytes E7 and E3. The letter o after the escape is
    // no hex digit, so the escape ends where it should.
    EXPECT_TRUE(bytes().startsWith("C:\\Produ\xE7\xE3o\\fatura.fdb\r\n"));
    EXPECT_TRUE(bytes().contains("N\xE3o Existe mais - Esta no Arquivo de Configura\xE7\xE3o\r\n"));
    Session read;
    file().read(read);
    EXPECT_EQ(read.sourcePath, session.sourcePath);
}

TEST_F(SessionFileTest, AFlagIsSetOnlyByExactlyS)
{
    // Ties a zero-based line index to the Session member it sets, so one loop can cover the six
    // flags.
    struct Case
    {
        int line;
        bool Session::*flag;
    };
    const Case flags[] = {
        {5, &Session::paginaWebShown}, {6, &Session::panel46Shown},   {7, &Session::panel24Shown},
        {8, &Session::contarRegistro}, {9, &Session::bancoProjeto},   {10, &Session::funcoesShown},
    };
    // Lower case, a trailing blank or a longer word count as not set. An empty line does too,
    // whereas a line the file lacks leaves the flag alone.
    const std::pair<QString, bool> texts[] = {
        {"S", true}, {"s", false}, {"N", false}, {"", false}, {"S ", false}, {"Sim", false},
    };
    for (const Case &flag : flags) {
        for (const auto &[text, ticked] : texts) {
            SCOPED_TRACE(testing::Message() << "line " << flag.line << ": \"" << text.toStdString() << '"');
            QStringList written = clearLines();
            written[flag.line] = text;
            writeLines(written);
            Session read;
            // Preset to the opposite of the expected value, so the check fails if read leaves the
            // flag untouched.
            read.*flag.flag = !ticked;
            file().read(read);
            EXPECT_EQ(read.*flag.flag, ticked);
        }
    }
}

TEST_F(SessionFileTest, ClearPasswordsOfAnEarlierVersionAreReadAndRewrittenProtected)
{
    writeLines(clearLines());

    Session read;
    EXPECT_TRUE(file().read(read).isEmpty());
    EXPECT_EQ(read.sourcePassword, QStringLiteral("origem#1"));
    EXPECT_EQ(read.destinationPassword, QStringLiteral("destino#2"));

    // Reading accepts the plain passwords without a message. It is the next write that replaces
    // them with protected ones.
    file().write(read);
    EXPECT_TRUE(lines().at(2).startsWith(Protected));
    EXPECT_TRUE(lines().at(3).startsWith(Protected));
    Session again;
    file().read(again);
    EXPECT_EQ(again, read);
}

TEST_F(SessionFileTest, LinesTheFileDoesNotReachKeepTheirValues)
{
    Session defaults;
    defaults.sourcePath = QStringLiteral("127.0.0.1:fatura");
    defaults.destinationPath = QStringLiteral("127.0.0.1:fatura");
    defaults.sourcePassword = QStringLiteral("padrao");
    defaults.destinationPassword = QStringLiteral("padrao");
    defaults.paginaWebShown = true;
    defaults.panel46Shown = true;
    defaults.panel24Shown = true;
    defaults.funcoesShown = true;

    // What each line count leaves of the defaults: the file's lines are those of clearLines().
    for (int count : {0, 1, 2, 3, 5, 6, 9, 10}) {
        SCOPED_TRACE(testing::Message() << count << " lines");
        writeLines(clearLines().mid(0, count));
        Session read = defaults;
        EXPECT_TRUE(file().read(read).isEmpty());
        // Line i is applied only when count is greater than i. With 3 lines the source password at
        // index 2 comes from the file, while the destination password at index 3 keeps its
        // default.
        EXPECT_EQ(read.sourcePath, count > 0 ? "servidor:/dados/fatura.fdb" : defaults.sourcePath);
        EXPECT_EQ(read.destinationPath, count > 1 ? "/dados/destino.fdb" : defaults.destinationPath);
        EXPECT_EQ(read.sourcePassword, count > 2 ? "origem#1" : defaults.sourcePassword);
        EXPECT_EQ(read.destinationPassword, count > 3 ? "destino#2" : defaults.destinationPassword);
        EXPECT_EQ(read.paginaWebShown, count > 5 ? true : defaults.paginaWebShown);
        EXPECT_EQ(read.panel46Shown, count > 6 ? false : defaults.panel46Shown);
        EXPECT_EQ(read.panel24Shown, count > 7 ? true : defaults.panel24Shown);
        EXPECT_EQ(read.contarRegistro, count > 8 ? true : defaults.contarRegistro);
        EXPECT_EQ(read.bancoProjeto, defaults.bancoProjeto);
        EXPECT_EQ(read.funcoesShown, defaults.funcoesShown);
    }
}

TEST_F(SessionFileTest, AMissingFileChangesNothing)
{
    // Starts from a filled session, so a read that reset the values would show.
    Session read = fullSession();
    EXPECT_TRUE(file().read(read).isEmpty());
    EXPECT_EQ(read, fullSession());
}

TEST_F(SessionFileTest, APasswordProtectedWithALostKeyIsLeftEmptyWithAMessage)
{
    // A second key file produces text that carries the right prefix but cannot be opened with the
    // fixture's key.
    const platform::ProtectedSecret lostKey(m_dir.file(QStringLiteral("old/secret.key")));
    QStringList written = clearLines();
    written[2] = lostKey.protect(QStringLiteral("origem#1"));
    writeLines(written);

    Session read;
    read.sourcePassword = QStringLiteral("padrao");
    const QStringList messages = file().read(read);

    // The earlier value "padrao" is emptied and not kept, so no unrelated password is used in
    // place of the unreadable one. The other lines are still read.
    EXPECT_EQ(read.sourcePassword, QString());
    EXPECT_EQ(read.destinationPassword, QStringLiteral("destino#2"));
    EXPECT_EQ(read.sourcePath, QStringLiteral("servidor:/dados/fatura.fdb"));
    EXPECT_TRUE(read.funcoesShown);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("origem")));
    EXPECT_TRUE(messages.at(0).contains(SessionFile::FileName));
    // The message names the password and the file but must not repeat the protected text.
    EXPECT_FALSE(messages.at(0).contains(written[2]));
}

TEST_F(SessionFileTest, AKeyFileOthersCanReadIsRefusedAndThePasswordsAskedAgain)
{
    // Has to come first, because protecting the passwords creates the key file whose permissions
    // are changed next.
    file().write(fullSession());
    ASSERT_TRUE(QFile::setPermissions(m_secret.keyFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ReadOther));

    Session read;
    // A new object has to take the key from the file under its changed permissions, independently
    // of anything m_secret holds after the write.
    const platform::ProtectedSecret secret(m_secret.keyFile());
    const QStringList messages = SessionFile(path(), secret).read(read);

    EXPECT_EQ(read.sourcePassword, QString());
    EXPECT_EQ(read.destinationPassword, QString());
    EXPECT_EQ(read.sourcePath, QStringLiteral("servidor:/dados/fatura.fdb"));
    // One message for each password; the paths need no key and are read as usual.
    ASSERT_EQ(messages.size(), 2);
    for (const QString &message : messages) {
        EXPECT_TRUE(message.contains(m_secret.keyFile()));
        EXPECT_TRUE(message.contains(QStringLiteral("digite a senha novamente")));
    }
}

TEST_F(SessionFileTest, AFileThatCannotBeWrittenIsReported)
{
    // The folder is never created, so the file cannot be opened for writing and write must throw
    // instead of losing the session silently.
    const SessionFile inMissingFolder(m_dir.file(QStringLiteral("missing/") + SessionFile::FileName), m_secret);
    EXPECT_THROW(inMissingFolder.write(fullSession()), std::runtime_error);
}

} // namespace
