// The string grid's check boxes, radio buttons, radio groups and balloons: what decides a state,
// what a toggle writes and reports, what undo gets back, the cells that are refused, and where a
// precise click hits the box.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/check_box_place.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/grouping.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// The using-declarations make these inherited members callable from the tests whatever access the
// base gives them. Nothing is overridden here, so the tests drive the grid's own code.
class TCheckGrid : public TExtStringGrid {
public:
    using TExtStringGrid::ChangeCheckBoxState;
    using TExtStringGrid::DoExpandClick;
    using TExtStringGrid::GetCellGraphic;
    using TExtStringGrid::GetCellType;
    using TExtStringGrid::TExtStringGrid;
    using TExtStringGrid::ToggleCellCheckBox;
    using TExtStringGrid::ToggleCellRadioButton;
};

// Gives each TEST_F a fresh grid on a headless harness and an empty log of check box events. A
// test that checks several actions in turn clears the log between them, because the handler only
// appends.
class ExtStringGridChecks : public ::testing::Test {
protected:
    // The handler is installed before the test body runs, so adding boxes is under watch as well:
    // the exact event lists compared later also show that adding a box reports nothing.
    ExtStringGridChecks()
    {
        // An entry is column, row and sign, so "1,2+" means that column 1, row 2 was reported as
        // checked. The event carries only a bool, which is why a grayed tri-state box is logged
        // with a minus.
        g.OnCheckBoxChange = [this](TObject*, Integer ACol, Integer ARow, bool State) {
            events.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + (State ? "+" : "-"));
        };
    }
    // Members are built in the order they are declared and destroyed in reverse, so the harness
    // exists before the grid is constructed and outlives it. Keep it first.
    THarness h;
    TCheckGrid g{nullptr};
    std::vector<std::string> events;
};

// A data box takes its state from the cell's text, so the State passed when adding counts only
// where the text is neither check text.
TEST_F(ExtStringGridChecks, DataCheckBoxKeepsATextThatAlreadyIsAState)
{
    struct Case {
        const char16_t* Text;
        bool State;
        const char16_t* Stored;
        bool Checked;
    };
    // With State true, "N" stays "N" and reads unchecked, because the text wins. "x" is no check
    // text, so State true replaces it with "Y". An empty text is none either, so State false
    // writes "N".
    for (const Case& c : {Case{u"N", true, u"N", false}, Case{u"Y", false, u"Y", true}, Case{u"x", true, u"Y", true},
                          Case{u"", false, u"N", false}}) {
        // The text has to be there before the box is added, since adding is the step that looks at
        // it. In the other order the passed State would already have been written.
        g.SetCellEx(1, 1, c.Text);
        g.AddCheckBox(1, 1, c.State, true);
        EXPECT_EQ(g.GetCellEx(1, 1), c.Stored) << StringToUtf8(c.Text);
        EXPECT_EQ(g.IsChecked(1, 1), c.Checked) << StringToUtf8(c.Text);
        EXPECT_TRUE(g.HasDataCheckBox(1, 1));
    }
    // The plain box keeps its state in the record and leaves the text alone.
    g.SetCellEx(2, 1, u"caption");
    g.AddCheckBox(2, 1, true, false);
    EXPECT_EQ(g.GetCellEx(2, 1), u"caption");
    EXPECT_TRUE(g.IsChecked(2, 1));
    EXPECT_FALSE(g.HasDataCheckBox(2, 1));
    EXPECT_FALSE(g.IsChecked(3, 1)) << "no check box";
    EXPECT_EQ(g.GetCellGraphic(2, 1)->CellHAlign, haBeforeText);
    EXPECT_TRUE(g.GetCellGraphic(2, 1)->CellTransparent) << "added boxes are flat";

    // The alignment is set before the box is added, and the new record is expected to carry it:
    // vtaBottom on the grid becomes vaBottom in the cell.
    g.SetVAlignment(vtaBottom);
    g.AddCheckBox(3, 1, cbGrayed);
    EXPECT_EQ(g.GetCellGraphic(3, 1)->CellVAlign, vaBottom);
}

TEST_F(ExtStringGridChecks, CellsOutsideTheStoreAreRefusedBelowZeroToo)
{
    using Add = std::function<void(Integer, Integer)>;
    // The kinds of box share one contract: a cell outside the grid raises "Invalid cell". Holding
    // the calls as functions lets the same cells be tried on each kind.
    const std::vector<std::pair<const char*, Add>> adders = {
        {"data", [&](Integer c, Integer r) { g.AddCheckBox(c, r, true, true); }},
        {"tri-state", [&](Integer c, Integer r) { g.AddCheckBox(c, r, cbChecked); }},
        {"radio", [&](Integer c, Integer r) { g.AddRadioButton(c, r, true); }},
    };
    const Integer cols = g.ColCount();
    const Integer rows = g.RowCount();
    for (const auto& [name, add] : adders) {
        // Each cell breaks one bound by exactly one step. Indexes start at 0, so the counts
        // themselves are the first column and row past the end.
        for (const TPoint bad : {TPoint{-1, 1}, TPoint{1, -1}, TPoint{cols, 1}, TPoint{1, rows}}) {
            try {
                add(bad.X, bad.Y);
                // Reached only when the call returns without throwing. An exception of another
                // type is not caught here and fails the test by itself.
                ADD_FAILURE() << name << " at " << bad.X << "," << bad.Y;
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), u"Invalid cell") << name;
            }
        }
        // The counterpart of the refusals: count minus 1 is accepted on both axes, so the upper
        // bound excludes the count and nothing less.
        add(cols - 1, rows - 1);
        EXPECT_NE(g.GetCellGraphic(cols - 1, rows - 1), nullptr) << name << ": the last cell is in";
    }
}

