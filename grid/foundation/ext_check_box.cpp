// TExtCheckBox: state, mouse and key handling, and the painting of box and caption.
#include "grid/foundation/ext_check_box.h"

#include "grid/foundation/paint_controls.h"
#include "grid/foundation/theme_detection.h"
#include "platform/ui/accelerator.h"
#include "platform/graphics/frame_controls.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// The area repainted around the box on press, release, entry and exit.
const TRect PressArea{0, 0, 16, 16};

}  // namespace

// Each check state owns four consecutive numbers: normal, hot, pressed, disabled, starting at 1
// (unchecked), 5 (checked) and 9 (grayed). Disabled outranks pressed, and pressed outranks hot: a
// checked disabled box gives 8, a grayed hot one 10.
Integer CheckBoxThemeState(TCheckBoxState State, bool Enabled, bool Down, bool Hot)
{
    const Integer base = State == cbChecked ? 5 : State == cbGrayed ? 9 : 1;
    if (!Enabled) return base + 3;
    if (Down) return base + 2;
    if (Hot) return base + 1;
    return base;
}

TExtCheckBox::TExtCheckBox(TComponent* AOwner) : TCustomControl(AOwner), FIsWinXP(IsXPOrLater())
{
    // The control clicks itself after toggling; the framework's click on release is off.
    ControlStyle &= ~Cardinal(csClickEvents);
    SetTabStop(true);
    SetText(u"TExtCheckBox");
    SetBounds(0, 0, 98, 20);
}

TExtCheckBox::~TExtCheckBox() = default;

void TExtCheckBox::Toggle()
{
    // ReadOnly stops only the change of state; the mouse and Space paths still call Click after
    // it.
    if (!ReadOnly) SetChecked(!Checked());
}

void TExtCheckBox::SetState(TCheckBoxState Value)
{
    if (FState == Value) return;
    FState = Value;
    InvalidateBox(true);
}

void TExtCheckBox::SetChecked(bool Value)
{
    // Only two of the three states can be reached from here, so a grayed box leaves that state on
    // either value.
    SetState(Value ? cbChecked : cbUnchecked);
    Invalidate();
}

void TExtCheckBox::InvalidateBox(bool Erase)
{
    if (!HandleAllocated()) return;
    // Only the 20 pixel strip on the box's side is repainted: 0 to 20 at the left, or 78 to 98 in
    // a control 98 wide.
    TRect r = ClientRect();
    if (FAlignment == taLeftJustify)
        r.Right = r.Left + 20;
    else
        r.Left = r.Right - 20;
    InvalidateRect(Handle(), &r, Erase);
}

void TExtCheckBox::SetText(const String& Value)
{
    TCustomControl::SetText(Value);
    Invalidate();
}

void TExtCheckBox::SetButtonVertAlign(TTextLayout Value)
{
    if (FBtnVAlign == Value) return;
    FBtnVAlign = Value;
    Invalidate();
}

void TExtCheckBox::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TExtCheckBox::SetEllipsis(bool Value)
{
    if (FEllipsis == Value) return;
    FEllipsis = Value;
    Invalidate();
}

void TExtCheckBox::SetTransparent(bool Value)
{
    if (FTransparent != Value) {
        FTransparent = Value;
        // Clearing the flag is enough; DrawOn rebuilds the bitmap at the next painting that uses
        // the cache.
        FBkgCache = false;
    }
    Invalidate();
}

void TExtCheckBox::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The cached background shows the parent at the old place and size, so moving alone makes it
    // stale too.
    if (FTransparent) {
        FBkgCache = false;
        Invalidate();
    }
}

// --- mouse and keys ---------------------------------------------------------------------------------

void TExtCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button != mbLeft) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    // Remembers that the press began here; MouseUp toggles only then, not for a button pressed
    // elsewhere and released over the box.
    FMouseDown = true;
    if (!Focused() && CanFocus()) SetFocus();
    // OnMouseDown may free the check box.
    const TFreeWatch watch(*this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (watch.Freed()) return;
    // With the mouse captured, moves and the release arrive even when the pointer has left the
    // control.
    SetMouseCapture(true);
    FDown = true;
    if (FIsWinXP && HandleAllocated()) InvalidateRect(Handle(), &PressArea, false);
}

void TExtCheckBox::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    // During a press the box follows the pointer: dragging out lifts it, dragging back in presses
    // it again.
    if (MouseCapture()) FDown = InsideControl(X, Y);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TExtCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button != mbLeft) {
        TCustomControl::MouseUp(Button, Shift, X, Y);
        return;
    }
    SetMouseCapture(false);
    FDown = false;
    // OnClick and OnMouseUp may free the check box (a page rebuilt from its choice).
    const TFreeWatch watch(*this);
    // Releasing outside the control cancels the click, and so does losing the focus between press
    // and release.
    if (InsideControl(X, Y) && Focused() && FMouseDown) {
        // Toggled before Click, so that the handler sees the new state.
        Toggle();
        Click();
        if (watch.Freed()) return;
    }
    FMouseDown = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (watch.Freed()) return;
    if (FIsWinXP && HandleAllocated()) InvalidateRect(Handle(), &PressArea, true);
}

void TExtCheckBox::KeyDown(Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && ReturnIsTab) {
        // Return is turned into Tab twice over: the changed Key is what the inherited handling
        // sees, and the posted message is what moves the focus.
        Key = VK_TAB;
        PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    // Space only presses the box here; KeyUp toggles it. A held key repeats KeyDown, so toggling
    // here would flip the state again and again.
    if (Key == VK_SPACE) FDown = true;
    TCustomControl::KeyDown(Key, Shift);
}

void TExtCheckBox::KeyUp(Word& Key, TShiftState)
{
    // No OnKeyUp: the control answers Space itself and passes no key-up on.
    if (Key != VK_SPACE) return;
    FDown = false;
    Toggle();
    // Last on purpose: no member is used after the handler has run.
    Click();
}

