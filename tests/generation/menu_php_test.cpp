/*
 * Runs php::GeraMenuPHP on seeded rows and checks the PHP menu files it writes, by bytes where the
 * encoding counts and by ordered fragments elsewhere. A test first stores its systems and menu
 * rows with seed, update and addMenu, then calls openProject to place the data sets on one system,
 * and then runs the generator on the fixture's context. Rows meant for project 24 have to be
 * stored before becomeProject24, which rewrites their project number. Some tests end by looking at
 * the data sets themselves, because the generator has to leave them on the system that was open.
 */
#include "generation_fixture.h"

#include "generation/php/MenuPHP.h"
#include "generation/support/GenerationError.h"
#include "repository/RepositoryFilters.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;
namespace filters = repository::filters;

namespace {

// Leaves its brace open on purpose: the generator has to write a closing brace behind whatever
// this guards, or the page would not parse.
const QString Guard = u"if ($_SESSION['IDUSUARIO'] == 1) {"_s;

// The positions of the texts in the page, in the order given; -1 where one is missing or out of order.
QList<qsizetype> inOrder(const QString &page, const QStringList &texts)
{
    QList<qsizetype> positions;
    qsizetype from = 0;
    for (const QString &text : texts) {
        // After one miss `from` stays -1, so the texts behind it count as missing too, even if the
        // page holds them. For the page "abc" the texts "b", "a", "c" give 1, -1, -1.
        const qsizetype at = from < 0 ? -1 : page.indexOf(text, from);
        positions << at;
        // Going on behind the match keeps one occurrence from answering for two equal texts.
        from = at < 0 ? -1 : at + text.size();
    }
    return positions;
}

bool allFound(const QList<qsizetype> &positions)
{
    // An empty list passes, as it holds no -1.
    return !positions.contains(-1);
}

// Escapes nothing, so callers pass link and caption as the page should hold them, with & already
// written as an entity. The two-argument arg fills both places in one pass, so a %2 inside the
// link would stay as it is.
QString item(const QString &href, const QString &caption)
{
    return u"<li><a class=\"dropdown-item\" href=\"%1\">%2</a></li>"_s.arg(href, caption);
}

// The dropdown captions of a menu file, in order.
QStringList dropdowns(const QString &page)
{
    // Submenu heads carry the class "dropdown-item dropdown-toggle" and so do not match. The
    // caption has to run straight up to the closing tag, with no markup inside it.
    static const QRegularExpression toggle(u"class=\"nav-link dropdown-toggle\"[^>]*>([^<]*)</a>"_s);
    QStringList captions;
    for (const QRegularExpressionMatch &match : toggle.globalMatch(page))
        captions << match.captured(1);
    return captions;
}

} // namespace

// Adds menu rows and the change of project to the common fixture. m_projeto has to agree with the
// project number stored in the tables, because addMenu and openProject both build on it.
class MenuPhp : public GenerationTest
{
protected:
    void SetUp() override
    {
        // Leaves SetUp if the base fixture failed, so that no rows are stored on top of a
        // half-made setup.
        ASSERT_NO_FATAL_FAILURE(GenerationTest::SetUp());
        // With 1 the menu files are written; the test that stores 2 here expects none of them.
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPOMENU"_s, u"1"_s}});
        // The doubled apostrophe is SQL's escape, so the name is stored with d'Ouro. Together with
        // the angle brackets, the & and the double quotes it exercises the escaping in both the
        // bar and the pills.
        seed(u"INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (3, 1, 'Compras <&> \"d''Ouro\"');\n"_s);
    }

