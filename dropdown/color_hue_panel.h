// TExtColorSpectrumPanel: a spectrum picture whose painted pixels are the colours to choose, with
// swatches of the chosen colour and of the colour under the mouse.
#pragma once

#include "dropdown/color_selector_panel.h"
#include "platform/controls/image.h"
#include "platform/graphics/colour.h"

namespace gw {

// The number under which the spectrum's pointer cursor is registered with the screen.
constexpr TCursor crSpectrumPointer = 54;

class TExtColorSpectrumPanel : public TExtCustomColorSelectorPanel {
public:
    explicit TExtColorSpectrumPanel(TComponent* AOwner);
    String ClassName() const override { return u"TExtColorSpectrumPanel"; }

    // 150 x 174 with the 128 x 128 picture at (11, 10) and the two swatches below it; the hot
    // colour forgotten.
    void ArrangeSpectrum();

    TColor SelectedColor = clWhite;
    TColor HotColor() const { return FHotColor; }
    TImage* SpectrumImage() const { return FSpectrumImage; }
    TRect HotRect() const { return FHotRect; }
    TRect SelectedRect() const { return FSelectedRect; }

    TNotifyEvent OnSelect;

protected:
    void Paint() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    void DrawSwatch(TCanvas& Canvas, const TRect& R, TColor Color);
    void DrawSwatchNow(const TRect& R, TColor Color);
    // The colour painted on the panel's window at the picture's point (X, Y).
    TColor PixelUnder(Integer X, Integer Y);
    void PictureMouseMove(Integer X, Integer Y);
    void PictureMouseDown(Integer X, Integer Y);

    TImage* FSpectrumImage = nullptr;  // owned (component owner)
    TColor FHotColor = clNone;
    TRect FHotRect;
    TRect FSelectedRect;
};

}  // namespace gw
