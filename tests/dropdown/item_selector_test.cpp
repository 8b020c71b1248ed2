// The item selector: arrangement, stepping, lookup, the select and hot events, scrolling, the page
// size, the appearance presets and where an item's parts are drawn.
#include "dropdown/item_selector.h"

#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// A fixture that runs one item selector inside a shown form under the headless harness. Tests fill
// the selector through Fill or FixedCells, drive it by its methods or by simulated mouse input,
// then compare cell rectangles, indexes, scroll positions and the entries of h.Log. The log is
// shared state: Take hands over the entries so far, so a check covers what happened since the
// previous one. Drawing tests render an item on a recording canvas and search the recorded calls
// instead of comparing pixels. Geometry is fixed through an OnItemSize handler wherever font
// measurements would make exact numbers impossible.
class ItemSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form owns the selector, so deleting the form in TearDown frees both; that happens
        // while h, a member of the fixture, still exists.
        form = new TForm(Application);
        form->SetBounds(50, 50, 400, 300);
        sel = new TExtCustomItemSelector(form);
        sel->SetParent(form);
        sel->SetBounds(10, 10, 200, 120);
        form->Show();
        h.ProcessMessages();
        // The handler checks who sends the event: it has to be the selector, not its inner panel.
        // A wrong sender writes a different entry, which fails tests that compare the text but not
        // those that only count entries.
        sel->OnItemSelect = [this](TObject* Sender) {
            h.Log.Add(Sender == sel ? "select " + std::to_string(sel->ItemIndex()) : "select from panel?");
        };
    }
    void TearDown() override { delete form; }

    // Appends to whatever the selector already holds, and leaves cell sizes to the captions and
    // the font. Tests that need exact coordinates use FixedCells instead.
    void Fill(std::initializer_list<const char16_t*> Captions)
    {
        for (const char16_t* c : Captions) sel->Items()->Add()->SetCaption(c);
        sel->UpdateSelectorPanel();
    }
    // Gives cells a known size, so positions follow from arithmetic: item i starts at 2 + column x
    // width and 2 + row x height. It appends items, so a test that wants exactly Count items has
    // to clear the list first.
    void FixedCells(Integer Count, TSize Cell = {30, 20})
    {
        // Cell is captured by value because the handler stays attached and is called again by
        // later arrangements, long after this function has returned.
        sel->OnItemSize = [Cell](TObject*, TSize& S) { S = Cell; };
        for (Integer i = 0; i < Count; ++i) sel->Items()->Add()->SetCaption(u"x");
        sel->UpdateSelectorPanel();
    }
    TSize PanelSize() const
    {
        TSize s{};
        sel->GetSelectorPanelSize(s);
        return s;
    }

    THarness h;
    TForm* form = nullptr;
    TExtCustomItemSelector* sel = nullptr;
};

// Width follows the columns in use, not the columns set: 2 items in 3 columns give 2 x 30 + 4 =
// 64, while 7 items in 3 give 3 x 30 + 4 = 94 and three rows, 3 x 20 + 4 = 64. Without items the
// panel reports 100 x 50 instead of bare margins.
TEST_F(ItemSelectorTest, ThePanelMeasuresColumnsUsedTimesCellsPlusItsMargins)
{
    struct Case {
        const char* Name;
        Integer Items, Columns;
        TSize Expected;
    };
    // Cells of 30 x 20, margins 2: columns used x 30 + 4 by rows x 20 + 4.
    for (const Case& c : {Case{"none", 0, 1, {100, 50}}, Case{"7 in 3", 7, 3, {94, 64}},
                          Case{"2 in 3", 2, 3, {64, 24}}, Case{"3 in 1", 3, 1, {34, 64}},
                          Case{"3 in 3", 3, 3, {94, 24}}}) {
        // FixedCells only appends, so without this the items of the previous case would be counted
        // too.
        sel->Items()->Clear();
        sel->SetColumns(c.Columns);
        FixedCells(c.Items);
        EXPECT_EQ(PanelSize().cx, c.Expected.cx) << c.Name;
        EXPECT_EQ(PanelSize().cy, c.Expected.cy) << c.Name;
    }
    sel->Items()->Clear();
    // The column count is still 3 from the last case. Item 6 is therefore column 0 of row 2, with
    // its top at 2 + 2 x 20 = 42, and item 4 is column 1 of row 1, at 2 + 30 = 32 and 2 + 20 = 22.
    // Index 7 is one past the end and yields a rectangle of -1s.
    FixedCells(7);
    EXPECT_EQ(sel->Panel()->GetItemRect(6), Rect(2, 42, 32, 62)) << "the lone item of the third row";
    EXPECT_EQ(sel->Panel()->GetItemRect(4), Rect(32, 22, 62, 42)) << "cells abut";
    EXPECT_EQ(sel->Panel()->GetItemRect(7), Rect(-1, -1, -1, -1));
    sel->SetColumns(0);
    EXPECT_EQ(sel->Columns(), 3) << "0 keeps the columns";
    sel->SetColumns(-2);
    EXPECT_EQ(sel->Columns(), 3);
}

