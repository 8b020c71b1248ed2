// Pictures: BMP of every depth, PNG, JPEG against djpeg, GIF frames, icons and TPicture.
#include "pixel_map.h"

#include "platform/graphics/image_formats.h"
#include "platform/graphics/pdf_document.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace gw {
namespace {

struct Ppm {
    Integer w = 0, h = 0;
    std::string rgb;
    TColor At(Integer x, Integer y) const
    {
        size_t i = (size_t(y) * w + x) * 3;
        return RGB(uint8_t(rgb[i]), uint8_t(rgb[i + 1]), uint8_t(rgb[i + 2]));
    }
};

Ppm ReadPpm(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::string magic;
    int max = 0;
    Ppm p;
    in >> magic >> p.w >> p.h >> max;
    in.get();
    p.rgb.assign(std::istreambuf_iterator<char>(in), {});
    return p;
}

String Fixture(const char* name) { return Utf8ToString(test::fixture(name).string()); }

// A PNG chunk of the length told (whatever its data's), with its check sum (CRC-32 of its type
// and data).
std::string PngChunk(uint32_t Length, const std::string& Type, const std::string& Data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char b : Type + Data) {
        crc ^= uint8_t(b);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    std::string c;
    for (const uint32_t word : {Length, crc})
        for (int shift = 24; shift >= 0; shift -= 8) c += char((word >> shift) & 0xFF);
    return c.substr(0, 4) + Type + Data + c.substr(4);
}

// The 7 x 5 pattern saved in the format of TFormat.
template <class TFormat>
std::string PatternAs()
{
    TBitmap pattern;
    pattern.LoadFromFile(Fixture("pattern24.bmp"));
    TFormat picture;
    picture.Assign(&pattern);
    return picture.SaveToBytes();
}

void ExpectSamePixels(const TBitmap& bmp, const Ppm& ppm, const char* what)
{
    ASSERT_EQ(bmp.Width(), ppm.w) << what;
    ASSERT_EQ(bmp.Height(), ppm.h) << what;
    for (Integer y = 0; y < ppm.h; ++y)
        for (Integer x = 0; x < ppm.w; ++x)
            ASSERT_EQ(bmp.PixelColor(x, y), ppm.At(x, y)) << what << " at " << x << "," << y;
}

TEST(Bmp, EveryDepthDecodesToTheSourcePixels)
{
    const Ppm pattern = ReadPpm(test::readBytes(test::fixture("pattern.ppm")));
    const Ppm mono = ReadPpm(test::readBytes(test::fixture("mono.ppm")));
    struct Case {
        const char* file;
        const Ppm* source;
        TPixelFormat format;
    };
    const Case cases[] = {
        {"mono1.bmp", &mono, pf1bit},
        {"pattern4.bmp", &pattern, pf4bit},
        {"pattern4rle.bmp", &pattern, pf4bit},
        {"pattern8.bmp", &pattern, pf8bit},
        {"pattern8rle.bmp", &pattern, pf8bit},
        {"pattern24.bmp", &pattern, pf24bit},
        {"pattern24topdown.bmp", &pattern, pf24bit},
        {"pattern32.bmp", &pattern, pf32bit},
    };
    for (const auto& c : cases) {
        TBitmap bmp;
        bmp.LoadFromFile(Fixture(c.file));
        EXPECT_EQ(bmp.PixelFormat(), c.format) << c.file;
        ExpectSamePixels(bmp, *c.source, c.file);
    }
}

TEST(Bmp, SavedFilesOfEveryDepthReadBackAndImageMagickAgrees)
{
    const Ppm pattern = ReadPpm(test::readBytes(test::fixture("pattern.ppm")));
    TBitmap source;
    source.LoadFromFile(Fixture("pattern24.bmp"));
    test::ScratchDir dir("bmp_save");
    for (TPixelFormat f : {pf4bit, pf8bit, pf24bit, pf32bit}) {
        TBitmap copy;
        copy.Assign(&source);
        copy.SetPixelFormat(f);
        auto file = dir / ("out" + std::to_string(int(f)) + ".bmp");
        copy.SaveToFile(Utf8ToString(file.string()));
        TBitmap back;
        back.LoadFromFile(Utf8ToString(file.string()));
        EXPECT_EQ(back.PixelFormat(), f);
        ExpectSamePixels(back, pattern, "saved");
        // An independent reader sees the same picture.
        auto ppm = dir / "check.ppm";
        std::string cmd = "convert '" + file.string() + "' -depth 8 '" + ppm.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        ExpectSamePixels(back, ReadPpm(test::readBytes(ppm)), "imagemagick");
    }
    // One bit: black and white survive; other colours go to the nearer one.
    TBitmap mono;
    mono.LoadFromFile(Fixture("mono1.bmp"));
    TBitmap back;
    back.LoadFromBytes(mono.SaveToBytes());
    ExpectSamePixels(back, ReadPpm(test::readBytes(test::fixture("mono.ppm"))), "1 bit");
}

// 15- and 16-bit files as written: ImageMagick reads the source's colours in them, each channel
// within what its five bits (green's six in 16 bits) can hold, and reads them as this reader does
// (it widens to eight bits with rounding where this reader truncates: one apart at most).
TEST(Bmp, FifteenAndSixteenBitFilesAsWrittenImageMagickReadsAlike)
{
    TBitmap source;
    source.LoadFromFile(Fixture("pattern24.bmp"));
    test::ScratchDir dir("bmp_save_16");
    for (TPixelFormat f : {pf15bit, pf16bit}) {
        SCOPED_TRACE(f == pf15bit ? "15 bits" : "16 bits");
        TBitmap copy;
        copy.Assign(&source);
        copy.SetPixelFormat(f);
        const auto file = dir / ("out" + std::to_string(int(f)) + ".bmp");
        copy.SaveToFile(Utf8ToString(file.string()));
        TBitmap back;
        back.LoadFromFile(Utf8ToString(file.string()));
        ASSERT_EQ(back.PixelFormat(), f);
        const auto ppm = dir / "check.ppm";
        const std::string cmd = "convert '" + file.string() + "' -depth 8 '" + ppm.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const Ppm theirs = ReadPpm(test::readBytes(ppm));
        ASSERT_EQ(theirs.w, back.Width());
        ASSERT_EQ(theirs.h, back.Height());
        for (Integer y = 0; y < theirs.h; ++y)
            for (Integer x = 0; x < theirs.w; ++x) {
                const TColor ours = back.PixelColor(x, y), other = theirs.At(x, y), was = source.PixelColor(x, y);
                const auto channels = {GetRValue, GetGValue, GetBValue};
                for (const auto channel : channels)
                    ASSERT_LE(std::abs(int(channel(ours)) - int(channel(other))), 1) << x << "," << y;
                // Truncated to five bits (six), widened again: at most 8 (4) from the source.
                const int greenSlack = f == pf16bit ? 4 : 8;
                ASSERT_LE(std::abs(int(GetRValue(other)) - int(GetRValue(was))), 8) << x << "," << y;
                ASSERT_LE(std::abs(int(GetGValue(other)) - int(GetGValue(was))), greenSlack) << x << "," << y;
                ASSERT_LE(std::abs(int(GetBValue(other)) - int(GetBValue(was))), 8) << x << "," << y;
            }
    }
}

// V in Bytes bytes, the lowest first.
std::string LittleEndian(uint32_t V, int Bytes)
{
    std::string s;
    for (int i = 0; i < Bytes; ++i) s += char((V >> (8 * i)) & 0xFF);
    return s;
}

// A BMP file with a 40-byte header (no sizes, resolution or colour counts: all the depth holds),
// then what follows the header (bit-field masks, a palette) and the pixel rows.
std::string BmpFile(uint32_t Width, uint32_t Height, uint16_t Bpp, uint32_t Compression, const std::string& AfterHeader,
                    const std::string& Pixels)
{
    const uint32_t offset = 14 + 40 + uint32_t(AfterHeader.size());
    std::string s = "BM" + LittleEndian(offset + uint32_t(Pixels.size()), 4) + LittleEndian(0, 4) +
        LittleEndian(offset, 4);
    for (uint32_t v : {40u, Width, Height}) s += LittleEndian(v, 4);
    s += LittleEndian(1, 2) + LittleEndian(Bpp, 2) + LittleEndian(Compression, 4);
    for (int i = 0; i < 5; ++i) s += LittleEndian(0, 4);
    return s + AfterHeader + Pixels;
}

// An 8-bit file whose colours stand far down its palette of 256, four pixels of four colours.
std::string EightBitWithColoursAtTheEnd()
{
    const uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00};  // blue, green, red, yellow
    std::string palette;
    for (uint32_t i = 0; i < 256; ++i) palette += LittleEndian(i >= 252 ? colours[i - 252] : 0, 4);
    return BmpFile(4, 1, 8, 0, palette, "\xFC\xFD\xFE\xFF");
}

// A bitmap of fewer colours than its depth holds keeps them when it is saved at a lower depth,
// whatever palette it was read with: the palette written holds the colours it shows.
TEST(Bmp, FewColoursSurviveALowerDepthWhereverThePaletteHadThem)
{
    TBitmap source;
    source.LoadFromBytes(EightBitWithColoursAtTheEnd());
    const std::map<TColor, char> legend{{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}, {clYellow, 'y'}};
    ASSERT_EQ(test::PixelMap(source, legend), std::vector<std::string>{"bgry"});
    for (TPixelFormat f : {pf4bit, pf8bit}) {
        TBitmap copy;
        copy.Assign(&source);
        copy.SetPixelFormat(f);
        TBitmap back;
        back.LoadFromBytes(copy.SaveToBytes());
        EXPECT_EQ(back.PixelFormat(), f);
        EXPECT_EQ(test::PixelMap(back, legend), std::vector<std::string>{"bgry"}) << int(f);
    }
}

// A 32-bit file with alpha: every alpha from 1 to 255 across, a row per grey level up.
std::string TranslucentGreys(const std::vector<uint8_t>& Levels)
{
    std::string pixels;
    for (uint32_t level : Levels)
        for (uint32_t alpha = 1; alpha <= 255; ++alpha)
            pixels += LittleEndian(level | level << 8 | level << 16 | alpha << 24, 4);
    return BmpFile(255, uint32_t(Levels.size()), 32, 0, "", pixels);
}

