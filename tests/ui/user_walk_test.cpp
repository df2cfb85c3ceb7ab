// A new user's first session in the real main window: log in, create a project over an application
// database, open it, make a page from one of its tables, see the page's fields and lock and unlock
// the page.

#include "app/Startup.h"
#include "app/ui/PageControlView.h"
#include "app/ui/QtDesktop.h"
#include "app/ui/QtUserInterface.h"
#include "designer/FieldPanelControls.h"
#include "designer/ui/FirebirdAspWindow.h"
#include "repository/Vocabulario.h"

#include "support/TestDatabase.h"
#include "support/WindowFixture.h"
#include "walk_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace pelmora;
namespace voc = pelmora::vocabulario;

namespace {

// Picks an item as the user does from the drop-down list.
void choose(QComboBox &list, const QString &text)
{
    const int index = list.findText(text);
    if (index < 0)
        throw std::out_of_range(text.toStdString());
    list.setCurrentIndex(index);
    emit list.activated(index);
    emit list.textActivated(text);
}

// Runs until the condition holds, or fails after a while.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer running;
    running.start();
    while (!done()) {
        if (running.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class UserWalkTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        source.execute(QStringLiteral("create table CLIENTE (ID integer not null primary key, NOME varchar(60), "
                                      "NASCIMENTO date);\n"
                                      "insert into CLIENTE (ID, NOME, NASCIMENTO) values (1, 'Ana', '1990-01-01')"));
        source.connection().close();
        WindowFixture::SetUp();
        seed(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO, DOMINIO, "
                            "LINGUAGENS, MENUJAVASCRIPT, USUARIOS, CONFIGURACAO, CRIARPAGINA) VALUES (0, 'Ana', 'ana', "
                            "'S', 'Recife', 'Centro', '12345678901', '1990-01-01', 'S', 'S', 'S', 'S', 'S', 'S');\n"));
        ASSERT_NO_FATAL_FAILURE(writeConfig(QStringLiteral("html=about:blank\r\n")));
        watchMessageBoxes(messageWatch, messages);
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

    designer::FirebirdAsp &core() const { return *program->firebirdAsp(); }
    designer::ui::FirebirdAspWindow &window() const { return desktop->window(); }

    // Starts what opens the modal form, acts on the form once it is shown and waits until it closed.
    ::testing::AssertionResult throughForm(const QString &formName, const std::function<void()> &open,
                                           const std::function<void(QWidget &form)> &act)
    {
        bool shown = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget *form = QApplication::activeModalWidget();
            if (shown || !form || form->objectName() != formName)
                return;
            shown = true;
            act(*form);
            if (form->isVisible())
                form->close();
        });
        watch.start();
        open();
        const bool closed = waitFor([&] {
            const QWidget *form = QApplication::activeModalWidget();
            return shown && (!form || form->objectName() != formName);
        });
        if (!shown)
            return ::testing::AssertionFailure() << formName.toStdString() << " was not shown";
        if (!closed)
            return ::testing::AssertionFailure() << formName.toStdString() << " did not close";
        return ::testing::AssertionSuccess();
    }

    void trigger(const QString &action) { child<QAction>(window(), action).trigger(); }

    QVariant pageLock(const QVariant &page)
    {
        return committed(QStringLiteral("SELECT TRAVADO FROM PAGINAS WHERE INDICE = %1").arg(page.toInt()));
    }

    TestDatabase source;
    app::ui::QtUserInterface screen;
    QTimer messageWatch;
    QStringList messages;
    std::unique_ptr<app::Program> program;
    std::unique_ptr<WalkDesktop> desktop;
};

