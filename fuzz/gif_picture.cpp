// Fuzz target: a picture read by its content through TPicture, as the options window reads a flag,
// and an animated GIF's frames shown one after another and out of order. The first byte picks the
// limit of what the picture may take decoded; the rest is the picture's data. A picture is either
// refused (as too large, with nothing left half made, or as not valid) or stays within its limit:
// its screen and every frame, counted from the header, and each frame decoded alone.
#include "fuzz/fuzz_support.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_formats.h"

#include <algorithm>

namespace {

using namespace gw;
using gw::fuzz::Fail;

uint64_t Pixels(Integer Width, Integer Height) { return uint64_t(std::max(Width, 0)) * uint64_t(std::max(Height, 0)); }

void CheckFrames(TGIFImage& Gif, Int64 Limit)
{
    const Integer count = Gif.FrameCount();
    if (count < 1 || count > TGIFImage::MaxGIFFrames) Fail("a frame count outside its bounds");
    uint64_t pixels = Pixels(Gif.LogicalWidth(), Gif.LogicalHeight());
    for (Integer k = 0; k < count; ++k) pixels += Pixels(Gif.Frames(k).Width, Gif.Frames(k).Height);
    if (pixels * 4 > uint64_t(Limit)) Fail("a GIF over its limit was read");
    if (Gif.Image().Width() != Gif.LogicalWidth() || Gif.Image().Height() != Gif.LogicalHeight())
        Fail("a screen of another size than the GIF's");
    // Forwards a step at a time, then back to the first and on to the last.
    const Integer shown = std::min<Integer>(count, 8);
    for (Integer k = 1; k < shown; ++k) {
        try {
            Gif.SetFrame(k);
        } catch (const EInvalidGraphic&) {
        }
    }
    for (Integer k : {Integer(0), count - 1, count / 2}) {
        try {
            Gif.SetFrame(k);
            if (Gif.Frame() != k) Fail("another frame shown than the one set");
            // A frame decoded alone is a picture of its whole size: the check keeps to frames
            // that take a moment, as showing one takes only the part on the screen.
            if (Pixels(Gif.Frames(k).Width, Gif.Frames(k).Height) > (uint64_t(1) << 22)) continue;
            const std::unique_ptr<TBitmap> alone = Gif.FrameImage(k);
            if (alone->Width() != Gif.Frames(k).Width || alone->Height() != Gif.Frames(k).Height)
                Fail("a frame decoded to another size than its descriptor's");
        } catch (const EInvalidGraphic&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const Int64 limits[] = {MaxPictureBytes, Int64(4) << 20, Int64(64) << 10, 0};
    const Int64 limit = limits[data[0] & 3];
    TPicture picture;
    picture.DecodedByteLimit = limit;
    try {
        picture.LoadFromBytes(gw::fuzz::Bytes(data + 1, size - 1));
    } catch (const EPictureTooLarge&) {
        if (picture.Graphic()) Fail("a refused picture left something behind");
        return 0;
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    TGraphic* graphic = picture.Graphic();
    if (!graphic) Fail("a picture read and nothing there");
    if (Pixels(graphic->Width(), graphic->Height()) * 4 > uint64_t(limit)) Fail("a picture over its limit was read");
    if (auto* gif = dynamic_cast<TGIFImage*>(graphic)) CheckFrames(*gif, limit);
    TBitmap target(24, 24);
    target.Canvas()->StretchDraw(Rect(0, 0, 24, 24), graphic);
    return 0;
}
