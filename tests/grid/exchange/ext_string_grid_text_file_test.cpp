// The string grid's native text file: its bytes in both encodings, line breaks in cells, the
// save range and hidden columns, lenient reading of what another writer left, cells a file does
// not name, files that cannot be loaded, progress, and a long load that lets the application run
// but refuses a second load; and a cell read as a number.
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/timer.h"
#include "tests/grid/exchange/exchange_helpers.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

using namespace std::string_literals;

class GridTextFile : public ::testing::Test {
protected:
    GridTextFile()
    {
        g.SetColCount(3);
        g.SetRowCount(3);
        g.SetDefaultColWidth(64);
    }
    String File(const std::string& Leaf) { return Utf8ToString((dir / Leaf).string()); }
    std::string Bytes(const std::string& Leaf) { return readBytes(dir / Leaf); }
    void Put(const std::string& Leaf, const std::string& Content) { writeBytes(dir / Leaf, Content); }
    static std::string Cells(TExtStringGrid& G) { return StoredTexts(G); }

    THarness h;
    ScratchDir dir{"grid_text_file"};
    TRecordingGrid g{nullptr};
};

TEST_F(GridTextFile, TheFileHoldsCountsWidthsAndEveryNonEmptyCell)
{
    g.SetColWidths(1, 30);
    g.SetGridCell(0, 0, u"h");
    g.SetGridCell(2, 1, u"a\r\nb");
    g.SetGridCell(1, 2, u"\u00e9\tx");
    g.SetGridCell(2, 2, std::u16string(u"x\ry\0z", 5));
    const std::u16string text = u"3,3\r\ncw 0,64\r\ncw 1,30\r\ncw 2,64\r\n0,0,h\r\n2,1,a\t\bb\r\n1,2,\u00e9\tx\r\n"
                                u"2,2,x\t\by\x01z\r\n";
    g.SaveToFile(File("u.txt"), true);
    EXPECT_EQ(Bytes("u.txt"), "\xFF\xFE" + Utf16(text));
    g.SaveToFile(File("a.txt"), false);
    EXPECT_EQ(Bytes("a.txt"),
              "3,3\r\ncw 0,64\r\ncw 1,30\r\ncw 2,64\r\n0,0,h\r\n2,1,a\t\bb\r\n1,2,\xE9\tx\r\n2,2,x\t\by\x01z\r\n"s);
    EXPECT_EQ(g.Log, (std::vector<std::string>{"export 0 0", "export 5 0", "export 5 1", "export 5 2", "export 2 -1",
                                               "export 0 0", "export 5 0", "export 5 1", "export 5 2", "export 2 -1"}));

    // Without the fixed cells the range shrinks, and the lines keep the cells' own positions.
    g.SaveFixedCells = false;
    g.SaveToFile(File("range.txt"));
    EXPECT_EQ(Bytes("range.txt"), "2,2\r\ncw 1,30\r\ncw 2,64\r\n2,1,a\t\bb\r\n1,2,\xE9\tx\r\n2,2,x\t\by\x01z\r\n");

    TExtStringGrid empty(nullptr);
    empty.SetColCount(2);
    empty.SetRowCount(2);
    empty.SaveToFile(File("empty.txt"));
    EXPECT_EQ(Bytes("empty.txt"), "2,2\r\ncw 0,64\r\ncw 1,64\r\n");
}

