/*
 * Exercises the main window's life from its designed state through FormCreate(), FormShow() and
 * FormClose(). A test prepares the configuration, the environment, the repository rows or the
 * session file first, because creation reads them, and then compares controls, dialogs and stored
 * data. create() alone gives the window before start-up work, while createAndRun() also runs that
 * work. The session file links one run to the next: closing writes it and a later creation
 * restores it. Environment variables are shared by the whole process, so the fixture sets and
 * clears them around each test.
 */
#include "designer/FirebirdAsp.h"

#include "designer/MainWindowControls.h"
#include "platform/ProtectedSecret.h"
#include "platform/SessionFile.h"

#include "support/WindowFixture.h"

#include <QDir>
#include <QFile>

using namespace pelmora;
using designer::FirebirdAsp;
using Shown = ScriptedUserInterface::Shown;
using Kind = ScriptedUserInterface::Kind;

namespace {

// The main window's core over a new repository: config.ini beside a stand-in executable folder,
// the session file in a working folder of its own, and the key of the session's passwords.
class FirebirdAspTest : public WindowFixture
{
protected:
    FirebirdAspTest()
        : WindowFixture(QStringLiteral("bin"), QStringLiteral("trabalho"))
    {
    }

    // The variables are in place before the base sets up the window's surroundings. A start page
    // inherited from the calling shell is removed, since it would change which address the browser
    // opens. The configuration gets no extra line here; tests that need one write it again before
    // creating the window.
    void SetUp() override
    {
        qputenv("PELMORA_ADMIN_DB_PASSWORD", "senha-da-instalacao");
        qunsetenv("PELMORA_START_PAGE");
        WindowFixture::SetUp();
        writeConfig(QString());
    }

    // The variable outlives the test object, so it is removed once the base has finished with the
    // window.
    void TearDown() override
    {
        WindowFixture::TearDown();
        qunsetenv("PELMORA_ADMIN_DB_PASSWORD");
    }

    // Built anew on each call over the same path and secret, so a test can prepare the file that
    // creation will read, or read what closing wrote.
    platform::SessionFile sessionFile() const
    {
        return platform::SessionFile(QDir(folders.working).filePath(platform::SessionFile::FileName), secret);
    }

    // A second call in one test replaces the window and so acts as a restart over the same files.
    // The returned reference is good only while asp still owns that window.
    FirebirdAsp &createAndRun()
    {
        create().FormCreate();
        return *asp;
    }

