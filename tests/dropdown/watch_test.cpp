// The analogue clock: its geometry, which minute and hour a point stands for, keys, the eased
// animation, the presets and colour rows, and where the hands, marks, numbers and AM/PM box are
// drawn.
#include "dropdown/ext_watch.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace gw::test {
namespace {

// Drives a clock control on a headless form and checks it against worked-out numbers. Each test
// gets a fresh form and clock from the fixture; input goes in through setters, clicks, keys or
// simulated time, and comes back as decoded times, as the list of change events, or as drawing
// calls on a recording canvas. The coordinates and sizes rest on the 170 by 170 control set up
// here, whose centre is (85,85) and whose face radius is 75. Animated changes need simulated time
// to pass, so tests that want an immediate result turn the animation off first.
class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 300, 300);
        watch = new TExtWatch(form);
        watch->SetParent(form);
        watch->SetBounds(10, 10, 170, 170);
        // Packs the time into one number, hour times 100 plus minute, so 9:40 is recorded as 940
        // and 21:30 as 2130. The list shows both how often the event fired and what the clock read
        // at that moment.
        watch->OnChange = [this](TObject*) { changes.push_back(Minute() + 100 * Hour()); };
        form->Show();
        h.ProcessMessages();
    }
    // The form is the clock's owner, so deleting it frees the clock too. This runs before the
    // fixture's members are destroyed, while the harness and the list the event handler writes to
    // still exist.
    void TearDown() override { delete form; }

    Integer Hour() const { return Part(0); }
    Integer Minute() const { return Part(1); }
    Integer Part(Integer I) const
    {
        // Filled in the order hour, minute, second, millisecond, so the index must stay within 0
        // to 3.
        Word t[4]{};
        DecodeTime(watch->Time(), t[0], t[1], t[2], t[3]);
        return t[I];
    }
    void At(Word H, Word M, Word S = 0) { watch->SetTime(EncodeTime(H, M, S, 0)); }
    // Lets the animation run to its end, the minutes seen at each tick.
    std::vector<Integer> RunAnimation()
    {
        std::vector<Integer> seen;
        // The cap of 200 ticks makes an animation that never settles end in a failed expectation
        // instead of a hung test. The minute is read after each 15 ms step, so the starting value
        // is not in the list.
        for (Integer i = 0; i < 200 && watch->Animating(); ++i) {
            h.Advance(15);
            seen.push_back(Minute());
        }
        return seen;
    }

    THarness h;
    TForm* form = nullptr;
    TExtWatch* watch = nullptr;
    std::vector<Integer> changes;
};

TEST_F(WatchTest, A170ClockHasAFaceOf150AroundItsCentre)
{
    // With no size set, the face is the smaller client side less 10 pixels at either end: 170 - 20
    // = 150.
    EXPECT_EQ(watch->GetWatchRect(), Bounds(10, 10, 150, 150));
    EXPECT_EQ(watch->Centre(), (TPoint{85, 85}));
    EXPECT_EQ(watch->Radius(), 75);
    watch->Appearance()->SetSize(100);
    EXPECT_EQ(watch->GetWatchRect(), Bounds(35, 35, 100, 100));
    watch->Appearance()->SetSize(400);
    EXPECT_EQ(watch->GetWatchRect(), Bounds(0, 0, 170, 170)) << "no larger than the client";
    // Zero brings back the automatic size: for a 200 by 120 control the face is 120 - 20 = 100,
    // leaving (200 - 100) / 2 = 50 on the left and 10 above.
    watch->Appearance()->SetSize(0);
    watch->SetBounds(10, 10, 200, 120);
    EXPECT_EQ(watch->GetWatchRect(), Bounds(50, 10, 100, 100)) << "the smaller side, centred";
}

