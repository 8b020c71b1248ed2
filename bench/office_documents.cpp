// The word-processing document stand-in at n and 4n, so that the growth can be read off: a grid
// exported as a table (each cell's text put in and aligned, as the grid's export does, then the
// document saved) and a report of many lines typed at once. Both should take about 4x as long
// for 4x the rows or lines.
#include "platform/office/docx_document.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gw;

constexpr Integer kCols = 5;

void BM_DocxTableExport(benchmark::State& state)
{
    const auto rows = Integer(state.range(0));
    for (auto _ : state) {
        auto doc = TDocxDocument::New();
        const Integer table = doc->AddTable(0, rows, kCols);
        for (Integer r = 1; r <= rows; ++r)
            for (Integer c = 1; c <= kCols; ++c) {
                doc->CellInsertAfter(table, r, c, u"Cell text 1234");
                doc->SetCellAlignment(table, r, c, 2);
            }
        benchmark::DoNotOptimize(doc->Save());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DocxTableExport)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_DocxTypeLines(benchmark::State& state)
{
    String text;
    const String line = u"A line of the report, with a \u0444\u0438\u043B\u044C\u0442\u0440 and a\ttab\r\n";
    for (int64_t i = 0; i < state.range(0); ++i) text += line;
    for (auto _ : state) {
        auto doc = TDocxDocument::New();
        Integer pos = 0;
        doc->TypeText(pos, text);
        benchmark::DoNotOptimize(pos);
    }
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_DocxTypeLines)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
