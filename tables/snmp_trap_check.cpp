// The SNMP object tables' data check.
#include "tables/snmp_trap_check.h"

#include "core/address_checks.h"
#include "core/snmp_mib.h"
#include "core/snmp_trap_file.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"

#include <optional>
#include <vector>

namespace gw {

namespace {

constexpr Integer Error_Row_Text = 1260;
constexpr Integer Distinct_Text = 1280;
constexpr Integer Read_Caption = 1208;
constexpr Integer Write_Caption = 1209;
constexpr Integer Name_Taken_Text = 1290;
constexpr Integer Name_Of_Row_Text = 1291;
constexpr Integer Max_Time = 1000000000;

// What tells the two tables apart: their columns (0: the table has none) and message texts.
struct TSNMPTable {
    Integer Table_Index;
    Integer Caption;
    Integer Enable_Col, Community_Col, Type_Col, On_Timer_Col, Time_Col, Position_Col, Bit_Col, NumBits_Col,
        Description_Col, IP_Col, Conversion_Col;
    Integer Community_Text, Type_Text, Time_Text, Position_Text, Bit_Text, String_Bit_Text, Int_Bits_Text,
        String_Bytes_Text, Description_Text, IP_Text, Conversion_Text, Long_Description_Text;
};

constexpr TSNMPTable Read_Table{0,     Read_Caption, srEnable,      srCommunity_Name, srType, srOn_Timer, srTime,
                                srPosition, srBit, srNumBits,   srDescription, srIP_Address,     srConversion,
                                1276,  1261,         1262,          1263,             1264,   1265,       1266,
                                1267,  1277,         1268,          1285,             1288};
constexpr TSNMPTable Write_Table{1,     Write_Caption, swEnable,      swCommunity_Name, swType, 0,          0,
                                 swPosition, swBit, swNumBits,  swDescription, 0,                swConversion,
                                 1278,  1269,          0,             1270,             1271,   1272,       1273,
                                 1274,  1279,          0,             1286,             1289};

bool In_Range(const String& Text, Integer Low, Integer High)
{
    const Integer value = StrToIntDef(Text, -1);
    return value >= Low && value <= High;
}

bool Blank(const String& Text) { return Trim(Text).empty(); }

constexpr Integer Bits_Per_Byte = 8;

// A Position or Start Bit is selected when it is one its list offers (0 .. Count - 1): a text
// written into the file by hand or pasted into the cell would place the object outside its area
// or its byte.
bool Selected(const String& Text, Integer Count)
{
    const Integer value = StrToIntDef(Trim(Text), -1);
    return value >= 0 && value < Count;
}

bool IP_Passes(const String& Text)
{
    String p1, p2, p3, p4;
    return Check_IP_Address(Text, p1, p2, p3, p4);
}

// Whether a value of Size units (bits of an integer from its Start Bit, bytes of a string) placed
// as the row's cells say ends within the area: one that reaches past it would have the gateway
// read or write beyond its exchange area.
bool Ends_Within(const TSNMPTable& T, const TCellTable& Table, Integer Row, Integer NByte, bool Is_Int, Integer Size)
{
    const Integer position = StrToIntDef(Trim(Table.GetCellEx(T.Position_Col, Row)), -1);
    if (!Is_Int) return Size <= NByte - position;
    const Integer bit = StrToIntDef(Trim(Table.GetCellEx(T.Bit_Col, Row)), -1);
    return bit + Size <= (NByte - position) * Bits_Per_Byte;
}

// The text of the first fault of a row's place in the exchange area; 0 when it passes.
Integer Place_Fault(const TSNMPTable& T, const TCellTable& Table, Integer Row, Integer NByte)
{
    auto cell = [&](Integer Col) { return Table.GetCellEx(Col, Row); };
    if (!Selected(cell(T.Position_Col), NByte)) return T.Position_Text;
    if (!Selected(cell(T.Bit_Col), Bits_Per_Byte)) return T.Bit_Text;
    const bool is_int = UpperCase(cell(T.Type_Col)) == SNMP_Int_Type;
    if (!is_int && Trim(cell(T.Bit_Col)) != u"0") return T.String_Bit_Text;
    if (is_int && !In_Range(cell(T.NumBits_Col), 1, 64)) return T.Int_Bits_Text;
    if (!is_int && !In_Range(cell(T.NumBits_Col), 1, 16)) return T.String_Bytes_Text;
    const Integer size = StrToIntDef(cell(T.NumBits_Col), -1);
    return Ends_Within(T, Table, Row, NByte, is_int, size) ? 0 : T.Position_Text;
}

// The text of a row's first fault; 0 when it passes. A Description that passes joins Descs.
Integer Row_Fault_Text(const TSNMPTable& T, const TCellTable& Table, Integer Row, Integer NByte, TStringList& Descs)
{
    auto cell = [&](Integer Col) { return Table.GetCellEx(Col, Row); };
    if (Check_Error_CommName_Desc(cell(T.Community_Col), 0)) return T.Community_Text;
    if (Blank(cell(T.Type_Col))) return T.Type_Text;
    const TTableLayout& layout = SNMP_Trap_Layout().Tables[static_cast<std::size_t>(T.Table_Index)];
    if (T.On_Timer_Col && Table_Cell_On(Table, layout, T.On_Timer_Col, Row) && !In_Range(cell(T.Time_Col), 1, Max_Time))
        return T.Time_Text;
    if (const Integer fault = Place_Fault(T, Table, Row, NByte)) return fault;
    if (Check_Error_CommName_Desc(cell(T.Description_Col), 1)) return T.Description_Text;
    Descs.Add(cell(T.Description_Col));
    if (T.IP_Col && !IP_Passes(cell(T.IP_Col))) return T.IP_Text;
    if (Blank(cell(T.Conversion_Col))) return T.Conversion_Text;
    return 0;
}

// Where a Description stands: its table and grid row.
struct TPlace {
    const TSNMPTable* Table;
    Integer Row;
};

// A table's enabled rows as the MIB writer will take them, each with its grid row.
struct TObjectRows {
    TStringList Descriptions;
    std::vector<bool> Int;
    std::vector<Integer> Rows;
    TMIBObjects Objects() { return {Descriptions, Int}; }
};

// What the walk gathers: the Descriptions in SL_Check_Desc with their places, and the objects.
struct TGathered {
    TStringList& Descs;
    std::vector<TPlace> Places = {};
    TObjectRows Read = {}, Write = {};
};

TTableCheck Check_Table(const TSNMPTable& T, const TCellTable& Table, const TTextTable& Texts, Integer NByte,
                        TGathered& Gathered)
{
    const TTableLayout& layout = SNMP_Trap_Layout().Tables[static_cast<std::size_t>(T.Table_Index)];
    TObjectRows& objects = T.Table_Index == 0 ? Gathered.Read : Gathered.Write;
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Table_Row_Kept(Table, layout, row)) continue;
        if (!SNMP_Enabled(Table.GetCellEx(T.Enable_Col, row))) continue;
        const Integer descs = Gathered.Descs.Count();
        const Integer fault = Row_Fault_Text(T, Table, row, NByte, Gathered.Descs);
        if (Gathered.Descs.Count() > descs) Gathered.Places.push_back({&T, row});
        if (fault) return Row_Fault(Texts, Error_Row_Text, row, Texts[fault]);
        objects.Descriptions.Add(Table.GetCellEx(T.Description_Col, row));
        objects.Int.push_back(UpperCase(Table.GetCellEx(T.Type_Col, row)) == SNMP_Int_Type);
        objects.Rows.push_back(row);
    }
    return {};
}

