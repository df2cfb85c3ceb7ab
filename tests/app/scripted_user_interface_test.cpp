/*
 * Checks the scripted user interface that answers dialogs in place of a person. Answers are queued
 * in the order the questions are expected, and a question takes the next one only if its kind
 * matches. Two mistakes must fail the running test: a question without a matching answer, and an
 * answer still queued when the object is destroyed.
 */
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace pelmora::shell;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

namespace {

// Sets only the title, because that is the text recorded for a file dialog.
FileDialog titled(const QString &title)
{
    FileDialog dialog;
    dialog.title = title;
    return dialog;
}

} // namespace

TEST(ScriptedUserInterface, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedUserInterface ui;
    ui.answerConfirm(true);
    ui.answerInput(QStringLiteral("CLIENTE"));
    ui.answerConfirmOrCancel(Choice::No);
    ui.answerOpenFile(std::nullopt);
    ui.answerColour(Colour(1, 2, 3));

    EXPECT_TRUE(ui.confirm(QStringLiteral("Deseja Realmente Excluir a Página?")));
    ui.showMessage(MessageKind::Warning, QStringLiteral("Atenção!"));
    EXPECT_EQ(ui.inputBox(QStringLiteral("Tabela"), QStringLiteral("Nome da Tabela"), QString()),
              QStringLiteral("CLIENTE"));
    EXPECT_EQ(ui.confirmOrCancel(QStringLiteral("Gravar?")), Choice::No);
    EXPECT_EQ(ui.openFile(titled(QStringLiteral("Abrir Esquema"))), std::nullopt);
    EXPECT_EQ(ui.chooseColour(Colour()), Colour(1, 2, 3));

    // The message is recorded in its place although it uses up no answer. An input box is recorded
    // by its prompt, not its title, and a colour dialog has no text.
    EXPECT_EQ(ui.shown(),
              (QList<Shown>{
                  {Kind::Confirm, QStringLiteral("Deseja Realmente Excluir a Página?")},
                  {Kind::Warning, QStringLiteral("Atenção!")},
                  {Kind::Input, QStringLiteral("Nome da Tabela")},
                  {Kind::ConfirmOrCancel, QStringLiteral("Gravar?")},
                  {Kind::OpenFile, QStringLiteral("Abrir Esquema")},
                  {Kind::Colour, QString()},
              }));
    EXPECT_EQ(ui.unansweredCount(), 0);
}

TEST(ScriptedUserInterface, ModalFormActsBeforeItCloses)
{
    ScriptedUserInterface ui;
    QString codusuario;
    // The action stands for what the user does inside the form, and its effect must be there once
    // showModal returns.
    ui.answerModal(ModalResult::Ok, [&] { codusuario = QStringLiteral("7"); });

    EXPECT_EQ(ui.showModal(QStringLiteral("Senha")), ModalResult::Ok);
    EXPECT_EQ(codusuario, QStringLiteral("7"));
}

TEST(ScriptedUserInterface, UnscriptedQuestionFailsNamingItAndCancels)
{
    ScriptedUserInterface ui;
    // Starts as true, so the false below can only come from the unscripted question.
    bool answer = true;
    EXPECT_NONFATAL_FAILURE(
        answer = ui.confirm(QStringLiteral("Deseja Realmente Excluir o Campo?")),
        "Unscripted yes/no confirmation: \"Deseja Realmente Excluir o Campo?\"");
    EXPECT_FALSE(answer);
    EXPECT_NONFATAL_FAILURE(ui.showModal(QStringLiteral("Senha")),
                            "Unscripted modal form: \"Senha\"");
}

TEST(ScriptedUserInterface, AnswerOfAnotherKindFailsAndStaysForItsQuestion)
{
    ScriptedUserInterface ui;
    ui.answerSaveFile(QStringLiteral("/tmp/a.cxl"));

    // The mismatch must not use up the save answer, which the next call still receives.
    EXPECT_NONFATAL_FAILURE(ui.openFile(titled(QStringLiteral("Abrir"))),
                            "the next scripted answer is to a save dialog");
    EXPECT_EQ(ui.saveFile(titled(QStringLiteral("Gravar"))), QStringLiteral("/tmp/a.cxl"));
}

TEST(ScriptedUserInterface, AnswerNeverAskedForFails)
{
    // The object lives inside the macro's block because the failure is raised when it is
    // destroyed.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUserInterface ui;
            ui.answerFont(FontChoice());
        },
        "Scripted answer to a font dialog was never asked for");
}
