/*
 * Fills the tabs around the field grid with widgets of two kinds: some are bound to a control
 * member through the binder, others are given a data source and a column name and work on the
 * current row. The constructors do the building, and what happens later arrives as focus, key and
 * cursor events. Those that concern the editor are passed to EditorHandlers inside runUserAction.
 * Handlers, user interface and data sources are held by reference, so they must outlive these
 * widgets.
 */
#include "designer/ui/GerarTelaViews.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "designer/EditorHandlers.h"
#include "designer/FirebirdAsp.h"
#include "designer/Navigation.h"
#include "designer/ui/FieldPanelViewWidgets.h"
#include "designer/ui/LockPictures.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"
#include "shell/ui/ControlBinder.h"
#include "shell/UserAction.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and handed to a
// layout in one expression.
template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Leaving a widget for a popup or another window is no exit, as on the platform.
bool leavesForGood(const QFocusEvent &event)
{
    // Opening a context menu or switching to another program gives false; pressing Tab or clicking
    // another widget of the window gives true.
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

// The caption is read once and does not follow the member afterwards. The label's name is derived
// from the member's: wCampo gives "LabelwCampo".
QLabel *captionOf(const shell::Control &member)
{
    auto *label = new QLabel(member.caption());
    label->setObjectName(u"Label"_s + member.name());
    return label;
}

} // namespace

// ---- Focus entry

FocusEntry::FocusEntry(QWidget &watched, shell::UserInterface &ui, std::function<void()> entered)
    : QObject(&watched)
    , m_watched(watched)
{
    // The watched widget counts as inside itself, as does any widget below it. A null pointer,
    // meaning no focus widget, is outside.
    const auto inside = [this](const QWidget *widget) {
        return widget && (widget == &m_watched || m_watched.isAncestorOf(widget));
    };
    // Focus is followed for the whole application because the watched page gets no event when one
    // of its children takes the focus. This object is a child of the page, so the connection ends
    // with it.
    connect(qApp, &QApplication::focusChanged, this,
            [inside, &ui, entered = std::move(entered)](QWidget *old, QWidget *now) {
                // Only a move from outside to inside counts. Going from one edit of the page to
                // another does nothing, as the old widget is inside too; coming back from another
                // program does nothing either, as there is no old widget.
                if (old && inside(now) && !inside(old))
                    shell::runUserAction(ui, entered);
            });
}

// ---- The bar above the field grid

FieldSearchBar::FieldSearchBar(const shell::ControlRegistry &c, shell::ui::ControlBinder &binder, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"FieldSearchBar"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *boxes = new QHBoxLayout;
    layout->addLayout(boxes);

    // The name is used both for the new widget and for finding its member, so the two cannot drift
    // apart. The next helper does the same for check boxes.
    const auto button = [&](const QString &name) {
        auto *widget = named(new QPushButton, name);
        binder.bind(*widget, c.button(name));
        return widget;
    };
    const auto check = [&](const QString &name) {
        auto *widget = named(new QCheckBox, name);
        binder.bind(*widget, c.checkBox(name));
        return widget;
    };
    boxes->addWidget(button(u"SpeedButton43"_s));
    boxes->addWidget(check(u"SomenteCamposSelecionados"_s));
    boxes->addWidget(check(u"CheckBox4"_s));
    boxes->addWidget(check(u"CheckBox7"_s));
    boxes->addStretch();
    auto *tabs = new QHBoxLayout;
    layout->addLayout(tabs);
    tabs->addWidget(button(u"ReplicaTabulacao"_s));
    tabs->addStretch();
    shell::Label &total = c.label(u"w_Total"_s);
    // The member's hint serves as the fixed caption, followed by a colon; the total itself stands
    // in the bound label to its right.
    tabs->addWidget(new QLabel(total.hint() + u':'));
    auto *totalLabel = named(new QLabel, total.name());
    binder.bind(*totalLabel, total);
    tabs->addWidget(totalLabel);

    auto *search = named(new QFrame, u"PanelBuscaCampo"_s);
    search->setFrameShape(QFrame::StyledPanel);
    auto *edits = new QHBoxLayout(search);
    edits->setContentsMargins(4, 2, 4, 2);
    // Each edit gets its member's caption in front and an equal share of the free width.
    for (const QString &name : {u"wCampo"_s, u"wTitulo"_s}) {
        shell::Edit &member = c.edit(name);
        auto *edit = named(new QLineEdit, name);
        edits->addWidget(captionOf(member));
        edits->addWidget(edit, 1);
        binder.bind(*edit, member);
    }
    layout->addWidget(search);
    // The frame's own name is the key for its member, so it has to be named before this line.
    binder.bind(*search, c.panel(search->objectName()));
}

