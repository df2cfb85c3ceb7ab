/*
 * Builds the main window's widgets in code and ties them to the control members of the core
 * window, so that the window lays out and forwards while the commands stay in the core. The
 * constructor runs the build functions in turn with one shared binder, and followCore comes last
 * because it needs the browser made on the way. Parts that depend on Navigation, FieldPanel,
 * PageBoard, EditorHandlers or VisualLayout are built when the core has such a child and are left
 * out otherwise. Showing and closing the window are passed on to the core as user actions.
 */
#include "designer/ui/FirebirdAspWindow.h"

#include "designer/EditorHandlers.h"
#include "designer/FieldPanel.h"
#include "designer/FirebirdAsp.h"
#include "designer/MainWindowControls.h"
#include "designer/Navigation.h"
#include "designer/PageBoard.h"
#include "designer/ui/AboutBox.h"
#include "designer/ui/FieldPanelView.h"
#include "designer/ui/GerarTelaViews.h"
#include "designer/ui/MemberWidgets.h"
#include "designer/ui/MenuTabView.h"
#include "designer/ui/PageBoardView.h"
#include "designer/ui/VisualLayoutView.h"
#include "designer/VisualLayout.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"
#include "shell/UserAction.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <stdexcept>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
using shell::ui::ControlBinder;
using shell::ui::PageControlView;

namespace {


// A picture for a shortcut that has none of the style's: its letters on a round badge.
QIcon letterIcon(const QString &letters, const QColor &colour)
{
    QPixmap pixmap(32, 32);
    // A new pixmap holds undefined pixels, so it is cleared before the painter opens; the corners
    // outside the circle stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // The rectangle shrinks by one pixel on each side, 32 by 32 to 30 by 30, so that the smoothed
    // edge of the circle is not cut off by the picture's border.
    painter.drawEllipse(pixmap.rect().adjusted(1, 1, -1, -1));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // Two letters need a smaller font to stay inside the circle: "IE" is drawn at 12 pixels, a
    // single "F" at 16.
    font.setPixelSize(letters.size() > 1 ? 12 : 16);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, letters);
    return QIcon(pixmap);
}

// The rest of "Gerar Tela" around the field panel's grids, where the editor handlers are installed:
// the bar above the field grid, the property tabs of the table and the page, and the property panel.
void buildGerarTela(FirebirdAsp &core, EditorHandlers &handlers, ControlBinder &binder, shell::UserInterface &ui,
                    QBoxLayout &fields, PageControlView &properties, FieldPanelView *fieldView)
{
    // The caller makes the field view and the property tabs first. The pages named below must
    // exist in those tabs, and the core, the handlers and the user interface must outlive the
    // widgets that are given references to them.
    const shell::ControlRegistry &c = core.controls();
    // With a field view the bar goes into that view, above its grid. Without one, the index of the
    // property tabs in this layout puts the bar directly before them.
    auto *bar = new FieldSearchBar(c, binder);
    if (fieldView)
        fieldView->addAboveFieldGrid(bar);
    else
        fields.insertWidget(fields.indexOf(&properties), bar);
    MemberWidgets::pageLayout(properties, u"TabSheet8"_s).addWidget(new ConnectionTab(core, handlers, binder, ui));
    MemberWidgets::pageLayout(properties, u"TabTabelas"_s).addWidget(new TablePropertiesTab(core, ui));
    MemberWidgets::pageLayout(properties, u"TabSheetAsp"_s).addWidget(new PageTextsTab(core, handlers, ui));
    MemberWidgets::pageLayout(properties, u"TabBotoes"_s).addWidget(new PageButtonsGrid(core, ui));
    // This is the same memo class that PageTextsTab uses, so leaving it for another widget runs
    // DBMemo1Exit here too.
    auto *onload = new PageMemo(core, handlers, u"ONLOAD"_s, ui);
    onload->setObjectName(u"MemoONLOAD"_s);
    MemberWidgets::pageLayout(properties, u"TabOnload"_s).addWidget(onload);
    // Two conditions must hold: a field view to take the panel, and the member Panel18 in the
    // registry to give its width.
    if (fieldView && c.contains(u"Panel18"_s))
        fieldView->setPropertyPanel(new PropertyPanel(c.control<SizedPanel>(u"Panel18"_s), binder));
    // The layout must already be installed on its page, as the page is dereferenced here. The
    // object becomes a child of the page and is deleted with it, so no pointer to it is kept.
    new FocusEntry(*fields.parentWidget(), ui, [&handlers] { handlers.TabCamposEnter(); });
}