// Pixels are kept premultiplied by their alpha: what a save gives back is read as those same
// pixels again, so saving a picture over and over does not darken its translucent pixels.
TEST(Bmp, TranslucentPixelsSaveAndLoadWithoutDrifting)
{
    TBitmap first;
    first.LoadFromBytes(TranslucentGreys({1, 2, 3, 100, 128, 254, 255}));
    ASSERT_EQ(first.AlphaFormat, afDefined);
    const std::string saved = first.SaveToBytes();
    TBitmap again;
    again.LoadFromBytes(saved);
    for (Integer y = 0; y < first.Height(); ++y)
        for (Integer x = 0; x < first.Width(); ++x)
            ASSERT_EQ(std::memcmp(again.ScanLine(y) + x * 4, first.ScanLine(y) + x * 4, 4), 0)
                << "at " << x << "," << y;
    EXPECT_EQ(again.SaveToBytes(), saved);
    // Premultiplied to the nearest value, as a PNG is read: grey 2 at alpha 200 keeps 1.57 of it.
    EXPECT_EQ(first.ScanLine(first.Height() - 2)[199 * 4], 2);
}

// The first row of Picture as it shows drawn on white.
std::vector<TColor> ShownOnWhite(TGraphic& Picture)
{
    auto white = test::WhiteBitmap(Picture.Width(), 1);
    white->Canvas()->Draw(0, 0, &Picture);
    std::vector<TColor> row;
    for (Integer x = 0; x < Picture.Width(); ++x) row.push_back(white->PixelColor(x, 0));
    return row;
}

// The first row of a picture file as ImageMagick shows it on white.
std::vector<TColor> ImageMagickOnWhite(const std::filesystem::path& File, const test::ScratchDir& Dir)
{
    const auto ppm = Dir / "on_white.ppm";
    const std::string cmd =
        "convert '" + File.string() + "' -background white -flatten -depth 8 '" + ppm.string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    const Ppm read = ReadPpm(test::readBytes(ppm));
    std::vector<TColor> row;
    for (Integer x = 0; x < read.w; ++x) row.push_back(read.At(x, 0));
    return row;
}

// A 32-bit bitmap whose alpha is ignored (as a new one is) shows every pixel opaque, whatever its
// fourth bytes hold: written by a program through its scan lines, or left clear where the canvas
// drew nothing. Saved as BMP, or made a PNG, it is the picture shown, for this program and for
// ImageMagick: neither blackened by undoing an alpha of zero, nor cleared where that byte is 0.
TEST(Bmp, ThirtyTwoBitPixelsWhoseAlphaIsIgnoredAreSavedAsShown)
{
    struct Case {
        const char* name;
        std::function<void(TBitmap&)> make;
    };
    const Case cases[] = {
        {"scan lines",
         [](TBitmap& B) {
             // Blue, green, red and the unused fourth byte of each pixel, as programs fill them.
             const uint8_t bytes[] = {0, 0, 255, 0, 255, 0, 0, 0, 128, 128, 128, 0, 0, 200, 0, 128};
             std::memcpy(B.ScanLine(0), bytes, sizeof bytes);
         }},
        {"partly drawn",
         [](TBitmap& B) {
             B.Canvas()->Brush()->SetColor(clRed);
             B.Canvas()->FillRect(Rect(0, 0, 2, 1));
         }},
    };
    test::ScratchDir dir("ignored_alpha");
    for (const Case& c : cases) {
        TBitmap bitmap(4, 1, pf32bit);
        ASSERT_EQ(bitmap.AlphaFormat, afIgnored);
        c.make(bitmap);
        const std::vector<TColor> shown = ShownOnWhite(bitmap);
        ASSERT_NE(shown[0], clWhite) << c.name;

        const std::string bmp = bitmap.SaveToBytes();
        TBitmap back;
        back.LoadFromBytes(bmp);
        EXPECT_EQ(ShownOnWhite(back), shown) << c.name << ": BMP read back";
        TPngImage png;
        png.Assign(&bitmap);
        EXPECT_EQ(ShownOnWhite(png), shown) << c.name << ": PNG";
        for (const auto& [file, bytes] :
             {std::pair{dir / "ignored.bmp", bmp}, {dir / "ignored.png", png.SaveToBytes()}}) {
            std::ofstream(file, std::ios::binary) << bytes;
            EXPECT_EQ(ImageMagickOnWhite(file, dir), shown) << c.name << ": " << file.filename();
        }
    }
}

TEST(Bmp, SixteenColourResourceBitmapLoadsByName)
{
    static const std::string data = test::readBytes(test::fixture("pattern4.bmp"));
    RegisterResource("TESTGLYPH16", "BITMAP", reinterpret_cast<const unsigned char*>(data.data()), data.size());
    TBitmap bmp;
    bmp.LoadFromResourceName(u"TestGlyph16");
    EXPECT_EQ(bmp.PixelFormat(), pf4bit);
    ExpectSamePixels(bmp, ReadPpm(test::readBytes(test::fixture("pattern.ppm"))), "resource");
    EXPECT_THROW(bmp.LoadFromResourceName(u"NO_SUCH_GLYPH"), EResNotFound);
}

// A 32-bit file of one pixel with bit fields: a channel's mask may be as wide as the pixel, and
// the channel is scaled from its full width to 0..255.
TEST(Bmp, BitFieldsOfEveryWidthScaleToTheirChannel)
{
    struct TCase {
        uint32_t RedMask;
        uint32_t Pixel;
        Byte Red;
    };
    const TCase cases[] = {
        {0x00FF0000, 0x00800000, 0x80}, {0x0000000F, 0x0000000F, 255},  {0x00FFFFFF, 0x00FFFFFF, 255},
        {0x01FFFFFF, 0x01FFFFFF, 255},  {0xFFFFFFFF, 0xFFFFFFFF, 255}, {0xFFFFFFFF, 0x80000000, 127},
        {0xFFFF0000, 0x7FFF0000, 127},
    };
    for (const TCase& c : cases) {
        // Bit fields: the three masks follow the header.
        const std::string masks = LittleEndian(c.RedMask, 4) + LittleEndian(0, 4) + LittleEndian(0, 4);
        TBitmap bmp;
        bmp.LoadFromBytes(BmpFile(1, 1, 32, 3, masks, LittleEndian(c.Pixel, 4)));
        EXPECT_EQ(bmp.PixelColor(0, 0), RGB(c.Red, 0, 0)) << std::hex << c.RedMask << " " << c.Pixel;
    }
}

// A one-row 16-bit file with the 124-byte header image editors write, its four masks in it.
std::string SixteenBitWithMasks(const std::array<uint32_t, 4>& Masks, const std::vector<uint16_t>& Pixels)
{
    std::string row;
    for (const uint16_t p : Pixels) row += LittleEndian(p, 2);
    row.resize((row.size() + 3) / 4 * 4, '\0');
    const uint32_t offset = 14 + 124;
    std::string s =
        "BM" + LittleEndian(offset + uint32_t(row.size()), 4) + LittleEndian(0, 4) + LittleEndian(offset, 4);
    for (uint32_t v : {124u, uint32_t(Pixels.size()), 1u}) s += LittleEndian(v, 4);
    s += LittleEndian(1, 2) + LittleEndian(16, 2) + LittleEndian(3, 4);
    for (int i = 0; i < 5; ++i) s += LittleEndian(0, 4);
    for (const uint32_t m : Masks) s += LittleEndian(m, 4);
    s.resize(offset, '\0');
    return s + row;
}

// 16-bit pixels may carry alpha as 32-bit ones do (1 or 4 bits of each): a transparent pixel is
// not shown in whatever colour its other bits hold. Without alpha the file stays 16-bit.
TEST(Bmp, SixteenBitPixelsWithAlphaShowIt)
{
    struct TCase {
        const char* Name;
        std::array<uint32_t, 4> Masks;  // red, green, blue, alpha
        std::vector<uint16_t> Pixels;
        TPixelFormat Format;
        std::vector<TColor> OnWhite;
    };
    const TCase cases[] = {
        {"A1 R5 G5 B5", {0x7C00, 0x03E0, 0x001F, 0x8000}, {0x7C00, 0x83E0, 0x801F}, pf32bit, {clWhite, clLime, clBlue}},
        {"A4 R4 G4 B4",
         {0x0F00, 0x00F0, 0x000F, 0xF000},
         {0xFF00, 0x80F0, 0x000F},
         pf32bit,
         {clRed, RGB(119, 255, 119), clWhite}},
        {"X1 R5 G5 B5, no pixel with alpha",
         {0x7C00, 0x03E0, 0x001F, 0x8000},
         {0x7C00, 0x03E0, 0x001F},
         pf15bit,
         {clRed, clLime, clBlue}},
        {"R5 G6 B5", {0xF800, 0x07E0, 0x001F, 0}, {0xF800, 0x07E0, 0x001F}, pf16bit, {clRed, clLime, clBlue}},
    };
    for (const TCase& c : cases) {
        TBitmap bmp;
        bmp.LoadFromBytes(SixteenBitWithMasks(c.Masks, c.Pixels));
        EXPECT_EQ(bmp.PixelFormat(), c.Format) << c.Name;
        EXPECT_EQ(ShownOnWhite(bmp), c.OnWhite) << c.Name;
    }
}

// A 16-bit picture is saved as it was read: six bits of green (the lowest of them alone keeps
// green 4 from 0) survive a save and a load. Five bits a channel, plain or in bit fields, read as
// a 15-bit picture, which is saved so: a file saves again as it was written, at either depth.
TEST(Bmp, SixteenBitPicturesSaveTheBitsTheyHold)
{
    const std::vector<uint16_t> pixels = {0x0020, 0x07C0, 0xF81F, 0x1234, 0xFFFF};
    struct TCase {
        const char* Name;
        std::string File;
        TPixelFormat Format;
    };
    const TCase cases[] = {
        {"5-6-5", SixteenBitWithMasks({0xF800, 0x07E0, 0x001F, 0}, pixels), pf16bit},
        {"5-5-5 bit fields", SixteenBitWithMasks({0x7C00, 0x03E0, 0x001F, 0}, pixels), pf15bit},
        {"plain", BmpFile(1, 1, 16, 0, "", LittleEndian(0x1234, 4)), pf15bit},
    };
    for (const TCase& c : cases) {
        TBitmap read;
        read.LoadFromBytes(c.File);
        EXPECT_EQ(read.PixelFormat(), c.Format) << c.Name;
        const std::string saved = read.SaveToBytes();
        TBitmap back;
        back.LoadFromBytes(saved);
        EXPECT_EQ(back.PixelFormat(), c.Format) << c.Name;
        for (Integer x = 0; x < read.Width(); ++x)
            EXPECT_EQ(back.PixelColor(x, 0), read.PixelColor(x, 0)) << c.Name << ", pixel " << x;
        EXPECT_EQ(back.SaveToBytes(), saved) << c.Name;
    }
    TBitmap sixBits;
    sixBits.LoadFromBytes(cases[0].File);
    EXPECT_EQ(sixBits.PixelColor(0, 0), RGB(0, 4, 0));
}

