// TExtStringGrid: how an edit starts and ends - whether an editor may show and which one, the
// text editor's cell text, the special editors' common opening and commit, and the report of an
// edit's end.
#include "grid/foundation/focus_window.h"
#include "grid/foundation/markup_text.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/interaction/drop_down_editors.h"
#include "grid/interaction/edit_done_message.h"
#include "grid/interaction/edit_link.h"
#include "grid/interaction/ext_inplace_edit.h"
#include "grid/interaction/ext_rich_edit.h"
#include "grid/interaction/grid_button.h"
#include "grid/interaction/grid_check_box.h"
#include "grid/interaction/grid_combo.h"
#include "grid/interaction/grid_edit_buttons.h"
#include "grid/interaction/grid_spin.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"
#include "platform/ui/window_system.h"

#include <utility>

namespace gw {

// A cell without properties may still show a control: the column grid's data check box is its
// column's, not the cell's.
static bool HoldsControlGraphic(TExtStringGrid& Grid, Integer ACol, Integer ARow, bool /*HasProperties*/)
{
    return Grid.HasControlGraphic(ACol, ARow);
}

TInplaceEdit* TExtStringGrid::CreateEditor() { return new TExtInplaceEdit(this); }

TInplaceEdit* TExtStringGrid::NormalEdit() { return InplaceEditor(); }

bool TExtStringGrid::EditMode() const { return m_edit.FEditMode; }

// The base grid asks this whenever it would show its editor; the answer opens a special editor
// instead where the cell's type asks for one, so the base grid's hook mutates the edit state.
bool TExtStringGrid::CanEditShow() const
{
    auto& self = const_cast<TExtStringGrid&>(*this);
    // A grid being freed has let go of its settings: the focus coming back to it from a freed
    // editor must not open another one.
    if (FDestroying || m_edit.FValidating || m_edit.EditingSwitchedAhead) return false;
    // A selection parked past the last cell (no data row left) has no cell to edit, nor has a
    // footer's row: the current cell stands there only for a moment, as the base grid's clamp
    // brings a parked selection back when a count changes, before it parks again or moves up.
    // End takes the current cell into a fixed right column, which is fixed as a header is.
    // An editor always shown that still holds the cell left (its edit waiting for a validation, or
    // a move that asked no cell selection, Shift+End's) shows nothing to edit here: it goes.
    const auto refuse = [&self] {
        if (self.InplaceEditor() && self.EditorMode() && !self.EditorHolds(self.Col(), self.Row())) self.HideEditor();
        return false;
    };
    if (Col() >= ColCount() - VisibleFixedRightCols() || Row() >= RowCount() - FFixedFooters) return refuse();
    bool can = TBaseGrid::CanEditShow();
    if (IsDesigning()) return can;
    const Integer row = GetRowEx();
    const TPoint base = BaseCell(RealColIndex(Col()), row);
    // An edit compares with the cell it edits: after a move that took no snapshot (one made by
    // the program, or a forced one such as End's, which an editor mode already on outlives) the
    // last one belongs to another cell, into which the value would go.
    const bool otherCell = m_edit.FOldCol != Col() || m_edit.FOldRow != row;
    if (!can) return can;
    // An edit in the text editor that follows the current cell (goAlwaysShowEditor) goes on in the
    // cell reached only where that cell is edited by the same editor: onto a control or a cell of
    // another editor it ends, and the cell's own edit starts.
    if (m_edit.FEditMode && otherCell && !m_edit.FSpecialEditor && !self.EditedAlike(base))
        self.m_edit.FEditMode = false;
    if (m_edit.FEditMode) {
        if (otherCell) self.TakeEditSnapshot(Col(), row);
        // A special editor open is the cell's editor: the text editor does not show beside it
        // when the base grid places its editor again (a count or size changed).
        return can && !m_edit.FSpecialEditor;
    }
    if (HoldsControlGraphic(self, base.X, base.Y, CellHasProperties(base.X, base.Y))) return refuse();
    self.m_edit.FNoEditChange = true;
    // A new edit (no value of an earlier one waiting to be validated, as a refused one is)
    // compares with the cell as it is now: the program, or an undo, may have written it since the
    // last snapshot, and the edit would then be compared with a text the cell no longer holds.
    if (otherCell || !m_edit.FEditing) self.TakeEditSnapshot(Col(), row);
    self.m_edit.FCellCache = self.GetCurrentCell();
    self.m_edit.EditControl = DefaultEditor;
    self.GetEditorType(base.X, base.Y, self.m_edit.EditControl);
    if (m_edit.EditControl == edNone) return refuse();
    // The text editor always shown (still over the cell left, or over this one) gives way to this
    // cell's own editor: its text goes back, its edit's end is reported as it lets the focus go, and
    // the editor mode stays for the next cell.
    const TInplaceEdit* text = InplaceEditor();
    if (EditorFamily(m_edit.EditControl) != efText && text && text->Visible() && (Options() & goAlwaysShowEditor))
        self.CloseEditorForMove();
    self.m_edit.FEditMode = true;
    if (EditorFamily(m_edit.EditControl) == efText) {
        self.m_edit.FShowEditProcess = true;
    } else {
        self.OpenCellEditor(DisplColIndex(base.X), base.Y);
        self.m_edit.FEntered = true;
        if (FocusHelper()->Enabled) self.ShowFocusWindow();
        return false;
    }
    self.m_edit.FEntered = true;
    self.m_edit.FEditing = true;
    if (FocusHelper()->Enabled) self.ShowFocusWindow();
    return true;
}

// The cell at Base is edited by the editor of the edit open: no control shows there and its editor
// type is the edit's.
bool TExtStringGrid::EditedAlike(TPoint Base)
{
    if (HoldsControlGraphic(*this, Base.X, Base.Y, CellHasProperties(Base.X, Base.Y))) return false;
    TEditorType type = DefaultEditor;
    GetEditorType(Base.X, Base.Y, type);
    return type == m_edit.EditControl;
}

// The steps every special editor shares; each family's control comes with that family's room.
void TExtStringGrid::OpenCellEditor(Integer ACol, Integer ARow)
{
    m_edit.FEditing = true;
    m_edit.FSpecialEditor = true;
    m_edit.FEditActive = true;
    TRect r = CellRect(ACol, ARow);
    // Right-to-left reading moves the editor one pixel off the cell's left edge.
    if (UseRightToLeftReading()) ++r.Left;
    r.Right = r.Left + (r.Right - r.Left - 1);
    r.Bottom = r.Top + (r.Bottom - r.Top - 1);
    const TColor colour = EditorColour(ACol, ARow);
    SetGridState(gsNormal);
    m_edit.EditCtrl = nullptr;
    if (m_edit.EditControl != edCustom) m_edit.FLastValidation = true;
    switch (EditorFamily(m_edit.EditControl)) {
    case efCombo: OpenComboEditor(ACol, ARow, r, colour); break;
    case efSpin: OpenSpinEditor(ACol, ARow, r, colour); break;
    case efDropDown: OpenDropDownEditor(ACol, ARow, r, colour); break;
    default:
        if (m_edit.EditControl == edCheckBox) OpenCheckEditor(ACol, ARow, r);
        break;
    }
    OpenDateButtonOrRichEditor(ACol, ARow);
    m_edit.FStartEditChar = 0;
}

// The colour the cell paints with: the special editors take it over.
TColor TExtStringGrid::EditorColour(Integer ACol, Integer ARow)
{
    TFont font;
    TBrush brush;
    brush.SetColor(Color());
    TGridDrawState state = 0;
    GetFontProperties(ACol, RealColIndex(ACol), ARow, state, font, brush, true);
    return brush.Color();
}

void TExtStringGrid::CloseCellEditor(Integer ACol, Integer ARow)
{
    if (FDestroying) return;
    m_edit.FSpecialEditor = false;
    m_edit.FBlockKill = true;
    const Integer real = RealColIndex(ACol);
    m_edit.FStartEditChar = 0;
    CloseComboSpinCheck(real, ARow);
    CloseDropDownEditor(real, ARow);
    m_edit.FEditCancelled = false;
    CommitDateButtonOrRichEditor();
    if (m_edit.EditControl != edNormal && m_edit.FEditActive) DoEditingDone(real, ARow);
    m_edit.FBlockKill = false;
    m_edit.FEditActive = false;
}

// The editor and the edit's snapshot hold their cell by position: rows moving under an open edit
// would carry its commit into another row's cell, or past the grid's last row. A validation's
// handler that moves them takes the validated cell away from the snapshot's row alike.
void TExtStringGrid::CloseEditorForRowChange(Integer FirstRow)
{
    if (m_edit.FValidating && FirstRow <= m_edit.FOldRow) m_edit.CellMovedUnderValidation = true;
    if (FirstRow <= Row()) CloseEditorForLayoutChange();
}

// The same for the real columns First .. Last moving, coming or going.
void TExtStringGrid::CloseEditorForColChange(Integer First, Integer Last)
{
    const auto within = [&](Integer ACol) {
        const Integer real = RealColIndex(ACol);
        return real >= First && real <= Last;
    };
    if (m_edit.FValidating && within(m_edit.FOldCol)) m_edit.CellMovedUnderValidation = true;
    if (within(Col())) CloseEditorForLayoutChange();
}

void TExtStringGrid::ShowInplaceEdit()
{
    // Asked while a move tells the row it reaches (OnRowChanged), the current cell is still the
    // one being left: the editor would open there. It opens when the move is over, on its cell.
    if (m_edit.ReportingMove) {
        const HWND h = HandleIfAllocated();
        if (h && !std::exchange(m_edit.ShowAfterMove, true)) PostMessage(h, GridShowEditMessage(), 0, 0);
        return;
    }
    const Integer row = GetRowEx();
    const Integer real = RealColIndex(Col());
    if (HoldsControlGraphic(*this, real, row, CellHasProperties(real, row))) return;
    if (row < TopRow()) SetTopRow(row);
    if (Col() < LeftCol()) SetLeftCol(Col());
    m_edit.FEditText = GetCurrentCell();
    ShowEditor();
}

void TExtStringGrid::HideInplaceEdit()
{
    if (!m_edit.FEditMode) return;
    HideEditor();
    CloseCellEditor(Col(), GetRowEx());
    m_edit.FEditMode = false;
    SelectCell(Col(), GetRowEx());
}

// The close validates the value in the cell as a move does. The focus going to the grid is the
// start of such a move, or the user back in the grid to mend a refused value in the editor the
// refusal opens again. Gone to another control, nobody is left to mend it: the edit ends there,
// with the cell's text (its text before, or the handler's replacement), as the text editor's
// does. Left waiting, the next move would validate whatever the cell holds then as this edit.
void TExtStringGrid::HideInplaceEditOnExit()
{
    if (!m_edit.FEditMode) return;
    if (GetFocus() == HandleIfAllocated())
        HideInplaceEdit();
    else
        EndEditLeftByUser();
}

void TExtStringGrid::EndEditLeftByUser()
{
    HideInplaceEdit();
    EndRefusedEdit();
}

void TExtStringGrid::EndRefusedEdit()
{
    m_edit.FEditing = false;
    // A refusal opens the editor again on the cell's text for the value to be mended, or, where
    // none can show now (a disabled grid), leaves the grid in editor mode, which would open one
    // with the next focus gain.
    if (m_edit.FEditMode)
        HideInplaceEdit();
    else
        HideEditor();
}

bool TExtStringGrid::EndEditBeforeUndoStep()
{
    const Integer refusals = m_edit.Refusals;
    CloseEditorForLayoutChange();
    if (m_edit.Refusals == refusals) return true;
    // Kept open for mending, the refused text would be validated again by the step's move to its
    // cell; the user sees it go, and that is all one step takes back.
    EndRefusedEdit();
    return false;
}

void TExtStringGrid::DoneInplaceEdit(Word Key, TShiftState Shift)
{
    m_edit.FBlockFocus = true;
    m_edit.FEditing = false;
    HideInplaceEdit();
    // Down past the last data row appends one where the navigation says so, as in the grid itself.
    if (Key == VK_DOWN && Navigation()->AppendOnArrowDown && IsOnLastRow()) AutoAppendRow();
    if (Key == VK_TAB || Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) KeyDown(Key, Shift);
    const bool alwaysEdit = Navigation()->AlwaysEdit;
    Navigation()->AlwaysEdit = false;
    if (CanFocus()) SetFocus();
    if (Key == VK_RETURN) AdvanceToNextCell(Col(), GetRowEx(), false, true, true, false, false);
    Navigation()->AlwaysEdit = alwaysEdit;
    m_edit.FBlockFocus = false;
}

// OnEditCellDone follows from the posted message, after the key or focus change that ended the
// edit has been handled.
void TExtStringGrid::DoEditingDone(Integer ACol, Integer ARow)
{
    if (OnEditingDone) OnEditingDone(this);
    m_edit.FEditMode = false;
    if (const HWND h = HandleIfAllocated()) PostMessage(h, GridEditDoneMessage(), WPARAM(ACol), LPARAM(ARow));
}

// A write the edit does not make itself (the program's, between the edit's own steps) is what
// Escape gives back from then on, and what the commit is compared with: neither Escape nor an
// unchanged commit may overwrite it with the text the edit began with. The grid's own writes
// (the typed text written through, a validation, Escape) are not such writes.
void TExtStringGrid::CellTextWritten(Integer StoreCol, Integer ARow)
{
    if (!m_edit.FEditMode || m_edit.EditorWriting || m_edit.FValidating || FDestroying) return;
    if (TPoint{StoreCol, ARow} != CurrentBaseCell()) return;
    const String text = GetGridCell(StoreCol, ARow);
    m_edit.FCellCache = text;
    if (m_edit.FOldCol == Col() && m_edit.FOldRow == GetRowEx()) {
        m_edit.FOldCellText = text;
        m_edit.FOldCellTextWide = text;
    }
    // The base grid fills its text editor again when the write lands on the column the cell is
    // stored in, which hidden columns before it (or a merge's base) move away from the one shown.
    const bool textEditor = EditorFamily(m_edit.EditControl) == efText;
    if (textEditor && EditorHolds(Col(), Row()) && !EditorHolds(StoreCol, ARow)) UpdateEditor();
    if (m_edit.FSpecialEditor) {
        const TTemporaryChange own(m_edit.EditorWriting, true);
        const TTemporaryChange quiet(m_edit.FNoEditChange, true);
        ReloadCellEditor(Col(), GetRowEx());
    }
}

// A special editor loads a text the program wrote under it as its opening loads its cell, as the
// text editor shows it (the base grid fills it again): Enter, the focus leaving and an unchanged
// commit keep what the user sees, and a change the user makes afterwards starts from it.
void TExtStringGrid::ReloadCellEditor(Integer ACol, Integer ARow)
{
    const TEditorType type = m_edit.EditControl;
    const String text = GetEditText(ACol, ARow);
    switch (EditorFamily(type)) {
    case efEditButton: BtnEdit()->SetText(text); return;
    case efUnitEditButton: BtnUnitEdit()->LoadValue(text); return;
    case efSpin: SpinEdit()->LoadCellText(type, text); return;
    case efCombo: ReloadComboEditor(ACol, ARow, text); return;
    case efDropDown:
        if (IGridDropDownEditor* editor = ExistingDropDownEditor(type))
            editor->LoadValue(DropDownCellValue(ACol, ARow));
        return;
    default: break;
    }
    switch (type) {
    case edButton: Btn()->SetCaption(text); return;
    case edCheckBox: CheckEditor()->SetCaption(text); return;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
        if (DateEditorsAvailable()) LoadDatePicker(ACol, ARow);
        return;
    case edDateTimeEdit:
        if (DateEditorsAvailable()) LoadDateTimePicker(ACol, ARow);
        return;
    case edRichEdit: {
        // The document is loaded as the opening loads it, the row left at its height.
        TExtRichEdit& editor = *InplaceRichEditor();
        editor.Lock();
        const TScopeExit unlock([&] { editor.Unlock(); });
        CellToRich(RealColIndex(ACol), ARow, &editor);
        return;
    }
    case edCustom:
        if (m_edit.OpenLink) m_edit.OpenLink->SetEditorValue(text);
        return;
    default: return;
    }
}

// An editable combo shows any text. A pick list shows only its items: a text none of them is
// leaves it showing no choice rather than one the cell no longer holds, and its commit gives the
// cell that text back unless the user has chosen an item since.
void TExtStringGrid::ReloadComboEditor(Integer ACol, Integer ARow, const String& EditText)
{
    TGridCombo& combo = *Combobox();
    if (m_edit.EditControl == edComboEdit) {
        combo.SetText(EditText);
        return;
    }
    const TPoint base = BaseCell(RealColIndex(ACol), ARow);
    Integer index = combo.Items()->IndexOf(GetGridCell(base.X, base.Y));
    if (index < 0) index = combo.Items()->IndexOf(EditText);
    m_edit.FPickListTextUnheld = index < 0;
    combo.SetItemIndex(index);
}

void TExtStringGrid::RestoreCellCache()
{
    const TTemporaryChange own(m_edit.EditorWriting, true);
    SetCellEx(RealColIndex(Col()), GetRowEx(), m_edit.FCellCache);
}

void TExtStringGrid::WriteEditedCell(const String& Value)
{
    const TTemporaryChange own(m_edit.EditorWriting, true);
    const Integer row = GetRowEx();
    SetEditText(Col(), row, Value);
    SetCellEx(RealColIndex(Col()), row, Value);
}

TAlignment TExtStringGrid::EditAlignment(Integer ACol, Integer ARow) { return GetCellAlignment(ACol, ARow); }

String TExtStringGrid::GetEditText(Integer ACol, Integer ARow)
{
    m_edit.FNoEditChange = true;
    const Integer real = RealColIndex(ACol);
    if (auto* editor = dynamic_cast<TExtInplaceEdit*>(InplaceEditor()))
        editor->SetVAlign(EditAlignment(real, ARow) == taRightJustify);
    const TPoint base = BaseCell(real, ARow);
    String text = GetGridCell(base.X, base.Y);
    if (!EditWithTags) text = MarkupToPlainText(text);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, text);
    return text;
}

void TExtStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value)
{
    // SetCellEx writes a merged cell's text into its base: looked up here too, a base that names
    // another (merges overwritten or moved apart) would send the text one merge further than the
    // cell reads.
    {
        const TTemporaryChange own(m_edit.EditorWriting, true);
        SetCellEx(RealColIndex(ACol), ARow, Value);
    }
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

String TExtStringGrid::GetEditMask(Integer ACol, Integer ARow)
{
    String mask = EditMask;
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, mask);
    return mask;
}

Integer TExtStringGrid::GetEditLimit() { return MaxEditLength(); }

bool TExtStringGrid::EditorWantsTab() { return (Options() & goTabs) || OnCellValidate || OnCellValidateWide; }

void TExtStringGrid::EditorKeyDownHook(Word& /*Key*/, TShiftState /*Shift*/) {}

void TExtStringGrid::EditorKeyHook(Word& /*Key*/, TShiftState /*Shift*/) {}

bool TExtStringGrid::EditorFormulaMode() { return false; }

void TExtStringGrid::DoGetEditorProp(Integer ACol, Integer ARow)
{
    if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow);
    if (OnGetEditorPropInt) OnGetEditorPropInt(this, ACol, ARow);
}

void TExtStringGrid::DoEllipsClick(Integer ACol, Integer ARow, String& S)
{
    if (OnEllipsClick) OnEllipsClick(this, ACol, ARow, S);
}

}  // namespace gw
