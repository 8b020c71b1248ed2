// The string grid's find and replace over a small table: Find per parameter, FindFirst/FindNext
// runs to the end and again from the top, the go-to, Replace counts and texts, and Search keys.
#include "grid/model/ext_string_grid.h"
#include "grid/model/show_modified.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "tests/support/fixed_right_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace gw::test {
namespace {

// Columns 0..3, rows 0..4; row 0 and column 0 fixed. Normal cells:
//        col 1     col 2     col 3
// row 1  apple     Banana    cherry
// row 2  (empty)   apple pie APPLE
// row 3  grape     <b>kiwi</b>  banana
// row 4  Apple     melon     (empty)
class ExtStringGridFind : public ::testing::Test {
protected:
    ExtStringGridFind()
    {
        g.SetColCount(4);
        g.SetRowCount(5);
        g.SetFixedCols(1);
        g.SetFixedRows(1);
        const std::vector<std::vector<const char16_t*>> rows = {
            {u"h0", u"First", u"Second", u"Third"}, {u"1", u"apple", u"Banana", u"cherry"},
            {u"2", u"", u"apple pie", u"APPLE"},    {u"3", u"grape", u"<b>kiwi</b>", u"banana"},
            {u"4", u"Apple", u"melon", u""},
        };
        for (Integer r = 0; r < 5; ++r)
            for (Integer c = 0; c < 4; ++c) g.SetGridCell(c, r, rows[size_t(r)][size_t(c)]);
    }
    THarness h;
    TExtStringGrid g{nullptr};
};

struct TFindCase {
    TPoint Start;
    const char16_t* Text;
    TFindParams Params;
    TPoint Expected;
};

TEST_F(ExtStringGridFind, FindPerParameter)
{
    const TPoint none{-1, -1};
    const std::vector<TFindCase> cases = {
        {none, u"apple", 0, {1, 1}},
        {{1, 1}, u"apple", 0, {1, 4}},
        {{1, 4}, u"apple", 0, {2, 2}},
        {none, u"apple", FindParams(fnDirectionLeftRight), {1, 1}},
        {{1, 1}, u"apple", FindParams(fnDirectionLeftRight), {2, 2}},
        {{2, 2}, u"apple", FindParams(fnDirectionLeftRight), {3, 2}},
        {none, u"apple", FindParams(fnMatchCase, fnDirectionLeftRight, fnBackward), {2, 2}},
        {none, u"Apple", FindParams(fnMatchCase), {1, 4}},
        {none, u"apple", FindParams(fnMatchFull, fnBackward), {3, 2}},
        {none, u"pie", FindParams(fnMatchStart), none},
        {none, u"pie", 0, {2, 2}},
        {none, u"kiwi", 0, {2, 3}},
        {none, u"kiwi", FindParams(fnMatchFull), none},
        {none, u"kiwi", FindParams(fnMatchFull, fnIgnoreHTMLTags), {2, 3}},
        {none, u"\"\"", 0, {1, 2}},
        {none, u"\"\"", FindParams(fnBackward), {3, 4}},
        {none, u"", 0, none},
        {none, u"Third", 0, none},
        {none, u"Third", FindParams(fnIncludeFixed), {3, 0}},
        {none, u"b*", FindParams(fnMatchRegular), {2, 1}},
        {none, u"banana", FindParams(fnFindInCurrentRow, fnDirectionLeftRight), {2, 1}},
        {none, u"banana", FindParams(fnFindInCurrentCol), none},
        {none, u"melon", FindParams(fnFindInPresetCol), {2, 4}},
        {none, u"melon", FindParams(fnFindInPresetRow), none},
    };
    g.FindCol = 2;
    g.FindRow = 3;
    for (const TFindCase& c : cases) {
        const TPoint got = g.Find(c.Start, c.Text, c.Params);
        EXPECT_EQ(got, c.Expected) << "case " << (&c - cases.data()) << " got (" << got.X << ", " << got.Y << ")";
    }
}

TEST_F(ExtStringGridFind, FindNextRunsToTheEndThenStartsAgainFromTheTop)
{
    const std::vector<TPoint> expected = {{1, 1}, {2, 2}, {3, 2}, {1, 4}, {-1, -1}, {1, 1}};
    std::vector<TPoint> got = {g.FindFirst(u"APPLE", FindParams(fnDirectionLeftRight))};
    for (size_t i = 1; i < expected.size(); ++i) got.push_back(g.FindNext());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(g.SearchCell(), (TPoint{1, 1}));
    EXPECT_FALSE(g.FindBusy());
}

TEST_F(ExtStringGridFind, FindNextInTheCurrentRowStaysInItAndEnds)
{
    g.SetRowEx(2);
    std::vector<TPoint> got = {g.FindFirst(u"", FindParams(fnFindInCurrentRow, fnDirectionLeftRight))};
    EXPECT_EQ(got[0], (TPoint{-1, -1}));
    got = {g.FindFirst(u"p", FindParams(fnFindInCurrentRow, fnDirectionLeftRight))};
    for (int i = 0; i < 3; ++i) got.push_back(g.FindNext());
    EXPECT_EQ(got, (std::vector<TPoint>{{2, 2}, {3, 2}, {-1, -1}, {2, 2}}));
}

// Find next in the current column after the user moved to another column searches that column,
// whichever side of the previous match it lies on.
TEST_F(ExtStringGridFind, FindNextInTheCurrentColumnSearchesTheColumnMovedTo)
{
    const TFindParams params = FindParams(fnFindInCurrentCol);
    g.SetRowEx(1);
    g.SetCol(3);
    EXPECT_EQ(g.FindFirst(u"a", params), (TPoint{3, 2}));
    g.SetCol(1);
    EXPECT_EQ(g.FindNext(), (TPoint{1, 1})) << "a column before the match";
    g.SetCol(2);
    EXPECT_EQ(g.FindNext(), (TPoint{2, 1})) << "a column after it";
    EXPECT_EQ(g.FindNext(), (TPoint{2, 2}));
}

TEST_F(ExtStringGridFind, AutoGotoMakesTheFoundCellCurrent)
{
    EXPECT_EQ(g.FindFirst(u"melon", FindParams(fnAutoGoto)), (TPoint{2, 4}));
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 4);
    // A match in a fixed cell is a result, but the current cell stays.
    EXPECT_EQ(g.FindFirst(u"h0", FindParams(fnAutoGoto, fnIncludeFixed)), (TPoint{0, 0}));
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 4);
}

