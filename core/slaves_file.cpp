// The EtherNet/IP slaves file EtherNetIP_Master_Rules.xml: its columns, defaults and access.
#include "core/slaves_file.h"

namespace gw {

namespace {

TTableFileLayout MakeLayout()
{
    TTableLayout table;
    table.KeyColumn = scIP_Address;
    // The order must follow TSlaveColumn, because lookups index this list by the enum value less
    // 1: scTime_Poll is 7 and finds entry 6, Time_Poll.
    table.Columns = {
        // The image polls a slave whose Enable, trimmed, is "Y" in either case.
        {.Attribute = u"Enable", .ReaderDefault = u"N", .IsEnable = true, .On = TCheckOn::AnyCaseTrimmed},
        {u"IP_Address", u""},
        {u"Start_Input", u""},
        {u"Num_Input", u""},
        {u"Start_Output", u""},
        {u"Num_Output", u""},
        {u"Time_Poll", u""},
        {u"Instance_T_O", u""},
        {u"Connection_Point_T_O", u""},
        {u"Instance_O_T", u""},
        {u"Connection_Point_O_T", u""},
        {u"Dim_Header_T_O", u"Default"},
        {u"Dim_Header_O_T", u"Default"},
        {u"Mnemonic", u""},
    };
    return {String(Slaves_Root), String(Slaves_Version), {table}};
}

// Time_Poll alone starts at 1, so a poll time of 0 is out of range. The message numbers do not run
// in column order, so each is listed.
constexpr std::array<TSlaveFieldRule, 9> kNumberRules = {{
    {scStart_Input, 0, 65535, 833},
    {scNum_Input, 0, 65535, 834},
    {scStart_Output, 0, 65535, 835},
    {scNum_Output, 0, 65535, 836},
    {scTime_Poll, 1, 100000000, 837},
    {scInstance_T_O, 0, 65535, 845},
    {scConnection_Point_T_O, 0, 65535, 851},
    {scInstance_O_T, 0, 65535, 846},
    {scConnection_Point_O_T, 0, 65535, 852},
}};

// These ranges cover the numeric form only; the text "Default" has to be accepted apart from them.
constexpr std::array<TSlaveFieldRule, 2> kHeaderRules = {{
    {scDim_Header_T_O, 0, 7, 857},
    {scDim_Header_O_T, 0, 7, 858},
}};

}  // namespace

bool Slave_Enabled(StringView Enable)
{
    // The rule is taken from the layout's Enable column, so a change of On there changes this
    // answer too.
    return Table_Check_On(Enable, Slaves_File_Layout().Tables.front().Columns[scEnable - 1].On);
}

const std::array<TSlaveFieldRule, 9>& Slave_Number_Rules() { return kNumberRules; }
const std::array<TSlaveFieldRule, 2>& Slave_Header_Rules() { return kHeaderRules; }

const TTableFileLayout& Slaves_File_Layout()
{
    // Built on the first call and kept, so the references handed out by Slave_Attribute stay
    // valid.
    static const TTableFileLayout layout = MakeLayout();
    return layout;
}

const String& Slave_Attribute(TSlaveColumn Column)
{
    // Column 0, the row number, has no attribute: less 1 it wraps to the largest size_t and at()
    // throws.
    return Slaves_File_Layout().Tables.front().Columns.at(static_cast<std::size_t>(Column) - 1).Attribute;
}

void Write_Slaves_File(TXMLDocument& Doc, const String& FileName, const TCellTable& Grid)
{
    // One grid for the layout's single table.
    const TCellTable* tables[] = {&Grid};
    Write_Table_File(Doc, FileName, Slaves_File_Layout(), tables);
}

void Read_Slaves_File(TXMLDocument& Doc, const String& FileName, TCellTable& Grid)
{
    TCellTable* tables[] = {&Grid};
    Read_Table_File(Doc, FileName, Slaves_File_Layout(), tables);
}

}  // namespace gw
