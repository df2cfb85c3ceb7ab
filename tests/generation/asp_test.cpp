/*
 * Checks the generator that writes classic ASP pages from a project database, first by the text it
 * builds and then by running that text. Fixture calls such as update, seed and addField set the
 * project rows, openCustomer makes them the current page, and the asp functions turn that context
 * into fragments or files in a site folder. The later tests hand those files to aspshim with a
 * scripted request and scripted database answers. They then compare the response and the log of
 * statements, bound values and session values. Rows must therefore be set before openCustomer, and
 * openCustomer must run before a generator reads the context.
 */
#include "asp_fixture.h"

#include "generation/asp/ArquivosSuporte.h"
#include "generation/asp/AspText.h"
#include "generation/asp/CommonAsp.h"
#include "generation/asp/Fragmentos.h"
#include "generation/asp/PaginasClassicas.h"
#include "generation/asp/ValidacaoAjax.h"
#include "generation/support/Refusals.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"

#include "support/AspShim.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;


TEST_F(AspTest, FragmentTexts)
{
    openCustomer();
    EXPECT_EQ(asp::MontaIncludes(), u"<!-- #INCLUDE FILE=\"Common.asp\" -->\r\n<!-- #INCLUDE FILE=\"Header.html\" -->\r\n"
                                    "<!-- #INCLUDE FILE=\"Footer.asp\" -->"_s);
    // "S" must produce the CheckSecurity call, while "N" and a null value must both produce an
    // empty string. The null case is kept apart from "N" because an unset column is not the same
    // value as an explicit no.
    const struct
    {
        QVariant seguranca;
        QString linha;
    } seguranca[] = {{u"S"_s, u"CheckSecurity(2)"_s}, {u"N"_s, QString()}, {QVariant(), QString()}};
    for (const auto &caso : seguranca) {
        // The row is changed before the customer is opened again, so the result does not depend on
        // whether an already open context notices a changed row.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"SEGURANCA"_s, caso.seguranca}});
        openCustomer();
        EXPECT_EQ(asp::MontaSeguranca(*context), caso.linha) << caso.seguranca.toString().toStdString();
    }
    // The second type is cut short inside the parentheses and must still choose the List sheet, so
    // the choice cannot rest on the complete wording. "Relatório" shows the other branch, where
    // the sheet takes the plain page name.
    const struct
    {
        QString tipo;
        QString folha;
    } folhas[] = {{u"Banco de Dados"_s, u"css\\ClientesList.css"_s},
                  {u"Ficha (Banco de Dado"_s, u"css\\ClientesList.css"_s},
                  {u"Relatório"_s, u"css\\Clientes.css"_s}};
    for (const auto &caso : folhas) {
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, caso.tipo}});
        openCustomer();
        QStringList recusados;
        const QString head = asp::MontaCabecalhoHTML(*context, u"N"_s, recusados);
        // The quotes around the file name belong to the check: they keep css\Clientes.css from
        // being accepted where a longer or different name was written.
        EXPECT_TRUE(head.contains(u"href=\"%1\""_s.arg(caso.folha))) << head.toStdString();
        EXPECT_TRUE(head.startsWith(u"<html>\r\n<head>\r\n"_s));
        EXPECT_TRUE(head.endsWith(u"</head>"_s));
    }
    const QString navegador = asp::MontaNavegador(u"7"_s);
    EXPECT_TRUE(navegador.contains(u"colspan=\"7\""_s));
    // The names in braces have to come through untouched, because they are template variables that
    // are filled when the page runs and not when it is generated.
    EXPECT_TRUE(navegador.contains(u"<a {LinksNavigatorFirstPage}href=\"{FileName}?{FormParams}{SortParams}"
                                   "FormLinks_Page={PrevPage}#Links\">Anterior</a>"_s));
    EXPECT_LT(navegador.indexOf(u"<!--BeginLinksNavigator-->"_s), navegador.indexOf(u"<!--EndLinksNavigator-->"_s));
}

TEST_F(AspTest, SearchFragments)
{
    // Three fields get three roles. NOME has an origin written with quoted identifiers, NASCIMENTO
    // is searched as an interval, and OBS is renamed to a name with a space, which no generated
    // statement may carry.
    seed(u"UPDATE CAMPOS SET ORIGEM = '\"CLIENTE\".\"NOME\"', MASCARAS = 'CPF' WHERE CAMPO = 'NOME';\n"
         "UPDATE CAMPOS SET PESQUISA = 'I', MASCARAS = 'DATA' WHERE CAMPO = 'NASCIMENTO';\n"
         "UPDATE CAMPOS SET CAMPO = 'NO ME' WHERE CAMPO = 'OBS';\n"_s);
    openCustomer();
    toField(u"NOME"_s);
    QStringList recusados;
    const QString nome = asp::MontaPesquisaASP(*context, campoAtual(), 3, recusados);
    // The origin "CLIENTE"."NOME" must lose its quotes on the way into the ASP string literal,
    // where they would end the literal early. The operator comes from the variable lpoNOME, and
    // the value is left as a question mark to be bound.
    EXPECT_TRUE(nome.contains(u"sSQL = sSQL & \" AND \" & \"CLIENTE.NOME\" & lpoNOME & \"?\""_s)) << nome.toStdString();
    EXPECT_TRUE(nome.endsWith(u" "_s));
    const QString nomeHtml = asp::MontaPesquisaHTML(*context, campoAtual(), 3);
    // The names are built from the option index and then the field number passed in, so field 3
    // gives {dblpo03x} to {dblpo43x}. SearchValuesAreOnlyBound later reads dblpo21x, which is
    // option 2 of field 1.
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(nomeHtml.contains(u"{dblpo"_s + QString::number(k) + u"3x}"_s)) << k;
    EXPECT_TRUE(nomeHtml.contains(u"m_CPF(this,11)"_s));
    // The second box, lp1_, belongs to interval searches; NOME is not one, so its name must not
    // appear.
    EXPECT_FALSE(nomeHtml.contains(u"lp1_NOME"_s));

    toField(u"NASCIMENTO"_s);
    const QString data = asp::MontaPesquisaHTML(*context, campoAtual(), 4);
    EXPECT_TRUE(data.contains(u"name=\"lp1_NASCIMENTO\""_s));
    EXPECT_TRUE(data.contains(u"value=\"00/00/0000\""_s));
    EXPECT_TRUE(asp::MontaPesquisaASP(*context, campoAtual(), 4, recusados).contains(u"DataMesDiaAno(GetParam(\"lp1_NASCIMENTO\"))"_s));
    // The same list is passed to each MontaPesquisaASP call in this test, so it has to be empty
    // here for the last expectation to show that NO ME alone was refused.
    EXPECT_TRUE(recusados.isEmpty());

    toField(u"NO ME"_s);
    // A refused name yields an empty fragment and an entry in the list, so the caller can report
    // the name instead of writing half a condition.
    EXPECT_EQ(asp::MontaPesquisaASP(*context, campoAtual(), 5, recusados), QString());
    EXPECT_EQ(recusados, QStringList {u"NO ME"_s});
}

