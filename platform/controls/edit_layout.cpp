// Line layout of edit text: hard and soft (word-wrapped) lines and hit-testing against widths.
#include "platform/controls/edit_layout.h"

#include "platform/graphics/text_boundaries.h"
#include "platform/runtime/text_fit.h"

#include <algorithm>

namespace gw {

TEditLayout::TEditLayout(StringView Text, bool Multiline, bool WordWrap, Integer WrapWidth, TTextMeasure Measure)
    : m_text(Text), m_measure(std::move(Measure))
{
    const Integer n = Integer(m_text.size());
    if (!Multiline) {
        m_lines.push_back({0, n, 0});
        return;
    }
    Integer start = 0;
    for (Integer i = 0; i < n; ++i) {
        const Char c = m_text[std::size_t(i)];
        if (c != u'\r' && c != u'\n') continue;
        const Integer brk = (c == u'\r' && i + 1 < n && m_text[std::size_t(i + 1)] == u'\n') ? 2 : 1;
        AddHardLine(start, i - start, brk, WordWrap, WrapWidth);
        i += brk - 1;
        start = i + 1;
    }
    AddHardLine(start, n - start, 0, WordWrap, WrapWidth);
}

void TEditLayout::AddHardLine(Integer Start, Integer Length, Integer BreakLength, bool WordWrap, Integer WrapWidth)
{
    if (!WordWrap || WrapWidth <= 0 || !m_measure) {
        m_lines.push_back({Start, Length, BreakLength});
        return;
    }
    const StringView text(m_text);
    Integer pos = Start;
    const Integer end = Start + Length;
    for (;;) {
        // The longest prefix that fits; the line ends here when the rest does.
        const Integer fit = LongestPrefix(pos, end, WrapWidth);
        if (fit >= end) break;
        // Break after the last blank of the prefix plus the blanks that follow it.
        Integer brk = fit;
        while (brk > pos && text[std::size_t(brk)] != u' ' && text[std::size_t(brk)] != u'\t') --brk;
        if (brk > pos || text[std::size_t(pos)] == u' ') {
            while (brk < end && (text[std::size_t(brk)] == u' ' || text[std::size_t(brk)] == u'\t')) ++brk;
        } else {
            // A word wider than the line is cut inside, between characters as a reader sees
            // them (a letter keeps its marks, a surrogate pair is whole), after one at least.
            brk = Integer(CharacterStartAt(text, std::size_t(fit)));
            if (brk <= pos) brk = std::min(end, Integer(NextCharacterBoundary(text, std::size_t(pos))));
        }
        if (brk >= end) break;
        m_lines.push_back({pos, brk - pos, 0});
        pos = brk;
    }
    m_lines.push_back({pos, end - pos, BreakLength});
}

String TEditLayout::LineText(Integer Index) const
{
    const TEditLine& l = Line(Index);
    return m_text.substr(std::size_t(l.Start), std::size_t(l.Length));
}

Integer TEditLayout::LineFromChar(Integer Position) const
{
    // The last line starting at or before the position (the first when none does): the lines
    // start in order, so they are searched, not walked, as painting asks this for every line.
    if (m_lines.size() < 2) return 0;
    const auto after = std::upper_bound(m_lines.begin() + 1, m_lines.end(), Position,
                                        [](Integer P, const TEditLine& L) { return P < L.Start; });
    return Integer(after - m_lines.begin()) - 1;
}

Integer TEditLayout::XOfChar(Integer Position) const
{
    const TEditLine& l = Line(LineFromChar(Position));
    const Integer count = std::clamp(Position - l.Start, 0, l.Length);
    if (count == 0 || !m_measure) return 0;
    return m_measure(StringView(m_text).substr(std::size_t(l.Start), std::size_t(count)));
}

Integer TEditLayout::LongestPrefix(Integer From, Integer End, Integer Width) const
{
    const StringView text = StringView(m_text).substr(0, std::size_t(End));
    return Integer(LongestFitting(text, std::size_t(From), std::size_t(End), [&](std::size_t To) {
        return To == std::size_t(From) || m_measure(text.substr(std::size_t(From), To - std::size_t(From))) <= Width;
    }));
}

Integer TEditLayout::CharFromX(Integer LineIndex, Integer X) const
{
    const TEditLine& l = Line(std::clamp(LineIndex, 0, LineCount() - 1));
    if (X <= 0 || !m_measure) return l.Start;
    // The character whose right edge first lies past X: the position nearer to X of its two
    // edges. Past the line's end, the end.
    const Integer end = l.Start + l.Length;
    const StringView text(m_text);
    // The edges are those of the character there as a reader sees it: a letter with its marks,
    // a consonant with its vowel signs.
    const Integer fit = LongestPrefix(l.Start, end, X);
    if (fit >= end) return end;
    const Integer before = std::max(l.Start, Integer(CharacterStartAt(text, std::size_t(fit))));
    const Integer after = std::min(end, Integer(NextCharacterBoundary(text, std::size_t(before))));
    const auto width = [&](Integer To) {
        return To == l.Start ? 0 : m_measure(text.substr(std::size_t(l.Start), std::size_t(To - l.Start)));
    };
    const Integer left = width(before), right = width(after);
    return X - left < right - X ? before : after;
}

Integer TEditLayout::LineWidth(Integer Index) const
{
    const TEditLine& l = Line(Index);
    if (l.Length == 0 || !m_measure) return 0;
    return m_measure(StringView(m_text).substr(std::size_t(l.Start), std::size_t(l.Length)));
}

Integer TEditLayout::MaxLineWidth() const
{
    Integer widest = 0;
    for (Integer i = 0; i < LineCount(); ++i) widest = std::max(widest, LineWidth(i));
    return widest;
}

}  // namespace gw
