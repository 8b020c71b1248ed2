// TExtStringGrid: the moves of the current cell an edit takes part in - SelectCell with its
// per-cell editing switch and pending validation, the changing events, the advance after Enter,
// and the grid's own character handling.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/interaction/shown_span.h"
#include "grid/model/ext_string_grid.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"
#include "platform/ui/message_records.h"

#include <utility>

namespace gw {

namespace {

bool HasOption(const TExtStringGrid& Grid, TGridOption Option) { return (Grid.Options() & Option) != 0; }

}  // namespace

bool TExtStringGrid::IsEditable(Integer ACol, Integer ARow)
{
    if ((Options() & goEditing) || MouseActions()->RangeSelectAndEdit || m_edit.FEditDisable)
        return IsEditableCell(ACol, ARow);
    return false;
}

bool TExtStringGrid::IsEditableCell(Integer ACol, Integer ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    bool canEdit = true;
    CanEditCell(base.X, base.Y, canEdit);
    bool fixed = false;
    IsFixedCell(DisplColIndex(base.X), base.Y, fixed);
    return canEdit && !fixed;
}

void TExtStringGrid::DoCellChanging(Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool& Allow)
{
    if (NewRow != OldRow && OnRowChanging) OnRowChanging(this, OldRow, NewRow, Allow);
    if (NewCol != OldCol && OnColChanging) OnColChanging(this, OldCol, NewCol, Allow);
    if ((NewRow != OldRow || NewCol != OldCol) && !m_edit.FDisableChange && OnCellChanging)
        OnCellChanging(this, OldRow, OldCol, NewRow, NewCol, Allow);
}

bool TExtStringGrid::SelectCell(Integer ACol, Integer ARow)
{
    if (m_edit.FForceSel || !HasParentWindow()) return true;
    if (ACol < 0 || ARow < 0) return false;
    m_edit.FEditText = GetGridCell(RealColIndex(ACol), ARow);
    const Integer real = RealColIndex(ACol);
    const TPoint base = BaseCell(real, ARow);
    // A merge whose base column is hidden shows from its next column on: the piece of it on the
    // base row stands for the merge and is selected as it is (moving "to the base" would come
    // back to it, over and over).
    // A piece whose base row went (deleted, or hidden by a filter) has no base to go to either.
    const bool standsForMerge = (DisplColIndex(base.X) == ACol && base.Y == ARow) || !MergeReaches(base, real, ARow);
    if (IsMergedNonBaseCell(real, ARow) && !HasOption(*this, goRangeSelect) && !standsForMerge) {
        const TFreeWatch watch(*this);  // the move's handlers may free the grid
        MoveColRow(DisplColIndex(base.X), base.Y, true, true);
        if (watch.Freed()) return false;
        RepaintCell(DisplColIndex(base.X), base.Y);
        if (MouseActions()->DirectEdit) ShowInplaceEdit();
        return false;
    }
    if (ACol == 0 && HasNodes() && !HasOption(*this, goRowSelect)) return false;
    if (SkipsRow(ARow)) return false;
    return SelectEditableCell(ACol, ARow);
}

// Step into a cell that may become current: switch editing for it, ask the changing events
// (validating an edit still open first), then the follow-up of an accepted or refused move.
// The events asked may free the grid (a drop-down's pop-up grid goes with the drop-down its
// choice frees): a freed grid refuses the move and touches nothing more of itself.
bool TExtStringGrid::SelectEditableCell(Integer ACol, Integer ARow)
{
    const TFreeWatch watch(*this);
    const Integer oldCol = Col(), oldRow = GetRowEx();
    const Integer real = RealColIndex(ACol);
    String newText = GetGridCell(real, ARow);
    const bool focused = InplaceEditor() && InplaceEditor()->Focused();
    if (SwitchEditingFor(ACol, ARow)) newText = GetGridCell(real, ARow);
    bool allow = true;
    bool answer = false;
    // A footer or fixed-looking cell is no place to move to: only whole rows (or a grid that is
    // all fixed rows) take one, and the base grid is not asked.
    const auto fixedAnswer = [&] {
        return (allow && HasOption(*this, goRowSelect)) || (FixedRowAlways && RowCount() == FixedRows());
    };
    if (!m_edit.FEditing || focused) {
        // The text Escape gives back stays the edited cell's while a move off it is refused.
        const String kept = m_edit.FCellCache;
        DoCellChanging(oldRow, oldCol, ARow, ACol, allow);
        if (watch.Freed()) return false;
        if (IsFixed(ACol, ARow) || !allow)
            answer = fixedAnswer();
        else
            answer = TBaseGrid::SelectCell(ACol, ARow);
        if (!answer && (ACol != oldCol || ARow != oldRow)) newText = kept;
    } else {
        // The value waiting from an edit the grid's focus ended is validated by any move off its
        // cell; the move itself is judged as any other (a double click reaches here on a footer).
        const String kept = m_edit.FCellCache;
        answer = ValidateCell(WaitingEditText());
        DoCellChanging(oldRow, oldCol, ARow, ACol, allow);
        if (watch.Freed()) return false;
        if (!allow) answer = false;
        if (answer) answer = IsFixed(ACol, ARow) ? fixedAnswer() : TBaseGrid::SelectCell(ACol, ARow);
        if (!answer) newText = kept;
    }
    if (watch.Freed()) return false;
    if (FISelect) FISelect->SelectionChanged(Col(), ARow);
    if (ActiveRowShow()) RepaintRow(ARow);
    // Only a row that becomes current is reported: a refused move stays on the row last told.
    if (answer && !(ComponentState() & csLoading) && ARow != FOldRowSel && OnRowChanged) {
        const Integer reported = FOldRowSel;
        FOldRowSel = ARow;
        // Put back only on a grid the handler left alive.
        const bool reporting = std::exchange(m_edit.ReportingMove, true);
        const TScopeExit restore([&] {
            if (!watch.Freed()) m_edit.ReportingMove = reporting;
        });
        OnRowChanged(this, reported, ARow);
        if (watch.Freed()) return false;
    }
    m_edit.FCellCache = newText;
    return answer;
}

// goEditing follows the cell: on where it may be edited, off elsewhere, without repainting the
// whole grid. True when an open edit was closed (the cell's text may have changed).
bool TExtStringGrid::SwitchEditingFor(Integer ACol, Integer ARow)
{
    const Integer real = RealColIndex(ACol);
    TMouseActions& mouse = *MouseActions();
    if (CellHasProperties(real, ARow) && HasControlGraphic(real, ARow)) {
        // A special editor open in the cell being left closes as before any other cell: the cell
        // reached shows its own control, and the editor would stay over the cell it left.
        const bool closed = m_edit.FEditing && m_edit.FEditMode && m_edit.FSpecialEditor;
        if (closed) HideInplaceEdit();
        bool canEdit = true;
        CanEditCell(real, ARow, canEdit);
        if (!m_edit.FEditDisable)
            m_edit.FEditDisable = !canEdit && (HasOption(*this, goEditing) || mouse.RangeSelectAndEdit);
        if (!HasOption(*this, goEditing) && !HasOption(*this, goRowSelect) && canEdit) {
            m_edit.FEditChange = true;
            SetOptions(Options() | goEditing);
        }
        return closed;
    }
    bool canEdit = HasOption(*this, goEditing) || m_edit.FEditDisable;
    CanEditCell(real, ARow, canEdit);
    if (canEdit && mouse.DirectEdit) {
        m_edit.EditControl = DefaultEditor;
        if (HasNoEditor(real, ARow)) canEdit = false;
    }
    if (mouse.EditOnDblClickOnly()) canEdit = false;
    bool closed = false;
    if (canEdit) {
        m_edit.FEditDisable = false;
        if (!HasOption(*this, goEditing)) {
            m_edit.FEditChange = true;
            if (!m_edit.FEditing) TakeEditSnapshot(ACol, ARow);
            TGridOptions options = Options() | goEditing;
            if (mouse.RangeSelectAndEdit) options &= ~TGridOptions(goRowSelect);
            const TTemporaryChange ahead(m_edit.EditingSwitchedAhead, ACol != Col() || ARow != GetRowEx());
            SetOptions(options);
        }
        if (m_edit.FEditing && m_edit.FEditMode) {
            HideInplaceEdit();
            closed = true;
        }
    } else {
        if (m_edit.FEditing && m_edit.FEditMode) {
            HideInplaceEdit();
            closed = true;
        }
        if (HasOption(*this, goEditing)) {
            m_edit.FEditMode = false;
            m_edit.FEditDisable = true;
            m_edit.FEditChange = true;
            SetOptions(Options() & ~TGridOptions(goEditing));
            HideEditor();
        }
    }
    return closed;
}

void TExtStringGrid::AdvanceToNextCell(Integer ACol, Integer ARow, bool Force, bool AutoEdit, bool Forward,
                                       bool Repeated, bool EditAfter)
{
    TNavigation& nav = *Navigation();
    if (!nav.AdvanceOnEnter && !Force) return;
    if (MouseActions()->RangeSelectAndEdit && !(Options() & goEditing)) SetOptions(Options() | goEditing);
    if (!Repeated) {
        m_edit.FAECol = ACol;
        m_edit.FAERow = ARow;
        m_edit.FAdvanceSteps = 0;
    }
    m_edit.FStartEditChar = 0;
    TGridCoord target{ACol, ARow};
    if (!AdvanceTarget(ACol, ARow, Forward, target)) return;
    const Integer c = target.X, r = target.Y;
    // A disabled row refuses the cursor where such rows are skipped: the advance goes on past it,
    // as Down and Tab do (the column moved alone, back to the start of the row left, or nothing moved).
    if (SkipsRow(r)) {
        if (++m_edit.FAdvanceSteps <= ColCount() * RowCount())
            AdvanceToNextCell(c, r, Force, AutoEdit, Forward, true, EditAfter);
        return;
    }
    bool canEdit = true;
    CanEditCell(RealColIndex(c), r, canEdit);
    if (canEdit) {
        MoveAdvanced(ACol, ARow, c, r);
    } else if (nav.AdvanceSkipReadOnlyCells) {
        // One round of the grid at most: a grid without an editable cell ahead stops here.
        if (++m_edit.FAdvanceSteps <= ColCount() * RowCount()) {
            AdvanceToNextCell(c, r, Force, AutoEdit, Forward, true, EditAfter);
            return;
        }
    } else {
        SetCol(c);
        SetRowEx(r);
    }
    if (!EditAfter) return;
    const Integer real = RealColIndex(Col()), row = GetRowEx();
    const bool graphic = CellHasProperties(real, row) && HasControlGraphic(real, row);
    if ((AutoEdit && nav.AdvanceAutoEdit) || graphic) {
        if (!IsEditable(real, row)) return;
        ShowEditor();
        if (graphic) {
            // Onto a control (check box, radio, button): coming from a cell without one, the
            // simulated press works the control as a click would.
            const Integer fromReal = RealColIndex(ACol);
            if (!(CellHasProperties(fromReal, ARow) && HasControlGraphic(fromReal, ARow))) {
                // Through the window's own press and release, where the controls take the press.
                const TRect cell = CellRect(Col(), Row());
                const LPARAM at = PointToLParam({cell.Left + 2, cell.Top + 2});
                Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
                Perform(WM_LBUTTONUP, 0, at);
                if (nav.AdvanceDirection() != adLeftRight) HideEditor();
            }
            m_edit.FDisableChange = false;
            bool allow = true;
            if (OnCellChanging) OnCellChanging(this, ARow, ACol, GetRowEx(), Col(), allow);
            // Only the text editors stay open on the control's cell.
            TEditorType type = DefaultEditor;
            GetEditorType(fromReal, ARow, type);
            if (EditorFamily(type) != efText) HideEditor();
        }
    }
    if (MouseActions()->DisjunctRowSelect()) {
        ClearRowSelect();
        SetRowSelect(SelectionRow(GetRowEx()), true);
    }
}

void TExtStringGrid::MoveAdvanced(Integer FromCol, Integer FromRow, Integer ACol, Integer ARow)
{
    Integer c = ACol, r = ARow;
    bool allow = true;
    if (OnAutoAdvance) OnAutoAdvance(this, m_edit.FAERow, m_edit.FAECol, r, c, allow);
    if (allow && OnCellChanging) OnCellChanging(this, m_edit.FAERow, m_edit.FAECol, r, c, allow);
    const TTemporaryChange disable(m_edit.FDisableChange, true);
    if (allow) {
        SetCol(c);
        SetRowEx(r);
    } else {
        SelectCell(FromCol, FromRow);
    }
}

// Where the advance goes from (ACol, ARow); false when nothing moves (the end of a row, column or
// grid without a way on, or a new row without an editable cell).
bool TExtStringGrid::AdvanceTarget(Integer ACol, Integer ARow, bool Forward, TGridCoord& Target)
{
    TNavigation& nav = *Navigation();
    const TAdvanceDirection dir = nav.AdvanceDirection();
    // Sideways a merge is left past the columns it shows (a hidden one inside it takes no place),
    // downwards past the rows it covers.
    const TPoint span{ShownSpanCols(*this, ACol, ARow), CellSpan(RealColIndex(ACol), ARow).Y};
    const Integer rightFixed = VisibleFixedRightCols();
    // The node column is passed over where another column shows; shown alone it is the row's
    // only cell.
    const Integer first = std::min(FirstNavigableCol(), std::max(ColCount() - rightFixed - 1, FixedCols()));
    const Integer lastDataRow = RowCount() - FFixedFooters - 1;
    Integer c = ACol, r = ARow;
    if (!Forward) {
        if (dir == adLeftRight) {
            if (c > first) {
                --c;
            } else {
                r = r > FixedRows() ? r - 1 : lastDataRow;
                c = ColCount() - rightFixed - 1;
            }
        } else if (dir == adTopBottom) {
            if (r > FixedRows()) {
                --r;
            } else {
                c = c > first ? c - 1 : ColCount() - rightFixed - 1;
                r = lastDataRow;
            }
        } else {
            return false;
        }
    } else if (dir == adLeftRight || dir == adLeftRightInRow) {
        if (c + span.X < ColCount() - rightFixed - 1) {
            c += span.X + 1;
        } else if (dir == adLeftRightInRow) {
            if (!nav.AdvanceOnEnterLoop) return false;
            c = first;
        } else if (r != lastDataRow) {
            ++r;
            c = first;
        } else if (nav.AdvanceInsert()) {
            bool canAdd = true;
            DoCanAddRow(canAdd);
            c = first;
            if (canAdd) {
                // The new data row goes before the fixed footer rows, as any row inserted there:
                // the footers keep their heights and row flags, the new row takes the defaults.
                InsertRows(RowCount() - FFixedFooters, 1, true);
                ++r;
                if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
                // The handler may have taken the new row away again.
                if (r >= RowCount() - FFixedFooters || !RowHasEditableCell(r)) return false;
            }
        } else if (nav.AdvanceOnEnterLoop) {
            r = FixedRows();
            c = first;
        } else {
            return false;
        }
    } else {
        // Down the column a merged cell is left past its whole height, as sideways past its
        // width: onto one of its own rows the move lands on the merged cell again, and Enter
        // never got past it.
        if (r + span.Y < lastDataRow) {
            r += span.Y + 1;
        } else if (dir == adTopBottomInCol) {
            r = FixedRows();
        } else {
            if (c + 1 != ColCount() - rightFixed) {
                r = FixedRows();
                c = c + 1 >= ColCount() ? first : c + 1;
            } else if (nav.AdvanceInsert()) {
                SetColCount(ColCount() + 1);
                c += span.X + 1;
                r = FixedRows();
                if (OnAutoInsertCol) OnAutoInsertCol(this, ColCount() - rightFixed - 1);
                // The handler may have taken the new column away again.
                if (c >= ColCount() - VisibleFixedRightCols()) return false;
            } else {
                r = FixedRows();
                c = first;
            }
            Invalidate();
        }
    }
    Target = {c, r};
    return true;
}

bool TExtStringGrid::RowHasEditableCell(Integer ARow)
{
    for (Integer c = FixedCols(); c < ColCount(); ++c)
        if (IsEditable(RealColIndex(c), ARow)) return true;
    return false;
}

void TExtStringGrid::KeyPress(Char& Key)
{
    if (Key == VK_ESCAPE) {
        if ((Options() & goEditing) && m_edit.FEditing) RestoreCellCache();
        if (OnKeyPress) OnKeyPress(this, Key);
        return;
    }
    const Integer real = RealColIndex(Col());
    const Integer row = GetRowEx();
    const bool graphic = CellHasProperties(real, row) && HasControlGraphic(real, row);
    if (Key == VK_RETURN && !Navigation()->AdvanceOnEnter && !IsEditable(real, row)) {
        if (OnKeyPress) OnKeyPress(this, Key);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && (!Focused() || graphic)) {
        AdvanceToNextCell(Col(), row, false, false, true, false, m_edit.FEditMode);
        if (!Navigation()->AdvanceAutoEdit) {
            if (OnKeyPress) OnKeyPress(this, Key);
            Key = 0;
            return;
        }
        const Integer nowRow = GetRowEx();
        if (CellHasProperties(real, nowRow) && HasControlGraphic(real, nowRow)) {
            if (OnKeyPress) OnKeyPress(this, Key);
            if (Navigation()->AdvanceOnEnter) ShowInplaceEdit();
            return;
        }
    }
    if (!(Options() & goEditing) && Navigation()->AutoGotoWhenSorted) {
        // Type-to-find: the keys typed (within the timer's reset) look up the sort column. A
        // letter beyond the first plane comes as two halves: the first waits for the second (alone
        // it begins every letter of its block), which joins it, and Backspace takes both.
        const bool secondHalf = IsSecondHalfOfPair(Key) && !SearchInc.empty() && IsFirstHalfOfPair(SearchInc.back());
        if (Navigation()->AutoGotoIncremental && Key == VK_BACK) {
            const size_t keep = SearchInc.empty() ? 0 : SearchInc.size() - 1;
            SearchInc.resize(InsideSurrogatePair(SearchInc, keep) ? keep - 1 : keep);
        } else if (Navigation()->AutoGotoIncremental || secondHalf) {
            SearchInc += Key;
        } else {
            SearchInc = String(1, Key);
        }
        if (Navigation()->AutoGotoIncremental) SearchTics = 0;
        if (!IsFirstHalfOfPair(Key)) {
            const Integer found = SearchInc.empty() ? -1 : Search(AnsiUpperCase(SearchInc));
            if (found < 0)
                SearchInc.clear();
            else
                SetRowEx(found);
        }
    }
    TBaseGrid::KeyPress(Key);
}

}  // namespace gw
