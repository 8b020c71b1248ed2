// Typing into a cell end to end, as the order of the grid's events on the harness: a character
// opens the text editor, Enter validates and moves on, Escape restores, the focus leaving
// validates, and the posted end-of-edit report comes after the key's handling.
#include "grid/interaction/grid_combo.h"
#include "platform/ui/dialogs.h"
#include "tests/grid/interaction/edit_grid_fixture.h"

namespace gw::test {
namespace {

using Log = std::vector<std::string>;

TEST_F(EditGridTest, TypingThenEnterValidatesBeforeTheMoveAndReportsTheEndAfterIt)
{
    EnterMovesOn();
    LogEvents();
    h.Log.Clear();
    h.Type(u"1");
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), u"1") << "the typed character replaced the cell's text";
    h.Press(VK_RETURN);
    EXPECT_EQ(h.Log.Take(),
              (Log{"keypress 1", "keypress 1", "change 1,1 1", "cells changed 1,1-1,1", "keypress Enter",
                   "col changing 1->2", "editing done", "edit cell done 1,1"}));
    EXPECT_EQ(grid->GetCellEx(1, 1), u"1");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->Modified);
    EXPECT_FALSE(EditorShown());
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(EditGridTest, EscapeRestoresTheOldTextWithoutValidating)
{
    LogEvents();
    grid->OnCellValidate = [this](TObject*, Integer, Integer, String&, bool&) { h.Log.Add("validate"); };
    h.Type(u"x");
    h.Log.Clear();
    h.Press(VK_ESCAPE);
    EXPECT_EQ(h.Log.Take(), (Log{"change 1,1 10.0.0.1", "editing done", "edit cell done 1,1"}));
    EXPECT_EQ(grid->GetCellEx(1, 1), u"10.0.0.1");
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(grid->Modified);
    EXPECT_TRUE(grid->Focused());
}

// Escape gives the cell back the very text it had, whatever form the editor showed it in.
TEST_F(EditGridTest, EscapeGivesTheCellExactlyTheTextItHad)
{
    struct TCase {
        const char* What;
        const char16_t* Mask;
        const char16_t* Cell;
        const char16_t* Typed;
    };
    const TCase cases[] = {
        {"an empty cell under a mask, nothing typed", u"!99/99/00;1;_", u"", u""},
        {"an empty cell under a mask, typed into", u"!99/99/00;1;_", u"", u"12"},
        {"a text the mask cannot hold", u"!99/99/00;1;_", u"abc", u"1"},
        {"lines apart by a line feed", u"", u"a\nb", u"x"},
        {"mark-up, shown without its tags", u"", u"<b>bold</b> x", u"y"},
    };
    grid->Multilinecells = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->EditMask = c.Mask;
        grid->SetCellEx(1, 2, c.Cell);
        grid->FocusCell(1, 2);
        h.Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        h.Type(c.Typed);
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(EditorShown());
        EXPECT_EQ(Utf8(grid->GetCellEx(1, 2)), Utf8(c.Cell));
    }
}

// The editor shows some cells in a form of its own (mark-up without its tags, a text OnGetEditText
// changed, a mask's form): leaving it without a change keeps the cell's text, as it is, unmodified.
TEST_F(EditGridTest, AnEditThatChangesNothingLeavesTheCellAsItWas)
{
    struct TCase {
        const char* What;
        const char16_t* Cell;
        Word Key;
        const char16_t* Mask = u"";
        bool ShownDifferently = false;
        bool TypedAndTakenBack = false;
    };
    const TCase cases[] = {
        {"mark-up, Enter", u"<b>bold</b> x", VK_RETURN},
        {"mark-up, Tab", u"<i>it</i>", VK_TAB},
        {"mark-up, Down", u"<i>it</i>", VK_DOWN},
        {"an empty cell under a mask, Enter", u"", VK_RETURN, u"!99/99/00;1;_"},
        {"a text OnGetEditText changes, Enter", u"stored", VK_RETURN, u"", true},
        {"mark-up, a character typed and taken back, Enter", u"<b>bold</b> x", VK_RETURN, u"", false, true},
    };
    grid->SetOptions(grid->Options() | goTabs);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->EditMask = c.Mask;
        grid->OnGetEditText = nullptr;
        if (c.ShownDifferently) grid->OnGetEditText = [](TObject*, Integer, Integer, String& V) { V = u"shown " + V; };
        grid->SetCellEx(3, 2, c.Cell);
        grid->Modified = false;
        grid->FocusCell(3, 2);
        h.Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        std::vector<std::string> changed;
        grid->OnCellsChanged = [&](TObject*, const TGridRect&) { changed.push_back("changed"); };
        if (c.TypedAndTakenBack) {
            h.Press(VK_END);
            h.Type(u"y");
            h.Press(VK_BACK);
        }
        h.Press(c.Key);
        EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), Utf8(c.Cell));
        EXPECT_FALSE(grid->Modified);
        EXPECT_TRUE(changed.empty());
        grid->OnCellsChanged = nullptr;
        grid->HideInplaceEdit();
    }
}

