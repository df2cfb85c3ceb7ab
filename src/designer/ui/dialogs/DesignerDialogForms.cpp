/*
 * Builds the designer's dialogs as widgets over form objects that hold the logic, and registers
 * them under their form names. A window is made on its first showing and kept for later ones.
 * Those with a run() method activate their form, open modally and return the result the form
 * finished with; the others are shown modeless and return at once. Clicks and keys go to the form
 * through runUserAction, and the form answers with signals that refill, retarget or close the
 * dialog. The windows keep references to forms and data sources, which must outlive them.
 */
#include "designer/ui/dialogs/DesignerDialogForms.h"

#include "designer/dialogs/DesignerDialogs.h"
#include "designer/FirebirdAsp.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "designer/ui/dialogs/FieldMemo.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"
#include "shell/ui/QtUserInterface.h"
#include "shell/UserAction.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;

namespace {

const QColor PickerOddRows(0xDF, 0xE0, 0xE6);
const QColor CatalogOddRows(0xC4, 0xE1, 0xFF);

// A row of the form's buttons, right-aligned, bound to their members.
QHBoxLayout *buttonRow(shell::ControlRegistry &controls, shell::UserInterface &ui, const QStringList &names)
{
    // The row has no parent yet. The buttons get theirs when the caller adds the row to a dialog's
    // layout, so a row that is never added would leak them.
    auto *row = new QHBoxLayout;
    row->addStretch();
    shell::ui::ControlBinder binder(ui);
    for (const QString &name : names) {
        auto *button = new QPushButton;
        button->setObjectName(name);
        // One name serves as object name and as key in the registry, so the names passed in must
        // be those the form registered.
        binder.bind(*button, controls.button(name));
        row->addWidget(button);
    }
    return row;
}

// Closes the dialog when its core finishes, keeping how.
template <typename Form>
void closeOnFinish(QDialog &dialog, Form &form, shell::ModalResult &result)
{
    QObject::connect(&form, &Form::finished, &dialog, [&dialog, &result](shell::ModalResult how) {
        // The result is stored before done(), because done() ends exec() and runModal then reads
        // it. QDialog can tell just accepted from rejected, while the stored value keeps the
        // form's exact answer. The reference must point to a member of the dialog, so that it
        // lives as long as the connection.
        result = how;
        dialog.done(how == shell::ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
    });
}

// Shows a modal dialog after its activation step; a failed activation is shown and the dialog stays
// shut.
shell::ModalResult runModal(QDialog &dialog, shell::UserInterface &ui, shell::ModalResult &result,
                            const std::function<void()> &activate)
{
    // The dialog object is reused, so an Ok from the last showing would still be here. Starting
    // from Cancel also gives the right answer when the dialog is closed without its form
    // finishing, or is not opened at all.
    result = shell::ModalResult::Cancel;
    bool activated = false;
    shell::runUserAction(ui, [&] {
        activate();
        // Reached just when activate() has not thrown; this flag is how the failure gets out of
        // the action.
        activated = true;
    });
    // exec() runs outside the user action above, so the activation is over before the dialog takes
    // input and the clicks inside it start actions of their own.
    if (activated)
        dialog.exec();
    return result;
}

// Args are the constructor arguments that come before the user interface and the parent, in the
// same order. They are captured by reference and used at the first showing, long after this call
// has returned, so pass objects that live as long as the registration, never locals.
template <typename Window, typename... Args>
void registerForm(shell::ui::QtUserInterface &ui, const QString &name, QWidget *parent, Args &...args)
{
    // The lambda is mutable because it stores the window between calls. The QPointer turns null if
    // the parent deletes the window, and the next showing then makes a new one.
    ui.registerModalForm(name, [&ui, &args..., parent, window = QPointer<Window>()]() mutable {
        if (!window)
            window = new Window(args..., ui, parent);
        // Chosen at compile time by whether the class has a run() that can be called:
        // ConsultaCCDialog has one and is modal, CadDominioWindow has none and is merely shown.
        if constexpr (requires { window->run(); }) {
            return window->run();
        } else {
            window->show();
            // A modeless window may already be open behind others; show() alone would not bring it
            // to the front.
            window->raise();
            window->activateWindow();
            return shell::ModalResult::None;
        }
    });
}

} // namespace

// ---- ConsultaCCDialog

ConsultaCCDialog::ConsultaCCDialog(ConsultaCC &form, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_form(form)
    , m_ui(ui)
    , m_tree(new QTreeWidget)
    , m_grid(new DatasetGrid(form.xQuery1, {u"RDB$FIELD_NAME"_s}, ui))
{
    setObjectName(ConsultaCC::FormName);
    setWindowTitle(ConsultaCC::Caption);
    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter;

    auto *tables = new QWidget;
    auto *tablesLayout = new QVBoxLayout(tables);
    tablesLayout->addWidget(new QLabel(u"Tabelas do Banco de Dados"_s));
    m_tree->setObjectName(u"TreeView1"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablesLayout->addWidget(m_tree);
    split->addWidget(tables);

    auto *fields = new QWidget;
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addWidget(new QLabel(u"Listagem de Campos"_s));
    auto *grid = m_grid;
    grid->setObjectName(u"DBGrid1"_s);
    grid->setReadOnly(true);
    grid->setOddRowColour(PickerOddRows);
    grid->setFocusMarksTitles(true);
    fieldsLayout->addWidget(grid);
    split->addWidget(fields);
    layout->addWidget(split, 1);

    auto *box = new QCheckBox;
    box->setObjectName(u"CheckBox1"_s);
    shell::ui::ControlBinder(ui).bind(*box, form.controls().checkBox(u"CheckBox1"_s));
    layout->addWidget(box);
    layout->addLayout(buttonRow(form.controls(), ui, {u"Ok"_s, u"Fim"_s}));

    // The tree starts empty and is filled by this signal. Connecting here, before run() can
    // activate the form, means that a list announced during activation is not missed.
    connect(&form, &ConsultaCC::tabelasChanged, this, &ConsultaCCDialog::showTables);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The text is copied out of the item before the form is called. If the form announces new
        // tables during the call, showTables() clears the tree and deletes the item.
        shell::runUserAction(m_ui, [&] { m_form.TreeViewClick(item->text(0)); });
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        shell::runUserAction(m_ui, [&] { m_form.TreeViewDblClick(item->text(0)); });
    });
    connect(grid, &QTableView::doubleClicked, this, [this] { shell::runUserAction(m_ui, [this] { m_form.DBGridDblClick(); }); });
    // QDialog's own signal, so FormClose runs however the dialog is closed: by a button, Esc or
    // the window frame. The form's finished signal, used below, covers just the closings the form
    // asks for.
    connect(this, &QDialog::finished, this, [this] { m_form.FormClose(); });
    closeOnFinish(*this, form, m_result);
}

void ConsultaCCDialog::showTables()
{
    m_tree->clear();
    for (const QString &table : m_form.tabelas()) {
        auto *item = new QTreeWidgetItem(m_tree, {table});
        // Restores the selection lost by clear(). Setting the current item does not emit
        // itemClicked, so the form is not told of a click nobody made.
        if (table == m_form.tabelaSelecionada())
            m_tree->setCurrentItem(item);
    }
}

shell::ModalResult ConsultaCCDialog::run()
{
    return runModal(*this, m_ui, m_result, [this] {
        m_form.FormActivate();
        // Comes after the activation and is skipped if that throws. With the focus in the grid,
        // its titles take the focused colours when the dialog opens.
        m_grid->setFocus();
    });
}

// ---- EditorMemoTabDialog

EditorMemoTabDialog::EditorMemoTabDialog(EditorMemoTab &form, repository::Dados &dados, shell::UserInterface &ui,
                                         QWidget *parent)
    : QDialog(parent)
    , m_form(form)
    , m_ui(ui)
{
    setObjectName(EditorMemoTab::FormName);
    setWindowTitle(EditorMemoTab::Caption);
    auto *layout = new QVBoxLayout(this);
    auto *memo = new FieldMemo(dados.xCampos, EditorMemoTab::Coluna, ui);
    memo->setObjectName(u"DBMemo1"_s);
    // Makes the memo emit a signal in place of opening its standard menu, so the ready-made lists
    // appear instead.
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    const auto &listas = EditorMemoTab::listasProntas();
    for (int index = 0; index < listas.size(); ++index) {
        // The index is captured by value, one for each entry, because the loop variable is gone
        // when the entry is chosen. It is the position in listasProntas(), which usaListaPronta
        // takes.
        menu->addAction(listas.at(index).item, this, [this, index] {
            shell::runUserAction(m_ui, [this, index] { m_form.usaListaPronta(index); });
        });
    }
    connect(memo, &QWidget::customContextMenuRequested, menu,
            [menu, memo](const QPoint &at) { menu->popup(memo->mapToGlobal(at)); });
    layout->addWidget(memo, 1);
    layout->addLayout(buttonRow(form.controls(), ui, {u"Ok"_s, u"Cancelar"_s, u"Ajuda"_s}));
    closeOnFinish(*this, form, m_result);
}

// Esc and the window's close button arrive here. Rather than closing directly, it presses the
// form's Cancelar button, so the form's cancel logic runs as for a click. The dialog then closes
// through finished and done(), which does not call reject() again; if the form does not finish, it
// stays open.
void EditorMemoTabDialog::reject()
{
    shell::runUserAction(m_ui, [this] { m_form.controls().button(u"Cancelar"_s).press(); });
}

shell::ModalResult EditorMemoTabDialog::run()
{
    return runModal(*this, m_ui, m_result, [this] { m_form.FormActivate(); });
}

// ---- EditorMemoEventosDialog

EditorMemoEventosDialog::EditorMemoEventosDialog(EditorMemoEventos &form, repository::Dados &dados,
                                                 shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_form(form)
    , m_ui(ui)
    , m_heading(new QLabel)
    , m_script(new FieldMemo(dados.xCampos, QString(), ui))
{
    setObjectName(EditorMemoEventos::FormName);
    setWindowTitle(EditorMemoEventos::Caption);
    shell::ControlRegistry &c = form.controls();
    shell::ui::ControlBinder binder(ui);
    auto *layout = new QVBoxLayout(this);
    m_heading->setObjectName(u"Panel2"_s);
    m_heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_heading);

    auto *funcao = new QWidget;
    auto *funcaoLayout = new QVBoxLayout(funcao);
    m_script->setObjectName(u"DBMemo1"_s);
    funcaoLayout->addWidget(m_script, 1);
    funcaoLayout->addLayout(buttonRow(c, ui, {u"MudancaDeCor"_s}));

    auto *lista = new QWidget;
    auto *listaLayout = new QHBoxLayout(lista);
    // This is the same data source the CadFuncoesPadroesWindow grid works on, so both windows
    // share one current record, and the description memo beside the grid reads from it too.
    auto *grid = new DatasetGrid(dados.xFuncoesPadroes, {u"NOME"_s}, ui);
    grid->setObjectName(u"DBGrid1"_s);
    grid->setReadOnly(true);
    listaLayout->addWidget(grid);
    auto *descricao = new FieldMemo(dados.xFuncoesPadroes, u"DESCRICAO"_s, ui);
    descricao->setObjectName(u"DBMemo2"_s);
    descricao->setReadOnly(true);
    auto *descricaoLayout = new QVBoxLayout;
    descricaoLayout->addWidget(descricao, 1);
    descricaoLayout->addLayout(buttonRow(c, ui, {u"Adicionar"_s}));
    listaLayout->addLayout(descricaoLayout, 1);

    auto *pages = new shell::ui::PageControlView;
    pages->setObjectName(u"PageControl1"_s);
    // The order of the addPage calls sets the page numbers: the script is page 0 and the list of
    // functions page 1. Swapping them would change what the bound page control's index refers to.
    pages->addPage(funcao, QString());
    pages->addPage(lista, QString());
    binder.bind(*pages, c.pageControl(u"PageControl1"_s));
    layout->addWidget(pages, 1);
    layout->addLayout(buttonRow(c, ui, {u"Ok"_s, u"Cancelar"_s, u"Ajuda"_s}));

    // Heading and memo change together, so the title always names the column being edited. The
    // signal is connected before run() can activate the form, so a column announced there arrives.
    connect(&form, &EditorMemoEventos::columnChanged, this, [this](const QString &column) {
        m_heading->setText(column);
        m_script->setColumn(column);
    });
    closeOnFinish(*this, form, m_result);
}

// As in EditorMemoTabDialog, closing from the keyboard or the frame goes through the form's
// Cancelar button.
void EditorMemoEventosDialog::reject()
{
    shell::runUserAction(m_ui, [this] { m_form.controls().button(u"Cancelar"_s).press(); });
}

shell::ModalResult EditorMemoEventosDialog::run()
{
    return runModal(*this, m_ui, m_result, [this] { m_form.FormActivate(); });
}

// ---- CadDominioWindow

CadDominioWindow::CadDominioWindow(CadDominio &form, repository::Dados &dados, shell::UserInterface &ui,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(CadDominio::FormName);
    setWindowTitle(CadDominio::Caption);
    // Runs once for the life of the window, as the window is kept between showings. It comes
    // before the grid is built over the form's data source.
    shell::runUserAction(ui, [&form] { form.FormCreate(); });
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"Pesquisar Dominio"_s));
    auto *edit = new QLineEdit;
    edit->setObjectName(u"Pesquisa"_s);
    search->addWidget(edit, 1);
    layout->addLayout(search);
    auto *grid = new DatasetGrid(form.xDominio, CadDominio::colunas(), ui);
    grid->setObjectName(u"DBGrid1"_s);
    grid->setOddRowColour(CatalogOddRows);
    // A fixed list, copied into the grid now; later changes to the vocabulary would not reach the
    // editor.
    grid->setPickList(u"TIPO"_s, vocabulario::tiposCampoDominio());
    layout->addWidget(grid, 1);
    // Fires on each change of the text, so typing "ABC" searches three times, and clearing the box
    // searches with an empty text.
    connect(edit, &QLineEdit::textChanged, this,
            [&form, &ui](const QString &text) { shell::runUserAction(ui, [&] { form.pesquisa(text); }); });
}