TEST_F(WatchTest, PointsStandForMinutesAndHours)
{
    struct Row {
        const char* Where;
        TPoint P;
        Integer Minute;
        Integer HourAM;
    };
    // Only the direction from the centre counts, and it goes to the nearest mark. For (150,80) it
    // is about 85.6 degrees from twelve, so 14.3 gives minute 14 and 2.85 gives hour 3. Just left
    // of twelve, 59.6 rounds to 60 and must wrap to 0. The centre has no direction; its values fit
    // 45 degrees past three, that is 135: 22.5 becomes 23 and 4.5 becomes 5, halves going up.
    const Row rows[] = {
        {"3 o'clock inside", {130, 85}, 15, 3}, {"3 o'clock outside", {165, 85}, 15, 3},
        {"6 o'clock inside", {85, 130}, 30, 6}, {"6 o'clock outside", {85, 165}, 30, 6},
        {"9 o'clock", {20, 85}, 45, 9},         {"straight above", {85, 2}, 0, 0},
        {"12, right half", {88, 20}, 0, 0},     {"12, left half", {82, 20}, 0, 0},
        {"1 o'clock", {115, 33}, 5, 1},         {"just before 3", {150, 80}, 14, 3},
        {"just after 3", {150, 90}, 16, 3},     {"11 o'clock", {55, 33}, 55, 11},
        {"half past 7", {50, 145}, 35, 7},      {"centre: 45 degrees", {85, 85}, 23, 5},
    };
    // No time is set before this loop, so its hours rely on a new clock standing in the morning
    // half.
    for (const Row& r : rows) {
        EXPECT_EQ(watch->PosToMinute(r.P.X, r.P.Y), r.Minute) << r.Where;
        EXPECT_EQ(watch->PosToHour(r.P.X, r.P.Y), r.HourAM) << r.Where << " (morning)";
    }
    // The half day comes from the clock's current time, not from the point, so the same points now
    // mean hours 12 to 23, with twelve o'clock going from 0 to 12.
    At(14, 0);
    for (const Row& r : rows) EXPECT_EQ(watch->PosToHour(r.P.X, r.P.Y), r.HourAM + 12) << r.Where << " (afternoon)";
}

TEST_F(WatchTest, ClicksSetTheHourInsideAndTheMinuteOutsideTheFace)
{
    watch->Animation = false;
    At(8, 10);
    // This point is 45 pixels from the centre, inside the radius of 75, so it picks an hour; the
    // next is 80 away and picks a minute.
    h.Click(watch, {130, 85});
    EXPECT_EQ(Hour(), 3);
    h.Click(watch, {85, 165});
    EXPECT_EQ(Minute(), 30) << "just outside at 6 o'clock";
    At(15, 20);
    h.Click(watch, {130, 85});
    EXPECT_EQ(Hour(), 15) << "the afternoon half";
    h.Click(watch, {86, 1});
    EXPECT_EQ(Minute(), 0);
    EXPECT_EQ(Hour(), 15);
    // The box lies inside the face, below the centre, where an hour click would mean about six
    // o'clock. Going from 15 to 3 shows that the box is tested before the hour.
    const TRect box = watch->GetAMPMRect();
    h.Click(watch, {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
    EXPECT_EQ(Hour(), 3) << "the AM/PM box switches the half day";
    EXPECT_TRUE(watch->AM());
    watch->Settings()->SetAuto(true);
    // Taken after the switch to automatic, so that only the click can make the two times differ.
    const TDateTime before = watch->Time();
    h.Click(watch, {130, 85});
    EXPECT_EQ(watch->Time(), before) << "a running clock takes no clicks";
}

TEST_F(WatchTest, KeysStepHoursAndMinutes)
{
    watch->Animation = false;
    struct Row {
        Word H, M;
        Word Key;
        Word WantH, WantM;
    };
    // Left and Right step one minute and carry across the hour and midnight. Page Up adds an hour
    // and Page Down takes one, both wrapping at midnight. End goes to the nearest full hour, so
    // 7:25 falls to 7:00 and 7:45 rises to 8:00. A and P choose a half day and do nothing if it is
    // already the current one; Up is a key without effect.
    const Row rows[] = {
        {10, 59, VK_RIGHT, 11, 0}, {23, 59, VK_RIGHT, 0, 0}, {10, 0, VK_LEFT, 9, 59}, {0, 0, VK_LEFT, 23, 59},
        {10, 5, VK_LEFT, 10, 4},   {23, 5, VK_PRIOR, 0, 5},  {0, 5, VK_NEXT, 23, 5},  {7, 5, VK_PRIOR, 8, 5},
        {7, 5, VK_HOME, 12, 5},    {7, 25, VK_END, 7, 0},    {7, 45, VK_END, 8, 0},   {15, 5, u'A', 3, 5},
        {3, 5, u'A', 3, 5},        {3, 5, u'P', 15, 5},      {15, 5, u'P', 15, 5},    {7, 5, VK_UP, 7, 5},
    };
    for (const Row& r : rows) {
        // Sets the time anew for each row, so no row depends on the result of the one before.
        At(r.H, r.M);
        watch->HandleKey(r.Key);
        EXPECT_EQ(Hour(), r.WantH) << r.H << ":" << r.M << " key " << r.Key;
        EXPECT_EQ(Minute(), r.WantM) << r.H << ":" << r.M << " key " << r.Key;
    }
}

TEST_F(WatchTest, TheMinuteHandEasesToItsTargetAndTellsOnce)
{
    At(9, 10);
    watch->SetMinute(40);
    EXPECT_EQ(Minute(), 10) << "nothing moves before the timer";
    const std::vector<Integer> seen = RunAnimation();
    // Must be fatal, since the next check builds a range up to the third element and would run
    // past the end of a shorter list.
    ASSERT_GE(seen.size(), 4u);
    // Each step is the remaining distance divided by the factor, rounded: 30 / 10 = 3, 27 / 10
    // gives 3, 24 / 10 gives 2. From a distance of 4 this would round to 0, so arriving at 40 also
    // requires a step of at least one minute.
    EXPECT_EQ(std::vector<Integer>(seen.begin(), seen.begin() + 3), (std::vector<Integer>{13, 16, 18}))
        << "steps of 3, 3, 2 with factor 10";
    EXPECT_EQ(seen.back(), 40);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], seen[1] - seen[0]);
    // The single entry also shows that setting the time directly, as the helper does, raises no
    // event, and neither do the steps on the way.
    EXPECT_EQ(changes, (std::vector<Integer>{940})) << "one OnChange, at the target";
    // From 50 to 0 the hand goes ten minutes forward rather than fifty back, which carries the
    // hour from 9 to 10.
    At(9, 50);
    watch->SetMinute(0);
    RunAnimation();
    EXPECT_EQ(Hour(), 10) << "round to the full hour";
    EXPECT_EQ(Minute(), 0);
}

