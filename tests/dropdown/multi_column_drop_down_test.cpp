// The multi-column drop-down: its list painted cell by cell from the items (pinned on the
// recording canvas), the entry a close keeps, the list's height, typing in the open list and
// the colour presets.
#include "dropdown/ext_multi_column_drop_down.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/dropdown/pop_up_fixture.h"

namespace gw::test {
namespace {

class TTestMultiColumn : public TExtMultiColumnDropDown {
public:
    using TExtMultiColumnDropDown::AdjustDropDownHeight;
    using TExtMultiColumnDropDown::TExtMultiColumnDropDown;
};

class MultiColumnTest : public PopUpTest<TTestMultiColumn> {
protected:
    void Fill(std::vector<Integer> Widths, const std::vector<std::vector<String>>& Rows)
    {
        dd->Columns()->Clear();
        for (std::size_t i = 0; i < Widths.size(); ++i) {
            auto* c = dd->Columns()->Add();
            c->Width = Widths[i];
            c->Header = u"H" + String(1, char16_t(u'0' + i));
        }
        dd->Items()->Clear();
        for (const auto& texts : Rows) {
            auto* item = dd->Items()->Add();
            for (const String& t : texts) item->Text()->Add(t);
        }
        dd->EndUpdate();
    }
    TExtMultiColumnDropDown::TExtColGrid& List() const { return *dd->List(); }
    // The calls painting one cell makes.
    std::vector<TCanvasCall> Paint(Integer ACol, Integer ARow, TGridDrawState State)
    {
        TRecordingCanvas canvas;
        List().PaintCell(canvas, ACol, ARow, State);
        return canvas.Calls();
    }
    static const TCanvasCall* Find(const std::vector<TCanvasCall>& Calls, const std::string& Name)
    {
        for (const TCanvasCall& c : Calls)
            if (c.Name == Name) return &c;
        return nullptr;
    }
};

TEST_F(MultiColumnTest, TheListsCellsStayEmptyAndArePaintedFromTheItems)
{
    Fill({60, 50}, {{u"Apple", u"red"}, {u"Kiwi"}});
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(List().RowCount(), 3);
    EXPECT_EQ(List().FixedRows(), 1);
    EXPECT_EQ(List().Cells(0, 1), u"") << "no item text is copied into the list";
    EXPECT_FALSE(List().DefaultDrawing());
    struct Case {
        const char* Name;
        Integer Col, Row;
        TGridDrawState State;
        const char* Text;  // nullptr: nothing drawn
        TColor Font;
    } cases[] = {
        {"data cell", 0, 1, 0, "Apple", clWindowText},  // the column's font
        {"second column", 1, 1, 0, "red", clWindowText},
        {"missing text", 1, 2, 0, nullptr, clWindowText},
        {"selected", 0, 2, gdSelected, "Kiwi", TColor(0x123456)},
        {"header", 1, 0, gdFixed, "H1", TColor(0x723708)},
    };
    dd->SelectionTextColor = TColor(0x123456);
    for (const Case& c : cases) {
        const auto calls = Paint(c.Col, c.Row, c.State);
        const TCanvasCall* text = Find(calls, "DrawText");
        ASSERT_EQ(text != nullptr, c.Text != nullptr) << c.Name;
        if (!text) continue;
        EXPECT_EQ(StringToUtf8(text->Text), c.Text) << c.Name;
        EXPECT_EQ(text->FontColor, c.Font) << c.Name;
        const Cardinal format = Cardinal(text->Args.back());
        EXPECT_EQ(format, DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | DT_LEFT) << c.Name;
        const TRect r = List().GetCellRect(c.Col, c.Row);
        EXPECT_EQ(text->Args[0], r.Left + 1 + 2) << c.Name << ": inside the line width, 2 pixels in";
    }
    const auto plain = Paint(0, 1, 0);
    ASSERT_TRUE(Find(plain, "Rectangle"));
    EXPECT_EQ(Find(plain, "Rectangle")->BrushColor, clWhite) << "the column's colour";
}

TEST_F(MultiColumnTest, ColumnSettingsAndTheOwnersEventsDecideThePainting)
{
    Fill({60, 50}, {{u"A long text that does not fit", u"wrapped words here"}});
    dd->Columns()->Items(0)->Ellipsis = true;
    dd->Columns()->Items(0)->Alignment = taRightJustify;
    dd->Columns()->Items(1)->Wordwrap = true;
    dd->Columns()->Items(1)->Alignment = taCenter;
    dd->HeaderColorTo = clNone;
    dd->HeaderColor = TColor(0x00FF00);
    h.Press(VK_F4);
    const auto ellipsis = Paint(0, 1, 0);
    EXPECT_EQ(Cardinal(Find(ellipsis, "DrawText")->Args.back()),
              DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | DT_RIGHT | DT_END_ELLIPSIS);
    const auto wrapped = Paint(1, 1, 0);
    EXPECT_EQ(Cardinal(Find(wrapped, "DrawText")->Args.back()),
              DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER);
    EXPECT_GE(List().RowHeights(1), 24) << "a word-wrapped column makes its rows at least 24 high";
    const auto header = Paint(0, 0, gdFixed);
    ASSERT_TRUE(Find(header, "FillRect"));
    EXPECT_EQ(Find(header, "FillRect")->BrushColor, TColor(0x00FF00)) << "no gradient without HeaderColorTo";

    dd->OnDropDownGetItemText = [&](TObject* Sender, Integer Col, Integer Row, String& Text) {
        EXPECT_EQ(Sender, dd);
        Text = u"c" + String(1, char16_t(u'0' + Col)) + u"r" + String(1, char16_t(u'0' + Row));
    };
    EXPECT_EQ(StringToUtf8(Find(Paint(1, 1, 0), "DrawText")->Text), "c1r1");
    Integer drawn = 0;
    dd->OnDropDownDrawItem = [&](TObject*, Integer, Integer, TCanvas*, TRect) { ++drawn; };
    EXPECT_TRUE(Paint(0, 1, 0).empty()) << "the handler paints instead";
    EXPECT_EQ(drawn, 1);
}

TEST_F(MultiColumnTest, AnUnconfirmedOpeningKeepsNoEntryAndTheKeysAndClicksChoose)
{
    Fill({80}, {{u"one"}, {u"two"}});
    h.Press(VK_F4);
    EXPECT_EQ(List().Row(), 1) << "the list starts on row 1";
    h.Click(other);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), -1) << "placing the list chose nothing";
    EXPECT_EQ(Shown(), u"");

