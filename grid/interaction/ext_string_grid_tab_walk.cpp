// TExtStringGrid: the Tab walk the grid and every in-place editor share - along the row or down
// the column, over merged, read-only and fixed-right cells, appending a row or handing the Tab to
// the parent at the end.
#include "grid/foundation/navigation.h"
#include "grid/interaction/shown_span.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/runtime/scope.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// The row before Row, wrapping from the first data row to the last, past the rows Skipped names
// (disabled ones where those are skipped: they refused the move, and the walk stood still); Row
// itself when every other row is skipped.
template <class TSkipped>
Integer RowBefore(Integer Row, Integer FirstData, Integer LastData, Integer Rows, const TSkipped& Skipped)
{
    Integer r = Row;
    for (Integer i = 0; i < Rows; ++i) {
        r = r > FirstData ? r - 1 : LastData;
        if (!Skipped(r)) return r;
    }
    return Row;
}

}  // namespace

bool TExtStringGrid::TabToNextCell(bool Backward)
{
    if (OnKeyDown) {
        Word key = VK_TAB;
        OnKeyDown(this, key, Backward ? TShiftState(ssShift) : TShiftState(0));
        if (key != VK_TAB) return true;
    }
    if (Col() == FLastTabCell.X && Row() == FLastTabCell.Y) return true;
    // With no data row shown the selection is parked past the last cell: there is no cell to walk
    // from, and every cell the walk could reach is a footer's. The Tab leaves the grid as at the
    // end of a walk, or does nothing.
    if (Col() >= ColCount() || Row() >= RowCount()) return TabEndOfWalk();
    // A walk that calls itself again ends after one visit of every cell, so a grid without a
    // cell to stop at leaves the cursor where the round ended.
    const bool outermost = FTabVisits == 0;
    if (++FTabVisits > ColCount() * RowCount()) return true;
    const TPoint start{Col(), Row()};
    FLastTabCell = start;
    bool kept = TabWalk(Backward);
    if (!Backward) PassDisabledRows();
    // Landing on a cell that may not be edited switches goEditing off for it (FEditDisable
    // remembers that the grid edits); the walk goes on past it all the same.
    const bool editing = (Options() & goEditing) || m_edit.FEditDisable;
    if (editing && !IsEditable(RealColIndex(Col()), Row())) kept = TabToNextCell(Backward);
    if (outermost) FTabVisits = 0;
    const Integer real = RealColIndex(Col());
    const bool control = CellHasProperties(real, Row()) && HasControlGraphic(real, Row());
    // The editor opens as a click on the new cell would open it; a walk the changing events
    // refused reached no new cell.
    if (Navigation()->AdvanceAutoEdit && !control && TPoint{Col(), Row()} != start) SimulateCellClick(Col(), Row());
    FLastTabCell = {-1, -1};
    if (Navigation()->AlwaysEdit && CanFocus()) SetFocus();
    return kept;
}

bool TExtStringGrid::SkipsRow(Integer ARow)
{
    return FUseEnabledRows && Navigation()->SkipDisabledRows && !GetRowEnabled(ARow);
}

// Tab leaving a row forces its way into the next one, past the cell selection's checks: where
// disabled rows are skipped, the walk goes on to the next enabled row, as Down does.
void TExtStringGrid::PassDisabledRows()
{
    const auto skipped = [this](Integer R) { return SkipsRow(R); };
    if (!skipped(Row())) return;
    const Integer first = FixedRows(), count = RowCount() - FFixedFooters - first;
    for (Integer i = 1; i < count; ++i) {
        const Integer r = first + (Row() - first + i) % count;
        if (skipped(r)) continue;
        const Integer c = FirstSelectableCol(r);
        const TTemporaryChange forced(m_edit.FForceSel, true);
        FocusCell(c < 0 ? FixedCols() : c, r);
        return;
    }
}

bool TExtStringGrid::TabWalk(bool Backward)
{
    const auto skippedRow = [this](Integer R) { return SkipsRow(R); };
    const bool alongRow = Navigation()->TabAdvanceDirection == adLeftRight;
    const Integer lastData = RowCount() - FFixedFooters - 1;
    const Integer lastCol = ColCount() - VisibleFixedRightCols() - 1;
    if (Backward && !alongRow) {
        // Wrapping round to the last data row goes on in the column before.
        const Integer row = Row(), target = RowBefore(row, FixedRows(), lastData, RowCount(), skippedRow);
        if (target < row)
            SetRowEx(target);
        else
            FocusCell(Col() > FirstNavigableCol() ? Col() - 1 : lastCol, target);
        // A merge's lower row stands for the merge: the walk ends on its base.
        if (!ShowsMergeBase(*this, Col(), Row())) MoveToBaseCell();
        return true;
    }
    if (Backward) {
        TabBackwardInRow();
        return true;
    }
    if (!alongRow) {
        const TPoint span = CellSpan(RealColIndex(Col()), Row());
        if (Row() + span.Y + 1 < RowCount() - FFixedFooters) {
            SetRowEx(Row() + span.Y + 1);
            return true;
        }
        const Integer col = Col();
        GoToFirstRow();
        if (col < lastCol) {
            SetCol(col + 1);
            return true;
        }
        SetCol(FirstNavigableCol());
        return TabEndOfWalk();
    }
    return TabForwardInRow();
}

