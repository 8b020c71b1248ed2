// The spin and check-box cell editors on the slaves table's grid: each spin type's value from
// the cell text and back, Escape, Home and End, refused commits, and the check box's toggles and
// keys.
#include "grid/foundation/undo_redo.h"
#include "grid/interaction/grid_check_box.h"
#include "grid/interaction/grid_spin.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/scope.h"
#include "platform/ui/clipboard.h"
#include "tests/grid/interaction/edit_grid_fixture.h"

namespace gw::test {
namespace {

using Log = std::vector<std::string>;

class SpinEditorTest : public EditGridTest {
protected:
    void UseEditor(TEditorType Type)
    {
        grid->OnGetEditorType = [Type](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol == 3) AEditor = Type;
        };
    }
    void OpenAt(Integer ARow, const String& CellText)
    {
        grid->SetCellEx(3, ARow, CellText);
        grid->FocusCell(3, ARow);
        h.ProcessMessages();
        h.Press(VK_F2);
        h.ProcessMessages();
    }
    TGridSpin* Spin() const { return grid->SpinEdit(); }
};

// Cell text in, the text the spin shows, and the cell after an unchanged Enter and after Escape.
struct SpinCase {
    const char* Name;
    TEditorType Type;
    const char16_t* CellText;
    const char16_t* Shown;
    const char16_t* AfterEnter;
};

class SpinRoundTrip : public SpinEditorTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinRoundTrip, LoadsTheCellCommitsItsValueAndEscapeKeepsTheCell)
{
    const SpinCase& c = GetParam();
    const TTemporaryChange comma(FormatSettings.DecimalSeparator, Char(u','));
    const TTemporaryChange dot(FormatSettings.ThousandSeparator, Char(u'.'));
    UseEditor(c.Type);
    OpenAt(2, c.CellText);
    ASSERT_TRUE(Spin()->Visible());
    EXPECT_TRUE(Spin()->Focused());
    EXPECT_EQ(Spin()->Text(), c.Shown);
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_FALSE(Spin()->Visible());
    EXPECT_EQ(grid->GetCellEx(3, 2), c.AfterEnter);

    OpenAt(3, c.CellText);
    h.Press(VK_UP);
    h.Press(VK_ESCAPE);
    h.ProcessMessages();
    EXPECT_FALSE(Spin()->Visible());
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(grid->GetCellEx(3, 3), c.CellText) << "Escape leaves the cell as the edit found it";
    EXPECT_TRUE(grid->Focused());
}

// With right-to-left reading, in any of its forms, the text editor and the special editors stand
// one pixel right of the cell's left edge, their right edges where they were.
TEST_F(SpinEditorTest, RightToLeftReadingMovesTheEditorsOnePixelRight)
{
    UseEditor(edSpinEdit);
    struct Case {
        TBiDiMode Mode;
        Integer Shift;
    };
    for (const Case& c : {Case{bdLeftToRight, 0}, Case{bdRightToLeft, 1}, Case{bdRightToLeftNoAlign, 1},
                          Case{bdRightToLeftReadingOnly, 1}}) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode));
        grid->SetBiDiMode(c.Mode);
        grid->FocusCell(1, 2);
        h.ProcessMessages();
        h.Press(VK_F2);
        h.ProcessMessages();
        const TRect text = grid->CellRect(1, 2);
        ASSERT_TRUE(EditorShown());
        EXPECT_EQ(Editor()->BoundsRect(), (TRect{text.Left + c.Shift, text.Top, text.Right, text.Bottom}));
        h.Press(VK_ESCAPE);
        OpenAt(2, u"5");
        ASSERT_TRUE(Spin()->Visible());
        const TRect cell = grid->CellRect(3, 2);
        EXPECT_EQ(Spin()->BoundsRect(), (TRect{cell.Left + c.Shift, cell.Top, cell.Right - 1, cell.Bottom - 1}));
        h.Press(VK_ESCAPE);
        h.ProcessMessages();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinRoundTrip,
                         ::testing::Values(SpinCase{"IntegerTrailingLetters", edSpinEdit, u"12abc", u"12", u"12"},
                                           SpinCase{"IntegerEmpty", edSpinEdit, u"", u"0", u"0"},
                                           SpinCase{"IntegerNegative", edSpinEdit, u"-7", u"0", u"0"},
                                           SpinCase{"FloatCommaSeparator", edFloatSpinEdit, u"1,5", u"1,5", u"1,50"},
                                           SpinCase{"TimeText", edTimeSpinEdit, u"10:30:00", u"10:30:00", u"10:30:00"}),
                         [](const auto& I) { return std::string(I.param.Name); });