    dd->SetFocus();
    h.Press(VK_F4);
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->ItemIndex(), 1) << "a key move sets the entry at once";
    h.Press(VK_ESCAPE);
    EXPECT_EQ(dd->ItemIndex(), -1) << "Esc goes back to the opening's";
    h.Press(VK_F4);
    h.Press(VK_DOWN);
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(Shown(), u"two");
    EXPECT_EQ(dd->GetItemIndex(u"two"), 1);
    EXPECT_EQ(dd->GetItemIndex(u"TWO"), -1) << "exact, letter case counts";
}

TEST_F(MultiColumnTest, WithoutItemsTheOneBlankRowIsChosenAsNoEntry)
{
    Fill({80}, {});
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(List().RowCount(), 1);
    EXPECT_EQ(List().FixedRows(), 0) << "the plain grid gives up the fixed row";
    const TRect r = List().CellRect(0, 0);
    h.Click(&List(), {r.Left + 5, r.Top + 5});
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), -1);
    EXPECT_EQ(Shown(), u"");
}

// Without items the one blank row is measured as a row without an item: a word-wrapped column,
// of images too, finds no item before it.
TEST_F(MultiColumnTest, WithoutItemsTheBlankRowOfAWordWrappedColumnIsMeasuredAsEmpty)
{
    for (TColumnType type : {ctText, ctImage}) {
        Fill({80}, {});
        dd->Columns()->Items(0)->Wordwrap = true;
        dd->Columns()->Items(0)->ColumnType = type;
        EXPECT_NO_THROW(h.Press(VK_F4)) << type;
        ASSERT_TRUE(Open()) << type;
        EXPECT_EQ(List().RowCount(), 1) << type;
        EXPECT_EQ(List().RowHeights(0), 24) << type << ": the least a measured row has";
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(Open()) << type;
    }
}

