// TCustomColorSelector: the colour picker's palette of discrete colour boxes (theme colours over
// tint and shade strips), with its items and border colours.
#pragma once

#include "dropdown/captioned_item.h"
#include "dropdown/color_selector_panel.h"
#include "dropdown/drop_down_types.h"
#include "platform/graphics/colour.h"
#include "platform/runtime/collection.h"

#include <algorithm>
#include <memory>

namespace gw {

// A box's place in a vertical strip: stand-alone boxes are framed whole and followed by a gap.
enum TItemPos : uint8_t { ipStandAlone, ipTop, ipMiddle, ipBottom };

class TColorBoxItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    String ClassName() const override { return u"TColorBoxItem"; }
    void Assign(TPersistent* Source) override;

    TColor Color() const { return FColor; }
    // A different colour tells the collection's OnChange.
    void SetColor(TColor Value);
    TItemPos ColorBoxPos = ipStandAlone;
    bool Enabled() const { return FEnabled; }
    TRect FRect;

private:
    TColor FColor = clNone;
    bool FEnabled = true;
};

class TColorBoxItems : public TItemsOf<TColorBoxItem> {
public:
    using TItemsOf<TColorBoxItem>::TItemsOf;
    String ClassName() const override { return u"TColorBoxItems"; }
};

class TColorBoxAppearance : public TPersistent {
public:
    String ClassName() const override { return u"TColorBoxAppearance"; }
    void Assign(TPersistent* Source) override;
    TColor BorderColor = TColor(0xC5C5C5);
    TColor OuterBorderColorHot = TColor(0x3694F2);
    TColor InnerBorderColorHot = TColor(0x94E2FF);
    TColor OuterBorderColorSelected = TColor(0x0000FF);
    TColor InnerBorderColorSelected = TColor(0x94E2FF);
    TNotifyEvent OnChange;
};

class TCustomColorSelector : public TExtCustomColorSelectorPanel {
public:
    explicit TCustomColorSelector(TComponent* AOwner);
    ~TCustomColorSelector() override;
    String ClassName() const override { return u"TCustomColorSelector"; }

    TColorBoxItems* Items() const { return FItems.get(); }
    void SetItems(TColorBoxItems* Value) { FItems->Assign(Value); }
    TColorBoxAppearance* ColorBoxAppearance() const { return FColorBoxAppearance.get(); }
    void SetColorBoxAppearance(TColorBoxAppearance* Value) { FColorBoxAppearance->Assign(Value); }
    // A different value re-arranges.
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    Integer ColumnGap() const { return FColumnGap; }
    void SetColumnGap(Integer Value);
    Integer ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(Integer Value);
    Integer ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(Integer Value);
    // Any named style resets the five border colours; scCustom keeps them.
    TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
    void SetItemColorStyle(TSelectionColorStyle Value);

    Integer ItemIndex() const { return FItemIndex; }
    // Refused for a disabled box; -1 clears; a box (even the selected one) takes SelectedColor,
    // is painted at once and reported through OnItemSelect.
    void SetItemIndex(Integer Value);
    Integer ItemHot() const { return FItemHot; }
    void SetItemHot(Integer Value);
    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first box with exactly this colour, or clears the selection.
    void SetSelectedColor(TColor Value);

    // The 60 boxes of the default palette (the items cleared first).
    void FillDefaultColors();
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // The navigation keys (codes 33 to 40) as the drop-down hands them on.
    void HandleKey(Word Key, bool EditorEnabled, bool DroppedDown);
    Integer ItemAtPos(Integer X, Integer Y) const;
    // (-1, -1, -1, -1) outside the boxes.
    TRect GetItemRect(Integer Index) const;
    void DrawItems(TCanvas& Canvas);

    virtual void DrawItem(Integer Index, TCanvas& Canvas);
    virtual void GetItemArea(TRect& R) const;
    virtual void GetItemSize(TSize& Size) const;
    virtual void ArrangeItems();
    virtual void InvalidateItem(Integer Index);

    TNotifyEvent OnItemSelect;
    Integer FOffSetX = 4;
    Integer FOffSetY = 4;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

private:
    Integer Count() const { return FItems->Count(); }
    bool Disabled(Integer Index) const { return Index >= 0 && Index < Count() && !FItems->GetItem(Index)->Enabled(); }
    void PaintItemNow(Integer Index);
    void MouseLeft(TMessage& M);
    // Index + Step when it lies inside the boxes (0 when nothing is selected).
    void SelectBy(Integer Step);
    // The boxes in a row: a count below 1 lays them out in one column.
    Integer ShownColumns() const { return std::max<Integer>(1, FColumns); }

    std::unique_ptr<TColorBoxItems> FItems;
    std::unique_ptr<TColorBoxAppearance> FColorBoxAppearance = std::make_unique<TColorBoxAppearance>();
    Integer FColumns = 10;
    Integer FColumnGap = 4;
    Integer FColorBoxWidth = 12;
    Integer FColorBoxHeight = 12;
    TSelectionColorStyle FItemColorStyle = scOffice2007;
    Integer FItemIndex = -1;
    Integer FItemHot = -1;
    TColor FSelectedColor = clNone;
};

}  // namespace gw
