// The MQTT topics window with 1024 + 1024 full rows: showing (the reset, the hidden columns and
// the reading of the file into both grids), the check and the save on OK, each beside its floor
// in the same run (bench/table_window_floors.h). Goals: showing within 3x of reading the file into
// plain tables, the check within 2x of one GetCellEx and number-rule pass over the checked cells,
// the save within 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "tables/grid_cell_table.h"
#include "tables/mqtt_set_topic.h"
#include "tables/mqtt_topic_file.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;

// The cells of one topic row from Topic on; Port and EthType only in the subscribe table.
std::vector<String> Topic_Cells(Integer Row, bool Subscribe)
{
    const String n = IntToStr(Row);
    std::vector<String> cells = {u"plant/line" + IntToStr(Row % 16) + u"/value" + n,
                                 Row % 2 ? u"Y" : u"N",
                                 IntToStr(Row % 3),
                                 Row % 2 ? u"Int" : u"Float",
                                 u"4",
                                 IntToStr(Row % 1400),
                                 u"192.168.0." + IntToStr(Row % 250 + 1)};
    if (Subscribe) cells.insert(cells.end(), {u"1883", u"TCP"});
    cells.insert(cells.end(), {u"$IN" + n + u"$", u"{\"value\": $VALUE$}"});
    if (!Subscribe) cells.push_back(u"Y");
    cells.push_back(u"Topic number " + n);
    return cells;
}

TStringTable Full_Topic_Table(bool Subscribe)
{
    const Integer cols = Subscribe ? Integer{MQTT_Sub_Col_Count} : Integer{MQTT_Pub_Col_Count};
    TStringTable table(cols, MQTT_Topic_Rows + 1);
    for (Integer row = 1; row <= MQTT_Topic_Rows; ++row) {
        const std::vector<String> cells = Topic_Cells(row, Subscribe);
        for (std::size_t c = 0; c < cells.size(); ++c) table.SetCellEx(static_cast<Integer>(c) + 1, row, cells[c]);
    }
    return table;
}

// The cells the check reads with the window's column set (the others are hidden).
const std::vector<Integer> Pub_Checked = {mpDataType, mpDimension, mpPosition, mpTemplate};
const std::vector<Integer> Sub_Checked = {msDataType, msDimension, msPosition, msTemplate};

// The window on the headless back end, its file holding both full tables.
struct TWindowBench {
    THarness h;
    TBenchDir dir{"mqtt-topics"};
    TStringTable pub = Full_Topic_Table(false);
    TStringTable sub = Full_Topic_Table(true);
    String file = dir.File("MQTT_Set_Topic.xml");
    TFMQTT_Set_Topic* win = nullptr;

    TWindowBench()
    {
        const TCellTable* tables[] = {&pub, &sub};
        TXMLDocument doc;
        Write_Table_File(doc, file, MQTT_Topic_Layout(), tables);
        ProgramState.Path_MQTT_Set_Topic = file;
        Application->CreateForm(FMQTT_Set_Topic);
        win = FMQTT_Set_Topic;
        win->Show();
        h.ProcessMessages();
    }
};

void BM_Floor_ReadFile(benchmark::State& state)
{
    TWindowBench b;
    bench::Floor_Read_File(state, MQTT_Topic_Layout(), b.file,
                           {{MQTT_Pub_Col_Count, MQTT_Topic_Rows}, {MQTT_Sub_Col_Count, MQTT_Topic_Rows}});
}
BENCHMARK(BM_Floor_ReadFile)->Unit(benchmark::kMillisecond);

void BM_Show(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Show(state, b.win,
                      [&] { return b.win->ACG_Sub->GetCellEx(msMnemonic, MQTT_Topic_Rows) == u"Topic number 1024"; });
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

void BM_Floor_NumberPass(benchmark::State& state)
{
    TWindowBench b;
    b.win->OnShow(b.win);
    const TGridCellTable pub(*b.win->ACG_Pub);
    const TGridCellTable sub(*b.win->ACG_Sub);
    bench::Floor_Number_Pass(state, {&pub, &sub}, {Pub_Checked, Sub_Checked});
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
    bench::Floor_Write_File(state, MQTT_Topic_Layout(), b.dir.File("floor.xml"), {&b.pub, &b.sub});
}
BENCHMARK(BM_Floor_WriteFile)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    TWindowBench b;
    bench::Bench_Save(state, b.win);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
