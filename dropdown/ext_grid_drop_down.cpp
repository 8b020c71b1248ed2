// TCustomExtGridDropDown: construction, the settings, the entry and its text, opening (filling the
// grid), sizing, choosing a row, sorting and the colour presets.
#include "dropdown/ext_grid_drop_down.h"

#include "grid/model/sort_settings.h"

#include "platform/runtime/scope.h"

#include <algorithm>
#include <unordered_set>

namespace gw {

using namespace ExtGridDropDown;

TCustomExtGridDropDown::TCustomExtGridDropDown(TComponent* AOwner) : TGridDropDownBase(AOwner)
{
    HeightAllowance = 4;
    StepKeysClearLookup = true;
    FDesignTime =
        (ComponentState() & csDesigning) != 0 && AOwner && (AOwner->ComponentState() & (csReading | csLoading)) == 0;
    // The base's construction ran its own hooks: the grid and this class's presets come now.
    if (!(ComponentState() & csDesigning)) CreateDropDownForm();
    SetDropDownHeight(200);
    FItems = CreateItems(this);
    FItems->WatchChanges([this] { ItemsChanged(); });
    FColumns = std::make_unique<TDropDownColumns>(this);
    FSearchFooter = std::make_unique<TSearchFooter>(this, FDesignTime);
    FBands = std::make_unique<TBands>();
    FNavigation = std::make_unique<TNavigation>();
    FNavigation->HomeEndKey = heFirstLastRow;
    FMouseActions = std::make_unique<TMouseActions>(this);
    SetComponentStyle(tsOffice2007Luna);
    LineColor = TColor(0xC0C0C0);
    SetSelectionColorStyle(scOffice2007);
    // After the presets, which colour the pop-up by the style.
    DropDownColor = clWhite;
    if (FDesignTime) {
        FColumns->Clear();
        for (int i = 0; i < 3; ++i) FColumns->Add();
    }
}

TCustomExtGridDropDown::~TCustomExtGridDropDown()
{
    if (FExtColGrid) FExtColGrid->SetDropDown(nullptr);
}

std::unique_ptr<TCustomExtGridDropDown::TDropDownItems> TCustomExtGridDropDown::CreateItems(TPersistent* AOwner)
{
    return std::make_unique<TDropDownItems>(AOwner);
}

Integer TCustomExtGridDropDown::GetVersionNr() const { return (6 << 24) | (0 << 16) | (1 << 8) | 1; }

void TCustomExtGridDropDown::Loaded()
{
    TGridDropDownBase::Loaded();
    UpdateLookupItems();
    if (FExtColGrid) FExtColGrid->FillFromItems();
}

void TCustomExtGridDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TGridDropDownBase::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FGridImages) {
        FGridImages = nullptr;
        if (FExtColGrid) FExtColGrid->GridImages = nullptr;
    }
    if (AComponent == FExtColGrid) FExtColGrid = nullptr;
}

void TCustomExtGridDropDown::SetGridImages(TCustomImageList* Value)
{
    if (FGridImages) FGridImages->RemoveFreeNotification(this);
    FGridImages = Value;
    if (FGridImages) FGridImages->FreeNotification(this);
    if (FExtColGrid) FExtColGrid->GridImages = Value;
}

void TCustomExtGridDropDown::SetStyle(TDropDownStyle Value)
{
    FStyle = Value;
    SetEditorEnabled(Value == dsDropDown);
}

// --- the entry ----------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::SetItemIndex(Integer Value)
{
    if (UseItems) {
        if (Value >= FItems->Count()) return;
        FItemIndex = Value;
        const bool item = Value >= 0 && LookupColumn >= 0;
        WriteText(item ? FItems->Items(Value)->TextOf(LookupColumn) : String(), false);
        return;
    }
    if (!FExtColGrid) {
        FItemIndex = Value;
        return;
    }
    // Entry k is the k-th row below the fixed rows, however many the program gave the grid: the
    // last entry is the last row, never the one past it.
    const Integer fixed = FExtColGrid->FixedRows();
    if (Value == FItemIndex || Value >= FExtColGrid->RowCount() - fixed) return;
    FItemIndex = Value;
    WriteText(Value >= 0 ? FExtColGrid->Cells(LookupColumn, Value + fixed) : String(), false);
}

Integer TCustomExtGridDropDown::ItemOfRow(Integer ARow) const
{
    if (!FExtColGrid || ARow >= FExtColGrid->RowCount() || ARow < 0) return ARow;
    // A row whose item the program has taken away since shows no item.
    const Integer id = FExtColGrid->IDOfRow(ARow);
    const TCollectionItem* item = id >= 0 ? FItems->FindItemID(id) : nullptr;
    return item ? item->Index() : -1;
}

