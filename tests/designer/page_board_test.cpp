/*
 * Checks the page board and the commands around it: button layout, grid columns by page type,
 * deletion, menu items, new pages, and the two plain functions for lock picture and menu link. The
 * board tests start with the board of system 7 already built, so a test that changes rows
 * afterwards has to rebuild it or reopen the data set before it looks. Page commands work on the
 * current row of Paginas, which is why so many tests call locate first.
 */
#include "navigation_fixture.h"

#include "designer/EditorHandlers.h"
#include "designer/FieldBuilder.h"

#include <vector>

using namespace pelmora;
using designer::GridColumn;
using designer::PageButton;
using shell::Colour;

namespace pelmora::designer {

// Has to be in the namespace of PageButton for GoogleTest to find it; a mismatch in a list of
// buttons then shows every value of each button.
void PrintTo(const PageButton &b, std::ostream *out)
{
    *out << b.name.toStdString() << " \"" << b.caption.toStdString() << "\" \"" << b.hint.toStdString() << "\" tag "
         << b.tag << " help " << b.helpContext << " at " << b.left << "," << b.top << " " << b.background.name().toStdString()
         << "/" << b.fontColour.name().toStdString() << " " << b.glyph.toStdString();
}

} // namespace pelmora::designer

namespace {

constexpr Colour White {255, 255, 255};
constexpr Colour Black {0, 0, 0};
constexpr Colour Green {0, 128, 0};
constexpr Colour Red {255, 0, 0};
constexpr Colour Yellow {255, 255, 0};
constexpr Colour Navy {0, 0, 128};

// Tag, help context, left and top are four integers in a row, so a swapped pair still compiles and
// shows up only as a failed comparison.
PageButton button(const QString &name, const QString &caption, const QString &hint, int tag, int helpContext,
                  int left, int top, Colour background, Colour fontColour, const QString &glyph = {})
{
    return {name, caption, hint, tag, helpContext, left, top, background, fontColour, glyph};
}

class PageBoardTest : public NavigationTest
{
protected:
    // The base SetUp makes system 7 current, and the double click then builds its board; the order
    // can't be reversed.
    void SetUp() override
    {
        NavigationTest::SetUp();
        navigation->DBGrid10DblClick();
    }

    // Makes the page current with this type, as the page grid's edit does.
    void pageOfType(int indice, const QString &tipo)
    {
        seed(QStringLiteral("UPDATE PAGINAS SET TIPO = '%1' WHERE INDICE = %2").arg(tipo).arg(indice));
        d().Paginas.close();
        d().Paginas.open();
        ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), indice));
    }

    // Returns titles in grid order, so the expected lists have to follow that order too.
    QStringList hidden(const QList<GridColumn> &columns)
    {
        QStringList found;
        for (const GridColumn &column : columns) {
            if (!column.visible)
                found.append(column.title);
        }
        return found;
    }
};

// The column of the menu item sets the left edge, 230 for column 1 and 460 for column 2, and the
// buttons in a column stand 40 apart from 10 down. Page 5 has no item and goes below page 4, at
// 460, 50.
TEST_F(PageBoardTest, ButtonsStandInTheColumnsOfTheirMenuItems)
{
    // Tag is the INDICE, help context the position from zero. The hint is the title with the table
    // in brackets, empty for a page without one. The 30 characters of the last title are broken by
    // a carriage return after the 27th in the caption, but not in the hint.
    const QList<PageButton> expected = {
        button(QStringLiteral("pgVisual1"), QStringLiteral("Clientes"), QStringLiteral("Clientes(CLIENTE)"), 1, 0,
               230, 10, Green, Red),
        button(QStringLiteral("pgVisual2"), QStringLiteral("Pedidos"), QStringLiteral("Pedidos()"), 2, 1, 230, 50,
               Green, Red),
        button(QStringLiteral("pgVisual4"), QStringLiteral("Entrar"), QStringLiteral("Entrar()"), 4, 2, 460, 10,
               Yellow, Navy, QStringLiteral("figuras\\key.bmp")),
        // No menu item: the column of the page before it.
        button(QStringLiteral("pgVisual5"), QStringLiteral("Cadastro de Fornecedores At\rivo"),
               QStringLiteral("Cadastro de Fornecedores Ativo()"), 5, 3, 460, 50, Yellow, Navy),
    };
    EXPECT_EQ(board->buttons(), expected);
    EXPECT_EQ(c().label(QStringLiteral("w_Tempo")).caption(), QStringLiteral("Páginas: 4"));
}

