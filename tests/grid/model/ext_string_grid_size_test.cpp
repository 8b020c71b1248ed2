// The string grid's sizes from its contents: column width margins and limits, the columns spread
// over the control, rows sized for lines, the control fitted to its cells, numbering, exchanges.
// Text measuring belongs to the painting room: the column cases here measure no cell (the fixed
// rows decide and there are none), so only the margins, limits and hooks show; wrapped rows are
// set against DrawText's measure of each cell.
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/column_size.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/system_metrics.h"
#include "tests/support/fixed_right_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace gw::test {
namespace {

class SizedGrid : public TExtStringGrid {
public:
    SizedGrid() : TExtStringGrid(nullptr) {}
    using TExtStringGrid::IsFixed;
    std::vector<std::pair<TGridExportState, Integer>> Progress;

protected:
    void ExportNotification(TGridExportState AState, Integer ARow) override { Progress.push_back({AState, ARow}); }
};

// Fewer than Most words drawn from Words with Next, joined by Joints drawn likewise.
template <class Next, std::size_t W, std::size_t J>
String RandomWords(Next& Draw, const char16_t* const (&Words)[W], const char16_t* const (&Joints)[J], uint32_t Most)
{
    String text;
    for (uint32_t n = Draw() % Most; n > 0; --n) {
        text += Words[Draw() % W];
        if (n > 1) text += Joints[Draw() % J];
    }
    return text;
}

class ExtStringGridSize : public ::testing::Test {
protected:
    THarness h;
    SizedGrid g;

