// TExtStringGrid: the window messages of editing - a typed character that opens the editor, the
// text editor's change notification that writes the typed text through, and the posted report
// of an ended edit (the grid's message entrance, ext_string_grid_messages.cpp, names them).
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/theme_style.h"
#include "grid/interaction/edit_done_message.h"
#include "grid/interaction/edit_text_rules.h"
#include "grid/interaction/ext_inplace_edit.h"
#include "grid/interaction/grid_combo.h"
#include "grid/model/ext_string_grid.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

namespace gw {

void TExtStringGrid::WMGridEditDone(TMessage& Message)
{
    const TWMGridEditDone done(Message);
    if (OnEditCellDone) OnEditCellDone(this, done.Col, done.Row);
    if (MouseActions()->EditOnDblClickOnly()) {
        HideEditor();
        m_edit.FEditMode = false;
        SetOptions(Options() & ~TGridOptions(goEditing));
    }
}

// The child hears of its change once, from here; while a text edit is open the typed text is in
// the cell at every change.
void TExtStringGrid::WMEditChange(TMessage& Message)
{
    if (TWinControl* child = FindControl(TWMCommand(Message).Ctl))
        PerformAs(*child, CN_COMMAND, Message);
    if (!m_edit.FShowEditProcess) return;
    TInplaceEdit* editor = InplaceEditor();
    if (!editor || editor->HandleIfAllocated() != TWMCommand(Message).Ctl) return;
    editor->Perform(WM_SETREDRAW, 0);
    if (!m_edit.FNoEditChange && m_edit.FEditMode && EditorFamily(m_edit.EditControl) == efText) {
        const TPoint base = BaseCell(RealColIndex(Col()), GetRowEx());
        // The editor's own write: the cell takes the text without filling the editor again.
        const auto* text = dynamic_cast<TExtInplaceEdit*>(editor);
        TBaseGrid::SetEditText(base.X, base.Y, text ? text->TextToCommit() : editor->Text());
        if (CellHasProperties(base.X, base.Y)) CellChanged(base.X, base.Y);
    }
    editor->Perform(WM_SETREDRAW, 1);
}

void TExtStringGrid::WMChar(TMessage& Message)
{
    Char c = TWMChar(Message).CharCode;
    const Integer row = GetRowEx();
    const Integer real = RealColIndex(Col());
    if (EnableHTML && UpperCase(GetGridCell(real, row)).find(u"<CONTROL") != String::npos) {
        Message.Result = 1;
        return;
    }
    if (MouseActions()->EditOnDblClickOnly()) {
        // The permission of the cell typed into: by its real column, as every other asking.
        bool canEdit = true;
        CanEditCell(real, row, canEdit);
        if (canEdit) SetOptions(Options() | goEditing);
    }
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (Navigation()->AllowClipboardShortCuts && ctrl && (c == 3 || c == 22 || c == 24)) return;
    c = KeypadDecimal(c, TWMChar(Message).KeyData, ExcelStyleDecimalSeparator, FormatSettings.DecimalSeparator);
    // goEditing follows the cell as the cursor moves onto it: a cell made read-only while current
    // still has it, and typing would edit it. It takes no edit, as F2 and Enter open none there.
    if ((Options() & goEditing) && (c == VK_BACK || c >= 32) && !IsEditable(real, row)) {
        if (OnKeyPress) OnKeyPress(this, c);
        return;
    }
    // A character beyond the first plane comes as two halves: the first waits here for the second
    // (the grid keeps the focus until an editor opens), and the edit opens with both. A special
    // editor takes its first input once it has the focus: the whole character, whatever its plane.
    Char low = 0;
    if ((Options() & goEditing) && IsFirstHalfOfPair(c)) {
        m_edit.FStartEditChar = c;
        return;
    }
    if (IsSecondHalfOfPair(c) && IsFirstHalfOfPair(m_edit.FStartEditChar)) {
        low = c;
        c = m_edit.FStartEditChar;
    } else if (IsFirstHalfOfPair(m_edit.FStartEditChar)) {
        m_edit.FStartEditChar = 0;
    }
    if ((Options() & goEditing) && (c == VK_BACK || (c >= 32 && !IsSecondHalfOfPair(c)))) {
        if (OnKeyPress && low == 0) OnKeyPress(this, c);
        // The character is the first input of the editor it opens, and of no later one: one that
        // opened none (a parked selection, a cell control) would otherwise be typed into whichever
        // special editor opens next, over the text of its cell.
        m_edit.FStartEditChar = c;
        const TScopeExit typed([this] { m_edit.FStartEditChar = 0; });
        if (c == 0 || HasControlGraphic(real, row)) return;
        ShowEditorChar(c);
        // The second half follows the first into the editor that took it.
        if (low != 0)
            if (const HWND editor = GetFocus()) PostMessage(editor, WM_CHAR, WPARAM(low), 0);
        return;
    }
    TWMChar(Message).Replace(c);
    TBaseGrid::WndProc(Message);
}

}  // namespace gw
