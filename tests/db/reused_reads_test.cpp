/*
 * Tests the reuse of reads: while a ReusedReads scope lives, a dataset that opted in keeps the
 * rows it read, and a later open with the same text and parameter values takes them again. The
 * tests tell such an open by the rise of a global counter. Writes through the data layer must end
 * the kept reads, while a write made behind its back leaves them, which makes old rows visible as
 * proof of reuse. The scope has to be opened before the reads it is to keep.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "db/ReusedReads.h"

#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <functional>

using namespace pelmora::db;

namespace {

// Changes a row as another program would: straight through Firebird's API, so that the data layer
// hears nothing of it.
void writeAsAnotherProgram(const QString &database, const char *sql)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    // This wrapper turns an error status into a C++ exception, which is why no call below is
    // followed by a check.
    ThrowStatusWrapper status(master->getStatus());
    IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    const QByteArray name = database.toUtf8();
    IAttachment *attachment =
        master->getDispatcher()->attachDatabase(&status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
    // Length 0 tells Firebird that the SQL ends at its null character, and 3 is the SQL dialect.
    // The four null pointers say that there are no parameters and no result row.
    attachment->execute(&status, transaction, 0, sql, 3, nullptr, nullptr, nullptr, nullptr);
    // A successful commit releases the transaction object, and a successful detach the attachment,
    // so only the builder and the status are disposed of by hand.
    transaction->commit(&status);
    attachment->detach(&status);
    dpb->dispose();
    status.dispose();
}

// Gives each test a fresh table of three rows and one dataset that selects them from a lower bound
// of ID upwards. It opens no scope, so a test that expects reuse has to hold one itself.
class ReusedReadsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        db.execute(QStringLiteral("create table T (ID integer not null primary key, NOME varchar(10));\n"
                                  "insert into T (ID, NOME) values (1, 'um');\n"
                                  "insert into T (ID, NOME) values (2, 'dois');\n"
                                  "insert into T (ID, NOME) values (3, 'tres')"));
        rows.selectSql().setLines({QStringLiteral("select * from T"), QStringLiteral("where ID >= :ID order by ID")});
        rows.param(QStringLiteral("ID")).setValue(1);
        // Taking part is a choice of each dataset; the scope alone is not enough for its reads to
        // be kept.
        rows.setReusesReads(true);
    }

    // Reopens the rows; gives their names and whether the open was served from a kept read.
    std::pair<QStringList, bool> reopen()
    {
        rows.close();
        // Taken after the close and right before the open, so that a rise can only come from this
        // open. The loop then leaves the cursor on the last row.
        const quint64 before = ReusedReads::reusedCount();
        rows.open();
        QStringList names;
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.fieldByName(QStringLiteral("NOME")).asString();
        return {names, ReusedReads::reusedCount() > before};
    }

    void run(const QString &sql)
    {
        // There is no commit here; a test that needs the change committed calls commitRetaining on
        // the default transaction.
        DirectStatement statement(db.connection());
        statement.setSql(sql);
        statement.execQuery();
    }

    // Declared before the dataset, which is built on its connection: members are destroyed in
    // reverse order, so the dataset goes first.
    TestDatabase db;
    Dataset rows {db.connection()};
};

const QStringList AllThree = {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres")};

} // namespace

TEST_F(ReusedReadsTest, AReopenOfTheSameReadTakesItsRowsAsAnOpenWould)
{
    const ReusedReads scope;
    rows.addCalculatedField(QStringLiteral("LONGO"), FieldType::WideString, 1);
    int calculated = 0;
    // Names longer than two characters give S: um gives N, dois and tres give S.
    rows.onCalcFields = [&calculated](Dataset &d) {
        ++calculated;
        d.fieldByName(QStringLiteral("LONGO")).setValue(d.fieldByName(QStringLiteral("NOME")).asString().size() > 2 ? "S" : "N");
    };
    int opened = 0;
    rows.afterOpen = [&opened](Dataset &) { ++opened; };
    rows.open();
    // Goes to the end of the read, so that the three rows have been fetched before the reopen.
    rows.last();
    const quint64 revision = rows.rowsRevision();

    writeAsAnotherProgram(db.databaseName(), "update T set NOME = 'UM' where ID = 1");
    // The first open has already called the handler, so the count starts again and the reopen
    // alone must bring it to 3.
    calculated = 0;
    const auto [names, reused] = reopen();
    EXPECT_TRUE(reused);
    EXPECT_EQ(names, AllThree) << "the rows as they were read: what another program wrote is seen after the scope";
    EXPECT_EQ(calculated, 3) << "calculated fields are worked out afresh";
    // The reopen's loop ended on tres, whose four characters give S.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("LONGO")).asString(), QStringLiteral("S"));
    EXPECT_EQ(opened, 2);
    EXPECT_NE(rows.rowsRevision(), revision) << "a reused read is still a new open";

    rows.param(QStringLiteral("ID")).setValue(2);
    const auto [other, otherReused] = reopen();
    EXPECT_FALSE(otherReused) << "other parameter values are another read";
    EXPECT_EQ(other, (QStringList {QStringLiteral("dois"), QStringLiteral("tres")}));

    rows.param(QStringLiteral("ID")).setValue(1);
    EXPECT_TRUE(reopen().second) << "an earlier read stays kept beside a later one";
}

TEST_F(ReusedReadsTest, OnlyReadsLeftAsReadAreKept)
{
    const ReusedReads scope;
    // The rows are not walked before the reopen closes them, so the read is still part way at that
    // point.
    rows.open();
    EXPECT_TRUE(reopen().second) << "a read closed part way is read to its end and kept";

    rows.close();
    rows.param(QStringLiteral("ID")).setValue(3);
    // With cached updates the post stays in the buffer and the table still holds tres. Reading
    // tres again therefore shows that the edited rows were not served as a kept read.
    rows.setCachedUpdates(true);
    rows.open();
    rows.edit();
    rows.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("novo"));
    rows.post();
    EXPECT_EQ(reopen().first, QStringList {QStringLiteral("tres")}) << "rows changed in the buffer are not kept";
    rows.close();
    rows.setCachedUpdates(false);
    // Back to the values of the read kept at the start of this test, which the last check asks
    // for.
    rows.param(QStringLiteral("ID")).setValue(1);

    // Runs the same text and value without having called setReusesReads. Its opens and closes must
    // not disturb the read kept for ID 1.
    Dataset other(db.connection());
    other.selectSql().setLines({QStringLiteral("select * from T"), QStringLiteral("where ID >= :ID order by ID")});
    other.param(QStringLiteral("ID")).setValue(1);
    other.open();
    other.close();
    other.open();
    EXPECT_TRUE(reopen().second) << "a dataset that does not take part keeps nothing but takes a kept read of another";
}

TEST_F(ReusedReadsTest, AnythingWrittenThroughThisProgramEndsEveryKeptRead)
{
    // One way of ending the kept reads: a label for the trace, the action itself, and the name
    // expected in the first row afterwards. Where the action leaves row 1 alone that name stays
    // um, and only the counter shows that the rows were read again.
    struct Case
    {
        const char *what;
        std::function<void()> write;
        QString first;
    };
    const Case cases[] = {
        {"an update through a statement", [this] { run(QStringLiteral("update T set NOME = 'x' where ID = 1")); },
         QStringLiteral("x")},
        {"a post through another dataset",
         [this] {
             Dataset writer(db.connection());
             writer.selectSql().setText(QStringLiteral("select * from T where ID = 1"));
             writer.setWriteBack(buildWriteBack(QStringLiteral("T"), QStringLiteral("ID"),
                                                {QStringLiteral("ID"), QStringLiteral("NOME")}));
             writer.setKeyField(QStringLiteral("ID"), false);
             writer.open();
             writer.edit();
             writer.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("y"));
             writer.post();
         },
         QStringLiteral("y")},
        {"an update through another connection",
         [this] {
             const auto other = db.newConnection();
             DirectStatement statement(*other);
             statement.setSql(QStringLiteral("update T set NOME = 'z' where ID = 1"));
             statement.execQuery();
             other->defaultTransaction().commit();
         },
         QStringLiteral("z")},
        {"a rollback",
         [this] { db.connection().defaultTransaction().rollbackRetaining(); },
         QStringLiteral("um")},
        {"a change of structure", [this] { run(QStringLiteral("create table V (ID integer)")); },
         QStringLiteral("um")},
        {"the connection closed", [this] { db.connection().close(); }, QStringLiteral("um")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Sets row 1 back from the case before. The commit matters twice: the rollback case must
        // not undo this update, and the update from another connection must not meet a row still
        // held by this transaction.
        run(QStringLiteral("update T set NOME = 'um' where ID = 1"));
        db.connection().defaultTransaction().commitRetaining();
        // Made anew for each case, so that no read kept in one case can serve the next.
        const ReusedReads scope;
        rows.open();
        // Reuse has to work before the write; otherwise the missing reuse after it would prove
        // nothing.
        ASSERT_TRUE(reopen().second);
        c.write();
        const auto [names, reused] = reopen();
        EXPECT_FALSE(reused);
        EXPECT_EQ(names.value(0), c.first);
        rows.close();
    }
}

TEST_F(ReusedReadsTest, NothingIsKeptOutsideAScopeAndItsEndForgetsEveryRead)
{
    rows.open();
    EXPECT_FALSE(reopen().second);
    rows.close();
    {
        const ReusedReads scope;
        {
            // Ends before the outer scope does. Only the end of the outermost scope may drop what
            // was read.
            const ReusedReads inner;
            rows.open();
            rows.close();
        }
        EXPECT_TRUE(reopen().second) << "the outer scope still keeps what the inner one read";
        rows.close();
    }
    // Written while no scope is alive. If the new scope still had the earlier read, the first name
    // would come back as um instead of UM.
    writeAsAnotherProgram(db.databaseName(), "update T set NOME = 'UM' where ID = 1");
    const ReusedReads later;
    const auto [names, reused] = reopen();
    EXPECT_FALSE(reused);
    EXPECT_EQ(names.value(0), QStringLiteral("UM"));
}

TEST_F(ReusedReadsTest, AReadLeftPartWayByAChangedStatementGoesOnWhenTheSameReadOpensNext)
{
    const QString same = QStringLiteral("where ID >= :ID order by ID");
    // In a scope of its own, opens the rows afresh and changes their statement while the read is
    // part way, sets `line`, runs `between` and reopens.
    const auto leftPartWay = [this, &same](const QString &line, const std::function<void()> &between = {}) {
        // Closed before the scope begins, so the rows left by the previous call do not belong to
        // this one.
        rows.close();
        rows.selectSql().setLine(1, same);
        rows.param(QStringLiteral("ID")).setValue(1);
        const ReusedReads scope;
        rows.open();
        // Changes the text under an open cursor, which leaves the read unfinished. The next line
        // then puts in the text to be reopened: the same one, or a different one that must not
        // take up that read.
        rows.selectSql().setLine(1, QStringLiteral("where ID < 0"));
        rows.selectSql().setLine(1, line);
        // The text in between had no :ID, so the value is given again rather than counted on to
        // survive.
        rows.param(QStringLiteral("ID")).setValue(1);
        if (between)
            between();
        return reopen();
    };

    EXPECT_EQ(leftPartWay(same), std::pair(AllThree, true)) << "the rows before the cursor, then the cursor's";
    // Only the sort order differs, yet it is another text: the rows come from a new read, in
    // reverse order.
    EXPECT_EQ(leftPartWay(QStringLiteral("where ID >= :ID order by ID desc")),
              std::pair(QStringList {QStringLiteral("tres"), QStringLiteral("dois"), QStringLiteral("um")}, false));
    const auto [names, reused] = leftPartWay(same, [this] { run(QStringLiteral("update T set NOME = 'x' where ID = 1")); });
    EXPECT_FALSE(reused) << "a write in between ends the parked read";
    EXPECT_EQ(names.value(0), QStringLiteral("x"));
}
