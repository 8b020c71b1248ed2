// The claims of an .xls file, read from its compound file without libfreexl, and the damage that
// libfreexl would read past its buffers. The walk errs on the side of counting: every stream of a
// workbook's name anywhere in the directory, the whole chain of sectors rather than the declared
// size, a small stream both in the mini stream and as a chain of sectors, and every record in
// either layout.
#include "platform/office/xls_claims.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gw {

namespace {

constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::size_t HeaderSize = 512;
constexpr std::size_t EntrySize = 128;
constexpr uint32_t MiniCutoff = 4096;
constexpr std::size_t MiniSectorSize = 64;
// Past this the sum is high enough for any caller: the count stops rising.
constexpr uint64_t Saturated = uint64_t(1) << 60;

uint32_t Get16(std::string_view B, std::size_t At) { return At + 2 <= B.size() ? uint32_t(uint8_t(B[At])) | uint32_t(uint8_t(B[At + 1])) << 8 : 0; }
uint32_t Get32(std::string_view B, std::size_t At) { return Get16(B, At) | Get16(B, At + 2) << 16; }

// A table of sector numbers (the allocation table, the mini one) and the sectors it chains.
struct TChains {
    std::vector<uint32_t> Next;
    std::size_t SectorSize = 0;

    // The bytes of the chain from Start, sector by sector through Read (which gives a sector's
    // bytes, possibly fewer than a whole one at the end of the file). None for a chain that runs
    // longer than the table (in a circle), past the budget of sector bytes that all walks share
    // (streams that share their sectors), or, when Strict, that ends on anything but the end mark
    // (a free sector or a number past the table, which a reader would turn into some other place).
    template <class TRead>
    std::optional<std::string> Follow(uint32_t Start, std::size_t& Budget, bool Strict, TRead Read) const
    {
        std::string bytes;
        std::size_t steps = 0;
        uint32_t s = Start;
        for (; s < Next.size(); s = Next[s]) {
            if (++steps > Next.size() || Budget < SectorSize) return std::nullopt;
            Budget -= SectorSize;
            bytes += Read(s);
        }
        if (Strict && s != EndOfChain) return std::nullopt;
        return bytes;
    }
};

class TCompoundFile {
public:
    explicit TCompoundFile(std::string_view AFile) : m_file(AFile), m_budget(4 * AFile.size() + 65536) {}

