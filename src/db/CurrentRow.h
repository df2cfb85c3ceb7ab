#pragma once

#include <QString>

namespace pelmora::db {

class Dataset;

// The current row's column as text, as Field::asString gives it (a null value is empty). A column
// the dataset does not have is a fault of the caller: db::Error names it.
QString columnText(const Dataset &dataset, const QString &column);

// The same for a column that may be missing: empty while the dataset is closed, has no current row
// or has no such column.
QString columnTextOrEmpty(const Dataset &dataset, const QString &column);

} // namespace pelmora::db
