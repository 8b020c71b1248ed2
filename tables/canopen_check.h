// The CANopen tables' data checks before saving: PDOs, SDO client requests, SDO server objects.
#pragma once

#include "tables/table_check.h"

namespace gw {

class TCellTable;
class TTextTable;

// The size of each internal data area a byte address may point into; the windows set it at
// every showing.
inline constexpr Integer CANopen_NByte_Area = 1440;

// Each check walks the first table, then the second, over the rows their file keeps (key not
// blank), gaps passed over, and answers the first fault with the table's "Error row " text, the
// row number and the field's message; the address messages end with the area's size - 1. Numbers
// follow the table checks' rule; only the addresses the Dimension or N Byte counts are checked.
// PDOs: COB-ID 0 .. 0x7FF, Dimension 1 .. 8, Add B1 .. B{Dimension} in the area, then TimeOut
// 0 .. 65535 (receive) or Send Time 0 .. 100000000 (transmit).
TTableCheck Check_PDO_Tables(const TCellTable& Receive, const TCellTable& Transmit, const TTextTable& Texts,
                             Integer NByte_IN = CANopen_NByte_Area, Integer NByte_OUT = CANopen_NByte_Area);
// SDO client requests: ID Device 1 .. 127, Index 0x1000 .. 0xFFFF, SubIndex 0 .. 255, N Byte 1, 2
// or 4, Poll Time 1 (read) or 0 (write) .. 100000000, then the N Byte addresses.
TTableCheck Check_SDO_Client_Tables(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                                    Integer NByte_IN = CANopen_NByte_Area, Integer NByte_OUT = CANopen_NByte_Area);
// SDO server objects: Index 0x2000 .. 0x5FFF, SubIndex 0 .. 255, N Byte 1, 2 or 4, then the N Byte
// addresses; then no index and sub-index may stand in two rows (of one table or of both), which
// the EDS writer refuses: the later row is answered, naming the earlier one.
TTableCheck Check_SDO_Server_Tables(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                                    Integer NByte_IN = CANopen_NByte_Area, Integer NByte_OUT = CANopen_NByte_Area);

}  // namespace gw
