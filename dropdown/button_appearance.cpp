// TButtonAppearance: defaults, copying and change notification of a key pad's colours.
#include "dropdown/button_appearance.h"

#include "grid/foundation/colour_arithmetic.h"

namespace gw {

// Fills the colour table and font with defaults, then links the font's change event to the same
// notification the colours use. A colour setter or a font edit ends in OnChange, so an owner needs
// only that one event to know when to repaint.
TButtonAppearance::TButtonAppearance()
{
    using enum TButtonColor;
    auto set = [this](TButtonColor Which, TColor Value) { m_colors[std::size_t(Which)] = Value; };
    set(Color, 0x9A915F);
    set(ColorTo, 0xB0A170);
    set(ColorHot, 0x9F6F1C);
    set(ColorHotTo, 0xD5C244);
    set(ColorDown, 0x4B2F08);
    set(ColorDownTo, 0xADB514);
    set(GlowColorHot, 0xD5C244);
    set(GlowColorDown, 0xD5C244);
    set(ShineColor, 0xFFFFFF);
    set(BorderColor, 0);
    set(BorderColorHot, 0);
    set(BorderColorDown, 0);
    set(TextColor, 0);
    set(SpecialTextColor, 0x80);
    set(ColorChecked, ShiftColorBrightness(0xF5F0E1, -10, -10, 0));
    set(ColorCheckedTo, ShiftColorBrightness(0xF9D2B2, -10, -10, 0));
    set(BorderColorChecked, 0xFF0000);
    set(ColorDisabled, ShiftColorBrightness(0xFFFFFF, -5, -5, -5));
    set(ColorDisabledTo, ShiftColorBrightness(0xFFFFFF, -5, -5, -5));
    m_font->SetSize(10);
    m_font->SetStyle(fsBold);
    m_font->OnChange = [this](TObject*) { Changed(); };
}

// Drops the handler that captured this before the members go, so the font cannot call back into a
// half-destroyed object.
TButtonAppearance::~TButtonAppearance() { m_font->OnChange = nullptr; }

void TButtonAppearance::Assign(TPersistent* Source)
{
    auto* from = dynamic_cast<TButtonAppearance*>(Source);
    if (!from) return TPersistent::Assign(Source);
    m_colors = from->m_colors;
    // The font's handler ends in Changed, which finds no OnChange while the event is set aside.
    // The owner therefore hears once, after both colours and font are in place.
    const TNotifyEvent keep = std::move(OnChange);
    OnChange = nullptr;
    m_font->Assign(from->m_font.get());
    OnChange = keep;
    Changed();
}

void TButtonAppearance::SetColors(TButtonColor Which, TColor Value)
{
    TColor& c = m_colors[std::size_t(Which)];
    if (c == Value) return;
    c = Value;
    if (Which != TButtonColor::ShineColor) Changed();
}

// The font's own change notification tells the owner.
void TButtonAppearance::SetFont(TFont* Value) { m_font->Assign(Value); }

}  // namespace gw
