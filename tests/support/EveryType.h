#pragma once

// A table with a column of every Firebird 3 type, with rows that test exact passing: fractions of a
// ten-thousandth of a second, NUMERIC digits no double keeps, accented text in several character
// sets, blobs, and NULL in every column.

#include "TestDatabase.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace everytype {

// The character sets a database of the target offers: the loopback server has no character-set
// module, so its WIN1252 and ISO8859_1 columns are UTF8 there.
enum class Charsets { All, Builtin };
Charsets charsetsOf(DbTarget target);

// The table's columns, without the key ID.
QString columnDefinitions(Charsets charsets = Charsets::All);
QStringList columnNames();
// Creates `table` with ID as primary key plus the columns, a generator GEN_<table> and a before-
// insert trigger INS_<table>; fills it with the rows when `withRows`.
void create(TestDatabase &db, const QString &table, bool withRows = true, Charsets charsets = Charsets::All);
// The rows of `table` by ID, every column as the server writes it as text (texts and blobs as their
// stored bytes), so that two tables compare byte for byte.
QList<QList<QByteArray>> listing(pelmora::db::Connection &connection, const QString &table,
                                 const QStringList &columns = columnNames());

} // namespace everytype
