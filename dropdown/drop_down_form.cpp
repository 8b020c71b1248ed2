// TDropDownForm: window parameters, the bars, painting, the activation rule, the Tab a pop-up asks
// for, the corner hit test and sizing.
#include "dropdown/drop_down_form.h"

#include "dropdown/ext_drop_down.h"
#include "grid/foundation/gradients.h"
#include "platform/ui/message_records.h"

namespace gw {

// Runs the pop-up window of a drop-down control, which supplies its colours, border and bar
// settings through the FExtDropDown link. That link has to be set before the window is created and
// before InitializeAndUpdate, because CreateParams takes the owner window from it and the bars are
// built from it. Painting fills the area inside the border and then strokes the frame. Window
// messages enter at Dispatch, and losing the activation ends in the drop-down's HideDropDown, or
// in a plain Hide when no drop-down is linked.
TDropDownForm::TDropDownForm(TComponent* AOwner) : TForm(AOwner) {}

TDropDownForm::~TDropDownForm() = default;

void TDropDownForm::SetExtDropDown(TExtCustomDropDown* Value)
{
    // The old link's notification is withdrawn first, so that only the current drop-down reports
    // its destruction here and Notification can clear the pointer.
    if (FExtDropDown) FExtDropDown->RemoveFreeNotification(this);
    FExtDropDown = Value;
    if (FExtDropDown) FExtDropDown->FreeNotification(this);
}

void TDropDownForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FExtDropDown) FExtDropDown = nullptr;
    // A cleared bar pointer also lets the next UpdateBar make a new bar instead of touching a
    // freed one.
    if (AComponent == FHeader) FHeader = nullptr;
    if (AComponent == FFooter) FFooter = nullptr;
}

void TDropDownForm::SetShadowStyle(bool Value)
{
    // Only the stored bits change here; they reach a window when CreateParams next runs.
    m_classStyle = Value ? (m_classStyle | CS_DROPSHADOW) : (m_classStyle & ~Cardinal(CS_DROPSHADOW));
}

void TDropDownForm::CreateParams(TCreateParams& P)
{
    TForm::CreateParams(P);
    P.Style |= WS_POPUP;
    P.ExStyle |= WS_EX_TOPMOST;
    P.ClassStyle = m_classStyle;
    if (FExtDropDown)
        if (TCustomForm* form = GetParentForm(FExtDropDown)) P.WndParent = form->Handle();
}

void TDropDownForm::AdjustClientRect(TRect& R) const
{
    TForm::AdjustClientRect(R);
    // Keeps aligned children, the bars included, off the frame that DrawBackground paints along
    // the edge.
    if (FExtDropDown) InflateRect(R, -FExtDropDown->DropDownBorderWidth, -FExtDropDown->DropDownBorderWidth);
}

// --- the bars --------------------------------------------------------------------------------------------

template <class TBar>
void TDropDownForm::UpdateBar(TBar*& Bar, TBandAppearance* Settings, TAlign Align, const TDrawBackGroundEvent& Draw,
                              const TGetTextEvent& Text)
{
    // Height and alignment are given only when the bar is made; later calls renew its link,
    // buttons and visibility.
    if (Bar) {
        Bar->AssignDropDown(FExtDropDown);
        Bar->InitButtons();
        Bar->SetVisible(Settings->Visible());
    } else if (Settings->Visible()) {
        Bar = new TBar(this);
        Bar->SetParent(this);
        Bar->SetHeight(Settings->Height);
        Bar->AssignDropDown(FExtDropDown);
        Bar->InitButtons();
        Bar->SetAlign(Align);
    }
    if (!Bar) return;
    // Copied on every call, so handlers changed since the last open take effect.
    Bar->OnDrawBackGround = Draw;
    Bar->OnGetText = Text;
}

void TDropDownForm::InitializeAndUpdate()
{
    if (!FExtDropDown) return;
    TExtCustomDropDown& d = *FExtDropDown;
    UpdateBar(FHeader, d.DropDownHeader(), alTop, d.OnDrawHeader, d.OnGetHeaderText);
    UpdateBar(FFooter, d.DropDownFooter(), alBottom, d.OnDrawFooter, d.OnGetFooterText);
}

// --- painting --------------------------------------------------------------------------------------------

void TDropDownForm::PaintWindow(TCanvas& Canvas)
{
    TForm::PaintWindow(Canvas);
    DrawBackground(Canvas);
}

void TDropDownForm::Resize()
{
    TForm::Resize();
    // The gradient and the frame follow the client size, so the whole area is repainted.
    Invalidate();
}

