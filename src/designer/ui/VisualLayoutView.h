#pragma once

#include <QScrollArea>

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::designer {
class VisualLayout;
}

namespace pelmora::designer::ui {

// Tab "Visual" on the screen: the scroll box Universo with one group box per field group and in it
// one raised panel per edited field, where the layout places them. The mouse on a panel goes to the
// layout, so a drag moves the panel and its release drops the field.
class VisualLayoutView : public QScrollArea
{
    Q_OBJECT

public:
    explicit VisualLayoutView(VisualLayout &layout, shell::UserInterface &ui, QWidget *parent = nullptr);

    // The box's area, which holds the group boxes.
    QWidget &canvas() const { return *widget(); }
    // The panel of a field row ("Painel" + its INDICE), or none.
    QWidget *panel(int indice) const;

private:
    void rebuild();
    void follow(int indice);

    VisualLayout &m_layout;
    shell::UserInterface &m_ui;
};

} // namespace pelmora::designer::ui
