// UTF-8 and UTF-16 conversions at the system's boundaries.
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace gw {
namespace {

TEST(Unicode, RoundTripsEveryPlaneAndRejectsBadBytes)
{
    struct Case {
        std::string utf8;
        String utf16;
        bool valid;
    };
    const Case cases[] = {
        {"abc", u"abc", true},
        {"\xC3\xA9", u"\u00E9", true},
        {"\xE2\x80\x9C\xE2\x80\x9D", u"\u201C\u201D", true},
        {"\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"\xC0\xAF", u"\uFFFD\uFFFD", false},  // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},  // surrogate
        {"a\xE2\x82", u"a\uFFFD\uFFFD", false},  // truncated
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToString(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(IsValidUtf8(c.utf8), c.valid) << c.utf8;
        if (c.valid) {
            EXPECT_EQ(StringToUtf8(c.utf16), c.utf8);
        }
    }
    EXPECT_EQ(StringToUtf8(String(1, u'\xD800')), "\xEF\xBF\xBD");
}

// Long ASCII runs with other characters at every place, and a text written piece by piece, come
// out as the whole text converted at once, and read back as it was (a lone surrogate as U+FFFD).
TEST(Unicode, LongTextsAndTextsWrittenPieceByPieceConvertAlike)
{
    struct Piece {
        String Text;
        String Read;  // what its UTF-8 reads back as
    };
    const std::vector<Piece> pieces = {
        {u"", u""},
        {u"a", u"a"},
        {u"abcdefghijklmnop", u"abcdefghijklmnop"},
        {u"\u00E9", u"\u00E9"},
        {u"xyz\u00E9wvutsrq", u"xyz\u00E9wvutsrq"},
        {u"1234567\u20AC", u"1234567\u20AC"},
        {u"\U0001F600", u"\U0001F600"},
        {u"\xD800" u"a", u"\xFFFD" u"a"},
        {u"b\xDC00", u"b\xFFFD"},
        {u"\t", u"\t"},
        {String(40, u'q'), String(40, u'q')},
    };
    std::mt19937 random(8);
    for (int round = 0; round < 300; ++round) {
        String whole, read;
        std::string appended;
        TUtf8Writer writer;
        for (auto n = random() % 12; n > 0; --n) {
            const Piece& piece = pieces[random() % pieces.size()];
            whole += piece.Text;
            read += piece.Read;
            AppendUtf8(piece.Text, appended);
            if (piece.Text == u"\t")
                writer.Append('\t');
            else
                writer.Append(piece.Text);
        }
        const std::string bytes = StringToUtf8(whole);
        ASSERT_EQ(appended, bytes) << round;
        ASSERT_EQ(writer.Take(), bytes) << round;
        ASSERT_EQ(writer.Take(), "") << "the writer starts empty again";
        ASSERT_EQ(Utf8ToString(bytes), read) << round;
    }
}

// The writer gathers its bytes in a chunk and hands each full one on: a text that fills the
// chunk to any byte, and a surrogate pair or a three-byte unit astride the chunk's end, come out
// as the whole text's conversion.
TEST(Unicode, TheWriterCarriesTextsAcrossItsChunks)
{
    const String tails[] = {String(TUtf8Writer::ChunkBytes, u'x'), String(TUtf8Writer::ChunkBytes / 2, u'\u20AC'),
                            [] {
                                String pairs;
                                for (size_t i = 0; i < TUtf8Writer::ChunkBytes / 2; ++i) pairs += u"\U0001F600";
                                return pairs;
                            }()};
    for (const String& tail : tails)
        for (size_t lead = TUtf8Writer::ChunkBytes / 3 - 6; lead < TUtf8Writer::ChunkBytes / 3 + 6; ++lead) {
            TUtf8Writer writer;
            const String first = String(lead, u'a') + u"\U0001F600" + u"\u00E9";
            writer.Append(first);
            writer.Append('\t');
            writer.Append(tail);
            writer.Append(StringView(tail).substr(0, lead));
            const String whole = first + u"\t" + tail + tail.substr(0, lead);
            ASSERT_EQ(writer.Take(), StringToUtf8(whole)) << lead << " units ahead of a tail of " << tail.size();
        }
    // Separators alone fill a chunk and go on into the next one.
    TUtf8Writer writer;
    for (size_t i = 0; i < TUtf8Writer::ChunkBytes + 3; ++i) writer.Append('\t');
    EXPECT_EQ(writer.Take(), std::string(TUtf8Writer::ChunkBytes + 3, '\t'));
}

// AppendWithout converts a text in the pass that looks for three units: a text holding one is
// not written at all, whatever stood before it, wherever in the text (in the four-unit steps or
// the tail, after a non-ASCII unit) and whether or not it fills the chunk.
TEST(Unicode, TheWriterLeavesOutATextHoldingAUnitItWasToldOf)
{
    struct Case {
        String text;
        bool written;
    };
    const String chunkLong(TUtf8Writer::ChunkBytes, u'z');
    const Case cases[] = {
        {u"", true},
        {u"abc", true},
        {u"abcdefgh", true},
        {u"caf\u00E9 au lait", true},
        {u"\U0001F600\U0001F600x", true},
        {u"<", false},
        {u"ab<d", false},
        {u"abcd{", false},
        {u"abcdefg\r", false},
        {u"\u00E9abcdef\r", false},
        {u"\u00E9<", false},
        {u"a\u20ACb{c", false},
        {chunkLong, true},
        {chunkLong + u"\r", false},
        {String(TUtf8Writer::ChunkBytes / 3 - 1, u'y') + u"\u00E9", true},
        {String(TUtf8Writer::ChunkBytes / 3 - 1, u'y') + u"<", false},
    };
    for (const size_t lead : {size_t(0), size_t(5), TUtf8Writer::ChunkBytes / 3 - 2, TUtf8Writer::ChunkBytes - 1})
        for (const Case& c : cases) {
            TUtf8Writer writer;
            const String before(lead, u'p');
            writer.Append(before);
            EXPECT_EQ(writer.AppendWithout(c.text, u'<', u'{', u'\r'), c.written) << lead << ": " << StringToUtf8(c.text).substr(0, 20);
            writer.Append('|');
            EXPECT_EQ(writer.Take(), StringToUtf8(before + (c.written ? c.text : String()) + u"|")) << lead;
        }
}

// A file name's bytes need not be UTF-8: each byte of no well-formed sequence crosses into the
// text as a lone surrogate of its own and back as that byte, so that a listed name opens the
// same file; shown, such a byte reads U+FFFD.
TEST(Unicode, FileNamesCrossByteForByte)
{
    struct Case {
        std::string bytes;
        String name;
        const char* shown;
    };
    const Case cases[] = {
        {"caf\xE9", u"caf\xDCE9", "caf\xEF\xBF\xBD"},  // Latin-1
        {"caf\xC3\xA9", u"caf\u00E9", "caf\xC3\xA9"},  // UTF-8 stays as it is
        {"Fran\xE7" "ais.lng", u"Fran\xDCE7" u"ais.lng", "Fran\xEF\xBF\xBD" "ais.lng"},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
        {"\xF0\x9F\x98\x80\xFF", u"\U0001F600\xDCFF", "\xF0\x9F\x98\x80\xEF\xBF\xBD"},
        {"a\xE2\x82", u"a\xDCE2\xDC82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FileNameToString(c.bytes), c.name);
        EXPECT_EQ(StringToFileName(c.name), c.bytes);
        EXPECT_EQ(StringToUtf8(c.name), c.shown);
        EXPECT_EQ(Utf8ToString(c.bytes), Utf8ToString(c.shown)) << "ordinary text still reads U+FFFD";
    }
    // Other lone surrogates have no byte to stand for.
    EXPECT_EQ(StringToFileName(String(1, u'\xDC7F')), "\xEF\xBF\xBD");
    EXPECT_EQ(StringToFileName(String(1, u'\xD800')), "\xEF\xBF\xBD");
    EXPECT_EQ(ValidUtf8Length("ab\xC3\xA9\xE9z"), 4u);
    EXPECT_EQ(ValidUtf8Length("abc"), 3u);
}

}  // namespace
}  // namespace gw
