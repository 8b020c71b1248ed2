// The string grid's painting: the whole grid's paint (the editing frame, the background beyond
// the cells, the design helper), and what the cell face reads of a cell's place and look: its
// graphic and own colour, the button look, whether it paints as fixed, where its graphic goes and
// whether it shows the sort indicator. A cell's face and its painter are cell_painter.h's.
#include "grid/foundation/gradients.h"
#include "grid/foundation/search_footer.h"
#include "grid/interaction/search_panel.h"
#include "grid/model/background.h"
#include "grid/model/cell_painter.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/sort_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/pen.h"

namespace gw {

void TExtStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState)
{
    const TRect r = ARect;
    TBaseGrid::DrawCell(ACol, ARow, r, AState);
}

TCellGraphic* TExtStringGrid::PaintedGraphic(Integer RealCol, Integer ARow)
{
    // A graphic lives in the cell's properties; a plain cell has none to ask for.
    return CellHasProperties(RealCol, ARow) ? GetCellGraphic(RealCol, ARow) : nullptr;
}

TColor TExtStringGrid::OwnCellColor(Integer RealCol, Integer ARow)
{
    // A colour of its own lives in the cell's properties; a plain cell has none.
    return CellHasProperties(RealCol, ARow) ? GetColors(RealCol, ARow) : clNone;
}

TCellButtonLook TExtStringGrid::ButtonLook() const
{
    // Without visual styles the themed look is the classic one.
    if (FFlat && FTones.Background.BrushColor != clNone) return TCellButtonLook::Custom;
    return m_controlLook->FlatButton() ? TCellButtonLook::Flat : TCellButtonLook::Classic;
}

bool TExtStringGrid::ShowsSortIndicator(Integer RealCol, Integer ARow)
{
    const TSortSettings& s = *m_sortSettings;
    if (!s.Show() || ARow != s.Row() || RowCount() <= FixedRows() + 1 || FixedRows() <= 0) return false;
    // Fixed or not by where it is shown, as a click decides whether to sort: a column shown in
    // the place of a hidden fixed one is fixed.
    if (DisplColIndex(RealCol) < FixedCols() && !s.FixedCols) return false;
    return RealCol == s.Column || SortIndexes().FindIndex(RealCol) >= 0;
}

bool TExtStringGrid::PaintsAsFixedCell(Integer ACol, Integer ARow)
{
    return (IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows()) &&
        !(HoverRow && ARow == FHoverRowIdx && (HoverRowCells & hcFixed));
}

TRect TExtStringGrid::CellGraphicArea(Integer ACol, Integer ARow)
{
    // The body the base grid hands the painter, which widens it by a pixel each way for the
    // graphic; a fixed cell's graphic starts a pixel lower. The painter draws the cell as it
    // reads: right to left, on the mirror image of its place in the window.
    const bool fixedBody = ACol < FixedCols() || ARow < FixedRows() || IsFixed(ACol, ARow);
    TRect r = CellBodyRect(MirrorClientRect(CellRect(ACol, ARow)), fixedBody);
    InflateRect(r, 1, 1);
    if (PaintsAsFixedCell(ACol, ARow)) ++r.Top;
    return r;
}

void TExtStringGrid::Paint()
{
    TCanvas& c = *Canvas();
    c.Pen()->SetStyle(psSolid);
    c.Brush()->SetStyle(bsSolid);
    TBaseGrid::Paint();
    if (m_edit.FEditing) {
        TColor pen = GridLineWidth() < 1 ? Color() : GridLineColor();
        if (!(Options() & (goHorzLine | goVertLine))) pen = Color();
        c.Pen()->SetColor(pen);
        c.Brush()->SetStyle(bsClear);
        c.Rectangle(CellRect(Col(), Row()));
        c.Brush()->SetStyle(bsSolid);
    }
    c.Pen()->SetColor(clBlack);
    const TBitmap* bitmap = m_backGround->Bitmap();
    if ((bitmap && !bitmap->Empty()) || m_backGround->ColorTo() != clNone) PaintBackgroundOutsideCells();
    PaintDesignHelper();
    if (OnPainted) OnPainted(this);
}

void TExtStringGrid::PaintBackgroundOutsideCells()
{
    const TBackGround& bg = *m_backGround;
    const bool gradient = bg.Display() == bdGradientHorz || bg.Display() == bdGradientVert;
    if (gradient && bg.ColorTo() == clNone) return;
    const bool rowsBelow = TopRow() + VisibleRowCount() < RowCount();
    const bool colsRight = LeftCol() + VisibleColCount() < ColCount();
    if (rowsBelow && colsRight) return;
    TRect client = ClientRect();
    const Integer g = GridLineWidth();
    TRect lastCol = CellRect(ColCount() - 1, TopRow());
    InflateRect(lastCol, g, g);
    TRect lastRow = CellRect(LeftCol(), RowCount() - 1);
    InflateRect(lastRow, g, g);
    // Right to left the columns end at their left edge, so the area beyond them is at the left.
    const bool rightToLeft = UseRightToLeftAlignment();
    const bool right = !colsRight && !IsRectEmpty(lastCol) &&
        (rightToLeft ? lastCol.Left > client.Left : lastCol.Right < client.Right);
    const bool below = !rowsBelow && !IsRectEmpty(lastRow) && lastRow.Bottom < client.Bottom;
    if (!right && !below) return;
    const TRect a = rightToLeft ? Rect(client.Left, 0, lastCol.Left, client.Bottom)
                                : Rect(lastCol.Right, 0, client.Right, client.Bottom);
    const TRect b = Rect(0, lastRow.Bottom, client.Right, client.Bottom);
    TRegion region(right ? a : b);
    if (right && below) region.Combine(TRegion(a), TRegion(b), RGN_OR);
    // The footers cover the bottom strip: gradient and picture end above them.
    if (m_searchFooter->Visible() && SearchPanel) client.Bottom -= SearchPanel->Height();
    if (FFooterPanel && m_floatingFooter->Visible()) client.Bottom -= FFooterPanel->Height();
    TCanvas& c = *Canvas();
    const Integer saved = c.SaveDC();
    c.SelectClipRgn(&region);
    // Drawn as the cells are: gradients and bitmap places mirrored with right-to-left alignment.
    const TCanvasOrientationScope orientation(c, rightToLeft, client.Width());
    TBitmap* bitmap = bg.Bitmap();
    if (!(bitmap && !bitmap->Empty())) {
        if (gradient) PaintGradientBands(c, bg.Color(), bg.ColorTo(), 128, client, bg.Display() == bdGradientHorz);
    } else if (bg.Display() != bdTile) {
        DrawBackgroundBitmap(c, *bitmap, Point(bg.Left(), bg.Top()), client);
    } else if (bg.Cells() != bcFixed) {
        TRect r = client;
        if (bg.Cells() == bcNormal) {
            const TRect first = MirrorClientRect(CellRect(FixedCols(), FixedRows()));
            r.Left = first.Left;
            r.Top = first.Top;
        }
        r.Left += XYOffset.X;
        r.Top += XYOffset.Y;
        TileBackgroundBitmap(c, *bitmap, Point(0, 0), r);
    }
    c.RestoreDC(saved);
}

}  // namespace gw
