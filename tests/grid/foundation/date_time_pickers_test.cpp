// Harness tests of the date-time pickers: versions, the inner time picker of the date-and-time
// kind, joined values, AutoTab, the check box, and the flat border and frame as painted.
#include "grid/foundation/date_time_pickers.h"

#include "platform/backends/headless/harness.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/datetime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace gw::test {
namespace {

// Gives each test a shown form with one date-and-time picker on it. The form is created with
// Application as its owner and the picker with the form, so the tests delete neither. Messages are
// processed after Show, so that a test starts with the work of showing already done.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 400, 200);
        picker = new TExtDateTimePicker(form);
        picker->SetParent(form);
        picker->SetBounds(10, 10, 250, 24);
        form->Show();
        h.ProcessMessages();
    }

    // As a member it is constructed before SetUp runs, so the harness exists by the time the form
    // is created.
    THarness h;
    TForm* form = nullptr;
    TExtDateTimePicker* picker = nullptr;
};

TEST_F(PickerTest, VersionsAreReadOnly)
{
    auto* esg = new TEsgDateTimePicker(form);
    EXPECT_EQ(esg->Version(), u"1.0.0.0");
    EXPECT_EQ(picker->Version(), u"1.2.0.0");
    // The setter can be called but changes nothing; the version read afterwards is the same.
    picker->SetVersion(u"9.9.9.9");
    EXPECT_EQ(picker->Version(), u"1.2.0.0");
}

TEST_F(PickerTest, TheDateAndTimeKindShowsAnInnerTimePicker)
{
    // Nothing has set the kind, so date-and-time is the default and the inner picker exists from
    // the start.
    EXPECT_EQ(picker->Kind(), dkDateTime);
    ASSERT_NE(picker->TimePicker(), nullptr);
    EXPECT_TRUE(picker->TimePicker()->Visible());
    EXPECT_EQ(picker->TimePicker()->Parent(), picker);
    EXPECT_EQ(picker->TimePicker()->Kind(), dtkTime);
    // The inner picker goes away with the kind, so a pointer to it taken before this call must not
    // be used after it.
    picker->SetKind(dkDate);
    EXPECT_EQ(picker->TimePicker(), nullptr) << "destroyed with the kind";
    picker->SetDateTime(2.75);
    // With no inner picker, Time gives the whole value, its day part included, and not just the
    // fraction 0.75.
    EXPECT_DOUBLE_EQ(picker->Time(), 2.75) << "the control's own value";
}

TEST_F(PickerTest, DateTimeJoinsTheDateAndTheInnerTime)
{
    picker->SetDateTime(2.75);
    EXPECT_DOUBLE_EQ(picker->DateTime(), 2.75);
    // The fraction 0.75 of a day is 18 hours, and the inner picker is the one that shows it.
    EXPECT_EQ(picker->TimePicker()->DisplayText(), u"18:00:00");
    picker->SetDateTime(EncodeDate(2024, 3, 14) + EncodeTime(9, 5, 7, 800));
    EXPECT_DOUBLE_EQ(picker->DateTime(), EncodeDate(2024, 3, 14) + EncodeTime(9, 5, 7, 0)) << "milliseconds dropped";
    // Sets the inner time only; the date of the joined value stays 14 March.
    picker->SetTime(EncodeTime(6, 30, 0, 0));
    EXPECT_EQ(picker->TimePicker()->DisplayText(), u"06:30:00");
    EXPECT_DOUBLE_EQ(picker->DateTime(), EncodeDate(2024, 3, 14) + EncodeTime(6, 30, 0, 0));
    picker->SetDate(EncodeDate(2025, 1, 2));
    EXPECT_DOUBLE_EQ(picker->DateTime(), EncodeDate(2025, 1, 2) + EncodeTime(6, 30, 0, 0)) << "the time is kept";
}

