// The string grid's file exchange at scale, on 100,000 of the generator's rows (shared/bench/
// gen_grid_csv.py), each result checked against Python's csv module:
// - LoadFromCSV of the generator's file against reading, decoding and splitting the same file
//   with a plain quote-aware loop (goal: within 1.5x); the cells must hash as Python's reading
//   with skipinitialspace (its fields lose their leading blanks; plain Python gives the
//   generator's digest_file_order);
// - SaveToCSV of those cells against writing the same fields with the same quoting to the same
//   kind of file (goal: within 1.5x); the saved file must read in Python as those cells;
// - LoadFromBinStream of the grid's cell stream against ReadCellStream of the same bytes (goal:
//   within 2x).
// Line breaks are compared as the grid keeps them (CR LF; a saved field's vertical tab is one).
// The floor and the grid take turns for a few rounds and each keeps its best.
#include "bench/cell_figures.h"
#include "bench/grid_rows.h"
#include "grid/exchange/cell_stream.h"
#include "grid/exchange/csv_text.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/files.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

using namespace gw;
using bench::Milliseconds;
using bench::TRows;

constexpr std::size_t kRows = 100'000;
constexpr Integer kCols = 10;

std::filesystem::path CsvFile()
{
    bench::GeneratorRows(kRows);  // makes the file once and checks it
    return std::filesystem::temp_directory_path() / ("gw_bench_grid_rows_" + std::to_string(kRows) + ".csv");
}

String FileName(const std::filesystem::path& File) { return Utf8ToString(File.string()); }

// Python's digests of a file: "plain" as csv.reader gives the rows, "skip" with skipinitialspace
// and every line break (and vertical tab) as CR LF, "blank" the fields that start with a blank.
std::map<std::string, std::string> PythonDigests(const std::filesystem::path& File, const std::string& Encoding)
{
    const std::filesystem::path script = File.string() + ".digest.py";
    std::ofstream(script) << "import csv, re, sys, zlib\n"
                             "def digest(rows):\n"
                             "    crc = 0\n"
                             "    for row in rows:\n"
                             "        crc = zlib.crc32(('\\x1f'.join(row) + '\\x1f\\x1e').encode('utf-8', 'surrogatepass'), crc)\n"
                             "    return '%08x' % (crc & 0xFFFFFFFF)\n"
                             "def crlf(x):\n"
                             "    return re.sub('\\r\\n|\\r|\\n|\\x0b', '\\r\\n', x)\n"
                             "def rows(**kw):\n"
                             "    with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:\n"
                             "        return list(csv.reader(f, **kw))\n"
                             "plain = rows()\n"
                             "skip = rows(skipinitialspace=True)\n"
                             "print('plain=' + digest(plain))\n"
                             "print('skip=' + digest([[crlf(x) for x in row] for row in skip]))\n"
                             "print('blank=%d' % sum(1 for row in plain for x in row if x.startswith(' ')))\n";
    std::map<std::string, std::string> digests;
    FILE* out = popen(("python3 '" + script.string() + "' '" + File.string() + "' " + Encoding).c_str(), "r");
    char line[256];
    while (out && fgets(line, sizeof line, out)) {
        std::string s(line);
        if (const auto eq = s.find('='); eq != std::string::npos) digests[s.substr(0, eq)] = s.substr(eq + 1, 8);
    }
    if (out) pclose(out);
    std::filesystem::remove(script);
    return digests;
}

std::string Meta(const std::string& Key)
{
    std::ifstream file(CsvFile().string() + ".meta");
    for (std::string line; std::getline(file, line);)
        if (line.rfind(Key + "=", 0) == 0) return line.substr(Key.size() + 1);
    return {};
}

// The generator's digest of a grid's cells.
std::string GridDigest(TExtStringGrid& Grid)
{
    uint32_t crc = 0;
    for (Integer r = 0; r < Integer(kRows); ++r) {
        std::string canonical;
        for (Integer c = 0; c < kCols; ++c) canonical += StringToUtf8(Grid.GetGridCell(c, r)) + '\x1f';
        crc = bench::Crc32(canonical + '\x1e', crc);
    }
    char digest[16];
    std::snprintf(digest, sizeof digest, "%08x", crc);
    return digest;
}

std::unique_ptr<TExtStringGrid> NewGrid()
{
    auto grid = std::make_unique<TExtStringGrid>(nullptr);
    grid->SetColCount(kCols);
    grid->SetRowCount(2);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    return grid;
}

