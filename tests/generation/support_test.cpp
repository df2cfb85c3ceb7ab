/*
 * Exercises the helpers the generators share: text replacement and padding, quoting for PHP,
 * JavaScript and HTML, the check on SQL names, the line buffer with its encodings, and the paths
 * below the output folder. Most tests compare literal inputs with literal results. The PHP quoting
 * is instead judged by PHP itself, through phpEvaluates(), so those checks need a php command that
 * can be started.
 */
#include "generation_fixture.h"

#include "generation/support/GenerationError.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/SourceText.h"
#include "generation/support/TextRoutines.h"

#include <QFile>
#include <QProcess>

using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

struct Replacement
{
    const char *text;
    const char *oldText;
    const char *newText;
    const char *expected;
};

TEST(GenerationTextRoutines, SubstituiPrimeiraChangesOnlyTheFirstOccurrence)
{
    // An empty old text changes nothing, and the search respects case: "a" is not found in "Abc".
    const Replacement cases[] = {
        {"abc", "x", "y", "abc"},
        {"abcabc", "a", "X", "Xbcabc"},
        {"abab", "b", "", "aab"},
        {"abc", "", "X", "abc"},
        {"A.ID, A.NOME, ", "A.", "", "ID, A.NOME, "},
        {"Abc", "a", "X", "Abc"},
    };
    for (const Replacement &c : cases)
        EXPECT_EQ(SubstituiPrimeira(QString::fromUtf8(c.text), QString::fromUtf8(c.oldText), QString::fromUtf8(c.newText)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

// The bound makes a growing replacement end. For "aa" with "a" replaced by "aa" there are 2 + 1 =
// 3 rounds, each adding one character, so the result has 5.
TEST(GenerationTextRoutines, SubstituiTodasReplacesRoundByRoundWithinItsBound)
{
    const Replacement cases[] = {
        {"\"a\"\"\"b\"", "\"", "", "ab"},
        {"abc", "\"", "", "abc"},
        {"", "\"", "", ""},
        // a new text holding the old one: the rounds end after length + 1 replacements
        {"aa", "a", "aa", "aaaaa"},
    };
    for (const Replacement &c : cases)
        EXPECT_EQ(SubstituiTodas(QString::fromUtf8(c.text), QString::fromUtf8(c.oldText), QString::fromUtf8(c.newText)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(GenerationTextRoutines, CompletaEspacosGivesExactlyTheWidth)
{
    const QString fifty(50, u'x');
    EXPECT_EQ(CompletaEspacos(fifty, 45), QString(45, u'x'));
    EXPECT_EQ(CompletaEspacos(QString(), 45), QString(45, u' '));
    // The width counts characters, not bytes: the word has four characters but six bytes in UTF-8,
    // and two blanks are still added.
    EXPECT_EQ(CompletaEspacos(u"ação"_s, 6), u"ação  "_s);
    EXPECT_EQ(CompletaEspacos(u"abc"_s, 0), QString());
}

QString phpEvaluates(const QString &expression)
{
    QProcess php;
    // echo adds no line end of its own, so the output can be compared with the text exactly.
    php.start(u"php"_s, {u"-r"_s, u"echo "_s + expression + u';'});
    EXPECT_TRUE(php.waitForFinished(30000));
    EXPECT_EQ(php.exitCode(), 0) << php.readAllStandardError().toStdString();
    return QString::fromUtf8(php.readAllStandardOutput());
}

// Each text holds something that a quoting routine could get wrong: either quote, a backslash at
// the very end that could swallow the closing quote, variables that PHP would expand, PHP tags,
// line ends, and characters outside ASCII.
const QString trickyTexts[] = {
    u"d'Ouro"_s, u"say \"hi\""_s, u"C:\\pasta\\"_s, u"$nome {$x} ${y}"_s, u"fim ?> <?php"_s, u"linha\r\nnova"_s,
    u"ação € 中"_s, u"\\'"_s,
};

TEST(GenerationSourceText, PhpLiteralsGiveBackTheTextExactly)
{
    for (const QString &text : trickyTexts) {
        EXPECT_EQ(phpEvaluates(phpSingleQuoted(text)), text);
        EXPECT_EQ(phpEvaluates(phpDoubleQuoted(text)), text);
        // What the browser would decode: PHP's own decoder reads the character references back.
        EXPECT_EQ(phpEvaluates(u"html_entity_decode("_s + phpSingleQuoted(htmlEscaped(text)) + u", ENT_QUOTES)"_s), text);
    }
}

TEST(GenerationSourceText, JavaScriptLiteralsCannotCloseTheScriptOrOpenPhp)
{
    // Writing < as \x3C keeps both </script> and <?php from appearing in the page while the
    // string's value stays the same. U+2028 is escaped because older JavaScript takes it as a line
    // end, which would break the literal.
    const std::pair<QString, QString> cases[] = {
        {u"d'Ouro"_s, u"'d\\'Ouro'"_s},
        {u"a\\b"_s, u"'a\\\\b'"_s},
        {u"</script><?php"_s, u"'\\x3C/script>\\x3C?php'"_s},
        {u"l1\r\nl2"_s, u"'l1\\r\\nl2'"_s},
        {u"say \"hi\" ação"_s, u"'say \"hi\" ação'"_s},
        {QString(QChar(0x2028)), u"'\\u2028'"_s},
    };
    for (const auto &[text, literal] : cases)
        EXPECT_EQ(jsSingleQuoted(text), literal);
}

TEST(GenerationSourceText, SqlIdentifiers)
{
    for (const char *good : {"CLIENTE", "Campo_2", "A"})
        EXPECT_TRUE(isSqlIdentifier(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "2CAMPO", "_X", "NOME X", "A.B", "X;DROP", "RDB$X", "ação", "X'"})
        EXPECT_FALSE(isSqlIdentifier(QString::fromUtf8(bad))) << bad;
    // All 64 characters are permitted letters, so only the length can be the reason for refusal.
    EXPECT_FALSE(isSqlIdentifier(QString(64, u'A')));
}

TEST(GenerationLineBuffer, LinesEndWithCrLfInTheirEncoding)
{
    LineBuffer buffer;
    buffer << u"ação €"_s << u"dois\ntrês"_s << QString();
    EXPECT_EQ(buffer.lines(), QStringList({u"ação €"_s, u"dois"_s, u"três"_s, QString()}));
    EXPECT_EQ(encodedLines(buffer.lines(), FileEncoding::Utf8WithBom),
              QByteArray("\xEF\xBB\xBF") + u"ação €\r\ndois\r\ntrês\r\n\r\n"_s.toUtf8());
    // In the Ansi encoding the euro sign is byte 0x80, and a character without a place there
    // becomes a question mark.
    EXPECT_EQ(encodedLines({u"ação € 中"_s}, FileEncoding::Ansi), QByteArray("a\xE7\xE3o \x80 ?\r\n"));
    EXPECT_TRUE(LineBuffer::fromText(QString()).isEmpty());
    // Here the last CRLF only closes line b. Inserting a text with << is different: a line end at
    // its end leaves one more, empty line, as the next case shows.
    EXPECT_EQ(LineBuffer::fromText(u"a\r\nb\r\n"_s).lines(), QStringList({u"a"_s, u"b"_s}));
    LineBuffer mixed;
    // Traced: \r ends a, \n ends b, the next \r ends an empty line, and \r\n counts as one end
    // after c, with an empty line left over.
    mixed << u"a\rb\n\rc\r\n"_s;
    EXPECT_EQ(mixed.lines(), QStringList({u"a"_s, u"b"_s, QString(), u"c"_s, QString()}))
        << "a lone carriage return ends a line as a line feed does";
}

TEST(GenerationLineBuffer, SaveReplacesAFileAndNamesOneItCannotWrite)
{
    TempDir dir;
    const QString path = dir.file(u"pagina.php"_s);
    // The first text is longer than the second, so leftovers would show if the file were not cut.
    saveLines(path, {u"primeira versão, mais longa"_s}, FileEncoding::Utf8WithBom);
    saveLines(path, {u"nova"_s}, FileEncoding::Utf8WithBom);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFnova\r\n"));
    file.close();

    try {
        saveLines(dir.file(u"falta/pagina.php"_s), {u"x"_s}, FileEncoding::Ansi);
        FAIL() << "saved into a missing folder";
    } catch (const GenerationError &error) {
        EXPECT_TRUE(error.message().contains(u"falta"_s)) << error.message().toStdString();
    }
}

struct Below
{
    QStringList names;
    LetterCase letterCase;
    const char *expected;
};

TEST(GenerationOutputFolder, NamesBelowTheFolderAreLowerCasedButNotTheFolder)
{
    const OutputFolder folder(u"C:\\Sites\\Loja\\"_s);
    EXPECT_EQ(folder.path(), u"C:/Sites/Loja"_s);
    // Empty names, doubled or trailing separators and a "." part all vanish from the path.
    // Lower-casing applies to the names only, so Sites/Loja keeps its capitals in each case.
    const Below cases[] = {
        {{u"Cadastros"_s, u"CLIENTE"_s, u"Clientes.php"_s}, LetterCase::Lower, "C:/Sites/Loja/cadastros/cliente/clientes.php"},
        {{QString(), u"CLIENTE"_s}, LetterCase::Lower, "C:/Sites/Loja/cliente"},
        {{u"Cad\\\\Sub\\"_s, u"X"_s}, LetterCase::Lower, "C:/Sites/Loja/cad/sub/x"},
        {{u"img"_s, u"Menu.JPG"_s}, LetterCase::AsStored, "C:/Sites/Loja/img/Menu.JPG"},
        {{u".\\figuras"_s}, LetterCase::AsStored, "C:/Sites/Loja/figuras"},
    };
    for (const Below &c : cases)
        EXPECT_EQ(folder.below(c.names, c.letterCase), QString::fromUtf8(c.expected)) << c.names.join(u'|').toStdString();
}

TEST(GenerationOutputFolder, NamesThatWouldLeaveTheFolderAreRefused)
{
    const OutputFolder folder(u"/srv/loja"_s);
    // A ".." part is refused even where the path would stay inside, as in a/../b. Rooted names and
    // drive letters are refused too, including c:x, which has no separator.
    for (const char *name : {"..", "..\\outra", "a\\..\\..\\b", "a/../b", "\\etc", "/etc/passwd", "C:\\Windows", "c:x"}) {
        try {
            folder.below({u"figuras"_s, QString::fromUtf8(name)});
            ADD_FAILURE() << "accepted " << name;
        } catch (const GenerationError &error) {
            EXPECT_EQ(error.message(), u"Nome recusado por sair da pasta do projeto: "_s + QString::fromUtf8(name));
        }
    }
}

TEST(GenerationOutputFolder, ABlankFolderIsRefused)
{
    EXPECT_THROW(OutputFolder(u"  "_s), GenerationError);
}

} // namespace
