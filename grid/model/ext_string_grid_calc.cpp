// The string grid's column and row calculations: the grid's cells as the calculations read them
// (displayed rows, or all rows with the hidden ones), and the members callers use.
#include "grid/foundation/markup_text.h"
#include "grid/model/column_calc.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/footer_calc.h"
#include "grid/model/group_rows_calc.h"

#include <algorithm>
#include <utility>

namespace gw {

// Rows numbered among all rows are read at their displayed place while no row is hidden.
class TGridCalcCells final : public TCalcCells {
public:
    explicit TGridCalcCells(TExtStringGrid& AGrid) : m_grid(AGrid) {}

    String DisplayedText(Integer ACol, Integer ARow, TCalcRowNumbering Numbering) const override
    {
        if (Numbering == rnAllRows && m_grid.NumHiddenRows() > 0) return m_grid.GetCellsEx(ACol, ARow);
        return m_grid.GetCellEx(ACol, ARow);
    }
    String ValueText(Integer ACol, Integer ARow, TCalcRowNumbering Numbering) const override
    {
        return MarkupToPlainText(DisplayedText(ACol, ARow, Numbering));
    }
    bool HoldsGroupTotals(Integer ARow, TCalcRowNumbering Numbering) const override
    {
        if (m_grid.FGroupColumn == -1) return false;
        const Integer row = Displayed(ARow, Numbering);
        return row >= 0 && (m_grid.IsNode(row) || m_grid.IsSummary(row));
    }
    // The same for a hidden row, by real index: a node or summary row of a grouped grid.
    bool HiddenRowHoldsGroupTotals(Integer ARow) const
    {
        if (m_grid.FGroupColumn == -1) return false;
        const auto* props = dynamic_cast<const TCellProperties*>(m_grid.RealRowGridObject(0, ARow));
        const TCellGraphic* graphic = props ? TExtStringGrid::CellGraphicOf(props->GraphicObject()) : nullptr;
        return graphic && (graphic->CellType == ctNode || graphic->CellType == ctSummary);
    }
    bool IsBaseCell(Integer ACol, Integer ARow, TCalcRowNumbering Numbering) const override
    {
        const Integer row = Displayed(ARow, Numbering);
        return row < 0 || m_grid.TBaseGrid::IsBaseCell(ACol, row);
    }
    void CalcProgress(TCalcProgress Step, Integer ARow) const override
    {
        static constexpr TGridExportState States[] = {esExportStart, esExportNextRow, esExportDone};
        m_grid.ExportNotification(States[Step], ARow);
    }

private:
    // The displayed row of a row of the numbering, -1 for a hidden one.
    Integer Displayed(Integer ARow, TCalcRowNumbering Numbering) const
    {
        if (Numbering == rnDisplayedRows || m_grid.NumHiddenRows() == 0) return ARow;
        return m_grid.IsHiddenRow(ARow) ? -1 : m_grid.DisplRowIndex(ARow);
    }

    TExtStringGrid& m_grid;
};

// Rows listed by real index: row i of a calculation is the list's i-th row, read among all rows.
class TListedCalcCells final : public TCalcCells {
public:
    TListedCalcCells(TExtStringGrid& AGrid, const std::vector<Integer>& Rows) : m_grid(AGrid), m_cells(AGrid), m_rows(Rows) {}

    String DisplayedText(Integer ACol, Integer ARow, TCalcRowNumbering) const override
    {
        return m_cells.DisplayedText(ACol, Real(ARow), rnAllRows);
    }
    String ValueText(Integer ACol, Integer ARow, TCalcRowNumbering) const override
    {
        return m_cells.ValueText(ACol, Real(ARow), rnAllRows);
    }
    bool HoldsGroupTotals(Integer ARow, TCalcRowNumbering) const override
    {
        const Integer real = Real(ARow);
        return m_grid.IsHiddenRow(real) ? m_cells.HiddenRowHoldsGroupTotals(real) : m_cells.HoldsGroupTotals(real, rnAllRows);
    }
    bool IsBaseCell(Integer ACol, Integer ARow, TCalcRowNumbering) const override
    {
        return m_cells.IsBaseCell(ACol, Real(ARow), rnAllRows);
    }
    void CalcProgress(TCalcProgress Step, Integer ARow) const override
    {
        m_cells.CalcProgress(Step, ARow < 0 ? ARow : Real(ARow));
    }

private:
    Integer Real(Integer ARow) const { return m_rows[static_cast<size_t>(ARow)]; }