TEST_F(ExtStringGridChecks, TogglesWriteAndReportTheNewState)
{
    g.SetCellEx(1, 1, u"Y");
    g.AddCheckBox(1, 1, false, true);
    // Adding the box to the empty cell writes "N", and the next line empties the cell again. The
    // toggle therefore starts from an empty text, which counts as unchecked and turns into "Y".
    g.AddCheckBox(1, 2, false, true);
    g.SetCellEx(1, 2, u"");
    EXPECT_TRUE(g.ToggleCheckBox(1, 1));
    EXPECT_EQ(g.GetCellEx(1, 1), u"N");
    EXPECT_TRUE(g.ToggleCheckBox(1, 2));
    EXPECT_EQ(g.GetCellEx(1, 2), u"Y");

    g.AddCheckBox(2, 1, cbUnchecked);
    std::vector<TCheckBoxState> states;
    // Three toggles go once round the cycle: from unchecked to grayed, then checked, then
    // unchecked again.
    for (int i = 0; i < 3; ++i) {
        g.ToggleCheckBox(2, 1);
        TCheckBoxState s = cbChecked;
        EXPECT_TRUE(g.GetCheckBoxState(2, 1, s));
        states.push_back(s);
    }
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));

    g.AddCheckBox(3, 1, true, false);
    EXPECT_TRUE(g.ToggleCheckBox(3, 1));
    EXPECT_FALSE(g.IsChecked(3, 1));

    g.AddButton(4, 1, 10, 10, u"b", haLeft, vaTop);
    // A button and an empty cell both answer false, and neither adds an entry to the log compared
    // below.
    EXPECT_FALSE(g.ToggleCheckBox(4, 1));
    EXPECT_FALSE(g.ToggleCheckBox(4, 2)) << "no record";

    // The three entries for 2,1 are the tri-state cycle: grayed is reported as false, checked as
    // true, unchecked as false. The data and plain boxes report once per toggle.
    EXPECT_EQ(events, (std::vector<std::string>{"1,1-", "1,2+", "2,1-", "2,1+", "2,1-", "3,1-"}));
}

