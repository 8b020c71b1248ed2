// Controls shown inside cells follow their cells: placed over the cell, hidden while the cell is
// scrolled out of view or its row is hidden; and the block-focus notifications.
#include "grid/foundation/int_list.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/runtime/convert.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

class TBlockFocusGrid : public TExtStringGrid {
public:
    using TExtStringGrid::DeleteRowRange;
    using TExtStringGrid::DoEndBlockFocus;
    using TExtStringGrid::DoStartBlockFocus;
    using TExtStringGrid::TExtStringGrid;
};

class CellControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 640, 480);
        grid = new TBlockFocusGrid(form);
        grid->SetParent(form);
        grid->SetColCount(5);
        grid->SetRowCount(30);
        grid->SetDefaultRowHeight(20);
        grid->SetBounds(10, 10, 400, 240);
        form->Show();
        h.ProcessMessages();
        button = new TButton(form);
        grid->SetCellControls(2, 3, button);
    }

    void ExpectOverCell(Integer ACol, Integer ARow)
    {
        const TRect r = grid->CellRect(ACol, ARow);
        EXPECT_TRUE(button->Visible());
        EXPECT_EQ(button->Left(), r.Left - 1);
        EXPECT_EQ(button->Top(), r.Top - 1);
        EXPECT_EQ(button->Width(), r.Right - r.Left + 1);
        EXPECT_EQ(button->Height(), r.Bottom - r.Top + 1);
    }

    THarness h;
    TForm* form = nullptr;
    TBlockFocusGrid* grid = nullptr;
    TButton* button = nullptr;
};

TEST_F(CellControls, AControlFollowsItsCellInAndOutOfView)
{
    ExpectOverCell(2, 3);
    grid->SetTopRow(10);
    grid->CellControlsUpdate(false);
    EXPECT_FALSE(button->Visible()) << "scrolled out of view";
    grid->SetTopRow(2);
    grid->CellControlsUpdate(false);
    ExpectOverCell(2, 3);
    grid->SetRowHeights(1, 40);
    grid->SetTopRow(1);
    grid->CellControlsUpdate(false);
    ExpectOverCell(2, 3);
}

TEST_F(CellControls, AHiddenRowHidesItsControl)
{
    grid->HideRow(3);
    grid->CellControlsUpdate(false);
    EXPECT_FALSE(button->Visible());
}

TEST_F(CellControls, AControlGoesWithItsCellWhenColumnsOrRowsAreSwapped)
{
    // The control starts in cell (2, 3); each swap names the two indexes in either order.
    struct Case {
        const char* Name;
        bool Columns;
        Integer A, B;
        Integer Col, Row;  // where the control stands afterwards
    };
    for (const Case& c : {Case{"columns 2 and 4", true, 2, 4, 4, 3}, Case{"back, named the other way", true, 4, 2, 2, 3},
                          Case{"columns the control is not in", true, 1, 3, 2, 3},
                          Case{"rows 3 and 6", false, 3, 6, 2, 6}, Case{"back", false, 6, 3, 2, 3},
                          Case{"rows the control is not in", false, 1, 5, 2, 3}}) {
        SCOPED_TRACE(c.Name);
        if (c.Columns)
            grid->SwapColumns(c.A, c.B);
        else
            grid->SwapRows(c.A, c.B);
        EXPECT_EQ(grid->GetCellControls(c.Col, c.Row), button);
        ExpectOverCell(c.Col, c.Row);
    }
}

