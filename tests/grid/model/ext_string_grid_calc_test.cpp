// The string grid's column and row calculations read through the grid: the normal rows for -1,
// the displayed text without mark-up, merged ranges once, progress through the export hook.
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

class CalcGrid : public TExtStringGrid {
public:
    CalcGrid() : TExtStringGrid(nullptr) {}
    std::vector<std::pair<TGridExportState, Integer>> Progress;

protected:
    void ExportNotification(TGridExportState AState, Integer ARow) override { Progress.push_back({AState, ARow}); }
};

// Every column calculation that reads the cells, by name.
using TColumnCalc = double (CalcGrid::*)(Integer, Integer, Integer);
const std::pair<const char*, TColumnCalc> ColumnCalcs[] = {
    {"sum", &CalcGrid::ColumnSum},     {"average", &CalcGrid::ColumnAvg},       {"minimum", &CalcGrid::ColumnMin},
    {"maximum", &CalcGrid::ColumnMax}, {"distinct", &CalcGrid::ColumnDistinct}, {"deviation", &CalcGrid::ColumnStdDev}};

class ExtStringGridCalc : public FormatSettingsTest {
protected:
    THarness h;
    CalcGrid g;

    // Column 1 of rows 1.. holds the texts; row 0 is a fixed header holding 1000.
    void Column(const std::vector<const char16_t*>& Texts, Integer Footers = 0)
    {
        g.SetColCount(3);
        g.SetRowCount(Integer(Texts.size()) + 1 + Footers);
        g.SetFixedRows(1);
        g.SetFixedFooters(Footers);
        g.SetGridCell(1, 0, u"1000");
        for (size_t i = 0; i < Texts.size(); ++i) g.SetGridCell(1, Integer(i) + 1, Texts[i]);
        for (Integer f = 0; f < Footers; ++f) g.SetGridCell(1, g.RowCount() - 1 - f, u"500");
    }
};

TEST_F(ExtStringGridCalc, TheDesignsNumbersOverTheNormalRows)
{
    Column({u"1", u"abc", u"2.5", u""}, 1);
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 3.5) << "header and footer rows left out";
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, -1, 7), 0.875) << "-1 selects the normal rows whatever ToRow is";
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, 0, 5), 1503.5) << "an explicit range is taken as it is";
    EXPECT_DOUBLE_EQ(g.ColumnMin(1, -1, -1), 0);
    EXPECT_DOUBLE_EQ(g.ColumnMax(1, -1, -1), 2.5);

    Column({u"2", u"4", u"4", u"4", u"5", u"5", u"7", u"9"});
    EXPECT_DOUBLE_EQ(g.ColumnStdDev(1, -1, -1), 2);
    Column({u"a", u"A", u"b", u""});
    EXPECT_DOUBLE_EQ(g.ColumnDistinct(1, -1, -1), 3);
    Column({u"", u"5", u"3"});
    EXPECT_DOUBLE_EQ(g.ColumnMin(1, -1, -1), 0);
    Column({u"1.2.3", u"4"});
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 4) << "a text that does not convert is skipped";
    EXPECT_THROW(g.ColumnStdDev(1, -1, -1), EExtGridError);
}

TEST_F(ExtStringGridCalc, ARangePastTheLastRowCountsOnlyTheRowsThereAre)
{
    Column({u"1", u"2", u"30", u"40", u"50"});
    g.SetRowCount(3);  // rows 3 to 5 go; the store still holds their texts
    struct Case {
        const char* Name;
        double (CalcGrid::*Calc)(Integer, Integer, Integer);
        double Expected;
    };
    const Case cases[] = {{"sum", &CalcGrid::ColumnSum, 3},       {"average", &CalcGrid::ColumnAvg, 1.5},
                          {"maximum", &CalcGrid::ColumnMax, 2},   {"distinct", &CalcGrid::ColumnDistinct, 2},
                          {"deviation", &CalcGrid::ColumnStdDev, 0.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ((g.*c.Calc)(1, 1, 10), c.Expected) << c.Name;
        EXPECT_DOUBLE_EQ((g.*c.Calc)(1, 1, 3), c.Expected) << c.Name << ", one row past the end";
    }
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -5, 10), 1003) << "from the first row";
    g.HideRow(1);  // all rows numbered: the hidden row counts, the dropped ones still not
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, 1, 10), 3);
}

// A column a lowered ColCount dropped keeps its texts in the store: a calculation over it found
// them (its sum over the normal rows gave 60), where the grid has no such column. A hidden column
// is one of the grid's and is calculated.
TEST_F(ExtStringGridCalc, AColumnTheGridNoLongerHasHasNothingToCalculate)
{
    g.SetColCount(5);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    for (Integer r = 1; r < 4; ++r) {
        g.SetGridCell(2, r, u"5");
        g.SetGridCell(4, r, IntToStr(r * 10));
    }
    g.SetColCount(3);
    g.HideColumn(2);
    for (const auto& [name, calc] : ColumnCalcs) {
        SCOPED_TRACE(name);
        for (const Integer col : {4, 3, -1}) {
            EXPECT_DOUBLE_EQ((g.*calc)(col, -1, -1), 0) << "column " << col;
            EXPECT_DOUBLE_EQ((g.*calc)(col, 1, 3), 0) << "column " << col << ", rows 1 to 3";
        }
    }
    EXPECT_DOUBLE_EQ(g.ColumnSum(2, -1, -1), 15) << "the hidden column";
    EXPECT_DOUBLE_EQ(g.ColumnDistinct(2, 1, 3), 1);
}

