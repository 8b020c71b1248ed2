// AdvanceToNextCell: where the current cell goes by direction, forward or backward, at the ends
// with appending or looping, past merged and read-only cells, and when a handler refuses.
#include "tests/grid/interaction/edit_grid_fixture.h"

#include "grid/foundation/mouse_actions.h"
#include "tests/support/fixed_right_columns.h"

#include <functional>
#include <vector>

namespace gw::test {
namespace {

// One row of the case table, filled by position in the order of these fields. The last three may
// be left out, which then means that the grid keeps its 6 rows and 5 columns and needs no
// preparation.
struct TAdvanceCase {
    const char* What;
    TAdvanceDirection Direction;
    bool Forward;
    // Both matter at the ends of the walk. Going right from the last cell {4, 5}, the cursor stays
    // with both off, goes to {0, 1} with Loop and to a new row at {0, 6} with Insert. Going down
    // from there it returns to {0, 1} even with Loop off.
    bool Insert, Loop;
    // Column first, then row, as shown on screen and not as stored. Row 0 is the fixed header, so
    // a wrap to the top lands on row 1.
    TGridCoord Start, Expected;
    // What the grid must count after the advance, not a size to set up. A new row makes it 7 rows,
    // and hidden columns don't count: with one of five hidden, ColCount is 4.
    Integer RowCount = 6, ColCount = 5;
    // Runs after the navigation settings and the focus, so it may override either one, as the
    // cases that turn AdvanceSkipReadOnlyCells on do.
    std::function<void(TEditTestGrid&)> Setup = nullptr;
};

// googletest finds this overload through the argument's namespace and prints the sentence in What
// for a failing case instead of the raw bytes of the struct.
void PrintTo(const TAdvanceCase& C, std::ostream* Out) { *Out << C.What; }

// Joins the grid fixture with the case parameter. googletest builds a new fixture object for each
// case, so merges, hidden columns and handlers set by one Setup don't reach the next.
class AdvanceTest : public EditGridTest, public testing::WithParamInterface<TAdvanceCase> {};

TEST_P(AdvanceTest, GoesWhereTheSettingsSay)
{
    const TAdvanceCase& c = GetParam();
    TNavigation& nav = *grid->Navigation();
    nav.SetAdvanceDirection(c.Direction);
    nav.SetAdvanceInsert(c.Insert);
    nav.AdvanceOnEnterLoop = c.Loop;
    // Fixed to false so that a read-only cell can become current unless a case asks for skipping
    // in its Setup.
    nav.AdvanceSkipReadOnlyCells = false;
    // The cursor is put on Start before Setup installs its handlers; an OnCellChanging that
    // refuses would otherwise already have a say in this move.
    grid->FocusCell(c.Start.X, c.Start.Y);
    if (c.Setup) c.Setup(*grid);
    // The third argument forces the advance, since AdvanceOnEnter is not turned on here; the fifth
    // is the direction of the walk.
    grid->AdvanceToNextCell(c.Start.X, c.Start.Y, true, false, c.Forward, false, false);
    EXPECT_EQ(grid->Col(), c.Expected.X);
    EXPECT_EQ(grid->Row(), c.Expected.Y);
    // The counts catch an advance that lands on the right cell but adds a row or column on the
    // way, or fails to add one.
    EXPECT_EQ(grid->RowCount(), c.RowCount);
    EXPECT_EQ(grid->ColCount(), c.ColCount);
}

void ReadOnlyColumn2(TEditTestGrid& G)
{
    // Answers for column 2 alone and leaves CanEdit as the grid passed it in for the other
    // columns.
    G.OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) {
        if (ACol == 2) CanEdit = false;
    };
}

// FixedRightCols set to Count and the real columns Hidden hidden.
std::function<void(TEditTestGrid&)> HideFixedRight(Integer Count, std::vector<Integer> Hidden)
{
    // Count and Hidden are captured by value because the returned function sits in the case table
    // and runs long after this call has ended.
    return [Count, Hidden](TEditTestGrid& G) { ArrangeFixedRight(G, Count, Hidden); };
}

// Row 3 disabled, skipped by the cell selection.
void DisabledRow3(TEditTestGrid& G) { G.SetRowEnabled(3, false); }

// A node at row 1 and every column but the first hidden: the node column is the only one shown.
void NodeColumnAlone(TEditTestGrid& G)
{
    G.AddNode(1, 2);
    // HideColumn takes the stored index, so 1 to 4 stay right while the shown columns move up
    // after each hide. Column 0 is left, and ColCount becomes 1.
    for (Integer c = 1; c < 5; ++c) G.HideColumn(c);
}

// Expected values follow from a grid of columns 0 to 4 and data rows 1 to 5. Cases with the same
// start and direction come in groups that differ in one setting, so a change in behaviour shows
// which setting it belongs to.
const TAdvanceCase AdvanceCases[] = {
    {"right with the node column alone shown: stays, no cell takes the cursor",
     adLeftRight,
     true,
     false,
     false,
     {0, 3},
     {0, 3},
     6,
     1,
     NodeColumnAlone},
    {"down at the last row with the node column alone shown: stays",
     adTopBottom,
     true,
     false,
     true,
     {0, 5},
     {0, 5},
     6,
     1,
     NodeColumnAlone},
    {"right with the node column alone shown, rows selected: the next row",
     adLeftRight,
     true,
     false,
     false,
     {0, 3},
     {0, 4},
     6,
     1,
     [](TEditTestGrid& G) {
         // Adds to the options already set instead of replacing them. Row selection is the
         // difference from the first case: from {0, 3} the cursor now goes on to {0, 4} instead of
         // staying.
         G.SetOptions(G.Options() | goRowSelect);
         NodeColumnAlone(G);
     }},
    {"right: the next column", adLeftRight, true, false, false, {1, 1}, {2, 1}},
    {"right at the row's end: the next row's first column", adLeftRight, true, false, false, {4, 1}, {0, 2}},
    {"right at the last cell without insert or loop: stays", adLeftRight, true, false, false, {4, 5}, {4, 5}},
    {"right at the last cell with loop: the first data cell", adLeftRight, true, false, true, {4, 5}, {0, 1}},
    {"right at the last cell with insert: a new row", adLeftRight, true, true, false, {4, 5}, {0, 6}, 7},
    {"insert with a footer row: the new row goes before it",
     adLeftRight,
     true,
     true,
     false,
     {4, 4},
     {0, 5},
     7,
     5,
     [](TEditTestGrid& G) {
         // Row 5 becomes the footer, so {4, 4} is the last data cell and the advance has to add a
         // row there. The new row takes index 5 and pushes the footer to 6.
         G.SetFixedFooters(1);
         G.SetCellEx(1, 5, u"total");
         G.OnAutoAddRow = [](TObject* Sender, Integer ARow) {
             // Checked inside the handler: by the time OnAutoAddRow is called with the new row's
             // index, the footer's text must already be one row further down.
             EXPECT_EQ(static_cast<TEditTestGrid*>(Sender)->GetCellEx(1, ARow + 1), u"total")
                 << "the footer moved down";
         };
     }},
    {"insert before a footer row of its own height and flags: the footer keeps them",
     adLeftRight,
     true,
     true,
     false,
     {4, 4},
     {0, 5},
     7,
     5,
     [](TEditTestGrid& G) {
         G.SetFixedFooters(1);
         // Height and enabled flag are kept per row index, so the insert has to carry both from
         // row 5 to row 6 along with the cells.
         G.SetRowHeights(5, 40);
         G.SetRowEnabled(5, false);
         G.OnAutoAddRow = [](TObject* Sender, Integer ARow) {
             auto& g = *static_cast<TEditTestGrid*>(Sender);
             EXPECT_EQ(g.RowHeights(ARow + 1), 40) << "the footer's height";
             EXPECT_FALSE(g.GetRowEnabled(ARow + 1)) << "the footer's flag";
             // The new row takes over the index the footer had. It must start with the default
             // height and enabled, not with the 40 and the disabled flag left at that index.
             EXPECT_EQ(g.RowHeights(ARow), g.DefaultRowHeight()) << "the new row's height";
             EXPECT_TRUE(g.GetRowEnabled(ARow)) << "the new row's flag";
         };
     }},
    // A handler that takes back what the advance added leaves nothing to move to: the cell stays.
    {"insert whose OnAutoAddRow takes the new row away: stays",
     adLeftRight,
     true,
     true,
     false,
     {4, 5},
     {4, 5},
     6,
     5,
     [](TEditTestGrid& G) {
         // Cuts the count from 7 back to 6 while the advance is under way, so its target {0, 6} no
         // longer exists when the move is due.
         G.OnAutoAddRow = [](TObject* Sender, Integer) { static_cast<TEditTestGrid*>(Sender)->SetRowCount(6); };
     }},
    {"down with insert whose OnAutoInsertCol takes the new column away: stays",
     adTopBottom,
     true,
     true,
     false,
     {4, 5},
     {4, 5},
     6,
     5,
     [](TEditTestGrid& G) {
         // Going down, the end of the grid grows by a column where going right grows it by a row.
         // Setting the count back to 5 removes column 5, the one the advance was heading for.
         G.OnAutoInsertCol = [](TObject* Sender, Integer) { static_cast<TEditTestGrid*>(Sender)->SetColCount(5); };
     }},
    {"insert refused by OnCanAddRow: the first column of the same row",
     adLeftRight,
     true,
     true,
     false,
     {4, 5},
     {0, 5},
     6,
     5,
     [](TEditTestGrid& G) { G.OnCanAddRow = [](TObject*, bool& CanAdd) { CanAdd = false; }; }},
    // A disabled row is passed over: the move into it went halfway (the column alone, back to the
    // start of the row left) or nowhere.
    {"right at the row's end before a disabled row: the row after it",
     adLeftRight,
     true,
     false,
     false,
     {4, 2},
     {0, 4},
     6,
     5,
     DisabledRow3},
    {"down onto a disabled row: the row after it", adTopBottom, true, false, false, {2, 2}, {2, 4}, 6, 5, DisabledRow3},
    {"up onto a disabled row: the row before it", adTopBottom, false, false, false, {2, 4}, {2, 2}, 6, 5, DisabledRow3},
    {"left at the row's start below a disabled row: the row above it",
     adLeftRight,
     false,
     false,
     false,
     {0, 4},
     {4, 2},
     6,
     5,
     DisabledRow3},
    {"in the row with loop: back to its first column", adLeftRightInRow, true, false, true, {4, 3}, {0, 3}},
    {"in the row without loop: stays", adLeftRightInRow, true, true, false, {4, 3}, {4, 3}},
    {"down: the next row", adTopBottom, true, false, false, {1, 1}, {1, 2}},
    {"down at the column's end: the next column's first row", adTopBottom, true, false, false, {1, 5}, {2, 1}},
    {"down at the last cell without insert: the first cell", adTopBottom, true, false, false, {4, 5}, {0, 1}},
    {"in the column: back to its first row", adTopBottomInCol, true, false, false, {3, 5}, {3, 1}},
    {"left: the column before", adLeftRight, false, false, false, {2, 3}, {1, 3}},
    {"left at the row's start: the row above's last column", adLeftRight, false, false, false, {0, 3}, {4, 2}},
    {"left at the first cell: the last cell", adLeftRight, false, false, false, {0, 1}, {4, 5}},
    {"up: the row above", adTopBottom, false, false, false, {2, 3}, {2, 2}},
    {"up at the first row: the column before's last row", adTopBottom, false, false, false, {2, 1}, {1, 5}},
    {"up at the first cell: the last cell", adTopBottom, false, false, false, {0, 1}, {4, 5}},
    {"backward in the row: nothing moves", adLeftRightInRow, false, false, true, {2, 3}, {2, 3}},
    {"backward in the column: nothing moves", adTopBottomInCol, false, false, true, {2, 3}, {2, 3}},
    {"a merged start is left past its whole span",
     adLeftRight,
     true,
     false,
     false,
     {1, 1},
     {3, 1},
     6,
     5,
     [](TEditTestGrid& G) { G.MergeCells(1, 1, 2, 1); }},
    {"down: a merged start is left past its whole height",
     adTopBottom,
     true,
     false,
     false,
     {1, 2},
     {1, 4},
     6,
     5,
     [](TEditTestGrid& G) { G.MergeCells(1, 2, 1, 2); }},
    {"down: a merge down to the last row goes on to the next column",
     adTopBottom,
     true,
     false,
     false,
     {1, 4},
     {2, 1},
     6,
     5,
     [](TEditTestGrid& G) { G.MergeCells(1, 4, 1, 2); }},
    {"down in the column: a merge down to the last row goes back to the top",
     adTopBottomInCol,
     true,
     false,
     false,
     {1, 3},
     {1, 1},
     6,
     5,
     [](TEditTestGrid& G) { G.MergeCells(1, 3, 2, 3); }},
    {"a read-only cell becomes current without skipping",
     adLeftRight,
     true,
     false,
     false,
     {1, 1},
     {2, 1},
     6,
     5,
     ReadOnlyColumn2},
    {"a read-only cell is passed over with skipping",
     adLeftRight,
     true,
     false,
     false,
     {1, 1},
     {3, 1},
     6,
     5,
     [](TEditTestGrid& G) {
         ReadOnlyColumn2(G);
         // Overrides the false set in the test body. From {1, 1} the walk then rejects column 2
         // and ends on column 3.
         G.Navigation()->AdvanceSkipReadOnlyCells = true;
     }},
    {"a grid without an editable cell ends the search after one round",
     adLeftRight,
     true,
     false,
     true,
     {1, 1},
     {1, 1},
     6,
     5,
     [](TEditTestGrid& G) {
         // With Loop on, the search wraps at the last cell and finds no cell to accept, so it has
         // to stop by itself once it has come round to {1, 1}.
         G.OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
         G.Navigation()->AdvanceSkipReadOnlyCells = true;
     }},
    {"OnAutoAdvance refuses: stays",
     adLeftRight,
     true,
     false,
     false,
     {1, 1},
     {1, 1},
     6,
     5,
     [](TEditTestGrid& G) {
         // Refuses through the last argument and leaves the proposed row and column untouched.
         G.OnAutoAdvance = [](TObject*, Integer, Integer, Integer&, Integer&, bool& Allow) { Allow = false; };
     }},
    {"OnCellChanging refuses: stays",
     adLeftRight,
     true,
     false,
     false,
     {1, 1},
     {1, 1},
     6,
     5,
     [](TEditTestGrid& G) {
         // The refusal comes from the change of cell itself here, a later step than OnAutoAdvance.
         G.OnCellChanging = [](TObject*, Integer, Integer, Integer, Integer, bool& Allow) { Allow = false; };
     }},
    {"right before a fixed right column: the next row",
     adLeftRight,
     true,
     false,
     false,
     {3, 1},
     {0, 2},
     6,
     5,
     [](TEditTestGrid& G) { G.SetFixedRightCols(1); }},
    {"left at the row's start: the row above's last column before the fixed right one",
     adLeftRight,
     false,
     false,
     false,
     {0, 3},
     {3, 2},
     6,
     5,
     [](TEditTestGrid& G) { G.SetFixedRightCols(1); }},
    // The fixed right columns are the last stored ones: hidden, one leaves the shown column before
    // it a data column (real column 4 hidden: columns 0-3 shown, all data).
    {"right onto the last shown column beside a hidden fixed right one",
     adLeftRight,
     true,
     false,
     false,
     {2, 1},
     {3, 1},
     6,
     4,
     HideFixedRight(1, {4})},
    {"right from the last shown column: the next row",
     adLeftRight,
     true,
     false,
     false,
     {3, 1},
     {0, 2},
     6,
     4,
     HideFixedRight(1, {4})},
    {"left at the row's start: the row above's last shown column",
     adLeftRight,
     false,
     false,
     false,
     {0, 3},
     {3, 2},
     6,
     4,
     HideFixedRight(1, {4})},
    {"in the row onto the last shown column",
     adLeftRightInRow,
     true,
     false,
     false,
     {2, 1},
     {3, 1},
     6,
     4,
     HideFixedRight(1, {4})},
    {"down at the column's end: the next column, the last shown one",
     adTopBottom,
     true,
     false,
     false,
     {2, 5},
     {3, 1},
     6,
     4,
     HideFixedRight(1, {4})},
    {"up at the top: the last shown column's last row",
     adTopBottom,
     false,
     false,
     false,
     {0, 1},
     {3, 5},
     6,
     4,
     HideFixedRight(1, {4})},
    // Of two fixed right columns one hidden: the shown one stays fixed.
    {"two, the last hidden: right onto the column before the shown one",
     adLeftRight,
     true,
     false,
     false,
     {1, 1},
     {2, 1},
     6,
     4,
     HideFixedRight(2, {4})},
    {"two, the last hidden: right stops before the shown one",
     adLeftRight,
     true,
     false,
     false,
     {2, 1},
     {0, 2},
     6,
     4,
     HideFixedRight(2, {4})},
    {"two, the first hidden: down at the column's end onto the last data column",
     adTopBottom,
     true,
     false,
     false,
     {1, 5},
     {2, 1},
     6,
     4,
     HideFixedRight(2, {3})},
    {"two, the first hidden: left at the row's start",
     adLeftRight,
     false,
     false,
     false,
     {0, 3},
     {2, 2},
     6,
     4,
     HideFixedRight(2, {3})},
    // Hidden and shown again: fixed again.
    {"the fixed right column shown again: right stops before it",
     adLeftRight,
     true,
     false,
     false,
     {3, 1},
     {0, 2},
     6,
     5,
     [](TEditTestGrid& G) {
         // HideFixedRight returns a function, so the second pair of parentheses runs it at once on
         // this grid.
         HideFixedRight(1, {4})(G);
         // Column 4 must be fixed again and not an ordinary data column, in which case the cursor
         // would go to {4, 1}. The expected ColCount of 5 shows that it is back.
         G.UnHideColumn(4);
     }},
    {"OnAutoAdvance chooses another cell",
     adLeftRight,
     true,
     false,
     false,
     {1, 1},
     {4, 3},
     6,
     5,
     [](TEditTestGrid& G) {
         // The handler's references come row first, while Expected is written column first: Row 3
         // and Col 4 make {4, 3}.
         G.OnAutoAdvance = [](TObject*, Integer, Integer, Integer& Row, Integer& Col, bool&) {
             Row = 3;
             Col = 4;
         };
     }},
};

// Cases are named by their index in the array, so one inserted in the middle renumbers those after
// it; a test filter that uses a number then picks another case.
INSTANTIATE_TEST_SUITE_P(Directions, AdvanceTest, testing::ValuesIn(AdvanceCases));

// Enter after each edit walks down the column past a cell merged over two rows: it landed on the
// merged cell's second row, which is the merged cell again, and never got further.
TEST_F(EditGridTest, EnterDownTheColumnPassesACellMergedOverRows)
{
    grid->Navigation()->AdvanceOnEnter = true;
    grid->Navigation()->SetAdvanceDirection(adTopBottom);
    // One column wide and two rows high: the cell at column 3 covers rows 2 and 3.
    grid->MergeCells(3, 2, 1, 2);
    grid->FocusCell(3, 1);
    std::vector<Integer> rows;
    // Four Enters from row 1: onto the merged cell at row 2, past its second row to 4, then 5,
    // then over the column's end to row 1 of column 4.
    for (int i = 0; i < 4; ++i) {
        h.Type(u"v");
        h.Press(VK_RETURN);
        rows.push_back(grid->Row());
    }
    EXPECT_EQ(rows, (std::vector<Integer>{2, 4, 5, 1}));
    EXPECT_EQ(grid->Col(), 4);
    // The second round types while the merged cell is current, so its text must be stored at the
    // merge's first cell.
    EXPECT_EQ(grid->GetCellEx(3, 2), u"v") << "the merged cell took its edit";
}

TEST_F(EditGridTest, AnAdvanceNeedsAdvanceOnEnterOrForceAndReportsWhereTheChainStarted)
{
    // Both handlers write to one list, so the final comparison checks their order as well as their
    // number.
    std::vector<std::string> log;
    // The event passes row before column; the log turns them round to column,row.
    grid->OnAutoAdvance = [&](TObject*, Integer OldRow, Integer OldCol, Integer& NewRow, Integer& NewCol, bool&) {
        log.push_back(std::to_string(OldCol) + "," + std::to_string(OldRow) + "->" + std::to_string(NewCol) + "," +
                      std::to_string(NewRow));
    };
    grid->OnCellChanging = [&](TObject*, Integer, Integer, Integer, Integer, bool&) { log.push_back("cell changing"); };
    // Neither forced nor enabled by AdvanceOnEnter. It must raise no event either, as the final
    // log holds nothing from this call.
    grid->AdvanceToNextCell(1, 1, false, false, true, false, false);
    EXPECT_EQ(grid->Col(), 1) << "AdvanceOnEnter off and no force";
    grid->Navigation()->AdvanceOnEnter = true;
    // Column 2 is passed over on the way to column 3. OnAutoAdvance must still report 1,1 as the
    // old cell, and must not be raised a second time for the step over column 2.
    grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol != 2; };
    grid->AdvanceToNextCell(1, 1, false, false, true, false, false);
    EXPECT_EQ(grid->Col(), 3);
    // One changing report for the move: the base grid's move runs with the cell event held back.
    EXPECT_EQ(log, (std::vector<std::string>{"1,1->3,1", "cell changing"}));
}

