#pragma once

#include "tools/ui/NovaTabelaForm.h"

#include <QDialog>

class QTreeWidget;

namespace pelmora::shell::ui {
class QtUserInterface;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::tools {
class ManipularDados;
}

namespace pelmora::tools::ui {

// "Manipulador de Banco de Dados": the tables' tree, the column list and the actions with the pages
// "Comando", "Dados" and "I.A.". Every activation of the window by the user (not the return from a
// message it showed) lists the tables again.
class ManipularDadosForm : public QDialog
{
    Q_OBJECT

public:
    ManipularDadosForm(ManipularDados &form, shell::UserInterface &ui, QWidget *parent = nullptr);

    // Modal, or brought to the front when it is already shown.
    void showModalOrRaise();
    void showModeless();

protected:
    bool event(QEvent *event) override;

private:
    void showTables();

    ManipularDados &m_form;
    shell::UserInterface &m_ui;
    QTreeWidget *m_tree;
    ActivationWatch m_activation;
};

// Makes the manipulator and its table editor known to the user interface under their form names;
// both are made on first showing and kept.
void registerManipularDados(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::tools::ui
