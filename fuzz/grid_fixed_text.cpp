// Fuzz target: fixed-width text read into a grid at any field positions, in any order, with or
// without trimming and a row limit. Nothing may raise; the positions come back sorted, nothing is
// stored outside the grid, and the grid grows by no more than the file's lines. The first byte is
// the number of positions (low four bits), trimming and the row limit; the positions follow, one
// byte each; the rest is the file.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include "grid/foundation/int_list.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gw;
    using namespace gw::fuzz;
    if (size < 1) return 0;
    Harness();
    const size_t count = std::min<size_t>(data[0] & 15, size - 1);
    TIntList positions(-1, -1);
    for (size_t i = 0; i < count; ++i) positions.Add(Integer(data[1 + i]) - 8);
    const auto file = ScratchFolder::Path() / "grid.txt";
    ScratchFolder::Write(file, Bytes(data + 1 + count, size - 1 - count));
    TFuzzGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    const Integer maxRows = (data[0] & 64) ? -1 : (data[0] >> 4) & 3;
    grid.LoadFromFixed(ScratchFolder::ToString(file), &positions, data[0] & 128, maxRows);
    for (Integer i = 1; i < positions.Count(); ++i)
        if (positions.GetInteger(i - 1) > positions.GetInteger(i)) Fail("the positions are not sorted");
    if (grid.RowCount() > static_cast<Integer>(size) + 3) Fail("more rows than lines");
    CheckInsideGrid(grid);
    return 0;
}
