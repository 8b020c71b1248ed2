// The SNMP object file: its columns, defaults and the names' character rule.
#include "core/snmp_trap_file.h"

namespace gw {

namespace {

TTableColumn Text(StringView Attribute) { return {.Attribute = String(Attribute)}; }
TTableColumn Flag(StringView Attribute) { return {.Attribute = String(Attribute), .ReaderDefault = u"N"}; }
// A row without Enable is not enabled, as the MIB writer reads it: what the window shows is what
// the MIB will hold. "Y" counts in either case but untrimmed, as the numbering, the check and the
// MIB writer read it.
TTableColumn Enable()
{
    return {
        .Attribute = String(SNMP_Enable_Attribute), .ReaderDefault = u"N", .IsEnable = true, .On = TCheckOn::AnyCase};
}
// The Time of a row sent on timer is checked when its On_Timer is "Y" in either case, untrimmed.
TTableColumn On_Timer() { return {.Attribute = u"On_Timer", .ReaderDefault = u"N", .On = TCheckOn::AnyCase}; }
TTableColumn Conversion() { return {.Attribute = u"Conversion", .ReaderDefault = u"None"}; }

TTableFileLayout Layout()
{
    TTableLayout read{.Element = String(SNMP_Read_Element), .KeyColumn = srCommunity_Name, .Required = true};
    read.Columns = {Enable(),          Text(u"Community_Name"), Text(SNMP_Type_Attribute),
                    Flag(u"On_Change"), Flag(u"On_Command"),     On_Timer(),
                    Text(u"Time"),      Text(u"Position"),       Text(u"Bit"),
                    Text(u"NumBits"),   Text(SNMP_Description_Attribute), Text(u"IP_Address"),
                    Conversion(),       Text(u"Mnemonic")};
    TTableLayout write{.Element = String(SNMP_Write_Element), .KeyColumn = swCommunity_Name, .Required = true};
    write.Columns = {Enable(),       Text(u"Community_Name"),          Text(SNMP_Type_Attribute),
                     Text(u"Position"), Text(u"Bit"),                 Text(u"NumBits"),
                     Text(SNMP_Description_Attribute), Conversion(), Text(u"Mnemonic")};
    return {u"SNMP_Trap", u"1.000", {read, write}};
}

bool Is_Digit(Char C) { return C >= u'0' && C <= u'9'; }
bool Is_Lower(Char C) { return C >= u'a' && C <= u'z'; }
bool Is_Upper(Char C) { return C >= u'A' && C <= u'Z'; }

}  // namespace

const TTableFileLayout& SNMP_Trap_Layout()
{
    static const TTableFileLayout layout = Layout();
    return layout;
}

const String& SNMP_Enable_Default() { return SNMP_Trap_Layout().Tables.front().Columns.front().ReaderDefault; }

bool SNMP_Enabled(StringView Enable)
{
    return Table_Check_On(Enable, SNMP_Trap_Layout().Tables.front().Columns.front().On);
}

bool Check_Error_CommName_Desc(StringView Str, Integer Check_Type)
{
    for (std::size_t i = 0; i < Str.size(); ++i) {
        const Char c = Str[i];
        if (!Is_Digit(c) && !Is_Lower(c) && !Is_Upper(c)) return true;
        if (i == 0 && Check_Type == 1 && !Is_Lower(c)) return true;
    }
    return false;
}

}  // namespace gw
