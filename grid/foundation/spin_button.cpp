// The spin editor's arrow pair: layout, focus, keys, repeat and the arrows' painting.
#include "grid/foundation/spin_button.h"

#include "platform/graphics/frame_controls.h"
#include "platform/runtime/scope.h"
#include "platform/ui/window_system.h"

#include <array>

namespace gw {

// --- TExtTimerSpeedButton ------------------------------------------------------------------------

TExtTimerSpeedButton::TExtTimerSpeedButton(TComponent* AOwner, TEsgSpinButton* Host)
    : TSpeedButton(AOwner), m_host(Host)
{
}

// The repeat timer is created with this button as its owner, which frees it, so nothing is deleted
// here.
TExtTimerSpeedButton::~TExtTimerSpeedButton() = default;

// Reached from the mouse press, the repeat timer, the spin button's keys and the release. Only the
// release is filtered, so a short press with tbAllowTimer gives one click, not two.
void TExtTimerSpeedButton::Click()
{
    // The speed button's click on release: the press has clicked already when it repeats.
    if (m_releasing && (TimeBtnState & tbAllowTimer)) return;
    TSpeedButton::Click();
}

void TExtTimerSpeedButton::InvalidateParent()
{
    if (Parent()) Parent()->Invalidate();
}

void TExtTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // The press gives the spin edit the focus, and its OnEnter, like the click below, may free the
    // spin button and this button with it.
    const TFreeWatch watch(*this);
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (watch.Freed()) return;
    if (Button == mbLeft && Enabled() && (TimeBtnState & tbAllowTimer)) {
        // The timer is created at the first press that needs it, so other code must expect a null
        // m_repeatTimer.
        if (!m_repeatTimer) {
            m_repeatTimer = new TTimer(this);
            m_repeatTimer->OnTimer = [this](TObject*) { TimerExpired(); };
        }
        // Switching the timer off and on again starts a full 400 ms wait, even when an earlier
        // press left it running or at the shorter interval.
        m_repeatTimer->SetEnabled(false);
        m_repeatTimer->SetInterval(400);
        m_repeatTimer->SetEnabled(true);
        Click();
        if (watch.Freed()) return;
    }
    InvalidateParent();
}

void TExtTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);
    {
        // The flag covers just the inherited call, the place where the speed button raises its own
        // click.
        const TTemporaryChange<bool> releasing(m_releasing, true);
        TSpeedButton::MouseUp(Button, Shift, X, Y);
    }
    if (watch.Freed()) return;
    if (m_repeatTimer) m_repeatTimer->SetEnabled(false);
    InvalidateParent();
}

void TExtTimerSpeedButton::TimerExpired()
{
    // After the first wait the repeat speeds up. Holding the button for a second clicks at about
    // 0, 400 and 500 ms and then every 100 ms.
    m_repeatTimer->SetInterval(100);
    // When the pointer is dragged off the button the clicks pause, but the timer runs on, so they
    // resume once the button is down again.
    if (m_state != bsDown || !MouseCapture()) return;
    // A click that raises stops the repeat; the exception goes on to the caller.
    TScopeExit stop{[this] { m_repeatTimer->SetEnabled(false); }};
    Click();
    // The click returned normally, so the guard is dropped and the timer keeps running.
    stop.Release();
}

void TExtTimerSpeedButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_MOUSEENTER: CMMouseEnterLeave(M, true); return;
    case CM_MOUSELEAVE: CMMouseEnterLeave(M, false); return;
    default: TSpeedButton::Dispatch(M); return;
    }
}

// Keeps the hover state that PaintColoured reads, then passes the message on so the inherited
// hover handling still takes place.
void TExtTimerSpeedButton::CMMouseEnterLeave(TMessage& M, bool Enter)
{
    m_mouseOver = Enter;
    Invalidate();
    TSpeedButton::Dispatch(M);
}

// Uses m_host without a check; Paint calls it only after testing that there is one.
void TExtTimerSpeedButton::PaintColoured(TCanvas& C)
{
    const TRect r = ClientRect();
    const bool down = m_state == bsDown || m_state == bsExclusive;
    C.Brush()->SetStyle(bsSolid);
    // Pressed wins over hovered, and hovered over the normal colour.
    C.Brush()->SetColor(down ? m_host->ButtonColorDown : m_mouseOver ? m_host->ButtonColorHot : m_host->ButtonColor);
    C.FillRect(r);
    std::array<TPoint, 3> arrow;
    // Each arrow is a triangle with fixed coordinates from the button's top left corner, so it
    // does not grow with the button. For bdUp the base lies at y 4 and the tip at (6, 2).
    switch (ButtonDirection) {
    case bdLeft: arrow = {TPoint{5, 5}, {3, 7}, {5, 9}}; break;
    case bdRight: arrow = {TPoint{3, 5}, {5, 7}, {3, 9}}; break;
    case bdUp: arrow = {TPoint{4, 4}, {8, 4}, {6, 2}}; break;
    case bdDown: arrow = {TPoint{4, 2}, {8, 2}, {6, 4}}; break;
    }
    for (TPoint& p : arrow) p = {p.X + r.Left, p.Y + r.Top};
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(clBlack);
    C.Brush()->SetColor(clBlack);
    C.Polygon(arrow);
}

