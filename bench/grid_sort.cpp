// The string grid's loading and sorts at scale, on the generator's rows (shared/bench/
// gen_grid_csv.py), each result checked against the generator's digests:
// - loading: the same parse of the file, its cells written into the grid or into a plain vector
//   of rows (goal: within 1.5x), and the memory the cells take in both (goal: within 1.5x);
// - sorting 100,000 and 1,000,000 rows by column 2 (alphabetic, automatic) and column 0 (numeric,
//   automatic), Full off, against the plain floor: a vector of rows stable-sorted by the column's
//   text, or by its number converted once per row (goal: within 2x).
// The floor and the grid take turns for a few rounds. The loading keeps each one's best; the sorts
// give the median of five rounds, and the ratio is the median of each round's own (the machine is
// shared, so a round's floor and grid see about the same load).
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/cell_number.h"
#include "grid/model/row_compare.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace gw;
using bench::HeapInUse;
using bench::Milliseconds;
using bench::TRows;

constexpr std::size_t kRows = 100'000;
constexpr Integer kCols = 10;

const TRows& Rows(std::size_t Count = kRows)
{
    static std::map<std::size_t, TRows> rows;
    auto it = rows.find(Count);
    if (it == rows.end()) it = rows.emplace(Count, bench::GeneratorRows(Count)).first;
    return it->second;
}

std::map<std::string, std::string> Meta(std::size_t Count = kRows)
{
    std::map<std::string, std::string> meta;
    std::ifstream file(std::filesystem::temp_directory_path() /
                       ("gw_bench_grid_rows_" + std::to_string(Count) + ".csv.meta"));
    for (std::string line; std::getline(file, line);)
        if (auto eq = line.find('='); eq != std::string::npos) meta[line.substr(0, eq)] = line.substr(eq + 1);
    return meta;
}

// The generator's digest of rows in the order a cell reader gives them.
template <class Cell>
std::string Digest(std::size_t Count, Cell CellText)
{
    uint32_t crc = 0;
    for (std::size_t r = 0; r < Count; ++r) {
        std::string canonical;
        for (Integer c = 0; c < kCols; ++c) canonical += StringToUtf8(CellText(c, r)) + '\x1f';
        crc = bench::Crc32(canonical + '\x1e', crc);
    }
    char digest[16];
    std::snprintf(digest, sizeof digest, "%08x", crc);
    return digest;
}

std::string GridDigest(TExtStringGrid& Grid)
{
    return Digest(std::size_t(Grid.RowCount()), [&](Integer C, std::size_t R) { return Grid.GetGridCell(C, Integer(R)); });
}

std::string FloorDigest(const TRows& Floor)
{
    return Digest(Floor.size(), [&](Integer C, std::size_t R) { return Floor[R][std::size_t(C)]; });
}

std::unique_ptr<TExtStringGrid> NewGrid(std::size_t Count = kRows) { return bench::NewBenchGrid(kCols, Count); }

std::unique_ptr<TExtStringGrid> LoadGrid(std::size_t Count)
{
    auto grid = NewGrid(Count);
    const TRows& rows = Rows(Count);
    for (std::size_t r = 0; r < Count; ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetGridCell(c, Integer(r), rows[r][std::size_t(c)]);
    return grid;
}

// The generator's file as it lies on disk.
std::string CsvText()
{
    Rows();
    std::ifstream in(std::filesystem::temp_directory_path() / ("gw_bench_grid_rows_" + std::to_string(kRows) + ".csv"),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_GridSort_LoadAndMemory(benchmark::State& state)
{
    THarness harness;
    const std::string text = CsvText();
    const std::string fileOrder = Meta()["digest_file_order"];
    double floorMs = 1e300, gridMs = 1e300, floorMb = 0, gridMb = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            // The same parse, its cells into a vector of rows or into the grid.
            std::size_t before = HeapInUse();
            TRows floor;
            floorMs = std::min(floorMs, Milliseconds([&] {
                                   auto records = bench::ParseCsv(text);
                                   floor.reserve(records.size());
                                   for (const auto& record : records) {
                                       floor.emplace_back();
                                       floor.back().reserve(record.size());
                                       for (const auto& field : record) floor.back().push_back(Utf8ToString(field));
                                   }
                               }));
            floorMb = double(HeapInUse() - before) / (1 << 20);
            if (FloorDigest(floor) != fileOrder) state.SkipWithError("the floor's rows differ from the file");
            floor = TRows();
            auto grid = NewGrid();
            before = HeapInUse();
            gridMs = std::min(gridMs, Milliseconds([&] {
                                  auto records = bench::ParseCsv(text);
                                  for (std::size_t r = 0; r < records.size(); ++r)
                                      for (std::size_t c = 0; c < records[r].size(); ++c)
                                          grid->SetGridCell(Integer(c), Integer(r), Utf8ToString(records[r][c]));
                              }));
            gridMb = double(HeapInUse() - before) / (1 << 20);
            if (GridDigest(*grid) != fileOrder) state.SkipWithError("the grid's rows differ from the file");
        }
    }
    state.counters["load_floor_ms"] = floorMs;
    state.counters["load_grid_ms"] = gridMs;
    state.counters["load_x"] = gridMs / floorMs;
    state.counters["floor_mb"] = floorMb;
    state.counters["grid_mb"] = gridMb;
    state.counters["mem_x"] = gridMb / floorMb;
}
BENCHMARK(BM_GridSort_LoadAndMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A text's number the plain way: its units narrowed (a number is ASCII) and read by from_chars; 0
// where it does not convert.
double PlainNumber(const String& Text)
{
    char buffer[64];
    if (Text.size() >= sizeof buffer) return 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] > 0x7F) return 0;
        buffer[i] = char(Text[i]);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + Text.size(), value);
    return error == std::errc() && end == buffer + Text.size() ? value : 0;
}

