// TCustomRichEdit and TRichEdit: the memo with character formats, RTF in and out, and drawing
// of a formatted range onto any canvas.
#include "platform/controls/rich_edit.h"

#include "platform/graphics/frame_controls.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace gw {

using namespace detail;

// --- TTextAttributes ------------------------------------------------------------------------------

TCharFormat TTextAttributes::Get() const
{
    // The order decides which format counts: the default, then the first selected character, then
    // a format waiting for the next typing, then the character before the caret. At caret 0 the
    // position is -1, which FormatAt clamps to the first character.
    if (m_default) return m_edit.m_default;
    const TEditBuffer& b = m_edit.m_engine.Buffer;
    if (b.HasSelection()) return m_edit.FormatAt(b.SelStart());
    if (m_edit.m_hasInsertFormat) return m_edit.m_insertFormat;
    return m_edit.FormatAt(b.Caret() - 1);
}

void TTextAttributes::Set(const TCharFormat& Value, Cardinal Fields)
{
    const TCharFormat held = WithinFormatBounds(Value);
    // This changes only the default format; the entries in m_formats keep their values.
    if (m_default) {
        TCharFormat& d = m_edit.m_default;
        if (Fields & fStyle) d.Style = held.Style;
        if (Fields & fColor) d.Color = held.Color;
        if (Fields & fSize) d.Size = held.Size;
        if (Fields & fOffset) d.Offset = held.Offset;
        m_edit.Invalidate();
        return;
    }
    const TEditBuffer& b = m_edit.m_engine.Buffer;
    if (b.HasSelection()) {
        m_edit.ApplyFormat(b.SelStart(), b.SelEnd(), held, Fields);
        return;
    }
    // Starting from Get() lets calls add up: SetStyle followed by SetColor with nothing selected
    // leaves both waiting for the next text typed.
    TCharFormat f = Get();
    if (Fields & fStyle) f.Style = held.Style;
    if (Fields & fColor) f.Color = held.Color;
    if (Fields & fSize) f.Size = held.Size;
    if (Fields & fOffset) f.Offset = held.Offset;
    m_edit.m_insertFormat = f;
    m_edit.m_hasInsertFormat = true;
}

// The zeros in these four setters are never applied, because Fields names the single member that
// counts.
void TTextAttributes::SetStyle(TFontStyles Value) { Set({Value, 0, 0, 0}, fStyle); }
void TTextAttributes::SetColor(TColor Value) { Set({0, Value, 0, 0}, fColor); }
void TTextAttributes::SetSize(Integer Value) { Set({0, 0, Value, 0}, fSize); }
void TTextAttributes::SetOffset(Integer Value) { Set({0, 0, 0, Value}, fOffset); }

// --- TRichEditStrings -------------------------------------------------------------------------------

TRichEditStrings::TRichEditStrings(TCustomRichEdit& Edit) : TMemoStrings(Edit), m_rich(Edit) {}

void TRichEditStrings::LoadFromStream(TStream* Stream)
{
    // Telling RTF from plain text uses up the stream, so the plain path below replays the same
    // bytes from a memory stream for the inherited loader.
    const std::string bytes = Stream->ReadRest();
    if (!m_rich.PlainText && IsRtf(bytes)) {
        m_rich.SetRtfText(bytes);
        return;
    }
    TMemoryStream copy;
    copy.WriteBuffer(bytes);
    copy.SetPosition(0);
    TMemoStrings::LoadFromStream(&copy);
}

void TRichEditStrings::SaveToStream(TStream* Stream) const
{
    if (m_rich.PlainText) {
        TMemoStrings::SaveToStream(Stream);
        return;
    }
    Stream->WriteBuffer(m_rich.RtfText());
}

void TRichEditStrings::LoadFromFile(const String& FileName)
{
    TMemoryStream s;
    s.WriteBuffer(FileToBytes(FileName));
    s.SetPosition(0);
    // Going through LoadFromStream gives files the same RTF test as streams.
    LoadFromStream(&s);
}

void TRichEditStrings::SaveToFile(const String& FileName) const
{
    if (m_rich.PlainText) {
        TMemoStrings::SaveToFile(FileName);
        return;
    }
    WriteFileAtomic(FileName, m_rich.RtfText());
}

// --- TCustomRichEdit ---------------------------------------------------------------------------------

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner) : TCustomMemo(AOwner)
{
    auto lines = std::make_unique<TRichEditStrings>(*this);
    // The plain pointer is taken before the move hands the object over; it stays usable only as
    // long as the memo keeps these lines.
    m_richLines = lines.get();
    ReplaceLines(std::move(lines));
    m_default = DefaultFormat();
    m_engine.OnSelChange = [this] { CheckSelChange(); };
}

