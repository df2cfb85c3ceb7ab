/*
 * Checks the single-table report, filter form and chart writers by generating real files from the
 * sales design and comparing parts of their text. A test adds the fields, changes page or table
 * rows where needed, opens the page and runs a writer through write(), which also lints the PHP.
 * The report and chart writers leave a filter form beside their page, while the filter writer can
 * also run alone in a folder that already exists. The refusal test runs the writers on broken
 * designs and expects messages, sometimes with SilentStop, and no page folder.
 */
#include "relatorio_fixture.h"

#include "shell/SilentStop.h"
#include "generation/php/FiltroPHP.h"
#include "generation/php/GraficoPHP.h"
#include "generation/php/RelatorioPHP.h"
#include "generation/support/GenerationError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

// The lines of the text from the one that starts with `first` to the one that starts with `last`.
QStringList section(const QString &text, const QString &first, const QString &last)
{
    // Lines are compared with their indentation, so the tabs in first and last matter. Without a
    // line for first the result is empty, and without one for last it runs to the end of the text;
    // either way the comparison in the caller fails visibly.
    const QStringList lines = text.split(u"\r\n"_s);
    QStringList part;
    bool in = false;
    for (const QString &line : lines) {
        in = in || line.startsWith(first);
        if (in)
            part += line;
        // Tested after the line is added, so the closing line is part of the result, and one line
        // may both open and close the section.
        if (in && line.startsWith(last))
            break;
    }
    return part;
}

// node --check over every inline script of the page: empty when all are valid.
QString inlineScriptErrors(const QString &html, const QString &folder)
{
    // The lazy match ends each script at its own closing tag, and the option lets it run over line
    // breaks. Tags with attributes, such as those that load a file by src, do not match.
    static const QRegularExpression script(u"<script>(.*?)</script>"_s, QRegularExpression::DotMatchesEverythingOption);
    QString errors;
    int n = 0;
    for (const QRegularExpressionMatch &m : script.globalMatch(html)) {
        const QString path = folder + u"/inline%1.js"_s.arg(++n);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return u"cannot write "_s + path;
        file.write(m.captured(1).toUtf8());
        file.close();
        QProcess node;
        // Node reports syntax errors on standard error; merging the channels lets readAll() return
        // them.
        node.setProcessChannelMode(QProcess::MergedChannels);
        node.start(u"node"_s, {u"--check"_s, path});
        if (!node.waitForFinished(30000) || node.exitCode() != 0)
            errors += QString::fromUtf8(node.readAll());
    }
    // A page with no inline script gives a text instead of an empty string, so the check cannot
    // pass for lack of anything to test.
    return n == 0 ? u"no inline script"_s : errors;
}

class RelatorioPHP : public RelatorioTest
{
protected:
    // The field grid's view of Campos: line 1 of its select and the fields it holds.
    QStringList camposShown()
    {
        // The SQL line comes first, so a comparison covers both the select in use and the rows it
        // gives. Callers take the fields alone with mid(1), and the size is the number of fields
        // plus one.
        QStringList shown {dados->Campos.selectSql().line(1)};
        for (dados->Campos.first(); !dados->Campos.eof(); dados->Campos.next())
            shown += dados->Campos.fieldByName(u"CAMPO"_s).asString();
        return shown;
    }
};

