// The BACnet object tables' data check before saving.
#pragma once

#include "tables/bacnet_access_file.h"
#include "tables/table_check.h"

namespace gw {

class TCellTable;
class TTextTable;

// What the check measures against: each exchange array's size and the objects both tables may
// hold together.
struct TBACnetLimits {
    Integer NByte_IN = BACnet_Exchange_Bytes;
    Integer NByte_OUT = BACnet_Exchange_Bytes;
    Integer Max_Objects = BACnet_Rows_Short_Names;
    // The EDE file's object names are cut to 32 characters, else to 16.
    bool Long_Names = false;
};

// Walks the read table, then the write table, over the rows the file keeps (Data Type not blank),
// gaps passed over, and counts them together. Each row: Eng. Unit 0 .. 65535, Position 0 ..
// array size - 1, then for a binary type a Start Bit 0 .. 7 (the bit its message names), for another type its
// Length range (types without one take any Length), and the object's last byte inside the
// array. Numbers follow the table checks' rule; type names are compared exactly. The first
// fault is answered with "Error row ", the row and the field's message; after both tables more
// objects than Max_Objects give the whole-table message with the limit. Then what the EDE writer
// would refuse, over both tables' rows in order: a Mnemonic holding a ";" or a line break, two
// Mnemonics that differ but give one object name once cut, and one Mnemonic on two object types
// whose instances the writer numbers alike (one keyname), each message naming the rows.
TTableCheck Check_BACnet_Access(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                                const TBACnetLimits& Limits = {});

}  // namespace gw
