// Tests of the GSD writer's text: a hand-written golden file, the modules cut from the lengths,
// the comment box, the reading of the lengths and the file name rule.
#include "core/gsd_writer.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

// The lines of a text whose every line ends in CR LF; a bare LF or an unended line fails.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each turn cuts the text between start and the next CR LF, then moves start past the pair:
    // "a\r\nb\r\n" gives "a" and "b" and leaves start at 6, the size. An empty text gives no lines
    // and passes.
    for (std::size_t at = Text.find("\r\n"); at != std::string::npos; at = Text.find("\r\n", start)) {
        lines.push_back(Text.substr(start, at - start));
        EXPECT_EQ(lines.back().find('\n'), std::string::npos) << "a bare LF in line " << lines.size();
        start = at + 2;
    }
    // For "a\r\nb" start stops at 3 while the size is 4, so the unended "b" is reported instead of
    // being dropped silently.
    EXPECT_EQ(start, Text.size()) << "the last line is not ended";
    return lines;
}

// Keeps the order of the lines. rfind with position 0 can match only at the very start, so it
// tests the prefix without searching the rest of the line.
std::vector<std::string> Starting(const std::vector<std::string>& Lines, const std::string& Prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines)
        if (line.rfind(Prefix, 0) == 0) found.push_back(line);
    return found;
}

// Builds the whole definition line to expect, blanks included: DI, 1 and "0x42,0x3F,0x00,0x01"
// give Module="DI  (PORT1)    " 0x42,0x3F,0x00,0x01. The bytes come in as finished text, so the
// expectation repeats none of the writer's arithmetic.
std::string Module(const char* Kind, int K, const char* Bytes)
{
    std::ostringstream s;
    s << "Module=\"" << Kind << "  (PORT" << K << ")    \" " << Bytes;
    return s.str();
}

// Compared byte for byte, line ends included.
TEST(GsdWriter, InputOf100MatchesTheHandWrittenGoldenFile)
{
    EXPECT_EQ(GSD_Text({100, 0}), readBytes(fixture("gsd_input_100.gsd")));
}

