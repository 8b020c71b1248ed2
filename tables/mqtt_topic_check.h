// The MQTT topic tables' data checks before saving.
#pragma once

#include "tables/table_check.h"

#include <functional>

namespace gw {

class TCellTable;
class TTextTable;

// The highest exchange-array position a topic may address (the check's message states it).
inline constexpr Integer MQTT_Max_Position = 1439;

// A template is malformed when it holds an odd number of "$" signs.
bool Error_In_Topic_Template(StringView Str);

// Whether a real column of a table is hidden (its check is then skipped).
using TColumnHidden = std::function<bool(Integer Col)>;

// Walks the publish table, then the subscribe table, over the rows the file keeps (Topic not
// blank), gaps passed over. Per row, skipping a check whose column is hidden: Data Type (upper-
// cased, trimmed) not empty, then Dimension by type ("INT" 1, 2, 4 or 8; "FLOAT" 4 or 8; any
// other at least 1); Position 0 .. MQTT_Max_Position, and with both columns above checked the
// Dimension's bytes from there within the area (else the Position's message); IP Address a
// dotted IPv4 address; (subscribe) Port 0 .. 65535; Input Template and Template, trimmed, well
// formed. Numbers follow the table checks' rule. The first fault is answered with "Error row ", the row and its message.
TTableCheck Check_MQTT_Topics(const TCellTable& Pub, const TColumnHidden& Pub_Hidden, const TCellTable& Sub,
                              const TColumnHidden& Sub_Hidden, const TTextTable& Texts);

}  // namespace gw
