// Cost of one tick of a running analogue clock (its hands redrawn over the cached face and shown)
// beside one copy of a client-sized picture onto the same window: a tick must stay within twice
// the copy, which it can only when the face is not drawn again per tick.
#include "dropdown/ext_watch.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/window_canvas.h"

#include <benchmark/benchmark.h>

namespace gw {
namespace {

constexpr int Rounds = 1000;

TExtWatch* MakeClock(TForm*& Form)
{
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 300, 300);
    auto* watch = new TExtWatch(Form);
    watch->SetParent(Form);
    watch->SetBounds(10, 10, 170, 170);
    watch->SetStyle(wsSmooth);
    Form->Show();
    Application->ProcessMessages();
    return watch;
}

void FaceCopy(benchmark::State& state)
{
    THarness h;
    TForm* form = nullptr;
    TExtWatch* watch = MakeClock(form);
    watch->Repaint();
    const TBitmap& face = watch->FaceCache();
    TBitmap copy;
    copy.Assign(const_cast<TBitmap*>(&face));
    for (auto _ : state)
        for (int i = 0; i < Rounds; ++i) {
            TWindowCanvas window(watch->Handle(), false);
            window.Canvas()->Draw(0, 0, &copy);
        }
    delete form;
}
BENCHMARK(FaceCopy)->Unit(benchmark::kMillisecond);

void RunningClockTick(benchmark::State& state)
{
    THarness h;
    TForm* form = nullptr;
    TExtWatch* watch = MakeClock(form);
    watch->Settings()->SetAuto(true);
    watch->Repaint();
    for (auto _ : state)
        for (int i = 0; i < Rounds; ++i) watch->RefreshPointers();
    delete form;
}
BENCHMARK(RunningClockTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
