// The column-aligned layout and fixed-width text: widths measured over every row, alignment as
// shown, multi-line cells continued below, wide and many columns, encodings and appending, the
// caller's widths kept and extended, a cell's line breaks written as blanks, fields cut at
// 1-based positions, the row limit, hidden columns, and the errors of files that cannot be made
// or found.
#include "grid/foundation/int_list.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "tests/grid/exchange/exchange_helpers.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

using namespace std::string_literals;

class GridFixedText : public ::testing::Test {
protected:
    GridFixedText()
    {
        g.SetColCount(3);
        g.SetRowCount(3);
    }
    String File(const std::string& Leaf) { return Utf8ToString((dir / Leaf).string()); }
    std::string Bytes(const std::string& Leaf) { return readBytes(dir / Leaf); }
    void Put(const std::string& Leaf, const std::string& Content) { writeBytes(dir / Leaf, Content); }
    static std::vector<Integer> Values(const TIntList& List)
    {
        std::vector<Integer> v;
        for (Integer i = 0; i < List.Count(); ++i) v.push_back(List.GetInteger(i));
        return v;
    }

    THarness h;
    ScratchDir dir{"grid_fixed_text"};
    TRecordingGrid g{nullptr};
};

TEST_F(GridFixedText, ColumnsAreAsWideAsTheirWidestLineAndAlignedAsShown)
{
    g.SetColCount(4);
    g.SetRowCount(4);
    const std::vector<std::u16string> right = {u"1", u"22", u"333"};
    for (Integer r = 1; r <= 3; ++r) {
        g.SetGridCell(1, r, right[size_t(r - 1)]);
        g.SetAlignments(1, r, taRightJustify);
        g.SetAlignments(2, r, taCenter);
    }
    g.SetGridCell(0, 0, u"head");
    g.SetGridCell(2, 1, u"c");
    g.SetGridCell(2, 2, u"cc");
    g.SetGridCell(2, 3, u"ccccc");
    g.SetGridCell(3, 2, u"left");
    g.SaveToASCII(File("a.txt"), false);
    EXPECT_EQ(Bytes("a.txt"), "head                \r\n"
                              "       1   c        \r\n"
                              "      22   cc  left \r\n"
                              "     333 ccccc      \r\n");
    EXPECT_EQ(g.Log, (std::vector<std::string>{"export 0 0", "export 5 0", "export 5 1", "export 5 2", "export 5 3",
                                               "export 2 -1"}));
}

// A merged cell's text stands once, in its first cell, and the cells it covers are blank and as
// narrow as their other texts, in the column-aligned layout and in fixed-width text alike.
TEST_F(GridFixedText, AMergedCellsTextStandsOnce)
{
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetGridCell(0, 0, u"merged");
    g.SetGridCell(2, 0, u"x");
    g.SetGridCell(0, 2, u"a");
    g.SetGridCell(1, 2, u"b");
    g.SetGridCell(2, 2, u"c");
    g.MergeCells(0, 0, 2, 2);
    g.SaveToASCII(File("merged.txt"), false);
    const std::string expected = "merged   x \r\n"
                                 "           \r\n"
                                 "a      b c \r\n";
    EXPECT_EQ(Bytes("merged.txt"), expected);
    TIntList widths(-1, -1);
    g.SaveToFixed(File("merged_fixed.txt"), &widths);
    EXPECT_EQ(Bytes("merged_fixed.txt"), expected);
    EXPECT_EQ(Values(widths), (std::vector<Integer>{7, 2, 2}));
}

