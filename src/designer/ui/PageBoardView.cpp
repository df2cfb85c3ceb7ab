/*
 * Shows the page board: a top bar with search, lock buttons and count, two grids at the left, and
 * a scrolled canvas with one push button per board page. The board owns the data; its
 * buttonsChanged signal makes the view throw away its buttons and build them again. What the user
 * does goes the other way, as a user action on Navigation, the board or the editor handlers. The
 * registry and the data must therefore be ready before the view is constructed, since the
 * constructor binds the controls and fills the canvas at once.
 */
#include "designer/ui/PageBoardView.h"

#include "db/DatasetModel.h"
#include "designer/EditorHandlers.h"
#include "designer/FirebirdAsp.h"
#include "designer/Navigation.h"
#include "designer/PageBoard.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "designer/ui/LockPictures.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/ui/ControlBinder.h"
#include "shell/UserAction.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;

namespace {

// QColor::name() gives the #rrggbb form a style sheet accepts: a background of (196, 225, 255)
// with black text becomes "background-color: #c4e1ff; color: #000000;".
QString styleOf(const PageButton &button)
{
    return u"QPushButton { background-color: %1; color: %2; }"_s.arg(button.background.name(), button.fontColour.name());
}

} // namespace

PageBoardView::PageBoardView(Navigation &navigation, shell::ui::ControlBinder &binder, shell::UserInterface &ui,
                             QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_board(navigation.board())
    , m_ui(ui)
    , m_canvas(new QWidget)
    , m_popup(new QMenu(this))
{
    const shell::ControlRegistry &c = m_board.window().controls();
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);

    auto *search = new QLineEdit;
    search->setObjectName(u"w_pesquisaPag"_s);
    top->addWidget(search);
    binder.bind(*search, c.edit(u"w_pesquisaPag"_s));
    // textEdited comes only from the user's typing, not from setText, so a text set by the program
    // does not start a search.
    connect(search, &QLineEdit::textEdited, this,
            [this] { shell::runUserAction(m_ui, [this] { m_navigation.w_pesquisaPagChange(); }); });

    // The lock buttons of the current page, where the editor handlers are installed, and "Gerar Menu
    // Acesso", where its command is.
    for (const QString &name : {u"SpeedButton37"_s, u"SpeedButton38"_s, u"SpeedButton39"_s, u"SpeedButton45"_s}) {
        if (!c.contains(name))
            continue;
        auto *lock = new QPushButton;
        lock->setObjectName(name);
        top->addWidget(lock);
        binder.bind(*lock, c.button(name));
    }

    auto *count = new QLabel;
    count->setObjectName(u"w_Tempo"_s);
    top->addWidget(count);
    binder.bind(*count, c.label(u"w_Tempo"_s));

    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto *grids = new QVBoxLayout;
    body->addLayout(grids);
    grids->addWidget(systemGrid());
    grids->addWidget(pageGrid(), 1);
    m_canvas->setObjectName(u"PainelVisualPaginas"_s);
    auto *scroll = new QScrollArea;
    // The scroll area takes ownership of the canvas, which was created without a parent. It does
    // not resize its widget by default, so the canvas keeps the size that rebuild gives it.
    scroll->setWidget(m_canvas);
    body->addWidget(scroll, 1);

    m_popup->setObjectName(u"PopupMenuPagina"_s);
    for (const QString &name : {u"IncluirMenu1"_s, u"PropriedadeseEventosdaTabela1"_s, u"ExcluirPagina1"_s}) {
        QAction *action = m_popup->addAction(QString());
        action->setObjectName(name);
        binder.bind(*action, c.button(name));
    }

    // The signal covers later changes only; the direct call draws the buttons the board already
    // has.
    connect(&m_board, &PageBoard::buttonsChanged, this, &PageBoardView::rebuild);
    rebuild();
}

QTableView *PageBoardView::systemGrid()
{
    auto *grid = new DatasetGrid(m_board.window().dados().xSistema, {u"INDICE"_s, u"DESCRICAO"_s}, m_ui);
    grid->setObjectName(u"DBGrid10"_s);
    grid->setMaximumWidth(260);
    grid->setOddRowColour(PaleBlueRows);
    grid->setPostsWhenLeft(true);
    // A double click chooses the system; a cell is edited by typing or F2.
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(grid, &QTableView::doubleClicked, this, [this] {
        shell::runUserAction(m_ui, [this] { m_navigation.DBGrid10DblClick(); });
    });
    return grid;
}

