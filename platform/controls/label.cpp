// TLabel and TLinkLabel: measuring, painting and the keys and clicks they answer.
#include "platform/controls/label.h"

#include "platform/ui/accelerator.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <utility>

namespace gw {

// --- TCustomLabel ----------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // csOpaque matches the initial m_transparent of false; SetTransparent keeps the two in step.
    ControlStyle |= csOpaque | csReplicatable;
    SetBounds(0, 0, 65, 17);
}

// Passing null withdraws the free notification still registered with the focus control.
TCustomLabel::~TCustomLabel() { SetFocusControl(nullptr); }

void TCustomLabel::SetAutoSize(bool Value)
{
    if (m_autoSize == Value) return;
    m_autoSize = Value;
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    if (m_wordWrap == Value) return;
    m_wordWrap = Value;
    AdjustBounds();
    Invalidate();
}

// Alignment moves the text within the bounds without changing the room it needs, so a repaint is
// enough. Word wrap and accelerator display do change the measurement, and their setters call
// AdjustBounds as well.
void TCustomLabel::SetAlignment(TAlignment Value)
{
    if (m_alignment == Value) return;
    m_alignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    if (m_layout == Value) return;
    m_layout = Value;
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value)
{
    if (m_transparent == Value) return;
    m_transparent = Value;
    if (Value)
        ControlStyle &= ~csOpaque;
    else
        ControlStyle |= csOpaque;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    if (m_showAccelChar == Value) return;
    m_showAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

// The label does not own this control. It registers for the control's free notification so that
// Notification can clear the pointer, and it drops the old registration before taking a new one.
void TCustomLabel::SetFocusControl(TWinControl* Value)
{
    if (m_focusControl == Value) return;
    if (m_focusControl) RemoveFreeNotification(m_focusControl);
    m_focusControl = Value;
    if (Value) FreeNotification(Value);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == m_focusControl) m_focusControl = nullptr;
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while the component is loading, so the size for the loaded
    // caption, font and flags is worked out here.
    AdjustBounds();
}

// MeasureText and Paint both start from these flags, so the measured text breaks and aligns as the
// drawn text does.
Cardinal TCustomLabel::DrawFlags() const
{
    Cardinal f = DT_EXPANDTABS;
    if (m_wordWrap) f |= DT_WORDBREAK;
    if (m_alignment == taRightJustify)
        f |= DT_RIGHT;
    else if (m_alignment == taCenter)
        f |= DT_CENTER;
    return f;
}

// Measuring and drawing share this path. A caption of a lone ampersand counts as empty while
// accelerators are shown, because the ampersand is then a prefix and leaves nothing visible.
void TCustomLabel::DoDrawText(TCanvas& Canvas, TRect& R, Cardinal Flags) const
{
    String text = Caption();
    // An empty caption still takes one line, so an auto-sized label does not vanish.
    if ((Flags & DT_CALCRECT) && (text.empty() || (m_showAccelChar && text == u"&"))) text += u' ';
    if (!m_showAccelChar) Flags |= DT_NOPREFIX;
    // Assigning the font anew also replaces the colour that a disabled label's earlier drawing
    // left on the canvas.
    Canvas.Font()->Assign(Font());
    Canvas.Brush()->SetStyle(bsClear);
    // Disabled text looks engraved: a highlight copy one pixel down and right, then the
    // shadow-coloured text over it at the original place. R is moved back in between, and
    // measuring skips this because it needs a single pass.
    if (!Enabled() && !(Flags & DT_CALCRECT)) {
        OffsetRect(R, 1, 1);
        Canvas.Font()->SetColor(clBtnHighlight);
        Canvas.DrawText(text, R, Flags);
        OffsetRect(R, -1, -1);
        Canvas.Font()->SetColor(clBtnShadow);
    }
    Canvas.DrawText(text, R, Flags);
}

TRect TCustomLabel::MeasureText() const
{
    TCanvas measure;
    // Unwrapped text gets 16383 pixels of room, so the width does not limit it; wrapped text is
    // broken at the label's present width. The height starts at 0 and is filled in by DT_CALCRECT.
    TRect r = Rect(0, 0, m_wordWrap ? Width() : 0x3FFF, 0);
    DoDrawText(measure, r, DrawFlags() | DT_CALCRECT);
    return r;
}

