// The text paste: where the fields land, what may be written, the grid's growth, the events,
// undo, and a paste ended by an error taken back whole.
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/floating_footer.h"
#include "grid/model/show_modified.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/ui/window_system.h"
#include "tests/grid/exchange/clipboard_grid.h"

#include <functional>
#include <random>
#include <stdexcept>

namespace gw::test {
namespace {

// The data cells start as "." so that an emptied cell shows.
class PasteTest : public ClipboardGridTest {
protected:
    PasteTest()
    {
        for (Integer r = 1; r < 6; ++r)
            for (Integer c = 1; c < 5; ++c) g.SetCellEx(c, r, u".");
    }
    Integer Paste(Integer ACol, Integer ARow, const String& Text)
    {
        Integer cols = -1, rows = -1;
        return g.PasteTextAt(ACol, ARow, cols, rows, Text);
    }
    // Blocks of cells made of random pieces go through the clipboard into another grid, which
    // must hold them as they were.
    void CopyAndPasteRandomBlocks(const std::vector<String>& Pieces, unsigned Seed)
    {
        std::mt19937 random(Seed);
        for (int round = 0; round < 200; ++round) {
            const Integer width = 1 + Integer(random() % 4), height = 1 + Integer(random() % 5);
            for (Integer r = 1; r <= height; ++r)
                for (Integer c = 1; c <= width; ++c) {
                    String text;
                    for (auto n = random() % 6; n > 0; --n) text += Pieces[random() % Pieces.size()];
                    g.SetCellEx(c, r, text);
                }
            Select(1, 1, width, height);
            g.CopySelectionToClipboard();
            TClipGrid target(nullptr);
            ShapeClipboardGrid(target);
            target.SetSelection({1, 1, 1, 1});
            target.PasteSelectionFromClipboard();
            ASSERT_EQ(GridCells(target, 1, 1, width, height), Cells(1, 1, width, height))
                << "round " << round << ", copied as " << Text();
        }
    }
};

TEST_F(PasteTest, FieldsLandFromTheStartCellAndNeverOutsideTheGrid)
{
    struct Case {
        const char* Name;
        const char16_t* Text;
        TPoint At;
        bool Grow;
        Integer Count;
        const char* Cells;  // columns 1..4 of rows 1..5
        Integer ColCount, RowCount;
    };
    const Case cases[] = {
        {"a block", u"a\tb\r\nc\td\r\n", {1, 1}, true, 5, "a|b|.|./c|d|.|./.|.|.|./.|.|.|./.|.|.|.", 5, 6},
        {"another program's lines", u"a\tb\nc\td\n", {1, 1}, true, 5, "a|b|.|./c|d|.|./.|.|.|./.|.|.|./.|.|.|.", 5, 6},
        {"another program's multi-line field", u"\"x\ny\"\tz\nw", {1, 1}, true, 3, "x\r\ny|z|.|./w|.|.|./.|.|.|./.|.|.|./.|.|.|.", 5, 6},
        {"lone CR and LF", u"a\rb\nc", {2, 1}, true, 2, ".|a|.|./.|b\nc|.|./.|.|.|./.|.|.|./.|.|.|.", 5, 6},
        {"an empty middle field empties", u"x\t\ty", {1, 1}, true, 3, "x||y|./.|.|.|./.|.|.|./.|.|.|./.|.|.|.", 5, 6},
        {"a final tab's empty field empties its cell", u"a\t", {3, 2}, true, 2, ".|.|.|./.|.|a|/.|.|.|./.|.|.|./.|.|.|.", 5, 6},
        {"the last row's empty last field empties its cell",
         u"a\tb\r\nc\t\r\n",
         {1, 1},
         true,
         5,
         "a|b|.|./c||.|./.|.|.|./.|.|.|./.|.|.|.",
         5,
         6},
        {"an empty line between empties",
         u"a\r\n\r\nb",
         {4, 1},
         true,
         3,
         ".|.|.|a/.|.|.|/.|.|.|b/.|.|.|./.|.|.|.",
         5,
         6},
        {"ragged rows", u"a\tb\tc\r\nd\r\ne\tf", {2, 3}, true, 6, ".|.|.|./.|.|.|./.|a|b|c/.|d|.|./.|e|f|.", 5, 6},
        {"columns grow", u"1\t2\t3", {4, 5}, true, 3, ".|.|.|./.|.|.|./.|.|.|./.|.|.|./.|.|.|1", 7, 6},
        {"columns held", u"1\t2\t3", {4, 5}, false, 3, ".|.|.|./.|.|.|./.|.|.|./.|.|.|./.|.|.|1", 5, 6},
        {"rows grow", u"a\r\nb\r\nc\r\n", {1, 4}, true, 4, ".|.|.|./.|.|.|./.|.|.|./a|.|.|./b|.|.|.", 5, 7},
        {"rows held", u"a\r\nb\r\nc\r\n", {1, 4}, false, 4, ".|.|.|./.|.|.|./.|.|.|./a|.|.|./b|.|.|.", 5, 6},
        {"a final break asks for no row",
         u"a\r\nb\r\n",
         {1, 4},
         true,
         3,
         ".|.|.|./.|.|.|./.|.|.|./a|.|.|./b|.|.|.",
         5,
         6},
        {"a final tab asks for no column", u"a\t", {4, 1}, true, 2, ".|.|.|a/.|.|.|./.|.|.|./.|.|.|./.|.|.|.", 5, 6},
        {"quoted multi-line field",
         u"\"a\n\nb\"\tz",
         {1, 1},
         true,
         2,
         "a\r\n\r\nb|z|.|./.|.|.|./.|.|.|./.|.|.|./.|.|.|.",
         5,
         6},
        {"a quoted field's line feed and vertical tab, each a line break",
         u"\"a\n\x0B"
         u"b\"",
         {1, 1},
         true,
         1,
         "a\r\n\r\nb|.|.|./.|.|.|./.|.|.|./.|.|.|./.|.|.|.",
         5,
         6},
        {"negative start", u"a", {-1, 1}, true, 0, ".|.|.|./.|.|.|./.|.|.|./.|.|.|./.|.|.|.", 5, 6},
    };
    for (const Case& c : cases) {
        TClipGrid& grid = g;
        grid.SetColCount(5);
        grid.SetRowCount(6);
        for (Integer r = 1; r < 6; ++r)
            for (Integer col = 1; col < 5; ++col) grid.SetCellEx(col, r, u".");
        grid.Navigation()->AllowClipboardColGrow = c.Grow;
        grid.Navigation()->AllowClipboardRowGrow = c.Grow;
        EXPECT_EQ(Paste(c.At.X, c.At.Y, c.Text), c.Count) << c.Name;
        EXPECT_EQ(Cells(1, 1, 4, 5), c.Cells) << c.Name;
        EXPECT_EQ(grid.ColCount(), c.ColCount) << c.Name;
        EXPECT_EQ(grid.RowCount(), c.RowCount) << c.Name;
        EXPECT_EQ(Cells(0, 0, grid.ColCount() - 1, 0), std::string(grid.ColCount() - 1, '|')) << c.Name << ": header";
    }
}

// A copied block with multi-line cells (line breaks, quotes, empty lines, a final break) pastes
// back into the same cells: the copy's quoting and the paste's unquoting are one form.
TEST_F(PasteTest, MultiLineCellsComeBackFromACopyAndPaste)
{
    const std::vector<String> texts = {u"a\r\nb",  u"say \"hi\"\r\nnow",       u"\r\n\r\nx",
                                       u"end\r\n", u"\"quoted\"\r\n\"lines\"", u"plain"};
    for (Integer k = 0; k < 6; ++k) g.SetCellEx(1 + k % 2, 1 + k / 2, texts[std::size_t(k)]);
    const String copied = g.SelectionToText(TGridRect{1, 1, 2, 3}, false);
    Paste(3, 1, copied);
    EXPECT_EQ(Cells(3, 1, 4, 3), Cells(1, 1, 2, 3)) << StringToUtf8(copied);
}

// The text of one copied row has no row ends, and a paste reads a line feed outside quotes in
// such a text as another program's line end: a cell holding a line feed alone is quoted in it, so
// that it stays one cell (its line feed coming back as the grid's line break) and the row below
// keeps its cells. The clipboard's copy writes the same text.
TEST_F(PasteTest, ALineFeedInACellOfOneCopiedRowStaysInItsCell)
{
    g.SetCellEx(1, 1, u"a\nb");
    g.SetCellEx(2, 1, u"c");
    g.SetCellEx(3, 1, u"say \"x\"\ny");
    const String copied = g.SelectionToText(TGridRect{1, 1, 3, 1}, false);
    Select(1, 1, 3, 1);
    g.CopySelectionToClipboard();
    EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), StringToUtf8(copied));
    Paste(1, 3, copied);
    EXPECT_EQ(Cells(1, 3, 3, 4), "a\r\nb|c|say \"x\"\r\ny/.|.|.") << StringToUtf8(copied);
    EXPECT_EQ(StringToUtf8(g.SelectionToText(TGridRect{1, 1, 3, 2}, false)), "a\nb\tc\tsay \"x\"\ny\r\n.\t.\t.\r\n")
        << "rows of several keep a lone line feed as it is";
}

