// The string grid's shape operations at their edges: ranges past the end, the current row, the
// hidden-row indexes, the modified flags, columns with a hidden one, removal by selection and of
// duplicates, and the change notification.
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "grid/model/show_modified.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/ext_string_grid_rows_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class ExtStringGridRows : public ::testing::Test {
protected:
    ExtStringGridRows()
    {
        g.SetColCount(4);
        g.SetRowCount(8);
        g.SetFixedCols(1);
        g.SetFixedRows(1);
        for (Integer r = 0; r < 8; ++r) g.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
    }
    std::vector<std::string> Column(Integer Col)
    {
        std::vector<std::string> v;
        for (Integer r = 0; r < g.RowCount(); ++r) v.push_back(StringToUtf8(g.GetGridCell(Col, r)));
        return v;
    }

    THarness h;
    TRowsGrid g{nullptr};
};

TEST_F(ExtStringGridRows, RemovalsTakeOnlyTheRowsThatLieInTheRange)
{
    struct Case {
        const char* Name;
        std::function<void(Integer, Integer)> Remove;
        Integer At, Count;
        std::vector<std::string> Expected;
    };
    const auto remove = [&](Integer At, Integer Count) { g.RemoveRows(At, Count); };
    const auto removeEx = [&](Integer At, Integer Count) { g.RemoveRowsEx(At, Count); };
    const std::vector<std::string> all = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"};
    const std::vector<Case> cases = {
        {"RemoveRows at RowCount", remove, 8, 2, all},
        {"RemoveRows past the end", remove, 12, 2, all},
        {"RemoveRows negative", remove, -1, 2, all},
        {"RemoveRows of nothing", remove, 3, 0, all},
        {"RemoveRows cut at the end", remove, 6, 5, {"r0", "r1", "r2", "r3", "r4", "r5"}},
        {"RemoveRowsEx at RowCount", removeEx, 8, 2, all},
        {"RemoveRowsEx cut at the end", removeEx, 6, 5, {"r0", "r1", "r2", "r3", "r4", "r5"}},
        {"RemoveRows inside", remove, 2, 2, {"r0", "r1", "r4", "r5", "r6", "r7"}},
        {"RemoveRowsEx inside", removeEx, 2, 2, {"r0", "r1", "r4", "r5", "r6", "r7"}},
    };
    for (const Case& c : cases) {
        g.SetRowCount(8);
        for (Integer r = 0; r < 8; ++r) g.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
        c.Remove(c.At, c.Count);
        EXPECT_EQ(Column(1), c.Expected) << c.Name;
    }
}

TEST_F(ExtStringGridRows, VacatedRowsAreEmptySoGrowingSharesNoObject)
{
    for (Integer r = 1; r < 8; ++r) g.SetColors(2, r, clRed);
    g.RemoveRowsEx(2, 3);
    g.SetRowCount(8);
    std::vector<const TCellProperties*> seen;
    for (Integer r = 0; r < 8; ++r) {
        const TCellProperties* p = g.GetGridObject(2, r);
        if (!p) continue;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), p), 0) << "row " << r;
        seen.push_back(p);
    }
    EXPECT_EQ(seen.size(), 4u);
    for (Integer r = 5; r < 8; ++r) EXPECT_EQ(g.GetGridCell(1, r), u"") << r;
}

TEST_F(ExtStringGridRows, TheCurrentRowStaysOrMovesToTheLastNormalRow)
{
    struct Case {
        Integer Current, At, Count, Footers, Expected;
    };
    for (const Case& c : std::vector<Case>{
             {3, 3, 1, 0, 3}, {3, 1, 1, 0, 3}, {6, 5, 3, 0, 4}, {7, 6, 2, 0, 5}, {3, 5, 1, 1, 3}, {6, 3, 1, 1, 5}}) {
        g.SetRowCount(8);
        g.SetFixedFooters(c.Footers);
        g.SetRowEx(c.Current);
        g.RemoveRows(c.At, c.Count);
        EXPECT_EQ(g.Row(), c.Expected) << "current " << c.Current << " removing " << c.At << "+" << c.Count;
    }
}

TEST_F(ExtStringGridRows, RemovingRowsAboveAHiddenRowLowersItsIndex)
{
    const std::vector<std::pair<const char*, std::function<void()>>> removals = {
        {"RemoveRows", [&] { g.RemoveRows(2, 2); }},
        {"RemoveRowsEx", [&] { g.RemoveRowsEx(2, 2); }},
        {"DeleteRowRange", [&] { g.DeleteRowRange(2, 2); }},
    };
    for (const auto& [name, remove] : removals) {
        g.SetRowCount(8);
        for (Integer r = 0; r < 8; ++r) g.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
        g.HideRowForTest(6);
        ASSERT_EQ(g.FHiddenRows.Items(0).Idx().Value(), 6);
        remove();
        EXPECT_EQ(g.FHiddenRows.Items(0).Idx().Value(), 4) << name;
        EXPECT_EQ(g.FHiddenRows.Items(0).Items.Strings(1), u"r6") << name;
        EXPECT_EQ(g.GetGridCell(1, 4), u"r7") << name;
        g.FHiddenRows.UnHideRowsAll();
    }
}