    std::vector<Integer> Widths()
    {
        std::vector<Integer> widths;
        for (Integer c = 0; c < g.ColCount(); ++c) widths.push_back(g.ColWidths(c));
        return widths;
    }
    void SetWidths(const std::vector<Integer>& Widths)
    {
        g.SetColCount(Integer(Widths.size()));
        for (size_t c = 0; c < Widths.size(); ++c) g.SetColWidths(Integer(c), Widths[c]);
    }
};

TEST_F(ExtStringGridSize, AColumnWithoutMeasuredCellsTakesItsMarginsWithinTheLimits)
{
    g.SetFixedRows(0);
    g.ColumnSize()->Rows = arFixed;
    g.SetColWidths(1, 64);
    g.AutoSizeCol(1);
    EXPECT_EQ(g.ColWidths(1), 2 * 2 + 2 * (1 + 1)) << "XYOffset on both sides and the line margins";
    g.XYOffsetTopLeftOnly = true;
    g.AutoSizeCol(1, 5);
    EXPECT_EQ(g.ColWidths(1), 2 + 4 + 5) << "one offset, then the padding";
    g.SizeGrowOnly = true;
    g.AutoSizeCol(1);
    EXPECT_EQ(g.ColWidths(1), 11) << "grow only keeps the wider column";
    g.SizeGrowOnly = false;
    g.MinColWidth = 30;
    g.AutoSizeCol(1);
    EXPECT_EQ(g.ColWidths(1), 30);
    g.MaxColWidth = 30;
    g.AutoSizeCol(1);
    EXPECT_EQ(g.ColWidths(1), 6) << "equal limits are no limits";
    g.OnUpdateColumnSize = [](TObject*, Integer ACol, Integer& AWidth) { AWidth += 100 * ACol; };
    g.AutoSizeCol(1);
    EXPECT_EQ(g.ColWidths(1), 106) << "the hook sees the width before it is set";
}

// The sort indicator's room goes to the column that shows it: the sort column is a real one, and
// past a hidden column it shows at another displayed index.
TEST_F(ExtStringGridSize, TheSortIndicatorsRoomGoesToTheSortedColumnPastAHiddenOne)
{
    g.SetColCount(6);
    g.SetRowCount(3);
    g.ColumnSize()->Rows = arFixed;
    g.SortSettings()->Column = 3;
    g.HideColumn(1);
    const auto widths = [&](bool Shown) {
        g.SortSettings()->SetShow(Shown);
        std::vector<Integer> w;
        for (Integer c = 1; c < g.ColCount(); ++c) {
            g.AutoSizeCol(c);
            w.push_back(g.ColWidths(c));
        }
        return w;
    };
    const std::vector<Integer> plain = widths(false);
    std::vector<Integer> sorted = plain;
    sorted[size_t(g.DisplColIndex(3) - 1)] += 10;
    EXPECT_EQ(widths(true), sorted) << "displayed column 2 shows the real column 3";
    // The filter button's room likewise, for the column the program gives a filter.
    g.SetFilterDropDownAuto(true);
    std::vector<Integer> asked;
    g.OnGetColumnFilter = [&](TObject*, Integer Column, TStrings* Filter) {
        asked.push_back(Column);
        Filter->Clear();  // the values collected from the rows: the handler alone decides
        if (Column == 3) Filter->Add(u"x");
    };
    std::vector<Integer> filtered = widths(false);
    EXPECT_EQ(asked, (std::vector<Integer>{2, 3, 4, 5})) << "asked by real column";
    std::vector<Integer> expected = plain;
    expected[size_t(g.DisplColIndex(3) - 1)] += 12;
    EXPECT_EQ(filtered, expected);
}

TEST_F(ExtStringGridSize, AutoSizeFitsTheNormalColumnsWithItsPadding)
{
    g.SetFixedRows(0);
    g.SetFixedCols(1);
    g.SetFixedRightCols(1);
    g.ColumnSize()->Rows = arFixed;
    SetWidths({50, 50, 50, 50, 50});
    g.SetAutoSize(true);
    EXPECT_TRUE(g.AutoSize());
    EXPECT_EQ(Widths(), (std::vector<Integer>{50, 18, 18, 18, 50}));
    g.AutoSizeColumns(true, 0);
    EXPECT_EQ(Widths(), (std::vector<Integer>{8, 8, 8, 8, 8}));
}

TEST_F(ExtStringGridSize, AutoFitSpreadsTheColumnsOverTheControl)
{
    g.SetRowCount(2);
    ASSERT_EQ(g.Width(), 400);
    // Normal columns 100 and 50 share 400 - 50 - 4 (border) with 2 lines between them:
    // f = 344 / 150, widths 229 and 115, the rest 2 to the widest.
    SetWidths({50, 100, 50});
    g.SetFixedCols(1);
    g.AutoFitColumns(false);
    EXPECT_EQ(Widths(), (std::vector<Integer>{50, 231, 115}));
    g.AutoFitColumns(false);
    EXPECT_EQ(Widths(), (std::vector<Integer>{50, 231, 115})) << "columns that fill the room stay";
    // All columns: 400 - 4 less 2 lines and the fixed line: 131 each, the rest 3 to the first.
    SetWidths({100, 100, 100});
    g.SetFixedCols(1);
    g.AutoFitColumns(true);
    EXPECT_EQ(Widths(), (std::vector<Integer>{134, 131, 131}));
    // Rows beyond the view bring the vertical scroll bar's width out of the room.
    const Integer sb = GetSystemMetrics(SM_CXVSCROLL);
    g.SetRowCount(100);
    SetWidths({100, 100, 100});
    g.SetFixedCols(1);
    g.AutoFitColumns(false);
    EXPECT_EQ(g.ColWidths(1) + g.ColWidths(2), 400 - 100 - 4 - sb);
    g.SetRowCount(2);
    g.SetScrollBarAlways(saVert);
    SetWidths({10});
    g.AutoFitColumns(false);
    EXPECT_EQ(g.ColWidths(0), 400 - sb - 5) << "one column";
}

TEST_F(ExtStringGridSize, RowsTakeTheirLinesHeight)
{
    TBitmap measure;
    measure.Canvas()->SetFont(g.Font());
    const Integer gh = measure.Canvas()->TextHeight(u"gh");
    ASSERT_GT(gh, 0);
    g.SetRowHeightForLines(2, 2, 3);
    EXPECT_EQ(g.RowHeights(2), 3 + 2 * (gh + gh / 8));
    g.SetColCount(3);
    g.SetCells(1, 3, u"a\rb\rc");
    EXPECT_EQ(g.MaxLinesInRow(3), 1) << "without Multilinecells every row has one line";
    g.Multilinecells = true;
    EXPECT_EQ(g.MaxLinesInRow(3), 3);
    g.SetWordWrap(false);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.AutoSizeRows(false, 0);
    EXPECT_EQ(g.RowHeights(3), 3 * (gh + gh / 8));
    EXPECT_EQ(g.RowHeights(1), gh + gh / 8);
    using P = std::pair<TGridExportState, Integer>;
    EXPECT_EQ(g.Progress,
              (std::vector<P>{{esExportStart, -1},
                              {esExportNextRow, 1},
                              {esExportNextRow, 2},
                              {esExportNextRow, 3},
                              {esExportDone, -1}}));
}

// With word wrap each cell's text is wrapped in its own font in the room its column leaves it
// (the column less the offsets and two pixels each side), as DrawText lays it out: random texts
// with and without spaces, line breaks of every kind, words wider than the column and empty
// cells, fonts per cell, column widths, a fixed column in the fixed font. The rows lie far beyond
// the control's client, where a cell has no client rectangle: they wrap in their columns all the
// same.
TEST_F(ExtStringGridSize, WrappedRowsTakeTheLinesOfTheirTextsInTheirColumns)
{
    const char16_t* const words[] = {u"a", u"grid", u"wrapped", u"Unbreakablewordhere", u"12.50", u"\u00e9t\u00e9",
                                     u"\u65e5\u672c\u8a9e"};
    const char16_t* const joints[] = {u" ", u" ", u"  ", u"\r", u"\n", u"\r\n", u""};
    uint32_t seed = 4711;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    g.SetColCount(5);
    g.SetRowCount(200);
    g.SetFixedRows(1);
    g.Multilinecells = next() % 2 == 0;
    ASSERT_TRUE(g.WordWrap()) << "the default";
    for (Integer c = 0; c < g.ColCount(); ++c) g.SetColWidths(c, 20 + Integer(next() % 130));
    for (Integer r = 1; r < g.RowCount(); ++r)
        for (Integer c = 0; c < g.ColCount(); ++c) {
            g.SetCells(c, r, RandomWords(next, words, joints, 6));
            if (next() % 4 == 0) g.SetFontSizes(c, r, 6 + Integer(next() % 12));
            if (next() % 6 == 0) g.SetFontNames(c, r, next() % 2 ? u"Courier New" : u"Times New Roman");
        }
    g.AutoSizeRows(false, 0);

    // Each cell measured alone, as DrawText calculates it.
    TBitmap measure;
    TCanvas& canvas = *measure.Canvas();
    const Cardinal format = DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;
    Integer wrapped = 0;
    for (Integer r = 1; r < g.RowCount(); ++r) {
        Integer tallest = 0;
        for (Integer c = 0; c < g.ColCount(); ++c) {
            canvas.Font()->Assign(c < g.FixedCols() ? g.FixedFont() : g.Font());
            if (g.GetFontSizes(c, r) != 0) canvas.Font()->SetSize(g.GetFontSizes(c, r));
            if (!g.GetFontNames(c, r).empty()) canvas.Font()->SetName(g.GetFontNames(c, r));
            TRect room{0, 0, g.ColWidths(c) - 2 * g.XYOffset.X - 4, 0};
            canvas.DrawText(g.Cells(c, r), room, format);
            tallest = std::max(tallest, room.Bottom - room.Top);
            if (room.Bottom - room.Top > canvas.TextHeight(u"gh") * CountLines(g.Cells(c, r), true)) ++wrapped;
        }
        ASSERT_EQ(g.RowHeights(r), tallest + g.TotalYOffset() + 2 * g.GridLineWidth()) << "row " << r;
    }
    EXPECT_GT(wrapped, 100) << "texts wider than their columns";
}

// The height DrawText calculates for a cell's text in its column, in Font.
Integer CalcRectHeight(TCanvas& Canvas, const TFont& Font, const String& Text, Integer Room)
{
    Canvas.Font()->Assign(const_cast<TFont*>(&Font));
    TRect r{0, 0, Room, 0};
    Canvas.DrawText(Text, r, DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    return r.Bottom - r.Top;
}

// Plain cells share the canvas font from cell to cell; each still gets the font it is measured in:
// the fixed font where the cell is fixed (its column, or the fixed-cell hook), the cell's own size or
// name, and what the colour hook makes of it for some cells (the cells after those are back in
// the grid's font). A hidden column, display hooks (the text shown is measured) and texts of
// wide glyphs, surrogate pairs and line breaks; the colour hook is asked once for each cell, the
// fixed-cell hook for each cell its rule leaves to it.
TEST_F(ExtStringGridSize, WrappedCellsTakeTheFontsTheHooksGiveThem)
{
    const char16_t* const words[] = {u"a",      u"grid", u"wrapped", u"Unbreakablewordhere", u"\u00e9t\u00e9",
                                     u"\u65e5\u672c\u8a9e\u30c6\u30ad", u"\xd83d\xde00\xd83d\xde01x", u"12.50"};
    const char16_t* const joints[] = {u" ", u"  ", u"\r\n", u"\n", u""};
    for (const bool displayHook : {false, true}) {
        SCOPED_TRACE(displayHook ? "with a display hook" : "stored texts");
        SizedGrid grid;
        uint32_t seed = 99;
        const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        grid.SetColCount(6);
        grid.SetRowCount(80);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.FixedFont()->SetName(u"Courier New");
        grid.FixedFont()->SetSize(12);
        for (Integer c = 0; c < grid.ColCount(); ++c) grid.SetColWidths(c, 30 + Integer(next() % 90));
        for (Integer r = 1; r < grid.RowCount(); ++r)
            for (Integer c = 0; c < grid.ColCount(); ++c) {
                grid.SetCells(c, r, RandomWords(next, words, joints, 5));
                if (next() % 9 == 0) grid.SetFontSizes(c, r, 14);
            }
        // Cells of column 2 fixed in every fourth row; the colour hook enlarges and emboldens
        // every fifth cell.
        const auto fixedByHook = [](Integer ACol, Integer ARow) { return ACol == 2 && ARow % 4 == 0; };
        const auto enlarged = [](Integer ACol, Integer ARow) { return (ACol * 7 + ARow) % 5 == 0; };
        std::map<std::pair<Integer, Integer>, int> fixedAsked, colourAsked;
        grid.OnIsFixedCell = [&](TObject*, Integer ARow, Integer ACol, bool& IsFixed) {
            ++fixedAsked[{ACol, ARow}];
            if (fixedByHook(ACol, ARow)) IsFixed = true;
        };
        grid.OnGetCellColor = [&](TObject*, Integer ARow, Integer ACol, TGridDrawState, TBrush*, TFont* AFont) {
            ++colourAsked[{ACol, ARow}];
            if (!enlarged(ACol, ARow)) return;
            AFont->SetSize(AFont->Size() + 5);
            AFont->SetStyle(fsBold);
        };
        const auto shown = [](Integer ACol, Integer ARow, const String& Text) {
            return (ACol + ARow) % 3 == 0 ? Text + u" and more words" : Text;
        };
        if (displayHook)
            grid.OnGetDisplText = [&](TObject*, Integer ACol, Integer ARow, String& Value) {
                Value = shown(ACol, ARow, Value);
            };
        grid.HideColumn(3);
        grid.AutoSizeRows(false, 0);

        TBitmap measure;
        TCanvas& canvas = *measure.Canvas();
        TFont font;
        for (Integer r = 1; r < grid.RowCount(); ++r) {
            Integer tallest = 0;
            for (Integer c = 0; c < grid.ColCount(); ++c) {
                const Integer real = grid.RealColIndex(c);
                // Fixed or not at the displayed column, as painted: the last real column, past
                // the displayed count with a column hidden, is a normal one.
                EXPECT_GE((fixedAsked[{c, r}]), c < 1 ? 0 : 1) << c << "," << r;
                EXPECT_EQ((colourAsked[{real, r}]), 1) << real << "," << r;
                font.Assign(grid.IsFixed(c, r) ? grid.FixedFont() : grid.Font());
                if (grid.GetFontSizes(real, r) != 0) font.SetSize(grid.GetFontSizes(real, r));
                if (!grid.GetFontNames(real, r).empty()) font.SetName(grid.GetFontNames(real, r));
                if (enlarged(real, r)) {
                    font.SetSize(font.Size() + 5);
                    font.SetStyle(fsBold);
                }
                const String text = displayHook ? shown(real, r, grid.Cells(real, r)) : grid.Cells(real, r);
                const Integer room = grid.ColWidths(c) - 2 * grid.XYOffset.X - 4;
                tallest = std::max(tallest, CalcRectHeight(canvas, font, text, room));
            }
            ASSERT_EQ(grid.RowHeights(r), tallest + grid.TotalYOffset() + 2 * grid.GridLineWidth()) << "row " << r;
        }
    }
}

// Where a text's room ends: a text exactly as wide as its room keeps one line, one pixel less
// breaks it; trailing blanks hang over the edge; wide glyphs and surrogate pairs wrap in the room
// DrawText gives them; line breaks start lines (a final one none); an empty cell needs no line.
TEST_F(ExtStringGridSize, AWrappedTextBreaksWhereItsRoomEnds)
{
    TBitmap measure;
    TCanvas& canvas = *measure.Canvas();
    canvas.Font()->Assign(g.Font());
    const Integer line = canvas.TextHeight(u"gh");
    const Integer margins = 2 * g.XYOffset.X + 4;
    struct TCase {
        String Text;
        Integer Room;  // beside the text's width on one line
        Integer Lines;
    };
    const TCase cases[] = {
        {u"words that fit", 0, 1},
        {u"words that fit", -1, 2},
        {u"Unbreakable", -1, 2},
        {u"trailing blanks   ", 0, 1},
        {u"\u65e5\u672c\u8a9e\u30c6\u30ad", 0, 1},
        {u"\u65e5\u672c\u8a9e\u30c6\u30ad", -1, 2},
        {u"\xd83d\xde00\xd83d\xde01", 0, 1},
        {u"\xd83d\xde00\xd83d\xde01", -1, 2},
        {u"a\r\nb\nc", 0, 3},
        {u"ab\n", 0, 1},
        {u"", 0, 0},
    };
    g.SetColCount(1);
    g.SetFixedCols(0);
    g.SetRowCount(Integer(std::size(cases)));
    g.SetFixedRows(0);
    for (size_t i = 0; i < std::size(cases); ++i) g.SetCells(0, Integer(i), cases[i].Text);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& t = cases[i];
        // The widest line without its trailing blanks, which take no room.
        Integer widest = 0;
        for (size_t start = 0; start <= t.Text.size();) {
            size_t end = std::min(t.Text.find_first_of(u"\r\n", start), t.Text.size());
            String l = t.Text.substr(start, end - start);
            l.erase(l.find_last_not_of(u' ') + 1);
            widest = std::max(widest, canvas.TextWidth(l));
            start = end + 1;
        }
        g.SetColWidths(0, widest + t.Room + margins);
        g.AutoSizeRows(true, 0);
        const Integer expected = t.Lines * line + g.TotalYOffset() + 2 * g.GridLineWidth();
        EXPECT_EQ(g.RowHeights(Integer(i)), expected) << StringToUtf8(t.Text) << " room " << t.Room;
        if (!t.Text.empty())
            EXPECT_EQ(g.RowHeights(Integer(i)) - g.TotalYOffset() - 2 * g.GridLineWidth(),
                      CalcRectHeight(canvas, *g.Font(), t.Text, widest + t.Room))
                << StringToUtf8(t.Text);
    }
}

// The rows sized together end where each row sized alone does, padding and limits included.
TEST_F(ExtStringGridSize, RowsSizedTogetherEndAsRowsSizedOneByOne)
{
    struct TCase {
        bool GrowOnly;
        Integer Padding, Min, Max, Preset;
    };
    for (const TCase& t : {TCase{false, 0, 0, 0, 5}, TCase{false, 4, 0, 0, 5}, TCase{true, 3, 0, 0, 40},
                           TCase{true, 0, 0, 0, 40}, TCase{false, 6, 20, 30, 5}, TCase{true, 2, 0, 25, 24}}) {
        std::vector<Integer> heights[2];
        for (const bool together : {true, false}) {
            SizedGrid grid;
            grid.SetColCount(2);
            grid.SetRowCount(6);
            grid.SetFixedRows(1);
            grid.SetColWidths(1, 40);
            grid.SizeGrowOnly = t.GrowOnly;
            grid.MinRowHeight = t.Min;
            grid.MaxRowHeight = t.Max;
            const char16_t* const texts[] = {u"", u"one", u"two words here", u"a\rb\rc\rd", u"x"};
            for (Integer r = 1; r < 6; ++r) {
                grid.SetRowHeights(r, t.Preset);
                grid.SetCells(1, r, texts[r - 1]);
            }
            if (together)
                grid.AutoSizeRows(false, t.Padding);
            else
                for (Integer r = 1; r < 6; ++r) grid.AutoSizeRow(r, t.Padding);
            for (Integer r = 0; r < 6; ++r) heights[together].push_back(grid.RowHeights(r));
        }
        EXPECT_EQ(heights[true], heights[false]) << t.GrowOnly << " " << t.Padding << " " << t.Min << " " << t.Max;
        if (t.Max == 0) EXPECT_NE(heights[true][3], heights[true][2]) << "the texts' lines decide";
    }
}

// A colour hook of a subclass's own: the fourth size up in every third cell.
class EnlargingGrid : public TExtStringGrid {
public:
    EnlargingGrid() : TExtStringGrid(nullptr) {}

protected:
    void GetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) override
    {
        TExtStringGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
        if ((ACol + ARow) % 3 == 0) AFont->SetSize(AFont->Size() + 4);
    }
};

