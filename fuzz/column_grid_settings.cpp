// Fuzz target: the column grid's settings from outside - its column positions in an INI file and
// its column filters. The first byte picks the column count (2 to 9), the second the column and
// the entry of the filter chosen; the rest is an INI file: "CP<n>" values of [Positions] are read
// by LoadColumnPositions, the values of [Filter] become the columns' filter entries
// ("friendly=condition", one column after another), the values of [Cells] fill the body. Positions
// are applied only as a permutation of the columns and save and read back the same; a chosen
// filter hides rows, never adds any, and taking it off gives back every row as it was.
#include "fuzz/fuzz_support.h"
#include "fuzz/grid_world.h"

#include "grid/model/ext_column_grid.h"
#include "grid/model/grid_column_item.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/string_list.h"

#include <algorithm>
#include <memory>

namespace {

using namespace gw;
using gw::fuzz::Fail;
using gw::fuzz::ScratchFolder;

constexpr Integer kBodyRows = 8;

// The drop-down's choice, as the grid makes it when an entry of its filter list is clicked.
class TFuzzColumnGrid : public TExtColumnGrid {
public:
    using TExtColumnGrid::TExtColumnGrid;
    void Choose(Integer Col, Integer Entry)
    {
        FFilterCol = Col;
        ApplyFilterListChoice(Entry);
    }
};

gw::fuzz::TGridWorld& World()
{
    static gw::fuzz::TGridWorld world(false);
    return world;
}

std::vector<Integer> Positions(const TExtColumnGrid& G)
{
    std::vector<Integer> positions;
    for (Integer i = 0; i < G.Columns()->Count(); ++i) positions.push_back(G.Columns()->Items(i)->DefIdx);
    return positions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    gw::fuzz::TGridWorld& w = World();
    const Integer n = 2 + data[0] % 8;
    const String file = ScratchFolder::File("columns.ini");
    ScratchFolder::Write(ScratchFolder::Path() / "columns.ini", gw::fuzz::Bytes(data + 2, size - 2));
    std::unique_ptr<TFuzzColumnGrid> grid = std::make_unique<TFuzzColumnGrid>(w.Form);
    TFuzzColumnGrid& g = *grid;
    w.Place(&g);
    g.SetColCount(n);
    g.SetRowCount(kBodyRows + 1);
    g.AutoFilterDisplay = data[0] & 0x80;

    // Positions: a permutation of the items, or nothing changed; saved, they read back the same.
    std::vector<Integer> start = Positions(g);
    g.LoadColumnPositions(file, u"Positions");
    std::vector<Integer> read = Positions(g);
    std::vector<Integer> sorted = read;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != start || g.ColCount() != n) Fail("positions that are no permutation of the columns");
    const String saved = ScratchFolder::File("saved.ini");
    g.SaveColumnPositions(saved, u"Positions");
    g.LoadColumnPositions(saved, u"Positions");
    if (Positions(g) != read) Fail("saved positions read back otherwise");

    // Cells and filter entries from the file.
    TMemIniFile ini(file);
    TStringList values;
    ini.ReadSectionValues(u"Cells", &values);
    for (Integer i = 0; i < values.Count() && i < n * kBodyRows; ++i)
        g.SetCellEx(i % n, 1 + i / n, values.ValueFromIndex(i));
    values.Clear();
    ini.ReadSectionValues(u"Filter", &values);
    for (Integer i = 0; i < values.Count(); ++i) g.Columns()->Items(i % n)->Filter()->Add(values.Strings(i));

    // The body: the header row may take a chosen entry's name.
    const std::vector<String> before = gw::fuzz::GridCellTexts(g, 1);
    const Integer rows = g.RowCount();
    const Integer col = data[1] % n;
    g.Columns()->Items(col)->FilterCaseSensitive = data[0] & 0x40;
    g.Choose(col, data[1] >> 4);
    if (g.RowCount() > rows) Fail("a filter added rows");
    g.SetFilterActive(false);
    if (g.RowCount() != rows || gw::fuzz::GridCellTexts(g, 1) != before) Fail("the rows a filter hid did not come back as they were");
    return 0;
}
