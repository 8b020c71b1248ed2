// Fuzz target: JPEG files read by TJPEGImage through libjpeg. The first byte picks the
// decoded-size limit (bits 0-1) and whether the copy saved is grey (bit 2); the rest is the file.
// A file is refused with the reader's own error (never a crash or a jump out of the library) or
// read within its bounds; what is read draws, and saves and loads again at its size.
#include "fuzz/picture_fuzz.h"

#include "platform/graphics/image_formats.h"

namespace {

using namespace gw;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // Decoding, encoding and decoding again take time per pixel: a sixteenth of the shared bounds
    // keeps every run quick.
    const Int64 limit = gw::fuzz::PictureLimit(data[0]) / 16;
    TJPEGImage jpeg;
    if (!gw::fuzz::LoadsWithin(jpeg, gw::fuzz::Bytes(data + 1, size - 1), limit)) return 0;
    jpeg.Grayscale = (data[0] & 4) != 0;
    TJPEGImage back;
    gw::fuzz::CheckSavesAndReloads(jpeg, back, "JPEG");
    return 0;
}
