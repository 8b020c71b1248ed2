// The string grid's filtering: conditions joined by their operations, the texts they test,
// progress, filter levels over FilterActive toggles, drop-down values picked literally, and
// type-ahead narrowing that spares rows hidden otherwise.
#include "grid/model/cell_graphic.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

class TFilterGrid : public TExtStringGrid {
public:
    using TExtStringGrid::ApplyFilterListChoice;
    using TExtStringGrid::FFilterCol;
    using TExtStringGrid::FHiddenRows;
    using TExtStringGrid::GetColumnFilter;
    using TExtStringGrid::TExtStringGrid;
};

class ExtStringGridFilter : public ::testing::Test {
protected:
    THarness h;
    TFilterGrid g{nullptr};

    // A header row, then one row per entry: column 1 and 2 hold the texts, column 0 the row's
    // number, so that the shown rows can be told apart.
    void Fill(const std::vector<std::vector<String>>& Rows)
    {
        g.SetColCount(3);
        g.SetRowCount(static_cast<Integer>(Rows.size()) + 1);
        g.SetFixedRows(1);
        g.SetCellEx(1, 0, u"header");
        for (size_t r = 0; r < Rows.size(); ++r) {
            g.SetCellEx(0, static_cast<Integer>(r) + 1, IntToStr(static_cast<Integer>(r) + 1));
            for (size_t c = 0; c < Rows[r].size(); ++c)
                g.SetCellEx(static_cast<Integer>(c) + 1, static_cast<Integer>(r) + 1, Rows[r][c]);
        }
    }

    // The numbers of the shown normal rows.
    std::vector<Integer> Shown() { return ShownIn(g); }
    static std::vector<Integer> ShownIn(TExtStringGrid& G)
    {
        std::vector<Integer> rows;
        for (Integer r = G.FixedRows(); r < G.RowCount(); ++r) rows.push_back(StrToInt(G.GetCellEx(0, r)));
        return rows;
    }

    TFilterData* AddCondition(Integer Col, const String& Condition)
    {
        TFilterData* data = g.Filter()->Add();
        data->Column = static_cast<int16_t>(Col);
        data->Condition = Condition;
        return data;
    }

    // The rows that stay when FilterActive goes on, the filter taken back after.
    std::vector<Integer> Filtered()
    {
        g.SetFilterActive(true);
        std::vector<Integer> rows = Shown();
        g.SetFilterActive(false);
        g.RemoveLastFilter();
        return rows;
    }
};

using Rows = std::vector<Integer>;

TEST_F(ExtStringGridFilter, AConditionHidesTheFailingRowsUntilTheFilterGoesOff)
{
    Fill({{u"apple"}, {u"banana"}, {u"cherry"}});
    AddCondition(1, u"b*");
    g.SetFilterActive(true);
    EXPECT_EQ(Shown(), Rows{2});
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.GetCellsEx(1, 3), u"cherry") << "a filtered row keeps its cells";
    g.SetFilterActive(false);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3}));
    EXPECT_EQ(g.GetCellEx(1, 0), u"header") << "the fixed row is never tested";
}

// The conditions stay on the columns they were set on while columns come, go or move, as the sort
// column does: applied again, they tested whichever column had come to their place. A condition
// whose column goes goes along, and the one left first joins no result before it (joined by OR
// to the start, it would pass every row).
TEST_F(ExtStringGridFilter, ConditionsStayOnTheirColumnsWhileColumnsComeGoOrMove)
{
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        std::vector<Integer> Columns;  // of the conditions after the change
        Rows Shown;
    };
    const TCase cases[] = {
        {"a column inserted before both", [this] { g.InsertCols(1, 1); }, {2, 3}, {1, 3, 4}},
        {"the two columns swapped", [this] { g.MoveColumn(1, 2); }, {2, 1}, {1, 3, 4}},
        {"the two columns exchanged", [this] { g.SwapColumns(1, 2); }, {2, 1}, {1, 3, 4}},
        {"the first condition's column removed", [this] { g.RemoveCols(1, 1); }, {1}, {1, 4}},
        {"the second condition's column removed", [this] { g.RemoveCols(2, 1); }, {1}, {1, 3}},
        {"the first condition's column hidden", [this] { g.HideColumn(1); }, {1, 2}, {1, 3, 4}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.Filter()->Clear();
        g.UnHideColumnsAll();
        Fill({{u"a", u"x"}, {u"b", u"y"}, {u"a", u"y"}, {u"c", u"x"}});
        AddCondition(1, u"a");
        AddCondition(2, u"x")->Operation = foOR;
        g.SetFilterActive(true);
        ASSERT_EQ(Shown(), (Rows{1, 3, 4}));
        c.Change();
        std::vector<Integer> columns;
        for (Integer i = 0; i < g.Filter()->Count(); ++i) columns.push_back(g.Filter()->Items(i)->Column);
        EXPECT_EQ(columns, c.Columns);
        g.SetFilterActive(false);
        EXPECT_EQ(Filtered(), c.Shown);
    }
}

