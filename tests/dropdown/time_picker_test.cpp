// The time picker drop-down: the masked display and its arrow keys, text handed in from outside,
// and the pop-up with the clock - its size, its keys, and what closing keeps or gives back.
#include "dropdown/ext_time_picker_drop_down.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/unicode.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::test {
namespace {

using TimeEvents = std::vector<std::string>;

class TimePickerTest : public FormatSettingsTest {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        tp = new TExtTimePickerDropDown(form);
        tp->SetParent(form);
        tp->SetBounds(20, 30, 120, 21);
        tp->OnTimeChange = [this](TObject*) { h.Log.Add("time change " + Display()); };
        tp->OnDropUp = [this](TObject*, bool Cancelled) { h.Log.Add(Cancelled ? "drop up cancelled" : "drop up"); };
        other = new TListBox(form);
        other->SetParent(form);
        other->SetBounds(300, 300, 100, 60);
        form->Show();
        tp->SetFocus();
        h.ProcessMessages();
        h.Log.Clear();
    }
    void TearDown() override { delete form; }

    std::string Display() const { return StringToUtf8(tp->EditText()); }
    std::string Shown(TDateTime T) const { return StringToUtf8(FormatDateTime(u"hh:nn:ss", T)); }
    bool Open() const { return tp->DropDownForm()->Visible(); }
    void At(Word H, Word M, Word S) { tp->SetTime(EncodeTime(H, M, S, 0)); }

    THarness h;
    TForm* form = nullptr;
    TExtTimePickerDropDown* tp = nullptr;
    TListBox* other = nullptr;
};

TEST_F(TimePickerTest, TheDisplayHasTwoDigitsPerFieldAndTheLocaleSeparator)
{
    EXPECT_EQ(Display(), "00:00:00");
    EXPECT_EQ(tp->Time(), 0);
    At(9, 5, 7);
    EXPECT_EQ(Display(), "09:05:07");
    tp->SetShowSeconds(false);
    EXPECT_EQ(Display(), "09:05");
    EXPECT_EQ(tp->EditMask(), u"!90:00;1; ");
    tp->SetShowSeconds(true);
    EXPECT_EQ(Display(), "09:05:07");
    struct Row {
        Char Separator;
        Word H, M, S;
        const char* Text;
    };
    for (const Row& r : {Row{u':', 0, 0, 0, "00:00:00"}, Row{u':', 23, 59, 59, "23:59:59"},
                         Row{u'.', 7, 8, 9, "07.08.09"}, Row{u'.', 10, 0, 5, "10.00.05"}}) {
        FormatSettings.TimeSeparator = r.Separator;
        EXPECT_EQ(StringToUtf8(tp->FormatTimeText(r.H, r.M, r.S)), r.Text);
    }
}

TEST_F(TimePickerTest, UpAndDownStepTheFieldUnderTheCaretAndWrap)
{
    struct Row {
        Integer Caret;
        Word Key;
        const char* From;
        const char* To;
    };
    const Row rows[] = {
        {0, VK_DOWN, "09:05:07", "10:05:07"}, {2, VK_DOWN, "09:05:07", "10:05:07"},
        {3, VK_DOWN, "09:05:07", "09:06:07"}, {4, VK_DOWN, "09:05:07", "09:06:07"},
        {5, VK_UP, "09:05:07", "09:04:07"},   {6, VK_DOWN, "09:05:07", "09:05:08"},
        {8, VK_UP, "09:05:07", "09:05:06"},   {0, VK_DOWN, "23:10:00", "00:10:00"},
        {1, VK_UP, "00:10:00", "23:10:00"},   {4, VK_UP, "12:00:30", "12:59:30"},
        {4, VK_DOWN, "12:59:30", "12:00:30"}, {7, VK_DOWN, "12:30:59", "12:30:00"},
    };
    for (const Row& r : rows) {
        tp->SetText(Utf8ToString(r.From));
        h.Log.Clear();
        tp->SetSelStart(r.Caret);
        h.Press(r.Key);
        EXPECT_EQ(Display(), r.To) << r.From << " caret " << r.Caret;
        EXPECT_EQ(Shown(tp->Time()), r.To) << r.From << " caret " << r.Caret;
        EXPECT_EQ(h.Log.Take(), (TimeEvents{"time change " + std::string(r.To)})) << r.From;
        EXPECT_EQ(tp->SelStart(), r.Caret) << "the caret stays";
    }
    tp->SetShowSeconds(false);
    tp->SetText(u"09:05");
    tp->SetSelStart(4);
    h.Press(VK_DOWN);
    EXPECT_EQ(Display(), "09:06") << "without seconds the second field is the minutes";
}

