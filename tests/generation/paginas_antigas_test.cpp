/*
 * Generates the older ASP pages and field libraries from a seeded design and checks them in two
 * stages: the text written to the site, then, where a Wine prefix is available, what a page does
 * when aspshim runs it. A test changes the design, calls openPage so that the datasets read it,
 * runs a writer on the shared context and looks at messages() and the files. A run needs writeSite
 * first and a scripted request whose ShimAnswer lines supply query results in turn. Its log holds
 * SQL: and BIND: lines, which tell a bound value from one joined into a statement.
 */
#include "classic_site.h"

#include "generation/asp/BibliotecaCampo.h"
#include "generation/asp/PaginaAntiga.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"
#include "generation/commands/PaginasAntigas.h"
#include "generation/support/GenerationError.h"
#include "generation/support/Refusals.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace asp = generation::asp;

// The field libraries are written to the site's lib folder, which a page of the test includes.
class FieldLibrary : public ClassicSiteTest
{
protected:
    // The base fixture comes first because context and siteFile belong to it. The folder is made
    // here since criarlib does not make it: the last part of WhatIsNotWritten points pastaLib at
    // an absent folder and expects an exception.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClassicSiteTest::SetUp());
        context->pastaLib = siteFile(u"lib"_s);
        ASSERT_TRUE(QDir().mkpath(context->pastaLib));
    }

    // Leaves exactly one row in CAMPOS, so a library found afterwards can only come from that
    // field. The order matters: the row is stored before openPage reads the design, and the Campos
    // cursor is put on it last, ready for criarlib.
    void onlyField(const QString &campo, const QString &tipo, const QList<Coluna> &columns)
    {
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, campo, tipo, columns);
        openPage();
        dados->Campos.first();
    }

    // A page that reads its record as the libraries expect and includes the library.
    aspshim::Run includeIn(const QString &biblioteca, const QString &atitude, const QString &respostas)
    {
        // The page opens rs before it includes the library, so the first ShimAnswer of a case is
        // spent on the record and the later ones go to the queries the library makes itself. The
        // file is rewritten on each call, which lets the cases of one test share the name
        // host.asp.
        writeFile(siteFile(u"host.asp"_s), u"<!-- #INCLUDE FILE=\"Common.asp\" -->\r\n<%\r\nDim atitude, rs\r\n"
                                           "atitude = \"%1\"\r\nopenrs rs, \"SELECT * FROM CLIENTE\"\r\n%>\r\n"
                                           "<!-- #INCLUDE FILE=\"lib/%2\" -->\r\n"_s.arg(atitude, biblioteca));
        return render(u"host.asp"_s, respostas);
    }
};

