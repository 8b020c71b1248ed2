// The grid as a drop target at scale:
// - one DragOver step over a cell of a 1,000-row and of a 1,000,000-row grid: the drop place is
//   found from the point alone, so the cost must not grow with the rows (goal: within 1.5x);
// - dropping the generator's 100,000 rows of 10 fields (shared/bench/gen_grid_csv.py) as tab
//   text against PasteTextAt of the same text into a grid alike (goal: within 1.5x); both grids
//   must hold the same cells.
// The floor and the drop take turns for a few rounds and each keeps its best.
#include "bench/cell_figures.h"
#include "bench/grid_rows.h"
#include "grid/exchange/drag_drop_source.h"
#include "grid/foundation/navigation.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace gw {
namespace {

using bench::Milliseconds;

class TBenchGrid : public TExtStringGrid {
public:
    using TExtStringGrid::FGridDropTarget;
    using TExtStringGrid::PasteTextAt;
    using TExtStringGrid::TExtStringGrid;
};

TBenchGrid* NewGrid(TForm* Form, Integer Rows, Integer Cols)
{
    auto* grid = new TBenchGrid(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 400, 500);
    grid->SetColCount(Cols);
    grid->SetRowCount(Rows);
    grid->Navigation()->AllowClipboardAlways = true;
    grid->Navigation()->AllowClipboardRowGrow = true;
    grid->DragDropSettings()->SetOleDropTarget(true);
    return grid;
}

TPoint CellCentre(TExtStringGrid& Grid, Integer ACol, Integer ARow)
{
    const TRect r = Grid.CellRect(ACol, ARow);
    return Grid.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

void DragOverStep(benchmark::State& state)
{
    THarness h;
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 600, 700);
    TBenchGrid* grid = NewGrid(form, Integer(state.range(0)), 10);
    form->Show();
    h.ProcessMessages();
    TOlePtr<IDataObject> data(new TSourceDataObject(u"a\tb\r\n", nullptr, -1, u""));
    IDropTarget& target = *grid->FGridDropTarget.get();
    const TPoint at = CellCentre(*grid, 2, 3);
    Cardinal effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target.DragEnter(data.get(), 0, at, effect);
    for (auto _ : state) {
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target.DragOver(0, at, effect);
        benchmark::DoNotOptimize(effect);
    }
    target.DragLeave();
    if (grid->TopRow() != 1) state.SkipWithError("the grid scrolled");
    state.SetItemsProcessed(state.iterations());
    delete form;
}
BENCHMARK(DragOverStep)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void DropTabText(benchmark::State& state)
{
    THarness h;
    const bench::TRows& rows = bench::GeneratorRows(100'000);
    String text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += u'\t';
            // Tabs and line breaks inside a field would make other fields of it.
            String field = row[c];
            std::replace_if(field.begin(), field.end(), [](Char ch) { return ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'"'; }, u' ');
            text += field;
        }
        text += u"\r\n";
    }
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 600, 700);
    form->Show();
    h.ProcessMessages();
    double floorMs = 1e300, dropMs = 1e300;
    bool same = true;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            TBenchGrid* pasted = NewGrid(form, 2, 11);
            Integer cols = 0, lines = 0;
            floorMs = std::min(floorMs, Milliseconds([&] { pasted->PasteTextAt(1, 1, cols, lines, text); }));
            TBenchGrid* dropped = NewGrid(form, 2, 11);
            h.ProcessMessages();
            TOlePtr<IDataObject> data(new TSourceDataObject(text, nullptr, -1, u""));
            IDropTarget& target = *dropped->FGridDropTarget.get();
            const TPoint at = CellCentre(*dropped, 1, 1);
            dropMs = std::min(dropMs, Milliseconds([&] {
                                  Cardinal effect = DROPEFFECT_COPY;
                                  target.DragEnter(data.get(), 0, at, effect);
                                  effect = DROPEFFECT_COPY;
                                  target.Drop(data.get(), 0, at, effect);
                              }));
            same = same && pasted->RowCount() == dropped->RowCount() && pasted->RowCount() > 100'000;
            for (Integer r = 1; same && r < pasted->RowCount(); r += 997)
                for (Integer c = 1; c < 11; ++c) same = same && pasted->GetGridCell(c, r) == dropped->GetGridCell(c, r);
            delete pasted;
            delete dropped;
        }
    }
    if (!same) state.SkipWithError("the drop and the paste give other cells");
    state.counters["paste_ms"] = floorMs;
    state.counters["drop_ms"] = dropMs;
    state.counters["drop_x"] = dropMs / floorMs;
    delete form;
}
BENCHMARK(DropTabText)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