// A toggle is one undo step of every kind: a data box's records its text, a plain or tri-state
// box's its state alone (its text is a caption no check text may overwrite); the undo gives back
// both the text and the state exactly.
TEST_F(ExtStringGridChecks, UndoGetsBackTheTextOfBoxesKeptInTextAndTheStateOfTheOthers)
{
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    struct Case {
        const char* Kind;
        std::function<void()> Add;
        const char16_t* Text;
        bool StateStep;
    };
    // The texts are set after the box is added, so they replace whatever adding wrote. That is how
    // a data box comes to hold an empty text or "maybe", which are not check texts.
    const std::vector<Case> cases = {
        {"data, empty", [&] { g.AddCheckBox(1, 1, false, true); }, u"", false},
        {"data, N", [&] { g.AddCheckBox(1, 1, false, true); }, u"N", false},
        {"data, other word", [&] { g.AddCheckBox(1, 1, false, true); }, u"maybe", false},
        {"plain", [&] { g.AddCheckBox(1, 1, false, false); }, u"caption", true},
        {"tri-state", [&] { g.AddCheckBox(1, 1, cbGrayed); }, u"caption", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        // The reset comes before the box is added and the text is set, so the count of 1 after the
        // toggle also shows that those two calls record no step of their own.
        undo.Reset();
        c.Add();
        g.SetCellEx(1, 1, c.Text);
        // The two state variables start from opposite values, unchecked here and checked for the
        // later read. If both reads failed and left them untouched, the comparison would still
        // fail.
        TCheckBoxState before = cbUnchecked;
        g.GetCheckBoxState(1, 1, before);
        ASSERT_TRUE(g.ToggleCheckBox(1, 1));
        ASSERT_EQ(undo.Items().Count(), 1);
        EXPECT_EQ(undo.Item(0).IsCheckChange(), c.StateStep);
        if (c.StateStep) EXPECT_EQ(undo.Item(0).Value, u"") << "no check text in a state step";
        // For "maybe" the toggle has written a check text over the word. The undo must bring back
        // "maybe" itself; a step that kept only the state could do no better than a check text.
        undo.Undo();
        EXPECT_EQ(g.GetCellEx(1, 1), c.Text) << "the caption or the text comes back exactly";
        TCheckBoxState after = cbChecked;
        g.GetCheckBoxState(1, 1, after);
        EXPECT_EQ(after, before);
    }
    // The undo object is a local and is destroyed before the fixture's grid, so the grid must let
    // go of the pointer first.
    g.SetUndoRedo(nullptr);
}

TEST_F(ExtStringGridChecks, StatesReadAndWrittenByKind)
{
    // The hooks answer for column 2 alone and leave Value as it came for other columns, so those
    // keep the grid-wide texts.
    g.OnGetCheckTrue = [](TObject*, Integer ACol, Integer, String& Value) {
        if (ACol == 2) Value = u"on";
    };
    g.OnGetCheckFalse = [](TObject*, Integer ACol, Integer, String& Value) {
        if (ACol == 2) Value = u"off";
    };
    g.AddCheckBox(2, 1, false, true);  // the grid-wide texts decide at adding: "N"
    EXPECT_EQ(g.GetCellEx(2, 1), u"N");
    EXPECT_FALSE(g.IsChecked(2, 1));
    // Setting goes through the hook, unlike adding: the cell held "N" and now gets "on". IsChecked
    // has to compare with the same per-cell text, or it would read "on" as unchecked.
    EXPECT_TRUE(g.SetCheckBoxState(2, 1, true));
    EXPECT_EQ(g.GetCellEx(2, 1), u"on") << "the cell's own check texts write";
    EXPECT_TRUE(g.IsChecked(2, 1));

    g.AddCheckBox(1, 1, cbGrayed);
    // Starts as true so that the false seen afterwards must have been written by the call and
    // cannot be left over.
    bool b = true;
    EXPECT_TRUE(g.GetCheckBoxState(1, 1, b));
    EXPECT_FALSE(b) << "grayed is not checked";
    EXPECT_TRUE(g.SetCheckBoxState(1, 1, cbChecked));
    EXPECT_TRUE(g.IsChecked(1, 1));
    // The overload is chosen by the argument's type: a bool serves data and plain boxes, a
    // TCheckBoxState serves tri-state ones. The wrong form returns false and must not be taken for
    // success.
    EXPECT_FALSE(g.SetCheckBoxState(1, 1, false)) << "the Boolean form does not set a tri-state box";
    EXPECT_FALSE(g.SetCheckBoxState(2, 1, cbChecked)) << "the tri-state form sets only tri-state boxes";

    g.AddCheckBox(3, 1, false, false);
    EXPECT_TRUE(g.SetCheckBoxState(3, 1, true));
    EXPECT_TRUE(g.IsChecked(3, 1));
    EXPECT_FALSE(g.SetCheckBoxState(4, 1, true));
    EXPECT_TRUE(events.empty()) << "setting fires nothing";

    // A caller may rely on its variable when the call returns false: without a box the out
    // parameter is not written.
    TCheckBoxState s = cbGrayed;
    EXPECT_FALSE(g.GetCheckBoxState(4, 1, s));
    EXPECT_EQ(s, cbGrayed) << "untouched without a box";
}

// While rows are hidden the states go by real row. A row without a box of its own, hidden or
// shown, has none: it does not report, nor set, the box of the row displayed at its real index.
TEST_F(ExtStringGridChecks, ARowWithoutABoxHasNoneWhileRowsAreHidden)
{
    g.SetColCount(3);
    g.SetRowCount(6);
    g.AddCheckBox(2, 2, true, false);
    g.AddCheckBox(2, 4, false, false);
    g.HideRow(1);  // shown rows: 0, 2, 3, 4, 5 at 0 .. 4
    struct Case {
        Integer Real;
        bool HasBox;
        bool Checked;
    };
    // The cases with no box are picked to catch a mix-up of indexes. Real row 1 is hidden while
    // displayed row 1 is real row 2, which has a checked box. Real row 3 has no box while
    // displayed row 3 is real row 4, which has one.
    for (const Case& c : {Case{1, false, false}, Case{2, true, true}, Case{3, false, false}, Case{4, true, false},
                          Case{5, false, false}}) {
        bool state = false;
        EXPECT_EQ(g.GetCheckBoxState(2, c.Real, state), c.HasBox) << "real row " << c.Real;
        EXPECT_EQ(state, c.Checked) << "real row " << c.Real;
        EXPECT_EQ(g.IsChecked(2, c.Real), c.Checked) << "real row " << c.Real;
    }
    // Taken as displayed indexes, these two calls would uncheck real row 2 and check real row 4.
    // The reads that follow show that both boxes kept their states.
    EXPECT_FALSE(g.SetCheckBoxState(2, 1, false)) << "the hidden row has no box";
    EXPECT_FALSE(g.SetCheckBoxState(2, 3, true)) << "the shown row has no box";
    EXPECT_TRUE(g.IsChecked(2, 2));
    EXPECT_FALSE(g.IsChecked(2, 4));
    g.UnHideRowsAll();
    EXPECT_TRUE(g.IsChecked(2, 2));
    EXPECT_FALSE(g.IsChecked(2, 4));
    EXPECT_FALSE(g.HasCheckBox(2, 1));
    EXPECT_FALSE(g.HasCheckBox(2, 3));
}

TEST_F(ExtStringGridChecks, CheckAllReportsOnlyChangedRows)
{
    // AddCheckBoxColumn asks IsSummary and IsNode of every row, which come with the outline
    // nodes; the column is built here box by box.
    g.SetRowCount(5);
    for (Integer r = 1; r < 5; ++r) g.AddCheckBox(1, r, false, true);
    // Row 2 is checked before the walk, so CheckAll has nothing to change there and the log skips
    // from row 1 to row 3. Row 3 plays the same part for UnCheckAll below.
    g.SetCellEx(1, 2, u"Y");
    g.CheckAll(1);
    for (Integer r = 1; r < 5; ++r) EXPECT_EQ(g.GetCellEx(1, r), u"Y") << r;
    EXPECT_EQ(events, (std::vector<std::string>{"1,1+", "1,3+", "1,4+"}));
    events.clear();
    g.SetCellEx(1, 3, u"N");
    g.UnCheckAll(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1,1-", "1,2-", "1,4-"}));

    for (Integer r = 1; r < 5; ++r) g.AddCheckBox(2, r, true, false);
    events.clear();
    // The result says whether the cell has a check box, not whether its state changed. An event
    // comes only with a change, and after the column is removed the same call returns false.
    EXPECT_TRUE(g.ChangeCheckBoxState(2, 1, true)) << "unchanged, still a check box";
    EXPECT_TRUE(events.empty());
    g.RemoveCheckBoxColumn(2);
    EXPECT_FALSE(g.HasCheckBox(2, 1));
    EXPECT_FALSE(g.ChangeCheckBoxState(2, 1, true));

    g.AddTriStateCheckBoxColumn(3, cbGrayed);
    EXPECT_FALSE(g.HasCheckBox(3, 0)) << "the fixed row stays out";
    EXPECT_TRUE(g.HasCheckBox(3, 4));
    // The option has to be set before the column is added, since it decides which rows get a box.
    // It is still set at the removal below, which therefore takes row 0 as well.
    g.MouseActions()->CheckAllCheck = true;
    g.AddTriStateCheckBoxColumn(4, cbGrayed);
    EXPECT_TRUE(g.HasCheckBox(4, 0)) << "CheckAllCheck takes in row 0";
    g.RemoveCheckBoxColumn(4);
    EXPECT_FALSE(g.HasCheckBox(4, 0));
}

// A column walk reads each state and writes each text through one search of the store; what it
// asks of the hooks and what it reports stays per row.
TEST_F(ExtStringGridChecks, CheckAllAsksThePerCellTextsOfEveryRow)
{
    g.SetRowCount(5);
    // The boxes are added before the hooks are set, so the cells hold "N". That matches none of
    // the per-row texts and reads as unchecked.
    for (Integer r = 1; r < 5; ++r) g.AddCheckBox(1, r, false, true);
    // Row-dependent texts: a grid-wide text written instead, or compared, would show.
    g.OnGetCheckTrue = [](TObject*, Integer, Integer ARow, String& V) { V = u"on" + IntToStr(ARow); };
    g.OnGetCheckFalse = [](TObject*, Integer, Integer ARow, String& V) { V = u"off" + IntToStr(ARow); };
    g.SetCellEx(1, 2, u"on2");
    g.SetCellEx(1, 3, u"on2");  // another row's true text leaves row 3 unchecked
    g.CheckAll(1);
    for (Integer r = 1; r < 5; ++r) EXPECT_EQ(g.GetCellEx(1, r), u"on" + IntToStr(r)) << r;
    EXPECT_EQ(events, (std::vector<std::string>{"1,1+", "1,3+", "1,4+"}));
    events.clear();
    // Row 4 already holds its own false text, so UnCheckAll leaves it out of the log. The other
    // rows go from "on1", "on2" and "on3" to their own false texts.
    g.SetCellEx(1, 4, u"off4");
    g.UnCheckAll(1);
    for (Integer r = 1; r < 5; ++r) EXPECT_EQ(g.GetCellEx(1, r), u"off" + IntToStr(r)) << r;
    EXPECT_EQ(events, (std::vector<std::string>{"1,1-", "1,2-", "1,3-"}));

    // Without the events the grid's own texts count, changed ones too.
    g.OnGetCheckTrue = nullptr;
    g.OnGetCheckFalse = nullptr;
    // The cells still hold "off1" to "off4", which match neither "yes" nor "no" and so count as
    // unchecked. Only row 2, set to "yes" next, is already checked when CheckAll runs.
    g.CheckTrue = u"yes";
    g.CheckFalse = u"no";
    g.SetCellEx(1, 2, u"yes");
    events.clear();
    g.CheckAll(1);
    for (Integer r = 1; r < 5; ++r) EXPECT_EQ(g.GetCellEx(1, r), u"yes") << r;
    EXPECT_EQ(events, (std::vector<std::string>{"1,1+", "1,3+", "1,4+"}));
    events.clear();
    g.UnCheckAll(1);
    EXPECT_EQ(g.GetCellEx(1, 4), u"no");
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(ExtStringGridChecks, CheckAllReadsTheStateThroughTheDisplayHookAndWritesTheStore)
{
    g.SetRowCount(4);
    for (Integer r = 1; r < 4; ++r) g.AddCheckBox(1, r, false, true);
    // Puts the raw "1" into the store. Only the display hook below turns it into "Y", so the row's
    // state depends on whether the reader goes through the hook.
    g.SetGridCell(1, 2, u"1");
    // The hook shows a stored "1" as checked: row 2 reads checked, so only rows 1 and 3 change.
    std::vector<std::string> asked;
    // Logs each request for a display text and translates "1" to "Y" in the copy it is handed. The
    // log lets the test count how often the column walk reads a cell.
    g.OnGetDisplText = [&](TObject*, Integer ACol, Integer ARow, String& V) {
        asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        if (V == u"1") V = u"Y";
    };
    // For row 2 the walk reads "Y" through the hook and reports no change, yet the stored "1" is
    // still replaced by "Y". Reporting follows the displayed state, writing follows the stored
    // text.
    g.CheckAll(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1,1+", "1,3+"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"1,1", "1,2", "1,3"})) << "asked once per row";
    for (Integer r = 1; r < 4; ++r) EXPECT_EQ(g.GetGridCell(1, r), u"Y") << "the store gets the text itself";
}

// Past the displayed rows the store keeps what a lower count cut off: a hidden row whose real
// index lies there has no box of the row cut off either. Rows 0 .. 7, a box in row 6, rows 3 and 4
// hidden, then the count cut to 4 (row 6 stood at displayed row 4).
TEST_F(ExtStringGridChecks, AHiddenRowPastTheCountHasNoBoxOfARowCutOff)
{
    g.SetColCount(3);
    g.SetRowCount(8);
    g.AddCheckBox(2, 6, true, false);
    g.HideRows(3, 4);
    // With rows 3 and 4 hidden, real rows 0, 1, 2, 5, 6 and 7 are displayed. Cutting the displayed
    // count to 4 leaves 0, 1, 2 and 5, so the box of real row 6 lies at index 4, just past the
    // end.
    g.SetRowCount(4);
    // Both are hidden rows. Using 4 directly as a store index would find the checked box that was
    // cut off, and the hidden row would appear to own it.
    for (const Integer real : {3, 4}) {
        bool state = false;
        EXPECT_FALSE(g.GetCheckBoxState(2, real, state)) << "real row " << real;
        EXPECT_FALSE(g.IsChecked(2, real)) << "real row " << real;
    }
    g.UnHideRowsAll();
    EXPECT_FALSE(g.HasCheckBox(2, 4));
}

TEST_F(ExtStringGridChecks, CheckAllOverAHiddenColumnAndHiddenRows)
{
    g.SetColCount(4);
    g.SetRowCount(5);
    for (Integer r = 1; r < 5; ++r) g.AddCheckBox(3, r, false, true);
    // CheckAll takes the real column index and must convert it. Using 3 as a display index would
    // miss the boxes, which now stand at display column 2.
    g.HideColumn(1);
    // Real column 3 stands at display column 2 now; the boxes follow their real column.
    g.CheckAll(3);
    for (Integer r = 1; r < 5; ++r) EXPECT_EQ(g.GetGridCell(3, r), u"Y") << r;
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(g.GetGridCell(2, 1), u"") << "the displayed neighbour is left alone";
    // The column is brought back first, so the second half tests hidden rows on their own.
    g.UnHideColumnsAll();

    events.clear();
    // Real rows 1, 3 and 4 are now displayed as 1, 2 and 3. The events give those displayed
    // indexes, while the reads after unhiding use real ones, which is why the two lists of rows
    // differ.
    g.HideRow(2);
    g.UnCheckAll(3);
    EXPECT_EQ(events, (std::vector<std::string>{"3,1-", "3,2-", "3,3-"})) << "displayed rows, by displayed index";
    g.UnHideRowsAll();
    for (const Integer r : {1, 3, 4}) EXPECT_EQ(g.GetGridCell(3, r), u"N") << r;
    EXPECT_EQ(g.GetGridCell(3, 2), u"Y") << "the hidden row keeps its state";
}

// Under HotmailRowSelect a shown row's box is its mark in the disjunct selection, kept by shown
// row unless the selection is persistent (then by real row): every way of reading or setting a
// box reaches the mark where the selection keeps it, so the box, the real row's check state and
// the selection agree with a row hidden above. A hidden row's mark is kept only by a persistent
// selection.
TEST_F(ExtStringGridChecks, RowCheckBoxesAreTheMarksWhereTheSelectionKeepsThem)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent" : "by shown row");
        // Each pass builds its own grid, so marks made under one way of keeping the selection
        // cannot carry over into the other.
        TCheckGrid grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(6);
        grid.SetFixedRows(1);
        grid.MouseActions()->SetHotmailRowSelect(true);
        grid.MouseActions()->RowSelectPersistent = persistent;
        grid.HideRow(2);  // real rows 1, 3, 4 and 5 shown as rows 1 to 4
        // Checks that three views of one mark agree: the selection and the box by shown row, the
        // check state by real row. Marked starts at shown row 1, hence the index d - 1.
        const auto expect = [&grid](const std::vector<bool>& Marked) {
            for (Integer d = 1; d <= 4; ++d) {
                SCOPED_TRACE("shown row " + std::to_string(d));
                EXPECT_EQ(grid.IsSelected(1, d), Marked[size_t(d - 1)]);
                EXPECT_EQ(grid.GetCellGraphic(0, d)->CellBoolean, Marked[size_t(d - 1)]) << "the box shown";
                EXPECT_EQ(grid.IsChecked(0, grid.RealRowIndex(d)), Marked[size_t(d - 1)]) << "by real row";
            }
        };
        // Real row 2 has no shown row. A selection kept by shown row has nowhere to put the mark,
        // while a persistent one stores it. In neither case may a shown row become marked.
        grid.SetCheckBoxState(0, 2, true);  // the hidden real row
        expect({false, false, false, false});
        // Both arguments mean the same line of the grid: shown row 2 is real row 3. SetRowSelect
        // takes the index in the form the selection keeps.
        grid.SetRowSelect(persistent ? 3 : 2, true);
        expect({false, true, false, false});
        // The toggle takes a shown row in both passes, so this marks shown row 3, which is real
        // row 4.
        ASSERT_TRUE(grid.ToggleCellCheckBox(0, 3, false));
        expect({false, true, true, false});
        grid.CheckAll(0);
        expect({true, true, true, true});
        grid.SetCheckBoxState(0, 5, false);  // real row 5, shown as row 4
        expect({true, true, true, false});
        // Kept by shown row, the mark at 2 belonged to real row 3. Once real row 2 is back at that
        // position it must not inherit the mark. The persistent selection still has the mark set
        // while the row was hidden.
        grid.UnHideRowsAll();
        EXPECT_EQ(grid.IsSelected(1, 2), persistent) << "the hidden row's own mark";
    }
}

TEST_F(ExtStringGridChecks, UserTogglesAskWhetherTheCellMayChange)
{
    g.AddCheckBox(1, 1, false, false);
    g.AddRadioButton(2, 1, false);
    // Refuses each cell it is asked about. The last argument of the toggle calls tells whether
    // they ask: true for a user's action, false for a program's.
    g.OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
    EXPECT_FALSE(g.ToggleCellCheckBox(1, 1, true));
    EXPECT_FALSE(g.ToggleCellRadioButton(2, 1, true));
    EXPECT_FALSE(g.IsChecked(1, 1));
    EXPECT_TRUE(g.ToggleCellCheckBox(1, 1, false)) << "a program toggle does not ask";
    // The refusing hook is still installed, so the two successes that follow come from this option
    // alone.
    g.ControlLook()->CheckAlwaysActive = true;
    EXPECT_TRUE(g.ToggleCellCheckBox(1, 1, true));
    EXPECT_TRUE(g.ToggleCellRadioButton(2, 1, true));
    EXPECT_TRUE(g.IsRadioButtonChecked(2, 1));
}

TEST_F(ExtStringGridChecks, RadioButtonsOfAColumnAreOneGroup)
{
    g.SetRowCount(6);
    g.AddRadioButtonColumn(2);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), -1);
    // The index is a grid row, not a position among the buttons: 3 selects the button in row 3,
    // with the fixed row 0 counted. Before this, -1 meant that no button was checked.
    g.SetRadioButtonColumnIndex(2, 3);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 3);
    for (Integer r = 1; r < 6; ++r) EXPECT_EQ(g.IsRadioButtonChecked(2, r), r == 3) << r;

    g.AddRadioButton(2, 0, true);  // a fixed-row button is in the group the toggle clears
    EXPECT_TRUE(g.ToggleCellRadioButton(2, 5, false));
    for (Integer r = 0; r < 6; ++r) EXPECT_EQ(g.IsRadioButtonChecked(2, r), r == 5) << r;
    EXPECT_TRUE(g.ToggleCellRadioButton(2, 5, false)) << "already checked: true, nothing changes";
    EXPECT_TRUE(g.IsRadioButtonChecked(2, 5));
    EXPECT_FALSE(g.ToggleCellRadioButton(3, 5, false));
    // Only the toggle keeps the column exclusive. Setting a state directly leaves rows 1 and 5
    // both checked, so a caller who wants a single choice has to clear the other button.
    EXPECT_TRUE(g.SetRadioButtonState(2, 1, true));
    EXPECT_TRUE(g.IsRadioButtonChecked(2, 5)) << "setting one state clears no other";
    EXPECT_FALSE(g.SetRadioButtonState(3, 1, true));
    EXPECT_TRUE(events.empty()) << "radio buttons fire no check box event";

    g.RemoveRadioButtonColumn(2);
    EXPECT_FALSE(g.HasRadioButton(2, 3));
    EXPECT_TRUE(g.HasRadioButton(2, 0)) << "the column's rows start below the fixed ones";
}

