// The SNMP object file SNMP_Trap.xml: the grid columns of its read and write tables, its layout,
// and the character rule that community names and object names follow.
#pragma once

#include "core/table_file.h"

namespace gw {

// Grid columns of the read table (column 0: the row number).
enum TSNMPReadColumn : Integer {
    srEnable = 1,
    srCommunity_Name,
    srType,
    srOn_Change,
    srOn_Command,
    srOn_Timer,
    srTime,
    srPosition,
    srBit,
    srNumBits,
    srDescription,
    srIP_Address,
    srConversion,
    srMnemonic,
    SNMP_Read_Col_Count
};

// Grid columns of the write table.
enum TSNMPWriteColumn : Integer {
    swEnable = 1,
    swCommunity_Name,
    swType,
    swPosition,
    swBit,
    swNumBits,
    swDescription,
    swConversion,
    swMnemonic,
    SNMP_Write_Col_Count
};

// The object rows of each table.
inline constexpr Integer SNMP_Rows = 256;
inline constexpr StringView SNMP_Read_Element = u"SNMP_Trap_Read";
inline constexpr StringView SNMP_Write_Element = u"SNMP_Trap_Write";
inline constexpr StringView SNMP_Enable_Attribute = u"Enable";
inline constexpr StringView SNMP_Type_Attribute = u"Type";
inline constexpr StringView SNMP_Description_Attribute = u"Description";
// A Type that, upper-cased and untrimmed, equals this makes an integer object.
inline constexpr StringView SNMP_Int_Type = u"INT";

// Root SNMP_Trap, version 1.000, the required tables SNMP_Trap_Read then SNMP_Trap_Write, rows
// keyed by Community Name. Missing: Enable "N", the three trigger flags "N", Conversion "None",
// every other attribute an empty text. On_Timer, which switches the Time check on, is on as Enable
// is ("Y" in either case, untrimmed); the reader shows such a text as "Y".
const TTableFileLayout& SNMP_Trap_Layout();
// What a row without Enable holds, for the window and the MIB writer alike.
const String& SNMP_Enable_Default();
// Whether an Enable text makes its row an object: "Y" in either case, untrimmed. The window ticks
// the box, numbers the row and checks it, and the MIB writer counts it, by this alone.
bool SNMP_Enabled(StringView Enable);

// True when Str is not acceptable: a character other than an ASCII digit or letter, or, with
// Check_Type 1, a first character that is no lower-case letter. The empty text is acceptable.
bool Check_Error_CommName_Desc(StringView Str, Integer Check_Type);

}  // namespace gw
