// ValidateCell over the handler's answers: what the cell, the editor, the change report, the
// undo store and the modified flags hold afterwards; and the balloon of a refused value.
#include "grid/foundation/cell_checker.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/floating_footer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_system.h"
#include "tests/grid/interaction/edit_grid_fixture.h"

namespace gw::test {
namespace {

using Log = std::vector<std::string>;

// Notes each change registered: "col,row old->new".
class TNotingUndo : public TExtGridUndoRedo {
public:
    using TExtGridUndoRedo::TExtGridUndoRedo;
    Log Changes;
    void RegisterChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue) override
    {
        Changes.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Utf8(OldValue) + "->" +
                          Utf8(NewValue));
        TExtGridUndoRedo::RegisterChange(ACol, ARow, OldValue, NewValue);
    }
};

struct TValidateCase {
    const char* What;
    const char16_t* Typed;  // the editor's text when validation runs
    bool AlwaysValidate;
    bool Accept;
    const char16_t* Replacement;  // the handler's value, nullptr: left as it came
    bool Answer;
    const char16_t* Cell;
    bool Reopened;  // the editor is open again on the cell, holding the text refused (or the handler's)
    bool HandlerCalled;
    Log Changed;
    Log Undo;
    bool Modified;
};

void PrintTo(const TValidateCase& C, std::ostream* Out) { *Out << C.What; }

class ValidateCellTest : public EditGridTest, public testing::WithParamInterface<TValidateCase> {};

TEST_P(ValidateCellTest, TheHandlersAnswerDecides)
{
    const TValidateCase& c = GetParam();
    auto* undo = new TNotingUndo(form);
    grid->SetUndoRedo(undo);
    grid->AlwaysValidate = c.AlwaysValidate;
    bool called = false;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool& Valid) {
        called = true;
        if (c.Replacement) Value = c.Replacement;
        Valid = c.Accept;
    };
    Log changed;
    grid->OnCellsChanged = [&](TObject*, const TGridRect& R) {
        changed.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top) + "-" + std::to_string(R.Right) + "," +
                          std::to_string(R.Bottom));
    };
    h.Click(grid, CellCentre(3, 2));
    h.Press(VK_F2);
    Editor()->SetText(c.Typed);
    h.ProcessMessages();
    const bool answer = grid->ValidateCell(Editor()->Text());
    h.ProcessMessages();
    EXPECT_EQ(answer, c.Answer);
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), Utf8(c.Cell));
    EXPECT_EQ(called, c.HandlerCalled);
    EXPECT_EQ(changed, c.Changed);
    EXPECT_EQ(undo->Changes, c.Undo);
    EXPECT_EQ(grid->Modified, c.Modified);
    EXPECT_EQ(grid->EditSession().FEditing, c.Reopened) << "a refusal leaves the edit going";
    if (c.Reopened) {
        ASSERT_TRUE(EditorShown());
        EXPECT_TRUE(Editor()->Focused());
        EXPECT_EQ(Utf8(Editor()->Text()), Utf8(c.Replacement ? c.Replacement : c.Typed))
            << "the refused text stays in the editor to be mended";
        EXPECT_EQ(grid->Col(), 3);
        EXPECT_EQ(grid->Row(), 2);
    }
    EXPECT_FALSE(grid->EditSession().FValidating);
}

