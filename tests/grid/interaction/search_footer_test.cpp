// The search footer: its layout as a table, the panel the grid lays out from its settings, and
// the search actions driven as a person would on the slaves-table fixture (typing, Enter and
// Ctrl+Enter, the accelerator, highlighting and closing, the last row above the panel).
#include "edit_grid_fixture.h"
#include "grid/foundation/ext_check_box.h"
#include "grid/foundation/grid_button.h"
#include "grid/foundation/search_footer.h"
#include "grid/interaction/search_panel.h"
#include "grid/model/control_look.h"
#include "grid/model/grouping.h"
#include "platform/controls/message_beep.h"
#include "platform/graphics/recording_canvas.h"

#include <functional>

namespace gw::test {
namespace {

// The table checks the layout on its own, without a grid, for a panel 400 wide. From left to right
// the controls form a chain with gaps of 5: the edit ends at 25 + 110 = 135, forward starts at
// 140, backward at 235, highlight at 330 and the match case box at 425. Mirroring turns a left
// edge into 400 - width - left, so the edit goes to 400 - 110 - 25 = 265. The box keeps its left
// edge in both directions and moves up to 330 when the highlight button is hidden.
TEST(SearchPanelLayout, PlacesMirroringAndTheMatchCaseBox)
{
    struct Case {
        const char* Name;
        bool Mirrored, Highlight;
        TSearchPanelPart Part;
        TSearchPanelPlace Place;
    };
    const Case cases[] = {
        {"edit", false, true, spEdit, {25, 6, 110, 0}},
        {"forward", false, true, spForward, {140, 5, 90, 23}},
        {"backward", false, true, spBackward, {235, 5, 90, 23}},
        {"close", false, true, spClose, {5, 7, 14, 14}},
        {"highlight", false, true, spHighlight, {330, 5, 90, 23}},
        {"match case beside the highlight button", false, true, spMatchCase, {425, 8, 0, 0}},
        {"match case in the hidden highlight's place", false, false, spMatchCase, {330, 8, 0, 0}},
        {"mirrored edit", true, true, spEdit, {400 - 110 - 25, 6, 110, 0}},
        {"mirrored forward", true, true, spForward, {400 - 90 - 140, 5, 90, 23}},
        {"mirrored close", true, true, spClose, {400 - 14 - 5, 7, 14, 14}},
        {"mirrored highlight", true, true, spHighlight, {400 - 90 - 330, 5, 90, 23}},
        {"the box is not mirrored", true, false, spMatchCase, {330, 8, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SearchPanelLayout(400, c.Mirrored, c.Highlight)[c.Part], c.Place) << c.Name;
}

// The slaves table with the footer texts every form sets.
class SearchFooterTest : public EditGridTest {
protected:
    // The captions decide which accelerators the tests can press: "Find &next" answers to N and
    // "Find &previous" to P, while "Highlight" has none until a test gives it one. The handler
    // turns a search action into one log line, "action <number> <text> <column>,<row>". In the
    // tests below 0 comes from typing, 1 from find previous and 2 from find next, and a text that
    // is not found gives -1,-1.
    void BeforeShow() override
    {
        TSearchFooter& f = *grid->SearchFooter();
        f.SetFindNextCaption(u"Find &next");
        f.SetFindPrevCaption(u"Find &previous");
        f.SetHighLightCaption(u"Highlight");
        f.SetMatchCaseCaption(u"Match case");
        f.SetHintFindNext(u"Find next occurrence");
        f.SetHintFindPrev(u"Find previous occurrence");
        f.SetHintHighlight(u"Highlight occurrences");
        f.SetHintClose(u"Close");
        grid->OnSearchFooterAction = [this](TObject*, const String& V, Integer C, Integer R, TSearchAction A) {
            h.Log.Add("action " + std::to_string(A) + " " + Utf8(V) + " " + std::to_string(C) + "," +
                      std::to_string(R));
        };
    }
    // Finds the panel by its type among the grid's child controls, and gives null when there is
    // none. SearchEdit and ButtonsEnabled use the result directly, so they need a grid that has
    // its panel.
    TSearchPanel* Panel() const
    {
        for (Integer i = 0; i < grid->ControlCount(); ++i)
            if (auto* p = dynamic_cast<TSearchPanel*>(grid->Controls(i))) return p;
        return nullptr;
    }
    TRetEdit* SearchEdit() const { return Panel()->Edit(); }
    // Pumps the messages after showing the footer, so that anything the opening posted has run
    // before a test types or measures.
    void Open()
    {
        grid->ShowSearchFooter();
        h.ProcessMessages();
    }
    // The order is forward, backward, highlight; the expected vectors in the tests rely on it.
    std::vector<bool> ButtonsEnabled() const
    {
        return {Panel()->ForwardButton()->Enabled(), Panel()->BackwardButton()->Enabled(),
                Panel()->HiliteButton()->Enabled()};
    }
    // X is the column and Y the row, both as the grid shows them. With hidden rows or columns they
    // differ from the real indices that the cell texts were set with.
    TPoint Current() const { return {grid->Col(), grid->Row()}; }
};

TEST_F(SearchFooterTest, HiddenUntilOpenedThenLaidOutFromTheSettings)
{
    TSearchPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    // The panel is there before the footer is opened; closed means a height of 0, not a missing
    // control.
    EXPECT_EQ(p->Height(), 0);
    Open();
    EXPECT_TRUE(grid->SearchFooter()->Visible());
    EXPECT_TRUE(SearchEdit()->Focused());
    EXPECT_EQ(p->Height(), 32);
    // The panel takes the lowest 32 pixels of the client area, so its top follows from the client
    // height.
    EXPECT_EQ(p->Top(), grid->ClientHeight() - 32);
    EXPECT_EQ(p->ForwardButton()->Caption(), u"Find &next");
    EXPECT_EQ(p->ForwardButton()->Hint, u"Find next occurrence");
    EXPECT_TRUE(p->ForwardButton()->ShowHint());
    EXPECT_EQ(p->MatchCase()->Left(), 425);
    // The layout table gives the box no height of its own; on the panel it is 18 high while shown
    // and 0 when its setting hides it.
    EXPECT_EQ(p->MatchCase()->Height(), 18);
    // With no text to search for, none of the three buttons can be used.
    EXPECT_EQ(ButtonsEnabled(), (std::vector<bool>{false, false, false}));

    // The settings are changed while the footer is open and must take effect at once, without
    // closing and opening it. Hiding the highlight button moves the match case box from 425 to
    // 330, although the box is itself hidden by the next setting.
    grid->SearchFooter()->SetShowHighLight(false);
    grid->SearchFooter()->SetShowMatchCase(false);
    grid->SearchFooter()->SetHintFindNext(u"");
    EXPECT_EQ(p->MatchCase()->Left(), 330);
    EXPECT_EQ(p->HiliteButton()->Height(), 0);
    EXPECT_EQ(p->MatchCase()->Height(), 0);
    EXPECT_EQ(p->ForwardButton()->Height(), 23);
    EXPECT_FALSE(p->ForwardButton()->ShowHint()) << "an empty hint is not shown";
}

TEST_F(SearchFooterTest, GroupingDocksAndLaysOutTheShownPanelAgain)
{
    Open();
    TSearchPanel* p = Panel();
    grid->SetBiDiMode(bdRightToLeft);  // mirrored controls are placed from the panel's right edge
    grid->Grouping()->Summary = true;
    // The width is kept from before the grouping because the test means something only if grouping
    // narrows the client area; the assertion below stops it otherwise.
    const Integer widthBefore = grid->ClientWidth();
    grid->Group(1);
    h.ProcessMessages();
    ASSERT_LT(grid->ClientWidth(), widthBefore) << "the group rows brought the vertical scroll bar";
    EXPECT_EQ(p->Width(), grid->ClientWidth());
    EXPECT_EQ(p->Top() + p->Height(), grid->ClientHeight());
    // Only a mirrored edit shows whether the controls were placed again: its left edge depends on
    // the panel's width, while from left to right it would be 25 at any width.
    EXPECT_EQ(p->Edit()->Left(), p->Width() - 110 - 25);
}

// The panel reads as the grid does: mirrored exactly under right-to-left alignment, back again
// when the grid turns back, and not for right-to-left reading alone; hidden buttons stay 0 high.
TEST_F(SearchFooterTest, ThePanelMirrorsWithTheGridsReadingOrder)
{
    // With the highlight button hidden the match case box belongs at 330 in both reading orders,
    // and the loop can check that a change of mode does not bring the button back.
    grid->SearchFooter()->SetShowHighLight(false);
    Open();
    TSearchPanel* p = Panel();
    const Integer w = p->Width();
    // Reads the positions anew at each call, in the order edit, forward, backward, close, match
    // case, which the two expected vectors follow.
    const auto lefts = [&] {
        return std::vector<Integer>{p->Edit()->Left(), p->ForwardButton()->Left(), p->BackwardButton()->Left(),
                                    p->ExitButton()->Left(), p->MatchCase()->Left()};
    };
    const std::vector<Integer> ltr{25, 140, 235, 5, 330};
    // The first four are mirrored about the panel's width, as w - width - left; the last is the
    // box, which stays at 330.
    const std::vector<Integer> mirrored{w - 110 - 25, w - 90 - 140, w - 90 - 235, w - 14 - 5, 330};
    struct Case {
        TBiDiMode Mode;
        const std::vector<Integer>& Lefts;
    };
    EXPECT_EQ(lefts(), ltr);
    // The order of the modes matters: right to left comes twice, so that both the mode without
    // alignment and plain left to right are entered from a mirrored panel and have to turn it
    // back.
    for (const Case& c : {Case{bdRightToLeft, mirrored}, Case{bdRightToLeftNoAlign, ltr}, Case{bdRightToLeft, mirrored},
                          Case{bdLeftToRight, ltr}, Case{bdRightToLeftReadingOnly, ltr}}) {
        grid->SetBiDiMode(c.Mode);
        EXPECT_EQ(p->BiDiMode(), c.Mode);
        EXPECT_EQ(lefts(), c.Lefts) << "mode " << c.Mode;
        EXPECT_EQ(p->HiliteButton()->Height(), 0) << "the hidden button stays hidden";
        EXPECT_EQ(p->ForwardButton()->Height(), 23);
    }
    // Built again while right to left, the panel places its controls mirrored from the start.
    grid->SetBiDiMode(bdRightToLeft);
    // Showing the button again lays the panel out while the grid is already right to left, so the
    // button must come up at its mirrored place, w - 90 - 330, and not at 330.
    grid->SearchFooter()->SetShowHighLight(true);
    EXPECT_EQ(p->Edit()->Left(), w - 110 - 25);
    EXPECT_EQ(p->HiliteButton()->Left(), w - 90 - 330);
}

TEST_F(SearchFooterTest, ButtonLookFollowsTheControlStyle)
{
    struct Case {
        const char* Name;
        TControlStyle Style;
        bool Adapts;
        bool Flat, AutoXP, ThemeAdapt;
    };
    // Adapting to the theme wins over the style: the last two rows both use csTheme, but with the
    // grid adapting the buttons become flat and adapt themselves, and AutoXPStyle stays off.
    const Case cases[] = {
        {"classic", csClassic, false, false, false, false},
        {"flat", csFlat, false, true, false, false},
        {"XP", csWinXP, false, false, true, false},
        {"theme", csTheme, false, false, true, false},
        {"the grid adapts to the theme", csTheme, true, true, false, true},
    };
    for (const Case& c : cases) {
        TSearchPanel* p = Panel();
        // Clears what the case before left on the buttons, so that a flag found set below was set
        // by this case's layout. Flat is not cleared here, so the XP case, which follows the flat
        // one, also shows that the layout takes it off.
        for (TExtGridButton* b : {p->ForwardButton(), p->BackwardButton(), p->HiliteButton()}) {
            b->AutoXPStyle = false;
            b->SetAutoThemeAdapt(false);
        }
        // Both settings must be in place before the colour is set, since the look is read from the
        // buttons after that layout.
        grid->SetAutoThemeAdapt(c.Adapts);
        grid->ControlLook()->SetControlStyle(c.Style);
        grid->SearchFooter()->SetColor(clWhite);  // lays the footer out again
        for (TExtGridButton* b : {p->ForwardButton(), p->BackwardButton(), p->HiliteButton()}) {
            EXPECT_EQ(b->Flat(), c.Flat) << c.Name;
            EXPECT_EQ(b->AutoXPStyle, c.AutoXP) << c.Name;
            EXPECT_EQ(b->AutoThemeAdapt(), c.ThemeAdapt) << c.Name;
        }
        EXPECT_FALSE(p->ExitButton()->AutoXPStyle) << "the close button keeps its look";
    }
}

TEST_F(SearchFooterTest, TypingFindsMarksTheEditAndEnablesTheButtons)
{
    Open();
    h.Type(u"10.0.0.3");
    EXPECT_EQ(Current(), (TPoint{1, 3}));
    EXPECT_EQ(SearchEdit()->Color(), clWindow);
    EXPECT_EQ(ButtonsEnabled(), (std::vector<bool>{true, true, true}));
    // Typing searches as the text grows, so only the last line of the log belongs to the whole
    // text.
    EXPECT_EQ(h.Log.Items().back(), "action 0 10.0.0.3 1,3");
    h.Type(u"9");
    // A TColor keeps red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(SearchEdit()->Color(), TColor(255)) << "found nowhere: red";
    EXPECT_EQ(h.Log.Items().back(), "action 0 10.0.0.39 -1,-1");
    for (int i = 0; i < 9; ++i) h.Press(VK_BACK);
    EXPECT_EQ(SearchEdit()->Text(), u"");
    EXPECT_EQ(SearchEdit()->Color(), clWindow);
    EXPECT_EQ(ButtonsEnabled(), (std::vector<bool>{false, false, false}));
}

TEST_F(SearchFooterTest, ALetterBeyondTheFirstPlaneIsSearchedForWhole)
{
    // Both letters share their first half: typed alone it lies in either, so a search for it
    // would go to the first one on the way to the letter typed.
    grid->SetCellEx(3, 2, u"\U0001D400 bold A");
    grid->SetCellEx(3, 4, u"\U0001D401 bold B");
    // With the highlights always on, a search for half a letter would also leave its mark in the
    // cell of row 2, which the test reads at the end.
    grid->SearchFooter()->AlwaysHighLight = true;
    Open();
    h.Log.Clear();
    // The letter is two UTF-16 units, D835 DC01, and the one in row 2 is D835 DC00. The single log
    // line expected below shows that no search ran between the two units.
    h.Type(u"\U0001D401");
    EXPECT_EQ(h.Log.Items(), (std::vector<std::string>{"action 0 \U0001D401 3,4"}));
    EXPECT_EQ(Current(), (TPoint{3, 4}));
    EXPECT_EQ(grid->GetGridCell(3, 2), u"\U0001D400 bold A") << "no highlight between the halves of a letter";
    EXPECT_EQ(SearchEdit()->Color(), clWindow);
}

TEST_F(SearchFooterTest, EnterFindsNextCtrlEnterPreviousWithoutLineBreakOrBeep)
{
    Open();
    h.Type(u"10.0.0.");
    EXPECT_EQ(Current(), (TPoint{1, 1}));
    // The count is taken after the typing and compared at the end, so only a beep from the three
    // Enter presses would fail the test. A single-line edit that gets Enter as a character beeps
    // on Windows.
    const Cardinal beeps = BeepCount();
    h.Log.Clear();
    // Typing has already found row 1, so Enter goes on to rows 2 and 3, and Ctrl+Enter comes back
    // to 2.
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{1, 2}));
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{1, 3}));
    h.Press(VK_RETURN, ssCtrl);
    EXPECT_EQ(Current(), (TPoint{1, 2}));
    EXPECT_EQ(h.Log.Items(),
              (std::vector<std::string>{"action 2 10.0.0. 1,2", "action 2 10.0.0. 1,3", "action 1 10.0.0. 1,2"}));
    // The unchanged text shows that neither Enter nor Ctrl+Enter put a character into the edit.
    EXPECT_EQ(SearchEdit()->Text(), u"10.0.0.");
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_TRUE(SearchEdit()->Focused());
}

