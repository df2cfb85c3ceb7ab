/*
 * Runs the generated edit page, feeds and back ends as a real site over a Firebird database and
 * looks at what a browser would receive. SetUp generates the PHP, adds the framework stub, fills
 * in two customers with their details, starts the PHP server and signs in. The tests then fetch
 * pages with page and feed, collect a form's inputs with formFields, change them with set and send
 * them with posted. Results are read back through the pages, so the generated parts are tested
 * against each other. The last test hands the inline scripts of a page to node.
 */
#include "php_site.h"
#include "tela_fixture.h"

#include "generation/php/DadosPHP.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

// The inputs of the form whose opening tag holds `marca`, as a browser posts them.
FormFields formFields(const QString &html, const QString &marca)
{
    // Cuts the form out of the page, from the mark to the next closing tag, so the inputs of the
    // other forms and dialogs stay out.
    const qsizetype inicio = html.indexOf(marca);
    const qsizetype fim = html.indexOf(u"</form>"_s, inicio);
    EXPECT_GE(inicio, 0) << marca.toStdString();
    // The tag ends at the first >, which works because the page writes a > inside a value as &gt;.
    static const QRegularExpression input(u"<input\\b[^>]*>"_s);
    // The page uses both kinds of quotes; the back reference ends the value at the kind that
    // opened it.
    static const QRegularExpression name(u"\\bname=(['\"])(.*?)\\1"_s);
    static const QRegularExpression value(u"\\bvalue=(['\"])(.*?)\\1"_s);
    FormFields fields;
    for (const QRegularExpressionMatch &tag : input.globalMatch(html.mid(inicio, fim - inicio))) {
        const QRegularExpressionMatch n = name.match(tag.captured());
        // An input without a name is skipped, as browsers do not post it, and one without a value
        // is posted empty. Entities are decoded first, so O&#039;Brien goes back to the server as
        // O'Brien.
        if (n.hasMatch())
            fields += {htmlUnescaped(n.captured(2)), htmlUnescaped(value.match(tag.captured()).captured(2))};
    }
    return fields;
}

// Changes an input the form already has and never adds one. A name missing from the page therefore
// fails the test, where adding it would hide that the page lacks the field.
void set(FormFields &fields, const QString &name, const QString &value)
{
    for (auto &[n, v] : fields) {
        if (n == name) {
            v = value;
            return;
        }
    }
    ADD_FAILURE() << "no field " << name.toStdString();
}

