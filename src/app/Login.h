#pragma once

#include "platform/ExecutableDir.h"
#include "shell/UserInterface.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::repository {
class Dados;
}

namespace pelmora::app {

// The controls of the login form that can hold the focus, in their tab order.
enum class LoginFocus { Codigo, Nome, Password, PanelLogar, PanelLimparSenha, PanelSair };

// The keys the form previews before its controls see them.
enum class LoginKey { Enter, Escape, Other };

// The login form without its display: the user code, the list of active users, the password, the
// failed attempts of this run and which control has the focus. The user is identified by code or
// by name; the password is checked against the user shown, and the tenth wrong password of the run
// ends the program.
class Senha : public QObject
{
    Q_OBJECT

public:
    // One row of the name list.
    struct ListedUser
    {
        int id = 0;
        QString nome;

        friend bool operator==(const ListedUser &, const ListedUser &) = default;
    };

    // terminate asks the program to end (the tenth wrong password). user.ini is read from
    // settingsFolder.
    Senha(repository::Dados &dados, shell::UserInterface &ui, std::function<void()> terminate,
          QString settingsFolder = platform::executableDir());

    // Showing the form: lists the active users (the first access to the repository), then
    // pre-fills the code and the password from user.ini and puts the focus where the user goes on.
    void FormShow();

    // The code edit w_Codigo: at most eight characters.
    QString codigo() const { return m_codigo; }
    void setCodigo(const QString &text);
    // Leaving the code edit: finds the user of the code and shows him in the name list.
    void w_CodigoExit();

    // The name list DBLookupComboBox1: the active users by name, and the one shown.
    QList<ListedUser> nomes() const;
    std::optional<int> usuarioMostrado() const { return m_usuarioMostrado; }
    // Choosing a name: the user becomes current and his code goes into the code edit.
    void escolherNome(int id);

    QString password() const { return m_password; }
    void setPassword(const QString &text);

    // Wrong passwords so far in this form.
    int vezes() const { return m_vezes; }

    LoginFocus focus() const { return m_focus; }
    // The user moves the focus (a click, the tab key); leaving the code edit checks the code.
    void moveFocus(LoginFocus target);

    // The panels, their labels and pictures.
    void PanelLogarClick();
    void PanelSairClick();
    void PanelLimparSenhaClick();
    // A key pressed while the control that has the focus would receive it.
    void keyPressed(LoginKey key);

    // None while the form is open; Ok once a user is logged in; Cancel when the user leaves (or
    // the program was asked to end).
    shell::ModalResult modalResult() const { return m_modalResult; }

    // The account name of the session, or a notice in its place when it cannot be read.
    static QString ObtemUsuarioWindows();

signals:
    // The code, the name shown or the password changed from here (not by the view).
    void changed();
    // The form puts the focus on a control.
    void focusRequested(pelmora::app::LoginFocus target);
    // The form closes with this result.
    void finished(pelmora::shell::ModalResult result);

private:
    enum class Path { Logar, Enter, OtherKey };

    void readUserIni();
    bool locateCodigo();
    bool locateUsuarioMostrado();
    void checkPassword(Path path);
    bool passwordMatches() const;
    void countWrongPassword();
    void refuse(const QString &message, LoginFocus focus);
    void logIn();
    void requestFocus(LoginFocus target);
    void close(shell::ModalResult result);
    void error(const QString &message);

    db::Dataset &m_usuarios;
    shell::UserInterface &m_ui;
    std::function<void()> m_terminate;
    QString m_settingsFolder;

    QString m_codigo;
    std::optional<int> m_usuarioMostrado;
    QString m_password;
    int m_vezes = 0;
    LoginFocus m_focus = LoginFocus::Codigo;
    shell::ModalResult m_modalResult = shell::ModalResult::None;
};

// A right column of USUARIOS and the main-window menu item it enables.
struct MenuRight
{
    QString column;
    QString menuItem;
};
const QList<MenuRight> &menuRights();

// The main window's first showing after the login form closed. Cancel ends the program (terminate)
// and stops the showing silently. Ok enables each menu item exactly when the logged user's right is
// "S" and keeps the user's id as codusuario; the focus then goes to the returned member, the
// shortcut button "Abrir Projeto".
QString concluirLogin(designer::FirebirdAsp &window, shell::ModalResult result, const std::function<void()> &terminate);

} // namespace pelmora::app
