// The string grid's moves of columns and rows and bringing a cell into view.
#include "grid/foundation/cell_properties.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/row_block_move.h"
#include "grid/model/show_modified.h"
#include "platform/backends/headless/harness.h"
#include "tests/grid/model/labelled_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::test {
namespace {

TEST(MovedRowsTarget, ATargetAtOrAfterTheBlocksEndMovesUpByTheBlock)
{
    struct Case {
        Integer From, To, Count, Expected;
    };
    // (2, 6, 3) puts rows 2-4 before old row 6, (2, 5, 3) before old row 5: both lie at or after
    // the block's end.
    for (const Case& c :
         {Case{2, 8, 3, 5}, Case{2, 6, 3, 3}, Case{2, 5, 3, 2}, Case{2, 4, 3, 4}, Case{6, 2, 3, 2}, Case{0, 1, 1, 0}}) {
        EXPECT_EQ(MovedRowsTarget(c.From, c.To, c.Count), c.Expected) << c.From << " " << c.To << " " << c.Count;
    }
}

TEST(MovedBlockIndex, ItemsFollowABlockTakenOutAndPutBack)
{
    struct Case {
        Integer Index, From, Count, Target, Expected;
    };
    // A block of 3 at 2 put back at 5 (as MoveRows(2, 8, 3) does), and a block of 2 at 5 put
    // back at 1.
    for (const Case& c : {Case{2, 2, 3, 5, 5}, Case{4, 2, 3, 5, 7}, Case{1, 2, 3, 5, 1}, Case{5, 2, 3, 5, 2},
                          Case{7, 2, 3, 5, 4}, Case{8, 2, 3, 5, 8}, Case{0, 5, 2, 1, 0}, Case{1, 5, 2, 1, 3},
                          Case{4, 5, 2, 1, 6}, Case{6, 5, 2, 1, 2}, Case{7, 5, 2, 1, 7}}) {
        EXPECT_EQ(MovedBlockIndex(c.Index, c.From, c.Count, c.Target), c.Expected)
            << c.Index << " " << c.From << " " << c.Count << " " << c.Target;
    }
}

class ExtStringGridMoves : public ::testing::Test {
protected:
    THarness h;
    TExtStringGrid g{nullptr};

    void Fill(Integer Cols, Integer Rows) { FillLabelled(g, Cols, Rows); }
};

TEST_F(ExtStringGridMoves, ColumnsAndRowsMoveWithTheirCells)
{
    Fill(4, 5);
    g.MoveColumn(1, 3);
    EXPECT_EQ(g.GetCellEx(3, 2), u"2:1");
    EXPECT_EQ(g.GetCellEx(1, 2), u"2:2");
    g.MoveRow(4, 1);
    EXPECT_EQ(g.GetCellEx(0, 1), u"4:0");
    EXPECT_EQ(g.GetCellEx(0, 2), u"1:0");
    g.MoveRows(2, 2, 3);  // nothing to move
    g.MoveRows(1, 3, 0);
    EXPECT_EQ(g.GetCellEx(0, 1), u"4:0");
}

// A hidden column keeps its cells in the store, between the shown ones: a move over it shifts it
// by one real column, and its hidden mark and kept width must shift with it, or another column's
// cells would be hidden and the hidden one's shown.
TEST_F(ExtStringGridMoves, AColumnMovedOverAHiddenOneLeavesTheHiddenOneHidden)
{
    struct Case {
        const char* Name;
        Integer From, To;  // displayed
        std::vector<Integer> Shown;  // the labelled columns shown afterwards, in order
        std::vector<Integer> AllShown;  // and after every column is shown again
    };
    // Real column 2 is hidden: the displayed columns are 0, 1, 3, 4, 5.
    for (const Case& c : {Case{"right", 1, 3, {0, 3, 4, 1, 5}, {0, 2, 3, 4, 1, 5}},
                          Case{"left", 3, 1, {0, 4, 1, 3, 5}, {0, 4, 1, 2, 3, 5}},
                          Case{"not over it", 3, 4, {0, 1, 3, 5, 4}, {0, 1, 2, 3, 5, 4}}}) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid{nullptr};
        FillLabelled(grid, 6, 3);
        grid.SetFixedCols(0);
        for (Integer col = 0; col < 6; ++col) grid.SetColWidths(col, 40 + col);
        grid.HideColumn(2);
        grid.MoveColumn(c.From, c.To);
        ASSERT_EQ(grid.ColCount(), 5);
        for (Integer d = 0; d < grid.ColCount(); ++d) {
            const Integer shown = c.Shown[static_cast<size_t>(d)];
            EXPECT_EQ(grid.GetCellEx(grid.RealColIndex(d), 1), CellText(shown, 1)) << "displayed " << d;
            EXPECT_EQ(grid.ColWidths(d), 40 + shown) << "displayed " << d;
        }
        grid.UnHideColumnsAll();
        ASSERT_EQ(grid.ColCount(), 6);
        for (Integer d = 0; d < grid.ColCount(); ++d) {
            const Integer shown = c.AllShown[static_cast<size_t>(d)];
            EXPECT_EQ(grid.GetCellEx(d, 1), CellText(shown, 1)) << "shown again " << d;
            EXPECT_EQ(grid.ColWidths(d), 40 + shown) << "shown again " << d;
        }
    }
}

