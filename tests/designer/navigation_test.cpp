/*
 * Drives the navigation by its handlers and by button presses, and checks what follows in the SQL
 * of the data sets, the page board and the visible controls. Choosing a system comes first in most
 * paths: DBGrid10DblClick refilters pages and menu and builds the board, and the searches then
 * narrow those lists. SQL lines are compared as exact text, so quotes and trailing spaces count.
 */
#include "navigation_fixture.h"

#include "designer/MainWindowControls.h"

using namespace pelmora;
using designer::PageButton;

namespace {

// Keeps the order of the board, so a comparison with the result also checks the sequence of the
// buttons.
QStringList names(const QList<PageButton> &buttons)
{
    QStringList found;
    for (const PageButton &button : buttons)
        found.append(button.name);
    return found;
}

// One choice of a system by a user: whether CriarNovaPgina1 must end up enabled, and how often the
// row of the user may be posted.
struct SystemChoice
{
    const char *scenario;
    int usuario;
    int sistema;
    bool criarPagina;
    int userPosts;
};

class SystemChoiceTest : public NavigationTest, public testing::WithParamInterface<SystemChoice>
{
};

TEST_P(SystemChoiceTest, RefiltersPagesAndMenuAndEnablesTheProjectCommands)
{
    const SystemChoice &choice = GetParam();
    // The fixture has already logged in user 1; this second login puts the user of the case in
    // place, which matters for user 2.
    ASSERT_NO_FATAL_FAILURE(login(choice.usuario));
    ASSERT_NO_FATAL_FAILURE(selectSystem(choice.sistema));
    int posts = 0;
    // The handler already set is kept and called from the counting one, so the post still gets
    // whatever that handler does; it may be empty, hence the test before the call.
    const auto stamp = d().Usuarios.beforePost;
    d().Usuarios.beforePost = [&](db::Dataset &dataset) {
        ++posts;
        if (stamp)
            stamp(dataset);
    };

    navigation->DBGrid10DblClick();

    const QString sistema = QString::number(choice.sistema);
    EXPECT_EQ(d().Paginas.selectSql().line(1), QStringLiteral("WHERE PROJETO=1 AND SISTEMA=") + sistema);
    // The menu filter puts the system in quotes and ends in a space, while the page filter above
    // uses the bare number.
    EXPECT_EQ(d().Menu.selectSql().line(2), QStringLiteral("WHERE PROJETO=1 AND SISTEMA='%1' AND ATIVO='S' ").arg(sistema));
    EXPECT_TRUE(d().Paginas.isActive());
    EXPECT_TRUE(d().Menu.isActive());
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl1")).activeTab(), &c().tabSheet(QStringLiteral("TabAsp")));
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl6")).activeTab(), &c().tabSheet(QStringLiteral("TelaVisualPaginas")));
    EXPECT_EQ(c().button(QStringLiteral("CriarNovaPgina1")).isEnabled(), choice.criarPagina);
    EXPECT_EQ(c().panel(QStringLiteral("NomedaSaida")).caption(), QStringLiteral("PHP"));
    for (const char *name : {"BotaoRun", "BotaoGerarTudo", "BotaoGeraPagina", "BotaoFTP", "Casa1"})
        EXPECT_TRUE(c().button(QString::fromLatin1(name)).isEnabled()) << name;
    EXPECT_EQ(posts, choice.userPosts);
    // A post must store the chosen system: user 1 choosing 8 expects 8. Without a post the old
    // value stays: user 1 choosing 7 again expects the 7 that was there.
    EXPECT_EQ(committedCount(QStringLiteral("SELECT ULTIMOSISTEMA FROM USUARIOS WHERE ID = %1").arg(choice.usuario)),
              choice.userPosts ? choice.sistema : (choice.usuario == 1 ? 7 : 0));
}

// The cases are named by index because GoogleTest allows only letters, digits and underscores in a
// test name, and the scenario texts have spaces.
INSTANTIATE_TEST_SUITE_P(
    Navigation, SystemChoiceTest,
    testing::Values(SystemChoice {"another system is stored", 1, 8, true, 1},
                    SystemChoice {"the last system is not written again", 1, 7, true, 0},
                    SystemChoice {"without the right no new page", 2, 8, false, 1}),
    [](const testing::TestParamInfo<SystemChoice> &info) { return std::to_string(info.index); });

TEST_F(NavigationTest, TheSystemChoiceBuildsTheBoardOfThatSystem)
{
    ASSERT_NO_FATAL_FAILURE(selectSystem(8));
    navigation->DBGrid10DblClick();
    EXPECT_EQ(names(board->buttons()), QStringList {QStringLiteral("pgVisual3")});
    EXPECT_EQ(keys(d().Paginas), QList<int> {3});

    ASSERT_NO_FATAL_FAILURE(selectSystem(7));
    // The second choice goes through the hook instead of the double click and must have the same
    // effect. The buttons of system 7 replace pgVisual3 rather than join it, and page 6, a record
    // sheet, gets none.
    commands->hooks().escolheSistema();
    EXPECT_EQ(names(board->buttons()),
              QStringList({QStringLiteral("pgVisual1"), QStringLiteral("pgVisual2"), QStringLiteral("pgVisual4"),
                           QStringLiteral("pgVisual5")}));
}

TEST_F(NavigationTest, ThePageSearchBindsTheTextAndCoversEverySystem)
{
    // These rows become pages 7 to 10, after the six of the fixture. The last two titles differ
    // only in the final character, which the wildcard check below depends on.
    seed(QStringLiteral("INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
                        "VALUES (0, 1, 8, 'cadeiras', 'Banco de Dados', 10);\n"
                        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
                        "VALUES (0, 1, 7, 'Pão d''Alho', 'Banco de Dados', 10);\n"
                        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
                        "VALUES (0, 1, 7, 'Desconto 50%', 'Banco de Dados', 10);\n"
                        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO) "
                        "VALUES (0, 1, 7, 'Desconto 500', 'Banco de Dados', 10);\n"));
    navigation->DBGrid10DblClick();

