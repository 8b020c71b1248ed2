// The grid cell store's geometry and the painting frame of a cell: merged rectangles, the hidden
// last row, hover and active rows, the selection box, grid lines and the clip under fixed cells.
#include "grid/foundation/base_grid.h"

#include "grid/foundation/gradients.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <limits>

namespace gw {

namespace {

// The colours of the rounded selection box of a style.
struct TSelectionColours {
    TColor Fill, FillTo, Lower, LowerTo, Border, LightLine, DarkLine, InnerCorner;
};

const TSelectionColours& SelectionColours(TGridSelectionStyle Style, bool Focused)
{
    static const TSelectionColours vista{0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDDE99, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB};
    static const TSelectionColours win7{0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE};
    static const TSelectionColours office{0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC,
                                          0x8DD7D3, 0xF4FEFF, 0xCAF8FF, 0xC3D9DF};
    static const TSelectionColours unfocused{0xF8F8F8, 0xE5E5E5, clNone,   clNone,
                                             0xD9D9D9, 0xFBFAFA, 0xF0F0F0, 0xEFEFEF};
    if (!Focused) return unfocused;
    switch (Style) {
    case ssWin7: return win7;
    case ssOffice2007: return office;
    default: return vista;
    }
}

// Which piece of a rounded box a selected column is.
TRoundedBoxKind PieceKind(Integer ACol, Integer Left, Integer Right)
{
    if (ACol == Left && Left < Right) return rbLeftEnd;
    if (ACol == Right && Right > Left) return rbRightEnd;
    if (Left < ACol && ACol < Right) return rbMiddle;
    return rbSingle;
}

TRect Union(const TRect& A, const TRect& B)
{
    return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom));
}

}  // namespace

// --- geometry ----------------------------------------------------------------------------------------

TRect TBaseGrid::VirtualCellRect(Integer ACol, Integer ARow) const
{
    // The base grid's own lines are 0 wide, so a start is the sum of the sizes before it. The
    // scrolling cells follow the fixed ones from the top-left cell on, whether that cell shows or
    // not (fixed cells filling the client, a grid not yet given a size).
    int64_t x = ColStart(ACol), y = RowStart(ARow);
    if (ACol >= FixedCols()) x += ColStart(FixedCols()) - ColStart(LeftCol());
    if (ARow >= FixedRows()) y += RowStart(FixedRows()) - RowStart(TopRow());
    return Bounds(Integer(x), Integer(y), ColWidths(ACol), RowHeights(ARow));
}

bool TBaseGrid::MergeCorners(Integer ACol, Integer ARow, TMergeCorners& Corners) const
{
    // The column is a displayed one; the merge is kept with the stored cells.
    const Integer stored = StoredColOf(ACol);
    const TCellProperties* props = Props(stored, ARow);
    if (!props || (props->CellSpanX == -1 && props->CellSpanY == -1)) return false;
    // A piece its merge no longer covers (its base row went) is a cell of its own.
    TPoint base;
    const TCellProperties* baseProps = CoveringMerge(stored, ARow, base);
    if (!baseProps) return false;
    const TPoint spans = MergeSpans(base, *baseProps);
    const auto [firstCol, lastCol] = ShownColSpan(base.X, base.X + std::max(spans.X, 0));
    // A merge hidden whole keeps its first column's place.
    Corners.FirstCell = {firstCol, base.Y};
    Corners.LastCell = {std::max(lastCol, firstCol), base.Y + std::max(spans.Y, 0)};
    Corners.First = VirtualCellRect(Corners.FirstCell.X, Corners.FirstCell.Y);
    Corners.Last = VirtualCellRect(Corners.LastCell.X, Corners.LastCell.Y);
    return true;
}

