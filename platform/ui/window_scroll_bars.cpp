// Window scroll bars: the bars of WS_VSCROLL / WS_HSCROLL windows, their scroll information,
// their drawing and the scroll messages a press or a thumb drag sends.
#include "platform/graphics/canvas.h"
#include "platform/graphics/region.h"
#include "platform/ui/backend.h"
#include "platform/ui/scroll_bar_painter.h"
#include "platform/ui/scroll_bar_side.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_canvas.h"
#include "platform/ui/window_system_state.h"

#include <algorithm>
#include <limits>

namespace gw {

namespace detail {

// One metric serves as the thickness of both bars, the horizontal one included.
Integer BarSize() { return GetSystemMetrics(SM_CXVSCROLL); }

// The rectangle of a scroll bar in window coordinates (empty when the window has none). The
// vertical bar stands at the left edge with WS_EX_LEFTSCROLLBAR, the client area right of it.
TRect BarRect(const TWindowRecord& r, Integer Bar)
{
    // The client rectangle is moved into window coordinates, and each bar then fills the strip
    // between it and the window's edge. In a 200 by 100 window with a 184 by 84 client at (0, 0),
    // the vertical bar is (184, 0, 200, 84) and the horizontal one (0, 84, 184, 100).
    TRect c = ClientOf(r);
    const TPoint client = ClientOffsetOf(r);
    OffsetRect(c, client.X, client.Y);
    // The client area starts right of the window's edge only when the vertical bar stands on the
    // left.
    const bool left = client.X > 0;
    if (Bar == SB_VERT && (r.Style & WS_VSCROLL))
        return left ? Rect(0, 0, c.Left, c.Bottom) : Rect(c.Right, 0, r.Bounds.Width(), c.Bottom);
    if (Bar == SB_HORZ && (r.Style & WS_HSCROLL)) return Rect(c.Left, c.Bottom, c.Right, r.Bounds.Height());
    return {};
}

// The square where the two bars meet, in window coordinates.
TRect BarCorner(const TWindowRecord& r)
{
    // Meaningful only when the window has both bars; DrawScrollBars checks that before it asks.
    const TRect v = BarRect(r, SB_VERT), h = BarRect(r, SB_HORZ);
    return Rect(v.Left, h.Top, v.Right, h.Bottom);
}

// Presses reach the bars in client coordinates, which do not begin at a left bar's edge.
TPoint ClientToWindow(const TWindowRecord& r, TPoint P)
{
    const TPoint client = ClientOffsetOf(r);
    return {P.X + client.X, P.Y + client.Y};
}

namespace {

// The range may span all of Integer and the page all of UINT: worked out in 64 bits.
Integer MaxScrollPos(const TScrollInfo& i)
{
    // The last position still shows a full page: range 0 to 99 with page 10 ends at 90. Pages 0
    // and 1 both leave 99, and the result is not below nMin.
    return Integer(std::max<int64_t>(i.nMin, int64_t(i.nMax) - std::max<int64_t>(int64_t(i.nPage) - 1, 0)));
}

// The order matters: the range is settled first, then the page is held to it, and the positions
// last, as their limit depends on both. Range 0 to 99 with page 500 gives page 100, which leaves 0
// as the only position.
void ClampScroll(TScrollInfo& i)
{
    // A reversed range shrinks to the single value nMin, which also keeps the bounds of std::clamp
    // below in order.
    if (i.nMax < i.nMin) i.nMax = i.nMin;
    const int64_t range = int64_t(i.nMax) - i.nMin + 1;
    if (int64_t(i.nPage) > range) i.nPage = UINT(range);
    i.nPos = std::clamp(i.nPos, i.nMin, std::max(i.nMin, MaxScrollPos(i)));
    i.nTrackPos = std::clamp(i.nTrackPos, i.nMin, std::max(i.nMin, MaxScrollPos(i)));
}

TScrollBarKind KindOf(Integer Bar) { return Bar == SB_VERT ? sbVertical : sbHorizontal; }

// The bar's layout with the thumb at Pos (the position, or the tracked one during a drag).
TScrollBarLayout LayoutOf(const TWindowRecord& r, Integer Bar, Integer Pos)
{
    TRect rect = BarRect(r, Bar);
    const TScrollInfo& i = r.Scroll[Bar];
    TScrollBarLayout l;
    l.Length = Bar == SB_VERT ? rect.Height() : rect.Width();
    l.Thickness = BarSize();
    l.Min = i.nMin;
    l.Max = i.nMax;
    // The page is unsigned and may exceed Integer, where a plain cast could turn it negative.
    l.PageSize = Integer(std::min<UINT>(i.nPage, UINT(std::numeric_limits<Integer>::max())));
    l.Position = Pos;
    l.StartArrowOff = (r.ArrowsOff[Bar] & ESB_DISABLE_LTUP) != 0;
    l.EndArrowOff = (r.ArrowsOff[Bar] & ESB_DISABLE_RTDN) != 0;
    return l;
}

// The offset of a client point along a bar.
Integer AlongBar(const TWindowRecord& r, Integer Bar, TPoint P)
{
    // The result is not held to the bar: during a drag the pointer may be before its start or past
    // its end.
    TRect rect = BarRect(r, Bar);
    P = ClientToWindow(r, P);
    return Bar == SB_VERT ? P.Y - rect.Top : P.X - rect.Left;
}

void SendScroll(HWND Wnd, Integer Bar, Word Code, Integer Pos = 0)
{
    SendMessage(Wnd, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(Code, Pos), 0);
}

}  // namespace

void DrawScrollBars(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    if (!r || !(r->Style & (WS_VSCROLL | WS_HSCROLL))) return;
    // The bars lie outside the client area, so the canvas covers the whole window; what is drawn
    // is presented when it goes out of scope.
    TWindowCanvas window(Wnd, true);
    if (!window.Canvas()) return;
    TCanvas& canvas = *window.Canvas();
    // The conditional yields a temporary, which this reference keeps alive until the function
    // ends.
    const TScrollBarPaint& paint = r->ScrollBarPaint ? r->ScrollBarPaint : TScrollBarPaint(DrawScrollBar);
    const TBarTrack& t = State().Track;
    for (Integer bar : {SB_HORZ, SB_VERT}) {
        TRect rect = BarRect(*r, bar);
        if (IsRectEmpty(rect)) continue;
        const TScrollInfo& i = r->Scroll[bar];
        // During a thumb drag the thumb is drawn where the mouse has taken it, since nPos stays
        // put until the window's owner sets it.
        bool tracking = t.Wnd == Wnd && t.Bar == bar && t.Thumb;
        paint(canvas, rect, KindOf(bar), LayoutOf(*r, bar, tracking ? i.nTrackPos : i.nPos), true,
              tracking ? TScrollBarPart::Thumb : TScrollBarPart::None);
    }
    // Neither bar covers the square between them, so it is filled here.
    if ((r->Style & WS_VSCROLL) && (r->Style & WS_HSCROLL)) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(BarCorner(*r));
    }
}

// Returns SB_VERT, SB_HORZ or -1 for a client point on neither bar; a bar the window lacks has an
// empty rectangle and cannot match.
Integer BarAt(const TWindowRecord& r, TPoint P)
{
    P = ClientToWindow(r, P);
    for (Integer bar : {SB_VERT, SB_HORZ})
        if (PtInRect(BarRect(r, bar), P)) return bar;
    return -1;
}

// An arrow scrolls a line, the track a page, the thumb is taken; a bar with nothing to scroll
// takes no press.
void PressBar(HWND Wnd, Integer Bar, TPoint P)
{
    // The window must exist, as its record is used unchecked.
    TWindowRecord* r = Find(Wnd);
    TScrollBarLayout l = LayoutOf(*r, Bar, r->Scroll[Bar].nPos);
    Integer along = AlongBar(*r, Bar, P);
    TBarTrack& t = State().Track;
    switch (l.PartAt(along)) {
    case TScrollBarPart::None: return;
    // Track is set before the message goes out, because the handler may do anything, even destroy
    // the window; nothing is touched after the send.
    case TScrollBarPart::StartArrow: t = TBarTrack{Wnd, Bar, false, 0}, SendScroll(Wnd, Bar, SB_LINEUP); return;
    case TScrollBarPart::EndArrow: t = TBarTrack{Wnd, Bar, false, 0}, SendScroll(Wnd, Bar, SB_LINEDOWN); return;
    case TScrollBarPart::StartPage: t = TBarTrack{Wnd, Bar, false, 0}, SendScroll(Wnd, Bar, SB_PAGEUP); return;
    case TScrollBarPart::EndPage: t = TBarTrack{Wnd, Bar, false, 0}, SendScroll(Wnd, Bar, SB_PAGEDOWN); return;
    case TScrollBarPart::Thumb:
        // Grab is where inside the thumb it was taken: a press at 45 on a thumb starting at 40
        // gives 5, and moving to 65 later puts the thumb's start at 60, so it does not jump under
        // the mouse.
        t = TBarTrack{Wnd, Bar, true, along - l.ThumbStart()};
        // Starting from the current position, the first move sends a message only if it really
        // changes the position.
        r->Scroll[Bar].nTrackPos = r->Scroll[Bar].nPos;
        return;
    }
}

bool TrackBar(const TInputEvent& In)
{
    TState& s = State();
    // A copy, since the handlers called below may start or end tracking and change the shared
    // state.
    TBarTrack t = s.Track;
    TWindowRecord* r = Find(t.Wnd);
    // The window went away during the press: tracking is dropped and the event is left to others.
    if (!r) {
        s.Track = {};
        return false;
    }
    if (In.Action == TMouseAction::Move && t.Thumb) {
        TScrollInfo& i = r->Scroll[t.Bar];
        TScrollBarLayout l = LayoutOf(*r, t.Bar, i.nPos);
        Integer pos = l.PositionAt(AlongBar(*r, t.Bar, ScreenToClient(t.Wnd, In.Point)) - t.Grab);
        // Moves that map to the same position send nothing, which spares the handler repeated
        // work.
        if (pos != i.nTrackPos) {
            // Stored before sending, so a handler that asks GetScrollInfo for SIF_TRACKPOS gets
            // the new value.
            i.nTrackPos = pos;
            SendScroll(t.Wnd, t.Bar, SB_THUMBTRACK, pos);
            DrawScrollBars(t.Wnd);
        }
        return true;
    }
    if (In.Action == TMouseAction::Up && In.Button == mbLeft) {
        // Tracking ends before the messages, so a SetScrollInfo in the handler brings nTrackPos
        // back in line with nPos.
        s.Track = {};
        if (t.Thumb) SendScroll(t.Wnd, t.Bar, SB_THUMBPOSITION, r->Scroll[t.Bar].nTrackPos);
        // The handler of the previous message may have destroyed the window.
        if (IsWindow(t.Wnd)) SendScroll(t.Wnd, t.Bar, SB_ENDSCROLL);
        // With tracking over, the thumb returns to nPos: if the handler did not take up the
        // dropped position, it springs back.
        DrawScrollBars(t.Wnd);
        return true;
    }
    // While a button is held on a bar, other events are claimed here, except the wheel.
    return In.Action != TMouseAction::Wheel;
}

}  // namespace detail

