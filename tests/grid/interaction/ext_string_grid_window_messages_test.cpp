// The string grid's window messages and shared cell tests: the grid timer's ticks (incremental
// search, hovering, blinking), the update lock against painting, sizing with proportional and
// stretched columns, following the owner form, and which cells hover and take the cursor.
#include "grid/foundation/navigation.h"
#include "grid/model/column_size.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <set>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Drives a shown grid through its timer ticks, update locks, resizes and cursor changes, then
// checks what it repainted and which cells it picks. The grid subclass records cell repaints and
// whole paints as they pass to the base class, and opens the protected search, blink and hover
// state. The fixture builds a fresh grid for each test and moves a virtual clock, so nothing waits
// on real time. Painting comes from queued messages: a test has to process them before it reads
// the paint count or the pixels. Cells are compared as "col,row" text throughout.
std::string Cell(Integer C, Integer R) { return std::to_string(C) + "," + std::to_string(R); }

// The grid with its repaints and paints counted and its search text reachable.
class TMessageTestGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // A multiset keeps duplicates, so a cell repainted twice in one tick fails a comparison that
    // expects it once.
    std::multiset<std::string> Repainted;
    Integer Paints = 0;
    void SetSearchText(const String& Text)
    {
        // Setting the text alone would leave it with the tick count of an earlier search; zeroing
        // the count gives it the full quiet time.
        SearchInc = Text;
        SearchTics = 0;
    }
    // Lets the fixture wait for ticks that really happened instead of working them out from clock
    // time.
    Integer Ticks() const { return FTimerTicks; }
    // Raises the flag by hand, without a mouse move. It has to be raised again before each cursor
    // change that should count as announced.
    void AnnounceCursorChange() { m_pointer.Invokedchange = true; }
    void MarkFixedCellHover(Integer ACol, Integer ARow)
    {
        m_pointer.FHoverFixedX = ACol;
        m_pointer.FHoverFixedY = ARow;
        // All three flags go up together, so a reset that forgets one leaves a 1 among the digits
        // of FixedCellMarks.
        m_pointer.FSizeFixed = m_pointer.FSizeFixedR = m_pointer.FNoMouseLeave = true;
    }
    // The hover cell and the three edge flags, as "col,row edge-flags".
    std::string FixedCellMarks() const
    {
        // After MarkFixedCellHover(2, 0) this reads "2,0 111"; with no hover cell and no flags it
        // reads "-1,-1 000".
        return Cell(m_pointer.FHoverFixedX, m_pointer.FHoverFixedY) + " " + std::to_string(m_pointer.FSizeFixed) +
            std::to_string(m_pointer.FSizeFixedR) + std::to_string(m_pointer.FNoMouseLeave);
    }
    bool Blink() const { return FGridBlink; }
    void RepaintCell(Integer ACol, Integer ARow) override
    {
        // The call still goes on to the base class, so counting does not change what the grid
        // draws.
        Repainted.insert(Cell(ACol, ARow));
        TExtStringGrid::RepaintCell(ACol, ARow);
    }

protected:
    void Paint() override
    {
        ++Paints;
        TExtStringGrid::Paint();
    }
};

// 6 columns (column 0 fixed, column 5 fixed right) by 20 rows (row 0 fixed, row 19 a footer).
class GridMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application owns the form and the form owns the grid, so the fixture's pointers only
        // refer to them. The harness is a member and so exists before SetUp runs.
        form = new TForm(Application);
        form->SetBounds(100, 100, 640, 480);
        grid = new TMessageTestGrid(form);
        grid->SetParent(form);
        grid->SetBounds(10, 10, 420, 200);
        grid->SetColCount(6);
        grid->SetRowCount(20);
        // The fixed right column and the footer are the last stored ones, so the counts are set
        // first: here they become column 5 and row 19.
        grid->SetFixedRightCols(1);
        grid->SetFixedFooters(1);
        form->Show();
        grid->SetFocus();
        // A known starting cell: the hovering test relies on "1,1" being current.
        grid->FocusCell(1, 1);
        // Handles the messages left from showing and focusing, so that they do not mix with what a
        // test triggers.
        h.ProcessMessages();
    }

    // Moves the virtual clock on until the grid timer has ticked Count more times.
    void Ticks(Integer Count)
    {
        // The target is an absolute tick number, reached in clock steps of 50. The grid's timer
        // must be running, since only its ticks end the loop.
        const Integer until = grid->Ticks() + Count;
        while (grid->Ticks() < until) h.Advance(50);
    }
    TPoint CellCentre(Integer ACol, Integer ARow) const
    {
        // The cell has to be in view for its rectangle to give a usable point. The centre also
        // keeps the mouse away from the cell's edges.
        const TRect r = grid->CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    std::string Current() const { return Cell(grid->Col(), grid->Row()); }

    THarness h;
    TForm* form = nullptr;
    TMessageTestGrid* grid = nullptr;
};

