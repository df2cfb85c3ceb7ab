/*
 * Checks the controls without any widgets: when click handlers run, which changes are announced,
 * and how memos, combo boxes, grids, page controls and colours treat their values and limits. Two
 * small recorders serve the tests, one for announced properties and one for the senders a click
 * handler receives. A test sets up its controls, acts on them and compares the record or the state
 * left behind.
 */
#include "shell/Colour.h"
#include "shell/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace pelmora::shell;

namespace {

using Property = Control::Property;

// The properties a control announced, in order.
class ChangeLog
{
public:
    // The connection holds a pointer to this object and has no context object to end it, so the
    // log must stay in place and be there for every change the control announces.
    explicit ChangeLog(Control &control)
    {
        QObject::connect(&control, &Control::changed,
                         [this](Property property) { m_changes.push_back(property); });
    }
    const std::vector<Property> &changes() const { return m_changes; }

private:
    std::vector<Property> m_changes;
};

// Counts the runs of a click handler and keeps the senders it got.
struct ClickLog
{
    std::vector<const Control *> senders;

    // The returned handler points to this log, which must not be moved or destroyed while a button
    // can still call it.
    ClickHandler handler()
    {
        return [this](Control &sender) { senders.push_back(&sender); };
    }
};

} // namespace

// press() ignores the button's state, while click() acts as the user would. Each case therefore
// counts one run after the press, and the click raises it to two only when the button is both
// enabled and visible.
TEST(Button, PressRunsAlwaysClickOnlyWhenEnabledAndVisible)
{
    struct Case
    {
        bool enabled;
        bool visible;
        bool clickRuns;
    };
    const Case cases[] = {
        {true, true, true},
        {false, true, false},
        {true, false, false},
        {false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", visible " << c.visible);
        Button button(QStringLiteral("BitBtn16"));
        ClickLog log;
        button.setOnClick(log.handler());
        button.setEnabled(c.enabled);
        button.setVisible(c.visible);

        button.press();
        EXPECT_EQ(log.senders.size(), 1u);
        button.click();
        EXPECT_EQ(log.senders.size(), c.clickRuns ? 2u : 1u);
    }
}

// The disabled button comes first in the record because press() runs its handler all the same.
TEST(Button, SharedHandlerGetsEachButtonAsSender)
{
    Button opera(QStringLiteral("BotaoOpera"));
    Button safari(QStringLiteral("BotaoSafari"));
    ClickLog log;
    opera.setOnClick(log.handler());
    safari.setOnClick(log.handler());
    safari.setEnabled(false);

    safari.press();
    opera.click();

    EXPECT_EQ(log.senders, (std::vector<const Control *>{&safari, &opera}));
}

TEST(Button, WithoutHandlerPressDoesNothing)
{
    Button button(QStringLiteral("BotaoDados"));
    EXPECT_NO_THROW(button.press());
}

// The new handler is set while the old one is still running, so the button must not destroy the
// function it is in the middle of calling. The second press runs only the replacement, which
// leaves each counter at 1.
TEST(Button, HandlerMayReplaceItselfWhileItRuns)
{
    Button button(QStringLiteral("BotaoTudo"));
    int firstRuns = 0;
    int secondRuns = 0;
    button.setOnClick([&](Control &sender) {
        ++firstRuns;
        sender.setOnClick([&](Control &) { ++secondRuns; });
    });

    button.press();
    button.press();

    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);
}

// Three calls make two changes, so the handler sees true and then false; the repeated tick is
// silent. The box is disabled to show that setting it in code still runs the handler, and
// isChecked already gives the new state there.
TEST(CheckBox, TickInCodeRunsClickHandlerOnlyOnChange)
{
    CheckBox box(QStringLiteral("SomenteCamposSelecionados"));
    std::vector<bool> statesSeen;
    box.setOnClick([&](Control &sender) {
        EXPECT_EQ(&sender, &box);
        statesSeen.push_back(box.isChecked());
    });
    box.setEnabled(false);

    box.setChecked(true);
    box.setChecked(true);
    box.setChecked(false);

    EXPECT_EQ(statesSeen, (std::vector<bool>{true, false}));
}

