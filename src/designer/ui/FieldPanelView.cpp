/*
 * Builds the screen around two dataset grids and fills two property tabs with editors for the
 * current field row. Values travel two ways: the column widgets and FieldMemo work on a column of
 * the data source xCampos, while labels, buttons, check boxes and groups are tied through m_binder
 * to named members of the window's ControlRegistry. User events that have no binding of their own
 * pass through eventFilter, which recognises widgets by object name or by a dynamic property, so
 * the names given while building are part of the wiring. The constructor needs the registry
 * members and the two named tab pages to exist already.
 */
#include "designer/ui/FieldPanelView.h"

#include "db/DatasetModel.h"
#include "designer/dialogs/ColumnEdit.h"
#include "designer/EditorHandlers.h"
#include "designer/FieldPanel.h"
#include "designer/FieldPanelControls.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageBoard.h"
#include "designer/ui/dialogs/FieldMemo.h"
#include "designer/ui/FieldPanelViewWidgets.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/ui/PageControlView.h"
#include "shell/UserAction.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <stdexcept>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// Compares the page's object name, not its title or position, so tabs can be retitled or
// reordered. The cast is unchecked: the page must have a QBoxLayout. A name that matches no page
// throws, which ends the construction of the view.
QBoxLayout &pageLayout(const shell::ui::PageControlView &view, const QString &tab)
{
    for (int index = 0; index < view.count(); ++index) {
        if (view.page(index)->objectName() == tab)
            return *static_cast<QBoxLayout *>(view.page(index)->layout());
    }
    throw std::out_of_range(tab.toStdString());
}

// The size stays that of the base font, since just family, bold and italic are replaced. The
// colour of the choice isn't part of a QFont and has to be applied through a palette.
QFont fontOf(const shell::FontChoice &choice, const QFont &base)
{
    QFont font = base;
    font.setFamily(choice.name);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    return font;
}

// Without a colour the base comes from the style's standard palette, not from the widget's own,
// which may still hold the colour set by an earlier call.
void setBackground(QWidget &widget, const std::optional<shell::Colour> &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour ? QColor(colour->red(), colour->green(), colour->blue())
                                            : widget.style()->standardPalette().color(QPalette::Base));
    widget.setPalette(palette);
}

const QColor TableRows {0xC4, 0xE1, 0xFF};

// A null editor keeps the view from opening a cell for editing, while the column is still painted
// and selected as usual.
class ReadOnlyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }
};

} // namespace

// makeTableGrid runs in the initialiser list and may use m_panel and m_ui because the class
// declares them before m_tableGrid. It must not touch m_fieldColumn or m_beside, which get their
// values later, in the body.
FieldPanelView::FieldPanelView(FieldPanel &panel, PageBoard &board, shell::UserInterface &ui,
                               shell::ui::PageControlView &properties, QWidget *parent)
    : QWidget(parent)
    , m_panel(panel)
    , m_ui(ui)
    , m_binder(ui)
    , m_fieldGrid(new FieldGrid(panel, board, ui))
    , m_tableGrid(makeTableGrid(board))
{
    setObjectName(u"FieldPanelView"_s);
    const shell::ControlRegistry &c = panel.window().controls();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Index 0 of this splitter is the pair of grids and index 1 the property tabs;
    // setPropertyPanel relies on that order.
    m_beside = new QSplitter(Qt::Horizontal);
    layout->addWidget(m_beside);
    auto *grids = new QSplitter(Qt::Vertical);
    grids->addWidget(m_tableGrid);
    auto *fieldColumn = new QWidget;
    m_fieldColumn = new QVBoxLayout(fieldColumn);
    m_fieldColumn->setContentsMargins(0, 0, 0, 0);
    m_fieldColumn->addWidget(m_fieldGrid, 1);
    grids->addWidget(fieldColumn);
    grids->setStretchFactor(1, 3);
    m_beside->addWidget(grids);
    m_beside->addWidget(&properties);
    m_beside->setStretchFactor(0, 3);
    m_beside->setStretchFactor(1, 2);

    attachPopup(*m_fieldGrid, c.control<PopupMenu>(u"PopupMenu3"_s));
    attachPopup(*m_tableGrid, c.control<PopupMenu>(u"PopupMenu1"_s));
    // Without an EditorHandlers directly under the window, neither grid reports that it was
    // entered. The field grid has a signal for it; the table grid has none here, so its focus is
    // watched through eventFilter.
    if (auto *handlers = panel.window().findChild<EditorHandlers *>(QString(), Qt::FindDirectChildrenOnly)) {
        connect(m_fieldGrid, &FieldGrid::entered, this,
                [this, handlers] { shell::runUserAction(m_ui, [handlers] { handlers->DBGridCamposEnter(); }); });
        m_tableGrid->installEventFilter(this);
    }

    buildProperties(pageLayout(properties, u"Tab_Propriedades"_s));
    buildEvents(pageLayout(properties, u"Tab_Eventos"_s));
}

