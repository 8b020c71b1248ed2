// Tests of the sequential string list: reading, writing and the file round trip.
#include "grid/foundation/file_string_list.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

// Covers a list of strings used like a text file. Write gathers text that WriteLn completes into a
// line, while ReadLn takes lines in order until Eof. Reset goes back to the first line for reading
// and discards unfinished text. The later tests go through real files in scratch directories, to
// check how breaks and byte order marks are split and that saved lines load unchanged.
TEST(FileStringList, WritesBuildLines)
{
    TFileStringList list;
    list.Write(u"a");
    list.Write(u"b");
    list.WriteLn(u"c");
    list.WriteLn(u"");
    // Write alone adds no line: "a", "b" and "c" join into one, and the empty WriteLn adds the
    // second.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), u"abc");
    EXPECT_EQ(list.Strings(1), u"");
    list.Write(u"pending");
    list.Reset();  // drops the pending text
    list.WriteLn(u"d");
    // Index 2 shows that Reset kept the two finished lines.
    EXPECT_EQ(list.Strings(2), u"d");
}

TEST(FileStringList, ReadsAFileLineByLine)
{
    test::ScratchDir dir("file_string_list");
    test::writeBytes(dir / "three.txt", "one\r\ntwo\r\nthree\r\n");
    TFileStringList list;
    EXPECT_TRUE(list.Eof());
    list.LoadFromFile(Utf8ToString((dir / "three.txt").string()));
    String line;
    for (const char16_t* expected : {u"one", u"two", u"three"}) {
        ASSERT_FALSE(list.Eof());
        list.ReadLn(line);
        EXPECT_EQ(line, expected);
    }
    EXPECT_TRUE(list.Eof());
    // Reading past the end throws instead of giving an empty string, which would look like a blank
    // line.
    EXPECT_THROW(list.ReadLn(line), EStringListError);
    list.Reset();
    list.ReadLn(line);
    EXPECT_EQ(line, u"one");
}

// The files a text import meets: each break alone or mixed, a last line with or without its
// break, blank lines, byte order marks; every line is read once, in order, and nothing more.
TEST(FileStringList, ReadsEveryLineOfEachFormOfFile)
{
    using namespace std::string_literals;
    struct TCase {
        const char* What;
        std::string Bytes;
        std::vector<std::string> Lines;
    };
    // The s suffix keeps the zero bytes of the UTF-16 case, where a plain literal would be cut at
    // the first. In "one\r\r\ntwo" the first \r ends "one" and the \r\n ends a blank line.
    const TCase cases[] = {
        {"an empty file", ""s, {}},
        {"mixed breaks, the last line without one", "a\rb\nc\r\nd"s, {"a", "b", "c", "d"}},
        {"blank lines, the last ended", "a\n\nb\n"s, {"a", "", "b"}},
        {"a blank last line", "last\n\n"s, {"last", ""}},
        {"a carriage return before a line break", "one\r\r\ntwo"s, {"one", "", "two"}},
        {"a UTF-8 mark", "\xEF\xBB\xBFx\r\ny"s, {"x", "y"}},
        {"a UTF-16 mark", "\xFF\xFEh\0i\0\n\0"s, {"hi"}},
    };
    test::ScratchDir dir("file_string_list_forms");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        test::writeBytes(dir / "f.txt", c.Bytes);
        TFileStringList list;
        list.LoadFromFile(Utf8ToString((dir / "f.txt").string()));
        std::vector<std::string> read;
        String line;
        // The size limit allows one line too many, so a list that never reports its end fails the
        // comparison instead of looping forever.
        while (!list.Eof() && read.size() <= c.Lines.size()) {
            list.ReadLn(line);
            read.push_back(StringToUtf8(line));
        }
        EXPECT_EQ(read, c.Lines);
    }
}

TEST(FileStringList, WrittenLinesSurviveASaveAndLoad)
{
    test::ScratchDir dir("file_string_list_save");
    const String file = Utf8ToString((dir / "out.csv").string());
    TFileStringList out;
    out.Write(u"x;");
    // A letter outside ASCII shows that saving and loading agree on the encoding.
    out.WriteLn(u"\u00E9");
    out.WriteLn(u"y");
    out.SaveToFile(file);
    TFileStringList in;
    in.LoadFromFile(file);
    ASSERT_EQ(in.Count(), 2);
    EXPECT_EQ(in.Strings(0), u"x;\u00E9");
    EXPECT_EQ(in.Strings(1), u"y");
}

}  // namespace
}  // namespace gw
