// Painting: invalidation gathered into one paint, WM_SETREDRAW, Update at once, windowless
// children painted by their parent, PaintTo and double buffering, the PNG of a window.
#include "test_controls.h"

#include "platform/graphics/canvas.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace gw::test {
namespace {

// Fills itself with one colour and counts its paints.
class TFillControl : public TCustomControl {
public:
    TFillControl(TComponent* AOwner, TWinControl* AParent, TColor Fill, TRect Bounds)
        : TCustomControl(AOwner), m_fill(Fill)
    {
        SetBoundsRect(Bounds);
        SetParent(AParent);
    }
    // Counts calls of Paint since construction. Showing the form has already painted, so the tests
    // compare with a count taken beforehand.
    int Paints = 0;
    bool InvalidateWhilePainting = false;
    // Runs once the control has painted; it may free the control.
    std::function<void()> AfterPaint;

protected:
    void Paint() override
    {
        ++Paints;
        if (InvalidateWhilePainting) {
            // Cleared before invalidating, so the paint this causes does not ask for another:
            // setting the flag gives two paints, not an endless run.
            InvalidateWhilePainting = false;
            Invalidate();
        }
        Canvas()->Brush()->SetColor(m_fill);
        Canvas()->FillRect(ClientRect());
        // Must stay the last statement, since the control may no longer exist when the hook
        // returns.
        if (AfterPaint) AfterPaint();
    }

private:
    TColor m_fill;
};

class TFillGraphic : public TGraphicControl {
public:
    TFillGraphic(TComponent* AOwner, TWinControl* AParent, TColor Fill, TRect Bounds)
        : TGraphicControl(AOwner), m_fill(Fill)
    {
        SetBoundsRect(Bounds);
        SetParent(AParent);
    }
    // Runs once the control has painted; it may free the control.
    std::function<void()> AfterPaint;

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(m_fill);
        // The canvas of a windowless control has its origin at the control's own top-left corner,
        // not at the parent's.
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
        if (AfterPaint) AfterPaint();
    }

private:
    TColor m_fill;
};

// The colour of a pixel of an RGB24 surface, as $00BBGGRR.
TColor PixelAt(cairo_surface_t* S, Integer X, Integer Y)
{
    // Cairo may hold back drawing; the flush makes sure the bytes in memory are up to date before
    // they are read directly.
    cairo_surface_flush(S);
    const unsigned char* data = cairo_image_surface_get_data(S);
    // Each pixel is a 32-bit word in the machine's byte order, and rows lie a stride apart, which
    // may exceed width times 4. X and Y are not checked and must lie inside the surface.
    uint32_t v = *reinterpret_cast<const uint32_t*>(data + Y * cairo_image_surface_get_stride(S) + X * 4);
    // The surface word has red on top and TColor has it at the bottom: red is 00FF0000 in the
    // surface and becomes 000000FF, which is clRed.
    return RGB(Byte(v >> 16), Byte(v >> 8), Byte(v));
}

class Painting : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeForm(Application, Rect(100, 100, 300, 250));
        form->SetColor(clWhite);
        // The children leave plain form between and around them: red spans 10,10 to 60,40 and blue
        // 100,10 to 140,40, so 5,5 and 180,100 show the form's white.
        red = new TFillControl(form, form, clRed, Rect(10, 10, 60, 40));
        blue = new TFillGraphic(form, form, clBlue, Rect(100, 10, 140, 40));
        form->Show();
        h.ProcessMessages();
    }
    // Asked for afresh at each check rather than kept, so a test does not hold on to an old
    // surface. The pointer gives no ownership.
    cairo_surface_t* Surface() { return h.Display().NativeWindow(form->Handle())->Surface.get(); }

    THarness h;
    TForm* form = nullptr;
    TFillControl* red = nullptr;
    TFillGraphic* blue = nullptr;
};

TEST_F(Painting, ControlsAndWindowlessChildrenLandOnTheWindowsPicture)
{
    EXPECT_EQ(PixelAt(Surface(), 30, 20), clRed);
    EXPECT_EQ(PixelAt(Surface(), 120, 20), clBlue);
    EXPECT_EQ(PixelAt(Surface(), 5, 5), clWhite);
    EXPECT_EQ(PixelAt(Surface(), 180, 100), clWhite);
}

TEST_F(Painting, InvalidationsGatherIntoOnePaintWhenTheQueueIsEmpty)
{
    int before = red->Paints;
    red->Invalidate();
    red->Invalidate();
    red->Invalidate();
    EXPECT_EQ(red->Paints, before) << "nothing paints before the loop runs";
    h.ProcessMessages();
    EXPECT_EQ(red->Paints, before + 1);
}