TEST(AspConnection, ValuesThatWouldCutTheStringAreBraced)
{
    // A semicolon ends a value in a connection string, so a value holding one is wrapped in
    // braces. Inside the braces a closing brace is doubled and an opening one is not: x}y becomes
    // {x}}y}, while {z becomes {{z}.
    const struct
    {
        QString senha;
        QString escrita;
    } casos[] = {{u"segredo"_s, u"segredo"_s},
                 {u"a;DBNAME=outro"_s, u"{a;DBNAME=outro}"_s},
                 {u"x}y"_s, u"{x}}y}"_s},
                 {u"{z"_s, u"{{z}"_s}};
    for (const auto &caso : casos)
        EXPECT_EQ(asp::conexaoFirebird(u"SYSDBA"_s, caso.senha, u"/d.fdb"_s),
                  u"DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;PWD=%1;DBNAME=/d.fdb;"_s.arg(caso.escrita))
            << caso.senha.toStdString();
    // With Espacado a space follows each semicolon between the parts but not the final one. The
    // last argument goes directly before the database path, which gives "DBNAME= B".
    EXPECT_EQ(asp::conexaoFirebird(u"U"_s, u"P"_s, u"B"_s, asp::Espacamento::Espacado, u" "_s),
              u"DRIVER=Firebird/InterBase(r) driver; UID=U; PWD=P; DBNAME= B;"_s);
}

TEST_F(AspTest, SupportFiles)
{
    openCustomer();
    // No css folder: the picture streamer is written, then the command stops naming file and folder.
    EXPECT_THROW(asp::BotaoGerarPaginasClick(*context), shell::SilentStop);
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"showme.asp"_s)));
    // The stop leaves partial output behind: showme.asp was written before the folder was needed,
    // and footer.asp comes after that point and must not exist.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"footer.asp"_s)));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last().text,
              asp::pastaFaltando(u"css\\footer.css"_s, QDir::toNativeSeparators(siteFile(u"css"_s))));

    // Old content is planted so that the checks below also prove that an existing common.asp is
    // replaced.
    writeFile(siteFile(u"common.asp"_s), u"velho"_s);
    writeSupportFiles();
    const QString common = ansiText(siteFile(u"common.asp"_s));
    // The password here reads se;nha} once decoded. The semicolon forces the braces, the closing
    // brace inside is doubled, and the wrapping brace follows, which makes three in a row.
    EXPECT_TRUE(common.contains(
        u"strConexao.Open \"DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;PWD={se;nha}}};DBNAME=/dados/loja.fdb;\""_s));
    // The raw bytes are examined so that no text decoding can hide which line endings were
    // written.
    EXPECT_TRUE(fileBytes(siteFile(u"common.asp"_s)).contains("\r\n"));
    for (const QString &file : {u"global.asp"_s, u"paginabloqueada.asp"_s, u"paginabloqueada.html"_s, u"showme.asp"_s,
                                u"css/footer.css"_s, u"footer.html"_s, u"footer.asp"_s})
        EXPECT_TRUE(QFileInfo::exists(siteFile(file))) << file.toStdString();
    EXPECT_TRUE(c().memo(u"MemoAdovbs"_s).text().contains(u"Const adOpenForwardOnly = 0"_s));
    EXPECT_TRUE(c().memo(u"MemoAdovbs"_s).text().contains(u"'---- ADCPROP_AUTORECALC_ENUM Values ----"_s));
    EXPECT_TRUE(c().memo(u"MemoDefault"_s).text().startsWith(u"$.SearchRecordSeparatorTD"_s));
    // The file holds the memo's text plus one closing CR LF, so two characters are dropped before
    // comparing.
    EXPECT_EQ(c().memo(u"MemoFooter1"_s).text(), ansiText(siteFile(u"footer.asp"_s)).chopped(2));
    EXPECT_EQ(c().memo(u"MemoFooter2"_s).text(), ansiText(siteFile(u"footer.html"_s)).chopped(2));
    // With --noout xmllint prints nothing but its complaints, so an empty result means that the
    // page was parsed without one.
    EXPECT_EQ(checked(u"xmllint"_s, {u"--html"_s, u"--noout"_s, siteFile(u"footer.html"_s)}), QString());
    EXPECT_EQ(checked(u"xmllint"_s, {u"--html"_s, u"--noout"_s, siteFile(u"paginabloqueada.html"_s)}), QString());

    // A WAP project's footer is WML.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"WAP"_s}});
    // The earlier run left this file behind. It is deleted so that its absence afterwards shows
    // that the WAP run did not write it.
    QFile::remove(siteFile(u"footer.html"_s));
    openCustomer();
    ASSERT_TRUE(QDir().mkpath(siteFile(u"wap"_s)));
    asp::BotaoGerarPaginasClick(*context);
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"footer.html"_s)));
    // Without --html the footer is parsed as XML, which demands well-formed markup where the HTML
    // parser would be lenient.
    EXPECT_EQ(checked(u"xmllint"_s, {u"--noout"_s, siteFile(u"wap/footer.wml"_s)}), QString());
}

