// The number rule of the table windows' checks.
#include "core/table_number.h"

#include "platform/runtime/convert.h"

namespace gw {

Integer Table_Number(StringView Text)
{
    std::size_t i = 0;
    while (i < Text.size() && (Text[i] == u' ' || Text[i] == u'\t')) ++i;
    if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-')) ++i;
    if (i == Text.size() || (Text[i] != u'x' && Text[i] != u'X')) return StrToIntDef(Text, -1);
    // A bare "x" reads as the runtime's "$".
    String dollar(Text);
    dollar[i] = u'$';
    return StrToIntDef(dollar, -1);
}

}  // namespace gw
