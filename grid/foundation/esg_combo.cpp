// TEsgCustomCombo: colours by focus and flatness, the label, and the painting of button and frame.
#include "grid/foundation/esg_combo.h"

#include "grid/foundation/cell_button_faces.h"
#include "grid/foundation/theme_detection.h"
#include "platform/graphics/frame_controls.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <array>

namespace gw {

namespace {

// The frame of a disabled control that draws with visual styles.
constexpr TColor DisabledFrame = TColor(0xB99D7F);
// Where the design's client area begins inside the combo's sunken edge.
constexpr Integer Edge = 2;

// GetKeyState returns a negative value while a key is held, so the sign test ignores the toggle
// bit. Either mouse button counts.
bool MouseButtonDown() { return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0; }

// FrameRect draws a one-pixel border with the brush, not the pen, so the brush has to be solid and
// coloured first.
void Frame(TCanvas& C, const TRect& R, TColor Color)
{
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Color);
    C.FrameRect(R);
}

}  // namespace

// The first matching case wins and ends the painting. R is taken by value, so the insets below do
// not reach the caller.
void PaintEsgFrame(TCanvas& C, TRect R, const TEsgFrame& F)
{
    if (F.ThemedDisabled) return Frame(C, R, DisabledFrame);
    // A focused control passes this line only when FocusBorderColor is set; otherwise BorderColor
    // serves both states.
    if (F.BorderColor != clNone && (!F.Focused || F.FocusBorderColor == clNone)) return Frame(C, R, F.BorderColor);
    // Once a FocusBorderColor is set the flat frame below is never reached: an unfocused control
    // without a BorderColor gets no frame at all.
    if (F.FocusBorderColor != clNone) {
        if (F.Focused) Frame(C, R, F.FocusBorderColor);
        return;
    }
    const TColor outer = F.Hot ? clBtnFace : F.ParentColor;
    // Taken before R shrinks, so that the flat line lies on the bottom row of the full rectangle.
    const Integer y = R.Bottom - 1;
    if (F.Hot) {
        // BF_ADJUST moves R inside the drawn edge, so the next frame lies one pixel further in
        // instead of covering it.
        DrawEdge(C, R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        Frame(C, R, outer);
        InflateRect(R, -1, -1);
        Frame(C, R, F.Color);
    } else {
        Frame(C, R, outer);
        InflateRect(R, -1, -1);
        // The outermost ring runs round the whole control, the two inner ones stop before the
        // button. With R 100 by 22 and a ButtonWidth of 19 the rings end at 100, 80 and 79.
        R.Right -= F.ButtonWidth;
        Frame(C, R, outer);
        InflateRect(R, -1, -1);
        Frame(C, R, F.Color);
    }
    if (F.FlatLineColor == clNone) return;
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(F.FlatLineColor);
    // Both branches have moved R.Left in by two pixels, so the line starts at the control's left
    // edge again.
    C.MoveTo(R.Left - 2, y);
    C.LineTo(R.Right - F.ButtonWidth - 1, y);
}

// Border and Arrow may each be clNone to leave that part out; Face is filled in every case. Pen
// and brush keep the last colours set here.
void PaintColouredDropButton(TCanvas& C, const TRect& R, TColor Face, TColor Border, TColor Arrow,
                             const std::array<TPoint, 3>& Corners)
{
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Face);
    C.FillRect(R);
    C.Pen()->SetStyle(psSolid);
    if (Border != clNone) {
        C.Pen()->SetColor(Border);
        C.MoveTo(R.Left, R.Top);
        C.LineTo(R.Left, R.Bottom);
    }
    if (Arrow == clNone) return;
    C.Pen()->SetColor(Arrow);
    C.Brush()->SetColor(Arrow);
    std::array<TPoint, 3> points = Corners;
    // The corners are offsets, so the same triangle can be used wherever the button lies.
    for (TPoint& p : points) p = {R.Left + p.X, R.Top + p.Y};
    C.Polygon(points);
}

// The button starts as wide as a vertical scroll bar plus 2 pixels, 19 for a 17 pixel bar. Whether
// themes are possible is asked once, here, and kept for the control's life.
TEsgCustomCombo::TEsgCustomCombo(TComponent* AOwner)
    : TCustomComboBox(AOwner), m_buttonWidth(GetSystemMetrics(SM_CXVSCROLL) + 2), m_isThemed(IsComCtl6()),
      m_label(*this)
{
    LabelFont()->OnChange = [this](TObject*) { LabelFontChanged(); };
}

