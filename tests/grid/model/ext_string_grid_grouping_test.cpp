// The string grid's grouping: header nodes and summary rows by the values of one column, the
// group calculations landing in them, sub-groups, and ungrouping restoring the table.
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/cell_node.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/runtime/convert.h"
#include "platform/ui/forms.h"

#include "platform/runtime/unicode.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

class TGroupGrid : public TExtStringGrid {
public:
    using TExtStringGrid::FGroupColumn;
    using TExtStringGrid::FNumNodes;
    using TExtStringGrid::HasNodes;
    using TExtStringGrid::RowNodeLevel;
    using TExtStringGrid::TExtStringGrid;
};

using Table = std::vector<std::vector<String>>;
using Nodes = std::vector<std::pair<Integer, Integer>>;

// Rows (its first the captions) from column 1 on, below and beside one fixed row and column.
void FillWithCaptions(TGroupGrid& Grid, const Table& Rows)
{
    const Integer width = Integer(Rows.front().size()), height = Integer(Rows.size());
    Grid.SetColCount(width + 1);
    Grid.SetRowCount(height);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(1);
    for (Integer r = 0; r < height; ++r)
        for (Integer c = 0; c < width; ++c) Grid.SetGridCell(c + 1, r, Rows[size_t(r)][size_t(c)]);
}

// The grid holds Rows again as FillWithCaptions put them.
void ExpectHolds(TGroupGrid& Grid, const Table& Rows)
{
    for (Integer r = 0; r < Integer(Rows.size()); ++r)
        for (Integer c = 0; c < Integer(Rows.front().size()); ++c)
            EXPECT_EQ(Grid.GetGridCell(c + 1, r), Rows[size_t(r)][size_t(c)]) << c << "," << r;
}

class ExtStringGridGrouping : public ::testing::Test {
protected:
    THarness h;
    TGroupGrid g{nullptr};

    // Name, city, amount, kind; one fixed row and column.
    void Fill(const Table& Rows)
    {
        g.SetColCount(5);
        g.SetRowCount(Integer(Rows.size()) + 1);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        const std::vector<String> caption{u"Name", u"City", u"Amount", u"Kind"};
        for (Integer c = 1; c < 5; ++c) g.SetGridCell(c, 0, caption[c - 1]);
        for (Integer r = 0; r < Integer(Rows.size()); ++r)
            for (Integer c = 1; c < 5; ++c) g.SetGridCell(c, r + 1, Rows[r][c - 1]);
    }
    void FillCities() { Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}}); }

    Table Texts()
    {
        Table t;
        for (Integer r = 0; r < g.RowCount(); ++r) {
            std::vector<String> row;
            for (Integer c = 1; c < g.ColCount(); ++c) row.push_back(g.GetGridCell(c, r));
            t.push_back(row);
        }
        return t;
    }
    Nodes NodeRows()
    {
        Nodes n;
        for (Integer r = 0; r < g.RowCount(); ++r)
            if (g.IsNode(r)) n.push_back({r, g.GetNodeSpan(r)});
        return n;
    }
    std::vector<Integer> SummaryRows()
    {
        std::vector<Integer> s;
        for (Integer r = 0; r < g.RowCount(); ++r)
            if (g.IsSummary(r)) s.push_back(r);
        return s;
    }
};

TEST_F(ExtStringGridGrouping, GroupMakesAHeaderNodePerRunAndTakesTheColumnOut)
{
    struct Case {
        bool Summary;
        std::vector<String> FirstColumn;
        Nodes Spans;
        std::vector<Integer> Summaries;
    };
    // Every span counts the header and its data rows only, the summary row below never.
    const Case cases[] = {
        {false, {u"Name", u"X", u"a", u"b", u"Y", u"c"}, {{1, 3}, {4, 2}}, {}},
        {true, {u"Name", u"X", u"a", u"b", u"", u"Y", u"c", u""}, {{1, 3}, {5, 2}}, {4, 7}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Summary);
        FillCities();
        g.Grouping()->Summary = k.Summary;
        g.Group(2);
        EXPECT_EQ(g.FGroupColumn, 2);
        EXPECT_EQ(g.ColCount(), 4) << "the grouped column leaves the grid";
        std::vector<String> first;
        for (Integer r = 0; r < g.RowCount(); ++r) first.push_back(g.GetGridCell(1, r));
        EXPECT_EQ(first, k.FirstColumn);
        EXPECT_EQ(g.GetGridCell(2, 0), u"Amount");
        EXPECT_EQ(NodeRows(), k.Spans);
        EXPECT_EQ(SummaryRows(), k.Summaries);
        g.UnGroup();
    }
}

TEST_F(ExtStringGridGrouping, GroupCalculationsLandInEachGroupsOwnSummaryRow)
{
    FillCities();
    g.Grouping()->Summary = true;
    g.Group(2);
    g.GroupSum(2);  // amounts, now in column 2
    EXPECT_EQ(g.GetFloats(2, 4), 3.0) << "X: 1 + 2";
    EXPECT_EQ(g.GetFloats(2, 7), 4.0) << "Y's sum in Y's summary row, inside the grid";
    EXPECT_EQ(g.RowCount(), 8);
    g.GroupCount(3);
    EXPECT_EQ(g.GetGridCell(3, 4), u"2");
    EXPECT_EQ(g.GetGridCell(3, 7), u"1");
    g.UnGroup();
    EXPECT_EQ(g.RowCount(), 4) << "Y's summary row goes too";
    EXPECT_TRUE(SummaryRows().empty());
}

// A float format made for other values ("%d", "%s") cannot take a group's sum: the sums show as
// plain numbers, in the summary rows and in the headers alike, instead of raising half-way.
TEST_F(ExtStringGridGrouping, GroupSumsUnderAFloatFormatForOtherValuesShowPlainNumbers)
{
    for (const bool summary : {true, false}) {
        SCOPED_TRACE(summary);
        FillCities();
        g.FloatFormat = u"%d";
        g.Grouping()->Summary = summary;
        g.Group(2);
        EXPECT_NO_THROW(g.GroupSum(2));
        const Integer x = summary ? 4 : 1, y = summary ? 7 : 4;
        EXPECT_EQ(g.GetGridCell(2, x), u"3") << "X: 1 + 2";
        EXPECT_EQ(g.GetGridCell(2, y), u"4");
        g.UnGroup();
    }
}

// A filter hides rows inside expanded groups while their headers and summary rows stay: each
// group's result covers its shown rows and lands in its own summary row, never in a data row
// of the next group.
TEST_F(ExtStringGridGrouping, GroupCalculationsOverAFilteredGroupKeepToItsShownRows)
{
    Fill({{u"a", u"X", u"1", u"p"},
          {u"b", u"X", u"2", u"q"},
          {u"c", u"X", u"4", u"q"},
          {u"d", u"Y", u"8", u"p"},
          {u"e", u"Y", u"16", u"p"}});
    g.Grouping()->Summary = true;
    g.Group(2);
    ASSERT_EQ(NodeRows(), (Nodes{{1, 4}, {6, 3}}));
    // Columns now: 1 name, 2 amount, 3 kind. Only kind "p" stays shown.
    TFilterData* condition = g.Filter()->Add();
    condition->Column = 3;
    condition->Condition = u"p";
    g.SetFilterActive(true);
    std::vector<String> names;
    for (Integer r = 1; r < g.RowCount(); ++r) names.push_back(g.GetGridCell(1, r));
    ASSERT_EQ(names, (std::vector<String>{u"X", u"a", u"", u"Y", u"d", u"e", u""}));
    ASSERT_EQ(SummaryRows(), (std::vector<Integer>{3, 7}));

    g.GroupSum(2);
    EXPECT_EQ(g.GetGridCell(2, 5), u"8") << "Y's first data row keeps its amount";
    EXPECT_EQ(g.GetFloats(2, 3), 1.0) << "X: its one shown row";
    EXPECT_EQ(g.GetFloats(2, 7), 24.0) << "Y: 8 + 16";
    g.GroupCount(3);
    EXPECT_EQ(g.GetGridCell(3, 3), u"1");
    EXPECT_EQ(g.GetGridCell(3, 7), u"2");
    EXPECT_EQ(g.GetGridCell(3, 5), u"p");
}

// A sub-group contracted inside an expanded group hides rows that are still the group's: each
// calculation of the group gives what it gives with the sub-group expanded (the sub-headers hold
// totals and add no value, but count as rows of the group, as before).
TEST_F(ExtStringGridGrouping, GroupCalculationsCountTheRowsOfAContractedSubGroup)
{
    struct TCase {
        Integer Method;
        double X, Y;  // the results in the two header rows
    };
    const TCase cases[] = {
        {1, 7, 24},  // sum
        {2, 7.0 / 5, 24.0 / 4},  // average, over the sub-headers as well
        {3, 1, 8},  // minimum
        {4, 4, 16},  // maximum
        {5, 5, 4},  // count: two sub-headers and three rows, two and two
    };
    for (const bool contracted : {false, true}) {
        SCOPED_TRACE(contracted ? "sub-groups contracted" : "sub-groups expanded");
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"p"}, {u"c", u"X", u"4", u"q"}, {u"d", u"Y", u"8", u"p"},
              {u"e", u"Y", u"16", u"q"}});
        g.Group(2);
        g.SubGroup(3);
        Integer x = -1, y = -1;
        for (Integer r = 1; r < g.RowCount(); ++r) (g.GetGridCell(1, r) == u"X" ? x : g.GetGridCell(1, r) == u"Y" ? y : r) = r;
        ASSERT_EQ(x, 1);
        ASSERT_EQ(y, 7);
        const Integer yReal = g.RealRowIndex(y);
        // X's first sub-group (a, b) and Y's last (e).
        if (contracted) {
            g.ContractNode(g.RealRowIndex(x + 1));
            g.ContractNode(g.RealRowIndex(g.RowCount() - 2));
            ASSERT_EQ(g.NumHiddenRows(), 3);
        }
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Method);
            g.GroupCalc(2, c.Method);
            EXPECT_DOUBLE_EQ(g.GetFloats(2, x), c.X);
            EXPECT_DOUBLE_EQ(g.GetFloats(2, g.DisplRowIndex(yReal)), c.Y);
        }
        g.ExpandAll();
        g.UnGroup();
    }
}

// The standard deviation reads every data cell of a group as GetFloats does: a word is no number
// and ends the calculation with its error (it was read as 0, and the group got a figure made of
// it), after the groups above it got theirs. A sub-group's header inside the group holds its
// caption, shown over the column by a merged header: it counts as a row without a value.
TEST_F(ExtStringGridGrouping, GroupStdDevReadsEveryDataCellAsANumber)
{
    Fill({{u"a", u"X", u"2", u"p"}, {u"b", u"X", u"4", u"p"}, {u"c", u"Y", u"abc", u"p"}, {u"d", u"Y", u"4", u"p"}});
    g.Group(2);  // X, a, b, Y, c, d
    ASSERT_EQ(g.GetGridCell(1, 4), u"Y");
    EXPECT_THROW(g.GroupStdDev(2), EExtGridError);
    EXPECT_DOUBLE_EQ(g.GetFloats(2, 1), 1) << "X: 2 and 4";
    g.SetGridCell(2, 5, u"6");
    g.GroupStdDev(2);
    EXPECT_DOUBLE_EQ(g.GetFloats(2, 4), 1) << "Y: 6 and 4";
    g.UnGroup();

    Fill({{u"a", u"X", u"2", u"p"}, {u"b", u"X", u"4", u"p"}});
    g.Grouping()->MergeHeader = true;
    g.Group(2);
    g.SubGroup(1);  // X, sub-header a, a, sub-header b, b: the captions merged over column 2
    ASSERT_EQ(g.GetCellEx(2, 2), u"a");
    g.GroupStdDev(2);
    // The mean over the four rows is 6 / 4; the headers add (0 - 1.5)² each: the root of 11 / 4.
    // The merged header shows its caption: the result stands in the header's own cell.
    EXPECT_EQ(g.GetGridCell(2, 1), u"1.66");
    g.UnGroup();
    g.Grouping()->MergeHeader = false;
}