TEST_F(AspTest, SupportCommandsThroughTheWindow)
{
    openCustomer();
    // The folder is made beforehand because the footer command stops with a message when css is
    // not there, as SupportFiles shows.
    ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    shell::PageControl &web = c().pageControl(u"PaginaControleWeb"_s);
    // One button serves several commands, and the active tab decides which files a press writes.
    // The tab must therefore be set before each press.
    web.setActiveTab(c().tabSheet(u"Tab_Funcoes"_s));
    c().button(u"GerarPaginaWeb1"_s).press();
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"common.asp"_s)));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"showme.asp"_s)));
    // The two include texts stay in the memos.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"adovbs.inc"_s)));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"TemplateObj.asp"_s)));
    web.setActiveTab(c().tabSheet(u"Tab_TopBottom"_s));
    c().button(u"GerarPaginaWeb1"_s).press();
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"footer.asp"_s)));
    // The streamed text is evaluated only when the expectation fails, which means the list has an
    // entry, so first() is never called on an empty list.
    EXPECT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
}

TEST_F(AspTest, LookupPageBindsTheCode)
{
    // Both fields look up the same table, but the column to show for CPF contains a space. One
    // field thus gives a written page and the other a refusal.
    seed(u"UPDATE CAMPOS SET TABELAORIGEM = 'CIDADE', CAMPOCHAVE = 'ID', MOSTRARCAMPO = 'NOME' WHERE CAMPO = 'CIDADE';\n"
         "UPDATE CAMPOS SET TABELAORIGEM = 'CIDADE', CAMPOCHAVE = 'ID', MOSTRARCAMPO = 'NO ME' WHERE CAMPO = 'CPF';\n"_s);
    openCustomer();
    toField(u"CIDADE"_s);
    asp::GeraPaginaBusca(*context);
    const QString busca = ansiText(siteFile(u"Clientes_Busca_CIDADE.asp"_s));
    // The code is not joined into the statement but left as a parameter, and its declared type
    // follows the key column: adDouble here, adVarChar for the text key in TextKeysAndStatements.
    EXPECT_TRUE(busca.contains(u"\"SELECT NOME FROM CIDADE WHERE ID = ?\""_s));
    EXPECT_TRUE(busca.contains(u"adDouble"_s)) << "CIDADE is an integer column";
    toField(u"CPF"_s);
    asp::GeraPaginaBusca(*context);
    // A refused column name stops the whole file, not just the line that uses it. The message
    // names both the file and the offending column.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes_Busca_CPF.asp"_s)));
    EXPECT_EQ(messages().last().text, generation::recusaNomes(u"Clientes_Busca_CPF.asp"_s, {u"NO ME"_s}));
}

// The shim's own refusals, each on a small site.
TEST(AspShim, RefusesWhatTheServerWould)
{
    // These cases need the Wine prefix to compile scripts, so a machine without it reports a skip
    // and not a failure.
    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    TempDir dir;
    // The pagina text becomes p.asp and incluido becomes x.asp. An empty erro means that the page
    // has to compile; otherwise the reported text has to contain it. Includes are matched without
    // regard to case, so x.asp and X.ASP count as one file, and the array b(3) clashes with a
    // plain b. The last case must pass because a Dim inside a function is local to it.
    const struct
    {
        QString pagina;
        QString incluido;
        QString erro;
    } casos[] = {
        {u"<% If x Then %>"_s, QString(), u"não compila"_s},
        {u"<% Dim a %>\r\n<% Response.Write a"_s, QString(), u"<% sem %>"_s},
        {u"texto %> fora"_s, QString(), u"%> sem <%"_s},
        {u"<!-- #INCLUDE FILE=\"falta.asp\" -->"_s, QString(), u"inclusão que falta"_s},
        {u"<!-- #INCLUDE FILE=\"x.asp\" --><!-- #INCLUDE FILE=\"X.ASP\" -->"_s, u"<% Dim b %>"_s, u"duas vezes"_s},
        {u"<!-- #INCLUDE FILE=\"x.asp\" --><% Dim c, b(3) %>"_s, u"<% Dim b %>"_s, u"b declarado duas vezes"_s},
        {u"<% Function F(x)\r\nDim b\r\nEnd Function\r\nDim b %>"_s, QString(), QString()},
    };
    for (const auto &caso : casos) {
        writeFile(dir.file(u"p.asp"_s), caso.pagina);
        // This file is rewritten for each case, even with empty text, so an include left by the
        // previous case cannot affect the next one.
        writeFile(dir.file(u"x.asp"_s), caso.incluido);
        const QString erro = aspshim::compileErrors(dir.path(), u"p.asp"_s);
        if (caso.erro.isEmpty())
            EXPECT_EQ(erro, QString()) << caso.pagina.toStdString();
        else
            EXPECT_TRUE(erro.contains(caso.erro)) << caso.pagina.toStdString() << " -> " << erro.toStdString();
    }
}


TEST_F(AspSite, EveryWrittenFileCompiles)
{
    // The window's command keeps adovbs.inc and TemplateObj.asp in memos, so this test relies on
    // the fixture having put both on disk.
    for (const QString &file : {u"common.asp"_s, u"global.asp"_s, u"paginabloqueada.asp"_s, u"showme.asp"_s,
                                u"footer.asp"_s, u"adovbs.inc"_s, u"TemplateObj.asp"_s})
        EXPECT_EQ(aspshim::compileErrors(sitePath(), file), QString()) << file.toStdString();
}

