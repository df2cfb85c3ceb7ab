/*
 * Checks how the stored browser paths decide which program opens the current page, with which
 * address, and which buttons are enabled. The preview tests seed a project with one page, write
 * paths to CONFIGURACAO and then act on a BrowserPreview; all but one give it a launcher that
 * records the call and starts nothing. The last two tests go through the CadConfiguracao form and
 * compare its buttons with what was committed to the database.
 */
#include "users_fixture.h"

#include "shell/UserAction.h"
#include "app/SystemConfiguration.h"
#include "designer/BrowserPreview.h"
#include "repository/RepositoryFilters.h"

using namespace pelmora;
using namespace pelmora::app;
using namespace pelmora::designer;

namespace {

// Comparing by value lets a test check the whole list of launches at once: the programs, their
// arguments and the order of both.
struct Launch
{
    QString program;
    QStringList arguments;

    friend bool operator==(const Launch &, const Launch &) = default;
};

// Has no closing slash, because the expected addresses add theirs, as in Site +
// "/CadCliente.aspx".
const QString Site = QStringLiteral("http://127.0.0.1:80");

} // namespace

class BrowserTest : public RepositoryTest
{
protected:
    // A project of the type and its current page, as the designer has them open.
    void openPage(const QString &tipoProjeto, const QString &tipoPagina)
    {
        addUser(QStringLiteral("Ana"), QStringLiteral("a"));
        // The rows go in with key 0, while the later ones refer to project 1 and user 1, so the
        // seed counts on the database numbering them from 1. The three values are put in by one
        // arg call, so a percent sign inside one of them is not taken for a placeholder.
        seed(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, TIPO, SITE) VALUES (0, 'Loja', '%1', '%2');\n"
                            "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"
                            "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, PAGINACAO, NOMEARQUIVO, "
                            "CAMINHO, TABELAPADRAO) VALUES (0, 1, 7, 'Clientes', '%3', 10, 'CadCliente', 'Vendas', "
                            "'Cliente');\n")
                 .arg(tipoProjeto, Site, tipoPagina));
        using namespace repository::filters;
        // The datasets are filtered anew after the seed so that they hold the new rows. A test
        // that changes a row afterwards has to repeat this.
        refilter(dados->Projeto, 3, projectsOfUser(1));
        refilter(dados->Paginas, 1, pagesOfProject(1));
    }

    void configure(const QString &column, const QString &path)
    {
        // Without a WHERE clause this sets the column in every row and does nothing in an empty
        // table. Both texts become part of the SQL, so a path must not contain a single quote.
        seed(QStringLiteral("UPDATE CONFIGURACAO SET %1 = '%2';\n").arg(column, path));
    }

    BrowserPreview::Launcher recorder()
    {
        // The launcher writes to the fixture's list, so it may be used only while the fixture
        // lives.
        return [this](const QString &program, const QStringList &arguments) { launches.append({program, arguments}); };
    }

    QList<Launch> launches;
};