    // Inserts one row. An entry in `columns` replaces the default of the same name, as ATIVO with
    // "N" does, and a name without a default, such as PROGRAMACAOPHP, is appended to the
    // statement.
    void addMenu(int sistema, int horizontal, int vertical, const QString &descricao, const QString &http,
                 const QList<Coluna> &columns = {})
    {
        QStringList names = {u"INDICE"_s, u"PROJETO"_s, u"SISTEMA"_s, u"ITEM"_s, u"HORIZONTAL"_s, u"VERTICAL"_s,
                             u"DESCRICAO"_s, u"HTTP"_s, u"ATIVO"_s, u"SUBMENU"_s, u"ITEMSUBMENU"_s};
        // ITEMSUBMENU counts up from call to call, so rows that share HORIZONTAL and VERTICAL
        // still differ by the order in which they were added.
        QList<QVariant> values = {0, m_projeto, sistema, u"x"_s, horizontal, vertical, descricao, http, u"S"_s, u"N"_s,
                                  ++m_ordem};
        for (const auto &[column, value] : columns) {
            // Overwriting in place keeps a column from being named twice in the INSERT. Both
            // branches keep `names` and `values` the same length, which the statement below relies
            // on.
            const qsizetype at = names.indexOf(column);
            if (at >= 0) {
                values[at] = value;
            } else {
                names << column;
                values << value;
            }
        }
        QStringList literals;
        // Ints are written bare, other types as quoted text with their apostrophes doubled. A null
        // value would therefore become '' and not NULL.
        for (const QVariant &value : values)
            literals << (value.typeId() == QMetaType::Int ? value.toString()
                                                         : u'\'' + value.toString().replace(u'\'', u"''"_s) + u'\'');
        seed(u"INSERT INTO MENU (%1) VALUES (%2);\n"_s.arg(names.join(u", "_s), literals.join(u", "_s)));
    }

    // Makes the project number 24, which has dropdowns of its own.
    void becomeProject24()
    {
        // Without a WHERE these updates move whatever has been stored so far, while m_projeto
        // makes later addMenu and openProject calls use 24. A system seeded afterwards with a
        // literal 1 would stay behind.
        seed(u"UPDATE PROJETO SET PROJETO = 24;\nUPDATE PROJETO_USUARIO SET PROJETO = 24;\n"
             "UPDATE SISTEMA SET PROJETO = 24;\nUPDATE MENU SET PROJETO = 24;\n"_s);
        m_projeto = 24;
    }

    // Opens the project and its systems as the project opening does, on the system `sistema`.
    void openProject(int sistema)
    {
        filters::refilter(dados->Projeto, 3, filters::projectsOfUser(1));
        filters::refilter(dados->Sistema, 1, filters::systemsOfProject(m_projeto));
        // The system has to be found before the menu is filtered to it. A failed ASSERT leaves
        // this helper but not the test, which is why callers wrap openProject in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(dados->Sistema.locate(u"INDICE"_s, sistema));
        filters::refilter(dados->Menu, 2, filters::menuOfSystem(m_projeto, sistema));
    }

    QString menu(int sistema) const { return phpText(siteFile(u"menu%1.php"_s.arg(sistema))); }

    int m_projeto = 1;
    // The last ITEMSUBMENU handed out; the first row of a test gets 1.
    int m_ordem = 0;
};

