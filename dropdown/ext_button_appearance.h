// TExtButtonAppearance: the colours and font of the buttons in a drop-down's header and footer.
#pragma once

#include "grid/foundation/header_footer_appearance.h"
#include "platform/graphics/font.h"
#include "platform/runtime/component.h"

#include <array>
#include <memory>

namespace gw {

// The colours of a bar button by state; the first fourteen in the order a component style sets
// them. The checked colours are set by the styles only.
enum class TExtButtonColor : uint8_t {
    Color,
    ColorTo,
    BorderColor,
    ColorHot,
    ColorHotTo,
    BorderColorHot,
    ColorDown,
    ColorDownTo,
    BorderColorDown,
    ColorDisabled,
    ColorDisabledTo,
    ColorChecked,
    ColorCheckedTo,
    BorderColorChecked,
    BorderColorDisabled,
};
constexpr std::size_t ExtButtonColorCount = 15;

class TExtButtonAppearance : public TPersistent {
public:
    TExtButtonAppearance();
    ~TExtButtonAppearance() override;
    String ClassName() const override { return u"TExtButtonAppearance"; }

    // From another button appearance: every colour through its setter, and the gradient; not
    // the font. Any other source is refused.
    void Assign(TPersistent* Source) override;

    TColor Colors(TExtButtonColor Which) const { return m_colors[std::size_t(Which)]; }
    // Stores a colour that differs, then fires OnChange.
    void SetColors(TExtButtonColor Which, TColor Value);
    TGradientDirection Gradient = gdVertical;
    // The setter copies into the owned font.
    TFont* Font() const { return m_font.get(); }
    void SetFont(TFont* Value) { m_font->Assign(Value); }

    TNotifyEvent OnChange;

private:
    std::array<TColor, ExtButtonColorCount> m_colors{};
    std::unique_ptr<TFont> m_font = std::make_unique<TFont>();
};

}  // namespace gw
