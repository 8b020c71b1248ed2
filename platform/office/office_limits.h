// The bounds of what the office stand-ins read or hand out at once.
#pragma once

#include <cstddef>

namespace gw {

// The cells of one range's values (a sheet's block, a read .xls sheet): a bound on memory that
// a file's claims cannot push past.
constexpr std::size_t MaxRangeCells = std::size_t(1) << 23;
// The cells that the sheets of an .xls file claim together (libfreexl takes 16 bytes for each
// before a value is read).
constexpr std::size_t MaxXlsClaimedCells = 4 * MaxRangeCells;
// A value of a database query at most, in bytes: SQLite refuses to make a larger one (a file's view
// can make a gigabyte from nothing), so a query that would fails.
constexpr int MaxDatabaseValueBytes = 64 << 20;
// A document table's rows and columns at most.
constexpr int MaxTableRows = 1 << 20;
constexpr int MaxTableCols = 1 << 14;

}  // namespace gw