TEST_F(GridTextFile, AFileWithoutUnicodeReadsBackAsWritten)
{
    // Windows-1252 bytes that form valid UTF-8 would be read as UTF-8: such a file is written as
    // UTF-8 with its mark instead, holding what the code page keeps.
    struct TCase {
        const char* Name;
        std::u16string Text;
        bool Marked;       // written as UTF-8 with its mark
        std::string Line;  // the cell's line as written
        std::u16string Back;
    };
    const std::vector<TCase> cases = {
        {"plain Windows-1252", u"caf\u00e9", false, "0,0,caf\xE9\r\n", u"caf\u00e9"},
        {"bytes that form UTF-8", u"Fu\u00df\u00a0", true, "0,0,Fu\xC3\x9F\xC2\xA0\r\n", u"Fu\u00df\u00a0"},
        {"and a character the code page has not", u"\u00df\u00a0\u6e29", true, "0,0,\xC3\x9F\xC2\xA0?\r\n",
         u"\u00df\u00a0?"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid source(nullptr);
        source.SetColCount(1);
        source.SetRowCount(1);
        source.SetGridCell(0, 0, c.Text);
        source.SaveToFile(File("ansi.txt"), false);
        const std::string bytes = Bytes("ansi.txt");
        EXPECT_EQ(bytes, (c.Marked ? "\xEF\xBB\xBF"s : ""s) + "1,1\r\ncw 0,64\r\n" + c.Line);
        TExtStringGrid target(nullptr);
        target.LoadFromFile(File("ansi.txt"));
        EXPECT_EQ(StringToUtf8(target.GetGridCell(0, 0)), StringToUtf8(c.Back));
    }
}

TEST_F(GridTextFile, CellsComeBackWithTheirLineBreaks)
{
    // A line feed without a carriage return must not end the cell's line in the file: the reader
    // cuts lines at LF too, and what followed it would name a cell of its own.
    // A CR in a text without LF cannot be told apart in the file (the escapes are read back only
    // for a text holding an LF): it comes back as the grid's line break, not as the tab its
    // escape is. Beside an LF it comes back as it was.
    const std::vector<std::u16string> texts = {u"a\r\nb", u"tab\tonly", u"x\ry",   u"\u00e9\u20ac", u"\U0001F600",
                                               u"p\r\n\r\nq", u"1,2,3",     u"cw 9,9", u"lf\n0,0,forged", u"\nx\n",
                                               u"end\r",     u"\r\r\n",  u"a\rb\nc"};
    TExtStringGrid source(nullptr);
    source.SetColCount(3);
    source.SetRowCount(Integer(texts.size() + 2) / 3);
    for (size_t i = 0; i < texts.size(); ++i) source.SetGridCell(Integer(i % 3), Integer(i / 3), texts[i]);
    for (const bool unicode : {true, false}) {
        source.SaveToFile(File("round.txt"), unicode);
        for (const bool multi : {true, false}) {
            TExtStringGrid target(nullptr);
            target.Multilinecells = multi;
            target.LoadFromFile(File("round.txt"));
            for (size_t i = 0; i < texts.size(); ++i) {
                std::u16string expected = texts[i];
                if (expected.find(u'\n') == std::u16string::npos)
                    for (size_t at = 0; (at = expected.find(u'\r', at)) != std::u16string::npos; at += 2)
                        expected.insert(at + 1, 1, u'\n');
                if (expected == u"\U0001F600" && !unicode) expected = u"?";
                if (!multi && expected.find(u'\r') != std::u16string::npos) expected.resize(expected.find(u'\r'));
                EXPECT_EQ(StringToUtf8(target.GetGridCell(Integer(i % 3), Integer(i / 3))), StringToUtf8(expected))
                    << unicode << multi << i;
            }
        }
    }
}

// The line-break encoding writes a CR as a tab, an LF as #8 and NUL as #1, and reads back a text
// holding #8: a tab or #1 beside a line break, and a backspace anywhere, would come back as
// another character. Such a text is written escaped, its row field marked (a reader of numbers
// that stops at the first other character still finds the row); every other line stays as files
// have always held it, and those files read as they did.
TEST_F(GridTextFile, TabsBackspacesAndControlCharactersBesideLineBreaksComeBack)
{
    const std::vector<std::u16string> texts = {
        u"a\tb\r\nc",  u"x\x01\r\ny", u"back\bspace", u"tab\tand\nlf", std::u16string(u"c:\\r\t\\n\r\0\\", 10),
        u"plain\ttab", u"a\r\nb"};
    TExtStringGrid source(nullptr);
    source.SetColCount(3);
    source.SetRowCount(3);
    for (size_t i = 0; i < texts.size(); ++i) source.SetGridCell(Integer(i % 3), Integer(i / 3), texts[i]);
    for (const bool unicode : {true, false}) {
        source.SaveToFile(File("escaped.txt"), unicode);
        for (const bool multi : {true, false}) {
            SCOPED_TRACE(std::string(unicode ? "UTF-16" : "8-bit") + (multi ? ", multi-line" : ", single-line"));
            TExtStringGrid target(nullptr);
            target.Multilinecells = multi;
            target.LoadFromFile(File("escaped.txt"));
            for (size_t i = 0; i < texts.size(); ++i) {
                std::u16string expected = texts[i];
                if (!multi && expected.find(u'\r') != std::u16string::npos) expected.resize(expected.find(u'\r'));
                EXPECT_EQ(StringToUtf8(target.GetGridCell(Integer(i % 3), Integer(i / 3))), StringToUtf8(expected))
                    << i;
            }
        }
    }
    const std::string bytes = Bytes("escaped.txt");
    EXPECT_NE(bytes.find("\r\n0,0\\,a\tb\\r\\nc\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n2,0\\,back\bspace\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n1,1\\,c:\\\\r\t\\\\n\\r\\0\\\\\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n2,1,plain\ttab\r\n0,2,a\t\bb\r\n"), std::string::npos) << "the encoding's own forms stay";

    // The grid's own reader of another writer's numbers takes the marked row field's number.
    Put("old.txt", "3,3\r\n1,1,a\t\bb\r\n2,2,x\x01y\r\n0,1\\x,plain\r\n");
    TExtStringGrid old(nullptr);
    old.Multilinecells = true;
    old.LoadFromFile(File("old.txt"));
    EXPECT_EQ(old.GetGridCell(1, 1), u"a\r\nb");
    EXPECT_EQ(old.GetGridCell(2, 2), u"x\x01y");
    EXPECT_EQ(old.GetGridCell(0, 1), u"plain") << "only a row field ending in the mark escapes";
}

// Another writer's numbers are read leniently, its lines outside the grid passed over, and the
// cells no line names keep what they held.
TEST_F(GridTextFile, ForeignFilesAreReadLeniently)
{
    g.SetGridCell(1, 1, u"kept");
    Put("foreign.txt",
        " +3x,$4\r\n"       // 3 columns, 4 rows
        "cw 1 ,0x20 pixels\r\n"
        "cw 7,99\r\ncw -1,9\r\n"
        "2 ,  0x2,hex row\r\n"
        "2,3\r\n"           // no second comma: row 0, the text after the first
        "5,1,outside\r\n1,-1,outside\r\n"
        "\r\n"              // names nothing
        "no comma\n"        // reads as cell (0, 0)
        "1,0,a,b,c\r");
    g.LoadFromFile(File("foreign.txt"));
    EXPECT_EQ(Cells(g), "3x4:no comma|a,b,c|3/|kept|/||hex row/||");
    EXPECT_EQ(g.ColWidths(1), 32);
    EXPECT_EQ(g.ColWidths(2), 64);

    g.SaveFixedCells = false;
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    Put("counts.txt", "2,2\r\n");
    g.LoadFromFile(File("counts.txt"));
    EXPECT_EQ(g.ColCount(), 3) << "the fixed columns come on top of the file's count";
    EXPECT_EQ(g.RowCount(), 3);
    Put("nocounts.txt", "\r\n0,0,x\r\n");
    g.LoadFromFile(File("nocounts.txt"));
    EXPECT_EQ(g.ColCount(), 3) << "an empty first line keeps the counts";
    EXPECT_EQ(g.GetGridCell(0, 0), u"x");
}

// Every row written takes room for all columns: a count is held to the width lines the file has
// (one per column when the grid wrote it), or to a few thousand columns.
TEST_F(GridTextFile, TheColumnCountIsHeldToTheFilesWidthLines)
{
    const struct {
        std::string Content;
        Integer ColCount;
    } cases[] = {
        {"222222222222222222222,2\r\n0,1,c0\r\n", 4096},
        {"5000,1\r\n4999,0,last\r\n", 4096},
        {"5000,1\r\n" + [] {
             std::string widths;
             for (int i = 0; i < 5000; ++i) widths += "cw " + std::to_string(i) + ",20\r\n";
             return widths;
         }() + "4999,0,last\r\n",
         5000},
        {"7,1\r\n", 7},
    };
    for (const auto& c : cases) {
        Put("count.txt", c.Content);
        TExtStringGrid grid(nullptr);
        grid.LoadFromFile(File("count.txt"));
        EXPECT_EQ(grid.ColCount(), c.ColCount);
        EXPECT_EQ(grid.GetGridCell(4999, 0), c.ColCount == 5000 ? u"last" : u"");
    }
}

TEST_F(GridTextFile, FilesThatCannotBeLoadedChangeNothing)
{
    g.SetGridCell(1, 1, u"kept");
    const std::string before = Cells(g);
    const struct {
        std::string Content;
        const char16_t* Message;
    } cases[] = {
        {"", u"File contains no data or corrupt file "},
        {"\xEF\xBB\xBF", u"File contains no data or corrupt file "},
        {"0,5\r\n0,0,x\r\n", u"File contains no data or corrupt file "},
        {"3,-2\r\n", u"File contains no data or corrupt file "},
    };
    for (const auto& c : cases) {
        Put("bad.txt", c.Content);
        try {
            g.LoadFromFile(File("bad.txt"));
            ADD_FAILURE() << "no error for " << c.Content;
        } catch (const EExtGridError& e) {
            EXPECT_EQ(e.Message(), c.Message + File("bad.txt"));
        }
        EXPECT_EQ(Cells(g), before);
    }
    EXPECT_THROW(g.LoadFromFile(File("missing.txt")), EFOpenError);
    EXPECT_THROW(g.LoadFromFile(Utf8ToString(dir.path().string())), EFOpenError) << "a folder";
}

TEST_F(GridTextFile, HiddenColumnsAreNamedAsShownUnlessSaved)
{
    g.SetColCount(4);
    for (Integer c = 0; c < 4; ++c) g.SetGridCell(c, 1, u"c" + IntToStr(c));
    g.SetColWidths(2, 20);
    g.SetColWidths(3, 30);
    g.HideColumn(2);
    g.SaveToFile(File("shown.txt"));
    EXPECT_EQ(Bytes("shown.txt"), "3,3\r\ncw 0,64\r\ncw 1,64\r\ncw 2,30\r\n0,1,c0\r\n1,1,c1\r\n2,1,c3\r\n");
    g.SaveHiddenCells = true;
    g.SaveToFile(File("all.txt"));
    EXPECT_EQ(Bytes("all.txt"), "4,3\r\ncw 0,64\r\ncw 1,64\r\ncw 2,20\r\ncw 3,30\r\n0,1,c0\r\n1,1,c1\r\n2,1,c2\r\n3,1,c3\r\n");

    // Read into a grid with the same hidden column, each line reaches the cell it came from.
    g.SaveHiddenCells = false;
    g.Clear();
    g.LoadFromFile(File("shown.txt"));
    EXPECT_EQ(g.GetGridCell(3, 1), u"c3");
    EXPECT_EQ(g.GetGridCell(2, 1), u"") << "the hidden column is not written";
    EXPECT_EQ(g.ColWidths(2), 30);
    TExtStringGrid plain(nullptr);
    plain.SaveHiddenCells = true;
    plain.LoadFromFile(File("all.txt"));
    EXPECT_EQ(Cells(plain), "4x3:|||/c0|c1|c2|c3/|||");

    // With hidden columns saved, read into a grid with the same hidden column: the file's count
    // holds that column, which the grid has already, so no column is added at each load.
    g.SaveHiddenCells = true;
    g.Clear();
    for (int load = 0; load < 2; ++load) {
        g.LoadFromFile(File("all.txt"));
        EXPECT_EQ(g.ColCount(), 3);
        EXPECT_EQ(g.NumHiddenColumns(), 1);
        EXPECT_EQ(Cells(g), "3x3:|||/c0|c1|c2|c3/|||") << "load " << load;
        EXPECT_EQ(g.ColWidths(2), 30) << "the last line's width reaches its shown column";
    }
}

// A file or stream saved without the fixed rows counts only the data rows: loaded back, the
// grid's footer rows stay its last rows, texts and calculation with them, below the rows read.
// Cut off by the count, the footers were lost and the last rows read took their places.
TEST_F(GridTextFile, TheFooterRowsStayBelowTheRowsRead)
{
    struct TCase {
        const char* Name;
        Integer Footers;  // 0: the floating footer's row
        bool SaveFixedCells, Stream;
    };
    const TCase cases[] = {
        {"one footer, file", 1, false, false},      {"two footers, file", 2, false, false},
        {"floating footer, file", 0, false, false}, {"two footers, stream", 2, false, true},
        {"floating footer, stream", 0, false, true}, {"two footers, file with the fixed cells", 2, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(6);
        grid.SetFixedRows(1);
        grid.SaveFixedCells = c.SaveFixedCells;
        for (Integer r = 0; r < 6; ++r) grid.SetGridCell(1, r, u"r" + IntToStr(r));
        grid.SetGridCell(2, 5, u"total");
        grid.GetCellProperties(2, 5)->CalcType = acCOUNT;
        grid.FloatingFooter()->EnableCalculation = false;  // the footer's text stays as it is
        if (c.Footers == 0)
            grid.FloatingFooter()->SetVisible(true);
        else
            grid.SetFixedFooters(c.Footers);
        const std::string before = Cells(grid);
        if (c.Stream) {
            TMemoryStream stream;
            grid.SaveToStream(&stream);
            stream.SetPosition(0);
            grid.LoadFromStream(&stream);
        } else {
            grid.SaveToFile(File("footers.txt"));
            grid.LoadFromFile(File("footers.txt"));
        }
        EXPECT_EQ(grid.RowCount(), 6);
        EXPECT_EQ(Cells(grid), before);
        const TCellProperties* props = grid.GetGridObject(2, grid.RowCount() - 1);
        EXPECT_TRUE(props && props->CalcType == acCOUNT) << "the footer's calculation stays with its row";
    }
}

// Another program's file may name cells past the rows it counts. The grid without footers passes
// them over; one with footers must too: its footer rows stand there, and a visible floating
// footer's row would hide the text.
TEST_F(GridTextFile, ACellPastTheFilesRowsStaysOutOfTheFooterRows)
{
    struct TCase {
        const char* Name;
        Integer FixedFooters;
        bool Floating;
    };
    const TCase cases[] = {
        {"one fixed footer", 1, false},
        {"two fixed footers", 2, false},
        {"the floating footer's row", 0, true},
        {"a fixed footer above the floating footer's row", 2, true},
    };
    // Two data columns and one data row below the fixed row; then cells in the two rows below it.
    Put("past.txt", "2,1\r\n1,1,data\r\n1,2,past\r\n2,3,further\r\n");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(4);
        grid.SetFixedRows(1);
        grid.SaveFixedCells = false;
        grid.FloatingFooter()->EnableCalculation = false;
        grid.SetGridCell(1, 2, u"sum");
        grid.SetGridCell(2, 3, u"total");
        if (c.Floating) grid.FloatingFooter()->SetVisible(true);
        if (c.FixedFooters > grid.FixedFooters()) grid.SetFixedFooters(c.FixedFooters);
        const Integer footers = std::max(c.FixedFooters, Integer(1));
        grid.LoadFromFile(File("past.txt"));
        ASSERT_EQ(grid.RowCount(), 2 + footers);
        EXPECT_EQ(grid.GetGridCell(1, 1), u"data");
        EXPECT_EQ(grid.GetGridCell(2, grid.RowCount() - 1), u"total") << "the last footer row keeps its text";
        for (Integer r = 2; r < grid.RowCount(); ++r) {
            EXPECT_NE(grid.GetGridCell(1, r), u"past") << "row " << r;
            EXPECT_NE(grid.GetGridCell(2, r), u"further") << "row " << r;
        }
        if (footers == 2) EXPECT_EQ(grid.GetGridCell(1, 2), u"sum") << "the upper footer row keeps its text";
    }
}

TEST_F(GridTextFile, ALoadNotesItsProgressAndTheChangeOnce)
{
    Put("p.txt", "3,5\r\n0,0,a\r\n1,2,b\r\n2,4,c\r\n2,4,d\r\n");
    std::vector<int16_t> progress;
    g.OnFileProgress = [&progress](TObject*, int16_t P) { progress.push_back(P); };
    std::vector<std::string> changed;
    g.OnCellsChanged = [&changed](TObject*, const TGridRect& R) {
        changed.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
                          std::to_string(R.Bottom));
    };
    g.LoadFromFile(File("p.txt"));
    EXPECT_EQ(progress, (std::vector<int16_t>{0, 50, 100}));
    EXPECT_EQ(changed, (std::vector<std::string>{"0,0,3,5"}));
    EXPECT_EQ(g.Log, (std::vector<std::string>{"all cells changed"}));
    EXPECT_EQ(g.GetGridCell(2, 4), u"d");
}

