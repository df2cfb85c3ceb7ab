#include "shell/UserAction.h"

#include "shell/SilentStop.h"

#include <QtGlobal>

#include <exception>

namespace pelmora::shell {

namespace {

void showError(UserInterface &ui, const QString &text) noexcept
{
    try {
        ui.showErrorDialog(text);
    } catch (...) {
        // The dialog itself failed: the error can only go to the log now.
        qCritical("%s", qUtf8Printable(text));
    }
}

} // namespace

void runUserAction(UserInterface &ui, const std::function<void()> &action) noexcept
{
    try {
        action();
    } catch (const SilentStop &) {
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        showError(ui, text.isEmpty() ? UnknownErrorText : text);
    } catch (...) {
        showError(ui, UnknownErrorText);
    }
}

} // namespace pelmora::shell