TEST_F(PageBoardTest, AProjectWithoutMenuStacksTheButtonsInTheFirstColumn)
{
    // With no menu item at all there is no column to follow: left stays at 20 and the tops run 10,
    // 50, 90, 130, in plain black on white.
    seed(QStringLiteral("DELETE FROM MENU"));
    commands->hooks().geraPaginasVisuais();
    // Stops the test before the loop would index past the end of a shorter list.
    ASSERT_EQ(board->buttons().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const PageButton &b = board->buttons()[i];
        EXPECT_EQ(b.left, 20) << i;
        EXPECT_EQ(b.top, 10 + 40 * i) << i;
        EXPECT_EQ(b.background, White) << i;
        EXPECT_EQ(b.fontColour, Black) << i;
    }
}

TEST_F(PageBoardTest, ABuildOverAnExistingBoardMakesNoButtonTwice)
{
    // SetUp has already built the board, so adding instead of replacing would give eight buttons.
    board->GeraPaginasVisuais();
    EXPECT_EQ(board->buttons().size(), 4);
}

TEST_F(PageBoardTest, APageButtonClickMakesItsPageCurrent)
{
    board->BotaoBuscaPaginaClick(QStringLiteral("pgVisual2"));
    EXPECT_EQ(designer::valorAtual(d().Paginas, QStringLiteral("INDICE")).toInt(), 2);
    // This is the position of the button counted from zero, its help context, and not the INDICE,
    // which is 2.
    EXPECT_EQ(board->ultimoIndice(), 1);
}

// Titles of the columns that must be hidden for a page type, in the tables grid and in the fields
// grid; any title not listed must be visible.
struct ColumnCase
{
    const char *tipo;
    QStringList tablesHidden;
    QStringList fieldsHidden;
};

class TabSwitchColumnsTest : public PageBoardTest, public testing::WithParamInterface<ColumnCase>
{
};

TEST_P(TabSwitchColumnsTest, GerarTelaShowsTheColumnsOfThePageType)
{
    const ColumnCase &columns = GetParam();
    // Type and tab are both set before Muda, which works from the current page and the active tab
    // at the time of the call.
    ASSERT_NO_FATAL_FAILURE(pageOfType(1, QString::fromUtf8(columns.tipo)));
    c().pageControl(QStringLiteral("PageControl6")).setActiveTab(c().tabSheet(QStringLiteral("TabCampos")));

    board->Muda();

    EXPECT_EQ(hidden(board->colunasTabelas()), columns.tablesHidden);
    EXPECT_EQ(hidden(board->colunasCampos()), columns.fieldsHidden);
    EXPECT_EQ(board->abaDestacada(), &c().tabSheet(QStringLiteral("TabCampos")));
    EXPECT_TRUE(d().Tabelas.isActive());
}

