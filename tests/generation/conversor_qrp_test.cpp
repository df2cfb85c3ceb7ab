/*
 * Checks the functions that turn the text layout of a report into a PHP page skeleton: finding an
 * object's name, finding a property, building the page and reading the layout file. The first
 * three work on strings alone; files are written only to lint the result and to try the two
 * encodings.
 */
#include "generation_fixture.h"

#include "generation/php/ConversorQRP.h"
#include "generation/support/LineBuffer.h"

#include "support/TempDir.h"

#include <QFile>

using namespace pelmora::generation;
using namespace pelmora::generation::php;
using namespace Qt::StringLiterals;

TEST(ConversorQRP, ObtemNomeObjetoTakesTheWordBeforeTheColonOfAnObjectLine)
{
    // The match is exact and starts at the first column: leading blanks, another keyword, a
    // capital O or a missing colon each give an empty name.
    const struct
    {
        QString linha, nome;
    } casos[] = {
        {u"object Cabecalho: TQRBand"_s, u"Cabecalho"_s},
        {u"object QRFicha: TQuickRep"_s, u"QRFicha"_s},
        {u"  object Cabecalho: TQRBand"_s, QString()},
        {u"inherited Cabecalho: TQRBand"_s, QString()},
        {u"object Cabecalho"_s, QString()},
        {u"Object Cabecalho: TQRBand"_s, QString()},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(ObtemNomeObjeto(caso.linha), caso.nome) << caso.linha.toStdString();
}

TEST(ConversorQRP, BuscaTextoMemoAnswersTheRestOfTheFirstLineHoldingTheText)
{
    const QStringList memo = {u"object X: TQuickRep"_s, u"  reporttitle = 'a'"_s, u"  ReportTitle = 'b'"_s};
    // Ignoring case, the search stops at the second line; respecting it, it goes on to the third.
    // The answer starts at the match, so the indentation is gone. An empty text finds nothing.
    EXPECT_EQ(BuscaTextoMemo(memo, u"ReportTitle = "_s, false), u"reporttitle = 'a'"_s);
    EXPECT_EQ(BuscaTextoMemo(memo, u"ReportTitle = "_s, true), u"ReportTitle = 'b'"_s);
    EXPECT_EQ(BuscaTextoMemo(memo, u"Caption"_s, false), QString());
    EXPECT_EQ(BuscaTextoMemo(memo, QString(), false), QString());
    EXPECT_EQ(BuscaTextoMemo({}, u"X"_s, false), QString());
}

TEST(ConversorQRP, TheSkeletonHasARuleAndADivisionPerBandAndPassesPhpLint)
{
    const struct
    {
        const char *caso;
        QStringList layout;
        QString titulo;
        // The band names expected. In the last case a line mentions TQRBand without declaring an
        // object, so the band still gets its rule and division, with an empty name.
        QStringList faixas;
    } casos[] = {
        {"no bands", {u"object R: TQuickRep"_s, u"  ReportTitle = 'Lista'"_s}, u"ReportTitle = &#039;Lista&#039;"_s, {}},
        {"no title", {u"object R: TQuickRep"_s, u"  object Topo: TQRBand"_s}, QString(), {u"Topo"_s}},
        {"two bands",
         {u"object R: TQuickRep"_s, u"  ReportTitle = '<b>?></b>'"_s, u"  object Topo: TQRBand"_s, u"  object Corpo: TQRBand"_s},
         u"ReportTitle = &#039;&lt;b&gt;?&gt;&lt;/b&gt;&#039;"_s,
         {u"Topo"_s, u"Corpo"_s}},
        {"a band line that is no object line", {u"  Bands = TQRBand"_s}, QString(), {QString()}},
    };
    TempDir dir;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QStringList php = EsqueletoPHP(caso.layout, u"Equipe"_s);
        const QString text = php.join(u'\n');
        EXPECT_TRUE(php.contains(u"<title>"_s + caso.titulo + u"</title>"_s)) << text.toStdString();
        // Counting the divisions catches an extra band, which looking for the expected ones would
        // miss.
        EXPECT_EQ(text.count(u"<div class="_s), caso.faixas.size());
        for (const QString &faixa : caso.faixas) {
            EXPECT_TRUE(text.contains(u"    ."_s + faixa + u" {\n    }"_s));
            EXPECT_TRUE(text.contains(u"    <div class=\""_s + faixa + u"\">\n    </div>"_s));
        }
        const QString path = dir.file(u"esqueleto.php"_s);
        saveLines(path, php, FileEncoding::Utf8WithBom);
        EXPECT_EQ(phpLintErrors(path), QString());
    }
}

TEST(ConversorQRP, ALayoutIsReadAsUtf8WhenValidElseAsWindows1252)
{
    TempDir dir;
    const auto lines = [&](const QByteArray &bytes) {
        const QString path = dir.file(u"layout.txt"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // A failed read shows up as "(none)" and cannot pass for an empty layout.
        return leLayout(path).value_or(QStringList {u"(none)"_s});
    };
    EXPECT_EQ(lines("Aten\xC3\xA7\xC3\xA3o\r\nfim\r\n"), QStringList({u"Atenção"_s, u"fim"_s}));
    // In Windows-1252 E7 E3 is "çã", but E7 followed by E3 is not valid UTF-8, so the second
    // encoding is taken. The first input shows that a final line break adds no empty line.
    EXPECT_EQ(lines("Aten\xE7\xE3o\r\nfim"), QStringList({u"Atenção"_s, u"fim"_s}));
    EXPECT_FALSE(leLayout(dir.file(u"nada.txt"_s)).has_value());
}
