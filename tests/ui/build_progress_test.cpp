/*
 * Runs the real Qt progress dialog through a three-step job and checks that each report updates
 * it, processes pending events and returns whether the user has cancelled. The dialog is found
 * among the application's top-level widgets, since the progress object does not hand it out.
 */
#include "shell/ui/QtUserInterface.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pelmora;

namespace {

QProgressDialog *shownProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

TEST(BuildProgress, ShowsEachStepLetsEventsRunAndTellsOfTheCancel)
{
    shell::ui::QtUserInterface ui;
    std::unique_ptr<shell::Progress> progress = ui.startProgress(QStringLiteral("Construir Todo Projeto"), 3);
    bool eventRan = false;
    // A zero timer fires only when events are processed, so the flag shows whether report() did
    // that.
    QTimer::singleShot(0, [&eventRan] { eventRan = true; });

    EXPECT_FALSE(progress->report(0, QStringLiteral("Página 1 de 3: Clientes")));
    // Events wait for no page: what came in meanwhile has run.
    EXPECT_TRUE(eventRan);
    QProgressDialog *dialog = shownProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Construir Todo Projeto"));
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Página 1 de 3: Clientes"));
    EXPECT_EQ(dialog->maximum(), 3);
    EXPECT_FALSE(progress->report(1, QStringLiteral("Página 2 de 3: Fornecedores")));
    EXPECT_EQ(dialog->value(), 1);

    auto *cancel = dialog->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
    cancel->click();
    // The click itself stops nothing; the caller learns of it from the next report.
    EXPECT_TRUE(progress->report(2, QStringLiteral("Página 3 de 3: Produtos")));

    // Destroying the progress object takes the dialog away, so the dialog pointer must not be used
    // after this.
    progress.reset();
    EXPECT_EQ(shownProgress(), nullptr);
}
