// Painting costs: a full-HD surface as a 40 x 50 grid of cells, measuring a short text, and
// laying out text that is shaped (measured whole, not character by character): wrapped into lines
// of a growing width, and cut with an end ellipsis. A line four times as wide should cost about
// four times as much (times a logarithm), not sixteen.
#include "platform/graphics/bitmap.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace gw;

// One frame: every cell filled, framed and given a line of text, as a grid repaint does.
void BM_PaintGridFrame(benchmark::State& state)
{
    TBitmap bmp(1920, 1080);
    TCanvas* c = bmp.Canvas();
    const Integer cols = 40, rows = 50;
    std::vector<String> texts;
    for (Integer i = 0; i < cols * rows; ++i) texts.push_back(u"Cell " + Utf8ToString(std::to_string(i)));
    for (auto _ : state) {
        for (Integer r = 0; r < rows; ++r) {
            for (Integer col = 0; col < cols; ++col) {
                TRect cell{col * 1920 / cols, r * 1080 / rows, (col + 1) * 1920 / cols, (r + 1) * 1080 / rows};
                c->Brush()->SetColor((r + col) % 2 ? clWindow : clInfoBk);
                c->FillRect(cell);
                c->Brush()->SetColor(clBtnShadow);
                c->FrameRect(cell);
                c->Brush()->SetStyle(bsClear);
                TRect text{cell.Left + 2, cell.Top + 1, cell.Right - 2, cell.Bottom - 1};
                c->DrawText(texts[size_t(r * cols + col)], text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
            }
        }
        benchmark::DoNotOptimize(bmp.PixelColor(0, 0));
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintGridFrame)->Unit(benchmark::kMillisecond);

void BM_TextWidthShort(benchmark::State& state)
{
    TCanvas c;
    for (auto _ : state) benchmark::DoNotOptimize(c.TextWidth(u"Gateway 12"));
}
BENCHMARK(BM_TextWidthShort);

// Cyrillic text as wide as Times the width given (pixels), laid out in that width with Format.
// Each round's text starts with its own number: no shaped run is found again in the face's cache,
// as in a grid of different texts.
void LayOutShapedText(benchmark::State& state, StringView Word, Integer Times, Cardinal Format)
{
    TCanvas c;
    const Integer width = Integer(state.range(0));
    String text;
    while (c.TextWidth(text) < Times * width) text += Word;
    int round = 0;
    for (auto _ : state) {
        TRect r{0, 0, width, 20};
        benchmark::DoNotOptimize(c.DrawText(IntToStr(++round) + text, r, Format));
    }
    state.counters["chars"] = double(text.size());
}

// Twenty lines of words, wrapped.
void BM_WrapShapedText(benchmark::State& state)
{
    LayOutShapedText(state, u"\u043f\u0430\u0440\u0430\u043c\u0435\u0442\u0440 ", 20, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
}
BENCHMARK(BM_WrapShapedText)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// One line five times too long, cut with an end ellipsis.
void BM_EndEllipsisShapedText(benchmark::State& state)
{
    LayOutShapedText(state, u"\u043f\u0430\u0440\u0430\u043c\u0435\u0442\u0440", 5, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}
BENCHMARK(BM_EndEllipsisShapedText)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