TEST_F(GridMessagesTest, TheIncrementalSearchTextIsForgottenOnTheFourthQuietTick)
{
    grid->Navigation()->AutoGotoIncremental = true;
    grid->SetSearchText(u"ab");
    // The text outlives three ticks and goes on the next one, which pins the limit from both
    // sides.
    Ticks(3);
    EXPECT_EQ(grid->IncrSearchText(), u"ab");
    Ticks(1);
    EXPECT_EQ(grid->IncrSearchText(), u"");

    grid->Navigation()->AutoGotoIncremental = false;
    grid->SetSearchText(u"ab");
    // One tick more than was enough to clear the text above, so only the setting can have kept it.
    Ticks(5);
    EXPECT_EQ(grid->IncrSearchText(), u"ab");
}

TEST_F(GridMessagesTest, HoveringMakesTheDataCellUnderTheRestingMouseCurrent)
{
    grid->Hovering = true;
    h.MoveTo(grid, CellCentre(0, 4));
    Ticks(1);
    EXPECT_EQ(Current(), "1,1") << "a fixed cell changes nothing";
    h.MoveTo(grid, CellCentre(3, 4));
    Ticks(1);
    EXPECT_EQ(Current(), "3,4");
    grid->Hovering = false;
    h.MoveTo(grid, CellCentre(2, 2));
    Ticks(1);
    EXPECT_EQ(Current(), "3,4");
}

TEST_F(GridMessagesTest, ABlinkTickRepaintsOnlyShownCellsWithTheBlinkTag)
{
    grid->EnableHTML = true;
    grid->EnableBlink = true;
    const String blink = u"<BLINK>x</BLINK>";
    grid->SetCellEx(2, 2, blink);
    // The tag is found whatever its case, so this cell is expected among the repainted ones.
    grid->SetCellEx(3, 3, u"<blink>lower case</blink>");
    grid->SetCellEx(0, 3, blink);
    grid->SetCellEx(2, 0, blink);
    grid->SetCellEx(0, 0, blink);  // the fixed corner
    grid->SetCellEx(4, 18, blink);  // below the shown rows
    grid->SetCellEx(4, 2, u"plain");
    // Row 18 must really lie below the view, or its absence from the repainted cells would not be
    // the right expectation.
    ASSERT_LT(grid->TopRow() + grid->VisibleRowCount(), 18);
    const bool phase = grid->Blink();
    // Cleared after the cells are written, so that only repaints from the tick itself are
    // compared.
    grid->Repainted.clear();
    Ticks(1);
    EXPECT_NE(grid->Blink(), phase);
    // Fixed cells blink too, as 0,3 and 2,0 show; the corner, the cell out of view and the plain
    // one are left out.
    EXPECT_EQ(grid->Repainted, (std::multiset<std::string>{"2,2", "3,3", "0,3", "2,0"}));

    grid->EnableBlink = false;
    grid->Repainted.clear();
    Ticks(1);
    EXPECT_TRUE(grid->Repainted.empty());
}

TEST_F(GridMessagesTest, TheUpdateLockPaintsOnceWhenItsLastLevelEnds)
{
    grid->Paints = 0;
    grid->BeginUpdate();
    grid->BeginUpdate();
    grid->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(grid->Paints, 0);
    // Takes the lock from two levels to one: the pending repaint stays held back and LockUpdate
    // still answers true.
    grid->EndUpdate();
    h.ProcessMessages();
    EXPECT_EQ(grid->Paints, 0);
    EXPECT_TRUE(grid->LockUpdate());
    grid->EndUpdate();
    h.ProcessMessages();
    EXPECT_EQ(grid->Paints, 1);
    EXPECT_FALSE(grid->LockUpdate());

    // Unmatched: the count stays 0 and the grid repaints.
    grid->EndUpdate();
    h.ProcessMessages();
    EXPECT_EQ(grid->Paints, 2);
    EXPECT_FALSE(grid->LockUpdate());

    // StartUpdate locks painting without the redraw switch; ResetUpdate drops every level.
    grid->StartUpdate();
    grid->StartUpdate();
    grid->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(grid->Paints, 2);
    grid->ResetUpdate();
    EXPECT_FALSE(grid->LockUpdate());
}

