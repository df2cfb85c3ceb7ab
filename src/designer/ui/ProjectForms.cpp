/*
 * Shows the project dialogs over cores that hold the real state: widgets are bound to a core's
 * named controls, and the core's finished signal closes the dialog. In the project list, the grid
 * and the settings pages work on the same dataset, xProjeto, so they share its current record, and
 * two guarded connections keep the grid's row and the dataset's row equal. User input reaches the
 * cores through runUserAction. The registration at the end ties dialogs to form names, builds them
 * on first use and hands the record-count progress to the source connection.
 */
#include "designer/ui/ProjectForms.h"

#include "db/DatasetModel.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageWizard.h"
#include "designer/Projects.h"
#include "designer/ui/ColumnWidgets.h"
#include "designer/ui/PageWizardForm.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"
#include "shell/ui/QtUserInterface.h"
#include "shell/UserAction.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
using Property = shell::Control::Property;

namespace {

// Enlarges the font in proportion to the label's own, so a default of 10 points gives a bold
// heading of 13.
QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    return label;
}

// Runs a handler when its widget loses the focus.
class LeaveFilter : public QObject
{
public:
    // The filter is a child of the widget it watches, so it is deleted together with it and needs
    // no other owner. The interface is held by reference and has to outlive the widget.
    LeaveFilter(QWidget &widget, shell::UserInterface &ui, std::function<void()> left)
        : QObject(&widget)
        , m_ui(ui)
        , m_left(std::move(left))
    {
        widget.installEventFilter(this);
    }

protected:
    // An event filter runs before the widget handles the event, so the handler is called first.
    // The event is then passed on, and the widget still does its own focus-out work.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            shell::runUserAction(m_ui, m_left);
        return QObject::eventFilter(watched, event);
    }

private:
    shell::UserInterface &m_ui;
    std::function<void()> m_left;
};

// Rows with an odd record number are painted blue-white unless selected. A column made with
// editable false shows its value and offers no editor.
class OddRowDelegate : public QStyledItemDelegate
{
public:
    explicit OddRowDelegate(QObject *parent, bool editable = true)
        : QStyledItemDelegate(parent)
        , m_editable(editable)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A null editor makes the view open nothing, whichever edit trigger was used.
        return m_editable ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Model rows count from 0 and records from 1: row 0 is record 1 and is painted, row 1 is
        // record 2 and keeps the normal background.
        const bool oddRecord = (index.row() + 1) % 2 == 1;
        if (oddRecord && !(option->state & QStyle::State_Selected)) {
            option->backgroundBrush = QColor(0xC4, 0xE1, 0xFF);
            // The fixed light background needs a fixed dark text, or a palette with light text
            // would be unreadable on it.
            option->palette.setColor(QPalette::Text, Qt::black);
        }
    }

private:
    bool m_editable;
};

// A coded column offered as a fixed list; each option shows a text and stores a value.
ColumnComboBox *fixedChoice(db::DataSource &source, const QString &column, const voc::Opcoes &options,
                            shell::UserInterface &ui)
{
    // The box is made non-editable, so the user can pick from the options but cannot type another
    // value.
    auto *choice = new ColumnComboBox(source, column, ui, options);
    choice->setEditable(false);
    return choice;
}

// The button has no parent until its layout is installed in a widget, which then takes ownership.
// It is returned so that the caller can make it the dialog's default button.
QPushButton *addButton(QLayout &layout, shell::ui::ControlBinder &binder, shell::Button &button)
{
    auto *widget = new QPushButton;
    widget->setObjectName(button.name());
    binder.bind(*widget, button);
    layout.addWidget(widget);
    return widget;
}

} // namespace

