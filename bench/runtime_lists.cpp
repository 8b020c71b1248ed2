// Sorting a TStringList of 100,000 strings against std::sort of the same std::u16strings; clearing
// a collection of n and 4n items (a drop-down's items), which should take about 4x as long; a
// form's n and 4n components made and freed, each arrival told to all before it (so about 16x);
// n and 4n keys written into one section of an INI file in memory, then each read back (about 4x).
#include "platform/runtime/collection.h"
#include "platform/runtime/component.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Identifiers and labels of the kind the configurator's tables hold, in a fixed random order.
std::vector<gw::String> Words()
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> length(4, 16);
    std::uniform_int_distribution<int> letter(0, 51);
    std::vector<gw::String> words(100000);
    for (auto& w : words) {
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            const int l = letter(random);
            w.push_back(static_cast<char16_t>(l < 26 ? u'a' + l : u'A' + (l - 26)));
        }
    }
    return words;
}

const std::vector<gw::String>& Data()
{
    static const std::vector<gw::String> words = Words();
    return words;
}

void BM_TStringListSort(benchmark::State& state)
{
    const bool caseSensitive = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        gw::TStringList list;
        list.SetCaseSensitive(caseSensitive);
        list.BeginUpdate();
        for (const auto& w : Data()) list.Add(w);
        list.EndUpdate();
        state.ResumeTiming();
        list.Sort();
        benchmark::DoNotOptimize(list.Get(0));
    }
}
BENCHMARK(BM_TStringListSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same order rule as the list (the runtime's comparison), only without the list around it.
void BM_StdSortAnsiCompareText(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<gw::String> words = Data();
        state.ResumeTiming();
        std::sort(words.begin(), words.end(),
                  [](const gw::String& a, const gw::String& b) { return gw::AnsiCompareText(a, b) < 0; });
        benchmark::DoNotOptimize(words.front());
    }
}
BENCHMARK(BM_StdSortAnsiCompareText)->Unit(benchmark::kMillisecond);

// Plain code-unit order: the floor any list sort is measured against.
void BM_StdSortPlain(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<gw::String> words = Data();
        state.ResumeTiming();
        std::sort(words.begin(), words.end());
        benchmark::DoNotOptimize(words.front());
    }
}
BENCHMARK(BM_StdSortPlain)->Unit(benchmark::kMillisecond);

class TBenchItem : public gw::TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
};

void BM_TCollectionClear(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        gw::TCollection items(gw::ItemClassOf<TBenchItem>());
        items.BeginUpdate();
        for (int64_t i = 0; i < state.range(0); ++i) items.Add();
        items.EndUpdate();
        state.ResumeTiming();
        items.Clear();
        benchmark::DoNotOptimize(items.Count());
    }
}
BENCHMARK(BM_TCollectionClear)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TComponentsOwned(benchmark::State& state)
{
    for (auto _ : state) {
        gw::TComponent form(nullptr);
        for (int64_t i = 0; i < state.range(0); ++i) new gw::TComponent(&form);
        benchmark::DoNotOptimize(form.ComponentCount());
    }
}
BENCHMARK(BM_TComponentsOwned)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_MemIniFileKeysOfOneSection(benchmark::State& state)
{
    const auto count = gw::Integer(state.range(0));
    for (auto _ : state) {
        gw::TMemIniFile ini(u"");
        for (gw::Integer i = 0; i < count; ++i) ini.WriteString(u"Columns", u"Width" + gw::IntToStr(i), u"64");
        for (gw::Integer i = 0; i < count; ++i)
            benchmark::DoNotOptimize(ini.ReadString(u"columns", u"WIDTH" + gw::IntToStr(i), u""));
    }
}
BENCHMARK(BM_MemIniFileKeysOfOneSection)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
