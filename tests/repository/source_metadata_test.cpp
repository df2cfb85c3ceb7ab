/*
 * Checks how table and column facts are read from a live database and turned into numeric field
 * type codes, key names and DDL text. The fixture creates a small set of tables in a TestDatabase
 * before each test, and the tests put their questions through its connection. One test watches the
 * counter of reused answers to see when CatalogueScope keeps an answer and when it must ask again.
 * The last test needs no database, since it maps codes to texts alone.
 */
#include "TestDatabase.h"

#include "db/Error.h"
#include "repository/SourceMetadata.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::repository;

namespace {

class SourceMetadata : public testing::Test
{
protected:
    // The tables differ in what they offer the tests: CLIENTE has a column for each type under
    // test, ITEM a key of two columns, LOG no key, and "Misto" quoted names that keep their mixed
    // case. Firebird stores the unquoted names in upper case.
    void SetUp() override
    {
        db.execute(QStringLiteral(
            "create table CLIENTE (ID integer not null primary key, NOME varchar(40), UF char(1), NASCIMENTO date, "
            "HORA time, CADASTRO timestamp, SALDO numeric(15,4), FOTO blob sub_type 0, OBS blob sub_type 1, "
            "QTD smallint, GRANDE bigint, PESO double precision);\n"
            "create table ITEM (PEDIDO integer not null, LINHA integer not null, PRODUTO integer, "
            "constraint PK_ITEM primary key (PEDIDO, LINHA));\n"
            "create table LOG (TEXTO varchar(200));\n"
            "create table \"Misto\" (\"Nome Livre\" varchar(10))"));
    }

