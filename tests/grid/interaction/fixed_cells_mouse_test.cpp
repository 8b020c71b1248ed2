// The mouse on fixed cells: a fixed cell pressed as a button, a header's drop-down button and
// its menu, and the fixed-cell editor a click, right click or double click opens.
#include "grid/foundation/mouse_actions.h"
#include "grid/interaction/fixed_cell_editors.h"
#include "grid/model/control_look.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/frame_controls.h"
#include "platform/ui/menus.h"
#include "tests/grid/interaction/mouse_grid_fixture.h"
#include "tests/support/test_support.h"

#include <cairo.h>

#include <cstring>
#include <string>
#include <utility>

namespace gw::test {
namespace {

// Adds what the fixed-cell tests share to the base mouse fixture: one fixed column beside the
// header row, known header texts, a click measured from a header's right edge, and a menu builder.
// Most tests switch one feature on, click and then read the grid's state, so a setting made in one
// test must not be relied on in another.
class FixedCellsMouseTest : public MouseGridTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because the lines after it already use the grid and
        // the harness.
        MouseGridTest::SetUp();
        grid->SetFixedCols(1);
        // Each header names its own column, so a test that reads "Head 2" from an editor knows the
        // editor was opened on column 2.
        for (Integer c = 0; c < grid->ColCount(); ++c) grid->SetCellEx(c, 0, u"Head " + IntToStr(c));
        h.ProcessMessages();
    }
    // A click at Dx from the header cell's right edge (negative: inside).
    void ClickHeaderAt(Integer ACol, Integer Dx, TMouseButton Button = mbLeft)
    {
        // CellRect's right edge is exclusive: a Dx of -1 is the cell's last pixel, and -15 is the
        // fifteenth pixel from the right.
        const TRect r = grid->CellRect(ACol, 0);
        // Time passes first so that this click is not paired with an earlier one as a double
        // click.
        h.Advance(1000);
        // The pointer travels to the spot before the press, so the header is already hovered when
        // the button goes down.
        h.MoveTo(grid, {r.Right + Dx, (r.Top + r.Bottom) / 2});
        h.Click(grid, {r.Right + Dx, (r.Top + r.Bottom) / 2}, Button);
    }
    // The menu is created with the form as owner and each item with the menu as owner, so the
    // tests delete neither.
    TPopupMenu* MenuOf(std::initializer_list<const char16_t*> Captions)
    {
        auto* menu = new TPopupMenu(form);
        for (const char16_t* c : Captions) {
            auto* item = new TMenuItem(menu);
            item->Caption = c;
            menu->Items()->Add(item);
        }
        return menu;
    }
};

