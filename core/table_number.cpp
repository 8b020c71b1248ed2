// The number rules of the table windows' checks and of the image builder.
#include "core/table_number.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/integer_text.h"
#include "platform/runtime/strings.h"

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

bool Try_Image_Number(StringView Text, Int64& Value)
{
    if (TryStrToInt64(Text, Value)) return true;
    if (!IsIntegerText(Text)) return false;
    const bool negative = TrimLeft(Text).starts_with(u'-');
    Value = negative ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max();
    return true;
}

}  // namespace gw