// Compressed rows: runs, absolute runs and moves past the end of a row are dropped there,
// however far they reach: 17 MB of runs on a row of two pixels counted the column past the
// largest integer, and the pixels after that landed before the picture's memory.
TEST(Bmp, RunsPastTheRowAreDroppedHoweverFar)
{
    std::string palette;
    for (uint32_t colour : {0x000000u, 0x0000FFu, 0x00FF00u, 0xFF0000u}) palette += LittleEndian(colour, 4);
    palette.resize(256 * 4, '\0');
    std::string farRuns(2 * 8'500'000, '\x02');  // runs of 255 pixels of colour 2
    for (size_t i = 0; i < farRuns.size(); i += 2) farRuns[i] = '\xFF';
    struct TCase {
        const char* Name;
        std::string LowerRow;
        const char* Pixels;
    };
    const std::vector<TCase> cases = {
        {"a run across the end", std::string("\x01\x01\x05\x02", 4), "bg"},
        {"an absolute run across the end", std::string("\x00\x05\x03\x02\x01\x03\x02\x00", 8), "rg"},
        {"a move past the end, then a run", std::string("\x00\x02\xFF\x00\x02\x03", 6), ".."},
        {"runs beyond the largest column", std::string("\x01\x01\x01\x02", 4) + farRuns, "bg"},
    };
    const std::map<TColor, char> legend{{clBlack, '.'}, {clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Then the row's end, the upper row all red, and the picture's end.
        const std::string data = c.LowerRow + std::string("\x00\x00\x02\x03\x00\x01", 6);
        TBitmap bmp;
        bmp.LoadFromBytes(BmpFile(2, 2, 8, 1, palette, data));
        EXPECT_EQ(test::PixelMap(bmp, legend), (std::vector<std::string>{"rr", c.Pixels}));
    }
}

TEST(Bmp, DamagedDataIsRefusedWithoutHarm)
{
    std::string good = test::readBytes(test::fixture("pattern24.bmp"));
    const std::string cases[] = {
        "",
        "BM",
        "XX" + good.substr(2),
        good.substr(0, 60),
        good.substr(0, 18) + std::string("\xFF\xFF\xFF\x7F", 4) + good.substr(22),  // absurd width
        // the lowest height, top-down: negating it would overflow (found by fuzzing)
        good.substr(0, 22) + std::string("\x00\x00\x00\x80", 4) + good.substr(26),
    };
    for (const auto& bytes : cases) {
        TBitmap bmp(3, 3);
        EXPECT_THROW(bmp.LoadFromBytes(bytes), EInvalidGraphic);
        EXPECT_EQ(bmp.Width(), 3);  // unchanged
    }
    std::string rle = test::readBytes(test::fixture("pattern8rle.bmp"));
    TBitmap bmp;
    EXPECT_THROW(bmp.LoadFromBytes(rle.substr(0, rle.size() - 20)), EInvalidGraphic);
}

// A 24-bit file of that size (negative height: top-down) whose pixel data is Data.
std::string Bmp24(int32_t Width, int32_t Height, const std::string& Data)
{
    std::string b = "BM";
    auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    put(uint32_t(54 + Data.size()), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(uint32_t(Width), 4);
    put(uint32_t(Height), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    return b + Data;
}

// A header may declare any size: one no bitmap can hold is refused as too large, as the other
// formats refuse it, whatever data follows - not called damaged, and nothing set aside for it.
TEST(Bmp, SidesNoBitmapCanHoldAreRefusedAsTooLarge)
{
    struct TCase {
        int32_t Width;
        int32_t Height;
        const char* Message;
    };
    const TCase cases[] = {
        {100000, 100000,
         "Bitmap image is too large: its size of 100000 x 100000 pixels is wider or higher than a picture can be"},
        {32768, 1, "Bitmap image is too large: its size of 32768 x 1 pixels is wider or higher than a picture can be"},
        {1, -40000, "Bitmap image is too large: its size of 1 x 40000 pixels is wider or higher than a picture can be"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        TBitmap bmp(3, 3);
        try {
            bmp.LoadFromBytes(Bmp24(c.Width, c.Height, std::string(64, '\0')));
            ADD_FAILURE() << "loaded";
        } catch (const EPictureTooLarge& e) {
            EXPECT_EQ(e.Message(), S(c.Message));
        }
        EXPECT_EQ(bmp.Width(), 3);  // unchanged
    }
    // The largest side a bitmap takes still loads.
    const Integer widest = MaxBitmapSide;
    TBitmap bmp;
    bmp.LoadFromBytes(Bmp24(widest, -1, std::string((size_t(widest) * 3 + 3) / 4 * 4, '\xFF')));
    EXPECT_EQ(bmp.Width(), widest);
    EXPECT_EQ(bmp.PixelColor(widest - 1, 0), clWhite);
}

TEST(Bitmap, SizeFormatScanLineAndTransparency)
{
    TBitmap bmp(4, 3);
    EXPECT_EQ(bmp.PixelColor(0, 0), clBlack);  // new pixels are black
    bmp.Canvas()->Brush()->SetColor(clRed);
    bmp.Canvas()->FillRect(Rect(0, 0, 4, 3));
    bmp.SetSize(6, 4);
    EXPECT_EQ(bmp.PixelColor(3, 2), clRed);  // kept
    EXPECT_EQ(bmp.PixelColor(5, 3), clBlack);
    uint8_t* row = bmp.ScanLine(1);
    row[0] = 0x10;  // B
    row[1] = 0x20;  // G
    row[2] = 0x30;  // R
    EXPECT_EQ(bmp.PixelColor(0, 1), RGB(0x30, 0x20, 0x10));
    EXPECT_THROW(bmp.ScanLine(4), ERangeError);
    // The automatic transparent colour is the bottom-left pixel.
    bmp.Canvas()->SetPixel(0, 3, clLime);
    EXPECT_EQ(bmp.TransparentColor(), clLime);
    bmp.SetTransparentColor(clRed);
    EXPECT_EQ(bmp.TransparentMode(), tmFixed);
    EXPECT_EQ(bmp.TransparentColor(), clRed);
    bmp.SetTransparentMode(tmAuto);
    EXPECT_EQ(bmp.TransparentColor(), clLime);

    // A transparent draw leaves the key colour's pixels alone.
    TBitmap glyph(3, 1);
    glyph.Canvas()->SetPixel(0, 0, clFuchsia);
    glyph.Canvas()->SetPixel(1, 0, clBlue);
    glyph.Canvas()->SetPixel(2, 0, clFuchsia);
    glyph.SetTransparent(true);
    auto target = test::WhiteBitmap(4, 1);
    target->Canvas()->Draw(1, 0, &glyph);
    EXPECT_EQ(test::PixelMap(*target, {{clWhite, '.'}, {clBlue, 'b'}})[0], "..b.");
    glyph.SetTransparent(false);
    target->Canvas()->Draw(0, 0, &glyph);
    EXPECT_EQ(target->PixelColor(0, 0), clFuchsia);
}

TEST(Bitmap, ImpossibleSizesAndStreams)
{
    TBitmap bmp(2, 2);
    EXPECT_THROW(bmp.SetSize(100000, 100000), EOutOfResources);
    EXPECT_EQ(bmp.Width(), 2);
    bmp.SetSize(-5, 3);
    EXPECT_EQ(bmp.Width(), 0);
    EXPECT_TRUE(bmp.Empty());

    TMemoryStream stream;
    TBitmap source;
    source.LoadFromFile(Fixture("pattern24.bmp"));
    source.SaveToStream(&stream);
    stream.SetPosition(0);
    TBitmap back;
    back.LoadFromStream(&stream);
    ExpectSamePixels(back, ReadPpm(test::readBytes(test::fixture("pattern.ppm"))), "stream");
}

TEST(Bitmap, StretchCopyRectAndRasterOperations)
{
    TBitmap src(2, 1);
    src.Canvas()->SetPixel(0, 0, clRed);
    src.Canvas()->SetPixel(1, 0, clBlue);
    auto dst = test::WhiteBitmap(4, 2);
    dst->Canvas()->StretchDraw(Rect(0, 0, 4, 2), &src);
    const std::map<TColor, char> legend{{clWhite, '.'}, {clRed, 'r'},    {clBlue, 'b'},
                                        {clBlack, '#'}, {0x00FFFF, 'y'}, {0xFFFF00, 'c'}};
    EXPECT_EQ(test::PixelMap(*dst, legend), (std::vector<std::string>{"rrbb", "rrbb"}));

    struct Case {
        TCopyMode rop;
        TColor dest;
        TColor expect;
    };
    const Case cases[] = {
        {SRCCOPY, clWhite, clRed},       {SRCAND, clYellow, RGB(255, 0, 0)}, {SRCPAINT, clBlue, clFuchsia},
        {SRCINVERT, clWhite, clAqua},    {DSTINVERT, clWhite, clBlack},      {cmBlackness, clWhite, clBlack},
        {cmWhiteness, clBlack, clWhite}, {cmNotSrcCopy, clWhite, clAqua},
    };
    for (const auto& c : cases) {
        TBitmap d(1, 1);
        d.Canvas()->SetPixel(0, 0, c.dest);
        BitBlt(*d.Canvas(), 0, 0, 1, 1, *src.Canvas(), 0, 0, c.rop);
        EXPECT_EQ(d.PixelColor(0, 0), c.expect) << std::hex << c.rop;
    }
    // Overlapping copy within one canvas reads the source first.
    TBitmap row(4, 1);
    row.Canvas()->SetPixel(0, 0, clRed);
    row.Canvas()->SetPixel(1, 0, clBlue);
    row.Canvas()->CopyRect(Rect(1, 0, 3, 1), row.Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(test::PixelMap(row, legend)[0], "rrb#");
}

TEST(Png, RoundTripKeepsPixelsAndSurfaceExportWorks)
{
    TBitmap bmp;
    bmp.LoadFromFile(Fixture("pattern24.bmp"));
    TPngImage png;
    png.Assign(&bmp);
    TPngImage back;
    back.LoadFromBytes(png.SaveToBytes());
    ExpectSamePixels(back.Image(), ReadPpm(test::readBytes(test::fixture("pattern.ppm"))), "png");
    EXPECT_THROW(back.LoadFromBytes("\x89PNG\r\n\x1a\nbroken"), EInvalidGraphic);

    auto file = test::picturePath("picture_surface.png");
    SaveSurfaceToPng(bmp.Surface(), Utf8ToString(file.string()));
    TPicture picture;
    picture.LoadFromFile(Utf8ToString(file.string()));
    ASSERT_NE(dynamic_cast<TPngImage*>(picture.Graphic()), nullptr);
    ExpectSamePixels(*picture.Bitmap(), ReadPpm(test::readBytes(test::fixture("pattern.ppm"))), "export");
}

// A picture of no pixels has nothing a file of its format could hold: saving it is refused and
// writes no file, rather than an empty one that no reader takes.
TEST(Picture, EmptyPicturesAreNotSavedInTheCompressedFormats)
{
    test::ScratchDir dir("empty_pictures");
    TPngImage png;
    TJPEGImage jpeg;
    TIcon icon;
    for (TGraphic* g : std::initializer_list<TGraphic*>{&png, &jpeg, &icon}) {
        SCOPED_TRACE(StringToUtf8(g->ClassName()));
        ASSERT_TRUE(g->Empty());
        EXPECT_THROW(g->SaveToBytes(), EInvalidGraphic);
        const auto file = dir / "empty";
        EXPECT_THROW(g->SaveToFile(Utf8ToString(file.string())), EInvalidGraphic);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// A GIF drawn from another picture keeps no GIF data, and one never loaded has none: its file
// would be empty, which no reader takes, in place of the picture that was there.
TEST(Picture, APictureThatGivesNoBytesIsNotSavedOverAFile)
{
    test::ScratchDir dir("pictures_without_data");
    const auto file = dir / "old.gif";
    TGIFImage drawn;
    drawn.Assign(test::WhiteBitmap(3, 2).get());
    TGIFImage never;
    for (TGIFImage* g : {&drawn, &never}) {
        test::writeBytes(file, "the picture that was there");
        EXPECT_THROW(g->SaveToFile(Utf8ToString(file.string())), EInvalidGraphic);
        EXPECT_EQ(test::readBytes(file), "the picture that was there");
    }
}

// Every picture format, and a PDF page, replaces its file whole or not at all: the disk full
// part-way raises and leaves the file that was there, with nothing beside it.
TEST(Picture, EveryFormatAndThePdfPageAreSavedWholeOrNotAtAll)
{
    test::ScratchDir dir("pictures_disk_full");
    auto white = test::WhiteBitmap(6, 4);
    TPngImage png;
    png.Assign(white.get());
    TJPEGImage jpeg;
    jpeg.Assign(white.get());
    TIcon icon;
    icon.Assign(white.get());
    TGIFImage gif;
    gif.LoadFromFile(Fixture("pattern.gif"));
    TPicture picture;
    picture.LoadFromFile(Fixture("pattern24.bmp"));
    TPdfDocument pdf(200, 100);
    const std::vector<std::pair<const char*, std::function<void(const String&)>>> writers = {
        {"bitmap", [&](const String& F) { white->SaveToFile(F); }},
        {"PNG", [&](const String& F) { png.SaveToFile(F); }},
        {"JPEG", [&](const String& F) { jpeg.SaveToFile(F); }},
        {"icon", [&](const String& F) { icon.SaveToFile(F); }},
        {"GIF", [&](const String& F) { gif.SaveToFile(F); }},
        {"picture", [&](const String& F) { picture.SaveToFile(F); }},
        {"PDF page", [&](const String& F) { pdf.SaveToFile(F); }},
    };
    const auto file = dir / "old";
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        test::writeBytes(file, "the file that was there");
        SetAtomicWriteFaultForTesting(16);
        TScopeExit healed([] { SetAtomicWriteFaultForTesting(-1); });
        EXPECT_THROW(write(Utf8ToString(file.string())), EWriteError);
        EXPECT_EQ(test::readBytes(file), "the file that was there");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nothing beside it";
    }
    // Once there is room the same objects save: the failure took nothing from them.
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        write(Utf8ToString(file.string()));
        EXPECT_GT(std::filesystem::file_size(file), 16u);
    }
}

// A chunk whose length runs past the end of the file is refused before the decoder sets that
// length aside (a gigabyte for a file of a few hundred bytes); chunks inside the file, and bytes
// after the end chunk, still load.
TEST(Png, AChunkLongerThanTheFileIsRefusedAtOnce)
{
    TBitmap bmp;
    bmp.LoadFromFile(Fixture("pattern24.bmp"));
    TPngImage png;
    png.Assign(&bmp);
    const std::string good = png.SaveToBytes();
    const size_t afterHeader = 8 + 12 + 13;  // the signature and the 13-byte header chunk
    TPngImage back;
    const std::string huge = good.substr(0, afterHeader) + PngChunk(0x47494638, "tEXt", "date") + good.substr(afterHeader);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(back.LoadFromBytes(huge), EInvalidGraphic);
    // The decoder, handed the file, cleared the gigabyte first: seconds, not the moment a check takes.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    EXPECT_THROW(back.LoadFromBytes(good.substr(0, good.size() - 1)), EInvalidGraphic) << "the end chunk cut";
    const std::string extra = good.substr(0, afterHeader) + PngChunk(5, "teXt", "abcde") + good.substr(afterHeader);
    ASSERT_NO_THROW(back.LoadFromBytes(extra));
    ASSERT_NO_THROW(back.LoadFromBytes(good + "trailing"));
    EXPECT_EQ(back.Width(), bmp.Width());
}

TEST(Jpeg, DecodeMatchesDjpegAndEncodingAtQuality90IsClose)
{
    TJPEGImage jpeg;
    jpeg.LoadFromFile(Fixture("photo.jpg"));
    const Ppm reference = ReadPpm(test::readBytes(test::fixture("photo_djpeg.ppm")));
    ASSERT_EQ(jpeg.Width(), reference.w);
    ASSERT_EQ(jpeg.Height(), reference.h);
    int worst = 0;
    for (Integer y = 0; y < reference.h; ++y)
        for (Integer x = 0; x < reference.w; ++x) {
            TColor a = jpeg.Image().PixelColor(x, y), b = reference.At(x, y);
            worst = std::max({worst, std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                              std::abs(GetBValue(a) - GetBValue(b))});
        }
    EXPECT_LE(worst, 1);

    EXPECT_EQ(jpeg.CompressionQuality, 90);
    TJPEGImage again;
    again.LoadFromBytes(jpeg.SaveToBytes());
    const Ppm source = ReadPpm(test::readBytes(test::fixture("photo.ppm")));
    long total = 0;
    for (Integer y = 0; y < source.h; ++y)
        for (Integer x = 0; x < source.w; ++x) {
            TColor a = again.Image().PixelColor(x, y), b = source.At(x, y);
            total += std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                std::abs(GetBValue(a) - GetBValue(b));
        }
    EXPECT_LT(double(total) / (source.w * source.h * 3), 6.0);

    std::string bytes = test::readBytes(test::fixture("photo.jpg"));
    EXPECT_THROW(again.LoadFromBytes(bytes.substr(0, 100)), EInvalidGraphic);
    EXPECT_THROW(again.LoadFromBytes("\xFF\xD8 not a jpeg"), EInvalidGraphic);
}

// A JPEG of few pixels may still be wider or higher than a bitmap can be: it is refused as too
// large, as its reader's callers expect, and the picture before stays.
TEST(Jpeg, SidesNoBitmapCanHoldAreRefusedAsTooLarge)
{
    const std::string good = PatternAs<TJPEGImage>();
    const size_t frame = good.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    struct TCase {
        uint16_t Width;
        uint16_t Height;
        const char* Message;
    };
    const TCase cases[] = {
        {5, 40000, "JPEG image is too large: its size of 5 x 40000 pixels is wider or higher than a picture can be"},
        {32768, 1, "JPEG image is too large: its size of 32768 x 1 pixels is wider or higher than a picture can be"},
    };
    for (const TCase& c : cases) {
        std::string bytes = good;
        bytes[frame + 5] = char(c.Height >> 8);
        bytes[frame + 6] = char(c.Height & 0xFF);
        bytes[frame + 7] = char(c.Width >> 8);
        bytes[frame + 8] = char(c.Width & 0xFF);
        TPicture picture;
        picture.LoadFromBytes(good);
        try {
            picture.LoadFromBytes(bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EPictureTooLarge& e) {
            EXPECT_EQ(e.Message(), S(c.Message));
        }
        EXPECT_EQ(picture.Width(), 7);
    }
    // The largest side a bitmap takes still loads.
    std::string widest = good;
    widest[frame + 5] = 0;
    widest[frame + 6] = 1;
    widest[frame + 7] = char(MaxBitmapSide >> 8);
    widest[frame + 8] = char(MaxBitmapSide & 0xFF);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(widest);
    EXPECT_EQ(jpeg.Width(), MaxBitmapSide);
}

// Files written for print keep four inks (CMYK, with Adobe's inverted values) and photographs
// are often progressive: both read as the picture they hold, as ImageMagick reads them.
TEST(Jpeg, CmykAndProgressiveFilesReadAsThePictureTheyHold)
{
    const Ppm pattern = ReadPpm(test::readBytes(test::fixture("pattern.ppm")));
    test::ScratchDir dir("jpeg_kinds");
    const std::pair<const char*, const char*> kinds[] = {
        {"cmyk", "-colorspace CMYK -quality 100"},
        {"progressive", "-interlace JPEG -quality 100 -sampling-factor 1x1"},
    };
    for (const auto& [name, options] : kinds) {
        SCOPED_TRACE(name);
        const auto file = dir / (std::string(name) + ".jpg");
        const std::string cmd =
            "convert '" + test::fixture("pattern.ppm").string() + "' " + options + " '" + file.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        TPicture picture;
        picture.LoadFromFile(Utf8ToString(file.string()));
        const TBitmap& bmp = *picture.Bitmap();
        ASSERT_EQ(bmp.Width(), pattern.w);
        ASSERT_EQ(bmp.Height(), pattern.h);
        // Within the rounding of the transform, every channel of every pixel.
        for (Integer y = 0; y < pattern.h; ++y)
            for (Integer x = 0; x < pattern.w; ++x)
                for (auto channel : {GetRValue, GetGValue, GetBValue})
                    EXPECT_NEAR(channel(bmp.PixelColor(x, y)), channel(pattern.At(x, y)), 2) << x << "," << y;
    }
}

// A progressive file may repeat its scans without end, each scan of a few bytes a pass over the
// whole picture: thousands of them kept the reader busy for minutes. No encoder writes more than
// a few dozen; a file of more is refused, and the picture before stays.
TEST(Jpeg, AProgressiveFileOfEndlessScansIsRefused)
{
    const std::string good = PatternAs<TJPEGImage>();
    const size_t frame = good.find("\xFF\xC0"), scan = good.find("\xFF\xDA");
    ASSERT_NE(frame, std::string::npos);
    ASSERT_NE(scan, std::string::npos);
    // The file's own scan header made a progressive one's first: the DC coefficients alone.
    std::string header = good.substr(scan, 2 + (uint8_t(good[scan + 2]) << 8 | uint8_t(good[scan + 3])));
    const size_t components = uint8_t(header[4]);
    header[5 + 2 * components + 1] = 0;  // the last coefficient of the band
    header[5 + 2 * components + 2] = 0;  // no successive approximation
    const auto progressive = [&](int Scans) {
        std::string bytes = good.substr(0, scan);
        bytes[frame + 1] = '\xC2';
        for (int i = 0; i < Scans; ++i) bytes += header;
        return bytes + "\xFF\xD9";
    };
    struct TCase {
        int Scans;
        bool Loads;
    };
    for (const TCase c : {TCase{1, true}, TCase{40, true}, TCase{500, true}, TCase{501, false}, TCase{20000, false}}) {
        SCOPED_TRACE(c.Scans);
        TPicture picture;
        picture.LoadFromBytes(good);
        try {
            picture.LoadFromBytes(progressive(c.Scans));
            EXPECT_TRUE(c.Loads) << "loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.Loads) << StringToUtf8(e.Message());
            EXPECT_NE(StringToUtf8(e.Message()).find("scans"), std::string::npos) << StringToUtf8(e.Message());
        }
        EXPECT_EQ(picture.Width(), 7);
    }
}

TEST(Gif, FramesPositionsDelaysDisposalAndTransparency)
{
    TGIFImage gif;
    gif.LoadFromFile(Fixture("anim.gif"));
    EXPECT_EQ(gif.LogicalWidth(), 6);
    EXPECT_EQ(gif.LogicalHeight(), 4);
    ASSERT_EQ(gif.FrameCount(), 3);
    EXPECT_EQ(gif.Frames(1).Left, 3);
    EXPECT_EQ(gif.Frames(1).Top, 1);
    EXPECT_EQ(gif.Frames(1).Width, 2);
    EXPECT_EQ(gif.Frames(0).Delay, 20);
    EXPECT_EQ(gif.Frames(1).Delay, 30);
    EXPECT_EQ(gif.Frames(1).Disposal, 3);
    const std::map<TColor, char> legend{{clRed, 'r'}, {clBlue, 'b'}};
    using Rows = std::vector<std::string>;
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (Rows{"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"}));
    gif.SetFrame(1);
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (Rows{"rrrrrr", "rrrbbr", "rrrbbr", "rrrrrr"}));
    gif.SetFrame(2);  // frame 1 is disposed back to what was before it
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (Rows{"bbrrrr", "bbrrrr", "rrrrrr", "rrrrrr"}));
    EXPECT_THROW(gif.SetFrame(3), ERangeError);

    TGIFImage trans;
    trans.LoadFromFile(Fixture("trans.gif"));
    const Ppm pattern = ReadPpm(test::readBytes(test::fixture("pattern.ppm")));
    auto target = test::WhiteBitmap(7, 5);
    target->Canvas()->Brush()->SetColor(clLime);
    target->Canvas()->FillRect(Rect(0, 0, 7, 5));
    target->Canvas()->Draw(0, 0, &trans);
    for (Integer y = 0; y < 5; ++y)
        for (Integer x = 0; x < 7; ++x)
            EXPECT_EQ(target->PixelColor(x, y), pattern.At(x, y) == clWhite ? clLime : pattern.At(x, y));

    std::string bytes = test::readBytes(test::fixture("anim.gif"));
    EXPECT_THROW(gif.LoadFromBytes(bytes.substr(0, 20)), EInvalidGraphic);
    EXPECT_THROW(gif.LoadFromBytes("GIF89a"), EInvalidGraphic);
}

// A GIF built for a test: a logical screen with a two-colour global table (red, blue), then
// frames whose image data ends at once (so every pixel takes index 0: the first colour of the
// frame's own table when it has one).
struct TGifFrame {
    uint16_t Left = 0, Top = 0, Width = 1, Height = 1;
    uint8_t Disposal = 0;
    TColor Colour = clNone;  // clNone: the global table's red
    uint8_t CodeSize = 2;  // 12 and more is no valid LZW code size
    bool Interlaced = false;
};

std::string Word(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }

std::string GifOf(uint16_t Width, uint16_t Height, const std::vector<TGifFrame>& Frames)
{
    std::string gif = "GIF89a" + Word(Width) + Word(Height) + std::string("\x80\x00\x00\xff\x00\x00\x00\x00\xff", 9);
    for (const TGifFrame& f : Frames) {
        gif += std::string("\x21\xF9\x04", 3) + char(f.Disposal << 2) + std::string("\x0A\x00\x00\x00", 4);
        gif += "\x2C" + Word(f.Left) + Word(f.Top) + Word(f.Width) + Word(f.Height);
        const char interlaced = f.Interlaced ? '\x40' : '\x00';
        if (f.Colour == clNone) {
            gif += interlaced;
        } else {
            const uint32_t c = uint32_t(ColorToRGB(f.Colour));
            gif += char('\x80' | interlaced);
            gif += {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), 0, 0, 0};
        }
        gif += char(f.CodeSize);
        gif += std::string("\x01\x2C\x00", 3);  // clear code, end code
    }
    return gif + "\x3B";
}

// A byte that starts no block (a stray block terminator some encoders leave) ends the data as
// a trailer would, as other readers take it: the frames before it show. Before any frame there
// is no picture to show.
TEST(Gif, AStrayByteAfterAFrameEndsTheData)
{
    const TGifFrame first{0, 0, 2, 1, 0, clLime}, second{1, 0, 1, 1, 0, clBlue};
    const std::string one = GifOf(2, 1, {first}), two = GifOf(2, 1, {first, second});
    const size_t afterScreen = 13 + 6;  // the header, the screen and its table of two colours
    struct TCase {
        const char* Name;
        size_t At;  // where the stray byte goes
        Integer Frames;  // -1: refused
        std::vector<TColor> Shown;
    };
    const TCase cases[] = {
        {"after the last frame", two.size() - 1, 2, {clLime, clBlue}},
        {"between the frames", one.size() - 1, 1, {clLime, clLime}},
        {"before any frame", afterScreen, -1, {}},
    };
    for (const TCase& c : cases) {
        std::string bytes = two;
        bytes.insert(c.At, 1, '\0');
        TGIFImage gif;
        if (c.Frames < 0) {
            EXPECT_THROW(gif.LoadFromBytes(bytes), EInvalidGraphic) << c.Name;
            continue;
        }
        ASSERT_NO_THROW(gif.LoadFromBytes(bytes)) << c.Name;
        EXPECT_EQ(gif.FrameCount(), c.Frames) << c.Name;
        gif.SetFrame(c.Frames - 1);
        EXPECT_EQ(ShownOnWhite(gif), c.Shown) << c.Name;
    }
}

// The most memory the process took on since the mark, in MB: the kernel's high-water mark,
// reset at the mark, above what the process held then.
struct TPeakMemory {
    TPeakMemory()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_base = Status("VmRSS:");
    }
    long Megabytes() const { return (Status("VmHWM:") - m_base) / 1024; }

private:
    static long Status(const std::string& Key)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(Key)) return std::stol(line.substr(Key.size()));
        return 0;
    }
    long m_base = 0;
};

