// A string grid on a shown form of the headless back end, the given rows under a header row,
// editable: what the benchmarks of the grid's editing time their steps on.
#pragma once

#include "bench/cell_figures.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/forms.h"

namespace gw::bench {

class TShownGrid {
public:
    TShownGrid(THarness& Harness, Integer Cols, const TRows& Rows) : m_form(new TForm(Application))
    {
        m_form->SetBounds(0, 0, 1300, 900);
        Grid = new TExtStringGrid(m_form);
        Grid->SetParent(m_form);
        Grid->SetBounds(0, 0, 1280, 880);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Integer(Rows.size()) + 1);
        for (std::size_t r = 0; r < Rows.size(); ++r)
            for (Integer c = 0; c < Cols; ++c) Grid->SetCells(c, Integer(r) + 1, Rows[r][std::size_t(c)]);
        Grid->SetOptions(Grid->Options() | goEditing);
        m_form->Show();
        Harness.ProcessMessages();
    }
    ~TShownGrid() { delete m_form; }
    TShownGrid(const TShownGrid&) = delete;
    TShownGrid& operator=(const TShownGrid&) = delete;

    TExtStringGrid* Grid = nullptr;  // owned by the form

private:
    TForm* m_form;
};

}  // namespace gw::bench