TEST_F(ExtStringGridFilter, AFilterThatHidesEveryRowGivesThemAndTheFixedRowBack)
{
    Fill({{u"a"}, {u"b"}});
    AddCondition(1, u"z");
    g.SetFilterActive(true);
    EXPECT_EQ(g.RowCount(), 1);
    g.SetFilterActive(false);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(Shown(), (Rows{1, 2}));
    g.SetFilterActive(true);
    EXPECT_TRUE(g.RemoveLastFilter()) << "the first level, emptied when the filter went off, remains";
    EXPECT_FALSE(g.RemoveLastFilter());
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(Shown(), (Rows{1, 2}));
}

// Hiding every row the grid shows, by filters or by index, and taking them back every way:
// the row count, the fixed rows, the texts and the heights come back as they were, and while
// everything is hidden no empty row shows in their place.
TEST_F(ExtStringGridFilter, HidingEveryRowAndTakingThemBackLeavesTheGridAsItWas)
{
    using TStep = std::function<void(TFilterGrid&)>;
    const TStep oneFilter = [](TFilterGrid& G) { G.SetFilterActive(true); };
    const TStep twoFilters = [](TFilterGrid& G) {
        G.SetFilterActive(true);
        G.ApplyFilter();
    };
    const TStep byIndex = [](TFilterGrid& G) { G.HideRows(G.FixedRows(), G.TotalRowCount() - 1); };
    struct Case {
        const char* Name;
        TStep Hide;
        TStep Back;
    };
    const std::vector<Case> cases = {
        {"one filter, FilterActive off", oneFilter, [](TFilterGrid& G) { G.SetFilterActive(false); }},
        {"one filter, the last level taken back", oneFilter, [](TFilterGrid& G) { G.RemoveLastFilter(); }},
        {"one filter, all levels taken back", oneFilter, [](TFilterGrid& G) { G.RemoveAllFilters(); }},
        {"two filters, all levels taken back", twoFilters, [](TFilterGrid& G) { G.RemoveAllFilters(); }},
        {"two filters, one level after the other", twoFilters,
         [](TFilterGrid& G) {
             G.RemoveLastFilter();
             G.RemoveLastFilter();
         }},
        {"two filters, FilterActive off, then the rest", twoFilters,
         [](TFilterGrid& G) {
             G.SetFilterActive(false);
             G.RemoveAllFilters();
         }},
        {"by index, all shown again", byIndex, [](TFilterGrid& G) { G.UnHideRowsAll(); }},
        {"by index, the range shown again", byIndex,
         [](TFilterGrid& G) { G.UnHideRows(G.TotalRowCount() - 3, G.TotalRowCount() - 1); }},
    };
    // Narrowing keeps a header row fixed (FixedRowAlways): it is taken back on a grid with one.
    const Case narrowed{"one filter, narrowing emptied", oneFilter, [](TFilterGrid& G) { G.NarrowDown(u"", 1); }};
    for (const Integer fixed : {0, 1}) {
        std::vector<Case> all = cases;
        if (fixed) all.push_back(narrowed);
        for (const Case& c : all) {
            SCOPED_TRACE(std::string(c.Name) + ", fixed rows " + std::to_string(fixed));
            TFilterGrid grid{nullptr};
            grid.SetColCount(2);
            grid.SetRowCount(fixed + 3);
            grid.SetFixedRows(fixed);
            if (fixed) grid.SetCellEx(1, 0, u"header");
            for (Integer r = fixed; r < fixed + 3; ++r) grid.SetCellEx(1, r, u"r" + IntToStr(r - fixed));
            grid.SetRowHeights(fixed + 1, 40);
            TFilterData* data = grid.Filter()->Add();
            data->Column = 1;
            data->Condition = u"nothing like it";

            c.Hide(grid);
            // The base grid keeps one row: the header, or an empty one that takes no room.
            ASSERT_EQ(grid.RowCount(), 1);
            if (fixed)
                EXPECT_EQ(grid.GetCellEx(1, 0), u"header") << "the header stays shown";
            else
                EXPECT_EQ(grid.RowHeights(0), 0) << "no empty row shows";

            c.Back(grid);
            EXPECT_EQ(grid.RowCount(), fixed + 3);
            EXPECT_EQ(grid.FixedRows(), fixed);
            if (fixed) EXPECT_EQ(grid.GetCellEx(1, 0), u"header");
            for (Integer r = fixed; r < fixed + 3; ++r) {
                EXPECT_EQ(grid.GetCellEx(1, r), u"r" + IntToStr(r - fixed)) << r;
                EXPECT_EQ(grid.RowHeights(r), r == fixed + 1 ? 40 : grid.DefaultRowHeight()) << r;
            }
        }
    }
}