TEST_F(RelatorioPHP, TheReportWritesItsPageTheJavaScriptFilesAndTheFilterForm)
{
    addSalesFields();
    openPage();
    write(php::GeraRelatorioPHP);
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    EXPECT_EQ(phpFilesBelow(pageFolder()), (QStringList {u"filtro_vendas.php"_s, u"vendas.php"_s}));
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"javascript/valida.js"_s)));
    const QString report = pageText(u"vendas.php"_s);
    // After the run the memo still holds the report, not the filter form that was written with it.
    // join() puts no break after the last line, hence the one added here.
    EXPECT_EQ(memo.lines().join(u"\r\n"_s) + u"\r\n"_s, report);
    EXPECT_EQ(dados->Tabelas.recNo(), 1);

    // CIDADE is in group 1, so it moves ahead of ID and DATA. A lookup with a shown column takes
    // two places, key and name, so seven fields give nine entries. The four arrays are read in
    // parallel: the two 1s in $Grupo belong to CIDADE and its name, and the "2" in $resumo belongs
    // to VALOR.
    EXPECT_EQ(section(report, u"\t$titulo"_s, u"\techo"_s),
              (QStringList {u"\t$titulo = array(\"Cidade\", \"Nome do Cidade\", \"Id\", \"Data\", \"Produto\", \"Nome do Produto\", "
                            "\"Estoque\", \"Cliente\", \"Valor\");"_s,
                            u"\t$campos = array(\"CIDADE\", \"CIDADE_NOME\", \"ID\", \"DATA\", \"PRODUTO\", \"PRODUTO_NOME\", "
                            "\"ESTOQUE\", \"CLIENTE\", \"VALOR\");"_s,
                            u"\t$Grupo  = array(1, 1, 0, 0, 0, 0, 0, 0, 0);"_s,
                            u"\t$resumo = array(\"N\", \"N\", \"N\", \"N\", \"N\", \"N\", \"N\", \"N\", \"2\");"_s,
                            u"\techo listatabela3($tabela, $campos, $titulo, $resumo, $Grupo );"_s}));
    EXPECT_TRUE(report.contains(u"\tinclude \"../../tabelaslist3.php\";"_s));
    // An interval reads two posted values and a single choice reads one. The ID interval is posted
    // under the table's name, xVENDA1 and xVENDA2, although its variables are $xID1 and $xID2.
    EXPECT_EQ(section(report, u"\t$xID1"_s, u"\t$CLIENTE"_s),
              (QStringList {u"\t$xID1 = valorPostado(\"xVENDA1\");"_s, u"\t$xID2 = valorPostado(\"xVENDA2\");"_s,
                            u"\t$data1 = valorPostado(\"DATA1\");"_s, u"\t$data2 = valorPostado(\"DATA2\");"_s,
                            u"\t$xPRODUTO = valorPostado(\"xPRODUTO\");"_s, u"\t$xESTOQUE1 = valorPostado(\"xESTOQUE1\");"_s,
                            u"\t$xESTOQUE2 = valorPostado(\"xESTOQUE2\");"_s, u"\t$CLIENTE = valorPostado(\"xCLIENTE\");"_s}));
    EXPECT_TRUE(report.contains(u"\t$retorno = \"/relatorios/vendas/\" . $arquivo;"_s));
    EXPECT_TRUE(report.contains(u"<h4><center>Vendas d&#039;Ouro</center></h4>"_s));
    // This heading belongs to chart pages, where it shows the table's GRAPH_VALOR; a plain report
    // must not have it.
    EXPECT_FALSE(report.contains(u"<h5>"_s));
    EXPECT_TRUE(report.contains(u"<h6><center>Intervalo de Vendas: "_s)) << "the ID interval is captioned by the table";
    EXPECT_TRUE(report.contains(u"<h6><center>Cidade selecionados: "_s));
}