// Two directions are wired here: changes of the member run `show` or update visibility and
// enabling, and user input runs `take`. Both objects are captured by reference, and each
// connection ends when either of them is destroyed.
void bindComboBox(QComboBox &widget, shell::ComboBox &list, shell::UserInterface &ui,
                  const std::function<void()> &chosen)
{
    const auto show = [&widget, &list] {
        // While the widget is refilled its signals are blocked. Otherwise, in an editable box,
        // clear() would emit an empty edit text, and the handler connected below would write that
        // into the member before its real text was shown.
        const QSignalBlocker quiet(widget);
        QStringList shown;
        for (int index = 0; index < widget.count(); ++index)
            shown.append(widget.itemText(index));
        // The entries are rebuilt when they differ from the member's, so a plain change of text or
        // index leaves the list alone.
        if (shown != list.items()) {
            widget.clear();
            widget.addItems(list.items());
        }
        // An editable box can show a text that is not among its items, so it follows the text. A
        // fixed box follows the index, where -1 shows no choice.
        if (widget.isEditable())
            widget.setCurrentText(list.text());
        else
            widget.setCurrentIndex(list.itemIndex());
    };
    // The signal reports later changes alone, so the present state is copied once here.
    show();
    QObject::connect(&list, &shell::Control::changed, &widget, [show](Property property) {
        if (property == Property::Items || property == Property::Text || property == Property::ItemIndex)
            show();
    });
    widget.setVisible(list.isVisible());
    widget.setEnabled(list.isEnabled());
    widget.setToolTip(list.hint());
    QObject::connect(&list, &shell::Control::changed, &widget, [&widget, &list](Property property) {
        if (property == Property::Visible)
            widget.setVisible(list.isVisible());
        else if (property == Property::Enabled)
            widget.setEnabled(list.isEnabled());
    });
    // The member gets the text before `chosen` runs, so the callback already finds the new choice
    // there. `chosen` is captured by value because the connection outlives this call.
    const auto take = [&list, &ui, chosen](const QString &text) {
        shell::runUserAction(ui, [&] {
            list.setText(text);
            if (chosen)
                chosen();
        });
    };
    // textActivated is emitted when the user picks an entry, not when the program sets one, so
    // `show` cannot start `take`.
    QObject::connect(&widget, &QComboBox::textActivated, &list, take);
    // Typed text is stored as it changes, without running `chosen`, which waits for an entry to be
    // activated.
    if (widget.isEditable())
        QObject::connect(&widget, &QComboBox::editTextChanged, &list, [&list](const QString &text) { list.setText(text); });
}

void onLeave(QWidget &widget, shell::UserInterface &ui, const std::function<void()> &left)
{
    // The widget owns the filter. Calling this twice for one widget installs two filters, and both
    // handlers run.
    new LeaveFilter(widget, ui, left);
}

// ---- ProjetoNovoDialog

ProjetoNovoDialog::ProjetoNovoDialog(ProjetoNovo &form, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(ProjetoNovo::FormName);
    setWindowTitle(u"Criar Novo Projeto"_s);
    shell::ControlRegistry &c = form.controls();
    shell::ui::ControlBinder binder(ui);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading(u"Criar Novo Projeto de Aplicação"_s));
    auto *fields = new QFormLayout;
    layout->addLayout(fields);

    // One name serves as the widget's object name and as the key of the control in the registry,
    // so the two have to be spelled alike.
    const auto edit = [&](const QString &name) {
        auto *widget = new QLineEdit;
        widget->setObjectName(name);
        binder.bind(*widget, c.edit(name));
        return widget;
    };
    const auto list = [&](const QString &name) {
        auto *widget = new QComboBox;
        widget->setObjectName(name);
        bindComboBox(*widget, c.comboBox(name), ui);
        return widget;
    };
    const auto browsing = [&](const QString &name, const QString &button) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit(name));
        auto *browse = new QPushButton(u"..."_s);
        browse->setObjectName(button);
        binder.bind(*browse, c.button(button));
        // The text is set again after binding, so the button shows the dots whatever caption the
        // binding gave it.
        browse->setText(u"..."_s);
        row->addWidget(browse);
        return row;
    };
    fields->addRow(u"Nome do Projeto"_s, edit(u"Nome"_s));
    fields->addRow(u"Caminho de Gravação"_s, edit(u"Caminho"_s));
    fields->addRow(u"Banco de Dados"_s, edit(u"Banco"_s));
    fields->addRow(u"Usuário"_s, edit(u"Usuario"_s));
    fields->addRow(u"Senha"_s, edit(u"Senha"_s));
    fields->addRow(u"Dialeto"_s, list(u"Dialeto"_s));
    fields->addRow(u"Largura da Página"_s, edit(u"Largura"_s));
    fields->addRow(u"Titulo do Projeto"_s, edit(u"Titulo"_s));
    fields->addRow(u"Logomarca do Projeto"_s, browsing(u"Imagem"_s, u"BuscaImagem"_s));
    fields->addRow(u"Tipo do Menu"_s, list(u"TipoMenu"_s));
    fields->addRow(u"Img Pano de Fundo"_s, browsing(u"PanoDeFundo"_s, u"BuscaPanoDeFundo"_s));
    fields->addRow(u"Site"_s, edit(u"Site"_s));
    fields->addRow(u"Linguagem"_s, list(u"Linguagem"_s));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // As the default button it also answers the Enter key.
    addButton(*buttons, binder, c.button(u"Criar"_s))->setDefault(true);
    layout->addLayout(buttons);

    // The dialog is accepted when the core reports that it has finished, not on the click itself.
    // If "Criar" ends without that signal, the form stays open with its input.
    connect(&form, &ProjetoNovo::finished, this, [this] { accept(); });
}

