// Scroll bars and scroll boxes: scroll messages, mouse on arrows, pages and thumb, ranges.
#include "platform/controls/scroll_box.h"
#include "std_controls_harness.h"

#include <limits>

namespace gw::test {
namespace {

// Checks scroll bars from bare geometry up to whole windows. The first test works on a layout
// value alone; the others put controls on the base class's form and drive them with scroll
// messages, injected mouse input or keys. Handlers on OnScroll and OnChange record what was
// reported, so the order and number of notifications are checked beside the position. The mouse
// tests show the form first and pump the queue before they check.
class ScrollBarTest : public StdControlsTest {};

TEST(ScrollBarLayout, ThumbFollowsPositionAndPage)
{
    TScrollBarLayout l;
    l.Length = 217;  // 17 + 183 + 17
    l.Thickness = 17;
    l.Min = 0;
    l.Max = 99;
    l.PageSize = 10;
    // The last position is the one whose page still ends at Max: 99 - 10 + 1 = 90.
    EXPECT_EQ(l.MaxPosition(), 90);
    // The thumb takes the page's share of the 183 pixel track, 10 values of 100, rounded down to
    // 18 pixels.
    EXPECT_EQ(l.ThumbLength(), 183 * 10 / 100);
    l.Position = 0;
    EXPECT_EQ(l.ThumbStart(), 17);
    l.Position = 90;
    // At the last position the thumb covers pixels 182 to 199 and so touches the end arrow, which
    // starts at 200.
    EXPECT_EQ(l.ThumbStart() + l.ThumbLength(), 200);
    EXPECT_EQ(l.PositionAt(l.ThumbStart()), 90);
    EXPECT_EQ(l.PositionAt(17), 0);
    EXPECT_EQ(l.PositionAt(-50), 0);
    EXPECT_EQ(l.PartAt(5), TScrollBarPart::StartArrow);
    EXPECT_EQ(l.PartAt(30), TScrollBarPart::StartPage);
    EXPECT_EQ(l.PartAt(210), TScrollBarPart::EndArrow);
    // Too short for a thumb: no thumb, only arrows.
    l.Length = 40;
    EXPECT_EQ(l.ThumbLength(), 0);
    // Two arrows of 17 leave the 6 pixels from 17 to 22, which belong to no part; the end arrow
    // starts at 23.
    EXPECT_EQ(l.PartAt(20), TScrollBarPart::None);
    EXPECT_EQ(l.PartAt(30), TScrollBarPart::EndArrow);
}

TEST_F(ScrollBarTest, ScrollMessagesMoveThePosition)
{
    auto* sb = new TScrollBar(form);
    sb->SetParent(form);
    sb->SetKind(sbVertical);
    sb->SetParams(50, 0, 100);
    sb->SmallChange = 2;
    sb->LargeChange = 20;
    std::vector<TScrollCode> codes;
    sb->OnScroll = [&](TObject*, TScrollCode Code, Integer&) { codes.push_back(Code); };
    int changes = 0;
    sb->OnChange = [&](TObject*) { ++changes; };
    struct Case {
        Word code;
        Integer thumb;
        Integer expected;
        TScrollCode scroll;
    };
    const Case cases[] = {
        {SB_LINEDOWN, 0, 52, scLineDown}, {SB_LINEUP, 0, 50, scLineUp},      {SB_PAGEDOWN, 0, 70, scPageDown},
        {SB_PAGEUP, 0, 50, scPageUp},     {SB_THUMBTRACK, 33, 33, scTrack},  {SB_THUMBPOSITION, 40, 40, scPosition},
        {SB_BOTTOM, 0, 100, scBottom},    {SB_LINEDOWN, 0, 100, scLineDown}, {SB_TOP, 0, 0, scTop},
        {SB_PAGEUP, 0, 0, scPageUp},      {SB_ENDSCROLL, 0, 0, scEndScroll},
    };
    for (const Case& c : cases) {
        // The low word carries the code and the high word the thumb position, which is 0 for the
        // codes that do not use it.
        sb->Perform(WM_VSCROLL, MakeWParam(c.code, c.thumb), 0);
        EXPECT_EQ(sb->Position(), c.expected) << c.code;
        EXPECT_EQ(codes.back(), c.scroll);
    }
    // Of the eleven messages three leave the position alone: the line down at 100, the page up at
    // 0 and the end of scrolling.
    EXPECT_EQ(changes, 8) << "one OnChange per real move";
    // A handler may hold the position.
    sb->OnScroll = [](TObject*, TScrollCode, Integer& Pos) { Pos = 7; };
    // A line down from 0 would give 2, but the value the handler writes through its reference
    // wins.
    sb->Perform(CN_VSCROLL, MakeWParam(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(sb->Position(), 7);
    EXPECT_THROW(sb->SetParams(0, 10, 5), EInvalidOperation);
}

// Lines and pages near the ends of a range over all of Integer stop at its ends instead of
// overflowing (and wrapping round to the other end).
TEST_F(ScrollBarTest, LinesAndPagesAtTheEndsOfTheIntegerRange)
{
    constexpr Integer top = std::numeric_limits<Integer>::max(), bottom = std::numeric_limits<Integer>::min();
    auto* sb = new TScrollBar(form);
    sb->SetParent(form);
    sb->SetParams(0, bottom, top);
    sb->SmallChange = top;
    sb->LargeChange = top;
    struct Case {
        Integer from;
        Word code;
        Integer expected;
    };
    // The first four steps would pass an end and stop there. The last two fit and must stay exact:
    // -1 + top is top - 1, and 0 - top is bottom + 1.
    const Case cases[] = {
        {top - 1, SB_LINEDOWN, top},     {top - 1, SB_PAGEDOWN, top}, {bottom + 1, SB_LINEUP, bottom},
        {bottom + 1, SB_PAGEUP, bottom}, {-1, SB_LINEDOWN, top - 1},  {0, SB_PAGEUP, bottom + 1},
    };
    for (const Case& c : cases) {
        sb->SetPosition(c.from);
        sb->Perform(WM_HSCROLL, MakeWParam(c.code, 0), 0);
        EXPECT_EQ(sb->Position(), c.expected) << c.from << " code " << c.code;
    }
}

TEST_F(ScrollBarTest, MouseOnArrowsPagesAndThumb)
{
    auto* sb = new TScrollBar(form);
    sb->SetParent(form);
    sb->SetBounds(10, 10, 217, 17);
    sb->SetParams(0, 0, 100);
    // With Max at 100 the last position becomes 100 - 10 + 1 = 91, which the drag below reaches.
    sb->SetPageSize(10);
    sb->LargeChange = 10;
    std::vector<TScrollCode> codes;
    sb->OnScroll = [&](TObject*, TScrollCode Code, Integer&) { codes.push_back(Code); };
    ShowForm();
    Click(sb, 210, 8);  // right arrow
    EXPECT_EQ(sb->Position(), 1);
    EXPECT_EQ(codes, (std::vector<TScrollCode>{scLineDown, scEndScroll}));
    Click(sb, 150, 8);  // page right of the thumb
    EXPECT_EQ(sb->Position(), 11);

    codes.clear();
    // Taken after the clicks, because the thumb now stands at position 11 and no longer at the
    // start of its track.
    TScrollBarLayout l = sb->Layout();
    Integer grab = l.ThumbStart() + 3;
    InjectMouse(TMouseAction::Move, sb->ClientToScreen({grab, 8}));
    InjectMouse(TMouseAction::Down, sb->ClientToScreen({grab, 8}));
    InjectMouse(TMouseAction::Move, sb->ClientToScreen({grab + 40, 8}));
    // This point is past the end of the bar and below its 17 pixels of height: the drag goes on
    // outside the bar, with the position held to its range.
    InjectMouse(TMouseAction::Move, sb->ClientToScreen({grab + 400, 30}));
    InjectMouse(TMouseAction::Up, sb->ClientToScreen({grab + 400, 30}));
    Pump();
    EXPECT_EQ(sb->Position(), 91) << "dragged to the end: the last page ends at Max";
    // Fatal, because the index codes.size() - 2 would wrap round on a shorter list.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), scTrack);
    EXPECT_EQ(codes[codes.size() - 2], scPosition);
    EXPECT_EQ(codes.back(), scEndScroll);
    // Keys.
    sb->SetFocus();
    Key(VK_HOME);
    EXPECT_EQ(sb->Position(), 0);
    Key(VK_RIGHT);
    EXPECT_EQ(sb->Position(), 1);
}

// A drag of the thumb ends when another window takes the mouse (a message box shown by OnScroll):
// the mouse passing over the bar afterwards, no button down, scrolls nothing.
TEST_F(ScrollBarTest, ADragOfTheThumbEndsWhenAnotherWindowTakesTheMouse)
{
    auto* sb = new TScrollBar(form);
    sb->SetParent(form);
    sb->SetBounds(10, 10, 217, 17);
    ShowForm();
    const Integer grab = sb->Layout().ThumbStart() + 3;
    InjectMouse(TMouseAction::Move, sb->ClientToScreen({grab, 8}));
    InjectMouse(TMouseAction::Down, sb->ClientToScreen({grab, 8}));
    Pump();
    // Losing the capture has to end the drag by itself, as the bar has seen no button release.
    SetCapture(form->Handle());
    EXPECT_EQ(GetCapture(), form->Handle()) << "the other window keeps the mouse";
    ReleaseCapture();
    std::vector<TScrollCode> codes;
    // Attached only now, so the list holds just what is reported after the drag was broken off.
    sb->OnScroll = [&](TObject*, TScrollCode Code, Integer&) { codes.push_back(Code); };
    InjectMouse(TMouseAction::Move, sb->ClientToScreen({grab + 60, 8}));
    Pump();
    EXPECT_EQ(sb->Position(), 0);
    EXPECT_TRUE(codes.empty());
    InjectMouse(TMouseAction::Up, sb->ClientToScreen({grab + 60, 8}));
    Pump();
    EXPECT_EQ(sb->Position(), 0);
}

TEST_F(ScrollBarTest, ScrollBoxScrollsItsChildren)
{
    auto* box = new TScrollBox(form);
    box->SetParent(form);
    box->SetBounds(0, 0, 200, 100);
    auto* child = new TPanel(form);
    child->SetParent(box);
    child->SetBounds(10, 250, 50, 50);  // extent 300 high
    auto* strip = new TPanel(form);
    strip->SetParent(box);
    strip->SetHeight(30);
    strip->SetAlign(alTop);
    EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(box->VertScrollBar()->Range(), 300);
    EXPECT_EQ(box->ClientRect().Width(), 200 - 17);
    // One line is 8 pixels here, so the child goes from 250 to 242 and the strip from 0 to -8.
    box->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(child->Top(), 242);
    EXPECT_EQ(strip->Top(), -8) << "aligned children scroll as well";
    EXPECT_EQ(strip->Width(), 200 - 17);
    // The end is the range less the visible height, 300 - 100 = 200, which puts the child at 250 -
    // 200 = 50.
    box->Perform(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(box->VertScrollBar()->Position(), 200);
    EXPECT_EQ(child->Top(), 50);
    box->Perform(WM_VSCROLL, SB_TOP, 0);
    // From the top the child lies at 250 to 300, below the 100 visible pixels. Only position 200
    // shows it whole, so the tracking check below starts far from the 10 it asks for.
    box->ScrollInView(child);
    EXPECT_GE(child->Top(), 0);
    EXPECT_LE(child->Top() + child->Height(), box->ClientRect().Bottom);
    // Thumb tracking waits for the release unless Tracking is on.
    Integer before = box->VertScrollBar()->Position();
    box->Perform(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 10), 0);
    EXPECT_EQ(box->VertScrollBar()->Position(), before);
    box->VertScrollBar()->Tracking = true;
    box->Perform(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 10), 0);
    EXPECT_EQ(box->VertScrollBar()->Position(), 10);
}

}  // namespace
}  // namespace gw::test