// ---- Query memos

QueryMemoEdit::QueryMemoEdit(QueryMemo &memo, db::DataSource &source, EditorHandlers &handlers,
                             shell::UserInterface &ui, QWidget *parent)
    : FieldMemo(source, u"STRINGSQL"_s, ui, parent)
    , m_memo(memo)
    , m_source(source)
    , m_handlers(handlers)
    , m_ui(ui)
{
    setObjectName(memo.name());
    // Long lines of a query scroll sideways, so a line on the screen is a line of the stored text.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setToolTip(memo.caption());
    // The memo stores what was typed before this hears of the change, so the text below is current.
    const auto followCursor = [this] { m_memo.setCursorPosition(storedOffset(stored(), textCursor().position())); };
    // The text can change while the cursor stays where it is, as when Delete removes the next
    // character, so both signals lead to the same conversion. The member thus holds an offset into
    // the stored text, which is what the key handler works with.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, followCursor);
    connect(this, &QPlainTextEdit::textChanged, this, followCursor);
}

// Converts a cursor position of the editor, where a line break counts as one character, to an
// offset in the stored text, where it may be the pair CR LF. In "A", CR LF, "B", the position 2
// before the B gives 0, 1, 3, so 3 is returned. A position beyond the text ends at its length.
int QueryMemoEdit::storedOffset(const QString &stored, int shownPosition)
{
    int offset = 0;
    for (int shown = 0; shown < shownPosition && offset < stored.size(); ++shown)
        offset += stored.mid(offset, 2) == u"\r\n"_s ? 2 : 1;
    return offset;
}

// The way back: in the same text, offset 3 takes two steps and returns 2. An offset between CR and
// LF, here 2, also returns 2, so the cursor lands behind the break and never within it.
int QueryMemoEdit::shownPosition(const QString &stored, int storedOffset)
{
    int shown = 0;
    for (int offset = 0; offset < storedOffset && offset < stored.size(); ++shown)
        offset += stored.mid(offset, 2) == u"\r\n"_s ? 2 : 1;
    return shown;
}

// Reads the field and not the editor, since the editor's text has lost the difference between CR
// LF and a single break. No dataset, a closed one or one without the column gives an empty string,
// for which both conversions return 0.
QString QueryMemoEdit::stored() const
{
    const db::Dataset *dataset = m_source.dataSet();
    const db::Field *field = dataset && dataset->isActive() ? dataset->findField(u"STRINGSQL"_s) : nullptr;
    return field ? field->asString() : QString();
}

// F1 goes to the handler and is not passed on; other keys are typed as usual. The handler works on
// the member memo and may move its cursor, so afterwards the position is converted back and shown
// in the editor.
void QueryMemoEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F1) {
        FieldMemo::keyPressEvent(event);
        return;
    }
    shell::runUserAction(m_ui, [this] { m_handlers.DBMemo1KeyDown(m_memo, KeyF1); });
    QTextCursor cursor = textCursor();
    // The limit is the length of the shown text, because a text cursor refuses a position beyond
    // the end and would stay where it was.
    cursor.setPosition(std::min(shownPosition(stored(), m_memo.cursorPosition()), int(toPlainText().size())));
    setTextCursor(cursor);
}

// ---- Tab "Conexão"

ConnectionTab::ConnectionTab(FirebirdAsp &window, EditorHandlers &handlers, shell::ui::ControlBinder &binder,
                             shell::UserInterface &ui, QWidget *parent)
    : QWidget(parent)
    , m_queryGrid(named(new DatasetGrid(handlers.xConsultaSQL, {}, ui), u"GridConsultaSQL"_s))
{
    const shell::ControlRegistry &c = window.controls();
    repository::Dados &dados = window.dados();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical);
    layout->addWidget(split);
    // Makes one pane of the splitter: the member's caption above its query editor. The member
    // supplies name, caption and cursor position, while the text comes from the data source.
    const auto memo = [&](const QString &name, db::DataSource &source) {
        auto &member = c.control<QueryMemo>(name);
        auto *holder = new QWidget;
        auto *inside = new QVBoxLayout(holder);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->addWidget(captionOf(member));
        inside->addWidget(new QueryMemoEdit(member, source, handlers, ui), 1);
        split->addWidget(holder);
    };
    // Both editors show the column STRINGSQL, the first for the current table and the second for
    // the current page.
    memo(u"DBMemo6"_s, dados.xTabelas);
    memo(u"DBMemo7"_s, dados.xPaginas);

    auto *rows = new QWidget;
    auto *inside = new QVBoxLayout(rows);
    inside->setContentsMargins(0, 0, 0, 0);
    auto *run = named(new QPushButton, u"BotaoMostraDadosTabela"_s);
    binder.bind(*run, c.button(run->objectName()));
    inside->addWidget(run, 0, Qt::AlignLeft);
    // The rows are there to be looked at; the grid was created in the initialiser list and gets
    // its parent when the layout takes it.
    m_queryGrid->setReadOnly(true);
    inside->addWidget(m_queryGrid, 1);
    split->addWidget(rows);
}