// The control list holds real columns and rows while the moves and swaps name displayed ones: with
// a column or row hidden before the control, the displayed and the real index differ, and the
// control must land on the cell its texts went to.
TEST_F(CellControls, AControlGoesWithItsCellWhenColumnsOrRowsMoveAroundHiddenOnes)
{
    // The control starts in real cell (2, 3); the real column 1 or row 1 is hidden first.
    struct Case {
        const char* Name;
        bool Columns;
        Integer From, To;  // displayed
        Integer RealCol, RealRow;  // where the control stands afterwards
        bool Swap = false;  // the columns swapped rather than moved
    };
    for (const Case& c : {Case{"its column to the right", true, 1, 3, 4, 3}, Case{"a column over it", true, 3, 1, 3, 3},
                          Case{"its row down", false, 2, 5, 2, 6}, Case{"a row over it", false, 5, 2, 2, 4},
                          Case{"rows below it", false, 4, 7, 2, 3}, Case{"its column swapped", true, 1, 3, 4, 3, true},
                          Case{"other columns swapped", true, 2, 3, 2, 3, true}}) {
        SCOPED_TRACE(c.Name);
        delete form;
        SetUp();
        grid->SetCellEx(2, 3, u"marked");
        if (c.Columns) {
            grid->HideColumn(1);
            if (c.Swap)
                grid->SwapColumns(c.From, c.To);
            else
                grid->MoveColumn(c.From, c.To);
        } else {
            grid->HideRow(1);
            grid->MoveRow(c.From, c.To);
        }
        const Integer col = grid->DisplColIndex(c.RealCol), row = grid->DisplRowIndex(c.RealRow);
        EXPECT_EQ(grid->GetCellEx(c.RealCol, row), u"marked") << "the cell's text went there";
        EXPECT_EQ(grid->GetCellControls(c.RealCol, row), button);
        ExpectOverCell(col, row);
    }
}

// Hiding a column takes its cells' controls out of sight and moves those right of it left with
// their cells; showing it again brings them back. The controls stayed where they were: the
// hidden column's over its neighbour's cell, its neighbour's over the cell after.
TEST_F(CellControls, ControlsFollowTheirColumnsWhenColumnsAreHiddenOrShown)
{
    // The control starts in real cell (2, 3), a second one in real cell (3, 3).
    struct Case {
        const char* Name;
        std::vector<Integer> Hidden;  // real columns
        std::vector<Integer> ShownAgain;
        bool Widths;  // each column its own width
    };
    for (const Case& c : {Case{"its column hidden", {2}, {}, false}, Case{"shown again", {2}, {2}, false},
                          Case{"a column before it hidden", {1}, {}, false},
                          Case{"its column hidden, each column its own width", {2}, {}, true},
                          Case{"shown again, each column its own width", {2}, {2}, true},
                          Case{"two hidden, one shown again", {1, 2}, {1}, true}}) {
        SCOPED_TRACE(c.Name);
        delete form;
        SetUp();
        if (c.Widths)
            for (Integer col = 0; col < grid->ColCount(); ++col) grid->SetColWidths(col, 40 + 10 * col);
        auto* second = new TButton(form);
        grid->SetCellControls(3, 3, second);
        for (const Integer col : c.Hidden) grid->HideColumn(col);
        for (const Integer col : c.ShownAgain) grid->UnHideColumn(col);
        for (const auto& [control, real] : {std::pair<TButton*, Integer>{button, 2}, {second, 3}}) {
            SCOPED_TRACE(real);
            if (grid->IsHiddenColumn(real)) {
                EXPECT_FALSE(control->Visible());
                continue;
            }
            const TRect r = grid->CellRect(grid->DisplColIndex(real), 3);
            EXPECT_TRUE(control->Visible());
            EXPECT_EQ(control->Left(), r.Left - 1);
            EXPECT_EQ(control->Width(), r.Right - r.Left + 1);
        }
    }
}

