// Typing into the grid drop-down and into its open grid: the type-ahead search, the narrowing,
// the edit's auto-completion, the stepping keys, Enter as Tab and the keys routed from the grid.
#include "tests/dropdown/grid_drop_down_fixture.h"

#include <string>
#include <vector>

namespace gw::test {
namespace {

struct TSelection {
    Integer Start, Length;
    bool operator==(const TSelection&) const = default;
};

class GridDropDownTypingTest : public GridDropDownTest {
protected:
    TSelection Selection() const { return {dd->SelStart(), dd->SelLength()}; }
};

TEST_F(GridDropDownTypingTest, TypedLettersFindTheFirstItemStartingWithThemAndSelectTheCompletedTail)
{
    Fill(*dd, {80}, Column0({u"Apple", u"Abacus", u"Banana"}));
    h.Type(u"a");
    EXPECT_EQ(Shown(), u"Apple");
    EXPECT_EQ(Selection(), (TSelection{1, 4}));
    EXPECT_EQ(dd->ItemIndex(), 0);
    h.Type(u"b");
    EXPECT_EQ(Shown(), u"Abacus");
    EXPECT_EQ(Selection(), (TSelection{2, 4}));
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->LookupEntry(), u"ab");
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->LookupEntry(), u"") << "a step key starts the lookup anew";
    EXPECT_EQ(dd->ItemIndex(), 2);
}

// Esc and Enter typed in the edit are no letters of the lookup: the letters typed around them find
// the entry, and select its tail, as they would without them.
TEST_F(GridDropDownTypingTest, EscAndEnterAreNoLettersOfTheLookup)
{
    struct Case {
        const char* Name;
        TDropDownStyle Style;
        const char16_t* Before;
        Word Key;
        const char16_t* After;
    } cases[] = {
        {"Esc first", dsDropDown, u"", VK_ESCAPE, u"ab"},
        {"Enter between", dsDropDown, u"a", VK_RETURN, u"b"},
        {"Enter between, a list", dsDropDownList, u"a", VK_RETURN, u"b"},
    };
    for (const Case& c : cases) {
        // Entering the edit afresh forgets the typed letters.
        other->SetFocus();
        dd->SetFocus();
        Fill(*dd, {80}, Column0({u"Apple", u"Abacus", u"Banana"}));
        dd->SetStyle(c.Style);
        dd->SetItemIndex(-1);
        h.Type(c.Before);
        h.Press(c.Key);
        h.Type(c.After);
        EXPECT_EQ(dd->LookupEntry(), u"ab") << c.Name;
        EXPECT_EQ(Shown(), u"Abacus") << c.Name;
        EXPECT_EQ(dd->ItemIndex(), 1) << c.Name;
        if (c.Style == dsDropDown) EXPECT_EQ(Selection(), (TSelection{2, 4})) << c.Name << ": the completed tail";
    }
}

// A letter beyond the first plane comes as its two halves, and the first alone begins every letter
// of its block: the lookup waits for the second, so that no other item is written on the way, in
// the edit, in a list and in the open grid.
TEST_F(GridDropDownTypingTest, ALetterBeyondTheFirstPlaneIsLookedUpWhole)
{
    struct Case {
        const char* Name;
        TDropDownStyle Style;
        bool Open;
    } cases[] = {
        {"the edit", dsDropDown, false},
        {"a list", dsDropDownList, false},
        {"the open grid", dsDropDown, true},
    };
    for (const Case& c : cases) {
        other->SetFocus();
        dd->SetFocus();
        Fill(*dd, {80}, Column0({u"Apple", u"\U0001F600 grin", u"\U0001F60E cool"}));
        dd->SetStyle(c.Style);
        dd->SetItemIndex(-1);
        if (c.Open) h.Press(VK_F4);
        std::vector<String> written;
        dd->OnChange = [&](TObject*) { written.push_back(Shown()); };
        h.Type(u"\U0001F60E");
        EXPECT_EQ(dd->ItemIndex(), 2) << c.Name;
        EXPECT_EQ(Shown(), u"\U0001F60E cool") << c.Name;
        EXPECT_EQ(dd->LookupEntry(), u"\U0001F60E") << c.Name;
        for (const String& w : written) EXPECT_NE(w, u"\U0001F600 grin") << c.Name;
        dd->OnChange = nullptr;
        if (c.Open) h.Press(VK_ESCAPE);
    }
}

