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
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "tables/can_frames_file.h"
#include "tables/grid_cell_table.h"
#include "tables/receive_can.h"
#include "tables/transmit_can.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;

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

// The transmit window on the headless back end, its file holding the full table.
struct TWindowBench {
    THarness h;
    TBenchDir dir{"can-frames"};
    TStringTable table = Full_Transmit_Table();
    String file = dir.File("CAN_Send_Frames.xml");
    TFTransmitCAN* win = nullptr;

    TWindowBench()
    {
        const TCellTable* tables[] = {&table};
        TXMLDocument doc;
        Write_Table_File(doc, file, Transmit_CAN_Layout(), tables);
        ProgramState.Path_CAN_Send_Frames = file;
        Application->CreateForm(FTransmitCAN);
        win = FTransmitCAN;
        win->Show();
        h.ProcessMessages();
    }
};

void BM_Floor_ReadFile(benchmark::State& state)
{
    TWindowBench b;
    bench::Floor_Read_File(state, Transmit_CAN_Layout(), b.file, {{Transmit_CAN_Col_Count, CAN_Frame_Rows}});
}
BENCHMARK(BM_Floor_ReadFile)->Unit(benchmark::kMillisecond);

// A showing's work: the lists refilled, the grid reset and filled from the file.
void BM_Show(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Show(state, b.win, [&] {
        return b.win->ACG_CAN_Transmit->GetCellEx(tcMnemonic, CAN_Frame_Rows) == u"Frame number 512";
    });
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

void BM_Floor_NumberPass(benchmark::State& state)
{
    TWindowBench b;
    b.win->OnShow(b.win);
    const TGridCellTable grid(*b.win->ACG_CAN_Transmit);
    bench::Floor_Number_Pass(state, {&grid}, {Number_Columns()});
}
BENCHMARK(BM_Floor_NumberPass)->Unit(benchmark::kMillisecond);

void BM_Check(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Check(state, b.win);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

void BM_Floor_WriteFile(benchmark::State& state)
{
    TWindowBench b;
    bench::Floor_Write_File(state, Transmit_CAN_Layout(), b.dir.File("floor.xml"), {&b.table});
}
BENCHMARK(BM_Floor_WriteFile)->Unit(benchmark::kMillisecond);

// OK: the check, then the file written from the grid.
void BM_Save(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Save(state, b.win);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
