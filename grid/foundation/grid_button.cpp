// TExtGridButton: state, groups, mouse tracking, colour sets, glyphs and painting.
#include "grid/foundation/grid_button.h"

#include "grid/foundation/cell_button_faces.h"
#include "grid/foundation/gradients.h"
#include "grid/foundation/theme_detection.h"
#include "platform/ui/accelerator.h"
#include "platform/graphics/frame_controls.h"
#include "platform/ui/window_system.h"

#include <array>
#include <cmath>

namespace gw {

namespace {

// Runs and paints a push, check or group button that has no window of its own. Mouse and message
// handlers change three pieces of state: FState (the look of the moment), FDown (latched) and
// FMouseInControl (hover). They then ask for a repaint, and Paint turns that state into a face, an
// optional drop-down arrow, a glyph and a caption. Buttons of one group keep in step through a
// message broadcast by their parent, from which a receiver reads the sender's Down and AllowAllUp.
// Methods that run user handlers watch for the button being freed before they touch it again.
constexpr Integer DropDownWidth = 12;

// One colour set of SetLook.
struct TLookColours {
    TColor Color, ColorTo, Hot, HotTo, Down, DownTo, Checked, CheckedTo, BorderDown, BorderHot;
    bool Rounded;
};

constexpr TColor BtnFace = TColor(0xFF00000F);

// A row's position is the number SetLook takes, and AdaptLook picks rows 1 to 4 by that number, so
// inserting or reordering rows changes the look of existing buttons. A clNone in a "To" column
// makes that face a plain fill instead of a gradient.
const std::array<TLookColours, 7> Looks{{
    {TColor(0xEDF1F1), TColor(0xDFEBEB), TColor(0xFAFCFC), TColor(0xE5ECED), TColor(0xE0E6E7), TColor(0xD8E0E1),
     TColor(0xFFFFFF), clNone, TColor(0xAF987A), TColor(0xC3CECE), true},
    {BtnFace, clNone, TColor(0xEED2C1), clNone, TColor(0xE2B598), clNone, TColor(0xE8E6E1), clNone, TColor(0xC56A31),
     TColor(0xC56A31), false},
    {TColor(0xFDEADA), TColor(0xE4AE88), TColor(0xCCF4FF), TColor(0x91D0FF), TColor(0x4E91FE), TColor(0x8ED3FF),
     TColor(0x8ED3FF), TColor(0x55ADFF), TColor(0x000000), TColor(0x000000), false},
    {TColor(0xCFF0EA), TColor(0x8CC0B1), TColor(0xCCF4FF), TColor(0x91D0FF), TColor(0x4E91FE), TColor(0x8ED3FF),
     TColor(0x8ED3FF), TColor(0x55ADFF), TColor(0x000000), TColor(0x000000), false},
    {TColor(0xECE2E1), TColor(0xB39698), TColor(0xCCF4FF), TColor(0x91D0FF), TColor(0x4E91FE), TColor(0x8ED3FF),
     TColor(0x8ED3FF), TColor(0x55ADFF), TColor(0x000000), TColor(0x000000), false},
    {BtnFace, clNone, BtnFace, clNone, TColor(0xD8D3D2), clNone, TColor(0xCAC7C7), clNone, clNone, clNone, false},
    {TColor(0xCAFFFF), TColor(0xA6FFFF), TColor(0xA8F0FD), TColor(0x7CE9FC), TColor(0x4DE0FB), TColor(0x7AE9FC),
     TColor(0xB5E6F2), TColor(0x9CDDED), TColor(0x808080), TColor(0x808080), false},
}};

void CopyBitmap(TBitmap& Target, TBitmap* Source)
{
    // No source empties the target instead of removing it. The button's bitmaps therefore exist as
    // long as the button does, and painting tests Empty(), not null.
    if (Source)
        Target.Assign(Source);
    else
        Target.SetSize(0, 0);
}

// Pen in Color (clear when none) and a solid brush in Brush.
void SetPenAndBrush(TCanvas& C, TColor Pen, TColor Brush)
{
    C.Pen()->SetWidth(1);
    C.Pen()->SetStyle(Pen == clNone ? psClear : psSolid);
    if (Pen != clNone) C.Pen()->SetColor(Pen);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Brush);
}

// R outlined in Color with a clear brush, rounded with an 8 x 8 corner ellipse when asked.
void Outline(TCanvas& C, const TRect& R, TColor Color, bool Rounded)
{
    if (Color == clNone) return;
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(Color);
    C.Brush()->SetStyle(bsClear);
    if (Rounded)
        C.RoundRect(R.Left, R.Top, R.Right, R.Bottom, 8, 8);
    else
        C.Rectangle(R);
}

// A face: a rectangle in Brush outlined in Pen (in Brush when Pen is none), or the gradient.
void Face(TCanvas& C, const TRect& R, TColor Brush, TColor BrushTo, TColor Pen)
{
    if (BrushTo == clNone) {
        SetPenAndBrush(C, Pen == clNone ? Brush : Pen, Brush);
        C.Rectangle(R);
    } else {
        PaintButtonGradient(C, Brush, BrushTo, Pen, R);
    }
}

void DrawTransparent(TCanvas& C, TPoint At, TBitmap& Bitmap)
{
    if (Bitmap.Empty()) return;
    Bitmap.SetTransparent(true);
    C.Draw(At.X, At.Y, &Bitmap);
}

}  // namespace

