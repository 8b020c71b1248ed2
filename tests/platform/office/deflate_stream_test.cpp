// Large parts deflated in pieces on several threads: the pieces are one stream that any inflater
// reads back whole, the window is primed across pieces, streams join, and the package stores such
// parts as they are, for its own reader and an outside one alike.
#include "platform/office/deflate_stream.h"
#include "platform/office/zip_package.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

namespace gw {
namespace {

// Row-like text that compresses as a sheet does, varied enough that no two pieces are alike.
std::string SheetLikeText(std::size_t Size, uint32_t Seed)
{
    std::string text;
    text.reserve(Size + 64);
    uint32_t x = Seed;
    while (text.size() < Size) {
        x = x * 1103515245u + 12345u;
        text += "<c r=\"B" + std::to_string(x % 100000) + "\" t=\"inlineStr\"><is><t>" + std::to_string(x >> 7) +
                "</t></is></c>";
    }
    text.resize(Size);
    return text;
}

// The stream inflated by zlib itself: the text, and whether the stream ended exactly at its end.
std::string Inflated(const TDeflatedBytes& Deflated, bool& Ended)
{
    std::string packed;
    for (const auto& piece : Deflated.Pieces) packed += *piece;
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    std::string out(Deflated.Size + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(packed.data());
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = inflate(&z, Z_FINISH);
    Ended = result == Z_STREAM_END && z.avail_in == 0;
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

uint32_t Crc(std::string_view Text)
{
    return uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(Text.data()), Text.size()));
}

TEST(OfficeDeflateStream, PiecesInflateAsOneStream)
{
    const std::size_t P = DeflatePieceSize;
    for (const std::size_t size : {std::size_t(0), std::size_t(1), P - 1, P, P + 1, 2 * P, 5 * P + 777}) {
        SCOPED_TRACE(size);
        const std::string text = SheetLikeText(size, uint32_t(size));
        // Written a row at a time, as the sheet's writer does, and handed over whole.
        TDeflateStream stream(1);
        for (std::size_t at = 0; at < text.size(); at += 300) {
            stream.Text().append(text, at, 300);
            stream.Written();
        }
        for (TDeflatedBytes deflated : {stream.Finish(), DeflateBytes(text, 6)}) {
            EXPECT_EQ(deflated.Size, text.size());
            EXPECT_EQ(deflated.Crc, Crc(text));
            EXPECT_EQ(InflateBytes(deflated), text);
            deflated.End();
            bool ended = false;
            EXPECT_EQ(Inflated(deflated, ended), text);
            EXPECT_TRUE(ended) << "the end block closes the stream, and nothing before it does";
        }
    }
}

// Each piece may refer back into the one before: a text repeating a block of random bytes every
// 20 KiB deflates in pieces as small as in one stream, where a piece started afresh would hold
// the block's bytes once more.
TEST(OfficeDeflateStream, TheWindowIsPrimedAcrossPieces)
{
    std::string block(20 << 10, '\0');
    uint32_t x = 7;
    for (char& c : block) c = char((x = x * 1103515245u + 12345u) >> 24);
    std::string text;
    while (text.size() < 4 * DeflatePieceSize) text += block;
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string one(deflateBound(&z, uLong(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(one.data());
    z.avail_out = uInt(one.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    const std::size_t oneStream = z.total_out;
    deflateEnd(&z);

    const TDeflatedBytes deflated = DeflateBytes(text, 1);
    EXPECT_EQ(InflateBytes(deflated), text);
    EXPECT_LT(deflated.PackedSize(), oneStream + block.size() / 2) << "a piece started without the text before it";
}

// Streams deflated apart join into one: what the sheet's saving puts round the rows it kept deflated.
TEST(OfficeDeflateStream, StreamsJoinAndDamageIsRefused)
{
    const std::string head = "<worksheet><sheetData>", tail = "</sheetData></worksheet>";
    const std::string rows = SheetLikeText(3 * DeflatePieceSize + 5, 3);
    TDeflatedBytes whole = DeflateBytes(head, 1);
    whole.Append(DeflateBytes(rows, 1));
    whole.Append(DeflateBytes(tail, 1));
    EXPECT_EQ(whole.Crc, Crc(head + rows + tail));
    EXPECT_EQ(InflateBytes(whole), head + rows + tail);
    whole.End();
    bool ended = false;
    EXPECT_EQ(Inflated(whole, ended), head + rows + tail);
    EXPECT_TRUE(ended);

    TDeflatedBytes wrongSum = whole;
    wrongSum.Crc ^= 1;
    TDeflatedBytes shortSize = whole;
    shortSize.Size -= 1;
    for (const TDeflatedBytes* damaged : {&wrongSum, &shortSize}) EXPECT_THROW(InflateBytes(*damaged), EPackageError);
}

// A stream left without finishing (the writer failed on the way) stops its threads.
TEST(OfficeDeflateStream, AnUnfinishedStreamStopsItsThreads)
{
    TDeflateStream stream(1);
    for (int i = 0; i < 5; ++i) {
        stream.Text() += SheetLikeText(DeflatePieceSize, uint32_t(i));
        stream.Written();
    }
}

// Parts put deflated, parts large enough for pieces and small parts, in one archive: read back
// by the package and by Python's zipfile, which checks every part's checksum.
TEST(OfficePackages, PartsDeflatedInPiecesAreStoredAsTheyAre)
{
    const std::string large = SheetLikeText(3 * DeflatePieceSize + 11, 5);
    const std::string put = SheetLikeText(2 * DeflatePieceSize + 3, 6);
    TZipPackage package;
    package.Put("small.xml", "<a/>");
    package.Put("xl/worksheets/sheet1.xml", large);
    auto deflated = std::make_shared<TDeflatedBytes>(DeflateBytes(put, 1));
    deflated->End();
    package.PutDeflated("xl/worksheets/sheet2.xml", deflated);
    package.PutDeflated("empty.xml", [] {
        auto none = std::make_shared<TDeflatedBytes>();
        none->End();
        return none;
    }());
    const std::string archive = package.Write();
    EXPECT_LT(archive.size(), (large.size() + put.size()) / 3) << "the large parts are stored deflated";

    const TZipPackage back = TZipPackage::Read(archive);
    EXPECT_EQ(back.Find("small.xml")->Bytes, "<a/>");
    EXPECT_EQ(back.Find("xl/worksheets/sheet1.xml")->Bytes, large);
    EXPECT_EQ(back.Find("xl/worksheets/sheet2.xml")->Bytes, put);
    EXPECT_EQ(back.Find("empty.xml")->Bytes, "");

    // A part put deflated is inflated when it is asked for, and written again from its bytes.
    EXPECT_EQ(package.Find("xl/worksheets/sheet2.xml")->Bytes, put);
    EXPECT_EQ(TZipPackage::Read(package.Write()).Find("xl/worksheets/sheet2.xml")->Bytes, put);

    const test::ScratchDir dir("deflate_pieces");
    test::writeBytes(dir / "pieces.zip", archive);
    test::writeBytes(dir / "check.py", R"(import sys, zipfile, zlib
z = zipfile.ZipFile(sys.argv[1])
print(z.testzip())
for i in z.infolist():
    data = z.read(i)
    print(i.filename, i.compress_type, len(data), zlib.crc32(data) == i.CRC)
)");
    int code = -1;
    const std::string out =
        test::runCommand("python3 '" + (dir / "check.py").string() + "' '" + (dir / "pieces.zip").string() + "'", &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(out, "None\n"
                   "small.xml 8 4 True\n"
                   "xl/worksheets/sheet1.xml 8 " + std::to_string(large.size()) + " True\n"
                   "xl/worksheets/sheet2.xml 8 " + std::to_string(put.size()) + " True\n"
                   "empty.xml 8 0 True\n");
}

}  // namespace
}  // namespace gw
