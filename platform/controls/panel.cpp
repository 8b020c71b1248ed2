// Panels, group boxes and radio groups: client areas inside frames, and the radio choice.
#include "platform/controls/panel.h"

#include "platform/ui/accelerator.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/scope.h"

namespace gw {

// Draws panels, group boxes and radio groups on their canvases and works out the room left inside
// their frames. What a panel's AdjustClientRect takes off for the children is what its Paint uses
// up with border, bevels and border width, so the two must change together. A radio group builds
// on the group box: editing its item list runs UpdateButtons, which matches one button to each
// item and then has ArrangeButtons place them. A button's click comes back through ButtonClick,
// which stores the index and raises the group's own Click.
void Frame3D(TCanvas& C, TRect& R, TColor TopColor, TColor BottomColor, Integer Width)
{
    C.Pen()->SetWidth(1);
    C.Pen()->SetStyle(psSolid);
    // Frames past the middle of R draw nothing more: a width up to the Integer limit stops there.
    for (Integer i = 0; i < Width && R.Right > R.Left && R.Bottom > R.Top; ++i) {
        // R's right and bottom lie one past the last pixel, so they step back for drawing and
        // forward again after the inset. A rectangle 0,0,10,10 is drawn on pixels 0 to 9 and
        // leaves the loop's first pass as 1,1,9,9.
        --R.Bottom;
        --R.Right;
        C.Pen()->SetColor(TopColor);
        C.MoveTo(R.Left, R.Bottom);
        C.LineTo(R.Left, R.Top);
        C.LineTo(R.Right, R.Top);
        C.Pen()->SetColor(BottomColor);
        C.LineTo(R.Right, R.Bottom);
        // A line stops short of its end point, so it aims one pixel past the left edge to paint
        // the bottom left corner.
        C.LineTo(R.Left - 1, R.Bottom);
        InflateRect(R, -1, -1);
        ++R.Bottom;
        ++R.Right;
    }
}

// --- TCustomPanel ------------------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle |= csAcceptsControls | csOpaque;
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

// For properties that AdjustClientRect reads: the children must be laid out again as well as the
// panel repainted. Alignment and ShowCaption leave the inner room alone and only invalidate.
void TCustomPanel::Changed()
{
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value)
{
    if (m_bevelOuter == Value) return;
    m_bevelOuter = Value;
    Changed();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value)
{
    if (m_bevelInner == Value) return;
    m_bevelInner = Value;
    Changed();
}

void TCustomPanel::SetBevelWidth(Integer Value)
{
    // Clamped before the comparison, so asking for 0 when the width is already 1 changes nothing.
    Value = std::max(1, Value);
    if (m_bevelWidth == Value) return;
    m_bevelWidth = Value;
    Changed();
}

void TCustomPanel::SetBorderWidth(Integer Value)
{
    Value = std::max(0, Value);
    if (m_borderWidth == Value) return;
    m_borderWidth = Value;
    Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    if (m_borderStyle == Value) return;
    m_borderStyle = Value;
    Changed();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (m_alignment == Value) return;
    m_alignment = Value;
    Invalidate();
}

void TCustomPanel::SetShowCaption(bool Value)
{
    if (m_showCaption == Value) return;
    m_showCaption = Value;
    Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& R) const
{
    // In 64 bits, and no deeper than the rectangle is wide or high: past that it is empty anyway.
    int64_t inset = m_borderWidth;
    if (m_borderStyle == bsSingle) ++inset;
    // Each bevel present adds the full bevel width: a single border, a border width of 3 and one
    // bevel of width 1 give an inset of 1 + 3 + 1 = 5.
    if (m_bevelOuter != bvNone) inset += m_bevelWidth;
    if (m_bevelInner != bvNone) inset += m_bevelWidth;
    const Integer room = std::max({R.Width(), R.Height(), 0});
    const Integer in = Integer(std::min<int64_t>(inset, room));
    InflateRect(R, -in, -in);
}

TRect TCustomPanel::InnerRect() const
{
    TRect r = ClientRect();
    AdjustClientRect(r);
    return r;
}

void TCustomPanel::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (m_borderStyle == bsSingle) {
        c.Brush()->SetColor(clWindowFrame);
        c.FrameRect(r);
        InflateRect(r, -1, -1);
    }
    // Each call shrinks r through Frame3D, so the calls below must run from the outside in.
    auto bevel = [&](TPanelBevel B) {
        if (B == bvNone) return;
        TColor top = B == bvLowered ? clBtnShadow : clBtnHighlight;
        TColor bottom = B == bvLowered ? clBtnHighlight : clBtnShadow;
        Frame3D(c, r, top, bottom, m_bevelWidth);
    };
    bevel(m_bevelOuter);
    // The border width is a frame in the panel's own colour, there to move r inwards between the
    // two bevels.
    Frame3D(c, r, Color(), Color(), m_borderWidth);
    bevel(m_bevelInner);
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
    if (!m_showCaption || Caption().empty()) return;
    Cardinal flags = DT_SINGLELINE | DT_VCENTER;
    if (m_alignment == taCenter)
        flags |= DT_CENTER;
    else if (m_alignment == taRightJustify)
        flags |= DT_RIGHT;
    // Assign comes before the grey, which it would otherwise overwrite.
    c.Font()->Assign(Font());
    c.Brush()->SetStyle(bsClear);
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    TRect text = r;
    c.DrawText(Caption(), text, flags);
}

