// The office package over libzip, in memory both ways.
#include "platform/office/zip_package.h"

#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <zip.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <tuple>
#include <memory>

namespace gw {

namespace {

[[noreturn]] void Fail(const std::string& What) { throw EPackageError(Utf8ToString(What)); }

bool SameName(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// Room worth reserving for an entry: its declared size, but no more than its packed bytes (which
// lie within the archive) give stored, or deflated at deflate's best ratio, nor than the budget.
std::size_t RoomFor(const zip_stat_t& St, std::size_t ArchiveSize, std::size_t Budget)
{
    constexpr std::size_t DeflateRatio = 1032;
    if (!(St.valid & ZIP_STAT_SIZE) || St.size > Budget) return 0;
    std::size_t packed = ArchiveSize;
    if (St.valid & ZIP_STAT_COMP_SIZE) packed = std::min<std::size_t>(packed, St.comp_size);
    const bool stored = (St.valid & ZIP_STAT_COMP_METHOD) && St.comp_method == ZIP_CM_STORE;
    return std::min<std::size_t>(std::size_t(St.size), stored ? packed : packed * DeflateRatio);
}

std::string ReadEntry(zip_t* Archive, std::size_t ArchiveSize, zip_uint64_t Index, std::size_t& Budget)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(Archive, Index, 0, &st) != 0) Fail("The package holds an entry that cannot be read");
    zip_file_t* file = zip_fopen_index(Archive, Index, 0);
    if (!file) Fail(std::string("The package entry cannot be opened: ") + zip_strerror(Archive));
    TScopeExit close([file] { zip_fclose(file); });
    std::string bytes;
    // The declared size is only a claim: room for what it can be is reserved (memory not touched
    // until the bytes are read into it) and filled a chunk at a time; the rest (to the end, where the
    // checksum is checked) is added a chunk at a time, and the read stops at the budget whatever the
    // claim. A part that held less than it claimed gives the room back.
    const std::size_t claimed = RoomFor(st, ArchiveSize, Budget);
    bytes.reserve(claimed);
    char chunk[65536];
    for (;;) {
        const std::size_t at = bytes.size();
        const bool inPlace = at < claimed;
        const std::size_t want = inPlace ? std::min(sizeof chunk, claimed - at) : sizeof chunk;
        if (inPlace) bytes.resize(at + want);
        const zip_int64_t n = zip_fread(file, inPlace ? bytes.data() + at : chunk, want);
        if (n < 0) Fail(std::string("The package entry is damaged: ") + zip_file_strerror(file));
        if (inPlace) bytes.resize(at + std::size_t(n));
        if (n == 0) break;
        if (std::size_t(n) > Budget) Fail("The package is too large");
        Budget -= std::size_t(n);
        if (!inPlace) bytes.append(chunk, std::size_t(n));
    }
    if (bytes.size() < claimed) bytes.shrink_to_fit();
    return bytes;
}

}  // namespace

namespace detail {

// The archive's bytes and libzip's reading of them, kept while a part is not yet inflated. The
// budget is what inflating may still produce, parts read whole and read a piece at a time alike.
struct TArchive {
    std::string Bytes;
    zip_t* Zip = nullptr;
    std::size_t Budget = TZipPackage::MaxInflated;
    TArchive() = default;
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;
    ~TArchive()
    {
        if (Zip) zip_discard(Zip);
    }
};

}  // namespace detail

