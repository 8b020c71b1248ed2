// TExtButtonAppearance: defaults and copying of the bar buttons' colours.
#include "dropdown/ext_button_appearance.h"

#include "grid/foundation/colour_arithmetic.h"

namespace gw {

// Fills the colour table directly rather than through SetColors, so no change is announced during
// construction. The hot colours must be stored before the checked ones, which are computed by
// reading them back.
TExtButtonAppearance::TExtButtonAppearance()
{
    using C = TExtButtonColor;
    auto put = [this](C Which, TColor Value) { m_colors[std::size_t(Which)] = Value; };
    m_font->SetName(u"Tahoma");
    put(C::BorderColor, clNone);
    put(C::Color, clNone);
    put(C::ColorTo, clNone);
    put(C::ColorHot, TColor(0xF5F0E1));
    put(C::ColorHotTo, TColor(0xF9D2B2));
    put(C::ColorDown, TColor(0xF5D8CA));
    put(C::ColorDownTo, TColor(0xF9BDA0));
    // The checked look is the hot one with red and green darkened by a tenth.
    put(C::ColorChecked, ShiftColorBrightness(Colors(C::ColorHot), -10, -10, 0));
    put(C::ColorCheckedTo, ShiftColorBrightness(Colors(C::ColorHotTo), -10, -10, 0));
    put(C::ColorDisabled, TColor(0xF2F2F2));
    put(C::ColorDisabledTo, clNone);
    put(C::BorderColorHot, TColor(0x808080));
    put(C::BorderColorDown, TColor(0x800000));
    put(C::BorderColorChecked, TColor(0xFF0000));
    put(C::BorderColorDisabled, TColor(0x808080));
}

TExtButtonAppearance::~TExtButtonAppearance() = default;

void TExtButtonAppearance::SetColors(TExtButtonColor Which, TColor Value)
{
    TColor& field = m_colors[std::size_t(Which)];
    // Storing an equal value fires nothing, which keeps handlers from repainting without need.
    if (field == Value) return;
    field = Value;
    if (OnChange) OnChange(this);
}

void TExtButtonAppearance::Assign(TPersistent* Source)
{
    // A null source or one of another class fails the cast and goes to the inherited Assign.
    auto* other = dynamic_cast<TExtButtonAppearance*>(Source);
    if (!other) return TPersistent::Assign(Source);
    // Each colour that differs fires OnChange separately, so a copy can raise up to fifteen
    // notifications, and a copy from an equal appearance none.
    for (std::size_t i = 0; i < ExtButtonColorCount; ++i) SetColors(TExtButtonColor(i), other->m_colors[i]);
    Gradient = other->Gradient;
}

}  // namespace gw
