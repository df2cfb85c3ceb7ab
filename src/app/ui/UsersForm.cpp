/*
 * Shows and edits the users and their project grants in a dialog with two tabs, over the datasets
 * of `CadUsuarios`. A change in a control goes through `act`, which runs it as a user action and
 * then calls `refresh` to copy the record back into the controls. The dataset's observer calls
 * `refresh` too, so moving to another user updates the same controls. Signals are chosen or
 * blocked so that this copying does not count as new input. `UsersFormOwner` creates datasets and
 * dialog at the first opening and keeps them for later ones.
 */
#include "app/ui/UsersForm.h"

#include "app/UserAdministration.h"
#include "db/DatasetModel.h"
#include "designer/FirebirdAsp.h"
#include "shell/ui/QtUserInterface.h"
#include "shell/UserAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace pelmora::app::ui {

using namespace Qt::StringLiterals;

namespace {

using NavigatorButton = UsersForm::NavigatorButton;

QString captionOf(NavigatorButton kind)
{
    switch (kind) {
    case NavigatorButton::First: return u"Primeiro"_s;
    case NavigatorButton::Prior: return u"Anterior"_s;
    case NavigatorButton::Next: return u"Próximo"_s;
    case NavigatorButton::Last: return u"Último"_s;
    case NavigatorButton::Insert: return u"Incluir"_s;
    case NavigatorButton::Delete: return u"Excluir"_s;
    case NavigatorButton::Edit: return u"Alterar"_s;
    case NavigatorButton::Post: return u"Gravar"_s;
    case NavigatorButton::Cancel: return u"Cancelar"_s;
    }
    return {};
}

} // namespace

QColor OddRecordDelegate::oddRecordColour()
{
    return QColor(0xC4, 0xE1, 0xFF);
}

// The base call fills the option from the model, so the colours must be set after it. Row 0 is
// record 1 and is tinted, row 1 is record 2 and stays plain. A selected row keeps its highlight.
void OddRecordDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Record numbers count from 1: the first row is an odd record.
    if (index.row() % 2 == 0 && !(option->state & QStyle::State_Selected)) {
        option->backgroundBrush = oddRecordColour();
        // The tint is always light, so the text is made black; a dark theme's pale text would be
        // hard to read on it.
        option->palette.setColor(QPalette::Text, Qt::black);
    }
}

// The models come first because the page builders hand them to `grid`. The observer is added last,
// as `refresh` uses controls that `buildCadastro` creates.
UsersForm::UsersForm(CadUsuarios &cadastro, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_cadastro(cadastro)
    , m_ui(ui)
{
    setObjectName(CadUsuarios::FormName);
    setWindowTitle(CadUsuarios::FormName);

    m_usuariosModel = new db::DatasetModel(cadastro.xUsuarios, this);
    m_concessoesModel = new db::DatasetModel(cadastro.xProjetoUsuario, this);
    // Edits made inside a grid take the same path through `act` as those of the other controls.
    for (db::DatasetModel *model : {m_usuariosModel, m_concessoesModel})
        model->setActionRunner([this](const std::function<void()> &action) { act(action); });

    auto *tabs = new QTabWidget(this);
    tabs->addTab(buildListagem(), u"Listagem"_s);
    tabs->addTab(buildCadastro(), u"Cadastro"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    using enum NavigatorButton;
    layout->addWidget(buildNavigator(cadastro.Usuarios, {First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel}));

    m_observer = cadastro.xUsuarios.addObserver([this](db::Field *) { refresh(); }, [this] { refresh(); });
    refresh();
}

// The observer's callbacks hold this form, and the dataset outlives it, so they must be removed
// before the form is gone.
UsersForm::~UsersForm()
{
    m_cadastro.xUsuarios.removeObserver(m_observer);
}

// The refresh afterwards shows what the core now holds, which may differ from what was typed.
void UsersForm::act(const std::function<void()> &action)
{
    shell::runUserAction(m_ui, action);
    refresh();
}

// Ties the view's current row and the dataset's record together in both directions. This does not
// go round in circles: selecting the row that is already current raises no further
// `currentRowChanged`.
QTableView *UsersForm::grid(db::DatasetModel &model, const QStringList &columns, const QStringList &titles)
{
    model.setColumns(columns, titles);
    auto *view = new QTableView(this);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    // `setModel` gives the view a new selection model, so this connection has to be made after it.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&model](const QModelIndex &current) {
                if (current.isValid())
                    model.moveTo(current.row());
            });
    connect(&model, &db::DatasetModel::currentRowChanged, view, [view](int row) {
        // A negative row stands for no current record and leaves the selection alone.
        if (row >= 0)
            view->selectRow(row);
    });
    return view;
}