struct AddressCase
{
    // Also serves as the test's name suffix, where GoogleTest allows only letters, digits and
    // underscores.
    const char *name;
    QString tipoProjeto;
    QString tipoPagina;
    QString address;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddressCase.
void PrintTo(const AddressCase &c, std::ostream *out)
{
    *out << c.name;
}

class BrowserAddressTest : public BrowserTest, public testing::WithParamInterface<AddressCase>
{
};

TEST_P(BrowserAddressTest, TheButtonOpensThePageAddressInItsBrowser)
{
    const AddressCase &c = GetParam();
    openPage(c.tipoProjeto, c.tipoPagina);
    // The space in the path shows that the program is passed on whole and not split into a program
    // and an argument.
    configure(QStringLiteral("CHROME"), QStringLiteral("/opt/Chrome Browser/chrome"));
    BrowserPreview::attach(window->controls(), *dados, recorder());

    window->controls().button(QStringLiteral("BotalChrome")).press();
    EXPECT_EQ(launches, (QList<Launch> {{QStringLiteral("/opt/Chrome Browser/chrome"), {c.address}}}));
}

// The project type picks the ending and the folders: PHP gives /Vendas/Cliente/CadCliente.php from
// the page's path and default table, while the others put the file directly under the site. For
// ASP the page type decides on the "List" suffix: a database page gives CadClienteList.asp, a
// report CadCliente.asp. The DELPHI master case also ends in List.asp.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserAddressTest,
    testing::Values(
        AddressCase {"AspNet", QStringLiteral("ASP .NET"), QStringLiteral("Relatório"), Site + QStringLiteral("/CadCliente.aspx")},
        AddressCase {"Php", QStringLiteral("PHP"), QStringLiteral("Banco de Dados"),
                     Site + QStringLiteral("/Vendas/Cliente/CadCliente.php")},
        AddressCase {"AspDatabase", QStringLiteral("ASP"), QStringLiteral("Banco de Dados"),
                     Site + QStringLiteral("/CadClienteList.asp")},
        AddressCase {"AspReport", QStringLiteral("ASP"), QStringLiteral("Relatório"), Site + QStringLiteral("/CadCliente.asp")},
        AddressCase {"AspSheet", QStringLiteral("ASP"), QStringLiteral("Ficha (BD)"), Site + QStringLiteral("/CadCliente.asp")},
        AddressCase {"AspLogin", QStringLiteral("ASP"), QStringLiteral("Login"), Site + QStringLiteral("/CadCliente.asp")},
        AddressCase {"DelphiReportMD", QStringLiteral("DELPHI"), QStringLiteral("Relatório MD"),
                     Site + QStringLiteral("/CadClienteList.asp")}),
    [](const testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

TEST_F(BrowserTest, AnAddressThatLooksLikeAnOptionIsRefusedWithAMessage)
{
    openPage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"));
    seed(QStringLiteral("UPDATE PROJETO SET SITE = '--user-data-dir=/tmp/x';\n"));
    // openPage loaded the project with its first site, so it is read again to bring in the changed
    // one.
    repository::filters::refilter(dados->Projeto, 3, repository::filters::projectsOfUser(1));
    configure(QStringLiteral("CHROME"), QStringLiteral("/opt/chrome"));
    BrowserPreview::attach(window->controls(), *dados, recorder());

    // The press runs as a user action on the scripted interface, where the refusal is then looked
    // for as an error dialog.
    shell::runUserAction(ui, [this] { window->controls().button(QStringLiteral("BotalChrome")).press(); });

    EXPECT_TRUE(launches.isEmpty());
    // Stops the test here when nothing was shown, since constLast needs a list that is not empty.
    ASSERT_FALSE(ui.shown().isEmpty());
    EXPECT_EQ(ui.shown().constLast().kind, ScriptedUserInterface::Kind::ErrorDialog);
    EXPECT_TRUE(ui.shown().constLast().text.contains(QStringLiteral("--user-data-dir=/tmp/x")));
}

// Covers two kinds of missing path: OPERA holds only blanks, and FIREFOX was not set by the test.
// press() runs the handler even on a disabled button, so it is the handler itself that must
// refuse. With no usable browser the menu action returns false.
TEST_F(BrowserTest, ABrowserWithoutPathOpensNothing)
{
    openPage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"));
    configure(QStringLiteral("OPERA"), QStringLiteral("   "));
    BrowserPreview::attach(window->controls(), *dados, recorder());
    window->controls().button(QStringLiteral("BotaoOpera")).press();
    window->controls().button(QStringLiteral("BotaoFireFox")).press();
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_FALSE(BrowserPreview(*dados, recorder()).visualizarPaginaNoBrowseExterno());
    EXPECT_TRUE(launches.isEmpty());
}

// Opera is configured last and still wins, so the choice follows a fixed order and not the order
// of configuring. Exactly one browser is started.
TEST_F(BrowserTest, TheMenuItemTakesTheFirstConfiguredBrowser)
{
    openPage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"));
    configure(QStringLiteral("SAFARI"), QStringLiteral("/usr/bin/safari"));
    configure(QStringLiteral("CHROME"), QStringLiteral("/usr/bin/chrome"));
    configure(QStringLiteral("OPERA"), QStringLiteral("/usr/bin/opera"));
    EXPECT_TRUE(BrowserPreview(*dados, recorder()).visualizarPaginaNoBrowseExterno());
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches.first().program, QStringLiteral("/usr/bin/opera"));
}

TEST_F(BrowserTest, AProgramThatCannotStartIsIgnored)
{
    openPage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"));
    configure(QStringLiteral("FIREFOX"), dir.file(QStringLiteral("sem-navegador")));
    // No recorder is passed, so the default launcher really tries the path, a file the test never
    // creates. The failure must neither throw nor show a message.
    BrowserPreview browsers(*dados);
    EXPECT_NO_THROW(browsers.visualizarPaginaNoBrowseExterno());
    EXPECT_TRUE(messages().isEmpty());
}

// One form is used throughout, so the paths add up: after the first round only the Firefox button
// is enabled, after the second Firefox and Explorer, and after the sixth all of them. Each round
// checks all six buttons, which also catches one enabled too early.
TEST_F(BrowserTest, TheButtonsFollowTheConfiguredPaths)
{
    const struct
    {
        QString column;
        QString button;
    } table[] = {
        {QStringLiteral("FIREFOX"), QStringLiteral("BotaoFireFox")},   {QStringLiteral("EXPLORER"), QStringLiteral("BotaoExplorer")},
        {QStringLiteral("OPERA"), QStringLiteral("BotaoOpera")},       {QStringLiteral("CHROME"), QStringLiteral("BotalChrome")},
        {QStringLiteral("NETSCAPE"), QStringLiteral("BotaoNetScape")}, {QStringLiteral("SAFARI"), QStringLiteral("BotaoSafari")},
    };
    CadConfiguracao form(*dados, ui, window->controls());

    QStringList configured;
    for (const auto &browser : table) {
        SCOPED_TRACE(browser.column.toStdString());
        const QString path = QStringLiteral("/usr/bin/") + browser.column.toLower();
        // The answer is laid ready first, because procurar asks for the file while it runs.
        ui.answerOpenFile(path);
        form.procurar(browser.column);
        // Read before GravarConfiguracoes is called, so the value can only have been saved by
        // procurar itself.
        EXPECT_EQ(committed(QStringLiteral("SELECT %1 FROM CONFIGURACAO").arg(browser.column)).toString(), path)
            << "a chosen program is saved at once";
        configured.append(browser.column);
        form.GravarConfiguracoes();
        for (const auto &each : table)
            EXPECT_EQ(window->controls().button(each.button).isEnabled(), configured.contains(each.column))
                << each.button.toStdString();
    }

    ui.answerOpenFile(std::nullopt);
    form.procurar(QStringLiteral("OPERA"));
    EXPECT_EQ(form.caminho(QStringLiteral("OPERA")), QStringLiteral("/usr/bin/opera")) << "cancelling changes nothing";

    // An emptied path is stored as NULL and not as an empty text, and it disables only its own
    // button.
    form.setCaminho(QStringLiteral("OPERA"), QString());
    form.GravarConfiguracoes();
    EXPECT_FALSE(window->controls().button(QStringLiteral("BotaoOpera")).isEnabled());
    EXPECT_TRUE(window->controls().button(QStringLiteral("BotalChrome")).isEnabled());
    EXPECT_TRUE(committed(QStringLiteral("SELECT OPERA FROM CONFIGURACAO")).isNull());
}

TEST_F(BrowserTest, ARepositoryWithoutConfigurationGetsItsRow)
{
    // With no row to update, saving has to create one, and it must get INDICE 1.
    seed(QStringLiteral("DELETE FROM CONFIGURACAO;\n"));
    CadConfiguracao form(*dados, ui, window->controls());
    form.setCaminho(QStringLiteral("SAFARI"), QStringLiteral("/usr/bin/safari"));
    form.GravarConfiguracoes();
    EXPECT_EQ(committed(QStringLiteral("SELECT SAFARI FROM CONFIGURACAO WHERE INDICE = 1")).toString(),
              QStringLiteral("/usr/bin/safari"));
    EXPECT_TRUE(window->controls().button(QStringLiteral("BotaoSafari")).isEnabled());
}
