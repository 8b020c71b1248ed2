// Text files the grid's exports write: saved whole, and appended to in the encoding the file
// already has, so that an append never changes how the earlier lines read.
#pragma once

#include "platform/runtime/text_encoding.h"
#include "platform/runtime/types.h"

#include <optional>

namespace gw {

// A text file as read before lines are appended to it.
struct TExistingText {
    String Text;
    TTextEncoding Encoding = TTextEncoding::Ansi;
    bool Mark = false;
};

// The file's text and encoding: the one its byte-order mark shows; without a mark UTF-8 when
// it holds UTF-8 beyond ASCII, else the 8-bit code page. A missing file is the file system's
// error, or an empty text when MayBeMissing.
TExistingText ReadExistingText(const String& FileName, bool MayBeMissing);

// Text in the 8-bit code page, where a character the code page cannot hold becomes '?'. A file
// without a mark is read as UTF-8 when its bytes are valid UTF-8, so code-page bytes that happen
// to form it ("\u00DF\u00A0" is DF A0) would read back as other characters: such a text goes as
// UTF-8 with its mark instead, holding what the code page kept.
std::string AnsiFileBytes(StringView Text);

// Writes Text in Encoding, with the byte-order mark of a UTF form; the 8-bit code page as
// AnsiFileBytes gives it.
void SaveGridText(const String& FileName, StringView Text, TTextEncoding Encoding);

// Writes the existing text, a line break when it does not end with one, then Lines: in Forced
// when given (with its mark), else as the existing file was (a file in the 8-bit code page, or of
// plain ASCII, as AnsiFileBytes gives the whole).
void SaveAppendedText(const String& FileName, const TExistingText& Existing, StringView Lines,
                      std::optional<TTextEncoding> Forced);

}  // namespace gw