// The grid's pixels on its form's picture, row by row.
std::vector<uint32_t> GridPixels(THarness& H, TForm* Form, TControl* Grid)
{
    // The pointer is borrowed from the form's window, which keeps ownership; nothing is released
    // here.
    cairo_surface_t* s = H.Display().NativeWindow(Form->Handle())->Surface.get();
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<uint32_t> pixels;
    // Rows are stepped by the stride, which may be more than the width times 4. Pixels are read as
    // 32 bits each, and the grid's position is taken from the form's top left. For the fixture's
    // grid at 10,10 the first pixel is at 10 * stride + 40, and 420 by 200 gives 84000 values.
    for (Integer y = Grid->Top(); y < Grid->Top() + Grid->Height(); ++y)
        for (Integer x = Grid->Left(); x < Grid->Left() + Grid->Width(); ++x)
            pixels.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
    return pixels;
}

// Cells written under the lock mark nothing one by one (a table's row moves write thousands);
// the lock's end repaints the grid whole, so the screen equals a full repaint of the new text.
TEST_F(GridMessagesTest, CellsWrittenUnderTheLockShowWhenItEnds)
{
    const std::vector<uint32_t> before = GridPixels(h, form, grid);
    const Cardinal invalidations = h.Invalidations();
    grid->Paints = 0;
    grid->BeginUpdate();
    // Writes 18 rows of 6 cells, 108 in all, leaving the header and footer rows alone. Rows stay
    // below 100, so each text is unique: column 3, row 7 gets W307.
    for (Integer r = 1; r < 19; ++r)
        for (Integer c = 0; c < 6; ++c) grid->SetCellEx(c, r, u"W" + IntToStr(c * 100 + r));
    EXPECT_EQ(h.Invalidations(), invalidations) << "no cell is marked while the lock holds";
    h.ProcessMessages();
    EXPECT_EQ(grid->Paints, 0);
    grid->EndUpdate();
    h.ProcessMessages();
    EXPECT_EQ(grid->Paints, 1);
    const std::vector<uint32_t> shown = GridPixels(h, form, grid);
    EXPECT_NE(shown, before) << "the new text is on the screen";
    grid->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(shown, GridPixels(h, form, grid)) << "what the lock's end showed is the whole new picture";

    // Without the lock a write marks its cell at once.
    const Cardinal unlocked = h.Invalidations();
    grid->SetCellEx(2, 3, u"Z");
    EXPECT_GT(h.Invalidations(), unlocked);
    h.ProcessMessages();
    // The third paint: the lock's end made the first, the explicit Invalidate the second and this
    // write the third.
    EXPECT_EQ(grid->Paints, 3);
}

TEST_F(GridMessagesTest, AHiddenGridTakesNoUpdateLock)
{
    grid->SetVisible(false);
    grid->SetLockUpdate(true);
    EXPECT_FALSE(grid->LockUpdate());
    // The same call takes hold once the grid is visible, so the refusal came from its being
    // hidden.
    grid->SetVisible(true);
    grid->SetLockUpdate(true);
    EXPECT_TRUE(grid->LockUpdate());
    grid->SetLockUpdate(false);
    EXPECT_FALSE(grid->LockUpdate());
}

TEST_F(GridMessagesTest, ResizingScalesSynchronisedColumnsByTheRecordedWidths)
{
    grid->SetColCount(5);
    for (Integer c = 0; c < 5; ++c) grid->SetColWidths(c, 80);
    grid->SetBounds(10, 10, 400, 200);
    // Records five widths of 80 at a grid width of 400. Column 5 is added only afterwards, so it
    // has no entry in the record.
    grid->InitOrigColSizes();
    grid->SetColCount(6);
    grid->SetColWidths(5, 33);
    grid->ColumnSize()->SynchWithGrid = true;
    grid->SetBounds(10, 10, 600, 200);
    h.ProcessMessages();
    // A single border adds two pixels to the client width the scale is taken from.
    const Integer expected = Integer(80.0 * (grid->ClientWidth() + 2) / 400);
    EXPECT_GT(expected, 80);
    for (Integer c = 0; c < 5; ++c) EXPECT_EQ(grid->ColWidths(c), expected) << c;
    EXPECT_EQ(grid->ColWidths(5), 33) << "a column beyond the record keeps its width";

    grid->ColumnSize()->SynchNormalCellsOnly = true;
    grid->BorderStyle = bsNone;
    grid->SetBounds(10, 10, 400, 200);
    EXPECT_EQ(grid->ColWidths(0), expected) << "the fixed column is left alone";
    // Scaled from the recorded 80 and not from the width the last resize left, so repeated resizes
    // do not pile up rounding. Without a border nothing is added to the client width.
    EXPECT_EQ(grid->ColWidths(1), Integer(80.0 * grid->ClientWidth() / 400));
}

