/*
 * Checks the SQL that report and chart pages compose, mostly by running it: the fixture wraps the
 * generated PHP lines in a small script, lets the php program execute it on a Firebird sales
 * database and compares the rows that come back. A TabelaTela describes the table and its fields,
 * and a PedidoDeConsulta points to it and adds the page's own statement and kind. Two further
 * groups need neither PHP nor a database: they call the function that splits a statement into its
 * parts and the one that lists refused names.
 */
#include "relatorio_fixture.h"

#include "generation/php/ConsultaRelatorio.h"
#include "generation/php/RelatorioPHP.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/SourceText.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

using namespace pelmora;
using namespace pelmora::generation;
using namespace pelmora::generation::php;
using namespace pelmora::generation::php::relatorio;
using namespace Qt::StringLiterals;

namespace {

const QString BuiltOrder = u"SELECT * FROM VENDA A ORDER BY A.ID"_s;

// One request and its answer: the page's statement, the table's statement, the posted fields and
// the IDs expected, in that order of rows. An empty paginaSql means the select is built from the
// table and its fields.
struct StatementCase
{
    const char *name;
    QString paginaSql;
    QString tabelaSql;
    QString naoAdicionarWhere;
    PedidoDeConsulta::Pagina pagina;
    FormFields posted;
    QList<int> ids;
};

const auto Relatorio = PedidoDeConsulta::Pagina::Relatorio;
const auto Grafico = PedidoDeConsulta::Pagina::Grafico;

class ConsultaRelatorio : public testing::Test
{
protected:
    void SetUp() override { createSalesDatabase(dir.file(u"VENDAS.FDB"_s)); }

    // Sets the request variables from the posted fields as the page does, composes the statement and
    // runs it with PDO: its text and rows, or what PHP said.
    QJsonObject run(const TabelaTela &tabela, const PedidoDeConsulta &pedido, const FormFields &posted)
    {
        QJsonObject form;
        for (const auto &[name, value] : posted)
            form.insert(name, value);
        // The posted fields travel as JSON inside a single-quoted PHP string, so a value such as '
        // OR '1'='1 reaches $_POST unchanged instead of becoming part of the script.
        LineBuffer script;
        script << u"<?php"_s
               << u"$pdo = new PDO(getenv('PELMORA_PHP_DSN'), 'SYSDBA', '', [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);"_s
               << u"$_POST = json_decode("_s + phpSingleQuoted(QString::fromUtf8(QJsonDocument(form).toJson())) + u", true);"_s;
        // The request variables are written before the statement lines, as on a page. The flag has
        // to agree with pedido.pagina, or a chart would get the variables of a report.
        variaveisDoPedido(script, tabela, pedido.pagina == Grafico);
        for (const QString &line : linhasDaConsulta(pedido))
            script << line;
        // The generated lines must leave the text in $SQL and the bound values in $parametros. A
        // statement that Firebird rejects throws, because of the error mode set on the connection,
        // and ends up on stderr.
        script << u"$consulta = $pdo->prepare($SQL);"_s << u"$consulta->execute($parametros);"_s
               << u"echo json_encode([\"sql\" => $SQL, \"linhas\" => $consulta->fetchAll(PDO::FETCH_ASSOC)]);"_s;
        const QString path = dir.file(u"consulta.php"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.text().toUtf8());
        file.close();
        QProcess php;
        // Starts from the system environment, so that php is still found on the path, and adds
        // only the connection string.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PELMORA_PHP_DSN"_s, salesDsn(dir.file(u"VENDAS.FDB"_s)));
        php.setProcessEnvironment(env);
        // Standard output must hold nothing but the JSON, so PHP's messages go to stderr.
        // Reporting everything makes even an undefined variable fail the check below.
        php.start(u"php"_s, {u"-d"_s, u"display_errors=stderr"_s, u"-d"_s, u"error_reporting=-1"_s, path});
        EXPECT_TRUE(php.waitForFinished(30000));
        const QByteArray errors = php.readAllStandardError();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString() << script.text().toStdString();
        // Output that is not JSON gives an empty object, so the callers see no rows instead of
        // failing in the parser.
        return QJsonDocument::fromJson(php.readAllStandardOutput()).object();
    }