const TValidateCase ValidateCases[] = {
    {"accepted", u"abc", false, true, nullptr, true, u"abc", false, true, {"3,2-3,2"}, {"3,2 ->abc"}, true},
    {"accepted with a replacement",
     u"abc",
     false,
     true,
     u"ABC",
     true,
     u"ABC",
     false,
     true,
     {"3,2-3,2"},
     {"3,2 ->ABC"},
     true},
    {"refused: the old text comes back to the cell", u"abc", false, false, nullptr, false, u"", true, true, {}, {}, true},
    {"refused with a replacement: the replacement stays",
     u"abc",
     false,
     false,
     u"x",
     false,
     u"x",
     true,
     true,
     {},
     {},
     true},
    {"unchanged: no handler, no report", u"", false, false, nullptr, true, u"", false, false, {}, {}, false},
    {"unchanged with AlwaysValidate: the handler, no report, no undo step",
     u"",
     true,
     true,
     nullptr,
     true,
     u"",
     false,
     true,
     {},
     {},
     false},
    {"unchanged with AlwaysValidate, the handler's replacement: an undo step",
     u"",
     true,
     true,
     u"r",
     true,
     u"r",
     false,
     true,
     {},
     {"3,2 ->r"},
     true},
    {"unchanged with AlwaysValidate refused: reopened unchanged",
     u"",
     true,
     false,
     nullptr,
     false,
     u"",
     true,
     true,
     {},
     {},
     false},
};

INSTANTIATE_TEST_SUITE_P(Answers, ValidateCellTest, testing::ValuesIn(ValidateCases));

TEST_F(EditGridTest, ARefusedValueShowsTheBalloonOnTheTextEditor)
{
    grid->InvalidEntryTitle = u"Invalid address";
    grid->InvalidEntryText = u"Four numbers from 0 to 255";
    grid->InvalidEntryIcon = ieError;
    Integer judged = 0;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool& Valid) {
        ++judged;
        Valid = false;
    };
    h.Type(u"300.1");
    h.Press(VK_RETURN);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Balloons, std::vector<std::string>{"Invalid address|Four numbers from 0 to 255|3"});
    EXPECT_EQ(judged, 1) << "one Enter, one judgement (its character does not ask again)";
    EXPECT_EQ(Editor()->Text(), u"300.1") << "the refused text stays in the editor to be mended";
    EXPECT_EQ(grid->GetCellEx(1, 1), u"10.0.0.1");
    EXPECT_EQ(grid->Col(), 1) << "Enter did not move on";
    // Mended, the next Enter stores it.
    h.Press(VK_BACK);
    h.Press(VK_BACK);
    h.Press(VK_BACK);
    h.Press(VK_BACK);
    grid->OnCellValidate = nullptr;
    h.Type(u"30.1");
    h.Press(VK_RETURN);
    EXPECT_EQ(grid->GetCellEx(1, 1), u"30.1");
}