// The advance leaves the new current row the only one marked: where marks persist, by the real
// row it shows.
TEST_F(EditGridTest, AnAdvanceMarksTheNewRowByItsRealRowWhereMarksPersist)
{
    grid->MouseActions()->SetDisjunctRowSelect(true);
    grid->MouseActions()->RowSelectPersistent = true;
    grid->HideRow(2);  // real rows 1 and 3 to 5 shown as rows 1 to 4
    // An older mark that the advance has to clear. Row 1 lies above the hidden row, so its shown
    // and real index are the same.
    grid->SetRowSelect(1, true);
    grid->FocusCell(4, 1);
    // Starts in the last column of row 1 and so goes over to row 2 as shown, which is real row 3.
    grid->AdvanceToNextCell(4, 1, true, false, true, false, true);
    ASSERT_EQ(grid->Row(), 2);
    std::vector<Integer> marked;
    for (Integer real = 0; real < 6; ++real)
        if (grid->GetRowSelect(real)) marked.push_back(real);
    // A mark set by the shown index would give 2, the hidden row; an old mark left in place would
    // give 1 and 3.
    EXPECT_EQ(marked, (std::vector<Integer>{3}));
}

TEST_F(EditGridTest, WithAutoEditTheNewCellsEditorOpens)
{
    grid->Navigation()->AdvanceAutoEdit = true;
    grid->AdvanceToNextCell(1, 1, true, true, true, false, true);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->EditMode()) << "the combo column's special editor";
    // EditMode is on while the plain text editor stays hidden: the two checks together tell the
    // combo's editor from the text editor.
    EXPECT_FALSE(EditorShown());
    // Closes the combo's editor so that the next advance starts from a grid that is not editing.
    grid->HideInplaceEdit();
    grid->AdvanceToNextCell(2, 1, true, true, true, false, true);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_TRUE(EditorShown());
    EXPECT_TRUE(Editor()->Focused());
    grid->Navigation()->AdvanceAutoEdit = false;
    // Leaves the text editor opened by the second advance; one shown after the third could then
    // only come from that advance.
    h.Press(VK_ESCAPE);
    grid->AdvanceToNextCell(3, 1, true, true, true, false, true);
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_FALSE(EditorShown()) << "without AdvanceAutoEdit";
}

