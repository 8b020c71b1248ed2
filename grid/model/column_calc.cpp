// The column and row calculations over the grid's cells.
#include "grid/model/column_calc.h"

#include "grid/model/cell_number.h"
#include "grid/model/ext_grid_error.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/format.h"
#include "platform/runtime/strings.h"

#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace gw {

namespace {

// Filter shared by ColumnSum and ColumnExtreme; ColumnStdDev and ColumnDistinct read their rows
// without it. ARow means nothing without its Numbering, so both tests must get the same pair that
// the value is later read with.
bool CountsInColumn(const TCalcCells& Cells, Integer ACol, Integer ARow, TCalcRowNumbering Numbering)
{
    return !Cells.HoldsGroupTotals(ARow, Numbering) && Cells.IsBaseCell(ACol, ARow, Numbering);
}

// The value of a counted cell, or nothing when its text does not convert.
std::optional<double> TryValue(const std::function<double()>& Read)
{
    try {
        // Read runs inside the try, which is why callers pass a lambda and not a value already
        // read. Only EExtGridError counts as "no number"; another exception type passes through to
        // the caller.
        return Read();
    } catch (const EExtGridError&) {
        return std::nullopt;
    }
}

double ValueAt(const TCalcCells& Cells, Integer ACol, Integer ARow, TCalcRowNumbering Numbering)
{
    return CellTextToFloat(Cells.ValueText(ACol, ARow, Numbering));
}

// Minimum (Better = less) or maximum (Better = greater) of the counted cells of a column.
template <class Better>
double ColumnExtreme(const TCalcCells& Cells, Integer ACol, const TCalcRows& Rows, Better IsBetter)
{
    // Reported even for an empty range, so cpStart is still paired with the cpDone below.
    Cells.CalcProgress(cpStart, Rows.FromRow);
    std::optional<double> result;
    for (Integer row = Rows.FromRow; row <= Rows.ToRow; ++row) {
        // A row left out here also skips the cpNextRow report, so progress row numbers may have
        // gaps.
        if (!CountsInColumn(Cells, ACol, row, Rows.Numbering)) continue;
        if (!result) {
            // Seeding from a real cell instead of 0 keeps the sign right: for the maximum of -5
            // and -2, the result starts at -5 and ends at -2, where a start of 0 would win
            // wrongly.
            result = ValueAt(Cells, ACol, row, Rows.Numbering);  // the first one raises
        } else if (const auto value = TryValue([&] { return ValueAt(Cells, ACol, row, Rows.Numbering); })) {
            if (IsBetter(*value, *result)) result = value;
        }
        Cells.CalcProgress(cpNextRow, row);
    }
    Cells.CalcProgress(cpDone, -1);
    return result.value_or(0);
}

// The scan of ColumnExtreme turned along a row, but with no progress reports and no test for group
// totals.
template <class Better>
double RowExtreme(const TCalcCells& Cells, Integer ARow, Integer FromCol, Integer ToCol, Better IsBetter)
{
    std::optional<double> result;
    for (Integer col = FromCol; col <= ToCol; ++col) {
        if (!Cells.IsBaseCell(col, ARow, rnDisplayedRows)) continue;
        if (!result) {
            result = ValueAt(Cells, col, ARow, rnDisplayedRows);
        } else if (const auto value = TryValue([&] { return ValueAt(Cells, col, ARow, rnDisplayedRows); })) {
            if (IsBetter(*value, *result)) result = value;
        }
    }
    return result.value_or(0);
}

struct TNoCaseLess {
    // std::set treats two texts as one when neither sorts before the other, so "Abc" and "ABC"
    // share an entry. The comparison must stay strict.
    bool operator()(const String& A, const String& B) const { return AnsiCompareText(A, B) < 0; }
};

}  // namespace

TCalcRows CallerCalcRows(Integer FromRow, Integer ToRow, const TCalcGridRows& Grid)
{
    // A single -1 replaces both bounds: with RowCount 10, FixedRows 1 and FixedFooters 1, a call
    // for 3..-1 gives rows 1..8. Numbering keeps its default, the displayed rows.
    if (FromRow == -1 || ToRow == -1)
        return {.FromRow = Grid.FixedRows, .ToRow = Grid.RowCount - Grid.FixedFooters - 1};
    const Integer lastDisplayed = Grid.FooterVisible ? Grid.RowCount - 1 : Grid.RowCount;
    // Only ToRow decides the numbering. With RowCount 10, a ToRow of 10 means all rows when the
    // footer is shown, but still displayed rows when it is not; there, 11 is the first to switch.
    return {.FromRow = FromRow, .ToRow = ToRow, .Numbering = ToRow > lastDisplayed ? rnAllRows : rnDisplayedRows};
}