// Each case is checked as text and then, if it names an atitude, as part of a running page. The
// text checks need no Wine prefix and so cover the whole table everywhere.
TEST_F(FieldLibrary, OneControlForEachKindOfField)
{
    // Expected as the value of a date field on a new record: the NASCIMENTO case with atitude "0"
    // has no record to read and must offer the current day in the yyyy-MM-dd form that a date
    // input takes.
    const QString hoje = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // TAMANHO sets how much of a listed text becomes its code: with 1, Masc and Fem give M and F;
    // with 3, Ativo and Inativo give Ati and Ina. The SEXO record holds the code F and the second
    // choice is checked. The ESTADO record holds 2, a position, and the second option, Ina, is
    // expected selected as well.
    const struct
    {
        // The field's name and kind as stored in CAMPOS. The same name may occur in several cases,
        // as NASCIMENTO does for an existing and for a new record.
        QString campo, tipo;
        // Further CAMPOS columns of the field. TIPOCAMPO weighs as much as tipo here: with LISTA,
        // C gives a select element, while V gives the header alone.
        QList<Coluna> colunas;
        // Left empty when the library must hold nothing beyond its header; the loop then checks
        // how the file ends instead of searching it.
        QStringList contem;     // in the library
        // An empty text means the library is not run at all. The UF case uses "0" and an empty
        // record: its value SP comes from the second answer, the one for SELECT FIRST 1 UF FROM
        // EMPRESAS, and preselects that option.
        QString atitude;        // the library run in a page: "0" a new record, else an update
        QString respostas;      // the record, then what the library reads
        // Record values carry markup on purpose. A city named B<i>a has to appear as B&lt;i&gt;a,
        // and quotes inside an attribute as &quot;, or the value would end the attribute early.
        QStringList mostra;     // in the page the library is part of
    } casos[] = {
        {u"SEXO"_s, u"COMBO"_s,
         {{u"TIPOCAMPO"_s, u"R"_s}, {u"VALORPOPUP"_s, u"Masc\r\nFem"_s}, {u"TAMANHO"_s, 1}, {u"OBRIGATORIO"_s, u"S"_s},
          {u"TITULO"_s, u"Sexo <b>"_s}},
         {u"cOpcao2 = \"Fem\""_s, u"ccOpcao2 = \"F\""_s, u"<legend>Sexo &lt;b&gt;</legend>"_s},
         u"1"_s, u"ShimAnswer Array(\"SEXO\"), Array(Array(\"F\"))"_s,
         {u"value=\"F\" checked required> Fem"_s, u"value=\"M\" required> Masc"_s}},
        {u"ESTADO"_s, u"COMBO"_s,
         {{u"TIPOCAMPO"_s, u"C"_s}, {u"VALORPOPUP"_s, u"Ativo\r\nInativo"_s}, {u"TAMANHO"_s, 3}},
         {u"<select name=\"ESTADO\" id=\"ESTADO\">"_s},
         u"1"_s, u"ShimAnswer Array(\"ESTADO\"), Array(Array(\"2\"))"_s,
         {u"<option value=\"Ati\">Ativo</option>"_s, u"<option value=\"Ina\" selected>Inativo</option>"_s}},
        {u"CIDADE"_s, u"LISTA"_s,
         {{u"TIPOCAMPO"_s, u"C"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
          {u"MOSTRARCAMPO"_s, u"NOME"_s}},
         {u"openrs rsListaCIDADE, \"SELECT ID, NOME FROM CIDADE ORDER BY 2\""_s, u"<option value=\"\"></option>"_s},
         u"1"_s,
         u"ShimAnswer Array(\"CIDADE\"), Array(Array(2))\r\n"
         "ShimAnswer Array(\"ID\", \"NOME\"), Array(Array(1, \"Ana\"), Array(2, \"B<i>a\"))"_s,
         {u"<option value=\"1\">Ana</option>"_s, u"<option value=\"2\" selected>B&lt;i&gt;a</option>"_s}},
        {u"UF"_s, u"LISTA"_s,
         {{u"TIPOCAMPO"_s, u"C"_s}, {u"TABELAORIGEM"_s, u"CADUF"_s}, {u"CAMPOCHAVE"_s, u"SIGLA"_s},
          {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"OBRIGATORIO"_s, u"S"_s}},
         {u"SELECT FIRST 1 UF FROM EMPRESAS"_s, u"<select name=\"UF\" id=\"UF\" required>"_s},
         u"0"_s,
         u"ShimAnswer Array(\"UF\"), Array()\r\nShimAnswer Array(\"UF\"), Array(Array(\"SP\"))\r\n"
         "ShimAnswer Array(\"SIGLA\", \"NOME\"), Array(Array(\"RJ\", \"Rio\"), Array(\"SP\", \"S\u00e3o Paulo\"))"_s,
         {u"<option value=\"RJ\">Rio</option>"_s, u"<option value=\"SP\" selected>"_s}},
        {u"OBS"_s, u"TEXTO"_s, {{u"TIPOCAMPO"_s, u"M"_s}},
         {u"class=\"estilotextarealan\">"_s},
         u"1"_s, u"ShimAnswer Array(\"OBS\"), Array(Array(\"a<b\"))"_s, {u">a&lt;b</textarea>"_s}},
        {u"NASCIMENTO"_s, u"DATA"_s, {{u"OBRIGATORIO"_s, u"S"_s}}, {u"<input type=\"date\""_s},
         u"1"_s, u"ShimAnswer Array(\"NASCIMENTO\"), Array(Array(DateSerial(2001, 2, 3)))"_s,
         {u"value=\"2001-02-03\" required>"_s}},
        {u"NASCIMENTO"_s, u"DATA"_s, {}, {u"<input type=\"date\""_s}, u"0"_s, QString(), {u"value=\""_s + hoje + u"\">"_s}},
        {u"NOME"_s, u"TEXTO"_s, {{u"TAMANHO"_s, 60}},
         {u"<input type=\"text\" name=\"NOME\" id=\"NOME\" size=\"60\" maxlength=\"60\""_s},
         u"1"_s, u"ShimAnswer Array(\"NOME\"), Array(Array(\"\"\"Ana\"\" & <b>\"))"_s,
         {u"value=\"&quot;Ana&quot; &amp; &lt;b&gt;\">"_s}},
        // Only the header for a picture, a check box and a look-up field that is not a list.
        {u"FOTO"_s, u"FOTO"_s, {{u"TIPOCAMPO"_s, u"I"_s}}, {}, QString(), QString(), {}},
        {u"ATIVO"_s, u"ONOFF"_s, {{u"CHECKBOX"_s, u"S"_s}}, {}, QString(), QString(), {}},
        {u"CIDADE"_s, u"LISTA"_s, {{u"TIPOCAMPO"_s, u"V"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}}, {}, QString(), QString(), {}},
    };
    for (const auto &caso : casos) {
        // The atitude is part of the label because the field name alone does not tell the two
        // NASCIMENTO cases or the two CIDADE cases apart in a failure message.
        const std::string nome = caso.campo.toStdString() + " " + caso.atitude.toStdString();
        onlyField(caso.campo, caso.tipo, caso.colunas);
        asp::criarlib(*context);
        const QString arquivo = u"CLIENTE_"_s + caso.campo + u".asp"_s;
        const QString biblioteca = written(u"lib/"_s + arquivo);
        // A library starts with its own file name, the field and the table, then sets cCampo. For
        // SEXO the file is CLIENTE_SEXO.asp and the first assignment is cCampo = "SEXO".
        EXPECT_TRUE(biblioteca.startsWith(u"<%\r\n' %1: o campo %2 de CLIENTE\r\ncCampo = \"%2\"\r\n"_s.arg(arquivo, caso.campo)))
            << nome << "\n" << biblioteca.toStdString();
        for (const QString &texto : caso.contem)
            EXPECT_TRUE(biblioteca.contains(texto)) << nome << ": " << texto.toStdString() << "\n" << biblioteca.toStdString();
        // Ending right after the script block proves that no control was written. A mere search
        // for an input element would miss other kinds of markup.
        if (caso.contem.isEmpty()) {
            EXPECT_TRUE(biblioteca.endsWith(u"%>\r\n"_s)) << nome << "\n" << biblioteca.toStdString();
        }
        EXPECT_TRUE(messages().isEmpty()) << nome;
        // Moves on to the next case instead of skipping the test, so the remaining libraries still
        // get their text checks on a machine without Wine.
        if (!aspshim::available() || caso.atitude.isEmpty())
            continue;
        EXPECT_EQ(aspshim::compileErrors(sitePath(), u"lib/"_s + arquivo), QString()) << nome;
        // The site's shared files are written once, by the first case that gets this far. Later
        // cases find common.asp in place and only replace their library and host.asp.
        if (!QFileInfo::exists(siteFile(u"common.asp"_s))) {
            ASSERT_NO_FATAL_FAILURE(writeSite());
        }
        const aspshim::Run run = includeIn(arquivo, caso.atitude, caso.respostas);
        // Stops the whole test: after a script error the response is cut short, and the searches
        // below would only report follow-on failures.
        ASSERT_EQ(run.error, QString()) << nome;
        for (const QString &texto : caso.mostra)
            EXPECT_TRUE(run.response.contains(texto)) << nome << ": " << texto.toStdString() << "\n" << run.response.toStdString();
    }
}

// A search field over ATENDIMENTO gives two libraries, the field's own and one with P before the
// field name that shows the patient. The record's value is 7 OR 1=1, so the log can show whether
// the look-up binds it whole or lets it become part of the condition.
TEST_F(FieldLibrary, TheLinkedPatientIsLookedUpByTheBoundValue)
{
    onlyField(u"CODIGOCPS"_s, u"INTEIRO"_s, {{u"PESQUISA"_s, u"S"_s}, {u"TABELAORIGEM"_s, u"ATENDIMENTO"_s}});
    asp::criarlib(*context);
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"lib/CLIENTE_CODIGOCPS.asp"_s)));
    const QString paciente = written(u"lib/CLIENTE_PCODIGOCPS.asp"_s);
    EXPECT_TRUE(paciente.contains(u"<input type=\"exibirdados\""_s)) << paciente.toStdString();
    // GTEST_SKIP returns from the test at this point. The text checks above have run by then, so a
    // wrong file still fails without Wine.
    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    ASSERT_NO_FATAL_FAILURE(writeSite());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"lib/CLIENTE_PCODIGOCPS.asp"_s), QString());
    // The first answer is the record read by host.asp and the second is the patient found by the
    // library's query. Swapped, the library would look for CODIGOCPS in a row that has only
    // A_NOME.
    const aspshim::Run run = includeIn(u"CLIENTE_PCODIGOCPS.asp"_s, u"1"_s,
                                       u"ShimAnswer Array(\"CODIGOCPS\"), Array(Array(\"7 OR 1=1\"))\r\n"
                                       "ShimAnswer Array(\"A_NOME\"), Array(Array(\"Ana & Bia\"))"_s);
    ASSERT_EQ(run.error, QString());
    EXPECT_TRUE(run.response.contains(u"readonly value=\"Ana &amp; Bia\">"_s)) << run.response.toStdString();
    EXPECT_TRUE(run.log.contains(u"SQL:SELECT PACIENTE.A_NOME FROM PACIENTE JOIN ATENDIMENTO ON ATENDIMENTO.CODIGOPAC = "
                                 "PACIENTE.CODIGOPAC WHERE ATENDIMENTO.CODIGOCPS = ?"_s))
        << run.log.join(u'\n').toStdString();
    // The value arrives as one parameter, spaces and all, while the statement checked before holds
    // just a question mark in its place.
    EXPECT_TRUE(run.log.contains(u"BIND:7 OR 1=1"_s)) << run.log.join(u'\n').toStdString();
}

