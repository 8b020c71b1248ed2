// TCustomMemo and TMemo: the multi-line edit with its lines as a string list and scroll bars.
#include "platform/controls/memo.h"

#include "platform/runtime/scope.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace gw {

// --- TMemoStrings --------------------------------------------------------------------------------

namespace {

// Calls Line(start, length) for each line of Text: a line ends at CR LF, a lone CR or a lone LF;
// what follows the last break is a line when there is any.
template <class F>
void ForEachLine(StringView Text, F Line)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'\r' && Text[i] != u'\n') continue;
        Line(start, i - start);
        // Stepping over the LF of a CR LF pair keeps it one line end: "a\r\nb" gives (0,1) and
        // (3,1), with no empty line between.
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // A text that ends in a break adds nothing here, so "a\r\n" is one line and an empty text has
    // none. Join makes up for this when its last line is empty.
    if (start < Text.size()) Line(start, Text.size() - start);
}

}  // namespace

// The index is keyed to the buffer's revision, and the revision kept with it starts unset, so the
// first call builds it. The reference returned is to the member itself: its contents are replaced
// by the first call after a text change.
const std::vector<TMemoStrings::TLine>& TMemoStrings::Index() const
{
    const TEditBuffer& buffer = m_memo.Buffer();
    if (m_indexRevision == buffer.Revision()) return m_index;
    m_index.clear();
    ForEachLine(buffer.Text(), [&](std::size_t Start, std::size_t Length) {
        m_index.push_back({Integer(Start), Integer(Length)});
    });
    m_indexRevision = buffer.Revision();
    return m_index;
}

// The views point into the buffer's own text, so they hold only until that text changes. Put,
// Delete and Insert edit the list of views and hand it to Join before anything touches the buffer.
std::vector<StringView> TMemoStrings::Split() const
{
    const StringView t = m_memo.Buffer().Text();
    std::vector<StringView> lines;
    for (const TLine& l : Index()) lines.push_back(t.substr(std::size_t(l.Start), std::size_t(l.Length)));
    return lines;
}

void TMemoStrings::Join(const std::vector<StringView>& Lines)
{
    // Two characters for each line's break and two more for the closing one Join may add. This is
    // an upper bound: "a" and "b" reserve 8 and use 4.
    std::size_t size = 2;
    for (StringView l : Lines) size += l.size() + 2;
    String t;
    t.reserve(size);
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) t += u"\r\n";
        t += Lines[i];
    }
    // Without this, an empty last line would be lost on the next split: "a" and "" would join to
    // "a\r\n", which is one line. With it they give "a\r\n\r\n", and a single empty line gives
    // "\r\n".
    if (!Lines.empty() && Lines.back().empty()) t += u"\r\n";
    // The new text is complete before the memo's text is set, since the views in Lines may point
    // into the text being replaced.
    m_memo.SetText(t);
}

Integer TMemoStrings::Count() const { return Integer(Index().size()); }

String TMemoStrings::Get(Integer Index) const
{
    // The parameter hides the method of the same name, hence this->.
    const auto& lines = this->Index();
    if (Index < 0 || Index >= Integer(lines.size())) IndexError(Index);
    const TLine& l = lines[std::size_t(Index)];
    return m_memo.Buffer().Text().substr(std::size_t(l.Start), std::size_t(l.Length));
}

void TMemoStrings::Put(Integer Index, const String& S)
{
    auto lines = Split();
    if (Index < 0 || Index >= Integer(lines.size())) IndexError(Index);
    // S is stored as one item, but a break inside it makes it several lines the next time the text
    // is indexed.
    lines[std::size_t(Index)] = S;
    Join(lines);
}

void TMemoStrings::Clear() { m_memo.SetText(u""); }

void TMemoStrings::Delete(Integer Index)
{
    auto lines = Split();
    if (Index < 0 || Index >= Integer(lines.size())) IndexError(Index);
    lines.erase(lines.begin() + Index);
    Join(lines);
}

void TMemoStrings::Insert(Integer Index, const String& S)
{
    auto lines = Split();
    // An index equal to the count is accepted and appends; Put and Delete refuse it.
    if (Index < 0 || Index > Integer(lines.size())) IndexError(Index);
    lines.insert(lines.begin() + Index, S);
    Join(lines);
}