// An advance that lands on a cell holding a check box works it as a click would, when it comes
// from a cell without one, and reports the change of cell once more afterwards.
TEST_F(EditGridTest, AnAdvanceOntoACheckBoxTogglesItComingFromAPlainCell)
{
    struct TCase {
        const char* Name;
        Integer Start;
        bool Refuse;
        Integer Col;  // current afterwards
        std::vector<std::string> Log;
        bool Checked3, Checked4;
    };
    // The box toggles only on the step from column 2 to 3. From one box to the next neither
    // changes, and a refused move reports once, without a toggle or the second report.
    const TCase cases[] = {
        {"from a plain cell", 2, false, 3, {"cell changing 2,1>3,1", "check 3,1 on", "cell changing 2,1>3,1"}, true,
         false},
        {"from a check box", 3, false, 4, {"cell changing 3,1>4,1", "cell changing 3,1>4,1"}, false, false},
        {"refused", 2, true, 2, {"cell changing 2,1>3,1"}, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rounds share one grid, so both boxes are made anew and unchecked each time and
        // removed at the end.
        grid->AddCheckBox(3, 1, false, false);
        grid->AddCheckBox(4, 1, false, false);
        // Done before the handlers are set, so that the refusing case can't refuse its own
        // starting position.
        grid->FocusCell(c.Start, 1);
        grid->OnCheckBoxClick = [this](TObject*, Integer ACol, Integer ARow, bool State) {
            h.Log.Add("check " + std::to_string(ACol) + "," + std::to_string(ARow) + (State ? " on" : " off"));
        };
        grid->OnCellChanging = [&](TObject*, Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol,
                                   bool& Allow) {
            h.Log.Add("cell changing " + std::to_string(OldCol) + "," + std::to_string(OldRow) + ">" +
                      std::to_string(NewCol) + "," + std::to_string(NewRow));
            Allow = !c.Refuse;
        };
        // Lets anything queued by the setup run before the log is cleared, so that the log holds
        // the advance's events alone.
        h.ProcessMessages();
        h.Log.Clear();
        grid->AdvanceToNextCell(c.Start, 1, true, false, true, false, true);
        h.ProcessMessages();
        EXPECT_EQ(grid->Col(), c.Col);
        EXPECT_EQ(h.Log.Take(), c.Log);
        EXPECT_EQ(grid->IsChecked(3, 1), c.Checked3);
        EXPECT_EQ(grid->IsChecked(4, 1), c.Checked4);
        // Without this the next round's FocusCell would still call this round's handler, with this
        // round's Refuse.
        grid->OnCellChanging = nullptr;
        grid->OnCheckBoxClick = nullptr;
        grid->RemoveCheckBox(3, 1);
        grid->RemoveCheckBox(4, 1);
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A merge that runs over a hidden column shows fewer columns than it spans: Tab, Enter and Right at
// the end of the edited text leave it for the first column shown after it, and pass none.
TEST_F(EditGridTest, AMergeOverAHiddenColumnIsLeftForTheColumnShownAfterIt)
{
    struct TCase {
        const char* What;
        Integer Span;  // columns merged from real column 1, real column 2 hidden
        std::function<void()> Leave;
        TEditorType Editor = edNormal;
    };
    const auto tab = [this] { h.Press(VK_TAB); };
    const auto enter = [this] {
        h.Type(u"m");
        h.Press(VK_RETURN);
    };
    // F2 opens the editor and End puts the caret behind the text, so Right has no character left
    // to pass and must leave the cell.
    const auto walkRight = [this] {
        h.Press(VK_F2);
        h.Press(VK_END);
        h.Press(VK_RIGHT);
    };
    // A span of 3 covers columns 1 to 3 and shows 1 and 3, so the walk must reach 4. A span of 2
    // covers 1 and 2 and shows only 1, so it must reach 3.
    const TCase cases[] = {
        {"Tab, the hidden column inside", 3, tab},
        {"Tab, the hidden column last", 2, tab},
        {"Enter, the hidden column inside", 3, enter},
        {"Enter, the hidden column last", 2, enter},
        {"Right at the text's end, the hidden column inside", 3, walkRight},
        {"Right at the text's end, the hidden column last", 2, walkRight},
        {"Right at the end of a combo's text, the hidden column inside", 3, walkRight, edComboEdit},
        {"Right at the end of a combo's text, the hidden column last", 2, walkRight, edComboEdit},
    };
    TEditorType editor = edNormal;
    // Reads the local variable by reference, so each round changes the editor of column 1 by
    // assigning to it, without a new handler.
    grid->OnGetEditorType = [&editor](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        if (ACol == 1) AEditor = editor;
    };
    grid->SetOptions(grid->Options() | goTabs);
    grid->Navigation()->AdvanceOnEnter = true;
    grid->Navigation()->CursorWalkEditor = true;
    grid->Navigation()->CursorWalkAlwaysEdit = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        editor = c.Editor;
        // Undoes the round before. Columns are shown and cells split first, so that the new merge
        // is laid over columns whose shown and real numbers agree.
        grid->UnHideColumnsAll();
        grid->SplitAllCells();
        grid->MergeCells(1, 2, c.Span, 1);
        // Hidden after the merge is made: MergeCells gets its span while column 2 is still shown,
        // and the span then counts the hidden column.
        grid->HideColumn(2);
        grid->FocusCell(1, 2);
        h.ProcessMessages();
        c.Leave();
        h.ProcessMessages();
        if (grid->EditMode()) grid->HideInplaceEdit();
        // Col counts shown columns, so it is turned into the real index. With a span of 3 the
        // cursor is at shown column 3, which is real column 4, that is Span + 1.
        EXPECT_EQ(grid->RealColIndex(grid->Col()), c.Span + 1) << "the first column after the merge";
        EXPECT_EQ(grid->Row(), 2);
    }
    // Onto a check box shown after the merge the walk goes straight, leaving the box as it is.
    for (const TEditorType type : {edNormal, edComboEdit}) {
        SCOPED_TRACE(type == edNormal ? "the text editor onto a check box" : "the combo onto a check box");
        editor = type;
        grid->UnHideColumnsAll();
        grid->SplitAllCells();
        // Covers columns 1 and 2, so with 2 hidden the next shown column is 3, the one with the
        // check box.
        grid->MergeCells(1, 2, 2, 1);
        grid->AddCheckBox(3, 2, false, false);
        grid->HideColumn(2);
        grid->FocusCell(1, 2);
        h.ProcessMessages();
        walkRight();
        h.ProcessMessages();
        if (grid->EditMode()) grid->HideInplaceEdit();
        EXPECT_EQ(grid->RealColIndex(grid->Col()), 3);
        // Starts as true so that the check below passes only if GetCheckBoxState really writes
        // false.
        bool checked = true;
        grid->GetCheckBoxState(3, 2, checked);
        EXPECT_FALSE(checked);
        grid->RemoveCheckBox(3, 2);
    }
}

// Tab leaving the text editor walks as Tab in the grid does: past a cell that may not be edited,
// both ways, with the edited value stored first.
TEST_F(EditGridTest, TabFromTheTextEditorWalksAsTabInTheGrid)
{
    struct TCase {
        const char* What;
        bool FromEditor;
        TShiftState Shift;
        Integer From, To;  // columns of row 2
    };
    const TCase cases[] = {
        {"from the grid, forward", false, 0, 2, 4},
        {"from the editor, forward", true, 0, 2, 4},
        {"from the grid, backward", false, ssShift, 4, 2},
        {"from the editor, backward", true, ssShift, 4, 2},
    };
    // Drops the fixture's choice of editors so that F2 opens the text editor in the columns used
    // here.
    grid->OnGetEditorType = nullptr;
    grid->SetOptions(grid->Options() | goTabs);
    grid->Navigation()->AdvanceAutoEdit = false;
    // Column 3 may not be edited and lies between the two ends, so Tab has to go from 2 to 4 and
    // Shift+Tab from 4 to 2.
    grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol != 3; };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Two rounds start from the same column, and the one from the editor changes its text, so
        // the text is set anew each time.
        grid->SetCellEx(c.From, 2, u"old");
        grid->FocusCell(c.From, 2);
        h.ProcessMessages();
        if (c.FromEditor) {
            h.Press(VK_F2);
            // Stops the test here if no editor opened; the keys below would otherwise go to the
            // grid and make the result misleading.
            ASSERT_TRUE(EditorShown());
            // Puts the caret behind the text so that the typed sign is appended and the stored
            // value becomes "old!".
            h.Press(VK_END);
            h.Type(u"!");
        }
        h.Press(VK_TAB, c.Shift);
        h.ProcessMessages();
        if (grid->EditMode()) grid->HideInplaceEdit();
        EXPECT_EQ(grid->Col(), c.To);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(Utf8(grid->GetCellEx(c.From, 2)), c.FromEditor ? "old!" : "old");
    }
}

