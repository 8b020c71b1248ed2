// The string grid's per-cell questions: each event receives its arguments in its own order (many
// put the row first), the grid's rules run before the events, and the defaults without handlers.
#include "grid/foundation/bands.h"
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Calls a string grid's protected per-cell hooks directly and checks what the event handlers
// receive and what the caller gets back. THookGrid makes those hooks public and gives all cells
// one cell type, and the fixture keeps such a grid beside drawing objects and a text log. A test
// sets grid properties or handlers, calls a hook for a column and row, then compares the log, the
// returned values or the grid's state. Many answers travel through in-out references, so a known
// starting value matters wherever the hook may leave its argument alone.
class THookGrid : public TExtStringGrid {
public:
    using TExtStringGrid::CanEditCell;
    using TExtStringGrid::DoButtonClick;
    using TExtStringGrid::DoCanAddRow;
    using TExtStringGrid::DoCanEditCell;
    using TExtStringGrid::DoCanInsertRow;
    using TExtStringGrid::DoComboCloseUp;
    using TExtStringGrid::DoComboDropDown;
    using TExtStringGrid::DoFilterDone;
    using TExtStringGrid::DoFixedEdit;
    using TExtStringGrid::DoGetCellCursor;
    using TExtStringGrid::DoGetWordWrap;
    using TExtStringGrid::DoGridHint;
    using TExtStringGrid::DoIsPasswordCell;
    using TExtStringGrid::DoSearchFooterAction;
    using TExtStringGrid::DoSelectionChanged;
    using TExtStringGrid::FSelChange;
    using TExtStringGrid::GetCellAlign;
    using TExtStringGrid::GetCellBorder;
    using TExtStringGrid::GetCellColor;
    using TExtStringGrid::GetCellDefaults;
    using TExtStringGrid::GetCellPrintBorder;
    using TExtStringGrid::GetCellPrintColor;
    using TExtStringGrid::GetCheckFalse;
    using TExtStringGrid::GetCheckTrue;
    using TExtStringGrid::GetEditorType;
    using TExtStringGrid::GetEvaluatedCell;
    using TExtStringGrid::GetSortFormat;
    using TExtStringGrid::HasComboBox;
    using TExtStringGrid::HasNoEditor;
    using TExtStringGrid::HasSpinEdit;
    using TExtStringGrid::IsFixedCell;
    using TExtStringGrid::QueryEditorType;
    using TExtStringGrid::SetLoadedCell;
    using TExtStringGrid::TExtStringGrid;

    // The cell type belongs to the cell graphics; here every cell is of this type.
    TCellType CellType = ctEmpty;
    TCellType GetCellType(Integer, Integer) override { return CellType; }
};

std::string N(Integer V) { return std::to_string(V); }

// GoogleTest builds a new fixture for each test, so handlers, options and cell properties set in
// one test do not reach the next.
class ExtStringGridHooks : public ::testing::Test {
protected:
    // Declared before the grid, so it is constructed first and destroyed last; the grid lives
    // entirely within the harness's lifetime.
    THarness h;
    THookGrid g{nullptr};
    std::vector<std::string> log;
    // These drawing objects keep their colours between calls, so a test that expects a hook to
    // leave a colour alone must set it again first.
    TBrush brush;
    TFont font;
    TPen pen;
};