// Whatever leaves the cell, a refused text is judged once and stays in the editor, on its cell,
// for the user to mend, while the cell keeps the text it had: the keys the editor hands to the
// grid's moves too (the pages, and with the editor always shown the sideways keys at an end of
// the text or with Ctrl).
TEST_F(EditGridTest, ARefusedTextStaysInTheEditorAndOutOfTheCell)
{
    struct TCase {
        const char* What;
        std::function<void()> Leave;
        bool AlwaysShown = false;
    };
    const auto atStart = [this](Word Key, TShiftState Shift) {
        return [this, Key, Shift] {
            h.Press(VK_HOME);
            h.Press(Key, Shift);
        };
    };
    const TCase cases[] = {
        {"Page Down", [this] { h.Press(VK_NEXT); }},
        {"Page Up", [this] { h.Press(VK_PRIOR); }},
        {"Right at the end, always shown", [this] { h.Press(VK_RIGHT); }, true},
        {"Left at the start, always shown", atStart(VK_LEFT, 0), true},
        {"Ctrl+Right, always shown", atStart(VK_RIGHT, ssCtrl), true},
        {"Ctrl+Shift+Right, always shown", atStart(VK_RIGHT, ssCtrl | ssShift), true},
        {"Ctrl+Left, always shown", [this] { h.Press(VK_LEFT, ssCtrl); }, true},
        {"Ctrl+Home, always shown", [this] { h.Press(VK_HOME, ssCtrl); }, true},
        {"Ctrl+End, always shown", atStart(VK_END, ssCtrl), true},
        {"Page Down, always shown", [this] { h.Press(VK_NEXT); }, true},
        {"Down, always shown", [this] { h.Press(VK_DOWN); }, true},
        {"Enter", [this] { h.Press(VK_RETURN); }},
        {"Tab", [this] { h.Press(VK_TAB); }},
        {"Up", [this] { h.Press(VK_UP); }},
        {"Down", [this] { h.Press(VK_DOWN); }},
        {"Shift+Right at the end", [this] { h.Press(VK_RIGHT, ssShift); }},
        {"Left at the start",
         [this] {
             h.Press(VK_HOME);
             h.Press(VK_LEFT);
         }},
        {"Right at the end", [this] { h.Press(VK_RIGHT); }},
        {"a click on another cell", [this] { h.Click(grid, CellCentre(4, 4)); }},
    };
    grid->Navigation()->CursorWalkEditor = true;
    Integer judged = 0;
    bool refuse = true;
    // The handler may say why in a message box, which takes the focus while it shows; its loop
    // hands on what the key queued (Enter's character) before the handler's answer is in.
    bool box = false;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool& Valid) {
        ++judged;
        Valid = !refuse;
        if (box && refuse) ShowMessage(u"Not allowed here");
    };
    for (const TCase& c : cases)
        for (const bool withBox : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (withBox ? ", with a message box" : ""));
            const TGridOptions plain = grid->Options() & ~TGridOptions(goAlwaysShowEditor);
            grid->SetOptions(c.AlwaysShown ? plain | goAlwaysShowEditor : plain);
            box = withBox;
            if (withBox) h.AnswerMessage(u"Not allowed here", mrOk);
            refuse = false;
            grid->SetCellEx(3, 2, u"old");
            grid->FocusCell(3, 2);
            h.Press(VK_F2);
            ASSERT_TRUE(EditorShown());
            h.Type(u"zz");
            refuse = true;
            judged = 0;
            c.Leave();
            EXPECT_EQ(judged, 1);
            EXPECT_TRUE(EditorShown());
            EXPECT_EQ(Utf8(Editor()->Text()), "zz");
            EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), "old");
            EXPECT_EQ(grid->Col(), 3);
            EXPECT_EQ(grid->Row(), 2);
            EXPECT_EQ(FindControl(GetFocus()), Editor());
            EXPECT_EQ(h.PendingAnswers(), 0u);
            refuse = false;
            h.Press(VK_ESCAPE);
            EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), "old");
        }
}

// A box the handler shows for a value it takes leaves each key as it leaves it without one: the
// value stored, the edit ended and the keys in the grid again.
TEST_F(EditGridTest, AMessageBoxFromAnAcceptingValidationEndsTheEditAsWithoutOne)
{
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool&) { ShowMessage(u"Noted"); };
    for (const Word key : {Word(VK_RETURN), Word(VK_DOWN)}) {
        SCOPED_TRACE(key);
        grid->SetCellEx(3, 2, u"old");
        grid->FocusCell(3, 2);
        h.Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        h.Type(u"zz");
        h.AnswerMessage(u"Noted", mrOk);
        h.Press(key);
        EXPECT_EQ(h.PendingAnswers(), 0u);
        EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), "zz");
        EXPECT_FALSE(EditorShown());
        EXPECT_EQ(grid->Row(), key == VK_DOWN ? 3 : 2);
        EXPECT_EQ(FindControl(GetFocus()), grid);
    }
}

TEST_F(EditGridTest, WhileAValidationRunsNoEditorOpensAndANestedOneAnswersAtOnce)
{
    bool called = false;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool&) { called = true; };
    grid->EditSession().FValidating = true;
    h.Press(VK_F2);
    EXPECT_FALSE(EditorShown());
    grid->EditSession().FEditing = true;
    EXPECT_TRUE(grid->ValidateCell(u"b"));
    EXPECT_FALSE(called);
    EXPECT_EQ(grid->GetCellEx(1, 1), u"10.0.0.1");
    EXPECT_TRUE(grid->EditSession().FEditing) << "the running validation consumes the edit, not the nested one";
    grid->EditSession().FValidating = false;
    grid->EditSession().FEditing = false;
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(EditGridTest, AnEditAfterAMoveByTheProgramValidatesTheCellItEdits)
{
    std::string validated;
    grid->OnCellValidate = [&](TObject*, Integer c, Integer r, String& v, bool&) {
        validated = std::to_string(c) + "," + std::to_string(r) + " " + Utf8(v);
    };
    grid->FocusCell(3, 2);  // no click, no key: no snapshot of its own
    h.Type(u"5");
    h.Press(VK_RETURN);
    EXPECT_EQ(validated, "3,2 5");
    EXPECT_EQ(grid->GetCellEx(3, 2), u"5");
    EXPECT_EQ(grid->GetCellEx(1, 1), u"10.0.0.1") << "the cell of the older snapshot is untouched";
}

