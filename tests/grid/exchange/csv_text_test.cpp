// Delimited text without the grid: each dialect's quoting of awkward texts, the delimiter a pair of
// lines shares, records cut by position (quoted fields over line ends, fields whose quote never
// closes, the dialects' escapes), and texts written and read back.
#include "grid/exchange/csv_text.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

std::string Field(const std::u16string& Text, const TCsvDialect& Dialect)
{
    String line;
    AppendCsvField(line, Text, Dialect);
    return StringToUtf8(line);
}

// Records joined as "[a|b][c]", an empty field as "_".
std::string Records(const std::u16string& Text, const TCsvDialect& Dialect)
{
    TCsvReader reader(Text, Dialect);
    std::vector<String> fields;
    std::string out;
    while (!reader.AtEnd()) {
        const size_t n = reader.ReadRecord(fields);
        out += "[";
        for (size_t i = 0; i < n; ++i) out += (i > 0 ? "|" : "") + (fields[i].empty() ? "_" : StringToUtf8(fields[i]));
        out += "]";
    }
    return out;
}

const TCsvDialect Comma{.Delimiter = u','};
const TCsvDialect Always{.Delimiter = u',', .AlwaysQuotes = true};
const TCsvDialect Bare{.Delimiter = u',', .QuoteEmptyCells = false};
const TCsvDialect Java{.Delimiter = u',', .JavaCSV = true};
const TCsvDialect Spaced{.Delimiter = u' ', .QuoteEmptyCells = false};
const TCsvDialect Semicolon{.Delimiter = u';'};

