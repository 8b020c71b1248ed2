// The widths of the texts an edit's layout measures, kept from one layout of its text to the next.
#include "platform/controls/edit_text_widths.h"

#include <algorithm>

namespace gw {

Integer TEditTextWidths::Width(StringView Text)
{
    // A change of the font makes every kept width wrong.
    if (m_font != m_canvas.Font()->ChangeCount()) {
        Forget();
        m_font = m_canvas.Font()->ChangeCount();
    }
    // The canvas adds up the widths of characters below U+0300 one by one, which costs less than
    // keeping the text; anything else it lays out through pango.
    if (std::all_of(Text.begin(), Text.end(), [](Char c) { return c < 0x300; })) {
        ++m_measured;
        return m_canvas.TextWidth(Text);
    }
    if (const auto it = m_latest.find(Text); it != m_latest.end()) return it->second;
    if (const auto it = m_earlier.find(Text); it != m_earlier.end()) {
        const Integer width = it->second;
        m_earlierCharacters -= Text.size();
        m_latestCharacters += Text.size();
        m_latest.insert(m_earlier.extract(it));
        return width;
    }
    ++m_measured;
    const Integer width = m_canvas.TextWidth(Text);
    if (m_latestCharacters + m_earlierCharacters + Text.size() <= m_maxKept) {
        m_latest.emplace(String(Text), width);
        m_latestCharacters += Text.size();
    }
    return width;
}

void TEditTextWidths::Forget()
{
    m_latest.clear();
    m_earlier.clear();
    m_latestCharacters = m_earlierCharacters = 0;
}

void TEditTextWidths::BeginLayout()
{
    m_earlier.clear();
    std::swap(m_latest, m_earlier);
    m_earlierCharacters = m_latestCharacters;
    m_latestCharacters = 0;
}

}  // namespace gw