TEST_F(Painting, WhatAPaintInvalidatesIsPaintedNextAndANonValidatingHandlerOnce)
{
    int before = red->Paints;
    // The first paint comes from the Invalidate below and the second from the one inside Paint,
    // hence before + 2 from a single ProcessMessages.
    red->InvalidateWhilePainting = true;
    red->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(red->Paints, before + 2);
    int raw = 0;
    TCreateWindowParams p;
    p.Style = WS_VISIBLE;
    p.Bounds = Rect(400, 400, 450, 450);
    // The comma expression counts a WM_PAINT and then yields 0, so each message gets the answer 0.
    // Nothing here validates the window, so its area stays marked as needing paint.
    p.WndProc = [&](HWND, UINT Msg, WPARAM, LPARAM) -> LRESULT { return Msg == WM_PAINT ? ++raw, 0 : 0; };
    CreateWindow(p);
    h.ProcessMessages();
    EXPECT_EQ(raw, 1) << "a procedure that never validates is not asked again and again";
}

TEST_F(Painting, SetRedrawStopsAndResumesPainting)
{
    int before = red->Paints;
    SendMessage(red->Handle(), WM_SETREDRAW, 0, 0);
    // Made while drawing is off, so no paint may come of it.
    red->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(red->Paints, before);
    SendMessage(red->Handle(), WM_SETREDRAW, 1, 0);
    // Invalidated anew after drawing is back on; the count then rises by exactly one, so the
    // request made while off adds no extra paint.
    red->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(red->Paints, before + 1);
}

TEST_F(Painting, UpdatePaintsAtOnceAndARepaintedParentRepaintsItsChildren)
{
    int before = red->Paints;
    red->Invalidate();
    // No messages are processed between this and the check, so the paint must have happened inside
    // Update.
    red->Update();
    EXPECT_EQ(red->Paints, before + 1);
    // Only the form is invalidated, yet red's count goes up too: the form's background covers the
    // child's area, so the child has to be drawn again.
    form->Invalidate();
    h.ProcessMessages();
    EXPECT_EQ(red->Paints, before + 2);
    EXPECT_EQ(PixelAt(Surface(), 30, 20), clRed) << "the child is drawn over the parent's background";
}

TEST_F(Painting, AChildThatOnlyErasesItsBackgroundKeepsItsColourWhereItsParentRepaints)
{
    // A page or a bare container paints nothing but its background: the parent's paint, drawn
    // under it, must not show through it.
    struct TBareControl : TCustomControl {
        using TCustomControl::TCustomControl;
    };
    auto* bare = new TBareControl(form);
    // Spans 20,60 to 120,120, so the sample 70,90 is inside it, while 15,90 is just left of it on
    // the form itself.
    bare->SetBoundsRect(Rect(20, 60, 120, 120));
    bare->SetParent(form);
    bare->SetColor(clLime);
    h.ProcessMessages();
    ASSERT_EQ(PixelAt(Surface(), 70, 90), clLime);
    struct Case {
        const char* what;
        std::function<void()> repaint;
    };
    const Case cases[] = {
        {"the whole parent", [&] { form->Invalidate(); }},
        {"a part of the parent over the child",
         [&] {
             // Lies wholly inside the child and contains the sample point 70,90, so a parent
             // painting over its child would show there as white.
             const TRect part = Rect(60, 80, 80, 100);
             InvalidateRect(form->Handle(), &part, true);
         }},
    };
    for (const Case& c : cases) {
        c.repaint();
        h.ProcessMessages();
        EXPECT_EQ(PixelAt(Surface(), 70, 90), clLime) << c.what;
        EXPECT_EQ(PixelAt(Surface(), 15, 90), clWhite) << c.what;
    }
}

TEST_F(Painting, TheFramePaintsAfterTheClientWhenThePaintReachedTheEdge)
{
    TWndMethod old = red->WindowProc;
    red->WindowProc = [&, old](TMessage& M) {
        // Logged before the old procedure runs, so the entries stand in the order the messages
        // arrive, even if handling one sends another.
        if (M.Msg == WM_PAINT || M.Msg == WM_NCPAINT) h.Log.Add(MessageName(M.Msg));
        old(M);
    };
    red->Invalidate();
    EXPECT_TRUE(FramePaintPending(red->Handle()));
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"WM_PAINT", "WM_NCPAINT"}));
    EXPECT_FALSE(FramePaintPending(red->Handle())) << "painted";
    // Stays clear of all four edges of the 50 x 30 control, so the client is painted and the frame
    // is left alone.
    TRect inner = Rect(10, 10, 20, 20);
    InvalidateRect(red->Handle(), &inner, false);
    EXPECT_FALSE(FramePaintPending(red->Handle()));
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"WM_PAINT"}));
    // Each edge on its own brings the frame.
    const TRect client = red->ClientRect();
    // Left, top, right and bottom in turn. Each rectangle touches one edge and keeps away from the
    // other three, so a missed edge fails by itself.
    const TRect edges[] = {Rect(0, 10, 5, 20), Rect(10, 0, 20, 5), Rect(10, 10, client.Right, 20),
                           Rect(10, 10, 20, client.Bottom)};
    for (const TRect& e : edges) {
        InvalidateRect(red->Handle(), &e, false);
        EXPECT_TRUE(FramePaintPending(red->Handle())) << e.Left << "," << e.Top << "," << e.Right << "," << e.Bottom;
        h.ProcessMessages();
        EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"WM_PAINT", "WM_NCPAINT"}));
    }
}

