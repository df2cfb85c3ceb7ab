/*
 * Checks the menus generated for a classic ASP site: the drop-down bar in header.html with the
 * start page, and the page of a vertical menu with its template and script. A test seeds menu
 * rows, opens the page, presses the button of the installed tab and compares the written files.
 * For the vertical menu MenuVerticalEnter() is called after openPage() and before the button.
 * Where the ASP runner is available, two of the tests also render the site and check that the
 * placeholders are filled.
 */
#include "classic_site.h"

#include "generation/asp/MenuASP.h"
#include "generation/commands/MenuVertical.h"
#include "generation/commands/ProjectBuild.h"
#include "repository/RepositoryFilters.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"

#include <QDate>
#include <QDir>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace asp = generation::asp;
namespace filters = repository::filters;
using generation::texto;

// An "ASP" project with two systems, the tab "Menu Vertical" installed and the menu's pictures in
// the program folder.
class MenuAsp : public ClassicSiteTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClassicSiteTest::SetUp());
        seed(u"INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (2, 1, 'Compras');\n"_s);
        update(u"PROJETO"_s, u"PROJETO"_s, 1,
               {{u"TIPOMENU"_s, u"1"_s}, {u"TITULO"_s, u"Loja & Cia"_s}});
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"LARGURATAB"_s, 780}});
        // Here asp is the fixture's member. In asp::metadeDaLargura further down the same word is
        // the namespace, because a name before :: is looked up among namespaces and types only.
        vertical = &generation::commands::installMenuVertical(*asp);
        // Each file is filled with its own name, which is enough because the tests look only at
        // whether the copies exist.
        for (const QString &asset : assets())
            writeFile(programPath() + u"/figuras/"_s + asset, asset);
    }

    // The files the menu needs beside the pages. SetUp puts them into the program folder and the
    // first test expects them all in the site, sorted by their endings.
    static QStringList assets()
    {
        return {u"bg_06.gif"_s,   u"bg_20.gif"_s,    u"fundo_01.jpg"_s, u"round10.gif"_s, u"round10a.gif"_s,
                u"seta_dir.gif"_s, u"topo_100.jpg"_s, u"casa.jpg"_s,     u"menu.js"_s,     u"menu.css"_s,
                u"pagina1.css"_s};
    }

    // HORIZONTAL is the position in the bar. The row with VERTICAL 0 is the bar entry itself and
    // higher numbers are the items below it. The parameter vertical hides the member of that name
    // in here.
    void menuRow(int sistema, int horizontal, int vertical, const QString &descricao, const QString &http = QString(),
                 const QString &ativo = u"S"_s)
    {
        // Only the description has its quotes doubled, so ativo and http must not contain any. The
        // three texts go into one arg() call, which fills them in a single pass and so leaves a
        // percent sign with a digit inside a text alone.
        seed(u"INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, HTTP) "
             "VALUES (0, 1, %1, 'x', %2, %3, '%4', '%5', '%6');\n"_s.arg(sistema)
                 .arg(horizontal)
                 .arg(vertical)
                 .arg(ativo, QString(descricao).replace(u"'"_s, u"''"_s), http));
    }

    // Adds an item to the vertical menu of page 1, with ordem as its place. Quotes are not doubled
    // here, so the texts must have none.
    void verticalItem(int ordem, const QString &descricao, const QString &http, const QString &ativo = u"S"_s)
    {
        seed(u"INSERT INTO MENUVERTICAL (INDICE, PROJETO, PAGINA, ITEM, VERTICAL, ATIVO, DESCRICAO, HTTP) "
             "VALUES (0, 1, 1, 'x', %1, '%2', '%3', '%4');\n"_s.arg(ordem)
                 .arg(ativo, descricao, http));
    }

    // Points at the object that installMenuVertical returned by reference; the fixture does not
    // delete it.
    generation::commands::MenuVertical *vertical = nullptr;
};