TEST_F(RelatorioPHP, TheFilterFormHasOneWidgetPerCodedFieldLaidOutByLine)
{
    addSalesFields();
    // Four more fields for the layout. NOTA sets its own width of 6, OBS has the code N and EXTRA
    // has none, so neither gets a column, and DIA is a second date interval after DATA.
    addField(1, u"NOTA"_s, u"TEXTO"_s, {{u"PESQUISA"_s, u"T"_s}, {u"LINHA"_s, 5}, {u"COMPRIMENTOFILTRO"_s, 6}});
    addField(1, u"OBS"_s, u"TEXTO"_s, {{u"PESQUISA"_s, u"N"_s}, {u"LINHA"_s, 5}});
    addField(1, u"DIA"_s, u"TEXTO"_s, {{u"PESQUISA"_s, u"D"_s}, {u"LINHA"_s, 6}, {u"COMPRIMENTOFILTRO"_s, 2}});
    addField(1, u"EXTRA"_s, u"TEXTO"_s, {{u"PESQUISA"_s, u""_s}, {u"LINHA"_s, 6}});
    openPage();
    ASSERT_TRUE(QDir().mkpath(pageFolder())) << "the filter's callers make the folder";
    write(php::GeraFiltroPHP);
    const QString filter = pageText(u"filtro_vendas.php"_s);
    // One library is included per kind of filter, not per field: ID and ESTOQUE share the interval
    // file, and CLIENTE and NOTA share the text file.
    EXPECT_EQ(section(filter, u"\tinclude \"../../conexao.php\""_s, u"?>"_s),
              (QStringList {u"\tinclude \"../../conexao.php\";"_s, u"\tinclude \"../../funcoes.php\";"_s,
                            u"\tinclude \"../../lib/multiplaselecao.php\";"_s, u"\tinclude \"../../lib/tipobancointervalo.php\";"_s,
                            u"\tinclude \"../../lib/tipobancounico.php\";"_s, u"\tinclude \"../../lib/tipofiltrotexto.php\";"_s,
                            u"\tinclude \"../../menu\" . (int) ($_SESSION['IDSISTEMA'] ?? 0) . \".php\";"_s, u"?>"_s}));
    // The width is filled in first and the content second, since each arg() call replaces the
    // lowest placeholder left.
    const QString col = u"\t<div class=\"col-md-%1\">%2</div>"_s;
    const auto call = [](const QString &function, const QString &title, const QString &name) {
        return u"<?php echo %1(\"%2\", \"%3\"); ?>"_s.arg(function, title, name);
    };
    const QString row = u"<div class=\"row\">"_s, end = u"</div>"_s;
    const QStringList rows = {row, col.arg(4).arg(call(u"filtromutiplaselecao"_s, u"Cidade"_s, u"CIDADE"_s)), end,
                              row, col.arg(4).arg(call(u"filtrobancointervalo"_s, u"Id"_s, u"VENDA"_s)),
                              col.arg(4).arg(u"<?php include \"../../lib/intervalodata.php\"; ?>"_s), end,
                              row, col.arg(4).arg(call(u"filtrobancounico"_s, u"Produto"_s, u"PRODUTO"_s)), end,
                              row, col.arg(4).arg(call(u"filtrobancointervalo"_s, u"Estoque"_s, u"ESTOQUE"_s)),
                              col.arg(4).arg(call(u"filtrotexto"_s, u"Cliente"_s, u"CLIENTE"_s)), end,
                              row, col.arg(6).arg(call(u"filtrotexto"_s, u"NOTA"_s, u"NOTA"_s)), end,
                              row, col.arg(2).arg(QString()), end,
                              row, u"\t<div class=\"col-md-12\">"_s};
    const qsizetype start = filter.indexOf(u"?>\r\n<div class=\"row\">"_s);
    // indexOf() gives -1 when the text is absent, and the mid() below would then cut from a
    // meaningless place.
    ASSERT_GE(start, 0);
    // The 4 skips the closing PHP tag and its line break, two characters each. Only as many lines
    // as expected are compared, so the rest of the form is free to follow.
    EXPECT_EQ(filter.mid(start + 4).split(u"\r\n"_s).mid(0, rows.size()), rows);
    EXPECT_TRUE(filter.contains(u"<form name=\"filtro\" action=\"vendas.php\" method=\"post\">"_s));
    EXPECT_TRUE(filter.contains(u"<title>Filtro Vendas d&#039;Ouro</title>"_s));
    EXPECT_TRUE(filter.contains(u"<script src=\"https://code.jquery.com/jquery-3.6.0.min.js\"></script>"_s));
    EXPECT_TRUE(filter.contains(u"<script src=\"https://cdn.jsdelivr.net/npm/bootstrap-select@1.14.0-beta2/dist/js/"
                                "bootstrap-select.min.js\"></script>"_s));
    EXPECT_FALSE(filter.contains(u"bootstrapselect/bootstrap-select.min.js"_s)) << "no field has the code S";
    EXPECT_EQ(inlineScriptErrors(filter, dir.path()), QString());
}

TEST_F(RelatorioPHP, TheFilterWriterGivesBackTheFieldGridHoweverItEnds)
{
    addSalesFields();
    // The row goes in with INDICE 0, and the field below is added to it as table 4. The assertion
    // on OUTRO confirms that the two belong together.
    seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ORDEM) VALUES (0, 1, 1, 'OUTRA', 'D', 2);\n"_s);
    addField(4, u"OUTRO"_s, u"TEXTO"_s);
    openPage();
    // Starting on the last table makes the check count: a writer that simply left the grid on the
    // first table would be noticed.
    dados->Tabelas.last();
    const QStringList last = camposShown();
    ASSERT_EQ(last.mid(1), QStringList {u"OUTRO"_s});
    ASSERT_TRUE(QDir().mkpath(pageFolder()));
    write(php::GeraFiltroPHP);
    EXPECT_EQ(camposShown(), last);

    // A save that fails ends the writer: the grid still follows the table row afterwards.
    ASSERT_TRUE(QDir(pageFolder()).removeRecursively());
    // With its folder gone the form cannot be saved. The writer is called directly because the
    // exception is the expected result.
    EXPECT_THROW(php::GeraFiltroPHP(*context), GenerationError);
    EXPECT_EQ(camposShown(), last);
    // Moving to the first table and back shows that the grid really follows the table row and does
    // not just hold the right rows by chance. On the first table it gives eight entries, the SQL
    // line and seven fields.
    dados->Tabelas.first();
    EXPECT_EQ(camposShown().size(), salesFields().size() + 1);
    dados->Tabelas.last();
    EXPECT_EQ(camposShown(), last);
}

