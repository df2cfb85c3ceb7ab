/*
 * Builds the page board as real Qt widgets over the test's data and reads back what they show:
 * button texts and places, grid pixels, the entries of a cell's drop-down list. A test that needs
 * other rows or a source database sets them up first, then creates the binder and the view, and
 * then calls DBGrid10DblClick, after which the widgets are looked up by object name. Clicks and
 * typing go in through the widgets, and their effect is read from the datasets or the canvas.
 */
#include "navigation_fixture.h"
#include "WidgetApplication.h"

#include "designer/EditorHandlers.h"
#include "designer/FieldBuilder.h"
#include "designer/ui/PageBoardView.h"
#include "shell/ui/ControlBinder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace pelmora;

namespace {

class PageBoardViewTest : public NavigationTest
{
protected:
    // Runs once, before the first test of the suite: Qt needs a QApplication before the first
    // QWidget is constructed.
    static void SetUpTestSuite() { ensureWidgetApplication(); }
};

TEST_F(PageBoardViewTest, TheViewShowsTheBoardAndAClickPicksThePage)
{
    shell::ui::ControlBinder binder(ui);
    designer::ui::PageBoardView view(*navigation, binder, ui);
    navigation->DBGrid10DblClick();

    const auto buttons = view.canvas().findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 4);
    QPushButton *pedidos = view.canvas().findChild<QPushButton *>(QStringLiteral("pgVisual2"));
    ASSERT_NE(pedidos, nullptr);
    EXPECT_EQ(pedidos->text(), QStringLiteral("Pedidos"));
    EXPECT_EQ(pedidos->toolTip(), QStringLiteral("Pedidos()"));
    EXPECT_EQ(pedidos->geometry(), QRect(230, 50, 200, 32));

    // click() emits its signal before it returns, so the dataset can be checked right after it.
    // The page's key is 2 while the board's last index is 1: the two numbers are not
    // interchangeable.
    pedidos->click();
    EXPECT_EQ(designer::valorAtual(d().Paginas, QStringLiteral("INDICE")).toInt(), 2);
    EXPECT_EQ(board->ultimoIndice(), 1);

    QLineEdit *search = view.findChild<QLineEdit *>(QStringLiteral("w_pesquisaPag"));
    ASSERT_NE(search, nullptr);
    // What a user's typing does: the text changes, then the edit tells it was edited.
    search->setText(QStringLiteral("ped"));
    emit search->textEdited(search->text());
    // findChildren searches the whole tree below the canvas, so a button left over from the full
    // board would raise the count above one.
    const auto found = view.canvas().findChildren<QPushButton *>();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first()->objectName(), QStringLiteral("newPagina1"));
    EXPECT_TRUE(ui.shown().isEmpty()) << "no error reached the user";
}

TEST_F(PageBoardViewTest, ALongTitleGoesOnTwoLinesOfItsButton)
{
    seed(QStringLiteral("UPDATE PAGINAS SET TITULO = 'Cadastro de Clientes por Região Norte' WHERE INDICE = 2"));
    shell::ui::ControlBinder binder(ui);
    designer::ui::PageBoardView view(*navigation, binder, ui);
    navigation->DBGrid10DblClick();

    QPushButton *pedidos = view.canvas().findChild<QPushButton *>(QStringLiteral("pgVisual2"));
    ASSERT_NE(pedidos, nullptr);
    // The break comes after 27 characters without regard to words, so it falls inside "Região" and
    // the remaining 10 characters go on the second line.
    EXPECT_EQ(pedidos->text(), QStringLiteral("Cadastro de Clientes por Re\ngião Norte"));
}

TEST_F(PageBoardViewTest, ThePageGridShowsEachPagesLockAndStripesItsRows)
{
    seed(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'T' WHERE INDICE = 1;\n"
                        "UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = 2;\n"));
    shell::ui::ControlBinder binder(ui);
    designer::ui::PageBoardView view(*navigation, binder, ui);
    navigation->DBGrid10DblClick();
    auto *grid = view.findChild<QTableView *>(QStringLiteral("DBGrid6"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tr"));

    view.resize(900, 600);
    view.show();
    // A selected or current cell can be painted in colours other than its stripe, so both are
    // cleared before the picture is taken.
    grid->clearSelection();
    grid->setCurrentIndex({});
    // visualRect() gives viewport coordinates, so the viewport is grabbed and not the grid, whose
    // headers would shift the points.
    const QImage image = grid->viewport()->grab().toImage();
    const auto centre = [&](int row, int column) {
        return image.pixelColor(grid->visualRect(grid->model()->index(row, column)).center());
    };
    // Rows are told apart by the key in column 1, so the lock checks do not depend on the order of
    // the pages.
    const auto keys = [&](int row) { return grid->model()->index(row, 1).data().toInt(); };
    // The lock's body fills the lower part of the cell, beside its keyhole: red for "T", orange for
    // "S", green otherwise.
    const auto lock = [&](int row) {
        // The multiplication comes before the integer division, since 5 / 16 alone would be 0. In
        // a cell 32 wide and 20 high the point lies 10 to the right and 15 down.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        return image.pixelColor(cell.left() + cell.width() * 5 / 16, cell.top() + cell.height() * 3 / 4);
    };
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        SCOPED_TRACE(keys(row));
        const QColor body = lock(row);
        if (keys(row) == 1)
            EXPECT_GT(body.red(), 150) << "T: red";
        else if (keys(row) == 2)
            EXPECT_GT(body.green(), 100) << "S: orange";
        else
            EXPECT_GT(body.green(), body.red()) << "unlocked: green";
        // Rows count from 0, so the even rows 0 and 2 are the first and third records.
        if (row % 2 == 0)
            EXPECT_EQ(centre(row, 2), QColor(191, 228, 242)) << "odd record: pale blue";
        else
            EXPECT_NE(centre(row, 2), QColor(191, 228, 242));
    }
}

TEST_F(PageBoardViewTest, TheAccessKeyListOffersTheSourceTables)
{
    d().BancoOrigem.setDatabaseName(source->databaseName());
    d().BancoOrigem.setParams(source->params());
    designer::installFieldDesign(*asp);
    designer::installEditorHandlers(*asp);
    shell::ui::ControlBinder binder(ui);
    designer::ui::PageBoardView view(*navigation, binder, ui);
    navigation->DBGrid10DblClick();
    auto *grid = view.findChild<QTableView *>(QStringLiteral("DBGrid6"));
    ASSERT_NE(grid, nullptr);
    view.show();

    const QModelIndex acesso = grid->model()->index(0, 6);
    ASSERT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Controle de Acesso"));
    grid->setCurrentIndex(acesso);
    // The editor is created during this call, below the grid's viewport, where the recursive
    // findChild reaches it.
    grid->edit(acesso);
    auto *list = grid->findChild<QComboBox *>();
    ASSERT_NE(list, nullptr);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->itemText(i);
    EXPECT_TRUE(offered.contains(QStringLiteral("CLIENTE"))) << offered.join(u',').toStdString();
    EXPECT_TRUE(ui.shown().isEmpty());
}

} // namespace