    TempDir dir;
};

TEST_F(ConsultaRelatorio, EachMixOfBaseFiltersAndTailIsValidAndFiltersAsPosted)
{
    // The posted filter must apply to the whole OR. Appended without parentheses, AND would bind
    // to the second half only, and each sale of city 1 would pass whatever its product.
    const QString designWhereOr =
        u"SELECT A.ID, A.VALOR FROM VENDA A WHERE A.CIDADE = 1 OR A.CIDADE = 2 ORDER BY A.ID"_s;
    // The city is named ID so that idsOf can read grouped rows too. Conditions have to be placed
    // before GROUP BY, or the statement is invalid.
    const QString designGroup =
        u"SELECT A.CIDADE AS ID, SUM(A.VALOR) AS VALOR FROM VENDA A GROUP BY A.CIDADE ORDER BY 1"_s;
    // DATA1 occurs twice and ESTOQUE is the beginning of ESTOQUE1, so plain text replacement would
    // damage the names. The names inside the comment and the quoted text are not parameters and
    // must not be bound.
    const QString designParameters =
        u"SELECT * FROM VENDA A WHERE (A.DATA = :DATA1 OR A.DATA > :DATA1) AND A.ESTOQUE IN (:ESTOQUE, :ESTOQUE1) "
        "/* :PRODUTO */ AND A.CLIENTE <> ':DATA2' ORDER BY A.ID"_s;
    // Several cases prove that a filter is ignored. With naoAdicionarWhere "S" the first date
    // 2024-05-01 is posted, yet sale 1 is returned, as only the ticked city counts. The chart with
    // its own statement returns sale 3 although product 1 is posted, and product 1 alone gives 1,
    // 4 and 5. The built chart returns these three although the text Ana, which matches 1 and 3 in
    // a report, is posted as well.
    const QList<StatementCase> cases = {
        {"built, nothing posted", {}, BuiltOrder, {}, Relatorio, {}, {1, 2, 3, 4, 5}},
        {"built, both dates", {}, BuiltOrder, {}, Relatorio, {{u"DATA1"_s, u"2024-02-01"_s}, {u"DATA2"_s, u"2024-04-30"_s}}, {2, 3, 4}},
        {"built, empty first date is open", {}, BuiltOrder, {}, Relatorio, {{u"DATA1"_s, u""_s}, {u"DATA2"_s, u"2024-02-15"_s}}, {1, 2}},
        {"built, single value", {}, BuiltOrder, {}, Relatorio, {{u"xPRODUTO"_s, u"2"_s}}, {2, 3}},
        {"built, single value 0 is none", {}, BuiltOrder, {}, Relatorio, {{u"xPRODUTO"_s, u"0"_s}}, {1, 2, 3, 4, 5}},
        {"built, text", {}, BuiltOrder, {}, Relatorio, {{u"xCLIENTE"_s, u"Ana"_s}}, {1, 3}},
        {"built, text is bound", {}, BuiltOrder, {}, Relatorio, {{u"xCLIENTE"_s, u"' OR '1'='1"_s}}, {}},
        {"built, ticked boxes", {}, BuiltOrder, {}, Relatorio, {{u"ckCIDADE_ID_1"_s, u"1"_s}, {u"ckCIDADE_ID_3"_s, u"3"_s}}, {1, 3, 4}},
        {"built, interval on the table's own ID", {}, BuiltOrder, {}, Relatorio, {{u"xVENDA1"_s, u"2"_s}, {u"xVENDA2"_s, u"4"_s}}, {2, 3, 4}},
        {"built, interval on a lookup, one end", {}, BuiltOrder, {}, Relatorio, {{u"xESTOQUE1"_s, u"2"_s}}, {3, 4}},
        {"built, the table's order", {}, u"SELECT * FROM VENDA A ORDER BY A.VALOR DESC"_s, {}, Relatorio, {}, {5, 2, 1, 4, 3}},
        {"design OR-condition keeps its precedence", designWhereOr, {}, {}, Relatorio, {{u"xPRODUTO"_s, u"1"_s}}, {1, 5}},
        {"design GROUP BY after the conditions", designGroup, {}, {}, Relatorio, {{u"DATA1"_s, u"2024-04-01"_s}}, {2, 3}},
        {"design without WHERE, the table's group", u"SELECT A.CIDADE AS ID, SUM(A.VALOR) AS VALOR FROM VENDA A"_s,
         u"SELECT * FROM VENDA A GROUP BY A.CIDADE ORDER BY 1 DESC"_s, {}, Relatorio, {{u"ckCIDADE_ID_2"_s, u"2"_s}}, {2}},
        {"design left alone but for the ticked boxes", u"SELECT * FROM VENDA A WHERE A.VALOR > 6 ORDER BY A.ID"_s, {}, u"S"_s,
         Relatorio, {{u"DATA1"_s, u"2024-05-01"_s}, {u"ckCIDADE_ID_1"_s, u"1"_s}}, {1}},
        {"design named parameters, repeated and alike", designParameters, {}, {}, Relatorio,
         {{u"DATA1"_s, u"2024-02-01"_s}, {u"xESTOQUE1"_s, u"2"_s}}, {3, 4}},
        {"chart design runs as written", u"SELECT A.ID FROM VENDA A WHERE A.DATA >= :DATA1 ORDER BY A.ID"_s, {}, {}, Grafico,
         {{u"DATA1"_s, u"2024-03-01"_s}, {u"xPRODUTO"_s, u"1"_s}}, {3, 4, 5}},
        {"chart built, no text filter", {}, BuiltOrder, {}, Grafico, {{u"xPRODUTO"_s, u"1"_s}, {u"xCLIENTE"_s, u"Ana"_s}}, {1, 4, 5}},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.name);
        TabelaTela tabela;
        tabela.nome = u"VENDA"_s;
        tabela.stringSql = c.tabelaSql;
        tabela.naoAdicionarWhere = c.naoAdicionarWhere;
        tabela.campos = salesFields();
        // Holds the address of tabela, which therefore has to outlive the run.
        const PedidoDeConsulta pedido {c.paginaSql, &tabela, true, c.pagina};
        const QJsonObject result = run(tabela, pedido, c.posted);
        EXPECT_EQ(idsOf(result.value(u"linhas"_s).toArray()), c.ids) << result.value(u"sql"_s).toString().toStdString();
    }
}

