// The program writing the cell an editor is open on, for the text editor and special editors,
// before or after the user changes the editor, the edit then ended by Escape, Enter or the focus
// leaving: the program's text is never overwritten unseen, and the user's is never dropped.
#include "grid/interaction/grid_combo.h"
#include "grid/interaction/grid_edit_buttons.h"
#include "grid/interaction/grid_spin.h"
#include "platform/ui/clipboard.h"
#include "tests/grid/interaction/edit_grid_fixture.h"

#include <functional>

namespace gw::test {
namespace {

class ProgramWriteTest : public EditGridTest {
protected:
    void BeforeShow() override
    {
        grid->OnGetEditorType = [this](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol == 3) AEditor = type;
        };
        grid->OnCellValidate = [this](TObject*, Integer, Integer, String& Value, bool&) {
            validated.push_back(Utf8(Value));
        };
    }

    // Opens the editor of cell (3, 1) holding Text by F2.
    void Open(TEditorType Type, const String& Text)
    {
        type = Type;
        grid->SetCellEx(3, 1, Text);
        grid->FocusCell(3, 1);
        h.ProcessMessages();
        grid->Modified = false;
        validated.clear();
        h.Press(VK_F2);
        h.ProcessMessages();
    }
    String Cell() const { return grid->GetCellEx(3, 1); }

    TEditorType type = edNormal;
    std::vector<std::string> validated;
};

// One editor kind: the cell's text, the program's, what the user does in the editor, the text
// the editor shows, and the write the program makes (each through another way in).
struct Kind {
    const char* Name;
    TEditorType Type;
    const char16_t* Old;
    const char16_t* New;
    std::function<void(TEditTestGrid&, THarness&)> Change;
    std::function<String(TEditTestGrid&)> Shown;
    std::function<void(TEditTestGrid&, const String&)> Write;
};

enum class End { Escape, Enter, FocusLoss };

TEST_F(ProgramWriteTest, TheProgramsWriteAndTheUsersChangeBothSurviveTheEditsEnd)
{
    const auto typed = [](TEditTestGrid&, THarness& H) { H.Type(u"typed"); };
    // The pasted text goes to the cell as typed text does.
    const auto pasted = [](TEditTestGrid& G, THarness&) {
        Clipboard()->SetAsText(u"pasted");
        G.InplaceEditor()->Perform(WM_PASTE, 0, 0);
    };
    const auto textEditor = [](TEditTestGrid& G) { return G.InplaceEditor()->Text(); };
    const Kind kinds[] = {
        {"text editor, Cells", edNormal, u"old", u"new", typed, textEditor,
         [](TEditTestGrid& G, const String& S) { G.SetCells(3, 1, S); }},
        {"text editor pasted into, SetCellEx", edNormal, u"old", u"new", pasted, textEditor,
         [](TEditTestGrid& G, const String& S) { G.SetCellEx(3, 1, S); }},
        {"numeric text editor, SetGridCell", edNumeric, u"12", u"34", [](TEditTestGrid&, THarness& H) { H.Type(u"5"); }, textEditor,
         [](TEditTestGrid& G, const String& S) { G.SetGridCell(3, 1, S); }},
        {"edit-button editor, SetCellEx", edEditBtn, u"old", u"new", typed,
         [](TEditTestGrid& G) { return G.BtnEdit()->Text(); },
         [](TEditTestGrid& G, const String& S) { G.SetCellEx(3, 1, S); }},
        {"editable combo, SetCellsEx", edComboEdit, u"old", u"new", typed,
         [](TEditTestGrid& G) { return G.Combobox()->Text(); },
         [](TEditTestGrid& G, const String& S) { G.SetCellsEx(3, 1, S); }},
        {"spin editor, Ints", edSpinEdit, u"5", u"7", [](TEditTestGrid&, THarness& H) { H.Press(VK_UP); },
         [](TEditTestGrid& G) { return G.SpinEdit()->Text(); },
         [](TEditTestGrid& G, const String& S) { G.SetInts(3, 1, StrToInt(S)); }},
    };
    struct Step {
        const char* Name;
        bool ChangeBefore, Write, ChangeAfter;
    };
    const Step steps[] = {
        {"the program writes", false, true, false},
        {"the program writes, then the user changes", false, true, true},
        {"the user changes, then the program writes", true, true, false},
        {"the user changes", true, false, false},
    };
    const std::pair<End, const char*> ends[] = {
        {End::Escape, "Escape"}, {End::Enter, "Enter"}, {End::FocusLoss, "focus loss"}};
    for (const Kind& k : kinds) {
        for (const Step& s : steps) {
            for (const auto& [end, endName] : ends) {
                SCOPED_TRACE(std::string(k.Name) + ": " + s.Name + ", " + endName);
                Open(k.Type, k.Old);
                ASSERT_TRUE(grid->EditMode());
                if (s.ChangeBefore) k.Change(*grid, h);
                if (s.Write) k.Write(*grid, k.New);
                h.ProcessMessages();
                if (s.Write) EXPECT_EQ(Utf8(k.Shown(*grid)), Utf8(k.New)) << "the editor shows the program's text";
                if (s.ChangeAfter) k.Change(*grid, h);
                const String shown = k.Shown(*grid);
                const String base = s.Write ? k.New : k.Old;
                switch (end) {
                case End::Escape: h.Press(VK_ESCAPE); break;
                case End::Enter: h.Press(VK_RETURN); break;
                case End::FocusLoss: other->SetFocus(); break;
                }
                h.ProcessMessages();
                EXPECT_FALSE(grid->EditMode());
                if (end == End::Escape) {
                    EXPECT_EQ(Utf8(Cell()), Utf8(base));
                    EXPECT_TRUE(validated.empty());
                } else {
                    EXPECT_EQ(Utf8(Cell()), Utf8(shown)) << "what the editor showed is committed";
                    // Only what the user changed is judged and marks the grid modified.
                    const bool changed = shown != base;
                    EXPECT_EQ(validated, changed ? std::vector<std::string>{Utf8(shown)} : std::vector<std::string>{});
                    EXPECT_EQ(grid->Modified, changed);
                }
                grid->SetFocus();
                h.ProcessMessages();
            }
        }
    }
}

// A hidden column before the edited one moves the cell's column in the store away from the one it
// shows in: the text editor shows what the program wrote there all the same, and Enter keeps it.
TEST_F(ProgramWriteTest, TheTextEditorPastAHiddenColumnShowsTheProgramsWrite)
{
    grid->HideColumn(1);
    type = edNormal;
    grid->SetCellEx(3, 1, u"old");
    grid->FocusCell(grid->DisplColIndex(3), 1);
    h.ProcessMessages();
    h.Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    grid->SetCellEx(3, 1, u"new");
    EXPECT_EQ(Utf8(Editor()->Text()), "new");
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 1)), "new");
    EXPECT_TRUE(validated.empty());
}

}  // namespace
}  // namespace gw::test