// A paste unquotes a field that holds a line feed: one in quotes loses them, one that starts with a
// quote, or whose first quote ends it, loses that quote. A copy of several rows quotes such a
// cell, so that its quotes come back (its line feeds as the grid's line breaks, as from a quoted
// cell); any other keeps its line feed as it is. Each way a copy takes a cell (the text, the
// clipboard's UTF-8, a cell through the export's event) quotes it alike.
TEST_F(PasteTest, ALineFeedInACellWithQuotesKeepsTheQuotesAcrossACopyOfRows)
{
    const struct {
        std::u16string Text, Back;
    } cases[] = {
        {u"\"x\ny", u"\"x\r\ny"},
        {u"\"a\nb\"", u"\"a\r\nb\""},
        {u"a\nb\"", u"a\r\nb\""},
        {u"\"", u"\""},
        {u"say \"x\"\ny", u"say \"x\"\ny"},
        {u"a\nb", u"a\nb"},
    };
    for (const auto& c : cases) {
        g.SetCellEx(1, 1, c.Text);
        g.SetCellEx(2, 1, u"k");
        const std::string expected = StringToUtf8(c.Back) + "|k/.|.";
        for (const bool exportEvent : {false, true}) {
            SCOPED_TRACE(StringToUtf8(c.Text) + (exportEvent ? " through the export's event" : ""));
            if (exportEvent) g.OnSaveCell = [](TObject*, Integer, Integer, String&) {};
            const String copied = g.SelectionToText(TGridRect{1, 1, 2, 2}, false);
            Select(1, 1, 2, 2);
            g.CopySelectionToClipboard();
            EXPECT_EQ(Text(), StringToUtf8(copied));
            Paste(3, 3, copied);
            EXPECT_EQ(Cells(3, 3, 4, 4), expected) << StringToUtf8(copied);
            g.OnSaveCell = nullptr;
        }
    }
}

