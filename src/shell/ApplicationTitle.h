#pragma once

#include <QString>

namespace pelmora::shell {

// The application's title, on the task bar, on the main window until a project is open and on the
// standard dialogs.
inline const QString ApplicationTitle = QStringLiteral("Pelmora");

} // namespace pelmora::shell
