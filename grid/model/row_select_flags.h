// The string grid's disjunct row flags, one byte per row: whether the row is selected, and whether
// it stands in the list of selected rows besides.
#pragma once

#include <cstdint>

namespace gw::detail {

// A set row flag tells besides whether its row stands in the list of selected rows: a fixed row's
// flag does not list it, and the flag keeps saying so when rows move or the fixed rows change.
// The row flags move with their rows wherever the list's entries do, so the list holds a row
// exactly while its flag is ListedRow, and neither selecting nor deselecting searches it.
enum TRowFlag : uint8_t { NoRowFlag, ListedRow, UnlistedRow };

}  // namespace gw::detail
