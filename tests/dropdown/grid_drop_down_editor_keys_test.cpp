// The grid's drop-down editors at work: how they open (a click, a typed character, the direct
// drop), the editing keys with validation, goTabs and the advance settings, and the grid's style
// and tones handed to the editors that exist.
#include "grid_drop_down_editors_fixture.h"

#include "platform/ui/message_records.h"

#include <functional>

namespace gw::test {
namespace {

std::string CellName(Integer c, Integer r) { return std::to_string(c) + "," + std::to_string(r); }

// Whether the log holds these events in this order (others may come between); an event ending
// in "*" matches any event it begins.
bool InOrder(const std::vector<std::string>& Log, const std::vector<std::string>& Events)
{
    size_t at = 0;
    for (const std::string& e : Log) {
        if (at == Events.size()) break;
        const std::string& want = Events[at];
        const bool prefix = !want.empty() && want.back() == '*';
        if (prefix ? e.rfind(want.substr(0, want.size() - 1), 0) == 0 : e == want) ++at;
    }
    return at == Events.size();
}

class GridDropDownEditorKeysTest : public GridDropDownEditorsTest {
protected:
    void LogEvents()
    {
        grid->OnGetEditorProp = [this](TObject*, Integer c, Integer r) { h.Log.Add("editor prop " + CellName(c, r)); };
        grid->OnEditChange = [this](TObject*, Integer c, Integer r, const String& v) {
            h.Log.Add("change " + CellName(c, r) + " " + Utf8(v));
        };
        grid->OnEditingDone = [this](TObject*) { h.Log.Add("editing done"); };
        grid->OnEditCellDone = [this](TObject*, Integer c, Integer r) { h.Log.Add("edit cell done " + CellName(c, r)); };
        grid->OnKeyPress = [this](TObject* Sender, Char& Key) {
            h.Log.Add(std::string(Sender == grid ? "grid" : "editor") + " keypress " + Utf8(String(1, Key)));
        };
    }
};

TEST_F(GridDropDownEditorKeysTest, ATypedCharacterOpensTheEditorAndBecomesItsFirstInput)
{
    LogEvents();
    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) {
        const auto type = static_cast<TEditorType>(t);
        SCOPED_TRACE(std::to_string(type));
        // The colour and image pickers have no text editor: the character reaches them and they
        // drop it, as they drop every typed character.
        const bool typing = type != edColorPickerDropDown && type != edImagePickerDropDown;
        TExtCustomDropDown& editor = dynamic_cast<TExtCustomDropDown&>(grid->DropDownEditor(type)->Control());
        const TWndMethod own = editor.WindowProc;
        editor.WindowProc = [this, own](TMessage& M) {
            if (M.Msg == WM_CHAR) h.Log.Add("editor char " + Utf8(String(1, Char(M.WParam))));
            own(M);
        };
        grid->FocusCell(ColumnOf(type), 2);
        h.ProcessMessages();
        h.Log.Clear();
        h.Type(u"7");
        h.ProcessMessages();
        EXPECT_TRUE(editor.Visible());
        EXPECT_TRUE(editor.Focused());
        EXPECT_TRUE(grid->EditMode());
        const std::string cell = std::to_string(ColumnOf(type)) + ",2";
        // The grid hears the character first, as the key that starts the edit; the editor's
        // window then takes it as its first input, and a typing editor passes it on again.
        EXPECT_TRUE(InOrder(h.Log.Items(), {"grid keypress 7", "editor prop " + cell, "editor char 7"}))
            << ::testing::PrintToString(h.Log.Items());
        if (typing) {
            EXPECT_EQ(Utf8(editor.Text()).substr(0, 1), "7") << "the character reached the editor";
            h.Press(VK_RETURN);
            h.ProcessMessages();
            EXPECT_FALSE(editor.Visible());
            EXPECT_EQ(Cell(type, 2).substr(0, 1), "7");
            EXPECT_TRUE(InOrder(h.Log.Items(), {"editor char 7", "editor keypress 7", "change " + cell + " 7*",
                                                "editing done", "edit cell done " + cell}))
                << ::testing::PrintToString(h.Log.Items());
        } else {
            EXPECT_FALSE(h.Log.Contains("editor keypress 7"));
            h.Press(VK_ESCAPE);
            h.ProcessMessages();
            EXPECT_FALSE(editor.Visible());
            EXPECT_EQ(Cell(type, 2), "");
        }
        editor.WindowProc = own;
    }
}

// A left click that opens a memo, track bar or calculator puts the caret under the pointer; the
// six others keep the selection their opening leaves, the one F2 gives.
TEST_F(GridDropDownEditorKeysTest, AClickThatOpensTheEditorPutsTheCaretUnderThePointer)
{
    LogEvents();
    FillLists();
    grid->MouseActions()->DirectEdit = true;
    grid->MouseActions()->CaretPositioning = true;
    GridEditors::TrackbarDropDown(*grid)->SetMax(100000);
    const char16_t* texts[Columns] = {u"12345", u"abcdefgh", u"12345", u"10:30:15", u"abcdefgh",
                                      u"abcdefgh", u"", u"", u"abcdefgh"};
    for (Integer c = 0; c < Columns; ++c) grid->SetCellEx(c, 2, texts[c]);
    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) {
        const auto type = static_cast<TEditorType>(t);
        SCOPED_TRACE(std::to_string(type));
        const bool caretUnder = type == edMemoDropDown || type == edTrackbarDropDown || type == edCalculatorDropDown;
        TExtCustomDropDown& editor = dynamic_cast<TExtCustomDropDown&>(grid->DropDownEditor(type)->Control());
        editor.OnEnter = [this](TObject*) { h.Log.Add("editor enter"); };
        grid->FocusCell(ColumnOf(type), 2);
        h.Press(VK_F2);
        ASSERT_TRUE(editor.Visible());
        const Integer keyStart = editor.SelStart(), keyLength = editor.SelLength();
        grid->HideInplaceEdit();
        grid->FocusCell(0, 1);
        h.ProcessMessages();
        h.Log.Clear();

        const TRect r = grid->CellRect(ColumnOf(type), 2);
        const TPoint at{r.Left + 30, (r.Top + r.Bottom) / 2};
        h.Click(grid, at);
        h.ProcessMessages();
        ASSERT_TRUE(editor.Visible());
        const std::string cell = std::to_string(ColumnOf(type)) + ",2";
        EXPECT_TRUE(InOrder(h.Log.Items(), {"editor prop " + cell, "editor enter"}))
            << ::testing::PrintToString(h.Log.Items());
        EXPECT_FALSE(h.Log.Contains("editing done"));
        const TPoint p = editor.ScreenToClient(grid->ClientToScreen(at));
        const Integer under = Integer(editor.Perform(EM_CHARFROMPOS, 0, PointToLParam(p)) & 0xFFFF);
        if (caretUnder) {
            EXPECT_GT(under, 0);
            EXPECT_EQ(editor.SelStart(), under);
            EXPECT_EQ(editor.SelLength(), 0);
        } else {
            EXPECT_EQ(editor.SelStart(), keyStart);
            EXPECT_EQ(editor.SelLength(), keyLength);
        }
        grid->HideInplaceEdit();
        h.ProcessMessages();
    }
}

