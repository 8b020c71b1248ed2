// The combo editor's type-ahead completion and drop-down width.
#include "grid/interaction/combo_type_ahead.h"

#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"

#include <algorithm>

namespace gw {

namespace {

// The longest completion an entry adds to the typed text.
constexpr size_t MaxCompletion = 255;

// Completes what the user types in a combo from the first entry that starts with it, and widens
// the drop-down list to fit its texts. The items are searched before the optional lookup list, and
// the part added to the typed text is returned as the selection, so further typing replaces it.
Integer FirstStartingWith(const TStrings& List, const String& Prefix, bool CaseSensitive)
{
    for (Integer i = 0; i < List.Count(); ++i) {
        const String entry = CaseSensitive ? List.Get(i) : AnsiUpperCase(List.Get(i));
        if (entry.size() >= Prefix.size() && entry.compare(0, Prefix.size(), Prefix) == 0) return i;
    }
    return -1;
}

TTypeAheadResult Completed(const String& Typed, const String& Entry, Integer Index)
{
    TTypeAheadResult r;
    r.Found = true;
    r.ItemIndex = Index;
    const size_t start = std::min(Typed.size(), Entry.size());
    // The typed letters keep their case: "be" against "Berlin" gives "berlin" with SelStart 2 and
    // SelLength 4.
    r.Text = Typed + Entry.substr(start, WholeCharacterCount(Entry, start, MaxCompletion));
    r.SelStart = Integer(Typed.size());
    r.SelLength = Integer(r.Text.size()) - r.SelStart;
    return r;
}

}  // namespace

TTypeAheadResult CompleteTypeAhead(const String& Text, Integer Caret, const TStrings& Items, const TStrings* Lookup,
                                   bool CaseSensitive)
{
    const String typed = Text.substr(0, size_t(std::clamp<Integer>(Caret, 0, Integer(Text.size()))));
    // An empty prefix would match the first entry of the list.
    if (typed.empty()) return {};
    const String prefix = CaseSensitive ? typed : AnsiUpperCase(typed);
    if (const Integer i = FirstStartingWith(Items, prefix, CaseSensitive); i >= 0)
        return Completed(typed, Items.Get(i), i);
    if (Lookup) {
        if (const Integer i = FirstStartingWith(*Lookup, prefix, CaseSensitive); i >= 0)
            return Completed(typed, Lookup->Get(i), -1);
    }
    return {};
}

Integer DropDownWidthFor(Integer Width, Integer DropDownCount, const std::vector<Integer>& TextWidths)
{
    const bool scrollBar = Integer(TextWidths.size()) > DropDownCount;
    for (const Integer w : TextWidths) {
        // Width only grows: from 100, a text of 90 gives 115 with a scroll bar, but leaves 100
        // without one.
        if (scrollBar && Width - 25 < w) Width = w + 25;
        if (!scrollBar && Width - 5 < w) Width = w + 8;
    }
    return Width;
}

}  // namespace gw
