// The KNX rule table's data check before saving.
#pragma once

#include "tables/knx_access_file.h"
#include "tables/table_check.h"

namespace gw {

class TCellTable;
class TTextTable;

// Walks the rows the file keeps (Source Add not blank), gaps passed over, and tests those whose
// Enable is exactly "Y", in order: the source as an individual address (zero allowed), the
// destination as an individual address when it holds a "." and as a group address otherwise,
// APCI "READ"/"WRITE" (upper-cased) or 0 .. 1023, Priority one of the four choices exactly, Format
// not blank, Poll Time 1 .. 100000000 for a rule sent on timer, Position 0 .. Max_Num_Byte - 1,
// Bit Mode "NO" (upper-cased) or a start bit 0 .. 7, Length 1 .. 14 bytes (255 extended) or
// 1 .. 112 bits (2040 extended), and the bytes used from Position within Max_Num_Byte. Numbers
// follow the table checks' rule. The first fault is answered with "Error row ", the row and the
// field's message.
TTableCheck Check_KNX_Access(const TCellTable& Table, const TTextTable& Texts, Integer Max_Num_Byte = KNX_Max_Num_Byte);

}  // namespace gw
