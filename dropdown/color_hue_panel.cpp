// The spectrum panel: the picture from the resources, its pointer cursor, the swatches and the
// colour read back from the painted window.
#include "dropdown/color_hue_panel.h"

#include "platform/graphics/bitmap.h"
#include "platform/ui/application.h"
#include "platform/ui/window_canvas.h"

namespace gw {

namespace {

// Lets the user pick a colour from a spectrum picture by reading back the pixel that the window
// shows under the mouse. The picture is a child control whose mouse events are routed to the
// panel, so their points count from the picture's corner. A move updates the hot colour and its
// swatch; a press also makes that colour the selected one and then raises OnSelect, and the
// release calls ShouldHide. Swatches are drawn directly to the window as the mouse acts, and Paint
// redraws them from the same fields.
void RegisterSpectrumPointer()
{
    if (!Screen) return;
    const Integer Handle = LoadCursorFromResource(u"ZEQ_POINTER");
    if (Handle) Screen->SetCursors(crSpectrumPointer, Handle);
}

}  // namespace

TExtColorSpectrumPanel::TExtColorSpectrumPanel(TComponent* AOwner) : TExtCustomColorSelectorPanel(AOwner)
{
    FSpectrumImage = new TImage(this);
    FSpectrumImage->SetParent(this);
    FSpectrumImage->SetBounds(0, 0, 128, 128);
    TBitmap Spectrum;
    Spectrum.LoadFromResourceName(u"ZEQ_SPECTRUM");
    FSpectrumImage->Picture()->SetGraphic(&Spectrum);
    RegisterSpectrumPointer();
    FSpectrumImage->SetCursor(crSpectrumPointer);
    FSpectrumImage->OnMouseMove = [this](TObject*, TShiftState, Integer X, Integer Y) { PictureMouseMove(X, Y); };
    FSpectrumImage->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
        PictureMouseDown(X, Y);
    };
    FSpectrumImage->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { ShouldHide(); };
    // Runs last because it places the picture, which must exist by then.
    ArrangeSpectrum();
}

// The picture's bottom edge is at 138, so the swatches become (10, 146, 73, 166) and (77, 146,
// 140, 166): both 63 x 20, with 4 pixels between them. SelectedColor is kept.
void TExtColorSpectrumPanel::ArrangeSpectrum()
{
    SetBounds(Left(), Top(), 150, 174);
    const Integer L = (150 - 128) / 2, T = 10;
    FSpectrumImage->SetBounds(L, T, 128, 128);
    const Integer B = T + 128;
    FSelectedRect = Rect(L - 1, B + 8, L + 64 - 2, B + 28);
    FHotRect = Rect(FSelectedRect.Right + 4, B + 8, L + 128 + 1, B + 28);
    FHotColor = clNone;
    Invalidate();
}

void TExtColorSpectrumPanel::DrawSwatch(TCanvas& Canvas, const TRect& R, TColor Color)
{
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetColor(TColor(0x808080));
    Canvas.Rectangle(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
    Canvas.Pen()->SetColor(clWhite);
    // With no colour the brush stays clear and only the two frames are drawn.
    if (Color == clNone) {
        Canvas.Rectangle(R);
        return;
    }
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color);
    Canvas.Rectangle(R);
}

void TExtColorSpectrumPanel::DrawSwatchNow(const TRect& R, TColor Color)
{
    if (!HandleAllocated()) return;
    TWindowCanvas W(Handle(), false);
    if (W.Canvas()) DrawSwatch(*W.Canvas(), R, Color);
}

// Draws only the frames around the picture, which is a control of its own: white one pixel outside
// it and grey two.
void TExtColorSpectrumPanel::Paint()
{
    TExtCustomColorSelectorPanel::Paint();
    TCanvas& C = *Canvas();
    const TRect P = FSpectrumImage->BoundsRect();
    C.Brush()->SetStyle(bsClear);
    C.Pen()->SetColor(clWhite);
    C.Rectangle(P.Left - 1, P.Top - 1, P.Right + 1, P.Bottom + 1);
    C.Pen()->SetColor(TColor(0x808080));
    C.Rectangle(P.Left - 2, P.Top - 2, P.Right + 2, P.Bottom + 2);
    DrawSwatch(C, FSelectedRect, SelectedColor);
    DrawSwatch(C, FHotRect, FHotColor);
}

// Shifts the picture's point to panel coordinates: (0, 0) reads the panel's pixel (11, 10).
// Without a window there is nothing to read and the result is clNone.
TColor TExtColorSpectrumPanel::PixelUnder(Integer X, Integer Y)
{
    if (!HandleAllocated()) return clNone;
    TWindowCanvas W(Handle(), false);
    if (!W.Canvas()) return clNone;
    return W.Canvas()->Pixels(FSpectrumImage->Left() + X, FSpectrumImage->Top() + Y);
}

void TExtColorSpectrumPanel::PictureMouseMove(Integer X, Integer Y)
{
    FHotColor = PixelUnder(X, Y);
    DrawSwatchNow(FHotRect, FHotColor);
}

// The press takes the colour under its own point: a press with no move before it (a touch, or a
// pop-up opened under a resting pointer) chose the hot colour of nothing, none.
void TExtColorSpectrumPanel::PictureMouseDown(Integer X, Integer Y)
{
    FHotColor = PixelUnder(X, Y);
    DrawSwatchNow(FHotRect, FHotColor);
    // Set before OnSelect, so the handler reads the new colour.
    SelectedColor = FHotColor;
    DrawSwatchNow(FSelectedRect, SelectedColor);
    if (OnSelect) OnSelect(this);
}

// Handles a release on the panel itself; one on the picture arrives through its OnMouseUp handler,
// which calls ShouldHide as well.
void TExtColorSpectrumPanel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
    ShouldHide();
}

}  // namespace gw