TEST_F(MenuAsp, OneBarOfTheActiveItemsOfEverySystem)
{
    menuRow(1, 1, 0, u"Cadastros"_s);
    menuRow(1, 1, 1, u"Clientes"_s, u"clientes.asp"_s);
    menuRow(1, 1, 2, u"Antigo"_s, u"antigo.asp"_s, u"N"_s);
    // A leading "+" makes an item without a link: the sign is removed, the text stays and nada.asp
    // appears nowhere.
    menuRow(1, 1, 3, u"+Relatórios & listas"_s, u"nada.asp"_s);
    menuRow(2, 2, 0, u"Compras"_s);
    menuRow(2, 2, 1, u"Pedidos <novos>"_s, u"pedidos.asp?a=1&b=\"2\""_s);
    // A bar position with no row of VERTICAL 0 gives no entry.
    menuRow(2, 3, 1, u"Sem barra"_s, u"orfao.asp"_s);
    // The menu code is trimmed of its outer spaces and written as markup, not escaped, so the b
    // tags survive.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"CODIGOMENU"_s, u"  <b>Versão 2</b> "_s}, {u"IMAGEM"_s, u"logo.jpg"_s}});
    // The project's own picture comes from the folder usuarios, while the menu's pictures lie
    // directly in figuras.
    writeFile(programPath() + u"/figuras/usuarios/logo.jpg"_s, u"logo"_s);
    openPage();

    generation::commands::installProjectBuild(*asp);
    button(u"GerarPaginaMenu"_s).press();

    const QString header = written(u"header.html"_s);
    // Two entries, "Cadastros" and "Compras"; position 3 gives none.
    EXPECT_EQ(header.count(u"<li class=\"submenu\">"_s), 2) << header.toStdString();
    // The first two fragments together cover the bar from its ul to the closing one, so the order
    // of entries and items is checked too. In the address, & and the quotes must be entities to
    // stay inside the href.
    for (const QString &entry :
         {u"<ul id=\"menu_dropdown\" class=\"menubar\">\r\n<li class=\"submenu\"><a href=\"#\">Cadastros</a>\r\n"
          "<ul class=\"menu\">\r\n<li class=\"item\"><a href=\"clientes.asp\">Clientes</a></li>\r\n"
          "<li class=\"item\">Relat\u00f3rios &amp; listas</li>\r\n</ul>\r\n</li>\r\n"
          "<li class=\"submenu\"><a href=\"#\">Compras</a>\r\n<ul class=\"menu\">\r\n"_s,
          u"<li class=\"item\"><a href=\"pedidos.asp?a=1&amp;b=&quot;2&quot;\">Pedidos &lt;novos&gt;</a></li>\r\n</ul>\r\n</li>\r\n</ul>"_s,
          u"<link href=\"css/pagina1.css\" rel=\"stylesheet\" type=\"text/css\" />"_s,
          u"<table width=\"780\" border=\"0\""_s, u"<td><b>Vers\u00e3o 2</b></td>\r\n</tr>"_s})
        EXPECT_TRUE(header.contains(entry)) << entry.toStdString() << "\n" << header.toStdString();
    // One inactive item, one item without a bar entry and one address dropped by the "+".
    for (const QString &absent : {u"Antigo"_s, u"orfao.asp"_s, u"nada.asp"_s})
        EXPECT_FALSE(header.contains(absent)) << absent.toStdString();
    // Served as the meta says: a copy that declares the code page is well-formed XML.
    const QString declarado = dir.file(u"header.xml"_s);
    // XML without a declaration is read as UTF-8. As XML the check is also stricter than with
    // --html: tags left open and bare ampersands are errors.
    writeFile(declarado, u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"_s + header);
    EXPECT_EQ(checked(u"xmllint"_s, {u"--noout"_s, declarado}), QString());
    // The menu rows stay on every system's active items.
    EXPECT_EQ(dados->Menu.selectSql().line(2), filters::activeMenuForAsp().text);

    for (const QString &asset : assets()) {
        // The ending picks the folder: menu.js goes to js, menu.css to css and everything else,
        // such as casa.jpg, to img.
        const QString folder = asset.endsWith(u".js"_s) ? u"js"_s : asset.endsWith(u".css"_s) ? u"css"_s : u"img"_s;
        EXPECT_TRUE(QFileInfo::exists(siteFile(folder + u'/' + asset))) << asset.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"figuras/logo.jpg"_s)));

    const QString inicio = written(u"inicio.html"_s);
    EXPECT_TRUE(inicio.contains(u"<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" "
                                "topmargin=\"0\">"_s));
    EXPECT_TRUE(inicio.contains(u"<font size=\"6\">Loja &amp; Cia</font>"_s));
    EXPECT_TRUE(inicio.contains(u"<img src=\"figuras/logo.jpg\" border=\"0\">"_s));
    // In the template {Footer} is still a placeholder. It must be gone from the rendered page
    // below.
    EXPECT_TRUE(inicio.endsWith(u"   {Footer}\r\n</body>\r\n</html>\r\n"_s));
    EXPECT_EQ(checked(u"xmllint"_s, {u"--html"_s, u"--noout"_s, siteFile(u"inicio.html"_s)}), QString());

    // The checks of the written files have already run at this point; only rendering is skipped
    // when the runner is not there.
    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    ASSERT_NO_FATAL_FAILURE(writeSite());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"inicio.asp"_s), QString());
    const aspshim::Run run = render(u"inicio.asp"_s);
    ASSERT_EQ(run.error, QString());
    EXPECT_TRUE(run.response.contains(u"Loja &amp; Cia"_s)) << run.response.toStdString();
    // The footer is filled in at run time with the current year, so the expected text is built
    // from today's date.
    EXPECT_TRUE(run.response.contains(u"Copyright: %1 Equipe &quot;Pelmora&quot;"_s.arg(QDate::currentDate().year())))
        << run.response.toStdString();
    EXPECT_FALSE(run.response.contains(u"{Footer}"_s));
}