String Place_Text(const TTextTable& Texts, const TPlace& Place)
{
    return u"[" + Texts[Place.Table->Caption] + u"] row " + IntToStr(Place.Row);
}

// Without letter case, as the MIB's identifiers clash: "speedA" and "speeda" are one name there.
// The message names both rows.
TTableCheck All_Different(const TGathered& Gathered, const TTextTable& Texts)
{
    const TStringList& descs = Gathered.Descs;
    for (Integer i = 0; i < descs.Count(); ++i)
        for (Integer j = i + 1; j < descs.Count(); ++j) {
            if (!SameText(descs.Strings(i), descs.Strings(j))) continue;
            const TPlace& second = Gathered.Places.at(static_cast<std::size_t>(j));
            return {false, second.Row,
                    Texts[Distinct_Text] + u": " + Place_Text(Texts, Gathered.Places.at(static_cast<std::size_t>(i))) +
                        u" and " + Place_Text(Texts, second)};
        }
    return {};
}

// The Descriptions the MIB writer would refuse: too long, or a name the MIB already holds.
TTableCheck MIB_Names(TGathered& Gathered, const TTextTable& Texts)
{
    const std::optional<TMIBNameFault> fault = MIB_Name_Fault(Gathered.Read.Objects(), Gathered.Write.Objects());
    if (!fault) return {};
    const auto place = [&](bool Write, Integer Index) {
        const TObjectRows& objects = Write ? Gathered.Write : Gathered.Read;
        return TPlace{Write ? &Write_Table : &Read_Table, objects.Rows.at(static_cast<std::size_t>(Index))};
    };
    const TPlace at = place(fault->Write, fault->Index);
    String message;
    if (fault->Kind == TMIBNameFaultKind::Too_Long)
        message = Texts[at.Table->Long_Description_Text];
    else if (fault->Kind == TMIBNameFaultKind::Not_Identifier)
        message = Texts[at.Table->Description_Text];
    else if (fault->Other_Index < 0)
        message = Format(Texts[Name_Taken_Text], {Texts[at.Table->Caption], fault->Name});
    else
        message = Format(Texts[Name_Of_Row_Text], {Texts[at.Table->Caption], fault->Name,
                                                   Place_Text(Texts, place(fault->Other_Write, fault->Other_Index))});
    return Row_Fault(Texts, Error_Row_Text, at.Row, message);
}

}  // namespace

TTableCheck Check_SNMP_Tables(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                              TStringList& SL_Check_Desc, Integer NByte_IN, Integer NByte_OUT)
{
    SL_Check_Desc.Clear();
    TGathered gathered{SL_Check_Desc};
    TTableCheck result = Check_Table(Read_Table, Read, Texts, NByte_IN, gathered);
    if (result.Passed) result = Check_Table(Write_Table, Write, Texts, NByte_OUT, gathered);
    if (result.Passed) result = All_Different(gathered, Texts);
    if (result.Passed) result = MIB_Names(gathered, Texts);
    return result;
}

}  // namespace gw
