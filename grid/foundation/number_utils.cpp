// Character tests and number-text routines of the grid's cells.
#include "grid/foundation/number_utils.h"

#include "grid/foundation/text_utils.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gw {

namespace {

// Tests single characters and uses these tests to clean, classify and convert number text.
// Non-ASCII number characters are looked up in a sorted table of ranges, both ends inclusive. The
// cleaning routines and the classifiers ask for the locale's separators on each call, so the same
// text can give another result under another locale. The two classifiers share a pattern: every
// candidate format starts as possible, one pass over the text strikes out what a character rules
// out, and the order of the final tests picks the winner.
struct TUnitRange {
    Char First;
    Char Last;
};

// The UTF-16 units of the general categories Nd, Nl and No (Unicode 14), in ascending order.
constexpr std::array<TUnitRange, 67> kNumberRanges{{
    {0x0030, 0x0039}, {0x00B2, 0x00B3}, {0x00B9, 0x00B9}, {0x00BC, 0x00BE}, {0x0660, 0x0669}, {0x06F0, 0x06F9},
    {0x07C0, 0x07C9}, {0x0966, 0x096F}, {0x09E6, 0x09EF}, {0x09F4, 0x09F9}, {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF},
    {0x0B66, 0x0B6F}, {0x0B72, 0x0B77}, {0x0BE6, 0x0BF2}, {0x0C66, 0x0C6F}, {0x0C78, 0x0C7E}, {0x0CE6, 0x0CEF},
    {0x0D58, 0x0D5E}, {0x0D66, 0x0D78}, {0x0DE6, 0x0DEF}, {0x0E50, 0x0E59}, {0x0ED0, 0x0ED9}, {0x0F20, 0x0F33},
    {0x1040, 0x1049}, {0x1090, 0x1099}, {0x1369, 0x137C}, {0x16EE, 0x16F0}, {0x17E0, 0x17E9}, {0x17F0, 0x17F9},
    {0x1810, 0x1819}, {0x1946, 0x194F}, {0x19D0, 0x19DA}, {0x1A80, 0x1A89}, {0x1A90, 0x1A99}, {0x1B50, 0x1B59},
    {0x1BB0, 0x1BB9}, {0x1C40, 0x1C49}, {0x1C50, 0x1C59}, {0x2070, 0x2070}, {0x2074, 0x2079}, {0x2080, 0x2089},
    {0x2150, 0x2182}, {0x2185, 0x2189}, {0x2460, 0x249B}, {0x24EA, 0x24FF}, {0x2776, 0x2793}, {0x2CFD, 0x2CFD},
    {0x3007, 0x3007}, {0x3021, 0x3029}, {0x3038, 0x303A}, {0x3192, 0x3195}, {0x3220, 0x3229}, {0x3248, 0x324F},
    {0x3251, 0x325F}, {0x3280, 0x3289}, {0x32B1, 0x32BF}, {0xA620, 0xA629}, {0xA6E6, 0xA6EF}, {0xA830, 0xA835},
    {0xA8D0, 0xA8D9}, {0xA900, 0xA909}, {0xA9D0, 0xA9D9}, {0xA9F0, 0xA9F9}, {0xAA50, 0xAA59}, {0xABF0, 0xABF9},
    {0xFF10, 0xFF19},
}};

bool IsExponentChar(Char C) { return C == u'e' || C == u'E'; }
bool IsAsciiDigit(Char C) { return C >= u'0' && C <= u'9'; }

}  // namespace

bool IsNumberChar(Char C)
{
    if (C < 0x80) return IsAsciiDigit(C);
    // Finds the first range that starts after C, so the one before it is the only range that can
    // hold C. This needs the table ascending and without overlaps. For 0x00BB it finds 0x00BC, and
    // the range before ends at 0x00B9, so the answer is false.
    auto it = std::upper_bound(kNumberRanges.begin(), kNumberRanges.end(), C,
                               [](Char c, const TUnitRange& r) { return c < r.First; });
    return it != kNumberRanges.begin() && C <= std::prev(it)->Last;
}

bool IsNumberOrMinusChar(Char C) { return IsNumberChar(C) || C == u'-'; }

bool IsNumberPartChar(Char C)
{
    return IsNumberChar(C) || C == GetThousandSeparatorChar() || C == GetDecimalSeparatorChar() || IsExponentChar(C);
}

