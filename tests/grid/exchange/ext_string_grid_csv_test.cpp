// The string grid's delimited text: files Python's csv writes load as Python reads them, files the
// grid writes read in Python as the cells' texts, encodings in and out, appending in the file's
// own encoding, guessing, the first-row and row-count limits, the floating footer, hidden columns,
// progress and notifications, and reads that fail part way.
#include "grid/foundation/int_list.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/exchange_helpers.h"
#include "tests/grid/exchange/python_csv.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/fixed_right_columns.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

class GridCsv : public ::testing::Test {
protected:
    GridCsv()
    {
        g.SetColCount(3);
        g.SetRowCount(3);
        g.OnCellsChanged = [this](TObject*, const TGridRect& R) {
            g.Log.push_back("changed " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
                            std::to_string(R.Right) + "," + std::to_string(R.Bottom));
        };
    }
    String File(const std::string& Leaf) { return Utf8ToString((dir / Leaf).string()); }
    std::string Bytes(const std::string& Leaf) { return readBytes(dir / Leaf); }
    void Put(const std::string& Leaf, const std::string& Content) { writeBytes(dir / Leaf, Content); }
    std::string Cells() { return ShownTexts(g); }

    THarness h;
    ScratchDir dir{"grid_csv"};
    TRecordingGrid g{nullptr};
};

// Every line break as CR LF: how the grid keeps what Python gives as LF or CR LF.
String BreaksAsCrLf(const String& Text)
{
    String out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'\r' || Text[i] == u'\n') {
            out += u"\r\n";
            if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
        } else {
            out += Text[i];
        }
    }
    return out;
}

const TCsvRows PythonRows = {
    {u"id", u"name", u"note"},
    {u"1", u"plain", u"with, comma"},
    {u"2", u"say \"hi\"", u"line one\nline two"},
    {u"3", u"crlf\r\ninside", u""},
    {u"4", u" lead", u"tail "},
    {u"5", u"\u20ac caf\u00e9", u"\""},
    {u"6", u"a\"\"b", u"\",\""},
    {u"7", u"", u"x"},
};

TEST_F(GridCsv, FilesPythonWritesLoadAsPythonReadsThem)
{
    if (!HasPython()) GTEST_SKIP() << "python3 is missing";
    TCsvRows rows = PythonRows;
    TCsvRows wide = rows;
    wide.push_back({u"8", u"\U0001F600 smile", u"\U00010348"});
    const struct {
        const char* Encoding;
        const char* Quoting;
        const char* LineEnd;
        char Delimiter;
        bool NonBmp;
    } cases[] = {
        {"utf-8", "QUOTE_MINIMAL", "crlf", ',', true},  {"utf-8-sig", "QUOTE_ALL", "crlf", ',', true},
        {"utf-8", "QUOTE_MINIMAL", "lf", ',', true},    {"utf-16", "QUOTE_MINIMAL", "crlf", ',', true},
        {"cp1252", "QUOTE_MINIMAL", "crlf", ',', false}, {"cp1252", "QUOTE_ALL", "lf", ';', false},
        {"utf-8", "QUOTE_MINIMAL", "crlf", '\t', true},
    };
    std::vector<TPythonCsvFile> files;
    for (const auto& c : cases)
        files.push_back({.File = dir / ("python" + std::to_string(files.size()) + ".csv"),
                         .Encoding = c.Encoding,
                         .Delimiter = c.Delimiter,
                         .Rows = c.NonBmp ? wide : rows,
                         .Quoting = c.Quoting,
                         .LineEnd = c.LineEnd});
    PythonWriteCsv(files);
    const std::vector<TCsvRows> reads = PythonReadCsv(files);
    ASSERT_EQ(reads.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& c = cases[i];
        const TCsvRows& read = reads[i];
        const std::string what = std::string(c.Encoding) + " " + c.Quoting + " " + c.LineEnd + " " + c.Delimiter;
        TExtStringGrid grid(nullptr);
        grid.SetColCount(2);
        grid.SetRowCount(2);
        grid.LoadFromCSV(Utf8ToString(files[i].File.string()));  // the delimiter guessed
        EXPECT_EQ(grid.Delimiter, 0) << what;
        ASSERT_EQ(grid.RowCount(), Integer(read.size())) << what;
        ASSERT_EQ(grid.ColCount(), 3) << what;
        for (size_t r = 0; r < read.size(); ++r)
            for (size_t k = 0; k < 3; ++k) {
                const String expected = k < read[r].size() ? BreaksAsCrLf(read[r][k]) : String();
                EXPECT_EQ(StringToUtf8(grid.GetCellsEx(Integer(k), Integer(r))), StringToUtf8(expected))
                    << what << " row " << r << " field " << k;
            }
    }
}

