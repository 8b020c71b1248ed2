// GIF pictures: every frame decoded (LZW), placed on the logical screen with its disposal.
#include "platform/graphics/image_formats.h"

#include "platform/graphics/canvas_internal.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gw {

namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic(u"GIF image is not valid"); }

class Reader {
public:
    explicit Reader(std::string_view data, size_t at = 0) : m_data(data), m_at(at) {}
    bool AtEnd() const { return m_at >= m_data.size(); }
    size_t At() const { return m_at; }
    uint8_t Byte()
    {
        if (m_at >= m_data.size()) Invalid();
        return uint8_t(m_data[m_at++]);
    }
    uint16_t Word()
    {
        uint16_t lo = Byte();
        return uint16_t(lo | (Byte() << 8));
    }
    std::string_view Take(size_t n)
    {
        if (n > m_data.size() - std::min(m_at, m_data.size())) Invalid();
        auto v = m_data.substr(m_at, n);
        m_at += n;
        return v;
    }
    // The concatenated data sub-blocks up to the empty block.
    std::string SubBlocks()
    {
        std::string out;
        for (uint8_t n; (n = Byte()) != 0;) out += Take(n);
        return out;
    }
    // Past the data sub-blocks up to the empty block, without copying them; the first block.
    std::string_view SkipSubBlocks()
    {
        std::string_view first;
        for (uint8_t n; (n = Byte()) != 0;) {
            std::string_view block = Take(n);
            if (first.empty()) first = block;
        }
        return first;
    }

private:
    std::string_view m_data;
    size_t m_at = 0;
};

std::vector<uint32_t> ColourTable(std::string_view data, size_t at, Integer entries)
{
    Reader r(data, at);
    std::vector<uint32_t> table(size_t(entries), 0);
    for (auto& c : table) {
        uint32_t red = r.Byte(), green = r.Byte(), blue = r.Byte();
        c = red | (green << 8) | (blue << 16);
    }
    return table;
}

Integer TableEntries(uint8_t packed) { return (packed & 0x80) ? Integer(1) << ((packed & 7) + 1) : 0; }

// Decodes the LZW stream into at most count indices; the caller treats the missing rest as
// index 0. Only what the stream holds is produced, so a tiny stream declaring a huge frame
// costs next to nothing here.
std::vector<uint8_t> Lzw(const std::string& data, int minCodeSize, size_t count)
{
    std::vector<uint8_t> out;
    // An LZW code yields at most 4096 indices: the data bounds the output.
    out.reserve(std::min(count, (data.size() * 8 / size_t(minCodeSize + 1) + 1) * 4096));
    if (minCodeSize < 2 || minCodeSize > 8) Invalid();
    const int clear = 1 << minCodeSize, end = clear + 1;
    std::vector<uint16_t> prefix(4096);
    std::vector<uint8_t> suffix(4096), stack;
    stack.reserve(4096);
    int codeSize = minCodeSize + 1, next = end + 1, previous = -1;
    uint8_t first = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    size_t at = 0;
    for (int i = 0; i < clear; ++i) suffix[i] = uint8_t(i);
    while (out.size() < count) {
        while (bitCount < codeSize && at < data.size()) {
            bits |= uint32_t(uint8_t(data[at++])) << bitCount;
            bitCount += 8;
        }
        if (bitCount < codeSize) break;
        int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) break;
        if (previous < 0) {
            if (code >= clear) break;
            out.push_back(uint8_t(code));
            previous = code;
            first = uint8_t(code);
            continue;
        }
        int in = code;
        stack.clear();
        if (code >= next) {
            if (code > next) break;  // corrupt stream
            stack.push_back(first);
            code = previous;
        }
        while (code >= clear) {
            stack.push_back(suffix[code]);
            code = prefix[code];
        }
        first = uint8_t(code);
        stack.push_back(first);
        for (auto it = stack.rbegin(); it != stack.rend() && out.size() < count; ++it) out.push_back(*it);
        if (next < 4096) {
            prefix[next] = uint16_t(previous);
            suffix[next] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        previous = in;
    }
    return out;
}

