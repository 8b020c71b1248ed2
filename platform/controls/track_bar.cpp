// TTrackBar: channel geometry, dragging, page clicks, keys and tick marks.
#include "platform/controls/track_bar.h"

#include "platform/graphics/frame_controls.h"
#include "platform/ui/message_records.h"

#include <algorithm>

namespace gw {

namespace {
// Maps an integer range onto a pixel track and back, drawing a channel, ticks and thumb. PixelOf
// turns a value into a pixel for painting, and PositionAt turns a pointer position into a value
// for page clicks and drags. Both work on the track, which is the channel less half a thumb at
// each end. Mouse and key input ends in MoveTo, which clamps, stores, repaints and raises
// OnChange. A drag lives in m_dragging and m_dragOffset from the press until the release, a cancel
// or the loss of the capture.
constexpr Integer ThumbLong = 20;  // across the channel
constexpr Integer ThumbShort = 10;  // along the channel
constexpr Integer Inset = 8;
}  // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
    SetColor(clBtnFace);
}

// Max is raised to Min when it is lower, so SetRange(5, 2) gives 5..5; std::clamp needs its bounds
// in that order.
void TTrackBar::SetRange(Integer AMin, Integer AMax)
{
    m_min = AMin;
    m_max = std::max(AMin, AMax);
    Integer p = std::clamp(m_position, m_min, m_max);
    // MoveTo returns early when the position is unchanged, yet a new range still moves the thumb
    // and ticks, so the repaint is asked for here.
    Invalidate();
    SetPosition(p);
}

void TTrackBar::MoveTo(Integer Value, bool Notify)
{
    Value = std::clamp(Value, m_min, m_max);
    if (m_position == Value) return;
    m_position = Value;
    Invalidate();
    // Raised last, with the new position already stored: a handler reads the new value, and no
    // member is used after it returns.
    if (Notify && OnChange) OnChange(this);
}

Integer TTrackBar::Moved(Int64 By) const { return Integer(std::clamp<Int64>(m_position + By, m_min, m_max)); }

void TTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    // Without this return, setting the same orientation again would swap width and height back.
    if (m_orientation == Value) return;
    m_orientation = Value;
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TTrackBar::SetTick(Integer Value)
{
    // Checked against the current range only. A tick that a later SetRange leaves outside stays
    // stored, and Ticks filters it out.
    if (Value < m_min || Value > m_max) return;
    if (std::find(m_ticks.begin(), m_ticks.end(), Value) == m_ticks.end()) m_ticks.push_back(Value);
    // Ticks compares each value only with the one kept before it, so the list has to be in
    // ascending order.
    std::sort(m_ticks.begin(), m_ticks.end());
    Invalidate();
}

// Ticks closer than a pixel would paint that pixel over and over (one for each value of
// Min 0 .. Max 2,000,000,000 at Frequency 1): each pixel gets one tick, and the automatic ones
// are stepped pixel by pixel rather than value by value.
std::vector<Integer> TTrackBar::Ticks() const
{
    std::vector<Integer> t;
    if (TickStyle == tsNone) return t;
    // Min goes in first, which also gives keep a last element to compare with.
    t.push_back(m_min);
    // Values come in order: a tick on the pixel of the one before adds nothing. (Only Max itself
    // lies on Max's pixel.)
    auto keep = [&](Integer v) {
        if (PixelOf(v) != PixelOf(t.back())) t.push_back(v);
    };
    // The counter is 64-bit because Min + Frequency may pass the end of Integer; v < m_max makes
    // the cast back fit.
    if (TickStyle == tsAuto && Frequency > 0)
        for (Int64 v = Int64(m_min) + Frequency; v < m_max; v = NextAutoTick(v)) keep(Integer(v));
    if (TickStyle == tsManual)
        for (Integer v : m_ticks)
            if (v > m_min && v < m_max) keep(v);
    if (m_max != m_min) t.push_back(m_max);
    return t;
}

