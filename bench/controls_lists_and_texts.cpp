// Cost of filling, reading and editing the standard controls' lists and texts at n and 4n items
// (lines, keys), so that work growing faster than the input shows as more than four times the time.
#include "platform/backends/headless/harness.h"
#include "platform/controls/edit_messages.h"
#include "platform/controls/list_box.h"
#include "platform/controls/memo.h"
#include "platform/runtime/string_list.h"
#include "platform/ui/forms.h"
#include "platform/ui/messages.h"

#include <benchmark/benchmark.h>

#include <random>

namespace gw {
namespace {

// A line of a configuration note: words of Latin or Cyrillic letters.
String NoteLine(std::mt19937& rng, bool Cyrillic)
{
    String s;
    const int words = 4 + int(rng() % 8);
    for (int w = 0; w < words; ++w) {
        if (w > 0) s += u' ';
        const int len = 2 + int(rng() % 8);
        for (int k = 0; k < len; ++k) s += Char((Cyrillic ? 0x430 : u'a') + rng() % 26);
    }
    return s;
}

void NoteLines(TStringList& Lines, int N, bool Cyrillic = false)
{
    std::mt19937 rng(7);
    for (int i = 0; i < N; ++i) Lines.Add(NoteLine(rng, Cyrillic));
}

// A control of class T on a shown form.
template <class T>
T* ShownOnForm(Integer Width, Integer Height)
{
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 600, 400);
    auto* control = new T(form);
    control->SetParent(form);
    control->SetBounds(0, 0, Width, Height);
    form->Show();
    return control;
}

// A wrapped memo with both scroll bars holding n note lines.
struct TMemoOnForm {
    THarness h;
    TMemo* memo = ShownOnForm<TMemo>(500, 300);
    explicit TMemoOnForm(int Lines, bool Cyrillic = false)
    {
        memo->SetScrollBars(ssBoth);
        TStringList lines;
        NoteLines(lines, Lines, Cyrillic);
        memo->SetText(lines.Text());
        h.ProcessMessages();
    }
};

// A list of n lines assigned to a memo's lines (as a memo drop-down does when cancelled).
void MemoLinesAssign(benchmark::State& state)
{
    TMemoOnForm f(0);
    TStringList lines;
    NoteLines(lines, int(state.range(0)));
    for (auto _ : state) f.memo->Lines()->Assign(&lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MemoLinesAssign)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A memo's n lines read one by one.
void MemoLinesRead(benchmark::State& state)
{
    TMemoOnForm f(int(state.range(0)));
    for (auto _ : state) {
        std::size_t total = 0;
        TStrings& l = *f.memo->Lines();
        for (Integer i = 0; i < l.Count(); ++i) total += l.Strings(i).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MemoLinesRead)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// EM_LINEINDEX and EM_LINEFROMCHAR for each of a memo's n lines.
void MemoLineIndexOfEveryLine(benchmark::State& state)
{
    TMemoOnForm f(int(state.range(0)));
    for (auto _ : state) {
        const Integer n = Integer(f.memo->Perform(EM_GETLINECOUNT, 0, 0));
        LRESULT sum = 0;
        for (Integer i = 0; i < n; ++i)
            sum += f.memo->Perform(EM_LINEFROMCHAR, WPARAM(f.memo->Perform(EM_LINEINDEX, WPARAM(i), 0)), 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MemoLineIndexOfEveryLine)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// One key typed in the middle of a wrapped memo of n lines, Latin (second argument 0) or
// Cyrillic (1), and the repaint it brings.
void MemoTypeAndPaint(benchmark::State& state)
{
    TMemoOnForm f(int(state.range(0)), state.range(1) != 0);
    f.memo->SetFocus();
    f.memo->SetSelStart(Integer(f.memo->Text().size()) / 2);
    f.h.ProcessMessages();
    for (auto _ : state) {
        f.memo->Perform(WM_CHAR, u'x', 0);
        f.h.ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MemoTypeAndPaint)->Args({5000, 0})->Args({20000, 0})->Args({5000, 1})->Args({20000, 1})->Unit(benchmark::kMillisecond);

// n items added to a list box, unsorted (second argument 0) or sorted (1), in random order.
void ListBoxFill(benchmark::State& state)
{
    THarness h;
    auto* list = ShownOnForm<TListBox>(300, 300);
    list->SetSorted(state.range(1) != 0);
    TStringList items;
    NoteLines(items, int(state.range(0)));
    for (auto _ : state) {
        list->Items()->BeginUpdate();
        for (Integer i = 0; i < items.Count(); ++i) list->Items()->Add(items.Strings(i));
        list->Items()->EndUpdate();
        h.ProcessMessages();
        state.PauseTiming();
        list->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ListBoxFill)->Args({25000, 0})->Args({100000, 0})->Args({25000, 1})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
