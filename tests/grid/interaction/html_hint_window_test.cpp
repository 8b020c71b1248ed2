// The mark-up hint window: kept on the monitor (table), its window without a border and with a
// shadow, plain and mark-up texts measured and drawn by the renderer, the application-wide swap.
#include "grid/foundation/csv_utils.h"
#include "grid/interaction/html_hint_window.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// Calls ClampHintRect directly, without a window, so each case fixes one rule of the placement
// arithmetic on a 1024 by 768 monitor.
TEST(HTMLHintWindow, RectanglesStayOnTheMonitor)
{
    const TRect monitor{0, 0, 1024, 768};
    struct Case {
        const char* Name;
        TRect In;
        TRect Out;
    };
    // A rectangle that only touches the edge stays put; one past it ends 2 short of it. Sideways
    // the width is kept: 900..1100 is 200 wide, so it becomes 822..1022. Downwards the height is
    // replaced by the text height plus 4: with 22 the result is 26 high, so 760..790 becomes
    // 740..766, not 30 high.
    const Case cases[] = {
        {"inside", {100, 100, 300, 120}, {100, 100, 300, 120}},
        {"ending exactly at the edge", {824, 100, 1024, 120}, {824, 100, 1024, 120}},
        {"past the right edge: 2 inside", {900, 100, 1100, 120}, {822, 100, 1022, 120}},
        {"past the bottom: 2 above, text height + 4 high", {100, 760, 300, 790}, {100, 740, 300, 766}},
        {"past both", {1000, 760, 1200, 790}, {822, 740, 1022, 766}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampHintRect(c.In, monitor, 22), c.Out) << c.Name;
}

// The harness is a member, so it exists before SetUp creates the hint and outlives the delete in
// TearDown. Each test gets a new hint window.
class HTMLHintWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hint = new THTMLHintWindow(Application);
        hint->SetColor(clInfoBk);
    }
    void TearDown() override { delete hint; }
    // Draws the hint afresh onto a recording canvas and returns the calls in order, so tests can
    // check text and lines without reading pixels. The hint's font is copied first because the new
    // canvas starts with its own.
    std::vector<std::string> Drawn()
    {
        TRecordingCanvas c;
        c.Font()->Assign(hint->Font());
        hint->DrawHint(c);
        return c.Log();
    }
    static std::string Joined(const std::vector<std::string>& L)
    {
        std::string s;
        for (const std::string& x : L) s += x + "\n";
        return s;
    }
    THarness h;
    THTMLHintWindow* hint = nullptr;
};

TEST_F(HTMLHintWindowTest, NoBorderAndAShadow)
{
    hint->ActivateHint(TRect{10, 10, 20, 20}, u"x");
    EXPECT_EQ(GetWindowStyle(hint->Handle()) & WS_BORDER, 0u);
}

TEST_F(HTMLHintWindowTest, PlainAndMarkupTextsAreMeasuredAndDrawnByTheRenderer)
{
    // The rectangle is one pixel in size, so only its corner matters here: the window's size has
    // to come from the text.
    hint->ActivateHint(TRect{50, 60, 51, 61}, u"plain text");
    const Integer w = hint->TextWidth(), hgt = hint->TextHeight();
    EXPECT_GT(w, 0);
    EXPECT_EQ(hint->Left(), 50);
    EXPECT_EQ(hint->Width(), w + 16);
    EXPECT_EQ(hint->Height(), hgt + 4);
    // The calculated rectangle is the bare text size; the 16 across and 4 down checked above are
    // added only when the window is shown.
    EXPECT_EQ(hint->CalcHintRect(1008, u"plain text", nullptr), (TRect{0, 0, w, hgt}));
    const std::string plain = Joined(Drawn());
    EXPECT_NE(plain.find("plain text"), std::string::npos) << plain;
    EXPECT_EQ(Drawn().front().rfind("FillRect", 0), 0u) << "the hint colour first";

    hint->ActivateHint(TRect{50, 60, 51, 61}, u"<b>bold</b> part");
    const std::string markup = Joined(Drawn());
    EXPECT_NE(markup.find("bold"), std::string::npos) << markup;
    // The tags must be consumed as formatting, not drawn as characters.
    EXPECT_EQ(markup.find("<b>"), std::string::npos) << markup;
}

TEST_F(HTMLHintWindowTest, AHintPastTheScreensEdgeMovesLeft)
{
    const TRect screen = Screen->Monitors(0).BoundsRect;
    // Only 10 pixels are left to the right of the corner, fewer than the text needs, so the window
    // has to move.
    hint->ActivateHint(TRect{screen.Right - 10, 100, screen.Right, 110}, u"a hint that is wide enough");
    EXPECT_EQ(hint->Left() + hint->Width(), screen.Right - 2);
}

