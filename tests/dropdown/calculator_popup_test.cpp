// The calculator's pop-up as a person uses it: opening, clicks on the key pad, and the keys that
// close it keeping or dropping what was done; the events in their order; the key colours taken
// from the component style.
#include "tests/dropdown/calculator_fixture.h"

namespace gw::test {
namespace {

// Plays a person's use of the pop-up through the harness and compares the display, the focus and
// the order of events. SetUp hooks the calculator's events to the harness's log and starts each
// test from 12 with that log empty. A test opens the pop-up with a key, clicks or types, then
// closes it with Enter, Escape, Tab or F4. Taking or clearing the log between steps ties the
// events to the step that caused them.
class CalculatorPopupTest : public CalculatorTest {
protected:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        calc->OnBeforeDropDown = [this](TObject*) { h.Log.Add("before drop down"); };
        calc->OnDropUp = [this](TObject*, bool Cancelled) { h.Log.Add(Cancelled ? "drop up cancelled" : "drop up"); };
        calc->OnChange = [this](TObject*) { h.Log.Add("change " + Display()); };
        calc->SetText(u"12");
        // Drops what writing the starting text may have logged, so a test sees its own events
        // only.
        h.Log.Clear();
    }
    // Clicks with the mouse at the key's centre, whereas Step in the fixture calls CalcButtonClick
    // directly.
    void ClickKey(const std::string& Caption) { h.Click(calc->ButtonPanel(), KeyCentre(Caption)); }
};

TEST_F(CalculatorPopupTest, ThePopUpIsTheKeyPadOf230By152)
{
    h.Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(Open());
    EXPECT_EQ(h.Log.Take(), (CalculatorEvents{"before drop down"}));
    EXPECT_EQ(calc->DropDownForm()->Width(), 230);
    EXPECT_EQ(calc->DropDownForm()->Height(), 152);
    EXPECT_EQ(calc->ButtonPanel()->Parent(), calc->DropDownForm());
    // One pixel of border on each side: 230 by 152 leaves 228 by 150 for the pad.
    EXPECT_EQ(calc->ButtonPanel()->BoundsRect(), Rect(1, 1, 229, 151))
        << "the key pad fills the pop-up inside its border";
    // Bounds takes a width and height where Rect takes the right and bottom edges: this key
    // reaches from 46 to 80 across and from 113 to 139 down.
    EXPECT_EQ(calc->ButtonPanel()->Buttons()->Items(8)->BoundsRect(), Bounds(46, 113, 34, 26));
    EXPECT_EQ(GetFocus(), calc->DropDownForm()->Handle()) << "the keys go to the pop-up";
    EXPECT_EQ(calc->DropDownColor, TColor(0xFFFFFF));
    EXPECT_EQ(calc->ButtonPanel()->Color(), TColor(0xFFFFFF));
    EXPECT_EQ(calc->Precision(), 2);
    EXPECT_EQ(calc->EditType(), etFloat);
}

TEST_F(CalculatorPopupTest, KeyPadClicksThenEnterCloseWithTheResult)
{
    h.Press(VK_F4);
    ClickKey("+");
    ClickKey("3");
    h.Log.Clear();
    ClickKey("=");
    EXPECT_EQ(h.Log.Take(), (CalculatorEvents{"change 15.00"}));
    ClickKey("*");
    ClickKey("2");
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Display(), "30.00");
    // The operator leaves 15.00 on display and so logs no change; the 2 then replaces it. On Enter
    // the drop-up event comes before the result 15 * 2 is written, so a handler of it still reads
    // 2.00.
    EXPECT_EQ(h.Log.Take(), (CalculatorEvents{"change 2.00", "drop up", "change 30.00"}));
    EXPECT_EQ(GetFocus(), calc->Handle());
}

TEST_F(CalculatorPopupTest, EscapeKeepsKeyPadResultsAndUndoesTypedCharacters)
{
    h.Press(VK_F4);
    ClickKey("+");
    ClickKey("5");
    ClickKey("=");
    h.Type(u"7");  // a new number typed into the display: 7.00
    h.Type(u"8");  // typed behind it: 78.00
    EXPECT_EQ(Display(), "78.00");
    h.Log.Clear();
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Display(), "7.00") << "the last value the calculator wrote";
    // The text is put back before the event fires, so a drop-up handler already reads 7.00. The 7
    // survives because it began a new number, which counts as written by the calculator; only the
    // 8 is undone.
    EXPECT_EQ(h.Log.Take(), (CalculatorEvents{"change 7.00", "drop up cancelled"}));
}

