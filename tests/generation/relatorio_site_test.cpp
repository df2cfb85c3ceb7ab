/*
 * Serves generated PHP report and chart pages on a local site and checks what they print against
 * the sales database. A test first seeds the design, because the writer turns it into pages when
 * serve() or serveMasterDetail() runs; both then go through startSite(), which logs in. From there
 * a filter page is fetched, formControls() and filled() build the fields a browser would post, and
 * printed() parses the answer. Expected rows mostly come from direct(), which runs SQL on the same
 * database without going through PHP. The site member is shared by the request helpers and is set
 * only once startSite() has run.
 */
#include "relatorio_fixture.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "generation/php/GraficoPHP.h"
#include "generation/php/RelatorioPHP.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <tuple>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

// Takes an HTML tag and returns the unescaped value of its first attribute of that name, or an
// empty string if there is none. The name goes into the pattern as it is, so it must hold no
// regular expression characters.
QString attribute(const QString &tag, const QString &name)
{
    // The closing quote must equal the opening one, so a value in double quotes may contain single
    // quotes and the other way round.
    const QRegularExpression value(u"\\b"_s + name + u"=(['\"])(.*?)\\1"_s);
    return htmlUnescaped(value.match(tag).captured(2));
}

// The controls of the page's form as a browser sees them: each input and select with its name,
// type, value and, for a select, its options.
struct Control
{
    QString name, type, value;
    QStringList options;
};

// Returns the controls in page order, which filled() keeps in the posted fields.
QList<Control> formControls(const QString &html)
{
    const qsizetype start = html.indexOf(u"<form name=\"filtro\""_s);
    const QString form = html.mid(start, html.indexOf(u"</form>"_s, start) - start);
    // An input ends at the first '>', so this relies on the page escaping that character inside
    // values. A select is taken up to its closing tag with all its options, which may span several
    // lines; hence the dot option.
    static const QRegularExpression control(u"<input\\b[^>]*>|<select\\b[^>]*>.*?</select>"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression option(u"<option\\b[^>]*>"_s);
    QList<Control> controls;
    for (const QRegularExpressionMatch &m : control.globalMatch(form)) {
        const QString tag = m.captured();
        // For a select the tag text includes its options, so the type and value read here are
        // provisional and are replaced below.
        Control c {attribute(tag, u"name"_s), attribute(tag, u"type"_s), attribute(tag, u"value"_s), {}};
        if (tag.startsWith(u"<select"_s)) {
            c.type = u"select"_s;
            for (const QRegularExpressionMatch &o : option.globalMatch(tag))
                c.options += attribute(o.captured(), u"value"_s);
            // The first option counts as the selected one; a select without options gets an empty
            // value.
            c.value = c.options.value(0);
        }
        controls += c;
    }
    return controls;
}

// What the form posts: every control but the unticked check boxes, with the user's choices.
FormFields filled(const QList<Control> &controls, const QHash<QString, QString> &choices, const QStringList &ticked)
{
    FormFields fields;
    for (const Control &c : controls) {
        // A check box is governed by the ticked list alone; an entry for it in choices would not
        // change what is posted.
        if (c.type == u"checkbox"_s) {
            if (ticked.contains(c.name))
                fields += {c.name, c.value};
            continue;
        }
        // A value the select does not offer fails the test but is still posted, since the
        // expectation does not stop the function.
        if (c.type == u"select"_s && choices.contains(c.name)) {
            EXPECT_TRUE(c.options.contains(choices.value(c.name))) << c.name.toStdString();
        }
        // Controls the test does not mention keep the value the page gave them, so hidden fields
        // travel along as well.
        fields += {c.name, choices.value(c.name, c.value)};
    }
    // Catches a choice whose name matches no control; otherwise it would be dropped silently and
    // the test would run with a weaker filter than it states.
    for (const QString &name : choices.keys()) {
        EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [&](const Control &c) { return c.name == name; }))
            << "no control " << name.toStdString();
    }
    return fields;
}