Integer TCustomExtGridDropDown::RowOfItem(Integer AItem) const
{
    // An item the grid shows no row for has no row: answering the entry instead would hand an
    // item index to callers that move the grid to it, selecting a row showing another item.
    if (AItem < 0 || AItem >= FItems->Count() || !FExtColGrid) return -1;
    return FExtColGrid->RowOfID(FItems->Items(AItem)->ID());
}

std::vector<bool> TCustomExtGridDropDown::ItemsWithRows() const
{
    std::vector<bool> shown(std::size_t(FItems->Count()), false);
    if (!FExtColGrid) return shown;
    // The rows' identities gathered once: looking each row's item up would be quadratic.
    std::unordered_set<Integer> ids;
    for (Integer r = FExtColGrid->FixedRows(); r < FExtColGrid->RowCount(); ++r) ids.insert(FExtColGrid->IDOfRow(r));
    for (Integer i = 0; i < FItems->Count(); ++i) shown[std::size_t(i)] = ids.contains(FItems->Items(i)->ID());
    return shown;
}

// --- the pop-up grid ----------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::CreateDropDownForm()
{
    TGridDropDownBase::CreateDropDownForm();
    if (!DropDownForm()) return;
    if (!FExtColGrid) {
        FExtColGrid = new TExtColGrid(this);
        FExtColGrid->SetParent(DropDownForm());
    }
    TExtColGrid& g = *FExtColGrid;
    g.SetDropDown(this);
    g.SetBounds(0, 0, g.Width(), 180);
    g.SetColor(DropDownColor);
    g.DoubleBuffered = true;
    g.Navigation()->HomeEndKey = heFirstLastRow;
}

void TCustomExtGridDropDown::PlaceDropDownControl()
{
    SetControl(FExtColGrid);
    SetFocusControl(FExtColGrid);
    TGridDropDownBase::PlaceDropDownControl();
}

void TCustomExtGridDropDown::BeforeDropDown()
{
    TExtColGrid& g = *FExtColGrid;
    DropDownForm()->CancelOnDeActivate = false;
    g.ApplyDropDownSettings(this);
    g.SetColor(DropDownColor);
    g.SortSettings()->SetShow(Sorting != gsNone);
    g.SortSettings()->IndexShow = Sorting == gsMultiColumn;
    FBalloonInit = false;
    ConnectGridEvents();
    g.SearchFooter()->Assign(FSearchFooter.get());
    g.MouseActions()->Assign(FMouseActions.get());
    g.Navigation()->Assign(FNavigation.get());
    g.Bands()->Assign(FBands.get());
    TGridOptions options = g.Options() | goThumbTracking;
    options = RowSelect ? options | goRowSelect : options & ~TGridOptions(goRowSelect);
    options = GridEditable ? options | goEditing : options & ~TGridOptions(goEditing);
    g.SetOptions(options);
    g.GridImages = FGridImages;
    g.OnCanSort = [this](TObject*, Integer, bool&) { GridBeforeSort(); };
    g.OnClickSort = [this](TObject*, Integer) { GridAfterSort(); };
    g.OnSelectCell = [this](TObject*, Integer ACol, Integer ARow, bool&) { GridSelectCell(ACol, ARow); };
    g.SetComponentStyle(GetComponentStyle());
    if (UseItems) {
        const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
        TGridDropDownBase::BeforeDropDown();
        if (watch.Freed()) return;
        g.SetRowCount(FItems->Count() + 1);
        g.SetFixedRows(1);
        g.FillFromItems();
        // An entry whose item the program has taken away since has no row: nothing is chosen.
        const Integer r = RowOfItem(FItemIndex);
        if (r >= g.FixedRows() && r < g.RowCount()) PlaceOpeningRow(r, true);
        m_showsItems = true;
    } else {
        String found;
        Integer row = -1;
        // A grid of the header row alone has no row to choose.
        if (!FindLookupMatch(Text(), found, row)) row = g.FixedRows();
        if (row < g.RowCount()) PlaceOpeningRow(row, false);
    }
    if (g.SortSettings()->Column >= 0 && g.SortSettings()->Show()) g.QSort();
    RememberOpening();
    if (!UseItems) TGridDropDownBase::BeforeDropDown();
}

// The grid opens on the entry's row, or on its first row where the text names no entry: a place
// to start from, no choice. The entry and the text (typed ones too) stay until the user moves,
// so that a cancel gives them back.
void TCustomExtGridDropDown::PlaceOpeningRow(Integer ARow, bool Notify)
{
    TTemporaryChange placing(m_following, true);
    if (Notify)
        FExtColGrid->SetRowEx(ARow);
    else
        FExtColGrid->SetRow(ARow);
}

