/*
 * Passes small lambdas to runUserAction and reads back what the scripted user interface was shown.
 * An action that succeeds or stops silently adds no message of its own accord, an exception with
 * text reaches the error dialog with that text, and one without usable text gives
 * UnknownErrorText. Neither the action's exception nor one thrown by the dialog may reach the
 * caller.
 */
#include "shell/SilentStop.h"
#include "shell/UserAction.h"

#include "support/ScriptedUserInterface.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelmora::shell;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

TEST(RunUserAction, SuccessShowsNothing)
{
    ScriptedUserInterface ui;
    bool ran = false;
    runUserAction(ui, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST(RunUserAction, SilentStopEndsQuietlyPastOrdinaryErrorHandlers)
{
    ScriptedUserInterface ui;
    bool cleanedUp = false;
    bool caughtAsError = false;
    bool ranOn = false;

    runUserAction(ui, [&] {
        // The three flags trace the way out: the guard runs because the stack unwinds, the handler
        // for std::exception does not take the stop, and the line after the try block is never
        // reached. The message shown before the stop remains the only one.
        const auto cleanUp = qScopeGuard([&] { cleanedUp = true; });
        try {
            ui.showMessage(MessageKind::Plain,
                           QStringLiteral("Página Travada para Gerar Codigo. Impossivel alterar"));
            silentStop();
        } catch (const std::exception &) {
            caughtAsError = true;
        }
        ranOn = true;
    });

    EXPECT_TRUE(cleanedUp);
    EXPECT_FALSE(caughtAsError);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(
        ui.shown(),
        (QList<Shown>{{Kind::Plain,
                       QStringLiteral("Página Travada para Gerar Codigo. Impossivel alterar")}}));
}

TEST(RunUserAction, ErrorIsShownOnceInTheErrorDialog)
{
    ScriptedUserInterface ui;
    runUserAction(ui, [] { throw std::runtime_error("Arquivo não pôde ser criado"); });
    EXPECT_EQ(ui.shown(),
              (QList<Shown>{{Kind::ErrorDialog, QStringLiteral("Arquivo não pôde ser criado")}}));
}

TEST(RunUserAction, FailureWithoutTextIsShownAsUnknown)
{
    // Not derived from std::exception, so it has no what() to read. The second case has one, but
    // its text is empty; both end in the same message.
    struct Untyped
    {
    };
    ScriptedUserInterface ui;
    runUserAction(ui, [] { throw Untyped(); });
    runUserAction(ui, [] { throw std::runtime_error(""); });
    EXPECT_EQ(ui.shown(),
              (QList<Shown>{{Kind::ErrorDialog, UnknownErrorText},
                            {Kind::ErrorDialog, UnknownErrorText}}));
}

TEST(RunUserAction, FailingErrorDialogDoesNotEscape)
{
    class BrokenDialog : public ScriptedUserInterface
    {
    public:
        // This throws while the first exception is still being handled, so the handler's own
        // failure has to be swallowed as well.
        void showErrorDialog(const QString &) override { throw std::runtime_error("no display"); }
    };
    BrokenDialog ui;
    EXPECT_NO_THROW(runUserAction(ui, [] { throw std::logic_error("falhou"); }));
}
