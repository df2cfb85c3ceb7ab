/*
 * Drives the login form from inside its own modal loop: a test queues its steps with whileShown
 * and then calls run(), which returns once the form has closed. Senha holds the state of the login
 * and the form shows it, so the tests read both to see that an action on a widget arrived. Users
 * and the user ini are written before the form is made, as it opens filled in from them.
 */
#include "app/users_fixture.h"

#include "app/Login.h"
#include "app/ui/LoginForm.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace pelmora;
using namespace pelmora::app;
using namespace pelmora::app::ui;

namespace {

// Runs the steps once the form's modal loop is running; a form still open afterwards is left.
void whileShown(LoginForm &form, const std::function<void()> &steps)
{
    // The form is also the timer's context, so the steps are dropped if it is destroyed before
    // they run.
    QTimer::singleShot(0, &form, [&form, steps] {
        steps();
        // Reached even when a step stopped on a fatal assertion, so run() returns and the test
        // cannot hang.
        if (form.isVisible())
            form.reject();
    });
}

void press(QWidget &widget, Qt::Key key, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &event);
}

void type(QWidget &widget, const QString &text)
{
    // A line edit inserts the text of the event and does not look at the key code, so Key_unknown
    // will do for each character.
    for (const QChar character : text)
        press(widget, Qt::Key_unknown, QString(character));
}

} // namespace

// Adds nothing to the repository fixture, which supplies dados, ui, dir and the helpers for users
// and the ini.
class LoginFormTest : public RepositoryTest
{
};

TEST_F(LoginFormTest, OpensPreFilledAndLogarReachesTheLogin)
{
    addUser(QStringLiteral("Ana"), QStringLiteral("ana"));
    // The ini names user 1, which is Ana as the first user added.
    writeUserIni(QStringLiteral("[main]\r\nusuario=1\r\nsenha=ana\r\n"));
    Senha senha(*dados, ui, {}, dir.path());
    LoginForm form(senha, ui);

    whileShown(form, [&] {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Senha de Acesso ao Sistema"));
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_FALSE(form.mask().isEmpty()) << "rounded corners";
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("w_Codigo"))->text(), QStringLiteral("1"));
        EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"))->currentText(), QStringLiteral("Ana"));
        // The password came from the ini and none is typed, so this click alone has to close the
        // form with Ok.
        form.findChild<QPushButton *>(QStringLiteral("PanelLogar"))->click();
    });
    EXPECT_EQ(form.run(), shell::ModalResult::Ok);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LoginFormTest, TheFormSeesEnterAndEscapeFirst)
{
    const int ana = addUser(QStringLiteral("Ana"), QStringLiteral("ana"));
    Senha senha(*dados, ui, {}, dir.path());
    LoginForm form(senha, ui);

    whileShown(form, [&] {
        auto *nomes = form.findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"));
        ASSERT_EQ(nomes->count(), 1);
        // Qt emits activated only for a choice by the user, so it is raised by hand; setting the
        // index would not send it.
        emit nomes->activated(0);
        EXPECT_EQ(senha.usuarioMostrado(), ana);
        auto *password = form.findChild<QLineEdit *>(QStringLiteral("Password"));
        type(*password, QStringLiteral("errada"));
        EXPECT_EQ(senha.password(), QStringLiteral("errada"));
        // The key goes to the password edit and not to the form, yet it has to start the login. A
        // wrong password costs one attempt, empties the edit and leaves the form open.
        press(*password, Qt::Key_Return);
        EXPECT_EQ(messages(), QList<ScriptedUserInterface::Shown> {errorMessage(QStringLiteral("Senha Invalida. restam 9 vezes"))});
        EXPECT_TRUE(password->text().isEmpty());
        EXPECT_TRUE(form.isVisible());
        press(*password, Qt::Key_Escape);
        // The form is already closed here, so whileShown does not reject it and the Cancel from
        // run() comes from Escape.
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(form.run(), shell::ModalResult::Cancel);
}