TEST(CsvText, TextsAreQuotedAsTheirDialectNeeds)
{
    const struct {
        std::u16string Text;
        TCsvDialect Dialect;
        std::string Written;
    } cases[] = {
        {u"plain", Comma, "plain"},
        {u"a,b", Comma, "\"a,b\""},
        {u"a,b", Semicolon, "a,b"},
        {u"a;b", Semicolon, "\"a;b\""},
        {u"\"", Comma, "\"\"\"\""},
        {u"say \"hi\"", Comma, "\"say \"\"hi\"\"\""},
        {u"a\"b,c", Comma, "\"a\"\"b,c\""},
        {u"", Comma, "\"\""},
        {u"", Bare, ""},
        {u"x\r\ny", Comma, "\"x\vy\""},
        {u"x\ny", Comma, "\"x\ny\""},
        {u"x\r\ny,z", Comma, "\"x\vy,z\""},
        {u" lead", Comma, "\" lead\""},
        {u"tail ", Comma, "tail "},
        {u"a", Always, "\"a\""},
        {u"", Always, "\"\""},
        {u"x\r\ny", Always, "\"x\ny\""},
        {u"q\"a,b", Always, "\"q\"\"a,b\""},
        {u"", Java, "^"},
        {u"x\r\ny", Java, "x~y"},
        {u"x\ny", Java, "x~y"},
        {u"a,b", Java, "a,b"},
        {u"a\"b", Java, "\"a\"\"b\""},
        {u"\u00e9", {.Delimiter = u',', .OemConvert = true}, "\u201a"},
        {u"a,b", {.Delimiter = 0}, "\"a,b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Field(c.Text, c.Dialect), c.Written) << StringToUtf8(c.Text);
}

TEST(CsvText, TheDelimiterIsTheOneBothLinesShare)
{
    const struct {
        std::u16string First, Second;
        Char Expected;
    } cases[] = {
        {u"a;b;c", u"1;2;3", u';'},
        {u"a,b;c", u"", u','},              // one each: the earlier candidate
        {u"abc", u"def", 0},                // none at all
        {u"a,,b;c", u"1;2", u';'},          // a doubled comma counts as no unpaired one
        {u"a\tb\tc", u"1\t2\t3", u'\t'},
        {u"a|b|c", u"1", u'|'},             // no count shared: the most frequent
        {u"a-b", u"1+2+3", u'+'},           // the larger count wins over the earlier candidate
        {u"x&y", u"p&q", u'&'},
        {u"\"a,b\";c", u"1;2", u';'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessCsvDelimiter(c.First, c.Second), c.Expected) << StringToUtf8(c.First);
    const std::vector<StringView> lines = FirstTextLines(u"a\r\nb\nc\rd", 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], u"b");
    EXPECT_EQ(lines[2], u"c");
}

TEST(CsvText, RecordsAreCutByPosition)
{
    const struct {
        std::u16string Text;
        TCsvDialect Dialect;
        std::string Records;
    } cases[] = {
        {u"a,b,c\r\n1,2,3", Comma, "[a|b|c][1|2|3]"},
        {u"a,b\n", Comma, "[a|b]"},
        {u"a,b\r\n\r\nc\rd", Comma, "[a|b][][c][d]"},
        // A delimiter at the line's end has an empty field after it, as elsewhere.
        {u"a,b,", Comma, "[a|b|_]"},
        {u"a,b,\r\nc", Comma, "[a|b|_][c]"},
        {u"a,\"b\",\r\n", Comma, "[a|b|_]"},
        {u"a;b;", Semicolon, "[a|b|_]"},
        {u"a,b;", Semicolon, "[a,b|_]"},
        {u",", Comma, "[_|_]"},
        {u" a,  b", Comma, "[a|b]"},
        {u"a,   ", Comma, "[a| ]"},  // blanks are skipped, never a line's last unit
        // A blank that is the delimiter ends a field: an empty one stays between its neighbours.
        {u"a  b", Spaced, "[a|_|b]"},
        {u" a \"\"  \" b\"", Spaced, "[_|a|_|_| b]"},
        {u"\"a,b\",c", Comma, "[a,b|c]"},
        {u"\"x\"\"y\",z", Comma, "[x\"y|z]"},
        {u"\"\"", Comma, "[_]"},
        {u"\"\",x", Comma, "[_|x]"},
        {u"\"a\"junk,b", Comma, "[a|b]"},
        // A quoted field runs on over line ends; every break inside reads as CR LF.
        {u"\"x\ny\",z\r\nnext", Comma, "[x\r\ny|z][next]"},
        {u"1,\"x\r\ny\"", Comma, "[1|x\r\ny]"},
        {u"\"x\ry\"", Comma, "[x\r\ny]"},
        {u"\"a\"\"\nb\",c", Comma, "[a\"\r\nb|c]"},  // doubled quotes before the break
        {u"\"p\n\nq\",\"r\ns\"", Comma, "[p\r\n\r\nq|r\r\ns]"},
        // No closing quote in the rest of the text: the line decides.
        {u"\"abc,def\r\nx", Comma, "[abc|def][x]"},
        {u"a,\"b\"\"c, d,e", Comma, "[a|b\"c|d|e]"},
        {u"1,\"abc", Comma, "[1|abc]"},
        {u"\"x,a\"\"", Comma, "[x,a\"]"},
        {u"x\vy,z", Comma, "[x\r\ny|z]"},
        {u"^,a~b", Java, "[_|a\r\nb]"},
        {u"^a,~", Java, "[^a|\r\n]"},
        {u"a,b\r\n\"c,d\"", {.Delimiter = 0}, "[a,b][c,d]"},
        {u"a;b,c", Semicolon, "[a|b,c]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Records(c.Text, c.Dialect), c.Records) << StringToUtf8(c.Text);
}

TEST(CsvText, RecordsAreCountedAndSkippedWhole)
{
    const std::u16string text = u"h1,h2\r\n\"x\ny\",2\r\n3,4";
    TCsvReader reader(text, Comma);
    EXPECT_EQ(reader.CountRecords(), 3u);
    reader.SkipRecord();
    EXPECT_EQ(reader.CountRecords(), 2u);
    std::vector<String> fields;
    ASSERT_EQ(reader.ReadRecord(fields), 2u);
    EXPECT_EQ(fields[0], u"x\r\ny");
}

// What a dialect writes, it reads back: line breaks as CR LF, a lone LF included.
TEST(CsvText, WrittenTextsReadBack)
{
    const std::vector<std::u16string> texts = {u"plain", u"a,b", u"q\"q", u"\"", u"", u"x\r\ny", u"x\ny",
                                               u" lead", u"tail ", u"\"a\",\"b\"", u"\U0001F600 \u00e9",
                                               u"x\r\n\r\ny,\"z\""};
    for (const TCsvDialect& dialect : {Comma, Always, Bare, Semicolon, Spaced}) {
        String line;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) line += dialect.Delimiter;
            AppendCsvField(line, texts[i], dialect);
        }
        line += u"\r\n";
        TCsvReader reader(line, dialect);
        std::vector<String> fields;
        const size_t n = reader.ReadRecord(fields);
        EXPECT_TRUE(reader.AtEnd());
        ASSERT_EQ(n, texts.size()) << StringToUtf8(line);
        for (size_t i = 0; i < n; ++i) {
            const String expected = texts[i] == u"x\ny" ? String(u"x\r\ny") : String(texts[i]);
            EXPECT_EQ(StringToUtf8(fields[i]), StringToUtf8(expected)) << StringToUtf8(line);
        }
    }
}

}  // namespace
}  // namespace gw::test