TEST_F(EditGridTest, ClickingOkAfterTypingFindsTheValueInTheCell)
{
    LogEvents();
    grid->OnCellValidate = [this](TObject*, Integer c, Integer r, String& v, bool&) {
        h.Log.Add("validate " + std::to_string(c) + "," + std::to_string(r) + " " + Utf8(v));
    };
    h.Type(u"192.168.0.7");
    h.Log.Clear();
    h.Click(ok);
    const Log log = h.Log.Take();
    // The press takes the focus (the commit), the posted report runs before the release clicks.
    EXPECT_EQ(log,
              (Log{"validate 1,1 192.168.0.7", "cells changed 1,1-1,1", "editing done", "edit cell done 1,1",
                   "ok click, cell holds 192.168.0.7"}));
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(grid->EditMode());
}

TEST_F(EditGridTest, FocusGoingToTheGridOnlyReportsTheEndAndToAnotherControlValidates)
{
    LogEvents();
    h.Type(u"a");
    h.Log.Clear();
    grid->SetFocus();  // back to the grid itself: no validation, the end is reported once
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (Log{"editing done", "edit cell done 1,1"}));
    EXPECT_EQ(grid->GetCellEx(1, 1), u"a") << "the typed text is in the cell as it is typed";
    EXPECT_TRUE(grid->EditSession().FEditing) << "not validated yet";

    h.Type(u"b");
    h.Log.Clear();
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (Log{"cells changed 1,1-1,1", "editing done", "edit cell done 1,1"}));
    EXPECT_EQ(grid->GetCellEx(1, 1), u"ab") << "typing on goes on in the open editor";
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(grid->EditSession().FEditing);
}

TEST_F(EditGridTest, WhileAltBackspaceIsHeldLosingTheFocusKeepsTheEditOpen)
{
    LogEvents();
    h.Type(u"ab");
    h.KeyDown(VK_MENU);
    h.KeyDown(VK_BACK);
    h.Log.Clear();
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), Log{}) << "no validation and no end of the edit";
    EXPECT_TRUE(grid->EditSession().FEditing);
    EXPECT_TRUE(grid->EditMode());
    h.KeyUp(VK_BACK);
    h.KeyUp(VK_MENU);
    // Back in the grid, the pending edit is validated as the grid is entered.
    grid->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), Log{"cells changed 1,1-1,1"});
    EXPECT_FALSE(grid->EditSession().FEditing);
    // The key-ups went to the other control; the editor, focused again, counts them as up.
    h.Type(u"c");
    h.Log.Clear();
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (Log{"cells changed 1,1-1,1", "editing done", "edit cell done 1,1"}))
        << "released, the next focus loss ends the edit";
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// OnRowChanged tells of a row that became current: a move that OnRowChanging or a refused
// validation stopped leaves the row, and the next report names the row the grid left.
TEST_F(EditGridTest, ARefusedMoveReportsNoRowChange)
{
    bool allowMove = true, validValue = true;
    grid->OnRowChanging = [&](TObject*, Integer, Integer, bool& Allow) { Allow = allowMove; };
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool& Valid) { Valid = validValue; };
    grid->OnRowChanged = [this](TObject*, Integer o, Integer n) {
        h.Log.Add("row changed " + std::to_string(o) + "->" + std::to_string(n));
    };
    grid->FocusCell(1, 2);
    ASSERT_EQ(grid->GetRowEx(), 2);
    h.Log.Clear();
    allowMove = false;
    h.Press(VK_DOWN);
    EXPECT_EQ(grid->GetRowEx(), 2);
    EXPECT_EQ(h.Log.Take(), Log{}) << "OnRowChanging refused the move";

    allowMove = true;
    validValue = false;
    h.Type(u"x");
    ASSERT_TRUE(EditorShown());
    h.Press(VK_DOWN);
    EXPECT_EQ(grid->GetRowEx(), 2);
    EXPECT_EQ(h.Log.Take(), Log{}) << "the validation refused the text";

    validValue = true;
    h.Press(VK_DOWN);
    EXPECT_EQ(grid->GetRowEx(), 3);
    EXPECT_EQ(h.Log.Take(), Log{"row changed 2->3"});
}