TEST_F(ExtStringGridChecks, RadioGroupsStepThroughTheirItems)
{
    TStringList items;
    for (const char16_t* s : {u"a", u"b", u"c"}) items.Add(s);
    struct Case {
        // The index a group starts with: 0 and up names an item, -1 means none is selected, and -2
        // leaves the choice to the cell's text.
        Integer Index;
        const char16_t* Text;
        Integer NewIndex;
        const char16_t* NewText;
    };
    // A step adds one and wraps after three items, so 2 goes to 0. At -2 the text moves from "b"
    // to "c" and the index stays -2; an unknown "zz" starts at "a". At -1 the text "c" is ignored.
    // An index past the end goes to the first item, and the largest Integer does so without being
    // incremented into overflow.
    for (const Case& c : {Case{2, u"", 0, u"a"}, Case{0, u"", 1, u"b"}, Case{-2, u"b", -2, u"c"},
                          Case{-2, u"zz", -2, u"a"}, Case{-1, u"c", 0, u"a"}, Case{3, u"", 0, u"a"},
                          Case{std::numeric_limits<Integer>::max(), u"", 0, u"a"}}) {
        g.AddRadio(1, 1, 0, c.Index, &items);
        g.SetCellEx(1, 1, c.Text);
        g.SelectNextRadioItem(1, 1, false);
        // 99 is no valid item of this list, so a read that wrote nothing would show in the
        // comparison.
        Integer index = 99;
        EXPECT_TRUE(g.GetRadioIdx(1, 1, index));
        EXPECT_EQ(index, c.NewIndex) << c.Index << " " << StringToUtf8(c.Text);
        EXPECT_EQ(g.GetCellEx(1, 1), c.NewText) << c.Index << " " << StringToUtf8(c.Text);
    }
    EXPECT_EQ(g.GetRadioStrings(1, 1), &items);
    EXPECT_EQ(g.GetCellGraphic(1, 1)->CellAngle, 3);

    g.SetCellEx(1, 1, u"a");
    EXPECT_TRUE(g.SetRadioIdx(1, 1, -1));
    EXPECT_EQ(g.GetCellEx(1, 1), u"") << "no selection, no text";
    TBitmap bitmap;
    g.AddBitmap(2, 1, &bitmap, false, haLeft, vaTop);
    // A bitmap cell is no radio group, so the call must not write to its record either. The next
    // check reads the index field to confirm that.
    EXPECT_FALSE(g.SetRadioIdx(2, 1, 1));
    EXPECT_EQ(g.GetCellGraphic(2, 1)->CellIndex, 0);
    Integer index = 42;
    EXPECT_FALSE(g.GetRadioIdx(2, 1, index));
    EXPECT_EQ(index, 42);
    EXPECT_EQ(g.GetRadioStrings(2, 1), nullptr);

    // The grid makes the list here and returns it for the caller to fill. The pointer read back is
    // the same one, so items added through it belong to the cell.
    TStrings* made = g.CreateRadio(3, 1, 1, 0);
    made->Add(u"x");
    EXPECT_TRUE(g.IsRadio(3, 1));
    EXPECT_EQ(g.GetRadioStrings(3, 1), made);
}

