// Tests of the date-time picker: field layout and editing rules, part-wise keyboard editing,
// the check box, the dropped calendar and the DTN_* notifications.
#include "platform/controls/date_time_picker.h"

#include "platform/backends/headless/harness.h"
#include "platform/controls/edit.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

TEST(DateTimeFields, RendersTheFormatWithSpans)
{
    TDateTimeFields f(u"dd/mm/yyyy hh:nn");
    EXPECT_EQ(f.Render(EncodeDate(2024, 2, 9) + EncodeTime(7, 5, 0, 0)), u"09/02/2024 07:05");
    const auto editable = f.EditableSpans();
    ASSERT_EQ(editable.size(), 5u);
    EXPECT_EQ(f.Spans()[std::size_t(editable[4])].Kind, TDateField::Minute) << "m after h means minutes";
    EXPECT_EQ(f.SpanAt(4), editable[1]);
    EXPECT_EQ(TDateTimeFields(u"d mmm yy").Render(EncodeDate(2024, 12, 25)), u"25 Dec 24");
    EXPECT_EQ(TDateTimeFields(u"h:nn am/pm").Render(EncodeTime(15, 30, 0, 0)), u"3:30 PM");
}

// Quoted text is shown as it stands: a quoted "Day" or "dddd" came out as a name of the weekday.
// A weekday's name follows the date and is no field of its own.
TEST(DateTimeFields, QuotedTextIsNeverAWeekday)
{
    struct Case {
        const char16_t* format;
        const char16_t* shown;
        std::size_t fields;
    };
    const Case cases[] = {
        {u"'Day' dd", u"Day 09", 1},  {u"\"dddd\"/mm", u"dddd/02", 1}, {u"'ddd'ddd", u"dddFri", 0},
        {u"ddd dd", u"Fri 09", 1},    {u"dddd", u"Friday", 0},         {u"DDD 'DDD'", u"Fri DDD", 0},
    };
    for (const Case& c : cases) {
        TDateTimeFields f(c.format);
        EXPECT_EQ(f.Render(EncodeDate(2024, 2, 9)), c.shown) << testing::PrintToString(String(c.format));
        EXPECT_EQ(f.EditableSpans().size(), c.fields) << testing::PrintToString(String(c.format));
    }
}

TEST(DateTimeFields, SteppingWrapsInsideTheFieldAndClipsTheDay)
{
    TDateTimeFields f(u"dd/mm/yyyy");
    f.Render(0);
    const auto e = f.EditableSpans();
    struct Case {
        TDateTime from;
        Integer field;
        Integer delta;
        TDateTime to;
    };
    const Case cases[] = {
        {EncodeDate(2024, 1, 31), 0, 1, EncodeDate(2024, 1, 1)},
        {EncodeDate(2024, 1, 1), 0, -1, EncodeDate(2024, 1, 31)},
        {EncodeDate(2024, 1, 31), 1, 1, EncodeDate(2024, 2, 29)},  // day clipped
        {EncodeDate(2024, 12, 5), 1, 1, EncodeDate(2024, 1, 5)},  // month wraps, year stays
        {EncodeDate(2024, 2, 29), 2, 1, EncodeDate(2025, 2, 28)},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Step(c.from, e[std::size_t(c.field)], c.delta), c.to);
    f.MaxDate = EncodeDate(2024, 6, 30);
    EXPECT_EQ(f.Step(EncodeDate(2024, 6, 30), e[2], 1), EncodeDate(2024, 6, 30)) << "clamped to the maximum";
}

