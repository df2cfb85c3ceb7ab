#pragma once

#include "shell/UserInterface.h"

#include <QHash>

#include <functional>

namespace pelmora::shell::ui {

// The user interface of the desktop: Qt's standard dialogs, with Portuguese buttons, over the
// window that is active.
class QtUserInterface : public shell::UserInterface
{
public:
    // Shows a form modally and tells how it was closed.
    using ModalForm = std::function<shell::ModalResult()>;

    // Makes a form known to showModal under its name; a later registration replaces it.
    void registerModalForm(const QString &formName, ModalForm form);

    void showMessage(shell::MessageKind kind, const QString &text) override;
    void showErrorDialog(const QString &text) override;
    bool confirm(const QString &text) override;
    shell::Choice confirmOrCancel(const QString &text) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    std::optional<QString> openFile(const shell::FileDialog &dialog) override;
    std::optional<QString> saveFile(const shell::FileDialog &dialog) override;
    std::optional<shell::FontChoice> chooseFont(const shell::FontChoice &initial) override;
    std::optional<shell::Colour> chooseColour(const shell::Colour &initial) override;
    // Throws std::invalid_argument for a form that was never registered.
    shell::ModalResult showModal(const QString &formName) override;
    // A modal progress dialog with a "Cancelar" button; each report lets the event loop run, so the
    // window repaints and the button answers while the run goes on.
    std::unique_ptr<shell::Progress> startProgress(const QString &caption, int total) override;

private:
    QHash<QString, ModalForm> m_forms;
};

} // namespace pelmora::shell::ui