TCharFormat TCustomRichEdit::DefaultFormat() const
{
    TCharFormat f;
    f.Size = Font()->Size();
    f.Style = Font()->Style();
    // A fixed marker and not the font's own colour: SelectFormat turns clWindowText into the
    // current font colour when drawing, so stored formats follow a colour change without being
    // rewritten.
    f.Color = clWindowText;
    return f;
}

void TCustomRichEdit::CreateWnd()
{
    TCustomMemo::CreateWnd();
    // Forgets the size last reported, so the next CheckResize counts as a change even if the
    // content is the same.
    m_lastSize = {-1, -1};
}

TCharFormat TCustomRichEdit::FormatAt(Integer Position) const
{
    if (m_formats.empty()) return m_default;
    // Out of range positions take the nearest character: -1 gives the first, anything past the end
    // gives the last.
    return m_formats[std::size_t(std::clamp(Position, 0, Integer(m_formats.size()) - 1))];
}

void TCustomRichEdit::ApplyFormat(Integer Start, Integer End, const TCharFormat& Value, Cardinal Fields)
{
    const TCharFormat held = WithinFormatBounds(Value);
    Start = std::clamp(Start, 0, Integer(m_formats.size()));
    // Clamping End to Start turns a reversed range into an empty one: 5 to 3 becomes 5 to 5 and
    // changes nothing.
    End = std::clamp(End, Start, Integer(m_formats.size()));
    for (Integer i = Start; i < End; ++i) {
        TCharFormat& f = m_formats[std::size_t(i)];
        if (Fields & fStyle) f.Style = held.Style;
        if (Fields & fColor) f.Color = held.Color;
        if (Fields & fSize) f.Size = held.Size;
        if (Fields & fOffset) f.Offset = held.Offset;
    }
    Invalidate();
    CheckResize(false);
}

void TCustomRichEdit::EditTextChanged()
{
    const String& now = m_engine.Buffer.Text();
    // During an RTF load only the shadow text is kept up to date; SetRtfText puts in the formats
    // itself once the text is set, so splicing here would be wasted.
    if (m_loading) {
        m_shadow = now;
    } else if (m_resetFormats) {
        m_formats.assign(now.size(), m_default);
        m_hasInsertFormat = false;
    } else {
        SpliceFormats(now);
    }
    // The counts are stored after SpliceFormats, which compares the buffer's counts with the old
    // ones to recognise an undo. They are stored while loading too, or the next edit would be
    // taken for one.
    m_undoSaves = m_engine.Buffer.UndoStepsSaved();
    m_undoTakes = m_engine.Buffer.UndoStepsTaken();
    if (m_loading) return;
    // Must follow the splice, which finds the changed part by comparing the new text with this
    // older copy.
    m_shadow = now;
    CheckSelChange();
    CheckResize(false);
}

void TCustomRichEdit::ApplyStyle(Cardinal Style)
{
    TCustomMemo::ApplyStyle(Style);
    const String& now = m_engine.Buffer.Text();
    // Without this, the next edit would be compared with the old letter case. After "abc" became
    // "ABC", typing "d" would share no prefix, and all four characters would take the first one's
    // format.
    if (!m_loading && now.size() == m_shadow.size()) m_shadow = now;
}