using namespace detail;

// --- window scroll bars ------------------------------------------------------------------------

Integer SetScrollInfo(HWND Wnd, Integer Bar, const TScrollInfo& Info, bool Redraw)
{
    // Only fields named in fMask change, and the whole record is clamped afterwards. The result is
    // the position actually stored, which may differ from the one asked for.
    TWindowRecord* r = Find(Wnd);
    if (!r || (Bar != SB_HORZ && Bar != SB_VERT)) return 0;
    TScrollInfo& i = r->Scroll[Bar];
    if (Info.fMask & SIF_RANGE) i.nMin = Info.nMin, i.nMax = Info.nMax;
    if (Info.fMask & SIF_PAGE) i.nPage = Info.nPage;
    if (Info.fMask & SIF_POS) i.nPos = Info.nPos;
    if (Info.fMask & SIF_TRACKPOS) i.nTrackPos = Info.nTrackPos;
    ClampScroll(i);
    // Outside a thumb drag both positions are one. During a drag nTrackPos is kept, so an owner
    // that sets nPos in answer to SB_THUMBTRACK does not pull the thumb from the mouse.
    if (!(State().Track.Wnd == Wnd && State().Track.Thumb)) i.nTrackPos = i.nPos;
    if (Redraw) DrawScrollBars(Wnd);
    return i.nPos;
}