// ---- CadFuncoesPadroesWindow

CadFuncoesPadroesWindow::CadFuncoesPadroesWindow(CadFuncoesPadroes &form, repository::Dados &dados,
                                                 shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(CadFuncoesPadroes::FormName);
    setWindowTitle(CadFuncoesPadroes::Caption);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new DatasetGrid(dados.xFuncoesPadroes, CadFuncoesPadroes::colunas(), ui);
    grid->setObjectName(u"DBGrid1"_s);
    grid->setOddRowColour(CatalogOddRows);
    layout->addWidget(grid, 1);

    auto *pages = new shell::ui::PageControlView;
    pages->setObjectName(u"PageControl1"_s);
    auto *funcao = new FieldMemo(dados.xFuncoesPadroes, u"FUNCAO"_s, ui);
    funcao->setObjectName(u"MemoFuncao"_s);
    pages->addPage(funcao, u"Funções"_s);
    auto *lib = new FieldMemo(dados.xFuncoesPadroes, u"LIB"_s, ui);
    lib->setObjectName(u"MemoLib"_s);
    pages->addPage(lib, u"Lib (Biblioteca)"_s);
    auto *descricao = new FieldMemo(dados.xFuncoesPadroes, u"DESCRICAO"_s, ui);
    descricao->setObjectName(u"MemoDescricao"_s);
    pages->addPage(descricao, u"Descrição"_s);
    // These pages are not bound to a form control, so the view's own choice is passed straight
    // back to it to switch the page.
    connect(pages, &shell::ui::PageControlView::tabChosen, pages, &shell::ui::PageControlView::setCurrentIndex);
    layout->addWidget(pages, 1);

    // Connected before FormCreate so that a lock set there is noticed.
    connect(&form, &CadFuncoesPadroes::travaChanged, funcao, [funcao](bool travado) { funcao->setReadOnly(travado); });
    shell::runUserAction(ui, [&form] { form.FormCreate(); });
    // Sets the starting state even if FormCreate raised no signal. The senses are opposite: the
    // signal carries true for locked, while funcaoEditavel() is true for unlocked, hence the
    // negation.
    funcao->setReadOnly(!form.funcaoEditavel());
}