// Without anything that changes a cell's look from cell to cell, the string grid measures the
// normal cells of rows without cell objects from what it finds once per sizing; everything else
// still takes each cell's whole measure. Whatever the grid holds, its rows sized together end as
// AutoSizeRow (the whole measure of each cell) ends each: fixed rows, columns and footers in a
// fixed font of their own before normal cells, a hidden column beside columns of other widths,
// an ignored column, a cell's own font mid-column, a merged cell, mark-up, wide glyphs, surrogate
// pairs and line breaks; and with each thing that must be asked per cell in turn.
TEST_F(ExtStringGridSize, RowsSizedInOnePassEndAsEachCellMeasuredAlone)
{
    const char16_t* const words[] = {u"a",       u"grid",          u"wrapped",      u"Unbreakablewordhere",
                                     u"12.50",   u"\u00e9t\u00e9", u"<B>bold</B>",  u"\u65e5\u672c\u8a9e\u30c6",
                                     u"\xd83d\xde00x"};
    const char16_t* const joints[] = {u" ", u" ", u"  ", u"\r\n", u"\n"};
    struct TCase {
        const char* Name;
        std::function<void(TExtStringGrid&)> Change;
        bool Subclass = false;
    };
    const TCase cases[] = {
        {"nothing per cell", [](TExtStringGrid&) {}},
        {"a colour hook",
         [](TExtStringGrid& G) {
             G.OnGetCellColor = [](TObject*, Integer ARow, Integer ACol, TGridDrawState, TBrush*, TFont* AFont) {
                 if ((ACol + ARow) % 3 == 0) AFont->SetSize(AFont->Size() + 4);
             };
         }},
        {"a fixed-cell hook",
         [](TExtStringGrid& G) {
             G.OnIsFixedCell = [](TObject*, Integer ARow, Integer ACol, bool& IsFixed) {
                 if (ACol == 2 && ARow % 2 == 0) IsFixed = true;
             };
         }},
        {"a subclass's colour hook", [](TExtStringGrid&) {}, true},
        {"the shared row check box",
         [](TExtStringGrid& G) {
             G.SetFixedCols(0);
             G.MouseActions()->SetHotmailRowSelect(true);
         }},
        {"a zoom", [](TExtStringGrid& G) { G.Zoom(3); }},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        std::unique_ptr<TExtStringGrid> made =
            t.Subclass ? std::make_unique<EnlargingGrid>() : std::make_unique<TExtStringGrid>(nullptr);
        TExtStringGrid& grid = *made;
        uint32_t seed = 2024;
        const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        grid.SetColCount(8);
        grid.SetRowCount(70);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetFixedFooters(1);
        grid.SetFixedRightCols(1);
        grid.FixedFont()->SetName(u"Courier New");
        grid.FixedFont()->SetSize(13);
        for (Integer c = 0; c < grid.ColCount(); ++c) grid.SetColWidths(c, 28 + Integer(next() % 100));
        for (Integer r = 0; r < grid.RowCount(); ++r)
            for (Integer c = 0; c < grid.ColCount(); ++c) {
                grid.SetCells(c, r, RandomWords(next, words, joints, 6));
                if (next() % 13 == 0) grid.SetFontSizes(c, r, 15);
            }
        grid.MergeCells(3, 20, 2, 3);
        grid.IgnoreColumns()->Add(6);
        grid.HideColumn(4);
        t.Change(grid);

        grid.AutoSizeRows(true, 2);
        std::vector<Integer> together, alone;
        for (Integer r = 0; r < grid.RowCount(); ++r) together.push_back(grid.RowHeights(r));
        for (Integer r = 0; r < grid.RowCount(); ++r) {
            grid.SetRowHeights(r, 5);
            grid.AutoSizeRow(r, 2);
            alone.push_back(grid.RowHeights(r));
        }
        EXPECT_EQ(together, alone);
        std::sort(alone.begin(), alone.end());
        EXPECT_GT(std::unique(alone.begin(), alone.end()) - alone.begin(), 3) << "rows of many heights";
    }
}