void PaintButtonGradient(TCanvas& Canvas, TColor From, TColor To, TColor Border, const TRect& R)
{
    // The bands span the whole height: the band routine stops one pixel short of its far edge.
    PaintGradientBands(Canvas, From, To, 16, Rect(R.Left, R.Top, R.Right, R.Bottom + 1), false);
    Outline(Canvas, R, Border, false);
}

// Works along the one axis on which glyph and caption follow each other and centres both on the
// other axis. Positions are computed from 0 and moved by Client's corner at the end.
void ButtonContentLayout(const TRect& Client, TSize Glyph, TSize Caption, TButtonLayout Layout, Integer Margin,
                         Integer Spacing, TPoint& GlyphPos, TRect& CaptionRect)
{
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    const Integer clientAlong = horizontal ? Client.Width() : Client.Height();
    const Integer glyphAlong = horizontal ? Glyph.cx : Glyph.cy;
    const Integer textAlong = horizontal ? Caption.cx : Caption.cy;
    TPoint g, t;
    if (horizontal) {
        g.Y = (Client.Height() - Glyph.cy + 1) / 2;
        t.Y = (Client.Height() - Caption.cy + 1) / 2;
    } else {
        g.X = (Client.Width() - Glyph.cx + 1) / 2;
        t.X = (Client.Width() - Caption.cx + 1) / 2;
    }
    // With only one item there is no gap to keep. Zeroing Spacing first also rules out the
    // branches for a Spacing of -1 below.
    if (textAlong == 0 || glyphAlong == 0) Spacing = 0;
    // -1 means "work it out". Take a client length of 100, a glyph of 16 and a caption of 30. Both
    // -1: (100 - 46) / 3 = 18 before, between and after. Only Margin -1, with Spacing 4: (100 - 50
    // + 1) / 2 = 25, so the glyph is at 25 and the text at 45. Only Spacing -1, with Margin 10:
    // (100 - 56) / 2 = 22, so the text is at 48 and 22 remain after it.
    if (Margin == -1 && Spacing == -1) {
        Margin = Spacing = (clientAlong - glyphAlong - textAlong) / 3;
    } else if (Margin == -1) {
        Margin = (clientAlong - (glyphAlong + Spacing + textAlong) + 1) / 2;
    } else if (Spacing == -1) {
        Spacing = (clientAlong - Margin - glyphAlong - textAlong) / 2;
    }
    Integer glyphAt = Margin, textAt = Margin + glyphAlong + Spacing;
    // Here the margin counts from the far end. With Margin 25 and Spacing 4 in a length of 100, a
    // glyph of 16 lands at 59 and a caption of 30 at 25.
    if (Layout == blGlyphRight || Layout == blGlyphBottom) {
        glyphAt = clientAlong - Margin - glyphAlong;
        textAt = glyphAt - Spacing - textAlong;
    }
    (horizontal ? g.X : g.Y) = glyphAt;
    (horizontal ? t.X : t.Y) = textAt;
    GlyphPos = {g.X + Client.Left, g.Y + Client.Top};
    CaptionRect = Bounds(t.X + Client.Left, t.Y + Client.Top, Caption.cx, Caption.cy);
}

// --- the action link ------------------------------------------------------------------------------