TRect TBaseGrid::CellRect(Integer ACol, Integer ARow) const
{
    TMergeCorners m;
    if (MergeCorners(ACol, ARow, m)) {
        if (m.First.Right == m.First.Left) ++m.First.Right;
        if (m.Last.Right == m.Last.Left) --m.Last.Left;
        TRect r = Union(m.First, m.Last);
        // A merge across the fixed cells' edge keeps its fixed part in place; its scrolling part
        // goes on from the edge as far as it reaches past it (scrolled away, not at all), so that
        // it never covers the fixed cells before it.
        if (m.FirstCell.X < FixedCols() && m.LastCell.X >= FixedCols()) {
            r.Left = m.First.Left;
            r.Right = std::max(m.Last.Right, Integer(ColStart(FixedCols())));
        }
        if (m.FirstCell.Y < FixedRows() && m.LastCell.Y >= FixedRows()) {
            r.Top = m.First.Top;
            r.Bottom = std::max(m.Last.Bottom, Integer(RowStart(FixedRows())));
        }
        return MirrorClientRect(r);
    }
    // The control is kept with the stored cell too.
    const TCellProperties* props = Props(StoredColOf(ACol), ARow);
    if (props && props->Control) return MirrorClientRect(VirtualCellRect(ACol, ARow));
    // A cell not shown has no client rectangle (the base grid's answer, empty).
    const TRect shown = TCustomGrid::CellRect(ACol, ARow);
    if (IsRectEmpty(shown)) return shown;
    return Bounds(shown.Left, shown.Top, ColWidths(ACol), RowHeights(ARow));
}

std::pair<Integer, Integer> TBaseGrid::ShownColSpan(Integer First, Integer Last) const
{
    // A hidden column shows as the displayed column after it: the span ends before the column
    // that follows its last one.
    return {ShownColOf(First), ShownColOf(Last + 1) - 1};
}

TPoint TBaseGrid::CellSize(Integer ACol, Integer ARow) const
{
    TMergeCorners m;
    if (!MergeCorners(ACol, ARow, m)) return Point(ColWidths(ACol), RowHeights(ARow));
    // Measured along the axes, not between the places shown: across the fixed cells' edge the
    // scrolling part moves with the view.
    const auto span = [](int64_t FirstStart, int64_t LastStart, Integer LastSize) {
        return Integer(std::min<int64_t>(LastStart + LastSize - FirstStart, std::numeric_limits<Integer>::max()));
    };
    return Point(span(ColStart(m.FirstCell.X), ColStart(m.LastCell.X), ColWidths(m.LastCell.X)),
                 span(RowStart(m.FirstCell.Y), RowStart(m.LastCell.Y), RowHeights(m.LastCell.Y)));
}

// Under an update lock (redraw off) the cell is gathered, to be repainted whole at the lock's end.
void TBaseGrid::RepaintCell(Integer ACol, Integer ARow)
{
    if (!HandleAllocated()) return;
    if (!IsRedrawEnabled(HandleIfAllocated())) {
        InvalidateCells({ACol, ARow, ACol, ARow});
        return;
    }
    const TRect r = CellRect(ACol, ARow);
    if (!IsRectEmpty(r)) ::gw::InvalidateRect(HandleIfAllocated(), &r, true);
}

void TBaseGrid::RepaintStoredCell(Integer StoreCol, Integer ARow)
{
    // A hidden column's cell shows nowhere; the displayed column it maps to is another cell's.
    const Integer shown = ShownColOf(StoreCol);
    if (StoredColOf(shown) == StoreCol) RepaintCell(shown, ARow);
}

TGridRect TBaseGrid::WholeCells(const TGridRect& Cells) const
{
    if (!FHasCellProps) return Cells;
    TGridRect w = Cells;
    // The merged cells that cross an edge: those of the cells on it (each edge's cells inside
    // the store only; a widened range is looked at again). The cells are displayed ones, the
    // merges kept with the stored cells.
    auto take = [&](Integer C, Integer R) {
        const Integer stored = StoredColOf(C);
        const TCellProperties* props = Props(stored, R);
        if (!props || (props->CellSpanX <= 0 && props->CellSpanY <= 0 && props->IsBaseCell)) return;
        const TRect full = FullCell(stored, R);
        const auto [left, right] = ShownColSpan(full.Left, full.Right);
        // A merge whose base moved away names cells outside the grid: none of those shows.
        w = {std::max(std::min(w.Left, left), 0), std::max(std::min(w.Top, full.Top), 0), std::max(w.Right, right),
             std::max(w.Bottom, full.Bottom)};
    };
    for (TGridRect seen{-1, -1, -2, -2}; !(seen == w);) {
        seen = w;
        const Integer left = std::max(w.Left, 0), top = std::max(w.Top, 0);
        const Integer right = std::min(w.Right, TotalColCount() - 1), bottom = std::min(w.Bottom, RowCount() - 1);
        if (right < left || bottom < top) break;
        for (Integer r = top; r <= bottom; ++r) {
            if (!CellStore().RowHasObjects(r)) continue;
            take(left, r);
            take(right, r);
        }
        for (Integer c = left; c <= right; ++c) {
            take(c, top);
            take(c, bottom);
        }
    }
    return w;
}