TEST_F(RelatorioPHP, AGraficoPageThroughTheReportWriterGetsTheChartsResultSets)
{
    addSalesFields();
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Grafico"_s}});
    // The value holds markup, quotes and a dollar sign. In the heading the first two must be
    // escaped for HTML, while $x stays as written because it stands outside PHP code.
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"GRAPH_VALOR"_s, u"Valor <b>$x \"d'Ouro\""_s}});
    openPage();
    write(php::GeraRelatorioPHP);
    const QString report = pageText(u"vendas.php"_s);
    EXPECT_TRUE(report.contains(u"\t\t$tabela3 = $consulta->fetchAll();"_s));
    EXPECT_TRUE(report.contains(u"<h5><center>Valor &lt;b&gt;$x &quot;d&#039;Ouro&quot;</center></h5>"_s));
}

TEST_F(RelatorioPHP, EachChartKindLoadsItsScriptsAndDrawsInItsArea)
{
    struct Case
    {
        QString tipo;
        QStringList scripts;
        QString arquivo;
        QString area;
    };
    // scripts lists what is loaded after the common core file, in order, and the letter case of
    // the paths counts. An empty area means that the page must not mention a canvas at all.
    const QList<Case> cases = {
        {u"Linha"_s, {u"/RGraph/libraries/RGraph.svg.line.js"_s, u"/RGraph/libraries/RGraph.svg.common.csv.js"_s,
                      u"/RGraph/libraries/RGraph.svg.common.tooltips.js"_s}, u"GraphLINHA.php"_s, QString()},
        {u"Pizza"_s, {u"/Rgraph/libraries/RGraph.common.dynamic.js"_s, u"/Rgraph/libraries/RGraph.common.tooltips.js"_s,
                      u"/Rgraph/libraries/RGraph.pie.js"_s}, u"GraphPIE.php"_s,
         u"<canvas id=\"cvs\" width=\"800\" height=\"300\">[No canvas support]</canvas>"_s},
        {u"Barras"_s, {u"/RGraph/libraries/RGraph.bar.js"_s}, u"GraphBARRAS.php"_s,
         u"<div id=\"rgraph-demo-html\">"_s},
    };
    addSalesFields();
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Grafico"_s}, {u"TITULO"_s, u"Vendas ?> <script>"_s}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipo.toStdString());
        // Each pass changes only the kind of chart and writes over the same vendas.php, so the
        // page read below is from this pass.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPOGRAFICO"_s, c.tipo}});
        openPage();
        write(php::GeraGraficoPHP);
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
        const QString chart = pageText(u"vendas.php"_s);
        // The expected block runs from the core script to the robots tag and is compared as a
        // whole, so an additional, missing or misplaced script fails.
        QStringList head {u"\t<script src=\"/RGraph/libraries/RGraph.common.core.js\"></script>"_s};
        for (const QString &script : c.scripts)
            head += u"\t<script src=\""_s + script + u"\"></script>"_s;
        head += u"\t<meta name=\"robots\" content=\"noindex, nofollow\">"_s;
        EXPECT_EQ(section(chart, head.first(), u"\t<meta name=\"robots\""_s), head);
        EXPECT_TRUE(chart.contains(u"\tinclude \"../../"_s + c.arquivo + u"\";"_s));
        // Barras counts as having a canvas too, although the area text checked for it is the div
        // around the drawing.
        EXPECT_EQ(chart.contains(u"canvas"_s), !c.area.isEmpty());
        if (!c.area.isEmpty()) {
            EXPECT_TRUE(chart.contains(u"<hr>\r\n"_s + c.area)) << chart.toStdString();
        }
        EXPECT_EQ(chart.contains(u"listatabela3"_s), c.tipo == u"Pizza"_s);
        EXPECT_TRUE(chart.contains(u"\techo grafico($tabela, $tabela2, $tabela3, \"CIDADE_NOME\", \"VALOR\");"_s));
        EXPECT_TRUE(chart.contains(u"<title>Vendas ?&gt; &lt;script&gt;</title>"_s));
        EXPECT_TRUE(QFileInfo::exists(pageFolder() + u"/filtro_vendas.php"_s));
    }
}