void TMemoStrings::AddStrings(const TStrings* Strings)
{
    if (Strings == nullptr || Strings->Count() == 0) return;
    // What adding the texts one at a time gives, joined once: each text but the last becomes
    // the lines it splits into (an empty text one empty line), as the next one's join splits
    // the text again; the last is joined as it is.
    std::vector<String> added;
    // The views pushed below point into these strings, so all of them are copied before the first
    // view is taken (growing the vector may move them) and they live until Join has run.
    for (Integer i = 0; i < Strings->Count(); ++i) added.push_back(Strings->Get(i));
    auto lines = Split();
    for (std::size_t k = 0; k + 1 < added.size(); ++k) {
        const String& s = added[k];
        if (s.empty()) {
            lines.emplace_back();
            continue;
        }
        ForEachLine(s, [&](std::size_t Start, std::size_t Length) {
            lines.push_back(StringView(s).substr(Start, Length));
        });
    }
    // Pushed unsplit, so its own breaks reach the text unchanged: adding "x\ny" and "z\nw" to an
    // empty memo gives "x\r\ny\r\nz\nw".
    lines.push_back(added.back());
    const TUpdateScope update(*this);
    Join(lines);
}

String TMemoStrings::Text() const { return m_memo.Text(); }

void TMemoStrings::SetText(StringView Value) { m_memo.SetText(String(Value)); }

// --- TCustomMemo -----------------------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), m_lines(std::make_unique<TMemoStrings>(*this))
{
    SetBounds(0, 0, 185, 89);
    AutoSelect = false;
    // Keeps the window's bars in step when the engine scrolls by itself. Without a window handle
    // the call does nothing.
    m_engine.OnScrolled = [this] { UpdateScrollBars(); };
    // Virtual calls made while the base class is being constructed do not reach this class, so the
    // memo's own style is applied here, after its members exist.
    ApplyStyle(EditStyle());
}

TCustomMemo::~TCustomMemo() = default;

Cardinal TCustomMemo::EditStyle() const
{
    Cardinal style = TCustomEdit::EditStyle() | ES_MULTILINE;
    // Scrolling sideways by itself and wrapping exclude each other, so word wrap removes the style
    // bit the base may have set.
    if (m_wordWrapProp) style &= ~Cardinal(ES_AUTOHSCROLL);
    if (m_wantReturns) style |= ES_WANTRETURN;
    if (HasVScroll()) style |= WS_VSCROLL;
    if (HasHScroll()) style |= WS_HSCROLL;
    return style;
}

void TCustomMemo::ApplyStyle(Cardinal Style)
{
    TCustomEdit::ApplyStyle(Style);
    m_engine.WantTabs = m_wantTabs;
    m_engine.WantReturns = true;  // an Enter that reaches the memo is a line break
    if (!CustomFormatRect()) m_engine.FormatRect = DefaultFormatRect();
}

void TCustomMemo::CreateWnd()
{
    TCustomEdit::CreateWnd();
    // Calls made before the handle existed returned early, so the bars get their first values
    // here.
    UpdateScrollBars();
}

void TCustomMemo::UpdateScrollBars()
{
    const HWND h = HandleIfAllocated();
    if (!h) return;
    if (HasVScroll()) {
        TScrollInfo si;
        // With SIF_DISABLENOSCROLL a bar with nothing to scroll is shown disabled instead of being
        // hidden, so the client area does not change as text comes and goes.
        si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        // The range is inclusive. With 10 lines and a page of 4, nMax is 9 and the thumb stops at
        // 9 - 4 + 1 = 6, the same last top line that Scroll allows.
        si.nMax = std::max(0, m_engine.Layout().LineCount() - 1);
        si.nPage = UINT(std::max(1, m_engine.FormatRect.Height() / m_engine.LineHeight()));
        si.nPos = m_engine.TopLine();
        SetScrollInfo(h, SB_VERT, si);
    }
    if (HasHScroll()) {
        TScrollInfo si;
        si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        si.nMax = std::max(0, m_engine.Layout().MaxLineWidth());
        si.nPage = UINT(std::max(1, m_engine.FormatRect.Width()));
        si.nPos = m_engine.ScrollX();
        SetScrollInfo(h, SB_HORZ, si);
    }
}

void TCustomMemo::Scroll(bool Vertical, Word Code, Integer Thumb)
{
    // Vertical amounts are in lines, horizontal ones in pixels. A horizontal page is three
    // quarters of the width, so part of the old view stays visible: 200 pixels move by 150.
    const Integer page = Vertical ? std::max(1, m_engine.FormatRect.Height() / m_engine.LineHeight())
                                  : std::max(1, m_engine.FormatRect.Width() * 3 / 4);
    const Integer line = Vertical ? 1 : std::max(1, m_engine.Measure().TextWidth(u"W"));
    const Integer pos = Vertical ? m_engine.TopLine() : m_engine.ScrollX();
    Integer target = pos;
    switch (Code) {
    case SB_LINEUP: target = pos - line; break;
    case SB_LINEDOWN: target = pos + line; break;
    case SB_PAGEUP: target = pos - page; break;
    case SB_PAGEDOWN: target = pos + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = Thumb; break;
    case SB_TOP: target = 0; break;
    // A position past any real end; for the vertical bar the limit below turns it into the last
    // page.
    case SB_BOTTOM: target = 1 << 30; break;
    default: return;
    }
    // The top line stops where the last page is full: 10 lines with a page of 4 stop at 6, and a
    // text shorter than a page stays at 0.
    if (Vertical)
        m_engine.SetTopLine(std::min(target, std::max(0, m_engine.Layout().LineCount() - page)));
    else
        m_engine.SetScrollX(target);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value)
{
    if (Value == m_scrollBars) return;
    m_scrollBars = Value;
    StyleChanged();
}

