// TExtInplaceEdit: the string grid's text editor - typing, validating keys, focus, clipboard.
#include "grid/interaction/ext_inplace_edit.h"

#include "grid/foundation/csv_utils.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/text_utils.h"
#include "grid/interaction/edit_text_rules.h"
#include "grid/interaction/shown_span.h"
#include "grid/model/column_size.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/size_while_typing.h"
#include "platform/controls/edit_messages.h"
#include "platform/controls/message_beep.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/text_fit.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/forms.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

#include <utility>
#include <vector>

namespace gw {

namespace {

bool IsKeyHeld(Integer VirtKey) { return GetKeyState(VirtKey) < 0; }

// The types whose Enter may insert a line break (LineFeedOnEnter).
bool TakesLineFeed(TEditorType Type)
{
    return Type == edNormal || Type == edCapital || Type == edMixedCase || Type == edLowerCase || Type == edUpperCase ||
        Type == edValidChars;
}

// A modal window opened over the editor's form (a message box an event of the edit or of a move
// shows, a dialog a key opens) interrupts the edit without ending it: when it closes, the focus
// comes back to the editor. The form is disabled while such a window shows, from before it shows.
bool InterruptedByModalWindow(const TControl& Editor)
{
    const TCustomForm* form = GetParentForm(&Editor);
    return form && form->HandleAllocated() && !IsWindowEnabled(form->HandleIfAllocated());
}

}  // namespace

TExtInplaceEdit::TExtInplaceEdit(TExtStringGrid* AGrid) : TInplaceEdit(AGrid), m_grid(AGrid) {}

void TExtInplaceEdit::CreateParams(TCreateParams& Params)
{
    TInplaceEdit::CreateParams(Params);
    m_wordWrap = m_grid->WordWrap();
    if (m_vAlign) Params.Style |= ES_RIGHT;
    if (m_grid->m_edit.EditControl == edPassword) {
        Params.Style |= ES_PASSWORD;
        Params.Style &= ~Cardinal(ES_MULTILINE);
    }
    if (m_wordWrap) Params.Style &= ~Cardinal(ES_AUTOHSCROLL);
    Params.Style |= ES_WANTRETURN;
    m_workmode = true;
}

void TExtInplaceEdit::CreateWnd()
{
    TInplaceEdit::CreateWnd();
    if (m_grid->m_edit.EditControl == edPassword) Perform(EM_SETPASSWORDCHAR, m_grid->PasswordChar);
    m_lengthLimit = m_grid->GetEditLimit();
}

void TExtInplaceEdit::SetVAlign(bool Value)
{
    if (m_vAlign == Value) return;
    m_vAlign = Value;
    SetAlignment(Value ? taRightJustify : taLeftJustify);
}

void TExtInplaceEdit::BoundsChanged()
{
    if (m_grid->UseRightToLeftReading()) SetBounds(Left() + 1, Top(), Width() - 1, Height());
}

void TExtInplaceEdit::UpdateContents()
{
    m_grid->m_edit.FNoEditChange = true;
    {
        const TScopeExit filled([this] { m_grid->m_edit.FNoEditChange = false; });
        TInplaceEdit::UpdateContents();
    }
    SetPasswordChar(m_grid->m_edit.EditControl == edPassword ? m_grid->PasswordChar : Char(0));
    m_filledText = Text();
    m_filledFrom = m_grid->GetCurrentCell();
    m_colE = m_grid->Col();
    m_rowE = m_grid->GetRowEx();
    m_firstHalf = 0;
    m_grid->DoGetEditorProp(m_colE, m_rowE);
}

LRESULT TExtInplaceEdit::DialogCode() const
{
    LRESULT code = TInplaceEdit::DialogCode();
    if (m_grid->EditorWantsTab()) code |= DLGC_WANTTAB;
    return code;
}

void TExtInplaceEdit::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_CHAR: WMChar(M); return;
    case WM_KEYDOWN: WMKeyDown(M); return;
    case WM_SETFOCUS: WMSetFocus(M); return;
    case WM_KILLFOCUS: WMKillFocus(M); return;
    case WM_PASTE: WMPaste(M); return;
    case WM_COPY:
    case WM_CUT: WMCopyCut(M); return;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: WMSysKey(M); return;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(M); return;
    default: TInplaceEdit::Dispatch(M); return;
    }
}