Int64 TTrackBar::NextAutoTick(Int64 Value) const
{
    const Int64 next = Value + Frequency;
    const Int64 length = TrackLength();
    // With no track there are no pixels to step by and the division below would be by zero. A
    // result of at least Max ends the loop in Ticks.
    if (length <= 0) return std::max<Int64>(next, m_max);
    // The first value on the next pixel, then the first tick from there.
    const Int64 span = std::max<Int64>(1, Int64(m_max) - m_min);
    // Example: width 150 gives a track of 124 pixels from 13. With range 0..1000 and Frequency 5,
    // value 5 is on pixel 13, so offset is 1 and onNext is (1000 + 123) / 124 = 9, the first value
    // on pixel 14. Rounded up to a multiple of 5, the tick is 10.
    const Int64 offset = Int64(PixelOf(Integer(Value))) - TrackStart() + 1;
    const Int64 onNext = (offset * span + length - 1) / length;
    const Int64 tick = m_min + (onNext + Frequency - 1) / Frequency * Frequency;
    return std::max(next, tick);
}

TRect TTrackBar::ChannelRect() const
{
    if (m_orientation == trHorizontal) return Rect(Inset, Inset + 2, Width() - Inset, Inset + 6);
    return Rect(Inset + 2, Inset, Inset + 6, Height() - Inset);
}

Integer TTrackBar::TrackStart() const
{
    TRect ch = ChannelRect();
    return (m_orientation == trHorizontal ? ch.Left : ch.Top) + ThumbShort / 2;
}

Integer TTrackBar::TrackLength() const
{
    TRect ch = ChannelRect();
    return (m_orientation == trHorizontal ? ch.Width() : ch.Height()) - ThumbShort;
}

Integer TTrackBar::PixelOf(Integer Value) const
{
    // In 64 bits: the range may span all of Integer.
    const Int64 span = std::max<Int64>(1, Int64(m_max) - m_min);
    // Rounds down. At width 150 and range 0..10, value 3 gives 13 + 124 * 3 / 10 = 50.
    return TrackStart() + Integer(TrackLength() * (Int64(Value) - m_min) / span);
}

TRect TTrackBar::ThumbRect() const
{
    TRect ch = ChannelRect();
    Integer p = PixelOf(m_position);
    if (m_orientation == trHorizontal)
        return Rect(p - ThumbShort / 2, ch.Top - 6, p + ThumbShort / 2, ch.Top - 6 + ThumbLong);
    return Rect(ch.Left - 6, p - ThumbShort / 2, ch.Left - 6 + ThumbLong, p + ThumbShort / 2);
}

// The inverse of PixelOf, but rounding to the nearest value. At width 150 and range 0..10, X = 50
// gives along 37, then (370 + 62) / 124 = 3. Points beyond the track give Min or Max.
Integer TTrackBar::PositionAt(Integer X, Integer Y) const
{
    TRect ch = ChannelRect();
    Integer along = m_orientation == trHorizontal ? X - ch.Left : Y - ch.Top;
    Integer length = (m_orientation == trHorizontal ? ch.Width() : ch.Height()) - ThumbShort;
    if (length <= 0) return m_min;
    along = std::clamp(along - ThumbShort / 2, 0, length);
    return Integer(m_min + (Int64(along) * (Int64(m_max) - m_min) + length / 2) / length);
}

