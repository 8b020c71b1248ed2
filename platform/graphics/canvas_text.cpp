// Text on the canvas: TextOut, TextRect, measurement and the formatted DrawText.
#include "platform/graphics/canvas_internal.h"
#include "platform/graphics/text_boundaries.h"
#include "platform/graphics/text_height.h"
#include "platform/runtime/text_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace gw {

using detail::FontFace;
using detail::MeasureText;
using detail::Rgb;

namespace {

struct Line {
    String text;
    Integer underline = -1;  // index of the accelerator character in text, -1 none
};

// How the canvas measures text. Widths are added up in raw units - device pixels of the face the
// font has at the mapped height, or logical units with fixed metrics - and turned into logical
// units once, so that a text measures the same whole or grown character by character.
class TextMeasure {
public:
    explicit TextMeasure(const TCanvas& canvas)
        : m_canvas(canvas), m_fixed(canvas.FixedTextMetrics()),
          m_identity(!m_fixed && canvas.MapMode() == MM_TEXT), m_face(FaceFor(canvas))
    {
        const auto h = Integer(std::min<int64_t>(std::abs(int64_t(canvas.Font()->Height())), MaxFontPixels));
        m_fixedHeight = h == 0 ? 11 : h;
        m_fixedWidth = std::max(1, m_fixedHeight / 2);
    }

    const FontFace& Face() const { return m_face; }
    bool Fixed() const { return m_fixed; }
    // True when raw units are logical units and device pixels at once (MM_TEXT, the font's metrics).
    bool Identity() const { return m_identity; }
    Integer CharWidth(Char c) const { return m_fixed ? m_fixedWidth : detail::CharWidth(m_face, c); }
    // A run without tabs.
    Integer Run(StringView s) const
    {
        return m_fixed ? m_fixedWidth * static_cast<Integer>(s.size()) : MeasureText(m_face, s);
    }
    Integer ToLogical(Integer raw) const { return m_fixed || m_identity ? raw : m_canvas.LengthToLogical(raw); }
    Integer ToDevice(Integer raw) const { return m_fixed ? m_canvas.LengthToDevice(raw) : raw; }
    Integer AveChar() const { return m_fixed ? m_fixedWidth : m_face.aveCharWidth; }
    // The height of a line in logical units.
    Integer LineHeight(bool externalLeading) const
    {
        if (m_fixed) return m_fixedHeight;
        return ToLogical(m_face.ascent + m_face.descent + (externalLeading ? m_face.externalLeading : 0));
    }

private:
    // The font's face at its height mapped to device pixels (the sign kept: em or cell height),
    // at most MaxFontPixels either way. The height is bounded before it is mapped too, so that
    // neither its negation nor the mapping overflows.
    static const FontFace& FaceFor(const TCanvas& canvas)
    {
        constexpr Integer mappable = 1 << 24;
        const Integer h = std::clamp(canvas.Font()->Height(), -mappable, mappable);
        const Integer device = h < 0 ? -canvas.LengthToDevice(-h) : canvas.LengthToDevice(h);
        return canvas.Internals().Face(*canvas.Font(), std::clamp(device, -MaxFontPixels, MaxFontPixels));
    }

    const TCanvas& m_canvas;
    bool m_fixed;
    bool m_identity;
    const FontFace& m_face;
    Integer m_fixedHeight = 11;
    Integer m_fixedWidth = 5;
};

// Measures and draws lines of DrawText, with tab stops when they are expanded. Widths are raw
// (TextMeasure) unless the name says logical.
class Typesetter {
public:
    Typesetter(const TextMeasure& measure, bool expandTabs) : m_measure(measure), m_expandTabs(expandTabs)
    {
        m_tabWidth = std::max(1, 8 * measure.AveChar());
    }

    // True when the width of s is that of its characters added up (no tabs, simple text).
    bool PerCharacter(StringView s) const { return detail::IsSimpleText(s); }
    Integer CharWidth(Char c) const { return m_measure.CharWidth(c); }
    Integer ToLogical(Integer raw) const { return m_measure.ToLogical(raw); }

    Integer RawWidth(StringView s) const
    {
        Integer x = 0;
        ForSegments(s, [&](StringView seg, Integer, Integer segX) { x = segX + m_measure.Run(seg); });
        return x;
    }
    // Logical.
    Integer Width(StringView s) const { return ToLogical(RawWidth(s)); }

