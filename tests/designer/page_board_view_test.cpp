#include "WidgetApplication.h"
#include "navigation_fixture.h"

#include "app/ui/ControlBinder.h"
#include "designer/ui/PageBoardView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace pelmora;

namespace {

class PageBoardViewTest : public NavigationTest
{
protected:
    static void SetUpTestSuite() { ensureWidgetApplication(); }
};

TEST_F(PageBoardViewTest, TheViewShowsTheBoardAndAClickPicksThePage)
{
    app::ui::ControlBinder binder(ui);
    designer::ui::PageBoardView view(*navigation, binder, ui);
    navigation->DBGrid10DblClick();

    const auto buttons = view.canvas().findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 4);
    QPushButton *pedidos = view.canvas().findChild<QPushButton *>(QStringLiteral("pgVisual2"));
    ASSERT_NE(pedidos, nullptr);
    EXPECT_EQ(pedidos->text(), QStringLiteral("Pedidos"));
    EXPECT_EQ(pedidos->toolTip(), QStringLiteral("Pedidos()"));
    EXPECT_EQ(pedidos->geometry(), QRect(230, 50, 200, 32));

    pedidos->click();
    EXPECT_EQ(designer::valorAtual(d().Paginas, QStringLiteral("INDICE")).toInt(), 2);
    EXPECT_EQ(board->ultimoIndice(), 1);

    QLineEdit *search = view.findChild<QLineEdit *>(QStringLiteral("w_pesquisaPag"));
    ASSERT_NE(search, nullptr);
    // What a user's typing does: the text changes, then the edit tells it was edited.
    search->setText(QStringLiteral("ped"));
    emit search->textEdited(search->text());
    const auto found = view.canvas().findChildren<QPushButton *>();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first()->objectName(), QStringLiteral("newPagina1"));
    EXPECT_TRUE(ui.shown().isEmpty()) << "no error reached the user";
}

} // namespace
