// The CANopen tables' data checks: each table is a list of steps run in order on every kept row.
#include "tables/canopen_check.h"

#include "core/canopen_files.h"
#include "core/table_number.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace gw {

namespace {

constexpr Integer Max_Time = 100000000;
constexpr Integer SDO_Server_Error_Row = 2250;
constexpr Integer SDO_Read_Caption = 2214;
constexpr Integer SDO_Write_Caption = 2215;
constexpr Integer SDO_Twice_Text = 2267;

enum TStepKind { skRange, skDimension, skNByte, skAddresses };

// One check of a row: a cell in a range, the size that counts the addresses (a Dimension 1 .. 8
// or an N Byte 1, 2 or 4), or the counted addresses (from column Col, texts from Text on).
struct TStep {
    TStepKind Kind = skRange;
    Integer Col = 0;
    Integer Text = 0;
    Integer Low = 0;
    Integer High = 0;
};

struct TRules {
    const TTableLayout& Layout;
    Integer Error_Row;
    std::vector<TStep> Steps;
};

// The row's first fault; empty when it passes.
String Row_Fault_Message(const TRules& Rules, const TCellTable& Table, const TTextTable& Texts, Integer Row,
                         Integer Area)
{
    Integer count = 0;
    for (const TStep& step : Rules.Steps) {
        if (step.Kind == skAddresses) {
            for (Integer k = 0; k < count; ++k) {
                const Integer value = Table_Number(Table.GetCellEx(step.Col + k, Row));
                if (value < 0 || value >= Area) return Texts[step.Text + k] + IntToStr(Area - 1);
            }
            continue;
        }
        const Integer value = Table_Number(Table.GetCellEx(step.Col, Row));
        const bool passes = step.Kind == skNByte ? value == 1 || value == 2 || value == 4
                                                 : value >= step.Low && value <= step.High;
        if (!passes) return Texts[step.Text];
        if (step.Kind != skRange) count = value;
    }
    return {};
}

TTableCheck Check_Table(const TRules& Rules, const TCellTable& Table, const TTextTable& Texts, Integer Area)
{
    for (Integer row = 1; row < Table.RowCount(); ++row) {
        if (!Table_Row_Kept(Table, Rules.Layout, row)) continue;
        const String fault = Row_Fault_Message(Rules, Table, Texts, row, Area);
        if (!fault.empty()) return Row_Fault(Texts, Rules.Error_Row, row, fault);
    }
    return {};
}

TTableCheck Check_Both(const TRules& First, const TCellTable& A, Integer Area_A, const TRules& Second,
                       const TCellTable& B, Integer Area_B, const TTextTable& Texts)
{
    const TTableCheck first = Check_Table(First, A, Texts, Area_A);
    return first.Passed ? Check_Table(Second, B, Texts, Area_B) : first;
}

// A PDO table's steps; its texts run on from COB-ID's.
std::vector<TStep> PDO_Steps(Integer First_Text, Integer Time_High)
{
    return {{skRange, pdoCOB_ID, First_Text, 0, 0x7FF},
            {skDimension, pdoDimension, First_Text + 1, 1, 8},
            {skAddresses, pdoAdd_B1, First_Text + 2},
            {skRange, pdoTimeOut, First_Text + 10, 0, Time_High}};
}

// The key, index and sub-index ranges, the N Byte, and what comes between it and the addresses.
std::vector<TStep> SDO_Steps(std::vector<TStep> Head, Integer NByte_Text, std::vector<TStep> Middle,
                             Integer First_Address_Col, Integer First_Address_Text)
{
    std::vector<TStep> steps = std::move(Head);
    steps.push_back({skNByte, steps.back().Col + 1, NByte_Text});
    steps.insert(steps.end(), Middle.begin(), Middle.end());
    steps.push_back({skAddresses, First_Address_Col, First_Address_Text});
    return steps;
}

std::vector<TStep> SDO_Client_Steps(Integer First_Text, Integer Poll_Low, Integer First_Address_Col)
{
    return SDO_Steps({{skRange, sdcDevice_ID, First_Text, 1, 127},
                      {skRange, sdcIndex, First_Text + 1, 0x1000, 0xFFFF},
                      {skRange, sdcSubIndex, First_Text + 2, 0, 255}},
                     First_Text + 3, {{skRange, sdcPoll_Time, First_Text + 4, Poll_Low, Max_Time}},
                     First_Address_Col, First_Text + 5);
}

std::vector<TStep> SDO_Server_Steps(Integer First_Text)
{
    return SDO_Steps({{skRange, sdsIndex, First_Text, 0x2000, 0x5FFF}, {skRange, sdsSubIndex, First_Text + 1, 0, 255}},
                     First_Text + 2, {}, sdsAdd_B1, First_Text + 3);
}

// An SDO server object: its table's caption text and its grid row, by index and sub-index.
struct TSDOPlace {
    Integer Caption;
    Integer Row;
};

// The EDS writer refuses an index and sub-index that two rows give, of one table or of both:
// the second such row is refused here already, naming the first.
TTableCheck SDO_Server_Duplicates(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts)
{
    const std::vector<TTableLayout>& tables = SDO_Server_CANopen_Layout().Tables;
    std::map<std::pair<Integer, Integer>, TSDOPlace> seen;
    for (const auto& [table, layout, caption] :
         {std::tuple{&Read, &tables[0], SDO_Read_Caption}, std::tuple{&Write, &tables[1], SDO_Write_Caption}}) {
        for (Integer row = 1; row < table->RowCount(); ++row) {
            if (!Table_Row_Kept(*table, *layout, row)) continue;
            const Integer index = Table_Number(table->GetCellEx(sdsIndex, row));
            const Integer sub = Table_Number(table->GetCellEx(sdsSubIndex, row));
            const auto [first, added] = seen.try_emplace(std::pair{index, sub}, TSDOPlace{caption, row});
            if (added) continue;
            const String message =
                Format(Texts[SDO_Twice_Text], {Texts[caption], IntToHex(index, 4), IntToHex(sub, 2),
                                               Texts[first->second.Caption], first->second.Row});
            return Row_Fault(Texts, SDO_Server_Error_Row, row, message);
        }
    }
    return {};
}

}  // namespace