// Random blocks of texts made of line breaks, quotes, blanks and letters (no vertical tab or line
// feed alone, which the text cannot carry) go through the clipboard and come back whole in
// another grid.
TEST_F(PasteTest, RandomBlocksComeBackFromACopyAndPaste)
{
    const std::vector<String> pieces = {u"a", u"\r\n", u"\"", u" ", u"\u00FC", u"\"\"", u"x y"};
    CopyAndPasteRandomBlocks(pieces, 2026);
}

// A cell's tab stays in its cell through a copy and a paste, the clipboard's and a grid's own
// text alike, and so does a cell's leading quote beside a cell that ends with one (read as one
// quoted field, the two would become one cell holding the tab between them).
TEST_F(PasteTest, TabsAndLeadingQuotesInCellsComeBackFromACopyAndPaste)
{
    const std::vector<String> texts = {u"a\tb", u"\"x",          u"y\"",       u"two\tlines\r\nhere",
                                       u"\t",   u"say \"\"\t\"", u"\"q\"\"\"", u"plain"};
    for (Integer k = 0; k < 8; ++k) g.SetCellEx(1 + k % 4, 1 + k / 4, texts[std::size_t(k)]);
    for (const Integer bottom : {1, 2}) {
        SCOPED_TRACE(bottom == 1 ? "one row" : "two rows");
        const String copied = g.SelectionToText(TGridRect{1, 1, 4, bottom}, false);
        Select(1, 1, 4, bottom);
        g.CopySelectionToClipboard();
        EXPECT_EQ(Text(), StringToUtf8(copied));
        TClipGrid target(nullptr);
        ShapeClipboardGrid(target);
        target.SetSelection({1, 1, 1, 1});
        target.PasteSelectionFromClipboard();
        EXPECT_EQ(GridCells(target, 1, 1, 4, bottom), Cells(1, 1, 4, bottom)) << StringToUtf8(copied);
        Paste(1, 4, copied);
        EXPECT_EQ(Cells(1, 4, 4, 3 + bottom), Cells(1, 1, 4, bottom)) << StringToUtf8(copied);
    }
}

// Random blocks with tabs among the pieces, beside quotes and line breaks, come back whole.
TEST_F(PasteTest, RandomBlocksWithTabsComeBackFromACopyAndPaste)
{
    const std::vector<String> pieces = {u"a", u"\r\n", u"\"", u"\t", u"\"\"", u"x y", u"\t\""};
    CopyAndPasteRandomBlocks(pieces, 47);
}

