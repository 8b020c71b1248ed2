// The footer row's calculated cells: the calculation type in the footer cell's properties picks
// the column function, COUNT, the custom events in their order, or leaves the cell.
#include "grid/foundation/cell_checker.h"
#include "grid/foundation/int_list.h"
#include "grid/model/cell_number.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/unicode.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class FooterGrid : public TExtStringGrid {
public:
    FooterGrid() : TExtStringGrid(nullptr) {}
    using TExtStringGrid::CalcFooter;
    using TExtStringGrid::CalcFooterCells;
    using TExtStringGrid::ColumnCalcChanged;
};

class ExtStringGridFooter : public FormatSettingsTest {
protected:
    THarness h;
    FooterGrid g;

    // Rows 1..4 hold 1..4 in every column; row 5 is the footer.
    void SetUp() override
    {
        FormatSettingsTest::SetUp();
        g.SetColCount(4);
        g.SetRowCount(6);
        g.SetFixedRows(1);
        g.SetFixedFooters(1);
        for (Integer c = 0; c < 4; ++c) {
            for (Integer r = 1; r < 5; ++r) g.SetGridCell(c, r, IntToStr(r));
            g.SetGridCell(c, 5, u"old");
        }
    }
    void Calc(Integer ACol, TColumnCalcType Type) { g.GetCellProperties(ACol, 5)->CalcType = Type; }
};

TEST_F(ExtStringGridFooter, EachTypeFillsItsColumnsFooterCell)
{
    struct Case {
        uint8_t Type;
        const char16_t* Expected;
    };
    for (const Case& c : {Case{acSUM, u"10.00"}, Case{acAVG, u"2.50"}, Case{acMIN, u"1.00"}, Case{acMAX, u"4.00"},
                          Case{acCOUNT, u"4"}, Case{acDISTINCT, u"4.00"}, Case{acSTDDEV, u"1.12"},
                          Case{uint8_t(acSUM | 0x80), u"10.00"}, Case{acSPREAD, u"old"}, Case{acCUSTOM, u""}}) {
        g.SetGridCell(1, 5, u"old");
        Calc(1, TColumnCalcType(c.Type));
        g.CalcFooterCells(1, false, nullptr);
        EXPECT_EQ(g.GetGridCell(1, 5), c.Expected) << int(c.Type);
    }
}

// A float format that takes no floating-point value (an integer's, a text's) leaves the footer
// showing the value as a plain number; the columns after it are calculated as ever.
TEST_F(ExtStringGridFooter, AFloatFormatForOtherValuesShowsThePlainNumber)
{
    for (const char16_t* format : {u"%d", u"%s", u"%x items"}) {
        g.FloatFormat = format;
        Calc(1, acSUM);
        Calc(2, acAVG);
        Calc(3, acCOUNT);
        for (Integer c = 1; c < 4; ++c) g.SetGridCell(c, 5, u"old");
        EXPECT_NO_THROW(g.CalcFooterCells(-1, false, nullptr)) << StringToUtf8(format);
        EXPECT_EQ(g.GetGridCell(1, 5), u"10") << StringToUtf8(format);
        EXPECT_EQ(g.GetGridCell(2, 5), u"2.5") << StringToUtf8(format);
        EXPECT_EQ(g.GetGridCell(3, 5), u"4") << StringToUtf8(format);
    }
}

TEST_F(ExtStringGridFooter, OnlyColumnsWithACalculationChange)
{
    Calc(2, acSUM);
    Calc(3, acNONE);
    g.CalcFooterCells(-1, false, nullptr);
    EXPECT_EQ(g.GetGridCell(0, 5), u"old") << "no properties, no calculation";
    EXPECT_EQ(g.GetGridCell(1, 5), u"old");
    EXPECT_EQ(g.GetGridCell(2, 5), u"10.00");
    EXPECT_EQ(g.GetGridCell(3, 5), u"old");
}

TEST_F(ExtStringGridFooter, TheGridsCustomEventComesBeforeTheFooters)
{
    Calc(1, acCUSTOM);
    const TCalcFooterEvent footerEvent = [](TObject*, Integer ACol, Integer ARow, String& Value) {
        Value = u"footer " + IntToStr(ACol) + u"," + IntToStr(ARow);
    };
    g.CalcFooterCells(1, false, footerEvent);
    EXPECT_EQ(g.GetGridCell(1, 5), u"footer 1,5");
    g.OnCalcFooter = [](TObject* Sender, Integer, Integer, String& Value) { Value = Sender ? u"grid" : u"no sender"; };
    g.CalcFooterCells(1, false, footerEvent);
    EXPECT_EQ(g.GetGridCell(1, 5), u"grid");
}