// A block of rows moved (as the keys move selected rows) is taken out and put back in: the control
// list must follow the rows, not the removal and the insertion.
TEST_F(CellControls, AControlGoesWithItsCellWhenABlockOfRowsMoves)
{
    // The control starts in real cell (2, 3).
    struct Case {
        const char* Name;
        bool HideRow1;
        Integer From, To, Count;  // displayed
        Integer RealRow;  // where the control stands afterwards
    };
    for (const Case& c : {Case{"its block down", false, 2, 8, 3, 6}, Case{"a block over it", false, 5, 1, 2, 5},
                          Case{"a block below it", false, 5, 8, 2, 3}, Case{"its block, a row hidden", true, 2, 6, 2, 5},
                          Case{"a block over it, a row hidden", true, 4, 2, 2, 5}}) {
        SCOPED_TRACE(c.Name);
        delete form;
        SetUp();
        grid->SetCellEx(2, 3, u"marked");
        if (c.HideRow1) grid->HideRow(1);
        grid->MoveRows(c.From, c.To, c.Count);
        const Integer row = grid->DisplRowIndex(c.RealRow);
        EXPECT_EQ(grid->GetCellEx(2, row), u"marked") << "the cell's text went there";
        EXPECT_EQ(grid->GetCellControls(2, row), button);
        EXPECT_EQ(grid->CellControlCount(), 1);
        ExpectOverCell(2, row);
    }
}

// A sort exchanges whole rows, the control's cell properties with them: the control goes along.
TEST_F(CellControls, AControlGoesWithItsCellsRowWhenTheRowsAreSorted)
{
    for (Integer r = 1; r < grid->RowCount(); ++r) grid->SetCellEx(1, r, IntToStr(100 + r));
    grid->SetCellEx(2, 3, u"marked");
    auto* inHidden = new TButton(form);
    grid->SetCellControls(4, 5, inHidden);
    grid->HideRow(5);  // stays out of the sort, and keeps its own control
    grid->Sort(1, sdDescending);
    // Rows 1 to 29 less row 5 in reverse: real row 3 is the 26th of 28, displayed 26, real 27.
    const Integer row = grid->DisplRowIndex(27);
    ASSERT_EQ(grid->GetCellEx(2, row), u"marked");
    EXPECT_EQ(grid->GetCellControls(2, row), button);
    EXPECT_EQ(grid->CellControlCount(), 2);
    grid->SetTopRow(row - 2);
    grid->CellControlsUpdate(false);
    ExpectOverCell(2, row);
    grid->UnHideRow(5);
    grid->CellControlsUpdate(false);
    EXPECT_EQ(grid->GetCellControls(4, 5), inHidden);
}

// The sort steps are public too: called on their own, outside the sorts that frame them, they move
// the rows just the same, and the controls must go along.
TEST_F(CellControls, AControlGoesWithItsCellsRowWhenASortStepIsCalledAlone)
{
    enum TStep { Plain, Indexed, Line };
    struct Case {
        const char* Name;
        TStep Step;
        Integer Row;  // where row 3 ends
    };
    for (const Case& c : {Case{"QuickSort", Plain, 27}, Case{"QuickSortIndexed", Indexed, 27}, Case{"SortLine", Line, 5}}) {
        SCOPED_TRACE(c.Name);
        delete form;
        SetUp();
        for (Integer r = 1; r < grid->RowCount(); ++r) grid->SetCellEx(1, r, IntToStr(100 + r));
        grid->SetCellEx(2, 3, u"marked");
        grid->SortSettings()->Direction = sdDescending;
        if (c.Step == Indexed) {
            grid->SortIndexes().AddIndex(1, false);
            grid->QuickSortIndexed(1, 29);
        } else if (c.Step == Plain) {
            // Rows 1 to 29 in reverse: row 3 becomes row 27.
            grid->QuickSort(1, 1, 29);
        } else {
            // Descending, row 3 (103) stands out of order above row 5 (105): the two change places.
            ASSERT_TRUE(grid->SortLine(1, 3, 5));
        }
        ASSERT_EQ(grid->GetCellEx(2, c.Row), u"marked");
        EXPECT_EQ(grid->GetCellControls(2, c.Row), button);
        EXPECT_EQ(grid->CellControlCount(), 1);
        grid->SetTopRow(std::max(c.Row - 2, 1));
        grid->CellControlsUpdate(false);
        ExpectOverCell(2, c.Row);
    }
}

