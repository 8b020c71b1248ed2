// The grid drop-down's pop-up grid as a table of entries: filling, finding an item's row after a
// sort and a narrowing, the sizes of the pop-up and its columns, what a close takes, and the
// colour presets.
#include "tests/dropdown/grid_drop_down_fixture.h"

#include "grid/model/sort_settings.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/system_metrics.h"

#include <cmath>

namespace gw::test {
namespace {

TEST_F(GridDropDownTest, OpeningFillsTheHeaderAndOneRowPerItemWithTheItemIndexInColumnZero)
{
    Fill(*dd, {60, 40}, {{u"Banana", u"2"}, {u"Apple"}, {u"Cherry", u"3"}});
    dd->SetItemIndex(2);
    EXPECT_EQ(Shown(), u"Cherry");
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Grid().Parent(), dd->DropDownForm());
    EXPECT_EQ(GetFocus(), Grid().Handle());
    EXPECT_EQ(Grid().RowCount(), 4);
    EXPECT_EQ(Grid().FixedRows(), 1);
    EXPECT_EQ(Grid().Cells(0, 0), u"H0");
    EXPECT_EQ(Grid().Cells(1, 0), u"H1");
    EXPECT_EQ(Grid().Cells(0, 2), u"Apple");
    EXPECT_EQ(Grid().Cells(1, 2), u"") << "a missing item text is empty";
    EXPECT_EQ(Grid().Cells(1, 3), u"3");
    EXPECT_EQ(Grid().Row(), 3) << "on the current entry's row";
    EXPECT_EQ(Grid().RowHeights(0), 25) << "the header height";
    EXPECT_EQ(dd->ItemOfRow(0), -1) << "the header carries -1";
    for (Integer r = 1; r <= 3; ++r) EXPECT_EQ(dd->ItemOfRow(r), r - 1);
    EXPECT_EQ(dd->ItemOfRow(7), 7) << "beyond the rows: the row itself";
}

// The pop-up shows five rows of forty: each opening shows the entry's row, the row right below
// the ones the last opening showed too.
TEST_F(GridDropDownTest, AnOpeningShowsTheEntrysRowWhereverTheLastOneLeftTheGrid)
{
    TRowTexts rows;
    for (Integer i = 0; i < 40; ++i) rows.push_back({u"Item" + IntToStr(100 + i)});
    Fill(*dd, {80}, rows);
    for (Integer entry : {5, 0, 5, 39, 33, 12, 6}) {
        dd->SetItemIndex(entry);
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        ASSERT_EQ(Grid().VisibleRowCount(), 5);
        EXPECT_EQ(Grid().Row(), entry + 1);
        EXPECT_GE(Grid().Row(), Grid().TopRow()) << entry;
        EXPECT_LT(Grid().Row(), Grid().TopRow() + Grid().VisibleRowCount()) << "entry " << entry << " in view";
        h.Press(VK_ESCAPE);
        ASSERT_FALSE(Open());
    }
}

TEST_F(GridDropDownTest, AnItemsRowIsFoundAfterAHeaderSortAndAfterANarrowing)
{
    ASSERT_NO_FATAL_FAILURE(OpenSortedByHeader());
    struct Case {
        Integer Item, Row;
    } sorted[] = {{1, 1}, {0, 2}, {2, 3}, {3, 4}};
    for (const Case& c : sorted) {
        EXPECT_EQ(dd->ItemOfRow(c.Row), c.Item) << c.Row;
        EXPECT_EQ(dd->RowOfItem(c.Item), c.Row) << c.Item;
    }
    EXPECT_EQ(Grid().Row(), 2) << "the chosen entry (Banana) stays selected";
    EXPECT_EQ(dd->ItemIndex(), 0);
    EXPECT_EQ(dd->RowOfItem(-1), -1) << "no item: no row (not the entry's number taken for a row)";
    h.Press(VK_ESCAPE);

    h.Press(VK_F4);
    EXPECT_EQ(Grid().Cells(0, 1), u"Apple") << "the sort is applied again at the next opening";
    Grid().NarrowDown(u"an", 0);
    ASSERT_EQ(Grid().RowCount(), 3) << "Banana and Mango remain";
    EXPECT_EQ(dd->ItemOfRow(1), 0);
    EXPECT_EQ(dd->ItemOfRow(2), 3);
    EXPECT_EQ(dd->RowOfItem(3), 2);
    EXPECT_EQ(dd->RowOfItem(1), -1) << "a filtered-out item has no row";
    EXPECT_EQ(dd->RowOfItem(9), -1) << "nor has an item the drop-down does not hold";
}

// A header sort keeps the chosen entry's row selected; a chosen entry the program's narrowing
// hid has no row, and the sort then moves the grid to none (the entry's number is no row).
TEST_F(GridDropDownTest, ASortWithTheChosenItemNarrowedAwayChoosesNoOtherRow)
{
    struct Case {
        const char* Name;
        Integer Entry;
        // The text of the row the sort leaves selected; none: the row stays where it was.
        const char16_t* Text;
    } cases[] = {
        {"the entry shown", 3, u"Mango"},
        // Cherry (item 2) hidden: its number taken for a row would select another item.
        {"the entry hidden", 2, nullptr},
        // Date (item 4) hidden: its number is past the three rows left.
        {"the entry hidden past the rows", 4, nullptr},
    };
    for (const Case& c : cases) {
        other->SetFocus();
        dd->SetFocus();
        Fill(*dd, {80}, Column0({u"Banana", u"Apple", u"Cherry", u"Mango", u"Date"}));
        dd->Sorting = gsSingleColumn;
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        Grid().NarrowDown(u"an", 0);
        ASSERT_EQ(Grid().RowCount(), 3) << c.Name << ": Banana and Mango remain";
        Grid().SetRow(1);
        dd->SetItemIndex(c.Entry);
        const Integer before = Grid().Row();
        EXPECT_NO_THROW(h.Click(&Grid(), CellPoint(0, 0))) << c.Name;
        if (c.Text)
            EXPECT_EQ(Grid().Cells(0, Grid().Row()), c.Text) << c.Name;
        else
            EXPECT_EQ(Grid().Row(), before) << c.Name;
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(Open()) << c.Name;
    }
}

// The program may take items away while an entry is chosen: opening then chooses no other item
// in its place, and a cancel keeps the text.
TEST_F(GridDropDownTest, AnEntryWhoseItemWasTakenAwayIsNotReplacedByTheOpening)
{
    Fill(*dd, {80}, Column0({u"A", u"B", u"C", u"D"}));
    dd->SetItemIndex(3);
    dd->Items()->Delete(3);
    dd->EndUpdate();
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Grid().RowCount(), 4);
    EXPECT_EQ(Shown(), u"D") << "no other item chosen by the opening";
    EXPECT_NE(dd->ItemIndex(), 2);
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Shown(), u"D");
    dd->SetItemIndex(1);
    h.Press(VK_F4);
    EXPECT_EQ(Grid().Row(), 2) << "an entry still there opens on its row";
    EXPECT_EQ(Shown(), u"B");
}