TEST_F(SearchFooterTest, TheAcceleratorRunsFindNextOnce)
{
    Open();
    h.Type(u"10.0.0.");
    h.Log.Clear();
    // One line in the log means one search, though a key press can reach a control both as a key
    // and as a character; the text is compared as well, because the letter must not land in the
    // edit.
    h.Press('N', ssAlt);
    EXPECT_EQ(h.Log.Items(), (std::vector<std::string>{"action 2 10.0.0. 1,2"}));
    EXPECT_EQ(SearchEdit()->Text(), u"10.0.0.");
}

TEST_F(SearchFooterTest, AcceleratorsActThroughShownEnabledButtonsOnly)
{
    const struct {
        const char* Name;
        // Runs after the footer has been opened and the text set, so that it changes just the one
        // condition its case is about.
        std::function<void()> Prepare;
        Word Key;
        std::vector<std::string> Log;
    } cases[] = {
        {"find previous", [] {}, 'P', {"action 1"}},
        {"letters without case", [] {}, 'n', {"action 2"}},
        {"a disabled button is passed over", [this] { Panel()->ForwardButton()->SetEnabled(false); }, 'N', {}},
        {"a hidden button is passed over", [this] { grid->SearchFooter()->SetShowFindNext(false); }, 'N', {}},
        {"no button has the key", [] {}, 'X', {}},
        {"the footer closed", [this] { grid->SearchFooter()->SetVisible(false); }, 'N', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Undoes the case that hides the button; Open does the same for a footer that was closed.
        grid->SearchFooter()->SetShowFindNext(true);
        Open();
        SearchEdit()->SetText(u"10.0.0.");
        grid->FocusCell(1, 1);
        c.Prepare();
        h.Log.Clear();
        // The message answers 1 when a button took the key and 0 when it was passed over, so the
        // expected answer follows from whether an action is expected.
        EXPECT_EQ(grid->Perform(CM_DIALOGCHAR, c.Key, 0), c.Log.empty() ? 0 : 1);
        std::vector<std::string> actions;  // which action ran; where it landed is the search's business
        // Eight characters keep "action 2" and drop the text and the cell, which works as long as
        // the action's number has one digit.
        for (const std::string& line : h.Log.Items()) actions.push_back(line.substr(0, 8));
        EXPECT_EQ(actions, c.Log);
    }
}

// The highlight accelerator works with the button's state as it is: it never toggles it.
TEST_F(SearchFooterTest, TheHighlightAcceleratorKeepsTheButtonState)
{
    grid->SearchFooter()->SetHighLightCaption(u"&Highlight");
    Open();
    h.Type(u"10.0.0.3");
    TExtGridButton& hilite = *Panel()->HiliteButton();
    // The state is set directly, without a click, so the highlights have to come from the
    // accelerator. Down, it puts them in; up, it takes them out.
    hilite.SetDown(true);
    h.Press('H', ssAlt);
    EXPECT_TRUE(hilite.Down());
    EXPECT_NE(grid->GetCellEx(1, 3), u"10.0.0.3") << "highlighted";
    hilite.SetDown(false);
    h.Press('H', ssAlt);
    EXPECT_FALSE(hilite.Down());
    EXPECT_EQ(grid->GetCellEx(1, 3), u"10.0.0.3") << "the highlights removed";

    // A later button with the same key acts when the earlier one cannot.
    grid->SearchFooter()->SetHighLightCaption(u"&Next marks");
    // Now N belongs to two buttons, "Find &next" and "&Next marks". With the first one disabled
    // the key has to reach the second, which highlights and logs no search.
    Panel()->ForwardButton()->SetEnabled(false);
    hilite.SetDown(true);
    h.Log.Clear();
    h.Press('N', ssAlt);
    EXPECT_TRUE(h.Log.Items().empty()) << "no find";
    EXPECT_NE(grid->GetCellEx(1, 3), u"10.0.0.3");
}

TEST_F(SearchFooterTest, AResizedGridLaysThePanelAlongItsNewBottom)
{
    Open();
    TSearchPanel& p = *Panel();
    // A wrong height is set on purpose: the resize must bring back the full 32 and not just move
    // the panel.
    p.SetHeight(10);
    grid->SetHeight(grid->Height() + 40);
    h.ProcessMessages();
    EXPECT_EQ(p.Height(), 32);
    EXPECT_EQ(p.Top(), grid->ClientHeight() - 32);
    EXPECT_EQ(p.Width(), grid->ClientWidth());
}

TEST_F(SearchFooterTest, WithoutAutoSearchEnterStartsOverForANewText)
{
    // Without searching while typing, the first Enter has to start the search itself. It stays on
    // 1,1, because that cell matches and a new text does not skip the cell it starts from; the
    // second Enter goes on to row 2.
    grid->SearchFooter()->AutoSearch = false;
    grid->SetCellEx(3, 4, u"abc");
    grid->SetCellEx(3, 5, u"abd");
    Open();
    h.Type(u"10.0.0.");
    EXPECT_EQ(Current(), (TPoint{1, 1})) << "typing does not search";
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{1, 1}));
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{1, 2}));
    // "ab" matches both "abc" in row 4 and "abd" in row 5, so the next two presses tell a fresh
    // search from one that goes on.
    SearchEdit()->SetText(u"ab");
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{3, 4})) << "a new text starts at the top";
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{3, 5}));
}

