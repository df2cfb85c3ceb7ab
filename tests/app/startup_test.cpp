#include "app/Startup.h"

#include "repository/Dados.h"
#include "repository/RepositorySchema.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace pelmora;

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
        EXPECT_EQ(m_program.dados(), nullptr);
    }

    void createMainWindow(designer::FirebirdAsp &firebirdAsp) override
    {
        steps << QStringLiteral("main window");
        EXPECT_EQ(&firebirdAsp.dados(), m_program.dados());
        EXPECT_EQ(m_program.dados()->host(), &firebirdAsp);
        repositoryName = m_program.dados()->BancoProjeto.databaseName();
        versionAtWindow = repository::VersaoSistema;
        messagesBeforeWindow = m_ui.shown().size();
        EXPECT_TRUE(firebirdAsp.PrimeiroLogin);
    }

    void showSplash() override { steps << QStringLiteral("splash"); }

    int runMessageLoop() override
    {
        steps << QStringLiteral("message loop");
        return 7;
    }

    QStringList steps;
    QString repositoryName;
    QString versionAtWindow;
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

    TempDir dir;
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

} // namespace