// A report as read from the page: the cells of each row, the group headings and the totals by column.
struct Printed
{
    QList<QStringList> rows;
    QStringList groups;
    QHash<QString, QString> totals;
};

// Scans the page separately for rows, headings and totals. The dot does not match a line break
// here, so each row, cell and heading has to sit on one line of the HTML.
Printed printed(const QString &html)
{
    // Matches only a bare tr tag, which keeps the group rows with their class attribute out of the
    // data rows.
    static const QRegularExpression row(u"<tr>(.*?)</tr>"_s);
    static const QRegularExpression cell(u"<td>(.*?)</td>"_s);
    static const QRegularExpression group(u"<tr class='grupo'><th[^>]*>(.*?)</th></tr>"_s);
    static const QRegularExpression total(u"<th class='total' data-campo='(\\w+)'>(.*?)</th>"_s);
    Printed report;
    for (const QRegularExpressionMatch &r : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch &c : cell.globalMatch(r.captured(1)))
            cells += htmlUnescaped(c.captured(1));
        // Rows made only of th cells, such as column headings, yield no cells and are left out, so
        // row indexes count data rows.
        if (!cells.isEmpty())
            report.rows += cells;
    }
    for (const QRegularExpressionMatch &g : group.globalMatch(html))
        report.groups += htmlUnescaped(g.captured(1));
    // Totals are kept as printed, without unescaping; if a field is totalled twice in the text,
    // the last one wins.
    for (const QRegularExpressionMatch &t : total.globalMatch(html))
        report.totals.insert(t.captured(1), t.captured(2));
    return report;
}

// Fixture for tests that request pages. Its helpers use ASSERT macros, which only leave the helper
// itself, so tests wrap the calls in ASSERT_NO_FATAL_FAILURE to stop as well.
class RelatorioSite : public RelatorioTest
{
protected:
    // Writes the page with the writer, copies the framework stub with its lib folder into the site
    // and serves it, logged in.
    void serve(void (*writer)(GenerationContext &))
    {
        addSalesFields();
        reload();
        write(writer);
        // Any message left by the writer ends the helper here, before a site is started on a
        // doubtful page.
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
        startSite();
    }

    // Copies the framework stub with its lib folder into the site and serves it, logged in.
    void startSite()
    {
        const QDir framework(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR));
        QDirIterator it(framework.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = framework.relativeFilePath(it.next());
            // QFile::copy neither creates folders nor overwrites files. The folder is made first
            // and an older copy removed, which matters when one test starts the site several
            // times, as the chart test does.
            QDir().mkpath(QFileInfo(siteFile(file)).path());
            QFile::remove(siteFile(file));
            ASSERT_TRUE(QFile::copy(framework.filePath(file), siteFile(file))) << file.toStdString();
        }
        // The DSN points at the file that direct() opens, so page and expectation read the same
        // rows.
        site = std::make_unique<PhpSite>(sitePath(), QList<std::pair<QString, QString>> {{u"PELMORA_PHP_DSN"_s, salesDsn(salesPath())}});
        ASSERT_TRUE(site->started()) << site->log().toStdString();
        // Later requests depend on the session opened by this login; without it the report
        // redirects to index.html.
        ASSERT_EQ(site->post(u"/entrar.php"_s, {{u"IDUSUARIO"_s, u"7"_s}, {u"IDSISTEMA"_s, u"1"_s}}).body, QByteArray("ok"));
    }

    void TearDown() override
    {
        // The site goes before the base class tears down, as it was built on the base fixture's
        // site path and database.
        site.reset();
        RelatorioTest::TearDown();
    }

    // PHP can print a warning into a page that still has status 200, so the body is searched for
    // diagnostics too. The expectations are not fatal, and the body is returned either way.
    static QString checked(const HttpAnswer &answer)
    {
        static const QRegularExpression notice(u"(Warning|Notice|Deprecated|Fatal error|Parse error):"_s);
        const QString body = QString::fromUtf8(answer.body);
        EXPECT_EQ(answer.status, 200);
        EXPECT_FALSE(notice.match(body).hasMatch()) << body.toStdString();
        return body;
    }

    QString filterPage(const FormFields &query = {})
    {
        return checked(site->get(u"/relatorios/venda/filtro_vendas.php"_s, query));
    }

    // Posts the form to its action, as the browser does.
    QString emitReport(const QString &filter, const FormFields &fields)
    {
        // The action is taken relative to the report's folder: an action of vendas.php is posted
        // to /relatorios/venda/vendas.php.
        static const QRegularExpression action(u"<form name=\"filtro\" action=\"([^\"]+)\""_s);
        return checked(site->post(u"/relatorios/venda/"_s + action.match(filter).captured(1), fields));
    }

    // The rows of a statement run directly on the sales database, the first column of each.
    QStringList direct(const QString &sql)
    {
        // Each call opens and closes its own connection. A statement that finds nothing gives an
        // empty list.
        db::Connection connection;
        connection.setDatabaseName(salesPath());
        connection.setParams({u"user_name=SYSDBA"_s, u"password="_s});
        db::Dataset rows(connection, &connection.defaultTransaction());
        rows.selectSql().setLines({sql});
        rows.open();
        QStringList found;
        for (; !rows.eof(); rows.next())
            found += rows.field(0).asString();
        rows.close();
        connection.close();
        return found;
    }

    // Gives one entry per row; a row too short for the index contributes an empty string, so a
    // missing cell shows up as a difference.
    static QStringList column(const Printed &report, int index)
    {
        QStringList values;
        for (const QStringList &row : report.rows)
            values += row.value(index);
        return values;
    }

    std::unique_ptr<PhpSite> site;
};