bool IsSignedNumberPartChar(Char C) { return IsNumberPartChar(C) || C == u'+' || C == u'-'; }

bool IsPlainNumberChar(Char C) { return IsNumberChar(C) || C == u'-' || C == u'.' || IsExponentChar(C) || C == u'+'; }

bool IsWordBreakChar(Char C) { return C == u' ' || C == u'\'' || C == u',' || C == u'-' || C == u'.'; }

bool IsRangeSeparator(Char C) { return C == u',' || C == u'-' || C == u';'; }

Integer HexDigitValue(Char C) { return std::max(HexDigitOf(C), 0); }

Integer LeadingInteger(StringView Text)
{
    const String t = Trim(String(Text));
    // Skips one leading sign, so "-3 mm" gives end = 2 and "-3" is converted. A second sign ends
    // the number at once.
    size_t end = (!t.empty() && (t[0] == u'-' || t[0] == u'+')) ? 1 : 0;
    while (end < t.size() && t[end] >= u'0' && t[end] <= u'9') ++end;
    Integer value = 0;
    return TryStrToInt(t.substr(0, end), value) ? value : 0;
}

String CleanNumberText(StringView Text)
{
    if (Text.empty()) return {};
    // Must be read before the loop below strips the opening parenthesis. In "(12)" the loop drops
    // "(", the scan stops at ")", and the flag turns "12" into "-12".
    bool negative = Text.front() == u'(' && Text.back() == u')';
    // Drops leading characters that cannot belong to a number but remembers a minus among them, so
    // "-7 kg" and "- 7" both come out as "-7". The last character is never dropped here; the scan
    // below decides on it.
    while (Text.size() >= 2 && !IsNumberPartChar(Text.front())) {
        if (Text.front() == u'-') negative = true;
        Text.remove_prefix(1);
    }
    const Char thousand = GetThousandSeparatorChar();
    const Char decimal = GetDecimalSeparatorChar();
    String result;
    for (Char c : Text) {
        // The separators are tested before IsPlainNumberChar, which accepts "." itself. With "."
        // for thousands and "," for decimals, "1.234,5" becomes "1234.5"; in the other order the
        // first "." would stay.
        if (c == thousand) continue;
        if (c == decimal)
            result += u'.';
        else if (IsPlainNumberChar(c))
            result += c;
        else
            break;
    }
    // The flag adds a single minus however many signs were skipped: "(-5)" gives "-5".
    if (negative) result.insert(result.begin(), u'-');
    return result;
}

String NumberTextToInvariant(StringView Text)
{
    const Char thousand = GetThousandSeparatorChar();
    const Char decimal = GetDecimalSeparatorChar();
    String result;
    result.reserve(Text.size());
    for (Char c : Text) {
        // Unlike CleanNumberText this neither stops at nor removes other characters: where "."
        // groups and "," is the decimal separator, "1.234,5 kg" becomes "1234.5 kg".
        if (c == decimal)
            result += u'.';
        else if (c != thousand)
            result += c;
    }
    return result;
}

String RemoveThousandSeparators(StringView Text)
{
    const Char thousand = GetThousandSeparatorChar();
    String result;
    for (Char c : Text)
        if (c != thousand) result += c;
    return result;
}

