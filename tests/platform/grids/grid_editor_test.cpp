// The in-place editor's life, as the order of the grid's events: typing, F2 and Enter open it,
// Enter closes it giving a changed text back (F2 leaves an open edit open), Escape drops the
// text, the keys and clicks that leave the cell, the focus going elsewhere and the grid hidden
// end it the same way.
#include "platform/controls/edit.h"
#include "tests/platform/grids/grid_fixture.h"

#include <functional>
#include <vector>

namespace gw::test {
namespace {

// Drives an editable grid with injected keys and clicks, and checks the order of its events as
// well as the state they leave. The fixture fills the scrolling cells with "old", adds a second
// control the focus can go to, and writes selection, edit and focus events into one log, so their
// order can be compared. A table of cases runs through one parameterised test: add the options,
// clear the log, run the script, compare the log and the end state. The tests after the table use
// the same fixture for what a log cannot show, such as the editor's bounds, its text while hidden,
// and edits interrupted by moved or newly fixed cells.
class GridEditorTest : public GridTest {
protected:
    void SetUp() override
    {
        // Runs first because it makes the form and the grid used below. It also focuses the grid
        // before OnEnter is set, so that first focus leaves no "grid enter" in the log.
        GridTest::SetUp();
        grid->SetOptions(grid->Options() | goEditing);
        for (Integer r = 1; r < 5; ++r)
            for (Integer c = 1; c < 5; ++c) grid->SetCells(c, r, u"old");
        // Starts at x 450, beyond the grid's right edge at 10 + 400 = 410, so a click on it cannot
        // land on the grid.
        other = new TEdit(form);
        other->SetParent(form);
        other->SetBounds(450, 10, 100, 21);
        // Focus entries share the log with the edit events; that is how a case can require "set"
        // to come before "grid exit".
        grid->OnEnter = [this](TObject*) { h.Log.Add("grid enter"); };
        grid->OnExit = [this](TObject*) { h.Log.Add("grid exit"); };
        LogEvents();
    }
    // Null as long as the grid has made no editor; EditorShown() checks for that, so tests assert
    // it before they go through this pointer.
    TInplaceEdit* Editor() const { return grid->InplaceEditor(); }

