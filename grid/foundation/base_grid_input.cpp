// The grid cell store's moves: selecting repaints the merged cells left and entered, keys step
// over merged cells and land on base cells, the wheel keeps the hidden last row hidden.
#include "grid/foundation/base_grid.h"

#include "platform/ui/messages.h"

#include <algorithm>

namespace gw {

bool TBaseGrid::SelectCell(Integer ACol, Integer ARow)
{
    if (UseRightToLeftAlignment()) {
        // Mirrored, the merged cells' pieces are found again by a whole repaint.
        const TFreeWatch watch(*this);
        const bool allowed = TStringGrid::SelectCell(ACol, ARow);
        if (watch.Freed()) return false;
        Invalidate();
        return allowed;
    }
    RepaintCell(Col(), Row());
    // OnSelectCell may free the grid (a drop-down's pop-up grid goes with the drop-down its
    // choice frees): a freed grid refuses the move.
    const TFreeWatch watch(*this);
    const bool allowed = TStringGrid::SelectCell(ACol, ARow);
    if (watch.Freed()) return false;
    RepaintCell(ACol, ARow);
    return allowed;
}

void TBaseGrid::KeyDown(Word& Key, TShiftState Shift)
{
    // A handler the key reaches, the step over a merge's cells included, may free the grid (a
    // drop-down's pop-up grid goes with the drop-down its choice or its close frees).
    const TFreeWatch watch(*this);
    // The merge is kept with the stored cells: the displayed columns are mapped both ways.
    const Integer col = StoredColOf(Col());
    const TCellProperties* here = Props(col, Row());
    // A piece its merge no longer covers (its base row went) steps as a cell of its own.
    TPoint base{col, Row()};
    const TCellProperties* baseProps = CoveringMerge(col, Row(), base);
    const Integer shownBase = ShownColOf(base.X);
    // With right-to-left alignment Left steps on to the next column and Right back.
    const bool rtl = UseRightToLeftAlignment();
    const Word onward = rtl && (Key == VK_LEFT || Key == VK_RIGHT) ? Word(Key == VK_LEFT ? VK_RIGHT : VK_LEFT) : Key;
    // A selection parked past the last cell stands in no merge and on no row to step from: only
    // the ordinary handling of the key is left.
    const bool parked = Col() >= ColCount() || Row() >= RowCount();
    // The step to the merge's far side is part of the key's move: with Shift growing a range the
    // anchor stays (moved there, the range started afresh inside the merge).
    const bool keepAnchor = (Shift & ssShift) && (Options() & goRangeSelect);
    const auto stepTo = [&](Integer ACol, Integer ARow) { MoveColRow(ACol, ARow, !keepAnchor, true); };
    switch (parked ? Word(0) : onward) {
    case VK_NEXT:
        // The hidden last row is no place to go: the key ends on the row above it.
        if (VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1 && FHideLastRow && RowCount() > 1 &&
            Row() != RowCount() - 2)
            stepTo(Col(), RowCount() - 2);
        break;
    case VK_RIGHT:
        // To the merge's last shown column, so that the ordinary step lands after it (a hidden
        // last column shows as the column after the merge, which the step would pass over).
        if (baseProps) {
            const Integer last = ShownColSpan(base.X, base.X + ShownSpanX(base, *baseProps)).second;
            if (last >= Col() && Col() < ColCount() - 1 && shownBase < ColCount() - 1 && last < ColCount() &&
                last != Col())
                stepTo(last, Row());
        }
        break;
    case VK_DOWN:
        if (baseProps) {
            const Integer last = base.Y + ShownSpanY(base, *baseProps);
            if (last >= Row() && Row() < RowCount() - 1 && base.Y < RowCount() - 1 && last < RowCount() &&
                last != Row())
                stepTo(Col(), last);
        }
        break;
    case VK_LEFT:
        // From inside a merge to its first column: the ordinary step then leaves the merge.
        if (here && shownBase < Col() && Col() > FixedCols() && shownBase > 0) stepTo(shownBase, Row());
        break;
    case VK_UP:
        if (here && base.Y < Row() && Row() > FixedRows() && base.Y > 0) stepTo(Col(), base.Y);
        break;
    default: break;
    }
    if (watch.Freed()) return;
    TStringGrid::KeyDown(Key, Shift);
    if (watch.Freed()) return;
    if (!keepAnchor) {
        MoveToBaseCell();
        return;
    }
    // Growing a range, a key that ends inside a merge ends on its base cell, the anchor staying.
    const Integer now = StoredColOf(Col());
    const TPoint to = BaseCell(now, Row());
    if (to != TPoint{now, Row()} && MergeReaches(to, now, Row())) stepTo(ShownColOf(to.X), to.Y);
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // The wheel's handlers and the cell it moves to (OnClick) may free the grid.
    const TFreeWatch watch(*this);
    const bool handled = TStringGrid::DoMouseWheelDown(Shift, MousePos);
    if (watch.Freed()) return handled;
    if (VisibleRowCount() < Row() - TopRow() && Row() < RowCount() - 1 && FHideLastRow) SetTopRow(TopRow() + 1);
    MoveToBaseCell();
    return handled;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const TFreeWatch watch(*this);
    const bool handled = TStringGrid::DoMouseWheelUp(Shift, MousePos);
    if (!watch.Freed()) MoveToBaseCell();
    return handled;
}

void TBaseGrid::TopLeftChanged()
{
    TStringGrid::TopLeftChanged();
    RepaintMergedFixedCells();
}

void TBaseGrid::RepaintMergedFixedCells()
{
    // Their rectangles span scrolled cells, so scrolling moves what they show. The cells are
    // displayed ones, the merges kept with the stored cells. Merges live in cell properties: a
    // grid without any has none to look for (a long walk of the current cell scrolls at every
    // row, and would look at every shown fixed cell each time).
    if (!FHasCellProps) return;
    const Integer lastRow = std::min(TopRow() + VisibleRowCount(), RowCount() - 1);
    for (Integer c = 0; c < FixedCols(); ++c)
        for (Integer r = TopRow(); r <= lastRow; ++r)
            if (IsMergedCell(StoredColOf(c), r)) RepaintCell(c, r);
    const Integer lastCol = std::min(LeftCol() + VisibleColCount(), ColCount() - 1);
    for (Integer r = 0; r < FixedRows(); ++r)
        for (Integer c = LeftCol(); c <= lastCol; ++c)
            if (IsMergedCell(StoredColOf(c), r)) RepaintCell(c, r);
}

}  // namespace gw