// The bar follows its member's position and visibility; it is repainted at once, as a run on the
// message loop leaves no time for a later paint.
QProgressBar *progressBar(ProgressBar &member)
{
    auto *bar = new QProgressBar;
    bar->setObjectName(member.name());
    // The range is set before the value because a progress bar ignores a value outside its range:
    // with the default range of 0 to 100, a position of 150 would be dropped. The maximum is read
    // once and not followed later.
    bar->setRange(0, member.maximum());
    bar->setValue(member.position());
    bar->setVisible(member.isVisible());
    bar->setMaximumWidth(160);
    // The bar is the context object of both connections, so they end when it is deleted and the
    // lambdas never touch a dead bar.
    QObject::connect(&member, &ProgressBar::positionChanged, bar, [bar](int position) {
        bar->setValue(position);
        bar->repaint();
    });
    QObject::connect(&member, &shell::Control::changed, bar, [bar, &member](shell::Control::Property property) {
        if (property != shell::Control::Property::Visible)
            return;
        bar->setVisible(member.isVisible());
        // A widget counts as visible only when its ancestors are shown too, so nothing is painted
        // while the window itself is still hidden.
        if (bar->isVisible())
            bar->repaint();
    });
    return bar;
}

} // namespace

// The core and the user interface are held by reference and must outlive the window. The function
// for the extra tabs is moved into a member because buildWorkArea calls it further down; an empty
// one is allowed and leads to a plain replacement for those tabs.
FirebirdAspWindow::FirebirdAspWindow(FirebirdAsp &core, shell::UserInterface &ui, WorkAreaTabs workAreaTabs, QWidget *parent)
    : QMainWindow(parent)
    , m_core(core)
    , m_ui(ui)
    , m_workAreaTabs(std::move(workAreaTabs))
{
    setObjectName(u"FirebirdAsp"_s);
    resize(1200, 800);
    // The binder is a local and is gone when the constructor returns. The build functions use it
    // while they run, and a WorkAreaTabs function must not keep the reference it receives.
    ControlBinder binder(ui);
    buildMenus(binder);
    buildShortcutPanel(binder);

    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *columns = new QHBoxLayout(central);
    auto *registry = new QFrame;
    registry->setFrameShape(QFrame::StyledPanel);
    registry->setObjectName(u"Panel46"_s);
    new QVBoxLayout(registry);
    columns->addWidget(registry);
    binder.bind(*registry, core.controls().panel(u"Panel46"_s));

    auto *main = new QVBoxLayout;
    // The stretch factor gives the spare width to this column, which holds the database panel, the
    // browser and the work area from top to bottom; the frame on the left gets none.
    columns->addLayout(main, 1);
    buildDatabasePanel(binder, *main);
    buildBrowserPanel(binder, *main);
    buildWorkArea(binder, *main);

    // This has to follow buildBrowserPanel, since it may load an address into the browser at once.
    followCore();
}

// Nothing is freed by hand: the widgets in the window belong to its object tree, which Qt deletes,
// and the core and the user interface are not owned.
FirebirdAspWindow::~FirebirdAspWindow() = default;