    c().edit(QStringLiteral("w_pesquisaPag")).setText(QStringLiteral("cad"));
    navigation->w_pesquisaPagChange();
    // Both sides are in upper case, so "cad" finds page 5, "Cadastro...", and page 7, "cadeiras".
    EXPECT_EQ(d().Paginas.selectSql().line(1), QStringLiteral("WHERE PROJETO=1 AND UPPER(TITULO) LIKE :TITULO ESCAPE '\\'"));
    EXPECT_EQ(d().Paginas.param(QStringLiteral("TITULO")).value().toString(), QStringLiteral("%CAD%"));
    EXPECT_EQ(keys(d().Paginas), QList<int>({5, 7})) << "every system of the project";
    // During a search the number in the name isn't the INDICE: the single button newPagina1 is
    // page 5, as page 7 belongs to system 8.
    EXPECT_EQ(names(board->buttons()), QStringList {QStringLiteral("newPagina1")}) << "the board: this system";

    // The apostrophe reaches the query as part of a bound value, so it can't end a string in the
    // SQL.
    c().edit(QStringLiteral("w_pesquisaPag")).setText(QStringLiteral("d'a"));
    navigation->w_pesquisaPagChange();
    EXPECT_EQ(keys(d().Paginas), QList<int> {8});

    // Without the escape the pattern would be %50%% and would find page 10, "Desconto 500", as
    // well as page 9.
    c().edit(QStringLiteral("w_pesquisaPag")).setText(QStringLiteral("50%"));
    navigation->w_pesquisaPagChange();
    EXPECT_EQ(keys(d().Paginas), QList<int> {9}) << "a typed % is matched as itself";

    c().edit(QStringLiteral("w_pesquisaPag")).setText(QString());
    navigation->w_pesquisaPagChange();
    EXPECT_EQ(d().Paginas.selectSql().line(1), QStringLiteral("WHERE PROJETO=1"));
    // All ten pages of the project are listed, while the board has seven buttons: pages 1, 2, 4,
    // 5, 8, 9 and 10. Page 3 is in system 8 and page 6 is a record sheet.
    EXPECT_EQ(d().Paginas.recordCount(), 10);
    EXPECT_EQ(board->buttons().size(), 7) << "a cleared search shows the whole board";
}