// Inserting at the field grid's own index pushes the grid down by one: with A and the grid in
// place, the grid's index is 1, so B goes to 1 and the order becomes A, B, grid.
void FieldPanelView::addAboveFieldGrid(QWidget *widget)
{
    m_fieldColumn->insertWidget(m_fieldColumn->indexOf(m_fieldGrid), widget);
}

// The panel must already have a layout. Call this once: afterwards index 1 holds the panel, so a
// second call would wrap that panel instead of the tabs.
void FieldPanelView::setPropertyPanel(QWidget *panel)
{
    // Read before the tabs are taken out, because moving a widget to another parent changes its
    // visibility. isHidden is asked rather than isVisible, which is also false while the window
    // itself isn't on screen yet.
    const bool shown = !m_beside->widget(1)->isHidden();
    QWidget *tabs = m_beside->replaceWidget(1, panel);
    // The property tabs scroll up and down within the panel, whatever the height of the screen; the
    // pages scroll sideways themselves.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"PropertyScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(tabs);
    panel->layout()->addWidget(scroll);
    // Comes after setWidget, which shows the widget it is given; tabs that were hidden would
    // otherwise appear.
    tabs->setVisible(shown);
}

// A column's position in the grid is its position in colunasTabelas(). The read-only delegate, the
// width and the hiding below all count on it.
DatasetGrid *FieldPanelView::makeTableGrid(PageBoard &board)
{
    QStringList fields;
    QStringList titles;
    for (const GridColumn &column : board.colunasTabelas()) {
        fields.append(column.field);
        titles.append(column.title);
    }
    auto *grid = new DatasetGrid(m_panel.window().dados().xTabelas, fields, m_ui);
    grid->setObjectName(u"DBGrid11"_s);
    grid->datasetModel().setColumns(fields, titles);
    grid->setOddRowColour(TableRows);
    // The pick list offers the texts of the table types, not their stored values.
    QStringList tipos;
    for (const voc::Opcao &tipo : voc::tiposTabela())
        tipos.append(tipo.texto);
    grid->setPickList(u"TIPO"_s, tipos);
    grid->setPickList(u"MENUACESSO"_s, voc::acessosMenu());
    grid->setPickList(u"MDTI"_s, voc::simNao());
    grid->setPickList(u"EDITAVEL"_s, voc::simNao());
    grid->setPickList(u"TIPOTABELA"_s, voc::estilosTabela());
    // INDICE is the server's.
    grid->setItemDelegateForColumn(0, new ReadOnlyDelegate(grid));
    grid->setColumnWidth(0, 50);
    // Re-reads just the visible flag of each column. Fields and titles are taken once, above, so a
    // change in their order or wording would not reach the grid through columnsChanged.
    const auto showColumns = [grid, &board] {
        const QList<GridColumn> &columns = board.colunasTabelas();
        for (int column = 0; column < columns.size(); ++column)
            grid->setColumnHidden(column, !columns.at(column).visible);
    };
    showColumns();
    connect(&board, &PageBoard::columnsChanged, grid, showColumns);
    return grid;
}

