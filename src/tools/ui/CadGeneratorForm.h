#pragma once

#include "shell/ui/QtUserInterface.h"

#include <QWidget>

#include <functional>

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools::ui {

// Shows the window that `make` gives on the first showing, kept for the later ones, in front.
shell::ui::QtUserInterface::ModalForm showingInFront(std::function<QWidget *()> make, bool maximized = false);

// "Modelos para Downloads", shown without holding the program.
void registerContainer(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);
// The language converter, shown maximized in place of the work area.
void registerConversorLG(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);

// Makes the generator synchronisation, the template copy and the language converter known to the
// user interface under their form names.
void registerDatabaseTools(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::tools::ui
