// TCustomExtGridDropDown: typing and keys - the type-ahead search and the narrowing of the grid,
// the edit's auto-completion, the stepping operations and the keys typed in the open grid.
#include "dropdown/ext_grid_drop_down.h"

#include "dropdown/grid_drop_down_rules.h"

#include "platform/runtime/strings.h"
#include "platform/ui/message_records.h"

namespace gw {

namespace {

bool IsStepKey(Word Key)
{
    switch (Key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN: return true;
    default: return false;
    }
}

bool AltHeld(TShiftState Shift) { return (Shift & ssAlt) != 0; }

}  // namespace

// --- the lookup -----------------------------------------------------------------------------------------------------

bool TCustomExtGridDropDown::FindLookupMatch(const String& Text, String& Found, Integer& Index) const
{
    Index = -1;
    Found.clear();
    std::optional<Integer> match;
    if (UseItems) {
        // In the open grid only a row can be picked, and the program may have narrowed the grid:
        // an item without a row is passed over (as an empty text, which never matches). An item
        // without a text in the lookup column reads as empty, as everywhere else.
        const bool open = DroppedDown();
        const std::vector<bool> rowed = open ? ItemsWithRows() : std::vector<bool>();
        auto textOf = [&](Integer i) {
            return !open || rowed[std::size_t(i)] ? FItems->Items(i)->TextOf(LookupColumn) : String();
        };
        match = GridDropDownRules::FindPrefix(FItems->Count(), textOf, Text, CaseSensitive);
        if (match) Found = FItems->Items(*match)->TextOf(LookupColumn);
    } else if (FExtColGrid) {
        const Integer fixed = FExtColGrid->FixedRows();
        match = GridDropDownRules::FindPrefix(
            FExtColGrid->RowCount() - fixed, [&](Integer i) { return FExtColGrid->Cells(LookupColumn, fixed + i); },
            Text, CaseSensitive);
        if (match) Found = FExtColGrid->Cells(LookupColumn, *match += fixed);
    }
    if (match) Index = *match;
    return match.has_value();
}

Integer TCustomExtGridDropDown::LookupKey(Char Ch)
{
    // A control character (Enter, Esc, a Ctrl+letter) is no letter of the lookup: kept, it would
    // spoil the search of the letters after it and the tail selected behind them.
    if (LookupMethod == lmNone || (Ch < u' ' && Ch != 8 && Ch != 9)) return -1;
    if (Ch == 8) {
        LookupBackspace();
        return -1;
    }
    if (Ch != 9) FLookupEntry += Ch;
    if (GridDropDownRules::AwaitsSecondHalf(FLookupEntry)) return -1;
    const String key = Trim(FLookupEntry);
    const Integer typed = Integer(FLookupEntry.size());
    // The text written for a match may have OnChange free the control: the key ends there, -1.
    const TFreeWatch watch(*this);
    auto selectTail = [this, typed](const String& Shown) {
        if (FStyle != dsDropDown) return;
        SetSelStart(typed);
        SetSelLength(Integer(Shown.size()) - typed);
    };
    if (LookupMethod == lmNarrowDown) {
        if (!FExtColGrid) return -1;
        TExtColGrid& g = *FExtColGrid;
        if (key.empty()) {
            g.RemoveAllFilters();
        } else {
            g.FixedRowAlways = true;
            g.NarrowDown(key, LookupColumn);
            if (FStyle == dsDropDown && g.FixedRows() < g.RowCount()) {
                const String first = g.Cells(LookupColumn, g.FixedRows());
                WriteText(first, false);
                if (watch.Freed()) return -1;
                selectTail(first);
            }
        }
        return g.FixedRows();
    }
    String found;
    Integer index = -1;
    auto take = [&] {
        FItemIndex = UseItems ? index : index - (FExtColGrid ? FExtColGrid->FixedRows() : 1);
        WriteText(found, false);
    };
    if (FindLookupMatch(key, found, index)) {
        take();
        if (watch.Freed()) return -1;
        selectTail(found);
        return index;
    }
    if (FStyle == dsDropDown) return -1;
    // A list takes no text of its own: the search starts again with the last character alone.
    const String last = Ch == 9 ? String(1, Ch) : GridDropDownRules::LastLetter(FLookupEntry);
    if (FindLookupMatch(last, found, index)) {
        take();
        if (watch.Freed()) return -1;
        FLookupEntry = last;
        return index;
    }
    FLookupEntry.clear();
    return -1;
}

// --- the edit's auto-completion -----------------------------------------------------------------------------------------

// --- keys in the edit -------------------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN: KeyDownMessage(M); return;
    case WM_CHAR: CharMessage(M); return;
    default: TGridDropDownBase::Dispatch(M); return;
    }
}

void TCustomExtGridDropDown::CharMessage(TMessage& M)
{
    const Char ch = Char(TWMChar(M).CharCode);
    const TFreeWatch watch(*this);  // OnChange may free it
    TGridDropDownBase::Dispatch(M);
    if (watch.Freed() || !TakesUserChanges()) return;
    LookupKey(ch);
    if (!watch.Freed() && AutoShowDropDown) ShowDropDown();
}