QWidget *UsersForm::buildListagem()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    // The list only shows and selects users; their fields are changed on the other tab.
    m_usuariosModel->setReadOnly(true);
    QTableView *usuarios = grid(*m_usuariosModel,
                                {u"ID"_s, u"NOME"_s, u"CPF"_s, u"NASCIMENTO"_s, u"CELULAR"_s, u"ATIVO"_s}, {});
    usuarios->setObjectName(u"GradeUsuarios"_s);
    layout->addWidget(usuarios);
    return page;
}

// Binds an edit to a column, which also serves as its object name. Read-only edits are added to
// `m_edits` as well, so `refresh` fills them although they write nothing.
QLineEdit *UsersForm::boundEdit(const QString &column, bool readOnly)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(column);
    edit->setReadOnly(readOnly);
    if (!readOnly) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, column] {
            // `editingFinished` also comes when the focus just passes through. The comparison
            // keeps that from writing an unchanged value to the record.
            if (edit->text() != m_cadastro.Usuarios.fieldByName(column).asString())
                act([this, edit, column] { m_cadastro.setColuna(column, edit->text()); });
        });
    }
    m_edits.append({edit, column});
    return edit;
}

QCheckBox *UsersForm::boundBox(const QString &caption, const QString &column)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(column);
    // `clicked` comes from the user only, whereas `toggled` would also answer the `setChecked` in
    // `refresh` and write the value back.
    connect(box, &QCheckBox::clicked, this,
            [this, column](bool ticked) { act([this, column, ticked] { m_cadastro.marcar(column, ticked); }); });
    m_boxes.append({box, column});
    return box;
}

