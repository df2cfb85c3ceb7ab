#include "commands_fixture.h"

#include "generation/asp/PaginasClassicas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace pelmora;
using namespace Qt::StringLiterals;

// The whole output of a page set is kept under tests/generation/expected/<set>/ and compared byte for
// byte. With PELMORA_REWRITE_EXPECTED=1 in the environment the test writes what the writers made
// there instead, for review in the diff.

namespace {

bool rewriting()
{
    return qEnvironmentVariableIntValue("PELMORA_REWRITE_EXPECTED") == 1;
}

// Every file below the folder, relative to it, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Where two texts part: empty when they are equal, else the first line that differs in both.
QString firstDifference(const QByteArray &expected, const QByteArray &written)
{
    if (expected == written)
        return QString();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = written.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want.at(line) == got.at(line))
        ++line;
    const auto show = [](const QList<QByteArray> &lines, qsizetype at) {
        if (at >= lines.size())
            return u"(end of file)"_s;
        QByteArray text = lines.at(at);
        return QString::fromUtf8(text.replace("\xEF\xBB\xBF", "[BOM]").replace('\r', "\\r"));
    };
    return u"line %1\n  expected: %2\n  written:  %3"_s.arg(line + 1).arg(show(want, line), show(got, line));
}

// Compares the tree written below `written` with the expected set, or rewrites the set.
void compareWithExpected(const QString &set, const QString &written)
{
    const QString expected = QStringLiteral(PELMORA_EXPECTED_DIR) + u'/' + set;
    const QStringList files = filesBelow(written);
    if (rewriting()) {
        QDir(expected).removeRecursively();
        for (const QString &file : files) {
            const QString target = expected + u'/' + file;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            QFile out(target);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << target.toStdString();
            out.write(fileBytes(written + u'/' + file));
        }
        return;
    }
    EXPECT_EQ(files, filesBelow(expected));
    for (const QString &file : files) {
        if (!QFileInfo::exists(expected + u'/' + file))
            continue;
        EXPECT_EQ(firstDifference(fileBytes(expected + u'/' + file), fileBytes(written + u'/' + file)), QString())
            << file.toStdString();
    }
}

// Text a page may hold only escaped.
const QString Hostile = u"d'Ouro $x {$y} \\n \"z\" <script>alert(1)</script>"_s;

} // namespace

// The customer page with lookups on the master and a detail, masks, a picture field and a
// background picture, a value list, and the hostile text in the page's and the fields' captions.
class ExpectedOutput : public CommandsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        addCustomerFields();
        addField(1, u"SEXO"_s, u"COMBO"_s, {{u"VALORPOPUP"_s, u"Masculino\r\nFeminino\r\nOutro"_s}});
        addField(1, u"SALDO"_s, u"DINHEIRO"_s, {{u"MASCARAS"_s, u"DINHEIRO (R$ 0,00)"_s}});
        const QString hostile = QString(Hostile).replace(u'\'', u"''"_s);
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TITULO"_s, u"Clientes "_s + Hostile}});
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"PANODEFUNDO"_s, u"ceu.png"_s}});
        seed(u"UPDATE CAMPOS SET TITULO = '%1', MASCARAS = 'CPF' WHERE CAMPO = 'CPF';\n"
             "UPDATE CAMPOS SET TITULO = '%1' WHERE CAMPO = 'DESCRICAO';\n"
             "UPDATE CAMPOS SET TABELAORIGEM = 'CIDADE', CAMPOCHAVE = 'ID', MOSTRARCAMPO = 'NOME' "
             "WHERE TABELA = 3 AND CAMPO = 'CIDADE';\n"_s.arg(hostile));
        source->execute(u"alter table CLIENTE add SEXO varchar(10), add SALDO numeric(15, 2)"_s);
        source->connection().close();
        QFile picture(programPath() + u"/figuras/ceu.png"_s);
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("PNG");
        picture.close();
        openPage();
    }
};

TEST_F(ExpectedOutput, TudoWritesThePhpPageSetAsKept)
{
    button(u"BotaoTudo"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    compareWithExpected(u"php-clientes"_s, sitePath());
}

TEST_F(ExpectedOutput, ClassicSupportFilesAndLoginPageAsKept)
{
    ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    button(u"BitBtn12"_s).press();
    button(u"BotaoGerarPaginas"_s).press();
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Login"_s}, {u"HTML"_s, u"inicio.asp"_s}});
    openPage();
    context->janela = &c();
    generation::asp::GeraArquivosSenha(*context);
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    compareWithExpected(u"asp-suporte"_s, sitePath());
}

TEST(ExpectedOutputComparison, NamesTheFirstLineThatDiffers)
{
    EXPECT_EQ(firstDifference("a\r\nb\r\n", "a\r\nb\r\n"), QString());
    EXPECT_EQ(firstDifference("a\r\nb\r\nc", "a\r\nb\nc"), u"line 2\n  expected: b\\r\n  written:  b"_s);
    EXPECT_EQ(firstDifference("\xEF\xBB\xBF<?php\r\n", "<?php\r\n"),
              u"line 1\n  expected: [BOM]<?php\\r\n  written:  <?php\\r"_s);
    EXPECT_EQ(firstDifference("a\r\n", "a\r\nb"), u"line 2\n  expected: \n  written:  b"_s);
    EXPECT_EQ(firstDifference("a\r\nb", "a\r\n"), u"line 2\n  expected: b\n  written:  "_s);
    EXPECT_EQ(firstDifference("a\nb", "a\nb\nc"), u"line 3\n  expected: (end of file)\n  written:  c"_s);
    EXPECT_EQ(firstDifference("a", "a\r\n"), u"line 1\n  expected: a\n  written:  a\\r"_s);
}
