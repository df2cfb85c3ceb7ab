#pragma once

#include <QList>
#include <QString>

namespace pelmora::db {
class Connection;
}

namespace pelmora::tools {

// A column as the system tables describe it.
struct ColumnDescription
{
    QString name;
    int type = 0;          // RDB$FIELD_TYPE
    int subType = 0;
    int scale = 0;
    int precision = 0;
    int length = 0;        // characters for text, bytes otherwise
    QString characterSet;  // empty where the type has none
};

// The DDL type of a column, whole: NUMERIC(18,4), BIGINT, DOUBLE PRECISION, BLOB SUB_TYPE TEXT
// CHARACTER SET WIN1252, CHAR(16) CHARACTER SET OCTETS.
QString tipoDaDescricao(const ColumnDescription &column);

// The columns of a select of the database, in its order. A column of a table is described by the
// system tables; an expression by the statement's own description.
QList<ColumnDescription> descreverColunas(db::Connection &connection, const QString &select);

} // namespace pelmora::tools