QWidget *UsersForm::buildCadastro()
{
    auto *page = new QWidget(this);

    auto *dados = new QFormLayout;
    dados->addRow(u"Codigo"_s, boundEdit(u"ID"_s, true));
    dados->addRow(u"C.P.F.(M.F.)"_s, boundEdit(u"CPF"_s));
    dados->addRow(u"Nome"_s, boundEdit(u"NOME"_s));
    // Not made with `boundEdit`: the field shows the new password held by the core, not the
    // contents of a column, and passes it on at each keystroke.
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(u"SENHA"_s);
    m_senha->setEchoMode(QLineEdit::Password);
    connect(m_senha, &QLineEdit::textEdited, this,
            [this](const QString &text) { act([this, text] { m_cadastro.setNovaSenha(text); }); });
    dados->addRow(u"Senha"_s, m_senha);
    dados->addRow(u"Nascimento"_s, boundEdit(u"NASCIMENTO"_s));
    dados->addRow(u"Celular"_s, boundEdit(u"CELULAR"_s));
    dados->addRow(u"e-mail"_s, boundEdit(u"EMAIL"_s));
    dados->addRow(u"Cidade"_s, boundEdit(u"CIDADE"_s));
    dados->addRow(u"Bairro"_s, boundEdit(u"BAIRRO"_s));

    auto *estado = new QGroupBox(u"Estado"_s, this);
    auto *estadoLayout = new QVBoxLayout(estado);
    m_estado = new QButtonGroup(this);
    for (int index = 0; index < CadUsuarios::estados().size(); ++index) {
        auto *option = new QRadioButton(CadUsuarios::estados().at(index), estado);
        // The button's id is its position in `estados()`, the same number that `setEstado` takes
        // and `estado` returns.
        m_estado->addButton(option, index);
        estadoLayout->addWidget(option);
    }
    connect(m_estado, &QButtonGroup::idClicked, this,
            [this](int index) { act([this, index] { m_cadastro.setEstado(index); }); });

    auto *direitos = new QVBoxLayout;
    direitos->addWidget(boundBox(CadUsuarios::solicitarSenha().caption, CadUsuarios::solicitarSenha().column));
    for (const CadUsuarios::Marcador &direito : CadUsuarios::direitos())
        direitos->addWidget(boundBox(direito.caption, direito.column));

    auto *ultimos = new QFormLayout;
    ultimos->addRow(u"Ultimo Projeto"_s, boundEdit(u"ULTIMOPROJETO"_s, true));
    ultimos->addRow(u"Ultimo Sistema"_s, boundEdit(u"ULTIMOSISTEMA"_s, true));
    ultimos->addRow(u"Ultimo Página"_s, boundEdit(u"ULTIMAPAGINA"_s, true));

    m_observacao = new QPlainTextEdit(this);
    m_observacao->setObjectName(u"OBSERVACAO"_s);
    // `textChanged` also fires when the program sets the text, so `refresh` must block this signal
    // or each move to another user would write the note back.
    connect(m_observacao, &QPlainTextEdit::textChanged, this, [this] {
        act([this] { m_cadastro.setColuna(u"OBSERVACAO"_s, m_observacao->toPlainText()); });
    });

    auto *lado = new QVBoxLayout;
    lado->addWidget(estado);
    lado->addLayout(direitos);
    lado->addLayout(ultimos);

    auto *topo = new QHBoxLayout;
    topo->addLayout(dados, 2);
    topo->addLayout(lado, 1);

    QTableView *concessoes = grid(*m_concessoesModel,
                                  {u"ID"_s, u"USUARIO"_s, u"PROJETO"_s, u"NOME"_s, u"USER1"_s, u"DATAUSER1"_s,
                                   u"IP1"_s, u"VERSAO1"_s},
                                  {});
    concessoes->setObjectName(u"GradeProjetos"_s);
    // A view does not take ownership of its delegate; the parent given here frees it.
    concessoes->setItemDelegate(new OddRecordDelegate(concessoes));

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(topo);
    layout->addWidget(m_observacao);
    layout->addWidget(concessoes);
    using enum NavigatorButton;
    // This bar has no movement buttons; the current grant is chosen by selecting a row in the grid
    // above.
    layout->addWidget(buildNavigator(m_cadastro.Projeto_Usuario, {Insert, Delete, Post, Cancel}));
    return page;
}

// Builds a bar with the given buttons in the given order. The click handlers keep a reference to
// the dataset, which must therefore outlive the form.
QWidget *UsersForm::buildNavigator(db::Dataset &dataset, std::initializer_list<NavigatorButton> kinds)
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const NavigatorButton kind : kinds) {
        auto *pressable = new QPushButton(captionOf(kind), bar);
        // Otherwise Enter in one of the edits could press a navigator button, for instance the one
        // that inserts.
        pressable->setAutoDefault(false);
        connect(pressable, &QPushButton::clicked, this, [this, &dataset, kind] {
            act([this, &dataset, kind] {
                switch (kind) {
                case NavigatorButton::First: dataset.first(); break;
                case NavigatorButton::Prior: dataset.prior(); break;
                case NavigatorButton::Next: dataset.next(); break;
                case NavigatorButton::Last: dataset.last(); break;
                case NavigatorButton::Insert: dataset.insert(); break;
                case NavigatorButton::Delete:
                    // The question is asked inside the action; refusing leaves the dataset
                    // untouched.
                    if (m_ui.confirm(u"Excluir registro?"_s))
                        dataset.remove();
                    break;
                case NavigatorButton::Edit: dataset.edit(); break;
                case NavigatorButton::Post: dataset.post(); break;
                case NavigatorButton::Cancel: dataset.cancel(); break;
                }
            });
        });
        layout->addWidget(pressable);
    }
    layout->addStretch();
    return bar;
}