TEST_F(TimePickerTest, CtrlAndAltDoNotStep)
{
    At(9, 5, 7);
    tp->SetSelStart(4);
    h.Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(Display(), "09:05:07");
    h.Press(VK_DOWN, ssAlt);
    EXPECT_TRUE(Open()) << "Alt+Down opens";
    EXPECT_EQ(Display(), "09:05:07");
    EXPECT_TRUE(h.Log.Take().empty());
}

TEST_F(TimePickerTest, ACompleteDisplayHandedInIsTheTime)
{
    struct Row {
        const char* Text;
        bool Seconds;
        const char* Time;  // nullptr: unchanged
    };
    const Row rows[] = {
        {"12:34:56", true, "12:34:56"}, {" 9:05:07", true, "09:05:07"},
        {"07:30", false, "07:30:00"},   {"24:00:00", true, nullptr},
        {"12:60:00", true, nullptr},    {"12:34", true, "12:34:00"},
        {"ab:cd:ef", true, nullptr},    {"", true, nullptr},
        {"1:2:3", true, "01:02:03"},  // the mask puts each digit in its field; blanks read as 0
    };
    for (const Row& r : rows) {
        tp->SetShowSeconds(r.Seconds);
        At(3, 3, 0);
        tp->SetText(Utf8ToString(r.Text));
        EXPECT_EQ(Shown(tp->Time()), r.Time ? r.Time : "03:03:00") << r.Text;
    }
}

// A time handed in in another shape than the display's goes in in the display's form: the mask
// would scatter it over its places ("  :12:30") or read it as another time ("12:34:5" as
// 01:23:45). Text that is no time goes in as it is and leaves the time alone.
TEST_F(TimePickerTest, ATimeHandedInInAnotherShapeIsShownInTheDisplaysForm)
{
    struct Row {
        const char* Text;
        bool Seconds;
        const char* Display;
        const char* Time;  // nullptr: unchanged
    };
    const Row rows[] = {
        {"12:30", true, "12:30:00", "12:30:00"},     {"9:05", true, "09:05:00", "09:05:00"},
        {"12:34:5", true, "12:34:05", "12:34:05"},   {"12:3", true, "12:03:00", "12:03:00"},
        {" 1:2:3 ", true, "01:02:03", "01:02:03"},   {"23:59:59", true, "23:59:59", "23:59:59"},
        {"9:05", false, "09:05", "09:05:00"},        {"12:34:56", false, "12:34", "12:34:00"},
        {"24:00", true, nullptr, nullptr},           {"1:2:3:4", true, nullptr, nullptr},
        {"-1:30", true, nullptr, nullptr},
        // 12-hour times in the system's form name their half of the day: the mask would keep
        // the digits of "09:05:07 PM" and read the morning.
        {"09:05:07 PM", true, "21:05:07", "21:05:07"}, {"9:05 pm", true, "21:05:00", "21:05:00"},
        {"12:00 AM", true, "00:00:00", "00:00:00"},    {"12:30PM", true, "12:30:00", "12:30:00"},
        {"11:59:59 a", true, "11:59:59", "11:59:59"},  {"9:05 PM", false, "21:05", "21:05:00"},
        {"13:05:07 PM", true, nullptr, "13:05:07"},    {"0:30 AM", true, nullptr, nullptr},
    };
    for (const Row& r : rows) {
        tp->SetShowSeconds(r.Seconds);
        At(3, 3, 0);
        tp->SetText(Utf8ToString(r.Text));
        if (r.Display) EXPECT_EQ(Display(), r.Display) << r.Text;
        EXPECT_EQ(Shown(tp->Time()), r.Time ? r.Time : "03:03:00") << r.Text;
    }
    FormatSettings.TimeSeparator = u'.';
    tp->SetShowSeconds(false);
    tp->SetShowSeconds(true);  // the mask made anew with the separator
    tp->SetText(u"7.5");
    EXPECT_EQ(Display(), "07.05.00") << "the locale's separator";
    FormatSettings.TimePMString = u"nachm.";
    tp->SetText(u"7.5 nachm.");
    EXPECT_EQ(Display(), "19.05.00") << "the locale's designator";
}