    // Members are constructed after the base class, so the folders it provides already exist when
    // the key file's path is taken from them.
    platform::ProtectedSecret secret{folders.secretKeyFile};
};

// Only create() runs here, so the values are those given by the window's construction, before
// FormCreate() can restore a session or hide tabs.
TEST_F(FirebirdAspTest, MembersStartAsTheWindowIsDesigned)
{
    create();

    // password states whether the field hides its text. The two hidden fields expect the value
    // SetUp() placed in the environment.
    struct EditCase
    {
        const char *name;
        QString text;
        bool password;
    };
    const EditCase edits[] = {
        {"w_Path", "127.0.0.1:fatura", false},       {"w_Usr1", "SYSDBA", false},
        {"w_Senha1", "senha-da-instalacao", true},   {"w_DialetoOrigem", "3", false},
        {"w_BancoDados", "127.0.0.1:fatura", false}, {"w_Usr2", "SYSDBA", false},
        {"w_Senha2", "senha-da-instalacao", true},   {"w_DialetoDestino", "3", false},
    };
    for (const EditCase &edit : edits) {
        SCOPED_TRACE(edit.name);
        EXPECT_EQ(c().edit(edit.name).text(), edit.text);
        EXPECT_EQ(c().edit(edit.name).isPassword(), edit.password);
    }

    const std::pair<const char *, QString> captions[] = {
        {"BitBtn12", "Gerar Página de Funções"}, {"BitBtn17", "Gerar Página de Manipulação"},
        {"BotaoDados", "Gera Arquivo de Dados"}, {"BotaoTudo", "Tudo"},
        {"GerarPaginaMenu", "Gerar Menu"},       {"BotaoGerarPaginas", "Gerar Páginas"},
        {"BitBtn3", "Executar Script"},          {"ConfiguraodoSistema1", "&Configuração do Sistema"},
        {"CadastrodeFunes1", "Cadastro de Funções Padrões"},
    };
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(c().button(name).caption(), caption) << name;

    // The list is compared as a whole, so a moved, added or missing tab fails, not just a renamed
    // one.
    QStringList workAreaTabs;
    for (const shell::TabSheet *tab : c().pageControl(QStringLiteral("PageControl1")).tabs())
        workAreaTabs << tab->caption();
    EXPECT_EQ(workAreaTabs, QStringList({"Origem", "Destino", "Script", "Exportar Dados", "Criar Página"}));
    EXPECT_EQ(c().tabSheet(QStringLiteral("TabAsp")).caption(), QStringLiteral("Criar Página"));
    EXPECT_FALSE(c().pageControl(QStringLiteral("PageControl1")).isVisible());
    EXPECT_EQ(c().tabSheet(QStringLiteral("TabSheet9")).caption(), QStringLiteral("Saida"));
    EXPECT_EQ(c().tabSheet(QStringLiteral("TabTabelas")).caption(), QStringLiteral("Propriedades"));
    EXPECT_EQ(c().tabSheet(QStringLiteral("TabGeraFuncoes")).caption(), QStringLiteral("Pagina Web"));
    EXPECT_EQ(c().tabSheet(QStringLiteral("TabFuncoes")).caption(), QStringLiteral("Funções"));
    EXPECT_EQ(c().checkBox(QStringLiteral("CheckBox6")).caption(), QStringLiteral("Contar Registro da Origem"));
    EXPECT_EQ(c().checkBox(QStringLiteral("BancoAsp")).caption(), QStringLiteral("Banco Projeto"));
    EXPECT_EQ(c().stringGrid(QStringLiteral("w_Tabelas")).columnCount(), 3);
    // These three controls need only be found under their names; nothing about their content is
    // fixed.
    EXPECT_NO_THROW(c().memo(QStringLiteral("Memoasp")));
    EXPECT_NO_THROW(c().panel(QStringLiteral("PanelWeb")));
    EXPECT_NO_THROW(c().label(QStringLiteral("w_TotalLinha")));

    // Nothing is granted before the login; the external browsers wait for their paths.
    for (const char *name : {"CadastrodeDominios1", "ConversordeLinguagens1", "CadastrodeFunes1",
                             "CadastrodeUsurios1", "ConfiguraodoSistema1", "CriarNovaPgina1", "BotaoOpera",
                             "BotalChrome", "BotaoExplorer", "BotaoFireFox", "BotaoNetScape", "BotaoSafari"})
        EXPECT_FALSE(c().button(name).isEnabled()) << name;
    EXPECT_EQ(c().button(QStringLiteral("BotalChrome")).hint(),
              QStringLiteral("Executar no Navegador Externo - Crome"));
    // The button appears once Cache is ticked, which a later test checks.
    EXPECT_FALSE(c().button(QStringLiteral("BotaoRun")).isVisible());
    EXPECT_EQ(asp->caption(), QStringLiteral("Pelmora"));
}

// Creation leaves both login flags set, because the login waits for the first showing. It also
// hides the work tabs while making TabAsp the active one, so a tab can be active and hidden at the
// same time.
TEST_F(FirebirdAspTest, CreationSetsUpTheWorkAreaAndTheStamps)
{
    createAndRun();

    EXPECT_TRUE(asp->NaoTemNovoCampo);
    EXPECT_TRUE(asp->PrimeiroLogin);
    EXPECT_TRUE(asp->login);
    for (const char *hidden : {"TabAsp", "TabSheet1", "TabSheet2", "TabSheet9", "TabTabelas"})
        EXPECT_FALSE(c().tabSheet(hidden).isVisible()) << hidden;
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl1")).activeTab(), &c().tabSheet(QStringLiteral("TabAsp")));
    // The \r is part of the stored text and breaks the hint into two lines; the button caption
    // below uses it the same way.
    EXPECT_EQ(c().edit(QStringLiteral("w_Generator")).hint(),
              QStringLiteral("Caso nao Exista Generator associado para um trigger na tabela\r"
                             "Favor limpar o nome do Generator"));
    EXPECT_EQ(c().button(QStringLiteral("BitBtn18")).caption(), QStringLiteral("Criar Nova Tabela\r para Pagina PHP"));
    // The address depends on the machine, so the test asks only that one was found.
    EXPECT_FALSE(repository::IPLocal.isEmpty());
    EXPECT_EQ(repository::VersaoSistema, QStringLiteral("Morvesk-1.4"));
    // Fatal on purpose: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(asp->Config.has_value());
    EXPECT_TRUE(asp->Config->fileExists());
}

// An html line in the configuration supplies the address, and an empty one gives about:blank.
// Without the line the environment setting is used, and about:blank again when that is unset too.
TEST_F(FirebirdAspTest, TheEmbeddedBrowserOpensTheConfiguredPageOrTheSetting)
{
    struct Case
    {
        QString configLine;
        QByteArray setting;
        QString address;
    };
    const Case cases[] = {
        {"html=http://intranet.local/inicio\r\n", "", "http://intranet.local/inicio"},
        {"html=\r\n", "", "about:blank"},
        {"", "", "about:blank"},
        {"", "http://busca.local/", "http://busca.local/"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.configLine.toStdString() + " / " + test.setting.toStdString());
        writeConfig(test.configLine);
        if (test.setting.isEmpty())
            qunsetenv("PELMORA_START_PAGE");
        else
            qputenv("PELMORA_START_PAGE", test.setting);
        // create() and FormCreate() are called apart so the signal can be connected in between;
        // after createAndRun() the navigation would already have happened.
        create();
        QStringList navigated;
        QObject::connect(&asp->WebBrowser2(), &designer::WebBrowser::navigated,
                         [&](const QString &address) { navigated << address; });
        asp->FormCreate();
        // Comparing with a one-element list also proves that the browser was sent to an address
        // exactly once.
        EXPECT_EQ(navigated, QStringList{test.address});
    }
    qunsetenv("PELMORA_START_PAGE");
}

// No session file exists yet, so the designed texts, visible panels and empty boxes have to
// survive creation. With BancoAsp unticked the repository is not even connected, and the absence
// of a file is no reason for a message.
TEST_F(FirebirdAspTest, AFirstStartKeepsTheDesignState)
{
    createAndRun();

    EXPECT_EQ(c().edit(QStringLiteral("w_Path")).text(), QStringLiteral("127.0.0.1:fatura"));
    EXPECT_EQ(c().edit(QStringLiteral("w_Senha2")).text(), QStringLiteral("senha-da-instalacao"));
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabGeraFuncoes")).isVisible());
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabFuncoes")).isVisible());
    EXPECT_TRUE(c().panel(QStringLiteral("Panel46")).isVisible());
    EXPECT_TRUE(c().panel(QStringLiteral("Panel24")).isVisible());
    EXPECT_FALSE(c().checkBox(QStringLiteral("CheckBox6")).isChecked());
    EXPECT_FALSE(c().checkBox(QStringLiteral("BancoAsp")).isChecked());
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_FALSE(dados->BancoProjeto.isConnected());
}

// Several values are the opposite of the designed ones, such as the hidden Panel24 and the ticked
// CheckBox6, so a restore that did nothing would fail. bancoProjeto stays false, which keeps the
// repository out of this test.
TEST_F(FirebirdAspTest, TheLastSessionIsRestored)
{
    platform::Session last;
    last.sourcePath = QStringLiteral("servidor:/dados/origem.fdb");
    last.destinationPath = QStringLiteral("/dados/destino.fdb");
    last.sourcePassword = QStringLiteral("um");
    last.destinationPassword = QStringLiteral("dois");
    last.paginaWebShown = false;
    last.panel46Shown = true;
    last.panel24Shown = false;
    last.contarRegistro = true;
    last.bancoProjeto = false;
    last.funcoesShown = false;
    // Has to come before createAndRun(), since creation is the moment the file is read.
    sessionFile().write(last);

    createAndRun();

    EXPECT_EQ(c().edit(QStringLiteral("w_Path")).text(), last.sourcePath);
    EXPECT_EQ(c().edit(QStringLiteral("w_BancoDados")).text(), last.destinationPath);
    EXPECT_EQ(c().edit(QStringLiteral("w_Senha1")).text(), QStringLiteral("um"));
    EXPECT_EQ(c().edit(QStringLiteral("w_Senha2")).text(), QStringLiteral("dois"));
    EXPECT_FALSE(c().tabSheet(QStringLiteral("TabGeraFuncoes")).isVisible());
    EXPECT_TRUE(c().panel(QStringLiteral("Panel46")).isVisible());
    EXPECT_FALSE(c().panel(QStringLiteral("Panel24")).isVisible());
    EXPECT_TRUE(c().checkBox(QStringLiteral("CheckBox6")).isChecked());
    EXPECT_FALSE(c().checkBox(QStringLiteral("BancoAsp")).isChecked());
    EXPECT_FALSE(c().tabSheet(QStringLiteral("TabFuncoes")).isVisible());
}

// Losing the key costs only the two passwords: each is left empty and reported in its own warning,
// source before destination. The rest of the session is still restored, as the visible TabFuncoes
// shows, and creation runs to its end.
TEST_F(FirebirdAspTest, APasswordTheKeyNoLongerOpensIsReportedAndLeftEmpty)
{
    platform::Session last;
    last.sourcePassword = QStringLiteral("um");
    last.destinationPassword = QStringLiteral("dois");
    last.funcoesShown = true;
    sessionFile().write(last);
    // The file was written under the old key, so removing the key now leaves passwords that can no
    // longer be opened.
    QFile::remove(folders.secretKeyFile);

    createAndRun();

    EXPECT_EQ(c().edit(QStringLiteral("w_Senha1")).text(), QString());
    EXPECT_EQ(c().edit(QStringLiteral("w_Senha2")).text(), QString());
    // Fatal, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown().at(0).kind, Kind::Warning);
    EXPECT_TRUE(ui.shown().at(0).text.contains(QStringLiteral("origem")));
    EXPECT_TRUE(ui.shown().at(1).text.contains(QStringLiteral("destino")));
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabFuncoes")).isVisible());
    EXPECT_EQ(repository::VersaoSistema, QStringLiteral("Morvesk-1.4"));
}

// Spaces, NULL and an empty string all count as no path, so the buttons for CHROME, EXPLORER and
// NETSCAPE stay disabled. A bare program name is enough, as FIREFOX shows; no folder is required.
TEST_F(FirebirdAspTest, BancoProjetoEnablesTheBrowsersWhosePathIsConfigured)
{
    seed(QStringLiteral("UPDATE CONFIGURACAO SET OPERA = '/usr/bin/opera', CHROME = '   ', EXPLORER = NULL, "
                        "FIREFOX = 'firefox', NETSCAPE = '', SAFARI = '/opt/safari' WHERE INDICE = 1;\n"));
    platform::Session last;
    // The paths are in the repository, and only a session with this box ticked makes creation read
    // them.
    last.bancoProjeto = true;
    sessionFile().write(last);

    createAndRun();

    const std::pair<const char *, bool> expected[] = {
        {"BotaoOpera", true},     {"BotalChrome", false},   {"BotaoExplorer", false},
        {"BotaoFireFox", true},   {"BotaoNetScape", false}, {"BotaoSafari", true},
    };
    for (const auto &[button, enabled] : expected)
        EXPECT_EQ(c().button(button).isEnabled(), enabled) << button;
    // The box showed the designer tab; the creation hid it again until a project is opened.
    EXPECT_TRUE(c().checkBox(QStringLiteral("BancoAsp")).isChecked());
    EXPECT_FALSE(c().tabSheet(QStringLiteral("TabAsp")).isVisible());
    EXPECT_TRUE(ui.shown().isEmpty());
}

// Without the row there are no paths to read. That is treated like empty paths: the buttons stay
// disabled and no dialog appears.
TEST_F(FirebirdAspTest, ARepositoryWithoutConfigurationRowLeavesTheBrowsersDisabled)
{
    seed(QStringLiteral("DELETE FROM CONFIGURACAO;\n"));
    platform::Session last;
    last.bancoProjeto = true;
    sessionFile().write(last);

    createAndRun();

    EXPECT_FALSE(c().button(QStringLiteral("BotaoOpera")).isEnabled());
    EXPECT_TRUE(ui.shown().isEmpty());
}

// OPERA has a path, but no session ticks the box, so the repository stays unconnected and the path
// has no effect.
TEST_F(FirebirdAspTest, WithoutBancoProjetoTheBrowsersStayDisabled)
{
    seed(QStringLiteral("UPDATE CONFIGURACAO SET OPERA = '/usr/bin/opera' WHERE INDICE = 1;\n"));

    createAndRun();

    EXPECT_FALSE(c().button(QStringLiteral("BotaoOpera")).isEnabled());
    EXPECT_FALSE(dados->BancoProjeto.isConnected());
}

TEST_F(FirebirdAspTest, AnUnreachableRepositoryIsReportedAndTheCreationGoesOn)
{
    // Replaces the configuration from SetUp() with one naming a database file that does not exist;
    // the ticked box then makes creation try to connect.
    writeConfig(QString(), dir.file(QStringLiteral("nao-existe.fdb")));
    platform::Session last;
    last.bancoProjeto = true;
    sessionFile().write(last);

    createAndRun();

    // One failure gives one dialog. The checks after it concern work that must still be done
    // although the connection failed: choosing the active tab and setting the version and local
    // address.
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().at(0).kind, Kind::ErrorDialog);
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl1")).activeTab(), &c().tabSheet(QStringLiteral("TabAsp")));
    EXPECT_EQ(repository::VersaoSistema, QStringLiteral("Morvesk-1.4"));
    EXPECT_FALSE(repository::IPLocal.isEmpty());
}

