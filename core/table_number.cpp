// The number rule of the table windows' checks.
#include "core/table_number.h"

#include "platform/runtime/convert.h"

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

}  // namespace gw