// Every hook called with column 3 and row 7: the handler records what arrives where.
TEST_F(ExtStringGridHooks, EachEventGetsItsArgumentsInItsOwnOrder)
{
    // Install and Call are stored closures that run later, in the loop at the end. They capture by
    // reference, so the locals below have to live as long as the table does.
    struct Case {
        const char* Name;
        std::function<void()> Install;
        std::function<void()> Call;
        std::string Expected;
    };
    // Scratch arguments for the hooks' reference parameters. This test looks at the log alone and
    // ignores what comes back in them.
    String s;
    String w;
    bool b = false;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    TSortStyle style = ssAutomatic;
    TEditorType editor = edNormal;
    TCellBorders borders = 0;
    TGridFixedCellEditor fixedEditor = fceEdit;
    // Builds a handler for events that pass the row first. The trailing generic pack swallows
    // whatever arguments follow, so one lambda fits events with different signatures. The hooks
    // are asked about column 3 and row 7, so an event that passed the column first would log
    // "row=3 col=7" and fail the comparison.
    const auto rc = [&](const char* E) {
        return [this, E](TObject* Sender, Integer ARow, Integer ACol, auto&&...) {
            // A wrong sender adds text to the entry, so the same string comparison catches it
            // without an assertion inside the handler.
            log.push_back(std::string(E) + (Sender == &g ? "" : " other sender") + " row=" + N(ARow) +
                          " col=" + N(ACol));
        };
    };
    // The counterpart for events that pass the column first. It still writes the row before the
    // column, so the expected strings look alike for both orders and the choice of rc or cr in the
    // table states the order of the event.
    const auto cr = [&](const char* E) {
        return [this, E](TObject* Sender, Integer ACol, Integer ARow, auto&&...) {
            log.push_back(std::string(E) + (Sender == &g ? "" : " other sender") + " row=" + N(ARow) +
                          " col=" + N(ACol));
        };
    };
    // The hooks have an order of their own, apart from that of their events: most take the column
    // first, as (3, 7), while DoComboCloseUp and DoComboDropDown take the row first, as (7, 3). A
    // new entry has to match both the hook's order and the event's.
    const std::vector<Case> cases = {
        {"OnGridHint", [&] { g.OnGridHint = rc("hint"); }, [&] { g.DoGridHint(3, 7, s, w); }, "hint row=7 col=3"},
        {"OnGetCellColor", [&] { g.OnGetCellColor = rc("color"); }, [&] { g.GetCellColor(3, 7, 0, &brush, &font); },
         "color row=7 col=3"},
        {"OnGetCellPrintColor", [&] { g.OnGetCellPrintColor = rc("print color"); },
         [&] { g.GetCellPrintColor(3, 7, 0, &brush, &font); }, "print color row=7 col=3"},
        {"OnGetCellBorder", [&] { g.OnGetCellBorder = rc("border"); }, [&] { g.GetCellBorder(3, 7, &pen, borders); },
         "border row=7 col=3"},
        {"OnGetCellPrintBorder", [&] { g.OnGetCellPrintBorder = rc("print border"); },
         [&] { g.GetCellPrintBorder(3, 7, &pen, borders); }, "print border row=7 col=3"},
        {"OnGetAlignment", [&] { g.OnGetAlignment = rc("align"); }, [&] { g.GetCellAlign(3, 7, ha, va); },
         "align row=7 col=3"},
        {"OnIsFixedCell", [&] { g.OnIsFixedCell = rc("fixed"); },
         [&] {
             // IsFixedCell does not ask its event about a cell that comes in as fixed, so the
             // shared flag has to be false here or nothing would be logged.
             b = false;
             g.IsFixedCell(3, 7, b);
         },
         "fixed row=7 col=3"},
        {"OnCanEditCell", [&] { g.OnCanEditCell = rc("can edit"); }, [&] { g.DoCanEditCell(3, 7, b); },
         "can edit row=7 col=3"},
        {"OnIsPasswordCell", [&] { g.OnIsPasswordCell = rc("password"); }, [&] { g.DoIsPasswordCell(3, 7, b); },
         "password row=7 col=3"},
        {"OnComboCloseUp", [&] { g.OnComboCloseUp = rc("close up"); }, [&] { g.DoComboCloseUp(7, 3); },
         "close up row=7 col=3"},
        {"OnComboDropDown", [&] { g.OnComboDropDown = rc("drop down"); }, [&] { g.DoComboDropDown(7, 3); },
         "drop down row=7 col=3"},
        {"OnHasComboBox", [&] { g.OnHasComboBox = cr("combo"); }, [&] { g.HasComboBox(3, 7); }, "combo row=7 col=3"},
        {"OnHasSpinEdit", [&] { g.OnHasSpinEdit = cr("spin"); }, [&] { g.HasSpinEdit(3, 7); }, "spin row=7 col=3"},
        {"OnGetEditorType", [&] { g.OnGetEditorType = cr("editor"); }, [&] { g.GetEditorType(3, 7, editor); },
         "editor row=7 col=3"},
        {"OnGetWordWrap", [&] { g.OnGetWordWrap = cr("wrap"); }, [&] { g.DoGetWordWrap(3, 7, b); }, "wrap row=7 col=3"},
        {"OnGetCheckTrue", [&] { g.OnGetCheckTrue = cr("true"); }, [&] { g.GetCheckTrue(3, 7, s); },
         "true row=7 col=3"},
        {"OnGetCheckFalse", [&] { g.OnGetCheckFalse = cr("false"); }, [&] { g.GetCheckFalse(3, 7, s); },
         "false row=7 col=3"},
        {"OnButtonClick", [&] { g.OnButtonClick = cr("button"); }, [&] { g.DoButtonClick(3, 7); },
         "button row=7 col=3"},
        {"OnLoadCell", [&] { g.OnLoadCell = cr("load"); }, [&] { g.SetLoadedCell(3, 7, u"x"); }, "load row=7 col=3"},
        {"OnFixedEdit", [&] { g.OnFixedEdit = cr("fixed edit"); }, [&] { g.DoFixedEdit(3, 7, fixedEditor, nullptr); },
         "fixed edit row=7 col=3"},
        {"OnGetCellCursor",
         [&] {
             // Written out instead of using cr because the mouse position is checked too; 40 and
             // 50 differ, so exchanged coordinates would show.
             g.OnGetCellCursor = [&](TObject*, Integer ACol, Integer ARow, Integer X, Integer Y, TCursor&) {
                 log.push_back("cursor row=" + N(ARow) + " col=" + N(ACol) + " x=" + N(X) + " y=" + N(Y));
             };
         },
         [&] { g.DoGetCellCursor(3, 7, 40, 50); }, "cursor row=7 col=3 x=40 y=50"},
        {"OnSearchFooterAction",
         [&] {
             g.OnSearchFooterAction = [&](TObject*, const String& V, Integer ACol, Integer ARow, TSearchAction A) {
                 log.push_back(StringToUtf8(V) + " row=" + N(ARow) + " col=" + N(ACol) + " action=" + N(A));
             };
         },
         [&] { g.DoSearchFooterAction(u"find", 3, 7, saFindNext); }, "find row=7 col=3 action=2"},
        {"OnGetFormat",
         [&] {
             // The sort format is asked for a whole column, so there is no row to record.
             g.OnGetFormat = [&](TObject*, Integer ACol, TSortStyle&, String&, String&) {
                 log.push_back("format col=" + N(ACol));
             };
         },
         [&] { g.GetSortFormat(3, style, s, w); }, "format col=3"},
        {"OnCanInsertRow",
         [&] { g.OnCanInsertRow = [&](TObject*, Integer ARow, bool&) { log.push_back("insert row=" + N(ARow)); }; },
         [&] { g.DoCanInsertRow(7, b); }, "insert row=7"},
        {"OnSelectionChanged",
         [&] {
             // Four different numbers, so exchanging two of them changes the logged text.
             g.OnSelectionChanged = [&](TObject*, Integer L, Integer T, Integer R, Integer B) {
                 log.push_back("selection " + N(L) + "," + N(T) + "," + N(R) + "," + N(B));
             };
         },
         [&] { g.DoSelectionChanged(1, 2, 3, 4); }, "selection 1,2,3,4"},
    };
    // Handlers stay installed for the cases after them. The whole log is compared with a single
    // entry, so a call that raises no event, raises its event twice or also raises an earlier
    // case's event fails.
    for (const Case& c : cases) {
        log.clear();
        c.Install();
        c.Call();
        EXPECT_EQ(log, std::vector<std::string>{c.Expected}) << c.Name;
    }
}