TEST_F(ConsultaRelatorio, TheBuiltSelectNamesTheLookupsAndJoinsThemAsRequired)
{
    TabelaTela tabela;
    tabela.nome = u"VENDA"_s;
    tabela.campos = salesFields();
    // Hides the product field: its key must then be missing from the row, while the name looked up
    // through it still arrives.
    tabela.campos[3].visivel = u"N"_s;
    const QJsonArray rows = run(tabela, {QString(), &tabela, false, Relatorio}, {}).value(u"linhas"_s).toArray();
    ASSERT_EQ(rows.size(), 5);
    const QJsonObject first = rows.first().toObject();
    EXPECT_EQ(first.value(u"CIDADE_NOME"_s).toString(), u"Recife"_s);
    EXPECT_EQ(first.value(u"PRODUTO_NOME"_s).toString(), u"Açúcar"_s);
    EXPECT_FALSE(first.contains(u"PRODUTO"_s));
    EXPECT_TRUE(first.contains(u"CIDADE"_s));

    // Asks for the lines again without running them. Each of the five sales has a product, so the
    // rows alone could not tell an inner join from a left one.
    const QStringList lines = linhasDaConsulta({QString(), &tabela, false, Relatorio});
    EXPECT_TRUE(lines.first().startsWith(u"$SQL = \"\";"_s));
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains(u" INNER JOIN CIDADE T1 ON T1.ID = A.CIDADE LEFT JOIN PRODUTO T2 ON T2.ID = A.PRODUTO"_s)) << text.toStdString();
    EXPECT_TRUE(linhasDaConsulta({QString(), &tabela, false, Grafico}).join(u'\n').contains(u"INNER JOIN PRODUTO T2"_s));
}

TEST_F(ConsultaRelatorio, ATextKeyedLookupIsFilteredByItsTextAndAComputedColumnIsListed)
{
    TabelaTela tabela;
    tabela.nome = u"VENDA"_s;
    tabela.campos = salesFields();
    // Copying existing fields keeps their other settings, so only what differs for the new column
    // is set.
    tela::CampoTela uf = tabela.campos.at(2);
    uf.campo = u"UF"_s;
    uf.titulo = u"UF"_s;
    uf.tabelaOrigem = u"UF"_s;
    uf.pesquisa = u"U"_s;
    tela::CampoTela dobro = tabela.campos.at(6);
    dobro.campo = u"DOBRO"_s;
    // The order matters: uf becomes the last but one, which is how it is found again below.
    tabela.campos << uf << dobro;
    const PedidoDeConsulta pedido {QString(), &tabela, true, Relatorio};
    const QJsonArray single = run(tabela, pedido, {{u"xUF"_s, u"PB"_s}}).value(u"linhas"_s).toArray();
    EXPECT_EQ(idsOf(single), (QList<int> {2, 5}));
    EXPECT_EQ(single.first().toObject().value(u"UF_NOME"_s).toString(), u"Paraíba"_s);
    EXPECT_EQ(single.first().toObject().value(u"DOBRO"_s).toVariant().toDouble(), 40.0);

    // pedido points to tabela, so the next run sees this change without a new request. The filter
    // now reads ticked boxes, named ckUF_ID_ plus the key, instead of the single xUF. PE gives the
    // three sales that PB left out.
    tabela.campos[tabela.campos.size() - 2].pesquisa = u"M"_s;
    EXPECT_EQ(idsOf(run(tabela, pedido, {{u"ckUF_ID_PE"_s, u"PE"_s}}).value(u"linhas"_s).toArray()), (QList<int> {1, 3, 4}));
}

