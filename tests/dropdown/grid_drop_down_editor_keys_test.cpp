// The grid's drop-down editors at work: how they open (a click, a typed character, the direct
// drop), the editing keys with validation, goTabs and the advance settings, and the grid's style
// and tones handed to the editors that exist.
#include "grid_drop_down_editors_fixture.h"

#include "platform/ui/message_records.h"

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
    for (TEditorType type : {edMemoDropDown, edDetailDropDown, edCalculatorDropDown}) {
        SCOPED_TRACE(std::to_string(type));
        grid->FocusCell(ColumnOf(type), 2);
        h.ProcessMessages();
        h.Log.Clear();
        h.Type(u"7");
        h.ProcessMessages();
        TExtCustomDropDown& editor = Control(type);
        EXPECT_TRUE(editor.Visible());
        EXPECT_TRUE(editor.Focused());
        EXPECT_EQ(Utf8(editor.Text()).substr(0, 1), "7") << "the character reached the editor";
        const std::string cell = std::to_string(ColumnOf(type)) + ",2";
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_FALSE(editor.Visible());
        EXPECT_EQ(Cell(type, 2).substr(0, 1), "7");
        // The grid hears the character first, as the key that starts the edit; the editor passes
        // it on again when it arrives there.
        EXPECT_TRUE(InOrder(h.Log.Items(), {"grid keypress 7", "editor prop " + cell, "editor keypress 7",
                                            "change " + cell + " 7*", "editing done", "edit cell done " + cell}))
            << ::testing::PrintToString(h.Log.Items());
    }
}

// A left click that opens a memo, track bar or calculator puts the caret under the pointer.
TEST_F(GridDropDownEditorKeysTest, AClickThatOpensTheEditorPutsTheCaretUnderThePointer)
{
    grid->MouseActions()->DirectEdit = true;
    grid->MouseActions()->CaretPositioning = true;
    GridEditors::TrackbarDropDown(*grid)->SetMax(100000);
    grid->SetCellEx(ColumnOf(edMemoDropDown), 2, u"abcdefgh");
    grid->SetCellEx(ColumnOf(edTrackbarDropDown), 2, u"12345");
    grid->SetCellEx(ColumnOf(edCalculatorDropDown), 2, u"12345");
    for (TEditorType type : {edMemoDropDown, edTrackbarDropDown, edCalculatorDropDown}) {
        SCOPED_TRACE(std::to_string(type));
        const TRect r = grid->CellRect(ColumnOf(type), 2);
        const TPoint at{r.Left + 30, (r.Top + r.Bottom) / 2};
        h.Click(grid, at);
        h.ProcessMessages();
        TExtCustomDropDown& editor = Control(type);
        ASSERT_TRUE(editor.Visible());
        const TPoint p = editor.ScreenToClient(grid->ClientToScreen(at));
        const Integer expected = Integer(editor.Perform(EM_CHARFROMPOS, 0, PointToLParam(p)) & 0xFFFF);
        EXPECT_GT(expected, 0);
        EXPECT_EQ(editor.SelStart(), expected);
        EXPECT_EQ(editor.SelLength(), 0);
        grid->HideInplaceEdit();
    }
}

TEST_F(GridDropDownEditorKeysTest, TheDirectDropOpensThePopUpWhichTakesTheFocusWithoutEndingTheEdit)
{
    LogEvents();
    grid->MouseActions()->DirectComboDrop = true;
    for (TEditorType type : {edMemoDropDown, edDetailDropDown, edColorPickerDropDown, edExtGridDropDown}) {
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
        grid->HideInplaceEdit();
        h.ProcessMessages();
        EXPECT_FALSE(editor.Visible());
        EXPECT_FALSE(editor.DropDownForm()->Visible()) << "the pop-up closes with the edit";
        EXPECT_TRUE(grid->Focused()) << "the grid takes the focus the pop-up had";
        h.Log.Clear();
    }
}