TEST_F(RelatorioPHP, ADesignThatCannotBeWrittenIsRefusedAndNothingIsWritten)
{
    // shown holds the messages in order, and stops tells whether the writer ends with SilentStop
    // or returns after showing them.
    struct Case
    {
        const char *name;
        QString script;
        void (*writer)(GenerationContext &);
        QStringList shown;
        bool stops;
    };
    const QString gravar = u"O arquivo vendas.php não foi gerado: %1 não serve como nome de tabela ou coluna "
                           "(use letras, dígitos e _, começando por letra)."_s;
    const QString semGrafico = u"Necessário preencher Colunas do Grafico e Valores do Grafico\rGeração interrompida"_s;
    const QString semTipo = u"Necessário preencher em Páginas, Tipo do Grafico (PIZZA, BARRAS, ...)\rGeração Cancelada"_s;
    // A gap in the design stops the command, while a name that cannot be used in SQL gives the
    // "não foi gerado" message and a normal return. The lookup without key and shown column
    // reports both gaps before it stops. The kind of chart is compared by letter case: 'PIZZA' is
    // refused, though 'Pizza' draws a chart.
    const QList<Case> cases = {
        {"group without a leading digit", u"UPDATE CAMPOS SET GRUPO = 'A1' WHERE CAMPO = 'CIDADE';\n"_s, php::GeraRelatorioPHP,
         {u"O campo CIDADE tem o grupo \"A1\", que não começa por um número.\nGeração interrompida"_s}, true},
        {"lookup without key and shown column",
         u"UPDATE CAMPOS SET CAMPOCHAVE = NULL, MOSTRARCAMPO = NULL WHERE CAMPO = 'PRODUTO';\n"_s, php::GeraRelatorioPHP,
         {u"O Campo chave para o campo PRODUTO está vazio.\nImpossivel Prosseguir"_s,
          u"Os valores a seres listado para o campo PRODUTO está vazio.\nImpossivel Prosseguir"_s}, true},
        {"column that is not a name", u"UPDATE CAMPOS SET CAMPO = 'VALOR\"; DROP' WHERE CAMPO = 'VALOR';\n"_s,
         php::GeraRelatorioPHP, {gravar.arg(u"VALOR\"; DROP"_s)}, false},
        {"lookup table that is not a name", u"UPDATE CAMPOS SET TABELAORIGEM = 'EST OQUE' WHERE CAMPO = 'ESTOQUE';\n"_s,
         php::GeraGraficoPHP, {gravar.arg(u"EST OQUE"_s)}, false},
        {"chart without values column", u"UPDATE TABELAS SET GRAPH_VALOR = NULL;\n"_s, php::GeraGraficoPHP, {semGrafico}, true},
        {"chart without kind", u"UPDATE PAGINAS SET TIPOGRAFICO = NULL;\n"_s, php::GeraGraficoPHP, {semTipo}, true},
        {"chart of another kind", u"UPDATE PAGINAS SET TIPOGRAFICO = 'PIZZA';\n"_s, php::GeraGraficoPHP, {semTipo}, true},
    };
    addSalesFields();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The chart settings are made valid again before the case's own script runs in the same
        // seed, so a case that clears one of them does not affect the next.
        seed(u"UPDATE PAGINAS SET TIPOGRAFICO = 'Pizza';\n"
             "UPDATE TABELAS SET GRAPH_VALOR = 'VALOR';\n"_s + c.script);
        reload();
        // Messages pile up over the loop, so just those after this count belong to the current
        // case.
        const qsizetype before = messages().size();
        bool stopped = false;
        try {
            c.writer(*context);
        } catch (const shell::SilentStop &) {
            // Another type of exception is not caught here and fails the test.
            stopped = true;
        }
        EXPECT_EQ(stopped, c.stops);
        QStringList shown;
        for (const auto &message : messages().mid(before))
            shown += message.text;
        EXPECT_EQ(shown, c.shown);
        // Even the folder must be absent, so a design has to be refused before anything is created
        // on disk.
        EXPECT_FALSE(QFileInfo::exists(pageFolder()));
        // Some cases rename a field or empty its lookup, so the fields are rebuilt from
        // salesFields() rather than repaired one by one.
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addSalesFields();
    }
}

} // namespace