    // False for bytes that are no compound file of either sector size.
    bool ReadHeader()
    {
        if (m_file.size() < HeaderSize || m_file.substr(0, 8) != std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return false;
        const uint32_t shift = Get16(m_file, 30);
        if (shift != 9 && shift != 12) return false;
        m_fat.SectorSize = std::size_t(1) << shift;
        return true;
    }

    std::string_view Sector(uint32_t S) const
    {
        const std::size_t at = (std::size_t(S) + 1) * m_fat.SectorSize;
        return at < m_file.size() ? m_file.substr(at, m_fat.SectorSize) : std::string_view();
    }

    // The allocation table from the sectors that the header and the chain of further table sectors
    // list, as many as the header counts: each must be a sector of the file.
    bool ReadTable()
    {
        const uint32_t count = Get32(m_file, 44);
        if (count == 0 || count > SectorCount()) return false;
        std::vector<uint32_t> listed;
        for (std::size_t i = 0; i < 109; ++i) listed.push_back(Get32(m_file, 76 + 4 * i));
        const std::size_t perSector = m_fat.SectorSize / 4;
        std::vector<bool> seen(SectorCount());
        for (uint32_t d = Get32(m_file, 68); listed.size() < count; d = Get32(Sector(d), m_fat.SectorSize - 4)) {
            if (d >= seen.size() || seen[d]) return false;
            seen[d] = true;
            for (std::size_t i = 0; i + 1 < perSector; ++i) listed.push_back(Get32(Sector(d), 4 * i));
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (listed[i] >= SectorCount()) return false;
            const std::string_view sector = Sector(listed[i]);
            for (std::size_t k = 0; k + 4 <= sector.size(); k += 4) m_fat.Next.push_back(Get32(sector, k));
        }
        return true;
    }

    std::optional<std::string> Chain(uint32_t Start, bool Strict = true)
    {
        return m_fat.Follow(Start, m_budget, Strict, [this](uint32_t S) { return Sector(S); });
    }

    // The mini stream and its table (empty when the file has none); false when a chain of them
    // cannot be followed.
    bool ReadMini(std::string_view Root)
    {
        const auto table = Chain(Get32(m_file, 60));
        const auto stream = Chain(Get32(Root, 116));
        if (!table || !stream) return false;
        for (std::size_t i = 0; i + 4 <= table->size(); i += 4) m_mini.Next.push_back(Get32(*table, i));
        m_mini.SectorSize = MiniSectorSize;
        m_miniStream = *stream;
        return true;
    }

    bool HasMini() const { return !m_mini.Next.empty(); }

    std::optional<std::string> MiniChain(uint32_t Start)
    {
        return m_mini.Follow(Start, m_budget, true, [this](uint32_t S) {
            const std::size_t at = std::size_t(S) * MiniSectorSize;
            return at < m_miniStream.size() ? std::string_view(m_miniStream).substr(at, MiniSectorSize) : std::string_view();
        });
    }

private:
    std::size_t SectorCount() const { return m_file.size() / m_fat.SectorSize; }

    std::string_view m_file;
    TChains m_fat;
    TChains m_mini;
    std::string m_miniStream;
    std::size_t m_budget = 0;
};

// Whether a directory entry is a stream of a workbook's name (letter case ignored).
bool IsWorkbookStream(std::string_view Entry)
{
    // By name whatever kind the entry names, but a storage or the root: libfreexl reads a
    // "Workbook" entry of another kind (0, unused) as the stream, so it is weighed as one.
    if (Entry.size() < EntrySize || uint8_t(Entry[66]) == 1 || uint8_t(Entry[66]) == 5) return false;
    const std::size_t length = std::min<std::size_t>(Get16(Entry, 64), 64) / 2;
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
        const uint32_t c = Get16(Entry, 2 * i);
        if (c == 0) break;
        name.push_back(c < 0x80 ? char(c >= 'A' && c <= 'Z' ? c + 32 : c) : '?');
    }
    return name == "workbook" || name == "book";
}

// The cells a dimensions record claims: the rows to the last times the columns to the last, in the
// layout of the eighth version (32-bit rows) and of the earlier ones (16-bit), the larger.
uint64_t DimensionClaim(std::string_view Body)
{
    const uint64_t wide = Body.size() >= 12 ? uint64_t(Get32(Body, 4)) * Get16(Body, 10) : 0;
    const uint64_t narrow = Body.size() >= 8 ? uint64_t(Get16(Body, 2)) * Get16(Body, 6) : 0;
    return std::max(wide, narrow);
}

// Whether a record starts a sheet as libfreexl reads one: the start record of the fifth and eighth
// versions, whole (a short one, or an earlier version's, does not part one sheet's cells from another's).
bool IsBof(uint32_t Type, std::string_view Body) { return Type == 0x0809 && Body.size() >= 4; }

// Whether a record holds cells: numbers, texts, formulas, blanks, errors of every version.
bool IsCellRecord(uint32_t Type)
{
    switch (Type) {
    case 0x0001: case 0x0002: case 0x0003: case 0x0004: case 0x0005: case 0x0006:
    case 0x00BD: case 0x00BE: case 0x00D6: case 0x00FD: case 0x0201: case 0x0203:
    case 0x0204: case 0x0205: case 0x0206: case 0x027E: case 0x0406: return true;
    default: return false;
    }
}

// The last column a cell record reaches (a run of cells ends with its last column).
uint32_t LastColumn(uint32_t Type, std::string_view Body)
{
    return Type == 0x00BD || Type == 0x00BE ? Get16(Body, Body.size() - 2) : Get16(Body, 2);
}

// Whether the text of a text cell lies within its record: libfreexl copies as many characters as
// the cell claims. Of the eighth version a flag byte says whether they take one byte or two; the
// earlier ones take one (the second version's count is a byte).
bool TextFits(uint32_t Type, std::string_view Body, bool Eighth)
{
    if (Type == 0x0004) return Body.size() >= 8 && Body.size() >= 8 + uint8_t(Body[7]);
    if (Type != 0x0204 && Type != 0x00D6) return true;
    if (Body.size() < 8) return false;
    const std::size_t characters = Get16(Body, 6);
    if (!Eighth) return Body.size() >= 8 + characters;
    return Body.size() >= 9 && Body.size() >= 9 + characters * (uint8_t(Body[8]) & 1 ? 2 : 1);
}

// Whether a record is a dimensions record (of the eighth version and before, or of the second,
// which zero padding is not).
bool IsDimension(uint32_t Type, std::string_view Body) { return Type == 0x0200 || (Type == 0x0000 && Body.size() >= 8); }

// The cells the records of a stream claim: every dimensions record, and for each part from one
// start record to the next the block from the sheet's first cell (A1) to the furthest row and column
// its cells reach, which is what libfreexl gives a sheet without a dimensions record. None for a part
// of two dimensions records (libfreexl loses the room it made for every one but the last), for a
// dimensions or cell record too short to say where it lies and for a text cell whose text runs past
// its record.
std::optional<uint64_t> StreamClaims(std::string_view Stream)
{
    uint64_t sum = 0;
    uint64_t rows = 0, cols = 0;
    int dimensions = 0;
    bool eighth = true;  // the version of the part's start record: the eighth's texts say their width
    for (std::size_t at = 0; at + 4 <= Stream.size() && sum < Saturated;) {
        const uint32_t type = Get16(Stream, at);
        const uint32_t length = Get16(Stream, at + 2);
        const std::string_view body = Stream.substr(at + 4, length);
        // libfreexl takes what a record too short to hold its place lacks from the record before.
        if ((type == 0x0200 && body.size() < 10) || (IsCellRecord(type) && body.size() < 6)) return std::nullopt;
        if (!TextFits(type, body, eighth)) return std::nullopt;
        if (IsDimension(type, body)) {
            if (++dimensions > 1) return std::nullopt;
            sum += DimensionClaim(body);
        }
        if (IsBof(type, body)) {
            sum += rows * cols;
            rows = cols = 0;
            dimensions = 0;
            eighth = Get16(body, 0) == 0x0600;
        }
        if (IsCellRecord(type)) {
            rows = std::max<uint64_t>(rows, Get16(body, 0) + 1);
            cols = std::max<uint64_t>(cols, LastColumn(type, body) + 1);
        }
        at += 4 + length;
    }
    return std::min(sum + rows * cols, Saturated);
}

// The bytes of a record and of the continuation records after it, read across their seams.
class TContinued {
public:
    TContinued(std::string_view Stream, std::size_t At)
    {
        do {
            const uint32_t length = Get16(Stream, At + 2);
            m_parts.push_back(Stream.substr(At + 4, length));
            At += 4 + length;
        } while (At + 4 <= Stream.size() && Get16(Stream, At) == 0x003C);
    }