TEST_F(ExtStringGridRows, InsertingMovesHiddenRowsFlagsAndHeightsDown)
{
    g.ShowModified()->Enabled = true;
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.SetRowHeights(3, 40);
    g.SetRowModified(3, true);
    g.SetRowModified(6, true);
    g.SetRowSelect(4, true);
    g.HideRowForTest(5);
    g.InsertRows(3, 2, false);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0", "r1", "r2", "", "", "r3", "r4", "r6", "r7"}));
    EXPECT_FALSE(g.GetRowModified(3)) << "a new row is not modified";
    EXPECT_TRUE(g.GetRowModified(5));
    EXPECT_EQ(g.RowHeights(3), g.DefaultRowHeight());
    EXPECT_EQ(g.RowHeights(5), 40);
    EXPECT_EQ(g.FHiddenRows.Items(0).Idx().Value(), 7);
    EXPECT_TRUE(g.GetRowSelect(6));
    EXPECT_EQ(g.SelectedRows()->GetInteger(0), 6);

    g.RemoveRows(3, 1);
    EXPECT_FALSE(g.GetRowModified(3));
    EXPECT_TRUE(g.GetRowModified(4)) << "old row 5's flag is row 4's";
}

// Rows put in anywhere take the default height and every row below keeps its own, moved down, as
// with a plain list of heights: heights of their own above, below and at the place, rows put in
// at the end, several at once, and removals between.
TEST_F(ExtStringGridRows, RowsPutInTakeTheDefaultHeightAndTheRowsBelowKeepTheirs)
{
    std::vector<Integer> model(std::size_t(g.RowCount()), g.DefaultRowHeight());
    std::mt19937 random(1213);
    for (int step = 0; step < 400; ++step) {
        const Integer count = g.RowCount();
        switch (random() % 4) {
        case 0: {
            const Integer r = Integer(random() % std::uint32_t(count)), height = 10 + Integer(random() % 40);
            g.SetRowHeights(r, height);
            model[std::size_t(r)] = height;
            break;
        }
        case 1:
            if (count > 4) {
                const Integer r = 1 + Integer(random() % std::uint32_t(count - 2));
                g.RemoveRows(r, 1);
                model.erase(model.begin() + r);
            }
            break;
        default: {
            const Integer at = Integer(random() % std::uint32_t(count + 1)), n = 1 + Integer(random() % 3);
            g.InsertRows(at, n, true);
            model.insert(model.begin() + at, std::size_t(n), g.DefaultRowHeight());
        }
        }
        std::vector<Integer> heights;
        for (Integer r = 0; r < g.RowCount(); ++r) heights.push_back(g.RowHeights(r));
        ASSERT_EQ(heights, model) << "step " << step;
    }
}

TEST_F(ExtStringGridRows, APersistentSelectionNamesRealRowsAndOutlivesHiding)
{
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.MouseActions()->RowSelectPersistent = true;
    g.HideRowForTest(3);
    g.SelectRows(3, 2);  // displayed rows 3 and 4 are real rows 4 and 5
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{4, 5}));
    EXPECT_TRUE(g.IsSelected(1, 3));
    EXPECT_FALSE(g.GetRowSelect(3)) << "the hidden row itself is not selected";
    EXPECT_EQ(g.SelectedText(), u"r4\r\nr5");
    g.HideRowForTest(3);  // real row 4 hides: its flag stays with it
    EXPECT_TRUE(g.GetRowSelect(4));
    EXPECT_TRUE(g.IsSelected(1, 3)) << "displayed row 3 is real row 5 now";
}

// The removal of the unselected rows reads a persistent selection at each shown row's real row,
// as the removal of the selected ones does: read at the shown place, a row hidden above made it
// read other rows' flags, so that it removed selected rows and kept unselected ones. Rows 1 .. 7,
// row 1 hidden, rows 2 .. 4 selected.
TEST_F(ExtStringGridRows, RemovingUnselectedRowsReadsAPersistentSelectionAtRealRows)
{
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.MouseActions()->RowSelectPersistent = true;
    g.HideRow(1);
    for (const Integer r : {2, 3, 4}) g.SetRowSelect(r, true);
    g.RemoveUnSelectedRows();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0", "r2", "r3", "r4"}));
    g.UnHideRowsAll();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4"})) << "the hidden row stays";
}

