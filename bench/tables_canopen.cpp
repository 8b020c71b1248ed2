// The SDO server window with 500 + 500 full rows: showing (the reset and the reading of the file
// into both grids), the check and the save on OK, each beside its floor in the same run (bench/
// table_window_floors.h). Goals: showing within 3x of reading the file into plain tables, the
// check within 2x of one GetCellEx and number-rule pass over the checked cells, the save within
// 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/canopen_files.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/runtime/convert.h"
#include "tables/set_sdo_server_access.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;
using bench::TTableShape;

// A table of 500 objects, every cell filled, four bytes each (every address checked).
TStringTable Full_Server_Table(Integer First_Index)
{
    TStringTable table(SDO_Server_Col_Count, SDO_Server_Rows + 1);
    for (Integer row = 1; row <= SDO_Server_Rows; ++row) {
        table.SetCellEx(sdsIndex, row, u"0x" + IntToHex(First_Index + row / 8, 4));
        table.SetCellEx(sdsSubIndex, row, IntToStr(row % 256));
        table.SetCellEx(sdsNByte, row, u"4");
        for (Integer k = 0; k < 4; ++k) table.SetCellEx(sdsAdd_B1 + k, row, IntToStr((row * 4 + k) % 1440));
        table.SetCellEx(sdsMnemonic, row, u"Object number " + IntToStr(row));
    }
    return table;
}

// The cells the check reads as numbers: Index, SubIndex, N Byte and the four addresses.
std::vector<Integer> Number_Columns()
{
    return {sdsIndex, sdsSubIndex, sdsNByte, sdsAdd_B1, sdsAdd_B1 + 1, sdsAdd_B1 + 2, sdsAdd_B1 + 3};
}

const bool Registered =
    (bench::Register_Window_Benches<TFSet_SDO_Server_Access>({
         .Folder = "canopen",
         .File_Name = "SDO_Server_CANopen.xml",
         .Layout = &SDO_Server_CANopen_Layout(),
         .Full_Tables =
             [] {
                 return std::vector<TStringTable>{Full_Server_Table(0x2000), Full_Server_Table(0x3000)};
             },
         .Shapes = {{SDO_Server_Col_Count, SDO_Server_Rows}, {SDO_Server_Col_Count, SDO_Server_Rows}},
         .Open =
             [](const TBenchDir&, const String& File) {
                 ProgramState.Path_SDO_Server_CANopen = File;
                 Application->CreateForm(FSet_SDO_Server_Access);
                 return FSet_SDO_Server_Access;
             },
         .Grids =
             [](TFSet_SDO_Server_Access& W) {
                 return std::vector<TBaseGrid*>{W.sga, W.sgb};
             },
         .Checked = {Number_Columns(), Number_Columns()},
         .Read =
             [](TFSet_SDO_Server_Access& W) {
                 return W.sgb->GetCellEx(sdsMnemonic, SDO_Server_Rows) == u"Object number 500";
             },
     }),
     true);

}  // namespace
}  // namespace gw
