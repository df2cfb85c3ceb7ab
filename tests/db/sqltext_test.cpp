/*
 * Tests the two pieces that handle SQL text without a database. SqlLines holds a statement as
 * lines and calls back when they change; parseParameters replaces named parameters by question
 * marks and reports which name belongs to each mark. The parser's cases are a table run through
 * one parameterised test.
 */
#include "db/SqlText.h"

#include <gtest/gtest.h>

using namespace pelmora::db;

TEST(SqlLines, ReplacingALineReportsTheChangeAndKeepsTheOthers)
{
    int changes = 0;
    SqlLines lines([&] { ++changes; });
    lines.setText(QStringLiteral("SELECT * from PAGINAS\nWHERE PROJETO = :PROJETO\nORDER BY TITULO\nASC"));
    ASSERT_EQ(lines.count(), 4);
    lines.setLine(1, QStringLiteral("WHERE PROJETO=7 AND SISTEMA=2"));
    EXPECT_EQ(lines.line(0), QStringLiteral("SELECT * from PAGINAS"));
    EXPECT_EQ(lines.line(1), QStringLiteral("WHERE PROJETO=7 AND SISTEMA=2"));
    EXPECT_EQ(lines.line(3), QStringLiteral("ASC"));
    // One call for setText and one for setLine; reading lines adds none.
    EXPECT_EQ(changes, 2);
    // Four lines have indexes 0 to 3, so 4 is the first one refused.
    EXPECT_THROW(lines.setLine(4, QStringLiteral("x")), std::exception);
}

TEST(SqlLines, AnEmptyLastLineIsKeptWhenGivenAsALine)
{
    SqlLines lines;
    lines.setLines({QStringLiteral("SELECT *"), QStringLiteral("FROM FUNCOESPADROES"), QStringLiteral("ORDER BY NOME"), QString()});
    EXPECT_EQ(lines.count(), 4);
    EXPECT_EQ(lines.line(3), QString());
    // In setText a final line break closes the last line and starts no new one, so this gives two
    // lines. The next text ends in two breaks and keeps one empty line after b.
    lines.setText(QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(lines.lines(), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
    lines.setText(QStringLiteral("a\n\nb\n\n"));
    EXPECT_EQ(lines.lines(), (QStringList {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
}

// The names are upper-cased and listed once, in order of first use. The positions have one entry
// for each question mark, an index into the names: :x, :X and :y give names X and Y and positions
// 0, 0, 1.
struct ParameterCase
{
    const char *sql;
    const char *expectedSql;
    QStringList names;
    QList<int> positions;
};

class ParameterParsing : public testing::TestWithParam<ParameterCase>
{
};

TEST_P(ParameterParsing, FindsNamesOutsideQuotesAndComments)
{
    const ParameterCase &c = GetParam();
    const ParsedSql parsed = parseParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.sql, QString::fromUtf8(c.expectedSql));
    EXPECT_EQ(parsed.names, c.names);
    EXPECT_EQ(parsed.positions, c.positions);
}

// A doubled quote does not end a literal, and a colon followed by a blank starts no parameter. The
// function at the end names the tests by index, from Case0 on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterParsing,
    testing::Values(
        ParameterCase {"WHERE PROJETO = :PROJETO AND PAGINA = :PAGINA", "WHERE PROJETO = ? AND PAGINA = ?",
                       {"PROJETO", "PAGINA"}, {0, 1}},
        ParameterCase {"where a = :x or b = :X or c = :y", "where a = ? or b = ? or c = ?", {"X", "Y"}, {0, 0, 1}},
        ParameterCase {"select ':nao' from t where a = :sim", "select ':nao' from t where a = ?", {"SIM"}, {0}},
        ParameterCase {"select 'it''s :nao' from t", "select 'it''s :nao' from t", {}, {}},
        ParameterCase {"select \"A:B\" from t", "select \"A:B\" from t", {}, {}},
        ParameterCase {"select a -- :nao\nfrom t where b = :OLD_INDICE", "select a -- :nao\nfrom t where b = ?",
                       {"OLD_INDICE"}, {0}},
        ParameterCase {"select /* :nao */ a from t where c=:c", "select /* :nao */ a from t where c=?", {"C"}, {0}},
        ParameterCase {"select a from t where x = : y", "select a from t where x = : y", {}, {}},
        ParameterCase {"update t set v = :v where k=:k_1", "update t set v = ? where k=?", {"V", "K_1"}, {0, 1}}),
    [](const testing::TestParamInfo<ParameterCase> &info) { return "Case" + std::to_string(info.index); });
