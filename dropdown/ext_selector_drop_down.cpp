// The selector drop-downs' shared keys, typed search and stepping.
#include "dropdown/ext_selector_drop_down.h"

#include "platform/runtime/scope.h"
#include "platform/ui/system_metrics.h"

#include <algorithm>

namespace gw {

TExtSelectorDropDown::TExtSelectorDropDown(TComponent* AOwner)
    : TExtCustomDropDown(AOwner), FItemAppearance(std::make_unique<TItemAppearance>(this))
{
    FKeyTimer = new TTimer(this);
    FKeyTimer->SetEnabled(false);
    FKeyTimer->SetInterval(500);
    FKeyTimer->OnTimer = [this](TObject*) { KeyTimerExpired(); };
}

TExtSelectorDropDown::~TExtSelectorDropDown() = default;

void TExtSelectorDropDown::CreateItemSelector(TSelectorType Type)
{
    if (!FDropDownForm) return;
    if (!FItemSelector) {
        FItemSelector = new TExtCustomItemSelector(this);
        FItemSelector->SetParent(FDropDownForm);
        FItemSelector->SetSelectorType(Type);
        FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
        FItemSelector->SetTabStop(true);
        FItemSelector->UpdateSelectorPanel();
    }
    FItemSelector->SetColor(DropDownColor);
    FItemSelector->UpdateSelectorPanel();
    SetControl(FItemSelector);
    SetFocusControl(FItemSelector);
}

void TExtSelectorDropDown::DropDownFormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos,
                                                      bool& Handled)
{
    TExtCustomDropDown::DropDownFormMouseWheelDown(Sender, Shift, MousePos, Handled);
    Handled = true;
}

void TExtSelectorDropDown::DropDownFormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)
{
    TExtCustomDropDown::DropDownFormMouseWheelUp(Sender, Shift, MousePos, Handled);
    Handled = true;
}

void TExtSelectorDropDown::UpdateListDropDownSize()
{
    if (!FItemSelector || !FDropDownForm) return TExtCustomDropDown::UpdateDropDownSize();
    FItemSelector->SetAlign(alNone);
    TSize Panel{};
    FItemSelector->GetSelectorPanelSize(Panel);
    // The pop-up's border lies inside its client area, around the aligned selector: without room
    // for it the selector would show a horizontal scroll bar over its last row.
    if (DropDownWidth() < 1) FItemSelector->SetWidth(Panel.cx + 2 * DropDownBorderWidth);
    if (DropDownHeight() < 1) FItemSelector->SetHeight(Panel.cy);
    TExtCustomDropDown::UpdateDropDownSize();
    if (FItemSelector->VertScrollBar()->IsScrollBarVisible())
        FDropDownForm->SetWidth(FDropDownForm->Width() + GetSystemMetrics(SM_CXVSCROLL));
}

void TExtSelectorDropDown::PlaceDropDownControl()
{
    TExtCustomDropDown::PlaceDropDownControl();
    if (!FItemSelector || Control() != FItemSelector) return;
    FItemSelector->VertScrollBar()->SetPosition(0);
    FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
}

void TExtSelectorDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    TExtCustomDropDown::SetSelectionColorStyle(Value);
    if (FItemSelector) FItemSelector->ItemAppearance()->SetColorStyle(Value);
}

