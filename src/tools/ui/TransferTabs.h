#pragma once

#include "designer/ui/FirebirdAspWindow.h"

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::tools::ui {

// The widgets of the transfer workbench's tabs ("Origem", "Destino", "Script", "Exportar Dados")
// for the main window's work area; none when the workbench is not installed on the window.
designer::ui::FirebirdAspWindow::WorkAreaTabs transferTabs(designer::FirebirdAsp &core, shell::UserInterface &ui);

} // namespace pelmora::tools::ui
