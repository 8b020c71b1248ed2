// The string grid's sorts on a real grid: a property test over random tables (rows kept whole,
// fixed and footer rows in place, the cross-reference a permutation, the unsort restoring), the
// frame left sound by a raising comparison, and the cases a sort's frame must get right.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/show_modified.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class SortedGrid : public TExtStringGrid {
public:
    using TExtStringGrid::FUpdateCount;
    using TExtStringGrid::QSortGroup;
    using TExtStringGrid::QUnSort;
    using TExtStringGrid::SortRow;
    SortedGrid() : TExtStringGrid(nullptr) {}
};

class ExtStringGridSort : public FormatSettingsTest {
protected:
    THarness h;
    SortedGrid g;

    // Rows: key in column 3 ("k<index>"), values in columns 1 and 2, a label in column 0.
    void Fill(Integer Rows, std::mt19937& Random)
    {
        g.SetColCount(4);
        g.SetRowCount(Rows);
        std::uniform_int_distribution<int> value(0, 9);
        for (Integer r = 0; r < Rows; ++r) {
            g.SetGridCell(0, r, u"L" + IntToStr(r));
            g.SetGridCell(1, r, IntToStr(value(Random)));
            g.SetGridCell(2, r, IntToStr(value(Random) * 10));
            g.SetGridCell(3, r, u"k" + IntToStr(r));
            g.SetRowHeights(r, 20 + r % 7);
        }
    }
    std::vector<String> Column(Integer ACol)
    {
        std::vector<String> texts;
        for (Integer r = 0; r < g.RowCount(); ++r) texts.push_back(g.GetGridCell(ACol, r));
        return texts;
    }
    Integer KeyOf(Integer ARow) { return StrToInt(g.GetGridCell(3, ARow).substr(1)); }
    // Two groups under the node rows 1 ("A") and 5 ("B"), unsorted in column 1; the last row is the
    // footer's; column 2 tells each row's group.
    void FillTwoGroupsAndAFooter()
    {
        FillPairs({{u"", u""}, {u"A", u""}, {u"3", u"a"}, {u"1", u"a"}, {u"2", u"a"}, {u"B", u""}, {u"9", u"b"}, {u"7", u"b"},
                   {u"8", u"b"}, {u"0", u"footer"}});
    }
    // Three columns, one fixed row: the pairs go into columns 1 and 2, row by row.
    void FillPairs(const std::vector<std::pair<const char16_t*, const char16_t*>>& Rows)
    {
        g.SetColCount(3);
        g.SetRowCount(Integer(Rows.size()));
        g.SetFixedRows(1);
        for (Integer r = 0; r < g.RowCount(); ++r) {
            g.SetGridCell(1, r, Rows[size_t(r)].first);
            g.SetGridCell(2, r, Rows[size_t(r)].second);
        }
    }
};

TEST_F(ExtStringGridSort, RandomTablesKeepRowsWholeAndFixedRowsInPlace)
{
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const Integer rows = 3 + Integer(random() % 40);
        Fill(rows, random);
        g.SetFixedRows(1);
        g.SetFixedFooters(round % 2);
        g.InitSortXRef();
        // Every row's cells and objects, by key, before the sort.
        std::map<Integer, std::vector<String>> before;
        std::map<Integer, TCellProperties*> objects;
        std::map<Integer, Integer> heights;
        for (Integer r = 0; r < rows; ++r) {
            if (r % 3 == 0) g.GetCellProperties(2, r);
            before[r] = {g.GetGridCell(0, r), g.GetGridCell(1, r), g.GetGridCell(2, r)};
            objects[r] = g.GetGridObject(2, r);
            heights[r] = g.RowHeights(r);
        }
        const Integer lastNormal = rows - 1 - g.FixedFooters();
        g.SortSettings()->Full = round % 3 != 0;
        g.Sort(1, round % 4 < 2 ? sdAscending : sdDescending);
        const Integer sign = g.SortSettings()->Direction == sdAscending ? 1 : -1;

        EXPECT_EQ(KeyOf(0), 0) << "the fixed row stays";
        if (g.FixedFooters() == 1) {
            EXPECT_EQ(KeyOf(rows - 1), rows - 1) << "the footer row stays";
        }
        std::vector<bool> seen(size_t(rows), false);
        for (Integer r = 0; r < rows; ++r) {
            const Integer key = KeyOf(r);
            ASSERT_FALSE(seen[size_t(key)]) << "each row once";
            seen[size_t(key)] = true;
            EXPECT_EQ((std::vector<String>{g.GetGridCell(0, r), g.GetGridCell(1, r), g.GetGridCell(2, r)}),
                      before[key]);
            EXPECT_EQ(g.GetGridObject(2, r), objects[key]) << "the object travels with its row";
            EXPECT_EQ(g.RowHeights(r), heights[key]) << "the height travels with its row";
        }
        for (Integer r = 1; r < lastNormal; ++r) {
            const Integer a = StrToInt(g.GetGridCell(1, r)), b = StrToInt(g.GetGridCell(1, r + 1));
            ASSERT_LE(sign * a, sign * b) << "row " << r;
            if (a != b) continue;
            const Integer c = StrToInt(g.GetGridCell(2, r)), d = StrToInt(g.GetGridCell(2, r + 1));
            if (g.SortSettings()->Full) {
                ASSERT_LE(sign * c, sign * d) << "ties go to the next column";
                const int keys = g.GetGridCell(3, r).compare(g.GetGridCell(3, r + 1));
                if (c == d) {
                    EXPECT_LT(sign * keys, 0) << "and on to the key's text";
                }
            } else {
                EXPECT_LT(KeyOf(r), KeyOf(r + 1)) << "equal rows keep their order";
            }
        }
        g.QUnSort();
        for (Integer r = 0; r < rows; ++r) ASSERT_EQ(KeyOf(r), r) << "the unsort restores row " << r;
        EXPECT_EQ(g.FUpdateCount, 0);
        EXPECT_EQ(g.ColCount(), 4);
        EXPECT_EQ(g.RowCount(), rows);
    }
}

TEST_F(ExtStringGridSort, TheFooterRowStaysWhateverItHolds)
{
    // The footer holds the smallest value: sorted into the body it would come first.
    g.SetColCount(2);
    g.SetRowCount(6);
    g.SetFixedRows(1);
    g.SetFixedFooters(1);
    for (Integer r = 1; r < 5; ++r) g.SetGridCell(1, r, IntToStr(10 * (5 - r)));
    g.SetGridCell(1, 5, u"1");
    g.SortByColumn(1);
    EXPECT_EQ(Column(1), (std::vector<String>{u"", u"10", u"20", u"30", u"40", u"1"}));
}

TEST_F(ExtStringGridSort, NothingHappensWithoutAColumnOrRows)
{
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetGridCell(0, 1, u"b");
    g.SetGridCell(0, 2, u"a");
    g.QSort();
    EXPECT_EQ(g.Compares, 0) << "Column -1 sorts nothing";
    g.SetRowCount(1);
    g.SortByColumn(0);
    EXPECT_EQ(g.SortSettings()->Column, -1) << "a grid of one row is not even marked sorted";
}

