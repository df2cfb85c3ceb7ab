#pragma once

#include "designer/SourceConnection.h"
#include "shell/UserInterface.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QProgressDialog;
class QTableView;

namespace pelmora::shell {
class ComboBox;
}

namespace pelmora::shell::ui {
class QtUserInterface;
}

namespace pelmora::db {
class DatasetModel;
}

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {
class ListaProjetos;
class ProjectCommands;
class ProjetoNovo;
}

namespace pelmora::designer::ui {

// Keeps a list widget in step with a list member: its items, text and index follow the member, and
// what the user picks or types goes to the member, after which `chosen` runs as a user action.
void bindComboBox(QComboBox &widget, shell::ComboBox &list, shell::UserInterface &ui,
                  const std::function<void()> &chosen = {});

// Runs `left` as a user action whenever the widget loses the focus.
void onLeave(QWidget &widget, shell::UserInterface &ui, const std::function<void()> &left);

// "Criar Novo Projeto": the new-project form over its core.
class ProjetoNovoDialog : public QDialog
{
    Q_OBJECT

public:
    ProjetoNovoDialog(ProjetoNovo &form, shell::UserInterface &ui, QWidget *parent = nullptr);

    // Shows the form modally; it closes when the project is created.
    shell::ModalResult run();
};

// "Listagem de Projetos": the user's projects in a grid, with the project's settings and FTP data
// behind "Avançado".
class ListaProjetosDialog : public QDialog
{
    Q_OBJECT

public:
    ListaProjetosDialog(ListaProjetos &list, repository::Dados &dados, shell::UserInterface &ui,
                        QWidget *parent = nullptr);
    ~ListaProjetosDialog() override;

    // Shows the list modally and tells how it was closed: OK when a project was opened.
    shell::ModalResult run();

    QTableView &grid() const { return *m_grid; }

private:
    QWidget *buildProjectPage(repository::Dados &dados, shell::UserInterface &ui);
    QWidget *buildFtpPage(repository::Dados &dados, shell::UserInterface &ui);

    ListaProjetos &m_list;
    QTableView *m_grid;
    std::unique_ptr<db::DatasetModel> m_model;
    shell::ModalResult m_result = shell::ModalResult::Cancel;
};

// The progress of the source connect's record counts: a modal progress dialog with a cancel
// button, kept responsive between two tables.
class CountProgressDialog : public QObject, public CountProgress
{
    Q_OBJECT

public:
    explicit CountProgressDialog(QWidget *parent);
    ~CountProgressDialog() override;

    void begin(int tables) override;
    bool proceed(int index, const QString &table) override;
    void end() override;

private:
    QWidget *m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
};

// Makes the new-project form, the project list and the new-page wizard known to the user interface
// under their form names (each dialog is made on its first showing and kept, with `parent`, the
// main window, as its parent), shows the source connect's counting progress, and closes the main
// window on "Sair".
void registerProjectForms(shell::ui::QtUserInterface &ui, ProjectCommands &commands, QWidget *parent);

} // namespace pelmora::designer::ui
