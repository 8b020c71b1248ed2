// TExtCustomDropDown: the message table, keys (typed in the edit or handed on from the pop-up),
// typed characters, the clipboard, the mouse, focus and the value with its prefix and suffix.
#include "dropdown/ext_drop_down.h"

#include "platform/controls/control_message_records.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/scope.h"
#include "platform/ui/clipboard.h"

namespace gw {

void TExtCustomDropDown::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN: KeyDownMessage(M); return;
    case WM_CHAR: CharMessage(M); return;
    case WM_CUT: CutMessage(M); return;
    case WM_COPY: CopyMessage(M); return;
    case WM_PASTE: PasteMessage(M); return;
    case WM_SETFOCUS: FocusGained(M); return;
    case WM_KILLFOCUS: FocusLost(M); return;
    case WM_LBUTTONDOWN: LeftPress(M); return;
    case WM_LBUTTONDBLCLK: LeftDoublePress(M); return;
    case WM_LBUTTONUP: LeftRelease(M); return;
    case WM_PAINT: Painted(M); return;
    case WM_NCPAINT: FramePainted(M); return;
    case CN_COMMAND: ChangeNotified(M); return;
    case CM_WANTSPECIALKEY: WantSpecialKey(M); return;
    case CM_ENTER: Entered(M); return;
    case CM_EXIT: Exited(M); return;
    case CM_MOUSEENTER: MouseEntered(M, true); return;
    case CM_MOUSELEAVE: MouseEntered(M, false); return;
    case CM_ENABLEDCHANGED: EnabledChanged(M); return;
    case CM_FONTCHANGED: FontChanged(M); return;
    case CM_PARENTFONTCHANGED: ParentFontChanged(M); return;
    case CM_VISIBLECHANGED: VisibleChanged(M); return;
    case EM_SETREADONLY: ReadOnlyChanged(M); return;
    default: TCustomMaskEdit::Dispatch(M); return;
    }
}

// --- the value -------------------------------------------------------------------------------------------

String TExtCustomDropDown::Text() const
{
    String s = TCustomMaskEdit::Text();
    if (!FPrefix.empty() && s.starts_with(FPrefix)) s.erase(0, FPrefix.size());
    if (!FSuffix.empty()) s.erase(s.size() - std::min(s.size(), FSuffix.size()));
    return s;
}

void TExtCustomDropDown::SetText(const String& Value)
{
    // Number formatting belongs to the numeric edit types; free text is written as it is.
    TCustomMaskEdit::SetText(FPrefix + Value + FSuffix);
    FOldText = Value;
    SetModified(false);
}

void TExtCustomDropDown::SelectAll()
{
    SetSelStart(Integer(FPrefix.size()));
    SetSelLength(Integer(Text().size()));
}

void TExtCustomDropDown::SelectBeforeDecimal()
{
    const String value = Text();
    const auto at = value.find(FormatSettings.DecimalSeparator);
    SetSelStart(Integer(FPrefix.size() + (at == String::npos ? 0 : at)));
    SetSelLength(0);
}

void TExtCustomDropDown::SelectAfterDecimal()
{
    const String value = Text();
    const auto at = value.find(FormatSettings.DecimalSeparator);
    SetSelStart(Integer(FPrefix.size() + (at == String::npos ? 0 : at + 1)));
    SetSelLength(0);
}

void TExtCustomDropDown::SetModified(bool Value)
{
    if (Loading() || !m_editorEnabled || ReadOnly()) return;
    TCustomMaskEdit::SetModified(Value);
    FIsModified = Value;
}

// --- keys ------------------------------------------------------------------------------------------------

bool TExtCustomDropDown::DropDownKeys(Word Key)
{
    switch (Key) {
    case VK_RETURN: DoHideDropDown(false); return true;
    case VK_ESCAPE: DoHideDropDown(true); return true;
    case VK_F4:
        if (FDropDownForm && FDropDownForm->Visible())
            DoHideDropDown(false);
        else
            DoShowDropDown();
        return true;
    default: return false;
    }
}

void TExtCustomDropDown::KeyDownMessage(TMessage& M)
{
    if (Designing()) return TCustomMaskEdit::Dispatch(M);
    const Word key = TWMKey(M).Key;
    // Keys typed in the pop-up arrive here as key-downs, Alt+Up and Alt+Down among them.
    if (GetKeyState(VK_MENU) < 0 && (key == VK_UP || key == VK_DOWN)) ToggleDropDown();
    if (!m_editorEnabled) {
        if (!Enabled()) return;
        if (!ReadOnly()) DropDownKeys(key);
        if (key == VK_RETURN || key == VK_ESCAPE) TCustomMaskEdit::Dispatch(M);
        return;
    }
    if (GetKeyState(VK_CONTROL) < 0 && (key == VK_TAB || key == VK_RETURN)) return TCustomMaskEdit::Dispatch(M);
    if (key == VK_RETURN && FReturnIsTab) {
        M.WParam = VK_TAB;
        if (IsWindowVisible(Handle())) PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    TCustomMaskEdit::Dispatch(M);
    if (!ReadOnly()) DropDownKeys(TWMKey(M).Key);
}

void TExtCustomDropDown::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomMaskEdit::KeyDown(Key, Shift);
    // Alt+Up and Alt+Down typed in the edit come this way (as system keys).
    if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) ToggleDropDown();
}