// A sort column the grid does not have sorts nothing, as no sort column does, and ties in the index
// list: the store keeps the texts of a column a lowered ColCount dropped, and the rows were
// ordered by that unseen data. A hidden column is one of the grid's and sorts.
TEST_F(ExtStringGridSort, ASortColumnTheGridDoesNotHaveSortsNothing)
{
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    const std::vector<const char16_t*> stale = {u"", u"c", u"a", u"b"};
    for (Integer r = 1; r < 4; ++r) {
        g.SetGridCell(0, r, IntToStr(r));
        g.SetGridCell(2, r, stale[size_t(r)]);
        g.SetGridCell(3, r, stale[size_t(r)]);
    }
    g.SetColCount(3);
    for (const Integer col : {3, 7}) {
        SCOPED_TRACE(col);
        g.Sort(col, sdAscending);
        EXPECT_EQ(Column(0), (std::vector<String>{u"", u"1", u"2", u"3"}));
        g.SortSettings()->LoadFromString(u"u" + IntToStr(col));
        EXPECT_EQ(Column(0), (std::vector<String>{u"", u"1", u"2", u"3"}));
        g.SortSettings()->LoadFromString(u"i;u" + IntToStr(col));
        EXPECT_EQ(Column(0), (std::vector<String>{u"", u"1", u"2", u"3"})) << "indexed";
    }
    // In the index list such a column ties, and the next entry decides.
    g.SortSettings()->LoadFromString(u"i;u3;d0");
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"3", u"2", u"1"}));
    g.SortSettings()->LoadFromString(u"i;u0");
    g.HideColumn(2);
    g.Sort(2, sdAscending);
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"2", u"3", u"1"}));
}

TEST_F(ExtStringGridSort, TheCrossReferenceFollowsEveryExchange)
{
    g.SetColCount(1);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    const std::vector<const char16_t*> texts = {u"", u"d", u"b", u"a", u"c"};
    for (Integer r = 0; r < 5; ++r) g.SetGridCell(0, r, texts[size_t(r)]);
    g.SortByColumn(0);
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"a", u"b", u"c", u"d"}));
    EXPECT_GT(g.Swaps, 0);
    EXPECT_GT(g.Compares, 0);
    // A second sort by the other direction and then the unsort: back to the very first order.
    g.Sort(0, sdDescending);
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"d", u"c", u"b", u"a"}));
    g.QUnSort();
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"d", u"b", u"a", u"c"}));
}

// Rows by the order before the sorts: labels L1 .. L5 on keys e .. a, sorted to a .. e.
TEST_F(ExtStringGridSort, RowsAreFoundByTheirOrderBeforeTheSorts)
{
    g.SetColCount(2);
    g.SetRowCount(6);
    g.SetFixedRows(1);
    const std::vector<const char16_t*> keys = {u"", u"e", u"d", u"c", u"b", u"a"};
    for (Integer r = 0; r < 6; ++r) {
        g.SetGridCell(0, r, keys[size_t(r)]);
        g.SetGridCell(1, r, u"L" + IntToStr(r));
    }
    // Before any sort every row is where it was.
    EXPECT_EQ(g.UnSortedRowIndex(3), 3);
    EXPECT_EQ(g.SortedRowIndex(3), 3);
    EXPECT_EQ(g.GetUnSortedCells(1, 3), u"L3");

    g.SortByColumn(0);
    ASSERT_EQ(Column(1), (std::vector<String>{u"L0", u"L5", u"L4", u"L3", u"L2", u"L1"}));
    struct TCase {
        Integer Row;
        Integer Unsorted;  // where the row of the old order is now
        Integer Sorted;  // which row of the old order is here
    };
    const TCase cases[] = {{0, 0, 0}, {1, 5, 5}, {2, 4, 4}, {3, 3, 3}, {5, 1, 1}, {6, 6, 6}, {40, 6, 40}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(g.UnSortedRowIndex(c.Row), c.Unsorted) << "past the rows: the cross-reference's length";
        EXPECT_EQ(g.SortedRowIndex(c.Row), c.Sorted);
        if (c.Row < 6) {
            EXPECT_EQ(g.GetUnSortedCells(1, c.Row), u"L" + IntToStr(c.Row));
        }
    }
    EXPECT_EQ(g.UnSortedRowIndex(-1), 6);
    EXPECT_EQ(g.SortedRowIndex(-1), -1);

    g.SetUnSortedCells(1, 2, u"x");
    EXPECT_EQ(g.GetGridCell(1, 4), u"x") << "old row 2 sits at row 4";

    // The sorted index is a real row: with row 1 hidden, displayed row 1 is real row 2.
    g.HideRow(1);
    EXPECT_EQ(g.SortedRowIndex(5), 2);
    EXPECT_EQ(g.SortedRowIndex(4), 3);
}

// The old order is read back through every change of the order: each sort, rows added and a new
// cross-reference, a swap of two lines, the unsort, a cross-reference started anew. Each row's place must be where the
// cross-reference names it, found by a walk over the whole list.
TEST_F(ExtStringGridSort, TheOldOrderFollowsEveryLaterSort)
{
    g.SetColCount(2);
    g.SetRowCount(8);
    g.SetFixedRows(1);
    const auto fill = [&](Integer From) {
        for (Integer r = From; r < g.RowCount(); ++r) {
            g.SetGridCell(0, r, IntToStr((r * 5) % 7));
            g.SetGridCell(1, r, u"L" + IntToStr(r));
        }
    };
    fill(1);
    const auto expectOldOrder = [&](const char* After) {
        SCOPED_TRACE(After);
        // A row the list does not hold (-1, past its end) answers the list's length.
        const Integer length = g.UnSortedRowIndex(-1);
        ASSERT_GE(length, g.RowCount());
        for (Integer row = -1; row <= length + 1; ++row) {
            Integer place = -1;
            for (Integer p = 0; p < length && place < 0; ++p)
                if (g.SortedRowIndex(p) == row) place = p;
            EXPECT_EQ(g.UnSortedRowIndex(row), place >= 0 ? place : length) << "row " << row;
            if (row >= 0 && row < g.RowCount()) {
                EXPECT_EQ(g.GetUnSortedCells(1, row), g.GetGridCell(1, place >= 0 ? place : row)) << "row " << row;
            }
        }
    };
    g.Sort(0, sdAscending);
    expectOldOrder("the first sort");
    g.Sort(0, sdDescending);
    expectOldOrder("the sort the other way");
    g.SetRowCount(11);
    fill(8);
    g.Sort(1, sdAscending);
    expectOldOrder("rows added and a new cross-reference");
    g.SortSettings()->Direction = sdAscending;
    g.SortLine(0, 1, 2);
    g.SortLine(0, 3, 9);
    expectOldOrder("lines swapped");
    g.QUnSort();
    expectOldOrder("the unsort");
    g.Sort(0, sdDescending);
    expectOldOrder("a sort after the unsort");
    g.InitSortXRef();
    expectOldOrder("the cross-reference started anew");
}

TEST_F(ExtStringGridSort, AnUnsortWithoutACrossReferenceForEveryRowMovesNothing)
{
    g.SetColCount(1);
    g.SetRowCount(3);
    g.InitSortXRef();
    g.SetRowCount(5);
    const std::vector<const char16_t*> values = {u"e", u"d", u"c", u"b", u"a"};
    for (Integer r = 0; r < 5; ++r) g.SetGridCell(0, r, values[size_t(r)]);
    EXPECT_THROW(g.QUnSort(), EListError);
    EXPECT_EQ(Column(0), (std::vector<String>{u"e", u"d", u"c", u"b", u"a"}));
    EXPECT_EQ(g.FUpdateCount, 0);
}