// A merge over columns 1-2 and rows 2-3 whose base row is then hidden: the piece that comes up to
// row 2 in column 2 is a cell of its own, measured for its column's width and its row's height
// as the same text in a plain cell is.
TEST_F(ExtStringGridSize, APieceWhoseMergesBaseRowWentIsMeasuredAsACellOfItsOwn)
{
    g.SetColCount(4);
    g.SetRowCount(5);
    g.Multilinecells = true;
    g.SetWordWrap(false);
    g.SetCells(2, 3, u"a text wider than the column\rand a second line");
    const auto measure = [this](Integer ARow) {
        g.AutoSizeCol(2);
        g.AutoSizeRow(ARow);
        return std::pair{g.ColWidths(2), g.RowHeights(ARow)};
    };
    const auto plain = measure(3);
    g.SetCells(2, 3, u"");
    const auto empty = measure(3);
    ASSERT_GT(plain.first, empty.first);
    ASSERT_GT(plain.second, empty.second);
    g.SetCells(2, 3, u"a text wider than the column\rand a second line");
    g.MergeCells(1, 2, 2, 2);
    g.HideRow(2);
    ASSERT_EQ(g.GetCellEx(2, 2), u"a text wider than the column\rand a second line");
    EXPECT_EQ(measure(2), plain);
}