// Four controls are changed and the others left alone. The untouched destination password and
// Panel46 must be in the file too, which shows that closing writes the whole state and not only
// the changes.
TEST_F(FirebirdAspTest, CloseWritesTheSessionTheNextStartRestores)
{
    createAndRun();
    c().edit(QStringLiteral("w_Path")).setText(QStringLiteral("servidor:/dados/novo.fdb"));
    c().edit(QStringLiteral("w_Senha1")).setText(QStringLiteral("segredo"));
    c().panel(QStringLiteral("Panel24")).setVisible(false);
    c().checkBox(QStringLiteral("BancoAsp")).setChecked(true);

    asp->FormClose();

    platform::Session written;
    // An empty result means reading had nothing to report, so the passwords opened with the
    // fixture's secret.
    EXPECT_TRUE(sessionFile().read(written).isEmpty());
    EXPECT_EQ(written.sourcePath, QStringLiteral("servidor:/dados/novo.fdb"));
    EXPECT_EQ(written.sourcePassword, QStringLiteral("segredo"));
    EXPECT_EQ(written.destinationPassword, QStringLiteral("senha-da-instalacao"));
    EXPECT_FALSE(written.panel24Shown);
    EXPECT_TRUE(written.panel46Shown);
    EXPECT_TRUE(written.bancoProjeto);

    // Acts as the next start: the first window is replaced, so the values can only have come from
    // the file.
    createAndRun();
    EXPECT_EQ(c().edit(QStringLiteral("w_Senha1")).text(), QStringLiteral("segredo"));
    EXPECT_FALSE(c().panel(QStringLiteral("Panel24")).isVisible());
}

