#pragma once

#include <QWidget>

namespace pelmora::app::ui {
class QtUserInterface;
}

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools::ui {

// Makes the generator synchronisation, the template copy and the language converter known to the
// user interface under their form names; each window is made on first showing and kept.
void registerDatabaseTools(app::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::tools::ui
