// TExtSelectorDropDown: what the detail, image and colour drop-downs share around the item
// selector in their pop-up - its creation, the typed search with its 500 ms timer, the stepping
// of the own choice while closed and the selection keys while open.
#pragma once

#include "dropdown/ext_drop_down.h"
#include "dropdown/item_selector.h"
#include "platform/ui/timer.h"

#include <memory>
#include <vector>

namespace gw {

// Owner drawing of the edit's content (or of a detail row): the canvas and the rectangle.
using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas* Canvas, TRect R)>;

class TExtSelectorDropDown : public TExtCustomDropDown {
public:
    explicit TExtSelectorDropDown(TComponent* AOwner);
    ~TExtSelectorDropDown() override;
    String ClassName() const override { return u"TExtSelectorDropDown"; }

    // The chosen item of the drop-down's own items.
    Integer ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(Integer Value) = 0;
    virtual Integer ItemCount() const = 0;

    // On the drop-down's own items (nothing without items): the first, the last, the next or
    // previous one (item 0 when none is chosen; nothing past the ends).
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();

    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance* Value) { FItemAppearance->Assign(Value); }
    TExtCustomItemSelector* ItemSelector() const { return FItemSelector; }
    // The typed search so far (emptied 500 ms after the first key of a sequence).
    const String& CurSearch() const { return FCurSearch; }

    TNotifyEvent OnSelect;

    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TZEQStyle AStyle) override;

protected:
    // The pop-up takes the wheel itself: one notch is one step, however many windows it passes.
    void DropDownFormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) override;
    void DropDownFormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) override;
    // Once the selector has the pop-up's size, the chosen item is scrolled into view from the
    // top: scrolled while the selector was still of its earlier size, it could hide the first rows
    // with room to spare below.
    void PlaceDropDownControl() override;
    // The pop-up sized to the selector's panel (where DropDownWidth and DropDownHeight leave it
    // open), its border around the panel, and widened by a vertical scroll bar when one shows.
    void UpdateListDropDownSize();
    // Makes the selector once (parent the pop-up), then gives it the pop-up's colour and makes
    // it the pop-up's control.
    void CreateItemSelector(TSelectorType Type);
    // The selector's items and settings from the drop-down's (Page Up and Down refill too).
    virtual void ConfigureListSelector() = 0;
    // The selector chose an item.
    virtual void ListItemSelect() = 0;
    // The common part of ConfigureListSelector: the selector's settings and appearance, its items
    // made by Fill from From (the drop-down's own items, in their order), arranged, the chosen item
    // selected (scrolled into view) and the choice handler attached.
    void ConfigureSelector(const TCollection& From, Integer Columns, TItemLayout Layout,
                           const std::function<void(TSelectorItems&)>& Fill);
    // The own item the selector's item Index shows. The program may change the own items while the
    // pop-up is open, which goes on showing those of its opening: there the item is found by its
    // identity (-1 when it is gone), so that a choice never takes another item in its place.
    Integer ShownItem(Integer Index) const;
    // The wheel (after the base's hook), nothing when disabled or read-only: the hot mark moves in
    // the open pop-up, the choice as an internal step while it is closed.
    void HandleWheelDown() override;
    void HandleWheelUp() override;
    virtual void SelectorWheel(bool Down);
    // Rows move by this many items on Up and Down in the open pop-up: the columns it shows (the
    // selector takes no count below 1; a count the program sets shows at the next opening).
    Integer VerticalStep() const;
    // Home and End while closed step the own choice only with the text editor off.
    bool FClosedHomeEndNeedsEditorOff = false;
    // Letters search the captions only with the text editor off (they complete the text else).
    bool FSearchNeedsEditorOff = false;

    // Selects V in the selector as an internal step (the pop-up stays open) when V is below its
    // item count, scrolled into view.
    void SelectInternal(Integer V);
    // The selector's marked item, at most one past its items.
    Integer MarkedItem() const;
    // A selector operation as an internal step.
    void InternalStep(void (TExtCustomItemSelector::*Step)());
    // Runs the selection-key table for Key (Alt not held, control enabled); true when the key
    // was one of the table's navigation keys.
    bool SelectorKey(Word Key);
    // The hot item of the open pop-up, when there is one, chosen (Enter): true when it was.
    virtual bool ChooseHotItem();
    // A cancelled close gives back the entry of the opening (FOldItemIndex).
    void RestoreOpeningEntry();
    // For the scope of a choice made in the open pop-up: a message box its handlers show takes the
    // activation from the pop-up, which then closes keeping the choice, as Enter would, instead
    // of giving the opening's entry back (and telling that as another choice).
    [[nodiscard]] TWatchedChange<bool> KeepChoiceOnDeactivation();
    void KeyTimerExpired();

    TExtCustomItemSelector* FItemSelector = nullptr;  // owned (component owner)
    Integer FItemIndex = -1;
    Integer FOldItemIndex = -1;
    bool FInternalCall = false;
    String FCurSearch;
    TTimer* FKeyTimer = nullptr;  // owned (component owner)
    std::unique_ptr<TItemAppearance> FItemAppearance;

private:
    void TypedSearch(Word Key);
    // The identities of the own items the selector was last filled with, in its order.
    std::vector<Integer> m_shownIDs;
    const TCollection* m_shownFrom = nullptr;
    // Page Up and Down: refilled when the selector's count differs from the own items.
    void PageStep(Integer Direction);
};

}  // namespace gw