// Summary switched on after grouping without it: no group has a summary row, so each result
// goes to the group's header row, not over the next group's header or into a row past the end
// (which a grown grid would then show).
TEST_F(ExtStringGridGrouping, GroupCalculationsWithoutSummaryRowsLandInTheHeaders)
{
    FillCities();
    g.Group(2);
    g.Grouping()->Summary = true;
    g.GroupSum(2);  // amounts
    EXPECT_EQ(g.GetFloats(2, 1), 3.0) << "X: 1 + 2";
    EXPECT_EQ(g.GetFloats(2, 4), 4.0) << "Y's header has its own result, not X's";
    EXPECT_EQ(g.GetGridCell(2, 5), u"4") << "Y's data row keeps its amount";
    EXPECT_EQ(g.RowCount(), 6);
    g.SetRowCount(7);
    EXPECT_EQ(g.GetGridCell(2, 6), u"") << "nothing written past the last row";
}

// A merged header row shows its caption from the merge's base cell in column 1: a result for
// another column goes into that column's own cell, not over the caption. Written through the
// merge, it replaced the caption, and ungrouping gave the group's rows the result as their city.
TEST_F(ExtStringGridGrouping, GroupCalculationsKeepTheCaptionOfAMergedHeader)
{
    struct TCase {
        Integer Method;
        String X, Y;  // the results in the two header rows' amount cells
    };
    const TCase cases[] = {{1, u"3.00", u"4.00"}, {5, u"2", u"1"}, {6, u"0.00", u"0.00"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Method);
        FillCities();
        const Table before = Texts();
        g.Grouping()->MergeHeader = true;
        g.Group(2);
        g.GroupCalc(2, c.Method);
        // Rows: X, a, b, Y, c.
        EXPECT_EQ(g.GetGridCell(1, 1), u"X");
        EXPECT_EQ(g.GetGridCell(1, 4), u"Y");
        EXPECT_EQ(g.GetGridCell(2, 1), c.X);
        EXPECT_EQ(g.GetGridCell(2, 4), c.Y);
        EXPECT_EQ(g.GetGridCell(2, 2), u"1") << "a data row keeps its amount";
        g.UnGroup();
        for (Integer r = 1; r < 4; ++r) EXPECT_EQ(g.GetGridCell(2, r), before[size_t(r)][1]) << r;
    }
}

// A node of span 0 heads the rows up to the next node (or the footer rows): its group's result
// covers them, as a spanned node's does, and the walk goes on at the next node. The footer rows
// are no group's rows: a node whose span reaches them (made before the footer row came) ends at
// the last data row, its rows read by real index too while a contracted sub-group hides some.
TEST_F(ExtStringGridGrouping, GroupCalculationsCoverEachGroupsRowsUpToTheNextNodeNotTheFooterRows)
{
    Fill({{u"A", u"", u"", u""},
          {u"a", u"", u"1", u""},
          {u"b", u"", u"2", u""},
          {u"B", u"", u"", u""},
          {u"c", u"", u"4", u""},
          {u"d", u"", u"8", u""},
          {u"C", u"", u"", u""},
          {u"e", u"", u"16", u""},
          {u"f", u"", u"32", u""},
          {u"Total", u"", u"1000", u""}});
    g.SetFixedFooters(1);
    struct TLayout {
        const char* Name;
        Integer SpanA, SpanB, SpanC;
    };
    struct TCase {
        Integer Method;
        double A, B, C;  // the results in the three header rows
    };
    const TCase cases[] = {
        {1, 3, 12, 48},  // sum
        {2, 1.5, 6, 24},  // average
        {3, 1, 4, 16},  // minimum
        {4, 2, 8, 32},  // maximum
        {5, 2, 2, 2},  // count
    };
    for (const TLayout& l : {TLayout{"spans of 0", 0, 3, 0}, TLayout{"C's span reaching the footer row", 3, 3, 4}}) {
        SCOPED_TRACE(l.Name);
        g.RemoveAllNodes();
        g.AddNode(1, l.SpanA);
        g.AddNode(4, l.SpanB);
        g.AddNode(7, l.SpanC);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Method);
            g.GroupCalc(3, c.Method);
            EXPECT_EQ(g.GetFloats(3, 1), c.A);
            EXPECT_EQ(g.GetFloats(3, 4), c.B);
            EXPECT_EQ(g.GetFloats(3, 7), c.C) << "up to the footer row, the footer's 1000 none of C's";
            EXPECT_EQ(g.GetGridCell(3, 2), u"1") << "no data row written";
            EXPECT_EQ(g.GetGridCell(3, 9), u"32");
            EXPECT_EQ(g.GetGridCell(3, 10), u"1000");
        }
    }
    Integer customTo = -1;
    g.OnGroupCalc = [&](TObject*, Integer, Integer, Integer ToRow, double&) { customTo = ToRow; };
    g.GroupCustomCalc(3);
    EXPECT_EQ(customTo, 9) << "the custom calculation is handed C's rows alone";
    g.AddNode(8, 2);
    g.ContractNode(8);
    g.GroupSum(3);
    EXPECT_EQ(g.GetFloats(3, 7), 48.0) << "C's rows by real index";
    EXPECT_EQ(g.GetGridCell(3, 9), u"1000");
}

// With Summary switched on after grouping, the last group's result goes to its header, not over
// the footer row below the group.
TEST_F(ExtStringGridGrouping, GroupCalculationsWithoutSummaryRowsLeaveTheFooterRowBelowAlone)
{
    Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"", u"", u"1000", u""}});
    g.SetFixedFooters(1);
    g.Group(2);
    g.Grouping()->Summary = true;
    g.GroupSum(2);  // amounts
    EXPECT_EQ(g.GetFloats(2, 4), 4.0) << "Y's header has its result";
    EXPECT_EQ(g.GetGridCell(2, 6), u"1000") << "the footer row keeps its text";
}

// A group calculation sets a visible footer's calculation of its column to its own kind, and the
// footer totals the column at once; the methods without a footer kind, and a hidden footer, leave
// the footer's calculations as they were.
TEST_F(ExtStringGridGrouping, GroupCalculationsSetAVisibleFootersCalculationOfTheirColumn)
{
    using TCalc = void (TExtStringGrid::*)(Integer);
    struct Case {
        TCalc Calc;
        TColumnCalcType Footer;
        const char16_t* Total;
    };
    const Case cases[] = {
        {&TExtStringGrid::GroupSum, acSUM, u"7.00"},      {&TExtStringGrid::GroupAvg, acAVG, nullptr},
        {&TExtStringGrid::GroupMin, acMIN, u"1.00"},      {&TExtStringGrid::GroupMax, acMAX, u"4.00"},
        {&TExtStringGrid::GroupCount, acCOUNT, nullptr},  {&TExtStringGrid::GroupCustomCalc, acNONE, u""},
        {&TExtStringGrid::GroupDistinct, acNONE, u""},    {&TExtStringGrid::GroupStdDev, acNONE, u""},
    };
    for (const Case& k : cases) {
        for (const bool visible : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(k.Footer) << " visible " << visible);
            // The last row is the footer's.
            Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"", u"", u"", u""}});
            g.FloatingFooter()->SetVisible(visible);
            g.Group(2);
            g.FloatingFooter()->SetColumnCalc(3, acMAX);  // kinds, now in column 3
            (g.*k.Calc)(2);                               // amounts, now in column 2
            const Integer footer = g.RowCount() - 1;
            EXPECT_EQ(g.FloatingFooter()->GetColumnCalc(2), visible ? k.Footer : acNONE);
            EXPECT_EQ(g.FloatingFooter()->GetColumnCalc(3), acMAX) << "another column's calculation stays";
            // The footer's average and count go over the header rows too: only the totals that
            // pass them over are compared.
            if (visible && k.Total) EXPECT_EQ(g.GetGridCell(2, footer), k.Total);
            // The footer row's cells keep their calculations through a new fill.
            g.FloatingFooter()->SetColumnCalc(2, acNONE);
            g.FloatingFooter()->SetColumnCalc(3, acNONE);
            g.UnGroup();
            g.FloatingFooter()->SetVisible(false);
        }
    }
}

TEST_F(ExtStringGridGrouping, GroupingTheFirstColumnLeavesTheHeadersInColumnOne)
{
    Fill({{u"a", u"X", u"1", u"p"}, {u"a", u"Y", u"2", u"q"}, {u"b", u"Y", u"4", u"p"}});
    g.Group(1);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 2}}));
    EXPECT_EQ(g.GetGridCell(1, 1), u"a");
    EXPECT_EQ(g.GetGridCell(1, 2), u"X");
    EXPECT_EQ(g.GetGridCell(1, 4), u"b");
    EXPECT_EQ(g.GetGridCell(1, 0), u"City");
}

TEST_F(ExtStringGridGrouping, HeaderAndSummaryRowsTakeTheirLookWholeOrMerged)
{
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged);
        FillCities();
        g.Grouping()->Summary = true;
        g.Grouping()->MergeHeader = merged;
        g.Grouping()->MergeSummary = merged;
        g.Grouping()->HeaderColor = clYellow;
        g.Grouping()->SummaryColor = clLime;
        g.Group(2);
        // Rows: X, a, b, summary, Y, c, summary.
        for (Integer r : {1, 5}) {
            EXPECT_EQ(g.GetColors(1, r), clYellow) << r;
            EXPECT_EQ(g.IsMergedCell(1, r), merged) << r;
        }
        for (Integer r : {4, 7}) {
            EXPECT_EQ(g.GetColors(1, r), clLime) << r;
            EXPECT_EQ(g.IsMergedCell(1, r), merged) << r;
        }
        for (Integer r : {2, 3, 6}) {
            EXPECT_NE(g.GetColors(1, r), clYellow) << r;
            EXPECT_NE(g.GetColors(1, r), clLime) << r;
            EXPECT_FALSE(g.IsMergedCell(1, r)) << r;
        }
        g.UnGroup();
        for (Integer r = 1; r < g.RowCount(); ++r) {
            EXPECT_NE(g.GetColors(1, r), clYellow) << r;
            EXPECT_NE(g.GetColors(1, r), clLime) << r;
        }
    }
}

TEST_F(ExtStringGridGrouping, AFooterRowStaysBelowTheGroupsAndGetsItsTextBack)
{
    FillCities();
    g.SetRowCount(g.RowCount() + 1);
    g.SetGridCell(1, 4, u"Total");
    g.SetGridCell(2, 4, u"cities");
    g.SetFixedFooters(1);
    g.Grouping()->Summary = true;
    const Table before = Texts();
    g.Group(2);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {5, 2}}));
    EXPECT_EQ(SummaryRows(), (std::vector<Integer>{4, 7}));
    EXPECT_EQ(g.GetGridCell(1, g.RowCount() - 1), u"Total");
    g.UnGroup();
    EXPECT_EQ(Texts(), before);
}

// Every fixed row above and every footer row gets its text of the grouped column back, not only
// the first and the last: the column goes while grouped.
TEST_F(ExtStringGridGrouping, EveryFixedAndFooterRowGetsItsTextOfTheGroupedColumnBack)
{
    struct TCase {
        Integer Headers, Footers;
        bool Summary;
    };
    for (const TCase k : {TCase{2, 2, false}, TCase{3, 1, true}, TCase{1, 3, true}, TCase{2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << k.Headers << " headers, " << k.Footers << " footers");
        const Table rows{{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}};
        g.SetFixedFooters(0);
        g.SetColCount(5);
        g.SetRowCount(k.Headers + Integer(rows.size()) + k.Footers);
        g.SetFixedCols(1);
        g.SetFixedRows(k.Headers);
        for (Integer r = 0; r < g.RowCount(); ++r)
            for (Integer c = 1; c < 5; ++c) g.SetGridCell(c, r, u"f" + IntToStr(r) + u"," + IntToStr(c));
        for (Integer r = 0; r < Integer(rows.size()); ++r)
            for (Integer c = 1; c < 5; ++c) g.SetGridCell(c, k.Headers + r, rows[std::size_t(r)][std::size_t(c - 1)]);
        g.SetFixedFooters(k.Footers);
        g.Grouping()->Summary = k.Summary;
        const Table before = Texts();
        g.Group(2);
        g.UnGroup();
        EXPECT_EQ(Texts(), before);
    }
}

// A grid whose only normal row is its footer has nothing to group: no header node (it would span
// no row), no summary row, the column stays. A hidden data row above the footer is still grouped.
TEST_F(ExtStringGridGrouping, AGridOfAFooterAloneIsNotGrouped)
{
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary);
        Fill({{u"Total", u"all", u"9", u""}});
        g.SetFixedFooters(1);
        g.Grouping()->Summary = summary;
        const Table before = Texts();
        g.Group(2);
        EXPECT_EQ(g.FGroupColumn, -1);
        EXPECT_EQ(g.FNumNodes, 0);
        EXPECT_FALSE(g.HasNodes());
        EXPECT_EQ(Texts(), before);
        EXPECT_TRUE(SummaryRows().empty());

        Fill({{u"a", u"X", u"1", u"p"}, {u"Total", u"all", u"9", u""}});
        g.SetFixedFooters(1);
        const Table withRow = Texts();
        g.HideRow(1);
        g.Group(2);
        EXPECT_EQ(g.FGroupColumn, 2);
        EXPECT_TRUE(g.HasNodes());
        g.UnGroup();
        g.UnHideRowsAll();
        EXPECT_EQ(Texts(), withRow);
        g.SetFixedFooters(0);
    }
}