// Fills the menu bar from lists of member names. A name serves twice, as the key of the member in
// the registry and as the object name of the action, so a command is added to a menu by adding its
// name to a list.
void FirebirdAspWindow::buildMenus(ControlBinder &binder)
{
    const shell::ControlRegistry &c = m_core.controls();
    // Items whose commands are not installed (a window shown without them) are left out.
    const auto addItems = [&](const QString &title, const QStringList &items) {
        QMenu *menu = menuBar()->addMenu(title);
        for (const QString &name : items) {
            if (!c.contains(name))
                continue;
            QAction *action = menu->addAction(QString());
            // The shortcut loop below finds the actions by this name, so it has to stay equal to
            // the member's name.
            action->setObjectName(name);
            binder.bind(*action, c.button(name));
        }
        return menu;
    };
    addItems(u"&Projeto"_s, {u"CriarNovoProjeto1"_s, u"AbrirProjeto1"_s, u"FecharProjeto1"_s, u"Sair1"_s});
    addItems(u"&Cadastros"_s, {u"CadastrodeDominios1"_s, u"CadastrodeFunes1"_s, u"CadastrodeUsurios1"_s,
                               u"ConfiguraodoSistema1"_s});
    addItems(u"&Página"_s, {u"CriarNovaPgina1"_s});
    addItems(u"&Exibir"_s, {u"ConversordeLinguagens1"_s, u"ManipuladordeBancodeDados1"_s, u"TabeladeRegistro1"_s,
                            u"PaineldeEscolhadeBancos1"_s, u"TabdaPginaInternet1"_s, u"ConverterQRPparaPHP1"_s});
    addItems(u"&Internet"_s, {u"ReferenciaWAP1"_s, u"ReferenciaASP1"_s, u"ReferenciaPHP1"_s, u"ReferenciaJAVASCRIPT1"_s,
                               u"BaixarUnidade1"_s});
    addItems(u"&Banco de Dados"_s, {u"SincronizarGenerator1"_s});
    // Shortcuts are given in a second pass, by name. An item that was left out of its menu gives a
    // null pointer here and is passed over.
    for (const auto &[name, keys] : {std::pair {u"CriarNovoProjeto1"_s, QKeySequence(u"Ctrl+N"_s)},
                                     std::pair {u"AbrirProjeto1"_s, QKeySequence(u"Ctrl+A"_s)}}) {
        if (auto *action = findChild<QAction *>(name))
            action->setShortcut(keys);
    }
    QMenu *help = menuBar()->addMenu(u"A&juda"_s);
    // The about box has no member in the core, so this action is connected straight to the window
    // and does not go through the binder.
    connect(help->addAction(u"&Sobre"_s), &QAction::triggered, this, &FirebirdAspWindow::showAboutBox);
}