// A row dragged onto the floating footer's row is refused before anything moves, by the grid's
// own MoveRow and by the platform grid's (the mouse's): its height, its cells and the current row
// stay together where they were.
TEST(ExtStringGridFooterMoves, ARowMovedOntoTheFootersRowStaysWithItsHeight)
{
    THarness h;
    struct TDragGrid : TExtStringGrid {
        using TExtStringGrid::TExtStringGrid;
        void Drag(Integer From, Integer To) { TCustomGrid::MoveRow(From, To); }
    } g{nullptr};
    FillLabelled(g, 3, 6);
    g.FloatingFooter()->SetVisible(true);
    g.SetRowHeights(2, 40);
    g.SetRow(2);
    for (int path = 0; path < 2; ++path) {
        SCOPED_TRACE(path == 0 ? "MoveRow" : "a drag");
        path == 0 ? g.MoveRow(2, 5) : g.Drag(2, 5);
        EXPECT_EQ(g.GetCellEx(0, 2), u"2:0");
        EXPECT_EQ(g.RowHeights(2), 40);
        EXPECT_NE(g.RowHeights(5), 40);
        EXPECT_EQ(g.Row(), 2);
    }
    g.Drag(2, 4);  // above the footer's row: moved, with its height
    EXPECT_EQ(g.GetCellEx(0, 4), u"2:0");
    EXPECT_EQ(g.RowHeights(4), 40);
    EXPECT_EQ(g.Row(), 4);
}