// The customer page's edit page, feeds and back ends served with the framework stub, over customers
// 1 "Cliente 1" (code C1) and 2 "O'Brien <b>" (code C2), items 1 "Açúcar" of customer 2 and
// 2 "Café" of customer 1, and one address of each customer, linked by the customer code: C2 in
// Olinda, C1 in Recife.
class TelaSiteTest : public TelaTest
{
protected:
    // The order matters: the design is complete before openPage, and writePage lets go of the
    // application database before execute and the PHP server use it. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override
    {
        TelaTest::SetUp();
        addCustomerPage();
        // ENDERECO's hidden link is the customer code, a column of the main record.
        seed(u"UPDATE CAMPOS SET CAMPO = 'CODIGO' WHERE TABELA = 3 AND CAMPO = 'CLIENTE';\n"_s);
        openPage();
        writePage();
        // The edit-page command returns Tabelas to the main table, as the data-script command expects.
        dados->Tabelas.first();
        php::GeraDadosPHP(*context);
        php::GeraSubDadosPHP(*context);
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();

        // QFile::copy does not overwrite, so a stub file with the name of a generated one stops
        // the setup instead of replacing it.
        const QDir framework(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR));
        for (const QString &file : framework.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(framework.filePath(file), siteFile(file))) << file.toStdString();
        // Rows get fixed numbers that the tests can name. The identity columns of both details are
        // then moved up, so rows added through the forms do not collide with items 1 and 2 or
        // addresses 7 and 8.
        execute(u"INSERT INTO CLIENTE (ID, CODIGO, NOME, ATIVO) VALUES (1, 'C1', 'Cliente 1', 'S');\n"
                "INSERT INTO CLIENTE (ID, CODIGO, NOME, ATIVO) VALUES (2, 'C2', 'O''Brien <b>', 'S');\n"
                "INSERT INTO ITEM (ID, CLIENTE, DESCRICAO, QUANTIDADE) VALUES (1, 2, 'Açúcar', 3);\n"
                "INSERT INTO ITEM (ID, CLIENTE, DESCRICAO, QUANTIDADE) VALUES (2, 1, 'Café', 1);\n"
                "INSERT INTO ENDERECO (ID, CODIGO, CIDADE) VALUES (7, 'C2', 2);\n"
                "INSERT INTO ENDERECO (ID, CODIGO, CIDADE) VALUES (8, 'C1', 1);\n"
                "ALTER TABLE ITEM ALTER COLUMN ID RESTART WITH 10;\n"
                "ALTER TABLE ENDERECO ALTER COLUMN ID RESTART WITH 10;\n"_s);
        site = std::make_unique<PhpSite>(sitePath(), QList<std::pair<QString, QString>> {
                                                         {u"PELMORA_PHP_DSN"_s, u"firebird:dbname=%1;charset=UTF8"_s.arg(applicationPath())}});
        ASSERT_TRUE(site->started()) << site->log().toStdString();
        // The sign-in comes before the first page is asked for; system 1 shows up again in the
        // menu text of the edit page.
        ASSERT_EQ(site->post(u"/entrar.php"_s, {{u"IDUSUARIO"_s, u"7"_s}, {u"IDSISTEMA"_s, u"1"_s}}).body, QByteArray("ok"));
    }

    void TearDown() override
    {
        // The site goes first, so it no longer uses the database and the folder when the base
        // class tears them down.
        site.reset();
        TelaTest::TearDown();
    }

    QString page(const FormFields &query)
    {
        const HttpAnswer answer = site->get(u"/cadastros/cliente/clientes_tela.php"_s, query);
        const QString body = QString::fromUtf8(answer.body);
        // PHP can print a warning into a page and still answer 200, so the body is searched as
        // well as the status checked.
        static const QRegularExpression notice(u"(Warning|Notice|Deprecated|Fatal error|Parse error):"_s);
        EXPECT_EQ(answer.status, 200);
        EXPECT_FALSE(notice.match(body).hasMatch()) << body.toStdString();
        return body;
    }

    // A back end's answer: a redirect, with no text of its own.
    QString posted(const QString &file, const FormFields &form)
    {
        // Adds the form token that the back end expects, on a copy of the caller's fields. The
        // redirect target is returned because it tells the outcome, such as sucesso=A after a
        // saved record.
        const HttpAnswer answer = site->post(u"/cadastros/cliente/"_s + file,
                                             FormFields(form) << std::pair(u"TOKENFORMULARIO"_s, site->formToken()));
        EXPECT_EQ(answer.status, 302) << answer.body.toStdString();
        return answer.location;
    }

    // The feed's answer after its byte-order mark, which browsers drop before parsing.
    QByteArray feedBody(const QString &id)
    {
        const HttpAnswer answer = site->get(u"/cadastros/cliente/item_tela_js.php"_s, {{u"id"_s, id}});
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        QByteArray body = answer.body;
        if (body.startsWith("\xEF\xBB\xBF"))
            body.remove(0, 3);
        return body;
    }

    // For answers that are an object. A missing record is answered with a bare false, which
    // QJsonDocument does not accept as a document, so that case is compared through feedBody.
    QJsonDocument feed(const QString &id)
    {
        const QByteArray body = feedBody(id);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
        return document;
    }

    std::unique_ptr<PhpSite> site;
};

TEST_F(TelaSiteTest, TheRecordFeedAnswersTheRowOfTheBoundId)
{
    const QJsonObject item = feed(u"1"_s).object();
    // Going through QVariant accepts the number whether PHP sends it as a JSON number or as a
    // string.
    EXPECT_EQ(item[u"ID"_s].toVariant().toInt(), 1);
    EXPECT_EQ(item[u"CLIENTE"_s].toVariant().toInt(), 2);
    EXPECT_EQ(item[u"DESCRICAO"_s].toString(), u"Açúcar"_s);
    EXPECT_EQ(item[u"QUANTIDADE"_s].toVariant().toInt(), 3);
    // With no row the fetch gives false, and that is what gets encoded.
    EXPECT_EQ(feedBody(u"999"_s), QByteArray("false"));
}

