// The BACnet object file: its types, columns and layout.
#include "tables/bacnet_access_file.h"

namespace gw {

namespace {

// Defines the object file's layout and the lists of types its two tables offer. Both tables are
// built here with identical columns, which lets the data check use the first table's layout for
// either.
TTableLayout Object_Table(StringView Element)
{
    TTableLayout table{.Element = String(Element), .KeyColumn = bcData_Type, .Required = true};
    // The pushes follow TBACnetColumn, from Data_Type as 1 to Mnemonic as 7; a column moved here
    // must move there too.
    for (StringView name : {u"Data_Type", u"Eng_Unit", u"Position", u"Bit", u"Length"})
        table.Columns.push_back({.Attribute = String(name), .Required = true});
    table.Columns.push_back({.Attribute = u"Swap", .ReaderDefault = u"N"});
    table.Columns.push_back({.Attribute = u"Mnemonic", .Required = true});
    return table;
}

}  // namespace

const std::vector<String>& BACnet_Read_Types()
{
    // The data check compares these names exactly, and a name it has no range for, such as
    // "Integer Value" in this table, takes any Length.
    static const std::vector<String> types = {
        u"Analog Input",       u"Analog Value",  u"Binary Input",      u"Binary Value",      u"Positive Integer Value",
        u"Large Analog Value", u"Integer Value", u"Multi State Input", u"Multi State Value", u"Life Safety Point",
        u"Life Safety Zone",   u"Access Door",   u"Accumulator",
    };
    return types;
}

const std::vector<String>& BACnet_Write_Types()
{
    static const std::vector<String> types = {
        u"Analog Out",         u"Analog Value",  u"Binary Out",         u"Binary Value",      u"Positive Integer Value",
        u"Large Analog Value", u"Integer Value", u"Multi State Output", u"Multi State Value", u"Access Door",
    };
    return types;
}

const TTableFileLayout& BACnet_Access_Layout()
{
    static const TTableFileLayout layout{
        u"BACnet_to_Modbus", u"1.002", {Object_Table(u"BACnet_in_Read"), Object_Table(u"BACnet_in_Write")}};
    return layout;
}

}  // namespace gw
