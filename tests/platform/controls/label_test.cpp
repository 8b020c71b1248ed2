// Labels: auto-size measurement, wrapping, accelerators to FocusControl, link captions and clicks.
#include "platform/ui/accelerator.h"
#include "platform/controls/button.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/unicode.h"
#include "std_controls_harness.h"

namespace gw::test {
namespace {

// Exercises labels and link labels in three ways: caption parsing and accelerator lookup as plain
// function calls, sizing and input on live controls, and drawing by reading pixels back from a
// white parent panel. The sizing tests set properties on a label and compare its bounds with text
// measured on a separate canvas or with its earlier bounds, without showing the form. The input
// tests put controls on the fixture's form, call ShowForm, and only then send keys or mouse
// events. Their handlers count into local variables of the test, which the assertions read
// afterwards.
class LabelTest : public StdControlsTest {
protected:
    // The form's default button, counting its clicks in Clicks.
    TButton* DefaultButton(int& Clicks)
    {
        auto* ok = new TButton(form);
        ok->SetParent(form);
        ok->SetBounds(10, 100, 75, 25);
        ok->SetDefault(true);
        // The handler keeps a reference to the caller's counter, so that variable must live for as
        // long as the button can be clicked.
        ok->OnClick = [&Clicks](TObject*) { ++Clicks; };
        return ok;
    }
};

// Measures on a canvas of its own carrying a copy of the label's font settings, so the expected
// size does not come from the label under test.
TSize TextSize(TFont* Font, StringView Text)
{
    TCanvas c;
    c.Font()->Assign(Font);
    return c.TextExtent(Text);
}

TEST_F(LabelTest, AutoSizeFollowsCaptionFontAndAccelerator)
{
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetCaption(u"Configuration");
    // Measured with the font the label starts with. The empty-caption check below reuses s.cy, so
    // the font may change only after it.
    TSize s = TextSize(l->Font(), u"Configuration");
    EXPECT_EQ(l->Width(), s.cx);
    EXPECT_EQ(l->Height(), s.cy);

    // The accelerator mark takes no room; shown literally it does.
    l->SetCaption(u"&Name");
    // The expected width is that of "Name" alone; with the accelerator switched off below, the
    // same caption must be as wide as all five characters of "&Name".
    EXPECT_EQ(l->Width(), TextSize(l->Font(), u"Name").cx);
    l->SetShowAccelChar(false);
    EXPECT_EQ(l->Width(), TextSize(l->Font(), u"&Name").cx);

    // An empty caption keeps one line, so the label can still be seen and clicked.
    l->SetCaption(u"");
    EXPECT_EQ(l->Height(), s.cy);
    EXPECT_GT(l->Width(), 0);

    // A bigger font re-measures.
    l->SetCaption(u"CF52818");
    Integer before = l->Height();
    l->Font()->SetHeight(-32);
    EXPECT_GT(l->Height(), before);
}

TEST_F(LabelTest, RightJustifiedAutoSizeKeepsRightEdge)
{
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetAlignment(taRightJustify);
    l->SetBounds(100, 10, 50, 17);
    l->SetCaption(u"x");
    // The edge fixed by SetBounds: 100 + 50 = 150. Both captions must end there, so a change of
    // width has to be taken up by Left.
    Integer right = 100 + 50;
    EXPECT_EQ(l->Left() + l->Width(), right);
    l->SetCaption(u"a much longer caption");
    EXPECT_EQ(l->Left() + l->Width(), right);
}

TEST_F(LabelTest, WordWrapKeepsWidthAndGrowsHeight)
{
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetCaption(u"one two three four five six seven eight nine ten");
    // Read before wrapping is switched on, while the height is still that of a single line; it is
    // the unit for the three-line minimum below.
    Integer oneLine = l->Height();
    l->SetWordWrap(true);
    l->SetWidth(60);
    // An upper bound, not an equality: auto-size may make the label narrower than 60 when the
    // longest wrapped line is shorter.
    EXPECT_LE(l->Width(), 60) << "wrapped lines fit the width";
    EXPECT_GE(l->Height(), 3 * oneLine);
    // Without auto-size the bounds are the program's.
    l->SetAutoSize(false);
    l->SetBounds(0, 0, 60, 10);
    l->SetCaption(u"short");
    EXPECT_EQ(l->Height(), 10);
}

TEST_F(LabelTest, AcceleratorFocusesFocusControl)
{
    // Two buttons are needed to see the focus move: this one holds it at first, so finding it on
    // the other can only come from the accelerator.
    auto* first = new TButton(form);
    first->SetParent(form);
    first->SetBounds(10, 10, 75, 25);
    auto* target = new TButton(form);
    target->SetParent(form);
    target->SetBounds(10, 50, 75, 25);
    int clicks = 0;
    target->OnClick = [&](TObject*) { ++clicks; };
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetBounds(100, 50, 60, 17);
    l->SetCaption(u"&Port");
    l->SetFocusControl(target);
    ShowForm();
    first->SetFocus();
    ASSERT_TRUE(first->Focused());

    // VK_MENU is the Alt key, held while P is pressed.
    Key(Word('P'), {VK_MENU});
    EXPECT_TRUE(target->Focused());
    EXPECT_EQ(clicks, 0) << "the label focuses, it does not click";

    // Another letter does nothing; a disabled label passes nothing on.
    first->SetFocus();
    // The focus is back on the first button, so an accelerator that fired wrongly would show as a
    // move to the target.
    Key(Word('Q'), {VK_MENU});
    EXPECT_TRUE(first->Focused());
    // Only the label is disabled. The target could still take the focus, so it is the label's own
    // state that must stop the key.
    l->SetEnabled(false);
    Key(Word('P'), {VK_MENU});
    EXPECT_TRUE(first->Focused());
}

TEST_F(LabelTest, FreedFocusControlIsForgotten)
{
    auto* target = new TButton(form);
    target->SetParent(form);
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetCaption(u"&Port");
    l->SetFocusControl(target);
    // The button leaves the form before it is deleted, so the label must learn of the deletion
    // itself rather than through a shared parent.
    target->SetParent(nullptr);
    delete target;
    EXPECT_EQ(l->FocusControl(), nullptr);
    ShowForm();
    Key(Word('P'), {VK_MENU});  // must not touch the freed button
}

TEST_F(LabelTest, ClickRaisesOnClick)
{
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetBounds(20, 20, 80, 17);
    l->SetCaption(u"www.example.com");
    l->SetCursor(crHandPoint);
    int clicks = 0;
    l->OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, l);
        ++clicks;
    };
    ShowForm();
    ClickCentre(l);
    EXPECT_EQ(clicks, 1);
}

