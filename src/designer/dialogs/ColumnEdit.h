#pragma once

#include <QString>
#include <QVariant>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::designer {

// Puts the current row into edit, when it is browsing, and sets one column.
void setColumnValue(db::Dataset &dataset, const QString &column, const QVariant &value);

// Remembers one column of a dataset's current row as a dialog found it, so that the dialog's
// cancel can give back what it changed: a row the dialog put into edit returns to its stored values,
// and a row that was already being edited gets back that column's earlier value and keeps the rest.
class ColumnEdit
{
public:
    void begin(db::Dataset &dataset, const QString &column);
    void rollBack();

private:
    db::Dataset *m_dataset = nullptr;
    QString m_column;
    bool m_wasEditing = false;
    QVariant m_value;
};

} // namespace pelmora::designer