// The program may take items away while an entry is chosen: the list then opens on its first
// row instead of on a row it no longer has.
TEST_F(MultiColumnTest, AnEntryWhoseItemWasTakenAwayOpensTheListOnItsFirstRow)
{
    struct Case {
        const char* Name;
        Integer Entry, Removed, Row;
    } cases[] = {
        {"the last item taken away", 2, 2, 1},
        {"an item before the last taken away", 2, 0, 1},
        {"the entry still there", 1, 2, 2},
    };
    for (const Case& c : cases) {
        Fill({80}, {{u"one"}, {u"two"}, {u"three"}});
        dd->SetItemIndex(c.Entry);
        dd->Items()->Delete(c.Removed);
        EXPECT_NO_THROW(dd->ShowDropDown()) << c.Name;
        ASSERT_TRUE(Open()) << c.Name;
        EXPECT_EQ(List().RowCount(), 3) << c.Name;
        EXPECT_EQ(List().Row(), c.Row) << c.Name;
        dd->HideDropDown(true);
        EXPECT_FALSE(Open()) << c.Name;
    }
}

// Browsing from such an entry and cancelling gives the entry of the opening back, as any cancel
// does: the entry setter refuses an item that is gone, which must not leave the browsed one.
TEST_F(MultiColumnTest, ACancelAfterBrowsingFromAnEntryWhoseItemWasTakenAwayGivesItBack)
{
    Fill({80}, {{u"one"}, {u"two"}, {u"three"}});
    dd->SetItemIndex(2);
    dd->Items()->Delete(2);
    dd->EndUpdate();
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    h.Press(VK_DOWN);
    ASSERT_NE(dd->ItemIndex(), 2) << "the browsing chose a row";
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(Shown(), u"three");
}

// What the open list shows follows the items the program adds, deletes or changes: a row per
// item, the current row on its item (or, where that is gone, on the row in its place), and
// nothing chosen by it - the edit and the entry stay until the user chooses.
TEST_F(MultiColumnTest, TheOpenListFollowsTheItemsAsTheProgramChangesThem)
{
    struct Case {
        const char* Name;
        Integer Entry;
        std::function<void()> Change;
        Integer Rows;
        // The text painted on the current row, and what Enter then takes.
        const char* Current;
        Integer Taken;
    };
    auto& items = *dd->Items();
    auto add = [&](Integer At, const char16_t* Text) { items.Insert(At)->Text()->Add(Text); };
    const Case cases[] = {
        {"added at the end", 1, [&] { add(4, u"E"); }, 6, "B", 1},
        {"inserted before", 1, [&] { add(0, u"new"); }, 6, "B", 2},
        {"deleted before", 1, [&] { items.Delete(0); }, 4, "B", 0},
        {"the current one deleted", 1, [&] { items.Delete(1); }, 4, "C", 1},
        {"the current last one deleted", 3, [&] { items.Delete(3); }, 4, "C", 2},
        {"the current text changed", 1, [&] { items.Items(1)->Text()->Put(0, u"Bb"); }, 5, "Bb", 1},
    };
    for (const Case& c : cases) {
        Fill({80}, {{u"A"}, {u"B"}, {u"C"}, {u"D"}});
        dd->SetItemIndex(c.Entry);
        const String text = Shown();
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        c.Change();
        h.ProcessMessages();
        EXPECT_EQ(List().RowCount(), c.Rows) << c.Name;
        const auto calls = Paint(0, List().Row(), gdSelected);
        const TCanvasCall* painted = Find(calls, "DrawText");
        ASSERT_TRUE(painted) << c.Name;
        EXPECT_EQ(StringToUtf8(painted->Text), c.Current) << c.Name;
        EXPECT_EQ(Shown(), text) << c.Name << ": nothing chosen by the change";
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        h.Press(VK_RETURN);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Taken) << c.Name;
        EXPECT_EQ(StringToUtf8(Shown()), c.Current) << c.Name;
    }
    // Every item taken away leaves the one blank row, which chooses none.
    Fill({80}, {{u"A"}, {u"B"}});
    dd->SetItemIndex(1);
    h.Press(VK_F4);
    items.Clear();
    EXPECT_EQ(List().RowCount(), 1);
    EXPECT_EQ(Shown(), u"B");
    EXPECT_NO_THROW(h.Press(VK_RETURN));
    EXPECT_FALSE(Open());
}