// --- link labels ---------------------------------------------------------------------------------------

TEST(LinkCaption, Parsing)
{
    // One caption and the segments expected from it, in text order: shown text, whether it is a
    // link, the link's target, and its type. Plain segments are written with an empty target and
    // sltURL.
    struct Case {
        const char16_t* caption;
        std::vector<TLinkSegment> expected;
    };
    // The first attribute decides the type: href gives sltURL, id gives sltID, and a bare <a> is
    // still a link, with an empty target and sltID. Tag names match in either case and quotes may
    // be single or double. A link left open runs to the end, a lone "<" or another tag such as <b>
    // stays as text, and an empty caption gives no segments at all.
    const Case cases[] = {
        {u"plain text", {{u"plain text", false, u"", sltURL}}},
        {u"New: <a href=\"http://h/Home/download/download.asp#GW52818\">download</a>!",
         {{u"New: ", false, u"", sltURL},
          {u"download", true, u"http://h/Home/download/download.asp#GW52818", sltURL},
          {u"!", false, u"", sltURL}}},
        {u"<A HREF='x.htm'>Go</A>", {{u"Go", true, u"x.htm", sltURL}}},
        {u"<a id=\"help\">Help</a>", {{u"Help", true, u"help", sltID}}},
        {u"<a href=\"u\">runs to the end", {{u"runs to the end", true, u"u", sltURL}}},
        {u"1 < 2 and <b>bold</b>", {{u"1 < 2 and <b>bold</b>", false, u"", sltURL}}},
        {u"<a>x</a><a href=\"y\">y</a>", {{u"x", true, u"", sltID}, {u"y", true, u"y", sltURL}}},
        {u"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLinkCaption(c.caption), c.expected) << StringToUtf8(c.caption);
}

TEST_F(LabelTest, LinkClickReportsTheLink)
{
    auto* ll = new TLinkLabel(form);
    ll->SetParent(form);
    // Far too small for the caption, so the check below that the link ends within the width holds
    // only if the label has grown.
    ll->SetBounds(20, 20, 10, 10);
    ll->SetCaption(u"Version 1.002: <a href=\"http://host/Home/download/download.asp#GW52818\">Download</a> now");
    std::vector<std::pair<String, TSysLinkType>> clicked;
    ll->OnLinkClick = [&](TObject*, const String& Link, TSysLinkType Type) { clicked.emplace_back(Link, Type); };
    ShowForm();
    std::vector<TRect> links = ll->LinkRects();
    ASSERT_EQ(links.size(), 1u);
    // The link cannot start at 0, because "Version 1.002: " stands before it.
    EXPECT_GT(links[0].Left, 0);
    EXPECT_LE(links[0].Right, ll->Width()) << "auto-size covers the whole text";

    Click(ll, 2, ll->Height() / 2);  // on the plain text
    EXPECT_TRUE(clicked.empty());
    Click(ll, (links[0].Left + links[0].Right) / 2, ll->Height() / 2);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].first, u"http://host/Home/download/download.asp#GW52818");
    EXPECT_EQ(clicked[0].second, sltURL);

    // Enter on the focused label opens its link, not the dialog's default button; a disabled
    // label reports nothing.
    int okClicks = 0;
    // The default button is added only now, and the focus is then given to the label, so that
    // Enter has both a link and a default button to choose from.
    DefaultButton(okClicks);
    ll->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(okClicks, 0);
    ll->SetEnabled(false);
    // The same point that opened the link before, so the unchanged count of 2 is due to the
    // disabling alone.
    Click(ll, (links[0].Left + links[0].Right) / 2, ll->Height() / 2);
    EXPECT_EQ(clicked.size(), 2u);
}

