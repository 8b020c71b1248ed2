// The string grid the grid benchmarks fill: a given size, no fixed cells.
#pragma once

#include "grid/model/ext_string_grid.h"

#include <memory>

namespace gw::bench {

inline std::unique_ptr<TExtStringGrid> NewBenchGrid(Integer Cols, std::size_t Rows)
{
    auto grid = std::make_unique<TExtStringGrid>(nullptr);
    grid->SetColCount(Cols);
    grid->SetRowCount(Integer(Rows));
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    return grid;
}

}  // namespace gw::bench
