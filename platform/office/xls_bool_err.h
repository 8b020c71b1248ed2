// The Boolean and error cells of an .xls workbook's sheets, read from its workbook stream:
// libfreexl hands them over as the integers 1 and 0, an error value and a Boolean alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gw {

struct TXlsBoolErr {
    uint16_t Row = 0;  // from 0
    uint16_t Col = 0;  // from 0
    uint8_t Value = 0;  // the Boolean (0 or 1), or the error's code in the file (0x07 #DIV/0!)
    bool Error = false;
};

// The cells of each sheet the workbook lists, in its order; none when a sheet it lists is no
// worksheet (a chart, a macro sheet: its place among libfreexl's sheets is not sure), is listed
// twice or starts where no part of the stream does.
std::optional<std::vector<std::vector<TXlsBoolErr>>> XlsBoolErrCells(std::string_view Stream);

// The error value text of a code of the file ("#DIV/0!" for 0x07); "#N/A" for one it does not know.
const char* XlsErrorText(uint8_t Code);

}  // namespace gw