// The cell an edit ended on, written again by the program or by an undo while it stays current,
// is edited next as it is then: the new edit is validated against that text and recorded from it.
// Compared with the text the last edit left, an edit typing that text again was no change (no
// validation, no undo step, the grid not modified), and any other value's undo wrote the stale text.
TEST_F(EditGridTest, AnEditOfACellRewrittenSinceItsLastEditComparesWithItsTextNow)
{
    enum TRewrite { byProgram, byUndo };
    enum TOpen { byTyping, byF2, byShowInplaceEdit };
    struct TCase {
        const char* What;
        TRewrite Rewrite;
        TOpen Open;
        const char16_t* Typed;
        const char16_t* Before;  // the cell's text when the second edit begins
    };
    const TCase cases[] = {
        {"the program, the same text typed", byProgram, byTyping, u"a", u"b"},
        {"the program, another text typed", byProgram, byTyping, u"c", u"b"},
        {"the program, opened by the program", byProgram, byShowInplaceEdit, u"a", u"b"},
        {"the program, opened by F2", byProgram, byF2, u"a", u"b"},
        {"an undo, the same text typed", byUndo, byTyping, u"a", u"10.0.0.1"},
        {"an undo, opened by the program", byUndo, byShowInplaceEdit, u"a", u"10.0.0.1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto* undo = new TNotingUndo(form);
        grid->SetUndoRedo(undo);
        grid->SetCellEx(1, 1, u"10.0.0.1");
        grid->Modified = false;
        Log validated;
        grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool&) {
            validated.push_back(Utf8(Value));
        };
        h.Click(grid, CellCentre(1, 2));
        h.Click(grid, CellCentre(1, 1));
        h.Type(u"a");
        h.Press(VK_RETURN);
        ASSERT_EQ(grid->GetCellEx(1, 1), u"a");
        ASSERT_EQ(grid->Col(), 1);
        ASSERT_EQ(grid->Row(), 1);
        if (c.Rewrite == byProgram)
            grid->SetCellEx(1, 1, u"b");
        else
            undo->Undo();
        ASSERT_EQ(grid->GetCellEx(1, 1), c.Before);
        grid->Modified = false;
        validated.clear();
        undo->Changes.clear();
        switch (c.Open) {
        case byTyping: h.Type(c.Typed); break;
        case byF2:
            h.Press(VK_F2);
            Editor()->SetText(c.Typed);
            break;
        case byShowInplaceEdit:
            grid->ShowInplaceEdit();
            Editor()->SetText(c.Typed);
            break;
        }
        h.Press(VK_RETURN);
        const std::string typed = Utf8(c.Typed);
        EXPECT_EQ(Utf8(grid->GetCellEx(1, 1)), typed);
        EXPECT_EQ(validated, Log{typed});
        EXPECT_EQ(undo->Changes, Log{"1,1 " + Utf8(c.Before) + "->" + typed});
        EXPECT_TRUE(grid->Modified);
        undo->Undo();
        EXPECT_EQ(grid->GetCellEx(1, 1), c.Before) << "the undo gives back the text the edit began with";
        grid->SetUndoRedo(nullptr);
        delete undo;
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// An edit left as it was under AlwaysValidate must not cost the changes an undo took back.
TEST_F(EditGridTest, AnUnchangedEditKeepsWhatCanBeRedone)
{
    TExtGridUndoRedo undo(nullptr);
    grid->SetUndoRedo(&undo);
    grid->AlwaysValidate = true;
    h.Type(u"a");
    h.Press(VK_RETURN);
    ASSERT_EQ(grid->GetCellEx(1, 1), u"a");
    undo.Undo();
    ASSERT_EQ(grid->GetCellEx(1, 1), u"10.0.0.1");
    h.Press(VK_F2);
    h.Press(VK_RETURN);
    EXPECT_TRUE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(grid->GetCellEx(1, 1), u"a");
    grid->SetUndoRedo(nullptr);
}

// An edit opened on a merge's piece (the program made the piece current) edits the merged cell's
// text: it is compared with that text, and an undo or a refusal gives that text back, never the
// text the piece keeps hidden under the merge.
TEST_F(EditGridTest, AnEditOnAMergesPieceComparesWithAndGivesBackTheMergedText)
{
    struct TCase {
        const char* What;
        const char16_t* Typed;  // nullptr: committed unchanged
        bool Refuse;
        Integer UndoSteps;
    };
    const TCase cases[] = {
        {"an unchanged commit is no change", nullptr, false, 0},
        {"a change is undone to the merged text", u"new", false, 1},
        {"a refused change leaves the merged text", u"new", true, 0},
    };
    bool refuse = false;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool& Valid) { Valid = !refuse; };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TExtGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        grid->SplitCells(3, 2);
        grid->SetCellEx(3, 2, u"merged");
        grid->SetCellEx(4, 2, u"hidden");
        grid->MergeCells(3, 2, 2, 2);
        grid->FocusCell(4, 2);
        ASSERT_EQ(grid->Col(), 4);
        h.Press(VK_F2);
        if (c.Typed) h.Type(c.Typed);
        refuse = c.Refuse;
        h.Press(VK_RETURN);
        refuse = false;
        if (c.Refuse) h.Press(VK_ESCAPE);
        EXPECT_EQ(undo.Level(), c.UndoSteps);
        undo.Undo();
        EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), "merged");
        EXPECT_EQ(Utf8(grid->GetCellEx(4, 2)), "merged");
        grid->SetUndoRedo(nullptr);
    }
}