    // Calls f(segment, index of its first unit, raw x offset) for each run between tabs.
    template <class F>
    void ForSegments(StringView s, F f) const
    {
        Integer x = 0;
        size_t start = 0;
        for (size_t i = 0; i <= s.size(); ++i) {
            if (i < s.size() && s[i] != u'\t') continue;
            StringView seg = s.substr(start, i - start);
            f(seg, static_cast<Integer>(start), x);
            x += m_measure.Run(seg);
            if (i < s.size() && m_expandTabs) x = (x / m_tabWidth + 1) * m_tabWidth;
            start = i + 1;
        }
    }

private:
    const TextMeasure& m_measure;
    bool m_expandTabs;
    Integer m_tabWidth = 64;
};

// Removes accelerator marks: "&&" is one "&", "&x" underlines x (unless hidden).
Line StripPrefix(StringView text, bool hide)
{
    Line out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 >= text.size()) break;
            ++i;
            if (text[i] != u'&' && out.underline < 0 && !hide) out.underline = static_cast<Integer>(out.text.size());
        }
        out.text += text[i];
    }
    return out;
}

// Calls f(start, end) for each paragraph of s, the paragraphs split at CR, LF and CR LF.
template <class F>
void ForParagraphs(StringView s, F f)
{
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const Char c = s[i];
        if (c != u'\r' && c != u'\n') continue;
        f(start, i);
        if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    f(start, s.size());
}

// Splits at CR, LF and CR LF, carrying the accelerator into its line.
std::vector<Line> SplitLines(const Line& all)
{
    std::vector<Line> lines;
    ForParagraphs(all.text, [&](size_t start, size_t end) {
        Line& l = lines.emplace_back(Line{all.text.substr(start, end - start), -1});
        if (all.underline >= static_cast<Integer>(start) && all.underline < static_cast<Integer>(end))
            l.underline = all.underline - static_cast<Integer>(start);
    });
    return lines;
}

Line Sub(const Line& l, size_t start, size_t count)
{
    Line out{l.text.substr(start, count), -1};
    if (l.underline >= static_cast<Integer>(start) && l.underline < static_cast<Integer>(start + out.text.size()))
        out.underline = l.underline - static_cast<Integer>(start);
    return out;
}

// Greedy breaking at spaces; a word wider than the line is broken between characters only
// when breakWords is set (the edit-control look). Calls f(start, length) for each line, at least
// once.
template <class F>
void WrapSpans(StringView s, Integer width, const Typesetter& ts, bool breakWords, F f)
{
    if (s.empty()) {
        f(0, 0);
        return;
    }
    // A text as wide as its characters is measured as it grows, not again from its start;
    // another is measured whole for each length tried. Trailing spaces are not measured: they
    // may hang over the edge.
    const bool perCharacter = ts.PerCharacter(s);
    // A line never ends inside a character: a letter keeps its marks, a consonant its vowel signs.
    const std::vector<bool> cuts = perCharacter ? std::vector<bool>() : CharacterBoundaries(s);
    const auto boundary = [&](size_t I) { return perCharacter || cuts[I]; };
    // Where the character at I ends (I before the end).
    const auto next = [&](size_t I) {
        do ++I;
        while (!boundary(I));
        return I;
    };
    size_t start = 0;
    while (start < s.size()) {
        size_t lastBreak = String::npos;
        size_t end = start;
        if (perCharacter) {
            Integer grown = 0;
            for (; end < s.size(); ++end) {
                grown += ts.CharWidth(s[end]);
                if (s[end] != u' ' && ts.ToLogical(grown) > width) break;
                if (s[end] == u' ') lastBreak = end + 1;
            }
        } else {
            end = LongestFittingAt(start, s.size(), boundary, [&](size_t Length) {
                while (Length > start && s[Length - 1] == u' ') --Length;
                return Length == start || ts.Width(s.substr(start, Length - start)) <= width;
            });
            // A space that carries a mark is no place to break.
            for (size_t j = end; j > start && lastBreak == String::npos; --j)
                if (s[j - 1] == u' ' && boundary(j)) lastBreak = j;
        }
        if (end >= s.size()) {
            f(start, s.size() - start);
            return;
        }
        size_t cut;
        if (lastBreak != String::npos && lastBreak > start) {
            cut = lastBreak;
        } else if (breakWords) {
            cut = end > start ? end : next(start);
        } else {
            // The word does not fit: it keeps its own line and runs over the edge.
            cut = start;
            while (cut < s.size() && s[cut] != u' ') ++cut;
            while (cut < s.size() && s[cut] == u' ') cut = next(cut);
        }
        size_t len = cut - start;
        while (len > 0 && s[start + len - 1] == u' ') --len;
        f(start, len);
        start = cut;
        if (breakWords)
            while (start < s.size() && s[start] == u' ' && boundary(start + 1)) ++start;
    }
}

