// The whole project built, as "Construir Todo Projeto" builds it, over an application database made
// elsewhere, and served with the framework stub.

#include "commands_fixture.h"
#include "php_site.h"

#include "shell/UserAction.h"
#include "generation/commands/ProjectBuild.h"
#include "repository/RepositoryFilters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace filters = repository::filters;

namespace {

// Each name becomes a page title, the page's table and, in lower case, its file name, so PAIS is
// requested as /cadastros/pais/pais.php.
const QStringList Tables = {u"PAIS"_s, u"MOEDA"_s, u"PRODUTO"_s, u"PEDIDO"_s, u"ITEMPEDIDO"_s, u"ESTOQUE"_s};
// The names here must also be in Tables. Their primary keys span several columns, so the build
// gives them a list and a feed but no _tela or _dados script.
const QStringList CompositeKeyTables = {u"ITEMPEDIDO"_s, u"ESTOQUE"_s};

// The result begins and ends with a slash: PAIS gives "/cadastros/pais/". Request paths append a
// file name to it, while paths for siteFile() first drop the leading slash with mid(1).
QString folderOf(const QString &table)
{
    return u"/cadastros/"_s + table.toLower() + u'/';
}

// One page per table of the foreign database, in system 1 of the project, built and served.
class ForeignSite : public CommandsTest
{
protected:
    // The steps depend on their order: the foreign tables and the page rows must exist before the
    // build button is pressed, the build must have written its files before the stub is copied
    // around them, and the database must be closed here before the server starts.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        addForeignTables();
        // Empties the page design, dependent rows before the pages they belong to, so that the
        // build finds just the pages inserted below.
        seed(u"DELETE FROM JAVASCRIPT;\nDELETE FROM CAMPOS;\nDELETE FROM TABELAS;\nDELETE FROM PAGINAS;\n"_s);
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPOMENU"_s, u"1"_s}});
        // The designer's catalog lists these columns wherever they are.
        seed(u"INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, LISTAGEM) VALUES (0, 'NUMERO', 'Número', 'S');\n"
             "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, LISTAGEM) VALUES (0, 'DESCRICAO', 'Descrição', 'S');\n"
             "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, LISTAGEM) VALUES (0, 'TOTAL', 'Total', 'S');\n"_s);
        // A page row names its table and nothing more. No TABELAS or CAMPOS rows are added by
        // hand, so the build has to start from the foreign table itself.
        for (const QString &table : Tables)
            seed(u"INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, CAMINHO) "
                 "VALUES (0, 1, 1, '%1', 'Banco de Dados', '%2', '%1', 'Cadastros');\n"_s.arg(table, table.toLower()));
        generation::commands::installProjectBuild(*asp);
        // Selects project 1 and its system, menu and pages, going from parent to child. The build
        // works on these datasets, so they must be filled before the button is pressed.
        filters::refilter(dados->Projeto, 3, filters::projectsOfUser(1));
        filters::refilter(dados->Sistema, 1, filters::systemsOfProject(1));
        filters::refilter(dados->Menu, 2, filters::menuOfSystem(1, 1));
        filters::refilter(dados->Paginas, 1, filters::pagesOfProject(1));
        c().pageControl(u"PageControl6"_s).setActiveTab(c().tabSheet(u"TelaVisualPaginas"_s));
        shell::runUserAction(ui, [this] { button(u"BotaoGerarTudo"_s).press(); });

