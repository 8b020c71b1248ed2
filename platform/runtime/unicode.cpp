// UTF-8 <-> UTF-16 conversion done by hand: small, strict and without locale dependence.
#include "platform/runtime/unicode.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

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

namespace {

// Writes the unit at I (with the next one when the two are a surrogate pair, I then left on the
// second) as UTF-8; a lone surrogate as U+FFFD.
char* PutUnit(StringView Text, size_t& I, char* Out)
{
    char32_t cp = Text[I];
    if (cp < 0x80) {
        *Out++ = static_cast<char>(cp);
        return Out;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (Text[I + 1] - 0xDC00);
        ++I;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        cp = kReplacement;
    }
    return putUtf8(Out, cp);
}

// Four ASCII units as their four bytes.
char* PutAscii4(const Char* In, char* Out)
{
    for (int k = 0; k < 4; ++k) Out[k] = static_cast<char>(In[k]);
    return Out + 4;
}

// Whether one of the four UTF-16 units in Word is Unit.
bool HoldsUnit(uint64_t Word, Char Unit)
{
    const uint64_t x = Word ^ (0x0001000100010001u * Unit);
    return ((x - 0x0001000100010001u) & ~x & 0x8000800080008000u) != 0;
}

}  // namespace

void TUtf8Writer::Flush()
{
    m_bytes.append(m_chunk, m_used);
    m_used = 0;
}

void TUtf8Writer::Append(StringView Text)
{
    while (!Text.empty()) {
        // Three bytes a unit at most: a surrogate pair makes four of two units. A slice never
        // ends between the two units of a pair.
        size_t slice = std::min(Text.size(), (ChunkBytes - m_used) / 3);
        if (slice < Text.size() && slice > 0 && Text[slice - 1] >= 0xD800 && Text[slice - 1] <= 0xDBFF) --slice;
        if (slice == 0) {
            Flush();
            continue;
        }
        char* out = m_chunk + m_used;
        for (size_t i = 0; i < slice; ++i) {
            // Four ASCII units at a time, the common case.
            while (i + 4 <= slice) {
                uint64_t four;
                std::memcpy(&four, Text.data() + i, sizeof four);
                if (four & 0xFF80FF80FF80FF80u) break;
                out = PutAscii4(Text.data() + i, out);
                i += 4;
            }
            if (i == slice) break;
            out = PutUnit(Text.substr(0, slice), i, out);
        }
        m_used = static_cast<size_t>(out - m_chunk);
        Text.remove_prefix(slice);
    }
}

bool TUtf8Writer::AppendWithout(StringView Text, Char A, Char B, Char C)
{
    if (3 * Text.size() > ChunkBytes - m_used) {
        // A text longer than a chunk is looked through first and then converted.
        if (3 * Text.size() > ChunkBytes) {
            for (const Char u : Text)
                if (u == A || u == B || u == C) return false;
            Append(Text);
            return true;
        }
        Flush();
    }
    char* out = m_chunk + m_used;
    size_t i = 0;
    // Four ASCII units at a time, the common case.
    for (; i + 4 <= Text.size(); i += 4) {
        uint64_t four;
        std::memcpy(&four, Text.data() + i, sizeof four);
        if (HoldsUnit(four, A) || HoldsUnit(four, B) || HoldsUnit(four, C)) return false;
        if (four & 0xFF80FF80FF80FF80u) break;
        out = PutAscii4(Text.data() + i, out);
    }
    for (; i < Text.size(); ++i) {
        const Char u = Text[i];
        if (u == A || u == B || u == C) return false;
        out = PutUnit(Text, i, out);
    }
    m_used = static_cast<size_t>(out - m_chunk);
    return true;
}

std::string TUtf8Writer::Take()
{
    Flush();
    return std::exchange(m_bytes, std::string());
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