std::vector<Line> WrapLine(const Line& line, Integer width, const Typesetter& ts, bool breakWords)
{
    std::vector<Line> out;
    WrapSpans(line.text, width, ts, breakWords, [&](size_t start, size_t len) { out.push_back(Sub(line, start, len)); });
    return out;
}

const String kEllipsis = u"...";

// Drops characters from the end, adding "...", until the line fits.
Line EndEllipsis(Line line, Integer width, const Typesetter& ts, bool always = false)
{
    if (!always && ts.Width(line.text) <= width) return line;
    String base = line.text;
    if (ts.PerCharacter(base)) {
        // The longest start that fits beside the ellipsis, from the widths added up once.
        const Integer ellipsis = ts.Width(kEllipsis);
        Integer used = 0;
        size_t keep = 0;
        while (keep < base.size() && ts.ToLogical(used + ts.CharWidth(base[keep])) + ellipsis <= width)
            used += ts.CharWidth(base[keep++]);
        base.resize(keep);
    }
    const auto fits = [&](size_t Keep) { return Keep == 0 || ts.Width(base.substr(0, Keep) + kEllipsis) <= width; };
    if (!fits(base.size())) base.resize(LongestFittingCharacters(base, 0, base.size(), fits));
    Line out{base + kEllipsis, line.underline < static_cast<Integer>(base.size()) ? line.underline : -1};
    return out;
}

// Keeps the last path element and shortens what is before it.
Line PathEllipsis(Line line, Integer width, const Typesetter& ts)
{
    if (ts.Width(line.text) <= width) return line;
    size_t sep = line.text.find_last_of(u"\\/");
    if (sep == String::npos) return EndEllipsis(line, width, ts);
    String head = line.text.substr(0, sep);
    String tail = line.text.substr(sep);
    const auto fits = [&](size_t Keep) {
        return Keep == 0 || ts.Width(head.substr(0, Keep) + kEllipsis + tail) <= width;
    };
    if (!fits(head.size())) head.resize(LongestFittingCharacters(head, 0, head.size(), fits));
    // The accelerator stays on its character where that is kept: in the head as it was, in the
    // last part moved along with it; in the part cut out it goes.
    const auto underlineAfter = [&](size_t Kept) {
        if (line.underline >= 0 && line.underline < static_cast<Integer>(head.size())) return line.underline;
        if (line.underline >= static_cast<Integer>(sep))
            return line.underline - static_cast<Integer>(sep) + static_cast<Integer>(Kept + kEllipsis.size());
        return Integer(-1);
    };
    if (head.empty() && ts.Width(kEllipsis + tail) > width)
        return EndEllipsis(Line{kEllipsis + tail, underlineAfter(0)}, width, ts);
    return Line{head + kEllipsis + tail, underlineAfter(head.size())};
}

}  // namespace

// ---- measurement ----------------------------------------------------------------------------

Integer TCanvas::TextWidth(StringView Text) const
{
    const TextMeasure measure(*this);
    return measure.ToLogical(measure.Run(Text));
}

Integer TCanvas::TextHeight(StringView) const { return TextMeasure(*this).LineHeight(false); }

TSize TCanvas::TextExtent(StringView Text) const { return {TextWidth(Text), TextHeight(Text)}; }

