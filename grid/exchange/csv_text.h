// The grid's delimited text without the grid: how one cell text is written as a field, which
// delimiter a text most likely uses, and the reading of a text record by record.
//
// A record is one line, unless a quoted field runs on over line ends to its closing quote: then
// the record continues after that quote, and each line break inside the field reads as CR LF.
#pragma once

#include "platform/runtime/types.h"

#include <vector>

namespace gw {

struct TCsvDialect {
    // The field delimiter; 0 means a comma for writing and no delimiter (one field per record)
    // for reading.
    Char Delimiter = 0;
    bool AlwaysQuotes = false;
    bool QuoteEmptyCells = true;
    // "^" for an empty field, "~" for a line break, no quotes around a field with the delimiter.
    bool JavaCSV = false;
    // Texts go to the OEM code page on writing.
    bool OemConvert = false;
};

// Appends the field for Text to Line (the delimiter before it is the caller's).
void AppendCsvField(String& Line, StringView Text, const TCsvDialect& Dialect);

// The ten candidates, in the order they are preferred: , ; # TAB | @ * - + &.
// The delimiter the first two lines share (0: none found).
Char GuessCsvDelimiter(StringView FirstLine, StringView SecondLine);

// The first Count lines of a text, cut at CR, LF or CR LF.
std::vector<StringView> FirstTextLines(StringView Text, size_t Count);

// Reads a whole text record by record, parsing by position.
class TCsvReader {
public:
    // Text must outlive the reader.
    TCsvReader(StringView Text, const TCsvDialect& Dialect) : m_text(Text), m_dialect(Dialect) {}

    bool AtEnd() const { return m_at >= m_text.size(); }
    // The next record's fields into Fields[0 .. n - 1], n returned (Fields keeps its strings for
    // reuse). Leading blanks of a field are skipped (never the last unit of a line), a quoted
    // field has its doubled quotes collapsed, a line that ends with the delimiter gives an empty
    // field after it, an empty line none at all; the dialect's line-break escapes are decoded.
    size_t ReadRecord(std::vector<String>& Fields);
    // Whether the last record read ended with the delimiter: its last field is the empty one after
    // it, which empties a cell but asks for no column of its own.
    bool LastFieldTrails() const { return m_trailing; }
    // Reads and drops the next record.
    void SkipRecord();
    // The records left, counted without moving.
    size_t CountRecords() const;

private:
    size_t LineEnd(size_t From) const;
    size_t FindDelimiter(size_t From, size_t End) const;
    size_t SkipBlanks(size_t From, size_t End) const;
    size_t ClosingQuote(size_t From) const;
    // Whether the field ended at a delimiter.
    bool QuotedField(size_t& At, size_t& End, String& Field) const;
    void DecodeEscapes(String& Field) const;

    StringView m_text;
    TCsvDialect m_dialect;
    size_t m_at = 0;
    bool m_trailing = false;
};

}  // namespace gw