// The user, project and pages are inserted with key 0 and get theirs from the database; the pages
// and the final query count on the first user and project being 1.
TEST_F(FirebirdAspTest, CloseRemembersTheUsersLastPage)
{
    seed(QStringLiteral(
        "INSERT INTO USUARIOS (ID, NOME, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO) "
        "VALUES (0, 'Ana', 'S', 'Recife', 'Centro', '12345678901', '1990-01-01');\n"
        "INSERT INTO PROJETO (PROJETO, NOME, TIPO) VALUES (0, 'Loja', 'PHP');\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO) VALUES (0, 1, 1, 'Clientes', 'Banco de Dados');\n"
        "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO) VALUES (0, 1, 1, 'Produtos', 'Banco de Dados');\n"));
    createAndRun();
    dados->Usuarios.open();
    // The parameter must be set before open(), which runs the query with it.
    dados->Paginas.param(QStringLiteral("PROJETO")).setValue(1);
    dados->Paginas.open();
    // Stands on the second page, so storing the first one by mistake would be noticed.
    dados->Paginas.last();
    // Taken before FormClose(), so the expected key does not depend on the state closing leaves
    // the dataset in.
    const QVariant page = dados->Paginas.fieldByName(QStringLiteral("INDICE")).value();

    asp->FormClose();

    EXPECT_EQ(committed(QStringLiteral("SELECT ULTIMAPAGINA FROM USUARIOS WHERE ID = 1")).toInt(), page.toInt());
}