TEST_F(ItemSelectorTest, CellsAreMeasuredByContentCaptionAndLayout)
{
    sel->SetSelectorType(stColor);
    sel->Items()->Add();
    sel->UpdateSelectorPanel();
    // 14 + 2 x 4 = 22 pixels each way, starting at the margin of 2, hence 24.
    EXPECT_EQ(sel->Panel()->GetItemRect(0), Rect(2, 2, 24, 24)) << "a box of 14 and offsets of 4, no caption";
    sel->SetColorBoxWidth(20);
    EXPECT_EQ(sel->Panel()->GetItemRect(0).Width(), 28) << "the box width re-arranges";
    sel->Items()->GetItem(0)->SetCaption(u"Red");
    const TRect withCaption = sel->Panel()->GetItemRect(0);
    EXPECT_GT(withCaption.Width(), 28 + 4 + 4) << "the caption, its 4 pixels and the gap join the width";
    sel->ItemLayout = ilCaptionBottom;
    // ItemLayout is set as a plain field, so the new layout reaches the cells through this call;
    // the setters for the box width and the caption arrange by themselves.
    sel->UpdateSelectorPanel();
    const TRect below = sel->Panel()->GetItemRect(0);
    EXPECT_LT(below.Width(), withCaption.Width());
    EXPECT_GT(below.Height(), withCaption.Height()) << "box, gap and caption stack up";
    bool asked = false;
    // The handler receives the panel as Sender, unlike OnItemSelect, which reports the selector.
    // Setting the caption below is enough to trigger it, and its 77 x 33 ends the cell at 2 + 77 =
    // 79 and 2 + 33 = 35.
    sel->OnItemSize = [&](TObject* Sender, TSize& S) {
        asked = Sender == sel->Panel();
        S = {77, 33};
    };
    sel->Items()->GetItem(0)->SetCaption(u"A much longer caption than before");
    EXPECT_TRUE(asked);
    EXPECT_EQ(sel->Panel()->GetItemRect(0), Rect(2, 2, 79, 35)) << "the handler's size, whatever the caption";
}