TEST_F(ExtStringGridSort, ARaisingComparisonLeavesTheFrameSound)
{
    g.SetColCount(3);
    g.SetRowCount(30);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SortSettings()->NormalCellsOnly = true;
    for (Integer r = 0; r < 30; ++r) {
        g.SetGridCell(0, r, u"label" + IntToStr(r));
        g.SetGridCell(1, r, IntToStr(30 - r));
    }
    g.OnGetFormat = [](TObject*, Integer, TSortStyle& Style, String&, String&) { Style = ssCustom; };
    int calls = 0;
    g.OnCustomCompare = [&](TObject*, const String&, const String&, Integer&) {
        if (++calls == 10) throw Exception(u"handler failed");
    };
    EXPECT_THROW(g.SortByColumn(1), Exception);
    EXPECT_EQ(g.FUpdateCount, 0) << "the update block ends";
    for (Integer r = 0; r < 30; ++r) EXPECT_EQ(g.GetGridCell(0, r), u"label" + IntToStr(r));
    EXPECT_EQ(g.RowCount(), 30);
    EXPECT_EQ(g.ColCount(), 3);
}

TEST_F(ExtStringGridSort, NormalCellsOnlyKeepsColumnZeroWhileTheRowsMove)
{
    g.SetColCount(2);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SortSettings()->NormalCellsOnly = true;
    const std::vector<const char16_t*> labels = {u"#", u"1", u"2", u"3"}, values = {u"v", u"c", u"a", u"b"};
    for (Integer r = 0; r < 4; ++r) {
        g.SetGridCell(0, r, labels[size_t(r)]);
        g.SetGridCell(1, r, values[size_t(r)]);
    }
    TCellProperties* label = g.GetCellProperties(0, 2);
    // Outline levels kept beside column 0 (in rows without properties there) stay with it.
    g.SetRowOutlineLevel(1, 1);
    g.SetRowOutlineLevel(3, 3);
    g.SortByColumn(1);
    EXPECT_EQ(Column(0), (std::vector<String>{u"#", u"1", u"2", u"3"}));
    EXPECT_EQ(Column(1), (std::vector<String>{u"v", u"a", u"b", u"c"}));
    EXPECT_EQ(g.GetGridObject(0, 2), label) << "column 0's objects stay too";
    EXPECT_EQ((std::vector<Integer>{g.RowOutlineLevel(1), g.RowOutlineLevel(2), g.RowOutlineLevel(3)}),
              (std::vector<Integer>{1, 0, 3}));
}

TEST_F(ExtStringGridSort, SingleColumnExchangesStoredTextsNotDisplayedOnes)
{
    g.SetColCount(2);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.SortSettings()->SingleColumn = true;
    g.SortSettings()->SortOnVirtualCells = false;
    const std::vector<const char16_t*> keys = {u"", u"x", u"y", u"z"}, values = {u"", u"3", u"1", u"2"};
    for (Integer r = 0; r < 4; ++r) {
        g.SetGridCell(0, r, keys[size_t(r)]);
        g.SetGridCell(1, r, values[size_t(r)]);
    }
    g.OnGetDisplText = [](TObject*, Integer, Integer, String& Value) { Value = u"<" + Value + u">"; };
    g.SortByColumn(1);
    EXPECT_EQ(Column(1), (std::vector<String>{u"", u"1", u"2", u"3"})) << "no display text stored";
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"x", u"y", u"z"})) << "the other columns stay";
}

TEST_F(ExtStringGridSort, TheCurrentRowKeepsItsIndexOrFollowsItsData)
{
    for (const bool follow : {false, true}) {
        g.SetColCount(2);
        g.SetRowCount(5);
        g.SetFixedRows(1);
        const std::vector<const char16_t*> values = {u"", u"d", u"c", u"b", u"a"};
        for (Integer r = 0; r < 5; ++r) g.SetGridCell(1, r, values[size_t(r)]);
        g.Navigation()->MoveRowOnSort = follow;
        g.SetRowEx(1);
        std::vector<std::pair<Integer, Integer>> changes;
        g.OnRowChanged = [&](TObject*, Integer Old, Integer New) { changes.push_back({Old, New}); };
        g.SortByColumn(1);
        EXPECT_EQ(g.GetRowEx(), follow ? 4 : 1) << follow;
        EXPECT_EQ(g.GetGridCell(1, g.GetRowEx()), follow ? u"d" : u"a");
        if (!follow) {
            EXPECT_EQ(changes, (std::vector<std::pair<Integer, Integer>>{{1, 1}}));
        }
        g.OnRowChanged = nullptr;
        g.SortSettings()->Direction = sdAscending;
    }
}

// With every data row hidden the selection parks past the last cell: there is no data for the
// current row to follow, and a sort (a header click) with MoveRowOnSort leaves it parked instead
// of raising "Grid index out of range" at the parked row.
TEST_F(ExtStringGridSort, AParkedSelectionStaysParkedThroughEverySort)
{
    const std::vector<std::pair<const char*, std::function<void(SortedGrid&)>>> sorts{
        {"plain", [](SortedGrid& G) { G.Sort(1, sdDescending); }},
        {"indexed",
         [](SortedGrid& G) {
             G.SortIndexes().AddIndex(1, false);
             G.QSortIndexed();
         }},
        {"in groups", [](SortedGrid& G) { G.QSortGroup(); }}};
    for (const auto& [name, sort] : sorts) {
        SCOPED_TRACE(name);
        SortedGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(6);
        grid.SetFixedRows(1);
        grid.SetFixedFooters(1);
        for (Integer r = 1; r < 5; ++r) grid.SetGridCell(1, r, IntToStr(r));
        grid.Navigation()->MoveRowOnSort = true;
        grid.SortSettings()->Column = 1;
        grid.HideRows(1, 4);
        const Integer parked = grid.GetRowEx();
        ASSERT_GE(parked, grid.RowCount() - grid.FixedFooters());
        EXPECT_NO_THROW(sort(grid));
        EXPECT_EQ(grid.GetRowEx(), parked);
        EXPECT_EQ(grid.RowCount(), 2);
        grid.UnHideRowsAll();
        EXPECT_EQ(grid.GetGridCell(1, 1), u"1") << "the hidden rows come back where they were";
    }
}

// SingleColumn moves the cells of the sort column alone: an indexed sort with no sort column set
// (the index list chosen alone, as header clicks with IndexShow choose it) has no column to move.
// It raised "Grid index out of range" from the middle of its exchanges; it moves nothing now, and
// the unsort after it neither.
TEST_F(ExtStringGridSort, ASingleColumnSortWithoutASortColumnMovesNothing)
{
    SortedGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetFixedRows(1);
    for (Integer r = 1; r < 4; ++r) {
        grid.SetGridCell(1, r, IntToStr(4 - r));
        grid.SetGridCell(2, r, IntToStr(r));
    }
    grid.SortSettings()->SingleColumn = true;
    grid.SortSettings()->Column = -1;
    grid.SortIndexes().AddIndex(1, true);
    const auto texts = [&grid] {
        std::vector<String> all;
        for (Integer r = 0; r < grid.RowCount(); ++r)
            for (Integer c = 0; c < grid.ColCount(); ++c) all.push_back(grid.GetGridCell(c, r));
        return all;
    };
    const std::vector<String> before = texts();
    EXPECT_NO_THROW(grid.QSortIndexed());
    EXPECT_EQ(texts(), before);
    EXPECT_NO_THROW(grid.QUnSort());
    EXPECT_EQ(texts(), before);
}

