// The KNX rule window with 1024 full rows: showing (the reset, the Position list and the reading
// of the file into the grid), the check and the save on OK, each beside its floor in the same run
// (bench/table_window_floors.h). Goals: showing within 3x of reading the file into a plain table,
// the check within 2x of one GetCellEx and number-rule pass over the checked cells, the save
// within 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "tables/grid_cell_table.h"
#include "tables/knx_access.h"
#include "tables/knx_access_file.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;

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

// The window on the headless back end, its file holding the full table.
struct TWindowBench {
    THarness h;
    TBenchDir dir{"knx-rules"};
    TStringTable table = Full_KNX_Table();
    String file = dir.File("KNX_SetAccess.xml");
    TFKNXAccess* win = nullptr;

    TWindowBench()
    {
        const TCellTable* tables[] = {&table};
        TXMLDocument doc;
        Write_Table_File(doc, file, KNX_Access_Layout(), tables);
        ProgramState.Path_KNX_SetAccess = file;
        Application->CreateForm(FKNXAccess);
        win = FKNXAccess;
        win->Show();
        h.ProcessMessages();
    }
};

void BM_Floor_ReadFile(benchmark::State& state)
{
    TWindowBench b;
    bench::Floor_Read_File(state, KNX_Access_Layout(), b.file, {{KNX_Col_Count, KNX_Rows}});
}
BENCHMARK(BM_Floor_ReadFile)->Unit(benchmark::kMillisecond);

// A showing's work: the Position list refilled, the grid reset and filled from the file.
void BM_Show(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Show(state, b.win,
                      [&] { return b.win->ACG_KNX_in_Write->GetCellEx(kcMnemonic, KNX_Rows) == u"Rule number 1024"; });
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

void BM_Floor_NumberPass(benchmark::State& state)
{
    TWindowBench b;
    b.win->OnShow(b.win);
    const TGridCellTable grid(*b.win->ACG_KNX_in_Write);
    bench::Floor_Number_Pass(state, {&grid}, {Checked_Columns()});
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
    bench::Floor_Write_File(state, KNX_Access_Layout(), b.dir.File("floor.xml"), {&b.table});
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
