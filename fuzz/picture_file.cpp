// Fuzz target: TPicture reading a file of any format by its content, then copied, saved to a
// file, written to a stream and turned into a bitmap. The first byte picks the decoded-size
// limit; the rest is the file. A file is refused with nothing left in the picture, or read within
// its limit; every copy, every picture loaded from what was saved and the bitmap keep its format
// and size.
#include "fuzz/picture_fuzz.h"

#include "platform/graphics/graphic.h"
#include "platform/runtime/streams.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

void CheckSame(const TPicture& Copy, const TPicture& Original, const char* What)
{
    if (!Copy.Graphic()) Fail(What);
    if (Copy.Graphic()->ClassName() != Original.Graphic()->ClassName() || Copy.Width() != Original.Width() ||
        Copy.Height() != Original.Height())
        Fail(What);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const Int64 limit = gw::fuzz::PictureLimit(data[0]);
    const auto& dir = gw::fuzz::ScratchFolder::Path();
    gw::fuzz::ScratchFolder::Write(dir / "in.pic", gw::fuzz::Bytes(data + 1, size - 1));
    TPicture picture;
    picture.DecodedByteLimit = limit;
    try {
        picture.LoadFromFile(gw::fuzz::ScratchFolder::ToString(dir / "in.pic"));
    } catch (const EInvalidGraphic&) {
        if (picture.Graphic()) Fail("a refused file left a picture behind");
        return 0;
    }
    if (!picture.Graphic()) Fail("a picture read and nothing there");
    gw::fuzz::CheckBounded(*picture.Graphic(), limit);

    TPicture copy;
    copy.Assign(&picture);
    CheckSame(copy, picture, "a copied picture differs in format or size");

    const String saved = gw::fuzz::ScratchFolder::ToString(dir / "out.pic");
    picture.SaveToFile(saved);
    TPicture back;
    back.DecodedByteLimit = limit;
    back.LoadFromFile(saved);
    CheckSame(back, picture, "a saved picture loads in another format or size");

    TMemoryStream stream;
    picture.Graphic()->SaveToStream(&stream);
    stream.SetPosition(0);
    TPicture streamed;
    streamed.DecodedByteLimit = limit;
    streamed.LoadFromStream(&stream);
    CheckSame(streamed, picture, "a picture written to a stream loads in another format or size");

    const Integer width = picture.Width(), height = picture.Height();
    const TBitmap* bitmap = picture.Bitmap();
    if (bitmap->Width() != width || bitmap->Height() != height) Fail("a picture turned into a bitmap of another size");
    return 0;
}
