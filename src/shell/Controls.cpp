/*
 * Changes the state of window members and tells listeners, such as the widget bindings, which
 * property changed. A setter either compares and emits for itself or hands the field, the new
 * value and the property to update(). Arguments are checked before anything is altered, so a call
 * refused with an exception leaves the member as it was.
 */
#include "shell/Controls.h"

#include <stdexcept>

namespace pelmora::shell {

void CheckBox::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    // The new state is stored and announced before the handler runs, so the handler already finds
    // it, and a handler that throws does not undo it.
    m_checked = checked;
    emit changed(Property::Checked);
    runClickHandler();
}

void CheckBox::showChecked(bool checked)
{
    update(m_checked, checked, Property::Checked);
}

void CheckBox::click()
{
    if (isEnabled() && isVisible())
        setChecked(!m_checked);
}

void PageControl::addTab(TabSheet &tab)
{
    if (m_tabs.contains(&tab)) {
        throw std::invalid_argument(QStringLiteral("Page \"%1\" is already in \"%2\"")
                                        .arg(tab.name(), name())
                                        .toStdString());
    }
    // The list does not own the page, and adding the first page does not make it active.
    m_tabs.append(&tab);
    emit changed(Property::Tabs);
}

void PageControl::setActiveTab(TabSheet &tab)
{
    if (!m_tabs.contains(&tab)) {
        throw std::invalid_argument(
            QStringLiteral("Page \"%1\" is not in \"%2\"").arg(tab.name(), name()).toStdString());
    }
    update(m_activeTab, &tab, Property::ActiveTab);
}

void Edit::setText(const QString &text)
{
    update(m_text, text, Property::Text);
}

void Edit::setPassword(bool password)
{
    update(m_password, password, Property::Password);
}

void Memo::setLines(const QStringList &lines)
{
    update(m_lines, lines, Property::Text);
}

QString Memo::line(qsizetype index) const
{
    checkIndex(index);
    return m_lines.at(index);
}

void Memo::setLine(qsizetype index, const QString &text)
{
    checkIndex(index);
    if (m_lines.at(index) == text)
        return;
    m_lines[index] = text;
    emit changed(Property::Text);
}

void Memo::append(const QString &line)
{
    m_lines.append(line);
    emit changed(Property::Text);
}

void Memo::clear()
{
    setLines({});
}

QString Memo::text() const
{
    return m_lines.join(QStringLiteral("\r\n"));
}

void Memo::setText(const QString &text)
{
    QString normalised = text;
    // CR LF goes first; replacing single CRs first would turn each pair into two breaks.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (normalised.endsWith(u'\n'))
        normalised.chop(1);
    // The test is on the given text: an empty one gives no lines, while a lone break, empty after
    // the chop, gives one empty line.
    setLines(text.isEmpty() ? QStringList() : normalised.split(u'\n'));
}

void Memo::checkIndex(qsizetype index) const
{
    if (index < 0 || index >= m_lines.size()) {
        throw std::out_of_range(QStringLiteral("Line %1 is outside the %2 lines of \"%3\"")
                                    .arg(index)
                                    .arg(m_lines.size())
                                    .arg(name())
                                    .toStdString());
    }
}

void ComboBox::setItems(const QStringList &items)
{
    update(m_items, items, Property::Items);
    // The text survives a change of items and its index is looked up again: with the text B, going
    // from A, B to B, C moves the index from 1 to 0, and going to A, C gives -1.
    setState(m_text, int(m_items.indexOf(m_text)));
}

void ComboBox::setText(const QString &text)
{
    setState(text, int(m_items.indexOf(text)));
}

void ComboBox::setItemIndex(int index)
{
    if (index < -1 || index >= m_items.size()) {
        throw std::out_of_range(QStringLiteral("Item %1 is outside the %2 items of \"%3\"")
                                    .arg(index)
                                    .arg(m_items.size())
                                    .arg(name())
                                    .toStdString());
    }
    // The index is passed on as given, not searched for: with the items A, B, A index 2 stays 2,
    // where setting the text A gives 0.
    setState(index < 0 ? QString() : m_items.at(index), index);
}

void ComboBox::setState(const QString &text, int itemIndex)
{
    update(m_text, text, Property::Text);
    update(m_itemIndex, itemIndex, Property::ItemIndex);
}

void StringGrid::setColumnCount(int count)
{
    setCount(m_columnCount, count, &Position::first);
}

void StringGrid::setRowCount(int count)
{
    setCount(m_rowCount, count, &Position::second);
}

QString StringGrid::cell(int column, int row) const
{
    const auto found = m_cells.find(position(column, row));
    return found == m_cells.end() ? QString() : found->second;
}

void StringGrid::setCell(int column, int row, const QString &text)
{
    const Position at = position(column, row);
    const auto found = m_cells.find(at);
    const QString old = found == m_cells.end() ? QString() : found->second;
    // Empty texts are not stored, so a missing cell counts as an empty one. Past this test an
    // empty text means the old one was not, so found points at a real cell and can be erased.
    if (old == text)
        return;
    if (text.isEmpty())
        m_cells.erase(found);
    else
        m_cells[at] = text;
    emit changed(Property::Cells);
}

StringGrid::Position StringGrid::position(int column, int row)
{
    if (column < 0 || row < 0) {
        throw std::out_of_range(
            QStringLiteral("No grid cell at column %1, row %2").arg(column).arg(row).toStdString());
    }
    return {column, row};
}

void StringGrid::setCount(int &member, int count, int Position::*coordinate)
{
    if (count < 0)
        throw std::out_of_range(QStringLiteral("Negative grid count %1").arg(count).toStdString());
    // Cells are dropped before the counts are compared, because some may lie beyond the present
    // count: with 5 columns and a text in column 7, setColumnCount(5) still removes that text and
    // announces a change.
    const auto dropped =
        std::erase_if(m_cells, [&](const auto &cell) { return cell.first.*coordinate >= count; });
    if (member == count && dropped == 0)
        return;
    member = count;
    emit changed(Property::Cells);
}

} // namespace pelmora::shell
