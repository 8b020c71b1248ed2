// TGridSpin: the string grid's spin cell editor - keys, commit, limits and spin events.
#include "grid/interaction/grid_spin.h"

#include "grid/foundation/navigation.h"
#include "grid/foundation/number_utils.h"
#include "grid/interaction/cell_editor_owner.h"
#include "grid/interaction/editor_grid_access.h"
#include "grid/interaction/number_paste.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

namespace gw {

// Edits a cell as an integer, decimal, date or time in a spin control and passes the outcome
// through the grid's validation. LoadCellText fixes the spin type, and that type then decides how
// pastes, limits, restoring and click events are handled. Dispatch claims the ending keys, KeyDown
// commits or restores and closes the grid's edit, and KeyPress drops the characters those keys
// leave behind. A commit has to succeed before Tab or Enter may close the edit. The owning grid,
// kept from construction, supplies the current cell, the options and the event handlers.
TGridSpin::TGridSpin(TComponent* AOwner) : TEsgSpinEdit(AOwner), m_grid(OwningGrid(AOwner, u"TGridSpin"))
{
    MaxValue = 100;
    MinValue = 0;
    Increment = 1;
}

void TGridSpin::ReCreate()
{
    if (HandleAllocated()) RecreateWnd();
}

void TGridSpin::Dispatch(TMessage& M)
{
    if (M.Msg == CM_WANTSPECIALKEY) {
        const Word key = TWMKey(M).Key;
        // Tab is claimed only while the grid has goTabs; without it the message goes on to the
        // base class.
        M.Result = key == VK_RETURN || key == VK_ESCAPE || (key == VK_TAB && (Grid().Options() & goTabs));
        if (M.Result) return;
    }
    // A paste into a number spin is taken only when it leaves a number of the spin's kind.
    if (M.Msg == WM_PASTE && (SpinType() == sptNormal || SpinType() == sptFloat)) {
        // With EditorEnabled off the paste is swallowed, not passed on, so the text stays as it
        // is. Date and time spins never come here and paste through the base class.
        if (EditorEnabled) PasteNumber(*this, SpinType() == sptNormal ? edNumeric : edFloat);
        return;
    }
    TEsgSpinEdit::Dispatch(M);
}

// Escape restores and skips the commit; Tab and Enter commit first. A refused commit returns early
// with the edit still open and Key already cleared.
void TGridSpin::KeyDown(Word& Key, TShiftState Shift)
{
    if (Key == VK_HOME || Key == VK_END) ToLimit(Key == VK_HOME);
    if (Key == VK_ESCAPE) Restore();
    const bool ends = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE;
    if ((Key == VK_TAB || Key == VK_RETURN) && !Commit(Key)) return;
    TExtStringGrid& grid = Grid();
    if (Key == VK_TAB && (grid.Options() & goTabs)) {
        // The editor is hidden before the walk moves the current cell. Tab without goTabs skips
        // this branch and ends the edit below, as Enter does.
        grid.HideInplaceEdit();
        // The grid's Tab walk (backwards with Shift held down now), over read-only and merged cells.
        TSpecialEditorAccess::TabToNextCell(grid, KeyboardStateToShiftState());
        Key = 0;
        return;
    }
    if (ends) {
        {
            // Escape leaves the cell as it was when the edit began.
            const TTemporaryChange cancelled(grid.m_edit.FEditCancelled, Key == VK_ESCAPE);
            // FEditCancelled holds only for this call; the inner block ends right after it, so the
            // auto-edit below runs with the old value back.
            grid.DoneInplaceEdit(Key, Shift);
        }
        if (grid.Navigation()->AdvanceOnEnter && grid.Navigation()->AdvanceAutoEdit) grid.ShowInplaceEdit();
        Key = 0;
    }
    TEsgSpinEdit::KeyDown(Key, Shift);
}

// Only number spins move to a limit; a date or time spin keeps its value, yet the click event is
// raised for every type.
void TGridSpin::ToLimit(bool Maximum)
{
    if (SpinType() == sptNormal) SetValue(Maximum ? MaxValue : MinValue);
    if (SpinType() == sptFloat) SetFloatValue(Maximum ? MaxFloatValue : MinFloatValue);
    TExtStringGrid& grid = Grid();
    if (grid.OnSpinClick) grid.OnSpinClick(&grid, grid.Col(), grid.GetRowEx(), Value(), Maximum);
}

void TGridSpin::Restore()
{
    // The text goes first, so that number spins then set their value from the restored text and
    // not from the abandoned one.
    SetText(Grid().OriginalCellValue());
    if (SpinType() == sptNormal) SetValue(Value());
    if (SpinType() == sptFloat) SetFloatValue(FloatValue());
}

void TGridSpin::HoldCommittedValue()
{
    // A number typed past the limits is committed at the limit, as leaving the spin would show
    // it: the validation and the cell get the value the spin holds.
    if (!(AllowEmptyValue && Trim(Text()).empty())) HoldToLimits();
}

// Writes the text to the cell before validating it, so the grid judges what the cell already
// holds. The editor is reloaded from the cell on both outcomes, which picks up a value changed
// during validation.
bool TGridSpin::Commit(Word& Key)
{
    TExtStringGrid& grid = Grid();
    HoldCommittedValue();
    // Read after the limits are applied: with MaxValue 100, a typed 150 is written and validated
    // as 100.
    const String text = Text();
    {
        const TTemporaryChange writing(grid.m_edit.FValidating, true);
        grid.SetCurrentCell(text);
    }
    if (!grid.ValidateCell(text)) {
        SetText(grid.GetCurrentCell());
        SetSelStart(Integer(Text().size()));
        Invalidate();
        // Set for Enter only, so that a refused value does not lead to an advance to the next
        // cell.
        if (Key == VK_RETURN) grid.m_edit.FNoAutoAdvance = true;
        Key = 0;
        return false;
    }
    SetText(grid.GetCurrentCell());
    return true;
}

void TGridSpin::KeyPress(Char& Key)
{
    if (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE) {
        Key = 0;
        return;
    }
    TEsgSpinEdit::KeyPress(Key);
}

void TGridSpin::DoExit()
{
    Grid().HideInplaceEditOnExit();
    TEsgSpinEdit::DoExit();
}

void TGridSpin::Change()
{
    TEsgSpinEdit::Change();
    TExtStringGrid& grid = Grid();
    if (grid.OnEditChange) grid.OnEditChange(&grid, grid.Col(), grid.GetRowEx(), Text());
}

void TGridSpin::LoadCellText(TEditorType Type, const String& Text)
{
    switch (Type) {
    case edSpinEdit:
        // The type is set before the value in each case, because it decides how the spin takes and
        // shows what follows.
        SetSpinType(sptNormal);
        SetValue(LeadingInteger(Text));
        break;
    case edFloatSpinEdit: {
        SetSpinType(sptFloat);
        String plain = CleanNumberText(Text);
        // TryStrToFloat expects the locale's separator: where that is a comma, "1.5" becomes "1,5"
        // and is read as 1.5. Text that still does not parse loads as 0.
        for (Char& c : plain)
            if (c == u'.') c = FormatSettings.DecimalSeparator;
        double value = 0;
        if (!TryStrToFloat(plain, value)) value = 0;
        SetFloatValue(value);
        break;
    }
    case edTimeSpinEdit:
        SetSpinType(sptTime);
        SetText(Text);
        break;
    default: {
        SetSpinType(sptDate);
        TDateTime date = 0;
        // An empty or unreadable date starts the edit at the current moment.
        SetDateValue(!Text.empty() && TryStrToDate(Text, date) ? date : Now());
        break;
    }
    }
}

void TGridSpin::UpClick(TObject* Sender)
{
    // The base class steps the value first, so the event reports the new value.
    TEsgSpinEdit::UpClick(Sender);
    ReportClick(true);
}

void TGridSpin::DownClick(TObject* Sender)
{
    TEsgSpinEdit::DownClick(Sender);
    ReportClick(false);
}

void TGridSpin::ReportClick(bool Up)
{
    TExtStringGrid& grid = Grid();
    const Integer col = grid.Col(), row = grid.GetRowEx();
    switch (SpinType()) {
    case sptNormal:
        if (grid.OnSpinClick) grid.OnSpinClick(&grid, col, row, Value(), Up);
        break;
    case sptFloat:
        if (grid.OnFloatSpinClick) grid.OnFloatSpinClick(&grid, col, row, FloatValue(), Up);
        break;
    case sptDate:
        if (grid.OnDateSpinClick) grid.OnDateSpinClick(&grid, col, row, DateValue(), Up);
        break;
    case sptTime:
        if (grid.OnTimeSpinClick) grid.OnTimeSpinClick(&grid, col, row, TimeValue(), Up);
        break;
    }
}

}  // namespace gw