TEST_F(EditGridTest, TheWideValidationRegistersNoUndoAndMarksByTheTypedValue)
{
    auto* undo = new TNotingUndo(form);
    grid->SetUndoRedo(undo);
    std::vector<std::string> changed;
    grid->OnCellsChanged = [&](TObject*, const TGridRect& R) {
        changed.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top));
    };
    bool narrowCalled = false;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool&) { narrowCalled = true; };
    grid->OnCellValidateWide = [](TObject*, Integer, Integer, String& Value, bool&) { Value = u"10.0.0.1"; };
    h.Type(u"\u0436");
    EXPECT_TRUE(grid->ValidateCellWide(Editor()->Text()));
    EXPECT_FALSE(narrowCalled);
    EXPECT_EQ(grid->GetCellEx(1, 1), u"10.0.0.1") << "the handler's value is stored";
    EXPECT_TRUE(grid->Modified) << "the typed value differed from the snapshot, whatever the handler made of it";
    EXPECT_TRUE(undo->Changes.empty());
    EXPECT_EQ(changed, std::vector<std::string>{"1,1"});

    grid->OnCellValidateWide = [](TObject*, Integer, Integer, String&, bool& Valid) { Valid = false; };
    grid->EditSession().FEditing = true;  // the next edit, still in the open editor
    Editor()->SetText(u"\u0437");
    EXPECT_FALSE(grid->ValidateCellWide(Editor()->Text()));
    EXPECT_TRUE(EditorShown()) << "a refusal reopens the editor";
    EXPECT_EQ(grid->GetCellEx(1, 1), u"10.0.0.1");
    EXPECT_TRUE(grid->EditSession().FEditing);
}

