// Where a text may be cut without splitting what shows as one character: a letter and its
// combining marks, a consonant and the vowel signs joined to it, an emoji sequence, a pair.
#pragma once

#include "platform/runtime/text_fit.h"
#include "platform/runtime/types.h"

#include <vector>

namespace gw {

// For each i in 0..Text.size(), whether a cut before unit i keeps every character whole (as a
// cursor may stand there); the start and the end always.
std::vector<bool> CharacterBoundaries(StringView Text);

// The start of the character that unit I of Text belongs to: I itself where a cursor may stand
// before it (and at either end of the text). Only the characters near I are looked at, so that
// a step through a long text costs the same as through a short one; a character longer than
// that reach (a letter under dozens of marks) may end up cut.
std::size_t CharacterStartAt(StringView Text, std::size_t I);
// Where Backspace with the caret at I begins to take text back: the start of the character
// before I, or, where a reader types a character in parts and corrects it in parts (a consonant
// and its vowel sign), its last code point alone, as the toolkits' own edits do.
std::size_t BackspaceStartAt(StringView Text, std::size_t I);
// The end of the character that begins at, or holds, unit I; the end of the text at most.
std::size_t NextCharacterBoundary(StringView Text, std::size_t I);

// LongestFittingAt over the places CharacterBoundaries gives Text (From and Limit among them).
template <class Fits>
std::size_t LongestFittingCharacters(StringView Text, std::size_t From, std::size_t Limit, Fits fits)
{
    const std::vector<bool> cuts = CharacterBoundaries(Text);
    return LongestFittingAt(
        From, Limit, [&cuts](std::size_t I) { return bool(cuts[I]); }, fits);
}

}  // namespace gw
