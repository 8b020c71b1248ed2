// The KNX rule file KNX_SetAccess.xml: its grid columns, choices and layout.
#pragma once

#include "core/table_file.h"

#include <vector>

namespace gw {

// The table holds 1024 rules.
inline constexpr Integer KNX_Rows = 1024;
// The gateway's internal data array, in bytes: bounds Position and Position plus the bytes used.
inline constexpr Integer KNX_Max_Num_Byte = 1560;

// Grid columns of the rule table (column 0: the row number); none is hidden.
enum TKNXColumn : Integer {
    kcEnable = 1,
    kcSource,
    kcDest,
    kcAPCI,
    kcPriority,
    kcFormat,
    kcExtended,
    kcReTest,
    kcOnCMD,
    kcOnChange,
    kcOnTimer,
    kcPollTime,
    kcPosition,
    kcBitMode,
    kcLength,
    kcMnemonic,
    KNX_Col_Count
};

// The choices of the APCI, Priority, Format and Bit Mode lists.
const std::vector<String>& KNX_APCI_Items();
const std::vector<String>& KNX_Priorities();
const std::vector<String>& KNX_Formats();
const std::vector<String>& KNX_Bit_Modes();
// Exactly one of "System", "Urgent", "Normal", "Low" (case as written).
bool Is_KNX_Priority(StringView Text);

// Root BACnet_to_KNX, version 1.000, the required table KNX_in_Write keyed by Source Add. Missing:
// Enable "Y", Priority "Normal", Format "None", On_Command and On_Timer "N"; every other attribute
// is required. A Priority read that is no exact choice becomes "Normal". Enable is on when it is
// exactly "Y", Extended and On_Timer when they are "Y" in either case, as the check reads them; the
// reader shows such a text as "Y".
const TTableFileLayout& KNX_Access_Layout();

}  // namespace gw