// The same along a row: the store keeps the texts of the columns a lowered ColCount dropped, and
// of the rows a lowered RowCount dropped, which a row calculation reaching past the grid counted
// again (the sum over columns 0..4 of a row cut to two columns gave 123 instead of 3). A hidden
// column is still one of the grid's.
TEST_F(ExtStringGridCalc, ARowRangePastTheLastColumnCountsOnlyTheColumnsThereAre)
{
    g.SetColCount(5);
    g.SetRowCount(3);
    const std::vector<const char16_t*> texts = {u"1", u"2", u"30", u"40", u"50"};
    for (Integer c = 0; c < 5; ++c) {
        g.SetGridCell(c, 1, texts[size_t(c)]);
        g.SetGridCell(c, 2, u"7");
    }
    g.SetColCount(2);
    g.SetRowCount(2);
    struct Case {
        const char* Name;
        double (CalcGrid::*Calc)(Integer, Integer, Integer);
        double Expected;
    };
    const Case cases[] = {{"sum", &CalcGrid::RowSum, 3},
                          {"average", &CalcGrid::RowAvg, 1.5},
                          {"minimum", &CalcGrid::RowMin, 1},
                          {"maximum", &CalcGrid::RowMax, 2}};
    for (const bool hidden : {false, true}) {
        if (hidden) g.HideColumn(0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (hidden ? ", first column hidden" : ""));
            EXPECT_DOUBLE_EQ((g.*c.Calc)(1, 0, 4), c.Expected);
            EXPECT_DOUBLE_EQ((g.*c.Calc)(1, 0, 2), c.Expected) << "one column past the end";
            EXPECT_DOUBLE_EQ((g.*c.Calc)(1, -3, 1), c.Expected) << "from the first column";
            EXPECT_DOUBLE_EQ((g.*c.Calc)(2, 0, 1), 0) << "a row the grid no longer has";
        }
    }
}

// With every data row hidden, the fixed row the base grid keeps (its count taken down) is no
// normal row: a calculation over the normal rows finds none, whether the rows were hidden by hand
// or by a filter (the header's 1000 was summed, averaged and counted as a distinct text).
TEST_F(ExtStringGridCalc, WithEveryRowHiddenThereIsNoNormalRowToCalculate)
{
    Column({u"5", u"7"});
    g.SetGridCell(2, 1, u"x");
    g.SetGridCell(2, 2, u"y");
    for (const bool byFilter : {false, true}) {
        if (byFilter) {
            TFilterData* condition = g.Filter()->Add();
            condition->Column = 2;
            condition->Condition = u"z";
            g.SetFilterActive(true);
        } else {
            g.HideRows(1, 2);
        }
        ASSERT_EQ(g.RowCount(), 1);
        for (const auto& [name, calc] : ColumnCalcs)
            EXPECT_DOUBLE_EQ((g.*calc)(1, -1, -1), 0) << name << (byFilter ? ", by a filter" : ", by hand");
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        g.Filter()->Clear();
        g.UnHideRowsAll();
        EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 12);
    }
}

TEST_F(ExtStringGridCalc, ValuesAreTheDisplayedTextsWithoutMarkup)
{
    Column({u"<b>4</b>", u"(1,000.50)", u"$3"});
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 4 - 1000.5 + 3);
    g.OnGetDisplText = [](TObject*, Integer, Integer, String& Value) {
        if (Value == u"$3") Value = u"30";
    };
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 4 - 1000.5 + 30);
    EXPECT_DOUBLE_EQ(g.RowSum(2, 1, 2), -1000.5);
}

TEST_F(ExtStringGridCalc, AMergedRangeCountsOnceByItsBaseCell)
{
    Column({u"1", u"2", u"3", u"4"});
    g.MergeCells(1, 2, 1, 2);
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 1 + 2 + 4);
    g.SetGridCell(0, 1, u"10");
    g.SetGridCell(2, 1, u"20");
    g.MergeCells(1, 1, 2, 1);
    EXPECT_DOUBLE_EQ(g.RowSum(1, 0, 2), 10 + 1) << "the columns the merge covers count once";
    EXPECT_DOUBLE_EQ(g.RowAvg(1, 0, 2), 11.0 / 3);
    EXPECT_DOUBLE_EQ(g.RowMax(1, 0, 2), 10);
    EXPECT_DOUBLE_EQ(g.RowMin(1, 0, 2), 1);
}

TEST_F(ExtStringGridCalc, CustomCalculationsAskTheirEvents)
{
    Column({u"1"});
    EXPECT_EQ(g.ColumnCustomCalc(1, 1, 1), 0);
    g.OnColumnCalc = [](TObject*, Integer ACol, Integer FromRow, Integer ToRow, double& Res) {
        Res = ACol * 100 + FromRow * 10 + ToRow;
    };
    EXPECT_EQ(g.ColumnCustomCalc(1, 2, 3), 123);
    EXPECT_EQ(g.GroupCustomCalc(1, 2, 3), 0) << "the group event is another one";
}

TEST_F(ExtStringGridCalc, ProgressIsReportedThroughTheExportHook)
{
    Column({u"1", u"2"});
    g.ColumnSum(1, -1, -1);
    using P = std::pair<TGridExportState, Integer>;
    EXPECT_EQ(g.Progress,
              (std::vector<P>{{esExportStart, 1}, {esExportNextRow, 1}, {esExportNextRow, 2}, {esExportDone, -1}}));
}

}  // namespace
}  // namespace gw::test