TEST_F(ItemSelectorTest, SteppingSelectsWithinTheItemsAndReportsEverySelection)
{
    sel->SelectNext();
    sel->SelectFirst();
    EXPECT_TRUE(h.Log.Take().empty()) << "no items: nothing";
    FixedCells(4);
    struct Step {
        const char* Name;
        void (TExtCustomItemSelector::*Op)();
        Integer Expected;
        bool Fires;
    };
    // The rows run in sequence on one selector, so each starts from the index the row before left;
    // reordering them changes the expected values. Steps stopped at either end are silent, whereas
    // SelectFirst reports even when item 0 is already selected.
    const Step steps[] = {
        {"next from none", &TExtCustomItemSelector::SelectNext, 0, true},
        {"previous on 0", &TExtCustomItemSelector::SelectPrevious, 0, false},
        {"last", &TExtCustomItemSelector::SelectLast, 3, true},
        {"next on last", &TExtCustomItemSelector::SelectNext, 3, false},
        {"previous", &TExtCustomItemSelector::SelectPrevious, 2, true},
        {"first", &TExtCustomItemSelector::SelectFirst, 0, true},
        {"first again", &TExtCustomItemSelector::SelectFirst, 0, true},
    };
    for (const Step& s : steps) {
        (sel->*s.Op)();
        EXPECT_EQ(sel->ItemIndex(), s.Expected) << s.Name;
        EXPECT_EQ(h.Log.Take().size(), s.Fires ? 1u : 0u) << s.Name;
    }
    sel->SetItemIndex(-1);
    EXPECT_TRUE(h.Log.Take().empty()) << "-1 clears silently";
    EXPECT_EQ(sel->ItemIndex(), -1);
    // With nothing selected there is no item to step back from, yet the call lands on 0 instead of
    // staying at -1.
    sel->SelectPrevious();
    EXPECT_EQ(sel->ItemIndex(), 0) << "previous with nothing selected selects 0";
}

TEST_F(ItemSelectorTest, TheHotMarkStepsWithoutEventsAndArrangingClearsIt)
{
    FixedCells(3);
    // With no hot item, stepping back marks item 0. The three forward steps that follow give 1, 2
    // and 2 again, because the mark stops at the last item.
    sel->HotPrevious();
    EXPECT_EQ(sel->ItemHot(), 0);
    sel->HotNext();
    sel->HotNext();
    sel->HotNext();
    EXPECT_EQ(sel->ItemHot(), 2);
    EXPECT_TRUE(h.Log.Take().empty());
    sel->SetItemIndex(1);
    sel->UpdateSelectorPanel();
    EXPECT_EQ(sel->ItemHot(), -1);
    EXPECT_EQ(sel->ItemIndex(), 1) << "the selection survives arrangement";
}

// The caption is stripped of mark-up and leading blanks and upper-cased, but the search text is
// compared as given, so callers must pass upper case: "AB" finds item 1, "ab" finds nothing. The
// first match wins, which is why "AB" stops at "abc" and "ABD" is needed to reach item 2.
TEST_F(ItemSelectorTest, LookupMatchesThePlainUpperCasedCaptionFromItsStart)
{
    EXPECT_FALSE(sel->LookupItem(u"A")) << "no items";
    Fill({u"xyz", u"abc", u"Abd", u"  <b>Red</b>", u"ora"});
    struct Case {
        const char16_t* S;
        bool Found;
        Integer Index;
    };
    // The cases share one selector: a failed lookup is expected to keep index 3, left there by
    // "RE". "B" fails although "abc" contains it, since only the start of a caption counts.
    for (const Case& c : {Case{u"AB", true, 1}, Case{u"ABD", true, 2}, Case{u"RE", true, 3}, Case{u"ab", false, 3},
                          Case{u"", false, 3}, Case{u"B", false, 3}, Case{u"R", true, 3}, Case{u"O", true, 4}}) {
        EXPECT_EQ(sel->LookupItem(c.S), c.Found) << StringToUtf8(c.S);
        EXPECT_EQ(sel->ItemIndex(), c.Index) << StringToUtf8(c.S);
    }
}

TEST_F(ItemSelectorTest, TheMouseMovesTheHotMarkWithTheItemsHintAndPressSelects)
{
    FixedCells(6);
    sel->SetColumns(3);
    sel->Items()->GetItem(4)->Hint = u"fifth";
    // Column (40 - 2) div 30 = 1 and row (30 - 2) div 20 = 1, so item 1 x 3 + 1 = 4. The panel
    // takes over that item's hint as the mark moves.
    h.MoveTo(sel->Panel(), {40, 30});
    EXPECT_EQ(sel->ItemHot(), 4);
    EXPECT_EQ(sel->Panel()->Hint, u"fifth");
    h.MoveTo(sel->Panel(), {3, 3});
    EXPECT_EQ(sel->ItemHot(), 0);
    // Three columns end at 2 + 3 x 30 = 92, so x = 93 lies in the right margin and clears the mark
    // instead of keeping the last one.
    h.MoveTo(sel->Panel(), {93, 3});
    EXPECT_EQ(sel->ItemHot(), -1) << "the margin right of the last column is no item";
    EXPECT_TRUE(h.Log.Take().empty());
    // Cell 4 spans 32 to 62 by 22 to 42 with the right and bottom edges excluded, so (61, 41) is
    // inside it. One pixel further, y = 42 is already past the second and last row, and the
    // selection stays at 4.
    h.Click(sel->Panel(), {61, 41});
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"select 4"})) << "(61, 41) is the fifth cell's last pixel";
    h.Click(sel->Panel(), {62, 42});
    EXPECT_EQ(sel->ItemIndex(), 4) << "below the last row: nothing";
}

