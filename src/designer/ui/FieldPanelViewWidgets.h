#pragma once

#include "designer/ui/ColumnWidgets.h"
#include "designer/ui/dialogs/DatasetGrid.h"

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::designer {
class FieldPanel;
class PageBoard;
}

namespace pelmora::designer::ui {

// The field grid DBGridCampos: striped rows, bold rows of fields with an event, the type marker "X"
// with its two pictures, the type and filter pick lists, several rows selectable, and Ctrl+Delete
// deleting the current row after a question.
class FieldGrid : public DatasetGrid
{
    Q_OBJECT

public:
    // The columns and their visibility are the board's.
    FieldGrid(FieldPanel &panel, PageBoard &board, shell::UserInterface &ui, QWidget *parent = nullptr);

    // The marker's pictures: 0 a field still without a type, 1 a typed field.
    static QPixmap imagemDoMarcador(int indice);

signals:
    // The grid took the focus.
    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void showColumns();

    FieldPanel &m_panel;
    PageBoard &m_board;
    shell::UserInterface &m_ui;
};

} // namespace pelmora::designer::ui
