// The BACnet object file BACnet_Slave_SetAccess.xml: its grid columns, object types and layout.
#pragma once

#include "core/table_file.h"

#include <vector>

namespace gw {

// Grid columns of both tables (column 0: the row number); Swap is hidden.
enum TBACnetColumn : Integer {
    bcData_Type = 1,
    bcEng_Unit,
    bcPosition,
    bcBit,
    bcLength,
    bcSwap,
    bcMnemonic,
    BACnet_Col_Count
};

// The object rows each table holds: with long object names, and without.
inline constexpr Integer BACnet_Rows_Long_Names = 1000;
inline constexpr Integer BACnet_Rows_Short_Names = 2000;
// The bytes of each exchange array.
inline constexpr Integer BACnet_Exchange_Bytes = 1550;

// The object types each table offers, in list order.
const std::vector<String>& BACnet_Read_Types();
const std::vector<String>& BACnet_Write_Types();

// Root BACnet_to_Modbus, version 1.002, the tables BACnet_in_Read and BACnet_in_Write (both
// required), rows keyed by Data Type. Only Swap may be missing ("N"); every other attribute is
// required.
const TTableFileLayout& BACnet_Access_Layout();

}  // namespace gw