TTextMetric TCanvas::GetTextMetrics() const
{
    const TextMeasure measure(*this);
    TTextMetric m;
    if (measure.Fixed()) {
        m.tmHeight = measure.LineHeight(false);
        m.tmDescent = m.tmHeight / 5;
        m.tmAscent = m.tmHeight - m.tmDescent;
        m.tmAveCharWidth = m.tmMaxCharWidth = measure.AveChar();
        return m;
    }
    const FontFace& f = measure.Face();
    m.tmAscent = LengthToLogical(f.ascent);
    m.tmDescent = LengthToLogical(f.descent);
    m.tmHeight = LengthToLogical(f.ascent + f.descent);
    m.tmInternalLeading = LengthToLogical(std::max(0, f.ascent + f.descent - static_cast<Integer>(f.emPixels + 0.5)));
    m.tmExternalLeading = LengthToLogical(f.externalLeading);
    m.tmAveCharWidth = LengthToLogical(f.aveCharWidth);
    m.tmMaxCharWidth = LengthToLogical(f.maxCharWidth);
    return m;
}

// ---- drawing --------------------------------------------------------------------------------

namespace {

// Draws the pieces of one text call in device space: text cairo would ink in whole pixels of
// one colour, and plain boxes, are written straight into the pixels (a grid paints hundreds of
// cell texts a frame, and cairo's per-call set-up dominates them); the rest goes through cairo.
class TextPainter {
public:
    TextPainter(const TCanvas& canvas, const std::optional<TRect>& within)
        : m_canvas(canvas), m_within(within), m_px(canvas.Handle()), m_vector(detail::DrawsVectors(canvas))
    {
        const TRegion& clip = canvas.Internals().Clip(canvas);
        for (Integer i = 0; i < clip.RectCount(); ++i) {
            TRect r = clip.RectAt(i);
            if (!within || IntersectRect(r, r, *within)) m_clip.push_back(r);
        }
    }
    ~TextPainter() { Direct(false); }
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    void Fill(const TRect& R, uint32_t rgb)
    {
        if (m_vector || !detail::FillableSurface(m_px.surface)) {
            Direct(false);
            cairo_t* cr = Cairo();
            detail::SetSourceRgb(cr, rgb);
            cairo_rectangle(cr, R.Left, R.Top, R.Width(), R.Height());
            cairo_fill(cr);
            return;
        }
        Direct(true);
        const uint32_t pixel = detail::ToPixel(rgb);
        for (const TRect& c : m_clip) {
            TRect part;
            if (!IntersectRect(part, R, c)) continue;
            for (Integer y = part.Top; y < part.Bottom; ++y)
                std::fill(m_px.Row(y) + part.Left, m_px.Row(y) + part.Right, pixel);
        }
    }

