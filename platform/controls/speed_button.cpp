// TSpeedButton: press tracking, groups through CM_BUTTONPRESSED, layout and painting.
#include "platform/controls/speed_button.h"

#include "platform/ui/accelerator.h"
#include "platform/graphics/frame_controls.h"

namespace gw {

// Tracks presses, keeps grouped buttons exclusive and paints a button that has no window of its
// own. m_down is the lasting state and m_state the look shown now; mouse handlers change the look
// while m_dragging is set, and the release settles both. Groups have no shared object:
// UpdateExclusive broadcasts CM_BUTTONPRESSED through the parent, and each button adjusts itself
// in CMButtonPressed. Paint brings m_state in line with Enabled, then uses CalcLayout and
// DrawGlyph for the contents.
TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), m_glyph(std::make_unique<TBitmap>())
{
    ControlStyle = csCaptureMouse | csDoubleClicks;
    SetBounds(0, 0, 23, 22);
    m_glyph->OnChange = [this](TObject*) { Invalidate(); };
}

// Detached first so that nothing the bitmap does while being destroyed calls Invalidate on a
// button already being torn down.
TSpeedButton::~TSpeedButton() { m_glyph->OnChange = nullptr; }

void TSpeedButton::SetGroupIndex(Integer Value)
{
    if (m_groupIndex == Value) return;
    m_groupIndex = Value;
    // Tells the new group at once: if this button is down, a down button there comes up, and the
    // others take over its AllowAllUp.
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool Value)
{
    if (m_allowAllUp == Value) return;
    m_allowAllUp = Value;
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value)
{
    if (m_groupIndex == 0) Value = false;
    if (Value == m_down) return;
    // A down button refuses to come up by itself without AllowAllUp. CMButtonPressed therefore
    // writes m_down directly when another button takes over.
    if (m_down && !m_allowAllUp) return;
    m_down = Value;
    if (Value) {
        if (m_state == bsUp) Invalidate();
        m_state = bsExclusive;
    } else {
        m_state = bsUp;
        Invalidate();
    }
    // Sent after m_down is set, because the receivers ask the sender for Down(). Coming up sends
    // nothing, as no other button has to change.
    if (Value) UpdateExclusive();
}

// The message carries the group number and this button's address. The sender may receive its own
// notice, and CMButtonPressed drops it.
void TSpeedButton::UpdateExclusive()
{
    if (m_groupIndex == 0 || !Parent()) return;
    TMessage m{CM_BUTTONPRESSED, WPARAM(m_groupIndex), LPARAM(this), 0};
    Parent()->Broadcast(m);
}

void TSpeedButton::SetFlat(bool Value)
{
    if (m_flat == Value) return;
    m_flat = Value;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* Value)
{
    if (Value)
        m_glyph->Assign(Value);
    else
        m_glyph->SetSize(0, 0);
    // A glyph holding several images of its height side by side says how many it has.
    if (Value && Value->Height() > 0 && Value->Width() % Value->Height() == 0) {
        Integer n = Value->Width() / Value->Height();
        // 64 x 16 gives 4 images and 16 x 16 gives 1. A strip of 80 x 16 would give 5, which is
        // out of range, so the earlier count stays.
        if (n >= 1 && n <= 4) m_numGlyphs = n;
    }
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(Integer Value)
{
    // Keeps the count at 1 or more, since CalcLayout and DrawGlyph divide by it.
    Value = std::clamp(Value, 1, 4);
    if (m_numGlyphs == Value) return;
    m_numGlyphs = Value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value)
{
    if (m_layout == Value) return;
    m_layout = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(Integer Value)
{
    // -1 is the lowest value accepted because it selects centring; anything below it is ignored.
    if (Value < -1 || m_margin == Value) return;
    m_margin = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(Integer Value)
{
    if (m_spacing == Value) return;
    m_spacing = Value;
    Invalidate();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // OnMouseDown and OnMouseUp may free the button (an edit's button freeing the edit).
    const TFreeWatch watch(*this);
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (watch.Freed() || Button != mbLeft || !Enabled()) return;
    // A button that is already down keeps its bsExclusive look while pressed, but the drag still
    // starts so that the release can toggle it.
    if (!m_down) {
        m_state = bsDown;
        Invalidate();
    }
    m_dragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!m_dragging) return;
    // Sliding off the button shows it as it was before the press, and sliding back presses it
    // again; m_down itself doesn't change until the release.
    TButtonState s = m_down ? bsExclusive : bsUp;
    if (Inside(X, Y)) s = m_down ? bsExclusive : bsDown;
    if (s != m_state) {
        m_state = s;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // its click may free it
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (watch.Freed() || !m_dragging) return;
    m_dragging = false;
    bool inside = Inside(X, Y);
    if (m_groupIndex == 0) {
        m_state = bsUp;
        if (inside && m_state != bsDown) Invalidate();
    } else if (inside) {
        // SetDown may refuse, as when the down button of a group without AllowAllUp is clicked
        // again; Click still runs below.
        SetDown(!m_down);
        if (m_down) Invalidate();
    } else {
        if (m_down) m_state = bsExclusive;
        Invalidate();
    }
    // Comes last, when the drag and down states are settled, because no member may be touched once
    // a handler has freed the button.
    if (inside) Click();
}

void TSpeedButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_BUTTONPRESSED: CMButtonPressed(M); return;
    case CM_DIALOGCHAR: CMDialogChar(M); return;
    case CM_MOUSEENTER: CMMouseEnter(M); return;
    case CM_MOUSELEAVE: CMMouseLeave(M); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); return;
    default: TGraphicControl::Dispatch(M); return;
    }
}