// A persistent selection keeps its flags by real row: the removals of rows take the removed rows'
// flags out at their real rows and move the flags below up with their rows, in turns or at once,
// whatever rows are hidden above. The flags stayed where they were (or went at the shown places),
// so that the selection fell on other rows. Rows 1 .. 7, row 1 hidden, rows 1, 2 and 5 flagged,
// rows 3 and 4 removed.
TEST_F(ExtStringGridRows, RemovalsMoveAPersistentSelectionWithItsRows)
{
    struct Case {
        const char* Name;
        std::function<void(TRowsGrid&)> Remove;
    };
    const Case cases[] = {
        {"RemoveRows", [](TRowsGrid& G) { G.RemoveRows(2, 2); }},
        {"RemoveRowsEx", [](TRowsGrid& G) { G.RemoveRowsEx(2, 2); }},
        {"RemoveChildRow (a row at a time)",
         [](TRowsGrid& G) {
             G.RemoveChildRow(3);
             G.RemoveChildRow(3);
         }},
        {"RemoveDuplicates (at once)",
         [](TRowsGrid& G) {
             for (Integer r = 0; r < 8; ++r)
                 G.SetCellsEx(2, r, Utf8ToString("u" + std::to_string(r == 3 || r == 4 ? 2 : r)));
             G.RemoveDuplicates(2, true);
         }},
        {"RemoveCheckedRows (at once)",
         [](TRowsGrid& G) {
             for (const Integer r : {2, 3}) G.AddCheckBox(2, r, true, false);  // shown rows 2 and 3
             G.RemoveCheckedRows(2, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRowsGrid grid{nullptr};
        grid.SetColCount(4);
        grid.SetRowCount(8);
        grid.SetFixedRows(1);
        for (Integer r = 0; r < 8; ++r) grid.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
        grid.MouseActions()->SetDisjunctRowSelect(true);
        grid.MouseActions()->RowSelectPersistent = true;
        for (const Integer r : {1, 2, 5}) grid.SetRowSelect(r, true);
        grid.HideRow(1);
        c.Remove(grid);
        std::vector<std::string> shown, flagged;
        for (Integer r = 0; r < grid.RowCount(); ++r) shown.push_back(StringToUtf8(grid.GetGridCell(1, r)));
        EXPECT_EQ(shown, (std::vector<std::string>{"r0", "r2", "r5", "r6", "r7"}));
        for (Integer r = 0; r < grid.TotalRowCount(); ++r)
            if (grid.GetRowSelect(r)) flagged.push_back(StringToUtf8(grid.GetAllGridCells(1, r)));
        EXPECT_EQ(flagged, (std::vector<std::string>{"r1", "r2", "r5"}));
    }
}

TEST_F(ExtStringGridRows, AddRowAppendsAnEmptyRow)
{
    g.SetGridCell(2, 8, u"left over");
    g.AddRow();
    EXPECT_EQ(g.RowCount(), 9);
    EXPECT_EQ(g.GetGridCell(2, 8), u"");
    EXPECT_EQ(g.GetGridCell(1, 7), u"r7");
}

// A row added goes above the footer rows, which stay the last rows with their texts and
// calculation; without footers it is the new last row.
TEST_F(ExtStringGridRows, AddRowGoesAboveTheFooterRows)
{
    struct Case {
        Integer Fixed;  // fixed footers; -1: the floating footer's row
        std::vector<std::string> Column;
    };
    for (const Case& c : {Case{0, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", ""}},
                          Case{1, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "", "r7"}},
                          Case{2, {"r0", "r1", "r2", "r3", "r4", "r5", "", "r6", "r7"}},
                          Case{-1, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "", "r7"}}}) {
        TRowsGrid grid{nullptr};
        grid.SetColCount(3);
        grid.SetRowCount(8);
        grid.SetFixedRows(1);
        for (Integer r = 0; r < 8; ++r) grid.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
        grid.GetCellProperties(2, 7)->CalcType = acSUM;
        if (c.Fixed < 0)
            grid.FloatingFooter()->SetVisible(true);
        else
            grid.SetFixedFooters(c.Fixed);
        grid.AddRow();
        std::vector<std::string> column;
        for (Integer r = 0; r < grid.RowCount(); ++r) column.push_back(StringToUtf8(grid.GetGridCell(1, r)));
        EXPECT_EQ(column, c.Column) << c.Fixed;
        const TCellProperties* props = grid.GetGridObject(2, c.Fixed == 0 ? 7 : 8);
        EXPECT_TRUE(props && props->CalcType == acSUM) << c.Fixed << ": the last row's calculation";
    }
}

// Removing, swapping and inserting rows at a position a caller names among the footer rows keeps
// the footers the last rows and the data rows data: a footer row taken out or swapped away would
// leave a data row in its place (painted, calculated and saved as the footer, its texts no longer
// data), and rows put in among or below the footers would make a footer a data row.
TEST_F(ExtStringGridRows, CallsNamingFooterRowsKeepTheFootersAndTheData)
{
    struct Case {
        const char* Name;
        std::function<void(TRowsGrid&)> Run;
        std::vector<std::string> TwoFooters;  // rows r0 .. r5, fixed footers f6 and f7
        std::vector<std::string> OneFooter;   // rows r0 .. r6, footer f7 (fixed or the floating footer's)
    };
    const Case cases[] = {
        {"RemoveRowsEx reaching into the footers", [](TRowsGrid& G) { G.RemoveRowsEx(G.RowCount() - 4, 4); },
         {"r0", "r1", "r2", "r3", "f6", "f7"}, {"r0", "r1", "r2", "r3", "f7"}},
        {"RemoveRowsEx of the last footer", [](TRowsGrid& G) { G.RemoveRowsEx(G.RowCount() - 1, 1); },
         {"r0", "r1", "r2", "r3", "r4", "r5", "f6", "f7"}, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "f7"}},
        {"SwapRows of a data row and the last footer", [](TRowsGrid& G) { G.SwapRows(2, G.RowCount() - 1); },
         {"r0", "r1", "r2", "r3", "r4", "r5", "f6", "f7"}, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "f7"}},
        {"SwapRows of the first footer and the last data row",
         [](TRowsGrid& G) { G.SwapRows(G.RowCount() - G.FixedFooters(), G.RowCount() - G.FixedFooters() - 1); },
         {"r0", "r1", "r2", "r3", "r4", "r5", "f6", "f7"}, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "f7"}},
        {"SwapRows of two data rows", [](TRowsGrid& G) { G.SwapRows(1, 5); },
         {"r0", "r5", "r2", "r3", "r4", "r1", "f6", "f7"}, {"r0", "r5", "r2", "r3", "r4", "r1", "r6", "f7"}},
        {"SwapRows of the last two rows", [](TRowsGrid& G) { G.SwapRows(6, 7); },
         {"r0", "r1", "r2", "r3", "r4", "r5", "f7", "f6"}, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "f7"}},
        {"InsertRows after the last row", [](TRowsGrid& G) { G.InsertRows(G.RowCount(), 1, true); },
         {"r0", "r1", "r2", "r3", "r4", "r5", "", "f6", "f7"}, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "", "f7"}},
        {"InsertRows at the last footer", [](TRowsGrid& G) { G.InsertRows(G.RowCount() - 1, 2, true); },
         {"r0", "r1", "r2", "r3", "r4", "r5", "", "", "f6", "f7"},
         {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "", "", "f7"}},
    };
    enum TFooter { TwoFixed, OneFixed, Floating };
    for (const TFooter footer : {TwoFixed, OneFixed, Floating}) {
        for (const Case& c : cases) {
            const char* kind = footer == TwoFixed ? ", two fixed footers" : footer == OneFixed ? ", one fixed footer" : ", floating footer";
            SCOPED_TRACE(std::string(c.Name) + kind);
            TRowsGrid grid{nullptr};
            grid.SetColCount(3);
            grid.SetRowCount(8);
            grid.SetFixedRows(1);
            const Integer footers = footer == TwoFixed ? 2 : 1;
            for (Integer r = 0; r < 8; ++r) grid.SetGridCell(1, r, Utf8ToString((r < 8 - footers ? "r" : "f") + std::to_string(r)));
            grid.GetCellProperties(2, 7)->CalcType = acSUM;
            if (footer == Floating)
                grid.FloatingFooter()->SetVisible(true);
            else
                grid.SetFixedFooters(footers);
            c.Run(grid);
            std::vector<std::string> column;
            for (Integer r = 0; r < grid.RowCount(); ++r) column.push_back(StringToUtf8(grid.GetGridCell(1, r)));
            EXPECT_EQ(column, footer == TwoFixed ? c.TwoFooters : c.OneFooter);
            EXPECT_EQ(grid.FixedFooters(), footers);
            const TCellProperties* props = grid.GetGridObject(2, grid.RowCount() - (column.back() == "f6" ? 2 : 1));
            EXPECT_TRUE(props && props->CalcType == acSUM) << "the footer's calculation stays with its row";
        }
    }
}

