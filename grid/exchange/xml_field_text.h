// The grid's flat XML files without the grid: the escaping of a field's text, the encodings a
// file is written in, element names, and the text's way back when it is read.
#pragma once

#include "platform/runtime/types.h"

#include <optional>
#include <string>

namespace gw {

// The encodings the XML files are written in; the platform's XML reader decodes both.
enum class TXmlFileEncoding { Latin1, Utf8 };

// "ISO-8859-1" or "UTF-8", letter case ignored; nothing for any other name.
std::optional<TXmlFileEncoding> XmlFileEncoding(StringView Name);

// A field's text as the file carries it: "&" as "$amp;" (read back as "&"), ">", "<" and the
// double quote as their entities, a CR as "&#13;" (a parser turns a bare CR into LF) and the
// control characters XML 1.0 cannot carry (C0 but tab, LF and CR; U+FFFE, U+FFFF; a lone
// surrogate) left out.
String EscapeXmlField(StringView Text);
// The reverse of the entities and "$amp;" (the parser has read the references already).
String UnescapeXmlField(String Text);

// Whether Name can stand as an element name in a file of that encoding (an XML name whose
// characters the encoding holds: element names cannot be written as references).
bool IsXmlElementName(StringView Name, TXmlFileEncoding Encoding);

// Appends Text in the encoding; a character the encoding lacks as a numeric reference.
void AppendXmlBytes(std::string& Bytes, StringView Text, TXmlFileEncoding Encoding);

}  // namespace gw
