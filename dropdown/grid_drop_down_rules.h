// The arithmetic and text rules the grid and multi-column drop-downs share: column widths scaled
// to the pop-up, the height of whole rows, the stepping operations, the prefix search and the
// edit's auto-completion against the lookup texts.
#pragma once

#include "platform/runtime/string_list.h"

#include <functional>
#include <optional>
#include <vector>

namespace gw::GridDropDownRules {

// The widths scaled by Avail / (1 + their sum), each rounded to the nearest (halves to even),
// the rounding carried on: a column whose carry passes 1 takes one pixel more.
std::vector<Integer> ScaledColumnWidths(const std::vector<Integer>& Widths, Integer Avail);

// Fixed + whole rows of RowHeight that fit in Height - Fixed; a row height below 1 counts as 1.
Integer WholeRowsHeight(Integer Height, Integer Fixed, Integer RowHeight);

enum TStep { stFirst, stLast, stNext, stPrevious, stNextPage, stPreviousPage };
// The entry a step goes to from Current among Count entries (Count > 0); a Current past the
// entries counts as just past the last.
Integer SteppedEntry(TStep Step, Integer Current, Integer Count);

// The first of Count texts that starts with Search (upper-cased both sides unless CaseSensitive);
// an empty search finds nothing.
std::optional<Integer> FindPrefix(Integer Count, const std::function<String(Integer)>& TextOf, const String& Search,
                                  bool CaseSensitive);

// A lookup entry grows a typed character at a time, and a letter beyond the first plane comes as
// its two halves. The first half alone begins every letter of its block: while the entry ends in
// it, the search waits for the second.
bool AwaitsSecondHalf(const String& Entry);
// The last letter of a lookup entry, both halves of a pair.
String LastLetter(const String& Entry);

// What the auto-completion does to the edit text for the text before the caret.
struct TCompletion {
    // The lookup entry completed with (-1: none; Text is then the typed text alone).
    Integer Entry = -1;
    String Text;
    // The length of the typed part (the completed tail follows it).
    Integer Typed = 0;
};
// Nothing when the lookup list is empty, when the text before the caret ends in the first half of
// a pair (it waits for the second), or when no entry matches and nothing was typed.
// The tail taken from an entry is 255 characters at the most.
std::optional<TCompletion> Complete(const TStringList& Lookup, const String& Text, Integer Caret, bool MatchCase);

}  // namespace gw::GridDropDownRules