void TExtSelectorDropDown::SetComponentStyle(TZEQStyle AStyle)
{
    TExtCustomDropDown::SetComponentStyle(AStyle);
    // The base's construction calls this before the appearance exists.
    if (FItemAppearance) ApplyItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

void TExtSelectorDropDown::SelectFirst()
{
    if (ItemCount() > 0) SetItemIndex(0);
}

void TExtSelectorDropDown::SelectLast()
{
    if (ItemCount() > 0) SetItemIndex(ItemCount() - 1);
}

void TExtSelectorDropDown::SelectNext()
{
    if (const Integer i = StepTarget(FItemIndex, ItemCount(), 1); i >= 0) SetItemIndex(i);
}

void TExtSelectorDropDown::SelectPrevious()
{
    if (const Integer i = StepTarget(FItemIndex, ItemCount(), -1); i >= 0) SetItemIndex(i);
}

void TExtSelectorDropDown::ConfigureSelector(const TCollection& From, Integer Columns, TItemLayout Layout,
                                             const std::function<void(TSelectorItems&)>& Fill)
{
    m_shownFrom = &From;
    m_shownIDs.clear();
    for (Integer i = 0; i < From.Count(); ++i) m_shownIDs.push_back(From.Items(i)->ID());
    TExtCustomItemSelector& S = *FItemSelector;
    S.OnItemSelect = nullptr;
    S.SetColumns(Columns);
    S.SetImages(Images());
    S.ItemLayout = Layout;
    S.SetColor(DropDownColor);
    S.SetItemAppearance(FItemAppearance.get());
    S.Items()->Clear();
    {
        // Each item's caption or image would arrange the whole panel anew, measuring every
        // caption: a long list took minutes to open. Filled quietly, it is arranged once.
        const TTemporaryChange quiet(S.Items()->OnChange, TNotifyEvent());
        Fill(*S.Items());
    }
    S.UpdateSelectorPanel();
    S.SetItemIndex(FItemIndex);
    S.OnItemSelect = [this](TObject*) { ListItemSelect(); };
    S.SetShowHint(ShowHint());
}

Integer TExtSelectorDropDown::ShownItem(Integer Index) const
{
    if (!DroppedDown() || !m_shownFrom) return Index;
    if (Index < 0 || Index >= Integer(m_shownIDs.size())) return -1;
    const TCollectionItem* Item = m_shownFrom->FindItemID(m_shownIDs[std::size_t(Index)]);
    return Item ? Item->Index() : -1;
}

void TExtSelectorDropDown::HandleWheelDown()
{
    TExtCustomDropDown::HandleWheelDown();
    if (TakesUserChanges()) SelectorWheel(true);
}

void TExtSelectorDropDown::HandleWheelUp()
{
    TExtCustomDropDown::HandleWheelUp();
    if (TakesUserChanges()) SelectorWheel(false);
}

void TExtSelectorDropDown::SelectorWheel(bool Down)
{
    if (!FItemSelector) return;
    if (DroppedDown()) Down ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
    // Closed, the step goes from the entry among the items as they are now: the selector still
    // marks the item of its last opening, which the program may have changed since. Until an
    // opening has prepared the selector the wheel does nothing.
    else if (FItemSelector->Items()->Count() > 0)
        Down ? SelectNext() : SelectPrevious();
}

void TExtSelectorDropDown::SelectInternal(Integer V)
{
    if (!FItemSelector || V < 0 || V >= FItemSelector->Items()->Count()) return;
    const TWatchedChange internal(*this, FInternalCall, true);  // the choice's handlers may free it
    FItemSelector->SetItemIndex(V);
}

void TExtSelectorDropDown::InternalStep(void (TExtCustomItemSelector::*Step)())
{
    if (!FItemSelector) return;
    TTemporaryChange Internal(FInternalCall, true);
    (FItemSelector->*Step)();
}

bool TExtSelectorDropDown::ChooseHotItem()
{
    if (!Enabled() || !DroppedDown() || !FItemSelector || FItemSelector->ItemHot() < 0) return false;
    FItemSelector->SetItemIndex(FItemSelector->ItemHot());
    return true;
}

// Through the setter while the entry's item is there, so the events of a choice fire. Directly when
// the program has taken that item away since: the setter refuses it, and the browsed entry would
// stay; OnSelect then tells the change as a choice would.
void TExtSelectorDropDown::RestoreOpeningEntry()
{
    if (FOldItemIndex < ItemCount()) return SetItemIndex(FOldItemIndex);
    if (FItemIndex == FOldItemIndex) return;
    FItemIndex = FOldItemIndex;
    if (HandleAllocated()) Invalidate();
    if (OnSelect) OnSelect(this);
}

TWatchedChange<bool> TExtSelectorDropDown::KeepChoiceOnDeactivation()
{
    return TWatchedChange<bool>(*this, FDropDownForm->CancelOnDeActivate, false);
}

void TExtSelectorDropDown::PageStep(Integer Direction)
{
    if (!FItemSelector) return;
    if (FItemSelector->Items()->Count() != ItemCount()) ConfigureListSelector();
    const Integer P = FItemSelector->GetVisibleItemCount();
    if (P < 1) return;
    const Integer Last = FItemSelector->Items()->Count() - 1;
    // Closed, the page goes from the entry shown: the selector still marks the item its last
    // opening or page step left, which Up, Down and the program may have moved from since.
    const Integer From = DroppedDown() ? FItemSelector->ItemIndex() : std::min(FItemIndex, ItemCount());
    SelectInternal(std::clamp(From + Direction * P, 0, std::max(0, Last)));
}

Integer TExtSelectorDropDown::VerticalStep() const { return FItemSelector ? FItemSelector->Columns() : 1; }

// The selector's mark, or just past its items where the entry's item and the ones before it were
// taken away: a step back from further out would ask for an item that is gone too.
Integer TExtSelectorDropDown::MarkedItem() const
{
    return FItemSelector ? std::min(FItemSelector->ItemIndex(), FItemSelector->Items()->Count()) : -1;
}

bool TExtSelectorDropDown::SelectorKey(Word Key)
{
    if (!TakesUserChanges()) return false;
    const bool Open = DroppedDown();
    const Integer Current = MarkedItem();
    switch (Key) {
    case VK_PRIOR: PageStep(-1); return true;
    case VK_NEXT: PageStep(1); return true;
    case VK_END:
        if (Open)
            InternalStep(&TExtCustomItemSelector::SelectLast);
        else if (!FClosedHomeEndNeedsEditorOff || !EditorEnabled())
            SelectLast();
        return true;
    case VK_HOME:
        if (Open)
            InternalStep(&TExtCustomItemSelector::SelectFirst);
        else if (!FClosedHomeEndNeedsEditorOff || !EditorEnabled())
            SelectFirst();
        return true;
    case VK_LEFT:
        if (!EditorEnabled() && Open) InternalStep(&TExtCustomItemSelector::SelectPrevious);
        return true;
    case VK_RIGHT:
        if (!EditorEnabled() && Open) InternalStep(&TExtCustomItemSelector::SelectNext);
        return true;
    case VK_UP:
        if (Open)
            SelectInternal(Current < 0 ? 0 : Current - VerticalStep());
        else
            SelectPrevious();
        return true;
    case VK_DOWN:
        if (Open)
            SelectInternal(Current < 0 ? 0 : Current + VerticalStep());
        else
            SelectNext();
        return true;
    default: TypedSearch(Key); return false;
    }
}

void TExtSelectorDropDown::TypedSearch(Word Key)
{
    // Only keys that stand for a character of a caption search: a Shift or an Esc pressed between
    // two letters would otherwise spoil the search text until the timer empties it.
    const bool Character = Key == VK_SPACE || (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z');
    if (!Character || GetKeyState(VK_CONTROL) < 0 || (FSearchNeedsEditorOff && EditorEnabled())) return;
    FCurSearch += Char(Key);
    if (FItemSelector) {
        // Closed, the selector holds the items of its last opening, which the program may have
        // changed since: the item found there would be taken by its number among the items now.
        // Once an opening has filled it, it is filled again from the items as they are.
        if (!DroppedDown() && FItemSelector->Items()->Count() > 0) ConfigureListSelector();
        const TWatchedChange Internal(*this, FInternalCall, true);  // the choice's handlers may free it
        FItemSelector->LookupItem(FCurSearch);
        if (Internal.OwnerFreed()) return;
    }
    if (!FKeyTimer->Enabled()) FKeyTimer->SetEnabled(true);
}

void TExtSelectorDropDown::KeyTimerExpired()
{
    FKeyTimer->SetEnabled(false);
    FCurSearch.clear();
}

}  // namespace gw