void TCustomLabel::AdjustBounds()
{
    // m_adjusting stops recursion: the SetBounds call below may change the width of a wrapped
    // label, and SetBounds answers that by calling AdjustBounds again.
    if (!m_autoSize || m_adjusting || (ComponentState() & (csReading | csLoading))) return;
    TRect r = MeasureText();
    Integer x = Left();
    // For example, a label at 10 with width 65 whose text now needs 40 moves to 10 + 65 - 40 = 35,
    // and its right edge remains at 75.
    if (m_alignment == taRightJustify) x += Width() - r.Right;  // the right edge stays put
    TTemporaryChange adjusting(m_adjusting, true);
    SetBounds(x, Top(), r.Right, r.Bottom);
}

void TCustomLabel::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // The comparison has to come before the inherited call, which sets the new width.
    bool widthChanged = AWidth != Width();
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A wrapped label re-measures its height for the new width.
    if (widthChanged && m_wordWrap) AdjustBounds();
}

void TCustomLabel::Paint()
{
    TCanvas& c = *Canvas();
    TRect client = ClientRect();
    if (!m_transparent) {
        c.Brush()->SetColor(Color());
        c.Brush()->SetStyle(bsSolid);
        c.FillRect(client);
    }
    TRect r = client;
    Cardinal flags = DrawFlags();
    // DT_CALCRECT changes the rectangle it is given, so the text is measured in a copy. With a
    // height of 50 and text 20 high, r moves down by 30 for tlBottom and by 15 for tlCenter.
    if (m_layout != tlTop) {
        TRect calc = r;
        DoDrawText(c, calc, flags | DT_CALCRECT);
        Integer dy = m_layout == tlBottom ? Height() - calc.Bottom : (Height() - calc.Bottom) / 2;
        OffsetRect(r, 0, dy);
    }
    DoDrawText(c, r, flags);
}

void TCustomLabel::Dispatch(TMessage& M)
{
    // The messages named here end in this class; the others go on to the base class.
    switch (M.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED: CaptionChanged(M); return;
    case CM_DIALOGCHAR: CMDialogChar(M); return;
    default: TGraphicControl::Dispatch(M); return;
    }
}

void TCustomLabel::CaptionChanged(TMessage& /*M*/)
{
    // The repaint is requested separately because AdjustBounds may leave the bounds as they are,
    // for instance without auto-size or when the new text has the same size.
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& M)
{
    // The accelerator of the caption focuses the control the label names.
    if (m_focusControl && Enabled() && m_showAccelChar && IsAccel(TWMKey(M).Key, Caption()) &&
        m_focusControl->CanFocus()) {
        m_focusControl->SetFocus();
        // A result of 1 reports the character as used. When a condition fails the result is left
        // untouched.
        M.Result = 1;
    }
}

// --- link caption parsing ----------------------------------------------------------------------------

namespace {

bool StartsWithNoCase(StringView S, std::size_t At, StringView What)
{
    // A match that would run past the end of S counts as none.
    if (At + What.size() > S.size()) return false;
    return SameText(S.substr(At, What.size()), What);
}

// Reads name="value" pairs of an opening tag's inside.
String AttributeOf(StringView Tag, StringView Name)
{
    // Pairs are read from left to right until the name matches, ignoring case. Asked for id in '
    // href="a b" id=c', the first pass reads the quoted 'a b' and goes on, and the second returns
    // 'c'. A missing name gives an empty string, just as an empty value does.
    std::size_t i = 0;
    while (i < Tag.size()) {
        while (i < Tag.size() && (Tag[i] == u' ' || Tag[i] == u'\t')) ++i;
        std::size_t nameStart = i;
        while (i < Tag.size() && Tag[i] != u'=' && Tag[i] != u' ') ++i;
        StringView name = Tag.substr(nameStart, i - nameStart);
        // A word without '=' has no value and is skipped, together with the space that ended it.
        if (i >= Tag.size() || Tag[i] != u'=') {
            ++i;
            continue;
        }
        ++i;
        String value;
        if (i < Tag.size() && (Tag[i] == u'"' || Tag[i] == u'\'')) {
            Char quote = Tag[i++];
            std::size_t end = Tag.find(quote, i);
            // Without its closing quote the value takes the rest of the tag, and i then lies past
            // the end, which ends the loop.
            if (end == StringView::npos) end = Tag.size();
            value = String(Tag.substr(i, end - i));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < Tag.size() && Tag[end] != u' ') ++end;
            value = String(Tag.substr(i, end - i));
            i = end;
        }
        if (SameText(name, Name)) return value;
    }
    return String();
}

// Adjoining plain pieces are joined, so a '<' that opens no anchor does not split the text: 'a <
// b' arrives as 'a <' and ' b' and becomes one run.
void AppendText(std::vector<TLinkSegment>& Out, StringView Text)
{
    if (Text.empty()) return;
    if (!Out.empty() && !Out.back().IsLink)
        Out.back().Text += Text;
    else
        Out.push_back({String(Text), false, String(), sltURL});
}

}  // namespace