// Four designs or settings that stop short of a full library. The parts share one fixture and
// messages() keeps growing, so each looks at the last message. The folder is taken away only after
// the parts that need it.
TEST_F(FieldLibrary, WhatIsNotWritten)
{
    // A value list on a field of no list kind: the header alone, and the designer is told.
    onlyField(u"NIVEL"_s, u"TEXTO"_s, {{u"VALORPOPUP"_s, u"1\r\n2"_s}, {u"TIPOCAMPO"_s, u"X"_s}});
    asp::criarlib(*context);
    EXPECT_EQ(messages().constLast().text, u"Campo NIVEL sem definição de Tipo"_s);
    // The header's last assignment falls back to the field name for cDescricao, and the script
    // block closes straight after it. The file exists even though the designer got a message.
    EXPECT_TRUE(written(u"lib/CLIENTE_NIVEL.asp"_s).endsWith(u"cDescricao = \"NIVEL\"\r\n%>\r\n"_s));

    // A look-up name that cannot be SQL: refused, nothing written.
    onlyField(u"CIDADE"_s, u"LISTA"_s,
              {{u"TIPOCAMPO"_s, u"C"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID; DROP"_s},
               {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    asp::criarlib(*context);
    EXPECT_EQ(messages().constLast().text, generation::recusaNomes(u"CLIENTE_CIDADE.asp"_s, {u"ID; DROP"_s}));
    // This name has not been used before in the test, so the absent file cannot be hidden by a
    // library left from the part above.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"lib/CLIENTE_CIDADE.asp"_s)));

    // Without the folder setting, as the window's operation finds it here: a message.
    QDir(siteFile(u"lib"_s)).removeRecursively();
    onlyField(u"NOME"_s, u"TEXTO"_s, {});
    // Two different things are called asp here. Before the double colon only namespaces and types
    // are looked up, which finds the alias; in *asp the ordinary lookup finds the fixture's
    // member. Renaming either one has to respect both uses.
    generation::commands::installPaginasAntigas(*asp).criarlib();
    EXPECT_EQ(messages().constLast().text, asp::pastaLibFaltando());
    // The folder was removed just before, so this also shows that the operation does not create it
    // when the setting is absent.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"lib"_s)));

    // A folder that is not there is a file error.
    context->pastaLib = siteFile(u"nenhuma"_s);
    // Here the setting has a value and the directory does not exist. Unlike the absent setting,
    // this leaves criarlib as an exception and not as a message.
    EXPECT_THROW(asp::criarlib(*context), generation::GenerationError);
}

// The customer page as a record form whose items are edited in place; the application database
// has the tables its statements name.
class OlderRecordPage : public ClassicSiteTest
{
protected:
    // The tables are made in the application database because later tests prepare the generated
    // statements there: a column the writer names but the table lacks would show up as an error.
    // Tests that seed the design again must call openPage once more, since the one at the end of
    // this method has already read it.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClassicSiteTest::SetUp());
        source->execute(u"create table CIDADE (ID integer not null primary key, NOME varchar(60))"_s);
        // SEQUENCIA is the key that addresses one item, CLIENTE ties it to its customer. The
        // insert expected later fills CLIENTE, DESCRICAO and QUANTIDADE and leaves the key out.
        source->execute(u"create table ITEM (SEQUENCIA integer not null primary key, CLIENTE integer, "
                        "DESCRICAO varchar(60), QUANTIDADE numeric(15, 2))"_s);
        source->connection().close();
        addCustomerFields();
        // Table 2 holds the items. The sum on QUANTIDADE gives the total placeholder in the
        // template, and MDTI on the main table gives the item rows their input fields and buttons.
        seed(u"UPDATE CAMPOS SET TOTALIZA = 'S', FUNCAO = 'SOMA' WHERE TABELA = 2 AND CAMPO = 'QUANTIDADE';\n"
             "UPDATE TABELAS SET MDTI = 'S' WHERE INDICE = 1;\n"_s);
        update(u"PAGINAS"_s, u"INDICE"_s, 1,
               {{u"TIPO"_s, u"Ficha (Banco de Dado"_s}, {u"LINHASUPERIOR"_s, u"S"_s}, {u"LARGURATAB"_s, 700}});
        openPage();
    }
};

// Checks the written files as text and with outside tools: xmllint for the template, node for its
// scripts and the shim's compiler for both ASP files.
TEST_F(OlderRecordPage, FilesAndTheirChecks)
{
    asp::HTMLAntiga(*context);
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"showme.asp"_s)));
    // The memo shown to the designer and the file must be the same text; the file has just one
    // more line end. The template and MemoHtml are held to the same rule.
    EXPECT_EQ(memo.text() + u"\r\n"_s, written(u"Clientes.asp"_s));
    const QString modelo = written(u"Clientes.html"_s);
    EXPECT_EQ(c().memo(u"MemoHtml"_s).text() + u"\r\n"_s, modelo);
    // Names with a placeholder, such as DESCRICAO_{tpf_SEQUENCIA_1}, become DESCRICAO_7 for item
    // 7, and the row ending in _0 is the blank one for a new item. The actions Alterar1-7 and
    // Incluir read exactly these names back, so template and script must change together.
    for (const QString &texto :
         {u"<td align=\"Right\"><b>Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;</b>*</td>"_s,
          u"<select name=\"link_CIDADE\"><!--BeginLinkDetailLBlink_CIDADE--><option value=\"{ID}\" {Selected}>{Value}</option>"_s,
          u"<input type=\"text\" name=\"DESCRICAO_{tpf_SEQUENCIA_1}\" value=\"{tpf1_DESCRICAO_1}\">"_s,
          u"<input type=\"text\" name=\"QUANTIDADE_0\" value=\"\">"_s, u"<td>{ttpd_QUANTIDADE_1}</td>"_s,
          u"value=\"Alterar1-{tpf_SEQUENCIA_1}\""_s, u"<!--BeginLinkDetailMov4-->"_s,
          u"<input type=\"hidden\" name=\"link_ID\" value=\"{link_ID}\">"_s,
          u"     </div>\r\n     {Footer}\r\n</body>\r\n</html>\r\n"_s})
        EXPECT_TRUE(modelo.contains(texto)) << texto.toStdString() << "\n" << modelo.toStdString();
    EXPECT_EQ(checked(u"xmllint"_s, {u"--html"_s, u"--noout"_s, siteFile(u"Clientes.html"_s)}), QString());
    // The lazy group ends at the nearest closing tag, so each script is taken by itself, and the
    // dot has to match line ends because the scripts span several lines.
    const QRegularExpression inline_(u"<script type=\"text/javascript\">(.*?)</script>"_s,
                                     QRegularExpression::DotMatchesEverythingOption);
    int scripts = 0;
    // The counter goes up after the body, so the files are inline0.js, inline1.js and so on. It
    // also serves the check that follows.
    for (auto found = inline_.globalMatch(modelo); found.hasNext(); ++scripts) {
        const QString path = dir.file(u"inline%1.js"_s.arg(scripts));
        writeFile(path, found.next().captured(1));
        EXPECT_EQ(checked(u"node"_s, {u"--check"_s, path}), QString());
    }
    // Without a lower bound, a template that lost its scripts would pass, since the loop would
    // have nothing to check.
    EXPECT_GE(scripts, 2) << "the validation routines and the delete question";
    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    ASSERT_NO_FATAL_FAILURE(writeSite());
    for (const QString &file : {u"Clientes.asp"_s, u"showme.asp"_s})
        EXPECT_EQ(aspshim::compileErrors(sitePath(), file), QString()) << file.toStdString();
}