// Records of a UTF-16 text split at commas and line ends outside quotes, doubled quotes
// collapsed: what any reader of the file has to do.
TRows SplitPlain(const String& Text)
{
    TRows rows(1);
    String field;
    bool quoted = false;
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < Text.size() && Text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.back().push_back(std::move(field));
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            rows.back().push_back(std::move(field));
            field.clear();
            if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

void BM_GridCsv_LoadAndSave(benchmark::State& state)
{
    THarness harness;
    const std::filesystem::path file = CsvFile();
    const std::map<std::string, std::string> python = PythonDigests(file, "utf-8");
    if (python.at("plain") != Meta("digest_file_order")) state.SkipWithError("Python reads another file");
    const std::filesystem::path saved = std::filesystem::temp_directory_path() / "gw_bench_grid_saved.csv";
    double loadFloorMs = 1e300, loadGridMs = 1e300, saveFloorMs = 1e300, saveGridMs = 1e300;
    std::string loadedDigest, savedDigest;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            TRows floor;
            loadFloorMs = std::min(loadFloorMs, Milliseconds([&] {
                                       floor = SplitPlain(DecodeTextBytes(FileToBytes(FileName(file))));
                                   }));
            if (floor.size() != kRows) state.SkipWithError("the floor split another number of records");
            floor = TRows();
            auto grid = NewGrid();
            loadGridMs = std::min(loadGridMs, Milliseconds([&] { grid->LoadFromCSV(FileName(file)); }));
            loadedDigest = GridDigest(*grid);

            // The same fields from a plain vector of rows, with the same quoting, written to the
            // same kind of file.
            for (Integer r = 0; r < grid->RowCount(); ++r) {
                floor.emplace_back();
                for (Integer c = 0; c < kCols; ++c) floor.back().push_back(grid->GetGridCell(c, r));
            }
            const TCsvDialect dialect{.Delimiter = u','};
            saveFloorMs = std::min(saveFloorMs, Milliseconds([&] {
                                       String text;
                                       for (const auto& row : floor) {
                                           for (size_t c = 0; c < row.size(); ++c) {
                                               if (c > 0) text += u',';
                                               AppendCsvField(text, row[c], dialect);
                                           }
                                           text += u"\r\n";
                                       }
                                       WriteFileAtomic(FileName(saved), EncodeTextBytes(text, TTextEncoding::Utf8, true));
                                   }));
            saveGridMs = std::min(saveGridMs, Milliseconds([&] { grid->SaveToCSV(FileName(saved), true); }));
        }
    }
    savedDigest = PythonDigests(saved, "utf-8-sig").at("skip");
    if (loadedDigest != python.at("skip")) state.SkipWithError("the loaded cells differ from Python's reading");
    if (savedDigest != python.at("skip")) state.SkipWithError("the saved file differs from Python's reading");
    std::filesystem::remove(saved);
    state.counters["csv_load_floor_ms"] = loadFloorMs;
    state.counters["csv_load_grid_ms"] = loadGridMs;
    state.counters["csv_load_x"] = loadGridMs / loadFloorMs;
    state.counters["csv_save_floor_ms"] = saveFloorMs;
    state.counters["csv_save_grid_ms"] = saveGridMs;
    state.counters["csv_save_x"] = saveGridMs / saveFloorMs;
    state.counters["blank_fields"] = std::stod(python.at("blank"));
}
BENCHMARK(BM_GridCsv_LoadAndSave)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GridBinStream_Load(benchmark::State& state)
{
    THarness harness;
    const TRows& rows = bench::GeneratorRows(kRows);
    auto source = NewGrid();
    source->SetRowCount(Integer(kRows));
    for (std::size_t r = 0; r < kRows; ++r)
        for (Integer c = 0; c < kCols; ++c) source->SetGridCell(c, Integer(r), rows[r][std::size_t(c)]);
    TMemoryStream stream;
    source->SaveToBinStream(&stream);
    source.reset();
    const std::string bytes(stream.Bytes());
    double floorMs = 1e300, gridMs = 1e300;
    std::string digest;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            floorMs = std::min(floorMs, Milliseconds([&] { benchmark::DoNotOptimize(ReadCellStream(bytes)); }));
            auto grid = NewGrid();
            stream.SetPosition(0);
            gridMs = std::min(gridMs, Milliseconds([&] { grid->LoadFromBinStream(&stream); }));
            digest = GridDigest(*grid);
        }
    }
    if (digest != Meta("digest_file_order")) state.SkipWithError("the grid's cells differ from the file");
    state.counters["stream_mb"] = double(bytes.size()) / (1 << 20);
    state.counters["bin_floor_ms"] = floorMs;
    state.counters["bin_grid_ms"] = gridMs;
    state.counters["bin_x"] = gridMs / floorMs;
}
BENCHMARK(BM_GridBinStream_Load)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