// Grafico is the only type here that shows CAMPOLIGACAO and GRAPH_LABEL. Relatório and Ficha (BD)
// hide the same columns, Etiqueta hides more in both grids, and Banco de Dados hides none of the
// fields. The index names the tests because the types contain spaces, brackets and accents.
INSTANTIATE_TEST_SUITE_P(
    PageBoard, TabSwitchColumnsTest,
    testing::Values(
        ColumnCase {"Grafico", {QStringLiteral("BOTAOIMPRIME")},
                    {QStringLiteral("TITULO"), QStringLiteral("MARCADO"), QStringLiteral("Tipo")}},
        ColumnCase {"Etiqueta",
                    {QStringLiteral("Excluir"), QStringLiteral("BOTAOIMPRIME"), QStringLiteral("Whasapp"),
                     QStringLiteral("CAMPOLIGACAO"), QStringLiteral("GRAPH_LABEL")},
                    {QStringLiteral("TABULACAO"), QStringLiteral("MARCADO1"), QStringLiteral("OBRIGATORIO"),
                     QStringLiteral("PESQUISA"), QStringLiteral("Evento?")}},
        ColumnCase {"Relatório",
                    {QStringLiteral("Excluir"), QStringLiteral("Whasapp"), QStringLiteral("CAMPOLIGACAO"),
                     QStringLiteral("GRAPH_LABEL")},
                    {QStringLiteral("TABULACAO"), QStringLiteral("MARCADO1"), QStringLiteral("OBRIGATORIO")}},
        ColumnCase {"Ficha (BD)",
                    {QStringLiteral("Excluir"), QStringLiteral("Whasapp"), QStringLiteral("CAMPOLIGACAO"),
                     QStringLiteral("GRAPH_LABEL")},
                    {QStringLiteral("TABULACAO"), QStringLiteral("MARCADO1"), QStringLiteral("OBRIGATORIO")}},
        ColumnCase {"Banco de Dados", {QStringLiteral("Whasapp"), QStringLiteral("CAMPOLIGACAO"), QStringLiteral("GRAPH_LABEL")}, {}}),
    [](const testing::TestParamInfo<ColumnCase> &info) { return std::to_string(info.index); });

TEST_F(PageBoardTest, ASwitchResetsWhatTheTypeBeforeHid)
{
    c().pageControl(QStringLiteral("PageControl6")).setActiveTab(c().tabSheet(QStringLiteral("TabCampos")));
    // Etiqueta hides five field columns, none of which Grafico hides. If the second Muda didn't
    // show them again first, eight titles would be listed instead of three.
    ASSERT_NO_FATAL_FAILURE(pageOfType(1, QStringLiteral("Etiqueta")));
    board->Muda();
    ASSERT_NO_FATAL_FAILURE(pageOfType(1, QStringLiteral("Grafico")));
    board->Muda();
    EXPECT_EQ(hidden(board->colunasCampos()),
              QStringList({QStringLiteral("TITULO"), QStringLiteral("MARCADO"), QStringLiteral("Tipo")}));
}

TEST_F(PageBoardTest, ExibirTabPageShowsTheTabColumnWhileTicked)
{
    designer::installFieldDesign(*asp);
    designer::installEditorHandlers(*asp);
    shell::CheckBox &exibe = c().checkBox(QStringLiteral("CheckBox7"));
    // The box must start ticked, so that clearing it is a real change.
    ASSERT_TRUE(exibe.isChecked());

    exibe.setChecked(false);
    EXPECT_EQ(hidden(board->colunasCampos()), QStringList {QStringLiteral("TABULACAO")});
    EXPECT_FALSE(c().button(QStringLiteral("ReplicaTabulacao")).isVisible());

    exibe.setChecked(true);
    EXPECT_EQ(hidden(board->colunasCampos()), QStringList());
    EXPECT_TRUE(c().button(QStringLiteral("ReplicaTabulacao")).isVisible());
}

