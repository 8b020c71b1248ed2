// Fuzz target: the grid drop-downs' auto-completion and prefix search over typed text. The input
// is a header of two bytes (caret, flags), then lookup entries separated by NUL bytes, the last
// piece being the edit text. A completion must keep what was typed before the caret, add at most
// 255 characters of the entry it names, and name an entry that starts with the typed text by the
// case rule; the prefix search must name an entry that starts with the search text.
#include "fuzz/fuzz_support.h"

#include "dropdown/grid_drop_down_rules.h"
#include "platform/runtime/strings.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

bool StartsWithFolded(const String& Text, const String& Start, bool Exact)
{
    const String t = Exact ? Text : AnsiUpperCase(Text);
    const String s = Exact ? Start : AnsiUpperCase(Start);
    return !s.empty() && t.compare(0, s.size(), s) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const Integer caret = data[0];
    const bool matchCase = (data[1] & 1) != 0;
    std::string_view rest = gw::fuzz::Bytes(data + 2, size - 2);
    std::vector<String> pieces;
    for (size_t at = 0;;) {
        const size_t end = rest.find('\0', at);
        pieces.push_back(gw::fuzz::FuzzText(rest.substr(at, end == std::string_view::npos ? end : end - at)));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    const String text = pieces.back();
    pieces.pop_back();
    TStringList lookup;
    for (const String& p : pieces) lookup.Add(p);

    const auto completion = GridDropDownRules::Complete(lookup, text, caret, matchCase);
    const String typed = text.substr(0, std::min<size_t>(size_t(caret), text.size()));
    if (completion) {
        if (completion->Text.compare(0, typed.size(), typed) != 0) Fail("the typed text is not kept");
        if (completion->Typed != Integer(typed.size())) Fail("the typed length is wrong");
        if (completion->Text.size() > typed.size() + 255) Fail("a tail longer than 255 characters");
        if (completion->Entry >= 0 && !StartsWithFolded(lookup.Strings(completion->Entry), typed, matchCase))
            Fail("the entry does not start with the typed text");
        if (completion->Entry < 0 && completion->Text != typed) Fail("no entry, yet more than the typed text");
    }
    const auto found = GridDropDownRules::FindPrefix(
        lookup.Count(), [&](Integer i) { return lookup.Strings(i); }, text, matchCase);
    if (found && !StartsWithFolded(lookup.Strings(*found), text, matchCase)) Fail("a search names a wrong entry");
    return 0;
}