TEST_F(ExtStringGridFilter, TheTopRowGoesBackToTheFirstDataRowWhenTheFilterGoesOnOrOff)
{
    std::vector<std::vector<String>> rows;
    for (Integer r = 1; r <= 40; ++r) rows.push_back({r % 2 ? u"odd" : u"even"});
    Fill(rows);
    AddCondition(1, u"odd");
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        g.SetTopRow(8);
        ASSERT_EQ(g.TopRow(), 8);
        g.SetFilterActive(active);
        EXPECT_EQ(g.TopRow(), g.FixedRows());
    }
}

TEST_F(ExtStringGridFilter, ConditionsJoinByTheirOperations)
{
    Fill({{u"a", u"x"}, {u"a", u"y"}, {u"b", u"x"}, {u"b", u"y"}});
    struct Case {
        TFilterOperation Second;
        Rows Expected;
    };
    for (const Case& c : {Case{foOR, {1, 2, 3}}, Case{foAND, {1}}, Case{foXOR, {2, 3}}, Case{foNONE, {1, 3}}}) {
        g.Filter()->Clear();
        AddCondition(1, u"a");
        AddCondition(2, u"x")->Operation = c.Second;
        EXPECT_EQ(Filtered(), c.Expected) << int(c.Second);
    }
    // A failing foSHORT condition ends the evaluation, whatever an OR after it says.
    g.Filter()->Clear();
    AddCondition(1, u"a")->Operation = foSHORT;
    AddCondition(2, u"x")->Operation = foOR;
    EXPECT_EQ(Filtered(), (Rows{1, 2}));
}

TEST_F(ExtStringGridFilter, ConditionsTestTheTextTheyName)
{
    Fill({{u"Apple", u"$12"}, {u"apple", u"$8"}, {u" BANANA ", u"<b>7</b>"}, {u"R&D", u"$3"}});
    struct Case {
        const char* Name;
        Integer Col;
        String Condition;
        TFilterCells Data;
        TFilterMethod Method;
        bool CaseSensitive;
        String Prefix;
        Rows Expected;
    };
    const std::vector<Case> cases = {
        {"literal ignores case-insensitivity", 1, u"Apple", fcVirtual, fmLiteral, false, u"", {1}},
        {"expression without case", 1, u"apple", fcVirtual, fmExpression, false, u"", {1, 2}},
        {"prefix taken off", 2, u">10", fcStripHTML, fmExpression, true, u"$", {1}},
        {"row text, any case", -1, u"ban", fcRow, fmExpression, true, u"", {3}},
        {"stripped mark-up", 2, u"7", fcStripHTML, fmExpression, true, u"", {3}},
        {"trimmed text", 1, u"BANANA", fcNormal, fmLiteral, true, u"", {3}},
        {"literal operators", 1, u"R&D", fcVirtual, fmLiteral, true, u"", {4}},
        {"contains, plain", 1, u"&", fcNormal, fmContains, false, u"", {4}},
    };
    for (const Case& c : cases) {
        g.Filter()->Clear();
        TFilterData* data = AddCondition(c.Col, c.Condition);
        data->Data = c.Data;
        data->Method = c.Method;
        data->CaseSensitive = c.CaseSensitive;
        data->Prefix = c.Prefix;
        EXPECT_EQ(Filtered(), c.Expected) << c.Name;
        // A copy of the grid filters alike: its conditions match as the originals do.
        TFilterGrid copy{nullptr};
        copy.Assign(&g);
        copy.SetFilterActive(true);
        EXPECT_EQ(ShownIn(copy), c.Expected) << c.Name << ", copied";
    }
    // A suffix comes off only where its first occurrence ends the text.
    const std::vector<std::pair<String, bool>> suffixed = {
        {u"12kg", true}, {u"kg12", false}, {u"12kg12", false}};
    for (const auto& [text, passes] : suffixed) {
        g.SetCellEx(2, 1, text);
        g.Filter()->Clear();
        TFilterData* data = AddCondition(2, u"12");
        data->Data = fcStripHTML;
        data->Suffix = u"kg";
        g.SetFilterActive(true);
        EXPECT_EQ(g.RowCount() == 2 && g.GetCellEx(0, 1) == u"1", passes) << StringToUtf8(text);
        g.SetFilterActive(false);
        g.RemoveLastFilter();
    }
}