// Row by row, find previous goes back to the match before, as find next came: a walk back column
// by column came to another cell, or to none.
TEST_F(SearchFooterTest, FindPreviousGoesBackTheWayFindNextWent)
{
    grid->SearchFooter()->SearchDirection = sdLeftRight;
    // Row by row the matches come as 3,2, then 4,2, then 2,3. Column by column 2,3 would be the
    // first of them, so a walk back from it in that order would find nothing before it.
    for (const TPoint cell : {TPoint{3, 2}, TPoint{4, 2}, TPoint{2, 3}}) grid->SetCellEx(cell.X, cell.Y, u"gamma");
    Open();
    h.Type(u"gamma");
    EXPECT_EQ(Current(), (TPoint{3, 2}));
    // Enter twice, then Ctrl+Enter twice.
    const std::pair<TShiftState, TPoint> steps[] = {{0, {4, 2}}, {0, {2, 3}}, {ssCtrl, {4, 2}}, {ssCtrl, {3, 2}}};
    for (const auto& [shift, expected] : steps) {
        h.Press(VK_RETURN, shift);
        EXPECT_EQ(Current(), expected);
    }
}

TEST_F(SearchFooterTest, SearchColumnOutsideTheGridSearchesEveryColumn)
{
    grid->SetCellEx(3, 2, u"gamma");
    grid->SetCellEx(4, 4, u"gamma");
    // The fixture has no column 9, and such a value means no limit to a column, so the match in
    // column 3 is found first.
    grid->SearchFooter()->SearchColumn = 9;
    Open();
    h.Type(u"gamma");
    EXPECT_EQ(Current(), (TPoint{3, 2}));
    grid->SearchFooter()->SearchColumn = 4;
    // The text is shortened so that it counts as changed and is searched for again. Both cells
    // still match "gamm", so landing on 4,4 can only come from the limit to column 4.
    SearchEdit()->SetText(u"gamm");
    EXPECT_EQ(Current(), (TPoint{4, 4})) << "a column of the grid limits the search to it";
}