// Random rounds of lowering RowCount, appending (AddRow, InsertRows at the end) and inserting
// inside, against a plain list of rows: whatever a lowered count left in the store, every new
// row reads empty and without colour, and the other rows keep their texts.
TEST_F(ExtStringGridRows, RowsAppendedOverWhatALoweredCountLeftAreEmpty)
{
    std::vector<std::string> model = Column(1);
    std::mt19937 random(11);
    int serial = 0;
    for (int step = 0; step < 600; ++step) {
        const Integer count = g.RowCount();
        switch (random() % 5) {
        case 0:
            if (count > 2) {
                const Integer lowered = 2 + Integer(random() % std::uint32_t(count - 2));
                g.SetRowCount(lowered);
                model.resize(std::size_t(lowered));
            }
            break;
        case 1: g.AddRow(); model.emplace_back(); break;
        case 2: {
            const Integer n = 1 + Integer(random() % 3);
            g.InsertRows(count, n, true);
            model.insert(model.end(), std::size_t(n), std::string());
            break;
        }
        case 3: {
            const Integer at = Integer(random() % std::uint32_t(count));
            g.InsertRows(at, 1, true);
            model.insert(model.begin() + at, std::string());
            break;
        }
        default: {
            const Integer r = Integer(random() % std::uint32_t(count));
            const std::string text = "t" + std::to_string(++serial);
            g.SetGridCell(1, r, Utf8ToString(text));
            g.SetColors(1, r, clRed);
            model[std::size_t(r)] = text;
        }
        }
        ASSERT_EQ(Column(1), model) << "step " << step;
        for (Integer r = 0; r < g.RowCount(); ++r)
            if (model[std::size_t(r)].empty()) ASSERT_EQ(g.GetGridObject(1, r), nullptr) << "step " << step << " row " << r;
    }
}