TEST_F(ItemSelectorTest, ThePageSizeCountsWholeRowsAndARowOfNoHeightCountsAsOnePixel)
{
    EXPECT_EQ(sel->GetVisibleItemCount(), 0) << "no items";
    FixedCells(50, {30, 20});
    EXPECT_EQ(sel->GetVisibleItemCount(), 6) << "120 div 20";
    sel->SetColumns(3);
    EXPECT_EQ(sel->GetVisibleItemCount(), 18);
    sel->OnItemSize = [](TObject*, TSize& S) { S = {30, 0}; };
    sel->UpdateSelectorPanel();
    // A page is rows that fit times columns, not limited by the items present: 120 x 3 = 360
    // although the list holds 50.
    EXPECT_EQ(sel->GetVisibleItemCount(), 120 * 3) << "no division by zero";
}

TEST_F(ItemSelectorTest, SelectingScrollsTheItemToTheNearerEdge)
{
    FixedCells(30, {30, 20});
    ASSERT_TRUE(sel->VertScrollBar()->IsScrollBarVisible());
    // Item 10 ends at 2 + 11 x 20 = 222, below the visible part, so the list scrolls just far
    // enough to show its bottom. The client height is read from the control, not assumed.
    sel->SetItemIndex(10);
    const Integer client = sel->ClientHeight();
    EXPECT_EQ(sel->VertScrollBar()->Position(), 2 + 11 * 20 - client) << "item 10 at the bottom edge";
    // Item 2 now lies above the visible part, so its top is aligned instead: 2 + 2 x 20 = 42.
    sel->SetItemIndex(2);
    EXPECT_EQ(sel->VertScrollBar()->Position(), 2 + 2 * 20) << "item 2 at the top edge";
    sel->ScrollItemInView(99);
    EXPECT_EQ(sel->VertScrollBar()->Position(), 42) << "outside the items: nothing";
}

// A lookup brings the item it finds into view as a step does; one that finds nothing leaves the
// list where it is.
TEST_F(ItemSelectorTest, ALookupScrollsTheItemItFindsIntoView)
{
    FixedCells(30, {30, 20});
    sel->Items()->GetItem(25)->SetCaption(u"Zebra");
    sel->Items()->GetItem(3)->SetCaption(u"Yak");
    ASSERT_TRUE(sel->VertScrollBar()->IsScrollBarVisible());
    const Integer client = sel->ClientHeight();
    struct Case {
        const char16_t* S;
        Integer Item, Position;
    };
    // Order matters: "Q" matches nothing and must leave both the index and the position that "Z"
    // produced. "Y" then goes upwards, so item 3 is aligned by its top at 2 + 3 x 20 = 62.
    for (const Case& c :
         {Case{u"Z", 25, 2 + 26 * 20 - client}, Case{u"Q", 25, 2 + 26 * 20 - client}, Case{u"Y", 3, 2 + 3 * 20}}) {
        sel->LookupItem(c.S);
        EXPECT_EQ(sel->ItemIndex(), c.Item) << StringToUtf8(c.S);
        EXPECT_EQ(sel->VertScrollBar()->Position(), c.Position) << StringToUtf8(c.S);
    }
}

