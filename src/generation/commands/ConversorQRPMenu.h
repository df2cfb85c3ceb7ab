#pragma once

#include <QString>

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::generation::commands {

// The name under which the user interface knows the report converter's window.
inline const QString ConversorQRPForm = QStringLiteral("QRP_PHP");

// The menu item "Converter QRP para PHP": hides the work area's tabs and the browser panel and shows
// the report converter's window without waiting for it.
void installConversorQRP(designer::FirebirdAsp &window);

} // namespace pelmora::generation::commands
