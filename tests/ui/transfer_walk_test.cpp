// A transfer in the real main window: connect the source and the destination, open a source table,
// untick a column, open the destination table and copy the rows.

#include "app/Startup.h"
#include "app/ui/QtDesktop.h"
#include "app/ui/QtUserInterface.h"
#include "db/DirectStatement.h"
#include "designer/ui/FirebirdAspWindow.h"

#include "support/TestDatabase.h"
#include "support/WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include <stdexcept>

using namespace pelmora;

namespace {

template <typename T> T &child(const QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        throw std::out_of_range(name.toStdString());
    return *found;
}

class WalkDesktop : public app::Desktop
{
public:
    explicit WalkDesktop(app::ui::QtUserInterface &ui) : m_desktop(ui) {}
    void setApplicationTitle(const QString &title) override { m_desktop.setApplicationTitle(title); }
    void createMainWindow(designer::FirebirdAsp &firebirdAsp) override { m_desktop.createMainWindow(firebirdAsp); }
    void showSplash() override {}
    int runMessageLoop() override { return 0; }
    designer::ui::FirebirdAspWindow &window() const { return *m_desktop.mainWindow(); }

private:
    app::ui::QtDesktop m_desktop;
};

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
    void SetUp() override
    {
        source.execute(QStringLiteral("create table CLIENTE (ID integer not null primary key, NOME varchar(60), UF char(2));\n"
                                      "insert into CLIENTE values (1, 'Ana', 'PE');\n"
                                      "insert into CLIENTE values (2, 'Bia', 'SP')"));
        source.connection().close();
        destination.execute(QStringLiteral("create table CLIENTE2 (ID integer not null primary key, NOME varchar(60), UF char(2));\n"
                                           "create generator GEN_CLIENTE2"));
        db::DirectStatement trigger(destination.connection());
        trigger.setSql(QStringLiteral("create trigger INS_CLIENTE2 for CLIENTE2 before insert as begin "
                                      "NEW.ID = GEN_ID(GEN_CLIENTE2, 1); end"));
        trigger.execQuery();
        destination.connection().close();
        WindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(writeConfig(QStringLiteral("html=about:blank\r\n")));
        messageWatch.setInterval(20);
        QObject::connect(&messageWatch, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        messageWatch.start();
        program = std::make_unique<app::Program>(screen, folders);
        desktop = std::make_unique<WalkDesktop>(screen);
        program->run(*desktop);
    }

    void TearDown() override
    {
        messageWatch.stop();
        desktop.reset();
        program.reset();
        WindowFixture::TearDown();
    }

    // Types the text over the edit's content, as the user does.
    void fill(const QString &name, const QString &text)
    {
        auto &edit = child<QLineEdit>(desktop->window(), name);
        edit.selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&edit, &erase);
        for (const QChar character : text) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(&edit, &event);
        }
    }
    void click(const QString &button)
    {
        child<QAbstractButton>(desktop->window(), button).click();
        settle();
    }
    // Lets the widgets show what the members now hold.
    static void settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

    TestDatabase source;
    TestDatabase destination;
    app::ui::QtUserInterface screen;
    QTimer messageWatch;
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
    emit sourceTables.cellClicked(cliente, 0);
    emit sourceTables.cellDoubleClicked(cliente, 0);
    settle();
    ASSERT_EQ(messages, QStringList());
    auto &columns = child<QTableWidget>(desktop->window(), QStringLiteral("w_Campos"));
    ASSERT_EQ(columns.rowCount(), 3);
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

    auto reader = destination.newConnection();
    db::DirectStatement rows(*reader);
    rows.setSql(QStringLiteral("select ID || ':' || NOME || ':' || coalesce(UF, 'null') from CLIENTE2 order by ID"));
    rows.execQuery();
    QStringList copied;
    while (rows.next())
        copied << rows.value(0).toString();
    EXPECT_EQ(copied, (QStringList {QStringLiteral("1:Ana:null"), QStringLiteral("2:Bia:null")}));
}