// Before 1899-12-30 a value is negative and its time counts away from the day: the date and
// the time set are the ones read back (they used to move by a day and mirror the time).
TEST_F(PickerTest, DatesBeforeTheEpochKeepTheirDayAndTime)
{
    for (const Word year : {Word(202), Word(1899), Word(1700)}) {
        // Before the epoch the fraction is taken away from the day number. Day -2 at 18:00 is
        // -2.75, while plain addition would give -1.25, which is day -1 at 06:00. ComposeDateTime
        // is therefore needed here in place of the + used for later dates.
        const TDateTime value = ComposeDateTime(EncodeDate(year, 3, 5), EncodeTime(13, 45, 0, 0));
        picker->SetDateTime(value);
        EXPECT_DOUBLE_EQ(picker->DateTime(), value) << year;
        EXPECT_EQ(picker->TimePicker()->DisplayText(), u"13:45:00") << year;
        // The date passed in carries 01:00, which SetDate must ignore: the 13:45 already set is
        // kept.
        picker->SetDate(ComposeDateTime(EncodeDate(year, 3, 6), EncodeTime(1, 0, 0, 0)));
        EXPECT_DOUBLE_EQ(picker->DateTime(), ComposeDateTime(EncodeDate(year, 3, 6), EncodeTime(13, 45, 0, 0))) << year;
    }
}

TEST_F(PickerTest, TheInnerPickersTimeReachesTheJoinedValue)
{
    picker->SetDateTime(EncodeDate(2024, 3, 14) + EncodeTime(9, 0, 0, 0));
    std::vector<std::string> events;
    picker->OnChange = [&](TObject*) { events.push_back("change"); };
    picker->OnTimeChange = [&](TObject*) { events.push_back("time"); };
    picker->TimePicker()->SetFocus();
    // The focus starts on the hour, so one step up turns 9:00 into 10:00.
    h.Press(VK_UP);
    EXPECT_DOUBLE_EQ(picker->DateTime(), EncodeDate(2024, 3, 14) + EncodeTime(10, 0, 0, 0));
    // The order is part of the check: OnChange comes first and OnTimeChange second, both once for
    // one step.
    EXPECT_EQ(events, (std::vector<std::string>{"change", "time"}));
}

TEST_F(PickerTest, DateAndTimeFieldsSteppedAndTyped)
{
    // Fixes the order of the date parts, since the Field numbers in the table count day, month and
    // year as 0, 1 and 2.
    picker->SetFormat(u"dd/MM/yyyy");
    const TDateTime day = EncodeDate(2024, 3, 14), time = EncodeTime(9, 5, 7, 0);
    // One edit of one field: the picker and field to go to, then a key or typed digits, and the
    // joined value expected. The parts that were not edited must come through unchanged.
    struct Case {
        const char* Name;
        bool InTime;  // the inner time picker, else the date picker
        Integer Field;  // 0 first, counted with the right arrow
        TDateTime Start;
        Word Key;  // 0: Typed is typed instead
        String Typed;
        TDateTime Expected;
    };
    const Case cases[] = {
        {"day up", false, 0, day + time, VK_UP, u"", EncodeDate(2024, 3, 15) + time},
        {"month down", false, 1, day + time, VK_DOWN, u"", EncodeDate(2024, 2, 14) + time},
        {"year up", false, 2, day + time, VK_UP, u"", EncodeDate(2025, 3, 14) + time},
        {"day typed", false, 0, day + time, 0, u"21", EncodeDate(2024, 3, 21) + time},
        {"year typed", false, 2, day + time, 0, u"2030", EncodeDate(2030, 3, 14) + time},
        {"hour up", true, 0, day + time, VK_UP, u"", day + EncodeTime(10, 5, 7, 0)},
        {"minute down", true, 1, day + time, VK_DOWN, u"", day + EncodeTime(9, 4, 7, 0)},
        {"second up", true, 2, day + time, VK_UP, u"", day + EncodeTime(9, 5, 8, 0)},
        {"hour down at midnight keeps the date", true, 0, day, VK_DOWN, u"", day + EncodeTime(23, 0, 0, 0)},
        {"minute typed", true, 1, day + time, 0, u"42", day + EncodeTime(9, 42, 7, 0)},
    };
    for (const Case& c : cases) {
        // Each row sets its own start value, so no result depends on the row before.
        picker->SetDateTime(c.Start);
        TWinControl* target = c.InTime ? static_cast<TWinControl*>(picker->TimePicker()) : picker;
        target->SetFocus();
        h.ProcessMessages();
        // The caret may still be where the last row left it. Three presses are enough to reach the
        // first field from any of the three, and those left over must stay there and not wrap
        // round.
        for (Integer i = 0; i < 3; ++i) h.Press(VK_LEFT);  // Home would set the field to its least value
        for (Integer i = 0; i < c.Field; ++i) h.Press(VK_RIGHT);
        if (c.Key)
            h.Press(c.Key);
        else
            h.Type(c.Typed);
        EXPECT_DOUBLE_EQ(picker->DateTime(), c.Expected) << c.Name;
    }
}

