#pragma once

#include "shell/UserInterface.h"

#include <QList>

#include <deque>
#include <functional>
#include <iosfwd>
#include <variant>

// A user interface for tests: it answers from a script, in order, and records everything it was
// asked to show. A question the script has no answer for (or an answer of another kind) fails the
// test, naming the question, and gets the cancelling answer; answers left over when the fake is
// destroyed fail the test too.
class ScriptedUserInterface : public pelmora::shell::UserInterface
{
public:
    enum class Kind {
        Plain,
        Information,
        Warning,
        Error,
        ErrorDialog,
        Confirm,
        ConfirmOrCancel,
        Input,
        OpenFile,
        SaveFile,
        Font,
        Colour,
        Modal,
        Progress,
    };

    // One thing shown: the message or question text, the input prompt, the file dialog's title,
    // the modal form's name, or the text of a progress report. Font and colour dialogs have no text.
    struct Shown
    {
        Kind kind;
        QString text;

        friend bool operator==(const Shown &, const Shown &) = default;
    };

    ScriptedUserInterface() = default;
    ~ScriptedUserInterface() override;
    ScriptedUserInterface(const ScriptedUserInterface &) = delete;
    ScriptedUserInterface &operator=(const ScriptedUserInterface &) = delete;

    // The script, in the order the questions will come.
    void answerConfirm(bool yes);
    void answerConfirmOrCancel(pelmora::shell::Choice choice);
    void answerInput(std::optional<QString> text);
    void answerOpenFile(std::optional<QString> path);
    void answerSaveFile(std::optional<QString> path);
    void answerFont(std::optional<pelmora::shell::FontChoice> font);
    void answerColour(std::optional<pelmora::shell::Colour> colour);
    // `whileShown` stands for what the form does while it is open.
    void answerModal(pelmora::shell::ModalResult result, std::function<void()> whileShown = {});

    // The user cancels the running progress at its report number `report` (from 1, counted over
    // every run); until then, and after, each report goes on.
    void cancelProgressAt(int report) { m_cancelAtReport = report; }

    const QList<Shown> &shown() const { return m_shown; }
    static const char *kindName(Kind kind);
    qsizetype unansweredCount() const { return qsizetype(m_script.size()); }

    void showMessage(pelmora::shell::MessageKind kind, const QString &text) override;
    void showErrorDialog(const QString &text) override;
    bool confirm(const QString &text) override;
    pelmora::shell::Choice confirmOrCancel(const QString &text) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    std::optional<QString> openFile(const pelmora::shell::FileDialog &dialog) override;
    std::optional<QString> saveFile(const pelmora::shell::FileDialog &dialog) override;
    std::optional<pelmora::shell::FontChoice>
    chooseFont(const pelmora::shell::FontChoice &initial) override;
    std::optional<pelmora::shell::Colour>
    chooseColour(const pelmora::shell::Colour &initial) override;
    pelmora::shell::ModalResult showModal(const QString &formName) override;
    std::unique_ptr<pelmora::shell::Progress> startProgress(const QString &caption, int total) override;

private:
    class ScriptedProgress;

    struct ModalAnswer
    {
        pelmora::shell::ModalResult result;
        std::function<void()> whileShown;
    };
    using Value = std::variant<bool, pelmora::shell::Choice, std::optional<QString>,
                               std::optional<pelmora::shell::FontChoice>,
                               std::optional<pelmora::shell::Colour>, ModalAnswer>;
    struct Answer
    {
        Kind kind;
        Value value;
    };

    void script(Kind kind, Value value);
    // Records the question and takes the next answer, which must be of the same kind.
    template <typename T> T take(Kind kind, const QString &text, T cancelled);

    std::deque<Answer> m_script;
    QList<Shown> m_shown;
    int m_reports = 0;
    int m_cancelAtReport = 0;
};

void PrintTo(const ScriptedUserInterface::Shown &shown, std::ostream *out);