// Columns of the printed rows: CIDADE, CIDADE_NOME, ID, DATA, PRODUTO, PRODUTO_NOME, ESTOQUE, CLIENTE, VALOR.
constexpr int IdColumn = 2;

TEST_F(RelatorioSite, TheFilledFilterFormGivesTheRowsTotalsAndGroupsOfTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(serve(php::GeraRelatorioPHP));
    const QString filter = filterPage();
    EXPECT_TRUE(filter.contains(u"Menu do sistema 1"_s));
    const QList<Control> controls = formControls(filter);

    // Each choice stands for one condition of the statement below: xVENDA1 is the lower bound of
    // ID, xESTOQUE2 the upper bound of ESTOQUE, and the two ticked boxes become CIDADE IN (2, 3).
    const Printed chosen = printed(emitReport(filter, filled(controls,
                                                       {{u"DATA1"_s, u"2024-02-01"_s}, {u"DATA2"_s, u"2024-05-31"_s},
                                                        {u"xVENDA1"_s, u"2"_s}, {u"xPRODUTO"_s, u"1"_s},
                                                        {u"xESTOQUE2"_s, u"2"_s}},
                                                       {u"ckCIDADE_ID_2"_s, u"ckCIDADE_ID_3"_s})));
    const QString where = u" FROM VENDA WHERE DATA BETWEEN '2024-02-01' AND '2024-05-31' AND ID >= 2 AND PRODUTO = 1 "
                          "AND ESTOQUE <= 2 AND CIDADE IN (2, 3)"_s;
    EXPECT_EQ(column(chosen, IdColumn), direct(u"SELECT ID"_s + where + u" ORDER BY ID"_s));
    EXPECT_EQ(chosen.totals.value(u"VALOR"_s), direct(u"SELECT CAST(SUM(VALOR) AS VARCHAR(20))"_s + where).value(0));
    QStringList groups;
    // Reuses the same conditions with a join. The second FROM is cut out and the columns get the
    // alias A, since ID exists in both tables. The query returns a city for each sale without
    // merging repeats, so one heading per printed row is expected.
    for (const QString &cidade : direct(u"SELECT C.NOME FROM VENDA A JOIN CIDADE C ON C.ID = A.CIDADE"_s
                                        + QString(where).replace(u" FROM VENDA WHERE"_s, u" WHERE"_s)
                                              .replace(u" DATA"_s, u" A.DATA"_s).replace(u"ID >="_s, u"A.ID >="_s)
                                              .replace(u"CIDADE IN"_s, u"A.CIDADE IN"_s)
                                        + u" ORDER BY A.ID"_s))
        groups += u"Nome do Cidade: "_s + cidade;
    EXPECT_EQ(chosen.groups, groups);
    // Two empty lists would also compare equal, so the filter must leave at least one row.
    ASSERT_FALSE(chosen.rows.isEmpty());

    const QString text = emitReport(filter, filled(controls, {{u"xCLIENTE"_s, u"Ana"_s}}, {}));
    EXPECT_EQ(column(printed(text), IdColumn), direct(u"SELECT ID FROM VENDA WHERE CLIENTE = 'Ana' ORDER BY ID"_s));

    // Untouched, the form restricts nothing.
    const Printed all = printed(emitReport(filter, filled(controls, {}, {})));
    EXPECT_EQ(column(all, IdColumn), direct(u"SELECT ID FROM VENDA ORDER BY ID"_s));
    // A fixed figure rather than a query: the five sales add up to 15.75 + 120.00 + 7.00 = 142.75,
    // the city totals of the master-detail test.
    EXPECT_EQ(all.totals.value(u"VALOR"_s), u"142.75"_s);
    EXPECT_EQ(all.rows.value(3).value(7), u"O'Brien <b>"_s);
}

