// The number text of the drop-down edits as arithmetic on the value: where a typed separator may
// stand, whether the decimals are full, how many integer digits a value has, the sign toggled,
// the money value regrouped and free text read as a number.
#include "dropdown/drop_down_number_text.h"

#include "platform/runtime/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gw {

bool SeparatorMisplaced(StringView Value, Integer K, Char Thousand)
{
    if (Value.find(Thousand) == StringView::npos) return false;
    Integer nearest = Integer(Value.size());
    for (auto at = Value.find(Thousand); at != StringView::npos; at = Value.find(Thousand)) {
        const Integer p = Integer(at) + 1;
        const Integer d = std::abs(p - K);
        nearest = std::min(nearest, d);
        if (d < 3) return true;
        if (p < K) K -= p;
        Value.remove_prefix(std::size_t(p));
    }
    return nearest > 3;
}

bool PrecisionReached(StringView Value, Integer K, Integer Precision, Char Decimal)
{
    if (Precision <= 0) return false;
    const Integer length = Integer(Value.size());
    const auto at = Value.find(Decimal);
    if (length - K > Precision || at == StringView::npos) return false;
    const Integer p = Integer(at) + 1;
    return K >= p && length - p >= Precision;
}

Integer IntegerLength(StringView Value, bool MinusIsSign, TNumberSeparators Separators)
{
    String digits;
    for (Char c : Value)
        if (c != Separators.Thousand) digits += c;
    const auto at = digits.find(Separators.Decimal);
    Integer length = at == String::npos ? Integer(digits.size()) + 1 : Integer(at) + 1;
    if (MinusIsSign && digits.find(u'-') != String::npos) --length;
    return length;
}

TSignToggle ToggleSign(StringView Value, Integer K)
{
    const auto minus = Value.find(u'-');
    if (minus == StringView::npos) return {u"-" + String(Value), K + 1};
    // The sign itself goes, wherever it stands; the caret moves only when it stood behind it.
    String value(Value);
    value.erase(minus, 1);
    return {value, K > Integer(minus) ? K - 1 : K};
}

String MoneyText(StringView Value, double Amount, bool Group, Char Decimal)
{
    String sign;
    if (!Value.empty() && Value.front() == u'-') {
        sign = u"-";
        Value.remove_prefix(1);
    }
    const auto at = Value.find(Decimal);
    const String fraction = at == StringView::npos ? String() : String(Value.substr(at, 255));
    String whole = Format(Group ? u"%n" : u"%f", {std::trunc(std::fabs(Amount))});
    if (const auto point = whole.find(Decimal); point != String::npos) whole.erase(point);
    return sign + whole + fraction;
}

double LeadingInvariantNumber(StringView Text)
{
    std::string ascii;
    std::size_t i = 0;
    auto take = [&](auto Fits) {
        std::size_t n = 0;
        for (; i < Text.size() && Fits(Text[i]); ++i, ++n) ascii += char(Text[i]);
        return n;
    };
    auto digit = [](Char c) { return c >= u'0' && c <= u'9'; };
    while (i < Text.size() && (Text[i] == u' ' || Text[i] == u'\t')) ++i;
    if (i < Text.size() && (Text[i] == u'-' || Text[i] == u'+')) {
        if (Text[i] == u'-') ascii += '-';
        ++i;
    }
    std::size_t digits = take(digit);
    if (i < Text.size() && Text[i] == u'.') {
        ascii += '.';
        ++i;
        digits += take(digit);
    }
    if (digits == 0) return 0;
    // An exponent counts only with its digits.
    if (i + 1 < Text.size() && (Text[i] == u'e' || Text[i] == u'E')) {
        std::size_t j = i + 1;
        if (Text[j] == u'-' || Text[j] == u'+') ++j;
        if (j < Text.size() && digit(Text[j])) {
            ascii += 'e';
            if (Text[i + 1] == u'-') ascii += '-';
            i = j;
            take(digit);
        }
    }
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Beyond the double range the reading gives up as any other unreadable text.
    return result.ec == std::errc() ? value : 0;
}

}  // namespace gw
