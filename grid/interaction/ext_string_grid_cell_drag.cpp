// TExtStringGrid: the start of a drag of cells (or of a header's column) from the grid to another
// window - the press on a selected cell that may become one, the few pixels the mouse must move
// first, the events, and what a move does to the source cells once the drop has landed. The
// drag itself and the drop belong to the data exchange.
#include "grid/foundation/mouse_actions.h"
#include "grid/interaction/drag_geometry.h"
#include "grid/model/cleared_texts_step.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace gw {

namespace {

// The mouse must move more than this many pixels from the press before a drag starts.
constexpr Integer DragThreshold = 3;
// A press this near a cell's left or right edge may size its column rather than drag.
constexpr Integer DragEdgeMargin = 3;
constexpr Integer DropEffectMove = 2;

bool Inside(const TGridRect& S, Integer ACol, Integer ARow)
{
    return ACol >= S.Left && ACol <= S.Right && ARow >= S.Top && ARow <= S.Bottom;
}

}  // namespace

// A press on a selected cell (without EnhRowColMove also on a header) that may start a drag:
// the selection stays as it is; the release selects the cell when no drag came of it.
bool TExtStringGrid::PressSelectionForDrag(Integer ACol, Integer ARow, Integer X, Integer Y, const TRect& R)
{
    const TMouseActions& actions = *MouseActions();
    const bool header = ARow < FixedRows();
    if (!Inside(Selection(), ACol, ARow) && !(header && !EnhRowColMove)) return false;
    const Integer real = RealColIndex(ACol);
    if ((Options() & goEditing) || HasButton(real, ARow) || HasCheckBox(real, ARow)) return false;
    if (!DragDropSettings()->OleDropSource || ACol < FixedCols()) return false;
    if (header && (actions.ColSelect || actions.AllSelect)) return false;
    const bool clearOfEdges = X > R.Left + DragEdgeMargin && X < R.Right - DragEdgeMargin;
    if (!clearOfEdges && (Options() & goColSizing)) return false;
    if (CanFocus()) SetFocus();
    if (OnMouseDown) OnMouseDown(this, mbLeft, KeyboardStateToShiftState(), X, Y);
    m_pointer.Apply(TPointerInput::PressSelection);
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    return true;
}

// The drag starts once the held button has moved the mouse past the threshold: OnOleDrag may
// refuse it; a header drags its column, cells their selection. After a move the source cells
// are emptied (or their rows removed), except those a drop on this grid wrote.
void TExtStringGrid::StartCellDrag(Integer ACol, Integer ARow, Integer X, Integer Y)
{
    if (!m_pointer.FSelectionClick() || ACol < 0 || ARow < 0 || GetKeyState(VK_LBUTTON) >= 0) return;
    if (std::abs(X - m_pointer.Clickposx) <= DragThreshold && std::abs(Y - m_pointer.Clickposy) <= DragThreshold)
        return;
    const TDragDropSettings& settings = *DragDropSettings();
    if (!settings.OleDropSource || GridState() == gsColSizing) return;
    m_pointer.Apply(TPointerInput::DragStart);
    // The drag is of the pressed cell, wherever the mouse went from it before the start.
    MouseToCell(m_pointer.Clickposx, m_pointer.Clickposy, ACol, ARow);
    if (ACol < 0 || ARow < 0) return;
    const Integer real = RealColIndex(ACol);
    bool allow = !(settings.OleColumnsOnly && ARow >= FixedRows());
    if (OnOleDrag) OnOleDrag(this, ARow, real, GetCellEx(real, ARow), allow);
    if (!allow) {
        if (GridState() == gsNormal) {
            SetGridState(gsSelecting);
            m_pointer.Apply(TPointerInput::BaseSelecting);
        }
        return;
    }
    if (OnOleDragStart) OnOleDragStart(this, ARow, real);
    DoStartBlockFocus();
    if (ARow < FixedRows() && settings.OleColumnDragDrop) {
        const TCellDragResult result = RunColumnDrag(real);
        if (!result.Cancelled && OnOleDragStop) OnOleDragStop(this, result.Effect);
        return;
    }
    FDropSelection = Selection();
    ForgetDrop();
    const TCellDragResult result = RunCellDrag(DragText(), GetCellEx(real, ARow));
    if (result.Cancelled) return;
    if (!settings.OleCopyAlways && result.Effect == DropEffectMove) RemoveDraggedCells();
    if (OnOleDragStop) OnOleDragStop(this, result.Effect);
}