TEST_F(MenuAsp, HalfWidthIsWrittenWithAPoint)
{
    // An odd width gives a half, 781 to 390.5, while an even one has no decimals, 780 to 390. A
    // missing width gives 0.
    const struct
    {
        QString largura, metade;
    } casos[] = {{u"780"_s, u"390"_s}, {u"781"_s, u"390.5"_s}, {u"600"_s, u"300"_s}, {QString(), u"0"_s}};
    for (const auto &caso : casos)
        EXPECT_EQ(asp::metadeDaLargura(caso.largura), caso.metade) << caso.largura.toStdString();
}

TEST_F(MenuAsp, VerticalMenuPage)
{
    // The odd width shows up as 390.5 in the template, and SEGURANCA "S" as the CheckSecurity call
    // in the script.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Menu Vertical"_s}, {u"LARGURATAB"_s, 781}, {u"SEGURANCA"_s, u"S"_s}});
    // The description carries what looks like a placeholder, and both texts carry an ampersand, so
    // that escaping can be checked in the template and in the script.
    verticalItem(1, u"Clientes {FormTitle} & amigos"_s, u"clientes.asp?x=1&y=2"_s);
    verticalItem(2, u"Fora de uso"_s, u"velho.asp"_s, u"N"_s);
    verticalItem(3, u"Pedidos"_s, u"pedidos.asp"_s);
    openPage();
    vertical->MenuVerticalEnter();
    // Two of three, because the tab starts with only the active items listed.
    ASSERT_EQ(dados->MenuVert.recordCount(), 2);
    // The cursor is put on the last item, "Pedidos", so that the check after the press can tell
    // whether generating gives the position back.
    dados->MenuVert.last();

    button(u"BitBtn10"_s).press();
    EXPECT_TRUE(button(u"BitBtn10"_s).isEnabled());
    EXPECT_TRUE(c().memo(u"MemoMenuVertical"_s).isVisible());
    EXPECT_EQ(texto(dados->MenuVert, u"DESCRICAO"_s), u"Pedidos"_s);
    const QString modelo = written(u"Clientes.html"_s);
    // The memo shows the template without its final line break.
    EXPECT_EQ(c().memo(u"MemoMenuVertical"_s).text() + u"\r\n"_s, modelo);
    EXPECT_EQ(modelo.count(u"<table width=\"390.5\" bordercolor=\"#111111\" align=\"left\">"_s), 2) << modelo.toStdString();
    EXPECT_TRUE(modelo.contains(u"<a href=\"{Field1}\"><font face=\"Tahoma\" size=\"2\" color=\"#395A6A\">Clientes "
                                "&#123;FormTitle&#125; &amp; amigos</font></a>"_s));
    // Fields are numbered as they are written, not by VERTICAL: "Pedidos" has 3 there but becomes
    // Field2, as the inactive item is left out.
    EXPECT_TRUE(modelo.contains(u"<a href=\"{Field2}\"><font face=\"Tahoma\" size=\"2\" color=\"#395A6A\">Pedidos</font></a>"_s));
    EXPECT_FALSE(modelo.contains(u"Fora de uso"_s));
    EXPECT_TRUE(modelo.contains(u"<!--EndFormAdminMenu-->\r\n<!--BeginFormAdminMenuFooter-->\r\n"
                                "<!--EndFormAdminMenuFooter-->\r\n{Footer}\r\n</body>\r\n</html>\r\n"_s));
    EXPECT_EQ(checked(u"xmllint"_s, {u"--html"_s, u"--noout"_s, siteFile(u"Clientes.html"_s)}), QString());
    const QString script = written(u"Clientes.asp"_s);
    EXPECT_TRUE(script.contains(u"<!-- #INCLUDE FILE=\"Common.asp\" -->\r\n<!-- #INCLUDE FILE=\"Header1.asp\" -->\r\n"
                                "<!-- #INCLUDE FILE=\"Footer.asp\" -->\r\n"_s));
    EXPECT_TRUE(script.contains(u"sTemplateFileName = \"Clientes.html\"\r\nCheckSecurity(2)\r\n"_s));
    // The addresses are already escaped in the script, so the values can go into the href of the
    // template as they are.
    EXPECT_TRUE(script.contains(u"  fldField1 = \"clientes.asp?x=1&amp;y=2\"\r\n  fldField2 = \"pedidos.asp\"\r\n"_s));

    // Unticked, the page lists the inactive items too.
    c().control<shell::CheckBox>(u"CheckBox3"_s).setChecked(false);
    // Unticking is enough to list the rows again; the tab need not be entered a second time.
    EXPECT_EQ(dados->MenuVert.recordCount(), 3);
    button(u"BitBtn10"_s).press();
    EXPECT_TRUE(written(u"Clientes.html"_s).contains(u">Fora de uso</font>"_s));
    // With the inactive item in second place "Pedidos" moves on to Field3.
    EXPECT_TRUE(written(u"Clientes.asp"_s).contains(u"  SetVar \"Field3\", fldField3\r\n"_s));

    if (!aspshim::available())
        GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    ASSERT_NO_FATAL_FAILURE(writeSite());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes.asp"_s), QString());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Header1.asp"_s), QString());
    // Rendered without a logged-in session, the protected page must answer with a redirect instead
    // of the menu.
    const aspshim::Run semSessao = render(u"Clientes.asp"_s);
    ASSERT_EQ(semSessao.error, QString());
    EXPECT_TRUE(semSessao.response.contains(u"REDIRECT:"_s)) << semSessao.response.toStdString();
    // The flag is read while generating, so the page is opened again and the script written anew
    // before it can be rendered without a session. The box is still unticked, which is why
    // velho.asp is expected in the response.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"SEGURANCA"_s, u"N"_s}});
    openPage();
    button(u"BitBtn10"_s).press();
    const aspshim::Run run = render(u"Clientes.asp"_s);
    ASSERT_EQ(run.error, QString());
    // A brace of an item's text is no placeholder.
    for (const QString &text : {u"Menu do Administrador"_s, u"<a href=\"clientes.asp?x=1&amp;y=2\">"_s,
                                u"Clientes &#123;FormTitle&#125; &amp; amigos"_s,
                                u"<a href=\"velho.asp\">"_s, u"<div class=\"cabecalho\">Portal</div>"_s})
        EXPECT_TRUE(run.response.contains(text)) << text.toStdString() << "\n" << run.response.toStdString();
    // A numbered field left over would mean that the template and the script disagree on the count
    // of items.
    EXPECT_FALSE(run.response.contains(u"{Field"_s));
}

