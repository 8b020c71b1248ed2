// Fuzz target: icon files read by TIcon (bitmaps with their masks, PNG entries). The first byte
// picks the decoded-size limit; the rest is the file. A file is refused (leaving the icon before
// as it was) or read within its bounds; what is read draws and saves its own bytes, and an icon
// made from its pixels saves and loads again at its size with the same pixels.
#include "fuzz/picture_fuzz.h"

#include "platform/graphics/image_formats.h"

#include <cstring>

namespace {

using namespace gw;
using gw::fuzz::Fail;

bool SamePixels(const TBitmap& A, const TBitmap& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (Integer y = 0; y < A.Height(); ++y)
        if (std::memcmp(A.ScanLine(y), B.ScanLine(y), size_t(A.Width()) * 4) != 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const Int64 limit = gw::fuzz::PictureLimit(data[0]);
    const std::string_view bytes = gw::fuzz::Bytes(data + 1, size - 1);
    TIcon icon;
    if (!gw::fuzz::LoadsWithin(icon, bytes, limit)) return 0;
    TIcon back;
    if (gw::fuzz::CheckSavesAndReloads(icon, back, "icon") != bytes) Fail("an icon read saves other bytes");
    if (!SamePixels(back.Image(), icon.Image())) Fail("an icon's own bytes read again to other pixels");

    TIcon made;
    made.Assign(const_cast<TBitmap*>(&icon.Image()));  // pixels without a file: written from them
    TIcon madeBack;
    gw::fuzz::CheckSavesAndReloads(made, madeBack, "icon made from pixels");
    if (!SamePixels(madeBack.Image(), icon.Image())) Fail("an icon made from pixels reads back to other pixels");
    return 0;
}