// Items may share their lookup text (two pumps, told apart by another column): Enter and Esc in
// the edit look the text up, and the item chosen of those with that text stays the entry.
TEST_F(MultiColumnTest, EnterAndEscInTheEditKeepTheChosenOfItemsSharingTheirText)
{
    Fill({60, 60}, {{u"Pump", u"north"}, {u"Valve", u"east"}, {u"Pump", u"south"}});
    for (Word key : {VK_RETURN, VK_ESCAPE}) {
        dd->SetItemIndex(2);
        h.Press(key);
        EXPECT_EQ(dd->ItemIndex(), 2) << key;
        EXPECT_EQ(Shown(), u"Pump") << key;
    }
    dd->SetItemIndex(1);
    dd->SetText(u"pump");
    h.Press(VK_RETURN);
    EXPECT_EQ(dd->ItemIndex(), 0) << "the chosen item has another text: the first with this one";
    EXPECT_EQ(Shown(), u"Pump");
}

TEST_F(MultiColumnTest, ThePopUpHeightIsWholeRowsWithoutTheGridDropDownsFourPixels)
{
    struct Case {
        Integer RowHeight, Requested, Expected;
    } cases[] = {{22, 200, 181}, {22, 48, 27}, {0, 100, 100}};
    for (const Case& c : cases) {
        dd->DropDownRowHeight = c.RowHeight;
        Integer height = c.Requested;
        dd->AdjustDropDownHeight(height);
        EXPECT_EQ(height, c.Expected) << c.RowHeight << " / " << c.Requested;
    }
}

TEST_F(MultiColumnTest, LettersTypedInTheOpenListSearchAndRestartWithTheLastOne)
{
    Fill({80}, {{u"Apple"}, {u"Banana"}, {u"Cherry"}, {u"Blueberry"}});
    h.Press(VK_F4);
    h.Type(u"b");
    EXPECT_EQ(List().Row(), 2);
    EXPECT_EQ(dd->ItemIndex(), 1);
    EXPECT_EQ(Shown(), u"Banana");
    h.Type(u"l");
    EXPECT_EQ(List().Row(), 4) << "bl finds Blueberry";
    h.Type(u"c");
    EXPECT_EQ(List().Row(), 3) << "blc finds nothing: c alone finds Cherry";
    EXPECT_EQ(dd->LookupEntry(), u"c");
    h.Type(u"z");
    EXPECT_EQ(dd->LookupEntry(), u"");
    EXPECT_EQ(List().Row(), 3);
    EXPECT_TRUE(Open());
}

// A letter beyond the first plane comes as its two halves, and the first alone begins every letter
// of its block: the search waits for the second, so that no other item is written on the way, and
// the letter again where nothing starts with both finds its first item anew.
TEST_F(MultiColumnTest, ALetterBeyondTheFirstPlaneTypedInTheOpenListIsSearchedForWhole)
{
    Fill({80}, {{u"Apple"}, {u"\U0001F600 grin"}, {u"\U0001F60E cool"}});
    h.Press(VK_F4);
    std::vector<String> written;
    dd->OnChange = [&](TObject*) { written.push_back(Shown()); };
    h.Type(u"\U0001F60E");
    EXPECT_EQ(List().Row(), 3);
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(written, std::vector<String>{u"\U0001F60E cool"});
    h.Type(u"\U0001F600");
    EXPECT_EQ(List().Row(), 2) << "nothing starts with both: the last letter alone";
    EXPECT_EQ(dd->LookupEntry(), u"\U0001F600");
    EXPECT_TRUE(Open());
    dd->OnChange = nullptr;
}