// Each pass consumes either plain text or one whole anchor. 'See <a href="x">it</a>.' gives the
// plain run 'See ', the link 'it' with target 'x', and the plain run '.'.
std::vector<TLinkSegment> ParseLinkCaption(StringView Caption)
{
    std::vector<TLinkSegment> out;
    std::size_t i = 0;
    while (i < Caption.size()) {
        std::size_t lt = Caption.find(u'<', i);
        // The character after '<a' must be '>' or a space, so a tag such as '<abbr>' stays text.
        // The length test comes before that character is read.
        bool opening = lt != StringView::npos && StartsWithNoCase(Caption, lt, u"<a") && lt + 2 < Caption.size() &&
            (Caption[lt + 2] == u'>' || Caption[lt + 2] == u' ');
        std::size_t gt = opening ? Caption.find(u'>', lt) : StringView::npos;
        if (lt == StringView::npos || !opening || gt == StringView::npos) {
            // Not an anchor: the text up to and including this '<' is plain.
            std::size_t end = lt == StringView::npos ? Caption.size() : lt + 1;
            AppendText(out, Caption.substr(i, end - i));
            i = end;
            continue;
        }
        AppendText(out, Caption.substr(i, lt - i));
        StringView tag = Caption.substr(lt + 2, gt - lt - 2);
        // The anchor's text is taken as it stands up to the first '</a>'; mark-up inside it is not
        // parsed.
        std::size_t textStart = gt + 1, close = textStart;
        while (close < Caption.size() && !StartsWithNoCase(Caption, close, u"</a>")) ++close;
        TLinkSegment seg;
        seg.IsLink = true;
        seg.Text = String(Caption.substr(textStart, close - textStart));
        seg.Link = AttributeOf(tag, u"href");
        seg.LinkType = sltURL;
        // The id counts when href is absent or empty, and LinkType tells the handler which of the
        // two Link holds.
        if (seg.Link.empty()) {
            seg.Link = AttributeOf(tag, u"id");
            seg.LinkType = sltID;
        }
        out.push_back(seg);
        // The 4 steps over '</a>'. When there is none, close is already at the end and the minimum
        // keeps i from passing it.
        i = std::min(Caption.size(), close + 4);
    }
    return out;
}

// --- TLinkLabel ------------------------------------------------------------------------------------

TLinkLabel::TLinkLabel(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    SetBounds(0, 0, 53, 17);
}

void TLinkLabel::SetAutoSize(bool Value)
{
    if (m_autoSize == Value) return;
    m_autoSize = Value;
    AdjustBounds();
}

// Places the segments side by side on one line from x = 0, then shifts them all by the alignment.
// Runs 30 and 20 wide in a client width of 100 move by 50 for right and by 25 for centre. Nothing
// is stored, so painting and hit testing follow the current font, size and Alignment.
std::vector<TLinkLabel::TRun> TLinkLabel::LayoutRuns()
{
    std::vector<TRun> runs;
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    // A fixed sample with a capital and a descender keeps the line height independent of the
    // caption.
    Integer lineHeight = c.TextHeight(u"Wg");
    Integer total = 0;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        Integer w = c.TextWidth(m_segments[i].Text);
        runs.push_back({i, Rect(total, 0, total + w, lineHeight)});
        total += w;
    }
    Integer dx = 0;
    if (Alignment == taRightJustify)
        dx = ClientWidth() - total;
    else if (Alignment == taCenter)
        dx = (ClientWidth() - total) / 2;
    for (TRun& r : runs) OffsetRect(r.Bounds, dx, 0);
    return runs;
}

std::vector<TRect> TLinkLabel::LinkRects()
{
    std::vector<TRect> out;
    for (const TRun& r : LayoutRuns())
        if (m_segments[r.Segment].IsLink) out.push_back(r.Bounds);
    return out;
}

// The index counts links, not segments, as m_focusedLink and ClickLink do. In 'See <a>x</a> or
// <a>y</a>' the y is segment 3 but link 1.
Integer TLinkLabel::LinkAt(TPoint P)
{
    std::vector<TRect> rects = LinkRects();
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(rects[i], P)) return Integer(i);
    return -1;
}

void TLinkLabel::ClickLink(Integer LinkIndex)
{
    Integer n = 0;
    for (const TLinkSegment& s : m_segments) {
        if (!s.IsLink) continue;
        // An index that matches no link raises nothing, which covers Space pressed in a caption
        // without links, where m_focusedLink is 0.
        if (n++ == LinkIndex) {
            if (OnLinkClick) OnLinkClick(this, s.Link, s.LinkType);
            return;
        }
    }
}