// Both validations mark the row they changed by its real index, as the marks are painted, also with
// rows hidden above it.
TEST_F(EditGridTest, BothValidationsMarkTheEditedRowWithRowsHiddenAbove)
{
    struct TCase {
        const char* What;
        bool Wide;
    };
    const TCase cases[] = {{"the narrow validation", false}, {"the wide validation", true}};
    grid->SetFixedCols(1);
    MarksWithRow2Hidden();
    if (HasFatalFailure()) return;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->ClearModifiedRows();
        grid->FocusCell(1, 3);
        h.Type(c.Wide ? u"\u0436" : u"x");
        if (c.Wide)
            EXPECT_TRUE(grid->ValidateCellWide(Editor()->Text()));
        else
            EXPECT_TRUE(grid->ValidateCell(Editor()->Text()));
        EXPECT_TRUE(grid->GetRowModified(4)) << "the real row edited";
        EXPECT_FALSE(grid->GetRowModified(3)) << "the real row shown above it";
        grid->HideInplaceEdit();
    }
}

TEST_F(EditGridTest, WhileACommitHoldsTheGuardTheGridKeepsTheFocus)
{
    grid->EditSession().FBlockKill = true;
    EXPECT_EQ(grid->Perform(WM_KILLFOCUS, 0, 0), 1);
    grid->EditSession().FBlockKill = false;
    std::vector<std::string> log;
    grid->OnExit = [&](TObject*) { log.push_back("exit"); };
    grid->EditSession().FBlockKill = true;
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_TRUE(log.empty()) << "no exit while the guard holds";
    grid->EditSession().FBlockKill = false;
}

TEST_F(EditGridTest, WithAlwaysEditTheEditorComesBackWithTheFocus)
{
    h.Type(u"a");
    h.Press(VK_ESCAPE);  // the editor exists, closed
    grid->Navigation()->AlwaysEdit = true;
    other->SetFocus();
    h.ProcessMessages();
    ASSERT_FALSE(EditorShown());
    grid->SetFocus();
    h.ProcessMessages();
    EXPECT_TRUE(EditorShown());
    EXPECT_TRUE(Editor()->Focused());
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// An edit whose cell the user scrolls out of view ends there, through the validation that ends
// every edit: an accepted text is the cell's (with its undo step), a refused one leaves the cell
// its old text and the user back in the editor with the text to mend and the balloon, as a move
// to another cell does. Nothing stays in the cell unjudged.
TEST_F(EditGridTest, AnEditScrolledOutOfViewIsValidated)
{
    struct TCase {
        const char* What;
        std::function<void()> Scroll;
        bool Refuse;
    };
    // One step that takes row 2 out of view.
    const auto bar = [this] {
        grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
        grid->Perform(WM_VSCROLL, SB_ENDSCROLL, 0);
    };
    const auto wheel = [this] {
        grid->MouseActions()->SetWheelAction(waScroll);
        grid->Perform(WM_MOUSEWHEEL, MakeWParam(0, -WHEEL_DELTA), MakeLParam(50, 50));
    };
    const TCase cases[] = {
        {"the scroll bar, accepted", bar, false},
        {"the scroll bar, refused", bar, true},
        {"the wheel, accepted", wheel, false},
        {"the wheel, refused", wheel, true},
    };
    grid->InvalidEntryTitle = u"Invalid";
    grid->InvalidEntryText = u"Not taken";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TExtGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        grid->SetRowCount(60);
        grid->SetTopRow(1);
        grid->MouseActions()->SetWheelAction(waMoveSelection);
        Integer judged = 0;
        grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool& Valid) {
            ++judged;
            Valid = !c.Refuse;
        };
        grid->SetCellEx(3, 2, u"old");
        grid->FocusCell(3, 2);
        h.Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        Editor()->Balloons.clear();
        h.Type(u"zz");
        c.Scroll();
        h.ProcessMessages();
        ASSERT_NE(grid->TopRow(), 1) << "scrolled";
        EXPECT_EQ(judged, 1);
        EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), c.Refuse ? "old" : "zz");
        EXPECT_EQ(undo.CanUndo(), !c.Refuse) << "an accepted text is an undo step";
        EXPECT_EQ(grid->EditSession().FEditing, c.Refuse) << "a refusal leaves the edit going";
        EXPECT_EQ(EditorShown(), c.Refuse);
        if (c.Refuse) {
            EXPECT_EQ(Utf8(Editor()->Text()), "zz") << "the refused text stays in the editor to be mended";
            EXPECT_EQ(Editor()->Balloons.size(), 1u);
            EXPECT_EQ(grid->Row(), 2);
            EXPECT_FALSE(IsRectEmpty(grid->CellRect(3, 2))) << "the refused cell is in view again";
            h.Press(VK_ESCAPE);
        }
        grid->OnCellValidate = nullptr;
        grid->SetUndoRedo(nullptr);
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// Appends a zero as its correction and puts its marks in bold.
class TTensChecker : public TExtStringGridCheck {
public:
    using TExtStringGridCheck::TExtStringGridCheck;
    String Correct(Integer, Integer, const String& s) override { return s + u"0"; }
    String MarkError(Integer, Integer, const String& s) override { return u"<b>" + s + u"</b>"; }
};

