/*
 * Writes single columns and undoes them: begin() must run before the change that rollBack() is to
 * take back, and without it rollBack() does nothing.
 */
#include "designer/dialogs/ColumnEdit.h"

#include "db/Dataset.h"

namespace pelmora::designer {

void setColumnValue(db::Dataset &dataset, const QString &column, const QVariant &value)
{
    if (!dataset.isEditing())
        dataset.edit();
    dataset.fieldByName(column).setValue(value);
}

void ColumnEdit::begin(db::Dataset &dataset, const QString &column)
{
    m_dataset = &dataset;
    m_column = column;
    m_wasEditing = dataset.isEditing();
    m_value = dataset.isActive() ? dataset.fieldByName(column).value() : QVariant();
}

void ColumnEdit::rollBack()
{
    if (!m_dataset || !m_dataset->isEditing())
        return;
    // The row was browsing at begin(), so cancel() drops the changes to its other columns as well.
    if (!m_wasEditing) {
        m_dataset->cancel();
        return;
    }
    db::Field &field = m_dataset->fieldByName(m_column);
    if (field.value() != m_value)
        field.setValue(m_value);
}

} // namespace pelmora::designer