// A link label whose text holds no link (the update check's "no newer version") has nothing to
// open: Enter on it presses the dialog's default button, as on any control that does not want it.
TEST_F(LabelTest, EnterOnALinkLabelWithoutALinkPressesTheDefaultButton)
{
    auto* ll = new TLinkLabel(form);
    ll->SetParent(form);
    ll->SetBounds(20, 20, 10, 10);
    int linkClicks = 0;
    ll->OnLinkClick = [&](TObject*, const String&, TSysLinkType) { ++linkClicks; };
    int okClicks = 0;
    DefaultButton(okClicks);
    ShowForm();
    // The counts are running totals, never reset between cases. Enter presses the button (1, 0),
    // then opens the link (1, 1), then presses the button again (2, 1), so each step must raise
    // exactly one of the two.
    const struct {
        const char16_t* caption;
        int okClicks;
        int linkClicks;
    } cases[] = {
        {u"No newer version is available.", 1, 0},
        {u"Version 1.002: <a href=\"http://host/download\">Download</a>", 1, 1},
        {u"1 < 2, <b>no link</b>", 2, 1},
    };
    for (const auto& c : cases) {
        ll->SetCaption(c.caption);
        // Focus is set again for each case, so that Enter goes to the label whatever the previous
        // key press did.
        ll->SetFocus();
        Key(VK_RETURN);
        EXPECT_EQ(okClicks, c.okClicks) << StringToUtf8(c.caption);
        EXPECT_EQ(linkClicks, c.linkClicks) << StringToUtf8(c.caption);
    }
}

// A held key repeats its key-down (with the previous-state bit): the link opened on every
// repeat. One press opens it once, however long the key is held; the next press again.
TEST_F(LabelTest, HoldingEnterOrSpaceOnALinkOpensItOnce)
{
    auto* ll = new TLinkLabel(form);
    ll->SetParent(form);
    ll->SetCaption(u"see <a href=\"http://x\">link</a>");
    int opened = 0;
    ll->OnLinkClick = [&](TObject*, const String&, TSysLinkType) { ++opened; };
    ShowForm();
    ll->SetFocus();
    for (Word key : {Word(VK_RETURN), Word(VK_SPACE)}) {
        // Each key starts from zero, so the expected count equals the number of the press: 1, then
        // 2.
        opened = 0;
        for (int press = 1; press <= 2; ++press) {
            // Four key-downs without a key-up between them: the first is the press, the other
            // three are its repeats.
            for (int repeat = 0; repeat < 4; ++repeat) InjectKey(key, true);
            // The release is what separates two presses. Without it the second round would be four
            // more repeats, and the count would stay at 1.
            InjectKey(key, false);
            Pump();
            EXPECT_EQ(opened, press) << "key " << key;
        }
    }
}