void TLinkLabel::AdjustBounds()
{
    if (!m_autoSize || (ComponentState() & csLoading)) return;
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    Integer w = 0;
    // These are the text widths and the line height that LayoutRuns uses, so the size agrees with
    // the runs painted.
    for (const TLinkSegment& s : m_segments) w += c.TextWidth(s.Text);
    SetBounds(Left(), Top(), w, c.TextHeight(u"Wg"));
}

void TLinkLabel::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(ClientRect());
    c.Brush()->SetStyle(bsClear);
    // Counts the links passed so far, for comparison with m_focusedLink.
    Integer linkNo = 0;
    for (const TRun& r : LayoutRuns()) {
        const TLinkSegment& s = m_segments[r.Segment];
        // The font is set again for each run, otherwise a link's colour and underline would carry
        // over to the plain text after it.
        c.Font()->Assign(Font());
        if (!Enabled()) {
            c.Font()->SetColor(clGrayText);
        } else if (s.IsLink) {
            c.Font()->SetColor(clHotLight);
            c.Font()->SetStyle(Font()->Style() | fsUnderline);
        }
        c.TextOut(r.Bounds.Left, r.Bounds.Top, s.Text);
        if (s.IsLink) {
            if (Focused() && linkNo == m_focusedLink) c.DrawFocusRect(r.Bounds);
            ++linkNo;
        }
    }
}

// Font changes and key-downs still reach the base class, through their handlers here; text changes
// and the special-key question are answered without it.
void TLinkLabel::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(M); return;
    case CM_FONTCHANGED: CMFontChanged(M); return;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(M); return;
    case WM_KEYDOWN: KeyDownMessage(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TLinkLabel::CMTextChanged(TMessage& /*M*/)
{
    // Parsing comes first because AdjustBounds and Paint work from m_segments. The focused link
    // returns to the first, as the old index may not exist in the new caption.
    m_segments = ParseLinkCaption(Caption());
    m_focusedLink = 0;
    AdjustBounds();
    Invalidate();
}

void TLinkLabel::CMFontChanged(TMessage& M)
{
    TCustomControl::Dispatch(M);
    AdjustBounds();
}

void TLinkLabel::CMWantSpecialKey(TMessage& M)
{
    // Enter opens the focused link rather than pressing the dialog's default button; a text
    // without a link has nothing to open, and Enter presses the button.
    const bool hasLink =
        std::any_of(m_segments.begin(), m_segments.end(), [](const TLinkSegment& S) { return S.IsLink; });
    M.Result = TWMKey(M).Key == VK_RETURN && hasLink ? 1 : 0;
}

void TLinkLabel::KeyDownMessage(TMessage& M)
{
    // A held key repeats its key-down with the previous-state bit set: one press opens once.
    // The key's handlers may free the label: then nothing of it is given back.
    const TFreeWatch watch(*this);
    // The earlier value is kept and put back on leaving, so a key-down handled inside another
    // one's handler does not change what the outer one sees in KeyDown.
    const bool was = std::exchange(m_keyRepeated, (TWMKey(M).KeyData & KF_REPEAT_BIT) != 0);
    // Declared after watch and therefore run before watch is destroyed, since it still has to ask
    // whether the label was freed.
    const TScopeExit restore{[&] {
        if (!watch.Freed()) m_keyRepeated = was;
    }};
    TCustomControl::Dispatch(M);
}

void TLinkLabel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseUp may free it
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Freed is tested first, because Enabled already reads the label.
    if (watch.Freed() || Button != mbLeft || !Enabled()) return;
    Integer link = LinkAt({X, Y});
    if (link >= 0) {
        // Stored before the click is reported, so the label is not touched after OnLinkClick has
        // run.
        m_focusedLink = link;
        ClickLink(link);
    }
}

void TLinkLabel::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    SetCursor(LinkAt({X, Y}) >= 0 ? crHandPoint : crDefault);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TLinkLabel::KeyDown(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);  // OnKeyDown may free it
    TCustomControl::KeyDown(Key, Shift);
    // Key is read after the inherited call, so an OnKeyDown handler that sets it to 0 keeps the
    // link from opening.
    if (!watch.Freed() && (Key == VK_RETURN || Key == VK_SPACE)) {
        // Repeats of a held key are used up as well, although they open nothing.
        Key = 0;
        if (!m_keyRepeated) ClickLink(m_focusedLink);
    }
}

}  // namespace gw