// The first Rows rows of an interlaced frame in display order, from its rows in the order they
// were sent (every 8th from row 0, every 8th from row 4, every 4th from row 2, every 2nd from row
// 1); rows the data did not reach are 0. Only the rows asked for are made: a frame far larger
// than the screen costs the rows it shows, not its whole declared size.
std::vector<uint8_t> Deinterlace(const std::vector<uint8_t>& In, int W, int H, int Rows)
{
    const size_t width = size_t(std::max(W, 0));
    std::vector<uint8_t> out(width * size_t(std::clamp(Rows, 0, H)), 0);
    size_t sent = 0;
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < H; y += step[pass], ++sent) {
            const size_t from = sent * width;
            if (y >= Rows || from >= In.size()) continue;
            std::memcpy(out.data() + size_t(y) * width, In.data() + from, std::min(width, In.size() - from));
        }
    return out;
}

// Writes the frame's pixels from its colour indices; indices past the decoded ones are 0 and
// are written a row at a time.
void FillFrame(const std::array<uint32_t, 256>& colour, const std::vector<uint8_t>& idx, TBitmap& Out)
{
    detail::Pixels px(Out.Surface());
    const size_t width = size_t(px.width);
    for (Integer y = 0; y < px.height; ++y) {
        uint32_t* row = px.Row(y);
        size_t from = size_t(y) * width;
        size_t known = from < idx.size() ? std::min(width, idx.size() - from) : 0;
        for (size_t x = 0; x < known; ++x) row[x] = colour[idx[from + x]];
        std::fill(row + known, row + width, colour[0]);
    }
    px.MarkDirty();
}

// The pixels of the screen in frame coordinates that frame F covers: [X0, X1) x [Y0, Y1).
struct TCover {
    Integer X0, X1, Y0, Y1;
};

TCover CoverOf(const TGIFFrame& f, const detail::Pixels& screen)
{
    const Integer x0 = std::max<Integer>(0, -f.Left);
    const Integer x1 = std::max(x0, std::min<Integer>(f.Width, screen.width - f.Left));
    const Integer y0 = std::max<Integer>(0, -f.Top);
    const Integer y1 = std::min<Integer>(f.Height, screen.height - f.Top);
    return {x0, x1, y0, y1};
}

}  // namespace

