// The SNMP object tables' data check.
#include "tables/snmp_trap_check.h"

#include "core/address_checks.h"
#include "core/snmp_trap_file.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

constexpr Integer Error_Row_Text = 1260;
constexpr Integer Distinct_Text = 1280;
constexpr Integer Max_Time = 1000000000;

// What tells the two tables apart: their columns (0: the table has none) and message texts.
struct TSNMPTable {
    Integer Table_Index;
    Integer Enable_Col, Community_Col, Type_Col, On_Timer_Col, Time_Col, Position_Col, Bit_Col, NumBits_Col,
        Description_Col, IP_Col, Conversion_Col;
    Integer Community_Text, Type_Text, Time_Text, Position_Text, Bit_Text, String_Bit_Text, Int_Bits_Text,
        String_Bytes_Text, Description_Text, IP_Text, Conversion_Text;
};

constexpr TSNMPTable Read_Table{0,    srEnable,    srCommunity_Name, srType, srOn_Timer, srTime, srPosition,
                                srBit, srNumBits,  srDescription,    srIP_Address, srConversion,
                                1276, 1261,        1262,             1263,   1264,       1265,   1266,
                                1267, 1277,        1268,             1285};
constexpr TSNMPTable Write_Table{1,    swEnable, swCommunity_Name, swType, 0,    0,    swPosition,
                                 swBit, swNumBits, swDescription,  0,      swConversion,
                                 1278, 1269,     0,                1270,   1271, 1272, 1273,
                                 1274, 1279,     0,                1286};

bool In_Range(const String& Text, Integer Low, Integer High)
{
    const Integer value = StrToIntDef(Text, -1);
    return value >= Low && value <= High;
}

bool Blank(const String& Text) { return Trim(Text).empty(); }

bool IP_Passes(const String& Text)
{
    String p1, p2, p3, p4;
    return Check_IP_Address(Text, p1, p2, p3, p4);
}

// The text of the first fault of a row's place in the exchange area; 0 when it passes.
Integer Place_Fault(const TSNMPTable& T, const TCellTable& Table, Integer Row)
{
    auto cell = [&](Integer Col) { return Table.GetCellEx(Col, Row); };
    if (Blank(cell(T.Position_Col))) return T.Position_Text;
    if (Blank(cell(T.Bit_Col))) return T.Bit_Text;
    const bool is_int = UpperCase(cell(T.Type_Col)) == SNMP_Int_Type;
    if (!is_int && Trim(cell(T.Bit_Col)) != u"0") return T.String_Bit_Text;
    if (is_int) return In_Range(cell(T.NumBits_Col), 1, 64) ? 0 : T.Int_Bits_Text;
    return In_Range(cell(T.NumBits_Col), 1, 16) ? 0 : T.String_Bytes_Text;
}

// The text of a row's first fault; 0 when it passes. A Description that passes joins Descs.
Integer Row_Fault_Text(const TSNMPTable& T, const TCellTable& Table, Integer Row, TStringList& Descs)
{
    auto cell = [&](Integer Col) { return Table.GetCellEx(Col, Row); };
    if (Check_Error_CommName_Desc(cell(T.Community_Col), 0)) return T.Community_Text;
    if (Blank(cell(T.Type_Col))) return T.Type_Text;
    if (T.On_Timer_Col && UpperCase(cell(T.On_Timer_Col)) == u"Y" && !In_Range(cell(T.Time_Col), 1, Max_Time))
        return T.Time_Text;
    if (const Integer fault = Place_Fault(T, Table, Row)) return fault;
    if (Check_Error_CommName_Desc(cell(T.Description_Col), 1)) return T.Description_Text;
    Descs.Add(cell(T.Description_Col));
    if (T.IP_Col && !IP_Passes(cell(T.IP_Col))) return T.IP_Text;
    if (Blank(cell(T.Conversion_Col))) return T.Conversion_Text;
    return 0;
}

TTableCheck Check_Table(const TSNMPTable& T, const TCellTable& Table, const TTextTable& Texts, TStringList& Descs)
{
    const TTableLayout& layout = SNMP_Trap_Layout().Tables[static_cast<std::size_t>(T.Table_Index)];
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Table_Row_Kept(Table, layout, row)) continue;
        if (UpperCase(Table.GetCellEx(T.Enable_Col, row)) != u"Y") continue;
        if (const Integer fault = Row_Fault_Text(T, Table, row, Descs))
            return Row_Fault(Texts, Error_Row_Text, row, Texts[fault]);
    }
    return {};
}

// Without letter case, as the MIB's identifiers clash: "speedA" and "speeda" are one name there.
bool All_Different(const TStringList& Descs)
{
    for (Integer i = 0; i < Descs.Count(); ++i)
        for (Integer j = i + 1; j < Descs.Count(); ++j)
            if (SameText(Descs.Strings(i), Descs.Strings(j))) return false;
    return true;
}

}  // namespace

TTableCheck Check_SNMP_Tables(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                              TStringList& SL_Check_Desc)
{
    SL_Check_Desc.Clear();
    TTableCheck result = Check_Table(Read_Table, Read, Texts, SL_Check_Desc);
    if (result.Passed) result = Check_Table(Write_Table, Write, Texts, SL_Check_Desc);
    if (result.Passed && !All_Different(SL_Check_Desc)) result = {false, 0, Texts[Distinct_Text]};
    return result;
}

}  // namespace gw