        const QDir framework(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR));
        for (const QString &file : framework.entryList(QDir::Files)) {
            // A file the build has already written wins over the stub's file of the same name.
            // Without this test QFile::copy, which does not overwrite, would return false and stop
            // the set-up.
            if (!QFileInfo::exists(siteFile(file))) {
                ASSERT_TRUE(QFile::copy(framework.filePath(file), siteFile(file))) << file.toStdString();
            }
        }
        // The embedded engine lets one process at a time have the database open.
        dados->BancoOrigem.close();
        dados->BancoFirebird.close();
        // The pages are pointed at the same database file that row() reads, so a test can save
        // through a page and check the stored record directly.
        site = std::make_unique<PhpSite>(sitePath(), QList<std::pair<QString, QString>> {
                                                         {u"PELMORA_PHP_DSN"_s,
                                                          u"firebird:dbname=%1;charset=UTF8"_s.arg(source->databaseName())}});
        ASSERT_TRUE(site->started()) << site->log().toStdString();
    }

    // The server stops while the folder and database it serves are still there. This also runs
    // after a failed SetUp, when site may be null, and reset() accepts that.
    void TearDown() override
    {
        site.reset();
        CommandsTest::TearDown();
    }

    // A failed ASSERT leaves just this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The session then lives in site, and later requests
    // need no extra argument.
    void logIn()
    {
        ASSERT_EQ(site->post(u"/entrar.php"_s, {{u"IDUSUARIO"_s, u"7"_s}, {u"IDSISTEMA"_s, u"1"_s}}).body, QByteArray("ok"));
    }

    // One row of the database, read while no page has it open.
    QVariantMap row(const QString &sql) { return firstRow(source->databaseName(), source->params(), sql); }

    // An answer with the status and no PHP notice in it.
    static HttpAnswer clean(const HttpAnswer &answer, long status, const QString &what)
    {
        // The match is case-sensitive, so the "error" key of a refused feed and the "Erro
        // capturado" text of a refused save do not count as PHP notices.
        static const QRegularExpression notice(u"(Warning|Notice|Deprecated|Fatal error|Parse error|Stack trace)"_s);
        const QString body = QString::fromUtf8(answer.body);
        // EXPECT rather than ASSERT, because the function must still return the answer: callers go
        // on to read its body or location in the same expression.
        EXPECT_EQ(answer.status, status) << what.toStdString() << "\n" << body.toStdString();
        EXPECT_FALSE(notice.match(body).hasMatch()) << what.toStdString() << "\n" << body.toStdString();
        return answer;
    }

    // Requests the table's _serv script and returns its JSON object. An answer that does not parse
    // is recorded as a failure and yields an empty object, whose counts read as 0.
    QJsonObject feed(const QString &table, const FormFields &query = {}, long status = 200)
    {
        const QString path = folderOf(table) + table.toLower() + u"_serv.php"_s;
        QByteArray body = clean(site->get(path, query), status, path).body;
        // The answer may begin with the three bytes of the UTF-8 byte order mark, which are not
        // part of the JSON.
        if (body.startsWith("\xEF\xBB\xBF"))
            body.remove(0, 3);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << path.toStdString() << body.toStdString();
        return document.object();
    }

    // The form token the edit page's form carries.
    QString formToken(const QString &table)
    {
        // The token is 64 lower-case hexadecimal digits, taken from the form for a new record. The
        // capture leaves out the attribute around it, so the result can be posted back as it is.
        static const QRegularExpression field(u"name=\"TOKENFORMULARIO\" value=\"([0-9a-f]{64})\""_s);
        const QRegularExpressionMatch match = field.match(editPage(table, u"0"_s));
        EXPECT_TRUE(match.hasMatch());
        return match.captured(1);
    }

    // Every save first fetches the edit page for its token, then posts a copy of the form with the
    // token added at the end. Tests of refused requests post directly instead, since they must
    // control the token themselves.
    HttpAnswer save(const QString &table, const FormFields &form)
    {
        return site->post(folderOf(table) + table.toLower() + u"_dados.php"_s,
                          FormFields(form) << std::pair(u"TOKENFORMULARIO"_s, formToken(table)));
    }

    // The key travels as "atitude", and "0" asks for the empty form of a new record. The status
    // and the absence of PHP notices are already checked when the HTML is returned.
    QString editPage(const QString &table, const QString &key)
    {
        const QString path = folderOf(table) + table.toLower() + u"_tela.php"_s;
        return QString::fromUtf8(clean(site->get(path, {{u"atitude"_s, key}}), 200, path + u'?' + key).body);
    }

    // Joins the messages shown so far, the build's among them, so that a test can look for one
    // text without depending on the order of the messages.
    QString shownTexts() const
    {
        QStringList texts;
        for (const ScriptedUserInterface::Shown &shown : messages())
            texts << shown.text;
        return texts.join(u'\n');
    }

    // Null until the last step of SetUp, and released first in TearDown.
    std::unique_ptr<PhpSite> site;
};