    TestDatabase db;
};

TEST_F(SourceMetadata, TypeCodeOfEveryColumnKind)
{
    // Some declared types share a code and some split: char and varchar both give 24, while a blob
    // gives 15 for sub_type 0 and 39 for sub_type 1. The integers differ by width, with 2 for
    // smallint, 3 for integer and 25 for bigint.
    const std::vector<std::pair<const char *, int>> cases = {
        {"ID", 3},         {"NOME", 24},      {"UF", 24},  {"NASCIMENTO", 9}, {"HORA", 10}, {"CADASTRO", 11},
        {"SALDO", 8},      {"FOTO", 15},      {"OBS", 39}, {"QTD", 2},        {"GRANDE", 25}, {"PESO", 6},
    };
    for (const auto &[column, code] : cases)
        EXPECT_EQ(ObtemTipoCampo(db.connection(), QString::fromLatin1(column), QStringLiteral("CLIENTE")), code) << column;
    EXPECT_EQ(ObtemTipoCampo(db.connection(), QStringLiteral("nome"), QStringLiteral("cliente")), 24)
        << "an unquoted name in lower case means the upper-case column";
    // A name created in quotes is found by its exact spelling, blank included, so lookup cannot
    // simply turn names into upper case.
    EXPECT_EQ(ObtemTipoCampo(db.connection(), QStringLiteral("Nome Livre"), QStringLiteral("Misto")), 24);
}

TEST_F(SourceMetadata, NamesTheDatabaseDoesNotHoldAreRefusedBeforeAnyStatement)
{
    EXPECT_THROW(ObtemTipoCampo(db.connection(), QStringLiteral("XYZ"), QStringLiteral("CLIENTE")), db::Error);
    EXPECT_THROW(ObtemTipoCampo(db.connection(), QStringLiteral("ID"), QStringLiteral("NAOEXISTE")), db::Error);
    // The whole text counts as the column name. That it begins with ID, a real column, does not
    // make it valid.
    EXPECT_THROW(ObtemTipoCampo(db.connection(), QStringLiteral("ID FROM CLIENTE; --"), QStringLiteral("CLIENTE")),
                 db::Error);
    // The key lookup answers an unknown table with an empty string, where ObtemTipoCampo throws.
    EXPECT_EQ(ObtemChavePrimaria(db.connection(), QStringLiteral("CLIENTE' OR ''='")), QString());
}

TEST_F(SourceMetadata, PrimaryKeyIsTheFirstColumnOrEmpty)
{
    EXPECT_EQ(ObtemChavePrimaria(db.connection(), QStringLiteral("CLIENTE")), QStringLiteral("ID"));
    // ITEM's key is (PEDIDO, LINHA), and this function gives the first column alone.
    // chavesPrimarias returns both.
    EXPECT_EQ(ObtemChavePrimaria(db.connection(), QStringLiteral("ITEM")), QStringLiteral("PEDIDO"));
    // An empty result means no key or no such table; the caller cannot tell which from this
    // answer.
    EXPECT_EQ(ObtemChavePrimaria(db.connection(), QStringLiteral("LOG")), QString());
}

// Within a scope a table's answers are asked of the database once; a structure change and the end
// of the last scope let the next question see the database as it is.
TEST_F(SourceMetadata, CatalogueScopeKeepsAnswersUntilTheStructureChanges)
{
    // Puts the question again at each call, so its result shows whether a kept answer or the
    // current structure was used.
    const auto columnNames = [this] {
        QStringList names;
        for (const ColunaDaTabela &coluna : colunasDaTabela(db.connection(), QStringLiteral("LOG")))
            names << coluna.nome;
        return names;
    };
    // The counter is static and other tests may have raised it, so the checks compare differences
    // and not absolute values.
    const quint64 before = CatalogueScope::answersReused();
    {
        const CatalogueScope scope;
        EXPECT_EQ(columnNames(), QStringList {QStringLiteral("TEXTO")});
        EXPECT_EQ(chavesPrimarias(db.connection(), QStringLiteral("ITEM")),
                  (QStringList {QStringLiteral("PEDIDO"), QStringLiteral("LINHA")}));
        // Taken after the first questions, so that any reuse among them is left out of the count
        // below.
        const quint64 asked = CatalogueScope::answersReused();
        EXPECT_EQ(columnNames(), QStringList {QStringLiteral("TEXTO")});
        // The blanks around the name must not lead to a separate answer: " ITEM " reuses the one
        // stored for ITEM.
        EXPECT_EQ(chavesPrimarias(db.connection(), QStringLiteral(" ITEM ")),
                  (QStringList {QStringLiteral("PEDIDO"), QStringLiteral("LINHA")}));
        EXPECT_EQ(nomeTabelaNoBanco(db.connection(), QStringLiteral("LOG")), QStringLiteral("LOG"));
        // The three are the columns of LOG, the keys of ITEM and the stored name of LOG. The name
        // was not asked for directly before, yet it too must come without a query.
        EXPECT_EQ(CatalogueScope::answersReused(), asked + 3) << "each answer given again without a query";

        db.execute(QStringLiteral("alter table LOG add QUANDO timestamp"));
        // An answer kept from before the alter would still list TEXTO alone.
        EXPECT_EQ(columnNames(), (QStringList {QStringLiteral("TEXTO"), QStringLiteral("QUANDO")}));

        // Another database with a table of the same name has answers of its own.
        TestDatabase other;
        other.execute(QStringLiteral("create table LOG (OUTRA integer)"));
        QStringList names;
        for (const ColunaDaTabela &coluna : colunasDaTabela(other.connection(), QStringLiteral("LOG")))
            names << coluna.nome;
        // The first scope is still open here. Answers kept by table name alone would give TEXTO
        // and QUANDO.
        EXPECT_EQ(names, QStringList {QStringLiteral("OUTRA")});
    }
    // Read after the closing brace, because the scope object has to be destroyed before the checks
    // that follow.
    const quint64 afterScope = CatalogueScope::answersReused();
    EXPECT_GT(afterScope, before);
    EXPECT_EQ(columnNames(), (QStringList {QStringLiteral("TEXTO"), QStringLiteral("QUANDO")}));
    // The second identical question is the one that matters: a kept answer would be reused here
    // and raise the counter.
    EXPECT_EQ(columnNames(), (QStringList {QStringLiteral("TEXTO"), QStringLiteral("QUANDO")}));
    EXPECT_EQ(CatalogueScope::answersReused(), afterScope) << "no answer is kept without a scope";
}

TEST(FieldTypeTexts, DdlTextAndNameOfEveryCode)
{
    // Each row holds code, size, DDL text and type name. The size counts for codes 1 and 24, where
    // 1 gives CHAR(1) and 40 gives VARCHAR(40). Code 8 gives NUMERIC(12,2) whatever the column
    // declared, so SALDO's numeric(15,4) cannot be rebuilt from its code. Codes 38 and 40 have
    // neither text, and 39 has DDL text but no name.
    const std::vector<std::tuple<int, int, const char *, const char *>> cases = {
        {0, 0, "VarChar(10)", "ftUnknown"},   {1, 1, "CHAR(1)", "ftString"},     {1, 40, "VARCHAR(40)", "ftString"},
        {2, 0, "SMALLINT", "ftSmallint"},     {3, 0, "INTEGER", "ftInteger"},    {4, 0, "INTEGER", "ftWord"},
        {5, 0, "CHAR(1)", "ftBoolean"},       {6, 0, "FLOAT", "ftFloat"},        {7, 0, "DOUBLE PRECISION", "ftCurrency"},
        {8, 0, "NUMERIC(12,2)", "ftBCD"},     {9, 0, "DATE", "ftDate"},          {10, 0, "TIME", "ftTime"},
        {11, 0, "TIMESTAMP", "ftDateTime"},   {12, 0, "CHAR(1)", "ftBytes"},     {13, 0, "VARCHAR(1)", "ftVarBytes"},
        {14, 0, "INTEGER", "ftAutoInc"},      {15, 0, "BLOB", "ftBlob"},         {16, 0, "BLOB", "ftMemo"},
        {17, 0, "BLOB", "ftGraphic"},         {18, 0, "BLOB", "ftFmtMemo"},      {19, 0, "BLOB", "ftParadoxOle"},
        {20, 0, "BLOB", "ftDBaseOle"},        {21, 0, "BLOB", "ftTypedBinary"},  {22, 0, "BLOB", "ftCursor"},
        {23, 0, "CHAR(1)", "ftFixedChar"},    {24, 1, "CHAR(1)", "ftWideString"}, {24, 40, "VARCHAR(40)", "ftWideString"},
        {25, 0, "INTEGER", "ftLargeint"},     {26, 0, "VARCHAR(1)", "ftADT"},    {27, 0, "VARCHAR(1)", "ftArray"},
        {28, 0, "VARCHAR(1)", "ftReference"}, {29, 0, "VARCHAR(1)", "ftDataSet"}, {30, 0, "BLOB", "ftOraBlob"},
        {31, 0, "BLOB", "ftOraClob"},         {32, 0, "VARCHAR(1)", "ftVariant"}, {33, 0, "VARCHAR(1)", "ftInterface"},
        {34, 0, "VARCHAR(1)", "ftIDispatch"}, {35, 0, "VARCHAR(1)", "ftGuid"},   {36, 0, "TIMESTAMP", "ftTimeStamp"},
        {37, 0, "BLOB", "ftFMTBcd"},          {38, 0, "", ""},                   {39, 0, "BLOB", ""},
        {40, 0, "", ""},
    };
    for (const auto &[code, size, ddl, name] : cases) {
        EXPECT_EQ(ObtemTipoFirebird(code, size), QString::fromLatin1(ddl)) << code << "/" << size;
        EXPECT_EQ(ObtemNomeTipoCampo(code), QString::fromLatin1(name)) << code;
    }
}

} // namespace
