// Opening and closing a memo cell's drop-down editor of the string grid through the headless back
// end, against the same with the combo editor: F2 opens the editor over the cell, Esc closes it.
// 1,000 rounds each in the same run; goal: the memo within 2x of the combo, its editor made once.
#include "bench/cell_figures.h"
#include "dropdown/grid_drop_down_cell_editors.h"
#include "dropdown/grid_drop_down_editors.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/forms.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace gw;
using bench::Milliseconds;

constexpr Integer kComboCol = 1;
constexpr Integer kMemoCol = 2;
constexpr int kRounds = 1000;

// Best time of a round (open, close) of a column's editor, over a few runs.
double MillisecondsPerRound(THarness& H, TExtStringGrid& Grid, Integer Col)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        Grid.SetFocus();
        Grid.FocusCell(Col, 1);
        H.ProcessMessages();
        const double ms = Milliseconds([&] {
            for (int i = 0; i < kRounds; ++i) {
                H.Press(VK_F2);
                H.Press(VK_ESCAPE);
                H.ProcessMessages();
            }
        });
        best = std::min(best, ms / kRounds);
    }
    return best;
}

void BM_Grid_MemoDropDownEditor(benchmark::State& state)
{
    RegisterGridDropDownEditors();
    THarness h;
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 500, 300);
    auto* grid = new TExtStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 480, 280);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetOptions(grid->Options() | goEditing);
    grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        if (ACol == kComboCol) AEditor = edComboEdit;
        if (ACol == kMemoCol) AEditor = edMemoDropDown;
    };
    grid->SetCellEx(kComboCol, 1, u"Default");
    grid->SetCellEx(kMemoCol, 1, u"first line\r\nsecond line");
    form->Show();
    double combo = 1e300, memo = 1e300;
    for (auto _ : state) {
        combo = MillisecondsPerRound(h, *grid, kComboCol);
        TGridMemoDropDown* made = GridEditors::MemoDropDown(*grid);
        memo = MillisecondsPerRound(h, *grid, kMemoCol);
        if (GridEditors::MemoDropDown(*grid) != made) state.SkipWithError("the memo editor was made again");
    }
    if (grid->GetCellEx(kMemoCol, 1) != u"first line\r\nsecond line") state.SkipWithError("Esc changed the memo cell");
    state.counters["combo_ms"] = combo;
    state.counters["memo_ms"] = memo;
    state.counters["memo_x"] = memo / combo;
    delete form;
}
BENCHMARK(BM_Grid_MemoDropDownEditor)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
