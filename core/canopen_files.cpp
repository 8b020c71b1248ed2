// The CANopen table files' layouts.
#include "core/canopen_files.h"

#include "platform/runtime/convert.h"

#include <initializer_list>

namespace gw {

namespace {

constexpr StringView CANopen_Version = u"1.001";

// Every attribute of these files is required and none has a default.
TTableColumn Required(const String& Attribute) { return {.Attribute = Attribute, .Required = true}; }

// The order of the names is the order of the grid columns, so it has to match the enums in the
// header, where the first attribute is column 1.
void Add(std::vector<TTableColumn>& Columns, std::initializer_list<const char16_t*> Attributes)
{
    for (const char16_t* attribute : Attributes) Columns.push_back(Required(attribute));
}

// Names count from Address_B1. The PDO tables take eight, one for each possible data byte, the SDO
// tables four, for the largest size.
void Add_Addresses(std::vector<TTableColumn>& Columns, Integer Count)
{
    for (Integer k = 1; k <= Count; ++k) Columns.push_back(Required(u"Address_B" + IntToStr(k)));
}

TTableLayout Table(StringView Element, std::vector<TTableColumn> Columns)
{
    return {.Element = String(Element), .KeyColumn = 1, .Columns = std::move(Columns), .Required = true};
}

// Both directions share the columns up to Address_B8 in column 10; TimeOut and Send_Time then both
// take column 11.
TTableLayout PDO_Table(StringView Element, std::initializer_list<const char16_t*> After_Addresses)
{
    std::vector<TTableColumn> columns;
    Add(columns, {u"COB-ID", u"Dimension"});
    Add_Addresses(columns, 8);
    Add(columns, After_Addresses);
    return Table(Element, std::move(columns));
}

// On_Change goes in before the addresses and shifts them: Address_B1 is column 6 in the read table
// and column 7 in the write table. The enum in the header has the same shift.
TTableLayout SDO_Client_Table(StringView Element, bool Write)
{
    std::vector<TTableColumn> columns;
    Add(columns, {u"Device_ID", u"Index", u"SubIndex", u"NByte", u"Poll_Time"});
    if (Write) Add(columns, {u"On_Change"});
    Add_Addresses(columns, 4);
    Add(columns, {u"Mnemonic"});
    return Table(Element, std::move(columns));
}

TTableLayout SDO_Server_Table(StringView Element)
{
    std::vector<TTableColumn> columns;
    Add(columns, {u"Index", u"SubIndex", u"NByte"});
    Add_Addresses(columns, 4);
    Add(columns, {u"Mnemonic"});
    return Table(Element, std::move(columns));
}

}  // namespace

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference. The other two layouts work the same way.
const TTableFileLayout& PDO_CANopen_Layout()
{
    static const TTableFileLayout layout{u"PDO_CANopen", String(CANopen_Version),
                                         {PDO_Table(PDO_Receive_Element, {u"TimeOut", u"Mnemonic"}),
                                          PDO_Table(PDO_Transmit_Element, {u"Send_Time", u"On_Change", u"Mnemonic"})}};
    return layout;
}

const TTableFileLayout& SDO_Client_CANopen_Layout()
{
    static const TTableFileLayout layout{
        u"SDO_Client_CANopen",
        String(CANopen_Version),
        {SDO_Client_Table(SDO_Read_Element, false), SDO_Client_Table(SDO_Write_Element, true)}};
    return layout;
}

const TTableFileLayout& SDO_Server_CANopen_Layout()
{
    static const TTableFileLayout layout{u"SDO_Server_CANopen", String(CANopen_Version),
                                         {SDO_Server_Table(SDO_Read_Element), SDO_Server_Table(SDO_Write_Element)}};
    return layout;
}

}  // namespace gw