// Gives pages 2 and 5 one row in each of six child tables. Page 2 is the one to delete; page 5
// shows that the deletion doesn't reach the rows of another page.
class PageDeletionTest : public PageBoardTest
{
protected:
    void SetUp() override
    {
        PageBoardTest::SetUp();
        for (int pagina : {2, 5}) {
            // Every %1 is replaced by the single arg call, so all six inserts get the same page.
            seed(QStringLiteral(
                     "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME) VALUES (0, 1, %1, 'T');\n"
                     "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, CAMPO) VALUES (0, 1, %1, 'C');\n"
                     "INSERT INTO BOTAO (ID, PAGINA) VALUES (0, %1);\n"
                     "INSERT INTO FUNCOES (INDICE, PROJETO, PAGINA) VALUES (0, 1, %1);\n"
                     "INSERT INTO JAVASCRIPT (ID, PAGINA) VALUES (0, %1);\n"
                     "INSERT INTO MENUVERTICAL (INDICE, PROJETO, PAGINA) VALUES (0, 1, %1);\n")
                     .arg(pagina));
        }
        // The delete command takes the current page, so page 2 is made current last.
        ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 2));
    }

    // The rows of the page and of each of its child tables.
    QList<int> rowsOf(int pagina)
    {
        // The page itself is counted by INDICE and comes first; the six child tables follow,
        // counted by PAGINA. A full page therefore gives seven ones.
        QList<int> counts = {committedCount(QStringLiteral("SELECT COUNT(*) FROM PAGINAS WHERE INDICE = %1").arg(pagina))};
        for (const char *table : {"TABELAS", "CAMPOS", "BOTAO", "FUNCOES", "JAVASCRIPT", "MENUVERTICAL"})
            counts.append(committedCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PAGINA = %2").arg(QLatin1String(table)).arg(pagina)));
        return counts;
    }

    const QList<int> all = {1, 1, 1, 1, 1, 1, 1};
    const QList<int> none = {0, 0, 0, 0, 0, 0, 0};
};

TEST_F(PageDeletionTest, AConfirmedDeletionTakesThePageWithItsRows)
{
    // The answer has to be in place before the press, since the question is asked while the press
    // runs.
    ui.answerConfirm(true);
    c().button(QStringLiteral("ExcluirPagina1")).press();

    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().text, QStringLiteral("Deseja Realmente Excluir a Página?\rPedidos"));
    EXPECT_EQ(rowsOf(2), none);
    EXPECT_EQ(rowsOf(5), all);
    // The button goes together with the rows, without a new build of the board by the test.
    EXPECT_FALSE(board->TestaComponente(QStringLiteral("pgVisual2")));
    EXPECT_TRUE(board->TestaComponente(QStringLiteral("pgVisual5")));
}

TEST_F(PageDeletionTest, ARefusedQuestionKeepsEverything)
{
    ui.answerConfirm(false);
    c().button(QStringLiteral("ExcluirPagina1")).press();
    EXPECT_EQ(rowsOf(2), all);
    EXPECT_TRUE(board->TestaComponente(QStringLiteral("pgVisual2")));
}

TEST_F(PageDeletionTest, ALockedPageKeepsItsRows)
{
    seed(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = 2"));
    // Reopened so that the data set sees the lock just written by SQL, then moved back to page 2.
    d().Paginas.close();
    d().Paginas.open();
    ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 2));
    // The question is answered with yes, so only the lock can be what keeps the page.
    ui.answerConfirm(true);

    EXPECT_ANY_THROW(c().button(QStringLiteral("ExcluirPagina1")).press());

    EXPECT_EQ(ui.shown().last().text, QStringLiteral("Página Travada. Impossivel Excluir"));
    EXPECT_EQ(rowsOf(2), all);
    // A delete left open in the transaction would be invisible to the first count. Committing
    // whatever is pending and counting again proves that none was.
    d().TransBancoProjeto.commitRetaining();
    EXPECT_EQ(rowsOf(2), all) << "nothing left pending for a later commit";
}