TEST_F(AspSite, CommonRoutines)
{
    // Several cases fix an order or an empty result: GetParam prefers the query string over the
    // form, and a parameter sent empty counts the same as one never sent. getCheckBoxValue returns
    // the third argument when the box is not ticked, and otherwise the second, written as ToSQL
    // would write it for the given type.
    const struct
    {
        QString expressao;
        QString resultado;
    } casos[] = {
        {u"ToSQL(\"d'Ouro\", \"Text\")"_s, u"'d''Ouro'"_s},
        {u"ToSQL(\"3,5\", \"Number\")"_s, u"3.5"_s},
        {u"ToSQL(Empty, \"Text\")"_s, u"Null"_s},
        {u"GetParam(\"ambos\")"_s, u"daquery"_s},
        {u"GetParam(\"soform\")"_s, u"doform"_s},
        {u"IsEmpty(GetParam(\"vazio\"))"_s, u"True"_s},
        {u"IsEmpty(GetParam(\"falta\"))"_s, u"True"_s},
        {u"getCheckBoxValue(Empty, \"S\", \"N\", \"Number\")"_s, u"N"_s},
        {u"getCheckBoxValue(\"on\", \"d'O\", \"N\", \"Text\")"_s, u"'d''O'"_s},
        {u"getCheckBoxValue(\"on\", \"\", \"N\", \"Text\")"_s, u"Null"_s},
        {u"getValFromLOV(2, Array(1, \"um\", 2, \"dois\"))"_s, u"dois"_s},
        {u"ToNum(\"\")"_s, u"0"_s},
        {u"BinaryToString(\"texto\")"_s, u"texto"_s},
        {u"ToHTML(\"<b>&\")"_s, u"&lt;b&gt;&amp;"_s},
    };
    QStringList linhas;
    for (const auto &caso : casos)
        linhas << u"Response.Write %1 & \"|\""_s.arg(caso.expressao);
    // The setup feeds the GetParam cases: "ambos" is in both collections with different values,
    // "soform" is in the form alone, "vazio" is sent empty, and "falta" is deliberately never
    // sent.
    const aspshim::Run run = runWithCommon(
        linhas.join(u"\r\n"_s), u"ShimQuery \"ambos\", \"daquery\"\r\nShimForm \"ambos\", \"doform\"\r\n"
                                 "ShimForm \"soform\", \"doform\"\r\nShimQuery \"vazio\", \"\""_s);
    ASSERT_EQ(run.error, QString());
    const QStringList resultados = run.response.split(u'|');
    // Each expression writes a separator after itself, so 14 cases split into 15 parts, the last
    // one empty. The count is asserted first because the loop indexes the parts by case number,
    // and a bar inside a result would shift the rest.
    ASSERT_EQ(resultados.size(), std::size(casos) + 1) << run.response.toStdString();
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(resultados[i], casos[i].resultado) << casos[i].expressao.toStdString();
}

TEST_F(AspSite, CheckSecuritySendsVisitorsWithoutAUserToTheBlockedPage)
{
    const QString setup = pathSetup(u"teste.asp"_s) + u"\r\nShimQuery \"id\", \"5 & x\""_s;
    // The query value is encoded twice. "5 & x" first becomes 5+%26+x, and encoding the whole
    // query again turns = into %3D, + into %2B and %26 into %2526. The response is compared in
    // full, so "dentro" showing up after the redirect would fail the test.
    EXPECT_EQ(runWithCommon(u"CheckSecurity(2)\r\nResponse.Write \"dentro\""_s, setup).response,
              u"REDIRECT:paginabloqueada.asp?QueryString=id%3D5%2B%2526%2Bx&ret_page=%2Floja%2Fteste%2Easp"_s);
    // The page is the same and the session now holds a UserID, which is enough for the script to
    // go on past the check.
    EXPECT_EQ(runWithCommon(u"CheckSecurity(2)\r\nResponse.Write \"dentro\""_s,
                            setup + u"\r\nShimSession \"UserID\", \"ana\""_s)
                  .response,
              u"dentro"_s);
}

TEST_F(AspSite, TemplateEngine)
{
    // The braces in the style and script blocks must not be taken for variables, and {Nada} is
    // never set, so it has to vanish from the output.
    writeFile(siteFile(u"modelo.html"_s),
              u"<style>p {color: red}</style><script>function f() { return 1; }</script>"
              "<h1>{Titulo}</h1><!--BeginLinhas--><li>{Nome}<!--BeginNota--><i>{Texto}</i><!--EndNota--></li>"
              "<!--EndLinhas-->{Nada}"_s);
    // The inner block is parsed before the outer one, because Linhas picks up whatever Nota holds
    // at that moment. False starts the block's text afresh and True appends to it, so two True
    // calls leave two list items, both with the same note. The braces in the title's value come
    // out as character entities, which keeps {b} from being read as a variable.
    const aspshim::Run run = runWithCommon(
        u"LoadTemplate sAppPath & \"modelo.html\", \"main\"\r\n"
        "SetVar \"Titulo\", \"a {b} c\"\r\n"
        "SetVar \"Texto\", \"n\"\r\nParse \"Nota\", False\r\n"
        "SetVar \"Nome\", \"um\"\r\nParse \"Linhas\", True\r\n"
        "SetVar \"Nome\", \"dois\"\r\nParse \"Linhas\", True\r\n"
        "Parse \"main\", False\r\nResponse.Write PrintVar(\"main\")\r\nUnloadTemplate"_s,
        pathSetup(u"teste.asp"_s));
    ASSERT_EQ(run.error, QString());
    EXPECT_EQ(run.response, u"<style>p {color: red}</style><script>function f() { return 1; }</script>"
                            "<h1>a &#123;b&#125; c</h1><li>um<i>n</i></li><li>dois<i>n</i></li>"_s);
}

TEST_F(AspSite, BlockedPageRenders)
{
    const aspshim::Run run = aspshim::run(sitePath(), u"paginabloqueada.asp"_s, pathSetup(u"paginabloqueada.asp"_s));
    ASSERT_EQ(run.error, QString());
    EXPECT_TRUE(run.response.contains(u"Pagina com Acesso Bloqueado"_s)) << run.response.toStdString();
    EXPECT_TRUE(run.response.contains(u"value=\"Não Definida\""_s)) << run.response.toStdString();
    // A leftover {Footer} would mean that the footer was never put into the template.
    EXPECT_FALSE(run.response.contains(u"{Footer}"_s));
}