TEST_F(TelaSiteTest, TheEditPageShowsTheRecordOfItsBoundNumberEscaped)
{
    const QString record = page({{u"atitude"_s, u"2"_s}});
    // The name holds an apostrophe and a tag; unescaped, the first would end the single-quoted
    // attribute and the second would become markup.
    EXPECT_TRUE(record.contains(u"name='NOME' id='NOME' value='O&#039;Brien &lt;b&gt;'"_s)) << record.toStdString();
    EXPECT_TRUE(record.contains(u"<div class='col-"_s));
    EXPECT_TRUE(record.contains(u"Menu do sistema 1"_s));
    EXPECT_TRUE(record.contains(u"name=\"registro\" value=\"2\""_s));
    EXPECT_FALSE(record.contains(u"Cliente 1"_s));

    // No row: no fields at all. No number: the empty form of a new record, the request value escaped.
    EXPECT_FALSE(page({{u"atitude"_s, u"999"_s}}).contains(u"name='NOME'"_s));
    // The value starts with a digit but is not a number, so it must not load customer 1. It does
    // come back in the hidden registro input, where the escaped quote keeps it inside the
    // attribute.
    const QString fresh = page({{u"atitude"_s, u"1 OR 1=1\"><script>"_s}});
    EXPECT_TRUE(fresh.contains(u"name='NOME' id='NOME' value=''"_s));
    EXPECT_TRUE(fresh.contains(u"name=\"registro\" value=\"1 OR 1=1&quot;&gt;&lt;script&gt;\""_s));
    EXPECT_FALSE(fresh.contains(u"Cliente 1"_s));
    // Uses the query that the back end's redirect carries after saving.
    EXPECT_TRUE(page({{u"atitude"_s, u"1"_s}, {u"sucesso"_s, u"A"_s}}).contains(u"Gravação realizada com sucesso!"_s));
}

// Button ids are x, the table number and the row number: x21 edits item 1 of table 2 and x37 edits
// address 7 of table 3. A row number of 0, as in x20, opens the dialog for a new row. Addresses
// show the city's name from the lookup, not its number.
TEST_F(TelaSiteTest, EachDetailListShowsTheRowsOfTheShownRecordOnly)
{
    const QString second = page({{u"atitude"_s, u"2"_s}});
    EXPECT_TRUE(second.contains(u"<td>Açúcar</td>"_s)) << second.toStdString();
    EXPECT_FALSE(second.contains(u"Café"_s));
    EXPECT_TRUE(second.contains(u"<button type='button' id='x21'"_s));
    EXPECT_TRUE(second.contains(u"<td>Olinda</td>"_s));
    EXPECT_FALSE(second.contains(u"Recife"_s));
    EXPECT_TRUE(second.contains(u"<button type='button' id='x37'"_s));
    EXPECT_TRUE(second.contains(u"id='x20' data-bs-toggle='modal' data-bs-target='#wModal2'"_s));
    // The address dialog carries the hidden link value of the shown record.
    EXPECT_TRUE(second.contains(u"<input type='hidden' name='CODIGO3' id='CODIGO3' value='C2'>"_s));

    // The same checks with the customers swapped, which rules out a list that shows the rows of a
    // fixed customer.
    const QString first = page({{u"atitude"_s, u"1"_s}});
    EXPECT_TRUE(first.contains(u"<td>Café</td>"_s));
    EXPECT_FALSE(first.contains(u"Açúcar"_s));
    EXPECT_TRUE(first.contains(u"<td>Recife</td>"_s));
    EXPECT_FALSE(first.contains(u"Olinda"_s));

    // A new record lists nothing and offers no insert.
    const QString fresh = page({});
    EXPECT_FALSE(fresh.contains(u"<td>"_s));
    EXPECT_FALSE(fresh.contains(u"id='x20'"_s));
    // The dialog is still part of the page; what is missing is the button that opens it, since a
    // new record has no key to link a detail to.
    EXPECT_TRUE(fresh.contains(u"id=\"wModal2\""_s));
}