TEST_F(GridDropDownTypingTest, AListRestartsTheSearchWithTheLastLetterWhenTheTypedOnesFindNothing)
{
    Fill(*dd, {80}, Column0({u"Apple", u"Banana", u"Cherry"}));
    dd->SetStyle(dsDropDownList);
    EXPECT_FALSE(dd->EditorEnabled());
    h.Type(u"a");
    EXPECT_EQ(Shown(), u"Apple");
    h.Type(u"b");
    EXPECT_EQ(Shown(), u"Banana");
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(dd->LookupEntry(), u"b");
    h.Type(u"z");
    EXPECT_EQ(dd->LookupEntry(), u"") << "nothing found even alone";
    EXPECT_EQ(Shown(), u"Banana");
}

TEST_F(GridDropDownTypingTest, TheCaseRulesOfTheSearchAndOfTheCompletion)
{
    struct Case {
        const char* Name;
        bool CaseSensitive, MatchCase;
        String Typed, Shown;
        Integer Entry;
    } cases[] = {
        {"neither", false, false, u"ban", u"Banana", 1},
        {"search exact, completion exact", true, true, u"ban", u"ban", -1},
        {"search exact, typed in its case", true, true, u"Ban", u"Banana", 1},
        {"completion exact only", false, true, u"b", u"Banana", 1},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, Column0({u"Apple", u"Banana", u"banjo"}));
        dd->CaseSensitive = c.CaseSensitive;
        dd->MatchCase = c.MatchCase;
        dd->SetItemIndex(-1);
        dd->SetFocus();
        h.ProcessMessages();
        h.Press(VK_ESCAPE);
        h.Type(c.Typed);
        if (c.Entry >= 0) {
            EXPECT_EQ(Shown(), c.Shown) << c.Name;
            EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        }
    }
    String found;
    Integer index = 0;
    dd->CaseSensitive = true;
    EXPECT_TRUE(dd->FindLookupMatch(u"ban", found, index));
    EXPECT_EQ(found, u"banjo");
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(dd->FindLookupMatch(u"", found, index)) << "an empty text never matches";
    EXPECT_EQ(index, -1);
    dd->CaseSensitive = false;
    EXPECT_TRUE(dd->FindLookupMatch(u"BAN", found, index));
    EXPECT_EQ(found, u"Banana") << "as stored";
}

TEST_F(GridDropDownTypingTest, ItemsWithoutALookupTextReadAsEmptyAndTheLookupListFollowsTheItems)
{
    Fill(*dd, {80, 80}, {{u"x", u"Pear"}, {u"y"}, {u"z", u"Plum"}});
    dd->LookupColumn = 1;
    dd->UpdateLookupItems();
    ASSERT_EQ(dd->LookupItems().Count(), 3);
    EXPECT_EQ(dd->LookupItems().Strings(1), u"");
    String found;
    Integer index = 0;
    EXPECT_TRUE(dd->FindLookupMatch(u"pl", found, index));
    EXPECT_EQ(index, 2);
    dd->LookupColumn = -1;
    EXPECT_FALSE(dd->FindLookupMatch(u"p", found, index)) << "no lookup column: nothing, no failure";
    dd->LookupColumn = 1;
    dd->Items()->Clear();
    dd->EndUpdate();
    EXPECT_EQ(dd->LookupItems().Count(), 0) << "no items left: no texts to complete with";
}

