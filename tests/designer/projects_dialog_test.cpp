/*
 * Runs the project list as a real modal dialog and works it from inside its own event loop.
 * showModal blocks until the dialog closes, so each test first queues a lambda with a zero timer;
 * it fires once the dialog's loop runs, finds the dialog as the active modal widget, and presses
 * "Fechar" to end it. The checks on what was shown or saved come after showModal returns.
 */
#include "projects_fixture.h"
#include "WidgetApplication.h"

#include "designer/ui/ProjectForms.h"
#include "shell/ui/QtUserInterface.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace pelmora;

namespace {

class ProjectsDialogTest : public ProjectsTest
{
protected:
    static void SetUpTestSuite() { ensureWidgetApplication(); }
};

TEST_F(ProjectsDialogTest, TheProjectListShowsTheProjectsGrantedToTheUser)
{
    // The grant can name project 3 because the fixture has already taken the keys 1 and 2.
    seed(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME) VALUES (0, 'Outra');\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 3, 1);\n"));
    start();
    login(1);
    shell::ui::QtUserInterface desktop;
    QWidget window;
    designer::ui::registerProjectForms(desktop, *commands, &window);
    commands->listaProjetos().FormActivate();

    QStringList shown;
    int selected = -1;
    // Queued before showModal, which would otherwise block with nobody to press "Fechar". What the
    // dialog shows is copied into the locals outside, so it can be compared after the dialog has
    // closed.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Listagem de Projetos"));
        auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grid, nullptr);
        const QAbstractItemModel &model = *grid->model();
        EXPECT_EQ(model.columnCount(), 2);
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString() + QLatin1Char(' ') + model.index(row, 1).data().toString();
        selected = grid->currentIndex().row();
        dialog->findChild<QPushButton *>(QStringLiteral("Fechar"))->click();
    });

    EXPECT_EQ(desktop.showModal(designer::ListaProjetos::FormName), shell::ModalResult::Cancel);

    // The newest key comes first, and project 2 is missing because it is granted to Bia.
    EXPECT_EQ(shown, QStringList({QStringLiteral("3 Outra"), QStringLiteral("1 Loja")}));
    EXPECT_EQ(selected, 1) << "on the user's last project";
}

TEST_F(ProjectsDialogTest, TheDatabaseUserIsKeptWithTheProject)
{
    start();
    login(1);
    shell::ui::QtUserInterface desktop;
    QWidget window;
    designer::ui::registerProjectForms(desktop, *commands, &window);
    commands->listaProjetos().FormActivate();

    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto *user = dialog->findChild<QLineEdit *>(QStringLiteral("USUARIO"));
        ASSERT_NE(user, nullptr);
        user->setText(QStringLiteral("LOJA_APP"));
        emit user->textEdited(user->text());
        // Saving has to come before closing, as "Fechar" ends the dialog.
        dialog->findChild<QPushButton *>(QStringLiteral("GravarAlteracoes"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("Fechar"))->click();
    });
    desktop.showModal(designer::ListaProjetos::FormName);

    EXPECT_EQ(committed(QStringLiteral("SELECT USUARIO FROM PROJETO WHERE PROJETO = 1")).toString(),
              QStringLiteral("LOJA_APP"));
}

} // namespace
