/*
 * Draws the fields of a page as panels in group boxes, drags panels with simulated mouse calls and
 * checks where the fields end up. A drawing must come before a drag, since it creates the panels
 * and stores their places. A drop turns the panel's position into a line and an order number,
 * writes them to the field rows and draws again, so the tests look at both the committed rows and
 * the boxes in memory.
 */
#include "shell/SilentStop.h"

#include "visual_layout_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using designer::BotaoMouse;
using designer::GrupoCampos;
using designer::PainelCampo;
using designer::VisualLayout;

namespace {

class VisualLayoutTest : public VisualLayoutFixture
{
protected:
    // A drag of the field's panel by (dx, dy) with the left button, and its release.
    void arrasta(const QString &campo, int dx, int dy)
    {
        // The key is read once, and press, move and release must all carry it. Mouse positions are
        // relative to the panel, so a single move from (5, 5) shifts it by exactly (dx, dy).
        const int indice = indiceOf(campo);
        layout->PainelMouseDown(indice, BotaoMouse::Esquerdo, {5, 5});
        layout->PainelMouseMove(indice, {5 + dx, 5 + dy});
        layout->PainelMouseUp(indice);
    }
};

// The expected state of one group box, with its panels flattened to text so that a mismatch prints
// readably.
struct Box
{
    QString caption;
    int top;
    int height;
    QList<int> linhas;
    QStringList panels; // "TITULO left,top width"
};

QStringList describe(const QList<PainelCampo> &panels)
{
    QStringList described;
    for (const PainelCampo &panel : panels)
        described << u"%1 %2,%3 %4"_s.arg(panel.titulo).arg(panel.left).arg(panel.top).arg(panel.width);
    return described;
}

TEST_F(VisualLayoutTest, DrawsOneBoxPerGroupWithRowsByLineAndPanelsByWidth)
{
    layout->MontaTelaVisual();

    // Null group first (the groups' order), a line of a field that is not edited as an empty row,
    // and a group of the detail table only as an empty box.
    const QList<Box> expected = {
        {QString(), 0, 80, {1}, {u"Título F 15,20 300"_s}},
        {u"Dados"_s, 80, 200, {1, 2, 5},
         {u"Título A 15,20 400"_s, u"Título B 416,20 400"_s, u"Título C 817,20 400"_s, u"Título E 15,140 600"_s}},
        {u"Itens"_s, 280, 20, {}, {}},
    };
    const QList<GrupoCampos> &grupos = layout->grupos();
    // This has to be fatal, because the loop indexes both lists by the expected size.
    ASSERT_EQ(grupos.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].caption.toStdString());
        EXPECT_EQ(grupos[i].caption, expected[i].caption);
        EXPECT_EQ(grupos[i].top, expected[i].top);
        EXPECT_EQ(grupos[i].height, expected[i].height);
        EXPECT_EQ(grupos[i].linhas, expected[i].linhas);
        EXPECT_EQ(describe(grupos[i].panels), expected[i].panels);
    }
    EXPECT_EQ(layout->painel(indiceOf(u"B"_s))->hint, u"Linha:1, Coluna: 2"_s);

    // Each drawn field's place is stored; the field without a panel keeps none.
    QStringList stored;
    for (const auto &row : committedRows(
             u"SELECT CAMPO, POSICAOLEFT, POSICAOWIDTH FROM CAMPOS WHERE TABELA = %1 ORDER BY CAMPO"_s.arg(master)))
        stored << row[u"CAMPO"_s] + u' ' + row[u"POSICAOLEFT"_s] + u'/' + row[u"POSICAOWIDTH"_s];
    EXPECT_EQ(stored, (QStringList {u"A 15/400"_s, u"B 416/400"_s, u"C 817/400"_s, u"D /"_s, u"E 15/600"_s,
                                    u"F 15/300"_s}));
    // Campos stays on the last group's rows.
    EXPECT_EQ(d().Campos.recordCount(), 0);
}

struct DropCase
{
    const char *name;
    QString campo;
    int dx;
    int dy;
    QStringList linhas; // the master's fields afterwards, "CAMPO LINHA.NUMERO"
};