TEST_F(Painting, AControlFreedWhilePaintingIsTouchedNoMore)
{
    // green is the last windowless child, painted after blue.
    auto* green = new TFillGraphic(form, form, clLime, Rect(150, 10, 190, 40));
    h.ProcessMessages();
    struct Case {
        const char* What;
        bool DoubleBuffered;
        std::function<void()> Arm;
        TPoint Gone;  // where the freed control was, in the form's client area
    };
    // Reads what it needs before the control (and the hook with it) goes.
    auto freeing = [](auto*& Control) {
        return [&Control] {
            // The pointer is moved to a local before the delete, because a control freeing itself
            // also destroys the function object that holds this lambda and its capture.
            auto* gone = std::exchange(Control, nullptr);
            delete gone;
        };
    };
    // The order matters: a control made again is added after the others, so once blue has been
    // replaced, green would no longer be painted after it.
    const Case cases[] = {
        // First, while green is the last child.
        {"a windowless control frees the sibling painted after it",
         false,
         [&] { blue->AfterPaint = freeing(green); },
         {170, 20}},
        {"a window frees itself", false, [&] { red->AfterPaint = freeing(red); }, {30, 20}},
        {"a double-buffered window frees itself", true, [&] { red->AfterPaint = freeing(red); }, {30, 20}},
        {"a windowless control frees itself", false, [&] { blue->AfterPaint = freeing(blue); }, {120, 20}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        // Set in each case, so the buffering turned on for the third is off again for the fourth.
        form->DoubleBuffered = k.DoubleBuffered;
        red->DoubleBuffered = k.DoubleBuffered;
        k.Arm();
        form->Invalidate();
        h.ProcessMessages();
        // Disarms whichever control survived. In the first case blue is still there, and its hook
        // would otherwise free the new green on a later paint.
        if (red) red->AfterPaint = nullptr;
        if (blue) blue->AfterPaint = nullptr;
        // The first paint ran while the control was being freed and may still show it; this second
        // full paint must leave the form's white in its place.
        form->Invalidate();
        h.ProcessMessages();
        EXPECT_EQ(PixelAt(Surface(), k.Gone.X, k.Gone.Y), clWhite) << "the form paints on without it";
        EXPECT_EQ(PixelAt(Surface(), 5, 5), clWhite);
        // Put back what went, for the next case.
        if (!red) red = new TFillControl(form, form, clRed, Rect(10, 10, 60, 40));
        // The null pointers show what went. Each replacement gets the old colour and bounds, so
        // the sample points of the next case stay valid.
        if (!blue) blue = new TFillGraphic(form, form, clBlue, Rect(100, 10, 140, 40));
        if (!green) green = new TFillGraphic(form, form, clLime, Rect(150, 10, 190, 40));
    }
}

TEST_F(Painting, PaintToDrawsTheWholeControlIntoACanvas)
{
    // RGB24 is the layout PixelAt reads. The surface is declared before the canvas, so it is still
    // alive when the canvas is destroyed.
    std::shared_ptr<cairo_surface_t> s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 150), cairo_surface_destroy);
    TCanvas canvas(s.get());
    // No messages are run before the checks: the form and its children must all be drawn when
    // PaintTo returns.
    form->PaintTo(canvas, 0, 0);
    EXPECT_EQ(PixelAt(s.get(), 30, 20), clRed);
    EXPECT_EQ(PixelAt(s.get(), 120, 20), clBlue);
    EXPECT_EQ(PixelAt(s.get(), 5, 5), clWhite);
}

TEST_F(Painting, DoubleBufferingGivesTheSamePicture)
{
    // Buffering is turned on for the form and for the child window, so both ways of drawing are
    // checked; blue has no window and is drawn with the form.
    form->DoubleBuffered = true;
    red->DoubleBuffered = true;
    form->Repaint();
    h.ProcessMessages();
    EXPECT_EQ(PixelAt(Surface(), 30, 20), clRed);
    EXPECT_EQ(PixelAt(Surface(), 120, 20), clBlue);
    EXPECT_EQ(PixelAt(Surface(), 5, 5), clWhite);
}

TEST_F(Painting, AWindowsPictureIsWrittenAsPng)
{
    const auto formFile = picturePath("ui_window_form.png");
    const auto redFile = picturePath("ui_window_red.png");
    h.SavePng(form, Utf8ToString(formFile.string()));
    h.SavePng(red, Utf8ToString(redFile.string()));
    std::string bytes = readBytes(redFile);
    // Stops a short or empty file here, before substr is asked for a position beyond its end.
    ASSERT_GT(bytes.size(), 8u);
    // The PNG signature has a non-text byte first, so the letters start at position 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Cairo chooses the format from the file, with or without alpha; both keep the colours in the
    // low 24 bits of a word, so PixelAt can read either.
    std::shared_ptr<cairo_surface_t> png(cairo_image_surface_create_from_png(redFile.string().c_str()),
                                         cairo_surface_destroy);
    // The picture holds red's window alone, 60 - 10 = 50 pixels wide, so the sample 25,15 below is
    // its own centre and not a point of the form.
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), 50);
    EXPECT_EQ(PixelAt(png.get(), 25, 15), clRed);
}

}  // namespace
}  // namespace gw::test