// With only the footer rows shown (every data row hidden or filtered out), grouping and
// sub-grouping leave the current cell off the footer row, parked past the last cell: typing or
// removing "the current row" would reach the footer. With a row shown it goes to the first one.
TEST_F(ExtStringGridGrouping, TheCurrentRowKeepsOffTheFooterRows)
{
    struct Case {
        const char* What;
        std::function<void(TGroupGrid&)> Run;
        bool OnDataRow;  // else parked
    };
    const auto filterAll = [](TGroupGrid& G) {
        TFilterData* condition = G.Filter()->Add();
        condition->Column = 1;
        condition->Condition = u"none";
        G.SetFilterActive(true);
    };
    const Case cases[] = {
        {"every data row hidden, sub-grouped", [](TGroupGrid& G) { G.HideRows(1, 3); G.SubGroup(3); }, false},
        {"every data row filtered out, sub-grouped", [&](TGroupGrid& G) { filterAll(G); G.SubGroup(3); }, false},
        {"grouped, every row hidden, sub-grouped",
         [](TGroupGrid& G) {
             G.Group(2);
             G.HideRows(1, G.RowCount() - 2);
             G.SubGroup(3);
         },
         false},
        {"every data row hidden, grouped: the headers are shown", [](TGroupGrid& G) { G.HideRows(1, 3); G.Group(2); },
         true},
        {"sub-grouped with the rows shown", [](TGroupGrid& G) { G.SubGroup(3); }, true},
    };
    for (const bool floating : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.What << (floating ? ", floating footer" : ", fixed footer"));
            Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"Total", u"", u"7", u""}});
            if (floating)
                g.FloatingFooter()->SetVisible(true);
            else
                g.SetFixedFooters(1);
            g.SetRowEx(2);
            k.Run(g);
            const Integer firstFooter = g.RowCount() - g.FixedFooters();
            if (k.OnDataRow) {
                EXPECT_GE(g.Row(), g.FixedRows());
                EXPECT_LT(g.Row(), firstFooter);
            } else {
                EXPECT_GE(g.Row(), g.RowCount()) << "parked past the last row";
            }
            EXPECT_EQ(g.GetGridCell(1, g.RowCount() - 1), u"Total");
            g.Filter()->Clear();
            g.SetFilterActive(false);
            g.UnHideRowsAll();
            g.SubUnGroup(3);
            g.UnGroup();
            g.FloatingFooter()->SetVisible(false);
            g.SetFixedFooters(0);
        }
    }
}

// The footer's calculations live in the footer row's cells: while a column is grouped (taken out)
// every other column keeps its own, and ungrouping gives every column its own back, the grouped
// one too.
TEST_F(ExtStringGridGrouping, EveryColumnKeepsItsFooterCalculationThroughGrouping)
{
    const TColumnCalcType calcs[] = {acNONE, acCOUNT, acMAX, acSUM, acMIN};  // columns 0 .. 4
    struct Case {
        Integer Column;
        bool Floating, Summary;
    };
    for (const Case k : {Case{2, true, false}, Case{2, false, true}, Case{1, true, true}, Case{4, false, false},
                         Case{3, true, false}}) {
        SCOPED_TRACE(testing::Message() << "column " << k.Column << (k.Floating ? ", floating" : ", fixed")
                                        << (k.Summary ? ", summaries" : ""));
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"Total", u"", u"", u""}});
        const Integer footer = g.RowCount() - 1;
        for (Integer c = 1; c < 5; ++c) g.GetCellProperties(c, footer)->CalcType = calcs[c];
        if (k.Floating)
            g.FloatingFooter()->SetVisible(true);
        else
            g.SetFixedFooters(1);
        g.Grouping()->Summary = k.Summary;
        g.Group(k.Column);
        ASSERT_EQ(g.FGroupColumn, k.Column);
        for (Integer c = 1; c < g.ColCount(); ++c)
            EXPECT_EQ(g.FloatingFooter()->GetColumnCalc(c), calcs[c < k.Column ? c : c + 1]) << "grouped, column " << c;
        g.UnGroup();
        ASSERT_EQ(g.RowCount(), 5);
        for (Integer c = 1; c < 5; ++c) EXPECT_EQ(g.FloatingFooter()->GetColumnCalc(c), calcs[c]) << "ungrouped, column " << c;
        if (k.Floating) EXPECT_EQ(g.GetGridCell(3, 4), u"7.00") << "the amounts summed in their own column";
        g.FloatingFooter()->SetVisible(false);
        g.SetFixedFooters(0);
        g.Grouping()->Summary = false;
        for (Integer c = 1; c < 5; ++c) g.GetCellProperties(c, 4)->CalcType = acNONE;
    }
}

TEST_F(ExtStringGridGrouping, WithExpandOneOnlyTheFirstGroupStaysOpen)
{
    FillCities();
    g.CellNode()->ExpandOne = true;
    g.Group(2);
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_TRUE(g.GetNodeState(4));
    EXPECT_EQ(g.RowCount(), 5) << "Y's data row is hidden";
    g.UnGroup();
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.GetGridCell(2, 3), u"Y");
    EXPECT_TRUE(g.CellNode()->ExpandOne) << "switched back on";
    EXPECT_EQ(g.FNumNodes, 0);
}

TEST_F(ExtStringGridGrouping, UnGroupRestoresTheTable)
{
    struct Case {
        bool Summary, MergeHeader, MergeSummary, AutoSort;
        Integer Column;
    };
    const Case cases[] = {
        {false, false, false, true, 2}, {true, false, false, true, 2}, {true, true, true, true, 2},
        {false, true, false, false, 4}, {true, false, true, false, 4}, {true, false, false, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Summary << k.MergeHeader << k.MergeSummary << k.AutoSort << k.Column);
        // Already in order of every grouped column, or with the sort off: ungrouping gives the
        // rows back as they were (kind p, q, p makes three groups unsorted).
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}});
        g.Grouping()->Summary = k.Summary;
        g.Grouping()->MergeHeader = k.MergeHeader;
        g.Grouping()->MergeSummary = k.MergeSummary;
        g.Grouping()->HeaderColor = clYellow;
        g.SortSettings()->AutoSortForGrouping = k.AutoSort;
        g.SetColWidths(k.Column, 77);
        const Table before = Texts();
        g.Group(k.Column);
        EXPECT_GT(g.FNumNodes, 0);
        g.UnGroup();
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(g.ColWidths(k.Column), 77);
        EXPECT_EQ(g.FGroupColumn, -1);
        EXPECT_EQ(g.FNumNodes, 0);
        EXPECT_TRUE(NodeRows().empty());
        EXPECT_TRUE(SummaryRows().empty());
        for (Integer r = 1; r < g.RowCount(); ++r) EXPECT_FALSE(g.IsMergedCell(1, r)) << r;
    }
}

// Group's header rows are nodes, and UnGroup takes every node for one: an outline the grid had of
// its own would lose its node rows, the user's data, to the ungrouping. A grid with nodes, open or
// contracted, is not grouped; once they are gone it is.
TEST_F(ExtStringGridGrouping, AGridWithNodesOfItsOwnIsNotGrouped)
{
    for (const bool contracted : {false, true}) {
        SCOPED_TRACE(contracted);
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"8", u"q"}});
        g.AddNode(2, 2);
        if (contracted) g.ContractNode(2);
        const Table before = Texts();
        const Nodes nodes = NodeRows();
        g.Group(2);
        g.SetGroupColumn(2);
        EXPECT_EQ(g.FGroupColumn, -1);
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(NodeRows(), nodes);
        g.UnGroup();
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(NodeRows(), nodes);
        g.RemoveAllNodes();
    }
    g.Group(2);
    EXPECT_EQ(g.FGroupColumn, 2);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 3}}));

    // A node row removed with its row (the node count is left as it was) leaves nothing in the
    // way; a node row hidden is still found.
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed);
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"8", u"q"}});
        g.AddNode(2, 2);
        if (removed)
            g.RemoveRows(2, 1);
        else
            g.HideRow(2);
        const Table before = Texts();
        g.Group(2);
        EXPECT_EQ(g.FGroupColumn, removed ? 2 : -1);
        if (!removed) EXPECT_EQ(Texts(), before);
        g.UnGroup();
        g.RemoveAllNodes();
    }
}

// Nodes the program adds after grouping are not the grouping's: ungrouping ends them as it ends
// every node, but their rows are the program's data and stay, taking their group's value back.
// A node over a and b (contracted or not), one on c, and one on a row e added below the groups;
// with a hidden row (d) the rows go back in turns, without one in one step. The node rows hidden
// when ungrouping (a contracted node hiding b besides) end alike, their blocks a level less deep.
TEST_F(ExtStringGridGrouping, UnGroupKeepsTheRowsOfNodesAddedAfterGrouping)
{
    struct Case {
        bool Summary, Contracted, HideD, HideNodeRows;
    };
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
        {true, true, false, false},   {false, false, true, false}, {true, true, true, false},
        {false, false, false, true},  {true, true, false, true},   {true, false, true, true},
    };
    const auto rowOf = [this](const String& Name) {
        for (Integer r = 1; r < g.RowCount(); ++r)
            if (g.GetGridCell(1, r) == Name) return g.RealRowIndex(r);
        return Integer(-1);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Summary << k.Contracted << k.HideD << k.HideNodeRows);
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"8", u"q"}});
        g.Grouping()->Summary = k.Summary;
        Table expected = Texts();
        expected.push_back({u"e", u"Y", u"", u""});
        if (k.HideD) g.HideRow(4);
        g.Group(2);
        ASSERT_EQ(g.FGroupColumn, 2);
        g.AddNode(rowOf(u"a"), 2);
        g.AddNode(rowOf(u"c"), 1);
        g.SetRowCount(g.RowCount() + 1);
        // (A row count raised again shows what the cells held before.)
        for (Integer c = 1; c < g.ColCount(); ++c) g.SetGridCell(c, g.RowCount() - 1, c == 1 ? u"e" : u"");
        g.AddNode(g.RealRowIndex(g.RowCount() - 1), 1);
        if (k.Contracted) g.ContractNode(rowOf(u"a"));
        if (k.HideNodeRows)
            for (const String& name : {u"a", u"c", u"e"}) g.HideRow(rowOf(name));
        g.UnGroup();
        EXPECT_EQ(g.FNumNodes, 0);
        g.UnHideRowsAll();
        EXPECT_EQ(Texts(), expected);
        EXPECT_TRUE(NodeRows().empty());
        EXPECT_TRUE(SummaryRows().empty());
        EXPECT_FALSE(g.HasNodes());
        for (Integer r = 0; r < g.RowCount(); ++r) EXPECT_EQ(g.RowNodeLevel(r), 0) << r;
        // Nothing is left in the way of grouping again.
        g.Group(2);
        EXPECT_EQ(g.FGroupColumn, 2);
        g.UnGroup();
        g.Grouping()->Summary = false;
    }
}

