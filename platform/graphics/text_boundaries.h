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

// LongestFittingAt over the places CharacterBoundaries gives Text (From and Limit among them).
template <class Fits>
std::size_t LongestFittingCharacters(StringView Text, std::size_t From, std::size_t Limit, Fits fits)
{
    const std::vector<bool> cuts = CharacterBoundaries(Text);
    return LongestFittingAt(
        From, Limit, [&cuts](std::size_t I) { return bool(cuts[I]); }, fits);
}

}  // namespace gw
