/*
 * Changes to these controls reach listeners through signals: each setter compares first, stores
 * the new value and only then emits, so a slot reads the updated state and setting an equal value
 * emits nothing.
 */
#include "designer/FieldPanelControls.h"

#include <stdexcept>

namespace pelmora::designer {

void PopupMenu::addItem(shell::Button &item)
{
    // The check runs before the append, so a rejected duplicate leaves the list unchanged and
    // emits no signal.
    if (m_items.contains(&item)) {
        throw std::invalid_argument(
            QStringLiteral("\"%1\" is already in \"%2\"").arg(item.name(), name()).toStdString());
    }
    m_items.append(&item);
    emit itemsChanged();
}

ColumnEditor::ColumnEditor(const QString &name, const QString &column)
    : Control(name)
    , m_column(column)
{
}

void ColumnEditor::setColumn(const QString &column)
{
    if (m_column == column)
        return;
    m_column = column;
    emit columnChanged(column);
}

void ColumnEditor::setColour(std::optional<shell::Colour> colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    emit colourChanged();
}

void FontEdit::setFont(const shell::FontChoice &font)
{
    if (m_font == font)
        return;
    m_font = font;
    emit fontChanged();
}

} // namespace pelmora::designer
