/*
 * Builds the dialog that lists the tables, shows the fields of a table and offers a command text,
 * a result grid and a question page. Widgets are tied by name to the controls of ManipularDados
 * through a binder, so most clicks and texts pass through the control registry, while the tree,
 * the navigator and activation call their objects directly. The same dialog can be shown modally
 * or modelessly. The registration at the end keeps one instance for both ways and passes it to the
 * new table editor as well.
 */
#include "tools/ui/ManipularDadosForm.h"

#include "shell/UserAction.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"
#include "shell/ui/QtUserInterface.h"
#include "db/DatasetModel.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "tools/ManipularDados.h"
#include "tools/NovaTabela.h"
#include "tools/ui/NovaTabelaForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelmora::tools::ui {

using namespace Qt::StringLiterals;

namespace {

// The grids' odd rows: light blue, black text.
const QColor OddRows(0xC4, 0xE1, 0xFF);

// Frames one pane of the dialog. Content and buttons may each be null; the content takes the spare
// height and the buttons go below it.
QGroupBox *area(const QString &title, QWidget *content, QLayout *buttons)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    if (content)
        layout->addWidget(content, 1);
    if (buttons)
        layout->addLayout(buttons);
    return box;
}

// Makes a column of buttons in the order of `names`. The name serves both as the object name and
// as the key into the registry, so it must match a control there. The layout has no parent until
// area() puts it into a box.
QVBoxLayout *buttons(shell::ControlRegistry &c, shell::ui::ControlBinder &binder, const QStringList &names)
{
    auto *layout = new QVBoxLayout;
    for (const QString &name : names) {
        auto *button = new QPushButton;
        button->setObjectName(name);
        binder.bind(*button, c.button(name));
        layout->addWidget(button);
    }
    return layout;
}

designer::ui::DatasetGrid *grid(db::DataSource &source, const QString &name, shell::UserInterface &ui)
{
    auto *view = new designer::ui::DatasetGrid(source, {}, ui);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setOddRowColour(OddRows);
    return view;
}