TEST_F(GridDropDownTypingTest, TheCompletionKeepsWhatWasTypedWhenNothingMatchesAndCutsALongTail)
{
    dd->LookupMethod = lmNone;
    const String longEntry = u"q" + String(300, u'w');
    Fill(*dd, {80}, {{u"Apple"}, {longEntry}});
    dd->SetMaxLength(0);
    h.Type(u"q");
    EXPECT_EQ(Shown().size(), 256u) << "the typed letter and 255 of the tail";
    EXPECT_EQ(Shown(), longEntry.substr(0, 256));
    EXPECT_EQ(dd->ItemIndex(), 1);
    // A character beyond the basic plane across the limit stays out whole.
    const String pairEntry = u"z" + String(254, u'y') + u"\U0001F600x";
    Fill(*dd, {80}, {{u"Apple"}, {pairEntry}});
    dd->SetText(u"");
    h.Type(u"z");
    EXPECT_EQ(Shown(), pairEntry.substr(0, 255));

    dd->SetText(u"");
    h.Type(u"ap");
    EXPECT_EQ(Shown(), u"apple");
    dd->SetSelStart(2);
    dd->SetSelLength(0);
    h.Type(u"x");
    EXPECT_EQ(Shown(), u"apx") << "no entry: what stood after the caret is dropped";

    dd->Items()->Clear();
    dd->EndUpdate();
    dd->SetText(u"free");
    dd->SetSelStart(2);
    h.Type(u"x");
    EXPECT_EQ(Shown(), u"frxee") << "an empty lookup list leaves the text as typed";
}

TEST_F(GridDropDownTypingTest, BackspaceShortensTheTypedLettersAndNeverCompletes)
{
    Fill(*dd, {80}, Column0({u"Apple", u"Abacus"}));
    h.Type(u"ab");
    ASSERT_EQ(Shown(), u"Abacus");
    h.Press(VK_BACK);
    EXPECT_EQ(Shown(), u"a") << "the typed letters less one, not completed again";
    EXPECT_EQ(dd->LookupEntry(), u"a");
    h.Press(VK_BACK);
    EXPECT_EQ(Shown(), u"");
    EXPECT_EQ(dd->LookupEntry(), u"");
    dd->SetText(u"Apple");
    dd->SetSelStart(0);
    dd->SetSelLength(0);
    h.Press(VK_DELETE);
    EXPECT_EQ(Shown(), u"pple") << "Delete never completes either";
}

// With no letters typed (an entry chosen, set by the program, or the letters cleared by a step
// key) Backspace is the edit's own: nothing at the start, the character before the caret
// elsewhere, nothing in a list. It took the typed letters less one for the text, so it emptied
// the entry's text wherever the caret stood (a cell editor then stored the empty text).
TEST_F(GridDropDownTypingTest, BackspaceWithNoLettersTypedKeepsTheValueAsAnEditWould)
{
    struct Case {
        TDropDownStyle Style;
        Integer Caret;
        const char16_t* Shown;
    } cases[] = {
        {dsDropDown, 0, u"Banana"},
        {dsDropDown, 3, u"Baana"},
        {dsDropDown, 6, u"Banan"},
        {dsDropDownList, 0, u"Banana"},
        {dsDropDownList, 6, u"Banana"},
    };
    Fill(*dd, {80}, Column0({u"Apple", u"Abacus", u"Banana"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Style) + " caret " + std::to_string(c.Caret));
        dd->SetStyle(c.Style);
        dd->SetItemIndex(2);
        ASSERT_EQ(dd->LookupEntry(), u"");
        dd->SetSelStart(c.Caret);
        dd->SetSelLength(0);
        h.Press(VK_BACK);
        EXPECT_EQ(Shown(), c.Shown);
        EXPECT_EQ(dd->LookupEntry(), u"");
    }
    // Letters typed, then cleared by a step key: the chosen entry stays as it is shown.
    dd->SetStyle(dsDropDown);
    dd->SetItemIndex(-1);
    h.Type(u"b");
    ASSERT_EQ(Shown(), u"Banana");
    h.Press(VK_HOME);
    ASSERT_EQ(dd->LookupEntry(), u"");
    h.Press(VK_BACK);
    EXPECT_EQ(Shown(), u"Banana");
}

// A character beyond the basic plane is typed as two halves; Backspace takes it off whole, so
// that no lone half is left in the typed letters or in the edit.
TEST_F(GridDropDownTypingTest, BackspaceTakesACharacterBeyondTheBasicPlaneOffWhole)
{
    Fill(*dd, {80}, Column0({u"Apple", u"\U0001F600 smile"}));
    h.Type(u"x\U0001F603");
    ASSERT_EQ(dd->LookupEntry(), u"x\U0001F603");
    h.Press(VK_BACK);
    EXPECT_EQ(dd->LookupEntry(), u"x");
    EXPECT_EQ(Shown(), u"x");
    h.Press(VK_BACK);
    EXPECT_EQ(dd->LookupEntry(), u"");
    h.Type(u"\U0001F600");
    ASSERT_EQ(Shown(), u"\U0001F600 smile") << "completed from the whole character";
    h.Press(VK_BACK);
    EXPECT_EQ(dd->LookupEntry(), u"");
    EXPECT_EQ(Shown(), u"");
}

