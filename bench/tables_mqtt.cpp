// The MQTT topics window with 1024 + 1024 full rows: showing (the reset, the hidden columns and
// the reading of the file into both grids), the check and the save on OK, each beside its floor
// in the same run (bench/table_window_floors.h). Goals: showing within 3x of reading the file into
// plain tables, the check within 2x of one GetCellEx and number-rule pass over the checked cells,
// the save within 1.5x of Write_Table_File of the same cells.
#include "bench/table_window_floors.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/runtime/convert.h"
#include "tables/mqtt_set_topic.h"
#include "tables/mqtt_topic_file.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace gw {
namespace {

using bench::TBenchDir;
using bench::TTableShape;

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

const bool Registered = (bench::Register_Window_Benches<TFMQTT_Set_Topic>({
                             .Folder = "mqtt-topics",
                             .File_Name = "MQTT_Set_Topic.xml",
                             .Layout = &MQTT_Topic_Layout(),
                             .Full_Tables =
                                 [] {
                                     return std::vector<TStringTable>{Full_Topic_Table(false), Full_Topic_Table(true)};
                                 },
                             .Shapes = {{MQTT_Pub_Col_Count, MQTT_Topic_Rows}, {MQTT_Sub_Col_Count, MQTT_Topic_Rows}},
                             .Open =
                                 [](const TBenchDir&, const String& File) {
                                     ProgramState.Path_MQTT_Set_Topic = File;
                                     Application->CreateForm(FMQTT_Set_Topic);
                                     return FMQTT_Set_Topic;
                                 },
                             .Grids =
                                 [](TFMQTT_Set_Topic& W) {
                                     return std::vector<TBaseGrid*>{W.ACG_Pub, W.ACG_Sub};
                                 },
                             .Checked = {Pub_Checked, Sub_Checked},
                             .Read =
                                 [](TFMQTT_Set_Topic& W) {
                                     return W.ACG_Sub->GetCellEx(msMnemonic, MQTT_Topic_Rows) == u"Topic number 1024";
                                 },
                         }),
                         true);

}  // namespace
}  // namespace gw