    const TExtStringGrid& m_grid;
    TGridCalcCells m_cells;
    const std::vector<Integer>& m_rows;
};

double GroupRowsCalc(TExtStringGrid& Grid, Integer ACol, Integer Method, const std::vector<Integer>& RealRows)
{
    const TListedCalcCells cells(Grid, RealRows);
    const TCalcRows rows{.FromRow = 0, .ToRow = static_cast<Integer>(RealRows.size()) - 1, .Numbering = rnAllRows};
    switch (Method) {
    case 1: return ColumnSum(cells, ACol, rows);
    case 2: return ColumnAvg(cells, ACol, rows);
    case 3: return ColumnMin(cells, ACol, rows);
    case 4: return ColumnMax(cells, ACol, rows);
    case 7: return ColumnDistinct(cells, ACol, rows);
    case 8: return ColumnStdDev(cells, ACol, rows);
    default: return 0;
    }
}

namespace {

TCalcGridRows CalcGridRowsOf(const TExtStringGrid& Grid)
{
    return {.RowCount = Grid.RowCount(),
            .FixedRows = Grid.FixedRows(),
            .FixedFooters = Grid.FixedFooters(),
            .FooterVisible = Grid.FloatingFooter()->Visible()};
}

// The rows of a direct call, cut to the rows the grid has in their numbering: the store keeps
// the texts of rows a lowered RowCount dropped, which a range reaching past the last row would
// count again; none in a column the grid has not (hidden ones it has), for the same reason. The
// normal rows are the grid's cells between the fixed ones (Normal): with every row hidden,
// neither the fixed row left nor the row kept out of sight.
TCalcRows CalcRowsOf(const TExtStringGrid& Grid, const TGridRect& Normal, Integer ACol, Integer FromRow, Integer ToRow)
{
    if (ACol < 0 || ACol >= Grid.TotalColCount()) return {};
    TCalcRows rows = CallerCalcRows(FromRow, ToRow, CalcGridRowsOf(Grid));
    if (FromRow == -1 || ToRow == -1) {
        rows.FromRow = Normal.Top;
        rows.ToRow = Normal.Bottom;
    }
    const Integer last = rows.Numbering == rnAllRows ? Grid.TotalRowCount() - 1 : Grid.RowCount() - 1;
    rows.FromRow = std::max(rows.FromRow, 0);
    rows.ToRow = std::min(rows.ToRow, last);
    return rows;
}

// The columns of a direct row calculation, cut to the grid's columns (hidden ones included) in a
// row it has: the store keeps the texts of the columns and rows a lowered ColCount or RowCount
// dropped, which a range reaching past the grid would count again. Empty for a row it has not.
std::pair<Integer, Integer> CalcColsOf(const TExtStringGrid& Grid, Integer ARow, Integer FromCol, Integer ToCol)
{
    if (ARow < 0 || ARow >= Grid.RowCount()) return {0, -1};
    return {std::max(FromCol, 0), std::min(ToCol, Grid.TotalColCount() - 1)};
}

// A footer column whose cells cannot be read as its calculation asks (the minimum over a "1.2.3")
// has no value: its cell goes empty. The footer is recalculated after filtering, row changes and
// edits, which must not fail for it, nor leave the other columns unworked.
TFooterValue FooterValueOrClear(TColumnCalcType Type, Integer ACol, const TFooterGridRows& Grid,
                                const TCalcCells& Cells, const TFooterCustomCalc& Custom)
{
    try {
        return CalcFooterValue(Type, ACol, Grid, Cells, Custom);
    } catch (const EExtGridError&) {
        return {.Kind = TFooterValue::fvClear};
    }
}

}  // namespace

double TExtStringGrid::ColumnSum(Integer ACol, Integer FromRow, Integer ToRow)
{
    return gw::ColumnSum(TGridCalcCells(*this), ACol, CalcRowsOf(*this, NormalCells(false), ACol, FromRow, ToRow));
}

double TExtStringGrid::ColumnAvg(Integer ACol, Integer FromRow, Integer ToRow)
{
    return gw::ColumnAvg(TGridCalcCells(*this), ACol, CalcRowsOf(*this, NormalCells(false), ACol, FromRow, ToRow));
}

double TExtStringGrid::ColumnMin(Integer ACol, Integer FromRow, Integer ToRow)
{
    return gw::ColumnMin(TGridCalcCells(*this), ACol, CalcRowsOf(*this, NormalCells(false), ACol, FromRow, ToRow));
}

double TExtStringGrid::ColumnMax(Integer ACol, Integer FromRow, Integer ToRow)
{
    return gw::ColumnMax(TGridCalcCells(*this), ACol, CalcRowsOf(*this, NormalCells(false), ACol, FromRow, ToRow));
}

double TExtStringGrid::ColumnDistinct(Integer ACol, Integer FromRow, Integer ToRow)
{
    return gw::ColumnDistinct(TGridCalcCells(*this), ACol, CalcRowsOf(*this, NormalCells(false), ACol, FromRow, ToRow));
}

double TExtStringGrid::ColumnStdDev(Integer ACol, Integer FromRow, Integer ToRow)
{
    return gw::ColumnStdDev(TGridCalcCells(*this), ACol, CalcRowsOf(*this, NormalCells(false), ACol, FromRow, ToRow));
}

double TExtStringGrid::ColumnCustomCalc(Integer ACol, Integer FromRow, Integer ToRow)
{
    double res = 0;
    if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, res);
    return res;
}