TEST_F(GridCsv, SavedFilesReadInPythonAsTheCellTexts)
{
    if (!HasPython()) GTEST_SKIP() << "python3 is missing";
    const std::vector<std::u16string> texts = {u"plain",     u"a,b",  u"q\"q",      u"\"",      u"",
                                               u"x\r\ny",    u"x\ny", u" lead",     u"tail ",   u"a;b\r\n\r\nc",
                                               u"caf\u00e9", u"\u20ac", u"\"a\",\"b\"", u"\x0bvt", u"1.5"};
    g.SetColCount(5);
    g.SetRowCount(3);
    for (size_t i = 0; i < texts.size(); ++i) g.SetCellsEx(Integer(i % 5), Integer(i / 5), texts[i]);
    const struct {
        bool Unicode;
        bool AlwaysQuotes;
        bool QuoteEmptyCells;
        Char Delimiter;
        const char* Encoding;
        const char* Mark;
    } cases[] = {
        {true, false, true, 0, "utf-8-sig", "\xEF\xBB\xBF"}, {false, false, true, 0, "cp1252", ""},
        {true, true, true, 0, "utf-8-sig", "\xEF\xBB\xBF"},  {false, false, false, u';', "cp1252", ""},
        {true, true, false, u'\t', "utf-8-sig", "\xEF\xBB\xBF"},
    };
    std::vector<TPythonCsvFile> files;
    for (const auto& c : cases) {
        g.AlwaysQuotes = c.AlwaysQuotes;
        g.QuoteEmptyCells = c.QuoteEmptyCells;
        g.Delimiter = c.Delimiter;
        const std::string leaf = "saved" + std::to_string(files.size()) + ".csv";
        g.SaveToCSV(File(leaf), c.Unicode);
        const std::string bytes = Bytes(leaf);
        EXPECT_EQ(bytes.substr(0, 3) == "\xEF\xBB\xBF", std::string(c.Mark) != "") << c.Encoding;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        files.push_back({.File = dir / leaf, .Encoding = c.Encoding, .Delimiter = c.Delimiter ? char(c.Delimiter) : ','});
        // The grid reads its own file back to the same texts.
        TExtStringGrid back(nullptr);
        back.Delimiter = c.Delimiter;
        back.LoadFromCSV(File(leaf));
        for (size_t i = 0; i < texts.size(); ++i) {
            const String expected = texts[i] == u"x\ny" ? u"x\r\ny" : texts[i] == u"\x0bvt" ? u"\r\nvt" : texts[i];
            EXPECT_EQ(StringToUtf8(back.GetCellsEx(Integer(i % 5), Integer(i / 5))), StringToUtf8(expected))
                << c.Encoding << " " << c.AlwaysQuotes << " " << i;
        }
    }
    const std::vector<TCsvRows> reads = PythonReadCsv(files);
    ASSERT_EQ(reads.size(), files.size());
    for (size_t f = 0; f < files.size(); ++f) {
        const TCsvRows& read = reads[f];
        ASSERT_EQ(read.size(), 3u) << f;
        for (size_t i = 0; i < texts.size(); ++i) {
            String field = read[i / 5].size() > i % 5 ? read[i / 5][i % 5] : String();
            for (Char& u : field)
                if (u == 11) u = u'\n';  // the grid's own form of a line break in a field
            const String expected = texts[i] == u"\x0bvt" ? u"\nvt" : texts[i];
            EXPECT_EQ(StringToUtf8(BreaksAsCrLf(field)), StringToUtf8(BreaksAsCrLf(expected))) << f << " " << i;
        }
    }
}

