// The KNX rule window with 1024 full rows: showing (the reset, the Position list and the reading
// of the file into the grid), the check and the save on OK, each beside its floor in the same run
// (bench/table_window_floors.h). Goals: showing within 3x of reading the file into a plain table,
// the check within 2x of one GetCellEx and number-rule pass over the checked cells, the save
// within 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/runtime/convert.h"
#include "tables/knx_access.h"
#include "tables/knx_access_file.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;
using bench::TTableShape;

// 1024 rules, every cell filled, sent on timer, in bit mode, each within the data array.
TStringTable Full_KNX_Table()
{
    TStringTable table(KNX_Col_Count, KNX_Rows + 1);
    for (Integer row = 1; row <= KNX_Rows; ++row) {
        const std::vector<String> cells = {u"Y",
                                           u"1.1." + IntToStr(row % 256),
                                           u"1/" + IntToStr(row % 8) + u"/" + IntToStr(row % 255 + 1),
                                           row % 2 ? u"Write" : IntToStr(row % 1024),
                                           u"Normal",
                                           u"Swap16",
                                           u"N",
                                           u"Y",
                                           u"N",
                                           u"Y",
                                           u"Y",
                                           IntToStr(row * 10),
                                           IntToStr(row % 1500),
                                           IntToStr(row % 8),
                                           u"16",
                                           u"Rule number " + IntToStr(row)};
        for (std::size_t c = 0; c < cells.size(); ++c) table.SetCellEx(static_cast<Integer>(c) + 1, row, cells[c]);
    }
    return table;
}

// The cells the check reads: every column but ReTest, OnCMD, OnChange and Mnemonic.
std::vector<Integer> Checked_Columns()
{
    return {kcEnable,   kcSource,  kcDest,     kcAPCI,     kcPriority, kcFormat,
            kcExtended, kcOnTimer, kcPollTime, kcPosition, kcBitMode,  kcLength};
}

const bool Registered =
    (bench::Register_Window_Benches<TFKNXAccess>({
         .Folder = "knx-rules",
         .File_Name = "KNX_SetAccess.xml",
         .Layout = &KNX_Access_Layout(),
         .Full_Tables = [] { return std::vector<TStringTable>{Full_KNX_Table()}; },
         .Shapes = {{KNX_Col_Count, KNX_Rows}},
         .Open =
             [](const TBenchDir&, const String& File) {
                 ProgramState.Path_KNX_SetAccess = File;
                 Application->CreateForm(FKNXAccess);
                 return FKNXAccess;
             },
         .Grids = [](TFKNXAccess& W) { return std::vector<TBaseGrid*>{W.ACG_KNX_in_Write}; },
         .Checked = {Checked_Columns()},
         .Read =
             [](TFKNXAccess& W) { return W.ACG_KNX_in_Write->GetCellEx(kcMnemonic, KNX_Rows) == u"Rule number 1024"; },
     }),
     true);

}  // namespace
}  // namespace gw