// ---- ConsultaFuncDialog

ConsultaFuncDialog::ConsultaFuncDialog(ConsultaFunc &form, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_form(form)
    , m_ui(ui)
{
    setObjectName(ConsultaFunc::FormName);
    setWindowTitle(ConsultaFunc::Caption);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new DatasetGrid(form.xFuncoesPadroes, {u"NOME"_s, u"ARQUIVO"_s}, ui);
    grid->setObjectName(u"DBGrid1"_s);
    grid->setReadOnly(true);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow(form.controls(), ui, {u"Ok"_s}));
    closeOnFinish(*this, form, m_result);
}

// As no reject() is defined for this dialog, Esc closes it directly, and the result stays at the
// Cancel that runModal started with.
shell::ModalResult ConsultaFuncDialog::run()
{
    return runModal(*this, m_ui, m_result, [this] { m_form.FormActivate(); });
}

// ---- registration

void registerDesignerDialogs(shell::ui::QtUserInterface &ui, FirebirdAsp &window, QWidget *parent)
{
    // The forms must exist before the registrations, which keep references into the returned
    // object and into the window's data. No widget is built here; that waits for the first showing
    // of each name.
    DesignerDialogs &dialogs = installDesignerDialogs(window);
    repository::Dados &dados = window.dados();
    registerForm<ConsultaCCDialog>(ui, ConsultaCC::FormName, parent, dialogs.consultaCC);
    registerForm<EditorMemoTabDialog>(ui, EditorMemoTab::FormName, parent, dialogs.editorMemoTab, dados);
    registerForm<EditorMemoEventosDialog>(ui, EditorMemoEventos::FormName, parent, dialogs.editorMemoEventos, dados);
    registerForm<CadDominioWindow>(ui, CadDominio::FormName, parent, dialogs.cadDominio, dados);
    registerForm<CadFuncoesPadroesWindow>(ui, CadFuncoesPadroes::FormName, parent, dialogs.cadFuncoesPadroes, dados);
    registerForm<ConsultaFuncDialog>(ui, ConsultaFunc::FormName, parent, dialogs.consultaFunc);
}

} // namespace pelmora::designer::ui
