// Fuzz target: every reader of the string grid's files and streams run on a grid with footer rows
// (fixed footers, a floating footer, or both), beside the same read into the same grid without
// them. The footers must stay the grid's last rows with their texts, no row read may land in the
// floating footer's row, the data must be what the plain grid reads, and the counts must differ
// by the footer rows alone - also once a hidden data row is shown again. The whole-grid cell
// stream, which clears the grid, is only read for safety. The first byte is the grid's shape,
// the second the data rows and reader settings, the rest the file.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include "grid/foundation/int_list.h"
#include "grid/model/floating_footer.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gw;
using namespace gw::fuzz;

struct TShape {
    Integer FixedRows = 1;
    Integer DataRows = 1;
    Integer FixedFooters = 0;
    bool Floating = false;
    bool Preview = false;
    bool HideDataRow = false;
    bool SaveFixedCells = false;
    Integer MaxRows = 0;
    bool LoadFirstRow = true;
    bool LevelToRow = false;
    bool LoadFieldDescr = false;

    static TShape Of(uint8_t Shape, uint8_t Reading)
    {
        return {.FixedRows = Integer(Shape & 3) % 3,
                .DataRows = 1 + Integer(Reading & 3),
                .FixedFooters = Integer((Shape >> 2) & 3),
                .Floating = bool(Shape & 16),
                .Preview = bool(Shape & 32),
                .HideDataRow = bool(Shape & 64),
                .SaveFixedCells = bool(Shape & 128),
                .MaxRows = Integer((Reading >> 2) & 3),
                .LoadFirstRow = !(Reading & 16),
                .LevelToRow = bool(Reading & 32),
                .LoadFieldDescr = bool(Reading & 64)};
    }
};

constexpr Integer Columns = 3;
// A file may size the grid to millions of rows, and the footers then stand at the end of as many
// rows of the store: such a file is read into the grid without footers alone, to keep the target
// fast. The same for a grid of too many cells, wide rather than long, which the comparison would
// walk cell by cell.
constexpr Integer HugeRows = 1 << 16;
constexpr Int64 HugeCells = Int64(1) << 18;

String CellText(const char* Kind, Integer Col, Integer Row)
{
    return Utf8ToString(Kind) + IntToStr(Row) + u"." + IntToStr(Col);
}

// The grid of the shape; without its footers when Footers is off.
std::unique_ptr<TFuzzGrid> NewGrid(const TShape& S, bool Footers)
{
    auto g = std::make_unique<TFuzzGrid>(nullptr);
    const Integer footerRows = Footers ? std::max(S.FixedFooters, Integer(S.Floating ? 1 : 0)) : 0;
    g->SetColCount(Columns);
    g->SetRowCount(S.FixedRows + S.DataRows + footerRows);
    g->SetFixedRows(S.FixedRows);
    g->SaveFixedCells = S.SaveFixedCells;
    g->LoadFirstRow = S.LoadFirstRow;
    g->Delimiter = u',';
    for (Integer r = 0; r < g->RowCount(); ++r)
        for (Integer c = 0; c < Columns; ++c)
            g->SetCellsEx(c, r, CellText(r < g->RowCount() - footerRows ? "d" : "f", c, r));
    if (Footers && S.Floating) {
        if (S.Preview) g->FloatingFooter()->SetFooterStyle(fsColumnPreview);
        g->FloatingFooter()->SetVisible(true);
    }
    if (Footers && S.FixedFooters > g->FixedFooters()) g->SetFixedFooters(S.FixedFooters);
    // Not the only data row: the grid without footers would give up its fixed rows with it.
    if (S.HideDataRow && S.DataRows > 1) g->HideRow(S.FixedRows);
    return g;
}

Integer FooterRows(TFuzzGrid& G) { return std::max(G.FixedFooters(), Integer(G.FloatingFooter()->Visible() ? 1 : 0)); }

// The footer rows' texts, a row of the grid's columns each.
std::vector<std::vector<String>> FooterTexts(TFuzzGrid& G)
{
    std::vector<std::vector<String>> rows;
    for (Integer r = G.RowCount() - FooterRows(G); r < G.RowCount(); ++r) {
        rows.emplace_back();
        for (Integer c = 0; c < G.TotalColCount(); ++c) rows.back().emplace_back(G.CellStore().Text(c, r));
    }
    return rows;
}

// The footers had Before's texts: the columns that are left keep theirs, the columns added hold
// none.
bool FootersKept(const std::vector<std::vector<String>>& Before, const std::vector<std::vector<String>>& After)
{
    if (Before.size() != After.size()) return false;
    for (size_t r = 0; r < After.size(); ++r)
        for (size_t c = 0; c < After[r].size(); ++c)
            if (After[r][c] != (c < Before[r].size() ? Before[r][c] : String())) return false;
    return true;
}

