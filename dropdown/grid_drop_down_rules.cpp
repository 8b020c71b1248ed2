// The rules the grid and multi-column drop-downs share.
#include "dropdown/grid_drop_down_rules.h"

#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"

#include <algorithm>
#include <cmath>

namespace gw::GridDropDownRules {

namespace {

constexpr std::size_t MaxCompletedTail = 255;
constexpr Integer PageStep = 10;

bool StartsWith(StringView Text, StringView Start) { return !Start.empty() && Text.substr(0, Start.size()) == Start; }

}  // namespace

std::vector<Integer> ScaledColumnWidths(const std::vector<Integer>& Widths, Integer Avail)
{
    // A negative width counts as none: it could cancel the sum to 0 and scale by an infinite
    // factor. The sum is taken in 64 bits, so that wide columns do not overflow it.
    auto width = [](Integer W) { return std::max<Integer>(0, W); };
    Int64 total = 1;
    for (Integer w : Widths) total += width(w);
    const double f = double(Avail) / double(total);
    double carry = 0;
    std::vector<Integer> scaled;
    for (Integer w : Widths) {
        const double x = f * width(w);
        const Integer rounded = Integer(std::nearbyint(x));
        carry += x - rounded;
        if (carry > 1) {
            scaled.push_back(rounded + 1);
            carry -= 1;
        } else {
            scaled.push_back(rounded);
        }
    }
    return scaled;
}

Integer WholeRowsHeight(Integer Height, Integer Fixed, Integer RowHeight)
{
    const Integer row = std::max<Integer>(1, RowHeight);
    return Fixed + (Height - Fixed) / row * row;
}

Integer SteppedEntry(TStep Step, Integer Current, Integer Count)
{
    // An entry whose item was taken away stands just past the entries left: a step back from
    // further out would ask for an entry that is gone too, and the keys would do nothing.
    Current = std::min(Current, Count);
    switch (Step) {
    case stFirst: return 0;
    case stLast: return Count - 1;
    case stNext: return Current < 0 ? 0 : Current + 1 < Count ? Current + 1 : Current;
    case stPrevious: return Current < 0 ? 0 : Current - 1 >= 0 ? Current - 1 : Current;
    case stNextPage: return Current < 0 ? 0 : Current + PageStep < Count ? Current + PageStep : Count - 1;
    case stPreviousPage: return Current >= 0 && Current - PageStep >= 0 ? Current - PageStep : 0;
    }
    return Current;
}

std::optional<Integer> FindPrefix(Integer Count, const std::function<String(Integer)>& TextOf, const String& Search,
                                  bool CaseSensitive)
{
    const String search = CaseSensitive ? Search : AnsiUpperCase(Search);
    if (search.empty()) return std::nullopt;
    for (Integer i = 0; i < Count; ++i) {
        const String text = TextOf(i);
        if (StartsWith(CaseSensitive ? text : AnsiUpperCase(text), search)) return i;
    }
    return std::nullopt;
}

bool AwaitsSecondHalf(const String& Entry) { return !Entry.empty() && IsFirstHalfOfPair(Entry.back()); }

String LastLetter(const String& Entry)
{
    if (Entry.empty()) return String();
    return Entry.substr(InsideSurrogatePair(Entry, Entry.size() - 1) ? Entry.size() - 2 : Entry.size() - 1);
}

std::optional<TCompletion> Complete(const TStringList& Lookup, const String& Text, Integer Caret, bool MatchCase)
{
    if (Lookup.Count() == 0) return std::nullopt;
    const std::size_t caret = std::min<std::size_t>(std::size_t(std::max<Integer>(0, Caret)), Text.size());
    const String typedRaw = Text.substr(0, caret);
    if (AwaitsSecondHalf(typedRaw)) return std::nullopt;
    const String typed = MatchCase ? typedRaw : AnsiUpperCase(typedRaw);
    for (Integer i = 0; i < Lookup.Count(); ++i) {
        const String entry = Lookup.Strings(i);
        if (!StartsWith(MatchCase ? entry : AnsiUpperCase(entry), typed)) continue;
        const std::size_t start = std::min(typedRaw.size(), entry.size());
        const std::size_t tail = WholeCharacterCount(entry, start, MaxCompletedTail);
        return TCompletion{i, typedRaw + entry.substr(start, tail), Integer(typedRaw.size())};
    }
    if (typedRaw.empty()) return std::nullopt;
    return TCompletion{-1, typedRaw, Integer(typedRaw.size())};
}

}  // namespace gw::GridDropDownRules
