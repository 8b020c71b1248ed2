// The drop-down arrow button and its host: the looks by style and state, the host's fixed width,
// and the click on the release.
#include "dropdown/drop_down_button.h"

#include "dropdown/ext_drop_down.h"
#include "grid/foundation/bitmap_drawing.h"
#include "platform/graphics/frame_controls.h"

#include <array>

namespace gw {

namespace {

// The arrow of the drop-down look, a filled triangle in Colour.
void DrawArrow(TCanvas& C, TColor Colour)
{
    // The corners are fixed and centred on x = 8, the middle of the default width of 16; they do
    // not follow the button's size. Pen and brush share one colour, so outline and fill form a
    // solid shape.
    static constexpr std::array<TPoint, 3> corners{{{5, 7}, {11, 7}, {8, 10}}};
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(Colour);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Colour);
    C.Polygon(corners);
}

void Line(TCanvas& C, std::initializer_list<TPoint> Points)
{
    C.Polyline(std::span<const TPoint>(Points.begin(), Points.size()));
}

}  // namespace

// --- TExtDropDownSpeedButton --------------------------------------------------------------------------

TExtDropDownSpeedButton::TExtDropDownSpeedButton(TComponent* AOwner, TDropDownEditButton* Host)
    : TSpeedButton(AOwner), m_host(Host), FIsWinXP(ComCtl6OrLater())
{
}

void TExtDropDownSpeedButton::SetButtonStyle(TButtonStyle Value)
{
    FButtonStyle = Value;
    Invalidate();
}

void TExtDropDownSpeedButton::SetEtched(bool Value)
{
    if (FEtched == Value) return;
    FEtched = Value;
    Invalidate();
}

void TExtDropDownSpeedButton::SetFocused(bool Value)
{
    if (FFocused == Value) return;
    FFocused = Value;
    Invalidate();
}

void TExtDropDownSpeedButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_MOUSEENTER: MouseEnterLeave(M, true); return;
    case CM_MOUSELEAVE: MouseEnterLeave(M, false); return;
    default: TSpeedButton::Dispatch(M); return;
    }
}

// The base handles the message first; only then does the hot flag change and a repaint follow, so
// the colour face picks its hot colours on entry and drops them on leaving.
void TExtDropDownSpeedButton::MouseEnterLeave(TMessage& M, bool Enter)
{
    TSpeedButton::Dispatch(M);
    FHot = Enter;
    Invalidate();
}

void TExtDropDownSpeedButton::Paint()
{
    if (FButtonStyle == bsDropDown)
        PaintDropDownStyle(*Canvas());
    else
        PaintButtonStyle(*Canvas());
}

void TExtDropDownSpeedButton::PaintColourFace(TCanvas& C)
{
    const TDropDownEditButton& h = *m_host;
    // Pressed wins over hot, and hot over normal; the arrow's colour below follows the same order.
    const TColor face = Pressed() ? h.ButtonColorDown : FHot ? h.ButtonColorHot : h.ButtonColor;
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(face);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(face);
    C.Rectangle(ClientRect());
    const TColor separator = h.ExtDropDown ? h.ExtDropDown->BorderColor() : clNone;
    if (separator != clNone) {
        C.Pen()->SetColor(separator);
        Line(C, {{0, 0}, {0, Height()}});
    }
    DrawArrow(C, Pressed() ? h.ButtonTextColorDown : FHot ? h.ButtonTextColorHot : h.ButtonTextColor);
}

// The first look that applies wins: the host's colour face when ButtonColor is set, then the glyph
// on a grey-framed face, and last the classic button with a black arrow.
void TExtDropDownSpeedButton::PaintDropDownStyle(TCanvas& C)
{
    if (m_host->ButtonColor != clNone) {
        PaintColourFace(C);
        return;
    }
    if (!Glyph()->Empty()) {
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(clBtnFace);
        C.Pen()->SetStyle(psSolid);
        C.Pen()->SetColor(TColor(0x808080));
        C.Rectangle(ClientRect());
        // The glyph's bottom-left colour is transparent.
        TBitmap glyph;
        glyph.Assign(Glyph());
        glyph.SetTransparentMode(tmAuto);
        glyph.SetTransparent(true);
        C.Draw(0, 0, &glyph);
        return;
    }
    // The enabled state is matched to the edit before the base paints, so a disabled or read-only
    // edit shows a disabled arrow at once.
    if (const TExtCustomDropDown* edit = m_host->ExtDropDown) SetEnabled(edit->Enabled() && !edit->ReadOnly());
    // No visual styles here: the classic button with a sunken-looking edge and the black arrow.
    TSpeedButton::Paint();
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(1);
    C.Pen()->SetColor(clBtnFace);
    // These lines go over the button the base has just drawn, so they must come after it: face
    // colour along the top and left edges, then white one pixel further in.
    Line(C, {{Width() - 2, 0}, {0, 0}, {0, Height() - 1}});
    C.Pen()->SetColor(clWhite);
    Line(C, {{Width() - 3, 1}, {1, 1}, {1, Height() - 2}});
    DrawArrow(C, clBlack);
}