// Scaling the normal columns alone takes in the shown column before a hidden fixed right column
// (column 5, the last stored one) and leaves a fixed right column that shows as it is.
TEST_F(GridMessagesTest, ResizingScalesTheShownColumnBeforeAHiddenFixedRightOne)
{
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        // The first round leaves column 5 hidden, so the second has to show it again before
        // setting widths.
        grid->UnHideColumnsAll();
        grid->BorderStyle = bsNone;
        for (Integer c = 0; c < 6; ++c) grid->SetColWidths(c, 60);
        grid->SetBounds(10, 10, 400, 200);
        grid->InitOrigColSizes();
        grid->ColumnSize()->SynchWithGrid = true;
        grid->ColumnSize()->SynchNormalCellsOnly = true;
        if (hidden) grid->HideColumn(5);
        grid->SetBounds(10, 10, 600, 200);
        h.ProcessMessages();
        const Integer scaled = Integer(60.0 * grid->ClientWidth() / 400);
        // Guards the checks below: if the scale left 60 as it was, scaled and untouched columns
        // would look the same.
        ASSERT_GT(scaled, 60);
        EXPECT_EQ(grid->ColWidths(0), 60) << "the fixed column is left alone";
        for (Integer c = 1; c < 5; ++c) EXPECT_EQ(grid->ColWidths(c), scaled) << c;
        if (!hidden) {
            EXPECT_EQ(grid->ColWidths(5), 60) << "the fixed right column is left alone";
        }
        // Switched off so that the next round's return to a width of 400 does not scale the
        // columns before a new record is taken.
        grid->ColumnSize()->SynchWithGrid = false;
    }
}

TEST_F(GridMessagesTest, ResizingFillsTheStretchColumnAndReportsTheResize)
{
    Integer resized = 0;
    grid->OnResize = [&](TObject*) { ++resized; };
    // Six columns of 40 take 240 pixels, well short of the grid's width, so there is room left to
    // stretch into.
    for (Integer c = 0; c < 6; ++c) grid->SetColWidths(c, 40);
    grid->ColumnSize()->SetStretch(true);
    // Drops resizes reported during the preparation; only those from the next SetBounds count.
    resized = 0;
    grid->SetBounds(10, 10, 500, 200);
    h.ProcessMessages();
    Integer total = 0;
    for (Integer c = 0; c < 6; ++c) total += grid->ColWidths(c);
    EXPECT_EQ(grid->ColWidths(0), 40);
    EXPECT_GT(grid->ColWidths(5), 40);
    EXPECT_GE(total, grid->ClientWidth() - 6) << "the last column fills the client width";
    EXPECT_GE(resized, 1);
}

TEST_F(GridMessagesTest, AFormShrinkingTheGridToNothingIsIgnoredAndGrowingBackRestoresIt)
{
    grid->SizeWithForm = true;
    form->SetBounds(100, 100, 640, 480);
    const Integer width = grid->Width();
    // With the fixture's width of 420 the form goes to 210, which is 430 less and would leave the
    // grid at -10.
    form->SetBounds(100, 100, 640 - width - 10, 480);
    EXPECT_EQ(grid->Width(), width);
    form->SetBounds(100, 100, 700, 480);
    // Counted from 640, the form's growth to 700 adds 60. Counted from the ignored 210 it would
    // have added 490.
    EXPECT_EQ(grid->Width(), width + 60) << "measured from the form's last accepted size";
}

