// The colour presets of the grid and multi-column drop-downs by component style: header colours,
// header font colour, line colours, the selection style and the selected text's colour.
#pragma once

#include "dropdown/drop_down_types.h"
#include "grid/foundation/theme_style.h"
#include "platform/graphics/font.h"

#include <optional>

namespace gw {

struct TGridStylePreset {
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = clGray;
    // Nothing: the header font keeps its colour.
    std::optional<TColor> HeaderFontColor{};
    TSelectionColorStyle Selection = scOffice2007;
    TColor LineColor = clGray;
    TColor FixedLineColor = clBlack;
    TColor SelectionTextColor = clBlack;
    // scCustom presets set both selection colours too.
    std::optional<TColor> SelectionColor{};
};

// The preset of a style, or nothing for a style that changes nothing (tsCustom; the Office 2010
// styles unless WithOffice2010).
std::optional<TGridStylePreset> GridStylePreset(TZEQStyle Style, bool WithOffice2010);

// Applies a preset to a drop-down with the grid colour fields: the selection style first, so
// that the preset's line colours stand.
template <class TDrop>
void ApplyGridStylePreset(TDrop& Drop, TZEQStyle Style, bool WithOffice2010)
{
    const std::optional<TGridStylePreset> p = GridStylePreset(Style, WithOffice2010);
    if (!p) return;
    Drop.HeaderColor = p->HeaderColor;
    Drop.HeaderColorTo = p->HeaderColorTo;
    if (p->HeaderFontColor) Drop.HeaderFont()->SetColor(*p->HeaderFontColor);
    Drop.SetSelectionColorStyle(p->Selection);
    if (p->SelectionColor) Drop.SelectionColor = Drop.SelectionColorTo = *p->SelectionColor;
    Drop.LineColor = p->LineColor;
    Drop.FixedLineColor = p->FixedLineColor;
    Drop.SelectionTextColor = p->SelectionTextColor;
}

// The line colours of a selection style (none for scCustom).
struct TGridLineColors {
    TColor LineColor, FixedLineColor;
};
std::optional<TGridLineColors> GridSelectionLineColors(TSelectionColorStyle Style);

}  // namespace gw
