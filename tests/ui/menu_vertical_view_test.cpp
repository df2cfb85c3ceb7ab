/*
 * Builds the main window with the vertical menu tab added and checks both directions of the link
 * between widgets and controls. Texts and states set on a control have to appear in its widget,
 * and a click on a widget has to run the handler set on its control. Everything lives in local
 * variables, so the window is destroyed before the core, and the core before the data object.
 */
#include "generation/ui/MenuVerticalView.h"

#include "designer/FirebirdAsp.h"
#include "designer/ui/FirebirdAspWindow.h"
#include "generation/commands/MenuVertical.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace Qt::StringLiterals;

// The main window with the tab "Menu Vertical" installed: its widgets follow their members and
// a click runs the member's command.
TEST(MenuVerticalView, TheTabsWidgetsAreTheirMembers)
{
    TempDir dir;
    const designer::FirebirdAsp::Folders folders {dir.file(u"bin"_s), dir.file(u"trabalho"_s), dir.file(u"config/secret.key"_s)};
    QDir().mkpath(folders.executable);
    QDir().mkpath(folders.working);
    QFile config(QDir(folders.executable).filePath(u"config.ini"_s));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[main]\r\nhtml=about:blank\r\n");
    config.close();
    ScriptedUserInterface ui;
    repository::Dados dados(ui, folders.executable);
    designer::FirebirdAsp core(dados, ui, folders);
    // The commands are installed before FormCreate(), while the matching view comes last because
    // it needs a finished window to add its tab to.
    generation::commands::installMenuVertical(core);
    core.FormCreate();
    designer::ui::FirebirdAspWindow window(core, ui);
    generation::ui::installMenuVerticalView(core, ui, window);

    shell::ControlRegistry &c = core.controls();
    auto *tab = window.findChild<QWidget *>(u"MenuVertical"_s);
    ASSERT_NE(tab, nullptr);
    // Searching from the tab and not from the window also proves that the widgets sit on this tab.
    auto *gera = tab->findChild<QPushButton *>(u"BitBtn10"_s);
    auto *vincula = tab->findChild<QPushButton *>(u"VinculoURL"_s);
    auto *somenteAtivos = tab->findChild<QCheckBox *>(u"CheckBox3"_s);
    auto *memo = tab->findChild<QPlainTextEdit *>(u"MemoMenuVertical"_s);
    ASSERT_TRUE(gera && vincula && somenteAtivos && memo);
    EXPECT_EQ(gera->text(), u"Gerar Tela de Menu Vertical"_s);
    EXPECT_EQ(vincula->text(), u"Vincular Item de menu a Página Abaixo"_s);
    EXPECT_TRUE(somenteAtivos->isChecked());
    c.button(u"BitBtn10"_s).setEnabled(false);
    EXPECT_FALSE(gera->isEnabled());
    c.memo(u"MemoMenuVertical"_s).setText(u"<html>"_s);
    // The memo passes its text to the view only when events are processed; the button above
    // followed at once.
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), u"<html>"_s);

    auto *menuDoSistema = window.findChild<QWidget *>(u"TabMenu"_s);
    ASSERT_NE(menuDoSistema, nullptr);
    auto *gravar = menuDoSistema->findChild<QPushButton *>(u"BotaoGravarProjeto"_s);
    ASSERT_NE(gravar, nullptr);
    EXPECT_EQ(gravar->text(), u"Gravar"_s);
    int cliques = 0;
    // Setting a counting handler on the control shows that the click on the widget goes through
    // it.
    c.button(u"BotaoGravarProjeto"_s).setOnClick([&cliques](shell::Control &) { ++cliques; });
    gravar->click();
    EXPECT_EQ(cliques, 1);
}
