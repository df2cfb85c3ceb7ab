#pragma once

#include "shell/UserInterface.h"

#include <functional>

namespace pelmora::shell {

// Shown in the error dialog for a failure that carries no text of its own.
inline const QString UnknownErrorText = QStringLiteral("Erro desconhecido");

// The top of every user action (each slot of the desktop calls it): runs the action to its end.
// A silent stop ends it quietly; any other exception is shown once in the standard error dialog.
// Nothing escapes, so no exception ever crosses the event loop.
void runUserAction(UserInterface &ui, const std::function<void()> &action) noexcept;

} // namespace pelmora::shell
