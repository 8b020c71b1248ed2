// The column and row calculations and the footer's calculation: the values cells count as, which
// rows count, the numbering of the footer's rows, progress, and a generated table of rows checked
// against Python's figures.
#include "grid/model/column_calc.h"

#include "grid/model/cell_number.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/footer_calc.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/unicode.h"
#include "tests/support/format_settings.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gw {
namespace {

using CellNumber = test::FormatSettingsTest;

TEST_F(CellNumber, CellTextsAsTheCalculationsReadThem)
{
    struct Case {
        const char16_t* text;
        double value;
    };
    // Characters that can't belong to a number are dropped before converting, and brackets make
    // the value negative: (12) gives -12 and 12abc gives 12. A text without a digit gives 0, the
    // lone minus sign included.
    const Case cases[] = {
        {u"", 0},       {u"-", 0},
        {u"abc", 0},    {u"Name", 0},  // reduced to its "e": no digit, so 0, not an error
        {u"n/a", 0},    {u"2.5", 2.5},
        {u"-3", -3},    {u"$ 1,234.50", 1234.5},
        {u"(12)", -12}, {u"-7 kg", -7},
        {u"1e3", 1000}, {u"12abc", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(CellTextToFloat(c.text), c.value) << StringToUtf8(c.text);
    // These hold digits and still make no number, so they raise instead of counting as 0: two
    // decimal points, an exponent without digits, a minus sign in the middle, and a value beyond
    // the range of double, which ends near 1.8e308.
    for (const char16_t* text : {u"1.2.3", u"1e", u"1-2", u"1e400"}) {
        try {
            CellTextToFloat(text);
            ADD_FAILURE() << StringToUtf8(text) << " converted";
        } catch (const EExtGridError& e) {
            EXPECT_EQ(e.Message(), u"Cell does not contain a float value");
        }
    }
    // FormatSettings is shared, so cases that need the point as decimal separator belong above
    // this change. From here on the point in 1.234,5 is dropped and the comma starts the fraction.
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    EXPECT_EQ(CellTextToFloat(u"1.234,5"), 1234.5);
    EXPECT_EQ(CellTextToFloat(u"-0,25"), -0.25);
}

// Rows of cells as the grid keeps them: all rows in order, some hidden; the displayed numbering
// skips the hidden ones.
struct TFakeRow {
    // The tests fill rows by position, so the order of these fields is part of their use. Swapping
    // the two flags would still compile and would change what the rows mean.
    std::vector<String> Cells;
    bool Hidden = false;
    bool GroupTotals = false;  // a node or summary row of a grouped grid
    std::set<Integer> NotBase = {};  // columns where the cell is merged into another
};

// Plays the grid for the calculations, which reach cells, row kinds and merges through the
// overridden methods and report their progress to it. The tests then compare both the results and
// the log.
class TFakeCells : public TCalcCells {
public:
    std::vector<TFakeRow> Rows;
    mutable std::vector<std::string> Log;

    TFakeCells() = default;
    // One column of texts, none hidden.
    TFakeCells(std::initializer_list<const char16_t*> Column)
    {
        for (const char16_t* text : Column) Rows.push_back({{text}});
    }

    String DisplayedText(Integer ACol, Integer ARow, TCalcRowNumbering Numbering) const override
    {
        // A missing column reads as empty text, which counts 0 in a sum, while a missing row
        // throws from At and so exposes a calculation that runs past the rows.
        const TFakeRow& row = At(ARow, Numbering);
        return ACol >= 0 && ACol < static_cast<Integer>(row.Cells.size()) ? row.Cells[ACol] : String();
    }
    bool HoldsGroupTotals(Integer ARow, TCalcRowNumbering Numbering) const override
    {
        const TFakeRow& row = At(ARow, Numbering);
        // A hidden row answers false even when it is marked, which is what lets a hidden group
        // node count in the sums.
        return row.GroupTotals && !row.Hidden;
    }
    bool IsBaseCell(Integer ACol, Integer ARow, TCalcRowNumbering Numbering) const override
    {
        return !At(ARow, Numbering).NotBase.contains(ACol);
    }
    void CalcProgress(TCalcProgress Step, Integer ARow) const override
    {
        static const char* const names[] = {"start", "next", "done"};
        Log.push_back(std::string(names[Step]) + " " + std::to_string(ARow));
    }

    Integer DisplayedCount() const
    {
        return static_cast<Integer>(
            std::count_if(Rows.begin(), Rows.end(), [](const TFakeRow& r) { return !r.Hidden; }));
    }
    Integer HiddenCount() const { return static_cast<Integer>(Rows.size()) - DisplayedCount(); }

private:
    const TFakeRow& At(Integer ARow, TCalcRowNumbering Numbering) const
    {
        if (Numbering == rnAllRows) return Rows.at(static_cast<size_t>(ARow));
        // ARow counts down on shown rows only, since && stops before the decrement for a hidden
        // one. With rows shown, hidden, shown and ARow 1, the first takes it to 0, the second is
        // passed over and the third is returned. A negative ARow matches no row and ends in the
        // throw.
        for (const TFakeRow& row : Rows)
            if (!row.Hidden && ARow-- == 0) return row;
        throw std::out_of_range("no such displayed row");
    }
};

TCalcRows AllOf(const TFakeCells& Cells)
{
    // The end counts hidden rows too, but the numbering is left at its default, displayed rows.
    // Use this only for cells with no hidden row, or the last numbers have no row behind them.
    return {.FromRow = 0, .ToRow = static_cast<Integer>(Cells.Rows.size()) - 1};
}

std::string RaisedBy(const std::function<void()>& Run)
{
    // Only EExtGridError is turned into its message; another exception passes through and fails
    // the test.
    try {
        Run();
    } catch (const EExtGridError& e) {
        return StringToUtf8(e.Message());
    }
    return "nothing";
}

TEST(ColumnCalc, TheFiguresOfSmallColumns)
{
    const TFakeCells mixed{u"1", u"abc", u"2.5", u""};
    EXPECT_EQ(ColumnSum(mixed, 0, AllOf(mixed)), 3.5);
    EXPECT_EQ(ColumnAvg(mixed, 0, AllOf(mixed)), 0.875) << "divided by the rows, not the numbers";
    EXPECT_EQ(ColumnMin(mixed, 0, AllOf(mixed)), 0);
    EXPECT_EQ(ColumnMax(mixed, 0, AllOf(mixed)), 2.5);

    // The mean is 40 / 8 = 5 and the squared deviations add up to 32, so the result is the root of
    // 32 / 8. Dividing by 7, as for a sample, would give about 2.14.
    const TFakeCells spread{u"2", u"4", u"4", u"4", u"5", u"5", u"7", u"9"};
    EXPECT_EQ(ColumnStdDev(spread, 0, AllOf(spread)), 2) << "population, not sample";
    EXPECT_EQ(ColumnAvg(spread, 0, AllOf(spread)), 5);
    EXPECT_EQ(ColumnStdDev(spread, 0, {.FromRow = 1, .ToRow = 3}), 0);

    const TFakeCells empty_first{u"", u"5", u"3"};
    EXPECT_EQ(ColumnMin(empty_first, 0, AllOf(empty_first)), 0) << "the empty first cell counts as 0";
    EXPECT_EQ(ColumnMax(empty_first, 0, AllOf(empty_first)), 5);
    const TFakeCells negative{u"-4", u"-9", u"(2)", u"-1"};
    EXPECT_EQ(ColumnMin(negative, 0, AllOf(negative)), -9);
    EXPECT_EQ(ColumnMax(negative, 0, AllOf(negative)), -1) << "the search starts from the first cell, not 0";
    EXPECT_EQ(ColumnMax(negative, 0, {.FromRow = 1, .ToRow = 2}), -2);

    // Rows 0 to 3 hold a, b and the empty text, which counts as a value. The whole column adds the
    // accented word, once for its two spellings, and the plain one.
    const TFakeCells texts{u"a", u"A", u"b", u"", u"Caf\u00E9", u"CAF\u00C9", u"cafe", u""};
    EXPECT_EQ(ColumnDistinct(texts, 0, {.FromRow = 0, .ToRow = 3}), 3);
    EXPECT_EQ(ColumnDistinct(texts, 0, AllOf(texts)), 5) << "case folds, accents stay";

    // Empty ranges.
    for (const TCalcRows rows : {TCalcRows{.FromRow = 2, .ToRow = 1}, TCalcRows{.FromRow = 3, .ToRow = -1}}) {
        // The number of rows is zero or negative here, so the average and the deviation mustn't
        // divide by it, and the minimum and maximum mustn't read a first cell.
        EXPECT_EQ(ColumnSum(spread, 0, rows), 0);
        EXPECT_EQ(ColumnAvg(spread, 0, rows), 0);
        EXPECT_EQ(ColumnStdDev(spread, 0, rows), 0);
        EXPECT_EQ(ColumnMin(spread, 0, rows), 0);
        EXPECT_EQ(ColumnMax(spread, 0, rows), 0);
        EXPECT_EQ(ColumnDistinct(spread, 0, rows), 0);
    }
}

TEST(ColumnCalc, ACellThatDoesNotConvertIsSkippedOrRaises)
{
    // The skipped cell adds nothing but is still a row of the average: 4 + 8 - 1 is 11, and 11 / 4
    // is 2.75.
    const TFakeCells later{u"4", u"1.2.3", u"8", u"-1"};
    EXPECT_EQ(ColumnSum(later, 0, AllOf(later)), 11);
    EXPECT_EQ(ColumnAvg(later, 0, AllOf(later)), 2.75);
    EXPECT_EQ(ColumnMin(later, 0, AllOf(later)), -1);
    EXPECT_EQ(ColumnMax(later, 0, AllOf(later)), 8);
    EXPECT_EQ(RaisedBy([&] { ColumnStdDev(later, 0, AllOf(later)); }), "Cell does not contain a float value");

    // Minimum and maximum take their starting value from the first cell, so a bad one there
    // raises, while further down it is skipped. The distinct count compares texts and converts
    // nothing.
    const TFakeCells first{u"1.2.3", u"8"};
    EXPECT_EQ(ColumnSum(first, 0, AllOf(first)), 8);
    EXPECT_EQ(RaisedBy([&] { ColumnMin(first, 0, AllOf(first)); }), "Cell does not contain a float value");
    EXPECT_EQ(RaisedBy([&] { ColumnMax(first, 0, AllOf(first)); }), "Cell does not contain a float value");
    EXPECT_EQ(ColumnDistinct(first, 0, AllOf(first)), 2);

    // A word counts 0 in a sum, but the deviation reads every cell as GetFloats does: no number.
    // A row of group totals holds a caption, no value typed: it reads 0 there as before.
    TFakeCells word{u"2", u"abc", u"4"};
    EXPECT_EQ(ColumnSum(word, 0, AllOf(word)), 6);
    EXPECT_EQ(RaisedBy([&] { ColumnStdDev(word, 0, AllOf(word)); }), "Cell does not contain a float value");
    word.Rows[1].GroupTotals = true;
    // The group row is left out of the sum, so the mean is 6 / 3 = 2, yet it is read as 0 among
    // the deviations: the squares 0, 4 and 4 over three rows give 8 / 3.
    EXPECT_DOUBLE_EQ(ColumnStdDev(word, 0, AllOf(word)), std::sqrt(8.0 / 3));
}

// A grouped column: node and summary rows hold group totals and are left out of the sums, unless
// hidden; the cells merged into a base cell above them count once.
TEST(ColumnCalc, GroupTotalsAndMergedCellsCountNot)
{
    TFakeCells cells;
    // In column 1 only 1, 40 and -3 count, which makes 38: 100 and 1000 are totals in shown rows,
    // and 2 is merged. The average still divides by the six rows of the range.
    cells.Rows = {
        {{u"h", u"100"}, false, true},  // group node: 100 is a total
        {{u"a", u"1"}},  //
        {{u"b", u"2"}, false, false, {1}},  // merged into the cell above
        {{u"c", u"40"}, true, true},  // a hidden node counts
        {{u"d", u"-3"}},  //
        {{u"s", u"1000"}, false, true},  // summary row
    };
    const TCalcRows all{.FromRow = 0, .ToRow = 5, .Numbering = rnAllRows};
    EXPECT_EQ(ColumnSum(cells, 1, all), 38);
    EXPECT_EQ(ColumnMin(cells, 1, all), -3);
    EXPECT_EQ(ColumnMax(cells, 1, all), 40) << "not the totals, and not from the first (total) row";
    EXPECT_EQ(ColumnAvg(cells, 1, all), 38.0 / 6);
    // Standard deviation and distinct texts read every row of the range.
    EXPECT_EQ(ColumnDistinct(cells, 1, all), 6);
    // The deviation is taken around the filtered mean, 38 / 6, but adds up the squares for the six
    // values, totals and merged cell included.
    const double mean = 38.0 / 6;
    double squares = 0;
    for (const double v : {100.0, 1.0, 2.0, 40.0, -3.0, 1000.0}) squares += (v - mean) * (v - mean);
    EXPECT_DOUBLE_EQ(ColumnStdDev(cells, 1, all), std::sqrt(squares / 6));
    // Displayed numbering: the hidden node is no row of it.
    EXPECT_EQ(ColumnSum(cells, 1, {.FromRow = 0, .ToRow = 4}), -2);
}

TEST(ColumnCalc, RowCalculations)
{
    TFakeCells cells;
    // Column 4 of the first row is merged, so its 7 can't become the maximum. The sum is 5 + 0 - 2
    // = 3 and the average 3 / 5, with the skipped and the merged cell still among the columns.
    cells.Rows = {{{u"5", u"x", u"-2", u"1.2.3", u"7"}, false, false, {4}}, {{u"1.2.3", u"4"}}};
    EXPECT_EQ(RowSum(cells, 0, 0, 4), 3) << "x counts 0, 1.2.3 is skipped, the merged cell is not counted";
    EXPECT_EQ(RowAvg(cells, 0, 0, 4), 0.6) << "divided by the columns";
    EXPECT_EQ(RowMin(cells, 0, 0, 4), -2);
    EXPECT_EQ(RowMax(cells, 0, 0, 4), 5);
    EXPECT_EQ(RowMax(cells, 0, 2, 3), -2) << "starts from the first cell, not 0";
    EXPECT_EQ(RowAvg(cells, 0, 3, 2), 0);
    EXPECT_EQ(RowSum(cells, 1, 0, 1), 4);
    EXPECT_EQ(RaisedBy([&] { RowMin(cells, 1, 0, 1); }), "Cell does not contain a float value");
    EXPECT_EQ(RaisedBy([&] { RowMax(cells, 1, 0, 1); }), "Cell does not contain a float value");
}

TEST(ColumnCalc, ProgressOfEachCalculation)
{
    // Row 2 holds group totals, so a calculation that leaves totals out reports no "next 2". The
    // distinct count reads that row and reports it.
    TFakeCells cells{u"1", u"2", u"3", u"4"};
    cells.Rows[2].GroupTotals = true;
    const TCalcRows rows{.FromRow = 1, .ToRow = 3};
    using Log = std::vector<std::string>;
    ColumnSum(cells, 0, rows);
    EXPECT_EQ(cells.Log, (Log{"start 1", "next 1", "next 3", "done -1"})) << "only the rows counted";
    cells.Log.clear();
    ColumnMax(cells, 0, rows);
    EXPECT_EQ(cells.Log, (Log{"start 1", "next 1", "next 3", "done -1"}));
    cells.Log.clear();
    ColumnStdDev(cells, 0, rows);
    EXPECT_EQ(cells.Log, (Log{"start 1", "next 1", "next 3", "done -1", "start 1", "done -1"}))
        << "the average's own report, then start and done";
    cells.Log.clear();
    ColumnDistinct(cells, 0, rows);
    EXPECT_EQ(cells.Log, (Log{"start 1", "next 1", "next 2", "next 3", "done -1"}));
    cells.Log.clear();
    // Row 1 is the first of the range, so the raise comes before a "next" is reported. Whatever a
    // listener opens at the start can't rely on "done" to close it.
    cells.Rows[1].Cells[0] = u"1.2.3";
    EXPECT_ANY_THROW(ColumnMin(cells, 0, rows));
    EXPECT_EQ(cells.Log, (Log{"start 1"})) << "no done after a raise";
}

// A -1 at either end gives the whole range between the fixed row and the fixed footer, 1 to 10 - 1
// - 1 = 8, and the other end is ignored. Otherwise the range stands and its end chooses the
// numbering: with the footer visible 9 still means displayed rows and 10 means all rows; without
// it the change comes between 10 and 11.
TEST(ColumnCalc, RowsOfADirectCall)
{
    struct Case {
        Integer from, to;
        bool footer;
        TCalcRows rows;
    };
    // 10 rows shown, 1 fixed, 1 fixed footer.
    const Case cases[] = {
        {-1, 5, true, {1, 8, rnDisplayedRows}},   {3, -1, true, {1, 8, rnDisplayedRows}},
        {2, 9, true, {2, 9, rnDisplayedRows}},    {2, 10, true, {2, 10, rnAllRows}},
        {2, 10, false, {2, 10, rnDisplayedRows}}, {2, 11, false, {2, 11, rnAllRows}},
    };
    for (const Case& c : cases) {
        const TCalcGridRows grid{.RowCount = 10, .FixedRows = 1, .FixedFooters = 1, .FooterVisible = c.footer};
        const TCalcRows rows = CallerCalcRows(c.from, c.to, grid);
        EXPECT_EQ(rows.FromRow, c.rows.FromRow) << c.from << ".." << c.to;
        EXPECT_EQ(rows.ToRow, c.rows.ToRow) << c.from << ".." << c.to;
        EXPECT_EQ(rows.Numbering, c.rows.Numbering) << c.from << ".." << c.to;
    }
}

// Eight rows of 1, a hidden row of 5 between them, the footer row of 100 last.
TFakeCells FooterColumn()
{
    TFakeCells cells{u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"100"};
    // The hidden row goes in at index 4, so the footer moves to index 9 among all rows but stays
    // number 8 among the displayed ones.
    cells.Rows.insert(cells.Rows.begin() + 4, TFakeRow{{u"5"}, true});
    return cells;
}

// The footer's range ends on the last displayed row when exactly one row is hidden: read as
// displayed rows it would take the footer in and miss the hidden row.
TEST(FooterCalc, TheFooterNumbersItsRowsExplicitly)
{
    const TFakeCells cells = FooterColumn();
    const TFooterGridRows grid{.RowCount = cells.DisplayedCount(), .FixedRows = 0, .HiddenRows = cells.HiddenCount()};
    const TCalcRows rows = FooterCalcRows(grid);
    EXPECT_EQ(rows.ToRow, grid.RowCount - 1);
    EXPECT_EQ(rows.Numbering, rnAllRows);
    // Rows 0 to 8 of all rows are the eight ones and the hidden 5, and the footer at 9 stays out.
    // Read as displayed rows, the same 0 to 8 loses the 5 and takes in the footer, which gives the
    // 108 below.
    EXPECT_EQ(ColumnSum(cells, 0, rows), 13);
    const TFooterValue sum = CalcFooterValue(acSUM, 0, grid, cells, {});
    EXPECT_EQ(sum.Kind, TFooterValue::fvFloat);
    EXPECT_EQ(sum.Float, 13);
    // The inference a direct call makes reads the same range as displayed rows: the fault.
    const TCalcRows inferred =
        CallerCalcRows(rows.FromRow, rows.ToRow, {.RowCount = grid.RowCount, .FooterVisible = true});
    EXPECT_EQ(ColumnSum(cells, 0, inferred), 108);

    TFooterGridRows shown = grid;
    shown.CalculateHiddenRows = false;
    EXPECT_EQ(CalcFooterValue(acSUM, 0, shown, cells, {}).Float, 8) << "the hidden row left out";
    EXPECT_EQ(CalcFooterValue(acMAX, 0, shown, cells, {}).Float, 1);
    EXPECT_EQ(CalcFooterValue(acMAX, 0, grid, cells, {}).Float, 5);
    EXPECT_EQ(CalcFooterValue(acDISTINCT, 0, grid, cells, {}).Float, 2);
    EXPECT_DOUBLE_EQ(CalcFooterValue(acAVG, 0, grid, cells, {}).Float, 13.0 / 9);
}

TEST(FooterCalc, ValueByCalculationType)
{
    // Ten rows shown (one fixed, the footer last), three hidden.
    TFakeCells cells{u"head", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"999"};
    // The inserts all go in at index 3, so the hidden rows end up as 30, 20, 10 between 2 and 3.
    // The fixed row's text would count 0 and the footer 999, so the minimum of 1 and the maximum
    // of 30 show that both are left out.
    for (const char16_t* hidden : {u"10", u"20", u"30"})
        cells.Rows.insert(cells.Rows.begin() + 3, TFakeRow{{hidden}, true});
    const TFooterGridRows grid{.RowCount = 10, .FixedRows = 1, .HiddenRows = 3};
    TFooterGridRows shown = grid;
    shown.CalculateHiddenRows = false;

    // With the hidden rows the count is 10 + 3, less one fixed row and the footer: 11. Without
    // them it is 8.
    EXPECT_EQ(CalcFooterValue(acCOUNT, 0, grid, cells, {}).Count, 11);
    EXPECT_EQ(CalcFooterValue(acCOUNT, 0, grid, cells, {}).Kind, TFooterValue::fvCount);
    EXPECT_EQ(CalcFooterValue(acCOUNT, 0, shown, cells, {}).Count, 8);
    EXPECT_EQ(CalcFooterValue(acSUM, 0, grid, cells, {}).Float, 96);
    EXPECT_EQ(CalcFooterValue(acSUM, 0, shown, cells, {}).Float, 36);
    EXPECT_EQ(CalcFooterValue(acMIN, 0, grid, cells, {}).Float, 1);
    EXPECT_EQ(CalcFooterValue(acMAX, 0, grid, cells, {}).Float, 30);
    EXPECT_EQ(CalcFooterValue(static_cast<TColumnCalcType>(acSUM | 0x80), 0, grid, cells, {}).Float, 96)
        << "the top bit is ignored";
    // A number with no calculation behind it is treated like acNONE. This result is distinct from
    // fvClear, which is given below when a custom calculation yields no value.
    for (const TColumnCalcType leave : {acNONE, acSPREAD, static_cast<TColumnCalcType>(42)})
        EXPECT_EQ(CalcFooterValue(leave, 0, grid, cells, {}).Kind, TFooterValue::fvLeave) << int(leave);

    EXPECT_EQ(CalcFooterValue(acCUSTOM, 0, grid, cells, {}).Kind, TFooterValue::fvClear) << "no handler";
    const TFooterCustomCalc none = [](Integer, Integer, String&) { return false; };
    EXPECT_EQ(CalcFooterValue(acCUSTOM, 0, grid, cells, none).Kind, TFooterValue::fvClear);
    std::vector<std::pair<Integer, Integer>> asked;
    // The handler is given an empty Value and the footer's own row, in the numbering that suits
    // the hidden rows: 10 + 3 - 1 = 12 when they count and 10 - 1 = 9 when they don't.
    const TFooterCustomCalc custom = [&](Integer ACol, Integer ARow, String& Value) {
        EXPECT_TRUE(Value.empty());
        asked.emplace_back(ACol, ARow);
        Value = u"total";
        return true;
    };
    const TFooterValue text = CalcFooterValue(acCUSTOM, 3, grid, cells, custom);
    EXPECT_EQ(text.Kind, TFooterValue::fvText);
    EXPECT_EQ(text.Text, u"total");
    CalcFooterValue(acCUSTOM, 3, shown, cells, custom);
    EXPECT_EQ(asked, (std::vector<std::pair<Integer, Integer>>{{3, 12}, {3, 9}}));
}

// ---- a generated table of rows against Python --------------------------------------------------

// The records of an RFC 4180 file (quoted fields may hold commas, doubled quotes and line breaks).
std::vector<std::vector<String>> ReadCsv(const std::string& Bytes)
{
    // One record is open from the start. A field is stored at a comma or a CRLF, and a CRLF also
    // opens the next record, so the input has to end with one; the empty record this leaves is
    // removed at the end.
    std::vector<std::vector<String>> rows(1);
    std::string field;
    bool quoted = false;
    auto endField = [&] {
        rows.back().push_back(Utf8ToString(field));
        field.clear();
    };
    for (size_t i = 0; i < Bytes.size(); ++i) {
        const char c = Bytes[i];
        if (quoted) {
            // Inside quotes only a quote has a meaning: doubled, it stands for one, and ++i passes
            // over the second; alone, it ends the quoted part. So "a""b" gives a"b, and commas and
            // line breaks are plain text.
            if (c != '"')
                field += c;
            else if (i + 1 < Bytes.size() && Bytes[i + 1] == '"')
                field += Bytes[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n') {
            endField();
            ++i;
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

struct TPythonFigures {
    double sum, avg, stddev, min, max;
};

TEST(ColumnCalc, GeneratedRowsAgainstPython)
{
    TFakeCells cells;
    for (auto& record : ReadCsv(test::readBytes(test::fixture("calc_rows.csv"))))
        cells.Rows.push_back({std::move(record)});
    std::ifstream expected(test::fixture("calc_rows.expected"));
    std::string word;
    Integer count = 0;
    expected >> word >> count;
    ASSERT_EQ(static_cast<Integer>(cells.Rows.size()), count);
    // DisplayedText gives empty text for a missing column, so a short record would quietly count
    // as zeros; the width is checked before the figures.
    for (const auto& row : cells.Rows) ASSERT_EQ(row.Cells.size(), 10u);
    const TCalcRows rows = AllOf(cells);
    for (int k = 0; k < 4; ++k) {
        Integer col = 0;
        TPythonFigures py{};
        std::string a, b, c, d, e;
        // The strings take the labels between the figures, which aren't compared. Testing the
        // stream afterwards is what catches a short or malformed line.
        expected >> word >> col >> a >> py.sum >> b >> py.avg >> c >> py.stddev >> d >> py.min >> e >> py.max;
        ASSERT_TRUE(expected) << "figures of the " << k << "th column";
        SCOPED_TRACE("column " + std::to_string(col));
        EXPECT_EQ(ColumnSum(cells, col, rows), py.sum) << "the same additions in the same order";
        EXPECT_EQ(ColumnMin(cells, col, rows), py.min);
        EXPECT_EQ(ColumnMax(cells, col, rows), py.max);
        // Python's mean and deviation are exactly rounded; ours add in row order.
        EXPECT_NEAR(ColumnAvg(cells, col, rows), py.avg, std::abs(py.avg) * 1e-12);
        EXPECT_NEAR(ColumnStdDev(cells, col, rows), py.stddev, py.stddev * 1e-12);
    }
    // The distinct figure follows those of the four columns in the stream, so it can't be read
    // before the loop has finished.
    Integer col = 0, distinct = 0;
    expected >> word >> col >> distinct;
    ASSERT_TRUE(expected);
    EXPECT_EQ(ColumnDistinct(cells, col, rows), distinct);
}

}  // namespace
}  // namespace gw
