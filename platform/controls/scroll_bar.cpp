// TScrollBar: scroll requests, keys and dragging the thumb.
#include "platform/controls/scroll_bar.h"

#include "platform/runtime/exceptions.h"
#include "platform/ui/message_records.h"

#include <algorithm>

namespace gw {

// --- TScrollBar --------------------------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 121, 17);
    SetTabStop(true);
    SetColor(clScrollBar);
}

void TScrollBar::SetKind(TScrollBarKind Value)
{
    if (m_kind == Value) return;
    m_kind = Value;
    // Width and height trade places while the top left corner stays put: a 121 by 17 bar becomes
    // 17 by 121.
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TScrollBar::SetPageSize(Integer Value)
{
    Value = std::max(0, Value);
    if (m_pageSize == Value) return;
    m_pageSize = Value;
    // m_pageSize has to be stored before this call, because SetParams builds its layout from the
    // field. Passing the current values back in clamps the position again to the limit that goes
    // with the new page size.
    SetParams(m_position, m_min, m_max);
    Invalidate();
}

// An inverted range throws before any field is touched, so the bar keeps its old state. A position
// outside the range is no error: it is clamped. OnChange fires only when the position differs; a
// new range alone just repaints.
void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax)
{
    if (AMax < AMin) throw EInvalidOperation(u"Scroll bar property out of range");
    TScrollBarLayout l;
    l.Min = AMin;
    l.Max = AMax;
    l.PageSize = m_pageSize;
    APosition = std::clamp(APosition, AMin, l.MaxPosition());
    bool changed = APosition != m_position;
    if (AMin != m_min || AMax != m_max || changed) Invalidate();
    // All three fields are stored before Change runs, so an OnChange handler reads the new range
    // and position together.
    m_min = AMin;
    m_max = AMax;
    m_position = APosition;
    if (changed) Change();
}

void TScrollBar::Change()
{
    if (OnChange) OnChange(this);
}

// Built afresh on each call, so it follows the current size and fields. Length runs along the
// scroll direction: a horizontal bar of 121 by 17 gives Length 121 and Thickness 17.
TScrollBarLayout TScrollBar::Layout() const
{
    TScrollBarLayout l;
    l.Length = m_kind == sbHorizontal ? Width() : Height();
    l.Thickness = m_kind == sbHorizontal ? Height() : Width();
    l.Min = m_min;
    l.Max = m_max;
    l.PageSize = m_pageSize;
    l.Position = m_position;
    return l;
}

// Messages, mouse and keys all scroll through here. The code picks a target, the target is
// clamped, OnScroll may alter it, and SetPosition takes the result. ThumbPos counts only for the
// two thumb codes; an unknown code returns without an event.
void TScrollBar::DoScroll(Word Code, Integer ThumbPos)
{
    // In 64 bits: a line or page from near either end of the Integer range must not overflow.
    Int64 pos = m_position;
    TScrollCode code = scEndScroll;
    switch (Code) {
    case SB_LINEUP:
        pos -= SmallChange;
        code = scLineUp;
        break;
    case SB_LINEDOWN:
        pos += SmallChange;
        code = scLineDown;
        break;
    case SB_PAGEUP:
        pos -= LargeChange;
        code = scPageUp;
        break;
    case SB_PAGEDOWN:
        pos += LargeChange;
        code = scPageDown;
        break;
    case SB_THUMBPOSITION:
        pos = ThumbPos;
        code = scPosition;
        break;
    case SB_THUMBTRACK:
        pos = ThumbPos;
        code = scTrack;
        break;
    case SB_TOP:
        pos = m_min;
        code = scTop;
        break;
    case SB_BOTTOM:
        // This may lie beyond the last reachable position; the clamp below brings it back to
        // MaxPosition.
        pos = m_max;
        code = scBottom;
        break;
    case SB_ENDSCROLL: code = scEndScroll; break;
    default: return;
    }
    // With a minimum of 0, a position of 3 and a LargeChange of 10, a page up aims at -7 and the
    // handler is given 0.
    Integer to = Integer(std::clamp<Int64>(pos, m_min, Layout().MaxPosition()));  // OnScroll may change it
    // OnScroll may free the bar.
    const TFreeWatch watch(*this);
    if (OnScroll) OnScroll(this, code, to);
    if (!watch.Freed()) SetPosition(to);
}

