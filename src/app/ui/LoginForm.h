#pragma once

#include "app/Login.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::app::ui {

// The login form on the screen: a frameless window with rounded corners, a thin view over the
// core login. Every key is seen by the form before its controls; the three panels are buttons that
// turn navy while they have the focus.
class LoginForm : public QDialog
{
    Q_OBJECT

public:
    LoginForm(Senha &senha, shell::UserInterface &ui, QWidget *parent = nullptr);

    // Runs the showing step of the core, then shows the form modally; returns how it was closed.
    shell::ModalResult run();

    // Closing the window in any other way leaves, as "Sair do Sistema" does.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void connectCore();
    void refresh();
    void act(const std::function<void()> &action);
    QWidget *widgetOf(LoginFocus focus) const;
    std::optional<LoginFocus> focusOf(const QWidget *widget) const;

    Senha &m_senha;
    shell::UserInterface &m_ui;
    QLineEdit *m_codigo = nullptr;
    QComboBox *m_nomes = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_logar = nullptr;
    QPushButton *m_limparSenha = nullptr;
    QPushButton *m_sair = nullptr;
};

// Asks the program to end once control is back in its event loop.
void terminateProgram();

// Makes the login the main window's first showing: the form opens over the maximised window, and
// afterwards the user's rights apply and "Abrir Projeto" gets the focus; cancelling ends the program.
void installLogin(designer::FirebirdAsp &window, QWidget &mainWindow,
                  std::function<void()> terminate = terminateProgram);

} // namespace pelmora::app::ui