TEST_F(AspSite, SearchValuesAreOnlyBound)
{
    // The origins use the alias A, which has to match the alias of CLIENTE in the hand-written
    // statement further down.
    seed(u"UPDATE CAMPOS SET ORIGEM = 'A.NOME' WHERE CAMPO = 'NOME';\n"
         "UPDATE CAMPOS SET ORIGEM = 'A.NASCIMENTO', PESQUISA = 'I' WHERE CAMPO = 'NASCIMENTO';\n"_s);
    openCustomer();
    QStringList recusados;
    toField(u"NOME"_s);
    QString fragmentos = asp::MontaPesquisaASP(*context, campoAtual(), 1, recusados);
    toField(u"NASCIMENTO"_s);
    fragmentos += u"\r\n"_s + asp::MontaPesquisaASP(*context, campoAtual(), 2, recusados);
    ASSERT_TRUE(recusados.isEmpty());
    // The (1=1) gives the fragments a WHERE clause to extend, since each one begins its condition
    // with AND. The test writes no nenhum.html, so the response is just the two PrintVar values.
    const QString pagina = u"LoadTemplate sAppPath & \"nenhum.html\", \"main\"\r\nDim rs, sSQL\r\n"
                           "sSQL = \"SELECT * FROM CLIENTE A WHERE (1=1)\"\r\n"_s
        + fragmentos + u"\r\nopenrs rs, sSQL\r\nopenrs rs, \"SELECT 1 FROM RDB$DATABASE\"\r\n"
                       "Response.Write PrintVar(\"dblpo21x\") & \"|\" & PrintVar(\"lpp_NOME_CHECKED\")"_s;
    const QString base = u"SQL:SELECT * FROM CLIENTE A WHERE (1=1)"_s;
    // The first two cases show quotes and comment marks arriving whole as bound values while the
    // statement holds question marks. Dates come in day first and are bound month first, so
    // 05/03/2024 is logged as 03/05/2024. LIKE is not an accepted operator and 2024-03-05 is not
    // an accepted date, so the third case adds no condition, even though its end date is valid.
    // The fourth has an operator without a value: it adds nothing but is still shown as selected.
    const struct
    {
        QString operador;
        QString nome;
        QString de;
        QString ate;
        QStringList log;
        QString mostrado;
    } casos[] = {
        {u"="_s, u"' OR '1'='1"_s, QString(), QString(),
         {base + u" AND A.NOME=?"_s, u"BIND:' OR '1'='1"_s}, u"Selected|CHECKED"_s},
        {u"<="_s, u"x'; --"_s, u"05/03/2024"_s, u"20/03/2024"_s,
         {base + u" AND A.NOME<=? AND A.NASCIMENTO>=? AND A.NASCIMENTO<=?"_s, u"BIND:x'; --"_s,
          u"BIND:03/05/2024"_s, u"BIND:03/20/2024"_s},
         u"|CHECKED"_s},
        {u"LIKE"_s, u"a"_s, u"2024-03-05"_s, u"20/03/2024"_s, {base}, u"|CHECKED"_s},
        {u"="_s, QString(), QString(), QString(), {base}, u"Selected|CHECKED"_s},
    };
    for (const auto &caso : casos) {
        QString setup = pathSetup(u"teste.asp"_s) + u"\r\nShimForm \"pplink_NOME\", \"on\"\r\nShimForm \"pplink_NASCIMENTO\", \"on\""_s;
        // An empty value is left out of the request altogether instead of being sent as an empty
        // field. The lambda holds setup by reference, so each call adds to the same request
        // script.
        const auto post = [&setup](const QString &nome, const QString &valor) {
            if (!valor.isEmpty())
                setup += u"\r\nShimForm \"%1\", %2"_s.arg(nome, asp::vb(valor));
        };
        post(u"lpo_NOME"_s, caso.operador);
        post(u"lp_NOME"_s, caso.nome);
        post(u"lp_NASCIMENTO"_s, caso.de);
        post(u"lp1_NASCIMENTO"_s, caso.ate);
        const aspshim::Run run = runWithCommon(pagina, setup);
        ASSERT_EQ(run.error, QString()) << caso.nome.toStdString();
        QStringList log = run.log.filter(u"SQL:"_s) + run.log.filter(u"BIND:"_s);
        // The second statement of the page binds nothing: the list was emptied after the first.
        EXPECT_EQ(run.log.filter(u"SQL:"_s).last(), u"SQL:SELECT 1 FROM RDB$DATABASE"_s);
        // The statement and its bound values are gathered in log order up to the page's second
        // statement, so the comparison also covers the order of binding: the name first, then the
        // two dates.
        QStringList antes;
        for (const QString &line : run.log) {
            if (line == u"SQL:SELECT 1 FROM RDB$DATABASE"_s)
                break;
            if (line.startsWith(u"SQL:"_s) || line.startsWith(u"BIND:"_s))
                antes << line;
        }
        EXPECT_EQ(antes, caso.log) << caso.nome.toStdString();
        EXPECT_EQ(run.response, caso.mostrado) << caso.nome.toStdString();
    }
}

TEST_F(AspSite, PictureStreamerSendsOnlyBinaryBlobs)
{
    // The column type is looked up first with two bound names, and only the answer "261, 0" leads
    // to the second statement, which adds the bind of 5. The other two answers stop after those
    // two binds. A table name with a space or a quote, or a condition that is not a plain
    // column=value, stops before anything is bound.
    const struct
    {
        QString tabela;
        QString campo;
        QString where;
        QString tipo; // the answer to the column's type: type and sub-type
        QString resposta;
        QStringList binds;
    } casos[] = {
        {u"CLIENTE"_s, u"FOTO"_s, u"ID=5"_s, u"261, 0"_s, u"JPEGBYTES"_s, {u"BIND:CLIENTE"_s, u"BIND:FOTO"_s, u"BIND:5"_s}},
        {u"CLIENTE"_s, u"OBS"_s, u"ID=5"_s, u"261, 1"_s, QString(), {u"BIND:CLIENTE"_s, u"BIND:OBS"_s}},
        {u"CLIENTE"_s, u"SENHA"_s, u"ID=5"_s, u"37, 0"_s, QString(), {u"BIND:CLIENTE"_s, u"BIND:SENHA"_s}},
        {u"CLI ENTE"_s, u"FOTO"_s, u"ID=5"_s, u"261, 0"_s, QString(), {}},
        {u"CLI'ENTE"_s, u"FOTO"_s, u"ID=5"_s, u"261, 0"_s, QString(), {}},
        {u"CLIENTE"_s, u"FOTO"_s, u"1=1 OR ID=5"_s, u"261, 0"_s, QString(), {}},
    };
    for (const auto &caso : casos) {
        // Two answers are queued: the first serves the type lookup and the second the picture
        // itself. The multi-argument form of arg fills the markers in one pass, so a value that
        // contains a percent marker would not be substituted again.
        const QString setup = u"ShimQuery \"campo\", %1\r\nShimQuery \"tabela\", %2\r\nShimQuery \"where\", %3\r\n"
                              "ShimAnswer Array(\"T\", \"S\"), Array(Array(%4))\r\n"
                              "ShimAnswer Array(%5), Array(Array(\"JPEGBYTES\"))"_s.arg(
                                  asp::vb(caso.campo), asp::vb(caso.tabela), asp::vb(caso.where), caso.tipo,
                                  asp::vb(caso.campo));
        const aspshim::Run run = aspshim::run(sitePath(), u"showme.asp"_s, setup);
        ASSERT_EQ(run.error, QString()) << caso.tabela.toStdString();
        EXPECT_EQ(run.response, caso.resposta) << caso.tabela.toStdString() << " " << caso.campo.toStdString();
        EXPECT_EQ(run.log.filter(u"BIND:"_s), caso.binds) << caso.tabela.toStdString();
    }
}

