// An edit ended by the focus going to another control of the form: every editor kind commits as
// Enter would - the value validated once, a refusal leaving the cell its text, an accepted value
// one undo step and the grid marked modified.
#include "dropdown/ext_drop_down.h"
#include "grid/foundation/undo_redo.h"
#include "grid/interaction/grid_combo.h"
#include "grid/interaction/grid_date_pickers.h"
#include "grid/interaction/grid_edit_buttons.h"
#include "grid/interaction/grid_spin.h"
#include "grid/interaction/drop_down_editors.h"
#include "tests/grid/interaction/edit_grid_fixture.h"
#include "tests/support/format_settings.h"

#include "platform/runtime/string_list.h"

namespace gw::test {
namespace {

using Log = std::vector<std::string>;

// Days since 1899-12-30 of 2024-06-29.
constexpr double Day2024_06_29 = 45472;

class FocusLossTest : public EditGridTest {
protected:
    void BeforeShow() override
    {
        // The date editors' common controls, as the program's start-up finds them.
        TExtStringGrid::StartUp();
        grid->OnGetEditorType = [this](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol == 3) AEditor = type;
        };
        grid->OnGetEditorProp = [this](TObject*, Integer, Integer) {
            grid->ClearComboString();
            for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma"}) grid->AddComboString(item);
        };
        grid->OnCellValidate = [this](TObject*, Integer ACol, Integer ARow, String& Value, bool& Valid) {
            validated.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Utf8(Value));
            Valid = !refuse;
        };
    }
    void TearDown() override { TExtStringGrid::ShutDown(); }

    void Open(TEditorType Type, const String& Text)
    {
        type = Type;
        grid->SetCellEx(3, 1, Text);
        grid->FocusCell(3, 1);
        h.ProcessMessages();
        grid->ShowInplaceEdit();
        h.ProcessMessages();
    }
    // The class names of the grid's child controls showing.
    std::string ShownEditors() const
    {
        std::string shown;
        for (Integer i = 0; i < grid->ControlCount(); ++i)
            if (grid->Controls(i)->Visible()) shown += Utf8(grid->Controls(i)->ClassName()) + " ";
        return shown;
    }

    TEditorType type = edNormal;
    bool refuse = false;
    Log validated;
    KeepFormatSettings keep;
};

struct FocusLossCase {
    const char* Name;
    TEditorType Type;
    const char16_t* CellText;
    // What the user does in the open editor.
    std::function<void(THarness&, TEditTestGrid&)> Change;
    const char16_t* Stored;
};

void PrintTo(const FocusLossCase& Case, std::ostream* Out) { *Out << Case.Name; }

class EditorLeft : public FocusLossTest, public ::testing::WithParamInterface<FocusLossCase> {
protected:
    // The case's edit, ended by Leave and, for the checks that follow, with the user back in the
    // form by Return.
    void EditAndLeave(const std::function<void()>& Leave, const std::function<void()>& Return);
};

// The user's typing over the whole value of the open drop-down editor of a type.
std::function<void(THarness&, TEditTestGrid&)> TypeOver(TEditorType Type, const String& Text)
{
    return [Type, Text](THarness& H, TEditTestGrid& G) {
        dynamic_cast<TExtCustomDropDown&>(G.ExistingDropDownEditor(Type)->Control()).SelectAll();
        H.Type(Text);
    };
}

void EditorLeft::EditAndLeave(const std::function<void()>& Leave, const std::function<void()>& Return)
{
    const FocusLossCase& c = GetParam();
    FormatSettings.ShortDateFormat = u"dd/MM/yyyy";
    FormatSettings.DateSeparator = u'/';
    FormatSettings.DecimalSeparator = u'.';
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        TExtGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        grid->Modified = false;
        refuse = refused;
        validated.clear();
        Open(c.Type, c.CellText);
        ASSERT_TRUE(grid->EditMode());
        c.Change(h, *grid);
        h.ProcessMessages();
        Leave();
        h.ProcessMessages();

        EXPECT_EQ(validated, Log{"3,1 " + Utf8(c.Stored)}) << "validated once, with the edited value";
        EXPECT_FALSE(grid->EditMode());
        EXPECT_EQ(ShownEditors(), "") << "the editor closed, and no other opened in its place";
        EXPECT_FALSE(grid->EditSession().FEditing) << "nothing left waiting for a validation";
        Return();
        h.ProcessMessages();
        if (refused) {
            EXPECT_EQ(grid->GetCellEx(3, 1), c.CellText) << "a refused value stays out of the cell";
            EXPECT_FALSE(undo.CanUndo());
            // The edit is over: a text the program writes into the cell afterwards is not taken
            // for the user's when the user comes back and moves on.
            validated.clear();
            grid->SetCellEx(3, 1, c.Stored);
            grid->SetFocus();
            h.Press(VK_DOWN);
            h.ProcessMessages();
            EXPECT_EQ(grid->Row(), 2);
            EXPECT_EQ(validated, Log{});
            EXPECT_FALSE(undo.CanUndo());
        } else {
            EXPECT_EQ(grid->GetCellEx(3, 1), c.Stored);
            EXPECT_TRUE(grid->Modified);
            ASSERT_EQ(undo.Level(), 1) << "one undo step";
            undo.Undo();
            EXPECT_EQ(grid->GetCellEx(3, 1), c.CellText);
        }
        grid->SetUndoRedo(nullptr);
        grid->SetFocus();
        h.ProcessMessages();
    }
}