TEST_F(NavigationTest, TheMenuSearchBindsTheTextOnTheMenuTab)
{
    navigation->DBGrid10DblClick();
    // The active tab decides which list the shared search box filters, so it has to be set before
    // the text changes.
    c().pageControl(QStringLiteral("PageControl6")).setActiveTab(c().tabSheet(QStringLiteral("TabMenu")));
    // Remembered to prove that a search on the menu tab leaves the page query alone.
    const QString pagesLine = d().Paginas.selectSql().line(1);

    c().edit(QStringLiteral("w_pesquisaPag")).setText(QStringLiteral("ped"));
    navigation->w_pesquisaPagChange();
    EXPECT_EQ(d().Menu.selectSql().line(2),
              QStringLiteral("WHERE PROJETO=1 AND SISTEMA=7 AND ATIVO='S' AND UPPER(DESCRICAO) LIKE :DESCRICAO ESCAPE '\\'"));
    EXPECT_EQ(d().Menu.param(QStringLiteral("DESCRICAO")).value().toString(), QStringLiteral("%PED%"));
    EXPECT_EQ(d().Menu.recordCount(), 1);
    EXPECT_EQ(d().Paginas.selectSql().line(1), pagesLine);

    c().edit(QStringLiteral("w_pesquisaPag")).setText(QString());
    navigation->w_pesquisaPagChange();
    // A cleared search drops the LIKE part but keeps system and ATIVO, so the three active items
    // come back.
    EXPECT_EQ(d().Menu.selectSql().line(2), QStringLiteral("WHERE PROJETO=1 AND SISTEMA=7 AND ATIVO='S' "));
    EXPECT_EQ(d().Menu.recordCount(), 3);
}

TEST_F(NavigationTest, RecordSheetsShowAloneAndEnableTheManipulator)
{
    navigation->SpeedButton33Click();
    ASSERT_EQ(names(board->buttons()), QStringList {QStringLiteral("newPagina1")});
    // The tag carries the INDICE of the page; the name only says it is the first button.
    EXPECT_EQ(board->buttons().first().tag, 6);
    EXPECT_TRUE(c().button(QStringLiteral("ManipuladordeBancodeDados1")).isEnabled());
    EXPECT_TRUE(c().button(QStringLiteral("BotaoGerarTudo")).isEnabled());
    EXPECT_FALSE(c().button(QStringLiteral("BitBtn11")).isVisible()) << "a PHP project";
    EXPECT_EQ(c().label(QStringLiteral("LabelAltura")).caption(), QStringLiteral("Largura na Lista"));
}

// A toggle can be pressed from two places, the speed button itself or a menu entry, but the hint
// always changes on the speed button. For that reason the pressed control and the one whose hint
// is read are separate fields.
struct ToggleCase
{
    const char *pressed;
    const char *button;
    const char *element;
    const char *hintHidden;
    const char *hintShown;
};

class ToggleTest : public NavigationTest, public testing::WithParamInterface<ToggleCase>
{
};

TEST_P(ToggleTest, EachPressInvertsTheElementAndNamesTheNextStep)
{
    const ToggleCase &toggle = GetParam();
    shell::Control &element = c().control(QString::fromLatin1(toggle.element));
    // The starting state is read, not assumed, so the same body serves elements that start shown
    // and those that start hidden.
    const bool before = element.isVisible();
    shell::Button &button = c().button(QString::fromLatin1(toggle.button));

    c().button(QString::fromLatin1(toggle.pressed)).press();
    EXPECT_EQ(element.isVisible(), !before);
    // The hint names what the next press will do. If Panel46 starts shown, the first press hides
    // it and the hint becomes "Exibir Tabela de Registro"; the second shows it and gives "Esconder
    // Tabela de Registro".
    EXPECT_EQ(button.hint(), QString::fromUtf8(before ? toggle.hintHidden : toggle.hintShown));

    c().button(QString::fromLatin1(toggle.pressed)).press();
    EXPECT_EQ(element.isVisible(), before);
    EXPECT_EQ(button.hint(), QString::fromUtf8(before ? toggle.hintShown : toggle.hintHidden));
}

