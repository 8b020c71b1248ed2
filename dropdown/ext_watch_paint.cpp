// TExtWatch: the face (background, marks, numbers, AM/PM box) drawn once into its cache, the
// hands drawn over a copy of it, and the slide of the AM/PM box.
#include "dropdown/ext_watch.h"

#include "grid/foundation/gradients.h"
#include "platform/graphics/region_shapes.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/ui/window_canvas.h"

#include <array>
#include <cmath>

namespace gw {

namespace {

constexpr Integer GradientBands = 80;
// Shared by the clip and the outline in DrawBackground, which have to round the same corners.
constexpr Integer FaceCorner = 20;
constexpr Integer AMPMCorner = 5;
constexpr Cardinal SlideStepMs = 10;

Integer Rounded(double X) { return Integer(Round(X)); }

void UsePen(TCanvas& C, TColor Color, Integer Width)
{
    // The style is set again every time because DrawAMPM can leave the pen at psClear.
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(Color);
    C.Pen()->SetWidth(Width);
}

void Line(TCanvas& C, TPoint A, TPoint B)
{
    C.MoveTo(A.X, A.Y);
    C.LineTo(B.X, B.Y);
}

}  // namespace

// Each paint builds the whole face anew, which is how changes of appearance and of the AM/PM word
// reach the cache. The hands go onto the control's canvas and not into the cache, so
// RefreshPointers can copy the cache to wipe the old hands.
void TExtWatch::Paint()
{
    DrawFace(Canvas());
    Canvas()->Draw(0, 0, &FBKGCache);
    DrawPointers(*Canvas());
}

void TExtWatch::DrawFace(TCanvas* Below)
{
    const TRect client = ClientRect();
    FBKGCache.SetSize(client.Width(), client.Height());
    TCanvas& c = *FBKGCache.Canvas();
    // The face's corners keep what lies around the clock.
    if (Below) c.CopyRect(client, Below, client);
    DrawBackground(c);
    DrawTickMarks(c);
    DrawNumbers(c);
    DrawAMPM(c);
}

void TExtWatch::DrawBackground(TCanvas& Canvas)
{
    const TWatchAppearance& a = *m_appearance;
    const TRect client = ClientRect();
    const TRect area = a.Shape() == wsCircle ? GetWatchRect() : client;
    // The clip reaches a pixel past the outline at the left and top and two at the right and
    // bottom, where the pen's outline falls.
    const TRect grown{area.Left - 1, area.Top - 1, area.Right + 2, area.Bottom + 2};
    if (a.Shape() == wsCircle) {
        const TRegion clip = EllipticRegion(grown);
        Canvas.SelectClipRgn(&clip);
    } else if (a.Shape() == wsRoundRect) {
        const TRegion clip = RoundRectRegion(grown, FaceCorner, FaceCorner);
        Canvas.SelectClipRgn(&clip);
    }
    // Two colours give a gradient, the first alone a plain fill; without the first nothing is
    // filled and what DrawFace copied from Below stays visible.
    if (a.BackgroundColor() != clNone && a.BackgroundColorTo() != clNone) {
        DrawGradientRect(Canvas, a.BackgroundColor(), a.BackgroundColorTo(), GradientBands, area,
                         a.BackgroundGradient() == wgRadial);
    } else if (a.BackgroundColor() != clNone) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(a.BackgroundColor());
        Canvas.FillRect(area);
    }
    if (a.BorderColor() != clNone && a.BorderWidth() > 0) {
        UsePen(Canvas, a.BorderColor(), a.BorderWidth());
        // A solid brush would make the outline calls fill over the background just drawn.
        Canvas.Brush()->SetStyle(bsClear);
        if (a.Shape() == wsCircle)
            Canvas.Ellipse(area);
        else if (a.Shape() == wsRect)
            Canvas.Rectangle(client);
        else
            Canvas.RoundRect(client.Left, client.Top, client.Right, client.Bottom, FaceCorner, FaceCorner);
    }
    // The clip goes before the early return below, or the marks and numbers would be cut by it
    // too; the picture is therefore not held to the shape.
    Canvas.SelectClipRgn(nullptr);
    TGraphic* picture = a.Picture()->Graphic();
    if (!picture || picture->Empty()) return;
    // The picture is drawn unscaled from the top left corner and cut off at the client's size; the
    // layer then goes on with transparency, so the background can show through.
    TBitmap layer(client.Width(), client.Height());
    layer.Canvas()->Draw(0, 0, picture);
    layer.SetTransparentMode(tmAuto);
    layer.SetTransparent(true);
    Canvas.Draw(0, 0, &layer);
}