// --- painting ----------------------------------------------------------------------------------------

void TBaseGrid::Paint()
{
    TStringGrid::Paint();
    ++FPaintID;
}

void TBaseGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState)
{
    PaintCellCore(*Canvas(), ACol, ARow, true, AState, ARect);
}

void TBaseGrid::PaintCell(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState)
{
    PaintCellCore(ACanvas, ACol, ARow, true, AState, ARect);
}

void TBaseGrid::PaintCellExt(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState)
{
    PaintCellCore(ACanvas, ACol, ARow, false, AState, ARect);
}

void TBaseGrid::GetVisualProperties(Integer /*ACol*/, Integer /*ARow*/, TGridDrawState& /*AState*/, bool /*Print*/,
                                    bool /*Select*/, bool /*Remap*/, TBrush& /*ABrush*/, TFont& /*AFont*/,
                                    TCellLook& /*Look*/)
{
}

TRect TBaseGrid::CellBodyRect(const TRect& Cell, bool Fixed) const
{
    TRect body = Cell;
    if (Fixed) {
        body.Right -= 1;
        body.Bottom -= 2;
    } else {
        InflateRect(body, -FGridLineWidth, -FGridLineWidth);
    }
    return body;
}

void TBaseGrid::PaintCellBody(TCanvas& ACanvas, Integer ACol, Integer ARow, const TRect& ARect,
                              TGridDrawState /*AState*/)
{
    TRect r = ARect;
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.DrawText(GetCellEx(ACol, ARow), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TBaseGrid::PaintCellCore(TCanvas& ACanvas, Integer ACol, Integer ARow, bool Full, TGridDrawState AState,
                              const TRect& ARect)
{
    if (FHideLastRow && ARow == RowCount() - 1) {
        ACanvas.Brush()->SetColor(Color());
        ACanvas.Pen()->SetColor(Color());
        ACanvas.Rectangle(ARect);
        return;
    }
    // The column is a displayed one, the merge is kept with the stored cells. A merge whose base
    // column is hidden shows its base in its first shown column.
    const Integer stored = StoredColOf(ACol);
    Integer baseCol, baseRow;
    if (!ResolveBaseCell(stored, ARow, baseCol, baseRow) &&
        !(baseCol != stored && ShownColOf(baseCol) == ACol && baseRow == ARow)) {
        // The whole merged cell, once per paint pass, through whichever of its cells comes first.
        TCellProperties* base = Props(baseCol, baseRow);
        if (base && base->PaintID != FPaintID) {
            base->PaintID = FPaintID;
            PaintCell(ACanvas, ShownColOf(baseCol), baseRow, ARect, AState);
        }
        return;
    }
    if (Full && IsFixed(ACol, ARow)) AState = TGridDrawState((AState | gdFixed) & ~gdSelected);
    // Painting measures from the edge the columns start at (the canvas mirrors right to left).
    const TRect r = Full ? MirrorClientRect(CellRect(ACol, ARow)) : ARect;

    const Integer fw = ACol >= FixedCols() ? Integer(ColStart(FixedCols())) : 0;
    const Integer fh = ARow >= FixedRows() ? Integer(RowStart(FixedRows())) : 0;
    const bool clip = (ACol >= FixedCols() && FixedCols() > 0 && r.Left < fw) ||
        (ARow >= FixedRows() && FixedRows() > 0 && r.Top < fh);
    const Integer saved = clip ? ACanvas.SaveDC() : 0;
    if (clip) ACanvas.IntersectClipRect(Rect(fw, fh, Width(), Height()));

    ACanvas.Pen()->SetWidth(1);
    ACanvas.SetFont(Font());
    // What a grid that sets no look paints with, not the last cell's colour.
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(Color());
    TCellLook look;
    look.WW = WordWrap;
    GetVisualProperties(ACol, ARow, AState, false, true, true, *ACanvas.Brush(), *ACanvas.Font(), look);
    TBrush& brush = *ACanvas.Brush();
    const bool fixed = (AState & gdFixed) != 0, selected = (AState & gdSelected) != 0;
    // A look without a brush colour (a selection colour of none) would fill nothing and leave the
    // pixels that lay there before: a selected cell without the focus takes the system's
    // highlight colour, any other the grid's colour.
    if (brush.Color() == clNone) brush.SetColor(selected && !(AState & gdFocused) ? clHighlight : Color());
    if (HoverRow && ARow == FHoverRowIdx && !(selected && !(HoverRowCells & hcSelected)) &&
        !(fixed && !(HoverRowCells & hcFixed))) {
        brush.SetColor(HoverRowColor);
        look.ColorTo = HoverRowColorTo;
        look.MirrorColor = look.MirrorColorTo = clNone;
        look.GD = GradientVertical;
    }
    if ((FActiveRowShow && ARow == Row() && (ACol != Col() || !FShowSel) && ACol >= FixedCols()) ||
        (!Full && selected)) {
        brush.SetColor(FActiveRowColor);
        look.ColorTo = FActiveRowColorTo;
        look.MirrorColor = FActiveRowMirrorColor;
        look.MirrorColorTo = FActiveRowMirrorColorTo;
    }
    ACanvas.Pen()->SetColor(brush.Color());
    PaintBackground(ACanvas, ACol, r, AState, brush.Color(), look);
    PaintGridLines(ACanvas, ACol, r, AState);

    if (Full) PaintCellBody(ACanvas, ACol, ARow, CellBodyRect(r, fixed), AState);

    if (clip) ACanvas.RestoreDC(saved);
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Pen()->SetStyle(psSolid);
}

void TBaseGrid::PaintBackground(TCanvas& ACanvas, Integer ACol, const TRect& R, TGridDrawState AState,
                                TColor BrushColor, const TCellLook& Look)
{
    if ((AState & gdSelected) && FSelectionStyle != ssDefault && FShowSel) {
        const TGridRect sel = Selection();
        TRect box = R;
        if (!(Options() & goHorzLine)) ++box.Bottom;
        if (!(Options() & goVertLine)) ++box.Right;
        const TSelectionColours& c = SelectionColours(FSelectionStyle, Focused() || (Options() & goDrawFocusSelected));
        DrawRoundedGradientBox(ACanvas, c.Fill, c.FillTo, c.Lower, c.LowerTo, c.LightLine, c.DarkLine, c.Border,
                               c.InnerCorner, Color(), box, PieceKind(ACol, sel.Left, sel.Right));
        return;
    }
    if (UsesAppStyles() && (AState & (gdFixed | gdSelected))) return;
    if (Look.MirrorColorTo == clNone)
        DrawGradientRect(ACanvas, BrushColor, Look.ColorTo, 64, R, Look.GD == GradientHorizontal);
    else
        DrawMirrorGradientRect(ACanvas, R, BrushColor, Look.ColorTo, Look.MirrorColor, Look.MirrorColorTo, true, clNone,
                               false, true);
}

void TBaseGrid::PaintGridLines(TCanvas& ACanvas, Integer ACol, const TRect& R, TGridDrawState AState)
{
    const bool fixed = (AState & gdFixed) != 0;
    Integer w = 0;
    if (fixed) {
        ACanvas.Pen()->SetColor(FGridFixedLineColor);
        ACanvas.Pen()->SetWidth(1);
        w = 1;
    } else if (FGridLineWidth > 0) {
        ACanvas.Pen()->SetColor(FGridLineColor);
        ACanvas.Pen()->SetWidth(FGridLineWidth);
        w = (FGridLineWidth + 1) / 2;
    }
    const TGridOptions o = Options();
    // Right to left the canvas puts each line on the mirror image of its place (one mapped as a
    // mirrored device context would need a pixel's correction here).
    if (!(ACol == 0 && HasNodes()) && ((o & goHorzLine && !fixed) || (o & goFixedHorzLine && fixed))) {
        ACanvas.MoveTo(R.Left - w + 1, R.Bottom - w);
        ACanvas.LineTo(R.Right - w + 1, R.Bottom - w);
    }
    if ((o & goVertLine && !fixed) || (o & goFixedVertLine && fixed)) {
        ACanvas.MoveTo(R.Right - w, R.Bottom - w);
        ACanvas.LineTo(R.Right - w, R.Top - w);
    }
}

}  // namespace gw