// The spin stores its value in its own form: the undo step of the commit takes the cell back to
// its text, and the redo brings that form again; typed in another form of the text the cell
// holds, the commit leaves no step.
TEST_F(SpinEditorTest, TheUndoStepOfACommitRedoesTheFormTheSpinStored)
{
    struct TCase {
        const char* What;
        TEditorType Type;
        const char16_t* CellText;
        const char16_t* Typed;
        const char16_t* Stored;
        Integer Steps;
    };
    const TCase cases[] = {
        {"float", edFloatSpinEdit, u"-2.5", u"7", u"7.00", 1},
        {"integer", edSpinEdit, u"5", u"007", u"7", 1},
        {"float, the cell's own text again", edFloatSpinEdit, u"1.50", u"1.5", u"1.50", 0},
    };
    const TTemporaryChange dot(FormatSettings.DecimalSeparator, Char(u'.'));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TExtGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        UseEditor(c.Type);
        grid->SetCellEx(3, 2, c.CellText);
        grid->FocusCell(3, 2);
        h.Type(c.Typed);
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_EQ(grid->GetCellEx(3, 2), c.Stored);
        EXPECT_EQ(undo.Level(), c.Steps);
        undo.Undo();
        EXPECT_EQ(grid->GetCellEx(3, 2), c.Steps ? c.CellText : c.Stored);
        undo.Redo();
        EXPECT_EQ(grid->GetCellEx(3, 2), c.Stored);
        grid->SetUndoRedo(nullptr);
    }
}

TEST_F(SpinEditorTest, HomeAndEndGoToTheLimitsAndReportTheValue)
{
    UseEditor(edSpinEdit);
    Log clicks;
    grid->OnSpinClick = [&](TObject*, Integer c, Integer r, Integer v, bool up) {
        clicks.push_back(std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(v) +
                         (up ? " up" : " down"));
    };
    grid->OnGetEditorProp = [this](TObject*, Integer, Integer) {
        Spin()->MinValue = 5;
        Spin()->MaxValue = 50;
    };
    OpenAt(1, u"12");
    h.Press(VK_HOME);
    EXPECT_EQ(Spin()->Value(), 50);
    h.Press(VK_END);
    EXPECT_EQ(Spin()->Value(), 5);
    EXPECT_EQ(clicks, (Log{"3,1 50 up", "3,1 5 down"}));
    h.Press(VK_RETURN);
    EXPECT_EQ(grid->GetCellEx(3, 1), u"5");
}

TEST_F(SpinEditorTest, TheArrowButtonsStepAndRaiseTheEventOfTheSpinType)
{
    UseEditor(edFloatSpinEdit);
    Log clicks;
    grid->OnFloatSpinClick = [&](TObject*, Integer, Integer, double v, bool up) {
        clicks.push_back(Utf8(FloatToStr(v)) + (up ? " up" : " down"));
    };
    grid->OnSpinClick = [&](TObject*, Integer, Integer, Integer, bool) { clicks.push_back("integer event"); };
    OpenAt(1, u"2");
    Spin()->UpClick(nullptr);
    Spin()->DownClick(nullptr);
    Spin()->DownClick(nullptr);
    EXPECT_EQ(clicks, (Log{"2.1 up", "2 down", "1.9 down"}));
}

// A paste into a number spin, at the end of its text, and the cell after Enter.
struct SpinPasteCase {
    const char* Name;
    TEditorType Type;
    Word Key;
    TShiftState Shift;
    const char16_t* Pasted;
    const char16_t* AfterEnter;
};

void PrintTo(const SpinPasteCase& C, std::ostream* Out) { *Out << C.Name; }

class SpinPaste : public SpinEditorTest, public ::testing::WithParamInterface<SpinPasteCase> {};

