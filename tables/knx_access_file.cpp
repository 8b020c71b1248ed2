// The KNX rule file: its columns, defaults and the priority's read rule.
#include "tables/knx_access_file.h"

#include "platform/runtime/convert.h"

#include <algorithm>

namespace gw {

namespace {

constexpr StringView KNX_Priority_Default = u"Normal";

// A priority the list does not offer (a lower-case "normal" included) is read as the default.
TTableColumn Priority_Column()
{
    return {.Attribute = u"Priority", .Read = [](const String* Value, const TCellTable&, Integer) {
                return Value && Is_KNX_Priority(*Value) ? *Value : String(KNX_Priority_Default);
            }};
}

TTableColumn Required(StringView Attribute) { return {.Attribute = String(Attribute), .Required = true}; }

// The check takes a row only when its Enable is exactly "Y", so the box is ticked for that alone.
TTableColumn Enable_Column()
{
    return {.Attribute = u"Enable", .ReaderDefault = u"Y", .IsEnable = true, .On = TCheckOn::Exact};
}

// Extended (the longer data) and On_Timer (the Poll Time check) are on, for the check, when they
// are "Y" in either case.
TTableColumn Any_Case(TTableColumn Column)
{
    Column.On = TCheckOn::AnyCase;
    return Column;
}

TTableFileLayout Layout()
{
    TTableLayout table{.Element = u"KNX_in_Write", .KeyColumn = kcSource, .Required = true};
    table.Columns = {
        Enable_Column(),
        Required(u"Source_Address"),
        Required(u"Destination_Address"),
        Required(u"APCI"),
        Priority_Column(),
        {u"Format", u"None"},
        Any_Case(Required(u"Extended")),
        Required(u"ReTest"),
        {u"On_Command", u"N"},
        Required(u"On_Change"),
        Any_Case({u"On_Timer", u"N"}),
        Required(u"Poll_Time"),
        Required(u"Position"),
        Required(u"Bit_Mode"),
        Required(u"Length"),
        Required(u"Mnemonic"),
    };
    return {u"BACnet_to_KNX", u"1.000", {table}};
}

}  // namespace

const std::vector<String>& KNX_APCI_Items()
{
    static const std::vector<String> items = {u"Read", u"Write"};
    return items;
}

const std::vector<String>& KNX_Priorities()
{
    static const std::vector<String> items = {u"System", u"Urgent", u"Normal", u"Low"};
    return items;
}

const std::vector<String>& KNX_Formats()
{
    static const std::vector<String> items = {u"None",
                                              u"Swap16",
                                              u"Swap32",
                                              u"Swap All",
                                              u"Int to Float",
                                              u"Float to Int",
                                              u"Float16 to Float32",
                                              u"Float16 to Int",
                                              u"Float16 to Int * 10",
                                              u"Float16 to Int * 100"};
    return items;
}

const std::vector<String>& KNX_Bit_Modes()
{
    static const std::vector<String> items = [] {
        std::vector<String> modes = {u"No"};
        for (Integer b = 0; b < 8; ++b) modes.push_back(IntToStr(b));
        return modes;
    }();
    return items;
}

bool Is_KNX_Priority(StringView Text)
{
    const auto& items = KNX_Priorities();
    return std::find(items.begin(), items.end(), Text) != items.end();
}

const TTableFileLayout& KNX_Access_Layout()
{
    static const TTableFileLayout layout = Layout();
    return layout;
}

}  // namespace gw