// Sends each button's request to the generated page and compares the statements it runs, the
// values it binds and where it goes next. Entries in the table hold the request in shim form; the
// query answers they need are appended to it.
TEST_F(OlderRecordPage, EveryActionBindsWhatItIsSent)
{
    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    asp::HTMLAntiga(*context);
    ASSERT_NO_FATAL_FAILURE(writeSite());
    // Joined into an INSERT, this text would end the quoted value and start a second statement.
    // Bound, it appears unchanged in a BIND: line.
    const QString hostil = u"x'); DELETE FROM CLIENTE; --"_s;
    // The placeholder is filled in per case before other pieces are appended, so a percent sign in
    // those pieces is never taken for an argument.
    const QString form = u"ShimForm \"FormName\", \"LinkDetail\"\r\nShimForm \"FormAction\", \"%1\"\r\n"_s;
    const QString chave = u"ShimForm \"Link_ID\", \"5\"\r\n"_s;
    const QString nome = u"ShimForm \"link_NOME\", \"%1\"\r\n"_s.arg(hostil);
    // Navigation and item actions answer with a redirect to the page. Prior with key 5 and the
    // answer 4 must lead to ID=4, whereas an item action returns to its customer, ID=5.
    const QString volta = u"REDIRECT:Clientes.asp?ID=%1&acao='U'"_s;
    const struct
    {
        // An item action carries the item in its name: Alterar1-7 reads DESCRICAO_7 and
        // QUANTIDADE_7 and binds 7 as the last value. In Excluir1-7 OR 1=1 the whole rest after
        // the dash is bound, while the customer's key is refused unless it is a whole number.
        QString pedido;
        // Empty where the request must be stopped before the database: a bad key, an update
        // without the mandatory name, or cancel.
        QStringList sql;      // the statements, in order
        QStringList binds;    // among the bound values
        QString resposta;     // in the response
    } casos[] = {
        {form.arg(u"insert"_s) + nome,
         {u"INSERT INTO CLIENTE (NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s},
         {u"BIND:"_s + hostil}, QString()},
        {form.arg(u"update"_s) + chave + nome,
         {u"UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CPF = ?, CIDADE = ?, ATIVO = ?, FOTO = ?, CADASTRO = ?, OBS = ? "
          "WHERE ID = ?"_s},
         {u"BIND:"_s + hostil, u"BIND:5"_s}, QString()},
        {form.arg(u"delete"_s) + chave, {u"DELETE FROM CLIENTE WHERE ID = ?"_s}, {u"BIND:5"_s}, QString()},
        // A key that is not a whole number runs no statement.
        {form.arg(u"delete"_s) + u"ShimForm \"Link_ID\", \"5 OR 1=1\"\r\n"_s, {}, {}, u"Registro inv\u00e1lido."_s},
        {form.arg(u"update"_s) + chave, {}, {},
         u"Um valor para o Campo Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt; * \u00e9 obrigat\u00f3rio.<br>"_s},
        {form.arg(u"First"_s) + u"ShimAnswer Array(\"MIN\"), Array(Array(3))\r\n"_s, {u"SELECT MIN(ID) FROM CLIENTE"_s}, {},
         volta.arg(3)},
        {form.arg(u"Prior"_s) + chave + u"ShimAnswer Array(\"MAX\"), Array(Array(4))\r\n"_s,
         {u"SELECT MAX(ID) FROM CLIENTE WHERE ID < ?"_s}, {u"BIND:5"_s}, volta.arg(4)},
        {form.arg(u"Next"_s) + chave + u"ShimAnswer Array(\"MIN\"), Array(Array(6))\r\n"_s,
         {u"SELECT MIN(ID) FROM CLIENTE WHERE ID > ?"_s}, {u"BIND:5"_s}, volta.arg(6)},
        {form.arg(u"Last"_s) + u"ShimAnswer Array(\"MAX\"), Array(Array(9))\r\n"_s, {u"SELECT MAX(ID) FROM CLIENTE"_s}, {},
         volta.arg(9)},
        {form.arg(u"Alterar1-7"_s) + chave + u"ShimForm \"DESCRICAO_7\", \"%1\"\r\nShimForm \"QUANTIDADE_7\", \"2\"\r\n"_s.arg(hostil),
         {u"UPDATE ITEM SET DESCRICAO = ?, QUANTIDADE = ? WHERE SEQUENCIA = ?"_s},
         {u"BIND:"_s + hostil, u"BIND:2"_s, u"BIND:7"_s}, volta.arg(5)},
        {form.arg(u"Incluir"_s) + chave + u"ShimForm \"DESCRICAO_0\", \"Novo\"\r\n"_s,
         {u"INSERT INTO ITEM (CLIENTE, DESCRICAO, QUANTIDADE) VALUES (?, ?, ?)"_s}, {u"BIND:5"_s, u"BIND:Novo"_s}, volta.arg(5)},
        {form.arg(u"Excluir1-7 OR 1=1"_s) + chave, {u"DELETE FROM ITEM WHERE SEQUENCIA = ?"_s}, {u"BIND:7 OR 1=1"_s},
         volta.arg(5)},
        {form.arg(u"cancel"_s), {}, {}, u"REDIRECT:ClientesList.asp"_s},
    };
    // A secured page checks the login before any action.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"SEGURANCA"_s, u"S"_s}});
    // The secured page is a separate text: the setting is read by openPage and takes effect only
    // when HTMLAntiga writes the file again. The same three steps later turn it off for the table
    // of actions.
    openPage();
    asp::HTMLAntiga(*context);
    const aspshim::Run semLogin = render(u"Clientes.asp"_s, form.arg(u"delete"_s) + chave);
    ASSERT_EQ(semLogin.error, QString());
    EXPECT_TRUE(semLogin.response.contains(u"REDIRECT:"_s)) << semLogin.response.toStdString();
    // A redirect alone would not prove enough, because the delete could have run before it. The
    // log must hold no statement.
    EXPECT_TRUE(semLogin.log.filter(u"SQL:"_s).isEmpty()) << semLogin.log.join(u'\n').toStdString();
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"SEGURANCA"_s, QVariant()}});
    openPage();
    asp::HTMLAntiga(*context);
    for (const auto &caso : casos) {
        const aspshim::Run run = render(u"Clientes.asp"_s, caso.pedido);
        ASSERT_EQ(run.error, QString()) << caso.pedido.toStdString();
        QStringList acoes;
        // The log mixes statements with bound values. The first four characters, SQL:, are cut off
        // so that the rest can be compared and prepared.
        for (const QString &linha : run.log) {
            if (!linha.startsWith(u"SQL:"_s))
                continue;
            acoes << linha.mid(4);
            // The shim runs no real query, so the application database prepares each statement to
            // prove that its syntax, tables and columns hold. An empty answer means it had no
            // complaint.
            EXPECT_EQ(preparingSays(dados->BancoOrigem, linha.mid(4)), QString()) << linha.toStdString();
        }
        // The page shown after an action reads the record, the cities and a new record's key.
        if (!caso.resposta.startsWith(u"REDIRECT:"_s)) {
            // Taken out only when the page is drawn. SELECT MAX(ID) FROM CLIENTE is also the
            // statement of the Last action; that case redirects, so its statement stays in the
            // list and is compared.
            for (const QString &leitura : {u"SELECT * FROM CLIENTE WHERE ID = ?"_s, u"SELECT ID, NOME FROM CIDADE ORDER BY 2"_s,
                                           u"SELECT MAX(ID) FROM CLIENTE"_s})
                acoes.removeAll(leitura);
        }
        EXPECT_EQ(acoes, caso.sql) << caso.pedido.toStdString() << "\n" << run.log.join(u'\n').toStdString();
        for (const QString &bind : caso.binds)
            EXPECT_TRUE(run.log.contains(bind)) << caso.pedido.toStdString() << ": " << bind.toStdString();
        // The semicolon matters: the regular delete goes on with WHERE and does not match, while
        // the text from the hostile name would.
        for (const QString &sql : acoes)
            EXPECT_FALSE(sql.contains(u"DELETE FROM CLIENTE;"_s)) << sql.toStdString();
        if (!caso.resposta.isEmpty()) {
            EXPECT_TRUE(run.response.contains(caso.resposta)) << caso.pedido.toStdString() << "\n" << run.response.toStdString();
        }
    }
}