TEST_F(GridCsv, TheWriterQuotesByDialectAndNotesEveryRow)
{
    g.SetCellsEx(0, 0, u"a,b");
    g.SetCellsEx(1, 0, u"\"");
    g.SetCellsEx(0, 1, u"x\r\ny");
    g.SetCellsEx(2, 2, u"\u00e9");
    std::vector<int16_t> progress;
    g.OnFileProgress = [&progress](TObject*, int16_t P) { progress.push_back(P); };
    const struct {
        bool JavaCSV;
        bool OemConvert;
        std::string Bytes;
    } cases[] = {
        {false, false, "\"a,b\",\"\"\"\",\"\"\r\n\"x\vy\",\"\",\"\"\r\n\"\",\"\",\xE9\r\n"},
        {true, false, "a,b,\"\"\"\",^\r\nx~y,^,^\r\n^,^,\xE9\r\n"},
        {false, true, "\"a,b\",\"\"\"\",\"\"\r\n\"x\vy\",\"\",\"\"\r\n\"\",\"\",\x82\r\n"},
    };
    for (const auto& c : cases) {
        g.JavaCSV = c.JavaCSV;
        g.OemConvert = c.OemConvert;
        g.Log.clear();
        progress.clear();
        g.SaveToCSV(File("w.csv"), false);
        EXPECT_EQ(Bytes("w.csv"), c.Bytes);
        EXPECT_EQ(g.Log, (std::vector<std::string>{"export 0 0", "export 5 0", "export 5 1", "export 5 2", "export 2 -1"}));
        EXPECT_EQ(progress, (std::vector<int16_t>{0, 50, 100}));
    }
    g.JavaCSV = false;
    g.OemConvert = true;
    TExtStringGrid back(nullptr);
    back.OemConvert = true;
    back.LoadFromCSV(File("w.csv"));
    EXPECT_EQ(back.GetCellsEx(2, 2), u"\u00e9") << "back from the OEM code page";
    EXPECT_EQ(back.GetCellsEx(0, 1), u"x\r\ny");
}

// A quoted field holding a line feed stays one cell: the line feed the AlwaysQuotes writer
// leaves in a multi-line text, and one inside a field another program wrote.
// Every line break goes as a line feed, a lone CR too: left as it is, a CR before a CR LF would
// make one pair with its line feed, and two line breaks read back as one.
TEST_F(GridCsv, QuotedLineBreaksStayInsideTheirCell)
{
    g.AlwaysQuotes = true;
    g.SetCellsEx(0, 0, u"x\r\ny");
    g.SetCellsEx(1, 0, u"next");
    g.SetCellsEx(2, 0, u"a\r\r\nb\rc");
    g.SetCellsEx(0, 1, u"below");
    g.SaveToCSV(File("always.csv"), false);
    EXPECT_EQ(Bytes("always.csv"),
              "\"x\ny\",\"next\",\"a\n\nb\nc\"\r\n\"below\",\"\",\"\"\r\n\"\",\"\",\"\"\r\n");
    TExtStringGrid back(nullptr);
    back.LoadFromCSV(File("always.csv"));
    EXPECT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.GetCellsEx(0, 0), u"x\r\ny");
    EXPECT_EQ(back.GetCellsEx(1, 0), u"next");
    EXPECT_EQ(back.GetCellsEx(2, 0), u"a\r\n\r\nb\r\nc");
    EXPECT_EQ(back.GetCellsEx(0, 1), u"below");
}

// Without quoted empty cells a row whose last cells are empty ends with delimiters: read back
// over cells holding text, each of those empty fields empties its cell, as Python reads them,
// and the grid keeps its column count.
TEST_F(GridCsv, EmptyLastFieldsEmptyTheirCells)
{
    const std::vector<std::vector<String>> rows = {{u"a", u"b", u""}, {u"", u"", u""}, {u"c", u"", u""}};
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 3; ++c) g.SetCellsEx(c, r, rows[size_t(r)][size_t(c)]);
    for (const Char delimiter : {u',', u';'}) {
        g.QuoteEmptyCells = false;
        g.Delimiter = delimiter;
        g.SaveToCSV(File("bare.csv"), false);
        const std::string d(1, char(delimiter));
        ASSERT_EQ(Bytes("bare.csv"), "a" + d + "b" + d + "\r\n" + d + d + "\r\nc" + d + d + "\r\n");
        TExtStringGrid back(nullptr);
        back.SetColCount(3);
        back.SetRowCount(3);
        for (Integer r = 0; r < 3; ++r)
            for (Integer c = 0; c < 3; ++c) back.SetCellsEx(c, r, u"x");
        back.Delimiter = delimiter;
        back.LoadFromCSV(File("bare.csv"));
        EXPECT_EQ(ShownTexts(back), "a|b|/||/c||") << d;
    }
    // Where the grid has no cell for it, the empty field after a final delimiter asks for no
    // column: a file whose lines all end with the delimiter loads into as many columns as it
    // has fields before it. A quoted empty field is a field of its own and does.
    const struct {
        const char* Content;
        Integer Cols;
        const char* Cells;
    } widths[] = {
        {"a,b,\r\nc,d,\r\n", 2, "a|b/c|d"},
        {"a,b,\"\"\r\nc,d,\r\n", 3, "a|b|/c|d|"},
    };
    for (const auto& w : widths) {
        Put("trailing.csv", w.Content);
        TExtStringGrid narrow(nullptr);
        narrow.SetColCount(2);
        narrow.SetRowCount(2);
        narrow.Delimiter = u',';
        narrow.LoadFromCSV(File("trailing.csv"));
        EXPECT_EQ(narrow.ColCount(), w.Cols) << w.Content;
        EXPECT_EQ(ShownTexts(narrow), w.Cells) << w.Content;
    }
    if (!HasPython()) GTEST_SKIP() << "python3 is missing";
    const std::vector<TCsvRows> reads = PythonReadCsv({{.File = dir / "bare.csv", .Encoding = "cp1252", .Delimiter = ';'}});
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], TCsvRows(rows.begin(), rows.end()));
}

