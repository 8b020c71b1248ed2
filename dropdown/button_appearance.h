// TButtonAppearance: the colours and font of a key pad's keys (TCustomButtonPanel).
#pragma once

#include "platform/graphics/font.h"
#include "platform/runtime/component.h"

#include <array>
#include <memory>

namespace gw {

// The colours of a key by state. Only the font and the two text colours paint a key; the rest are
// kept and copied so that settings taken from a component style survive.
enum class TButtonColor : uint8_t {
    Color,
    ColorTo,
    ColorHot,
    ColorHotTo,
    ColorDown,
    ColorDownTo,
    GlowColorHot,
    GlowColorDown,
    ShineColor,
    BorderColor,
    BorderColorHot,
    BorderColorDown,
    TextColor,
    SpecialTextColor,
    // Not published: set by component styles only.
    ColorChecked,
    ColorCheckedTo,
    BorderColorChecked,
    ColorDisabled,
    ColorDisabledTo,
};
constexpr std::size_t ButtonColorCount = 19;

class TButtonAppearance : public TPersistent {
public:
    TButtonAppearance();
    ~TButtonAppearance() override;
    String ClassName() const override { return u"TButtonAppearance"; }

    // From another key appearance: every colour and the font, then one OnChange.
    void Assign(TPersistent* Source) override;

    TColor Colors(TButtonColor Which) const { return m_colors[std::size_t(Which)]; }
    // Stores a colour that differs and fires OnChange; ShineColor only stores.
    void SetColors(TButtonColor Which, TColor Value);
    // Size 10, bold by default. The setter copies and fires OnChange.
    TFont* Font() const { return m_font.get(); }
    void SetFont(TFont* Value);

    TNotifyEvent OnChange;

private:
    void Changed()
    {
        if (OnChange) OnChange(this);
    }

    std::array<TColor, ButtonColorCount> m_colors{};
    std::unique_ptr<TFont> m_font = std::make_unique<TFont>();
};

}  // namespace gw
