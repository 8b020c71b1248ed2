// TProgressBar: range handling and the classic block drawing.
#include "platform/controls/progress_bar.h"

#include "platform/graphics/frame_controls.h"
#include "platform/runtime/exceptions.h"

#include <algorithm>

namespace gw {

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 150, 16);
    SetColor(clBtnFace);
}

void TProgressBar::SetRange(Integer AMin, Integer AMax)
{
    // Tested before anything is stored, so a refused range leaves the bar as it was. Equal ends
    // are accepted.
    if (AMax < AMin) throw EInvalidOperation(u"Progress bar range: Max is below Min");
    m_min = AMin;
    m_max = AMax;
    // A position outside the new range moves to its nearer end: 80 becomes 50 when the range
    // shrinks to 0..50.
    m_position = std::clamp(m_position, m_min, m_max);
    Invalidate();
}

void TProgressBar::SetPosition(Integer Value)
{
    Value = std::clamp(Value, m_min, m_max);
    if (m_position == Value) return;
    m_position = Value;
    Invalidate();
}

void TProgressBar::StepBy(Integer Delta)
{
    // In 64 bits: a step near either end of the Integer range, or across all of it, must not
    // overflow.
    Int64 next = Int64(m_position) + Delta;
    // The step from Max to Min counts as one: with 0..100, 95 plus 10 gives 0 + (105 - 100 - 1) %
    // 101 = 4. The remainder keeps huge steps in range. Steps below Min do not wrap; the clamp
    // below stops them at Min.
    if (next > m_max) next = m_min + (next - m_max - 1) % (Int64(m_max) - m_min + 1);
    SetPosition(Integer(std::clamp<Int64>(next, m_min, m_max)));
}

void TProgressBar::SetSmooth(bool Value)
{
    if (m_smooth == Value) return;
    m_smooth = Value;
    Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value)
{
    if (m_orientation == Value) return;
    m_orientation = Value;
    // Width and height swap, so a 150 by 16 bar becomes 16 by 150. The early return above keeps a
    // repeated call from turning it back.
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

TRect TProgressBar::FilledRect() const
{
    TRect r = ClientRect();
    InflateRect(r, -2, -2);
    // At least 1, so that Min equal to Max gives an empty fill and no division by zero.
    const Int64 span = std::max<Int64>(1, Int64(m_max) - m_min);
    const Int64 done = Int64(m_position) - m_min;
    if (m_orientation == pbHorizontal)
        r.Right = r.Left + Integer(r.Width() * done / span);
    else
        r.Top = r.Bottom - Integer(r.Height() * done / span);
    return r;
}

void TProgressBar::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
    DrawEdge(c, r, BDR_SUNKENOUTER, BF_RECT);
    TRect fill = FilledRect();
    if (IsRectEmpty(fill)) return;
    c.Brush()->SetColor(clHighlight);
    if (m_smooth) {
        c.FillRect(fill);
        return;
    }
    // Blocks two thirds of the bar's thickness wide, two pixels apart.
    bool horz = m_orientation == pbHorizontal;
    // An inner thickness of 12 gives blocks of 8, starting every 10 pixels; the last one is cut at
    // the fill's edge.
    Integer block = std::max(2, ((horz ? fill.Height() : fill.Width()) * 2) / 3);
    if (horz) {
        for (Integer x = fill.Left; x < fill.Right; x += block + 2)
            c.FillRect(Rect(x, fill.Top, std::min(x + block, fill.Right), fill.Bottom));
    } else {
        for (Integer y = fill.Bottom; y > fill.Top; y -= block + 2)
            c.FillRect(Rect(fill.Left, std::max(y - block, fill.Top), fill.Right, y));
    }
}

}  // namespace gw
