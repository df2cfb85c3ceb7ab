/*
 * Opens the program's dialogs, splash form and message boxes as real widgets and checks the texts
 * and results a user would get. Widgets are looked up by object name, so the tests hold those
 * names as well as the captions. Message boxes and file dialogs block in an event loop of their
 * own, so the answer is queued on a zero timer before the blocking call. What the queued code saw
 * is kept in locals or in a MessageBoxAnswer and compared after the call returns.
 */
#include "app/ui/QtDesktop.h"
#include "app/ui/SplashForm.h"
#include "app/ui/WebEngineSetup.h"
#include "designer/ui/AboutBox.h"
#include "shell/ApplicationTitle.h"
#include "shell/ui/QtUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace pelmora;
using namespace pelmora::app::ui;
using namespace pelmora::shell::ui;
using namespace pelmora::designer::ui;

// gtest finds this by argument-dependent lookup in the namespace of QString, so it has to stay at
// global scope, outside the unnamed namespace below.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A missing label gives a text such as "<no Version>" instead of a null dereference, so the
// comparison fails with the name that was not found and the test goes on.
QString labelText(const QWidget &form, const QString &name)
{
    const auto *label = form.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Answers the next message box by the button with the given caption, noting what it showed.
struct MessageBoxAnswer
{
    QString title;
    QString text;
    QStringList buttons;

    // Must come before the call that opens the box, since that call returns only after the box is
    // closed. The lambda keeps this, so the object has to live until the timer has fired.
    void answerWith(const QString &caption)
    {
        QTimer::singleShot(0, [this, caption] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A fatal assertion leaves only this lambda, not the test that queued it.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // The captions are noted before any click, as the click ends the box.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == caption) {
                    button->click();
                    return;
                }
            }
            // No button has the caption: the box is closed all the same, or the caller would stay
            // blocked in it.
            box->reject();
        });
    }
};