TEST_F(SearchFooterTest, AfterTypingOverHiddenRowsEnterGoesOnFromTheShownRow)
{
    // Real row 2 hidden: real rows 3 and 4 are shown as rows 2 and 3. Typing searches the
    // hidden rows too, and the search goes on from the row found, wherever it is shown.
    grid->SetCellEx(3, 3, u"beta");
    grid->SetCellEx(3, 4, u"beta");
    grid->SetCellEx(3, 5, u"beta");
    grid->SearchFooter()->SearchHiddenRows = true;
    grid->HideRow(2);
    Open();
    h.Log.Clear();
    h.Type(u"beta");
    EXPECT_EQ(Current(), (TPoint{3, 2}));
    // The search's own position is kept in shown rows as well. Were it left at real row 3, the
    // next Enter would start below shown row 3 and land on row 4.
    EXPECT_EQ(grid->SearchCell(), (TPoint{3, 2}));
    EXPECT_EQ(h.Log.Items().back(), "action 0 beta 3,2");
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{3, 3})) << "the next match is not skipped";
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{3, 4}));
}

TEST_F(SearchFooterTest, HighlightingMarksTheSearchColumnAsShown)
{
    // Column 1 hidden: the search column 2 is real column 3. The highlight marks that column,
    // not the column the same index names among all columns.
    grid->SetCellEx(3, 2, u"gamma");
    grid->SetCellEx(2, 3, u"gamma");
    grid->HideColumn(1);
    grid->SearchFooter()->SearchColumn = 2;
    Open();
    h.Type(u"gamma");
    EXPECT_EQ(Current(), (TPoint{2, 2}));
    h.Click(Panel()->HiliteButton());
    ASSERT_TRUE(Panel()->HiliteButton()->Down());
    // GetGridCell is asked with real indices here, while Current above gave the shown column 2 for
    // the same cell.
    EXPECT_NE(grid->GetGridCell(3, 2), u"gamma") << "the searched column is highlighted";
    EXPECT_EQ(grid->GetGridCell(2, 3), u"gamma") << "another column is left alone";
    h.Click(Panel()->HiliteButton());
    EXPECT_EQ(grid->GetGridCell(3, 2), u"gamma") << "and the highlight is taken off again";
}