// The blanks of right and centred cells, against the rule of putting them in one at a time (in
// front, then behind, until the text is as wide as its column): texts of odd and even distance to
// a width set by a long cell, an empty one, and one exactly as wide.
TEST_F(GridFixedText, AlignedCellsGetTheirBlanksAsOneAtATimeWouldGiveThem)
{
    const auto oneAtATime = [](String T, size_t Width, TAlignment A) {
        while (T.size() < Width && A != taLeftJustify) {
            T.insert(T.begin(), u' ');
            if (A == taCenter && T.size() < Width) T.push_back(u' ');
        }
        return T;
    };
    const std::vector<String> texts = {u"", u"a", u"ab", u"abc", u"abcd", u"hello world", String(40, u'x') + u"y",
                                       String(41, u'z')};
    g.SetColCount(1);
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.SetRowCount(Integer(texts.size()));
    for (const TAlignment a : {taCenter, taRightJustify, taLeftJustify}) {
        String expected;
        for (Integer r = 0; r < g.RowCount(); ++r) {
            g.SetGridCell(0, r, texts[size_t(r)]);
            g.SetAlignments(0, r, a);
            const String line = oneAtATime(texts[size_t(r)], 41, a);
            expected += line + String(42 - line.size(), u' ') + u"\r\n";
        }
        g.SaveToASCII(File("aligned.txt"), false);
        EXPECT_EQ(Bytes("aligned.txt"), StringToUtf8(expected)) << "alignment " << int(a);
    }
}

TEST_F(GridFixedText, MultiLineCellsContinueOnLinesOfTheirOwn)
{
    g.SetGridCell(0, 1, u"ab");
    g.SetGridCell(1, 1, u"x\r\nyyy\r\nz");
    g.SetAlignments(1, 1, taRightJustify);
    g.SetGridCell(2, 1, u"p\r\nq");
    g.Multilinecells = true;
    g.SaveToASCII(File("m.txt"), false);
    EXPECT_EQ(Bytes("m.txt"), "         \r\n"
                              "ab   x p \r\n"
                              "   yyy q\r\n"
                              "     z\r\n"
                              "         \r\n");
    g.Multilinecells = false;
    g.SaveToASCII(File("first.txt"), false);
    EXPECT_EQ(Bytes("first.txt"), "       \r\nab x p \r\n       \r\n") << "only each text's first line";
}

TEST_F(GridFixedText, WideAndManyColumnsAreNeverCut)
{
    g.SetColCount(600);
    g.SetRowCount(1);
    g.SetGridCell(0, 0, String(300, u'w'));
    g.SetGridCell(599, 0, u"end");
    g.SaveToASCII(File("wide.txt"), false);
    const std::string line = std::string(300, 'w') + " " + std::string(598, ' ') + "end \r\n";
    EXPECT_EQ(Bytes("wide.txt"), line);
}

TEST_F(GridFixedText, EncodingsAndAppending)
{
    g.SetColCount(1);
    g.SetRowCount(1);
    g.SetGridCell(0, 0, u"\u00e9");
    g.SaveToASCII(File("u.txt"), true);
    EXPECT_EQ(Bytes("u.txt"), "\xFF\xFE\xE9\x00\x20\x00\r\x00\n\x00"s);
    g.AppendToASCII(File("u.txt"), false);
    EXPECT_EQ(Bytes("u.txt"), "\xFF\xFE\xE9\x00\x20\x00\r\x00\n\x00\xE9\x00\x20\x00\r\x00\n\x00"s) << "the file's own form";
    g.AppendToASCII(File("new.txt"), false);
    EXPECT_EQ(Bytes("new.txt"), "\xE9 \r\n") << "a missing file is made";
    Put("old.txt", "old");
    g.AppendToASCII(File("old.txt"), true);
    EXPECT_EQ(Bytes("old.txt"), "\xFF\xFEo\0l\0d\0\r\0\n\0\xE9\0 \0\r\0\n\0"s);
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the hour-glass is gone";
    EXPECT_THROW(g.SaveToASCII(Utf8ToString((dir / "no" / "such.txt").string()), false), EFCreateError);
    EXPECT_EQ(Screen->Cursor(), crDefault) << "also after an error";
}