// Uses the messages and files left by the build in SetUp, then requests the pages. Composite-key
// tables must lack the edit and save scripts yet pass the same list and feed checks as the others.
TEST_F(ForeignSite, EveryPageAnswersAndCompositeKeysGetTheirListsOnly)
{
    const QString shown = shownTexts();
    for (const QString &table : CompositeKeyTables) {
        EXPECT_TRUE(shown.contains(u"a chave primária da tabela %1 tem mais de uma coluna"_s.arg(table)))
            << table.toStdString() << shown.toStdString();
        EXPECT_FALSE(QFileInfo::exists(siteFile(folderOf(table).mid(1) + table.toLower() + u"_tela.php"_s)));
        EXPECT_FALSE(QFileInfo::exists(siteFile(folderOf(table).mid(1) + table.toLower() + u"_dados.php"_s)));
    }
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_TRUE(QString::fromUtf8(clean(site->get(u"/menu1.php"_s), 200, u"menu"_s).body).contains(u"7 - Teste"_s));
    // The rows each foreign table starts with. Other tests rely on the same data, such as the
    // three PAIS rows they count again after their requests.
    const QList<std::pair<QString, int>> rows = {{u"PAIS"_s, 3}, {u"MOEDA"_s, 2}, {u"PRODUTO"_s, 1},
                                                 {u"PEDIDO"_s, 1}, {u"ITEMPEDIDO"_s, 1}, {u"ESTOQUE"_s, 1}};
    for (const auto &[table, count] : rows) {
        SCOPED_TRACE(table.toStdString());
        const QString list = folderOf(table) + table.toLower() + u".php"_s;
        EXPECT_TRUE(QString::fromUtf8(clean(site->get(list), 200, list).body).contains(u"tablemodel"_s));
        // The page length of 10 exceeds the largest count, 3, so one answer holds every row and
        // the size of "data" must equal recordsTotal.
        const QJsonObject answer = feed(table, {{u"draw"_s, u"2"_s}, {u"start"_s, u"0"_s}, {u"length"_s, u"10"_s}});
        EXPECT_EQ(answer[u"recordsTotal"_s].toInt(), count);
        EXPECT_EQ(answer[u"data"_s].toArray().size(), count);
    }
    // A record with a text key opens as itself, also one whose key reads as a number.
    const QList<std::tuple<QString, QString, QString>> records = {
        {u"PAIS"_s, u"USA"_s, u"Estados Unidos"_s}, {u"PAIS"_s, u"000"_s, u"Nenhum"_s},
        {u"PRODUTO"_s, u"P-1"_s, u"Café Nobre"_s}, {u"PEDIDO"_s, u"10"_s, u"2024-05-06"_s}};
    // Key "000" is the delicate one: compared as a number it equals 0, the mark of a new record,
    // and the empty form would open instead of "Nenhum".
    for (const auto &[table, key, shown] : records) {
        SCOPED_TRACE((table + u' ' + key).toStdString());
        EXPECT_TRUE(editPage(table, key).contains(u"value='%1'"_s.arg(shown)));
        // The new-record form must lack the same value. Otherwise the check above could be met by
        // text that appears whichever record is opened.
        EXPECT_FALSE(editPage(table, u"0"_s).contains(u"value='%1'"_s.arg(shown)));
    }
    // An array where the record is expected opens a new record.
    for (const QString &table : {u"PAIS"_s, u"PEDIDO"_s}) {
        // PHP turns a parameter named "atitude[]" into an array, so a script that treats it as
        // text would print a notice, which clean() would catch.
        const QString path = folderOf(table) + table.toLower() + u"_tela.php"_s;
        clean(site->get(path, {{u"atitude[]"_s, u"10"_s}}), 200, path + u" with an array"_s);
    }
    // The computed column shows.
    EXPECT_TRUE(editPage(u"PRODUTO"_s, u"P-1"_s).contains(u"value='25.00'"_s));
}