TEST_F(PageBoardTest, AddingToTheMenuOnlyOnce)
{
    // The folder has spaces on both sides to show that they are trimmed: the link becomes
    // /loja/FORN/forn.php from folder, table and file name.
    seed(QStringLiteral("UPDATE PAGINAS SET CAMINHO = ' loja ', TABELAPADRAO = 'FORN', NOMEARQUIVO = 'forn' WHERE INDICE = 5"));
    d().Paginas.close();
    d().Paginas.open();
    ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 5));

    c().button(QStringLiteral("IncluirMenu1")).press();
    EXPECT_EQ(committedRows(QStringLiteral("SELECT DESCRICAO, HTTP, HORIZONTAL, VERTICAL FROM MENU WHERE PAGINA = 5")),
              (QList<QMap<QString, QString>> {{{QStringLiteral("DESCRICAO"), QStringLiteral("Cadastro de Fornecedores Ativo")},
                                               {QStringLiteral("HTTP"), QStringLiteral("/loja/FORN/forn.php")},
                                               {QStringLiteral("HORIZONTAL"), QStringLiteral("0")},
                                               {QStringLiteral("VERTICAL"), QStringLiteral("4")}}}));
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl6")).activeTab(), &c().tabSheet(QStringLiteral("TabMenu")));

    c().button(QStringLiteral("IncluirMenu1")).press();
    // The second press finds the item of page 5, reports it and inserts nothing, so the count
    // stays at one.
    EXPECT_EQ(ui.shown().last().text, QStringLiteral("Já existe item de menu para essa página"));
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE PAGINA = 5")), 1);
}

TEST_F(PageBoardTest, TheMenuTabCreatesTheMissingItemsOnce)
{
    seed(QStringLiteral("DELETE FROM MENU"));
    // The current page matters here: it is the one that gets the main menu item.
    ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 1));
    c().pageControl(QStringLiteral("PageControl6")).setActiveTab(c().tabSheet(QStringLiteral("TabMenu")));

    board->Muda();
    // Ordered by INDICE, so the rows come back in the order they were created.
    const QString items = QStringLiteral("SELECT DESCRICAO, VERTICAL FROM MENU ORDER BY INDICE");
    const auto created = committedRows(items);
    // Menu Princial takes the current page 1; the others follow in the list's order, the record
    // sheet left out.
    ASSERT_EQ(created.size(), 4);
    EXPECT_EQ(created[0][QStringLiteral("DESCRICAO")], QStringLiteral("Menu Princial"));
    QStringList verticals;
    for (const auto &row : created)
        verticals.append(row[QStringLiteral("VERTICAL")]);
    EXPECT_EQ(verticals, QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(d().Menu.selectSql().line(2), QStringLiteral("WHERE PROJETO=:PROJETO AND SISTEMA='7' AND ATIVO='S' "));
    // Creating the items must not leave another page current than the one the user was on.
    EXPECT_EQ(designer::valorAtual(d().Paginas, QStringLiteral("INDICE")).toInt(), 1);

    // Every page that needs an item has one by now, so a second switch to the tab must still leave
    // four.
    board->Muda();
    EXPECT_EQ(committedRows(items).size(), 4);
}

TEST_F(PageBoardTest, GerarPaginaWebIsEnabledOnlyOnItsTab)
{
    auto &tabs = c().pageControl(QStringLiteral("PageControl6"));
    tabs.setActiveTab(c().tabSheet(QStringLiteral("TabGeraFuncoes")));
    board->Muda();
    EXPECT_TRUE(c().button(QStringLiteral("GerarPaginaWeb1")).isEnabled());
    // Switching away again shows that the command is also disabled, not just enabled once.
    tabs.setActiveTab(c().tabSheet(QStringLiteral("TelaVisualPaginas")));
    board->Muda();
    EXPECT_FALSE(c().button(QStringLiteral("GerarPaginaWeb1")).isEnabled());
}

TEST_F(PageBoardTest, TheMenuBoxFiltersTheActiveItems)
{
    c().checkBox(QStringLiteral("CheckBox2")).setChecked(true);
    // The box filters on the whole project, with no condition on the system.
    EXPECT_EQ(d().Menu.selectSql().line(2), QStringLiteral("WHERE PROJETO = :PROJETO AND ATIVO='S' "));
    c().checkBox(QStringLiteral("CheckBox2")).setChecked(false);
    EXPECT_EQ(d().Menu.selectSql().line(2), QStringLiteral("WHERE PROJETO = :PROJETO"));
}