TEST_F(ExtStringGridFind, AutoGotoLeavesTheCurrentCellOutOfEveryFixedCell)
{
    // A fixed footer row and a fixed column on the right: matches there are results, but the
    // current cell stays among the normal cells.
    g.SetFixedFooters(1);
    g.SetFixedRightCols(1);
    g.SetRowEx(1);
    g.SetCol(1);
    for (const TPoint cell : {TPoint{3, 1}, TPoint{2, 4}}) {
        g.SetGridCell(cell.X, cell.Y, u"fixed");
        EXPECT_EQ(g.FindFirst(u"fixed", FindParams(fnAutoGoto, fnIncludeFixed)), cell);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.FindFirst(u"fixed", FindParams(fnAutoGoto)), (TPoint{-1, -1})) << "not searched unless asked";
        g.SetGridCell(cell.X, cell.Y, u"");
    }
}

// The fixed right columns are the last stored ones: a hidden one leaves the shown column before it
// (real column 2, "melon" in row 4) to the search of the data cells and to the go-to.
TEST_F(ExtStringGridFind, AHiddenFixedRightColumnLeavesTheShownColumnBeforeItToTheSearch)
{
    struct Case {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        bool HiddenColumnsToo;
        TPoint Found;
    };
    const Case cases[] = {
        {"the fixed right column hidden", 1, {3}, false, {2, 4}},
        {"the fixed right column hidden, hidden columns searched", 1, {3}, true, {2, 4}},
        {"two, the last hidden: the shown one is fixed", 2, {3}, false, {-1, -1}},
        {"nothing hidden", 1, {}, false, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ArrangeFixedRight(g, c.FixedRight, c.Hidden);
        g.SetRowEx(1);
        g.SetCol(1);
        const TFindParams params =
            c.HiddenColumnsToo ? FindParams(fnAutoGoto, fnIncludeHiddenColumns) : FindParams(fnAutoGoto);
        EXPECT_EQ(g.FindFirst(u"melon", params), c.Found);
        const TPoint current = c.Found.X < 0 ? TPoint{1, 1} : c.Found;
        EXPECT_EQ(g.Col(), current.X);
        EXPECT_EQ(g.Row(), current.Y);
    }
}

TEST_F(ExtStringGridFind, AutoGotoOverHiddenColumnsAndRowsGoesToTheDisplayedCellOrStays)
{
    // Column 1 hidden: real columns 2 and 3 are displayed at 1 and 2.
    g.HideColumn(1);
    const TFindParams hiddenCols = FindParams(fnAutoGoto, fnIncludeHiddenColumns, fnDirectionLeftRight);
    EXPECT_EQ(g.FindFirst(u"melon", hiddenCols), (TPoint{2, 4}));
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.FindFirst(u"cherry", hiddenCols), (TPoint{3, 1}));
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 1);
    // A match in the hidden column is a result; no displayed cell is it.
    EXPECT_EQ(g.FindFirst(u"grape", hiddenCols), (TPoint{1, 3}));
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 1);
    g.UnHideColumnsAll();

    // Row 3 hidden: a match there is a result, and the row shown in its place is not gone to.
    g.HideRow(3);
    ASSERT_EQ(g.GetCellEx(3, 3), u"");  // the row that took its place
    EXPECT_EQ(g.FindFirst(u"banana", FindParams(fnAutoGoto, fnIncludeHiddenRows, fnDirectionLeftRight, fnMatchFull)),
              (TPoint{2, 1}));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Find({2, 1}, u"banana", FindParams(fnAutoGoto, fnIncludeHiddenRows, fnDirectionLeftRight, fnMatchFull)),
              (TPoint{3, 3}));
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 1);
}