TEST_F(ExtStringGridSize, TheControlTakesItsCellsSize)
{
    SetWidths({30, 40, 50});
    g.SetRowCount(3);
    for (Integer r = 0; r < 3; ++r) g.SetRowHeights(r, 10 + r);
    g.SizeToCells();
    EXPECT_EQ(g.ClientWidth(), 120);
    EXPECT_EQ(g.ClientHeight(), 33);
}

TEST_F(ExtStringGridSize, NumberingRunsFromTheTopOrTheBottom)
{
    g.SetColCount(2);
    g.SetRowCount(6);
    g.SetFixedRows(1);
    g.SetFixedFooters(1);
    auto column = [&] {
        std::vector<String> texts;
        for (Integer r = 0; r < 6; ++r) texts.push_back(g.GetGridCell(1, r));
        return texts;
    };
    g.AutoNumberCol(1);
    EXPECT_EQ(column(), (std::vector<String>{u"", u"1", u"2", u"3", u"4", u""}));
    g.AutoNumberDirection = sdDescending;
    g.AutoNumberCol(1);
    EXPECT_EQ(column(), (std::vector<String>{u"", u"4", u"3", u"2", u"1", u""}));
    g.AutoNumberDirection = sdAscending;
    g.AutoNumberStart = 1;
    g.AutoNumberOffset = 10;
    for (Integer r = 1; r < 5; ++r) g.SetGridCell(1, r, u"");
    g.AutoNumberCol(1);
    EXPECT_EQ(column(), (std::vector<String>{u"", u"", u"12", u"13", u"14", u""}));
    g.SetColCount(4);
    g.SetFixedCols(1);
    g.AutoNumberStart = 0;
    g.AutoNumberOffset = 0;
    g.AutoNumberRow(0);
    EXPECT_EQ(g.GetGridCell(1, 0) + g.GetGridCell(2, 0) + g.GetGridCell(3, 0), u"123");
}

