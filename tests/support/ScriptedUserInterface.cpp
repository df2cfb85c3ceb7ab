/*
 * Plays the user in tests: questions are answered from a queue filled beforehand, and what is
 * shown is recorded in order. The answer methods append to the queue through script, and the
 * dialogs take from its front through take, so answers must be scripted in the order the code
 * under test asks. Plain messages, error dialogs and progress reports are recorded without using
 * up an answer. A question without its answer, or an answer never used, fails the running test.
 */
#include "ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace pelmora::shell;

namespace {

ScriptedUserInterface::Kind shownKind(MessageKind kind)
{
    using Kind = ScriptedUserInterface::Kind;
    switch (kind) {
    case MessageKind::Plain: return Kind::Plain;
    case MessageKind::Information: return Kind::Information;
    case MessageKind::Warning: return Kind::Warning;
    case MessageKind::Error: return Kind::Error;
    }
    // Reached only by a value outside the four enumerators; the switch has no default, so a
    // compiler can warn when one is added.
    return Kind::Plain;
}

} // namespace

ScriptedUserInterface::~ScriptedUserInterface()
{
    // Each unused answer is a failure of its own. The object has to be destroyed while its test
    // still runs for the failure to count there.
    for (const Answer &answer : m_script)
        ADD_FAILURE() << "Scripted answer to a " << kindName(answer.kind) << " was never asked for";
}

const char *ScriptedUserInterface::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Plain: return "plain message";
    case Kind::Information: return "information message";
    case Kind::Warning: return "warning message";
    case Kind::Error: return "error message";
    case Kind::ErrorDialog: return "error dialog";
    case Kind::Confirm: return "yes/no confirmation";
    case Kind::ConfirmOrCancel: return "yes/no/cancel confirmation";
    case Kind::Input: return "input box";
    case Kind::OpenFile: return "open dialog";
    case Kind::SaveFile: return "save dialog";
    case Kind::Font: return "font dialog";
    case Kind::Colour: return "colour dialog";
    case Kind::Modal: return "modal form";
    case Kind::Progress: return "progress report";
    }
    return "?";
}

void ScriptedUserInterface::answerConfirm(bool yes)
{
    script(Kind::Confirm, yes);
}

void ScriptedUserInterface::answerConfirmOrCancel(Choice choice)
{
    script(Kind::ConfirmOrCancel, choice);
}

void ScriptedUserInterface::answerInput(std::optional<QString> text)
{
    script(Kind::Input, std::move(text));
}

void ScriptedUserInterface::answerOpenFile(std::optional<QString> path)
{
    script(Kind::OpenFile, std::move(path));
}

void ScriptedUserInterface::answerSaveFile(std::optional<QString> path)
{
    script(Kind::SaveFile, std::move(path));
}

void ScriptedUserInterface::answerFont(std::optional<FontChoice> font)
{
    script(Kind::Font, std::move(font));
}

void ScriptedUserInterface::answerColour(std::optional<Colour> colour)
{
    script(Kind::Colour, colour);
}

void ScriptedUserInterface::answerModal(ModalResult result, std::function<void()> whileShown)
{
    script(Kind::Modal, ModalAnswer{result, std::move(whileShown)});
}

// The type stored for a kind must be the one its dialog asks take for, as answerInput and inputBox
// both use std::optional<QString>; std::get throws on another type.
void ScriptedUserInterface::script(Kind kind, Value value)
{
    m_script.push_back({kind, std::move(value)});
}

