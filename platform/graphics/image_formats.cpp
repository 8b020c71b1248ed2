// Decoded pictures: the shared base, PNG through cairo and JPEG through libjpeg.
#include "platform/graphics/image_formats.h"

#include "platform/graphics/canvas_internal.h"

#include "platform/runtime/unicode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace gw {

// ---- shared base ----------------------------------------------------------------------------

TDecodedGraphic::TDecodedGraphic() : m_image(std::make_unique<TBitmap>(0, 0, pf32bit))
{
    m_image->AlphaFormat = afDefined;
}

TDecodedGraphic::~TDecodedGraphic() = default;

void TDecodedGraphic::SetWidth(Integer Value)
{
    m_image->SetWidth(Value);
    Changed();
}

void TDecodedGraphic::SetHeight(Integer Value)
{
    m_image->SetHeight(Value);
    Changed();
}

void TDecodedGraphic::Draw(TCanvas& Canvas, const TRect& R)
{
    m_image->SetTransparent(false);
    m_image->Draw(Canvas, R);
}

std::unique_ptr<TBitmap> TDecodedGraphic::ToBitmap() const
{
    // A picture without transparent pixels becomes an ordinary 24-bit bitmap.
    auto bmp = m_image->ToBitmap();
    detail::Pixels px(bmp->Surface());
    bool opaque = true;
    for (Integer y = 0; y < px.height && opaque; ++y)
        for (Integer x = 0; x < px.width && opaque; ++x) opaque = (px.Row(y)[x] >> 24) == 0xFF;
    if (opaque) {
        bmp->SetPixelFormat(pf24bit);
        bmp->AlphaFormat = afIgnored;
    }
    return bmp;
}

