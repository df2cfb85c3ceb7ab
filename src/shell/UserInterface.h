#pragma once

#include "shell/Colour.h"

#include <QString>

#include <memory>
#include <optional>

namespace pelmora::shell {

enum class MessageKind {
    Plain,
    Information,
    Warning,
    Error,
};

enum class Choice {
    Yes,
    No,
    Cancel,
};

enum class ModalResult {
    None,
    Ok,
    Cancel,
    Yes,
    No,
    Close,
};

struct FontChoice
{
    QString name;
    int size = 8;
    bool bold = false;
    bool italic = false;
    Colour colour;

    friend bool operator==(const FontChoice &, const FontChoice &) = default;
};

// What an open or save dialog starts with. The filter is in Qt's form: "Texto (*.txt);;Todos (*)".
struct FileDialog
{
    QString title;
    QString filter;
    QString folder;
    QString fileName;
    QString defaultSuffix;
};

// The window of a long run that the user watches and may cancel: it stays shown until the object is
// destroyed.
class Progress
{
public:
    virtual ~Progress() = default;

    // Shows that `done` of the run's steps are done and what comes next. True when the user has asked
    // to cancel the run since the last report.
    virtual bool report(int done, const QString &text) = 0;
};

// Everything that asks or tells the user something goes through here: the desktop implements it
// with dialogs, tests with a scripted stand-in. Texts are shown exactly as given.
class UserInterface
{
public:
    virtual ~UserInterface() = default;

    virtual void showMessage(MessageKind kind, const QString &text) = 0;
    // The standard dialog for an error that ended a user action.
    virtual void showErrorDialog(const QString &text) = 0;

    // Yes or No; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // Yes, No or Cancel.
    virtual Choice confirmOrCancel(const QString &text) = 0;

    // The text entered, or none when the user cancels.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultText) = 0;

    // The chosen path, or none when the user cancels.
    virtual std::optional<QString> openFile(const FileDialog &dialog) = 0;
    virtual std::optional<QString> saveFile(const FileDialog &dialog) = 0;

    // The chosen font or colour, or none when the user cancels.
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial) = 0;
    virtual std::optional<Colour> chooseColour(const Colour &initial) = 0;

    // Shows the named form modally and returns how it was closed.
    virtual ModalResult showModal(const QString &formName) = 0;

    // Shows the progress of a run of `total` steps under the caption, until the result is destroyed.
    virtual std::unique_ptr<Progress> startProgress(const QString &caption, int total) = 0;
};

} // namespace pelmora::shell
