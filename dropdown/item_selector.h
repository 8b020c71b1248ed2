// The item selector: a scrolling host (TExtCustomItemSelector) holding a panel
// (TCustomItemSelector) that lays out, paints and tracks a grid of captioned pictures or colour
// boxes, with the selection and hot-mark steps the drop-downs drive from their keys.
#pragma once

#include "dropdown/drop_down_types.h"
#include "dropdown/item_appearance.h"
#include "dropdown/selector_item.h"
#include "platform/controls/scroll_box.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/win_control.h"

#include <functional>
#include <memory>

namespace gw {

// What an item shows beside its caption.
enum TSelectorType : uint8_t { stImage, stColor };

// Owner drawing of one item over its state background (the list box's TDrawItemEvent is another).
using TSelectorDrawItemEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TRect R, Integer Index)>;
// The cell size of every item, instead of measuring.
using TItemSizeEvent = std::function<void(TObject* Sender, TSize& ASize)>;

class TExtCustomItemSelector;

// The index a step to the next (Delta 1) or previous (-1) item goes to among Count items: item 0
// from no item (-1), the last item back from one past the items left, -1 (no step) past either
// end or without items.
Integer StepTarget(Integer Current, Integer Count, Integer Delta);

// The panel: sizes itself to its items, so that the host's scroll bars show when they do not fit.
class TCustomItemSelector : public TCustomControl {
public:
    // AOwner must be a TExtCustomItemSelector: Exception "Invalid parent" otherwise.
    explicit TCustomItemSelector(TComponent* AOwner);
    String ClassName() const override { return u"TCustomItemSelector"; }

    TExtCustomItemSelector* ExtItemSelector() const { return FExtItemSelector; }
    Integer ItemIndex() const { return FItemIndex; }
    // A disabled item is refused; -1 clears silently; an index (even the selected one) is
    // painted at once and reported through OnItemSelect.
    void SetItemIndex(Integer Value);
    Integer ItemHot() const { return FItemHot; }
    // Refused for the hot item and for a disabled one; no event.
    void SetItemHot(Integer Index);

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // Selects the first item whose plain, trimmed, upper-cased caption begins with S.
    bool LookupItem(const String& S);
    // The first item whose cell holds the point, -1 when none.
    Integer ItemAtPos(Integer X, Integer Y) const;
    // (-1, -1, -1, -1) outside the items.
    TRect GetItemRect(Integer Index) const;

    virtual void DrawItem(Integer Index, TCanvas& Canvas);
    virtual void GetItemArea(TRect& R) const;
    virtual void GetItemSize(TSize& Size);
    virtual void InvalidateItem(Integer Index);
    virtual void ArrangeItems();

    TNotifyEvent OnItemSelect;

    // The margins (panel edge to cells, cell edge to content) and the content-caption gap.
    Integer FOffSetX = 2;
    Integer FOffSetY = 2;
    Integer FItemOffSetX = 4;
    Integer FItemOffSetY = 4;
    Integer FCaptionGap = 4;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

private:
    enum class TContent : uint8_t { None, Box, Picture, ListImage };
    TSelectorItems* Items() const;
    Integer Count() const;
    TSelectorItem* Item(Integer Index) const { return Items()->GetItem(Index); }
    bool Disabled(Integer Index) const { return Index >= 0 && Index < Count() && !Item(Index)->Enabled(); }
    TContent ContentOf(const TSelectorItem& I, TSize& Size) const;
    // Grows the content and caption extents by one item's.
    void MeasureItem(const TSelectorItem& I, TSize& Content, TSize& Caption);
    void DrawBackground(Integer Index, TCanvas& Canvas, const TRect& R);
    void DrawContent(const TSelectorItem& I, TContent Kind, TCanvas& Canvas, Integer X, Integer Y, TSize Size);
    void DrawContentAndCaption(Integer Index, TCanvas& Canvas, const TRect& R);
    // The caption drawn into R (moved down to the middle first when Centred); its size.
    TSize DrawCaption(const String& Caption, TCanvas& Canvas, TRect R, bool Centred);
    // Paints the item on the window now, outside a paint pass.
    void PaintItemNow(Integer Index);
    void MouseLeft(TMessage& M);

    TExtCustomItemSelector* FExtItemSelector = nullptr;
    Integer FItemIndex = -1;
    Integer FItemHot = -1;
    // The cell size of the last arrangement and the first cell's place.
    TSize m_cell;
    TPoint m_origin;
};

// The host: owns the items, the settings and the appearance; scrolls the panel.
class TExtCustomItemSelector : public TScrollingWinControl {
public:
    explicit TExtCustomItemSelector(TComponent* AOwner);
    ~TExtCustomItemSelector() override;
    String ClassName() const override { return u"TExtCustomItemSelector"; }

    TSelectorItems* Items() const { return FItems.get(); }
    void SetItems(TSelectorItems* Value) { FItems->Assign(Value); }
    TSelectorType SelectorType() const { return FSelectorType; }
    void SetSelectorType(TSelectorType Value);
    // Stored only: the next arrangement takes it.
    TItemLayout ItemLayout = ilCaptionRight;
    Integer Columns() const { return FColumns; }
    // Values below 1 are ignored.
    void SetColumns(Integer Value);
    Integer ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(Integer Value);
    Integer ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(Integer Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance* Value) { FItemAppearance->Assign(Value); }
    TCustomItemSelector* Panel() const { return FItemSelectorPanel; }

    Integer ItemIndex() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1; }
    void SetItemIndex(Integer Value);
    Integer ItemHot() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1; }

    void UpdateSelectorPanel();
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool LookupItem(const String& S);
    // Scrolls until the item's cell shows, its nearer edge at the client area's edge.
    void ScrollItemInView(Integer Index);
    // Whole rows that fit the host's height times the columns; 0 without items.
    Integer GetVisibleItemCount() const;
    // 100 x 50 without a panel.
    void GetSelectorPanelSize(TSize& Size) const;

    TNotifyEvent OnItemSelect;
    TSelectorDrawItemEvent OnDrawItem;
    TItemSizeEvent OnItemSize;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Arrow keys and every other key reach the selector.
    LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

private:
    void CreateSelectorPanel();

    std::unique_ptr<TSelectorItems> FItems;
    TSelectorType FSelectorType = stImage;
    Integer FColumns = 1;
    Integer FColorBoxWidth = 14;
    Integer FColorBoxHeight = 14;
    TCustomImageList* FImages = nullptr;
    TCustomItemSelector* FItemSelectorPanel = nullptr;
    std::unique_ptr<TItemAppearance> FItemAppearance;
};

}  // namespace gw
