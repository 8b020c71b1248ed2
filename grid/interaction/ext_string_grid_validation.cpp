// TExtStringGrid: the end of every edit - the snapshot a typed value is compared with, the
// validation that accepts, replaces or refuses it, and the focus guards around a commit.
#include "grid/foundation/cell_checker.h"
#include "grid/foundation/focus_window.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/undo_redo.h"
#include "grid/interaction/grid_combo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/show_modified.h"
#include "platform/controls/edit_messages.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/scope.h"

namespace gw {

namespace {

// Stores an accepted value in its cell (and in its merge's base); true when the cell shows another
// text than before, which the footer, calculated while the cell held the text typed, must count.
bool StoreAcceptedValue(TExtStringGrid& Grid, Integer ARealCol, Integer ARow, const String& Value)
{
    const String before = Grid.GetCellEx(ARealCol, ARow);
    if (Grid.IsMergedNonBaseCell(ARealCol, ARow)) Grid.SetGridCell(ARealCol, ARow, Value);
    Grid.SetCellEx(ARealCol, ARow, Value);
    return Grid.GetCellEx(ARealCol, ARow) != before;
}

}  // namespace

void TExtStringGrid::SaveEditSnapshot() { TakeEditSnapshot(Col(), GetRowEx()); }

void TExtStringGrid::TakeEditSnapshot(Integer ACol, Integer ARow)
{
    // A merge's piece shows and edits its base's text, which the commit writes: compared with the
    // piece's own text, an unchanged commit would count as a change, and its undo or a refusal
    // would put that hidden text into the merged cell.
    const Integer real = RealColIndex(ACol);
    const TPoint base = BaseCell(real, ARow);
    const bool inside = base.X >= 0 && base.Y >= 0;
    m_edit.Snapshot(ACol, ARow, inside ? GetGridCell(base.X, base.Y) : GetGridCell(real, ARow));
}

String TExtStringGrid::WaitingEditText()
{
    const Integer col = m_edit.FOldCol, row = m_edit.FOldRow;
    if ((col == Col() && row == GetRowEx()) || col < 0 || col >= ColCount() || row < 0) return GetCurrentCell();
    const TPoint base = BaseCell(RealColIndex(col), row);
    return GetGridCell(base.X, base.Y);
}

bool TExtStringGrid::ValidateCell(const String& NewValue)
{
    if (!m_edit.FEditing || m_edit.FValidating) return true;
    m_edit.FEditing = false;
    m_edit.FValidating = true;
    m_edit.CellMovedUnderValidation = false;
    bool valid = true;
    m_edit.FNewCellText = NewValue;
    {
        // Also when a handler raises: a fresh snapshot and no validation running.
        const TScopeExit done([this] {
            TakeEditSnapshot(Col(), GetRowEx());
            m_edit.FValidating = false;
        });
        if (NewValue != m_edit.FOldCellText || AlwaysValidate)
            valid = ValidateValue(RealColIndex(m_edit.FOldCol), NewValue);
    }
    if (valid && FocusHelper()->Enabled) HideFocusWindow();
    return valid;
}

bool TExtStringGrid::ValidateValue(Integer ARealCol, const String& NewValue)
{
    bool valid = true;
    const bool changed = NewValue != m_edit.FOldCellText;
    String value = NewValue;
    {
        // Moving on is the caller's business, not the handler's.
        const TTemporaryChange noAdvance(Navigation()->AdvanceOnEnter, false);
        // The checker's correction comes before the handler, which judges the corrected text.
        if (CellChecker() && CellChecker()->AutoCorrect)
            value = CellChecker()->Correct(ARealCol, m_edit.FOldRow, value);
        if (OnCellValidate) OnCellValidate(this, ARealCol, m_edit.FOldRow, value, valid);
        if (m_edit.CellMovedUnderValidation) return EndValidationOfMovedRow(value, valid);
        if (value != m_edit.FOldCellText) MarkEdited(m_edit.FOldRow);
        // Every footer column: a custom footer value may read other columns than the edited one.
        if (valid && FloatingFooter()) ColumnCalcChanged(-1, m_edit.FOldRow);
        if (CellChecker() && CellChecker()->AutoMarkError)
            value = CellChecker()->MarkError(ARealCol, m_edit.FOldRow, value);
        // A value the cell already holds (AlwaysValidate) is no change: recorded, it would be an
        // undo step doing nothing and would drop what could still be redone.
        if (valid && UndoRedo() && value != m_edit.FOldCellText)
            UndoRedo()->RegisterChange(ARealCol, m_edit.FOldRow, m_edit.FOldCellText, value);
        if (valid && changed) NotifyCellsChanged(TGridRect{ARealCol, m_edit.FOldRow, ARealCol, m_edit.FOldRow});
    }
    m_edit.FNewCellText = value;
    if (valid) {
        if (StoreAcceptedValue(*this, ARealCol, m_edit.FOldRow, value)) CalcFooter(-1);
    } else {
        RefuseValue(ARealCol, NewValue, value);
    }
    m_edit.FOldCellText = GetGridCell(ARealCol, m_edit.FOldRow);
    return valid;
}

// The wide form: the footer first and whatever the answer, no checker, no undo, no balloon; the
// row is marked only where modified rows show. Texts are UTF-16 throughout, so a wide cell is
// stored like any other.
bool TExtStringGrid::ValidateCellWide(const String& NewValue)
{
    if (!m_edit.FEditing || m_edit.FValidating) return true;
    m_edit.FEditing = false;
    m_edit.FValidating = true;
    m_edit.CellMovedUnderValidation = false;
    const TScopeExit done([this] { m_edit.FValidating = false; });
    bool valid = true;
    const Integer real = RealColIndex(m_edit.FOldCol);
    m_edit.FNewCellText = NewValue;
    if (NewValue != m_edit.FOldCellTextWide || AlwaysValidate) {
        const bool changed = NewValue != m_edit.FOldCellTextWide;
        String value = NewValue;
        if (FloatingFooter()) ColumnCalcChanged(-1, m_edit.FOldRow);
        if (OnCellValidateWide) OnCellValidateWide(this, real, m_edit.FOldRow, value, valid);
        if (m_edit.CellMovedUnderValidation) {
            EndValidationOfMovedRow(value, valid);
            TakeEditSnapshot(Col(), GetRowEx());
            return true;
        }
        if (changed) {
            Modified = true;
            if (ShowModified()->Enabled && FixedCols() > 0) SetRowModified(RealRowIndex(m_edit.FOldRow), true);
        }
        if (valid && changed) NotifyCellsChanged(TGridRect{real, m_edit.FOldRow, real, m_edit.FOldRow});
        m_edit.FNewCellText = value;
        if (valid) {
            if (StoreAcceptedValue(*this, real, m_edit.FOldRow, value)) CalcFooter(-1);
        } else {
            ++m_edit.Refusals;
            const bool replaced = value != NewValue;
            HideEditor();
            SetCellEx(real, m_edit.FOldRow, replaced ? value : m_edit.FOldCellTextWide);
            MoveColRow(m_edit.FOldCol, m_edit.FOldRow, true, true);
            m_edit.FValidating = false;
            m_edit.FEditing = true;
            ShowInplaceEdit();
            m_edit.FModified = m_edit.FOldModifiedValue;
        }
        m_edit.FOldCellTextWide = GetGridCell(real, m_edit.FOldRow);
    }
    TakeEditSnapshot(Col(), GetRowEx());
    return valid;
}

// The handler moved the rows under the validated cell: the text the editor committed is in that
// cell and went with its row, whichever it became (or with it, when it went). The snapshot's row
// now belongs to another row, so nothing is stored, recorded for undo or announced there, and no
// editor opens again on it: the edit is over, whatever the handler answered.
bool TExtStringGrid::EndValidationOfMovedRow(const String& Value, bool Valid)
{
    m_edit.FNewCellText = Value;
    if (Value != m_edit.FOldCellText) Modified = true;
    if (Valid && FloatingFooter()) ColumnCalcChanged(-1, m_edit.FOldRow);
    return true;
}

void TExtStringGrid::MarkEdited(Integer ARow)
{
    Modified = true;
    if (FixedCols() <= 0) return;
    // Marking repaints the row's mark where it shows.
    SetRowModified(RealRowIndex(ARow), true);
}

// The editor opens again on the old cell, holding the handler's replacement or the old text.
void TExtStringGrid::RefuseValue(Integer ARealCol, const String& NewValue, const String& Value)
{
    m_edit.FLastValidation = false;
    ++m_edit.Refusals;
    const bool replaced = Value != NewValue;
    if (!replaced && m_edit.FEditMode) m_edit.FValidating = false;
    HideEditor();
    SetCellEx(ARealCol, m_edit.FOldRow, replaced ? Value : m_edit.FOldCellText);
    MoveColRow(m_edit.FOldCol, m_edit.FOldRow, true, true);
    // A cell scrolled out of view (the edit ended by the scroll) comes back for the user to mend.
    if (IsRectEmpty(CellRect(m_edit.FOldCol, m_edit.FOldRow))) ScrollInView(m_edit.FOldCol, m_edit.FOldRow);
    m_edit.FValidating = false;
    m_edit.FEditing = true;
    ShowInplaceEdit();
    if (!replaced && Col() != m_edit.FOldCol && InplaceEditor()) InplaceEditor()->Invalidate();
    ShowRefusedTextInEditor(Value);
    m_edit.FModified = m_edit.FOldModifiedValue;
    ShowRefusalBalloon();
}

// The text editor, opened again on the cell's text, shows the refused one for mending; the cell
// keeps its text until the user types again. A combo opened again shows it as its own refusal of
// a key shows it, whatever ended the edit (a click on another cell as Enter).
void TExtStringGrid::ShowRefusedTextInEditor(const String& Value)
{
    if (m_edit.FSpecialEditor && EditorFamily(m_edit.EditControl) == efCombo) {
        TGridCombo& combo = *Combobox();
        if (!combo.Visible()) return;
        const TTemporaryChange quiet(m_edit.FNoEditChange, true);
        combo.SetText(Value);
        if (m_edit.EditControl == edComboEdit) combo.SelectAll();
        return;
    }
    TInplaceEdit* editor = InplaceEditor();
    if (!editor || !editor->Visible() || EditorFamily(m_edit.EditControl) != efText) return;
    const TTemporaryChange quiet(m_edit.FNoEditChange, true);
    editor->SetText(Value);
}

void TExtStringGrid::ShowRefusalBalloon()
{
    if (InvalidEntryTitle.empty() && InvalidEntryText.empty()) return;
    TWinControl* target = !m_edit.FSpecialEditor && m_edit.FEditMode ? InplaceEditor() : m_edit.EditCtrl;
    if (!target) return;
    TEditBalloonTip tip;
    tip.pszTitle = InvalidEntryTitle.c_str();
    tip.pszText = InvalidEntryText.c_str();
    tip.ttiIcon = Integer(InvalidEntryIcon);
    target->Perform(EM_SHOWBALLOONTIP, 0, LPARAM(&tip));
}

// A click (or a key's move) on a cell: the next edit is compared with the cell as it is now.
void TExtStringGrid::Click()
{
    TBaseGrid::Click();
    m_edit.FEntered = false;
    SaveEditSnapshot();
}

void TExtStringGrid::DoEnter()
{
    if (m_edit.FBlockFocus) return;
    const TScopeExit snapshot([this] { SaveEditSnapshot(); });
    TBaseGrid::DoEnter();
    if ((Options() & goEditing) || MouseActions()->RangeSelectAndEdit) SelectCell(Col(), GetRowEx());
}

void TExtStringGrid::DoExit()
{
    if (m_edit.FBlockKill) return;
    if (FSelChange && MouseActions()->DisjunctRowSelect()) UpdateRowSelectFromSelection(true);
    FSelChange = false;
    TBaseGrid::DoExit();
}

}  // namespace gw