void TCustomPanel::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_TEXTCHANGED: Invalidate(); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

// --- TCustomGroupBox ----------------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle |= csAcceptsControls;
    SetBounds(0, 0, 185, 105);
}

Integer TCustomGroupBox::CaptionHeight() const
{
    // Measured on a canvas of its own, so a layout pass leaves the font of the control's canvas as
    // it was. The height comes from a fixed text, so an empty caption still takes up a line.
    TCanvas measure;
    measure.Font()->Assign(Font());
    return measure.TextHeight(u"0");
}

void TCustomGroupBox::AdjustClientRect(TRect& R) const
{
    R.Top += CaptionHeight();
    InflateRect(R, -2, -2);
}

void TCustomGroupBox::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(ClientRect());
    Integer h = CaptionHeight();
    // The frame's top runs through the middle of the caption: with a caption height of 13 it
    // starts at 13 / 2 - 1 = 5.
    TRect r = Rect(0, h / 2 - 1, Width(), Height());
    // Etched: a highlight frame one pixel down-right under a shadow frame.
    ++r.Left;
    ++r.Top;
    c.Brush()->SetColor(clBtnHighlight);
    c.FrameRect(r);
    OffsetRect(r, -1, -1);
    c.Brush()->SetColor(clBtnShadow);
    c.FrameRect(r);
    if (Caption().empty()) return;
    c.Font()->Assign(Font());
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    TRect text = Rect(8, 0, 0, h);
    // Only measures: it sets the right edge, given as 0 above, to fit the caption.
    c.DrawText(Caption(), text, DT_SINGLELINE | DT_CALCRECT);
    // The solid brush in the control's colour wipes out the frame line behind the caption; left as
    // it was, it would fill there with the shadow colour.
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.DrawText(Caption(), text, DT_SINGLELINE);
}