template <typename T> T ScriptedUserInterface::take(Kind kind, const QString &text, T cancelled)
{
    // Recorded before the script is looked at, so a question that has no answer is listed too.
    m_shown.append({kind, text});
    if (m_script.empty()) {
        ADD_FAILURE() << "Unscripted " << kindName(kind) << ": \"" << text.toStdString() << '"';
        return cancelled;
    }
    // The answer in front stays in the queue. With a confirmation and then an input scripted, an
    // input box that comes first fails and returns the cancelled value; a later confirmation still
    // gets its answer, and the input answer is reported by the destructor if nothing asks for it.
    if (m_script.front().kind != kind) {
        ADD_FAILURE() << "Unscripted " << kindName(kind) << ": \"" << text.toStdString()
                      << "\"; the next scripted answer is to a " << kindName(m_script.front().kind);
        return cancelled;
    }
    // Moved out first, because pop_front destroys the element.
    Answer next = std::move(m_script.front());
    m_script.pop_front();
    return std::get<T>(std::move(next.value));
}

void ScriptedUserInterface::showMessage(MessageKind kind, const QString &text)
{
    m_shown.append({shownKind(kind), text});
}

void ScriptedUserInterface::showErrorDialog(const QString &text)
{
    m_shown.append({Kind::ErrorDialog, text});
}

bool ScriptedUserInterface::confirm(const QString &text)
{
    // Without a fitting answer the result is No, as the other dialogs fall back to Cancel or to an
    // empty optional.
    return take(Kind::Confirm, text, false);
}

Choice ScriptedUserInterface::confirmOrCancel(const QString &text)
{
    return take(Kind::ConfirmOrCancel, text, Choice::Cancel);
}

std::optional<QString> ScriptedUserInterface::inputBox(const QString &, const QString &prompt,
                                                       const QString &)
{
    // Only the prompt is recorded; the other two arguments leave no trace.
    return take(Kind::Input, prompt, std::optional<QString>());
}

std::optional<QString> ScriptedUserInterface::openFile(const FileDialog &dialog)
{
    return take(Kind::OpenFile, dialog.title, std::optional<QString>());
}

std::optional<QString> ScriptedUserInterface::saveFile(const FileDialog &dialog)
{
    return take(Kind::SaveFile, dialog.title, std::optional<QString>());
}

std::optional<FontChoice> ScriptedUserInterface::chooseFont(const FontChoice &)
{
    // This dialog has no text to record, so it is listed with an empty one, as is the colour
    // dialog.
    return take(Kind::Font, QString(), std::optional<FontChoice>());
}

std::optional<Colour> ScriptedUserInterface::chooseColour(const Colour &)
{
    return take(Kind::Colour, QString(), std::optional<Colour>());
}

ModalResult ScriptedUserInterface::showModal(const QString &formName)
{
    // The answer has left the queue before whileShown runs, so dialogs opened from within it take
    // the answers scripted next. With a modal answer followed by a confirmation, a confirm inside
    // whileShown gets the second. The fallback carries an empty function, so an unscripted form
    // runs nothing.
    const ModalAnswer answer = take(Kind::Modal, formName, ModalAnswer{ModalResult::Cancel, {}});
    if (answer.whileShown)
        answer.whileShown();
    return answer.result;
}

// Records each report and answers as the script says.
class ScriptedUserInterface::ScriptedProgress : public Progress
{
public:
    explicit ScriptedProgress(ScriptedUserInterface &ui)
        : m_ui(ui)
    {
    }

    bool report(int, const QString &text) override
    {
        m_ui.m_shown.append({Kind::Progress, text});
        // The count belongs to the interface and goes on across progress objects. Only the report
        // that reaches the number returns true: with 3, the third does and the fourth gives false
        // again.
        return ++m_ui.m_reports == m_ui.m_cancelAtReport;
    }

private:
    ScriptedUserInterface &m_ui;
};

std::unique_ptr<Progress> ScriptedUserInterface::startProgress(const QString &, int)
{
    // The object keeps a reference to this interface and must not outlive it.
    return std::make_unique<ScriptedProgress>(*this);
}

// GoogleTest calls this to print a recorded entry when a comparison fails.
void PrintTo(const ScriptedUserInterface::Shown &shown, std::ostream *out)
{
    *out << ScriptedUserInterface::kindName(shown.kind) << " \"" << shown.text.toStdString() << '"';
}
