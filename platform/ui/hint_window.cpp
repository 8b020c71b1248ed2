// THintWindow: a frame, the info colour and the text; never activated, never focused.
#include "platform/ui/hint_window.h"

#include "platform/graphics/canvas.h"

namespace gw {

// Visible stays false while hints come and go: ActivateHint and ReleaseHandle show and hide the
// window itself, so IsShowing asks the window, not the property.
THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetVisible(false);
    SetColor(clInfoBk);
    Font()->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& P)
{
    TCustomControl::CreateParams(P);
    // The style is replaced, not added to, so nothing of the inherited style is left; the two
    // lines below add to what the base class set.
    P.Style = WS_POPUP | WS_BORDER;
    P.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    P.ClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
    P.WndParent = 0;
}

void THintWindow::Dispatch(TMessage& M)
{
    if (M.Msg == WM_MOUSEACTIVATE) {
        M.Result = MA_NOACTIVATE;
        return;
    }
    // The hint shows over other controls: a press where it lies is meant for them.
    if (M.Msg == WM_NCHITTEST) {
        M.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::Dispatch(M);
}

TRect THintWindow::CalcHintRect(Integer MaxWidth, const String& Hint, void* /*Data*/)
{
    TRect r = Rect(0, 0, MaxWidth, 0);
    Canvas()->Font()->Assign(Font());
    // DT_CALCRECT only fits r to the wrapped text and draws nothing. A text measured as 100 by 13
    // gives 106 by 15, and Paint's inset uses 4 and 2 of that.
    Canvas()->DrawText(Hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    r.Right += 6;
    r.Bottom += 2;
    return r;
}

void THintWindow::ActivateHint(const TRect& R, const String& Hint)
{
    SetText(Hint);
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
    HWND h = Handle();
    SetWindowZOrder(h, 0);
    ShowWindow(h, true);
    // A hint already on show may get a new text in the same place, so it must be repainted.
    Invalidate();
}

void THintWindow::ActivateHintData(const TRect& R, const String& Hint, void* /*Data*/) { ActivateHint(R, Hint); }

void THintWindow::ReleaseHandle()
{
    // The window is only hidden and keeps its handle for the next hint.
    if (HandleAllocated()) ShowWindow(HandleIfAllocated(), false);
}

bool THintWindow::IsShowing() const { return HandleAllocated() && IsWindowVisible(HandleIfAllocated()); }

void THintWindow::Paint()
{
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Pen()->SetColor(clBlack);
    Canvas()->Rectangle(r);
    InflateRect(r, -2, -1);
    Canvas()->Brush()->SetStyle(bsClear);
    // These flags must match CalcHintRect's, or the lines would break elsewhere than measured.
    Canvas()->DrawText(Text(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace gw
