// TExtCustomDropDown: the message table, keys (typed in the edit or handed on from the pop-up)
// with the caret rules around prefix and suffix, the clipboard by edit type, the mouse, and focus
// with the completion of the value.
#include "dropdown/ext_drop_down.h"

#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "platform/controls/control_message_records.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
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
    case CM_SHOWINGCHANGED: ShowingChanged(M); return;
    case EM_SETREADONLY: ReadOnlyChanged(M); return;
    default: TCustomMaskEdit::Dispatch(M); return;
    }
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
    // A handler of the opening or the close may free the control.
    const TFreeWatch watch(*this);
    // Keys typed in the pop-up arrive here as key-downs, Alt+Up and Alt+Down among them.
    if (GetKeyState(VK_MENU) < 0 && (key == VK_UP || key == VK_DOWN)) ToggleDropDown();
    if (watch.Freed()) return;
    if (!m_editorEnabled) {
        if (!Enabled()) return;
        if (!ReadOnly()) DropDownKeys(key);
        if (watch.Freed()) return;
        if (key == VK_RETURN || key == VK_ESCAPE) TCustomMaskEdit::Dispatch(M);
        return;
    }
    if (GetKeyState(VK_CONTROL) < 0 && (key == VK_TAB || key == VK_RETURN)) return TCustomMaskEdit::Dispatch(M);
    if (key == VK_RETURN && FReturnIsTab) {
        M.WParam = VK_TAB;
        if (IsWindowVisible(Handle())) PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (key == VK_DELETE) ClampSelectionToValue();
    if (PrefixSuffixKeyConsumed(key)) return;
    TCustomMaskEdit::Dispatch(M);
    if (watch.Freed()) return;
    if (key == VK_DELETE && FEditType == etMoney) FormatMoneyText();
    // A caret that ended in the prefix goes behind it; a selection keeps its part in the value.
    if (SelStart() < PrefixLength()) ClampSelectionToValue();
    if (!ReadOnly()) DropDownKeys(TWMKey(M).Key);
}

bool TExtCustomDropDown::PrefixSuffixKeyConsumed(Word Key)
{
    const Integer prefix = PrefixLength(), end = ValueEnd();
    const Integer selEnd = SelStart() + SelLength();
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool suffix = !FSuffix.empty(), hasPrefix = !FPrefix.empty();
    switch (Key) {
    case VK_RIGHT: return suffix && selEnd >= end;
    case VK_LEFT: return hasPrefix && selEnd <= prefix;
    case VK_DELETE: return DeleteKeyConsumed();
    case VK_END:
        if (!suffix) return false;
        Perform(EM_SETSEL, WPARAM(shift ? SelStart() : end), end);
        return true;
    case VK_HOME:
        if (!hasPrefix) return false;
        // With Shift the value is selected with the caret at its start.
        Perform(EM_SETSEL, WPARAM(shift ? end : prefix), prefix);
        return true;
    case VK_BACK:
        // The character that follows is filtered; the key itself deletes nothing.
        if (!hasPrefix) return false;
        if (SelStart() <= prefix + 1) return true;
        SetModified(true);
        return false;
    default: return false;
    }
}