// Header and summary rows the program hides after grouping are the grouping's all the same:
// UnGroup takes them out as it takes the shown ones, and each group's rows (shown or hidden) get
// their own group's value back, not the one of the last header shown above them. A contracted
// header hidden holds its rows hidden besides.
TEST_F(ExtStringGridGrouping, UnGroupTakesOutHiddenHeaderAndSummaryRows)
{
    struct Case {
        const char* What;
        bool Summary, MergeHeader, ContractFirst;
        std::vector<String> Hide;  // header texts and data names, found in column 1
        bool HideSummaries;
    };
    const Case cases[] = {
        {"the second header", false, false, false, {u"Y"}, false},
        {"the first header, with summaries", true, false, false, {u"X"}, false},
        {"both headers merged, and a data row", true, true, false, {u"X", u"c", u"Y"}, false},
        {"the summary rows only", true, false, false, {}, true},
        {"a contracted header and the summaries", true, false, true, {u"Y"}, true},
        {"the last group's header and summary", true, true, false, {u"Z"}, true},
    };
    const auto rowOf = [this](const String& Name) {
        for (Integer r = 1; r < g.RowCount(); ++r)
            if (g.GetGridCell(1, r) == Name) return g.RealRowIndex(r);
        return Integer(-1);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"},
              {u"d", u"Y", u"8", u"q"}, {u"e", u"Z", u"9", u"p"}});
        g.Grouping()->Summary = k.Summary;
        g.Grouping()->MergeHeader = k.MergeHeader;
        const Table before = Texts();
        g.Group(2);
        ASSERT_EQ(g.FGroupColumn, 2);
        if (k.ContractFirst) g.ContractNode(rowOf(k.Hide.front()));
        std::vector<Integer> hide;
        for (const String& name : k.Hide) hide.push_back(rowOf(name));
        if (k.HideSummaries)
            for (const Integer s : SummaryRows()) hide.push_back(g.RealRowIndex(s));
        std::sort(hide.begin(), hide.end());
        for (auto r = hide.rbegin(); r != hide.rend(); ++r) {
            ASSERT_GE(*r, 0);
            g.HideRow(*r);
        }
        g.UnGroup();
        EXPECT_EQ(g.FGroupColumn, -1);
        EXPECT_EQ(g.FNumNodes, 0);
        g.UnHideRowsAll();
        EXPECT_EQ(Texts(), before);
        EXPECT_TRUE(NodeRows().empty());
        EXPECT_TRUE(SummaryRows().empty());
        for (Integer r = 0; r < g.RowCount(); ++r) {
            EXPECT_EQ(g.RowNodeLevel(r), 0) << r;
            for (Integer c = 1; c < g.ColCount(); ++c) EXPECT_FALSE(g.IsMergedCell(c, r)) << c << "," << r;
        }
        g.Grouping()->Summary = false;
        g.Grouping()->MergeHeader = false;
    }
}

// Sub-headers the program hides after sub-grouping go the same way, whether SubUnGroup takes the
// sub-grouping back or UnGroup does: no sub-header left, each row its own sub-group's value.
TEST_F(ExtStringGridGrouping, SubUnGroupTakesOutHiddenSubHeaders)
{
    struct Case {
        const char* What;
        std::vector<std::size_t> Hide;  // which sub-headers, in order from the top
        bool ByUnGroup, ContractFirst;
    };
    const Case cases[] = {
        {"the second, by SubUnGroup", {1}, false, false},
        {"every one, by UnGroup", {0, 1, 2, 3}, true, false},
        {"a contracted one, by SubUnGroup", {0}, false, true},
        {"a contracted one, by UnGroup", {2}, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"8", u"q"}});
        const Table before = Texts();
        g.Group(2);
        const Table grouped = Texts();
        const Nodes groupNodes = NodeRows();
        g.SubGroup(3);
        std::vector<Integer> subHeaders;
        for (Integer r = 1; r < g.RowCount(); ++r)
            if (g.IsNode(r) && g.GetGridCell(1, r).empty()) subHeaders.push_back(g.RealRowIndex(r));
        ASSERT_EQ(subHeaders.size(), 4u);
        if (k.ContractFirst) g.ContractNode(subHeaders[k.Hide.front()]);
        for (const std::size_t i : k.Hide) g.HideRow(subHeaders[i]);
        if (k.ByUnGroup) {
            g.UnGroup();
            EXPECT_EQ(g.FNumNodes, 0);
            g.UnHideRowsAll();
            EXPECT_EQ(Texts(), before);
            EXPECT_TRUE(NodeRows().empty());
        } else {
            g.SubUnGroup(3);
            g.UnHideRowsAll();
            EXPECT_EQ(Texts(), grouped);
            EXPECT_EQ(NodeRows(), groupNodes);
            g.UnGroup();
            EXPECT_EQ(Texts(), before);
        }
    }
}

// A sub-grouping of the grid's last column puts its captions past the grid, where merged headers
// merge nothing: taking it back must not ask to split a cell the grid does not have.
// The captions of a sub-grouping of the last column stand past the grid: with merged header or
// summary rows and their colours there is no cell there to merge or to colour (coloured, the
// sub-grouping stopped half way with "cell lies outside the grid").
TEST_F(ExtStringGridGrouping, SubUnGroupOfTheLastColumnTakesBackMergedHeadersToo)
{
    struct TLook {
        const char* Name;
        bool MergeHeader, MergeSummary;
        TColor Color;  // of the header and the summary rows
    };
    const TLook looks[] = {
        {"plain", false, false, clNone},
        {"merged", true, false, clNone},
        {"merged and coloured", true, false, clYellow},
        {"merged summary, coloured", false, true, clYellow},
    };
    for (const TLook& look : looks)
        for (const Integer column : {2, 3}) {
            SCOPED_TRACE(testing::Message() << look.Name << ", column " << column);
            Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"8", u"q"}});
            const Table before = Texts();
            g.Grouping()->MergeHeader = look.MergeHeader;
            g.Grouping()->Summary = look.MergeSummary;
            g.Grouping()->MergeSummary = look.MergeSummary;
            g.Grouping()->HeaderColor = look.Color;
            g.Grouping()->SummaryColor = look.Color;
            g.Group(2);
            const Table grouped = Texts();
            ASSERT_EQ(g.ColCount(), 4);
            ASSERT_NO_THROW(g.SubGroup(column));
            EXPECT_EQ(NodeRows().size(), 6u) << "two groups of two sub-groups";
            g.SubUnGroup(column);
            EXPECT_EQ(Texts(), grouped);
            g.UnGroup();
            EXPECT_EQ(Texts(), before);
        }
}

// A column sub-grouped once holds its values in its sub-headers: sub-grouping it again leaves the
// grid as it is, and the values come back whether taken back by SubUnGroup or by UnGroup.
TEST_F(ExtStringGridGrouping, SubGroupingAColumnTwiceKeepsItsValues)
{
    for (const bool byUnGroup : {false, true}) {
        SCOPED_TRACE(byUnGroup ? "UnGroup" : "SubUnGroup");
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"8", u"q"}});
        const Table before = Texts();
        g.Group(2);
        const Table grouped = Texts();
        g.SubGroup(3);
        const Table subGrouped = Texts();
        const Nodes subNodes = NodeRows();
        g.SubGroup(3);
        EXPECT_EQ(Texts(), subGrouped);
        EXPECT_EQ(NodeRows(), subNodes);
        if (byUnGroup) {
            g.UnGroup();
            EXPECT_EQ(Texts(), before);
        } else {
            g.SubUnGroup(3);
            EXPECT_EQ(Texts(), grouped);
            g.UnGroup();
            EXPECT_EQ(Texts(), before);
        }
    }
}

// A shown form holding a grid of four columns and Rows rows, one fixed row and one fixed column,
// so that cell controls are placed; the grid belongs to the form.
TExtStringGrid* ShownGridOfRows(Integer Rows, TForm*& Form)
{
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 500, 400);
    auto* grid = new TExtStringGrid(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 480, 380);
    Form->Show();
    grid->SetColCount(4);
    grid->SetRowCount(Rows);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    return grid;
}

// A control placed in a cell while the grid is grouped stays over its row's cell once the header
// rows above it are gone again.
TEST(ExtStringGridGroupingControls, ACellControlStaysOverItsRowThroughUngrouping)
{
    THarness h;
    TForm* form = nullptr;
    TExtStringGrid* grid = ShownGridOfRows(5, form);
    const std::vector<const char16_t*> keys = {u"K", u"a", u"b", u"b", u"c"};
    for (Integer r = 0; r < 5; ++r) {
        grid->SetCells(1, r, IntToStr(r));
        grid->SetCells(3, r, keys[size_t(r)]);
    }
    grid->Group(3);
    ASSERT_EQ(grid->Cells(1, 5), u"3");  // below the headers of groups a and b
    auto* button = new TButton(grid);
    grid->SetCellControls(1, 5, button);
    grid->UnGroup();
    ASSERT_EQ(grid->Cells(1, 3), u"3");
    EXPECT_EQ(grid->GetCellControls(1, 3), button);
    grid->CellControlsUpdate(false);
    EXPECT_TRUE(button->Visible());
    EXPECT_EQ(button->Top(), grid->CellRect(1, 3).Top - 1);
    grid->RemoveRows(1, 1);  // the controls below a removal move up with their rows
    grid->CellControlsUpdate(false);
    EXPECT_EQ(button->Top(), grid->CellRect(1, 2).Top - 1);
    delete form;
}

TEST_F(ExtStringGridGrouping, KindPQPUnsortedMakesThreeGroups)
{
    FillCities();
    g.SortSettings()->AutoSortForGrouping = false;
    g.Group(4);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 2}, {3, 2}, {5, 2}}));
    EXPECT_EQ(g.GetGridCell(1, 5), u"p");
    EXPECT_EQ(g.GetGridCell(1, 6), u"c");
}

TEST_F(ExtStringGridGrouping, TheSortForGroupingBringsEqualValuesTogether)
{
    FillCities();
    g.Group(4);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 2}}));
    EXPECT_EQ(g.GetGridCell(1, 1), u"p");
    EXPECT_EQ(g.GetGridCell(1, 4), u"q");
}

TEST_F(ExtStringGridGrouping, NothingHappensForAFixedColumnOrWhenUngrouped)
{
    FillCities();
    const Table before = Texts();
    g.Group(0);
    g.UnGroup();
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(g.FGroupColumn, -1);
    EXPECT_EQ(g.FNumNodes, 0);
}

// Column 0 holds the nodes, and a group column of 0 is one UnGroup never takes back: without
// fixed columns it is refused as it is with them, instead of taking column 0 out for good.
TEST_F(ExtStringGridGrouping, ColumnZeroIsNoGroupColumnWithoutFixedColumns)
{
    FillCities();
    g.SetFixedCols(0);
    for (Integer r = 0; r < g.RowCount(); ++r) g.SetGridCell(0, r, u"k");
    const Table before = Texts();
    g.Group(0);
    EXPECT_EQ(g.FGroupColumn, -1);
    EXPECT_EQ(g.FNumNodes, 0);
    g.UnGroup();
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(g.GetGridCell(0, 1), u"k");
}

// A column outside the grid (the last real column is 4) groups nothing: no header row, no group
// column that an ungrouping would put back as a new column or fail on.
TEST_F(ExtStringGridGrouping, NothingHappensForAColumnOutsideTheGrid)
{
    for (const Integer col : {5, 6, 1000}) {
        FillCities();
        const Table before = Texts();
        g.Group(col);
        EXPECT_EQ(g.FGroupColumn, -1) << col;
        EXPECT_EQ(g.FNumNodes, 0) << col;
        EXPECT_EQ(Texts(), before) << col;
        g.Group(2);
        g.SubGroup(col);
        EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 2}})) << col;
        g.UnGroup();
        EXPECT_EQ(g.ColCount(), 5) << col;
        EXPECT_EQ(Texts(), before) << col;
    }
}

TEST_F(ExtStringGridGrouping, TheGroupColumnPropertyGroupsAndUngroups)
{
    FillCities();
    const Table before = Texts();
    g.SetGroupColumn(0);
    EXPECT_EQ(g.GroupColumn(), -1) << "0 is ignored";
    EXPECT_EQ(Texts(), before);
    g.SetGroupColumn(2);
    EXPECT_EQ(g.GroupColumn(), 2);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 2}}));
    g.SetGroupColumn(0);
    EXPECT_EQ(g.GroupColumn(), 2) << "0 leaves the grouping alone";
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 2}}));
    g.SetGroupColumn(-1);
    EXPECT_EQ(g.GroupColumn(), -1);
    EXPECT_EQ(Texts(), before);
    g.SetGroupColumn(-1);
    EXPECT_EQ(Texts(), before) << "ungrouping an ungrouped grid does nothing";
}

