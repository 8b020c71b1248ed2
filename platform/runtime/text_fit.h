// How much of a text fits a measure that only grows as the text does (the width of its start,
// most often): a search over character ends that never stops inside a surrogate pair.
#pragma once

#include "platform/runtime/types.h"

#include <algorithm>
#include <cstddef>

namespace gw {

// The halves of a character beyond the first plane (a surrogate pair), first then second.
inline bool IsFirstHalfOfPair(Char C) { return C >= 0xD800 && C < 0xDC00; }
inline bool IsSecondHalfOfPair(Char C) { return C >= 0xDC00 && C < 0xE000; }

// Whether I falls between the halves of a surrogate pair of S.
inline bool InsideSurrogatePair(StringView S, std::size_t I)
{
    return I > 0 && I < S.size() && IsFirstHalfOfPair(S[I - 1]) && IsSecondHalfOfPair(S[I]);
}

// Where the character at I of S ends: after both halves of a surrogate pair.
inline std::size_t CharacterEnd(StringView S, std::size_t I) { return InsideSurrogatePair(S, I + 1) ? I + 2 : I + 1; }

// Count units of S from From, one less where they would end inside a surrogate pair: a text cut to
// a length ends between characters.
inline std::size_t WholeCharacterCount(StringView S, std::size_t From, std::size_t Count)
{
    return Count > 0 && InsideSurrogatePair(S, From + Count) ? Count - 1 : Count;
}

// The longest length in [From, Limit] for which Fits holds, given that it holds for From and,
// once it fails, fails for every longer length; only lengths where Boundary holds are tried (From
// and Limit are such). Lengths are tried with a doubling step, then the gap is halved: a text
// measured whole for each length tried is measured about twice log2 of the length times, not
// once per character (quadratic in its length).
template <class Boundary, class Fits>
std::size_t LongestFittingAt(std::size_t From, std::size_t Limit, Boundary boundary, Fits fits)
{
    // The first boundary at or after I, the last one at or before I.
    const auto up = [&](std::size_t I) {
        while (I < Limit && !boundary(I)) ++I;
        return I;
    };
    const auto down = [&](std::size_t I) {
        while (I > From && !boundary(I)) --I;
        return I;
    };
    std::size_t lo = From, hi = Limit + 1;  // lo fits; hi does not, or lies past the limit
    for (std::size_t step = 1; lo < Limit; step *= 2) {
        const std::size_t k = up(std::min(From + step, Limit));
        if (k <= lo) continue;
        if (!fits(k)) {
            hi = k;
            break;
        }
        lo = k;
    }
    while (hi - lo > 1) {
        std::size_t mid = up(lo + (hi - lo) / 2);
        if (mid >= hi) mid = down(lo + (hi - lo) / 2);
        if (mid <= lo) break;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

// LongestFittingAt over the character ends of S (both From and Limit such ends): never inside a
// surrogate pair.
template <class Fits>
std::size_t LongestFitting(StringView S, std::size_t From, std::size_t Limit, Fits fits)
{
    return LongestFittingAt(
        From, Limit, [S](std::size_t I) { return !InsideSurrogatePair(S, I); }, fits);
}

}  // namespace gw