// Neither Usuarios nor Paginas has been opened, so there is no row to store a page in. Closing
// must still write the session, and must not leave Usuarios in edit state.
TEST_F(FirebirdAspTest, CloseGoesOnWhenTheLastPageCannotBeStored)
{
    createAndRun();

    EXPECT_NO_THROW(asp->FormClose());

    EXPECT_TRUE(QFile::exists(sessionFile().path()));
    EXPECT_FALSE(dados->Usuarios.isEditing());
}

TEST_F(FirebirdAspTest, OnlyTheFirstShowingRunsTheLogin)
{
    createAndRun();
    int logins = 0;
    // The runner is set before the first showing. It checks that both flags are already cleared
    // when it is called, so a showing that happens during the login would not start another.
    asp->setLoginRunner([&] {
        EXPECT_FALSE(asp->PrimeiroLogin);
        EXPECT_FALSE(asp->login);
        ++logins;
    });

    asp->FormShow();
    asp->FormShow();

    EXPECT_EQ(logins, 1);
}

// setChecked() alone must bring about the effects, without a click, because a restored session
// ticks the boxes that way.
TEST_F(FirebirdAspTest, TheBoxesShowWhatTheyControl)
{
    createAndRun();
    auto &cache = c().checkBox(QStringLiteral("Cache"));
    auto &bancoAsp = c().checkBox(QStringLiteral("BancoAsp"));
    auto &designerTab = c().tabSheet(QStringLiteral("TabAsp"));

    cache.setChecked(true);
    EXPECT_TRUE(c().button(QStringLiteral("BotaoRun")).isVisible());
    EXPECT_TRUE(asp->cacheTicked());
    cache.setChecked(false);
    EXPECT_FALSE(c().button(QStringLiteral("BotaoRun")).isVisible());
    EXPECT_FALSE(asp->cacheTicked());

    bancoAsp.setChecked(true);
    EXPECT_TRUE(designerTab.isVisible());
    // Hidden by hand while BancoAsp is still ticked, to show that clicking CheckBox6 applies the
    // BancoAsp rule again and brings the tab back.
    designerTab.setVisible(false);
    c().checkBox(QStringLiteral("CheckBox6")).click();
    EXPECT_TRUE(designerTab.isVisible());
    bancoAsp.setChecked(false);
    EXPECT_FALSE(designerTab.isVisible());
}

