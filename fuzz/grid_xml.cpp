// Fuzz target: an XML file read into a grid. Only the reader's own failures may raise (no file
// cannot happen here; a parse error names its code and line); nothing is stored outside the
// grid, and the counts grow by no more than the document can fill. The first byte chooses the
// settings, the rest is the file.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include "platform/runtime/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gw;
    using namespace gw::fuzz;
    // A document of nested records lays its cells out as a staircase (rows and columns both
    // grow with the depth): inputs are kept to a size whose grid stays well inside the memory.
    if (size < 1 || size > 4096) return 0;
    Harness();
    const uint8_t switches = data[0];
    TFuzzGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetFixedRows(switches & 1);
    grid.SaveFixedCells = switches & 2;
    grid.SaveFixedRows = switches & 4;
    grid.QuoteEmptyCells = switches & 8;
    grid.SaveHiddenCells = switches & 16;
    if (switches & 32) grid.HideColumn(1);
    const auto file = ScratchFolder::Path() / "grid.xml";
    ScratchFolder::Write(file, Bytes(data + 1, size - 1));
    try {
        grid.LoadFromXML(ScratchFolder::ToString(file), switches & 64, switches & 128);
    } catch (const Exception& e) {
        if (e.Message().rfind(u"XMLDOM Parsing error ", 0) != 0) throw;
    }
    const auto bound = static_cast<Integer>(size) + 8;
    if (grid.ColCount() > bound || grid.RowCount() > bound) Fail("counts beyond what the document can fill");
    CheckInsideGrid(grid);
    return 0;
}
