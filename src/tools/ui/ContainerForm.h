#pragma once

#include <QWidget>

namespace pelmora::app::ui {
class QtUserInterface;
}

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools::ui {

// "Modelos para Downloads", shown without holding the program.
void registerContainer(app::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::tools::ui