void TCustomRichEdit::SpliceFormats(const String& NewText)
{
    const TEditBuffer& b = m_engine.Buffer;
    // A count that moved since the last change tells what happened: a step taken means the text
    // came from an undo, a step saved means there is a new state to undo to.
    const bool undone = b.UndoStepsTaken() != m_undoTakes;
    const bool saved = b.UndoStepsSaved() != m_undoSaves;
    const std::size_t oldLen = m_shadow.size(), newLen = NewText.size();
    std::size_t prefix = 0;
    while (prefix < oldLen && prefix < newLen && m_shadow[prefix] == NewText[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix. For "aa" becoming "aaa" the prefix is 2, so the
    // suffix stays 0 and one character counts as inserted; without the limit the middle would have
    // a negative length.
    while (suffix < oldLen - prefix && suffix < newLen - prefix &&
           m_shadow[oldLen - 1 - suffix] == NewText[newLen - 1 - suffix])
        ++suffix;
    // One format for each old character, so that the iterators below stay inside the vector.
    m_formats.resize(oldLen, m_default);
    // The formats before this change are those an undo of it gives back.
    std::vector<TCharFormat> before;
    if (undone || saved) before = m_formats;
    // New text takes the waiting format, else that of the character before it, else the first
    // character's, else the default. It is read before the erase, which may remove the entry it
    // comes from.
    const TCharFormat insert = m_hasInsertFormat ? m_insertFormat
        : prefix > 0                             ? m_formats[prefix - 1]
        : !m_formats.empty()                     ? m_formats[0]
                                                 : m_default;
    const auto first = std::ptrdiff_t(prefix);
    // Drops the formats of the replaced middle. For "abcd" becoming "aXd" prefix and suffix are 1,
    // so the two formats of "bc" go and one for "X" comes in.
    m_formats.erase(m_formats.begin() + first, m_formats.begin() + std::ptrdiff_t(oldLen - suffix));
    if (undone) {
        // The undo step's formats belong to the text given back, position by position.
        m_undoFormats.resize(newLen, m_default);
        m_formats.insert(m_formats.begin() + first, m_undoFormats.begin() + first,
                         m_undoFormats.begin() + std::ptrdiff_t(newLen - suffix));
    } else {
        m_formats.insert(m_formats.begin() + first, newLen - prefix - suffix, insert);
    }
    // A waiting format is used up only when characters came in; a pure deletion leaves it for the
    // next typing.
    if (newLen - prefix - suffix > 0) m_hasInsertFormat = false;
    // After an undo this holds the formats from before it, so undoing once more brings them back.
    if (undone || saved) m_undoFormats = std::move(before);
}

std::string TCustomRichEdit::RtfText() const
{
    TRichText t;
    t.Text = m_engine.Buffer.Text();
    t.Formats = m_formats;
    // Pads or cuts the copy so that the writer gets exactly one format per character.
    t.Formats.resize(t.Text.size(), m_default);
    return WriteRtf(t, Font()->Name());
}

void TCustomRichEdit::SetRtfText(std::string_view Rtf)
{
    // Parsed before any member changes, so if reading throws, the old document is still whole.
    const TRichText t = ReadRtf(Rtf, m_default);
    // Clears the flag on every way out, also when an exception leaves; otherwise later edits would
    // never update the formats.
    TScopeExit loaded{[this] { m_loading = false; }};
    m_loading = true;
    Perform(WM_SETTEXT, 0, LPARAM(t.Text.c_str()));
    m_formats = t.Formats;
    // The buffer's length decides, not the parsed text's, since each character held needs one
    // format.
    m_formats.resize(m_engine.Buffer.Length(), m_default);
    m_hasInsertFormat = false;
    Invalidate();
    CheckResize(false);
}

void TCustomRichEdit::SendNotify(NMHDR& Header)
{
    const HWND h = HandleIfAllocated();
    Header.hwndFrom = h;
    // With a parent the record travels as WM_NOTIFY; without a window or parent the control
    // handles CN_NOTIFY itself, so its events still fire.
    const HWND parent = h ? GetParent(h) : 0;
    if (parent)
        SendMessage(parent, WM_NOTIFY, 0, LPARAM(&Header));
    else
        Perform(CN_NOTIFY, 0, LPARAM(&Header));
}

void TCustomRichEdit::CheckSelChange()
{
    const TCharRange sel{m_engine.Buffer.SelStart(), m_engine.Buffer.SelEnd()};
    if (sel.cpMin == m_lastSel.cpMin && sel.cpMax == m_lastSel.cpMax) return;
    // Remembered before the mask is tested, so a change made while notifications are off is not
    // reported later. The initial -1, -1 makes the first real selection count as a change.
    m_lastSel = sel;
    if (!(m_eventMask & ENM_SELCHANGE)) return;
    TSelChange n;
    n.nmhdr.code = EN_SELCHANGE;
    n.chrg = sel;
    SendNotify(n.nmhdr);
}

void TCustomRichEdit::SelectFormat(TCanvas& Canvas, const TCharFormat& F) const
{
    Canvas.Font()->Assign(Font());
    Canvas.Font()->SetSize(F.Size);
    Canvas.Font()->SetStyle(F.Style);
    Canvas.Font()->SetColor(F.Color == clWindowText ? Font()->Color() : F.Color);
}

Integer TCustomRichEdit::LineHeightOf(Integer Start, Integer End) const
{
    TCanvas c;
    SelectFormat(c, m_default);
    // The default format sets the least height, which is also what an empty line gets.
    Integer h = c.TextHeight(u"Wg");
    for (Integer i = Start; i < End && i < Integer(m_formats.size()); ++i) {
        // Only the first character of each run is measured, as the rest would give the same
        // height.
        if (i > Start && m_formats[std::size_t(i)] == m_formats[std::size_t(i - 1)]) continue;
        SelectFormat(c, m_formats[std::size_t(i)]);
        // A shift up or down needs room as well: an offset of 45 twips adds 3 pixels.
        h = std::max(h, c.TextHeight(u"Wg") + std::abs(m_formats[std::size_t(i)].Offset) / TwipsPerPixel);
    }
    return h;
}

TSize TCustomRichEdit::ContentSize() const
{
    TCanvas c;
    const String& t = m_engine.Buffer.Text();
    Integer width = 0, height = 0;
    std::size_t start = 0;
    // Splits at hard breaks only, without word wrap. Empty text counts as one line, and a text
    // ending in a break has an empty last line.
    while (true) {
        std::size_t end = t.find_first_of(u"\r\n", start);
        if (end == String::npos) end = t.size();
        Integer w = 0;
        for (std::size_t i = start; i < end;) {
            std::size_t j = i + 1;
            const TCharFormat f = FormatAt(Integer(i));
            while (j < end && FormatAt(Integer(j)) == f) ++j;
            SelectFormat(c, f);
            w += c.TextWidth(StringView(t).substr(i, j - i));
            i = j;
        }
        width = std::max(width, w);
        height += LineHeightOf(Integer(start), Integer(end));
        if (end >= t.size()) break;
        start = end + ((t[end] == u'\r' && end + 1 < t.size() && t[end + 1] == u'\n') ? 2 : 1);
    }
    return {width, height};
}

void TCustomRichEdit::CheckResize(bool Force)
{
    const TSize content = ContentSize();
    const TRect fr = m_engine.FormatRect;
    // Adds the margins between the control's bounds and the format rectangle on all four sides,
    // turning the content size into a control size.
    const TSize size{content.cx + fr.Left + (Width() - fr.Right), content.cy + fr.Top + (Height() - fr.Bottom)};
    if (!Force && size.cx == m_lastSize.cx && size.cy == m_lastSize.cy) return;
    m_lastSize = size;
    if (!(m_eventMask & ENM_REQUESTRESIZE)) return;
    TReqResize n;
    n.nmhdr.code = EN_REQUESTRESIZE;
    n.rc = Rect(0, 0, size.cx, size.cy);
    SendNotify(n.nmhdr);
}

Integer TCustomRichEdit::DrawRange(TCanvas& Canvas, const TRect& R, Integer First, Integer Last,
                                   const TEditLayout* Lines) const
{
    const String& t = m_engine.Buffer.Text();
    if (Last < 0 || Last > Integer(t.size())) Last = Integer(t.size());
    First = std::clamp(First, 0, Last);
    // Paired with RestoreDC at the end, so the clipping and brush set here do not stay on the
    // caller's canvas.
    const Integer saved = Canvas.SaveDC();
    Canvas.IntersectClipRect(R);
    Canvas.Brush()->SetStyle(bsClear);
    // A control scrolled down starts R above its window: the lines above what can be drawn
    // are only counted down, not laid out and drawn into nothing.
    const Integer clipTop = Canvas.ClipRect().Top;
    Integer y = R.Top;
    Integer pos = First;
    // Last itself is included, so an empty range or an empty line after a final break still gets
    // its pass.
    while (pos <= Last) {
        Integer end = pos;
        while (end < Last && t[std::size_t(end)] != u'\r' && t[std::size_t(end)] != u'\n') ++end;
        // A wrapped line ends where the next one starts, with no break characters to pass.
        bool soft = false;
        if (Lines) {
            const TEditLine& line = Lines->Line(Lines->LineFromChar(pos));
            // The layout's line ends before the hard break just found, so it is a wrap. Requiring
            // pos to lie inside that line makes sure each pass moves forward.
            soft = line.BreakLength == 0 && pos < line.Start + line.Length && line.Start + line.Length < end;
            if (soft) end = line.Start + line.Length;
        }
        const Integer lh = LineHeightOf(pos, end);
        // Stops before a line that would be cut off at the bottom, except the first, which is
        // drawn even if too tall so that the range can advance. With R 100 high and lines of 30,
        // three are drawn.
        if (y + lh > R.Bottom && y > R.Top) break;
        // The runs of one format share a baseline at the bottom of the line.
        Integer x = R.Left;
        // A line wholly above the clip starts at its end, which skips the drawing while y still
        // moves down by its height.
        for (Integer i = y + lh > clipTop ? pos : end; i < end;) {
            Integer j = i + 1;
            const TCharFormat f = FormatAt(i);
            while (j < end && FormatAt(j) == f) ++j;
            SelectFormat(Canvas, f);
            const StringView run = StringView(t).substr(std::size_t(i), std::size_t(j - i));
            const Integer h = Canvas.TextHeight(u"Wg");
            Canvas.TextOut(x, y + lh - h - f.Offset / TwipsPerPixel, run);
            x += Canvas.TextWidth(run);
            i = j;
        }
        y += lh;
        if (end >= Last) {
            // One past Last marks the end as reached; the return value is cut back to Last.
            pos = Last + 1;
            break;
        }
        // A wrapped line has nothing to skip, while a hard break takes one character, or two for a
        // CR and LF pair.
        pos = soft ? end
                   : end +
                ((t[std::size_t(end)] == u'\r' && end + 1 < Integer(t.size()) && t[std::size_t(end) + 1] == u'\n') ? 2
                                                                                                                   : 1);
    }
    Canvas.RestoreDC(saved);
    return std::min(pos, Last);
}

void TCustomRichEdit::PaintWindow(TCanvas& Canvas)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect(ClientRect());
    // The selection behind the text, then the formatted text, then the caret.
    const TEditBuffer& b = m_engine.Buffer;
    const bool focused = Focused();
    // Without the focus the selection shows only if HideSelection is off, and then in the button
    // colour.
    if (b.HasSelection() && (focused || !HideSelection())) {
        Canvas.Brush()->SetColor(focused ? clHighlight : clBtnFace);
        // Only the selected lines in view: one past the last whole line shows in part.
        const TEditLayout& l = m_engine.Layout();
        const Integer first = std::max(m_engine.TopLine(), l.LineFromChar(b.SelStart()));
        const Integer last = std::min({l.LineFromChar(b.SelEnd()), m_engine.TopLine() + m_engine.VisibleLines(), l.LineCount() - 1});
        for (Integer i = first; i <= last; ++i) {
            const TEditLine& line = l.Line(i);
            const Integer a = std::max(b.SelStart(), line.Start), e = std::min(b.SelEnd(), line.Start + line.Length);
            // Passes over lines where no characters are selected, such as an empty line inside the
            // selection.
            if (a >= e) continue;
            const TPoint p1 = m_engine.PosFromChar(a), p2 = m_engine.PosFromChar(e);
            Canvas.FillRect(Rect(p1.X, p1.Y, p2.X, p1.Y + m_engine.LineHeight()));
        }
    }
    TRect r = m_engine.FormatRect;
    // Raises the top by the lines scrolled away: 10 lines of 16 pixels put it 160 higher, and
    // DrawRange then skips what lies above the clip.
    r.Top -= m_engine.TopLine() * m_engine.LineHeight();
    DrawRange(Canvas, r, 0, -1, &m_engine.Layout());
    if (focused && Enabled() && !b.HasSelection()) {
        const TPoint c = m_engine.PosFromChar(b.Caret());
        Canvas.Pen()->SetColor(clWindowText);
        Canvas.MoveTo(c.X, c.Y);
        Canvas.LineTo(c.X, c.Y + m_engine.LineHeight());
    }
    // Drawn last so that the edge lies over the text and selection.
    if (BorderStyle() == bsSingle) {
        TRect frame = ClientRect();
        Canvas.Brush()->SetStyle(bsSolid);
        DrawEdge(Canvas, frame, EDGE_SUNKEN, BF_RECT);
    }
}

// --- messages -----------------------------------------------------------------------------------------

void TCustomRichEdit::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CN_NOTIFY: CNNotify(M); return;
    case CM_FONTCHANGED: CMFontChanged(M); return;
    default: TCustomMemo::Dispatch(M); return;
    }
}

void TCustomRichEdit::CNNotify(TMessage& M)
{
    switch (TWMNotify(M).Code()) {
    case EN_SELCHANGE:
        if (OnSelectionChange) OnSelectionChange(this);
        return;
    case EN_REQUESTRESIZE: RequestResize(TWMNotify(M).Record<TReqResize>()); return;
    default: return;
    }
}

void TCustomRichEdit::RequestResize(const TReqResize& Request)
{
    // The handler gets a copy it may change without touching the notification record.
    TRect rc = Request.rc;
    if (OnResizeRequest) OnResizeRequest(this, rc);
}

void TCustomRichEdit::CMFontChanged(TMessage& M)
{
    // Set before the memo handles the message, so whatever that sets off already sees the new
    // default.
    m_default = DefaultFormat();
    TCustomMemo::Dispatch(M);
}

// DefaultHandler, the rich edit's own messages: rich_edit_messages.cpp.

}  // namespace gw