// The spin commits its value: a paste that left no number would put 0 into the cell in place of
// its own value. Such a paste is not taken, by either paste key; a number still is.
TEST_P(SpinPaste, TakesOnlyAPasteThatLeavesANumber)
{
    const SpinPasteCase& c = GetParam();
    const TTemporaryChange dot(FormatSettings.DecimalSeparator, Char(u'.'));
    const TTemporaryChange comma(FormatSettings.ThousandSeparator, Char(u','));
    UseEditor(c.Type);
    // Limits wide enough to hold every pasted number as it is (123 included).
    Spin()->MaxValue = 1000;
    OpenAt(2, u"12");
    ASSERT_TRUE(Spin()->Focused());
    Spin()->SetSelStart(Integer(Spin()->Text().size()));
    Spin()->SetSelLength(0);
    Clipboard()->SetAsText(c.Pasted);
    h.Press(c.Key, c.Shift);
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), Utf8(c.AfterEnter));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinPaste,
    ::testing::Values(SpinPasteCase{"LettersByCtrlV", edSpinEdit, 'V', ssCtrl, u"ab", u"12"},
                      SpinPasteCase{"LettersByShiftInsert", edSpinEdit, VK_INSERT, ssShift, u"ab", u"12"},
                      SpinPasteCase{"FractionIntoAnInteger", edSpinEdit, 'V', ssCtrl, u".5", u"12"},
                      SpinPasteCase{"DigitsIntoAnInteger", edSpinEdit, 'V', ssCtrl, u"3", u"123"},
                      SpinPasteCase{"LettersIntoAFloat", edFloatSpinEdit, 'V', ssCtrl, u"x1", u"12.00"},
                      SpinPasteCase{"FractionIntoAFloat", edFloatSpinEdit, VK_INSERT, ssShift, u".5", u"12.50"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SpinEditorTest, EnterRefusedByValidationKeepsTheSpinOpenWithTheCellText)
{
    UseEditor(edSpinEdit);
    grid->Navigation()->AdvanceOnEnter = true;
    grid->OnCellValidate = [](TObject*, Integer, Integer, String& Value, bool& Valid) { Valid = Value != u"13"; };
    OpenAt(1, u"12");
    h.Press(VK_UP);
    ASSERT_EQ(Spin()->Text(), u"13");
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_TRUE(Spin()->Visible());
    EXPECT_EQ(Spin()->Text(), u"12") << "the cell's text, which the refusal left";
    EXPECT_EQ(Spin()->SelStart(), 2);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 1);
    h.Press(VK_UP);
    h.Press(VK_UP);
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_FALSE(Spin()->Visible());
    EXPECT_EQ(grid->GetCellEx(3, 1), u"14");
}

TEST_F(SpinEditorTest, ASpinAllowingEmptyValuesEmptiesTheCellForBlanks)
{
    UseEditor(edSpinEdit);
    Log edits;
    grid->OnSetEditText = [&](TObject*, Integer, Integer, const String& v) { edits.push_back(Utf8(v)); };
    Spin()->AllowEmptyValue = true;
    // Blanks read as 0, below this minimum: they are still no value to hold to the limits.
    Spin()->MinValue = 5;
    OpenAt(1, u"12");
    Spin()->SetText(u"  ");
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(grid->GetCellEx(3, 1), u"");
    EXPECT_TRUE(edits.empty()) << "emptied in the store, not through SetEditText";
}

// A date typed that the calendar does not have is stored as typed, as the validation saw it,
// not as the spin's fallback for unreadable text (the day 30/12/1899); a readable one is stored
// in the grid's form of dates.
TEST_F(SpinEditorTest, ADateSpinStoresAnImpossibleDateAsTyped)
{
    UseEditor(edDateSpinEdit);
    struct Case {
        const char16_t* Typed;
        const char16_t* Stored;
    };
    const Case cases[] = {
        {u"31/02/2024", u"31/02/2024"}, {u"29/02/2025", u"29/02/2025"}, {u"29/02/2024", u"29/02/2024"}};
    for (const Case& c : cases) {
        std::vector<String> validated;
        grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool&) { validated.push_back(Value); };
        OpenAt(1, u"14/03/2024");
        ASSERT_TRUE(Spin()->Visible());
        Spin()->SelectAll();
        h.Type(c.Typed);
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_FALSE(Spin()->Visible());
        EXPECT_EQ(validated, std::vector<String>{c.Typed});
        EXPECT_EQ(grid->GetCellEx(3, 1), c.Stored);
    }
}

