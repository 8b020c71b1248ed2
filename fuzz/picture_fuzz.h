// Checks the picture readers' fuzz targets share: a picture read stays within its bounds, draws
// onto a small canvas, and what is saved of it loads again as a picture of the same size.
#pragma once

#include "fuzz/fuzz_support.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <string>

namespace gw::fuzz {

// The first byte of an input picks the most a picture may take decoded: small bounds keep a run
// quick under the sanitizers and still reach the refusal from the header.
inline Int64 PictureLimit(uint8_t Choice)
{
    const Int64 limits[] = {Int64(4) << 20, Int64(1) << 20, Int64(64) << 10, 0};
    return limits[Choice & 3];
}

inline void CheckBounded(const TGraphic& Picture, Int64 Limit)
{
    const Integer w = Picture.Width(), h = Picture.Height();
    if (w <= 0 || h <= 0) Fail("a picture read without pixels");
    if (w > MaxBitmapSide || h > MaxBitmapSide) Fail("a picture wider or taller than a bitmap can be");
    if (uint64_t(w) * uint64_t(h) * 4 > uint64_t(std::max<Int64>(Limit, 0))) Fail("a picture over its limit was read");
}

// Drawn whole, shifted partly off the canvas, stretched and shrunk to a pixel, transparent or not.
inline void DrawOnSmallCanvas(TGraphic& Picture)
{
    TBitmap target(24, 24);
    TCanvas& canvas = *target.Canvas();
    for (bool transparent : {false, true}) {
        Picture.SetTransparent(transparent);
        canvas.Draw(0, 0, &Picture);
        canvas.Draw(-3, -2, &Picture);
        canvas.StretchDraw(Rect(0, 0, 24, 24), &Picture);
        canvas.StretchDraw(Rect(5, 5, 6, 6), &Picture);
    }
    Picture.SetTransparent(false);
}

// Loads Bytes into Picture within Limit. False when the reader refuses them (EInvalidGraphic,
// EPictureTooLarge among them), the picture held before kept; true when read: the picture then
// lies within its bounds and has been drawn.
inline bool LoadsWithin(TGraphic& Picture, std::string_view Bytes, Int64 Limit)
{
    const Integer width = Picture.Width(), height = Picture.Height();
    Picture.DecodedByteLimit = Limit;
    try {
        Picture.LoadFromBytes(Bytes);
    } catch (const EInvalidGraphic&) {
        if (Picture.Width() != width || Picture.Height() != height) Fail("a refused file changed the picture");
        return false;
    }
    CheckBounded(Picture, Limit);
    DrawOnSmallCanvas(Picture);
    return true;
}

// Saves Picture and loads the bytes into Back (of the same format) at the same size. Answers the
// bytes saved.
template <class TFormat>
std::string CheckSavesAndReloads(const TFormat& Picture, TFormat& Back, const char* Format)
{
    const std::string saved = Picture.SaveToBytes();
    try {
        Back.LoadFromBytes(saved);
    } catch (const EInvalidGraphic& e) {
        std::fprintf(stderr, "fuzz: %s: %s\n", Format, e.what());
        Fail("a saved picture does not load again");
    }
    if (Back.Width() != Picture.Width() || Back.Height() != Picture.Height()) Fail("a picture reloads at another size");
    return saved;
}

}  // namespace gw::fuzz