TEST_F(GridCsv, EncodingsAreReadByTheirMarkOrTheirBytes)
{
    const struct {
        std::string Bytes;
        std::u16string First;
    } cases[] = {
        {"\xEF\xBB\xBF" "caf\xC3\xA9,x\r\n", u"caf\u00e9"},
        {"caf\xC3\xA9,x\r\n", u"caf\u00e9"},  // valid UTF-8 without a mark
        {"caf\xE9,x\r\n", u"caf\u00e9"},      // not UTF-8: the 8-bit code page
        {std::string("\xFF\xFE" "c\0\xE9\0,\0x\0\r\0\n\0", 14), u"c\u00e9"},
        {std::string("\xFE\xFF\0c\0\xE9\0,\0x", 10), u"c\u00e9"},
        {"\x80\x9F,x", u"\u20ac\u0178"},
    };
    for (const auto& c : cases) {
        Put("enc.csv", c.Bytes);
        g.LoadFromCSV(File("enc.csv"));
        EXPECT_EQ(StringToUtf8(g.GetCellsEx(0, 0)), StringToUtf8(c.First));
        EXPECT_EQ(g.GetCellsEx(1, 0), u"x");
    }
    g.SetCellsEx(0, 0, u"\U0001F600");
    g.SaveToCSV(File("u.csv"), true);
    EXPECT_EQ(Bytes("u.csv").substr(0, 7), "\xEF\xBB\xBF\xF0\x9F\x98\x80");
    g.SaveToCSV(File("a.csv"), false);
    EXPECT_EQ(Bytes("a.csv").substr(0, 2), "?,") << "the 8-bit code page has no such character";
}

TEST_F(GridCsv, AppendingKeepsTheFilesEncoding)
{
    g.SetColCount(1);
    g.SetRowCount(1);
    g.SetCellsEx(0, 0, u"\u00e9");
    const struct {
        std::string Before;
        bool Unicode;
        std::string After;
    } cases[] = {
        {"old\r\n", false, "old\r\n\xE9\r\n"},
        {"old", false, "old\r\n\xE9\r\n"},
        {"caf\xC3\xA9\n", false, "caf\xC3\xA9\n\xC3\xA9\r\n"},
        {"\xEF\xBB\xBFold\r\n", false, "\xEF\xBB\xBFold\r\n\xC3\xA9\r\n"},
        {std::string("\xFF\xFEo\0\r\0\n\0", 8), false, std::string("\xFF\xFEo\0\r\0\n\0\xE9\0\r\0\n\0", 14)},
        {"old\r\n", true, "\xEF\xBB\xBFold\r\n\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) {
        Put("app.csv", c.Before);
        g.AppendToCSV(File("app.csv"), c.Unicode);
        EXPECT_EQ(Bytes("app.csv"), c.After);
    }
    EXPECT_THROW(g.AppendToCSV(File("missing.csv"), false), EFOpenError);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.csv"));
}

// A file without a mark whose bytes are valid UTF-8 is read as UTF-8: Windows-1252 bytes that
// happen to form it (DF A0 for "\u00DF\u00A0") go as UTF-8 with its mark, so that the grid and
// Python read back the texts that were saved. Appending to a file of plain ASCII does the same;
// appending to one whose Windows-1252 bytes are no UTF-8 keeps the code page.
TEST_F(GridCsv, AFileWithoutUnicodeReadsBackAsWritten)
{
    g.SetColCount(2);
    g.SetRowCount(1);
    g.SetCellsEx(1, 0, u"x");
    const struct {
        const char* Name;
        std::u16string Text;
        std::string Before;  // the file appended to; none: saved anew
        std::string After;
        std::u16string Back;  // what the code page keeps of Text
    } cases[] = {
        {"plain Windows-1252", u"caf\u00e9", "", "caf\xE9,x\r\n", u"caf\u00e9"},
        {"bytes that form UTF-8", u"Fu\u00df\u00a0", "", "\xEF\xBB\xBF" "Fu\xC3\x9F\xC2\xA0,x\r\n", u"Fu\u00df\u00a0"},
        {"and one the code page has not", u"\u00df\u00a0\u6e29", "", "\xEF\xBB\xBF\xC3\x9F\xC2\xA0?,x\r\n",
         u"\u00df\u00a0?"},
        {"appended to ASCII", u"Fu\u00df\u00a0", "id\r\n", "\xEF\xBB\xBF" "id\r\nFu\xC3\x9F\xC2\xA0,x\r\n",
         u"Fu\u00df\u00a0"},
        {"appended to Windows-1252", u"Fu\u00df\u00a0", "caf\xE9\r\n", "caf\xE9\r\nFu\xDF\xA0,x\r\n", u"Fu\u00df\u00a0"},
    };
    std::vector<TPythonCsvFile> files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string leaf = "ansi" + std::to_string(files.size()) + ".csv";
        g.SetCellsEx(0, 0, c.Text);
        if (c.Before.empty()) {
            g.SaveToCSV(File(leaf), false);
        } else {
            Put(leaf, c.Before);
            g.AppendToCSV(File(leaf), false);
        }
        EXPECT_EQ(Bytes(leaf), c.After);
        TExtStringGrid back(nullptr);
        back.LoadFromCSV(File(leaf));
        const Integer row = c.Before.empty() ? 0 : 1;
        EXPECT_EQ(StringToUtf8(back.GetCellsEx(0, row)), StringToUtf8(c.Back));
        EXPECT_EQ(back.GetCellsEx(1, row), u"x");
        // Python is told the encoding the bytes show, as a reader without the grid would see it.
        files.push_back({.File = dir / leaf, .Encoding = Bytes(leaf).starts_with("\xEF\xBB\xBF") ? "utf-8-sig" : "cp1252"});
    }
    if (!HasPython()) GTEST_SKIP() << "python3 is missing";
    const std::vector<TCsvRows> reads = PythonReadCsv(files);
    ASSERT_EQ(reads.size(), files.size());
    for (size_t f = 0; f < files.size(); ++f) {
        ASSERT_FALSE(reads[f].empty()) << f;
        const std::vector<String>& last = reads[f].back();
        ASSERT_EQ(last.size(), 2u) << f;
        EXPECT_EQ(StringToUtf8(last[0]), StringToUtf8(cases[f].Back)) << cases[f].Name;
    }
}