// Opens the project on system 3 but checks the files of systems 1 and 3, so the bars cannot depend
// on which system happens to be open.
TEST_F(MenuPhp, EachSystemGetsItsBarOfActiveItemsAndThePillsSwitchBetweenThem)
{
    addMenu(1, 0, 1, u"Clientes"_s, u"/Cadastros/Cliente/Clientes.php"_s);
    addMenu(1, 0, 2, u"Antigos"_s, u"/cadastros/antigo/antigos.php"_s, {{u"ATIVO"_s, u"N"_s}});
    // The blanks before the guard and the line break behind it must be trimmed in the page. The
    // link tests lower case and the escaping of & together, and the caption has to keep its
    // capital.
    addMenu(1, 0, 3, u"Só o dono <b>\"1\"</b>"_s, u"/Cadastros/Dono.php?a=1&b=2"_s, {{u"PROGRAMACAOPHP"_s, u"  "_s + Guard + u"\r\n"_s}});
    addMenu(1, 4, 1, u"Backup"_s, u"/utilitarios/backup.php"_s);
    // HORIZONTAL 1 has no dropdown in project 1, so this row must not show up although it is
    // active.
    addMenu(1, 1, 1, u"Lançar"_s, u"/lancar.php"_s);
    addMenu(3, 0, 1, u"Fornecedores"_s, u"/Cadastros/Fornecedor/Fornecedores.php"_s);
    ASSERT_NO_FATAL_FAILURE(openProject(3));

    php::GeraMenuPHP(*context);

    // The number in menu1.php and menu3.php is the system's. The 1 in menu_horizontal1.php is not
    // the open system, which is 3 here.
    for (const QString &file : {u"menu1.php"_s, u"menu3.php"_s, u"menu_horizontal1.php"_s}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = fileBytes(siteFile(file));
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // Equal counts mean that no line feed stands without its carriage return.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        EXPECT_EQ(phpLintErrors(siteFile(file)), QString());
    }
    EXPECT_TRUE(messages().isEmpty());

    const QString vendas = menu(1);
    EXPECT_TRUE(vendas.contains(u"header(\"location:index.html\");"_s));
    EXPECT_TRUE(vendas.contains(u"include 'conexao.php';"_s));
    EXPECT_TRUE(vendas.contains(u"WHERE IDUSUARIO = ? AND TITULO = 'PERFIL'\");"_s));
    EXPECT_TRUE(vendas.contains(u"<a class=\"navbar-brand\" href=\"/principal.php?banner=S&sistema=1\"><span><i class=\"bi "
                                "bi-house\"></i> Vendas </span></a>"_s));
    // Only the active items, their links in lower case, the texts escaped; the guard around its item.
    EXPECT_TRUE(vendas.contains(item(u"/cadastros/cliente/clientes.php"_s, u"Clientes"_s)));
    EXPECT_FALSE(vendas.contains(u"Antigos"_s));
    EXPECT_FALSE(vendas.contains(u"Fornecedores"_s));
    // Guard, item and closing brace are compared as one text, so nothing may come between them.
    // The tabs are put in front here because item() builds the entry without indentation.
    EXPECT_TRUE(vendas.contains(u"<?php\r\n"_s + Guard + u"?>\r\n"_s
                                + item(u"/cadastros/dono.php?a=1&amp;b=2"_s,
                                       u"Só o dono &lt;b&gt;&quot;1&quot;&lt;/b&gt;"_s).prepend(u"\t\t\t\t\t"_s)
                                + u"\r\n<?php } ?>"_s));
    // Project 1 has "Cadastro" and "Utilitários" only; the fixed items stand around the row of HORIZONTAL 4.
    EXPECT_EQ(dropdowns(vendas), QStringList({u"Cadastro"_s, u"Utilitários"_s}));
    EXPECT_FALSE(vendas.contains(u"Lançar"_s));
    // The search goes on from the caption "Utilitários", so a match earlier in the page cannot
    // stand in for one of these entries.
    EXPECT_TRUE(allFound(inOrder(vendas, {u"Utilitários"_s, item(u"/cadastros/empresas/empresas.php"_s, u"Cadastro da Empresa"_s),
                                          item(u"#.php"_s, u"Controle de Acesso"_s), item(u"/utilitarios/backup.php"_s, u"Backup"_s),
                                          item(u"/sobre.php"_s, u"Sobre"_s), u"action=\"/desconectar.php\""_s,
                                          u"</nav>"_s})));

    const QString compras = menu(3);
    EXPECT_TRUE(compras.contains(u"bi-house\"></i> Compras &lt;&amp;&gt; &quot;d&#039;Ouro&quot; </span>"_s));
    EXPECT_TRUE(compras.contains(item(u"/cadastros/fornecedor/fornecedores.php"_s, u"Fornecedores"_s)));
    EXPECT_FALSE(compras.contains(u"Clientes"_s));

    const QString pills = phpText(siteFile(u"menu_horizontal1.php"_s));
    // The pills link with banner=N where the brand link of the bar has banner=S, and system 1 has
    // to come before system 3.
    EXPECT_TRUE(allFound(inOrder(pills, {u"<div class=\"alert alert-secondary\" role=\"alert\">"_s,
                                         u"<ul class=\"nav nav-pills mb-3\" id=\"pills-tab\" role=\"tablist\">"_s,
                                         u"href=\"/principal.php?banner=N&sistema=1\">Vendas</a>"_s,
                                         u"href=\"/principal.php?banner=N&sistema=3\">Compras &lt;&amp;&gt;"_s})));
    EXPECT_EQ(pills.count(u"id=\"pills-home-tab\""_s), 2);
    EXPECT_FALSE(pills.contains(u"</ul>"_s));

    // The system worked on before, and its menu items, are current again.
    EXPECT_EQ(dados->Sistema.fieldByName(u"INDICE"_s).asInteger(), 3);
    // The system number is part of the text while the project stays a parameter, so this line
    // tells which system the menu was last filtered to.
    EXPECT_EQ(dados->Menu.selectSql().line(2), u"WHERE PROJETO=:PROJETO AND SISTEMA=3 AND ATIVO='S' "_s);
    EXPECT_TRUE(dados->Menu.isActive());
    // Reading a row as well shows that the query was run again and not just its text put back.
    EXPECT_EQ(dados->Menu.fieldByName(u"DESCRICAO"_s).asString(), u"Fornecedores"_s);
}

