// The picture base, file and stream plumbing, and TPicture's format detection.
#include "platform/graphics/graphic.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_formats.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/streams.h"

#include <algorithm>

namespace gw {

namespace detail {

// A size equal to Limit passes. A negative Limit refuses every size, even 0 bytes, and is reported
// as 0 MB.
void CheckDecodedSize(StringView Format, uint64_t Bytes, Int64 Limit)
{
    // The sign is tested before the cast, since a negative Limit turned unsigned would become a
    // huge allowance.
    if (Limit >= 0 && Bytes <= static_cast<uint64_t>(Limit)) return;
    // Rounds up to whole megabytes, so one byte over a 64 MB limit reads as 65 MB against 64
    // rather than as 64 against 64.
    const auto megabytes = [](uint64_t n) { return IntToStr(static_cast<Int64>((n + (1u << 20) - 1) >> 20)); };
    throw EPictureTooLarge(String(Format) + u" image is too large: decoded it would take " + megabytes(Bytes) +
                           u" MB, more than the " + megabytes(static_cast<uint64_t>(std::max<Int64>(Limit, 0))) +
                           u" MB this picture may take");
}

void CheckSides(StringView Format, StringView What, Integer Width, Integer Height)
{
    // Only the upper bound is tested: a side equal to MaxBitmapSide passes, and so does a zero
    // side, which the caller must refuse itself if its format forbids it.
    if (Width <= MaxBitmapSide && Height <= MaxBitmapSide) return;
    throw EPictureTooLarge(String(Format) + u" image is too large: its " + String(What) + u" of " + IntToStr(Width) +
                           u" x " + IntToStr(Height) + u" pixels is wider or higher than a picture can be");
}

}  // namespace detail

void TGraphic::SetTransparent(bool Value)
{
    // Setting the value already held raises no change notification.
    if (Value == m_transparent) return;
    m_transparent = Value;
    Changed();
}

void TGraphic::Changed()
{
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromStream(TStream* Stream)
{
    std::string bytes;
    char buf[65536];
    // Reads from the stream's current position until Read gives 0 or less. The data is gathered
    // whole because LoadFromBytes takes one contiguous block.
    for (Integer n; (n = Stream->Read(buf, sizeof buf)) > 0;) bytes.append(buf, size_t(n));
    LoadFromBytes(bytes);
}

void TGraphic::SaveToStream(TStream* Stream) const
{
    std::string bytes = SaveToBytes();
    // A short write counts as failure.
    if (Stream->Write(bytes.data(), static_cast<Integer>(bytes.size())) != static_cast<Integer>(bytes.size()))
        throw EWriteError(u"Stream write error");
}

void TGraphic::LoadFromFile(const String& FileName) { LoadFromBytes(ReadFileBytes(FileName)); }

void TGraphic::SaveToFile(const String& FileName) const
{
    // The bytes are made before the file is touched, so an encoding that throws leaves an existing
    // file as it was.
    const std::string bytes = SaveToBytes();
    // No picture format has a file of no bytes (a GIF drawn from another picture keeps no GIF
    // data): such a file would stand in place of the one there, and no reader would take it.
    if (bytes.empty())
        throw EInvalidGraphic(u"Cannot save \"" + FileName + u"\": the picture holds no data of its format");
    WriteFileBytes(FileName, bytes);
}

std::string ReadFileBytes(const String& FileName) { return FileToBytes(FileName); }

void WriteFileBytes(const String& FileName, std::string_view Bytes) { WriteFileAtomic(FileName, Bytes); }

// Chooses the class from the leading bytes alone and returns it still unloaded, or nullptr when no
// signature matches; the caller then passes it the same bytes.
std::unique_ptr<TGraphic> CreateGraphicFor(std::string_view b)
{
    // substr stops at the end of the data, so input shorter than a signature compares unequal
    // instead of throwing.
    auto starts = [&](std::string_view sig) { return b.substr(0, sig.size()) == sig; };
    if (starts("BM")) return std::make_unique<TBitmap>();
    if (starts("\x89PNG\r\n\x1a\n")) return std::make_unique<TPngImage>();
    if (starts("\xFF\xD8")) return std::make_unique<TJPEGImage>();
    if (starts("GIF87a") || starts("GIF89a")) return std::make_unique<TGIFImage>();
    // The length is given because the signature begins with a zero byte: taken as a C string it
    // would be empty and match any data.
    if (starts(std::string_view("\0\0\1\0", 4))) return std::make_unique<TIcon>();
    return nullptr;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    // Changes made to the graphic itself (drawing on a bitmap's canvas) reach the picture too.
    if (m_graphic)
        m_graphic->OnChange = [this](TObject*) {
            // OnChange is looked up at each call, so a handler set on the picture later is still
            // reached.
            if (OnChange) OnChange(this);
        };
    if (OnChange) OnChange(this);
}

void TPicture::Assign(TPersistent* Source)
{
    // A null Source fails both casts and reaches the test below them. A source picture without a
    // graphic clears this one.
    if (auto* picture = dynamic_cast<TPicture*>(Source)) {
        SetGraphic(picture->Graphic());
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(graphic);
        return;
    }
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    TPersistent::Assign(Source);
}

namespace {

// A copy of Value of its own kind where the picture keeps that kind. GIFs and icons are copied
// through their data, which holds their frames and images; an empty one has none, and its copy
// is as empty.
std::unique_ptr<TGraphic> CopyOf(TGraphic* Value)
{
    const bool gif = dynamic_cast<TGIFImage*>(Value), icon = dynamic_cast<TIcon*>(Value);
    std::unique_ptr<TGraphic> copy;
    if (dynamic_cast<TJPEGImage*>(Value))
        copy = std::make_unique<TJPEGImage>();
    else if (dynamic_cast<TPngImage*>(Value))
        copy = std::make_unique<TPngImage>();
    else if ((gif || icon) && Value->Empty())
        return gif ? std::unique_ptr<TGraphic>(std::make_unique<TGIFImage>()) : std::make_unique<TIcon>();
    else if (gif || icon)
        copy = CreateGraphicFor(Value->SaveToBytes());
    // Reached with no copy for a bitmap or any other kind, or when the saved bytes carry no known
    // signature; the copy is then a plain bitmap.
    if (!copy) copy = std::make_unique<TBitmap>();
    if (dynamic_cast<TGIFImage*>(copy.get()) || dynamic_cast<TIcon*>(copy.get())) {
        // Set before loading, because the load checks the decoded size against it.
        copy->DecodedByteLimit = Value->DecodedByteLimit;
        // Loading composes a GIF from its start, so the copy shows frame 0 whichever frame Value
        // is on.
        copy->LoadFromBytes(Value->SaveToBytes());
    } else {
        copy->Assign(Value);
    }
    return copy;
}

}  // namespace

void TPicture::SetGraphic(TGraphic* Value)
{
    // Copied before the old graphic is released: Value may be that very graphic, and a copy that
    // throws leaves the picture unchanged.
    std::unique_ptr<TGraphic> copy = Value ? CopyOf(Value) : nullptr;
    m_graphic = std::move(copy);
    Changed();
}

// Converts on demand: a graphic of another kind is replaced by its bitmap for good, so pointers to
// the old one become invalid and a GIF's other frames are gone. Later calls return the same
// bitmap, which the picture owns.
TBitmap* TPicture::Bitmap()
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(m_graphic.get())) return bitmap;
    std::unique_ptr<TGraphic> fresh = m_graphic ? m_graphic->ToBitmap() : std::make_unique<TBitmap>();
    m_graphic = std::move(fresh);
    Changed();
    return static_cast<TBitmap*>(m_graphic.get());
}

