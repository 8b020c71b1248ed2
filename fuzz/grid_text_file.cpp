// Fuzz target: the string grid's native text file read into a grid. A file that cannot be loaded
// must raise the grid's own error; one that loads must store nothing outside the grid and keep
// the counts within the reader's bound. The first byte chooses the grid's settings, the rest is
// the file.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include "grid/exchange/grid_text_stream.h"
#include "grid/model/ext_grid_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gw;
    using namespace gw::fuzz;
    // Every row a cell is written to takes room for all the grid's columns: inputs are kept to a
    // size whose widest grid times its rows stays well inside the memory limit.
    if (size < 1 || size > 16384) return 0;
    Harness();
    const uint8_t switches = data[0];
    TFuzzGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SaveFixedCells = switches & 1;
    grid.SaveHiddenCells = switches & 2;
    grid.Multilinecells = switches & 4;
    if (switches & 8) grid.HideColumn(1);
    const auto file = ScratchFolder::Path() / "grid.txt";
    ScratchFolder::Write(file, Bytes(data + 1, size - 1));
    try {
        grid.LoadFromFile(ScratchFolder::ToString(file));
    } catch (const EExtGridError&) {
        return 0;
    }
    if (grid.ColCount() > MaxTextStreamCount + 1 || grid.RowCount() > MaxTextStreamCount + 1)
        Fail("counts beyond the reader's bound");
    CheckInsideGrid(grid);
    return 0;
}
