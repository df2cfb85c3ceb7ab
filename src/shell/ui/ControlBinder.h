#pragma once

#include "shell/Controls.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::shell::ui {

class PageControlView;

// Keeps widgets in step with the window members they show. The member's state goes to its widget
// whenever it changes; what the user does to the widget goes to the member, and a click runs the
// member's click() as a user action (runUserAction). Every binding shows hint, visibility and
// enabled state; texts that change often (memos, grids) reach the widget once per turn of the
// event loop, however many changes a command made.
//
// A widget is bound once it has its parent (a member that is visible shows its widget). A binding
// lasts as long as both its widget and its member.
class ControlBinder
{
public:
    explicit ControlBinder(shell::UserInterface &ui) : m_ui(ui) {}

    void bind(QAbstractButton &widget, shell::Button &button);
    // A menu item, or a button of a tool bar (which shows its picture and the hint as tip).
    void bind(QAction &action, shell::Button &item);
    void bind(QCheckBox &widget, shell::CheckBox &box);
    void bind(QLabel &widget, shell::Label &label);
    void bind(QLineEdit &widget, shell::Edit &edit);
    void bind(QPlainTextEdit &widget, shell::Memo &memo);
    void bind(QTableWidget &widget, shell::StringGrid &grid);
    void bind(QWidget &widget, shell::Panel &panel);
    // The view's pages must be those of the page control, in its order.
    void bind(PageControlView &widget, shell::PageControl &pages);

private:
    shell::UserInterface &m_ui;
};

} // namespace pelmora::shell::ui
