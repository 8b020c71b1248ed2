// What the user changes in a cell control by key or mouse is an undo step like an edit of the
// cell: a radio group's choice (its text and its index), a column of radio buttons, a rating. The
// step drops what was redoable, its undo gives the cells back what they held and its redo the
// user's change again.
#include "edit_grid_fixture.h"
#include "grid/foundation/markup_renderer.h"
#include "grid/foundation/markup_text.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/string_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gw::test {
namespace {

// Column 3: rows 1 and 2 radio groups of the items a, b, c laid out downwards (row 1 chooses by
// its index, row 2 follows its text), row 4 a rating, row 5 mark-up with a check box (off) and
// two radio buttons (the first on). Column 4: a radio button in every data row, row 1's on.
class UndoOfCellControls : public EditGridTest {
protected:
    void BeforeShow() override
    {
        for (const char16_t* s : {u"a", u"b", u"c"}) items.Add(s);
        grid->SetRowHeights(1, 60);
        grid->SetRowHeights(2, 60);
        grid->SetColWidths(3, 120);
        grid->AddRating(3, 4, 5, clYellow, clGray);
        for (Integer r = 1; r < 6; ++r) grid->AddRadioButton(4, r, false);
        Reset();
        grid->SetUndoRedo(&undo);
    }
    // The controls as the program sets them.
    void Reset()
    {
        grid->AddRadio(3, 1, 0, 1, &items);
        grid->SetCellEx(3, 1, u"b");
        grid->AddRadio(3, 2, 0, -1, &items);
        grid->SetCellEx(3, 2, u"a");
        grid->SetCellEx(3, 4, u"4");
        grid->SetCellEx(3, 5,
                        u"<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"FALSE\"> <CONTROL TYPE=\"RADIO\" ID=\"r1\" "
                        u"VALUE=\"TRUE\"> <CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"FALSE\">");
        grid->SetRadioButtonColumnIndex(4, 1);
    }
    void TearDown() override { grid->SetUndoRedo(nullptr); }

    void Space(Integer ACol, Integer ARow)
    {
        grid->FocusCell(ACol, ARow);
        h.Press(VK_SPACE);
        h.ProcessMessages();
    }
    // A click Dx pixels from the cell's left edge and Dy from its top.
    void Click(Integer ACol, Integer ARow, Integer Dx, Integer Dy)
    {
        h.Advance(1000);  // past the double-click time
        const TRect r = grid->CellRect(ACol, ARow);
        h.Click(grid, {r.Left + Dx, r.Top + Dy});
        h.ProcessMessages();
    }
    // A click on a control of row 5's mark-up, where the renderer places it.
    void ClickControl(const String& ID)
    {
        TRect r = grid->CellRect(3, 5);
        r.Left += grid->XYOffset.X + 1;
        r.Top += grid->XYOffset.Y + 1;
        r.Right -= grid->XYOffset.X;
        const TMarkupDrawResult m = DrawMarkupText(
            {.Canvas = grid->Canvas(), .Text = grid->GetCellEx(3, 5), .Rect = r, .HitTest = true, .ControlID = ID});
        h.Advance(1000);
        h.Click(grid, {(m.ControlRect.Left + m.ControlRect.Right) / 2, (m.ControlRect.Top + m.ControlRect.Bottom) / 2});
        h.ProcessMessages();
    }
    // The two radio groups as "text:index", the rating's text, the mark-up controls' values (T or
    // F), the radio buttons' states.
    std::string Controls()
    {
        std::string s;
        for (const Integer r : {1, 2}) {
            Integer index = -99;
            grid->GetRadioIdx(3, r, index);
            s += Utf8(grid->GetCellEx(3, r)) + ":" + std::to_string(index) + " ";
        }
        s += Utf8(grid->GetCellEx(3, 4)) + " ";
        for (const char16_t* id : {u"c", u"r1", u"r2"}) {
            String value;
            GetControlValue(grid->GetCellEx(3, 5), id, value);
            s += value == u"TRUE" ? "T" : "F";
        }
        s += " ";
        for (Integer r = 1; r < 6; ++r) s += grid->IsRadioButtonChecked(4, r) ? "1" : "0";
        return s;
    }

