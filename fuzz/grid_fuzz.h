// What the fuzz targets of the string grid's file readers share: one harness, a grid whose stored
// cells can be walked, and the check that a read stored nothing outside the grid.
#pragma once

#include "fuzz/fuzz_support.h"

#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/grids/cell_store.h"

namespace gw::fuzz {

inline THarness& Harness()
{
    static THarness harness;
    return harness;
}

class TFuzzGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    using TStringGrid::CellStore;
};

// A grid of Cols x Rows with no text, so that any text a read leaves beyond the counts was
// stored outside the grid.
inline void CheckInsideGrid(TFuzzGrid& G)
{
    const TGridCellStore& store = G.CellStore();
    for (Integer r = 0; r < store.RowExtent(); ++r)
        for (Integer c = 0; c < store.ColumnExtent(r); ++c)
            if ((r >= G.RowCount() || c >= G.TotalColCount()) && !store.Text(c, r).empty())
                Fail("a text stored outside the grid");
}

}  // namespace gw::fuzz