// A few dozen bytes declare gigabytes of pixels: a frame of 40 million pixels with an image that
// ends at once took 312 MB, and 40 such frames more than 5 GB and 25 seconds. The size stands in
// the header; a picture over its bound is refused before anything is allocated.
TEST(Gif, BombsAreRefusedFromTheirHeaderBeforeAnythingIsAllocated)
{
    struct TCase {
        const char* Name;
        std::string Bytes;
        const char* Message;
    };
    std::vector<TGifFrame> forty(40, TGifFrame{0, 0, 8000, 8000});
    std::vector<TGifFrame> manyTiny(TGIFImage::MaxGIFFrames + 1, TGifFrame{});
    const std::vector<TCase> cases = {
        {"one frame of 39 million pixels", GifOf(14648, 2657, {{0, 0, 14648, 2657}}),
         "GIF image is too large: decoded it would take 297 MB, more than the 256 MB this picture may take"},
        {"forty frames of 64 million pixels", GifOf(8000, 8000, forty),
         "GIF image is too large: decoded it would take 10010 MB, more than the 256 MB this picture may take"},
        {"a small screen, a frame far beyond it", GifOf(16, 16, {{0, 0, 65535, 65535}}),
         "GIF image is too large: its frame of 65535 x 65535 pixels is wider or higher than a picture can be"},
        {"a screen wider than a picture can be", GifOf(40000, 2, {{0, 0, 1, 1}}),
         "GIF image is too large: its screen of 40000 x 2 pixels is wider or higher than a picture can be"},
        {"more frames than a picture may have", GifOf(1, 1, manyTiny),
         "GIF image is too large: it has more than 10000 frames"},
    };
    ASSERT_LT(cases[1].Bytes.size(), 1000u);
    test::ScratchDir dir("gif-bombs");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // As a flag picture of the options window would be read: by its content, whatever its name.
        test::writeBytes(dir / "English.bmp", c.Bytes);
        const TPeakMemory peak;
        // Processor time, so that a loaded machine does not fail the test. Walking ten thousand
        // frame headers takes about a tenth of a second under the sanitizers; decoding a bomb
        // takes many times the bound.
        const std::clock_t start = std::clock();
        TPicture picture;
        try {
            picture.LoadFromFile(Utf8ToString((dir / "English.bmp").string()));
            ADD_FAILURE() << "loaded";
        } catch (const EPictureTooLarge& e) {
            EXPECT_EQ(e.Message(), S(c.Message));
        }
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 0.5);
        EXPECT_LT(peak.Megabytes(), 300);
        EXPECT_EQ(picture.Graphic(), nullptr) << "nothing half made";
    }
}

