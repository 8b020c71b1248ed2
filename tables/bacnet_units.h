// The BACnet engineering units: the name of each unit number and the categories the unit
// chooser offers them in.
#pragma once

#include "platform/runtime/types.h"

#include <span>
#include <vector>

namespace gw {

// The highest unit number with a name; every number from 0 to it lies in one category.
inline constexpr Integer BACnet_Last_Unit = 236;

// The name of a unit number; "unknown" for 207 and for every number outside 0 .. 236.
String Desc_Unit(Integer Num_Unit);

// One category of the chooser: its name and its units in list order.
struct TBACnetUnitCategory {
    StringView Name;
    std::vector<Integer> Units;
};

// The 23 categories in list order.
std::span<const TBACnetUnitCategory> BACnet_Unit_Categories();

// How the chooser's list shows a unit: its name, but for four entries spelt otherwise
// (172 "ohms-meters"; 139, 140 and 207 as the list has always named them).
String BACnet_Unit_Label(Integer Num_Unit);

}  // namespace gw
