// The letter search of a combo box's list style.
#include "platform/controls/combo_box_letters.h"

#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace gw {

namespace {

// Letters typed further apart than this begin a new search.
constexpr Cardinal SearchPause = 1000;

// The first item from From on, round past the end, that Letters begin; -1 when none.
Integer FirstBegun(const TStrings& Items, const String& Letters, Integer From)
{
    const Integer n = Items.Count();
    for (Integer k = 0; k < n; ++k) {
        const Integer i = (From + k) % n;
        if (StartsText(Letters, Items.Strings(i))) return i;
    }
    return -1;
}

// Typed is Letter typed over and over (in either case).
bool RepeatsLetter(const String& Typed, const String& Letter)
{
    if (Typed.size() % Letter.size() != 0) return false;
    for (std::size_t at = 0; at < Typed.size(); at += Letter.size())
        if (!AnsiSameText(Typed.substr(at, Letter.size()), Letter)) return false;
    return true;
}

}  // namespace

void TComboLetters::Forget()
{
    m_letters.clear();
    m_firstHalf = 0;
}

Integer TComboLetters::Next(Char C, const TStrings& Items, Integer Current)
{
    const Cardinal now = GetTickCountUI();
    if (now - m_time > SearchPause) Forget();
    m_time = now;
    // A letter beyond the first plane comes as its two halves; the first alone is no letter.
    if (IsFirstHalfOfPair(C)) {
        m_firstHalf = C;
        return -1;
    }
    String letter(1, C);
    if (IsSecondHalfOfPair(C) && m_firstHalf != 0) letter.insert(letter.begin(), m_firstHalf);
    m_firstHalf = 0;
    const String typed = m_letters + letter;
    Integer i = FirstBegun(Items, typed, 0);
    if (i < 0 && !m_letters.empty() && RepeatsLetter(typed, letter))
        i = FirstBegun(Items, letter, std::max<Integer>(Current + 1, 0));
    if (i >= 0) m_letters = typed;
    return i;
}

}  // namespace gw