namespace {

class TBytesReader : public TPartReader {
public:
    explicit TBytesReader(std::string_view ABytes) : m_bytes(ABytes) {}
    std::size_t Read(char* Buffer, std::size_t Size) override
    {
        const std::size_t n = std::min(Size, m_bytes.size());
        std::copy_n(m_bytes.data(), n, Buffer);
        m_bytes.remove_prefix(n);
        return n;
    }
    std::size_t DeclaredSize() const override { return m_bytes.size(); }

private:
    std::string_view m_bytes;
};

class TEntryReader : public TPartReader {
public:
    TEntryReader(std::shared_ptr<detail::TArchive> AArchive, zip_uint64_t Index) : m_archive(std::move(AArchive))
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_archive->Zip, Index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) m_size = std::size_t(st.size);
        m_file = zip_fopen_index(m_archive->Zip, Index, 0);
        if (!m_file) Fail(std::string("The package entry cannot be opened: ") + zip_strerror(m_archive->Zip));
    }
    ~TEntryReader() override { zip_fclose(m_file); }
    std::size_t Read(char* Buffer, std::size_t Size) override
    {
        const zip_int64_t n = zip_fread(m_file, Buffer, Size);
        if (n < 0) Fail(std::string("The package entry is damaged: ") + zip_file_strerror(m_file));
        if (std::size_t(n) > m_archive->Budget) Fail("The package is too large");
        m_archive->Budget -= std::size_t(n);
        return std::size_t(n);
    }

    std::size_t DeclaredSize() const override { return m_size; }

private:
    std::shared_ptr<detail::TArchive> m_archive;
    zip_file_t* m_file = nullptr;
    std::size_t m_size = 0;
};

// Reads ahead of its caller on a thread of its own, so that a large part inflates while the
// caller works through what came before. The source is used by that thread alone; the buffers go
// round between the two, never allocated again.
class TReadAhead : public TPartReader {
public:
    explicit TReadAhead(std::unique_ptr<TPartReader> ASource) : m_source(std::move(ASource)), m_size(m_source->DeclaredSize())
    {
        for (std::size_t i = 0; i < Buffers; ++i) {
            m_buffers[i].resize(Chunk);
            m_free.push_back(i);
        }
        m_thread = std::thread([this] { Produce(); });
    }
    ~TReadAhead() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    std::size_t Read(char* Buffer, std::size_t Size) override
    {
        if (m_at == m_length && !Next()) return 0;
        const std::size_t n = std::min(Size, m_length - m_at);
        std::copy_n(m_buffers[m_current].data() + m_at, n, Buffer);
        m_at += n;
        return n;
    }
    std::size_t DeclaredSize() const override { return m_size; }

private:
    static constexpr std::size_t Buffers = 4;
    static constexpr std::size_t Chunk = std::size_t(256) << 10;
    static constexpr std::size_t None = SIZE_MAX;

    // The next full buffer, the one read handed back; false at the end (a failure raised here).
    bool Next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_current != None) m_free.push_back(m_current);
        m_current = None;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_full.empty() || m_done; });
        if (m_full.empty()) {
            if (m_error) std::rethrow_exception(m_error);
            return false;
        }
        std::tie(m_current, m_length) = m_full.front();
        m_full.pop_front();
        m_at = 0;
        return true;
    }

    void Produce()
    {
        for (;;) {
            std::size_t buffer = None;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_free.empty() || m_stop; });
                if (m_stop) return;
                buffer = m_free.front();
                m_free.pop_front();
            }
            std::size_t n = 0;
            std::exception_ptr error;
            try {
                n = m_source->Read(m_buffers[buffer].data(), Chunk);
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            if (n > 0) m_full.emplace_back(buffer, n);
            m_error = error;
            m_done = n == 0;
            m_changed.notify_all();
            if (m_done) return;
        }
    }

    std::unique_ptr<TPartReader> m_source;
    std::size_t m_size = 0;
    std::string m_buffers[Buffers];
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::size_t> m_free;
    std::deque<std::pair<std::size_t, std::size_t>> m_full;
    std::exception_ptr m_error;
    bool m_done = false;
    bool m_stop = false;
    std::size_t m_current = None, m_at = 0, m_length = 0;
    std::thread m_thread;  // started once everything it uses is made
};

// A part deflated already, handed to the archive as it will be stored: the archive takes the
// method, sizes and checksum from its statement and copies the bytes without deflating them again.
class TDeflatedSource {
public:
    explicit TDeflatedSource(std::shared_ptr<const TDeflatedBytes> ADeflated) : m_deflated(std::move(ADeflated)) {}