TEST_F(ExtStringGridFind, RestrictionsOverHiddenColumnsAndRowsNameTheShownOnes)
{
    // Column 1 and row 1 hidden: the shown column 1 is real column 2 (Banana, apple pie, kiwi,
    // melon) and the shown row 1 is real row 2 ("", apple pie, APPLE). A search that includes
    // the hidden ones is still restricted to the current, preset or selected cells as shown;
    // its result names the real column (row) where it includes the hidden ones.
    g.HideColumn(1);
    g.HideRow(1);
    g.SetCol(1);
    g.SetRowEx(1);
    g.FindCol = 1;
    g.FindRow = 1;
    struct TCase {
        const char* Name;
        const char16_t* Text;
        TFindParams Params;
        TPoint Expected;
    };
    const TCase cases[] = {
        {"current column", u"melon", FindParams(fnFindInCurrentCol, fnIncludeHiddenColumns), {2, 3}},
        {"preset column", u"melon", FindParams(fnFindInPresetCol, fnIncludeHiddenColumns), {2, 3}},
        {"current column, hidden rows", u"Banana", FindParams(fnFindInCurrentCol, fnIncludeHiddenRows), {1, 1}},
        {"current row", u"apple", FindParams(fnFindInCurrentRow, fnIncludeHiddenRows, fnMatchFull), {2, 2}},
        {"preset row", u"apple", FindParams(fnFindInPresetRow, fnIncludeHiddenRows, fnMatchFull), {2, 2}},
        {"the current column left alone", u"Banana", FindParams(fnFindInCurrentCol), {-1, -1}},
    };
    for (const TCase& c : cases) EXPECT_EQ(g.Find({-1, -1}, c.Text, c.Params), c.Expected) << c.Name;
    g.SetSelection({2, 1, 2, 1});  // real column 3, real row 2: APPLE
    EXPECT_EQ(g.Find({-1, -1}, u"apple", FindParams(fnSelectedCells, fnIncludeHiddenRows, fnIncludeHiddenColumns)),
              (TPoint{3, 2}))
        << "the selected cell, not the cells beside it";
}

TEST_F(ExtStringGridFind, RowByRowScanSkipsIgnoredColumnsColumnScanDoesNot)
{
    g.IgnoreColumns()->Add(1);
    EXPECT_EQ(g.Find({-1, -1}, u"apple", FindParams(fnDirectionLeftRight)), (TPoint{2, 2}));
    EXPECT_EQ(g.Find({-1, -1}, u"apple", 0), (TPoint{1, 1}));
}

TEST_F(ExtStringGridFind, NothingIsSearchedWhenEveryRowIsFixed)
{
    // An emptied table that keeps its header row: even the fixed cells are not searched.
    g.FixedRowAlways = true;
    g.SetRowCount(1);
    ASSERT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FindFirst(u"h0", FindParams(fnIncludeFixed)), (TPoint{-1, -1}));
    g.SetRowCount(3);
    EXPECT_EQ(g.FindFirst(u"h0", FindParams(fnIncludeFixed)), (TPoint{0, 0}));
}

TEST_F(ExtStringGridFind, ReplaceCountsCellsAndReplacesEveryCase)
{
    // Counts and texts as Python's re.sub(re.escape(orig), new, text, flags=re.IGNORECASE) gives.
    EXPECT_EQ(g.Replace(u"apple", u"pear", 0), 4);
    EXPECT_EQ(g.GetGridCell(1, 1), u"pear");
    EXPECT_EQ(g.GetGridCell(2, 2), u"pear pie");
    EXPECT_EQ(g.GetGridCell(3, 2), u"pear");
    EXPECT_EQ(g.GetGridCell(1, 4), u"pear");
    EXPECT_EQ(g.GetGridCell(2, 1), u"Banana");
}

TEST_F(ExtStringGridFind, ReplaceWithMatchCaseFindsExactCellsButReplacesAnyCase)
{
    g.SetGridCell(3, 3, u"Banana BANANA banana");
    EXPECT_EQ(g.Replace(u"Banana", u"x", FindParams(fnMatchCase)), 2);
    EXPECT_EQ(g.GetGridCell(2, 1), u"x");
    EXPECT_EQ(g.GetGridCell(3, 3), u"x x x");
}

TEST_F(ExtStringGridFind, ReplaceEndsWhenTheNewTextStillMatches)
{
    // Row 1 holds "a", "A", "cherry"; column 1 holds "a", "", "grape", "Apple".
    struct TCase {
        TFindParams Params;
        Integer Expected;
    };
    const std::vector<TCase> cases = {
        {FindParams(fnFindInCurrentRow, fnDirectionLeftRight), 2},
        {FindParams(fnFindInCurrentRow, fnDirectionLeftRight, fnBackward), 2},
        {FindParams(fnFindInCurrentRow), 2},
        {FindParams(fnFindInCurrentCol), 3},
        {FindParams(fnFindInCurrentCol, fnDirectionLeftRight), 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Params);
        g.SetGridCell(1, 1, u"a");
        g.SetGridCell(2, 1, u"A");
        g.SetRowEx(1);
        g.SetCol(1);
        EXPECT_EQ(g.Replace(u"a", u"aa", c.Params), c.Expected);
        EXPECT_EQ(g.GetGridCell(1, 1), u"aa");
    }
}