TEST_F(ExtStringGridFooter, OnlyAVisibleSummaryFooterWithItsCalculationOnIsCalculated)
{
    Calc(1, acSUM);
    TFloatingFooter& footer = *g.FloatingFooter();
    g.CalcFooter(1);
    EXPECT_EQ(g.GetGridCell(1, 5), u"old") << "a hidden footer";
    footer.SetVisible(true);
    footer.EnableCalculation = false;
    g.CalcFooter(1);
    EXPECT_EQ(g.GetGridCell(1, 5), u"old") << "calculation off";
    footer.EnableCalculation = true;
    footer.SetFooterStyle(fsColumnPreview);
    g.CalcFooter(1);
    EXPECT_EQ(g.GetGridCell(1, 5), u"old") << "a preview footer";
    footer.SetFooterStyle(fsFixedLastRow);
    g.ColumnCalcChanged(-1, 5);
    EXPECT_EQ(g.GetGridCell(1, 5), u"10.00");
    // The footer's own event answers acCUSTOM.
    Calc(2, acCUSTOM);
    footer.OnCalcFooter = [](TObject*, Integer, Integer, String& Value) { Value = u"from the footer"; };
    g.CalcFooter(-1);
    EXPECT_EQ(g.GetGridCell(2, 5), u"from the footer");
}

// The footer's calculation of a column lives in the properties of the column's last-row cell (a
// real column, whatever is hidden); setting it recalculates that column only.
TEST_F(ExtStringGridFooter, AColumnsFooterCalculationIsSetAndReadThroughTheFooter)
{
    TFloatingFooter& footer = *g.FloatingFooter();
    footer.SetVisible(true);
    EXPECT_EQ(footer.GetColumnCalc(1), acNONE) << "a cell without properties";
    g.GetCellProperties(3, 5)->CalcType = acMIN;  // not recalculated until its column is
    g.HideColumn(1);
    footer.SetColumnCalc(2, acMAX);
    EXPECT_EQ(footer.GetColumnCalc(2), acMAX);
    EXPECT_EQ(g.GetCellProperties(2, 5)->CalcType, acMAX) << "kept in the last row's cell";
    EXPECT_EQ(g.GetGridCell(2, 5), u"4.00") << "real column 2, not the second shown one";
    EXPECT_EQ(g.GetGridCell(3, 5), u"old") << "only the column set";
    footer.SetColumnCalc(2, acSUM);
    EXPECT_EQ(g.GetGridCell(2, 5), u"10.00");
    footer.SetColumnCalc(2, acNONE);
    EXPECT_EQ(footer.GetColumnCalc(2), acNONE);
    EXPECT_THROW(footer.SetColumnCalc(9, acSUM), EInvalidGridOperation);
}

// A footer that leaves hidden rows out kept the totals of the rows shown before the program hid
// rows or showed them again, until some edit happened to recalculate it.
TEST_F(ExtStringGridFooter, AFooterOverTheShownRowsFollowsRowsHiddenAndShownAgain)
{
    struct TCase {
        const char* What;
        std::function<void()> Hide, Show;
        const char16_t *Sum, *Count;  // while hidden
    };
    const TCase cases[] = {
        {"one row", [&] { g.HideRow(2); }, [&] { g.UnHideRow(2); }, u"8.00", u"3"},
        {"a range", [&] { g.HideRows(1, 2); }, [&] { g.UnHideRows(1, 2); }, u"7.00", u"2"},
        {"a range keeping the current row", [&] { g.HideRowsEx(3, 3); }, [&] { g.UnHideRowsAll(); }, u"7.00", u"3"},
        {"a list",
         [&] {
             TIntList list(0, 0);
             list.Add(1);
             list.Add(4);
             g.HideRowList(list);
         },
         [&] { g.UnHideRowList(); }, u"5.00", u"2"},
    };
    TFloatingFooter& footer = *g.FloatingFooter();
    footer.SetVisible(true);
    footer.CalculateHiddenRows = false;
    Calc(1, acSUM);
    Calc(2, acCOUNT);
    const auto footerCell = [&](Integer ACol) { return g.GetGridCell(ACol, g.RowCount() - 1); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        g.CalcFooter(-1);
        ASSERT_EQ(footerCell(1), u"10.00");
        c.Hide();
        EXPECT_EQ(footerCell(1), c.Sum);
        EXPECT_EQ(footerCell(2), c.Count);
        c.Show();
        EXPECT_EQ(footerCell(1), u"10.00");
        EXPECT_EQ(footerCell(2), u"4");
    }
}