TEST_F(PickerTest, AutoTabMovesOnWhenADigitChangesAPart)
{
    picker->SetFormat(u"dd/MM/yyyy");
    picker->SetAutoTab(true);
    // AutoTab is set on the outer picker and must reach the inner one, which handles its own
    // digits.
    EXPECT_TRUE(picker->TimePicker()->AutoTab());
    picker->SetDateTime(EncodeDate(2024, 3, 14) + EncodeTime(9, 0, 0, 0));
    picker->SetFocus();
    h.ProcessMessages();
    h.Type(u"2");
    // CurrentField gives 2 for the second part here, and 4 for the third in the time test below;
    // it does not count 0, 1, 2 as the table above does.
    EXPECT_EQ(picker->CurrentField(), 2) << "the day changed: on to the month";
    h.Press(VK_RIGHT);
    h.Press(VK_RIGHT);
    h.Type(u"2025");
    EXPECT_EQ(picker->DisplayText(), u"02/03/2025");
    // The year is the last part of the date, so moving on takes the focus out of this picker and
    // into the inner one.
    EXPECT_EQ(form->ActiveControl(), picker->TimePicker()) << "the year changed: on to the time";
}

TEST_F(PickerTest, AutoTabInTheTimeMovesOnOnlyWhenTheDigitChangedIt)
{
    picker->SetDateTime(EncodeDate(2024, 3, 14) + EncodeTime(9, 0, 0, 0));
    TCustomDateTimePicker* t = picker->TimePicker();
    t->SetFocus();
    h.ProcessMessages();
    for (Integer i = 0; i < 3; ++i) h.Press(VK_LEFT);
    // The hour changes from 9 to 1, but AutoTab is still off, so the caret must not move.
    h.Type(u"1");
    EXPECT_EQ(t->CurrentField(), 0) << "without AutoTab the hour keeps the caret";
    h.Press(VK_RIGHT);
    picker->SetAutoTab(true);
    h.Type(u"1");
    EXPECT_EQ(t->DisplayText(), u"01:01:00");
    EXPECT_EQ(t->CurrentField(), 4) << "the minute changed: on to the seconds";
    h.Press(VK_LEFT);
    // The minute is 1 already, so this digit changes nothing and the caret stays, although AutoTab
    // is on.
    h.Type(u"1");
    EXPECT_EQ(t->DisplayText(), u"01:01:00");
    EXPECT_EQ(t->CurrentField(), 2) << "the same minute again: no step";
    h.Press(VK_LEFT);
    // The hour is 1 at this point, so the digit 1 changes nothing and only the 2, making 12, moves
    // the caret. A second step would have ended on the seconds, field 4.
    h.Type(u"12");
    EXPECT_EQ(t->DisplayText(), u"12:01:00");
    EXPECT_EQ(t->CurrentField(), 2) << "a full hour moves on once, not twice";
}