// With MoveRowOnSort a disjunct row selection follows its rows through a sort with a row hidden
// above them, kept by shown row or (persistent) by real row: the flags were exchanged at the
// real rows in either keeping, so that a selection kept by shown row stayed behind on other
// rows. Rows d, c, b, a, row d hidden, row c selected.
TEST_F(ExtStringGridSort, ADisjunctSelectionFollowsItsRowsPastAHiddenRow)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent" : "by shown row");
        SortedGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(5);
        grid.SetFixedRows(1);
        const std::vector<const char16_t*> values = {u"", u"d", u"c", u"b", u"a"};
        for (Integer r = 0; r < 5; ++r) grid.SetGridCell(1, r, values[size_t(r)]);
        grid.Navigation()->MoveRowOnSort = true;
        grid.MouseActions()->SetDisjunctRowSelect(true);
        grid.MouseActions()->RowSelectPersistent = persistent;
        grid.HideRow(1);
        const auto flag = [&](Integer D) { return persistent ? grid.RealRowIndex(D) : D; };
        grid.SetRowSelect(flag(1), true);  // c
        grid.SortByColumn(1);
        std::vector<String> selected;
        for (Integer d = 1; d < grid.RowCount(); ++d)
            if (grid.GetRowSelect(flag(d))) selected.push_back(grid.GetGridCell(1, d));
        EXPECT_EQ(selected, (std::vector<String>{u"c"}));
    }
}

// The modified marks follow their rows through a sort with rows hidden among them: the marks are
// kept by real row, and the sort exchanged them at the real rows of the shown indexes it moved,
// so that marks stayed behind, went to other rows or onto a hidden row. Rows e, d, c, b, a, with
// rows d and c marked, row e or row c hidden; the plain and the indexed sort and the unsort
// each move the marks with the rows, and a hidden row keeps its own.
TEST_F(ExtStringGridSort, ModifiedMarksFollowTheirRowsPastHiddenRows)
{
    struct TCase {
        const char* Name;
        Integer Hidden;
    };
    for (const TCase& c : {TCase{"a row hidden above", 1}, TCase{"a marked row hidden among them", 3}}) {
        SCOPED_TRACE(c.Name);
        SortedGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(6);
        grid.SetFixedRows(1);
        const std::vector<const char16_t*> values = {u"", u"e", u"d", u"c", u"b", u"a"};
        for (Integer r = 0; r < 6; ++r) grid.SetGridCell(1, r, values[size_t(r)]);
        grid.ShowModified()->Enabled = true;
        grid.SetRowModified(2, true);  // d
        grid.SetRowModified(3, true);  // c
        grid.HideRow(c.Hidden);
        const auto marked = [&grid] {
            std::vector<String> texts;
            for (Integer d = 1; d < grid.RowCount(); ++d)
                if (grid.GetRowModified(grid.RealRowIndex(d))) texts.push_back(grid.GetGridCell(1, d));
            return texts;
        };
        const std::vector<String> before = marked();
        grid.SortByColumn(1);
        ASSERT_EQ(grid.GetGridCell(1, 1), u"a");
        EXPECT_EQ(marked(), (std::vector<String>(before.rbegin(), before.rend()))) << "ascending";
        grid.SortIndexes().Clear();
        grid.SortIndexes().AddIndex(1, false);
        grid.QSortIndexed();
        EXPECT_EQ(marked(), before) << "indexed, descending";
        grid.SortByColumn(1);
        grid.QUnSort();
        EXPECT_EQ(marked(), before) << "unsorted";
        grid.UnHideRow(c.Hidden);
        EXPECT_EQ(marked(), (std::vector<String>{u"d", u"c"})) << "none on the hidden row";
    }
}

TEST_F(ExtStringGridSort, IndexedSortsFollowTheirListAndRefuseAnEmptyOne)
{
    FillPairs({{u"", u""}, {u"1", u"a"}, {u"2", u"b"}, {u"1", u"c"}, {u"2", u"a"}});
    try {
        g.QSortIndexed();
        ADD_FAILURE() << "an empty list raises";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), u"No indexes specified for indexed sort");
    }
    EXPECT_EQ(g.Compares, 0) << "nothing was sorted";
    g.SortIndexes().AddIndex(1, false);
    g.SortIndexes().AddIndex(2, true);
    g.QSortIndexed();
    EXPECT_EQ(Column(1), (std::vector<String>{u"", u"2", u"2", u"1", u"1"}));
    EXPECT_EQ(Column(2), (std::vector<String>{u"", u"a", u"b", u"a", u"c"}));
    EXPECT_EQ(g.SortIndexes().Count(), 2) << "the indexed sort keeps its list";
    g.SortSettings()->Column = 1;
    g.QSort();
    EXPECT_EQ(g.SortIndexes().Count(), 0) << "the plain sort clears it";
}

TEST_F(ExtStringGridSort, SortSettingsTextsSortTheGrid)
{
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    const std::vector<const char16_t*> values = {u"", u"5", u"10", u"7"};
    for (Integer r = 0; r < 4; ++r) g.SetGridCell(2, r, values[size_t(r)]);
    g.SortSettings()->LoadFromString(u"d2");
    EXPECT_EQ(Column(2), (std::vector<String>{u"", u"10", u"7", u"5"})) << "numbers, not texts";
    g.SortSettings()->LoadFromString(u"i;u2");
    EXPECT_EQ(Column(2), (std::vector<String>{u"", u"5", u"7", u"10"}));
    EXPECT_EQ(g.SortSettings()->SaveToString(), u"i;u2");
}

TEST_F(ExtStringGridSort, BlanksGoFirstOrLastInBothDirections)
{
    g.SetColCount(1);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    g.SortSettings()->IgnoreBlanks = true;
    struct Case {
        TSortBlankPosition Pos;
        TSortDirection Direction;
        std::vector<String> Expected;
    };
    const std::vector<Case> cases = {
        {blFirst, sdAscending, {u"h", u"", u"", u"1", u"2"}},
        {blFirst, sdDescending, {u"h", u"", u"", u"2", u"1"}},
        {blLast, sdAscending, {u"h", u"1", u"2", u"", u""}},
        {blLast, sdDescending, {u"h", u"2", u"1", u"", u""}},
    };
    for (const Case& c : cases) {
        const std::vector<const char16_t*> values = {u"h", u"2", u"", u"1", u""};
        for (Integer r = 0; r < 5; ++r) g.SetGridCell(0, r, values[size_t(r)]);
        g.SortSettings()->BlankPos = c.Pos;
        g.Sort(0, c.Direction);
        EXPECT_EQ(Column(0), c.Expected) << int(c.Pos) << int(c.Direction);
    }
}

TEST_F(ExtStringGridSort, DisplayedTextsDecideUnlessSortingStoredOnes)
{
    g.SetColCount(1);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    const std::vector<const char16_t*> values = {u"", u"a", u"b", u"c"};
    for (Integer r = 0; r < 4; ++r) g.SetGridCell(0, r, values[size_t(r)]);
    // The display turns a, b, c into 3, 1, 2.
    g.OnGetDisplText = [](TObject*, Integer, Integer, String& Value) {
        if (!Value.empty()) Value = IntToStr((Value[0] - u'a' + 2) % 3 + 1);
    };
    g.SortByColumn(0);
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"b", u"c", u"a"}));
    g.SortSettings()->SortOnVirtualCells = false;
    g.SortByColumn(0);
    EXPECT_EQ(Column(0), (std::vector<String>{u"", u"a", u"b", u"c"}));
}

TEST_F(ExtStringGridSort, QuickSortsStayInsideTheGrid)
{
    g.SetColCount(1);
    g.SetRowCount(4);
    const std::vector<const char16_t*> values = {u"d", u"c", u"b", u"a"};
    for (Integer r = 0; r < 4; ++r) g.SetGridCell(0, r, values[size_t(r)]);
    EXPECT_THROW(g.QuickSort(0, 1, 4), EInvalidGridOperation);
    EXPECT_THROW(g.QuickSort(0, -1, 2), EInvalidGridOperation);
    EXPECT_EQ(Column(0), (std::vector<String>{u"d", u"c", u"b", u"a"})) << "nothing moved";
    g.QuickSort(0, 3, 2);
    EXPECT_EQ(g.Compares, 0) << "an empty range is no range";
    g.QuickSort(0, 1, 3);
    EXPECT_EQ(Column(0), (std::vector<String>{u"d", u"a", u"b", u"c"})) << "only the rows asked";
}