// The character rules: passed on to the key press (which inserts it), dropped silently, or
// refused with a beep.
void TExtInplaceEdit::WMChar(TMessage& M)
{
    const TNavigation& nav = *m_grid->Navigation();
    const bool ctrl = IsKeyHeld(VK_CONTROL);
    Char c = KeypadDecimal(TWMChar(M).CharCode, TWMChar(M).KeyData, m_grid->ExcelStyleDecimalSeparator,
                           FormatSettings.DecimalSeparator);
    // A character beyond the first plane comes as two halves: the first waits for the second,
    // and the rules judge them together.
    if (IsFirstHalfOfPair(c)) {
        m_firstHalf = c;
        return;
    }
    Char low = 0;
    if (IsSecondHalfOfPair(c)) {
        if (m_firstHalf == 0) return;  // half a character is none
        low = c;
        c = m_firstHalf;
    }
    m_firstHalf = 0;
    if (c == 1 && ctrl) return;  // Ctrl+A: the key-down selected all
    if (c == 10 && ctrl && !TakesCtrlEnter()) return;
    const TEditorType type = m_grid->m_edit.EditControl;
    if (c == VK_RETURN && nav.LineFeedOnEnter && TakesLineFeed(type)) {
        DefaultHandler(M);
        return;
    }
    TCharFilterInput in;
    in.Type = type;
    in.Text = EditText();
    in.SelStart = SelStart();
    in.SelLength = SelLength();
    in.Ch = c;
    in.Low = low;
    in.Ctrl = ctrl;
    in.DecimalSeparator = FormatSettings.DecimalSeparator;
    in.ThousandSeparator = FormatSettings.ThousandSeparator;
    in.ValidChars = m_grid->ValidChars;
    in.ValidCharSet = m_grid->ValidCharSet;
    in.LengthLimit = m_lengthLimit;
    const TCharFilterResult verdict = FilterEditChar(in);
    if (verdict.Verdict == TCharVerdict::Refuse) MessageBeep(0);
    if (verdict.Verdict != TCharVerdict::Pass) return;
    const Integer caret = SelStart();
    TWMChar(M).Replace(verdict.Ch);
    TInplaceEdit::Dispatch(M);
    if (low != 0) {
        TWMChar(M).Replace(low);
        TInplaceEdit::Dispatch(M);
    }
    if (type == edMixedCase && verdict.Ch >= 32) {
        SetText(ProperCaseText(EditText()));
        SetSelStart(caret + (low != 0 ? 2 : 1));
    }
    const Integer limit = m_grid->MaxEditLength();
    if (nav.AdvanceAuto() && nav.AdvanceOnEnter && limit > 0 && Integer(EditText().size()) == limit &&
        NothingSelected() && SelStart() == limit) {
        Char enter = VK_RETURN;
        m_grid->KeyPress(enter);
    }
}

void TExtInplaceEdit::WMKeyDown(TMessage& M)
{
    Word key = TWMKey(M).Key;
    const TShiftState shift = TWMKey(M).Shift();
    m_grid->EditorKeyDownHook(key, shift);
    m_oldSelStart = SelStart();
    m_enterRefused = false;
    if (key == VK_ESCAPE) {
        const String original = m_grid->OriginalCellValue();
        SetText(original);
        m_grid->HideInplaceEdit();
        // Under an edit mask the editor holds the text in the mask's form ("  /  /  " for an
        // empty cell), which went to the cell as typed text does: the cell gets its own back.
        if (m_grid->GetCurrentCell() != original) {
            const TTemporaryChange own(m_grid->m_edit.EditorWriting, true);
            m_grid->SetCurrentCell(original);
        }
    }
    const bool ctrl = (shift & ssCtrl) != 0;
    if (key == 'A' && ctrl && !IsKeyHeld(VK_RMENU)) {
        SelectAll();
        return;
    }
    if (key == VK_RETURN && ctrl && !TakesCtrlEnter()) return;
    if (ValidatingKeyDown(key, shift)) return;
    TInplaceEdit::Dispatch(M);
}

