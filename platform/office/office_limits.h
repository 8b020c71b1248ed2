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
// A query's time at most for one step (its Open or a MoveNext), in milliseconds of the program's tick
// count, as the data access objects' command timeout: a file's views can recurse without end or nest
// into a query that takes hours, which would hang the program.
constexpr unsigned MaxDatabaseQueryMilliseconds = 30000;
// How long a read waits for another program's write to a database to end, in milliseconds, before
// it fails as locked: a program that writes holds its lock for a moment, and a read that failed at
// once would make the user try again by hand.
constexpr int MaxDatabaseLockWaitMilliseconds = 5000;
// What SQLite's heap may grow by while it prepares a query, in bytes: views that nest expand a short
// query into as many terms as they like, built without a look at the time (a wide query takes well
// under a megabyte).
constexpr long long MaxDatabasePrepareBytes = 8 << 20;
// A document table's rows and columns at most.
constexpr int MaxTableRows = 1 << 20;
constexpr int MaxTableCols = 1 << 14;

}  // namespace gw