void TExtWatch::DrawTickMarks(TCanvas& Canvas)
{
    const TWatchAppearance& a = *m_appearance;
    if (a.TickMarks() == tmNone) return;
    const TPoint c = Centre();
    // Half the border's pen falls inside the outline, so the marks end at its inner edge: radius
    // 80 with a border of 4 gives r0 = 78, and hour marks without a set length start at 70.2.
    const double r0 = Radius() - a.BorderWidth() / 2;
    const double hourInner = a.HourMarkLength() > 0 ? r0 - a.HourMarkLength() : 0.9 * r0;
    UsePen(Canvas, a.HourColor(), a.HourMarkWidth());
    for (Integer quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * 90;
        if (a.HourMarkStyle() != hmsQuartDblLine) {
            Line(Canvas, WatchPoint(c, hourInner, angle), WatchPoint(c, r0, angle));
            continue;
        }
        // 3 and 9 o'clock doubled above and below, 12 and 6 o'clock left and right.
        const bool across = quarter % 2 == 1;
        // The shift is a fixed 2 pixels to each side, at right angles to the mark, so both lines
        // stay parallel.
        for (Integer shift : {-2, 2}) {
            TPoint from = WatchPoint(c, hourInner, angle), to = WatchPoint(c, r0, angle);
            const TPoint d = across ? TPoint{0, shift} : TPoint{shift, 0};
            Line(Canvas, {from.X + d.X, from.Y + d.Y}, {to.X + d.X, to.Y + d.Y});
        }
    }
    // Every third hour is left out since the quarters are drawn already; a line there would fill
    // the gap of a doubled mark.
    if (a.TickMarks() == tmAll || a.TickMarks() == tmHours)
        for (Integer hour = 1; hour < 12; ++hour)
            if (hour % 3 != 0) Line(Canvas, WatchPoint(c, hourInner, hour * 30), WatchPoint(c, r0, hour * 30));
    if (a.TickMarks() != tmAll) return;
    const double minuteInner = a.MinuteMarkLength() > 0 ? r0 - a.MinuteMarkLength() : 0.95 * r0;
    UsePen(Canvas, a.MinuteColor(), a.MinuteMarkWidth());
    for (Integer minute = 0; minute < 60; ++minute)
        if (minute % 5 != 0) Line(Canvas, WatchPoint(c, minuteInner, minute * 6), WatchPoint(c, r0, minute * 6));
}

void TExtWatch::DrawNumbers(TCanvas& Canvas)
{
    const TWatchAppearance& a = *m_appearance;
    if (!m_showNumbers || a.TickMarks() == tmNone || a.TickMarks() == tmHours) return;
    const TPoint c = Centre();
    const Integer r0 = Radius() - a.BorderWidth() / 2;
    // The room for a mark, with 2 pixels added when no length is set. Radius 80 without a border
    // or set length gives b = 10 and rn = 58, so most numbers are centred 63 from the middle,
    // inside marks that begin at 72.
    const Integer b = a.HourMarkLength() > 0 ? a.HourMarkLength() : Rounded(r0 - 0.9 * r0) + 2;
    const Integer rn = r0 - 2 * b - 2;
    Canvas.SetFont(a.HourFont());
    Canvas.Brush()->SetStyle(bsClear);
    for (Integer n = 1; n <= 12; ++n) {
        if (a.TickMarks() == tmQuartHours && n % 3 != 0) continue;
        const String text = IntToStr(n);
        const Integer w = Canvas.TextWidth(text), h = Canvas.TextHeight(text);
        // The two-digit numbers left of 12 are pulled in to keep them off the marks.
        const Integer pull = n == 10 ? Rounded(0.2 * h) : n == 11 ? Rounded(0.15 * h) : 0;
        const TPoint p = WatchPoint(c, rn - pull + b / 2, n * 30);
        Canvas.TextOut(p.X + 1 - w / 2 - 1, p.Y + 1 - h / 2 - 1, text);
    }
}

void TExtWatch::DrawAMPM(TCanvas& Canvas)
{
    if (!m_showAMPM) return;
    const TWatchAppearance& a = *m_appearance;
    // GetAMPMRect measures with the control's own canvas, so DrawAMPMText sets the font again on
    // this one.
    const TRect box = GetAMPMRect();
    Canvas.Brush()->SetStyle(a.AMPMColor() == clNone ? bsClear : bsSolid);
    if (a.AMPMColor() != clNone) Canvas.Brush()->SetColor(a.AMPMColor());
    UsePen(Canvas, a.FAMPMBorderColor, 1);
    // After UsePen, which would make the pen solid again.
    if (a.FAMPMBorderColor == clNone) Canvas.Pen()->SetStyle(psClear);
    if (a.AMPMColor() != clNone || a.FAMPMBorderColor != clNone) {
        if (a.AMPMFrame() == apRect)
            Canvas.Rectangle(box);
        else
            Canvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, AMPMCorner, AMPMCorner);
    }
    DrawAMPMText(Canvas, box, FAM ? u"AM" : u"PM");
}