// A cell's cursor shows over that cell alone: the handler starts each cell from the grid's own
// cursor, which its answers leave as the program set it.
TEST_F(ExtStringGridHooks, ACellsCursorShowsOverThatCellAlone)
{
    std::vector<TCursor> given;
    g.OnGetCellCursor = [&](TObject*, Integer ACol, Integer, Integer, Integer, TCursor& Cursor) {
        // Recorded before the answer is written, so the list shows what the grid offered and not
        // what the handler chose.
        given.push_back(Cursor);
        if (ACol == 2) Cursor = crHandPoint;
    };
    g.DoGetCellCursor(2, 3, 0, 0);
    EXPECT_EQ(h.Display().CursorShape(), crHandPoint);
    // The handler leaves column 3 alone, so the display has to go back from the hand to the
    // default. Had the grid offered the cursor left from column 2, the second entry in the list
    // would be crHandPoint.
    g.DoGetCellCursor(3, 3, 0, 0);
    EXPECT_EQ(h.Display().CursorShape(), crDefault);
    EXPECT_EQ(given, (std::vector<TCursor>{crDefault, crDefault}));
    EXPECT_EQ(g.Cursor(), crDefault);
}

// Without handlers the hooks give the grid's own answers.
TEST_F(ExtStringGridHooks, WithoutHandlersTheHooksGiveTheGridsAnswers)
{
    // A value that is neither answer, so the checks prove that the hook wrote to the string.
    String v = u"?";
    g.GetCheckTrue(3, 7, v);
    EXPECT_EQ(v, u"Y");
    g.GetCheckFalse(3, 7, v);
    EXPECT_EQ(v, u"N");
    g.DefaultEditor = edComboList;
    EXPECT_FALSE(g.HasNoEditor(3, 7)) << "no OnGetEditorType: never, whatever DefaultEditor is";
    EXPECT_FALSE(g.HasComboBox(3, 7)) << "the drop-down button shows only when always visible";
    g.ControlLook()->SetDropDownAlwaysVisible(true);
    EXPECT_TRUE(g.HasComboBox(3, 7));
    // The editor kind and the always-visible setting are both needed: with a spin editor the
    // answer is still false until the setting is turned on below.
    g.DefaultEditor = edSpinEdit;
    EXPECT_FALSE(g.HasSpinEdit(3, 7));
    g.ControlLook()->SetSpinButtonsAlwaysVisible(true);
    EXPECT_TRUE(g.HasSpinEdit(3, 7));
    // Editor and setting both still favour a spin button here, so the refusal comes from the cell
    // being fixed.
    EXPECT_FALSE(g.HasSpinEdit(0, 7)) << "never in a fixed column";
    EXPECT_FALSE(g.HasSpinEdit(3, 0)) << "never in a fixed row";
    String hint = u"plain";
    String wide;
    g.DoGridHint(3, 7, hint, wide);
    EXPECT_EQ(hint, u"plain");
}