TEST(DateTimeFields, DigitsFillAFieldAndReportWhenItIsFull)
{
    TDateTimeFields f(u"dd/mm/yyyy");
    f.Render(0);
    const auto e = f.EditableSpans();
    String pending;
    bool complete = false;
    TDateTime v = EncodeDate(2024, 5, 10);
    v = f.TypeDigit(v, e[0], u'2', pending, complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(v, EncodeDate(2024, 5, 2));
    v = f.TypeDigit(v, e[0], u'7', pending, complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(v, EncodeDate(2024, 5, 27));
    v = f.TypeDigit(v, e[1], u'4', pending, complete);
    EXPECT_TRUE(complete) << "no month starts with 4 and has two digits";
    EXPECT_EQ(v, EncodeDate(2024, 4, 27));
    for (Char c : String(u"1999")) v = f.TypeDigit(v, e[2], c, pending, complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(v, EncodeDate(1999, 4, 27));
}

// Before 30 Dec 1899 the fraction counts forward from midnight, so the plain numbers of one day
// run backwards (-1.75, 29 Dec 18:00, comes after -1.25, 06:00): clamping them as numbers sent
// 11:00 of that day to the minimum, 06:00, and a range of 06:00 to 18:00 had its ends crossed.
TEST(DateTimeFields, BoundsCompareMomentsBeforeTheEpoch)
{
    TDateTimeFields f(u"dd/mm/yyyy hh:nn");
    f.Render(0);
    const Integer hour = f.EditableSpans()[3];
    const TDateTime day = EncodeDate(1899, 12, 29);
    const auto at = [day](Word Hour) { return ComposeDateTime(day, EncodeTime(Hour, 0, 0, 0)); };
    f.MinDate = at(6);
    f.MaxDate = at(18);
    struct Case {
        Word from;
        Integer delta;
        Word to;
    };
    for (const Case c : {Case{10, 1, 11}, Case{12, -1, 11}, Case{18, 1, 18}, Case{6, -1, 6}, Case{17, 1, 18}})
        EXPECT_EQ(f.Step(at(c.from), hour, c.delta), at(c.to)) << c.from << " stepped by " << c.delta;
}

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 400, 300);
        picker = new TDateTimePicker(form);
        picker->SetParent(form);
        picker->SetBounds(10, 10, 150, 21);
        picker->SetDateTime(EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0, 0));
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 250, 100, 21);
        picker->OnChange = [this](TObject*) { h.Log.Add("change " + Narrow(picker->DisplayText())); };
        picker->OnDropDown = [this](TObject*) { h.Log.Add("dropdown"); };
        picker->OnCloseUp = [this](TObject*) { h.Log.Add("closeup"); };
        form->Show();
        picker->SetFocus();
        h.ProcessMessages();
    }
    static std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }

    THarness h;
    TForm* form = nullptr;
    TDateTimePicker* picker = nullptr;
    TEdit* edit = nullptr;
};

TEST_F(PickerTest, ArrowsAndDigitsEditFieldByField)
{
    EXPECT_EQ(picker->DisplayText(), u"15/03/2024");
    h.Press(VK_UP);  // day
    h.Press(VK_RIGHT);
    h.Press(VK_DOWN);  // month
    EXPECT_EQ(picker->DisplayText(), u"16/02/2024");
    h.Type(u"11");  // month 11, then on to the year
    h.Type(u"2030");
    EXPECT_EQ(picker->DisplayText(), u"16/11/2030");
    EXPECT_EQ(picker->Time(), EncodeTime(10, 30, 0, 0)) << "the time of day is kept";
    EXPECT_EQ(h.Log.Count("change 16/03/2024"), 1u);
    h.Press(VK_LEFT);
    h.Press(VK_LEFT);
    h.Press(VK_END);
    EXPECT_EQ(picker->DisplayText(), u"30/11/2030");
}

// Before 30 Dec 1899 a date and a time are not simply added: a new date keeps its day and the
// time of day, on both sides of that day (a plain sum moved 5 March 0024 to the 6th).
TEST_F(PickerTest, ADateSetKeepsItsDayAndTheTimeOfDayBeforeAndAfterTheEpoch)
{
    struct TCase {
        Word Year, Month, Day;
    };
    for (const TCase c : {TCase{24, 3, 5}, TCase{1899, 12, 29}, TCase{1899, 12, 30}, TCase{2024, 3, 5}}) {
        SCOPED_TRACE(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day));
        picker->SetMinDate(EncodeDate(1, 1, 1));
        picker->SetDateTime(EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0, 0));
        picker->SetDate(EncodeDate(c.Year, c.Month, c.Day));
        Word y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0, ms = 0;
        DecodeDate(picker->DateTime(), y, m, d);
        DecodeTime(picker->DateTime(), hh, mm, ss, ms);
        EXPECT_EQ((std::array<Word, 5>{y, m, d, hh, mm}), (std::array<Word, 5>{c.Year, c.Month, c.Day, 10, 30}));
        EXPECT_EQ(picker->Date(), EncodeDate(c.Year, c.Month, c.Day));
        EXPECT_EQ(picker->Time(), EncodeTime(10, 30, 0, 0));
        picker->SetTime(EncodeTime(6, 0, 0, 0));
        DecodeDate(picker->DateTime(), y, m, d);
        EXPECT_EQ(d, c.Day) << "a new time keeps the day";
    }
}

