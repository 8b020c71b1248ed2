// Aids of the fuzz targets that drive a string grid: a form on the headless back end, made once
// for the whole run, with a grid on it, and the grid's cell texts to compare.
#pragma once

#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/forms.h"

#include <vector>

namespace gw::fuzz {

struct TGridWorld {
    THarness Harness;
    TForm* Form = new TForm(Application);
    TExtStringGrid* Grid = nullptr;

    // A 500 x 300 form, shown, with a 480 x 280 grid on it (none when WithGrid is false).
    explicit TGridWorld(bool WithGrid = true)
    {
        Form->SetBounds(0, 0, 500, 300);
        if (WithGrid) Place(Grid = new TExtStringGrid(Form));
        Form->Show();
    }
    void Place(TExtStringGrid* G) const
    {
        G->SetParent(Form);
        G->SetBounds(0, 0, 480, 280);
    }
};

// Every cell text from row FromRow on, row after row.
inline std::vector<String> GridCellTexts(TExtStringGrid& G, Integer FromRow = 0)
{
    std::vector<String> cells;
    for (Integer r = FromRow; r < G.RowCount(); ++r)
        for (Integer c = 0; c < G.ColCount(); ++c) cells.push_back(G.GetCellEx(c, r));
    return cells;
}

}  // namespace gw::fuzz