bool TExtInplaceEdit::ValidatingKeyDown(Word Key, TShiftState Shift)
{
    const TNavigation& nav = *m_grid->Navigation();
    const String text = TextToCommit();
    const String old = m_grid->m_edit.FOldCellText;
    const bool ctrl = (Shift & ssCtrl) != 0, plain = !(Shift & (ssCtrl | ssShift));
    if (Key == VK_TAB && m_grid->EditorWantsTab()) {
        if (!m_grid->ValidateCell(text)) {
            ShowRefusedText(old);
            return true;
        }
        TakeValidatedText(text);
        m_grid->HideInplaceEdit();
        if (!(m_grid->Options() & goTabs)) {
            PostMessage(m_grid->HandleIfAllocated(), WM_KEYDOWN, VK_TAB, 0);
            return true;
        }
        // The grid's Tab walk, over read-only and merged cells, as Tab in the grid takes it.
        m_grid->TabToNextCell((Shift & ssShift) != 0);
        return true;
    }
    const bool shiftOnly = (Shift & (ssShift | ssCtrl | ssAlt)) == ssShift;
    const Integer length = Integer(EditText().size());
    if (nav.CursorWalkEditor && shiftOnly && NothingSelected() &&
        ((Key == VK_LEFT && m_oldSelStart == 0) || (Key == VK_RIGHT && m_oldSelStart == length))) {
        // Shift at an end of the text leaves the editor for the grid, the value validated.
        {
            const TTemporaryChange writing(m_grid->m_edit.FValidating, true);
            m_grid->SetCurrentCell(text);
        }
        if (m_grid->ValidateCell(text)) {
            TakeValidatedText(text);
            m_grid->HideInplaceEdit();
            if (m_grid->CanFocus()) m_grid->SetFocus();
        } else {
            ShowRefusedText(old);
            Invalidate();
        }
        return true;
    }
    const bool up = Key == VK_UP && CaretLine() == 0;
    const bool down = Key == VK_DOWN && CaretLine() == Integer(Perform(EM_GETLINECOUNT)) - 1;
    if (up || down || PassedToGridMove(Key, Shift)) {
        {
            const TTemporaryChange writing(m_grid->m_edit.FValidating, true);
            m_grid->SetCurrentCell(text);
        }
        if (!m_grid->ValidateCell(text)) {
            ShowRefusedText(old);
            Invalidate();
            return true;
        }
        TakeValidatedText(text);
        return false;
    }
    if (Key == VK_RETURN && !nav.LineFeedOnEnter && !ctrl) {
        m_enterHeld = false;
        const bool valid = m_grid->ValidateCell(text);
        const bool held = std::exchange(m_enterHeld, false);
        if (!valid) {
            ShowRefusedText(old);
            m_enterRefused = !held;
            return true;
        }
        TakeValidatedText(text);
        if (held) PostMessage(HandleIfAllocated(), WM_CHAR, VK_RETURN, 0);
        return false;
    }
    if (Key == VK_HOME && plain) {
        SetSelStart(0);
        SetSelLength(0);
        return true;
    }
    if (Key == VK_END && plain) {
        CaretToEnd();
        return true;
    }
    return false;
}

// The keys besides Up and Down the base editor hands to the grid's moves: the pages, and with the
// editor always shown the sideways keys at an end of the text or with Ctrl. The move they make
// asks no judgement of its own while the editor has the focus, so it is made here first.
bool TExtInplaceEdit::PassedToGridMove(Word Key, TShiftState Shift) const
{
    const bool walks = (m_grid->Options() & goAlwaysShowEditor) != 0, ctrl = (Shift & ssCtrl) != 0;
    const bool atStart = NothingSelected() && SelStart() == 0;
    const bool atEnd = NothingSelected() && SelStart() == Integer(EditText().size());
    switch (Key) {
    case VK_PRIOR:
    case VK_NEXT: return true;
    case VK_LEFT: return walks && (ctrl || atStart);
    case VK_RIGHT: return walks && (ctrl || atEnd);
    case VK_HOME:
    case VK_END: return walks && ctrl;
    default: return false;
    }
}

String TExtInplaceEdit::TextToCommit() const
{
    const String text = Text();
    return text == m_filledText ? m_filledFrom : text;
}

void TExtInplaceEdit::TakeValidatedText(const String& Judged)
{
    // The cell's own text, judged for the editor's unchanged form of it and kept as it was: the
    // editor goes on showing its form.
    if (Judged != Text() && m_grid->m_edit.FNewCellText == Judged) return;
    SetText(m_grid->m_edit.FNewCellText);
}

