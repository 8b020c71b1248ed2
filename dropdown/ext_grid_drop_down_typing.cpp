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

void TCustomExtGridDropDown::UpdateLookupItems()
{
    // With every item removed the list empties: no completion may offer a text that is gone.
    if (FItems->Count() == 0) return FLookupItems->Clear();
    if (LookupColumn < 0) return;
    TUpdateScope<TStringList> update(*FLookupItems);
    FLookupItems->Clear();
    for (Integer i = 0; i < FItems->Count(); ++i) FLookupItems->Add(FItems->Items(i)->TextOf(LookupColumn));
}

bool TCustomExtGridDropDown::FindLookupMatch(const String& Text, String& Found, Integer& Index) const
{
    Index = -1;
    Found.clear();
    std::optional<Integer> match;
    if (UseItems) {
        // An item without a text in the lookup column reads as empty, as everywhere else.
        match = GridDropDownRules::FindPrefix(
            FItems->Count(), [this](Integer i) { return FItems->Items(i)->TextOf(LookupColumn); }, Text, CaseSensitive);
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
    if (LookupMethod == lmNone) return -1;
    if (Ch == 8) {
        if (SelLength() == 0) {
            if (!FLookupEntry.empty()) FLookupEntry.pop_back();
            WriteText(FLookupEntry, false);
        } else {
            String text = EditText();
            text.erase(std::size_t(SelStart()), std::size_t(SelLength()));
            WriteText(text, false);
        }
        SetSelStart(Integer(EditText().size()));
        return -1;
    }
    if (Ch != 9) FLookupEntry += Ch;
    const String key = Trim(FLookupEntry);
    const Integer typed = Integer(FLookupEntry.size());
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
        selectTail(found);
        return index;
    }
    if (FStyle == dsDropDown) return -1;
    // A list takes no text of its own: the search starts again with the last character alone.
    if (FindLookupMatch(String(1, Ch), found, index)) {
        take();
        FLookupEntry = String(1, Ch);
        return index;
    }
    FLookupEntry.clear();
    return -1;
}

// --- the edit's auto-completion -----------------------------------------------------------------------------------------

void TCustomExtGridDropDown::Change()
{
    FItemChange = false;
    TExtCustomDropDown::Change();
    if ((ComponentState() & csDesigning) || !workmode || m_writing) return;
    SetModified(EditText() != FOldValue);
    Complete();
}

void TCustomExtGridDropDown::Complete()
{
    const String text = EditText();
    const auto completion = GridDropDownRules::Complete(*FLookupItems, text, SelStart(), MatchCase);
    if (!completion) return;
    if (completion->Entry >= 0) {
        FItemIndex = completion->Entry;
        FItemIdx = completion->Entry;
        FItemSel = completion->Typed;
        // Only a completion that changes nothing is left for the key's release to finish (the
        // text then takes the entry's own letter case); a rewritten text is complete.
        FItemChange = completion->Text == text;
    }
    WriteText(completion->Text, true);
    SetSelStart(completion->Typed);
    SetSelLength(Integer(completion->Text.size()) - completion->Typed);
}

// --- keys in the edit -------------------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN: KeyDownMessage(M); return;
    case WM_CHAR: CharMessage(M); return;
    default: TExtCustomDropDown::Dispatch(M); return;
    }
}

void TCustomExtGridDropDown::CharMessage(TMessage& M)
{
    const Char ch = Char(TWMChar(M).CharCode);
    TExtCustomDropDown::Dispatch(M);
    LookupKey(ch);
    if (AutoShowDropDown) ShowDropDown();
}

