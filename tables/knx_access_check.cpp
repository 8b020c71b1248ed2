// The KNX rule table's data check.
#include "tables/knx_access_check.h"

#include "core/address_checks.h"
#include "core/table_number.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

constexpr Integer Error_Row_Text = 1748;
constexpr Integer Max_APCI = 1023;
constexpr Integer Max_Poll_Time = 100000000;
constexpr Integer Max_Start_Bit = 7;
// Bytes of a message's data; extended messages carry more. Bit mode counts bits: 8 per byte.
constexpr Integer Max_Bytes = 14;
constexpr Integer Max_Bytes_Extended = 255;
constexpr Integer Bits_Per_Byte = 8;

enum TKNXText : Integer {
    ktSource = 1749,
    ktDest_Dotted,
    ktDest_Group,
    ktAPCI,
    ktPriority,
    ktFormat,
    ktPoll_Time,
    ktPosition,
    ktBit_Mode,
    ktLength,
    ktPosition_Length
};

const TTableLayout& Layout() { return KNX_Access_Layout().Tables.front(); }

bool In_Range(Integer Value, Integer Low, Integer High) { return Value >= Low && Value <= High; }

// In upper case (ASCII letters only, as UpperCase maps them) the text is Word.
bool Upper_Is(StringView Text, StringView Word) { return SameText(Text, Word); }

// The addresses' fault text; 0 when both pass.
Integer Address_Fault(const TCellTable& Table, Integer Row)
{
    const String source = Table.GetCellEx(kcSource, Row);
    if (Check_KNX_Address(TrimView(source), false, true) != 0) return ktSource;
    const String dest_cell = Table.GetCellEx(kcDest, Row);
    const StringView dest = TrimView(dest_cell);
    // A dotted destination is an individual address as the source is (zero allowed); the
    // group form never admits an all-zero address.
    const bool group = No_Dot(dest);
    if (Check_KNX_Address(dest, group, true) != 0) return group ? ktDest_Group : ktDest_Dotted;
    return 0;
}

// The message fields' fault text before the data's place; 0 when they pass.
Integer Message_Fault(const TCellTable& Table, Integer Row)
{
    const String apci = Table.GetCellEx(kcAPCI, Row);
    if (!Upper_Is(apci, u"READ") && !Upper_Is(apci, u"WRITE") && !In_Range(Table_Number(apci), 0, Max_APCI))
        return ktAPCI;
    if (!Is_KNX_Priority(Table.GetCellEx(kcPriority, Row))) return ktPriority;
    if (TrimView(Table.GetCellEx(kcFormat, Row)).empty()) return ktFormat;
    if (Table_Cell_On(Table, Layout(), kcOnTimer, Row) &&
        !In_Range(Table_Number(Table.GetCellEx(kcPollTime, Row)), 1, Max_Poll_Time))
        return ktPoll_Time;
    return 0;
}

// The data's place: Position, Bit Mode, Length and the bytes they use. Empty when it passes.
String Place_Fault(const TCellTable& Table, const TTextTable& Texts, Integer Row, Integer Max_Num_Byte)
{
    const Integer position = Table_Number(Table.GetCellEx(kcPosition, Row));
    if (!In_Range(position, 0, Max_Num_Byte - 1)) return Texts[ktPosition] + IntToStr(Max_Num_Byte - 1);
    const String mode = Table.GetCellEx(kcBitMode, Row);
    const bool bit_mode = !Upper_Is(mode, u"NO");
    const Integer start_bit = bit_mode ? Table_Number(mode) : 0;
    if (bit_mode && !In_Range(start_bit, 0, Max_Start_Bit)) return Texts[ktBit_Mode];
    const bool extended = Table_Cell_On(Table, Layout(), kcExtended, Row);
    const Integer limit = (extended ? Max_Bytes_Extended : Max_Bytes) * (bit_mode ? Bits_Per_Byte : 1);
    const Integer length = Table_Number(Table.GetCellEx(kcLength, Row));
    if (!In_Range(length, 1, limit)) return Texts[ktLength] + IntToStr(limit);
    const Integer bytes = bit_mode ? (start_bit + length + Bits_Per_Byte - 1) / Bits_Per_Byte : length;
    if (position + bytes > Max_Num_Byte) return Texts[ktPosition_Length] + IntToStr(Max_Num_Byte);
    return {};
}

String Row_Fault_Message(const TCellTable& Table, const TTextTable& Texts, Integer Row, Integer Max_Num_Byte)
{
    if (const Integer text = Address_Fault(Table, Row)) return Texts[text];
    if (const Integer text = Message_Fault(Table, Row)) return Texts[text];
    return Place_Fault(Table, Texts, Row, Max_Num_Byte);
}

}  // namespace

TTableCheck Check_KNX_Access(const TCellTable& Table, const TTextTable& Texts, Integer Max_Num_Byte)
{
    const TTableLayout& layout = Layout();
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Table_Row_Kept(Table, layout, row) || !Table_Cell_On(Table, layout, kcEnable, row)) continue;
        const String fault = Row_Fault_Message(Table, Texts, row, Max_Num_Byte);
        if (!fault.empty()) return Row_Fault(Texts, Error_Row_Text, row, fault);
    }
    return {};
}

}  // namespace gw
