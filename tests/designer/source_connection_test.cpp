/*
 * Presses the button that opens the source database and checks what the main window shows
 * afterwards: the grid of tables, the combo box of table names, the tabs and the button's own
 * state. The tests set the path, dialect and count option in the window's controls, call connect()
 * and read the grid back through rows(). Failing and interrupted runs are checked for the rows
 * they leave behind as well as for their exception.
 */
#include "projects_fixture.h"

#include "db/Error.h"
#include "designer/SourceConnection.h"

#include <stdexcept>

using namespace pelmora;
using designer::CountProgress;

namespace {

struct Row
{
    QString table, count, generator;

    friend bool operator==(const Row &, const Row &) = default;
    // GoogleTest finds this by argument-dependent lookup, so a failed comparison prints
    // CLIENTE|3|3 instead of raw bytes.
    friend void PrintTo(const Row &row, std::ostream *out)
    {
        *out << row.table.toStdString() << "|" << row.count.toStdString() << "|" << row.generator.toStdString();
    }
};

// Stops the counting before the table at `stopAt`, and records what it was told.
class StoppingProgress : public CountProgress
{
public:
    explicit StoppingProgress(int stopAt) : m_stopAt(stopAt) {}

    void begin(int tables) override { events << QStringLiteral("begin %1").arg(tables); }
    bool proceed(int index, const QString &table) override
    {
        events << QStringLiteral("%1 %2").arg(index).arg(table);
        // False comes back for the one index equal to stopAt, after the call has been recorded, so
        // the refused table still appears in the events.
        return index != m_stopAt;
    }
    void end() override { events << QStringLiteral("end"); }

    QStringList events;

private:
    int m_stopAt;
};

class SourceConnectionTest : public ProjectsTest
{
protected:
    void SetUp() override
    {
        ProjectsTest::SetUp();
        start();
    }

    void connect(bool count)
    {
        // The check box has to be set before the press, because the press runs the whole listing.
        c().checkBox(QStringLiteral("CheckBox6")).setChecked(count);
        button().press();
    }

    QList<Row> rows()
    {
        // Cells are addressed column first: 0 is the name, 1 the count, 2 the generator value.
        const shell::StringGrid &grid = c().stringGrid(QStringLiteral("w_Tabelas"));
        QList<Row> shown;
        for (int row = 0; row < grid.rowCount(); ++row)
            shown.append({grid.cell(0, row), grid.cell(1, row), grid.cell(2, row)});
        return shown;
    }