// Column 3 holds 1 .. 4 above a footer summing it; the user types 7 over the 2. The checker's
// switches for edits did nothing, and the footer was worked out before the cell took the value it
// keeps, so a handler's or the checker's own value left the sum of the text typed.
TEST_F(EditGridTest, AnAcceptedEditGoesThroughTheCheckerAndTheFooterSumsWhatTheCellKeeps)
{
    struct TCase {
        const char* What;
        bool AutoCorrect, AutoMarkError;
        const char16_t* Replacement;  // the validation handler's value, nullptr: left as it came
        std::string Judged, Cell, Sum;  // the text the handler judged, the cell and the footer after
    };
    const TCase cases[] = {
        {"no checker switch", false, false, nullptr, "7", "7", "15.00"},
        {"the handler's value", false, false, u"20", "7", "20", "28.00"},
        {"corrected before the handler judges it", true, false, nullptr, "70", "70", "78.00"},
        {"marked after the handler", false, true, nullptr, "7", "<b>7</b>", "15.00"},
        {"corrected and marked", true, true, nullptr, "70", "<b>70</b>", "78.00"},
    };
    auto* checker = new TTensChecker(form);
    grid->SetCellChecker(checker);
    grid->FloatingFooter()->SetVisible(true);
    const Integer footer = grid->RowCount() - 1;
    grid->GetCellProperties(3, footer)->CalcType = acSUM;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        for (Integer r = 1; r < footer; ++r) grid->SetCellEx(3, r, IntToStr(r));
        checker->AutoCorrect = c.AutoCorrect;
        checker->AutoMarkError = c.AutoMarkError;
        std::string judged;
        grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool&) {
            judged = Utf8(Value);
            if (c.Replacement) Value = c.Replacement;
        };
        grid->FocusCell(3, 2);
        h.Type(u"7");
        h.Press(VK_RETURN);
        EXPECT_EQ(judged, c.Judged);
        EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), c.Cell);
        EXPECT_EQ(Utf8(grid->GetCellEx(3, footer)), c.Sum);
    }
    grid->SetCellChecker(nullptr);
    // The wide form stores the handler's value the same way.
    grid->OnCellValidate = nullptr;
    grid->OnCellValidateWide = [](TObject*, Integer, Integer, String& Value, bool&) { Value = u"20"; };
    for (Integer r = 1; r < footer; ++r) grid->SetCellEx(3, r, IntToStr(r));
    grid->FocusCell(3, 2);
    h.Type(u"7");
    EXPECT_TRUE(grid->ValidateCellWide(Editor()->Text()));
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), "20");
    EXPECT_EQ(Utf8(grid->GetCellEx(3, footer)), "28.00");
}

}  // namespace
}  // namespace gw::test
