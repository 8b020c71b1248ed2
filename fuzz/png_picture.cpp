// Fuzz target: PNG files read by TPngImage. The first byte picks the decoded-size limit (bits
// 0-1) and whether the chunks' check sums are set right before reading (bit 2: the fuzzer's
// changes then reach the decoder instead of failing the check); the rest is the file. A file is
// refused or read within its bounds; what is read draws, saves and loads again at its size, and
// a save of what was loaded gives the same bytes.
#include "fuzz/picture_fuzz.h"

#include "platform/graphics/image_formats.h"

#include <array>

namespace {

using namespace gw;
using gw::fuzz::Fail;

uint32_t Crc32(std::string_view Bytes)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char b : Bytes) c = table[(c ^ uint8_t(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Sets the check sum of every chunk that lies whole inside the file.
std::string WithCheckSums(std::string Png)
{
    size_t at = 8;
    while (at + 12 <= Png.size()) {
        const uint32_t length = uint32_t(uint8_t(Png[at])) << 24 | uint32_t(uint8_t(Png[at + 1])) << 16 |
            uint32_t(uint8_t(Png[at + 2])) << 8 | uint8_t(Png[at + 3]);
        if (length > Png.size() - at - 12) break;
        const uint32_t crc = Crc32(std::string_view(Png).substr(at + 4, 4 + size_t(length)));
        for (int i = 0; i < 4; ++i) Png[at + 8 + length + i] = char(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
    return Png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const Int64 limit = gw::fuzz::PictureLimit(data[0]);
    std::string bytes(gw::fuzz::Bytes(data + 1, size - 1));
    if (data[0] & 4) bytes = WithCheckSums(std::move(bytes));
    TPngImage png;
    if (!gw::fuzz::LoadsWithin(png, bytes, limit)) return 0;
    TPngImage back;
    const std::string saved = gw::fuzz::CheckSavesAndReloads(png, back, "PNG");
    if (back.SaveToBytes() != saved) Fail("a PNG saves otherwise once reloaded");
    return 0;
}