    shell::Button &button() { return c().button(QStringLiteral("AbrirTabelaOrigem")); }
    designer::SourceConnection &command() { return commands->sourceConnection(); }
};

// PEDIDO has 2 rows but a generator at 7, so a listing that put the count in both columns would
// not match.
const QList<Row> CountedTables = {
    {QStringLiteral("CLIENTE"), QStringLiteral("3"), QStringLiteral("3")},
    {QStringLiteral("PEDIDO"), QStringLiteral("2"), QStringLiteral("7")},
    {QStringLiteral("TIPOS"), QStringLiteral("1"), QString()},
};

TEST_F(SourceConnectionTest, ListsTheUserTablesWithCountsAndGeneratorValues)
{
    connect(true);

    EXPECT_EQ(rows(), CountedTables) << "a table without a generator keeps an empty generator cell";
    EXPECT_EQ(c().comboBox(QStringLiteral("DBEdit5")).items(),
              QStringList({QStringLiteral("CLIENTE"), QStringLiteral("PEDIDO"), QStringLiteral("TIPOS")}));
    EXPECT_EQ(c().stringGrid(QStringLiteral("w_Tabelas")).columnCount(), 3);
    EXPECT_TRUE(d().BancoOrigem.isConnected());
    EXPECT_TRUE(button().isEnabled());
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabSheet1")).isVisible());
    EXPECT_TRUE(c().pageControl(QStringLiteral("PageControl1")).isVisible());
    EXPECT_EQ(c().pageControl(QStringLiteral("PageControl1")).activeTab(), &c().tabSheet(QStringLiteral("TabSheet1")));
    EXPECT_FALSE(c().panel(QStringLiteral("PanelWeb")).isVisible());
}

TEST_F(SourceConnectionTest, WithoutCountingListsNamesOnlyAndEmptiesEarlierCounts)
{
    // The counted run comes first so that there are numbers to clear; on a fresh grid the second
    // run would pass even if it left old cells alone.
    connect(true);
    connect(false);

    EXPECT_EQ(rows(), QList<Row>({{QStringLiteral("CLIENTE"), {}, {}},
                                  {QStringLiteral("PEDIDO"), {}, {}},
                                  {QStringLiteral("TIPOS"), {}, {}}}));
}

TEST_F(SourceConnectionTest, ADialectOneDatabaseIsListedWithItsCounts)
{
    // The replacement source is another database, so both the path and the dialect in the window
    // must follow it before connecting.
    source = makeSourceDatabase(1);
    c().edit(QStringLiteral("w_Path")).setText(source->databaseName());
    c().edit(QStringLiteral("w_DialetoOrigem")).setText(QStringLiteral("1"));

    connect(true);

    EXPECT_EQ(d().BancoOrigem.sqlDialect(), 1);
    EXPECT_EQ(rows(), CountedTables);
}

TEST_F(SourceConnectionTest, StoppingTheCountsListsTheRestWithoutCounts)
{
    // With 1, CLIENTE (index 0) is counted and PEDIDO is refused. TIPOS is then not asked about at
    // all, yet both still get a row with their name, and end() is still called.
    StoppingProgress progress(1);
    command().setProgress(&progress);

    connect(true);

    EXPECT_EQ(rows(), QList<Row>({CountedTables.at(0), {QStringLiteral("PEDIDO"), {}, {}}, {QStringLiteral("TIPOS"), {}, {}}}));
    EXPECT_EQ(progress.events, QStringList({QStringLiteral("begin 3"), QStringLiteral("0 CLIENTE"),
                                            QStringLiteral("1 PEDIDO"), QStringLiteral("end")}));
    // The progress object lives on this test's stack, so the command must let go of its pointer
    // before the test returns.
    command().setProgress(nullptr);
}

TEST_F(SourceConnectionTest, ConnectFailuresKeepTheGridAndEnableTheButtonAgain)
{
    connect(true);

    // A dialect that is not a number fails with invalid_argument, and the rows of the successful
    // run above must survive it.
    c().edit(QStringLiteral("w_DialetoOrigem")).setText(QStringLiteral("três"));
    EXPECT_THROW(connect(true), std::invalid_argument);
    EXPECT_TRUE(button().isEnabled());
    EXPECT_EQ(rows(), CountedTables);

    // The dialect is made valid again so that the missing file is the only cause of the second
    // failure, which arrives as a db::Error.
    c().edit(QStringLiteral("w_DialetoOrigem")).setText(QStringLiteral("3"));
    c().edit(QStringLiteral("w_Path")).setText(dir.file(QStringLiteral("NAOEXISTE.FDB")));
    EXPECT_THROW(connect(true), db::Error);
    EXPECT_TRUE(button().isEnabled());
    EXPECT_EQ(rows(), CountedTables);
}

TEST_F(SourceConnectionTest, ATableThatCannotBeCountedEndsTheListingThere)
{
    source->execute(QStringLiteral("create table \"Misto\" (\"Nome Livre\" varchar(10))"));
    source->connection().close();
    // A dialect-1 statement cannot name a mixed-case table.
    c().edit(QStringLiteral("w_DialetoOrigem")).setText(QStringLiteral("1"));

    EXPECT_THROW(connect(true), db::Error);

    // "Misto" is listed between CLIENTE and PEDIDO. Its name is in the grid before its count
    // fails, so the row stays with empty cells, and PEDIDO and TIPOS are not reached.
    EXPECT_EQ(rows(), QList<Row>({CountedTables.at(0), {QStringLiteral("Misto"), {}, {}}}));
    EXPECT_TRUE(button().isEnabled());
}

} // namespace