TEST_F(AspSite, AjaxValidation)
{
    seed(u"UPDATE CAMPOS SET AJAX = 'S' WHERE CAMPO = 'CIDADE';\n"_s);
    openCustomer();
    toField(u"CIDADE"_s);
    asp::GeraValidacaoAjax(*context, u"ID"_s, u"NOME"_s);
    const QString script = siteFile(u"vldClientesCIDADE.js"_s);
    EXPECT_EQ(checked(u"node"_s, {u"--check"_s, script}), QString());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"vldClientesCIDADE.asp"_s), QString());
    QStringList recusados;
    EXPECT_TRUE(asp::MontaCabecalhoHTML(*context, u"N"_s, recusados).contains(u"src=\"vldClientesCIDADE.js\""_s));

    // An empty code answers Null without touching the database, an unknown code is bound and
    // answers Falso, and a known code answers the text to show.
    const struct
    {
        QString codigo;
        QString linha; // the row the database answers, empty for none
        QString resposta;
        QStringList binds;
    } casos[] = {{QString(), QString(), u"Null"_s, {}},
                 {u"7' --"_s, QString(), u"Falso"_s, {u"BIND:7' --"_s}},
                 {u"3"_s, u"Porto"_s, u"Porto"_s, {u"BIND:3"_s}}};
    for (const auto &caso : casos) {
        QString setup = u"ShimQuery \"q\", %1"_s.arg(asp::vb(caso.codigo));
        // No answer is queued when linha is empty, and the page must treat that as a code that was
        // not found.
        if (!caso.linha.isEmpty())
            setup += u"\r\nShimAnswer Array(\"NOME\"), Array(Array(%1))"_s.arg(asp::vb(caso.linha));
        const aspshim::Run run = aspshim::run(sitePath(), u"vldClientesCIDADE.asp"_s, setup);
        ASSERT_EQ(run.error, QString());
        EXPECT_EQ(run.response.trimmed(), caso.resposta) << caso.codigo.toStdString();
        EXPECT_EQ(run.log.filter(u"BIND:"_s), caso.binds) << caso.codigo.toStdString();
        // The statement has to be logged exactly when a code was given, so this also fails if an
        // empty code reaches the database.
        EXPECT_EQ(run.log.contains(u"SQL:SELECT NOME FROM CID WHERE ID = ?"_s), !caso.codigo.isEmpty());
    }

    // The script in a browser's place: the answer alerts, empties or fills the field.
    const QString driver = uR"(
const fs = require('fs'), vm = require('vm');
const alerts = [], field = { value: 'antes' };
global.alert = (m) => alerts.push(m);
global.document = { forms: { LinkDetail: { elements: { CIDADE: field } } } };
let answer, url;
global.XMLHttpRequest = function () {
    this.open = (method, address) => { url = address; };
    this.send = () => { this.readyState = 4; this.responseText = answer; this.onreadystatechange(); };
};
vm.runInThisContext(fs.readFileSync(process.argv[2], 'latin1'));
const out = [];
for (const a of ['Falso', 'Null', 'Porto']) {
    field.value = 'antes';
    answer = a;
    validaCIDADE("a b&c");
    out.push(a + '>' + field.value + '>' + alerts.splice(0).join(','));
}
out.push(url);
console.log(out.join('|'));
)"_s;
    // The driver's fake XMLHttpRequest answers inside send, so the generated script must have set
    // its handler by then. The generated file is read as latin1, and the alerts are emptied after
    // each answer so that one case cannot show the messages of another.
    writeFile(dir.file(u"driver.js"_s), driver);
    QProcess node;
    node.start(u"node"_s, {dir.file(u"driver.js"_s), script});
    ASSERT_TRUE(node.waitForFinished(30000));
    // Each part reads answer>field value>alerts, and the requested address comes last. Falso
    // leaves the field at "antes" and alerts, while the other two change the field silently. The
    // code "a b&c" must be escaped to a%20b%26c, or the ampersand would begin a second parameter.
    EXPECT_EQ(QString::fromUtf8(node.readAllStandardOutput()).trimmed(),
              u"Falso>antes>Registro não Encontrado!|Null>>|Porto>Porto>|vldClientesCIDADE.asp?q=a%20b%26c"_s)
        << node.readAllStandardError().toStdString();
}

// The chart and login pages work on two field rows of their own.
class AspPaginas : public AspSite
{
protected:
    // The existing rows are cleared first so that primeiro and ultimo really are the first and
    // last fields, and the page is opened last so that it is read with them. Changes to the page's
    // own row belong before this call.
    void useFields(const QString &primeiro, const QString &ultimo)
    {
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, primeiro, u"TEXTO"_s);
        addField(1, ultimo, u"TEXTO"_s);
        openCustomer();
    }
};

