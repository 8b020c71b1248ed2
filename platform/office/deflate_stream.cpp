// Deflating in pieces: each thread keeps one compressor and takes the next piece until none is
// left; the writer of the text deflates a piece itself rather than wait for a buffer.
#include "platform/office/deflate_stream.h"

#include "platform/office/zip_package.h"

#include <zlib.h>

#include <algorithm>

namespace gw {

namespace {

// What a deflated stream may look back at: the window primed from the input before.
constexpr std::size_t Window = std::size_t(32) << 10;
// Threads in all, the writer's among them: enough for the deflating to keep pace with the writing.
constexpr unsigned MaxThreads = 4;

// A final block that is empty (fixed codes, the end of the block at once): the stream's end.
const std::shared_ptr<const std::string>& EndBlock()
{
    static const auto end = std::make_shared<const std::string>("\x03\x00", 2);
    return end;
}

[[noreturn]] void CompressorFailed() { throw EPackageError(u"The package cannot be made: the compressor failed"); }

std::string_view Tail(std::string_view Bytes) { return Bytes.substr(Bytes.size() - std::min(Bytes.size(), Window)); }

}  // namespace

namespace detail {

class TCompressor {
public:
    explicit TCompressor(int Level)
    {
        if (deflateInit2(&m_stream, Level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) CompressorFailed();
    }
    ~TCompressor() { deflateEnd(&m_stream); }
    TCompressor(const TCompressor&) = delete;
    TCompressor& operator=(const TCompressor&) = delete;

    // Deflates Input after Before, ending on a byte boundary; the bytes go out in a text of their size.
    std::shared_ptr<const std::string> Deflate(std::string_view Before, std::string_view Input)
    {
        if (Input.size() > UINT32_MAX / 2 || deflateReset(&m_stream) != Z_OK) CompressorFailed();
        if (!Before.empty() &&
            deflateSetDictionary(&m_stream, reinterpret_cast<const Bytef*>(Before.data()), uInt(Before.size())) != Z_OK)
            CompressorFailed();
        // The bound covers the end of a stream; the flush that ends a piece instead takes a few bytes more.
        const std::size_t room = deflateBound(&m_stream, uLong(Input.size())) + 64;
        if (room > m_room) {
            m_scratch.reset(new unsigned char[room]);  // left uninitialised: only what is written is touched
            m_room = room;
        }
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Input.data()));
        m_stream.avail_in = uInt(Input.size());
        m_stream.next_out = m_scratch.get();
        m_stream.avail_out = uInt(m_room);
        if (deflate(&m_stream, Z_SYNC_FLUSH) != Z_OK || m_stream.avail_in != 0 || m_stream.avail_out == 0)
            CompressorFailed();
        return std::make_shared<const std::string>(reinterpret_cast<const char*>(m_scratch.get()),
                                                   m_room - m_stream.avail_out);
    }

private:
    z_stream m_stream{};
    std::unique_ptr<unsigned char[]> m_scratch;
    std::size_t m_room = 0;
};

}  // namespace detail

std::size_t TDeflatedBytes::PackedSize() const
{
    std::size_t size = 0;
    for (const auto& piece : Pieces) size += piece->size();
    return size;
}

void TDeflatedBytes::Append(const TDeflatedBytes& More)
{
    Pieces.insert(Pieces.end(), More.Pieces.begin(), More.Pieces.end());
    Crc = uint32_t(crc32_combine(Crc, More.Crc, z_off_t(More.Size)));
    Size += More.Size;
}

void TDeflatedBytes::End() { Pieces.push_back(EndBlock()); }

TDeflateStream::TDeflateStream(int Level) : m_level(Level), m_text(std::make_unique<std::string>()) {}

TDeflateStream::~TDeflateStream()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_helpers) t.join();
}

detail::TCompressor& TDeflateStream::OwnCompressor()
{
    if (!m_own) m_own = std::make_unique<detail::TCompressor>(m_level);
    return *m_own;
}