// Posts what the page itself offers, with a few values changed, so hidden links and record numbers
// are tested along with the back ends. Dialog inputs carry the table number at the end of their
// names, as in DESCRICAO2 and CODIGO3.
TEST_F(TelaSiteTest, TheFormsPostedToTheBackEndsUpdateTheRecordAndAddDetailRows)
{
    FormFields form = formFields(page({{u"atitude"_s, u"2"_s}}), u"name=\"CLIENTE\" action=\"clientes_dados.php\""_s);
    set(form, u"NOME"_s, u"Nome novo d'Ouro"_s);
    EXPECT_EQ(posted(u"clientes_dados.php"_s, form), u"clientes_tela.php?atitude=2&sucesso=A"_s);
    EXPECT_TRUE(page({{u"atitude"_s, u"2"_s}}).contains(u"value='Nome novo d&#039;Ouro'"_s));
    // The other customer keeps its name, so the update was limited to the posted record.
    EXPECT_TRUE(page({{u"atitude"_s, u"1"_s}}).contains(u"value='Cliente 1'"_s));

    // The item dialog's form inserts a row of the shown record.
    FormFields item = formFields(page({{u"atitude"_s, u"2"_s}}), u"action=\"item_sub_dados.php\""_s);
    set(item, u"DESCRICAO2"_s, u"Feijão"_s);
    set(item, u"QUANTIDADE2"_s, u"5"_s);
    // The back end of a detail goes back to the main record, not to the new row, and without the
    // sucesso mark.
    EXPECT_EQ(posted(u"item_sub_dados.php"_s, item), u"clientes_tela.php?atitude=2"_s);
    // The address dialog's too, linked by the hidden customer code.
    FormFields endereco = formFields(page({{u"atitude"_s, u"2"_s}}), u"action=\"endereco_sub_dados.php\""_s);
    set(endereco, u"cpCIDADE3"_s, u"1"_s);
    EXPECT_EQ(posted(u"endereco_sub_dados.php"_s, endereco), u"clientes_tela.php?atitude=2"_s);

    const QString second = page({{u"atitude"_s, u"2"_s}});
    EXPECT_TRUE(second.contains(u"<td>Feijão</td><td>5</td>"_s)) << second.toStdString();
    // Customer 2 had just an address in Olinda, so Recife can come from the posted row alone.
    EXPECT_TRUE(second.contains(u"<td>Recife</td>"_s));
    const QString first = page({{u"atitude"_s, u"1"_s}});
    EXPECT_FALSE(first.contains(u"Feijão"_s));
    EXPECT_FALSE(first.contains(u"Olinda"_s));

    // The edit button of the new item loads it from the feed.
    static const QRegularExpression novo(u"id='x2([0-9]+)'[^>]*>Editar</button></td><td>[0-9]+</td><td>[0-9]+</td>"
                                         "<td>2</td><td>Feijão</td>"_s);
    // Takes the row number out of the button id, the digits after x2, as the test does not know
    // which number the database gave.
    const QRegularExpressionMatch botao = novo.match(second);
    ASSERT_TRUE(botao.hasMatch());
    EXPECT_EQ(feed(botao.captured(1)).object()[u"DESCRICAO"_s].toString(), u"Feijão"_s);
}

// Node only parses the scripts and does not run them, so this finds broken quoting or brackets in
// the generated text, not wrong behaviour.
TEST_F(TelaSiteTest, TheScriptsOfThePageAreValidJavaScript)
{
    const QString node = QStandardPaths::findExecutable(u"node"_s);
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    const QString html = page({{u"atitude"_s, u"2"_s}});
    // Matches script tags without attributes, which leaves out the files loaded through src. The
    // dot has to match line breaks because the scripts span several lines.
    static const QRegularExpression script(u"<script>(.*?)</script>"_s, QRegularExpression::DotMatchesEverythingOption);
    int checked = 0;
    for (const QRegularExpressionMatch &m : script.globalMatch(html)) {
        const QString file = dir.file(u"script%1.js"_s.arg(++checked));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(m.captured(1).toUtf8());
        out.close();
        QProcess check;
        // Syntax errors are written to standard error; merging the channels puts them into the
        // failure text.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(node, {u"--check"_s, file});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString() << m.captured(1).toStdString();
    }
    // The client block, the two dialogs' scripts and the list initialisation.
    EXPECT_EQ(checked, 4);
}

} // namespace
