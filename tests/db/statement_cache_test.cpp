/*
 * Tests the connection's cache of prepared statements. Datasets and direct statements run SQL; a
 * text met again should take a statement already prepared, unless another runner holds it. The
 * tests watch two numbers: preparedCount, which rises with each new preparation, and size, the
 * statements the cache keeps. They also cover what must let statements go: a change of structure,
 * the end of a transaction, a closed connection and a full cache.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "db/Error.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pelmora::db;

namespace {

// Each test starts with its own database, where T has two rows and U has one, so that values as
// well as counts show which statement ran.
class StatementCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        db.execute(QStringLiteral("create table T (ID integer, NOME varchar(10));\n"
                                  "create table U (ID integer);\n"
                                  "insert into T (ID, NOME) values (1, 'um');\n"
                                  "insert into T (ID, NOME) values (2, 'dois');\n"
                                  "insert into U (ID) values (7)"));
    }

    // Asked of the connection at each use, since the cache belongs to it and not to the fixture.
    StatementCache &cache() { return db.connection().statementCache(); }

    void run(const QString &sql)
    {
        DirectStatement statement(db.connection());
        statement.setSql(sql);
        statement.execQuery();
    }

    TestDatabase db;
};

QStringList namesOf(const Dataset &dataset)
{
    return dataset.fieldNames();
}

} // namespace

TEST_F(StatementCacheTest, AReopenReusesItsStatementAndAChangedTextPreparesTheNewOne)
{
    Dataset dataset(db.connection());
    dataset.selectSql().setLines({QStringLiteral("select * from T"), QStringLiteral("where ID = :ID")});
    dataset.param(QStringLiteral("ID")).setValue(1);
    dataset.open();
    // The starting point for the counts below, taken after the first open has prepared its
    // statement.
    const quint64 prepared = cache().preparedCount();

    dataset.selectSql().setLine(1, QStringLiteral("where ID = :ID"));
    // Another value than before: a reused statement that kept its old binding would bring um
    // again.
    dataset.param(QStringLiteral("ID")).setValue(2);
    dataset.open();
    EXPECT_EQ(cache().preparedCount(), prepared) << "the same text again takes the statement it had";
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("dois")) << "bound afresh";

    dataset.selectSql().setText(QStringLiteral("select ID from U"));
    dataset.open();
    EXPECT_EQ(cache().preparedCount(), prepared + 1);
    EXPECT_EQ(namesOf(dataset), QStringList {QStringLiteral("ID")});
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("ID")).asInteger(), 7);

    // A second runner of a text that one runner holds gets a statement of its own.
    Dataset other(db.connection());
    // The first dataset still has its cursor open on this text, so its statement cannot be shared.
    other.selectSql().setText(QStringLiteral("select ID from U"));
    other.open();
    EXPECT_EQ(cache().preparedCount(), prepared + 2);
    EXPECT_EQ(other.fieldByName(QStringLiteral("ID")).asInteger(), 7);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("ID")).asInteger(), 7) << "the first cursor is untouched";

    // Short-lived lookups of one text, as the metadata routines run them, prepare it once.
    for (int id : {1, 2, 1}) {
        // Destroyed at the end of each turn, which frees its statement for the next one. Three
        // turns therefore add a single preparation, even though the ID changes.
        Dataset lookup(db.connection());
        lookup.selectSql().setText(QStringLiteral("select NOME from T where ID = :ID"));
        lookup.param(QStringLiteral("ID")).setValue(id);
        lookup.open();
        EXPECT_EQ(lookup.field(0).asString(), id == 1 ? QStringLiteral("um") : QStringLiteral("dois"));
    }
    EXPECT_EQ(cache().preparedCount(), prepared + 3);
}

TEST_F(StatementCacheTest, AStructureChangeOnTheSameAttachmentIsSeenAndNotBlocked)
{
    Dataset held(db.connection());
    held.selectSql().setText(QStringLiteral("select * from T"));
    held.open();
    // Closed but not destroyed: the dataset keeps its text and must cope with the table changing
    // before its next open.
    held.close();
    {
        // Its own block ends its life early, so that a statement on U is left behind before the
        // table is dropped.
        Dataset lookup(db.connection());
        lookup.selectSql().setText(QStringLiteral("select * from U"));
        lookup.open();
    }
    // Without a kept statement the drop further down would succeed whatever the cache did.
    ASSERT_GT(cache().size(), 0u);

    run(QStringLiteral("alter table T add IDADE integer"));
    // Commits the new column before the reopen, which must then show three columns instead of the
    // two it was prepared with.
    db.connection().defaultTransaction().commitRetaining();
    held.open();
    EXPECT_EQ(namesOf(held), (QStringList {"ID", "NOME", "IDADE"})) << "a held statement is prepared again";
    held.close();
    held.selectSql().setText(QStringLiteral("select * from U"));

    // A kept statement keeps its table in use: the server would refuse the drop.
    EXPECT_NO_THROW(run(QStringLiteral("drop table U")));
    db.connection().defaultTransaction().commitRetaining();
    EXPECT_THROW(held.open(), Error) << "the text is prepared again and the table is gone";
}

TEST_F(StatementCacheTest, AClosedAttachmentOrAnEndedTransactionFreesItsStatements)
{
    Transaction own(db.connection());
    // The counts are compared with this value, not with zero, so statements left by the set-up do
    // not matter.
    const std::size_t kept = cache().size();
    // The same text run in two transactions makes two entries, because a kept statement belongs to
    // its transaction as well as to its text.
    for (Transaction *transaction : {&db.connection().defaultTransaction(), &own}) {
        Dataset lookup(db.connection(), transaction);
        lookup.selectSql().setText(QStringLiteral("select * from T"));
        lookup.open();
    }
    ASSERT_EQ(cache().size(), kept + 2);

    own.commit();
    EXPECT_EQ(cache().size(), kept + 1) << "only the ended transaction's statement goes";

    db.connection().close();
    EXPECT_EQ(cache().size(), 0u);

    Dataset reopened(db.connection());
    reopened.selectSql().setText(QStringLiteral("select * from T"));
    reopened.open();
    EXPECT_EQ(reopened.recordCount(), 2) << "the attachment opens again and prepares anew";
}

TEST_F(StatementCacheTest, TheCacheKeepsAtMostItsCapacityAndLetsTheOldestGo)
{
    // Each number makes a different text, and so a statement of its own, which is free again when
    // the function returns.
    const auto lookup = [this](int n) {
        Dataset query(db.connection());
        query.selectSql().setText(QStringLiteral("select %1 from T").arg(n));
        query.open();
    };
    const int capacity = static_cast<int>(cache().capacity());
    // Runs one text more than the cache can hold. With room for 3 it would run 0, 1, 2 and 3, and
    // 0 would have to go.
    for (int n = 0; n <= capacity; ++n)
        lookup(n);
    EXPECT_EQ(cache().size(), cache().capacity());

    const quint64 prepared = cache().preparedCount();
    // The newest is asked for first, because looking up 0 prepares a statement and pushes out
    // another.
    lookup(capacity);
    EXPECT_EQ(cache().preparedCount(), prepared) << "the newest is kept";
    lookup(0);
    EXPECT_EQ(cache().preparedCount(), prepared + 1) << "the oldest went first";
}

// A line with a run form shows its text and runs the form: lines that differ only in the form's
// values share one statement, and a later change of the line runs the new text as it stands.
TEST_F(StatementCacheTest, ALineRunsItsRunFormAndShowsItsText)
{
    Dataset dataset(db.connection());
    dataset.selectSql().setLines({QStringLiteral("select NOME from T"), QString(), QStringLiteral("order by ID")});
    const auto filterTo = [&dataset](int id, const QString &extra = {}) {
        // The line has to be set before its run form, since setting a line drops the form it had.
        // For ID 2 the line shows where ID=02 but runs as where ID=:CHAVE, with 2 bound to CHAVE.
        dataset.selectSql().setLine(1, QStringLiteral("where ID=0%1").arg(id) + extra);
        dataset.selectSql().setRunForm(1, {QStringLiteral("where ID=:CHAVE") + extra, {{QStringLiteral("CHAVE"), id}}});
        dataset.open();
    };
    filterTo(1);
    const quint64 prepared = cache().preparedCount();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("um"));
    filterTo(2);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("dois"));
    EXPECT_EQ(cache().preparedCount(), prepared) << "the second key runs the first key's statement";
    EXPECT_EQ(dataset.selectSql().line(1), QStringLiteral("where ID=02"));
    EXPECT_EQ(dataset.selectSql().text(), QStringLiteral("select NOME from T\nwhere ID=02\norder by ID"));
    EXPECT_TRUE(dataset.params().names().isEmpty()) << "the form's own parameters are not the dataset's";

    // The dataset's own parameters keep their values beside the form's.
    filterTo(2, QStringLiteral(" or NOME = :NOME"));
    // NOME has no value yet, and a comparison with null matches nothing, so only the row with ID 2
    // is found. Once it is um, the row with ID 1 joins it.
    EXPECT_EQ(dataset.recordCount(), 1);
    dataset.close();
    dataset.param(QStringLiteral("NOME")).setValue(QStringLiteral("um"));
    dataset.open();
    EXPECT_EQ(dataset.recordCount(), 2);

    // Unlike the filter above, this sets no run form, so the 1 stays in the SQL and makes a text
    // not prepared before.
    dataset.selectSql().setLine(1, QStringLiteral("where ID=1"));
    EXPECT_EQ(dataset.selectSql().runForm(1), nullptr);
    dataset.open();
    EXPECT_EQ(dataset.recordCount(), 1);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("um"));
    EXPECT_GT(cache().preparedCount(), prepared) << "the changed line runs as it stands";
}