TEST_F(GridDropDownTypingTest, NarrowingKeepsTheRowsContainingTheTypedTextUntilItIsEmptied)
{
    Fill(*dd, {80}, Column0({u"Apple", u"Banana", u"Mango"}));
    dd->LookupMethod = lmNarrowDown;
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    h.Type(u"an");
    ASSERT_EQ(Grid().RowCount(), 3);
    EXPECT_EQ(Grid().FixedRows(), 1);
    EXPECT_EQ(Grid().Cells(0, 1), u"Banana");
    EXPECT_EQ(Grid().Cells(0, 2), u"Mango");
    EXPECT_EQ(Shown(), u"Banana");
    EXPECT_EQ(Selection(), (TSelection{2, 4}));
    EXPECT_EQ(Grid().Row(), 1) << "on the first remaining row";
    h.Press(VK_BACK);
    EXPECT_EQ(dd->LookupEntry(), u"") << "a key that finds no row empties the typed letters";
    EXPECT_EQ(Grid().RowCount(), 3) << "Backspace leaves the rows narrowed";
    h.Type(u"p");
    EXPECT_EQ(Grid().RowCount(), 2) << "the next letter narrows the whole list again";
    EXPECT_EQ(Grid().Cells(0, 1), u"Apple");
    EXPECT_TRUE(Open());
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), 0) << "the remaining row's item, found by its index";
    EXPECT_EQ(Shown(), u"Apple");
    dd->SetFocus();
    h.Press(VK_F4);
    EXPECT_EQ(Grid().RowCount(), 4) << "entering the edit again removed the narrowing";
}

// Letters that narrow the open grid to no row leave nothing to choose: Enter or a click outside
// then closes it keeping the entry (the last row chosen is gone, and its number is no item).
TEST_F(GridDropDownTypingTest, AGridNarrowedToNoRowClosesKeepingTheEntry)
{
    struct Case {
        const char* Name;
        Word Browse;  // 0: none
        bool Enter;  // else a click outside
        Integer Entry;
        const char16_t* Text;
    } cases[] = {
        {"opened on Mango, Enter", 0, true, 2, u"Mango"},
        {"opened on Mango, a click outside", 0, false, 2, u"Mango"},
        {"browsed to Banana, Enter", VK_UP, true, 1, u"Banana"},
        {"browsed to Banana, a click outside", VK_UP, false, 1, u"Banana"},
    };
    for (const Case& c : cases) {
        other->SetFocus();
        dd->SetFocus();
        Fill(*dd, {80}, Column0({u"Apple", u"Banana", u"Mango"}));
        dd->LookupMethod = lmNarrowDown;
        dd->SetItemIndex(2);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        if (c.Browse) h.Press(c.Browse);
        h.Type(u"zz");
        ASSERT_EQ(Grid().RowCount(), Grid().FixedRows()) << c.Name << ": no row left";
        if (c.Enter)
            h.Press(VK_RETURN);
        else
            h.Click(other);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        EXPECT_EQ(Shown(), c.Text) << c.Name;
    }
}