void TExtTimerSpeedButton::Paint()
{
    if (m_host && m_host->ButtonColor != clNone) return PaintColoured(*Canvas());
    // Themed arrows need the visual-style library, which the platform lacks: the classic look
    // stands in for them.
    if (ButtonDirection == bdLeft || ButtonDirection == bdRight) {
        const bool down = m_state == bsDown || m_state == bsExclusive;
        TRect r = ClientRect();
        // The left and right buttons appear as system scroll arrows. SetDirection leaves their
        // glyphs alone, so the up and down pictures would otherwise show here.
        DrawFrameControl(*Canvas(), r, DFC_SCROLL,
                         (ButtonDirection == bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) | (down ? DFCS_PUSHED : 0) |
                             (Flat() ? DFCS_FLAT : 0));
        return;
    }
    TSpeedButton::Paint();
}

// --- TEsgSpinButton ------------------------------------------------------------------------------

TEsgSpinButton::TEsgSpinButton(TComponent* AOwner) : TWinControl(AOwner)
{
    // csOpaque promises that the control covers its whole area, which PaintWindow does by filling
    // the client rectangle.
    ControlStyle = (ControlStyle & ~Cardinal(csAcceptsControls | csSetCaption)) | csOpaque;
    m_upButton = CreateButton(bdUp, u"EsgSpinUp");
    m_downButton = CreateButton(bdDown, u"EsgSpinDown");
    m_focusedButton = m_upButton;
    // Comes after both buttons exist, because AdjustSize lays nothing out until then.
    SetBounds(0, 0, 15, 25);
}

TEsgSpinButton::~TEsgSpinButton() = default;

// The spin button is owner, host and parent of the new button. The handlers capture this, which
// holds because the owner outlives the buttons it owns.
TExtTimerSpeedButton* TEsgSpinButton::CreateButton(TButtonDirection Direction, const char16_t* Glyph)
{
    auto* b = new TExtTimerSpeedButton(this, this);
    b->ButtonDirection = Direction;
    b->TimeBtnState = tbAllowTimer;
    b->SetParent(this);
    TBitmap picture;
    picture.LoadFromResourceName(Glyph);
    b->SetGlyph(&picture);
    b->SetNumGlyphs(1);
    b->OnClick = [this](TObject* Sender) { BtnClick(Sender); };
    // This event comes from the inherited MouseDown, so the focus has moved before the press makes
    // its first click.
    b->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState, Integer, Integer) {
        BtnMouseDown(Sender, Button);
    };
    return b;
}

// Raises W to the minimum for the direction and places both buttons in the result. The caller must
// apply the changed W itself.
void TEsgSpinButton::AdjustSize(Integer& W, Integer& H)
{
    // During loading the direction and size may not be final; Loaded runs the layout afterwards.
    if (!m_upButton || !m_downButton || (ComponentState() & csLoading)) return;
    if (m_direction == spVertical) {
        W = std::max(W, 15);
        const Integer upHeight = H / 2;
        m_upButton->SetBounds(0, 0, W, upHeight);
        // The buttons overlap by one pixel so their borders merge: H 25 gives the upper one 0 to
        // 12 and the lower one 11 to 25.
        m_downButton->SetBounds(0, upHeight - 1, W, H - upHeight + 1);
    } else {
        W = std::max(W, 20);
        // In a horizontal pair the down button is on the left. W 21 gives two buttons of 10 pixels
        // with a one-pixel gap.
        m_downButton->SetBounds(0, 0, W / 2, H);
        m_upButton->SetBounds(W / 2 + 1, 0, W / 2, H);
    }
}

void TEsgSpinButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // Works on the by-value parameters, so the inherited call receives the widened size.
    AdjustSize(AWidth, AHeight);
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TEsgSpinButton::Loaded()
{
    TWinControl::Loaded();
    Integer w = Width(), h = Height();
    AdjustSize(w, h);
    // SetBounds is needed only if the width was raised. Its own AdjustSize call then finds the
    // width sufficient and changes nothing more.
    if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
}

void TEsgSpinButton::SetDirection(TSpinDirection Value)
{
    if (m_direction == Value) return;
    m_direction = Value;
    const bool horizontal = Value == spHorizontal;
    m_upButton->ButtonDirection = horizontal ? bdRight : bdUp;
    m_downButton->ButtonDirection = horizontal ? bdLeft : bdDown;
    // Must follow the change of m_direction, which AdjustSize reads. The width restarts at the
    // minimum for the new direction and the height is kept.
    SetBounds(Left(), Top(), horizontal ? 20 : 15, Height());
    if (HandleAllocated()) RecreateWnd();
    Invalidate();
}