void TCustomExtGridDropDown::KeyDownMessage(TMessage& M)
{
    const Word key = TWMKey(M).Key;
    if (key == VK_RETURN && FExtColGrid) FExtColGrid->FConfirmSelection = true;
    const TFreeWatch watch(*this);
    TGridDropDownBase::Dispatch(M);
    if (watch.Freed() || !TakesUserChanges() || GetKeyState(VK_MENU) < 0) return;
    StepKey(key);
}

void TCustomExtGridDropDown::StepKey(Word Key)
{
    if (!IsStepKey(Key)) return;
    FLookupEntry.clear();
    const bool list = GetKeyState(VK_SHIFT) >= 0 && FStyle == dsDropDownList;
    switch (Key) {
    case VK_PRIOR: SelectPreviousPage(); return;
    case VK_NEXT: SelectNextPage(); return;
    case VK_END:
        if (list) SelectLast();
        return;
    case VK_HOME:
        if (list) SelectFirst();
        return;
    case VK_UP: SelectPrevious(); return;
    case VK_DOWN: SelectNext(); return;
    default: return;
    }
}

bool TCustomExtGridDropDown::EditingKeyDown(Word& Key, TShiftState Shift)
{
    TExtColGrid* g = FExtColGrid;
    if (!g || !(g->Options() & goEditing) || !g->EditMode() || Key != VK_RETURN || (Shift & ssShift)) return false;
    g->HideInplaceEdit();
    WriteText(g->Cells(LookupColumn, g->Row()), false);
    // With items the row's own item: a sort or a narrowing puts items on other rows.
    FItemIndex = UseItems ? ItemOfRow(g->Row()) : g->Row() - g->FixedRows();
    Key = 0;
    return true;
}

void TCustomExtGridDropDown::EditingKeyUp(Word Key, TShiftState Shift)
{
    TExtColGrid* g = FExtColGrid;
    if (!g || !(g->Options() & goEditing) || !g->EditMode() || Key != VK_RETURN || (Shift & ssShift)) return;
    if (g->Col() == LookupColumn)
        HideDropDown(false);
    else
        g->HideInplaceEdit();
}

void TCustomExtGridDropDown::DoEnter()
{
    TGridDropDownBase::DoEnter();
    if (FExtColGrid) FExtColGrid->RemoveAllFilters();
    FLookupEntry.clear();
}

// --- stepping ------------------------------------------------------------------------------------------------------------

Integer TCustomExtGridDropDown::GetEntryCount() const
{
    if (UseItems) return FItems->Count();
    return FExtColGrid ? FExtColGrid->RowCount() - FExtColGrid->FixedRows() : 0;
}

// The pop-up grid offers its wheel to the pop-up first: that step is the grid's own (it moves
// the grid's row only), not one over the pop-up's bars.
bool TCustomExtGridDropDown::WheelOverGrid() const { return FExtColGrid && FExtColGrid->FMouseWheelSelection; }

// --- keys typed in the open grid --------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::ControlKeyDown(Word& Key, TShiftState Shift)
{
    // The step keys move the grid's selection; the rest (Esc, F4, Alt+arrows) acts on the edit.
    // Enter, which the grid hands on when it edits no cell, closes through the edit taking the
    // row: a choice in the grid as a click is one, and OnSelect tells of it.
    const TFreeWatch watch(*this);
    const bool choice = Key == VK_RETURN && !AltHeld(Shift) && DroppedDown();
    if (!IsStepKey(Key) || AltHeld(Shift)) TGridDropDownBase::ControlKeyDown(Key, Shift);
    if (watch.Freed()) return;
    DoGridKeyDown(this, Key, Shift);
    if (choice && !watch.Freed() && !DroppedDown() && OnSelect) OnSelect(this);
}

void TCustomExtGridDropDown::ControlKeyUp(Word& Key, TShiftState Shift)
{
    if (IsStepKey(Key) && !AltHeld(Shift))
        FLookupEntry.clear();
    else
        TGridDropDownBase::ControlKeyUp(Key, Shift);
    DoGridKeyUp(this, Key, Shift);
}

void TCustomExtGridDropDown::ControlKeyPress(Char& Key)
{
    TExtColGrid* g = FExtColGrid;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (!g || (g->Options() & goEditing) || ((Key == Char(VK_RETURN) || Key == Char(VK_ESCAPE)) && !alt)) {
        FLookupEntry.clear();
    } else {
        const TFreeWatch watch(*this);
        Integer row = LookupKey(Key);
        // Freed by a handler of the choice: whoever handed the key on acts on it no further.
        if (watch.Freed()) {
            Key = 0;
            return;
        }
        if (GridDropDownRules::AwaitsSecondHalf(FLookupEntry)) return DoGridKeyPress(this, Key);
        // An item's row is found by its index (right after a sort or a narrowing too); a
        // narrowing answers a row already.
        if (UseItems && LookupMethod == lmLookup) row = RowOfItem(row);
        if (row >= g->FixedRows() && row < g->RowCount()) {
            if (g->VisibleRowCount() + g->FixedRows() < g->RowCount()) g->SetTopRow(row);
            g->SetRow(row);
            g->SetCol(0);
            g->RepaintRow(row);
        } else {
            FLookupEntry.clear();
        }
    }
    DoGridKeyPress(this, Key);
}

}  // namespace gw