// The handler captures this, so it is detached before the members and the base class are torn
// down; a later font change would otherwise call into a half-destroyed combo.
TEsgCustomCombo::~TEsgCustomCombo() { LabelFont()->OnChange = nullptr; }

void TEsgCustomCombo::SelectItem(const String& AString)
{
    const Integer i = Items()->IndexOf(AString);
    if (i >= 0) SetItemIndex(i);
}

void TEsgCustomCombo::Init() { m_normalColor = Color(); }

// --- properties ------------------------------------------------------------------------------------

void TEsgCustomCombo::SetButtonWidth(Integer Value)
{
    if (Value < 14 || Value > 32) return;
    m_buttonWidth = Value;
    Invalidate();
}

void TEsgCustomCombo::SetFlat(bool Value)
{
    if (m_flat == Value) return;
    m_flat = Value;
    // Turning flat takes the parent's colour if FlatParentColor is on. Any other change goes back
    // to m_loadedColor, which ColorChanged updates only during loading, so a colour assigned at
    // run time is not the one restored.
    if (m_flatParentColor && m_flat) {
        if (Parent()) SetColor(Parent()->Color());
    } else {
        SetColor(m_loadedColor);
    }
    Invalidate();
}

void TEsgCustomCombo::SetEtched(bool Value)
{
    m_etched = Value;
    Invalidate();
}

void TEsgCustomCombo::SetDropWidth(Integer Value)
{
    m_dropWidth = Value;
    // A width of zero or less is stored but not sent, so the list keeps the width it has.
    if (Value > 0) Perform(CB_SETDROPPEDWIDTH, WPARAM(Value));
}

void TEsgCustomCombo::SetBorderColor(TColor Value)
{
    if (m_borderColor == Value) return;
    m_borderColor = Value;
    Invalidate();
}

void TEsgCustomCombo::SetFlatLineColor(TColor Value)
{
    m_flatLineColor = Value;
    Invalidate();
}

void TEsgCustomCombo::SetFlatParentColor(bool Value)
{
    // Only the flag changes here; the colour itself is chosen the next time SetFlat switches.
    m_flatParentColor = Value;
    Invalidate();
}

void TEsgCustomCombo::SetEnabled(bool Value)
{
    // Compared before the base class stores the new value, since afterwards the two would be
    // equal.
    const bool changed = Value != Enabled();
    TCustomComboBox::SetEnabled(Value);
    // During loading the label is left alone because Loaded passes the final enabled state on to
    // it.
    if (!changed || Loading() || Designing()) return;
    m_label.FollowEnabled(Value);
    PlaceLabel();
}

void TEsgCustomCombo::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Moving the combo moves its label along, except during destruction, when the label may no
    // longer be touched.
    if (!IsDestroying()) PlaceLabel();
}

// --- the label ---------------------------------------------------------------------------------------

void TEsgCustomCombo::PlaceLabel()
{
    TLabel* label = m_label.Label();
    // Every label setter ends here, also before the first caption has made a label. The values
    // then wait in m_label.
    if (!label) return;
    label->SetTransparent(m_label.Transparent);
    // With ParentFont on, the label gets the combo's own font from Loaded and the font message
    // handlers instead.
    if (!ParentFont()) label->SetFont(LabelFont());
    m_label.Place(m_label.DrawnCaptionWidth());
}

void TEsgCustomCombo::SetLabelCaption(const String& Value)
{
    m_label.SetCaption(Value);
    PlaceLabel();
}

void TEsgCustomCombo::SetLabelPosition(TLabelPosition Value)
{
    m_label.Position = Value;
    PlaceLabel();
}

void TEsgCustomCombo::SetLabelMargin(Integer Value)
{
    m_label.Margin = Value;
    PlaceLabel();
}

void TEsgCustomCombo::SetLabelTransparent(bool Value)
{
    m_label.Transparent = Value;
    PlaceLabel();
}

void TEsgCustomCombo::SetLabelAlwaysEnabled(bool Value)
{
    m_label.AlwaysEnabled = Value;
    if (Value && ComboLabel()) ComboLabel()->SetEnabled(true);
    PlaceLabel();
}

void TEsgCustomCombo::SetLabelFont(TFont* Value)
{
    if (!ParentFont()) LabelFont()->Assign(Value);
}

void TEsgCustomCombo::LabelFontChanged()
{
    PlaceLabel();
    if (Designing() && !Loading()) SetParentFont(false);
}