// Browsing and cancelling gives back the entry and the text of the opening, also where the entry
// setter would not: it refuses an entry whose item is gone (the browsed one stayed), and it
// writes no entry as an empty text (a typed text that is no entry was lost).
// Placing the grid on its row as it opens chooses nothing, wherever an earlier opening left it:
// the entry and the text, typed or none, stay while it is open and come back after Esc or a click
// elsewhere; Enter takes the row.
TEST_F(GridDropDownTest, AnOpeningChoosesNoRowOfItsOwnAndACancelKeepsTheTypedText)
{
    struct Case {
        const char* Name;
        bool UseItems;
        Integer Entry;  // -1: none
        const char16_t* Typed;
        Word CloseKey;  // 0: a click elsewhere
        Integer ClosedEntry;
        const char16_t* ClosedText;
    } cases[] = {
        {"items, a letter typed after the entry, Esc", true, 1, u"x", VK_ESCAPE, 1, u"Bananax"},
        {"items, a letter typed after the entry, a click elsewhere", true, 1, u"x", 0, 1, u"Bananax"},
        {"the program's rows, a letter typed after the entry, Esc", false, 1, u"x", VK_ESCAPE, 1, u"Bananax"},
        {"the program's rows, nothing chosen, Esc", false, -1, u"", VK_ESCAPE, -1, u""},
        {"the program's rows, nothing chosen, a click elsewhere", false, -1, u"", 0, -1, u""},
        {"the program's rows, nothing chosen, Enter takes the first row", false, -1, u"", VK_RETURN, 0, u"Apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Fill(*dd, {80}, Column0({u"Apple", u"Banana", u"Cherry"}));
        if (!c.UseItems) {
            dd->UseItems = false;
            Fill(*dd, {80}, {});
            Grid().SetRowCount(4);
            const char16_t* rows[] = {u"H0", u"Apple", u"Banana", u"Cherry"};
            for (Integer r = 0; r < 4; ++r) Grid().SetCells(0, r, rows[r]);
        }
        // An earlier choice leaves the grid on Cherry's row.
        dd->SetItemIndex(2);
        h.Press(VK_F4);
        h.Press(VK_RETURN);
        ASSERT_EQ(Grid().Row(), 3);
        dd->SetItemIndex(c.Entry);
        h.Press(VK_END);
        h.Type(c.Typed);
        const String before = Shown();
        ASSERT_EQ(dd->ItemIndex(), c.Entry);
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        EXPECT_EQ(Shown(), before) << "the opening leaves the text";
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << "and the entry";
        if (c.CloseKey)
            h.Press(c.CloseKey);
        else
            h.Click(other);
        EXPECT_FALSE(Open());
        EXPECT_EQ(dd->ItemIndex(), c.ClosedEntry);
        EXPECT_EQ(Shown(), c.ClosedText);
    }
}

TEST_F(GridDropDownTest, ACancelAfterBrowsingGivesBackTheEntryAndTextOfTheOpening)
{
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        Word Key;
        Integer Entry;
        const char16_t* Text;
    } cases[] = {
        {"an entry whose item was taken away, Down",
         [&] { dd->SetItemIndex(3), dd->Items()->Delete(3), dd->EndUpdate(); }, VK_DOWN, 3, u"D"},
        {"an entry whose item was taken away, Up",
         [&] { dd->SetItemIndex(3), dd->Items()->Delete(3), dd->EndUpdate(); }, VK_UP, 3, u"D"},
        {"a typed text that is no entry", [&] { h.Type(u"xyz"); }, VK_DOWN, -1, u"xyz"},
        {"an entry", [&] { dd->SetItemIndex(1); }, VK_DOWN, 1, u"B"},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, Column0({u"A", u"B", u"C", u"D"}));
        dd->SetItemIndex(-1);
        c.Arrange();
        ASSERT_EQ(Shown(), c.Text) << c.Name;
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        h.Press(c.Key);
        ASSERT_NE(Shown(), c.Text) << c.Name << ": the browsing chose a row";
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        EXPECT_EQ(Shown(), c.Text) << c.Name;
    }
}

