// TExtColorPickerDropDown: a drop-down whose value is a colour, shown as a box and a text, chosen
// from a list of named colours, a palette of colour boxes, a colour cube or a spectrum.
#pragma once

#include "dropdown/color_box_selector.h"
#include "dropdown/color_cube_panel.h"
#include "dropdown/color_hue_panel.h"
#include "dropdown/ext_selector_drop_down.h"

namespace gw {

enum TColorSelectionStyle : uint8_t { csList, csDiscrete, csColorCube, csSpectrum };
// The text form of a colour value.
enum TColorValueText : uint8_t { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

class TColorItem : public TCaptionedItem {
public:
    using TCaptionedItem::TCaptionedItem;
    String ClassName() const override { return u"TColorItem"; }
    // From another colour item: caption and colour through their setters, the enabled flag and
    // the hint.
    void Assign(TPersistent* Source) override;
    // A different value tells the collection's OnChange.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    String Hint;

private:
    TColor FColor = clNone;
};

class TColorItems : public TItemsOf<TColorItem> {
public:
    using TItemsOf<TColorItem>::TItemsOf;
    String ClassName() const override { return u"TColorItems"; }
};

class TExtColorPickerDropDown : public TExtSelectorDropDown {
public:
    explicit TExtColorPickerDropDown(TComponent* AOwner);
    ~TExtColorPickerDropDown() override;
    String ClassName() const override { return u"TExtColorPickerDropDown"; }
    void Dispatch(TMessage& Message) override;

    TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
    void SetColorSelectionStyle(TColorSelectionStyle Value);
    TColorItems* Colors() const { return FColors.get(); }
    void SetColors(TColorItems* Value) { FColors->Assign(Value); }
    // The 16 basic colours appended ("Black" .. "White").
    void AddDefaultColors();

    Integer ItemCount() const override { return FColors->Count(); }
    // Ignored at Colors.Count or more; otherwise stored (0 or more: SelectedColor follows), the
    // edit repainted and OnSelect fired, also for -1 and an unchanged value.
    void SetItemIndex(Integer Value) override;
    TColor SelectedColor() const { return FSelectedColor; }
    // The first colour item with exactly this colour is selected (OnSelect); when none has it,
    // ItemIndex becomes -1 directly, without OnSelect.
    void SetSelectedColor(TColor Value);
    String SelectedColorText() const { return FormatColorValue(); }

    TColorValueText ColorValueText = cvtNone;
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    // Taken when the list is next prepared.
    Integer Columns = 1;
    TItemLayout Layout = ilCaptionRight;
    Integer ColorBoxWidth = 14;
    Integer ColorBoxHeight = 14;

    TOnDrawSelectedItem OnDrawSelectedColor;
    TSelectorDrawItemEvent OnDrawColor;

    TCustomColorSelector* ColorSelector() const { return FColorSelector; }
    TExtColorCubePanel* ColorCubePanel() const { return FColorCubePanel; }
    TExtColorSpectrumPanel* SpectrumPanel() const { return FSpectrumPanel; }

protected:
    virtual String FormatColorValue() const;
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormDestroy() override;
    void SelectorWheel(bool Down) override;
    void DrawEditContent(TCanvas& Canvas) override;
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void ConfigureListSelector() override;
    void ListItemSelect() override;
    // The list's hot item, or the palette's hot box, of the open pop-up chosen (Enter).
    bool ChooseHotItem() override;

private:
    void CreateStyleControl();
    // Prepares the current style's control as an opening does.
    void PrepareStyle();
    void PrepareList();
    void PrepareDiscrete();
    void MarkColorInPalette();
    void PrepareCube();
    void PrepareSpectrum();
    void HideAllBut(TControl* Shown);
    void DiscreteSelect();
    void PanelSelect(TColor Color);
    void DrawSelectedColor(TCanvas& Canvas);
    void KeyDownMessage(TMessage& M);
    void RepaintEdit();

    TColorSelectionStyle FColorSelectionStyle = csList;
    std::unique_ptr<TColorItems> FColors;
    TColor FSelectedColor = clNone;
    TColor FOldSelectedColor = clNone;
    bool FShowText = true;
    TCustomColorSelector* FColorSelector = nullptr;  // owned (component owner)
    TExtColorCubePanel* FColorCubePanel = nullptr;  // owned (component owner)
    TExtColorSpectrumPanel* FSpectrumPanel = nullptr;  // owned (component owner)
};

}  // namespace gw