    TStringList items;
    TExtGridUndoRedo undo{nullptr};
};

// The old code changed each of these cells without a step: the undo left the cell as the user
// had set it, and a change undone before stayed redoable, its redo writing over the user's.
TEST_F(UndoOfCellControls, AUserChoiceInACellControlIsOneUndoStep)
{
    struct TCase {
        const char* What;
        std::function<void()> Act;
        const char* After;
    };
    const TCase cases[] = {
        {"Space on a group choosing by index", [this] { Space(3, 1); }, "c:2 a:-1 4 FTF 10000"},
        // The index back to -1 too: left at 1, the group would show b beside the text a.
        {"Space on a group following its text", [this] { Space(3, 2); }, "b:1 b:1 4 FTF 10000"},
        {"a click on a group's first item", [this] { Click(3, 1, 8, 4); }, "b:0 a:-1 4 FTF 10000"},
        {"a click on a text-following group's first item", [this] { Click(3, 2, 8, 4); }, "b:1 a:0 4 FTF 10000"},
        {"a click on a radio button", [this] { Click(4, 3, 8, 8); }, "b:1 a:-1 4 FTF 00100"},
        {"Space on a radio button", [this] { Space(4, 5); }, "b:1 a:-1 4 FTF 00001"},
        {"a click giving a rating a star and a half", [this] { Click(3, 4, 30, 8); }, "b:1 a:-1 1.50 FTF 10000"},
        {"a click on a mark-up check box", [this] { ClickControl(u"c"); }, "b:1 a:-1 4 TTF 10000"},
        {"a click on a mark-up radio button", [this] { ClickControl(u"r2"); }, "b:1 a:-1 4 FFT 10000"},
    };
    const std::string before = "b:1 a:-1 4 FTF 10000";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Reset();
        ASSERT_EQ(Controls(), before);
        // An edit undone before: redoable until the user's change.
        undo.Reset();
        grid->SetCellEx(1, 5, u"typed");
        undo.RegisterChange(1, 5, u"10.0.0.5", u"typed");
        undo.Undo();
        c.Act();
        EXPECT_EQ(Controls(), c.After);
        EXPECT_FALSE(undo.CanRedo()) << "the change drops what was redoable";
        undo.Undo();
        EXPECT_EQ(Controls(), before);
        EXPECT_FALSE(undo.CanUndo()) << "one step";
        undo.Redo();
        EXPECT_EQ(Controls(), c.After);
        undo.Undo();
        EXPECT_EQ(Controls(), before) << "a second undo";
        EXPECT_EQ(Utf8(grid->GetCellEx(1, 5)), "10.0.0.5") << "the edit undone before stays undone";
    }
}

// A column's radio buttons are one group with some of its rows hidden: choosing a shown button
// turns off the one a hidden row holds, which showed still on beside it when the row came back;
// the undo turns it on again, in the same step.
TEST_F(UndoOfCellControls, TheRadioButtonsOfAColumnStayOneGroupWithRowsHidden)
{
    struct TCase {
        const char* What;
        std::function<void()> Act;  // on shown row 2, real row 3
    };
    const TCase cases[] = {
        {"a click", [this] { Click(4, 2, 8, 8); }},
        {"Space", [this] { Space(4, 2); }},
    };
    const std::string before = "b:1 a:-1 4 FTF 10000";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->UnHideRows(1, 1);
        Reset();
        undo.Reset();
        grid->HideRow(1);  // the button that is on
        c.Act();
        grid->UnHideRows(1, 1);
        EXPECT_EQ(Controls(), "b:1 a:-1 4 FTF 00100");
        undo.Undo();
        EXPECT_EQ(Controls(), before);
        EXPECT_FALSE(undo.CanUndo()) << "one step";
    }
}

// With the selection the program hid parked past the last cell, an undo and a redo write their
// cell and leave the selection parked: making their cell current went along a row that is not
// there and raised.
TEST_F(UndoOfCellControls, AnUndoWithTheSelectionParkedLeavesItParked)
{
    Space(3, 1);
    ASSERT_EQ(grid->GetCellEx(3, 1), u"c");
    grid->HideSelection();
    ASSERT_GE(grid->Row(), grid->RowCount()) << "parked";
    EXPECT_NO_THROW(undo.Undo());
    EXPECT_EQ(grid->GetCellEx(3, 1), u"b");
    EXPECT_NO_THROW(undo.Redo());
    EXPECT_EQ(grid->GetCellEx(3, 1), u"c");
    EXPECT_GE(grid->Row(), grid->RowCount()) << "still parked";
    grid->UnHideSelection();
    EXPECT_EQ(grid->Row(), 1);
}

}  // namespace
}  // namespace gw::test
