// Which editor an edit opens by the cell's editor type, and SelectCell switching goEditing per
// cell without repainting the whole grid.
#include "tests/grid/interaction/edit_grid_fixture.h"

#include <set>

namespace gw::test {
namespace {

TEST_F(EditGridTest, TheEditorTypeChoosesTheTextEditorASpecialEditorOrNone)
{
    // The text types, by ordinal: the default text editor with the type's character rules.
    const std::set<Integer> textTypes{0, 11, 12, 13, 14, 15, 16, 18, 19, 29, 39};
    TEditorType type = edNormal;
    grid->OnGetEditorType = [&](TObject*, Integer, Integer, TEditorType& AEditor) { AEditor = type; };
    for (Integer t = 0; t < EditorTypeCount; ++t) {
        SCOPED_TRACE(Utf8(EditorTypeNames[size_t(t)]));
        type = TEditorType(t);
        // A special editor closed from outside commits its own value (a spin "10", an empty pick
        // list, a rich-text document).
        grid->SetCellEx(1, 1, u"10.0.0.1");
        h.Press(VK_F2);
        const bool text = textTypes.count(t) > 0;
        EXPECT_EQ(grid->EditSession().EditControl, type);
        EXPECT_EQ(EditorShown(), text) << "the base grid shows the text editor only for the text types";
        EXPECT_EQ(grid->EditMode(), type != edNone);
        EXPECT_EQ(grid->EditSession().FEditing, type != edNone);
        EXPECT_EQ(grid->OriginalCellValue(), u"10.0.0.1") << "taken before the type is asked";
        // End it: the text editor through its own key, a special editor from outside.
        if (text)
            h.Press(VK_ESCAPE);
        else
            grid->HideInplaceEdit();
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditMode());
        EXPECT_FALSE(EditorShown());
        grid->EditSession().FEditing = false;
        grid->SetEditorMode(false);  // F2 on edNone left the base grid in editor mode
    }
}

TEST_F(EditGridTest, ASpecialEditorsCommitReportsTheEndWithTheRealColumn)
{
    grid->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& AEditor) { AEditor = edComboEdit; };
    LogEvents();
    h.Click(grid, CellCentre(2, 3));
    h.Press(VK_F2);
    ASSERT_TRUE(grid->EditMode());
    h.Log.Clear();
    grid->HideInplaceEdit();
    EXPECT_EQ(h.Log.Take(), std::vector<std::string>{"editing done"}) << "the report waits for the posted message";
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), std::vector<std::string>{"edit cell done 2,3"});
}

TEST_F(EditGridTest, EditingFollowsTheCellWithoutRepaintingTheWholeGrid)
{
    grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) {
        if (ACol == 3) CanEdit = false;
    };
    h.ProcessMessages();
    const Integer before = grid->FullInvalidations;
    h.Press(VK_RIGHT);
    h.Press(VK_RIGHT);  // onto the read-only column
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_FALSE(grid->Options() & goEditing);
    EXPECT_FALSE(grid->IsEditable(3, 1));
    h.Type(u"x");
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(grid->GetCellEx(3, 1), u"");
    h.Press(VK_RIGHT);  // editable again
    EXPECT_TRUE(grid->Options() & goEditing);
    EXPECT_TRUE(grid->IsEditable(4, 1));
    EXPECT_EQ(grid->FullInvalidations, before) << "the option's switches skipped their whole-grid repaint";
    // The setter's repaint itself is a whole-grid one: the count above would have seen it.
    grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
    EXPECT_EQ(grid->FullInvalidations, before + 1);
}

// A cell made read-only while it is current (a reused window setting its cells up again) keeps
// goEditing from the move onto it: typing, of any character, opens no editor there, as F2
// does not; the key press still reaches OnKeyPress.
TEST_F(EditGridTest, TypingOpensNoEditorOnACellMadeReadOnlyWhileCurrent)
{
    struct TCase {
        const char* What;
        std::function<void()> MakeReadOnly;
        const char16_t* Typed;
    };
    const TCase cases[] = {
        {"by its properties", [this] { grid->SetReadOnly(3, 1, true); }, u"x"},
        {"by OnCanEditCell",
         [this] {
             grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol != 3; };
         },
         u"x"},
        {"a character above Latin-1", [this] { grid->SetReadOnly(3, 1, true); }, u"\u0416"},
        {"Backspace", [this] { grid->SetReadOnly(3, 1, true); }, u"\b"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->SetReadOnly(3, 1, false);
        grid->OnCanEditCell = nullptr;
        grid->SetCellEx(3, 1, u"old");
        grid->FocusCell(3, 1);
        ASSERT_TRUE(grid->Options() & goEditing);
        c.MakeReadOnly();
        std::vector<Char> pressed;
        grid->OnKeyPress = [&](TObject*, Char& Key) { pressed.push_back(Key); };
        if (c.Typed[0] == u'\b')
            h.Press(VK_BACK);
        else
            h.Type(c.Typed);
        EXPECT_FALSE(EditorShown());
        EXPECT_EQ(Utf8(grid->GetCellEx(3, 1)), "old");
        EXPECT_EQ(pressed, std::vector<Char>{c.Typed[0]});
        grid->OnKeyPress = nullptr;
    }
}

