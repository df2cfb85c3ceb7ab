/*
 * Checks that values pass between two databases without loss, and that the scaled numbers and
 * rounding behind them are exact. The copy test creates the same table on both sides, moves the
 * rows through a select and a prepared insert, and compares the listings cell by cell. The number
 * tests need no database and work on fixed cases.
 */
#include "EveryType.h"
#include "TestDatabase.h"

#include "db/ExactStatement.h"
#include "db/ExactValue.h"

#include <gtest/gtest.h>

using namespace pelmora::db;

namespace {

// Copies every row of T in `from` into T of `to` through one prepared insert.
void copyRows(TestDatabase &from, TestDatabase &to)
{
    const QString names = QStringLiteral("ID, ") + everytype::columnNames().join(QStringLiteral(", "));
    ExactStatement select(from.connection(), from.connection().defaultTransaction(),
                          QStringLiteral("select %1 from T").arg(names));
    QStringList marks;
    // Runs one step past the column count because ID stands in front of the other columns. Names
    // and marks must stay equal in number, as the row's values are bound by position.
    for (int i = 0; i <= everytype::columnNames().size(); ++i)
        marks << QStringLiteral("?");
    ExactStatement insert(to.connection(), to.connection().defaultTransaction(),
                          QStringLiteral("insert into T (%1) values (%2)").arg(names, marks.join(QLatin1Char(','))));
    select.open();
    RowValues row;
    while (select.next(row))
        insert.execute(row);
    to.connection().defaultTransaction().commit();
}

// The pair holds the source target first and the destination second.
class ExactPassing : public ::testing::TestWithParam<std::pair<DbTarget, DbTarget>>
{
};

} // namespace

TEST_P(ExactPassing, EveryTypeArrivesAsTheSourceHoldsIt)
{
    const auto [sourceTarget, destinationTarget] = GetParam();
    if ((sourceTarget == DbTarget::Server || destinationTarget == DbTarget::Server) && !TestDatabase::serverAvailable())
        GTEST_SKIP() << "no Firebird server on loopback";
    TestDatabase source(sourceTarget);
    TestDatabase destination(destinationTarget);
    // Both tables must use the same set of character sets, so one server on either side limits
    // both to the built-in ones.
    const auto charsets = sourceTarget == DbTarget::Server || destinationTarget == DbTarget::Server
                              ? everytype::Charsets::Builtin : everytype::Charsets::All;
    everytype::create(source, QStringLiteral("T"), true, charsets);
    everytype::create(destination, QStringLiteral("T"), false, charsets);

    copyRows(source, destination);

    const auto expected = everytype::listing(source.connection(), QStringLiteral("T"));
    const auto copied = everytype::listing(destination.connection(), QStringLiteral("T"));
    // Has to stop the test on a difference, since the loops below index the copy by the size of
    // the expected rows.
    ASSERT_EQ(copied.size(), expected.size());
    const QStringList names = QStringList {QStringLiteral("ID")} + everytype::columnNames();
    for (qsizetype r = 0; r < expected.size(); ++r)
        for (qsizetype c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(copied[r][c], expected[r][c]) << "row " << r + 1 << " column " << names[c].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Targets, ExactPassing,
                         ::testing::Values(std::pair {DbTarget::Embedded, DbTarget::Embedded},
                                           std::pair {DbTarget::Embedded, DbTarget::Server},
                                           std::pair {DbTarget::Server, DbTarget::Embedded}));

TEST(ExactValue, NumbersChangeScaleAndRoundHalfToEven)
{
    struct Case
    {
        ScaledNumber number;
        int scale;
        qint64 expected;
    };
    // Each number is an integer with a power of ten: {123456, -4} is 12.3456, which at scale -2
    // becomes 12.35, stored as 1235. The ties go to the even digit, so 0.125 gives 12 and 0.135
    // gives 14. The largest 64-bit value keeps its scale and must come through unchanged.
    const Case cases[] = {
        {{123456, -4}, -2, 1235}, {{125, -3}, -2, 12}, {{135, -3}, -2, 14}, {{-125, -3}, -2, -12},
        {{7, 0}, -2, 700},        {{-15, -1}, 0, -2},  {{9223372036854775807LL, -4}, -4, 9223372036854775807LL},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.number.at(c.scale), c.expected) << c.number.text().toStdString() << " at " << c.scale;

    // The integer part is 0 and has no sign of its own, so the minus must be written separately.
    EXPECT_EQ((ScaledNumber {-1, -4}).text(), QStringLiteral("-0.0001"));
    EXPECT_EQ((ScaledNumber {123456789012345678LL, -4}).text(), QStringLiteral("12345678901234.5678"));

    // The values 0.125, 0.375 and 2.5 are exact in binary and therefore true ties, while 0.126
    // rounds up in the ordinary way. Only 2.5 is rounded to no decimals, the others to two.
    const std::pair<double, double> halves[] = {{0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {2.5, 2.0}, {0.126, 0.13}};
    for (const auto &[value, rounded] : halves)
        EXPECT_DOUBLE_EQ(roundHalfEven(value, value == 2.5 ? 0 : 2), rounded) << value;
}