Integer TPicture::Width() const { return m_graphic ? m_graphic->Width() : 0; }
Integer TPicture::Height() const { return m_graphic ? m_graphic->Height() : 0; }

void TPicture::LoadFromBytes(std::string_view Bytes)
{
    auto graphic = CreateGraphicFor(Bytes);
    if (!graphic) throw EInvalidGraphic(u"Unknown picture file format");
    graphic->DecodedByteLimit = DecodedByteLimit;
    // Loaded while still apart from the picture, so data that fails to decode leaves the current
    // graphic in place.
    graphic->LoadFromBytes(Bytes);
    m_graphic = std::move(graphic);
    Changed();
}

void TPicture::LoadFromStream(TStream* Stream)
{
    std::string bytes;
    char buf[65536];
    for (Integer n; (n = Stream->Read(buf, sizeof buf)) > 0;) bytes.append(buf, size_t(n));
    LoadFromBytes(bytes);
}

void TPicture::LoadFromFile(const String& FileName) { LoadFromBytes(ReadFileBytes(FileName)); }

void TPicture::SaveToFile(const String& FileName) const
{
    if (!m_graphic) throw EInvalidGraphic(u"Picture is empty");
    // The held graphic decides the format written; the extension of FileName is not consulted
    // here.
    m_graphic->SaveToFile(FileName);
}

}  // namespace gw