TEST_F(ExtStringGridGrouping, GroupingAgainUngroupsFirst)
{
    FillCities();
    const Table before = Texts();
    g.Group(2);
    g.Group(4);
    EXPECT_EQ(g.FGroupColumn, 4);
    g.UnGroup();
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.FNumNodes, 0);
    EXPECT_EQ(Texts().size(), before.size());
}

// A row hidden before grouping stays hidden in its group, below the first group's header; the
// header rows are the nodes, their spans counting the hidden row too. SubGroup gives it a
// sub-header of its own (a sub-group of one hidden row spans its header and that row) and takes
// its value out, as it does for the shown rows; SubUnGroup puts the value back.
TEST_F(ExtStringGridGrouping, HeadersBelowAHiddenRowAreTheNodes)
{
    Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"5", u"q"}});
    g.HideRow(1);
    g.Group(2);
    // Rows: X, (a), b, Y, c, d.
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {3, 3}}));
    EXPECT_EQ(g.GetGridCell(1, 3), u"Y");
    EXPECT_TRUE(g.IsHiddenRow(2));
    EXPECT_EQ(g.GetCellsEx(1, 2), u"a");
    g.SubGroup(2);
    // Rows: X, 1, (a), 2, b, Y, 4, c, 5, d.
    EXPECT_EQ(NodeRows(), (Nodes{{1, 5}, {2, 2}, {3, 2}, {5, 5}, {6, 2}, {8, 2}}));
    for (const Integer r : {2, 3, 6, 8}) {
        const Integer* column = std::get_if<Integer>(&g.GetCellGraphic(0, r)->CellVar);
        ASSERT_TRUE(column) << r;
        EXPECT_EQ(*column, 2) << r;
    }
    EXPECT_EQ(g.GetGridCell(3, 2), u"1");
    EXPECT_EQ(g.GetGridCell(3, 8), u"5");
    ASSERT_TRUE(g.IsHiddenRow(3));
    EXPECT_EQ(g.GetCellsEx(2, 3), u"");
    g.SubUnGroup(2);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {3, 3}}));
    ASSERT_TRUE(g.IsHiddenRow(2));
    EXPECT_EQ(g.GetCellsEx(2, 2), u"1");
    EXPECT_EQ(g.GetGridCell(2, 2), u"2");
}

TEST_F(ExtStringGridGrouping, SummaryRowsBelowAHiddenRowAreTheSummaries)
{
    Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"5", u"q"}});
    g.Grouping()->Summary = true;
    g.HideRow(1);
    g.Group(2);
    // Rows: X, b, summary, Y, c, d, summary.
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 3}}));
    EXPECT_EQ(SummaryRows(), (std::vector<Integer>{3, 7}));
    EXPECT_EQ(g.GetGridCell(1, 4), u"Y");
}

// Whether rows were hidden before grouping (by HideRow or a filter) or after it, the groups agree:
// contracting a group hides every row up to the next group's header or summary row, and shows
// that header; expanding shows the group's rows (those HideRow hid too, not those a filter hides)
// and none past it, also once it is sub-grouped; and ungrouping gives the rows back in order, the hidden ones still hidden
// with their texts.
TEST_F(ExtStringGridGrouping, GroupsHoldTheirHiddenRowsWhenHiddenBeforeOrAfterGrouping)
{
    struct Case {
        const char* What;
        std::vector<String> Hide;  // names hidden with HideRow
        String Filtered;           // or the kind a filter hides
        bool Summary;
    };
    const Case cases[] = {
        {"a group's first row", {u"a"}, u"", false},
        {"a group's last row, with summaries", {u"c"}, u"", true},
        {"a row of each group", {u"b", u"e"}, u"", false},
        {"a filter", {}, u"q", false},
        {"a filter, with summaries", {}, u"q", true},
    };
    const auto rowOf = [this](const String& Name) {
        for (Integer r = 1; r < g.TotalRowCount(); ++r)
            if (g.GetCellsEx(1, r) == Name) return r;
        return Integer(-1);
    };
    const auto shown = [this] {
        std::vector<String> names;
        for (Integer r = 1; r < g.RowCount(); ++r) names.push_back(g.GetGridCell(1, r));
        return names;
    };
    std::vector<String> hidden;
    bool filtered = false;
    // Each group's header contracted: its rows up to the next header or summary go, the rest stay.
    // Expanded, it shows all its rows but those the filter or HideRow hides.
    const auto contractEach = [&] {
        const std::vector<String> open = shown();
        for (const String& header : {String(u"X"), String(u"Y")}) {
            SCOPED_TRACE(std::string(header.begin(), header.end()));
            const Integer real = rowOf(header), d = g.DisplRowIndex(real);
            Integer end = d + 1;
            while (end < g.RowCount() && !g.IsSummary(end) && g.GetGridCell(1, end) != u"X" &&
                   g.GetGridCell(1, end) != u"Y")
                ++end;
            std::vector<String> expected = open;
            expected.erase(expected.begin() + d, expected.begin() + end - 1);
            const Integer blockEnd = end < g.RowCount() ? g.RealRowIndex(end) : g.TotalRowCount();
            g.ContractNode(real);
            EXPECT_EQ(shown(), expected);
            std::vector<String> block;
            for (Integer r = real + 1; r < blockEnd; ++r) {
                const String name = g.GetCellsEx(1, r);
                if (std::find(hidden.begin(), hidden.end(), name) == hidden.end()) block.push_back(name);
            }
            expected.insert(expected.begin() + d, block.begin(), block.end());
            g.ExpandNode(real);
            EXPECT_EQ(shown(), expected);
            EXPECT_EQ(shown(), open);
        }
    };
    for (const bool after : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.What) + (after ? ", hidden after grouping" : ", hidden before"));
            Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"X", u"4", u"p"},
                  {u"d", u"Y", u"8", u"q"}, {u"e", u"Y", u"16", u"p"}});
            g.Grouping()->Summary = k.Summary;
            const Table before = Texts();
            const auto hide = [&](Integer KindCol) {
                for (const String& name : k.Hide) g.HideRow(rowOf(name));
                if (k.Filtered.empty()) return;
                g.Filter()->Clear();
                TFilterData* condition = g.Filter()->Add();
                condition->Column = KindCol;
                condition->Condition = u"!" + k.Filtered;
                g.SetFilterActive(true);
            };
            if (!after) hide(4);
            g.Group(2);
            if (after) hide(3);
            hidden = k.Hide;
            filtered = !k.Filtered.empty();
            if (filtered) hidden = {u"b", u"d"};
            for (const String& name : hidden) ASSERT_TRUE(g.IsHiddenRow(rowOf(name))) << std::string(name.begin(), name.end());
            const std::vector<String> grouped = shown();
            contractEach();
            g.SubGroup(3);
            contractEach();
            g.SubUnGroup(3);
            EXPECT_EQ(shown(), grouped);
            contractEach();
            g.UnGroup();
            EXPECT_EQ(g.FNumNodes, 0);
            EXPECT_TRUE(SummaryRows().empty());
            std::vector<String> rest;
            for (const std::vector<String>& row : before)
                if (std::find(hidden.begin(), hidden.end(), row[0]) == hidden.end()) rest.push_back(row[0]);
            rest.erase(rest.begin());
            EXPECT_EQ(shown(), rest);
            for (Integer r = 1; r < Integer(before.size()); ++r) {
                const Integer real = rowOf(before[r][0]);
                ASSERT_EQ(real, r);
                const bool isHidden = std::find(hidden.begin(), hidden.end(), before[r][0]) != hidden.end();
                EXPECT_EQ(g.IsHiddenRow(real), isHidden) << r;
                for (Integer c = 1; c < 5; ++c) EXPECT_EQ(g.GetCellsEx(c, real), before[r][c - 1]) << c << "," << r;
            }
            g.SetFilterActive(false);
            g.UnHideRowsAll();
            EXPECT_EQ(Texts(), before);
        }
    }
}

