// Small .xls workbooks made byte by byte for the .xls reader's tests and its fuzz target: BIFF8
// records and the compound file that carries them as its "Workbook" stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw::test::xls {

inline void Put16(std::string& Out, uint32_t Value)
{
    Out.push_back(char(Value & 0xFF));
    Out.push_back(char((Value >> 8) & 0xFF));
}

inline void Put32(std::string& Out, uint32_t Value)
{
    Put16(Out, Value & 0xFFFF);
    Put16(Out, Value >> 16);
}

inline void Put64(std::string& Out, uint64_t Value)
{
    Put32(Out, uint32_t(Value));
    Put32(Out, uint32_t(Value >> 32));
}

// One record: its type, its length, its body.
inline std::string Record(uint16_t Type, std::string_view Body)
{
    std::string out;
    Put16(out, Type);
    Put16(out, uint32_t(Body.size()));
    out.append(Body);
    return out;
}

// The start of the workbook's globals (Kind 0x0005) or of a sheet (0x0010).
inline std::string Bof(uint16_t Kind)
{
    std::string body;
    Put16(body, 0x0600);
    Put16(body, Kind);
    Put16(body, 0x0DBB);
    Put16(body, 0x07CC);
    Put32(body, 0);
    Put32(body, 0x06);
    return Record(0x0809, body);
}

inline std::string Eof() { return Record(0x000A, {}); }

// The rows first to last + 1 and the columns first to last + 1 that the sheet says it uses.
inline std::string Dimension(uint32_t RowEnd, uint16_t ColEnd)
{
    std::string body;
    Put32(body, 0);
    Put32(body, RowEnd);
    Put16(body, 0);
    Put16(body, ColEnd);
    Put16(body, 0);
    return Record(0x0200, body);
}

// A number in the cell, shown through the cell format (XF record) of index Xf.
inline std::string Number(uint16_t Row, uint16_t Col, double Value, uint16_t Xf = 0)
{
    std::string body;
    Put16(body, Row);
    Put16(body, Col);
    Put16(body, Xf);
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof Value);
    __builtin_memcpy(&bits, &Value, sizeof bits);
    Put64(body, bits);
    return Record(0x0203, body);
}

// A Boolean (Value 0 or 1) or, with Error, an error value of that code (0x07 #DIV/0!, 0x2A #N/A).
inline std::string BoolErr(uint16_t Row, uint16_t Col, uint8_t Value, bool Error)
{
    std::string body;
    Put16(body, Row);
    Put16(body, Col);
    Put16(body, 0);
    body.push_back(char(Value));
    body.push_back(Error ? 1 : 0);
    return Record(0x0205, body);
}

// A cell format of the number format Format (14 a date, 22 a date and time, 21 a time).
inline std::string Xf(uint16_t Format)
{
    std::string body;
    Put16(body, 0);
    Put16(body, Format);
    body.resize(20, '\0');
    return Record(0x00E0, body);
}

// The shared strings, each of one byte per character.
inline std::string SharedStrings(const std::vector<std::string>& Texts)
{
    std::string body;
    Put32(body, uint32_t(Texts.size()));
    Put32(body, uint32_t(Texts.size()));
    for (const std::string& t : Texts) {
        Put16(body, uint32_t(t.size()));
        body.push_back(0);
        body.append(t);
    }
    return Record(0x00FC, body);
}

// The cell holds shared string Index.
inline std::string SharedText(uint16_t Row, uint16_t Col, uint32_t Index)
{
    std::string body;
    Put16(body, Row);
    Put16(body, Col);
    Put16(body, 0);
    Put32(body, Index);
    return Record(0x00FD, body);
}

// A text cell of the eighth version holding Text, one byte a character or (Wide) two, or claiming
// Claimed characters where that is given.
inline std::string Label(uint16_t Row, uint16_t Col, std::string_view Text, bool Wide, int Claimed = -1)
{
    std::string body;
    Put16(body, Row);
    Put16(body, Col);
    Put16(body, 0);
    Put16(body, Claimed >= 0 ? uint32_t(Claimed) : uint32_t(Text.size()));
    body.push_back(Wide ? 1 : 0);
    for (const char c : Text) {
        body.push_back(c);
        if (Wide) body.push_back(0);
    }
    return Record(0x0204, body);
}