void TGIFImage::LoadFromBytes(std::string_view Bytes)
{
    Reader r(Bytes);
    auto sig = r.Take(6);
    if (sig != "GIF87a" && sig != "GIF89a") Invalid();
    const Integer sw = r.Word(), sh = r.Word();
    detail::CheckSides(u"GIF", u"screen", sw, sh);
    const uint8_t packed = r.Byte();
    r.Byte();  // background colour index
    r.Byte();  // aspect ratio
    const size_t globalAt = r.At();
    const Integer globalCount = TableEntries(packed);
    r.Take(size_t(globalCount) * 3);
    // Every frame's place from its descriptor; nothing is decoded yet.
    std::vector<TGIFFrame> frames;
    TGIFFrame pending;
    uint64_t pixels = uint64_t(sw) * uint64_t(sh);
    bool restores = false;
    while (!r.AtEnd()) {
        const uint8_t kind = r.Byte();
        if (kind == 0x3B) break;
        if (kind == 0x21) {
            const uint8_t label = r.Byte();
            const std::string_view block = r.SkipSubBlocks();
            if (label == 0xF9 && block.size() >= 4) {
                const uint8_t p = uint8_t(block[0]);
                pending.Disposal = (p >> 2) & 7;
                pending.HasTransparency = p & 1;
                pending.Delay = uint8_t(block[1]) | (uint8_t(block[2]) << 8);
                pending.TransparentIndex = pending.HasTransparency ? uint8_t(block[3]) : -1;
            }
            continue;
        }
        // A byte that starts no block ends the data, as other readers take it (an encoder's stray
        // block terminator after a frame): the frames before it show. Before any frame it is no GIF.
        if (kind != 0x2C && !frames.empty()) break;
        if (kind != 0x2C) Invalid();
        if (Integer(frames.size()) >= MaxGIFFrames)
            throw EPictureTooLarge(u"GIF image is too large: it has more than " + IntToStr(MaxGIFFrames) + u" frames");
        TGIFFrame f = pending;
        pending = TGIFFrame{};
        f.Left = r.Word();
        f.Top = r.Word();
        f.Width = r.Word();
        f.Height = r.Word();
        detail::CheckSides(u"GIF", u"frame", f.Width, f.Height);
        const uint8_t fp = r.Byte();
        f.Interlaced = fp & 0x40;
        f.ColourTableAt = r.At();
        f.ColourCount = TableEntries(fp);
        r.Take(size_t(f.ColourCount) * 3);
        f.DataAt = r.At();
        r.Byte();  // LZW code size
        r.SkipSubBlocks();
        pixels += uint64_t(f.Width) * uint64_t(f.Height);
        restores = restores || f.Disposal == 3;
        frames.push_back(f);
    }
    if (frames.empty() || sw == 0 || sh == 0) Invalid();
    // The screen, its copy under a frame that restores it, and every frame's own pixels.
    if (restores) pixels += uint64_t(sw) * uint64_t(sh);
    detail::CheckDecodedSize(u"GIF", pixels * 4, DecodedByteLimit);
    // The first frame is shown apart: a GIF it cannot be decoded from leaves the picture held.
    TGIFImage fresh;
    fresh.m_data = std::string(Bytes);
    fresh.m_screenWidth = sw;
    fresh.m_screenHeight = sh;
    fresh.m_globalTableAt = globalAt;
    fresh.m_globalCount = globalCount;
    fresh.m_frames = std::move(frames);
    fresh.SetFrame(0);
    TakeFrames(&fresh);
    MutableImage().Assign(&fresh.MutableImage());
    Changed();
}

void TGIFImage::TakeFrames(const TGIFImage* From)
{
    m_data = From ? From->m_data : std::string();
    m_screenWidth = From ? From->m_screenWidth : Width();
    m_screenHeight = From ? From->m_screenHeight : Height();
    m_globalTableAt = From ? From->m_globalTableAt : 0;
    m_globalCount = From ? From->m_globalCount : 0;
    m_frames = From ? From->m_frames : std::vector<TGIFFrame>{};
    m_frame = From ? From->m_frame : -1;
    m_saved = From ? From->m_saved : std::vector<uint32_t>{};
}

void TGIFImage::Assign(TPersistent* Source)
{
    if (Source == this) return;
    TDecodedGraphic::Assign(Source);
    TakeFrames(dynamic_cast<TGIFImage*>(Source));
}

std::vector<uint8_t> TGIFImage::FrameIndices(const TGIFFrame& Frame, Integer Rows) const
{
    Reader r(m_data, Frame.DataAt);
    const int minCode = r.Byte();
    const std::string data = r.SubBlocks();
    const Integer rows = std::clamp<Integer>(Rows, 0, Frame.Height);
    // An interlaced frame sends its rows out of order: any of them may be among the first asked for.
    const Integer decoded = Frame.Interlaced ? Frame.Height : rows;
    auto idx = Lzw(data, minCode, size_t(Frame.Width) * size_t(decoded));
    if (Frame.Interlaced) idx = Deinterlace(idx, Frame.Width, Frame.Height, rows);
    return idx;
}

std::array<uint32_t, 256> TGIFImage::FrameColours(const TGIFFrame& Frame) const
{
    const std::vector<uint32_t> table = Frame.ColourCount > 0 ? ColourTable(m_data, Frame.ColourTableAt, Frame.ColourCount)
                                                              : ColourTable(m_data, m_globalTableAt, m_globalCount);
    std::array<uint32_t, 256> colour{};
    for (size_t i = 0; i < colour.size(); ++i) {
        const bool clear = Frame.HasTransparency && Integer(i) == Frame.TransparentIndex;
        colour[i] = clear ? 0 : detail::ToPixel(i < table.size() ? table[i] : 0);
    }
    return colour;
}