TEST_F(ItemSelectorTest, AnAppearanceAssignedAcrossStylesTakesTheSourcesPreset)
{
    TItemAppearance office, win7, custom;
    // The style comes first because choosing one loads its preset; colours set before it would be
    // overwritten.
    win7.SetColorStyle(scWindows7);
    win7.ColorHot = TColor(0x123456);
    win7.ColorHotText = TColor(0x0000AA);
    // The styles differ here, so the source's own ColorHot of 0x123456 is lost to the preset,
    // while its text colour survives. Between equal styles, as with sameStyle below, the source's
    // colours arrive unchanged.
    office.Assign(&win7);
    EXPECT_EQ(office.ColorStyle(), scWindows7);
    EXPECT_EQ(office.ColorHot, TColor(0xFCEBDC)) << "another style loads its preset over the copied roles";
    EXPECT_EQ(office.ColorMirrorHot, clNone);
    EXPECT_EQ(office.BorderColor, TColor(0xCEA27D));
    EXPECT_EQ(office.ColorHotText, TColor(0x0000AA)) << "the text colour is copied either way";
    TItemAppearance sameStyle;
    TItemAppearance source;
    source.ColorHot = TColor(0x111111);
    source.EdgeColor = TColor(0x222222);
    source.ColorSelectedText = TColor(0x333333);
    sameStyle.Assign(&source);
    EXPECT_EQ(sameStyle.ColorHot, TColor(0x111111)) << "the same style keeps the source's own colours";
    EXPECT_EQ(sameStyle.EdgeColor, TColor(0x222222));
    EXPECT_EQ(sameStyle.ColorSelectedText, TColor(0x333333));
    custom.SetColorStyle(scCustom);
    EXPECT_EQ(custom.ColorHot, TColor(0xD7FFFD)) << "scCustom only stores";
    custom.SetColorStyle(scWindowsVista);
    EXPECT_EQ(custom.ColorSelected, TColor(0xFAEEDE));
    EXPECT_EQ(custom.Font()->Name(), u"Tahoma");
}

// These colours differ from the presets SetColorStyle loads for similarly named styles: tsWindows7
// gives a hot colour of 0xFDFBFA, scWindows7 gives 0xFCEBDC. Do not merge the two tables on the
// strength of their names.
TEST(ItemAppearanceStyle, EachComponentStyleGivesItsItemColours)
{
    struct Case {
        TZEQStyle Style;
        TColor Hot, HotTo, MirrorHot, Selected, SelectedTo, Border, Top, SelectedText;
    };
    const Case cases[] = {
        {tsOffice2003Blue, TColor(0xEBFDFF), TColor(0xACECFF), TColor(0x59DAFF), TColor(0xAAD9FF), TColor(0x6EBBFF),
         TColor(0x42AEFE), clNone, clBlack},
        {tsOffice2007Silver, TColor(0xEBFDFF), TColor(0xACECFF), TColor(0x59DAFF), TColor(0xAAD9FF),
         TColor(0x6EBBFF), TColor(0x42AEFE), TColor(0xF4FEFF), clBlack},
        {tsOffice2003Classic, TColor(0xD2BDB6), TColor(0xD2BDB6), clNone, TColor(0xB59285), TColor(0xB59285),
         TColor(0x808080), clNone, clBlack},
        {tsWindowsXP, TColor(0xEFD3C6), TColor(0xEFD3C6), clNone, clHighlight, clNone, clHighlight, clNone,
         clHighlightText},
        {tsWindowsVista, TColor(0xFFFDF9), TColor(0xFFFAF0), clNone, TColor(0xFEF9F0), TColor(0xFDF0D7),
         TColor(0xFEDF9A), TColor(0xFDFBF6), clBlack},
        {tsWindows7, TColor(0xFDFBFA), TColor(0xFDF3EB), clNone, TColor(0xFCEBDC), TColor(0xFCDBC1),
         TColor(0xCEA27D), TColor(0xFDF4EB), clBlack},
        {tsTerminal, TColor(0xC0C0C0), TColor(0xC0C0C0), clNone, clHighlight, clNone, TColor(0x808080), clNone,
         clHighlightText},
        {tsOffice2010Black, TColor(0xD9F9FD), TColor(0x8AE3FD), TColor(0x8AE3FD), TColor(0x7BEEFF), TColor(0x6CD0FF),
         TColor(0x308AC2), clNone, clBlack},
    };
    for (const Case& c : cases) {
        TItemAppearance a;
        // Marker colours that no style sets, so the checks below prove that each style really
        // resets these three roles instead of leaving them alone.
        a.BorderColorHot = TColor(0x010101);
        a.ColorHotText = TColor(0x020202);
        a.ColorSelectedText = TColor(0x030303);
        ApplyItemAppearanceStyle(&a, c.Style);
        const int s = int(c.Style);
        EXPECT_EQ(a.ColorHot, c.Hot) << s;
        EXPECT_EQ(a.ColorHotTo, c.HotTo) << s;
        EXPECT_EQ(a.ColorMirrorHot, c.MirrorHot) << s;
        EXPECT_EQ(a.ColorSelected, c.Selected) << s;
        EXPECT_EQ(a.ColorSelectedTo, c.SelectedTo) << s;
        EXPECT_EQ(a.BorderColor, c.Border) << s;
        EXPECT_EQ(a.BorderColorTop, c.Top) << s;
        EXPECT_EQ(a.ColorSelectedText, c.SelectedText) << s;
        EXPECT_EQ(a.ColorHotText, clBlack) << s;
        EXPECT_EQ(a.BorderColorHot, clNone) << s;
    }
    TItemAppearance custom;
    custom.ColorHotText = TColor(0x020202);
    ApplyItemAppearanceStyle(&custom, tsCustom);
    EXPECT_EQ(custom.ColorHotText, TColor(0x020202)) << "tsCustom changes nothing";
    // A null appearance is accepted; there is nothing to compare, the call only has to return.
    ApplyItemAppearanceStyle(nullptr, tsWindows7);
}