// The pressed control names the test, so it must be unique among the rows and free of spaces and
// accents.
INSTANTIATE_TEST_SUITE_P(
    Navigation, ToggleTest,
    testing::Values(
        ToggleCase {"SpeedButton23", "SpeedButton23", "Panel46", "Exibir Tabela de Registro", "Esconder Tabela de Registro"},
        ToggleCase {"TabeladeRegistro1", "SpeedButton23", "Panel46", "Exibir Tabela de Registro", "Esconder Tabela de Registro"},
        ToggleCase {"SpeedButton24", "SpeedButton24", "Panel24", "Exibir Painel de Banco de Dados",
                    "Esconder Painel de Banco de Dados"},
        ToggleCase {"PaineldeEscolhadeBancos1", "SpeedButton24", "Panel24", "Exibir Painel de Banco de Dados",
                    "Esconder Painel de Banco de Dados"},
        ToggleCase {"SpeedButton25", "SpeedButton25", "TabGeraFuncoes", "Exibir Tab Pagina Internet",
                    "Esconder Tab Pagina Internet"},
        ToggleCase {"TabdaPginaInternet1", "SpeedButton25", "TabGeraFuncoes", "Exibir Tab Pagina Internet",
                    "Esconder Tab Pagina Internet"},
        ToggleCase {"SpeedButton35", "SpeedButton35", "TabFuncoes", "Exibir Tab Funções", "Esconder Tab Funções"}),
    [](const testing::TestParamInfo<ToggleCase> &info) { return std::string(info.param.pressed); });

TEST_F(NavigationTest, TheHomeButtonSwapsWorkAreaAndBrowserAndPropertiesFold)
{
    auto &workArea = c().pageControl(QStringLiteral("PageControl1"));
    const bool before = workArea.isVisible();
    c().button(QStringLiteral("Casa")).press();
    EXPECT_EQ(workArea.isVisible(), !before);
    EXPECT_EQ(c().panel(QStringLiteral("PanelWeb")).isVisible(), before);

    // Fetched as a SizedPanel because the fold changes the width, 599 to 30 and back, and not the
    // visibility.
    auto &properties = c().control<designer::SizedPanel>(QStringLiteral("Panel18"));
    ASSERT_EQ(properties.width(), 599);
    c().button(QStringLiteral("SpeedButton36")).press();
    EXPECT_EQ(properties.width(), 30);
    c().button(QStringLiteral("SpeedButton36")).press();
    EXPECT_EQ(properties.width(), 599);
}

TEST_F(NavigationTest, CatalogsHideTheWorkAreaAndOpenOnlyWhenTheFormExists)
{
    int opened = 0;
    // Only this form is registered, so the second catalog button below has none to open.
    navigation->registerForm(QStringLiteral("Cad_Dominio"), [&] { ++opened; });
    // Shown first, so that finding it hidden afterwards proves the press did it.
    c().pageControl(QStringLiteral("PageControl1")).setVisible(true);

    c().button(QStringLiteral("CadastrodeDominios1")).press();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(c().pageControl(QStringLiteral("PageControl1")).isVisible());
    EXPECT_FALSE(c().panel(QStringLiteral("PanelWeb")).isVisible());

    // A command without a registered form must neither run the opener of another form nor show a
    // message.
    c().button(QStringLiteral("CadastrodeFunes1")).press();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(NavigationTest, AReferencePageOpensInTheEmbeddedBrowser)
{
    c().button(QStringLiteral("ReferenciaPHP1")).press();
    // The hint of the button doubles as the address to open.
    EXPECT_EQ(asp->WebBrowser2().address(), c().button(QStringLiteral("ReferenciaPHP1")).hint());
    EXPECT_TRUE(c().panel(QStringLiteral("PanelWeb")).isVisible());
    EXPECT_FALSE(c().pageControl(QStringLiteral("PageControl1")).isVisible());
}

TEST_F(NavigationTest, TestaComponenteTellsTheBoardsButtons)
{
    navigation->DBGrid10DblClick();
    EXPECT_TRUE(navigation->TestaComponente(QStringLiteral("pgVisual2")));
    // Page 3 belongs to system 8, so the board of system 7 has no button for it.
    EXPECT_FALSE(navigation->TestaComponente(QStringLiteral("pgVisual3")));
    // This hook empties the board, after which even a button found a moment ago is unknown.
    commands->hooks().liberaBotoesPaginas();
    EXPECT_FALSE(navigation->TestaComponente(QStringLiteral("pgVisual2")));
}

} // namespace