    // The box of W x H pixels from (X, Y), turned about (X, Y) as rotated text is (Angle in
    // tenths of a degree, counter-clockwise), filled without smoothing as a polygon is.
    void FillTurned(Integer X, Integer Y, Integer W, Integer H, Integer Angle, uint32_t rgb)
    {
        if (Angle % 3600 == 0) {
            Fill({X, Y, X + W, Y + H}, rgb);
            return;
        }
        Direct(false);
        cairo_t* cr = Cairo();
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        detail::SetSourceRgb(cr, rgb);
        cairo_translate(cr, X, Y);
        cairo_rotate(cr, -Angle * M_PI / 1800.0);
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    void Text(const FontFace& face, uint32_t rgb, Integer x, Integer y, StringView text, Integer underlineAt,
              Integer angle)
    {
        if (angle == 0 && underlineAt < 0 && !m_vector) {
            Direct(true);
            if (detail::FillText(m_px, m_clip, face, rgb, x, y, text)) return;
        }
        Direct(false);
        detail::ShowText(Cairo(), face, rgb, x, y, text, underlineAt, angle);
    }

private:
    cairo_t* Cairo()
    {
        if (!m_scope) m_scope.emplace(m_canvas, m_within);
        m_cairoDrew = true;
        return m_scope->cr;
    }

    // Direct writes and cairo's drawing meet on one surface: cairo is told of the pixels written
    // behind its back before it draws again, and has finished its own before they are written.
    void Direct(bool on)
    {
        if (on && m_cairoDrew) cairo_surface_flush(m_px.surface);
        if (on) m_cairoDrew = false;
        if (!on && m_written) m_px.MarkDirty();
        m_written = on;
    }

    const TCanvas& m_canvas;
    std::optional<TRect> m_within;
    detail::Pixels m_px;
    // A page: everything through cairo.
    bool m_vector = false;
    std::vector<TRect> m_clip;
    std::optional<detail::DrawScope> m_scope;
    bool m_written = false;
    bool m_cairoDrew = false;
};

// Which way y grows down the page: +1, or -1 where y points up (MM_LOMETRIC).
Integer Down(const TCanvas& canvas) { return canvas.MapMode() == MM_TEXT ? 1 : -1; }

// R in device pixels, empty when R is inverted (its bottom not below its top on the page).
TRect DeviceRect(const TCanvas& canvas, const TRect& R)
{
    const Integer down = Down(canvas);
    return canvas.LogicalToDevice(
        {R.Left, R.Top, R.Left + std::max(0, R.Width()), R.Top + down * std::max(0, (R.Bottom - R.Top) * down)});
}

}  // namespace

void TCanvas::TextOut(Integer X, Integer Y, StringView Text)
{
    const TextMeasure measure(*this);
    const Integer raw = measure.Run(Text);
    m_penPos = {X + measure.ToLogical(raw), Y};
    if (!m_surface) return;
    Changing();
    const FontFace& face = measure.Face();
    {
        TextPainter painter(*this, std::nullopt);
        const Integer width = measure.ToDevice(raw), x = DeviceLeft(X, width), y = LogicalToDeviceY(Y);
        // The opaque box turns with the text.
        if (m_bkMode == OPAQUE)
            painter.FillTurned(x, y, width, face.ascent + face.descent, m_font->Orientation(), Rgb(m_brush->Color()));
        painter.Text(face, Rgb(m_font->Color()), x, y, Text, -1, m_font->Orientation());
    }
    Changed();
}

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, StringView Text)
{
    if (!m_surface) return;
    Changing();
    const TextMeasure measure(*this);
    const FontFace& face = measure.Face();
    {
        const TRect box = DeviceRect(*this, R);
        TextPainter painter(*this, box);
        if (m_brush->Style() != bsClear) painter.Fill(box, Rgb(m_brush->Color()));
        const Integer x = m_rightToLeft ? DeviceLeft(X, measure.ToDevice(measure.Run(Text))) : LogicalToDeviceX(X);
        painter.Text(face, Rgb(m_font->Color()), x, LogicalToDeviceY(Y), Text, -1, m_font->Orientation());
    }
    Changed();
}