TEST_F(GridCsv, TheFirstRowAndTheRowCountLimitWhatIsRead)
{
    Put("rows.csv", "head\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    const struct {
        bool LoadFirstRow;
        Integer MaxRows;
        std::string Cells;
    } cases[] = {
        {true, 0, "head/1/2/3/4/5/6/7"},
        {false, 0, "1/2/3/4/5/6/7"},
        {false, 5, "1/2/3/4/5"},
        {true, 2, "head/1"},
        {true, -3, "head/1/2/3/4/5/6/7"},
    };
    for (const auto& c : cases) {
        TExtStringGrid grid(nullptr);
        grid.SetColCount(1);
        grid.LoadFirstRow = c.LoadFirstRow;
        grid.LoadFromCSV(File("rows.csv"), c.MaxRows);
        std::string cells;
        for (Integer r = 0; r < grid.RowCount(); ++r) cells += (r > 0 ? "/" : "") + StringToUtf8(grid.GetCellsEx(0, r));
        EXPECT_EQ(cells, c.Cells) << c.LoadFirstRow << " " << c.MaxRows;
    }
}

TEST_F(GridCsv, AReadNotesItsProgressAndTheChangeOnce)
{
    g.SetFixedRows(1);
    g.SaveFixedCells = false;
    g.SetCellsEx(0, 0, u"header");
    Put("p.csv", "a,b\r\nc,d\r\ne,f\r\ng,h\r\n");
    std::vector<int16_t> progress;
    std::vector<Integer> rowCounts;
    g.OnFileProgress = [&](TObject*, int16_t P) {
        progress.push_back(P);
        rowCounts.push_back(g.RowCount());
    };
    g.Log.clear();
    g.LoadFromCSV(File("p.csv"));
    EXPECT_EQ(progress, (std::vector<int16_t>{25, 50, 75, 100}));
    EXPECT_EQ(rowCounts, (std::vector<Integer>{5, 5, 5, 5})) << "sized ahead for the lines to read";
    EXPECT_EQ(Cells(), "header||/|a|b/|c|d/|e|f/|g|h") << "from the save range's first cell";
    EXPECT_EQ(g.Log, (std::vector<std::string>{"changed 0,0,3,5", "all cells changed"}));
    EXPECT_EQ(g.Delimiter, 0) << "the guess holds for one read";

    // Stored before it is widened: a field past the last column finds a column there.
    Put("wide.csv", "1,2,3,4\r\n");
    g.LoadFromCSV(File("wide.csv"));
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(StringToUtf8(g.GetCellsEx(4, 1)), "4");
}