TEST_F(OlderRecordPage, ShowsTheRecordWithItsItems)
{
    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    // Turns FOTO into a picture addressed by ID. Its source then becomes showme.asp with
    // where=ID%3D5, the encoded form of ID=5.
    seed(u"UPDATE CAMPOS SET TIPOCAMPO = 'I', CAMPOCHAVE = 'ID' WHERE TABELA = 1 AND CAMPO = 'FOTO';\n"_s);
    openPage();
    asp::HTMLAntiga(*context);
    ASSERT_NO_FATAL_FAILURE(writeSite());
    // The answers follow the page's reading order: the customer, the cities for the list, then the
    // items. The null columns show that a partly filled record is drawn without a script error.
    const aspshim::Run run = render(
        u"Clientes.asp"_s,
        u"ShimQuery \"ID\", \"5\"\r\n"
        "ShimAnswer Array(\"ID\", \"NOME\", \"NASCIMENTO\", \"CPF\", \"CIDADE\", \"ATIVO\", \"FOTO\", \"CADASTRO\", \"OBS\"), "
        "Array(Array(5, \"Ana <b>\", Null, \"123\", 2, \"S\", Null, Null, \"obs\"))\r\n"
        "ShimAnswer Array(\"ID\", \"NOME\"), Array(Array(1, \"Recife\"), Array(2, \"Natal\"))\r\n"
        "ShimAnswer Array(\"SEQUENCIA\", \"CLIENTE\", \"DESCRICAO\", \"QUANTIDADE\"), "
        "Array(Array(7, 5, \"Caneta\", 2), Array(8, 5, \"L\u00e1pis\", 3))"_s);
    ASSERT_EQ(run.error, QString());
    // City 2 marks Natal as selected; Recife keeps a blank before the bracket because the
    // template's {Selected} is replaced by nothing. The quantities 2 and 3 give the total of 5.
    for (const QString &texto : {u"Cadastro de Clientes d&#039;Ouro"_s, u"<img src=\"showme.asp?where=ID%3D5&tabela=CLIENTE&campo=FOTO\">"_s, u"value=\"Ana &lt;b&gt;\""_s,
                                 u"<option value=\"2\" selected>Natal</option>"_s, u"<option value=\"1\" >Recife</option>"_s,
                                 u"name=\"DESCRICAO_7\" value=\"Caneta\""_s, u"name=\"QUANTIDADE_8\" value=\"3\""_s,
                                 u"<td>5</td>"_s, u"name=\"link_ID\" value=\"5\""_s, u"Apagar este Registro?"_s})
        EXPECT_TRUE(run.response.contains(texto)) << texto.toStdString() << "\n" << run.response.toStdString();
    EXPECT_TRUE(run.log.contains(u"BIND:5"_s));
}