TEST_F(PasteTest, OnlyCellsTheUserMayEditAreWrittenUnlessTheClipboardMayAlways)
{
    g.SetFixedRightCols(1);  // column 4 is fixed
    g.OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = !(ACol == 2 && ARow == 1); };
    EXPECT_EQ(Paste(1, 1, u"a\tb\tc\td"), 4);
    EXPECT_EQ(Cells(1, 1, 4, 1), "a|.|c|.") << "read-only and fixed cells kept";
    g.Navigation()->AllowClipboardAlways = true;
    Paste(1, 1, u"A\tB\tC");
    EXPECT_EQ(Cells(1, 1, 3, 1), "A|B|C");

    g.Navigation()->AllowClipboardAlways = false;
    g.SetOptions(g.Options() & ~TGridOptions(goEditing));
    EXPECT_EQ(Paste(1, 2, u"x"), 0) << "a grid without editing takes no text";
    EXPECT_EQ(Cells(1, 2, 1, 2), ".");
    g.MouseActions()->RangeSelectAndEdit = true;
    EXPECT_EQ(Paste(1, 2, u"x"), 1);
    EXPECT_EQ(Cells(1, 2, 1, 2), "x");
}

TEST_F(PasteTest, HiddenColumnsAreSkippedAsTheUserSeesThem)
{
    g.SetCellEx(2, 1, u"hidden");
    g.HideColumn(2);
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    Paste(1, 1, u"a\tb\tc");
    EXPECT_EQ(g.GetCellEx(2, 1), u"hidden");
    EXPECT_EQ(Cells(1, 1, 1, 1), "a");
    EXPECT_EQ(g.GetCellEx(3, 1), u"b");
    EXPECT_EQ(g.GetCellEx(4, 1), u"c");
    undo.Undo();
    EXPECT_EQ(g.GetCellEx(3, 1), u".") << "undo addresses the real column";
    EXPECT_EQ(g.GetCellEx(4, 1), u".");
    EXPECT_EQ(g.GetCellEx(2, 1), u"hidden");
    g.SetUndoRedo(nullptr);
}

TEST_F(PasteTest, InsertingPutsANewRowBeforeEveryNonEmptyLine)
{
    for (Integer r = 1; r < 6; ++r) g.SetCellEx(1, r, Utf8ToString("r" + std::to_string(r)));
    g.Navigation()->ClipboardPasteAction = paInsert;
    Paste(1, 2, u"a\r\n\r\nb");
    EXPECT_EQ(Cells(1, 1, 1, 7), "r1/a//b/r3/r4/r5") << "the empty line empties the row it lands on";
    EXPECT_EQ(g.RowCount(), 8);
}

TEST_F(PasteTest, EachCellIsOfferedToItsEventsAndRefusedOrChangedThere)
{
    std::vector<std::string> log;
    g.OnClipboardBeforePasteCell = [&](TObject*, Integer ACol, Integer ARow, String& Value, bool& Allow) {
        log.push_back("before " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + StringToUtf8(Value));
        if (Value == u"no") Allow = false;
        if (Value == u"low") Value = u"LOW";
    };
    g.OnClipboardAfterPasteCell = [&](TObject*, Integer ACol, Integer ARow, const String& Value) {
        log.push_back("after " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + StringToUtf8(Value));
    };
    g.OnClipboardBeforePasteWideCell = [&](TObject*, Integer, Integer, String& Value, bool&) {
        log.push_back("wide before " + StringToUtf8(Value));
        Value += u"!";
    };
    g.OnClipboardAfterPasteWideCell = [&](TObject*, Integer, Integer, const String& Value) {
        log.push_back("wide after " + StringToUtf8(Value));
    };
    std::vector<TGridRect> changed;
    g.OnCellsChanged = [&](TObject*, const TGridRect& R) { changed.push_back(R); };
    Paste(1, 1, u"no\tlow\t" + EncodeWideCellText(u"\x263A"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"before 1,1 no", "before 2,1 low", "after 2,1 LOW", "wide before \xE2\x98\xBA",
                                        "wide after \xE2\x98\xBA!"}));
    EXPECT_EQ(Cells(1, 1, 2, 1), ".|LOW");
    EXPECT_EQ(g.GetCellEx(3, 1), EncodeWideCellText(u"\x263A!"));
    ASSERT_EQ(changed.size(), 1u) << "one notice for the paste";
    EXPECT_EQ((std::vector<Integer>{changed[0].Left, changed[0].Top, changed[0].Right, changed[0].Bottom}),
              (std::vector<Integer>{1, 1, 3, 1}));
}

TEST_F(PasteTest, APasteIsOneUndoStepAndMarksItsRowsForTheSourcesOperation)
{
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    g.ShowModified()->Enabled = true;
    g.FClipTopLeft = {3, 4};
    g.FClipLastOp = coCopy;
    Paste(2, 2, u"a\tb\r\nc\r\n");
    ASSERT_EQ(g.Marks.size(), 1u);
    EXPECT_EQ(g.Marks[0].From, (TPoint{3, 4}));
    EXPECT_EQ((std::vector<Integer>{g.Marks[0].R.Left, g.Marks[0].R.Top, g.Marks[0].R.Right, g.Marks[0].R.Bottom}),
              (std::vector<Integer>{2, 2, 3, 3}));
    EXPECT_EQ(g.Marks[0].Operation, coCopy);
    EXPECT_TRUE(g.GetRowModified(2));
    EXPECT_TRUE(g.GetRowModified(3));
    EXPECT_FALSE(g.GetRowModified(4));
    undo.Undo();
    EXPECT_EQ(Cells(2, 2, 3, 3), ".|./.|.");
    g.SetUndoRedo(nullptr);
}

