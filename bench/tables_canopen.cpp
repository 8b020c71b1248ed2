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
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "tables/grid_cell_table.h"
#include "tables/set_sdo_server_access.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;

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

// The server window on the headless back end, its file holding both full tables.
struct TWindowBench {
    THarness h;
    TBenchDir dir{"canopen"};
    TStringTable read = Full_Server_Table(0x2000);
    TStringTable write = Full_Server_Table(0x3000);
    String file = dir.File("SDO_Server_CANopen.xml");
    TFSet_SDO_Server_Access* win = nullptr;

    TWindowBench()
    {
        const TCellTable* tables[] = {&read, &write};
        TXMLDocument doc;
        Write_Table_File(doc, file, SDO_Server_CANopen_Layout(), tables);
        ProgramState.Path_SDO_Server_CANopen = file;
        Application->CreateForm(FSet_SDO_Server_Access);
        win = FSet_SDO_Server_Access;
        win->Show();
        h.ProcessMessages();
    }
};

void BM_Floor_ReadFile(benchmark::State& state)
{
    TWindowBench b;
    const bench::TTableShape shape{SDO_Server_Col_Count, SDO_Server_Rows};
    bench::Floor_Read_File(state, SDO_Server_CANopen_Layout(), b.file, {shape, shape});
}
BENCHMARK(BM_Floor_ReadFile)->Unit(benchmark::kMillisecond);

// A showing's work: both grids reset and filled from the file, the first page shown.
void BM_Show(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Show(state, b.win,
                      [&] { return b.win->sgb->GetCellEx(sdsMnemonic, SDO_Server_Rows) == u"Object number 500"; });
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

void BM_Floor_NumberPass(benchmark::State& state)
{
    TWindowBench b;
    b.win->OnShow(b.win);
    const TGridCellTable read(*b.win->sga);
    const TGridCellTable write(*b.win->sgb);
    bench::Floor_Number_Pass(state, {&read, &write}, {Number_Columns(), Number_Columns()});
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
    bench::Floor_Write_File(state, SDO_Server_CANopen_Layout(), b.dir.File("floor.xml"), {&b.read, &b.write});
}
BENCHMARK(BM_Floor_WriteFile)->Unit(benchmark::kMillisecond);

// OK: the check, then the file written from both grids.
void BM_Save(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Save(state, b.win);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
