// The Boolean and error cells of an .xls workbook's sheets, found by walking the workbook stream's
// records: the sheets listed in the globals and the records of each sheet from its start to its end.
#include "platform/office/xls_bool_err.h"

#include <map>
#include <set>

namespace gw {

namespace {

constexpr uint32_t BofRecord = 0x0809, EofRecord = 0x000A, BoundSheetRecord = 0x0085, BoolErrRecord = 0x0205;

uint32_t Get16(std::string_view B, std::size_t At)
{
    return At + 2 <= B.size() ? uint32_t(uint8_t(B[At])) | uint32_t(uint8_t(B[At + 1])) << 8 : 0;
}
uint32_t Get32(std::string_view B, std::size_t At) { return Get16(B, At) | Get16(B, At + 2) << 16; }

}  // namespace

std::optional<std::vector<std::vector<TXlsBoolErr>>> XlsBoolErrCells(std::string_view Stream)
{
    // One pass over the records, whatever the sheets listed claim: each part from a start record to
    // its end (a chart inside a sheet has a start and an end of its own, its records not the
    // sheet's) by where it starts, the globals (at 0) listing the sheets.
    std::map<std::size_t, std::vector<TXlsBoolErr>> parts;
    std::vector<TXlsBoolErr>* part = nullptr;
    std::size_t partStart = 0;
    std::vector<uint32_t> listed;
    bool worksheets = true;
    int depth = 0;
    for (std::size_t at = 0; at + 4 <= Stream.size();) {
        const uint32_t type = Get16(Stream, at), length = Get16(Stream, at + 2);
        const std::string_view body = Stream.substr(at + 4, length);
        if (type == BofRecord && depth++ == 0) {
            part = &parts[at];
            partStart = at;
        } else if (type == EofRecord && depth > 0 && --depth == 0) {
            part = nullptr;
        } else if (depth == 1 && part && type == BoundSheetRecord && partStart == 0) {
            worksheets = worksheets && body.size() >= 6 && body[5] == 0;
            listed.push_back(Get32(body, 0));
        } else if (depth == 1 && part && type == BoolErrRecord && body.size() >= 8) {
            part->push_back(TXlsBoolErr{.Row = uint16_t(Get16(body, 0)),
                                        .Col = uint16_t(Get16(body, 2)),
                                        .Value = uint8_t(body[6]),
                                        .Error = body[7] != 0});
        }
        at += 4 + length;
    }
    if (!worksheets) return std::nullopt;
    std::vector<std::vector<TXlsBoolErr>> sheets;
    std::set<uint32_t> taken;
    for (const uint32_t start : listed) {
        // A part listed twice is no sound workbook's: each part's cells go out once.
        const auto found = parts.find(start);
        if (start == 0 || found == parts.end() || !taken.insert(start).second) return std::nullopt;
        sheets.push_back(std::move(found->second));
    }
    return sheets;
}

const char* XlsErrorText(uint8_t Code)
{
    switch (Code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
    }
}

}  // namespace gw
