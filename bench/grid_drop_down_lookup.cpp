// Cost of the grid drop-down with 100,000 items: opening it (the grid filled from the items)
// beside filling a string grid with the same cells and objects, and FindLookupMatch for the last
// item beside a plain loop with the same upper-casing and prefix test.
#include "dropdown/ext_grid_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"

#include <benchmark/benchmark.h>

namespace gw {
namespace {

constexpr Integer ItemCount = 100000;

String Name(Integer i) { return u"Item " + IntToStr(i); }
// Distinct for each item and still in range at the end: item 99999 gives C699993.
String Code(Integer i) { return u"C" + IntToStr(i * 7); }

// The form owns the controls the benchmarks create on it, so each benchmark ends with one delete
// of the form, while its THarness, declared earlier, is still alive.
TForm* MakeOwner()
{
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 500, 400);
    form->Show();
    return form;
}

// Each item's texts are added in the order of the columns, so text 0 is the name that the prefix
// searches below look at and text 1 is the code.
TCustomExtGridDropDown* MakeDropDown(TForm* Form)
{
    auto* dd = new TCustomExtGridDropDown(Form);
    dd->SetParent(Form);
    dd->SetBounds(20, 30, 200, 21);
    for (const char16_t* header : {u"Name", u"Code"}) dd->Columns()->Add()->Header = header;
    dd->BeginUpdate();
    for (Integer i = 0; i < ItemCount; ++i) {
        auto* item = dd->Items()->Add();
        item->Text()->Add(Name(i));
        item->Text()->Add(Code(i));
    }
    dd->EndUpdate();
    dd->AutoSizeColumns = false;
    return dd;
}

// The baseline: a hidden string grid (as the pop-up's is while it is filled) taking the same
// cells and objects from texts made beforehand.
void FillStringGrid(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeOwner();
    auto* grid = new TExtStringGrid(form);
    grid->SetVisible(false);
    grid->SetParent(form);
    std::vector<String> names, codes;
    for (Integer k = 0; k < ItemCount; ++k) names.push_back(Name(k)), codes.push_back(Code(k));
    for (auto _ : state) {
        // After the first iteration the grid still has 100,001 rows; cutting it to one makes every
        // iteration grow it again instead of overwriting rows that are already there.
        grid->SetRowCount(1);
        grid->SetRowCount(ItemCount + 1);
        grid->SetColCount(2);
        grid->SetCellEx(0, 0, u"Name");
        grid->SetCellEx(1, 0, u"Code");
        for (Integer k = 0; k < ItemCount; ++k) {
            // Row 0 holds the headers, so item k goes to row k + 1: item 0 to row 1, item 99999 to
            // row 100000, the last one.
            grid->SetCellEx(0, k + 1, names[std::size_t(k)]);
            grid->SetCellEx(1, k + 1, codes[std::size_t(k)]);
            grid->SetObjectEx(0, k + 1, ExtGridDropDown::ItemObject(k));
        }
        benchmark::DoNotOptimize(grid->RowCount());
    }
    delete form;
}
BENCHMARK(FillStringGrid)->Unit(benchmark::kMillisecond);

// The timed loop covers closing as well as opening, since each pass has to leave the drop-down
// closed for the next one to open it.
void OpenGridDropDown(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeOwner();
    TCustomExtGridDropDown* dd = MakeDropDown(form);
    dd->SetFocus();
    Integer opened = 0;
    for (auto _ : state) {
        dd->ShowDropDown();
        opened += dd->DroppedDown() ? 1 : 0;
        dd->HideDropDown(true);
    }
    state.counters["rows"] = double(dd->GetGrid()->RowCount());
    // The share of passes that found the drop-down open after ShowDropDown; below 1, the time
    // includes passes that did not open it.
    state.counters["opened"] = double(opened) / double(state.iterations());
    delete form;
}
BENCHMARK(OpenGridDropDown)->Unit(benchmark::kMillisecond);

void FindLookupMatchLast(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeOwner();
    TCustomExtGridDropDown* dd = MakeDropDown(form);
    // Only the last item starts with this text, as no smaller index begins with 99999, so an
    // earlier item cannot end the search. The small "i" makes the match depend on ignoring case.
    const String search = u"item " + IntToStr(ItemCount - 1);
    for (auto _ : state) {
        String found;
        Integer index = -1;
        benchmark::DoNotOptimize(dd->FindLookupMatch(search, found, index));
        benchmark::DoNotOptimize(index);
    }
    delete form;
}
BENCHMARK(FindLookupMatchLast)->Unit(benchmark::kMillisecond);

void PlainPrefixLoop(benchmark::State& state)
{
    THarness h;
    TForm* form = MakeOwner();
    TCustomExtGridDropDown* dd = MakeDropDown(form);
    // The search text is upper-cased once, outside the timing; the item texts are upper-cased
    // inside it, one per step.
    const String search = AnsiUpperCase(u"item " + IntToStr(ItemCount - 1));
    for (auto _ : state) {
        Integer index = -1;
        for (Integer i = 0; i < dd->Items()->Count(); ++i) {
            const String text = AnsiUpperCase(dd->Items()->Items(i)->TextOf(0));
            // A text shorter than the search, such as "ITEM 5", simply compares unequal; starting
            // at position 0 is valid even for an empty text.
            if (text.compare(0, search.size(), search) == 0) {
                index = i;
                break;
            }
        }
        benchmark::DoNotOptimize(index);
    }
    delete form;
}
BENCHMARK(PlainPrefixLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