bool TExtCustomDropDown::DeleteKeyConsumed()
{
    const Integer end = ValueEnd();
    if (!FSuffix.empty()) {
        if (SelStart() + SelLength() >= end && SelLength() == 0) return true;
        SetModified(true);
    }
    if (SelStart() < PrefixLength()) return false;
    // The value as the key would leave it must keep to the length limit.
    String rest = Text();
    const std::size_t at = std::size_t(SelStart() - PrefixLength());
    if (at < rest.size()) rest.erase(at, SelLength() > 0 ? std::size_t(SelLength()) : 1);
    if (FLengthLimit > 0 && GetIntLength(rest) - 1 > FLengthLimit) return true;
    SetModified(true);
    return false;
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

// --- change notifications ---------------------------------------------------------------------------------

void TExtCustomDropDown::ChangeNotified(TMessage& M)
{
    const bool change = TWMCommand(M).NotifyCode == EN_CHANGE;
    if (change && FBlockChange) {
        FBlockChange = false;
        return;
    }
    if (change) ++m_reportedChanges;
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
    // A hidden password never reaches the clipboard (a single-line edit refuses it by itself; this
    // edit has several lines for its formatting rectangle).
    if (!m_editorEnabled || ReadOnly() || PasswordChar() != 0) return;
    ClampSelectionToValue();
    bool allow = true;
    TTemporaryChange cutting(FBlockCopy, true);
    if (OnClipboardCut) OnClipboardCut(this, SelectedValue(), allow);
    if (allow) TCustomMaskEdit::Dispatch(M);
}

void TExtCustomDropDown::CopyMessage(TMessage& M)
{
    if (PasswordChar() != 0) return;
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
    const Integer prefix = PrefixLength();
    const std::size_t at = std::size_t(std::clamp<Integer>(SelStart() - prefix, 0, Integer(value.size())));
    const std::size_t replaced = std::min(std::size_t(SelLength()), value.size() - at);
    const String wouldBe = value.substr(0, at) + pasted + value.substr(at + replaced);
    bool allow = true;
    if (OnClipboardPaste) OnClipboardPaste(this, wouldBe, allow);
    if (!allow) return;
    if (MaxLength() > 0 && pasted.size() + value.size() - replaced > std::size_t(MaxLength())) return;
    PasteByType(wouldBe, pasted);
    if (FEditType == etMoney && Text().size() > 3) {
        SelectAll();
    } else {
        // A replaced selection leaves the pasted text selected; otherwise the caret follows it.
        SetSelStart(prefix + Integer(at + (replaced > 0 ? 0 : pasted.size())));
        SetSelLength(replaced > 0 ? Integer(pasted.size()) : 0);
    }
    if (FEditType == etString || FEditType == etUppercase || FEditType == etMixedCase || FEditType == etLowerCase ||
        FEditType == etPassword)
        SetModified(true);
}

void TExtCustomDropDown::PasteByType(const String& WouldBe, const String& Pasted)
{
    const TNumberTextClass kind = ExtDropDown::ClassifyNumberText(WouldBe);
    const auto minus = WouldBe.find(u'-');
    // A number's minus sign stands in front or nowhere.
    const bool signInFront = minus == String::npos || minus == 0;
    const bool signAllowed = FSigned || minus == String::npos;
    auto every = [&](auto Takes) { return std::all_of(Pasted.begin(), Pasted.end(), Takes); };
    switch (FEditType) {
    case etString:
    case etPassword: SetText(WouldBe); return;
    case etNumeric:
        if (kind != ntInteger || !signAllowed || !signInFront) return;
        SetText(WouldBe);
        SetModified(true);
        return;
    case etFloat:
    case etMoney:
        if (kind > ntDecimal || !signAllowed || !signInFront) return;
        if (FPrecision == 0 && Pasted.find(GetDecimalSeparatorChar()) != String::npos) return;
        SetText(WouldBe);
        SetFloatValue(GetFloatValue());
        SetModified(true);
        return;
    case etUppercase: SetText(AnsiUpperCase(WouldBe)); return;
    case etMixedCase: SetText(ProperCaseText(WouldBe)); return;
    case etLowerCase: SetText(AnsiLowerCase(WouldBe)); return;
    case etAlphaNumeric:
        if (!every([](Char c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }))
            return;
        SetText(WouldBe);
        SetModified(true);
        return;
    case etValidChars:
        if (!every([this](Char c) { return FValidChars.find(c) != String::npos; })) return;
        SetText(WouldBe);
        SetModified(true);
        return;
    case etRange:
    case etHex: return;
    }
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
    KeepSelectionInValue();
}

void TExtCustomDropDown::KeepSelectionInValue()
{
    if (!FPrefix.empty() && SelStart() < PrefixLength()) SelectAll();
    if (FSuffix.empty()) return;
    const Integer end = ValueEnd();
    if (SelStart() > end)
        SetSelStart(end);
    else if (SelStart() + SelLength() > end)
        Perform(EM_SETSEL, WPARAM(SelStart()), end);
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
    if (!Loading()) CompleteValue();
    TCustomMaskEdit::Dispatch(M);
    if (!m_editorEnabled) Invalidate();
}

void TExtCustomDropDown::CompleteValue()
{
    const bool number = FEditType == etFloat || FEditType == etMoney;
    if (FPrecision > 0 && number && (!Text().empty() || !FAllowNumericNullValue)) {
        // Written in its full form, the value keeps the modified state it had.
        const bool modified = Modified();
        SetFloatValue(GetFloatValue());
        SetModified(modified);
    }
    if (FAllowNumericNullValue || !Text().empty()) return;
    if (FEditType == etNumeric) SetText(u"0");
    if (number) SetFloatValue(0);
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
    // A disabled edit opens no pop-up: one left open would go on choosing for it.
    if (!Enabled()) CloseStrandedDropDown();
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
    if (!Visible()) CloseStrandedDropDown();
}

void TExtCustomDropDown::ShowingChanged(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    if (!Showing()) CloseStrandedDropDown();
}

void TExtCustomDropDown::CloseStrandedDropDown()
{
    // A hidden edit (or one whose form or panel was hidden), or one that can no longer take a
    // choice, leaves no pop-up behind, which would go on choosing for it: it closes as on a click
    // elsewhere.
    if (FDropDownForm && FDropDownForm->Visible()) HideDropDown(FDropDownForm->CancelOnDeActivate);
}

void TExtCustomDropDown::ReadOnlyChanged(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    // The arrow looks read-only now.
    if (FButton) FButton->Button()->Invalidate();
    // Nor does a read-only one: its open pop-up would still change the value.
    if (ReadOnly()) CloseStrandedDropDown();
}

}  // namespace gw