// The same bound for every format, read from the header; an owner may ask for less (a flag of
// 48 pixels needs no 256 MB), and a refused picture leaves the one before in place.
TEST(Picture, EveryFormatIsBoundedByItsLimitBeforeDecoding)
{
    TBitmap pattern;
    pattern.LoadFromFile(Fixture("pattern24.bmp"));
    TPngImage png;
    png.Assign(&pattern);
    struct TCase {
        const char* Name;
        std::string Bytes;
        Int64 Limit;
    };
    std::string bmp = test::readBytes(test::fixture("pattern24.bmp"));
    bmp.replace(18, 8, std::string("\x80\x3E\x00\x00\x80\x3E\x00\x00", 8));  // 16000 x 16000, no data for it
    std::string pngHeader = png.SaveToBytes().substr(0, 33);
    pngHeader.replace(16, 8, std::string("\x00\x00\x4E\x20\x00\x00\x4E\x20", 8));  // 20000 x 20000
    std::string jpeg = test::readBytes(test::fixture("photo.jpg"));
    // A chunk of the decoder's own may come first: the size is read from the header wherever it lies.
    const std::string pngLateHeader = png.SaveToBytes().insert(8, PngChunk(0, "prIv", ""));
    const std::vector<TCase> cases = {
        {"Bitmap", bmp, MaxPictureBytes},
        {"PNG", pngHeader, MaxPictureBytes},
        {"PNG", pngLateHeader, 100},
        {"JPEG", jpeg, 1000},
        {"GIF", GifOf(600, 600, {{0, 0, 600, 600}}), Int64(2) << 20},
        {"Bitmap", test::readBytes(test::fixture("pattern24.bmp")), 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPicture picture;
        picture.LoadFromFile(Fixture("anim.gif"));
        picture.DecodedByteLimit = c.Limit;
        try {
            picture.LoadFromBytes(c.Bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EPictureTooLarge& e) {
            EXPECT_TRUE(e.Message().starts_with(S(c.Name) + u" image is too large: decoded it would take "))
                << e.what();
        }
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->ClassName(), u"TGIFImage") << "the picture before stays";
    }
    TPicture flag;
    flag.DecodedByteLimit = Int64(4) << 20;
    flag.LoadFromFile(Fixture("pattern24.bmp"));
    EXPECT_EQ(flag.Width(), pattern.Width()) << "a picture within the limit loads";
}

// Frames are decoded when shown: a step to the next frame draws it alone on the kept screen,
// any other frame is composed from the first, and both give the same picture. A frame whose data
// is spoilt fails when it is shown, and the others still show.
TEST(Gif, FramesAreDecodedWhenShown)
{
    const std::vector<TGifFrame> frames = {
        {0, 0, 4, 2, 0, clRed},
        {0, 0, 2, 2, 3, clBlue},  // restores what was below it
        {2, 0, 1, 1, 0, clLime},
        {3, 1, 1, 1, 0, clBlue, 12},
    };
    const std::map<TColor, char> legend{{clRed, 'r'}, {clBlue, 'b'}, {clLime, 'g'}};
    using Rows = std::vector<std::string>;
    const std::vector<Rows> expected = {
        {"rrrr", "rrrr"}, {"bbrr", "bbrr"}, {"rrgr", "rrrr"}, {}};
    TGIFImage stepped;
    stepped.LoadFromBytes(GifOf(4, 2, frames));
    ASSERT_EQ(stepped.FrameCount(), 4);
    for (Integer n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        if (n > 0) stepped.SetFrame(n);
        EXPECT_EQ(test::PixelMap(stepped.Image(), legend), expected[size_t(n)]);
        TGIFImage direct;
        direct.LoadFromBytes(GifOf(4, 2, frames));
        direct.SetFrame(n);
        EXPECT_EQ(test::PixelMap(direct.Image(), legend), expected[size_t(n)]);
        EXPECT_EQ(test::PixelMap(*stepped.FrameImage(n), legend),
                  Rows(size_t(frames[size_t(n)].Height), std::string(frames[size_t(n)].Width, "rbg"[n])));
    }
    EXPECT_THROW(stepped.SetFrame(3), EInvalidGraphic);
    stepped.SetFrame(1);
    EXPECT_EQ(test::PixelMap(stepped.Image(), legend), expected[1]);
    stepped.SetFrame(2);
    EXPECT_EQ(test::PixelMap(stepped.Image(), legend), expected[2]);
}

// A step over frames composes them on the screen shown, disposing of each as it asks (the frame
// shown first, then those stepped over, the restoring one among them); a step back starts over.
TEST(Gif, AStepOverFramesComposesFromTheFrameShown)
{
    const std::vector<TGifFrame> frames = {
        {0, 0, 4, 2, 2, clRed},  // cleared when done
        {0, 0, 2, 2, 3, clBlue},  // restores what was below it
        {2, 0, 1, 1, 0, clLime},
        {1, 1, 2, 1, 0, clBlue},
    };
    const std::map<TColor, char> legend{{clRed, 'r'}, {clBlue, 'b'}, {clLime, 'g'}, {clBlack, '.'}};
    using Rows = std::vector<std::string>;
    const Rows expected[] = {{"rrrr", "rrrr"}, {"bb..", "bb.."}, {"..g.", "...."}, {"..g.", ".bb."}};
    const std::vector<std::vector<Integer>> walks = {{3}, {2, 3}, {1, 3}, {3, 1, 2}, {2, 0, 3}, {2, 2}};
    for (const auto& walk : walks) {
        TGIFImage gif;
        gif.LoadFromBytes(GifOf(4, 2, frames));
        for (Integer n : walk) {
            gif.SetFrame(n);
            EXPECT_EQ(test::PixelMap(gif.Image(), legend), expected[n]) << "frame " << n << " of a walk to " << walk.back();
        }
    }
}

// A GIF sized otherwise composes its next frame on its logical screen anew: the screen kept to
// restore no longer fits the picture (it was copied over the smaller one).
TEST(Gif, AFrameAfterTheScreenWasResizedIsComposedAnew)
{
    const std::map<TColor, char> legend{{clRed, 'r'}, {clBlue, 'b'}, {clBlack, '.'}};
    using Rows = std::vector<std::string>;
    const std::string bytes = GifOf(4, 2, {{0, 0, 4, 2, 3, clRed}, {1, 0, 1, 1, 0, clBlue}});
    for (const bool narrower : {true, false}) {
        TGIFImage gif;
        gif.LoadFromBytes(bytes);
        if (narrower)
            gif.SetWidth(1);
        else
            gif.SetHeight(1);
        gif.SetFrame(1);
        EXPECT_EQ(test::PixelMap(gif.Image(), legend), (Rows{".b..", "...."})) << narrower;
    }
}

// Showing every other frame costs what showing each in turn does: a step over frames does not
// compose the picture from the first frame again (which made a walk through a long animation
// cost the square of its frames).
TEST(Gif, SteppingOverFramesCostsOnlyTheFramesSteppedOver)
{
    const std::vector<TGifFrame> frames(160, TGifFrame{0, 0, 400, 400, 0, clBlue});
    const std::string bytes = GifOf(400, 400, frames);
    auto walk = [&](Integer step) {
        TGIFImage gif;
        gif.LoadFromBytes(bytes);
        // Processor time, not wall time, so that a loaded machine does not fail the test.
        const std::clock_t start = std::clock();
        for (Integer n = step; n < Integer(frames.size()); n += step) gif.SetFrame(n);
        EXPECT_EQ(gif.Image().PixelColor(399, 399), clBlue);
        return double(std::clock() - start) / CLOCKS_PER_SEC;
    };
    const double eachInTurn = walk(1), everyOther = walk(2);
    EXPECT_LT(everyOther, 3 * eachInTurn + 0.05) << "each frame in turn took " << eachInTurn << " s";
}

// A GIF whose first frame cannot be decoded is refused whole: the picture held before stays,
// its data, its frames and its screen, as with every other format.
TEST(Gif, ARefusedLoadKeepsThePictureHeldBefore)
{
    const std::map<TColor, char> legend{{clRed, 'r'}, {clBlue, 'b'}};
    TGIFImage gif;
    gif.LoadFromBytes(GifOf(4, 2, {{0, 0, 4, 2, 0, clRed}, {1, 0, 1, 1, 0, clBlue}}));
    const std::string data = gif.SaveToBytes();
    EXPECT_THROW(gif.LoadFromBytes(GifOf(3, 3, {{0, 0, 3, 3, 0, clBlue, 12}})), EInvalidGraphic);
    EXPECT_EQ(gif.SaveToBytes(), data);
    EXPECT_EQ(gif.FrameCount(), 2);
    EXPECT_EQ(gif.Frame(), 0);
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (std::vector<std::string>{"rrrr", "rrrr"}));
    gif.SetFrame(1);
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (std::vector<std::string>{"rbrr", "rrrr"}));
}

