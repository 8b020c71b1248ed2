// Conversions between the program's UTF-16 text and UTF-8 at the system's boundaries.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <string_view>

namespace gw {

// UTF-8 bytes to UTF-16. Invalid sequences become U+FFFD, one per bad byte.
String Utf8ToString(std::string_view utf8);
// The same into out, whose memory is used again: for reading many texts one after another.
void Utf8ToString(std::string_view utf8, String& out);

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string StringToUtf8(StringView text);
// The same appended to out: for writing many texts into one buffer.
void AppendUtf8(StringView text, std::string& out);

// A UTF-8 text made of many UTF-16 pieces, each converted as StringToUtf8 converts it: a large
// text of many short pieces (a grid's cells) written with room made ahead, where AppendUtf8 grows
// its string by every piece.
class TUtf8Writer {
public:
    // The bytes gathered before they are handed on to the text: encoding into a small buffer
    // that stays in the cache and appending it whole spares the text a pass of zeroing room
    // ahead of the encoder.
    static constexpr size_t ChunkBytes = 16384;

    void Append(StringView Text);
    // Appends the text unless it holds one of the three units: then nothing is written and the
    // answer is false. One pass looks for them while it converts.
    bool AppendWithout(StringView Text, Char A, Char B, Char C);
    // One ASCII character (a separator).
    void Append(char C)
    {
        if (m_used == ChunkBytes) Flush();
        m_chunk[m_used++] = C;
    }
    // The text written; the writer starts empty again.
    std::string Take();

private:
    void Flush();

    std::string m_bytes;  // the text handed on so far
    size_t m_used = 0;    // bytes in the chunk
    char m_chunk[ChunkBytes];
};

// A file name is bytes on this system, and they need not be UTF-8. Every byte that is not part
// of a well-formed UTF-8 sequence becomes the lone surrogate U+DC80 + (byte - 0x80) (such a byte
// is never below 0x80), so that the name comes back byte for byte: every name the program lists
// opens the same file. What is shown of such a name (StringToUtf8) has U+FFFD in its place.
String FileNameToString(std::string_view Bytes);
// The bytes of a file name: UTF-8, with each lone surrogate U+DC80 .. U+DCFF back as its byte
// (any other lone surrogate as U+FFFD).
std::string StringToFileName(StringView Name);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, <= U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The length of the longest well-formed UTF-8 start of the bytes: where the first fault lies.
size_t ValidUtf8Length(std::string_view bytes);

// Short spelling for the many places that need a String from a narrow ASCII/UTF-8 literal.
inline String S(std::string_view utf8) { return Utf8ToString(utf8); }

}  // namespace gw
