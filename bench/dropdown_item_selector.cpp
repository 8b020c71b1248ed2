// The item selector's cost against its size: hovering over 10,000 items beside hovering over 10
// (a move repaints only the two items whose state changes, and finds the item under the pointer
// without a search), and arranging 10,000 items beside measuring their captions alone.
#include "dropdown/item_selector.h"
#include "grid/foundation/text_placement.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/ui/forms.h"

#include <benchmark/benchmark.h>

namespace gw {
namespace {

constexpr int Moves = 10000;

TExtCustomItemSelector* MakeSelector(TForm* Form, int Items)
{
    auto* sel = new TExtCustomItemSelector(Form);
    sel->SetParent(Form);
    sel->SetBounds(10, 10, 300, 300);
    sel->SetColumns(10);
    for (int i = 0; i < Items; ++i) sel->Items()->Add()->SetCaption(u"Item " + IntToStr(i));
    sel->UpdateSelectorPanel();
    return sel;
}

TForm* MakeForm()
{
    auto* form = new TForm(Application);
    form->SetBounds(50, 50, 400, 400);
    form->Show();
    return form;
}

// 10,000 moves of the pointer among the first ten items (which every size has).
void Hover(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeForm();
    TExtCustomItemSelector* sel = MakeSelector(form, int(state.range(0)));
    TCustomItemSelector* panel = sel->Panel();
    h.ProcessMessages();
    for (auto _ : state) {
        for (int i = 0; i < Moves; ++i) {
            const TRect r = panel->GetItemRect(i % 10);
            h.MoveTo(panel, {r.Left + 2, r.Top + 2});
        }
    }
    delete form;
}
BENCHMARK(Hover)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void Arrange(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeForm();
    TExtCustomItemSelector* sel = MakeSelector(form, 10000);
    for (auto _ : state) sel->UpdateSelectorPanel();
    delete form;
}
BENCHMARK(Arrange)->Unit(benchmark::kMillisecond);

// The captions alone, measured as the arrangement measures them.
void MeasureCaptions(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeForm();
    TExtCustomItemSelector* sel = MakeSelector(form, 10000);
    TCanvas& canvas = *sel->Panel()->Canvas();
    canvas.SetFont(sel->ItemAppearance()->Font());
    for (auto _ : state) {
        TSize size{};
        for (int i = 0; i < 10000; ++i)
            DrawMarkupTextInRect(canvas, sel->Items()->GetItem(i)->Caption(), Rect(0, 0, 1000, 500), nullptr, false, 0,
                                 size);
        benchmark::DoNotOptimize(size);
    }
    delete form;
}
BENCHMARK(MeasureCaptions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