TEST_F(ForeignSite, TablesWithoutAuditColumnsInsertAndUpdateTheirRecords)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    HttpAnswer answer = clean(save(u"PAIS"_s, {{u"OPCAO"_s, u"0"_s}, {u"CODIGO"_s, u"ARG"_s}, {u"DESCRICAO"_s, u"Argentina"_s}}),
                              302, u"PAIS insert"_s);
    EXPECT_EQ(answer.location, u"pais_tela.php?atitude=ARG&sucesso=I"_s);
    EXPECT_TRUE(editPage(u"PAIS"_s, u"ARG"_s).contains(u"value='Argentina'"_s));
    answer = clean(save(u"PAIS"_s, {{u"OPCAO"_s, u"ARG"_s}, {u"registro"_s, u"ARG"_s}, {u"CODIGO"_s, u"ARG"_s},
                                    {u"DESCRICAO"_s, u"República Argentina"_s}}),
                   302, u"PAIS update"_s);
    EXPECT_EQ(answer.location, u"pais_tela.php?atitude=ARG&sucesso=A"_s);
    EXPECT_EQ(row(u"SELECT DESCRICAO FROM PAIS WHERE CODIGO = 'ARG'"_s).value(u"DESCRICAO"_s).toString(),
              u"República Argentina"_s);
    // Three rows at the start plus ARG make 4, so the update changed the inserted row and did not
    // add a second one.
    EXPECT_EQ(row(u"SELECT COUNT(*) AS N FROM PAIS"_s).value(u"N"_s).toInt(), 4);

    // The computed and the array column are never written; the CHECK column keeps its value.
    answer = clean(save(u"PRODUTO"_s, {{u"OPCAO"_s, u"0"_s}, {u"CODIGO"_s, u"P-2"_s}, {u"DESCRICAO"_s, u"Chá"_s},
                                       {u"PRECO"_s, u"4.75"_s}, {u"DESTAQUE"_s, u"*"_s}, {u"DOBRO"_s, u"1"_s},
                                       {u"cpPAIS"_s, u"BRA"_s}, {u"PAIS"_s, u"BRA"_s}}),
                   302, u"PRODUTO insert"_s);
    EXPECT_EQ(answer.location, u"produto_tela.php?atitude=P-2&sucesso=I"_s);
    // Only PRECO is posted, so the checks below can tell whether the fields left out of a request
    // keep their stored values or are overwritten with blanks.
    answer = clean(save(u"PRODUTO"_s, {{u"OPCAO"_s, u"P-1"_s}, {u"PRECO"_s, u"13.25"_s}}), 302, u"PRODUTO update"_s);
    QVariantMap produto = row(u"SELECT * FROM PRODUTO WHERE CODIGO = 'P-1'"_s);
    // Comparing doubles for equality works here because 13.25, 9.5 and 7.5 have exact binary
    // representations.
    EXPECT_EQ(produto.value(u"PRECO"_s).toDouble(), 13.25);
    EXPECT_EQ(produto.value(u"DESTAQUE"_s).toString(), u"*"_s) << "a field the request did not carry stays";
    EXPECT_EQ(produto.value(u"DESCRICAO"_s).toString(), u"Café Nobre"_s);
    // The database computed 2 × 4.75 = 9.5, so the 1 posted for DOBRO was left out of the insert.
    EXPECT_EQ(row(u"SELECT DOBRO FROM PRODUTO WHERE CODIGO = 'P-2'"_s).value(u"DOBRO"_s).toDouble(), 9.5);

    answer = clean(save(u"PEDIDO"_s, {{u"OPCAO"_s, u"0"_s}, {u"NUMERO"_s, u"11"_s}, {u"EMISSAO"_s, u"2025-01-02"_s},
                                      {u"TOTAL"_s, u"7.5"_s}}),
                   302, u"PEDIDO insert"_s);
    EXPECT_EQ(answer.location, u"pedido_tela.php?atitude=11&sucesso=I"_s);
    EXPECT_EQ(row(u"SELECT TOTAL FROM PEDIDO WHERE NUMERO = 11"_s).value(u"TOTAL"_s).toDouble(), 7.5);
}