// The calls an item's drawing makes, on a recording canvas.
std::vector<TCanvasCall> DrawCalls(TCustomItemSelector& Panel, Integer Index)
{
    TRecordingCanvas c;
    Panel.DrawItem(Index, c);
    return c.Calls();
}

// Returns a pointer into Calls, or null if no call has that name. The caller must keep the vector
// in a variable while using the result; passing a temporary would leave the pointer dangling.
const TCanvasCall* First(const std::vector<TCanvasCall>& Calls, const std::string& Name)
{
    for (const TCanvasCall& c : Calls)
        if (c.Name == Name) return &c;
    return nullptr;
}

TEST_F(ItemSelectorTest, ContentAndCaptionArePlacedByTheLayout)
{
    TBitmap picture(32, 16);
    TSelectorItem* item = sel->Items()->Add();
    item->SetCaption(u"Cap");
    item->SetImage(nullptr);
    TPicture p;
    p.SetGraphic(&picture);
    item->SetImage(&p);
    struct Case {
        TItemLayout Layout;
        const char* Name;
    };
    for (const Case& c : {Case{ilCaptionBottom, "bottom"}, Case{ilCaptionTop, "top"}, Case{ilCaptionRight, "right"},
                          Case{ilCaptionLeft, "left"}}) {
        sel->ItemLayout = c.Layout;
        sel->UpdateSelectorPanel();
        const TRect cell = sel->Panel()->GetItemRect(0);
        const auto calls = DrawCalls(*sel->Panel(), 0);
        const TCanvasCall* draw = First(calls, "Draw");
        const TCanvasCall* text = First(calls, "DrawText");
        ASSERT_TRUE(draw && text) << c.Name;
        // The mark-up renderer starts its text one pixel inside the caption rectangle.
        const Integer ix = draw->Args[0], iy = draw->Args[1], ty = text->Args[1], tx = text->Args[0] - 1;
        switch (c.Layout) {
        case ilCaptionBottom:
            EXPECT_EQ(ty - iy, 16 + 4) << "the caption 16 + gap below the image's top";
            EXPECT_EQ(iy, cell.Top + 4);
            EXPECT_EQ(ix, cell.Left + 4 + (cell.Width() - 8 - 32) / 2) << "centred across";
            break;
        case ilCaptionTop:
            EXPECT_GT(iy, ty) << "the image under the caption";
            break;
        case ilCaptionRight:
            EXPECT_EQ(ix, cell.Left + 4);
            EXPECT_EQ(tx, ix + 32 + 4) << "caption after the image and the gap";
            break;
        case ilCaptionLeft:
            EXPECT_EQ(tx, cell.Left + 4);
            // Only a lower bound, since the caption's width depends on the font.
            EXPECT_GT(ix, tx + 4) << "the image after the caption and the gap";
            break;
        }
    }
}