    TEdit* other = nullptr;
};

// Declared ahead because the two types need each other: a case's script takes the test class, and
// the test class takes the case as its parameter.
class GridEditorLifeTest;

// One row of the table: what to do, then everything that must hold afterwards. The log is compared
// whole, so an extra event fails a case just as a missing one does.
struct TLifeCase {
    const char* What;
    TGridOptions Extra;  // options besides goEditing
    std::function<void(GridEditorLifeTest&)> Script;
    std::vector<std::string> Log;
    String Cell11;  // the text of cell (1, 1) afterwards
    TGridCoord Current;
    bool EditorShown;
    // Means the grid itself, not its editor: false while the editor holds the focus, true again
    // once Enter or Escape has closed it.
    bool GridFocused;
};

// googletest finds this by its name and signature in the namespace of TLifeCase, and prints the
// case's description instead of the raw bytes of the struct.
void PrintTo(const TLifeCase& Case, std::ostream* Out) { *Out << Case.What; }

// The scripts are plain lambdas, not members of the fixture, so they cannot reach its protected
// fields; these public accessors pass them on.
class GridEditorLifeTest : public GridEditorTest, public testing::WithParamInterface<TLifeCase> {
public:
    THarness& H() { return h; }
    TTestGrid* Grid() { return grid; }
    TEdit* Other() { return other; }
    TPoint CellCentreOf(Integer ACol, Integer ARow) const { return CellCentre(ACol, ARow); }
};

TEST_P(GridEditorLifeTest, EventsComeInOrder)
{
    const TLifeCase& c = GetParam();
    // Adds to the fixture's options, so goEditing stays on. With goAlwaysShowEditor the editor
    // opens right here and reads cell (1, 1).
    grid->SetOptions(grid->Options() | c.Extra);
    // Must come after the options are set: it drops the "get 1,1" of an always shown editor, which
    // is why the logs of those cases begin with the move.
    h.Log.Clear();
    c.Script(*this);
    EXPECT_EQ(h.Log.Take(), c.Log);
    EXPECT_EQ(grid->Cells(1, 1), c.Cell11);
    EXPECT_EQ(Current(), c.Current);
    EXPECT_EQ(EditorShown(), c.EditorShown);
    EXPECT_EQ(grid->Focused(), c.GridFocused);
    if (c.EditorShown) {
        EXPECT_TRUE(Editor()->Focused() || !c.GridFocused);
    }
}

using G = GridEditorLifeTest;

// Each script starts on cell (1, 1) holding "old", with the editor closed unless
// goAlwaysShowEditor is among the extra options. In the logs "get" marks the editor reading a cell
// and "set" a changed text given back: once when the edit ends, not once per key, and not at all
// when the text is unchanged.
const TLifeCase LifeCases[] = {
    {"typing opens the editor with the character and Enter gives the text back",
     0,
     [](G& t) {
         // The "a" opens the editor and takes the place of "old"; the "b" goes into the open
         // editor. The result is "ab", with one "get" and one "set".
         t.H().Type(u"ab");
         EXPECT_EQ(t.Grid()->InplaceEditor()->Text(), u"ab") << "the first character replaced the old text";
         t.H().Press(VK_RETURN);
     },
     {"get 1,1", "set 1,1 ab"},
     u"ab",
     {1, 1},
     false,
     true},
    {"parking the selection past the last cell gives the text back and hides the editor unasked",
     0,
     [](G& t) {
         t.H().Type(u"q");
         // The grid has 5 columns and 5 rows, indexes 0 to 4, so (5, 5) is one past the last cell
         // both ways. The log holds no "select": OnSelectCell is not asked about this move.
         t.Grid()->ParkSelectionOutside();
         const TGridRect s = t.Grid()->Selection();
         EXPECT_EQ((std::vector<Integer>{s.Left, s.Top, s.Right, s.Bottom}), (std::vector<Integer>{5, 5, 5, 5}));
     },
     {"get 1,1", "set 1,1 q"},
     u"q",
     {5, 5},
     false,
     true},
    {"from past the last cell an arrow comes back to the nearest cell, typing edits there",
     0,
     [](G& t) {
         // No edit is open here, so parking logs nothing. Up then lands on (4, 4), which is asked
         // for like any other move, and the "z" opens the editor there, leaving (1, 1) alone.
         t.Grid()->ParkSelectionOutside();
         t.H().Press(VK_UP);
         t.H().Type(u"z");
     },
     {"select 4,4", "get 4,4"},
     u"old",
     {4, 4},
     true,
     false},
    {"F2 opens; a second F2 keeps the edit open with the caret after the text",
     0,
     [](G& t) {
         t.H().Press(VK_F2);
         EXPECT_TRUE(t.Grid()->InplaceEditor()->Focused());
         // Puts the caret at 0, so that the 3 expected below, the length of "old", can only come
         // from the second F2.
         t.H().Press(VK_HOME);
         t.H().Press(VK_F2);
         EXPECT_EQ(t.Grid()->InplaceEditor()->SelStart(), 3);
         EXPECT_EQ(t.Grid()->InplaceEditor()->SelLength(), 0);
     },
     {"get 1,1"},
     u"old",
     {1, 1},
     true,
     false},
    {"F2 in the middle of an edit keeps what was typed and goes on after it; Enter gives it back",
     0,
     [](G& t) {
         // With no edit open Enter opens the editor on the old text; the same key closes it at the
         // end of this script.
         t.H().Press(VK_RETURN);
         t.H().Press(VK_END);
         t.H().Type(u"!");
         t.H().Press(VK_F2);
         // Goes in after the "!" only if F2 left the edit open with nothing selected. A selected
         // text would have been replaced, leaving just "?".
         t.H().Type(u"?");
         EXPECT_EQ(t.Grid()->InplaceEditor()->Text(), u"old!?")
             << "F2 ended the edit and the next key replaced the text";
         t.H().Press(VK_RETURN);
     },
     {"get 1,1", "set 1,1 old!?"},
     u"old!?",
     {1, 1},
     false,
     true},
    {"Escape drops what was typed",
     0,
     [](G& t) {
         t.H().Press(VK_F2);
         t.H().Type(u"zz");
         // The log ends without a "set", so the dropped text reaches neither the handler nor the
         // cell.
         t.H().Press(VK_ESCAPE);
     },
     {"get 1,1"},
     u"old",
     {1, 1},
     false,
     true},
    {"an arrow leaves the cell: the move is asked first, then the text goes back",
     0,
     [](G& t) {
         t.H().Type(u"q");
         // "select 1,2" comes before "set 1,1 q", and the text still goes to the cell it was typed
         // in, not to the one the move leads to.
         t.H().Press(VK_DOWN);
     },
     {"get 1,1", "select 1,2", "set 1,1 q"},
     u"q",
     {1, 2},
     false,
     true},
    {"with the editor always shown (open already) it follows the move and reads the next cell",
     goAlwaysShowEditor,
     [](G& t) {
         t.H().Type(u"q");
         // The editor stays open across the move: it gives "q" back to (1, 1) and then reads (1,
         // 2), so "set" must come before the next "get".
         t.H().Press(VK_DOWN);
     },
     {"select 1,2", "set 1,1 q", "get 1,2"},
     u"q",
     {1, 2},
     true,
     false},
    {"Left and Right move the caret; at the text's end Right leaves with the editor always shown",
     goAlwaysShowEditor,
     [](G& t) {
         t.H().Press(VK_LEFT);
         t.H().Press(VK_RIGHT);
         t.H().Press(VK_END);
         // Only this Right leaves the cell, because End has put the caret after the last
         // character. The text was not changed, so no "set" is logged.
         t.H().Press(VK_RIGHT);
     },
     {"select 2,1", "get 2,1"},
     u"old",
     {2, 1},
     true,
     false},
    {"a click on another cell moves there and closes the editor",
     0,
     [](G& t) {
         t.H().Type(u"w");
         // The same order as for an arrow key: the new cell is asked for first, then the typed
         // text goes to the cell being left.
         t.H().Click(t.Grid(), t.CellCentreOf(3, 3));
     },
     {"get 1,1", "select 3,3", "set 1,1 w"},
     u"w",
     {3, 3},
     false,
     true},
    {"with the editor always shown a click on another cell takes the editor there",
     goAlwaysShowEditor,
     [](G& t) {
         t.H().Type(u"w");
         t.H().Click(t.Grid(), t.CellCentreOf(3, 3));
         EXPECT_EQ(t.Grid()->InplaceEditor()->BoundsRect(), t.Grid()->CellRect(3, 3));
     },
     {"select 3,3", "set 1,1 w", "get 3,3"},
     u"w",
     {3, 3},
     true,
     false},
    {"a click on the current cell opens the editor there",
     0,
     [](G& t) { t.H().Click(t.Grid(), t.CellCentreOf(1, 1)); },
     {"get 1,1"},
     u"old",
     {1, 1},
     true,
     false},
    {"the focus going to another control gives the text back before the grid's exit",
     0,
     [](G& t) {
         t.H().Type(u"e");
         // Opening the editor logged no "grid exit" although the focus left the grid's own window.
         // Only a focus that leaves both grid and editor does, and by then the text is back in the
         // cell.
         t.H().Click(t.Other(), {5, 5});
     },
     {"get 1,1", "set 1,1 e", "grid exit"},
     u"e",
     {1, 1},
     false,
     false},
    {"the grid hidden while editing gives the text back",
     0,
     [](G& t) {
         t.H().Type(u"r");
         t.Grid()->Hide();
         t.H().ProcessMessages();
         // Showing the grid again neither reopens the editor nor brings the focus back: the
         // expected log has no "grid enter".
         t.Grid()->Show();
         t.H().ProcessMessages();
     },
     {"get 1,1", "set 1,1 r", "grid exit"},
     u"r",
     {1, 1},
     false,
     false},
    {"Tab with goTabs leaves the cell like an arrow",
     goTabs,
     [](G& t) {
         t.H().Type(u"t");
         t.H().Press(VK_TAB);
     },
     {"get 1,1", "select 2,1", "set 1,1 t"},
     u"t",
     {2, 1},
     false,
     true},
};

// Makes every row of the table a test with a fixture of its own, so no case sees the options,
// texts or focus left by another.
INSTANTIATE_TEST_SUITE_P(Editor, GridEditorLifeTest, testing::ValuesIn(LifeCases));

TEST_F(GridEditorTest, TheEditorLiesOverTheCellAndFollowsTheView)
{
    // Enough rows for row 1 to be scrolled out of view further down.
    grid->SetRowCount(60);
    h.Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->BoundsRect(), grid->CellRect(1, 1));
    grid->SetColWidths(1, 120);
    EXPECT_EQ(Editor()->BoundsRect(), grid->CellRect(1, 1)) << "sized with its column";
    h.Type(u"kept");
    // Scrolling the cell away hides the editor without ending the edit: EditorMode stays true and
    // the grid holds the focus until the cell is back.
    grid->SetTopRow(20);
    EXPECT_FALSE(Editor()->Visible()) << "the cell scrolled out of view";
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_TRUE(grid->Focused());
    grid->SetTopRow(1);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), u"kept") << "the text typed waits in the editor";
    EXPECT_TRUE(Editor()->Focused());
    h.Press(VK_RETURN);
    EXPECT_EQ(grid->Cells(1, 1), u"kept");
}