TNumberTextClass ClassifyNumberText(StringView Text)
{
    if (Text.empty()) return ntNotANumber;
    const Char thousand = GetThousandSeparatorChar();
    const Char decimal = GetDecimalSeparatorChar();
    const size_t n = Text.size();
    bool integerOk = true, decimalOk = true, scientificOk = true, exponent = false;
    Integer minusCount = 0, decimalCount = 0;
    // Counting from 1 leaves 0 free to mean that no separator was seen.
    size_t lastThousand = 0;  // 1-based; 0 = none yet
    for (size_t i = 1; i <= n; ++i) {
        const Char c = Text[i - 1];
        if (!IsNumberOrMinusChar(c)) integerOk = false;
        if (IsExponentChar(c)) {
            if (exponent) scientificOk = false;
            exponent = true;
        }
        // A minus past the first place leaves only scientific notation possible, as in "1E-5".
        if (i > 1 && c == u'-') integerOk = decimalOk = false;
        if (i == 1 && IsExponentChar(c)) scientificOk = false;
        // An exponent letter or a sign needs something after it, so "1E" and "1E-" are not
        // scientific.
        if (i == n && (IsExponentChar(c) || c == u'+' || c == u'-')) scientificOk = false;
        if (!IsNumberChar(c) && c != u'-' && c != thousand && c != decimal) decimalOk = false;
        if (!IsSignedNumberPartChar(c) || c == thousand) scientificOk = false;
        if (c == thousand) {
            // At least three characters must lie between two separators. With "," for thousands,
            // "1,234,567" has them at 2 and 6, a distance of 4, and passes; "1,23,456" has them at
            // 2 and 5 and fails.
            if (lastThousand != 0 && i - lastThousand < 4) decimalOk = false;
            lastThousand = i;
        }
        if (c == decimal) ++decimalCount;
        if (c == u'-') ++minusCount;
    }
    TNumberTextClass result = ntNotANumber;
    // Integer is tested first because "12" also satisfies the decimal rules.
    if (integerOk) {
        result = ntInteger;
    } else if (decimalOk && !exponent) {
        result = ntDecimal;
    } else if (scientificOk && exponent) {
        result = ntScientific;
        if (minusCount == 2)  // the mantissa's sign and the exponent's
            minusCount = 1;
    }
    // Applies to every format, so "1.2.3" with "." as decimal separator is rejected although each
    // of its characters is allowed.
    if (minusCount > 1 || decimalCount > 1) return ntNotANumber;
    return result;
}

namespace ExtDropDown {

// Differs from the grid's classifier in what it admits: only ASCII digits count, and decimals may
// contain just "," and "." whatever the locale. The locale's separators still drive the spacing
// test and the count of decimal separators.
TNumberTextClass ClassifyNumberText(StringView Text)
{
    if (Text.empty()) return ntNotANumber;
    const Char thousand = GetThousandSeparatorChar();
    const Char decimal = GetDecimalSeparatorChar();
    bool integerOk = true, decimalOk = true, hexOk = true;
    Integer minusCount = 0, decimalCount = 0;
    size_t lastThousand = 0;  // 1-based; 0 = none yet
    for (size_t i = 1; i <= Text.size(); ++i) {
        const Char c = Text[i - 1];
        const bool digit = IsAsciiDigit(c);
        if (!digit && c != u'-') integerOk = false;
        if (!digit && c != u'-' && c != u',' && c != u'.') decimalOk = false;
        if (c == thousand) {
            // Here two characters between separators are enough, and a leading separator rules
            // decimal out. With "," for thousands, "1,2,3" has them at 2 and 4, a distance of 2,
            // and ends as not a number, since a comma also rules out hexadecimal.
            if (i == 1 || (lastThousand != 0 && i - lastThousand < 3)) decimalOk = false;
            lastThousand = i;
        }
        if (!digit && c != u'-' && !(c >= u'A' && c <= u'F') && !(c >= u'a' && c <= u'f')) hexOk = false;
        if (c == u'-') ++minusCount;
        if (c == decimal) ++decimalCount;
    }
    if (minusCount > 1 || decimalCount > 1) return ntNotANumber;
    // The order matters: "12" fits all three formats and is reported as integer, while "1F" fits
    // only the last.
    if (integerOk) return ntInteger;
    if (decimalOk) return ntDecimal;
    return hexOk ? ntHexadecimal : ntNotANumber;
}

}  // namespace ExtDropDown

Integer HexTextToInt(StringView Text)
{
    // Unsigned arithmetic makes the overflow wrap in a defined way. "1F" adds 15 * 1 and then 1 *
    // 16, giving 31. After eight digits the weight has wrapped to 0, so digits further left add
    // nothing.
    uint32_t result = 0;
    uint32_t weight = 1;
    for (size_t i = Text.size(); i-- > 0;) {
        result += static_cast<uint32_t>(HexDigitValue(Text[i])) * weight;
        weight *= 16u;
    }
    return static_cast<Integer>(result);
}

String ColorToHex(TColor Color)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const auto value = static_cast<uint32_t>(Color);
    String result;
    // Red is the lowest byte of a colour value, so going upwards yields red, green, blue:
    // 0x00332211 becomes "112233".
    for (int shift : {0, 8, 16}) {
        const uint32_t byte = (value >> shift) & 0xFFu;
        result += kDigits[byte >> 4];
        result += kDigits[byte & 0xFu];
    }
    return result;
}

}  // namespace gw