// Rows with the HORIZONTAL and VERTICAL of a submenu head go into that submenu. "Clientes" and
// "Guardado" share 0 and 1 with "Pessoas", while "Fora" at 0 and 2 becomes an item beside it.
TEST_F(MenuPhp, ASubmenuHoldsTheRowsThatFollowItInItsPlace)
{
    addMenu(1, 0, 1, u"Pessoas"_s, u"#"_s, {{u"SUBMENU"_s, u"S"_s}, {u"PROGRAMACAOPHP"_s, Guard}});
    addMenu(1, 0, 1, u"Clientes"_s, u"/Clientes.php"_s);
    addMenu(1, 0, 1, u"Guardado"_s, u"/Guardado.php"_s, {{u"PROGRAMACAOPHP"_s, Guard}});
    addMenu(1, 0, 2, u"Fora"_s, u"/fora.php"_s);
    addMenu(1, 0, 3, u"Vazio"_s, u"#"_s, {{u"SUBMENU"_s, u"S"_s}});
    // Shares VERTICAL 3 with the head "Vazio" but not its HORIZONTAL, so it belongs to
    // "Utilitários" and that submenu stays empty.
    addMenu(1, 4, 3, u"Outra seção"_s, u"/outra.php"_s);
    ASSERT_NO_FATAL_FAILURE(openProject(1));

    php::GeraMenuPHP(*context);

    const QString page = menu(1);
    EXPECT_EQ(phpLintErrors(siteFile(u"menu1.php"_s)), QString());
    const QString head = u"<a class=\"dropdown-item dropdown-toggle\" href=\"#\" data-bs-toggle=\"dropdown\">%1</a>"_s;
    // The guard of the head in "Cadastro" stands around the whole submenu.
    EXPECT_TRUE(allFound(inOrder(page, {u"<?php\r\n"_s + Guard + u"?>\r\n\t\t\t\t\t<li class=\"dropdown-submenu\">"_s,
                                        head.arg(u"Pessoas"_s), u"<ul class=\"dropdown-menu\">"_s,
                                        item(u"/clientes.php"_s, u"Clientes"_s),
                                        u"<?php\r\n"_s + Guard + u"?>\r\n"_s, item(u"/guardado.php"_s, u"Guardado"_s),
                                        u"<?php } ?>"_s, u"</ul>"_s, u"</li>\r\n<?php } ?>"_s,
                                        item(u"/fora.php"_s, u"Fora"_s), head.arg(u"Vazio"_s),
                                        u"<ul class=\"dropdown-menu\">\r\n\t\t\t\t\t\t</ul>"_s, u"Utilitários"_s,
                                        item(u"/outra.php"_s, u"Outra seção"_s)})));
    // inOrder would let further closing braces pass between its texts. The count admits just the
    // two that belong to "Pessoas" and "Guardado".
    EXPECT_EQ(page.count(u"<?php } ?>"_s), 2);
}

