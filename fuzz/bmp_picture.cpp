// Fuzz target: BMP files read by TBitmap (every depth, RLE, bit fields, top-down, core headers).
// The first byte picks the decoded-size limit (bits 0-1) and the pixel format a second save is
// written in (bits 2-4); the rest is the file. A file is refused (leaving the bitmap before as it
// was) or read within its bounds; what is read draws, saves and loads again at its size, and a
// save of what was loaded gives the same bytes: nothing drifts from save to save.
#include "fuzz/picture_fuzz.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

TPixelFormat SaveFormat(uint8_t Choice)
{
    const TPixelFormat formats[] = {pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit};
    return formats[(Choice >> 2) & 7];
}

// The format a file written in Format is read back in.
TPixelFormat ReadBackFormat(TPixelFormat Format)
{
    if (Format == pfDevice || Format == pfCustom) return pf24bit;
    return Format;
}

void CheckOtherDepth(const TBitmap& Loaded, TPixelFormat Format)
{
    TBitmap converted;
    converted.Assign(const_cast<TBitmap*>(&Loaded));
    converted.SetPixelFormat(Format);
    TBitmap back;
    const std::string saved = gw::fuzz::CheckSavesAndReloads(converted, back, "BMP at another depth");
    if (back.PixelFormat() != ReadBackFormat(Format)) Fail("a bitmap reloads in another pixel format");
    if (back.SaveToBytes() != saved) Fail("a bitmap saved at another depth saves otherwise once reloaded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const Int64 limit = gw::fuzz::PictureLimit(data[0]);
    TBitmap bitmap(3, 2);
    if (!gw::fuzz::LoadsWithin(bitmap, gw::fuzz::Bytes(data + 1, size - 1), limit)) return 0;
    TBitmap back;
    const std::string saved = gw::fuzz::CheckSavesAndReloads(bitmap, back, "BMP");
    if (back.PixelFormat() != bitmap.PixelFormat()) Fail("a bitmap reloads in another pixel format");
    if (back.SaveToBytes() != saved) Fail("a bitmap saves otherwise once reloaded");
    CheckOtherDepth(bitmap, SaveFormat(data[0]));
    return 0;
}