TEST_F(GridDropDownTypingTest, LettersTypedInTheOpenGridMoveToTheItemsRowAlsoAfterASort)
{
    Fill(*dd, {80}, Column0({u"Cherry", u"Banana", u"Apple"}));
    dd->Sorting = gsSingleColumn;
    Word downKey = 0;
    Char pressed = 0;
    TObject* sender = nullptr;
    dd->OnGridKeyDown = [&](TObject* Sender, Word& Key, TShiftState) { sender = Sender, downKey = Key; };
    dd->OnGridKeyPress = [&](TObject*, Char& Key) { pressed = Key; };
    h.Press(VK_F4);
    h.Click(&Grid(), CellPoint(0, 0));
    ASSERT_EQ(Grid().Cells(0, 1), u"Apple");
    h.Type(u"b");
    EXPECT_EQ(Grid().Row(), 2) << "Banana's row after the sort, not item 1 + 1";
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(Shown(), u"Banana");
    EXPECT_EQ(pressed, u'b');
    EXPECT_EQ(sender, dd) << "the routed key events name the drop-down";
    EXPECT_EQ(downKey, Word('B'));
    h.Press(VK_DOWN);
    EXPECT_EQ(Grid().Row(), 3) << "the step keys stay with the grid";
    EXPECT_TRUE(Open());
    h.Type(u"q");
    EXPECT_EQ(dd->LookupEntry(), u"") << "a failed search empties the typed letters";
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open()) << "Esc reaches the edit";
    EXPECT_EQ(dd->ItemIndex(), -1) << "the cancel gives back the entry of the opening";
}

// The program may narrow the open grid (a filter of its own): a letter then picks among the rows
// shown, and the row it moves to is the one showing the text it found.
TEST_F(GridDropDownTypingTest, LettersTypedInANarrowedGridPickOnlyTheRowsItShows)
{
    struct Case {
        const char* Name;
        TDropDownStyle Style;
        const char16_t* Typed;
        Integer Row, Item;
        const char16_t* Text;
    } cases[] = {
        // Apple (item 1) is filtered out: Apricot (item 3, row 2) is the first shown.
        {"a hidden item passed over", dsDropDown, u"a", 2, 3, u"Apricot"},
        {"a list passes it over too", dsDropDownList, u"a", 2, 3, u"Apricot"},
        // Date matches only a hidden item: the grid and the entry stay on Cherry.
        {"only a hidden item matches", dsDropDown, u"d", 1, 0, u"Cherry"},
        {"a list keeps its row as well", dsDropDownList, u"d", 1, 0, u"Cherry"},
        {"a shown item is found", dsDropDown, u"ap", 2, 3, u"Apricot"},
    };
    for (const Case& c : cases) {
        // Entering the edit afresh forgets the typed letters and the last case's narrowing.
        other->SetFocus();
        dd->SetFocus();
        Fill(*dd, {80}, Column0({u"Cherry", u"Apple", u"Date", u"Apricot"}));
        dd->SetStyle(c.Style);
        dd->SetItemIndex(0);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        Grid().NarrowDown(u"c", 0);
        ASSERT_EQ(Grid().RowCount(), 3) << c.Name;
        ASSERT_EQ(Grid().Cells(0, 2), u"Apricot") << c.Name;
        Grid().SetRow(1);
        h.Type(c.Typed);
        EXPECT_EQ(Grid().Row(), c.Row) << c.Name;
        EXPECT_EQ(Grid().Cells(0, Grid().Row()), c.Text) << c.Name << ": the row shows the text";
        EXPECT_EQ(dd->ItemIndex(), c.Item) << c.Name;
        EXPECT_EQ(Shown(), c.Text) << c.Name;
        h.Press(VK_RETURN);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Item) << c.Name << ": Enter takes the row shown";
        EXPECT_EQ(Shown(), c.Text) << c.Name;
    }
}

TEST_F(GridDropDownTypingTest, TheStepKeysOnTheClosedEdit)
{
    TRowTexts twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({u"e" + String(1, char16_t(u'a' + i))});
    struct Case {
        const char* Name;
        TDropDownStyle Style;
        Integer From;
        Word Key;
        Integer Entry;
    } cases[] = {
        {"Down from none", dsDropDown, -1, VK_DOWN, 0},
        {"Down at the last", dsDropDown, 11, VK_DOWN, 11},
        {"Up from none", dsDropDown, -1, VK_UP, 0},
        {"Up", dsDropDown, 4, VK_UP, 3},
        {"PgDn at 5 of 12", dsDropDown, 5, VK_NEXT, 11},
        {"PgDn at 0", dsDropDown, 0, VK_NEXT, 10},
        {"PgUp at 7", dsDropDown, 7, VK_PRIOR, 0},
        {"PgUp at 11", dsDropDown, 11, VK_PRIOR, 1},
        {"Home in an edit moves the caret", dsDropDown, 6, VK_HOME, 6},
        {"End in an edit moves the caret", dsDropDown, 6, VK_END, 6},
        {"Home in a list", dsDropDownList, 6, VK_HOME, 0},
        {"End in a list", dsDropDownList, 6, VK_END, 11},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, twelve);
        dd->SetStyle(c.Style);
        dd->SetItemIndex(c.From);
        h.Press(c.Key);
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        EXPECT_EQ(Shown(), twelve[std::size_t(c.Entry)][0]) << c.Name;
        EXPECT_FALSE(Open()) << c.Name;
    }
    dd->Items()->Clear();
    dd->SetItemIndex(-1);
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->ItemIndex(), -1) << "no entries: nothing";
    Fill(*dd, {80}, twelve);
    dd->SetItemIndex(3);
    h.Wheel(dd, -1);
    EXPECT_EQ(dd->ItemIndex(), 4) << "the wheel over the closed edit steps";
}