// The grid owns the popup, and the popup is the context of both connections, so they end together
// with the grid.
void FieldPanelView::attachPopup(QTableView &grid, PopupMenu &menu)
{
    auto *popup = new QMenu(&grid);
    popup->setObjectName(menu.name());
    const auto rebuild = [this, popup, &menu] {
        // Clearing deletes the actions the popup owns, so each rebuild creates new ones and binds
        // them again; a pointer to an action must not be kept across itemsChanged.
        popup->clear();
        for (shell::Button *item : menu.items()) {
            QAction *action = popup->addAction(QString());
            action->setObjectName(item->name());
            m_binder.bind(*action, *item);
        }
    };
    rebuild();
    connect(&menu, &PopupMenu::itemsChanged, popup, rebuild);
    // The grid emits customContextMenuRequested under this policy alone. For a scrolling view the
    // position is relative to the viewport, hence the mapping through viewport() and not through
    // the grid.
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, popup,
            [popup, &grid](const QPoint &position) { popup->popup(grid.viewport()->mapToGlobal(position)); });
}

// Every branch but one lets the event go on to the widget, so focus and clicks keep their normal
// effect. The exception is F1 in DBEdit11, which is consumed even when no EditorHandlers is found.
bool FieldPanelView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tableGrid && event->type() == QEvent::FocusIn) {
        if (auto *handlers = m_panel.window().findChild<EditorHandlers *>(QString(), Qt::FindDirectChildrenOnly))
            shell::runUserAction(m_ui, [handlers] { handlers->DBGrid11Enter(); });
    }
    // buildEvents puts this property on the widget that receives the mouse press; its value is the
    // event's column name. Watched widgets without it give an invalid variant and skip the branch.
    const QVariant coluna = watched->property("pelmoraEvento");
    // The action borrows coluna by reference, so it has to run before this function returns.
    if (coluna.isValid() && event->type() == QEvent::MouseButtonPress)
        shell::runUserAction(m_ui, [this, &coluna] { m_panel.EventoClick(coluna.toString()); });
    if (watched->objectName() == u"DBEdit11"_s && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (auto *handlers = m_panel.window().findChild<EditorHandlers *>(QString(), Qt::FindDirectChildrenOnly))
            shell::runUserAction(m_ui, [handlers] { handlers->DBEdit11KeyDown(KeyF1); });
        return true;
    }
    if (watched->objectName() == u"DBEdit5"_s && event->type() == QEvent::FocusIn) {
        // The cast holds because buildProperties gives the name DBEdit5 and this filter to a
        // ColumnComboBox. Giving the name to another kind of watched widget would break it.
        auto *combo = static_cast<ColumnComboBox *>(watched);
        shell::runUserAction(m_ui, [this] { m_panel.DBEdit5Enter(); });
        // Copied after DBEdit5Enter has run, so the box takes the text the member holds by then,
        // not the one from before the focus came.
        combo->setCurrentText(m_panel.window().controls().comboBox(u"DBEdit5"_s).text());
    }
    return QWidget::eventFilter(watched, event);
}