// The fixed right columns are the last stored ones: a hidden one leaves the shown column before it
// a data column, which sizing, fitting and numbering take in; a shown one they leave as it is.
TEST_F(ExtStringGridSize, SizingAndNumberingTakeInTheShownColumnBeforeAHiddenFixedRightOne)
{
    g.SetFixedRows(0);
    g.ColumnSize()->Rows = arFixed;
    struct Case {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        std::vector<Integer> Sized;  // shown widths after AutoSizeColumns(false, 10)
    };
    const Case cases[] = {
        {"nothing hidden", 1, {}, {50, 18, 18, 18, 50}},    {"the fixed right column hidden", 1, {4}, {50, 18, 18, 18}},
        {"two, the last hidden", 2, {4}, {50, 18, 18, 50}}, {"two, the first hidden", 2, {3}, {50, 18, 18, 50}},
        {"a data column hidden", 1, {2}, {50, 18, 18, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        g.UnHideColumnsAll();
        SetWidths({50, 50, 50, 50, 50});
        g.SetFixedCols(1);
        ArrangeFixedRight(g, c.FixedRight, c.Hidden);
        g.AutoSizeColumns(false, 10);
        EXPECT_EQ(Widths(), c.Sized);
    }

    // The normal columns 100 and 50 share the room as in a grid without the hidden column.
    g.UnHideColumnsAll();
    g.SetRowCount(2);
    g.SetFixedRightCols(0);
    SetWidths({50, 100, 50});
    g.SetFixedCols(1);
    g.AutoFitColumns(false);
    const std::vector<Integer> fitted = Widths();
    ASSERT_GT(fitted[1], 100);
    SetWidths({50, 100, 50, 50});
    g.SetFixedCols(1);
    g.SetFixedRightCols(1);
    g.HideColumn(3);
    g.AutoFitColumns(false);
    EXPECT_EQ(Widths(), fitted);

    g.AutoNumberRow(0);
    EXPECT_EQ(StringToUtf8(g.GetGridCell(1, 0) + g.GetGridCell(2, 0) + g.GetGridCell(3, 0)), "12");
}

// The row's numbers go to the shown columns, each in its real cell: a hidden column takes none, and
// the last shown one is numbered too, either way.
TEST_F(ExtStringGridSize, RowNumbersGoToTheShownColumnsPastAHiddenOne)
{
    struct Case {
        TSortDirection Direction;
        const char* Row;  // real columns 1 to 4, "-" for an empty cell
    };
    const Case cases[] = {{sdAscending, "1-23"}, {sdDescending, "3-21"}};
    g.SetColCount(5);
    g.SetFixedCols(1);
    g.HideColumn(2);
    for (const Case& c : cases) {
        for (Integer col = 1; col < 5; ++col) g.SetGridCell(col, 0, u"");
        g.AutoNumberDirection = c.Direction;
        g.AutoNumberRow(0);
        std::string row;
        for (Integer col = 1; col < 5; ++col) {
            const String text = g.GetGridCell(col, 0);
            row += text.empty() ? "-" : StringToUtf8(text);
        }
        EXPECT_EQ(row, c.Row);
    }
    g.AutoNumberDirection = sdAscending;
}

TEST_F(ExtStringGridSize, SwapsExchangeCellsSizesAndTheSortColumn)
{
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetGridCell(0, 1, u"a");
    g.SetGridCell(2, 1, u"c");
    TCellProperties* props = g.GetCellProperties(2, 2);
    g.SetColWidths(2, 77);
    g.SortSettings()->Column = 2;
    g.SwapColumns(0, 2);
    EXPECT_EQ(g.GetGridCell(0, 1), u"c");
    EXPECT_EQ(g.GetGridCell(2, 1), u"a");
    EXPECT_EQ(g.GetGridObject(0, 2), props);
    EXPECT_EQ(g.GetGridObject(2, 2), nullptr);
    EXPECT_EQ(g.ColWidths(0), 77);
    EXPECT_EQ(g.SortSettings()->Column, 0);
    g.SetRowHeights(1, 40);
    g.SwapRows(1, 2);
    EXPECT_EQ(g.GetGridCell(0, 2), u"c");
    EXPECT_EQ(g.GetGridObject(0, 1), props);
    EXPECT_EQ(g.RowHeights(2), 40);
    // Outside the grid nothing moves: no row or column is made and left half-exchanged.
    EXPECT_THROW(g.SwapRows(1, 3), EInvalidGridOperation);
    EXPECT_THROW(g.SwapColumns(-1, 0), EInvalidGridOperation);
    EXPECT_EQ(g.GetGridCell(0, 1), u"");
    EXPECT_EQ(g.GetGridCell(0, 2), u"c");
    EXPECT_EQ(g.GetGridCell(0, 3), u"");
}

// The columns SwapColumns exchanges are named by their displayed index, as MoveColumn names them:
// past a hidden column the real columns shown there exchange their cells, in the hidden rows too,
// and their widths and the sort column go with them; the hidden column keeps its cells.
TEST_F(ExtStringGridSize, SwapsPastAHiddenColumnExchangeTheShownColumns)
{
    g.SetColCount(5);
    g.SetRowCount(4);
    const auto text = [](Integer C, Integer R) { return String{char16_t(u'a' + C), char16_t(u'0' + R)}; };
    for (Integer c = 0; c < 5; ++c)
        for (Integer r = 0; r < 4; ++r) g.SetGridCell(c, r, text(c, r));
    for (Integer c = 0; c < 5; ++c) g.SetColWidths(c, 10 + c);
    g.SortSettings()->Column = 4;
    g.HideColumn(1);
    g.HideRow(3);
    const Integer width1 = g.ColWidths(1), width3 = g.ColWidths(3);
    g.SwapColumns(1, 3);
    EXPECT_EQ(g.ColWidths(1), width3);
    EXPECT_EQ(g.ColWidths(3), width1);
    EXPECT_EQ(g.SortSettings()->Column, 2);
    g.UnHideRowsAll();
    g.UnHideColumnsAll();
    for (Integer r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.GetGridCell(0, r), text(0, r));
        EXPECT_EQ(g.GetGridCell(1, r), text(1, r));
        EXPECT_EQ(g.GetGridCell(2, r), text(4, r));
        EXPECT_EQ(g.GetGridCell(3, r), text(3, r));
        EXPECT_EQ(g.GetGridCell(4, r), text(2, r));
    }
}

// Wrapped rows are measured at the width a cell shows in: a merge at the displayed columns it
// covers, a plain cell beside it at its own. A hidden column before them changes nothing of that:
// the grid with one hidden sizes its rows as the grid without it.
TEST_F(ExtStringGridSize, RowsPastAHiddenColumnAreMeasuredAtTheWidthsTheirCellsShowIn)
{
    const String many = u"one two three four five six seven eight nine ten eleven twelve thirteen";
    const auto heights = [&](bool Hidden) {
        SizedGrid grid;
        const Integer extra = Hidden ? 1 : 0;
        grid.SetColCount(4 + extra);
        grid.SetRowCount(3);
        grid.SetWordWrap(true);
        // Row 1: a wide merge holding many words, a narrow cell beside it holding one. Row 2: the
        // merge holding one word, the narrow cell many.
        grid.MergeCells(1 + extra, 1, 2, 1);
        grid.MergeCells(1 + extra, 2, 2, 1);
        grid.SetCells(1 + extra, 1, many);
        grid.SetCells(3 + extra, 1, u"x");
        grid.SetCells(1 + extra, 2, u"x");
        grid.SetCells(3 + extra, 2, many);
        if (Hidden) {
            grid.SetCells(1, 1, many);
            grid.HideColumn(1);
        }
        // Displayed columns 1 and 2 hold the merge, 3 the plain cell.
        grid.SetColWidths(1, 40);
        grid.SetColWidths(2, 200);
        grid.SetColWidths(3, 60);
        grid.AutoSizeRows(false, 0);
        return std::vector<Integer>{grid.RowHeights(1), grid.RowHeights(2)};
    };
    const std::vector<Integer> plain = heights(false);
    // Measured at 240 pixels the merge's words take fewer lines than the plain cell's at 60.
    ASSERT_LT(plain[0], plain[1]);
    EXPECT_EQ(heights(true), plain);
}

// A turned text is measured by the box it covers: its length and height each take their share of
// both sides at any angle, so that the angles mirroring each other across the vertical take the
// same room, and a row sized for it holds the rise of the text's length.
TEST_F(ExtStringGridSize, ATurnedTextTakesTheRoomOfTheBoxItCovers)
{
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetWordWrap(false);
    g.AddRotated(1, 1, 0, u"a text long enough to turn");
    const TSize flat = g.GetCellTextSize(1, 1, false, false);
    const auto turned = [&](int16_t Angle) {
        g.SetRotated(1, 1, Angle);
        return g.GetCellTextSize(1, 1, false, false);
    };
    for (const int16_t angle : {30, 45, 60}) {
        SCOPED_TRACE(angle);
        const TSize size = turned(angle);
        // Alike but for a pixel each way, which the cut of the shares to whole pixels may take.
        for (const int16_t mirrored : {180 - angle, 180 + angle, 360 - angle}) {
            const TSize other = turned(mirrored);
            EXPECT_NEAR(other.cx, size.cx, 1) << mirrored;
            EXPECT_NEAR(other.cy, size.cy, 1) << mirrored;
        }
        // The length (the flat width less its margin) rises by its sine.
        const double rise = (flat.cx - 12) * std::sin(angle * 3.14159265358979 / 180);
        EXPECT_GE(size.cy - 12, Integer(rise) - 1);
    }
    g.SetRotated(1, 1, 45);
    g.AutoSizeRow(1, 0);
    EXPECT_GE(g.RowHeights(1), turned(45).cy) << "the row holds the box";
}

}  // namespace
}  // namespace gw::test