TEST_P(EditorLeft, ForAnotherControlCommitsAsEnterDoes)
{
    EditAndLeave([this] { other->SetFocus(); },
                 [this] { EXPECT_TRUE(other->Focused()) << "the focus stays where the user put it"; });
}

// The form closing (hidden) takes the focus from the editor without moving it to a control of the
// form: the edit ends there all the same, so that what the program reads of the grid afterwards
// holds it.
TEST_P(EditorLeft, ByClosingTheFormCommitsAsEnterDoes)
{
    EditAndLeave([this] { form->Close(); }, [this] { form->Show(); });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EditorLeft,
    ::testing::Values(
        FocusLossCase{"Text", edNormal, u"old", [](THarness& H, TEditTestGrid&) { H.Type(u"x"); }, u"x"},
        FocusLossCase{"Spin", edSpinEdit, u"12", [](THarness& H, TEditTestGrid&) { H.Press(VK_UP); }, u"13"},
        FocusLossCase{"EditableCombo", edComboEdit, u"Alpha",
                      [](THarness&, TEditTestGrid& G) { G.Combobox()->SetText(u"Fresh"); }, u"Fresh"},
        FocusLossCase{"PickList", edComboList, u"Alpha",
                      [](THarness& H, TEditTestGrid& G) { H.Wheel(G.Combobox(), -1); }, u"Beta"},
        FocusLossCase{"ButtonEdit", edEditBtn, u"old", [](THarness& H, TEditTestGrid&) { H.Type(u"x"); }, u"xold"},
        FocusLossCase{"Date", edDateEdit, u"05/03/2024",
                      [](THarness&, TEditTestGrid& G) { G.DatePicker()->SetDate(Day2024_06_29); }, u"29/06/2024"},
        FocusLossCase{"Time", edTimeEdit, u"10:30:15",
                      [](THarness&, TEditTestGrid& G) { G.DatePicker()->SetTime(0.5); }, u"12:00:00"},
        FocusLossCase{"FloatSpin", edFloatSpinEdit, u"1.50", [](THarness& H, TEditTestGrid&) { H.Press(VK_UP); },
                      u"1.60"},
        FocusLossCase{"DateTime", edDateTimeEdit, u"05/03/2024 10:00:00",
                      [](THarness&, TEditTestGrid& G) { G.DateAndTimePicker()->SetDateTime(Day2024_06_29 + 0.5); },
                      u"29/06/2024 12:00"},
        FocusLossCase{"Calculator", edCalculatorDropDown, u"1.00", TypeOver(edCalculatorDropDown, u"7"), u"7.00"},
        FocusLossCase{"CalculatorSum", edCalculatorDropDown, u"1.00", TypeOver(edCalculatorDropDown, u"7+2"), u"9.00"},
        FocusLossCase{"TimePicker", edTimePickerDropDown, u"10:30:15", TypeOver(edTimePickerDropDown, u"113000"),
                      u"11:30:00"},
        FocusLossCase{"Memo", edMemoDropDown, u"old", TypeOver(edMemoDropDown, u"new"), u"new\r\n"},
        FocusLossCase{"TrackBar", edTrackbarDropDown, u"42", TypeOver(edTrackbarDropDown, u"5"), u"5"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A click on another cell takes the focus to the grid: the move validates, and a refusal keeps
// the user in the cell, the editor open again on it for the value to be mended.
TEST_F(FocusLossTest, AClickOnAnotherCellRefusedKeepsTheEditOpenForMending)
{
    for (TEditorType kind : {edSpinEdit, edComboEdit, edCalculatorDropDown}) {
        SCOPED_TRACE(Utf8(EditorTypeNames[kind]));
        refuse = true;
        validated.clear();
        Open(kind, u"12");
        if (kind == edSpinEdit) h.Press(VK_UP);
        if (kind == edComboEdit) grid->Combobox()->SetText(u"13");
        if (kind == edCalculatorDropDown) h.Type(u"3");
        h.Click(grid, CellCentre(1, 2));
        h.ProcessMessages();
        ASSERT_EQ(validated.size(), 1u);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 3);
        EXPECT_EQ(grid->GetCellEx(3, 1), u"12");
        EXPECT_TRUE(grid->EditMode()) << "the editor is open again";
        EXPECT_TRUE(grid->EditSession().FEditing);
        refuse = false;
        h.Press(VK_ESCAPE);
        h.ProcessMessages();
        grid->SetFocus();
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The program disables the grid while a drop-down editor's pop-up holds the focus: the edit ends
// as if the user had left it, its value validated into the cell, the pop-up closed with the editor,
// rather than staying open over a grid the user can no longer reach.
TEST_F(FocusLossTest, DisablingTheGridUnderAnOpenPopUpEndsTheEdit)
{
    struct Case {
        TEditorType Type;
        const char16_t* Typed;
        const char16_t* Stored;
    };
    for (const Case& c : {Case{edCalculatorDropDown, u"7", u"7.00"}, Case{edMemoDropDown, u"new", u"new\r\n"}})
    for (bool refused : {false, true}) {
        SCOPED_TRACE(Utf8(EditorTypeNames[c.Type]) + (refused ? " refused" : ""));
        refuse = refused;
        validated.clear();
        grid->SetEnabled(true);
        grid->SetFocus();
        Open(c.Type, u"");
        auto& editor = dynamic_cast<TExtCustomDropDown&>(grid->ExistingDropDownEditor(c.Type)->Control());
        editor.ShowDropDown();
        h.ProcessMessages();
        ASSERT_TRUE(editor.DroppedDown());
        h.Type(c.Typed);
        grid->SetEnabled(false);
        h.ProcessMessages();
        EXPECT_FALSE(editor.DroppedDown());
        EXPECT_EQ(ShownEditors(), "");
        EXPECT_FALSE(grid->EditMode());
        EXPECT_FALSE(grid->EditSession().FEditing);
        EXPECT_EQ(grid->GetCellEx(3, 1), refused ? u"" : c.Stored);
        EXPECT_EQ(validated, Log{"3,1 " + Utf8(c.Stored)});
        grid->SetEnabled(true);
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditMode()) << "enabled again, the grid opens no editor by itself";
        grid->SetFocus();
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditMode()) << "nor with the focus back";
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The grid, or its whole form, freed while an editor is open (a drop-down's pop-up among them):
// the edit goes with them, with no handler of theirs reached once they are gone.
class FreedUnderAnOpenEditor : public FocusLossTest,
                               public ::testing::WithParamInterface<std::tuple<TEditorType, bool>> {};

TEST_P(FreedUnderAnOpenEditor, GoesQuietly)
{
    const auto [kind, wholeForm] = GetParam();
    Open(kind, u"12");
    if (auto* editor = grid->ExistingDropDownEditor(kind)) {
        dynamic_cast<TExtCustomDropDown&>(editor->Control()).ShowDropDown();
        h.ProcessMessages();
    }
    h.Type(u"3");
    ASSERT_TRUE(grid->EditMode());
    validated.clear();
    if (wholeForm) {
        delete form;
        form = nullptr;
    } else {
        delete grid;
    }
    grid = nullptr;
    h.ProcessMessages();
    EXPECT_EQ(validated, Log{}) << "nothing validated into a grid being freed";
    if (form) EXPECT_EQ(form->ActiveControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreedUnderAnOpenEditor,
                         ::testing::Combine(::testing::Values(edSpinEdit, edComboEdit, edCalculatorDropDown,
                                                              edMemoDropDown),
                                            ::testing::Bool()),
                         [](const auto& I) {
                             return Utf8(EditorTypeNames[std::get<0>(I.param)]) +
                                 (std::get<1>(I.param) ? "WithItsForm" : "Alone");
                         });

}  // namespace
}  // namespace gw::test