shell::ModalResult ProjetoNovoDialog::run()
{
    // Escape or the window's close button rejects the dialog and so gives Cancel.
    return exec() == QDialog::Accepted ? shell::ModalResult::Ok : shell::ModalResult::Cancel;
}

// ---- ListaProjetosDialog

ListaProjetosDialog::ListaProjetosDialog(ListaProjetos &list, repository::Dados &dados, shell::UserInterface &ui,
                                         QWidget *parent)
    : QDialog(parent)
    , m_list(list)
    , m_grid(new QTableView)
    , m_model(std::make_unique<db::DatasetModel>(dados.xProjeto))
{
    setObjectName(ListaProjetos::FormName);
    setWindowTitle(u"Listagem de Projetos"_s);
    shell::ControlRegistry &c = list.controls();
    shell::ui::ControlBinder binder(ui);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading(u"Lista de Projetos Desenvolvidos"_s));

    // A project's name, folder, database, width and user are corrected in the grid; its key is the
    // server's. A double click opens the project, so a cell is edited by typing or F2.
    m_model->setColumns(list.colunasVisiveis());
    // Actions started by the model take the same route as button clicks, through runUserAction.
    m_model->setActionRunner([&ui](const std::function<void()> &action) { shell::runUserAction(ui, action); });
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setModel(m_model.get());
    m_grid->setItemDelegate(new OddRowDelegate(m_grid));
    // A column's delegate takes precedence over the view's, so column 0 is painted like the rest
    // but cannot be edited.
    m_grid->setItemDelegateForColumn(0, new OddRowDelegate(m_grid, false));
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The settings pages shown by "Avançado" leave the list some rows to work in.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height()
                             + 6 * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth());
    layout->addWidget(m_grid, 1);

    // The guard ends the echo between grid and dataset. If the user goes from row 1 to row 3, the
    // grid moves the dataset to 3, the model reports 3, and this finds the grid already there. A
    // negative row means that there is no current record and leaves the selection as it is.
    const auto selectCurrent = [this](int row) {
        if (row >= 0 && m_grid->currentIndex().row() != row)
            m_grid->selectRow(row);
    };
    connect(m_model.get(), &db::DatasetModel::currentRowChanged, this, selectCurrent);
    // The opposite direction has the same guard: when the dataset moved first, the rows are
    // already equal and moveTo is not called again.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() != m_model->currentRow())
                    m_model->moveTo(current.row());
            });
    // The click is sent to the control of the "AbrirProjeto" button, so a double click and the
    // button run the same code. The first press has already made the clicked row the current one.
    connect(m_grid, &QTableView::doubleClicked, this,
            [&c, &ui] { shell::runUserAction(ui, [&] { c.button(u"AbrirProjeto"_s).click(); }); });
    // The core decides which columns are visible, so the list is asked again after each switch of
    // the advanced view.
    connect(&list, &ListaProjetos::avancadoChanged, this, [this] { m_model->setColumns(m_list.colunasVisiveis()); });

    auto *settings = new shell::ui::PageControlView;
    settings->addPage(buildProjectPage(dados, ui), QString());
    settings->addPage(buildFtpPage(dados, ui), QString());
    // The pages are added first, so the view already has both when it is tied to its control.
    binder.bind(*settings, c.pageControl(u"PageControl1"_s));
    layout->addWidget(settings);

    auto *buttons = new QHBoxLayout;
    addButton(*buttons, binder, c.button(u"Avancado"_s));
    buttons->addStretch();
    addButton(*buttons, binder, c.button(u"AbrirProjeto"_s))->setDefault(true);
    addButton(*buttons, binder, c.button(u"GravarAlteracoes"_s));
    addButton(*buttons, binder, c.button(u"Fechar"_s));
    layout->addLayout(buttons);

    // The result is stored before done(), because done() ends exec() and run() then returns
    // m_result.
    connect(&list, &ListaProjetos::finished, this, [this](shell::ModalResult result) {
        m_result = result;
        done(result == shell::ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
    });
}