TEST_F(PageBoardTest, AVerticalMenuPageSwapsTheDesignerTabs)
{
    // Moving to the page is enough to swap the tabs; no call to Muda is needed in either
    // direction.
    ASSERT_NO_FATAL_FAILURE(pageOfType(2, QStringLiteral("Menu Vertical")));
    EXPECT_TRUE(c().tabSheet(QStringLiteral("MenuVertical")).isVisible());
    EXPECT_FALSE(c().tabSheet(QStringLiteral("TabCampos")).isVisible());
    ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 1));
    EXPECT_FALSE(c().tabSheet(QStringLiteral("MenuVertical")).isVisible());
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabCampos")).isVisible());
}

TEST_F(PageBoardTest, TablePropertiesNeedThePagesTable)
{
    // Page 2 has no default table and page 1 has CLIENTE. The state is worked out when the menu
    // pops up, so the popup handler runs again after each move.
    ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 2));
    board->PopupMenuPaginaPopup();
    EXPECT_FALSE(c().button(QStringLiteral("PropriedadeseEventosdaTabela1")).isEnabled());
    ASSERT_TRUE(d().Paginas.locate(QStringLiteral("INDICE"), 1));
    board->PopupMenuPaginaPopup();
    EXPECT_TRUE(c().button(QStringLiteral("PropriedadeseEventosdaTabela1")).isEnabled());
}

TEST_F(PageBoardTest, ANewPageRebuildsTheBoardOnOk)
{
    // The callback plays the part of the form: it inserts the page before the dialog returns Ok,
    // so the rebuild that follows finds it. It becomes page 7, hence pgVisual7 below.
    ui.answerModal(shell::ModalResult::Ok, [this] {
        seed(QStringLiteral("INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
                            "VALUES (0, 1, 7, 'Nova', 'Banco de Dados', 10)"));
    });
    c().button(QStringLiteral("CriarNovaPgina1")).press();
    EXPECT_EQ(ui.shown().first().text, QStringLiteral("PaginaNova"));
    EXPECT_TRUE(board->TestaComponente(QStringLiteral("pgVisual7")));
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl1")).activeTab(), &c().tabSheet(QStringLiteral("TabAsp")));
}

TEST(PageLock, EachLockValueHasItsPicture)
{
    // Surrounding spaces are ignored but case is not: " S " counts as S and gives 2, while "s"
    // falls to the default 1, like N and an empty value.
    const std::vector<std::pair<QString, int>> cases = {
        {QStringLiteral("S"), 2}, {QStringLiteral(" S "), 2}, {QStringLiteral("T"), 0},
        {QStringLiteral("N"), 1}, {QString(), 1}, {QStringLiteral("s"), 1}};
    for (const auto &[travado, imagem] : cases)
        EXPECT_EQ(designer::imagemDaTrava(travado), imagem) << travado.toStdString();
}

struct LinkCase
{
    const char *linguagem;
    const char *tipo;
    const char *link;
};

// Only PHP builds a path from folder and table, both trimmed; the others use the bare file name
// with an extension. DELPHI with Banco de Dados also puts "list" before it, so forn becomes
// fornlist.asp.
TEST(PageLink, TheMenuLinkFollowsTheLanguageAndType)
{
    const std::vector<LinkCase> cases = {
        {"ASP .NET", "Banco de Dados", "forn.aspx"},
        {"PHP", "Relatório", "/loja/FORN/forn.php"},
        {"ASP", "Relatório", "forn.asp"},
        {"ASP", "Ficha (BD)", "forn.asp"},
        {"DELPHI", "Banco de Dados", "fornlist.asp"},
    };
    for (const LinkCase &link : cases) {
        EXPECT_EQ(designer::linkDaPagina(QString::fromUtf8(link.linguagem), QString::fromUtf8(link.tipo),
                                         QStringLiteral(" loja"), QStringLiteral("FORN "), QStringLiteral("forn")),
                  QString::fromUtf8(link.link))
            << link.linguagem << " " << link.tipo;
    }
}

} // namespace