TExtGridButtonActionLink::TExtGridButtonActionLink(TExtGridButton* Client) : TControlActionLink(Client), FClient(Client)
{
}

bool TExtGridButtonActionLink::IsCaptionLinked() const
{
    // Linked only while both captions are equal, so SetCaption leaves alone a button that was
    // given a caption of its own.
    return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TExtGridButtonActionLink::IsCheckedLinked() const
{
    // SetDown refuses to release a group button without AllowAllUp, and a plain button outside a
    // group cannot stay down. Only a group button with AllowAllUp can follow the action's Checked
    // both ways.
    return TActionLink::IsCheckedLinked() && FClient->GroupIndex() != 0 && FClient->AllowAllUp() &&
        FClient->Down() == CustomAction()->Checked();
}

bool TExtGridButtonActionLink::IsGroupIndexLinked() const
{
    return CustomAction() && FClient->GroupIndex() == CustomAction()->GroupIndex();
}

void TExtGridButtonActionLink::SetCaption(const String& Value)
{
    if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TExtGridButtonActionLink::SetChecked(bool Value)
{
    if (IsCheckedLinked()) FClient->SetDown(Value);
}

void TExtGridButtonActionLink::SetGroupIndex(Integer Value)
{
    if (IsGroupIndexLinked()) FClient->SetGroupIndex(Value);
}

// --- the button -----------------------------------------------------------------------------------

TExtGridButton::TExtGridButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FIsComCtl6(IsComCtl6()), FGlyph(std::make_unique<TBitmap>()),
      FGlyphDisabled(std::make_unique<TBitmap>()), FGlyphHot(std::make_unique<TBitmap>()),
      FGlyphDown(std::make_unique<TBitmap>()), FGlyphShade(std::make_unique<TBitmap>())
{
    // The main glyph alone reports changes made directly to its bitmap; the lambda holds this, so
    // the destructor has to take it off again.
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
    SetBounds(0, 0, 22, 23);
    ControlStyle = csCaptureMouse | csDoubleClicks;
    SetParentFont(true);
    SetParentColor(false);
    SetColor(BtnFace);
}

// The handler is removed before the bitmap is destroyed, so no change notice can reach a button
// that is already going away.
TExtGridButton::~TExtGridButton() { FGlyph->OnChange = nullptr; }

void TExtGridButton::Loaded()
{
    TGraphicControl::Loaded();
    // SetShaded and SetGlyph put off the shade while loading, since the glyph and the option may
    // arrive in either order; it is built here once both are in. AdaptLook runs last so that its
    // colours win over the loaded ones.
    if (FShaded) BuildShade();
    if (FAutoThemeAdapt) AdaptLook();
}

void TExtGridButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    // The menu and the action are not owned here. Both setters ask for this notice with
    // FreeNotification, and without it the pointers would dangle once either object is freed.
    if (Operation != opRemove) return;
    if (AComponent == FDropDownMenu) FDropDownMenu = nullptr;
    if (FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
}

void TExtGridButton::SetAction(TBasicAction* Value)
{
    if (!Value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink) FActionLink = std::make_unique<TExtGridButtonActionLink>(this);
    FActionLink->SetAction(Value);
    Value->FreeNotification(this);
}

void TExtGridButton::Click()
{
    // A handler takes the action's place: with OnClick set, the action is not executed from here.
    if (OnClick)
        OnClick(this);
    else if (FActionLink)
        FActionLink->Execute(this);
}

// --- properties -------------------------------------------------------------------------------------

void TExtGridButton::SetGroupIndex(Integer Value)
{
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    // A button that enters a group while down makes the one already down there come up.
    UpdateExclusive();
}

void TExtGridButton::SetAllowAllUp(bool Value)
{
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

// Plain buttons outside a group cannot latch, so true becomes false for them. A check button takes
// the value as it is and leaves FState to its callers. The others obey the group: a button that is
// down comes up only with AllowAllUp.
void TExtGridButton::SetDown(bool Value)
{
    if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
    if (FStyle == tasCheck) {
        FDown = Value;
        Invalidate();
        return;
    }
    if (Value == FDown || (FDown && !FAllowAllUp)) return;
    FDown = Value;
    if (Value) {
        // After a mouse press FState is already bsDown and not bsUp, so no repaint is asked for
        // here; MouseUp asks for its own.
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
        // Sent after FDown is set, because the receivers read Down from this button and not from
        // the message.
        UpdateExclusive();
    } else {
        FState = bsUp;
        Invalidate();
    }
}

// Tells the group about this button's Down and AllowAllUp. The message carries only the group
// number and the sender. Without a group or a parent there is nobody to tell.
void TExtGridButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !Parent()) return;
    TMessage m{CM_BUTTONPRESSED, WPARAM(FGroupIndex), LPARAM(this), 0};
    Parent()->Broadcast(m);
}

void TExtGridButton::SetLayout(TButtonLayout Value)
{
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TExtGridButton::SetSpacing(Integer Value)
{
    if (FSpacing == Value) return;
    FSpacing = Value;
    Invalidate();
}

void TExtGridButton::SetMargin(Integer Value)
{
    // -1 is the lowest value with a meaning (ButtonContentLayout works the margin out); anything
    // below it is ignored.
    if (Value < -1 || FMargin == Value) return;
    FMargin = Value;
    Invalidate();
}

void TExtGridButton::SetFlat(bool Value)
{
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

void TExtGridButton::SetShowCaption(bool Value)
{
    if (FShowCaption == Value) return;
    FShowCaption = Value;
    Invalidate();
}

void TExtGridButton::SetStyle(TExtGridButtonStyle Value)
{
    FStyle = Value;
    Invalidate();
}

void TExtGridButton::SetRounded(bool Value)
{
    FRounded = Value;
    Invalidate();
}

void TExtGridButton::SetDropDownButton(bool Value)
{
    FDropDownButton = Value;
    Invalidate();
}

void TExtGridButton::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Invalidate();
}

void TExtGridButton::SetColorChecked(TColor Value)
{
    FColorChecked = Value;
    Invalidate();
}

void TExtGridButton::SetColorCheckedTo(TColor Value)
{
    FColorCheckedTo = Value;
    Invalidate();
}

void TExtGridButton::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Invalidate();
}

void TExtGridButton::SetShaded(bool Value)
{
    FShaded = Value;
    // While loading this waits for Loaded. Switching the option off keeps the shade bitmap, as
    // PaintContent tests FShaded before using it.
    if (Value && !(ComponentState() & csLoading)) BuildShade();
}

void TExtGridButton::SetAutoThemeAdapt(bool Value)
{
    FAutoThemeAdapt = Value;
    if (Value) AdaptLook();
}

void TExtGridButton::SetDropDownMenu(TPopupMenu* Value)
{
    FDropDownMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TExtGridButton::SetLook(Integer Value)
{
    FLook = Value;
    // A number outside the table is remembered but changes no colour, so a button can keep colours
    // set one by one.
    if (Value < 0 || Value >= Integer(Looks.size())) return;
    const TLookColours& l = Looks[std::size_t(Value)];
    SetColor(l.Color);
    // The fields are written directly and one Invalidate at the end covers them all.
    FColorTo = l.ColorTo;
    ColorHot = l.Hot;
    ColorHotTo = l.HotTo;
    ColorDown = l.Down;
    ColorDownTo = l.DownTo;
    FColorChecked = l.Checked;
    FColorCheckedTo = l.CheckedTo;
    BorderDownColor = l.BorderDown;
    BorderHotColor = l.BorderHot;
    FRounded = l.Rounded;
    FBorderColor = clNone;
    // The hot and down colours are used by PaintFlatFace, so a look needs the flat style to show.
    FFlat = true;
    Invalidate();
}

void TExtGridButton::AdaptLook()
{
    // Row 1 serves when visual styles are missing or off, and for a colour scheme the switch does
    // not know; schemes 1 to 3 map to rows 2 to 4.
    Integer look = 1;
    if (IsXPOrLater() && VisualStylesActive()) {
        switch (GetXPColorScheme()) {
        case 1: look = 2; break;
        case 2: look = 3; break;
        case 3: look = 4; break;
        default: break;
        }
    }
    SetLook(look);
}

// --- glyphs -------------------------------------------------------------------------------------------

void TExtGridButton::SetGlyph(TBitmap* Value)
{
    CopyBitmap(*FGlyph, Value);
    // Made only while there is no disabled picture, so one that was set beforehand is kept.
    if (FGlyphDisabled->Empty() && !FGlyph->Empty()) {
        // A grey copy: the channel mean halved and lifted into the light greys.
        FGlyphDisabled->Assign(FGlyph.get());
        for (Integer y = 0; y < FGlyphDisabled->Height(); ++y) {
            uint8_t* row = FGlyphDisabled->ScanLine(y);
            for (Integer x = 0; x < FGlyphDisabled->Width(); ++x) {
                uint8_t* p = row + 4 * x;
                const Integer v = Integer(std::lround((p[0] + p[1] + p[2]) / 3.0));
                // The result stays between 96 and 223: black (0) gives 96, a mean of 100 gives 146
                // and white (255) gives 127 + 96 = 223. The fourth byte of the pixel is left as it
                // is.
                p[0] = p[1] = p[2] = uint8_t(v / 2 + 96);
            }
        }
    }
    if (FShaded && !(ComponentState() & csLoading)) BuildShade();
    Invalidate();
}

// These three setters ask for no repaint; the new picture shows at the next one.
void TExtGridButton::SetGlyphDisabled(TBitmap* Value) { CopyBitmap(*FGlyphDisabled, Value); }
void TExtGridButton::SetGlyphHot(TBitmap* Value) { CopyBitmap(*FGlyphHot, Value); }
void TExtGridButton::SetGlyphDown(TBitmap* Value) { CopyBitmap(*FGlyphDown, Value); }

void TExtGridButton::BuildShade()
{
    if (FGlyph->Empty()) return;
    // The glyph's own pixels grey, its transparent colour kept.
    FGlyphShade->Assign(FGlyph.get());
    // Resolved to plain RGB first, because the loop compares it with actual pixel colours.
    const TColor transparent = ColorToRGB(FGlyph->TransparentColor());
    for (Integer y = 0; y < FGlyphShade->Height(); ++y)
        for (Integer x = 0; x < FGlyphShade->Width(); ++x)
            if (FGlyph->PixelColor(x, y) != transparent) FGlyphShade->Canvas()->SetPixel(x, y, TColor(0x808080));
    // Set outright, so that DrawTransparent leaves out the same pixels the loop skipped.
    FGlyphShade->SetTransparentColor(transparent);
}

// --- mouse and messages ---------------------------------------------------------------------------------

void TExtGridButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // OnMouseDown, OnDropDown and OnMouseUp may free the button.
    const TFreeWatch watch(*this);
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (watch.Freed() || Button != mbLeft || !Enabled()) return;
    // The drop-down strip is the right-hand end: in a button 60 wide, X from 49 up opens the menu.
    // This branch leaves before FDragging is set, so the release that follows neither clicks nor
    // toggles the button.
    if (FDropDownButton && X > ClientWidth() - DropDownWidth) {
        FState = bsUp;
        if (OnDropDown) OnDropDown(this);
        if (watch.Freed()) return;
        // Tested after OnDropDown, so the handler can still assign or change the menu that is
        // about to open.
        if (FDropDownMenu) {
            const TPoint p = ClientToScreen({0, Height()});
            FDropDownMenu->PopupComponent = this;
            FDropDownMenu->Popup(p.X, p.Y);
        }
        return;
    }
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    // A check button looks pressed even when it is already down, a case the test above passes
    // over.
    if (FStyle == tasCheck) {
        FState = bsDown;
        Repaint();
    }
    // MouseMove and MouseUp treat the mouse as pressed on this button only while this is set.
    FDragging = true;
}

void TExtGridButton::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) {
        if (!FMouseInControl) UpdateTracking();
        return;
    }
    // While the mouse is held, the look follows the cursor: leaving the button lifts it and coming
    // back presses it again. A latched button stays latched either way.
    TButtonState s = FDown ? bsExclusive : bsUp;
    if (Inside(X, Y)) s = FDown ? bsExclusive : bsDown;
    if (FStyle == tasCheck && FDown) s = bsDown;
    if (s != FState) {
        FState = s;
        Invalidate();
    }
}

void TExtGridButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (watch.Freed() || !FDragging) return;
    // Cleared before UpdateTracking below, since CMMouseLeave ignores a leave while the flag is
    // set.
    FDragging = false;
    const bool inside = Inside(X, Y);
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (FStyle == tasCheck) {
            SetDown(!FDown);
            FState = bsUp;
        }
        if (inside) Invalidate();
    } else if (inside) {
        // In a group without AllowAllUp, SetDown refuses to release the button that is down, so
        // clicking it again leaves it down.
        SetDown(!FDown);
        if (FDown) Invalidate();
    } else {
        if (FDown) FState = bsExclusive;
        Invalidate();
    }
    // Comes after the state is settled, so the handler already sees the new Down.
    if (inside) {
        // The click's handler or action may free the button.
        Click();
        if (watch.Freed()) return;
    }
    // Leaves were ignored during the drag, so a release outside would otherwise keep a flat button
    // hot.
    UpdateTracking();
}

void TExtGridButton::UpdateTracking()
{
    // Only an enabled flat button checks the cursor itself. The enter and leave handlers do
    // nothing new when the hover state already matches, so repeated calls cause no extra repaint.
    if (!FFlat || !Enabled()) return;
    const bool over = FindDragTarget(GetCursorPos(), true) == this;
    Perform(over ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
}

void TExtGridButton::CMButtonPressed(TMessage& M)
{
    const TCMButtonPressed pressed(M);
    // The broadcast reaches the sender too; without this test a button going down would lift
    // itself again.
    if (pressed.GroupIndex != FGroupIndex || pressed.Control == this) return;
    // Other kinds of button share the message and their group numbers: only a grid button's
    // notice concerns the group.
    auto* sender = dynamic_cast<TExtGridButton*>(pressed.Control);
    if (!sender) return;
    if (sender->Down() && FDown) {
        // Written directly: SetDown(false) would refuse in a group without AllowAllUp, and two
        // buttons would stay down.
        FDown = false;
        FState = bsUp;
        if (auto* action = dynamic_cast<TCustomAction*>(Action())) action->SetChecked(false);
        Invalidate();
    }
    // AllowAllUp belongs to the whole group, so it is taken over even when the sender is not down.
    FAllowAllUp = sender->AllowAllUp();
}

void TExtGridButton::CMDialogChar(TMessage& M)
{
    // The button has no window, so whether it is on screen is asked of the parent.
    const bool showing = Parent() && Parent()->Showing();
    if (IsAccel(TWMChar(M).CharCode, Caption()) && Enabled() && Visible() && showing) {
        // A shortcut key only clicks: unlike MouseUp, it does not toggle Down. The result of 1
        // marks the character as used.
        Click();
        M.Result = 1;
        return;
    }
    TGraphicControl::Dispatch(M);
}

void TExtGridButton::CMMouseEnter(TMessage& M)
{
    // No hover while some window holds the mouse capture, for instance while another control is
    // being dragged.
    if (!FMouseInControl && Enabled() && DragMode != dmAutomatic && GetCapture() == 0) {
        FMouseInControl = true;
        Repaint();
    }
    TGraphicControl::Dispatch(M);
}

void TExtGridButton::CMMouseLeave(TMessage& M)
{
    if (FMouseInControl && Enabled() && !FDragging) {
        FMouseInControl = false;
        Invalidate();
    }
    TGraphicControl::Dispatch(M);
}

void TExtGridButton::WMLButtonDblClk(TMessage& M)
{
    // The press it makes (a drop-down, OnMouseDown) may free the button.
    const TFreeWatch watch(*this);
    TGraphicControl::Dispatch(M);
    if (!watch.Freed() && FDown) DblClick();
}

void TExtGridButton::CMEnabledChanged()
{
    // For a disabled button this returns at once and the hover flag keeps its value. On enabling,
    // a flat button tests the cursor afresh and so corrects a stale flag.
    UpdateTracking();
    Repaint();
}

void TExtGridButton::WndProc(TMessage& M)
{
    // Choosing the look again overwrites colours set by hand, so own colours last only with
    // AutoThemeAdapt off.
    if ((M.Msg == WM_THEMECHANGED || M.Msg == CM_BASE + 0x35) && FAutoThemeAdapt) AdaptLook();
    TGraphicControl::WndProc(M);
}

void TExtGridButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(M); return;
    case CM_BUTTONPRESSED: CMButtonPressed(M); return;
    case CM_DIALOGCHAR: CMDialogChar(M); return;
    case CM_MOUSEENTER: CMMouseEnter(M); return;
    case CM_MOUSELEAVE: CMMouseLeave(M); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(); return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_SYSCOLORCHANGE: Invalidate(); return;
    default: TGraphicControl::Dispatch(M); return;
    }
}

