#pragma once

#include "db/DataSource.h"

#include <QWidget>

namespace pelmora::designer {
class FirebirdAsp;
}
namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::generation::commands {
class MenuVertical;
}

namespace pelmora::generation::ui {

// "Menu Vertical" on the screen: the page's vertical menu items in a grid, the box that keeps them
// to the active ones, the page command, the project's pages below with the button that links the
// current item to one, and the memo of the page written. Entering the tab opens the items.
class MenuVerticalView : public QWidget
{
public:
    MenuVerticalView(designer::FirebirdAsp &core, commands::MenuVertical &commands, shell::UserInterface &ui,
                     QWidget *parent = nullptr);

private:
    db::DataSource m_itens;
    db::DataSource m_paginas;
};

// Puts the view on the window's tab "Menu Vertical", and the project's menu code with its "Gravar"
// on the tab "Menu do Sistema", when the tab commands are installed.
void installMenuVerticalView(designer::FirebirdAsp &core, shell::UserInterface &ui, QWidget &window);

} // namespace pelmora::generation::ui