// ---- Tab "Propriedades" of the table

TablePropertiesTab::TablePropertiesTab(FirebirdAsp &window, shell::UserInterface &ui, QWidget *parent)
    : QWidget(parent)
{
    db::DataSource &source = window.dados().xTabelas;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // Lets the body grow with the tab. Without it the body would keep its own size and leave the
    // rest of the area empty.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    auto *body = new QWidget;
    scroll->setWidget(body);
    auto *columns = new QHBoxLayout(body);
    auto *texts = new QFormLayout;
    auto *flags = new QVBoxLayout;
    columns->addLayout(texts, 1);
    columns->addLayout(flags);

    // Put before the column to form the object names, so the editor of NOME is called
    // "TabelaNOME".
    const QString prefix = u"Tabela"_s;
    const auto edit = [&](const QString &column, const QString &caption) {
        texts->addRow(caption, named(new ColumnLineEdit(source, column, ui), prefix + column));
    };
    // The pick list must be of type Opcoes; the vocabularies that are not are converted with
    // opcoesDe at the call.
    const auto combo = [&](const QString &column, const QString &caption, const voc::Opcoes &opcoes) {
        texts->addRow(caption, named(new ColumnComboBox(source, column, ui, opcoes), prefix + column));
    };
    edit(u"NOME"_s, u"Nome da Tabela"_s);
    edit(u"DESCRICAO"_s, u"Descrição"_s);
    edit(u"ORDEM"_s, u"Ordem"_s);
    combo(u"TIPO"_s, u"Tipo"_s, voc::tiposTabela());
    combo(u"MENUACESSO"_s, u"Menu de Linha"_s, opcoesDe(voc::acessosMenu()));
    combo(u"TIPOTABELA"_s, u"Tipo de Taela"_s, opcoesDe(voc::estilosTabela()));
    edit(u"LINHAPAGINA"_s, u"Registros por Pág."_s);
    edit(u"GRUPO"_s, u"Grupo"_s);
    edit(u"CAMPOLIGACAO"_s, u"Campo Ligação (Master)"_s);
    edit(u"GRAPH_LABEL"_s, u"Colunas do Grafico"_s);
    edit(u"GRAPH_VALOR"_s, u"Valores do Grafico"_s);
    auto *antes = named(new FieldMemo(source, u"BEFOREINSERT"_s, ui), prefix + u"BEFOREINSERT"_s);
    // A limited height keeps the memo from pushing the other rows out of sight.
    antes->setMaximumHeight(90);
    texts->addRow(u"Antes de Inserir"_s, antes);

    // One entry for each check box, in the order shown. A further flag needs just its column and
    // caption here, as the loop below does the rest.
    const struct
    {
        QString column;
        QString caption;
    } boxes[] = {
        {u"EDITAVEL"_s, u"Editavel?"_s},
        {u"MDTI"_s, u"Mdti"_s},
        {u"BOTAOINSERT"_s, u"Botão Insere"_s},
        {u"BOTAOEDICAO"_s, u"Botão Edição"_s},
        {u"BOTAOGRAVAR"_s, u"Gravar"_s},
        {u"BOTAOEXCLUSAO"_s, u"Excluir"_s},
        {u"BOTAOIMPRIME"_s, u"Imprime"_s},
        {u"BOTAOWHATSAPP"_s, u"Whasapp"_s},
        {u"VINCULOEMPRESA"_s, u"Vincular Reg. a Empresa"_s},
        {u"NAOADICIONARWHERE"_s, u"Não adicionar WHERE"_s},
        {u"NAOMUDARSTRINGSQL"_s, u"Não mudar a String SQL"_s},
    };
    for (const auto &box : boxes)
        flags->addWidget(named(new ColumnCheckBox(source, box.column, box.caption, ui), prefix + box.column));
    flags->addStretch();
}

// ---- Page memos

PageMemo::PageMemo(FirebirdAsp &window, EditorHandlers &handlers, const QString &column, shell::UserInterface &ui,
                   QWidget *parent)
    : FieldMemo(window.dados().xPaginas, column, ui, parent)
    , m_handlers(handlers)
    , m_ui(ui)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

