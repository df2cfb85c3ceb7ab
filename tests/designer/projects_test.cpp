/*
 * Checks the project commands from end to end without real dialogs: creating, listing, editing,
 * opening, closing and deleting a project. Tests press buttons or call the forms' click handlers,
 * and a scripted user interface gives the answers a user would give, which have to be queued
 * before the press that needs them. The outcome is read from three places: the controls of the
 * window, the open datasets, and queries on the repository for what was really stored. Hooks
 * installed in SetUp write their calls into lists, so the order of the steps can be compared too.
 */
#include "projects_fixture.h"

#include "db/Error.h"
#include "repository/RepositoryFilters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

using namespace pelmora;
using designer::ListaProjetos;
using designer::ProjetoNovo;
using Kind = ScriptedUserInterface::Kind;

namespace {

class ProjectListTest : public ProjectsTest
{
protected:
    // The order matters: start sets commands and builds the window, so the hooks and the button
    // handler below can be attached only after it.
    void SetUp() override
    {
        ProjectsTest::SetUp();
        start();
        login(1);
        // Stands in for the button's own action and notes which project is current at the moment
        // of the press, so a test sees whether the right project was selected by then.
        c().button(QStringLiteral("BitBtn12")).setOnClick([this](shell::Control &) {
            supportFilesFor.append(designer::valorAtual(d().Projeto, QStringLiteral("PROJETO")).toInt());
        });
        commands->hooks().liberaBotoesPaginas = [this] { hookCalls << QStringLiteral("libera"); };
        commands->hooks().geraPaginasVisuais = [this] { hookCalls << QStringLiteral("gera"); };
        // The system choice refilters the page list, as the double click on the system grid does.
        commands->hooks().escolheSistema = [this] {
            hookCalls << QStringLiteral("sistema %1").arg(designer::valorAtual(d().Sistema, QStringLiteral("INDICE")).toInt());
            repository::filters::refilter(d().Paginas, 1,
                                          repository::filters::pagesOfSystem(1, designer::valorAtual(d().Sistema, QStringLiteral("INDICE"))));
        };
    }

    ProjetoNovo &form() { return commands->projetoNovo(); }
    ListaProjetos &list() { return commands->listaProjetos(); }

    // Reads the rows by number and does not move the current record, so it can be called before
    // current() without changing what that returns.
    QList<int> listed()
    {
        QList<int> keys;
        db::Dataset &projeto = d().Projeto;
        for (int row = 0; row < projeto.visibleRowCount(); ++row)
            keys.append(projeto.valueAt(row, projeto.fieldByName(QStringLiteral("PROJETO")).index()).toInt());
        return keys;
    }

    int current(db::Dataset &dataset, const QString &key = QStringLiteral("INDICE"))
    {
        return designer::valorAtual(dataset, key).toInt();
    }

    // Opens a project from the menu: the list shows on the user's last one, or on `projeto`.
    void openProject(int projeto = 0)
    {
        // The answer is queued first because press() runs the whole modal call before it returns.
        // The lambda plays the user in front of the open list; with 0 it leaves the list on the
        // row it came up on. When openProject returns, the project's opening has run.
        ui.answerModal(shell::ModalResult::Ok, [this, projeto] {
            if (projeto)
                d().Projeto.locate(QStringLiteral("PROJETO"), projeto);
            list().AbrirProjetoClick();
        });
        c().button(QStringLiteral("AbrirProjeto1")).press();
    }

