// TExtCustomDropDown: the value between prefix and suffix, the edit types' setting, the value's
// number formatting and its reading as a number, the selections around the decimal separator.
#include "dropdown/drop_down_number_text.h"
#include "dropdown/ext_drop_down.h"

#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

bool TakesNumberFormat(TDropDownEditType Type) { return Type == etFloat || Type == etMoney; }

// A number as its decimals ask: "%.<P><Kind>", or the general form below 0.
String FormatWithPrecision(double Value, Integer Precision, char16_t Kind)
{
    if (Precision < 0) return Format(u"%g", {Value});
    return Format(u"%." + IntToStr(Precision) + Kind, {Value});
}

// The truncated number in hexadecimal without leading zeros, 32 bits wide as the reading is; a
// number no integer holds is 0.
String HexOfNumber(double Value)
{
    // 9.2e18 lies just under 2^63, so the truncation to 64 bits cannot overflow. Infinities and
    // NaN take the same way out.
    if (!std::isfinite(Value) || std::fabs(Value) >= 9.2e18) return u"0";
    // Only the low 32 bits survive: -1 gives "FFFFFFFF" and 4294967296 gives "0".
    return IntToHex(Integer(uint32_t(uint64_t(Trunc(Value)))), 1);
}

}  // namespace

// --- the value -------------------------------------------------------------------------------------------

String TExtCustomDropDown::Text() const
{
    String s = TCustomMaskEdit::Text();
    if (!FPrefix.empty() && s.starts_with(FPrefix)) s.erase(0, FPrefix.size());
    // The suffix is cut by its length without being compared, so the edit's text has to end in it.
    // The min keeps the position from going below zero when the text is shorter.
    if (!FSuffix.empty()) s.erase(s.size() - std::min(s.size(), FSuffix.size()));
    return s;
}

// Takes the bare value and adds prefix and suffix itself. With two decimals, "1234.5" becomes
// "1,234.50" in a money edit and "1234.50" in a float edit; text that reads as no number becomes
// zero. The modified flag is cleared at the end, so a caller that writes on the user's behalf must
// set it afterwards.
void TExtCustomDropDown::SetText(const String& Value)
{
    String v = Value;
    if (v.empty() && (IsNumberType() || FEditType == etHex)) v = u"0";
    // "Error" is what a calculator shows; it stays as it is.
    if (FPrecision > 0 && !v.empty() && v != u"Error" && TakesNumberFormat(FEditType))
        v = FormatWithPrecision(TextToFloat(v), FPrecision, FEditType == etMoney ? u'n' : u'f');
    if (FEditType == etHex) v = UpperCase(v);
    const TFreeWatch watch(*this);  // OnChange may free it
    SetTextDirect(FPrefix + v + FSuffix);
    if (watch.Freed()) return;
    FOldText = v;
    SetModified(false);
}

void TExtCustomDropDown::RewriteEditText(const String& Value)
{
    const bool modified = Modified();
    SetTextDirect(Value);
    // Goes to TCustomEdit directly, past this class's own SetModified: its read-only and loading
    // checks do not apply and FIsModified stays untouched.
    TCustomEdit::SetModified(modified);
}

// Caret counts from the start of the value, not of the edit: 2 behind a one-character prefix puts
// it at position 3.
void TExtCustomDropDown::RewriteValue(const String& Value, Integer Caret)
{
    RewriteEditText(FPrefix + Value + FSuffix);
    SetSelStart(PrefixLength() + Caret);
}

// With a two-character prefix and the value "15", a selection from 0 to 6 shrinks to 2 to 4, and a
// bare caret at 0 moves to 2.
void TExtCustomDropDown::ClampSelectionToValue()
{
    const Integer prefix = PrefixLength(), end = ValueEnd();
    const Integer from = SelStart(), to = from + SelLength();
    const Integer clampedFrom = std::clamp(from, prefix, end), clampedTo = std::clamp(to, prefix, end);
    if (clampedFrom != from || clampedTo != to) Perform(EM_SETSEL, WPARAM(clampedFrom), clampedTo);
}