// Windows-1252 bytes that form valid UTF-8 (DF A0 for "\u00DF\u00A0") would be read as UTF-8,
// one character where the field has two: such a file goes as UTF-8 with its mark, and its fields
// stay where the widths put them. Appending to a file of plain ASCII does the same.
TEST_F(GridFixedText, AFileWithoutUnicodeReadsBackAsWritten)
{
    g.SetColCount(2);
    g.SetRowCount(1);
    g.SetGridCell(0, 0, u"\u00df\u00a0");
    g.SetGridCell(1, 0, u"x");
    const std::string marked = "\xEF\xBB\xBF\xC3\x9F\xC2\xA0 x \r\n";
    TIntList widths(-1, -1);
    g.SaveToFixed(File("fixed.txt"), &widths);
    EXPECT_EQ(Bytes("fixed.txt"), marked);
    g.SaveToASCII(File("aligned.txt"), false);
    EXPECT_EQ(Bytes("aligned.txt"), marked);
    Put("old.txt", "old\r\n");
    g.AppendToASCII(File("old.txt"), false);
    EXPECT_EQ(Bytes("old.txt"), "\xEF\xBB\xBFold\r\n\xC3\x9F\xC2\xA0 x \r\n");
    for (const char* leaf : {"fixed.txt", "aligned.txt"}) {
        TExtStringGrid back(nullptr);
        TIntList positions(-1, -1);
        for (const Integer p : {1, 4, 6}) positions.Add(p);
        back.LoadFromFixed(File(leaf), &positions, true, -1);
        EXPECT_EQ(StringToUtf8(back.GetGridCell(0, 0)), "\xC3\x9F\xC2\xA0") << leaf;
        EXPECT_EQ(back.GetGridCell(1, 0), u"x") << leaf;
    }
}

TEST_F(GridFixedText, FixedWidthsAreTheCallersOrMeasured)
{
    g.SetGridCell(0, 0, u"abcdefgh");
    g.SetGridCell(1, 0, u"x");
    g.SetGridCell(2, 1, u"long text");
    g.SetGridCell(1, 2, u"a\r\nb");
    TIntList widths(-1, -1);
    g.SaveToFixed(File("measured.txt"), &widths);
    EXPECT_EQ(Values(widths), (std::vector<Integer>{9, 4, 10}));
    EXPECT_EQ(Bytes("measured.txt"), "abcdefgh x   " + std::string(10, ' ') + "\r\n" + std::string(13, ' ') +
                                         "long text \r\n" + std::string(9, ' ') + "a b " + std::string(10, ' ') +
                                         "\r\n");
    TIntList fixed(-1, -1);
    fixed.Add(5);
    g.SaveToFixed(File("fixed.txt"), &fixed);
    EXPECT_EQ(Values(fixed), (std::vector<Integer>{5, 4, 10}));
    EXPECT_EQ(Bytes("fixed.txt").substr(0, 21), "abcdex   " + std::string(10, ' ') + "\r\n")
        << "a text longer than its width is cut";
    EXPECT_EQ(g.Log.front(), "export 0 0");
    try {
        g.SaveToFixed(Utf8ToString((dir / "no" / "such.txt").string()), &widths);
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), u"Cannot Create file " + Utf8ToString((dir / "no" / "such.txt").string()));
    }
}

// A line break inside a cell would start a new line in the file, and the reader would take what
// follows for a row of its own, moving every later row down: each break (CR LF, CR, LF) is written
// as one blank, measured as written, so the file keeps one line per row and reads back in shape.
TEST_F(GridFixedText, ALineBreakInACellIsWrittenAsOneBlank)
{
    const struct {
        const char16_t* Text;
        const char* Written;
    } cases[] = {
        {u"a\r\nb", "a b"},      {u"a\rb", "a b"},       {u"a\nb", "a b"},     {u"a\n\rb", "a  b"},
        {u"a\r\n\r\nb", "a  b"}, {u"a\r\r\nb", "a  b"}, {u"tail\r\n", "tail "}, {u"\r\n", " "},
    };
    const Integer rows = Integer(std::size(cases));
    const auto Field = [](const std::string& Written) { return Written + std::string(6 - Written.size(), ' '); };
    g.SetColCount(3);
    g.SetRowCount(rows);
    std::string expected;
    for (Integer r = 0; r < rows; ++r) {
        g.SetGridCell(0, r, IntToStr(r));
        g.SetGridCell(1, r, cases[size_t(r)].Text);
        g.SetGridCell(2, r, u"z");
        expected += std::to_string(r) + " " + Field(cases[size_t(r)].Written) + "z \r\n";
    }
    TIntList widths(-1, -1);
    g.SaveToFixed(File("breaks.txt"), &widths);
    EXPECT_EQ(Values(widths), (std::vector<Integer>{2, 6, 2})) << "the widest text as written, \"tail \"";
    EXPECT_EQ(Bytes("breaks.txt"), expected);

    TExtStringGrid back(nullptr);
    back.SetRowCount(1);
    TIntList positions(-1, -1);
    for (const Integer p : {1, 3, 9, 11}) positions.Add(p);
    back.LoadFromFixed(File("breaks.txt"), &positions, false, -1);
    EXPECT_EQ(back.RowCount(), rows) << "one line per row";
    for (Integer r = 0; r < rows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(back.GetGridCell(0, r), IntToStr(r) + u" ");
        EXPECT_EQ(StringToUtf8(back.GetGridCell(1, r)), Field(cases[size_t(r)].Written));
        EXPECT_EQ(back.GetGridCell(2, r), u"z ");
    }
}

