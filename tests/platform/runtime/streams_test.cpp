// Streams: memory, string and file streams, and the errors of ReadBuffer/WriteBuffer.
#include "platform/runtime/streams.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace gw {
namespace {

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

TEST(Streams, MemoryStreamReadsWritesAndSeeks)
{
    TMemoryStream m;
    m.WriteBuffer(std::string_view("hello world"));
    EXPECT_EQ(m.Position(), 11);
    EXPECT_EQ(m.Seek(-5, soEnd), 6);
    char word[5];
    m.ReadBuffer(word, 5);
    EXPECT_EQ(std::string(word, 5), "world");
    EXPECT_EQ(m.Read(word, 5), 0) << "at the end";
    EXPECT_EQ(m.Seek(-100, soCurrent), 0) << "clamped at the start";

    // Writing past the end fills the gap with zeros.
    m.Seek(13, soBeginning);
    m.WriteBuffer("!", 1);
    EXPECT_EQ(m.Bytes(), std::string_view("hello world\0\0!", 14));
    m.SetSize(5);
    EXPECT_EQ(m.Position(), 5);
    EXPECT_EQ(m.Bytes(), "hello");
}

// Offsets at the ends of Int64's range: the sum of base and offset stops at the range's end
// instead of wrapping round to a negative (clamped to the start) or undefined position, and a
// write there reports the failure instead of resizing to an impossible length.
TEST(Streams, MemoryStreamSeeksSaturateAtTheEndsOfTheRange)
{
    constexpr Int64 top = std::numeric_limits<Int64>::max();
    constexpr Int64 bottom = std::numeric_limits<Int64>::min();
    struct Case {
        Int64 start;
        Int64 offset;
        TSeekOrigin origin;
        Int64 expected;
    };
    const Case cases[] = {
        {0, top, soCurrent, top},         {5, top, soCurrent, top},   {5, top - 5, soCurrent, top},
        {5, top - 6, soCurrent, top - 1}, {0, top, soEnd, top},       {0, top - 2, soEnd, top},
        {0, top - 3, soEnd, top},         {top, top, soCurrent, top}, {top, bottom, soCurrent, 0},
        {top, -1, soCurrent, top - 1},    {5, bottom, soEnd, 0},      {5, bottom, soBeginning, 0},
    };
    for (const auto& c : cases) {
        TMemoryStream m;
        m.WriteBuffer("abc", 3);
        m.Seek(c.start, soBeginning);
        EXPECT_EQ(m.Seek(c.offset, c.origin), c.expected) << c.start << " + " << c.offset << " from " << c.origin;
        EXPECT_EQ(m.Position(), c.expected);
    }

    TMemoryStream m;
    m.WriteBuffer("abc", 3);
    m.Seek(top, soBeginning);
    char c = 'x';
    EXPECT_EQ(m.Read(&c, 1), 0);
    EXPECT_EQ(m.Write(&c, 1), 0);
    EXPECT_THROW(m.WriteBuffer(&c, 1), EWriteError);
    EXPECT_EQ(m.Bytes(), "abc") << "nothing written";
    EXPECT_EQ(m.Position(), top);
    EXPECT_EQ(m.ReadRest(), "");
}

// A write far past the end made the stream allocate the whole gap: terabytes, an abort (or, where
// memory is promised freely, every byte of it filled with zeros). A memory stream grows to
// MaxMemoryStreamSize at most: a write whose end lies past it moves nothing and WriteBuffer raises,
// as for a position whose end cannot be held at all; so does a size set past it. The gap below the
// bound still fills with zeros.
TEST(Streams, MemoryStreamGrowsNoFurtherThanItsBound)
{
    struct Case {
        Int64 position;
        Integer count;
    };
    for (const Case c : {Case{Int64(1) << 40, 1}, Case{MaxMemoryStreamSize, 1}, Case{MaxMemoryStreamSize - 1, 2},
                         Case{MaxMemoryStreamSize - 10, 11}, Case{std::numeric_limits<Int64>::max() - 4, 4}}) {
        SCOPED_TRACE(c.position);
        TMemoryStream m;
        m.WriteBuffer("abc", 3);
        m.Seek(c.position, soBeginning);
        const std::string bytes(static_cast<size_t>(c.count), 'x');
        EXPECT_EQ(m.Write(bytes.data(), c.count), 0);
        EXPECT_THROW(m.WriteBuffer(bytes.data(), c.count), EWriteError);
        EXPECT_EQ(m.Bytes(), "abc") << "nothing written";
        EXPECT_EQ(m.Position(), c.position);
    }
    TMemoryStream m;
    m.WriteBuffer("abc", 3);
    for (const Int64 size : {MaxMemoryStreamSize + 1, Int64(1) << 40, std::numeric_limits<Int64>::max()}) {
        SCOPED_TRACE(size);
        EXPECT_THROW(m.SetSize(size), EWriteError);
        EXPECT_EQ(m.Bytes(), "abc");
    }
    m.Seek(1 << 20, soBeginning);
    m.WriteBuffer("!", 1);
    EXPECT_EQ(m.Size(), (1 << 20) + 1);
    EXPECT_EQ(m.Bytes().substr(0, 4), std::string_view("abc\0", 4));
}

TEST(Streams, ReadBufferRaisesWhenTheStreamIsShort)
{
    TMemoryStream m;
    m.WriteBuffer("abc", 3);
    m.SetPosition(1);
    char buffer[4];
    try {
        m.ReadBuffer(buffer, 4);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), u"Stream read error");
    }
}