// The character that starts an edit is its first input whatever its plane: beyond Latin-1 (a
// Cyrillic letter) and beyond the first plane (two halves), in the text editor as in a special
// editor, which takes it once it has the focus.
TEST_F(EditGridTest, TheCharacterThatStartsAnEditIsKeptWhateverItsPlane)
{
    const TEditorType editors[] = {edNormal, edEditBtn, edComboEdit};
    const char16_t* texts[] = {u"\u0436x", u"\U0001F600x", u"a\U0001F600"};
    TEditorType editor = edNormal;
    grid->OnGetEditorType = [&editor](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        if (ACol == 3) AEditor = editor;
    };
    for (const TEditorType e : editors) {
        for (const char16_t* text : texts) {
            SCOPED_TRACE(std::to_string(Integer(e)) + " " + Utf8(text));
            editor = e;
            grid->SetCellEx(3, 2, u"");
            grid->FocusCell(3, 2);
            h.ProcessMessages();
            h.Type(text);
            h.ProcessMessages();
            h.Press(VK_RETURN);
            h.ProcessMessages();
            if (grid->EditMode()) grid->HideInplaceEdit();
            EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), Utf8(text));
        }
    }
}

TEST_F(EditGridTest, TheChangingEventsShareOneAllowAndARefusalKeepsTheCell)
{
    std::vector<std::string> log;
    grid->OnRowChanging = [&](TObject*, Integer o, Integer n, bool&) {
        log.push_back("row " + std::to_string(o) + "->" + std::to_string(n));
    };
    grid->OnColChanging = [&](TObject*, Integer o, Integer n, bool& Allow) {
        log.push_back("col " + std::to_string(o) + "->" + std::to_string(n));
        Allow = n != 4;
    };
    grid->OnCellChanging = [&](TObject*, Integer, Integer, Integer, Integer, bool& Allow) {
        log.push_back(Allow ? "cell allowed" : "cell refused");
    };
    h.Click(grid, CellCentre(2, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"row 1->3", "col 1->2", "cell allowed"}));
    log.clear();
    h.Click(grid, CellCentre(4, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"col 2->4", "cell refused"}));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// With the editor always shown, a press that leaves a read-only cell for an editable one switches
// editing on before the move: no editor opens meanwhile over the cell being left, whose close
// would write the editor's form of its text (a mask's, a number's) into it.
TEST_F(EditGridTest, LeavingAReadOnlyCellForAnEditableOneLeavesItsText)
{
    TEditorType readOnlyEditor = edNormal;
    grid->OnGetEditorType = [&](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        AEditor = ACol == 3 ? readOnlyEditor : edNormal;
    };
    grid->OnGetEditMask = [](TObject*, Integer, Integer, String& Value) { Value = u"!99-aa;1;_"; };
    grid->SetOptions(grid->Options() | goAlwaysShowEditor);
    grid->SetReadOnly(3, 4, true);
    for (const TEditorType type : {edMaskEditBtn, edFloatEditBtn, edFloatSpinEdit, edComboEdit, edNormal}) {
        SCOPED_TRACE("editor type " + std::to_string(type));
        readOnlyEditor = type;
        grid->SetCellEx(3, 4, u"12:30");
        h.Click(grid, CellCentre(3, 4));
        ASSERT_EQ(grid->Col(), 3);
        h.DoubleClick(grid, CellCentre(1, 2));
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(Utf8(grid->GetCellEx(3, 4)), "12:30");
        EXPECT_TRUE(grid->EditorMode());
        h.Press(VK_ESCAPE);
    }
}

}  // namespace
}  // namespace gw::test
