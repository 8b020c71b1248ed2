// Fuzz target: arbitrary text made XHTML. What comes out is ASCII, made again it stays as it is,
// and it is well-formed content by XML's rules: every tag closed in order, names and quoted
// values of XML's form with no attribute twice, "&" only in references XML knows, no ">" or "<"
// in text, comments without "--" inside.
#include "fuzz/fuzz_support.h"

#include "grid/exchange/xhtml_text.h"

#include <algorithm>
#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;

bool NameStart(Char C) { return (C >= u'a' && C <= u'z') || C == u'_'; }
bool NameChar(Char C) { return NameStart(C) || (C >= u'0' && C <= u'9') || C == u'-' || C == u'.'; }

// The length of the name at At (lower-case letters only, no namespace prefix but "xml:" on an
// attribute), 0 for none.
size_t NameLength(StringView T, size_t At, bool Attribute = false)
{
    const size_t from = Attribute && T.substr(At).starts_with(u"xml:") ? At + 4 : At;
    if (from >= T.size() || !NameStart(T[from])) return 0;
    size_t end = from + 1;
    while (end < T.size() && NameChar(T[end])) ++end;
    return end - At;
}

// The length of the reference at At ("&" included), 0 when XML has none of that form.
size_t ReferenceLength(StringView T, size_t At)
{
    for (StringView own : {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&apos;"})
        if (T.substr(At).starts_with(own)) return own.size();
    size_t end = At + 2;
    if (!T.substr(At).starts_with(u"&#")) return 0;
    while (end < T.size() && T[end] >= u'0' && T[end] <= u'9') ++end;
    return end > At + 2 && end < T.size() && T[end] == u';' ? end + 1 - At : 0;
}

// The units of the tag at At (which is "<"), failing on anything XML refuses.
size_t CheckTag(StringView T, size_t At, std::vector<String>& Open)
{
    const bool end = T.substr(At).starts_with(u"</");
    size_t at = At + (end ? 2 : 1);
    const size_t n = NameLength(T, at);
    if (n == 0) Fail("a tag without a name of XML's form");
    const String name(T.substr(at, n));
    at += n;
    std::vector<String> names;
    while (!end && at < T.size() && T[at] == u' ') {
        const size_t a = NameLength(T, ++at, true);
        if (a == 0) break;
        const String attribute(T.substr(at, a));
        if (std::find(names.begin(), names.end(), attribute) != names.end()) Fail("an attribute written twice");
        names.push_back(attribute);
        at += a;
        if (!T.substr(at).starts_with(u"=\"")) Fail("an attribute without a quoted value");
        for (at += 2; at < T.size() && T[at] != u'"'; ++at) {
            if (T[at] == u'<') Fail("a '<' in a value");
            if (T[at] == u'&') {
                const size_t r = ReferenceLength(T, at);
                if (r == 0) Fail("an '&' in a value that starts no reference");
                at += r - 1;
            }
        }
        if (at >= T.size()) Fail("a value without its closing quote");
        ++at;
    }
    if (!end && T.substr(at).starts_with(u"/>")) return at + 2 - At;
    if (at >= T.size() || T[at] != u'>') Fail("a tag not ended by '>'");
    if (!end) {
        Open.push_back(name);
    } else {
        if (Open.empty() || Open.back() != name) Fail("an end tag of no element open last");
        Open.pop_back();
    }
    return at + 1 - At;
}

void CheckWellFormed(StringView T)
{
    std::vector<String> open;
    for (size_t at = 0; at < T.size();) {
        const Char c = T[at];
        if (c >= 0x80) Fail("a character beyond ASCII");
        if (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') Fail("a character XML refuses");
        if (c == u'>') Fail("a '>' in text");
        if (c == u'&') {
            const size_t r = ReferenceLength(T, at);
            if (r == 0) Fail("an '&' that starts no reference");
            at += r;
        } else if (T.substr(at).starts_with(u"<!--")) {
            const size_t close = T.find(u"-->", at + 4);
            if (close == StringView::npos) Fail("a comment without its end");
            const StringView inside = T.substr(at + 4, close - at - 4);
            if (inside.find(u"--") != StringView::npos || inside.ends_with(u'-')) Fail("a comment XML refuses");
            at = close + 3;
        } else if (c == u'<') {
            at += CheckTag(T, at, open);
        } else {
            ++at;
        }
    }
    if (!open.empty()) Fail("an element left open");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536) return 0;
    const String text = gw::fuzz::FuzzText(gw::fuzz::Bytes(data, size));
    const String xhtml = XhtmlText(text);
    if (XhtmlText(xhtml) != xhtml) Fail("made again, the XHTML changes");
    // Declarations and instructions are kept before the first element only: inside one they
    // are left out, so the text wrapped in an element is content and nothing else.
    CheckWellFormed(XhtmlText(u"<r>" + text + u"</r>"));
    return 0;
}