void TCustomGroupBox::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED: CaptionChanged(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TCustomGroupBox::CMDialogChar(TMessage& M)
{
    // The accelerator goes to the first control inside.
    if (IsAccel(TWMKey(M).Key, Caption()) && CanFocus()) {
        if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
        // The key counts as handled even when no control inside can take the focus.
        M.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(M);
}

void TCustomGroupBox::CaptionChanged(TMessage& M)
{
    // The caption's height sets the room inside.
    TCustomControl::Dispatch(M);
    Realign();
    Invalidate();
}

// --- TCustomRadioGroup --------------------------------------------------------------------------------

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), m_items(std::make_unique<TStringList>())
{
    // Undoes what the group box constructor set: the children here are the buttons made from the
    // items.
    ControlStyle &= ~csAcceptsControls;
    m_items->OnChange = [this](TObject*) { UpdateButtons(); };
}

TCustomRadioGroup::~TCustomRadioGroup()
{
    // The handler captures this group, so it is cut off before the teardown starts.
    m_items->OnChange = nullptr;
    // Taken out of the window first, so the group's lists hold no freed button.
    for (TRadioButton* b : m_buttons) b->SetParent(nullptr);
    m_buttons.clear();
    // The buttons are owned by the group and are freed here, once m_buttons no longer points to
    // them.
    DestroyComponents();
}

void TCustomRadioGroup::SetItemIndex(Integer Value)
{
    // Past the end means the last item, and with no items the result is -1: of three items, 7
    // selects index 2.
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (m_itemIndex == Value) return;
    if (m_itemIndex >= 0) m_buttons[std::size_t(m_itemIndex)]->SetChecked(false);
    m_itemIndex = Value;
    // Checking the button clicks it, and its click reports to the group.
    if (m_itemIndex >= 0) m_buttons[std::size_t(m_itemIndex)]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(Integer Value)
{
    Value = std::clamp(Value, 1, 16);
    if (m_columns == Value) return;
    m_columns = Value;
    ArrangeButtons();
    Invalidate();
}

void TCustomRadioGroup::ButtonClick(TObject* Sender)
{
    // UpdateButtons checks buttons itself; clicks that come from that are not the user's and must
    // not raise Click.
    if (m_updating) return;
    auto it = std::find(m_buttons.begin(), m_buttons.end(), Sender);
    if (it == m_buttons.end()) return;
    m_itemIndex = Integer(it - m_buttons.begin());
    Click();
}

void TCustomRadioGroup::UpdateButtons()
{
    // Clears the flag however the method is left, an exception included; a flag left set would
    // make the group ignore later clicks.
    TScopeExit done{[this] { m_updating = false; }};
    m_updating = true;
    // Buttons go from the back and captions are reassigned by position, so the selection stays
    // with the index, not the text: with A, B, C and index 1, deleting A leaves index 1, now C.
    while (ButtonCount() > m_items->Count()) {
        TRadioButton* b = m_buttons.back();
        m_buttons.pop_back();
        b->SetParent(nullptr);
        delete b;
    }
    while (ButtonCount() < m_items->Count()) {
        auto* b = new TRadioButton(this);
        b->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
        b->SetParent(this);
        m_buttons.push_back(b);
    }
    for (Integer i = 0; i < ButtonCount(); ++i) {
        m_buttons[std::size_t(i)]->SetCaption(m_items->Strings(i));
        m_buttons[std::size_t(i)]->SetChecked(i == m_itemIndex);
    }
    // The selected position is gone, so nothing is selected; this raises no Click.
    if (m_itemIndex >= ButtonCount()) m_itemIndex = -1;
    ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons()
{
    if (m_buttons.empty()) return;
    Integer count = ButtonCount();
    // Rounded up, and columns fill from top to bottom: 5 items in 2 columns give (5 + 1) / 2 = 3,
    // so items 0 to 2 stand in the first column and 3 and 4 in the second. The early return and
    // the clamp in SetColumns keep both divisors above zero.
    Integer perColumn = (count + m_columns - 1) / m_columns;
    Integer buttonWidth = (Width() - 10) / m_columns;
    Integer textHeight = CaptionHeight();
    Integer space = Height() - textHeight - 5;
    Integer buttonHeight = std::max(1, space / perColumn);
    // Half of the pixels the division leaves over go above the buttons: a space of 87 for 4 rows
    // gives a height of 21 with 3 left over, so 1 more pixel on top.
    Integer topMargin = textHeight + 1 + (space % perColumn) / 2;
    for (Integer i = 0; i < count; ++i)
        m_buttons[std::size_t(i)]->SetBounds((i / perColumn) * buttonWidth + 8,
                                             (i % perColumn) * buttonHeight + topMargin, buttonWidth, buttonHeight);
}

void TCustomRadioGroup::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    TCustomGroupBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    ArrangeButtons();
}

void TCustomRadioGroup::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_FONTCHANGED: CMFontChanged(M); return;
    default: TCustomGroupBox::Dispatch(M); return;
    }
}

void TCustomRadioGroup::CMFontChanged(TMessage& M)
{
    TCustomGroupBox::Dispatch(M);
    // Button positions depend on the caption height, which the new font changes.
    ArrangeButtons();
}

}  // namespace gw