TEST_F(ExtStringGridChecks, BalloonsStandAloneOrRideOnAToggle)
{
    g.AddProgress(1, 1, clBlue, clWhite);
    // The request is dropped without an exception, and the progress bar stays. Callers can tell
    // from IsBalloon whether a balloon was attached.
    g.AddBalloon(1, 1, u"T", u"x", biInfo);
    String title;
    String text;
    TBalloonIcon icon = biNone;
    EXPECT_FALSE(g.IsBalloon(1, 1, title, text, icon)) << "a progress bar takes no balloon";
    EXPECT_TRUE(g.HasProgress(1, 1));

    g.AddCheckBox(2, 1, true, false);
    // HasBalloon asks whether the cell's own kind is a balloon; IsBalloon also finds one attached
    // to a check box. Here the first is false and the second true.
    g.AddBalloon(2, 1, u"Title", u"Text", biWarning);
    EXPECT_FALSE(g.HasBalloon(2, 1));
    EXPECT_TRUE(g.IsBalloon(2, 1, title, text, icon));
    EXPECT_EQ(title, u"Title");
    EXPECT_EQ(text, u"Text");
    EXPECT_EQ(icon, biWarning);
    EXPECT_TRUE(g.HasCheckBox(2, 1)) << "the box stays a box";
    // From a toggle, only the attached balloon is removed, and the box keeps its checked state.
    // From a cell that is nothing but a balloon, as 3,1 further down, the whole record goes.
    g.RemoveBalloon(2, 1);
    EXPECT_FALSE(g.IsBalloon(2, 1, title, text, icon));
    EXPECT_TRUE(g.IsChecked(2, 1));
    g.AddBalloon(2, 1, u"again", u"", biError);
    g.RemoveCheckBox(2, 1);  // frees the list with the box; the leak check would tell
    EXPECT_EQ(g.GetCellGraphic(2, 1), nullptr);

    g.AddBalloon(3, 1, u"Only", u"balloon", biInfo);
    EXPECT_TRUE(g.HasBalloon(3, 1));
    EXPECT_TRUE(g.IsBalloon(3, 1, title, text, icon));
    EXPECT_EQ(text, u"balloon");
    g.RemoveBalloon(3, 1);
    EXPECT_EQ(g.GetCellGraphic(3, 1), nullptr);
}

