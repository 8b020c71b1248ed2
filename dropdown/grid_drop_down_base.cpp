// TGridDropDownBase: the entry's lookup texts, presets, pop-up sizing, stepping and the edit's
// auto-completion and keys shared by the grid and multi-column drop-downs.
#include "dropdown/grid_drop_down_base.h"

#include "dropdown/grid_drop_down_rules.h"
#include "dropdown/grid_drop_down_styles.h"
#include "dropdown/grid_pop_up_sizing.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"

#include <utility>

namespace gw {

TGridDropDownBase::TGridDropDownBase(TComponent* AOwner) : TExtCustomDropDown(AOwner) {}

// --- the entry's text ------------------------------------------------------------------------------------------

void TGridDropDownBase::WriteText(const String& Value, bool Direct)
{
    const TWatchedChange writing(*this, m_writing, true);  // OnChange may free the control
    if (Direct)
        SetTextDirect(Value);
    else
        SetText(Value);
    if (!Direct && !writing.OwnerFreed()) FOldValue = Value;
}

void TGridDropDownBase::UpdateLookupItems()
{
    const ExtGridDropDown::TDropDownItems& items = EntryItems();
    // With every item removed the list empties: no completion may offer a text that is gone.
    if (items.Count() == 0) return FLookupItems->Clear();
    if (LookupColumn < 0) return;
    TUpdateScope<TStringList> update(*FLookupItems);
    FLookupItems->Clear();
    for (Integer i = 0; i < items.Count(); ++i) FLookupItems->Add(items.Items(i)->TextOf(LookupColumn));
}

void TGridDropDownBase::LookupBackspace()
{
    if (SelLength() == 0) {
        // With no letters typed there is none to take back: the edit's own Backspace has done
        // what it does (nothing at the start), and the value shown is no lookup to be emptied.
        if (FLookupEntry.empty()) return;
        // The last character goes whole: both halves of a surrogate pair.
        if (const std::size_t n = FLookupEntry.size(); n > 0)
            FLookupEntry.erase(InsideSurrogatePair(FLookupEntry, n - 1) ? n - 2 : n - 1);
        WriteText(FLookupEntry, false);
    } else {
        String text = EditText();
        text.erase(std::size_t(SelStart()), std::size_t(SelLength()));
        WriteText(text, false);
    }
    SetSelStart(Integer(EditText().size()));
}

void TGridDropDownBase::RememberOpening()
{
    FOldItemIndex = FItemIndex;
    m_openText = Text();
}

// Not through the entry setter: it refuses an entry whose item the program has taken away since
// (the browsed entry would stay), and it writes no entry's text as empty (a typed text that is
// no entry would be lost).
void TGridDropDownBase::RestoreOpening()
{
    FItemIndex = FOldItemIndex;
    WriteText(m_openText, false);
}

// --- stepping ---------------------------------------------------------------------------------------------------

void TGridDropDownBase::Step(Integer Kind)
{
    if (const Integer n = GetEntryCount(); n > 0)
        SetItemIndex(GridDropDownRules::SteppedEntry(GridDropDownRules::TStep(Kind), FItemIndex, n));
}

void TGridDropDownBase::SelectFirst() { Step(GridDropDownRules::stFirst); }
void TGridDropDownBase::SelectLast() { Step(GridDropDownRules::stLast); }
void TGridDropDownBase::SelectNext() { Step(GridDropDownRules::stNext); }
void TGridDropDownBase::SelectPrevious() { Step(GridDropDownRules::stPrevious); }
void TGridDropDownBase::SelectNextPage() { Step(GridDropDownRules::stNextPage); }
void TGridDropDownBase::SelectPreviousPage() { Step(GridDropDownRules::stPreviousPage); }

void TGridDropDownBase::HandleWheelDown()
{
    TExtCustomDropDown::HandleWheelDown();
    if (!WheelOverGrid() && TakesUserChanges()) SelectNext();
}

void TGridDropDownBase::HandleWheelUp()
{
    TExtCustomDropDown::HandleWheelUp();
    if (!WheelOverGrid() && TakesUserChanges()) SelectPrevious();
}

// --- sizing --------------------------------------------------------------------------------------------------------

void TGridDropDownBase::AdjustDropDownHeight(Integer& Height)
{
    const Integer fixed = GridPopUpSizing::BarsHeight(DropDownForm()) + HeaderHeight + 2;
    Height = GridDropDownRules::WholeRowsHeight(Height, fixed, DropDownRowHeight) + HeightAllowance;
}

void TGridDropDownBase::UpdateDropDownSize()
{
    TExtCustomDropDown::UpdateDropDownSize();
    TCustomGrid* grid = PopUpGrid();
    if (DropDownAutoWidth && DropDownForm() && grid)
        GridPopUpSizing::FitPopUpToGrid(*DropDownForm(), *grid, NeededGridWidth(), DropDownBorderWidth);
}

void TGridDropDownBase::SizeColumnsToDropDown()
{
    TCustomGrid* grid = PopUpGrid();
    if (ColumnSizeWithDropDown && grid && DropDownForm())
        GridPopUpSizing::ScaleColumnsToPopUp(*grid, EntryColumns(), DropDownForm()->Width());
}

void TGridDropDownBase::DropDownFormSizing()
{
    TExtCustomDropDown::DropDownFormSizing();
    SizeColumnsToDropDown();
}

// --- the edit's auto-completion and keys ------------------------------------------------------------------------------

void TGridDropDownBase::Change()
{
    FItemChange = false;
    const TFreeWatch watch(*this);  // OnChange may free it
    TExtCustomDropDown::Change();
    if (watch.Freed() || (ComponentState() & csDesigning) || !workmode || m_writing) return;
    const String text = EditText();
    SetModified(text != FOldValue);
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

void TGridDropDownBase::KeyDown(Word& Key, TShiftState Shift)
{
    if (EditingKeyDown(Key, Shift)) return;
    if (LookupColumn < 0 || EntryItems().Count() == 0) return TExtCustomDropDown::KeyDown(Key, Shift);
    switch (Key) {
    case VK_BACK:
    case VK_ESCAPE:
    case VK_DELETE: workmode = false; break;
    case VK_RETURN: {
        const Integer index = EntryOfText(EditText());
        if (index >= 0) {
            // The choice's handlers may free the control: the key ends with it.
            const TFreeWatch watch(*this);
            const String typed = EditText();
            SetItemIndex(index);
            if (!watch.Freed()) {
                // The entry's text written in its own letter case has raised the change already:
                // the run once more completes the entry without raising it a second time.
                // The completion's handlers may free the control: the handler goes back only to
                // a control that is still there.
                auto handler = EditText() != typed ? std::exchange(OnChange, nullptr) : decltype(OnChange){};
                Change();
                if (handler && !watch.Freed()) OnChange = std::move(handler);
            }
            if (watch.Freed()) {
                Key = 0;
                return;
            }
        }
        if (ReturnIsTab) {
            PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
            Key = 0;
        }
        break;
    }
    default: workmode = true; break;
    }
    if (StepKeysClearLookup && (Key == VK_ESCAPE || (Key >= VK_PRIOR && Key <= VK_DOWN))) FLookupEntry.clear();
    const bool escape = Key == VK_ESCAPE;
    const TFreeWatch watch(*this);
    TExtCustomDropDown::KeyDown(Key, Shift);
    if (watch.Freed()) return;
    // The entry follows what Esc left in the edit (the value itself is not emptied).
    if (escape) FItemIndex = EntryOfText(EditText());
}

Integer TGridDropDownBase::EntryOfText(const String& Text) const
{
    const Integer first = FLookupItems->IndexOf(Text);
    const bool current = first >= 0 && FItemIndex > first && FItemIndex < FLookupItems->Count() &&
                         AnsiCompareText(FLookupItems->Strings(FItemIndex), Text) == 0;
    return current ? FItemIndex : first;
}

void TGridDropDownBase::KeyPress(Char& Key)
{
    if (Key == Char(VK_RETURN) && ReturnIsTab) {
        Key = 0;
        return;
    }
    TExtCustomDropDown::KeyPress(Key);
}

void TGridDropDownBase::KeyUp(Word& Key, TShiftState Shift)
{
    if (!(Key == VK_RETURN && ReturnIsTab)) TExtCustomDropDown::KeyUp(Key, Shift);
    EditingKeyUp(Key, Shift);
    if (!FItemChange) return;
    SetItemIndex(FItemIdx);
    SetSelStart(FItemSel);
    SetSelLength(Integer(EditText().size()) - FItemSel);
    FItemChange = false;
}

// --- colour presets --------------------------------------------------------------------------------------------------

void TGridDropDownBase::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    if (const auto lines = GridSelectionLineColors(Value)) {
        LineColor = lines->LineColor;
        FixedLineColor = lines->FixedLineColor;
    }
    TExtCustomDropDown::SetSelectionColorStyle(Value);
}

void TGridDropDownBase::SetComponentStyle(TZEQStyle AStyle)
{
    TExtCustomDropDown::SetComponentStyle(AStyle);
    ApplyGridStylePreset(*this, AStyle, Office2010Presets);
}

}  // namespace gw