// Fixed footer rows stay the last rows whichever way a row moves: none goes onto them, they go
// nowhere (by the grid's MoveRow, by a drag, or in a block), and the data rows above them move
// among themselves.
TEST(ExtStringGridFooterMoves, FixedFooterRowsStayLastWithTheirCalculation)
{
    THarness h;
    struct TDragGrid : TExtStringGrid {
        using TExtStringGrid::TExtStringGrid;
        void Drag(Integer From, Integer To) { TCustomGrid::MoveRow(From, To); }
    };
    struct Case {
        const char* Name;
        Integer Footers;
        void (*Move)(TDragGrid&);
        const char16_t* Order;  // column 0's first characters afterwards
    };
    const Case cases[] = {
        {"MoveRow onto the footer", 1, [](TDragGrid& G) { G.MoveRow(2, 5); }, u"012345"},
        {"MoveRow of the footer", 1, [](TDragGrid& G) { G.MoveRow(5, 1); }, u"012345"},
        {"a drag onto the footer", 1, [](TDragGrid& G) { G.Drag(2, 5); }, u"012345"},
        {"a drag of the footer", 1, [](TDragGrid& G) { G.Drag(5, 2); }, u"012345"},
        {"a drag onto the first of two footers", 2, [](TDragGrid& G) { G.Drag(1, 4); }, u"012345"},
        {"a drag to the last data row", 1, [](TDragGrid& G) { G.Drag(2, 4); }, u"013425"},
        {"a block into the footer", 1, [](TDragGrid& G) { G.MoveRows(1, 6, 2); }, u"012345"},
        {"a block reaching the footer", 1, [](TDragGrid& G) { G.MoveRows(3, 1, 3); }, u"034125"},
        {"a block of the footer", 1, [](TDragGrid& G) { G.MoveRows(5, 1, 1); }, u"012345"},
        {"a block to the end of the data rows", 2, [](TDragGrid& G) { G.MoveRows(1, 4, 2); }, u"031245"},
        {"a block into the first of two footers", 2, [](TDragGrid& G) { G.MoveRows(1, 5, 2); }, u"012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDragGrid g{nullptr};
        FillLabelled(g, 2, 6);
        g.SetFixedRows(1);
        g.SetFixedFooters(c.Footers);
        g.GetCellProperties(1, 5)->CalcType = acSUM;
        c.Move(g);
        String order;
        for (Integer r = 0; r < g.RowCount(); ++r) order += g.GetCellEx(0, r).substr(0, 1);
        EXPECT_EQ(order, c.Order);
        const TCellProperties* props = g.GetGridObject(1, 5);
        EXPECT_TRUE(props && props->CalcType == acSUM) << "the footer's calculation";
    }
}

// Blocks of rows keep above the floating footer's row too: one put back past the rows above it is
// refused, one reaching it moves the rows above it; the footer's row stays last, whole.
TEST(ExtStringGridFooterMoves, RowBlocksStayAboveTheFootersRow)
{
    THarness h;
    struct Case {
        Integer From, To, Count;
        const char16_t* Order;  // column 0's first characters afterwards
    };
    const Case cases[] = {{1, 6, 2, u"012345"}, {1, 5, 2, u"034125"}, {3, 1, 3, u"034125"},
                          {5, 1, 1, u"012345"}, {2, 7, 1, u"012345"}};
    for (const Case& c : cases) {
        TExtStringGrid g(nullptr);
        FillLabelled(g, 2, 6);
        g.FloatingFooter()->SetVisible(true);
        g.SetGridCell(1, 5, u"total");
        g.MoveRows(c.From, c.To, c.Count);
        String order;
        for (Integer r = 0; r < g.RowCount(); ++r) order += g.GetCellEx(0, r).substr(0, 1);
        EXPECT_EQ(order, c.Order) << c.From << " " << c.To << " " << c.Count;
        EXPECT_EQ(g.GetGridCell(1, 5), u"total") << c.From << " " << c.To << " " << c.Count;
    }
}

TEST_F(ExtStringGridMoves, MovedRowsTakeTheirCellPropertiesAlong)
{
    Fill(3, 8);
    g.SetColors(1, 2, clRed);
    g.SetColors(2, 3, clBlue);
    TCellProperties* red = g.GetCellProperties(1, 2);
    g.MoveRows(2, 6, 2);  // rows 2-3 before old row 6: to rows 4-5
    EXPECT_EQ(g.GetCellEx(1, 4), u"2:1");
    EXPECT_EQ(g.GetCellEx(2, 5), u"3:2");
    EXPECT_EQ(g.GetCellEx(1, 2), u"4:1");
    EXPECT_EQ(g.GetGridObject(1, 4), red);
    EXPECT_EQ(g.GetColors(1, 4), clRed);
    EXPECT_EQ(g.GetColors(2, 5), clBlue);
    EXPECT_EQ(g.GetColors(1, 2), clNone);
    g.MoveRows(4, 1, 2);  // and back up
    EXPECT_EQ(g.GetColors(1, 1), clRed);
    EXPECT_EQ(g.GetColors(2, 2), clBlue);
    EXPECT_EQ(g.GetCellEx(1, 3), u"1:1");
}

TEST_F(ExtStringGridMoves, RowsMovedFromOrToOutsideTheGridStayWhereTheyAre)
{
    Fill(3, 6);
    g.SetColors(1, 4, clRed);
    struct Case {
        Integer From, To, Count;
    };
    for (const Case& c : {Case{-1, 3, 2}, Case{6, 1, 1}, Case{1, 40, 2}, Case{2, -3, 1}}) {
        g.MoveRows(c.From, c.To, c.Count);
        EXPECT_EQ(g.RowCount(), 6) << c.From << " " << c.To;
        for (Integer r = 0; r < 6; ++r) EXPECT_EQ(g.GetCellEx(0, r), CellText(0, r)) << c.From << " " << c.To;
        EXPECT_EQ(g.GetColors(1, 4), clRed);
    }
    // A block reaching past the last row moves the rows there are.
    g.MoveRows(4, 1, 5);
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.GetCellEx(0, 1), u"4:0");
    EXPECT_EQ(g.GetCellEx(0, 2), u"5:0");
    EXPECT_EQ(g.GetCellEx(0, 3), u"1:0");
    EXPECT_EQ(g.GetColors(1, 1), clRed);
}