// A merge whose first column is hidden shows from its next column on, where the cursor stops on it
// (as Right and Enter stop there): Tab and Shift+Tab stop there too, both ways.
TEST_F(EditGridTest, TabStopsOnAMergeWhoseFirstColumnIsHidden)
{
    grid->OnGetEditorType = nullptr;
    grid->SetOptions(grid->Options() | goTabs);
    // Covers columns 1 to 3 of row 2, so the column hidden next is the one where the merge starts.
    grid->MergeCells(1, 2, 3, 1);
    grid->HideColumn(1);  // the merge shows over real columns 2 and 3
    // Presses Tab twice and returns the real column reached after each press, checking that the
    // walk stays in row 2.
    const auto walk = [this](TShiftState Shift) {
        std::vector<Integer> reached;
        for (int i = 0; i < 2; ++i) {
            h.Press(VK_TAB, Shift);
            reached.push_back(grid->RealColIndex(grid->Col()));
            EXPECT_EQ(grid->Row(), 2);
        }
        return reached;
    };
    grid->FocusCell(0, 2);
    // The first stop is 2, where the shown part of the merge begins; the second passes column 3,
    // which belongs to the same merge.
    EXPECT_EQ(walk(0), (std::vector<Integer>{2, 4}));
    // Goes on from column 4, where the forward walk ended. Column 3 is nearer, but the stop on the
    // merge must be 2 again, then 0.
    EXPECT_EQ(walk(ssShift), (std::vector<Integer>{2, 0}));
}

}  // namespace
}  // namespace gw::test
