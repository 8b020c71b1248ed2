// Spreadsheet cell references as the workbook files write them ("AB12": column letters, then the
// row) and the escapes of characters that XML cannot carry in a sheet's strings (_xHHHH_).
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <string_view>

namespace gw {

// The largest sheet a workbook file may describe.
constexpr Integer MaxSheetRows = 1048576;
constexpr Integer MaxSheetCols = 16384;

struct TSheetCell {
    Integer Row = 0;  // 1-based
    Integer Col = 0;  // 1-based
};

// A block of cells, bounds included.
struct TSheetBlock {
    TSheetCell First;
    TSheetCell Last;
    Integer Rows() const { return Last.Row - First.Row + 1; }
    Integer Cols() const { return Last.Col - First.Col + 1; }
};

// "AB12", "$AB$12"; false for anything else or outside the sheet.
bool ParseCellReference(std::string_view Text, TSheetCell& Cell);
// "B2:D5", "$C$4" (one cell): false for anything else.
bool ParseBlockReference(std::string_view Text, TSheetBlock& Block);
std::string ColumnLetters(Integer Col);
std::string CellReference(TSheetCell Cell);
// The absolute form the application reports: "$B$2:$D$5", or "$C$4" for one cell.
String AbsoluteAddress(const TSheetBlock& Block);

// A formula's text with its relative references (A1, the A of $A1, column and row ranges) moved
// by that many rows and columns, as a formula copied that far reads; text in quotes, function
// names, sheet names and structured references stay. A reference moved off the sheet is #REF!.
std::string ShiftFormulaReferences(std::string_view Formula, Integer Rows, Integer Cols);

// Whether an XML 1.0 part can hold the character at all, as itself or as a reference.
bool XmlCanHold(Char c);

// Text to a sheet string and back: characters XML 1.0 cannot hold, and the underscore of a text
// that would read as an escape ("_x0041_"), become _xHHHH_; unpaired surrogates become U+FFFD.
std::string EscapeSheetText(StringView Text);
// The same appended to Out; with Markup also as XML character data, as the tree's writer writes
// it: &, <, > and the carriage return (which a reader would take for a line feed) as references.
void AppendSheetText(std::string& Out, StringView Text, bool Markup);
String UnescapeSheetText(std::string_view Utf8);

// The error values a cell can hold, by the stand-in's codes, and back.
String ErrorValueText(int32_t Code);
int32_t ErrorValueCode(std::string_view Text);

}  // namespace gw