// The order matters: the base class finishes loading, the colour is settled, the label gets its
// state and font before it is placed with them, and Init comes last so that it notes the settled
// colour.
void TEsgCustomCombo::Loaded()
{
    TCustomComboBox::Loaded();
    if (m_dropWidth > 0) Perform(CB_SETDROPPEDWIDTH, WPARAM(m_dropWidth));
    m_oldColor = m_loadedColor;
    if (!m_flatParentColor || m_flat) SetColor(m_loadedColor);
    m_label.FollowEnabled(Enabled());
    if (ParentFont() && ComboLabel()) ComboLabel()->SetFont(Font());
    PlaceLabel();
    Init();
}

// --- focus, mouse and list ---------------------------------------------------------------------------------

bool TEsgCustomCombo::IsActiveControl() const
{
    // Asks the form rather than the window system: a form keeps its active control while another
    // window has the focus, so this can be true when Focused() is false.
    const TCustomForm* form = GetParentForm(this);
    return form && form->ActiveControl() == this;
}

bool TEsgCustomCombo::Hot() const { return FocusBorder && !Designing() && (m_mouseInControl || IsActiveControl()); }

// Runs for CM_ENTER as well as WM_SETFOCUS, so it may run twice for one change of focus. Each step
// only sets a fixed value, and m_normalColor is not touched, so a repeat does no harm. Keep it
// that way when adding steps.
void TEsgCustomCombo::FocusEnter()
{
    if (Designing()) return;
    m_hasFocus = true;
    Invalidate();
    if (FocusColor != clNone) SetColor(FocusColor);
    if (FocusLabel) m_label.SetBold(true);
}

void TEsgCustomCombo::FocusExit()
{
    if (Designing()) return;
    m_hasFocus = false;
    Invalidate();
    // Goes back to the colour Init noted. If that is clNone there is nothing to return to and the
    // current colour stays.
    if (FocusColor != clNone && m_normalColor != clNone) SetColor(m_normalColor);
    if (FocusLabel) m_label.SetBold(false);
}

void TEsgCustomCombo::MouseEnter()
{
    // The flag lets only the first of several enter messages through, so AutoFocus does not take
    // the focus again while the mouse stays inside.
    if (!Enabled() || m_mouseInControl) return;
    m_mouseInControl = true;
    Invalidate();
    if (AutoFocus && !Designing() && CanFocus()) {
        const TCustomForm* form = GetParentForm(this);
        // Focus is taken only inside the active window; otherwise passing the mouse over a
        // background form would pull the focus away from the window in use.
        if (!form || form->HandleIfAllocated() == GetActiveWindow()) SetFocus();
    }
}

void TEsgCustomCombo::CMMouseEnter(TMessage& M)
{
    // The focus AutoFocus takes runs OnEnter, which may free the combo.
    const TFreeWatch watch(*this);
    MouseEnter();
    if (!watch.Freed()) TCustomComboBox::Dispatch(M);
}

void TEsgCustomCombo::MouseLeave()
{
    if (Enabled()) m_mouseInControl = false;
    m_buttonHover = false;
    Invalidate();
}

void TEsgCustomCombo::TrackButtonHover(Integer X)
{
    // Both bounds are exclusive: at width 100 and button width 19 the positions 82 to 99 count as
    // over the button.
    const bool hover = Width() - m_buttonWidth < X && X < Width();
    // Mouse moves arrive in great numbers, so a repaint is asked for only when the button's edge
    // is crossed.
    if (hover == m_buttonHover) return;
    m_buttonHover = hover;
    Invalidate();
}

void TEsgCustomCombo::InvalidateButton()
{
    if (!HandleAllocated()) return;
    const TRect r = Rect(Width() - m_buttonWidth, 0, Width(), Height());
    InvalidateRect(Handle(), &r, false);
}

void TEsgCustomCombo::DropDown()
{
    // Invalidated first, so that nothing of the combo is touched after the base class has run its
    // drop-down handling.
    InvalidateButton();
    TCustomComboBox::DropDown();
}

void TEsgCustomCombo::CloseUp()
{
    InvalidateButton();
    const TFreeWatch watch(*this);  // OnCloseUp may free it
    TCustomComboBox::CloseUp();
    if (!watch.Freed() && OnDropUp) OnDropUp(this);
}

// Only a flat combo changes colour with its enabled state: disabled, it blends into the parent.
void TEsgCustomCombo::EnabledChanged()
{
    if (!m_flat || Loading()) return;
    if (!Enabled()) {
        m_oldColor = Color();
        // Read before SetColor, because assigning a colour turns ParentColor off. For the same
        // reason the way back restores the colour first and ParentColor second.
        m_oldParentColor = ParentColor();
        if (Parent()) SetColor(Parent()->Color());
    } else {
        SetColor(m_oldColor);
        SetParentColor(m_oldParentColor);
    }
}