TEST_F(PickerTest, UncheckingDisablesTheInnerTimePicker)
{
    picker->SetShowCheckbox(true);
    picker->SetDateTime(EncodeDate(2024, 3, 14));
    picker->SetFocus();
    // Space toggles the check box while the picker has the focus. The enabled state of the inner
    // picker has to follow it both ways.
    h.Press(VK_SPACE);
    EXPECT_FALSE(picker->Checked());
    EXPECT_FALSE(picker->TimePicker()->Enabled());
    h.Press(VK_SPACE);
    EXPECT_TRUE(picker->TimePicker()->Enabled());
    // The box is checked again by now. F4 must open the calendar and Escape must close it, with
    // the check box shown.
    h.Press(VK_F4);
    EXPECT_TRUE(picker->DroppedDown()) << "the calendar still opens";
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(picker->DroppedDown());
}

TEST_F(PickerTest, FlatBorderAndMetroFrameAsPainted)
{
    auto* esg = new TEsgDateTimePicker(form);
    esg->SetParent(form);
    esg->SetBounds(10, 50, 150, 24);
    // Paints a control into a recording canvas and keeps only the outline calls, so that fills and
    // text do not disturb the comparison.
    auto polylines = [](TWinControl& Control) {
        TRecordingCanvas c;
        Control.PaintTo(c, 0, 0);
        std::vector<std::string> out;
        for (const TCanvasCall& call : c.Calls())
            if (call.Name == "Polyline" || call.Name == "FrameRect") out.push_back(call.ToString());
        return out;
    };
    EXPECT_EQ(polylines(*esg), std::vector<std::string>{}) << "metro off, 3-D on: nothing of its own";
    // Turning 3-D off is only half of the condition: nothing is drawn until a border colour is set
    // as well.
    esg->SetCtl3D(false);
    EXPECT_EQ(polylines(*esg), std::vector<std::string>{}) << "the flat border needs a border colour";
    esg->SetBorderColor(TColor(0x0000FF));
    // For 150 x 24 the last column is 149 and the last row 23. The first line runs round the edge,
    // and the second runs one pixel inside, along the left and top.
    EXPECT_EQ(polylines(*esg),
              (std::vector<std::string>{"Polyline(0,24,0,0,149,0,149,23,0,23)", "Polyline(1,22,1,1,149,1)"}));
    // With 3-D on again the flat border disappears although its colour is still set, which leaves
    // the metro frame alone in the list.
    esg->SetCtl3D(true);
    esg->SetMetroStyle(true);
    EXPECT_EQ(polylines(*esg), std::vector<std::string>{"FrameRect(0,0,150,24)"}) << "the metro frame";
}

TEST_F(PickerTest, TheLabelSitsBesideFollowsTheStateAndTellsItsClicks)
{
    // Moves the picker down to make room above it for the label.
    picker->SetTop(50);
    picker->SetLabelCaption(u"When");
    TLabel* label = picker->PickerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), form);
    picker->SetLabelPosition(lpTopLeft);
    // The label's left edge is the picker's, and its bottom lies 4 pixels above the picker's top,
    // the margin before one is set.
    EXPECT_EQ((TPoint{label->Left(), label->Top()}), (TPoint{10, 50 - label->Height() - 4}));
    picker->SetLabelMargin(8);
    EXPECT_EQ(label->Top(), 50 - label->Height() - 8);
    picker->SetLeft(30);
    EXPECT_EQ(label->Left(), 30) << "it follows the control";
    std::vector<std::string> events;
    picker->OnLabelClick = [&](TObject*) { events.push_back("click"); };
    picker->OnLabelDblClick = [&](TObject*) { events.push_back("double click"); };
    h.Click(label);
    h.DoubleClick(label);
    ASSERT_FALSE(events.empty());
    // Only the first event and the number of double clicks are fixed. How many plain clicks the
    // double click adds is left open.
    EXPECT_EQ(events.front(), "click");
    EXPECT_EQ(std::count(events.begin(), events.end(), "double click"), 1);
    picker->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    // Takes effect at once: the label is enabled again while the picker itself stays disabled.
    picker->SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(label->Enabled());
    picker->SetVisible(false);
    EXPECT_FALSE(label->Visible());
}