void TExtDropDownSpeedButton::PaintButtonStyle(TCanvas& C)
{
    if (const TExtCustomDropDown* edit = m_host->ExtDropDown) C.Font()->Assign(edit->Font());
    // Only a flat button is drawn by hand below; otherwise the base paints everything, in the
    // edit's font if there is one.
    if (!Flat()) {
        TSpeedButton::Paint();
        return;
    }
    const bool down = Pressed();
    const TRect client = ClientRect();
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(client);
    // One pixel larger than the client area, so the outermost right and bottom lines of the edge
    // fall outside and are not seen.
    TRect edge = Rect(0, 0, Width() + 1, Height() + 1);
    DrawEdge(C, edge, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (down ? BF_FLAT : 0));
    // A pressed button moves its glyph and caption one pixel right and down. At 16 x 25 the
    // glyph's box goes from (3, 3, 13, 22) to (4, 4, 14, 23).
    const Integer shift = down ? 1 : 0;
    if (!Glyph()->Empty()) {
        TRect r = client;
        InflateRect(r, -3, -3);
        OffsetRect(r, shift, shift);
        ExtDropDown::DrawTransparentBitmap(C, Glyph(), clBtnFace, r);
    }
    if (Caption().empty()) return;
    TRect text = client;
    InflateRect(text, -3, -1);
    OffsetRect(text, shift, shift);
    C.Brush()->SetStyle(bsClear);
    C.DrawText(Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- TDropDownEditButton --------------------------------------------------------------------------------

TDropDownEditButton::TDropDownEditButton(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle = (ControlStyle & ~Cardinal(csAcceptsControls | csSetCaption)) | csOpaque;
    // FButton is still null here, so AdjustWinSize does nothing; the SetBounds call at the end of
    // the constructor is the one that fits the inner button.
    SetBounds(0, 0, 16, 25);
    FButton = new TExtDropDownSpeedButton(this, this);
    FButton->SetParent(this);
    FButton->SetButtonStyle(bsDropDown);
    FButton->SetVisible(true);
    FButton->SetEnabled(Enabled());
    // The inner button's Click is empty, so this handler is the only source of the host's OnClick.
    FButton->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
        if (Button == mbLeft && OnClick) OnClick(this);
    };
    SetBounds(Left(), Top(), Width(), Height());
}

// The inner button belongs to the host as a component and outlives this body; its handler captures
// the host, so it is cleared first.
TDropDownEditButton::~TDropDownEditButton() { FButton->OnMouseUp = nullptr; }

void TDropDownEditButton::AdjustWinSize(Integer& W, Integer H)
{
    // While loading outside the designer the given width stands, and Loaded corrects it
    // afterwards.
    if (!FButton || ((ComponentState() & csLoading) && !(ComponentState() & csDesigning))) return;
    W = FBWidth;
    FButton->SetBounds(0, 0, FBWidth, H);
}

void TDropDownEditButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // W is passed by reference, so the requested width is replaced before the base sees it: asking
    // for 40 with the default ButtonWidth gives 16.
    AdjustWinSize(AWidth, AHeight);
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TDropDownEditButton::SetButtonWidth(Integer Value)
{
    FBWidth = Value;
    SetBounds(Left(), Top(), Width(), Height());
}

// AdjustWinSize refits the inner button to the current height even when the width is right. The
// base SetBounds runs only on a difference, so a WM_SIZE it causes finds the width correct and
// goes no further.
void TDropDownEditButton::KeepWidth()
{
    Integer w = Width();
    AdjustWinSize(w, Height());
    if (w != Width()) TWinControl::SetBounds(Left(), Top(), w, Height());
}

void TDropDownEditButton::Loaded()
{
    // The base call has to come first: it ends the loading state, during which AdjustWinSize would
    // leave the width alone.
    TWinControl::Loaded();
    KeepWidth();
}

// The free notification lets Notification clear the pointer if the focus control is destroyed
// before the host.
void TDropDownEditButton::SetFocusControl(TWinControl* Value)
{
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TDropDownEditButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TDropDownEditButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_SIZE: Sized(M); return;
    case CM_ENABLEDCHANGED: EnabledChanged(M); return;
    default: TWinControl::Dispatch(M); return;
    }
}

void TDropDownEditButton::Sized(TMessage& M)
{
    // The base takes in the new size first, since KeepWidth reads Width and Height.
    TWinControl::Dispatch(M);
    KeepWidth();
    M.Result = 0;
}

void TDropDownEditButton::EnabledChanged(TMessage& M)
{
    TWinControl::Dispatch(M);
    // In the designer the inner button keeps its state, so disabling the host there does not grey
    // the arrow through this path.
    if (!(ComponentState() & csDesigning) && FButton) FButton->SetEnabled(Enabled());
}

}  // namespace gw