TEST_F(PickerTest, TheTimeKindEditsHoursMinutesAndSeconds)
{
    picker->SetKind(dtkTime);
    EXPECT_EQ(picker->DisplayText(), u"10:30:00");
    h.Type(u"23");
    h.Type(u"5");
    h.Press(VK_RIGHT);
    h.Press(VK_DOWN);
    EXPECT_EQ(picker->DisplayText(), u"23:05:59");
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 3, 15));
}

TEST_F(PickerTest, TheCheckBoxTogglesAndGreysTheValue)
{
    picker->SetShowCheckbox(true);
    h.Press(VK_SPACE);
    EXPECT_FALSE(picker->Checked());
    h.Press(VK_UP);  // no editing while unchecked
    EXPECT_EQ(picker->DisplayText(), u"15/03/2024");
    const TRect box = picker->CheckboxRect();
    h.Click(picker, {box.Left + 3, box.Top + 3});
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(h.Log.Count("change 15/03/2024"), 2u);
}

TEST_F(PickerTest, TheParentIsToldOfEveryChangeAndOfAnUncheckedBox)
{
    std::vector<std::pair<UINT, Cardinal>> seen;
    TWndMethod old = form->WindowProc;
    form->WindowProc = [&, old](TMessage& M) {
        if (M.Msg == WM_NOTIFY) {
            const auto* n = &TWMNotify(M).Record<TNMDateTimeChange>();
            if (n->hdr.hwndFrom == picker->Handle()) seen.push_back({n->hdr.code, n->dwFlags});
        }
        old(M);
    };
    picker->SetShowCheckbox(true);
    h.Press(VK_UP);
    h.Press(VK_SPACE);
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    using P = std::pair<UINT, Cardinal>;
    EXPECT_EQ(seen,
              (std::vector<P>{{DTN_DATETIMECHANGE, GDT_VALID},
                              {DTN_DATETIMECHANGE, GDT_NONE},
                              {DTN_DROPDOWN, GDT_NONE},
                              {DTN_CLOSEUP, GDT_NONE}}));
    form->WindowProc = old;
}

TEST_F(PickerTest, MinAndMaxBoundEditingAndRefuseProgramValues)
{
    picker->SetMaxDate(EncodeDate(2024, 3, 20));
    picker->SetMinDate(EncodeDate(2024, 3, 10));
    h.Press(VK_RIGHT);
    h.Press(VK_UP);
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 3, 20));
    EXPECT_THROW(picker->SetDate(EncodeDate(2024, 3, 21)), EDateTimeError);
    EXPECT_THROW(picker->SetDate(EncodeDate(2024, 3, 9)), EDateTimeError);
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 3, 20));
}

// The range is one of moments, also before 30 Dec 1899 where the numbers of a day run
// backwards; a range whose ends cross, or an end no calendar day can name, is refused.
TEST_F(PickerTest, TheRangeIsOneOfMomentsAndItsEndsNeverCross)
{
    const auto at = [](Word Hour) { return ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(Hour, 0, 0, 0)); };
    picker->SetKind(dtkTime);
    picker->SetMinDate(at(6));
    picker->SetMaxDate(at(18));
    ASSERT_NO_THROW(picker->SetDateTime(at(12)));
    h.Press(VK_UP);
    EXPECT_EQ(picker->DateTime(), at(13));
    EXPECT_THROW(picker->SetDateTime(at(19)), EDateTimeError);
    EXPECT_THROW(picker->SetDateTime(at(5)), EDateTimeError);

    for (const TDateTime v : {at(19), -1.0e7, 1.0e7, double(NAN)}) {
        EXPECT_THROW(picker->SetMinDate(v), EDateTimeError) << v;
        EXPECT_EQ(picker->MinDate(), at(6));
    }
    for (const TDateTime v : {at(5), -1.0e7, 1.0e7, double(NAN)}) {
        EXPECT_THROW(picker->SetMaxDate(v), EDateTimeError) << v;
        EXPECT_EQ(picker->MaxDate(), at(18));
    }
    EXPECT_EQ(picker->DateTime(), at(13));
}