    // Steps over Count bytes; false when the records end first.
    bool Skip(uint64_t Count)
    {
        while (Count > 0) {
            if (m_part == m_parts.size()) return false;
            const std::size_t take = std::size_t(std::min<uint64_t>(Count, m_parts[m_part].size() - m_at));
            m_at += take;
            Count -= take;
            if (m_at == m_parts[m_part].size()) NextPart();
        }
        return true;
    }

    std::optional<uint32_t> Read(std::size_t Size)
    {
        uint32_t value = 0;
        for (std::size_t i = 0; i < Size; ++i) {
            if (m_part == m_parts.size()) return std::nullopt;
            value |= uint32_t(uint8_t(m_parts[m_part][m_at])) << (8 * i);
            if (++m_at == m_parts[m_part].size()) NextPart();
        }
        return value;
    }

    // Steps over Count characters of one or two bytes; where the characters go on in the next
    // record, that record starts with a byte saying their size anew.
    bool SkipCharacters(uint64_t Count, bool Wide)
    {
        while (Count > 0) {
            if (m_part == m_parts.size()) return false;
            const uint64_t here = std::min<uint64_t>(Count, (m_parts[m_part].size() - m_at) / (Wide ? 2 : 1));
            if (!Skip(here * (Wide ? 2 : 1))) return false;
            Count -= here;
            if (Count == 0) break;
            if (m_at != 0) return false;  // half a character before the seam
            const std::optional<uint32_t> flags = Read(1);
            if (!flags) return false;
            Wide = (*flags & 1) != 0;
        }
        return true;
    }

private:
    void NextPart()
    {
        ++m_part;
        m_at = 0;
        while (m_part < m_parts.size() && m_parts[m_part].empty()) ++m_part;
    }