void TEsgCustomCombo::WMSetFocus(TMessage& M)
{
    TCustomComboBox::Dispatch(M);
    FocusEnter();
}

void TEsgCustomCombo::WMKillFocus(TMessage& M)
{
    TCustomComboBox::Dispatch(M);
    FocusExit();
}

void TEsgCustomCombo::ColorChanged()
{
    if (Loading()) m_loadedColor = Color();
}

void TEsgCustomCombo::CMVisibleChanged(TMessage& M)
{
    TCustomComboBox::Dispatch(M);
    PlaceLabel();
}

void TEsgCustomCombo::CMFontChanged(TMessage& M)
{
    TCustomComboBox::Dispatch(M);
    if ((Designing() || Loading()) && ParentFont() && ComboLabel()) ComboLabel()->SetFont(Font());
}

void TEsgCustomCombo::ParentFontChanged(TMessage& M)
{
    TCustomComboBox::Dispatch(M);
    if (ParentFont() && ComboLabel()) ComboLabel()->SetFont(Font());
    PlaceLabel();
}

void TEsgCustomCombo::Dispatch(TMessage& M)
{
    // Cases that break go on to the base class at the end. Cases that return have a handler that
    // calls the base class itself, at the point where it needs to; a break there would process the
    // message twice.
    switch (M.Msg) {
    case CM_ENTER: FocusEnter(); break;
    case CM_EXIT: FocusExit(); break;
    case WM_SETFOCUS: WMSetFocus(M); return;
    case WM_KILLFOCUS: WMKillFocus(M); return;
    case CM_MOUSEENTER: CMMouseEnter(M); return;
    case CM_MOUSELEAVE: MouseLeave(); break;
    case WM_MOUSEMOVE: TrackButtonHover(TWMMouse(M).Pos.X); break;
    case CM_ENABLEDCHANGED: EnabledChanged(); break;
    case CM_COLORCHANGED: ColorChanged(); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); return;
    case CM_FONTCHANGED: CMFontChanged(M); return;
    case CM_PARENTFONTCHANGED: ParentFontChanged(M); return;
    default: break;
    }
    TCustomComboBox::Dispatch(M);
}

// --- painting ---------------------------------------------------------------------------------------------

bool TEsgCustomCombo::CustomPainted() const
{
    // One condition is enough to take the painting over from the platform. The last one covers a
    // disabled combo that is to show the themed frame colour instead of its usual border.
    return m_flat || ButtonColor != clNone || m_borderColor != clNone || (FocusBorderColor != clNone && Focused()) ||
        (!Enabled() && VisualStylesActive() && !DisabledBorder);
}

TRect TEsgCustomCombo::DropButtonRect() const
{
    // In the design's client coordinates: the window rectangle at the origin, its left edge at
    // ClientWidth - ButtonWidth + 2, one pixel in on every side; then moved inside the edge.
    const Integer clientWidth = Width() - 2 * Edge;
    // At 120 by 22 with button width 19 the client width is 116. The rectangle starts as 99,0 to
    // 120,22, shrinks to 100,1 to 119,21 and ends at 102,3 to 121,23. The part beyond the edge is
    // cut by the clipping in PaintWindow.
    TRect r = Rect(clientWidth - m_buttonWidth + 2, 0, Width(), Height());
    InflateRect(r, -1, -1);
    OffsetRect(r, Edge, Edge);
    return r;
}