// A host that opens the editor as a row becomes current (OnRowChanged, raised before the move
// makes it current) gets it on the cell the move reached, by a key or by the program, in the
// text editor and in a special one. It opened on the cell being left, and what was typed next
// went into that cell.
TEST_F(EditGridTest, AnEditorAskedForAsARowIsReachedOpensThere)
{
    grid->OnRowChanged = [this](TObject*, Integer, Integer) { grid->ShowInplaceEdit(); };
    struct TCase {
        const char* Name;
        Integer Col;
        bool ByKey;
    };
    const TCase cases[] = {
        {"text, Down", 1, true},
        {"text, program", 1, false},
        {"combo, Down", 2, true},
        {"combo, program", 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (Integer r = 1; r < 6; ++r) grid->SetCellEx(c.Col, r, u"r" + IntToStr(r));
        if (grid->EditMode()) grid->HideInplaceEdit();
        grid->SetFocus();
        grid->FocusCell(c.Col, 1);
        h.ProcessMessages();
        if (grid->EditMode()) grid->HideInplaceEdit();
        if (c.ByKey)
            h.Press(VK_DOWN);
        else
            grid->SetRow(2);
        h.ProcessMessages();
        ASSERT_EQ(grid->GetRowEx(), 2);
        ASSERT_TRUE(grid->EditMode());
        TWinControl* editor = c.Col == 2 ? static_cast<TWinControl*>(grid->Combobox()) : Editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Visible());
        const TRect cell = grid->CellRect(c.Col, 2);
        EXPECT_GE(editor->Top(), cell.Top - 1) << "over the row reached";
        EXPECT_LT(editor->Top(), cell.Bottom);
        EXPECT_EQ(editor->Text(), u"r2");
        editor->SetText(u"typed");
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_EQ(grid->GetCellEx(c.Col, 2), u"typed");
        EXPECT_EQ(grid->GetCellEx(c.Col, 1), u"r1");
    }
}

// A move off an edited cell that the changing events refuse leaves the edit on its cell: Escape
// then gives that cell its own text back, never the text of the cell the move was refused to.
// Tab ends the edit with its value before it moves. A message box saying why, which takes the
// focus while it shows, changes none of it, and the keys are the grid's again after it.
TEST_F(EditGridTest, EscapeAfterARefusedMoveGivesTheEditedCellItsOwnText)
{
    grid->SetOptions(grid->Options() | goTabs);
    bool refuse = false, box = false;
    grid->OnCellChanging = [&](TObject*, Integer, Integer, Integer, Integer, bool& Allow) {
        Allow = !refuse;
        if (refuse && box) ShowMessage(u"Stay here");
    };
    struct TCase {
        Word Key;
        const char* Kept;
    };
    for (const TCase c : {TCase{VK_DOWN, "own"}, TCase{VK_UP, "own"}, TCase{VK_TAB, "x"}})
        for (const bool withBox : {false, true}) {
            SCOPED_TRACE(std::to_string(c.Key) + (withBox ? " with a message box" : ""));
            grid->SetCellEx(1, 3, u"own");
            grid->SetCellEx(1, 2, u"above");
            grid->SetCellEx(1, 4, u"below");
            grid->SetCellEx(2, 3, u"right");
            grid->FocusCell(1, 3);
            h.Press(VK_F2);
            ASSERT_TRUE(EditorShown());
            h.Type(u"x");
            refuse = true;
            box = withBox;
            if (withBox) h.AnswerMessage(u"Stay here", mrOk);
            h.Press(c.Key);
            refuse = false;
            EXPECT_EQ(h.PendingAnswers(), 0u);
            ASSERT_EQ(grid->Col(), 1);
            ASSERT_EQ(grid->Row(), 3);
            EXPECT_EQ(EditorShown(), c.Key != VK_TAB);
            EXPECT_TRUE(grid->Focused() || (EditorShown() && Editor()->Focused()));
            h.Press(VK_ESCAPE);
            EXPECT_FALSE(EditorShown());
            EXPECT_EQ(Utf8(grid->GetCellEx(1, 3)), c.Kept);
            EXPECT_EQ(Utf8(grid->GetCellEx(1, 2)), "above");
            EXPECT_EQ(Utf8(grid->GetCellEx(1, 4)), "below");
        }
}

}  // namespace
}  // namespace gw::test