TEST_F(ExtStringGridFilter, TheCustomFilterHasTheLastWord)
{
    Fill({{u"a"}, {u"b"}, {u"c"}});
    AddCondition(1, u"a");
    std::vector<std::pair<Integer, bool>> asked;
    g.OnCustomFilter = [&](TObject*, Integer ARow, bool& Accept) {
        asked.push_back({ARow, Accept});
        Accept = ARow != 1;
    };
    EXPECT_EQ(Filtered(), (Rows{2, 3}));
    EXPECT_EQ(asked, (std::vector<std::pair<Integer, bool>>{{1, true}, {2, false}, {3, false}}));
}

TEST_F(ExtStringGridFilter, ProgressReportsEachRowAndOnceMoreAtTheEnd)
{
    Fill({{u"a"}, {u"b"}, {u"c"}});
    AddCondition(1, u"b");
    std::vector<int16_t> progress;
    g.OnFilterProgress = [&](TObject*, int16_t Value) { progress.push_back(Value); };
    g.ApplyFilter();
    EXPECT_EQ(progress, (std::vector<int16_t>{33, 67, 100, 100}));
}

TEST_F(ExtStringGridFilter, NodeAndSummaryRowsAreNeverFilteredOut)
{
    Fill({{u"a"}, {u"b"}, {u"c"}});
    for (const auto& [row, kind] : {std::pair{2, ctNode}, std::pair{3, ctSummary}}) {
        auto* graphic = new TCellGraphic();
        graphic->CellType = kind;
        g.GetCellProperties(0, row)->SetGraphicObject(graphic);
    }
    AddCondition(1, u"a");
    EXPECT_EQ(Filtered(), (Rows{1, 2, 3}));
    g.FilterNormalCellsOnly = false;
    EXPECT_EQ(Filtered(), (Rows{1}));
}

TEST_F(ExtStringGridFilter, LevelsStackOverFilterActiveTogglesAndComeBackOneByOne)
{
    Fill({{u"a"}, {u"b"}, {u"c"}, {u"d"}});
    AddCondition(1, u"!a");
    g.SetFilterActive(true);
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 1);
    g.SetFilterActive(false);  // the rows come back, the level stays
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4}));
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 1);
    g.SetFilterActive(true);
    g.Filter()->Items(0)->Condition = u"!b";
    g.ApplyFilter();
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 3);
    EXPECT_EQ(Shown(), (Rows{3, 4}));
    EXPECT_TRUE(g.RemoveLastFilter());
    EXPECT_EQ(Shown(), (Rows{2, 3, 4}));
    EXPECT_TRUE(g.RemoveLastFilter());
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4}));
    EXPECT_FALSE(g.RemoveLastFilter());
    EXPECT_FALSE(g.RemoveLastFilter()) << "no level left";
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 0);

    g.SetFilterActive(false);
    g.ApplyFilter();
    g.ApplyFilter();
    g.RemoveAllFilters();
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 0);
    EXPECT_EQ(g.Filter()->Count(), 1) << "taking the levels back keeps the conditions";
    g.RemoveAllFilters();
    EXPECT_EQ(g.Filter()->Count(), 0);
}

