// The BACnet object window with 1000 read and 1000 write objects: showing (the row counts, the
// reset and the reading of the file into both grids), the check and the save on OK, each beside
// its floor in the same run (bench/table_window_floors.h). Goals: showing within 3x of reading
// the file into plain tables, the check within 2x of one GetCellEx and number-rule pass over the
// checked cells, the save within 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "tables/bacnet_access_file.h"
#include "tables/bacnet_eng_unit.h"
#include "tables/bacnet_slave_set_access.h"
#include "tables/grid_cell_table.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;

constexpr Integer Objects = 1000;

// A table of 1000 objects of a ranged type, every cell filled, within the exchange array.
TStringTable Full_Table(const String& Type)
{
    TStringTable table(BACnet_Col_Count, BACnet_Rows_Short_Names + 1);
    for (Integer row = 1; row <= Objects; ++row) {
        const std::vector<String> cells = {
            Type, IntToStr(row % 237), IntToStr(row % 1500), u"", u"4", u"N", u"Object number " + IntToStr(row)};
        for (std::size_t c = 0; c < cells.size(); ++c) table.SetCellEx(static_cast<Integer>(c) + 1, row, cells[c]);
    }
    return table;
}

// The cells the check reads as numbers: Eng. Unit, Position and Length.
const std::vector<Integer> Number_Columns = {bcEng_Unit, bcPosition, bcLength};

// The window on the headless back end, its file holding both full tables (short names: 2000 rows).
struct TWindowBench {
    THarness h;
    TBenchDir dir{"bacnet-objects"};
    TStringTable read = Full_Table(u"Analog Input");
    TStringTable write = Full_Table(u"Analog Out");
    String file = dir.File("BACnet_Slave_SetAccess.xml");
    TFBACnetSlaveSetAccess* win = nullptr;

    TWindowBench()
    {
        const TCellTable* tables[] = {&read, &write};
        TXMLDocument doc;
        Write_Table_File(doc, file, BACnet_Access_Layout(), tables);
        ProgramState.Path_BACnet_Slave_SetAccess = file;
        ProgramState.Path_ParGen = dir.File("ParGen.xml");
        Application->CreateForm(FBACnet_Eng_Unit);
        Application->CreateForm(FBACnetSlaveSetAccess);
        win = FBACnetSlaveSetAccess;
        win->Show();
        h.ProcessMessages();
    }
};

void BM_Floor_ReadFile(benchmark::State& state)
{
    TWindowBench b;
    bench::Floor_Read_File(state, BACnet_Access_Layout(), b.file,
                           {{BACnet_Col_Count, BACnet_Rows_Short_Names}, {BACnet_Col_Count, BACnet_Rows_Short_Names}});
}
BENCHMARK(BM_Floor_ReadFile)->Unit(benchmark::kMillisecond);

// A showing's work: the lists refilled, ParGen.xml read, both grids sized, reset and filled.
void BM_Show(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Show(state, b.win, [&] {
        return b.win->ACG_BACnet_in_Write->GetCellEx(bcMnemonic, Objects) == u"Object number 1000";
    });
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

void BM_Floor_NumberPass(benchmark::State& state)
{
    TWindowBench b;
    b.win->OnShow(b.win);
    const TGridCellTable read(*b.win->ACG_BACnet_in_Read);
    const TGridCellTable write(*b.win->ACG_BACnet_in_Write);
    bench::Floor_Number_Pass(state, {&read, &write}, {Number_Columns, Number_Columns});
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
    bench::Floor_Write_File(state, BACnet_Access_Layout(), b.dir.File("floor.xml"), {&b.read, &b.write});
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
