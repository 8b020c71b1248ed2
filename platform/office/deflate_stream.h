// Deflating a package's large parts in pieces on a few threads, as one stream a zip entry holds:
// text handed on a piece at a time while it is written, or bytes at hand.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace gw {

// Bytes deflated as pieces of one raw stream (no header), each ending on a byte boundary, so that
// streams put one after another are one stream; what they inflate to, its size and checksum.
struct TDeflatedBytes {
    std::vector<std::shared_ptr<const std::string>> Pieces;
    std::size_t Size = 0;
    uint32_t Crc = 0;

    std::size_t PackedSize() const;
    // The pieces of More after these, as if deflated after them.
    void Append(const TDeflatedBytes& More);
    // Ends the stream (a final empty block): nothing may be appended any more.
    void End();
};

// The size of a piece: a text at least twice as large is worth deflating in pieces.
constexpr std::size_t DeflatePieceSize = std::size_t(1) << 20;

namespace detail {
class TCompressor;
}

// Deflates text as it is written: each piece is deflated by one of a few threads while the next
// one is written, its window primed with the text before it, so that the stream compresses as a
// whole text deflated at once would. The stream is left open (TDeflatedBytes::End closes it).
class TDeflateStream {
public:
    explicit TDeflateStream(int Level);
    ~TDeflateStream();
    TDeflateStream(const TDeflateStream&) = delete;
    TDeflateStream& operator=(const TDeflateStream&) = delete;

    // The text being written: append to it, then call Written.
    std::string& Text() { return *m_text; }
    // Hands the text on once it holds a piece.
    void Written()
    {
        if (m_text->size() >= DeflatePieceSize) HandText();
    }
    // Bytes kept by the caller until Finish, deflated after the text written so far.
    void Add(std::string_view Bytes);
    // What was written and added, deflated. Raises EPackageError when the compressor fails.
    TDeflatedBytes Finish();

private:
    struct TJob {
        std::string_view Input;
        std::size_t Length = 0;
        std::unique_ptr<std::string> Own;  // the text written, when the input is it
        std::string Before;  // the end of the input before: the window's priming
        std::shared_ptr<const std::string> Out;
        uint32_t Crc = 0;
    };

    // Hands the text written on as a piece (whatever its size) and takes a buffer for the next.
    void HandText();
    void Queue(TJob Job);
    // Deflates the first job no thread has taken, unlocking while it works.
    void WorkOne(detail::TCompressor& Compressor, std::unique_lock<std::mutex>& Lock);
    detail::TCompressor& OwnCompressor();

    int m_level;
    std::unique_ptr<std::string> m_text;
    std::string m_tail;  // the end of the input queued last: the next one's priming
    std::deque<TJob> m_jobs;  // every piece in order; references stay valid as it grows
    std::size_t m_next = 0;  // the first job no thread has taken
    std::size_t m_done = 0;
    std::vector<std::unique_ptr<std::string>> m_free;  // text buffers to be written again
    std::size_t m_buffers = 1;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::exception_ptr m_error;
    bool m_stop = false;
    std::unique_ptr<detail::TCompressor> m_own;  // the writer's, when it deflates a piece itself
    std::vector<std::thread> m_helpers;  // started with the second piece
};

// Bytes at hand deflated, in pieces on a few threads when they are large.
TDeflatedBytes DeflateBytes(std::string_view Bytes, int Level);
// The bytes of a deflated stream, checked against its size and checksum. Raises EPackageError.
std::string InflateBytes(const TDeflatedBytes& Deflated);

}  // namespace gw
