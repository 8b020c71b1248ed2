// TExtCustomDropDown: the filter every typed character takes before the edit sees it (Enter,
// Esc, the clipboard keys, the keypad's decimal key, prefix and length limit), then the rule of
// the edit type, which lets it pass, drops it or rewrites the value itself.
#include "dropdown/drop_down_number_text.h"
#include "dropdown/ext_drop_down.h"

#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

constexpr Char CharTab = 9;
constexpr Char CharLineFeed = 10;

bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }
bool IsAsciiLetter(Char C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }
bool IsHexLetter(Char C) { return (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F'); }
// Backspace, Tab and Enter: what every restricted type lets through with its own characters.
bool IsEditingChar(Char C) { return C == VK_BACK || C == CharTab || C == VK_RETURN; }
bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }
// The numeric keypad's decimal key: its scan code $53 sets bit 22 of the key data.
bool FromKeypadDecimal(LPARAM KeyData) { return ((uint64_t(KeyData) >> 22) & 1) != 0; }

}  // namespace

void TExtCustomDropDown::CharMessage(TMessage& M)
{
    if (!m_editorEnabled) return;
    ClampSelectionToValue();
    const String before = EditText();
    const Integer caret = SelStart();
    const bool modified = Modified();
    const Integer reported = m_reportedChanges;
    const TFreeWatch watch(*this);  // OnChange may free it
    FilterChar(M);
    if (watch.Freed()) return;
    // The edit's own editing keys (Ctrl+Backspace's word, Ctrl+Z's undo) can reach past the
    // value: such a change is taken back whole (and reported, as it was) rather than leave a
    // broken prefix or suffix.
    const String& after = EditText();
    if (!after.starts_with(FPrefix) || !after.ends_with(FSuffix) || after.size() < FPrefix.size() + FSuffix.size()) {
        FBlockChange = false;
        SetTextDirect(before);
        SetSelStart(caret);
        SetModified(modified);
    }
    // What the character armed lives no longer than the character: a dropped one must not
    // swallow a later change.
    FBlockChange = false;
    // A change whose own notification was swallowed (typed over the whole value) is reported once.
    if (EditText() != before && m_reportedChanges == reported) Change();
}

void TExtCustomDropDown::FilterChar(TMessage& M)
{
    Char c = TWMChar(M).CharCode;
    const bool ctrl = CtrlHeld();
    if (WholeValueSelected()) FBlockChange = true;
    if (EnterOrEscapeEnds(M, c, ctrl)) return;
    if (ctrl && (c == 3 || c == 22 || c == 24)) return PassChar(M);
    // A read-only edit takes no typing: the rules below would write the value themselves (a sign
    // toggled, a separator's "0.", a word capitalised). The edit refuses what it is handed.
    if (ReadOnly()) return PassChar(M);
    if (FExcelStyleDecimalSeparator && (c == u'.' || c == u',') && FromKeypadDecimal(TWMChar(M).KeyData))
        M.WParam = c = GetDecimalSeparatorChar();
    if (c == VK_BACK && !FPrefix.empty() && SelLength() == 0 && SelStart() <= PrefixLength()) return;
    if (LengthLimitStops(c)) return;
    if (c == VK_BACK) {
        PassChar(M);
        if (Modified()) SetModified(true);
        return;
    }
    if (c == CharLineFeed && ctrl) return;
    if (c == u'-' && IsNumberType() && !FSigned) return;
    const TFreeWatch watch(*this);  // OnChange may free it
    TypeRule(M, c);
    if (!watch.Freed() && Modified()) SetModified(true);
}