TEST_F(WatchTest, TheHourHandRunsStraightThroughTheDay)
{
    At(2, 0);
    watch->SetHour(22);
    std::vector<Integer> hours;
    for (Integer i = 0; i < 100 && watch->Animating(); ++i) {
        h.Advance(15);
        hours.push_back(Hour());
    }
    ASSERT_FALSE(hours.empty());
    EXPECT_EQ(hours.front(), 4) << "a tenth of 20 hours";
    EXPECT_EQ(hours.back(), 22);
    // Going back over midnight would be only 4 hours from 2 to 22; the rising sequence shows that
    // the hand takes the 20 hours forward instead.
    EXPECT_TRUE(std::is_sorted(hours.begin(), hours.end())) << "never round the dial";
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(WatchTest, AnAnimationFactorBelowOneCountsAsOne)
{
    watch->SetAnimationFactor(0);
    EXPECT_EQ(watch->AnimationFactor(), 1);
    At(9, 10);
    watch->SetMinute(40);
    EXPECT_EQ(RunAnimation().front(), 40) << "the whole distance in one step, no division by zero";
}

TEST_F(WatchTest, AMinuteOfSixtyOrMoreIsAnInvalidTime)
{
    At(9, 10);
    try {
        watch->SetMinute(60);
        // Reached only if nothing was thrown. The failure is recorded and the test returns, so the
        // handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"Invalid time");
    }
    EXPECT_EQ(Minute(), 10);
}

TEST_F(WatchTest, AStyleResetsTheAppearanceThenAppliesItsPreset)
{
    watch->Appearance()->SetBorderWidth(9);
    // A new clock already has this style, so the call must return before the reset and leave the
    // width of 9 alone. The next style differs and brings back 4.
    watch->SetStyle(wsClassic);
    EXPECT_EQ(watch->Appearance()->BorderWidth(), 9) << "the current style again changes nothing";
    watch->SetStyle(wsGray);
    EXPECT_EQ(watch->Appearance()->BorderWidth(), 4) << "reset to the defaults";
    EXPECT_EQ(watch->Appearance()->HourPointer(), TColor(0x4E4E4E));
    EXPECT_EQ(watch->Appearance()->HourPointerShadow(), clNone);
    EXPECT_EQ(watch->Appearance()->BackgroundGradient(), wgRadial);
    watch->SetStyle(wsClassic);
    EXPECT_EQ(watch->Appearance()->HourPointer(), TColor(0));
    EXPECT_EQ(watch->Appearance()->HourPointerSize(), 5);
    EXPECT_EQ(watch->Appearance()->HourFont()->Name(), u"Comic Sans MS");
    EXPECT_EQ(watch->Appearance()->HourFont()->Size(), 10);
    EXPECT_EQ(watch->Appearance()->HourMarkLength(), 8);
    EXPECT_EQ(watch->Appearance()->BackgroundGradient(), wgVertical);
    watch->SetStyle(wsTower);
    EXPECT_EQ(watch->Appearance()->Shape(), wsRect);
    EXPECT_EQ(watch->Appearance()->AMPMColor(), TColor(0xB1F0FE)) << "the background colour";
    EXPECT_FALSE(watch->ShowNumbers());
    watch->SetStyle(wsSports);
    // Sizes in these presets scale with the control's 170 pixels, not with the face's 150, which
    // would give 42 here.
    EXPECT_EQ(watch->Appearance()->CenterPointSize(), 47) << "170 / 3.6 rounded";
    watch->SetStyle(wsSuperNova);
    EXPECT_EQ(watch->Appearance()->HourMarkLength(), 38) << "170 / 4.5 rounded";
    EXPECT_EQ(watch->Appearance()->MinuteMarkLength(), 56);
}

TEST_F(WatchTest, ComponentStylesColourTheClockByTheirRow)
{
    // Rows are filled by position. A row with too few values would still compile and leave its
    // last colours at 0, which is a valid expectation for the font.
    struct Row {
        TZEQStyle Style;
        TColor AMPMBorder, AMPMColor, Background, BackgroundTo, Border, CenterBorder, CenterFill, Hand, Second, Shadow,
            Font;
    };
    const Row rows[] = {
        {tsOffice2003Blue, 0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, 0xFFFFFF,
         0xFFFFFF, 0},
        {tsOffice2007Luna, 0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, 0x723708,
         0xFFFFFF, 0},
        {tsOffice2007Obsidian, 0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0, 0xF2F1F0,
         0xFFFFFF, 0xF2F1F0},
        {tsWindowsXP, 0, TColor(0xFF00000F), TColor(0xFF00000F), TColor(0xFF00000F), 0, 0, 0, 0, 0, 0xFFFFFF, 0},
        {tsOffice2007Silver, 0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F, 0x74706F,
         0xFFFFFF, 0},
        {tsWindowsVista, 0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A,
         0xFFFFFF, 0},
        {tsOffice2010Silver, 0xD2CDC8, 0xEDE5E0, 0xFFFFFF, 0xFFFFFF, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8,
         0xC0C0C0, 0},
    };
    for (const Row& r : rows) {
        // A new object for each row keeps colours of the previous style from hiding one that the
        // current style fails to set.
        TWatchAppearance a;
        a.SetComponentStyle(r.Style);
        EXPECT_EQ(a.FAMPMBorderColor, r.AMPMBorder) << r.Style;
        EXPECT_EQ(a.AMPMColor(), r.AMPMColor) << r.Style;
        EXPECT_EQ(a.BackgroundColor(), r.Background) << r.Style;
        EXPECT_EQ(a.BackgroundColorTo(), r.BackgroundTo) << r.Style;
        EXPECT_EQ(a.BorderColor(), r.Border) << r.Style;
        EXPECT_EQ(a.CenterPointBorderColor(), r.CenterBorder) << r.Style;
        EXPECT_EQ(a.CenterPointColor(), r.CenterFill) << r.Style;
        EXPECT_EQ(a.HourColor(), r.Hand) << r.Style;
        EXPECT_EQ(a.MinutePointer(), r.Hand) << r.Style;
        EXPECT_EQ(a.SecondPointer(), r.Second) << r.Style;
        EXPECT_EQ(a.MinutePointerShadow(), r.Shadow) << r.Style;
        EXPECT_EQ(a.HourFont()->Color(), r.Font) << r.Style;
        EXPECT_EQ(a.AMPMFont()->Color(), r.Font) << r.Style;
        EXPECT_EQ(a.CenterPointOuterBorderColor(), TColor(0)) << r.Style;
    }
    TWatchAppearance custom;
    custom.SetComponentStyle(tsCustom);
    EXPECT_EQ(custom.BackgroundColor(), TColor(0xFFFFFF)) << "tsCustom changes only the first step";
    EXPECT_EQ(custom.CenterPointOuterBorderColor(), TColor(0));
}

// The calls of one kind on a recording canvas, as strings.
std::vector<std::string> CallsNamed(const TRecordingCanvas& C, std::initializer_list<const char*> Names)
{
    std::vector<std::string> r;
    // The canvas is the outer loop, so the result keeps drawing order whatever the order of the
    // names, and each MoveTo stays next to its LineTo.
    for (const TCanvasCall& call : C.Calls())
        for (const char* n : Names)
            if (call.Name == n) r.push_back(call.ToString());
    return r;
}

TEST_F(WatchTest, HandsLieWhereTheDecimalModelPutsThem)
{
    std::ifstream in(fixture("watch_hands.txt"));
    ASSERT_TRUE(in);
    watch->Appearance()->SetCenterPointSize(0);
    Integer rows = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with # are skipped and do not count towards the total
        // checked at the end.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream cols(line);
        for (std::string col; std::getline(cols, col, '\t');) f.push_back(col);
        // The columns are time, pointer style and expected calls. A row with nothing after its
        // second tab splits into two fields and stops the test here.
        ASSERT_EQ(f.size(), 3u);
        // Hours and minutes are cut out by position, so the file needs two digits for each:
        // "09:05" gives 9 and 5.
        watch->SetTime(EncodeTime(Word(std::stoi(f[0].substr(0, 2))), Word(std::stoi(f[0].substr(3, 2))), 0, 0));
        watch->Appearance()->SetPointerStyle(f[1] == "line" ? psLine : psPointer);
        TRecordingCanvas c;
        watch->DrawPointers(c);
        std::vector<std::string> want;
        std::istringstream calls(f[2]);
        // Splitting at white space works because a call's string has none, as in "MoveTo(85,19)".
        for (std::string call; calls >> call;) want.push_back(call);
        EXPECT_EQ(CallsNamed(c, {"MoveTo", "LineTo", "Polygon"}), want) << f[0] << " " << f[1];
        ++rows;
    }
    // Keeps an empty or shortened fixture from passing unnoticed; the number must change along
    // with the rows in the file.
    EXPECT_EQ(rows, 22);
}

