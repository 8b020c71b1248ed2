// TItemAppearance: the colours and font of the hot and selected items of an item selector, with
// the selection colour presets, and ApplyItemAppearanceStyle, which recolours it by component style.
#pragma once

#include "dropdown/drop_down_types.h"
#include "grid/foundation/theme_style.h"
#include "platform/graphics/colour.h"
#include "platform/graphics/font.h"
#include "platform/runtime/component.h"

#include <memory>

namespace gw {

class TItemAppearance : public TPersistent {
public:
    explicit TItemAppearance(TPersistent* AOwner = nullptr);
    ~TItemAppearance() override;
    String ClassName() const override { return u"TItemAppearance"; }
    TPersistent* GetOwner() const override { return m_owner; }
    // From another appearance: the twelve fill and border roles and the font, then the source's
    // colour style (a style other than this one's loads its preset over them), then the text and
    // flat-border colours.
    void Assign(TPersistent* Source) override;

    // Upper (or whole) and lower-half fills of the hot and the selected item.
    TColor ColorHot = TColor(0xD7FFFD);
    TColor ColorHotTo = TColor(0x58D4FC);
    TColor ColorMirrorHot = TColor(0x58D4FC);
    TColor ColorMirrorHotTo = TColor(0xB3F1FC);
    TColor ColorSelected = TColor(0xA6FFFB);
    TColor ColorSelectedTo = TColor(0x04B9F4);
    TColor ColorMirrorSelected = TColor(0x15C1FB);
    TColor ColorMirrorSelectedTo = TColor(0x68E3F9);
    TColor BorderColor = TColor(0x8DD7D3);
    // Inner light lines and corner pixels of the rounded look.
    TColor BorderColorTop = TColor(0xF4FEFF);
    TColor BorderColorBottom = TColor(0xCAF8FF);
    TColor EdgeColor = TColor(0xC3D9DF);
    // Not clNone: the flat look with this frame for the hot (selected) item.
    TColor BorderColorHot = clNone;
    TColor BorderColorSelected = clNone;
    TColor ColorHotText = clBlack;
    TColor ColorSelectedText = clBlack;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }

    TSelectionColorStyle ColorStyle() const { return FColorStyle; }
    // A style other than the current one is stored and, except scCustom, loads its twelve fill
    // and border colours.
    void SetColorStyle(TSelectionColorStyle Value);

    TNotifyEvent OnChange;

private:
    TPersistent* m_owner = nullptr;
    std::unique_ptr<TFont> FFont;
    TSelectionColorStyle FColorStyle = scOffice2007;
};

// Colours an item appearance for a component style (nothing for a null appearance); tsCustom
// changes nothing.
void ApplyItemAppearanceStyle(TItemAppearance* Appearance, TZEQStyle AStyle);

}  // namespace gw