TEST(Streams, StringStreamEncodesAndDecodes)
{
    TStringStream s(u"Grüße");
    EXPECT_EQ(s.Bytes(),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    EXPECT_EQ(s.DataString(), u"Grüße");
    s.SetPosition(0);
    EXPECT_EQ(s.ReadString(4), u"Grü");
    s.Seek(0, soEnd);
    s.WriteString(u" €");
    EXPECT_EQ(s.DataString(), u"Grüße €");

    TStringStream ansi(u"€", TTextEncoding::Ansi);
    EXPECT_EQ(ansi.Bytes(), "\x80");
    TStringStream wide(std::string_view("\xFF\xFEx\0", 4), TTextEncoding::Utf16LE);
    EXPECT_EQ(wide.DataString(), u"x");
}

// Read in pieces, a text comes back as DataString gives it whole: a piece that started with the
// bytes of U+FEFF took them for a byte-order mark and dropped them (only the data's own start
// may carry one).
TEST(Streams, StringStreamReadInPiecesGivesTheWholeText)
{
    for (const TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        TStringStream s(StringView(u"\uFEFFab\uFEFF\uFEFFc"), encoding);
        const Integer unit = encoding == TTextEncoding::Utf8 ? 3 : 2;  // the bytes of U+FEFF
        String pieces;
        s.SetPosition(0);
        pieces += s.ReadString(unit);  // the mark at the data's start, as DataString takes it
        pieces += s.ReadString(encoding == TTextEncoding::Utf8 ? 2 : 4);
        pieces += s.ReadString(unit);
        pieces += s.ReadString(unit + s.Size());
        EXPECT_EQ(pieces, u"ab\uFEFF\uFEFFc");
        EXPECT_EQ(s.DataString(), pieces);
    }
}

TEST(Streams, FileStreamCreatesOpensAndReportsFailures)
{
    test::ScratchDir dir("streams_file");
    const String name = Path(dir / "data.bin");
    {
        TFileStream f(name, fmCreate);
        f.WriteBuffer(std::string_view("0123456789"));
        f.SetSize(4);
        EXPECT_EQ(f.Size(), 4);
    }
    {
        TFileStream f(name, fmOpenReadWrite | fmShareDenyWrite);
        f.Seek(0, soEnd);
        f.WriteBuffer("xy", 2);
        f.SetPosition(0);
        EXPECT_EQ(f.ReadRest(), "0123xy");
    }
    TMemoryStream copy;
    {
        TFileStream f(name, fmOpenRead);
        EXPECT_EQ(copy.CopyFrom(&f, 0), 6);
        char c;
        EXPECT_THROW(f.WriteBuffer(&c, 1), EWriteError) << "opened for reading only";
    }
    EXPECT_EQ(copy.Bytes(), "0123xy");

    const String missing = Path(dir / "no" / "such.bin");
    struct Case {
        Word mode;
        String message;
    };
    const Case cases[] = {
        {fmOpenRead, u"Cannot open file \"" + missing + u"\". No such file or directory"},
        {fmCreate, u"Cannot create file \"" + missing + u"\". No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            TFileStream f(missing, c.mode);
            ADD_FAILURE();
        } catch (const EFileStreamError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(dynamic_cast<const EFCreateError*>(&e) != nullptr, c.mode == fmCreate);
        }
    }
    EXPECT_THROW(TFileStream(Path(dir.path()), fmOpenRead), EFOpenError) << "a folder is not a file";
}

TEST(Streams, MemoryStreamFilesGoThroughTheAtomicWriter)
{
    test::ScratchDir dir("streams_memory_file");
    TMemoryStream m;
    m.WriteBuffer(std::string_view("payload"));
    m.SaveToFile(Path(dir / "p.bin"));
    TMemoryStream back;
    back.LoadFromFile(Path(dir / "p.bin"));
    EXPECT_EQ(back.Bytes(), "payload");
    EXPECT_EQ(back.Position(), 0);
    EXPECT_THROW(back.LoadFromFile(Path(dir / "none")), EFOpenError);
}

}  // namespace
}  // namespace gw
