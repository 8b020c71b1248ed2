// The BACnet object window with 1000 read and 1000 write objects: showing (the row counts, the
// reset and the reading of the file into both grids), the check and the save on OK, each beside
// its floor in the same run (bench/table_window_floors.h). Goals: showing within 3x of reading
// the file into plain tables, the check within 2x of one GetCellEx and number-rule pass over the
// checked cells, the save within 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/runtime/convert.h"
#include "tables/bacnet_access_file.h"
#include "tables/bacnet_eng_unit.h"
#include "tables/bacnet_slave_set_access.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;
using bench::TTableShape;

constexpr Integer Objects = 1000;

// A table of 1000 objects of a ranged type, every cell filled, within the exchange array. The
// Mnemonics differ within the 16 characters the EDE file keeps, and from the other table's (its
// objects are numbered alike), so that the check passes them.
TStringTable Full_Table(const String& Type, const String& Name)
{
    TStringTable table(BACnet_Col_Count, BACnet_Rows_Short_Names + 1);
    for (Integer row = 1; row <= Objects; ++row) {
        const std::vector<String> cells = {Type, IntToStr(row % 237), IntToStr(row % 1500), u"", u"4",
                                           u"N", Name + IntToStr(row)};
        for (std::size_t c = 0; c < cells.size(); ++c) table.SetCellEx(static_cast<Integer>(c) + 1, row, cells[c]);
    }
    return table;
}

// The cells the check reads as numbers: Eng. Unit, Position and Length.
const std::vector<Integer> Number_Columns = {bcEng_Unit, bcPosition, bcLength};

const bool Registered =
    (bench::Register_Window_Benches<TFBACnetSlaveSetAccess>({
         .Folder = "bacnet-objects",
         .File_Name = "BACnet_Slave_SetAccess.xml",
         .Layout = &BACnet_Access_Layout(),
         .Full_Tables =
             [] {
                 return std::vector<TStringTable>{Full_Table(u"Analog Input", u"Input "),
                                                  Full_Table(u"Analog Out", u"Output ")};
             },
         .Shapes = {{BACnet_Col_Count, BACnet_Rows_Short_Names}, {BACnet_Col_Count, BACnet_Rows_Short_Names}},
         .Open =
             [](const TBenchDir& Dir, const String& File) {
                 // No ParGen.xml: short names, 1001 rows a table.
                 ProgramState.Path_BACnet_Slave_SetAccess = File;
                 ProgramState.Path_ParGen = Dir.File("ParGen.xml");
                 Application->CreateForm(FBACnet_Eng_Unit);
                 Application->CreateForm(FBACnetSlaveSetAccess);
                 return FBACnetSlaveSetAccess;
             },
         .Grids =
             [](TFBACnetSlaveSetAccess& W) {
                 return std::vector<TBaseGrid*>{W.ACG_BACnet_in_Read, W.ACG_BACnet_in_Write};
             },
         .Checked = {Number_Columns, Number_Columns},
         .Read =
             [](TFBACnetSlaveSetAccess& W) {
                 return W.ACG_BACnet_in_Write->GetCellEx(bcMnemonic, Objects) == u"Output 1000";
             },
     }),
     true);

}  // namespace
}  // namespace gw
