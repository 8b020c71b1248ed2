// How the operations on many rows scale (removing, hiding, selecting, auto-sizing, outlining and
// grouping): each at 16,000 and 64,000 of the generator's rows (shared/bench/gen_grid_csv.py),
// beside a floor doing the same change on a plain vector of rows in the same run. Goals: at 4x the
// rows within 5x the time (linear with slack), and within 3x of the floor at 64,000 rows. The rows
// shown afterwards are checked against the floor's.
//
// Each figure is the median of five rounds; the grid and the floor take turns. Memory freed in one
// round is kept for the next (see KeepFreedHeap), so both sides work on pages the process already
// has: what a fresh page costs the first time it is touched is the system's, not the operation's.
//
// The figures, each for the grid and for its floor:
// - grid_16k_ms, grid_64k_ms, floor_64k_ms, scale_4x (grid 64k / grid 16k), floor_scale_4x and
//   floor_x (grid 64k / floor 64k): warm, timed right after the untimed preparation (loading the
//   grid, or copying the floor's rows, then the operation's own setup). That preparation has just
//   written every row, so whatever of it the caches hold is there when the timing starts: all of a
//   16,000-row grid (some 8 MB) and only part of a 64,000-row one (some 30 MB), the same for the
//   page-table entries of the TLB. Part of scale_4x is that head start, not the operation.
// - grid_16k_cold_ms, grid_64k_cold_ms, floor_64k_cold_ms, scale_cold_4x, floor_scale_cold_4x and
//   floor_x_cold: the same, in rounds of their own, with the caches emptied between the
//   preparation and the timing (EvictCaches), so that both sizes start from memory alike.
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_node.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <unistd.h>
#include <vector>