TEST_F(GridCsv, EmptyAndMissingFiles)
{
    g.SetCellsEx(0, 0, u"kept");
    Put("empty.csv", "");
    g.LoadFromCSV(File("empty.csv"));
    g.InsertFromCSV(File("empty.csv"));
    TMemoryStream none;
    g.LoadFromCSVStream(&none);
    EXPECT_EQ(Cells(), "kept||/||/||") << "nothing to read changes nothing";
    Put("mark.csv", "\xEF\xBB\xBF");
    try {
        g.LoadFromCSV(File("mark.csv"));
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError&) {
        ADD_FAILURE() << "a plain exception expected";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"File is empty");
    }
    EXPECT_THROW(g.LoadFromCSV(File("missing.csv")), EFOpenError);
    EXPECT_THROW(g.InsertFromCSV(File("missing.csv")), EFOpenError);
    EXPECT_EQ(Cells(), "kept||/||/||");
}

// A read ended by an error keeps what it stored and the rows holding it, and the delimiter the
// grid had; a guessed one is forgotten.
TEST_F(GridCsv, AFailedReadKeepsItsCellsAndTheDelimiter)
{
    Put("fail.csv", "a;b\r\nc;d\r\ne;f\r\n");
    g.SetRowCount(1);
    g.OnLoadCell = [](TObject*, Integer, Integer ARow, String& Value) {
        if (Value == u"d") throw EExtGridError(u"refused in row " + IntToStr(ARow));
    };
    for (const Char delimiter : {Char(0), Char(u';')}) {
        g.Delimiter = delimiter;
        EXPECT_THROW(g.LoadFromCSV(File("fail.csv")), EExtGridError);
        EXPECT_EQ(g.Delimiter, delimiter);
        EXPECT_EQ(g.RowCount(), 2) << "the rows holding what was stored";
        EXPECT_EQ(Cells(), "a|b|/c||");
    }
}

TEST_F(GridCsv, InsertedRowsGoBeforeTheFloatingFooterRow)
{
    g.SetRowCount(3);
    g.SetCellsEx(0, 1, u"data");
    g.FloatingFooter()->SetVisible(true);
    g.SetCellsEx(0, 2, u"footer");
    Put("ins.csv", "x,y\r\nz,w\r\n");
    g.InsertFromCSV(File("ins.csv"));
    EXPECT_EQ(Cells(), "||/data||/x|y|/z|w|/footer||");
    g.LoadFromCSV(File("ins.csv"));
    EXPECT_EQ(Cells(), "x|y|/z|w|/footer||") << "a load ends above the footer row too";

    TExtStringGrid plain(nullptr);
    plain.SetColCount(2);
    plain.SetRowCount(2);
    plain.SetCellsEx(0, 1, u"last");
    plain.InsertFromCSV(File("ins.csv"));
    EXPECT_EQ(plain.RowCount(), 4);
    EXPECT_EQ(plain.GetCellsEx(0, 1), u"last");
    EXPECT_EQ(plain.GetCellsEx(1, 3), u"w");
}