void TCustomExtGridDropDown::KeyDownMessage(TMessage& M)
{
    const Word key = TWMKey(M).Key;
    if (key == VK_RETURN && FExtColGrid) FExtColGrid->FConfirmSelection = true;
    TExtCustomDropDown::Dispatch(M);
    if (!Enabled() || GetKeyState(VK_MENU) < 0) return;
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

void TCustomExtGridDropDown::KeyDown(Word& Key, TShiftState Shift)
{
    TExtColGrid* g = FExtColGrid;
    if (g && (g->Options() & goEditing) && g->EditMode() && Key == VK_RETURN && !(Shift & ssShift)) {
        g->HideInplaceEdit();
        WriteText(g->Cells(LookupColumn, g->Row()), false);
        FItemIndex = g->Row() - g->FixedRows();
        Key = 0;
        return;
    }
    if (!HasLookup()) return TExtCustomDropDown::KeyDown(Key, Shift);
    switch (Key) {
    case VK_BACK:
    case VK_ESCAPE:
    case VK_DELETE: workmode = false; break;
    case VK_RETURN: {
        const Integer index = FLookupItems->IndexOf(EditText());
        if (index >= 0) {
            SetItemIndex(index);
            Change();
        }
        if (ReturnIsTab) {
            PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
            Key = 0;
        }
        break;
    }
    default: workmode = true; break;
    }
    if (Key == VK_ESCAPE || (Key >= VK_PRIOR && Key <= VK_DOWN)) FLookupEntry.clear();
    const bool escape = Key == VK_ESCAPE;
    TExtCustomDropDown::KeyDown(Key, Shift);
    // The entry follows what Esc left in the edit (the value itself is not emptied).
    if (escape) FItemIndex = FLookupItems->IndexOf(EditText());
}

void TCustomExtGridDropDown::KeyPress(Char& Key)
{
    if (Key == Char(VK_RETURN) && ReturnIsTab) {
        Key = 0;
        return;
    }
    TExtCustomDropDown::KeyPress(Key);
}

void TCustomExtGridDropDown::KeyUp(Word& Key, TShiftState Shift)
{
    if (!(Key == VK_RETURN && ReturnIsTab)) TExtCustomDropDown::KeyUp(Key, Shift);
    TExtColGrid* g = FExtColGrid;
    if (g && (g->Options() & goEditing) && g->EditMode() && Key == VK_RETURN && !(Shift & ssShift)) {
        if (g->Col() == LookupColumn)
            HideDropDown(false);
        else
            g->HideInplaceEdit();
    }
    if (!FItemChange) return;
    SetItemIndex(FItemIdx);
    SetSelStart(FItemSel);
    SetSelLength(Integer(EditText().size()) - FItemSel);
    FItemChange = false;
}

void TCustomExtGridDropDown::DoEnter()
{
    TExtCustomDropDown::DoEnter();
    if (FExtColGrid) FExtColGrid->RemoveAllFilters();
    FLookupEntry.clear();
}

// --- stepping ------------------------------------------------------------------------------------------------------------

Integer TCustomExtGridDropDown::GetEntryCount() const
{
    if (UseItems) return FItems->Count();
    return FExtColGrid ? FExtColGrid->RowCount() - FExtColGrid->FixedRows() : 0;
}

void TCustomExtGridDropDown::Step(Integer Kind)
{
    if (const Integer n = GetEntryCount(); n > 0)
        SetItemIndex(GridDropDownRules::SteppedEntry(GridDropDownRules::TStep(Kind), FItemIndex, n));
}

void TCustomExtGridDropDown::SelectFirst() { Step(GridDropDownRules::stFirst); }
void TCustomExtGridDropDown::SelectLast() { Step(GridDropDownRules::stLast); }
void TCustomExtGridDropDown::SelectNext() { Step(GridDropDownRules::stNext); }
void TCustomExtGridDropDown::SelectPrevious() { Step(GridDropDownRules::stPrevious); }
void TCustomExtGridDropDown::SelectNextPage() { Step(GridDropDownRules::stNextPage); }
void TCustomExtGridDropDown::SelectPreviousPage() { Step(GridDropDownRules::stPreviousPage); }

// The pop-up grid offers its wheel to the pop-up first: that step is the grid's own (it moves
// the grid's row only), not one over the pop-up's bars.
bool TCustomExtGridDropDown::WheelOverGrid() const { return FExtColGrid && FExtColGrid->FMouseWheelSelection; }

void TCustomExtGridDropDown::HandleWheelDown()
{
    TExtCustomDropDown::HandleWheelDown();
    if (!WheelOverGrid()) SelectNext();
}

void TCustomExtGridDropDown::HandleWheelUp()
{
    TExtCustomDropDown::HandleWheelUp();
    if (!WheelOverGrid()) SelectPrevious();
}

// --- keys typed in the open grid --------------------------------------------------------------------------------------------

void TCustomExtGridDropDown::ControlKeyDown(Word& Key, TShiftState Shift)
{
    // The step keys move the grid's selection; the rest (Esc, F4, Alt+arrows) acts on the edit.
    if (!IsStepKey(Key) || AltHeld(Shift)) TExtCustomDropDown::ControlKeyDown(Key, Shift);
    DoGridKeyDown(this, Key, Shift);
}

void TCustomExtGridDropDown::ControlKeyUp(Word& Key, TShiftState Shift)
{
    if (IsStepKey(Key) && !AltHeld(Shift))
        FLookupEntry.clear();
    else
        TExtCustomDropDown::ControlKeyUp(Key, Shift);
    DoGridKeyUp(this, Key, Shift);
}

void TCustomExtGridDropDown::ControlKeyPress(Char& Key)
{
    TExtColGrid* g = FExtColGrid;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (!g || (g->Options() & goEditing) || ((Key == Char(VK_RETURN) || Key == Char(VK_ESCAPE)) && !alt)) {
        FLookupEntry.clear();
    } else {
        Integer row = LookupKey(Key);
        // An item's row is found by its index (right after a sort or a narrowing too); a
        // narrowing answers a row already.
        if (UseItems && LookupMethod == lmLookup) row = row >= 0 ? RowOfItem(row) : -1;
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
