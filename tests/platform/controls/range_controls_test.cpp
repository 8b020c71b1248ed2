// Progress bar, track bar and up-down: ranges, steps, keys, clicks and the associate's text.
#include "platform/controls/progress_bar.h"
#include "platform/controls/track_bar.h"
#include "platform/controls/up_down.h"
#include "std_controls_harness.h"

#include <limits>
#include <set>

namespace gw::test {
namespace {

class RangeControlsTest : public StdControlsTest {};

TEST_F(RangeControlsTest, ProgressBarClampsAndSteps)
{
    auto* p = new TProgressBar(form);
    p->SetParent(form);
    p->SetPosition(150);
    EXPECT_EQ(p->Position(), 100);
    p->SetPosition(95);
    p->StepIt();
    EXPECT_EQ(p->Position(), 4) << "past the end it starts again";
    p->SetRange(10, 20);
    EXPECT_EQ(p->Position(), 10);
    EXPECT_THROW(p->SetRange(5, 1), EInvalidOperation);
    p->SetPosition(15);
    EXPECT_EQ(p->FilledRect().Width(), (p->Width() - 4) / 2);
}

TEST_F(RangeControlsTest, TrackBarKeysClicksAndTicks)
{
    auto* t = new TTrackBar(form);
    t->SetParent(form);
    t->SetBounds(10, 10, 200, 45);
    int changes = 0;
    t->OnChange = [&](TObject*) { ++changes; };
    ShowForm();
    t->SetFocus();
    Key(VK_RIGHT);
    Key(VK_NEXT);
    EXPECT_EQ(t->Position(), 3);
    Key(VK_END);
    EXPECT_EQ(t->Position(), 10);
    Key(VK_RIGHT);
    EXPECT_EQ(t->Position(), 10);
    EXPECT_EQ(changes, 3);
    // A click left of the thumb moves a page towards it; the thumb follows a drag.
    TRect ch = t->ChannelRect();
    Click(t, ch.Left + 2, ch.Top + 2);
    EXPECT_EQ(t->Position(), 8);
    TRect thumb = t->ThumbRect();
    TPoint grab{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
    InjectMouse(TMouseAction::Move, t->ClientToScreen(grab));
    InjectMouse(TMouseAction::Down, t->ClientToScreen(grab));
    InjectMouse(TMouseAction::Move, t->ClientToScreen({t->PixelOf(3), grab.Y}));
    InjectMouse(TMouseAction::Up, t->ClientToScreen({t->PixelOf(3), grab.Y}));
    Pump();
    EXPECT_EQ(t->Position(), 3);
    // The program's moves raise no OnChange; a Min above Max is ignored.
    int before = changes;
    t->SetPosition(9);
    t->SetPosition(99);
    EXPECT_EQ(t->Position(), 10);
    EXPECT_EQ(changes, before);
    t->SetMin(20);
    EXPECT_EQ(t->Min(), 0);
    t->SetMax(5);
    EXPECT_EQ(t->Position(), 5) << "a smaller range takes the position with it";
    t->SetMax(10);
    t->Frequency = 5;
    EXPECT_EQ(t->Ticks(), (std::vector<Integer>{0, 5, 10}));
    t->TickStyle = tsManual;
    t->SetTick(7);
    EXPECT_EQ(t->Ticks(), (std::vector<Integer>{0, 7, 10}));
}

// A drag of the thumb ends when the mouse is taken from the track bar (WM_CANCELMODE, another
// window capturing it, as a message box shown by OnChange does): the mouse passing over it
// afterwards, no button down, moves nothing.
TEST_F(RangeControlsTest, TrackBarDragEndsWhenTheMouseIsTakenAway)
{
    auto* t = new TTrackBar(form);
    t->SetParent(form);
    t->SetBounds(10, 10, 200, 45);
    ShowForm();
    int changes = 0;
    t->OnChange = [&](TObject*) { ++changes; };
    struct Case {
        const char* What;
        std::function<void()> TakeAway;
    };
    const Case cases[] = {
        {"cancel mode", [t] { t->Perform(WM_CANCELMODE); }},
        {"another window captures", [this] {
             SetCapture(form->Handle());
             ReleaseCapture();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        t->SetPosition(5);
        const TRect thumb = t->ThumbRect();
        const TPoint grab{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
        InjectMouse(TMouseAction::Move, t->ClientToScreen(grab));
        InjectMouse(TMouseAction::Down, t->ClientToScreen(grab));
        Pump();
        c.TakeAway();
        changes = 0;
        InjectMouse(TMouseAction::Move, t->ClientToScreen({t->PixelOf(9), grab.Y}));
        Pump();
        EXPECT_EQ(t->Position(), 5);
        EXPECT_EQ(changes, 0);
        InjectMouse(TMouseAction::Up, t->ClientToScreen({t->PixelOf(9), grab.Y}));
        Pump();
    }
}

TEST_F(RangeControlsTest, UpDownStepsTheAssociate)
{
    auto* edit = new TCustomControl(form);  // any windowed control with a text
    edit->SetParent(form);
    edit->SetBounds(10, 10, 60, 21);
    auto* ud = new TUpDown(form);
    ud->SetParent(form);
    ud->SetMax(1500);
    ud->Increment = 600;
    ud->SetAssociate(edit);
    EXPECT_EQ(ud->Left(), 70);
    EXPECT_EQ(ud->Height(), 21);
    EXPECT_EQ(edit->Text(), u"0");
    std::vector<TUDBtnType> clicks;
    ud->OnClick = [&](TObject*, TUDBtnType B) { clicks.push_back(B); };
    ShowForm();
    Click(ud, 5, 3);
    Click(ud, 5, 3);
    EXPECT_EQ(edit->Text(), u"1,200");
    Click(ud, 5, 3);
    EXPECT_EQ(ud->Position(), 1500) << "stops at Max";
    ud->Wrap = true;
    Click(ud, 5, 3);
    EXPECT_EQ(ud->Position(), 0) << "wraps to Min";
    Click(ud, 5, 18);
    EXPECT_EQ(ud->Position(), 1500);
    EXPECT_EQ(clicks.back(), btPrev);
    // Typed text is where the next step starts.
    edit->SetText(u"100");
    ud->Wrap = false;
    ud->Step(btPrev);
    EXPECT_EQ(ud->Position(), 0);
    bool allow = false;
    ud->OnChanging = [&](TObject*, bool& Allow) { Allow = allow; };
    ud->Step(btNext);
    EXPECT_EQ(ud->Position(), 0);
    // The associate may go first.
    edit->SetParent(nullptr);
    delete edit;
    EXPECT_EQ(ud->Associate(), nullptr);
}

// A step past either end of the Integer range stops at the end (or wraps) instead of overflowing.
// Ranges that span all of Integer: the steps, the wrap, the ticks and the pixel arithmetic are
// worked out without overflowing (Max - Min alone does not fit an Integer).
TEST_F(RangeControlsTest, ProgressAndTrackBarsOverTheWholeIntegerRange)
{
    constexpr Integer top = std::numeric_limits<Integer>::max(), bottom = std::numeric_limits<Integer>::min();
    auto* p = new TProgressBar(form);
    p->SetParent(form);
    p->SetRange(bottom, top);
    const struct {
        Integer from, delta, expected;
    } steps[] = {
        {top - 1, 1, top},
        {top - 1, 5, bottom + 3},  // past Max it starts again at Min
        {top, top, bottom + top - 1},
        {bottom + 1, -5, bottom},
        {bottom, bottom, bottom},
    };
    for (const auto& c : steps) {
        p->SetPosition(c.from);
        p->StepBy(c.delta);
        EXPECT_EQ(p->Position(), c.expected) << c.from << " + " << c.delta;
    }
    p->SetPosition(top);
    EXPECT_EQ(p->FilledRect().Width(), p->Width() - 4);
    p->SetPosition(0);
    EXPECT_EQ(p->FilledRect().Width(), (p->Width() - 4) / 2);

    auto* t = new TTrackBar(form);
    t->SetParent(form);
    t->SetBounds(10, 60, 200, 45);
    t->SetRange(bottom, top);
    t->Frequency = 1 << 30;
    EXPECT_EQ(t->Ticks(), (std::vector<Integer>{bottom, -(1 << 30), 0, 1 << 30, top}));
    t->LineSize = top;
    t->PageSize = top;
    ShowForm();
    t->SetFocus();
    const TRect ch = t->ChannelRect();
    EXPECT_EQ(t->PixelOf(bottom), ch.Left + 5);
    EXPECT_EQ(t->PixelOf(top), ch.Right - 5);
    EXPECT_EQ(t->PositionAt(t->PixelOf(top), ch.Top), top);
    EXPECT_EQ(t->PositionAt(t->PixelOf(bottom), ch.Top), bottom);
    t->SetPosition(top - 1);
    for (const Word key : {Word(VK_RIGHT), Word(VK_NEXT)}) {
        Key(key);
        EXPECT_EQ(t->Position(), top) << key;
    }
    t->SetPosition(bottom + 1);
    for (const Word key : {Word(VK_LEFT), Word(VK_PRIOR)}) {
        Key(key);
        EXPECT_EQ(t->Position(), bottom) << key;
    }
    Click(t, ch.Right - 2, ch.Top + 2);  // a page towards the far end
    EXPECT_EQ(t->Position(), -1);
}

// Every automatic tick of the range, however many: what was drawn before ticks shared pixels.
std::vector<Integer> EveryAutoTick(Integer Min, Integer Max, Integer Frequency)
{
    std::vector<Integer> all{Min};
    for (Int64 v = Int64(Min) + Frequency; v < Max; v += Frequency) all.push_back(Integer(v));
    if (Max != Min) all.push_back(Max);
    return all;
}

// Ticks closer than a pixel are drawn once a pixel: the same pixels get a tick as when every
// value got one, by the lowest value there, and ticks a pixel or more apart stay all where they
// were.
TEST_F(RangeControlsTest, TrackBarDrawsAtMostOneTickAPixel)
{
    const struct {
        Integer min, max, frequency;
        TTrackBarOrientation orientation;
    } cases[] = {
        {0, 100, 1, trHorizontal},  // 174 pixels: every tick fits
        {-50, 50, 3, trVertical},
        {0, 1000, 1, trHorizontal},
        {0, 1000, 7, trHorizontal},
        {-3000, 7001, 3, trVertical},
        {5, 400, 2, trHorizontal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " every " << c.frequency);
        auto* t = new TTrackBar(form);
        t->SetOrientation(c.orientation);
        t->SetRange(c.min, c.max);
        t->Frequency = c.frequency;
        const std::vector<Integer> all = EveryAutoTick(c.min, c.max, c.frequency), ticks = t->Ticks();
        std::set<Integer> allPixels, pixels;
        for (Integer v : all) allPixels.insert(t->PixelOf(v));
        for (Integer v : ticks) pixels.insert(t->PixelOf(v));
        EXPECT_EQ(pixels, allPixels);
        EXPECT_EQ(pixels.size(), ticks.size()) << "one tick a pixel";
        if (allPixels.size() == all.size()) EXPECT_EQ(ticks, all);
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front(), c.min);
        EXPECT_EQ(ticks.back(), c.max);
        for (size_t i = 1; i + 1 < ticks.size(); ++i) {
            EXPECT_EQ((ticks[i] - c.min) % c.frequency, 0) << ticks[i];
            EXPECT_LT(t->PixelOf(ticks[i] - c.frequency), t->PixelOf(ticks[i])) << "the lowest on its pixel";
        }
    }
    // Manual ticks sharing a pixel are drawn once too (124 pixels for 10000 values).
    auto* manual = new TTrackBar(form);
    manual->SetRange(0, 10000);
    manual->TickStyle = tsManual;
    for (Integer v : {5000, 1, 50, 81, 5001, 9919, 9950, 9990}) manual->SetTick(v);
    EXPECT_EQ(manual->Ticks(), (std::vector<Integer>{0, 81, 5000, 9919, 9950, 10000}));
}

// A tick for each of two thousand million values: painted as fast as a few, one a pixel.
TEST_F(RangeControlsTest, TrackBarOverAHugeRangePaintsPromptly)
{
    auto* t = new TTrackBar(form);
    t->SetParent(form);
    t->SetBounds(10, 10, 300, 45);
    t->SetRange(0, 2000000000);
    t->Frequency = 1;
    const std::vector<Integer> ticks = t->Ticks();
    const TRect ch = t->ChannelRect();
    ASSERT_EQ(Integer(ticks.size()), ch.Width() - 10 + 1) << "every pixel of the track";
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(t->PixelOf(ticks[i]), ch.Left + 5 + Integer(i));
    EXPECT_EQ(ticks.back(), 2000000000);
    // A tick every pixel below the channel, as before.
    EXPECT_EQ(PixelAt(t, ch.Left + 5, ch.Top + 18), ColorToRGB(clWindowText));
    EXPECT_EQ(PixelAt(t, ch.Left + 100, ch.Top + 18), ColorToRGB(clWindowText));
    EXPECT_EQ(PixelAt(t, ch.Right - 5, ch.Top + 18), ColorToRGB(clWindowText));
}

TEST_F(RangeControlsTest, UpDownStepsAtTheEndsOfTheIntegerRange)
{
    constexpr Integer top = std::numeric_limits<Integer>::max(), bottom = std::numeric_limits<Integer>::min();
    const struct {
        Integer min, max, from, increment;
        bool wrap;
        TUDBtnType button;
        Integer expected;
    } cases[] = {
        {0, top, top - 1, 5, false, btNext, top},
        {0, top, top - 1, 5, true, btNext, 0},
        {bottom, 0, bottom + 1, 5, false, btPrev, bottom},
        {bottom, 0, bottom + 1, 5, true, btPrev, 0},
        {top, 0, top - 1, 5, false, btPrev, top},  // Min above Max: "previous" counts up
        {bottom, top, 1, top, false, btNext, top},
        {bottom, top, -2, top, false, btPrev, bottom},
    };
    for (const auto& c : cases) {
        auto* ud = new TUpDown(form);
        ud->SetMin(c.min);
        ud->SetMax(c.max);
        ud->SetPosition(c.from);
        ud->Increment = c.increment;
        ud->Wrap = c.wrap;
        ud->Step(c.button);
        EXPECT_EQ(ud->Position(), c.expected) << c.min << ".." << c.max << " from " << c.from;
    }
}

}  // namespace
}  // namespace gw::test