TEST_F(GridDropDownEditorKeysTest, TheDirectDropOpensThePopUpWhichTakesTheFocusWithoutEndingTheEdit)
{
    LogEvents();
    FillLists();
    grid->MouseActions()->DirectComboDrop = true;
    grid->SetCellEx(ColumnOf(edMemoDropDown), 2, u"first\r\nsecond");
    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) {
        const auto type = static_cast<TEditorType>(t);
        SCOPED_TRACE(std::to_string(type));
        grid->DropDownEditor(type);
        Control(type).OnBeforeDropDown = [this](TObject*) { h.Log.Add("pop-up"); };
        Open(type, 2);
        TExtCustomDropDown& editor = Control(type);
        const std::string cell = std::to_string(ColumnOf(type)) + ",2";
        EXPECT_TRUE(InOrder(h.Log.Items(), {"editor prop " + cell, "pop-up"})) << ::testing::PrintToString(h.Log.Items());
        EXPECT_TRUE(editor.DroppedDown());
        EXPECT_TRUE(editor.DropDownForm()->Visible());
        EXPECT_TRUE(grid->EditMode()) << "the pop-up's focus does not end the edit";
        EXPECT_TRUE(editor.Visible());
        EXPECT_FALSE(h.Log.Contains("editing done"));
        if (type == edMemoDropDown) {
            EXPECT_EQ(editor.SelStart(), 0) << "the memo's selection collapsed to the start after the drop";
            EXPECT_EQ(editor.SelLength(), 0);
        }
        grid->HideInplaceEdit();
        h.ProcessMessages();
        EXPECT_FALSE(editor.Visible());
        EXPECT_FALSE(editor.DropDownForm()->Visible()) << "the pop-up closes with the edit";
        EXPECT_TRUE(grid->Focused()) << "the grid takes the focus the pop-up had";
        h.Log.Clear();
    }
}