// A number typed past the spin's limits is held to them before it is committed, as the spin
// holds a value it steps or is given: the validation and the cell both get the limited value,
// whether the edit ends with Enter or by the focus going elsewhere. Equal limits hold nothing.
TEST_F(SpinEditorTest, ANumberTypedPastTheLimitsIsStoredAtTheLimit)
{
    struct Case {
        TEditorType Type;
        const char16_t* Typed;
        bool Unlimited;
        const char16_t* Validated;
        const char16_t* Stored;
    };
    const Case cases[] = {
        {edSpinEdit, u"500", false, u"100", u"100"},           {edSpinEdit, u"-5", false, u"0", u"0"},
        {edSpinEdit, u"100", false, u"100", u"100"},           {edSpinEdit, u"500", true, u"500", u"500"},
        {edFloatSpinEdit, u"250.5", false, u"100", u"100.00"}, {edFloatSpinEdit, u"-0.5", false, u"0", u"0.00"},
        {edFloatSpinEdit, u"99.5", false, u"99.5", u"99.50"},  {edFloatSpinEdit, u"250.5", true, u"250.5", u"250.50"},
    };
    for (const bool byFocus : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Utf8(c.Typed) + (c.Unlimited ? " unlimited" : "") + (byFocus ? " focus" : " enter"));
            UseEditor(c.Type);
            Spin()->MaxValue = c.Unlimited ? 0 : 100;
            Spin()->MaxFloatValue = c.Unlimited ? 0 : 100;
            std::vector<String> validated;
            grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool&) {
                validated.push_back(Value);
            };
            OpenAt(1, u"12");
            ASSERT_TRUE(Spin()->Visible());
            Spin()->SelectAll();
            h.Type(c.Typed);
            if (byFocus)
                grid->SetFocus();
            else
                h.Press(VK_RETURN);
            h.ProcessMessages();
            EXPECT_FALSE(Spin()->Visible());
            EXPECT_EQ(grid->GetCellEx(3, 1), c.Stored);
            if (!byFocus) EXPECT_EQ(validated, std::vector<String>{c.Validated});
        }
    }
}

TEST_F(SpinEditorTest, ATypedDigitOpensTheSpinWithTheCellAndIsDeliveredToIt)
{
    UseEditor(edSpinEdit);
    grid->SetCellEx(3, 1, u"12");
    grid->FocusCell(3, 1);
    h.ProcessMessages();
    h.Type(u"7");
    h.ProcessMessages();
    ASSERT_TRUE(Spin()->Visible());
    EXPECT_EQ(Spin()->Text(), u"7") << "the whole text was selected on entry, so the digit replaced it";
}

class CheckEditorTest : public EditGridTest {
protected:
    void BeforeShow() override
    {
        grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol == 3) AEditor = edCheckBox;
        };
    }
    TGridCheckBox* Check() const
    {
        for (Integer i = 0; i < grid->ControlCount(); ++i)
            if (auto* c = dynamic_cast<TGridCheckBox*>(grid->Controls(i))) return c;
        return nullptr;
    }
    void OpenAt(Integer ARow)
    {
        grid->SetCellEx(3, ARow, u"Caption");
        grid->FocusCell(3, ARow);
        h.ProcessMessages();
        h.Press(VK_F2);
        h.ProcessMessages();
    }
};

TEST_F(CheckEditorTest, APressOrSpaceTogglesOnceAndTheCellKeepsItsText)
{
    OpenAt(1);
    ASSERT_TRUE(Check() && Check()->Visible());
    EXPECT_EQ(Check()->Caption(), u"Caption");
    EXPECT_FALSE(Check()->Checked());
    h.Click(Check());
    EXPECT_TRUE(Check()->Checked()) << "toggled at the press, not again at the release";
    h.Press(VK_SPACE);
    EXPECT_FALSE(Check()->Checked());
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_FALSE(Check()->Visible());
    EXPECT_EQ(grid->GetCellEx(3, 1), u"Caption") << "the check box stores nothing";
    EXPECT_TRUE(grid->Focused());
}