void TExtCheckBox::CMDialogChar(TMessage& M)
{
    // A control that cannot take the focus leaves the key to the inherited handling. With TabStop
    // off the key toggles the box but does not move the focus to it.
    if (IsAccel(TWMChar(M).CharCode, Caption()) && CanFocus()) {
        Toggle();
        if (TabStop()) SetFocus();
        // A nonzero result marks the key as handled, so the search for another control with the
        // same accelerator ends.
        M.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(M);
}

void TExtCheckBox::CMMouseEnterLeave(TMessage& M, bool Enter)
{
    FHot = Enter;
    if (HandleAllocated()) InvalidateRect(Handle(), &PressArea, true);
    TCustomControl::Dispatch(M);
}

void TExtCheckBox::CMEnabledChanged(TMessage& M)
{
    TCustomControl::Dispatch(M);
    Invalidate();
}

void TExtCheckBox::EraseBackground(TMessage& M)
{
    // Erasing would fill in the control's own colour and flicker before DrawOn puts the parent's
    // background there.
    if (FTransparent) return;
    TCustomControl::Dispatch(M);
}

void TExtCheckBox::Dispatch(TMessage& M)
{
    // Every case returns, because each handler passes the message to the base class itself when it
    // should go on.
    switch (M.Msg) {
    case CM_MOUSEENTER: CMMouseEnterLeave(M, true); return;
    case CM_MOUSELEAVE: CMMouseEnterLeave(M, false); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); return;
    case WM_ERASEBKGND: EraseBackground(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

// --- painting -------------------------------------------------------------------------------------

TRect TExtCheckBox::BoxRect() const
{
    const bool themed = VisualStylesActive() && IsComCtl6();
    const Integer size = themed ? 14 : 13;
    const TRect c = ClientRect();
    // Aligned right in a control 98 wide, the classic box covers 85 to 98 and the themed one 83 to
    // 97, one pixel short of the edge.
    const Integer x = FAlignment == taLeftJustify ? 0 : c.Width() - (themed ? 15 : 13);
    Integer y = 4;
    // Half the 13 pixel box, rounded down, is taken off the middle: at height 20 the box starts at
    // 4, the same place as for top alignment.
    if (FBtnVAlign == tlCenter) y = c.Height() / 2 - 6;
    // At height 20 the classic box starts at 3 and ends 4 pixels above the bottom; the themed one
    // starts at 6 and touches it.
    if (FBtnVAlign == tlBottom) y = c.Bottom - (themed ? 14 : 17);
    return Bounds(x, y, size, size);
}

TRect TExtCheckBox::CaptionRect() const
{
    TRect r = ClientRect();
    if (FAlignment == taLeftJustify) {
        // Together with the 6 added below, the caption starts at 15, just right of the 13 or 14
        // pixel box.
        r.Left += 9;
    } else {
        r.Left = 0;
        r.Right -= 9;
    }
    r.Top += 4;
    r.Left += 6;
    return r;
}

// The qualified name is needed: inside the class the plain name finds this method and hides the
// free function.
void TExtCheckBox::PaintParentBackground(TCanvas& C) { ::gw::PaintParentBackground(*this, C); }

void TExtCheckBox::PaintBox(TCanvas& C)
{
    TRect box = BoxRect();
    // Themed drawing needs the visual-style library, which the platform lacks: the classic frame
    // control stands in for it (CheckBoxThemeState says which themed state would be drawn).
    Cardinal state = DFCS_BUTTONCHECK;
    // A grayed box is drawn like a disabled one without a check mark, as DFCS_CHECKED is set for
    // cbChecked only.
    if (FState == cbGrayed || !Enabled()) state |= DFCS_INACTIVE;
    if (FState == cbChecked) state |= DFCS_CHECKED;
    DrawFrameControl(C, box, DFC_BUTTON, state);
}

void TExtCheckBox::PaintCaption(TCanvas& C)
{
    TRect r = CaptionRect();
    C.Brush()->SetStyle(bsClear);
    const Cardinal flags = DT_LEFT | DT_TOP | (FEllipsis ? DT_END_ELLIPSIS : 0);
    // A disabled caption looks engraved: a white copy one pixel down and right, then the gray text
    // over it. The white one has to come first.
    if (!Enabled()) {
        TRect shadow = r;
        OffsetRect(shadow, 1, 1);
        C.Font()->SetColor(clWhite);
        C.DrawText(Caption(), shadow, flags);
        C.Font()->SetColor(TColor(0x808080));
    }
    C.DrawText(Caption(), r, flags);
    if (!Focused()) return;
    const TSize text = C.TextExtent(Caption());
    C.Font()->SetColor(Font()->Color());
    // The rectangle fits the measured text, not the control. For a caption at 15,4 measuring 40 by
    // 13 it runs from 13,4 to 56,18.
    C.DrawFocusRect(Rect(r.Left - 2, r.Top, r.Left + text.cx + 1, r.Top + text.cy + 1));
}

void TExtCheckBox::Paint() { DrawOn(*Canvas()); }

// Paints from back to front: parent background, box, caption. The canvas is a parameter, so the
// control can be drawn somewhere other than its own window.
void TExtCheckBox::DrawOn(TCanvas& c)
{
    c.Font()->Assign(Font());
    if (FTransparent) {
        if (!TransparentCaching) {
            PaintParentBackground(c);
        } else {
            // The parent is painted into the bitmap once and copied from then on, until
            // SetTransparent or SetBounds clears the flag. The size is set first so that the
            // bitmap covers the whole control.
            if (!FBkgCache) {
                FBkgBmp->SetSize(Width(), Height());
                PaintParentBackground(*FBkgBmp->Canvas());
                FBkgCache = true;
            }
            c.Draw(0, 0, FBkgBmp.get());
        }
    }
    PaintBox(c);
    PaintCaption(c);
}

}  // namespace gw