// Small local builders come first, then the rows in screen order: a form on the left, stacked
// forms and groups on the right. Controls that a window may lack are tested with c.contains before
// they are asked for.
void FieldPanelView::buildProperties(QBoxLayout &layout)
{
    shell::ControlRegistry &c = m_panel.window().controls();
    db::DataSource &source = m_panel.xCampos;
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    layout.addWidget(scroll);
    auto *body = new QWidget;
    scroll->setWidget(body);
    auto *columns = new QHBoxLayout(body);
    auto *left = new QFormLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    // A widget named after its member, following it.
    const auto member = [&c](QWidget *widget, const QString &name) {
        // Replaces a name set by the edit or combo helper, so the TABELAORIGEM box ends up as
        // DBEdit5 and not ComboTABELAORIGEM. A name unknown to the registry is still set, but
        // nothing is followed.
        widget->setObjectName(name);
        if (c.contains(name))
            followControl(*widget, c.control(name));
        return widget;
    };
    // The object name is made from the column, such as EditTAMANHO for TAMANHO. Fields that have a
    // member in the registry go through member instead and carry its name.
    const auto edit = [&](const QString &column, const QString &hint = {}) {
        auto *widget = new ColumnLineEdit(source, column, m_ui);
        widget->setObjectName(u"Edit"_s + column);
        widget->setToolTip(hint);
        return widget;
    };
    const auto combo = [&](const QString &column, const voc::Opcoes &opcoes) {
        auto *widget = new ColumnComboBox(source, column, m_ui, opcoes);
        widget->setObjectName(u"Combo"_s + column);
        return widget;
    };
    const auto check = [&](const QString &column, const QString &caption, const QString &hint = {}) {
        auto *widget = new ColumnCheckBox(source, column, caption, m_ui);
        widget->setObjectName(u"Check"_s + column);
        widget->setToolTip(hint);
        return widget;
    };
    const auto label = [&](const QString &name) {
        auto *widget = new QLabel;
        widget->setObjectName(name);
        m_binder.bind(*widget, c.label(name));
        return widget;
    };
    const auto box = [&](const QString &name) {
        auto *widget = new QCheckBox;
        widget->setObjectName(name);
        m_binder.bind(*widget, c.checkBox(name));
        return widget;
    };
    const auto button = [&](const QString &name, QStyle::StandardPixmap picture) {
        auto *widget = new QPushButton;
        widget->setObjectName(name);
        widget->setIcon(style()->standardIcon(picture));
        m_binder.bind(*widget, c.button(name));
        return widget;
    };
    // Zero margins keep several widgets in one form row aligned with the rows that hold a single
    // one.
    const auto row = [](const QList<QWidget *> &widgets) {
        auto *holder = new QWidget;
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        for (QWidget *widget : widgets)
            line->addWidget(widget);
        return holder;
    };
    // The name must stand for a panel in the registry: the title is read from it once here, and
    // the binding ties the group box to the same member.
    const auto group = [&](const QString &name, QLayout *inside) {
        auto *box = new QGroupBox(c.control(name).caption());
        box->setObjectName(name);
        box->setLayout(inside);
        m_binder.bind(*box, c.panel(name));
        return box;
    };

    auto *titulo = static_cast<ColumnLineEdit *>(member(new ColumnLineEdit(source, u"TITULO"_s, m_ui), u"EditTitulo"_s));
    auto &fonte = c.control<FontEdit>(u"EditTitulo"_s);
    // The font is built on the box's present one, so its size survives repeated calls. The text
    // colour goes through the palette because fontOf leaves it out.
    const auto showFont = [titulo, &fonte] {
        titulo->setFont(fontOf(fonte.font(), titulo->font()));
        QPalette palette = titulo->palette();
        const shell::Colour colour = fonte.font().colour;
        palette.setColor(QPalette::Text, QColor(colour.red(), colour.green(), colour.blue()));
        titulo->setPalette(palette);
    };
    // fontChanged reports later changes, so the initial font has to be applied by hand.
    showFont();
    connect(&fonte, &FontEdit::fontChanged, titulo, showFont);
    left->addRow(u"Titulo"_s, titulo);
    left->addRow(u"Obrigatório"_s, combo(u"OBRIGATORIO"_s, opcoesDe(voc::simNao())));
    left->addRow(u"Tamanho"_s, edit(u"TAMANHO"_s, u"Tamanho do Campo no Banco (max. caracteres a enviar ao BD)"_s));
    QLineEdit *comprimento = edit(u"COMPRIMENTO"_s, u"Tamanho do Campo no Visual (px)"_s);
    if (c.contains(u"BuscaDefinionoCadastrodeDominios1"_s)) {
        auto *domainMenu = new QMenu(comprimento);
        QAction *action = domainMenu->addAction(QString());
        m_binder.bind(*action, c.button(u"BuscaDefinionoCadastrodeDominios1"_s));
        comprimento->setContextMenuPolicy(Qt::CustomContextMenu);
        // A line edit isn't a scrolling view, so the position is mapped from the widget itself,
        // unlike in attachPopup.
        connect(comprimento, &QWidget::customContextMenuRequested, domainMenu,
                [domainMenu, comprimento](const QPoint &at) { domainMenu->popup(comprimento->mapToGlobal(at)); });
    }
    left->addRow(u"Comprimento"_s, comprimento);

    auto &tabelasOrigem = c.comboBox(u"DBEdit5"_s);
    auto *origem = static_cast<ColumnComboBox *>(member(combo(u"TABELAORIGEM"_s, opcoesDe(tabelasOrigem.items())), u"DBEdit5"_s));
    // The member signals changes of other properties too; replacing the options for each of them
    // would rebuild the list needlessly.
    connect(&tabelasOrigem, &shell::Control::changed, origem, [origem, &tabelasOrigem](shell::Control::Property property) {
        if (property == shell::Control::Property::Items)
            origem->setOptions(opcoesDe(tabelasOrigem.items()));
    });
    // Lets eventFilter see the focus arrive and run DBEdit5Enter.
    origem->installEventFilter(this);
    left->addRow(u"Tabela Origem"_s, origem);
    left->addRow(u"Listar Campo"_s, row({edit(u"MOSTRARCAMPO"_s, u"Lista o Campo da Tabela Origem"_s),
                                         button(u"BotaoConsulta"_s, QStyle::SP_FileDialogContentsView)}));
    QList<QWidget *> chave {member(new ColumnLineEdit(source, u"CAMPOCHAVE"_s, m_ui), u"DBEdit7"_s)};
    if (c.contains(u"SpeedButton22"_s))
        chave.append(button(u"SpeedButton22"_s, QStyle::SP_FileDialogContentsView));
    left->addRow(label(u"LabelCampoChave"_s), row(chave));

    auto *valores = new FieldMemo(source, u"VALORPOPUP"_s, m_ui);
    valores->setObjectName(u"MemoVALORPOPUP"_s);
    valores->setMaximumHeight(70);
    left->addRow(u"Combo"_s, row({valores, button(u"SpeedButton13"_s, QStyle::SP_FileDialogDetailedView)}));
    left->addRow(u"Altura"_s, edit(u"DROPDOWNCOUNT"_s, u"Altura do Campo"_s));

    auto &controle = c.comboBox(u"w_TipoCampo"_s);
    // A plain combo box, not a column widget: it shows the text of the member w_TipoCampo but
    // writes the column TIPOCAMPO, and the two are translated through controlesCampo().
    auto *tipoCampo = new QComboBox;
    tipoCampo->addItems(controle.items());
    member(tipoCampo, u"w_TipoCampo"_s);
    const auto showControl = [tipoCampo, &controle] {
        // Keeps the index change made by code from being signalled as a new choice. A text that
        // isn't in the list gives index -1, which leaves the box with nothing selected.
        const QSignalBlocker quiet(tipoCampo);
        tipoCampo->setCurrentIndex(tipoCampo->findText(controle.text()));
    };
    showControl();
    connect(&controle, &shell::Control::changed, tipoCampo, showControl);
    // textActivated is emitted for choices by the user, so showControl cannot write back into the
    // row through it.
    connect(tipoCampo, &QComboBox::textActivated, this, [this, &source](const QString &texto) {
        shell::runUserAction(m_ui, [&] {
            // With no dataset, or a closed one, the choice is dropped. Otherwise the option's
            // value is stored, or the text itself when no option has that text.
            if (db::Dataset *campos = source.dataSet(); campos && campos->isActive())
                setColumnValue(*campos, u"TIPOCAMPO"_s, voc::valorDe(voc::controlesCampo(), texto).value_or(texto));
        });
    });
    left->addRow(u"Tipo de Campo"_s, tipoCampo);
    if (c.contains(u"Label34"_s))
        left->addRow(label(u"Label34"_s), member(combo(u"LEITURASOMENTE"_s, opcoesDe(voc::simNao())), u"DBComboBox4"_s));
    left->addRow(u"Mascara"_s, combo(u"MASCARAS"_s, opcoesDe(voc::mascaras())));
    left->addRow(u"Tipo"_s, combo(u"TIPO"_s, opcoesDe(voc::tiposCampoPainel())));

    QList<QWidget *> fontRow {edit(u"FONTSIZE"_s), check(u"FONTNEGRITO"_s, u"Negrito"_s),
                              check(u"FONTITALICO"_s, u"Italico"_s)};
    for (const QString &name : {u"SpeedButton3"_s, u"SpeedButton4"_s}) {
        if (c.contains(name))
            fontRow.append(button(name, name == u"SpeedButton3"_s ? QStyle::SP_FileDialogInfoView : QStyle::SP_DesktopIcon));
    }
    auto *more = new QFormLayout;
    right->addLayout(more);
    more->addRow(u"Fonte"_s, row(fontRow));
    more->addRow(u"Cor"_s, edit(u"COLOR"_s));
    more->addRow(u"Agrupamento"_s, edit(u"NIVELGRUPO"_s, u"Se a Lista for Ter Agrupamento defina entre 1 e 3"_s));
    right->addWidget(new ColumnRadioGroup(source, u"ALINHAMENTO"_s, u" Alinhamento na Lista"_s, voc::alinhamentos(), m_ui));
    right->addWidget(new ColumnRadioGroup(source, u"ALINHAMENTO1"_s, u" Alinhamento Manipulação"_s, voc::alinhamentos(), m_ui));
    auto *lineForm = new QFormLayout;
    right->addLayout(lineForm);
    lineForm->addRow(label(u"Label47"_s), member(new ColumnLineEdit(source, u"LINHA"_s, m_ui), u"w_Linha"_s));
    lineForm->addRow(check(u"CHAVEPRIMARIA"_s, u"Chave Primaria"_s));
    lineForm->addRow(u"Origem"_s, edit(u"ORIGEM"_s));

    auto *checado = new QFormLayout;
    checado->addRow(u"Valor Checado?"_s, edit(u"VALORCHECADO"_s));
    checado->addRow(u"Valor Não Checado?"_s, edit(u"VALORNAOCHECADO"_s));
    // This check box reflects a registry member, not a column, unlike the two edit boxes above it
    // in the group.
    checado->addRow(box(u"w_CampoCheckBox"_s));
    right->addWidget(group(u"BotaoChecado"_s, checado));

    auto *totaliza = new QFormLayout;
    totaliza->addRow(u"Quant. Decimais"_s, edit(u"QUANTDECIMAL"_s));
    totaliza->addRow(u"Função"_s, member(combo(u"FUNCAO"_s, opcoesDe(voc::funcoesAgregacao())), u"w_funcao"_s));
    totaliza->addRow(box(u"w_Totaliza"_s));
    right->addWidget(group(u"GrupoTotaliza"_s, totaliza));

    auto *coordenada = new QFormLayout;
    coordenada->addRow(u"Esquerda"_s, edit(u"ESQUERDA"_s));
    coordenada->addRow(u"Topo"_s, edit(u"TOPO"_s));
    coordenada->addRow(u"Comprimento"_s, edit(u"COMPRIMENTOEDIT"_s));
    right->addWidget(group(u"GrupoCoordenadaExata"_s, coordenada));

    auto *rest = new QFormLayout;
    right->addLayout(rest);
    // COMPRIMENTOEDIT has a second editor in GrupoCoordenadaExata. Both write the same column, so
    // a change to the column's handling concerns the two of them.
    rest->addRow(label(u"Label53"_s), member(new ColumnLineEdit(source, u"COMPRIMENTOEDIT"_s, m_ui), u"DBEdit14"_s));
    QWidget *hiperlink = member(new ColumnLineEdit(source, u"HTML"_s, m_ui), u"DBEdit11"_s);
    // Needed for the F1 handling in eventFilter, which finds this box by the name DBEdit11.
    hiperlink->installEventFilter(this);
    rest->addRow(u"Hiperlink"_s, hiperlink);
    rest->addRow(check(u"WRAP"_s, u"Quebra de Linha"_s));
    rest->addRow(label(u"Label55"_s), member(new ColumnLineEdit(source, u"LIGACAO"_s, m_ui), u"w_Ligacao"_s));
    auto *padrao = new FieldMemo(source, u"VALORPADRAO"_s, m_ui);
    padrao->setObjectName(u"MemoVALORPADRAO"_s);
    padrao->setMaximumHeight(60);
    rest->addRow(u"Valor Padrão"_s, padrao);
    rest->addRow(u"Formato"_s, edit(u"DISPLAYFORMAT"_s, u"Display Format"_s));
    rest->addRow(row({check(u"VISIVEL1"_s, u"Visível"_s), check(u"VISIVEL"_s, u"Visível"_s, u"Visivel na Listagem"_s),
                      check(u"INPUT"_s, u"Input?"_s), check(u"MOSTRALABEL"_s, u"Label"_s), check(u"AJAX"_s, u"Ajax"_s)}));

    auto *commands = new QHBoxLayout;
    right->addLayout(commands);
    commands->addWidget(button(u"GravarTabela"_s, QStyle::SP_DialogSaveButton));
    commands->addWidget(button(u"CancelarTabela"_s, QStyle::SP_DialogCancelButton));
    commands->addWidget(button(u"BotaoExcluirCampo"_s, QStyle::SP_TrashIcon));
    right->addStretch();
}