void TScrollBar::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case CN_HSCROLL:
    case CN_VSCROLL: DoScroll(TWMScroll(M).Code, TWMScroll(M).Pos); return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
    case WM_CAPTURECHANGED: CancelPress(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TScrollBar::CancelPress(TMessage& M)
{
    // Another window taking the mouse keeps it: only a cancel gives the capture back here. (The
    // release lets the capture go to no window first; the press ends on it as ever.)
    const bool lost = M.Msg == WM_CAPTURECHANGED;
    const HWND taker = lost ? TWMCaptureChanged(M).NewCapture : 0;
    if (m_pressed != TScrollBarPart::None && (!lost || (taker != 0 && taker != HandleIfAllocated()))) {
        // Cleared before the capture is released, so that a WM_CAPTURECHANGED caused by the
        // release finds no press left to cancel.
        m_pressed = TScrollBarPart::None;
        if (!lost) SetMouseCapture(false);
        Invalidate();
    }
    TCustomControl::Dispatch(M);
}

void TScrollBar::Paint() { DrawScrollBar(*Canvas(), ClientRect(), m_kind, Layout(), Enabled(), m_pressed); }

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // OnMouseDown, OnScroll and OnChange may free the bar.
    const TFreeWatch watch(*this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (watch.Freed() || Button != mbLeft || !Enabled()) return;
    TScrollBarLayout l = Layout();
    m_pressed = l.PartAt(Along(X, Y));
    switch (m_pressed) {
    case TScrollBarPart::StartArrow: DoScroll(SB_LINEUP, 0); break;
    case TScrollBarPart::EndArrow: DoScroll(SB_LINEDOWN, 0); break;
    case TScrollBarPart::StartPage: DoScroll(SB_PAGEUP, 0); break;
    case TScrollBarPart::EndPage: DoScroll(SB_PAGEDOWN, 0); break;
    // Keeps the grabbed point under the mouse: a thumb starting at 40 and pressed at 46 gives 6,
    // so a move to 60 asks for the position of a thumb starting at 54.
    case TScrollBarPart::Thumb: m_dragOffset = Along(X, Y) - l.ThumbStart(); break;
    case TScrollBarPart::None: break;
    }
    if (!watch.Freed()) Invalidate();
}

void TScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseMove may free it
    TCustomControl::MouseMove(Shift, X, Y);
    if (watch.Freed() || m_pressed != TScrollBarPart::Thumb) return;
    Integer pos = Layout().PositionAt(Along(X, Y) - m_dragOffset);
    // Moves too small to reach another position raise no OnScroll.
    if (pos != m_position) DoScroll(SB_THUMBTRACK, pos);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // OnMouseUp, OnScroll and OnChange may free the bar.
    const TFreeWatch watch(*this);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // A press that was cancelled earlier is already None, so its release sends neither a final
    // position nor an end of scroll.
    if (watch.Freed() || Button != mbLeft || m_pressed == TScrollBarPart::None) return;
    if (m_pressed == TScrollBarPart::Thumb) DoScroll(SB_THUMBPOSITION, Layout().PositionAt(Along(X, Y) - m_dragOffset));
    if (watch.Freed()) return;
    // The press ends before SB_ENDSCROLL goes out, so a repaint during that OnScroll no longer
    // shows a pressed part.
    m_pressed = TScrollBarPart::None;
    DoScroll(SB_ENDSCROLL, 0);
    if (!watch.Freed()) Invalidate();
}

void TScrollBar::KeyDown(Word& Key, TShiftState Shift)
{
    // OnKeyDown, OnScroll and OnChange may free the bar.
    const TFreeWatch watch(*this);
    TCustomControl::KeyDown(Key, Shift);
    if (watch.Freed()) return;
    Word code = 0xFFFF;
    // Read after the inherited call, so a key that OnKeyDown set to 0 scrolls nothing. Both arrow
    // pairs work whatever the bar's kind.
    switch (Key) {
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
    }
    // Zero marks the key as used; keys that reach the default case keep their value.
    Key = 0;
    DoScroll(code, 0);
    // Each key press is a complete scroll: the left arrow gives scLineUp and then scEndScroll.
    if (!watch.Freed()) DoScroll(SB_ENDSCROLL, 0);
}

}  // namespace gw
