// The program's undo and redo meeting the user's edits: an edit still open ends before the step
// (its change then the newest step), and what a step writes back is a change of the grid like
// the edit's own - the grid modified, the cells-changed event and the footer's sum.
#include "edit_grid_fixture.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class UndoAroundEdits : public EditGridTest {
protected:
    void SetUp() override
    {
        EditGridTest::SetUp();
        grid->SetUndoRedo(&undo);
    }
    void TearDown() override { grid->SetUndoRedo(nullptr); }

    // Column 1's texts of rows 1 to 3, joined by "|".
    std::string Column1()
    {
        std::string s;
        for (Integer r = 1; r <= 3; ++r) s += (r > 1 ? "|" : "") + Utf8(grid->GetCellEx(1, r));
        return s;
    }

    TExtGridUndoRedo undo{nullptr};
};

// Cell (1, 1) is edited to "a" first; then an editor is opened on (1, 3), typed into or not, and
// the program undoes or redoes while it is open. The old walk recorded the edit's commit in the
// middle of its own step (the move to the undone cell commits it): the step after it then undid
// the first edit a second time, and the typed text could be undone only after being redone.
TEST_F(UndoAroundEdits, AStepWithAnEditOpenEndsTheEditFirst)
{
    struct TCase {
        const char* What;
        bool UndoneBefore;  // the first edit undone before the editor opens
        const char16_t* Typed;  // nullptr: the editor opened and left as it is
        bool Redo;
        // Column 1 after the step, after a further undo, and after two redos from there.
        std::string Stepped, UndoneAgain, Redone;
    };
    const TCase cases[] = {
        {"an undo takes back the text typed", false, u"zz", false, "a|10.0.0.2|10.0.0.3", "10.0.0.1|10.0.0.2|10.0.0.3",
         "a|10.0.0.2|zz"},
        {"an undo with nothing typed takes back the edit before", false, nullptr, false, "10.0.0.1|10.0.0.2|10.0.0.3",
         "10.0.0.1|10.0.0.2|10.0.0.3", "a|10.0.0.2|10.0.0.3"},
        // The text typed is a new change: what could be redone goes, as after any change.
        {"a redo after typing finds nothing left to redo", true, u"zz", true, "10.0.0.1|10.0.0.2|zz",
         "10.0.0.1|10.0.0.2|10.0.0.3", "10.0.0.1|10.0.0.2|zz"},
        {"a redo with nothing typed redoes the edit", true, nullptr, true, "a|10.0.0.2|10.0.0.3",
         "10.0.0.1|10.0.0.2|10.0.0.3", "a|10.0.0.2|10.0.0.3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        undo.Reset();
        for (Integer r = 1; r <= 3; ++r) grid->SetCellEx(1, r, u"10.0.0." + IntToStr(r));
        grid->FocusCell(1, 1);
        h.Type(u"a");
        h.Press(VK_RETURN);
        ASSERT_EQ(Column1(), "a|10.0.0.2|10.0.0.3");
        if (c.UndoneBefore) undo.Undo();
        grid->FocusCell(1, 3);
        if (c.Typed)
            h.Type(c.Typed);
        else
            h.Press(VK_F2);
        ASSERT_TRUE(grid->EditorMode());
        if (c.Redo)
            undo.Redo();
        else
            undo.Undo();
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_EQ(Column1(), c.Stepped);
        undo.Undo();
        EXPECT_EQ(Column1(), c.UndoneAgain);
        EXPECT_FALSE(undo.CanUndo()) << "every change is undone";
        undo.Redo();
        undo.Redo();
        EXPECT_EQ(Column1(), c.Redone);
        EXPECT_FALSE(undo.CanRedo());
    }
}

// An edit still open whose text the validation refuses ("zz") when the program undoes or redoes:
// the step takes back the text typed, the cell keeping its own, and nothing more - the text editor
// and the editable combo alike. The refusal threw the text away and the step went on to undo the
// edit before as well (or redo the one undone), two things for one step.
TEST_F(UndoAroundEdits, AStepWithARefusedEditOpenTakesBackTheTypedTextAlone)
{
    struct TCase {
        const char* What;
        Integer Col;  // 1 the text editor, 2 the editable combo
        bool Redo;
        // The column after the step, and after a second step of the same kind.
        std::string Stepped, SteppedAgain;
    };
    const TCase cases[] = {
        {"undo, text editor", 1, false, "a|b|c", "1|b|c"},
        {"redo, text editor", 1, true, "1|b|c", "a|b|c"},
        {"undo, combo", 2, false, "a|b|c", "1|b|c"},
        {"redo, combo", 2, true, "1|b|c", "a|b|c"},
    };
    const auto column = [this](Integer ACol) {
        std::string s;
        for (Integer r = 1; r <= 3; ++r) s += (r > 1 ? "|" : "") + Utf8(grid->GetCellEx(ACol, r));
        return s;
    };
    grid->OnCellValidate = [](TObject*, Integer, Integer, String& Value, bool& Valid) { Valid = Value != u"zz"; };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        undo.Reset();
        for (Integer r = 1; r <= 3; ++r) grid->SetCellEx(c.Col, r, String(1, u"1bc"[r - 1]));
        grid->FocusCell(c.Col, 1);
        h.Type(u"a");
        h.Press(VK_RETURN);
        ASSERT_EQ(column(c.Col), "a|b|c");
        if (c.Redo) undo.Undo();
        grid->FocusCell(c.Col, 3);
        h.Type(u"zz");
        ASSERT_TRUE(grid->EditorMode());
        const auto step = [&] { c.Redo ? undo.Redo() : undo.Undo(); };
        step();
        EXPECT_FALSE(grid->EditorMode()) << "the text typed is taken back";
        EXPECT_EQ(column(c.Col), c.Stepped);
        step();
        EXPECT_EQ(column(c.Col), c.SteppedAgain);
        EXPECT_EQ(undo.CanUndo(), c.Redo);
        EXPECT_EQ(undo.CanRedo(), !c.Redo);
    }
    grid->OnCellValidate = nullptr;
}

