// The CAN frame files: their columns, defaults and hooks.
#include "tables/can_frames_file.h"

#include "platform/runtime/convert.h"

namespace gw {

namespace {

constexpr StringView Frames_Version = u"1.000";

void Add_Bytes(std::vector<TTableColumn>& Columns)
{
    for (Integer k = 1; k <= 8; ++k) Columns.push_back({u"Byte" + IntToStr(k), u""});
}

// Both tables' check boxes that the check reads are on when, trimmed, they are "Y" in either case.
constexpr TCheckOn Frame_Check_On = TCheckOn::AnyCaseTrimmed;

// A frame is used when its Enable is on, as the check takes it.
TTableColumn Enable_Column()
{
    return {.Attribute = u"Enable", .ReaderDefault = u"Y", .IsEnable = true, .On = Frame_Check_On};
}

// A frame is sent on timer, and its Time checked, when its OnTimer is on.
TTableColumn On_Timer_Column() { return {.Attribute = u"OnTimer", .ReaderDefault = u"N", .On = Frame_Check_On}; }

TTableFileLayout Receive_Layout()
{
    TTableLayout table{.KeyColumn = ccCobID};
    table.Columns = {
        Enable_Column(), {u"COBID", u""}, {u"CAN_Type", u""}, {u"Dim", u""}, {u"TimeOut", u"0"},
    };
    Add_Bytes(table.Columns);
    table.Columns.push_back({u"Mnemonic", u""});
    return {u"Receive_Frames", String(Frames_Version), {table}};
}

// The hidden command flag: never taken from the file, always stored "N".
TTableColumn On_Command_Column()
{
    return {.Attribute = u"OnCMD",
            .Read = [](const String*, const TCellTable&, Integer) { return String(u"N"); },
            .Write = [](const TCellTable&, Integer) { return String(u"N"); }};
}

// A missing period is "0" only for a frame sent on timer (its OnTimer, read before, is on).
TTableColumn Time_Column()
{
    return {.Attribute = u"Time", .Read = [](const String* Value, const TCellTable& Table, Integer Row) {
                if (Value) return *Value;
                return Table_Check_On(Table.GetCellEx(tcOnTimer, Row), Frame_Check_On) ? String(u"0") : String();
            }};
}

TTableFileLayout Transmit_Layout()
{
    TTableLayout table{.KeyColumn = ccCobID};
    table.Columns = {
        Enable_Column(),   {u"COBID", u""},     {u"CAN_Type", String(CAN_Type_11_Bits)},
        {u"Dim", u""},     {u"OnChange", u"Y"}, On_Command_Column(),
        On_Timer_Column(), Time_Column(),
    };
    Add_Bytes(table.Columns);
    table.Columns.push_back({u"Mnemonic", u""});
    return {u"Transmit_Frames", String(Frames_Version), {table}};
}

}  // namespace

const TTableFileLayout& Receive_CAN_Layout()
{
    static const TTableFileLayout layout = Receive_Layout();
    return layout;
}

const TTableFileLayout& Transmit_CAN_Layout()
{
    static const TTableFileLayout layout = Transmit_Layout();
    return layout;
}

bool CAN_Frame_Enabled(StringView Enable)
{
    return Table_Check_On(Enable, Receive_CAN_Layout().Tables.front().Columns[ccEnable - 1].On);
}

}  // namespace gw