void TExtInplaceEdit::ShowRefusedText(const String& OldCellText)
{
    {
        // The refused text is the user's to mend, not the cell's: the cell keeps what the
        // validation left in it until the next key types through again.
        const TTemporaryChange quiet(m_grid->m_edit.FNoEditChange, true);
        SetText(m_grid->m_edit.FNewCellText);
    }
    if (m_grid->Navigation()->EditSelectAll)
        SelectAll();
    else
        CaretToEnd();
    m_grid->m_edit.FOldCellText = OldCellText;
}

// Ctrl+Enter types a line break only where lines can show: wrapped or multi-line cells.
bool TExtInplaceEdit::TakesCtrlEnter() const
{
    return m_grid->Navigation()->AllowCtrlEnter && (m_grid->WordWrap() || m_grid->Multilinecells);
}

void TExtInplaceEdit::CaretToEnd()
{
    const WPARAM end = EditText().size();
    Perform(EM_SETSEL, end, LPARAM(end));
}

void TExtInplaceEdit::KeyDown(Word& Key, TShiftState Shift)
{
    m_selKeyDown = SelStart();
    if (Key == VK_BACK || Key == VK_DELETE) {
        m_workmode = false;
    } else if (Key == VK_UP && CaretLine() > 0) {
        return;  // the caret moves between the lines
    } else if (Key == VK_DOWN && CaretLine() < Integer(Perform(EM_GETLINECOUNT)) - 1) {
        return;
    } else if (Key == VK_RETURN) {
        if ((Shift & (ssCtrl | ssShift)) && m_grid->SizeWhileTyping()->Height && m_grid->Multilinecells)
            GrowRowForNewLine();
    } else {
        m_workmode = true;
    }
    m_grid->EditorKeyHook(Key, Shift);
    TInplaceEdit::KeyDown(Key, Shift);
}

// Shift+Enter or Ctrl+Enter is about to add a line: the row makes room for it now.
void TExtInplaceEdit::GrowRowForNewLine()
{
    TExtStringGrid& g = *m_grid;
    const Integer row = g.Row();
    const Integer lines = CountLines(Text() + u"\r\n ", true);
    {
        const TTemporaryChange unsynched(g.ColumnSize()->SynchWithGrid, false);
        if (lines < g.MaxLinesInRow(row))
            g.AutoSizeRow(row);
        else
            g.SetRowHeightForLines(row, lines, g.TotalYOffset());
    }
    if (g.OnEndRowSize) g.OnEndRowSize(&g, row);
}

// The edited column, and with word wrap the edited row, follow the text typed so far.
void TExtInplaceEdit::SizeToTypedText()
{
    TExtStringGrid& g = *m_grid;
    if (g.SizeWhileTyping()->Width) g.CalcAutoColWidth(g.Col(), true);
    if (!g.SizeWhileTyping()->Height || !g.WordWrap()) return;
    const Integer row = g.Row();
    {
        const TTemporaryChange unsynched(g.ColumnSize()->SynchWithGrid, false);
        g.AutoSizeRow(row);
    }
    if (g.OnEndRowSize) g.OnEndRowSize(&g, row);
}

void TExtInplaceEdit::KeyUp(Word& Key, TShiftState Shift)
{
    const bool plain = !(Shift & (ssShift | ssCtrl | ssAlt));
    if (m_grid->Navigation()->CursorWalkEditor && plain && NothingSelected()) {
        if (Key == VK_LEFT && m_selKeyDown == 0 && SelStart() == 0)
            WalkOut(Key, false);
        else if (Key == VK_RIGHT && Integer(EditText().size()) == m_oldSelStart)
            WalkOut(Key, true);
    }
    if (Key == 0 || Key == VK_LEFT || Key == VK_RIGHT) return;
    TInplaceEdit::KeyUp(Key, Shift);
    DoChange();
    SizeToTypedText();
}