void TEsgCustomCombo::PaintButton(TCanvas& C)
{
    TRect r = DropButtonRect();
    if (ButtonColor == clNone && VisualStylesActive()) {
        TCellButtonState state = TCellButtonState::Normal;
        // Disabled outranks the rest. Pressed needs the list open as well as a mouse button held,
        // and an open list never shows as hot.
        if (!Enabled())
            state = TCellButtonState::Disabled;
        else if (MouseButtonDown() && DroppedDown())
            state = TCellButtonState::Pressed;
        else if (m_buttonHover && !DroppedDown())
            state = TCellButtonState::Hot;
        DrawComboDropButton(C, HandleIfAllocated(), r, TCellButtonLook::Themed, state, {});
    } else if (ButtonColor == clNone) {
        r.Left -= 4;
        r.Top += 1;
        r.Bottom -= 1;
        DrawFrameControl(C, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
    } else {
        // The pressed face needs the pointer over the button, so holding a mouse button over the
        // text part leaves the face as it is.
        const bool down = MouseButtonDown() && m_buttonHover;
        const TColor face = down ? ButtonColorDown : m_buttonHover ? ButtonColorHot : ButtonColor;
        r = Rect(r.Left - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        const TColor arrow = MouseButtonDown() ? ButtonTextColorDown : ButtonTextColor;
        // The corners form an arrow pointing down, 6 pixels wide and 3 high. With r starting at
        // 101,4 they fall on 105,11, 111,11 and 108,14.
        PaintColouredDropButton(C, r, face, ButtonBorderColor, arrow, {TPoint{4, 7}, {10, 7}, {7, 10}});
    }
}

void TEsgCustomCombo::PaintButtonSurround(TCanvas& C)
{
    const Integer clientWidth = Width() - 2 * Edge, clientHeight = Height() - 2 * Edge;
    // Cutting the middle of the button out of the clip region leaves only a ring to be filled, so
    // the button already painted survives. At 120 by 22 with button width 19 the hole is 101,4 to
    // 112,14.
    C.ExcludeClipRect(Rect(clientWidth - m_buttonWidth + 4, 4, clientWidth - 4, clientHeight - 4));
    TRect r = Rect(clientWidth - m_buttonWidth - 2, 0, Width(), Height());
    InflateRect(r, -2, -2);
    const bool shown = Designing() ? Enabled() : (m_mouseInControl || IsActiveControl());
    // Neither hovered nor active, the ring is filled with the button face colour and the button
    // looks flat.
    if (!shown) {
        r = Rect(r.Left, r.Top + 1, r.Right - 1, r.Bottom - 1);
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(clBtnFace);
        C.FillRect(r);
    }
    // This narrows the clip region for whatever is drawn next; PaintWindow restores the canvas
    // afterwards.
    C.ExcludeClipRect(r);
}

void TEsgCustomCombo::PaintFrame(TCanvas& C)
{
    if (Enabled() && !m_flat && m_borderColor == clNone && FocusBorderColor == clNone) return;
    if (IsVista && m_borderColor == clNone) return;
    TEsgFrame f;
    f.Enabled = Enabled();
    f.ThemedDisabled = !Enabled() && m_isThemed && !DisabledBorder;
    f.Focused = Focused();
    f.Hot = Hot();
    f.BorderColor = m_borderColor;
    f.FocusBorderColor = FocusBorderColor;
    f.ParentColor = Parent() ? Parent()->Color() : clBtnFace;
    f.Color = Color();
    f.FlatLineColor = m_flat ? m_flatLineColor : clNone;
    f.ButtonWidth = m_buttonWidth;
    PaintEsgFrame(C, Rect(0, 0, Width(), Height()), f);
    // A csSimple combo has no button to surround, and a themed button keeps its own edge.
    if (Style() != csSimple && (!IsWinXP || !VisualStylesActive())) PaintButtonSurround(C);
}

void TEsgCustomCombo::PaintWindow(TCanvas& Canvas)
{
    if ((IsVista && ButtonColor == clNone) || !CustomPainted()) return TCustomComboBox::PaintWindow(Canvas);
    {
        const Integer saved = Canvas.SaveDC();
        if (Style() != csSimple) {
            // The design's client area: inside the edge, which the button may not cross.
            Canvas.IntersectClipRect(Rect(Edge, Edge, Width() - Edge, Height() - Edge));
            Canvas.Brush()->SetStyle(bsSolid);
            Canvas.Brush()->SetColor(Color());
            Canvas.FillRect(Rect(Edge, Edge, Width() - Edge, Height() - Edge));
            PaintButton(Canvas);
            const Integer clientWidth = Width() - 2 * Edge;
            // The button is already painted; taking its strip out of the clip region keeps the
            // inherited painting from drawing over it. At width 120 and button width 19 the strip
            // runs from 95 to the right edge.
            Canvas.ExcludeClipRect(Rect(Edge + clientWidth - m_buttonWidth - 4, 0, Width(), Height()));
        }
        TCustomComboBox::PaintWindow(Canvas);
        // Restored before the frame is drawn, because the frame needs the outer edge and the
        // button strip that were clipped away.
        Canvas.RestoreDC(saved);
    }
    const Integer saved = Canvas.SaveDC();
    PaintFrame(Canvas);
    Canvas.RestoreDC(saved);
}

}  // namespace gw
