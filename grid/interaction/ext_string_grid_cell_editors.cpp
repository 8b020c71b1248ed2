// TExtStringGrid: the combo, spin and check-box cell editors - their opening over a cell, their
// commit, the combo item API and the combo editor's notifications.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/number_utils.h"
#include "grid/foundation/undo_redo.h"
#include "grid/interaction/cell_editor_owner.h"
#include "grid/interaction/grid_check_box.h"
#include "grid/interaction/grid_combo.h"
#include "grid/interaction/grid_spin.h"
#include "grid/model/control_look.h"
#include "grid/model/editor_tones.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// The range test relies on the order of the TGridLook values: a look declared between glZEQ and
// glOffice2007 counts as soft too.
bool SoftLook(TGridLook Look) { return Look == glSoft || (Look >= glZEQ && Look <= glOffice2007); }

}  // namespace

// Gives an editor its owner as a grid. The dynamic_cast yields null for an owner of another type
// and for a null owner alike, so both end in EInvalidCast, with the editor's class name in the
// message.
TExtStringGrid* OwningGrid(TComponent* AOwner, const String& EditorClass)
{
    auto* grid = dynamic_cast<TExtStringGrid*>(AOwner);
    if (!grid) throw EInvalidCast(EditorClass + u" needs a TExtStringGrid as its owner");
    return grid;
}

// ---- the combo item API --------------------------------------------------------------------

void TExtStringGrid::ClearComboString() { ComboEditor()->Items()->Clear(); }

void TExtStringGrid::AddComboString(const String& S) { ComboEditor()->Items()->Add(S); }

// The object stored with the item comes back to OnComboObjectChange through ReportComboChange,
// which looks it up by the item's index.
void TExtStringGrid::AddComboStringObject(const String& S, TObject* AObject)
{
    ComboEditor()->Items()->AddObject(S, AObject);
}

// Removes the one entry IndexOf finds; another entry with the same text stays. False means nothing
// matched and the list is unchanged.
bool TExtStringGrid::RemoveComboString(const String& S)
{
    TStrings& items = *ComboEditor()->Items();
    const Integer i = items.IndexOf(S);
    if (i < 0) return false;
    items.Delete(i);
    return true;
}

// Only remembers the index: OpenComboEditor applies it the next time the combo opens. When the
// text isn't in the list, the index remembered before stays in force.
bool TExtStringGrid::SetComboSelectionString(const String& S)
{
    const Integer i = ComboEditor()->Items()->IndexOf(S);
    if (i < 0) return false;
    FComboIdx = i;
    return true;
}

// -1 means no preset. The index isn't checked against the list here.
void TExtStringGrid::SetComboSelection(Integer Index) { FComboIdx = Index; }

// Reads the field instead of calling ComboEditor(), so a grid without a combo simply answers 0.
Integer TExtStringGrid::GetComboCount() const { return EditCombo ? EditCombo->Items()->Count() : 0; }

// ACol is a real column, as it is passed on unconverted. DoGetEditorProp comes first because its
// handlers may fill the list for this cell, and Index counts in that list.
void TExtStringGrid::SetComboIndex(Integer ACol, Integer ARow, Integer Index)
{
    DoGetEditorProp(ACol, ARow);
    SetCellEx(ACol, ARow, ComboEditor()->Items()->Get(Index));
}

// Looks the cell's text up in the list as DoGetEditorProp leaves it for that cell; -1 when the
// text is not an item.
Integer TExtStringGrid::GetComboIndex(Integer ACol, Integer ARow)
{
    DoGetEditorProp(ACol, ARow);
    return ComboEditor()->Items()->IndexOf(GetCellEx(ACol, ARow));
}