// Gives three systems the same rows, so that the differences between their pages come from the
// system and not from the data.
TEST_F(MenuPhp, Project24HasDropdownsByItsSystem)
{
    // Stored under project 1 like the rows below, and moved along with them by becomeProject24.
    seed(u"INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (2, 1, 'Clínica');\n"
         "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (8, 1, 'Financeiro');\n"_s);
    for (int sistema : {1, 2, 8}) {
        addMenu(sistema, 1, 1, u"Um"_s, u"/um.php"_s);
        addMenu(sistema, 2, 1, u"Dois"_s, u"/dois.php"_s);
        addMenu(sistema, 3, 1, u"Três"_s, u"/tres.php"_s, {{u"PROGRAMACAOPHP"_s, Guard}});
        addMenu(sistema, 3, 2, u"Cabeça"_s, u"#"_s, {{u"SUBMENU"_s, u"S"_s}, {u"PROGRAMACAOPHP"_s, u"if (false) {"_s}});
    }
    becomeProject24();
    ASSERT_NO_FATAL_FAILURE(openProject(1));

    php::GeraMenuPHP(*context);

    struct Expected
    {
        int sistema;
        QStringList dropdowns;
        QString relatorios; // the first item of "Relatórios"
    };
    // In systems 1 and 2 "Relatórios" takes the rows with HORIZONTAL 3 and so leads to "Três". In
    // system 8 it takes "Dois", with HORIZONTAL 2, and both the guarded "Três" and "Cabeça" must
    // be missing.
    for (const Expected &expected :
         {Expected {1, {u"Cadastro"_s, u"Lançamentos"_s, u"Relatórios"_s, u"Utilitários"_s}, u"Três"_s},
          Expected {2, {u"Cadastro"_s, u"Marcação"_s, u"Atendimento"_s, u"Relatórios"_s, u"Utilitários"_s}, u"Três"_s},
          Expected {8, {u"Cadastro"_s, u"Lançamentos"_s, u"Relatórios"_s, u"Utilitários"_s}, u"Dois"_s}}) {
        SCOPED_TRACE(expected.sistema);
        const QString page = menu(expected.sistema);
        EXPECT_EQ(phpLintErrors(siteFile(u"menu%1.php"_s.arg(expected.sistema))), QString());
        EXPECT_EQ(dropdowns(page), expected.dropdowns);
        const qsizetype relatorios = page.indexOf(u">Relatórios</a>"_s);
        // The search starts at the heading, so an equal caption further up does not count. If the
        // heading or the item is missing, the second position is -1 and the comparison fails.
        EXPECT_LT(relatorios, page.indexOf(u'>' + expected.relatorios + u"</a>"_s, relatorios));
        // A guarded item of "Relatórios" keeps its guard; a submenu head there loses it.
        EXPECT_EQ(page.contains(Guard + u"?>\r\n"_s + u"\t\t\t\t\t"_s + item(u"/tres.php"_s, u"Três"_s)),
                  expected.relatorios == u"Três"_s);
        EXPECT_EQ(page.contains(u">Cabeça</a>"_s), expected.relatorios == u"Três"_s);
        EXPECT_FALSE(page.contains(u"if (false)"_s));
    }
}

TEST_F(MenuPhp, WithoutTheHorizontalMenuOnlyAnEmptyPillFileIsWritten)
{
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPOMENU"_s, u"2"_s}});
    // An active row that would appear in menu1.php with TIPOMENU 1, so it is the setting and not a
    // lack of rows that keeps the file away.
    addMenu(1, 0, 1, u"Clientes"_s, u"/clientes.php"_s);
    ASSERT_NO_FATAL_FAILURE(openProject(1));

    php::GeraMenuPHP(*context);

    // The byte order mark is the whole content, three bytes.
    EXPECT_EQ(fileBytes(siteFile(u"menu_horizontal1.php"_s)), QByteArray("\xEF\xBB\xBF"));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"menu1.php"_s)));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"menu3.php"_s)));
}

// Leaving by an exception has to restore the data sets just as a normal end does, so that whoever
// catches it goes on with the system that was open.
TEST_F(MenuPhp, AFolderThatCannotBeWrittenEndsTheCommandWithTheRowsRestored)
{
    // Names a folder that does not exist, so writing the files into it fails.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"CAMINHO"_s, dir.file(u"naoexiste"_s)}});
    addMenu(3, 0, 1, u"Fornecedores"_s, u"/fornecedores.php"_s);
    ASSERT_NO_FATAL_FAILURE(openProject(3));

    EXPECT_THROW(php::GeraMenuPHP(*context), GenerationError);

    EXPECT_EQ(dados->Sistema.fieldByName(u"INDICE"_s).asInteger(), 3);
    EXPECT_EQ(dados->Menu.selectSql().line(2), u"WHERE PROJETO=:PROJETO AND SISTEMA=3 AND ATIVO='S' "_s);
    EXPECT_EQ(dados->Menu.fieldByName(u"DESCRICAO"_s).asString(), u"Fornecedores"_s);
}