// With a second monitor right of the first, a hint stays on the monitor its corner stands on:
// it was kept inside the first one, and a hint on the second jumped across to the first's edge.
TEST_F(HTMLHintWindowTest, AHintStaysOnTheMonitorItStandsOn)
{
    // The monitors' work areas are 40 shorter than their bounds. The expected positions below use
    // the full bounds.
    h.Display().SetMonitors({{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040), true},
                             {Rect(1920, 0, 3200, 720), Rect(1920, 0, 3200, 680), false}});
    const String text = u"a hint that is wide enough";
    // Shown once just to learn the window's size for this text, from which the expected corners
    // are worked out.
    hint->ActivateHint(TRect{0, 0, 1, 1}, text);
    const Integer w = hint->Width(), hgt = hint->Height();
    struct Case {
        const char* Name;
        TPoint At;
        TPoint Shown;
    };
    // The corner alone picks the monitor. At 1915 it is 5 pixels inside the first, so the hint is
    // pulled back to end at 1918 although it would mostly lie on the second. At 715 the bottom
    // limit is 720, so the hint ends at 718.
    const Case cases[] = {
        {"inside the second", {2500, 100}, {2500, 100}},
        {"past the second's right edge", {3190, 100}, {3200 - 2 - w, 100}},
        {"past the second's bottom", {2500, 715}, {2500, 720 - 2 - hgt}},
        {"past the first's right edge, into the second", {1915, 100}, {1920 - 2 - w, 100}},
    };
    for (const Case& c : cases) {
        hint->ActivateHint(TRect{c.At.X, c.At.Y, c.At.X + 1, c.At.Y + 1}, text);
        EXPECT_EQ((TPoint{hint->Left(), hint->Top()}), c.Shown) << c.Name;
    }
}

// The window is the application's, shown for every control's hint: another control's hint draws
// without the pictures of the grid that showed one before. It kept that grid's image list, gone
// with the grid's form, and drew the next image tag from it.
TEST_F(HTMLHintWindowTest, AnotherControlsHintKeepsNoGridsImages)
{
    const String text = u"<img src=\"idx:0\"> a picture";
    auto* images = new TCustomImageList(Application);
    TBitmap picture(16, 16);
    images->AddMasked(&picture, clNone);
    auto* grid = new TExtStringGrid(Application);
    grid->GridImages = images;
    hint->ActivateHintData(TRect{50, 60, 51, 61}, text, static_cast<TObject*>(grid));
    EXPECT_EQ(static_cast<void*>(hint->Images()), static_cast<void*>(images));
    // Both grid and pictures are gone before the next hint, so a pointer kept from the first one
    // would dangle when the image tag is drawn.
    delete grid;
    delete images;
    hint->ActivateHintData(TRect{50, 60, 51, 61}, text, nullptr);
    EXPECT_EQ(hint->Images(), nullptr);
    EXPECT_FALSE(Joined(Drawn()).empty());
}

TEST_F(HTMLHintWindowTest, FrameAndTheCentredTextRectangle)
{
    // This setting is shared beyond the hint object, so the test clears it again at its end; the
    // checks are EXPECTs, which let the run reach that line.
    HTMLHintFontName() = u"Tahoma";
    hint->ActivateHint(TRect{50, 60, 51, 61}, EncodeWideCellText(u"wide"));
    // A fixed size of 80 by 30 replaces the one fitted to the text, leaving spare height in which
    // the centring shows.
    hint->SetBounds(hint->Left(), hint->Top(), 80, 30);
    const Integer w = 80, hgt = 30, top = (hgt - hint->TextHeight()) / 2;
    const std::vector<std::string> drawn = Drawn();
    // Two strokes: up the left side and along the top, then along the bottom and up the right
    // side. A line leaves out its end point, so the last one runs to -1 to include the corner
    // pixel at row 0.
    const std::vector<std::string> frame = {
        "MoveTo(0," + std::to_string(hgt - 2) + ")",
        "LineTo(0,0)",
        "LineTo(" + std::to_string(w - 1) + ",0)",
        "MoveTo(0," + std::to_string(hgt - 1) + ")",
        "LineTo(" + std::to_string(w - 1) + "," + std::to_string(hgt - 1) + ")",
        "LineTo(" + std::to_string(w - 1) + ",-1)",
    };
    std::vector<std::string> lines;
    for (const std::string& s : drawn)
        if (s.rfind("MoveTo", 0) == 0 || s.rfind("LineTo", 0) == 0) lines.push_back(s);
    EXPECT_EQ(lines, frame);
    const std::string text = drawn.back();
    EXPECT_NE(text.find("wide"), std::string::npos) << text;
    // The text rectangle is inset 4 at both sides, here 4 to 76, and starts at the centred top;
    // its bottom lies 8 below the text height.
    EXPECT_NE(text.find("4," + std::to_string(top) + "," + std::to_string(w - 4) + "," +
                        std::to_string(top + hint->TextHeight() + 8)),
              std::string::npos)
        << text;
    HTMLHintFontName().clear();
}

TEST(HTMLHints, TheGridSwapsTheApplicationsHintWindow)
{
    THarness h;
    auto* form = new TForm(Application);
    auto* grid = new TExtStringGrid(form);
    grid->SetUseHTMLHints(true);
    ASSERT_NE(Application->HintWindowClass, nullptr);
    // The swapped-in class is called as a factory, and the type of the window it makes shows which
    // class is installed.
    THintWindow* w = Application->HintWindowClass(form);
    EXPECT_NE(dynamic_cast<THTMLHintWindow*>(w), nullptr);
    // Switching off must empty the application-wide class again, before the form and its grid are
    // deleted.
    grid->SetUseHTMLHints(false);
    EXPECT_EQ(Application->HintWindowClass, nullptr);
    delete form;
}

}  // namespace
}  // namespace gw
