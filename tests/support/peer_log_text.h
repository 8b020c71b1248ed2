// How the peer programs of the drag tests between programs write data into their logs, shared by
// the peers and the tests that read those logs: CR and LF as \r and \n; other control bytes,
// bytes beyond ASCII and the backslash as \xNN.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace gw::test {

inline std::string PeerEscaped(const unsigned char* Data, std::size_t Length)
{
    std::string out;
    for (std::size_t i = 0; i < Length; ++i) {
        const unsigned char c = Data[i];
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c >= 0x7F || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace gw::test