void TDropDownForm::DrawBackground(TCanvas& Canvas)
{
    if (!FExtDropDown) return;
    const TExtCustomDropDown& d = *FExtDropDown;
    const Integer border = d.DropDownBorderWidth;
    TRect inner = ClientRect();
    InflateRect(inner, -border, -border);
    // A gradient needs both colours. With only DropDownColor set the fill is solid, and with
    // DropDownColor at clNone nothing is filled.
    if (d.DropDownColor != clNone && d.DropDownColorTo() != clNone)
        PaintGradientBands(Canvas, d.DropDownColor, d.DropDownColorTo(), 80, inner,
                           d.DropDownGradient() == gdHorizontal);
    else if (d.DropDownColor != clNone)
        FillRectColor(Canvas, inner, d.DropDownColor);
    // A frame in no colour is no frame.
    if (border <= 0 || d.DropDownBorderColor == clNone) return;
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetWidth(border);
    Canvas.Pen()->SetColor(d.DropDownBorderColor);
    Canvas.Brush()->SetStyle(bsClear);
    TRect frame = ClientRect();
    // A wide pen is centred on the outline, so left and top move in by half its width: 1 for a
    // border of 3, 0 for a border of 1.
    frame.Left += border / 2;
    frame.Top += border / 2;
    Canvas.Rectangle(frame);
    Canvas.Pen()->SetWidth(1);
}

// --- messages ---------------------------------------------------------------------------------------------

void TDropDownForm::Dispatch(TMessage& M)
{
    // Activated and Sizing call the inherited Dispatch themselves, while HitTest replaces it.
    switch (M.Msg) {
    case WM_ACTIVATE: Activated(M); return;
    case WM_NCHITTEST: HitTest(M); return;
    case WM_SIZING: Sizing(M); return;
    default: TForm::Dispatch(M); return;
    }
}

// A pop-up that closes on Tab must hear it whichever of its windows has the focus: it goes to the
// key events (which hand it to the drop-down) instead of moving the focus inside the pop-up.
void TDropDownForm::CMDialogKey(TMessage& M)
{
    const TWMKey key(M);
    // GetKeyState is negative while a key is down, so Ctrl+Tab and Alt+Tab go to the form. TakeTab
    // stands last because it fires the key event.
    if (key.Key == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && TakeTab(key.Shift())) {
        M.Result = 1;
        return;
    }
    TForm::CMDialogKey(M);
}

bool TDropDownForm::TakeTab(TShiftState Shift)
{
    if (!WantTab) return false;
    // The handler gets a local copy, so its changes to the key are dropped; the Tab counts as
    // taken even without a handler.
    Word key = VK_TAB;
    if (OnKeyDown) OnKeyDown(this, key, Shift);
    return true;
}

bool TabKeyInPopUpList(const TControl& List, TMessage& M)
{
    if (M.Msg != WM_KEYDOWN || TWMKey(M).Key != VK_TAB) return false;
    if (auto* popUp = dynamic_cast<TDropDownForm*>(List.Parent())) popUp->TakeTab(TWMKey(M).Shift());
    return true;
}

void TDropDownForm::Activated(TMessage& M)
{
    TForm::Dispatch(M);
    if (BlockActivate || IsDestroying()) return;
    const TWMActivate activation(M);
    if (activation.Active()) {
        // The window under the pop-up keeps its caption drawn active while the pop-up has the keys.
        if (FExtDropDown && FExtDropDown->HandleAllocated())
            SendMessage(GetTopLevelWindow(FExtDropDown->HandleIfAllocated()), WM_NCACTIVATE, 1, 0);
        return;
    }
    // A pop-up already hidden is neither stamped nor closed a second time.
    if (!Visible()) return;
    FDeActivate = GetTickCountUI();
    // A separate flag is needed because a tick count of 0 cannot tell "never" from a real time.
    m_deactivated = true;
    // Activation going to a window inside the pop-up (a pop-up of its control) leaves it open.
    const HWND self = HandleIfAllocated();
    // Climbs from the newly active window by parent, or by owner where there is no parent. A list
    // owned by a control in the pop-up thus leads back to it; a null window counts as outside.
    for (HWND h = activation.Other; h; h = GetParent(h) ? GetParent(h) : GetWindowOwner(h))
        if (h == self) return;
    if (FExtDropDown)
        FExtDropDown->HideDropDown(CancelOnDeActivate);
    else
        Hide();
}

void TDropDownForm::HitTest(TMessage& M)
{
    const TPoint p = ScreenToClient(TWMNCHitTest(M).Pos);
    // At 200 by 100 the grip covers x 191 to 199 and y 91 to 99; both must hold.
    M.Result = Sizeable && p.X > Width() - 10 && p.Y > Height() - 10 ? HTBOTTOMRIGHT : HTNOWHERE;
}

void TDropDownForm::Sizing(TMessage& M)
{
    TForm::Dispatch(M);
    if (OnSizing) OnSizing(this);
}

}  // namespace gw