// Left at the start or Right at the end of the text walks to the neighbour cell: onto a control
// graphic directly after a validation, else by an advance (validating first only leftwards).
void TExtInplaceEdit::WalkOut(Word& Key, bool Forward)
{
    TExtStringGrid& g = *m_grid;
    TNavigation& nav = *g.Navigation();
    Key = 0;
    const Integer row = g.GetRowEx();
    const Integer span = ShownSpanCols(g, g.Col(), row);
    const Integer neighbour = Forward ? g.Col() + span + 1 : g.Col() - 1;
    const bool inside = Forward ? g.Col() < g.ColCount() - g.VisibleFixedRightCols() - 1 : g.Col() > g.FixedCols();
    const Integer real = inside ? g.RealColIndex(neighbour) : -1;
    const bool ontoControl = inside && g.CellHasProperties(real, row) && g.HasControlGraphic(real, row);
    const String old = g.m_edit.FOldCellText;
    // The text is judged before the cell is left, either way: a refused text stays in the
    // editor, on its cell, as after any key that validates.
    if (!g.ValidateCell(TextToCommit())) {
        ShowRefusedText(old);
        return;
    }
    g.HideInplaceEdit();
    if (ontoControl) {
        g.SetCol(neighbour);
        return;
    }
    {
        const TAdvanceDirection direction = nav.AdvanceDirection();
        const TScopeExit restore([&] { nav.SetAdvanceDirection(direction); });
        nav.SetAdvanceDirection(adLeftRight);
        g.AdvanceToNextCell(g.Col(), row, true, true, Forward, false, true);
    }
    if (nav.CursorWalkAlwaysEdit)
        Key = VK_RETURN;
    else
        g.HideInplaceEdit();
}

void TExtInplaceEdit::KeyPress(Char& Key)
{
    const TNavigation& nav = *m_grid->Navigation();
    // The Enter its key-down refused: judged once, the user's text stays for mending.
    if (Key == VK_RETURN && std::exchange(m_enterRefused, false)) {
        Key = 0;
        return;
    }
    // Its character come while the judgement still runs: a message box the validation's handler
    // shows runs a loop that hands on what was queued. The same key, not a second Enter: held
    // until the judgement ends.
    if (Key == VK_RETURN && m_grid->m_edit.FValidating) {
        m_enterHeld = true;
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && !nav.LineFeedOnEnter && !m_grid->ValidateCell(TextToCommit())) {
        SetText(m_grid->GetCurrentCell());
        Key = 0;
        return;
    }
    TInplaceEdit::KeyPress(Key);
    if (nav.AdvanceAuto() && IsMasked() && EditText().find(u' ') == String::npos &&
        SelStart() == Integer(EditText().size())) {
        Char enter = VK_RETURN;
        m_grid->KeyPress(enter);
    }
}

void TExtInplaceEdit::Change()
{
    // Back to the text it was filled with, the editor has nothing to give back to the cell.
    if (Text() == m_filledText) SetModified(false);
    TInplaceEdit::Change();
    if (!m_grid->m_edit.FNoEditChange && m_grid->OnEditChange)
        m_grid->OnEditChange(m_grid, m_grid->Col(), m_grid->GetRowEx(), Text());
}

void TExtInplaceEdit::DoChange()
{
    if (!m_workmode || !NothingSelected() || !m_grid->Lookup) return;
    const TStringList& items = *m_grid->LookupItems();
    if (items.Count() == 0) return;
    std::vector<String> list;
    for (Integer i = 0; i < items.Count(); ++i) list.push_back(items.Strings(i));
    String completed;
    Integer from = 0;
    if (!LookupComplete(EditText(), SelStart(), list, m_grid->LookupCaseSensitive, completed, from, m_lengthLimit))
        return;
    SetText(completed);
    Perform(EM_SETSEL, WPARAM(from), LPARAM(completed.size()));
}

void TExtInplaceEdit::WMSetFocus(TMessage& M)
{
    TInplaceEdit::Dispatch(M);
    m_gotFocus = true;
    // An Alt+Backspace released while another window had the focus never told this editor.
    m_altBack = m_altBack && IsKeyHeld(VK_BACK);
    m_grid->m_edit.FNoEditChange = false;
    m_lengthLimit = m_grid->GetEditLimit();
    SetMaxLength(m_lengthLimit);
    const TNavigation& nav = *m_grid->Navigation();
    if (IsMasked() && !m_grid->m_pointer.LButFlg && nav.ImproveMaskSel) {
        Perform(EM_SETSEL, 0, 1);
        return;
    }
    if (!nav.EditSelectAll) CaretToEnd();
    if (m_grid->m_pointer.LButFlg) CaretToPointer();
}

// An edit a click started puts the caret on the character under the pointer.
void TExtInplaceEdit::CaretToPointer()
{
    const TPoint p = ScreenToClient(GetCursorPos());
    if (p.X < 0 || p.X > Width() || p.Y < 0 || p.Y > Height()) return;
    const LRESULT at = Perform(EM_CHARFROMPOS, 0, PointToLParam(p));
    if (at == -1) return;
    Perform(EM_SETSEL, WPARAM(at & 0xFFFF), LPARAM(at & 0xFFFF));
    m_grid->m_pointer.LButFlg = false;
}

