// The grid's side of spreadsheet addresses: column names (base 26 by letters: 1 is A, 26 Z, 27
// AA, 703 AAA) and the used-range address a spreadsheet application reports ("$B$2:$D$5", one
// cell "$C$4", whole rows "$3:$7"), taken apart into the four bounds the import works with.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

// The letters of column Number (from 1); empty below 1.
String OfficeColumnName(Integer Number);
// The column of a name of upper-case letters, every letter read; -1 for an empty name, any
// other character, or a column beyond the integer range.
Integer OfficeColumnNumber(StringView Name);

// The bounds of a used range; a part that cannot be read is -1.
struct TOfficeRange {
    Integer FirstCol = -1;
    Integer FirstRow = -1;
    Integer LastCol = -1;
    Integer LastRow = -1;
    // The address named one cell (no ":").
    bool SingleCell = false;
    // Every bound could be read, and the last lies at or after the first.
    bool Readable() const;
};

TOfficeRange ParseOfficeRange(StringView Address);
// "B2:D5" (A1 style without "$"); a bound below 1 gives an empty name or a number below 1 as it is.
String OfficeRangeAddress(Integer FirstCol, Integer FirstRow, Integer LastCol, Integer LastRow);

}  // namespace gw