void TExtStringGrid::TabBackwardInRow()
{
    const Integer row = Row(), lastData = RowCount() - FFixedFooters - 1;
    // A disabled row before refused the move (the walk stood still), or took the cursor where the
    // single cell was selected without asking.
    const auto rowBefore = [&] {
        return RowBefore(row, FixedRows(), lastData, RowCount(), [this](Integer R) { return SkipsRow(R); });
    };
    if (Col() > FirstNavigableCol()) {
        for (Integer c = Col() - 1; c >= FirstNavigableCol(); --c) {
            if (IsSelectableCell(c, row) && ShowsMergeBase(*this, c, row)) {
                SetCol(c);
                return;
            }
        }
        const Integer target = rowBefore();
        const Integer c = LastSelectableCol(target);
        if (c >= 0) {
            SetSelection({c, target, c, target});
            ScrollInView(c, target);
        }
        if (!ShowsMergeBase(*this, Col(), Row())) MoveToBaseCell();
        return;
    }
    const Integer target = rowBefore();
    for (Integer c = ColCount() - VisibleFixedRightCols() - 1; c >= FixedCols(); --c) {
        if (IsSelectableCell(c, target)) {
            FocusCell(c, target);
            // A merge ending the row is reached at its last column: the walk ends on its base.
            if (!ShowsMergeBase(*this, Col(), Row())) MoveToBaseCell();
            return;
        }
    }
    // No column of that row may take the cursor: it stays.
}

bool TExtStringGrid::TabForwardInRow()
{
    const Integer row = Row(), lastData = RowCount() - FFixedFooters - 1;
    const Integer x = Col() + ShownSpanCols(*this, Col(), row);
    const Integer limit = ColCount() - VisibleFixedRightCols();
    // Into the next row the walk moves with the cell selection's checks passed over, so the
    // application is asked here, as for any other move.
    const auto allowNextRow = [&](Integer ACol) {
        bool allow = true;
        if (OnRowChanging) OnRowChanging(this, row, row + 1, allow);
        if (OnCellChanging) OnCellChanging(this, row, Col(), row + 1, ACol, allow);
        if (OnColChanging) OnColChanging(this, Col(), ACol, allow);
        return allow;
    };
    if (x + 1 < limit) {
        for (Integer c = x + 1; c < limit; ++c) {
            if (!IsSelectableCell(c, row)) continue;
            SetCol(c);
            if (!ShowsMergeBase(*this, c, row)) return TabToNextCell(false);
            return true;
        }
        // The row ends: into the next row without asking the cell selection again.
        bool kept = true;
        m_edit.FForceSel = true;
        if (row < lastData) {
            const Integer n = FirstSelectableCol(row + 1);
            if (allowNextRow(n)) FocusCell(n < 0 ? FixedCols() : n, row + 1);
        } else {
            const Integer n = FirstSelectableCol(FixedRows());
            if (n >= 0) SetSelection({n, FixedRows(), n, FixedRows()});
            kept = TabEndOfWalk();
        }
        m_edit.FForceSel = false;
        return kept;
    }
    if (row < lastData) {
        for (Integer c = FirstNavigableCol(); c < ColCount(); ++c) {
            if (ShowsMergeBase(*this, c, row + 1) && IsSelectableCell(c, row + 1)) {
                if (!allowNextRow(c)) return true;
                m_edit.FForceSel = true;
                FocusCell(c, row + 1);
                m_edit.FForceSel = false;
                return true;
            }
        }
        for (Integer r = row + 2; r < RowCount(); ++r) {
            const Integer c = FirstSelectableCol(r);
            if (c >= 0) {
                FocusCell(c, r);
                return true;
            }
        }
        FocusCell(ColCount() - 1, RowCount() - 1);
        return TabToNextCell(false);
    }
    return TabPastLastCell();
}

// Tab past the last cell of the last data row: a new row when allowed, else back to the top.
bool TExtStringGrid::TabPastLastCell()
{
    const TNavigation& nav = *Navigation();
    bool added = false;
    if (!nav.TabToNextAtEnd && nav.AdvanceInsert()) {
        bool canAdd = true;
        DoCanAddRow(canAdd);
        if (canAdd) {
            // The new data row goes before the footer rows, which stay last.
            const bool floating = m_floatingFooter->Visible();
            const Integer at = floating ? RowCount() - 1 : RowCount() - FFixedFooters;
            InsertRows(at, 1, true);
            SetRowEx(at);
            if (OnAutoAddRow) OnAutoAddRow(this, at);
            added = true;
        }
    }
    if (!added) GoToFirstRow();
    const Integer first = FirstSelectableCol(Row());
    if (first >= 0) SetCol(first);
    return TabEndOfWalk();
}

bool TExtStringGrid::TabEndOfWalk()
{
    TWinControl* parent = Parent();
    if (!parent || !Navigation()->TabToNextAtEnd) return true;
    PostMessage(parent->Handle(), WM_KEYDOWN, VK_TAB, 0);
    return false;
}

}  // namespace gw
