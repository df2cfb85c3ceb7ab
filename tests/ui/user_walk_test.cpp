// A new user's first sessions in the real main window on a 1366x768 screen: log in, create a
// project over an application database, open it, make a page from one of its tables, see the page's
// fields and lock and unlock the page, generate it, open a second project, start again and correct a
// project in the project list.

#include "app/Startup.h"
#include "app/ui/QtDesktop.h"
#include "designer/FieldPanelControls.h"
#include "designer/ui/FirebirdAspWindow.h"
#include "repository/Vocabulario.h"
#include "shell/ui/PageControlView.h"
#include "shell/ui/QtUserInterface.h"

#include "php_site.h"
#include "support/ForeignDatabase.h"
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
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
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

// A double click on a cell, as the mouse makes it: press, release, double click, release.
void doubleClick(QTableView &grid, const QModelIndex &index)
{
    const QPointF at = grid.visualRect(index).center();
    const QPointF global = grid.viewport()->mapToGlobal(at);
    for (const QEvent::Type kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        QMouseEvent event(kind, at, global, Qt::LeftButton,
                          kind == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    }
}

// The row of a grid whose column shows the text; -1 when none does.
int rowShowing(const QTableView &grid, int column, const QString &text)
{
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        if (grid.model()->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

// Whether the user can bring the widget into view: scrolled to, none of it is cut off.
::testing::AssertionResult reachable(QWidget &widget)
{
    QCoreApplication::processEvents();
    for (QWidget *above = widget.parentWidget(); above; above = above->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(above); scroll && scroll->widget()->isAncestorOf(&widget)) {
            scroll->ensureWidgetVisible(&widget);
            QCoreApplication::processEvents();
        }
    }
    const QRect seen = widget.visibleRegion().boundingRect();
    if (!widget.isVisible() || seen != widget.rect())
        return ::testing::AssertionFailure() << widget.objectName().toStdString() << " shows " << seen.width() << 'x'
                                             << seen.height() << " of " << widget.width() << 'x' << widget.height();
    return ::testing::AssertionSuccess();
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
    // The application database the new user starts from.
    virtual QString sourceScript() const
    {
        return QStringLiteral("create table CLIENTE (ID integer not null primary key, NOME varchar(60), "
                              "NASCIMENTO date);\n"
                              "insert into CLIENTE (ID, NOME, NASCIMENTO) values (1, 'Ana', '1990-01-01')");
    }

    void SetUp() override
    {
        source.execute(sourceScript());
        source.connection().close();
        WindowFixture::SetUp();
        seed(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO, CIDADE, BAIRRO, CPF, NASCIMENTO, DOMINIO, "
                            "LINGUAGENS, MENUJAVASCRIPT, USUARIOS, CONFIGURACAO, CRIARPAGINA) VALUES (0, 'Ana', 'ana', "
                            "'S', 'Recife', 'Centro', '12345678901', '1990-01-01', 'S', 'S', 'S', 'S', 'S', 'S');\n"));
        ASSERT_NO_FATAL_FAILURE(writeConfig(QStringLiteral("html=about:blank\r\n")));
        watchMessageBoxes(messageWatch, messages);
        start();
    }

    void start()
    {
        program = std::make_unique<app::Program>(screen, folders);
        desktop = std::make_unique<WalkDesktop>(screen);
        program->run(*desktop);
    }

    // Ends the session as closing the window does and starts the program again.
    void restart()
    {
        window().close();
        desktop.reset();
        program.reset();
        start();
    }

    // Shows the window on the screen of a small laptop and logs Ana in.
    ::testing::AssertionResult logIn()
    {
        return throughForm(QStringLiteral("Senha"), [this] { window().show(); }, [](QWidget &login) {
            choose(child<QComboBox>(login, QStringLiteral("DBLookupComboBox1")), QStringLiteral("Ana"));
            type(child<QLineEdit>(login, QStringLiteral("Password")), QStringLiteral("ana"));
            child<QAbstractButton>(login, QStringLiteral("PanelLogar")).click();
        });
    }

    // Creates a project through "Criar Novo Projeto".
    ::testing::AssertionResult createProject(const QString &name, const QString &folder, const QString &database)
    {
        return throughForm(QStringLiteral("ProjetoNovo"), [this] { trigger(QStringLiteral("CriarNovoProjeto1")); },
                           [&](QWidget &form) {
                               replaceText(child<QLineEdit>(form, QStringLiteral("Nome")), name);
                               replaceText(child<QLineEdit>(form, QStringLiteral("Caminho")), folder);
                               replaceText(child<QLineEdit>(form, QStringLiteral("Banco")), database);
                               replaceText(child<QLineEdit>(form, QStringLiteral("Senha")), QString());
                               choose(child<QComboBox>(form, QStringLiteral("Linguagem")), QStringLiteral("PHP"));
                               child<QAbstractButton>(form, QStringLiteral("Criar")).click();
                           });
    }

    // Opens the named project from the project list, after whatever the list's form is to do first.
    ::testing::AssertionResult openProject(const QString &name, const std::function<void(QWidget &list)> &before = {})
    {
        return throughForm(QStringLiteral("ListaProjetos"), [this] { trigger(QStringLiteral("AbrirProjeto1")); },
                           [&](QWidget &list) {
                               auto &grid = child<QTableView>(list, QStringLiteral("DBGrid1"));
                               grid.setCurrentIndex(grid.model()->index(rowShowing(grid, 1, name), 1));
                               if (before)
                                   before(list);
                               child<QAbstractButton>(list, QStringLiteral("AbrirProjeto")).click();
                           });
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

    QString site() { return dir.file(QStringLiteral("site")); }

    // Logs in as Ana, creates the PHP project "Loja" over the source database with its output in
    // site(), opens it and types its first system, 7 "Vendas", into the system grid.
    void startProject()
    {
        ASSERT_TRUE(logIn());
        ASSERT_EQ(messages, QStringList());
        ASSERT_TRUE(window().isVisible());
        ASSERT_TRUE(createProject(QStringLiteral("Loja"), site(), source.databaseName()));
        ASSERT_EQ(messages, QStringList());
        project = committed(QStringLiteral("SELECT PROJETO FROM PROJETO WHERE NOME = 'Loja'"));
        ASSERT_FALSE(project.isNull());
        ASSERT_TRUE(openProject(QStringLiteral("Loja")));
        ASSERT_EQ(messages, QStringList());
        EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("Loja"))) << window().windowTitle().toStdString();

        ASSERT_NO_FATAL_FAILURE(typeFirstSystem(false));
    }

    // Pages belong to a system: the project's first one, 7 "Vendas", is typed into the system grid and
    // chosen by Return or, while still being typed, by a double click, which opens no cell editor.
    void typeFirstSystem(bool byDoubleClick)
    {
        auto &systems = child<QTableView>(window(), QStringLiteral("DBGrid10"));
        const auto press = [&systems](int key) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&systems, &event);
        };
        systems.setFocus();
        press(Qt::Key_Insert);
        QAbstractItemModel &rows = *systems.model();
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.index(0, 0).data().toInt(), 1) << "the first free key is proposed";
        ASSERT_TRUE(rows.setData(rows.index(0, 0), 7, Qt::EditRole));
        ASSERT_TRUE(rows.setData(rows.index(0, 1), QStringLiteral("Vendas"), Qt::EditRole));
        if (byDoubleClick) {
            doubleClick(systems, rows.index(0, 1));
            for (const QWidget *editor : systems.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                EXPECT_FALSE(editor->isVisible()) << "a cell editor opened under the cursor";
        } else {
            press(Qt::Key_Return);
        }
        ASSERT_EQ(messages, QStringList());
        EXPECT_EQ(committed(QStringLiteral("SELECT DESCRICAO FROM SISTEMA WHERE INDICE = 7 AND PROJETO = %1")
                                .arg(project.toInt()))
                      .toString(),
                  QStringLiteral("Vendas"));
    }

    // "Criar Nova Página" over a table: the wizard with its title and file name.
    void makePage(const QString &titulo, const QString &arquivo, const QString &tabela)
    {
        ASSERT_TRUE(throughForm(QStringLiteral("PaginaNova"), [this] { trigger(QStringLiteral("CriarNovaPgina1")); },
                                [&](QWidget &wizard) {
                                    replaceText(child<QLineEdit>(wizard, QStringLiteral("w_Descricao")), titulo);
                                    replaceText(child<QLineEdit>(wizard, QStringLiteral("w_Arquivo")), arquivo);
                                    choose(child<QComboBox>(wizard, QStringLiteral("w_TabelaPadrao")), tabela);
                                    child<QAbstractButton>(wizard, QStringLiteral("Criar")).click();
                                }));
        ASSERT_EQ(messages, QStringList());
    }

    QVariant project;

    QVariant pageLock(const QVariant &page)
    {
        return committed(QStringLiteral("SELECT TRAVADO FROM PAGINAS WHERE INDICE = %1").arg(page.toInt()));
    }

    TestDatabase source;
    shell::ui::QtUserInterface screen;
    QTimer messageWatch;
    QStringList messages;
    std::unique_ptr<app::Program> program;
    std::unique_ptr<WalkDesktop> desktop;
};

