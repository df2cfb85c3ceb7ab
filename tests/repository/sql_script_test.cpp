/*
 * Checks that splitSqlScript cuts a script into statements, each with the line it starts on, and
 * that the embedded scripts survive that cut. Table-driven cases compare the whole resulting list,
 * so a wrong text, line, order or count fails. The repository script is then split the same way
 * and inspected for uncut triggers.
 */
#include "repository/RepositorySchema.h"

#include <gtest/gtest.h>

namespace pelmora::repository {

// Must live in the namespace of ScriptStatement, since argument-dependent lookup would not find it
// in the unnamed one below. A failure then prints, for example, "4: CREATE TABLE A (X INTEGER)".
void PrintTo(const ScriptStatement &statement, std::ostream *out)
{
    *out << statement.line << ": " << statement.text.toStdString();
}

} // namespace pelmora::repository

using pelmora::repository::ScriptStatement;
using pelmora::repository::splitSqlScript;

namespace {

struct SplitCase
{
    const char *name;
    const char *script;
    // Lines count from 1 and name the statement's first line. The texts carry no terminator.
    QList<ScriptStatement> expected;
};

void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name;
}

class SplitSqlScript : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitSqlScript, YieldsTheStatementsWithTheirLines)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(splitSqlScript(QString::fromUtf8(c.script)), c.expected);
}

const SplitCase splitCases[] = {
    {"BlankLinesAndComments",
     "\n-- heading; with a semicolon\n\nCREATE TABLE A (X INTEGER);\n/* block; comment\n   over lines */\n"
     "CREATE TABLE B (Y INTEGER);\n",
     {{"CREATE TABLE A (X INTEGER)", 4}, {"CREATE TABLE B (Y INTEGER)", 7}}},
    {"StatementOverSeveralLines",
     "CREATE TABLE A (\n    X INTEGER,\n    Y INTEGER\n);",
     {{"CREATE TABLE A (\n    X INTEGER,\n    Y INTEGER\n)", 1}}},
    {"SetTermKeepsTriggerBodiesWhole",
     "SET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND^\nSET TERM ; ^\n"
     "INSERT INTO A (X) VALUES (1);",
     {{"CREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND", 2},
      {"INSERT INTO A (X) VALUES (1)", 7}}},
    {"SetTermInLowerCaseAndLongTerminator",
     "set term !! ;\nSELECT 1 FROM RDB$DATABASE; SELECT 2 FROM RDB$DATABASE!!\nset term ; !!\nSELECT 3 FROM RDB$DATABASE;",
     {{"SELECT 1 FROM RDB$DATABASE; SELECT 2 FROM RDB$DATABASE", 2}, {"SELECT 3 FROM RDB$DATABASE", 4}}},
    {"TerminatorAndCommentMarksInsideQuotes",
     "INSERT INTO A (T) VALUES ('a;b -- c /* d');\nSELECT \"odd;name\" FROM A;",
     {{"INSERT INTO A (T) VALUES ('a;b -- c /* d')", 1}, {"SELECT \"odd;name\" FROM A", 2}}},
    {"DoubledQuoteInsideText",
     "INSERT INTO A (T) VALUES ('it''s; fine');",
     {{"INSERT INTO A (T) VALUES ('it''s; fine')", 1}}},
    {"QuotedTextOverLinesCountsLines",
     "INSERT INTO A (T) VALUES ('one\ntwo');\nSELECT 1 FROM A;",
     {{"INSERT INTO A (T) VALUES ('one\ntwo')", 1}, {"SELECT 1 FROM A", 3}}},
    {"BlockCommentBetweenWordsKeepsThemApart",
     "SELECT/* note */X FROM A;",
     {{"SELECT X FROM A", 1}}},
    {"LastStatementWithoutTerminator",
     "SELECT 1 FROM A;\nSELECT 2 FROM A\n",
     {{"SELECT 1 FROM A", 1}, {"SELECT 2 FROM A", 2}}},
    {"EmptyStatementsAndOnlyComments",
     ";;\n-- nothing\n/* nothing */ ;",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplitSqlScript, testing::ValuesIn(splitCases),
                         [](const testing::TestParamInfo<SplitCase> &info) { return info.param.name; });

TEST(EmbeddedScripts, RepositoryScriptEndsEveryTriggerAndLeavesNoIsqlCommand)
{
    const QList<ScriptStatement> statements = splitSqlScript(pelmora::repository::repositoryScript());
    ASSERT_FALSE(statements.isEmpty());
    int triggers = 0;
    for (const ScriptStatement &statement : statements) {
        // SET TERM is meant for the splitter; one left in the list would reach the database as a
        // statement.
        EXPECT_FALSE(statement.text.startsWith(QStringLiteral("SET "), Qt::CaseInsensitive)) << statement.text.toStdString();
        if (statement.text.startsWith(QStringLiteral("CREATE TRIGGER"))) {
            ++triggers;
            // A body cut at an inner semicolon would not end in END.
            EXPECT_TRUE(statement.text.endsWith(QStringLiteral("END"))) << statement.text.toStdString();
        }
    }
    // Without this the loop would pass even if no statement matched the trigger test.
    EXPECT_GT(triggers, 0);
}

TEST(EmbeddedScripts, ApplicationMenuScriptIsThere)
{
    EXPECT_TRUE(pelmora::repository::applicationMenuScript().contains(QStringLiteral("CREATE TABLE MENU")));
}

} // namespace
