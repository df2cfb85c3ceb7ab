#pragma once

#include "shell/UserInterface.h"

#include <QDialog>

namespace pelmora::designer {
class PaginaNova;
}

namespace pelmora::designer::ui {

// "Criar Nova Página": the new-page wizard over its core, with its pages "Nova Página", "Copiar
// Página de" and "Consulta SQL".
class PaginaNovaDialog : public QDialog
{
    Q_OBJECT

public:
    PaginaNovaDialog(PaginaNova &wizard, shell::UserInterface &ui, QWidget *parent = nullptr);

    // Shows the wizard modally; OK when a page was created.
    shell::ModalResult run();

private:
    QWidget *buildNewPage(shell::UserInterface &ui);
    QWidget *buildCopyPage(shell::UserInterface &ui);
    QWidget *buildQueryPage(shell::UserInterface &ui);

    PaginaNova &m_wizard;
};

} // namespace pelmora::designer::ui