// A line naming a row outside the grid is not stored but counts for the progress, which stays a
// percentage: its 16 bits wrapped for a row far below the grid, and a row above it went below 0.
TEST_F(GridTextFile, TheProgressOfRowsOutsideTheGridStaysAPercentage)
{
    Put("far.txt", "3,5\r\n0,0,a\r\n1,70000,b\r\n1,-3,c\r\n2,4,d\r\n");
    std::vector<int16_t> progress;
    g.OnFileProgress = [&progress](TObject*, int16_t P) { progress.push_back(P); };
    g.LoadFromFile(File("far.txt"));
    EXPECT_EQ(progress, (std::vector<int16_t>{0, 100, 0, 100}));
    EXPECT_EQ(g.GetGridCell(2, 4), u"d");
}

// The application runs between lines at most every 50 ms of a load; what it does meanwhile may
// not start another load of the same grid.
TEST_F(GridTextFile, ALongLoadLetsTheApplicationRunButNotLoadAgain)
{
    std::string lines = "3,3\r\n";
    for (int i = 0; i < 10; ++i) lines += "1,1," + std::to_string(i) + "\r\n";
    Put("long.txt", lines);
    Put("other.txt", "3,3\r\n2,2,other\r\n");
    g.OnLoadCell = [this](TObject*, Integer, Integer, String&) { h.Display().Advance(20); };
    TTimer timer(nullptr);
    timer.SetInterval(1);
    std::vector<std::string> runs;
    timer.OnTimer = [&](TObject*) {
        try {
            g.LoadFromFile(File("other.txt"));
            runs.push_back("loaded");
        } catch (const EExtGridError&) {
            runs.push_back("refused at " + StringToUtf8(g.GetGridCell(1, 1)));
        }
    };
    g.LoadFromFile(File("long.txt"));
    EXPECT_EQ(runs, (std::vector<std::string>{"refused at 2", "refused at 5", "refused at 8"}));
    EXPECT_EQ(g.GetGridCell(2, 2), u"");
    g.OnLoadCell = nullptr;
    h.Advance(5);
    EXPECT_EQ(runs.back(), "loaded") << "once the load is over";
    EXPECT_EQ(g.GetGridCell(2, 2), u"other");
}