std::unique_ptr<TBitmap> TGIFImage::FrameImage(Integer Index) const
{
    const TGIFFrame& f = m_frames.at(size_t(Index));
    const std::array<uint32_t, 256> colour = FrameColours(f);
    const std::vector<uint8_t> idx = FrameIndices(f, f.Height);
    auto pixels = std::make_unique<TBitmap>(f.Width, f.Height, pf32bit);
    pixels->AlphaFormat = afDefined;
    FillFrame(colour, idx, *pixels);
    return pixels;
}

// A frame far larger than the screen (the decoded limit allows 8000 x 8000 over a screen of
// 6 x 4) costs only the rows down to the screen's bottom edge, and no picture of its own.
void TGIFImage::DrawFrame(Integer Index)
{
    const TGIFFrame& f = m_frames[size_t(Index)];
    detail::Pixels px(MutableImage().Surface());
    if (f.Disposal == 3)
        m_saved.assign(reinterpret_cast<uint32_t*>(px.data),
                       reinterpret_cast<uint32_t*>(px.data + size_t(px.stride) * px.height));
    else
        m_saved.clear();
    const TCover c = CoverOf(f, px);
    const std::array<uint32_t, 256> colour = FrameColours(f);
    // Decoded even when it covers nothing, so that a frame whose data is not valid is refused
    // wherever it lies.
    const std::vector<uint8_t> idx = FrameIndices(f, c.Y1);
    for (Integer y = c.Y0; y < c.Y1 && c.X0 < c.X1; ++y) {
        const size_t from = size_t(y) * size_t(f.Width);
        uint32_t* to = px.Row(f.Top + y) + f.Left;
        for (Integer x = c.X0; x < c.X1; ++x) {
            const size_t at = from + size_t(x);
            const uint32_t pixel = colour[at < idx.size() ? idx[at] : 0];
            if ((pixel >> 24) != 0) to[x] = pixel;
        }
    }
    px.MarkDirty();
}

void TGIFImage::DisposeFrame(Integer Index)
{
    const TGIFFrame& f = m_frames[size_t(Index)];
    detail::Pixels px(MutableImage().Surface());
    if (f.Disposal == 2) {
        const TCover c = CoverOf(f, px);
        for (Integer y = c.Y0; y < c.Y1; ++y)
            std::fill(px.Row(f.Top + y) + f.Left + c.X0, px.Row(f.Top + y) + f.Left + c.X1, 0u);
    } else if (f.Disposal == 3 && !m_saved.empty()) {
        std::memcpy(px.data, m_saved.data(), m_saved.size() * 4);
    }
    m_saved.clear();
    px.MarkDirty();
}

void TGIFImage::ClearScreen()
{
    TBitmap& screen = MutableImage();
    screen.SetSize(m_screenWidth, m_screenHeight);
    detail::Pixels px(screen.Surface());
    for (Integer y = 0; y < px.height; ++y) std::memset(px.Row(y), 0, size_t(px.width) * 4);
    px.MarkDirty();
    m_saved.clear();
}

void TGIFImage::SetFrame(Integer Index)
{
    if (Index < 0 || Index >= FrameCount()) throw ERangeError(u"GIF frame index out of range");
    // A frame that cannot be decoded leaves the screen half drawn: the next frame starts over.
    TScopeExit startOver([this] { m_frame = -1; });
    // A later frame is composed on the screen as it stands, from the frame shown on (so that a
    // step over frames costs those frames alone); an earlier one from the first, and so is any
    // frame once the screen was sized otherwise (what it keeps to restore no longer fits it).
    const bool kept = Image().Width() == m_screenWidth && Image().Height() == m_screenHeight;
    Integer from = 0;
    if (m_frame >= 0 && Index > m_frame && kept) {
        DisposeFrame(m_frame);
        from = m_frame + 1;
    } else {
        ClearScreen();
    }
    for (Integer k = from; k < Index; ++k) {
        DrawFrame(k);
        DisposeFrame(k);
    }
    DrawFrame(Index);
    startOver.Release();
    m_frame = Index;
    Changed();
}

}  // namespace gw
