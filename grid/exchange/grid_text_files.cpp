// Text files the grid's exports write and append to.
#include "grid/exchange/grid_text_files.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/files.h"

#include <algorithm>

namespace gw {

// Loads a text file along with the encoding and mark it was found in, and saves texts through one
// helper that builds the bytes and one atomic write. An append rewrites the whole file: the record
// read beforehand is passed back with the new lines. Unless another encoding is forced, that
// record decides the form of the result.
TExistingText ReadExistingText(const String& FileName, bool MayBeMissing)
{
    TExistingText existing;
    if (MayBeMissing && !FileExists(FileName)) return existing;
    const std::string bytes = FileToBytes(FileName);
    existing.Text = DecodeTextBytes(bytes, &existing.Encoding);
    existing.Mark = ByteOrderMark(bytes).has_value();
    // Plain ASCII reads alike in every form: it stays in the 8-bit code page.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<uint8_t>(b) < 0x80; });
    if (!existing.Mark && ascii) existing.Encoding = TTextEncoding::Ansi;
    return existing;
}

std::string AnsiFileBytes(StringView Text)
{
    std::string ansi = EncodeTextBytes(Text, TTextEncoding::Ansi, false);
    if (ReadsBackAsAnsi(ansi)) return ansi;
    // Encodes the code-page bytes decoded again, not Text, so a character already turned into '?'
    // stays '?' in both forms.
    return EncodeTextBytes(DecodeBytesAs(ansi, TTextEncoding::Ansi), TTextEncoding::Utf8, true);
}

namespace {

std::string FileBytes(StringView Text, TTextEncoding Encoding, bool Mark)
{
    return Encoding == TTextEncoding::Ansi && !Mark ? AnsiFileBytes(Text) : EncodeTextBytes(Text, Encoding, Mark);
}

}  // namespace

void SaveGridText(const String& FileName, StringView Text, TTextEncoding Encoding)
{
    WriteFileAtomic(FileName, FileBytes(Text, Encoding, Encoding != TTextEncoding::Ansi));
}

void SaveAppendedText(const String& FileName, const TExistingText& Existing, StringView Lines,
                      std::optional<TTextEncoding> Forced)
{
    String text = Existing.Text;
    // A lone CR or LF at the end counts as a line break, and an empty text gets none, so a new
    // file does not open with a blank line.
    if (!text.empty() && text.back() != u'\n' && text.back() != u'\r') text += u"\r\n";
    text += Lines;
    if (Forced)
        SaveGridText(FileName, text, *Forced);
    else
        WriteFileAtomic(FileName, FileBytes(text, Existing.Encoding, Existing.Mark));
}

}  // namespace gw