TEST(CheckBox, UserTickTogglesOnlyWhenEnabledAndVisible)
{
    CheckBox box(QStringLiteral("Cache"));
    ClickLog log;
    box.setOnClick(log.handler());

    box.click();
    EXPECT_TRUE(box.isChecked());

    box.setEnabled(false);
    box.click();
    box.setEnabled(true);
    box.setVisible(false);
    box.click();

    // The tick alone would not prove this: two unwanted toggles would cancel out and leave the box
    // ticked. The single sender shows that neither click got through.
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(log.senders.size(), 1u);
}

// Of the six calls only three change anything. The repeats are silent, and so is the empty hint,
// which equals the hint a new edit has.
TEST(Control, AnnouncesOnlyRealChanges)
{
    Edit edit(QStringLiteral("w_Senha1"));
    ChangeLog log(edit);

    edit.setText(QStringLiteral("x"));
    edit.setText(QStringLiteral("x"));
    edit.setPassword(true);
    edit.setPassword(true);
    edit.setEnabled(false);
    edit.setHint(QString());

    EXPECT_EQ(log.changes(),
              (std::vector<Property>{Property::Text, Property::Password, Property::Enabled}));
}

// The break stands between lines and not after the last one, so the empty middle line shows up as
// two breaks in a row.
TEST(Memo, TextJoinsLinesWithCrLf)
{
    Memo memo(QStringLiteral("Memoasp"));
    memo.append(QStringLiteral("<?php"));
    memo.append(QString());
    memo.append(QStringLiteral("?>"));
    EXPECT_EQ(memo.text(), QStringLiteral("<?php\r\n\r\n?>"));
}

// CR LF counts as one break, and a lone CR or LF as one each, so "a\r\rb" has an empty line in the
// middle. A break at the end closes its line without opening another: "a\r\n\r\n" gives "a" and
// one empty line. Empty text has no lines at all, while a single break gives one empty line.
TEST(Memo, SetTextSplitsAtAnyLineBreak)
{
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\r\n\r\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\r\n"), {QString()}},
        {QString(), {}},
    };
    for (const auto &[text, lines] : cases) {
        SCOPED_TRACE(text.toStdString());
        Memo memo(QStringLiteral("MemoJavaScript"));
        memo.setText(text);
        EXPECT_EQ(memo.lines(), lines);
    }
}

// With one line only index 0 is valid. setLine replaces an existing line and does not add one.
TEST(Memo, LineAccessOutsideTheLinesThrows)
{
    Memo memo(QStringLiteral("Memoasp"));
    memo.setLines({QStringLiteral("a")});
    memo.setLine(0, QStringLiteral("b"));
    EXPECT_EQ(memo.line(0), QStringLiteral("b"));
    EXPECT_THROW(memo.line(1), std::out_of_range);
    EXPECT_THROW(memo.setLine(-1, QString()), std::out_of_range);
}

// The index is worked out again when either the text or the items change: CIDADE has index -1
// while the list is empty and 1 once the items arrive. The match is case-sensitive, so "cidade"
// falls back to -1 and keeps its text. Setting index -1 clears the text, and with two items the
// accepted range is -1 to 1.
TEST(ComboBox, IndexFollowsTextAndTextFollowsIndex)
{
    ComboBox combo(QStringLiteral("DBEdit5"));
    combo.setText(QStringLiteral("CIDADE"));
    EXPECT_EQ(combo.itemIndex(), -1);

    combo.setItems({QStringLiteral("BAIRRO"), QStringLiteral("CIDADE")});
    EXPECT_EQ(combo.itemIndex(), 1);

    combo.setText(QStringLiteral("cidade"));
    EXPECT_EQ(combo.itemIndex(), -1);

    combo.setItemIndex(0);
    EXPECT_EQ(combo.text(), QStringLiteral("BAIRRO"));
    combo.setItemIndex(-1);
    EXPECT_EQ(combo.text(), QString());

    EXPECT_THROW(combo.setItemIndex(2), std::out_of_range);
    EXPECT_THROW(combo.setItemIndex(-2), std::out_of_range);
}

