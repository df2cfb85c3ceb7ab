/*
 * Exercises Connection, and the datasets and statements that work on it, against real Firebird
 * databases. A connection opens by itself when a dataset or statement first needs it, and closing
 * it commits and closes its datasets. These objects outlive the close: the same dataset or
 * statement can be run again and brings the connection back. The tests follow that cycle through a
 * failed open, an orderly close and an attachment ended by the server.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "db/Error.h"

#include <gtest/gtest.h>

using namespace pelmora::db;

TEST(Connection, AMissingDatabaseReportsFirebirdsError)
{
    TempDir dir;
    Connection connection;
    connection.setDatabaseName(dir.file(QStringLiteral("nao-existe.fdb")));
    try {
        connection.open();
        FAIL() << "opening a missing database must fail";
    } catch (const Error &error) {
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_NE(error.gdsCode(), 0);
        // The user reads what failed, in Portuguese, before the server's own text.
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Erro no banco de dados:\n") + error.message());
    }
    // A failed open must leave no half-open state behind.
    EXPECT_FALSE(connection.isConnected());
}

TEST(Connection, ClosingTheConnectionClosesItsDatasetsAndCommits)
{
    TestDatabase db;
    db.execute(QStringLiteral("create table T (ID integer, NOME varchar(10))"));
    Dataset dataset(db.connection());
    dataset.selectSql().setText(QStringLiteral("select * from T"));
    dataset.setWriteBack(buildWriteBack(QStringLiteral("T"), QStringLiteral("ID"), {"ID", "NOME"}));
    dataset.open();
    dataset.append();
    dataset.fieldByName("ID").setValue(1);
    dataset.post();
    // The posted row has not been committed explicitly, so finding it after the reopen proves that
    // close commits instead of rolling back.
    db.connection().close();
    EXPECT_FALSE(dataset.isActive());

    dataset.open();
    EXPECT_EQ(dataset.recordCount(), 1) << "the connection reopens on first use and the row was kept";
}

TEST(Connection, DirectStatementsPassDdlWithColonsAndListUserTables)
{
    TestDatabase db;
    db.execute(QStringLiteral("create table B (ID integer, X varchar(5));\ncreate table A (ID integer)"));
    DirectStatement ddl(db.connection());
    // The text must reach the server whole: the semicolon in the trigger body does not end the
    // statement, and ':NEW' in quotes is not a parameter. The insert below leaves X null, so the
    // trigger stores the literal ":NEW", which the select then reads.
    ddl.setSql(QStringLiteral("create trigger B_BI for B before insert as begin if (NEW.X is null) then NEW.X = ':NEW'; end"));
    ddl.execQuery();
    // Firebird carries out DDL at commit, so the trigger has to be committed before the insert can
    // fire it.
    db.connection().defaultTransaction().commitRetaining();
    // B was created first, so the expected order shows that the names come sorted, and without the
    // system tables.
    EXPECT_EQ(db.connection().tableNames(), (QStringList {"A", "B"}));

    DirectStatement insert(db.connection());
    insert.setSql(QStringLiteral("insert into B (ID) values (1)"));
    insert.execQuery();
    EXPECT_EQ(insert.rowsAffected(), 1u);

    DirectStatement select(db.connection());
    select.setSql(QStringLiteral("select X from B"));
    select.execQuery();
    EXPECT_FALSE(select.eof()) << "a select is open but not yet on a row";
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(QStringLiteral("X")).toString(), QStringLiteral(":NEW"));
    EXPECT_FALSE(select.next());
    EXPECT_TRUE(select.eof());
}

TEST(Connection, DialectOneDatabase)
{
    // The second argument is the SQL dialect. In dialect 3 the same DATE column would hold no
    // time, and a numeric of 15 digits would be a scaled integer instead of a double.
    TestDatabase db(DbTarget::Embedded, 1);
    db.execute(QStringLiteral("create table D (ID integer, QUANDO date, N numeric(15,2))"));
    Dataset dataset(db.connection());
    dataset.selectSql().setText(QStringLiteral("select * from D"));
    dataset.open();
    EXPECT_EQ(dataset.fieldByName("QUANDO").dataType(), FieldType::DateTime) << "a dialect 1 date holds a time too";
    EXPECT_EQ(dataset.fieldByName("N").dataType(), FieldType::Float) << "dialect 1 keeps big numerics as double";
}

TEST(Connection, AConnectionTheServerEndedClosesAndOpensAgain)
{
    TestDatabase db;
    Connection &connection = db.connection();
    DirectStatement own(connection);
    own.setSql(QStringLiteral("select current_connection from rdb$database"));
    own.execQuery();
    ASSERT_TRUE(own.next());
    // The attachment's number is read while the connection still works: it names the victim for
    // the second connection and later proves that the reopened one is new.
    const qint64 attachment = own.value(0).toLongLong();
    own.close();

    auto other = db.newConnection();
    DirectStatement end(*other);
    // Deleting its row from the monitoring table makes Firebird end that attachment. A second
    // connection does it, so that the first learns of the loss only at its next statement.
    end.setSql(QStringLiteral("delete from mon$attachments where mon$attachment_id = %1").arg(attachment));
    end.execQuery();
    other->defaultTransaction().commit();

    DirectStatement probe(connection);
    probe.setSql(QStringLiteral("select 1 from rdb$database"));
    try {
        probe.execQuery();
        ADD_FAILURE() << "a statement ran on the ended attachment";
    } catch (const Error &error) {
        EXPECT_TRUE(error.connectionLost()) << error.message().toStdString();
    }
    // An error with text alone must not count as a lost connection; otherwise the check above
    // would prove nothing.
    EXPECT_FALSE(Error(QStringLiteral("uma falha qualquer")).connectionLost());
    try {
        // Closing may itself fail, since the server no longer knows the attachment. Either way the
        // connection must count as closed afterwards, or it could not be opened again.
        connection.close();
    } catch (const Error &) {
        // the server's word that the attachment is gone
    }
    EXPECT_FALSE(connection.isConnected());
    // The statement keeps its SQL across the loss, and running it opens the connection again
    // without a call to open().
    own.execQuery();
    ASSERT_TRUE(own.next());
    EXPECT_NE(own.value(0).toLongLong(), attachment) << "a new attachment";
}