// The program may take items away from under the entry: the entry then stands past the items
// left, and a step back reaches the last of them instead of asking for ones that are gone.
TEST_F(GridDropDownTypingTest, StepKeysFromAnEntryWhoseItemWasTakenAwayReachTheItemsLeft)
{
    struct Case {
        const char* Name;
        Word Key;
        Integer Entry;
        const char16_t* Text;
    } cases[] = {
        {"Up", VK_UP, 1, u"b"},
        {"PgUp", VK_PRIOR, 0, u"a"},
        {"PgDn", VK_NEXT, 1, u"b"},
        // Nothing follows: the entry and its text stay.
        {"Down", VK_DOWN, 3, u"d"},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, Column0({u"a", u"b", u"c", u"d"}));
        dd->SetItemIndex(3);
        dd->BeginUpdate();
        dd->Items()->Delete(3);
        dd->Items()->Delete(2);
        dd->EndUpdate();
        h.Press(c.Key);
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        EXPECT_EQ(Shown(), c.Text) << c.Name;
    }
}

TEST_F(GridDropDownTypingTest, EnterActsAsTabOnlyWhereThereAreItemsToLookUp)
{
    dd->ReturnIsTab = true;
    Fill(*dd, {80}, Column0({u"Apple", u"Banana"}));
    dd->SetText(u"banana");
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(Shown(), u"Banana") << "the lookup text, in its own case";
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(GetFocus(), other->Handle()) << "the focus moved on as with Tab";

    dd->SetFocus();
    dd->Items()->Clear();
    dd->EndUpdate();
    dd->SetText(u"x");
    h.Press(VK_RETURN);
    h.ProcessMessages();
    EXPECT_EQ(GetFocus(), dd->Handle()) << "without items Enter does nothing at all";
    EXPECT_EQ(Shown(), u"x");
}

// Enter on a text the lookup list holds writes the entry's own letter case and completes it: the
// change is raised once, by that write or, where the text was the entry already, by the completion.
TEST_F(GridDropDownTypingTest, EnterOnAnEntryRaisesTheChangeOnceAtMost)
{
    struct Case {
        const char16_t* Text;
        bool Open;
        std::vector<std::string> Changes;
    };
    const Case cases[] = {
        {u"banana", false, {"Banana"}},
        {u"banana", true, {"Banana"}},
        {u"Banana", false, {"Banana"}},
        {u"x", false, {}},
    };
    for (const Case& c : cases) {
        Fill(*dd, {80}, Column0({u"Apple", u"Banana"}));
        dd->SetText(c.Text);
        if (c.Open) h.Press(VK_F4);
        std::vector<std::string> changes;
        dd->OnChange = [&](TObject*) { changes.push_back(StringToUtf8(Shown())); };
        h.Press(VK_RETURN);
        h.ProcessMessages();
        dd->OnChange = nullptr;
        EXPECT_EQ(changes, c.Changes) << StringToUtf8(c.Text) << c.Open;
    }
}

TEST_F(GridDropDownTypingTest, AutoShowDropDownOpensOnTheFirstTypedLetter)
{
    Fill(*dd, {80}, Column0({u"Apple", u"Banana"}));
    dd->AutoShowDropDown = true;
    h.Type(u"b");
    EXPECT_TRUE(Open());
    EXPECT_EQ(Grid().Row(), 2);
}

}  // namespace
}  // namespace gw::test