    std::vector<std::string_view> m_parts;
    std::size_t m_part = 0;
    std::size_t m_at = 0;
};

// Whether the shared strings record at At holds the strings it counts: libfreexl reads a string's
// characters, formatting runs and extension as their header claims them, past the record's end.
bool SharedStringsFit(std::string_view Stream, std::size_t At)
{
    TContinued strings(Stream, At);
    if (!strings.Skip(4)) return false;
    const std::optional<uint32_t> count = strings.Read(4);
    if (!count) return false;
    for (uint32_t i = 0; i < *count; ++i) {
        const std::optional<uint32_t> characters = strings.Read(2);
        const std::optional<uint32_t> flags = strings.Read(1);
        if (!characters || !flags) return false;
        const std::optional<uint32_t> runs = *flags & 0x08 ? strings.Read(2) : 0;
        const std::optional<uint32_t> extension = *flags & 0x04 ? strings.Read(4) : 0;
        if (!runs || !extension || !strings.SkipCharacters(*characters, *flags & 1) || !strings.Skip(uint64_t(*runs) * 4 + *extension))
            return false;
    }
    return true;
}

// Whether every shared strings record of the stream holds what it counts.
bool StringsFit(std::string_view Stream)
{
    for (std::size_t at = 0; at + 4 <= Stream.size(); at += 4 + Get16(Stream, at + 2))
        if (Get16(Stream, at) == 0x00FC && !SharedStringsFit(Stream, at)) return false;
    return true;
}

// The claims of a workbook stream's entry: a small stream is read from the mini stream when the file
// has one, and then as a chain of sectors too, as far as that chain runs.
std::optional<uint64_t> EntryClaims(TCompoundFile& File, std::string_view Entry)
{
    const uint32_t start = Get32(Entry, 116);
    const bool small = Get32(Entry, 120) < MiniCutoff && File.HasMini();
    const std::optional<std::string> chain = File.Chain(start, !small);
    const std::optional<std::string> mini = small ? File.MiniChain(start) : std::string();
    if (!chain || !mini || !StringsFit(*chain) || !StringsFit(*mini)) return std::nullopt;
    const std::optional<uint64_t> ofChain = StreamClaims(*chain), ofMini = StreamClaims(*mini);
    if (!ofChain || !ofMini) return std::nullopt;
    return *ofChain + *ofMini;
}

// The directory entries of a file whose header was read, its allocation table and the mini stream
// its root entry names read with them; none for a damaged file.
std::optional<std::string> ReadDirectory(TCompoundFile& File, std::string_view Bytes)
{
    if (!File.ReadTable()) return std::nullopt;
    std::optional<std::string> directory = File.Chain(Get32(Bytes, 48));
    if (!directory || directory->size() < EntrySize) return std::nullopt;
    if (!File.ReadMini(std::string_view(*directory).substr(0, EntrySize))) return std::nullopt;
    return directory;
}

}  // namespace

std::optional<std::string> XlsWorkbookStream(std::string_view File)
{
    TCompoundFile file(File);
    if (!file.ReadHeader()) return std::nullopt;
    const std::optional<std::string> directory = ReadDirectory(file, File);
    if (!directory) return std::nullopt;
    const std::string_view entries(*directory);
    for (std::size_t at = 0; at + EntrySize <= entries.size(); at += EntrySize) {
        const std::string_view entry = entries.substr(at, EntrySize);
        if (!IsWorkbookStream(entry)) continue;
        const uint32_t size = Get32(entry, 120);
        std::optional<std::string> stream =
            size < MiniCutoff && file.HasMini() ? file.MiniChain(Get32(entry, 116)) : file.Chain(Get32(entry, 116));
        if (stream && stream->size() > size) stream->resize(size);
        return stream;
    }
    return std::nullopt;
}

std::optional<uint64_t> XlsClaimedCells(std::string_view File)
{
    TCompoundFile file(File);
    if (!file.ReadHeader()) return 0;
    const std::optional<std::string> directory = ReadDirectory(file, File);
    if (!directory) return std::nullopt;
    const std::string_view entries(*directory);
    uint64_t sum = 0;
    for (std::size_t at = 0; at + EntrySize <= entries.size(); at += EntrySize) {
        const std::string_view entry = entries.substr(at, EntrySize);
        if (Get16(entry, 64) > 64) return std::nullopt;  // a name longer than its field
        if (!IsWorkbookStream(entry)) continue;
        const std::optional<uint64_t> claims = EntryClaims(file, entry);
        if (!claims) return std::nullopt;
        sum = std::min(sum + *claims, Saturated);
    }
    return sum;
}

}  // namespace gw