// Defined here because the header merely declares DatasetModel, and unique_ptr needs the complete
// type to delete it.
ListaProjetosDialog::~ListaProjetosDialog() = default;

// The fields edit columns of xProjeto directly, not controls of the list's core. The column name
// doubles as the object name, and the delete button is the one widget here that is bound to a
// control.
QWidget *ListaProjetosDialog::buildProjectPage(repository::Dados &dados, shell::UserInterface &ui)
{
    auto *page = new QWidget;
    auto *fields = new QFormLayout(page);
    const auto edit = [&](const QString &column, bool password = false) {
        auto *widget = new ColumnLineEdit(dados.xProjeto, column, ui);
        widget->setObjectName(column);
        // The echo mode changes what is displayed; the field still holds the text as typed.
        if (password)
            widget->setEchoMode(QLineEdit::Password);
        return widget;
    };
    fields->addRow(u"Titulo do Projeto"_s, edit(u"TITULO"_s));
    fields->addRow(u"Tipo do Menu"_s, fixedChoice(dados.xProjeto, u"TIPOMENU"_s, voc::estilosMenuListaProjetos(), ui));
    fields->addRow(u"Logomarca do Projeto"_s, edit(u"IMAGEM"_s));
    fields->addRow(u"Img Pano de Fundo"_s, edit(u"PANODEFUNDO"_s));
    fields->addRow(u"Site"_s, edit(u"SITE"_s));
    fields->addRow(u"Linguagem"_s,
                   fixedChoice(dados.xProjeto, u"TIPO"_s, opcoesDe(voc::linguagensListaProjetos()), ui));
    fields->addRow(u"Banco Externo"_s, edit(u"BANCOEXT"_s));
    // The application database's user goes with its password: opening the project connects with
    // both, and a database on a server refuses an empty user.
    fields->addRow(u"Usuário"_s, edit(u"USUARIO"_s));
    fields->addRow(u"Senha"_s, edit(u"SENHA"_s, true));
    shell::ui::ControlBinder binder(ui);
    auto *remove = new QPushButton;
    binder.bind(*remove, m_list.controls().button(u"DeletarProjeto"_s));
    fields->addRow(QString(), remove);
    return page;
}

// Built like the project page, on the same dataset, with every field tied to a column of the
// current project.
QWidget *ListaProjetosDialog::buildFtpPage(repository::Dados &dados, shell::UserInterface &ui)
{
    auto *page = new QWidget;
    auto *fields = new QFormLayout(page);
    const auto edit = [&](const QString &column) {
        auto *widget = new ColumnLineEdit(dados.xProjeto, column, ui);
        widget->setObjectName(column);
        return widget;
    };
    QLineEdit *host = edit(u"FTP"_s);
    host->setToolTip(u"Exemplo: ftp.meusite.com.br"_s);
    fields->addRow(u"Site FTP"_s, host);
    fields->addRow(u"Usuário"_s, edit(u"USUARIOFTP"_s));
    QLineEdit *password = edit(u"SENHAFTP"_s);
    password->setEchoMode(QLineEdit::Password);
    fields->addRow(u"Senha"_s, password);
    QLineEdit *port = edit(u"PORTAFTP"_s);
    // The validator limits typing to port numbers: 7000 is accepted, and a further 0 is refused
    // because 70000 is above 65535. It is a child of the field and is deleted with it.
    port->setValidator(new QIntValidator(0, 65535, port));
    fields->addRow(u"Porta"_s, port);
    fields->addRow(u"Pasta"_s, edit(u"PASTADESTINO"_s));
    return page;
}