TEST_F(ExtStringGridChecks, ClickInACheckBoxCell)
{
    g.AddCheckBox(1, 1, false, false);
    g.AddButton(2, 1, 10, 10, u"b", haLeft, vaTop);
    g.AddRadioButton(3, 1, false);
    // Right and Bottom lie just outside the cell, so its last pixel is at Right - 1 and Bottom -
    // 1.
    const TRect cell = g.CellRect(1, 1);
    EXPECT_TRUE(g.IsInCheckBox(1, 1, cell.Right - 1, cell.Bottom - 1)) << "the whole cell without precision";
    // The same point gives true for the radio button and false for the button and the empty cell,
    // so without precision the kind of cell decides and the coordinates do not.
    EXPECT_TRUE(g.IsInCheckBox(3, 1, 0, 0));
    EXPECT_FALSE(g.IsInCheckBox(2, 1, 0, 0));
    EXPECT_FALSE(g.IsInCheckBox(4, 1, 0, 0));
}

TEST_F(ExtStringGridChecks, ACheckBoxColumnOverGroupsGivesHeadersTriStateBoxesAndSkipsSummaries)
{
    g.SetColCount(3);
    g.SetRowCount(6);
    g.SetFixedRows(1);
    const char16_t* values[] = {u"a", u"a", u"b", u"c", u"c"};
    for (Integer r = 1; r <= 5; ++r) g.SetCellEx(2, r, values[r - 1]);
    // Summary is set before Group, since grouping is what inserts the header and summary rows.
    g.Grouping()->Summary = true;
    g.Group(2);
    for (const bool allRows : {false, true}) {
        g.MouseActions()->CheckAllCheck = allRows;
        g.AddCheckBoxColumn(1, true, false);
        std::string kinds;  // per row: h header, s summary, d data, - none
        for (Integer r = 0; r < g.RowCount(); ++r) {
            // Starts as grayed, a state that none of the expected boxes has, so a box whose state
            // was not written shows up as '?'.
            TCheckBoxState state = cbGrayed;
            const bool box = g.GetCheckBoxState(1, r, state);
            // Tri-state has to be tested first, because GetCheckBoxState answers true for a
            // header's box too. Header boxes are expected unchecked although the column is added
            // with true.
            if (g.GetCellType(1, r) == ctTriStateCheckBox)
                kinds += state == cbUnchecked ? 'h' : '?';
            else if (box)
                kinds += state == cbChecked ? 'd' : '?';
            else
                kinds += g.IsSummary(r) ? 's' : '-';
        }
        // The groups are a with two rows, b with one and c with two. Each becomes a header, its
        // data rows and a summary: "hdds", "hds" and "hdds", 11 rows after row 0.
        EXPECT_EQ(kinds, std::string(allRows ? "d" : "-") + "hddshdshdds") << "row 0 only with CheckAllCheck";
        g.RemoveCheckBoxColumn(1);
        for (Integer r = 0; r < g.RowCount(); ++r) EXPECT_FALSE(g.HasCheckBox(1, r)) << r;
    }
}