std::vector<TTextLine> TCanvas::LayoutText(StringView Text, const TRect& R, Cardinal Format) const
{
    const TextMeasure measure(*this);
    Typesetter ts(measure, Format & DT_EXPANDTABS);
    const Integer lineHeight = measure.LineHeight(Format & DT_EXTERNALLEADING);
    bool single = Format & DT_SINGLELINE;
    Integer width = R.Width();
    Line all = (Format & DT_NOPREFIX) ? Line{String(Text), -1} : StripPrefix(Text, Format & DT_HIDEPREFIX);
    std::vector<Line> lines;
    if (single) {
        // Line breaks do not break a single line; they are left out.
        Line l;
        for (size_t i = 0; i < all.text.size(); ++i) {
            if (all.text[i] == u'\r' || all.text[i] == u'\n') continue;
            if (static_cast<Integer>(i) == all.underline) l.underline = static_cast<Integer>(l.text.size());
            l.text += all.text[i];
        }
        lines.push_back(l);
    } else {
        std::vector<Line> paragraphs = SplitLines(all);
        // A final line break ends the last line; it starts none.
        if (paragraphs.size() > 1 && paragraphs.back().text.empty()) paragraphs.pop_back();
        for (const Line& para : paragraphs) {
            if (Format & DT_WORDBREAK) {
                for (Line& l : WrapLine(para, width, ts, Format & DT_EDITCONTROL)) lines.push_back(std::move(l));
            } else {
                lines.push_back(para);
            }
        }
    }

    // The edit-control look shows only whole lines; with an end ellipsis the last one shown
    // then says that more follows.
    bool cutLines = false;
    if (!(Format & DT_CALCRECT) && !single && (Format & DT_EDITCONTROL) && lineHeight > 0) {
        size_t fit = static_cast<size_t>(std::max(1, (R.Bottom - R.Top) * Down(*this) / lineHeight));
        if (lines.size() > fit) {
            lines.resize(fit);
            cutLines = true;
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Format & DT_PATH_ELLIPSIS)
            lines[i] = PathEllipsis(lines[i], width, ts);
        else if (Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            lines[i] = EndEllipsis(lines[i], width, ts, cutLines && i + 1 == lines.size());
    }

    std::vector<TTextLine> out;
    for (const Line& l : lines) out.push_back({l.text, l.underline, ts.Width(l.text)});
    return out;
}

namespace {

// What DT_CALCRECT makes of the rectangle's height (y growing down the page): an empty text needs
// no room on several lines, yet the height DrawText returns is a line's.
Integer CalculatedHeight(StringView Text, Cardinal Format, Integer TextHeight)
{
    return Text.empty() && !(Format & DT_SINGLELINE) ? 0 : TextHeight;
}

}  // namespace

namespace {

// True when Text is one line of characters in U+0020..U+02FF whose advances together fit Width
// (device pixels, which are logical ones): no break can fall in it, so it is one line.
bool FitsOneLine(const TextMeasure& Measure, StringView Text, Integer Width)
{
    Integer grown = 0;
    for (const Char c : Text) {
        if (c < 0x20 || c >= 0x300) return false;
        grown += Measure.CharWidth(c);
        if (grown > Width) return false;
    }
    return true;
}

// The lines of Text as the counting below makes them in the edit-control look (WrapSpans breaking
// words, a final line break starting no line), for a text of characters in U+0020..U+02FF and
// line breaks, measured in one pass as each line grows (device pixels, which are logical ones);
// -1 for any other text. A grid sizing its rows asks this of every cell.
Integer SimpleEditLines(const FontFace& face, StringView Text, Integer Width)
{
    const size_t n = Text.size();
    Integer lines = 0, last = 0;
    bool lastEmpty = false;
    size_t i = 0;
    Integer paragraphs = 0;
    for (;;) {
        // One paragraph: a line ends where the next character does not fit, after the last space
        // before it or (no space) at that character; the spaces after a break start no line.
        ++paragraphs;
        lastEmpty = i == n || Text[i] == u'\r' || Text[i] == u'\n';
        last = 1;
        size_t start = i, lastBreak = 0;
        Integer grown = 0;
        while (i < n && Text[i] != u'\r' && Text[i] != u'\n') {
            const Char c = Text[i];
            if (c < 0x20 || c >= 0x300) return -1;
            grown += detail::CharWidth(face, c);
            if (c == u' ') {
                lastBreak = ++i;
                continue;
            }
            if (grown <= Width) {
                ++i;
                continue;
            }
            i = lastBreak > start ? lastBreak : std::max(i, start + 1);
            while (i < n && Text[i] == u' ') ++i;
            // The break's line is counted; the rest of the paragraph starts one if anything is left.
            if (i < n && Text[i] != u'\r' && Text[i] != u'\n') ++last;
            start = i;
            lastBreak = 0;
            grown = 0;
        }
        lines += last;
        if (i == n) break;
        if (Text[i] == u'\r' && i + 1 < n && Text[i + 1] == u'\n') ++i;
        ++i;
    }
    // A final line break ends the last line; it starts none.
    if (paragraphs > 1 && lastEmpty) lines -= last;
    return lines;
}

// The lines of Text as LayoutText breaks them, counted where the one-pass count does not apply.
Integer CountedLines(const TCanvas& Canvas, const TextMeasure& Measure, StringView Text, Integer Width, Cardinal Format)
{
    if ((Format & DT_NOPREFIX) && !Text.empty() && Measure.Identity() && FitsOneLine(Measure, Text, Width)) return 1;
    if (!(Format & DT_NOPREFIX) || (Format & DT_SINGLELINE))
        return static_cast<Integer>(Canvas.LayoutText(Text, TRect{0, 0, Width, 0}, Format | DT_CALCRECT).size());
    // The lines counted as LayoutText breaks them, without being made.
    const Typesetter ts(Measure, Format & DT_EXPANDTABS);
    Integer lines = 0, last = 0, paragraphs = 0;
    bool lastEmpty = false;
    ForParagraphs(Text, [&](size_t start, size_t end) {
        ++paragraphs;
        lastEmpty = start == end;
        last = 1;
        if (Format & DT_WORDBREAK) {
            last = 0;
            WrapSpans(Text.substr(start, end - start), Width, ts, Format & DT_EDITCONTROL,
                      [&](size_t, size_t) { ++last; });
        }
        lines += last;
    });
    // A final line break ends the last line; it starts none.
    if (paragraphs > 1 && lastEmpty) lines -= last;
    return lines;
}

}  // namespace

TTextHeights::TTextHeights(const TCanvas& Canvas, Cardinal Format) : m_canvas(Canvas), m_format(Format)
{
    const TextMeasure measure(Canvas);
    constexpr Cardinal edit = DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL;
    if ((Format & (edit | DT_SINGLELINE)) == edit && measure.Identity()) m_simpleFace = &measure.Face();
    m_lineHeight = measure.LineHeight(Format & DT_EXTERNALLEADING);
}

Integer TTextHeights::Height(StringView Text, Integer Width) const
{
    Integer lines = m_simpleFace ? SimpleEditLines(*m_simpleFace, Text, Width) : -1;
    if (lines < 0) lines = CountedLines(m_canvas, TextMeasure(m_canvas), Text, Width, m_format);
    return CalculatedHeight(Text, m_format, m_lineHeight * lines);
}

Integer CalcTextHeight(const TCanvas& Canvas, StringView Text, Integer Width, Cardinal Format)
{
    return TTextHeights(Canvas, Format).Height(Text, Width);
}

Integer TCanvas::DrawText(StringView Text, TRect& R, Cardinal Format)
{
    const TextMeasure measure(*this);
    const FontFace& face = measure.Face();
    Typesetter ts(measure, Format & DT_EXPANDTABS);
    const Integer lineHeight = measure.LineHeight(Format & DT_EXTERNALLEADING);
    // Lines follow each other down the page; heights come back signed as y grows downwards.
    const Integer down = Down(*this);
    bool single = Format & DT_SINGLELINE;
    Integer width = R.Width();
    std::vector<TTextLine> lines = LayoutText(Text, R, Format);
    Integer maxWidth = 0;
    for (const TTextLine& l : lines) maxWidth = std::max(maxWidth, l.Width);
    Integer textHeight = lineHeight * static_cast<Integer>(lines.size());
    if (Format & DT_CALCRECT) {
        R.Right = R.Left + maxWidth;
        R.Bottom = R.Top + down * CalculatedHeight(Text, Format, textHeight);
        return down * textHeight;
    }

    Integer y = R.Top;
    if (single && (Format & DT_VCENTER))
        y = R.Top + down * (((R.Bottom - R.Top) * down - lineHeight) / 2);
    else if (single && (Format & DT_BOTTOM))
        y = R.Bottom - down * lineHeight;
    Integer result =
        (single && (Format & (DT_VCENTER | DT_BOTTOM))) ? y - R.Top + down * textHeight : down * textHeight;
    if (!m_surface) return result;

    Changing();
    {
        std::optional<TRect> within;
        if (!(Format & DT_NOCLIP)) within = DeviceRect(*this, R);
        TextPainter painter(*this, within);
        const uint32_t textColour = Rgb(m_font->Color());
        const uint32_t bk = Rgb(m_brush->Color());
        for (size_t i = 0; i < lines.size(); ++i, y += down * lineHeight) {
            Integer x = R.Left;
            if (Format & DT_CENTER)
                x = R.Left + (width - lines[i].Width) / 2;
            else if (Format & DT_RIGHT)
                x = R.Right - lines[i].Width;
            const Integer deviceWidth =
                measure.Identity() ? lines[i].Width : measure.ToDevice(ts.RawWidth(lines[i].Text));
            x = DeviceLeft(x, deviceWidth);
            const Integer top = LogicalToDeviceY(y), bottom = LogicalToDeviceY(y + down * lineHeight);
            if (m_bkMode == OPAQUE && deviceWidth > 0) painter.Fill({x, top, x + deviceWidth, bottom}, bk);
            const TTextLine& l = lines[i];
            ts.ForSegments(l.Text, [&](StringView seg, Integer start, Integer segX) {
                Integer u = (l.Underline >= start && l.Underline < start + static_cast<Integer>(seg.size()))
                    ? l.Underline - start
                    : -1;
                painter.Text(face, textColour, x + measure.ToDevice(segX), top, seg, u, 0);
            });
        }
    }
    Changed();
    return result;
}

}  // namespace gw