TEST_F(GridDropDownTest, TheColumnsAreScaledToThePopUpWidthCarryingTheRounding)
{
    struct Case {
        const char* Name;
        std::vector<Integer> Widths;
        Integer Items, PopUpWidth;
        std::vector<Integer> Expected;
        bool ScrollBar;
    };
    const Integer sb = GetSystemMetrics(SM_CXVSCROLL);
    const Case cases[] = {
        {"3 x 100 in 200", {100, 100, 100}, 3, 200, {66, 66, 67}, false},
        {"two in 301", {150, 150}, 3, 301, {150, 150}, false},
        {"3 x 100 in 200 with a scroll bar", {100, 100, 100}, 40, 200, {}, true},
        // A negative width counts as none; alone it would make the sum 0 and the factor infinite.
        {"a negative width beside another", {-1, 99}, 3, 200, {0, 198}, false},
        {"a lone negative width", {-1}, 3, 200, {0}, false},
        {"widths whose sum passes the integer range", {2000000000, 2000000000}, 3, 200, {100, 100}, false},
    };
    for (const Case& c : cases) {
        TRowTexts rows(std::size_t(c.Items), std::vector<String>{u"x"});
        Fill(*dd, c.Widths, rows);
        dd->AutoSizeColumns = false;
        dd->DropDownAutoWidth = false;
        dd->SetDropDownWidth(c.PopUpWidth);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        EXPECT_EQ(dd->DropDownForm()->Width(), c.PopUpWidth) << c.Name;
        std::vector<Integer> widths;
        for (Integer i = 0; i < Grid().ColCount(); ++i) widths.push_back(Grid().ColWidths(i));
        if (c.ScrollBar) {
            // (200 - scroll bar) / 301 of each width, the carried rounding on the last column.
            const double f = double(c.PopUpWidth - sb) / 301;
            const Integer a = Integer(std::nearbyint(f * 100));
            EXPECT_EQ(widths, (std::vector<Integer>{a, a, c.PopUpWidth - sb - 2 * a})) << c.Name << " sb " << sb;
            EXPECT_LT(widths[0] + widths[1] + widths[2], c.PopUpWidth) << c.Name;
        } else {
            EXPECT_EQ(widths, c.Expected) << c.Name;
        }
        for (Integer i = 0; i < dd->Columns()->Count(); ++i)
            EXPECT_EQ(dd->Columns()->Items(i)->Width, c.Widths[std::size_t(i)]) << c.Name << ": kept";
        h.Press(VK_ESCAPE);
    }
}

TEST_F(GridDropDownTest, ThePopUpHeightIsRoundedToWholeRowsAndARowHeightBelowOneCountsAsOne)
{
    struct Case {
        Integer RowHeight, HeaderHeight, Requested, Expected;
    } cases[] = {
        {22, 25, 200, 185},  // 7 rows: 25 + 2 + 154 + 4
        {22, 25, 40, 31},  // no whole row
        {22, 25, 49, 53},  // one
        {20, 30, 200, 196}, {0, 25, 200, 204},  // counted as 1: every pixel a row
        {-3, 25, 100, 104},
    };
    for (const Case& c : cases) {
        dd->DropDownRowHeight = c.RowHeight;
        dd->HeaderHeight = c.HeaderHeight;
        Integer height = c.Requested;
        dd->AdjustDropDownHeight(height);
        EXPECT_EQ(height, c.Expected) << c.RowHeight << " / " << c.Requested;
    }
    dd->DropDownRowHeight = 0;
    Fill(*dd, {80}, Column0({u"a", u"b"}));
    h.Press(VK_F4);
    EXPECT_TRUE(Open()) << "opens with a zero row height";
    EXPECT_GE(Grid().DefaultRowHeight(), 1);
}