void TExtCustomDropDown::KeyPress(Char& Key)
{
    TCustomMaskEdit::KeyPress(Key);
    if (Key == VK_RETURN) Key = 0;
}

void TExtCustomDropDown::WantSpecialKey(TMessage& M)
{
    TCustomForm* form = GetParentForm(this);
    if (!form) return;
    const Word key = Word(M.WParam);
    auto postToParent = [this](Word Key) {
        PostMessage(Parent()->Handle(), WM_KEYDOWN, Key, 0);
        PostMessage(Parent()->Handle(), WM_KEYUP, Key, 0);
    };
    if (key == VK_ESCAPE && FCanUndo && !form->KeyPreview) {
        SelectAll();
        SetModified(false);
        M.WParam = 0;
        if (Parent() && FDefaultHandling) postToParent(VK_ESCAPE);
    }
    if (key == VK_RETURN && FDefaultHandling && !form->KeyPreview && Parent() && Parent()->Focused())
        postToParent(VK_RETURN);
    TCustomMaskEdit::Dispatch(M);
    if (key == VK_ESCAPE && FDroppedDown) M.Result = 1;
}

// --- typed characters --------------------------------------------------------------------------------------

void TExtCustomDropDown::CharMessage(TMessage& M)
{
    if (!m_editorEnabled) return;
    const Char c = TWMChar(M).CharCode;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const String value = Text();
    const bool whole = !value.empty() && SelStart() == Integer(FPrefix.size()) && SelLength() == Integer(value.size());
    // A change made over the whole value is reported by what follows it, not by the edit.
    if (whole) FBlockChange = true;
    TCustomForm* form = GetParentForm(this);
    const bool preview = form && form->KeyPreview;
    if (c == VK_RETURN && ctrl) {
        M.Result = 1;
        return;
    }
    if (c == VK_RETURN) {
        Char k = c;
        if (OnKeyPress) OnKeyPress(this, k);
        if (FDefaultHandling || !Parent()) return;
        PostMessage(Parent()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        if (preview)
            DefaultHandler(M);
        else
            PostMessage(Parent()->Handle(), WM_KEYUP, VK_RETURN, 0);
        return;
    }
    if (c == VK_ESCAPE && !FDefaultHandling && Parent()) {
        if (preview) return TCustomMaskEdit::Dispatch(M);
        PostMessage(Parent()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessage(Parent()->Handle(), WM_KEYUP, VK_ESCAPE, 0);
    }
    if (c == VK_ESCAPE && !FCanUndo) return TCustomMaskEdit::Dispatch(M);
    if (ctrl && (c == 3 || c == 22 || c == 24)) return TCustomMaskEdit::Dispatch(M);
    const Integer prefix = Integer(FPrefix.size());
    if (c == VK_BACK && prefix > 0 && SelLength() == 0 && SelStart() <= prefix) return;
    if (c == VK_BACK) {
        TCustomMaskEdit::Dispatch(M);
        // The emptying's own notification was swallowed above.
        if (whole && Text().empty()) Change();
        return;
    }
    if (c == 10 && ctrl) return;
    // Free text takes every character. A control character changes no text and so does not make
    // the value modified: an Esc handed on from the pop-up after its cancel leaves it unmodified.
    if (c >= 32) SetModified(true);
    TCustomMaskEdit::Dispatch(M);
    // The edit's notification of a change over the whole value was swallowed: it is given here.
    if (whole && !FBlockChange && Text() != value) Change();
    FBlockChange = false;
    if (Modified()) SetModified(true);
}

void TExtCustomDropDown::ChangeNotified(TMessage& M)
{
    if (TWMCommand(M).NotifyCode == EN_CHANGE && FBlockChange) {
        FBlockChange = false;
        return;
    }
    TCustomMaskEdit::Dispatch(M);
}

// --- the clipboard -----------------------------------------------------------------------------------------

String TExtCustomDropDown::SelectedValue() const
{
    const Integer from = std::max<Integer>(0, SelStart() - Integer(FPrefix.size()));
    return Text().substr(std::size_t(from), std::size_t(SelLength()));
}

void TExtCustomDropDown::CutMessage(TMessage& M)
{
    if (!m_editorEnabled || ReadOnly()) return;
    bool allow = true;
    TTemporaryChange cutting(FBlockCopy, true);
    if (OnClipboardCut) OnClipboardCut(this, SelectedValue(), allow);
    if (allow) TCustomMaskEdit::Dispatch(M);
}

void TExtCustomDropDown::CopyMessage(TMessage& M)
{
    bool allow = true;
    if (OnClipboardCopy && !FBlockCopy) OnClipboardCopy(this, SelectedValue(), allow);
    FBlockCopy = false;
    if (allow) TCustomMaskEdit::Dispatch(M);
}

void TExtCustomDropDown::PasteMessage(TMessage&)
{
    if (ReadOnly() || !Clipboard()->HasFormat(CF_UNICODETEXT)) return;
    const String pasted = Clipboard()->AsText();
    const String value = Text();
    const Integer prefix = Integer(FPrefix.size());
    const std::size_t at = std::size_t(std::clamp<Integer>(SelStart() - prefix, 0, Integer(value.size())));
    const std::size_t replaced = std::min(std::size_t(SelLength()), value.size() - at);
    const String wouldBe = value.substr(0, at) + pasted + value.substr(at + replaced);
    bool allow = true;
    if (OnClipboardPaste) OnClipboardPaste(this, wouldBe, allow);
    if (!allow) return;
    if (MaxLength() > 0 && pasted.size() + value.size() - replaced > std::size_t(MaxLength())) return;
    SetText(wouldBe);
    // A replaced selection leaves the pasted text selected; otherwise the caret follows it.
    SetSelStart(prefix + Integer(at + (replaced > 0 ? 0 : pasted.size())));
    SetSelLength(replaced > 0 ? Integer(pasted.size()) : 0);
    SetModified(true);
}

// --- the mouse ---------------------------------------------------------------------------------------------

void TExtCustomDropDown::LeftPress(TMessage& M)
{
    if (!m_editorEnabled) {
        TCustomMaskEdit::Dispatch(M);
        DoDropDownClick();
        return;
    }
    const Integer index = Integer(Word(Perform(EM_CHARFROMPOS, 0, M.LParam) & 0xFFFF));
    // A press inside the selection keeps it (for a drag of the text).
    if (SelLength() > 0 && index >= SelStart() && index <= SelStart() + SelLength() && Focused()) {
        FButtonDown = true;
        return;
    }
    TCustomMaskEdit::Dispatch(M);
}

void TExtCustomDropDown::LeftDoublePress(TMessage& M)
{
    // A field that only opens takes no double clicks: a quick second press is a press, whatever
    // the window was made with.
    if (!m_editorEnabled) return LeftPress(M);
    TCustomMaskEdit::Dispatch(M);
}

void TExtCustomDropDown::LeftRelease(TMessage& M)
{
    if (!m_editorEnabled || ReadOnly()) DrawOnWindow([this](TCanvas& C) { DrawEditContent(C); });
    if (FButtonDown) {
        SetSelStart(Integer(Word(Perform(EM_CHARFROMPOS, 0, M.LParam) & 0xFFFF)));
        SetSelLength(0);
    }
    FButtonDown = false;
    TCustomMaskEdit::Dispatch(M);
}

bool TExtCustomDropDown::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    const bool handled = TCustomMaskEdit::DoMouseWheelDown(Shift, MousePos);
    HandleWheelDown();
    return handled;
}

bool TExtCustomDropDown::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const bool handled = TCustomMaskEdit::DoMouseWheelUp(Shift, MousePos);
    HandleWheelUp();
    return handled;
}