TEST_F(PasteTest, ACheckBoxCellTakesItsStateFromTheCheckText)
{
    g.AddCheckBox(1, 1, false, false);
    g.AddCheckBox(2, 1, true, false);
    Paste(1, 1, g.CheckTrue + u"\t" + u"anything");
    bool state = false;
    EXPECT_TRUE(g.GetCheckBoxState(1, 1, state) && state);
    EXPECT_TRUE(g.GetCheckBoxState(2, 1, state) && !state);
}

// The modified marks are kept by real row, as painting reads them: with a row hidden above, a
// paste and a cut mark the rows they wrote, not the rows at their shown indexes.
TEST_F(PasteTest, APasteAndACutMarkTheRealRowsTheyWroteWithARowHiddenAbove)
{
    g.ShowModified()->Enabled = true;
    g.HideRow(1);
    Paste(2, 2, u"a\r\nb\r\n");
    EXPECT_EQ(g.GetCellsEx(2, 3), u"a");
    for (Integer r = 1; r <= 5; ++r) EXPECT_EQ(g.GetRowModified(r), r == 3 || r == 4) << "paste, row " << r;
    for (Integer r = 1; r <= 5; ++r) g.SetRowModified(r, false);
    Select(1, 1, 2, 1);
    g.CutSelectionToClipboard();
    EXPECT_EQ(g.GetCellsEx(1, 2), u"");
    for (Integer r = 1; r <= 5; ++r) EXPECT_EQ(g.GetRowModified(r), r == 2) << "cut, row " << r;
}