// Creates the spin on first use and returns the same one afterwards. It starts hidden and
// disabled, and stays so until ShowOverCell turns both on.
TGridSpin* TExtStringGrid::SpinEdit()
{
    if (EditSpin) return EditSpin;
    EditSpin = new TGridSpin(this);
    EditSpin->SetVisible(false);
    EditSpin->SetEnabled(false);
    EditSpin->SetBorderStyle(bsNone);
    EditSpin->SetIsWinXP(FIsWinXP);
    EditSpin->SetParent(this);
    ToneNewEditor(*EditSpin, FTones, IsDesigning());
    return EditSpin;
}

// ---- opening -------------------------------------------------------------------------------

// The common tail of an opening: shown, enabled, in the cell's colour, focused, with the
// character that started the edit typed into it.
static void ShowOverCell(TWinControl& Editor, TColor Colour, Char StartChar)
{
    // Shown and enabled before the focus is asked for, since CanFocus refuses a hidden or disabled
    // control.
    Editor.SetVisible(true);
    Editor.SetEnabled(true);
    Editor.SetColor(Colour);
    if (Editor.CanFocus()) Editor.SetFocus();
    // Posted rather than sent, so the character arrives through the message queue once the opening
    // has finished. A StartChar of 0 means no key started the edit.
    if (StartChar != 0 && Editor.HandleIfAllocated()) PostMessage(Editor.HandleIfAllocated(), WM_CHAR, StartChar, 0);
}

// ACol is a displayed column: GetEditText takes it as it is, while DoGetEditorProp gets the real
// one.
void TExtStringGrid::OpenSpinEditor(Integer ACol, Integer ARow, const TRect& R, TColor Colour)
{
    TGridSpin& spin = *SpinEdit();
    spin.ReCreate();
    spin.SetBounds(R.Left, R.Top, R.Width(), R.Height());
    spin.ExcelStyleDecimalSeparator = ExcelStyleDecimalSeparator;
    DoGetEditorProp(RealColIndex(ACol), ARow);
    spin.LoadCellText(m_edit.EditControl, GetEditText(ACol, ARow));
    ShowOverCell(spin, Colour, m_edit.FStartEditChar);
    m_edit.EditCtrl = &spin;
}

