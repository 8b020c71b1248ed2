// The selection paste and its fill: one value everywhere, number and date series, repeated
// blocks, repeated lines, rich text, and the save-range paste without a fill.
#include "grid/foundation/undo_redo.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/format_settings.h"
#include "tests/grid/exchange/clipboard_grid.h"
#include "tests/support/format_settings.h"

#include <algorithm>
#include <map>

namespace gw::test {
namespace {

class SmartFillTest : public ClipboardGridTest {
protected:
    SmartFillTest() { g.Navigation()->AllowSmartClipboard = true; }
    void PasteInto(Integer Left, Integer Top, Integer Right, Integer Bottom, const String& Text)
    {
        Clipboard()->SetAsText(Text);
        Select(Left, Top, Right, Bottom);
        g.PasteSelectionFromClipboard();
    }
    KeepFormatSettings keep;
};

TEST_F(SmartFillTest, OneCopiedCellFillsTheWholeSelectionWithEventsForEachCell)
{
    std::map<std::string, Integer> before, after;
    g.OnClipboardBeforePasteCell = [&](TObject*, Integer ACol, Integer ARow, String&, bool&) {
        ++before[std::to_string(ACol) + "," + std::to_string(ARow)];
    };
    g.OnClipboardAfterPasteCell = [&](TObject*, Integer ACol, Integer ARow, const String&) {
        ++after[std::to_string(ACol) + "," + std::to_string(ARow)];
    };
    std::vector<TGridRect> changed;
    g.OnCellsChanged = [&](TObject*, const TGridRect& R) { changed.push_back(R); };
    PasteInto(1, 1, 3, 2, u"7");
    EXPECT_EQ(Cells(1, 1, 4, 3), "7|7|7|/7|7|7|/|||");
    // The paste itself, the fill for the five others, then the line and column repeats.
    const std::map<std::string, Integer> expected{{"1,1", 1}, {"2,1", 2}, {"3,1", 2}, {"1,2", 2}, {"2,2", 1}, {"3,2", 1}};
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(g.Hooks.front(), "import 0 -1");
    EXPECT_EQ(g.Hooks.back(), "import 2 -1");
    EXPECT_NE(std::find(g.Hooks.begin(), g.Hooks.end(), "starting"), g.Hooks.end());
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.back().Right, 3) << "the last notice is the selection's";
    EXPECT_EQ(changed.back().Bottom, 2);
}

// A check box at the fill's corner gives its own state, not that of a hidden row at its index.
TEST_F(SmartFillTest, ACheckBoxAtTheCornerFillsWithItsOwnStateAroundAHiddenRow)
{
    g.AddCheckBox(1, 1, true, false);
    g.AddCheckBox(1, 2, true, false);
    g.HideRow(1);
    PasteInto(1, 1, 1, 2, g.CheckFalse);
    bool state = true;
    EXPECT_TRUE(g.GetCheckBoxState(1, 2, state) && !state) << "the corner took the pasted state";
    EXPECT_EQ(StringToUtf8(g.GetCellEx(1, 2)), StringToUtf8(g.CheckFalse)) << "and the fill the corner's";
    EXPECT_TRUE(g.GetCheckBoxState(1, 1, state) && state) << "the hidden row keeps its box";
}

TEST_F(SmartFillTest, TwoValuesStartASeriesDownAColumnOrAlongARow)
{
    struct Case {
        const char* Name;
        const char16_t* Text;
        bool Row;
        const char* Cells;
    };
    const Case cases[] = {
        {"whole numbers", u"1\r\n3\r\n", false, "1/3/5/7/9"},
        {"falling", u"10\r\n7\r\n", false, "10/7/4/1/-2"},
        {"numbers in FloatFormat", u"1.5\r\n2\r\n", false, "1.50/2.00/2.50/3.00/3.50"},
        {"along a row", u"2\t4", true, "2|4|6|8"},
        {"days", u"30/12/2026\r\n31/12/2026\r\n", false, "30/12/2026/31/12/2026/01/01/2027/02/01/2027/03/01/2027"},
        {"months across the year end", u"15/11/2026\r\n15/12/2026\r\n", false,
         "15/11/2026/15/12/2026/15/01/2027/15/02/2027/15/03/2027"},
        {"times", u"10:00:00\r\n10:30:00\r\n", false, "10:00:00/10:30:00/11:00:00/11:30:00/12:00:00"},
    };
    FormatSettings = TFormatSettings{};
    for (const Case& c : cases) {
        for (Integer r = 1; r < 6; ++r)
            for (Integer col = 1; col < 5; ++col) g.SetCellEx(col, r, u"");
        if (c.Row) {
            PasteInto(1, 3, 4, 3, c.Text);
            EXPECT_EQ(Cells(1, 3, 4, 3), c.Cells) << c.Name;
        } else {
            PasteInto(2, 1, 2, 5, c.Text);
            EXPECT_EQ(Cells(2, 1, 2, 5), c.Cells) << c.Name;
        }
    }
}

// The series read and write their values with the locale's own separators, and a step that is
// no whole number of seconds does not wear off the times as it adds up.
TEST_F(SmartFillTest, ASeriesGoesByTheLocalesSeparators)
{
    struct Case {
        const char* Name;
        Char Decimal, Thousand, Time;
        const char16_t* Text;
        const char* Cells;
    };
    const Case cases[] = {
        {"a decimal comma", u',', u'.', u':', u"1,5\r\n2\r\n", "1,50/2,00/2,50/3,00/3,50"},
        {"a decimal comma, falling", u',', u'.', u':', u"2,25\r\n2\r\n", "2,25/2,00/1,75/1,50/1,25"},
        {"times twenty minutes apart", u'.', u',', u':', u"10:00\r\n10:20\r\n",
         "10:00:00/10:20:00/10:40:00/11:00:00/11:20:00"},
        {"times seven seconds apart", u'.', u',', u':', u"23:59:40\r\n23:59:47\r\n",
         "23:59:40/23:59:47/23:59:54/00:00:01/00:00:08"},
        {"times falling past midnight", u'.', u',', u':', u"01:00\r\n00:30\r\n",
         "01:00:00/00:30:00/00:00:00/23:30:00/23:00:00"},
        {"times with a point, numbers with a comma", u',', u' ', u'.', u"10.30\r\n11.00\r\n",
         "10.30.00/11.00.00/11.30.00/12.00.00/12.30.00"},
        {"numbers with a point where times have one too", u'.', u',', u'.', u"1.5\r\n2\r\n",
         "1.50/2.00/2.50/3.00/3.50"},
    };
    for (const Case& c : cases) {
        FormatSettings = TFormatSettings{};
        FormatSettings.DecimalSeparator = c.Decimal;
        FormatSettings.ThousandSeparator = c.Thousand;
        FormatSettings.TimeSeparator = c.Time;
        FormatSettings.LongTimeFormat = String(u"hh") + c.Time + u"nn" + c.Time + u"ss";
        for (Integer r = 1; r < 6; ++r) g.SetCellEx(2, r, u"");
        PasteInto(2, 1, 2, 5, c.Text);
        EXPECT_EQ(Cells(2, 1, 2, 5), c.Cells) << c.Name;
    }
}

TEST_F(SmartFillTest, AnImpossibleDateEndsTheSeriesQuietly)
{
    FormatSettings = TFormatSettings{};
    PasteInto(2, 1, 2, 5, u"31/10/2026\r\n31/12/2026\r\n");
    EXPECT_EQ(Cells(2, 1, 2, 3), "31/10/2026/31/12/2026/") << "no 31 February: the series stops there";
    // Year, month and day all stepping: the series keeps the whole distance instead.
    PasteInto(3, 1, 3, 3, u"31/12/2026\r\n31/01/2027\r\n");
    EXPECT_EQ(Cells(3, 3, 3, 3), "03/03/2027");
    EXPECT_EQ(Cells(2, 4, 2, 5), "/");
}

TEST_F(SmartFillTest, APastedBlockThatIsNoSeriesRepeatsAlongTheSelection)
{
    PasteInto(1, 1, 1, 5, u"x\r\ny\r\n");
    EXPECT_EQ(Cells(1, 1, 1, 5), "x/y/x/y/x");
    PasteInto(1, 3, 4, 3, u"a\tb");
    EXPECT_EQ(Cells(1, 3, 4, 3), "a|b|a|b") << "a row's block repeats whole, its last cell kept";
    PasteInto(1, 4, 3, 4, u"p\tq\tr");
    EXPECT_EQ(Cells(1, 4, 3, 4), "p|q|r") << "a block that fills the selection is left as it is";
}

// A fill goes by the block the paste wrote, as long as it is along the selection: a block of one
// cell (another program's copy of one cell ends with a line break) starts no series with the text
// the next cell held before but fills every cell with it, as the grid's own copy of one cell does; a block of several columns pasted into one
// column repeats by its rows, one of several rows along one row by its columns; the empty field
// after a final tab is no cell of the block; a block that covers the selection keeps its own
// texts, numbers too. Old texts are numbers, which a series would take.
TEST_F(SmartFillTest, TheFillGoesByThePastedBlockAlongTheSelection)
{
    struct Case {
        const char* Name;
        const char16_t* Text;  // nullptr: the cell block of (1,1)-(2,2) holding a, b / c, d
        TGridRect S;
        TGridRect Shown;
        const char* Cells;
    };
    const Case cases[] = {
        {"one cell and a break down a column", u"7\r\n", {2, 1, 2, 5}, {2, 1, 2, 5}, "7/7/7/7/7"},
        {"one cell and a break along a row", u"7\r\n", {1, 3, 4, 3}, {1, 3, 4, 3}, "7|7|7|7"},
        {"one cell and a break over rows and columns", u"7\r\n", {1, 1, 3, 2}, {1, 1, 4, 2}, "7|7|7|41/7|7|7|42"},
        {"a column of numbers along a row", u"1\r\n2\r\n", {1, 3, 4, 3}, {1, 3, 4, 4}, "1|1|1|1/2|24|34|44"},
        {"two columns down one", u"a\tb\r\nc\td\r\n", {1, 1, 1, 5}, {1, 1, 2, 5}, "a|b/c|d/a|23/c|24/a|25"},
        {"a final tab along a row", u"a\tb\t", {1, 3, 4, 3}, {1, 3, 4, 3}, "a|b|a|b"},
        {"a cell block of two columns down one", nullptr, {3, 1, 3, 5}, {3, 1, 4, 5}, "a|b/c|d/a|43/c|44/a|45"},
        {"numbers that fill the row", u"1\t2\t4", {1, 3, 3, 3}, {1, 3, 4, 3}, "1|2|4|43"},
        {"numbers that fill the column", u"1.5\r\n2", {2, 2, 2, 3}, {2, 2, 2, 4}, "1.5/2/24"},
        {"a block past a single cell", u"1.5\t2\r\n3\t4\r\n", {2, 2, 2, 2}, {2, 2, 3, 3}, "1.5|2/3|4"},
    };
    FormatSettings = TFormatSettings{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (Integer r = 1; r < 6; ++r)
            for (Integer col = 1; col < 5; ++col) g.SetCellEx(col, r, IntToStr(col * 10 + r));
        g.Navigation()->AllowFmtClipboard = !c.Text;
        if (c.Text) {
            PasteInto(c.S.Left, c.S.Top, c.S.Right, c.S.Bottom, c.Text);
        } else {
            g.SetCellEx(1, 1, u"a");
            g.SetCellEx(2, 1, u"b");
            g.SetCellEx(1, 2, u"c");
            g.SetCellEx(2, 2, u"d");
            Select(1, 1, 2, 2);
            g.CopySelectionToClipboard();
            Select(c.S.Left, c.S.Top, c.S.Right, c.S.Bottom);
            g.PasteSelectionFromClipboard();
        }
        EXPECT_EQ(Cells(c.Shown.Left, c.Shown.Top, c.Shown.Right, c.Shown.Bottom), c.Cells);
    }
    g.Navigation()->AllowFmtClipboard = false;
}

TEST_F(SmartFillTest, OneLineRepeatsOnEveryRowAndOneColumnOnEveryColumn)
{
    PasteInto(1, 1, 3, 3, u"p\tq");
    EXPECT_EQ(Cells(1, 1, 3, 3), "p|q|/p|q|/p|q|");
    PasteInto(1, 4, 4, 5, u"u\r\nv\r\n");
    EXPECT_EQ(Cells(1, 4, 4, 5), "u|u|u|u/v|v|v|v");
    EXPECT_EQ(g.Selection().Left, 1) << "the selection is set back";
    EXPECT_EQ(g.Selection().Bottom, 5);

    g.Navigation()->AllowSmartClipboard = false;
    PasteInto(1, 1, 3, 3, u"s\tt");
    EXPECT_EQ(Cells(1, 1, 3, 3), "s|t|/p|q|/p|q|") << "without the fill only the first row";
}

// A line repeated down hundreds of rows is journaled row after row into one journal: every row
// gets the line, and an error on the last row still takes back every row before it.
TEST_F(SmartFillTest, ALineRepeatedDownManyRowsIsWrittenAndTakenBackWhole)
{
    constexpr Integer rows = 400;
    g.SetRowCount(rows + 1);
    const auto old = [](Integer c, Integer r) { return u"old " + IntToStr(c) + u"," + IntToStr(r); };
    for (Integer r = 1; r <= rows; ++r)
        for (Integer c = 1; c <= 3; ++c) g.SetCellEx(c, r, old(c, r));
    PasteInto(1, 1, 2, rows, u"p\tq");
    for (Integer r = 1; r <= rows; ++r)
        ASSERT_EQ(Cells(1, r, 3, r), "p|q|" + StringToUtf8(old(3, r))) << "row " << r;

    for (Integer r = 1; r <= rows; ++r)
        for (Integer c = 1; c <= 3; ++c) g.SetCellEx(c, r, old(c, r));
    g.OnClipboardBeforePasteCell = [](TObject*, Integer ACol, Integer ARow, String&, bool&) {
        if (ACol == 2 && ARow == rows) throw Exception(u"refused");
    };
    EXPECT_THROW(PasteInto(1, 1, 2, rows, u"p\tq"), Exception);
    for (Integer r = 1; r <= rows; ++r)
        for (Integer c = 1; c <= 3; ++c) ASSERT_EQ(g.Cells(c, r), old(c, r)) << c << "," << r;
}

// A selection paste with its fill is one action: one undo gives back every cell it wrote, the
// fill's and the repeated pastes' too, and one redo writes them all again.
TEST_F(SmartFillTest, APasteAndItsFillAreUndoneAndRedoneAsOneStep)
{
    struct TCase {
        const char* Name;
        TGridRect S;
        const char16_t* Text;
        const char* Filled;  // cells (1,1)-(3,4)
    };
    const TCase cases[] = {
        {"one value everywhere", {1, 1, 3, 2}, u"7", "7|7|7/7|7|7/13|23|33/14|24|34"},
        {"a series", {1, 1, 1, 4}, u"1\r\n3\r\n", "1|21|31/3|22|32/5|23|33/7|24|34"},
        {"a line repeated on every row", {1, 1, 2, 3}, u"p\tq", "p|q|31/p|q|32/p|q|33/14|24|34"},
    };
    const std::string before = "11|21|31/12|22|32/13|23|33/14|24|34";
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TExtGridUndoRedo undo(nullptr);
        Fill(1, 1, 3, 4);
        g.SetUndoRedo(&undo);
        PasteInto(k.S.Left, k.S.Top, k.S.Right, k.S.Bottom, k.Text);
        EXPECT_EQ(Cells(1, 1, 3, 4), k.Filled);
        undo.Undo();
        EXPECT_EQ(Cells(1, 1, 3, 4), before) << "one undo";
        EXPECT_FALSE(undo.CanUndo());
        undo.Redo();
        EXPECT_EQ(Cells(1, 1, 3, 4), k.Filled) << "one redo";
        EXPECT_FALSE(undo.CanRedo());
        g.SetUndoRedo(nullptr);
    }
}