// The record navigator of a query: first, prior, next and last row.
QHBoxLayout *navigator(db::Dataset &query, shell::UserInterface &ui)
{
    // The table of moves pairs a caption with a Dataset method, so the four buttons share one
    // slot.
    auto *row = new QHBoxLayout;
    const QList<std::pair<QString, void (db::Dataset::*)()>> moves = {
        {u"|<"_s, &db::Dataset::first}, {u"<"_s, &db::Dataset::prior}, {u">"_s, &db::Dataset::next}, {u">|"_s, &db::Dataset::last}};
    for (const auto &[caption, move] : moves) {
        auto *button = new QPushButton(caption);
        // The button is its own context object, so the connection ends with it. The query and the
        // user interface are held by reference and must outlive the button; the method pointer is
        // copied.
        QObject::connect(button, &QPushButton::clicked, button, [&query, &ui, move] {
            shell::runUserAction(ui, [&] {
                // A click while the query is closed does nothing.
                if (query.isActive())
                    (query.*move)();
            });
        });
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

} // namespace

ManipularDadosForm::ManipularDadosForm(ManipularDados &form, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_form(form)
    , m_ui(ui)
    , m_tree(new QTreeWidget)
{
    setObjectName(ManipularDados::FormName);
    setWindowTitle(form.caption());
    resize(1100, 600);
    shell::ControlRegistry &c = form.controls();
    shell::ui::ControlBinder binder(ui);
    auto *split = new QSplitter;

    m_tree->setObjectName(u"TreeView1"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    split->addWidget(area(u"Tabelas do Banco de Dados"_s, m_tree,
                          buttons(c, binder, {u"SpeedButton2"_s, u"SpeedButton3"_s, u"SpeedButton4"_s})));

    auto *campos = grid(form.DataSource1, u"DBGrid1"_s, ui);
    campos->datasetModel().setColumns({u"RDB$FIELD_NAME"_s, u"Tipo"_s}, {u"Campo"_s, u"Tipo"_s});
    split->addWidget(area(u"Listagem de Campos"_s, campos,
                          buttons(c, binder, {u"SpeedButton7"_s, u"SpeedButton8"_s, u"SpeedButton5"_s, u"SpeedButton6"_s})));

    auto *pages = new shell::ui::PageControlView;
    pages->setObjectName(u"PageControl1"_s);
    auto *comando = new QPlainTextEdit;
    comando->setObjectName(u"Comando"_s);
    binder.bind(*comando, c.memo(u"Comando"_s));
    pages->addPage(comando, c.tabSheet(u"TabSheet1"_s).caption());
    auto *dados = new QWidget;
    auto *dadosLayout = new QVBoxLayout(dados);
    dadosLayout->addWidget(grid(form.DataSource2, u"DBGrid7"_s, ui), 1);
    dadosLayout->addLayout(navigator(form.ConsultaSQL, ui));
    pages->addPage(dados, c.tabSheet(u"TabSheet2"_s).caption());

    auto *ia = new QWidget;
    auto *iaLayout = new QVBoxLayout(ia);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(true);
    // Child widgets inherit this sheet, so the captions come out white on black. The line edits
    // need the sheet of their own below to be black on white.
    strip->setStyleSheet(u"background: black; color: white;"_s);
    auto *stripLayout = new QHBoxLayout(strip);
    for (const auto &[label, edit] : {std::pair {u"Label4"_s, u"Pergunta"_s}, std::pair {u"Label5"_s, u"apiKey"_s}}) {
        auto *column = new QVBoxLayout;
        auto *caption = new QLabel;
        binder.bind(*caption, c.label(label));
        auto *line = new QLineEdit;
        line->setObjectName(edit);
        line->setStyleSheet(u"background: white; color: black;"_s);
        binder.bind(*line, c.edit(edit));
        column->addWidget(caption);
        column->addWidget(line);
        // Of the two columns, "Pergunta" gets stretch 3 and "apiKey" gets 1, so the question has
        // most of the strip's width.
        stripLayout->addLayout(column, edit == u"Pergunta"_s ? 3 : 1);
    }
    auto *enviar = new QPushButton;
    enviar->setObjectName(u"Button2"_s);
    enviar->setStyleSheet(QString());
    binder.bind(*enviar, c.button(u"Button2"_s));
    // Aligned to the bottom so that the button stands beside the line edits and not beside the
    // captions above them.
    stripLayout->addWidget(enviar, 0, Qt::AlignBottom);
    iaLayout->addWidget(strip);
    auto *resposta = new QPlainTextEdit;
    resposta->setObjectName(u"MemoResposta"_s);
    resposta->setFont(QFont(u"Courier New"_s));
    resposta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    binder.bind(*resposta, c.memo(u"MemoResposta"_s));
    iaLayout->addWidget(resposta, 1);
    pages->addPage(ia, c.tabSheet(u"TabSheet3"_s).caption());
    // Bound after the three pages are in place, in the order TabSheet1, TabSheet2, TabSheet3.
    binder.bind(*pages, c.pageControl(u"PageControl1"_s));

    auto *acoes = buttons(c, binder, {u"SpeedButton1"_s, u"SpeedButton10"_s, u"SpeedButton9"_s});
    // Inserting at count() appends: the three buttons hold positions 0 to 2, so the pages land at
    // 3, below them, with all the stretch. That is why area() gets a null content on the next
    // line.
    acoes->insertWidget(acoes->count(), pages, 1);
    split->addWidget(area(u"Ações"_s, nullptr, acoes));
    // Index 2 is the third pane, the one with the pages. The first two keep the default stretch,
    // so extra width goes to this one.
    split->setStretchFactor(2, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);

    connect(&form, &ManipularDados::captionChanged, this, &QWidget::setWindowTitle);
    // The constructor does not fill the tree itself; the tables appear when this signal arrives.
    connect(&form, &ManipularDados::tabelasChanged, this, &ManipularDadosForm::showTables);
    connect(&form, &ManipularDados::treeFocusRequested, m_tree, [this] { m_tree->setFocus(); });
    // The text of column 0 is the bare table name written by showTables, so it can be passed on
    // unchanged.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        shell::runUserAction(m_ui, [&] { m_form.TreeView1Click(item->text(0)); });
    });
}

void ManipularDadosForm::showTables()
{
    // Clearing deletes the old items, so no item pointer may be kept across a refresh. New items
    // add themselves to the tree through their parent argument, in the order of the list.
    m_tree->clear();
    for (const QString &table : m_form.tabelas())
        new QTreeWidgetItem(m_tree, {table});
}

bool ManipularDadosForm::event(QEvent *event)
{
    // The activation check is given the events of the dialog as they come, whatever their type,
    // and FormActivate runs just for those it accepts. The event then goes on to QDialog in either
    // case.
    if (m_activation.activatedByUser(*this, *event))
        shell::runUserAction(m_ui, [this] { m_form.FormActivate(); });
    return QDialog::event(event);
}

void ManipularDadosForm::showModalOrRaise()
{
    // A dialog already on screen is only brought forward and the call returns at once, so one that
    // was opened modelessly stays modeless.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // exec holds the caller until the dialog closes. The modal flag is taken back afterwards
    // because the same instance may next be opened by showModeless, which must not block the other
    // windows.
    setModal(true);
    exec();
    setModal(false);
}

void ManipularDadosForm::showModeless()
{
    show();
    raise();
    activateWindow();
}

void registerManipularDados(shell::ui::QtUserInterface &ui, designer::FirebirdAsp &window, QWidget *parent)
{
    ManipularDados &manipulador = installManipularDados(window);
    // The closures below are separate copies, so the pointer sits behind a shared_ptr: a dialog
    // made through one of them is seen by the others. The QPointer inside turns null if the dialog
    // is destroyed, and the next call builds a new one.
    auto form = std::make_shared<QPointer<ManipularDadosForm>>();
    auto made = [&ui, &manipulador, parent, form]() -> ManipularDadosForm & {
        if (!*form)
            *form = new ManipularDadosForm(manipulador, ui, parent);
        return **form;
    };
    // Returns only after the dialog is closed, unless it was already visible. The modeless entry
    // below returns straight away with the same result.
    ui.registerModalForm(ManipularDados::FormName, [made] {
        made().showModalOrRaise();
        return shell::ModalResult::None;
    });
    ui.registerModalForm(ManipularDados::ModelessFormName, [made] {
        made().showModeless();
        return shell::ModalResult::None;
    });
    // The editor is kept between calls in the closure itself, hence mutable. made() is evaluated
    // only when an editor has to be built, and it creates the dialog first if there is none,
    // without showing it.
    ui.registerModalForm(NovaTabela::FormName, [&ui, &manipulador, made, editor = QPointer<NovaTabelaForm>()]() mutable {
        if (!editor)
            editor = new NovaTabelaForm(manipulador.novaTabela(), ui, &made());
        editor->showAndActivate();
        return shell::ModalResult::None;
    });
}

} // namespace pelmora::tools::ui