TEST_F(MenuAsp, AFailedSaveIsToldAndGivesItemAndButtonBack)
{
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Menu Vertical"_s}});
    verticalItem(1, u"Clientes"_s, u"clientes.asp"_s);
    verticalItem(2, u"Pedidos"_s, u"pedidos.asp"_s);
    openPage();
    vertical->MenuVerticalEnter();
    // Moves off the first item, so the check below shows that the position is restored after a
    // failure too.
    dados->MenuVert.last();
    // A folder in the script's place: it cannot be saved, and the template is not written.
    ASSERT_TRUE(QDir().mkpath(siteFile(u"Clientes.asp"_s)));
    button(u"BitBtn10"_s).press();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().constLast().text, u"Erro na Tentativa de Escrita dos fontes"_s);
    // The script is saved first and its failure stops the work, so the template must not appear.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes.html"_s)));
    EXPECT_TRUE(button(u"BitBtn10"_s).isEnabled());
    EXPECT_EQ(texto(dados->MenuVert, u"DESCRICAO"_s), u"Pedidos"_s);
    // Controls left disabled would keep the grid from following the dataset after the failure.
    EXPECT_FALSE(dados->MenuVert.controlsDisabled());
}

TEST_F(MenuAsp, LinkingAnItemToAPageAndSavingTheMenuCode)
{
    seed(u"INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO) "
         "VALUES (0, 1, 1, 'Agenda', 'Banco de Dados', 'agenda');\n"_s);
    verticalItem(1, u"Clientes"_s, u"clientes.asp"_s);
    verticalItem(2, u"Compromissos"_s, QString());
    openPage();
    // The seeded page makes two, so the one that owns the vertical items is made current before
    // the tab is entered.
    ASSERT_TRUE(dados->Paginas.locate(u"NOMEARQUIVO"_s, u"Clientes"_s));
    vertical->MenuVerticalEnter();
    // The pages by title: "Agenda" first.
    EXPECT_EQ(texto(vertical->Paginas, u"NOMEARQUIVO"_s), u"agenda"_s);
    // The link goes to the current item, here "Compromissos", which has no address yet.
    dados->MenuVert.last();
    button(u"VinculoURL"_s).press();
    // Reading the table with a query of its own shows what was stored, not just what the edited
    // dataset holds.
    db::Dataset check(observer);
    check.selectSql().setLines({u"SELECT HTTP FROM MENUVERTICAL WHERE DESCRICAO = 'Compromissos'"_s});
    check.open();
    // The address is the target page's file name with .asp added: "agenda" becomes "agenda.asp".
    EXPECT_EQ(texto(check, u"HTTP"_s), u"agenda.asp"_s);
    // Back in Browse, the item's change has been posted and no edit is left open.
    EXPECT_EQ(dados->MenuVert.state(), db::DataSetState::Browse);

    db::Dataset &projeto = dados->Projeto;
    // The edit is left open on purpose: the button has to post it.
    projeto.edit();
    projeto.fieldByName(u"CODIGOMENU"_s).setAsString(u"<i>novo</i>"_s);
    button(u"BotaoGravarProjeto"_s).press();
    EXPECT_EQ(projeto.state(), db::DataSetState::Browse);
    // The query is closed before its text is replaced and opened again for the second check.
    check.close();
    check.selectSql().setLines({u"SELECT CODIGOMENU FROM PROJETO WHERE PROJETO = 1"_s});
    check.open();
    EXPECT_EQ(texto(check, u"CODIGOMENU"_s), u"<i>novo</i>"_s);
    // A press with nothing being edited changes nothing.
    button(u"BotaoGravarProjeto"_s).press();
    // The button accepts a dataset that is not in edit state and leaves it in Browse.
    EXPECT_EQ(projeto.state(), db::DataSetState::Browse);
}
