// The mouse over cells shown past a hidden column: the pointer gives displayed columns while the
// cells, their merges and their controls are kept by real column, so buttons, expand glyphs,
// check boxes, radio groups, ratings and mark-up controls answer for the cell under the pointer.
#include "mouse_grid_fixture.h"

#include "grid/foundation/markup_renderer.h"
#include "grid/foundation/markup_text.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/control_look.h"
#include "platform/runtime/string_list.h"
#include "tests/support/fixed_right_columns.h"

#include <string>
#include <vector>

namespace gw::test {
namespace {

// Real column 1 is hidden: displayed columns 0 .. 4 are real 0, 2, 3, 4, 5. Row 2 holds a merge
// of real columns 2 and 3 (displayed 1 and 2) with the plain cell of real column 4 (displayed 3)
// beside it.
class HiddenColumnMouseTest : public MouseGridTest {
protected:
    void SetUp() override
    {
        MouseGridTest::SetUp();
        grid->SetOptions(grid->Options() | goEditing);
        grid->MergeCells(2, 2, 2, 1);
        grid->HideColumn(1);
    }
    // The displayed cell's own piece, as the base grid lays it out, merged or not.
    TRect Piece(Integer ACol, Integer ARow) const { return grid->TCustomGrid::CellRect(ACol, ARow); }
    static TPoint Middle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
    static bool Inside(const TRect& Inner, const TRect& Outer)
    {
        return !IsRectEmpty(Inner) && Inner.Left >= Outer.Left && Inner.Right <= Outer.Right &&
            Inner.Top >= Outer.Top && Inner.Bottom <= Outer.Bottom;
    }
    // A click well apart in time from the one before.
    void ClickAt(TPoint P)
    {
        h.Advance(1000);
        h.Click(grid, P);
    }
    static std::string Cell(Integer ACol, Integer ARow) { return std::to_string(ACol) + "," + std::to_string(ARow); }
};

// The merge's button sits at the right of the merged cell, in its second piece; the plain cell's
// in its own. Each is hot under the pointer, clicked, and keeps a double click from the cell.
TEST_F(HiddenColumnMouseTest, CellButtonsAnswerForTheCellUnderThePointer)
{
    grid->AddButton(2, 2, 24, 16, u"...", haRight, vaCenter);  // the merge's, real 2
    grid->AddButton(4, 2, 24, 16, u"...", haRight, vaCenter);  // the plain cell's, real 4
    // Painting places the buttons.
    h.ProcessMessages();
    std::vector<std::string> clicks, doubles;
    grid->OnButtonClick = [&](TObject*, Integer ACol, Integer ARow) { clicks.push_back(Cell(ACol, ARow)); };
    grid->OnDblClickCell = [&](TObject*, Integer ARow, Integer ACol) { doubles.push_back(Cell(ACol, ARow)); };
    const struct {
        const char* Name;
        TPoint Base;
        TRect Piece;
    } cases[] = {
        {"the merge's button", {1, 2}, Piece(2, 2)},
        {"the plain cell's button", {3, 2}, Piece(3, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect button = grid->CellButtonRect(c.Base.X, c.Base.Y);
        ASSERT_TRUE(Inside(button, c.Piece)) << "the button lies where it is painted";
        h.MoveTo(grid, Middle(button));
        EXPECT_EQ(grid->PointerSession().FHoverButton, c.Base) << "hot";
        clicks.clear();
        ClickAt(Middle(button));
        EXPECT_EQ(clicks, std::vector<std::string>{Cell(c.Base.X, c.Base.Y)});
        doubles.clear();
        h.Advance(1000);
        h.DoubleClick(grid, Middle(button));
        EXPECT_TRUE(doubles.empty()) << "a double click on a button is the button's";
    }
    // Off the buttons: the merge's first piece and the cell after the plain one.
    for (const TPoint at : {Middle(Piece(1, 2)), Middle(Piece(4, 2))}) {
        h.MoveTo(grid, at);
        EXPECT_EQ(grid->PointerSession().FHoverButton, (TPoint{-1, -1}));
        doubles.clear();
        h.Advance(1000);
        h.DoubleClick(grid, at);
        EXPECT_EQ(doubles.size(), 1u) << "a double click beside a button is the cell's";
    }
}

// The expand glyph stands at the top right of the merged or plain cell; a click on it flips that
// cell's state alone and gives its row the expanded height.
TEST_F(HiddenColumnMouseTest, ExpandGlyphsFlipTheirOwnCell)
{
    grid->AddExpand(2, 2, 60);  // the merge's, real 2
    grid->AddExpand(4, 3, 70);  // a plain cell's, real 4 (displayed 3)
    h.ProcessMessages();
    std::vector<std::string> expanded;
    grid->OnExpandClick = [&](TObject*, Integer ACol, Integer ARow, bool Expanded) {
        expanded.push_back(Cell(ACol, ARow) + (Expanded ? " open" : " shut"));
    };
    // Shown: the cell the glyph belongs to; Under: the piece it is painted in.
    const struct {
        const char* Name;
        TPoint Shown, Under, Real;
        Integer Height;
    } cases[] = {
        {"the merge's glyph", {1, 2}, {2, 2}, {2, 2}, 60},
        {"the plain cell's glyph", {3, 3}, {3, 3}, {4, 3}, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect glyph = grid->CellExpandRect(c.Shown.X, c.Shown.Y);
        ASSERT_TRUE(Inside(glyph, Piece(c.Under.X, c.Under.Y))) << "the glyph lies where it is painted";
        expanded.clear();
        ClickAt(Middle(glyph));
        EXPECT_TRUE(grid->GetExpandState(c.Real.X, c.Real.Y));
        EXPECT_EQ(grid->RowHeights(c.Real.Y), c.Height);
        EXPECT_EQ(expanded, std::vector<std::string>{Cell(c.Real.X, c.Real.Y) + " open"});
    }
}

// The release over a check box or a radio group reports the cell's own control, by real column.
TEST_F(HiddenColumnMouseTest, ReleasesReportTheControlsOfTheirOwnCell)
{
    grid->MouseActions()->PreciseCheckBoxCheck = false;
    grid->AddCheckBox(4, 3, false, false);  // displayed 3
    grid->ControlLook()->RadioAlwaysActive = true;
    TStrings* items = grid->CreateRadio(5, 3, 0, 0);  // displayed 4
    items->Add(u"one");
    items->Add(u"two");
    h.ProcessMessages();
    std::vector<std::string> log;
    grid->OnCheckBoxMouseUp = [&](TObject*, Integer ACol, Integer ARow, bool State) {
        log.push_back("check " + Cell(ACol, ARow) + (State ? " on" : " off"));
    };
    grid->OnRadioMouseUp = [&](TObject*, Integer ACol, Integer ARow, Integer Index) {
        log.push_back("radio " + Cell(ACol, ARow) + " item " + std::to_string(Index));
    };
    ClickAt(Middle(Piece(3, 3)));
    const TRect radio = Piece(4, 3);
    ClickAt({radio.Left + 20, radio.Top + 3});
    EXPECT_EQ(log, (std::vector<std::string>{"check 4,3 on", "radio 5,3 item 0"}));
}

// A check box's click event names the box by real column whether the mouse or Space toggled it,
// as its change and release events do: from the mouse it named the displayed column, the box one
// column to the left of it.
TEST_F(HiddenColumnMouseTest, ACheckBoxClickNamesItsBoxByRealColumnFromTheMouseAsFromTheKey)
{
    grid->MouseActions()->PreciseCheckBoxCheck = false;
    grid->AddCheckBox(4, 3, false, false);  // displayed 3
    h.ProcessMessages();
    std::vector<std::string> log;
    const auto note = [&](const char* What) {
        return [&log, What](TObject*, Integer ACol, Integer ARow, bool State) {
            log.push_back(std::string(What) + " " + Cell(ACol, ARow) + (State ? " on" : " off"));
        };
    };
    grid->OnCheckBoxChange = note("change");
    grid->OnCheckBoxClick = note("click");
    grid->OnCheckBoxMouseUp = note("release");
    ClickAt(Middle(Piece(3, 3)));
    EXPECT_EQ(log, (std::vector<std::string>{"change 4,3 on", "click 4,3 on", "release 4,3 on"}));
    log.clear();
    h.Press(VK_SPACE);
    EXPECT_EQ(log, (std::vector<std::string>{"change 4,3 off", "click 4,3 off"}));
}

// Whether a rating may change is asked of the rating's own cell.
TEST_F(HiddenColumnMouseTest, RatingsAskTheirOwnCellWhetherTheyMayChange)
{
    grid->AddRating(4, 3, 5, clYellow, clGray);  // displayed 3
    h.ProcessMessages();
    const TRect r = Piece(3, 3);
    for (const Integer refused : {4, 3}) {
        SCOPED_TRACE(refused);
        grid->SetFloats(4, 3, 0);
        grid->OnCanEditCell = [refused](TObject*, Integer, Integer ACol, bool& CanEdit) {
            if (ACol == refused) CanEdit = false;
        };
        ClickAt({r.Left + 27, (r.Top + r.Bottom) / 2});
        EXPECT_EQ(grid->GetFloats(4, 3), refused == 4 ? 0 : 1.5);
    }
}

// With editing on double clicks only, a double click opens the editor where the cell under it may
// be edited.
TEST_F(HiddenColumnMouseTest, ADoubleClickAsksItsOwnCellWhetherItMayEdit)
{
    grid->MouseActions()->SetEditOnDblClickOnly(true);
    for (const Integer refused : {4, 3}) {
        SCOPED_TRACE(refused);
        grid->HideEditor();
        grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
        grid->OnCanEditCell = [refused](TObject*, Integer, Integer ACol, bool& CanEdit) {
            if (ACol == refused) CanEdit = false;
        };
        h.Advance(1000);
        h.DoubleClick(grid, Middle(Piece(3, 3)));  // real column 4
        EXPECT_EQ(grid->EditorMode(), refused != 4);
    }
}

// The CONTROL tags of a mark-up cell are laid out over the whole merged cell, and whether they
// may be edited is asked of their own cell.
TEST_F(HiddenColumnMouseTest, MarkupControlsAnswerForTheirOwnCell)
{
    grid->SetRowHeights(2, 40);
    grid->SetRowHeights(3, 40);
    // The second radio button stands past the merge's first piece.
    grid->SetCellEx(2, 2,
                    u"<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\"> slow, fast "
                    u"<CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"FALSE\">");
    grid->SetCellEx(4, 3, u"<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"FALSE\">");
    h.ProcessMessages();
    const auto value = [this](Integer ACol, Integer ARow, const char16_t* ID) {
        String v;
        GetControlValue(grid->GetCellEx(ACol, ARow), ID, v);
        return Utf8(v);
    };
    // Where the renderer puts a control in the displayed cells First .. Last of a row.
    const auto centre = [this](Integer First, Integer Last, Integer ARow, Integer RealCol, const String& ID) {
        TRect r{Piece(First, ARow).Left, Piece(First, ARow).Top, Piece(Last, ARow).Right, Piece(Last, ARow).Bottom};
        r.Left += grid->XYOffset.X + 1;
        r.Top += grid->XYOffset.Y + 1;
        r.Right -= grid->XYOffset.X;
        const TMarkupDrawResult m = DrawMarkupText({.Canvas = grid->Canvas(),
                                                    .Text = grid->GetCellEx(RealCol, ARow),
                                                    .Rect = r,
                                                    .HitTest = true,
                                                    .ControlID = ID});
        return Middle(m.ControlRect);
    };
    const TPoint second = centre(1, 2, 2, 2, u"r2");
    ASSERT_GE(second.X, Piece(2, 2).Left) << "the fixture puts it in the second piece";
    ClickAt(second);
    EXPECT_EQ(value(2, 2, u"r1"), "FALSE");
    EXPECT_EQ(value(2, 2, u"r2"), "TRUE");

    for (const Integer refused : {4, 3}) {
        SCOPED_TRACE(refused);
        grid->SetCellEx(4, 3, u"<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"FALSE\">");
        grid->OnCanEditCell = [refused](TObject*, Integer, Integer ACol, bool& CanEdit) {
            if (ACol == refused) CanEdit = false;
        };
        ClickAt(centre(3, 3, 3, 4, u"c1"));
        EXPECT_EQ(value(4, 3, u"c1"), refused == 4 ? "FALSE" : "TRUE");
    }
}

// A merge whose base column is hidden shows from its next column on. Without range select the
// piece of it on the base row stands for the merge: a press on any piece, or a key onto it, makes
// that piece current (the move "to the base" came back to the piece pressed, without end).
TEST_F(MouseGridTest, AMergeWhoseBaseColumnIsHiddenIsSelectedAtItsFirstShownPiece)
{
    grid->SetOptions((grid->Options() | goEditing) & ~TGridOptions(goRangeSelect));
    grid->MergeCells(2, 2, 3, 2);  // real columns 2 .. 4, rows 2 and 3
    grid->HideColumn(2);  // its pieces show as displayed columns 2 and 3
    const auto pieceCentre = [this](Integer ACol, Integer ARow) {
        const TRect r = grid->TCustomGrid::CellRect(ACol, ARow);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    const struct {
        const char* Name;
        TGridCoord Piece;
    } presses[] = {{"the first piece", {2, 2}}, {"the piece below it", {2, 3}}, {"the last piece", {3, 3}}};
    for (const auto& c : presses) {
        SCOPED_TRACE(c.Name);
        grid->FocusCell(0, 1);
        h.Advance(1000);
        h.Click(grid, pieceCentre(c.Piece.X, c.Piece.Y));
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_EQ(grid->Row(), 2);
    }
    for (const Integer fromRow : {2, 3}) {
        SCOPED_TRACE("Right from row " + std::to_string(fromRow));
        grid->FocusCell(1, fromRow);
        h.Press(VK_RIGHT);
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_EQ(grid->Row(), 2);
    }
}

// A merge's base row hidden: the piece that comes up in its place points at a row off the cells
// or above the merge. Without range select a press or a key onto it selects the piece itself,
// neither raising nor moving off the merge.
TEST_F(MouseGridTest, APieceWhoseBaseRowIsHiddenIsSelectedAsItIs)
{
    grid->SetOptions((grid->Options() | goEditing) & ~TGridOptions(goRangeSelect));
    const struct {
        const char* What;
        Integer FixedRows;
        Integer MergeRow;  // the merge's base row, hidden
    } cases[] = {{"the base off the cells", 0, 0}, {"the base a fixed cell above", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        grid->UnHideRowsAll();
        grid->SplitAllCells();
        grid->SetFixedRows(c.FixedRows);
        grid->MergeCells(2, c.MergeRow, 2, 2);
        grid->HideRow(c.MergeRow);
        const TRect piece = grid->TCustomGrid::CellRect(2, c.MergeRow);
        grid->FocusCell(0, 3);
        h.Advance(1000);
        EXPECT_NO_THROW(h.Click(grid, TPoint{(piece.Left + piece.Right) / 2, (piece.Top + piece.Bottom) / 2}));
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_EQ(grid->Row(), c.MergeRow);
        grid->FocusCell(1, c.MergeRow);
        EXPECT_NO_THROW(h.Press(VK_RIGHT));
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_EQ(grid->Row(), c.MergeRow);
    }
}

// A merge of rows 1..3 with its middle row hidden shows over rows 1 and 2: a press on its lower
// piece makes the merge current, and the editor opens at its base, as on any merge.
TEST_F(MouseGridTest, AMergeWithAHiddenMiddleRowIsSelectedAndEditedWhole)
{
    grid->SetOptions((grid->Options() | goEditing) & ~TGridOptions(goRangeSelect));
    grid->MergeCells(2, 1, 1, 3);
    grid->HideRow(2);
    const TRect upper = grid->TCustomGrid::CellRect(2, 1), lower = grid->TCustomGrid::CellRect(2, 2);
    EXPECT_EQ(grid->CellRect(2, 2), (TRect{upper.Left, upper.Top, upper.Right, lower.Bottom}));
    grid->FocusCell(0, 3);
    h.Advance(1000);
    h.Click(grid, TPoint{(lower.Left + lower.Right) / 2, (lower.Top + lower.Bottom) / 2});
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
    h.Press(VK_F2);
    h.ProcessMessages();
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    ASSERT_TRUE(grid->InplaceEditor()->Visible());
    const TRect editor = grid->InplaceEditor()->BoundsRect();
    EXPECT_EQ(editor.Top, upper.Top);
    EXPECT_EQ(editor.Left, upper.Left);
    EXPECT_LE(editor.Bottom, lower.Top) << "not over the lower piece as a cell of its own";
    h.Press(VK_ESCAPE);
}

// A hidden fixed right column takes its place out of the display: the shown column before it is a
// data column that a click makes current and a drag selects into; a fixed right column still shown
// takes neither.
TEST_F(MouseGridTest, AHiddenFixedRightColumnLeavesTheLastShownColumnToClicksAndDrags)
{
    struct Case {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        bool ShownAgain;
        TPoint Click;
        std::string Current;  // after a click from (1,1)
        TGridRect Dragged;  // after a drag from (1,1) to the clicked cell
    };
    grid->MouseActions()->SelectOnRightClick = true;
    const Case cases[] = {
        {"the fixed right column hidden", 1, {5}, false, {4, 2}, "4,2", {1, 1, 4, 2}},
        {"two, the last hidden: the column before the shown one", 2, {5}, false, {3, 2}, "3,2", {1, 1, 3, 2}},
        {"two, the last hidden: the shown one takes no click", 2, {5}, false, {4, 2}, "1,1", {1, 1, 3, 2}},
        {"two, the first hidden: the column before the shown one", 2, {4}, false, {3, 2}, "3,2", {1, 1, 3, 2}},
        {"two, the first hidden: the shown one takes no click", 2, {4}, false, {4, 2}, "1,1", {1, 1, 3, 2}},
        {"shown again: the fixed one takes no click", 1, {5}, true, {5, 2}, "1,1", {1, 1, 4, 2}},
        {"shown again: the column before it", 1, {5}, true, {4, 2}, "4,2", {1, 1, 4, 2}},
        {"a data column hidden: the fixed one takes no click", 1, {2}, false, {4, 2}, "1,1", {1, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ArrangeFixedRight(*grid, c.FixedRight, c.Hidden, c.ShownAgain);
        grid->SetOptions(grid->Options() & ~TGridOptions(goRangeSelect));
        grid->FocusCell(1, 1);
        h.ProcessMessages();
        h.Advance(1000);
        h.Click(grid, Centre(c.Click.X, c.Click.Y));
        EXPECT_EQ(std::to_string(grid->Col()) + "," + std::to_string(grid->Row()), c.Current);
        grid->FocusCell(1, 1);
        h.Advance(1000);
        h.Click(grid, Centre(c.Click.X, c.Click.Y), mbRight);
        EXPECT_EQ(std::to_string(grid->Col()) + "," + std::to_string(grid->Row()), c.Current) << "a right click";

        grid->SetOptions(grid->Options() | goRangeSelect);
        grid->FocusCell(1, 1);
        h.ProcessMessages();
        h.Advance(1000);
        h.Drag(grid, Centre(1, 1), Centre(c.Click.X, c.Click.Y));
        EXPECT_EQ(grid->Selection(), c.Dragged);
    }
}

}  // namespace
}  // namespace gw::test
