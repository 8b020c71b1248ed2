// The number rules of the table windows' checks and of the image builder.
#include "core/table_number.h"

#include "platform/runtime/convert.h"

#include <limits>

namespace gw {

bool Try_Table_Number(StringView Text, Integer& Value)
{
    std::size_t i = 0;
    while (i < Text.size() && (Text[i] == u' ' || Text[i] == u'\t')) ++i;
    if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-')) ++i;
    if (i == Text.size() || (Text[i] != u'x' && Text[i] != u'X')) return TryStrToInt(Text, Value);
    // A bare "x" reads as the runtime's "$".
    String dollar(Text);
    dollar[i] = u'$';
    return TryStrToInt(dollar, Value);
}

Integer Table_Number(StringView Text)
{
    Integer value = 0;
    return Try_Table_Number(Text, value) ? value : -1;
}

namespace {

// Text has the integer rule's form whatever its size: leading blanks, one sign, "$" or "0x"
// hexadecimal, at least one digit of its base and nothing after the digits. Negative tells the sign.
bool Integer_Form(StringView Text, bool& Negative)
{
    std::size_t i = 0;
    while (i < Text.size() && (Text[i] == u' ' || Text[i] == u'\t')) ++i;
    Negative = i < Text.size() && Text[i] == u'-';
    if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-')) ++i;
    int base = 10;
    if (i < Text.size() && Text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < Text.size() && Text[i] == u'0' && (Text[i + 1] == u'x' || Text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == Text.size()) return false;
    for (; i < Text.size(); ++i) {
        const int digit = HexDigitOf(Text[i]);
        if (digit < 0 || digit >= base) return false;
    }
    return true;
}

}  // namespace

bool Try_Image_Number(StringView Text, Int64& Value)
{
    if (TryStrToInt64(Text, Value)) return true;
    bool negative = false;
    if (!Integer_Form(Text, negative)) return false;
    Value = negative ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max();
    return true;
}

}  // namespace gw