TEST_F(GridDropDownTest, ACloseTakesTheRowOnlyWhenAKeyAClickOrEnterChoseIt)
{
    struct Case {
        const char* Name;
        std::function<void()> Act;
        Integer Entry;
        bool StaysOpen = false;
    };
    auto wheelDown = [&] { h.Wheel(&Grid(), -1); };
    const Case cases[] = {
        {"a click on a row", [&] { h.Click(&Grid(), CellPoint(0, 1)); }, 0},
        {"open and Enter", [&] { h.Press(VK_RETURN); }, 2},
        {"Down and a click outside", [&] { h.Press(VK_DOWN), h.Click(other); }, 3},
        {"wheel and a click outside", [&] { wheelDown(), h.Click(other); }, 2},
        {"wheel and Enter", [&] { wheelDown(), h.Press(VK_RETURN); }, -2},
        {"Down and Esc", [&] { h.Press(VK_DOWN), h.Press(VK_ESCAPE); }, 2},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, Column0({u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"}));
        dd->SetItemIndex(2);
        dd->SetFocus();
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        const Integer before = Grid().Row();
        c.Act();
        EXPECT_FALSE(Open()) << c.Name;
        // The wheel moves the grid by some rows: Enter takes whatever row it reached.
        const Integer expected = c.Entry == -2 ? dd->ItemOfRow(Grid().Row()) : c.Entry;
        if (c.Entry == -2) EXPECT_NE(Grid().Row(), before) << c.Name << ": the wheel moved";
        EXPECT_EQ(dd->ItemIndex(), expected) << c.Name;
        EXPECT_EQ(Shown(), expected >= 0 ? dd->Items()->Items(expected)->TextOf(0) : String()) << c.Name;
    }
}

// Items the program deletes or inserts while the pop-up is open renumber the items after them: a
// row chooses the item it shows, not the one now holding its number.
TEST_F(GridDropDownTest, ARowChoosesItsOwnItemAfterTheItemsChangedWhileOpen)
{
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<void()> Act;
        Integer Entry;
        const char16_t* Text;
    };
    auto deleteA = [&] { dd->Items()->Delete(0); };
    auto insertFirst = [&] { dd->Items()->Insert(0)->Text()->Add(u"new"); };
    auto clickOn = [&](const char16_t* Text) { h.Click(&Grid(), CellPoint(0, RowShowing(Text))); };
    const Case cases[] = {
        {"deleted, a click on B", deleteA, [&] { clickOn(u"B"); }, 0, u"B"},
        {"deleted, Down to C and Enter", deleteA, [&] { h.Press(VK_DOWN), h.Press(VK_RETURN); }, 1, u"C"},
        {"deleted, a click on the first row", deleteA, [&] { h.Click(&Grid(), CellPoint(0, 1)); }, 0, u"B"},
        {"inserted, a click on B", insertFirst, [&] { clickOn(u"B"); }, 2, u"B"},
        {"inserted, a click on the new row", insertFirst, [&] { clickOn(u"new"); }, 0, u"new"},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, Column0({u"A", u"B", u"C", u"D"}));
        dd->SetItemIndex(1);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        ASSERT_EQ(Grid().Row(), 2) << c.Name;
        c.Change();
        c.Act();
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        EXPECT_EQ(Shown(), c.Text) << c.Name;
    }
}