TEST_F(SearchFooterTest, WithHighlightsAlwaysShownEnterFindsTheNextMatchThroughThem)
{
    // The highlights stay in the cells between the searches: the next match is found by the
    // text the cells show, as while the highlight button is down.
    grid->SetCellEx(3, 2, u"beta");
    grid->SetCellEx(3, 4, u"beta");
    grid->SearchFooter()->AlwaysHighLight = true;
    // Matching only at the start of a cell makes the test strict: a highlighted cell begins with a
    // tag, so comparing the stored mark-up with "be" would fail, while the shown text "beta"
    // matches.
    grid->SearchFooter()->SearchMatchStart = true;
    Open();
    h.Type(u"be");
    EXPECT_EQ(Current(), (TPoint{3, 2}));
    // Makes sure the next match really is highlighted before Enter has to find it.
    ASSERT_NE(grid->GetGridCell(3, 4), u"beta") << "highlighted";
    h.Press(VK_RETURN);
    EXPECT_EQ(Current(), (TPoint{3, 4}));
    h.Press(VK_RETURN, ssCtrl);
    EXPECT_EQ(Current(), (TPoint{3, 2}));
}

TEST_F(SearchFooterTest, ThroughHighlightsEnterFindsTextsWithCharactersOfMarkup)
{
    // A highlighted cell holds its text as mark-up ("R&amp;D" between the tags) while it shows
    // the text it held: the next match is found by that text, whatever its characters.
    const char16_t* texts[] = {u"R&D", u"a<b", u"x>y", u"say \"hi\""};
    for (const char16_t* text : texts) {
        SCOPED_TRACE(Utf8(text));
        const String cell = String(text) + u" lab";
        grid->SetCellEx(3, 2, cell);
        grid->SetCellEx(3, 4, cell);
        grid->SearchFooter()->AlwaysHighLight = true;
        Open();
        // The footer stays open from one text to the next, so the edit is emptied before typing;
        // otherwise the new text could be added to an old one.
        SearchEdit()->SetText(u"");
        h.Type(text);
        EXPECT_EQ(Current(), (TPoint{3, 2}));
        ASSERT_NE(grid->GetGridCell(3, 4), cell) << "highlighted";
        h.Press(VK_RETURN);
        EXPECT_EQ(Current(), (TPoint{3, 4}));
        h.Press(VK_RETURN, ssCtrl);
        EXPECT_EQ(Current(), (TPoint{3, 2}));
        // Emptying the edit takes the marks off even though highlights are always shown, and
        // leaves plain cells for the next text.
        SearchEdit()->SetText(u"");
        EXPECT_EQ(grid->GetGridCell(3, 4), cell) << "the highlights are taken off";
    }
}

