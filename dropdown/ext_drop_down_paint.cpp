// TExtCustomDropDown: the edit's layout (minimum height, arrow button, formatting rectangle),
// its border looks and the focused value drawn on a highlight when the editor is off.
#include "dropdown/ext_drop_down.h"

#include "grid/foundation/edit_button.h"
#include "platform/graphics/frame_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/window_canvas.h"

namespace gw {

// --- layout ---------------------------------------------------------------------------------------------

Integer TExtCustomDropDown::GetMinHeight() const { return EditMinHeight(Font()); }

TEditFrame TExtCustomDropDown::Frame() const
{
    // Built afresh on each call, so the layout helpers see the current size and styles. The width
    // comes from the live button where there is one, else from the stored setting.
    return {.Width = Width(),
            .Height = Height(),
            .ButtonWidth = FButton ? FButton->ButtonWidth() : m_dropDownButtonWidth,
            .Border = BorderStyle() == bsSingle,
            .Ctl3D = m_ctl3D,
            .Flat = FFlat};
}

void TExtCustomDropDown::AdjustEditLayout()
{
    if (Height() < GetMinHeight()) {
        // The resize that follows lays the edit out again.
        SetHeight(GetMinHeight());
    } else {
        if (FButton) FButton->SetBoundsRect(DropButtonBounds(Frame()));
        SetEditRect();
    }
    Invalidate();
}

// The rectangle kept in FEditRect and the one sent to the edit are computed separately from the
// same frame. EM_SETRECTNP does not repaint, which is why AdjustEditLayout invalidates afterwards.
void TExtCustomDropDown::SetEditRect()
{
    FEditRect = DropEditRect(Frame());
    const TRect sent = DropEditRectSent(Frame());
    Perform(EM_SETRECTNP, 0, LPARAM(&sent));
}

void TExtCustomDropDown::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
    // The system tells a new window its size, and the edit lays itself out on it.
    AdjustEditLayout();
}

void TExtCustomDropDown::Resize()
{
    TCustomMaskEdit::Resize();
    AdjustEditLayout();
}

// --- the border --------------------------------------------------------------------------------------------

bool TExtCustomDropDown::IsHot() const
{
    if (Designing()) return false;
    return FMouseInControl || (Screen && Screen->ActiveControl() == this);
}

// In the designer IsHot is false throughout, so the button's look follows Enabled there instead.
bool TExtCustomDropDown::IsHotForButton() const { return Designing() ? Enabled() : IsHot(); }

void TExtCustomDropDown::UpdateButtonFocus()
{
    if (FButton) FButton->Button()->SetFocused(IsHotForButton());
}

// The first matching look wins: disabled, border colour, focus colour, hot, then the parent's
// colour. With both colours set, an unfocused edit shows m_borderColor and a focused one
// FocusBorderColor.
void TExtCustomDropDown::DrawBorder(TCanvas& C)
{
    if (Designing()) return;
    TRect r = Rect(0, 0, Width(), Height());
    auto frame = [&C](TColor Colour, const TRect& R) {
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(Colour);
        C.FrameRect(R);
    };
    if (!Enabled() && FIsThemed && m_disabledBorder) return frame(TColor(0xC0C0C0), r);
    if (m_borderColor != clNone && (!Focused() || FocusBorderColor == clNone)) return frame(m_borderColor, r);
    if (FocusBorderColor != clNone) {
        if (Focused()) frame(FocusBorderColor, r);
        // With a focus colour alone, an unfocused edit keeps the border already painted; the hot
        // and flat looks below are not reached.
        return;
    }
    if (IsHot()) {
        // BF_ADJUST shrinks r past the edge just drawn, so the face-coloured frame lands inside
        // it.
        DrawEdge(C, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        return frame(clBtnFace, r);
    }
    const TColor parent = Parent() ? Parent()->Color() : clBtnFace;
    frame(parent, r);
    // Two one-pixel rings in the parent's colour make the border blend in: for 100 by 20, the
    // second runs from (1,1) to (99,19).
    InflateRect(r, -1, -1);
    frame(parent, r);
}

void TExtCustomDropDown::DrawOnWindow(const std::function<void(TCanvas&)>& Draw)
{
    // Drawing must not bring a window into being, so without a handle nothing happens.
    if (!HandleAllocated()) return;
    TWindowCanvas window(HandleIfAllocated(), true);
    if (window.Canvas()) Draw(*window.Canvas());
}

void TExtCustomDropDown::RedrawBorder()
{
    // The same condition, negated, guards DrawBorder in PaintBorder; change both together.
    if (Enabled() && !FFlat && m_borderColor == clNone && FocusBorderColor == clNone) return;
    DrawOnWindow([this](TCanvas& C) { DrawBorder(C); });
    UpdateButtonFocus();
}

void TExtCustomDropDown::PaintBorder(TCanvas& C)
{
    // The system draws the edge outside the client area and the edit's own border over it; the
    // platform's edit has its edge inside, so both are drawn here, as each paint wipes them.
    if (BorderStyle() == bsSingle) {
        if (m_ctl3D) {
            TCustomMaskEdit::PaintBorder(C);
        } else {
            C.Brush()->SetStyle(bsSolid);
            C.Brush()->SetColor(clWindowFrame);
            C.FrameRect(Rect(0, 0, Width(), Height()));
        }
    }
    if (!Enabled() || FFlat || m_borderColor != clNone || FocusBorderColor != clNone) DrawBorder(C);
}

void TExtCustomDropDown::FramePainted(TMessage& M)
{
    // The inherited painting goes first, or it would cover the coloured border.
    TCustomMaskEdit::Dispatch(M);
    if (FocusBorderColor != clNone || m_borderColor != clNone) RedrawBorder();
}

// --- the content ---------------------------------------------------------------------------------------------

void TExtCustomDropDown::DrawEditContent(TCanvas& C)
{
    if (m_editorEnabled || !Focused() || Designing() || !FFocusDraw) return;
    // With width 100, height 21 and a button 17 wide, the box is (2,2) to (82,19), and the text
    // then runs from 4 to 79.
    TRect r = Rect(2, 2, Width() - (FButton ? FButton->Width() : 0) - 1, Height() - 2);
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(1);
    C.Pen()->SetColor(clBlack);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clHighlight);
    C.Rectangle(r);
    r.Left += 2;
    r.Right -= 3;
    C.Font()->Assign(Font());
    // Set after Assign, which would overwrite the colour.
    C.Font()->SetColor(clHighlightText);
    // A clear brush keeps the text from painting its own background over the highlight.
    C.Brush()->SetStyle(bsClear);
    C.DrawText(Text(), r, DT_SINGLELINE | DT_VCENTER);
}

void TExtCustomDropDown::Painted(TMessage& M)
{
    TCustomMaskEdit::Dispatch(M);
    auto over = [this](TCanvas& C) {
        DrawEditContent(C);
        if (FocusBorderColor != clNone || m_borderColor != clNone || (!Enabled() && m_disabledBorder))
            UpdateButtonFocus();
    };
    // A canvas supplied with the message is the one being painted on, so the highlight must go
    // there too; otherwise it goes straight onto the window.
    if (TCanvas* given = TWMPaint(M).Canvas)
        over(*given);
    else
        DrawOnWindow(over);
}

}  // namespace gw