// A condition naming a column the grid does not have (a stored filter from a wider table, a
// column removed) tests an empty text, whatever text it reads, and breaks nothing.
TEST_F(ExtStringGridFilter, AConditionOnAColumnOutsideTheGridTestsAnEmptyText)
{
    for (const Integer col : {-1, 3, 600, 32767}) {
        for (const TFilterCells data : {fcVirtual, fcNormal, fcStripHTML, fcCalculated}) {
            SCOPED_TRACE(testing::Message() << "column " << col << " data " << data);
            g.Filter()->Clear();
            Fill({{u"a"}, {u"b"}});
            TFilterData* condition = AddCondition(col, u"x*");
            condition->Data = data;
            g.SetFilterActive(true);
            EXPECT_EQ(g.NumHiddenRows(), 2) << "every data row fails";
            g.SetFilterActive(false);
            g.RemoveLastFilter();
            condition->Condition = u"!x*";
            EXPECT_EQ(Filtered(), (Rows{1, 2}));
        }
    }
}

// Rows changed while a filter shows some of them: once the filter goes, every row is back once,
// the rows it hid in their places among the others, each with its own height (RemoveRowsEx moves
// the texts up and leaves the heights where they stand).
TEST_F(ExtStringGridFilter, RowsChangedUnderAFilterComeBackWithTheHiddenOnesInPlace)
{
    struct TCase {
        const char* Name;
        std::function<void()> Change;  // on the shown rows 1 3 5 7 9 (displayed 1..5)
        Rows After;  // every row once the filter is off; 0 a new row
        bool OwnHeights = true;
    };
    const TCase cases[] = {
        {"a row inserted", [this] { g.InsertRows(2, 1, true); }, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {"a row removed", [this] { g.RemoveRows(2, 1); }, {1, 2, 4, 5, 6, 7, 8, 9}},
        {"rows removed by RemoveRowsEx", [this] { g.RemoveRowsEx(2, 2); }, {1, 2, 4, 6, 7, 8, 9}, false},
        {"the last shown row removed", [this] { g.RemoveRows(5, 1); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a row added at the end", [this] { g.AddRow(); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"sorted", [this] { g.SortByColumn(2); }, {9, 2, 7, 4, 5, 6, 3, 8, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.Filter()->Clear();
        // Column 2 orders the shown rows backwards.
        Fill({{u"odd", u"e"},
              {u"even"},
              {u"odd", u"d"},
              {u"even"},
              {u"odd", u"c"},
              {u"even"},
              {u"odd", u"b"},
              {u"even"},
              {u"odd", u"a"}});
        for (Integer r = 1; r < g.RowCount(); ++r) g.SetRowHeights(r, 20 + r);
        AddCondition(1, u"odd");
        g.SetFilterActive(true);
        ASSERT_EQ(Shown(), (Rows{1, 3, 5, 7, 9}));
        c.Change();
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        Rows all;
        for (Integer r = 1; r < g.RowCount(); ++r) {
            const String number = g.GetCellEx(0, r);
            all.push_back(number.empty() ? 0 : StrToInt(number));
            if (c.OwnHeights && !number.empty()) EXPECT_EQ(g.RowHeights(r), 20 + StrToInt(number)) << "row " << r;
        }
        EXPECT_EQ(all, c.After);
        EXPECT_EQ(g.NumHiddenRows(), 0);
        EXPECT_EQ(g.TotalRowCount(), g.RowCount());
    }
}

// A fixed footer row is never tested: under a filter and the changes made under it, it stays the
// last row, and every data row comes back once.
TEST_F(ExtStringGridFilter, AFixedFooterRowStaysLastThroughFilterAndChanges)
{
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        Rows After;  // the data rows once the filter is off; 0 a new row
    };
    const TCase cases[] = {
        {"nothing", [] {}, {1, 2, 3, 4, 5}},
        {"sorted", [this] { g.SortByColumn(2); }, {5, 2, 3, 4, 1}},
        {"a row added", [this] { g.AddRow(); }, {1, 2, 3, 4, 5, 0}},
        {"the last data row removed", [this] { g.RemoveRows(g.RowCount() - 2, 1); }, {1, 2, 3, 4}},
        {"the filter stacked twice", [this] { g.ApplyFilter(); }, {1, 2, 3, 4, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.Filter()->Clear();
        g.SetFixedFooters(0);
        Fill({{u"odd", u"c"}, {u"even"}, {u"odd", u"b"}, {u"even"}, {u"odd", u"a"}, {u"total"}});
        g.SetCellEx(0, 6, u"99");
        g.SetFixedFooters(1);
        AddCondition(1, u"odd");
        g.SetFilterActive(true);
        ASSERT_EQ(Shown(), (Rows{1, 3, 5, 99}));
        c.Change();
        EXPECT_EQ(g.GetCellEx(1, g.RowCount() - 1), u"total") << "under the filter";
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        Rows all;
        for (Integer r = 1; r < g.RowCount() - 1; ++r) {
            const String number = g.GetCellEx(0, r);
            all.push_back(number.empty() ? 0 : StrToInt(number));
        }
        EXPECT_EQ(all, c.After);
        EXPECT_EQ(g.GetCellEx(1, g.RowCount() - 1), u"total");
        EXPECT_EQ(g.NumHiddenRows(), 0);
    }
}

// Filters over an outline, one node contracted: stacked levels taken back one by one give every
// row back once, in its place, and the contracted node keeps its rows hidden until opened.
TEST_F(ExtStringGridFilter, TakingFiltersBackOverAnOutlineGivesEachRowBackOnce)
{
    // Rows 1..9 numbered in column 0; nodes at 2 (rows 2..5) and 6 (rows 6..8); column 1
    // holds x or y, column 2 p or q.
    Fill({{u"x", u"p"},
          {u"x", u"q"},
          {u"y", u"p"},
          {u"x", u"p"},
          {u"y", u"q"},
          {u"x", u"q"},
          {u"y", u"p"},
          {u"x", u"p"},
          {u"y", u"q"}});
    g.AddNode(2, 4);
    g.AddNode(6, 3);
    g.ContractNode(6);
    ASSERT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 9}));
    AddCondition(1, u"x");
    g.ApplyFilter();
    EXPECT_EQ(Shown(), (Rows{1, 2, 4, 6}));
    g.Filter()->Items(0)->Column = 2;
    g.Filter()->Items(0)->Condition = u"p";
    g.ApplyFilter();
    EXPECT_EQ(Shown(), (Rows{1, 2, 4, 6}));
    g.Filter()->Items(0)->Column = 1;
    g.Filter()->Items(0)->Condition = u"!x";
    g.ApplyFilter();
    EXPECT_EQ(Shown(), (Rows{2, 6})) << "node rows stay";
    EXPECT_TRUE(g.RemoveLastFilter());
    EXPECT_EQ(Shown(), (Rows{1, 2, 4, 6}));
    g.RemoveAllFilters();
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 9}));
    EXPECT_TRUE(g.GetNodeState(6)) << "still contracted";
    g.ExpandAll();
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(g.GetNodeSpan(2), 4);
    EXPECT_EQ(g.GetNodeSpan(6), 3);
    EXPECT_EQ(g.NumHiddenRows(), 0);
}