void TDecodedGraphic::Assign(TPersistent* Source)
{
    if (auto* g = dynamic_cast<TGraphic*>(Source)) {
        auto bmp = g->ToBitmap();
        // A bitmap whose alpha is ignored is shown opaque whatever its fourth bytes hold: through
        // 24 bits they become the opaque alpha this picture draws with.
        if (bmp->AlphaFormat == afIgnored) bmp->SetPixelFormat(pf24bit);
        bmp->SetPixelFormat(pf32bit);
        m_image->Assign(bmp.get());
        m_image->AlphaFormat = afDefined;
        SetTransparent(g->Transparent());
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

// ---- PNG ------------------------------------------------------------------------------------

namespace {

struct ReadCursor {
    std::string_view data;
    size_t at = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* out, unsigned int length)
{
    auto* c = static_cast<ReadCursor*>(closure);
    if (c->at + length > c->data.size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, c->data.data() + c->at, length);
    c->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

uint64_t BigEndianWord(std::string_view Bytes, size_t At)
{
    return uint64_t(uint8_t(Bytes[At])) << 24 | uint64_t(uint8_t(Bytes[At + 1])) << 16 |
        uint64_t(uint8_t(Bytes[At + 2])) << 8 | uint64_t(uint8_t(Bytes[At + 3]));
}

// The chunks (length, type, data, check sum) up to the end chunk, or up to one that runs past
// the end of the file: the decoder takes a chunk's length on trust and sets aside that much (a
// gigabyte for a few hundred bytes of file) before its end is found missing.
struct TPngChunks {
    bool InsideFile = false;
    // Where the first header chunk's width and height lie; 0 when there is none.
    size_t SizeAt = 0;
};

TPngChunks WalkChunks(std::string_view Bytes)
{
    TPngChunks chunks;
    size_t at = 8;
    while (at + 12 <= Bytes.size()) {
        const uint64_t length = BigEndianWord(Bytes, at);
        if (length > Bytes.size() - at - 12) return chunks;
        const std::string_view type = Bytes.substr(at + 4, 4);
        // Chunks of the decoder's own may come before the header: it is found wherever it lies.
        if (type == "IHDR" && length >= 8 && chunks.SizeAt == 0) chunks.SizeAt = at + 8;
        if (type == "IEND") {
            chunks.InsideFile = true;
            return chunks;
        }
        at += 12 + size_t(length);
    }
    chunks.InsideFile = at == Bytes.size();
    return chunks;
}

}  // namespace

void TPngImage::LoadFromBytes(std::string_view Bytes)
{
    // The size stands in the header chunk; the decoder would allocate it whole before anything
    // could be asked.
    const TPngChunks chunks = WalkChunks(Bytes);
    if (chunks.SizeAt)
        detail::CheckDecodedSize(u"PNG", BigEndianWord(Bytes, chunks.SizeAt) * BigEndianWord(Bytes, chunks.SizeAt + 4) * 4,
                                 DecodedByteLimit);
    if (!chunks.InsideFile) throw EInvalidGraphic(u"PNG image is not valid");
    ReadCursor cursor{Bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadChunk, &cursor);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw EInvalidGraphic(u"PNG image is not valid");
    }
    TBitmap& img = MutableImage();
    img.SetSize(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    detail::Pixels from(s), to(img.Surface());
    bool opaque = cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32;
    for (Integer y = 0; y < to.height; ++y) {
        for (Integer x = 0; x < to.width; ++x) to.Row(y)[x] = from.Row(y)[x] | (opaque ? 0xFF000000u : 0);
    }
    to.MarkDirty();
    cairo_surface_destroy(s);
    Changed();
}

std::string TPngImage::SaveToBytes() const
{
    if (Image().Empty()) throw EInvalidGraphic(u"Cannot save an empty PNG image");
    std::string out;
    const cairo_status_t status = cairo_surface_write_to_png_stream(Image().Surface(), WriteChunk, &out);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EInvalidGraphic(u"PNG image cannot be written: " + Utf8ToString(cairo_status_to_string(status)));
    return out;
}

// ---- JPEG -----------------------------------------------------------------------------------

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void SilentJpegMessage(j_common_ptr) {}

// A progressive file may repeat its scans without end, and each, however few its bytes, is a
// pass over the whole picture: a file of a megabyte held the reader for minutes. Encoders write
// a few dozen scans at most.
constexpr int kMaxJpegScans = 500;

void OnJpegProgress(j_common_ptr info)
{
    if (!info->is_decompressor || reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxJpegScans) return;
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(err->jump, 1);
}

// Mixes a row of CMYK pixels to RGB. Adobe's files, most of those written, store each ink
// inverted (255 for none).
void InksToRgb(const uint8_t* Inks, uint8_t* Rgb, int Width, bool Inverted)
{
    for (int x = 0; x < Width; ++x) {
        const uint8_t* p = Inks + size_t(x) * 4;
        const auto light = [&](int ink) { return Inverted ? unsigned(ink) : 255u - unsigned(ink); };
        const unsigned k = light(p[3]);
        for (int c = 0; c < 3; ++c) Rgb[size_t(x) * 3 + c] = uint8_t((light(p[c]) * k + 127) / 255);
    }
}

// Decodes into RGB rows; returns false with the library's message on failure, or with Needed
// set to the decoded size when that passes Limit, or with a side over MaxBitmapSide in Width or
// Height (both told by the header, before any pixel buffer).
// Kept free of objects with destructors because the library leaves through longjmp.
bool DecodeJpeg(std::string_view bytes, std::vector<uint8_t>& rgb, int& width, int& height, char* message,
                Int64 Limit, uint64_t& Needed)
{
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = SilentJpegMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnJpegProgress;
    info.progress = &progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    Needed = uint64_t(info.image_width) * info.image_height * 4;
    if (Limit < 0 || Needed > uint64_t(Limit)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    Needed = 0;
    if (info.image_width > JDIMENSION(MaxBitmapSide) || info.image_height > JDIMENSION(MaxBitmapSide)) {
        width = static_cast<int>(info.image_width);
        height = static_cast<int>(info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The library turns no ink into light: four inks are read as they are and mixed here.
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    if (uint64_t(width) * uint64_t(height) > (uint64_t(1) << 26)) {
        std::strncpy(message, "image too large", JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return false;
    }
    const size_t pixels = size_t(width) * height;
    // A row of inks is read after the pixels, into room that is cut off at the end.
    rgb.resize(pixels * 3 + (inks ? size_t(width) * 4 : 0));
    while (info.output_scanline < info.output_height) {
        uint8_t* out = rgb.data() + size_t(info.output_scanline) * width * 3;
        JSAMPROW row = inks ? rgb.data() + pixels * 3 : out;
        jpeg_read_scanlines(&info, &row, 1);
        if (inks) InksToRgb(row, out, width, info.saw_Adobe_marker);
    }
    rgb.resize(pixels * 3);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality, bool grey, unsigned char** out,
                unsigned long* size, char* message)
{
    jpeg_compress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = SilentJpegMessage;
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (grey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + size_t(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

void TJPEGImage::LoadFromBytes(std::string_view Bytes)
{
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    uint64_t needed = 0;
    if (Bytes.size() < 4 || !DecodeJpeg(Bytes, rgb, w, h, message, DecodedByteLimit, needed)) {
        if (needed > 0) detail::CheckDecodedSize(u"JPEG", needed, DecodedByteLimit);
        detail::CheckSides(u"JPEG", u"size", w, h);
        throw EInvalidGraphic(u"JPEG image is not valid" + (message[0] ? u": " + S(message) : String()));
    }
    TBitmap& img = MutableImage();
    img.SetSize(w, h);
    detail::Pixels to(img.Surface());
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = rgb.data() + size_t(y) * w * 3;
        for (int x = 0; x < w; ++x)
            to.Row(y)[x] = 0xFF000000u | (uint32_t(in[x * 3]) << 16) | (uint32_t(in[x * 3 + 1]) << 8) | in[x * 3 + 2];
    }
    to.MarkDirty();
    Changed();
}

std::string TJPEGImage::SaveToBytes() const
{
    const TBitmap& img = Image();
    if (img.Empty()) throw EInvalidGraphic(u"Cannot save an empty JPEG image");
    std::vector<uint8_t> rgb(size_t(img.Width()) * img.Height() * 3);
    detail::Pixels from(img.Surface());
    for (Integer y = 0; y < img.Height(); ++y)
        for (Integer x = 0; x < img.Width(); ++x) {
            uint32_t p = from.Row(y)[x];
            uint8_t* o = rgb.data() + (size_t(y) * img.Width() + x) * 3;
            o[0] = uint8_t(p >> 16);
            o[1] = uint8_t(p >> 8);
            o[2] = uint8_t(p);
        }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    bool ok = EncodeJpeg(rgb, img.Width(), img.Height(), std::clamp(CompressionQuality, 1, 100), Grayscale, &out, &size,
                         message);
    std::string result = ok ? std::string(reinterpret_cast<char*>(out), size) : std::string();
    std::free(out);
    if (!ok) throw EInvalidGraphic(u"JPEG image cannot be written: " + S(message));
    return result;
}

}  // namespace gw