// A handler of the date-and-time picker may free it, or its form, for a change of the date or
// of the inner time: what forwards the change then touches neither picker (the forwarding read
// OnTimeChange, the check box and AutoTab's handle of the freed control).
TEST(PickerFreedByItsHandler, ForwardedChangesStopTouchingIt)
{
    THarness h;
    // One way for a change to reach the handler that frees. The options choose the picker that
    // gets the key, whether the check box and AutoTab take part, and which of the two events does
    // the freeing.
    struct Case {
        const char* path;
        bool inTime;  // the key goes to the inner time picker
        bool checkbox;
        bool autoTab;
        bool byTimeChange;  // OnTimeChange frees, else OnChange
        Word key;  // 0: the digit 4 is typed
    };
    const Case cases[] = {
        {"a step of the date", false, false, false, false, VK_UP},
        {"a step of the date with the check box", false, true, false, false, VK_UP},
        {"Space on the check box", false, true, false, false, VK_SPACE},
        {"a digit in the date with AutoTab", false, false, true, false, 0},
        {"a step of the time", true, false, false, false, VK_UP},
        {"a step of the time, freed by OnTimeChange", true, false, false, true, VK_DOWN},
        {"a digit in the time with AutoTab", true, false, true, false, 0},
        {"a digit in the time with AutoTab, freed by OnTimeChange", true, false, true, true, 0},
    };
    // Each path runs twice, once freeing only the picker and once the form, which takes the picker
    // with it.
    for (const bool freeTheForm : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + (freeTheForm ? ", the form freed" : ", the picker freed"));
            // Built anew for each path, since the handler destroys at least the picker.
            auto* form = new TForm(Application);
            form->SetBounds(100, 100, 400, 200);
            auto* picker = new TExtDateTimePicker(form);
            picker->SetParent(form);
            picker->SetBounds(10, 10, 250, 24);
            picker->SetFormat(u"dd/MM/yyyy");
            picker->SetShowCheckbox(c.checkbox);
            picker->SetAutoTab(c.autoTab);
            // Day 14 and hour 9 both differ from the typed 4, so the digit is a real change and,
            // with AutoTab, would move on.
            picker->SetDateTime(EncodeDate(2024, 3, 14) + EncodeTime(9, 0, 0, 0));
            form->Show();
            h.ProcessMessages();
            ASSERT_NE(picker->TimePicker(), nullptr);
            TWinControl* target = c.inTime ? static_cast<TWinControl*>(picker->TimePicker()) : picker;
            target->SetFocus();
            h.ProcessMessages();
            // Taken while the picker is alive; afterwards the pointer cannot be asked anything, so
            // the watch is what tells that it was freed.
            const TControl::TFreeWatch watch(*picker);
            int frees = 0;
            // Frees from inside the event, while the code that raised it is still running. It
            // captures by reference, which holds because form and picker live until the end of
            // this pass.
            const TNotifyEvent free = [&](TObject*) {
                ++frees;
                freeTheForm ? delete form : delete picker;
            };
            (c.byTimeChange ? picker->OnTimeChange : picker->OnChange) = free;
            if (c.key)
                h.Press(c.key);
            else
                h.Type(u"4");
            // Handles whatever the key left in the queue, now that the picker is gone.
            h.ProcessMessages();
            // Exactly one: none would mean that the path never reached the handler, and a second
            // run would delete the same object again.
            EXPECT_EQ(frees, 1);
            EXPECT_TRUE(watch.Freed());
            // When only the picker was freed, its form is still there and has to be deleted here;
            // in the other case the handler has already done so.
            if (!freeTheForm) delete form;
        }
    }
}

}  // namespace
}  // namespace gw::test
