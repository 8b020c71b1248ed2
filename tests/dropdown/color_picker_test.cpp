// The colour picker drop-down: the colour texts, the list, palette, cube and spectrum pop-ups, the
// typed search, the keys and the wheel, and what a cancelled close gives back.
#include "dropdown/ext_color_picker_drop_down.h"

#include "platform/backends/headless/harness.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/graphics/web_colours.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// Centre of a rectangle in that rectangle's own coordinates. An item's rectangle is relative to
// its panel, so the result goes to h.Click together with that same panel.
TPoint Middle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// Gives each test a shown and focused picker holding the default colours, not yet opened. Both
// handlers write to h.Log, so a test checks the events and their order by comparing strings:
// "select N" carries the item index at the moment of the event (-1 for no item), "up" is a close
// that keeps the choice, "up cancelled" one that gives it back.
class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        cp = new TExtColorPickerDropDown(form);
        cp->SetParent(form);
        cp->SetBounds(20, 30, 200, 21);
        cp->AddDefaultColors();
        cp->OnSelect = [this](TObject*) { h.Log.Add("select " + std::to_string(cp->ItemIndex())); };
        cp->OnDropUp = [this](TObject*, bool Cancelled) { h.Log.Add(Cancelled ? "up cancelled" : "up"); };
        form->Show();
        cp->SetFocus();
        // Messages left by showing and focusing are handled here and their log entries dropped on
        // the next line, so every test starts from an empty log.
        h.ProcessMessages();
        h.Log.Clear();
    }
    // The form owns the picker, so deleting the form is enough, also after a test that has already
    // freed the picker itself.
    void TearDown() override { delete form; }

    std::string Text() const { return StringToUtf8(cp->SelectedColorText()); }
    // Asks for both the picker's own state and a visible window. DropDownForm is read only once
    // DroppedDown is true.
    bool Open() const { return cp->DroppedDown() && cp->DropDownForm()->Visible(); }

    // As a member, the harness exists before SetUp makes the form and outlives its deletion in
    // TearDown, so a handler that fires during the deletion still has a log to write to.
    THarness h;
    TForm* form = nullptr;
    TExtColorPickerDropDown* cp = nullptr;
};

