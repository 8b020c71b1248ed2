// Fuzz target: delimited text read into a grid from a stream or, for the insert, from a file.
// Nothing but an empty text may raise, and only "File is empty"; the grid's delimiter is as it
// was afterwards, nothing is stored outside the grid, and the counts grow by no more than the
// text can fill; a fixed right column left out of the save range keeps its place and texts. The
// first byte chooses the settings, the second the row limit (and the fixed right column), the
// rest is the text.
#include "fuzz/grid_fuzz.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/streams.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gw;
    using namespace gw::fuzz;
    // Every row a cell is written to takes room for all the grid's columns: inputs are kept to a
    // size whose widest grid times its rows stays well inside the memory limit.
    if (size < 2 || size > 16384) return 0;
    Harness();
    static constexpr std::array<Char, 4> delimiters = {0, u',', u';', u'\t'};
    const uint8_t switches = data[0];
    TFuzzGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.Delimiter = delimiters[switches & 3];
    grid.JavaCSV = switches & 4;
    grid.LoadFirstRow = !(switches & 8);
    grid.OemConvert = switches & 16;
    grid.SaveHiddenCells = switches & 32;
    if (switches & 64) grid.HideColumn(1);
    const bool fixedRight = data[1] & 0x40;
    if (fixedRight) {
        grid.SaveFixedCells = false;
        grid.SetFixedRightCols(1);
        // In the first row alone, which a read never cuts off: a row cut off keeps its texts.
        grid.SetGridCell(3, 0, u"R");
    }
    const Integer maxRows = static_cast<int8_t>(data[1]);
    const std::string_view text = Bytes(data + 2, size - 2);
    try {
        if (switches & 128) {
            const auto file = ScratchFolder::Path() / "grid.csv";
            ScratchFolder::Write(file, text);
            grid.InsertFromCSV(ScratchFolder::ToString(file), maxRows);
        } else {
            TMemoryStream stream;
            stream.WriteBuffer(text);
            stream.SetPosition(0);
            grid.LoadFromCSVStream(&stream, maxRows);
        }
    } catch (const Exception& e) {
        if (e.Message() != u"File is empty") throw;
    }
    if (grid.Delimiter != delimiters[switches & 3]) Fail("the delimiter outlived the read");
    const auto bound = static_cast<Integer>(size) + 8;
    if (grid.ColCount() > bound || grid.RowCount() > bound) Fail("counts beyond what the text can fill");
    CheckInsideGrid(grid);
    if (fixedRight && grid.GetGridCell(grid.TotalColCount() - 1, 0) != u"R")
        Fail("the fixed right column lost its text");
    return 0;
}