// Fixed footer rows stay the grid's last rows, texts and properties with them, whether the rows
// read are inserted before them or loaded over the grid, and however many rows the file holds.
TEST_F(GridCsv, FixedFooterRowsStayBelowTheRowsRead)
{
    struct TCase {
        const char* Name;
        bool Insert;
        const char* File;
        const char* Cells;
    };
    const TCase cases[] = {
        {"insert", true, "x,y\r\nz,w\r\n", "||/d1||/d2||/x|y|/z|w|/sum|9|/avg|4|"},
        {"load of more rows than the grid had", false, "x,y\r\nz,w\r\nu,v\r\nq,r\r\n", "x|y|/z|w|/u|v|/q|r|/sum|9|/avg|4|"},
        {"load of fewer rows", false, "x,y\r\n", "x|y|/sum|9|/avg|4|"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        g.SetRowCount(5);
        g.SetFixedFooters(0);
        g.ClearAll();
        g.SetCellsEx(0, 1, u"d1");
        g.SetCellsEx(0, 2, u"d2");
        g.SetCellsEx(0, 3, u"sum");
        g.SetCellsEx(1, 3, u"9");
        g.SetCellsEx(0, 4, u"avg");
        g.SetCellsEx(1, 4, u"4");
        g.GetCellProperties(1, 3)->CalcType = acSUM;
        g.SetFixedFooters(2);
        Put("footers.csv", c.File);
        if (c.Insert)
            g.InsertFromCSV(File("footers.csv"));
        else
            g.LoadFromCSV(File("footers.csv"));
        EXPECT_EQ(Cells(), c.Cells);
        const Integer sum = g.RowCount() - 2;
        ASSERT_NE(g.GetGridObject(1, sum), nullptr);
        EXPECT_EQ(g.GetGridObject(1, sum)->CalcType, acSUM) << "the footer's properties went with it";
        g.SetFixedFooters(0);
        g.GetCellProperties(1, sum)->CalcType = acNONE;
    }
}

// Columns are named as shown: a hidden column's cells are neither written nor overwritten
// unless SaveHiddenCells takes them in.
// A merged cell is one field of the file: the cells it covers are empty fields, as they show
// nothing on the screen, so that a reader finds its text once. Where the file leaves out the merge's
// base (a fixed column not saved, a hidden one) its text stands in its first field in the file.
TEST_F(GridCsv, AMergedCellsTextIsWrittenOnce)
{
    if (!HasPython()) GTEST_SKIP() << "python3 is missing";
    const struct {
        const char* Name;
        Integer Fixed, Hidden;  // Hidden: -1 for none
        TCsvRows Rows;
    } cases[] = {
        {"the whole merge in the file", 0, -1, {{u"big", u"", u"x"}, {u"", u"", u"y"}, {u"a", u"b", u"c"}}},
        {"its base in a fixed column left out", 1, -1, {{u"big", u"x"}, {u"", u"y"}, {u"b", u"c"}}},
        {"its base in a hidden column", 0, 0, {{u"big", u"x"}, {u"", u"y"}, {u"b", u"c"}}},
    };
    std::vector<TPythonCsvFile> files;
    for (const auto& k : cases) {
        TExtStringGrid grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(3);
        grid.SetFixedRows(0);
        grid.SetFixedCols(k.Fixed);
        grid.SaveFixedCells = false;
        const char16_t* texts[3][3] = {{u"big", u"", u"x"}, {u"", u"", u"y"}, {u"a", u"b", u"c"}};
        for (Integer r = 0; r < 3; ++r)
            for (Integer c = 0; c < 3; ++c) grid.SetGridCell(c, r, texts[r][c]);
        grid.MergeCells(0, 0, 2, 2);
        if (k.Hidden >= 0) grid.HideColumn(k.Hidden);
        const std::string leaf = "merged" + std::to_string(files.size()) + ".csv";
        grid.SaveToCSV(File(leaf), true);
        files.push_back({.File = dir / leaf, .Encoding = "utf-8-sig"});
    }
    const std::vector<TCsvRows> reads = PythonReadCsv(files);
    ASSERT_EQ(reads.size(), std::size(cases));
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(reads[i], cases[i].Rows);
    }
}

TEST_F(GridCsv, HiddenColumnsStayOutUnlessSaved)
{
    g.SetColCount(4);
    g.SetRowCount(1);
    for (Integer c = 0; c < 4; ++c) g.SetCellsEx(c, 0, u"c" + IntToStr(c));
    g.HideColumn(2);
    g.SaveToCSV(File("shown.csv"), false);
    EXPECT_EQ(Bytes("shown.csv"), "c0,c1,c3\r\n");
    g.SaveHiddenCells = true;
    g.SaveToCSV(File("all.csv"), false);
    EXPECT_EQ(Bytes("all.csv"), "c0,c1,c2,c3\r\n");

    g.SaveHiddenCells = false;
    Put("in.csv", "n0,n1,n3,n4\r\n");
    g.LoadFromCSV(File("in.csv"));
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.GetCellsEx(2, 0), u"c2") << "the hidden column keeps its text";
    EXPECT_EQ(g.GetCellsEx(3, 0), u"n3");
    EXPECT_EQ(g.GetCellsEx(4, 0), u"n4");
    g.UnHideColumn(2);
    EXPECT_EQ(StringToUtf8(g.GetCellsEx(0, 0) + g.GetCellsEx(1, 0) + g.GetCellsEx(2, 0) + g.GetCellsEx(3, 0) +
                           g.GetCellsEx(4, 0)),
              "n0n1c2n3n4");
}

