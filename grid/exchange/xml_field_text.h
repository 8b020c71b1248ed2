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

// A field's text as the file carries it: "&" as "$amp;" (read back as "&"), a "$" that starts
// "$amp;" or "$#36;" as "$#36;" (read back as "$", so a typed mark stays as typed), ">", "<" and
// the double quote as their entities, a CR as "&#13;" (a parser turns a bare CR into LF) and the
// control characters XML 1.0 cannot carry (C0 but tab, LF and CR; U+FFFE, U+FFFF; a lone
// surrogate) left out.
String EscapeXmlField(StringView Text);
// The reverse of the entities, "$amp;" and "$#36;" (the parser has read the references already).
String UnescapeXmlField(String Text);

// The field of a cell: with QuoteEmpty an empty text goes as the empty cell's mark (two double
// quotes), and a text that is those two quotes in the form only a typed one has (its first quote
// as the entity the read resolves), so that it does not read back empty.
String XmlCellField(StringView Text, bool QuoteEmpty);
// The text a cell's field as the parser read it stands for: with QuoteEmpty the empty cell's mark
// (as written, or with its quotes as entities) is an empty text.
String XmlCellText(String Read, bool QuoteEmpty);

// Whether Name can stand as an element name in a file of that encoding (an XML name whose
// characters the encoding holds: element names cannot be written as references).
bool IsXmlElementName(StringView Name, TXmlFileEncoding Encoding);

// Appends Text in the encoding; a character the encoding lacks as a numeric reference.
void AppendXmlBytes(std::string& Bytes, StringView Text, TXmlFileEncoding Encoding);

}  // namespace gw