// A find that ignores mark-up matches the text between the tags; its replacement keeps the tags,
// which hold the search text too here.
TEST_F(ExtStringGridFind, ReplaceIgnoringMarkupLeavesTheTagsWhole)
{
    g.SetGridCell(1, 2, u"<font color=\"red\">red</font> apple");
    EXPECT_EQ(g.Replace(u"red", u"green", FindParams(fnIgnoreHTMLTags)), 1);
    EXPECT_EQ(g.GetGridCell(1, 2), u"<font color=\"red\">green</font> apple");
    EXPECT_EQ(g.Replace(u"b", u"c", FindParams(fnIgnoreHTMLTags)), 2) << "kiwi's <b> holds no text";
    EXPECT_EQ(g.GetGridCell(2, 3), u"<b>kiwi</b>");
    EXPECT_EQ(g.GetGridCell(3, 3), u"canana");
}

// A highlighted cell holds its text escaped between the highlight's tags and shows the text it
// held: a find that ignores mark-up finds it by that text, and a replace writes it without the
// highlight, which no longer fits it.
TEST_F(ExtStringGridFind, HighlightedCellsAreFoundAndReplacedByTheTextTheyShow)
{
    g.SetGridCell(1, 2, u"R&D <lab>");
    g.SetGridCell(3, 4, u"r&d");
    g.HilightInGrid(false, u"r&d");
    ASSERT_NE(g.GetGridCell(1, 2), u"R&D <lab>") << "highlighted";
    ASSERT_NE(g.GetGridCell(3, 4), u"r&d");
    const TFindParams ignoreTags = FindParams(fnIgnoreHTMLTags);
    EXPECT_EQ(g.FindFirst(u"R&D", ignoreTags), (TPoint{1, 2}));
    EXPECT_EQ(g.FindNext(), (TPoint{3, 4}));
    EXPECT_EQ(g.FindFirst(u"r&d", FindParams(fnIgnoreHTMLTags, fnMatchFull)), (TPoint{3, 4}));
    EXPECT_EQ(g.FindFirst(u"R&D", 0), (TPoint{-1, -1})) << "the mark-up itself is searched without the flag";
    EXPECT_EQ(g.Replace(u"R&D", u"Q&A", ignoreTags), 2);
    EXPECT_EQ(g.GetGridCell(1, 2), u"Q&A <lab>");
    EXPECT_EQ(g.GetGridCell(3, 4), u"Q&A");
}

// Going to a match narrows the selection to it: the runs that continue from it search the cells
// selected first, until the selection is changed otherwise.
TEST_F(ExtStringGridFind, FindInTheSelectionWithGoToGoesOnOverTheCellsSelectedFirst)
{
    const TGridRect selected{1, 1, 2, 3};
    for (const TFindParams params :
         {FindParams(fnSelectedCells, fnAutoGoto), FindParams(fnSelectedCells, fnAutoGoto, fnDirectionLeftRight),
          FindParams(fnSelectedCells, fnAutoGoto, fnBackward)}) {
        SCOPED_TRACE(params);
        g.SetSelection(selected);
        std::vector<TPoint> expected, got;
        for (TPoint p = g.Find({-1, -1}, u"a", TFindParams(params & ~FindParam(fnAutoGoto))); p != TPoint{-1, -1};
             p = g.Find(p, u"a", TFindParams(params & ~FindParam(fnAutoGoto))))
            expected.push_back(p);
        ASSERT_EQ(expected.size(), 4u) << "apple, grape, Banana, apple pie";
        for (TPoint p = g.FindFirst(u"a", params); p != TPoint{-1, -1}; p = g.FindNext()) {
            got.push_back(p);
            EXPECT_EQ(g.Col(), p.X);
            EXPECT_EQ(g.Row(), p.Y);
            ASSERT_LE(got.size(), expected.size());
        }
        EXPECT_EQ(got, expected);
    }
    g.SetSelection(selected);
    EXPECT_EQ(g.FindFirst(u"a", FindParams(fnSelectedCells, fnAutoGoto)), (TPoint{1, 1}));
    g.SetSelection({3, 1, 3, 4});
    EXPECT_EQ(g.FindNext(), (TPoint{3, 2})) << "the selection made since: cherry, APPLE";
    g.SetSelection(selected);
    EXPECT_EQ(g.Replace(u"p", u"q", FindParams(fnSelectedCells, fnAutoGoto)), 3);
    EXPECT_EQ(g.GetGridCell(1, 1), u"aqqle");
    EXPECT_EQ(g.GetGridCell(1, 3), u"graqe");
    EXPECT_EQ(g.GetGridCell(2, 2), u"aqqle qie");
    EXPECT_EQ(g.GetGridCell(3, 2), u"APPLE") << "outside the selection";
}