bool TExtCustomDropDown::WholeValueSelected() const
{
    // An empty value never counts as selected, or a mere caret in an empty edit would pass for a
    // whole selection.
    const Integer length = Integer(Text().size());
    return length > 0 && SelStart() == PrefixLength() && SelLength() == length;
}

void TExtCustomDropDown::SelectAll()
{
    // The start goes first, because setting it collapses the selection.
    SetSelStart(PrefixLength());
    SetSelLength(Integer(Text().size()));
}

void TExtCustomDropDown::SelectBeforeDecimal()
{
    const auto at = Text().find(GetDecimalSeparatorChar());
    // Without a separator the caret goes to the start of the value.
    SetSelStart(PrefixLength() + Integer(at == String::npos ? 0 : at));
}

void TExtCustomDropDown::SelectAfterDecimal()
{
    const auto at = Text().find(GetDecimalSeparatorChar());
    SetSelStart(PrefixLength() + Integer(at == String::npos ? 0 : at + 1));
}

void TExtCustomDropDown::SetModified(bool Value)
{
    // In these states both flags keep what they had, even when SetText asks for them to be
    // cleared.
    if (Loading() || !m_editorEnabled || ReadOnly()) return;
    TCustomMaskEdit::SetModified(Value);
    FIsModified = Value;
}

// --- the edit type and the decimals -------------------------------------------------------------------------

void TExtCustomDropDown::SetEditType(TDropDownEditType Value)
{
    if (Value == FEditType) return;
    // Set before the checks below, since SetIntValue and SetFloatValue choose their format by the
    // edit type.
    FEditType = Value;
    if (Value == etPassword) {
        SetPasswordChar(u'*');
        FCanUndo = false;
    } else {
        SetPasswordChar(0);
    }
    const TNumberTextClass kind = ExtDropDown::ClassifyNumberText(Text());
    if (Value == etNumeric && kind != ntInteger) SetIntValue(0);
    // The comparison relies on the order of the enum: whatever comes after ntDecimal is not taken
    // as a decimal number.
    if (TakesNumberFormat(Value) && kind > ntDecimal) SetFloatValue(0);
    if (Value == etHex && kind != ntInteger && kind != ntHexadecimal) SetIntValue(0);
    if (Designing() && Value == etFloat && FPrecision == 0) SetPrecision(2);
}

void TExtCustomDropDown::SetPrecision(int16_t Value)
{
    if (Value == FPrecision) return;
    if (FEditType != etString && !TakesNumberFormat(FEditType)) return;
    // Must be stored before the value is rewritten, as SetFloatValue formats with it: going from 3
    // to 2 decimals turns "1.239" into "1.24".
    FPrecision = Value;
    if (ExtDropDown::ClassifyNumberText(Text()) > ntDecimal)
        SetFloatValue(0);
    else
        SetFloatValue(GetFloatValue());
}

// --- numbers -------------------------------------------------------------------------------------------------

double TExtCustomDropDown::TextToFloat(StringView S) const
{
    // StrToFloatDef does not accept thousand separators and would return its default of 0, so they
    // are removed first.
    const String plain = S.find(GetThousandSeparatorChar()) == StringView::npos ? String(S) : RemoveThousandSeparators(S);
    return StrToFloatDef(plain, 0);
}

double TExtCustomDropDown::GetFloatValue() const
{
    const String value = Text();
    switch (FEditType) {
    case etString: return LeadingInvariantNumber(value);
    case etNumeric:
    case etFloat:
        if (value.empty() || value == u"Error" || value == u"-") return 0;
        return TextToFloat(value);
    case etMoney: {
        String plain = RemoveThousandSeparators(value);
        // An amount still being typed may end in the separator: "12." reads as 12.
        if (!plain.empty() && plain.back() == GetDecimalSeparatorChar()) plain.pop_back();
        if (plain.empty() || plain == u"-") return 0;
        return TextToFloat(plain);
    }
    case etHex: return value.empty() ? 0 : HexTextToInt(value);
    default: return 0;
    }
}