// What the screen shows at a client point of the grid, read without letting anything paint.
TColor ScreenAt(THarness& H, TWinControl* Control, TPoint P)
{
    const TPoint s = Control->ClientToScreen(P);
    // Composes a single pixel of the screen, which is why the read below starts at the surface's
    // first byte.
    const auto surface = H.Display().ComposeScreen(Rect(s.X, s.Y, s.X + 1, s.Y + 1));
    // Cairo requires a flush before a surface's bytes are read directly; pending drawing could
    // otherwise be missing from them.
    cairo_surface_flush(surface.get());
    uint32_t v = 0;
    std::memcpy(&v, cairo_image_surface_get_data(surface.get()), 4);
    // Cairo keeps red in the high colour byte and TColor keeps it in the low one, so red and blue
    // change places and the top byte is dropped. A pixel of 0x112233 comes back as 0x332211.
    return TColor(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

// The colours an edge of that kind gives the left and right side of a cell.
std::pair<TColor, TColor> EdgeSides(Cardinal Edge, const TRect& Cell)
{
    // The expected colours come from drawing the same kind of edge on a bitmap of the cell's size,
    // so the test holds no fixed colour values. Sampling at half height keeps clear of the
    // corners, where the top and bottom edges meet the sides.
    TBitmap b;
    b.SetSize(Cell.Width(), Cell.Height());
    TRect r = Rect(0, 0, Cell.Width(), Cell.Height());
    DrawEdge(*b.Canvas(), r, Edge, BF_RECT);
    return {b.Canvas()->Pixels(0, Cell.Height() / 2), b.Canvas()->Pixels(Cell.Width() - 1, Cell.Height() / 2)};
}

// Held, the pressed header shows sunken on the screen at once; released, raised.
TEST_F(FixedCellsMouseTest, APressedFixedCellShowsSunkenOnTheScreenWhileHeld)
{
    grid->FixedAsButtons = true;
    grid->SetOptions(grid->Options() | goFixedVertLine | goFixedHorzLine);
    h.ProcessMessages();
    const TRect r = grid->CellRect(2, 0);
    const Integer mid = (r.Top + r.Bottom) / 2;
    const auto sunken = EdgeSides(BDR_SUNKENINNER, r);
    const auto raised = EdgeSides(BDR_RAISEDINNER, r);
    // If both edges had the same colours, the checks below would pass whatever the header showed.
    ASSERT_NE(sunken, raised);
    h.Advance(1000);
    h.MoveTo(grid, Centre(2, 0));
    h.MouseDown(grid, Centre(2, 0));
    // The test calls no ProcessMessages between the press and this read, so a repaint merely left
    // waiting there would not count.
    EXPECT_EQ(ScreenAt(h, grid, {r.Left, mid}), sunken.first);
    EXPECT_EQ(ScreenAt(h, grid, {r.Right - 1, mid}), sunken.second);
    h.MouseUp(grid, Centre(2, 0));
    EXPECT_EQ(ScreenAt(h, grid, {r.Left, mid}), raised.first);
    EXPECT_EQ(ScreenAt(h, grid, {r.Right - 1, mid}), raised.second);
}

// Each case holds the button down, looks at the pushed flag, then releases. The click event is
// expected once and only where the cell was pushed.
TEST_F(FixedCellsMouseTest, AFixedCellActsAsAButtonOnlyWithButtonsAndBothFixedLines)
{
    std::vector<std::string> clicks;
    grid->OnButtonClick = [&](TObject*, Integer ACol, Integer ARow) {
        clicks.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
    };
    const TGridOptions both = goFixedVertLine | goFixedHorzLine;
    struct TCase {
        const char* Name;
        bool Buttons;
        TGridOptions Lines;
        bool Pushed;
    };
    const TCase cases[] = {
        {"buttons with both lines", true, both, true},
        {"buttons without vertical lines", true, goFixedHorzLine, false},
        {"buttons without horizontal lines", true, goFixedVertLine, false},
        {"no buttons", false, both, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        clicks.clear();
        grid->FixedAsButtons = c.Buttons;
        // Both line options are cleared before the case's own are set, so nothing carries over
        // from the previous case while the grid's other options stay as they were.
        grid->SetOptions((grid->Options() & ~both) | c.Lines);
        const TPoint at = Centre(2, 0);
        h.Advance(1000);
        h.MoveTo(grid, at);
        h.MouseDown(grid, at);
        EXPECT_EQ(grid->PointerSession().FFixedCellPushed, c.Pushed) << "drawn sunken while held";
        h.MouseUp(grid, at);
        EXPECT_FALSE(grid->PointerSession().FFixedCellPushed) << "raised again on the release";
        EXPECT_EQ(clicks, c.Pushed ? std::vector<std::string>{"2,0"} : std::vector<std::string>{});
    }
    // The last case left both line options on, so only the button setting has to be restored here.
    grid->FixedAsButtons = true;
    clicks.clear();
    h.Advance(1000);
    h.Click(grid, Centre(0, 3));
    EXPECT_EQ(clicks, std::vector<std::string>{"0,3"}) << "a row header is a button too";
    h.Click(grid, Centre(2, 3));
    // The list was not cleared after the row header's click, so a size of 1 means the body cell
    // added nothing.
    EXPECT_EQ(clicks.size(), 1u) << "a body cell is not";
}

// Without column sizing the button covers Dx -15 to -1, and -16 already misses it. With sizing on,
// the outermost pixels belong to the sizing margin: -2 opens no menu, -3 does.
TEST_F(FixedCellsMouseTest, TheDropDownButtonTakesTheHeadersRightmostPixelsLessTheSizingMargin)
{
    grid->HoverFixedCells = hfAll;
    grid->ControlLook()->FixedDropDownButton = true;
    grid->FixedDropDownMenu = MenuOf({u"Hide", u"Sort"});
    struct TCase {
        Integer Dx;
        bool Sizing;
        bool Menu;
    };
    const TCase cases[] = {
        {-3, false, true}, {-15, false, true}, {-16, false, false}, {-1, false, true},
        {-3, true, true},  {-2, true, false},  {-40, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dx) + (c.Sizing ? " sizing" : ""));
        grid->SetOptions(c.Sizing ? grid->Options() | goColSizing : grid->Options() & ~TGridOptions(goColSizing));
        // The harness keeps every menu shown so far, so each case counts only what its own click
        // adds.
        const std::size_t before = h.MenusShown().size();
        // The answer is given before the click, because the menu comes up while the click is being
        // handled.
        if (c.Menu) h.AnswerPopupMenu(u"");
        ClickHeaderAt(3, c.Dx);
        EXPECT_EQ(h.MenusShown().size() - before, c.Menu ? 1u : 0u);
        if (c.Menu) {
            EXPECT_EQ(grid->FixedDropDownMenu->Tag, 3) << "the menu knows its column";
            EXPECT_EQ(Utf8(h.MenusShown().back().at(1).Caption), "Sort");
        }
    }
}

// This test assigns no FixedDropDownMenu; the menu shown is the one the handler puts in its
// by-reference Menu parameter.
TEST_F(FixedCellsMouseTest, TheDropDownHandlerMaySupplyTheMenuAndKeepTheHeaderLit)
{
    grid->HoverFixedCells = hfFixedRows;
    grid->ControlLook()->FixedDropDownButton = true;
    TPopupMenu* own = MenuOf({u"Own"});
    std::vector<std::string> calls;
    grid->OnFixedDropDownClick = [&](TObject*, Integer ACol, Integer ARow, TPopupMenu*& Menu, bool& Keep) {
        calls.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        Menu = own;
        Keep = true;
    };
    h.AnswerPopupMenu(u"");
    // Four pixels inside the right edge lies on the drop-down button.
    ClickHeaderAt(2, -4);
    EXPECT_EQ(calls, std::vector<std::string>{"2,0"});
    ASSERT_FALSE(h.MenusShown().empty());
    EXPECT_EQ(Utf8(h.MenusShown().back().at(0).Caption), "Own");
    EXPECT_TRUE(grid->PointerSession().FNoMouseLeave) << "the handler kept the header lit";
    // With hovering limited to fixed columns, the header of column 2 no longer qualifies, so the
    // same click must not reach the handler.
    grid->HoverFixedCells = hfFixedColumns;
    calls.clear();
    ClickHeaderAt(2, -4);
    EXPECT_TRUE(calls.empty()) << "only on a hover-able header cell";
}

// Sizing takes the pixels next to the edge: a click 4 pixels inside opens nothing, one 6 pixels
// inside opens the editor with the header's text.
TEST_F(FixedCellsMouseTest, AClickOpensTheHeaderEditorWellInsideTheCellWhenSizing)
{
    grid->MouseActions()->FixedRowsEdit = fceLeftClick;
    grid->SetOptions(grid->Options() | goColSizing);
    const TRect r = grid->CellRect(2, 0);
    const Integer y = (r.Top + r.Bottom) / 2;
    h.Advance(1000);
    h.Click(grid, {r.Right - 4, y});
    EXPECT_FALSE(grid->FixedCellEdit()->Visible()) << "4 pixels from the edge sizes";
    h.Advance(1000);
    h.Click(grid, {r.Right - 6, y});
    ASSERT_TRUE(grid->FixedCellEdit()->Visible());
    EXPECT_EQ(Utf8(grid->FixedCellEdit()->Text()), "Head 2");
    EXPECT_TRUE(grid->FixedCellEdit()->Focused());
    std::vector<std::string> changes;
    // The change event reports the editor's new text at once, before the cell has been checked for
    // it; the cell is read only after the focus has left.
    grid->OnEditChange = [&](TObject*, Integer ACol, Integer ARow, const String& Value) {
        changes.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Utf8(Value));
    };
    grid->FixedCellEdit()->SetText(u"Name");
    EXPECT_EQ(changes, std::vector<std::string>{"2,0=Name"});
    grid->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(Utf8(grid->GetCellEx(2, 0)), "Name") << "leaving the editor stores its text";
    EXPECT_FALSE(grid->FixedCellEdit()->Visible());
}

// FixedRowsEdit governs the header cells and FixedColsEdit the row headers, so each case sets both
// and shows that one does not stand in for the other.
TEST_F(FixedCellsMouseTest, TheFixedCellEditorFollowsItsModeKindAndRefusals)
{
    TMouseActions& a = *grid->MouseActions();
    struct TCase {
        const char* Name;
        TGridFixedCellEdit RowsEdit, ColsEdit;
        TPoint At;
        TMouseButton Button;
        bool Double;
        bool Opens;
    };
    const TCase cases[] = {
        {"header, left click", fceLeftClick, fceNone, Centre(3, 0), mbLeft, false, true},
        {"header, right click mode, left click", fceRightClick, fceNone, Centre(3, 0), mbLeft, false, false},
        {"header, right click", fceRightClick, fceNone, Centre(3, 0), mbRight, false, true},
        {"header, double click", fceDblClick, fceNone, Centre(3, 0), mbLeft, true, true},
        {"header, double click mode, one click", fceDblClick, fceNone, Centre(3, 0), mbLeft, false, false},
        {"row header, left click", fceNone, fceLeftClick, Centre(0, 2), mbLeft, false, true},
        {"row header, rows' mode only", fceLeftClick, fceNone, Centre(0, 2), mbLeft, false, false},
        {"body cell", fceLeftClick, fceLeftClick, Centre(3, 2), mbLeft, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        a.FixedRowsEdit = c.RowsEdit;
        a.FixedColsEdit = c.ColsEdit;
        h.Advance(1000);
        h.MoveTo(grid, c.At);
        // A double click case ignores its Button field, since DoubleClick is given no button.
        if (c.Double)
            h.DoubleClick(grid, c.At);
        else
            h.Click(grid, c.At, c.Button);
        EXPECT_EQ(grid->FixedCellEdit()->Visible(), c.Opens);
        // Giving the focus back to the grid closes any open editor. The assertion after it stops
        // the test if one stays open, because the next case would then see the wrong editor.
        grid->SetFocus();
        h.ProcessMessages();
        ASSERT_FALSE(grid->FixedCellEdit()->Visible());
    }
}

// Three stages on three headers: the combo set up by the mouse actions alone, the same combo
// altered by a handler, and editing refused.
TEST_F(FixedCellsMouseTest, TheHandlerChoosesTheComboAndItsValuesOrEditingIsRefused)
{
    TMouseActions& a = *grid->MouseActions();
    a.FixedRowsEdit = fceLeftClick;
    TStringList fixed;
    fixed.Add(u"Alpha");
    fixed.Add(u"Beta");
    a.SetFixedComboValues(&fixed);
    a.FixedRowsEditor = fceComboList;
    h.Advance(1000);
    h.Click(grid, Centre(2, 0));
    ASSERT_TRUE(grid->FixedCellCombo()->Visible());
    EXPECT_EQ(grid->FixedCellCombo()->Items()->Count(), 2);
    EXPECT_EQ(grid->FixedCellCombo()->Style(), csDropDownList);
    grid->SetFocus();
    h.ProcessMessages();
    // The handler changes the editor kind through its reference and adds to a list that already
    // holds the fixed values: Alpha and Beta plus Gamma make the 3 items expected below.
    grid->OnFixedEdit = [](TObject*, Integer, Integer, TGridFixedCellEditor& Kind, TStrings* Values) {
        Kind = fceComboEdit;
        Values->Add(u"Gamma");
    };
    h.Advance(1000);
    h.Click(grid, Centre(3, 0));
    ASSERT_TRUE(grid->FixedCellCombo()->Visible());
    EXPECT_EQ(grid->FixedCellCombo()->Items()->Count(), 3);
    EXPECT_EQ(grid->FixedCellCombo()->Style(), csDropDown);
    // The header's text is not among the three items, yet the editable style still shows it.
    EXPECT_EQ(Utf8(grid->FixedCellCombo()->Text()), "Head 3");
    grid->SetFocus();
    h.ProcessMessages();
    std::vector<std::string> asked;
    // This event passes the row before the column, unlike the other handlers here; the record is
    // turned round to column, row to match theirs.
    grid->OnCanEditCell = [&](TObject*, Integer ARow, Integer ACol, bool& CanEdit) {
        asked.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        CanEdit = false;
    };
    h.Advance(1000);
    h.Click(grid, Centre(4, 0));
    // Both editors are checked, so a refusal that merely fell back from the combo to the plain
    // editor would fail.
    EXPECT_FALSE(grid->FixedCellCombo()->Visible());
    EXPECT_FALSE(grid->FixedCellEdit()->Visible());
    ASSERT_FALSE(asked.empty());
    // Only the last question is compared, so the grid may ask more than once for a single click.
    EXPECT_EQ(asked.back(), "4,0");
}

}  // namespace
}  // namespace gw::test