TEST_F(ExtStringGridFind, AMergedRangeIsFoundAndReplacedByTheTextItShows)
{
    // Column 1, rows 1..2 merged: the range shows "apple"; the covered cell keeps the text it
    // had before the merge ("apple core"), which nobody sees. Column 3, rows 3..4 merged: the
    // range shows "banana" over an empty covered cell.
    g.SetGridCell(1, 2, u"apple core");
    g.MergeCells(1, 1, 1, 2);
    g.MergeCells(3, 3, 1, 2);
    ASSERT_EQ(g.GetCellEx(1, 2), u"apple");
    EXPECT_EQ(g.FindFirst(u"core", 0), (TPoint{-1, -1}));
    EXPECT_EQ(g.FindFirst(u"\"\"", FindParams(fnBackward)), (TPoint{-1, -1})) << "no empty cell is shown";
    struct TCase {
        const char* Name;
        TFindParams Params;
    };
    const TCase cases[] = {
        {"displayed rows", 0},
        {"hidden rows included", FindParams(fnIncludeHiddenRows)},
        {"hidden columns included", FindParams(fnIncludeHiddenColumns)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TPoint> found = {g.FindFirst(u"apple", c.Params)};
        while (found.back() != TPoint{-1, -1}) found.push_back(g.FindNext());
        EXPECT_EQ(found, (std::vector<TPoint>{{1, 1}, {1, 4}, {2, 2}, {3, 2}, {-1, -1}})) << "the range once";
        EXPECT_EQ(g.Replace(u"apple", u"pear", c.Params), 4);
        EXPECT_EQ(g.GetCellEx(1, 2), u"pear") << "the range shows its own new text";
        EXPECT_EQ(g.GetGridCell(1, 2), u"apple core");
        for (const TPoint& cell : {TPoint{1, 1}, TPoint{1, 4}, TPoint{2, 2}, TPoint{3, 2}})
            g.SetGridCell(cell.X, cell.Y, u"apple");
    }
}

// Over hidden rows a merge's piece is left to its base while the merge would cover it once
// shown; a piece whose base row went is a cell of its own, found by its own text though hidden.
TEST_F(ExtStringGridFind, AHiddenPieceIsFoundByItsOwnTextOnlyOnceItsBaseWent)
{
    const TFindParams hidden = FindParams(fnIncludeHiddenRows);
    g.SetGridCell(1, 2, u"apple core");
    g.MergeCells(1, 1, 1, 2);  // column 1, rows 1..2: the range shows "apple"
    g.SetGridCell(2, 4, u"melon seed");
    g.MergeCells(2, 3, 1, 2);  // column 2, rows 3..4: the range shows "<b>kiwi</b>"
    g.HideRow(2);
    EXPECT_EQ(g.FindFirst(u"core", hidden), (TPoint{-1, -1})) << "covered by its base in the row above";
    g.HideRow(3);
    EXPECT_EQ(g.FindFirst(u"seed", hidden), (TPoint{2, 4})) << "shown without its base, it shows its own text";
    g.HideRow(4);
    EXPECT_EQ(g.FindFirst(u"seed", hidden), (TPoint{-1, -1})) << "covered by its hidden base";
    EXPECT_EQ(g.FindFirst(u"kiwi", hidden), (TPoint{2, 3})) << "the hidden base";
    g.UnHideRowsAll();
    // The base row of the first merge goes: its piece now shows, and is found, by its own text.
    g.RemoveRows(1, 1);
    ASSERT_EQ(g.GetCellEx(1, 1), u"apple core");
    EXPECT_EQ(g.FindFirst(u"core", hidden), (TPoint{1, 1}));
    g.HideRow(1);
    EXPECT_EQ(g.FindFirst(u"core", hidden), (TPoint{1, 1})) << "hidden, still a cell of its own";
    EXPECT_EQ(g.Replace(u"core", u"pip", hidden), 1);
    EXPECT_EQ(g.GetAllGridCells(1, 1), u"apple pip");
}

TEST_F(ExtStringGridFind, ReplaceMarksTheRealRowItChangedWithRowsHidden)
{
    // Row 1 hidden: real row 4 (melon) is shown as row 3. The modified marks are kept by real
    // row, as painting reads them; a replace in the hidden row marks it for when it shows again.
    g.ShowModified()->Enabled = true;
    g.HideRow(1);
    EXPECT_EQ(g.Replace(u"melon", u"lemon", FindParams(fnIncludeHiddenRows)), 1);
    EXPECT_TRUE(g.GetRowModified(4));
    EXPECT_FALSE(g.GetRowModified(3));
    EXPECT_EQ(g.Replace(u"grape", u"fig", 0), 1) << "found at shown row 2, real row 3";
    EXPECT_TRUE(g.GetRowModified(3));
    EXPECT_FALSE(g.GetRowModified(2));
    EXPECT_EQ(g.Replace(u"cherry", u"plum", FindParams(fnIncludeHiddenRows)), 1);
    EXPECT_EQ(g.GetCellsEx(3, 1), u"plum");
    EXPECT_TRUE(g.GetRowModified(1));
    g.UnHideRowsAll();
    for (Integer r = 1; r <= 4; ++r) EXPECT_EQ(g.GetRowModified(r), r != 2) << "row " << r;
}

// What a display hook adds to a cell is shown, never stored: a replace writes the cell's own
// text with the occurrences replaced, over hidden rows as over shown ones.
TEST_F(ExtStringGridFind, ReplaceWritesTheStoredTextNotWhatTheDisplayHookAdds)
{
    g.OnGetDisplText = [](TObject*, Integer, Integer ARow, String& Value) {
        if (ARow > 0 && !Value.empty()) Value += u" kg";
    };
    g.HideRow(1);  // apple, Banana, cherry
    for (const TFindParams params : {TFindParams(0), FindParams(fnIncludeHiddenRows)}) {
        SCOPED_TRACE(params);
        EXPECT_EQ(g.Replace(u"apple", u"pear", params), HasFindParam(params, fnIncludeHiddenRows) ? 4 : 3);
        EXPECT_EQ(g.GetAllGridCells(2, 2), u"pear pie");
        EXPECT_EQ(g.GetAllGridCells(3, 2), u"pear");
        EXPECT_EQ(g.GetAllGridCells(1, 4), u"pear");
        EXPECT_EQ(g.GetAllGridCells(1, 1), HasFindParam(params, fnIncludeHiddenRows) ? u"pear" : u"apple");
        for (const TPoint cell : {TPoint{1, 1}, TPoint{2, 2}, TPoint{3, 2}, TPoint{1, 4}})
            g.SetAllGridCells(cell.X, cell.Y, cell == TPoint{2, 2} ? u"apple pie" : u"apple");
    }
}

TEST_F(ExtStringGridFind, SearchLooksUpAKeyAtTheStartOfTheSortColumn)
{
    for (Integer r = 1; r < 5; ++r)
        g.SetGridCell(2, r, std::vector<const char16_t*>{u"Alpha", u"<i>be</i>ta", u"Gamma", u"bet"}[size_t(r - 1)]);
    // Without a sort column shown: the first normal column (apple, "", grape, Apple).
    EXPECT_EQ(g.Search(u"GR"), 3);
    EXPECT_EQ(g.Search(u"AP"), 1);
    EXPECT_EQ(g.Search(u"ap"), -1);
    EXPECT_EQ(g.Search(u"BE"), -1);
    g.SortSettings()->SetShow(true);
    g.SortSettings()->Column = 2;
    EXPECT_EQ(g.Search(u"BE"), 2);
    EXPECT_EQ(g.Search(u"BETA"), 2);
    EXPECT_EQ(g.Search(u"BETAX"), -1);
    g.SortSettings()->Column = -1;
    EXPECT_EQ(g.Search(u"AP"), -1);
    g.SetRowCount(1);
    EXPECT_EQ(g.Search(u""), -1);
}

// The footer rows hold totals, not keys: a key only the footer starts with is not found, so the
// type-to-find never makes a footer row current; the last normal row is still looked at.
TEST_F(ExtStringGridFind, SearchLeavesTheFooterRowsOut)
{
    g.SetRowCount(7);
    g.SetFixedFooters(2);
    g.SetGridCell(1, 4, u"Apricot");
    g.SetGridCell(1, 5, u"Subtotal");
    g.SetGridCell(1, 6, u"Total");
    EXPECT_EQ(g.Search(u"APR"), 4) << "the last normal row";
    EXPECT_EQ(g.Search(u"SUB"), -1);
    EXPECT_EQ(g.Search(u"TOTAL"), -1);
    g.SetFixedFooters(0);
    EXPECT_EQ(g.Search(u"TOTAL"), 6) << "a normal row again";
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A match in a row that a contracted node hides: the go-to opens the nodes that hide it (the
// outer one first) and makes the row current; the result stays the real row.
TEST(ExtStringGridFindNodes, AutoGotoOpensTheNodesThatHideTheFoundRow)
{
    THarness h;
    struct TNode {
        Integer Row, Span;
    };
    struct TCase {
        const char* Name;
        std::vector<TNode> Nodes;  // added in this order, contracted from the last
        Integer Found;  // real row of the match
        Integer ShownAt;  // its row once shown
    };
    const TCase cases[] = {
        {"after plain rows, in the first of two nodes", {{4, 3}, {7, 2}}, 5, 5},
        {"in the second node", {{4, 3}, {7, 2}}, 8, 6},
        {"in a node inside a node", {{2, 5}, {3, 2}}, 4, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid g{nullptr};
        g.SetColCount(2);
        g.SetRowCount(10);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetGridCell(1, c.Found, u"needle");
        for (const TNode& n : c.Nodes) g.AddNode(n.Row, n.Span);
        for (auto n = c.Nodes.rbegin(); n != c.Nodes.rend(); ++n) g.ContractNode(n->Row);
        ASSERT_TRUE(g.IsHiddenRow(c.Found));
        EXPECT_EQ(g.FindFirst(u"needle", FindParams(fnAutoGoto, fnIncludeHiddenRows)), (TPoint{1, c.Found}));
        EXPECT_FALSE(g.IsHiddenRow(c.Found));
        EXPECT_EQ(g.Row(), c.ShownAt);
        EXPECT_EQ(g.GetCellEx(1, g.Row()), u"needle");
    }
}

// A tall grid in a short window: the go-to of Find also scrolls one row further, FindWide's not.
TEST(ExtStringGridFindScroll, FindKeepsTheFoundRowOffTheBottomLineFindWideDoesNot)
{
    THarness h;
    auto make = [](TExtStringGrid& g) {
        g.SetBounds(0, 0, 300, 150);
        g.SetColCount(3);
        g.SetRowCount(60);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetGridCell(1, 40, u"needle");
    };
    TExtStringGrid plain{nullptr};
    make(plain);
    ASSERT_GT(plain.VisibleRowCount(), 1);
    ASSERT_LT(plain.VisibleRowCount() + 1, 60);
    plain.SetRowEx(40);
    const Integer scrolledTo = plain.TopRow();
    ASSERT_GT(scrolledTo, 1);

    TExtStringGrid found{nullptr};
    make(found);
    EXPECT_EQ(found.Find({-1, -1}, u"needle", FindParams(fnAutoGoto)), (TPoint{1, 40}));
    EXPECT_EQ(found.Row(), 40);
    EXPECT_EQ(found.TopRow(), scrolledTo + 1);

    TExtStringGrid wide{nullptr};
    make(wide);
    EXPECT_EQ(wide.FindWide({-1, -1}, u"needle", FindParams(fnAutoGoto)), (TPoint{1, 40}));
    EXPECT_EQ(wide.TopRow(), scrolledTo);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The export notifications of a run: start, one per tested cell with its row, and the end state.
class TNotifiedGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    void ExportNotification(TGridExportState AState, Integer ARow) override { Seen.push_back({AState, ARow}); }
    std::vector<std::pair<TGridExportState, Integer>> Seen;
};

TEST(ExtStringGridFindNotify, RunReportsStartEachTestedRowAndItsEnd)
{
    THarness h;
    TNotifiedGrid g{nullptr};
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetGridCell(2, 1, u"x");
    EXPECT_EQ(g.FindFirst(u"x", FindParams(fnDirectionLeftRight)), (TPoint{2, 1}));
    using S = std::vector<std::pair<TGridExportState, Integer>>;
    EXPECT_EQ(g.Seen, (S{{esExportStart, -1}, {esExportNewRow, 1}, {esExportNewRow, 1}, {esExportFail, -1}}));
    g.Seen.clear();
    EXPECT_EQ(g.FindNext(), (TPoint{-1, -1}));
    EXPECT_EQ(g.Seen, (S{{esExportStart, -1}, {esExportNewRow, 2}, {esExportNewRow, 2}, {esExportDone, -1}}));
}

// With every data row (or every normal column) hidden, the base grid keeps the user's fixed row
// (column) with its count taken down: it is still no cell to search, replace in or highlight
// (a Replace after a filter that hid every row rewrote the column captions; with every normal
// column hidden, the row labels).
TEST_F(ExtStringGridFind, WithEveryRowOrColumnHiddenTheFixedCellsStayOutOfTheSearch)
{
    struct Case {
        const char* Name;
        const char16_t* Text;  // held by a fixed cell alone
        std::function<void()> Hide;
        std::function<void()> ShowAgain;
    };
    const Case cases[] = {
        {"every row hidden", u"i", [&] { g.HideRows(1, 4); }, [&] { g.UnHideRowsAll(); }},
        {"every normal column hidden", u"2", [&] { g.HideColumns(1, 3); }, [&] { g.UnHideColumnsAll(); }},
    };
    for (const Case& c : cases) {
        c.Hide();
        EXPECT_EQ(g.FindFirst(c.Text, 0), (TPoint{-1, -1})) << c.Name;
        EXPECT_EQ(g.Replace(c.Text, u"#", 0), 0) << c.Name;
        g.HilightInGrid(false, false, c.Text);
        c.ShowAgain();
        const char16_t* captions[] = {u"h0", u"First", u"Second", u"Third"};
        for (Integer col = 0; col < 4; ++col) EXPECT_EQ(g.GetGridCell(col, 0), captions[col]) << c.Name;
        for (Integer row = 1; row < 5; ++row) EXPECT_EQ(g.GetGridCell(0, row), IntToStr(row)) << c.Name;
    }
}

// FindFirst and FindNext over random tables with hidden rows and columns (at times every one of
// them) run through the matching cells of the range in scan order, each once, as worked out here
// from the stored texts: row by row or column by column, forward or backward, the fixed and the
// hidden ones among them when asked (hidden ones by real index), with case or without, at the
// start, whole, or anywhere.
TEST(ExtStringGridFindModel, FindNextRunsThroughTheMatchingCellsInScanOrder)
{
    THarness h;
    const std::vector<String> pool = {u"abc", u"ABC", u"xabc", u"ab", u"", u"b a", u"Ab", u"cab"};
    const std::vector<String> searches = {u"ab", u"AB", u"abc", u"\"\"", u"b"};
    const TFindParameters optional[] = {fnMatchCase,          fnMatchFull,   fnMatchStart,
                                        fnDirectionLeftRight, fnBackward,    fnIncludeHiddenColumns,
                                        fnIncludeHiddenRows,  fnIncludeFixed};
    std::mt19937 random(3771);
    for (int round = 0; round < 400; ++round) {
        TExtStringGrid grid(nullptr);
        const Integer cols = 2 + Integer(random() % 4), rows = 2 + Integer(random() % 5);
        grid.SetColCount(cols);
        grid.SetRowCount(rows);
        grid.SetFixedCols(1);
        const Integer fixedRows = Integer(random() % 2);
        grid.SetFixedRows(fixedRows);
        for (Integer c = 0; c < cols; ++c)
            for (Integer r = 0; r < rows; ++r) grid.SetGridCell(c, r, pool[random() % pool.size()]);
        std::vector<bool> hiddenCol(size_t(cols), false), hiddenRow(size_t(rows), false);
        for (Integer c = cols - 1; c >= 1; --c)
            if (random() % 4 == 0) hiddenCol[size_t(c)] = true;
        for (Integer r = rows - 1; r >= fixedRows; --r)
            if (random() % 3 == 0) hiddenRow[size_t(r)] = true;
        for (Integer c = cols - 1; c >= 1; --c)
            if (hiddenCol[size_t(c)]) grid.HideColumn(c);
        for (Integer r = rows - 1; r >= fixedRows; --r)
            if (hiddenRow[size_t(r)]) grid.HideRow(r);
        TFindParams params = 0;
        for (const TFindParameters p : optional)
            if (random() % 2) params |= FindParam(p);
        const String search = searches[random() % searches.size()];
        // The real cells of the range in scan order.
        const bool allCols = HasFindParam(params, fnIncludeHiddenColumns);
        const bool allRows = HasFindParam(params, fnIncludeHiddenRows);
        const bool fixed = HasFindParam(params, fnIncludeFixed);
        std::vector<Integer> realCols, realRows;
        for (Integer c = fixed ? 0 : 1; c < cols; ++c)
            if (allCols || !hiddenCol[size_t(c)]) realCols.push_back(c);
        for (Integer r = fixed ? 0 : fixedRows; r < rows; ++r)
            if (allRows || !hiddenRow[size_t(r)]) realRows.push_back(r);
        const auto matches = [&](String Text) {
            String s = search;
            if (!HasFindParam(params, fnMatchCase)) {
                Text = AnsiUpperCase(Text);
                s = AnsiUpperCase(s);
            }
            if (s == u"\"\"") return Text.empty();
            const size_t at = Text.find(s);
            if (at == String::npos || (HasFindParam(params, fnMatchStart) && at != 0)) return false;
            return !HasFindParam(params, fnMatchFull) || Text == s;
        };
        // Found cells as Find answers them: the column displayed unless hidden ones are searched,
        // the row displayed unless hidden ones are.
        std::vector<TPoint> expected;
        const auto visit = [&](Integer C, Integer R) {
            const Integer c = realCols[size_t(C)], r = realRows[size_t(R)];
            if (!matches(grid.GetAllGridCells(c, r))) return;
            expected.push_back({allCols ? c : grid.DisplColIndex(c), allRows ? r : grid.DisplRowIndex(r)});
        };
        const Integer nc = Integer(realCols.size()), nr = Integer(realRows.size());
        const bool back = HasFindParam(params, fnBackward);
        const bool byRows = HasFindParam(params, fnDirectionLeftRight);
        const Integer outer = byRows ? nr : nc, inner = byRows ? nc : nr;
        for (Integer o = 0; o < outer; ++o)
            for (Integer i = 0; i < inner; ++i) {
                const Integer oo = back ? outer - 1 - o : o, ii = back ? inner - 1 - i : i;
                if (byRows)
                    visit(ii, oo);
                else
                    visit(oo, ii);
            }
        std::vector<TPoint> found;
        for (TPoint p = grid.FindFirst(search, params); p != TPoint{-1, -1} && found.size() < 100; p = grid.FindNext())
            found.push_back(p);
        ASSERT_EQ(found.size(), expected.size()) << "round " << round << " params " << params;
        for (size_t k = 0; k < found.size(); ++k) {
            ASSERT_EQ(found[k].X, expected[k].X) << "round " << round << " params " << params << " match " << k;
            ASSERT_EQ(found[k].Y, expected[k].Y) << "round " << round << " params " << params << " match " << k;
        }
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A preset column or row outside the grid (as an application may leave it) or a sort column
// outside it: nothing is found and no cell outside the grid is read.
TEST_F(ExtStringGridFind, APresetOrSortColumnOutsideTheGridFindsNothing)
{
    const TFindParams hidden = FindParam(fnIncludeHiddenColumns) | FindParam(fnIncludeHiddenRows);
    const struct {
        Integer FindCol, FindRow;
        TFindParams Params;
    } cases[] = {
        {9, 1, FindParam(fnFindInPresetCol)},
        {-1, 1, FindParam(fnFindInPresetCol)},
        {9, 1, FindParam(fnFindInPresetCol) | hidden},
        {1, 9, FindParam(fnFindInPresetRow)},
        {1, -3, FindParam(fnFindInPresetRow) | FindParam(fnAutoGoto)},
        {1, 9, FindParam(fnFindInPresetRow) | FindParam(fnDirectionLeftRight) | hidden},
    };
    for (const auto& c : cases) {
        g.FindCol = c.FindCol;
        g.FindRow = c.FindRow;
        EXPECT_EQ(g.Find({-1, -1}, u"apple", c.Params), (TPoint{-1, -1})) << c.FindCol << "," << c.FindRow;
        EXPECT_EQ(g.Find({-1, -1}, u"apple", c.Params | FindParam(fnBackward)), (TPoint{-1, -1}));
    }
    EXPECT_EQ(g.Row(), 1);
    g.SortSettings()->SetShow(true);
    g.SortSettings()->Column = 9;
    EXPECT_EQ(g.Search(u"AP"), -1);
}

}  // namespace
}  // namespace gw::test