// A sheet's entry in the globals; its offset (of the sheet's BOF in the stream) is patched by Workbook.
inline std::string BoundSheet(std::string_view Name)
{
    std::string body;
    Put32(body, 0);
    body.push_back(0);  // visible
    body.push_back(0);  // a worksheet
    body.push_back(char(Name.size()));
    body.push_back(0);  // one byte per character
    body.append(Name);
    return Record(0x0085, body);
}

// The workbook stream of sheets, each given by its name and the records between its BOF and EOF;
// Globals are records of the workbook's own before the sheets' entries.
inline std::string Workbook(const std::vector<std::pair<std::string, std::string>>& Sheets, std::string_view Globals = {})
{
    std::string globals = Bof(0x0005);
    globals += Globals;
    std::vector<std::size_t> offsets;
    for (const auto& sheet : Sheets) {
        offsets.push_back(globals.size() + 4);
        globals += BoundSheet(sheet.first);
    }
    globals += Eof();
    std::string stream = globals;
    for (std::size_t i = 0; i < Sheets.size(); ++i) {
        std::string at;
        Put32(at, uint32_t(stream.size()));
        stream.replace(offsets[i], 4, at);
        stream += Bof(0x0010) + Sheets[i].second + Eof();
    }
    return stream;
}

// The compound file holding Stream as its "Workbook": a sector of the allocation table (at 512),
// one of the directory (at 1024, the stream's entry second), then the stream in 512-byte sectors
// from 1536 on (padded to the 4096 bytes below which a stream would go to the mini stream).
inline std::string CompoundFile(std::string Stream)
{
    constexpr uint32_t Free = 0xFFFFFFFF, EndOfChain = 0xFFFFFFFE, FatSector = 0xFFFFFFFD;
    if (Stream.size() < 4096) Stream.resize(4096);
    Stream.resize((Stream.size() + 511) / 512 * 512);
    const uint32_t streamSectors = uint32_t(Stream.size() / 512);
    std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header.append(16, '\0');
    Put16(header, 0x003E);
    Put16(header, 0x0003);
    Put16(header, 0xFFFE);
    Put16(header, 9);
    Put16(header, 6);
    header.append(6, '\0');
    Put32(header, 0);           // directory sectors (none counted in version 3)
    Put32(header, 1);           // sectors of the allocation table
    Put32(header, 1);           // the directory's first sector
    Put32(header, 0);
    Put32(header, 4096);
    Put32(header, EndOfChain);  // no mini allocation table
    Put32(header, 0);
    Put32(header, EndOfChain);  // no further table of the allocation table's sectors
    Put32(header, 0);
    Put32(header, 0);           // the allocation table is sector 0
    for (int i = 1; i < 109; ++i) Put32(header, Free);

    std::string fat;
    Put32(fat, FatSector);
    Put32(fat, EndOfChain);
    for (uint32_t s = 0; s < streamSectors; ++s) Put32(fat, s + 1 == streamSectors ? EndOfChain : s + 3);
    fat.resize(512, '\xFF');

    const auto entry = [](std::u16string_view Name, uint8_t Type, uint32_t Child, uint32_t Start, uint32_t Size) {
        std::string e;
        for (const char16_t c : Name) Put16(e, c);
        e.resize(64, '\0');
        Put16(e, uint32_t(Name.size() + 1) * 2);
        e.push_back(char(Type));
        e.push_back(1);  // black
        Put32(e, 0xFFFFFFFF);
        Put32(e, 0xFFFFFFFF);
        Put32(e, Child);
        e.append(16 + 4 + 16, '\0');
        Put32(e, Start);
        Put32(e, Size);
        Put32(e, 0);
        return e;
    };
    std::string directory = entry(u"Root Entry", 5, 1, EndOfChain, 0) + entry(u"Workbook", 2, Free, 2, uint32_t(Stream.size()));
    while (directory.size() < 512) directory += entry(u"", 0, Free, 0, 0);
    return header + fat + directory + Stream;
}

}  // namespace gw::test::xls