TEST_F(SearchFooterTest, ClosingWhileHighlightingRemovesTheHighlights)
{
    bool closed = false;
    grid->OnSearchFooterClose = [&](TObject*) { closed = true; };
    Open();
    h.Type(u"10.0.0.3");
    h.Click(Panel()->HiliteButton());
    ASSERT_TRUE(Panel()->HiliteButton()->Down());
    EXPECT_NE(grid->GetCellEx(1, 3), u"10.0.0.3") << "highlighted";
    // A cell that does not match the whole text is left as it was.
    EXPECT_EQ(grid->GetCellEx(1, 2), u"10.0.0.2");
    // The highlights live in the cells' own texts, so closing has to put those back as well as
    // hide the panel; otherwise the mark-up would stay behind as data.
    h.Click(Panel()->ExitButton());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(grid->SearchFooter()->Visible());
    EXPECT_EQ(Panel()->Height(), 0);
    EXPECT_EQ(grid->GetCellEx(1, 3), u"10.0.0.3");
}

TEST_F(SearchFooterTest, TheLastRowStaysAboveThePanel)
{
    grid->SetRowCount(40);
    // Row 39 is the last of 40. It is made current before the footer opens, so the opening itself
    // must move it clear of the panel.
    grid->SetRowEx(39);
    Open();
    // The row may reach 2 pixels below the panel's top edge.
    const Integer limit = grid->ClientHeight() - Panel()->Height() + 2;
    EXPECT_LE(grid->CellRect(0, 39).Bottom, limit);
    // Without this a row scrolled out of view, with an empty rectangle, would pass the check
    // above.
    EXPECT_GT(grid->CellRect(0, 39).Bottom, 0) << "still shown";
    // Finding a row near the end leaves it above the panel too.
    grid->SetCellEx(3, 38, u"near the end");
    grid->SetRowEx(1);
    SearchEdit()->SetText(u"near");
    h.Press(VK_RETURN, ssCtrl);
    EXPECT_EQ(grid->Row(), 38);
    EXPECT_LE(grid->CellRect(0, 38).Bottom, limit);
}