TEST_F(ColorPickerTest, AColourReadsInEveryTextForm)
{
    // In the list style a chosen item's caption takes the place of the colour text: 0x0000FF would
    // read "Red" instead of "0000FF".
    cp->SetColorSelectionStyle(csColorCube);
    struct Case {
        TColor Color;
        TColorValueText Form;
        const char* Text;
    };
    // A TColor holds red in its lowest byte, so 0x663300 is red 0x00, green 0x33 = 51 and blue
    // 0x66 = 102. cvtHex prints the stored number as it is, while cvtHTML turns the bytes round to
    // red first. cvtWebName falls back to the HTML form where no name has the colour, and cvtHex
    // leaves a system colour unresolved.
    const Case cases[] = {
        {TColor(0x663300), cvtNone, ""},
        {TColor(0x663300), cvtHex, "663300"},
        {TColor(0x663300), cvtRGB, "Red:0,Green:51,Blue:102"},
        {TColor(0x663300), cvtHTML, "#003366"},
        {TColor(0x663300), cvtWebName, "#003366"},
        {TColor(0x0000FF), cvtHex, "0000FF"},
        {TColor(0x0000FF), cvtWebName, "clWebRed"},
        {TColor(0xFFFF00), cvtWebName, "clWebAqua"},
        {TColor(0xFAFAFF), cvtWebName, "clWebSnow"},
        {TColor(0xFF00FF), cvtWebName, "clWebFuchsia"},
        {TColor(0x010203), cvtRGB, "Red:3,Green:2,Blue:1"},
        {clHighlight, cvtHex, "FF00000D"},
    };
    for (const Case& c : cases) {
        cp->SetSelectedColor(c.Color);
        cp->ColorValueText = c.Form;
        EXPECT_EQ(Text(), c.Text) << uint32_t(c.Color) << " form " << int(c.Form);
    }
    cp->SetSelectedColor(clHighlight);
    cp->ColorValueText = cvtHTML;
    // The value behind clHighlight is a setting of the system, so the expected text is worked out
    // here rather than written down. The eight bytes hold '#', six digits and the closing zero.
    const uint32_t rgb = uint32_t(ColorToRGB(clHighlight));
    char expected[8];
    std::snprintf(expected, sizeof expected, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    EXPECT_EQ(Text(), expected) << "a system colour is resolved first";
}

TEST_F(ColorPickerTest, TheListCaptionIsTheTextOfAChosenItem)
{
    // A value form is set on purpose: "Green" below shows that the caption goes before it, and
    // "123456" that the form returns once no item is chosen.
    cp->ColorValueText = cvtHex;
    cp->SetSelectedColor(TColor(0x008000));
    EXPECT_EQ(cp->ItemIndex(), 2);
    EXPECT_EQ(Text(), "Green");
    EXPECT_EQ(h.Log.Take(), (Events{"select 2"}));
    cp->SetSelectedColor(TColor(0x123456));
    EXPECT_EQ(cp->ItemIndex(), -1) << "no item has it: no other colour's caption beside it";
    EXPECT_EQ(Text(), "123456");
    EXPECT_TRUE(h.Log.Take().empty()) << "cleared directly, without OnSelect";
    // The sixteen default colours have indices 0 to 15, so 16 is one past the end. The log is not
    // taken until after the two calls with 15, so its two entries also prove that the refused
    // index fired nothing.
    cp->SetItemIndex(16);
    EXPECT_EQ(cp->ItemIndex(), -1) << "Colors.Count is ignored";
    cp->SetItemIndex(15);
    cp->SetItemIndex(15);
    EXPECT_EQ(h.Log.Take(), (Events{"select 15", "select 15"})) << "an unchanged value fires too";
    EXPECT_EQ(cp->SelectedColor(), clWhite);
}

TEST_F(ColorPickerTest, TheEditShowsTheBoxAndTheText)
{
    cp->SetSelectedColor(TColor(0x008000));
    // A paint on a given canvas: the edit, then what the drop-down draws over it.
    TRecordingCanvas rc;
    cp->Perform(WM_PAINT, WPARAM(&rc), 0);
    std::string box, text;
    // The last DrawText wins, which is the text left on top when the drop-down has drawn over the
    // edit. The box is picked out by its brush colour, since other rectangles may be drawn too.
    for (const TCanvasCall& k : rc.Calls()) {
        if (k.Name == "Rectangle" && k.BrushColor == TColor(0x008000)) box = k.ToString();
        if (k.Name == "DrawText") text = StringToUtf8(k.Text);
    }
    EXPECT_EQ(box, "Rectangle(5,4,19,18)") << "at R.Left + 4, centred on the edit's height";
    EXPECT_EQ(text, "Green");
}

TEST_F(ColorPickerTest, TheListOpensScrolledOnlyAsFarAsTheChosenItemNeeds)
{
    struct Case {
        TColor Color;
        bool Scrolled;
    };
    // The order matters: white, the last item, needs scrolling, and the case after it shows that
    // the scroll position of one opening is not carried into the next.
    for (const Case& c : {Case{TColor(0x008000), false}, Case{clWhite, true}, Case{TColor(0x000080), false}}) {
        cp->SetSelectedColor(c.Color);
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        TExtCustomItemSelector* sel = cp->ItemSelector();
        EXPECT_EQ(sel->VertScrollBar()->Position() > 0, c.Scrolled) << uint32_t(c.Color);
        // Item rectangles are relative to the panel, which moves up inside the selector as the
        // list scrolls. Adding the panel's Top, negative by then, gives the position within the
        // visible part.
        const TRect r = sel->Panel()->GetItemRect(sel->ItemIndex());
        EXPECT_GE(r.Top + sel->Panel()->Top(), 0) << "the chosen item shows";
        EXPECT_LE(r.Bottom + sel->Panel()->Top(), sel->ClientHeight());
        h.Press(VK_ESCAPE);
    }
}

TEST_F(ColorPickerTest, ListOpeningEndAndAClickAsAPersonDoesThem)
{
    h.Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(Open());
    EXPECT_EQ(h.Log.Take(), Events{});
    h.Press(VK_END);
    EXPECT_TRUE(Open()) << "End keeps the pop-up open";
    EXPECT_EQ(cp->ItemIndex(), 15);
    EXPECT_EQ(Text(), "White");
    EXPECT_EQ(h.Log.Take(), (Events{"select 15"}));
    // With one column each Up is one item back: 15, 14, 13. Both steps fire OnSelect, so the log
    // is cleared before the click is measured.
    h.Press(VK_UP);
    h.Press(VK_UP);
    EXPECT_EQ(cp->ItemIndex(), 13);
    h.Log.Clear();
    TCustomItemSelector* panel = cp->ItemSelector()->Panel();
    h.Click(panel, Middle(panel->GetItemRect(9)));
    EXPECT_FALSE(Open());
    EXPECT_EQ(h.Log.Take(), (Events{"select 9", "up"})) << "one OnSelect, then closed";
    EXPECT_EQ(Text(), "Red");
}

// A column count below 1 shows the list in one column, and Up and Down go a row of it; they stood
// still on 0, telling the unmoved colour as a choice, and went the wrong way below it.
TEST_F(ColorPickerTest, UpAndDownGoARowOfTheOneColumnShownForACountBelowOne)
{
    for (const Integer columns : {0, -2}) {
        cp->Columns = columns;
        // From item 3 the keys go to 4, 5 and back to 4. Setting the index fires OnSelect as well,
        // hence the clearing of the log before the first key.
        cp->SetItemIndex(3);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << columns;
        h.Log.Clear();
        h.Press(VK_DOWN);
        h.Press(VK_DOWN);
        h.Press(VK_UP);
        EXPECT_EQ(cp->ItemIndex(), 4) << columns;
        EXPECT_EQ(h.Log.Take(), (Events{"select 4", "select 5", "select 4"})) << columns;
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(Open()) << columns;
    }
}

TEST_F(ColorPickerTest, EnterOnTheHotItemChoosesItAndTheWheelMovesOnlyTheHotMarkWhileOpen)
{
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    // The wheel turns over the list's middle: the pointer makes that item hot first.
    TExtCustomItemSelector* sel = cp->ItemSelector();
    TCustomItemSelector* panel = sel->Panel();
    // ItemAtPos takes panel coordinates, so the selector's middle is moved by the panel's offset.
    const Integer under = panel->ItemAtPos(sel->Width() / 2 - panel->Left(), sel->Height() / 2 - panel->Top());
    ASSERT_EQ(under, 4) << "the pop-up is 200 high";
    h.Wheel(sel, -1);
    h.Wheel(sel, -1);
    // The harness moves the pointer to the list's middle before each notch, marking item 4 again.
    EXPECT_EQ(sel->ItemHot(), 5) << "a notch a step from the item under the pointer";
    // The hot mark is separate from the choice: nothing is selected and no event is logged until
    // Enter takes the hot item.
    EXPECT_EQ(cp->ItemIndex(), -1);
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(cp->ItemIndex(), 5);
    EXPECT_EQ(h.Log.Take(), (Events{"select 5", "up"}));
    h.Wheel(cp, -1);
    EXPECT_EQ(cp->ItemIndex(), 6) << "closed, the wheel selects";
}

TEST_F(ColorPickerTest, TheTypedSearchRestartsAfterHalfASecond)
{
    // The first F4 opens the list and the second closes it. The search needs a list that has been
    // prepared by an opening; without one the letters find nothing.
    h.Press(VK_F4);
    h.Press(VK_F4);  // the list is prepared once
    h.Log.Clear();
    struct Step {
        Word Key;
        Cardinal WaitAfter;
        const char* Selected;
    };
    // The letters add up while the pauses stay under half a second: "B" and "BL" both find Black,
    // "BLU" finds Blue.
    const Step within[] = {{'B', 100, "Black"}, {'L', 100, "Black"}, {'U', 0, "Blue"}};
    for (const Step& s : within) {
        h.Press(s.Key);
        EXPECT_EQ(Text(), s.Selected) << char(s.Key);
        h.Advance(s.WaitAfter);
    }
    h.Advance(600);
    // The search text empties through time alone, before another key arrives.
    EXPECT_TRUE(cp->CurSearch().empty());
    h.Press('B');
    h.Advance(600);
    // Had the earlier "B" been kept, "BL" would have found Black.
    h.Press('L');
    EXPECT_EQ(Text(), "Lime") << "L alone after the pause";
    h.Advance(600);
    h.Press(VK_SHIFT);
    h.Press('B');
    EXPECT_EQ(Text(), "Black") << "a Shift between keys does not spoil the search";
}

TEST_F(ColorPickerTest, BeforeTheFirstOpeningTheWheelAndLettersFindNothing)
{
    // No opening has prepared the list, so neither the wheel nor a letter has anything to step
    // through or match, and OnSelect stays silent.
    h.Wheel(cp, -1);
    h.Press('B');
    EXPECT_EQ(cp->ItemIndex(), -1);
    EXPECT_TRUE(h.Log.Take().empty());
}

TEST_F(ColorPickerTest, CancellingGivesBackTheItemAndTheColourOfTheOpening)
{
    struct Case {
        const char* Name;
        TColor AtOpening;
        Integer ItemAtOpening;
    };
    // The second case has a colour but no item, so index and colour must each be given back: the
    // index alone could not bring 0x123456 back.
    for (const Case& c : {Case{"an item", TColor(0x008000), 2}, Case{"in no item", TColor(0x123456), -1}}) {
        cp->SetSelectedColor(c.AtOpening);
        h.Press(VK_F4);
        h.Press(VK_DOWN);
        h.Press(VK_DOWN);
        // Makes sure browsing has really changed the colour; otherwise the checks after the cancel
        // would pass with nothing given back.
        EXPECT_NE(cp->SelectedColor(), c.AtOpening) << c.Name;
        h.Log.Clear();
        cp->HideDropDown(true);
        EXPECT_EQ(cp->SelectedColor(), c.AtOpening) << c.Name;
        EXPECT_EQ(cp->ItemIndex(), c.ItemAtOpening) << c.Name;
        EXPECT_FALSE(h.Log.Take().empty()) << c.Name << ": OnSelect tells the change";
    }
}

// The colour of the opening coming back tells the program (OnSelect), whose handler may free the
// picker: the close touches it no more.
TEST_F(ColorPickerTest, CancellingEndsWhereTheGivenBackColoursHandlerFreesThePicker)
{
    cp->SetSelectedColor(TColor(0x008000));
    h.Press(VK_F4);
    h.Press(VK_DOWN);
    h.Press(VK_DOWN);
    ASSERT_NE(cp->SelectedColor(), TColor(0x008000));
    // Set only after the browsing, so that the first OnSelect to reach it is the one fired by the
    // cancel and not one from the Down keys.
    cp->OnSelect = [this](TObject*) {
        delete cp;
        cp = nullptr;
    };
    h.Press(VK_ESCAPE);
    // Runs whatever the close left in the queue, now that the picker is gone.
    h.ProcessMessages();
    EXPECT_EQ(cp, nullptr);
}

// The entry setter refuses an entry whose item the program has taken away since: a cancel gave
// back the colour but left no entry (or the browsed one).
TEST_F(ColorPickerTest, CancellingGivesBackAnEntryWhoseItemWasTakenAway)
{
    cp->SetItemIndex(15);
    ASSERT_EQ(cp->SelectedColor(), clWhite);
    // Deleting the item leaves the picker at index 15 with white, though the list now ends at 14.
    // The cancel has to return to exactly this state.
    cp->Colors()->Delete(15);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    h.Press(VK_UP);
    ASSERT_NE(cp->ItemIndex(), 15) << "the browsing chose an item";
    h.Log.Clear();
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(cp->ItemIndex(), 15);
    EXPECT_EQ(cp->SelectedColor(), clWhite);
    EXPECT_EQ(Text(), "") << "no other item's caption";
    // The close is reported first and the returned colour after it. A handler that frees the
    // picker in OnSelect relies on this order.
    EXPECT_EQ(h.Log.Take(), (Events{"up cancelled", "select 15"}));
}

TEST_F(ColorPickerTest, ThePalettePopUpHasItsOwnSizeAndCancelsBackToTheOpeningColour)
{
    cp->SetColorSelectionStyle(csDiscrete);
    // The border counts on both sides, so a width of 2 adds 4 to the palette's 165 by 84.
    cp->DropDownBorderWidth = 2;
    cp->SetSelectedColor(TColor(0x123456));
    h.Log.Clear();
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(cp->DropDownForm()->Width(), 165 + 4);
    EXPECT_EQ(cp->DropDownForm()->Height(), 84 + 4);
    EXPECT_FALSE(cp->DropDownForm()->Sizeable);
    // Each arrow key moves the mark and sets the picker's colour at once with the pop-up still
    // open; a click on a box, further down, also closes it.
    h.Press(VK_RIGHT);
    h.Press(VK_DOWN);
    EXPECT_EQ(cp->ColorSelector()->ItemIndex(), 10);
    EXPECT_EQ(cp->SelectedColor(), TColor(0xF2F2F2));
    EXPECT_TRUE(Open());
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(cp->SelectedColor(), TColor(0x123456)) << "the colour of the opening, though no box has it";
    // No box has 0x123456, so the mark goes away rather than staying on the browsed box 10.
    EXPECT_EQ(cp->ColorSelector()->ItemIndex(), -1);
    h.Press(VK_F4);
    h.Click(cp->ColorSelector(), Middle(cp->ColorSelector()->GetItemRect(5)));
    EXPECT_FALSE(Open());
    EXPECT_EQ(cp->SelectedColor(), TColor(0x4D50C0));
}

// The palette is handed the colour at every opening: a colour the program set since, which a box
// has, marks that box as a choice of the user's would.
TEST_F(ColorPickerTest, ThePaletteOpensOnAColourTheProgramSetWithoutChoosingIt)
{
    cp->SetColorSelectionStyle(csDiscrete);
    // Opened and closed once first, so that the later opening meets a palette used before, whose
    // mark must follow the colour set in between.
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    ASSERT_FALSE(Open());
    cp->SetSelectedColor(TColor(0x4D50C0));
    h.Log.Clear();
    h.Press(VK_F4);
    EXPECT_TRUE(Open());
    EXPECT_EQ(cp->ColorSelector()->ItemIndex(), 5) << "the box of the colour is marked";
    EXPECT_EQ(cp->SelectedColor(), TColor(0x4D50C0));
    EXPECT_EQ(h.Log.Take(), Events{}) << "an opening chooses nothing";
    h.Press(VK_RIGHT);
    EXPECT_EQ(cp->SelectedColor(), TColor(0x59BB9B)) << "the keys go on from the box shown";
}

// Over the closed palette style the keys and the wheel step from the colour shown, also where the
// program set it after the last opening; they stepped from the box that opening had marked.
TEST_F(ColorPickerTest, ClosedPaletteStepsGoFromTheColourShown)
{
    cp->SetColorSelectionStyle(csDiscrete);
    struct Case {
        const char* Name;
        std::function<void()> Step;
        uint32_t Color;
    } cases[] = {
        {"wheel down", [&] { h.Wheel(cp, -1); }, 0x59BB9B},
        {"wheel up", [&] { h.Wheel(cp, 1); }, 0xBD814F},
        {"Down", [&] { h.Press(VK_DOWN); }, 0x59BB9B},
        {"Left", [&] { h.Press(VK_LEFT); }, 0xBD814F},
    };
    for (const Case& c : cases) {
        // Each case opens on 0xF2F2F2, box 10, and then sets 0x4D50C0, box 5, with the pop-up
        // closed. A step from box 5 gives 0x59BB9B forwards or 0xBD814F backwards; a step from the
        // old mark would start at box 10.
        cp->SetSelectedColor(TColor(0xF2F2F2));
        h.Press(VK_F4);
        h.Press(VK_ESCAPE);
        ASSERT_FALSE(Open()) << c.Name;
        cp->SetSelectedColor(TColor(0x4D50C0));
        c.Step();
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(cp->SelectedColor(), TColor(c.Color)) << c.Name;
    }
}

TEST_F(ColorPickerTest, ACubeChoiceClosesAndReadsAsHtml)
{
    cp->ColorValueText = cvtHTML;
    cp->SetColorSelectionStyle(csColorCube);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(cp->ColorCubePanel()->Width(), 182);
    h.Log.Clear();
    // This point lies in the cell of 0x663300. No list item has that colour, so the event carries
    // -1.
    h.Click(cp->ColorCubePanel(), {55, 20});
    EXPECT_FALSE(Open());
    EXPECT_EQ(cp->ItemIndex(), -1);
    EXPECT_EQ(Text(), "#003366");
    EXPECT_EQ(h.Log.Take(), (Events{"select -1", "up"}));
    h.Press(VK_F4);
    h.Click(cp->ColorCubePanel(), cp->ColorCubePanel()->Cell(64).Center);
    // White fires OnSelect twice, first with its list item and then with the index cleared to -1,
    // both before the close. A handler that reads ItemIndex sees both values.
    EXPECT_EQ(h.Log.Take(), (Events{"select 15", "select -1", "up"})) << "white is also an item";
}

// A message box the program shows as a colour is chosen in the palette or the cube takes the
// activation from the pop-up: it closes keeping that colour, not cancelled back to the opening's.
TEST_F(ColorPickerTest, AMessageBoxFromTheChoicesHandlerKeepsAPaletteOrCubeColour)
{
    // The fixture's handler is kept and called first, so the events are still logged although
    // OnSelect is replaced.
    const TNotifyEvent log = cp->OnSelect;
    cp->OnSelect = [this, log](TObject* Sender) {
        log(Sender);
        // The answer has to be arranged before MessageDlg, which does not return until its box is
        // closed.
        h.AnswerMessage(u"Chosen", mrOk);
        MessageDlg(u"Chosen", mtInformation, mbOK);
    };
    // Matches no item and no item was chosen before, so it is set without OnSelect and opens no
    // message box here.
    cp->SetSelectedColor(TColor(0x123456));
    h.Log.Clear();
    cp->SetColorSelectionStyle(csDiscrete);
    h.Press(VK_F4);
    h.Click(cp->ColorSelector(), Middle(cp->ColorSelector()->GetItemRect(5)));
    EXPECT_FALSE(Open());
    EXPECT_EQ(cp->SelectedColor(), TColor(0x4D50C0)) << "the palette's box";
    // "up" and not "up cancelled" is the point: losing the activation to the message box counts as
    // a close that keeps the choice.
    EXPECT_EQ(h.Log.Take(), (Events{"select -1", "up"}));
    cp->SetColorSelectionStyle(csColorCube);
    h.Press(VK_F4);
    h.Click(cp->ColorCubePanel(), {55, 20});
    EXPECT_FALSE(Open());
    EXPECT_EQ(cp->SelectedColor(), TColor(0x663300)) << "the cube's cell";
    EXPECT_EQ(h.Log.Take(), (Events{"select -1", "up"}));
}

TEST_F(ColorPickerTest, TheStyleSwitchedAtRunTimeShowsItsOwnControl)
{
    struct Case {
        TColorSelectionStyle Style;
        const char* Name;
    };
    for (const Case& c : {Case{csDiscrete, "palette"}, Case{csSpectrum, "spectrum"}, Case{csColorCube, "cube"},
                          Case{csList, "list"}}) {
        cp->SetColorSelectionStyle(c.Style);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        TControl* shown = nullptr;
        Integer visible = 0;
        // A pointer may be null, so each is tested before Visible is asked. Counting the visible
        // ones also catches a control of the previous style that was not hidden.
        for (TControl* k : std::initializer_list<TControl*>{cp->ItemSelector(), cp->ColorSelector(),
                                                            cp->ColorCubePanel(), cp->SpectrumPanel()})
            if (k && k->Visible()) ++visible, shown = k;
        EXPECT_EQ(visible, 1) << c.Name;
        ASSERT_TRUE(shown) << c.Name;
        EXPECT_EQ(shown->Parent(), cp->DropDownForm()) << c.Name;
        if (c.Style != csList) {
            // The 2 is a border of 1 on each side, the picker's width when DropDownBorderWidth is
            // not set.
            EXPECT_EQ(cp->DropDownForm()->Width(), shown->Width() + 2) << c.Name;
            EXPECT_EQ(cp->DropDownForm()->Height(), shown->Height() + 2) << c.Name;
        }
        // Indexed by the style's enum value, not by the order of the cases above. The first row
        // belongs to csList and is never read.
        const TSize own[] = {{0, 0}, {165, 84}, {182, 160}, {150, 174}};
        if (c.Style != csList) {
            EXPECT_EQ(shown->Width(), own[c.Style].cx) << c.Name << ": the panel keeps its own size";
            EXPECT_EQ(shown->Height(), own[c.Style].cy) << c.Name;
        }
        h.Press(VK_ESCAPE);
    }
}

// --- outside oracles ---------------------------------------------------------------------------------

TEST(WebColours, TheTableIsTheCssNamesLessGreyCyanAndMagentaAsWebcolorsGivesThem)
{
    std::ostringstream ours;
    for (const TWebColor& c : WebColors()) {
        const uint32_t v = uint32_t(c.Value);
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
        // Cuts the five letters of "clWeb" and lowers the rest, so clWebAqua becomes "aqua" as in
        // CSS. The cast below is needed because tolower is undefined for negative char values.
        std::string name = StringToUtf8(c.Name).substr(5);
        for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        ours << name << ' ' << hex << '\n';
    }
    // The names come out sorted, so WebColors() must itself be in the alphabetical order of the
    // lower-case names. The names left out are second spellings of colours already present, such
    // as cyan for aqua; without them a value has one name to be found by.
    const std::string theirs = runCommand(
        "/usr/bin/python3 -c \"import webcolors\n"
        "d = webcolors.CSS3_NAMES_TO_HEX\n"
        "for n in sorted(d):\n"
        "    if 'grey' not in n and n not in ('cyan', 'magenta'): print(n, d[n])\"");
    EXPECT_EQ(ours.str(), theirs);
    // CSS3 has 147 names; less seven with "grey", cyan and magenta, 138 remain.
    EXPECT_EQ(WebColors().size(), 138u);
    EXPECT_EQ(WebColorName(TColor(0xFFFF00)), u"clWebAqua");
    EXPECT_EQ(WebColorName(TColor(0x123456)), u"");
}

}  // namespace
}  // namespace gw::test