// A GIF given another picture holds that picture, no longer the frames it read; given another
// GIF it takes its frames along. What it holds is what a copy of it shows.
TEST(Gif, AssignedPicturesReplaceTheFramesRead)
{
    const std::map<TColor, char> legend{{clRed, 'r'}, {clBlue, 'b'}};
    TGIFImage read;
    read.LoadFromBytes(GifOf(4, 2, {{0, 0, 4, 2, 0, clBlue}, {1, 0, 1, 1, 0, clRed}}));
    read.SetFrame(1);
    TGIFImage gif;
    gif.Assign(&read);
    EXPECT_EQ(gif.SaveToBytes(), read.SaveToBytes());
    EXPECT_EQ(gif.FrameCount(), 2);
    EXPECT_EQ(gif.Frame(), 1);
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (std::vector<std::string>{"brbb", "bbbb"}));
    gif.SetFrame(0);
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (std::vector<std::string>{"bbbb", "bbbb"}));

    auto red = test::WhiteBitmap(3, 1);
    red->Canvas()->Brush()->SetColor(clRed);
    red->Canvas()->FillRect(Rect(0, 0, 3, 1));
    gif.Assign(red.get());
    EXPECT_EQ(gif.FrameCount(), 0);
    EXPECT_EQ(gif.SaveToBytes(), "") << "no GIF to save";
    EXPECT_EQ(test::PixelMap(gif.Image(), legend), (std::vector<std::string>{"rrr"}));
    TPicture picture;
    picture.SetGraphic(&gif);
    EXPECT_EQ(test::PixelMap(*picture.Bitmap(), legend), (std::vector<std::string>{"rrr"}));
}

