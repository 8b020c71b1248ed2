// The pop-up's header and footer: their buttons' place, the caption beside them, the footer's
// grip, what a footer button's modal result does by mouse and by keyboard, the bar buttons'
// states and groups, their colour set, and the checked button list.
#include "tests/dropdown/drop_down_fixture.h"

#include "dropdown/dbg_list.h"
#include "platform/controls/speed_button.h"

namespace gw::test {
namespace {

// Checks the header and footer bars of the pop-up and the small classes that serve them. The
// fixture gives the drop-down's header and footer settings three buttons each; a test then opens
// the pop-up itself and reaches the bars through the pop-up's form. Clicks arrive as lines in the
// log, so a test clears the log, acts and compares what was added, order included. The tests
// without the fixture check which modal results close or cancel, a button appearance's default
// colours and its copying, and the index checks of a list.
class BarsTest : public DropDownTest {
protected:
    void SetUp() override
    {
        // dd is used from the next line on, so the base SetUp has to come first.
        DropDownTest::SetUp();
        dd->DropDownHeader()->Caption = u"Header";
        // The widths, 30 here and 40 in the footer, and the height of 16 are the figures behind
        // the expected rectangles further down; changing one means working those out again.
        for (const char16_t* caption : {u"One", u"Two", u"Three"}) {
            THeaderButton* b = dd->DropDownHeader()->Buttons()->Add();
            b->SetCaption(caption);
            b->SetWidth(30);
            b->Height = 16;
        }
        struct Footer {
            const char16_t* Caption;
            TModalResult Result;
        };
        for (const Footer& f : {Footer{u"OK", mrOk}, Footer{u"Cancel", mrCancel}, Footer{u"Retry", mrRetry}}) {
            TFooterButton* b = dd->DropDownFooter()->Buttons()->Add();
            b->SetCaption(f.Caption);
            b->SetWidth(40);
            b->Height = 16;
            b->ModalResult = f.Result;
        }
        // A sender other than dd adds a mark to the line, so a plain "footer button 0" in an
        // expected log also proves who sent the event.
        dd->OnDropDownFooterButtonClick = [this](TObject* Sender, Integer Index) {
            h.Log.Add("footer button " + std::to_string(Index) + (Sender == dd ? "" : " (other sender)"));
        };
        dd->OnDropDownHeaderButtonClick = [this](TObject*, Integer Index) {
            h.Log.Add("header button " + std::to_string(Index));
        };
    }
    TExtHeader* Header() const { return dd->DropDownForm()->Header(); }
    TExtFooter* Footer() const { return dd->DropDownForm()->Footer(); }
    // The bounds come in the order of the button list, not from left to right: a right-aligned bar
    // gives its rightmost button first.
    std::vector<TRect> ButtonBounds(TExtBar& Bar) const
    {
        std::vector<TRect> r;
        for (Integer i = 0; i < Bar.ButtonList()->Count(); ++i) r.push_back(Bar.Button(i)->BoundsRect());
        return r;
    }
};

TEST_F(BarsTest, ButtonsLineUpFromTheirSideAndTheCaptionEndsBesideThem)
{
    struct Case {
        const char* Name;
        TButtonAlignment Alignment;
        bool Grip;
        bool Sizeable;
        std::vector<TRect> Header;
        std::vector<TRect> Footer;
        // Measured from the left edge of the last button in the list under both alignments: 86 - 2
        // = 84 on the right, 62 - 2 = 60 on the left.
        Integer CaptionRight;
    };
    // The pop-up is 180 wide: each bar is 178 wide inside the frame and 22 high; the header's
    // button area runs from 2 to 176 across and 2 to 19 down, the footer's to 164 (left of the
    // grip) or 176 and down to 20. A button's top is the larger of the area's top and half of
    // the area's bottom less its height.
    const std::vector<TRect> headerRight{Rect(146, 2, 176, 18), Rect(116, 2, 146, 18), Rect(86, 2, 116, 18)};
    // Without the grip the first button ends at 176 and each next one starts 40 further left: 136,
    // 96, 56. With the grip the same steps from 164 give 124, 84, 44. The top is 2 in both bars:
    // for the header (19 - 16) / 2 is 1, less than the area's top of 2, and for the footer (20 -
    // 16) / 2 is 2.
    const std::vector<TRect> footerFull{Rect(136, 2, 176, 18), Rect(96, 2, 136, 18), Rect(56, 2, 96, 18)};
    const Case cases[] = {
        {"right",
         baRight,
         true,
         true,
         headerRight,
         {Rect(124, 2, 164, 18), Rect(84, 2, 124, 18), Rect(44, 2, 84, 18)},
         84},
        {"left",
         baLeft,
         true,
         true,
         {Rect(2, 2, 32, 18), Rect(32, 2, 62, 18), Rect(62, 2, 92, 18)},
         {Rect(2, 2, 42, 18), Rect(42, 2, 82, 18), Rect(82, 2, 122, 18)},
         60},
        {"right, no grip asked", baRight, false, true, headerRight, footerFull, 84},
        {"right, a grip on a pop-up that cannot be sized", baRight, true, false, headerRight, footerFull, 84},
    };
    for (const Case& k : cases) {
        // The settings change while the pop-up is closed, and F4 then opens it with them. Esc at
        // the end of the row closes it again, ready for the next row's F4.
        dd->DropDownHeader()->ButtonAlignment = k.Alignment;
        dd->DropDownFooter()->ButtonAlignment = k.Alignment;
        dd->DropDownFooter()->SizeGrip = k.Grip;
        dd->DropDownSizeable = k.Sizeable;
        h.Press(VK_F4);
        EXPECT_EQ(ButtonBounds(*Header()), k.Header) << k.Name;
        EXPECT_EQ(ButtonBounds(*Footer()), k.Footer) << k.Name;
        // The grip needs both settings. The last two rows switch off one each and expect the same
        // full-width footer.
        EXPECT_EQ(Footer()->HasSizeGrip(), k.Grip && k.Sizeable) << k.Name;
        EXPECT_EQ(Header()->GetCaptionRect().Right, k.CaptionRight) << k.Name << ": 2 pixels left of the last button";
        h.Press(VK_ESCAPE);
    }
    // With no button there is no left edge to measure from, so a fixed rectangle of -1 on all
    // sides is expected.
    dd->DropDownHeader()->Buttons()->Clear();
    h.Press(VK_F4);
    EXPECT_EQ(Header()->GetCaptionRect(), Rect(-1, -1, -1, -1)) << "no buttons";
}

// A mouse row expects the button's own event as the last line, after the closing was logged; a
// keyboard row expects the same closing without that line. OK brings the list's row 2, Gamma, into
// the text, Cancel leaves Beta, and Retry leaves the pop-up open.
TEST_F(BarsTest, FooterResultsCloseByTheirNumberAndTheKeyboardClicksWithoutTheEvent)
{
    struct Case {
        Integer Index;
        bool ByKeyboard;
        Events Logged;
        bool Open;
        const char16_t* Text;
    };
    const Case cases[] = {
        {0, false, {"before drop up", "pop-up hidden", "drop up", "footer button 0"}, false, u"Gamma"},
        {1, false, {"before drop up", "pop-up hidden", "drop up cancelled", "footer button 1"}, false, u"Beta"},
        {2, false, {"footer button 2"}, true, u"Beta"},
        {0, true, {"before drop up", "pop-up hidden", "drop up"}, false, u"Gamma"},
        {1, true, {"before drop up", "pop-up hidden", "drop up cancelled"}, false, u"Beta"},
        {2, true, {}, true, u"Beta"},
    };
    for (const Case& k : cases) {
        dd->SetText(u"Beta");
        // A Retry row leaves the pop-up open, so the row after it, OK by keyboard, goes on in that
        // same opening.
        if (!dd->DroppedDown()) h.Press(VK_F4);
        // This selects in the list only: the text still reads Beta until OK takes the row over, as
        // the Retry rows show.
        dd->List->SetItemIndex(2);
        TExtButton* button = Footer()->Button(k.Index);
        // Cleared after the opening and the selection, so that the log holds only what the button
        // causes.
        h.Log.Clear();
        if (k.ByKeyboard) {
            button->SetFocus();
            h.Press(VK_RETURN);
        } else {
            h.Click(button);
        }
        EXPECT_EQ(h.Log.Take(), k.Logged) << k.Index << (k.ByKeyboard ? " by keyboard" : " by mouse");
        EXPECT_EQ(Open(), k.Open) << k.Index;
        EXPECT_EQ(dd->Text(), k.Text) << k.Index;
        EXPECT_EQ(dd->DropDownForm()->ModalResult, button->ModalResult) << "the pop-up only keeps it";
    }
    // The last row was a Retry, so the pop-up is still open and its header button can be clicked.
    h.Click(Header()->Button(1));
    EXPECT_EQ(h.Log.Take(), (Events{"header button 1"}));
}

TEST(FooterResults, WhichModalResultsCloseAndWhichCancel)
{
    // 0 none, 1 ok, 2 cancel, 3 abort, 4 retry, 5 ignore, 6 yes, 7 no, 8 to 10 the platform's
    // "all" family, 11 unused, 12 all, 13 no to all, 14 yes to all.
    const bool closes[] = {false, true,  true,  true,  false, true, true, true,
                           false, false, false, false, true,  true, true};
    // The index is the result's number: 2, 3, 5, 7 and 13 cancel, and each of them also closes.
    const bool cancels[] = {false, false, true,  true,  false, true, false, true,
                            false, false, false, false, false, true, false};
    // The bound of 14 belongs to the fifteen entries of each array; a higher one needs longer
    // arrays, or the loop reads past their end.
    for (TModalResult r = 0; r <= 14; ++r) {
        EXPECT_EQ(ModalResultCloses(r), closes[r]) << r;
        // Cancelling is asked together with closing, so the test leaves open what
        // ModalResultCancels answers for a result that does not close, such as 4.
        EXPECT_EQ(ModalResultCloses(r) && ModalResultCancels(r), cancels[r]) << r;
    }
    EXPECT_FALSE(ModalResultCloses(15));
}

TEST_F(BarsTest, BarButtonsFollowTheMouseAndGroupsLatchOneAtATime)
{
    h.Press(VK_F4);
    h.Log.Clear();
    TExtButton* a = Header()->Button(0);
    TExtButton* b = Header()->Button(1);
    EXPECT_EQ(a->Appearance(), dd->ButtonAppearance());
    h.MoveTo(a);
    EXPECT_TRUE(a->MouseInControl());
    h.MouseDown(a, {5, 5});
    EXPECT_EQ(a->State(), absDown);
    h.MoveTo(a, {-20, 5});
    EXPECT_EQ(a->State(), absUp) << "dragged off it looks up";
    h.MouseUp(a, {-20, 5});
    EXPECT_TRUE(h.Log.Take().empty()) << "released off it: no click";
    EXPECT_FALSE(a->MouseInControl());

    a->GroupIndex = b->GroupIndex = 1;
    h.Click(a);
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(a->State(), absExclusive);
    h.Click(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down()) << "latching one releases the other";
    EXPECT_EQ(a->State(), absUp);
    h.Click(b);
    EXPECT_TRUE(b->Down()) << "without AllowAllUp the last one stays down";
    // Set on b alone. The button a gets the value only through the group, when b goes down again
    // two clicks later.
    b->AllowAllUp = true;
    h.Click(b);
    EXPECT_FALSE(b->Down()) << "with AllowAllUp it comes up";
    h.Click(b);
    EXPECT_TRUE(a->AllowAllUp) << "the group takes over the AllowAllUp of the button that went down";
    // b is down here. The first click moves the latch to a and the second lifts a, which works
    // only because a has taken over AllowAllUp.
    h.Click(a);
    h.Click(a);
    EXPECT_FALSE(a->Down());
    // A speed button of the same group number on the header is of another kind: its notice
    // leaves the group alone, and theirs leave it alone.
    h.Click(b);
    // b is down when the speed button latches. The two clicks on b that follow lift it and latch
    // it again, and the speed button has to stay down through both.
    auto* speed = new TSpeedButton(Header());
    speed->SetParent(Header());
    speed->SetGroupIndex(1);
    speed->SetDown(true);
    EXPECT_TRUE(b->Down());
    h.Click(b);
    h.Click(b);
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(speed->Down());

    a->GroupIndex = 0;
    a->SetDown(true);
    EXPECT_FALSE(a->Down()) << "a push button without a group cannot stay down";
    // As a check button, a needs no group to stay down: each click toggles it.
    a->Style = tasCheck;
    h.Click(a);
    EXPECT_TRUE(a->Down());
    h.Click(a);
    EXPECT_FALSE(a->Down());

    h.MoveTo(b);
    ASSERT_TRUE(b->MouseInControl());
    // The pointer goes elsewhere without MoveTo. Time has to advance before the messages are
    // handled, so that the timer can fire and notice it.
    InjectMouse(TMouseAction::Move, {0, 0});
    h.Display().Advance(20);
    h.ProcessMessages();
    EXPECT_FALSE(b->MouseInControl()) << "the hot look ends on the timer when no leave came";
}

TEST(ExtButtonAppearance, DefaultsAndCopyThroughTheSetters)
{
    TExtButtonAppearance a;
    using C = TExtButtonColor;
    // Pressed and checked buttons share their two fill colours, 0xF5D8CA and 0xF9BDA0, and differ
    // in the border.
    const std::pair<C, uint32_t> defaults[] = {
        {C::BorderColor, 0x1FFFFFFF},       {C::Color, 0x1FFFFFFF},
        {C::ColorTo, 0x1FFFFFFF},           {C::ColorHot, 0xF5F0E1},
        {C::ColorHotTo, 0xF9D2B2},          {C::ColorDown, 0xF5D8CA},
        {C::ColorDownTo, 0xF9BDA0},         {C::ColorChecked, 0xF5D8CA},
        {C::ColorCheckedTo, 0xF9BDA0},      {C::ColorDisabled, 0xF2F2F2},
        {C::ColorDisabledTo, 0x1FFFFFFF},   {C::BorderColorHot, 0x808080},
        {C::BorderColorDown, 0x800000},     {C::BorderColorChecked, 0xFF0000},
        {C::BorderColorDisabled, 0x808080},
    };
    for (const auto& [which, colour] : defaults) EXPECT_EQ(a.Colors(which), TColor(colour)) << int(which);
    EXPECT_EQ(a.Gradient, gdVertical);
    EXPECT_EQ(a.Font()->Name(), u"Tahoma");

    Integer changes = 0;
    a.OnChange = [&](TObject*) { ++changes; };
    a.SetColors(C::ColorHot, TColor(0xF5F0E1));
    EXPECT_EQ(changes, 0) << "the same colour is no change";
    TExtButtonAppearance b;
    b.SetColors(C::Color, TColor(0x111111));
    b.SetColors(C::BorderColorDisabled, TColor(0x222222));
    b.Gradient = gdHorizontal;
    b.Font()->SetName(u"Courier New");
    // b differs from the defaults in two colours, the gradient and the font name. The count of 2
    // is used up by the colours, so the gradient is copied without a report.
    a.Assign(&b);
    EXPECT_EQ(changes, 2) << "each colour that differs, through its setter";
    EXPECT_EQ(a.Colors(C::Color), TColor(0x111111));
    EXPECT_EQ(a.Colors(C::BorderColorDisabled), TColor(0x222222));
    EXPECT_EQ(a.Gradient, gdHorizontal);
    EXPECT_EQ(a.Font()->Name(), u"Tahoma") << "not the font";
    TFont font;
    EXPECT_THROW(a.Assign(&font), EConvertError);
}

TEST(DbgList, ReadAndWriteAccessCheckTheirIndex)
{
    TDbgList list;
    int x = 1, y = 2, z = 3;
    TList source;
    source.Add(&x);
    source.Add(&y);
    list.Add(&z);
    // AssignList replaces the old contents: z is gone and the count is 2, not 3.
    list.AssignList(&source);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItemsEx(1), &y);
    list.SetItemsEx(1, &z);
    EXPECT_EQ(list.GetItemsEx(1), &z);
    struct Case {
        Integer Index;
        const char16_t* Message;
    };
    // Index 2 equals the count and is the first one out of range. It gets the same text as 99,
    // since the message names no index.
    for (const Case& k :
         {Case{2, u"Index out of bounds in list read access"}, Case{99, u"Index out of bounds in list read access"}}) {
        try {
            list.GetItemsEx(k.Index);
            ADD_FAILURE() << k.Index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), k.Message);
        }
    }
    try {
        list.SetItemsEx(2, &x);
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), u"Index out of bounds in list write access");
    }
    EXPECT_THROW(list.GetItemsEx(-1), EListError) << "the list's own check below 0";
    // The refused reads and the refused write have left the entries as they were.
    EXPECT_EQ(list.GetItemsEx(0), &x);
}

}  // namespace
}  // namespace gw::test