// fMask is input here: only the fields it names are written, the others keep the caller's values.
bool GetScrollInfo(HWND Wnd, Integer Bar, TScrollInfo& Info)
{
    TWindowRecord* r = Find(Wnd);
    if (!r || (Bar != SB_HORZ && Bar != SB_VERT)) return false;
    const TScrollInfo& i = r->Scroll[Bar];
    if (Info.fMask & SIF_RANGE) Info.nMin = i.nMin, Info.nMax = i.nMax;
    if (Info.fMask & SIF_PAGE) Info.nPage = i.nPage;
    if (Info.fMask & SIF_POS) Info.nPos = i.nPos;
    if (Info.fMask & SIF_TRACKPOS) Info.nTrackPos = i.nTrackPos;
    return true;
}

// Returns the position from before the call, not the clamped new one: with range 0 to 99 and page
// 10, Pos 95 is stored as 90.
Integer SetScrollPos(HWND Wnd, Integer Bar, Integer Pos, bool Redraw)
{
    Integer old = GetScrollPos(Wnd, Bar);
    TScrollInfo i;
    i.fMask = SIF_POS;
    i.nPos = Pos;
    SetScrollInfo(Wnd, Bar, i, Redraw);
    return old;
}

// The result 0 can also mean that the window or the bar does not exist.
Integer GetScrollPos(HWND Wnd, Integer Bar)
{
    TScrollInfo i;
    i.fMask = SIF_POS;
    return GetScrollInfo(Wnd, Bar, i) ? i.nPos : 0;
}