// What the open grid shows follows the items the program adds, deletes or changes: the current
// row stays on its item (or, where that is gone, takes the row in its place), and nothing is
// chosen by it - the edit and the entry stay until the user chooses, and then take the item shown.
TEST_F(GridDropDownTest, TheOpenGridShowsTheItemsAsTheProgramChangesThem)
{
    struct Case {
        const char* Name;
        Integer Entry;
        std::function<void()> Change;
        std::vector<String> Rows;
        // The text of the current row, and what Enter then takes.
        const char16_t* Current;
        Integer Taken;
    };
    auto& items = *dd->Items();
    auto add = [&](Integer At, const char16_t* Text) { items.Insert(At)->Text()->Add(Text); };
    auto replaceByXYZ = [&] {
        items.Clear();
        for (const char16_t* t : {u"X", u"Y", u"Z"}) add(items.Count(), t);
    };
    const Case cases[] = {
        {"added at the end", 1, [&] { add(4, u"E"); }, {u"A", u"B", u"C", u"D", u"E"}, u"B", 1},
        {"inserted before", 1, [&] { add(0, u"new"); }, {u"new", u"A", u"B", u"C", u"D"}, u"B", 2},
        {"deleted before", 1, [&] { items.Delete(0); }, {u"B", u"C", u"D"}, u"B", 0},
        {"the current one deleted", 1, [&] { items.Delete(1); }, {u"A", u"C", u"D"}, u"C", 1},
        {"the current last one deleted", 3, [&] { items.Delete(3); }, {u"A", u"B", u"C"}, u"C", 2},
        {"a text changed", 1, [&] { items.Items(2)->Text()->Put(0, u"Cc"); }, {u"A", u"B", u"Cc", u"D"}, u"B", 1},
        {"the current text changed",
         1,
         [&] { items.Items(1)->Text()->Put(0, u"Bb"); },
         {u"A", u"Bb", u"C", u"D"},
         u"Bb",
         1},
        {"an item's texts cleared", 1, [&] { items.Items(3)->Text()->Clear(); }, {u"A", u"B", u"C", u""}, u"B", 1},
        {"replaced in one update",
         1,
         [&] {
             const TUpdateScope update(items);
             replaceByXYZ();
         },
         {u"X", u"Y", u"Z"},
         u"Y",
         1},
        {"replaced item by item", 1, replaceByXYZ, {u"X", u"Y", u"Z"}, u"X", 0},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, Column0({u"A", u"B", u"C", u"D"}));
        dd->SetItemIndex(c.Entry);
        const String text = Shown();
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        c.Change();
        h.ProcessMessages();
        EXPECT_EQ(ShownRows(), c.Rows) << c.Name;
        EXPECT_EQ(Grid().Cells(0, Grid().Row()), c.Current) << c.Name;
        EXPECT_EQ(Shown(), text) << c.Name << ": nothing chosen by the change";
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        h.Press(VK_RETURN);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Taken) << c.Name;
        EXPECT_EQ(Shown(), c.Current) << c.Name;
    }
}

// The rows follow the items in the sort and under the narrowing the grid had; a row the user chose
// whose item is then deleted is not taken for the row put in its place.
TEST_F(GridDropDownTest, TheOpenGridFollowsTheItemsInItsSortAndNarrowing)
{
    ASSERT_NO_FATAL_FAILURE(OpenSortedByHeader());
    dd->Items()->Add()->Text()->Add(u"Avocado");
    EXPECT_EQ(ShownRows(), (std::vector<String>{u"Apple", u"Avocado", u"Banana", u"Cherry", u"Mango"}));
    EXPECT_EQ(Grid().Cells(0, Grid().Row()), u"Banana") << "the current row stays on its item";
    Grid().NarrowDown(u"an", 0);
    ASSERT_EQ(ShownRows(), (std::vector<String>{u"Banana", u"Mango"}));
    dd->Items()->Add()->Text()->Add(u"Orange");
    dd->Items()->Add()->Text()->Add(u"Kiwi");
    EXPECT_EQ(ShownRows(), (std::vector<String>{u"Banana", u"Mango", u"Orange"}))
        << "the narrowing holds for new items";
    h.Press(VK_HOME);
    h.Press(VK_DOWN);
    ASSERT_EQ(Grid().Cells(0, Grid().Row()), u"Mango");
    ASSERT_EQ(Shown(), u"Mango");
    dd->Items()->Delete(3);
    EXPECT_EQ(ShownRows(), (std::vector<String>{u"Banana", u"Orange"}));
    EXPECT_EQ(Grid().Cells(0, Grid().Row()), u"Orange") << "the row in the deleted one's place";
    h.Click(other);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Shown(), u"Mango") << "the close takes no row the user did not choose";
}

