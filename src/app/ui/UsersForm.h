#pragma once

#include <QDialog>
#include <QList>
#include <QStyledItemDelegate>

#include <functional>
#include <initializer_list>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace pelmora::db {
class Dataset;
class DatasetModel;
}

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::app {
class CadUsuarios;
}

namespace pelmora::shell::ui {
class QtUserInterface;
}

namespace pelmora::app::ui {

// Paints the rows with an odd record number (the first, the third, ...) in blue-white with black
// text, unless they are selected.
class OddRecordDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor oddRecordColour();

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The user administration form: the tab "Listagem" with the grid of users, the tab "Cadastro" with
// the user shown, his state, rights, password and project grants, and a navigator for the users.
class UsersForm : public QDialog
{
    Q_OBJECT

public:
    UsersForm(CadUsuarios &cadastro, shell::UserInterface &ui, QWidget *parent = nullptr);
    ~UsersForm() override;

    // The buttons of a navigator, each running that operation of its dataset.
    enum class NavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };

private:
    QWidget *buildListagem();
    QWidget *buildCadastro();
    QWidget *buildNavigator(db::Dataset &dataset, std::initializer_list<NavigatorButton> kinds);
    QTableView *grid(db::DatasetModel &model, const QStringList &columns, const QStringList &titles);
    QLineEdit *boundEdit(const QString &column, bool readOnly = false);
    QCheckBox *boundBox(const QString &caption, const QString &column);
    void refresh();
    void act(const std::function<void()> &action);

    CadUsuarios &m_cadastro;
    shell::UserInterface &m_ui;
    db::DatasetModel *m_usuariosModel = nullptr;
    db::DatasetModel *m_concessoesModel = nullptr;
    QList<std::pair<QLineEdit *, QString>> m_edits;
    QList<std::pair<QCheckBox *, QString>> m_boxes;
    QButtonGroup *m_estado = nullptr;
    QLineEdit *m_senha = nullptr;
    QPlainTextEdit *m_observacao = nullptr;
    int m_observer = 0;
};

// The menu item "Cadastro de Usuários" opens the form modally; the form and its datasets are made on
// first use and kept as long as the main window.
void installUserAdministration(designer::FirebirdAsp &window, shell::ui::QtUserInterface &ui, QWidget &mainWindow);

} // namespace pelmora::app::ui