TEST_F(PickerTest, TheCalendarDropsAndAClickedDayIsTaken)
{
    const TRect b = picker->ButtonRect();
    h.Click(picker, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
    ASSERT_TRUE(picker->DroppedDown());
    EXPECT_EQ(GetFocus(), picker->Handle());
    TMonthCalendar* cal = picker->Calendar();
    const TRect day = cal->DayRect(EncodeDate(2024, 3, 22));
    const TPoint at = picker->ScreenToClient(cal->ClientToScreen({day.Left + 3, day.Top + 3}));
    h.Click(picker, at);
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->DateTime(), EncodeDate(2024, 3, 22) + EncodeTime(10, 30, 0, 0));
    EXPECT_EQ(h.Log.Take(), (Events{"dropdown", "change 22/03/2024", "closeup"}));
}

TEST_F(PickerTest, TheCalendarFollowsKeysAndEscapeCancels)
{
    h.Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(picker->DroppedDown());
    h.Press(VK_RIGHT);
    h.Press(VK_DOWN);
    EXPECT_EQ(picker->Calendar()->Date(), EncodeDate(2024, 3, 23));
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 3, 15));
    h.Press(VK_F4);
    h.Press(VK_NEXT);
    h.Press(VK_RETURN);
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 4, 15));
    h.Press(VK_F4);
    h.Click(edit);
    EXPECT_FALSE(picker->DroppedDown());
}

// Paging a month past year 9999 or before year 1 raised out of the key's handler; the
// calendar stays on its day instead.
TEST_F(PickerTest, TheCalendarPagesNoFurtherThanTheCalendarGoes)
{
    struct Case {
        TDateTime day;
        Word key;
    };
    for (const Case c : {Case{EncodeDate(9999, 12, 31), VK_NEXT}, Case{EncodeDate(1, 1, 1), VK_PRIOR}}) {
        picker->SetDate(c.day);
        h.Press(VK_F4);
        ASSERT_TRUE(picker->DroppedDown());
        EXPECT_NO_THROW(h.Press(c.key));
        EXPECT_EQ(picker->Calendar()->Date(), c.day);
        h.Press(VK_ESCAPE);
    }
}

// A focused picker on a form, beside a second picker that can take the focus: Prepare runs first,
// then the handler Hook names is set to free the picker or its form, and Act runs. The handler
// must run once and leave the picker gone.
void ExpectAHandlerFreesThePicker(THarness& H, bool FreeTheForm, const std::function<void(THarness&, TDateTimePicker&)>& Prepare,
                                  const std::function<TNotifyEvent&(TDateTimePicker&)>& Hook,
                                  const std::function<void(THarness&, TDateTimePicker&, TWinControl&)>& Act)
{
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 400, 300);
    auto* picker = new TDateTimePicker(form);
    picker->SetParent(form);
    picker->SetBounds(10, 10, 150, 21);
    auto* other = new TDateTimePicker(form);
    other->SetParent(form);
    other->SetBounds(10, 50, 150, 21);
    picker->SetDateTime(EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0, 0));
    form->Show();
    picker->SetFocus();
    H.ProcessMessages();
    Prepare(H, *picker);
    const TControl::TFreeWatch watch(*picker);
    int calls = 0;
    Hook(*picker) = [&](TObject*) {
        ++calls;
        FreeTheForm ? delete form : delete picker;
    };
    Act(H, *picker, *other);
    H.ProcessMessages();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.Freed());
    if (!FreeTheForm) delete form;
}

