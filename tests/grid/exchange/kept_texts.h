// What the grid's text formats keep of a text, as the round-trip test and fuzz target expect it
// back: CSV every line break as CR LF, XML none of the characters an XML file cannot carry.
#pragma once

#include "platform/runtime/types.h"

namespace gw::test {

// Every line break - CR LF, a lone CR or LF, and CSV's own vertical tab - as CR LF.
inline String CsvKept(const String& T)
{
    String out;
    for (size_t i = 0; i < T.size(); ++i) {
        if (T[i] == u'\r' || T[i] == u'\n' || T[i] == 11) {
            out += u"\r\n";
            if (T[i] == u'\r' && i + 1 < T.size() && T[i + 1] == u'\n') ++i;
        } else {
            out += T[i];
        }
    }
    return out;
}

// Without the control characters other than TAB, LF and CR, unpaired surrogates, U+FFFE and
// U+FFFF.
inline String XmlKept(const String& T)
{
    const auto high = [](Char C) { return C >= 0xD800 && C <= 0xDBFF; };
    const auto low = [](Char C) { return C >= 0xDC00 && C <= 0xDFFF; };
    String out;
    for (size_t i = 0; i < T.size(); ++i) {
        const Char c = T[i];
        if (high(c) && i + 1 < T.size() && low(T[i + 1])) {
            out += c;
            out += T[++i];
        } else if (c == 9 || c == 10 || c == 13 || (c >= 0x20 && !high(c) && !low(c) && c != 0xFFFE && c != 0xFFFF)) {
            out += c;
        }
    }
    return out;
}

}  // namespace gw::test