// A paste taken back puts back the box of the row it wrote, not that of a hidden row at its index.
TEST_F(PasteTest, APasteTakenBackRestoresTheBoxOfItsOwnRowAroundAHiddenRow)
{
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    g.AddCheckBox(1, 1, true, false);
    g.AddCheckBox(1, 2, false, false);
    g.HideRow(1);
    g.OnClipboardAfterPasteCell = [&](TObject*, Integer, Integer, const String&) {
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(Paste(1, 1, g.CheckTrue), std::runtime_error);
    g.OnClipboardAfterPasteCell = nullptr;
    bool state = true;
    EXPECT_TRUE(g.GetCheckBoxState(1, 2, state) && !state) << "the row pasted into is unchecked again";
    EXPECT_TRUE(g.GetCheckBoxState(1, 1, state) && state) << "the hidden row keeps its box";
    g.SetUndoRedo(nullptr);
}

TEST_F(PasteTest, APasteEndedByAnErrorIsTakenBackWhole)
{
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    g.AddCheckBox(1, 1, false, false);
    struct Case {
        const char* Name;
        TClipboardPasteAction Action;
    };
    for (const Case& c : {Case{"replacing", paReplace}, Case{"inserting", paInsert}}) {
        g.Navigation()->ClipboardPasteAction = c.Action;
        Integer seen = 0;
        g.OnClipboardAfterPasteCell = [&](TObject*, Integer, Integer, const String&) {
            if (++seen == 6) throw std::runtime_error("handler failed");
        };
        const std::string before = Cells(1, 1, 4, 5);
        EXPECT_THROW(Paste(1, 1, g.CheckTrue + u"\tb\tc\td\te\r\nf\tg\r\nh\r\ni\r\nj\r\nk\r\nl"), std::runtime_error)
            << c.Name;
        EXPECT_EQ(Cells(1, 1, 4, 5), before) << c.Name;
        EXPECT_EQ(g.ColCount(), 5) << c.Name;
        EXPECT_EQ(g.RowCount(), 6) << c.Name;
        bool state = true;
        EXPECT_TRUE(g.GetCheckBoxState(1, 1, state) && !state) << c.Name;
    }
    g.OnClipboardAfterPasteCell = nullptr;
    g.Navigation()->ClipboardPasteAction = paReplace;
    EXPECT_EQ(Paste(1, 1, u"ok"), 1) << "the next paste runs normally";
    EXPECT_EQ(Cells(1, 2, 1, 2), ".");
    g.SetUndoRedo(nullptr);
}

// A paste taken back gives each cell the text it had stored, not what a display hook shows of
// it; the rows it grew and wrote in are empty when the grid grows again (with a floating
// footer's row moving to the end and back).
TEST_F(PasteTest, ATakenBackPasteGivesBackStoredTextsAndLeavesNothingInTheRowsItGrew)
{
    for (const bool footer : {false, true}) {
        SCOPED_TRACE(footer ? "with a footer row" : "without");
        g.FloatingFooter()->SetFooterStyle(fsFixedLastRow);
        g.FloatingFooter()->SetVisible(footer);
        g.SetRowCount(6);
        for (Integer r = 1; r < 6; ++r) g.SetCellEx(1, r, u".");
        if (footer) g.SetCellEx(1, 5, u"sum");
        g.OnGetDisplText = [](TObject*, Integer, Integer, String& Value) { Value += u"!"; };
        Integer seen = 0;
        g.OnClipboardAfterPasteCell = [&](TObject*, Integer, Integer, const String&) {
            if (++seen == 7) throw std::runtime_error("handler failed");
        };
        EXPECT_THROW(Paste(1, 1, u"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng"), std::runtime_error);
        g.OnGetDisplText = nullptr;
        g.OnClipboardAfterPasteCell = nullptr;
        EXPECT_EQ(g.RowCount(), 6);
        EXPECT_EQ(Cells(1, 1, 1, 5), footer ? "././././sum" : "././././.");
        g.SetRowCount(9);
        EXPECT_EQ(Cells(1, 6, 1, 8), footer ? "//sum" : "//") << "nothing of the paste in the rows it grew";
        g.FloatingFooter()->SetVisible(false);
    }
}

TEST_F(PasteTest, ALargeTextGrowsTheGridOnceAndKeepsItsShape)
{
    String text;
    constexpr Integer Lines = 20000;
    for (Integer i = 0; i < Lines; ++i) text += Utf8ToString(std::to_string(i) + "\tx\ty\r\n");
    const Cardinal started = GetTickCount();
    EXPECT_EQ(Paste(1, 1, text), Lines * 3 + 1);
    EXPECT_LT(GetTickCount() - started, 20000u) << "no work per row that grows with the grid";
    EXPECT_EQ(g.RowCount(), Lines + 1);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(Cells(1, Lines, 4, Lines), "19999|x|y|");
}

// The cells of a selection are counted beyond the integer range: 70,000 columns by as many rows
// hold more than 2^31 cells, and the count overflowed (undefined behaviour) before the paste.
TEST_F(PasteTest, ASelectionOfMoreCellsThanAnIntegerHoldsTakesThePaste)
{
    g.SetColCount(70000);
    g.SetRowCount(70000);
    Clipboard()->SetAsText(u"a\tb");
    Select(1, 1, 69999, 69999);
    g.PasteSelectionFromClipboard();
    EXPECT_EQ(Cells(1, 1, 3, 2), "a|b|./.|.|.");
}

TEST_F(PasteTest, SetSelectionAsTextStoresRawAndGrowsWithoutAsking)
{
    g.Navigation()->AllowClipboardColGrow = false;
    g.Navigation()->AllowClipboardRowGrow = false;
    g.OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
    bool asked = false;
    g.OnClipboardBeforePasteCell = [&](TObject*, Integer, Integer, String&, bool&) { asked = true; };
    std::vector<TGridRect> changed;
    g.OnCellsChanged = [&](TObject*, const TGridRect& R) { changed.push_back(R); };
    g.AddCheckBox(3, 4, false, false);
    Select(3, 4, 3, 4);
    g.SetSelectionAsText(u"a\tb\tc\r\nd\r\ne\r\n");
    EXPECT_FALSE(asked);
    EXPECT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(Cells(3, 4, 5, 6), "a|b|c/d|.|/e||");
    bool state = true;
    EXPECT_TRUE(g.GetCheckBoxState(3, 4, state) && !state) << "the raw text, not a check state";
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ((std::vector<Integer>{changed[0].Left, changed[0].Top, changed[0].Right, changed[0].Bottom}),
              (std::vector<Integer>{3, 4, 5, 6}));
}

TEST_F(PasteTest, TheFloatingFootersRowStaysBelowThePastedRows)
{
    g.FloatingFooter()->SetFooterStyle(fsFixedLastRow);
    g.FloatingFooter()->SetVisible(true);
    const Integer rows = g.RowCount();
    Paste(1, rows - 3, u"a\r\nb\r\nc");
    EXPECT_EQ(g.RowCount(), rows + 1) << "the row before the footer's asks for one more";
}

// Lines pasted past the last data row go into rows that come in above the footer rows: the
// footers stay the last rows with their texts and calculations, whether the text paste grows the
// grid, the selection's raw text does, or a paste ended by an error takes everything back.
TEST_F(PasteTest, LinesPastTheDataRowsGoAboveTheFooterRows)
{
    struct Case {
        const char* Name;
        Integer Footers;  // 0: the floating footer's row
        int Path;  // 0 the text paste, 1 the selection's raw text, 2 a paste taken back
        const char* Column;  // column 1 of every row below the header
        bool Floating = false;  // the floating footer's row below the fixed footers
    };
    const Case cases[] = {
        {"a fixed footer", 1, 0, "./././a/b/c/sum5"},
        {"two fixed footers", 2, 0, "././a/b/c/sum4/sum5"},
        {"the floating footer", 0, 0, "./././a/b/c/sum5"},
        {"a fixed footer, raw text", 1, 1, "./././a/b/c/sum5"},
        {"two fixed footers, raw text", 2, 1, "././a/b/c/sum4/sum5"},
        {"a fixed footer, taken back", 1, 2, "././././sum5"},
        {"two fixed footers, taken back", 2, 2, "./././sum4/sum5"},
        {"a fixed footer above the floating footer's row", 2, 0, "././a/b/c/sum4/sum5", true},
        {"a fixed footer above the floating footer's row, raw text", 2, 1, "././a/b/c/sum4/sum5", true},
        {"a fixed footer above the floating footer's row, taken back", 2, 2, "./././sum4/sum5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TClipGrid grid{nullptr};
        ShapeClipboardGrid(grid);
        const Integer footers = std::max(c.Footers, Integer(1));
        for (Integer r = 1; r < 6; ++r)
            grid.SetCellEx(1, r, r < 6 - footers ? String(u".") : u"sum" + IntToStr(r));
        grid.GetCellProperties(2, 5)->CalcType = acSUM;
        if (c.Footers == 0 || c.Floating) {
            grid.FloatingFooter()->SetFooterStyle(fsFixedLastRow);
            grid.FloatingFooter()->SetVisible(true);
        }
        if (c.Footers > 0) grid.SetFixedFooters(c.Footers);
        const Integer lastData = 5 - footers;
        if (c.Path == 1) {
            grid.SetSelection({1, lastData, 1, lastData});
            grid.SetSelectionAsText(u"a\r\nb\r\nc");
        } else {
            int seen = 0;
            if (c.Path == 2)
                grid.OnClipboardAfterPasteCell = [&](TObject*, Integer, Integer, const String&) {
                    if (++seen == 3) throw std::runtime_error("handler failed");
                };
            Integer cols = -1, rows = -1;
            if (c.Path == 2)
                EXPECT_THROW(grid.PasteTextAt(1, lastData, cols, rows, u"a\r\nb\r\nc"), std::runtime_error);
            else
                grid.PasteTextAt(1, lastData, cols, rows, u"a\r\nb\r\nc");
        }
        EXPECT_EQ(GridCells(grid, 1, 1, 1, grid.RowCount() - 1), c.Column);
        const TCellProperties* props = grid.GetGridObject(2, grid.RowCount() - 1);
        EXPECT_TRUE(props && props->CalcType == acSUM) << "the footer's calculation";
    }
}

// A paste that writes no cell - each target refused by the editing or the paste event - leaves
// the grid as it was, whether the selection or the save range takes it: the rows and columns
// grown or inserted for it (above a footer too) go again, and there is nothing to undo. One cell
// written keeps them, as an undo step.
TEST_F(PasteTest, APasteThatWritesNoCellLeavesTheGridAsItWas)
{
    const auto canEdit = [](std::function<bool(Integer, Integer)> May) {
        return [May](TClipGrid& G) {
            G.OnCanEditCell = [May](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = May(ACol, ARow); };
        };
    };
    const auto none = canEdit([](Integer, Integer) { return false; });
    const auto beforePaste = [](TClipGrid& G) {
        G.OnClipboardBeforePasteCell = [](TObject*, Integer, Integer, String&, bool& Allow) { Allow = false; };
    };
    struct TCase {
        const char* Name;
        std::function<void(TClipGrid&)> Refuse;
        TClipboardPasteAction Action = paReplace;
        Integer Footers = 0;
        bool SaveRange = false;  // PasteFromClipboard, not the selection's paste
        bool Kept = false;
    };
    const TCase cases[] = {
        {"every cell refused by the editing event", none},
        {"every cell refused by the paste event", beforePaste},
        {"rows inserted, every cell refused", none, paInsert},
        {"rows grown above a fixed footer, every cell refused", none, paReplace, 1},
        {"at the save range, every cell refused", none, paReplace, 0, true},
        {"one cell written", canEdit([](Integer C, Integer R) { return C == 3 && R == 4; }), paReplace, 0, false, true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TClipGrid grid{nullptr};
        ShapeClipboardGrid(grid);
        for (Integer r = 1; r < 6; ++r)
            for (Integer c = 1; c < 5; ++c) grid.SetCellEx(c, r, u".");
        if (k.Footers > 0) {
            grid.SetCellEx(1, 5, u"sum");
            grid.SetFixedFooters(k.Footers);
        }
        grid.Navigation()->ClipboardPasteAction = k.Action;
        k.Refuse(grid);
        TExtGridUndoRedo undo(nullptr);
        grid.SetUndoRedo(&undo);
        int told = 0;
        grid.OnCellsChanged = [&told](TObject*, const TGridRect&) { ++told; };
        const std::string before = GridCells(grid, 0, 0, 4, 5);
        Clipboard()->SetAsText(u"a\tb\tc\td\te\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl");
        grid.SetSelection({3, 4, 3, 4});
        if (k.SaveRange)
            grid.PasteFromClipboard();
        else
            grid.PasteSelectionFromClipboard();
        EXPECT_EQ(undo.CanUndo(), k.Kept);
        // A paste tells of the cells it changed, and of none when it wrote none (rows inserted or
        // grown and taken out again are told of as rows are).
        if (k.Kept) EXPECT_GT(told, 0);
        if (!k.Kept && k.Action != paInsert && k.Footers == 0) EXPECT_EQ(told, 0);
        if (k.Kept) {
            EXPECT_EQ(grid.RowCount(), 12);
            EXPECT_EQ(grid.ColCount(), 8);
            EXPECT_EQ(GridCells(grid, 3, 4, 4, 4), "a|.");
        } else {
            EXPECT_EQ(grid.RowCount(), 6);
            EXPECT_EQ(grid.ColCount(), 5);
            EXPECT_EQ(GridCells(grid, 0, 0, 4, 5), before);
        }
        grid.SetUndoRedo(nullptr);
    }
}

// Columns a paste grows come in before the fixed right column, which stays the grid's last with
// its texts and width (hidden or not): a paste's fields never turn it into a data column. The raw
// text writes whatever cell its fields reach; a paste taken back takes the columns out again.
TEST_F(PasteTest, ColumnsGrownForAPasteComeInBeforeTheFixedRightColumn)
{
    struct TCase {
        const char* Name;
        bool Hidden;  // the fixed right column hidden during the paste
        int Path;  // 0 the text paste, 1 the selection's raw text, 2 a paste taken back
        Integer Cols;  // every column shown again
        const char* Row1;  // columns 1 to the last of row 1
        const char* Right;  // the last column, rows 0 to 5
        bool Empty = false;  // row 1's data cells empty before the paste
    };
    const TCase cases[] = {
        {"a text paste", false, 0, 6, ".|.|a|b|t1", "t0/t1/t2/t3/t4/t5"},
        {"a text paste, the fixed right column hidden", true, 0, 7, ".|.|a|b|c|t1", "t0/t1/t2/t3/t4/t5"},
        {"the raw text", false, 1, 6, ".|.|a|b|c", "t0/c/t2/t3/t4/t5"},
        {"a paste taken back", false, 2, 5, ".|.|.|t1", "t0/t1/t2/t3/t4/t5"},
        {"a paste into empty cells taken back", false, 2, 5, "|||t1", "t0/t1/t2/t3/t4/t5", true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TClipGrid grid{nullptr};
        ShapeClipboardGrid(grid);
        for (Integer r = 0; r < 6; ++r) {
            for (Integer c = 1; c < 4; ++c) grid.SetCellEx(c, r, r > 0 && !(k.Empty && r == 1) ? u"." : u"");
            grid.SetCellEx(4, r, u"t" + IntToStr(r));
        }
        grid.SetColWidths(4, 33);
        grid.SetFixedRightCols(1);
        if (k.Hidden) grid.HideColumn(4);
        Integer cols = -1, rows = -1;
        if (k.Path == 1) {
            grid.SetSelection({3, 1, 3, 1});
            grid.SetSelectionAsText(u"a\tb\tc");
        } else if (k.Path == 2) {
            grid.OnClipboardAfterPasteCell = [](TObject*, Integer ACol, Integer, const String&) {
                if (ACol == 4) throw std::runtime_error("handler failed");
            };
            EXPECT_THROW(grid.PasteTextAt(3, 1, cols, rows, u"a\tb\tc"), std::runtime_error);
        } else {
            grid.PasteTextAt(3, 1, cols, rows, u"a\tb\tc");
        }
        grid.UnHideColumnsAll();
        ASSERT_EQ(grid.ColCount(), k.Cols);
        EXPECT_EQ(GridCells(grid, 1, 1, k.Cols - 1, 1), k.Row1);
        EXPECT_EQ(GridCells(grid, k.Cols - 1, 0, k.Cols - 1, 5), k.Right);
        EXPECT_EQ(grid.ColWidths(k.Cols - 1), 33);
        EXPECT_EQ(grid.FixedRightCols(), 1);
    }
}

}  // namespace
}  // namespace gw::test
