// A table window's check result.
#include "tables/table_check.h"

#include "core/text_table.h"
#include "platform/runtime/convert.h"

namespace gw {

TTableCheck Row_Fault(const TTextTable& Texts, Integer Error_Row_Text, Integer Row, const String& Message)
{
    return {false, Row, Texts[Error_Row_Text] + IntToStr(Row) + Message};
}

}  // namespace gw