// Appending takes the places past the last row instead of pushing what lies there down by each
// new row (which made a loop of AddRow after lowering RowCount cost the old count at every row):
// the rows left past the appended ones stay where they were.
TEST_F(ExtStringGridRows, AppendingLeavesTheRowsPastTheNewOnesInPlace)
{
    g.SetRowCount(3);
    g.AddRow();
    g.InsertRows(g.RowCount(), 2, true);
    EXPECT_EQ(g.RowCount(), 6);
    g.SetRowCount(8);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0", "r1", "r2", "", "", "", "r6", "r7"}));
}

TEST_F(ExtStringGridRows, ColumnsMoveWithTheirWidthsAroundAHiddenColumn)
{
    g.SetColCount(5);
    for (Integer c = 0; c < 5; ++c) {
        g.SetGridCell(c, 0, Utf8ToString("c" + std::to_string(c)));
        g.SetColWidths(c, 10 + c);
    }
    g.HideColumnForTest(2);
    g.InsertCols(1, 1);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.GetGridCell(3, 0), u"c2");
    EXPECT_TRUE(g.IsHiddenColumn(3)) << "the hidden column moved with its cells";
    EXPECT_EQ(g.ColWidths(1), g.DefaultColWidth());
    EXPECT_EQ(g.ColWidths(2), 11);
    EXPECT_EQ(g.ColWidths(3), 13);

    g.RemoveCols(3, 1);  // the hidden column itself
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.NumHiddenColumns(), 0);
    EXPECT_EQ(g.GetGridCell(3, 0), u"c3");
    g.RemoveCols(3, 10);  // cut at the stored columns
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.GetGridCell(2, 0), u"c1");
    EXPECT_EQ(g.ColWidths(2), 11);
}

// Hidden rows keep their cells outside the store: a column put in or taken out moves their cells
// as it moves the shown rows' (the taken-out cells' properties freed with them), so they come
// back with every text in its column.
TEST_F(ExtStringGridRows, HiddenRowsFollowColumnsPutInAndTakenOut)
{
    std::vector<std::vector<std::string>> plain;
    for (Integer r = 0; r < 8; ++r) {
        plain.push_back({"", "r" + std::to_string(r), "x" + std::to_string(r), "y" + std::to_string(r)});
        for (Integer c = 2; c < 4; ++c) g.SetGridCell(c, r, Utf8ToString(plain.back()[size_t(c)]));
        g.SetColors(2, r, clRed);
    }
    g.HideRow(2);
    g.HideRow(5);
    g.RemoveCols(2, 1);
    g.InsertCols(1, 1);
    for (auto& row : plain) {
        row.erase(row.begin() + 2);
        row.insert(row.begin() + 1, "");
    }
    g.UnHideRowsAll();
    ASSERT_EQ(g.RowCount(), 8);
    for (Integer r = 0; r < 8; ++r)
        for (Integer c = 0; c < 4; ++c) EXPECT_EQ(StringToUtf8(g.GetGridCell(c, r)), plain[size_t(r)][size_t(c)]) << r << "," << c;
}