// The editing keys, the pop-up closed or open (a choice made in it or not), with no validator, an
// accepting or a refusing one, with and without goTabs and the advance settings: the cell, the
// current cell, whether the editor is still open, whether a Tab went on to the form. What the
// validator passes is what the cell holds; what it refuses stays in the editor.
TEST_F(GridDropDownEditorKeysTest, TheEditingKeysCommitMoveOrKeepTheEditorOpen)
{
    FillLists();
    // vRefuse puts its own text in place of the value, vRefuseAsIs refuses the value as it is.
    enum TValidator { vNone, vAccept, vRefuse, vRefuseAsIs };
    enum TAdvance { aNone = 0, aOnEnter = 1, aAutoEdit = 2, aBoth = 3 };
    // What the user does in the open pop-up before the key: nothing, a Down there, or a click on
    // the pop-up grid's header row (which makes the grid's row the choice its close takes).
    enum TChoice { chNone, chDown, chHeaderClick };
    struct Case {
        const char* Name;
        TEditorType Type;
        bool Open;
        Word Key;
        TShiftState Shift;
        TValidator Validator;
        bool Tabs;
        Integer Advance;
        std::string Stored;
        std::string Current;
        bool StillOpen;
        bool TabPosted;
        // The cell's text before the edit, where not the type's usual one.
        const char16_t* Initial = nullptr;
        TChoice Choice = chNone;
    };
    // The detail cell (4,2) holds "Alpha" and is changed to "Gamma" before the key; the memo
    // cell (1,2) holds "abc", the two list cells "Banana"; the other cells are empty. "colour"
    // stands for the colour's text.
    const Case cases[] = {
        {"Enter commits", edDetailDropDown, false, VK_RETURN, 0, vAccept, false, aNone, "Gamma", "4,2", false, 0},
        {"Enter advances", edDetailDropDown, false, VK_RETURN, 0, vAccept, false, aBoth, "Gamma", "5,2", true, 0},
        {"Enter advances, no auto edit", edDetailDropDown, false, VK_RETURN, 0, vAccept, false, aOnEnter, "Gamma",
         "5,2", false, 0},
        {"auto edit alone stays", edDetailDropDown, false, VK_RETURN, 0, vAccept, false, aAutoEdit, "Gamma", "4,2",
         false, 0},
        {"Enter refused", edDetailDropDown, false, VK_RETURN, 0, vRefuse, false, aBoth, "Alpha", "4,2", true, 0},
        {"Down commits and moves", edDetailDropDown, false, VK_DOWN, 0, vAccept, false, aNone, "Gamma", "4,3", false,
         0},
        {"Up commits and moves", edDetailDropDown, false, VK_UP, 0, vAccept, false, aNone, "Gamma", "4,1", false, 0},
        {"Down refused", edDetailDropDown, false, VK_DOWN, 0, vRefuse, false, aNone, "Alpha", "4,2", true, 0},
        {"Alt+Down opens", edDetailDropDown, false, VK_DOWN, ssAlt, vAccept, false, aNone, "Alpha", "4,2", true, 0},
        {"End stays", edDetailDropDown, false, VK_END, 0, vAccept, false, aNone, "Alpha", "4,2", true, 0},
        {"Page Down ends", edDetailDropDown, false, VK_NEXT, 0, vAccept, false, aNone, "Gamma", "4,2", false, 0},
        {"Page Up ends", edDetailDropDown, false, VK_PRIOR, 0, vAccept, false, aNone, "Gamma", "4,2", false, 0},
        // Every key that ends the edit is judged as Enter is: a refusal keeps the editor open.
        {"Page Down refused", edDetailDropDown, false, VK_NEXT, 0, vRefuse, false, aNone, "Alpha", "4,2", true, 0},
        {"Page Up refused", edDetailDropDown, false, VK_PRIOR, 0, vRefuse, false, aNone, "Alpha", "4,2", true, 0},
        {"open End refused", edDetailDropDown, true, VK_END, 0, vRefuse, false, aNone, "Alpha", "4,2", true, 0},
        {"Esc drops the edit", edDetailDropDown, false, VK_ESCAPE, 0, vAccept, false, aBoth, "Alpha", "4,2", false, 0},
        {"Tab with goTabs", edDetailDropDown, false, VK_TAB, 0, vAccept, true, aNone, "Gamma", "5,2", false, 0},
        {"Shift+Tab with goTabs", edDetailDropDown, false, VK_TAB, ssShift, vAccept, true, aNone, "Gamma", "3,2", false,
         0},
        {"Tab refused", edDetailDropDown, false, VK_TAB, 0, vRefuse, true, aNone, "Alpha", "4,2", true, 0},
        {"Tab posted without goTabs", edDetailDropDown, false, VK_TAB, 0, vAccept, false, aNone, "Gamma", "4,2", false,
         1},
        // Nobody wants Tab: the form takes it and moves the focus on, which ends the edit.
        {"Tab unclaimed", edDetailDropDown, false, VK_TAB, 0, vNone, false, aNone, "Gamma", "4,2", false, 1},
        {"open Enter", edDetailDropDown, true, VK_RETURN, 0, vAccept, false, aNone, "Gamma", "4,2", false, 0},
        {"open Down ends", edDetailDropDown, true, VK_DOWN, 0, vAccept, false, aNone, "Gamma", "4,2", false, 0},
        {"open Esc drops the edit", edDetailDropDown, true, VK_ESCAPE, 0, vAccept, false, aNone, "Alpha", "4,2", false,
         0},
        // Tab in the open pop-up is the editor's as it is in the edit.
        {"open Tab with goTabs", edDetailDropDown, true, VK_TAB, 0, vNone, true, aNone, "Gamma", "5,2", false, 0},
        {"open Tab refused", edDetailDropDown, true, VK_TAB, 0, vRefuse, true, aNone, "Alpha", "4,2", true, 0},
        {"open Tab posted without goTabs", edDetailDropDown, true, VK_TAB, 0, vAccept, false, aNone, "Gamma", "4,2",
         false, 1},
        {"memo open Tab with goTabs", edMemoDropDown, true, VK_TAB, 0, vNone, true, aNone, "abc", "2,2", false, 0},
        {"track bar open Tab with goTabs", edTrackbarDropDown, true, VK_TAB, 0, vNone, true, aNone, "0", "1,2", false,
         0},
        {"list open Tab with goTabs", edGridDropDown, true, VK_TAB, 0, vNone, true, aNone, "Banana", "6,2", false, 0},
        {"grid open Shift+Tab with goTabs", edExtGridDropDown, true, VK_TAB, ssShift, vNone, true, aNone, "Banana",
         "7,2", false, 0},
        {"image open Tab with goTabs", edImagePickerDropDown, true, VK_TAB, 0, vNone, true, aNone, "", "8,2", false, 0},
        {"memo Down commits its lines", edMemoDropDown, false, VK_DOWN, 0, vNone, false, aNone, "abc", "1,3", false, 0},
        {"track bar Enter", edTrackbarDropDown, false, VK_RETURN, 0, vNone, false, aNone, "0", "0,2", false, 0},
        {"colour closed Down", edColorPickerDropDown, false, VK_DOWN, 0, vAccept, false, aNone, "colour", "6,3", false,
         0},
        {"colour open Down", edColorPickerDropDown, true, VK_DOWN, 0, vAccept, false, aNone, "", "6,2", true, 0},
        {"colour closed Enter", edColorPickerDropDown, false, VK_RETURN, 0, vNone, false, aNone, "colour", "6,2", false,
         0},
        {"colour open Enter", edColorPickerDropDown, true, VK_RETURN, 0, vNone, false, aNone, "colour", "6,2", false,
         0},
        {"colour closed Tab with goTabs", edColorPickerDropDown, false, VK_TAB, 0, vNone, true, aNone, "colour", "7,2",
         false, 0},
        {"colour open Tab with goTabs", edColorPickerDropDown, true, VK_TAB, 0, vNone, true, aNone, "colour", "7,2",
         false, 0},
        {"colour open Esc drops the edit", edColorPickerDropDown, true, VK_ESCAPE, 0, vNone, false, aNone, "", "6,2",
         false, 0},
        {"image Down commits and moves", edImagePickerDropDown, false, VK_DOWN, 0, vNone, false, aNone, "", "7,3",
         false, 0},
        {"image Tab with goTabs", edImagePickerDropDown, false, VK_TAB, 0, vNone, true, aNone, "", "8,2", false, 0},
        // A key that ends the edit with the pop-up open takes the pop-up's choice first: the
        // validator sees it, and a refused choice stays in the editor. On an empty cell the
        // list's choice is its first row, "Apple".
        {"list open Enter validates the choice", edGridDropDown, true, VK_RETURN, 0, vRefuseAsIs, false, aBoth, "",
         "5,2", true, 0, u""},
        {"list open Enter stores the validated choice", edGridDropDown, true, VK_RETURN, 0, vAccept, false, aOnEnter,
         "Apple", "6,2", false, 0, u""},
        {"list open Tab validates the choice", edGridDropDown, true, VK_TAB, 0, vRefuseAsIs, true, aNone, "", "5,2",
         true, 0, u""},
        {"list choice by Down, Enter", edGridDropDown, true, VK_RETURN, 0, vAccept, false, aNone, "Cherry", "5,2",
         false, 0, nullptr, chDown},
        {"grid header click, open Enter validates its row", edExtGridDropDown, true, VK_RETURN, 0, vRefuseAsIs, false,
         aNone, "", "8,2", true, 0, u"", chHeaderClick},
        {"grid choice by Down, Enter", edExtGridDropDown, true, VK_RETURN, 0, vAccept, false, aNone, "Cherry", "8,2",
         false, 0, nullptr, chDown},
        // The colour picker's value is the colour's text, the unchanged memo's the cell's text.
        {"colour choice by Down, Enter validates it", edColorPickerDropDown, true, VK_RETURN, 0, vRefuseAsIs, false,
         aNone, "", "6,2", true, 0, nullptr, chDown},
        {"colour choice by Down, Enter stores it", edColorPickerDropDown, true, VK_RETURN, 0, vAccept, false, aNone,
         "colour", "6,2", false, 0, nullptr, chDown},
        {"memo Enter validates its lines", edMemoDropDown, false, VK_RETURN, 0, vAccept, false, aNone, "abc", "1,2",
         false, 0},
        // An empty time cell left as it opened stays empty: the mask's blanks are no time.
        {"time Enter on an empty cell", edTimePickerDropDown, false, VK_RETURN, 0, vAccept, false, aNone, "", "3,2",
         false, 0},
        {"time open Tab on an empty cell", edTimePickerDropDown, true, VK_TAB, 0, vNone, true, aNone, "", "4,2", false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const char16_t* initial = c.Initial                                                    ? c.Initial
                                  : c.Type == edDetailDropDown                                 ? u"Alpha"
                                  : c.Type == edMemoDropDown                                 ? u"abc"
                                  : c.Type == edGridDropDown || c.Type == edExtGridDropDown ? u"Banana"
                                                                                             : u"";
        grid->SetCellEx(ColumnOf(c.Type), 2, initial);
        grid->SetOptions(c.Tabs ? grid->Options() | goTabs : grid->Options() & ~TGridOptions(goTabs));
        grid->Navigation()->AdvanceOnEnter = (c.Advance & aOnEnter) != 0;
        grid->Navigation()->AdvanceAutoEdit = (c.Advance & aAutoEdit) != 0;
        // A validator (refusing or not) makes the editor want Tab as goTabs does.
        std::vector<String> seen;
        if (c.Validator == vNone) {
            grid->OnCellValidate = nullptr;
        } else {
            grid->OnCellValidate = [&c, &seen](TObject*, Integer, Integer, String& Value, bool& Valid) {
                seen.push_back(Value);
                if (c.Validator == vAccept) return;
                if (c.Validator == vRefuse) Value = u"Alpha";
                Valid = false;
            };
        }
        // An edit elsewhere first, as a user's would be: the edit of the cell compares with its
        // own text, not with what the case before left.
        Open(c.Type, 4);
        grid->HideInplaceEdit();
        // The pop-up grid's row where its first opening finds it: the opening moves no row, and
        // the row goes into the editor only when the pop-up closes.
        if (c.Choice == chHeaderClick) GridEditors::ExtGridDropDown(*grid)->Grid()->SetRow(1);
        Open(c.Type, 2);
        TExtCustomDropDown& editor = Control(c.Type);
        if (c.Type == edDetailDropDown) editor.SetText(u"Gamma");
        if (c.Open) editor.ShowDropDown();
        h.ProcessMessages();
        if (c.Choice == chDown) h.Press(VK_DOWN);
        if (c.Choice == chHeaderClick) {
            TExtStringGrid& popUpGrid = *GridEditors::ExtGridDropDown(*grid)->Grid();
            const TRect header = popUpGrid.CellRect(0, 0);
            h.Click(&popUpGrid, TPoint{(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2});
        }
        h.ProcessMessages();
        ASSERT_EQ(editor.DroppedDown(), c.Open) << "the pop-up as the case has it before the key";
        seen.clear();
        h.Press(c.Key, c.Shift);
        h.ProcessMessages();
        const std::string stored = Cell(c.Type, 2);
        if (c.Stored == "colour")
            EXPECT_EQ(grid->GetCellEx(ColumnOf(c.Type), 2), GridEditors::ColorPickerDropDown(*grid)->SelectedColorText());
        else
            EXPECT_EQ(stored, c.Stored);
        EXPECT_EQ(CellName(grid->Col(), grid->GetRowEx()), c.Current);
        EXPECT_EQ(grid->EditMode(), c.StillOpen);
        // Without goTabs the grid leaves the posted Tab to the form, which moves on.
        EXPECT_EQ(next->Focused(), c.TabPosted);
        if (!c.StillOpen && !c.TabPosted) EXPECT_TRUE(grid->Focused()) << "the grid has the focus back";
        if (c.Validator == vRefuse && c.Key == VK_RETURN) {
            EXPECT_EQ(Utf8(editor.Text()), "Alpha");
            EXPECT_EQ(editor.SelLength(), 5) << "the validator's text all selected";
        }
        if (c.Validator == vRefuse && c.Key == VK_TAB) EXPECT_EQ(editor.SelStart(), 5) << "the caret at the end";
        if (c.Validator == vAccept && !seen.empty())
            EXPECT_EQ(Utf8(seen.back()), stored) << "the cell holds what passed";
        if (c.Validator == vRefuseAsIs) {
            const String refused = seen.empty() ? String() : seen.back();
            EXPECT_NE(Utf8(refused), "") << "the validator saw the pop-up's choice";
            EXPECT_EQ(editor.Text(), refused) << "the refused value stays in the editor";
            EXPECT_FALSE(editor.DroppedDown());
        }
        grid->OnCellValidate = nullptr;
        grid->SetFocus();
        editor.HideDropDown(true);
        grid->HideInplaceEdit();
        h.ProcessMessages();
    }
}

// The keys an editor claims from the form's dialog handling: Tab while the grid wants it (goTabs
// or either validation handler), and the track bar and colour editors Enter and Esc as well.
TEST_F(GridDropDownEditorKeysTest, EachEditorClaimsTabWhileTheGridWantsItAndSomeEnterAndEsc)
{
    const std::vector<std::pair<const char*, std::function<void()>>> wants = {
        {"nothing", [] {}},
        {"goTabs", [this] { grid->SetOptions(grid->Options() | goTabs); }},
        {"a validator", [this] { grid->OnCellValidate = [](TObject*, Integer, Integer, String&, bool&) {}; }},
        {"a wide validator", [this] { grid->OnCellValidateWide = [](TObject*, Integer, Integer, String&, bool&) {}; }},
    };
    for (const auto& [how, set] : wants) {
        grid->SetOptions(grid->Options() & ~TGridOptions(goTabs));
        grid->OnCellValidate = nullptr;
        grid->OnCellValidateWide = nullptr;
        set();
        const bool tab = std::string(how) != "nothing";
        for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) {
            const auto type = static_cast<TEditorType>(t);
            SCOPED_TRACE(std::string(how) + ", type " + std::to_string(t));
            TWinControl& editor = grid->DropDownEditor(type)->Control();
            const bool enterAndEsc = type == edTrackbarDropDown || type == edColorPickerDropDown;
            EXPECT_EQ(editor.Perform(CM_WANTSPECIALKEY, VK_TAB, 0) != 0, tab);
            EXPECT_EQ(editor.Perform(CM_WANTSPECIALKEY, VK_RETURN, 0) != 0, enterAndEsc);
            EXPECT_EQ(editor.Perform(CM_WANTSPECIALKEY, VK_ESCAPE, 0) != 0, enterAndEsc);
            h.ProcessMessages();
        }
    }
}

// A calculation in a calculator cell is the cell's own: whichever way its edit ends, the cell takes
// the result of a pending sum (or, after Esc, keeps its text), and nothing of it is left pending
// for the next cell's edit.
TEST_F(GridDropDownEditorKeysTest, ACalculatorCellTakesItsPendingSumAndLeavesNothingPending)
{
    const Integer column = ColumnOf(edCalculatorDropDown);
    const struct {
        const char* Name;
        bool PopUp;  // the keys typed in the open key pad, else in the closed edit
        std::function<void()> End;
        double Stored;
    } cases[] = {
        {"key pad, Enter", true, [this] { h.Press(VK_RETURN); }, 5},
        {"edit, Enter", false, [this] { h.Press(VK_RETURN); }, 5},
        {"edit, a click elsewhere", false, [this] { h.Click(next); }, 5},
        {"edit, the program ends the edit", false, [this] { grid->HideInplaceEdit(); }, 5},
        {"edit, Esc", false, [this] { h.Press(VK_ESCAPE); }, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetCellEx(column, 2, u"9");
        grid->SetCellEx(column, 3, u"7");
        grid->SetFocus();
        Open(edCalculatorDropDown, 2);
        TGridCalculatorDropDown& calc = *GridEditors::CalculatorDropDown(*grid);
        calc.SelectAll();
        if (c.PopUp) calc.ShowDropDown();
        for (const char16_t* key : {u"2", u"+", u"3"}) h.Type(key);
        h.ProcessMessages();
        if (c.PopUp) calc.HideDropDown(false);
        c.End();
        h.ProcessMessages();
        EXPECT_EQ(StrToFloatDef(grid->GetCellEx(column, 2), 0), c.Stored);
        // The next cell's number goes in as it stands: no operator of the last edit adds to it.
        grid->SetFocus();
        Open(edCalculatorDropDown, 3);
        calc.SelectAll();
        h.Type(u"4");
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_EQ(StrToFloatDef(grid->GetCellEx(column, 3), 0), 4.0);
    }
}

// ---- style and tones -----------------------------------------------------------------------------

template <class TEditor>
class TLogged : public TEditor {
public:
    TLogged(TComponent* AOwner, std::vector<std::string>& Log, std::string Name)
        : TEditor(AOwner), m_log(Log), m_name(std::move(Name))
    {
    }
    void SetEditorStyle(TZEQStyle AStyle) override
    {
        m_log.push_back("style " + m_name + " " + std::to_string(AStyle));
        TEditor::SetEditorStyle(AStyle);
    }
    void SetEditorTones(const TColorTones& ATones) override
    {
        m_log.push_back("tones " + m_name);
        TEditor::SetEditorTones(ATones);
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class GridDropDownEditorStyleTest : public GridDropDownEditorsTest {
protected:
    void SetUp() override
    {
        Logged<TGridTrackbarDropDown>(edTrackbarDropDown, "track");
        Logged<TGridMemoDropDown>(edMemoDropDown, "memo");
        Logged<TGridCalculatorDropDown>(edCalculatorDropDown, "calc");
        Logged<TGridTimepickerDropDown>(edTimePickerDropDown, "time");
        Logged<TGridDetailPickerDropDown>(edDetailDropDown, "detail");
        Logged<TGridGridDropDown>(edGridDropDown, "grid");
        Logged<TGridColorDropDown>(edColorPickerDropDown, "colour");
        Logged<TGridImageDropDown>(edImagePickerDropDown, "image");
        Logged<TGridExtGridDropDown>(edExtGridDropDown, "extgrid");
        GridDropDownEditorsTest::SetUp();
    }
    // The program's own editors come back for the other tests.
    void TearDown() override
    {
        GridDropDownEditorsTest::TearDown();
        RegisterGridDropDownEditors();
    }
    template <class TEditor>
    void Logged(TEditorType Type, const char* Name)
    {
        RegisterDropDownEditor(Type, [this, Name](TExtStringGrid& G) -> IGridDropDownEditor* {
            auto* e = new TLogged<TEditor>(&G, log, Name);
            e->SetParent(&G);
            e->SetVisible(false);
            return e;
        });
    }
    std::vector<std::string> log;
};

TEST_F(GridDropDownEditorStyleTest, StyleAndTonesReachTheExistingEditorsInTheirOrderAndMakeNone)
{
    grid->SetComponentStyle(tsOffice2010Blue);
    grid->SetColorTones(TColorTones{});
    EXPECT_TRUE(log.empty());
    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t)
        EXPECT_EQ(grid->ExistingDropDownEditor(static_cast<TEditorType>(t)), nullptr) << "none made by it";

    grid->DropDownEditor(edMemoDropDown);
    grid->DropDownEditor(edColorPickerDropDown);
    grid->SetComponentStyle(tsOffice2010Blue);
    const std::string s = " " + std::to_string(tsOffice2010Blue);
    EXPECT_EQ(log, (std::vector<std::string>{"style colour" + s, "style memo" + s}));
    EXPECT_EQ(grid->ExistingDropDownEditor(edTimePickerDropDown), nullptr);

    for (Integer t = edTrackbarDropDown; t <= edExtGridDropDown; ++t) grid->DropDownEditor(static_cast<TEditorType>(t));
    log.clear();
    grid->SetComponentStyle(tsOffice2007Silver);
    const std::string w = " " + std::to_string(tsOffice2007Silver);
    EXPECT_EQ(log, (std::vector<std::string>{"style colour" + w, "style image" + w, "style grid" + w,
                                             "style detail" + w, "style time" + w, "style calc" + w,
                                             "style memo" + w}));
    log.clear();
    TColorTones tones;
    tones.Background.BrushColor = clWhite;
    grid->SetColorTones(tones);
    EXPECT_EQ(log, (std::vector<std::string>{"tones memo", "tones track", "tones time", "tones calc", "tones grid",
                                             "tones extgrid", "tones detail", "tones colour", "tones image"}));
    log.clear();
    grid->SetLook(glWin7);
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log.front(), "style colour " + std::to_string(tsWindows7)) << "the Look's style";
}

}  // namespace
}  // namespace gw::test