TEST_F(ExtStringGridFilter, DropDownValuesArePickedLiterally)
{
    const std::vector<String> values = {u"R&D", u"<5", u"x*", u"a=b", u"", u"b c", u"(All)", u"x1", u"R&D"};
    std::vector<std::vector<String>> rows;
    for (const String& v : values) rows.push_back({v});
    Fill(rows);
    g.SetFilterDropDownAuto(true);
    ASSERT_TRUE(g.GetColumnFilter(1));
    TStringList* list = g.FilterList();
    ASSERT_EQ(list->Count(), 9) << "the clear entry and eight distinct values";
    EXPECT_EQ(list->Strings(0), u"(All)");

    std::vector<std::pair<String, String>> selected;
    g.OnFilterSelect = [&](TObject*, Integer, Integer, const String& Name, String& Condition) {
        selected.push_back({Name, Condition});
    };
    for (Integer i = 1; i < list->Count(); ++i) {
        const String value = list->Strings(i);
        Rows expected;
        for (size_t r = 0; r < values.size(); ++r)
            if (values[r] == value) expected.push_back(static_cast<Integer>(r) + 1);
        g.FFilterCol = 1;
        g.ApplyFilterListChoice(i);
        EXPECT_EQ(Shown(), expected) << "picked \"" << StringToUtf8(value) << "\"";
        ASSERT_EQ(g.Filter()->Count(), 1);
        EXPECT_EQ(g.Filter()->Items(0)->Condition, value);
        EXPECT_EQ(g.Filter()->Items(0)->Method, fmLiteral);
        EXPECT_EQ(selected.back(), std::make_pair(value, value));
        EXPECT_EQ(g.FFilterCol, -1);
    }
    g.FFilterCol = 1;
    g.ApplyFilterListChoice(0);  // the clear entry
    EXPECT_EQ(g.Filter()->Count(), 0);
    EXPECT_EQ(Shown().size(), values.size());
}

