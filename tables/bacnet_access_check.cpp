// The BACnet object tables' data check.
#include "tables/bacnet_access_check.h"

#include "core/bacnet_ede_file.h"
#include "core/table_number.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gw {

namespace {

constexpr Integer Error_Row_Text = 1532;
constexpr Integer Too_Many_Objects_Text = 1559;
constexpr Integer Max_Eng_Unit = 65535;
// A binary object's bit within its byte.
constexpr Integer Max_Bit = 7;
constexpr Integer EDE_Field_Text = 1562;
constexpr Integer Read_Caption = 1508;
constexpr Integer Write_Caption = 1509;

// A type whose Length has a range, and the text of a Length outside it.
struct TLengthRange {
    StringView Type;
    Integer Low;
    Integer High;
    Integer Text;
};

// What tells the two tables apart: their binary types, Length ranges and texts.
struct TBACnetTable {
    StringView Binary1;
    StringView Binary2;
    std::vector<TLengthRange> Ranges;
    Integer Eng_Unit;
    Integer Position;
    Integer Bit;
    Integer Too_Many_Bytes;
};

const TBACnetTable& Read_Table()
{
    static const TBACnetTable table{u"Binary Input",
                                    u"Binary Value",
                                    {{u"Analog Input", 1, 4, 1535},
                                     {u"Positive Integer Value", 1, 4, 1536},
                                     {u"Large Analog Value", 1, 8, 1537},
                                     {u"Analog Value", 1, 4, 1538},
                                     {u"Multi State Input", 1, 4, 1539},
                                     {u"Multi State Value", 1, 4, 1540},
                                     {u"Life Safety Point", 1, 2, 1541},
                                     {u"Life Safety Zone", 1, 2, 1542},
                                     {u"Access Door", 1, 1, 1543},
                                     {u"Accumulator", 1, 4, 1544}},
                                    1533,
                                    1534,
                                    1545,
                                    1546};
    return table;
}

const TBACnetTable& Write_Table()
{
    static const TBACnetTable table{u"Binary Out",
                                    u"Binary Value",
                                    {{u"Analog Out", 1, 4, 1549},
                                     {u"Analog Value", 1, 4, 1550},
                                     {u"Positive Integer Value", 1, 4, 1551},
                                     {u"Large Analog Value", 1, 8, 1552},
                                     {u"Integer Value", 1, 4, 1553},
                                     {u"Multi State Output", 1, 4, 1554},
                                     {u"Multi State Value", 1, 4, 1555},
                                     {u"Access Door", 1, 1, 1556}},
                                    1547,
                                    1548,
                                    1557,
                                    1558};
    return table;
}

const TLengthRange* Range_Of(const TBACnetTable& T, const String& Type)
{
    for (const TLengthRange& range : T.Ranges)
        if (Type == range.Type) return &range;
    return nullptr;
}

// The message of a row's first fault; empty when the row passes. A Length that is no number
// counts as 0; the rule's -1 behaves alike (both fail every range, and an unranged type's last
// byte stays below its Position either way).
String Row_Fault_Message(const TBACnetTable& T, const TCellTable& Table, const TTextTable& Texts, Integer Row,
                         Integer NByte)
{
    const Integer unit = Table_Number(Table.GetCellEx(bcEng_Unit, Row));
    if (unit < 0 || unit > Max_Eng_Unit) return Texts[T.Eng_Unit];
    const Integer position = Table_Number(Table.GetCellEx(bcPosition, Row));
    if (position < 0 || position > NByte - 1) return Texts[T.Position] + IntToStr(NByte - 1);
    const String type = Table.GetCellEx(bcData_Type, Row);
    // In 64 bits: a typed Length near the 32-bit limit must not wrap the last byte round.
    int64_t last = position;
    if (type == T.Binary1 || type == T.Binary2) {
        // Not only an empty Start Bit: a hand-edited "8" or "x" would put the object on a bit
        // its byte does not have, as the message says.
        const Integer bit = Table_Number(Table.GetCellEx(bcBit, Row));
        if (bit < 0 || bit > Max_Bit) return Texts[T.Bit];
    } else {
        const Integer length = Table_Number(Table.GetCellEx(bcLength, Row));
        if (const TLengthRange* range = Range_Of(T, type); range && (length < range->Low || length > range->High))
            return Texts[range->Text];
        last = int64_t{position} + length - 1;
    }
    if (last >= NByte) return Texts[T.Too_Many_Bytes];
    return {};
}

// Checks one table's kept rows and counts them; the first fault's answer, or a pass.
TTableCheck Check_Table(const TBACnetTable& T, const TCellTable& Table, const TTextTable& Texts, Integer NByte,
                        Integer& Objects)
{
    const TTableLayout& layout = BACnet_Access_Layout().Tables.front();
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Table_Row_Kept(Table, layout, row)) continue;
        ++Objects;
        const String fault = Row_Fault_Message(T, Table, Texts, row, NByte);
        if (!fault.empty()) return Row_Fault(Texts, Error_Row_Text, row, fault);
    }
    return {};
}

// What the EDE writer refuses of the Mnemonics, in the writer's words: the objects numbered as
// the writer numbers them, each type's counter running on from the read table into the write table.
TTableCheck EDE_Names(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts, bool Long_Names)
{
    const TTableLayout& layout = BACnet_Access_Layout().Tables.front();
    TBACnet_EDE_Run numbering;
    TEDENames names(Long_Names);
    for (const auto& [table, caption] : {std::pair{&Read, Read_Caption}, std::pair{&Write, Write_Caption}}) {
        for (Integer row = 1; row < table->RowCount(); ++row) {
            if (!Table_Row_Kept(*table, layout, row)) continue;
            const String mnemonic = table->GetCellEx(bcMnemonic, row);
            const TEDEPlace place{row, Texts[caption]};
            if (EDE_Breaks_Fields(mnemonic))
                return {false, row, Texts[EDE_Field_Text] + IntToStr(row) + u" (" + place.Caption + u")"};
            const Integer instance = numbering.Next_Object_Instance(EDE_Type_Code(table->GetCellEx(bcData_Type, row)));
            if (const String clash = names.Add(mnemonic, instance, place); !clash.empty()) return {false, row, clash};
        }
    }
    return {};
}

}  // namespace

TTableCheck Check_BACnet_Access(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                                const TBACnetLimits& Limits)
{
    Integer objects = 0;
    TTableCheck check = Check_Table(Read_Table(), Read, Texts, Limits.NByte_IN, objects);
    if (!check.Passed) return check;
    check = Check_Table(Write_Table(), Write, Texts, Limits.NByte_OUT, objects);
    if (!check.Passed) return check;
    if (objects > Limits.Max_Objects)
        return {.Passed = false, .Message = Texts[Too_Many_Objects_Text] + IntToStr(Limits.Max_Objects)};
    return EDE_Names(Read, Write, Texts, Limits.Long_Names);
}

}  // namespace gw