TEST_F(RelatorioSite, HostileRequestValuesChangeNoRowsAndAreEchoedEscaped)
{
    ASSERT_NO_FATAL_FAILURE(serve(php::GeraRelatorioPHP));
    const QString filter = filterPage({{u"atitude"_s, u"\"><script>alert(1)</script>"_s}});
    // The value has to come back with its quotes and angle brackets escaped; formControls() could
    // not read the tag otherwise.
    EXPECT_TRUE(filter.contains(u"name=\"atitude\" id=\"atitude\" value=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""_s));
    const QList<Control> controls = formControls(filter);

    // The quotes must stay part of the searched name. As no client has that name, no row may
    // appear, whereas a condition widened by the OR would list them all.
    EXPECT_TRUE(printed(emitReport(filter, filled(controls, {{u"xCLIENTE"_s, u"' OR '1'='1"_s}}, {}))).rows.isEmpty());
    const QString badDate = emitReport(filter, filled(controls, {{u"DATA1"_s, u"abc"_s}}, {}));
    EXPECT_TRUE(badDate.contains(u"Erro no banco de dados: "_s)) << badDate.toStdString();
    EXPECT_TRUE(printed(badDate).rows.isEmpty());
    FormFields hostile = filled(controls, {}, {});
    // Appended after the form's own fields, so xPRODUTO is posted twice and PHP keeps the last
    // one. The city box was not ticked and therefore appears only with this value.
    hostile += {u"xPRODUTO"_s, u"<script>x</script>"_s};
    hostile += {u"ckCIDADE_ID_1"_s, u"1) OR (1=1"_s};
    const QString echoed = checked(site->post(u"/relatorios/venda/vendas.php"_s, hostile));
    EXPECT_FALSE(echoed.contains(u"<script>x"_s));
    EXPECT_TRUE(echoed.contains(u"&lt;script&gt;x&lt;/script&gt;"_s)) << echoed.toStdString();
    EXPECT_TRUE(printed(echoed).rows.isEmpty());

    // Without the session the same address must redirect and give away no data, here checked by a
    // city name.
    site->forgetSession();
    const HttpAnswer stranger = site->post(u"/relatorios/venda/vendas.php"_s, {});
    EXPECT_EQ(stranger.location, u"index.html"_s);
    EXPECT_FALSE(stranger.body.contains("Recife"));
}

TEST_F(RelatorioSite, TheDesignersStatementBindsEveryUseOfItsNamedParameters)
{
    // DATA1 occurs twice, and ESTOQUE is the beginning of ESTOQUE1, so replacing names as plain
    // text would damage the longer one. Equal or later amounts to the >= of the expected query,
    // and ordering by VALOR shows that the statement's own order is kept.
    seed(u"UPDATE PAGINAS SET STRINGSQL = 'SELECT A.*, C.NOME AS CIDADE_NOME, P.NOME AS PRODUTO_NOME FROM VENDA A "
         "JOIN CIDADE C ON C.ID = A.CIDADE JOIN PRODUTO P ON P.ID = A.PRODUTO "
         "WHERE (A.DATA = :DATA1 OR A.DATA > :DATA1) AND A.ESTOQUE IN (:ESTOQUE, :ESTOQUE1) ORDER BY A.VALOR';\n"_s);
    ASSERT_NO_FATAL_FAILURE(serve(php::GeraRelatorioPHP));
    const QString filter = filterPage();
    const Printed report = printed(emitReport(filter, filled(formControls(filter),
                                                       {{u"DATA1"_s, u"2024-02-15"_s}, {u"xESTOQUE1"_s, u"1"_s}}, {})));
    EXPECT_EQ(column(report, IdColumn),
              direct(u"SELECT ID FROM VENDA WHERE DATA >= '2024-02-15' AND ESTOQUE = 1 ORDER BY VALOR"_s));
    EXPECT_FALSE(report.rows.isEmpty());
}

TEST_F(RelatorioSite, EachChartKindDrawsTheLabelsAndValuesOfTheFilteredRows)
{
    for (const QString &tipo : {u"Linha"_s, u"Pizza"_s, u"Barras"_s}) {
        SCOPED_TRACE(tipo.toStdString());
        // Stops the site of the previous kind before the design is changed and the pages are
        // written again; on the first pass there is none.
        site.reset();
        // serve() adds the sales fields on each pass, so those of the pass before are deleted
        // first.
        seed(u"UPDATE PAGINAS SET TIPO = 'Grafico', TIPOGRAFICO = '%1';\nDELETE FROM CAMPOS;\n"_s.arg(tipo));
        ASSERT_NO_FATAL_FAILURE(serve(php::GeraGraficoPHP));
        const QString filter = filterPage();
        const QString page = emitReport(filter, filled(formControls(filter), {{u"xPRODUTO"_s, u"1"_s}}, {}));
        static const QRegularExpression json(u"<script type='application/json' id='grafico'>(.*?)</script>"_s);
        const QJsonObject chart = QJsonDocument::fromJson(json.match(page).captured(1).toUtf8()).object();
        EXPECT_EQ(chart.value(u"tipo"_s).toString(), tipo);
        EXPECT_EQ(chart.value(u"labels"_s).toVariant().toStringList(),
                  direct(u"SELECT C.NOME FROM VENDA A JOIN CIDADE C ON C.ID = A.CIDADE WHERE A.PRODUTO = 1 ORDER BY A.ID"_s));
        // JSON numbers lose trailing zeros, so they are formatted with two decimals to match the
        // database text, for example 7 as 7.00.
        QStringList values;
        for (const QJsonValue &v : chart.value(u"values"_s).toArray())
            values += QString::number(v.toDouble(), 'f', 2);
        EXPECT_EQ(values, direct(u"SELECT CAST(VALOR AS VARCHAR(20)) FROM VENDA WHERE PRODUTO = 1 ORDER BY ID"_s));
        EXPECT_EQ(chart.value(u"linhas"_s).toVariant().toList(), (QVariantList {3, 3, 3}));
        // column() has one entry per row, so this counts table rows: the Pizza page also lists its
        // three sales, the other kinds print no data rows.
        EXPECT_EQ(column(printed(page), IdColumn).size(), tipo == u"Pizza"_s ? 3 : 0);
    }
}

} // namespace

namespace {

// Follows the link value from the filter page's query through the form's atitude field into the
// report heading, where 2 becomes "2 - Loja". Both reports keep all five rows, so the value
// affects the heading and does not filter.
TEST_F(RelatorioSite, TheLinkValueIsLookedUpOnlyWhenOneIsPosted)
{
    seed(u"UPDATE TABELAS SET CAMPOLIGACAO = 'ESTOQUE' WHERE INDICE = 1;\n"_s);
    ASSERT_NO_FATAL_FAILURE(serve(php::GeraRelatorioPHP));
    const QString filter = filterPage({{u"atitude"_s, u"2"_s}});
    FormFields fields = filled(formControls(filter), {}, {});
    EXPECT_TRUE(std::find(fields.begin(), fields.end(), std::pair {u"atitude"_s, u"2"_s}) != fields.end());
    const QString linked = emitReport(filter, fields);
    EXPECT_TRUE(linked.contains(u"<h5><center>Produto: 2 - Loja</center></h5>"_s)) << linked.toStdString();
    EXPECT_EQ(printed(linked).rows.size(), 5);

    const QString unlinked = emitReport(filter, filled(formControls(filterPage()), {}, {}));
    EXPECT_TRUE(unlinked.contains(u"<h5><center>Produto: </center></h5>"_s)) << unlinked.toStdString();
    EXPECT_EQ(printed(unlinked).rows.size(), 5);
}

} // namespace

namespace {

// What a master-detail report prints for one master row: its name, the detail VENDA's list and the
// procedure-fed list of sums per product.
struct MasterPrinted
{
    QString nome;
    Printed vendas, produtos;
};

class RelatorioMDSite : public RelatorioSite
{
protected:
    // Calls GenerationTest::SetUp directly, passing over any set-up of the classes between, and
    // then builds the master-detail design on a fresh sales database. TearDown is still inherited
    // from RelatorioSite.
    void SetUp() override
    {
        GenerationTest::SetUp();
        createSalesDatabase(salesPath());
        designMasterDetail();
    }

    void serveMasterDetail()
    {
        writeMasterDetail();
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
        startSite();
    }

    // Posts straight to the report without a filter form, so a test can leave fields out
    // altogether.
    QString report(const FormFields &fields)
    {
        return checked(site->post(u"/relatorios/venda/cidades.php"_s, fields));
    }

    static QList<MasterPrinted> masters(const QString &html)
    {
        static const QRegularExpression nome(u"name='NOME' id='NOME' value='([^']*)'"_s);
        QList<MasterPrinted> found;
        const QStringList cards = html.split(u"<div class='card'><div class='card-header"_s);
        // The piece before the first card is the page head, so counting starts at 1. Within a card
        // the split gives the header with NOME, then the sales, then the products, hence three
        // pieces; a missing list is read as an empty report.
        for (qsizetype i = 1; i < cards.size(); ++i) {
            const QStringList lists = cards.at(i).split(u"<table class='lista2'"_s);
            EXPECT_EQ(lists.size(), 3) << cards.at(i).toStdString();
            found += MasterPrinted {htmlUnescaped(nome.match(cards.at(i)).captured(1)), printed(lists.value(1)),
                                    printed(lists.value(2))};
        }
        return found;
    }
};

TEST_F(RelatorioMDSite, EachMasterListsItsOwnDetailsAndThePostedFiltersRestrictBoth)
{
    ASSERT_NO_FATAL_FAILURE(serveMasterDetail());
    // Absent fields and empty ones must both restrict nothing. In the third case Recife falls
    // outside cities 2 to 3, and the start date drops Olinda's sale 2, lowering its total from
    // 120.00 to 100.00.
    const struct
    {
        FormFields posted;
        QList<std::tuple<QString, QStringList, QString>> expected; // master, its sales' IDs, their total
    } casos[] = {
        {{},
         {{u"Recife"_s, {u"1"_s, u"3"_s}, u"15.75"_s},
          {u"Olinda"_s, {u"2"_s, u"5"_s}, u"120.00"_s},
          {u"Caruaru"_s, {u"4"_s}, u"7.00"_s}}},
        {{{u"xCIDADE1"_s, u""_s}, {u"xCIDADE2"_s, u""_s}, {u"DATA1"_s, u""_s}, {u"DATA2"_s, u""_s}},
         {{u"Recife"_s, {u"1"_s, u"3"_s}, u"15.75"_s},
          {u"Olinda"_s, {u"2"_s, u"5"_s}, u"120.00"_s},
          {u"Caruaru"_s, {u"4"_s}, u"7.00"_s}}},
        {{{u"xCIDADE1"_s, u"2"_s}, {u"xCIDADE2"_s, u"3"_s}, {u"DATA1"_s, u"2024-03-01"_s}, {u"DATA2"_s, u"2024-12-31"_s}},
         {{u"Olinda"_s, {u"5"_s}, u"100.00"_s}, {u"Caruaru"_s, {u"4"_s}, u"7.00"_s}}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(QString::fromUtf8(encodeFields(caso.posted)).toStdString());
        const QString html = report(caso.posted);
        // The title holds a quote, a dollar name and a PHP closing tag, which must reach the page
        // as escaped text and not act as PHP or HTML.
        EXPECT_TRUE(html.contains(u"<h4><center>Cidades d&#039;Ouro $x &quot;?&gt;&lt;script&gt;</center></h4>"_s));
        const QList<MasterPrinted> printedMasters = masters(html);
        // Fatal on purpose, as the loop indexes the expected list with the same i.
        ASSERT_EQ(printedMasters.size(), caso.expected.size()) << html.toStdString();
        for (qsizetype i = 0; i < printedMasters.size(); ++i) {
            const MasterPrinted &m = printedMasters.at(i);
            const auto &[nome, ids, total] = caso.expected.at(i);
            EXPECT_EQ(m.nome, nome);
            EXPECT_EQ(column(m.vendas, 0), ids) << nome.toStdString();
            EXPECT_EQ(m.vendas.totals.value(u"VALOR"_s), total) << nome.toStdString();
            QStringList sums;
            for (const QStringList &row : m.produtos.rows)
                sums += row.value(1) + u' ' + QString::number(row.value(2).toDouble(), 'f', 2);
            // Sorted because the order of the product list is not under test. The sums, 117.50 +
            // 25.25 = 142.75, are the same for every master and case, so the posted filters do not
            // reach this list.
            sums.sort();
            EXPECT_EQ(sums, (QStringList {u"Açúcar 117.50"_s, u"Café 25.25"_s})) << nome.toStdString();
            EXPECT_EQ(m.produtos.totals.value(u"VALOR"_s), u"142.75"_s);
        }
    }
    EXPECT_TRUE(report({}).contains(u"O&#039;Brien &lt;b&gt;"_s));
}

TEST_F(RelatorioMDSite, HostileFiltersAreAnsweredWithTheDatabasesMessageAndChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(serveMasterDetail());
    const struct
    {
        FormFields posted;
        // Number of cards opened before the error. A bad city fails the master query, so none
        // appear; a bad date fails only in the detail list, after the card of the one city up to 1
        // has begun.
        int masters;
    } casos[] = {
        {{{u"xCIDADE1"_s, u"1 OR 1=1"_s}}, 0},
        {{{u"DATA1"_s, u"<script>alert(1)</script>"_s}, {u"xCIDADE2"_s, u"1"_s}}, 1},
        {{{u"xCIDADE1"_s, u"1'; DELETE FROM VENDA; --"_s}}, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(QString::fromUtf8(encodeFields(caso.posted)).toStdString());
        const QString html = report(caso.posted);
        EXPECT_TRUE(html.contains(u"Erro no banco de dados: "_s)) << html.toStdString();
        EXPECT_FALSE(html.contains(u"<script>alert"_s));
        // Counts card openings directly, because masters() expects two lists in each card and a
        // report cut short by an error need not have them.
        EXPECT_EQ(html.count(u"<div class='card'><div class='card-header"_s), caso.masters);
    }
    site.reset();
    // All five sales must remain, which shows that the DELETE posted inside a city value was never
    // run.
    EXPECT_EQ(direct(u"SELECT COUNT(*) FROM VENDA"_s), QStringList {u"5"_s});
}

} // namespace