// Three incomplete designs, tried in turn on one fixture. No part writes Clientes.asp, which is
// why its absence stays a valid check to the end.
TEST_F(OlderRecordPage, WhatStopsThePage)
{
    // A list box without its shown column: the message, a silent stop, no file.
    seed(u"UPDATE CAMPOS SET MOSTRARCAMPO = NULL WHERE TABELA = 1 AND CAMPO = 'CIDADE';\n"_s);
    openPage();
    EXPECT_THROW(asp::HTMLAntiga(*context), shell::SilentStop);
    EXPECT_EQ(messages().constLast().text,
              u"Impossivel Compilar pagina\rPropriedade \"Listar Campo\" esta vazia\rno Registro Cidade"_s);
    // showme.asp is in the list too: the design is checked before the first file is written, so a
    // stop leaves nothing half done.
    for (const QString &file : {u"showme.asp"_s, u"Clientes.asp"_s, u"Clientes.html"_s})
        EXPECT_FALSE(QFileInfo::exists(siteFile(file))) << file.toStdString();

    // A listed picture without the column that addresses it: the message, a silent stop, no file.
    seed(u"UPDATE CAMPOS SET MOSTRARCAMPO = 'NOME' WHERE TABELA = 1 AND CAMPO = 'CIDADE';\n"
         "UPDATE CAMPOS SET TIPOCAMPO = 'I', CAMPOCHAVE = NULL WHERE TABELA = 1 AND CAMPO = 'FOTO';\n"_s);
    // The city's shown column was put back in the same script; otherwise the first stop would
    // happen again and hide this one.
    openPage();
    EXPECT_THROW(asp::HTMLAntiga(*context), shell::SilentStop);
    EXPECT_EQ(messages().constLast().text, u"O Campo Chave esta em Branco. Para a Exibi\u00e7\u00e3o imagem\rNormalmente este "
                                           "campo deve ser prenchido com a chave\rprimaria da tabela. Campo=FOTO"_s);
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes.asp"_s)));

    // Without a key field: the message and no file.
    seed(u"UPDATE CAMPOS SET CAMPOCHAVE = 'ID' WHERE TABELA = 1 AND CAMPO = 'FOTO';\n"
         "UPDATE CAMPOS SET CHAVEPRIMARIA = 'N' WHERE TABELA = 1;\n"_s);
    openPage();
    // Runs through the installed operation and expects no exception: a page without a key ends
    // with a message and a plain return, unlike the two silent stops above.
    generation::commands::installPaginasAntigas(*asp).HTMLAntiga();
    EXPECT_EQ(messages().constLast().text, asp::semChavePrimaria());
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes.asp"_s)));
}