TEST_F(ExtStringGridSort, SortLineExchangesRowsOutOfOrderOnly)
{
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetGridCell(0, 1, u"a");
    g.SetGridCell(1, 1, u"2");
    g.SetGridCell(0, 2, u"a");
    g.SetGridCell(1, 2, u"1");
    EXPECT_TRUE(g.SortLine(0, 1, 2)) << "a tie goes to the next column";
    EXPECT_EQ(g.GetGridCell(1, 1), u"1");
    EXPECT_FALSE(g.SortLine(0, 1, 2));
    EXPECT_EQ(g.GetGridCell(1, 1), u"1");
}

TEST_F(ExtStringGridSort, TheComparisonTakesItsRulesFromTheSettingsAndTheEvents)
{
    g.SetColCount(3);
    g.SetRowCount(3);
    struct Case {
        const char* Name;
        const char16_t* A;
        const char16_t* B;
        bool AutoFormat;
        bool IgnoreCase;
        TSortStyle Style;  // given by OnGetFormat unless ssAutomatic
        const char16_t* Prefix;
        Integer Expected;
    };
    const std::vector<Case> cases = {
        {"plain texts by code unit", u"a", u"B", false, false, ssAutomatic, u"", 1},
        {"IgnoreCase starts without case", u"a", u"B", false, true, ssAutomatic, u"", -1},
        {"AutoFormat reads numbers", u"10", u"9", true, false, ssAutomatic, u"", 1},
        {"AutoFormat reads a word alphabetically", u"abc", u"9", true, false, ssAutomatic, u"", 1},
        {"the event's prefix goes", u"$10", u"$9", true, false, ssNumeric, u"$", 1},
        {"mark-up stripped for ssHTML", u"<b>b</b>", u"a", true, false, ssHTML, u"", 1},
        {"mark-up kept otherwise", u"<b>b</b>", u"a", true, false, ssAlphabetic, u"", -1},
    };
    for (const Case& c : cases) {
        g.SetGridCell(1, 1, c.A);
        g.SetGridCell(1, 2, c.B);
        g.SortSettings()->AutoFormat = c.AutoFormat;
        g.SortSettings()->IgnoreCase = c.IgnoreCase;
        g.OnGetFormat = [&](TObject*, Integer ACol, TSortStyle& Style, String& Prefix, String&) {
            EXPECT_EQ(ACol, 1);
            if (c.Style != ssAutomatic) Style = c.Style;
            Prefix = c.Prefix;
        };
        const Integer before = g.Compares;
        EXPECT_EQ(g.CompareRowCells(1, 1, 2, sdAscending), c.Expected) << c.Name;
        EXPECT_EQ(g.Compares, before + 1) << c.Name;
    }
    // The events get the first row's text first (custom) and the two rows (raw).
    g.OnGetFormat = [](TObject*, Integer, TSortStyle& Style, String&, String&) { Style = ssCustom; };
    g.OnCustomCompare = [](TObject*, const String& A, const String& B, Integer& Res) {
        Res = A == u"<b>b</b>" && B == u"a" ? 7 : 0;
    };
    EXPECT_EQ(g.CompareRowCells(1, 1, 2, sdAscending), 7);
    g.OnGetFormat = [](TObject*, Integer, TSortStyle& Style, String&, String&) { Style = ssRaw; };
    g.OnRawCompare = [](TObject*, Integer ACol, Integer Row1, Integer Row2, Integer& Res) {
        Res = ACol * 100 + Row1 * 10 + Row2;
    };
    EXPECT_EQ(g.CompareRowCells(1, 1, 2, sdAscending), 112);
}

TEST_F(ExtStringGridSort, CheckBoxCellsSortByTheirState)
{
    // Texts that would order the other way: the states decide, checked after unchecked. A hidden
    // row above them (its box checked) must not lend its state to the shown row at its index.
    const std::vector<std::pair<const char16_t*, bool>> rows = {
        {u"h", true}, {u"a", true}, {u"b", false}, {u"c", true}, {u"d", false}};
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "a hidden row above" : "every row shown");
        g.UnHideRowsAll();
        g.SetColCount(2);
        g.SetRowCount(6);
        g.SetFixedRows(1);
        for (Integer r = 1; r < 6; ++r) {
            g.SetGridCell(0, r, rows[size_t(r - 1)].first);
            g.AddCheckBox(1, r, rows[size_t(r - 1)].second, false);
        }
        if (hidden) g.HideRow(1);
        g.SortSettings()->Full = false;
        g.SortByColumn(1);
        const std::vector<String> shown = hidden ? std::vector<String>{u"", u"b", u"d", u"a", u"c"}
                                                 : std::vector<String>{u"", u"b", u"d", u"h", u"a", u"c"};
        EXPECT_EQ(Column(0), shown);
        for (Integer r = 1; r < g.RowCount(); ++r)
            EXPECT_EQ(g.IsChecked(1, g.RealRowIndex(r)), r > 2) << "the boxes travel with their rows";
    }
}


// The values a sort works out once per row of its key column order the rows exactly as the rule
// applied on every comparison does. The oracle is the same grid with an identity display hook and
// SortOnVirtualCells, under which the sort reads both texts on every comparison.
TEST_F(ExtStringGridSort, RowsOrderedByKeysMadeOnceAsByEveryComparison)
{
    const std::vector<String> texts = {u"",       u"12",       u"9",        u"-3",         u"2.5",     u"$10",
                                       u"$9 kg",  u"1,000",    u"999",      u"abc",        u"ABC",     u"1/2/2020",
                                       u"12/1/2021", u"3/4/2021 10:30", u"123/4", u"9:15", u"10:30",  u"12/x",
                                       u"$",      u"1e3",      u"x"};
    const TSortStyle styles[] = {ssAutomatic, ssNumeric, ssFinancial, ssDate, ssDateTime, ssTime, ssShortDateUS};
    std::mt19937 random(4747);
    std::uniform_int_distribution<size_t> pick(0, texts.size() - 1);
    for (int round = 0; round < 42; ++round) {
        const TSortStyle style = styles[size_t(round) % std::size(styles)];
        const Integer rows = 20 + Integer(random() % 60);
        SortedGrid keyed, oracle;
        for (SortedGrid* grid : {&keyed, &oracle}) {
            grid->SetColCount(3);
            grid->SetRowCount(rows);
            grid->SetFixedRows(1);
            TSortSettings& settings = *grid->SortSettings();
            settings.AutoFormat = style == ssAutomatic;
            settings.Full = round % 3 == 0;
            settings.IgnoreBlanks = round % 2 == 1;
            settings.IgnoreCase = round % 4 > 1;
            settings.BlankPos = round % 5 < 2 ? blFirst : blLast;
            grid->OnGetFormat = [style](TObject*, Integer ACol, TSortStyle& AStyle, String& Prefix, String& Suffix) {
                if (ACol != 1 || style == ssAutomatic) return;
                AStyle = style;
                Prefix = u"$";
                Suffix = u" kg";
            };
        }
        oracle.SortSettings()->SortOnVirtualCells = true;
        oracle.OnGetDisplText = [](TObject*, Integer, Integer, String&) {};
        for (Integer r = 1; r < rows; ++r) {
            const String text = texts[pick(random)], tie = IntToStr(Integer(random() % 4));
            for (SortedGrid* grid : {&keyed, &oracle}) {
                grid->SetGridCell(0, r, IntToStr(r));
                grid->SetGridCell(1, r, text);
                grid->SetGridCell(2, r, tie);
                // Check-box cells under the automatic format order by their state.
                if (style == ssAutomatic && r % 7 == 0) grid->AddCheckBox(1, r, r % 2 == 0, false);
            }
        }
        const TSortDirection direction = round % 6 < 3 ? sdAscending : sdDescending;
        keyed.Sort(1, direction);
        oracle.Sort(1, direction);
        for (Integer r = 0; r < rows; ++r)
            ASSERT_EQ(keyed.GetGridCell(0, r), oracle.GetGridCell(0, r)) << "round " << round << " row " << r;
        EXPECT_EQ(keyed.Compares, oracle.Compares) << "round " << round;
    }
}