// Auto-numbering writes its cells one by one without a notice: the footer kept the totals of the
// texts numbered over.
TEST_F(ExtStringGridFooter, TheFooterTotalsTheNumbersAutoNumberingWrites)
{
    g.FloatingFooter()->SetVisible(true);
    Calc(1, acSUM);
    g.CalcFooter(-1);
    ASSERT_EQ(g.GetGridCell(1, 5), u"10.00");
    g.AutoNumberOffset = 10;
    g.AutoNumberCol(1);
    EXPECT_EQ(g.GetGridCell(1, 5), u"50.00") << "11 .. 14";
    g.AutoNumberRow(2);
    EXPECT_EQ(g.GetGridCell(1, 2), u"11");
    EXPECT_EQ(g.GetGridCell(1, 5), u"49.00");
}

// The footer row stays shown: hidden, the floating footer showed the last data row in its place
// (painted as the footer, the row seemed gone) and the totals went with the hidden row.
TEST_F(ExtStringGridFooter, HidingRowsLeavesTheFooterRowShown)
{
    g.FloatingFooter()->SetVisible(true);
    Calc(1, acSUM);
    g.CalcFooter(-1);
    const struct {
        const char* What;
        std::function<void()> Hide;
        Integer Rows;  // shown afterwards
    } cases[] = {
        {"the footer row alone", [&] { g.HideRow(5); }, 6},
        {"a range running into it", [&] { g.HideRows(3, 5); }, 4},
        {"the footer row alone, rows closing up", [&] { g.HideRowsEx(5, 5); }, 6},
        {"a range into it, rows closing up", [&] { g.HideRowsEx(4, 5); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Hide();
        EXPECT_EQ(g.RowCount(), c.Rows);
        EXPECT_FALSE(g.IsHiddenRow(5));
        EXPECT_EQ(g.RealRowIndex(g.RowCount() - 1), 5) << "the footer row is the last one shown";
        EXPECT_NE(g.GetGridCell(1, g.RowCount() - 1), u"4") << "no data row in the footer's place";
        g.UnHideRowsAll();
        EXPECT_EQ(g.RowCount(), 6);
        EXPECT_EQ(g.GetGridCell(1, 4), u"4");
        EXPECT_EQ(g.GetGridCell(1, 5), u"10.00");
    }
}

// A checker's corrections are written cell by cell without a notice: the footer kept the totals of
// the texts before them.
TEST_F(ExtStringGridFooter, TheFooterTotalsWhatTheCheckerCorrected)
{
    class TTensChecker : public TExtStringGridCheck {
    public:
        using TExtStringGridCheck::TExtStringGridCheck;
        String Correct(Integer, Integer, const String& s) override { return s + u"0"; }
    };
    struct TCase {
        const char* What;
        std::function<void()> Check;
        const char16_t* Sum;
    };
    const TCase cases[] = {
        {"a block", [&] { g.CheckCells(1, 1, 1, 1); }, u"19.00"},
        {"a column", [&] { g.CheckCol(false, 1); }, u"100.00"},
        {"a row", [&] { g.CheckRow(false, 2); }, u"28.00"},
        {"the grid", [&] { g.CheckGrid(false); }, u"100.00"},
    };
    TTensChecker checker(nullptr);
    checker.UseCorrect = true;
    g.SetCellChecker(&checker);
    g.FloatingFooter()->SetVisible(true);
    Calc(1, acSUM);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        for (Integer r = 1; r < 5; ++r) g.SetGridCell(1, r, IntToStr(r));
        g.CalcFooter(-1);
        c.Check();
        EXPECT_EQ(g.GetGridCell(1, 5), c.Sum);
    }
    g.SetCellChecker(nullptr);
}

TEST_F(ExtStringGridFooter, ASortLeavesTheVisibleFootersRowLast)
{
    g.FloatingFooter()->SetVisible(true);
    ASSERT_EQ(g.FixedFooters(), 1);
    g.SetGridCell(1, 5, u"0");
    g.Sort(1, sdAscending);
    EXPECT_EQ(g.GetGridCell(1, 5), u"0");
    EXPECT_EQ(g.GetGridCell(1, 1), u"1");
    g.Sort(1, sdDescending);
    EXPECT_EQ(g.GetGridCell(1, 1), u"4");
    EXPECT_EQ(g.GetGridCell(1, 5), u"0");
}

TEST_F(ExtStringGridFooter, AFilterAndItsRemovalRecalculateTheFooterOverTheRowsItCounts)
{
    // Column 2 tells the rows apart: rows 1 and 3 hold "a", rows 2 and 4 "b"; a filter on "a"
    // hides the rows of 2 and 4. The reference sums are worked out here from the values.
    const String keys[] = {u"a", u"b", u"a", u"b"};
    for (Integer r = 1; r < 5; ++r) g.SetGridCell(2, r, keys[r - 1]);
    struct Case {
        const char* Name;
        bool CountHidden;
        bool HideTheColumn;
    };
    for (const Case& c : {Case{"hidden rows counted", true, false}, Case{"shown rows only", false, false},
                          Case{"shown rows only, column hidden", false, true}}) {
        SCOPED_TRACE(c.Name);
        g.FloatingFooter()->SetVisible(true);
        g.FloatingFooter()->CalculateHiddenRows = c.CountHidden;
        Calc(1, acSUM);
        Calc(3, acCOUNT);
        if (c.HideTheColumn) g.HideColumn(1);
        TFilterData* condition = g.Filter()->Add();
        condition->Column = 2;
        condition->Condition = u"a";
        g.SetFilterActive(true);
        ASSERT_EQ(g.RowCount(), 4) << "two rows shown, the header and the footer";
        const Integer footer = g.RowCount() - 1;
        EXPECT_EQ(g.GetGridCell(1, footer), c.CountHidden ? u"10.00" : u"4.00");
        EXPECT_EQ(g.GetGridCell(3, footer), c.CountHidden ? u"4" : u"2");
        g.SetFilterActive(false);
        g.RemoveAllFilters();
        ASSERT_EQ(g.RowCount(), 6);
        EXPECT_EQ(g.GetGridCell(1, 5), u"10.00") << "every row back";
        EXPECT_EQ(g.GetGridCell(3, 5), u"4");
        g.Filter()->Clear();
        g.UnHideColumnsAll();
    }
}

TEST_F(ExtStringGridFooter, AColumnThatCannotBeCalculatedLeavesTheOthersAndTheFiltersAlone)
{
    // "1.2.3" has digits but is no number: the minimum, the maximum and the deviation cannot be
    // worked out while it is among the rows. Their footer cells go empty; the sum skips it.
    g.SetGridCell(1, 1, u"1.2.3");
    for (Integer r = 1; r < 5; ++r) g.SetGridCell(2, r, r % 2 ? u"a" : u"b");
    g.FloatingFooter()->SetVisible(true);
    Calc(0, acSUM);
    Calc(1, acMIN);
    Calc(3, acSUM);
    TFilterData* condition = g.Filter()->Add();
    condition->Column = 2;
    condition->Condition = u"a";
    g.SetFilterActive(true);
    EXPECT_EQ(g.GetGridCell(1, 3), u"");
    EXPECT_EQ(g.GetGridCell(0, 3), u"10.00") << "the column before it";
    EXPECT_EQ(g.GetGridCell(3, 3), u"10.00") << "the column after it";
    g.SetFilterActive(false);
    g.RemoveAllFilters();
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.NumHiddenRows(), 0);
    g.SetGridCell(1, 1, u"7");
    g.CalcFooter(-1);
    EXPECT_EQ(g.GetGridCell(1, 5), u"2.00") << "the minimum once every value reads";
}