// --- painting ---------------------------------------------------------------------------------------------

void TExtGridButton::PaintFlatFace(TCanvas& C, TRect& R)
{
    // A rounded face is filled one pixel further in and its outline drawn on the full rectangle
    // afterwards, which is why R grows again before the rounded outlines.
    if (BorderDownColor == clNone || FRounded) InflateRect(R, -1, -1);
    if (!FMouseInControl || !Enabled() || Designing()) {
        if (Checked()) {
            Face(C, R, FColorChecked, FColorCheckedTo, BorderDownColor);
            return InflateRect(R, -1, -1);
        }
        if (FColorTo == clNone) {
            FillRectColor(C, R, Color());
        } else {
            // Rounded faces pass no pen here, as the gradient would otherwise draw a square border
            // inside the round one.
            const TColor pen = FRounded ? clNone : FDown ? BorderDownColor : FBorderColor;
            PaintButtonGradient(C, Color(), FColorTo, pen, R);
        }
        if (FBorderColor != clNone) {
            if (FRounded) InflateRect(R, 1, 1);
            Outline(C, R, FBorderColor, FRounded);
        }
    } else {
        const bool pressed = FState == bsDown;
        TColor brush = pressed ? ColorDown : ColorHot;
        TColor brushTo = pressed ? ColorDownTo : ColorHotTo;
        TColor pen = pressed ? BorderDownColor : BorderHotColor;
        if (Checked() && !pressed) {
            pen = BorderDownColor;
            brush = FColorChecked;
            brushTo = FColorCheckedTo;
        }
        Face(C, R, brush, brushTo, FRounded ? clNone : pen);
        const TColor edge = pressed ? BorderDownColor : BorderHotColor;
        if (FRounded) {
            InflateRect(R, 1, 1);
            Outline(C, R, edge, true);
        }
        // The divider of the drop-down strip shows only under the mouse. It stands 12 pixels from
        // the right edge, matching the strip that MouseDown tests.
        if (FDropDownButton && edge != clNone) {
            C.Pen()->SetStyle(psSolid);
            C.Pen()->SetColor(edge);
            C.MoveTo(R.Right - DropDownWidth, R.Top);
            C.LineTo(R.Right - DropDownWidth, R.Bottom);
        }
    }
    InflateRect(R, -1, -1);
}