TEST_F(VisualLayoutTest, DropLandsTheFieldOnTheLineUnderItWithUniqueOrder)
{
    // The fields of the line a panel leaves keep their numbers, gaps included, while the target
    // line is numbered afresh from 1 by left position. Moving B by -420 puts it at 416 - 420 = -4,
    // in front of A at 15, so B becomes 1 and A becomes 2.
    const QList<DropCase> cases = {
        {"left of the first", u"B"_s, -420, 0,
         {u"A 1.2"_s, u"B 1.1"_s, u"C 1.3"_s, u"D 2.1"_s, u"E 5.1"_s, u"F 1.1"_s}},
        {"a click keeps the order", u"C"_s, 0, 0,
         {u"A 1.1"_s, u"B 1.2"_s, u"C 1.3"_s, u"D 2.1"_s, u"E 5.1"_s, u"F 1.1"_s}},
        // Top 95 is closest to the second row, whose line is 2; D has no stored place and comes first.
        {"onto the next row", u"C"_s, 0, 75,
         {u"A 1.1"_s, u"B 1.2"_s, u"C 2.2"_s, u"D 2.1"_s, u"E 5.1"_s, u"F 1.1"_s}},
        // The third row holds line 5.
        {"onto a row of another line number", u"A"_s, 300, 125,
         {u"A 5.2"_s, u"B 1.2"_s, u"C 1.3"_s, u"D 2.1"_s, u"E 5.1"_s, u"F 1.1"_s}},
        {"in front of the field of that row", u"A"_s, -10, 125,
         {u"A 5.1"_s, u"B 1.2"_s, u"C 1.3"_s, u"D 2.1"_s, u"E 5.2"_s, u"F 1.1"_s}},
        // Two rows below the last one: two lines below line 5.
        {"below the last row", u"B"_s, 0, 230,
         {u"A 1.1"_s, u"B 7.1"_s, u"C 1.3"_s, u"D 2.1"_s, u"E 5.1"_s, u"F 1.1"_s}},
        {"above the first row", u"E"_s, -20, -200,
         {u"A 1.2"_s, u"B 1.3"_s, u"C 1.4"_s, u"D 2.1"_s, u"E 1.1"_s, u"F 1.1"_s}},
        {"a field without a group", u"F"_s, 0, 60,
         {u"A 1.1"_s, u"B 1.2"_s, u"C 1.3"_s, u"D 2.1"_s, u"E 5.1"_s, u"F 2.1"_s}},
    };
    for (const DropCase &drop : cases) {
        SCOPED_TRACE(drop.name);
        // Every case starts from the same lines and orders, and clearing the stored places keeps
        // the previous drop from influencing the next drawing.
        seed(u"UPDATE CAMPOS SET LINHA = 1, NUMERO = 1, POSICAOLEFT = NULL, POSICAOWIDTH = NULL WHERE CAMPO IN ('A', 'F');\n"
             "UPDATE CAMPOS SET LINHA = 1, NUMERO = 2, POSICAOLEFT = NULL, POSICAOWIDTH = NULL WHERE CAMPO = 'B';\n"
             "UPDATE CAMPOS SET LINHA = 1, NUMERO = 3, POSICAOLEFT = NULL, POSICAOWIDTH = NULL WHERE CAMPO = 'C';\n"
             "UPDATE CAMPOS SET LINHA = 2, NUMERO = 1, POSICAOLEFT = NULL, POSICAOWIDTH = NULL WHERE CAMPO = 'D';\n"
             "UPDATE CAMPOS SET LINHA = 5, NUMERO = 1, POSICAOLEFT = NULL, POSICAOWIDTH = NULL WHERE CAMPO = 'E'"_s);
        // The panels must be rebuilt from the reset rows before the drag, or it would start from
        // where the previous case left them.
        layout->MontaTelaVisual();
        arrasta(drop.campo, drop.dx, drop.dy);
        EXPECT_EQ(linhas(), drop.linhas);
        EXPECT_FALSE(layout->FDragging);
    }
}

TEST_F(VisualLayoutTest, DropStoresPlacesAndDrawsAgain)
{
    layout->MontaTelaVisual();
    arrasta(u"B"_s, -420, 0);

    // The drop's own places, then the drawing's: B first on its line.
    EXPECT_EQ(describe(layout->grupos()[1].panels),
              (QStringList {u"Título B 15,20 400"_s, u"Título A 416,20 400"_s, u"Título C 817,20 400"_s,
                            u"Título E 15,140 600"_s}));
    // A now follows B, whose width of 400 pushes it from 15 to 416. The stored value has to match
    // what was drawn.
    EXPECT_EQ(committed(u"SELECT POSICAOLEFT FROM CAMPOS WHERE CAMPO = 'A'"_s).toInt(), 416);
    EXPECT_EQ(layout->painel(indiceOf(u"B"_s))->hint, u"Linha:1, Coluna: 1"_s);
}