TEST_F(ExtStringGridRows, RemoveDuplicatesKeepsTheFirstOfEachText)
{
    for (const bool doCase : {false, true}) {
        g.SetRowCount(5);
        const std::vector<const char16_t*> texts = {u"head", u"a", u"A", u"b", u"a"};
        for (Integer r = 0; r < 5; ++r) g.SetGridCell(2, r, texts[r]);
        g.RemoveDuplicates(2, doCase);
        EXPECT_EQ(Column(2),
                  doCase ? (std::vector<std::string>{"head", "a", "A", "b"})
                         : (std::vector<std::string>{"head", "a", "b"}));
    }
}

// With a row hidden above them, each row goes by its own box: the states are read by real row,
// so a displayed index read as real would take the box of the row below.
TEST_F(ExtStringGridRows, RemovingCheckedRowsGoesByEachRowsOwnBoxAroundAHiddenRow)
{
    struct Case {
        bool RemoveChecked;
        std::vector<std::string> Shown, AllBack;
    };
    for (const Case& c : {Case{true, {"r0", "r2", "r4", "r5", "r6", "r7"}, {"r0", "r1", "r2", "r4", "r5", "r6", "r7"}},
                          Case{false, {"r0", "r3"}, {"r0", "r1", "r3"}}}) {
        TRowsGrid grid{nullptr};
        grid.SetColCount(4);
        grid.SetRowCount(8);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        for (Integer r = 0; r < 8; ++r) grid.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
        grid.AddCheckBox(2, 3, true, false);
        grid.AddCheckBox(2, 5, false, false);
        grid.HideRow(1);
        grid.RemoveCheckedRows(2, c.RemoveChecked);
        const auto column = [&grid] {
            std::vector<std::string> v;
            for (Integer r = 0; r < grid.RowCount(); ++r) v.push_back(StringToUtf8(grid.GetGridCell(1, r)));
            return v;
        };
        EXPECT_EQ(column(), c.Shown) << (c.RemoveChecked ? "checked" : "unchecked");
        grid.UnHideRowsAll();
        EXPECT_EQ(column(), c.AllBack) << (c.RemoveChecked ? "checked" : "unchecked");
    }
}

// Removing every normal row takes the fixed rows down with the count: the header row is still no
// row to test, checked or not.
TEST_F(ExtStringGridRows, RemovingCheckedRowsThatEmptyTheGridKeepsTheHeader)
{
    for (const bool removeChecked : {false, true}) {
        TRowsGrid grid{nullptr};
        grid.SetColCount(3);
        grid.SetRowCount(4);
        grid.SetFixedRows(1);
        for (Integer r = 0; r < 4; ++r) grid.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
        if (removeChecked)
            for (Integer r = 1; r < 4; ++r) grid.AddCheckBox(2, r, true, false);
        grid.RemoveCheckedRows(2, removeChecked);
        ASSERT_EQ(grid.RowCount(), 1) << removeChecked;
        EXPECT_EQ(grid.GetGridCell(1, 0), u"r0") << removeChecked;
    }
}

// The footer rows are no rows of the user's data: removing the unchecked rows or hiding the
// unselected ones leaves them, boxless and unselected as they are. A floating footer shows the
// last row as the footer: losing it would show a data row there, and its calculation is kept in
// that row's cells.
TEST_F(ExtStringGridRows, RemovalByCheckAndHidingBySelectionLeaveTheFooterRow)
{
    struct Case {
        const char* Name;
        bool Floating;
        std::function<void(TRowsGrid&)> Run;
        std::vector<std::string> Shown;
    };
    const auto removeUnchecked = [](TRowsGrid& G) { G.RemoveCheckedRows(2, false); };
    const auto hideUnselected = [](TRowsGrid& G) {
        G.MouseActions()->SetDisjunctRowSelect(true);
        G.SetRowSelect(2, true);
        G.HideUnSelectedRows();
    };
    for (const Case& c : {Case{"unchecked, fixed footer", false, removeUnchecked, {"r0", "r2", "r4", "total"}},
                          Case{"unchecked, floating footer", true, removeUnchecked, {"r0", "r2", "r4", "total"}},
                          Case{"unselected, fixed footer", false, hideUnselected, {"r0", "r2", "total"}},
                          Case{"unselected, floating footer", true, hideUnselected, {"r0", "r2", "total"}}}) {
        TRowsGrid grid{nullptr};
        grid.SetColCount(3);
        grid.SetRowCount(6);
        grid.SetFixedRows(1);
        for (Integer r = 0; r < 5; ++r) grid.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
        grid.SetGridCell(1, 5, u"total");
        for (Integer r = 1; r < 5; ++r) grid.AddCheckBox(2, r, r % 2 == 0, false);
        if (c.Floating)
            grid.FloatingFooter()->SetVisible(true);
        else
            grid.SetFixedFooters(1);
        c.Run(grid);
        std::vector<std::string> shown;
        for (Integer r = 0; r < grid.RowCount(); ++r) shown.push_back(StringToUtf8(grid.GetGridCell(1, r)));
        EXPECT_EQ(shown, c.Shown) << c.Name;
        EXPECT_EQ(grid.FixedFooters(), 1) << c.Name;
    }
}