void TExtStringGrid::OpenComboEditor(Integer ACol, Integer ARow, const TRect& R, TColor Colour)
{
    TGridCombo& combo = *ComboEditor();
    const Integer real = RealColIndex(ACol);
    combo.DropDownCount = ControlLook()->DropDownCount;
    DoGetEditorProp(real, ARow);
    combo.SetBounds(R.Left, R.Top, 0, 0);
    combo.SetEnabled(true);
    combo.SetDroppedDown(false);
    // Only edComboEdit lets the user type a text of their own; the other combo kind is limited to
    // its items.
    combo.SetStyle(m_edit.EditControl == edComboEdit ? csDropDown : csDropDownList);
    // Index -1 addresses the combo's selection field, not the rows of its list. A cell 20 pixels
    // high gives the field 14.
    combo.Perform(CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(R.Height() - 6));
    // The list drops down as a window of its own: the combo takes the cell's height.
    combo.SetBounds(R.Left, R.Top, R.Width(), R.Height());
    bool forcedFirst = false;
    m_edit.FPickListTextUnheld = false;
    if (m_edit.EditControl == edComboEdit) {
        combo.SetText(GetEditText(ACol, ARow));
        // The preset fills in only when the cell's own text has selected no item.
        if (FComboIdx != -1 && combo.ItemIndex() == -1) combo.SetItemIndex(FComboIdx);
        combo.SetMaxLength(MaxComboLength);
    } else {
        // The item is sought by the cell's text, then by its edit text, then by the preset, then
        // item 0. With items Red and Green, a cell holding Blue and no preset, both look-ups give
        // -1, so forcedFirst is set and Red is selected. With preset 1, Green is selected and
        // forcedFirst stays false.
        Integer index = combo.Items()->IndexOf(GetCellEx(real, ARow));
        if (index < 0 && FComboIdx == -1) {
            index = combo.Items()->IndexOf(GetEditText(ACol, ARow));
            forcedFirst = index < 0;
        }
        if (index < 0) index = FComboIdx == -1 ? 0 : FComboIdx;
        combo.SetItemIndex(index);
        // Selecting an item from code sends no CBN_SELCHANGE, so the change is raised by hand.
        if (forcedFirst) combo.Change();
    }
    combo.SetFlat(SoftLook(Look()));
    combo.SetEtched(SoftLook(Look()));
    if (Navigation()->AutoComboDropSize) {
        combo.SizeDropDownWidth();
    } else if (combo.DropWidth() > 0) {
        combo.Perform(CB_SETDROPPEDWIDTH, WPARAM(combo.DropWidth()));
    }
    ShowOverCell(combo, Colour, m_edit.FStartEditChar);
    if (MouseActions()->DirectComboDrop || ControlLook()->DropDownAlwaysVisible()) combo.SetDroppedDown(true);
    if (MouseActions()->DirectEdit && MouseActions()->DirectComboDrop) {
        const TGridRect s = Selection();
        DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    m_edit.EditCtrl = &combo;
    // Reported last, when EditCtrl already names the combo. The count check keeps Get(0) off an
    // empty list.
    if (forcedFirst && combo.Items()->Count() > 0) ReportComboChange(real, ARow, 0, combo.Items()->Get(0));
}

// The box opens unchecked with the cell's text as its caption. EditCtrl is not set here, which is
// why CloseComboSpinCheck falls back on EditCheck when it tests the focus.
void TExtStringGrid::OpenCheckEditor(Integer ACol, Integer ARow, const TRect& R)
{
    TGridCheckBox& check = *CheckEditor();
    check.ReCreate();
    check.SetBounds(R.Left, R.Top, R.Width(), R.Height());
    check.SetCaption(GetEditText(ACol, ARow));
    check.SetEnabled(true);
    check.SetState(cbUnchecked);
    check.SetVisible(true);
    if (check.CanFocus()) check.SetFocus();
}

// ---- commit --------------------------------------------------------------------------------

namespace {

// Whether the date spin reads its text as a date ("0" and nothing stand for today).
bool SpinDateReadable(const String& Text)
{
    // The parsed date is discarded; only whether the text parses matters.
    TDateTime date = 0;
    return Text.empty() || Text == u"0" || TryStrToDate(Text, date);
}

}  // namespace

// Commits or cancels the open editor, one branch for each kind, and hides it. FCellCache holds the
// text a cancelled spin or combo puts back.
void TExtStringGrid::CloseComboSpinCheck(Integer ARealCol, Integer ARow)
{
    const bool cancelled = m_edit.FEditCancelled;
    // An editor closed while it has the focus hands it back to the grid, not to the form.
    const bool editorFocused = m_edit.EditCtrl ? m_edit.EditCtrl->Focused() : EditCheck && EditCheck->Focused();
    // Runs on leaving the method, after the editor is hidden. The focus had to be tested
    // beforehand, because a hidden editor no longer has it.
    const TScopeExit refocus([&] {
        if (editorFocused && CanFocus()) SetFocus();
    });
    if (EditorFamily(m_edit.EditControl) == efSpin && EditSpin) {
        m_edit.FEditMode = false;
        TGridSpin& spin = *EditSpin;
        // The spin stores its value in its own form ("7" typed is "7.00"): the change its commit
        // recorded writes that form when redone.
        const String validated = GetGridCell(ARealCol, ARow);
        // Left by the focus, the spin has not held a typed value to its limits yet.
        if (!cancelled) spin.HoldCommittedValue();
        if (cancelled) {
            WriteEditedCell(m_edit.FCellCache);
        } else if (spin.AllowEmptyValue && Trim(spin.Text()).empty()) {
            // Tested before the numeric kinds, which would otherwise store a number for an empty
            // text. Blanks alone count as empty.
            SetGridCell(ARealCol, ARow, u"");
        } else if (m_edit.EditControl == edSpinEdit) {
            SetInts(ARealCol, ARow, spin.Value());
        } else if (m_edit.EditControl == edFloatSpinEdit) {
            SetFloats(ARealCol, ARow, spin.FloatValue());
        } else if (m_edit.EditControl == edTimeSpinEdit || !SpinDateReadable(spin.Text())) {
            // A date the calendar lacks (31/02) is stored as typed, as the validation accepted
            // it, not as the spin's fallback for unreadable text.
            WriteEditedCell(spin.Text());
        } else {
            SetDates(ARealCol, ARow, spin.DateValue());
        }
        if (!cancelled && UndoRedo())
            UndoRedo()->AmendLastChange(ARealCol, ARow, validated, GetGridCell(ARealCol, ARow));
        spin.SetEnabled(false);
        spin.SetVisible(false);
    } else if (EditorFamily(m_edit.EditControl) == efCombo && m_edit.FEditMode) {
        m_edit.FEditMode = false;
        TGridCombo& combo = *ComboEditor();
        // Writes the cell in both cases: the cached text after a cancel, the combo's text
        // otherwise.
        WriteEditedCell(cancelled ? m_edit.FCellCache : combo.EditedText());
        combo.SetVisible(false);
        combo.SetEnabled(false);
    } else if (m_edit.EditControl == edCheckBox) {
        // Nothing is written to the cell here; the box is only put away.
        TGridCheckBox& check = *CheckEditor();
        check.SetEnabled(false);
        check.SetVisible(false);
        m_edit.FEditMode = false;
    }
}

// ---- change reports ------------------------------------------------------------------------

void TExtStringGrid::ReportComboChange(Integer ACol, Integer ARow, Integer AIndex, const String& AText)
{
    if (OnComboChange) OnComboChange(this, ACol, ARow, AIndex, AText);
    // The list is read after OnComboChange, so changes its handler made to the items count. An
    // index of -1, for typed text, gives a null object.
    TStrings& items = *ComboEditor()->Items();
    TObject* object = AIndex >= 0 && AIndex < items.Count() ? items.Objects(AIndex) : nullptr;
    if (OnComboObjectChange) OnComboObjectChange(this, ACol, ARow, AIndex, AText, object);
}

// The combo editor's notifications, after the combo has heard them itself. An edit change (5)
// is the combo editor's only while it edits: the mark-up and header combos and list boxes send
// the same code.
void TExtStringGrid::WMComboCommand(TMessage& Message)
{
    TBaseGrid::WndProc(Message);
    const Word code = TWMCommand(Message).NotifyCode;
    // Compared by window handle, since other controls in the grid send the same notification
    // codes.
    const bool fromEditor = EditCombo && TWMCommand(Message).Ctl == EditCombo->HandleIfAllocated();
    if (!fromEditor) return;
    const Integer real = RealColIndex(Col());
    const Integer index = EditCombo->ItemIndex();
    // At CBN_SELCHANGE the combo's edit field still holds the previous text, so the selected
    // item's text is preferred.
    const String text = index >= 0 ? EditCombo->Items()->Get(index) : EditCombo->Text();
    if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && m_edit.FEditMode)
        ReportComboChange(real, Row(), index, text);
    if (code == CBN_CLOSEUP) {
        if (MouseActions()->DirectComboClose) {
            EditCombo->SetText(text);
            ReportComboChange(real, Row(), index, text);
            m_edit.EditControl = edComboEdit;
            m_edit.FEditMode = true;
            {
                // DirectEdit is off only while the editor closes, and is restored at the end of
                // this block, before the grid takes the focus.
                const TTemporaryChange noDirectEdit(MouseActions()->DirectEdit, false);
                HideInplaceEdit();
            }
            if (CanFocus()) SetFocus();
        }
        // Called for any close-up of the editor's list, with or without DirectComboClose.
        DoComboCloseUp(Row(), real);
    }
    if (code == CBN_DROPDOWN) DoComboDropDown(Row(), real);
    if (code == CBN_EDITCHANGE && m_edit.FEditMode && OnComboChange)
        OnComboChange(this, Col(), Row(), -1, EditCombo->Text());
}

}  // namespace gw
