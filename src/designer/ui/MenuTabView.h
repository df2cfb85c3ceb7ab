#pragma once

#include "db/DataSource.h"

#include <QWidget>

namespace pelmora::shell::ui {
class ControlBinder;
}

namespace pelmora::shell {
class ControlRegistry;
class UserInterface;
}

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer::ui {

// "Menu do Sistema" on the screen: the project's menu items in a grid whose odd rows are blue-white,
// the box that keeps the grid to the active items, the PHP guard of the current item and the menu
// command.
class MenuTabView : public QWidget
{
    Q_OBJECT

public:
    MenuTabView(repository::Dados &dados, const shell::ControlRegistry &controls, shell::ui::ControlBinder &binder,
                shell::UserInterface &ui, QWidget *parent = nullptr);

private:
    db::DataSource m_menu;
};

} // namespace pelmora::designer::ui