TEST_F(GridEditorTest, TheProgramWritingTheEditedCellShowsInTheEditor)
{
    h.Press(VK_F2);
    // An open editor must take over a text the program writes to its cell, or closing it later
    // could put an outdated text back.
    grid->SetCells(1, 1, u"from the program");
    EXPECT_EQ(Editor()->Text(), u"from the program");
    grid->SetCells(2, 1, u"elsewhere");
    EXPECT_EQ(Editor()->Text(), u"from the program");
    // Escape drops the editor's text but does not bring back "old": the program's text is already
    // in the cell itself.
    h.Press(VK_ESCAPE);
    EXPECT_EQ(grid->Cells(1, 1), u"from the program");
}

TEST_F(GridEditorTest, CharactersOpenTheEditorOnlyWhereItCanShow)
{
    // Logs the key presses the grid gets, to tell a character that reached OnKeyPress from one
    // that went to opening the editor.
    grid->OnKeyPress = [this](TObject*, Char& Key) { h.Log.Add("key " + Utf8(String(1, Key))); };
    grid->SetOptions(grid->Options() & ~goEditing);
    h.Type(u"x");
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"key x"})) << "without goEditing a key press";
    grid->SetOptions(grid->Options() | goEditing | goRowSelect);
    h.Type(u"y");
    h.Press(VK_F2);
    EXPECT_FALSE(EditorShown()) << "whole rows are not edited";
    grid->SetOptions(grid->Options() & ~goRowSelect);
    // Opens the editor and acts on the text at once, so it starts empty. "get 1,1" is logged
    // before the key, since the cell is read first.
    h.Press(VK_BACK);
    ASSERT_TRUE(EditorShown()) << "Backspace opens the editor too";
    EXPECT_EQ(Editor()->Text(), u"");
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"get 1,1", "key \b"})) << "the grid sees the editor's keys";
}

