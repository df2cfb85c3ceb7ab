#pragma once

#include "shell/ui/ControlBinder.h"

#include <QWidget>

class QBoxLayout;
class QMenu;
class QSplitter;
class QTableView;
class QVBoxLayout;

namespace pelmora::shell::ui {
class PageControlView;
}

namespace pelmora::designer {
class FieldPanel;
class PageBoard;
class PopupMenu;
}

namespace pelmora::designer::ui {

class DatasetGrid;
class FieldGrid;

// "Gerar Tela" on the screen: the table grid DBGrid11 above the field grid DBGridCampos, with their
// popups, beside the property tabs of PageControl2, whose tabs "Propriedades" and "Eventos" the view
// fills with the field row's controls.
class FieldPanelView : public QWidget
{
    Q_OBJECT

public:
    // Takes the property tabs into the view.
    FieldPanelView(FieldPanel &panel, PageBoard &board, shell::UserInterface &ui, shell::ui::PageControlView &properties,
                   QWidget *parent = nullptr);

    FieldGrid &fieldGrid() const { return *m_fieldGrid; }
    DatasetGrid &tableGrid() const { return *m_tableGrid; }

    // Puts the widget above the field grid, below what was put there before.
    void addAboveFieldGrid(QWidget *widget);
    // Puts the panel beside the grids in the place of the property tabs, and the tabs into the
    // panel's layout.
    void setPropertyPanel(QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DatasetGrid *makeTableGrid(PageBoard &board);
    // The popup's items as the menu holds them now; the menu opens on the grid's context request.
    void attachPopup(QTableView &grid, PopupMenu &menu);
    void buildProperties(QBoxLayout &layout);
    void buildEvents(QBoxLayout &layout);

    FieldPanel &m_panel;
    shell::UserInterface &m_ui;
    shell::ui::ControlBinder m_binder;
    FieldGrid *m_fieldGrid;
    DatasetGrid *m_tableGrid;
    QVBoxLayout *m_fieldColumn = nullptr;
    QSplitter *m_beside = nullptr;
};

} // namespace pelmora::designer::ui