// --- focus, enabling, fonts, visibility ---------------------------------------------------------------------

void TExtCustomDropDown::FocusGained(TMessage& M)
{
    if (Loading()) return;
    TCustomMaskEdit::Dispatch(M);
    if (!m_editorEnabled) {
        HideCaretOnce();
        Invalidate();
    } else if (AutoSelect) {
        SelectAll();
    } else if (FEditType == etFloat || FEditType == etMoney) {
        SelectBeforeDecimal();
    }
}

void TExtCustomDropDown::FocusLost(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    if (!m_editorEnabled) Invalidate();
}

void TExtCustomDropDown::Entered(TMessage& M)
{
    if (AutoSelect && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
    TCustomMaskEdit::Dispatch(M);
    RedrawBorder();
}

void TExtCustomDropDown::Exited(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    RedrawBorder();
}

void TExtCustomDropDown::MouseEntered(TMessage& M, bool Enter)
{
    TCustomMaskEdit::Dispatch(M);
    if (FMouseInControl != Enter && Enabled()) FMouseInControl = Enter;
    RedrawBorder();
}

void TExtCustomDropDown::EnabledChanged(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    if (FButton) FButton->SetEnabled(Enabled());
}

void TExtCustomDropDown::FontChanged(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    if (HandleAllocated()) SetEditRect();
}

void TExtCustomDropDown::ParentFontChanged(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    if (!m_label.Label() || !ParentFont()) return;
    m_label.Label()->SetFont(Font());
    UpdateLabel();
}

void TExtCustomDropDown::VisibleChanged(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    if (m_label.Label() && !m_label.Caption().empty()) m_label.Label()->SetVisible(Visible());
}

void TExtCustomDropDown::ReadOnlyChanged(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    // The arrow looks read-only now.
    if (FButton) FButton->Button()->Invalidate();
}

}  // namespace gw
