#pragma once

#include "shell/UserInterface.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace pelmora::shell::ui {
class QtUserInterface;
}

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {
class CadDominio;
class CadFuncoesPadroes;
class ConsultaCC;
class ConsultaFunc;
class EditorMemoEventos;
class EditorMemoTab;
class FirebirdAsp;
}

namespace pelmora::designer::ui {

class DatasetGrid;
class FieldMemo;

// "Consulta de Campos": the source tables in a tree, the chosen table's columns in a grid.
class ConsultaCCDialog : public QDialog
{
    Q_OBJECT

public:
    ConsultaCCDialog(ConsultaCC &form, shell::UserInterface &ui, QWidget *parent = nullptr);
    shell::ModalResult run();

private:
    void showTables();

    ConsultaCC &m_form;
    shell::UserInterface &m_ui;
    QTreeWidget *m_tree;
    DatasetGrid *m_grid;
    shell::ModalResult m_result = shell::ModalResult::Cancel;
};

// "Editor de Lista de String": the field's value list, with the ready lists in a pop-up menu.
class EditorMemoTabDialog : public QDialog
{
    Q_OBJECT

public:
    EditorMemoTabDialog(EditorMemoTab &form, repository::Dados &dados, shell::UserInterface &ui,
                        QWidget *parent = nullptr);
    shell::ModalResult run();

protected:
    // Esc and the window's close button cancel as "&Cancelar" does.
    void reject() override;

private:
    EditorMemoTab &m_form;
    shell::UserInterface &m_ui;
    shell::ModalResult m_result = shell::ModalResult::Cancel;
};

// "Editor de Eventos": the field's event script and the catalog of standard functions.
class EditorMemoEventosDialog : public QDialog
{
    Q_OBJECT

public:
    EditorMemoEventosDialog(EditorMemoEventos &form, repository::Dados &dados, shell::UserInterface &ui,
                            QWidget *parent = nullptr);
    shell::ModalResult run();

protected:
    // Esc and the window's close button cancel as "&Cancelar" does.
    void reject() override;

private:
    EditorMemoEventos &m_form;
    shell::UserInterface &m_ui;
    QLabel *m_heading;
    FieldMemo *m_script;
    shell::ModalResult m_result = shell::ModalResult::Cancel;
};

// "Cadastro de Dominios": the domain catalog, shown beside the main window.
class CadDominioWindow : public QDialog
{
    Q_OBJECT

public:
    CadDominioWindow(CadDominio &form, repository::Dados &dados, shell::UserInterface &ui, QWidget *parent = nullptr);
};

// "Cadastro de Funções": the catalog of standard functions, shown beside the main window.
class CadFuncoesPadroesWindow : public QDialog
{
    Q_OBJECT

public:
    CadFuncoesPadroesWindow(CadFuncoesPadroes &form, repository::Dados &dados, shell::UserInterface &ui,
                            QWidget *parent = nullptr);
};

// "Lista de Funções": picks a standard function.
class ConsultaFuncDialog : public QDialog
{
    Q_OBJECT

public:
    ConsultaFuncDialog(ConsultaFunc &form, shell::UserInterface &ui, QWidget *parent = nullptr);
    shell::ModalResult run();

private:
    ConsultaFunc &m_form;
    shell::UserInterface &m_ui;
    shell::ModalResult m_result = shell::ModalResult::Cancel;
};

// Installs the designer's dialogs on the window and makes them known to the user interface under their form names. Each is made on
// its first showing and kept, with `parent` (the main window) as its parent. The two catalogs open
// beside the main window: showing them returns at once with ModalResult::None.
void registerDesignerDialogs(shell::ui::QtUserInterface &ui, FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::designer::ui
