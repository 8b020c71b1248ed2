// Fuzz target: a cell stream placed in a grid, whole (LoadFromBinStream) or as a block at a
// point, as a paste or a file from another program would hand it over. A stream that cannot be
// read must raise the record reader's or the number conversion's error and leave the grid and the
// stream's position alone; one that is read must store nothing outside the grid and size it by
// no more than its 16-bit positions reach. The first byte chooses the grid's settings and the
// point, the rest is the stream.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gw;
    using namespace gw::fuzz;
    // Every row a cell is written to takes room for all the grid's columns: inputs are kept to a
    // size whose widest grid times its rows stays well inside the memory limit.
    if (size < 1 || size > 8192) return 0;
    Harness();
    const uint8_t switches = data[0];
    TFuzzGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.SaveHiddenCells = switches & 2;
    if (switches & 4) grid.HideColumn(2);
    const TPoint at{(switches >> 3) & 3, (switches >> 5) & 3};
    TMemoryStream stream;
    stream.WriteBuffer(Bytes(data + 1, size - 1));
    stream.SetPosition(0);
    try {
        if (switches & 1)
            grid.LoadFromBinStream(&stream);
        else
            grid.LoadAtPointFromBinStream(at, &stream);
    } catch (const EReadError&) {
        if (stream.Position() != 0) Fail("a failed read moved the stream");
        if (grid.ColCount() != (switches & 4 ? 3 : 4) || grid.RowCount() != 4) Fail("a failed read sized the grid");
        CheckInsideGrid(grid);
        return 0;
    } catch (const EConvertError&) {
        if (stream.Position() != 0) Fail("a failed read moved the stream");
        return 0;
    }
    if (grid.ColCount() > 65536 + 4 || grid.RowCount() > 65536 + 4) Fail("a grid larger than the positions reach");
    CheckInsideGrid(grid);
    return 0;
}
