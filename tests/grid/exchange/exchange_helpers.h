// Small aids the exchange tests share: a text as the UTF-16 bytes files and streams hold, and a
// grid's stored texts as one line to compare.
#pragma once

#include "grid/model/ext_string_grid.h"
#include "platform/runtime/unicode.h"

#include <string>
#include <string_view>

namespace gw::test {

// UTF-16 little-endian bytes of a text.
inline std::string Utf16(std::u16string_view Text)
{
    std::string bytes;
    for (const char16_t unit : Text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// "<cols>x<rows>:" and every stored text over the store's columns, rows "/", cells "|".
inline std::string StoredTexts(TExtStringGrid& G)
{
    std::string s = std::to_string(G.ColCount()) + "x" + std::to_string(G.RowCount()) + ":";
    for (Integer r = 0; r < G.RowCount(); ++r) {
        if (r > 0) s += "/";
        for (Integer c = 0; c < G.TotalColCount(); ++c) s += (c > 0 ? "|" : "") + StringToUtf8(G.GetGridCell(c, r));
    }
    return s;
}

// The grid's rows from row 0 as "a|b|c/d|e|f" over its column count, as shown.
inline std::string ShownTexts(TExtStringGrid& G)
{
    std::string s;
    for (Integer r = 0; r < G.RowCount(); ++r) {
        if (r > 0) s += "/";
        for (Integer c = 0; c < G.ColCount(); ++c) s += (c > 0 ? "|" : "") + StringToUtf8(G.GetCellsEx(c, r));
    }
    return s;
}

}  // namespace gw::test