TEST_F(WatchTest, MarksAndNumbersFollowTheTickMarks)
{
    struct Row {
        TTickMarks Marks;
        std::size_t Lines;
        std::vector<std::string> Numbers;
    };
    // Each mark is one MoveTo and one LineTo, hence the factor 2: 12 hour marks and 48 minute
    // marks make 120 calls. Hour marks alone come without numbers.
    const Row rows[] = {
        {tmAll, 2 * (12 + 48), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {tmHours, 2 * 12, {}},
        {tmQuartHours, 2 * 4, {"3", "6", "9", "12"}},
        {tmNone, 0, {}},
    };
    for (const Row& r : rows) {
        watch->Appearance()->SetTickMarks(r.Marks);
        TRecordingCanvas c;
        watch->DrawTickMarks(c);
        watch->DrawNumbers(c);
        EXPECT_EQ(CallsNamed(c, {"MoveTo", "LineTo"}).size(), r.Lines) << r.Marks;
        std::vector<std::string> numbers;
        for (const TCanvasCall& call : c.Calls())
            if (call.Name == "TextOut") numbers.push_back(StringToUtf8(call.Text));
        EXPECT_EQ(numbers, r.Numbers) << r.Marks;
    }
    // The 12 o'clock mark runs from 0.9 R0 to R0 (R0 = 75 - 4 / 2 = 73).
    watch->Appearance()->SetTickMarks(tmQuartHours);
    TRecordingCanvas c;
    watch->DrawTickMarks(c);
    // 85 - 65.7 rounds to 19 at the inner end, and 85 - 73 = 12 at the outer.
    EXPECT_EQ(CallsNamed(c, {"MoveTo", "LineTo"})[0], "MoveTo(85,19)");
    EXPECT_EQ(CallsNamed(c, {"MoveTo", "LineTo"})[1], "LineTo(85,12)");
    watch->Appearance()->SetHourMarkStyle(hmsQuartDblLine);
    TRecordingCanvas d;
    watch->DrawTickMarks(d);
    // Each quarter mark becomes two parallel lines, 2 pixels either side of the axis at 85, in the
    // order 12, 3, 6, 9. A second canvas is used because the first still holds the single lines.
    EXPECT_EQ(CallsNamed(d, {"MoveTo", "LineTo"}),
              (std::vector<std::string>{"MoveTo(83,19)", "LineTo(83,12)", "MoveTo(87,19)", "LineTo(87,12)",
                                        "MoveTo(151,83)", "LineTo(158,83)", "MoveTo(151,87)", "LineTo(158,87)",
                                        "MoveTo(83,151)", "LineTo(83,158)", "MoveTo(87,151)", "LineTo(87,158)",
                                        "MoveTo(19,83)", "LineTo(12,83)", "MoveTo(19,87)", "LineTo(12,87)"}));
}

TEST_F(WatchTest, NumbersTenAndElevenArePulledIn)
{
    TRecordingCanvas c;
    watch->DrawNumbers(c);
    // b = round(73 - 65.7) + 2 = 9, rn = 73 - 18 - 2 = 53; the anchor at rn - pull + 4.
    std::map<std::string, TPoint> at;
    for (const TCanvasCall& call : c.Calls())
        if (call.Name == "TextOut") at[StringToUtf8(call.Text)] = {call.Args[0], call.Args[1]};
    // Selects the number font again, so that the sizes measured below are those the numbers were
    // drawn with.
    c.SetFont(watch->Appearance()->HourFont());
    auto expected = [&](const char16_t* Text, Integer N, Integer Pull) {
        // Each hour is 30 degrees from the last, so 3 lies at 90 degrees and its anchor at
        // (142,85). Half the text's width and height then turn the anchor into the top left corner
        // that was recorded.
        const TPoint p = WatchPoint({85, 85}, 57 - Pull, N * 30);
        return TPoint{p.X + 1 - c.TextWidth(Text) / 2 - 1, p.Y + 1 - c.TextHeight(Text) / 2 - 1};
    };
    // With a text height of 20, the 10 would move in by 4 pixels and the 11 by 3. The 12 stays out
    // although it has two digits as well.
    EXPECT_EQ(at["10"], expected(u"10", 10, Integer(Round(0.2 * c.TextHeight(u"10")))));
    EXPECT_EQ(at["11"], expected(u"11", 11, Integer(Round(0.15 * c.TextHeight(u"11")))));
    EXPECT_EQ(at["3"], expected(u"3", 3, 0));
    EXPECT_EQ(at["12"], expected(u"12", 12, 0));
}

TEST_F(WatchTest, TheAMPMBoxSlidesOnePixelPerTenMillisecondsWhenClicked)
{
    At(9, 30);
    const TRect box = watch->GetAMPMRect();
    const Cardinal before = GetTickCount();
    h.Click(watch, {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
    // The slide runs to its end within the click, and the inner box is the height less one border
    // pixel above and below: a box 16 high takes 140 ms. The exact comparison needs a tick count
    // that moves only with simulated time.
    EXPECT_EQ(GetTickCount() - before, Cardinal(10 * (box.Height() - 2))) << "one step per pixel of the inner box";
    EXPECT_EQ(Hour(), 21);
    EXPECT_FALSE(watch->AM());
    EXPECT_EQ(changes, (std::vector<Integer>{2130}));
    watch->Animation = false;
    const Cardinal again = GetTickCount();
    h.Click(watch, {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
    EXPECT_EQ(GetTickCount(), again) << "no slide without animation";
    EXPECT_EQ(Hour(), 9);
}

TEST_F(WatchTest, TheAMPMBoxSitsBelowTheCentreAndNamesTheHalfDay)
{
    TRecordingCanvas c;
    c.SetFont(watch->Appearance()->AMPMFont());
    const Integer w = c.TextWidth(u"AM"), th = c.TextHeight(u"AM");
    const TRect box = watch->GetAMPMRect();
    // The width comes from the text "AM" plus 8 pixels, centred on 85. The top lies a third of the
    // spare radius below the centre: a text height of 15 gives (75 - 15) / 3 = 20, so 105.
    EXPECT_EQ(box, Bounds(85 - (w + 8) / 2, 85 + Integer(Round((75 - th) / 3.0)), w + 8, th));
    At(14, 0);
    watch->DrawAMPM(c);
    // The box was measured in the morning and is drawn in the afternoon, so this also shows that
    // its size does not follow the label.
    EXPECT_EQ(CallsNamed(c, {"Rectangle"}),
              (std::vector<std::string>{"Rectangle(" + std::to_string(box.Left) + "," + std::to_string(box.Top) + "," +
                                        std::to_string(box.Right) + "," + std::to_string(box.Bottom) + ")"}));
    EXPECT_EQ(c.Calls().back().Text, u"PM");
    watch->SetShowAMPM(false);
    EXPECT_TRUE(IsRectEmpty(watch->GetAMPMRect()));
}

}  // namespace
}  // namespace gw::test