    static zip_int64_t Callback(void* Self, void* Data, zip_uint64_t Length, zip_source_cmd_t Command)
    {
        return static_cast<TDeflatedSource*>(Self)->Answer(Data, Length, Command);
    }

private:
    zip_int64_t Answer(void* Data, zip_uint64_t Length, zip_source_cmd_t Command)
    {
        switch (Command) {
        case ZIP_SOURCE_OPEN:
            m_piece = 0;
            m_at = 0;
            return 0;
        case ZIP_SOURCE_READ: return Read(static_cast<char*>(Data), std::size_t(Length));
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(Data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME |
                        ZIP_STAT_ENCRYPTION_METHOD;
            st->size = m_deflated->Size;
            st->comp_size = m_deflated->PackedSize();
            st->comp_method = ZIP_CM_DEFLATE;
            st->encryption_method = ZIP_EM_NONE;
            st->crc = m_deflated->Crc;
            st->mtime = m_time;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return 0;
        case ZIP_SOURCE_FREE: return 0;  // the writer owns the source
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
        }
    }

    zip_int64_t Read(char* Data, std::size_t Length)
    {
        std::size_t n = 0;
        while (n < Length && m_piece < m_deflated->Pieces.size()) {
            const std::string& piece = *m_deflated->Pieces[m_piece];
            const std::size_t take = std::min(Length - n, piece.size() - m_at);
            std::copy_n(piece.data() + m_at, take, Data + n);
            n += take;
            m_at += take;
            if (m_at == piece.size()) {
                ++m_piece;
                m_at = 0;
            }
        }
        return zip_int64_t(n);
    }

    std::shared_ptr<const TDeflatedBytes> m_deflated;
    std::size_t m_piece = 0;
    std::size_t m_at = 0;
    std::time_t m_time = std::time(nullptr);
};

}  // namespace

std::unique_ptr<TPartReader> BytesReader(std::string_view Bytes) { return std::make_unique<TBytesReader>(Bytes); }

TZipPackage TZipPackage::Read(std::string Archive)
{
    auto kept = std::make_shared<detail::TArchive>();
    kept->Bytes = std::move(Archive);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(kept->Bytes.data(), kept->Bytes.size(), 0, &error);
    if (!source) Fail("The package cannot be read");
    kept->Zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!kept->Zip) {
        zip_source_free(source);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail("The file is not an office package (" + why + ")");
    }
    zip_t* archive = kept->Zip;
    TZipPackage package;
    bool deferred = false;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) Fail("The package holds an entry without a name");
        std::string part = name;
        if (!part.empty() && part.back() == '/') continue;  // a folder entry
        if (package.FindPart(part)) Fail("The package holds the part " + part + " twice");
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0) Fail("The package holds an entry that cannot be read");
        if ((st.valid & ZIP_STAT_SIZE) && st.size >= DeferredSize) {
            package.m_parts.push_back(TPackagePart{.Name = part, .Bytes = std::string(), .Fresh = false, .Deferred = i});
            deferred = true;
        } else {
            package.m_parts.push_back(TPackagePart{.Name = part, .Bytes = ReadEntry(archive, kept->Bytes.size(), zip_uint64_t(i), kept->Budget)});
        }
    }
    if (deferred) package.m_archive = std::move(kept);
    return package;
}

void TZipPackage::Inflate(TPackagePart& Part) const
{
    if (Part.Packed) {
        Part.Bytes = InflateBytes(*Part.Packed);
        Part.Packed.reset();
    }
    if (Part.Deferred < 0) return;
    Part.Bytes = ReadEntry(m_archive->Zip, m_archive->Bytes.size(), zip_uint64_t(Part.Deferred), m_archive->Budget);
    Part.Deferred = -1;
}

std::unique_ptr<TPartReader> TZipPackage::OpenPart(std::string_view Name) const
{
    TPackagePart* part = FindPart(Name);
    if (!part) return nullptr;
    if (part->Packed) Inflate(*part);  // a part put deflated has no entry to read from
    if (part->Deferred < 0) return std::make_unique<TBytesReader>(part->Bytes);
    return std::make_unique<TReadAhead>(std::make_unique<TEntryReader>(m_archive, zip_uint64_t(part->Deferred)));
}