void TSpeedButton::CMButtonPressed(TMessage& M)
{
    // Another button of the group went down: this one comes up.
    // Other kinds of button share the message and their group numbers: only a speed button's
    // notice concerns the group.
    const TCMButtonPressed pressed(M);
    auto* sender = dynamic_cast<TSpeedButton*>(pressed.Control);
    if (pressed.GroupIndex != m_groupIndex || !sender || sender == this) return;
    if (sender->Down() && m_down) {
        m_down = false;
        m_state = bsUp;
        Invalidate();
    }
    // Copied even when the sender isn't down, so the group shares one setting. Writing the field
    // rather than calling SetAllowAllUp avoids another broadcast from each receiver.
    m_allowAllUp = sender->AllowAllUp();
}

void TSpeedButton::CMDialogChar(TMessage& M)
{
    if (!IsAccel(TWMKey(M).Key, Caption()) || !Enabled() || !IsVisibleThroughParents()) return;
    // The accelerator runs Click alone and leaves the down state of a grouped button as it is.
    Click();
    M.Result = 1;
}

void TSpeedButton::CMMouseEnter(TMessage& M)
{
    // While some window holds the mouse capture, as during a drag, passing over the button doesn't
    // light it up.
    if (!m_mouseInControl && Enabled() && !GetCapture()) {
        m_mouseInControl = true;
        if (m_flat) Invalidate();
    }
    TGraphicControl::Dispatch(M);
}

void TSpeedButton::CMMouseLeave(TMessage& M)
{
    if (m_mouseInControl && Enabled() && !m_dragging) {
        m_mouseInControl = false;
        if (m_flat) Invalidate();
    }
    TGraphicControl::Dispatch(M);
}

void TSpeedButton::CMEnabledChanged(TMessage& /*M*/)
{
    // Cleared here because CMMouseLeave ignores a disabled button and would leave the flag set.
    if (!Enabled()) m_mouseInControl = false;
    Invalidate();
}

Integer TSpeedButton::GlyphIndexFor(TButtonState State) const
{
    Integer index = 0;
    switch (State) {
    case bsUp: index = 0; break;
    case bsDisabled: index = 1; break;
    case bsDown: index = 2; break;
    case bsExclusive: index = 3; break;
    }
    // With two images, bsDown asks for index 2, which doesn't exist, so the up image at 0 is
    // shown.
    return index < m_numGlyphs ? index : 0;
}

