/*
 * Reads one column of a dataset's current row as text, one function insisting on the column, the
 * other tolerating its absence.
 */
#include "db/CurrentRow.h"

#include "db/Dataset.h"

namespace pelmora::db {

QString columnText(const Dataset &dataset, const QString &column)
{
    return dataset.fieldByName(column).asString();
}

QString columnTextOrEmpty(const Dataset &dataset, const QString &column)
{
    if (!dataset.isActive())
        return {};
    const Field *field = dataset.findField(column);
    return field ? field->asString() : QString();
}

} // namespace pelmora::db