// Without its fixed cells a grid leaves out its fixed right columns, the last stored ones: a hidden
// one is left out with the hidden columns, and the shown column before it is written as data.
TEST_F(GridCsv, AHiddenFixedRightColumnLeavesTheShownColumnBeforeItInTheFile)
{
    struct Case {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        bool ShownAgain, SaveHidden;
        const char* Line;
    };
    const Case cases[] = {
        {"nothing hidden", 1, {}, false, false, "c1,c2,c3,c4"},
        {"the fixed right column hidden", 1, {5}, false, false, "c1,c2,c3,c4"},
        {"the fixed right column hidden, hidden cells saved", 1, {5}, false, true, "c1,c2,c3,c4"},
        {"the fixed right column shown again", 1, {5}, true, false, "c1,c2,c3,c4"},
        {"two, the last hidden", 2, {5}, false, false, "c1,c2,c3"},
        {"two, the first hidden", 2, {4}, false, false, "c1,c2,c3"},
        {"two, the first hidden, hidden cells saved", 2, {4}, false, true, "c1,c2,c3"},
        {"a data column hidden", 1, {2}, false, false, "c1,c3,c4"},
        {"a data column hidden, hidden cells saved", 1, {2}, false, true, "c1,c2,c3,c4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        g.UnHideColumnsAll();
        g.SetColCount(6);
        g.SetRowCount(1);
        g.SetFixedRows(0);
        g.SetFixedCols(1);
        for (Integer col = 0; col < 6; ++col) g.SetCellsEx(col, 0, u"c" + IntToStr(col));
        g.SaveFixedCells = false;
        g.SaveHiddenCells = c.SaveHidden;
        ArrangeFixedRight(g, c.FixedRight, c.Hidden, c.ShownAgain);
        g.SaveToCSV(File("range.csv"), false);
        EXPECT_EQ(Bytes("range.csv"), std::string(c.Line) + "\r\n");
    }
}

// A file saved without the fixed cells holds none of the fixed right columns: its fields fill the
// columns before them, the grid widening there, and the fixed right column stays the grid's last
// with its cells and width (hidden or not), also where a line ends with the delimiter. A file of
// the fixed cells fills every column, widening the grid at its end.
TEST_F(GridCsv, TheFixedRightColumnStaysAfterTheFieldsRead)
{
    struct TCase {
        const char* Name;
        const char* File;
        bool Insert = false;
        Integer Hidden = -1;  // a real column hidden while the file is read
        bool SaveHidden = false;
        bool SaveFixed = false;
        const char* Cells;  // every column shown again
    };
    const TCase cases[] = {
        {"a wider file", "1,2,3\r\n4\r\n", false, -1, false, false, "|h1|h2||T/r1|1|2|3|t1/r2|4|d||t2"},
        {"a file as wide, each line ending with the delimiter", "1,2,\r\n3,4,\r\n", false, -1, false, false,
         "|h1|h2|T/r1|1|2|t1/r2|3|4|t2"},
        {"a narrower file", "1\r\n2\r\n", false, -1, false, false, "|h1|h2|T/r1|1|b|t1/r2|2|d|t2"},
        {"rows of a wider file inserted", "1,2,3\r\n", true, -1, false, false,
         "|h1|h2||T/r1|a|b||t1/r2|c|d||t2/|1|2|3|"},
        {"the fixed right column hidden", "1,2,3\r\n4\r\n", false, 3, false, false, "|h1|h2||T/r1|1|2|3|t1/r2|4|d||t2"},
        {"the fixed right column hidden, hidden cells saved", "1,2,3\r\n4\r\n", false, 3, true, false,
         "|h1|h2||T/r1|1|2|3|t1/r2|4|d||t2"},
        {"a data column hidden", "1,2,3\r\n4\r\n", false, 2, false, false, "|h1|h2|||T/r1|1|b|2|3|t1/r2|4|d|||t2"},
        {"the fixed cells saved", "a,b,c,d,e\r\nf\r\n", false, -1, false, true, "a|b|c|d|e/f|a|b|t1|"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(4);
        grid.SetRowCount(3);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        const char* texts[3][4] = {{"", "h1", "h2", "T"}, {"r1", "a", "b", "t1"}, {"r2", "c", "d", "t2"}};
        for (Integer r = 0; r < 3; ++r)
            for (Integer col = 0; col < 4; ++col) grid.SetCellsEx(col, r, Utf8ToString(texts[r][col]));
        grid.SetColWidths(3, 33);
        grid.SetFixedRightCols(1);
        grid.SaveFixedCells = c.SaveFixed;
        grid.SaveHiddenCells = c.SaveHidden;
        if (c.Hidden >= 0) grid.HideColumn(c.Hidden);
        Put("right.csv", c.File);
        if (c.Insert)
            grid.InsertFromCSV(File("right.csv"));
        else
            grid.LoadFromCSV(File("right.csv"));
        grid.UnHideColumnsAll();
        EXPECT_EQ(ShownTexts(grid), c.Cells);
        EXPECT_EQ(grid.FixedRightCols(), 1);
        if (!c.SaveFixed) EXPECT_EQ(grid.ColWidths(grid.ColCount() - 1), 33) << "the fixed right column's width";
    }
}

}  // namespace
}  // namespace gw::test
