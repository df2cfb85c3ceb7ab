/*
 * Turns the columns of a select into type texts fit for DDL, in two steps. descreverColunas
 * prepares the select to learn its columns, then looks each one up in the system tables or falls
 * back on what the statement says. tipoDaDescricao takes one such description and spells its type
 * without touching the database. The two sources number their types differently, so typeOfSqlType
 * brings the statement's codes to the RDB$FIELD_TYPE ones that both steps compare.
 */
#include "ColumnType.h"

#include "db/Dataset.h"
#include "db/ExactStatement.h"

namespace pelmora::tools {

namespace {

// RDB$FIELD_TYPE codes.
enum : int {
    Smallint = 7, Integer = 8, Quad = 9, Float = 10, Date = 12, Time = 13, Char = 14, Bigint = 16,
    Boolean = 23, Double = 27, Timestamp = 35, Varchar = 37, Cstring = 40, Blob = 261,
};

// The message types of the client interface, for expressions.
int typeOfSqlType(unsigned sqlType)
{
    // The client interface marks a nullable column in the lowest bit, which must be off already:
    // 448 gives Varchar, while 449 would give 0. A type of 0 ends as an empty string in
    // tipoDaDescricao.
    switch (sqlType) {
    case 452: return Char;
    case 448: return Varchar;
    case 500: return Smallint;
    case 496: return Integer;
    case 580: return Bigint;
    case 482: return Float;
    case 480: return Double;
    case 570: return Date;
    case 560: return Time;
    case 510: return Timestamp;
    case 520: return Blob;
    case 32764: return Boolean;
    default: return 0;
    }
}

QString withCharacterSet(const QString &type, const QString &characterSet)
{
    return characterSet.isEmpty() ? type : type + QStringLiteral(" CHARACTER SET ") + characterSet;
}

QString exact(const char *name, const ColumnDescription &column)
{
    // Where no precision is known, the storage type decides: 4 digits, 9 or 18. The scale is
    // stored negative and its sign is turned for the DDL, so an Integer of scale -2 and precision
    // 0 becomes NUMERIC(9,2).
    const int precision = column.precision > 0 ? column.precision : (column.type == Smallint ? 4 : column.type == Integer ? 9 : 18);
    return QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(precision).arg(-column.scale);
}

} // namespace

QString tipoDaDescricao(const ColumnDescription &column)
{
    // Subtypes 1 and 2 mark NUMERIC and DECIMAL even at scale 0, so a Bigint with subtype 1 and
    // precision 18 becomes NUMERIC(18,0) and not BIGINT.
    const bool scaled = column.scale < 0 || column.subType == 1 || column.subType == 2;
    switch (column.type) {
    case Smallint:
    case Integer:
    case Bigint:
    case Quad:
        if (scaled)
            return exact(column.subType == 2 ? "DECIMAL" : "NUMERIC", column);
        return column.type == Smallint ? QStringLiteral("SMALLINT")
             : column.type == Integer  ? QStringLiteral("INTEGER")
                                       : QStringLiteral("BIGINT");
    case Float:
        return QStringLiteral("FLOAT");
    case Double:
        // A Double can hold a NUMERIC or DECIMAL too, as in dialect 1: scale -2 and precision 15
        // give NUMERIC(15,2).
        return scaled ? exact(column.subType == 2 ? "DECIMAL" : "NUMERIC", column) : QStringLiteral("DOUBLE PRECISION");
    case Date:
        return QStringLiteral("DATE");
    case Time:
        return QStringLiteral("TIME");
    case Timestamp:
        return QStringLiteral("TIMESTAMP");
    case Boolean:
        return QStringLiteral("BOOLEAN");
    case Char:
    case Cstring:
        return withCharacterSet(QStringLiteral("CHAR(%1)").arg(column.length), column.characterSet);
    case Varchar:
        return withCharacterSet(QStringLiteral("VARCHAR(%1)").arg(column.length), column.characterSet);
    case Blob:
        if (column.subType == 1)
            return withCharacterSet(QStringLiteral("BLOB SUB_TYPE TEXT"), column.characterSet);
        return column.subType == 0 ? QStringLiteral("BLOB SUB_TYPE BINARY")
                                   : QStringLiteral("BLOB SUB_TYPE %1").arg(column.subType);
    default:
        return QString();
    }
}

QList<ColumnDescription> descreverColunas(db::Connection &connection, const QString &select)
{
    std::vector<db::ColumnInfo> columns;
    {
        // The block releases the statement before the system tables are queried. The select is
        // described here and no row of it is fetched.
        db::ExactStatement statement(connection, connection.defaultTransaction(), select);
        columns = statement.columns();
    }
    db::Dataset described(connection);
    described.selectSql().setText(QStringLiteral(
        "SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
        "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH, TRIM(C.RDB$CHARACTER_SET_NAME) "
        "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :CAMPO"));
    db::Dataset characterSet(connection);
    characterSet.selectSql().setText(QStringLiteral(
        "SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$CHARACTER_SETS WHERE RDB$CHARACTER_SET_ID = :ID"));

    QList<ColumnDescription> result;
    for (const db::ColumnInfo &info : columns) {
        ColumnDescription column;
        column.name = info.name;
        // Closed before the parameters change, and left closed for a column without a table. The
        // test below then sends that column to the statement's own description, as it does one the
        // system tables do not know.
        described.close();
        described.params().byName(QStringLiteral("TABELA")).setValue(info.relation);
        described.params().byName(QStringLiteral("CAMPO")).setValue(info.field);
        if (!info.relation.isEmpty())
            described.open();
        if (described.isActive() && !described.eof()) {
            column.type = described.field(0).asInteger();
            column.subType = described.field(1).asInteger();
            column.scale = described.field(2).asInteger();
            column.precision = described.field(3).asInteger();
            const bool text = column.type == Char || column.type == Varchar || column.type == Cstring;
            // RDB$FIELD_LENGTH counts bytes: a VARCHAR(10) with four bytes to a character has 40
            // there and 10 in RDB$CHARACTER_LENGTH, and the DDL needs the 10.
            column.length = text && !described.field(4).isNull() ? described.field(4).asInteger()
                                                                         : described.field(5).asInteger();
            column.characterSet = described.field(6).asString();
        } else {
            // Precision stays 0 on this branch, so exact picks it: a Bigint expression of scale -4
            // becomes NUMERIC(18,4).
            column.type = typeOfSqlType(info.sqlType);
            column.subType = info.subType;
            column.scale = info.scale;
            column.length = info.size;
            characterSet.close();
            characterSet.params().byName(QStringLiteral("ID")).setValue(static_cast<int>(info.charSet));
            characterSet.open();
            if (!characterSet.eof())
                column.characterSet = characterSet.field(0).asString();
        }
        // The lookup by id can find a set for a number as well, since id 0 is NONE, so the name is
        // kept for text types only.
        const bool hasCharacterSet = column.type == Char || column.type == Varchar || column.type == Cstring
                                  || (column.type == Blob && column.subType == 1);
        if (!hasCharacterSet)
            column.characterSet.clear();
        result << column;
    }
    return result;
}

} // namespace pelmora::tools