TTableCheck Check_PDO_Tables(const TCellTable& Receive, const TCellTable& Transmit, const TTextTable& Texts,
                             Integer NByte_IN, Integer NByte_OUT)
{
    const std::vector<TTableLayout>& tables = PDO_CANopen_Layout().Tables;
    static const TRules receive{tables[0], 2068, PDO_Steps(2069, 65535)};
    static const TRules transmit{tables[1], 2068, PDO_Steps(2080, Max_Time)};
    return Check_Both(receive, Receive, NByte_IN, transmit, Transmit, NByte_OUT, Texts);
}

TTableCheck Check_SDO_Client_Tables(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                                    Integer NByte_IN, Integer NByte_OUT)
{
    const std::vector<TTableLayout>& tables = SDO_Client_CANopen_Layout().Tables;
    static const TRules read{tables[0], 2160, SDO_Client_Steps(2161, 1, sdcRead_Add_B1)};
    static const TRules write{tables[1], 2160, SDO_Client_Steps(2170, 0, sdcWrite_Add_B1)};
    return Check_Both(read, Read, NByte_IN, write, Write, NByte_OUT, Texts);
}

TTableCheck Check_SDO_Server_Tables(const TCellTable& Read, const TCellTable& Write, const TTextTable& Texts,
                                    Integer NByte_IN, Integer NByte_OUT)
{
    const std::vector<TTableLayout>& tables = SDO_Server_CANopen_Layout().Tables;
    static const TRules read{tables[0], SDO_Server_Error_Row, SDO_Server_Steps(2251)};
    static const TRules write{tables[1], SDO_Server_Error_Row, SDO_Server_Steps(2258)};
    const TTableCheck rows = Check_Both(read, Read, NByte_IN, write, Write, NByte_OUT, Texts);
    return rows.Passed ? SDO_Server_Duplicates(Read, Write, Texts) : rows;
}

}  // namespace gw