// Big but within the bound: an image that ends at once costs what the data holds, and the
// undecoded pixels take index 0.
TEST(Gif, HugeFrameWithEmptyStreamDecodesQuickly)
{
    const std::string bytes = GifOf(5000, 3000, {{0, 0, 5000, 3000}});
    ASSERT_LT(bytes.size(), 50u);
    // Processor time, not wall time, so that a loaded machine does not fail the test.
    const std::clock_t start = std::clock();
    TGIFImage gif;
    gif.LoadFromBytes(bytes);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 8.0);
    ASSERT_EQ(gif.FrameCount(), 1);
    EXPECT_EQ(gif.LogicalWidth(), 5000);
    EXPECT_EQ(gif.LogicalHeight(), 3000);
    EXPECT_EQ(gif.Image().PixelColor(0, 0), clRed);
    EXPECT_EQ(gif.Image().PixelColor(4999, 2999), clRed);
    EXPECT_EQ(gif.Image().PixelColor(2500, 1300), clRed);
}

// A frame far larger than its screen (the decoded bound allows 8000 x 7900 over 6 x 4) costs
// what the screen shows of it: showing it makes no picture of the frame's size. An interlaced one
// as well, though its rows come out of order: it made two copies of the whole frame (some 120 MB)
// each time it was shown.
TEST(Gif, AFrameLargerThanTheScreenCostsOnlyWhatTheScreenShows)
{
    const std::map<TColor, char> legend{{clRed, 'r'}, {clLime, 'g'}};
    using Rows = std::vector<std::string>;
    for (const bool interlaced : {false, true}) {
        TGIFImage gif;
        TGifFrame large{2, 1, 8000, 7900, 0, clLime};
        large.Interlaced = interlaced;
        gif.LoadFromBytes(GifOf(6, 4, {{0, 0, 6, 4}, large}));
        ASSERT_EQ(gif.Frames(1).Interlaced, interlaced);
        const TPeakMemory peak;
        for (const Integer frame : {1, 0, 1}) {
            gif.SetFrame(frame);
            EXPECT_EQ(test::PixelMap(gif.Image(), legend),
                      frame == 0 ? Rows(4, "rrrrrr") : (Rows{"rrrrrr", "rrgggg", "rrgggg", "rrgggg"}))
                << interlaced;
        }
        EXPECT_LT(peak.Megabytes(), 64) << "a picture of the whole frame was made; interlaced " << interlaced;
        EXPECT_EQ(test::PixelMap(*gif.FrameImage(0), legend), Rows(4, "rrrrrr"));
    }
}

TEST(Gif, LargeInterlacedPictureDecodesAsImageMagickDoes)
{
    TGIFImage gif;
    gif.LoadFromFile(Fixture("busy_interlaced.gif"));
    EXPECT_TRUE(gif.Frames(0).Interlaced);
    ExpectSamePixels(gif.Image(), ReadPpm(test::readBytes(test::fixture("busy_gif.ppm"))), "gif");
}

// An empty picture of any kind is a picture too: assigned, it leaves one as empty of its kind
// (an empty icon raised, asked for the data it has none of).
TEST(Picture, AnEmptyPictureOfAnyKindIsAssignedEmpty)
{
    TBitmap bitmap;
    TPngImage png;
    TJPEGImage jpeg;
    TGIFImage gif;
    TIcon icon;
    TIcon sized;
    sized.SetWidth(5);
    for (TGraphic* g : std::initializer_list<TGraphic*>{&bitmap, &png, &jpeg, &gif, &icon, &sized}) {
        SCOPED_TRACE(StringToUtf8(g->ClassName()) + " " + std::to_string(g->Width()));
        ASSERT_TRUE(g->Empty());
        TPicture picture;
        picture.LoadFromFile(Fixture("pattern24.bmp"));
        ASSERT_NO_THROW(picture.SetGraphic(g));
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->ClassName(), g->ClassName());
        EXPECT_TRUE(picture.Graphic()->Empty());
        TPicture copy;
        ASSERT_NO_THROW(copy.Assign(&picture));
        EXPECT_TRUE(copy.Graphic()->Empty());
        EXPECT_EQ(copy.Bitmap()->Width() * copy.Bitmap()->Height(), 0);
    }
}

TEST(Picture, DetectsTheFormatAndConvertsToBitmap)
{
    struct Case {
        const char* file;
        const char* className;
    };
    const Case cases[] = {{"pattern24.bmp", "TBitmap"}, {"photo.jpg", "TJPEGImage"}, {"anim.gif", "TGIFImage"}};
    for (const auto& c : cases) {
        TPicture p;
        p.LoadFromFile(Fixture(c.file));
        EXPECT_EQ(p.Graphic()->ClassName(), S(c.className));
        Integer w = p.Width();
        EXPECT_EQ(p.Bitmap()->Width(), w);
        TPicture copy;
        copy.Assign(&p);
        EXPECT_EQ(copy.Width(), w);
    }
    // A JPEG becomes a 24-bit bitmap; drawing on the picture's bitmap tells the picture.
    TPicture jpeg;
    jpeg.LoadFromFile(Fixture("photo.jpg"));
    int changes = 0;
    jpeg.OnChange = [&](TObject*) { ++changes; };
    TBitmap* bitmap = jpeg.Bitmap();
    EXPECT_EQ(bitmap->PixelFormat(), pf24bit);
    changes = 0;
    bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
    EXPECT_GT(changes, 0);

    TPicture p;
    EXPECT_THROW(p.LoadFromBytes("plain text"), EInvalidGraphic);
    EXPECT_THROW(p.LoadFromFile(u"/nonexistent/file.bmp"), EFOpenError);
}

// Pictures come from files a user picks: a damaged one of any format is refused (or, where the
// damage leaves a readable picture, read), and never read past its end or crashes the program.
TEST(Picture, DamagedFilesOfEveryFormatAreRefusedWithoutHarm)
{
    TBitmap pattern;
    pattern.LoadFromFile(Fixture("pattern24.bmp"));
    TPngImage png;
    png.Assign(&pattern);
    TIcon icon;
    icon.Assign(&pattern);
    std::vector<std::pair<std::string, std::string>> sources = {{"png", png.SaveToBytes()},
                                                                {"ico", icon.SaveToBytes()}};
    for (const char* file : {"pattern24.bmp", "pattern8rle.bmp", "pattern4rle.bmp", "mono1.bmp", "photo.jpg",
                             "anim.gif", "busy_interlaced.gif", "trans.gif"})
        sources.emplace_back(file, test::readBytes(test::fixture(file)));

    for (const auto& [name, good] : sources) {
        ASSERT_GT(good.size(), 40u) << name;
        std::vector<std::string> damaged;
        for (size_t cut : {size_t{8}, good.size() / 4, good.size() / 2, good.size() - 1})
            damaged.push_back(good.substr(0, cut));
        // Single bytes spoilt across the header and the data.
        for (size_t at : {size_t{6}, size_t{10}, size_t{14}, size_t{18}, size_t{22}, size_t{26}, good.size() / 3,
                          good.size() / 2, good.size() - 8})
            for (char value : {'\x00', '\xFF', '\x7F'}) {
                std::string bytes = good;
                bytes[at] = value;
                damaged.push_back(bytes);
            }
        for (size_t i = 0; i < damaged.size(); ++i) {
            SCOPED_TRACE(name + " variant " + std::to_string(i));
            TPicture picture;
            try {
                picture.LoadFromBytes(damaged[i]);
            } catch (const EInvalidGraphic&) {
                continue;
            }
            // Read after all: it must be a usable picture.
            ASSERT_NE(picture.Graphic(), nullptr);
            auto target = test::WhiteBitmap(40, 40);
            target->Canvas()->Draw(0, 0, picture.Graphic());
            EXPECT_GE(picture.Bitmap()->Width(), 0);
        }
    }
}

TEST(Icon, BitmapIconWithMaskAndWrittenIconReadBack)
{
    // An icon made by ImageMagick from the pattern with white made transparent.
    test::ScratchDir dir("icon");
    auto ico = dir / "pattern.ico";
    std::string cmd = "convert '" + test::fixture("trans.gif").string() + "' -define icon:format=bmp '" + ico.string() +
        "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    TIcon icon;
    icon.LoadFromFile(Utf8ToString(ico.string()));
    EXPECT_EQ(icon.Width(), 7);
    auto target = test::WhiteBitmap(7, 5);
    target->Canvas()->Brush()->SetColor(clLime);
    target->Canvas()->FillRect(Rect(0, 0, 7, 5));
    target->Canvas()->Draw(0, 0, &icon);
    const Ppm pattern = ReadPpm(test::readBytes(test::fixture("pattern.ppm")));
    for (Integer y = 0; y < 5; ++y)
        for (Integer x = 0; x < 7; ++x)
            EXPECT_EQ(target->PixelColor(x, y), pattern.At(x, y) == clWhite ? clLime : pattern.At(x, y));
    EXPECT_THROW(icon.LoadFromBytes(std::string("\0\0\1\0\0\0", 6)), EInvalidGraphic);
    // An entry whose image header is too short is refused, not read past.
    std::string bytes = test::readBytes(ico);
    uint32_t offset = uint8_t(bytes[18]) | (uint8_t(bytes[19]) << 8);
    bytes[offset] = 8;
    EXPECT_THROW(icon.LoadFromBytes(bytes), EInvalidGraphic);
    EXPECT_EQ(icon.Width(), 7);  // the icon loaded before is kept
}