// Rows hidden or removed lower the count under the current row; the base grid then puts it on the
// last row, which is the footer. It goes to a data row instead; with none left the selection parks
// past the last cell, and stays there while the counts change (the base grid's clamp would bring it
// back onto the footer) and when the hidden selection is asked back. Removing "the selected rows"
// afterwards leaves the footer row with its text and calculation.
TEST_F(ExtStringGridRows, TheCurrentRowStaysOffTheFooterRowSoRemovingTheSelectionKeepsIt)
{
    struct Case {
        const char* Name;
        Integer Current;
        std::function<void(TRowsGrid&)> Run;
        Integer ExpectedRow;  // -1: on no row
        std::vector<std::string> Left;
    };
    const Case cases[] = {
        {"the current last data row hidden", 4, [](TRowsGrid& G) { G.HideRows(4, 4); }, 3,
         {"r0", "r1", "r2", "total"}},
        {"the last two data rows hidden", 4, [](TRowsGrid& G) { G.HideRows(3, 4); }, 2, {"r0", "r1", "total"}},
        {"every data row hidden", 2, [](TRowsGrid& G) { G.HideRows(1, 4); }, -1, {"r0", "total"}},
        {"every data row hidden, the current one moved by the hiding", 2, [](TRowsGrid& G) { G.HideRowsEx(1, 4); },
         -1, {"r0", "total"}},
        {"every data row filtered out", 2,
         [](TRowsGrid& G) {
             TFilterData* condition = G.Filter()->Add();
             condition->Column = 1;
             condition->Condition = u"none";
             G.SetFilterActive(true);
         },
         -1, {"r0", "total"}},
        {"every data row hidden, then a column added", 2,
         [](TRowsGrid& G) {
             G.HideRows(1, 4);
             G.AddColumn();
         },
         -1, {"r0", "total"}},
        {"every data row hidden, then no fixed column", 2,
         [](TRowsGrid& G) {
             G.HideRows(1, 4);
             G.SetFixedCols(0);
         },
         -1, {"r0", "total"}},
        {"every data row hidden, then the selection shown again", 2,
         [](TRowsGrid& G) {
             G.HideRows(1, 4);
             G.UnHideSelection();
         },
         -1, {"r0", "total"}},
        {"a row above removed, current past the data", 4, [](TRowsGrid& G) { G.RemoveRowsEx(2, 1); }, 1,
         {"r0", "r3", "r4", "total"}},
        {"every data row removed", 4, [](TRowsGrid& G) { G.RemoveRowsEx(1, 4); }, -1, {"r0", "total"}},
        // The program's selection ends on the footer row, and the current cell with it.
        {"a selection reaching into the footer", 3,
         [](TRowsGrid& G) { G.SetSelection({1, 3, 2, 5}); }, 5, {"r0", "r1", "r2", "total"}},
    };
    for (const bool floating : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (floating ? ", floating footer" : ", fixed footer"));
            TRowsGrid grid{nullptr};
            grid.SetColCount(3);
            grid.SetRowCount(6);
            grid.SetFixedRows(1);
            for (Integer r = 0; r < 5; ++r) grid.SetGridCell(1, r, Utf8ToString("r" + std::to_string(r)));
            grid.SetGridCell(1, 5, u"total");
            grid.GetCellProperties(2, 5)->CalcType = acSUM;
            if (floating)
                grid.FloatingFooter()->SetVisible(true);
            else
                grid.SetFixedFooters(1);
            grid.SetRowEx(c.Current);
            c.Run(grid);
            const Integer footerRow = grid.RowCount() - 1;
            EXPECT_EQ(grid.Row() < footerRow ? grid.Row() : grid.Row() > footerRow ? -1 : footerRow, c.ExpectedRow);
            grid.RemoveSelectedRows();
            std::vector<std::string> left;
            for (Integer r = 0; r < grid.RowCount(); ++r) left.push_back(StringToUtf8(grid.GetGridCell(1, r)));
            EXPECT_EQ(left, c.Left);
            EXPECT_EQ(grid.FixedFooters(), 1);
            const TCellProperties* props = grid.GetGridObject(2, grid.RowCount() - 1);
            EXPECT_TRUE(props && props->CalcType == acSUM) << "the footer's calculation";
        }
    }
}

