// The number text of the drop-down edits as arithmetic on the value: where a typed separator may
// stand, whether the decimals are full, how many integer digits a value has, the sign toggled,
// the money value regrouped and free text read as a number.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

// The locale's separators, read once per step by the caller.
struct TNumberSeparators {
    Char Decimal = u'.';
    Char Thousand = u',';
};

// A separator typed at K (the caret within the value) is misplaced unless the thousand separator
// nearest to it, measured as the value is walked separator by separator, is exactly three
// characters away; never misplaced while the value holds no thousand separator.
bool SeparatorMisplaced(StringView Value, Integer K, Char Thousand);

// Precision decimals already stand behind the value's first decimal separator and the caret K is
// at or behind it, with no more than Precision characters after the caret.
bool PrecisionReached(StringView Value, Integer K, Integer Precision, Char Decimal);

// The integer digits + 1: the 1-based place of the first decimal separator (or the length + 1)
// with the thousand separators left out, one less for a minus sign when MinusIsSign.
Integer IntegerLength(StringView Value, bool MinusIsSign, TNumberSeparators Separators);

// The value with its minus sign taken away or put in front, and where the caret K goes: it keeps
// its place beside the same digit.
struct TSignToggle {
    String Value;
    Integer Caret = 0;
};
TSignToggle ToggleSign(StringView Value, Integer K);

// A money value rewritten around Amount (its number): the sign and the fraction (the decimal
// separator and up to 254 characters after it) kept as typed, the integer part the truncated
// amount grouped with thousand separators (or plain without Group).
String MoneyText(StringView Value, double Amount, bool Group, Char Decimal);

// Free text read as a number whatever the locale: blanks, a sign, digits, a "." and digits, an
// exponent; the reading stops at the first character that does not fit, and reads 0 without a
// digit before it.
double LeadingInvariantNumber(StringView Text);

}  // namespace gw