// Little-endian words appended to a file built by hand.
void PutLE(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// A 2 x 2 bitmap icon of one entry: red, green along the bottom row, blue (cleared by the AND
// mask), white along the top. The colour masks stand in the header when it is long enough to
// hold them, else right after it; the pixels and then the AND mask follow.
std::string BitFieldIcon(uint32_t HeaderSize, uint32_t Bpp, uint32_t Compression, const std::vector<uint32_t>& Masks,
                         const std::vector<uint32_t>& Pixels)
{
    std::string image;
    PutLE(image, HeaderSize, 4);
    PutLE(image, 2, 4);
    PutLE(image, 4, 4);  // the colour image and the AND mask
    PutLE(image, 1, 2);
    PutLE(image, Bpp, 2);
    PutLE(image, Compression, 4);
    for (int i = 0; i < 5; ++i) PutLE(image, 0, 4);
    for (uint32_t m : Masks) PutLE(image, m, 4);
    image.resize(std::max<size_t>(image.size(), HeaderSize), '\0');
    for (size_t row = 0; row < 2; ++row) {  // bottom row first, each padded to four bytes
        const size_t start = image.size();
        for (size_t x = 0; x < 2; ++x) PutLE(image, Pixels[row * 2 + x], int(Bpp / 8));
        image.resize(start + 4 * ((2 * Bpp + 31) / 32), '\0');
    }
    PutLE(image, 0, 4);  // the bottom row shown
    PutLE(image, 0x80, 4);  // the top row's first pixel cleared
    std::string file;
    for (uint32_t v : {0u, 1u, 1u}) PutLE(file, v, 2);
    PutLE(file, 2, 1), PutLE(file, 2, 1), PutLE(file, 0, 2), PutLE(file, 1, 2), PutLE(file, Bpp, 2);
    PutLE(file, uint32_t(image.size()), 4), PutLE(file, 22, 4);
    return file + image;
}

// Bit-field masks after a 40-byte header come before the pixels: three of them, four with
// alpha; a longer header holds them itself.
TEST(Icon, BitFieldMasksAreSkippedBeforeThePixels)
{
    const uint32_t argb[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};  // red, green, blue, white
    const std::vector<uint32_t> rgb32 = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const std::vector<uint32_t> rgb565 = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const std::vector<uint32_t> clearTop = {0xFFFF0000u, 0xFF00FF00u, 0x000000FFu, 0x00FFFFFFu};
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> shown;
    } cases[] = {
        {"32 bits, bit fields", BitFieldIcon(40, 32, 3, {0xFF0000, 0xFF00, 0xFF}, rgb32), {".w", "rg"}},
        {"16 bits, bit fields", BitFieldIcon(40, 16, 3, {0xF800, 0x07E0, 0x001F}, rgb565), {".w", "rg"}},
        {"masks in a 56-byte header", BitFieldIcon(56, 16, 3, {0xF800, 0x07E0, 0x001F, 0}, rgb565), {".w", "rg"}},
        // Its own alpha shows every pixel: the AND mask is not needed.
        {"alpha bit fields",
         BitFieldIcon(40, 32, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, {argb, argb + 4}),
         {"bw", "rg"}},
        // A 32-bit icon without bit fields keeps its alpha in the fourth byte; one whose fourth
        // bytes are all 0 has none, and its AND mask shows it.
        {"alpha byte", BitFieldIcon(40, 32, 0, {}, clearTop), {"..", "rg"}},
        {"alpha byte, long header", BitFieldIcon(56, 32, 0, {0, 0, 0, 0}, clearTop), {"..", "rg"}},
        {"fourth bytes 0", BitFieldIcon(40, 32, 0, {}, rgb32), {".w", "rg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TIcon icon;
        icon.LoadFromBytes(c.file);
        auto target = test::WhiteBitmap(2, 2);
        target->Canvas()->Brush()->SetColor(clFuchsia);
        target->Canvas()->FillRect(Rect(0, 0, 2, 2));
        target->Canvas()->Draw(0, 0, &icon);
        EXPECT_EQ(test::PixelMap(*target, {{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}, {clWhite, 'w'}, {clFuchsia, '.'}}),
                  c.shown);
    }
}

// The entry shown is the largest image; of equal sizes the deepest, of equal ones the first. No
// depth, however large the field claims it, outweighs a larger image.
TEST(Icon, TheLargestImageIsShownWhateverItsDepthField)
{
    const struct {
        std::vector<std::array<uint32_t, 3>> entries;  // width, height (0: 256), depth
        Integer shown;
    } cases[] = {
        {{{16, 16, 32}, {32, 32, 8}}, 1},
        {{{32, 32, 8}, {16, 16, 32}}, 0},
        {{{32, 32, 8}, {32, 32, 32}}, 1},
        {{{32, 32, 32}, {32, 32, 32}}, 0},
        {{{255, 255, 32}, {0, 0, 32}}, 1},
        {{{16, 32, 32}, {32, 8, 32}}, 0},
        {{{1, 1, 0xFFFF}, {2, 2, 1}}, 1},
    };
    for (const auto& c : cases) {
        std::string directory;
        for (uint32_t v : {0u, 1u, uint32_t(c.entries.size())}) PutLE(directory, v, 2);
        for (const auto& e : c.entries) {
            PutLE(directory, e[0], 1), PutLE(directory, e[1], 1), PutLE(directory, 0, 2);
            PutLE(directory, 1, 2), PutLE(directory, e[2], 2), PutLE(directory, 0, 4), PutLE(directory, 0, 4);
        }
        EXPECT_EQ(IconShownEntry(directory), c.shown) << c.entries.size() << " entries, first " << c.entries[0][0];
    }
    EXPECT_THROW(IconShownEntry(std::string("\0\0\1\0\0\0", 6)), EInvalidGraphic);
    EXPECT_THROW(IconShownEntry(std::string("\0\0\3\0\1\0", 6)), EInvalidGraphic);
}

// The start of an image of an icon file: a bitmap header of that depth, or a PNG's signature and
// header of that bit depth and colour type.
std::string BitmapImageStart(uint32_t Bpp)
{
    std::string image;
    PutLE(image, 40, 4), PutLE(image, 16, 4), PutLE(image, 32, 4), PutLE(image, 1, 2), PutLE(image, Bpp, 2);
    return image + std::string(24, '\0');
}

std::string PngImageStart(uint32_t BitDepth, uint32_t ColourType)
{
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24);
    return png + char(BitDepth) + char(ColourType) + std::string(7, '\0');
}

// A directory's depth of 0 says nothing: the image's own header tells it. A cursor's directory
// holds its hot spot where an icon's holds the depth, so a cursor's depths always come from there.
TEST(Icon, ADepthTheDirectoryLeavesOutComesFromTheImage)
{
    const std::string beyond;  // an entry whose image lies past the data: depth unknown
    const struct {
        const char* name;
        uint32_t type;  // 1 icon, 2 cursor
        std::vector<std::pair<uint32_t, std::string>> entries;  // directory depth (hot spot y), image
        Integer shown;
    } cases[] = {
        {"4 then 32 bits", 1, {{0, BitmapImageStart(4)}, {0, BitmapImageStart(32)}}, 1},
        {"32 then 8 bits", 1, {{0, BitmapImageStart(32)}, {0, BitmapImageStart(8)}}, 0},
        {"given 8 then 32 bits", 1, {{8, BitmapImageStart(8)}, {0, BitmapImageStart(32)}}, 1},
        {"given depths are taken", 1, {{32, BitmapImageStart(4)}, {8, BitmapImageStart(32)}}, 0},
        {"24 bits then PNG RGBA", 1, {{0, BitmapImageStart(24)}, {0, PngImageStart(8, 6)}}, 1},
        {"PNG RGB then 32 bits", 1, {{0, PngImageStart(8, 2)}, {0, BitmapImageStart(32)}}, 1},
        {"PNG grey alpha 16 then 8 bits", 1, {{0, PngImageStart(8, 4)}, {0, BitmapImageStart(8)}}, 0},
        {"PNG palette 4 then 1 bit", 1, {{0, PngImageStart(4, 3)}, {0, BitmapImageStart(1)}}, 0},
        {"unknown then 1 bit", 1, {{0, beyond}, {0, BitmapImageStart(1)}}, 1},
        {"cursor, hot spots 30 and 1", 2, {{30, BitmapImageStart(4)}, {1, BitmapImageStart(32)}}, 1},
        {"cursor, hot spots 1 and 30", 2, {{1, BitmapImageStart(32)}, {30, BitmapImageStart(4)}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file, images;
        for (uint32_t v : {0u, c.type, uint32_t(c.entries.size())}) PutLE(file, v, 2);
        const size_t start = 6 + 16 * c.entries.size();
        for (const auto& [depth, image] : c.entries) {
            PutLE(file, 16, 1), PutLE(file, 16, 1), PutLE(file, 0, 2), PutLE(file, 1, 2), PutLE(file, depth, 2);
            PutLE(file, uint32_t(image.size()), 4);
            PutLE(file, image.empty() ? 0xFFFFFFF0u : uint32_t(start + images.size()), 4);
            images += image;
        }
        EXPECT_EQ(IconShownEntry(file + images), c.shown);
    }
}

// An icon read from a file saves those bytes again, until its pixels are set otherwise: then it
// saves, and hands on, the pixels it holds.
TEST(Icon, PixelsSetAfterLoadingAreWhatIsSavedAndCopied)
{
    TBitmap pattern;
    pattern.LoadFromFile(Fixture("pattern24.bmp"));
    TIcon made;
    made.Assign(&pattern);
    const std::string file = made.SaveToBytes() + std::string(4, '\0');  // as no writer of ours makes it
    TIcon icon;
    icon.LoadFromBytes(file);
    EXPECT_EQ(icon.SaveToBytes(), file);

    TIcon copy;
    copy.Assign(&icon);
    EXPECT_EQ(copy.SaveToBytes(), file) << "an icon copied keeps its file";

    auto red = test::WhiteBitmap(3, 2);
    red->Canvas()->Brush()->SetColor(clRed);
    red->Canvas()->FillRect(Rect(0, 0, 3, 2));
    icon.Assign(red.get());
    TIcon back;
    back.LoadFromBytes(icon.SaveToBytes());
    EXPECT_EQ(test::PixelMap(back.Image(), {{clRed, 'r'}}), (std::vector<std::string>{"rrr", "rrr"}));
    TPicture picture;
    picture.SetGraphic(&icon);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);

    icon.LoadFromBytes(file);
    icon.SetWidth(2);
    back.LoadFromBytes(icon.SaveToBytes());
    EXPECT_EQ(back.Width(), 2);
    icon.LoadFromBytes(file);
    icon.SetHeight(4);
    back.LoadFromBytes(icon.SaveToBytes());
    EXPECT_EQ(back.Height(), 4);
}

}  // namespace
}  // namespace gw
