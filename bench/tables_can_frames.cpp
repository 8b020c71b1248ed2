// The CAN frame windows with 512 full rows: showing (the reset and the reading of the file into
// the grid), the check and the save on OK, each beside its floor in the same run (bench/
// table_window_floors.h). Goals: showing within 3x of reading the file into a plain table, the
// check within 2x of one GetCellEx and number-rule pass over the checked cells, the save within
// 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "core/table_number.h"
#include "grid/model/ext_column_grid.h"
#include "platform/runtime/convert.h"
#include "tables/can_frames_file.h"
#include "tables/receive_can.h"
#include "tables/transmit_can.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;
using bench::TTableShape;

// A transmit table of 512 frames, every cell filled, sent on timer, all eight bytes used.
TStringTable Full_Transmit_Table()
{
    TStringTable table(Transmit_CAN_Col_Count, CAN_Frame_Rows + 1);
    for (Integer row = 1; row <= CAN_Frame_Rows; ++row) {
        const std::vector<String> cells = {u"Y", u"0x" + IntToHex(row, 3), u"2.0A (11 bits)", u"8", u"Y", u"N",
                                           u"Y", IntToStr(row * 10)};
        for (std::size_t c = 0; c < cells.size(); ++c) table.SetCellEx(static_cast<Integer>(c) + 1, row, cells[c]);
        for (Integer k = 0; k < 8; ++k) table.SetCellEx(tcByte1 + k, row, IntToStr((row * 8 + k) % 1500));
        table.SetCellEx(tcMnemonic, row, u"Frame number " + IntToStr(row));
    }
    return table;
}

// The cells the check reads as numbers: CobID, Dimension, Time and the eight bytes.
std::vector<Integer> Number_Columns()
{
    std::vector<Integer> columns = {ccCobID, ccDim, tcTime};
    for (Integer k = 0; k < 8; ++k) columns.push_back(tcByte1 + k);
    return columns;
}

const bool Registered =
    (bench::Register_Window_Benches<TFTransmitCAN>({
         .Folder = "can-frames",
         .File_Name = "CAN_Send_Frames.xml",
         .Layout = &Transmit_CAN_Layout(),
         .Full_Tables = [] { return std::vector<TStringTable>{Full_Transmit_Table()}; },
         .Shapes = {{Transmit_CAN_Col_Count, CAN_Frame_Rows}},
         .Open =
             [](const TBenchDir&, const String& File) {
                 ProgramState.Path_CAN_Send_Frames = File;
                 Application->CreateForm(FTransmitCAN);
                 return FTransmitCAN;
             },
         .Grids = [](TFTransmitCAN& W) { return std::vector<TBaseGrid*>{W.ACG_CAN_Transmit}; },
         .Checked = {Number_Columns()},
         .Read =
             [](TFTransmitCAN& W) {
                 return W.ACG_CAN_Transmit->GetCellEx(tcMnemonic, CAN_Frame_Rows) == u"Frame number 512";
             },
     }),
     true);

}  // namespace
}  // namespace gw