// Lays out the tool bar in three stretches: the project and generator commands with the
// navigation's buttons, the browsers, and last the holder with two check boxes and the progress
// bar. Actions appear in the order in which they are added.
void FirebirdAspWindow::buildShortcutPanel(ControlBinder &binder)
{
    const shell::ControlRegistry &c = m_core.controls();
    QToolBar *panel = addToolBar(u"Atalhos"_s);
    panel->setObjectName(u"PainelAtalhos"_s);
    panel->setMovable(false);
    panel->setIconSize(QSize(24, 24));
    // The name is looked up without asking contains() first, so names passed directly must be
    // installed in the core. The loop over the navigation's names asks before it calls.
    const auto addShortcut = [&](const QString &name, const QIcon &icon) {
        QAction *action = panel->addAction(icon, QString());
        action->setObjectName(name);
        binder.bind(*action, c.button(name));
    };
    const auto standard = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    addShortcut(u"BotaoAbrirProjeto"_s, standard(QStyle::SP_DirOpenIcon));
    addShortcut(u"BotaoRun"_s, standard(QStyle::SP_DialogSaveButton));
    addShortcut(u"BotaoGerarTudo"_s, standard(QStyle::SP_MediaSeekForward));
    addShortcut(u"BotaoGeraPagina"_s, standard(QStyle::SP_FileIcon));
    addShortcut(u"BotaoFTP"_s, standard(QStyle::SP_ArrowUp));
    addShortcut(u"Casa1"_s, standard(QStyle::SP_FileDialogDetailedView));
    // The navigation's buttons, when it is installed.
    for (const auto &[name, pixmap] : {std::pair {u"Casa"_s, QStyle::SP_DirHomeIcon},
                                       std::pair {u"SpeedButton23"_s, QStyle::SP_FileDialogListView},
                                       std::pair {u"SpeedButton24"_s, QStyle::SP_DriveHDIcon},
                                       std::pair {u"SpeedButton25"_s, QStyle::SP_ComputerIcon},
                                       std::pair {u"SpeedButton35"_s, QStyle::SP_FileDialogContentsView},
                                       std::pair {u"SpeedButton33"_s, QStyle::SP_FileDialogInfoView},
                                       std::pair {u"SpeedButton36"_s, QStyle::SP_ToolBarHorizontalExtensionButton}}) {
        if (c.contains(name))
            addShortcut(name, standard(pixmap));
    }
    panel->addSeparator();
    addShortcut(u"BotaoFireFox"_s, letterIcon(u"F"_s, QColor(0xE6, 0x60, 0x00)));
    addShortcut(u"BotaoExplorer"_s, letterIcon(u"IE"_s, QColor(0x1E, 0x6F, 0xC8)));
    addShortcut(u"BotaoOpera"_s, letterIcon(u"O"_s, QColor(0xCC, 0x0F, 0x16)));
    addShortcut(u"BotalChrome"_s, letterIcon(u"C"_s, QColor(0x2E, 0x9B, 0x4B)));
    addShortcut(u"BotaoNetScape"_s, letterIcon(u"N"_s, QColor(0x00, 0x66, 0x80)));
    addShortcut(u"BotaoSafari"_s, letterIcon(u"S"_s, QColor(0x3A, 0x8D, 0xDE)));
    panel->addSeparator();
    // The tool bar decides on the visibility of its own widgets; the box lives in a holder of its own.
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(4, 0, 4, 0);
    panel->addWidget(holder);
    MemberWidgets(binder, c).checkBox(*layout, u"Cache"_s);
    MemberWidgets(binder, c).checkBox(*layout, u"MandaTudoFTP"_s);
    // The progress bar sits in the holder too, because its handler shows and hides it by itself,
    // which the tool bar would override for a widget of its own.
    layout->addWidget(progressBar(c.control<ProgressBar>(u"ProgressBar1"_s)));
}


// Two groups of the same form, source and destination, share the width equally through their
// stretch factor, with the check boxes in a third column. The build helper ties the edits, buttons
// and boxes to their members by name.
void FirebirdAspWindow::buildDatabasePanel(ControlBinder &binder, QBoxLayout &layout)
{
    MemberWidgets build(binder, m_core.controls());
    auto *panel = new QFrame;
    panel->setObjectName(u"Panel24"_s);
    layout.addWidget(panel);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The list of edits must hold four names in the order database, user, password, dialect, since
    // they are taken by position. A shorter list would break at edits.at().
    const auto addGroup = [&](const QString &name, const QString &title, const QStringList &edits,
                              const QString &connect) {
        auto *group = new QGroupBox(title);
        group->setObjectName(name);
        row->addWidget(group, 1);
        auto *fields = new QVBoxLayout(group);
        auto *form = new QFormLayout;
        fields->addLayout(form);
        build.edit(*form, u"Banco de Dados"_s, edits.at(0));
        build.edit(*form, u"Usuário"_s, edits.at(1));
        build.edit(*form, u"Senha"_s, edits.at(2));
        build.edit(*form, u"Dialeto"_s, edits.at(3));
        build.button(*fields, connect);
    };
    addGroup(u"GrupoOrigem"_s, u"Pasta de Banco de Dados (Origem)"_s,
             {u"w_Path"_s, u"w_Usr1"_s, u"w_Senha1"_s, u"w_DialetoOrigem"_s}, u"AbrirTabelaOrigem"_s);
    addGroup(u"GrupoDestino"_s, u"Arquivo de Banco de Dados Firebird (Destino)"_s,
             {u"w_BancoDados"_s, u"w_Usr2"_s, u"w_Senha2"_s, u"w_DialetoDestino"_s}, u"AbrirTabelaDestino"_s);
    auto *boxes = new QVBoxLayout;
    row->addLayout(boxes);
    build.checkBox(*boxes, u"CheckBox6"_s);
    build.checkBox(*boxes, u"BancoAsp"_s);
    // The stretch takes the free height below, which keeps the two boxes together at the top.
    boxes->addStretch();
    binder.bind(*panel, m_core.controls().panel(u"Panel24"_s));
}