// A grid as made, its fixed row never set by the program: a choice that switches FixedRowAlways
// on must not let a later row count take that row's fixing away (the header and its filter
// glyph would scroll away); nor may a column count with FixedColAlways.
TEST(ExtStringGridFilterHeader, AChoiceKeepsTheMadeHeaderFixedThroughLaterCounts)
{
    THarness h;
    TFilterGrid g{nullptr};
    g.SetColCount(3);
    for (Integer r = 1; r < g.RowCount(); ++r) g.SetCellEx(1, r, r % 2 ? u"odd" : u"even");
    g.AutoFilterUpdate = true;
    g.SetFilterDropDownAuto(true);
    ASSERT_TRUE(g.GetColumnFilter(1));
    g.FFilterCol = 1;
    g.ApplyFilterListChoice(g.FilterList()->IndexOf(u"odd"));
    ASSERT_TRUE(g.FixedRowAlways);
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.TCustomGrid::FixedRows(), 1);
    g.FixedColAlways = true;
    for (const Integer count : {40, 2, 1, 12}) {
        g.SetRowCount(count);
        g.SetColCount(count + 1);
        EXPECT_EQ(g.TCustomGrid::FixedRows(), count > 1 ? 1 : 0) << count << " rows";
        EXPECT_EQ(g.FixedRows(), 1) << count << " rows";
        EXPECT_EQ(g.TCustomGrid::FixedCols(), 1) << count + 1 << " columns";
    }
}

TEST_F(ExtStringGridFilter, ProgramEntriesStayExpressionsAndHiddenRowsOfferTheirValues)
{
    Fill({{u"3"}, {u"12"}, {u"40"}});
    g.SetFilterDropDownAuto(true);
    g.HideRow(2);
    g.OnGetColumnFilter = [](TObject*, Integer, TStrings* List) { List->Add(u"Big=>10"); };
    ASSERT_TRUE(g.GetColumnFilter(1));
    EXPECT_EQ(g.FilterList()->IndexOf(u"12"), 1) << "a hidden row's value is offered";
    g.FilterIncremental = true;
    g.GetColumnFilter(1);
    EXPECT_EQ(g.FilterList()->IndexOf(u"12"), -1);
    g.UnHideRow(2);

    g.GetColumnFilter(1);
    const Integer big = g.FilterList()->IndexOf(u"Big=>10");
    g.FFilterCol = 1;
    g.ApplyFilterListChoice(big);
    EXPECT_EQ(Shown(), (Rows{2, 3}));
    EXPECT_EQ(g.Filter()->Items(0)->Method, fmExpression);

    g.FFilterCol = -1;
    g.ApplyFilterListChoice(1);  // no drop-down open: ignored
    g.FFilterCol = 1;
    g.ApplyFilterListChoice(99);
    EXPECT_EQ(Shown(), (Rows{2, 3}));
}

