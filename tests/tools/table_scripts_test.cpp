/*
 * Turns the columns of a query into the scripts for a new table, runs them and reads the result
 * back. The first test describes a source query, runs the generated table, generator and trigger
 * scripts on a second database, and describes the new table so that both descriptions can be
 * compared as text. The second test compares the script texts themselves and runs nothing
 * generated.
 */
#include "EveryType.h"
#include "TestDatabase.h"

#include "db/DirectStatement.h"
#include "tools/ColumnType.h"
#include "tools/TableScripts.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tools;

namespace {

// Gives one text per column in the query's order, such as "C_NUM NUMERIC(18,4)", so that two
// tables can be compared as plain lists.
QStringList described(db::Connection &connection, const QString &select)
{
    QStringList columns;
    for (const ColumnDescription &column : descreverColunas(connection, select))
        columns << column.name + QLatin1Char(' ') + tipoDaDescricao(column);
    return columns;
}

void execute(db::Connection &connection, const QString &script)
{
    db::DirectStatement statement(connection);
    statement.setSql(script);
    statement.execQuery();
    // Firebird completes DDL at the commit, so each script is committed before a later one builds
    // on what it made.
    connection.defaultTransaction().commitRetaining();
}

} // namespace

TEST(TableScripts, TheNewTableHasTheSourcesColumnsWholeBehindIndice)
{
    TestDatabase source;
    TestDatabase destination;
    everytype::create(source, QStringLiteral("T"), false);
    source.execute(QStringLiteral("create table X (K char(16) character set octets, E varchar(10) character set none)"));

    const QStringList columns = described(source.connection(), QStringLiteral("SELECT * FROM T"));
    // Only the first eight columns are compared in order; the ones below are looked up wherever
    // they stand.
    EXPECT_EQ(columns.mid(0, 8), (QStringList {"ID INTEGER", "C_SMALL SMALLINT", "C_INT INTEGER", "C_BIG BIGINT",
                                              "C_NUM NUMERIC(18,4)", "C_DEC DECIMAL(9,2)", "C_DOUBLE DOUBLE PRECISION",
                                              "C_FLOAT FLOAT"}));
    EXPECT_TRUE(columns.contains(QStringLiteral("C_MEMO BLOB SUB_TYPE TEXT CHARACTER SET WIN1252")));
    EXPECT_TRUE(columns.contains(QStringLiteral("C_BIN BLOB SUB_TYPE BINARY")));
    EXPECT_TRUE(columns.contains(QStringLiteral("C_CHAR_1252 CHAR(8) CHARACTER SET WIN1252")));
    // Expressions are described like columns. 1.25 has scale 2 and 2 has scale 0; a product adds
    // the scales, hence NUMERIC(18,2).
    EXPECT_EQ(described(source.connection(), QStringLiteral("SELECT K, E, K || 'x' AS J, 1.25 * 2 AS N FROM X")),
              (QStringList {"K CHAR(16) CHARACTER SET OCTETS", "E VARCHAR(10) CHARACTER SET NONE",
                            "J VARCHAR(20) CHARACTER SET OCTETS", "N NUMERIC(18,2)"}));

    const TableScripts scripts = gerarScripts(QStringLiteral("NOVA"), descreverColunas(source.connection(), QStringLiteral("SELECT * FROM T")),
                                              destination.connection());
    // The trigger names both the table and the generator, so it has to come last.
    for (const QString &script : {scripts.tabela, scripts.generator, scripts.trigger})
        execute(destination.connection(), script);
    EXPECT_EQ(described(destination.connection(), QStringLiteral("SELECT * FROM NOVA")),
              QStringList {QStringLiteral("INDICE INTEGER")} + columns);

    // INDICE is left out of the insert so that only the trigger can fill it.
    execute(destination.connection(), QStringLiteral("insert into NOVA (ID) values (7)"));
    db::DirectStatement key(destination.connection());
    // GEN_ID with a step of 0 reads the generator without advancing it.
    key.setSql(QStringLiteral("select INDICE, GEN_ID(GEN_NOVA, 0) from NOVA"));
    key.execQuery();
    ASSERT_TRUE(key.next());
    EXPECT_EQ(key.value(0).toInt(), 1) << "the trigger feeds INDICE from the generator";
    EXPECT_EQ(key.value(1).toInt(), 1);
}

TEST(TableScripts, TheTextsAreTheDesignedLines)
{
    TestDatabase source;
    source.execute(QStringLiteral("create table UM (INDICE integer)"));
    const TableScripts scripts = gerarScripts(QStringLiteral("UM2"), descreverColunas(source.connection(), QStringLiteral("SELECT * FROM UM")),
                                              source.connection());
    EXPECT_EQ(scripts.tabela, QStringLiteral("CREATE TABLE UM2( INDICE INTEGER NOT NULL PRIMARY KEY,\rINDICE INTEGER\r);\r"));
    EXPECT_EQ(scripts.generator, QStringLiteral("CREATE GENERATOR GEN_UM2;\r"));
    EXPECT_EQ(scripts.trigger, QStringLiteral("CREATE TRIGGER INS_UM2 FOR UM2\rBEFORE INSERT AS\rBEGIN\r"
                                              "   NEW.INDICE = GEN_ID( GEN_UM2, 1);\rEND"));
}