double TExtStringGrid::GroupCustomCalc(Integer ACol, Integer FromRow, Integer ToRow)
{
    double res = 0;
    if (OnGroupCalc) OnGroupCalc(this, ACol, FromRow, ToRow, res);
    return res;
}

double TExtStringGrid::RowSum(Integer ARow, Integer FromCol, Integer ToCol)
{
    const auto [from, to] = CalcColsOf(*this, ARow, FromCol, ToCol);
    return gw::RowSum(TGridCalcCells(*this), ARow, from, to);
}

double TExtStringGrid::RowAvg(Integer ARow, Integer FromCol, Integer ToCol)
{
    const auto [from, to] = CalcColsOf(*this, ARow, FromCol, ToCol);
    return gw::RowAvg(TGridCalcCells(*this), ARow, from, to);
}

double TExtStringGrid::RowMin(Integer ARow, Integer FromCol, Integer ToCol)
{
    const auto [from, to] = CalcColsOf(*this, ARow, FromCol, ToCol);
    return gw::RowMin(TGridCalcCells(*this), ARow, from, to);
}

double TExtStringGrid::RowMax(Integer ARow, Integer FromCol, Integer ToCol)
{
    const auto [from, to] = CalcColsOf(*this, ARow, FromCol, ToCol);
    return gw::RowMax(TGridCalcCells(*this), ARow, from, to);
}

void TExtStringGrid::CalcFooter(Integer ACol) { CalcFooterColumns(ACol); }

// Only a visible footer that shows the last row as its summary row, with its calculation on.
void TExtStringGrid::CalcFooterColumns(Integer ACol)
{
    const TFloatingFooter& footer = *m_floatingFooter;
    if (!footer.Visible() || footer.FooterStyle() != fsFixedLastRow || !footer.EnableCalculation) return;
    CalcFooterCells(ACol, footer.CalculateHiddenRows, footer.OnCalcFooter);
}

void TExtStringGrid::ColumnCalcChanged(Integer ACol, Integer /*ARow*/) { CalcFooter(ACol); }

void TExtStringGrid::UpdateFooter() { FFooterPanel->Invalidate(); }

void TExtStringGrid::CalcFooterCells(Integer ACol, bool CalculateHiddenRows, const TCalcFooterEvent& FooterEvent)
{
    const Integer footerRow = RowCount() - 1;
    const TFooterGridRows rows{.RowCount = RowCount(),
                               .FixedRows = FixedRows(),
                               .HiddenRows = NumHiddenRows(),
                               .CalculateHiddenRows = CalculateHiddenRows};
    const TFooterCustomCalc custom = [&](Integer Col, Integer Row, String& Value) {
        const TCalcFooterEvent& event = OnCalcFooter ? OnCalcFooter : FooterEvent;
        if (!event) return false;
        event(this, Col, Row, Value);
        return true;
    };
    const TGridCalcCells cells(*this);
    const Integer first = ACol < 0 ? 0 : ACol, last = ACol < 0 ? AllColCount() - 1 : ACol;
    for (Integer c = first; c <= last; ++c) {
        const TCellProperties* props = GetGridObject(c, footerRow);
        if (!props || props->CalcType == acNONE) continue;
        const TFooterValue value = FooterValueOrClear(props->CalcType, c, rows, cells, custom);
        switch (value.Kind) {
        case TFooterValue::fvFloat:
            SetCellEx(c, footerRow, CalcNumberText(GetColumnFloatFormat(c, footerRow), value.Float));
            break;
        case TFooterValue::fvCount: SetInts(c, footerRow, value.Count); break;
        case TFooterValue::fvText: SetCellEx(c, footerRow, value.Text); break;
        case TFooterValue::fvClear: SetCellEx(c, footerRow, u""); break;
        case TFooterValue::fvLeave: break;
        }
    }
}

}  // namespace gw