// Each event gets one grid line of label, editor and button. The registry must hold an Editor and
// a Botao member for every name in FieldPanel::eventos(): an event X needs EditorX and BotaoX.
void FieldPanelView::buildEvents(QBoxLayout &layout)
{
    shell::ControlRegistry &c = m_panel.window().controls();
    db::DataSource &source = m_panel.xCampos;
    auto *split = new QHBoxLayout;
    layout.addLayout(split, 1);
    auto *editors = new QGridLayout;
    split->addLayout(editors);
    int line = 0;
    for (const QString &evento : FieldPanel::eventos()) {
        auto &core = c.control<ColumnEditor>(u"Editor"_s + evento);
        QWidget *editor = nullptr;
        QWidget *clicked = nullptr;
        if (FieldPanel::eventoEmMemo(evento)) {
            auto *memo = new FieldMemo(source, evento, m_ui);
            memo->setMaximumHeight(48);
            editor = memo;
            // A text area receives mouse presses on its viewport, so the filter and the property
            // go there; on the memo itself the click would be missed. A line edit receives its own
            // presses.
            clicked = memo->viewport();
        } else {
            editor = new ColumnLineEdit(source, evento, m_ui);
            clicked = editor;
        }
        editor->setObjectName(core.name());
        editor->setToolTip(core.hint());
        clicked->setProperty("pelmoraEvento", evento);
        clicked->installEventFilter(this);
        const auto colour = [editor, &core] { setBackground(*editor, core.colour()); };
        // Applied once now, since colourChanged covers later changes only. An editor whose member
        // has no colour gets the standard background.
        colour();
        connect(&core, &ColumnEditor::colourChanged, editor, colour);
        editors->addWidget(new QLabel(evento), line, 0);
        editors->addWidget(editor, line, 1);
        auto *botao = new QPushButton;
        botao->setObjectName(u"Botao"_s + evento);
        botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        m_binder.bind(*botao, c.button(botao->objectName()));
        editors->addWidget(botao, line, 2);
        ++line;
    }

    auto *right = new QVBoxLayout;
    split->addLayout(right, 1);
    // One large memo serves whichever column the member DBMemo5 names: it starts on the present
    // column and moves to another through setColumn when columnChanged arrives.
    auto &large = c.control<ColumnEditor>(u"DBMemo5"_s);
    auto *memo = new FieldMemo(source, large.column(), m_ui);
    memo->setObjectName(u"DBMemo5"_s);
    connect(&large, &ColumnEditor::columnChanged, memo, &FieldMemo::setColumn);
    right->addWidget(memo, 2);
    auto *help = new QPlainTextEdit;
    help->setObjectName(u"Memo1"_s);
    help->setReadOnly(true);
    m_binder.bind(*help, c.memo(u"Memo1"_s));
    right->addWidget(help, 1);
}

} // namespace pelmora::designer::ui