// The requests go first without a session and then with one. Nearly all aim at the BRA record,
// whose description is read back from the database, because a refusal in the answer alone does not
// prove that nothing was stored.
TEST_F(ForeignSite, RequestsThatCouldLoseDataChangeNothing)
{
    const QString dados = folderOf(u"PAIS"_s) + u"pais_dados.php"_s;
    const QString unchanged = u"Brasil"_s;
    // The session's cookie is kept from scripts and from other sites' requests.
    const HttpAnswer first = site->get(folderOf(u"PAIS"_s) + u"pais.php"_s);
    // The cookie arrives with the first answer, before any login, so its attributes have to be
    // right from that moment.
    ASSERT_EQ(first.cookies.size(), 1);
    EXPECT_TRUE(first.cookies.first().contains(u"; HttpOnly"_s)) << first.cookies.first().toStdString();
    EXPECT_TRUE(first.cookies.first().contains(u"; SameSite=Lax"_s)) << first.cookies.first().toStdString();
    // Queries the database afresh on each call, so it sees what the server has stored by then.
    const auto description = [this] {
        return row(u"SELECT DESCRICAO FROM PAIS WHERE CODIGO = 'BRA'"_s).value(u"DESCRICAO"_s).toString();
    };

    // Without a session every data page and feed refuses.
    const QList<std::pair<QString, long>> anonymous = {
        {folderOf(u"PAIS"_s) + u"pais.php"_s, 302}, {folderOf(u"PAIS"_s) + u"pais_tela.php"_s, 302},
        {folderOf(u"PAIS"_s) + u"pais_serv.php"_s, 401}, {dados, 302}};
    // Pages send the browser to the index page, while the feed, which is read as JSON, answers 401
    // with an error object.
    for (const auto &[path, status] : anonymous) {
        const HttpAnswer answer = site->get(path, {{u"atitude"_s, u"BRA"_s}});
        EXPECT_EQ(answer.status, status) << path.toStdString();
        if (status == 302)
            EXPECT_EQ(answer.location, u"/index.html"_s) << path.toStdString();
        else
            EXPECT_TRUE(answer.body.contains("\"error\"")) << path.toStdString();
    }
    // This post lacks a token too, yet it is redirected and not answered with 403, so the session
    // is checked before the token.
    EXPECT_EQ(site->post(dados, {{u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO"_s, u"x"_s}}).location, u"/index.html"_s);
    EXPECT_EQ(description(), unchanged);

    ASSERT_NO_FATAL_FAILURE(logIn());
    // One token serves all the requests below. A refused post must not use it up, or the later
    // cases would get 403 in place of their own status.
    const std::pair<QString, QString> token = {u"TOKENFORMULARIO"_s, formToken(u"PAIS"_s)};
    // With the 1000 extras the form has 1003 fields, over PHP's default limit of 1000. The token
    // and the record come first and survive the cut, so the refusal is about the number of fields.
    FormFields tooMany = {token, {u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO"_s, u"muitos"_s}};
    for (int i = 0; i < 1000; ++i)
        tooMany += {u"extra%1"_s.arg(i), u"x"_s};
    // The statuses tell the stages apart: 403 for the token, 400 for a malformed form, 404 for an
    // unknown key, 413 for too many fields and 500 when the database rejects the 200-letter text.
    const QList<std::tuple<const char *, FormFields, long>> refused = {
        {"another site's form, without the token", {{u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO"_s, u"forjado"_s}}, 403},
        {"a wrong token",
         {{u"TOKENFORMULARIO"_s, QString(64, u'0')}, {u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO"_s, u"forjado"_s}},
         403},
        {"without the record", {token, {u"DESCRICAO"_s, u"sem opção"_s}}, 400},
        {"an empty record", {token, {u"OPCAO"_s, QString()}, {u"DESCRICAO"_s, u"vazio"_s}}, 400},
        {"an array value", {token, {u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO[]"_s, u"lista"_s}}, 400},
        {"an array record", {token, {u"OPCAO[]"_s, u"BRA"_s}, {u"DESCRICAO"_s, u"lista"_s}}, 400},
        {"a missing record", {token, {u"OPCAO"_s, u"XYZ"_s}, {u"DESCRICAO"_s, u"fantasma"_s}}, 404},
        {"more fields than PHP reads", tooMany, 413},
        {"a database error", {token, {u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO"_s, QString(200, u'x')}}, 500},
    };
    for (const auto &[what, form, status] : refused) {
        SCOPED_TRACE(what);
        const HttpAnswer answer = clean(site->post(dados, form), status, QString::fromUtf8(what));
        EXPECT_TRUE(answer.location.isEmpty());
        EXPECT_TRUE(answer.body.contains("Erro capturado: ")) << answer.body.toStdString();
    }
    // The session is valid here, so the method itself is what gets refused. The same GET without a
    // session was redirected above.
    EXPECT_EQ(clean(site->get(dados, {{u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO"_s, u"por get"_s}}), 405, u"GET"_s).location,
              QString());
    // A body over post_max_size reaches the script without any field.
    EXPECT_EQ(clean(site->post(dados, {token, {u"OPCAO"_s, u"BRA"_s}, {u"DESCRICAO"_s, QString(9 * 1024 * 1024, u'x')}}),
                    403,
                    u"oversized"_s)
                  .location,
              QString());
    // One read after all the requests is enough, since none of the texts sent to BRA is "Brasil"
    // and any stored one would show.
    EXPECT_EQ(description(), unchanged);
    EXPECT_EQ(row(u"SELECT COUNT(*) AS N FROM PAIS"_s).value(u"N"_s).toInt(), 3);
    EXPECT_EQ(row(u"SELECT COUNT(*) AS N FROM PAIS WHERE CODIGO = 'XYZ'"_s).value(u"N"_s).toInt(), 0);
}

// A search text is tried against numeric and date columns too. Text that cannot be a number must
// simply match nothing there, and feed() fails the test if the answer is an error or carries a
// notice.
TEST_F(ForeignSite, SearchesWithAccentsOverNumbersAnswerRows)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (const QString &text : {u"ção"_s, u"Café"_s, u"10"_s}) {
        SCOPED_TRACE(text.toStdString());
        const QJsonObject answer = feed(u"PEDIDO"_s, {{u"search[value]"_s, text}});
        EXPECT_EQ(answer[u"recordsFiltered"_s].toInt(), text == u"10"_s ? 1 : 0);
    }
    // The same word finds "Café Nobre" in a text column, so the zero for PEDIDO comes from its
    // data and not from accents lost on the way.
    EXPECT_EQ(feed(u"PRODUTO"_s, {{u"search[value]"_s, u"Café"_s}})[u"recordsFiltered"_s].toInt(), 1);
}

} // namespace