// The file holds one byte for each character, a '?' for one the code page lacks: a character of
// two UTF-16 units (a surrogate pair) takes one place, so widths count characters, or every field
// after one in its row would move a place to the left and be read into its neighbour.
TEST_F(GridFixedText, ACharacterOfTwoUnitsTakesOnePlace)
{
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetGridCell(0, 0, u"\U0001F600");
    g.SetGridCell(1, 0, u"b");
    g.SetGridCell(0, 1, u"x");
    g.SetGridCell(1, 1, u"c");
    TIntList widths(-1, -1);
    g.SaveToFixed(File("pair.txt"), &widths);
    EXPECT_EQ(Values(widths), (std::vector<Integer>{2, 2}));
    EXPECT_EQ(Bytes("pair.txt"), "? b \r\nx c \r\n");
    TIntList fixed(-1, -1);
    fixed.Add(3);
    g.SaveToFixed(File("wide.txt"), &fixed);
    EXPECT_EQ(Bytes("wide.txt"), "?  b \r\nx  c \r\n") << "a given width is padded in characters too";

    TExtStringGrid back(nullptr);
    TIntList positions(-1, -1);
    for (const Integer p : {1, 3, 5}) positions.Add(p);
    back.LoadFromFixed(File("pair.txt"), &positions, true, -1);
    EXPECT_EQ(back.GetGridCell(1, 0), u"b");
    EXPECT_EQ(back.GetGridCell(1, 1), u"c");
}

// A file from elsewhere in UTF-8 or UTF-16 holds the pair itself: the positions count it as the
// one character it is, so no field ends between its halves (each half alone is no text at all)
// and the fields after it start where the line shows them.
TEST_F(GridFixedText, PositionsReadCountACharacterOfTwoUnitsOnce)
{
    const std::u16string lines = u"\U0001F600ab\U0001F600c\r\nxyz\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char16_t u : lines) utf16 += {char(u & 0xFF), char(u >> 8)};
    Put("utf8.txt", StringToUtf8(lines));
    Put("utf16.txt", utf16);
    for (const char* leaf : {"utf8.txt", "utf16.txt"}) {
        SCOPED_TRACE(leaf);
        TExtStringGrid back(nullptr);
        TIntList positions(-1, -1);
        for (const Integer p : {1, 2, 4, 6}) positions.Add(p);
        back.LoadFromFixed(File(leaf), &positions, false, -1);
        const std::vector<std::u16string> expected[] = {{u"\U0001F600", u"ab", u"\U0001F600c"}, {u"x", u"yz", u""}};
        for (Integer r = 0; r < 2; ++r)
            for (Integer c = 0; c < 3; ++c) EXPECT_EQ(back.GetGridCell(c, r), expected[r][size_t(c)]) << c << "," << r;
    }
}

// The column-aligned layout pads in characters too: a character of two units (an emoji) in a
// column, on its first line or a continued one, and right-aligned or centred beside it, leaves
// every column after it where the others' rows have it.
TEST_F(GridFixedText, AlignedColumnsCountACharacterOfTwoUnitsOnce)
{
    g.SetColCount(3);
    g.SetRowCount(3);
    g.Multilinecells = true;
    g.SetGridCell(0, 0, u"\U0001F600b");
    g.SetGridCell(1, 0, u"x");
    g.SetGridCell(2, 0, u"end");
    g.SetGridCell(0, 1, u"abc");
    g.SetGridCell(1, 1, u"\U0001F600\r\n\U0001F600\U0001F600");
    g.SetAlignments(1, 1, taRightJustify);
    g.SetGridCell(2, 1, u"p\r\nq");
    g.SetGridCell(0, 2, u"\U0001F600");
    g.SetAlignments(0, 2, taCenter);
    g.SetGridCell(1, 2, u"yy");
    g.SetGridCell(2, 2, u"z");
    g.SaveToASCII(File("pairs.txt"), true);
    const std::u16string expected = u"\U0001F600b  x  end \r\n"
                                    u"abc  \U0001F600 p   \r\n"
                                    u"    \U0001F600\U0001F600 q\r\n"
                                    u" \U0001F600  yy z   \r\n";
    std::string bytes = "\xFF\xFE";
    for (const char16_t u : expected) bytes += {char(u & 0xFF), char(u >> 8)};
    EXPECT_EQ(Bytes("pairs.txt"), bytes);
}