TEST_F(UserWalkTest, ANewUserMakesAPageFromATableAndLocksIt)
{
    ASSERT_TRUE(throughForm(QStringLiteral("Senha"), [this] { window().show(); }, [](QWidget &login) {
        choose(child<QComboBox>(login, QStringLiteral("DBLookupComboBox1")), QStringLiteral("Ana"));
        type(child<QLineEdit>(login, QStringLiteral("Password")), QStringLiteral("ana"));
        child<QAbstractButton>(login, QStringLiteral("PanelLogar")).click();
    }));
    ASSERT_EQ(messages, QStringList());
    ASSERT_TRUE(window().isVisible());

    const QString site = dir.file(QStringLiteral("site"));
    ASSERT_TRUE(throughForm(QStringLiteral("ProjetoNovo"), [this] { trigger(QStringLiteral("CriarNovoProjeto1")); },
                            [&](QWidget &form) {
                                replaceText(child<QLineEdit>(form, QStringLiteral("Nome")), QStringLiteral("Loja"));
                                replaceText(child<QLineEdit>(form, QStringLiteral("Caminho")), site);
                                replaceText(child<QLineEdit>(form, QStringLiteral("Banco")), source.databaseName());
                                replaceText(child<QLineEdit>(form, QStringLiteral("Senha")), QString());
                                choose(child<QComboBox>(form, QStringLiteral("Linguagem")), QStringLiteral("PHP"));
                                child<QAbstractButton>(form, QStringLiteral("Criar")).click();
                            }));
    ASSERT_EQ(messages, QStringList());
    const QVariant project = committed(QStringLiteral("SELECT PROJETO FROM PROJETO WHERE NOME = 'Loja'"));
    ASSERT_FALSE(project.isNull());
    ASSERT_TRUE(throughForm(QStringLiteral("ListaProjetos"), [this] { trigger(QStringLiteral("AbrirProjeto1")); },
                            [](QWidget &list) { child<QAbstractButton>(list, QStringLiteral("AbrirProjeto")).click(); }));
    ASSERT_EQ(messages, QStringList());
    EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("Loja"))) << window().windowTitle().toStdString();

    // Pages belong to a system: the project's first one is typed into the system grid.
    auto &systems = child<QTableView>(window(), QStringLiteral("DBGrid10"));
    const auto press = [&systems](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&systems, &event);
    };
    systems.setFocus();
    press(Qt::Key_Insert);
    QAbstractItemModel &rows = *systems.model();
    ASSERT_EQ(rows.rowCount(), 1);
    ASSERT_TRUE(rows.setData(rows.index(0, 0), 7, Qt::EditRole));
    ASSERT_TRUE(rows.setData(rows.index(0, 1), QStringLiteral("Vendas"), Qt::EditRole));
    press(Qt::Key_Return);
    ASSERT_EQ(messages, QStringList());
    EXPECT_EQ(committed(QStringLiteral("SELECT DESCRICAO FROM SISTEMA WHERE INDICE = 7 AND PROJETO = %1")
                            .arg(project.toInt()))
                  .toString(),
              QStringLiteral("Vendas"));

    ASSERT_TRUE(throughForm(QStringLiteral("PaginaNova"), [this] { trigger(QStringLiteral("CriarNovaPgina1")); },
                            [](QWidget &wizard) {
                                replaceText(child<QLineEdit>(wizard, QStringLiteral("w_Descricao")),
                                            QStringLiteral("Clientes"));
                                replaceText(child<QLineEdit>(wizard, QStringLiteral("w_Arquivo")),
                                            QStringLiteral("clientes"));
                                choose(child<QComboBox>(wizard, QStringLiteral("w_TabelaPadrao")),
                                       QStringLiteral("CLIENTE"));
                                child<QAbstractButton>(wizard, QStringLiteral("Criar")).click();
                            }));
    ASSERT_EQ(messages, QStringList());
    const QVariant page = committed(
        QStringLiteral("SELECT INDICE FROM PAGINAS WHERE PROJETO = %1 AND TABELAPADRAO = 'CLIENTE'").arg(project.toInt()));
    ASSERT_FALSE(page.isNull());

    shell::ControlRegistry &c = core().controls();
    shell::PageControl &designer = c.pageControl(QStringLiteral("PageControl6"));
    QTabBar &designerTabs = child<app::ui::PageControlView>(window(), QStringLiteral("PageControl6")).tabBar();
    const int camposTab = int(designer.tabs().indexOf(&c.tabSheet(QStringLiteral("TabCampos"))));
    designerTabs.setCurrentIndex(camposTab);
    ASSERT_EQ(messages, QStringList());
    EXPECT_EQ(designerTabs.tabTextColor(camposTab), QColor(0, 0, 128)) << "the tab shown is highlighted";
    EXPECT_FALSE(designerTabs.tabTextColor(0).isValid());
    QStringList fields;
    db::Dataset &campos = core().dados().Campos;
    for (campos.first(); !campos.eof(); campos.next())
        fields << campos.fieldByName(QStringLiteral("CAMPO")).asString();
    EXPECT_EQ(fields, QStringList({QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("NASCIMENTO")}));
    QStringList tableCommands;
    for (const shell::Button *item : c.control<designer::PopupMenu>(QStringLiteral("PopupMenu1")).items())
        tableCommands << item->caption();
    EXPECT_EQ(tableCommands,
              QStringList({QStringLiteral("Apagar Todos os Campos da Tabela"), QStringLiteral("Criar Campos")}));

    child<QAbstractButton>(window(), QStringLiteral("SpeedButton38")).click();
    EXPECT_EQ(pageLock(page).toString(), voc::TravaEdicao);
    child<QAbstractButton>(window(), QStringLiteral("SpeedButton37")).click();
    EXPECT_EQ(pageLock(page).toString(), voc::TravaNenhuma);
    EXPECT_EQ(messages, QStringList());

    // The menu tab makes the project's first item, which links the page, and lists it.
    designerTabs.setCurrentIndex(int(designer.tabs().indexOf(&c.tabSheet(QStringLiteral("TabMenu")))));
    auto &menu = child<QTableView>(window(), QStringLiteral("DBGrid5"));
    QStringList items;
    for (int row = 0; row < menu.model()->rowCount(); ++row)
        items << menu.model()->index(row, 1).data().toString();
    EXPECT_EQ(items, QStringList {QStringLiteral("Menu Princial")});
    EXPECT_EQ(messages, QStringList());

    // "Construir Todo Projeto" writes the page set and the system's menu into the site, whose root
    // holds the framework's folders, and says how long it took.
    ASSERT_TRUE(QDir().mkpath(QDir(site).filePath(QStringLiteral("cadastros"))));
    trigger(QStringLiteral("BotaoGerarTudo"));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Páginas Geradas com Sucesso!: \rInicio: ")))
        << messages.first().toStdString();
    EXPECT_TRUE(QFile::exists(QDir(site).filePath(QStringLiteral("menu7.php"))));
    QStringList written;
    QDirIterator php(site, {QStringLiteral("*.php")}, QDir::Files, QDirIterator::Subdirectories);
    while (php.hasNext())
        written << QFileInfo(php.next()).fileName();
    EXPECT_TRUE(written.contains(QStringLiteral("clientes_tela.php"))) << written.join(u',').toStdString();
    EXPECT_TRUE(child<QAction>(window(), QStringLiteral("BotaoGerarTudo")).isEnabled());
}

} // namespace