void TTrackBar::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(ClientRect());
    TRect ch = ChannelRect();
    c.Brush()->SetColor(clWindow);
    c.FillRect(ch);
    DrawEdge(c, ch, EDGE_SUNKEN, BF_RECT);
    c.Pen()->SetColor(clWindowText);
    // Tick marks start 16 pixels past the channel's near edge or end 6 before it, while the thumb
    // covers -6 to +14, so the two do not overlap.
    for (Integer v : Ticks()) {
        Integer p = PixelOf(v);
        if (m_orientation == trHorizontal) {
            if (TickMarks != tmTopLeft) {
                c.MoveTo(p, ch.Top + 16);
                c.LineTo(p, ch.Top + 20);
            }
            if (TickMarks != tmBottomRight) {
                c.MoveTo(p, ch.Top - 10);
                c.LineTo(p, ch.Top - 6);
            }
        } else {
            if (TickMarks != tmTopLeft) {
                c.MoveTo(ch.Left + 16, p);
                c.LineTo(ch.Left + 20, p);
            }
            if (TickMarks != tmBottomRight) {
                c.MoveTo(ch.Left - 10, p);
                c.LineTo(ch.Left - 6, p);
            }
        }
    }
    // The thumb is painted after the channel so that it lies on top of it.
    TRect thumb = ThumbRect();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(thumb);
    DrawEdge(c, thumb, EDGE_RAISED, BF_RECT);
    if (Focused()) {
        TRect f = ClientRect();
        c.DrawFocusRect(f);
    }
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseDown may free it
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (watch.Freed() || Button != mbLeft || !Enabled()) return;
    TRect thumb = ThumbRect();
    if (PtInRect(thumb, {X, Y})) {
        // The offset from the thumb's centre keeps the thumb from jumping on the first move:
        // grabbed at 53 with its centre at 50, it is placed for 57 when the pointer reaches 60.
        m_dragging = true;
        m_dragOffset =
            m_orientation == trHorizontal ? X - (thumb.Left + thumb.Right) / 2 : Y - (thumb.Top + thumb.Bottom) / 2;
        return;
    }
    // A click beside the thumb moves a page towards the click.
    Integer at = PositionAt(X, Y);
    // The page stops at the clicked value. From 0 with PageSize 2, a click at 7 moves to 2 and a
    // click at 1 moves to 1.
    if (at > m_position)
        MoveTo(std::min(at, Moved(PageSize)), true);
    else if (at < m_position)
        MoveTo(std::max(at, Moved(-Int64(PageSize))), true);
}

void TTrackBar::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseMove may free it
    TCustomControl::MouseMove(Shift, X, Y);
    if (watch.Freed() || !m_dragging) return;
    if (m_orientation == trHorizontal)
        MoveTo(PositionAt(X - m_dragOffset, Y), true);
    else
        MoveTo(PositionAt(X, Y - m_dragOffset), true);
}

void TTrackBar::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_CANCELMODE:
    case CM_CANCELMODE:
    case WM_CAPTURECHANGED: EndDrag(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TTrackBar::EndDrag(TMessage& M)
{
    // A capture change that names this control's own window leaves the drag running; the other
    // messages end it. The flag is cleared before the inherited Dispatch, so no member is needed
    // afterwards.
    if (M.Msg != WM_CAPTURECHANGED || TWMCaptureChanged(M).NewCapture != HandleIfAllocated()) m_dragging = false;
    TCustomControl::Dispatch(M);
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseUp may free it
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!watch.Freed() && Button == mbLeft) m_dragging = false;
}

void TTrackBar::KeyDown(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);  // OnKeyDown may free it
    TCustomControl::KeyDown(Key, Shift);
    if (watch.Freed()) return;
    // Key is read after the inherited KeyDown, which takes it by reference, so a key replaced
    // there is the one acted on.
    switch (Key) {
    case VK_LEFT:
    case VK_UP: MoveTo(Moved(-Int64(LineSize)), true); break;
    case VK_RIGHT:
    case VK_DOWN: MoveTo(Moved(LineSize), true); break;
    case VK_PRIOR: MoveTo(Moved(-Int64(PageSize)), true); break;
    case VK_NEXT: MoveTo(Moved(PageSize), true); break;
    case VK_HOME: MoveTo(m_min, true); break;
    case VK_END: MoveTo(m_max, true); break;
    default: return;
    }
    // Zero marks the key as used, even when the position was already at its limit. Other keys
    // return above with Key untouched.
    Key = 0;
}

}  // namespace gw
