/*
 * Checks how the data layer describes Firebird columns and carries values through them. Each of
 * the two tests makes its own database and table, so neither leans on the other. The first needs
 * no rows: it opens a select and compares the field descriptions. The second writes one row
 * through a dataset, commits, then closes and opens again and compares what comes back.
 */
#include "TestDatabase.h"

#include "db/Dataset.h"

#include <gtest/gtest.h>

using namespace pelmora::db;

// One column of every Firebird 3 type, and the code the data layer gives it.
TEST(FieldTypes, EveryFirebirdTypeGetsItsCode)
{
    TestDatabase db;
    db.execute(QStringLiteral(
        "create table TIPOS (C_SMALLINT smallint, C_INTEGER integer, C_BIGINT bigint, C_FLOAT float, "
        "C_DOUBLE double precision, C_NUMERIC numeric(15,2), C_DECIMAL decimal(9,3), C_NUMERIC_INT numeric(9,0), "
        "C_DATE date, C_TIME time, C_TIMESTAMP timestamp, C_CHAR char(10), C_CHAR1 char(1), C_VARCHAR varchar(40), "
        "C_OCTETS char(8) character set octets, C_VAROCTETS varchar(8) character set octets, "
        "C_BLOB_TEXT blob sub_type 1, C_BLOB blob sub_type 0, C_BOOLEAN boolean, C_WIN1252 varchar(20) character set win1252)"));

    Dataset dataset(db.connection());
    dataset.selectSql().setText(QStringLiteral("select * from TIPOS"));
    dataset.open();

    // The number is the size expected of the field: characters for text, bytes for octets, and 0
    // for types that report no length. The scale decides between the numeric codes: numeric(9,0)
    // is expected as Integer, numeric(15,2) as BCD.
    const std::vector<std::tuple<const char *, FieldType, int>> expected = {
        {"C_SMALLINT", FieldType::Smallint, 0},     {"C_INTEGER", FieldType::Integer, 0},
        {"C_BIGINT", FieldType::Largeint, 0},       {"C_FLOAT", FieldType::Float, 0},
        {"C_DOUBLE", FieldType::Float, 0},          {"C_NUMERIC", FieldType::BCD, 0},
        {"C_DECIMAL", FieldType::BCD, 0},           {"C_NUMERIC_INT", FieldType::Integer, 0},
        {"C_DATE", FieldType::Date, 0},             {"C_TIME", FieldType::Time, 0},
        {"C_TIMESTAMP", FieldType::DateTime, 0},    {"C_CHAR", FieldType::WideString, 10},
        {"C_CHAR1", FieldType::WideString, 1},      {"C_VARCHAR", FieldType::WideString, 40},
        {"C_OCTETS", FieldType::Bytes, 8},          {"C_VAROCTETS", FieldType::VarBytes, 8},
        {"C_BLOB_TEXT", FieldType::WideMemo, 0},    {"C_BLOB", FieldType::Blob, 0},
        {"C_BOOLEAN", FieldType::Boolean, 0},       {"C_WIN1252", FieldType::WideString, 20},
    };
    // The loop looks fields up by name and would not notice a column missing from the list, so the
    // counts are compared first.
    ASSERT_EQ(dataset.fieldCount(), static_cast<int>(expected.size()));
    for (const auto &[name, type, size] : expected) {
        const Field &field = dataset.fieldByName(QString::fromLatin1(name));
        EXPECT_EQ(field.dataType(), type) << name;
        EXPECT_EQ(field.size(), size) << name;
        EXPECT_EQ(field.origin(), QStringLiteral("TIPOS.") + QString::fromLatin1(name)) << name;
    }
}

TEST(FieldTypes, ValuesOfEveryTypeRoundTrip)
{
    TestDatabase db;
    db.execute(QStringLiteral(
        "create table V (ID integer not null primary key, N numeric(15,2), D date, T time, TS timestamp, "
        "C char(6), B blob sub_type 1, BIN blob sub_type 0, BL boolean, W varchar(10) character set win1252)"));
    Dataset dataset(db.connection());
    dataset.selectSql().setText(QStringLiteral("select * from V"));
    // The post below writes through these statements. The list names each column of V, so a column
    // added to the table has to be added here too.
    dataset.setWriteBack(buildWriteBack(QStringLiteral("V"), QStringLiteral("ID"),
                                        {"ID", "N", "D", "T", "TS", "C", "B", "BIN", "BL", "W"}));
    dataset.open();
    dataset.append();
    dataset.fieldByName("ID").setValue(1);
    // The text forms use a decimal comma and put the day first; the same number is expected back
    // as 1234.56.
    dataset.fieldByName("N").setAsString(QStringLiteral("1234,56"));
    dataset.fieldByName("D").setAsString(QStringLiteral("21/12/2026"));
    dataset.fieldByName("T").setValue(QTime(13, 45, 10));
    dataset.fieldByName("TS").setValue(QDateTime(QDate(2026, 12, 21), QTime(8, 30, 0), Qt::UTC));
    dataset.fieldByName("C").setValue(QStringLiteral("ab"));
    dataset.fieldByName("B").setValue(QStringLiteral("linha 1\r\nlinha 2 – ação"));
    // The length is given because the data starts with a zero byte: without it QByteArray would
    // stop there and hold nothing.
    dataset.fieldByName("BIN").setValue(QByteArray("\x00\x01\xff", 3));
    dataset.fieldByName("BL").setValue(true);
    // The euro sign exists in Windows-1252 but not in Latin-1, so a conversion through Latin-1
    // would lose it.
    dataset.fieldByName("W").setValue(QStringLiteral("Atenção €"));
    dataset.post();
    db.connection().defaultTransaction().commitRetaining();

    // Without a new open the checks could be met by the row still in the dataset's buffer.
    dataset.close();
    dataset.open();
    EXPECT_EQ(dataset.fieldByName("N").asFloat(), 1234.56);
    EXPECT_EQ(dataset.fieldByName("D").asString(), QStringLiteral("21/12/2026"));
    EXPECT_EQ(dataset.fieldByName("T").asString(), QStringLiteral("13:45:10"));
    EXPECT_EQ(dataset.fieldByName("TS").asString(), QStringLiteral("21/12/2026 08:30:00"));
    EXPECT_EQ(dataset.fieldByName("C").asString(), QStringLiteral("ab")) << "CHAR values come right-trimmed";
    EXPECT_EQ(dataset.fieldByName("B").asString(), QStringLiteral("linha 1\r\nlinha 2 – ação"));
    EXPECT_EQ(dataset.fieldByName("BIN").asBytes(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(dataset.fieldByName("BL").asBoolean());
    EXPECT_EQ(dataset.fieldByName("W").asString(), QStringLiteral("Atenção €"));
}