// Over a database made elsewhere: a text key read and bound as text, a computed and an array column
// never written, a key of two columns refused.
TEST_F(OlderRecordPage, OnADatabaseMadeElsewhere)
{
    addForeignTables();
    // Reuses page 1 for another table and replaces its whole design. MDTI goes to N and the type
    // changes, so the page has no items to edit.
    seed(u"DELETE FROM CAMPOS;\nUPDATE TABELAS SET NOME = 'PRODUTO', MDTI = 'N' WHERE INDICE = 1;\n"
         "UPDATE PAGINAS SET TABELAPADRAO = 'PRODUTO', NOMEARQUIVO = 'produto', TIPO = 'Banco de Dados' WHERE INDICE = 1;\n"_s);
    addField(1, u"CODIGO"_s, u"TEXTO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    addField(1, u"DESCRICAO"_s, u"TEXTO"_s);
    addField(1, u"DOBRO"_s, u"NUMERO"_s);
    addField(1, u"MEDIDAS"_s, u"INTEIRO"_s);
    addField(1, u"PAIS"_s, u"LISTA"_s,
             {{u"TABELAORIGEM"_s, u"PAIS"_s}, {u"CAMPOCHAVE"_s, u"CODIGO"_s}, {u"MOSTRARCAMPO"_s, u"DESCRICAO"_s}});
    openPage();
    asp::HTMLAntiga(*context);
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    const QString script = written(u"produto.asp"_s);
    // ChaveInteira is the whole-number check for a key. A text key such as P-1 could never pass
    // it.
    EXPECT_FALSE(script.contains(u"ChaveInteira(sChave)"_s)) << "CODIGO is text";
    // Five fields are in the design, yet two are set: CODIGO addresses the row, and DOBRO and
    // MEDIDAS are columns that cannot be written like the others.
    EXPECT_TRUE(script.contains(u"\"UPDATE PRODUTO SET DESCRICAO = ?, PAIS = ? WHERE CODIGO = ?\""_s)) << script.toStdString();
    // A plain condition and not a skip, since the statement checks and the two-column key below
    // need no Wine.
    if (aspshim::available()) {
        ASSERT_NO_FATAL_FAILURE(writeSite());
        EXPECT_EQ(aspshim::compileErrors(sitePath(), u"produto.asp"_s), QString());
        // The key sent contains quotes and must reach the log as one bound value. The answer P-2
        // then comes back in the address as P%2D2.
        const aspshim::Run run = render(u"produto.asp"_s, u"ShimForm \"FormName\", \"LinkDetail\"\r\n"
                                                          "ShimForm \"FormAction\", \"Next\"\r\n"
                                                          "ShimForm \"Link_CODIGO\", \"P-1' OR 'x'='x\"\r\n"
                                                          "ShimAnswer Array(\"MIN\"), Array(Array(\"P-2\"))"_s);
        ASSERT_EQ(run.error, QString());
        EXPECT_EQ(run.log.filter(u"SQL:"_s), QStringList {u"SQL:SELECT MIN(CODIGO) FROM PRODUTO WHERE CODIGO > ?"_s});
        EXPECT_TRUE(run.log.contains(u"BIND:P-1' OR 'x'='x"_s));
        EXPECT_TRUE(run.response.contains(u"REDIRECT:produto.asp?CODIGO=P%2D2&acao='U'"_s)) << run.response.toStdString();
    }
    // Takes each quoted script text that begins with an SQL verb, up to the next quote, so
    // statements of actions not run above are prepared as well.
    const QRegularExpression statement(u"\"((?:SELECT|INSERT|UPDATE|DELETE) [^\"]*)\""_s);
    for (auto found = statement.globalMatch(script); found.hasNext();) {
        const QString sql = found.next().captured(1);
        EXPECT_EQ(preparingSays(dados->BancoOrigem, sql), QString()) << sql.toStdString();
    }

    // A key of two columns: one value cannot address a record.
    QFile::remove(siteFile(u"produto.asp"_s));
    seed(u"DELETE FROM CAMPOS;\nUPDATE TABELAS SET NOME = 'ITEMPEDIDO' WHERE INDICE = 1;\n"_s);
    // The design marks PEDIDO alone as the key. The refusal therefore has to come from the table's
    // real key in the database, which also includes LINHA.
    addField(1, u"PEDIDO"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"LINHA"_s, u"INTEIRO"_s);
    openPage();
    asp::HTMLAntiga(*context);
    EXPECT_EQ(messages().constLast().text, generation::recusaChaveComposta(u"produto.asp"_s, u"ITEMPEDIDO"_s));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"produto.asp"_s)));
}
