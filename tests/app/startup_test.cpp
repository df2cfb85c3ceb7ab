/*
 * Runs app::Program against a desktop that records each call instead of opening windows, and
 * checks the order of the start-up steps, the state that stands at them and the exit code. The
 * program hands its FirebirdAsp to createMainWindow, and there the desktop copies what the tests
 * compare later and calls the optional inspect hook. The fixture supplies temporary folders and a
 * scripted user interface, and a test that needs a repository writes config.ini before it calls
 * run. The desktop holds references to the program and the user interface, so both must be created
 * before it.
 */
#include "app/Startup.h"

#include "designer/FieldPanelControls.h"
#include "repository/Dados.h"
#include "repository/RepositorySchema.h"
#include "repository/Vocabulario.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace pelmora;

// GoogleTest finds PrintTo by argument-dependent lookup. QString lives in the global namespace, so
// this must stay there too: inside the anonymous namespace it would not be found, and failures
// would not print the text in readable form.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Records what the start-up asks of the desktop and what stood when it asked.
class RecordingDesktop : public app::Desktop
{
public:
    RecordingDesktop(const app::Program &program, const ScriptedUserInterface &ui) : m_program(program), m_ui(ui) {}

    void setApplicationTitle(const QString &title) override
    {
        steps << QStringLiteral("title ") + title;
        // The title is set before the data module exists. Creating the module earlier in the
        // start-up would fail here.
        EXPECT_EQ(m_program.dados(), nullptr);
    }

    void createMainWindow(designer::FirebirdAsp &firebirdAsp) override
    {
        steps << QStringLiteral("main window");
        // Addresses are compared, so the window must work on the program's own data module, and
        // that module must already have the window as its host.
        EXPECT_EQ(&firebirdAsp.dados(), m_program.dados());
        EXPECT_EQ(m_program.dados()->host(), &firebirdAsp);
        repositoryName = m_program.dados()->BancoProjeto.databaseName();
        // A copy is needed because this global is emptied again by the time the program has gone.
        versionAtWindow = repository::VersaoSistema;
        messagesBeforeWindow = m_ui.shown().size();
        EXPECT_TRUE(firebirdAsp.PrimeiroLogin);
        // Calling an empty std::function throws, and tests that don't look at the window leave it
        // unset.
        if (inspect)
            inspect(firebirdAsp);
    }

    void showSplash() override { steps << QStringLiteral("splash"); }

    int runMessageLoop() override
    {
        steps << QStringLiteral("message loop");
        // A value other than 0, so that a run that drops the loop's result and returns plain
        // success is noticed.
        return 7;
    }

    // Looks at the window the start-up built, when it is built.
    std::function<void(designer::FirebirdAsp &)> inspect;
    QStringList steps;
    QString repositoryName;
    QString versionAtWindow;
    // Stays -1 if the window is never built, which tells that case from a window built with 0
    // messages before it.
    qsizetype messagesBeforeWindow = -1;

private:
    const app::Program &m_program;
    const ScriptedUserInterface &m_ui;
};

class StartupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(folders.executable);
        QDir().mkpath(folders.working);
    }

    // The file is closed, and so flushed, when config leaves this function; the program can then
    // read it whole. A failed ASSERT here ends only this function, not the test that called it.
    void writeConfig()
    {
        const QString repository = dir.file(QStringLiteral("PROJETOS.FDB"));
        repository::createRepository(repository);
        QFile config(QDir(folders.executable).filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[main]\r\nusuario=SYSDBA\r\nprojeto=%1\r\n").arg(repository).toUtf8());
    }

    TempDir dir;
    // Must be declared after dir, since members are initialised in order of declaration and these
    // paths are taken from it. They are only names until SetUp creates the first two folders.
    designer::FirebirdAsp::Folders folders{dir.file(QStringLiteral("bin")), dir.file(QStringLiteral("trabalho")),
                                           dir.file(QStringLiteral("config/secret.key"))};
    ScriptedUserInterface ui;
};

