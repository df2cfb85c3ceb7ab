/*
 * Drives the layout tab of the main window with synthetic mouse events and checks both the panels
 * on screen and the stored field order. The fixture supplies the page; the test selects the tab,
 * compares the starting geometry, drags one panel over its neighbour, then compares the stored
 * lines and the redrawn panels.
 */
#include "designer/visual_layout_fixture.h"

#include "designer/Navigation.h"
#include "designer/ui/FirebirdAspWindow.h"
#include "designer/ui/VisualLayoutView.h"
#include "shell/ui/PageControlView.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// As in Qt's own events, button is the one that changed and held is the state afterwards: a move
// passes NoButton with the left button held, a release passes nothing held.
void mouse(QWidget &widget, QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// The main window over the layout fixture, with the navigation and the layout installed.
class VisualLayoutViewTest : public VisualLayoutFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base setup returns here, before asp is dereferenced.
        ASSERT_NO_FATAL_FAILURE(VisualLayoutFixture::SetUp());
        designer::installLayoutDesign(*asp);
        designer::installNavigation(*asp);
        window = std::make_unique<designer::ui::FirebirdAspWindow>(*asp, ui);
    }

    void TearDown() override
    {
        // The window was built on references to asp and ui, so it goes before the fixture tears
        // down.
        window.reset();
        VisualLayoutFixture::TearDown();
    }

    // Picks the tab "Visual" as the user does.
    designer::ui::VisualLayoutView &abreVisual()
    {
        auto *pages = window->findChild<shell::ui::PageControlView *>(u"PageControl6"_s);
        EXPECT_NE(pages, nullptr);
        for (int index = 0; index < pages->count(); ++index) {
            if (pages->page(index)->objectName() == u"TabVerso"_s)
                pages->tabBar().setCurrentIndex(index);
        }
        auto *view = window->findChild<designer::ui::VisualLayoutView *>(u"Universo"_s);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    std::unique_ptr<designer::ui::FirebirdAspWindow> window;
};

TEST_F(VisualLayoutViewTest, TheTabShowsThePageAndADragMovesTheField)
{
    designer::ui::VisualLayoutView &view = abreVisual();

    QStringList boxes;
    for (const QGroupBox *box : view.canvas().findChildren<QGroupBox *>())
        boxes << u"%1 %2,%3 %4x%5"_s.arg(box->title())
                     .arg(box->x())
                     .arg(box->y())
                     .arg(box->width())
                     .arg(box->height());
    // The boxes stack without gaps: 0 + 80 = 80, then 80 + 200 = 280.
    EXPECT_EQ(boxes, (QStringList {u" 15,0 1400x80"_s, u"Dados 15,80 1400x200"_s, u"Itens 15,280 1400x20"_s}));

    QWidget *b = view.panel(indiceOf(u"B"_s));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->geometry(), QRect(416, 20, 400, 50));
    EXPECT_EQ(b->toolTip(), u"Linha:1, Coluna: 2"_s);
    ASSERT_NE(b->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(b->findChild<QLabel *>()->text(), u"Título B"_s);

    // B dragged in front of A: the panel follows the mouse, and the release reorders the line.
    mouse(*b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // The pointer goes from x 5 to -415 within the panel, a shift of -420, so the panel lands at
    // 416 - 420 = -4.
    mouse(*b, QEvent::MouseMove, {-415, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(b->pos(), QPoint(-4, 20));
    // Positions are relative to the panel, which has moved along, so the unmoved pointer is at 5,5
    // again.
    mouse(*b, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(linhas(), (QStringList {u"A 1.2"_s, u"B 1.1"_s, u"C 1.3"_s, u"D 2.1"_s, u"E 5.1"_s, u"F 1.1"_s}));
    // The panel is looked up afresh because the release may have rebuilt the canvas, leaving b
    // dangling. B now takes the first slot at x 15, and A follows at 15 + 400 + 1 = 416.
    QWidget *redrawn = view.panel(indiceOf(u"B"_s));
    ASSERT_NE(redrawn, nullptr);
    EXPECT_EQ(redrawn->geometry(), QRect(15, 20, 400, 50));
    EXPECT_EQ(view.panel(indiceOf(u"A"_s))->geometry(), QRect(416, 20, 400, 50));
    EXPECT_TRUE(ui.shown().isEmpty()) << "no error reached the user";
}

} // namespace
