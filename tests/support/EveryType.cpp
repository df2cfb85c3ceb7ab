/*
 * Creates a test table from one list of columns, fills it with boundary values and reads it back
 * as rows of bytes. That list drives the column definitions, the names in the insert and the cast
 * chosen for each column when reading. The charsets given to create decide the character sets of
 * the text columns, and charsetsOf picks them for a target.
 */
#include "EveryType.h"

#include "db/DirectStatement.h"

namespace everytype {

namespace {

struct Column
{
    const char *name;
    const char *type;
    // How the listing writes the column: as text, or as its stored bytes.
    bool bytes;
};

// The order matters: create takes the names from here but writes its values by position, so the
// first two inserts need exactly one value for each entry, in this order.
const Column columns[] = {
    {"C_SMALL", "SMALLINT", false},
    {"C_INT", "INTEGER", false},
    {"C_BIG", "BIGINT", false},
    {"C_NUM", "NUMERIC(18,4)", false},
    {"C_DEC", "DECIMAL(9,2)", false},
    {"C_DOUBLE", "DOUBLE PRECISION", false},
    {"C_FLOAT", "FLOAT", false},
    {"C_DATE", "DATE", false},
    {"C_TIME", "TIME", false},
    {"C_STAMP", "TIMESTAMP", false},
    {"C_BOOL", "BOOLEAN", false},
    {"C_CHAR_UTF8", "CHAR(10) CHARACTER SET UTF8", true},
    {"C_VAR_UTF8", "VARCHAR(20) CHARACTER SET UTF8", true},
    {"C_VAR_1252", "VARCHAR(20) CHARACTER SET WIN1252", true},
    {"C_CHAR_1252", "CHAR(8) CHARACTER SET WIN1252", true},
    {"C_VAR_8859", "VARCHAR(20) CHARACTER SET ISO8859_1", true},
    {"C_VAR_NONE", "VARCHAR(20) CHARACTER SET NONE", true},
    {"C_CHAR_NONE", "CHAR(6) CHARACTER SET NONE", true},
    {"C_MEMO", "BLOB SUB_TYPE TEXT CHARACTER SET WIN1252", true},
    {"C_BIN", "BLOB SUB_TYPE BINARY", true},
};

} // namespace

Charsets charsetsOf(DbTarget target)
{
    return target == DbTarget::Server ? Charsets::Builtin : Charsets::All;
}

QString columnDefinitions(Charsets charsets)
{
    QStringList parts;
    for (const Column &column : columns) {
        QString type = QString::fromLatin1(column.type);
        // Only the character set in the type text changes, so C_VAR_1252 keeps its name and
        // becomes VARCHAR(20) CHARACTER SET UTF8. NONE and the binary blob stay as they are.
        if (charsets == Charsets::Builtin)
            type.replace(QStringLiteral("WIN1252"), QStringLiteral("UTF8")).replace(QStringLiteral("ISO8859_1"), QStringLiteral("UTF8"));
        parts << QString::fromLatin1(column.name) + QLatin1Char(' ') + type;
    }
    return parts.join(QStringLiteral(", "));
}

QStringList columnNames()
{
    QStringList names;
    for (const Column &column : columns)
        names << QString::fromLatin1(column.name);
    return names;
}

void create(TestDatabase &db, const QString &table, bool withRows, Charsets charsets)
{
    db.execute(QStringLiteral("create table %1 (ID integer not null primary key, %2);\n"
                              "create generator GEN_%1")
                   .arg(table, columnDefinitions(charsets)));
    // The trigger body holds semicolons of its own, so it is sent as one statement instead of as
    // part of a script that separates statements with them.
    pelmora::db::DirectStatement ddl(db.connection());
    ddl.setSql(QStringLiteral("create trigger INS_%1 for %1 before insert as begin "
                              "if (NEW.ID is null) then NEW.ID = GEN_ID(GEN_%1, 1); end")
                   .arg(table));
    ddl.execQuery();
    // Commits before the early return, so the trigger is there for a table without rows too.
    db.connection().defaultTransaction().commitRetaining();
    if (!withRows)
        return;
    const QString names = columnNames().join(QStringLiteral(", "));
    // The first number for C_NUM has 18 digits, the full precision of NUMERIC(18,4). The x'...'
    // literals give the NONE columns raw bytes, and the third row names only ID, which leaves the
    // other columns NULL.
    db.execute(QStringLiteral(
                   "insert into %1 (ID, %2) values (1, -32768, 2147483647, 9223372036854775807, "
                   "12345678901234.5678, -1234567.89, 0.1, 1.5, '2026-02-28', '23:59:59.9999', "
                   "'2026-12-31 01:02:03.0001', true, 'ação', 'coração', 'São Paulo', 'Ãé', 'Ñandú', "
                   "x'E9E7E3', x'C3A9', 'memo em WIN1252: pão', x'00FF10');\n"
                   "insert into %1 (ID, %2) values (2, 0, -1, -9223372036854775808, -0.0001, 0.01, "
                   "-2.5e300, -0.25, '1900-01-01', '00:00:00.0001', '1899-12-30 00:00:00.0000', false, "
                   "' ', 'x', 'ç', 'a', '', x'41', x'20', '', x'');\n"
                   "insert into %1 (ID) values (3)")
                   .arg(table, names));
    // The rows bring their own ID, so the trigger never advanced the generator. Set to 3, it gives
    // 4 to the next insert without an ID; left alone, it would hand out 1 again and break the
    // primary key.
    db.execute(QStringLiteral("set generator GEN_%1 to 3").arg(table));
}

QList<QList<QByteArray>> listing(pelmora::db::Connection &connection, const QString &table,
                                 const QStringList &names)
{
    QStringList select;
    for (const QString &name : names) {
        const Column *found = nullptr;
        for (const Column &column : columns)
            found = name == QLatin1String(column.name) ? &column : found;
        // A name that is not in the list, or differs in case, is read as bytes.
        const bool bytes = found ? found->bytes : true;
        // The server does the conversion to text, so no number or time passes through a client
        // type that could round it.
        select << (bytes ? QStringLiteral("cast(%1 as blob sub_type binary)").arg(name)
                         : QStringLiteral("cast(%1 as varchar(60))").arg(name));
    }
    pelmora::db::DirectStatement query(connection);
    query.setSql(QStringLiteral("select ID, %1 from %2 order by ID").arg(select.join(QStringLiteral(", ")), table));
    query.execQuery();
    QList<QList<QByteArray>> rows;
    while (query.next()) {
        QList<QByteArray> row;
        for (int i = 0; i < query.columnCount(); ++i) {
            const QVariant value = query.value(i);
            // The marker keeps NULL apart from an empty text: C_VAR_NONE gives an empty value in
            // row 2 and <null> in row 3.
            row << (value.isNull() ? QByteArray("<null>")
                    : value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                              : value.toString().toUtf8());
        }
        rows << row;
    }
    return rows;
}

} // namespace everytype