void TEsgSpinButton::SetFocusControl(TWinControl* Value)
{
    m_focusControl = Value;
    // Asks to be told when the control is destroyed, so Notification can clear the pointer. A
    // notice from an earlier control no longer matches and is ignored there.
    if (Value) Value->FreeNotification(this);
}

void TEsgSpinButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == m_focusControl) m_focusControl = nullptr;
}

void TEsgSpinButton::SetUpGlyph(TBitmap* Value)
{
    // A given bitmap leaves the glyph count as it is; nullptr brings back the built-in picture and
    // a count of 1.
    if (Value) {
        m_upButton->SetGlyph(Value);
        return;
    }
    TBitmap picture;
    picture.LoadFromResourceName(u"EsgSpinUp");
    m_upButton->SetGlyph(&picture);
    m_upButton->SetNumGlyphs(1);
}

void TEsgSpinButton::SetDownGlyph(TBitmap* Value)
{
    if (Value) {
        m_downButton->SetGlyph(Value);
        return;
    }
    TBitmap picture;
    picture.LoadFromResourceName(u"EsgSpinDown");
    m_downButton->SetGlyph(&picture);
    m_downButton->SetNumGlyphs(1);
}

void TEsgSpinButton::SetIsWinXP(bool Value)
{
    m_isWinXP = Value;
    m_downButton->IsWinXP = Value;
    m_focusedButton->IsWinXP = Value;
}

void TEsgSpinButton::SetFocusBtn(TExtTimerSpeedButton* Button)
{
    // Without a tab stop the focused button never moves, and the keys still work because KeyDown
    // clicks its button directly.
    if (!TabStop() || !CanFocus() || Button == m_focusedButton) return;
    m_focusedButton->TimeBtnState &= ~TTimeBtnState(tbFocusRect);
    m_focusedButton = Button;
    // Without the focus only the choice is remembered; FocusChanged adds the focus mark when the
    // focus arrives.
    if (Focused()) {
        m_focusedButton->TimeBtnState |= tbFocusRect;
        Invalidate();
    }
}

void TEsgSpinButton::BtnMouseDown(TObject* Sender, TMouseButton Button)
{
    if (Button != mbLeft) return;
    // Chosen before the focus moves, so that FocusChanged marks the button that was pressed.
    SetFocusBtn(static_cast<TExtTimerSpeedButton*>(Sender));
    // The linked control comes first if it is a tab stop, can take the focus and does not have it.
    // In all other cases the spin button itself is tried.
    if (m_focusControl && m_focusControl->TabStop() && m_focusControl->CanFocus() && !m_focusControl->Focused())
        m_focusControl->SetFocus();
    else if (TabStop() && !Focused() && CanFocus())
        SetFocus();
}

// The handlers receive the spin button as sender, not the inner button.
void TEsgSpinButton::BtnClick(TObject* Sender)
{
    if (Sender == m_upButton) {
        if (OnUpClick) OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

void TEsgSpinButton::KeyDown(Word& Key, TShiftState Shift)
{
    // A click's handler may free the spin button.
    const TFreeWatch watch(*this);
    switch (Key) {
    // Space repeats the button used last, while the arrow keys first make their own button the
    // focused one.
    case VK_SPACE: m_focusedButton->Click(); break;
    case VK_UP:
        SetFocusBtn(m_upButton);
        m_upButton->Click();
        break;
    case VK_DOWN:
        SetFocusBtn(m_downButton);
        m_downButton->Click();
        break;
    default: break;
    }
    // After a handler has freed the control, even the inherited call would touch a dead object.
    if (watch.Freed()) return;
    TWinControl::KeyDown(Key, Shift);
}

void TEsgSpinButton::FocusChanged(bool Focused)
{
    if (Focused)
        m_focusedButton->TimeBtnState |= tbFocusRect;
    else
        m_focusedButton->TimeBtnState &= ~TTimeBtnState(tbFocusRect);
    m_focusedButton->Invalidate();
}

void TEsgSpinButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_SETFOCUS: WMFocusChanged(M, true); return;
    case WM_KILLFOCUS: WMFocusChanged(M, false); return;
    case WM_SIZE: WMSize(M); return;
    default: TWinControl::Dispatch(M); return;
    }
}

void TEsgSpinButton::WMFocusChanged(TMessage& M, bool Focused)
{
    // The inherited handling runs first, then the focus mark is updated and the button repainted.
    TWinControl::Dispatch(M);
    FocusChanged(Focused);
}

void TEsgSpinButton::WMSize(TMessage& M)
{
    TWinControl::Dispatch(M);
    Integer w = Width(), h = Height();
    AdjustSize(w, h);
    // A raised width leads to another size message, but by then the width is sufficient, so the
    // exchange ends there.
    if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
}

void TEsgSpinButton::PaintWindow(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.FillRect(ClientRect());
}

}  // namespace gw