// Every way of hiding rows by a filter leaves the footer with the sums of the rows it counts:
// the filter applied by the program and type-ahead narrowing as well as FilterActive (the footer
// kept the total of every row while narrowing showed some of them).
TEST_F(ExtStringGridFooter, EveryFilterStepLeavesTheFooterOverTheRowsShown)
{
    const String keys[] = {u"ab", u"b", u"a", u"bb"};
    for (Integer r = 1; r < 5; ++r) g.SetGridCell(2, r, keys[r - 1]);
    g.FloatingFooter()->SetVisible(true);
    g.FloatingFooter()->CalculateHiddenRows = false;
    Calc(1, acSUM);
    Calc(3, acCOUNT);
    TFilterData* condition = g.Filter()->Add();
    condition->Column = 2;
    condition->Condition = u"a*";
    struct Step {
        const char* Name;
        std::function<void()> Act;
        const char16_t* Sum;
        const char16_t* Count;
    };
    const Step steps[] = {
        {"the program applies the filter", [&] { g.ApplyFilter(); }, u"4.00", u"2"},
        {"the program takes it back", [&] { g.RemoveLastFilter(); }, u"10.00", u"4"},
        {"narrowing to a", [&] { g.NarrowDown(u"a", 2); }, u"4.00", u"2"},
        {"narrowing to ab", [&] { g.NarrowDown(u"ab", 2); }, u"1.00", u"1"},
        {"back to a", [&] { g.NarrowDown(u"a", 2); }, u"4.00", u"2"},
        {"narrowing to b", [&] { g.NarrowDown(u"b", 2); }, u"7.00", u"3"},
        {"no narrowing", [&] { g.NarrowDown(u"", 2); }, u"10.00", u"4"},
    };
    for (const Step& step : steps) {
        step.Act();
        const Integer footer = g.RowCount() - 1;
        EXPECT_EQ(g.GetGridCell(1, footer), step.Sum) << step.Name;
        EXPECT_EQ(g.GetGridCell(3, footer), step.Count) << step.Name;
    }
}

