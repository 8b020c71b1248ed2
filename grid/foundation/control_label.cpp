// The caption label beside a combo box or a date-time picker.
#include "grid/foundation/control_label.h"

#include "platform/graphics/canvas.h"

namespace gw {

// The first switch sets the vertical place and the second the horizontal one. Each of the fifteen
// positions stands once in both, so a new position must be added to both.
TPoint LabelPlacement(TLabelPosition Position, const TRect& Control, TSize Label, Integer CaptionWidth, Integer Margin)
{
    const Integer L = Control.Left, T = Control.Top, W = Control.Width(), H = Control.Height();
    TPoint p{L, T};
    switch (Position) {
    case lpLeftTop:
    case lpLeftTopLeft:
    case lpRightTop: p.Y = T; break;
    case lpLeftCenter:
    case lpLeftCenterLeft:
    // A control 21 high with a label 13 high puts the label 4 below the control's top. A label
    // taller than the control gives a negative offset and starts above it.
    case lpRightCenter: p.Y = T + (H - Label.cy) / 2; break;
    case lpLeftBottom:
    case lpLeftBottomLeft:
    case lpRighBottom: p.Y = T + H - Label.cy; break;
    case lpTopLeft:
    case lpTopCenter:
    case lpTopRight: p.Y = T - Label.cy - Margin; break;
    case lpBottomLeft:
    case lpBottomCenter:
    case lpBottomRight: p.Y = T + H + Margin; break;
    }
    switch (Position) {
    case lpLeftTop:
    case lpLeftCenter:
    // Uses the measured caption width, not the label's own: with L = 100, a caption of 40 and a
    // margin of 4, the label starts at 56 and its text ends 4 pixels short of the control.
    case lpLeftBottom: p.X = L - CaptionWidth - Margin; break;
    case lpLeftTopLeft:
    case lpLeftCenterLeft:
    // CaptionWidth plays no part here: the label's left edge stands Margin pixels left of the
    // control's, however long the caption is.
    case lpLeftBottomLeft: p.X = L - Margin; break;
    case lpTopLeft:
    case lpBottomLeft: p.X = L; break;
    case lpTopCenter:
    case lpBottomCenter: p.X = L + (W - Label.cx) / 2; break;
    case lpRightTop:
    case lpRightCenter:
    case lpRighBottom: p.X = L + W + Margin; break;
    case lpTopRight:
    case lpBottomRight: p.X = L + W - Label.cx; break;
    }
    return p;
}

TControlLabel::TControlLabel(TWinControl& Control) : m_control(Control), m_font(std::make_unique<TFont>()) {}

TControlLabel::~TControlLabel() = default;

String TControlLabel::Caption() const { return m_label ? m_label->Caption() : String(); }

void TControlLabel::SetCaption(const String& Value)
{
    // Parent, font and ParentFont are read only when the label is made; later calls change nothing
    // but the caption.
    if (!m_label) {
        m_label = new TLabel(&m_control);
        m_label->SetParent(m_control.Parent());
        m_label->SetFocusControl(&m_control);
        m_label->SetFont(m_font.get());
        m_label->SetParentFont(m_control.ParentFont());
    }
    m_label->SetCaption(Value);
}

void TControlLabel::Place(Integer CaptionWidth)
{
    // Moves the label without resizing it. Bounds and visibility are read at the time of the call,
    // so Place must be called again when either changes on the control.
    if (!m_label) return;
    const TSize size{m_label->Width(), m_label->Height()};
    const TPoint p = LabelPlacement(Position, m_control.BoundsRect(), size, CaptionWidth, Margin);
    m_label->SetBounds(p.X, p.Y, size.cx, size.cy);
    m_label->SetVisible(m_control.Visible());
}

Integer TControlLabel::DrawnCaptionWidth() const
{
    if (!m_label) return 0;
    TCanvas measure;
    measure.SetFont(m_label->Font());
    TRect r = Rect(0, 0, 1000, 255);
    // DT_CALCRECT draws nothing and instead shrinks or extends r to the text, which is why the
    // width can be read from r afterwards.
    measure.DrawText(m_label->Caption(), r, DT_CALCRECT | DT_HIDEPREFIX);
    return r.Width();
}

Integer TControlLabel::CaptionTextWidth() const
{
    if (!m_label) return 0;
    TCanvas measure;
    measure.SetFont(m_label->Font());
    return measure.TextWidth(m_label->Caption());
}

void TControlLabel::FollowEnabled(bool Enabled)
{
    // With AlwaysEnabled set the label keeps the state it has; it is not switched on here.
    if (m_label && !AlwaysEnabled) m_label->SetEnabled(Enabled);
}

void TControlLabel::SetBold(bool Bold)
{
    // A call made before the first caption is not remembered.
    if (!m_label) return;
    TFontStyles style = m_label->Font()->Style();
    // Only the bold bit changes, so italic, underline and the like survive.
    style = Bold ? (style | fsBold) : (style & ~TFontStyles(fsBold));
    m_label->Font()->SetStyle(style);
}

}  // namespace gw