TEST(AboutBox, ShowsProductVersionAndComment)
{
    AboutBox about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre..."));
    EXPECT_EQ(labelText(about, QStringLiteral("ProductName")), QStringLiteral("Vastrino"));
    EXPECT_EQ(labelText(about, QStringLiteral("Version")), QStringLiteral("Versão: 1.19"));
    EXPECT_EQ(labelText(about, QStringLiteral("Comments")), QStringLiteral("Comentários"));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));

    // show() does not block as exec() would, so the button can be clicked directly.
    about.show();
    ok->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(SplashForm, ShowsProductVersionAndStatus)
{
    SplashForm splash;
    EXPECT_EQ(labelText(splash, QStringLiteral("ProductName")), QStringLiteral("Sistema Vastrino"));
    EXPECT_EQ(labelText(splash, QStringLiteral("Version")), QStringLiteral("Versão: 1.0"));
    EXPECT_EQ(labelText(splash, QStringLiteral("Status")), QStringLiteral("Abrindo Arquivos... Aguarde"));
    EXPECT_TRUE(splash.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(SplashForm, FlashingLeavesNoWindowBehind)
{
    // No events run between flash() and the check, so a form still waiting on deleteLater would be
    // found in the list.
    SplashForm::flash();
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("SplashForm")) << "the splash is freed";
}

TEST(QtDesktop, TitlesTheApplication)
{
    QtUserInterface ui;
    QtDesktop desktop(ui);
    desktop.setApplicationTitle(shell::ApplicationTitle);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Pelmora"));
}

TEST(WebEngineSetup, ChromiumRunsWithoutSandboxOnlyForRoot)
{
    struct Case
    {
        QByteArray configured;
        bool root;
        QByteArray flags;
    };
    // Root adds --no-sandbox after a space, with no leading space when nothing was configured, and
    // not a second time when it is already there. Without root the flags come back unchanged.
    const Case cases[] = {
        {"", false, ""},
        {"--disable-gpu", false, "--disable-gpu"},
        {"", true, "--no-sandbox"},
        {"--disable-gpu", true, "--disable-gpu --no-sandbox"},
        {"--no-sandbox --disable-gpu", true, "--no-sandbox --disable-gpu"},
    };
    for (const Case &test : cases)
        EXPECT_EQ(chromiumFlags(test.configured, test.root), test.flags) << test.configured.constData() << test.root;
}

// Logging rules hold for the whole process, so a category made here under the same name takes the
// state they give it.
TEST(WebEngineSetup, TheEnginesSetUpAndThePagesConsoleStayQuiet)
{
    // The program's start, as the test runner made it, prepared the engine.
    for (const char *category : {"qt.webenginecontext", "js"})
        EXPECT_FALSE(QLoggingCategory(category).isInfoEnabled()) << category;
}

TEST(QtUserInterface, QuestionsHavePortugueseButtons)
{
    QtUserInterface ui;
    struct Case
    {
        QString answer;
        shell::Choice choice;
    };
    for (const Case &test : {Case{"Sim", shell::Choice::Yes}, Case{"Não", shell::Choice::No},
                             Case{"Cancelar", shell::Choice::Cancel}}) {
        // A fresh object for each question, since the captions are appended and would pile up from
        // one round to the next.
        MessageBoxAnswer answer;
        answer.answerWith(test.answer);
        EXPECT_EQ(ui.confirmOrCancel(QStringLiteral("Gravar as alterações?")), test.choice);
        EXPECT_EQ(answer.text, QStringLiteral("Gravar as alterações?"));
        // Sorted because the test holds which buttons there are, not their order.
        answer.buttons.sort();
        EXPECT_EQ(answer.buttons, QStringList({"Cancelar", "Não", "Sim"}));
    }

    MessageBoxAnswer yesNo;
    yesNo.answerWith(QStringLiteral("Não"));
    EXPECT_FALSE(ui.confirm(QStringLiteral("Excluir a página?")));
    yesNo.buttons.sort();
    EXPECT_EQ(yesNo.buttons, QStringList({"Não", "Sim"}));

    MessageBoxAnswer error;
    error.answerWith(QStringLiteral("OK"));
    ui.showErrorDialog(QStringLiteral("Erro na Abertura de Banco de Dados"));
    EXPECT_EQ(error.title, QStringLiteral("Erro"));
    EXPECT_EQ(error.text, QStringLiteral("Erro na Abertura de Banco de Dados"));
    EXPECT_EQ(error.buttons, QStringList{QStringLiteral("OK")});
}

TEST(QtUserInterface, FileDialogsSpeakPortuguese)
{
    QtUserInterface ui;
    QStringList labels;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // These are the names Qt's own file dialog gives its labels, so the lookup depends on that
        // dialog being used and not a native one.
        for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
            // A missing label adds an empty text, so the list keeps three entries and the
            // comparison shows which one failed.
            labels << (label ? label->text() : QString());
        }
        for (const QAbstractButton *button : dialog->findChildren<QPushButton *>())
            buttons << button->text();
        // Closing without a choice is what makes openFile return nullopt.
        dialog->close();
    });
    shell::FileDialog design;
    design.title = QStringLiteral("Abrir");
    EXPECT_EQ(ui.openFile(design), std::nullopt);
    // text() keeps the ampersand that marks the shortcut letter.
    EXPECT_EQ(labels, QStringList({QStringLiteral("Procurar em:"), QStringLiteral("&Nome do arquivo:"),
                                   QStringLiteral("Arquivos do tipo:")}));
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Abrir"), QStringLiteral("Cancelar")}));
}

TEST(QtUserInterface, ShowsTheFormsItKnows)
{
    QtUserInterface ui;
    // showModal hands back what the function registered under the name returns; a name without one
    // throws.
    ui.registerModalForm(QStringLiteral("Senha"), [] { return shell::ModalResult::Ok; });
    EXPECT_EQ(ui.showModal(QStringLiteral("Senha")), shell::ModalResult::Ok);
    EXPECT_THROW(ui.showModal(QStringLiteral("cad_usuarios")), std::invalid_argument);
}

} // namespace