void TExtWatch::DrawAMPMText(TCanvas& Canvas, const TRect& Box, const String& Text)
{
    Canvas.SetFont(m_appearance->AMPMFont());
    Canvas.Brush()->SetStyle(bsClear);
    TRect r = Box;
    Canvas.DrawText(Text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- the hands --------------------------------------------------------------------------------------------

void TExtWatch::DrawHand(TCanvas& Canvas, TColor Color, Integer Width, double From, double To, double Angle,
                         TPoint Shift)
{
    // A negative From starts the hand behind the centre. Shift is added after the rotation, so a
    // shadow falls to the same side at every time.
    const TPoint c = Centre();
    UsePen(Canvas, Color, Width);
    const TPoint a = WatchPoint(c, From, Angle), b = WatchPoint(c, To, Angle);
    Line(Canvas, {a.X + Shift.X, a.Y + Shift.Y}, {b.X + Shift.X, b.Y + Shift.Y});
}

void TExtWatch::DrawPointerHand(TCanvas& Canvas, TColor Color, double Length, double Angle, TPoint Shift)
{
    const TPoint c = Centre();
    const double r = Radius();
    // The corners go round the outline as tail, side, tip, side; another order would cross the
    // edges. With r = 80 and a Length of 40 the tail reaches 8 back and the hand is 8 wide.
    std::array<TPoint, 4> corners{WatchPoint(c, -0.1 * r, Angle), WatchPoint(c, 0.05 * r, Angle - 90),
                                  WatchPoint(c, Length, Angle), WatchPoint(c, 0.05 * r, Angle + 90)};
    for (TPoint& p : corners) p = {p.X + Shift.X, p.Y + Shift.Y};
    UsePen(Canvas, Color, 1);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color);
    Canvas.Polygon(corners);
}

void TExtWatch::DrawPointers(TCanvas& Canvas)
{
    const TWatchAppearance& a = *m_appearance;
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(GetCurrentTime(), h, m, s, ms);
    if (m_settings->Auto()) FAM = h < 12;
    // The hour hand moves half a degree per minute: 3:30 gives 90 + 15 = 105 degrees, and the
    // minute hand 180.
    const double hour = (h % 12) * 30 + m / 12.0 * 6, minute = m * 6, second = s * 6;
    const double r = Radius();
    if (a.PointerStyle() == psLine) {
        // Both shadows come first here so that neither covers a hand; in the psPointer branch the
        // minute hand's shadow falls across the hour hand.
        if (a.HourPointerShadow() != clNone)
            DrawHand(Canvas, a.HourPointerShadow(), a.HourPointerSize(), -0.1 * r, 0.46 * r, hour, {-1, 3});
        if (a.MinutePointerShadow() != clNone)
            DrawHand(Canvas, a.MinutePointerShadow(), a.MinutePointerSize(), -0.1 * r, 0.65 * r, minute, {0, 3});
        DrawHand(Canvas, a.HourPointer(), a.HourPointerSize(), -0.1 * r, 0.5 * r, hour, {});
        DrawHand(Canvas, a.MinutePointer(), a.MinutePointerSize(), -0.1 * r, 0.7 * r, minute, {});
    } else if (a.PointerStyle() == psPointer) {
        if (a.HourPointerShadow() != clNone) DrawPointerHand(Canvas, a.HourPointerShadow(), 0.5 * r, hour, {1, 3});
        DrawPointerHand(Canvas, a.HourPointer(), 0.5 * r, hour, {});
        if (a.MinutePointerShadow() != clNone)
            DrawPointerHand(Canvas, a.MinutePointerShadow(), 0.7 * r, minute, {1, 3});
        DrawPointerHand(Canvas, a.MinutePointer(), 0.7 * r, minute, {});
    }
    if (m_settings->Auto() && m_settings->Second())
        DrawHand(Canvas, a.SecondPointer(), a.SecondPointerSize(), -0.2 * r, 0.9 * r, second, {});
    DrawCentrePoint(Canvas);
}

void TExtWatch::DrawCentrePoint(TCanvas& Canvas)
{
    const TWatchAppearance& a = *m_appearance;
    const Integer s = a.CenterPointSize();
    if (s <= 0) return;
    const TPoint c = Centre();
    const Integer x = Rounded(c.X - s / 2.0), y = Rounded(c.Y - s / 2.0);
    if (a.CenterPointColor() != clNone) {
        UsePen(Canvas, a.CenterPointColor(), 1);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(a.CenterPointColor());
        Canvas.Ellipse(x, y, x + s, y + s);
    }
    Canvas.Brush()->SetStyle(bsClear);
    Integer outer = 0;
    if (a.CenterPointOuterBorderColor() != clNone) {
        outer = Rounded(0.2 * s);
        UsePen(Canvas, a.CenterPointOuterBorderColor(), outer);
        Canvas.Ellipse(x, y, x + s, y + s);
    }
    if (a.CenterPointBorderColor() != clNone) {
        // The inner ring is smaller by the outer pen's width: size 10 gives an outer pen of 2, an
        // inner diameter of 8 and a pen of 1. Without an outer ring it runs along the disc's edge.
        const Integer inner = s - outer;
        const Integer ix = Rounded(c.X - inner / 2.0), iy = Rounded(c.Y - inner / 2.0);
        UsePen(Canvas, a.CenterPointBorderColor(), Rounded(0.1 * s));
        Canvas.Ellipse(ix, iy, ix + inner, iy + inner);
    }
}

// --- onto the window --------------------------------------------------------------------------------------

void TExtWatch::EnsureFace()
{
    const TRect client = ClientRect();
    // Only the size is compared, so any other change of the face has to go through Invalidate and
    // Paint.
    if (FBKGCache.Width() != client.Width() || FBKGCache.Height() != client.Height()) DrawFace(nullptr);
}

// The window canvas composes off the screen and shows its pixels when it goes: the face and the
// hands reach the window in one step, and the face is only copied, never drawn again.
void TExtWatch::RefreshPointers()
{
    // SetTime can come before there is a window; the time is kept and the first paint shows it.
    if (!HandleAllocated()) return;
    EnsureFace();
    TWindowCanvas window(HandleIfAllocated(), false);
    if (!window.Canvas()) return;
    window.Canvas()->Draw(0, 0, &FBKGCache);
    DrawPointers(*window.Canvas());
}

// One frame of the slide: the face, the two words shifted by Step inside the box, the frame and
// the hands, shown at once.
void TExtWatch::SlideStep(const TRect& Box, const TRect& Inner, Integer Step, const String& From, const String& To)
{
    // The window canvas lives for one frame: its end with this method shows the pixels before
    // SlideAMPM sleeps.
    TWindowCanvas window(HandleIfAllocated(), false);
    if (!window.Canvas()) return;
    TCanvas& c = *window.Canvas();
    const TWatchAppearance& a = *m_appearance;
    const Integer steps = Inner.Height();
    c.Draw(0, 0, &FBKGCache);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(a.AMPMColor());
    // The cached face carries a word of its own, so the inside of the box is painted over first.
    c.FillRect(Inner);
    // The clip holds the words inside the box and is undone before the frame and the hands are
    // drawn, as these reach beyond it.
    const Integer saved = c.SaveDC();
    c.IntersectClipRect(Inner);
    // With an inner height of 12, step 3 puts the old word 3 pixels up and the new one 9 below its
    // place; at step 12 the new word is home.
    DrawAMPMText(c, {Inner.Left, Inner.Top - Step, Inner.Right, Inner.Bottom - Step}, From);
    DrawAMPMText(c, {Inner.Left, Inner.Top + steps - Step, Inner.Right, Inner.Bottom + steps - Step}, To);
    c.RestoreDC(saved);
    UsePen(c, a.FAMPMBorderColor, 1);
    c.Brush()->SetStyle(bsClear);
    if (a.FAMPMBorderColor != clNone) c.Rectangle(Box);
    DrawPointers(c);
}

void TExtWatch::SlideAMPM(bool ToAM)
{
    TRect inner = GetAMPMRect();
    InflateRect(inner, -1, -1);
    const Integer steps = inner.Height();
    if (steps <= 0 || !HandleAllocated()) return;
    EnsureFace();
    const TRect box = GetAMPMRect();
    // The old word leaves upwards as the new one comes in from below.
    const String from = ToAM ? u"PM" : u"AM", to = ToAM ? u"AM" : u"PM";
    for (Integer step = 1; step <= steps; ++step) {
        SlideStep(box, inner, step, from, to);
        // The calling thread waits here, so a slide of 12 steps holds up the program for about 120
        // ms or more.
        Sleep(SlideStepMs);
    }
}

}  // namespace gw
