#pragma once

#include <QWidget>

class QMenu;
class QTableView;

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::shell::ui {
class ControlBinder;
}

namespace pelmora::designer {
class Navigation;
class PageBoard;
}

namespace pelmora::designer::ui {

// "Tela Visual" on the screen: the page search above the board, the page count, the system grid
// (a double click chooses the system) and one button per page of the board, placed and coloured as
// the board says, with the page popup.
class PageBoardView : public QWidget
{
    Q_OBJECT

public:
    PageBoardView(Navigation &navigation, shell::ui::ControlBinder &binder, shell::UserInterface &ui,
                  QWidget *parent = nullptr);

    // The board's area, which holds the page buttons.
    QWidget &canvas() const { return *m_canvas; }

private:
    QTableView *systemGrid();
    QTableView *pageGrid();
    void rebuild();
    void showPopup(const QPoint &position);

    Navigation &m_navigation;
    PageBoard &m_board;
    shell::UserInterface &m_ui;
    QWidget *m_canvas;
    QMenu *m_popup;
};

} // namespace pelmora::designer::ui