// A length is cut into modules of at most 64 bytes, and the numbering runs on from DI to DO. The
// second byte is the module's size less one, the fourth its number: 1438 is 22 modules of 64 and
// one of 30, so module 23 ends in 0x1D,0x00,0x17. With 1438 outputs as well, DO starts at 24
// (0x18) and ends at 46 (0x2E). A length of 0 makes no module.
TEST(GsdWriter, ModulesLimitsAndSlotsFollowTheLengths)
{
    struct Case {
        Integer input;
        Integer output;
        int modules;
        std::vector<std::string> some;  // module definitions that must be there, in order
    } const cases[] = {
        {64, 0, 1, {Module("DI", 1, "0x42,0x3F,0x00,0x01")}},
        {1, 0, 1, {Module("DI", 1, "0x42,0x00,0x00,0x01")}},
        {65, 0, 2, {Module("DI", 1, "0x42,0x3F,0x00,0x01"), Module("DI", 2, "0x42,0x00,0x00,0x02")}},
        {1438, 0, 23, {Module("DI", 22, "0x42,0x3F,0x00,0x16"), Module("DI", 23, "0x42,0x1D,0x00,0x17")}},
        {0,
         130,
         3,
         {Module("DO", 1, "0x82,0x3F,0x00,0x01"), Module("DO", 2, "0x82,0x3F,0x00,0x02"),
          Module("DO", 3, "0x82,0x01,0x00,0x03")}},
        {100, 1, 3, {Module("DI", 2, "0x42,0x23,0x00,0x02"), Module("DO", 3, "0x82,0x00,0x00,0x03")}},
        {1438,
         1438,
         46,
         {Module("DI", 23, "0x42,0x1D,0x00,0x17"), Module("DO", 24, "0x82,0x3F,0x00,0x18"),
          Module("DO", 46, "0x82,0x1D,0x00,0x2E")}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.input) + "/" + std::to_string(c.output));
        const std::vector<std::string> lines = Lines(GSD_Text({c.input, c.output}));
        const std::vector<std::string> modules = Starting(lines, "Module=");
        ASSERT_EQ(modules.size(), std::size_t(c.modules));
        // The search for each expected module starts where the last one was found, so a module
        // standing too early is missed and reported. After a miss, from stays put and the
        // remaining ones are still checked.
        std::size_t from = 0;
        for (const std::string& expected : c.some) {
            const auto at = std::find(modules.begin() + std::ptrdiff_t(from), modules.end(), expected);
            EXPECT_NE(at, modules.end()) << expected;
            if (at != modules.end()) from = std::size_t(at - modules.begin());
        }
        // Each definition is followed by its number and EndModule.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("Module=", 0) == 0) {
                // k starts just after "(PORT", as in "23)    ...", and is cut to "23)". The next
                // line must therefore be the bare number, to which the check adds the bracket.
                const std::string k = lines[i].substr(lines[i].find("(PORT") + 5);
                EXPECT_EQ(lines[i + 1] + ")", k.substr(0, k.find(')') + 1));
                EXPECT_EQ(lines[i + 2], "EndModule");
            }
        // Comparing with a list of one demands that the line occurs exactly once and that nothing
        // follows the number.
        EXPECT_EQ(Starting(lines, "Max_Module="), std::vector<std::string>{"Max_Module=" + std::to_string(c.modules)});
        EXPECT_EQ(Starting(lines, "Max_Input_Len="),
                  std::vector<std::string>{"Max_Input_Len=" + std::to_string(c.input)});
        EXPECT_EQ(Starting(lines, "Max_Output_Len="),
                  std::vector<std::string>{"Max_Output_Len=" + std::to_string(c.output)});
        EXPECT_EQ(Starting(lines, "Max_Data_Len="),
                  std::vector<std::string>{"Max_Data_Len=" + std::to_string(c.input + c.output)});
        // The slot list: one line per module, right after its heading.
        const auto slots = std::find(lines.begin(), lines.end(), "SlotDefinition");
        // The checks below step from this iterator, so the test has to stop here if the heading is
        // missing.
        ASSERT_NE(slots, lines.end());
        for (int s = 1; s <= c.modules; ++s)
            EXPECT_EQ(*(slots + s),
                      "Slot(" + std::to_string(s) + ") = \"Slot " + std::to_string(s) + "\" " + std::to_string(s) +
                          " " + std::to_string(s));
        // With no modules the loop above does nothing, and the end mark must follow the heading
        // directly.
        EXPECT_EQ(*(slots + c.modules + 1), "EndSlotDefinition");
        EXPECT_EQ(std::vector<std::string>(slots - 3, slots), std::vector<std::string>(3, ""));
        EXPECT_EQ(std::vector<std::string>(slots + c.modules + 2, lines.end()), std::vector<std::string>(4, ""));
    }
}

TEST(GsdWriter, EveryLineOfTheCommentBoxIs85CharactersWide)
{
    const std::vector<std::string> lines = Lines(GSD_Text({0, 0}));
    ASSERT_GT(lines.size(), 21u);
    EXPECT_EQ(lines[0], ";");
    for (std::size_t n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(lines[n].size(), 85u) << lines[n];
        EXPECT_EQ(lines[n].substr(0, 2), ";*");
        EXPECT_EQ(lines[n].back(), '*');
    }
    EXPECT_EQ(lines[21], "");
}