// Random filters, hidings, sorts and their taking back: the footer totals the values and counts
// the data rows it counts (every one with CalculateHiddenRows, else the shown ones), read from the
// cell store by real row, whatever order the rows stand in and whatever their texts hold.
TEST_F(ExtStringGridFooter, TheFooterTotalsTheRowsItCountsThroughFiltersHidingAndSorts)
{
    const std::vector<String> pool = {u"1",   u"2.5",   u"-3",   u"(4)", u"1,000",      u"$ 1,234.50", u"",
                                      u"abc", u"1.2.3", u"7 kg", u"-",   u"(1,000.25)", u"12abc",      u"0.5"};
    std::mt19937 random(37);
    for (int round = 0; round < 300; ++round) {
        FooterGrid grid;
        const Integer rows = 3 + Integer(random() % 12);
        grid.SetColCount(4);
        grid.SetRowCount(rows + 2);
        grid.SetFixedRows(1);
        // Column 1 holds the values, column 2 the keys a filter tests.
        for (Integer r = 1; r <= rows; ++r) {
            grid.SetGridCell(0, r, IntToStr(r));
            grid.SetGridCell(1, r, pool[random() % pool.size()]);
            grid.SetGridCell(2, r, random() % 2 ? u"a" : u"b");
        }
        grid.FloatingFooter()->SetVisible(true);
        const bool countHidden = random() % 2;
        grid.FloatingFooter()->CalculateHiddenRows = countHidden;
        grid.GetCellProperties(1, rows + 1)->CalcType = acSUM;
        grid.GetCellProperties(3, rows + 1)->CalcType = acCOUNT;
        std::string trace;
        for (int step = 0; step < 6; ++step) {
            switch (random() % 5) {
            case 0: {
                TFilterData* f = grid.Filter()->Add();
                f->Column = 2;
                f->Condition = random() % 2 ? u"a" : u"b";
                grid.ApplyFilter();
                grid.Filter()->Clear();
                trace += " filter";
                break;
            }
            case 1: {
                const Integer d = 1 + Integer(random() % std::max<Integer>(1, grid.RowCount() - 2));
                if (d < grid.RowCount() - 1) {
                    grid.HideRow(grid.RealRowIndex(d));
                    trace += " hide" + std::to_string(d);
                }
                break;
            }
            case 2:
                grid.Sort(1, random() % 2 ? sdAscending : sdDescending);
                trace += " sort";
                break;
            case 3:
                grid.RemoveLastFilter();
                trace += " unfilter";
                break;
            case 4:
                grid.UnHideRowsAll();
                trace += " unhide";
                break;
            }
            grid.CalcFooter(-1);
            // Every data row by its real index, the header and the footer row left out.
            double sum = 0;
            Integer counted = 0;
            const Integer total = grid.TotalRowCount();
            for (Integer real = 1; real < total - 1; ++real) {
                if (!countHidden && grid.IsHiddenRow(real)) continue;
                ++counted;
                try {
                    sum += CellTextToFloat(grid.GetAllGridCells(1, real));
                } catch (const EExtGridError&) {
                }
            }
            const Integer footer = grid.RowCount() - 1;
            ASSERT_EQ(grid.GetGridCell(0, footer), u"") << trace;
            ASSERT_EQ(grid.GetGridCell(1, footer), Format(grid.FloatFormat, {sum})) << "round " << round << trace;
            ASSERT_EQ(grid.GetGridCell(3, footer), IntToStr(counted)) << "round " << round << trace;
        }
    }
}

}  // namespace
}  // namespace gw::test