TEST_F(TimePickerTest, ThePopUpHoldsTheClockAt170By172)
{
    At(14, 20, 0);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(tp->DropDownForm()->Width(), 170);
    EXPECT_EQ(tp->DropDownForm()->Height(), 172);
    ASSERT_TRUE(tp->Watch());
    EXPECT_EQ(tp->Watch()->Time(), EncodeTime(14, 20, 0, 0));
    EXPECT_FALSE(tp->Watch()->AM());
    h.Press(VK_ESCAPE);
    tp->ShowTimePicker = true;
    h.Press(VK_F4);
    ASSERT_TRUE(tp->TimePicker());
    EXPECT_EQ(tp->DropDownForm()->Height(), 172 + tp->TimePicker()->Height());
    EXPECT_EQ(tp->TimePicker()->Time(), EncodeTime(14, 20, 0, 0));
    EXPECT_EQ(tp->TimePicker()->Format(), u"HH:mm:ss");
}

TEST_F(TimePickerTest, KeysInTheOpenPopUpGoToTheClock)
{
    tp->Animation = false;
    At(9, 5, 0);
    h.Press(VK_F4);
    struct Row {
        Word Key;
        const char* Display;
    };
    for (const Row& r :
         {Row{VK_PRIOR, "10:05:00"}, Row{VK_NEXT, "09:05:00"}, Row{VK_RIGHT, "09:06:00"}, Row{VK_LEFT, "09:05:00"},
          Row{VK_UP, "09:05:00"}, Row{VK_DOWN, "09:05:00"}, Row{u'P', "21:05:00"}, Row{u'A', "09:05:00"},
          Row{VK_END, "09:00:00"}, Row{VK_HOME, "12:00:00"}}) {
        h.Press(r.Key);
        EXPECT_TRUE(Open()) << r.Key;
        EXPECT_EQ(Display(), r.Display) << r.Key;
    }
}

// Left at a whole hour goes back over it: the edit shows what the hands show while open, and
// the close keeps it.
TEST_F(TimePickerTest, LeftAtAWholeHourShowsTheMinuteBeforeIt)
{
    tp->Animation = false;
    struct Row {
        Word H;
        const char* Display;
    };
    for (const Row& r : {Row{9, "08:59:00"}, Row{0, "23:59:00"}, Row{12, "11:59:00"}}) {
        At(r.H, 0, 0);
        tp->SetFocus();
        h.Press(VK_F4);
        ASSERT_TRUE(Open());
        h.Press(VK_LEFT);
        EXPECT_EQ(Display(), r.Display) << r.H;
        const std::string twoBack = std::string(r.Display).substr(0, 3) + "58:00";
        h.Press(VK_LEFT);
        EXPECT_EQ(Display(), twoBack) << r.H;
        h.Click(other);
        EXPECT_FALSE(Open());
        EXPECT_EQ(Shown(tp->Time()), twoBack) << r.H;
    }
}

TEST_F(TimePickerTest, ClockClicksThenAClickOutsideTakeTheTime)
{
    tp->Animation = false;
    At(9, 5, 0);
    h.Press(VK_F4);
    h.Log.Clear();
    h.Click(tp->Watch(), {130, 85});  // 3 o'clock inside the face
    EXPECT_EQ(Display(), "03:05:00");
    h.Click(tp->Watch(), {85, 165});  // just outside the face at 6 o'clock
    EXPECT_EQ(Display(), "03:30:00");
    EXPECT_TRUE(h.Log.Take().empty()) << "no OnTimeChange without the inner picker";
    h.Click(other);
    EXPECT_FALSE(Open());
    EXPECT_EQ(h.Log.Take(), (TimeEvents{"drop up"}));
    EXPECT_EQ(Shown(tp->Time()), "03:30:00");
}

TEST_F(TimePickerTest, EscapeGivesBackTheDisplayAndTimeOfTheOpening)
{
    tp->Animation = false;
    for (Integer round = 0; round < 2; ++round) {
        At(9, 5, 0);
        h.Press(VK_F4);
        h.Click(tp->Watch(), {130, 85});
        h.Log.Clear();
        h.Press(VK_ESCAPE);
        EXPECT_EQ(h.Log.Take(), (TimeEvents{"drop up cancelled"}));
        EXPECT_EQ(Display(), "09:05:00") << round;
        EXPECT_EQ(Shown(tp->Time()), "09:05:00") << round;
    }
    // An accepted change, then an opening cancelled: the accepted time stays.
    h.Press(VK_F4);
    h.Click(tp->Watch(), {130, 85});
    h.Press(VK_DOWN, ssAlt);
    EXPECT_EQ(Display(), "03:05:00");
    h.Press(VK_F4);
    h.Click(tp->Watch(), {40, 85});
    h.Press(VK_ESCAPE);
    EXPECT_EQ(Display(), "03:05:00");
    EXPECT_EQ(Shown(tp->Time()), "03:05:00");
    EXPECT_EQ(tp->Watch()->Time(), tp->Time());
}

