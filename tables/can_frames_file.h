// The CAN frame files CAN_Rec_Frames.xml and CAN_Send_Frames.xml: their grid columns and layouts.
#pragma once

#include "core/table_file.h"

namespace gw {

// Both tables hold 512 frames.
inline constexpr Integer CAN_Frame_Rows = 512;
// The identifier formats of the Type column; only the first is 11-bit.
inline constexpr StringView CAN_Type_11_Bits = u"2.0A (11 bits)";
inline constexpr StringView CAN_Type_29_Bits = u"2.0B (29 bits)";
// A byte column's "no position".
inline constexpr StringView CAN_Byte_None = u"None";

// Grid columns of the receive table (column 0: the row number). The first four are the
// transmit table's too.
enum TCANColumn : Integer { ccEnable = 1, ccCobID, ccType, ccDim };
enum TReceiveCANColumn : Integer { rcTimeOut = ccDim + 1, rcByte1, rcMnemonic = rcByte1 + 8, Receive_CAN_Col_Count };
// Grid columns of the transmit table; OnCMD is hidden.
enum TTransmitCANColumn : Integer {
    tcOnChange = ccDim + 1,
    tcOnCMD,
    tcOnTimer,
    tcTime,
    tcByte1,
    tcMnemonic = tcByte1 + 8,
    Transmit_CAN_Col_Count
};

// Root Receive_Frames, version 1.000, rows under the root keyed by CobID. Missing: Enable "Y",
// TimeOut "0", the rest empty.
const TTableFileLayout& Receive_CAN_Layout();
// Root Transmit_Frames, version 1.000, rows under the root keyed by CobID. Missing: Enable and
// OnChange "Y", CAN_Type "2.0A (11 bits)", OnTimer "N", Time "0" when the row's OnTimer is on
// (else empty), the rest empty. OnCMD is never read (always "N") and always written "N". OnTimer
// is on by the Enable columns' rule; the reader shows such a text as "Y".
const TTableFileLayout& Transmit_CAN_Layout();

// Whether an Enable text makes its frame used (both tables): "Y" in either case, blanks around it
// allowed. The reader ticks the box and the check takes the row by this alone.
bool CAN_Frame_Enabled(StringView Enable);

}  // namespace gw
