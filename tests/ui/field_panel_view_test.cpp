/*
 * Runs the field panel inside the main window over a seeded database and checks both directions:
 * what the rows make the widgets show, and what typing and clicking writes to the rows. The
 * fixture installs the panel on the core, builds the window over it and leaves the field rows on
 * NOME. Tests then act on widgets found by object name, on core controls from c() or on datasets
 * from d(), and let events run where the other side has to catch up. Questions and dialogs go to
 * the scripted ui, which needs its answer before the action that asks.
 */
#include "designer/EditorHandlers.h"
#include "designer/FieldPanel.h"
#include "designer/FieldPanelControls.h"
#include "designer/Navigation.h"
#include "designer/ui/FieldPanelView.h"
#include "designer/ui/FieldPanelViewWidgets.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "designer/ui/FirebirdAspWindow.h"

#include "../designer/dialogs_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMouseEvent>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// The second pass gives work queued during the first one a turn before a test reads the widgets.
void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The main window on the screen over page 1 "Clientes" (table CLIENTE, fields NOME and EMAIL with
// the value list "A" and ONFOCUS "antes()"), with the field panel installed, Campos on NOME.
class FieldPanelViewTest : public DialogsTest
{
protected:
    // The base SetUp comes first because the install calls and the window work on its asp and ui.
    void SetUp() override
    {
        DialogsTest::SetUp();
        designer::installEditorHandlers(*asp);
        designer::installNavigation(*asp);
        panel = &designer::installFieldPanel(*asp);
        window = std::make_unique<designer::ui::FirebirdAspWindow>(*asp, ui);
        window->resize(1400, 900);
        c().pageControl(u"PageControl1"_s).setVisible(true);
        window->show();
        // NOME is row 1 of the field grid and EMAIL row 0; the stripe check relies on NOME being
        // the current one.
        moveToField(u"NOME"_s);
        processEvents();
        view = window->findChild<designer::ui::FieldPanelView *>();
        // gtest skips the test body after a fatal failure in SetUp, so the tests can use view
        // without checking it.
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override
    {
        // The window was built over asp and ui of the base fixture, so it is destroyed before they
        // are taken down.
        window.reset();
        DialogsTest::TearDown();
    }

    // Looks through the panel at any depth for a child of this name and type. A miss is recorded
    // as a failure but still returns null, so the pointer has to be asserted before it is used.
    template <typename T> T *widget(const QString &name)
    {
        T *found = view->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    designer::FieldPanel *panel = nullptr;
    std::unique_ptr<designer::ui::FirebirdAspWindow> window;
    // A child of window, valid only until window is reset.
    designer::ui::FieldPanelView *view = nullptr;
};

TEST_F(FieldPanelViewTest, GridsShowThePageTablesAndFields)
{
    designer::ui::FieldGrid &grid = view->fieldGrid();
    ASSERT_EQ(grid.model()->rowCount(), 2);
    ASSERT_EQ(grid.model()->columnCount(), 16);
    // Column numbers are the model's, hidden columns included: 4 is the field name, 5 the size, 10
    // the marker and 11 the type.
    EXPECT_EQ(grid.model()->headerData(5, Qt::Horizontal).toString(), u"Tam (1-12)"_s);
    EXPECT_EQ(grid.model()->headerData(10, Qt::Horizontal).toString(), u"X"_s);
    EXPECT_EQ(grid.model()->headerData(11, Qt::Horizontal).toString(), u"Tipo"_s);
    EXPECT_EQ(grid.model()->index(0, 4).data().toString(), u"EMAIL"_s);
    EXPECT_EQ(grid.model()->index(1, 4).data().toString(), u"NOME"_s);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view->tableGrid().model()->index(0, 2).data().toString(), u"CLIENTE"_s);
    EXPECT_TRUE(view->tableGrid().isColumnHidden(5)) << "MENUACESSO is hidden at start";

    // With NOME current, EMAIL (record 1) is striped, and shows the red marker of a field still
    // without a type.
    processEvents();
    // The grab holds only what lies inside the viewport, so the cell is scrolled into view before
    // the picture is taken and its place is asked for.
    grid.scrollTo(grid.model()->index(0, 0));
    const QImage picture = grid.viewport()->grab().toImage();
    const QRect grupo = grid.visualRect(grid.model()->index(0, 1));
    // visualRect counts logical pixels and the image device pixels. For a right edge of 99 and a
    // centre height of 10, a scale of 2 reads the image at (194, 20).
    const qreal scale = picture.devicePixelRatio();
    EXPECT_EQ(picture.pixelColor(int((grupo.right() - 2) * scale), int(grupo.center().y() * scale)),
              QColor(0xC4, 0xE1, 0xFF));
    grid.scrollTo(grid.model()->index(0, 10));
    const QImage markers = grid.viewport()->grab().toImage();
    const QRect marker = grid.visualRect(grid.model()->index(0, 10));
    // A point of the picture's disc that no stroke crosses, the picture stretched over the cell.
    const QPointF disc(marker.left() + marker.width() * 8.0 / 16, marker.top() + marker.height() * 4.0 / 16);
    // The picture is reckoned as 16 by 16 units, so the point (8, 4) lies half across and a
    // quarter down: in a cell 32 wide and 20 high, 16 and 5 pixels from its corner.
    const QColor centre = markers.pixelColor(int(disc.x() * scale), int(disc.y() * scale));
    // The channels are compared instead of one exact colour, as stretching the picture may blend
    // its pixels.
    EXPECT_GT(centre.red(), 2 * centre.green()) << "picture 0 for a field without a type: " << centre.name().toStdString();
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(FieldPanelViewTest, PropertyControlsEditTheFieldRow)
{
    auto *titulo = widget<QLineEdit>(u"EditTitulo"_s);
    auto *gravar = widget<QPushButton>(u"GravarTabela"_s);
    ASSERT_TRUE(titulo && gravar);
    EXPECT_EQ(gravar->text(), u"Gravar"_s);
    // The button follows the state of the row: off while nothing has changed, on after the first
    // edit, off again once the click has stored it.
    EXPECT_FALSE(gravar->isEnabled());
    // What a user's typing does: the text changes, then the edit tells it was edited.
    titulo->setText(u"Nome do cliente"_s);
    // Qt sends textEdited for the user's own input and not for setText, so the signal is raised by
    // hand.
    emit titulo->textEdited(titulo->text());
    // The edit is in the row's buffer at once; the stored row is checked only after the click on
    // Gravar.
    EXPECT_EQ(d().Campos.fieldByName(u"TITULO"_s).asString(), u"Nome do cliente"_s);
    EXPECT_TRUE(gravar->isEnabled());
    gravar->click();
    EXPECT_EQ(storedField(u"NOME"_s, u"TITULO"_s), u"Nome do cliente"_s);
    EXPECT_FALSE(gravar->isEnabled());

    auto *resumo = widget<QCheckBox>(u"w_Totaliza"_s);
    auto *funcao = view->findChild<QWidget *>(u"w_funcao"_s);
    ASSERT_TRUE(resumo && funcao);
    // This control depends on TOTALIZA: it is disabled until the check box writes "S" there.
    EXPECT_FALSE(funcao->isEnabled());
    resumo->click();
    EXPECT_EQ(d().Campos.fieldByName(u"TOTALIZA"_s).asString(), u"S"_s);
    EXPECT_TRUE(funcao->isEnabled());

    auto *fonte = widget<QLineEdit>(u"EditTitulo"_s);
    // The title edit follows more than its own column: FONTNEGRITO turns its font bold, with no
    // events run in between.
    d().Campos.fieldByName(u"FONTNEGRITO"_s).setValue(u"S"_s);
    EXPECT_TRUE(fonte->font().bold());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(FieldPanelViewTest, WithCacheGravarTudoWritesTheEditsAndAnotherTableAsksFirst)
{
    // With a second table on the page the test can leave CLIENTE, row 0, for PEDIDO, row 1, and
    // come back.
    seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL) VALUES (0, 1, 1, 'PEDIDO', 'D', 'S');\n"_s);
    openTables();
    processEvents();
    designer::ui::DatasetGrid &tables = view->tableGrid();
    ASSERT_EQ(tables.model()->rowCount(), 2);
    // Making a row current moves the table dataset, and the field rows are then opened for that
    // table.
    const auto showTable = [&](int row) {
        tables.setCurrentIndex(tables.model()->index(row, 2));
        processEvents();
    };
    window->findChild<QCheckBox *>(u"Cache"_s)->click();
    // The field rows open with cached updates from their next opening on.
    showTable(1);
    showTable(0);
    // Cached updates hold a post in the dataset until they are applied; without them the checks
    // below would see each title stored at once.
    ASSERT_TRUE(d().Campos.cachedUpdates());
    auto *titulo = widget<QLineEdit>(u"EditTitulo"_s);
    auto *gravar = widget<QPushButton>(u"GravarTabela"_s);
    ASSERT_TRUE(titulo && gravar);
    // Goes back to NOME first, because a change of table opens the field rows anew. With the cache
    // on, the click on Gravar posts into the cache and not to the database.
    const auto retitle = [&](const QString &text) {
        moveToField(u"NOME"_s);
        processEvents();
        titulo->setText(text);
        emit titulo->textEdited(titulo->text());
        gravar->click();
    };

    retitle(u"Primeiro"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"TITULO"_s), QString()) << "kept in the client";
    // Enabled once a system is chosen.
    c().button(u"BotaoRun"_s).setEnabled(true);
    processEvents();
    auto *gravarTudo = window->findChild<QAction *>(u"BotaoRun"_s);
    ASSERT_NE(gravarTudo, nullptr);
    // A disabled action ignores trigger(), so a wrong state is caught here and not later as a
    // puzzling stored value.
    ASSERT_TRUE(gravarTudo->isVisible() && gravarTudo->isEnabled());
    gravarTudo->trigger();
    EXPECT_EQ(storedField(u"NOME"_s, u"TITULO"_s), u"Primeiro"_s);

    // "Não" runs first, while "Primeiro" is still the stored title: "Segundo" must not reach the
    // database. "Sim" then has to store "Terceiro" before the table changes.
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        const QString text = sim ? u"Terceiro"_s : u"Segundo"_s;
        retitle(text);
        // The answer has to be waiting before the move, since the question is asked inside
        // showTable.
        ui.answerConfirm(sim);
        showTable(1);
        ASSERT_FALSE(ui.shown().isEmpty());
        EXPECT_EQ(ui.shown().constLast().text, u"Existem alterações não gravadas nos campos. Gravar agora?"_s);
        EXPECT_EQ(storedField(u"NOME"_s, u"TITULO"_s), sim ? text : u"Primeiro"_s);
        // Back to CLIENTE, where the next round's retitle finds NOME.
        showTable(0);
    }
}

TEST_F(FieldPanelViewTest, EventsTabColoursAndHelps)
{
    c().pageControl(u"PageControl2"_s).setActiveTab(c().tabSheet(u"Tab_Eventos"_s));
    // EMAIL is the field with an ONFOCUS text, so one event editor is filled and the others can be
    // compared with it.
    moveToField(u"EMAIL"_s);
    processEvents();
    auto *onfocus = widget<QPlainTextEdit>(u"EditorONFOCUS"_s);
    auto *onkeyup = widget<QLineEdit>(u"EditorONKEYUP"_s);
    ASSERT_TRUE(onfocus && onkeyup);
    // An event editor with text gets a coloured base: ONFOCUS holds "antes()", while ONKEYUP is
    // empty and keeps another colour.
    EXPECT_EQ(onfocus->palette().color(QPalette::Base), QColor(0xBF, 0xFF, 0xFF));
    EXPECT_NE(onkeyup->palette().color(QPalette::Base), QColor(0xBF, 0xFF, 0xFF));
    EXPECT_EQ(onfocus->toPlainText(), u"antes()"_s);

    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, onfocus->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A text edit takes its mouse events on the viewport, so the press is sent there, in viewport
    // coordinates. It brings up the help text and the large editor for that event.
    QCoreApplication::sendEvent(onfocus->viewport(), &press);
    processEvents();
    auto *ajuda = widget<QPlainTextEdit>(u"Memo1"_s);
    auto *grande = widget<QPlainTextEdit>(u"DBMemo5"_s);
    ASSERT_TRUE(ajuda && grande);
    EXPECT_TRUE(ajuda->toPlainText().startsWith(u"O evento onFocus"_s));
    EXPECT_EQ(grande->toPlainText(), u"antes()"_s);

    auto *botao = widget<QPushButton>(u"BotaoONKEYUP"_s);
    ASSERT_TRUE(botao);
    EXPECT_EQ(botao->toolTip(), u"ONKEYUP"_s);
    // The click opens a modal dialog through ui, so its result is set beforehand; coluna() then
    // tells which event the dialog was opened for.
    ui.answerModal(shell::ModalResult::Cancel);
    botao->click();
    EXPECT_EQ(dialogs->editorMemoEventos.coluna(), u"ONKEYUP"_s);
}

TEST_F(FieldPanelViewTest, PopupsFollowTheirMenus)
{
    // The menu is a child of its grid, so its entries can be read without opening it.
    auto *popup = view->fieldGrid().findChild<QMenu *>(u"PopupMenu3"_s);
    ASSERT_NE(popup, nullptr);
    QStringList textos;
    for (const QAction *action : popup->actions())
        textos << action->text();
    EXPECT_TRUE(textos.contains(u"Adicionar como Dominio"_s));
    EXPECT_TRUE(textos.contains(u"Importar Tamanho"_s));
    EXPECT_TRUE(textos.contains(u"Filtrar somente o Grupo"_s));

    shell::Button &extra = c().add<shell::Button>(u"Extra1"_s);
    extra.setCaption(u"Extra"_s);
    // An item added to the core menu after the view was built has to appear at the end of the
    // QMenu at once; no events run before the check.
    c().control<designer::PopupMenu>(u"PopupMenu3"_s).addItem(extra);
    EXPECT_EQ(popup->actions().last()->text(), u"Extra"_s);

    auto *tabelas = view->tableGrid().findChild<QMenu *>(u"PopupMenu1"_s);
    ASSERT_NE(tabelas, nullptr);
    QStringList itens;
    for (const QAction *action : tabelas->actions())
        itens << action->text();
    EXPECT_TRUE(itens.contains(u"Criar Campos"_s));
}

} // namespace