// OnSelect tells of a row chosen in the open grid, by a click or by Enter, once; a close that
// chooses nothing (Esc, F4) does not fire it.
TEST_F(GridDropDownTest, OnSelectTellsOfEveryRowChosenInTheGridOnce)
{
    struct Case {
        const char* Name;
        std::function<void()> Close;
        Integer Selects;
        const char16_t* Text;
    } cases[] = {
        {"a click", [&] { h.Click(&Grid(), CellPoint(0, 3)); }, 1, u"Cherry"},
        {"Down, Enter", [&] { h.Press(VK_DOWN), h.Press(VK_RETURN); }, 1, u"Banana"},
        {"Enter at once", [&] { h.Press(VK_RETURN); }, 1, u"Apple"},
        {"Down, Esc", [&] { h.Press(VK_DOWN), h.Press(VK_ESCAPE); }, 0, u"Apple"},
        {"F4", [&] { h.Press(VK_F4); }, 0, u"Apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(*dd, {80}, Column0({u"Apple", u"Banana", u"Cherry"}));
        dd->SetItemIndex(0);
        Integer selects = 0;
        dd->OnSelect = [&](TObject* Sender) {
            EXPECT_EQ(Sender, dd);
            EXPECT_FALSE(Open()) << "told after the close";
            ++selects;
        };
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        c.Close();
        EXPECT_FALSE(Open());
        EXPECT_EQ(selects, c.Selects);
        EXPECT_EQ(Shown(), c.Text);
        dd->OnSelect = nullptr;
    }
}

TEST_F(GridDropDownTest, AnEditableGridSetsTheEntryAndStaysOpen)
{
    Fill(*dd, {80}, Column0({u"a", u"b", u"c"}));
    dd->GridEditable = true;
    Integer selects = 0;
    dd->OnSelect = [&](TObject* Sender) {
        EXPECT_EQ(Sender, dd);
        ++selects;
    };
    h.Press(VK_F4);
    h.Click(&Grid(), CellPoint(0, 3));
    EXPECT_TRUE(Open());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(Shown(), u"c");
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(Grid().Options() & goEditing);
}

// Enter ending a cell edit in the open grid takes the edited row's item, wherever a sort or a
// narrowing has put it (not the item whose number the row has).
TEST_F(GridDropDownTest, EnterEndingACellEditTakesTheItemOfTheEditedRow)
{
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        Integer Item;
        const char16_t* Text;
    } cases[] = {
        {"after a sort", [&] { h.Click(&Grid(), CellPoint(0, 0)); }, 0, u"Cherry"},
        {"after a narrowing", [&] { Grid().NarrowDown(u"an", 0); }, 1, u"Banana"},
    };
    for (const Case& c : cases) {
        other->SetFocus();
        dd->SetFocus();
        Fill(*dd, {80}, Column0({u"Cherry", u"Banana", u"Apple"}));
        dd->GridEditable = true;
        dd->RowSelect = false;
        dd->Sorting = gsSingleColumn;
        dd->SetItemIndex(-1);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        c.Arrange();
        const Integer row = dd->RowOfItem(c.Item);
        ASSERT_GE(row, 1) << c.Name;
        ASSERT_NE(row, c.Item + 1) << c.Name << ": the item is on another row than its number's";
        Grid().SetRow(row);
        Grid().SetCol(0);
        Grid().ShowInplaceEdit();
        ASSERT_TRUE(Grid().EditMode()) << c.Name;
        dd->Perform(WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_FALSE(Grid().EditMode()) << c.Name;
        EXPECT_EQ(Shown(), c.Text) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Item) << c.Name;
        dd->HideDropDown(true);
    }
}

// Items may share their lookup text (two pumps, told apart by another column): Enter and Esc in
// the edit look the text up, and the item chosen of those with that text stays the entry, in either
// letter case of the text.
TEST_F(GridDropDownTest, EnterAndEscInTheEditKeepTheChosenOfItemsSharingTheirText)
{
    Fill(*dd, {60, 60}, {{u"Pump", u"north"}, {u"Valve", u"east"}, {u"Pump", u"south"}});
    for (Word key : {VK_RETURN, VK_ESCAPE}) {
        for (const char16_t* text : {u"Pump", u"PUMP"}) {
            dd->SetItemIndex(2);
            dd->SetText(text);
            h.Press(key);
            EXPECT_EQ(dd->ItemIndex(), 2) << key << " " << StringToUtf8(text);
        }
    }
    dd->SetItemIndex(1);
    dd->SetText(u"pump");
    h.Press(VK_RETURN);
    EXPECT_EQ(dd->ItemIndex(), 0) << "the chosen item has another text: the first with this one";
    EXPECT_EQ(Shown(), u"Pump");
}

TEST_F(GridDropDownTest, WithoutItemsTheOneRowLeftHoldsTheHeaderAndEnterOnItEmptiesTheValue)
{
    Fill(*dd, {80, 80}, {});
    dd->Items()->Clear();
    dd->SetItemIndex(-1);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_EQ(Grid().Cells(0, 0), u"H0");
    EXPECT_EQ(Grid().Row(), 0);
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), -1);
    EXPECT_EQ(Shown(), u"");
}

