#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace pelmora::db {

// Conversions of a value (typed by a user, read from a text, or of another type) to what a column of
// a given kind holds. Texts are read in the Brazilian forms (dd/MM/yyyy, a decimal comma) and in the
// ISO forms. A value that cannot be converted is an Error naming it.
double toNumber(const QVariant &value);
QDate toDate(const QVariant &value);
QTime toTime(const QVariant &value);
// Date and time with no time zone, as Firebird keeps them.
QDateTime toDateTime(const QVariant &value);

} // namespace pelmora::db