TEST_F(AspPaginas, ChartPage)
{
    source->execute(u"insert into CLIENTE (ID, NOME, CIDADE) values (1, 'Ana', 4)"_s);
    source->execute(u"insert into CLIENTE (ID, NOME, CIDADE) values (2, 'Bia', 2)"_s);
    source->execute(u"insert into CLIENTE (ID, NOME, CIDADE) values (3, 'Caio', 0)"_s);
    source->connection().close();
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"STRINGSQL"_s, u"SELECT NOME, CIDADE FROM CLIENTE"_s}});
    update(u"PAGINAS"_s, u"INDICE"_s, 1,
           {{u"FIMDEPAGINA"_s, u"SELECT NOME, CIDADE\r\nFROM CLIENTE"_s}, {u"TITULO"_s, u"Por <cidade>"_s}});
    useFields(u"NOME"_s, u"CIDADE"_s);
    // The window's memo shows the page's end text, as the designer keeps it.
    c().memo(u"DBMemo1"_s).setText(u"SELECT NOME, CIDADE\r\nFROM CLIENTE"_s);
    c().edit(u"w_Path"_s).setText(u"127.0.0.1:/dados/origem.fdb"_s);
    asp::GeraArquivosGrafico(*context);
    EXPECT_TRUE(c().button(u"BitBtn16"_s).isEnabled());
    const QString pagina = ansiText(siteFile(u"Clientes.asp"_s));
    EXPECT_EQ(memo.text() + u"\r\n"_s, pagina);
    EXPECT_EQ(pagina.count(u"Footer.asp"_s), 1);
    // Each line of the end text is followed by a space when the lines are joined, which explains
    // the space before the closing quote.
    EXPECT_TRUE(pagina.contains(u"cnGrafico.Execute(\"SELECT NOME, CIDADE FROM CLIENTE \")"_s));
    // The path comes from the window's w_Path box, not from the connection used to insert the rows
    // above.
    EXPECT_TRUE(pagina.contains(u"DBNAME=127.0.0.1:/dados/origem.fdb;"_s));
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes.asp"_s), QString());

    // Bar heights are scaled to the largest value: with 4, 2 and 0 the 4 gets 300 and the 2 gets
    // 2/4 of it, 150. When every value is 0 there is no largest value to divide by, and the page
    // must still run and write a height of 0. A single row is followed by an empty caption cell.
    const struct
    {
        QString linhas;
        QStringList contem;
    } casos[] = {
        {u"Array(\"Ana\", 4), Array(\"Bia\", 2), Array(\"Caio\", 0)"_s,
         {u"<TD colspan=5><HR></TD>"_s, u"Por &lt;cidade&gt;"_s, u"height=\"300\""_s, u"height=\"150\""_s,
          u"<TD align=\"center\">Caio</TD>"_s}},
        {u"Array(\"Ana\", 4)"_s, {u"<TD align=\"center\">Ana</TD><TD align=\"center\"></TD>"_s}},
        {u"Array(\"Ana\", 0), Array(\"Bia\", 0)"_s, {u"height=\"0\""_s}},
    };
    for (const auto &caso : casos) {
        // The rows come from the scripted answer, so the layout is tested without depending on the
        // three rows inserted in CLIENTE.
        const aspshim::Run run = aspshim::run(
            sitePath(), u"Clientes.asp"_s,
            pathSetup(u"Clientes.asp"_s) + u"\r\nShimAnswer Array(\"NOME\", \"CIDADE\"), Array(%1)"_s.arg(caso.linhas));
        ASSERT_EQ(run.error, QString()) << caso.linhas.toStdString();
        for (const QString &texto : caso.contem)
            EXPECT_TRUE(run.response.contains(texto)) << caso.linhas.toStdString() << ": " << texto.toStdString()
                                                      << "\n" << run.response.toStdString();
    }

    // A statement that does not run saves nothing and gives the button back.
    QFile::remove(siteFile(u"Clientes.asp"_s));
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"STRINGSQL"_s, u"SELECT NADA FROM NENHUMA"_s}});
    openCustomer();
    EXPECT_THROW(asp::GeraArquivosGrafico(*context), shell::SilentStop);
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes.asp"_s)));
    EXPECT_TRUE(c().button(u"BitBtn16"_s).isEnabled());
}

TEST_F(AspPaginas, LoginPage)
{
    // The HTML column holds the page that a successful login is sent to, which returns below as
    // REDIRECT:inicio.asp.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Login"_s}, {u"HTML"_s, u"inicio.asp"_s}});
    useFields(u"NOME"_s, u"CAMPOHASH"_s);
    asp::GeraArquivosSenha(*context);
    EXPECT_TRUE(c().button(u"BitBtn16"_s).isEnabled());
    EXPECT_EQ(c().memo(u"MemoHtml"_s).text() + u"\r\n"_s, ansiText(siteFile(u"Clientes.html"_s)));
    EXPECT_TRUE(ansiText(siteFile(u"Clientes.html"_s)).contains(u"background=\"figuras/fundo1.gif\" bgproperties=\"fixed\""_s));
    EXPECT_EQ(checked(u"xmllint"_s, {u"--html"_s, u"--noout"_s, siteFile(u"Clientes.html"_s)}), QString());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes.asp"_s), QString());

    const QString login = u"SQL:SELECT NOME FROM CLIENTE WHERE NOME = ? AND CAMPOHASH = ?"_s;
    // A wrong password, quotes included, is bound whole and sets no session value. A match stores
    // UserID and UserRights and then redirects. On logout a ret_page on another host is dropped in
    // favour of the login page itself, while a local one is kept and gets the query string
    // appended. The Forgot request must log nothing, although an answer is queued for it.
    const struct
    {
        QString pedido;
        QString linha;
        QString resposta; // contained in the response
        QStringList log;  // among the statements, bound values, session values and mails, in order
    } casos[] = {
        {u"ShimForm \"FormName\", \"Login\"\r\nShimForm \"FormAction\", \"login\"\r\nShimForm \"Login\", \"ana\"\r\n"
         "ShimForm \"Password\", \"x' OR '1'='1\""_s,
         QString(), u"Login ou Senha estao incorretos."_s, {login, u"BIND:ana"_s, u"BIND:x' OR '1'='1"_s}},
        {u"ShimForm \"FormName\", \"Login\"\r\nShimForm \"FormAction\", \"login\"\r\nShimForm \"Login\", \"ana\"\r\n"
         "ShimForm \"Password\", \"certa\""_s,
         u"ShimAnswer Array(\"NOME\"), Array(Array(\"ana\"))"_s, u"REDIRECT:inicio.asp"_s,
         {login, u"BIND:ana"_s, u"BIND:certa"_s, u"SESSION:UserID=ana"_s, u"SESSION:UserRights=1"_s}},
        {u"ShimForm \"FormName\", \"Login\"\r\nShimForm \"FormAction\", \"logout\"\r\n"
         "ShimForm \"ret_page\", \"http://fora.example/x\""_s,
         QString(), u"REDIRECT:Clientes.asp"_s, {}},
        {u"ShimForm \"FormName\", \"Login\"\r\nShimForm \"FormAction\", \"logout\"\r\nShimForm \"ret_page\", \"menu.asp\"\r\n"
         "ShimForm \"querystring\", \"a=1\""_s,
         QString(), u"REDIRECT:menu.asp?a=1"_s, {}},
        {u"ShimQuery \"FormName\", \"Forgot\"\r\nShimQuery \"FormAction\", \"insert\"\r\nShimQuery \"login\", \"ana\""_s,
         u"ShimAnswer Array(\"NOME\"), Array(Array(\"ana\"))"_s, u"Favor informar o Login e a Senha"_s, {}},
    };
    for (const auto &caso : casos) {
        const aspshim::Run run = aspshim::run(sitePath(), u"Clientes.asp"_s,
                                              pathSetup(u"Clientes.asp"_s) + u"\r\n"_s + caso.pedido + u"\r\n"_s + caso.linha);
        ASSERT_EQ(run.error, QString()) << caso.pedido.toStdString();
        EXPECT_TRUE(run.response.contains(caso.resposta)) << caso.pedido.toStdString() << "\n" << run.response.toStdString();
        // The page empties the session values first; what it sets after is kept.
        QStringList log;
        // Connection openings and cleared session values are left out: "SESSION:UserID=" ends with
        // the equals sign and is dropped, while "SESSION:UserID=ana" stays. The remaining entries
        // keep their order.
        for (const QString &linha : run.log) {
            if (!linha.startsWith(u"OPEN:"_s) && !(linha.startsWith(u"SESSION:"_s) && linha.endsWith(u'=')))
                log << linha;
        }
        EXPECT_EQ(log, caso.log) << caso.pedido.toStdString();
    }
}

