// The CAN frame tables' data checks.
#include "tables/can_frames_check.h"

#include "core/table_number.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "tables/can_frames_file.h"

namespace gw {

namespace {

// Both public checks describe their table in a static TCANTable of columns and text numbers and
// hand it to Check_Frames. That walks the rows from 1, passing over rows the file does not keep
// and frames that are not enabled. Row_Fault_Message tests one row field by field and returns the
// first fault's text, an empty string meaning the row passed. The walk stops at the first faulty
// row, so a later fault shows only when the check is run again.
constexpr Integer Max_CobID_11 = 2047;
constexpr Integer Max_CobID_29 = 0x1FFFFFFF;
constexpr Integer Max_Time = 100000000;
constexpr Integer Max_Dimension = 8;

// What tells the twins apart: their time column, their key's layout and their texts.
struct TCANTable {
    const TTableLayout& Layout;
    Integer Time_Col;
    // The column that switches the time check on; 0: the time is always checked.
    Integer Timer_Col;
    Integer First_Byte_Col;
    Integer Error_Row;
    Integer CobID_11;
    Integer CobID_29;
    Integer Dimension;
    Integer Time;
    // In both tables Or_None is Byte1 + 1, so the texts of Byte2 to Byte8 begin at Byte1 + 2. For
    // receive, Byte1 is 1449, Or_None 1450, Byte2 1451 and Byte8 1457.
    Integer Byte1;
    Integer Or_None;
};

bool In_Range(const String& Text, Integer Low, Integer High)
{
    const Integer value = Table_Number(Text);
    return value >= Low && value <= High;
}

bool Byte_Passes(const String& Text, Integer MAX_Byte)
{
    const StringView trimmed = TrimView(Text);
    // Positions count from 0, so with MAX_Byte 1500 the text "1499" passes and "1500" fails.
    return trimmed.empty() || trimmed == CAN_Byte_None || In_Range(Text, 0, MAX_Byte - 1);
}

// The message of a row's first fault; empty when the row passes.
String Row_Fault_Message(const TCANTable& T, const TCellTable& Table, const TTextTable& Texts, Integer Row,
                         Integer MAX_Byte)
{
    // Any Type text other than the 11-bit one, a blank included, gets the 29-bit limit: CobID 3000
    // fails as "2.0A (11 bits)" and passes otherwise.
    const bool bits11 = TrimView(Table.GetCellEx(ccType, Row)) == CAN_Type_11_Bits;
    if (!In_Range(Table.GetCellEx(ccCobID, Row), 0, bits11 ? Max_CobID_11 : Max_CobID_29))
        return Texts[bits11 ? T.CobID_11 : T.CobID_29];
    const Integer bytes = Table_Number(Table.GetCellEx(ccDim, Row));
    // This must come before the byte loop, which it bounds: a Dimension of 9 would make the loop
    // test the Mnemonic column as a byte.
    if (bytes < 1 || bytes > Max_Dimension) return Texts[T.Dimension];
    // A transmit frame that is not sent on timer may hold any text in Time.
    const bool timed = T.Timer_Col == 0 || Table_Cell_On(Table, T.Layout, T.Timer_Col, Row);
    if (timed && !In_Range(Table.GetCellEx(T.Time_Col, Row), 0, Max_Time)) return Texts[T.Time];
    for (Integer k = 1; k <= bytes; ++k) {
        if (Byte_Passes(Table.GetCellEx(T.First_Byte_Col + k - 1, Row), MAX_Byte)) continue;
        // Byte1 has its own text; Byte2 .. Byte8 follow the " or None" text.
        const Integer text = k == 1 ? T.Byte1 : T.Byte1 + k;
        return Texts[text] + IntToStr(MAX_Byte - 1) + Texts[T.Or_None];
    }
    return {};
}

TTableCheck Check_Frames(const TCANTable& T, const TCellTable& Table, const TTextTable& Texts, Integer MAX_Byte)
{
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Table_Row_Kept(Table, T.Layout, row) || !CAN_Frame_Enabled(Table.GetCellEx(ccEnable, row))) continue;
        const String fault = Row_Fault_Message(T, Table, Texts, row, MAX_Byte);
        if (!fault.empty()) return Row_Fault(Texts, T.Error_Row, row, fault);
    }
    return {};
}

}  // namespace

TTableCheck Check_Receive_CAN(const TCellTable& Table, const TTextTable& Texts, Integer MAX_Byte)
{
    // The values follow TCANTable's field order, so reordering its fields means reordering them
    // here and in the transmit check.
    static const TCANTable receive{
        Receive_CAN_Layout().Tables.front(), rcTimeOut, 0, rcByte1, 1444, 1445, 1446, 1447, 1448, 1449, 1450};
    return Check_Frames(receive, Table, Texts, MAX_Byte);
}

TTableCheck Check_Transmit_CAN(const TCellTable& Table, const TTextTable& Texts, Integer MAX_Byte)
{
    static const TCANTable transmit{
        Transmit_CAN_Layout().Tables.front(), tcTime, tcOnTimer, tcByte1, 1347, 1348, 1349, 1350, 1351, 1352, 1353};
    return Check_Frames(transmit, Table, Texts, MAX_Byte);
}

}  // namespace gw