TEST(ConsultaRelatorioPartes, TheTopLevelOfAStatementIsFoundOutsideQuotesCommentsAndParentheses)
{
    struct Case
    {
        QString sql;
        PartesSql partes;
    };
    // The condition comes back without its WHERE, while grouping and order keep their keywords and
    // HAVING stays with the grouping. In the last case the first WHERE stands in a line comment,
    // so the one after the line break counts; WHEREVER and ORDERBY only contain keywords and split
    // nothing.
    const QList<Case> cases = {
        {u"SELECT * FROM T A"_s, {u"SELECT * FROM T A"_s, {}, {}, {}}},
        {u"select * from T A where A.X = 1 group by A.X having count(*) > 1 order by 1 desc"_s,
         {u"select * from T A"_s, u"A.X = 1"_s, u"group by A.X having count(*) > 1"_s, u"order by 1 desc"_s}},
        {u"SELECT (SELECT MAX(B.ID) FROM B WHERE B.X = A.X ORDER BY 1) AS M FROM T A ORDER BY A.NOME"_s,
         {u"SELECT (SELECT MAX(B.ID) FROM B WHERE B.X = A.X ORDER BY 1) AS M FROM T A"_s, {}, {}, u"ORDER BY A.NOME"_s}},
        {u"SELECT 'WHERE ORDER BY' AS W, A.WHEREVER FROM T A -- WHERE x\nWHERE /* GROUP BY */ A.ORDERBY = 2"_s,
         {u"SELECT 'WHERE ORDER BY' AS W, A.WHEREVER FROM T A -- WHERE x"_s, u"/* GROUP BY */ A.ORDERBY = 2"_s, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const PartesSql partes = separaSql(c.sql);
        // Comparing part by part lets a failure name the piece that was cut wrongly.
        EXPECT_EQ(partes.inicio, c.partes.inicio);
        EXPECT_EQ(partes.condicao, c.partes.condicao);
        EXPECT_EQ(partes.agrupamento, c.partes.agrupamento);
        EXPECT_EQ(partes.ordem, c.partes.ordem);
    }
}

TEST(ConsultaRelatorioNomes, NamesThatAreNotIdentifiersAreRefusedWhereTheStatementUsesThem)
{
    struct Case
    {
        const char *name;
        // Spoils one or more names in a table that is otherwise valid, so that what is refused can
        // only come from this change.
        std::function<void(TabelaTela &)> change;
        QStringList refused;
    };
    const QList<Case> cases = {
        {"none", [](TabelaTela &) {}, {}},
        {"table", [](TabelaTela &t) { t.nome = u"VENDA; DROP"_s; }, {u"VENDA; DROP"_s}},
        {"listed column", [](TabelaTela &t) { t.campos[6].campo = u"VALOR)"_s; }, {u"VALOR)"_s}},
        {"lookup key and shown column",
         [](TabelaTela &t) {
             // Two bad names in one field are both reported, the key before the shown column; the
             // lists are compared in order.
             t.campos[3].campoChave = u"I D"_s;
             t.campos[3].mostrarCampo = u"NOME--"_s;
         },
         {u"I D"_s, u"NOME--"_s}},
        {"filter table", [](TabelaTela &t) { t.campos[4].tabelaOrigem = u"EST-OQUE"_s; }, {u"EST-OQUE"_s}},
        {"alias of an interval", [](TabelaTela &t) { t.campos[4].origem = u"1"_s; }, {u"1"_s}},
        {"unlisted, uncoded column", [](TabelaTela &t) {
             // A column that is not listed does not get into the statement, so its bad name is no
             // reason to refuse anything.
             t.campos[6].marcado = false;
             t.campos[6].campo = u"X Y"_s;
         }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TabelaTela tabela;
        tabela.nome = u"VENDA"_s;
        tabela.campos = salesFields();
        c.change(tabela);
        EXPECT_EQ(nomesRecusados({QString(), &tabela, true, Relatorio}), c.refused);
    }
}

} // namespace