// The program may cut the open list's rows, or add items while it is open: an item without a
// row is not picked by a typed letter (its number is past the rows), the entry stays as it was.
TEST_F(MultiColumnTest, LettersTypedInAListWithFewerRowsThanItemsPickOnlyItsRows)
{
    struct Case {
        const char* Name;
        const char16_t* Typed;
        Integer Row, Item;
        const char16_t* Text;
    } cases[] = {
        {"an item with a row", u"b", 2, 1, u"Banana"},
        {"only an item past the rows matches", u"c", 1, 0, u"Apple"},
        {"a later match past the rows", u"bl", 2, 1, u"Banana"},
    };
    for (const Case& c : cases) {
        Fill({80}, {{u"Apple"}, {u"Banana"}, {u"Cherry"}, {u"Blueberry"}});
        dd->SetItemIndex(0);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        List().SetRowCount(3);
        EXPECT_NO_THROW(h.Type(c.Typed)) << c.Name;
        EXPECT_EQ(List().Row(), c.Row) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Item) << c.Name;
        EXPECT_EQ(Shown(), c.Text) << c.Name;
        EXPECT_TRUE(Open()) << c.Name;
        h.Press(VK_RETURN);
        EXPECT_EQ(dd->ItemIndex(), c.Item) << c.Name << ": Enter takes the row shown";
        EXPECT_EQ(Shown(), c.Text) << c.Name;
    }
}

TEST_F(MultiColumnTest, ItemsFindTextsByColumnAndTheStepKeysWorkOnTheClosedEdit)
{
    Fill({80, 80}, {{u"a", u"x"}, {u"b"}, {u"c", u"X"}});
    EXPECT_EQ(dd->Items()->IndexInColumn(1, u"X"), 2);
    EXPECT_EQ(dd->Items()->IndexInColumn(1, u""), -1) << "an item without the text is skipped";
    EXPECT_EQ(dd->Items()->IndexInColumn(5, u"a"), -1);
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->ItemIndex(), 0);
    h.Press(VK_NEXT);
    EXPECT_EQ(dd->ItemIndex(), 2);
    dd->SetEditorEnabled(false);
    h.Press(VK_HOME);
    EXPECT_EQ(dd->ItemIndex(), 0) << "Home steps only without the editor";
}

TEST_F(MultiColumnTest, TheOffice2010PresetsFillTheHeaderPlainly)
{
    struct Case {
        TZEQStyle Style;
        TColor Header, Font;
    } cases[] = {{tsOffice2010Blue, 0xEDDBCD, 0x5B391E},
                 {tsOffice2010Silver, 0xEDE9E5, 0x5B391E},
                 {tsOffice2010Black, 0x828282, 0xD7D7D6}};
    for (const Case& c : cases) {
        dd->SetComponentStyle(c.Style);
        EXPECT_EQ(dd->HeaderColor, c.Header);
        EXPECT_EQ(dd->HeaderColorTo, clNone);
        EXPECT_EQ(dd->HeaderFont()->Color(), c.Font);
        EXPECT_EQ(dd->LineColor, TColor(0xEEDDCF));
        EXPECT_EQ(dd->FixedLineColor, TColor(0xEEDDCF));
        EXPECT_EQ(dd->SelectionColorStyle(), scCustom);
        EXPECT_EQ(dd->SelectionColor, TColor(0x6CD0FF));
        EXPECT_EQ(dd->SelectionColorTo, TColor(0x6CD0FF));
        EXPECT_EQ(dd->SelectionTextColor, clBlack);
    }
    dd->SetComponentStyle(tsWindows7);
    EXPECT_EQ(dd->LineColor, TColor(0xFBD6B8));
}

TEST_F(MultiColumnTest, AssignCopiesTheListSettingsAndTheEntryWithoutTheText)
{
    Fill({70}, {{u"one"}, {u"two"}});
    dd->SetItemIndex(1);
    dd->HeaderHeight = 30;
    TExtMultiColumnDropDown copy(form);
    copy.Assign(dd);
    EXPECT_EQ(copy.Items()->Count(), 2);
    EXPECT_EQ(copy.Columns()->Items(0)->Width, 70);
    EXPECT_EQ(copy.HeaderHeight, 30);
    EXPECT_EQ(copy.ItemIndex(), 1);
    EXPECT_EQ(copy.TCustomMaskEdit::Text(), u"") << "the text is not set";
}

}  // namespace
}  // namespace gw::test
