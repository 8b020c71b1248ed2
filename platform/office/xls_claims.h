// What an .xls file's sheets claim, found before libfreexl reads it: libfreexl makes room for
// every cell that a sheet's dimensions record claims (or, without one, that its cells reach), at
// once and again for every such record, so that a file of a few kilobytes could make it take
// gigabytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

// The cells that the dimensions records of the compound file's workbook streams ("Workbook",
// "Book") claim, added up with the block from the first cell to the furthest row and column that
// each sheet's cells reach (each record as the larger of its two layouts, every record counted,
// streams read sector by sector as their chains run, whatever size they declare). 0 for bytes that
// are no compound file; none for a damaged one: an allocation table
// of sectors it does not have, a chain that runs in a circle, through the same sectors again and
// again, or to an end other than the end mark, a directory entry whose name is longer than its field,
// shared strings or a text cell that claim more than their records hold, a sheet of two dimensions
// records, a dimensions or cell record too short to say where it lies.
std::optional<uint64_t> XlsClaimedCells(std::string_view File);

// The bytes of the compound file's first workbook stream as its entry declares them; none for bytes
// that are no compound file, hold none or whose chains cannot be followed.
std::optional<std::string> XlsWorkbookStream(std::string_view File);

}  // namespace gw