// The text written may have OnChange free the control: only one still there is marked modified.
void TExtCustomDropDown::SetFloatValue(double Value)
{
    const TFreeWatch watch(*this);
    switch (FEditType) {
    case etString:
    case etFloat: SetText(FormatWithPrecision(Value, FPrecision, u'f')); break;
    // An integer edit groups its thousands: 1234 reads "1,234".
    case etNumeric: SetText(FormatWithPrecision(Value, FPrecision, u'n')); break;
    case etMoney:
        // SetText applies the money format itself only when the precision is above 0;
        // FormatMoneyText then handles the grouping in either case.
        SetText(FormatWithPrecision(Value, FPrecision, u'f'));
        if (!watch.Freed()) FormatMoneyText();
        break;
    case etHex: SetText(HexOfNumber(Value)); break;
    default: break;
    }
    // Comes after the write, because SetText has just cleared the flag.
    if (!watch.Freed()) SetModified(true);
}

void TExtCustomDropDown::SetIntValue(Integer Value)
{
    const TFreeWatch watch(*this);
    switch (FEditType) {
    case etNumeric:
    // An integer edit gets its digits ungrouped here, unlike in SetFloatValue; a float edit with
    // two decimals turns 5 into "5.00" within SetText.
    case etFloat: SetText(IntToStr(Value)); break;
    case etMoney:
        SetText(IntToStr(Value));
        if (!watch.Freed()) FormatMoneyText();
        break;
    case etHex: SetText(IntToHex(Value, 1)); break;
    default: break;
    }
    if (!watch.Freed()) SetModified(true);
}

void TExtCustomDropDown::FormatMoneyText()
{
    const String value = Text();
    if (value.empty()) return;
    const Integer caret = SelStart();
    const String grouped =
        MoneyText(value, GetFloatValue(), FAutoThousandSeparator, GetDecimalSeparatorChar());
    // While the text is written the precision reads 0, so a SetText called from a change handler
    // adds no decimals. The old precision returns at the end of the scope.
    const TTemporaryChange<int16_t> unformatted(FPrecision, 0);
    const String text = FPrefix + grouped + FSuffix;
    // Armed only when the text really changes: ChangeNotified clears the flag on the next change,
    // and without one it would swallow a later, genuine notification.
    FBlockChange = EditText() != text;
    RewriteEditText(text);
    // The caret shifts by what the grouping added or removed: behind "1234" it stands at 4, and
    // behind "1,234" at 4 + 5 - 4 = 5.
    SetSelStart(std::max(0, caret + Integer(grouped.size()) - Integer(value.size())));
}

Integer TExtCustomDropDown::GetIntLength(StringView S) const
{
    return IntegerLength(S, FSigned && IsNumberType(), {GetDecimalSeparatorChar(), GetThousandSeparatorChar()});
}

// Gives the caret position just behind the separator: 4 for "12.50" with a one-character prefix.
// LengthLimitStops treats carets before it as being in the integer part. Without a separator the
// result is one past the whole text, suffix included, so every caret position counts as integer
// part.
Integer TExtCustomDropDown::GetDecimalPos() const
{
    const String value = Text();
    const auto at = value.find(GetDecimalSeparatorChar());
    if (at != String::npos) return Integer(at) + 1 + PrefixLength();
    return PrefixLength() + Integer(value.size() + FSuffix.size()) + 1;
}

// LengthLimitStops lets such a key through even when the integer part is full.
bool TExtCustomDropDown::IsSignKey(Char Key) const { return Key == u'-' && FSigned && IsNumberType(); }

}  // namespace gw