void FirebirdAspWindow::buildBrowserPanel(ControlBinder &binder, QBoxLayout &layout)
{
    auto *panel = new QFrame;
    panel->setObjectName(u"PanelWeb"_s);
    layout.addWidget(panel, 1);
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(0, 0, 0, 0);
    // followCore and browser() use this pointer without testing it, so the view must be created
    // during construction, before either is called.
    m_browser = new QWebEngineView;
    m_browser->setObjectName(u"WebBrowser2"_s);
    inside->addWidget(m_browser);
    binder.bind(*panel, m_core.controls().panel(u"PanelWeb"_s));
}

// Fills the pages of the outer tab control: the table list of the source, then the tabs supplied
// from outside or their plain replacement, and at the end the designer page, which is built by
// buildDesigner.
void FirebirdAspWindow::buildWorkArea(ControlBinder &binder, QBoxLayout &layout)
{
    const shell::ControlRegistry &c = m_core.controls();
    MemberWidgets build(binder, c);
    PageControlView *workArea = build.pages(layout, u"PageControl1"_s);

    QBoxLayout &origem = MemberWidgets::pageLayout(*workArea, u"TabSheet1"_s);
    auto *tables = new QTableWidget;
    tables->setObjectName(u"w_Tabelas"_s);
    // The list is for looking and choosing: cells cannot be edited, and a click selects the whole
    // row.
    tables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tables->setSelectionBehavior(QAbstractItemView::SelectRows);
    tables->verticalHeader()->hide();
    tables->horizontalHeader()->setDefaultSectionSize(120);
    origem.addWidget(tables);
    binder.bind(*tables, c.stringGrid(u"w_Tabelas"_s));
    // A new table widget has no columns, and labels are applied only to columns that exist. They
    // are therefore set after the binding; set before it, they would be lost.
    tables->setHorizontalHeaderLabels({u"Tabela"_s, u"nº Registro"_s, u"Valor Generator"_s});
    build.button(origem, u"BitBtn18"_s);

    // The supplied function takes over the tabs whose commands live elsewhere. Without one, two
    // pages still get a minimum: the button on the script page and the generator edit on the
    // export page.
    if (m_workAreaTabs) {
        m_workAreaTabs(binder, *workArea);
    } else {
        QBoxLayout &script = MemberWidgets::pageLayout(*workArea, u"TabSheet3"_s);
        build.button(script, u"BitBtn3"_s);
        script.addStretch();
        QBoxLayout &exporta = MemberWidgets::pageLayout(*workArea, u"TabExporta"_s);
        auto *destination = new QFormLayout;
        exporta.addLayout(destination);
        build.edit(*destination, u"Generator"_s, u"w_Generator"_s);
        exporta.addStretch();
    }

    buildDesigner(binder, MemberWidgets::pageLayout(*workArea, u"TabAsp"_s));
}