// The hands move to a click in animation steps. A close while they are on their way takes where
// they were going (Enter, a click elsewhere) or where they started (Esc), at once and for good:
// no later step reaches the closed control.
TEST_F(TimePickerTest, AClosingWhileTheHandsMoveTakesTheirTargetOrNothing)
{
    ASSERT_TRUE(tp->Animation);
    const struct {
        const char* Name;
        TPoint Click;  // on the clock: the hour inside the face, the minute outside it
        std::function<void()> Close;
        const char* Display;
    } cases[] = {
        {"hour, Enter", {130, 85}, [this] { h.Press(VK_RETURN); }, "03:05:00"},
        {"hour, click elsewhere", {130, 85}, [this] { h.Click(other); }, "03:05:00"},
        {"hour, Esc", {130, 85}, [this] { h.Press(VK_ESCAPE); }, "09:05:00"},
        {"minute, Enter", {85, 165}, [this] { h.Press(VK_RETURN); }, "09:30:00"},
        {"minute, Esc", {85, 165}, [this] { h.Press(VK_ESCAPE); }, "09:05:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        At(9, 5, 0);
        tp->SetFocus();
        h.Press(VK_F4);
        h.Click(tp->Watch(), c.Click);
        ASSERT_TRUE(tp->Watch()->Animating());
        c.Close();
        EXPECT_FALSE(Open());
        EXPECT_EQ(Display(), c.Display);
        EXPECT_EQ(Shown(tp->Time()), c.Display);
        h.Advance(1000);
        EXPECT_EQ(Display(), c.Display) << "after the animation's time";
        EXPECT_EQ(Shown(tp->Time()), c.Display);
    }
}

TEST_F(TimePickerTest, ARunningClockIsNotGivenTheTime)
{
    At(9, 5, 0);
    tp->WatchSettings()->SetAuto(true);
    h.Press(VK_F4);
    EXPECT_TRUE(tp->Watch()->Settings()->Auto());
    EXPECT_NE(tp->Watch()->Time(), EncodeTime(9, 5, 0, 0));
    h.Click(tp->Watch(), {130, 85});
    EXPECT_EQ(Display(), "09:05:00") << "a running clock takes no clicks";
}

// A running clock shows the time of day, which nobody chose on it (it takes no clicks): a close
// leaves the time as it was, or takes the one set on the inner picker.
TEST_F(TimePickerTest, ARunningClockGivesNoTimeAtTheClose)
{
    At(9, 5, 0);
    tp->WatchSettings()->SetAuto(true);
    h.Press(VK_F4);
    h.Press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Display(), "09:05:00");
    EXPECT_EQ(Shown(tp->Time()), "09:05:00");
    h.Press(VK_F4);
    h.Click(other);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Shown(tp->Time()), "09:05:00") << "closed by a click elsewhere";

    tp->ShowTimePicker = true;
    tp->SetFocus();
    h.Press(VK_F4);
    ASSERT_TRUE(tp->TimePicker());
    tp->TimePicker()->SetTime(EncodeTime(10, 15, 0, 0));
    h.Press(VK_RETURN);
    EXPECT_EQ(Display(), "10:15:00") << "the inner picker's time";
    EXPECT_EQ(Shown(tp->Time()), "10:15:00");
}

TEST_F(TimePickerTest, AnAnimationFactorBelowOneCountsAsOne)
{
    tp->SetAnimationFactor(0);
    EXPECT_EQ(tp->AnimationFactor(), 1);
    At(9, 5, 0);
    h.Press(VK_F4);
    EXPECT_EQ(tp->Watch()->AnimationFactor(), 1);
    h.Click(tp->Watch(), {130, 85});
    h.Advance(15);
    h.Advance(15);
    EXPECT_EQ(Display(), "03:05:00");
}

}  // namespace
}  // namespace gw::test
