// A transfer in the real main window: connect the source and the destination, open a source table,
// untick a column, open the destination table and copy the rows.

#include "app/Startup.h"
#include "app/ui/QtDesktop.h"
#include "shell/ui/QtUserInterface.h"
#include "db/DirectStatement.h"
#include "designer/ui/FirebirdAspWindow.h"

#include "support/TestDatabase.h"
#include "support/WindowFixture.h"
#include "walk_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include <stdexcept>

using namespace pelmora;

namespace {

// Returns the first row whose first column holds the name. A cell without an item gives null and
// is passed over, and a name that is not found throws, so no test goes on with a wrong row.
int rowOf(const QTableWidget &table, const QString &name)
{
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.item(r, 0) && table.item(r, 0)->text() == name)
            return r;
    throw std::out_of_range(name.toStdString());
}

class TransferWalkTest : public WindowFixture
{
protected:
    // The databases are filled and closed before the program starts, and both watchers are already
    // running by then, so a dialog during the start cannot block the test.
    void SetUp() override
    {
        source.execute(QStringLiteral("create table CLIENTE (ID integer not null primary key, NOME varchar(60), UF char(2));\n"
                                      "insert into CLIENTE values (1, 'Ana', 'PE');\n"
                                      "insert into CLIENTE values (2, 'Bia', 'SP')"));
        source.connection().close();
        destination.execute(QStringLiteral("create table CLIENTE2 (ID integer not null primary key, NOME varchar(60), UF char(2));\n"
                                           "create generator GEN_CLIENTE2"));
        // The trigger body has semicolons of its own, the same sign that separates the statements
        // given to execute() above, so it is run as a single statement.
        db::DirectStatement trigger(destination.connection());
        // The trigger replaces whatever ID is inserted with the next generator value, so the
        // copied rows are numbered 1 and 2 by the destination itself.
        trigger.setSql(QStringLiteral("create trigger INS_CLIENTE2 for CLIENTE2 before insert as begin "
                                      "NEW.ID = GEN_ID(GEN_CLIENTE2, 1); end"));
        trigger.execQuery();
        destination.connection().close();
        WindowFixture::SetUp();
        // A fatal failure inside writeConfig() would only leave that function; the macro makes it
        // end SetUp() as well.
        ASSERT_NO_FATAL_FAILURE(writeConfig(QStringLiteral("html=about:blank\r\n")));
        watchMessageBoxes(messageWatch, messages);
        // "Ajustar Script" is accepted with the insert it proposes.
        inputWatch.setInterval(20);
        // A modal dialog holds up the click that opened it, but its event loop still serves
        // timers. The timer is therefore what notes the proposed text and closes the dialog.
        QObject::connect(&inputWatch, &QTimer::timeout, [this] {
            if (auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                proposed << input->textValue();
                input->accept();
            }
        });
        inputWatch.start();
        program = std::make_unique<app::Program>(screen, folders);
        desktop = std::make_unique<WalkDesktop>(screen);
        program->run(*desktop);
    }

    void TearDown() override
    {
        // The timers stop first, so that they do not act on a window that is being taken down.
        messageWatch.stop();
        inputWatch.stop();
        desktop.reset();
        program.reset();
        WindowFixture::TearDown();
    }

    void fill(const QString &name, const QString &text) { replaceText(child<QLineEdit>(desktop->window(), name), text); }
    void click(const QString &button)
    {
        child<QAbstractButton>(desktop->window(), button).click();
        settle();
    }
    // Lets the widgets show what the members now hold.
    static void settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

    TestDatabase source;
    TestDatabase destination;
    shell::ui::QtUserInterface screen;
    QTimer messageWatch;
    QTimer inputWatch;
    QStringList proposed;
    QStringList messages;
    std::unique_ptr<app::Program> program;
    std::unique_ptr<WalkDesktop> desktop;
};

} // namespace

TEST_F(TransferWalkTest, ConnectOpenTickAndCopy)
{
    const auto user = [](const TestDatabase &db, int line) { return db.params().value(line).section(QLatin1Char('='), 1); };
    fill(QStringLiteral("w_Path"), source.databaseName());
    fill(QStringLiteral("w_Usr1"), user(source, 0));
    fill(QStringLiteral("w_Senha1"), user(source, 1));
    click(QStringLiteral("AbrirTabelaOrigem"));
    fill(QStringLiteral("w_BancoDados"), destination.databaseName());
    fill(QStringLiteral("w_Usr2"), user(destination, 0));
    fill(QStringLiteral("w_Senha2"), user(destination, 1));
    click(QStringLiteral("AbrirTabelaDestino"));
    ASSERT_EQ(messages, QStringList());

    auto &sourceTables = child<QTableWidget>(desktop->window(), QStringLiteral("w_Tabelas"));
    const int cliente = rowOf(sourceTables, QStringLiteral("CLIENTE"));
    // A real double click sends the signal for a single click first, so both are sent in that
    // order.
    emit sourceTables.cellClicked(cliente, 0);
    emit sourceTables.cellDoubleClicked(cliente, 0);
    settle();
    ASSERT_EQ(messages, QStringList());
    auto &columns = child<QTableWidget>(desktop->window(), QStringLiteral("w_Campos"));
    ASSERT_EQ(columns.rowCount(), 3);
    // Row 2 is the third column of CLIENTE, UF. Marking it N takes it out of the source query,
    // which then names only ID and NOME.
    columns.item(2, 1)->setText(QStringLiteral("N"));
    settle();
    shell::ControlRegistry &c = program->firebirdAsp()->controls();
    EXPECT_EQ(c.memo(QStringLiteral("MemoConsultaOrigem")).line(1), QStringLiteral("cliente.ID,cliente.NOME"));
    click(QStringLiteral("BitBtn7"));
    ASSERT_EQ(messages, QStringList());

    auto &destinationTables = child<QTableWidget>(desktop->window(), QStringLiteral("w_TabelasF"));
    const int cliente2 = rowOf(destinationTables, QStringLiteral("CLIENTE2"));
    emit destinationTables.cellClicked(cliente2, 0);
    emit destinationTables.cellDoubleClicked(cliente2, 0);
    settle();
    ASSERT_EQ(messages, QStringList());
    EXPECT_EQ(c.edit(QStringLiteral("w_Generator")).text(), QStringLiteral("GEN_CLIENTE2"));
    click(QStringLiteral("BitBtn2"));
    EXPECT_EQ(messages, QStringList {QStringLiteral("Termino da Importação")});
    // The proposed insert still lists UF, because it follows the destination table and not the
    // ticked columns. With no source value for it, UF arrives as null.
    EXPECT_EQ(proposed, QStringList {QStringLiteral("insert into CLIENTE2 (ID, NOME, UF) values (:ID, :NOME, :UF)")});

    // A separate connection sees only what has been committed, so this also proves that the copy
    // was not left in an open transaction.
    auto reader = destination.newConnection();
    db::DirectStatement rows(*reader);
    // Joining text with null gives null for the whole row, so coalesce puts a visible word in its
    // place.
    rows.setSql(QStringLiteral("select ID || ':' || NOME || ':' || coalesce(UF, 'null') from CLIENTE2 order by ID"));
    rows.execQuery();
    QStringList copied;
    while (rows.next())
        copied << rows.value(0).toString();
    EXPECT_EQ(copied, (QStringList {QStringLiteral("1:Ana:null"), QStringLiteral("2:Bia:null")}));
}