// Rows hidden by HideRow or a filter, before grouping or while grouped, come back whole and in
// place through grouping, sub-grouping and taking both back. A hidden row below the last shown
// one stands in the group of its own value, not in the group of the row above it; a hidden
// header or summary row ends its group's sub-groups above it, so the rows below it never take
// their values. The rows are not sorted for grouping: the order shows where each row went.
TEST_F(ExtStringGridGrouping, HiddenRowsComeBackWholeThroughGroupingAndSubGrouping)
{
    using TStep = std::function<void(TGroupGrid&)>;
    struct Case {
        const char* What;
        Table Rows;                // name, city, amount, kind; grouped by city
        std::vector<String> Hide;  // names hidden before grouping
        String Filtered;           // the kind a filter hides before grouping
        bool Summary;
        TStep Steps;               // while grouped (name in column 1, amount 2, kind 3)
    };
    // The real row whose column 1 reads Text (a name, or a header's caption).
    const auto realOf = [](TGroupGrid& G, const String& Text) {
        for (Integer r = 1; r < G.TotalRowCount(); ++r)
            if (G.GetCellsEx(1, r) == Text) return r;
        return Integer(-1);
    };
    // Y's group contracted, so that the sub-grouping passes it, and its header hidden after.
    const auto subGroupPassingY = [realOf](TGroupGrid& G) {
        G.ContractNode(realOf(G, u"Y"));
        G.SubGroup(2);
        G.HideRow(realOf(G, u"Y"));
    };
    const Table xyx = {{u"a", u"X", u"1", u"p"}, {u"b", u"Y", u"2", u"q"}, {u"c", u"X", u"4", u"p"}};
    const Table xxyy = {{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"},
                        {u"d", u"Y", u"8", u"q"}, {u"e", u"Z", u"16", u"q"}};
    const Table bbab = {{u"b0", u"b", u"a", u"p"}, {u"a1", u"b", u"a", u"p"}, {u"b2", u"b", u"b", u"p"},
                        {u"b3", u"b", u"b", u"p"}, {u"a4", u"a", u"b", u"p"}, {u"a5", u"a", u"b", u"p"},
                        {u"a6", u"b", u"b", u"p"}};
    const auto subGroupUnderHiddenA = [realOf](TGroupGrid& G) {
        G.HideRow(realOf(G, u"a"));
        G.SubGroup(1);
        G.ContractNode(4);
    };
    const Case cases[] = {
        {"the last row hidden, of the value above the last shown row", xyx, {u"c"}, u"", false, {}},
        {"the same with summaries", xyx, {u"c"}, u"", true, {}},
        {"rows above and below the last shown one filtered", xyx, {}, u"p", false, {}},
        {"the same with summaries", xyx, {}, u"p", true, {}},
        {"the last row hidden, then sub-grouped and taken back",
         xyx,
         {u"c"},
         u"",
         false,
         [](TGroupGrid& G) {
             G.SubGroup(2);
             G.SubUnGroup(2);
         }},
        {"a passed group's header hidden, sub-grouping taken back",
         xxyy,
         {},
         u"",
         false,
         [subGroupPassingY](TGroupGrid& G) {
             subGroupPassingY(G);
             G.SubUnGroup(2);
         }},
        {"a passed group's header hidden, ungrouped at once", xxyy, {}, u"", false, subGroupPassingY},
        {"a passed group's header hidden below hidden rows, summaries", xxyy, {u"b"}, u"", true, subGroupPassingY},
        {"rows hidden in each group, sub-grouped by kind",
         xxyy,
         {u"a", u"d"},
         u"",
         true,
         [](TGroupGrid& G) { G.SubGroup(3); }},
        // The sub-headers of a group whose header is hidden lengthen that group, not the one
        // above it (which then reached into it, its own last rows falling out of every group).
        {"a group's header hidden, then sub-grouped by name and a sub-group contracted",
         bbab,
         {u"b3"},
         u"",
         false,
         subGroupUnderHiddenA},
        {"the same with summaries", bbab, {u"b3"}, u"", true, subGroupUnderHiddenA},
        {"rows filtered while grouped, sub-grouped by kind",
         xxyy,
         {},
         u"",
         false,
         [](TGroupGrid& G) {
             TFilterData* condition = G.Filter()->Add();
             condition->Column = 3;
             condition->Condition = u"!q";
             G.SetFilterActive(true);
             G.SubGroup(3);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        Fill(k.Rows);
        g.SortSettings()->AutoSortForGrouping = false;
        g.Grouping()->Summary = k.Summary;
        const Table before = Texts();
        for (const String& name : k.Hide) g.HideRow(realOf(g, name));
        if (!k.Filtered.empty()) {
            TFilterData* condition = g.Filter()->Add();
            condition->Column = 4;
            condition->Condition = u"!" + k.Filtered;
            g.SetFilterActive(true);
        }
        g.Group(2);
        ASSERT_EQ(g.FGroupColumn, 2);
        // Every hidden row stands below a header of its own city.
        for (Integer r = 1; r < g.TotalRowCount(); ++r) {
            if (!g.IsHiddenRow(r) || g.GetCellsEx(1, r).empty()) continue;
            Integer header = g.DisplRowIndex(r) - 1;
            while (header > 0 && !g.IsNode(header)) --header;
            const auto own = std::find_if(before.begin(), before.end(),
                                          [&](const std::vector<String>& Row) { return Row[0] == g.GetCellsEx(1, r); });
            ASSERT_NE(own, before.end());
            EXPECT_EQ(g.GetGridCell(1, header), (*own)[1]) << "the group of hidden row " << r;
        }
        if (k.Steps) k.Steps(g);
        g.UnGroup();
        g.SetFilterActive(false);
        g.UnHideRowsAll();
        EXPECT_EQ(Texts(), before);
        EXPECT_TRUE(NodeRows().empty());
        EXPECT_TRUE(SummaryRows().empty());
        g.Filter()->Clear();
        g.Grouping()->Summary = false;
    }
}

// Any value groups, also the one the walks compare the first row with (U+00FF U+00FE, what a
// UTF-16 byte-order mark reads as in Latin-1): the first row still starts a group of its own
// and gets its value back. With a row hidden, the rows are grouped and ungrouped in turns.
TEST_F(ExtStringGridGrouping, TheFirstRowStartsAGroupWhateverItsValue)
{
    const String mark = u"\u00FF\u00FE";
    struct Case {
        const char* What;
        Table Rows;
        Nodes Spans;
        bool HideFirst;
    };
    const Case cases[] = {
        {"the first rows", {{u"a", mark, u"1", u"p"}, {u"b", mark, u"2", u"q"}, {u"c", u"Y", u"4", u"p"}}, {{1, 3}, {4, 2}}, false},
        {"every row", {{u"a", mark, u"1", u"p"}, {u"b", mark, u"2", u"q"}}, {{1, 3}}, false},
        {"every row, the first hidden", {{u"a", mark, u"1", u"p"}, {u"b", mark, u"2", u"q"}}, {{1, 3}}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        g.SortSettings()->AutoSortForGrouping = false;
        Fill(k.Rows);
        const Table before = Texts();
        if (k.HideFirst) g.HideRow(1);
        g.Group(2);
        EXPECT_EQ(NodeRows(), k.Spans);
        EXPECT_EQ(g.GetGridCell(1, 1), mark);
        g.UnGroup();
        g.UnHideRowsAll();
        EXPECT_EQ(Texts(), before);
    }
}

// SubGroup by column 1, where the group headers' captions stand: each group keeps its caption,
// and a first row whose value is the caption still gets a sub-header of its own, so that every
// value comes back.
TEST_F(ExtStringGridGrouping, SubGroupingColumnOneKeepsTheGroupCaptions)
{
    g.SortSettings()->AutoSortForGrouping = false;
    Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"Y", u"Y", u"4", u"p"}, {u"d", u"Y", u"8", u"q"}});
    const Table before = Texts();
    g.Group(2);
    // Rows: X, a, b, Y, Y, d.
    g.SubGroup(1);
    // Rows: X, [a], a, [b], b, Y, [Y], Y, [d], d.
    EXPECT_EQ(NodeRows(), (Nodes{{1, 5}, {2, 2}, {4, 2}, {6, 5}, {7, 2}, {9, 2}}));
    EXPECT_EQ(g.GetGridCell(1, 1), u"X");
    EXPECT_EQ(g.GetGridCell(1, 6), u"Y");
    EXPECT_EQ(g.GetGridCell(2, 7), u"Y");
    g.SubUnGroup(1);
    EXPECT_EQ(g.GetGridCell(1, 4), u"Y");
    g.UnGroup();
    EXPECT_EQ(Texts(), before);
}

TEST_F(ExtStringGridGrouping, SubGroupNestsNodesAndSubUnGroupTakesThemBack)
{
    Fill({{u"a", u"X", u"p", u"k1"}, {u"b", u"X", u"p", u"k2"}, {u"c", u"Y", u"q", u"k3"}});
    g.Group(2);
    const Table grouped = Texts();
    // Rows: X, a, b, Y, c; the sub-group values now in column 2, the sub-headers' texts in 3.
    g.SubGroup(2);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 4}, {2, 3}, {5, 3}, {6, 2}}));
    EXPECT_EQ(g.GetGridCell(3, 2), u"p");
    EXPECT_EQ(g.GetGridCell(3, 6), u"q");
    EXPECT_EQ(g.GetGridCell(2, 3), u"") << "the values stand in the sub-headers";
    EXPECT_EQ(g.GetGridCell(1, 3), u"a");
    EXPECT_EQ(g.GetGridCell(3, 4), u"k2");
    EXPECT_EQ(g.GetNodeLevel(2), 2) << "a sub-group sits inside its group";
    EXPECT_EQ(g.GetParentRow(3), 2);
    EXPECT_EQ(g.GetParentRow(2), 1);
    // Another column has no sub-groups to take back: nothing changes, no value is overwritten.
    const Table subGrouped = Texts();
    g.SubUnGroup(3);
    EXPECT_EQ(Texts(), subGrouped);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 4}, {2, 3}, {5, 3}, {6, 2}}));
    g.SubUnGroup(2);
    EXPECT_EQ(Texts(), grouped);
    EXPECT_EQ(NodeRows(), (Nodes{{1, 3}, {4, 2}}));
    g.UnGroup();
    EXPECT_EQ(g.FNumNodes, 0);
}

// Columns put in or taken out before a sub-grouped column take the sub-grouping along: SubUnGroup
// of the column where it now stands gives its values back there, and of the index it had does
// nothing. The sub-grouping went on naming the old index: the values stayed in the sub-headers,
// or went into the column that came to stand at that index.
TEST_F(ExtStringGridGrouping, SubGroupingsFollowTheirColumnsMoves)
{
    const struct {
        const char* What;
        std::function<void(TGroupGrid&)> Change;
        Integer Now;  // where the sub-grouped column (3 when grouped) stands after the change
    } cases[] = {
        {"a column put in before it", [](TGroupGrid& G) { G.InsertCols(1, 2); }, 5},
        {"a column taken out before it", [](TGroupGrid& G) { G.RemoveCols(1, 1); }, 2},
        {"columns put in at it", [](TGroupGrid& G) { G.InsertCols(3, 2); }, 5},
        {"columns put in and taken out",
         [](TGroupGrid& G) {
             G.InsertCols(1, 3);
             G.RemoveCols(2, 1);
         },
         5},
    };
    const Table rows = {{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The grid the change makes without a sub-grouping.
        Fill(rows);
        g.Group(2);
        c.Change(g);
        const Table expected = Texts();
        const Nodes expectedNodes = NodeRows();
        g.UnGroup();

        Fill(rows);
        g.Group(2);
        g.SubGroup(3);
        c.Change(g);
        const Table subGrouped = Texts();
        if (c.Now != 3) {
            g.SubUnGroup(3);
            EXPECT_EQ(Texts(), subGrouped) << "the index it had names another column now";
        }
        g.SubUnGroup(c.Now);
        EXPECT_EQ(Texts(), expected);
        EXPECT_EQ(NodeRows(), expectedNodes);
        g.UnGroup();
    }
    // Taken back by UnGroup as well (the grouped column comes back at its own index).
    Fill(rows);
    g.Group(2);
    g.SubGroup(3);
    g.InsertCols(3, 1);
    g.UnGroup();
    g.RemoveCols(4, 1);
    EXPECT_EQ(Texts(),
              (Table{{u"Name", u"City", u"Amount", u"Kind"},
                     {u"a", u"X", u"1", u"p"},
                     {u"b", u"X", u"2", u"q"},
                     {u"c", u"Y", u"4", u"p"}}));
}

// The group headers' values, and a sub-grouping's, stand in a column of the grouped grid: a
// column put in before it, moved or swapped while grouped takes them along, and taking the grouping
// back reads them where they went (read where they had stood, every row lost its value, or took
// another column's text over the cells of a third).
TEST_F(ExtStringGridGrouping, UngroupingGivesTheValuesBackAfterColumnsMovedWhileGrouped)
{
    const Table rows = {{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}};
    const struct {
        const char* What;
        std::function<void(TGroupGrid&)> Change;  // on the grouped grid: Name, Amount, Kind
        Table Expected;  // once ungrouped (the grouped column back at its own index, 2)
    } groups[] = {
        {"a column put in before the headers' values",
         [](TGroupGrid& G) { G.InsertCols(1, 1); },
         {{u"", u"City", u"Name", u"Amount", u"Kind"},
          {u"", u"X", u"a", u"1", u"p"},
          {u"", u"X", u"b", u"2", u"q"},
          {u"", u"Y", u"c", u"4", u"p"}}},
        {"the headers' column moved right",
         [](TGroupGrid& G) { G.MoveColumn(1, 3); },
         {{u"Amount", u"City", u"Kind", u"Name"},
          {u"1", u"X", u"p", u"a"},
          {u"2", u"X", u"q", u"b"},
          {u"4", u"Y", u"p", u"c"}}},
        {"the headers' column swapped",
         [](TGroupGrid& G) { G.SwapColumns(1, 2); },
         {{u"Amount", u"City", u"Name", u"Kind"},
          {u"1", u"X", u"a", u"p"},
          {u"2", u"X", u"b", u"q"},
          {u"4", u"Y", u"c", u"p"}}},
        {"another column moved",
         [](TGroupGrid& G) { G.MoveColumn(3, 2); },
         {{u"Name", u"City", u"Kind", u"Amount"},
          {u"a", u"X", u"p", u"1"},
          {u"b", u"X", u"q", u"2"},
          {u"c", u"Y", u"p", u"4"}}},
    };
    for (const auto& c : groups) {
        SCOPED_TRACE(c.What);
        Fill(rows);
        g.Group(2);
        c.Change(g);
        g.UnGroup();
        EXPECT_EQ(Texts(), c.Expected);
        EXPECT_TRUE(NodeRows().empty());
    }

    // Sub-grouped by Kind (column 3 of the grouped grid, its values in column 4): moved to the
    // front, it is taken back under its new index with its values, and the amounts stay.
    const Table subGroupedBack = {{u"Kind", u"Name", u"Amount"},
                                  {u"", u"", u""},  // the group header X
                                  {u"p", u"a", u"1"},
                                  {u"q", u"b", u"2"},
                                  {u"", u"", u""},  // Y
                                  {u"p", u"c", u"4"}};
    // Taken back alone, then by ungrouping; or by ungrouping only, writing over no other column.
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "taken back alone" : "taken back by ungrouping");
        Fill(rows);
        g.Group(2);
        g.SubGroup(3);
        g.MoveColumn(3, 1);
        if (alone) {
            g.SubUnGroup(1);
            Table texts = Texts();
            for (Integer r : {1, 4}) texts[std::size_t(r)] = {u"", u"", u""};
            EXPECT_EQ(texts, subGroupedBack);
        }
        g.UnGroup();
        EXPECT_EQ(Texts(),
                  (Table{{u"Kind", u"City", u"Name", u"Amount"},
                         {u"p", u"X", u"a", u"1"},
                         {u"q", u"X", u"b", u"2"},
                         {u"p", u"Y", u"c", u"4"}}));
    }
    // A column put in between the sub-grouped column (Amount) and its values.
    Fill(rows);
    g.Group(2);
    g.SubGroup(2);
    g.InsertCols(3, 1);
    g.SubUnGroup(2);
    g.UnGroup();
    EXPECT_EQ(Texts(),
              (Table{{u"Name", u"City", u"Amount", u"", u"Kind"},
                     {u"a", u"X", u"1", u"", u"p"},
                     {u"b", u"X", u"2", u"", u"q"},
                     {u"c", u"Y", u"4", u"", u"p"}}));
}