// OnChange may free the picker, or the form holding it, on every path that changes the value;
// the picker then touches nothing of itself (a step, a typed digit, Home, End or a chosen day
// went on to read the freed picker).
TEST(PickerFreedByOnChange, EveryPathThatChangesTheValueStopsTouchingIt)
{
    THarness h;
    using Act = std::function<void(THarness&, TDateTimePicker&)>;
    const auto press = [](Word Key) { return [Key](THarness& H, TDateTimePicker&) { H.Press(Key); }; };
    const auto upDown = [](bool Upper) {
        return [Upper](THarness& H, TDateTimePicker& P) {
            P.SetDateMode(dmUpDown);
            const TRect b = P.ButtonRect();
            H.Click(&P, {(b.Left + b.Right) / 2, Upper ? b.Top + 2 : b.Bottom - 2});
        };
    };
    struct Case {
        const char* path;
        Act act;
    };
    const Case cases[] = {
        {"up arrow", press(VK_UP)},
        {"down arrow", press(VK_DOWN)},
        {"Home", press(VK_HOME)},
        {"End", press(VK_END)},
        {"a digit that fills the day", [](THarness& H, TDateTimePicker&) { H.Type(u"4"); }},
        {"a digit that leaves the day open", [](THarness& H, TDateTimePicker&) { H.Type(u"1"); }},
        {"the up-down's upper half", upDown(true)},
        {"the up-down's lower half", upDown(false)},
        {"the wheel", [](THarness& H, TDateTimePicker& P) { H.Wheel(&P, 1); }},
        {"Space on the check box",
         [](THarness& H, TDateTimePicker& P) {
             P.SetShowCheckbox(true);
             H.Press(VK_SPACE);
         }},
        {"a click on the check box",
         [](THarness& H, TDateTimePicker& P) {
             P.SetShowCheckbox(true);
             const TRect box = P.CheckboxRect();
             H.Click(&P, {box.Left + 3, box.Top + 3});
         }},
        {"a day clicked in the calendar",
         [](THarness& H, TDateTimePicker& P) {
             H.Press(VK_F4);
             ASSERT_TRUE(P.DroppedDown());
             const TRect day = P.Calendar()->DayRect(EncodeDate(2024, 3, 22));
             H.Click(&P, P.ScreenToClient(P.Calendar()->ClientToScreen({day.Left + 3, day.Top + 3})));
         }},
        {"Enter in the calendar",
         [](THarness& H, TDateTimePicker&) {
             H.Press(VK_F4);
             H.Press(VK_RIGHT);
             H.Press(VK_RETURN);
         }},
        {"the same day chosen while unchecked (the box alone changes)",
         [](THarness& H, TDateTimePicker& P) {
             P.SetShowCheckbox(true);
             P.SetChecked(false);
             H.Press(VK_F4);
             H.Press(VK_RETURN);
         }},
    };
    for (const bool freeTheForm : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + (freeTheForm ? ", the form freed" : ", the picker freed"));
            ExpectAHandlerFreesThePicker(
                h, freeTheForm, [](THarness&, TDateTimePicker&) {}, [](TDateTimePicker& P) -> TNotifyEvent& { return P.OnChange; },
                [&c](THarness& H, TDateTimePicker& P, TWinControl&) { c.act(H, P); });
        }
    }
}

// OnDropDown and OnCloseUp may free the picker or its form too: opening by F4, Alt+Down or the
// button, and closing by F4, Esc, a press outside the calendar or the focus leaving, then touch
// nothing of it (the opening went on to lay out and show the freed picker's calendar, the lost
// focus to clear its typed digits).
TEST(PickerFreedByOnChange, OpeningAndClosingTheCalendarStopOnceAHandlerFreedIt)
{
    THarness h;
    using Act = std::function<void(THarness&, TDateTimePicker&, TWinControl&)>;
    const auto press = [](Word Key, TShiftState Shift = {}) {
        return [Key, Shift](THarness& H, TDateTimePicker&, TWinControl&) { H.Press(Key, Shift); };
    };
    struct Case {
        const char* path;
        bool closing;
        Act act;
    };
    const Case cases[] = {
        {"F4 opens", false, press(VK_F4)},
        {"Alt+Down opens", false, press(VK_DOWN, ssAlt)},
        {"the button opens", false,
         [](THarness& H, TDateTimePicker& P, TWinControl&) {
             const TRect b = P.ButtonRect();
             H.Click(&P, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
         }},
        {"F4 closes", true, press(VK_F4)},
        {"Esc closes", true, press(VK_ESCAPE)},
        {"a press outside the calendar closes", true,
         [](THarness& H, TDateTimePicker& P, TWinControl&) { H.Click(&P, {3, 3}); }},
        {"the focus leaving closes", true, [](THarness&, TDateTimePicker&, TWinControl& Other) { Other.SetFocus(); }},
    };
    for (const bool freeTheForm : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + (freeTheForm ? ", the form freed" : ", the picker freed"));
            const auto open = [&c](THarness& H, TDateTimePicker& P) {
                if (!c.closing) return;
                H.Press(VK_F4);
                ASSERT_TRUE(P.DroppedDown());
            };
            const auto hook = [&c](TDateTimePicker& P) -> TNotifyEvent& { return c.closing ? P.OnCloseUp : P.OnDropDown; };
            ExpectAHandlerFreesThePicker(h, freeTheForm, open, hook, c.act);
        }
    }
}