// The classic writers over an application database made elsewhere: a text key looked up and bound
// as text, and every statement the pages run prepared on Firebird.
class AspForeign : public AspSite
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function, so the macro is
        // needed to leave this one as well.
        ASSERT_NO_FATAL_FAILURE(AspSite::SetUp());
        // A skip raised in the base SetUp also returns only from there; without this check the
        // foreign tables would be added to a site that was never prepared.
        if (IsSkipped())
            return;
        addForeignTables();
        seed(u"DELETE FROM CAMPOS;\nUPDATE TABELAS SET NOME = 'PRODUTO' WHERE INDICE = 1;\n"
             "UPDATE PAGINAS SET TABELAPADRAO = 'PRODUTO', NOMEARQUIVO = 'produto' WHERE INDICE = 1;\n"_s);
        // The order of these fields matters, because the login page takes CODIGO as the first and
        // DESCRICAO as the last, with PAIS in between taking no part.
        addField(1, u"CODIGO"_s, u"TEXTO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"ORIGEM"_s, u"PRODUTO.CODIGO"_s}});
        addField(1, u"PAIS"_s, u"LISTA"_s,
                 {{u"TABELAORIGEM"_s, u"PAIS"_s}, {u"CAMPOCHAVE"_s, u"CODIGO"_s}, {u"MOSTRARCAMPO"_s, u"DESCRICAO"_s},
                  {u"TIPOCAMPO"_s, u"V"_s}});
        addField(1, u"DESCRICAO"_s, u"TEXTO"_s);
        openCustomer();
    }
};

TEST_F(AspForeign, TextKeysAndStatements)
{
    toField(u"PAIS"_s);
    asp::GeraPaginaBusca(*context);
    const QString busca = ansiText(siteFile(u"produto_Busca_PAIS.asp"_s));
    EXPECT_TRUE(busca.contains(u"adVarChar"_s)) << "PAIS is a character column";
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"produto_Busca_PAIS.asp"_s), QString());
    const aspshim::Run run = aspshim::run(sitePath(), u"produto_Busca_PAIS.asp"_s,
                                          u"ShimQuery \"chave\", \"BRA\"\r\nShimAnswer Array(\"DESCRICAO\"), Array(Array(\"Brasil\"))"_s);
    ASSERT_EQ(run.error, QString());
    EXPECT_EQ(run.log.filter(u"BIND:"_s), QStringList {u"BIND:BRA"_s});
    // The code was found, so the page must not carry the alert meant for an unknown one.
    EXPECT_FALSE(run.response.contains(u"alert"_s));

    // The head with scripts writes the lookup routine with its page.
    QFile::remove(siteFile(u"produto_Busca_PAIS.asp"_s));
    QStringList recusados;
    const QString head = asp::MontaCabecalhoHTML(*context, u"S"_s, recusados);
    EXPECT_TRUE(head.contains(u"function Locate_PAIS(Source)"_s));
    // The lazy match ends at the nearest closing tag, so two blocks are not captured as one, and
    // the dot option lets a block span lines. Script tags with a src attribute do not match this
    // opening and are passed over.
    const QRegularExpression inline_(u"<script type=\"text/javascript\">(.*?)</script>"_s,
                                     QRegularExpression::DotMatchesEverythingOption);
    int scripts = 0;
    for (auto found = inline_.globalMatch(head); found.hasNext(); ++scripts) {
        const QString path = dir.file(u"inline%1.js"_s.arg(scripts));
        writeFile(path, found.next().captured(1));
        EXPECT_EQ(checked(u"node"_s, {u"--check"_s, path}), QString());
    }
    EXPECT_EQ(scripts, 2) << "the validation routines and the lookup routine";
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"produto_Busca_PAIS.asp"_s)));
    EXPECT_TRUE(recusados.isEmpty());

    // The login page over the text key: the first field row the login, the last the password.
    asp::GeraArquivosSenha(*context);
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"produto.asp"_s), QString());

    // The statements are written out by hand and prepared on the real database, which catches a
    // wrong column or a syntax error that the shim's scripted answers would let through. An empty
    // reply means that Firebird accepted the statement.
    for (const QString &sql :
         {u"SELECT DESCRICAO FROM PAIS WHERE CODIGO = ?"_s, u"SELECT CODIGO FROM PRODUTO WHERE CODIGO = ? AND DESCRICAO = ?"_s,
          u"SELECT * FROM PRODUTO WHERE (1=1) AND PRODUTO.CODIGO>=?"_s,
          u"SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
          "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"_s,
          u"SELECT NOTAS FROM PRODUTO WHERE CODIGO = ?"_s})
        EXPECT_EQ(preparingSays(dados->BancoOrigem, sql), QString()) << sql.toStdString();
    const QString pagina = ansiText(siteFile(u"produto.asp"_s));
    // This ties the hand-written login statement to what the page really contains. If the
    // generator's wording changes, the list above has to change with it.
    EXPECT_TRUE(pagina.contains(u"\"SELECT CODIGO FROM PRODUTO WHERE CODIGO = ? AND DESCRICAO = ?\""_s));
}