// Builds the designer's pages one after the other. The parts that belong to an optional child of
// the core are looked up with findChild, and a null result skips them, so the same code serves a
// core with all of its helpers and one with few.
void FirebirdAspWindow::buildDesigner(ControlBinder &binder, QBoxLayout &layout)
{
    const shell::ControlRegistry &c = m_core.controls();
    MemberWidgets build(binder, c);
    PageControlView *designer = build.pages(layout, u"PageControl6"_s);
    if (auto *navigation = m_core.findChild<Navigation *>()) {
        MemberWidgets::pageLayout(*designer, u"TelaVisualPaginas"_s).addWidget(new PageBoardView(*navigation, binder, m_ui));
        // The connection ends with the window, but the lambda keeps a plain pointer to the
        // navigation, which must therefore live as long as the window does.
        connect(designer, &PageControlView::tabChosen, this, [this, navigation] {
            shell::runUserAction(m_ui, [navigation] { navigation->board().Muda(); });
        });
        // The highlighted tab shows its caption in navy.
        const PageBoard &board = navigation->board();
        connect(&board, &PageBoard::highlightChanged, designer, [designer, &board] {
            // A null sheet means that no tab is highlighted; the loop then gives all tabs their
            // normal colour.
            const shell::TabSheet *destacada = board.abaDestacada();
            for (int index = 0; index < designer->count(); ++index) {
                // Pages are matched by name: the object name of the page widget must equal the
                // name of the member sheet. The loop goes through all tabs, so when the highlight
                // moves, the former tab loses its navy in the same pass.
                const bool marcada = destacada && designer->page(index)->objectName() == destacada->name();
                // An invalid QColor makes the tab bar fall back to the colour of its palette,
                // which undoes an earlier highlight.
                designer->tabBar().setTabTextColor(index, marcada ? QColor(0, 0, 128) : QColor());
            }
        });
    }

    QBoxLayout &fields = MemberWidgets::pageLayout(*designer, u"TabCampos"_s);
    // The generators on one line, the field bulk commands (where they are installed) on the next,
    // so that the tab fits a small screen.
    auto *generators = new QHBoxLayout;
    fields.addLayout(generators);
    for (const QString &name : {u"BitBtn16"_s, u"BitBtn17"_s, u"BotaoDados"_s, u"BotaoTudo"_s, u"BitBtn12"_s,
                                u"BotaoGerarPaginas"_s})
        build.button(*generators, name);
    generators->addStretch();
    // The start and end of "Tudo", here as on the page board.
    if (c.contains(u"w_Tempo"_s)) {
        auto *times = new QLabel;
        times->setObjectName(u"TudoTimes"_s);
        generators->addWidget(times);
        binder.bind(*times, c.label(u"w_Tempo"_s));
    }
    auto *commands = new QHBoxLayout;
    fields.addLayout(commands);
    // These three commands may be absent, so each is asked for first; the generators above are
    // taken as installed.
    for (const QString &name : {u"SpeedButton40"_s, u"SpeedButton41"_s, u"SpeedButton42"_s}) {
        if (c.contains(name))
            build.button(*commands, name);
    }
    commands->addStretch();
    auto *lineTotal = new QLabel;
    lineTotal->setObjectName(u"w_TotalLinha"_s);
    commands->addWidget(lineTotal);
    ColouredLabel &lineTotalLabel = m_core.w_TotalLinha();
    binder.bind(*lineTotal, lineTotalLabel);
    // The binding is given the label, while the colour takes this path of its own. The palette is
    // copied, changed in one role and set again, so the label's other colours are kept.
    const auto showColour = [lineTotal](const shell::Colour &colour) {
        QPalette palette = lineTotal->palette();
        palette.setColor(QPalette::WindowText, QColor(colour.red(), colour.green(), colour.blue()));
        lineTotal->setPalette(palette);
    };
    // The signal tells only of later changes, so the present colour is applied once by hand.
    showColour(lineTotalLabel.fontColour());
    connect(&lineTotalLabel, &ColouredLabel::fontColourChanged, lineTotal, showColour);

    // The property tabs come before the field view because its constructor takes them. If the
    // field view is not built, they stay directly in this page's layout.
    PageControlView *properties = build.pages(fields, u"PageControl2"_s);
    build.memo(MemberWidgets::pageLayout(*properties, u"TabSheet9"_s), u"Memoasp"_s);
    // The grids beside the property tabs, where the field panel is installed.
    auto *fieldPanel = m_core.findChild<FieldPanel *>();
    auto *board = m_core.findChild<PageBoard *>();
    FieldPanelView *fieldView = nullptr;
    // Both objects are needed, since the view takes references to the two of them. With either one
    // absent the pointer stays null, and buildGerarTela places its bar without the view.
    if (fieldPanel && board) {
        fieldView = new FieldPanelView(*fieldPanel, *board, m_ui, *properties);
        fields.addWidget(fieldView, 1);
    }
    // Only a direct child of the core counts here, whereas the other lookups search the whole tree
    // below it.
    auto *handlers = m_core.findChild<EditorHandlers *>(QString(), Qt::FindDirectChildrenOnly);
    if (handlers)
        buildGerarTela(m_core, *handlers, binder, m_ui, fields, *properties, fieldView);

    MemberWidgets::pageLayout(*designer, u"TabMenu"_s).addWidget(new MenuTabView(m_core.dados(), c, binder, m_ui));

    QBoxLayout &functions = MemberWidgets::pageLayout(*designer, u"TabFuncoes"_s);
    if (handlers) {
        functions.addWidget(new FunctionsPanel(m_core, *handlers, binder, m_ui), 1);
        // Runs TabFuncoesEnter when the focus moves into this page from another widget of the
        // program. The handlers are captured as a pointer and must outlive the page.
        new FocusEntry(*functions.parentWidget(), m_ui, [handlers] { handlers->TabFuncoesEnter(); });
    }
    build.memo(functions, u"MemoJavaScript"_s);

    if (auto *visual = m_core.findChild<VisualLayout *>())
        MemberWidgets::pageLayout(*designer, u"TabVerso"_s).addWidget(new VisualLayoutView(*visual, m_ui));
}