TEST_F(CalculatorPopupTest, TabAndF4CloseKeepingTheDisplay)
{
    // Both passes use the same calculator, so the second starts with 1.00 on display and the
    // addition of the first still pending.
    for (Word key : {Word(VK_TAB), Word(VK_F4)}) {
        h.Press(VK_F4);
        ClickKey("+");
        ClickKey("1");
        h.Log.Clear();
        h.Press(key);
        EXPECT_FALSE(Open()) << key;
        // No change is logged: unlike Enter, these keys do not run the pending operator.
        EXPECT_EQ(h.Log.Take(), (CalculatorEvents{"drop up"})) << key;
        EXPECT_EQ(Display(), "1.00") << key;
    }
    EXPECT_EQ(calc->PendingOperator(), coAdd) << "the pending operator lives in the edit";
    h.Type(u"=");
    EXPECT_EQ(Display(), "14.00") << "12 + 1 = 13 on the second opening, + 1 = 14";
}

TEST_F(CalculatorPopupTest, ClosedTypingRunsTheOperatorsAndTheNewNumber)
{
    h.Type(u"+3");
    EXPECT_EQ(Display(), "3.00");
    EXPECT_EQ(calc->SelStart(), 1) << "following digits land before the decimals";
    h.Type(u"4");
    EXPECT_EQ(Display(), "34.00");
    // Enter runs the pending addition with the pop-up closed too: 12 + 34 = 46.
    h.Press(VK_RETURN);
    EXPECT_EQ(Display(), "46.00");
}

// A number typed after an operator shows with its decimals at once ("3.00"); the separator typed
// then is the one shown, and the digits after it are the decimals. They landed before it: 3.5
// typed read 35.
TEST_F(CalculatorPopupTest, DigitsTypedAfterTheSeparatorAreTheDecimalsClosedAndOpen)
{
    const struct Case {
        const char* Name;
        bool Open;
        const char16_t* Typed;
        const char* Shown;
        const char* Result;
    } cases[] = {
        {"closed, add", false, u"+3.5", "3.50", "15.50"},
        {"closed, multiply", false, u"*2.25", "2.25", "27.00"},
        {"closed, a third decimal is refused", false, u"+3.257", "3.25", "15.25"},
        {"open, subtract", true, u"-1.5", "1.50", "10.50"},
        {"open, divide", true, u"/0.5", "0.50", "24.00"},
    };
    for (const Case& c : cases) {
        // The rows share one calculator, so each relies on the Enter of the row before it to have
        // used up its operator.
        calc->SetText(u"12");
        if (c.Open) h.Press(VK_F4);
        ASSERT_EQ(Open(), c.Open) << c.Name;
        h.Type(c.Typed);
        EXPECT_EQ(Display(), c.Shown) << c.Name;
        h.Press(VK_RETURN);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(Display(), c.Result) << c.Name;
    }
}

TEST_F(CalculatorPopupTest, TheKeyColoursFollowTheComponentStyle)
{
    calc->SetComponentStyle(tsOffice2010Blue);
    const TExtButtonAppearance& bar = *calc->ButtonAppearance();
    // A reference to the calculator's own appearance, so the checks after the next style change
    // read the new colours through it.
    TButtonAppearance& keys = *calc->CalcButtonAppearance();
    EXPECT_EQ(keys.Colors(TButtonColor::Color), bar.Colors(TExtButtonColor::Color));
    EXPECT_EQ(keys.Colors(TButtonColor::BorderColorDown), bar.Colors(TExtButtonColor::BorderColorDown));
    EXPECT_EQ(keys.Colors(TButtonColor::ColorDisabledTo), bar.Colors(TExtButtonColor::ColorDisabledTo));
    EXPECT_EQ(keys.Colors(TButtonColor::GlowColorHot), bar.Colors(TExtButtonColor::ColorHot));
    EXPECT_EQ(keys.Colors(TButtonColor::GlowColorDown), bar.Colors(TExtButtonColor::ColorHot));
    calc->SetComponentStyle(tsWindows7);
    // This style takes the hot glow from the bar's ColorDownTo, where the Office one above takes
    // it from ColorHot.
    EXPECT_EQ(keys.Colors(TButtonColor::GlowColorHot), calc->ButtonAppearance()->Colors(TExtButtonColor::ColorDownTo));
    EXPECT_EQ(keys.Colors(TButtonColor::GlowColorDown), TColor(0xD5C244));
    // TColor holds red in its low byte, so this is pure red.
    keys.SetColors(TButtonColor::TextColor, 0x0000FF);
    h.Press(VK_F4);
    EXPECT_EQ(calc->ButtonPanel()->ButtonAppearance()->Colors(TButtonColor::TextColor), TColor(0x0000FF))
        << "the key pad takes the colours at the opening";
    EXPECT_EQ(calc->ButtonPanel()->Color(), calc->DropDownColor);
}

}  // namespace
}  // namespace gw::test