bool TExtCustomDropDown::EnterOrEscapeEnds(TMessage& M, Char C, bool Ctrl)
{
    TCustomForm* form = GetParentForm(this);
    const bool preview = form && form->KeyPreview;
    if (C == VK_RETURN && Ctrl) {
        M.Result = 1;
        return true;
    }
    if (C == VK_RETURN) {
        // The only key press Enter gives; the key reaches the parent as keys when it asks for them.
        // Its handler may free the control (a page that takes Enter as its submit).
        Char k = C;
        const TFreeWatch watch(*this);
        if (OnKeyPress) OnKeyPress(this, k);
        if (watch.Freed() || FDefaultHandling || !Parent()) return true;
        PostMessage(Parent()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        if (preview)
            DefaultHandler(M);
        else
            PostMessage(Parent()->Handle(), WM_KEYUP, VK_RETURN, 0);
        return true;
    }
    if (C == VK_ESCAPE && !FDefaultHandling && Parent()) {
        if (preview) {
            PassChar(M);
            return true;
        }
        PostMessage(Parent()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessage(Parent()->Handle(), WM_KEYUP, VK_ESCAPE, 0);
    }
    if (C == VK_ESCAPE && !FCanUndo) {
        PassChar(M);
        return true;
    }
    return false;
}

bool TExtCustomDropDown::LengthLimitStops(Char C) const
{
    if (FLengthLimit == 0 || GetIntLength(Text()) <= FLengthLimit) return false;
    if (SelLength() != 0 || SelStart() >= GetDecimalPos()) return false;
    return C != VK_BACK && C != GetDecimalSeparatorChar() && !IsSignKey(C);
}

void TExtCustomDropDown::TypeRule(TMessage& M, Char C)
{
    switch (FEditType) {
    case etString:
    case etPassword:
        // A control character changes nothing and so does not make the value modified: the
        // Esc that just undid the value must leave it unmodified.
        if (C >= 32) SetModified(true);
        return PassChar(M);
    case etNumeric: return NumericChar(M, C);
    case etFloat: return FloatChar(M, C);
    case etUppercase: M.WParam = AnsiUpperCase(StringView(&C, 1))[0]; return PassChar(M);
    case etLowerCase: M.WParam = AnsiLowerCase(StringView(&C, 1))[0]; return PassChar(M);
    case etMixedCase: return MixedCaseChar(M, C);
    case etMoney: return MoneyChar(M, C);
    case etRange: return RangeChar(M, C);
    case etHex:
        if (!IsEditingChar(C) && C != u'-' && !IsDigit(C) && !IsHexLetter(C)) return;
        SetModified(true);
        return PassChar(M);
    case etAlphaNumeric:
        if (!IsEditingChar(C) && !IsDigit(C) && !IsAsciiLetter(C)) return;
        SetModified(true);
        return PassChar(M);
    case etValidChars:
        if (C != VK_BACK && FValidChars.find(C) == String::npos) return;
        SetModified(true);
        return PassChar(M);
    }
}

void TExtCustomDropDown::PassChar(TMessage& M) { TCustomMaskEdit::Dispatch(M); }

void TExtCustomDropDown::PassNumberChar(TMessage& M)
{
    // A minus sign goes only in front, and nothing goes in front of it: a digit typed before the
    // sign would leave a text that reads as no number at all.
    const Char c = Char(M.WParam);
    const String value = Text();
    const Integer from = SelStart() - PrefixLength();
    const Integer to = from + SelLength();
    if (c == u'-' && from > 0) return;
    if (c != u'-' && c >= 32 && from == 0 && to < Integer(value.size()) && value[std::size_t(std::max(0, to))] == u'-')
        return;
    PassChar(M);
}

void TExtCustomDropDown::SignRule()
{
    const String value = Text();
    if (value.empty() || WholeValueSelected()) {
        RewriteValue(u"-", 1);
    } else {
        const TSignToggle toggled = ToggleSign(value, SelStart() - PrefixLength());
        RewriteValue(toggled.Value, std::max(0, toggled.Caret));
    }
    // Either way the user changed the value.
    SetModified(true);
}

void TExtCustomDropDown::NumericChar(TMessage& M, Char C)
{
    if (C == u'-') return SignRule();
    const bool listed = IsEditingChar(C) || IsDigit(C);
    if (listed || GetKeyState(VK_LCONTROL) < 0 || GetKeyState(VK_RCONTROL) < 0) PassNumberChar(M);
}

void TExtCustomDropDown::FloatChar(TMessage& M, Char C)
{
    const Char decimal = GetDecimalSeparatorChar();
    const Char thousand = GetThousandSeparatorChar();
    if ((C == u',' || C == u'.') && decimal != C && thousand != C) return;
    if (!IsEditingChar(C) && !IsDigit(C) && C != u',' && C != u'-' && C != u'.') return;
    const String value = Text();
    const String selected = SelText();
    if (C == decimal && selected.find(decimal) == String::npos &&
        (value.find(decimal) != String::npos || FPrecision == 0)) {
        if (FPrecision > 0) SelectAfterDecimal();
        return;
    }
    if (C == u',' && value.find(u',') != String::npos && selected.find(u',') == String::npos && thousand != u',')
        return;
    if (SharedNumberRules(C)) return;
    PassNumberChar(M);
}

bool TExtCustomDropDown::SharedNumberRules(Char C)
{
    const Char decimal = GetDecimalSeparatorChar();
    const String value = Text();
    const Integer k = SelStart() - PrefixLength();
    if ((C == GetThousandSeparatorChar() || C == decimal) && SeparatorMisplaced(value, k, GetThousandSeparatorChar()))
        return true;
    if (PrecisionReached(value, k, FPrecision, decimal) && SelLength() == 0 && (IsDigit(C) || C == decimal)) {
        if (C == decimal || k >= Integer(value.size())) return true;
        // A full fraction takes a digit in place of the next one.
        SetSelLength(1);
        return false;
    }
    if (k == 0 && value.empty() && C == decimal) {
        RewriteValue(String(u"0") + decimal, 2);
        SetModified(true);
        return true;
    }
    if (C == u'-' && SelLength() == 0) {
        const TTemporaryChange<int16_t> unformatted(FPrecision, 0);
        SignRule();
        return true;
    }
    return false;
}

void TExtCustomDropDown::MoneyChar(TMessage& M, Char C)
{
    const Char decimal = GetDecimalSeparatorChar();
    if (C == decimal && (Text().find(decimal) != String::npos || FPrecision == 0)) {
        if (FPrecision > 0) {
            if (WholeValueSelected()) {
                // Typed over the whole value: a zero amount with its decimals, the caret behind
                // the separator.
                SetText(u"0,0");
                SetModified(true);
            }
            SelectAfterDecimal();
        }
        return;
    }
    if (!IsEditingChar(C) && C != u'-' && !IsDigit(C) && C != decimal) return;
    if (SharedNumberRules(C)) return;
    PassNumberChar(M);
    const String value = Text();
    if (value.empty() || value == u"-" || C == decimal) return;
    if (Modified()) SetModified(true);
    FormatMoneyText();
}

void TExtCustomDropDown::RangeChar(TMessage& M, Char C)
{
    if (!IsEditingChar(C) && !IsDigit(C) && !IsRangeSeparator(C)) return;
    SetModified(true);
    if (IsRangeSeparator(C)) {
        // No separator at the start, none beside another: "1,,2" and "1-;2" cannot be typed.
        const String text = EditText();
        const Integer at = SelStart(), after = at + SelLength();
        if (at <= PrefixLength()) return;
        if (IsRangeSeparator(text[std::size_t(at - 1)])) return;
        if (after < Integer(text.size()) && IsRangeSeparator(text[std::size_t(after)])) return;
    }
    PassChar(M);
}

void TExtCustomDropDown::MixedCaseChar(TMessage& M, Char C)
{
    const Integer caret = SelStart();
    PassChar(M);
    // Only a character that types something capitalises the words and moves on.
    if (C < 32) return;
    const Integer prefix = PrefixLength();
    RewriteValue(ProperCaseText(Text()), caret + 1 - prefix);
}

}  // namespace gw