// The grid with footers holds the plain grid's rows, then its footers with the texts they had.
void Compare(TFuzzGrid& Plain, TFuzzGrid& G, const std::vector<std::vector<String>>& Footers, bool FooterTexts)
{
    // The grid without footers keeps one row at least, where the grid with them may be left with
    // its footers alone.
    const Integer dataRows = G.RowCount() - FooterRows(G);
    if (dataRows != Plain.RowCount() && !(dataRows == 0 && Plain.RowCount() == 1))
        Fail("the rows do not add up to the data and the footers");
    if (G.TotalColCount() != Plain.TotalColCount()) Fail("the columns differ from the grid without footers");
    for (Integer r = 0; r < dataRows; ++r)
        for (Integer c = 0; c < G.TotalColCount(); ++c)
            if (G.CellStore().Text(c, r) != Plain.CellStore().Text(c, r)) Fail("a data cell differs from the grid without footers");
    if (FooterTexts && !FootersKept(Footers, ::FooterTexts(G))) Fail("a footer row lost its texts or its place");
}

using TRead = std::function<void(TFuzzGrid&)>;

void WriteFile(const char* Leaf, std::string_view Bytes) { ScratchFolder::Write(ScratchFolder::Path() / Leaf, Bytes); }

// A stream of the bytes, read from its start.
std::unique_ptr<TMemoryStream> StreamOf(std::string_view Bytes)
{
    auto s = std::make_unique<TMemoryStream>();
    s->WriteBuffer(Bytes);
    s->SetPosition(0);
    return s;
}

template <void (TExtStringGrid::*Read)(TStream*)>
TRead StreamRead(std::string_view Bytes)
{
    return [Bytes](TFuzzGrid& G) { (G.*Read)(StreamOf(Bytes).get()); };
}

// Each reader over the same bytes; whether it keeps the footers as they were (the whole-grid
// cell stream clears them; a file of the fixed rows writes them, except CSV, which always reads
// data rows).
struct TReader {
    TRead Read;
    bool KeepsFooters = true;
    // A block placed at a point writes its cells wherever they land, footer rows too (as it
    // writes the fixed rows above): only the rows are checked.
    bool KeepsFooterTexts = true;
};

std::vector<TReader> Readers(const TShape& S, std::string_view Bytes)
{
    const bool fileRows = !S.SaveFixedCells;
    std::vector<TReader> readers;
    readers.push_back({[Bytes, S](TFuzzGrid& G) { G.LoadFromCSVStream(StreamOf(Bytes).get(), S.MaxRows); }});
    readers.push_back({[S](TFuzzGrid& G) { G.InsertFromCSV(ScratchFolder::File("loads.in"), S.MaxRows); }});
    readers.push_back({[](TFuzzGrid& G) { G.LoadFromFile(ScratchFolder::File("loads.in")); }, fileRows});
    readers.push_back({StreamRead<&TExtStringGrid::LoadFromStream>(Bytes), fileRows});
    readers.push_back({[S](TFuzzGrid& G) {
        TIntList positions(-1, -1);
        for (const Integer at : {1, 3, 6, 10}) positions.Add(at);
        G.LoadFromFixed(ScratchFolder::File("loads.in"), &positions, true, S.MaxRows == 0 ? -1 : S.MaxRows);
    }, fileRows});
    readers.push_back(
        {[S](TFuzzGrid& G) { G.LoadFromXML(ScratchFolder::File("loads.in"), S.LevelToRow, S.LoadFieldDescr); }, fileRows});
    readers.push_back(
        {[Bytes, S](TFuzzGrid& G) { G.LoadAtPointFromBinStream({1, S.FixedRows}, StreamOf(Bytes).get()); }, true, false});
    readers.push_back({StreamRead<&TExtStringGrid::LoadFromBinStream>(Bytes), false});
    return readers;
}

// The reader's refusal, if any: the same input must be refused alike with or without footers.
String Run(const TRead& Read, TFuzzGrid& G)
{
    try {
        Read(G);
    } catch (const Exception& e) {
        return u"!" + e.Message();
    }
    return String();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every row a cell is written to takes room for all the grid's columns, and each input is
    // read sixteen times: inputs stay small.
    if (size < 2 || size > 4096) return 0;
    Harness();
    const TShape shape = TShape::Of(data[0], data[1]);
    const std::string_view bytes = Bytes(data + 2, size - 2);
    WriteFile("loads.in", bytes);
    for (const TReader& reader : Readers(shape, bytes)) {
        const auto plain = NewGrid(shape, false);
        const auto grid = NewGrid(shape, true);
        const std::vector<std::vector<String>> footers = FooterTexts(*grid);
        const String refusal = Run(reader.Read, *plain);
        if (plain->RowCount() > HugeRows || Int64(plain->RowCount()) * plain->TotalColCount() > HugeCells) continue;
        if (Run(reader.Read, *grid) != refusal) Fail("a read refused with footers only, or without");
        if (!reader.KeepsFooters) continue;
        Compare(*plain, *grid, footers, reader.KeepsFooterTexts);
        // The hidden row comes back at its place, the first data row's: not checked where the load
        // left no data row above the footers (the grid without footers then keeps a row of its
        // own, and a row shown again past the rows left does not yet keep above the footers).
        if (!shape.HideDataRow || shape.DataRows == 1 || grid->RowCount() - FooterRows(*grid) <= shape.FixedRows) continue;
        plain->UnHideRowsAll();
        grid->UnHideRowsAll();
        Compare(*plain, *grid, footers, reader.KeepsFooterTexts);
    }
    return 0;
}