// Page and position are kept but clamped to the new range: with page 10, position 80 becomes 41
// when the range shrinks to 0 to 50.
bool SetScrollRange(HWND Wnd, Integer Bar, Integer Min, Integer Max, bool Redraw)
{
    TScrollInfo i;
    i.fMask = SIF_RANGE;
    i.nMin = Min;
    i.nMax = Max;
    if (!IsWindow(Wnd)) return false;
    SetScrollInfo(Wnd, Bar, i, Redraw);
    return true;
}

// Min and Max are left alone when the result is false.
bool GetScrollRange(HWND Wnd, Integer Bar, Integer& Min, Integer& Max)
{
    TScrollInfo i;
    i.fMask = SIF_RANGE;
    if (!GetScrollInfo(Wnd, Bar, i)) return false;
    Min = i.nMin;
    Max = i.nMax;
    return true;
}

// An empty Paint brings back the default DrawScrollBar.
void SetScrollBarPainter(HWND Wnd, TScrollBarPaint Paint)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return;
    r->ScrollBarPaint = std::move(Paint);
    DrawScrollBars(Wnd);
}

bool ShowScrollBar(HWND Wnd, Integer Bar, bool Show)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return false;
    Cardinal bits = Bar == SB_VERT ? WS_VSCROLL
        : Bar == SB_HORZ           ? WS_HSCROLL
        : Bar == SB_BOTH           ? (WS_VSCROLL | WS_HSCROLL)
                                   : 0;
    Cardinal style = Show ? (r->Style | bits) : (r->Style & ~bits);
    // Nothing is repainted or sent when the style already fits, which also covers a Bar value that
    // names no bar.
    if (style == r->Style) return true;
    r->Style = style;
    // Invalidating the client up to its edges marks the frame dirty as well, so the bars are
    // redrawn after the next paint.
    InvalidateRect(Wnd, nullptr, true);
    // Measured after the style change, as a bar that comes or goes changes the client area
    // although the window keeps its size; WM_SIZE lets the window lay itself out again.
    TRect c = ClientOf(*r);
    SendMessage(Wnd, WM_SIZE, 0, MakeLParam(c.Width(), c.Height()));
    return true;
}

bool EnableScrollBar(HWND Wnd, Integer Bar, UINT Arrows)
{
    TWindowRecord* r = Find(Wnd);
    // Accepts SB_HORZ, SB_VERT and SB_BOTH; SB_CTL lies between them and names no bar of the
    // window.
    if (!r || Bar < SB_HORZ || Bar > SB_BOTH || Bar == SB_CTL) return false;
    Arrows &= ESB_DISABLE_BOTH;
    bool changed = false;
    for (Integer b : {SB_HORZ, SB_VERT}) {
        if (Bar != SB_BOTH && Bar != b) continue;
        changed = changed || r->ArrowsOff[b] != Arrows;
        r->ArrowsOff[b] = Arrows;
    }
    if (changed) DrawScrollBars(Wnd);
    // True means that at least one bar changed; setting the same arrows again gives false, as
    // failure does.
    return changed;
}

UINT GetScrollBarArrowsOff(HWND Wnd, Integer Bar)
{
    TWindowRecord* r = Find(Wnd);
    return r && (Bar == SB_HORZ || Bar == SB_VERT) ? r->ArrowsOff[Bar] : ESB_ENABLE_BOTH;
}

}  // namespace gw