shell::ModalResult ListaProjetosDialog::run()
{
    // The dialog is reused, and Escape or the window's close button does not pass through the
    // finished handler. Without this reset, such a close would return the result of an earlier
    // showing.
    m_result = shell::ModalResult::Cancel;
    // The dataset may have moved while the dialog was hidden, so its current row is selected
    // again. With no current record nothing is selected.
    if (m_model->currentRow() >= 0)
        m_grid->selectRow(m_model->currentRow());
    exec();
    return m_result;
}

// ---- CountProgressDialog

CountProgressDialog::CountProgressDialog(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{
}

// Placed here for the same reason as the list's destructor: QProgressDialog is complete in this
// file and not in the header.
CountProgressDialog::~CountProgressDialog() = default;

// Starts a count with a fresh dialog; one left from an earlier count is destroyed by the
// assignment. The range runs from 0 to the number of tables.
void CountProgressDialog::begin(int tables)
{
    m_dialog = std::make_unique<QProgressDialog>(u"Contando os registros das tabelas..."_s, u"Cancelar"_s, 0, tables,
                                                 m_parent);
    m_dialog->setWindowTitle(u"Contar Registro da Origem"_s);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // A count expected to end within half a second shows no dialog.
    m_dialog->setMinimumDuration(500);
    m_dialog->setValue(0);
}

// Answers whether to go on counting; false means that the user cancelled. The bar stands at
// `index` out of the total given to begin(), so 3 of 12 shows 25 percent.
bool CountProgressDialog::proceed(int index, const QString &table)
{
    // Before begin() and after end() there is no dialog to cancel, so the count continues.
    if (!m_dialog)
        return true;
    m_dialog->setLabelText(u"Contando os registros de %1..."_s.arg(table));
    m_dialog->setValue(index);
    // Pending events are handled before the question below, so a click on "Cancelar" already in
    // the queue counts for this answer.
    QApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void CountProgressDialog::end()
{
    m_dialog.reset();
}

// ---- registration

void registerProjectForms(shell::ui::QtUserInterface &ui, ProjectCommands &commands, QWidget *parent)
{
    repository::Dados &dados = commands.window().dados();
    // The lambda keeps the dialog between calls, hence `mutable`. The QPointer turns null if the
    // parent deletes the dialog, and the next showing then makes a new one. The core is fetched at
    // the first showing, not at registration.
    ui.registerModalForm(ProjetoNovo::FormName, [&ui, &commands, parent, dialog = QPointer<ProjetoNovoDialog>()]() mutable {
        if (!dialog)
            dialog = new ProjetoNovoDialog(commands.projetoNovo(), ui, parent);
        return dialog->run();
    });
    ui.registerModalForm(ListaProjetos::FormName,
                         [&ui, &commands, &dados, parent, dialog = QPointer<ListaProjetosDialog>()]() mutable {
                             if (!dialog)
                                 dialog = new ListaProjetosDialog(commands.listaProjetos(), dados, ui, parent);
                             return dialog->run();
                         });
    ui.registerModalForm(PaginaNova::FormName, [&ui, &commands, parent, dialog = QPointer<PaginaNovaDialog>()]() mutable {
        if (!dialog)
            dialog = new PaginaNovaDialog(commands.paginaNova(), ui, parent);
        return dialog->run();
    });

    // Without a main window there is nothing to close, and the request is left unconnected.
    if (parent)
        QObject::connect(&commands, &ProjectCommands::closeRequested, parent, &QWidget::close);

    SourceConnection &source = commands.sourceConnection();
    auto *progress = new CountProgressDialog(parent);
    source.setProgress(progress);
    // The source holds a bare pointer to the progress object, which the parent may delete first,
    // so it is cleared on destruction. With the source as context, the connection disappears if
    // the source goes first.
    QObject::connect(progress, &QObject::destroyed, &source, [&source] { source.setProgress(nullptr); });
}

} // namespace pelmora::designer::ui
