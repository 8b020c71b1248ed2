// The MQTT topic file: its two tables' attributes, defaults and required columns.
#include "tables/mqtt_topic_file.h"

#include <initializer_list>

namespace gw {

namespace {

bool Is_Required(StringView Attribute)
{
    // The match is exact and case-sensitive, and the one list serves both tables, so a name added
    // here becomes required in publish and subscribe alike.
    for (StringView name : {u"Topic", u"Retained", u"QoS", u"Mnemonic"})
        if (Attribute == name) return true;
    return false;
}

TTableLayout Topic_Table(StringView Element, std::initializer_list<StringView> Attributes)
{
    // Key column 1 is Topic, since column 0 holds the row number and the first attribute listed
    // lands in column 1.
    TTableLayout table{.Element = String(Element), .KeyColumn = 1, .Required = true};
    for (StringView name : Attributes) {
        TTableColumn column{.Attribute = String(name), .Required = Is_Required(name)};
        if (name == u"OnChange") column.ReaderDefault = u"N";
        table.Columns.push_back(std::move(column));
    }
    return table;
}

}  // namespace

const TTableFileLayout& MQTT_Topic_Layout()
{
    // Attribute order must follow the column enums: Template is ninth for publish (mpTemplate 9)
    // and eleventh for subscribe (msTemplate 11). Publish stays first, as the check picks its
    // table by index 0 or 1.
    static const TTableFileLayout layout{
        u"MQTT_Set_Topic",
        u"",
        {Topic_Table(u"MQTT_Publish", {u"Topic", u"Retained", u"QoS", u"DataType", u"Dimension", u"Position",
                                       u"IPAddress", u"InputTemplate", u"Template", u"OnChange", u"Mnemonic"}),
         Topic_Table(u"MQTT_Subscribe", {u"Topic", u"Retained", u"QoS", u"DataType", u"Dimension", u"Position",
                                         u"IPAddress", u"Port", u"EthType", u"InputTemplate", u"Template",
                                         u"Mnemonic"})}};
    return layout;
}

}  // namespace gw
