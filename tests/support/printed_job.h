// The print job the printer tests print on every display: three sheets in tenths of a millimetre,
// the first a test page of every kind of drawing, each sheet saying which it is.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/printer.h"

#include <string>

namespace gw::test {

// The words each sheet carries, found again in the printed file.
inline std::string SheetWords(int Sheet) { return "Sheet " + std::to_string(Sheet) + " of 3"; }

// A sheet as the grid prints: mapped to 0.1 mm, framed inside the clip box.
inline void DrawTestSheet(TCanvas& C, int Sheet)
{
    C.SetMapMode(MM_LOMETRIC);
    TRect page;
    GetClipBox(C, page);
    C.Font()->SetName(u"Arial");
    C.Font()->SetHeight(-60);
    C.Font()->SetColor(clBlack);
    C.Brush()->SetStyle(bsClear);
    C.TextOut(200, -200, Utf8ToString(SheetWords(Sheet)));
    C.Pen()->SetWidth(5);
    C.Rectangle(100, -100, page.Right - 100, page.Bottom + 100);
    C.Pen()->SetWidth(1);
    if (Sheet != 1) return;

    // The test page: a table of shapes, one per row.
    C.Font()->SetHeight(-40);
    const Integer left = 200, right = page.Right - 200;
    Integer y = -400;
    auto row = [&](const char* Caption) {
        C.Brush()->SetStyle(bsClear);
        C.TextOut(left, y, Utf8ToString(Caption));
        y -= 60;
    };
    row("Pens: solid, dash, dot, dash-dot, 1 mm");
    const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot};
    for (TPenStyle s : styles) {
        C.Pen()->SetStyle(s);
        C.MoveTo(left, y);
        C.LineTo(right, y);
        y -= 40;
    }
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetWidth(10);
    C.MoveTo(left, y);
    C.LineTo(right, y - 100);
    C.Pen()->SetWidth(1);
    y -= 180;

    row("Shapes: rectangle, ellipse, rounded rectangle, polygon, hatch");
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clRed);
    C.Rectangle(left, y, left + 300, y - 200);
    C.Brush()->SetColor(clLime);
    C.Ellipse(left + 350, y, left + 650, y - 200);
    C.Brush()->SetColor(clBlue);
    C.RoundRect(left + 700, y, left + 1000, y - 200, 80, 80);
    C.Brush()->SetColor(0x00FFFF);
    const TPoint triangle[] = {{left + 1050, y - 200}, {left + 1200, y}, {left + 1350, y - 200}};
    C.Polygon(triangle);
    C.Brush()->SetColor(clBlack);
    C.Brush()->SetStyle(bsDiagCross);
    C.FillRect(Rect(left + 1400, y, left + 1700, y - 200));
    y -= 260;

    row("A picture, stretched without smoothing");
    TBitmap bmp(4, 2);
    const TColor colours[] = {clRed, clLime, clBlue, clBlack, 0x00FFFF, clWhite, 0xFF00FF, clGray};
    for (Integer i = 0; i < 8; ++i) {
        bmp.Canvas()->Brush()->SetColor(colours[i]);
        bmp.Canvas()->FillRect(Rect(i % 4, i / 4, i % 4 + 1, i / 4 + 1));
    }
    C.StretchDraw(Rect(left, y, left + 400, y - 200), &bmp);
    y -= 260;

    row("Texts: clipped, aligned, in a box");
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clYellow);
    C.TextRect(Rect(left, y, left + 500, y - 50), left, y, u"A text clipped to its box runs on and on");
    TRect r = Rect(left + 600, y, right, y - 200);
    C.Brush()->SetStyle(bsClear);
    C.Rectangle(r);
    C.DrawText(u"Centred lines\r\nbroken by DrawText", r, DT_CENTER);
}

// Prints the three sheets as one job on the printer.
inline void PrintThreeSheets(TPrinter& P)
{
    P.BeginDoc();
    for (int sheet = 1; sheet <= 3; ++sheet) {
        if (sheet > 1) P.NewPage();
        DrawTestSheet(*P.Canvas(), sheet);
    }
    P.EndDoc();
}

}  // namespace gw::test