void TCustomMemo::SetWordWrap(bool Value)
{
    if (Value == m_wordWrapProp) return;
    m_wordWrapProp = Value;
    StyleChanged();
}

void TCustomMemo::SetWantReturns(bool Value) { m_wantReturns = Value; }

void TCustomMemo::SetWantTabs(bool Value)
{
    m_wantTabs = Value;
    m_engine.WantTabs = Value;
}

void TCustomMemo::KeyPress(Char& Key)
{
    const TFreeWatch watch(*this);  // OnKeyPress may free it
    TCustomEdit::KeyPress(Key);
    // Once the event has freed the memo, its fields may no longer be read.
    if (watch.Freed()) return;
    // The engine takes every Enter that reaches it (see ApplyStyle), so an unwanted one is dropped
    // here. The test comes after the event and sees the key as the handler left it.
    if (Key == u'\r' && !m_wantReturns) Key = 0;
    if (Key == u'\t' && !m_wantTabs) Key = 0;
}

TPoint TCustomMemo::CaretPos() const
{
    const String& t = m_engine.Buffer.Text();
    const Integer caret = m_engine.Buffer.Caret();
    Integer line = 0, lineStart = 0;
    for (Integer i = 0; i < caret; ++i) {
        if (t[std::size_t(i)] == u'\n' ||
            (t[std::size_t(i)] == u'\r' && (i + 1 >= Integer(t.size()) || t[std::size_t(i + 1)] != u'\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    return {caret - lineStart, line};
}

void TCustomMemo::SetCaretPos(TPoint Value)
{
    const String& t = m_engine.Buffer.Text();
    Integer line = 0, pos = 0;
    // Stops just past the break that starts the wanted line, or at the end of the text when there
    // are fewer lines. A negative line leaves the position at 0.
    while (line < Value.Y && pos < Integer(t.size())) {
        if (t[std::size_t(pos)] == u'\n' ||
            (t[std::size_t(pos)] == u'\r' && (pos + 1 >= Integer(t.size()) || t[std::size_t(pos + 1)] != u'\n')))
            ++line;
        ++pos;
    }
    Integer end = pos;
    while (end < Integer(t.size()) && t[std::size_t(end)] != u'\r' && t[std::size_t(end)] != u'\n') ++end;
    // Compared with what the line holds, not added to its start: the largest column means its end.
    const Integer p = pos + std::clamp(Value.X, 0, end - pos);
    // Equal start and end make an empty selection, which places the caret.
    Perform(EM_SETSEL, WPARAM(p), p);
}

void TCustomMemo::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL: WMScroll(M); return;
    default: TCustomEdit::Dispatch(M); return;
    }
}

void TCustomMemo::WMScroll(TMessage& M)
{
    const TWMScroll scroll(M);
    Scroll(M.Msg == WM_VSCROLL, scroll.Code, scroll.Pos);
}

LRESULT TCustomMemo::DialogCode() const
{
    LRESULT code = TCustomEdit::DialogCode();
    if (m_wantTabs)
        code |= DLGC_WANTTAB;
    else
        code &= ~LRESULT(DLGC_WANTTAB);
    // With this bit gone, a dialog can take Enter for its default button instead of passing it to
    // the memo.
    if (!m_wantReturns) code &= ~LRESULT(DLGC_WANTALLKEYS);
    return code;
}

void TCustomMemo::DefaultHandler(TMessage& M)
{
    switch (M.Msg) {
    case WM_MOUSEWHEEL: NativeWheel(M); return;
    default: TCustomEdit::DefaultHandler(M); return;
    }
}

void TCustomMemo::NativeWheel(TMessage& M)
{
    // The memo's own wheel behaviour: reached only when no OnMouseWheel up to the form took it.
    const Integer delta = TWMMouseWheel(M).WheelDelta;
    // One notch is WHEEL_DELTA, and turning away from the user is positive, so it lowers the top
    // line: two notches at 3 lines each move up 6 lines.
    m_engine.SetTopLine(m_engine.TopLine() - delta / WHEEL_DELTA * WheelScrollLines());
    M.Result = 1;
}

}  // namespace gw