// The sorts that carry each row's value or text with it (a key column whose format orders by value
// or by text, or whose cells the automatic format all reads alike) order the rows as the rule
// applied on every comparison: plain, indexed and group sorts, with hidden, fixed and footer rows,
// ties, blanks and an ignored key column. The oracle reads both texts on every comparison (an
// identity display hook under SortOnVirtualCells); the keyed grid asks the key column's format
// once per sorted range.
TEST_F(ExtStringGridSort, RowsCarriedWithTheirKeysOrderAsEveryComparison)
{
    const std::vector<String> numbers = {u"12", u"9", u"-3", u"2.5", u"0", u"-0", u"1e3", u"1000", u"007", u"-2.5e1"};
    std::vector<String> numbersAndBlanks = numbers;
    numbersAndBlanks.insert(numbersAndBlanks.end(), 4, u"");
    const std::vector<String> words = {u"",    u"abc",  u"ABC",   u"Abc", u"b",      u"a/b",
                                       u"x:y", u"12/x", u"123/4", u"zz",  u"\u00E9", u"a"};
    const std::vector<String> mixed = {u"",    u"$10", u"$9 kg", u"1,000", u"999", u"abc",
                                       u"ABC", u"12",  u"-3",    u"$",     u"x"};
    struct TCase {
        const char* Name;
        const std::vector<String>& Texts;
        TSortStyle Style;
    };
    const TCase cases[] = {
        {"numbers, automatic", numbers, ssAutomatic},
        {"numbers and empty cells, automatic", numbersAndBlanks, ssAutomatic},
        {"words, automatic", words, ssAutomatic},
        {"words, alphabetic", words, ssAlphabetic},
        {"words, with case", words, ssAlphaCase},
        {"words, without case", words, ssAlphaNoCase},
        {"numbers and words, without case", mixed, ssAlphaNoCase},
        {"numbers and words, numeric", mixed, ssNumeric},
        {"numbers and words, financial", mixed, ssFinancial},
        {"numbers and words, automatic", mixed, ssAutomatic},
    };
    std::mt19937 random(4748);
    for (const TCase& c : cases) {
        for (int round = 0; round < 24; ++round) {
            const int kind = round % 3;  // plain, indexed, group
            const bool hidden = round % 4 == 3, ignored = round % 8 == 5;
            const Integer rows = 30 + Integer(random() % 60);
            SortedGrid keyed, oracle;
            Integer keyFormats = 0;
            for (SortedGrid* grid : {&keyed, &oracle}) {
                grid->SetColCount(3);
                grid->SetRowCount(rows);
                grid->SetFixedRows(1);
                if (kind == 0) grid->SetFixedFooters(round % 2);
                TSortSettings& settings = *grid->SortSettings();
                settings.AutoFormat = c.Style == ssAutomatic;
                settings.Full = round / 3 % 2 == 0;
                settings.IgnoreBlanks = round / 2 % 2 == 1;
                settings.IgnoreCase = round % 5 > 1;
                settings.BlankPos = round % 7 < 3 ? blFirst : blLast;
                const bool isKeyed = grid == &keyed;
                grid->OnGetFormat = [&c, &keyFormats, isKeyed](TObject*, Integer ACol, TSortStyle& AStyle,
                                                               String& Prefix, String& Suffix) {
                    if (ACol != 1) return;
                    keyFormats += isKeyed;
                    if (c.Style == ssAutomatic) return;
                    AStyle = c.Style;
                    Prefix = u"$";
                    Suffix = u" kg";
                };
                if (ignored) grid->IgnoreColumns()->Add(1);
            }
            oracle.SortSettings()->SortOnVirtualCells = true;
            oracle.OnGetDisplText = [](TObject*, Integer, Integer, String&) {};
            std::uniform_int_distribution<size_t> pick(0, c.Texts.size() - 1);
            for (Integer r = 1; r < rows; ++r) {
                const String text = c.Texts[pick(random)], tie = IntToStr(Integer(random() % 4));
                for (SortedGrid* grid : {&keyed, &oracle}) {
                    grid->SetGridCell(0, r, u"r" + IntToStr(r));
                    grid->SetGridCell(1, r, text);
                    grid->SetGridCell(2, r, tie);
                    grid->SetRowHeights(r, 18 + r % 5);
                }
            }
            // Groups of eight children under nodes, one of them contracted.
            Integer nodes = 0;
            if (kind == 2) {
                for (SortedGrid* grid : {&keyed, &oracle}) {
                    nodes = 0;
                    for (Integer r = 1; r + 9 <= rows - 1; r += 9, ++nodes) grid->AddNode(r, 9);
                    grid->ContractNode(10);
                }
            }
            if (hidden)
                for (SortedGrid* grid : {&keyed, &oracle})
                    for (const Integer r : {3, 5, 6}) grid->HideRow(r);
            const TSortDirection direction = round % 6 < 3 ? sdAscending : sdDescending;
            for (SortedGrid* grid : {&keyed, &oracle}) {
                grid->SortSettings()->Column = 1;
                grid->SortSettings()->Direction = direction;
                if (kind == 1) {
                    grid->SortIndexes().AddIndex(1, direction == sdAscending);
                    grid->SortIndexes().AddIndex(2, direction != sdAscending);
                    grid->QSortIndexed();
                } else if (kind == 2) {
                    grid->QSortGroup();
                } else {
                    grid->QSort();
                }
            }
            const std::string where = std::string(c.Name) + ", round " + std::to_string(round);
            ASSERT_EQ(keyed.RowCount(), oracle.RowCount()) << where;
            for (Integer r = 0; r < keyed.RowCount(); ++r) {
                ASSERT_EQ(keyed.GetGridCell(0, r), oracle.GetGridCell(0, r)) << where << ", row " << r;
                ASSERT_EQ(keyed.RowHeights(r), oracle.RowHeights(r)) << where << ", row " << r;
            }
            EXPECT_EQ(keyed.Compares, oracle.Compares) << where;
            EXPECT_EQ(keyed.Swaps, oracle.Swaps) << where;
            if (kind != 2 || ignored) EXPECT_EQ(keyFormats, ignored ? 0 : 1) << where;
            if (kind == 2 && !ignored) EXPECT_TRUE(keyFormats >= 1 && keyFormats < nodes) << where << ": once a group";
            keyed.UnHideRowsAll();
            oracle.UnHideRowsAll();
            for (Integer r = 0; r < keyed.RowCount(); ++r)
                ASSERT_EQ(keyed.GetGridCell(0, r), oracle.GetGridCell(0, r)) << where << ", all rows, row " << r;
        }
    }
}