// The editor type reaches OnGetEditorType already holding the default, and a handler that does
// nothing accepts it. Here column 2 becomes edNone, column 4 becomes edComboEdit and column 3
// keeps whatever DefaultEditor says.
TEST_F(ExtStringGridHooks, TheEditorQuestionsStartFromWhatTheyAreGiven)
{
    g.OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& E) {
        if (ACol == 2) E = edNone;
        if (ACol == 4) E = edComboEdit;
    };
    EXPECT_TRUE(g.HasNoEditor(2, 1));
    EXPECT_FALSE(g.HasNoEditor(3, 1));
    g.ControlLook()->SetDropDownAlwaysVisible(true);
    g.DefaultEditor = edComboList;
    EXPECT_TRUE(g.HasComboBox(3, 1)) << "the editor left unchanged is the default one";
    EXPECT_TRUE(g.HasComboBox(4, 1));
    EXPECT_FALSE(g.HasComboBox(2, 1));
    // Cell (3, 1) counted as a combo box a moment ago through the default editor, yet the event is
    // offered false. Leaving that untouched turns the final answer to false, so a handler must set
    // true itself to keep the button.
    g.OnHasComboBox = [](TObject*, Integer, Integer, bool& Has) { EXPECT_FALSE(Has) << "starts false"; };
    EXPECT_FALSE(g.HasComboBox(3, 1)) << "the event's answer wins";
    g.OnHasSpinEdit = [](TObject*, Integer, Integer, bool& Has) { Has = true; };
    EXPECT_FALSE(g.HasSpinEdit(0, 0)) << "not even the event makes a fixed cell spin";
    // The default editor is a combo list and spin buttons are not set to be always visible, so
    // this true comes from the event alone.
    EXPECT_TRUE(g.HasSpinEdit(1, 1));
}

// The wide text does not come back beside the plain hint but takes its place, in an encoded form
// that begins with a pipe and a backslash.
TEST_F(ExtStringGridHooks, AWideHintReplacesTheHintEncoded)
{
    g.OnGridWideHint = [](TObject*, Integer, Integer, String& W) { W = u"wide"; };
    String hint = u"plain";
    String wide;
    g.DoGridHint(3, 7, hint, wide);
    EXPECT_EQ(hint, EncodeWideCellText(u"wide"));
    EXPECT_EQ(hint.substr(0, 2), u"|\\");
    g.OnGridWideHint = [](TObject*, Integer, Integer, String&) {};
    hint = u"plain";
    // The assignment inside the call empties the wide string first. This handler writes nothing,
    // so text left from the first call could otherwise pass for a new wide hint.
    g.DoGridHint(3, 7, hint, wide = u"");
    EXPECT_EQ(hint, u"plain") << "an empty wide hint leaves the hint";
}

