#pragma once

#include <QWidget>

namespace pelmora::app::ui {
class QtUserInterface;
}

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools::ui {

// The language converter, shown maximized in place of the work area.
void registerConversorLG(app::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::tools::ui
