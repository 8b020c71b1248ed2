// Benchmarks of the configuration image and of table files: build and save bank.bin for a full
// configuration; save and load a 2,000-row table file through the table-file helper.
#include "bench/bench_dir.h"
#include "core/bank_image.h"
#include "core/par_gen_file.h"
#include "core/slaves_file.h"
#include "core/table_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"

#include <benchmark/benchmark.h>

namespace gw {
namespace {

using BenchDir = bench::TBenchDir;

// A slaves-shaped table of Rows data rows, every cell filled.
TStringTable FilledTable(Integer Rows)
{
    // Row 0 stays free of data, so the table needs one row more than it has data rows: 2000 data
    // rows make 2001.
    TStringTable table(Slaves_Col_Count, Rows + 1);
    for (Integer row = 1; row <= Rows; ++row) {
        table.SetCellEx(0, row, IntToStr(row));
        table.SetCellEx(scEnable, row, u"Y");
        table.SetCellEx(scIP_Address, row, u"10." + IntToStr(row / 250) + u"." + IntToStr(row % 250) + u".1");
        for (Integer col = scStart_Input; col < scDim_Header_T_O; ++col)
            table.SetCellEx(col, row, IntToStr(row * 7 % 1000));
        table.SetCellEx(scDim_Header_T_O, row, u"Default");
        table.SetCellEx(scDim_Header_O_T, row, u"4");
        table.SetCellEx(scMnemonic, row, u"Slave number " + IntToStr(row));
    }
    return table;
}

// The two input files are written once, before the loop, so the time covers only building the
// image from the folder and saving it back there. One image object and one document serve all
// passes.
void BM_BuildAndSaveBank(benchmark::State& state)
{
    BenchDir conf("core-image-bank");
    TXMLDocument doc;
    TParGenTexts values = ParGen_Window_Defaults();
    values[pgMaster_EN_GAT] = u"1";
    values[pgEthernet_EN_GAT] = u"1";
    Write_ParGen(doc, conf.File("ParGen.xml"), values);
    Write_Slaves_File(doc, conf.File("EtherNetIP_Master_Rules.xml"), FilledTable(Slaves_Data_Rows));
    TBankImage bank;
    for (auto _ : state) {
        bank.Build_Bank(doc, conf.Dir());
        bank.Save_Bank(conf.Dir());
        benchmark::DoNotOptimize(bank.Image().data());
    }
}
BENCHMARK(BM_BuildAndSaveBank)->Unit(benchmark::kMicrosecond);

void BM_SaveTableFile2000(benchmark::State& state)
{
    BenchDir dir("core-image-save");
    const TStringTable table = FilledTable(2000);
    const TCellTable* tables[] = {&table};
    TXMLDocument doc;
    for (auto _ : state) Write_Table_File(doc, dir.File("table.xml"), Slaves_File_Layout(), tables);
}
BENCHMARK(BM_SaveTableFile2000)->Unit(benchmark::kMillisecond);

// The inner block writes the file and drops its table and document before the timing starts, so
// the loop reads into objects of its own. From the second pass on, the file is loaded over a table
// already loaded once.
void BM_LoadTableFile2000(benchmark::State& state)
{
    BenchDir dir("core-image-load");
    {
        const TStringTable table = FilledTable(2000);
        const TCellTable* tables[] = {&table};
        TXMLDocument doc;
        Write_Table_File(doc, dir.File("table.xml"), Slaves_File_Layout(), tables);
    }
    // Same size as the table written above: 2000 data rows and row 0, so the last row read below
    // is 2000.
    TStringTable table(Slaves_Col_Count, 2001);
    TCellTable* tables[] = {&table};
    TXMLDocument doc;
    for (auto _ : state) {
        Read_Table_File(doc, dir.File("table.xml"), Slaves_File_Layout(), tables);
        benchmark::DoNotOptimize(table.GetCellEx(scMnemonic, 2000));
    }
}
BENCHMARK(BM_LoadTableFile2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