// The editing keys on a detail cell (and the colour picker's own set), with and without
// validation, goTabs and the advance on Enter: the cell, the current cell, whether the editor
// is still open, whether a Tab went on to the grid.
TEST_F(GridDropDownEditorKeysTest, TheEditingKeysCommitMoveOrKeepTheEditorOpen)
{
    FillLists();
    struct Case {
        const char* Name;
        TEditorType Type;
        bool Open;
        Word Key;
        TShiftState Shift;
        bool Refuse;
        bool Tabs;
        bool Advance;
        std::string Stored;
        std::string Current;
        bool StillOpen;
        bool TabPosted;
    };
    // The detail cell (4,2) holds "Alpha" and is changed to "Gamma" before the key.
    const Case cases[] = {
        {"Enter commits", edDetailDropDown, false, VK_RETURN, 0, false, false, false, "Gamma", "4,2", false, 0},
        {"Enter advances", edDetailDropDown, false, VK_RETURN, 0, false, false, true, "Gamma", "5,2", true, 0},
        {"Enter refused", edDetailDropDown, false, VK_RETURN, 0, true, false, true, "Alpha", "4,2", true, 0},
        {"Down commits and moves", edDetailDropDown, false, VK_DOWN, 0, false, false, false, "Gamma", "4,3", false, 0},
        {"Up commits and moves", edDetailDropDown, false, VK_UP, 0, false, false, false, "Gamma", "4,1", false, 0},
        {"Down refused", edDetailDropDown, false, VK_DOWN, 0, true, false, false, "Alpha", "4,2", true, 0},
        {"Alt+Down opens", edDetailDropDown, false, VK_DOWN, ssAlt, false, false, false, "Alpha", "4,2", true, 0},
        {"End stays", edDetailDropDown, false, VK_END, 0, false, false, false, "Alpha", "4,2", true, 0},
        {"Page Down ends", edDetailDropDown, false, VK_NEXT, 0, false, false, false, "Gamma", "4,2", false, 0},
        {"Tab with goTabs", edDetailDropDown, false, VK_TAB, 0, false, true, false, "Gamma", "5,2", false, 0},
        {"Shift+Tab with goTabs", edDetailDropDown, false, VK_TAB, ssShift, false, true, false, "Gamma", "3,2", false,
         0},
        {"Tab refused", edDetailDropDown, false, VK_TAB, 0, true, true, false, "Alpha", "4,2", true, 0},
        {"Tab posted without goTabs", edDetailDropDown, false, VK_TAB, 0, false, false, false, "Gamma", "4,2", false,
         1},
        {"open Enter", edDetailDropDown, true, VK_RETURN, 0, false, false, false, "Gamma", "4,2", false, 0},
        {"open Down ends", edDetailDropDown, true, VK_DOWN, 0, false, false, false, "Gamma", "4,2", false, 0},
        {"colour closed Down", edColorPickerDropDown, false, VK_DOWN, 0, false, false, false, "colour", "6,3", false,
         0},
        {"colour open Down", edColorPickerDropDown, true, VK_DOWN, 0, false, false, false, "", "6,2", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetCellEx(ColumnOf(c.Type), 2, c.Type == edDetailDropDown ? u"Alpha" : u"");
        grid->SetOptions(c.Tabs ? grid->Options() | goTabs : grid->Options() & ~TGridOptions(goTabs));
        grid->Navigation()->AdvanceOnEnter = c.Advance;
        grid->Navigation()->AdvanceAutoEdit = c.Advance;
        // A validator (refusing or not) makes the editor want Tab as goTabs does.
        grid->OnCellValidate = [&c](TObject*, Integer, Integer, String& Value, bool& Valid) {
            if (!c.Refuse) return;
            Value = u"Alpha";
            Valid = false;
        };
        // An edit elsewhere first, as a user's would be: the edit of the cell compares with its
        // own text, not with what the case before left.
        Open(c.Type, 4);
        grid->HideInplaceEdit();
        Open(c.Type, 2);
        TExtCustomDropDown& editor = Control(c.Type);
        if (c.Type == edDetailDropDown) editor.SetText(u"Gamma");
        if (c.Open) editor.ShowDropDown();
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
        if (c.Refuse && c.Key == VK_RETURN) {
            EXPECT_EQ(Utf8(editor.Text()), "Alpha");
            EXPECT_EQ(editor.SelLength(), 5) << "the validator's text all selected";
        }
        if (c.Refuse && c.Key == VK_TAB) EXPECT_EQ(editor.SelStart(), 5) << "the caret at the end";
        grid->OnCellValidate = nullptr;
        grid->SetFocus();
        editor.HideDropDown(true);
        grid->HideInplaceEdit();
        h.ProcessMessages();
    }
}

TEST_F(GridDropDownEditorKeysTest, TheCalculatorCompletesItsPendingSumBeforeEnterCommits)
{
    grid->FocusCell(ColumnOf(edCalculatorDropDown), 2);
    h.ProcessMessages();
    Open(edCalculatorDropDown, 2);
    TGridCalculatorDropDown& calc = *GridEditors::CalculatorDropDown(*grid);
    calc.ShowDropDown();
    for (const char16_t* key : {u"2", u"+", u"3"}) h.Type(key);
    h.ProcessMessages();
    calc.HideDropDown(false);
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(StrToFloatDef(grid->GetCellEx(ColumnOf(edCalculatorDropDown), 2), 0), 5.0);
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
