// The SNMP object tables' data check before saving.
#pragma once

#include "tables/table_check.h"

namespace gw {

class TCellTable;
class TStringList;
class TTextTable;

// The bytes of each exchange area: the Position lists offer 0 .. this - 1.
inline constexpr Integer SNMP_Area_Bytes = 1438;

// Walks the read table, then the write table, over the rows the file keeps (Community Name not
// blank), gaps passed over, skipping a row whose Enable, upper-cased, is not "Y". Per row, in
// order: the Community Name's characters; Type, (read) Time when On Timer is "Y", Position and
// Start Bit given, each one its list offers (Position 0 .. the area's bytes - 1, Start Bit 0 ..
// 7, blanks around it aside); Start Bit "0" for a type other than "INT" (upper-cased, untrimmed); Num
// Bits/Bytes 1 .. 64 for "INT", else 1 .. 16; the value within the area (the bits from the
// Start Bit of Position on, or the bytes from Position on; else the Position's message); the
// Description's characters (then it joins SL_Check_Desc); (read) the IP Address; Conversion
// given. Numbers by StrToIntDef, -1 for a text that is none. Then no two Descriptions of SL_Check_Desc (read first, row order) may be
// equal without letter case (the MIB's names clash so): text 1280 naming both rows. Then every
// enabled row's object name must be one the MIB writer takes (MIB_Name_Fault): at most 64
// characters (texts 1288 / 1289), not a name the module defines (1290) nor an earlier object's
// (1291, naming its row). A row's fault is "Error row ", the row and its message.
TTableCheck Check_SNMP_Tables(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                              TStringList& SL_Check_Desc, Integer NByte_IN = SNMP_Area_Bytes,
                              Integer NByte_OUT = SNMP_Area_Bytes);

}  // namespace gw
