// The MQTT topic tables' data checks.
#include "tables/mqtt_topic_check.h"

#include "core/address_checks.h"
#include "core/table_number.h"
#include "core/text_table.h"
#include "platform/runtime/strings.h"
#include "tables/mqtt_topic_file.h"

#include <algorithm>

namespace gw {

namespace {

constexpr Integer Error_Row_Text = 1851;
constexpr Integer Max_Port = 65535;

// What tells the two tables apart: their columns (0: the table has none) and message texts.
struct TTopicTable {
    Integer Table_Index;
    Integer Data_Type_Col, Dimension_Col, Position_Col, IP_Col, Port_Col, Input_Col, Template_Col;
    Integer Data_Type_Text, Int_Text, Float_Text, Other_Text, Position_Text, IP_Text, Port_Text, Input_Text,
        Template_Text;
};

constexpr TTopicTable Pub_Table{0,    mpDataType, mpDimension, mpPosition, mpIPAddress, 0,    mpInputTemplate,
                                mpTemplate, 1852, 1853, 1854, 1855, 1856, 1874, 0, 1877, 1878};
constexpr TTopicTable Sub_Table{1,    msDataType, msDimension, msPosition, msIPAddress, msPort, msInputTemplate,
                                msTemplate, 1857, 1858, 1859, 1860, 1861, 1875, 1876, 1879, 1880};

bool In_Range(const String& Text, Integer Low, Integer High)
{
    const Integer value = Table_Number(Text);
    return value >= Low && value <= High;
}

// The Dimension check of a Data Type (given upper-cased and trimmed); 0 when it passes.
Integer Dimension_Fault(const TTopicTable& T, const String& Type, const String& Dimension)
{
    const Integer n = Table_Number(Dimension);
    if (Type == u"INT") return n == 1 || n == 2 || n == 4 || n == 8 ? 0 : T.Int_Text;
    if (Type == u"FLOAT") return n == 4 || n == 8 ? 0 : T.Float_Text;
    return n >= 1 ? 0 : T.Other_Text;
}

bool IP_Passes(const String& Text)
{
    String p1, p2, p3, p4;
    return Check_IP_Address(Trim(Text), p1, p2, p3, p4);
}

// Whether a value of Size bytes at Position lies in the exchange area: one that reaches past its
// end would have the gateway read or write beyond it.
bool Place_Passes(const String& Position, Integer Size)
{
    const Integer position = Table_Number(Position);
    return position >= 0 && position <= MQTT_Max_Position && Size <= MQTT_Max_Position + 1 - position;
}

// The text of a row's first fault; 0 when the row passes.
Integer Row_Fault_Text(const TTopicTable& T, const TCellTable& Table, const TColumnHidden& Hidden, Integer Row)
{
    auto cell = [&](Integer Col) { return Table.GetCellEx(Col, Row); };
    auto shown = [&](Integer Col) { return Col != 0 && !Hidden(Col); };
    // The bytes the value takes: its Dimension, once checked (unknown while a column is hidden).
    Integer size = 0;
    if (shown(T.Data_Type_Col)) {
        const String type = UpperCase(Trim(cell(T.Data_Type_Col)));
        if (type.empty()) return T.Data_Type_Text;
        if (shown(T.Dimension_Col)) {
            if (const Integer fault = Dimension_Fault(T, type, cell(T.Dimension_Col))) return fault;
            size = Table_Number(cell(T.Dimension_Col));
        }
    }
    if (shown(T.Position_Col) && !Place_Passes(cell(T.Position_Col), size)) return T.Position_Text;
    if (shown(T.IP_Col) && !IP_Passes(cell(T.IP_Col))) return T.IP_Text;
    if (shown(T.Port_Col) && !In_Range(cell(T.Port_Col), 0, Max_Port)) return T.Port_Text;
    if (shown(T.Input_Col) && Error_In_Topic_Template(Trim(cell(T.Input_Col)))) return T.Input_Text;
    if (shown(T.Template_Col) && Error_In_Topic_Template(Trim(cell(T.Template_Col)))) return T.Template_Text;
    return 0;
}

TTableCheck Check_Table(const TTopicTable& T, const TCellTable& Table, const TColumnHidden& Hidden,
                        const TTextTable& Texts)
{
    const TTableLayout& layout = MQTT_Topic_Layout().Tables[static_cast<std::size_t>(T.Table_Index)];
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Table_Row_Kept(Table, layout, row)) continue;
        if (const Integer fault = Row_Fault_Text(T, Table, Hidden, row))
            return Row_Fault(Texts, Error_Row_Text, row, Texts[fault]);
    }
    return {};
}

}  // namespace

bool Error_In_Topic_Template(StringView Str)
{
    return std::count(Str.begin(), Str.end(), u'$') % 2 != 0;
}

TTableCheck Check_MQTT_Topics(const TCellTable& Pub, const TColumnHidden& Pub_Hidden, const TCellTable& Sub,
                              const TColumnHidden& Sub_Hidden, const TTextTable& Texts)
{
    TTableCheck result = Check_Table(Pub_Table, Pub, Pub_Hidden, Texts);
    if (result.Passed) result = Check_Table(Sub_Table, Sub, Sub_Hidden, Texts);
    return result;
}

}  // namespace gw