// The base class deals with the loss of focus first, and for each reason. DBMemo1Exit follows only
// when the focus really goes to another widget, so opening the context menu does not trigger it.
void PageMemo::focusOutEvent(QFocusEvent *event)
{
    FieldMemo::focusOutEvent(event);
    if (leavesForGood(*event))
        shell::runUserAction(m_ui, [this] { m_handlers.DBMemo1Exit(); });
}

PageTextsTab::PageTextsTab(FirebirdAsp &window, EditorHandlers &handlers, shell::UserInterface &ui, QWidget *parent)
    : QWidget(parent)
{
    const shell::ControlRegistry &c = window.controls();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pairs a member's name with the page column shown under it. The member supplies the caption
    // and the widget's name; the text is read from and written to the column by the memo.
    for (const auto &[name, column] : {std::pair {u"DBMemo1"_s, u"FIMDEPAGINA"_s}, std::pair {u"DBMemo8"_s, u"CABECALHO"_s}}) {
        layout->addWidget(captionOf(c.memo(name)));
        layout->addWidget(named(new PageMemo(window, handlers, column, ui), name), 1);
    }
}

// ---- Tab "Butões"

PageButtonsGrid::PageButtonsGrid(FirebirdAsp &window, shell::UserInterface &ui, QWidget *parent)
    : DatasetGrid(window.dados().xBotao, {u"ORDEM"_s, u"TITULO"_s, u"LEGENDA"_s, u"LINK"_s}, ui, parent)
{
    setObjectName(u"DBGrid14"_s);
    setOddRowColour(BlueWhiteRows);
}

// ---- Panel18

PropertyPanel::PropertyPanel(SizedPanel &panel, shell::ui::ControlBinder &binder, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(panel.name());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The panel's width is the most it takes: on a small screen it yields, and its contents scroll.
    const auto applyWidth = [this](int width) {
        // Both bounds follow the member's width. The minimum is capped by it because Qt lets the
        // minimum win over a smaller maximum: a width below MinimumWidth would otherwise not be
        // respected, while now both bounds equal it and the panel is fixed.
        setMaximumWidth(width);
        setMinimumWidth(std::min(width, MinimumWidth));
    };
    // Applied once by hand, as the signal reports later changes only.
    applyWidth(panel.width());
    connect(&panel, &SizedPanel::widthChanged, this, applyWidth);
    binder.bind(*this, panel);
}

// ---- Tab "Funções"

FunctionGrid::FunctionGrid(db::DataSource &source, EditorHandlers &handlers, shell::UserInterface &ui, QWidget *parent)
    : DatasetGrid(source, {u"INDICE"_s, u"DESCRICAO"_s, u"ARQUIVO"_s}, ui, parent)
    , m_handlers(handlers)
    , m_ui(ui)
{
    setObjectName(u"GridFuncoes"_s);
}

// F1 is a command of the grid while no cell is being edited. During editing it goes to the base
// class like any other key, so the handler cannot act on a half-typed row.
void FunctionGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && state() != QAbstractItemView::EditingState) {
        shell::runUserAction(m_ui, [this] { m_handlers.GridFuncoesKeyDown(KeyF1); });
        return;
    }
    DatasetGrid::keyPressEvent(event);
}

// The grid and the text memo share the panel's own data source, so the memo shows FUNCAO of the
// row that is current in the grid. The source is needed to create the grid and must therefore stay
// declared before it in the class, as members are initialised in that order.
FunctionsPanel::FunctionsPanel(FirebirdAsp &window, EditorHandlers &handlers, shell::ui::ControlBinder &binder,
                               shell::UserInterface &ui, QWidget *parent)
    : QWidget(parent)
    , m_funcoes(&window.dados().Funcoes)
    , m_grid(new FunctionGrid(m_funcoes, handlers, ui))
{
    setObjectName(u"FunctionsPanel"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *novo = named(new QPushButton, u"BotaoNovaFuncao"_s);
    // Slots run in the order of their connection, so the binding is made before the focus is sent
    // to the grid: what the binder connects to the click comes first.
    binder.bind(*novo, window.controls().button(novo->objectName()));
    // The new row is typed in the grid.
    connect(novo, &QPushButton::clicked, m_grid, [this] { m_grid->setFocus(); });
    layout->addWidget(novo, 0, Qt::AlignLeft);
    auto *split = new QSplitter(Qt::Horizontal);
    layout->addWidget(split, 1);
    split->addWidget(m_grid);
    auto *texto = named(new FieldMemo(m_funcoes, u"FUNCAO"_s, ui), u"MemoFUNCAO"_s);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    split->addWidget(texto);
}

} // namespace pelmora::designer::ui