// A calendar on a form of its own, shown.
TMonthCalendar* ShownCalendar()
{
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 400, 300);
    auto* cal = new TMonthCalendar(form);
    cal->SetParent(form);
    cal->SetLeft(10);
    form->Show();
    return cal;
}

TEST(MonthCalendar, ClicksSelectDaysAndTheArrowsTurnMonths)
{
    THarness h;
    auto* cal = ShownCalendar();
    cal->SetDate(EncodeDate(2024, 1, 31));
    int changes = 0, clicks = 0;
    cal->OnChange = [&](TObject*) { ++changes; };
    cal->OnClick = [&](TObject*) { ++clicks; };
    const TRect next = cal->NextArrowRect();
    h.Click(cal, {next.Left + 2, next.Top + 2});
    EXPECT_EQ(cal->ViewMonth(), 2);
    EXPECT_EQ(cal->Date(), EncodeDate(2024, 1, 31)) << "turning the page chooses nothing";
    const TRect d = cal->DayRect(EncodeDate(2024, 2, 29));
    h.Click(cal, {d.Left + 2, d.Top + 2});
    EXPECT_EQ(cal->Date(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    TDateTime at = 0;
    EXPECT_FALSE(cal->DateAtPos({10, 5}, at));
    cal->SetMaxDate(EncodeDate(2023, 1, 1));
    EXPECT_EQ(cal->Date(), EncodeDate(2023, 1, 1)) << "the date moves into the new range";
    EXPECT_THROW(cal->SetDate(EncodeDate(2023, 1, 2)), EDateTimeError);
    // An end with a time of day before 30 Dec 1899 is still its own day (-1.75 is 29 Dec, 18:00).
    cal->SetMaxDate(-1.75);
    EXPECT_EQ(cal->Date(), -1.0);
    EXPECT_NO_THROW(cal->SetDate(-1.0));
    EXPECT_EQ(cal->DayRect(-1.75), cal->DayRect(-1.0));
}

// The arrows turn no page past the years the calendar holds, and between years they turn one
// month; past either end the page the year's other end showed instead.
TEST(MonthCalendar, TheArrowsTurnNoPagePastTheFirstOrLastYear)
{
    THarness h;
    auto* cal = ShownCalendar();
    const struct {
        Word year, month;
        bool next;
        Word wantYear, wantMonth;
    } cases[] = {
        {9999, 12, true, 9999, 12},  // the last page
        {1, 1, false, 1, 1},  // the first page
        {9999, 12, false, 9999, 11}, {1, 1, true, 1, 2}, {2023, 12, true, 2024, 1},  // across a year
        {2024, 1, false, 2023, 12},
    };
    for (const auto& c : cases) {
        cal->ShowMonth(c.year, c.month);
        const TRect arrow = c.next ? cal->NextArrowRect() : cal->PrevArrowRect();
        h.Click(cal, {arrow.Left + 2, arrow.Top + 2});
        EXPECT_EQ(cal->ViewYear(), c.wantYear) << c.year << "-" << c.month << (c.next ? " next" : " previous");
        EXPECT_EQ(cal->ViewMonth(), c.wantMonth) << c.year << "-" << c.month << (c.next ? " next" : " previous");
        h.Advance(1000);  // no double click
    }
}

}  // namespace
}  // namespace gw::test