TEST_F(GridDropDownTest, WithoutItemsTheApplicationsRowsAreTheEntries)
{
    dd->UseItems = false;
    dd->LookupColumn = 1;
    TCustomExtGridDropDown::TExtColGrid& g = Grid();
    g.SetColCount(2);
    g.SetRowCount(4);
    const char16_t* texts[][2] = {{u"n", u"Name"}, {u"1", u"One"}, {u"2", u"Two"}, {u"3", u"Three"}};
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 2; ++c) g.SetCells(c, r, texts[r][c]);
    dd->SetItemIndex(1);
    EXPECT_EQ(Shown(), u"Two") << "entry 1 is row 2";
    dd->SetItemIndex(9);
    EXPECT_EQ(dd->ItemIndex(), 1) << "beyond the rows: ignored";
    dd->SetItemIndex(3);
    EXPECT_EQ(dd->ItemIndex(), 1) << "entry 3 would be row 4, past the last row";
    EXPECT_EQ(Shown(), u"Two");
    dd->SetItemIndex(2);
    EXPECT_EQ(Shown(), u"Three") << "the last row's entry is taken";
    dd->SetItemIndex(1);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(g.Row(), 2) << "found by the text";
    EXPECT_GE(dd->Columns()->Count(), 2) << "columns added for the grid's";
    h.Press(VK_DOWN);
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(Shown(), u"Three");
    dd->SetItemIndex(-1);
    EXPECT_EQ(Shown(), u"");
}

// The program's grid may have as many fixed rows as it likes: the entries are the rows below
// them, however many there are, whether set, stepped to, found by the text, or chosen in the
// open grid by a key or a click.
TEST_F(GridDropDownTest, WithoutItemsTheEntriesStartBelowTheFixedRowsTheProgramSet)
{
    dd->UseItems = false;
    for (Integer fixed : {1, 2, 3}) {
        SCOPED_TRACE("fixed rows " + std::to_string(fixed));
        TCustomExtGridDropDown::TExtColGrid& g = Grid();
        g.SetRowCount(fixed + 3);
        g.SetFixedRows(fixed);
        for (Integer r = 0; r < fixed; ++r) g.SetCells(0, r, u"Header");
        const char16_t* entries[] = {u"One", u"Two", u"Three"};
        for (Integer i = 0; i < 3; ++i) g.SetCells(0, fixed + i, entries[i]);

        dd->SetItemIndex(-1);
        for (Integer i : {0, 2, 1}) {
            dd->SetItemIndex(i);
            EXPECT_EQ(Shown(), entries[i]) << "entry " << i;
            EXPECT_EQ(dd->ItemIndex(), i);
        }
        dd->SetItemIndex(3);
        EXPECT_EQ(dd->ItemIndex(), 1) << "past the last row: ignored";

        dd->SetItemIndex(0);
        h.Press(VK_DOWN);  // a step of the closed drop-down
        EXPECT_EQ(dd->ItemIndex(), 1);
        EXPECT_EQ(Shown(), u"Two");

        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        EXPECT_EQ(g.Row(), fixed + 1) << "opened on the row of the text";
        h.Press(VK_DOWN);
        h.Press(VK_RETURN);
        ASSERT_FALSE(Open());
        EXPECT_EQ(dd->ItemIndex(), 2);
        EXPECT_EQ(Shown(), u"Three");

        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        h.Click(&g, CellPoint(0, fixed));
        h.ProcessMessages();
        EXPECT_FALSE(Open());
        EXPECT_EQ(dd->ItemIndex(), 0) << "the clicked row's entry";
        EXPECT_EQ(Shown(), u"One");
        if (Open()) dd->HideDropDown(true);

        // An editable grid stays open on the click, the entry taken at once.
        dd->GridEditable = true;
        dd->SetItemIndex(2);
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        h.Click(&g, CellPoint(0, fixed));
        h.ProcessMessages();
        EXPECT_EQ(dd->ItemIndex(), 0) << "the clicked row's entry";
        EXPECT_EQ(Shown(), u"One");
        dd->HideDropDown(false);
        dd->GridEditable = false;
    }
}

// The program's grid may hold its header row alone: the opening then chooses no row (there is
// none past the header), and the keys in the open grid change nothing.
TEST_F(GridDropDownTest, WithoutItemsAGridOfTheHeaderRowAloneOpensOnNoRow)
{
    dd->UseItems = false;
    for (const char16_t* text : {u"", u"x"}) {
        Grid().SetRowCount(1);
        Grid().SetCells(0, 0, u"Name");
        dd->SetText(text);
        EXPECT_NO_THROW(h.Press(VK_F4)) << StringToUtf8(text);
        ASSERT_TRUE(Open()) << StringToUtf8(text);
        EXPECT_EQ(Grid().Row(), 0);
        EXPECT_NO_THROW(h.Type(u"n"));
        EXPECT_NO_THROW(h.Press(VK_DOWN));
        EXPECT_EQ(Grid().Row(), 0);
        EXPECT_EQ(dd->ItemIndex(), -1);
        dd->HideDropDown(true);
        EXPECT_FALSE(Open());
        EXPECT_EQ(Shown(), text) << "the cancel keeps the text";
    }
}

