/*
 * Draws a layout's field groups as boxes of draggable panels and sends the mouse back to the
 * layout. No position is worked out here: a panel reports press, move and release by its index,
 * the layout answers with panelMoved or layoutChanged, and the view then shifts one panel or draws
 * everything anew. The two sides share no widget pointers, just the index, which is also part of
 * the panel's object name. The layout and the user interface are held by reference and must
 * outlive the view.
 */
#include "designer/ui/VisualLayoutView.h"

#include "designer/VisualLayout.h"
#include "shell/UserAction.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;

namespace {

// Gives both the name a panel is created with and the key panel() searches for, so the two cannot
// drift apart: index 7 gives "Painel7".
QString panelName(int indice)
{
    return u"Painel"_s + QString::number(indice);
}

BotaoMouse botaoDe(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return BotaoMouse::Esquerdo;
    case Qt::RightButton:
        return BotaoMouse::Direito;
    // Any button other than left and right, side buttons included, counts as the middle one.
    default:
        return BotaoMouse::Meio;
    }
}

// A field's panel: raised, sky blue, its title in bold above an input placeholder. The mouse on it
// goes to the layout.
class FieldPanel : public QFrame
{
public:
    FieldPanel(VisualLayout &layout, shell::UserInterface &ui, const PainelCampo &painel, QWidget *parent)
        : QFrame(parent)
        , m_layout(layout)
        , m_ui(ui)
        , m_indice(painel.indice)
    {
        setObjectName(panelName(painel.indice));
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(2);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(166, 202, 240));
        setPalette(colours);
        QFont text = font();
        text.setPointSize(10);
        setFont(text);
        setToolTip(painel.hint);
        setGeometry(painel.left, painel.top, painel.width, PainelCampo::Height);

        auto *title = new QLabel(painel.titulo, this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->move(4, 4);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *input = new QLineEdit(this);
        // The width leaves 4 pixels free on both sides: a panel 100 wide gets an input of 92.
        // Below 8 the result would be negative, so it stops at 0.
        input->setGeometry(4, 20, std::max(0, painel.width - 8), input->sizeHint().height());
        input->setFocusPolicy(Qt::NoFocus);
        input->setReadOnly(true);
        // Without this, as on the title, a press on the child would be offered to the child first;
        // now the whole surface of the panel starts a drag.
        input->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The position is relative to the panel's own corner, not to the group box or the canvas.
        // It is read before the action starts, and the action takes the index rather than a panel
        // pointer.
        const QPoint position = event->position().toPoint();
        const BotaoMouse botao = botaoDe(event->button());
        shell::runUserAction(m_ui, [&] { m_layout.PainelMouseDown(m_indice, botao, position); });
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint position = event->position().toPoint();
        shell::runUserAction(m_ui, [&] { m_layout.PainelMouseMove(m_indice, position); });
    }

    void mouseReleaseEvent(QMouseEvent *) override
    {
        shell::runUserAction(m_ui, [this] { m_layout.PainelMouseUp(m_indice); });
    }

private:
    VisualLayout &m_layout;
    shell::UserInterface &m_ui;
    int m_indice;
};

} // namespace

VisualLayoutView::VisualLayoutView(VisualLayout &layout, shell::UserInterface &ui, QWidget *parent)
    : QScrollArea(parent)
    , m_layout(layout)
    , m_ui(ui)
{
    setObjectName(u"Universo"_s);
    connect(&m_layout, &VisualLayout::layoutChanged, this, &VisualLayoutView::rebuild);
    connect(&m_layout, &VisualLayout::panelMoved, this, &VisualLayoutView::follow);
    rebuild();
}

QWidget *VisualLayoutView::panel(int indice) const
{
    return canvas().findChild<QWidget *>(panelName(indice));
}

void VisualLayoutView::rebuild()
{
    // The drop that asked for this drawing runs in a handler of one of the old panels: they go once
    // it has returned.
    if (QWidget *old = takeWidget()) {
        // takeWidget handed the old canvas over to this code, so it must be deleted here. Hiding
        // it covers the time until the event loop carries out the deletion.
        old->hide();
        old->deleteLater();
    }
    auto *canvas = new QWidget;
    int height = 0;
    for (const GrupoCampos &grupo : m_layout.grupos()) {
        auto *box = new QGroupBox(grupo.caption, canvas);
        box->setGeometry(GrupoCampos::Left, grupo.top, GrupoCampos::Width, grupo.height);
        box->setAutoFillBackground(true);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, grupo.panels.isEmpty() ? QColor(0, 0, 128) : QColor(Qt::black));
        box->setPalette(colours);
        for (const PainelCampo &painel : grupo.panels)
            new FieldPanel(m_layout, m_ui, painel, box);
        // The canvas ends at the lowest bottom edge of the groups, whatever their order: tops 0
        // and 120 with heights 110 and 80 give 200. Without groups it stays 0.
        height = std::max(height, grupo.top + grupo.height);
    }
    // The boxes are placed by hand with no layout, so a size hint would not count them. The
    // explicit size is what the scroll area scrolls over.
    canvas->resize(GrupoCampos::Left * 2 + GrupoCampos::Width, height);
    setWidget(canvas);
}

void VisualLayoutView::follow(int indice)
{
    // Either lookup can come back null, for an index the layout does not know or one not drawn,
    // and the move is then skipped. The size is left as it was drawn.
    const PainelCampo *painel = m_layout.painel(indice);
    QWidget *widget = panel(indice);
    if (painel && widget)
        widget->move(painel->left, painel->top);
}

} // namespace pelmora::designer::ui
