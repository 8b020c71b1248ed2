// Opening and closing a drop-down as a person does it: the events in their order, where the
// focus goes, what a close does to the text, the guard against reopening by the closing click,
// and what a disabled, read-only or non-typing edit refuses.
#include "tests/dropdown/drop_down_fixture.h"

#include "platform/controls/panel.h"
#include "platform/ui/dialogs.h"

namespace gw::test {
namespace {

TEST_F(DropDownTest, TheArrowOpensOnItsReleaseBelowTheEditWithTheFocusInTheList)
{
    // Press and release are sent apart to tell which of them opens; one Click would hide the
    // difference.
    h.MouseDown(Arrow(), {5, 5});
    EXPECT_TRUE(h.Log.Take().empty()) << "nothing on the press";
    EXPECT_FALSE(Open());
    h.MouseUp(Arrow(), {5, 5});
    EXPECT_EQ(h.Log.Take(), (Events{"before drop down", "drop down"})) << "no exit: the edit stays the form's";
    EXPECT_TRUE(dd->DroppedDown());
    EXPECT_TRUE(Open());
    EXPECT_EQ(GetFocus(), dd->List->Handle());
    EXPECT_EQ(GetActiveWindow(), dd->DropDownForm()->Handle());
    // The edit's top is at 130 on the screen and it is 21 high, so the pop-up starts at 130 + 21 -
    // 1 = 150.
    EXPECT_EQ(dd->DropDownForm()->BoundsRect(), Bounds(120, 150, 180, 120))
        << "at the edit's left, overlapping its last row";
    EXPECT_EQ(form->ActiveControl(), dd);
    EXPECT_EQ(dd->List->Parent(), dd->DropDownForm());
}

TEST_F(DropDownTest, TheShadowStyleIsKeptForEachOpenAndAForcedShadowStillEndsOpen)
{
    h.Press(VK_F4);
    EXPECT_TRUE(dd->DropDownForm()->ShadowStyle());
    EXPECT_TRUE(GetClassStyle(dd->DropDownForm()->Handle()) & CS_DROPSHADOW) << "made with the shadow bit";
    h.Press(VK_F4);
    // Changed while the pop-up is closed, so the next open has to pick it up: the style of the
    // first open must not stick.
    dd->DropDownShadow = false;
    h.Press(VK_F4);
    EXPECT_FALSE(dd->DropDownForm()->ShadowStyle());
    EXPECT_FALSE(dd->DropDownForm()->Shadow);
    h.Press(VK_F4);
    dd->DropDownShadow = true;
    // For a forced shadow only the outcome is checked: open, active, the focus in the list and the
    // usual bounds. A step on the way that closed the pop-up or lost the focus would show here.
    dd->FForceShadow = true;
    h.Log.Clear();
    h.Press(VK_F4);
    EXPECT_TRUE(dd->DroppedDown());
    EXPECT_TRUE(Open());
    EXPECT_EQ(GetActiveWindow(), dd->DropDownForm()->Handle());
    EXPECT_EQ(GetFocus(), dd->List->Handle());
    EXPECT_EQ(dd->DropDownForm()->BoundsRect(), Bounds(120, 150, 180, 120));
}

TEST_F(DropDownTest, AltDownAndF4OpenFromTheKeyboard)
{
    struct Case {
        const char* Name;
        Word Key;
        TShiftState Shift;
    };
    for (const Case& k : {Case{"Alt+Down", VK_DOWN, ssAlt}, Case{"F4", VK_F4, 0}}) {
        h.Press(k.Key, k.Shift);
        EXPECT_EQ(h.Log.Take(), (Events{"before drop down", "drop down"})) << k.Name;
        EXPECT_TRUE(dd->DroppedDown()) << k.Name;
        EXPECT_EQ(GetFocus(), dd->List->Handle()) << k.Name;
        // The same key now comes while the list holds the focus, so the pop-up has to answer it as
        // well as the edit does. It closes keeping the choice, hence "drop up" and not "drop up
        // cancelled".
        h.Press(k.Key, k.Shift);
        EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up"})) << k.Name << " again closes";
        EXPECT_FALSE(Open()) << k.Name;
        EXPECT_EQ(GetFocus(), dd->Handle()) << k.Name;
    }
}

TEST_F(DropDownTest, AVetoedOpenLeavesThePopUpPlacedButHidden)
{
    // The veto takes effect only after "drop down" has been told, and by then the size and place
    // are worked out. That is why the bounds below are right although the pop-up stays hidden and
    // the edit keeps the focus.
    dd->AcceptDrop = false;
    h.Press(VK_F4);
    EXPECT_EQ(h.Log.Take(), (Events{"before drop down", "drop down"})) << "no close, no focus change";
    EXPECT_FALSE(dd->DroppedDown());
    EXPECT_FALSE(Open());
    EXPECT_EQ(GetFocus(), dd->Handle());
    EXPECT_EQ(dd->DropDownForm()->BoundsRect(), Bounds(120, 150, 180, 120)) << "sized and placed all the same";
}

TEST_F(DropDownTest, EnterKeepsTheChoiceAndEscapeGivesBackTheLastValueSet)
{
    dd->SetText(u"Beta");
    dd->SelectAll();
    // The typed text replaces the selected "Beta" and matches no item, so the list opens with
    // nothing chosen (-1). The value to go back to is still "Beta", because typing does not
    // replace it.
    h.Type(u"xy");
    EXPECT_EQ(dd->Text(), u"xy");
    EXPECT_TRUE(dd->Modified());
    h.Press(VK_F4);
    EXPECT_EQ(dd->List->ItemIndex(), -1);
    // Marks Gamma before the Escape, so that a cancel which wrongly took the list's choice would
    // give "Gamma" instead of "Beta".
    dd->List->SetItemIndex(2);
    h.Log.Clear();
    h.Press(VK_ESCAPE);
    EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up cancelled"}));
    EXPECT_EQ(dd->Text(), u"Beta") << "what SetText wrote last, not what was typed since";
    EXPECT_FALSE(dd->Modified());
    EXPECT_FALSE(dd->GetIsModified());
    EXPECT_EQ(GetFocus(), dd->Handle());

    h.Press(VK_F4);
    // The list opens on the edit's "Beta", item 1, so one step down reaches item 2, "Gamma".
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->List->ItemIndex(), 2) << "the arrows move in the list";
    h.Log.Clear();
    h.Press(VK_RETURN);
    EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up"}));
    EXPECT_EQ(dd->Text(), u"Gamma");
    // Accepting a choice stores it as the old text too, just as SetText does.
    EXPECT_EQ(dd->FOldText, u"Gamma");
    EXPECT_FALSE(Open());
    EXPECT_EQ(GetFocus(), dd->Handle());
}

TEST_F(DropDownTest, AltUpInThePopUpAndAClickOnAnItemCloseKeepingTheChoice)
{
    dd->SetText(u"Alpha");
    h.Press(VK_DOWN, ssAlt);
    // From "Alpha", item 0, one step down marks "Beta"; Alt+Up then closes and takes it.
    h.Press(VK_DOWN);
    h.Log.Clear();
    h.Press(VK_UP, ssAlt);
    EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up"}));
    EXPECT_EQ(dd->Text(), u"Beta");

    h.Press(VK_F4);
    h.Log.Clear();
    // The point is taken from the item's own rectangle, two pixels below its top, so the click
    // hits "Delta" whatever the row height.
    h.Click(dd->List, {20, dd->List->ItemRect(3).Top + 2});
    EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up"}));
    EXPECT_EQ(dd->Text(), u"Delta");
    EXPECT_EQ(GetFocus(), dd->Handle());
}

TEST_F(DropDownTest, AClickElsewhereClosesCancelledUnlessTheFormSaysOtherwise)
{
    dd->SetText(u"Beta");
    h.Press(VK_F4);
    // The marked "Delta" differs from the edit's "Beta", so the text after the close tells whether
    // the choice was dropped or taken. Both halves of the test rely on this.
    dd->List->SetItemIndex(3);
    h.Log.Clear();
    h.Click(other);
    EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up cancelled", "exit"}))
        << "the pop-up closes before the press lands, which then moves the focus on";
    EXPECT_EQ(dd->Text(), u"Beta");
    EXPECT_EQ(GetFocus(), other->Handle());

    // The click has moved the focus to the other control, so it must come back before F4 can reach
    // the edit again.
    dd->SetFocus();
    h.Press(VK_F4);
    dd->List->SetItemIndex(3);
    // With this off, losing the activation closes like an accept: the text becomes "Delta" and the
    // event is a plain "drop up".
    dd->DropDownForm()->CancelOnDeActivate = false;
    h.Log.Clear();
    h.Click(other);
    EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up", "exit"}));
    EXPECT_EQ(dd->Text(), u"Delta");
}

// The program may hide the edit while its pop-up is open (a handler of the choice, say): the
// pop-up goes with it, closing as on a click elsewhere, and the focus does not go to the hidden edit.
TEST_F(DropDownTest, HidingTheEditClosesItsPopUpAsAClickElsewhereWould)
{
    struct Case {
        bool Cancel;
        const char16_t* Text;
        const char* DropUp;
    } cases[] = {{true, u"Beta", "drop up cancelled"}, {false, u"Delta", "drop up"}};
    for (const Case& c : cases) {
        // The case before left the edit hidden. It has to be visible again before it can take the
        // focus and open.
        dd->SetVisible(true);
        dd->SetText(u"Beta");
        dd->SetFocus();
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Cancel;
        dd->List->SetItemIndex(3);
        dd->DropDownForm()->CancelOnDeActivate = c.Cancel;
        h.Log.Clear();
        dd->SetVisible(false);
        h.ProcessMessages();
        EXPECT_FALSE(Open()) << c.Cancel;
        EXPECT_FALSE(dd->DroppedDown()) << c.Cancel;
        const Events events = h.Log.Take();
        // Asks only that the right closing event is among those logged, since hiding the edit may
        // log others beside it.
        EXPECT_NE(std::find(events.begin(), events.end(), c.DropUp), events.end()) << c.Cancel;
        EXPECT_EQ(dd->Text(), c.Text) << c.Cancel;
        EXPECT_NE(GetFocus(), dd->HandleIfAllocated()) << c.Cancel;
    }
}

// A pop-up left open for an edit that can no longer take its choice: opened over "Beta" with
// "Delta" marked in it, and what its close then gave.
class StrandedPopUpTest : public DropDownTest {
protected:
    // Brings the edit to the state each case starts from. With Cancel a close must leave "Beta",
    // without it "Delta". The log is cleared last, so ExpectClosedOnce sees only what came after.
    // A failed ASSERT here leaves this helper alone and not the test, which is why the callers
    // assert Open() again.
    void OpenMarkingDelta(bool Cancel)
    {
        dd->SetText(u"Beta");
        dd->SetFocus();
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        dd->List->SetItemIndex(3);
        dd->DropDownForm()->CancelOnDeActivate = Cancel;
        h.Log.Clear();
    }
    // Closed once, as DropUp tells, leaving Text.
    void ExpectClosedOnce(const char* DropUp, const char16_t* Text)
    {
        EXPECT_FALSE(Open());
        EXPECT_FALSE(dd->DroppedDown());
        Events closes;
        // Keeps the entries that begin with "drop up", plain or cancelled. "before drop up" begins
        // otherwise and falls out, so each close counts once and a second close would make the
        // list too long.
        for (const std::string& e : h.Log.Take())
            if (e.starts_with("drop up")) closes.push_back(e);
        EXPECT_EQ(closes, (Events{DropUp}));
        EXPECT_EQ(dd->Text(), Text);
    }
};

// Hiding what the edit stands on (its form, or a panel between) hides the edit with it: the
// pop-up closes as on a click elsewhere, its close told once; showing it again opens nothing.
TEST_F(StrandedPopUpTest, HidingTheEditsParentClosesItsPopUpOnce)
{
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 300, 300, 60);
    struct Case {
        const char* Name;
        TWinControl* Parent;
        TWinControl* Hidden;
        bool Cancel;
        const char16_t* Text;
        const char* DropUp;
    } cases[] = {{"the form, cancelling", form, form, true, u"Beta", "drop up cancelled"},
                 {"the form, keeping", form, form, false, u"Delta", "drop up"},
                 {"a panel, cancelling", panel, panel, true, u"Beta", "drop up cancelled"},
                 {"the form under a panel", panel, form, false, u"Delta", "drop up"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The edit moves to its parent before both are shown, so it stands on a visible parent
        // when OpenMarkingDelta gives it the focus.
        dd->SetParent(c.Parent);
        form->Show();
        panel->Show();
        h.ProcessMessages();
        OpenMarkingDelta(c.Cancel);
        ASSERT_TRUE(Open());
        c.Hidden->Hide();
        h.ProcessMessages();
        // Must come before the parent is shown again: it empties the log and checks the text as
        // the hiding alone left them.
        ExpectClosedOnce(c.DropUp, c.Text);
        c.Hidden->Show();
        h.ProcessMessages();
        EXPECT_FALSE(Open()) << "showing it again opens nothing";
    }
}

// The program may disable the edit, or make it read-only, while its pop-up is open: the pop-up
// closes as on a click elsewhere, once, rather than go on choosing for an edit that takes no
// choice; a later Enter or click in the list changes nothing.
TEST_F(StrandedPopUpTest, DisablingTheEditOrMakingItReadOnlyClosesItsPopUp)
{
    // Set hides which property is switched, so one loop can drive both through the same steps, and
    // each is tried with the choice dropped and kept.
    struct Case {
        const char* Name;
        std::function<void(bool)> Set;  // true: disabled or read-only
        bool Cancel;
        const char16_t* Text;
        const char* DropUp;
    } cases[] = {
        {"disabled, cancelling", [this](bool On) { dd->SetEnabled(!On); }, true, u"Beta", "drop up cancelled"},
        {"disabled, keeping", [this](bool On) { dd->SetEnabled(!On); }, false, u"Delta", "drop up"},
        {"read-only, cancelling", [this](bool On) { dd->SetReadOnly(On); }, true, u"Beta", "drop up cancelled"},
        {"read-only, keeping", [this](bool On) { dd->SetReadOnly(On); }, false, u"Delta", "drop up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenMarkingDelta(c.Cancel);
        ASSERT_TRUE(Open());
        c.Set(true);
        h.ProcessMessages();
        ExpectClosedOnce(c.DropUp, c.Text);
        // Marks "Alpha", which no case expects, so a click or Enter that still reached the edit
        // through the closed list would show in the text.
        dd->List->SetItemIndex(0);
        h.Click(dd->List, {10, 5});
        h.Press(VK_RETURN);
        EXPECT_EQ(dd->Text(), c.Text) << "the closed list chooses nothing";
        // Besides the check below, this lets the next case start: an edit left disabled or
        // read-only would refuse to open.
        c.Set(false);
        h.ProcessMessages();
        EXPECT_FALSE(Open()) << "allowed again, it opens nothing by itself";
    }
}

TEST_F(DropDownTest, TheArrowWhileOpenClosesAndOnlyASlowReleaseReopens)
{
    h.Click(Arrow());
    h.Log.Clear();
    // The press closes the pop-up and the release comes with no time passed on the clock, so the
    // guard holds it back from opening again.
    h.Click(Arrow());
    EXPECT_EQ(h.Log.Take(), (Events{"before drop up", "pop-up hidden", "drop up cancelled"}))
        << "the press took the activation away; the release does not reopen";
    EXPECT_FALSE(Open());
    EXPECT_TRUE(dd->DropDownForm()->HasDeActivated());

    struct Case {
        Cardinal Held;
        bool Reopens;
    };
    // The two cases stand on either side of the limit: a release 250 ms after the close is still
    // taken as part of the closing click, one at 251 ms opens anew.
    for (const Case& k : {Case{250, false}, Case{251, true}}) {
        // Moves the clock well past the limit, so the close of the round before cannot hold back
        // the click that opens here.
        h.Display().Advance(1000);
        if (!dd->DroppedDown()) h.Click(Arrow());
        ASSERT_TRUE(dd->DroppedDown());
        h.MouseDown(Arrow(), {5, 5});
        ASSERT_FALSE(Open());
        // The guard counts from the press that closed the pop-up. The clock has not been advanced
        // since, so the two times are exactly equal.
        EXPECT_EQ(dd->DropDownForm()->DeActivateTime(), GetTickCountUI());
        h.Display().Advance(k.Held);
        h.Log.Clear();
        h.MouseUp(Arrow(), {5, 5});
        EXPECT_EQ(dd->DroppedDown(), k.Reopens) << k.Held << " ms";
        EXPECT_EQ(h.Log.Contains("before drop down"), k.Reopens) << k.Held << " ms";
    }
}

TEST_F(DropDownTest, BlockActivateKeepsThePopUpOpenUnderAMessageBox)
{
    h.Press(VK_F4);
    dd->DropDownForm()->BlockActivate = true;
    // The answer has to be in place before MessageDlg is called, because that call returns only
    // once the box is answered.
    h.AnswerMessage(u"Really", mrYes);
    h.Log.Clear();
    EXPECT_EQ(MessageDlg(u"Really?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_TRUE(h.Log.Take().empty());
    EXPECT_TRUE(dd->DroppedDown());
    EXPECT_TRUE(Open());
    EXPECT_FALSE(dd->DropDownForm()->HasDeActivated()) << "the time is not stamped either";
    dd->DropDownForm()->BlockActivate = false;
    // With the block lifted the same pop-up closes on a click elsewhere, so it was the flag that
    // kept it open before.
    h.Click(other);
    EXPECT_FALSE(Open());
}

TEST_F(DropDownTest, ADisabledOrReadOnlyEditRefusesToOpen)
{
    dd->SetReadOnly(true);
    h.Click(Arrow());
    h.Press(VK_F4);
    h.Press(VK_DOWN, ssAlt);
    // Asked by the program and not by the user, the open is refused just the same.
    dd->ShowDropDown();
    EXPECT_TRUE(h.Log.Take().empty()) << "read-only";
    EXPECT_FALSE(Open());
    dd->SetReadOnly(false);
    dd->SetEnabled(false);
    // Drops whatever disabling the edit has logged, so the empty log below speaks of the attempts
    // to open alone.
    h.Log.Clear();
    h.Click(Arrow());
    dd->ShowDropDown();
    EXPECT_TRUE(h.Log.Take().empty()) << "disabled";
    EXPECT_FALSE(Open());
    EXPECT_FALSE(dd->Button()->Enabled()) << "the arrow follows the edit";
    dd->SetEnabled(true);
    // The arrow is a button inside a host: the check before looks at the host, this one at the
    // button in it, so both have to follow the edit.
    EXPECT_TRUE(dd->Button()->Button()->Enabled());
}

TEST_F(DropDownTest, WithTheEditorOffKeysOnlyOpenAndCloseAndAClickAnywhereOpens)
{
    dd->SetText(u"Beta");
    dd->SetEditorEnabled(false);
    h.Type(u"zz");
    h.Press(VK_DELETE);
    EXPECT_EQ(dd->Text(), u"Beta") << "typing changes nothing";
    EXPECT_TRUE(h.Log.Take().empty());
    h.Click(dd, {40, 10});
    EXPECT_TRUE(dd->DroppedDown()) << "a click on the field opens";
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    h.Press(VK_F4);
    EXPECT_TRUE(Open());
    h.Press(VK_F4);
    EXPECT_FALSE(Open());
    h.Press(VK_F4);
    dd->List->SetItemIndex(0);
    h.Press(VK_RETURN);
    EXPECT_EQ(dd->Text(), u"Alpha");
    // One log for three rounds, each of five events: the click and Escape, which cancels, then F4
    // twice and F4 with Enter, which both keep the choice.
    EXPECT_EQ(h.Log.Take(),
              (Events{"before drop down", "drop down", "before drop up", "pop-up hidden", "drop up cancelled",
                      "before drop down", "drop down", "before drop up", "pop-up hidden", "drop up", "before drop down",
                      "drop down", "before drop up", "pop-up hidden", "drop up"}));
    // A quick second press is a press like any other once the field takes no typing.
    dd->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(40, 10));
    EXPECT_TRUE(dd->DroppedDown());
}

TEST_F(DropDownTest, TheGripSizesThePopUpWithinItsMinimumAndTheNextOpenKeepsTheSize)
{
    h.Press(VK_F4);
    TExtFooter* footer = dd->DropDownForm()->Footer();
    ASSERT_NE(footer, nullptr) << "the footer is visible by default";
    ASSERT_TRUE(footer->HasSizeGrip());
    const TPoint grip{footer->Width() - 5, footer->Height() - 5};
    h.Log.Clear();
    // The drag of 40 x 20 arrives as four moves of 10 x 5. Each event carries the size before its
    // move, so the last one says 210x135 while the pop-up ends at 220 x 140.
    h.Drag(footer, grip, {grip.X + 40, grip.Y + 20});
    EXPECT_EQ(h.Log.Take(), (Events{"sizing 180x120", "sizing 190x125", "sizing 200x130", "sizing 210x135"}))
        << "told of each move before the pop-up takes the new size";
    EXPECT_EQ(dd->DropDownForm()->BoundsRect(), Bounds(120, 150, 220, 140));
    // The new height of 140, less the footer's 22 and the frame's 1 pixel below it, puts its top
    // at 117.
    EXPECT_EQ(footer->Top(), 140 - 22 - 1) << "the bars follow the new size";
    h.Drag(footer, {footer->Width() - 5, footer->Height() - 5}, {-400, -400});
    EXPECT_EQ(dd->DropDownForm()->BoundsRect(), Bounds(120, 150, 80, 50)) << "no smaller than 80 x 50";
    // Pulls the grip 90 to the right and 50 down from the minimum size. What follows compares with
    // the size read back from the pop-up, not with fixed numbers.
    h.Drag(footer, {footer->Width() - 5, footer->Height() - 5}, {footer->Width() + 85, footer->Height() + 45});
    const TRect sized = dd->DropDownForm()->BoundsRect();
    h.Press(VK_ESCAPE);
    EXPECT_EQ(dd->UserDropDownSize(), (TSize{sized.Width(), sized.Height()}));
    h.Press(VK_F4);
    EXPECT_EQ(dd->DropDownForm()->BoundsRect(), sized) << "reopened at the size the user gave it";
    h.Press(VK_ESCAPE);
    // The height is 120 already, so this is no change and the user's height stays. The 90 set
    // below is one, and drops it while the user's width is kept.
    dd->SetDropDownHeight(120);
    EXPECT_EQ(dd->UserDropDownSize().cy, sized.Height()) << "setting the same height forgets nothing";
    dd->SetDropDownHeight(90);
    h.Press(VK_F4);
    EXPECT_EQ(dd->DropDownForm()->BoundsRect(), Bounds(120, 150, sized.Width(), 90))
        << "a new height forgets the height only";
}

TEST_F(DropDownTest, AHeaderTurnedOnWhileOpenAppearsAtOnce)
{
    dd->DropDownHeader()->SetVisible(false);
    h.Press(VK_F4);
    EXPECT_EQ(dd->DropDownForm()->Header(), nullptr) << "an invisible bar is never made";
    dd->DropDownHeader()->Caption = u"Pick one";
    dd->DropDownHeader()->SetVisible(true);
    // The bar did not exist when the pop-up opened, so turning it on has to make it in the open
    // window, with the caption set beforehand.
    TExtHeader* header = dd->DropDownForm()->Header();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->Visible());
    EXPECT_EQ(header->Appearance()->Caption, u"Pick one");
    // The pop-up is 180 wide with a frame of 1 pixel, so the bar runs from 1 to 179 and, being 22
    // high, from 1 to 23.
    EXPECT_EQ(header->BoundsRect(), Rect(1, 1, 179, 23)) << "at the top inside the frame";
    dd->DropDownHeader()->Buttons()->Add()->SetCaption(u"All");
    ASSERT_EQ(header->ButtonList()->Count(), 1) << "a button's change rebuilds the buttons";
    EXPECT_EQ(header->Button(0)->Caption(), u"All");
    dd->DropDownHeader()->SetVisible(false);
    EXPECT_FALSE(header->Visible()) << "hidden, not freed";
    // The same object stays in place, so a pointer to the header taken earlier remains valid after
    // the bar is turned off.
    EXPECT_EQ(dd->DropDownForm()->Header(), header);
}

}  // namespace
}  // namespace gw::test
