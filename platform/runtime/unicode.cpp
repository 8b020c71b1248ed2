// UTF-8 <-> UTF-16 conversion done by hand: small, strict and without locale dependence.
#include "platform/runtime/unicode.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <type_traits>

namespace gw {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at bytes[i]; returns the number of bytes used (0 when invalid).
size_t decodeOne(std::string_view bytes, size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > bytes.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Writes the code point's bytes at out; returns the end of them.
char* putUtf8(char* out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    char bytes[4];
    out.append(bytes, putUtf8(bytes, cp));
}

}  // namespace

namespace {

// Appends the ASCII units from From on, which are the same in both forms, in one step (large
// texts are mostly ASCII); returns where the run ends.
template <class Units, class Out>
size_t AppendAsciiRun(const Units& In, size_t From, Out& out)
{
    using Unit = std::make_unsigned_t<typename Units::value_type>;
    // Eight bytes at a time while they are all ASCII: a high bit in any unit ends the run.
    constexpr uint64_t HighBits = sizeof(Unit) == 1 ? 0x8080808080808080u : 0xFF80FF80FF80FF80u;
    constexpr size_t PerWord = 8 / sizeof(Unit);
    size_t end = From;
    for (uint64_t word; end + PerWord <= In.size(); end += PerWord) {
        std::memcpy(&word, In.data() + end, sizeof word);
        if (word & HighBits) break;
    }
    while (end < In.size() && static_cast<Unit>(In[end]) < 0x80) ++end;
    if (end == From) return From;
    const size_t at = out.size();
    out.resize(at + (end - From));
    auto* dest = out.data() + at;
    for (size_t k = From; k < end; ++k) *dest++ = static_cast<typename Out::value_type>(In[k]);
    return end;
}

// A lone surrogate that stands for a byte of a file name that is not UTF-8.
constexpr char32_t kEscapedByteBase = 0xDC00;

bool IsEscapedByte(char32_t C) { return C >= kEscapedByteBase + 0x80 && C <= kEscapedByteBase + 0xFF; }

// UTF-8 to UTF-16; a byte of no well-formed sequence becomes U+FFFD or, for a file name, its
// lone surrogate.
void Decode(std::string_view utf8, bool EscapeBytes, String& out)
{
    out.clear();
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        i = AppendAsciiRun(utf8, i, out);
        if (i == utf8.size()) break;
        char32_t cp;
        const size_t used = decodeOne(utf8, i, cp);
        if (used == 0) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            out += static_cast<Char>(EscapeBytes ? kEscapedByteBase + byte : kReplacement);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<Char>(0xD800 + (cp >> 10));
            out += static_cast<Char>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<Char>(cp);
        }
        i += used;
    }
}

String Decode(std::string_view utf8, bool EscapeBytes)
{
    String out;
    Decode(utf8, EscapeBytes, out);
    return out;
}

void Encode(StringView text, bool UnescapeBytes, std::string& out)
{
    for (size_t i = 0; i < text.size(); ++i) {
        i = AppendAsciiRun(text, i, out);
        if (i == text.size()) break;
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (UnescapeBytes && IsEscapedByte(cp)) {
            out += static_cast<char>(cp - kEscapedByteBase);
            continue;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
}

std::string Encode(StringView text, bool UnescapeBytes)
{
    std::string out;
    out.reserve(text.size());
    Encode(text, UnescapeBytes, out);
    return out;
}

}  // namespace

String Utf8ToString(std::string_view utf8) { return Decode(utf8, false); }

void Utf8ToString(std::string_view utf8, String& out) { Decode(utf8, false, out); }

std::string StringToUtf8(StringView text) { return Encode(text, false); }

void AppendUtf8(StringView text, std::string& out) { Encode(text, false, out); }

void TUtf8Writer::Grow(size_t Bytes) { m_bytes.resize(std::max({m_used + Bytes, 2 * m_bytes.size(), size_t(64)})); }

void TUtf8Writer::Append(StringView Text)
{
    // Three bytes a unit at most: a surrogate pair makes four of two units.
    if (m_used + 3 * Text.size() > m_bytes.size()) Grow(3 * Text.size());
    char* out = m_bytes.data() + m_used;
    for (size_t i = 0; i < Text.size(); ++i) {
        // Four ASCII units at a time, the common case.
        while (i + 4 <= Text.size()) {
            uint64_t four;
            std::memcpy(&four, Text.data() + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80u) break;
            out[0] = static_cast<char>(Text[i]);
            out[1] = static_cast<char>(Text[i + 1]);
            out[2] = static_cast<char>(Text[i + 2]);
            out[3] = static_cast<char>(Text[i + 3]);
            out += 4;
            i += 4;
        }
        if (i == Text.size()) break;
        char32_t cp = Text[i];
        if (cp < 0x80) {
            *out++ = static_cast<char>(cp);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (Text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        out = putUtf8(out, cp);
    }
    m_used = static_cast<size_t>(out - m_bytes.data());
}

std::string TUtf8Writer::Take()
{
    m_bytes.resize(m_used);
    m_used = 0;
    return std::move(m_bytes);
}

String FileNameToString(std::string_view Bytes) { return Decode(Bytes, true); }

std::string StringToFileName(StringView Name) { return Encode(Name, true); }

bool IsValidUtf8(std::string_view bytes) { return ValidUtf8Length(bytes) == bytes.size(); }

size_t ValidUtf8Length(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        // Eight ASCII bytes at a time: most of a file is markup.
        uint64_t eight = 0;
        if (i + sizeof eight <= bytes.size()) {
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        char32_t cp;
        const size_t used = decodeOne(bytes, i, cp);
        if (used == 0) break;
        i += used;
    }
    return i;
}

}  // namespace gw