namespace {

using namespace gw;
using bench::Milliseconds;
using bench::TRows;

constexpr Integer kCols = 10;

const TRows& Rows(std::size_t Count)
{
    static TRows small = bench::GeneratorRows(16'000), large = bench::GeneratorRows(64'000);
    return Count == 16'000 ? small : large;
}

std::unique_ptr<TExtStringGrid> LoadGrid(const TRows& Rows)
{
    auto grid = bench::NewBenchGrid(kCols, Rows.size() + 1);
    grid->SetFixedRows(1);
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetGridCell(c, Integer(r + 1), Rows[r][std::size_t(c)]);
    return grid;
}

bool SameRows(TExtStringGrid& Grid, const TRows& Floor)
{
    if (Grid.RowCount() != Integer(Floor.size()) + 1) return false;
    for (std::size_t r = 0; r < Floor.size(); ++r)
        for (Integer c = 0; c < Grid.ColCount() && c < Integer(Floor[r].size()); ++c)
            if (Grid.GetGridCell(c, Integer(r + 1)) != Floor[r][std::size_t(c)]) return false;
    return true;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// One operation: how the grid is prepared (untimed), what it does (timed), and the floor's; the
// floor's rows are what the grid shows afterwards, in the grid's columns from the first on.
struct TRemoval {
    std::function<void(TExtStringGrid&)> Prepare;
    std::function<void(TExtStringGrid&)> Remove;
    std::function<void(TRows&)> Floor;
    // The floor's own untimed preparation, matching the grid's (e.g. rows grouped or set aside).
    std::function<void(TRows&)> FloorPrepare = [](TRows&) {};
    // The rows both start from, loaded into the grid or copied for the floor.
    const TRows& (*Source)(std::size_t Count) = Rows;
    std::function<bool(TExtStringGrid&, const TRows&)> Same = SameRows;
};

// By default the C library hands a large free block at the top of its heap back to the system and
// raises that limit as it goes, so whether a round's memory is recycled or touched afresh depends
// on the size: the 16,000-row rounds reused the rounds before, the 64,000-row ones got fresh
// pages each time (some 7,700 faults for Group's 30 MB, 15-20 us each here), while the floor, run
// right after the previous round's grid was freed, reused its memory. Fixed limits keep every
// freed block for the rounds after the first, for the grid and the floor alike.
void KeepFreedHeap()
{
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

// Empties the caches (and the TLB) of what the preparation left: a buffer larger than the last
// level cache the system reports, read and written line by line twice. On this kind of machine the
// size reported is the whole package's, more than one core's share ever holds.
void EvictCaches()
{
    static std::vector<char> buffer = [] {
        const long reported = sysconf(_SC_LEVEL3_CACHE_SIZE);
        const std::size_t size = std::clamp<std::size_t>(reported > 0 ? std::size_t(reported) : 0, 64 << 20, 1 << 30);
        return std::vector<char>(size, 1);
    }();
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < buffer.size(); i += 64) ++buffer[i];
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

struct TFigures {
    double Grid16 = 0, Grid64 = 0, Floor16 = 0, Floor64 = 0;
};

// Rows a floor hides, contracts or takes out of view without deleting them: kept here, as the grid
// keeps them, and let go after the round's timing (the grid's go with the grid, untimed as well).
TRows& Aside()
{
    static TRows rows;
    return rows;
}

// One size's rounds, warm or cold: the median of the grid's and of the floor's times.
void MeasureRounds(benchmark::State& state, const TRemoval& Removal, std::size_t Count, bool Cold, TFigures& Figures)
{
    std::vector<double> gridMs, floorMs;
    for (int round = 0; round < 5; ++round) {
        TRows floor = Removal.Source(Count);
        Removal.FloorPrepare(floor);
        if (Cold) EvictCaches();
        floorMs.push_back(Milliseconds([&] { Removal.Floor(floor); }));
        Aside().clear();
        auto grid = LoadGrid(Removal.Source(Count));
        Removal.Prepare(*grid);
        if (Cold) EvictCaches();
        gridMs.push_back(Milliseconds([&] { Removal.Remove(*grid); }));
        if (!Removal.Same(*grid, floor)) state.SkipWithError("the grid's rows differ from the floor's");
    }
    (Count == 16'000 ? Figures.Grid16 : Figures.Grid64) = Median(gridMs);
    (Count == 16'000 ? Figures.Floor16 : Figures.Floor64) = Median(floorMs);
}

// The figures of one kind of rounds; Suffix "" for the warm ones, "_cold" for the cold ones.
void Report(benchmark::State& state, const TFigures& Figures, const std::string& Suffix)
{
    state.counters["grid_16k" + Suffix + "_ms"] = Figures.Grid16;
    state.counters["grid_64k" + Suffix + "_ms"] = Figures.Grid64;
    state.counters["scale" + Suffix + "_4x"] = Figures.Grid64 / Figures.Grid16;
    state.counters["floor_64k" + Suffix + "_ms"] = Figures.Floor64;
    // How the floor itself grows with the rows: what the machine's caches make of 4x the memory.
    state.counters["floor_scale" + Suffix + "_4x"] = Figures.Floor64 / Figures.Floor16;
    state.counters["floor_x" + Suffix] = Figures.Grid64 / Figures.Floor64;
}

void Measure(benchmark::State& state, const TRemoval& Removal)
{
    KeepFreedHeap();
    THarness harness;
    TFigures warm, cold;
    for (auto _ : state) {
        for (const std::size_t count : {std::size_t(16'000), std::size_t(64'000)}) {
            MeasureRounds(state, Removal, count, false, warm);
            MeasureRounds(state, Removal, count, true, cold);
        }
    }
    Report(state, warm, "");
    Report(state, cold, "_cold");
}

// Every second data row selected (the first, the third ...).
void SelectEverySecond(TExtStringGrid& Grid)
{
    Grid.MouseActions()->SetDisjunctRowSelect(true);
    for (Integer r = 1; r < Grid.RowCount(); r += 2) Grid.SetRowSelect(r, true);
}

template <class Keep>
void FloorKeep(TRows& Rows, Keep KeepRow)
{
    std::size_t to = 0;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        if (!KeepRow(r, Rows[r])) continue;
        if (to != r) Rows[to] = std::move(Rows[r]);
        ++to;
    }
    Rows.resize(to);
}

// The rows not kept go aside (Aside) instead of being deleted: hiding or contracting them.
template <class Keep>
void FloorSetAside(TRows& Rows, Keep KeepRow)
{
    TRows& aside = Aside();
    aside.reserve(Rows.size());
    std::size_t to = 0;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        if (!KeepRow(r, Rows[r])) {
            aside.push_back(std::move(Rows[r]));
            continue;
        }
        if (to != r) Rows[to] = std::move(Rows[r]);
        ++to;
    }
    Rows.resize(to);
}

// What stays of SelectEverySecond's rows once the selected ones go.
void FloorKeepUnselected(TRows& Rows)
{
    FloorKeep(Rows, [](std::size_t r, const auto&) { return r % 2 == 1; });
}

void BM_BulkRows_RemoveSelectedRows(benchmark::State& state)
{
    Measure(state, {.Prepare = SelectEverySecond,
                    .Remove = [](TExtStringGrid& G) { G.RemoveSelectedRows(); },
                    .Floor = FloorKeepUnselected});
}
BENCHMARK(BM_BulkRows_RemoveSelectedRows)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BulkRows_RemoveUnSelectedRows(benchmark::State& state)
{
    Measure(state, {.Prepare = SelectEverySecond,
                    .Remove = [](TExtStringGrid& G) { G.RemoveUnSelectedRows(); },
                    .Floor = [](TRows& R) { FloorKeep(R, [](std::size_t r, const auto&) { return r % 2 == 0; }); }});
}
BENCHMARK(BM_BulkRows_RemoveUnSelectedRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// The upper case of every UTF-16 unit, taken from the grid's own rule before any timing, so that
// the floor folds case with a plain lookup per unit (the word column is all in the BMP).
const std::vector<Char>& UpperUnits()
{
    static const std::vector<Char> table = [] {
        std::vector<Char> units(0x10000);
        for (std::size_t u = 0; u < units.size(); ++u) units[u] = AnsiUpperCase(String(1, Char(u)))[0];
        return units;
    }();
    return table;
}

// The word column: a few hundred distinct texts, so nearly every row goes.
void BM_BulkRows_RemoveDuplicates(benchmark::State& state)
{
    const std::vector<Char>& upper = UpperUnits();
    Measure(state, {.Prepare = [](TExtStringGrid&) {},
                    .Remove = [](TExtStringGrid& G) { G.RemoveDuplicates(2, false); },
                    .Floor = [&upper](TRows& R) {
                        std::unordered_set<String> kept;
                        String key;
                        FloorKeep(R, [&](std::size_t, const auto& Row) {
                            key = Row[2];
                            for (Char& c : key) c = upper[c];
                            return kept.insert(key).second;
                        });
                    }});
}
BENCHMARK(BM_BulkRows_RemoveDuplicates)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every data row selected one after another: the flags and the list of selected rows. The floor
// does what each call must: a row outside the rows is refused, only a flag that changes lists its
// row (no row is listed twice), and a cleared flag takes its row out of the list. The call's
// events are asked as plain function objects (the one before a change, which may refuse it, and
// the one after every call), and a changed row is repainted where there is a window; as in the
// grid's run, no handler is set and there is no window.
struct TFloorRowSelect {
    explicit TFloorRowSelect(std::size_t Rows) : Flags(Rows + 1) {}
    void Set(std::size_t Row, bool Value)
    {
        if (Row >= Flags.size()) throw std::out_of_range("row");
        const bool changes = bool(Flags[Row]) != Value;
        if (changes && OnSelect) {
            bool allow = true;
            OnSelect(Row, Value, allow);
            if (!allow) return;
        }
        if (changes) Change(Row, Value);
        if (OnSelected) OnSelected(Row);
    }
    void Change(std::size_t Row, bool Value)
    {
        if (Window) Repaint(Row);
        Flags[Row] = Value;
        if (Value) {
            Selected.push_back(Integer(Row));
        } else if (Selected.back() == Integer(Row)) {
            Selected.pop_back();
        } else if (Selected[First] == Integer(Row)) {
            ++First;  // the front goes without moving the rest
        } else {
            Selected.erase(std::find(Selected.begin() + std::ptrdiff_t(First), Selected.end(), Integer(Row)));
        }
    }
    void Keep()
    {
        benchmark::DoNotOptimize(Selected.data());
        benchmark::DoNotOptimize(Flags.data());
    }
    std::vector<char> Flags;
    std::vector<Integer> Selected;
    std::size_t First = 0;
    std::function<void(std::size_t Row, bool Value, bool& Allow)> OnSelect;
    std::function<void(std::size_t Row)> OnSelected;
    std::function<void(std::size_t Row)> Repaint;
    const void* Window = nullptr;
};

void SelectEveryRow(TExtStringGrid& Grid, bool Value)
{
    for (Integer r = 1; r < Grid.RowCount(); ++r) Grid.SetRowSelect(r, Value);
}

void FloorSelectEveryRow(TFloorRowSelect& Floor, std::size_t Rows, bool Value)
{
    for (std::size_t r = 1; r <= Rows; ++r) Floor.Set(r, Value);
}

void BM_BulkRows_SetRowSelectEveryRow(benchmark::State& state)
{
    Measure(state, {.Prepare = [](TExtStringGrid& G) { G.MouseActions()->SetDisjunctRowSelect(true); },
                    .Remove = [](TExtStringGrid& G) { SelectEveryRow(G, true); },
                    .Floor = [](TRows& R) {
                        TFloorRowSelect floor(R.size());
                        FloorSelectEveryRow(floor, R.size(), true);
                        floor.Keep();
                    }});
}
BENCHMARK(BM_BulkRows_SetRowSelectEveryRow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every data row selected, then selected again (each flag already set) and deselected from the
// top down or from the bottom up: neither may search the list of selected rows per row.
void MeasureSelectAgainThenDeselect(benchmark::State& state, bool Upwards)
{
    Measure(state, {.Prepare = [](TExtStringGrid& G) { G.MouseActions()->SetDisjunctRowSelect(true); },
                    .Remove = [Upwards](TExtStringGrid& G) {
                        SelectEveryRow(G, true);
                        SelectEveryRow(G, true);
                        for (Integer i = 1; i < G.RowCount(); ++i) G.SetRowSelect(Upwards ? G.RowCount() - i : i, false);
                    },
                    .Floor = [Upwards](TRows& R) {
                        TFloorRowSelect floor(R.size());
                        FloorSelectEveryRow(floor, R.size(), true);
                        FloorSelectEveryRow(floor, R.size(), true);
                        for (std::size_t i = 1; i <= R.size(); ++i) floor.Set(Upwards ? R.size() + 1 - i : i, false);
                        floor.Keep();
                    }});
}

void BM_BulkRows_SetRowSelectAgainThenDeselect(benchmark::State& state) { MeasureSelectAgainThenDeselect(state, false); }
BENCHMARK(BM_BulkRows_SetRowSelectAgainThenDeselect)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BulkRows_SetRowSelectAgainThenDeselectUpwards(benchmark::State& state)
{
    MeasureSelectAgainThenDeselect(state, true);
}
BENCHMARK(BM_BulkRows_SetRowSelectAgainThenDeselectUpwards)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every third data row checked, the checked ones removed.
void BM_BulkRows_RemoveCheckedRows(benchmark::State& state)
{
    Measure(state, {.Prepare = [](TExtStringGrid& G) {
                        for (Integer r = 1; r < G.RowCount(); ++r) G.AddCheckBox(0, r, r % 3 == 1, false);
                    },
                    .Remove = [](TExtStringGrid& G) { G.RemoveCheckedRows(0, true); },
                    .Floor = [](TRows& R) { FloorKeep(R, [](std::size_t r, const auto&) { return r % 3 != 0; }); }});
}
BENCHMARK(BM_BulkRows_RemoveCheckedRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every second data row selected and hidden; the floor sets the rows aside.
void BM_BulkRows_HideSelectedRows(benchmark::State& state)
{
    Measure(state, {.Prepare = SelectEverySecond,
                    .Remove = [](TExtStringGrid& G) { G.HideSelectedRows(); },
                    .Floor = [](TRows& R) { FloorSetAside(R, [](std::size_t r, const auto&) { return r % 2 == 1; }); }});
}
BENCHMARK(BM_BulkRows_HideSelectedRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every row sized to its lines: a height of its own for each row. With WordWrap on (the default)
// the grid wraps each cell's text in the cell's font at the column's width. Its floor does that
// the plain way: each text wrapped greedily at its spaces (a word wider than the room broken
// between characters, as the grid's edit-control look does) by adding up its characters'
// advances from a table of the grid's font taken beforehand, and the row's height from its
// longest cell. Two more are reported beside it: one that only counts line breaks (it measures
// no text; the floor of the sizing by lines below), and one that lays each text out with one
// pango layout in the grid's font (an empty text takes no line, as in the grid).
void AutoSizeFloor(TRows& R, Char Break)
{
    std::vector<Integer> heights;
    heights.reserve(R.size());
    for (const auto& row : R) {
        Integer lines = 1;
        for (const String& cell : row) lines = std::max(lines, Integer(std::count(cell.begin(), cell.end(), Break)) + 1);
        heights.push_back(4 + lines * 18);
    }
    benchmark::DoNotOptimize(heights.data());
}

class TWrapFloor {
public:
    // The room of the grid's normal cells, its font's line and the advance of every character the
    // rows hold, measured one by one in the grid's font before any timing.
    TWrapFloor(TExtStringGrid& Grid, std::initializer_list<const TRows*> AllRows)
        : m_room(Grid.DefaultColWidth() - 2 * Grid.XYOffset.X - 4),
          m_rowBase(Grid.TotalYOffset() + 2 * Grid.GridLineWidth() + 4), m_advances(0x10000, 0)
    {
        TBitmap measure;
        TCanvas& canvas = *measure.Canvas();
        canvas.SetFont(Grid.Font());
        m_line = canvas.TextHeight(u"gh");
        std::vector<bool> seen(0x10000);
        for (const TRows* rows : AllRows)
            for (const auto& row : *rows)
                for (const String& cell : row)
                    for (const Char c : cell) seen[c] = true;
        for (std::size_t c = 0x20; c < seen.size(); ++c) {
            const Char unit = Char(c);
            if (seen[c]) m_advances[c] = canvas.TextWidth(StringView(&unit, 1));
        }
    }

    void operator()(const TRows& R)
    {
        m_heights.clear();
        m_heights.reserve(R.size());
        for (const auto& row : R) {
            Integer lines = 0;
            for (const String& cell : row) lines = std::max(lines, Lines(cell));
            m_heights.push_back(m_rowBase + lines * m_line);
        }
        benchmark::DoNotOptimize(m_heights.data());
    }

    // The heights of the rows last sized.
    const std::vector<Integer>& Heights() const { return m_heights; }

private:
    // The lines of a text: none when empty; its paragraphs (split at CR, LF and CR LF, a final
    // break starting no line) wrapped.
    Integer Lines(StringView Text) const
    {
        if (Text.empty()) return 0;
        Integer lines = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= Text.size(); ++i) {
            if (i < Text.size() && Text[i] != u'\r' && Text[i] != u'\n') continue;
            if (i < Text.size() || start < i || lines == 0) lines += WrappedLines(Text.substr(start, i - start));
            if (i + 1 < Text.size() && Text[i] == u'\r' && Text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
        return lines;
    }

    Integer WrappedLines(StringView Text) const
    {
        Integer lines = 1;
        std::size_t start = 0;
        while (start < Text.size()) {
            Integer width = 0;
            std::size_t end = start, lastBreak = 0;
            for (; end < Text.size(); ++end) {
                width += m_advances[Text[end]];
                if (Text[end] == u' ')
                    lastBreak = end + 1;
                else if (width > m_room)
                    break;
            }
            if (end == Text.size()) break;
            start = lastBreak > start ? lastBreak : std::max(end, start + 1);
            while (start < Text.size() && Text[start] == u' ') ++start;
            if (start < Text.size()) ++lines;
        }
        return lines;
    }

    Integer m_room;
    Integer m_rowBase;
    Integer m_line = 0;
    std::vector<Integer> m_advances;
    std::vector<Integer> m_heights;
};

class TPangoWrapFloor {
public:
    // The font and the room of the grid's normal cells; everything set up once, outside the timing.
    explicit TPangoWrapFloor(TExtStringGrid& Grid)
    {
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m_fontMap), 96.0);
        m_layout = pango_layout_new(m_context);
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, StringToUtf8(Grid.Font()->ResolvedFamily()).c_str());
        pango_font_description_set_absolute_size(desc, double(std::abs(Grid.Font()->Height())) * PANGO_SCALE);
        pango_layout_set_font_description(m_layout, desc);
        pango_font_description_free(desc);
        // The text's room: the column less the offsets on both sides and the two pixels of margin.
        const Integer room = Grid.DefaultColWidth() - 2 * Grid.XYOffset.X - 4;
        pango_layout_set_width(m_layout, room * PANGO_SCALE);
        pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD);
        m_utf8.reserve(256);
    }
    ~TPangoWrapFloor()
    {
        g_object_unref(m_layout);
        g_object_unref(m_context);
        g_object_unref(m_fontMap);
    }
    TPangoWrapFloor(const TPangoWrapFloor&) = delete;
    TPangoWrapFloor& operator=(const TPangoWrapFloor&) = delete;

    void operator()(const TRows& R)
    {
        std::vector<Integer> heights;
        heights.reserve(R.size());
        for (const auto& row : R) {
            Integer lines = 0;
            for (const String& cell : row) {
                if (cell.empty()) continue;
                m_utf8.clear();
                AppendUtf8(cell, m_utf8);
                pango_layout_set_text(m_layout, m_utf8.data(), int(m_utf8.size()));
                lines = std::max(lines, Integer(pango_layout_get_line_count(m_layout)));
            }
            heights.push_back(4 + lines * 13);
        }
        benchmark::DoNotOptimize(heights.data());
    }

private:
    PangoFontMap* m_fontMap = pango_cairo_font_map_new();
    PangoContext* m_context = pango_font_map_create_context(m_fontMap);
    PangoLayout* m_layout = nullptr;
    std::string m_utf8;
};

// True when every row whose texts lie in U+0020..U+02FF and line breaks (each as wide as its characters, so the
// floor's advances add up as the grid's do) has the floor's height in the grid.
bool SameWrappedHeights(TExtStringGrid& Grid, const TRows& Rows, const std::vector<Integer>& Heights)
{
    if (Heights.size() != Rows.size()) return false;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        const bool simple = std::all_of(Rows[r].begin(), Rows[r].end(), [](const String& Cell) {
            return std::all_of(Cell.begin(), Cell.end(),
                               [](Char C) { return (C >= 0x20 && C < 0x300) || C == u'\r' || C == u'\n'; });
        });
        if (simple && Grid.RowHeights(Integer(r + 1)) != Heights[r]) return false;
    }
    return true;
}

// The grid beside the three floors. The word-wrap floor is the one of the goal (floor_x); the
// pango floor is set up on the first grid (its font and column width) and timed with the
// line-break floor in each round while the grid is prepared (untimed), so that each takes its
// turns with the grid.
void BM_BulkRows_AutoSizeRows(benchmark::State& state)
{
    std::unique_ptr<TWrapFloor> floor;
    {
        THarness harness;
        const auto grid = LoadGrid(TRows(1, std::vector<String>(kCols)));
        floor = std::make_unique<TWrapFloor>(*grid, std::initializer_list<const TRows*>{&Rows(16'000), &Rows(64'000)});
    }
    TWrapFloor& wrap = *floor;
    std::unique_ptr<TPangoWrapFloor> pango;
    std::vector<double> pango16, pango64, lines16, lines64;
    Measure(state, {.Prepare =
                        [&](TExtStringGrid& G) {
                            G.Multilinecells = true;
                            if (!pango) pango = std::make_unique<TPangoWrapFloor>(G);
                            const std::size_t count = std::size_t(G.RowCount() - 1);
                            std::vector<double>& pangoMs = count == 16'000 ? pango16 : pango64;
                            std::vector<double>& linesMs = count == 16'000 ? lines16 : lines64;
                            pangoMs.push_back(Milliseconds([&] { (*pango)(Rows(count)); }));
                            TRows rows = Rows(count);
                            linesMs.push_back(Milliseconds([&] { AutoSizeFloor(rows, u'\n'); }));
                        },
                    .Remove = [](TExtStringGrid& G) { G.AutoSizeRows(false, 4); },
                    .Floor = [&](TRows& R) { wrap(R); },
                    .Same = [&](TExtStringGrid& G, const TRows& R) {
                        return SameRows(G, R) && SameWrappedHeights(G, R, wrap.Heights());
                    }});
    const double grid64 = state.counters["grid_64k_ms"];
    state.counters["pango_floor_64k_ms"] = Median(pango64);
    state.counters["pango_floor_scale_4x"] = Median(pango64) / Median(pango16);
    state.counters["pango_floor_x"] = grid64 / Median(pango64);
    state.counters["lines_floor_64k_ms"] = Median(lines64);
    state.counters["lines_floor_x"] = grid64 / Median(lines64);
}
BENCHMARK(BM_BulkRows_AutoSizeRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// Without word wrap a row's height is its most lines (carriage returns) times one line's height.
void BM_BulkRows_AutoSizeRowsByLines(benchmark::State& state)
{
    Measure(state, {.Prepare =
                        [](TExtStringGrid& G) {
                            G.Multilinecells = true;
                            G.SetWordWrap(false);
                        },
                    .Remove = [](TExtStringGrid& G) { G.AutoSizeRows(false, 4); },
                    .Floor = [](TRows& R) { AutoSizeFloor(R, u'\r'); }});
}
BENCHMARK(BM_BulkRows_AutoSizeRowsByLines)->Iterations(1)->Unit(benchmark::kMillisecond);

// A node on every second data row over it and the next. The floor records each node (its row, its
// rows and whether it is open) and, contracting them, sets the rows they hide aside.
void AddNodes(TExtStringGrid& Grid)
{
    for (Integer r = 1; r + 1 < Grid.RowCount(); r += 2) Grid.AddNode(r, 2);
}

void BM_BulkRows_AddNodesContractAll(benchmark::State& state)
{
    Measure(state, {.Prepare = [](TExtStringGrid&) {},
                    .Remove = [](TExtStringGrid& G) {
                        AddNodes(G);
                        G.ContractAll();
                    },
                    .Floor = [](TRows& R) {
                        struct TNode {
                            std::size_t Row = 0, Span = 0;
                            bool Expanded = true;
                        };
                        std::vector<TNode> nodes;
                        nodes.reserve(R.size() / 2);
                        for (std::size_t r = 0; r + 1 < R.size(); r += 2) nodes.push_back({r, 2});
                        for (TNode& node : nodes) node.Expanded = false;
                        FloorSetAside(R, [](std::size_t r, const auto&) { return r % 2 == 0; });
                        benchmark::DoNotOptimize(nodes.data());
                    }});
}
BENCHMARK(BM_BulkRows_AddNodesContractAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every node contracted beforehand, then all expanded: the floor, its rows contracted beforehand
// as well (every second row set aside), puts the rows set aside back after the rows above them.
void BM_BulkRows_ExpandAll(benchmark::State& state)
{
    Measure(state, {.Prepare =
                        [](TExtStringGrid& G) {
                            AddNodes(G);
                            G.ContractAll();
                        },
                    .Remove = [](TExtStringGrid& G) { G.ExpandAll(); },
                    .Floor =
                        [](TRows& R) {
                            TRows shown = std::move(R), &hidden = Aside();
                            R.clear();
                            R.reserve(shown.size() + hidden.size());
                            for (std::size_t r = 0; r < shown.size(); ++r) {
                                R.push_back(std::move(shown[r]));
                                if (r < hidden.size()) R.push_back(std::move(hidden[r]));
                            }
                        },
                    .FloorPrepare = [](TRows& R) { FloorSetAside(R, [](std::size_t r, const auto&) { return r % 2 == 0; }); }});
}
BENCHMARK(BM_BulkRows_ExpandAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// Groups of two rows (column 1 holding a key per pair from the start, no sorting first): half as
// many groups as rows. The floor inserts a header row before each pair and takes the column out.
String GroupKey(std::size_t R) { return u"g" + IntToStr(Integer(R / 2)); }

// The generator's rows with the keys in column 1, made once per count: the grid is loaded with
// them and the floor copies them, so that neither side's preparation rewrites the column (freeing
// thousands of texts whose merging the C library would charge to the next timed allocations).
const TRows& KeyedRows(std::size_t Count)
{
    static const auto keyed = [](std::size_t N) {
        TRows rows = Rows(N);
        for (std::size_t r = 0; r < rows.size(); ++r) rows[r][1] = GroupKey(r);
        return rows;
    };
    static const TRows small = keyed(16'000), large = keyed(64'000);
    return Count == 16'000 ? small : large;
}

void NoAutoSort(TExtStringGrid& Grid) { Grid.SortSettings()->AutoSortForGrouping = false; }

bool SameGrouped(TExtStringGrid& Grid, const TRows& Floor)
{
    if (Grid.RowCount() != Integer(Floor.size()) + 1) return false;
    for (std::size_t r = 0; r < Floor.size(); ++r)
        for (Integer c = 1; c < Grid.ColCount(); ++c)
            if (Grid.GetGridCell(c, Integer(r + 1)) != Floor[r][std::size_t(c)]) return false;
    return true;
}

// The floor's grouping: a header row before each pair holding the pair's key, the column taken out
// of every row.
void GroupFloor(TRows& R)
{
    TRows grouped;
    grouped.reserve(R.size() * 3 / 2 + 1);
    for (std::size_t r = 0; r < R.size(); ++r) {
        if (r % 2 == 0) {
            std::vector<String> header(R[r].size() - 1);
            header[1] = std::move(R[r][1]);
            grouped.push_back(std::move(header));
        }
        R[r].erase(R[r].begin() + 1);
        grouped.push_back(std::move(R[r]));
    }
    R = std::move(grouped);
}

void BM_BulkRows_Group(benchmark::State& state)
{
    Measure(state, {.Prepare = NoAutoSort,
                    .Remove = [](TExtStringGrid& G) { G.Group(1); },
                    .Floor = GroupFloor,
                    .Source = KeyedRows,
                    .Same = SameGrouped});
}
BENCHMARK(BM_BulkRows_Group)->Iterations(1)->Unit(benchmark::kMillisecond);

// Grouped beforehand (expanded, or every group contracted), then ungrouped: the floor, grouped
// beforehand the same way, takes the header rows out and puts the column back into every data row
// with its group's value.
void UnGroupFloor(TRows& R)
{
    TRows grouped = std::move(R);
    R.clear();
    R.reserve(grouped.size());
    String value;
    for (std::size_t r = 0; r < grouped.size(); ++r) {
        std::vector<String>& row = grouped[r];
        if (r % 3 == 0) {
            value = std::move(row[1]);
            continue;
        }
        row.insert(row.begin() + 1, value);
        R.push_back(std::move(row));
    }
}

void BM_BulkRows_UnGroup(benchmark::State& state)
{
    Measure(state, {.Prepare =
                        [](TExtStringGrid& G) {
                            NoAutoSort(G);
                            G.Group(1);
                        },
                    .Remove = [](TExtStringGrid& G) { G.UnGroup(); },
                    .Floor = UnGroupFloor,
                    .FloorPrepare = GroupFloor,
                    .Source = KeyedRows});
}
BENCHMARK(BM_BulkRows_UnGroup)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BulkRows_UnGroupContracted(benchmark::State& state)
{
    Measure(state, {.Prepare =
                        [](TExtStringGrid& G) {
                            NoAutoSort(G);
                            G.Group(1);
                            G.ContractAll();
                        },
                    .Remove = [](TExtStringGrid& G) { G.UnGroup(); },
                    .Floor = UnGroupFloor,
                    .FloorPrepare = GroupFloor,
                    .Source = KeyedRows});
}
BENCHMARK(BM_BulkRows_UnGroupContracted)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