TEST_F(GridMessagesTest, HoverFixedCellsByTheSetting)
{
    struct Case {
        THoverFixedCells Setting;
        std::string Hovering;  // of 0,0 / 0,3 / 3,0 / 3,3 / fixed right 5,3 / footer 3,19
    };
    const Case cases[] = {
        {hfNone, "000000"},
        {hfAll, "111000"},
        {hfFixedRows, "101000"},
        {hfFixedColumns, "110000"},
    };
    // Stands in the order of the digits in Hovering, so the two must be changed together.
    const TPoint cells[] = {{0, 0}, {0, 3}, {3, 0}, {3, 3}, {5, 3}, {3, 19}};
    for (const Case& c : cases) {
        grid->HoverFixedCells = c.Setting;
        std::string got;
        for (TPoint p : cells) got += grid->IsHoverFixedCell(p.X, p.Y) ? '1' : '0';
        EXPECT_EQ(got, c.Hovering) << int(c.Setting);
    }
}

TEST_F(GridMessagesTest, SelectableCellsSkipFixedReadOnlyAndRefusedCells)
{
    EXPECT_EQ(grid->FirstSelectableCol(3), 1);
    EXPECT_EQ(grid->LastSelectableCol(3), 4) << "not the fixed right column";
    EXPECT_EQ(grid->FirstSelectableCol(0), -1) << "a fixed row";

    // Combines with the value passed in, so a cell already refused stays refused.
    grid->OnSelectCell = [](TObject*, Integer ACol, Integer, bool& CanSelect) { CanSelect = CanSelect && ACol != 1; };
    EXPECT_EQ(grid->FirstSelectableCol(3), 2);
    grid->OnSelectCell = [](TObject*, Integer, Integer, bool& CanSelect) { CanSelect = false; };
    EXPECT_EQ(grid->FirstSelectableCol(3), -1);
    EXPECT_EQ(grid->LastSelectableCol(3), -1);
    // Removed so that the editing check below is not decided by the handler that refuses every
    // cell.
    grid->OnSelectCell = nullptr;

    grid->SetOptions(grid->Options() | goEditing);
    // This event passes the row before the column, the other way round from OnSelectCell. Columns
    // 1 and 2 are read-only here, so the search ends on 3.
    grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol >= 3; };
    EXPECT_EQ(grid->FirstSelectableCol(3), 3);
}

TEST_F(GridMessagesTest, OnlyACursorChangeTheMouseMoveAnnouncedKeepsTheHeaderSelectMode)
{
    grid->MouseSelectMode = msColumn;
    grid->AnnounceCursorChange();
    grid->SetCursor(crHandPoint);
    EXPECT_EQ(grid->MouseSelectMode, msColumn);
    grid->SetCursor(crDefault);
    EXPECT_EQ(grid->MouseSelectMode, msNormal) << "the announcement covered one change only";

    // No announcement this time, so the very first cursor change already ends the select mode.
    grid->MouseSelectMode = msRow;
    grid->SetCursor(crHandPoint);
    EXPECT_EQ(grid->MouseSelectMode, msNormal);
}

TEST_F(GridMessagesTest, ResettingTheFixedCellHighlightUnmarksAndRepaintsTheHoverCell)
{
    // A hover cell counts as soon as one coordinate is not -1: -1,0 is repainted and unmarked,
    // while -1,-1 repaints nothing.
    const struct {
        THoverFixedCells Setting;
        TPoint Hover;
        std::string Marks;
        std::multiset<std::string> Repainted;
    } cases[] = {
        {hfAll, {2, 0}, "-1,-1 000", {"2,0"}},
        {hfFixedRows, {-1, 0}, "-1,-1 000", {"-1,0"}},
        {hfNone, {2, 0}, "2,0 000", {}},  // no hover look to end: only the edge flags go
        {hfAll, {-1, -1}, "-1,-1 000", {}},
    };
    for (const auto& c : cases) {
        grid->HoverFixedCells = c.Setting;
        grid->MarkFixedCellHover(c.Hover.X, c.Hover.Y);
        grid->Repainted.clear();
        grid->ResetFixedCellHighlight();
        EXPECT_EQ(grid->FixedCellMarks(), c.Marks) << int(c.Setting);
        EXPECT_EQ(grid->Repainted, c.Repainted) << int(c.Setting);
    }
}

TEST_F(GridMessagesTest, VisibleFixedRightColumnsLeaveHiddenOnesOut)
{
    // Columns 4 and 5 are now the fixed right ones; hiding 5 leaves only 4 to be counted.
    grid->SetFixedRightCols(2);
    EXPECT_EQ(grid->VisibleFixedRightCols(), 2);
    grid->HideColumn(5);
    EXPECT_EQ(grid->VisibleFixedRightCols(), 1);
    EXPECT_EQ(grid->FirstNavigableCol(), 1);
}

}  // namespace
}  // namespace gw::test