// The wheel or the program moving the current row ends the edit: the check box does not stay
// over the row the edit was in, also where the row it reaches holds a cell check box (notches 0:
// the wheel's smallest step up; 9: the program's FocusCell one row up).
TEST_F(CheckEditorTest, MovingTheRowClosesTheCheckBoxEditor)
{
    for (const bool cellBoxes : {false, true})
    for (const bool typed : {false, true})
    for (const Integer notches : {1, -1, 0, 9}) {
        SCOPED_TRACE(std::string(typed ? "opened by typing" : "opened by F2") + ", notches " + std::to_string(notches) +
                     (cellBoxes ? ", cell check boxes around" : ""));
        for (Integer r = 1; r < grid->RowCount(); ++r)
            if (r != 3 && cellBoxes) grid->AddCheckBox(3, r, false, false);
        grid->MouseActions()->SetWheelAction(waMoveSelection);
        if (typed) {
            grid->SetCellEx(3, 3, u"Caption");
            grid->FocusCell(3, 3);
            h.ProcessMessages();
            h.Type(u"x");
        } else {
            OpenAt(3);
        }
        h.ProcessMessages();
        ASSERT_TRUE(Check() && Check()->Visible());
        if (notches == 9)
            grid->FocusCell(3, 2);
        else
            h.Wheel(grid, notches);
        h.ProcessMessages();
        ASSERT_NE(grid->Row(), 3) << "the wheel moved the row";
        EXPECT_FALSE(Check()->Visible());
        EXPECT_FALSE(grid->EditMode());
    }
}

struct CheckKeyCase {
    const char* Name;
    Word Key;
    bool AdvanceOnEnter;
    Integer Col, Row;
    bool EditorAfter;  // the new cell's editor open
};

class CheckKeys : public CheckEditorTest, public ::testing::WithParamInterface<CheckKeyCase> {};

TEST_P(CheckKeys, EndTheEditAndMoveAsTheKeySays)
{
    const CheckKeyCase& c = GetParam();
    grid->Navigation()->AdvanceOnEnter = c.AdvanceOnEnter;
    OpenAt(2);
    ASSERT_TRUE(Check()->Visible());
    h.Press(c.Key);
    h.ProcessMessages();
    EXPECT_FALSE(Check()->Visible());
    EXPECT_EQ(grid->EditMode(), c.EditorAfter);
    EXPECT_EQ(grid->Col(), c.Col);
    EXPECT_EQ(grid->Row(), c.Row);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckKeys,
                         ::testing::Values(CheckKeyCase{"EnterStays", VK_RETURN, false, 3, 2, false},
                                           CheckKeyCase{"EnterAdvancesAndEdits", VK_RETURN, true, 4, 2, true},
                                           CheckKeyCase{"EscapeStays", VK_ESCAPE, true, 3, 2, false},
                                           CheckKeyCase{"DownMovesTheRow", VK_DOWN, false, 3, 3, false},
                                           CheckKeyCase{"UpMovesTheRow", VK_UP, false, 3, 1, false},
                                           CheckKeyCase{"LeftOnlyEnds", VK_LEFT, false, 3, 2, false},
                                           CheckKeyCase{"PageDownOnlyEnds", VK_NEXT, false, 3, 2, false}),
                         [](const auto& I) { return std::string(I.param.Name); });

// The program takes away the column a special editor is open in: the edit ends while its cell is
// there, so the editor neither stays over the cells now shown there nor gives its value to the
// cell that becomes current.
class ColumnGoneWhileEditing : public SpinEditorTest, public ::testing::WithParamInterface<TEditorType> {};

TEST_P(ColumnGoneWhileEditing, TheEditEndsBeforeItsColumnGoes)
{
    UseEditor(GetParam());
    grid->SetCellEx(2, 1, u"kept");
    OpenAt(1, u"12");
    ASSERT_TRUE(grid->EditMode());
    grid->SetColCount(3);
    h.ProcessMessages();
    EXPECT_FALSE(grid->EditMode());
    for (Integer i = 0; i < grid->ControlCount(); ++i)
        EXPECT_FALSE(grid->Controls(i)->Visible()) << Utf8(grid->Controls(i)->ClassName());
    EXPECT_EQ(grid->Col(), 2);
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(grid->GetCellEx(2, 1), u"kept");
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnGoneWhileEditing, ::testing::Values(edCheckBox, edComboList, edSpinEdit),
                         [](const auto& I) { return Utf8(EditorTypeNames[I.param]); });