// The data module reaches the window through host(), so the user code set on the window is read
// back by that route.
TEST_F(FirebirdAspTest, TheRepositoryRulesReachTheWindow)
{
    create();
    EXPECT_EQ(dados->host(), asp.get());
    asp->setCodusuario(QStringLiteral("7"));
    EXPECT_EQ(dados->host()->codusuario(), QStringLiteral("7"));

    struct Case
    {
        QString text;
        bool overBudget;
        shell::Colour colour;
    };
    // Red marks a total over budget and navy any other, the empty text included: 13 passed with
    // true turns red, 12 passed with false stays navy.
    const Case cases[] = {{"13", true, shell::Colour(255, 0, 0)},
                          {"12", false, shell::Colour(0, 0, 128)},
                          {"", false, shell::Colour(0, 0, 128)}};
    for (const Case &test : cases) {
        asp->showLineTotal(test.text, test.overBudget);
        EXPECT_EQ(asp->w_TotalLinha().caption(), test.text);
        EXPECT_EQ(asp->w_TotalLinha().fontColour(), test.colour);
    }

    // Setting the same caption twice must give one signal, so the list ends with a single entry.
    QStringList captions;
    QObject::connect(asp.get(), &FirebirdAsp::captionChanged, [&](const QString &caption) { captions << caption; });
    asp->setCaption(QStringLiteral("Loja -> Vendas -> Clientes"));
    asp->setCaption(QStringLiteral("Loja -> Vendas -> Clientes"));
    EXPECT_EQ(asp->caption(), QStringLiteral("Loja -> Vendas -> Clientes"));
    EXPECT_EQ(captions, QStringList{QStringLiteral("Loja -> Vendas -> Clientes")});

    // Kept for last, since nothing may use the window afterwards. The data module outlives it, and
    // its host must become null instead of pointing at a destroyed object.
    asp.reset();
    EXPECT_EQ(dados->host(), nullptr);
}

} // namespace