TEST_F(SmartFillTest, RichTextGoesWholeIntoTheTopLeftCell)
{
    g.Navigation()->AllowRTFClipboard = true;
    Clipboard()->Open();
    Clipboard()->SetAsText(u"plain\tnot taken");
    Clipboard()->SetBuffer(RegisterClipboardFormat(u"Rich Text Format"), std::string("{\\rtf1 x}\0junk", 14));
    Clipboard()->Close();
    g.Navigation()->AllowSmartClipboard = false;
    Select(2, 2, 2, 2);
    g.PasteSelectionFromClipboard();
    EXPECT_EQ(Cells(2, 2, 3, 2), "{\\rtf1 x}|") << "up to the zero byte";
    g.Navigation()->AllowRTFClipboard = false;
    g.PasteSelectionFromClipboard();
    EXPECT_EQ(Cells(2, 2, 3, 2), "plain|not taken");
}

// Rich text goes only where pasted text would go: a read-only cell, a fixed footer row's cell and a
// fixed right column's cell keep their texts, as they do for the text beside it.
TEST_F(SmartFillTest, RichTextGoesOnlyWhereTextWould)
{
    g.Navigation()->AllowRTFClipboard = true;
    g.Navigation()->AllowSmartClipboard = false;
    g.SetFixedFooters(1);
    g.SetFixedRightCols(1);
    g.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = !(ACol == 2 && ARow == 2); };
    const struct {
        const char* Name;
        Integer Col, Row;
        bool Written;
    } cases[] = {
        {"a data cell", 1, 1, true},
        {"a read-only cell", 2, 2, false},
        {"a footer row's cell", 1, 5, false},
        {"a fixed right column's cell", 4, 3, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        g.SetCellEx(k.Col, k.Row, u"kept");
        Clipboard()->Open();
        Clipboard()->SetAsText(u"plain");
        Clipboard()->SetBuffer(RegisterClipboardFormat(u"Rich Text Format"), std::string("{\\rtf1 x}\0", 10));
        Clipboard()->Close();
        Select(k.Col, k.Row, k.Col, k.Row);
        g.PasteSelectionFromClipboard();
        EXPECT_EQ(StringToUtf8(g.GetCellEx(k.Col, k.Row)), k.Written ? "{\\rtf1 x}" : "kept");
    }
}

TEST_F(SmartFillTest, TheSaveRangePasteStartsAtItsCornerWithoutAFill)
{
    Clipboard()->SetAsText(u"a\tb");
    Select(2, 2, 4, 4);
    g.SaveFixedCells = false;
    g.PasteFromClipboard();
    EXPECT_EQ(Cells(1, 1, 4, 2), "a|b||/|||") << "the save range starts at the first data cell";
    EXPECT_EQ(g.Hooks.front(), "import 0 -1");
    EXPECT_NE(std::find(g.Hooks.begin(), g.Hooks.end(), "import 1 1"), g.Hooks.end()) << "rows as a whole paste";
}

}  // namespace
}  // namespace gw::test
