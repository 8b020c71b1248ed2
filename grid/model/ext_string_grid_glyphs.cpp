// The string grid's glyphs that are not a cell's own: whether a cell shows the filter glyph, and
// the dotted lines that follow a column or row being sized. The glyphs inside cells (check boxes,
// radio items, the sort indicator, node glyphs) are the cell painter's (cell_painter.h).
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/pen.h"

#include <algorithm>

namespace gw {

namespace {

void Line(TCanvas& C, Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    C.MoveTo(X1, Y1);
    C.LineTo(X2, Y2);
}

}  // namespace

bool TExtStringGrid::ShowsFilterGlyph(Integer RealCol, Integer ARow)
{
    // Fixed rows only: a data row never shows the glyph, also after the fixed rows went down.
    if (ARow != FilterDropDownRow() || ARow >= FixedRows()) return false;
    // A program's own list is only known by asking for it; the collected one is not empty when
    // the column has rows to collect from or the clear entry heads it, so painting never walks
    // the rows.
    if (OnGetColumnFilter) return GetColumnFilter(RealCol);
    if (!FilterDropDownAuto() || (RealCol < FixedCols() && FilterDropDownColumns != fdAll)) return false;
    const bool rows = RowCount() - FFixedFooters > FixedRows() || (!FilterIncremental && FHiddenRows.Count() > 0);
    return rows || !FilterDropDownClear.empty();
}

void TExtStringGrid::DrawColSizingLine(Integer X, TCanvas* ACanvas)
{
    const Integer bottom = std::max(Height(), CellRect(0, RowCount() - 1).Bottom);
    if (ACanvas)
        DrawSizingLine(*ACanvas, Point(X, 0), Point(X, bottom));
    else
        DrawOnWindow(false, [&](TCanvas& c) { DrawSizingLine(c, Point(X, 0), Point(X, bottom)); });
}

void TExtStringGrid::DrawRowSizingLine(Integer Y, TCanvas* ACanvas)
{
    const Integer right = std::max(Width(), CellRect(ColCount() - 1, 0).Right);
    if (ACanvas)
        DrawSizingLine(*ACanvas, Point(0, Y), Point(right, Y));
    else
        DrawOnWindow(false, [&](TCanvas& c) { DrawSizingLine(c, Point(0, Y), Point(right, Y)); });
}

void TExtStringGrid::DrawSizingLine(TCanvas& ACanvas, TPoint From, TPoint To)
{
    TCanvas& c = ACanvas;
    TPen saved;
    saved.Assign(c.Pen());
    // XOR with black would change no pixel: white inverts what the line crosses, and a second
    // line puts it back.
    c.Pen()->SetColor(clWhite);
    c.Pen()->SetStyle(psDot);
    c.Pen()->SetMode(pmXor);
    c.Pen()->SetWidth(1);
    Line(c, From.X, From.Y, To.X, To.Y);
    c.SetPen(&saved);
}

}  // namespace gw