void TExtStringGrid::RemoveDraggedCells()
{
    const bool disjunctRows = MouseActions()->DisjunctRowSelect();
    if (DragDropSettings()->OleRemoveRows && (Options() & goRowSelect)) {
        if (disjunctRows) {
            RemoveDraggedRows(DraggedSelectedRows());
            ClearRowSelect();
        } else {
            RemoveDraggedRows(DraggedCellsNow());
        }
    } else if (disjunctRows) {
        ClearDraggedRows();
    } else {
        ClearDraggedCells();
    }
    ForgetDrop();
}

void TExtStringGrid::ForgetDrop()
{
    FDroppedBlock = {-1, -1, -1, -1};
    FDropInsertRow = -1;
    FDropInsertCount = 0;
}

// The dragged block where it stands now: rows a drop on this grid inserted at or above it moved
// it down, or cut it in two.
std::vector<TGridRect> TExtStringGrid::DraggedCellsNow() const
{
    return SourceAfterInsertedRows(FDropSelection, FDropInsertRow, FDropInsertCount);
}

// The emptied source is an undo step of its own, after the drop's: undone, the moved cells stand
// at both places, as a copy leaves them, rather than at neither.
void TExtStringGrid::ClearDraggedCells()
{
    detail::TClearedTextsStep step(*this, UndoRedo());
    for (const TGridRect& piece : DraggedCellsNow())
        for (const TGridRect& shown : CellsClearedAfterMove(piece, FDroppedBlock))
            for (const TGridRect& r : ShownClearRects(shown)) {
                step.RecordRect(r);
                ClearRect(r.Left, r.Top, r.Right, r.Bottom);
            }
    ForgetDrop();
}

// The rows of a disjunct row selection, where they stand now (rows a drop inserted took their
// marks along), each as a piece of its own.
std::vector<TGridRect> TExtStringGrid::DraggedSelectedRows()
{
    std::vector<TGridRect> rows;
    for (Integer r = FixedRows(); r < RowCount() - FixedFooters(); ++r)
        if (StoredRowSelect(SelectionRow(r))) rows.push_back({0, r, 0, r});
    return rows;
}

// The rows of a disjunct selection moved away are emptied whole, as ClearSelection empties them,
// and like a block's source they are an undo step of their own after the drop's. A row a drop on
// this grid wrote keeps what it holds: the dragged cells stand there now.
void TExtStringGrid::ClearDraggedRows()
{
    detail::TClearedTextsStep step(*this, UndoRedo());
    for (const TGridRect& row : DraggedSelectedRows()) {
        if (row.Top >= FDroppedBlock.Top && row.Top <= FDroppedBlock.Bottom) continue;
        step.RecordRow(row.Top);
        ClearRows(row.Top, 1);
    }
}

// The moved rows go, except those a drop on this grid wrote: the cells they hold now are the
// ones that were dragged. The selection the drop left on them goes up with them as the rows
// above them go.
void TExtStringGrid::RemoveDraggedRows(const std::vector<TGridRect>& Dragged)
{
    const TGridRect dropped = FDroppedBlock;
    const std::vector<Integer> rows = RowsRemovedAfterMove(Dragged, dropped);
    for (std::size_t i = 0; i < rows.size();) {
        // Runs of neighbouring rows go at once, the lowest run first.
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[j - 1] - 1) ++j;
        DeleteRowRange(rows[j - 1], Integer(j - i));
        i = j;
    }
    if (dropped.Left < 0) return;
    const auto above = Integer(std::count_if(rows.begin(), rows.end(), [&](Integer r) { return r < dropped.Top; }));
    if (above > 0) SetSelection({dropped.Left, dropped.Top - above, dropped.Right, dropped.Bottom - above});
}

// The release of a press that did not become a drag selects the released cell (its row under
// row selection).
void TExtStringGrid::ReleaseSelectionClick(Integer ACol, Integer ARow)
{
    if (!m_pointer.FSelectionClick()) return;
    m_pointer.Apply(TPointerInput::Release);
    if (ACol < FixedCols() || ARow < FixedRows()) return;
    if (Options() & goRowSelect)
        SetSelection({FixedCols(), ARow, ColCount() - 1, ARow});
    else
        FocusCell(ACol, ARow);
}

}  // namespace gw