TEST_F(StartupTest, RunsTheStepsInOrderAndEndsWithTheLoopsExitCode)
{
    const QString repository = dir.file(QStringLiteral("PROJETOS.FDB"));
    repository::createRepository(repository);
    QFile config(QDir(folders.executable).filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[main]\r\nusuario=SYSDBA\r\nprojeto=%1\r\n").arg(repository).toUtf8());
    config.close();

    {
        // The inner scope destroys the desktop and the program before the globals are checked:
        // VersaoSistema is "Morvesk-1.4" at the window and must be empty afterwards.
        app::Program program(ui, folders);
        RecordingDesktop desktop(program, ui);

        EXPECT_EQ(program.run(desktop), 7);

        EXPECT_EQ(desktop.steps, QStringList({"title Pelmora", "main window", "splash", "message loop"}));
        EXPECT_EQ(desktop.repositoryName, repository);
        EXPECT_EQ(desktop.versionAtWindow, QStringLiteral("Morvesk-1.4"));
        EXPECT_EQ(desktop.messagesBeforeWindow, 0);
    }
    EXPECT_TRUE(repository::VersaoSistema.isEmpty());
    EXPECT_TRUE(repository::IPLocal.isEmpty());
}

// No config.ini is written here. The message comes before the window, yet all four steps still
// run: a missing file is reported and does not end the start-up.
TEST_F(StartupTest, AMissingConfigFileIsReportedBeforeTheWindowIsBuilt)
{
    app::Program program(ui, folders);
    RecordingDesktop desktop(program, ui);

    program.run(desktop);

    EXPECT_EQ(desktop.messagesBeforeWindow, 1);
    ASSERT_FALSE(ui.shown().isEmpty());
    EXPECT_EQ(ui.shown().at(0).text, QStringLiteral("Arquivo de Configuração config.ini não encontrado"));
    EXPECT_EQ(desktop.steps.size(), 4);
}

// Members that more than one command uses, with the set-up the window's design gives them.
struct DeclaredMember
{
    QString name;
    const QMetaObject *kind;
    QString caption;
    QString hint;
    QStringList items;
};

void expectDeclaredAsDesigned(const shell::ControlRegistry &controls)
{
    const DeclaredMember members[] = {
        {QStringLiteral("w_Totaliza"), &shell::CheckBox::staticMetaObject, QStringLiteral("Resumo?"), {}, {}},
        {QStringLiteral("w_funcao"), &shell::ComboBox::staticMetaObject, QStringLiteral("Função"), {},
         vocabulario::funcoesAgregacao()},
        {QStringLiteral("DBEdit5"), &shell::ComboBox::staticMetaObject, {}, QStringLiteral("Tipo de Seleção"), {}},
        {QStringLiteral("PopupMenu1"), &designer::PopupMenu::staticMetaObject, {}, {}, {}},
        {QStringLiteral("w_Tempo"), &shell::Label::staticMetaObject, {}, {}, {}},
        {QStringLiteral("w_TipoCampo"), &shell::ComboBox::staticMetaObject, QStringLiteral("Tipo de Campo"), {}, {}},
        {QStringLiteral("ReplicaTabulacao"), &shell::Button::staticMetaObject,
         QStringLiteral("Replicar no registros abaixo (Tab)"), {}, {}},
        {QStringLiteral("MemoConsultaOrigem"), &shell::Memo::staticMetaObject, {}, {}, {}},
    };
    for (const DeclaredMember &member : members) {
        SCOPED_TRACE(member.name.toStdString());
        ASSERT_TRUE(controls.contains(member.name));
        const shell::Control &control = controls.control(member.name);
        // Comparing meta-object addresses demands the exact class; a subclass would fail here,
        // though qobject_cast would accept it.
        EXPECT_EQ(control.metaObject(), member.kind);
        EXPECT_EQ(control.caption(), member.caption);
        EXPECT_EQ(control.hint(), member.hint);
        // An empty items list means "not checked", not "must be empty": DBEdit5 passes whatever it
        // offers, while w_funcao must hold exactly the aggregate functions.
        if (const auto *list = qobject_cast<const shell::ComboBox *>(&control); list && !member.items.isEmpty())
            EXPECT_EQ(list->items(), member.items);
    }
}

TEST_F(StartupTest, TheDesignedFormDeclaresTheSharedMembersAndTheCommandsKeepTheirSetUp)
{
    writeConfig();
    {
        // The window is first built directly and checked as designed, then the same expectations
        // are applied to the one the program builds. The scope ends this data module before the
        // program makes its own over the same repository.
        repository::Dados dados(ui, folders.executable);
        designer::FirebirdAsp designed(dados, ui, folders);
        expectDeclaredAsDesigned(designed.controls());
    }

    app::Program program(ui, folders);
    RecordingDesktop desktop(program, ui);
    // Without this flag the test would pass with nothing checked if the hook were never called.
    bool inspected = false;
    desktop.inspect = [&inspected](designer::FirebirdAsp &window) {
        inspected = true;
        expectDeclaredAsDesigned(window.controls());
    };
    program.run(desktop);
    EXPECT_TRUE(inspected);
}

} // namespace