    QList<int> supportFilesFor;
    QStringList hookCalls;
};

TEST_F(ProjectListTest, CreatingAProjectGrantsItToTheCreatorAndWorksOnIt)
{
    // An older project with a higher key comes first in the list: the steps after "Criar" must still
    // work on the project just made.
    seed(QStringLiteral("SET GENERATOR GEN_PROJETO TO 49;\n"
                        "INSERT INTO PROJETO (PROJETO, NOME) VALUES (0, 'Antigo');\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 50, 1);\n"
                        "SET GENERATOR GEN_PROJETO TO 10;\n"));
    QList<shell::ModalResult> results;
    QObject::connect(&form(), &ProjetoNovo::finished, [&](shell::ModalResult result) { results.append(result); });
    form().controls().edit(QStringLiteral("Nome")).setText(QStringLiteral("Novo"));
    const QString home = QDir::homePath() + u'/';
    EXPECT_EQ(form().controls().edit(QStringLiteral("Caminho")).text(), home) << "no Windows drive on this machine";
    EXPECT_EQ(form().controls().edit(QStringLiteral("Banco")).text(), home);
    // Neither "sites" nor "novo" is made by the test, so creating the project has to make the
    // parent folder too.
    const QString site = dir.file(QStringLiteral("sites/novo"));
    form().controls().edit(QStringLiteral("Caminho")).setText(site);

    // Goes through the button and not through Criar(), so the link between the two is tested as
    // well.
    form().controls().button(QStringLiteral("Criar")).press();

    EXPECT_TRUE(QFileInfo(site).isDir()) << "the project's folder is made with it";

    // With the generator at 49 the older project got key 50; set back to 10, it gives the new one
    // 11. The newest project is therefore not the first row, and a step that took the first row
    // would work on 50.
    EXPECT_EQ(listed(), QList<int>({50, 11, 1})) << "the user's projects, newest key first";
    EXPECT_EQ(current(d().Projeto, QStringLiteral("PROJETO")), 11);
    EXPECT_EQ(d().Sistema.selectSql().line(1), QStringLiteral("WHERE PROJETO=11"));
    EXPECT_EQ(supportFilesFor, QList<int>({11}));
    EXPECT_EQ(results, QList<shell::ModalResult>({shell::ModalResult::Ok}));
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM PROJETO_USUARIO WHERE PROJETO = 11 AND USUARIO = 1")), 1);
    // In SQL a null operand makes the whole || result null, so this one comparison also proves
    // that none of the nine columns was left null.
    EXPECT_EQ(committed(QStringLiteral("SELECT NOME || '|' || CAMINHO || '|' || BANCO || '|' || DIALETO || '|' || LARGURA "
                                       "|| '|' || TITULO || '|' || TIPOMENU || '|' || SITE || '|' || TIPO "
                                       "FROM PROJETO WHERE PROJETO = 11"))
                  .toString(),
              QStringLiteral("Novo|%1|%2|3|790|Meu Novo Projeto|1|http://127.0.0.1:80|ASP").arg(site, home));
}

TEST_F(ProjectListTest, ANewProjectKeepsItsUserAndItsWholePasswordAndOpensWithThem)
{
    const QString senha = QStringLiteral("Quarenta-caracteres-de-senha-12345678901");
    // Guards the test data: a shorter password could pass without showing that long ones are
    // stored uncut.
    ASSERT_EQ(senha.size(), 40);
    auto &fields = form().controls();
    fields.edit(QStringLiteral("Nome")).setText(QStringLiteral("Novo"));
    fields.edit(QStringLiteral("Banco")).setText(source->databaseName());
    EXPECT_EQ(fields.edit(QStringLiteral("Usuario")).text(), QStringLiteral("SYSDBA"));
    fields.edit(QStringLiteral("Usuario")).setText(QStringLiteral("ANA"));
    fields.edit(QStringLiteral("Senha")).setText(senha);

    form().Criar();
    // Criar() leaves the dataset on the project it made, which is how the test learns the
    // generated key.
    const int novo = current(d().Projeto, QStringLiteral("PROJETO"));
    EXPECT_EQ(committed(QStringLiteral("SELECT USUARIO || '|' || SENHA FROM PROJETO WHERE PROJETO = %1").arg(novo)).toString(),
              QStringLiteral("ANA|") + senha);

    openProject(novo);
    // The two connections are checked separately, because opening a project has to hand the stored
    // login to both of them.
    EXPECT_EQ(d().BancoFirebird.paramValue(QStringLiteral("user_name")), QStringLiteral("ANA"));
    EXPECT_EQ(d().BancoFirebird.paramValue(QStringLiteral("password")), senha);
    EXPECT_EQ(d().BancoOrigem.paramValue(QStringLiteral("password")), senha);
    EXPECT_TRUE(d().BancoOrigem.isConnected());
}

TEST_F(ProjectListTest, AProjectThatCannotBeMadeLeavesNothingBehind)
{
    // An ordinary file in the place of a folder: no directory can be made below it, so the
    // "Caminho" case fails when the folder is created.
    QFile blocker(dir.file(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::pair<const char *, QString> cases[] = {
        {"Largura", QStringLiteral("larga")},
        {"Nome", QString()},
        {"Caminho", dir.file(QStringLiteral("arquivo/site"))},
    };
    for (const auto &[edit, text] : cases) {
        SCOPED_TRACE(edit);
        // One edit is spoiled at a time and put back at the end of the loop, so each case fails
        // for its own reason and not for that of the case before.
        const QString before = form().controls().edit(QString::fromLatin1(edit)).text();
        form().controls().edit(QString::fromLatin1(edit)).setText(text);

        EXPECT_ANY_THROW(form().Criar());

        // A dataset left in insert state would carry a half-made project into the next case.
        EXPECT_NE(d().Projeto.state(), db::DataSetState::Insert);
        // The two projects and two grants are those of the fixture; a creation that was not undone
        // would make it three.
        EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM PROJETO")), 2);
        EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM PROJETO_USUARIO")), 2);
        EXPECT_TRUE(supportFilesFor.isEmpty());
        form().controls().edit(QString::fromLatin1(edit)).setText(before);
    }
}

TEST_F(ProjectListTest, TheListShowsTheGrantedProjectsOnTheLastOne)
{
    seed(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME) VALUES (0, 'Outra');\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 3, 1);\n"));

    // The rows seeded above are seen because the list is activated after them.
    list().FormActivate();

    EXPECT_EQ(listed(), QList<int>({3, 1})) << "project 2 is Bia's only";
    EXPECT_EQ(current(d().Projeto, QStringLiteral("PROJETO")), 1) << "Ana's last project";
    EXPECT_EQ(list().colunasVisiveis(), QStringList({QStringLiteral("PROJETO"), QStringLiteral("NOME")}));

    list().AvancadoClick();
    EXPECT_TRUE(list().avancado());
    EXPECT_EQ(list().colunasVisiveis(), QStringList({QStringLiteral("PROJETO"), QStringLiteral("NOME"),
                                                     QStringLiteral("CAMINHO"), QStringLiteral("BANCO"),
                                                     QStringLiteral("LARGURA"), QStringLiteral("USUARIO")}));
}

TEST_F(ProjectListTest, SavingIsOfferedExactlyWhileEditing)
{
    list().FormActivate();
    shell::Button &gravar = list().controls().button(QStringLiteral("GravarAlteracoes"));
    shell::Button &abrir = list().controls().button(QStringLiteral("AbrirProjeto"));
    EXPECT_FALSE(gravar.isEnabled());
    EXPECT_TRUE(abrir.isEnabled());

    // The test edits the dataset itself and touches no control of the form: the two buttons have
    // to follow the dataset's state. Entering edit state swaps them, and saving swaps them back.
    d().Projeto.edit();
    d().Projeto.fieldByName(QStringLiteral("FTP")).setValue(QStringLiteral("ftp.exemplo.com.br"));
    EXPECT_TRUE(gravar.isEnabled());
    EXPECT_FALSE(abrir.isEnabled());

    gravar.press();
    EXPECT_FALSE(gravar.isEnabled());
    EXPECT_TRUE(abrir.isEnabled());
    EXPECT_EQ(committed(QStringLiteral("SELECT FTP FROM PROJETO WHERE PROJETO = 1")).toString(),
              QStringLiteral("ftp.exemplo.com.br"));
}

TEST_F(ProjectListTest, OpeningAProjectConnectsItsDatabaseAndSetsTheWindowUp)
{
    c().checkBox(QStringLiteral("CheckBox6")).setChecked(true);
    QString captionWhenOpened;
    // The caption is copied right after AbrirProjetoClick, while the press below is still running,
    // so a later step that changes it cannot affect the check.
    ui.answerModal(shell::ModalResult::Ok, [&] {
        list().AbrirProjetoClick();
        captionWhenOpened = asp->caption();
    });
    // start() has already put the right path here; a wrong one makes sure that the later match
    // comes from opening the project.
    c().edit(QStringLiteral("w_Path")).setText(QStringLiteral("outro.fdb"));

    c().button(QStringLiteral("AbrirProjeto1")).press();

    EXPECT_EQ(captionWhenOpened, QStringLiteral("Projeto - Loja"));
    EXPECT_EQ(c().edit(QStringLiteral("w_Path")).text(), source->databaseName());
    EXPECT_EQ(d().BancoFirebird.databaseName(), source->databaseName());
    EXPECT_EQ(d().BancoFirebird.params(), QStringList({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")}));
    EXPECT_EQ(c().edit(QStringLiteral("w_DialetoOrigem")).text(), QStringLiteral("3"));
    EXPECT_TRUE(d().BancoOrigem.isConnected());
    EXPECT_EQ(c().stringGrid(QStringLiteral("w_Tabelas")).cell(1, 0), QStringLiteral("3"));
    EXPECT_TRUE(d().Configuracao.isActive());
    EXPECT_EQ(committedCount(QStringLiteral("SELECT ULTIMOPROJETO FROM USUARIOS WHERE ID = 1")), 1);

    // The order is part of the check: the buttons are released and the visual pages made before
    // the system is chosen. The 7 is Ana's last system from the seeded user row.
    EXPECT_EQ(hookCalls, QStringList({QStringLiteral("libera"), QStringLiteral("gera"), QStringLiteral("sistema 7")}));
    EXPECT_EQ(current(d().Sistema), 7);
    // The system hook narrows the page list to system 7, which has pages 1 and 2; the last page is
    // then found among them.
    EXPECT_EQ(current(d().Paginas), 2) << "Ana's last page";
    EXPECT_TRUE(d().Botao.isActive());
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabAsp")).isVisible());
    // Tabs are compared by address, so it has to be the very same control and not one with the
    // same title.
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl1")).activeTab(), &c().tabSheet(QStringLiteral("TabAsp")));
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl6")).activeTab(), &c().tabSheet(QStringLiteral("TelaVisualPaginas")));
    EXPECT_FALSE(c().panel(QStringLiteral("PanelWeb")).isVisible());
    EXPECT_TRUE(c().button(QStringLiteral("CriarNovaPgina1")).isEnabled());
    EXPECT_EQ(c().panel(QStringLiteral("NomedaSaida")).caption(), QStringLiteral("PHP"));
    for (const char *name : {"BotaoRun", "BotaoGerarTudo", "BotaoGeraPagina", "BotaoFTP", "Casa1", "ManipuladordeBancodeDados1"})
        EXPECT_TRUE(c().button(QString::fromLatin1(name)).isEnabled()) << name;
    EXPECT_FALSE(c().tabSheet(QStringLiteral("TabSheetAsp")).isVisible());
    EXPECT_FALSE(c().button(QStringLiteral("BitBtn11")).isVisible());
    EXPECT_EQ(c().label(QStringLiteral("LabelAltura")).caption(), QStringLiteral("Largura na Lista"));
}

TEST_F(ProjectListTest, InExternalModeTheProjectOpensOnItsExternalDatabase)
{
    // BANCO names a database that does not exist while BANCOEXT names the source, so a successful
    // connection shows which column was used.
    seed(QStringLiteral("UPDATE PROJETO SET BANCO = 'naoexiste.fdb', BANCOEXT = '%1' WHERE PROJETO = 1")
             .arg(source->databaseName()));
    // The window goes before the data module it works on, and start() then builds both again with
    // the extra configuration line. The hooks from SetUp were set before this rebuild, so
    // hookCalls is not checked here. The user has to be logged in again, on the new datasets.
    asp.reset();
    dados.reset();
    start(QStringLiteral("externo=SIM\r\n"));
    login(1);
    const QStringList params = {QStringLiteral("user_name=APLICACAO"), QStringLiteral("password=segredo")};
    d().BancoFirebird.setParams(params);
    c().edit(QStringLiteral("w_Path")).setText(QStringLiteral("outro.fdb"));

    openProject();

    EXPECT_EQ(c().edit(QStringLiteral("w_Path")).text(), source->databaseName());
    EXPECT_EQ(d().BancoFirebird.databaseName(), source->databaseName());
    EXPECT_EQ(d().BancoFirebird.params(), params) << "external mode keeps the connection's user and password";
    EXPECT_EQ(d().BancoOrigem.databaseName(), source->databaseName());
    EXPECT_TRUE(d().BancoOrigem.isConnected());
    EXPECT_EQ(c().stringGrid(QStringLiteral("w_Tabelas")).cell(0, 0), QStringLiteral("CLIENTE"));
}

TEST_F(ProjectListTest, WithoutALastSystemOrPageTheProjectOpensOnTheFirstPage)
{
    // System 0 stands for no last system, and no page has the key 99, so neither remembered
    // position can be used.
    seed(QStringLiteral("UPDATE USUARIOS SET ULTIMOSISTEMA = 0, ULTIMAPAGINA = 99 WHERE ID = 1"));
    // Reopens the users, since the earlier login had read the row before the update.
    login(1);
    // The pages of the project, as the page board would have them.
    repository::filters::refilter(d().Paginas, 1, repository::filters::pagesOfProject(1));
    list().FormActivate();

    openProject();

    // With no last system the system hook is not called, so the list ends after "gera".
    EXPECT_EQ(hookCalls, QStringList({QStringLiteral("libera"), QStringLiteral("gera")}));
    // By title the pages run "Clientes" (1), "Fornecedores" (3), "Pedidos" (2).
    EXPECT_EQ(current(d().Paginas), 1) << "the first page by title";
}

TEST_F(ProjectListTest, ASourceDatabaseThatCannotBeConnectedStillOpensTheProject)
{
    // Ana's last project is moved to 2 while project 1 is the one that fails. If both were 1, the
    // stored value would look the same whether or not the failed project had been remembered.
    seed(QStringLiteral("UPDATE PROJETO SET BANCO = 'naoexiste.fdb' WHERE PROJETO = 1;\n"
                        "UPDATE USUARIOS SET ULTIMOPROJETO = 2 WHERE ID = 1;\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 2, 1);\n"));
    login(1);

    // The key is passed because the list would otherwise come up on project 2.
    openProject(1);

    ASSERT_FALSE(ui.shown().isEmpty());
    EXPECT_EQ(ui.shown().constLast().kind, Kind::ErrorDialog);
    // The text ends with the carriage return that separates it from the server's message, whose
    // wording is not compared.
    const QString refused = QStringLiteral("Não foi possível abrir o banco de dados da aplicação:\r");
    EXPECT_TRUE(ui.shown().constLast().text.startsWith(refused)) << ui.shown().constLast().text.toStdString();
    EXPECT_GT(ui.shown().constLast().text.size(), refused.size()) << "the server's text follows";
    // The failure is to be reported once, even though it is met in the middle of several opening
    // steps.
    EXPECT_EQ(std::count_if(ui.shown().begin(), ui.shown().end(),
                            [&](const ScriptedUserInterface::Shown &shown) { return shown.text.startsWith(refused); }),
              1);
    EXPECT_FALSE(d().BancoOrigem.isConnected());
    EXPECT_FALSE(d().Configuracao.isActive());
    EXPECT_EQ(committedCount(QStringLiteral("SELECT ULTIMOPROJETO FROM USUARIOS WHERE ID = 1")), 2)
        << "the failed project is not remembered as the last one";
    // The parts of the window that depend on the project's row and not on its database are still
    // set up.
    EXPECT_EQ(c().panel(QStringLiteral("NomedaSaida")).caption(), QStringLiteral("PHP"));
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabAsp")).isVisible());
}

TEST_F(ProjectListTest, ClosingTheProjectClosesItsDatasetsAndShowsTheBrowser)
{
    list().FormActivate();
    openProject();
    // Drops the calls made while opening, so the list below holds those of the closing alone.
    hookCalls.clear();

    c().button(QStringLiteral("FecharProjeto1")).press();

    for (db::Dataset *dataset : {&d().Campos, &d().Tabelas, &d().Paginas, &d().Projeto})
        EXPECT_FALSE(dataset->isActive()) << dataset->name().toStdString();
    for (const char *name : {"BotaoRun", "BotaoGerarTudo", "BotaoGeraPagina", "BotaoFTP", "Casa1"})
        EXPECT_FALSE(c().button(QString::fromLatin1(name)).isEnabled()) << name;
    EXPECT_EQ(hookCalls, QStringList({QStringLiteral("libera")}));
    EXPECT_FALSE(c().pageControl(QStringLiteral("PageControl1")).isVisible());
    EXPECT_TRUE(c().panel(QStringLiteral("PanelWeb")).isVisible());
    EXPECT_TRUE(d().BancoOrigem.isConnected()) << "the connections stay as they are";
}

TEST_F(ProjectListTest, OpeningAnAspProjectKeepsTheClassicTabs)
{
    // Changed before the list is activated, so the project's row is read with the new type. Apart
    // from that the setup is the same as for the PHP project, whose test expects the opposite
    // visibility and another caption.
    seed(QStringLiteral("UPDATE PROJETO SET TIPO = 'ASP' WHERE PROJETO = 1"));
    list().FormActivate();

    openProject();

    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabSheetAsp")).isVisible());
    EXPECT_TRUE(c().button(QStringLiteral("BitBtn11")).isVisible());
    EXPECT_EQ(c().label(QStringLiteral("LabelAltura")).caption(), QStringLiteral("Altura"));
}

TEST_F(ProjectListTest, SairAsksTheWindowToClose)
{
    int requests = 0;
    // The command does not close the window itself; it emits a signal, and one press has to give
    // exactly one.
    QObject::connect(commands, &designer::ProjectCommands::closeRequested, [&] { ++requests; });
    c().button(QStringLiteral("Sair1")).press();
    EXPECT_EQ(requests, 1);
}

// The rows of every table that can belong to a project.
const std::pair<const char *, const char *> OwnedRows[] = {
    {"PROJETO", "PROJETO = %1"},
    {"PROJETO_USUARIO", "PROJETO = %1"},
    {"SISTEMA", "PROJETO = %1"},
    {"PAGINAS", "PROJETO = %1"},
    {"TABELAS", "PROJETO = %1"},
    {"CAMPOS", "PROJETO = %1"},
    {"MENU", "PROJETO = %1"},
    {"MENUVERTICAL", "PROJETO = %1"},
    {"FUNCOES", "PROJETO = %1"},
    {"FONTES", "PROJETO = %1"},
    {"BOTAO", "PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = %1)"},
    {"JAVASCRIPT", "PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = %1)"},
};

class ProjectDeletionTest : public ProjectListTest
{
protected:
    void SetUp() override
    {
        ProjectListTest::SetUp();
        // Each project has one row of each kind; project 2 is Bia's.
        for (int projeto : {1, 2}) {
            // The fixture made pages 1 to 3, so the page inserted for project 2 gets key 4.
            // Project 1 uses its existing page 1.
            const int pagina = projeto == 1 ? 1 : 4;
            if (projeto == 2)
                seed(QStringLiteral("INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO) VALUES (0, 2, 9, 'Alunos');\n"
                                    "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (9, 2, 'Escola');\n"));
            // Each arg() call replaces the lowest-numbered marker wherever it occurs: the first
            // fills all the %1 with the project, the second all the %2 with the page.
            seed(QStringLiteral(
                     "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (0, %1, %2, 'T', 'M');\n"
                     "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO) VALUES (0, %1, %2, 0, 'C');\n"
                     "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM) VALUES (0, %1, 0, 'M');\n"
                     "INSERT INTO MENUVERTICAL (INDICE, PROJETO, PAGINA, ITEM, VERTICAL) VALUES (0, %1, %2, 'V', 1);\n"
                     "INSERT INTO FUNCOES (INDICE, PROJETO, PAGINA) VALUES (0, %1, %2);\n"
                     "INSERT INTO FONTES (ID, PROJETO) VALUES (0, %1);\n"
                     "INSERT INTO BOTAO (ID, PAGINA) VALUES (0, %2);\n"
                     "INSERT INTO JAVASCRIPT (ID, PAGINA, FUNCAO) VALUES (0, %2, 1);\n")
                     .arg(projeto)
                     .arg(pagina));
        }
        // The list comes up on Ana's last project, so the deletion tests act on project 1.
        list().FormActivate();
    }
};

// The project goes into the condition first, then table and condition into the query. For "MENU",
// "PROJETO = %1" and 2 this gives SELECT COUNT(*) FROM MENU WHERE PROJETO = 2.
QString countOf(const char *table, const char *condition, int projeto)
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
        .arg(QString::fromLatin1(table), QString::fromLatin1(condition).arg(projeto));
}

TEST_F(ProjectDeletionTest, AConfirmedDeletionRemovesTheProjectWithEverythingItOwns)
{
    ui.answerConfirm(true);

    list().controls().button(QStringLiteral("DeletarProjeto")).press();

    // Being the last thing shown, the question was not followed by an error message.
    EXPECT_EQ(ui.shown().constLast(),
              (ScriptedUserInterface::Shown {Kind::Confirm, QStringLiteral("Deseja Realmente Excluir Todo o Projeto?")}));
    // Both sides are counted for each table: the rows of project 1 must be gone, and those of
    // project 2 must remain, which a delete without a project condition would not leave.
    for (const auto &[table, condition] : OwnedRows) {
        EXPECT_EQ(committedCount(countOf(table, condition, 1)), 0) << table;
        EXPECT_GT(committedCount(countOf(table, condition, 2)), 0) << table << " of the other project";
    }
    EXPECT_EQ(listed(), QList<int>()) << "Ana has no project left";
    EXPECT_FALSE(d().Paginas.isActive());
}

TEST_F(ProjectDeletionTest, ARefusedDeletionKeepsEverything)
{
    // The refusal is the scripted reply to the same question, so the handler runs up to it and
    // then has to leave the rows alone.
    ui.answerConfirm(false);

    list().DeletarProjetoClick();

    for (const auto &[table, condition] : OwnedRows)
        EXPECT_GT(committedCount(countOf(table, condition, 1)), 0) << table;
}

} // namespace