// Takes over the core's title and browser address as they are now, then follows their signals. The
// window state is not read at the start; only its later changes are applied.
void FirebirdAspWindow::followCore()
{
    setWindowTitle(m_core.caption());
    connect(&m_core, &FirebirdAsp::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m_core, &FirebirdAsp::windowStateChanged, this, [this](FirebirdAsp::WindowState state) {
        // Any state other than maximized sets the window back to normal. setWindowState replaces
        // the whole state, so a minimized window is restored as well.
        setWindowState(state == FirebirdAsp::WindowState::Maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    });

    WebBrowser &browser = m_core.WebBrowser2();
    // fromUserInput also accepts what a person would type, such as a host name without a scheme or
    // the full path of a local file, and makes a complete URL of it.
    const auto load = [this](const QString &address) { m_browser->setUrl(QUrl::fromUserInput(address)); };
    // With no address yet, the browser is left as it is until the core navigates for the first
    // time.
    if (!browser.address().isEmpty())
        load(browser.address());
    connect(&browser, &WebBrowser::navigated, m_browser, load);
}

// Starts the core's FormShow for a show made by the program. A spontaneous event comes from the
// window system, for instance when a minimized window is restored, and must not start the login
// again. The queued call lets this event finish first and is dropped if the window is deleted
// before it runs. Hiding the window and showing it again from code does run FormShow once more.
void FirebirdAspWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // The login is a modal form of its own: it opens once the window is on the screen.
    QMetaObject::invokeMethod(
        this, [this] { shell::runUserAction(m_ui, [this] { m_core.FormShow(); }); }, Qt::QueuedConnection);
}

// FormClose runs while the window and its widgets still exist. The event is accepted afterwards,
// so the core has no way here to refuse the closing.
void FirebirdAspWindow::closeEvent(QCloseEvent *event)
{
    shell::runUserAction(m_ui, [this] { m_core.FormClose(); });
    event->accept();
}

// The box is created at the first call and kept for the next ones. Raising it brings it to the
// front when it is already open behind another window.
void FirebirdAspWindow::showAboutBox()
{
    if (!m_aboutBox)
        m_aboutBox = new AboutBox(this);
    m_aboutBox->show();
    m_aboutBox->raise();
}

} // namespace pelmora::designer::ui
