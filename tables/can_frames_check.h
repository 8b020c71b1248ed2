// The CAN frame tables' data checks before saving.
#pragma once

#include "tables/table_check.h"

namespace gw {

class TCellTable;
class TTextTable;

// The exchange-array positions a data byte may address, "0" .. "1499".
inline constexpr Integer CAN_Max_Byte = 1500;

// Both checks walk the rows the file keeps (CobID not blank), gaps passed over, and test the
// enabled ones (Enable trimmed, upper-cased "Y"): CobID against the row's identifier format
// (11-bit only when Type trimmed is "2.0A (11 bits)"), Dimension 1 to 8, the receive TimeOut or,
// for a transmit frame sent on timer (OnTimer trimmed, upper-cased "Y"), its Time, 0 to 100000000,
// then Byte1 .. Byte{Dimension}: empty or "None" (trimmed, exact case), or 0 to MAX_Byte - 1.
// Numbers follow the table checks' rule. The first fault is answered with "Error row ", the row
// and the field's message.
TTableCheck Check_Receive_CAN(const TCellTable& Table, const TTextTable& Texts, Integer MAX_Byte = CAN_Max_Byte);
TTableCheck Check_Transmit_CAN(const TCellTable& Table, const TTextTable& Texts, Integer MAX_Byte = CAN_Max_Byte);

}  // namespace gw
