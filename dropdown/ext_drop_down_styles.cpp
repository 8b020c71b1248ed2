// TExtCustomDropDown: the colour styles - a component style over the pop-up, its bars and the bar
// buttons, the tones of the arrow button, the selection styles and the gradient and selection
// painters descendants draw their items with.
#include "dropdown/drop_down_styles.h"
#include "dropdown/ext_drop_down.h"

#include "grid/foundation/gradients.h"

namespace gw {

namespace {

// The bar colours go into the settings' fields without their change events; only the font
// colour goes through the font.
void ApplyBarColors(TBandAppearance& Bar, const TBarStyleColors& Colors)
{
    Bar.Color = Colors.Color;
    Bar.ColorTo = Colors.ColorTo;
    Bar.BorderColor = Colors.BorderColor;
    Bar.Font()->SetColor(Colors.FontColor);
}

}  // namespace

void TExtCustomDropDown::SetComponentStyle(TZEQStyle AStyle)
{
    FZEQStyle = AStyle;
    const std::optional<TDropDownStyleColors> c = DropDownStyleColors(AStyle);
    if (!c) return;
    DropDownColor = c->DropDownColor;
    FDropDownColorTo = c->DropDownColorTo;
    if (c->DropDownBorderColor) DropDownBorderColor = *c->DropDownBorderColor;
    ApplyBarColors(*FDropDownHeader, c->Header);
    ApplyBarColors(*FDropDownFooter, c->Footer);
    for (std::size_t i = 0; i < c->Buttons.size(); ++i) FButtonAppearance->SetColors(TExtButtonColor(i), c->Buttons[i]);
}

void TExtCustomDropDown::SetColorTones(const TColorTones& ATones)
{
    if (FButton) {
        FButton->ButtonColor = ATones.Background.BrushColor;
        FButton->ButtonColorHot = ATones.Hover.BrushColor;
        FButton->ButtonColorDown = ATones.Selected.BrushColor;
        FButton->ButtonBorderColor = ATones.Background.BorderColor;
        FButton->Button()->Invalidate();
    }
    SetBorderColor(ATones.Background.BorderColor);
}

void TExtCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    FSelectionColorStyle = Value;
    if (const std::optional<TSelectionStyleColors> s = SelectionStyleColors(Value)) {
        SelectionColor = s->Selection;
        SelectionColorTo = s->SelectionTo;
    }
}

void TExtCustomDropDown::DrawSelectionBackground(TCanvas& Canvas, const TRect& R, Integer Kind, TColor CornerColor)
{
    const std::optional<TSelectionStyleColors> s = SelectionStyleColors(FSelectionColorStyle);
    if (!s) {
        Canvas.Pen()->SetColor(SelectionColor);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(SelectionColor);
        Canvas.FillRect(R);
        return;
    }
    DrawRoundedGradientBox(Canvas, SelectionColor, SelectionColorTo, s->LowerFrom, s->LowerTo, s->UpperLine,
                           s->LowerLine, s->Border, s->InnerCorner, CornerColor, R, TRoundedBoxKind(Kind));
}

void TExtCustomDropDown::DrawGradient(TCanvas& Canvas, TColor FromColor, TColor ToColor, Integer Steps, const TRect& R,
                                      TGradientDirection Direction)
{
    PaintGradientBands(Canvas, FromColor, ToColor, Steps, R, Direction == gdHorizontal);
}

}  // namespace gw