TEST_F(GridFixedText, FieldsAreCutAtSortedPositions)
{
    Put("f.txt", "abcdefghij0123456789tail\r\nshort\r\n\r\n  trim  \tme \x01\r\n");
    TIntList positions(-1, -1);
    for (const Integer p : {21, 1, 11}) positions.Add(p);
    g.LoadFromFixed(File("f.txt"), &positions, false, -1);
    EXPECT_EQ(Values(positions), (std::vector<Integer>{1, 11, 21})) << "the caller's list is sorted";
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.GetGridCell(0, 0), u"abcdefghij");
    EXPECT_EQ(g.GetGridCell(1, 0), u"0123456789");
    EXPECT_EQ(g.GetGridCell(0, 1), u"short");
    EXPECT_EQ(g.GetGridCell(1, 1), u"");
    EXPECT_EQ(g.GetGridCell(0, 3), u"  trim  \tm");
    g.LoadFromFixed(File("f.txt"), &positions, true, -1);
    EXPECT_EQ(g.GetGridCell(0, 3), u"trim  \tm");
    EXPECT_EQ(g.GetGridCell(1, 3), u"e") << "blanks and control characters trimmed";

    const struct {
        Integer MaxRows;
        Integer Rows;
    } limits[] = {{0, 1}, {1, 1}, {2, 2}, {-1, 4}, {-5, 1}};
    for (const auto& c : limits) {
        TExtStringGrid grid(nullptr);
        grid.SetRowCount(1);
        grid.LoadFromFixed(File("f.txt"), &positions, true, c.MaxRows);
        EXPECT_EQ(grid.RowCount(), c.Rows) << c.MaxRows;
        EXPECT_EQ(grid.GetGridCell(0, c.Rows - 1), c.Rows == 4 ? u"trim  \tm" : c.Rows == 2 ? u"short" : u"abcdefghij");
    }
}

TEST_F(GridFixedText, AFixedReadThatHasNoFieldChangesNothing)
{
    g.SetFixedCols(1);
    g.SetGridCell(1, 1, u"kept");
    TIntList one(-1, -1);
    one.Add(5);
    g.LoadFromFixed(File("missing.txt"), &one, true, -1);
    g.LoadFromFixed(File("missing.txt"), nullptr, true, -1);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.GetGridCell(1, 1), u"kept");
    one.Add(9);
    try {
        g.LoadFromFixed(File("missing.txt"), &one, true, -1);
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), u"File " + File("missing.txt") + u" not found");
    }
}

TEST_F(GridFixedText, HiddenColumnsAreLeftOutAndLeftAlone)
{
    g.SetColCount(4);
    g.SetRowCount(1);
    for (Integer c = 0; c < 4; ++c) g.SetGridCell(c, 0, u"c" + IntToStr(c));
    g.HideColumn(1);
    g.SaveToASCII(File("a.txt"), false);
    EXPECT_EQ(Bytes("a.txt"), "c0 c2 c3 \r\n");
    TIntList widths(-1, -1);
    g.SaveToFixed(File("f.txt"), &widths);
    EXPECT_EQ(Bytes("f.txt"), "c0 c2 c3 \r\n");
    g.SaveHiddenCells = true;
    g.SaveToASCII(File("all.txt"), false);
    EXPECT_EQ(Bytes("all.txt"), "c0 c1 c2 c3 \r\n");
    g.SaveHiddenCells = false;

    Put("in.txt", "n0n2n3\r\n");
    TIntList positions(-1, -1);
    for (const Integer p : {1, 3, 5, 7}) positions.Add(p);
    g.SetFixedCols(0);
    g.LoadFromFixed(File("in.txt"), &positions, true, -1);
    EXPECT_EQ(g.GetGridCell(1, 0), u"c1") << "the hidden column keeps its text";
    EXPECT_EQ(g.GetGridCell(2, 0), u"n2");
    EXPECT_EQ(g.GetGridCell(3, 0), u"n3");

    // With hidden columns saved the fields name every column, the hidden one among them: read
    // back, no column is added.
    g.SaveHiddenCells = true;
    Put("all_in.txt", "a0a1a2a3\r\n");
    positions.Add(9);
    g.LoadFromFixed(File("all_in.txt"), &positions, true, -1);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.NumHiddenColumns(), 1);
    EXPECT_EQ(StoredTexts(g), "3x1:a0|a1|a2|a3");
}