const std::vector<TPackagePart>& TZipPackage::Parts() const
{
    for (TPackagePart& part : m_parts) Inflate(part);
    return m_parts;
}

std::string TZipPackage::Write() const
{
    // libzip removes an archive left without entries rather than write it: the empty archive is
    // its end record alone.
    if (m_parts.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!source) Fail("The package cannot be made");
    TScopeExit freeSource([source] { zip_source_free(source); });
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (!archive) Fail("The package cannot be made");
    // Parts deflated already and large parts, deflated here in pieces on several threads, are
    // stored as they are, kept until the archive is closed; the archive deflates the others.
    std::vector<std::unique_ptr<TDeflatedSource>> deflated;
    {
        TScopeExit discard([&archive] {
            if (archive) zip_discard(archive);
        });
        for (TPackagePart& part : m_parts) {
            if (!part.Packed) Inflate(part);
            const int level = part.Fresh ? 1 : 6;
            std::shared_ptr<const TDeflatedBytes> packed = part.Packed;
            if (!packed && part.Bytes.size() >= 2 * DeflatePieceSize) {
                auto bytes = std::make_shared<TDeflatedBytes>(DeflateBytes(part.Bytes, level));
                bytes->End();
                packed = std::move(bytes);
            }
            if (packed) deflated.push_back(std::make_unique<TDeflatedSource>(packed));
            zip_source_t* data = packed ? zip_source_function(archive, TDeflatedSource::Callback, deflated.back().get())
                                        : zip_source_buffer(archive, part.Bytes.data(), part.Bytes.size(), 0);
            if (!data) Fail("The package cannot be made");
            const zip_int64_t index = zip_file_add(archive, part.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(data);
                Fail("The package cannot take the part " + part.Name);
            }
            if (!packed) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, level);
        }
        if (zip_close(archive) != 0) Fail(std::string("The package cannot be made: ") + zip_strerror(archive));
        archive = nullptr;
    }
    if (zip_source_open(source) != 0) Fail("The package cannot be made");
    TScopeExit closeSource([source] { zip_source_close(source); });
    std::string bytes;
    // Room for the whole archive at once, rather than grown (and its fresh memory touched) by doubling.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(source, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) bytes.reserve(std::size_t(st.size));
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
        if (n < 0) Fail("The package cannot be made");
        if (n == 0) break;
        bytes.append(chunk, std::size_t(n));
    }
    return bytes;
}

TPackagePart* TZipPackage::FindPart(std::string_view Name) const
{
    for (TPackagePart& part : m_parts)
        if (SameName(part.Name, Name)) return &part;
    return nullptr;
}

const TPackagePart* TZipPackage::Find(std::string_view Name) const
{
    TPackagePart* part = FindPart(Name);
    if (part) Inflate(*part);
    return part;
}

TPackagePart* TZipPackage::Find(std::string_view Name)
{
    return const_cast<TPackagePart*>(std::as_const(*this).Find(Name));
}

void TZipPackage::Put(std::string_view Name, std::string Bytes)
{
    if (TPackagePart* part = FindPart(Name)) {
        part->Bytes = std::move(Bytes);
        part->Fresh = true;
        part->Deferred = -1;
        part->Packed.reset();
        return;
    }
    m_parts.push_back(TPackagePart{.Name = std::string(Name), .Bytes = std::move(Bytes), .Fresh = true});
}

void TZipPackage::PutDeflated(std::string_view Name, std::shared_ptr<const TDeflatedBytes> Deflated)
{
    Put(Name, std::string());
    FindPart(Name)->Packed = std::move(Deflated);
}

void TZipPackage::Remove(std::string_view Name)
{
    std::erase_if(m_parts, [&](const TPackagePart& p) { return SameName(p.Name, Name); });
}

}  // namespace gw