// A group hidden whole or in part (its header among the rows hidden) is sub-grouped as a shown
// one is: its rows get their sub-headers and give their values to them, so that once the rows
// show again the grid reads as if nothing had been hidden. The rows under the hidden header were
// passed, keeping their values outside every sub-group.
TEST_F(ExtStringGridGrouping, AGroupWithItsHeaderHiddenIsSubGroupedAsAShownOne)
{
    struct Case {
        const char* What;
        std::vector<String> Hide;  // header captions and names, found in column 1
        bool Summary;
        String Contracted = u"";  // the caption of a group contracted before, which is passed
    };
    const Case cases[] = {
        {"the rows of a shown header hidden", {u"c", u"d"}, false},
        {"a middle group hidden whole", {u"Y", u"c", u"d"}, false},
        {"the same with summaries", {u"Y", u"c", u"d"}, true},
        {"a header and its first row hidden", {u"Y", u"c"}, false},
        {"the last group hidden whole", {u"Z", u"e"}, false},
        {"two groups hidden whole", {u"Y", u"c", u"d", u"Z", u"e"}, true},
        {"hidden whole below a contracted group", {u"Y", u"c", u"d"}, false, u"X"},
        {"the same with summaries", {u"Y", u"c", u"d"}, true, u"X"},
    };
    const Table rows = {{u"a", u"X", u"1", u"p"},
                        {u"b", u"X", u"2", u"q"},
                        {u"c", u"Y", u"4", u"p"},
                        {u"d", u"Y", u"8", u"q"},
                        {u"e", u"Z", u"16", u"q"}};
    const auto rowOf = [this](const String& Text) {
        for (Integer r = 1; r < g.TotalRowCount(); ++r)
            if (g.GetCellsEx(1, r) == Text) return r;
        return Integer(-1);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        g.SortSettings()->AutoSortForGrouping = false;
        g.Grouping()->Summary = k.Summary;
        // The grid sub-grouped by kind with every row shown.
        Fill(rows);
        const Table before = Texts();
        g.Group(2);
        if (!k.Contracted.empty()) g.ContractNode(rowOf(k.Contracted));
        g.SubGroup(3);
        g.ExpandAll();
        const Table expected = Texts();
        const Nodes expectedNodes = NodeRows();
        g.UnGroup();
        ASSERT_EQ(Texts(), before);

        g.Group(2);
        if (!k.Contracted.empty()) g.ContractNode(rowOf(k.Contracted));
        for (const String& text : k.Hide) g.HideRow(rowOf(text));
        g.SubGroup(3);
        g.UnHideRowsAll();
        g.ExpandAll();
        EXPECT_EQ(Texts(), expected);
        EXPECT_EQ(NodeRows(), expectedNodes);
        g.UnGroup();
        EXPECT_EQ(Texts(), before);
        EXPECT_TRUE(NodeRows().empty());
        EXPECT_TRUE(SummaryRows().empty());
    }
    g.Grouping()->Summary = false;
}

TEST_F(ExtStringGridGrouping, SubGroupWithSummaryAddsOneSummaryRowAfterTheLastSubGroupAndSubUnGroupRemovesIt)
{
    Fill({{u"a", u"X", u"p", u"k1"}, {u"b", u"X", u"q", u"k2"}, {u"c", u"Y", u"q", u"k3"}});
    g.Grouping()->Summary = true;
    g.Group(2);
    const Table grouped = Texts();
    const auto before = SummaryRows();
    g.SubGroup(2);
    const auto after = SummaryRows();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), g.RowCount() - 1);
    g.SubUnGroup(2);
    EXPECT_EQ(SummaryRows(), before) << "the sub-groups' summary row goes with them";
    EXPECT_EQ(Texts(), grouped);
}

// Merged header and summary rows reach the last shown column past a hidden one, a sub-grouping's
// too: the merges took as many real columns as are shown, so they ended on the hidden column and
// the shown columns after it stood apart. Ungrouping splits them whole. Columns Name, City, Kind,
// Amount (hidden) and Note.
TEST_F(ExtStringGridGrouping, MergedGroupRowsReachTheLastShownColumnPastAHiddenOne)
{
    const Table rows = {{u"Name", u"City", u"Kind", u"Amount", u"Note"},
                        {u"a", u"X", u"p", u"1", u"n"},
                        {u"b", u"X", u"q", u"2", u"m"},
                        {u"c", u"Y", u"p", u"4", u"o"}};
    for (const bool sub : {false, true}) {
        SCOPED_TRACE(sub ? "SubGroup" : "Group");
        TGroupGrid grid{nullptr};
        FillWithCaptions(grid, rows);
        grid.Grouping()->Summary = true;
        grid.Grouping()->MergeHeader = true;
        grid.Grouping()->MergeSummary = true;
        grid.HideColumn(4);
        grid.Group(2);
        // The sub-headers stand in Kind, merged from there.
        if (sub) grid.SubGroup(1);
        const Integer right = grid.CellRect(grid.ColCount() - 1, 0).Right;
        Integer merged = 0;
        for (Integer r = 1; r < grid.RowCount(); ++r) {
            const Integer last = grid.RealColIndex(grid.ColCount() - 1);
            if (!grid.IsMergedCell(last, r)) continue;
            ++merged;
            const TPoint base = grid.BaseCell(last, r);
            EXPECT_EQ(base.Y, r);
            EXPECT_EQ(grid.CellRect(grid.DisplColIndex(base.X), r).Right, right) << "row " << r;
        }
        // Two headers and two summary rows; three sub-headers and the sub-grouping's summary row.
        EXPECT_EQ(merged, sub ? 8 : 4);
        grid.UnGroup();
        for (Integer r = 0; r < grid.RowCount(); ++r)
            for (Integer c = 1; c < grid.TotalColCount(); ++c) EXPECT_FALSE(grid.IsMergedCell(c, r)) << c << "," << r;
        grid.UnHideColumn(4);
        ExpectHolds(grid, rows);
    }
}

// A sub-grouping of a column past as many real columns as are shown (two columns hidden before
// it) is taken back, alone or with the grouping: it was refused, so its values stayed in the
// sub-headers and ungrouping took the sub-headers for group headers, left them behind as rows of
// their own and gave the rows a group's values. Columns Name (hidden), City, Kind (hidden), Amount,
// Note and Extra; grouped by City and sub-grouped by Note.
TEST_F(ExtStringGridGrouping, ASubGroupingPastTheShownColumnCountIsTakenBack)
{
    const Table rows = {{u"Name", u"City", u"Kind", u"Amount", u"Note", u"Extra"},
                        {u"a", u"X", u"p", u"1", u"n", u"e1"},
                        {u"b", u"X", u"q", u"2", u"n", u"e2"},
                        {u"c", u"Y", u"p", u"4", u"o", u"e3"}};
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "SubUnGroup, then UnGroup" : "UnGroup");
        TGroupGrid grid{nullptr};
        FillWithCaptions(grid, rows);
        grid.HideColumns(1, 1);
        grid.HideColumns(3, 3);
        grid.Group(2);
        const Integer grouped = grid.RowCount();
        grid.SubGroup(4);  // Note, the fourth real column left: the grid shows four
        ASSERT_GT(grid.RowCount(), grouped);
        if (alone) {
            grid.SubUnGroup(4);
            EXPECT_EQ(grid.RowCount(), grouped);
            EXPECT_EQ(grid.GetGridCell(4, 2), u"n");
        }
        grid.UnGroup();
        ASSERT_EQ(grid.RowCount(), 4);
        ExpectHolds(grid, rows);
    }
}

// A persistent selection's flags follow their rows through ungrouping: the header rows taken out
// move them up (they stayed, so the flag fell on another row or past the rows). (Grouping moves
// the current row, which sets the selection anew.)
TEST_F(ExtStringGridGrouping, APersistentSelectionFollowsItsRowsThroughUngrouping)
{
    FillCities();
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.MouseActions()->RowSelectPersistent = true;
    g.Group(2);
    g.ClearRowSelect();
    ASSERT_EQ(g.GetGridCell(1, 3), u"b");
    g.SetRowSelect(3, true);
    g.UnGroup();
    std::vector<Integer> flagged;
    for (Integer r = 0; r < g.RowCount(); ++r)
        if (g.GetRowSelect(r)) flagged.push_back(r);
    EXPECT_EQ(flagged, (std::vector<Integer>{2})) << "b";
}

// Sub-groupings by two columns, in either order: UnGroup takes both back with the grouping, every
// value where it stood, no sub-header, summary row or merge left.
TEST_F(ExtStringGridGrouping, UnGroupTakesBackEverySubGrouping)
{
    struct Case {
        Integer First, Second;
        bool Summary, MergeHeader;
    };
    const Case cases[] = {{2, 1, false, false}, {1, 2, true, false}, {2, 1, true, true}, {1, 2, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.First << k.Second << k.Summary << k.MergeHeader);
        Fill({{u"a", u"X", u"1", u"p"}, {u"a", u"X", u"1", u"q"}, {u"b", u"X", u"2", u"r"}, {u"c", u"Y", u"4", u"s"}});
        g.Grouping()->Summary = k.Summary;
        g.Grouping()->MergeHeader = k.MergeHeader;
        const Table before = Texts();
        g.Group(2);
        const Integer groupedRows = g.RowCount();
        g.SubGroup(k.First);
        g.SubGroup(k.Second);
        ASSERT_GT(g.RowCount(), groupedRows);
        g.UnGroup();
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(g.FGroupColumn, -1);
        EXPECT_EQ(g.FNumNodes, 0);
        EXPECT_TRUE(NodeRows().empty());
        EXPECT_TRUE(SummaryRows().empty());
        for (Integer r = 0; r < g.RowCount(); ++r) {
            EXPECT_EQ(g.RowNodeLevel(r), 0) << r;
            for (Integer c = 1; c < g.ColCount(); ++c) EXPECT_FALSE(g.IsMergedCell(c, r)) << c << "," << r;
        }
        // Grouping again starts from the table, no sub-grouping left over to undo.
        g.Group(2);
        g.UnGroup();
        EXPECT_EQ(Texts(), before);
    }
}


// Grouping while every data row is hidden: the caption row, which the count leaves as the
// display's only row (no longer fixed), is no row of data. Each hidden row's value gets a header,
// and ungrouping and showing the rows again gives the table back as it was, no row left over.
TEST_F(ExtStringGridGrouping, GroupingWhileEveryRowIsHiddenLeavesTheCaptionAndNoRowBehind)
{
    FillCities();
    const Table before = Texts();
    g.HideRows(1, 3);
    ASSERT_EQ(g.RowCount(), 1);
    g.Group(2);
    EXPECT_EQ(g.GetGridCell(1, 0), u"Name");
    EXPECT_EQ(g.GetGridCell(2, 0), u"Amount") << "the caption row keeps its texts, less the grouped column";
    std::vector<String> headers;
    for (Integer r = 1; r < g.RowCount(); ++r) headers.push_back(g.GetGridCell(1, r));
    EXPECT_EQ(headers, (std::vector<String>{u"X", u"Y"}));
    g.UnGroup();
    g.UnHideRowsAll();
    EXPECT_EQ(Texts(), before);
}