TEST_F(GridEditorTest, TheGridMayGoWhileItsEditorIsOpen)
{
    h.Type(u"pending");
    ASSERT_TRUE(EditorShown());
    // The grid and the open editor go with the form, so nothing below may use them; clearing the
    // pointer keeps the fixture from holding a form that is gone.
    delete form;
    form = nullptr;
    // Messages still waiting for the deleted controls would be handled here; reaching the next
    // line is the whole check.
    h.ProcessMessages();
    SUCCEED() << "nothing of the grid or its editor is touched after it went";
}

// Cells that become fixed take the current cell off them: an open editor goes with it, giving the
// text typed back to the cell it was typed in, and reads the cell it lands on.
TEST_F(GridEditorTest, AnOpenEditorFollowsTheCurrentCellOffCellsThatBecomeFixed)
{
    struct TCase {
        const char* What;
        // A pointer to the setter, so one loop body serves rows and columns.
        void (TCustomGrid::*SetFixed)(Integer);
        TGridCoord Lands;
    };
    const TCase cases[] = {
        {"fixed rows", &TCustomGrid::SetFixedRows, {1, 2}},
        {"fixed columns", &TCustomGrid::SetFixedCols, {2, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The cases share one grid, and the one before left two fixed rows or columns and its
        // typed text in (1, 1); all of that is put back before the edit starts.
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->MoveColRow(1, 1, true, true);
        grid->SetCells(1, 1, u"old");
        // A text of its own in the landing cell shows that the editor read that cell again instead
        // of keeping what was typed.
        grid->SetCells(c.Lands.X, c.Lands.Y, u"landed");
        h.Press(VK_F2);
        h.Type(u"typed");
        ASSERT_TRUE(EditorShown());
        const String typed = Editor()->Text();
        (grid->*c.SetFixed)(2);
        EXPECT_EQ(Current(), c.Lands);
        EXPECT_EQ(grid->Cells(1, 1), typed) << "the text goes back where it was typed";
        ASSERT_TRUE(EditorShown());
        EXPECT_EQ(Editor()->Text(), u"landed");
        EXPECT_EQ(Editor()->BoundsRect(), grid->CellRect(c.Lands.X, c.Lands.Y));
        // Ends the edit, so that F2 in the next case opens a new one; on an open editor it would
        // only move the caret.
        h.Press(VK_ESCAPE);
    }
}

// A moved column or row takes the text typed into the editor with its cell. An editor that always
// shows comes back over the current cell, which moved with its cell; any other closes.
TEST_F(GridEditorTest, TheEditorGivesItsTextBackBeforeAMoveAndAnAlwaysShownOneStays)
{
    struct TCase {
        const char* What;
        bool Always;
        bool Rows;
        // Moving column 1 to place 3 takes (1, 1) to (3, 1); moving row 1 to place 3 takes it to
        // (1, 3).
        TGridCoord Moved;  // where cell (1, 1) goes
    };
    const TCase cases[] = {
        {"column, editor always shown", true, false, {3, 1}},
        {"row, editor always shown", true, true, {1, 3}},
        {"column, editor opened", false, false, {3, 1}},
        {"row, editor opened", false, true, {1, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The case before left its typed text in a moved cell; with "old" everywhere again, the
        // typed text can be found in one place only.
        for (Integer r = 1; r < 5; ++r)
            for (Integer col = 1; col < 5; ++col) grid->SetCells(col, r, u"old");
        grid->SetOptions(c.Always ? grid->Options() | goAlwaysShowEditor : grid->Options() & ~goAlwaysShowEditor);
        grid->MoveColRow(1, 1, true, true);
        grid->SetFocus();
        if (!c.Always) h.Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        h.Type(u"typed");
        const String typed = Editor()->Text();
        // If typing had changed nothing, finding the text in the moved cell would prove nothing,
        // as every cell holds "old".
        ASSERT_NE(typed, u"old");
        if (c.Rows)
            grid->MoveRow(1, 3);
        else
            grid->MoveColumn(1, 3);
        // Holds only if the text goes back before the cells move. Given back afterwards to (1, 1),
        // it would land in whichever cell had moved up into that place.
        EXPECT_EQ(grid->Cells(c.Moved.X, c.Moved.Y), typed);
        EXPECT_EQ(Current(), c.Moved);
        EXPECT_EQ(EditorShown(), c.Always);
        EXPECT_EQ(grid->EditorMode(), c.Always);
        if (c.Always) {
            EXPECT_EQ(Editor()->Text(), typed) << "read again from the moved cell";
            EXPECT_EQ(Editor()->BoundsRect(), grid->CellRect(c.Moved.X, c.Moved.Y));
            EXPECT_TRUE(Editor()->Focused());
        }
    }
}

// Answers two of the grid's questions about editing from plain fields, so a test can change the
// answers between one edit and the next.
class TLimitedGrid : public TTestGrid {
public:
    using TTestGrid::TTestGrid;
    bool Modifiable = true;
    // 0 sets no limit: the masked edit below takes five characters with it.
    Integer Limit = 0;

protected:
    bool CanEditModify() const override { return Modifiable; }
    Integer GetEditLimit() override { return Limit; }
};

TEST_F(GridEditorTest, MaskLimitAndPermissionComeFromTheGrid)
{
    auto* g = new TLimitedGrid(form);
    g->SetParent(form);
    g->SetBounds(10, 320, 300, 120);
    g->SetOptions(g->Options() | goEditing);
    // Six characters are typed and three arrive: "abcdef" becomes "abc", in the editor and then in
    // the cell.
    g->Limit = 3;
    g->SetFocus();
    h.Type(u"abcdef");
    EXPECT_EQ(g->InplaceEditor()->Text(), u"abc");
    h.Press(VK_RETURN);
    EXPECT_EQ(g->Cells(1, 1), u"abc");

    // The editor still opens for a cell that may not be changed, but read-only, so the "z" is lost
    // and "abc" stays.
    g->Modifiable = false;
    h.Press(VK_F2);
    h.Type(u"z");
    EXPECT_TRUE(g->InplaceEditor()->ReadOnly());
    EXPECT_EQ(g->InplaceEditor()->Text(), u"abc");
    h.Press(VK_RETURN);

    g->Modifiable = true;
    // Lifts the limit of 3, which would be too short for the five characters of the masked text.
    g->Limit = 0;
    g->OnGetEditMask = [](TObject*, Integer, Integer, String& Mask) { Mask = u"00:00;1;_"; };
    g->SetCells(1, 1, u"");
    h.Press(VK_F2);
    // EditText shows the blanks and the colon of the mask while the cell is empty. Typing "1234"
    // fills the four digit places around the colon, and the cell gets "12:34", colon included.
    EXPECT_EQ(g->InplaceEditor()->EditText(), u"__:__");
    h.Type(u"1234");
    h.Press(VK_RETURN);
    EXPECT_EQ(g->Cells(1, 1), u"12:34");
}

}  // namespace
}  // namespace gw::test