// A group's span counts its rows whether shown or not. With a row of the first group filtered
// out, the sort inside the groups keeps to each group's shown rows: the next group's node row is
// none of the first group's rows to sort.
TEST_F(ExtStringGridSort, SortingInsideGroupsUnderAFilterKeepsEachGroupToItsRows)
{
    FillPairs({{u"", u""},
               {u"A", u""},
               {u"3", u"in"},
               {u"1", u"out"},
               {u"2", u"in"},
               {u"B", u""},
               {u"9", u"in"},
               {u"7", u"in"},
               {u"8", u"in"}});
    g.AddNode(1, 4);
    g.AddNode(5, 4);
    TFilterData* condition = g.Filter()->Add();
    condition->Column = 2;
    condition->Condition = u"!out";
    g.ApplyFilter();
    g.SortSettings()->Column = 1;
    g.SortSettings()->Direction = sdDescending;
    g.QSortGroup();
    EXPECT_EQ(Column(1), (std::vector<String>{u"", u"A", u"3", u"2", u"B", u"9", u"8", u"7"}));
    EXPECT_TRUE(g.IsNode(1) && g.IsNode(4)) << "the node rows stay where they are";
    g.RemoveAllFilters();
    EXPECT_EQ(Column(1), (std::vector<String>{u"", u"A", u"3", u"1", u"2", u"B", u"9", u"8", u"7"}));
}

