// The mouse moving over the grid and what follows it: the sizing edges of fixed columns, the
// size hint while a column is sized, the drag image of a column move (its picture, translucency,
// and that it never takes the focus), cell hints and where they stand, and the double click on
// the slaves table's headers.
#include "grid/foundation/undo_redo.h"
#include "grid/interaction/drag_geometry.h"
#include "grid/interaction/header_drag_button.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/sort_settings.h"
#include "platform/controls/button.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/hint_window.h"
#include "platform/ui/window_system.h"
#include "tests/grid/interaction/mouse_grid_fixture.h"
#include "tests/support/fixed_right_columns.h"
#include "tests/support/test_support.h"

namespace gw::test {
namespace {

using Log = std::vector<std::string>;

// --- the window-free arithmetic -------------------------------------------------------------------

TEST(DragGeometry, TheImageTakesTheBlocksRightAndBottomEdgesInEitherOrder)
{
    const TRect a{10, 20, 50, 40}, b{60, 41, 90, 60};
    const TRect expected{11, 21, 92, 62};
    EXPECT_EQ(DragImageSource(a, b), expected);
    EXPECT_EQ(DragImageSource(b, a), expected) << "given from right to left";
    // Same column, bottom cell first: the tops and bottoms are exchanged.
    EXPECT_EQ(DragImageSource(TRect{10, 41, 50, 60}, TRect{10, 20, 50, 40}), (TRect{11, 21, 52, 62}));
    EXPECT_EQ(DragImageSource(a, a), (TRect{11, 21, 52, 42})) << "one cell: one pixel more each way";
}

TEST(DragGeometry, TheResizeHandleSitsAtTheSelectionsOuterBottomCorner)
{
    struct TCase {
        TRect Cell;
        bool RightToLeft;
        TRect Handle;
    };
    const TCase cases[] = {
        {{100, 40, 164, 58}, false, {158, 52, 164, 58}},
        // Right to left the selection ends at the cell's left edge.
        {{100, 40, 164, 58}, true, {100, 52, 106, 58}},
        {{0, 0, 6, 6}, true, {0, 0, 6, 6}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SelectionResizeHandle(c.Cell, c.RightToLeft), c.Handle) << (c.RightToLeft ? "right to left" : "");
        // Six by six, inside the cell.
        const TRect h = SelectionResizeHandle(c.Cell, c.RightToLeft);
        EXPECT_EQ(h.Width(), 6);
        EXPECT_EQ(h.Height(), 6);
    }
}

TEST(DragGeometry, AMoveWithinTheGridClearsOnlySourceCellsOutsideTheDroppedBlock)
{
    struct TCase {
        const char* Name;
        TGridRect Source, Drop;
        std::vector<TGridRect> Cleared;
    };
    const TCase cases[] = {
        {"apart", {1, 1, 2, 2}, {4, 4, 5, 5}, {{1, 1, 2, 2}}},
        {"one row down", {1, 1, 3, 2}, {1, 2, 3, 3}, {{1, 1, 3, 1}}},
        {"one row up", {1, 2, 3, 3}, {1, 1, 3, 2}, {{1, 3, 3, 3}}},
        {"one column right", {1, 1, 2, 3}, {2, 1, 3, 3}, {{1, 1, 1, 3}}},
        {"one column left", {2, 1, 3, 3}, {1, 1, 2, 3}, {{3, 1, 3, 3}}},
        {"diagonal", {1, 1, 2, 2}, {2, 2, 3, 3}, {{1, 1, 2, 1}, {1, 2, 1, 2}}},
        {"onto itself", {1, 1, 2, 2}, {1, 1, 2, 2}, {}},
        {"touching corner", {1, 1, 2, 2}, {3, 3, 4, 4}, {{1, 1, 2, 2}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TGridRect> got = CellsClearedAfterMove(c.Source, c.Drop);
        ASSERT_EQ(got.size(), c.Cleared.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Left, c.Cleared[i].Left);
            EXPECT_EQ(got[i].Top, c.Cleared[i].Top);
            EXPECT_EQ(got[i].Right, c.Cleared[i].Right);
            EXPECT_EQ(got[i].Bottom, c.Cleared[i].Bottom);
        }
    }
}

// Rows a drop inserted in the grid the block was dragged from move the block (or the part of it
// from the drop row on); a move of whole rows then removes those the drop did not write.
TEST(DragGeometry, RowsInsertedByADropMoveTheDraggedRowsAndTheDroppedOnesStay)
{
    const auto text = [](const std::vector<TGridRect>& Pieces) {
        std::string s;
        for (const TGridRect& r : Pieces)
            s += (s.empty() ? "" : " ") + std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" +
                std::to_string(r.Right) + "," + std::to_string(r.Bottom);
        return s;
    };
    struct TCase {
        const char* Name;
        Integer At, Count;
        const char* Pieces;  // of the block (1,3)-(2,5)
        TGridRect Drop;
        std::vector<Integer> Removed;
    };
    const TGridRect none{-1, -1, -1, -1};
    const TCase cases[] = {
        {"nothing inserted", -1, 0, "1,3-2,5", none, {5, 4, 3}},
        {"above", 1, 2, "1,5-2,7", {1, 1, 2, 2}, {7, 6, 5}},
        {"at its top", 3, 2, "1,5-2,7", {1, 3, 2, 4}, {7, 6, 5}},
        {"inside", 4, 3, "1,3-2,3 1,7-2,8", {1, 4, 2, 6}, {8, 7, 3}},
        {"at its bottom", 5, 1, "1,3-2,4 1,6-2,6", {1, 5, 2, 5}, {6, 4, 3}},
        {"below", 6, 2, "1,3-2,5", {1, 6, 2, 7}, {5, 4, 3}},
        {"overwritten, nothing inserted", -1, 0, "1,3-2,5", {1, 4, 1, 6}, {3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TGridRect> pieces = SourceAfterInsertedRows({1, 3, 2, 5}, c.At, c.Count);
        EXPECT_EQ(text(pieces), c.Pieces);
        EXPECT_EQ(RowsRemovedAfterMove(pieces, c.Drop), c.Removed);
    }
}

TEST_F(MouseGridTest, AMoveWithinTheGridKeepsTheDroppedCellsItOverlaps)
{
    // Column 1 rows 1-2 ("c", "a") moved one row down onto rows 2-3, as the drop wrote them.
    grid->SetCellEx(1, 2, u"c");
    grid->SetCellEx(1, 3, u"a");
    grid->FDropSelection = TGridRect{1, 1, 1, 2};
    grid->FDroppedBlock = TGridRect{1, 2, 1, 3};
    grid->ClearDraggedCells();
    EXPECT_EQ(Column(1), "cab") << "only the source cell outside the dropped block is emptied";
    EXPECT_EQ(grid->FDroppedBlock.Left, -1) << "the drop is forgotten";
    // A drop elsewhere: the whole source goes.
    grid->FDropSelection = TGridRect{2, 1, 2, 2};
    grid->ClearDraggedCells();
    EXPECT_EQ(Column(2), "76");
}

// --- sizing -------------------------------------------------------------------------------------

TEST_F(MouseGridTest, OnlyTheTwoPixelsEachSideOfAFixedColumnsEdgeSizeIt)
{
    grid->SetFixedCols(1);
    grid->MouseActions()->SizeFixedCol = true;
    const Integer edge = grid->ColWidths(0);
    const Integer y = Centre(2, 2).Y;
    for (const auto& [dx, sizes] :
         std::vector<std::pair<Integer, bool>>{{-3, false}, {-2, true}, {0, true}, {2, true}, {3, false}}) {
        SCOPED_TRACE(dx);
        h.MoveTo(grid, {edge + dx, y});
        EXPECT_EQ(grid->PointerSession().FSizeFixed, sizes);
    }
    grid->MouseActions()->SizeFixedCol = false;
    h.MoveTo(grid, {edge, y});
    EXPECT_FALSE(grid->PointerSession().FSizeFixed) << "only with SizeFixedCol";
}

TEST_F(MouseGridTest, SizingAColumnShowsItsWidthInAHintAtTheColumnsCorner)
{
    grid->SetOptions(grid->Options() | goColSizing);
    grid->HintShowSizing = true;
    Log sizing;
    grid->OnColumnSizing = [&](TObject*, Integer ACol, Integer Size) {
        sizing.push_back(std::to_string(ACol) + "=" + std::to_string(Size));
    };
    const Integer width = grid->ColWidths(1);
    const TRect header = grid->CellRect(1, 0);
    const Integer y = (header.Top + header.Bottom) / 2;
    h.MouseDown(grid, {header.Right, y});
    h.MoveTo(grid, {header.Right + 25, y});
    ASSERT_NE(grid->FSizingHintWnd, nullptr);
    EXPECT_TRUE(grid->FSizingHintWnd->IsShowing());
    EXPECT_EQ(Utf8(grid->FSizingHintWnd->Text()), "cw=<b>" + std::to_string(width + 25) + "</b>");
    EXPECT_EQ(grid->FSizingHintWnd->BoundsRect().TopLeft(), grid->ClientToScreen(header.TopLeft()));
    EXPECT_EQ(sizing.back(), "1=" + std::to_string(width + 25)) << "the event gets the width the hint shows";
    h.MouseUp(grid, {header.Right + 25, y});
    EXPECT_FALSE(grid->FSizingHintWnd->IsShowing()) << "the release takes the hint away";
    EXPECT_EQ(grid->ColWidths(1), width + 25);
    grid->HintShowSizing = false;
    h.MouseDown(grid, {grid->CellRect(2, 0).Right, y});
    h.MoveTo(grid, {grid->CellRect(2, 0).Right + 5, y});
    EXPECT_FALSE(grid->FSizingHintWnd->IsShowing()) << "without HintShowSizing only the event";
    EXPECT_EQ(sizing.back(), "2=" + std::to_string(grid->ColWidths(2) + 5));
    h.MouseUp(grid, {grid->CellRect(2, 0).Right + 5, y});
}

// A column dragged back past its own start is let go at width 0: the sizing event and the hint
// say so while it is dragged, never a negative width, in either reading order.
TEST_F(MouseGridTest, AColumnDraggedPastItsStartReportsTheWidthZeroItTakes)
{
    grid->SetOptions(grid->Options() | goColSizing);
    grid->HintShowSizing = true;
    Log sizing;
    grid->OnColumnSizing = [&](TObject*, Integer ACol, Integer Size) {
        sizing.push_back(std::to_string(ACol) + "=" + std::to_string(Size));
    };
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(mode == bdRightToLeft ? "right to left" : "left to right");
        grid->SetBiDiMode(mode);
        grid->SetColWidths(1, 40);
        h.ProcessMessages();
        const TRect header = grid->CellRect(1, 0);
        const Integer y = (header.Top + header.Bottom) / 2;
        // The column's end edge and a point 30 pixels before its start, as the columns read.
        const bool rtl = mode == bdRightToLeft;
        const Integer edge = rtl ? header.Left - 1 : header.Right;
        const Integer past = rtl ? header.Right + 30 : header.Left - 30;
        h.Advance(1000);
        h.MouseDown(grid, {edge, y});
        h.MoveTo(grid, {past, y});
        ASSERT_FALSE(sizing.empty());
        EXPECT_EQ(sizing.back(), "1=0");
        ASSERT_NE(grid->FSizingHintWnd, nullptr);
        EXPECT_EQ(Utf8(grid->FSizingHintWnd->Text()), "cw=<b>0</b>");
        h.MouseUp(grid, {past, y});
        EXPECT_EQ(grid->ColWidths(1), 0);
    }
}

// Right to left a column ends at its left edge on the screen and grows leftwards: the sizing
// event and hint give the width the column takes when let go.
TEST_F(MouseGridTest, RightToLeftSizingAColumnReportsTheWidthItTakes)
{
    grid->SetBiDiMode(bdRightToLeft);
    grid->SetOptions(grid->Options() | goColSizing);
    grid->HintShowSizing = true;
    h.ProcessMessages();
    Log sizing;
    grid->OnColumnSizing = [&](TObject*, Integer ACol, Integer Size) {
        sizing.push_back(std::to_string(ACol) + "=" + std::to_string(Size));
    };
    const Integer width = grid->ColWidths(1);
    const TRect header = grid->CellRect(1, 0);
    ASSERT_LT(grid->CellRect(2, 0).Right, header.Right) << "the next column stands left of it";
    const Integer y = (header.Top + header.Bottom) / 2;
    for (const Integer by : {25, -10}) {
        SCOPED_TRACE(by > 0 ? "wider" : "narrower");
        const Integer before = grid->ColWidths(1);
        // The grid line left of the column on the screen.
        const Integer border = grid->CellRect(1, 0).Left - 1;
        h.Advance(1000);
        h.MouseDown(grid, {border, y});
        h.MoveTo(grid, {border - by, y});
        ASSERT_FALSE(sizing.empty());
        EXPECT_EQ(sizing.back(), "1=" + std::to_string(before + by));
        ASSERT_NE(grid->FSizingHintWnd, nullptr);
        EXPECT_EQ(Utf8(grid->FSizingHintWnd->Text()), "cw=<b>" + std::to_string(before + by) + "</b>");
        h.MouseUp(grid, {border - by, y});
        EXPECT_EQ(grid->ColWidths(1), before + by) << "the width reported is the width taken";
    }
    EXPECT_EQ(grid->ColWidths(1), width + 15);
}

// --- the drag image -------------------------------------------------------------------------------

TEST_F(MouseGridTest, TheDragImageIsTheBlocksPictureOnePixelLargerEachWay)
{
    grid->SetFixedCols(1);
    const TRect cell = grid->CellRect(2, 2);
    const std::unique_ptr<TBitmap> one = grid->SelectionPicture(TGridRect{2, 2, 2, 2});
    EXPECT_EQ(one->Width(), cell.Width() + 1);
    EXPECT_EQ(one->Height(), cell.Height() + 1);
    const std::unique_ptr<TBitmap> forward = grid->SelectionPicture(TGridRect{2, 1, 3, 2});
    const std::unique_ptr<TBitmap> backward = grid->SelectionPicture(TGridRect{3, 1, 2, 2});
    ASSERT_EQ(forward->Width(), backward->Width());
    ASSERT_EQ(forward->Height(), backward->Height());
    for (Integer y = 0; y < forward->Height(); y += 3)
        for (Integer x = 0; x < forward->Width(); x += 3)
            ASSERT_EQ(forward->Canvas()->Pixels(x, y), backward->Canvas()->Pixels(x, y)) << x << "," << y;
}

TEST_F(MouseGridTest, TheDragImagesEdgeLinesFollowTheCrossedFixedLineOptions)
{
    grid->SetFixedCols(1);
    grid->SetGridFixedLineColor(clRed);
    struct TCase {
        TGridOptions Lines;
        bool LeftLine, TopLine;
    };
    const TCase cases[] = {
        {goFixedHorzLine | goFixedVertLine, true, true},
        {goFixedHorzLine, true, false},
        {goFixedVertLine, false, true},
        {0, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Lines);
        grid->SetOptions((grid->Options() & ~TGridOptions(goFixedHorzLine | goFixedVertLine)) | c.Lines);
        const std::unique_ptr<TBitmap> p = grid->SelectionPicture(TGridRect{0, 0, 2, 2});
        const Integer midY = p->Height() / 2, midX = p->Width() / 2;
        EXPECT_EQ(p->Canvas()->Pixels(0, midY) == clRed, c.LeftLine);
        EXPECT_EQ(p->Canvas()->Pixels(midX, 0) == clRed, c.TopLine);
        // A block that starts at neither edge gets no line.
        const std::unique_ptr<TBitmap> inner = grid->SelectionPicture(TGridRect{1, 1, 2, 2});
        EXPECT_NE(inner->Canvas()->Pixels(0, inner->Height() / 2), clRed);
        EXPECT_NE(inner->Canvas()->Pixels(inner->Width() / 2, 0), clRed);
    }
}

// Right to left the block is painted as the mirror image, so its picture is too: taken from where
// the cells are shown, with the fixed side's edge line at the picture's right edge.
TEST_F(MouseGridTest, RightToLeftTheDragImageIsTheMirrorImageOfTheLeftToRightOne)
{
    grid->SetFixedCols(1);
    grid->SetColWidths(3, 40);  // no block below is its own mirror image
    grid->SetGridFixedLineColor(clRed);
    grid->SetOptions(grid->Options() | goFixedHorzLine | goFixedVertLine);
    // Empty data cells (texts are not drawn mirror-image); the header row with its dotted focus
    // line, dot for dot.
    for (const TGridRect& block : {TGridRect{3, 1, 4, 2}, TGridRect{3, 3, 5, 4}, TGridRect{0, 0, 5, 0}}) {
        SCOPED_TRACE(block.Left);
        grid->SetBiDiMode(bdLeftToRight);
        const std::unique_ptr<TBitmap> ltr = grid->SelectionPicture(block);
        grid->SetBiDiMode(bdRightToLeft);
        const std::unique_ptr<TBitmap> rtl = grid->SelectionPicture(block);
        ASSERT_EQ(rtl->Width(), ltr->Width());
        ASSERT_EQ(rtl->Height(), ltr->Height());
        const Integer w = ltr->Width();
        Integer differing = 0, asymmetric = 0;
        for (Integer y = 0; y < ltr->Height(); ++y)
            for (Integer x = 0; x < w; ++x) {
                differing += rtl->Canvas()->Pixels(x, y) != ltr->Canvas()->Pixels(w - 1 - x, y);
                asymmetric += ltr->Canvas()->Pixels(x, y) != ltr->Canvas()->Pixels(w - 1 - x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(asymmetric, 0);
    }
    const std::unique_ptr<TBitmap> fixedSide = grid->SelectionPicture(TGridRect{0, 0, 1, 0});
    EXPECT_EQ(fixedSide->Canvas()->Pixels(fixedSide->Width() - 1, fixedSide->Height() / 2), clRed);
    EXPECT_NE(fixedSide->Canvas()->Pixels(0, fixedSide->Height() / 2), clRed);
}

TEST_F(MouseGridTest, TheDragImageFormIsTranslucentAndAClickOnItLeavesTheFocusOnTheGrid)
{
    TForm* image = grid->SelectionToForm(TGridRect{1, 0, 1, 3});
    image->SetBounds(300, 500, image->Width(), image->Height());
    image->SetVisible(true);
    h.ProcessMessages();
    const auto* native = h.Display().NativeWindow(image->Handle());
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(native->Layer.has_value());
    EXPECT_EQ(native->Layer->Alpha, 192);
    EXPECT_EQ(native->Kind, TNativeKind::NonActivatingPopup);
    EXPECT_EQ(GetWindowStyle(image->Handle()) & ~Cardinal(WS_VISIBLE), Cardinal(0x88800000));
    EXPECT_EQ(image->Owner(), grid);
    h.Click(image, {5, 5});
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(h.Display().ActiveNativeWindow(), form->Handle());
    delete image;
}

TEST_F(MouseGridTest, AColumnMoveUnderWayShowsItsImageAndArrowsAtTheMouse)
{
    grid->SetOptions(grid->Options() | goColMoving);
    for (Integer c = 0; c < 6; ++c) grid->SetCellEx(c, 0, u"Column " + IntToStr(c));
    const TPoint from = Centre(1, 0), to = Centre(3, 0);
    h.MouseDown(grid, from);
    h.MoveTo(grid, {from.X + 20, from.Y});
    h.MoveTo(grid, to);
    ASSERT_NE(grid->MoveForm(), nullptr);
    EXPECT_TRUE(grid->MoveForm()->Visible());
    const TRect header = grid->CellRect(1, 0);
    const TPoint expected = grid->ClientToScreen({to.X - (from.X - header.Left), to.Y - (from.Y - header.Top)});
    EXPECT_EQ(grid->MoveForm()->BoundsRect().TopLeft(), expected) << "it keeps where the header was taken";
    EXPECT_EQ(grid->MoveForm()->Width(), grid->ColWidths(1) + 1);
    const TPoint gridOrigin = grid->ClientToScreen({0, 0});
    const TRect area{gridOrigin.X - 10, gridOrigin.Y - 10, gridOrigin.X + 600, gridOrigin.Y + 200};
    h.Display().SaveScreenToPng(area, String(picturePath("grid_column_move.png").u16string()));
    h.MouseUp(grid, to);
    EXPECT_EQ(grid->MoveForm(), nullptr);
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 0)), "Column 1");
}

TEST_F(MouseGridTest, RightToLeftTheMovedColumnsImageKeepsItsRightEdgeUnderTheMouse)
{
    grid->SetBiDiMode(bdRightToLeft);
    grid->SetOptions(grid->Options() | goColMoving);
    grid->DragDropSettings()->ShowCells = true;
    // Pressed near the header's left edge, so that an offset from the wrong edge shows.
    const TRect header = grid->CellRect(1, 0);
    ASSERT_LT(header.Left, header.Right);
    ASSERT_GT(header.Left, grid->CellRect(2, 0).Left) << "the columns run leftwards";
    const TPoint from{header.Left + 10, (header.Top + header.Bottom) / 2}, to = Centre(3, 0);
    h.MouseDown(grid, from);
    h.MoveTo(grid, {from.X - 20, from.Y});
    h.MoveTo(grid, to);
    ASSERT_NE(grid->MoveForm(), nullptr);
    const TRect image = grid->MoveForm()->BoundsRect();
    const TPoint right = grid->ClientToScreen({to.X + (header.Right - from.X), to.Y - (from.Y - header.Top)});
    EXPECT_EQ(image.Right, right.X);
    EXPECT_EQ(image.Top, right.Y);
    EXPECT_EQ(image.Width(), grid->ColWidths(1) + 1);
    h.MouseUp(grid, to);
    EXPECT_EQ(grid->MoveForm(), nullptr);
}

// Without the cells' picture the header drag button follows the mouse, keeping where the header
// was taken, as wide as the moved column, with its caption; the release hides it.
TEST_F(MouseGridTest, WithoutTheCellsPictureTheHeaderButtonFollowsAColumnMove)
{
    grid->SetOptions(grid->Options() | goColMoving);
    grid->DragDropSettings()->ShowCells = false;
    grid->SetColWidths(1, 90);
    for (Integer c = 0; c < 6; ++c) grid->SetCellEx(c, 0, u"Column " + IntToStr(c));
    const TPoint from = Centre(1, 0);
    const TRect header = grid->CellRect(1, 0);
    h.MouseDown(grid, from);
    for (const TPoint to : {TPoint{from.X + 20, from.Y}, Centre(3, 0), TPoint{Centre(4, 0).X, Centre(4, 2).Y}}) {
        SCOPED_TRACE(to.X);
        h.MoveTo(grid, to);
        EXPECT_EQ(grid->MoveForm(), nullptr);
        ASSERT_NE(grid->HeaderDragButton, nullptr);
        const THeaderDragButton& b = *grid->HeaderDragButton;
        EXPECT_TRUE(b.Visible());
        EXPECT_TRUE(b.Enabled());
        EXPECT_EQ(Utf8(b.Caption()), "Column 1");
        EXPECT_EQ(b.BoundsRect().TopLeft(),
                  grid->ClientToScreen({to.X - (from.X - header.Left), to.Y - (from.Y - header.Top)}));
        EXPECT_EQ(b.Width(), 90);
        EXPECT_EQ(b.Height(), grid->RowHeights(0));
    }
    h.MouseUp(grid, Centre(4, 0));
    EXPECT_FALSE(grid->HeaderDragButton->Visible()) << "the release hides it";
    EXPECT_FALSE(grid->HeaderDragButton->Enabled());
    EXPECT_EQ(Utf8(grid->GetCellEx(4, 0)), "Column 1");
}

// A move the user drags is asked for on each mouse move, the drop place as it changes; a refused
// move ends at once, a refused drop place shows the no-drop cursor and a release there moves
// nothing.
TEST_F(MouseGridTest, ColumnAndRowMovesAreAskedForAndRefusalsStopThem)
{
    struct TCase {
        const char* Name;
        bool Rows;
        Integer RefuseMove;  // the index OnColumnMove / OnRowMove refuses (-1: none)
        Integer RefuseDrop;  // the drop place the -ing event refuses (-1: none)
        std::vector<Integer> Path;  // the columns (rows) the mouse passes, the release on the last
        std::vector<std::string> Log;
        std::string Order;  // the headers (row numbers) afterwards
    };
    // The release comes with a last move to its place: asked again, the drop place unchanged.
    const TCase cases[] = {
        {"a column, allowed", false, -1, -1, {2, 3}, {"move 1", "moving 2", "move 1", "moving 3", "move 1"}, "023145"},
        {"a column, the move refused", false, 1, -1, {2, 3}, {"move 1"}, "012345"},
        {"a column, dropped where refused", false, -1, 3, {2, 3},
         {"move 1", "moving 2", "move 1", "moving 3", "move 1"}, "012345"},
        {"a column, refused place passed", false, -1, 3, {3, 2},
         {"move 1", "moving 3", "move 1", "moving 2", "move 1"}, "021345"},
        {"a row, allowed", true, -1, -1, {2, 3}, {"move 1", "moving 2", "move 1", "moving 3", "move 1"}, "2314"},
        {"a row, the move refused", true, 1, -1, {2, 3}, {"move 1"}, "1234"},
        {"a row, dropped where refused", true, -1, 3, {3}, {"move 1", "moving 3", "move 1"}, "1234"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetFixedCols(c.Rows ? 1 : 0);
        grid->SetOptions(grid->Options() | (c.Rows ? goRowMoving : goColMoving));
        for (Integer col = 0; col < 6; ++col) grid->SetCellEx(col, 0, IntToStr(col));
        const TMoveAllowEvent ask = [&](TObject*, Integer Index, bool& Allow) {
            h.Log.Add("move " + std::to_string(Index));
            Allow = Index != c.RefuseMove;
        };
        const TMoveAllowEvent moving = [&](TObject*, Integer Index, bool& Allow) {
            h.Log.Add("moving " + std::to_string(Index));
            Allow = Index != c.RefuseDrop;
        };
        (c.Rows ? grid->OnRowMove : grid->OnColumnMove) = ask;
        (c.Rows ? grid->OnRowMoving : grid->OnColumnMoving) = moving;
        const auto at = [&](Integer Index) { return c.Rows ? Centre(0, Index) : Centre(Index, 0); };
        h.Log.Clear();
        h.MouseDown(grid, at(1));
        for (const Integer index : c.Path) {
            h.MoveTo(grid, at(index));
            if (c.RefuseMove >= 0) continue;
            EXPECT_EQ(Screen->Cursor(), index == c.RefuseDrop ? crNoDrop : crDrag) << index;
        }
        if (c.RefuseMove >= 0) EXPECT_EQ(grid->GridState(), gsNormal) << "the refused move ended";
        h.MouseUp(grid, at(c.Path.back()));
        h.ProcessMessages();
        EXPECT_EQ(h.Log.Take(), c.Log);
        std::string order;
        for (Integer i = c.Rows ? 1 : 0; i < (c.Rows ? 5 : 6); ++i)
            order += Utf8(c.Rows ? grid->GetCellEx(0, i) : grid->GetCellEx(i, 0));
        EXPECT_EQ(order, c.Order);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // A fresh grid for the next case.
        delete form;
        SetUp();
    }
}

// A column or row the user drags to a new place takes along what the program's move takes: the
// control standing in one of its cells, and the undo step of a change in it, which then puts the
// text back where the cell went rather than into the cell that took its old place.
TEST_F(MouseGridTest, AColumnOrRowMovedWithTheMouseTakesItsCellControlAndUndoStepsAlong)
{
    for (const bool rows : {false, true}) {
        SCOPED_TRACE(rows ? "a row" : "a column");
        TExtGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        grid->SetFixedCols(rows ? 1 : 0);
        grid->SetOptions(grid->Options() | (rows ? goRowMoving : goColMoving));
        auto* button = new TButton(form);
        grid->SetCellControls(2, 2, button);
        undo.RegisterChange(2, 2, grid->GetCellEx(2, 2), u"x");
        grid->SetCellEx(2, 2, u"x");
        // Item 2 goes to place 4: the cell (2, 2) goes to (4, 2) or (2, 4).
        const auto at = [&](Integer Index) { return rows ? Centre(0, Index) : Centre(Index, 0); };
        h.MouseDown(grid, at(2));
        h.MoveTo(grid, at(3));
        h.MoveTo(grid, at(4));
        h.MouseUp(grid, at(4));
        h.ProcessMessages();
        const TPoint moved = rows ? TPoint{2, 4} : TPoint{4, 2};
        ASSERT_EQ(Utf8(grid->GetCellEx(moved.X, moved.Y)), "x") << "the cell moved";
        const std::string taken = Utf8(grid->GetCellEx(2, 2));
        EXPECT_EQ(grid->GetCellControls(moved.X, moved.Y), button);
        EXPECT_EQ(grid->GetCellControls(2, 2), nullptr);
        const TRect cell = grid->CellRect(moved.X, moved.Y);
        EXPECT_EQ(button->BoundsRect().TopLeft(), (TPoint{cell.Left - 1, cell.Top - 1}))
            << "the control stands over it";
        undo.Undo();
        EXPECT_EQ(Utf8(grid->GetCellEx(moved.X, moved.Y)), "8");
        EXPECT_EQ(Utf8(grid->GetCellEx(2, 2)), taken) << "the cell now in the old place keeps its text";
        grid->SetUndoRedo(nullptr);
        // A fresh grid for the next case.
        delete form;
        SetUp();
    }
}

// A row dragged with the mouse past a contracted node moves as the program's move does: the node
// shows its rows first and the row goes below them, so none of the node's rows is lost.
TEST_F(MouseGridTest, ARowDraggedPastAContractedNodeLeavesNoneOfItsRowsBehind)
{
    grid->SetRowCount(8);
    grid->SetFixedCols(1);
    grid->SetOptions(grid->Options() | goRowMoving);
    for (Integer r = 1; r < 8; ++r) grid->SetCellEx(1, r, u"r" + IntToStr(r));
    grid->AddNode(3, 3);
    grid->ContractNode(3);
    h.ProcessMessages();
    const auto rows = [&] {
        std::string s;
        for (Integer r = 1; r < grid->RowCount(); ++r) s += Utf8(grid->GetCellEx(1, r)) + " ";
        return s;
    };
    ASSERT_EQ(rows(), "r1 r2 r3 r6 r7 ");
    // The second row is dragged onto the row after the node (r6).
    h.MouseDown(grid, Centre(0, 2));
    h.MoveTo(grid, Centre(0, 3));
    h.MoveTo(grid, Centre(0, 4));
    h.MouseUp(grid, Centre(0, 4));
    h.ProcessMessages();
    EXPECT_EQ(rows(), "r1 r3 r4 r5 r6 r2 r7 ");
    grid->ExpandAll();
    EXPECT_EQ(rows(), "r1 r3 r4 r5 r6 r2 r7 ") << "no row stays hidden";
}

// The fixed right columns stay the grid's last with their cells: a column dragged onto one, or one
// of them dragged among the data columns, moves nothing; a column dragged onto the last data
// column still goes there.
TEST_F(MouseGridTest, AColumnDragMovesNoColumnIntoOrOutOfTheFixedRightColumns)
{
    struct TCase {
        const char* Name;
        Integer From, To;
        const char* Order;  // the headers afterwards
    };
    const TCase cases[] = {
        {"a data column onto the fixed right one", 1, 5, "012345"},
        {"the fixed right column among the data columns", 5, 2, "012345"},
        {"a data column onto the last data column", 1, 4, "023415"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetOptions(grid->Options() | goColMoving);
        ArrangeFixedRight(*grid, 1, {});
        for (Integer col = 0; col < 6; ++col) grid->SetCellEx(col, 0, IntToStr(col));
        h.ProcessMessages();
        h.MouseDown(grid, Centre(c.From, 0));
        h.MoveTo(grid, Centre((c.From + c.To) / 2, 0));
        h.MoveTo(grid, Centre(c.To, 0));
        h.MouseUp(grid, Centre(c.To, 0));
        h.ProcessMessages();
        std::string order;
        for (Integer col = 0; col < 6; ++col) order += Utf8(grid->GetCellEx(col, 0));
        EXPECT_EQ(order, c.Order);
        delete form;
        SetUp();
    }
}

// --- the hover cell button -------------------------------------------------------------------------

// One move of a walk: where the pointer goes, the cell that is hot afterwards, whether the move
// repainted anything.
struct THotStep {
    const char* Name;
    TPoint To;
    TPoint Hot;
    bool Repaints;
};

class HotCellWalkTest : public MouseGridTest {
protected:
    template <size_t N>
    void WalkHot(const THotStep (&Steps)[N], const TPoint& Hot)
    {
        for (const THotStep& s : Steps) {
            SCOPED_TRACE(s.Name);
            const Cardinal before = h.Invalidations();
            h.MoveTo(grid, s.To);
            EXPECT_EQ(Hot, s.Hot);
            EXPECT_EQ(h.Invalidations() > before, s.Repaints);
        }
    }
};

TEST_F(HotCellWalkTest, ACellButtonUnderThePointerIsHotUntilThePointerLeavesIt)
{
    grid->AddButton(2, 2, 24, 16, u"...", haRight, vaCenter);
    h.ProcessMessages();  // painting places the button in its cell
    const TRect button = grid->CellButtonRect(2, 2);
    const TPoint on{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    const THotStep steps[] = {
        {"another cell", Centre(4, 3), {-1, -1}, false},
        {"onto the button", on, {2, 2}, true},
        {"along the button", {on.X + 1, on.Y}, {2, 2}, false},
        {"the cell beside the button", {grid->CellRect(2, 2).Left + 2, on.Y}, {-1, -1}, true},
        {"still beside it", {grid->CellRect(2, 2).Left + 3, on.Y}, {-1, -1}, false},
        {"back onto it", on, {2, 2}, true},
    };
    WalkHot(steps, grid->PointerSession().FHoverButton);
    h.MoveTo(form, {form->ClientWidth() - 5, form->ClientHeight() - 5});
    EXPECT_EQ(grid->PointerSession().FHoverButton, (TPoint{-1, -1})) << "leaving the grid leaves the button";
}

// In the list-view look the cell under the pointer is the hot cell; only fixed cells show it, so
// only moves onto or off a fixed cell repaint. Other looks keep no hot cell.
TEST_F(HotCellWalkTest, InTheListViewLookTheFixedCellUnderThePointerIsHot)
{
    grid->SetLook(glListView);
    h.ProcessMessages();
    const THotStep steps[] = {
        {"a body cell", Centre(3, 2), {3, 2}, false},
        {"another body cell", Centre(4, 3), {4, 3}, false},
        {"onto a header", Centre(1, 0), {1, 0}, true},
        {"along the header", {Centre(1, 0).X + 1, Centre(1, 0).Y}, {1, 0}, false},
        {"the next header", Centre(2, 0), {2, 0}, true},
        {"off the headers", Centre(2, 1), {2, 1}, true},
    };
    WalkHot(steps, grid->PointerSession().FHotFixedCell);
    grid->SetLook(glXP);
    grid->PointerSession().FHotFixedCell = {-1, -1};
    h.MoveTo(grid, Centre(3, 0));
    EXPECT_EQ(grid->PointerSession().FHotFixedCell, (TPoint{-1, -1})) << "only the list-view look keeps a hot cell";
}

// --- cell hints -------------------------------------------------------------------------------------

TEST_F(MouseGridTest, ACellHintStandsBelowTheCellAtTheMouseOrAtACommentsCorner)
{
    grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
        if (ARow == 0) Hint = u"Header " + IntToStr(ACol);
    };
    grid->HintColor = clYellow;
    grid->AddComment(2, 3, u"A note");
    struct TCase {
        const char* Name;
        Integer Col, Row;
        std::string Text;
        bool AtComment;
    };
    const TCase cases[] = {
        {"header", 3, 0, "Header 3", false},
        {"plain cell", 1, 2, "", false},
        {"comment", 2, 3, "A note", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect r = grid->CellRect(c.Col, c.Row);
        THintInfo info;
        info.CursorPos = {r.Left + 7, r.Top + 3};
        String text;
        grid->BuildCellHint(text, info);
        EXPECT_EQ(Utf8(text), c.Text);
        const TPoint at = c.AtComment ? TPoint{r.Right, r.Top} : TPoint{r.Left + 7, r.Bottom + 6};
        EXPECT_EQ(info.HintPos, grid->ClientToScreen(at));
        EXPECT_EQ(info.HintColor, clYellow);
        EXPECT_EQ(grid->FLastHintPos, (TPoint{c.Col, c.Row}));
    }
    h.MoveTo(grid, Centre(2, 3));
    EXPECT_EQ(grid->FLastHintPos, (TPoint{2, 3})) << "the mouse is still in the hint's cell";
    h.MoveTo(grid, Centre(4, 3));
    EXPECT_EQ(grid->FLastHintPos, (TPoint{-1, -1})) << "leaving the cell forgets its hint";
}

// Right to left a comment's mark shows at the cell's top left corner, and its hint stands there.
TEST_F(MouseGridTest, RightToLeftACommentsHintStandsAtTheCornerOfItsMark)
{
    grid->SetBiDiMode(bdRightToLeft);
    grid->AddComment(2, 3, u"A note");
    const TRect r = grid->CellRect(2, 3);
    THintInfo info;
    info.CursorPos = {r.Left + 7, r.Top + 3};
    String text;
    grid->BuildCellHint(text, info);
    EXPECT_EQ(Utf8(text), "A note");
    EXPECT_EQ(info.HintPos, grid->ClientToScreen({r.Left, r.Top}));
}

// Resting on a header: the application's hint asks the grid (CM_HINTSHOW) and shows the
// OnGridHint text at the mouse's X, 6 pixels below the cell.
TEST_F(MouseGridTest, RestingOnAHeaderShowsItsGridHintBelowTheCell)
{
    grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
        if (ARow == 0) Hint = u"Header " + IntToStr(ACol);
    };
    grid->SetShowHint(true);
    const TRect r = grid->CellRect(3, 0);
    const TPoint at{r.Left + 7, r.Top + 4};
    h.MoveTo(grid, at);
    h.Advance(Application->HintPause + 50);
    h.ProcessMessages();
    THintWindow* hint = Application->HintWindow();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->Visible() || IsWindowVisible(hint->Handle()));
    EXPECT_EQ(Utf8(hint->Caption()), "Header 3");
    EXPECT_EQ(hint->BoundsRect().TopLeft(), grid->ClientToScreen({at.X, r.Bottom + 6}));
}

// A key takes the cell hint away: scrolled by Page Down, the grid shows another cell under the
// hint, which kept the text of the one scrolled away. The next move of the mouse brings the hint
// of the cell now under it.
TEST_F(MouseGridTest, AKeyTakesTheCellHintAwayAndAMoveBringsTheNewCellsOne)
{
    grid->SetRowCount(40);
    for (Integer r = 1; r < 40; ++r) grid->SetCellEx(1, r, u"row " + IntToStr(r));
    grid->HintShowCells = true;
    grid->SetShowHint(true);
    const TPoint at = Centre(1, 2);
    const auto hint = [] {
        THintWindow* w = Application->HintWindow();
        return w && w->IsShowing() ? Utf8(w->Caption()) : std::string("(none)");
    };
    h.MoveTo(grid, at);
    h.Advance(Application->HintPause + 50);
    ASSERT_EQ(hint(), "row 2");
    h.Press(VK_NEXT);
    ASSERT_GT(grid->TopRow(), 1) << "scrolled";
    EXPECT_EQ(hint(), "(none)");
    h.MoveTo(grid, {at.X + 1, at.Y});
    h.Advance(Application->HintPause + 50);
    EXPECT_EQ(hint(), Utf8(grid->GetCellEx(1, grid->TopRow() + 1)));
}

// The cell hint the grid builds for the pointer just inside the top left of R, its text in Text.
THintInfo HintNearTopLeft(TMouseGrid& G, const TRect& R, String& Text)
{
    THintInfo info;
    info.CursorPos = {R.Left + 3, R.Top + 3};
    G.BuildCellHint(Text, info);
    return info;
}

TEST_F(MouseGridTest, CellTextHintsNeedTheirOptions)
{
    grid->SetColWidths(1, 30);
    grid->SetCellEx(1, 2, u"<b>a text far too wide</b> for its cell");
    grid->SetCellEx(2, 2, u"9");
    struct TCase {
        const char* Name;
        bool Cells, Large;
        Integer Col;
        std::string Text;
        bool AtCellTop;
    };
    const TCase cases[] = {
        {"no option", false, false, 1, "", false},
        {"cells: fitting text", true, false, 2, "9", true},
        {"large text: fitting text", false, true, 2, "", false},
        {"large text: cut text", false, true, 1, "a text far too wide for its cell", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->HintShowCells = c.Cells;
        grid->HintShowLargeText = c.Large;
        const TRect r = grid->CellRect(c.Col, 2);
        String text;
        const THintInfo info = HintNearTopLeft(*grid, r, text);
        EXPECT_EQ(Utf8(text), c.Text);
        EXPECT_EQ(info.HintPos.Y, grid->ClientToScreen({0, c.AtCellTop ? r.Top : r.Bottom + 6}).Y);
    }
}

// A cell hint shows the texts of data cells: beside a hidden fixed right column (the last stored
// one) the shown column before it is one; a fixed right column that shows is not.
TEST_F(MouseGridTest, TheShownColumnBeforeAHiddenFixedRightOneHintsItsText)
{
    struct TCase {
        const char* Name;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        Integer Col;
        std::string Text;
    };
    const TCase cases[] = {
        {"the fixed right column hidden", 1, {5}, 4, "four"},
        {"two, the last hidden: the column before the shown one", 2, {5}, 3, "three"},
        {"two, the last hidden: the shown one", 2, {5}, 4, ""},
        {"shown: the fixed right column", 1, {}, 5, ""},
    };
    grid->SetCellEx(3, 2, u"three");
    grid->SetCellEx(4, 2, u"four");
    grid->SetCellEx(5, 2, u"five");
    grid->HintShowCells = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ArrangeFixedRight(*grid, c.FixedRight, c.Hidden);
        String text;
        HintNearTopLeft(*grid, grid->CellRect(c.Col, 2), text);
        EXPECT_EQ(Utf8(text), c.Text);
    }
}

// A hidden column before a merge: the cell under the mouse is a displayed one, the merge's spans
// and the texts real ones. Each piece of the merge hints its base cell's text, placed at that cell,
// and the plain cell beside it its own.
TEST_F(MouseGridTest, CellsPastAHiddenColumnHintTheirOwnTexts)
{
    grid->SetCellEx(2, 3, u"hidden");
    grid->SetCellEx(3, 3, u"merged");
    grid->SetCellEx(4, 3, u"covered");
    grid->SetCellEx(5, 3, u"plain");
    grid->MergeCells(3, 3, 2, 1);
    grid->HideColumn(2);
    grid->HintShowCells = true;
    std::vector<TPoint> asked;
    grid->OnGridHint = [&](TObject*, Integer ARow, Integer ACol, String&) { asked.push_back({ACol, ARow}); };
    // Displayed columns 2 and 3 are the merge's real columns 3 and 4, displayed column 4 is real 5;
    // each piece's own place, as the mouse finds it.
    const auto piece = [this](Integer ACol) { return grid->TCustomGrid::CellRect(ACol, 3); };
    struct TCase {
        Integer Col;
        std::string Text;
        Integer Shown, Real;
    };
    const TCase cases[] = {
        {2, "merged", 2, 3},
        {3, "merged", 2, 3},
        {4, "plain", 4, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Col);
        THintInfo info;
        info.CursorPos = {piece(c.Col).Left + 3, piece(c.Col).Top + 3};
        String text;
        grid->BuildCellHint(text, info);
        EXPECT_EQ(Utf8(text), c.Text);
        EXPECT_EQ(grid->FLastHintPos, (TPoint{c.Shown, 3}));
        EXPECT_EQ(info.HintPos.Y, grid->ClientToScreen({0, piece(c.Col).Top}).Y);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), (TPoint{c.Real, 3})) << "the event names the real column";
        h.MoveTo(grid, info.CursorPos);
        EXPECT_EQ(grid->FLastHintPos, (TPoint{c.Shown, 3})) << "the mouse is still in the hint's cell";
    }
}

}  // namespace
}  // namespace gw::test

