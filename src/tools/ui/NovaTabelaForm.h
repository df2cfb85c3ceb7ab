#pragma once

#include <QDialog>

class QComboBox;

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::tools {
class NovaTabela;
}

namespace pelmora::tools::ui {

// Tells the activations a form runs its activation step for (the user coming to the window) from
// the return from a modal dialog the window opened, such as a message.
class ActivationWatch
{
public:
    // True for an activation event that is not such a return.
    bool activatedByUser(const QWidget &window, const QEvent &event);

private:
    bool m_leftForModal = false;
};

// "Incluir Nova Tabela no Banco de Dados": the names, the type with its description, the size while
// the type is CHAR or VARCHAR, the two boxes and the buttons. An edit the mode leaves to the opener
// is pale yellow and out of the tab order.
class NovaTabelaForm : public QDialog
{
    Q_OBJECT

public:
    NovaTabelaForm(NovaTabela &form, shell::UserInterface &ui, QWidget *parent = nullptr);

    void showAndActivate();

protected:
    bool event(QEvent *event) override;

private:
    void showType();

    NovaTabela &m_form;
    shell::UserInterface &m_ui;
    QComboBox *m_tipo;
    ActivationWatch m_activation;
};

} // namespace pelmora::tools::ui