// A node of span 0 heads the rows up to the next node (or up to the footer rows): the sort inside
// the groups sorts them as its group, beside the groups of spanning nodes at the same depth, and
// keeps them under their node; inside a spanning node's block it is the deeper group.
TEST_F(ExtStringGridSort, SortingInsideGroupsSortsTheRowsOfANodeOfSpanZeroAsItsGroup)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<Integer, Integer>> Nodes;  // row, span
        std::vector<String> Sorted;
    };
    const TCase cases[] = {
        {"two nodes of span 0", {{1, 0}, {5, 0}}, {u"", u"A", u"1", u"2", u"3", u"B", u"7", u"8", u"9", u"0"}},
        {"span 0, then a spanning node", {{1, 0}, {5, 4}}, {u"", u"A", u"1", u"2", u"3", u"B", u"7", u"8", u"9", u"0"}},
        {"a spanning node, then span 0", {{1, 4}, {5, 0}}, {u"", u"A", u"1", u"2", u"3", u"B", u"7", u"8", u"9", u"0"}},
        {"span 0 inside a spanning node", {{1, 8}, {5, 0}}, {u"", u"A", u"3", u"1", u"2", u"B", u"7", u"8", u"9", u"0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FillTwoGroupsAndAFooter();
        g.SetFixedFooters(1);
        for (const auto& [row, span] : c.Nodes) g.AddNode(row, span);
        g.SortSettings()->Column = 1;
        g.SortSettings()->Direction = sdAscending;
        g.QSortGroup();
        EXPECT_EQ(Column(1), c.Sorted);
        EXPECT_EQ(Column(2), (std::vector<String>{u"", u"", u"a", u"a", u"a", u"", u"b", u"b", u"b", u"footer"}))
            << "the rows stay under their nodes";
        EXPECT_TRUE(g.IsNode(1) && g.IsNode(5)) << "the node rows stay where they are";
        g.RemoveAllNodes();
        g.SetFixedFooters(0);
    }
}

// A node row ends the group of a node of span 0 above it whether it is shown or hidden: hidden by
// the user or by a filter, its rows are no rows of that group, and the sort inside the groups
// leaves them where they are.
TEST_F(ExtStringGridSort, AHiddenNodeRowEndsTheGroupOfANodeOfSpanZeroAboveIt)
{
    struct TCase {
        const char* Name;
        Integer SecondSpan;
        std::function<void()> Hide, Show;
    };
    const TCase cases[] = {
        {"span 0 below, hidden by the user", 0, [&] { g.HideRow(5); }, [&] { g.UnHideRow(5); }},
        {"a spanning node below, hidden by the user", 4, [&] { g.HideRow(5); }, [&] { g.UnHideRow(5); }},
        {"span 0 below, hidden by a filter", 0,
         [&] {
             g.FilterNormalCellsOnly = false;
             TFilterData* condition = g.Filter()->Add();
             condition->Column = 1;
             condition->Condition = u"!B";
             g.ApplyFilter();
         },
         [&] { g.RemoveAllFilters(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FillTwoGroupsAndAFooter();
        g.SetFixedFooters(1);
        g.AddNode(1, 0);
        g.AddNode(5, c.SecondSpan);
        c.Hide();
        g.SortSettings()->Column = 1;
        g.SortSettings()->Direction = sdAscending;
        g.QSortGroup();
        c.Show();
        g.Filter()->Clear();
        EXPECT_EQ(Column(1), (std::vector<String>{u"", u"A", u"1", u"2", u"3", u"B", u"9", u"7", u"8", u"0"}));
        EXPECT_EQ(Column(2), (std::vector<String>{u"", u"", u"a", u"a", u"a", u"", u"b", u"b", u"b", u"footer"}))
            << "the rows stay under their nodes";
        g.RemoveAllNodes();
        g.SetFixedFooters(0);
    }
}

// The sort column and the index list's columns stay on the columns they name while columns come
// and go before them (a column inserted at one's place pushes it on); a sorted column that goes
// takes its sort with it.
TEST_F(ExtStringGridSort, TheSortColumnsStayOnTheirColumnsWhileColumnsComeAndGo)
{
    using TEntries = std::vector<std::pair<Integer, bool>>;  // column, ascending
    struct TCase {
        const char* Name;
        std::function<void(SortedGrid&)> Change;
        Integer Column;
        TEntries Indexes;
    };
    // Six columns; sorted by 2, the index list 2 ascending then 4 descending.
    const TCase cases[] = {
        {"inserted before", [](SortedGrid& G) { G.InsertCols(1, 2); }, 4, {{4, true}, {6, false}}},
        {"inserted at it", [](SortedGrid& G) { G.InsertCols(2, 1); }, 3, {{3, true}, {5, false}}},
        {"inserted after it", [](SortedGrid& G) { G.InsertCols(3, 1); }, 2, {{2, true}, {5, false}}},
        {"added", [](SortedGrid& G) { G.AddColumn(); }, 2, {{2, true}, {4, false}}},
        {"removed before", [](SortedGrid& G) { G.RemoveCols(0, 2); }, 0, {{0, true}, {2, false}}},
        {"removed itself", [](SortedGrid& G) { G.RemoveCols(2, 1); }, -1, {{3, false}}},
        {"removed round it", [](SortedGrid& G) { G.RemoveCols(1, 3); }, -1, {{1, false}}},
        {"removed right after", [](SortedGrid& G) { G.RemoveCols(3, 1); }, 2, {{2, true}, {3, false}}},
        {"removed to the end", [](SortedGrid& G) { G.RemoveCols(4, 9); }, 2, {{2, true}}},
        {"inserted before, a column hidden",
         [](SortedGrid& G) {
             G.HideColumn(0);
             G.InsertCols(1, 1);
         },
         3,
         {{3, true}, {5, false}}},
        {"removed before, a column hidden",
         [](SortedGrid& G) {
             G.HideColumn(3);
             G.RemoveCols(1, 1);
         },
         1,
         {{1, true}, {3, false}}},
        // A lower count cuts the last columns off as removing them would.
        {"the count lowered past it", [](SortedGrid& G) { G.SetColCount(2); }, -1, {}},
        {"the count lowered to it", [](SortedGrid& G) { G.SetColCount(2 + 1); }, 2, {{2, true}}},
        {"the count raised", [](SortedGrid& G) { G.SetColCount(8); }, 2, {{2, true}, {4, false}}},
        {"the count lowered, a column hidden before",
         [](SortedGrid& G) {
             G.HideColumn(0);
             G.SetColCount(2);
         },
         2,
         {{2, true}}},
        {"a column past it hidden", [](SortedGrid& G) { G.HideColumn(4); }, 2, {{2, true}, {4, false}}},
        // Two columns exchanged take their places in the list along, each entry its direction.
        {"exchanged with another", [](SortedGrid& G) { G.SwapColumns(2, 4); }, 4, {{4, true}, {2, false}}},
        {"exchanged with one not listed", [](SortedGrid& G) { G.SwapColumns(0, 4); }, 2, {{2, true}, {0, false}}},
        {"exchanged past a hidden column",
         [](SortedGrid& G) {
             G.HideColumn(1);
             G.SwapColumns(1, 4);  // the shown columns 2 and 5
         },
         5,
         {{5, true}, {4, false}}},
        {"the count lowered past a hidden column sorted by",
         [](SortedGrid& G) {
             G.SortSettings()->Column = 5;
             G.HideColumn(5);
             G.SetColCount(2);
         },
         -1,
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        g.UnHideColumnsAll();
        g.SetColCount(6);
        g.SortSettings()->Column = 2;
        g.SortIndexes().Clear();
        g.SortIndexes().AddIndex(2, true);
        g.SortIndexes().AddIndex(4, false);
        c.Change(g);
        EXPECT_EQ(g.SortSettings()->Column, c.Column);
        TEntries entries;
        for (Integer i = 0; i < g.SortIndexes().Count(); ++i)
            entries.push_back({g.SortIndexes().GetSortColumns(i), g.SortIndexes().GetSortDirections(i)});
        EXPECT_EQ(entries, c.Indexes);
    }
}

// After a column comes before the sorted one, sorting again goes by the sorted column still.
TEST_F(ExtStringGridSort, ASortAfterAColumnCameBeforeTheSortedOneKeepsToIt)
{
    // Column 1 and column 2 order the rows differently.
    FillPairs({{u"", u""}, {u"1", u"d"}, {u"2", u"c"}, {u"3", u"b"}, {u"4", u"a"}});
    g.Sort(2, sdAscending);
    EXPECT_EQ(Column(2), (std::vector<String>{u"", u"a", u"b", u"c", u"d"}));
    g.InsertCols(1, 1);
    ASSERT_EQ(g.SortSettings()->Column, 3);
    g.SortSettings()->Direction = sdDescending;
    g.QSort();
    EXPECT_EQ(Column(3), (std::vector<String>{u"", u"d", u"c", u"b", u"a"}));
    EXPECT_EQ(Column(2), (std::vector<String>{u"", u"1", u"2", u"3", u"4"}));
}

// A column moved over hidden ones takes the sort column and the index list along.
TEST_F(ExtStringGridSort, TheSortColumnsFollowAColumnMovedOverHiddenOnes)
{
    g.SetColCount(6);
    g.HideColumn(2);
    g.SortSettings()->Column = 1;
    g.SortIndexes().AddIndex(4, false);
    g.MoveColumn(1, 3);  // real 1 to real 4, over the hidden column 2
    EXPECT_EQ(g.SortSettings()->Column, 4);
    EXPECT_EQ(g.SortIndexes().GetSortColumns(0), 3);
    EXPECT_FALSE(g.SortIndexes().GetSortDirections(0));
    EXPECT_EQ(g.RealColIndex(3), 4);
}

// The numeric, financial and alphabetic formats as the rules read, worked out here from the texts
// alone: prefix and suffix removed (first occurrence), thousand separators too for the financial
// format, a strict decimal reading that counts a text it cannot read as 0 (two such texts equal),
// blanks first or last in either direction. Rows equal in the key keep their order.
std::optional<double> StrictDecimal(const String& Text)
{
    std::string s;
    size_t i = 0;
    while (i < Text.size() && (Text[i] == u' ' || Text[i] == u'\t')) ++i;
    for (; i < Text.size(); ++i) {
        if (Text[i] > 127) return std::nullopt;
        s += char(Text[i]);
    }
    static const std::regex number("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    if (!std::regex_match(s, number)) return std::nullopt;
    if (s[0] == '+') s.erase(0, 1);
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

TEST_F(ExtStringGridSort, NumbersAndTextsOrderAsTheFormatsRulesRead)
{
    const std::vector<String> pool = {u"12",  u"9",   u"-3", u"$10",  u"$9 kg", u"1,000", u"999",   u"",
                                      u"abc", u"ABC", u"b",  u"$",    u" kg",   u"2.5",   u"1,2,3", u"$1,500 kg",
                                      u"1e3", u"+4",  u" 7", u"x kg", u"$-2",   u".5",    u"5.",    u"Abc"};
    const TSortStyle styles[] = {ssNumeric, ssFinancial, ssAlphabetic, ssAlphaNoCase};
    std::mt19937 random(3737);
    for (int round = 0; round < 400; ++round) {
        const TSortStyle style = styles[random() % 4];
        const bool ignoreBlanks = random() % 2, blanksLast = random() % 2, descending = random() % 2;
        const bool affixes = random() % 2;
        const Integer rows = 2 + Integer(random() % 30);
        SortedGrid grid;
        grid.SetColCount(3);
        grid.SetRowCount(rows + 1);
        grid.SetFixedRows(1);
        grid.SortSettings()->Full = false;
        grid.SortSettings()->IgnoreBlanks = ignoreBlanks;
        grid.SortSettings()->BlankPos = blanksLast ? blLast : blFirst;
        grid.OnGetFormat = [&](TObject*, Integer, TSortStyle& AStyle, String& Prefix, String& Suffix) {
            AStyle = style;
            if (affixes) {
                Prefix = u"$";
                Suffix = u" kg";
            }
        };
        std::vector<std::pair<String, Integer>> model;
        for (Integer r = 1; r <= rows; ++r) {
            const String text = pool[random() % pool.size()];
            grid.SetGridCell(1, r, text);
            grid.SetGridCell(2, r, IntToStr(r));
            model.push_back({text, r});
        }
        const bool numeric = style == ssNumeric || style == ssFinancial;
        const auto reduced = [&](String t) {
            const auto dropFirst = [&t](const String& Part) {
                if (const size_t at = t.find(Part); at != String::npos) t.erase(at, Part.size());
            };
            if (numeric && affixes) {
                dropFirst(u" kg");
                dropFirst(u"$");
            }
            if (style == ssFinancial) std::erase(t, u',');
            if (style == ssAlphaNoCase)
                for (Char& c : t)
                    if (c >= u'a' && c <= u'z') c = Char(c - 32);
            return t;
        };
        const auto compare = [&](const String& A, const String& B) {
            const String a = reduced(A), b = reduced(B);
            if (ignoreBlanks && a.empty() != b.empty()) {
                const int blankFirst = (blanksLast ? 1 : -1) * (descending ? -1 : 1);
                return a.empty() ? blankFirst : -blankFirst;
            }
            if (!numeric) return a < b ? -1 : a > b ? 1 : 0;
            const std::optional<double> x = StrictDecimal(a), y = StrictDecimal(b);
            if (!x && !y) return 0;
            const double u = x.value_or(0), v = y.value_or(0);
            return u < v ? -1 : u > v ? 1 : 0;
        };
        std::stable_sort(model.begin(), model.end(), [&](const auto& A, const auto& B) {
            return (descending ? -1 : 1) * compare(A.first, B.first) < 0;
        });
        grid.Sort(1, descending ? sdDescending : sdAscending);
        for (Integer r = 1; r <= rows; ++r)
            ASSERT_EQ(grid.GetGridCell(2, r), IntToStr(model[size_t(r - 1)].second))
                << "round " << round << " style " << int(style) << " blanks " << ignoreBlanks << blanksLast
                << " descending " << descending << " affixes " << affixes << " row " << r << " text '"
                << StringToUtf8(grid.GetGridCell(1, r)) << "'";
    }
}

}  // namespace
}  // namespace gw::test