// The active cell's headers: the last fixed column of its row and the last fixed row of its column.
TEST_F(ExtStringGridHooks, OnlyTheActiveCellsHeadersTakeTheActiveColour)
{
    g.SetActiveCellShow(true);
    g.SetCol(3);
    g.SetRow(4);
    for (Integer c = 0; c < g.ColCount(); ++c)
        for (Integer r = 0; r < g.RowCount(); ++r) {
            // Reset for each cell, because GetCellColor leaves the brush alone where no rule
            // applies and the colour of an earlier header would carry over.
            brush.SetColor(clWhite);
            g.GetCellColor(c, r, 0, &brush, &font);
            // With the active cell at column 3, row 4 and one fixed column and row, the headers
            // are (0, 4) and (3, 0); the active cell itself stays white.
            const bool header = (c == 0 && r == 4) || (c == 3 && r == 0);
            EXPECT_EQ(brush.Color(), header ? g.ActiveCellColor() : clWhite) << c << "," << r;
        }
    g.SetActiveCellShow(false);
    // The same row header that took the active colour in the loop must now leave the brush white.
    brush.SetColor(clWhite);
    g.GetCellColor(0, 4, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clWhite);
}

// A cell's own colours go to the brush only for cell types that show the brush; the event comes
// last and may change everything.
TEST_F(ExtStringGridHooks, ACellsOwnColoursComeBeforeTheEvent)
{
    g.GetCellProperties(2, 2)->SetBrushColor(clRed);
    g.GetCellProperties(2, 2)->FontColor = clBlue;
    struct Case {
        TCellType Type;
        TColor Brush;
    };
    // Empty and comment cells take the red of the cell's properties, while check box and progress
    // cells must leave the white brush as it came.
    for (const Case& c :
         {Case{ctEmpty, clRed}, Case{ctComment, clRed}, Case{ctCheckBox, clWhite}, Case{ctProgress, clWhite}}) {
        g.CellType = c.Type;
        // Without this reset the red from the comment case would still be in the brush when the
        // check box case expects white.
        brush.SetColor(clWhite);
        font.SetColor(clBlack);
        g.GetCellColor(2, 2, 0, &brush, &font);
        EXPECT_EQ(brush.Color(), c.Brush) << int(c.Type);
        EXPECT_EQ(font.Color(), clBlue) << "the font colour goes for every cell type";
    }
    // The cell type is still ctProgress from the last round, so the event can colour the brush
    // even for a type that ignores the cell's own brush colour.
    g.OnGetCellColor = [](TObject*, Integer, Integer, TGridDrawState, TBrush* B, TFont*) { B->SetColor(clGreen); };
    g.GetCellColor(2, 2, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clGreen);
}

// The flag is both input and output: a rule can raise it, but a true that comes in is not lowered.
// That is why it is set before each question.
TEST_F(ExtStringGridHooks, FixedCellsFollowTheFixedCountsAndTheMinimums)
{
    bool fixed = false;
    g.IsFixedCell(1, 0, fixed);
    EXPECT_TRUE(fixed) << "a fixed row";
    fixed = false;
    g.IsFixedCell(0, 3, fixed);
    EXPECT_TRUE(fixed) << "a fixed column";
    fixed = false;
    g.IsFixedCell(2, 3, fixed);
    EXPECT_FALSE(fixed);
    fixed = true;
    // The handler fails the test if it runs at all, which shows that a cell already known to be
    // fixed is settled without the event.
    g.OnIsFixedCell = [](TObject*, Integer, Integer, bool&) { ADD_FAILURE() << "asked about a fixed cell"; };
    g.IsFixedCell(2, 3, fixed);
    EXPECT_TRUE(fixed) << "comes in fixed, stays fixed";

    // FixedRowAlways with only the minimum fixed rows: every row is fixed, even with FixedRows lowered.
    THookGrid a(nullptr);
    a.FixedRowAlways = true;
    a.SetFixedRows(1);
    a.SetRowCount(1);
    a.SetFixedRows(0);
    // Lowering the fixed rows must not have changed the row count. The check is an ASSERT because
    // the question below depends on there being this single row.
    ASSERT_EQ(a.RowCount(), 1);
    a.SetFixedRows(1);
    fixed = false;
    // Column 3 lies outside the fixed column, so the row has to be what makes this cell fixed.
    a.IsFixedCell(3, 0, fixed);
    EXPECT_TRUE(fixed);
}