// Column 3 holds 1 .. 4 in the data rows and a floating footer summing them. An undo or a redo
// wrote the cells and told nobody: the footer kept the sum of the texts taken back, the grid did
// not count as modified, and OnCellsChanged stayed silent.
TEST_F(UndoAroundEdits, WhatAStepWritesIsAChangeOfTheGrid)
{
    for (Integer r = 1; r < grid->RowCount(); ++r) grid->SetCellEx(3, r, IntToStr(r));
    grid->FloatingFooter()->SetVisible(true);
    const Integer footer = grid->RowCount() - 1;
    grid->GetCellProperties(3, footer)->CalcType = acSUM;
    std::vector<std::string> changed;
    grid->OnCellsChanged = [&](TObject*, const TGridRect& R) {
        changed.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top) + "-" + std::to_string(R.Right) + "," +
                          std::to_string(R.Bottom));
    };
    // Rows 1 and 3 of column 3 changed together by the program, then (3, 2) by the user.
    undo.StartSequence();
    undo.RegisterChange(3, 1, u"1", u"10");
    undo.RegisterChange(3, 3, u"3", u"30");
    undo.StopSequence();
    grid->SetCellEx(3, 1, u"10");
    grid->SetCellEx(3, 3, u"30");
    grid->FocusCell(3, 2);
    h.Type(u"20");
    h.Press(VK_RETURN);
    ASSERT_EQ(grid->GetCellEx(3, footer), u"64.00");
    struct TStep {
        const char* What;
        std::function<void()> Run;
        const char16_t* Sum;
        std::string Changed;
    };
    const TStep steps[] = {
        {"the edit undone", [&] { undo.Undo(); }, u"46.00", "3,2-3,2"},
        {"the sequence undone", [&] { undo.Undo(); }, u"10.00", "3,1-3,3"},
        {"the sequence redone", [&] { undo.Redo(); }, u"46.00", "3,1-3,3"},
        {"the edit redone", [&] { undo.Redo(); }, u"64.00", "3,2-3,2"},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        grid->Modified = false;
        changed.clear();
        s.Run();
        EXPECT_EQ(grid->GetCellEx(3, footer), s.Sum);
        EXPECT_TRUE(grid->Modified);
        EXPECT_EQ(changed, std::vector<std::string>{s.Changed});
    }
    // Nothing to undo or redo changes nothing and tells of nothing.
    grid->Modified = false;
    changed.clear();
    undo.Redo();
    EXPECT_FALSE(grid->Modified);
    EXPECT_TRUE(changed.empty());
}

}  // namespace
}  // namespace gw::test