TEST_F(SearchFooterTest, PanelPaintsItsColourOrGradientAndTheTopLine)
{
    grid->SetGridLineColor(TColor(0x123456));
    grid->SearchFooter()->SetColor(TColor(0xFFFFFF));
    // NoColorTo stands for no second colour: the panel is then filled once in its own colour,
    // where a real second colour gives the gradient.
    grid->SearchFooter()->SetColorTo(TColor(TSearchPanel::NoColorTo));
    Open();
    TRecordingCanvas c;
    Panel()->DrawPanel(c);
    std::vector<std::string> log = c.Log();
    ASSERT_FALSE(log.empty());
    // Calls are counted by how their log line begins, since the coordinates follow the name.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("FillRect", 0) == 0; }),
              1);
    // The line must be drawn last, or the fill or the bands would cover it.
    EXPECT_EQ(log.back(), "LineTo(" + std::to_string(Panel()->Width()) + ",0)");
    grid->SearchFooter()->SetColorTo(TColor(0x808080));
    // Drops the calls of the first painting, so the count below is of the gradient alone.
    c.ClearCalls();
    Panel()->DrawPanel(c);
    log = c.Log();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("Rectangle", 0) == 0; }),
              32)
        << "32 bands";
    EXPECT_EQ(log.back(), "LineTo(" + std::to_string(Panel()->Width()) + ",0)") << "the line over the bands";
    h.SavePng(form, u"search_footer.png");
}

}  // namespace
}  // namespace gw::test
