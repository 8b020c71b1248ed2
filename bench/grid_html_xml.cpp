// The string grid's HTML and XML exchange at scale, on 100,000 of the generator's rows (shared/
// bench/gen_grid_csv.py):
// - SaveToHTMLString against concatenating the same texts and the same tags with one style class
//   from a plain vector of rows (goal: within 2x; the export asks each cell's look and finds its
//   class in a hash, never by searching a list);
// - LoadFromXML of the grid's own XML file against pugixml parsing the same file and walking it,
//   every field's text turned into UTF-16 and kept in a vector of rows (goal: within 2x); the
//   loaded cells must hash as the generator's rows (line breaks as the grid keeps them, CR LF).
// The floor and the grid take turns for a few rounds and each keeps its best.
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace gw;
using bench::Milliseconds;
using bench::TRows;

constexpr std::size_t kRows = 100'000;
constexpr Integer kCols = 10;

// Line breaks as the grid keeps a multi-line cell: CR LF.
String CrLf(const String& Text)
{
    String out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'\n' && (i == 0 || Text[i - 1] != u'\r')) out += u'\r';
        out += Text[i];
    }
    return out;
}

std::unique_ptr<TExtStringGrid> FilledGrid(const TRows& Rows)
{
    auto grid = bench::NewBenchGrid(kCols, Rows.size());
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetGridCell(c, Integer(r), CrLf(Rows[r][std::size_t(c)]));
    return grid;
}

std::string Digest(const std::function<String(Integer, Integer)>& Cell)
{
    uint32_t crc = 0;
    for (Integer r = 0; r < Integer(kRows); ++r) {
        std::string canonical;
        for (Integer c = 0; c < kCols; ++c) canonical += StringToUtf8(Cell(c, r)) + '\x1f';
        crc = bench::Crc32(canonical + '\x1e', crc);
    }
    char digest[16];
    std::snprintf(digest, sizeof digest, "%08x", crc);
    return digest;
}

void BM_GridHtml_Save(benchmark::State& state)
{
    THarness harness;
    TRows rows = bench::GeneratorRows(kRows);
    for (auto& row : rows)
        for (auto& cell : row) cell = CrLf(cell);
    auto grid = FilledGrid(rows);
    double floorMs = 1e300, gridMs = 1e300;
    size_t floorSize = 0, gridSize = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            floorMs = std::min(floorMs, Milliseconds([&] {
                                   String html = u"<style>\r\n.c0 {font-size:8pt;font-family: Tahoma}\r\n</style>\r\n"
                                                 u"<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  "
                                                 u"WIDTH=\"100%\">\r\n";
                                   for (const auto& row : rows) {
                                       html += u"<TR>\r\n";
                                       for (const String& cell : row) {
                                           html += u"<TD class=\"c0\">";
                                           html += cell;
                                           html += u"</td>\r\n";
                                       }
                                       html += u"</TR>\r\n";
                                   }
                                   html += u"</TABLE>\r\n";
                                   floorSize = html.size();
                                   benchmark::DoNotOptimize(html);
                               }));
            gridMs = std::min(gridMs, Milliseconds([&] { gridSize = grid->SaveToHTMLString(String()).size(); }));
        }
    }
    state.counters["html_kchars"] = double(gridSize) / 1000;
    state.counters["html_floor_kchars"] = double(floorSize) / 1000;
    state.counters["html_floor_ms"] = floorMs;
    state.counters["html_grid_ms"] = gridMs;
    state.counters["html_x"] = gridMs / floorMs;
}
BENCHMARK(BM_GridHtml_Save)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GridXml_Load(benchmark::State& state)
{
    THarness harness;
    const TRows& rows = bench::GeneratorRows(kRows);
    const auto file = std::filesystem::temp_directory_path() / "gw_bench_grid_rows.xml";
    const String fileName = Utf8ToString(file.string());
    {
        auto source = FilledGrid(rows);
        source->XMLEncoding = u"UTF-8";
        source->QuoteEmptyCells = false;
        source->SaveToXML(fileName, u"rows", u"row", nullptr, true);
    }
    const std::string expected = Digest([&](Integer c, Integer r) { return CrLf(rows[size_t(r)][size_t(c)]); });
    double floorMs = 1e300, gridMs = 1e300;
    std::string digest;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            TRows floor;
            floorMs = std::min(floorMs, Milliseconds([&] {
                                   const std::string bytes = FileToBytes(fileName);
                                   pugi::xml_document document;
                                   document.load_buffer(bytes.data(), bytes.size());
                                   for (pugi::xml_node row : document.document_element().children()) {
                                       floor.emplace_back();
                                       for (pugi::xml_node field : row.children())
                                           floor.back().push_back(Utf8ToString(field.child_value()));
                                   }
                               }));
            if (floor.size() != kRows) state.SkipWithError("the floor read another number of rows");
            auto grid = bench::NewBenchGrid(kCols, 1);
            grid->SaveFixedCells = false;
            grid->QuoteEmptyCells = false;
            gridMs = std::min(gridMs, Milliseconds([&] { grid->LoadFromXML(fileName); }));
            digest = Digest([&](Integer c, Integer r) { return grid->GetGridCell(c, r); });
        }
    }
    std::filesystem::remove(file);
    if (digest != expected) state.SkipWithError("the loaded cells differ from the generator's rows");
    state.counters["xml_floor_ms"] = floorMs;
    state.counters["xml_grid_ms"] = gridMs;
    state.counters["xml_x"] = gridMs / floorMs;
}
BENCHMARK(BM_GridXml_Load)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
