// The string grid the grid benchmarks fill: a given size, no fixed cells.
#pragma once

#include "grid/model/ext_string_grid.h"

#include <memory>

namespace gw::bench {

template <class Grid = TExtStringGrid>
std::unique_ptr<Grid> NewBenchGrid(Integer Cols, std::size_t Rows)
{
    auto grid = std::make_unique<Grid>(nullptr);
    grid->SetColCount(Cols);
    grid->SetRowCount(Integer(Rows));
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    return grid;
}

}  // namespace gw::bench