// Every row keeps its height through a block move: the block's rows and the rows it passes, as a
// single row's move keeps them. (The texts move; heights left behind would cut a tall row's text
// and stretch a short one.)
TEST_F(ExtStringGridMoves, RowsMovedInABlockKeepTheirHeights)
{
    struct Case {
        Integer From, To, Count;
        const char16_t* Order;  // column 0's texts afterwards, one digit per row
    };
    const Case cases[] = {{2, 8, 3, u"0156723489"},
                          {5, 1, 2, u"0561234789"},
                          {1, 9, 1, u"0234567819"},
                          {8, 0, 2, u"8901234567"},
                          {3, 4, 1, u"0123456789"}};
    for (const Case& c : cases) {
        TExtStringGrid grid(nullptr);
        FillLabelled(grid, 2, 10);
        for (Integer r = 0; r < 10; ++r) grid.SetRowHeights(r, 20 + r);
        grid.MoveRows(c.From, c.To, c.Count);
        String order;
        for (Integer r = 0; r < grid.RowCount(); ++r) {
            const String text = grid.GetCellEx(0, r);
            order += text.substr(0, 1);
            EXPECT_EQ(grid.RowHeights(r), 20 + (text[0] - u'0')) << c.From << " " << c.To << " row " << r;
        }
        EXPECT_EQ(order, c.Order) << c.From << " " << c.To << " " << c.Count;
    }
}

// A row marked modified or disabled keeps its mark wherever a move puts it, and every row it passes
// keeps its own: one row moved (by the program or dragged), a block moved either way, a block
// reaching the last row. The rows labelled 2 and 6 are disabled, 3 and 7 modified. The old code
// left the marks at their places (a single move), or opened cleared entries at the block's target
// and pushed every mark below it a row down (a block).
TEST_F(ExtStringGridMoves, MovedRowsKeepTheirModifiedAndDisabledMarks)
{
    struct TDragGrid : TExtStringGrid {
        using TExtStringGrid::TExtStringGrid;
        void Drag(Integer From, Integer To) { TCustomGrid::MoveRow(From, To); }
    };
    struct Case {
        const char* Name;
        void (*Move)(TDragGrid&);
        const char16_t* Order;  // column 0's texts afterwards, one digit per row
    };
    const Case cases[] = {
        {"a disabled row moved up", [](TDragGrid& G) { G.MoveRow(6, 1); }, u"06123457"},
        {"a modified row moved down past a disabled one", [](TDragGrid& G) { G.MoveRow(3, 7); }, u"01245673"},
        {"a disabled row dragged down", [](TDragGrid& G) { G.Drag(2, 5); }, u"01345267"},
        {"a block moved down", [](TDragGrid& G) { G.MoveRows(2, 6, 2); }, u"01452367"},
        {"a block moved up", [](TDragGrid& G) { G.MoveRows(5, 1, 3); }, u"05671234"},
        {"a block moved past the last row", [](TDragGrid& G) { G.MoveRows(1, 8, 3); }, u"04567123"},
    };
    const auto marks = [](TDragGrid& G) {
        std::string text;
        for (Integer r = 0; r < G.RowCount(); ++r)
            text += std::string(1, char(G.GetCellEx(0, r)[0])) + (G.GetRowEnabled(r) ? "" : "D") +
                (G.GetRowModified(r) ? "M" : "") + " ";
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDragGrid grid{nullptr};
        FillLabelled(grid, 2, 8);
        grid.SetFixedRows(1);
        grid.ShowModified()->Enabled = true;
        for (const Integer r : {2, 6}) grid.SetRowEnabled(r, false);
        for (const Integer r : {3, 7}) grid.SetRowModified(r, true);
        ASSERT_EQ(marks(grid), "0 1 2D 3M 4 5 6D 7M ");
        c.Move(grid);
        String order;
        for (Integer r = 0; r < grid.RowCount(); ++r) order += grid.GetCellEx(0, r).substr(0, 1);
        ASSERT_EQ(order, c.Order);
        // Each row's marks are those of its label.
        std::string expected;
        for (const char16_t digit : order)
            expected += std::string(1, char(digit)) + (digit == u'2' || digit == u'6' ? "D" : "") +
                (digit == u'3' || digit == u'7' ? "M" : "") + " ";
        EXPECT_EQ(marks(grid), expected);
    }
}