// Without fixed rows (the caption row is data), hiding every row leaves the display the empty row
// the base grid keeps. It is no row of the table: grouping gives it no header and leaves it out,
// so the display holds the headers (and summaries) alone, and showing the rows, grouped or after
// ungrouping, brings back the table without an empty row.
TEST_F(ExtStringGridGrouping, GroupingWithoutFixedRowsWhileEveryRowIsHiddenAddsNoEmptyRow)
{
    struct Case {
        const char* What;
        bool Filter, Summary, ShowWhileGrouped;
        std::vector<String> Shown;  // column 1 of the display once grouped
    };
    const Case cases[] = {
        {"hidden by index", false, false, false, {u"City", u"X", u"Y"}},
        {"filtered, with summaries", true, true, false, {u"City", u"", u"X", u"", u"Y", u""}},
        {"hidden by index, shown while grouped", false, false, true, {u"City", u"X", u"Y"}},
        {"filtered, with summaries, shown while grouped", true, true, true, {u"City", u"", u"X", u"", u"Y", u""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        FillCities();
        g.SetFixedRows(0);
        g.Grouping()->Summary = k.Summary;
        const Table before = Texts();
        if (k.Filter) {
            TFilterData* condition = g.Filter()->Add();
            condition->Column = 1;
            condition->Condition = u"none";
            g.SetFilterActive(true);
        } else {
            g.HideRows(0, 3);
        }
        ASSERT_EQ(g.NumHiddenRows(), 4);
        g.Group(2);
        ASSERT_EQ(g.FGroupColumn, 2);
        std::vector<String> shown;
        for (Integer r = 0; r < g.RowCount(); ++r) shown.push_back(g.GetGridCell(1, r));
        EXPECT_EQ(shown, k.Shown);
        if (k.ShowWhileGrouped) {
            g.SetFilterActive(false);
            g.UnHideRowsAll();
            EXPECT_EQ(g.RowCount(), Integer(4 + k.Shown.size()));
        }
        g.UnGroup();
        g.SetFilterActive(false);
        g.UnHideRowsAll();
        EXPECT_EQ(Texts(), before);
        g.Filter()->Clear();
        g.Grouping()->Summary = false;
    }
}

// Two caption rows; a filter hides every data row while grouped, and the headers go too (removed),
// so that only the caption rows are shown and the display's count has taken the fixed rows down.
// Ungrouping still knows both caption rows for what they are: each gets its text of the grouped
// column back and neither takes a group's value; the data rows keep their other texts.
TEST_F(ExtStringGridGrouping, CaptionRowsGetTheirTextsBackWhenOnlyTheyAreShown)
{
    for (const bool subGrouped : {false, true}) {
        SCOPED_TRACE(subGrouped ? "sub-grouped" : "grouped");
        Fill({{u"Unit", u"Where", u"Sum", u"Type"}, {u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"},
              {u"c", u"Y", u"4", u"p"}});
        g.SetFixedRows(2);
        const Table before = Texts();
        g.Group(2);
        if (subGrouped) g.SubGroup(3);
        TFilterData* condition = g.Filter()->Add();
        condition->Column = 1;
        condition->Condition = u"none";
        g.SetFilterActive(true);
        while (g.RowCount() > 2) g.RemoveRows(2, 1);
        g.UnGroup();
        g.SetFilterActive(false);
        g.UnHideRowsAll();
        const Table after = Texts();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[1], before[1]);
        for (std::size_t r = 2; r < after.size(); ++r) {
            EXPECT_EQ(after[r][0], before[r][0]) << r;
            EXPECT_EQ(after[r][2], before[r][2]) << r;
        }
        g.Filter()->Clear();
    }
}

// Rows taken out or moved while grouped leave summary rows that no header finds (its header
// removed, or the summary moved above another group's rows); with hidden rows, and when every
// data row went, taking out the last header leaves the base grid's empty row below the caption.
// Ungrouping leaves none of these behind as a row of data: only the data rows stay, and where
// none is left the one empty row the grid keeps takes no group value.
TEST_F(ExtStringGridGrouping, UnGroupLeavesNoHeaderOrSummaryRowBehind)
{
    struct Case {
        const char* What;
        bool Summary;
        std::function<void(TGroupGrid&)> Change;  // on Name, X, a, b, (sum), Y, c, d, (sum)
        std::vector<String> Names;                // column 1 after ungrouping
    };
    const Case cases[] = {
        {"the second header removed", true, [](TGroupGrid& G) { G.RemoveRows(5, 1); },
         {u"Name", u"a", u"b", u"c", u"d"}},
        {"the last summary moved up", true, [](TGroupGrid& G) { G.MoveRow(8, 2); },
         {u"Name", u"a", u"b", u"c", u"d"}},
        {"the first summary moved to the end", true, [](TGroupGrid& G) { G.MoveRow(4, 8); },
         {u"Name", u"a", u"b", u"c", u"d"}},
        {"data rows hidden, the last shown header last", false,
         [](TGroupGrid& G) { G.HideRows(G.RealRowIndex(5), G.RealRowIndex(6)); G.HideRows(1, 3); },
         {u"Name", u"a", u"b", u"c", u"d"}},
        {"every data row removed", false, [](TGroupGrid& G) { G.RemoveRows(5, 2); G.RemoveRows(2, 2); },
         {u"Name", u""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"5", u"p"}});
        g.Grouping()->Summary = k.Summary;
        g.Group(2);
        k.Change(g);
        g.UnGroup();
        g.UnHideRowsAll();
        std::vector<String> names;
        for (Integer r = 0; r < g.RowCount(); ++r) names.push_back(g.GetGridCell(1, r));
        EXPECT_EQ(names, k.Names);
        EXPECT_TRUE(SummaryRows().empty());
        if (k.Names.back().empty()) EXPECT_EQ(g.GetGridCell(2, 1), u"") << "the kept row takes no group value";
        g.Grouping()->Summary = false;
    }
}

// A filter that hides every data row leaves nothing to group, or, with FixedRowAlways off, the
// hidden rows to be grouped where they stand. Either way nothing is lost: the filter taken back
// (before or after ungrouping) shows every row with its own texts, and the grouping, where made,
// is taken back whole.
TEST_F(ExtStringGridGrouping, GroupingWhileAFilterHidesEveryRowLosesNothing)
{
    struct Case {
        const char* What;
        bool FixedRowAlways, FilterOffFirst;
    };
    const Case cases[] = {
        {"FixedRowAlways, ungrouped first", true, false},
        {"FixedRowAlways, the filter off first", true, true},
        {"ungrouped first", false, false},
        {"the filter off first", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        FillCities();
        g.FixedRowAlways = k.FixedRowAlways;
        const Table before = Texts();
        TFilterData* condition = g.Filter()->Add();
        condition->Column = 1;
        condition->Condition = u"none";
        g.SetFilterActive(true);
        ASSERT_EQ(g.NumHiddenRows(), 3);
        g.Group(2);
        const bool grouped = g.FGroupColumn == 2;
        if (k.FilterOffFirst) g.SetFilterActive(false);
        g.UnGroup();
        if (!k.FilterOffFirst) g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.UnHideRowsAll();
        EXPECT_EQ(g.FGroupColumn, -1);
        EXPECT_EQ(Texts(), before) << (grouped ? "grouped" : "not grouped");
        EXPECT_TRUE(NodeRows().empty());
        g.Filter()->Clear();
        g.FixedRowAlways = false;
    }
}

// Summary rows that no header finds go with the headers: the current row ends where taking the
// rows out one by one leaves it, on the last data row when it stood further down, never on the
// footer row below the data.
TEST_F(ExtStringGridGrouping, UnGroupLeavesTheCurrentRowOnADataRowWhenStraySummaryRowsGo)
{
    struct Case {
        const char* What;
        std::function<void(TGroupGrid&)> Change;  // on Name, X, a, b, (sum), Y, c, d, (sum), Total
        Integer Current;                          // the current row set after the change
        String Name;                              // column 1 of the current row after ungrouping
    };
    const Case cases[] = {
        {"the second header removed, below the rows left", [](TGroupGrid& G) { G.RemoveRows(5, 1); }, 5, u"d"},
        {"the second header removed, above them", [](TGroupGrid& G) { G.RemoveRows(5, 1); }, 2, u"b"},
        {"summaries switched off", [](TGroupGrid& G) { G.Grouping()->Summary = false; }, 6, u"d"},
        {"nothing changed", [](TGroupGrid&) {}, 3, u"c"},
        {"nothing changed, below the rows left", [](TGroupGrid&) {}, 6, u"d"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        Fill({{u"a", u"X", u"1", u"p"}, {u"b", u"X", u"2", u"q"}, {u"c", u"Y", u"4", u"p"}, {u"d", u"Y", u"5", u"p"},
              {u"Total", u"", u"", u""}});
        g.SetFixedFooters(1);
        g.Grouping()->Summary = true;
        g.Group(2);
        ASSERT_EQ(g.RowCount(), 10);
        k.Change(g);
        g.SetRow(k.Current);
        ASSERT_EQ(g.TopRow(), g.FixedRows());
        g.UnGroup();
        EXPECT_TRUE(SummaryRows().empty());
        ASSERT_EQ(g.RowCount(), 6);
        EXPECT_LT(g.Row(), g.RowCount() - g.FixedFooters()) << "on a data row";
        EXPECT_EQ(g.GetGridCell(1, g.Row()), k.Name);
        g.SetFixedFooters(0);
        g.Grouping()->Summary = false;
    }
}

// Cell controls of hidden rows follow their rows as grouping puts headers in above them and
// ungrouping takes the headers out again: shown again, every control stands over its own row.
TEST(ExtStringGridGroupingControls, ControlsOfHiddenRowsFollowTheirRowsThroughGrouping)
{
    for (const bool hideWhileGrouped : {false, true}) {
        SCOPED_TRACE(hideWhileGrouped ? "hidden while grouped" : "hidden before grouping");
        THarness h;
        TForm* form = nullptr;
        TExtStringGrid* grid = ShownGridOfRows(7, form);
        const std::vector<const char16_t*> keys = {u"K", u"a", u"a", u"b", u"b", u"c", u"c"};
        std::vector<TButton*> buttons;
        for (Integer r = 0; r < 7; ++r) {
            grid->SetCells(1, r, IntToStr(r));
            grid->SetCells(3, r, keys[size_t(r)]);
            if (r == 0) continue;
            buttons.push_back(new TButton(grid));
            grid->SetCellControls(1, r, buttons.back());
        }
        const auto hide = [&] {
            for (Integer r = grid->TotalRowCount() - 1; r > 0; --r)
                if (grid->GetCellsEx(1, r) == u"2" || grid->GetCellsEx(1, r) == u"5" || grid->GetCellsEx(1, r) == u"6")
                    grid->HideRow(r);
        };
        if (!hideWhileGrouped) hide();
        grid->Group(3);
        if (hideWhileGrouped) hide();
        if (!hideWhileGrouped) {
            // Shown while grouped, below their headers.
            grid->UnHideRowsAll();
            grid->CellControlsUpdate(false);
            for (Integer d = 1; d < grid->RowCount(); ++d) {
                const String name = grid->Cells(1, d);
                if (grid->IsNode(d) || name.empty()) continue;
                EXPECT_EQ(buttons[size_t(StrToInt(name) - 1)]->Top(), grid->CellRect(1, d).Top - 1) << "grouped, row " << d;
            }
            hide();
        }
        grid->UnGroup();
        grid->UnHideRowsAll();
        ASSERT_EQ(grid->RowCount(), 7);
        grid->CellControlsUpdate(false);
        for (Integer r = 1; r < 7; ++r) {
            ASSERT_EQ(grid->Cells(1, r), IntToStr(r));
            EXPECT_EQ(grid->GetCellControls(1, r), buttons[size_t(r - 1)]) << r;
            EXPECT_TRUE(buttons[size_t(r - 1)]->Visible()) << r;
            EXPECT_EQ(buttons[size_t(r - 1)]->Top(), grid->CellRect(1, r).Top - 1) << r;
        }
        delete form;
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A first row that FixedRowAlways keeps fixed (FixedRows set to 0) is the caption row as any fixed
// row is: grouping keeps its text of the grouped column and gives it back, and a filter leaves it
// alone. The old code took it for a row of data in both: the caption "City" was lost by ungrouping,
// and the filter hid the caption row.
TEST_F(ExtStringGridGrouping, ARowKeptFixedByFixedRowAlwaysIsTheCaptionRow)
{
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "FixedRowAlways" : "a fixed row set");
        FillCities();
        g.FixedRowAlways = always;
        if (always) g.SetFixedRows(0);
        ASSERT_EQ(g.FixedRows(), 1);
        const Table before = Texts();
        g.Group(2);
        EXPECT_EQ(g.GetGridCell(1, 0), u"Name");
        g.UnGroup();
        EXPECT_EQ(Texts(), before);

        TFilterData* condition = g.Filter()->Add();
        condition->Column = 2;
        condition->Condition = u"Y";
        g.SetFilterActive(true);
        EXPECT_EQ(Texts(), (Table{{u"Name", u"City", u"Amount", u"Kind"}, {u"c", u"Y", u"4", u"p"}}));
        g.SetFilterActive(false);
        g.Filter()->Clear();
        g.FixedRowAlways = false;
        g.SetFixedRows(1);
    }
}

}  // namespace
}  // namespace gw::test