// A grid freed while one of its special editors holds the focus: as the editor goes the focus
// falls back on the grid, which has let go of its settings and must not open another editor.
class FreedWhileEditing : public SpinEditorTest, public ::testing::WithParamInterface<TEditorType> {};

TEST_P(FreedWhileEditing, TheGridGoesQuietly)
{
    UseEditor(GetParam());
    OpenAt(1, u"12");
    ASSERT_TRUE(grid->EditMode());
    ASSERT_FALSE(grid->Focused()) << "the special editor holds the focus";
    delete grid;
    grid = nullptr;
    h.ProcessMessages();
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreedWhileEditing, ::testing::Values(edCheckBox, edComboList, edSpinEdit),
                         [](const auto& I) { return Utf8(EditorTypeNames[I.param]); });

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// Every family opened on outside text and committed unchanged twice: the first commit settles
// the value, the second keeps it (what the fuzz target checks on random text).
TEST_F(SpinEditorTest, ASecondUnchangedCommitKeepsWhatTheFirstStored)
{
    grid->OnGetEditorProp = [this](TObject*, Integer ACol, Integer) {
        if (ACol != 3) return;
        grid->ClearComboString();
        for (const char16_t* item : {u"Default", u"12", u""}) grid->AddComboString(item);
    };
    const std::vector<String> texts{u"12abc",      u"",         u"  ",          u"-",
                                    u"1,5",        u"1e400",    u"99999999999", u"Default",
                                    u"31.12.2024", u"25:61:61", u"<b>x</b>",    String(300, u'9')};
    for (const TEditorType type :
         {edComboEdit, edComboList, edSpinEdit, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit, edCheckBox}) {
        UseEditor(type);
        for (const String& text : texts) {
            SCOPED_TRACE(Utf8(EditorTypeNames[type]) + " on '" + Utf8(text) + "'");
            OpenAt(1, text);
            ASSERT_TRUE(grid->EditMode());
            grid->HideInplaceEdit();
            h.ProcessMessages();
            const String once = grid->GetCellEx(3, 1);
            OpenAt(1, once);
            grid->HideInplaceEdit();
            h.ProcessMessages();
            EXPECT_EQ(Utf8(grid->GetCellEx(3, 1)), Utf8(once));
        }
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// Clearing the cells takes a merge and the cells' own settings from under an open editor: the
// old code left the spin editor showing over the merge that was gone (and, scrolled, away from
// the cell altogether). The edit ends first; clearing only the texts leaves it open.
TEST_F(SpinEditorTest, ClearingTheEditedCellsPropertiesEndsTheEdit)
{
    UseEditor(edSpinEdit);
    struct Case {
        const char* What;
        std::function<void()> Clear;
        bool Ends;
    };
    const Case cases[] = {
        {"the whole grid", [&] { grid->Clear(); }, true},
        {"the merge's base alone", [&] { grid->ClearRect(3, 1, 3, 1); }, true},
        {"the row", [&] { grid->ClearRows(1, 1); }, true},
        {"another row", [&] { grid->ClearRows(4, 1); }, false},
        {"the texts alone",
         [&] {
             grid->ClearTextOnly = true;
             grid->Clear();
             grid->ClearTextOnly = false;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (!grid->IsMergedCell(3, 1)) grid->MergeCells(3, 1, 2, 2);
        OpenAt(1, u"5");
        ASSERT_TRUE(Spin()->Visible());
        c.Clear();
        h.ProcessMessages();
        EXPECT_EQ(Spin()->Visible(), !c.Ends);
        if (Spin()->Visible()) {
            // The merge is still there, and the editor over it.
            const TRect cell = grid->CellRect(3, 1);
            EXPECT_EQ(Spin()->BoundsRect(), (TRect{cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1}));
        }
        h.Press(VK_ESCAPE);
        h.ProcessMessages();
    }
}

}  // namespace
}  // namespace gw::test