TEST_F(ExtStringGridChecks, AnExpandClickSetsTheRowHeightAfterTheEvent)
{
    // The height must be set before the button is added, because the record keeps the height of
    // that moment for the later collapse.
    g.SetRowHeights(2, 22);
    g.AddExpand(1, 2, 70);
    std::vector<Integer> heightsSeen;
    g.OnExpandClick = [&](TObject*, Integer ACol, Integer ARow, bool Expanded) {
        EXPECT_EQ(ACol, 1);
        heightsSeen.push_back(g.RowHeights(ARow));
        // The height has just been appended, so the size is 1 in the first click, which expands,
        // and 2 in the second, which collapses.
        EXPECT_EQ(Expanded, heightsSeen.size() == 1);
    };
    // ToggleExpand runs first as an argument: it flips the stored state and returns the new one.
    // DoExpandClick then fires the event and sets the height, so the handler still sees 22 on the
    // first click.
    g.DoExpandClick(1, 2, g.ToggleExpand(1, 2));
    EXPECT_EQ(g.RowHeights(2), 70);
    g.DoExpandClick(1, 2, g.ToggleExpand(1, 2));
    EXPECT_EQ(g.RowHeights(2), 22) << "back to the height the row had when the button came";
    EXPECT_EQ(heightsSeen, (std::vector<Integer>{22, 70})) << "the event comes before the new height";
}

TEST(CheckBoxPlace, TheSquareFollowsPlacementAlignmentKindAndText)
{
    struct Case {
        TCellVAlign V;
        TAlignment H;
        TCellType Kind;
        // 0 stands for a cell without text. A plain, tri-state or radio box leaves room for its
        // text, while data and virtual boxes ignore the width.
        Integer TextWidth;
        TPoint Offset;
        TRect Expected;
    };
    const TPoint usual{2, 2};
    // With a 15 pixel square in a 100 by 20 area, right alignment gives 100 - 15 - 2 = 83; a text
    // of 30 moves it to 83 - 30 - 2 = 51. Bottom gives 20 - 15 - 2 = 3. A radio button stands 2
    // further right than a check box. A text of 200 would push the box past the left edge, so it
    // stops at the offset.
    for (const Case& c : {
             Case{vaCenter, taLeftJustify, ctCheckBox, 0, usual, {2, 2, 17, 17}},
             Case{vaTop, taLeftJustify, ctCheckBox, 0, usual, {2, 2, 17, 17}},
             Case{vaBottom, taLeftJustify, ctCheckBox, 0, usual, {2, 3, 17, 18}},
             Case{vaUnderText, taLeftJustify, ctCheckBox, 0, usual, {2, 4, 17, 19}},
             Case{vaCenter, taRightJustify, ctCheckBox, 0, usual, {83, 2, 98, 17}},
             Case{vaCenter, taRightJustify, ctCheckBox, 30, usual, {51, 2, 66, 17}},
             Case{vaCenter, taRightJustify, ctDataCheckBox, 30, usual, {83, 2, 98, 17}},
             Case{vaCenter, taCenter, ctCheckBox, 0, usual, {42, 2, 57, 17}},
             Case{vaCenter, taCenter, ctTriStateCheckBox, 30, usual, {19, 2, 34, 17}},
             Case{vaCenter, taCenter, ctVirtCheckBox, 30, usual, {42, 2, 57, 17}},
             Case{vaCenter, taLeftJustify, ctRadioButton, 0, usual, {4, 2, 19, 17}},
             Case{vaCenter, taRightJustify, ctRadioButton, 30, usual, {53, 2, 68, 17}},
             Case{vaCenter, taLeftJustify, ctCheckBox, 0, {4, 4}, {4, 4, 19, 19}},
             Case{vaBottom, taRightJustify, ctRowCheckBox, 0, {4, 4}, {81, 1, 96, 16}},
             Case{vaCenter, taRightJustify, ctCheckBox, 200, usual, {2, 2, 17, 17}},
         }) {
        TCheckBoxPlacement p;
        p.Area = {0, 0, 100, 20};
        p.Offset = c.Offset;
        p.Size = 15;
        p.Kind = c.Kind;
        p.HAlign = c.H;
        p.VAlign = c.V;
        p.TextWidth = c.TextWidth;
        EXPECT_EQ(CheckBoxPlace(p), c.Expected) << int(c.V) << "/" << int(c.H) << " kind " << int(c.Kind) << " text "
                                                << c.TextWidth << " offset " << c.Offset.X;
    }
    TCheckBoxPlacement tall;
    tall.Area = {0, 0, 100, 40};
    tall.Offset = usual;
    tall.Size = 15;
    tall.VAlign = vaCenter;
    // The room left is 40 - 15 = 25, and integer division by two gives 12. In the 20 pixel area
    // above, the same rule gives 2, which cannot be told from the offset.
    EXPECT_EQ(CheckBoxPlace(tall).Top, 12) << "half of the room left";
    // The rectangle covers pixels 2 to 16 on both axes. Left and top belong to it, right and
    // bottom do not, so its width is exactly 15.
    const TRect box{2, 2, 17, 17};
    EXPECT_TRUE(PointInCheckBox(box, 10, 10));
    EXPECT_FALSE(PointInCheckBox(box, 20, 10));
    EXPECT_TRUE(PointInCheckBox(box, 2, 2));
    EXPECT_TRUE(PointInCheckBox(box, 16, 16));
    EXPECT_FALSE(PointInCheckBox(box, 17, 10)) << "right edge excluded";
    EXPECT_FALSE(PointInCheckBox(box, 10, 17)) << "bottom edge excluded";
    EXPECT_FALSE(PointInCheckBox(box, 1, 10));
}

