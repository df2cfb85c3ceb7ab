/*
 * Checks that the main window's widgets and the core's controls of the same name stay in step. The
 * fixture makes a fresh config file, data object, core and window for each test. A test takes a
 * widget through widget() and its counterpart through c(), changes one of the two and looks at the
 * other. The memo view takes its new text only when events are processed, so the tests have to run
 * the event loop at the right moment.
 */
#include "designer/ui/FirebirdAspWindow.h"

#include "designer/FirebirdAsp.h"
#include "designer/MainWindowControls.h"
#include "platform/ProtectedSecret.h"
#include "platform/SessionFile.h"
#include "repository/Dados.h"
#include "shell/SilentStop.h"
#include "shell/ui/PageControlView.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace pelmora;
using shell::ui::PageControlView;
using designer::FirebirdAsp;
using designer::ui::FirebirdAspWindow;

// googletest finds this overload through the namespace of QString, so it has to stay outside the
// anonymous namespace below. A failed comparison then prints the string as quoted text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

void processEvents()
{
    // The second pass gives work queued during the first one a chance to run before a test looks
    // at the widgets.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The main window over a core made as the program makes it, with no repository behind it.
class MainWindowTest : public testing::Test
{
protected:
    // Builds from the bottom up: the core keeps working on dados, and the window on the core.
    // FormCreate() has run before the window is made, so the window starts from controls that are
    // already set up.
    void SetUp() override
    {
        QDir().mkpath(folders.executable);
        QDir().mkpath(folders.working);
        QFile config(QDir(folders.executable).filePath(QStringLiteral("config.ini")));
        // When this fails, googletest skips the test body but still calls TearDown(), where
        // resetting the empty pointers does nothing.
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[main]\r\nhtml=about:blank\r\n");
        config.close();
        dados = std::make_unique<repository::Dados>(ui, folders.executable);
        core = std::make_unique<FirebirdAsp>(*dados, ui, folders);
        core->FormCreate();
        window = std::make_unique<FirebirdAspWindow>(*core, ui);
    }

    // Takes the objects down in the reverse order of SetUp(), so that none outlives the one it was
    // given by reference. The two repository values belong to no object and would otherwise carry
    // over into the next test.
    void TearDown() override
    {
        window.reset();
        core.reset();
        dados.reset();
        repository::IPLocal.clear();
        repository::VersaoSistema.clear();
    }

    // Searches the whole widget tree by object name and type. A missing name throws, so the test
    // fails with that name in the message instead of dereferencing null.
    template <typename T> T &widget(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        if (!found)
            throw std::out_of_range(name.toStdString());
        return *found;
    }

    shell::ControlRegistry &c() { return core->controls(); }

    TempDir dir;
    // Has to follow dir, because members are initialised in the order of declaration and these
    // paths are made from it.
    FirebirdAsp::Folders folders{dir.file(QStringLiteral("bin")), dir.file(QStringLiteral("trabalho")),
                                 dir.file(QStringLiteral("config/secret.key"))};
    ScriptedUserInterface ui;
    std::unique_ptr<repository::Dados> dados;
    std::unique_ptr<FirebirdAsp> core;
    std::unique_ptr<FirebirdAspWindow> window;
};

TEST_F(MainWindowTest, OpensTitledPelmoraWithTheBrowserAndFollowsTheCaption)
{
    window->show();
    QElapsedTimer running;
    running.start();
    // The web view loads its page asynchronously, so the event loop is kept running for half a
    // second before the address is checked.
    while (running.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pelmora"));
    EXPECT_EQ(window->browser().url(), QUrl(QStringLiteral("about:blank")));
    // The start shows the browser; the work area waits to be asked for.
    EXPECT_TRUE(widget<QWidget>(QStringLiteral("PanelWeb")).isVisible());
    EXPECT_FALSE(widget<QWidget>(QStringLiteral("PageControl1")).isVisible());

    core->setCaption(QStringLiteral("Projeto - Loja"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Projeto - Loja"));
    core->setWindowState(FirebirdAsp::WindowState::Maximized);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowTest, AClickOnABoundButtonRunsTheCoreHandler)
{
    QList<const shell::Control *> senders;
    auto &abrirProjeto = c().button(QStringLiteral("BotaoAbrirProjeto"));
    // Recording the address of the sender lets the test prove that the handler gets the registered
    // button itself.
    abrirProjeto.setOnClick([&](shell::Control &sender) { senders << &sender; });
    auto &panel = widget<QToolBar>(QStringLiteral("PainelAtalhos"));
    // The toolbar makes its own QToolButton for the action, and the click has to go to that one.
    // The cast is dereferenced unchecked, so the action must be on this panel.
    auto &shortcut = *qobject_cast<QToolButton *>(panel.widgetForAction(&widget<QAction>(QStringLiteral("BotaoAbrirProjeto"))));
    EXPECT_EQ(shortcut.toolTip(), QStringLiteral("Abrir Projeto"));

    shortcut.click();
    EXPECT_EQ(senders, QList<const shell::Control *>{&abrirProjeto});

    // Disabling the member reaches the action and, through it, the tool button. click() on a
    // disabled button does nothing, so the count of senders stays at 1.
    abrirProjeto.setEnabled(false);
    EXPECT_FALSE(shortcut.isEnabled());
    shortcut.click();
    EXPECT_EQ(senders.size(), 1);
}

TEST_F(MainWindowTest, TheShortcutPanelShowsGravarTudoOnlyWhileCacheIsTicked)
{
    // isVisible() is true only when the ancestors are visible too, so without showing the window
    // the checks for a visible button could not succeed.
    window->show();
    processEvents();
    auto &panel = widget<QToolBar>(QStringLiteral("PainelAtalhos"));
    QWidget *gravarTudo = panel.widgetForAction(&widget<QAction>(QStringLiteral("BotaoRun")));
    ASSERT_NE(gravarTudo, nullptr);
    EXPECT_FALSE(gravarTudo->isVisible());

    // Ticking the box changes only whether the button is shown; whether it is enabled is a
    // separate matter, hence the two checks.
    widget<QCheckBox>(QStringLiteral("Cache")).click();
    processEvents();
    EXPECT_TRUE(gravarTudo->isVisible());
    EXPECT_FALSE(gravarTudo->isEnabled()) << "enabled once a system is chosen";
}

TEST_F(MainWindowTest, TheShortcutPanelHasMandarTudoTickedAndABarShownOnlyWhileItsMemberIs)
{
    window->show();
    processEvents();
    EXPECT_TRUE(widget<QCheckBox>(QStringLiteral("MandaTudoFTP")).isChecked());
    auto &bar = widget<QProgressBar>(QStringLiteral("ProgressBar1"));
    EXPECT_FALSE(bar.isVisible());

    auto &member = c().control<designer::ProgressBar>(QStringLiteral("ProgressBar1"));
    member.setVisible(true);
    // Sixty steps are more than the bar's maximum, so the value has to stop at 50 and neither wrap
    // round nor go past it.
    for (int step = 0; step < 60; ++step)
        member.stepIt();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.value(), 50) << "the bar stops at its maximum";
    member.setVisible(false);
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(MainWindowTest, AFailingHandlerIsShownOnceAndASilentStopNotAtAll)
{
    auto &button = widget<QPushButton>(QStringLiteral("BitBtn12"));
    EXPECT_EQ(button.text(), QStringLiteral("Gerar Página de Funções"));
    // The creation of the core may already have left entries in the log, so the checks count from
    // here.
    const qsizetype before = ui.shown().size();

    // The silent stop leaves the handler without adding an entry, so the count stays the same.
    c().button(QStringLiteral("BitBtn12")).setOnClick([](shell::Control &) { shell::silentStop(); });
    button.click();
    EXPECT_EQ(ui.shown().size(), before);

    // An ordinary exception must not escape through Qt's event handling. It ends up as one error
    // dialog that carries the text of what().
    c().button(QStringLiteral("BitBtn12")).setOnClick([](shell::Control &) {
        throw std::runtime_error("Falha ao gerar");
    });
    button.click();
    // This is an ASSERT because constLast() below must not be called on an empty list.
    ASSERT_EQ(ui.shown().size(), before + 1);
    EXPECT_EQ(ui.shown().constLast(),
              (ScriptedUserInterface::Shown{ScriptedUserInterface::Kind::ErrorDialog, QStringLiteral("Falha ao gerar")}));
}

TEST_F(MainWindowTest, ATickReachesTheCoreAndItsEffectComesBack)
{
    auto &box = widget<QCheckBox>(QStringLiteral("BancoAsp"));
    auto &workArea = widget<PageControlView>(QStringLiteral("PageControl1"));
    // The index counts hidden tabs as well: "Criar Página" is the fifth caption, so it is 4
    // whether or not the others are shown.
    const int designerTab = 4;
    EXPECT_EQ(box.text(), QStringLiteral("Banco Projeto"));
    EXPECT_FALSE(workArea.isTabVisible(designerTab));

    // The click goes from the widget to the member, whose handler shows TabAsp, and that change
    // travels back to the view. No events are processed in between, so the whole round trip
    // happens inside click().
    box.click();
    EXPECT_TRUE(c().checkBox(QStringLiteral("BancoAsp")).isChecked());
    EXPECT_TRUE(c().tabSheet(QStringLiteral("TabAsp")).isVisible());
    EXPECT_TRUE(workArea.isTabVisible(designerTab));
    // The tab that comes back is the page shown, and the bar marks it.
    EXPECT_EQ(workArea.tabBar().currentIndex(), designerTab);

    // Here the change starts in the core. It unticks the box and hides the tab again, so the
    // effect does not depend on a click by the user.
    c().checkBox(QStringLiteral("BancoAsp")).setChecked(false);
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(workArea.isTabVisible(designerTab));

    c().checkBox(QStringLiteral("BancoAsp")).setEnabled(false);
    EXPECT_FALSE(box.isEnabled());
}

TEST_F(MainWindowTest, HiddenTabsAreHiddenInTheViewAndTheActivePageIsShown)
{
    auto &workArea = widget<PageControlView>(QStringLiteral("PageControl1"));
    QStringList captions;
    for (int index = 0; index < workArea.count(); ++index)
        captions << workArea.tabBar().tabText(index);
    // Hidden tabs keep their place and caption, so the indexes used in these tests do not shift
    // when a tab is shown or hidden.
    EXPECT_EQ(captions, QStringList({"Origem", "Destino", "Script", "Exportar Dados", "Criar Página"}));
    EXPECT_FALSE(workArea.isTabVisible(0));
    EXPECT_FALSE(workArea.isTabVisible(1));
    EXPECT_TRUE(workArea.isTabVisible(2));
    // "Criar Página" is the active page while its tab is hidden, as the creation leaves it.
    EXPECT_EQ(workArea.currentIndex(), 4);

    auto &properties = widget<PageControlView>(QStringLiteral("PageControl2"));
    EXPECT_FALSE(properties.isTabVisible(3));
    EXPECT_EQ(properties.tabBar().tabText(3), QStringLiteral("Saida"));
    c().tabSheet(QStringLiteral("TabSheet9")).setVisible(true);
    EXPECT_TRUE(properties.isTabVisible(3));
}

TEST_F(MainWindowTest, TheUsersTabChoiceReachesThePageControl)
{
    auto &workArea = widget<PageControlView>(QStringLiteral("PageControl1"));
    const shell::TabSheet *chosen = nullptr;
    // The lambda asks for the active tab while the signal is being sent, so it also proves that
    // the new tab is already stored when listeners hear of it.
    QObject::connect(&c().pageControl(QStringLiteral("PageControl1")), &shell::Control::changed,
                     [&](shell::Control::Property) { chosen = c().pageControl(QStringLiteral("PageControl1")).activeTab(); });

    // The active page's tab is hidden, so the bar marks another tab; a click on that one counts.
    ASSERT_EQ(workArea.tabBar().currentIndex(), 2);
    // The bar already marks tab 2, so setting its current index would change nothing and send no
    // signal. The click signal is the only sign that the user wants this page.
    emit workArea.tabBar().tabBarClicked(2);
    EXPECT_EQ(chosen, &c().tabSheet(QStringLiteral("TabSheet3")));
    EXPECT_EQ(workArea.currentIndex(), 2);

    // Tab 3 differs from the marked one, so an ordinary change of the current index is enough
    // here.
    workArea.tabBar().setCurrentIndex(3);
    EXPECT_EQ(chosen, &c().tabSheet(QStringLiteral("TabExporta")));
    EXPECT_EQ(workArea.currentIndex(), 3);

    // In the opposite direction both the page and the mark on the bar have to follow the member.
    c().pageControl(QStringLiteral("PageControl1")).setActiveTab(c().tabSheet(QStringLiteral("TabSheet3")));
    EXPECT_EQ(workArea.currentIndex(), 2);
    EXPECT_EQ(workArea.tabBar().currentIndex(), 2);
}

TEST_F(MainWindowTest, EditsShowTheirTextBothWaysAndPasswordsAsAsterisks)
{
    auto &path = widget<QLineEdit>(QStringLiteral("w_Path"));
    EXPECT_EQ(path.text(), QStringLiteral("127.0.0.1:fatura"));
    EXPECT_EQ(widget<QLineEdit>(QStringLiteral("w_Senha1")).echoMode(), QLineEdit::Password);
    EXPECT_EQ(path.echoMode(), QLineEdit::Normal);

    c().edit(QStringLiteral("w_Path")).setText(QStringLiteral("servidor:/dados/a.fdb"));
    EXPECT_EQ(path.text(), QStringLiteral("servidor:/dados/a.fdb"));

    // With everything selected, insert() replaces the old text as typing over it would.
    path.selectAll();
    path.insert(QStringLiteral("/dados/b.fdb"));
    EXPECT_EQ(c().edit(QStringLiteral("w_Path")).text(), QStringLiteral("/dados/b.fdb"));

    EXPECT_EQ(widget<QLineEdit>(QStringLiteral("w_Generator")).toolTip(),
              QStringLiteral("Caso nao Exista Generator associado para um trigger na tabela\n"
                             "Favor limpar o nome do Generator"));
    EXPECT_EQ(widget<QPushButton>(QStringLiteral("BitBtn18")).text(),
              QStringLiteral("Criar Nova Tabela\n para Pagina PHP"));
}

TEST_F(MainWindowTest, AMemoFilledLineByLineReachesTheViewOncePerTurn)
{
    auto &output = widget<QPlainTextEdit>(QStringLiteral("Memoasp"));
    int updates = 0;
    QObject::connect(&output, &QPlainTextEdit::textChanged, [&] { ++updates; });
    auto &memo = c().memo(QStringLiteral("Memoasp"));

    for (int line = 0; line < 2000; ++line)
        memo.append(QStringLiteral("<?php echo %1; ?>").arg(line));
    // No event has been processed since the first append, so the view must still be untouched.
    // Passing each line on at once would mean 2000 updates.
    EXPECT_EQ(updates, 0);
    processEvents();

    EXPECT_EQ(updates, 1);
    // One block per line: 2000 lines give blocks 0 to 1999, with no empty block at the end.
    EXPECT_EQ(output.document()->blockCount(), 2000);
    EXPECT_EQ(output.document()->findBlockByNumber(1999).text(), QStringLiteral("<?php echo 1999; ?>"));
}

TEST_F(MainWindowTest, WhatTheUserTypesInAMemoReachesTheCoreWithoutEcho)
{
    auto &script = widget<QPlainTextEdit>(QStringLiteral("MemoJavaScript"));
    // The closing line break is what shows an echo. The core holds a single line without it, so
    // writing the core's text back would remove the break the user has just typed.
    script.insertPlainText(QStringLiteral("function ok() {}\n"));
    processEvents();

    EXPECT_EQ(c().memo(QStringLiteral("MemoJavaScript")).lines(), QStringList{QStringLiteral("function ok() {}")});
    EXPECT_EQ(script.toPlainText(), QStringLiteral("function ok() {}\n"));
}

TEST_F(MainWindowTest, GridLabelAndMenuItemsFollowTheirMembers)
{
    auto &grid = c().stringGrid(QStringLiteral("w_Tabelas"));
    grid.setRowCount(2);
    // The member takes the column first and QTableWidget::item() the row first, so cell (0, 1) is
    // read back as item(1, 0).
    grid.setCell(0, 1, QStringLiteral("CLIENTE"));
    grid.setCell(1, 1, QStringLiteral("42"));
    processEvents();
    auto &tables = widget<QTableWidget>(QStringLiteral("w_Tabelas"));
    EXPECT_EQ(tables.columnCount(), 3);
    EXPECT_EQ(tables.rowCount(), 2);
    EXPECT_EQ(tables.item(1, 0)->text(), QStringLiteral("CLIENTE"));
    EXPECT_EQ(tables.item(1, 1)->text(), QStringLiteral("42"));

    // The flag picks the colour: true gives red (255, 0, 0), false gives dark blue (0, 0, 128).
    core->showLineTotal(QStringLiteral("13"), true);
    auto &lineTotal = widget<QLabel>(QStringLiteral("w_TotalLinha"));
    EXPECT_EQ(lineTotal.text(), QStringLiteral("13"));
    EXPECT_EQ(lineTotal.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    core->showLineTotal(QStringLiteral("12"), false);
    EXPECT_EQ(lineTotal.palette().color(QPalette::WindowText), QColor(0, 0, 128));

    auto &users = widget<QAction>(QStringLiteral("CadastrodeUsurios1"));
    EXPECT_EQ(users.text(), QStringLiteral("Cadastro de Usuários"));
    EXPECT_FALSE(users.isEnabled());
    // The menu item is a QAction in the window but a button in the registry, so it is enabled
    // through button().
    c().button(QStringLiteral("CadastrodeUsurios1")).setEnabled(true);
    EXPECT_TRUE(users.isEnabled());
}

TEST_F(MainWindowTest, TheFirstShowingRunsTheLoginOnce)
{
    int logins = 0;
    // The counter takes the place of the login, so the first showing does not wait for one.
    core->setLoginRunner([&] { ++logins; });

    window->show();
    processEvents();
    // Hiding and showing again sends a second show event, which must not start another login.
    window->hide();
    window->show();
    processEvents();

    EXPECT_EQ(logins, 1);
}

TEST_F(MainWindowTest, ClosingTheWindowWritesTheSession)
{
    window->show();
    processEvents();
    widget<QCheckBox>(QStringLiteral("CheckBox6")).click();

    // The window object still exists when the file is read below, so the session is written on
    // closing and not on destruction.
    window->close();

    platform::Session written;
    // The secret is made from the same key file the core was given, so that the session can be
    // read back.
    const platform::ProtectedSecret secret(folders.secretKeyFile);
    platform::SessionFile(QDir(folders.working).filePath(platform::SessionFile::FileName), secret).read(written);
    EXPECT_TRUE(written.contarRegistro);
    EXPECT_EQ(written.sourcePath, QStringLiteral("127.0.0.1:fatura"));
}

} // namespace