TEST_F(UserWalkTest, ANewUserMakesAPageFromATableAndLocksIt)
{
    ASSERT_TRUE(logIn());
    ASSERT_EQ(messages, QStringList());
    ASSERT_TRUE(window().isVisible());

    // The project's folder is a new one: the project makes it, and the pages' folders inside it.
    const QString site = dir.file(QStringLiteral("sites/loja"));
    ASSERT_TRUE(createProject(QStringLiteral("Loja"), site, source.databaseName()));
    ASSERT_EQ(messages, QStringList());
    EXPECT_TRUE(QFileInfo(site).isDir());
    project = committed(QStringLiteral("SELECT PROJETO FROM PROJETO WHERE NOME = 'Loja'"));
    ASSERT_FALSE(project.isNull());
    ASSERT_TRUE(openProject(QStringLiteral("Loja")));
    ASSERT_EQ(messages, QStringList());
    EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("Loja"))) << window().windowTitle().toStdString();
    EXPECT_FALSE(window().windowTitle().contains(QStringLiteral("->  ->"))) << window().windowTitle().toStdString();

    ASSERT_NO_FATAL_FAILURE(typeFirstSystem(true));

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
    QTabBar &designerTabs = child<shell::ui::PageControlView>(window(), QStringLiteral("PageControl6")).tabBar();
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
    // "Gerar Tela" fits the screen, and every control of the property panel can be brought into view.
    EXPECT_EQ(window().frameGeometry().size(), QSize(1366, 768)) << "maximized on the screen";
    const QSize smallest = window().minimumSizeHint().expandedTo(window().minimumSize());
    EXPECT_LE(smallest.width(), 1280) << smallest.width() << 'x' << smallest.height();
    EXPECT_LE(smallest.height(), 720) << smallest.width() << 'x' << smallest.height();
    for (const char *name : {"ComboTIPO", "GravarTabela", "CancelarTabela", "BotaoExcluirCampo"})
        EXPECT_TRUE(reachable(child<QWidget>(window(), QString::fromLatin1(name))));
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

    // "Tudo" writes the page's files into folders it makes inside the project's folder.
    designerTabs.setCurrentIndex(camposTab);
    child<QPushButton>(window(), QStringLiteral("BotaoTudo")).click();
    EXPECT_EQ(messages, QStringList());
    EXPECT_TRUE(QFile::exists(QDir(site).filePath(QStringLiteral("cadastros/cliente/clientes_tela.php"))));
    const QString times = child<QLabel>(window(), QStringLiteral("TudoTimes")).text();
    EXPECT_TRUE(times.startsWith(QStringLiteral("Inicio:")) && times.contains(QStringLiteral("Fim:")))
        << times.toStdString();
    messages.clear();

    // "Gerar Página de Funções" writes the classic site's common script; a command not built yet
    // says so.
    child<QPushButton>(window(), QStringLiteral("BitBtn12")).click();
    EXPECT_TRUE(QFile::exists(QDir(site).filePath(QStringLiteral("common.asp"))));
    EXPECT_EQ(messages, QStringList());
    messages.clear();

    // "Construir Todo Projeto" writes the page set and the system's menu into the site, whose root
    // holds the framework's folders, and says how long it took.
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
    messages.clear();

    // A second project, on a database path typed wrong: the failure is told in Portuguese first, and
    // the window shows the new project's pages, none of the first one's.
    const QString wrongDatabase = dir.file(QStringLiteral("nao-existe.fdb"));
    ASSERT_TRUE(createProject(QStringLiteral("Outra"), dir.file(QStringLiteral("sites/outra")), wrongDatabase));
    ASSERT_TRUE(openProject(QStringLiteral("Outra")));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Erro no banco de dados:"))
                || messages.first().startsWith(QStringLiteral("Não foi possível abrir o banco de dados da aplicação:")))
        << messages.first().toStdString();
    messages.clear();
    EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("Outra"))) << window().windowTitle().toStdString();
    EXPECT_EQ(child<QTableView>(window(), QStringLiteral("DBGrid6")).model()->rowCount(), 0);
    EXPECT_EQ(child<QTableView>(window(), QStringLiteral("DBGrid10")).model()->rowCount(), 0);

    // A new session: the project list corrects the second project's database, which then opens; the
    // first project still has its system and its page.
    restart();
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openProject(QStringLiteral("Outra"), [&](QWidget &list) {
        auto &grid = child<QTableView>(list, QStringLiteral("DBGrid1"));
        child<QAbstractButton>(list, QStringLiteral("Avancado")).click();
        QCoreApplication::processEvents();
        EXPECT_GE(grid.height(), 5 * grid.verticalHeader()->defaultSectionSize()) << "the list keeps some rows";
        const int row = rowShowing(grid, 1, QStringLiteral("Outra"));
        int bancoColumn = -1;
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            if (grid.model()->headerData(column, Qt::Horizontal).toString() == QStringLiteral("Banco de dados"))
                bancoColumn = column;
        }
        ASSERT_TRUE(grid.model()->flags(grid.model()->index(row, bancoColumn)) & Qt::ItemIsEditable);
        ASSERT_TRUE(grid.model()->setData(grid.model()->index(row, bancoColumn), source.databaseName(), Qt::EditRole));
        child<QAbstractButton>(list, QStringLiteral("GravarAlteracoes")).click();
    }));
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(committed(QStringLiteral("SELECT BANCO FROM PROJETO WHERE NOME = 'Outra'")).toString(),
              source.databaseName());
    ASSERT_TRUE(openProject(QStringLiteral("Loja")));
    EXPECT_EQ(messages, QStringList());
    auto &systemsAgain = child<QTableView>(window(), QStringLiteral("DBGrid10"));
    EXPECT_EQ(rowShowing(systemsAgain, 1, QStringLiteral("Vendas")), 0);
    EXPECT_GE(rowShowing(child<QTableView>(window(), QStringLiteral("DBGrid6")), 2, QStringLiteral("Clientes")), 0);
}