TEST_F(LabelTest, LinkLabelShowsHandOverLinksOnly)
{
    auto* ll = new TLinkLabel(form);
    ll->SetParent(form);
    ll->SetCaption(u"text <a href=\"http://x\">link</a>");
    ShowForm();
    TRect link = ll->LinkRects().at(0);
    // Mouse input is injected in screen coordinates, while LinkRects answers in the label's own,
    // hence the conversion.
    InjectMouse(TMouseAction::Move, ll->ClientToScreen({link.Left + 2, 3}));
    Pump();
    EXPECT_EQ(ll->Cursor(), crHandPoint);
    // Moving from the link back to the plain text shows that the hand is taken away again, not
    // merely that it was never set.
    InjectMouse(TMouseAction::Move, ll->ClientToScreen({1, 3}));
    Pump();
    EXPECT_EQ(ll->Cursor(), crDefault);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST(Accelerator, HotkeysOfCaptions)
{
    struct Case {
        const char16_t* caption;
        Char hotkey;
        const char16_t* shown;
    };
    // Marks are read in pairs from the left. In "R&&&D" the first two give a literal "&" and the
    // third marks D, so the hotkey is D and the text "R&D". "&&&&" is two such pairs, with no
    // hotkey. A mark with nothing after it is dropped, and 0 stands for no hotkey.
    const Case cases[] = {
        {u"&File", u'F', u"File"}, {u"Save &as", u'a', u"Save as"}, {u"R&&D", 0, u"R&D"}, {u"R&&&D", u'D', u"R&D"},
        {u"No key", 0, u"No key"}, {u"Trailing&", 0, u"Trailing"},  {u"&&&&", 0, u"&&"},  {u"", 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetHotkeyChar(c.caption), c.hotkey) << StringToUtf8(c.caption);
        EXPECT_EQ(StripHotkey(c.caption), c.shown) << StringToUtf8(c.caption);
    }
    EXPECT_TRUE(IsAccel(Word('A'), u"Save &as"));
    EXPECT_TRUE(IsAccel(Word('a'), u"Save &As"));
    // S begins the caption, but only the marked letter counts.
    EXPECT_FALSE(IsAccel(Word('S'), u"Save &as"));
    EXPECT_FALSE(IsAccel(Word('D'), u"R&&D"));
    EXPECT_TRUE(IsAccel(Word(u'\u00E9'), u"&\u00C9t\u00E9")) << "letters beyond ASCII, case-blind";
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

class LabelPaintTest : public StdControlsTest {
protected:
    // A fixed-size label at (10, 10), 150 x 60, on a white panel.
    void SetUp() override
    {
        StdControlsTest::SetUp();
        p = new TPanel(form);
        p->SetParent(form);
        p->SetBounds(0, 0, 200, 100);
        p->SetBevelOuter(bvNone);
        p->SetColor(clWhite);
        l = new TLabel(form);
        l->SetParent(p);
        // Switched off before the bounds are set, so that captions and fonts leave the 150 x 60
        // area alone and the layout has spare height to place text in.
        l->SetAutoSize(false);
        l->SetBounds(10, 10, 150, 60);
    }
    // The first and last rows of the label holding text pixels (not the background).
    std::pair<Integer, Integer> InkRows(TPanel* P, TLabel* L)
    {
        // The bitmap is as large as the panel and painted from (0, 0), so the label's Left and Top
        // serve directly as bitmap coordinates.
        TBitmap b(P->Width(), P->Height());
        P->PaintTo(*b.Canvas(), 0, 0);
        // Stays at -1 for both rows when no pixel is exactly clBlack, which is how callers
        // recognise that no such text was drawn.
        Integer first = -1, last = -1;
        for (Integer y = L->Top(); y < L->Top() + L->Height(); ++y)
            for (Integer x = L->Left(); x < L->Left() + L->Width(); ++x)
                if (b.PixelColor(x, y) == clBlack) {
                    // Set once, by the topmost row with ink, while last is overwritten by every
                    // later one. With Top at 10, ink from y = 14 to y = 22 gives {4, 12}. One
                    // black pixel settles a row, so the scan moves on to the next.
                    if (first < 0) first = y - L->Top();
                    last = y - L->Top();
                    break;
                }
        return {first, last};
    }

    TPanel* p = nullptr;
    TLabel* l = nullptr;
};

TEST_F(LabelPaintTest, LayoutPlacesTheTextVertically)
{
    // InkRows counts only pure black pixels, so the font colour must be exactly this.
    l->Font()->SetColor(clBlack);
    l->SetCaption(u"Ethernet");
    ShowForm();
    auto top = InkRows(p, l);
    l->SetLayout(tlCenter);
    auto centre = InkRows(p, l);
    l->SetLayout(tlBottom);
    auto bottom = InkRows(p, l);
    // Checked first because a label without any ink answers -1, which would pass the "less than 8"
    // test below.
    ASSERT_GE(top.first, 0);
    EXPECT_LT(top.first, 8);
    EXPECT_GT(bottom.second, 50);
    // The middle of the inked rows must lie within 4 of 30, half the label's height of 60. The
    // tolerance allows for glyphs that do not fill their line evenly.
    EXPECT_NEAR((centre.first + centre.second) / 2, 30, 4);
    // Disabled text is drawn in the shadow colour, not the font's.
    l->SetEnabled(false);
    EXPECT_EQ(InkRows(p, l).first, -1);
}

TEST_F(LabelPaintTest, AnOpaqueLabelFillsItsColourAndATransparentOneShowsTheParent)
{
    // Red differs from the panel's white, so one pixel tells whether the label filled its
    // background or left the panel showing.
    l->SetColor(clRed);
    l->SetCaption(u"x");
    ShowForm();
    // (150, 60) is inside the label, away from its text.
    l->SetTransparent(false);
    EXPECT_EQ(PixelAt(p, 150, 60), clRed);
    l->SetTransparent(true);
    EXPECT_EQ(PixelAt(p, 150, 60), clWhite);
}

}  // namespace
}  // namespace gw::test