// A removed row takes its control out of the grid: the list must not keep it, or it would stand over
// the row that moved up into the place, and a control below moves up with its row.
TEST_F(CellControls, RemovingARowTakesItsControlOutAndMovesTheOnesBelowUp)
{
    auto* below = new TButton(form);
    grid->SetCellControls(1, 6, below);
    grid->RemoveRows(2, 2);  // rows 2 and 3: the button's row among them
    EXPECT_EQ(grid->CellControlCount(), 1);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(grid->GetCellControls(2, 3), nullptr);
    EXPECT_EQ(grid->GetCellControls(1, 4), below);
    grid->CellControlsUpdate(false);
    EXPECT_FALSE(button->Visible()) << "placed again, it stays out";
    const TRect r = grid->CellRect(1, 4);
    EXPECT_EQ(below->Top(), r.Top - 1);
}

// A hidden row is not among the removed rows even inside their range (it stays, moved up by the
// removed rows before it): its control stays listed with it, for when it is shown again, and the
// controls below move up by the removed rows alone.
TEST_F(CellControls, AHiddenRowKeepsItsControlThroughARemovalAroundIt)
{
    // Real row 3 holds the button and is hidden; another control stands in real cell (1, 8).
    struct Case {
        const char* Name;
        bool Drag;  // removed as a cell drag removes rows, else by RemoveRows
        Integer From, Count;  // displayed
        Integer HiddenRow, BelowRow;  // real, afterwards
    };
    for (const Case& c : {Case{"the hidden row inside the range", false, 2, 3, 2, 5},
                          Case{"inside, by a drag", true, 2, 3, 2, 5},
                          Case{"the hidden row right below the range", false, 1, 2, 1, 6},
                          Case{"right below, by a drag", true, 1, 2, 1, 6},
                          Case{"the hidden row above the range", false, 4, 2, 3, 6}}) {
        SCOPED_TRACE(c.Name);
        delete form;
        SetUp();
        auto* below = new TButton(form);
        grid->SetCellControls(1, 8, below);
        grid->SetCellEx(2, 3, u"marked");
        grid->HideRow(3);
        if (c.Drag)
            grid->DeleteRowRange(c.From, c.Count);
        else
            grid->RemoveRows(c.From, c.Count);
        EXPECT_EQ(grid->CellControlCount(), 2);
        EXPECT_EQ(grid->GetCellControls(1, c.BelowRow - 1), below) << "one hidden row before it";
        grid->UnHideRow(c.HiddenRow);
        grid->CellControlsUpdate(false);
        ASSERT_EQ(grid->GetCellEx(2, c.HiddenRow), u"marked") << "the hidden row went there";
        EXPECT_EQ(grid->GetCellControls(2, c.HiddenRow), button);
        ExpectOverCell(2, c.HiddenRow);
        const TRect r = grid->CellRect(1, c.BelowRow);
        EXPECT_EQ(below->Top(), r.Top - 1);
        EXPECT_TRUE(below->Visible());
    }
}

TEST_F(CellControls, RebuildingFindsTheControlsOfTheCells)
{
    auto* other = new TButton(form);
    grid->SetCellControls(1, 4, other);
    EXPECT_EQ(grid->CellControlCount(), 2);
    grid->CellControlsUpdate(true);
    EXPECT_EQ(grid->CellControlCount(), 2);
    ExpectOverCell(2, 3);
    const TRect r = grid->CellRect(1, 4);
    EXPECT_EQ(other->Left(), r.Left - 1);
}

TEST_F(CellControls, BlockFocusHooksFireTheirEvents)
{
    std::vector<std::string> log;
    grid->DoStartBlockFocus();
    grid->OnStartBlockFocus = [&](TObject* Sender) { log.push_back(Sender == grid ? "start" : "?"); };
    grid->OnEndBlockFocus = [&](TObject* Sender) { log.push_back(Sender == grid ? "end" : "?"); };
    grid->DoStartBlockFocus();
    grid->DoEndBlockFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
}

}  // namespace
}  // namespace gw::test