TEST_F(UserWalkTest, AMissingRepositoryIsNamedWithTheWayToMakeOne)
{
    const QString missing = dir.file(QStringLiteral("falta/PROJETOS.FDB"));
    ASSERT_NO_FATAL_FAILURE(writeConfig(QStringLiteral("html=about:blank\r\n"), missing));
    restart();
    ASSERT_TRUE(throughForm(QStringLiteral("Senha"), [this] { window().show(); }, [](QWidget &login) { login.close(); }));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Não foi possível abrir o repositório de projetos ")))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(missing));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("pelmora-setup")));
}

// The same road over a database made elsewhere: a page for every table, the whole project built and
// then served to a logged user.
class ForeignUserWalkTest : public UserWalkTest
{
protected:
    QString sourceScript() const override { return foreignDatabaseScript(); }
};

TEST_F(ForeignUserWalkTest, EveryTableGetsItsPagesAndTheSiteAnswers)
{
    ASSERT_NO_FATAL_FAILURE(startProject());
    const QStringList tables = {QStringLiteral("PAIS"), QStringLiteral("MOEDA"), QStringLiteral("PRODUTO"),
                                QStringLiteral("PEDIDO"), QStringLiteral("ITEMPEDIDO"), QStringLiteral("ESTOQUE")};
    for (const QString &table : tables)
        ASSERT_NO_FATAL_FAILURE(makePage(table, table.toLower(), table));

    ASSERT_TRUE(QDir().mkpath(QDir(site()).filePath(QStringLiteral("cadastros"))));
    trigger(QStringLiteral("BotaoGerarTudo"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.constLast().startsWith(QStringLiteral("Páginas Geradas com Sucesso!: "))) << messages.join(u'|').toStdString();
    // Only the two composite-key tables are refused their edit page and back end.
    for (const QString &message : messages.mid(0, messages.size() - 1))
        EXPECT_TRUE(message.contains(QStringLiteral("tem mais de uma coluna"))) << message.toStdString();
    EXPECT_EQ(messages.size(), 5) << messages.join(u'|').toStdString();

    const QDir framework(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR));
    for (const QString &file : framework.entryList(QDir::Files)) {
        if (!QFileInfo::exists(QDir(site()).filePath(file))) {
            ASSERT_TRUE(QFile::copy(framework.filePath(file), QDir(site()).filePath(file))) << file.toStdString();
        }
    }
    // The embedded engine lets one process at a time have the database open.
    core().dados().BancoOrigem.close();
    core().dados().BancoFirebird.close();
    PhpSite served(site(), {{QStringLiteral("PELMORA_PHP_DSN"),
                             QStringLiteral("firebird:dbname=%1;charset=UTF8").arg(source.databaseName())}});
    ASSERT_TRUE(served.started()) << served.log().toStdString();
    ASSERT_EQ(served.post(QStringLiteral("/entrar.php"), {{QStringLiteral("IDUSUARIO"), QStringLiteral("7")},
                                                          {QStringLiteral("IDSISTEMA"), QStringLiteral("7")}})
                  .body,
              QByteArray("ok"));
    static const QRegularExpression notice(QStringLiteral("(Warning|Notice|Deprecated|Fatal error|Parse error):"));
    const auto answers = [&](const QString &path, const FormFields &query = {}) {
        const HttpAnswer answer = served.get(path, query);
        EXPECT_EQ(answer.status, 200) << path.toStdString() << answer.body.toStdString();
        EXPECT_FALSE(notice.match(QString::fromUtf8(answer.body)).hasMatch()) << path.toStdString() << answer.body.toStdString();
        return QString::fromUtf8(answer.body);
    };
    EXPECT_TRUE(answers(QStringLiteral("/menu7.php")).contains(QStringLiteral("Vendas")));
    const QList<std::pair<QString, QString>> records = {{QStringLiteral("PAIS"), QStringLiteral("000")},
                                                        {QStringLiteral("MOEDA"), QStringLiteral("2")},
                                                        {QStringLiteral("PRODUTO"), QStringLiteral("P-1")},
                                                        {QStringLiteral("PEDIDO"), QStringLiteral("10")},
                                                        {QStringLiteral("ITEMPEDIDO"), QString()},
                                                        {QStringLiteral("ESTOQUE"), QString()}};
    for (const auto &[table, key] : records) {
        SCOPED_TRACE(table.toStdString());
        const QString folder = QStringLiteral("/cadastros/%1/%1").arg(table.toLower());
        EXPECT_TRUE(answers(folder + QStringLiteral(".php")).contains(QStringLiteral("tablemodel")));
        EXPECT_TRUE(answers(folder + QStringLiteral("_serv.php")).contains(QStringLiteral("\"recordsTotal\":")));
        if (!key.isEmpty())
            EXPECT_TRUE(answers(folder + QStringLiteral("_tela.php"), {{QStringLiteral("atitude"), key}})
                            .contains(QStringLiteral("value='%1'").arg(key)));
    }
}

} // namespace