// Works along one axis, horizontal or vertical depending on the layout, and centres both parts on
// the other. Sizes come first, then margin and spacing are resolved, then positions are offset by
// Client's corner.
void TSpeedButton::CalcLayout(const TRect& Client, TPoint& GlyphPos, TRect& TextBounds) const
{
    TSize glyph{m_glyph->Empty() ? 0 : m_glyph->Width() / m_numGlyphs, m_glyph->Empty() ? 0 : m_glyph->Height()};
    TSize text;
    if (!Caption().empty()) {
        TCanvas measure;
        measure.Font()->Assign(Font());
        TRect r = Rect(0, 0, Client.Width(), 0);
        // DT_CALCRECT only measures: it writes the caption's size into r and draws nothing.
        measure.DrawText(Caption(), r, DT_CALCRECT | DT_SINGLELINE);
        text = {r.Width(), r.Height()};
    }
    bool horizontal = m_layout == blGlyphLeft || m_layout == blGlyphRight;
    Integer clientAlong = horizontal ? Client.Width() : Client.Height();
    Integer glyphAlong = horizontal ? glyph.cx : glyph.cy;
    Integer textAlong = horizontal ? text.cx : text.cy;
    // Across the layout axis both are centred.
    TPoint gp, tp;
    if (horizontal) {
        gp.Y = (Client.Height() - glyph.cy + 1) / 2;
        tp.Y = (Client.Height() - text.cy + 1) / 2;
    } else {
        gp.X = (Client.Width() - glyph.cx + 1) / 2;
        tp.X = (Client.Width() - text.cx + 1) / 2;
    }
    Integer spacing = m_spacing, margin = m_margin;
    // With only a glyph or only a caption there is no gap to keep, and a leftover spacing would
    // push the single part off centre.
    if (textAlong == 0 || glyphAlong == 0) spacing = 0;
    // Take 100 pixels, a glyph of 16 and text of 40. Both at -1 share the rest in three: 44 / 3 =
    // 14. Margin -1 with spacing 4 gives (100 - 60 + 1) / 2 = 20. Margin 10 with spacing -1 gives
    // 34 / 2 = 17.
    if (margin == -1 && spacing == -1) {
        margin = spacing = (clientAlong - glyphAlong - textAlong) / 3;
    } else if (margin == -1) {
        margin = (clientAlong - (glyphAlong + spacing + textAlong) + 1) / 2;
    } else if (spacing == -1) {
        spacing = (clientAlong - margin - glyphAlong - textAlong) / 2;
    }
    Integer g = 0, t = 0;
    switch (m_layout) {
    case blGlyphLeft:
    case blGlyphTop:
        g = margin;
        t = g + glyphAlong + spacing;
        break;
    case blGlyphRight:
    case blGlyphBottom:
        // Measured from the far edge: with the same sizes, margin 20 and spacing 4, the glyph goes
        // to 64 and the text to 20.
        g = clientAlong - margin - glyphAlong;
        t = g - spacing - textAlong;
        break;
    }
    if (horizontal) {
        gp.X = g;
        tp.X = t;
    } else {
        gp.Y = g;
        tp.Y = t;
    }
    GlyphPos = {gp.X + Client.Left, gp.Y + Client.Top};
    TextBounds = Bounds(tp.X + Client.Left, tp.Y + Client.Top, text.cx, text.cy);
}

void TSpeedButton::DrawGlyph(TCanvas& C, TPoint At, TButtonState State) const
{
    if (m_glyph->Empty()) return;
    Integer w = m_glyph->Width() / m_numGlyphs, h = m_glyph->Height();
    Integer index = GlyphIndexFor(State);
    TBitmap part(w, h);
    // Cuts out a single image: in a 64 x 16 strip of four, bsDown copies the 16 pixels from x =
    // 32.
    part.Canvas()->CopyRect(Rect(0, 0, w, h), m_glyph->Canvas(), Bounds(index * w, 0, w, h));
    part.SetTransparent(true);
    // Taken from the whole strip, so every image is drawn with the same transparent colour.
    part.SetTransparentColor(m_glyph->TransparentColor());
    C.Draw(At.X, At.Y, &part);
}

void TSpeedButton::Paint()
{
    TCanvas& c = *Canvas();
    // m_state follows Enabled at paint time. Disabling also drops a press in progress, and
    // enabling restores the look from m_down.
    if (!Enabled()) {
        m_state = bsDisabled;
        m_dragging = false;
    } else if (m_state == bsDisabled) {
        m_state = m_down && m_groupIndex != 0 ? bsExclusive : bsUp;
    }
    TRect r = ClientRect();
    bool pushed = m_state == bsDown || m_state == bsExclusive;
    // A flat, transparent button skips the fill, so whatever lies behind it shows through.
    if (!Transparent || !m_flat) {
        c.Brush()->SetColor(Color());
        c.Brush()->SetStyle(bsSolid);
        c.FillRect(r);
    }
    if (m_flat) {
        if (m_state == bsExclusive) {
            c.Brush()->SetColor(clBtnHighlight);
            c.FillRect(r);
        }
        if (pushed || (m_mouseInControl && m_state != bsDisabled)) {
            TRect e = r;
            DrawEdge(c, e, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
    } else {
        TRect f = r;
        DrawFrameControl(c, f, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        if (m_state == bsExclusive) {
            c.Brush()->SetColor(clBtnHighlight);
            TRect inner = r;
            InflateRect(inner, -2, -2);
            c.FillRect(inner);
        }
    }
    TRect content = r;
    InflateRect(content, -1, -1);
    // Glyph and caption move one pixel right and down with a pushed button.
    if (pushed) OffsetRect(content, 1, 1);
    TPoint glyphAt;
    TRect text;
    CalcLayout(content, glyphAt, text);
    DrawGlyph(c, glyphAt, m_state);
    if (Caption().empty()) return;
    c.Font()->Assign(Font());
    c.Brush()->SetStyle(bsClear);
    // Disabled text is drawn twice, first a light copy one pixel lower right, then the shadow
    // colour over it; the other order would let the light copy cover the text.
    if (m_state == bsDisabled) {
        TRect shifted = text;
        OffsetRect(shifted, 1, 1);
        c.Font()->SetColor(clBtnHighlight);
        c.DrawText(Caption(), shifted, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        c.Font()->SetColor(clBtnShadow);
    }
    c.DrawText(Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace gw