TEST_F(ExtStringGridRows, RemovalBySelection)
{
    g.SelectCells(1, 2, 2, 3);
    g.RemoveSelectedRows();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0", "r1", "r4", "r5", "r6", "r7"}));

    g.MouseActions()->SetDisjunctRowSelect(true);
    g.SetRowSelect(1, true);
    g.SetRowSelect(4, true);
    g.RemoveSelectedRows();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0", "r4", "r5", "r7"}));
    EXPECT_EQ(g.RowSelectCount(), 0);

    g.SetRowSelect(2, true);
    g.RemoveUnSelectedRows();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0", "r5"}));

    g.SetColCount(5);
    for (Integer c = 0; c < 5; ++c) g.SetGridCell(c, 0, Utf8ToString("c" + std::to_string(c)));
    g.MouseActions()->SetDisjunctColSelect(true);
    g.SetColSelect(1, true);
    g.SetColSelect(3, true);
    g.RemoveSelectedCols();
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.GetGridCell(1, 0), u"c2");
    EXPECT_EQ(g.ColSelectCount(), 0);
    g.SetColSelect(2, true);
    g.RemoveUnSelectedCols();
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.GetGridCell(1, 0), u"c4");
}

// The selection names displayed columns: a hidden column among them or beside them is neither
// selected nor unselected, and stays, while every shown column the removal names goes.
TEST_F(ExtStringGridRows, RemovalBySelectionTakesTheShownColumnsPastAHiddenOne)
{
    struct Case {
        const char* Name;
        bool Selected;  // RemoveSelectedCols, else RemoveUnSelectedCols
        Integer Hidden;  // real column hidden first
        Integer Left, Right;  // displayed columns selected
        std::string Left_;  // the real columns left, in order ("h" marks the hidden one)
    };
    const std::vector<Case> cases = {
        {"selected, the hidden one inside", true, 3, 2, 3, "c0 c1 h3 c5 c6"},
        {"selected, the hidden one right of it", true, 4, 2, 3, "c0 c1 h4 c5 c6"},
        {"selected, no hidden one", true, -1, 2, 3, "c0 c1 c4 c5 c6"},
        {"unselected, the hidden one right", false, 5, 2, 3, "c0 c2 c3 h5"},
        {"unselected, the hidden one left", false, 2, 3, 4, "c0 h2 c4 c5"},
        {"unselected, no hidden one", false, -1, 2, 3, "c0 c2 c3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g.UnHideColumnsAll();
        g.SetColCount(7);
        for (Integer col = 0; col < 7; ++col) g.SetGridCell(col, 0, Utf8ToString("c" + std::to_string(col)));
        if (c.Hidden >= 0) g.HideColumn(c.Hidden);
        g.SetSelection({c.Left, 1, c.Right, 2});
        if (c.Selected)
            g.RemoveSelectedCols();
        else
            g.RemoveUnSelectedCols();
        std::string left;
        for (Integer col = 0; col < g.TotalColCount(); ++col)
            left += (col ? " " : "") + std::string(g.IsHiddenColumn(col) ? "h" : "c") +
                    StringToUtf8(g.GetGridCell(col, 0)).substr(1);
        EXPECT_EQ(left, c.Left_);
    }
}

// Removing the last normal columns lowers FixedCols under the walk: the fixed columns, which no
// selection names, still stay.
TEST_F(ExtStringGridRows, RemovingEveryNormalColumnKeepsTheFixedOnes)
{
    for (const bool disjunct : {true, false}) {
        SCOPED_TRACE(disjunct ? "disjunct" : "range");
        g.SetColCount(4);
        g.SetFixedCols(1);
        for (Integer col = 0; col < 4; ++col) g.SetGridCell(col, 0, Utf8ToString("c" + std::to_string(col)));
        g.MouseActions()->SetDisjunctColSelect(disjunct);
        if (disjunct)
            g.RemoveUnSelectedCols();  // no column selected: every normal one goes
        else {
            g.SetSelection({1, 1, 3, 2});
            g.RemoveSelectedCols();
        }
        EXPECT_EQ(g.TotalColCount(), 1);
        EXPECT_EQ(g.GetGridCell(0, 0), u"c0");
    }
    g.MouseActions()->SetDisjunctColSelect(false);
}

TEST_F(ExtStringGridRows, EveryChangeOfShapeIsNotifiedWithItsRectangle)
{
    std::vector<std::string> log;
    g.OnCellsChanged = [&](TObject*, const TGridRect& R) {
        log.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
                      std::to_string(R.Bottom));
    };
    g.InsertRows(2, 2, false);
    g.RemoveRows(3, 1);
    g.InsertCols(1, 1);
    g.ClearRows(4, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"0,2,3,4", "0,3,3,4", "1,0,2,8", "0,4,4,5"}));
}

}  // namespace
}  // namespace gw::test