TEST_F(ItemSelectorTest, AColourBoxSitsAboveItsCaptionByTheBoxHeightAndTheGap)
{
    sel->SetSelectorType(stColor);
    sel->ItemLayout = ilCaptionBottom;
    TSelectorItem* item = sel->Items()->Add();
    item->SetColor(TColor(0x0000FF));
    item->SetCaption(u"Red");
    sel->UpdateSelectorPanel();
    const auto calls = DrawCalls(*sel->Panel(), 0);
    const TCanvasCall* box = nullptr;
    // The brush colour tells the colour box apart from any other rectangle drawn for the item,
    // such as a frame.
    for (const TCanvasCall& c : calls)
        if (c.Name == "Rectangle" && c.BrushColor == TColor(0x0000FF)) box = &c;
    const TCanvasCall* text = First(calls, "DrawText");
    ASSERT_TRUE(box && text);
    EXPECT_EQ(box->Args[3] - box->Args[1], 14);
    EXPECT_EQ(box->PenColor, clBlack);
    EXPECT_EQ(text->Args[1] - box->Args[1], 14 + 4);
}

TEST_F(ItemSelectorTest, HotAndSelectedItemsTakeTheirFillsAndTextColours)
{
    FixedCells(3);
    TItemAppearance& a = *sel->ItemAppearance();
    a.ColorHotText = TColor(0x00AA00);
    a.ColorSelectedText = TColor(0xAA0000);
    a.BorderColorHot = TColor(0x0000CC);
    // The hot mark and the selection are independent, so one arrangement can hold a plain, a hot
    // and a selected item at once.
    sel->Panel()->SetItemHot(1);
    sel->SetItemIndex(2);
    struct Case {
        Integer Index;
        const char* Name;
        TColor Text;
        bool Flat;  // a frame in BorderColorHot
    };
    for (const Case& c : {Case{0, "plain", a.Font()->Color(), false}, Case{1, "hot", TColor(0x00AA00), true},
                          Case{2, "selected", TColor(0xAA0000), false}}) {
        const auto calls = DrawCalls(*sel->Panel(), c.Index);
        const TCanvasCall* text = First(calls, "DrawText");
        ASSERT_TRUE(text) << c.Name;
        EXPECT_EQ(text->FontColor, c.Text) << c.Name;
        bool framed = false;
        // Accepts either way of drawing a frame: FrameRect, which takes its colour from the brush,
        // or a hollow Rectangle, which takes it from the pen.
        for (const TCanvasCall& k : calls)
            framed |= (k.Name == "FrameRect" && k.BrushColor == TColor(0x0000CC)) ||
                      (k.Name == "Rectangle" && k.PenColor == TColor(0x0000CC) && k.BrushStyle == bsClear);
        EXPECT_EQ(framed, c.Flat) << c.Name;
    }
    sel->Panel()->SetItemHot(2);
    const auto both = DrawCalls(*sel->Panel(), 2);
    EXPECT_EQ(First(both, "DrawText")->FontColor, TColor(0xAA0000)) << "selected wins over hot";
}

TEST(ItemSelectorPanel, APanelOutsideAHostIsRefused)
{
    THarness h;
    TForm form(nullptr);
    try {
        // The constructor itself has to throw, because a plain form is no item selector to host
        // the panel. If it returns, FAIL ends the test.
        TCustomItemSelector panel(&form);
        FAIL() << "made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Invalid parent");
    }
}

}  // namespace
}  // namespace gw::test