// Can run twice for one change, from the observer and from `act`, so text is set only where it
// differs. That also preserves the caret, which `setText` and `setPlainText` would move while the
// user types. With an inactive dataset there are no fields to read and the controls stay as they
// are.
void UsersForm::refresh()
{
    const db::Dataset &usuarios = m_cadastro.Usuarios;
    if (!usuarios.isActive())
        return;
    for (const auto &[edit, column] : m_edits) {
        const QString text = usuarios.fieldByName(column).asString();
        if (edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
    }
    for (const auto &[box, column] : m_boxes)
        box->setChecked(m_cadastro.marcado(column));
    if (m_senha->text() != m_cadastro.novaSenha()) {
        const QSignalBlocker block(m_senha);
        m_senha->setText(m_cadastro.novaSenha());
    }
    const QString observacao = usuarios.fieldByName(u"OBSERVACAO"_s).asString();
    if (m_observacao->toPlainText() != observacao) {
        const QSignalBlocker block(m_observacao);
        m_observacao->setPlainText(observacao);
    }
    const int estado = m_cadastro.estado();
    // An exclusive group refuses to uncheck its checked button. For a state of -1 exclusivity is
    // lifted so that the loop can clear them all; for state 1 it stays on, and checking button 1
    // releases the previous one. It is switched on again afterwards for the user's clicks.
    m_estado->setExclusive(estado >= 0);
    for (QAbstractButton *option : m_estado->buttons())
        option->setChecked(m_estado->id(option) == estado);
    m_estado->setExclusive(true);
}

namespace {

// The form and its datasets, made on first use and kept as long as the main window.
class UsersFormOwner : public QObject
{
public:
    UsersFormOwner(designer::FirebirdAsp &window, QWidget &mainWindow)
        : QObject(&mainWindow)
        , m_window(window)
        , m_mainWindow(mainWindow)
    {
    }

    // The form goes first because its destructor still removes the observer from `m_cadastro`,
    // which is freed after this body. Should the main window have deleted the form already, the
    // QPointer is null and nothing happens.
    ~UsersFormOwner() override { delete m_form; }

    // Later calls reuse the same dialog and datasets, so the current record and the chosen tab
    // carry over from one opening to the next.
    shell::ModalResult show()
    {
        if (!m_cadastro) {
            m_cadastro = std::make_unique<CadUsuarios>(m_window.dados(), m_window.ui());
            m_form = new UsersForm(*m_cadastro, m_window.ui(), &m_mainWindow);
        }
        return m_form->exec() == QDialog::Accepted ? shell::ModalResult::Ok : shell::ModalResult::Cancel;
    }

private:
    designer::FirebirdAsp &m_window;
    QWidget &m_mainWindow;
    std::unique_ptr<CadUsuarios> m_cadastro;
    QPointer<UsersForm> m_form;
};

} // namespace

void installUserAdministration(designer::FirebirdAsp &window, shell::ui::QtUserInterface &ui, QWidget &mainWindow)
{
    // The main window owns this object, while the registered function may outlive both. The
    // QPointer then turns null and the function answers `Cancel` instead of using a deleted owner.
    const QPointer<UsersFormOwner> owner = new UsersFormOwner(window, mainWindow);
    ui.registerModalForm(CadUsuarios::FormName,
                         [owner] { return owner ? owner->show() : shell::ModalResult::Cancel; });
    // The click opens the form by its registered name, so it reaches the same owner as any other
    // caller using that name.
    window.controls().button(u"CadastrodeUsurios1"_s).setOnClick([&ui](shell::Control &) {
        ui.showModal(CadUsuarios::FormName);
    });
}

} // namespace pelmora::app::ui