// Leaving for another window validates and ends the edit; leaving for the grid only reports
// the end. Alt+Backspace held (an undo chord) keeps the edit open.
void TExtInplaceEdit::WMKillFocus(TMessage& M)
{
    m_grid->m_edit.FStartEditChar = 0;
    if (m_grid->LookupHistory && m_grid->LookupItems()->IndexOf(Text()) < 0) m_grid->LookupItems()->Add(Text());
    TInplaceEdit::Dispatch(M);
    if (m_altBack) return;
    // A modal window takes the focus for a while (a message box saying why a value or a move is
    // refused): the edit goes on, and what runs decides how (a validation running, a move).
    if (InterruptedByModalWindow(*this)) return;
    if (TWMFocus(M).Other != m_grid->HandleIfAllocated()) {
        {
            const TScopeExit ended([this] {
                m_grid->HideInplaceEdit();
                m_grid->m_edit.FEditing = false;
                m_grid->m_edit.FEditMode = false;
            });
            m_grid->ValidateCell(TextToCommit());
            SetText(m_grid->GetCurrentCell());
        }
        m_grid->SelectCell(m_colE, m_rowE);
    }
    {
        const TTemporaryChange quiet(m_grid->m_edit.FNoEditChange, true);
        SetText(m_grid->GetCurrentCell());
    }
    if (m_gotFocus) {
        m_gotFocus = false;
        m_grid->DoEditingDone(m_grid->RealColIndex(m_colE), m_rowE);
    }
}

void TExtInplaceEdit::WMPaste(TMessage& /*M*/)
{
    TClipboard& clip = *Clipboard();
    bool allow = clip.HasFormat(CF_TEXT) || clip.HasFormat(CF_UNICODETEXT);
    String value = clip.AsText();
    if (m_grid->OnClipboardPaste) m_grid->OnClipboardPaste(this, allow);
    const Integer col = m_grid->Col(), row = m_grid->GetRowEx();
    if (allow && m_grid->OnClipboardBeforePasteCell) m_grid->OnClipboardBeforePasteCell(this, col, row, value, allow);
    if (!allow) return;
    if (IsMasked()) {
        // The mask places the pasted characters in its positions: merged as plain text, they
        // would push its literals out of place and the text past the mask's length.
        SetSelText(value);
        m_grid->SetCurrentCellEditText(EditText());
        if (m_grid->OnClipboardAfterPasteCell) m_grid->OnClipboardAfterPasteCell(this, col, row, EditText());
        return;
    }
    TPasteInput in;
    in.Type = m_grid->m_edit.EditControl;
    in.Text = EditText();
    in.SelStart = SelStart();
    in.SelLength = SelLength();
    in.Pasted = value;
    in.ValidChars = m_grid->ValidChars;
    in.LengthLimit = m_lengthLimit;
    const TPasteResult merged = MergePaste(in);
    if (!merged.Fits) return;
    SetEditTextRaw(merged.Text);
    m_grid->SetCurrentCellEditText(EditText());
    Perform(EM_SETSEL, WPARAM(merged.SelStart), LPARAM(merged.SelStart + merged.SelLength));
    if (m_grid->OnClipboardAfterPasteCell) m_grid->OnClipboardAfterPasteCell(this, col, row, EditText());
}

void TExtInplaceEdit::WMCopyCut(TMessage& M)
{
    bool allow = true;
    auto& handler = M.Msg == WM_COPY ? m_grid->OnClipboardCopy : m_grid->OnClipboardCut;
    if (handler) handler(this, allow);
    if (allow) TInplaceEdit::Dispatch(M);
}

void TExtInplaceEdit::WMSysKey(TMessage& M)
{
    if (TWMKey(M).Key == VK_BACK) m_altBack = M.Msg == WM_SYSKEYDOWN;
    TInplaceEdit::Dispatch(M);
}

void TExtInplaceEdit::WMLButtonDblClk(TMessage& M)
{
    TInplaceEdit::Dispatch(M);
    if (m_grid->OnDblClickCell) m_grid->OnDblClickCell(m_grid, m_grid->GetRowEx(), m_grid->Col());
}

}  // namespace gw