TEST_F(GridDropDownTest, AnAnchorHandlersMessageBoxDoesNotCloseThePopUp)
{
    Fill(*dd, {80}, Column0({u"a", u"b"}));
    bool blocked = false;
    dd->OnGridAnchorClick = [&](TObject*, Integer, Integer, const String&, bool&) {
        blocked = dd->DropDownForm()->BlockActivate;
        MessageDlg(u"Anchor clicked", mtInformation, mbOK);
    };
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    h.AnswerMessage(u"Anchor clicked", mrOk);
    bool autoHandle = true;
    Grid().OnAnchorClick(&Grid(), 1, 0, u"http://x", autoHandle);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(h.PendingAnswers(), 0u) << "the box was shown";
    EXPECT_TRUE(Open()) << "the box took the activation without closing the pop-up";
    EXPECT_FALSE(dd->DropDownForm()->BlockActivate) << "released afterwards";
    h.Click(other);
    EXPECT_FALSE(Open()) << "and it closes as usual after";
}

// --- colour presets -----------------------------------------------------------------------------------------------

TEST_F(GridDropDownTest, ColourPresetsByStyle)
{
    struct Case {
        TZEQStyle Style;
        TColor Header, HeaderTo, Font, Line, FixedLine, SelText;
    } cases[] = {
        {tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, 0x962D00, 0x962D00, 0},
        {tsOffice2003Silver, 0xBDA4A5, 0x957475, 0xFFFFFF, 0x947C7C, 0x947C7C, 0},  // font kept from before
        {tsOffice2003Olive, 0x82C0AF, 0x447A63, 0xFFFFFF, 0x588060, 0x588060, 0},
        {tsOffice2003Classic, 0x808080, 0x808080, 0xFFFFFF, 0x808080, 0x808080, 0},
        {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, 0xFFD2AF, 0},
        {tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, 0x5C534C, 0},
        {tsWhidbey, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0x962D00, 0},
        {tsOffice2007Silver, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, 0x74706F, 0},
        {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA, 0xFCF2DA, 0},
        {tsWindows7, 0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8, 0xFBD6B8, 0},
        {tsWindowsXP, clBtnFace, clBtnFace, 0x000000, 0xC0C0C0, 0x000000, clHighlightText},
        {tsTerminal, clBtnFace, clBtnFace, 0x000000, 0x808080, 0x808080, clHighlightText},
        {tsOffice2010Blue, clBtnFace, clBtnFace, 0x000000, 0x808080, 0x808080, clHighlightText},  // unchanged
    };
    for (const Case& c : cases) {
        dd->SetComponentStyle(c.Style);
        EXPECT_EQ(dd->HeaderColor, c.Header) << int(c.Style);
        EXPECT_EQ(dd->HeaderColorTo, c.HeaderTo) << int(c.Style);
        EXPECT_EQ(dd->HeaderFont()->Color(), c.Font) << int(c.Style);
        EXPECT_EQ(dd->LineColor, c.Line) << int(c.Style);
        EXPECT_EQ(dd->FixedLineColor, c.FixedLine) << int(c.Style);
        EXPECT_EQ(dd->SelectionTextColor, c.SelText) << int(c.Style);
    }
    dd->SetComponentStyle(tsWindowsXP);
    EXPECT_EQ(dd->SelectionColorStyle(), scCustom);
    EXPECT_EQ(dd->SelectionColor, clHighlight);
    EXPECT_EQ(dd->SelectionColorTo, clHighlight);
    dd->SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(dd->LineColor, TColor(0xECECF0));
    EXPECT_EQ(dd->FixedLineColor, TColor(0xD4D2D1));
}

TEST_F(GridDropDownTest, DefaultsAfterConstructionAndThePresetsReachTheGridAtTheNextOpening)
{
    EXPECT_EQ(dd->LineColor, TColor(0xF1EDEB));
    EXPECT_EQ(dd->FixedLineColor, TColor(0xD1BBA4));
    EXPECT_EQ(dd->HeaderFont()->Color(), TColor(0x723708));
    EXPECT_EQ(dd->DropDownColor, clWhite);
    EXPECT_EQ(dd->DropDownHeight(), 200);
    EXPECT_EQ(dd->ItemIndex(), -1);
    EXPECT_EQ(dd->Version(), u"6.0.1.1");
    EXPECT_EQ(dd->Navigation()->HomeEndKey, heFirstLastRow);
    dd->SetComponentStyle(tsOffice2003Blue);
    Fill(*dd, {80}, Column0({u"a"}));
    h.Press(VK_F4);
    EXPECT_EQ(Grid().HeaderColor, TColor(0xD68759));
    EXPECT_EQ(Grid().LineColor, TColor(0x962D00));
    EXPECT_EQ(Grid().HeaderFont()->Color(), TColor(0xFFFFFF));
}

}  // namespace
}  // namespace gw::test