TEST_F(VisualLayoutTest, PanelFollowsTheMouseOnlyWhileTheLeftButtonDrags)
{
    layout->MontaTelaVisual();
    const int b = indiceOf(u"B"_s);
    QList<int> moved;
    QObject::connect(layout, &VisualLayout::panelMoved, [&moved](int indice) { moved << indice; });

    // A press with the right button must not start a drag, so the move after it changes nothing
    // and sends no signal.
    layout->PainelMouseDown(b, BotaoMouse::Direito, {5, 5});
    layout->PainelMouseMove(b, {50, 50});
    EXPECT_EQ(layout->painel(b)->left, 416);
    EXPECT_TRUE(moved.isEmpty());

    layout->PainelMouseDown(b, BotaoMouse::Esquerdo, {10, 8});
    EXPECT_TRUE(layout->FDragging);
    EXPECT_EQ(layout->FStartPos, QPoint(10, 8));
    // Each move adds its distance from the start position to the panel's current place, because
    // the mouse position is measured inside the panel that has just moved. From 416 the first move
    // adds 30 - 10 = 20 and the second 15 - 10 = 5; vertically they add 10 and 0.
    layout->PainelMouseMove(b, {30, 18});
    layout->PainelMouseMove(b, {15, 8});
    EXPECT_EQ(layout->painel(b)->left, 416 + 20 + 5);
    EXPECT_EQ(layout->painel(b)->top, 20 + 10);
    EXPECT_EQ(moved, (QList<int> {b, b}));
}

TEST_F(VisualLayoutTest, DropOfAPanelThatNamesNoFieldRowOnlyDrawsAgain)
{
    layout->MontaTelaVisual();
    const QStringList before = linhas();
    int drawings = 0;
    QObject::connect(layout, &VisualLayout::layoutChanged, [&drawings] { ++drawings; });
    // No field row has this key, so the release must change no line or order and still redraw the
    // three boxes.
    layout->PainelMouseUp(999999);
    EXPECT_EQ(linhas(), before);
    EXPECT_EQ(layout->grupos().size(), 3);
    EXPECT_GT(drawings, 0);
}

TEST_F(VisualLayoutTest, LockedPageStopsTheDrawingAtTheFirstPlaceToStore)
{
    seed(u"UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = 1"_s);
    // The page is opened again after the flag is seeded, so that the current page record carries
    // the lock.
    openPage(1);
    EXPECT_THROW(layout->MontaTelaVisual(), shell::SilentStop);

    EXPECT_EQ(ui.shown().back().text, u"Página Travada. Impossivel alterar"_s);
    // F belongs to the first group drawn and is its only field. Its panel is already in the box
    // when storing its place is refused, so the drawing ends with one box and nothing written.
    ASSERT_EQ(layout->grupos().size(), 1);
    EXPECT_EQ(describe(layout->grupos()[0].panels), QStringList {u"Título F 15,20 300"_s});
    EXPECT_TRUE(committed(u"SELECT POSICAOLEFT FROM CAMPOS WHERE CAMPO = 'F'"_s).isNull());
}

TEST(VisualLayoutLine, LineOfTheRowNearestTheDroppedPanel)
{
    GrupoCampos grupo;
    // Rows start at 20, 80 and 140. A top of 49 is nearer the first, while 50 lies midway and goes
    // to the lower one. Tops above the first row give its line, and each row below the last adds
    // one to the last line, so 260 is two rows down and gives 9 + 2 = 11.
    grupo.linhas = {1, 4, 9};
    const QList<std::pair<int, int>> cases = {{20, 1}, {49, 1}, {50, 4}, {95, 4}, {140, 9}, {-300, 1},
                                              {200, 10}, {260, 11}};
    for (const auto &[top, linha] : cases)
        EXPECT_EQ(VisualLayout::linhaDoDrop(grupo, top), linha) << "top " << top;
    // Without rows to compare with, the lines are counted from 1 at the top: 80 is the second row,
    // hence 2.
    EXPECT_EQ(VisualLayout::linhaDoDrop(GrupoCampos {}, 80), 2);
}

} // namespace