// Cells are addressed by column, then row. Row 1 is written while the grid has one row, and
// raising the count to 2 brings it into range with its contents. Lowering a count is what discards
// cells: after shrinking to two columns and one row and growing again, "PEDIDO" is gone and
// "CLIENTE" remains. Reading a cell that was never set, such as column 4, row 9, gives an empty
// text.
TEST(StringGrid, CellsBeyondTheCountsAreKeptUntilACountCutsThem)
{
    StringGrid grid(QStringLiteral("w_Tabelas"));
    grid.setColumnCount(3);
    grid.setRowCount(1);

    grid.setCell(0, 0, QStringLiteral("CLIENTE"));
    grid.setCell(0, 1, QStringLiteral("PEDIDO"));
    grid.setCell(2, 1, QStringLiteral("17"));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("PEDIDO"));
    EXPECT_EQ(grid.cell(1, 1), QString());
    EXPECT_EQ(grid.cell(4, 9), QString());

    grid.setRowCount(2);
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("17"));

    grid.setColumnCount(2);
    grid.setRowCount(1);
    grid.setColumnCount(3);
    grid.setRowCount(2);
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("CLIENTE"));
    EXPECT_EQ(grid.cell(0, 1), QString());
    EXPECT_EQ(grid.cell(2, 0), QString());
}

// Only negative values are errors; positions beyond the counts are allowed, as the test above
// shows.
TEST(StringGrid, NegativePositionsAndCountsThrow)
{
    StringGrid grid(QStringLiteral("w_TabelasF"));
    EXPECT_THROW(grid.cell(-1, 0), std::out_of_range);
    EXPECT_THROW(grid.setCell(0, -1, QString()), std::out_of_range);
    EXPECT_THROW(grid.setRowCount(-1), std::out_of_range);
}

// Adding tabs makes none of them active, so the active tab is null until one is set. A tab's
// visibility affects neither its choice nor its place in the list.
TEST(PageControl, AHiddenTabCanBeActive)
{
    PageControl pages(QStringLiteral("PageControl1"));
    TabSheet origem(QStringLiteral("TabSheet1"));
    TabSheet criarPagina(QStringLiteral("TabAsp"));
    pages.addTab(origem);
    pages.addTab(criarPagina);
    EXPECT_EQ(pages.activeTab(), nullptr);

    criarPagina.setVisible(false);
    pages.setActiveTab(criarPagina);

    EXPECT_EQ(pages.activeTab(), &criarPagina);
    EXPECT_EQ(pages.tabs(), (QList<TabSheet *>{&origem, &criarPagina}));
}

// A refused call must leave the state as it was, hence the check that still no tab is active.
TEST(PageControl, RefusesForeignAndRepeatedTabs)
{
    PageControl pages(QStringLiteral("PageControl6"));
    TabSheet campos(QStringLiteral("TabCampos"));
    TabSheet foreign(QStringLiteral("TabSheet9"));
    pages.addTab(campos);

    EXPECT_THROW(pages.addTab(campos), std::invalid_argument);
    EXPECT_THROW(pages.setActiveTab(foreign), std::invalid_argument);
    EXPECT_EQ(pages.activeTab(), nullptr);
}

// The bytes run blue, green, red from high to low: in 0xF2E4BF the low byte BF is red, E4 green
// and F2 blue. The name lists red first and so reads #BFE4F2, with zero components padded to two
// digits.
TEST(Colour, IntegerFormHasRedInTheLowByte)
{
    const Colour paleBlue = Colour::fromInteger(0xF2E4BF);
    EXPECT_EQ(paleBlue, Colour(0xBF, 0xE4, 0xF2));
    EXPECT_EQ(paleBlue.name(), QStringLiteral("#BFE4F2"));
    EXPECT_EQ(paleBlue.toInteger(), 0xF2E4BF);
    EXPECT_EQ(Colour(0, 0, 0x80).name(), QStringLiteral("#000080"));
}
