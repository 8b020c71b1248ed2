// TExtMultiColumnDropDown: the settings, the entry and its text, opening and sizing the list,
// choosing a row, typing and keys, and the colour presets.
#include "dropdown/ext_multi_column_drop_down.h"

#include "dropdown/grid_drop_down_rules.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"

#include <algorithm>

namespace gw {

using namespace ExtMultiColumnDropDown;

namespace {

bool IsListKey(Word Key) { return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN; }

}  // namespace

TExtMultiColumnDropDown::TExtMultiColumnDropDown(TComponent* AOwner) : TGridDropDownBase(AOwner)
{
    Office2010Presets = true;
    // The base's construction ran its own hooks: the list and this class's presets come now.
    if (!(ComponentState() & csDesigning)) CreateDropDownForm();
    SetDropDownHeight(200);
    SetComponentStyle(tsOffice2007Luna);
    LineColor = TColor(0xC0C0C0);
    SetSelectionColorStyle(scOffice2007);
    DropDownColor = clWhite;
    FItems->WatchChanges([this] { ItemsChanged(); });
}

TExtMultiColumnDropDown::~TExtMultiColumnDropDown()
{
    if (FExtColGrid) FExtColGrid->SetDropDown(nullptr);
}

void TExtMultiColumnDropDown::Assign(TPersistent* Source)
{
    TGridDropDownBase::Assign(Source);
    const auto* d = dynamic_cast<const TExtMultiColumnDropDown*>(Source);
    if (!d) return;
    CaseSensitive = d->CaseSensitive;
    DropDownAutoWidth = d->DropDownAutoWidth;
    DropDownRowHeight = d->DropDownRowHeight;
    LineColor = d->LineColor;
    FixedLineColor = d->FixedLineColor;
    ColumnSizing = d->ColumnSizing;
    ColumnSizeWithDropDown = d->ColumnSizeWithDropDown;
    FColumns->Assign(d->FColumns.get());
    HeaderColor = d->HeaderColor;
    HeaderColorTo = d->HeaderColorTo;
    HeaderHeight = d->HeaderHeight;
    SetHeaderFont(d->HeaderFont());
    LookupColumn = d->LookupColumn;
    SelectionTextColor = d->SelectionTextColor;
    FItems->Assign(d->FItems.get());
    FItemIndex = d->FItemIndex;
}

void TExtMultiColumnDropDown::Loaded()
{
    TGridDropDownBase::Loaded();
    UpdateLookupItems();
}

// --- the entry --------------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::SetItemIndex(Integer Value)
{
    if (Value >= FItems->Count()) return;
    FItemIndex = Value;
    const bool item = Value >= 0 && LookupColumn >= 0;
    WriteText(item ? FItems->Items(Value)->TextOf(LookupColumn) : String(), false);
}

Integer TExtMultiColumnDropDown::GetItemIndex(const String& Value) const
{
    return FItems->IndexInColumn(LookupColumn, Value);
}

// --- the list -------------------------------------------------------------------------------------------------------

TCustomGrid* TExtMultiColumnDropDown::PopUpGrid() const { return FExtColGrid; }

Integer TExtMultiColumnDropDown::NeededGridWidth() const { return FExtColGrid ? FExtColGrid->GetNeededWidth() : 0; }

void TExtMultiColumnDropDown::CreateDropDownForm()
{
    TGridDropDownBase::CreateDropDownForm();
    if (!DropDownForm()) return;
    if (!FExtColGrid) {
        FExtColGrid = new TExtColGrid(this);
        FExtColGrid->SetParent(DropDownForm());
    }
    FExtColGrid->SetDropDown(this);
    FExtColGrid->SetBounds(0, 0, FExtColGrid->Width(), 180);
    FExtColGrid->SetColor(DropDownColor);
    FExtColGrid->DoubleBuffered = true;
}

void TExtMultiColumnDropDown::PlaceDropDownControl()
{
    SetControl(FExtColGrid);
    SetFocusControl(FExtColGrid);
    TGridDropDownBase::PlaceDropDownControl();
}

void TExtMultiColumnDropDown::BeforeDropDown()
{
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TGridDropDownBase::BeforeDropDown();
    if (watch.Freed()) return;
    DropDownForm()->CancelOnDeActivate = false;
    FShowing = true;
    TExtColGrid& g = *FExtColGrid;
    g.ApplyDropDownSettings(this);
    g.SetOptions(g.Options() | goThumbTracking);
    g.SetColor(DropDownColor);
    g.OnSelectCell = [this](TObject*, Integer, Integer ARow, bool&) { GridSelectCell(ARow); };
    g.OnSelect = [this](TObject*) { GridSelect(); };
    const Integer row = std::max(FItemIndex + 1, g.FixedRows());
    if (row < g.RowCount()) g.SetRow(row);
    RememberRowItems();
    RememberOpening();
}

void TExtMultiColumnDropDown::DoShowDropDown()
{
    const TFreeWatch watch(*this);  // OnDropDown may free it
    TGridDropDownBase::DoShowDropDown();
    if (watch.Freed()) return;
    TExtColGrid& g = *FExtColGrid;
    SizeColumnsToDropDown();
    if (g.RowCount() > 1) {
        // An entry whose item the program has taken away since has no row: the first one then.
        const Integer row = FItemIndex >= 0 ? FItemIndex + 1 : 1;
        g.SetRow(row < g.RowCount() ? row : 1);
        // A row that does not show becomes the last one shown.
        if (g.CellRect(0, g.Row()).TopLeft() == TPoint{0, 0})
            g.SetTopRow(std::max(g.FixedRows(), g.Row() - g.VisibleRowCount() + 1));
    }
    FShowing = false;
}

void TExtMultiColumnDropDown::RememberRowItems()
{
    m_rowItems.clear();
    for (Integer i = 0; i < FItems->Count(); ++i) m_rowItems.push_back(FItems->Items(i)->ID());
}

void TExtMultiColumnDropDown::ItemsChanged()
{
    if (!FExtColGrid || !(DroppedDown() || FShowing)) return;
    TExtColGrid& g = *FExtColGrid;
    // Every move of the list's row below only follows the items: the entry and the text stay.
    TTemporaryChange following(FShowing, true);
    const Integer place = g.Row() - g.FixedRows();
    const Integer id = place >= 0 && place < Integer(m_rowItems.size()) ? m_rowItems[std::size_t(place)] : -1;
    g.SetItemRows(FItems->Count());
    RememberRowItems();
    const auto kept = std::find(m_rowItems.begin(), m_rowItems.end(), id);
    Integer row = kept != m_rowItems.end() ? Integer(kept - m_rowItems.begin()) : place;
    // Where the item is gone, the row in its place is shown current, but what the user chose
    // there is not taken for it.
    if (kept == m_rowItems.end()) g.FConfirmSelection = false;
    if (const Integer rows = g.RowCount() - g.FixedRows(); rows > 0) {
        row = std::clamp(row, 0, rows - 1) + g.FixedRows();
        if (row != g.Row()) g.SetRow(row);
    }
    g.Invalidate();
}

// --- choosing a row ---------------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::GridSelectCell(Integer ARow)
{
    if (!FExtColGrid->FMouseWheelSelection && !FShowing) SetItemIndex(ARow - 1);
}

void TExtMultiColumnDropDown::GridSelect()
{
    if (FExtColGrid->FConfirmSelection) SetItemIndex(FExtColGrid->Row() - 1);
    HideDropDown(false);
    if (OnSelect) OnSelect(this);
}

void TExtMultiColumnDropDown::DoHideDropDown(bool Cancelled)
{
    const bool open = DropDownForm() && DropDownForm()->Visible() && FExtColGrid;
    const TFreeWatch watch(*this);
    TGridDropDownBase::DoHideDropDown(Cancelled);
    if (!open || watch.Freed()) return;
    // The value given back, or the row chosen, may have its handlers free the control.
    if (Cancelled)
        RestoreOpening();
    else if (FExtColGrid->FConfirmSelection)
        SetItemIndex(FExtColGrid->Row() - 1);
    if (watch.Freed()) return;
    FOldItemIndex = FItemIndex;
}

// --- typing ------------------------------------------------------------------------------------------------------------

bool TExtMultiColumnDropDown::FindLookupMatch(const String& Text, String& Found, Integer& Index) const
{
    Index = -1;
    Found.clear();
    if (!FExtColGrid) return false;
    // Item k is picked as row k + FixedRows: an item past the list's rows (the program may have
    // cut them, or added items while it is open) has no row to pick, and the search passes it over.
    const Integer rowed = std::min(FItems->Count(), FExtColGrid->RowCount() - FExtColGrid->FixedRows());
    const auto match = GridDropDownRules::FindPrefix(
        rowed, [this](Integer i) { return FItems->Items(i)->TextOf(LookupColumn); }, Text, CaseSensitive);
    if (!match) return false;
    Index = *match;
    Found = FItems->Items(Index)->TextOf(LookupColumn);
    return true;
}

Integer TExtMultiColumnDropDown::LookupKey(Char Ch)
{
    if (Ch == 8) {
        LookupBackspace();
        return -1;
    }
    if (Ch != 9) FLookupEntry += Ch;
    if (GridDropDownRules::AwaitsSecondHalf(FLookupEntry)) return -1;
    String found;
    Integer index = -1;
    // The text written for a match may have OnChange free the control: the key ends there, -1.
    const TFreeWatch watch(*this);
    if (FindLookupMatch(FLookupEntry, found, index)) {
        const Integer typed = Integer(FLookupEntry.size());
        FItemIndex = index;
        WriteText(found, false);
        if (watch.Freed()) return -1;
        SetSelStart(typed);
        SetSelLength(Integer(found.size()) - typed);
        return index;
    }
    const String last = Ch == 9 ? String(1, Ch) : GridDropDownRules::LastLetter(FLookupEntry);
    if (FindLookupMatch(last, found, index)) {
        FItemIndex = index;
        WriteText(found, false);
        if (watch.Freed()) return -1;
        FLookupEntry = last;
        return index;
    }
    FLookupEntry.clear();
    return -1;
}

// --- keys in the edit --------------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::Dispatch(TMessage& M)
{
    if (M.Msg == WM_KEYDOWN) return KeyDownMessage(M);
    TGridDropDownBase::Dispatch(M);
}

void TExtMultiColumnDropDown::KeyDownMessage(TMessage& M)
{
    const TFreeWatch watch(*this);
    TGridDropDownBase::Dispatch(M);
    if (watch.Freed() || !TakesUserChanges() || GetKeyState(VK_MENU) < 0) return;
    switch (TWMKey(M).Key) {
    case VK_PRIOR: SelectPreviousPage(); return;
    case VK_NEXT: SelectNextPage(); return;
    case VK_END:
        if (!EditorEnabled()) SelectLast();
        return;
    case VK_HOME:
        if (!EditorEnabled()) SelectFirst();
        return;
    case VK_UP: SelectPrevious(); return;
    case VK_DOWN: SelectNext(); return;
    default: return;
    }
}

// --- keys typed in the open list -----------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::ControlKeyDown(Word& Key, TShiftState Shift)
{
    if (!IsListKey(Key) || (Shift & ssAlt)) TGridDropDownBase::ControlKeyDown(Key, Shift);
}

void TExtMultiColumnDropDown::ControlKeyUp(Word& Key, TShiftState Shift)
{
    if (!IsListKey(Key) || (Shift & ssAlt)) TGridDropDownBase::ControlKeyUp(Key, Shift);
}

void TExtMultiColumnDropDown::ControlKeyPress(Char& Key)
{
    TExtColGrid& g = *FExtColGrid;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ends = (Key == Char(VK_RETURN) || Key == Char(VK_ESCAPE)) && !alt;
    if (!(g.Options() & goEditing) && !ends) {
        const TFreeWatch watch(*this);
        const Integer v = LookupKey(Key);
        // Freed by a handler of the choice: whoever handed the key on acts on it no further.
        if (watch.Freed()) {
            Key = 0;
            return;
        }
        if (GridDropDownRules::AwaitsSecondHalf(FLookupEntry)) return;
        if (v != -1) {
            const Integer row = v + g.FixedRows();
            if (row > g.TopRow() + g.VisibleRowCount() || row < g.TopRow()) g.SetTopRow(row);
            g.SetRow(row);
            g.SetCol(0);
            return;
        }
    }
    FLookupEntry.clear();
}

}  // namespace gw