// A grid that gives every body cell of column 2 one shared virtual check box, as the column grid
// does for its data check-box columns: no record is stored in those cells.
class TVirtualCheckGrid : public TCheckGrid {
public:
    using TCheckGrid::TCheckGrid;
    // Hands out the address of one member for each body cell of column 2. A state written into it
    // would be shared by the whole column, so a cell's state can live only in its text.
    TCellGraphic* GetCellGraphic(Integer ACol, Integer ARow) override
    {
        if (ACol != 2 || ARow < FixedRows()) return TCheckGrid::GetCellGraphic(ACol, ARow);
        m_virtual.CellType = ctVirtCheckBox;
        return &m_virtual;
    }
    // Has to use the same condition as GetCellGraphic, turned round. If the two disagreed, a cell
    // could claim one kind and deliver the record of another.
    TCellType GetCellType(Integer ACol, Integer ARow) override
    {
        return ACol == 2 && ARow >= FixedRows() ? ctVirtCheckBox : TCheckGrid::GetCellType(ACol, ARow);
    }

private:
    TCellGraphic m_virtual;
};

TEST(ExtStringGridVirtualChecks, ADataCheckBoxColumnWithoutStoredRecords)
{
    THarness h;
    TVirtualCheckGrid g(nullptr);
    // Declared after the grid, so it is destroyed before it. That makes the SetUndoRedo(nullptr)
    // at the end of the test necessary.
    TExtGridUndoRedo undo(nullptr);
    g.SetUndoRedo(&undo);
    std::vector<std::string> events;
    g.OnCheckBoxChange = [&](TObject*, Integer ACol, Integer ARow, bool State) {
        events.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + (State ? "+" : "-"));
    };
    g.SetRowCount(4);
    g.SetCellEx(2, 1, u"Y");
    g.SetCellEx(2, 2, u"N");
    EXPECT_TRUE(g.HasCheckBox(2, 1));
    EXPECT_TRUE(g.HasDataCheckBox(2, 3));
    EXPECT_TRUE(g.HasControlGraphic(2, 3));
    EXPECT_FALSE(g.HasCheckBox(2, 0)) << "the header row has none";
    EXPECT_TRUE(g.IsChecked(2, 1));
    EXPECT_FALSE(g.IsChecked(2, 3)) << "an empty cell reads unchecked";
    EXPECT_TRUE(g.IsInCheckBox(2, 3, 0, 0));
    EXPECT_EQ(g.GetCellGraphicSize(2, 3), (TPoint{g.ControlLook()->CheckSize(), g.ControlLook()->CheckSize()}));

    // Passing true takes the path of a user's click. No OnCanEditCell is set here, so the change
    // is allowed.
    EXPECT_TRUE(g.ToggleCellCheckBox(2, 1, true));
    EXPECT_EQ(g.GetCellEx(2, 1), u"N");
    EXPECT_TRUE(g.ToggleCellCheckBox(2, 3, true));
    EXPECT_EQ(g.GetCellEx(2, 3), u"Y");
    ASSERT_EQ(undo.Items().Count(), 2);
    // Steps are undone from the latest back, so row 3 is restored first and row 1 second.
    undo.Undo();
    EXPECT_EQ(g.GetCellEx(2, 3), u"") << "the empty cell comes back empty, not N";
    undo.Undo();
    EXPECT_EQ(g.GetCellEx(2, 1), u"Y");

    // The two toggles above have logged events of their own. Row 1 is back at "Y" by now, so
    // CheckAll reports only rows 2 and 3.
    events.clear();
    g.CheckAll(2);
    EXPECT_EQ(events, (std::vector<std::string>{"2,2+", "2,3+"}));
    EXPECT_EQ(g.GetCellEx(2, 2), u"Y");
    TCheckBoxState state = cbUnchecked;
    EXPECT_TRUE(g.GetCheckBoxState(2, 2, state));
    EXPECT_EQ(state, cbChecked);
    EXPECT_TRUE(g.SetCheckBoxState(2, 2, false));
    EXPECT_EQ(g.GetCellEx(2, 2), u"N");
    // Adding, toggling, setting and undoing may not create a record in these cells: GetCellGraphic
    // would still answer with the shared one, so the store itself is asked.
    for (Integer r = 1; r < 4; ++r) EXPECT_EQ(g.GetGraphicObjectEx(2, r), nullptr) << "nothing stored";
    g.SetUndoRedo(nullptr);
}

}  // namespace
}  // namespace gw::test