// --- the slaves table's headers -----------------------------------------------------------------

namespace gw::test {
namespace {

class SlavesHeaderTest : public EditGridTest {
protected:
    void BeforeShow() override
    {
        grid->SetOptions(grid->Options() | goColSizing);
        grid->SortSettings()->SetShow(true);
        const char16_t* headers[] = {u"Enable", u"IP address", u"Mnemonic", u"Port", u"Comment"};
        for (Integer c = 0; c < 5; ++c) grid->SetCellEx(c, 0, headers[c]);
        grid->SetCellEx(1, 3, u"10.0.0.3 (a rather long address text)");
        grid->OnDblClickCell = [this](TObject*, Integer ARow, Integer ACol) {
            h.Log.Add("dblclick cell " + std::to_string(ACol) + "," + std::to_string(ARow));
        };
        grid->OnColumnSize = [this](TObject*, Integer ACol, bool& Allow) {
            h.Log.Add("column size " + std::to_string(ACol));
            Allow = AllowSize;
        };
        grid->OnEndColumnSize = [this](TObject*, Integer ACol) {
            h.Log.Add("end column size " + std::to_string(ACol));
        };
        grid->OnClickSort = [this](TObject*, Integer ACol) { h.Log.Add("sort " + std::to_string(ACol)); };
    }
    void DoubleClickAt(TPoint P)
    {
        h.Advance(1000);
        h.Log.Clear();
        h.DoubleClick(grid, P);
        h.ProcessMessages();
    }
    bool AllowSize = true;
};

TEST_F(SlavesHeaderTest, ADoubleClickOnAHeaderBorderFitsTheColumnLeftOfItWithoutSorting)
{
    grid->SetColWidths(1, 40);
    const TRect ip = grid->CellRect(1, 0);
    const Integer y = (ip.Top + ip.Bottom) / 2;
    struct TCase {
        const char* Name;
        TPoint At;
    };
    const TCase cases[] = {
        {"right edge of the column", {ip.Right - 1, y}},
        {"left edge of the next column", {grid->CellRect(2, 0).Left + 2, y}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetColWidths(1, 40);
        DoubleClickAt(c.At);
        EXPECT_EQ(h.Log.Take(), (Log{"column size 1", "end column size 1"}));
        EXPECT_GT(grid->ColWidths(1), 150) << "fitted to the long address";
        EXPECT_EQ(grid->SortSettings()->Column, -1) << "the release after the double click does not sort";
    }
    AllowSize = false;
    grid->SetColWidths(1, 40);
    DoubleClickAt({ip.Right - 1, y});
    EXPECT_EQ(h.Log.Take(), (Log{"column size 1"}));
    EXPECT_EQ(grid->ColWidths(1), 40) << "OnColumnSize refused";
}

// Right to left a column ends at its left edge on the screen: a double click on the border there,
// from either side, fits that column, the one the border would size, not its neighbour.
TEST_F(SlavesHeaderTest, RightToLeftADoubleClickOnAHeaderBorderFitsTheColumnEndingThere)
{
    grid->SetBiDiMode(bdRightToLeft);
    grid->SetColWidths(1, 40);
    grid->SetColWidths(2, 40);
    h.ProcessMessages();
    const TRect ip = grid->CellRect(1, 0);
    ASSERT_LT(grid->CellRect(2, 0).Right, ip.Right) << "the next column stands left of it";
    const Integer y = (ip.Top + ip.Bottom) / 2;
    struct TCase {
        const char* Name;
        TPoint At;
    };
    const TCase cases[] = {
        {"left edge of the column", {ip.Left + 1, y}},
        {"right edge of the next column", {grid->CellRect(2, 0).Right - 2, y}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetColWidths(1, 40);
        grid->SetColWidths(2, 40);
        DoubleClickAt(c.At);
        EXPECT_EQ(h.Log.Take(), (Log{"column size 1", "end column size 1"}));
        EXPECT_GT(grid->ColWidths(1), 150) << "fitted to the long address";
        EXPECT_EQ(grid->ColWidths(2), 40) << "the neighbour keeps its width";
    }
}

TEST_F(SlavesHeaderTest, ADoubleClickInsideAHeaderCellReportsItsCell)
{
    DoubleClickAt(CellCentre(2, 0));
    const Log log = h.Log.Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "dblclick cell 2,0"), log.end());
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("column size"); }),
              0);
}

