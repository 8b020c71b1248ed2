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

// A bench grid of Cols columns holding the first Cols cells of each of Rows, row r in grid row r.
template <class TRowList>
std::unique_ptr<TExtStringGrid> FilledBenchGrid(Integer Cols, const TRowList& Rows)
{
    auto grid = NewBenchGrid(Cols, Rows.size());
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (Integer c = 0; c < Cols; ++c) grid->SetCells(c, Integer(r), Rows[r][std::size_t(c)]);
    return grid;
}

}  // namespace gw::bench