// The floor: the rows stable-sorted by the column's text in code-unit order, or by its number
// (converted once per row, 0 where it does not convert).
void FloorSort(TRows& Floor, Integer Col, bool Numeric)
{
    const std::size_t col = std::size_t(Col);
    if (!Numeric) {
        std::stable_sort(Floor.begin(), Floor.end(), [col](const auto& A, const auto& B) { return A[col] < B[col]; });
        return;
    }
    std::vector<std::pair<double, std::size_t>> keys(Floor.size());
    for (std::size_t r = 0; r < Floor.size(); ++r) {
        keys[r] = {PlainNumber(Floor[r][col]), r};
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    TRows sorted;
    sorted.reserve(Floor.size());
    for (const auto& key : keys) sorted.push_back(std::move(Floor[key.second]));
    Floor = std::move(sorted);
}

double Median(std::vector<double> Values)
{
    std::nth_element(Values.begin(), Values.begin() + std::ptrdiff_t(Values.size() / 2), Values.end());
    return Values[Values.size() / 2];
}

// One column of Count rows sorted by one format (ssAutomatic: AutoFormat on), ascending, Full off.
void SortColumn(benchmark::State& state, std::size_t Count, Integer Col, TSortStyle Style, const char* DigestKey)
{
    THarness harness;
    // The digests are the generator's, written with the rows: read once the rows were made (the
    // first run at a count makes them).
    Rows(Count);
    const std::string sorted = Meta(Count)[DigestKey];
    const bool numeric = Col == 0;
    std::vector<double> floorMs, gridMs, ratios;
    Integer compares = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            TRows floor = Rows(Count);
            floorMs.push_back(Milliseconds([&] { FloorSort(floor, Col, numeric); }));
            if (FloorDigest(floor) != sorted) state.SkipWithError("the floor's order differs from the generator's");
            floor = TRows();
            auto grid = LoadGrid(Count);
            grid->SortSettings()->Full = false;
            grid->SortSettings()->AutoFormat = Style == ssAutomatic;
            if (Style != ssAutomatic)
                grid->OnGetFormat = [Style](TObject*, Integer, TSortStyle& AStyle, String&, String&) { AStyle = Style; };
            gridMs.push_back(Milliseconds([&] { grid->Sort(Col, sdAscending); }));
            ratios.push_back(gridMs.back() / floorMs.back());
            compares = grid->Compares;
            if (GridDigest(*grid) != sorted) state.SkipWithError("the grid's order differs from the generator's");
        }
    }
    state.counters["sort_floor_ms"] = Median(floorMs);
    state.counters["sort_grid_ms"] = Median(gridMs);
    state.counters["sort_x"] = Median(ratios);
    state.counters["compares"] = double(compares);
}

void BM_GridSort_Column2Alphabetic(benchmark::State& state)
{
    SortColumn(state, std::size_t(state.range(0)), 2, ssAlphabetic, "digest_sorted_col2");
}
BENCHMARK(BM_GridSort_Column2Alphabetic)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GridSort_Column0Numeric(benchmark::State& state)
{
    SortColumn(state, std::size_t(state.range(0)), 0, ssNumeric, "digest_sorted_col0");
}
BENCHMARK(BM_GridSort_Column0Numeric)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GridSort_Column0Automatic(benchmark::State& state)
{
    SortColumn(state, std::size_t(state.range(0)), 0, ssAutomatic, "digest_sorted_col0");
}
BENCHMARK(BM_GridSort_Column0Automatic)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GridSort_Column2Automatic(benchmark::State& state)
{
    SortColumn(state, std::size_t(state.range(0)), 2, ssAutomatic, "digest_sorted_col2");
}
BENCHMARK(BM_GridSort_Column2Automatic)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