// A block put back where it stands (right after itself, or the whole grid) moves nothing; a
// block that takes every normal row out for a moment leaves the fixed rows fixed.
TEST_F(ExtStringGridMoves, RowsMovedInPlaceOrPastEveryNormalRowKeepTheGridsShape)
{
    struct Case {
        Integer From, To, Count;
        const char16_t* Order;  // column 0's texts afterwards, one digit per row
    };
    const Case cases[] = {{1, 4, 3, u"0123"}, {0, 4, 4, u"0123"}, {2, 4, 2, u"0123"},
                          {1, 0, 3, u"1230"}, {0, 4, 2, u"2301"}, {3, 1, 1, u"0312"}};
    for (const Case& c : cases) {
        TExtStringGrid grid(nullptr);
        FillLabelled(grid, 2, 4);
        grid.SetFixedRows(1);
        grid.SetRowHeights(2, 40);
        grid.MoveRows(c.From, c.To, c.Count);
        String order;
        for (Integer r = 0; r < grid.RowCount(); ++r) order += grid.GetCellEx(0, r).substr(0, 1);
        EXPECT_EQ(order, c.Order) << c.From << " " << c.To << " " << c.Count;
        EXPECT_EQ(grid.RowCount(), 4) << c.From << " " << c.To << " " << c.Count;
        EXPECT_EQ(grid.FixedRows(), 1) << c.From << " " << c.To << " " << c.Count;
        if (String(c.Order) == u"0123") EXPECT_EQ(grid.RowHeights(2), 40) << c.From << " " << c.To;
    }
}

TEST_F(ExtStringGridMoves, ScrollInViewCentresACellOutOfView)
{
    g.SetBounds(0, 0, 300, 200);
    Fill(3, 100);
    g.SetFixedRows(1);
    const Integer visible = g.VisibleRowCount();
    ASSERT_GT(visible, 2);
    ASSERT_LT(visible, 50);
    g.ScrollInView(1, 50);
    EXPECT_EQ(g.Row(), 50);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TopRow(), 50 - visible / 2);

    const Integer top = g.TopRow();
    g.ScrollInView(2, top + 1);  // already shown: nothing moves
    EXPECT_EQ(g.TopRow(), top);
    EXPECT_EQ(g.Row(), 50);

    g.ScrollInView(1, 99);  // the last rows: the top row stops where they fit
    EXPECT_EQ(g.Row(), 99);
    EXPECT_GE(g.TopRow(), 100 - visible - 1);
    g.ScrollInView(1, 100);  // outside the grid
    g.ScrollInView(-1, 5);
    EXPECT_EQ(g.Row(), 99);
}

}  // namespace
}  // namespace gw::test
