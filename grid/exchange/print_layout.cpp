// The print layout's arithmetic: scale, strips, page numbers and slots.
#include "grid/exchange/print_layout.h"

#include "platform/runtime/convert.h"

#include <cmath>

namespace gw {

Integer MapFontHeight(Integer PointSize, double Scale)
{
    return -static_cast<Integer>(std::trunc(PointSize * 254.0 / 72.0 * Scale));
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
        if (strip.Width + Steps[c] > Limit) break;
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

}  // namespace gw
