// TExtCalculatorDropdown: keys typed into the display (operators while the pop-up is closed, the
// digit that starts a new number) and keys typed into the open pop-up.
#include "dropdown/ext_calculator_drop_down.h"

#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "platform/ui/message_records.h"

namespace gw {

namespace {

constexpr Char CharBack = 8;
constexpr Char CharEnter = 13;
constexpr Char CharEscape = 27;

bool IsAsciiDigit(Char C) { return C >= u'0' && C <= u'9'; }

}  // namespace

void TExtCalculatorDropdown::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_CHAR: CalcChar(M); return;
    case WM_KEYDOWN: CalcKeyDown(M); return;
    default: TExtCustomDropDown::Dispatch(M); return;
    }
}

bool TExtCalculatorDropdown::PopupHidden() const
{
    return FCalcClosed || (DropDownForm() && !DropDownForm()->Visible());
}

// The operator keys act on a closed calculator before the number filter, which would drop them.
void TExtCalculatorDropdown::CalcChar(TMessage& M)
{
    const Char c = TWMChar(M).CharCode;
    // The display a key writes may have OnChange free the control: the key ends with it.
    const TFreeWatch watch(*this);
    if (EditorEnabled() && !ReadOnly() && PopupHidden()) ClosedOperatorChar(c);
    if (watch.Freed()) return;
    if (EditorEnabled() && !ReadOnly() && TypedCharConsumed(c)) {
        TWMChar(M).Swallow();
        return;
    }
    TExtCustomDropDown::Dispatch(M);
}

bool TExtCalculatorDropdown::ClosedOperatorChar(Char C)
{
    switch (C) {
    case CharEnter:
    case u'=': CalcEqual(); return true;
    case u'%': CalcPercent(); return true;
    case u'*': CalcMultiply(); return true;
    case u'+': CalcPlus(); return true;
    case u'-': CalcMinus(); return true;
    case u'/': CalcDivide(); return true;
    case u'C':
    case u'c':
        FNewval = true;
        FPrevop = coNone;
        SetText(u"0");
        return true;
    default: return false;
    }
}

bool TExtCalculatorDropdown::TypedCharConsumed(Char C)
{
    const Char decimal = GetDecimalSeparatorChar();
    const bool digit = IsNumberChar(C);
    // Only digits, the decimal separator, Backspace and the minus sign reach the display.
    if (!digit && C != decimal && C != CharBack && C != u'-') return true;
    const String display = Display();
    const TFreeWatch watch(*this);  // OnChange may free it
    if (digit && (FNewval || ZeroBeforeCaret(display, decimal))) {
        Char key = C;
        NewNumberKeyPress(key);
        if (watch.Freed() || !IsNumberChar(key)) return true;
        FNewval = false;
        SetText(String(1, key));
        if (!watch.Freed()) CaretBehindFirstDigit();
        return true;
    }
    if (display.size() == 1 && C == CharBack) {
        SetText(u"0");
        if (!watch.Freed()) CaretBehindFirstDigit();
        return true;
    }
    if (C == GetThousandSeparatorChar() && C != decimal) return true;
    if (C != decimal || display.find(decimal) == String::npos) return false;
    // The display shows its separator already (a new number is written with its decimals): the
    // digits typed next are the decimals, as the number edit has them.
    if (SelText().find(decimal) == String::npos) SelectAfterDecimal();
    return true;
}

// A display of no number but zero ("0.00" as a cleared or new money display shows it, "Error"),
// with the caret in front of its decimals, takes a typed digit as the start of a new number, as a
// digit of the key pad does: put in front of the zero, 5 read 50, and behind "Error", "5Error".
bool TExtCalculatorDropdown::ZeroBeforeCaret(const String& Display, Char Decimal) const
{
    if (Display == u"0" || Display == u"Error") return true;
    if (Display.empty() || GetFloatValue() != 0) return false;
    const std::size_t separator = Display.find(Decimal);
    return separator == String::npos || std::size_t(std::max(0, SelStart() - Integer(FPrefix.size()))) <= separator;
}

// Following digits land before the decimals.
void TExtCalculatorDropdown::CaretBehindFirstDigit()
{
    SetSelStart(Integer(FPrefix.size()) + 1);
    SetSelLength(0);
}

void TExtCalculatorDropdown::CalcKeyDown(TMessage& M)
{
    const TFreeWatch watch(*this);  // OnChange may free it
    TExtCustomDropDown::Dispatch(M);
    if (watch.Freed() || TWMKey(M).Key != VK_DELETE) return;
    if (Display().empty() || Display() == u"Error") SetText(u"0");
}

void TExtCalculatorDropdown::DropDownFormKeyDown(Word& Key, TShiftState Shift)
{
    TExtCustomDropDown::DropDownFormKeyDown(Key, Shift);
    if (Key == VK_TAB || Key == VK_F4) return DoHideDropDown(false);
    if (Key != VK_BACK) return;
    // Written out in full: a large or small number's last character is a digit of its exponent.
    String d = WithoutExponent(Display());
    if (!d.empty()) d.pop_back();
    SetText(d.empty() || d == u"Error" ? String(u"0") : d);
}

void TExtCalculatorDropdown::DropDownFormKeyPress(Char& Key)
{
    // Backspace was dealt with as a key: handed on as well, the edit would delete the character
    // before its caret a second time and leave a broken display (".00").
    const TFreeWatch watch(*this);  // the character's change may free it
    if (Key != CharBack) TExtCustomDropDown::DropDownFormKeyPress(Key);
    if (!watch.Freed()) CalcKeyPress(Key);
}

void TExtCalculatorDropdown::CalcKeyPress(Char Key)
{
    BeforeButtonPress();
    const Char decimal = GetDecimalSeparatorChar();
    const TFreeWatch watch(*this);  // OnChange may free it
    if (Key == decimal && Display().find(decimal) == String::npos) SetText(Display() + decimal);
    if (watch.Freed()) return;
    if (IsAsciiDigit(Key) && MaxLength() > 0 && Integer(Display().size()) >= MaxLength()) return;
    switch (Key) {
    case CharEnter:
        CalcEqual();
        if (!watch.Freed()) DoHideDropDown(false);
        return;
    case CharEscape: return DoHideDropDown(true);
    case u'%': return CalcPercent();
    case u'*': return CalcMultiply();
    case u'+': return CalcPlus();
    case u'-': return CalcMinus();
    case u'/': return CalcDivide();
    case u'=': return CalcEqual();
    case u'C':
    case u'c':
        FPrevval = 0;
        FNewval = true;
        FPrevop = coNone;
        SetText(u"0");
        return;
    default:
        if (IsAsciiDigit(Key)) FNewval = false;
        return;
    }
}

}  // namespace gw
