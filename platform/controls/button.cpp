// TButtonControl and TButton: press tracking, dialog keys, painting in the classic look.
#include "platform/controls/button.h"

#include "platform/ui/accelerator.h"
#include "platform/controls/actions.h"
#include "platform/graphics/frame_controls.h"

namespace gw {

// --- TButtonControl ----------------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Clicks come from a complete press (Activate), not from every mouse-up inside.
    ControlStyle &= ~(csClickEvents | csDoubleClicks);
    SetTabStop(true);
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    m_action.Notification(AComponent, Operation);
}

void TButtonControl::Click()
{
    // The action runs unless the control has a handler of its own.
    if (!OnClick && m_action.Execute(this)) return;
    // Reached with a handler of its own, or when the action connection did not run anything.
    TCustomControl::Click();
}

void TButtonControl::SetPressed(bool Value)
{
    // MouseMove calls this on every move of a drag, so only a real change repaints.
    if (m_pressed == Value) return;
    m_pressed = Value;
    Invalidate();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft && Enabled()) {
        const TFreeWatch watch(*this);  // OnEnter may free it
        // The focus is taken before the press is recorded, because focus handlers can run
        // arbitrary code. If one of them frees the button, no member is touched afterwards.
        if (!Focused() && CanFocus()) SetFocus();
        if (watch.Freed()) return;
        // m_tracking says that the left button went down here and is still held; m_pressed says
        // whether the button looks pushed. They differ while the pointer is dragged outside.
        m_tracking = true;
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    // Dragging out lets the button rise and dragging back pushes it again, since tracking goes on
    // until the release.
    if (m_tracking) SetPressed(PtInRect(ClientRect(), {X, Y}));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    bool activate = false;
    if (Button == mbLeft && m_tracking) {
        m_tracking = false;
        // Decided here but acted on only after the inherited call, so OnMouseUp runs before the
        // click and already sees a released button.
        activate = m_pressed && PtInRect(ClientRect(), {X, Y});
        SetPressed(false);
    }
    const TFreeWatch watch(*this);  // OnMouseUp may free it
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (activate && !watch.Freed()) Activate();
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);  // OnKeyDown may free it
    TCustomControl::KeyDown(Key, Shift);
    // Key is read after the handler has run, so an OnKeyDown that sets it to 0 prevents the press.
    // Space with Shift, Ctrl or Alt does not press either.
    if (!watch.Freed() && Key == VK_SPACE && Shift == 0) SetPressed(true);
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);  // OnKeyUp may free it
    TCustomControl::KeyUp(Key, Shift);
    // m_pressed rules out a space bar that went down elsewhere or whose press was cancelled. While
    // the mouse holds the button, the mouse release decides and not the key.
    if (!watch.Freed() && Key == VK_SPACE && m_pressed && !m_tracking) {
        SetPressed(false);
        Activate();
    }
}

void TButtonControl::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KILLFOCUS:
    case CM_CANCELMODE: EndPress(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TButtonControl::CMDialogChar(TMessage& M)
{
    // The accelerator focuses the button and acts as a press.
    if (!IsAccel(TWMKey(M).Key, Caption()) || !CanFocus()) return;
    // Marks the character as used before the focus moves, so the answer stands whatever the focus
    // handlers do.
    M.Result = 1;
    const TFreeWatch watch(*this);  // OnEnter may free it
    SetFocus();
    // A focus handler may have sent the focus elsewhere; then the button does not act.
    if (!watch.Freed() && Focused()) Activate();
}

void TButtonControl::EndPress(TMessage& M)
{
    // A press the focus or a cancel interrupted ends without acting.
    m_tracking = false;
    // With tracking cleared as well, a mouse release that still arrives finds no press to
    // complete.
    SetPressed(false);
    TCustomControl::Dispatch(M);
    Invalidate();
}

void TButtonControl::DrawCaption(TCanvas& Canvas, TRect R, Cardinal Flags) const
{
    Canvas.Font()->Assign(Font());
    Canvas.Brush()->SetStyle(bsClear);
    if (!Enabled()) {
        // Disabled text looks engraved: a light copy one pixel down and right, then the dark text
        // over it at R.
        TRect shifted = R;
        OffsetRect(shifted, 1, 1);
        Canvas.Font()->SetColor(clBtnHighlight);
        Canvas.DrawText(Caption(), shifted, Flags);
        Canvas.Font()->SetColor(clBtnShadow);
    }
    Canvas.DrawText(Caption(), R, Flags);
}

// --- TButton -------------------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetColor(clBtnFace);
}

void TButton::SetDefault(bool Value)
{
    if (m_default == Value) return;
    m_default = Value;
    Invalidate();
}

void TButton::Click()
{
    // Set before the handler runs, so that OnClick can still overrule it, for instance with mrNone
    // to keep a modal form open.
    if (TCustomForm* form = GetParentForm(this)) form->ModalResult = ModalResult;
    TButtonControl::Click();
}

void TButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_FOCUSCHANGED: CMFocusChanged(M); return;
    default: TButtonControl::Dispatch(M); return;
    }
}

void TButton::CMFocusChanged(TMessage& M)
{
    Invalidate();  // the default frame follows the focus
    TButtonControl::Dispatch(M);
}

void TButton::CMDialogKey(TMessage& M)
{
    // Enter for the focused button, or for the default one unless another push button has the
    // focus; Escape for the cancel button.
    const Word key = TWMKey(M).Key;
    TCustomForm* form = GetParentForm(this);
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    const bool enter = key == VK_RETURN && (Focused() || (m_default && !(active && active->IsPushButton())));
    const bool escape = key == VK_ESCAPE && Cancel;
    // Enter or Escape with a modifier key held is left alone, as is a button that cannot take the
    // focus.
    if ((enter || escape) && KeyboardStateToShiftState() == 0 && CanFocus()) {
        Click();
        M.Result = 1;
    }
}

void TButton::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    TCustomForm* form = GetParentForm(this);
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    // The same test as for Enter in CMDialogKey, so the frame marks the button that Enter would
    // click. A change to one belongs in the other too.
    bool framed = Focused() || (m_default && !(active && active->IsPushButton()));
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
    if (framed) {
        c.Brush()->SetColor(clWindowFrame);
        c.FrameRect(r);
        InflateRect(r, -1, -1);
    }
    Cardinal state = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (Pressed()) state |= DFCS_PUSHED;
    if (!Enabled()) state |= DFCS_INACTIVE;
    // DFCS_ADJUSTRECT makes the call shrink the rectangle it is given, so it gets a copy; r is
    // still needed for the caption and the focus rectangle.
    TRect face = r;
    DrawFrameControl(c, face, DFC_BUTTON, state);
    TRect text = r;
    if (Pressed()) OffsetRect(text, 1, 1);
    DrawCaption(c, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) {
        TRect focus = r;
        InflateRect(focus, -3, -3);
        // DrawCaption left the brush clear, so it is made solid again before the focus rectangle.
        c.Brush()->SetStyle(bsSolid);
        c.DrawFocusRect(focus);
    }
}

}  // namespace gw
