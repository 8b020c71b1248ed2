// The slaves table's data check before saving, and the check of a typed byte path.
#include "tables/slaves_check.h"

#include "core/address_checks.h"
#include "core/slaves_file.h"
#include "core/table_file.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

// Text numbers of the check's messages.
constexpr Integer kErrorRow = 831;
// The limit is appended directly to this text and the next, so both must read on into a number.
constexpr Integer kInputTotal = 838;
constexpr Integer kOutputTotal = 839;

// The address is checked apart from the rule lists, whose entries carry their own messages.
constexpr Integer kAddressMessage = 832;

// The program's integer rule; a text that is no number is -1, outside every range.
Integer CellNumber(const TCellTable& Table, TSlaveColumn Column, Integer Row)
{
    return StrToIntDef(Table.GetCellEx(Column, Row), -1);
}

bool InRange(Integer Value, const TSlaveFieldRule& Rule) { return Value >= Rule.Low && Value <= Rule.High; }

// The word passes in any letter case and with blanks around it, while a number is read from the
// untrimmed text.
bool HeaderValid(const String& Text, const TSlaveFieldRule& Rule)
{
    return UpperCase(Trim(Text)) == u"DEFAULT" || InRange(StrToIntDef(Text, -1), Rule);
}

TTableCheck RowFault(const TTextTable& Texts, Integer Row, Integer Message)
{
    return Row_Fault(Texts, kErrorRow, Row, Texts[Message]);
}

// The first fault of one taken row (0 when none), in column order.
Integer FirstFault(const TCellTable& Table, Integer Row)
{
    String p1, p2, p3, p4;
    if (!Check_IP_Address(Table.GetCellEx(scIP_Address, Row), p1, p2, p3, p4)) return kAddressMessage;
    // Number rules run before header rules, and the first failure ends the row, so one message is
    // reported at a time.
    for (const TSlaveFieldRule& rule : Slave_Number_Rules())
        if (!InRange(CellNumber(Table, rule.Column, Row), rule)) return rule.Message;
    for (const TSlaveFieldRule& rule : Slave_Header_Rules())
        if (!HeaderValid(Table.GetCellEx(rule.Column, Row), rule)) return rule.Message;
    return 0;
}

}  // namespace

bool Slave_Row_Taken(const TCellTable& Table, Integer Row)
{
    return !Trim(Table.GetCellEx(scIP_Address, Row)).empty() && Slave_Enabled(Table.GetCellEx(scEnable, Row));
}

TTableCheck Controllo_Dati(const TCellTable& Table, const TTextTable& Texts, Integer Num_Byte_In, Integer Num_Byte_Out)
{
    // The sums are 64 bits wide so that adding many rows cannot overflow before the limits are
    // compared.
    Int64 inputTotal = 0;
    Int64 outputTotal = 0;
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Slave_Row_Taken(Table, row)) continue;
        if (const Integer fault = FirstFault(Table, row)) return RowFault(Texts, row, fault);
        inputTotal += CellNumber(Table, scNum_Input, row);
        outputTotal += CellNumber(Table, scNum_Output, row);
    }
    // A total equal to the limit passes. When both totals are too high, only the input message is
    // given.
    if (inputTotal > Num_Byte_In) return {false, 0, Texts[kInputTotal] + IntToStr(Num_Byte_In)};
    if (outputTotal > Num_Byte_Out) return {false, 0, Texts[kOutputTotal] + IntToStr(Num_Byte_Out)};
    return {};
}

Integer Err_Check_Data_Path(StringView Data_Path, Integer Num_DP)
{
    Integer count = 0;
    std::size_t start = 0;
    while (start < Data_Path.size()) {
        std::size_t comma = Data_Path.find(u',', start);
        // The last byte has no comma, so the end of the text stands in for one; start then moves
        // past the end and the loop stops.
        if (comma == StringView::npos) comma = Data_Path.size();
        Integer value = -1;
        // The "$" marks hexadecimal for the conversion: "1F" becomes "$1F", which is 31.
        const String byte = String(u"$").append(Trim(Data_Path.substr(start, comma - start)));
        if (!TryStrToInt(byte, value) || value < 0 || value > 255) return 1;
        ++count;
        start = comma + 1;
        // A trailing "," leaves one more, empty, byte.
        if (comma + 1 == Data_Path.size()) return 1;
    }
    // Bytes beyond Num_DP are accepted. "1,22,FF" counts 3, giving 0 for a Num_DP of 3 and 2 for
    // 4; the empty text gives 2 unless Num_DP is 0 or less.
    return count < Num_DP ? 2 : 0;
}

}  // namespace gw