// The pages of the list as the board's queries leave it, with their lock in the column "Tr".
QTableView *PageBoardView::pageGrid()
{
    const QStringList columns {u"TRAVADO"_s, u"INDICE"_s, u"TITULO"_s, u"TIPO"_s, u"NOMEARQUIVO"_s,
                               u"TABELAPADRAO"_s, u"CONTROLEACESSO"_s};
    auto *grid = new DatasetGrid(m_board.window().dados().xPaginas, columns, m_ui);
    grid->setObjectName(u"DBGrid6"_s);
    grid->setMaximumWidth(260);
    // Only the first column gets a heading of its own here, so TRAVADO has to stay first in the
    // list. The width of 24 set below for column 0 counts on the same order.
    grid->datasetModel().setColumns(columns, {u"Tr"_s});
    grid->setOddRowColour(PaleBlueRows);
    // Two steps lead to the picture: imagemDaTrava turns the stored text into a number, and
    // imagemDeTrava turns that number into a pixmap.
    grid->setPictureColumn(u"TRAVADO"_s, [](const QVariant &travado) {
        return imagemDeTrava(imagemDaTrava(travado.toString()));
    });
    grid->setColumnWidth(0, 24);
    // The access keys are the source database's tables, read when the list is first opened rather
    // than on every entry into "Criar Página", which would reach for the database before a project
    // is open.
    if (auto *handlers = m_board.window().findChild<EditorHandlers *>(QString(), Qt::FindDirectChildrenOnly)) {
        grid->setPickList(u"CONTROLEACESSO"_s, [this, handlers] {
            // TabAspEnter has to run before the list is asked for, because it does the reading.
            // The list is returned whatever the outcome of that action.
            shell::runUserAction(m_ui, [handlers] { handlers->TabAspEnter(); });
            return handlers->listaControleAcesso();
        });
    }
    return grid;
}

void PageBoardView::rebuild()
{
    // Only direct children are deleted, and at once rather than later, so old and new buttons
    // never stand on the canvas together.
    qDeleteAll(m_canvas->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly));
    int width = 0;
    int height = 0;
    for (const PageButton &page : m_board.buttons()) {
        // The caption's carriage return is where its second line starts.
        auto *button = new QPushButton(QString(page.caption).replace(u'\r', u'\n'), m_canvas);
        button->setObjectName(page.name);
        button->setToolTip(page.hint);
        button->setGeometry(page.left, page.top, PageButton::Width, PageButton::Height);
        button->setStyleSheet(styleOf(page));
        // A missing picture leaves the button without one.
        if (!page.glyph.isEmpty()) {
            const QString path = QDir::fromNativeSeparators(page.glyph);
            if (QFileInfo::exists(path))
                button->setIcon(QIcon(path));
        }
        // Without this policy Qt would not emit customContextMenuRequested. The signal's position
        // is relative to the button, hence the mapping to screen coordinates.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // The name is copied into the handler, because page refers to an entry of the loop and
        // must not be used after it.
        connect(button, &QPushButton::clicked, this, [this, name = page.name] {
            shell::runUserAction(m_ui, [&] { m_board.BotaoBuscaPaginaClick(name); });
        });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint &position) { showPopup(button->mapToGlobal(position)); });
        // A child added to a parent that is already visible stays hidden until it is shown, which
        // matters on each rebuild after the first.
        button->show();
        width = std::max(width, page.left + PageButton::Width);
        height = std::max(height, page.top + PageButton::Height);
    }
    // The canvas reaches a little past the outermost buttons: a rightmost edge at 300 and a lowest
    // at 200 give 320 by 210. An empty board gives 20 by 10.
    m_canvas->resize(width + 20, height + 10);
}

void PageBoardView::showPopup(const QPoint &position)
{
    // Runs before the menu opens, so that whatever it changes in the bound actions is in place
    // when they are shown.
    shell::runUserAction(m_ui, [this] { m_board.PopupMenuPaginaPopup(); });
    m_popup->popup(position);
}

} // namespace pelmora::designer::ui
