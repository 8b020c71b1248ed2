// The print layout's arithmetic: scale, strips, page numbers and slots.
#include "grid/exchange/print_layout.h"

#include "platform/runtime/convert.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace gw {

Integer MapFontHeight(Integer PointSize, double Scale)
{
    const double height = PointSize * 254.0 / 72.0 * Scale;
    // Height 0 is a font's default height: a font scaled below one unit keeps one instead of
    // growing back to full size.
    if (height > 0 && height < 1) return -1;
    return -static_cast<Integer>(std::trunc(height));
}

Integer MapFontSize(Integer Height) { return Height * 72 / 254; }

double FitScale(TFitToPage Mode, Integer W, Integer LeftSize, Integer RightSize, Integer Sum, Integer Spacing)
{
    if (Mode == fpNever || Sum == Spacing) return 1.0;
    const Integer room = W - RightSize - LeftSize - Spacing;
    if (room <= 0) return 1.0;
    const double f = double(room) / double(Sum - Spacing);
    if ((Mode == fpShrink && f > 1.0) || (Mode == fpGrow && f < 1.0)) return 1.0;
    return f;
}

TPrintStrip FitStrip(std::span<const Integer> Steps, Integer First, Integer Last, Integer Start, Integer Limit)
{
    TPrintStrip strip{.Last = First, .Width = Start + Steps[First]};
    for (Integer c = First + 1; c <= Last; ++c) {
        // A column that takes no room (one left out) always fits, and a strip takes the first
        // column that prints however wide: a strip of left-out columns alone printed pages of no
        // cell.
        const bool printsAny = strip.Width > Start;
        if (Steps[c] > 0 && printsAny && strip.Width + Steps[c] > Limit) break;
        strip.Width += Steps[c];
        strip.Last = c;
    }
    return strip;
}

String PageNumberText(const TPageNumberArgs& Args)
{
    if (Args.SeveralStrips) return IntToStr(Args.PageInStrip + 1) + u"-" + IntToStr(Args.Strip);
    String text = IntToStr(Args.PageIndex + 1 + Args.PageNumberOffset);
    if (!Args.PageNumSep.empty() && Args.Total > 1)
        text += Args.PageNumSep + IntToStr(Args.Total + Args.MaxPagesOffset);
    return text;
}

bool IsTopPosition(TPrintPosition Position)
{
    return Position == ppTopLeft || Position == ppTopRight || Position == ppTopCenter;
}

bool IsBottomPosition(TPrintPosition Position)
{
    return Position == ppBottomLeft || Position == ppBottomRight || Position == ppBottomCenter;
}

bool IsLeftPosition(TPrintPosition Position) { return Position == ppTopLeft || Position == ppBottomLeft; }

void AddSlotItem(TPrintSlots& Slots, TPrintPosition Position, const String& Item)
{
    if (Position == ppNone) return;
    String& slot = Slots[Position - 1];
    slot = IsLeftPosition(Position) ? Item + u" " + slot : slot + u" " + Item;
}

void AddSlotTitle(TPrintSlots& Slots, TPrintPosition Position, const String& Line)
{
    if (Position == ppNone) return;
    String& slot = Slots[Position - 1];
    const String blank = slot.empty() || Line.empty() ? String() : String(u" ");
    slot = IsLeftPosition(Position) ? Line + blank + slot : slot + blank + Line;
}

namespace {

// Lines along one axis: each from its lower to its higher end, sorted by pen, place and start,
// then joined where one reaches the next.
std::vector<TPrintLine> MergeAlong(std::vector<TPrintLine> Lines, bool Level)
{
    std::vector<TPrintLine> Out;
    auto from = [Level](const TPrintLine& L) { return Level ? L.X1 : L.Y1; };
    auto to = [Level](const TPrintLine& L) { return Level ? L.X2 : L.Y2; };
    for (TPrintLine& l : Lines) {
        if (Level && l.X1 > l.X2) std::swap(l.X1, l.X2);
        if (!Level && l.Y1 > l.Y2) std::swap(l.Y1, l.Y2);
    }
    auto key = [&](const TPrintLine& L) {
        return std::tuple{Level ? L.Y1 : L.X1, L.Color, L.Width, int(L.Style), from(L)};
    };
    std::sort(Lines.begin(), Lines.end(), [&](const TPrintLine& A, const TPrintLine& B) { return key(A) < key(B); });
    for (const TPrintLine& l : Lines) {
        if (!Out.empty()) {
            TPrintLine& last = Out.back();
            const bool samePen = last.Color == l.Color && last.Width == l.Width && last.Style == l.Style;
            const bool sameAxis = Level ? last.Y1 == l.Y1 : last.X1 == l.X1;
            if (samePen && sameAxis && from(l) <= to(last)) {
                (Level ? last.X2 : last.Y2) = std::max(to(last), to(l));
                continue;
            }
        }
        Out.push_back(l);
    }
    return Out;
}

}  // namespace

std::vector<TPrintLine> MergePrintLines(std::vector<TPrintLine> Lines)
{
    std::vector<TPrintLine> level, upright, out;
    for (const TPrintLine& l : Lines) {
        if (l.Y1 == l.Y2)
            level.push_back(l);
        else if (l.X1 == l.X2)
            upright.push_back(l);
        else
            out.push_back(l);
    }
    for (const auto& merged : {MergeAlong(std::move(level), true), MergeAlong(std::move(upright), false)})
        out.insert(out.end(), merged.begin(), merged.end());
    return out;
}

}  // namespace gw
