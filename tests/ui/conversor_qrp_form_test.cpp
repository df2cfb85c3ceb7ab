/*
 * Tests the converter from a report layout to PHP, first as a menu item of the main window and
 * then as a form of its own. The fixture writes a configuration, builds the repository and the
 * core on it and installs the converter. The menu test uses scripted answers to look at the
 * controls while the window is open. The form test registers the real window with Qt, then makes a
 * second form on the scripted interface so that its messages can be read.
 */
#include "generation/ui/QrpPhpForm.h"

#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/ui/QtUserInterface.h"
#include "designer/FirebirdAsp.h"
#include "designer/ui/FirebirdAspWindow.h"
#include "generation/commands/ConversorQRPMenu.h"
#include "repository/Dados.h"

#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// The main window over a core made as the program makes it, with the converter's menu item.
class ConversorQrpFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(folders.executable);
        QDir().mkpath(folders.working);
        QFile config(QDir(folders.executable).filePath(u"config.ini"_s));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[main]\r\nhtml=about:blank\r\nautor=Equipe\r\n");
        // Closing writes the buffered text to disk before the objects below are built on that
        // folder.
        config.close();
        dados = std::make_unique<repository::Dados>(ui, folders.executable);
        core = std::make_unique<designer::FirebirdAsp>(*dados, ui, folders);
        // The converter is installed before FormCreate runs, and the window is made later on the
        // finished core.
        generation::commands::installConversorQRP(*core);
        core->FormCreate();
    }

    void TearDown() override
    {
        // The core holds a reference to dados, so it has to go first.
        core.reset();
        dados.reset();
    }

    QString layoutFile(const QByteArray &bytes)
    {
        const QString path = dir.file(u"FICHA.TXT"_s);
        QFile file(path);
        // ASSERT_TRUE cannot be used in a function that returns a value. The file is closed by its
        // destructor on return, before the form reads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Members are initialised in the order of declaration, and folders takes its paths from dir,
    // so dir must stay above it.
    TempDir dir;
    designer::FirebirdAsp::Folders folders {dir.file(u"bin"_s), dir.file(u"trabalho"_s), dir.file(u"config/secret.key"_s)};
    ScriptedUserInterface ui;
    std::unique_ptr<repository::Dados> dados;
    std::unique_ptr<designer::FirebirdAsp> core;
};

} // namespace

TEST_F(ConversorQrpFormTest, TheMenuItemHidesTheWorkAreaAndOpensTheWindow)
{
    designer::ui::FirebirdAspWindow window(*core, ui);
    shell::ControlRegistry &c = core->controls();
    // Both are made visible first; otherwise finding them hidden would prove nothing.
    c.pageControl(u"PageControl1"_s).setVisible(true);
    c.panel(u"PanelWeb"_s).setVisible(true);
    bool hidden = false;
    // The callback runs while the modal window counts as open, so it records whether the work area
    // was hidden by then and not just afterwards.
    ui.answerModal(shell::ModalResult::None, [&] {
        hidden = !c.pageControl(u"PageControl1"_s).isVisible() && !c.panel(u"PanelWeb"_s).isVisible();
    });
    QAction *item = window.findChild<QAction *>(u"ConverterQRPparaPHP1"_s);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), u"Converter QRP para PHP"_s);
    item->trigger();
    EXPECT_TRUE(hidden);
    ASSERT_FALSE(ui.shown().isEmpty());
    EXPECT_EQ(ui.shown().last().text, generation::commands::ConversorQRPForm);
}

TEST_F(ConversorQrpFormTest, GerarFillsTheSkeletonAndAMissingFileIsNamed)
{
    shell::ui::QtUserInterface qtUi;
    QWidget parent;
    generation::ui::registerConversorQRP(qtUi, *core, &parent);
    qtUi.showModal(generation::commands::ConversorQRPForm);
    auto *form = parent.findChild<generation::ui::QrpPhpForm *>(u"QRP_PHP"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), u"Exportar DFM para PHP"_s);
    qtUi.showModal(generation::commands::ConversorQRPForm);
    // The second showModal must bring back the same form instead of adding another to the parent.
    EXPECT_EQ(parent.findChildren<generation::ui::QrpPhpForm *>().size(), 1);
    form->close();

    generation::ui::QrpPhpForm own(ui, u"Equipe"_s);
    auto &arquivo = *own.findChild<QLineEdit *>(u"w_Arquivo"_s);
    auto &memoPHP = *own.findChild<QPlainTextEdit *>(u"MemoPHP"_s);
    auto &memoQRP = *own.findChild<QPlainTextEdit *>(u"MemoQRP"_s);
    EXPECT_EQ(arquivo.text(), u"C:\\QUENROP\\ATENDIMENTO\\XFICHA_ZURUZAVAZA.TXT"_s);
    // The bytes E7 and E3 are single-byte codes for ç and ã, so the test also covers decoding to
    // Unicode. Each escape ends where the next character is no hexadecimal digit, as with the "o"
    // after E3.
    arquivo.setText(layoutFile("object QRFicha: TQuickRep\r\n  ReportTitle = 'Ficha de Aten\xE7\xE3o'\r\n"
                               "  object Cabecalho: TQRBand\r\n  end\r\nend\r\n"));
    own.findChild<QPushButton *>(u"BitBtn1"_s)->click();
    // The whole property line becomes the title, with its apostrophes escaped for HTML.
    EXPECT_TRUE(memoPHP.toPlainText().contains(u"<title>ReportTitle = &#039;Ficha de Atenção&#039;</title>"_s))
        << memoPHP.toPlainText().toStdString();
    EXPECT_TRUE(memoPHP.toPlainText().contains(u"    <div class=\"Cabecalho\">\n    </div>"_s));
    EXPECT_TRUE(memoQRP.toPlainText().startsWith(u"object QRFicha: TQuickRep"_s));

    const QString before = memoPHP.toPlainText();
    const QString missing = dir.file(u"NADA.TXT"_s);
    arquivo.setText(missing);
    own.findChild<QPushButton *>(u"BitBtn1"_s)->click();
    ASSERT_FALSE(ui.shown().isEmpty());
    EXPECT_EQ(ui.shown().last().text, u"Não foi possível abrir o arquivo: "_s + missing);
    // A file that cannot be opened leaves both memos with the previous conversion.
    EXPECT_EQ(memoPHP.toPlainText(), before);
    EXPECT_TRUE(memoQRP.toPlainText().startsWith(u"object QRFicha"_s));
}