TEST_F(GridTextFile, ACellReadsAsANumberOrNamesWhereItStops)
{
    const struct {
        std::u16string Text;
        double Value;
        const char16_t* Error;
    } cases[] = {
        {u"", 0, nullptr},
        {u"12", 12, nullptr},
        {u"-1.5", -1.5, nullptr},
        {u"1e3", 1000, nullptr},
        {u"(12)", -12, nullptr},
        {u"-7 kg", -7, nullptr},
        {u"+.5", 0.5, nullptr},
        {u"1.", 1, nullptr},
        {u"1-2", 0, u"Error at position: 2 in Cell [1, 2]."},
        {u"1.2.3", 0, u"Error at position: 4 in Cell [1, 2]."},
        {u"abc", 0, u"Error at position: 1 in Cell [1, 2]."},
        {u"1e", 0, u"Error at position: 3 in Cell [1, 2]."},
        {u"-", 0, u"Error at position: 2 in Cell [1, 2]."},
        // No double holds a number past the largest (it read as 0); one too small to hold is 0.
        {u"1e999", 0, u"Error at position: 6 in Cell [1, 2]."},
        {u"-2e400", 0, u"Error at position: 7 in Cell [1, 2]."},
        {u"1e-999", 0, nullptr},
        {u"1.7e308", 1.7e308, nullptr},
    };
    for (const auto& c : cases) {
        g.SetGridCell(1, 2, c.Text);
        if (!c.Error) {
            EXPECT_DOUBLE_EQ(g.CellToReal(1, 2), c.Value) << StringToUtf8(c.Text);
            continue;
        }
        try {
            g.CellToReal(1, 2);
            ADD_FAILURE() << "no error for " << StringToUtf8(c.Text);
        } catch (const EExtGridError& e) {
            EXPECT_EQ(e.Message(), c.Error);
        }
    }
}

}  // namespace
}  // namespace gw::test