// With every data row hidden, the fixed row the base grid keeps (its count taken down) holds the
// caption, no value: the drop-down offers the hidden rows' values alone, with a filter's level
// that hid them all or rows hidden by hand (the caption was offered, and picking it hid every row).
TEST_F(ExtStringGridFilter, WithEveryRowHiddenTheCaptionIsNoValueOfTheColumn)
{
    Fill({{u"a"}, {u"b"}});
    g.SetFilterDropDownAuto(true);
    for (const bool byFilter : {true, false}) {
        if (byFilter) {
            AddCondition(1, u"c");
            g.SetFilterActive(true);
        } else {
            g.HideRows(1, 2);
        }
        ASSERT_EQ(g.RowCount(), 1);
        ASSERT_TRUE(g.GetColumnFilter(1));
        std::vector<String> entries;
        for (Integer i = 0; i < g.FilterList()->Count(); ++i) entries.push_back(g.FilterList()->Strings(i));
        EXPECT_EQ(entries, (std::vector<String>{u"(All)", u"a", u"b"})) << (byFilter ? "by a filter" : "by hand");
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.Filter()->Clear();
        g.UnHideRowsAll();
    }
}

TEST_F(ExtStringGridFilter, NarrowingStacksLevelsAndSparesRowsHiddenOtherwise)
{
    Fill({{u"bat"}, {u"ball"}, {u"cab"}, {u"bar"}, {u"x<y*"}, {u"Bay"}});
    g.HideRow(4);  // a contracted node's row, say
    g.NarrowDown(u"b", 1);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 6}));
    g.NarrowDown(u"ba", 1);
    EXPECT_EQ(Shown(), (Rows{1, 2, 6}));
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 2);
    EXPECT_EQ(g.Filter()->Items(0)->Condition, u"ba");
    EXPECT_EQ(g.Filter()->Items(0)->Method, fmContains);
    g.NarrowDown(u"b", 1);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 6}));
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 1);
    g.NarrowDown(u"", 1);
    EXPECT_EQ(Shown(), (Rows{1, 2, 3, 5, 6}));
    EXPECT_TRUE(g.IsHiddenRow(4)) << "narrowing never shows a row it did not hide";
    EXPECT_EQ(g.FHiddenRows.FilterLevel(), 0);

    g.NarrowDown(u"<y*", 1);  // operators are plain text
    EXPECT_EQ(Shown(), (Rows{5}));
    g.NarrowDown(u"AY", -1);  // the whole row, without case
    EXPECT_EQ(Shown(), (Rows{6}));
    EXPECT_TRUE(g.FixedRowAlways);
}

TEST_F(ExtStringGridFilter, NarrowingTheWholeRowReadsEveryColumnWhileOneIsHidden)
{
    Fill({{u"", u"kiwi"}, {u"lime", u""}, {u"fig", u"pear"}});
    g.HideColumn(1);
    struct Case {
        const char16_t* Text;
        Rows Expected;
    };
    // The displayed count of columns would stop before column 2, the last one.
    for (const Case& c : {Case{u"kiwi", {1}}, Case{u"pear", {3}}, Case{u"lime", {2}}}) {
        g.NarrowDown(c.Text, -1);
        EXPECT_EQ(Shown(), c.Expected) << StringToUtf8(c.Text);
        g.NarrowDown(u"", -1);
    }
}

// A program may narrow with whatever its edit holds: a text pasted whole, typed a character at a
// time, set again unchanged or taken back. After each, the rows shown are exactly those holding
// the text, without case (a character taken back after a text that came in whole took every
// level off and showed every row).
TEST_F(ExtStringGridFilter, NarrowingShowsTheRowsHoldingTheTextHoweverItCameAbout)
{
    const std::vector<String> texts = {u"abc", u"abd", u"ab", u"xab", u"b", u"ABCD", u"cab"};
    std::vector<std::vector<String>> rows;
    for (const String& text : texts) rows.push_back({text});
    Fill(rows);
    const char16_t* steps[] = {u"abc", u"ab", u"a",   u"",   u"b",   u"ab",  u"abc", u"abcd", u"abc",
                               u"ab",  u"ab", u"a",   u"ca", u"c",   u"cab", u"ca",  u"",     u"xab",
                               u"xa",  u"x",  u"abd", u"ab", u"abd", u"ab",  u"a"};
    for (const char16_t* step : steps) {
        g.NarrowDown(step, 1);
        Rows expected;
        for (size_t i = 0; i < texts.size(); ++i)
            if (AnsiUpperCase(texts[i]).find(AnsiUpperCase(step)) != String::npos) expected.push_back(Integer(i) + 1);
        EXPECT_EQ(Shown(), expected) << "after narrowing to '" << StringToUtf8(step) << "'";
    }
}

}  // namespace
}  // namespace gw::test