void TExtGridButton::PaintFace(TCanvas& C, TRect& R)
{
    if (FFlat) return PaintFlatFace(C, R);
    const bool pushed = FState == bsDown || FState == bsExclusive;
    if (IsXPOrLater() && AutoXPStyle && FIsComCtl6 && VisualStylesActive()) {
        const TCellButtonState state = pushed ? TCellButtonState::Pressed
            : FMouseInControl                 ? TCellButtonState::Hot
                                              : TCellButtonState::Normal;
        // HandleIfAllocated gives the parent's window without creating one just for a repaint.
        DrawCellButtonFace(C, Parent() ? Parent()->HandleIfAllocated() : 0, R, TCellButtonLook::Themed, state, {});
        return;
    }
    // DFCS_ADJUSTRECT makes the call shrink R to the inside of the button's edge, which is where
    // Paint lays out the rest.
    DrawFrameControl(C, R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
}

TBitmap* TExtGridButton::GlyphFor(TButtonState ContentState) const
{
    const bool pressed = ContentState == bsDown || ContentState == bsExclusive;
    // Disabled goes before pressed, and pressed before hot. A missing special picture falls back
    // to the main glyph, so the result may be empty but is not null.
    if (!Enabled()) return FGlyphDisabled->Empty() ? FGlyph.get() : FGlyphDisabled.get();
    if (pressed) return FGlyphDown->Empty() ? FGlyph.get() : FGlyphDown.get();
    if (FMouseInControl && !FGlyphHot->Empty() && !Designing()) return FGlyphHot.get();
    return FGlyph.get();
}

void TExtGridButton::PaintContent(TCanvas& C, TRect R, TPoint Offset)
{
    // A latched group button takes the pressed glyph and gets no shade, whatever FState says.
    const TButtonState state = FDown && FGroupIndex != 0 ? bsDown : FState;
    const bool pressed = state == bsDown || state == bsExclusive;
    TBitmap* glyph = GlyphFor(state);
    const TSize glyphSize{glyph->Empty() ? 0 : glyph->Width(), glyph->Empty() ? 0 : glyph->Height()};
    // The caption reads in the control's reading order; an order that mirrors the layout puts the
    // glyph on the caption's other side.
    const Cardinal reading = DrawTextBiDiModeFlagsReadingOnly();
    TButtonLayout layout = FLayout;
    if (DrawTextBiDiModeFlags(0) & DT_RIGHT) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    TSize textSize;
    // Measured even when ShowCaption is off, so hiding the caption does not move the glyph.
    if (!Caption().empty()) {
        TRect m = Rect(0, 0, R.Width(), 0);
        C.DrawText(Caption(), m, DT_CALCRECT | DT_SINGLELINE | reading);
        textSize = {m.Width(), m.Height()};
    }
    TPoint glyphAt;
    TRect text;
    ButtonContentLayout(Rect(0, 0, R.Width(), R.Height()), glyphSize, textSize, layout, FMargin, FSpacing, glyphAt,
                        text);
    const TPoint shift{R.Left + Offset.X, R.Top + Offset.Y};
    glyphAt = {glyphAt.X + shift.X, glyphAt.Y + shift.Y};
    OffsetRect(text, shift.X, shift.Y);
    if (Caption().empty()) glyphAt = {0, 0};
    const bool hot = FMouseInControl && FShaded && Enabled();
    // Drawn before the glyph and 2 pixels further down and right when there is a caption, so that
    // it shows as a shadow under it.
    if (hot && state != bsDown && !FGlyphShade->Empty()) {
        const TPoint shadeAt = Caption().empty() ? glyphAt : TPoint{glyphAt.X + 2, glyphAt.Y + 2};
        DrawTransparent(C, shadeAt, *FGlyphShade);
    }
    DrawTransparent(C, glyphAt, *glyph);
    // Undoes the shift of (-1, -1) that Paint gives a hot shaded button: the glyph lifts off its
    // shadow while the caption stays in place.
    if (!pressed && hot && FFlat && !Designing()) OffsetRect(text, 1, 1);
    if (!FShowCaption || Caption().empty()) return;
    C.Brush()->SetStyle(bsClear);
    const Cardinal flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | reading;
    if (!Enabled()) {
        // Disabled text looks engraved: a light copy one pixel down and right, then the dark text
        // over it. The other order would put the light copy on top.
        TRect lit = text;
        OffsetRect(lit, 1, 1);
        C.Font()->SetColor(clBtnHighlight);
        C.DrawText(Caption(), lit, flags);
        C.Font()->SetColor(clBtnShadow);
    }
    C.DrawText(Caption(), text, flags);
}

void TExtGridButton::Paint()
{
    TCanvas& c = *Canvas();
    // FState is brought in line with Enabled here, at painting time. Disabling also ends a press
    // in progress, and enabling rebuilds the state from FDown.
    if (!Enabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    if (Checked()) FState = bsDown;
    // Copied on each paint because PaintContent changes the canvas font's colour when the button
    // is disabled.
    c.Font()->Assign(Font());
    TRect r = ClientRect();
    PaintFace(c, r);
    TPoint offset{0, 0};
    if (FState == bsDown || FState == bsExclusive) {
        if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
            InflateRect(r, 1, 1);
            Face(c, r, FColorChecked, FColorCheckedTo, FDown ? BorderDownColor : FBorderColor);
        }
        // The raised look moves its content one pixel down and right with the pressed face; flat
        // buttons keep theirs still.
        if (!FFlat && !Designing()) offset = {1, 1};
    } else if (FFlat && FMouseInControl && Enabled() && FShaded && !Designing()) {
        offset = {-1, -1};
    }
    if (FDropDownButton) {
        const Integer m = r.Top + (r.Bottom - r.Top) / 2;
        SetPenAndBrush(c, c.Font()->Color(), c.Font()->Color());
        // A triangle pointing down inside the strip: with r.Right 60 and m 11 its corners are (52,
        // 10), (56, 10) and (54, 12).
        const std::array<TPoint, 3> arrow{TPoint{r.Right - 8, m - 1}, {r.Right - 4, m - 1}, {r.Right - 6, m + 1}};
        c.Polygon(arrow);
        // Taken off before the content is laid out, so glyph and caption are placed in the part
        // left of the strip.
        r.Right -= DropDownWidth;
    }
    PaintContent(c, r, offset);
}

}  // namespace gw