// The tables' own double click (with their auto-size switch on) fits a header's column: the
// grid reports the header cell once, and the fitted column is the one double-clicked, not its
// neighbour and not the one of a body cell.
TEST_F(SlavesHeaderTest, TheTablesDoubleClickOnAHeaderCellFitsThatColumn)
{
    grid->OnDblClickCell = [this](TObject*, Integer ARow, Integer ACol) {
        h.Log.Add("dblclick cell " + std::to_string(ACol) + "," + std::to_string(ARow));
        if (ARow == 0) grid->AutoSizeCol(ACol, 0);
    };
    struct TCase {
        const char* Name;
        Integer Col, Row;
        bool Fitted;
    };
    const TCase cases[] = {
        {"the header of the long address", 1, 0, true},
        {"a body cell of it", 1, 3, false},
        {"the header beside it", 2, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetColWidths(1, 40);
        grid->SetColWidths(2, 40);
        DoubleClickAt(CellCentre(c.Col, c.Row));
        const std::string cell = std::to_string(c.Col) + "," + std::to_string(c.Row);
        const Log log = h.Log.Take();
        EXPECT_EQ(std::count(log.begin(), log.end(), "dblclick cell " + cell), 1);
        EXPECT_EQ(grid->ColWidths(1) > 150, c.Fitted);
    }
}

// A cell's hint shows the text the cell shows, as its balloon does: with a display hook the
// stored text may be another one altogether (here a code for a description), and the large-text
// hint came up because the description was cut, showing the code.
TEST_F(MouseGridTest, ACellHintShowsTheTextTheCellShows)
{
    grid->SetColWidths(1, 30);
    grid->SetCellEx(1, 2, u"3");
    grid->OnGetDisplText = [](TObject*, Integer ACol, Integer, String& Value) {
        if (ACol == 1) Value = u"description of code " + Value;
    };
    struct TCase {
        const char* Name;
        bool Cells, Large;
    };
    const TCase cases[] = {{"whole cell texts", true, false}, {"cut texts", false, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->HintShowCells = c.Cells;
        grid->HintShowLargeText = c.Large;
        String text;
        HintNearTopLeft(*grid, grid->CellRect(1, 2), text);
        EXPECT_EQ(Utf8(text), "description of code 3");
    }
}

}  // namespace
}  // namespace gw::test