// Lines read from below the fixed rows are data: more of them than the grid has data rows grow
// the grid with its footer rows, texts and calculation with them, staying its last rows. Read
// over, fixed footers lost their texts and the last lines became footers; the floating footer's
// row hid the last line, its calculation writing over the line's texts. A read with the fixed
// rows takes the file as the whole grid, footers included, as the grid writes it.
TEST_F(GridFixedText, TheFooterRowsStayBelowTheLinesRead)
{
    struct TCase {
        const char* Name;
        Integer Footers;  // 0: the floating footer's row
        Integer Lines;
        bool SaveFixedCells;
        const char* Want;
    };
    const TCase cases[] = {
        {"one footer", 1, 4, false, "3x6:|h|/|a1|b1/|a2|b2/|a3|b3/|a4|b4/|f|total"},
        {"two footers", 2, 4, false, "3x7:|h|/|a1|b1/|a2|b2/|a3|b3/|a4|b4/|g|/|f|total"},
        {"floating footer", 0, 4, false, "3x6:|h|/|a1|b1/|a2|b2/|a3|b3/|a4|b4/|f|total"},
        {"floating footer, exactly the data rows", 0, 2, false, "3x4:|h|/|a1|b1/|a2|b2/|f|total"},
        {"two footers, fewer lines", 2, 1, false, "3x5:|h|/|a1|b1/|d2|/|g|/|f|total"},
        {"one footer, with the fixed rows", 1, 4, true, "3x4:a1|b1|/a2|b2|/a3|b3|/a4|b4|total"},
    };
    std::string lines;
    for (int i = 1; i <= 4; ++i) lines += "a" + std::to_string(i) + " b" + std::to_string(i) + "\r\n";
    TIntList positions(-1, -1);
    for (const Integer p : {1, 4, 7}) positions.Add(p);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Put("lines.txt", lines.substr(0, size_t(c.Lines) * 7));
        TExtStringGrid grid(nullptr);
        const Integer footers = std::max(c.Footers, Integer(1));
        grid.SetColCount(3);
        grid.SetRowCount(3 + footers);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SaveFixedCells = c.SaveFixedCells;
        grid.SetGridCell(1, 0, u"h");
        for (Integer r = 1; r < 3; ++r) grid.SetGridCell(1, r, u"d" + IntToStr(r));
        if (footers == 2) grid.SetGridCell(1, 3, u"g");
        grid.SetGridCell(1, grid.RowCount() - 1, u"f");
        grid.SetGridCell(2, grid.RowCount() - 1, u"total");
        grid.GetCellProperties(2, grid.RowCount() - 1)->CalcType = acCOUNT;
        grid.FloatingFooter()->EnableCalculation = false;  // the footer's text stays as it is
        if (c.Footers == 0)
            grid.FloatingFooter()->SetVisible(true);
        else
            grid.SetFixedFooters(c.Footers);
        grid.LoadFromFixed(File("lines.txt"), &positions, true, -1);
        EXPECT_EQ(StoredTexts(grid), c.Want);
        if (c.SaveFixedCells) continue;
        const TCellProperties* props = grid.GetGridObject(2, grid.RowCount() - 1);
        EXPECT_TRUE(props && props->CalcType == acCOUNT) << "the footer's calculation stays with its row";
    }
}

}  // namespace
}  // namespace gw::test