void TCustomExtGridDropDown::DoShowDropDown()
{
    const TFreeWatch watch(*this);  // OnDropDown may free it
    TGridDropDownBase::DoShowDropDown();
    if (watch.Freed() || !FExtColGrid) return;
    TExtColGrid& g = *FExtColGrid;
    if (!UseItems)
        while (FColumns->Count() < g.ColCount()) FColumns->Add();
    if (DroppedDown()) SizeColumnsToDropDown();
    ScrollToCurrentRow();
    FSelRow = g.Row();
    // An opening refused by OnDropDown shows nothing: the grid need not follow the items.
    if (!DroppedDown()) {
        m_showsItems = false;
        return;
    }
    g.SetTabStop(true);
    if (g.CanFocus()) g.SetFocus();
}

// The rows shown are TopRow to TopRow + VisibleRowCount - 1: the row right below them is out of
// view as much as any further one.
void TCustomExtGridDropDown::ScrollToCurrentRow()
{
    TExtColGrid& g = *FExtColGrid;
    if (g.VisibleRowCount() + g.FixedRows() >= g.RowCount()) return;
    if (g.Row() >= g.TopRow() + g.VisibleRowCount()) g.SetTopRow(g.Row());
    if (g.Row() < g.TopRow()) g.SetTopRow(g.Row());
}

void TCustomExtGridDropDown::ItemsChanged()
{
    if (!m_showsItems || !UseItems || !FExtColGrid) return;
    TExtColGrid& g = *FExtColGrid;
    // Every move of the grid's row below only follows the items: the entry and the text stay.
    TTemporaryChange following(m_following, true);
    const Integer id = g.IDOfRow(g.Row());
    const Integer place = g.Row() - g.FixedRows();
    g.ShowItemsAgain();
    Integer row = g.RowOfID(id);
    if (row < 0) {
        // The current row's item is gone: the row in its place (the last, where it was past them)
        // is shown current, but what the user chose there is not taken for it.
        g.FConfirmSelection = false;
        if (const Integer rows = g.RowCount() - g.FixedRows(); rows > 0)
            row = std::clamp(place, 0, rows - 1) + g.FixedRows();
    }
    if (row >= g.FixedRows() && row < g.RowCount()) g.SetRow(row);
    FSelRow = g.Row();
    ScrollToCurrentRow();
}

// --- sizing ----------------------------------------------------------------------------------------------------------

Integer TCustomExtGridDropDown::NeededGridWidth() const { return FExtColGrid ? FExtColGrid->GetNeededWidth() : 0; }

// --- choosing a row ------------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::GridSelectCell(Integer, Integer ARow)
{
    FSelRow = ARow;
    if (FExtColGrid->FMouseWheelSelection || m_following) return;
    if (UseItems) {
        SetItemIndex(ItemOfRow(ARow));
    } else {
        WriteText(FExtColGrid->Cells(LookupColumn, ARow), false);
        FItemIndex = ARow - FExtColGrid->FixedRows();
    }
}

void TCustomExtGridDropDown::GridSelect()
{
    TExtColGrid& g = *FExtColGrid;
    if (g.FConfirmSelection && IsEntryRow(g.Row())) SetItemIndex(UseItems ? ItemOfRow(g.Row()) : g.Row() - g.FixedRows());
    if (!GridEditable) HideDropDown(false);
    if (OnSelect) OnSelect(this);
}

void TCustomExtGridDropDown::DoHideDropDown(bool Cancelled)
{
    if (!DropDownForm() || !DropDownForm()->Visible() || !FExtColGrid)
        return TGridDropDownBase::DoHideDropDown(Cancelled);
    TExtColGrid& g = *FExtColGrid;
    m_showsItems = false;
    // The value given back, or the row chosen, may have its handlers free the control.
    const TFreeWatch watch(*this);
    if (Cancelled)
        RestoreOpening();
    else if (g.FConfirmSelection && IsEntryRow(FSelRow))
        SetItemIndex(UseItems ? ItemOfRow(FSelRow) : FSelRow - g.FixedRows());
    if (watch.Freed()) return;
    FOldItemIndex = FItemIndex;
    g.FConfirmSelection = false;
    TGridDropDownBase::DoHideDropDown(Cancelled);
}

// A grid narrowed to no row keeps its fixed row alone, and the row last chosen may be gone: its
// number is then no row (taken as an item, it would choose whichever item has that number).
bool TCustomExtGridDropDown::IsEntryRow(Integer ARow) const
{
    return FExtColGrid && ARow >= FExtColGrid->FixedRows() && ARow < FExtColGrid->RowCount();
}

void TCustomExtGridDropDown::GridBeforeSort() { FTempItemIndex = FItemIndex; }

void TCustomExtGridDropDown::GridAfterSort()
{
    const Integer r = RowOfItem(FTempItemIndex);
    if (r >= 0 && FExtColGrid) FExtColGrid->SetRow(r);
}

void TCustomExtGridDropDown::WithBlockedActivate(const std::function<void()>& Handler)
{
    TTemporaryChange block(DropDownForm()->BlockActivate, true);
    Handler();
}

}  // namespace gw