// The limit holds for each direction by itself: 1439 on either side is refused, yet 1438 with 1438
// is accepted. The smallest 32-bit value is written as a subtraction because 2147483648 does not
// fit an int.
TEST(GsdWriter, LengthsOutsideTheExchangeAreaAreRefused)
{
    for (const TGsdSizes sizes : {TGsdSizes{1439, 0}, TGsdSizes{0, 1439}, TGsdSizes{-1, 0}, TGsdSizes{0, -1},
                                  TGsdSizes{2147483647, 0}, TGsdSizes{-2147483647 - 1, 0}}) {
        SCOPED_TRACE(std::to_string(sizes.Input) + "/" + std::to_string(sizes.Output));
        EXPECT_FALSE(GSD_Sizes_Valid(sizes));
        EXPECT_THROW(GSD_Text(sizes), ERangeError);
    }
    for (const TGsdSizes sizes : {TGsdSizes{0, 0}, TGsdSizes{1438, 1438}}) EXPECT_TRUE(GSD_Sizes_Valid(sizes));
}

// PROFINET_NB_OUT gives the input length and PROFINET_NB_IN the output length. Numbers may be
// decimal or hexadecimal with 0x or $, so "$10" is 16; a missing element, a word or a number too
// big for 32 bits gives 0. The -1 comes through unchanged, since reading does not check the range;
// GSD_Sizes_Valid does.
TEST(GsdWriter, TheLengthsComeCrossedFromTheParameterFile)
{
    ScratchDir dir("core-gsd-sizes");
    struct Case {
        const char* elements;
        Integer input;
        Integer output;
    } const cases[] = {
        {"<PROFINET_NB_OUT>100</PROFINET_NB_OUT><PROFINET_NB_IN>7</PROFINET_NB_IN>", 100, 7},
        {"<PROFINET_NB_OUT>0x40</PROFINET_NB_OUT><PROFINET_NB_IN>$10</PROFINET_NB_IN>", 64, 16},
        {"<PROFINET_NB_OUT> 12</PROFINET_NB_OUT><PROFINET_NB_IN>twelve</PROFINET_NB_IN>", 12, 0},
        {"<PROFINET_NB_OUT>-1</PROFINET_NB_OUT>", -1, 0},
        {"<PROFINET_NB_IN>99999999999</PROFINET_NB_IN>", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        writeBytes(dir / "ParGen.xml", std::string("<Par_Gen>") + c.elements + "</Par_Gen><!--SW_VERSION = 1.001-->");
        const TGsdSizes sizes = Read_GSD_Sizes(Path(dir / "ParGen.xml"));
        EXPECT_EQ(sizes.Input, c.input);
        EXPECT_EQ(sizes.Output, c.output);
    }
    // A file cut short throws; it must not pass for one that merely lacks the elements, which
    // would give lengths of 0.
    writeBytes(dir / "ParGen.xml", "<Par_Gen><PROFINET_NB_OUT>1");
    EXPECT_THROW(Read_GSD_Sizes(Path(dir / "ParGen.xml")), EXmlError);
}

// Only the part after the last slash is looked at, in either case of letters, and the user's own
// spelling is kept.
TEST(GsdWriter, GsdIsAppendedUnlessTheFilesOwnNameEndsInIt)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/c/a", u"/c/a.gsd"},
        {u"/c/a.gsd", u"/c/a.gsd"},
        {u"/c/A.GSD", u"/c/A.GSD"},
        {u"/c/a.Gsd", u"/c/a.Gsd"},
        {u"/c/a.gsd.txt", u"/c/a.gsd.txt.gsd"},
        {u"/c/a.gsd.gsd", u"/c/a.gsd.gsd.gsd"},  // the first ".gsd" decides
        {u"/c/a.txt", u"/c/a.txt.gsd"},
        {u"/c/p.gsd/a", u"/c/p.gsd/a.gsd"},  // a folder is no name
        {u"/c/.gsd", u"/c/.gsd"},
        {u"/c/agsd", u"/c/agsd.gsd"},
    };
    for (const auto& [chosen, written] : cases) EXPECT_EQ(GSD_File_Name(chosen), written) << StringToUtf8(chosen);
}

}  // namespace
}  // namespace gw::test