void TDeflateStream::WorkOne(detail::TCompressor& Compressor, std::unique_lock<std::mutex>& Lock)
{
    TJob& job = m_jobs[m_next++];
    Lock.unlock();
    std::exception_ptr error;
    try {
        job.Out = Compressor.Deflate(job.Before, job.Input);
        job.Crc = uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(job.Input.data()), job.Input.size()));
    } catch (...) {
        error = std::current_exception();
    }
    Lock.lock();
    if (error && !m_error) m_error = error;
    if (job.Own) {
        job.Own->clear();
        m_free.push_back(std::move(job.Own));
    }
    job.Before = std::string();
    ++m_done;
    m_changed.notify_all();
}

void TDeflateStream::Queue(TJob Job)
{
    Job.Length = Job.Input.size();
    Job.Before = m_tail;
    m_tail.assign(Tail(Job.Input));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(Job));
    if (m_jobs.size() == 2) {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
        for (unsigned t = 1; t < threads; ++t)
            m_helpers.emplace_back([this] {
                std::unique_lock<std::mutex> lock(m_mutex);
                try {
                    detail::TCompressor compressor(m_level);
                    for (;;) {
                        m_changed.wait(lock, [this] { return m_stop || m_next < m_jobs.size(); });
                        if (m_stop) return;
                        WorkOne(compressor, lock);
                    }
                } catch (...) {
                    if (!m_error) m_error = std::current_exception();  // the others and the writer go on
                }
            });
    }
    m_changed.notify_all();
}

void TDeflateStream::HandText()
{
    TJob job;
    job.Input = *m_text;
    job.Own = std::move(m_text);
    Queue(std::move(job));
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_error) std::rethrow_exception(m_error);
    // Buffers enough for every thread and the writer; with none free the writer deflates a piece
    // itself rather than wait.
    while (m_free.empty() && m_buffers >= MaxThreads + 2) {
        if (m_next < m_jobs.size())
            WorkOne(OwnCompressor(), lock);
        else
            m_changed.wait(lock);
    }
    if (!m_free.empty()) {
        m_text = std::move(m_free.back());
        m_free.pop_back();
    } else {
        ++m_buffers;
        lock.unlock();
        m_text = std::make_unique<std::string>();
        m_text->reserve(DeflatePieceSize + (std::size_t(64) << 10));
    }
}

void TDeflateStream::Add(std::string_view Bytes)
{
    if (!m_text->empty()) HandText();
    for (std::size_t at = 0; at < Bytes.size(); at += DeflatePieceSize) {
        TJob job;
        job.Input = Bytes.substr(at, DeflatePieceSize);
        Queue(std::move(job));
    }
}

TDeflatedBytes TDeflateStream::Finish()
{
    if (!m_text->empty()) HandText();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_next < m_jobs.size()) WorkOne(OwnCompressor(), lock);
        m_changed.wait(lock, [this] { return m_done == m_jobs.size(); });
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_helpers) t.join();
    m_helpers.clear();
    if (m_error) std::rethrow_exception(m_error);
    TDeflatedBytes deflated;
    for (const TJob& job : m_jobs) {
        deflated.Pieces.push_back(job.Out);
        deflated.Crc = uint32_t(crc32_combine(deflated.Crc, job.Crc, z_off_t(job.Length)));
        deflated.Size += job.Length;
    }
    return deflated;
}

TDeflatedBytes DeflateBytes(std::string_view Bytes, int Level)
{
    TDeflateStream stream(Level);
    stream.Add(Bytes);
    return stream.Finish();
}

std::string InflateBytes(const TDeflatedBytes& Deflated)
{
    z_stream stream{};
    if (Deflated.Size > UINT32_MAX || inflateInit2(&stream, -15) != Z_OK)
        throw EPackageError(u"The part cannot be inflated");
    std::string bytes(Deflated.Size, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = uInt(bytes.size());
    int result = Z_OK;
    for (const auto& piece : Deflated.Pieces) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece->data()));
        stream.avail_in = uInt(piece->size());
        while (stream.avail_in > 0 && result == Z_OK) result = inflate(&stream, Z_SYNC_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
    }
    const bool whole = (result == Z_OK || result == Z_STREAM_END) && stream.avail_out == 0 && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole || uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size())) != Deflated.Crc)
        throw EPackageError(u"The part does not inflate to what was deflated");
    return bytes;
}

}  // namespace gw