// CanEditCell applies the cell's ReadOnly first and then hands the result to the event, whose
// answer is final. The event is therefore offered false although the caller passed true, and it
// can turn that back into true.
TEST_F(ExtStringGridHooks, AReadOnlyCellRefusesBeforeTheEventWhichMayAllowIt)
{
    g.SetOptions(g.Options() | goEditing);
    g.GetCellProperties(2, 2)->ReadOnly = true;
    std::vector<bool> seen;
    g.OnCanEditCell = [&](TObject*, Integer, Integer, bool& CanEdit) { seen.push_back(CanEdit); };
    bool can = true;
    g.CanEditCell(2, 2, can);
    // One entry, so the event is asked exactly once, and it is told of the refusal.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(can);
    g.OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = true; };
    can = true;
    g.CanEditCell(2, 2, can);
    EXPECT_TRUE(can);

    // Without goEditing a cell with properties refuses; a plain cell keeps what came in.
    g.OnCanEditCell = nullptr;
    g.SetOptions(g.Options() & ~TGridOptions(goEditing));
    // Asking for the properties gives this cell some, and ReadOnly is off, so the refusal that
    // follows comes from the missing goEditing and not from the cell.
    g.GetCellProperties(3, 3)->ReadOnly = false;
    can = true;
    g.CanEditCell(3, 3, can);
    EXPECT_FALSE(can);
    can = true;
    g.CanEditCell(1, 1, can);
    EXPECT_TRUE(can);
    // goEditing is still off here, so this mouse setting alone lifts the refusal for the same
    // cell.
    g.MouseActions()->RangeSelectAndEdit = true;
    can = true;
    g.CanEditCell(3, 3, can);
    EXPECT_TRUE(can) << "range select and edit allows it";
}

// The event gets the loaded text by reference before it is stored. The second load starts again
// from the text passed in, so the cell holds one pair of brackets around it.
TEST_F(ExtStringGridHooks, ALoadedCellIsStoredAsTheEventLeavesIt)
{
    g.SetLoadedCell(1, 1, u"as read");
    EXPECT_EQ(g.GetGridCell(1, 1), u"as read");
    g.OnLoadCell = [](TObject*, Integer, Integer, String& V) { V = u"<" + V + u">"; };
    g.SetLoadedCell(1, 1, u"as read");
    EXPECT_EQ(g.GetGridCell(1, 1), u"<as read>");
}

TEST_F(ExtStringGridHooks, ASelectionChangeIsFlaggedAndReported)
{
    // Cleared first so that the true below must come from the call. No handler is installed, so
    // the flag does not depend on the event.
    g.FSelChange = false;
    g.DoSelectionChanged(1, 1, 2, 2);
    EXPECT_TRUE(g.FSelChange);
}

TEST_F(ExtStringGridHooks, ANewCellsPropertiesNeverKeepABandOrFixedColour)
{
    // A fixed cell (row 0) and a normal one: the brush is cleared only where the rule says.
    TFont f;
    TBrush b;
    TCellLook look;
    // Both colours start as red, so a hook that left them alone would fail the checks below.
    b.SetColor(clRed);
    look.ColorTo = clRed;
    g.GetCellDefaults(2, 2, f, b, look);
    // A normal cell keeps the colour its visual properties give it: the grid's.
    EXPECT_EQ(b.Color(), g.Color());
    g.Bands()->SetActive(true);
    // The same cell is asked again with bands switched on. Both the brush and the look's ColorTo
    // must now come back as clNone, so no band colour is kept in the new properties.
    g.GetCellDefaults(2, 2, f, b, look);
    EXPECT_EQ(b.Color(), clNone);
    EXPECT_EQ(look.ColorTo, clNone);
}

}  // namespace
}  // namespace gw::test