double ColumnSum(const TCalcCells& Cells, Integer ACol, const TCalcRows& Rows)
{
    Cells.CalcProgress(cpStart, Rows.FromRow);
    double sum = 0;
    for (Integer row = Rows.FromRow; row <= Rows.ToRow; ++row) {
        if (!CountsInColumn(Cells, ACol, row, Rows.Numbering)) continue;
        if (const auto value = TryValue([&] { return ValueAt(Cells, ACol, row, Rows.Numbering); })) sum += *value;
        Cells.CalcProgress(cpNextRow, row);
    }
    Cells.CalcProgress(cpDone, -1);
    return sum;
}

double ColumnAvg(const TCalcCells& Cells, Integer ACol, const TCalcRows& Rows)
{
    const Integer count = Rows.Count();
    // The divisor is the range's length, not the number of values added: 4, an empty cell and 8
    // give 12 / 3 = 4.
    return count == 0 ? 0 : ColumnSum(Cells, ACol, Rows) / count;
}

double ColumnMin(const TCalcCells& Cells, Integer ACol, const TCalcRows& Rows)
{
    return ColumnExtreme(Cells, ACol, Rows, std::less<double>());
}

double ColumnMax(const TCalcCells& Cells, Integer ACol, const TCalcRows& Rows)
{
    return ColumnExtreme(Cells, ACol, Rows, std::greater<double>());
}

double ColumnStdDev(const TCalcCells& Cells, Integer ACol, const TCalcRows& Rows)
{
    const Integer count = Rows.Count();
    if (count == 0) return 0;
    // ColumnAvg makes a full pass of its own, so a listener gets one cpStart and cpDone pair from
    // it before the pair of the loop below.
    const double average = ColumnAvg(Cells, ACol, Rows);
    Cells.CalcProgress(cpStart, Rows.FromRow);
    double squares = 0;
    for (Integer row = Rows.FromRow; row <= Rows.ToRow; ++row) {
        // Every cell as GetFloats reads it: a word is no number, as a text that does not convert.
        // A row of group totals holds no value typed but a total or a caption (a sub-header's, or
        // a merged header's over the column), which reads as 0 as before.
        const String text = Cells.ValueText(ACol, row, Rows.Numbering);
        const bool totals = Cells.HoldsGroupTotals(row, Rows.Numbering);
        const double difference = (totals ? CellTextToFloat(text) : CellTextToStrictFloat(text)) - average;
        squares += difference * difference;
    }
    Cells.CalcProgress(cpDone, -1);
    // Divides by count, not count - 1: for 2, 4 and 6 the average is 4, the squares add up to 8,
    // and the result is the root of 8 / 3, about 1.63.
    return std::sqrt(squares / count);
}

double ColumnDistinct(const TCalcCells& Cells, Integer ACol, const TCalcRows& Rows)
{
    Cells.CalcProgress(cpStart, Rows.FromRow);
    std::set<String, TNoCaseLess> texts;
    for (Integer row = Rows.FromRow; row <= Rows.ToRow; ++row) {
        // Compares texts, not values, so "1" and "1.0" are two entries.
        texts.insert(Cells.DisplayedText(ACol, row, Rows.Numbering));
        Cells.CalcProgress(cpNextRow, row);
    }
    Cells.CalcProgress(cpDone, -1);
    return static_cast<double>(texts.size());
}

double RowSum(const TCalcCells& Cells, Integer ARow, Integer FromCol, Integer ToCol)
{
    double sum = 0;
    for (Integer col = FromCol; col <= ToCol; ++col) {
        if (!Cells.IsBaseCell(col, ARow, rnDisplayedRows)) continue;
        if (const auto value = TryValue([&] { return ValueAt(Cells, col, ARow, rnDisplayedRows); })) sum += *value;
    }
    return sum;
}

double RowAvg(const TCalcCells& Cells, Integer ARow, Integer FromCol, Integer ToCol)
{
    // The test also keeps the divisor from being 0, as for columns 3..2. Covered cells of a merged
    // range add nothing but still widen the divisor: 6 merged over two columns, then 3, gives 9 /
    // 3 = 3.
    return ToCol < FromCol ? 0 : RowSum(Cells, ARow, FromCol, ToCol) / (ToCol - FromCol + 1);
}

double RowMin(const TCalcCells& Cells, Integer ARow, Integer FromCol, Integer ToCol)
{
    return RowExtreme(Cells, ARow, FromCol, ToCol, std::less<double>());
}

double RowMax(const TCalcCells& Cells, Integer ARow, Integer FromCol, Integer ToCol)
{
    return RowExtreme(Cells, ARow, FromCol, ToCol, std::greater<double>());
}

String CalcNumberText(const String& FloatFormat, double Value)
{
    try {
        return Format(FloatFormat, {Value});
    } catch (const EConvertError&) {
        return FloatToStr(Value);
    }
}

}  // namespace gw
