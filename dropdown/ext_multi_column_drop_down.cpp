// TExtMultiColumnDropDown: the settings, the entry and its text, opening and sizing the list,
// choosing a row, typing and keys, and the colour presets.
#include "dropdown/ext_multi_column_drop_down.h"

#include "dropdown/grid_drop_down_rules.h"
#include "dropdown/grid_drop_down_styles.h"
#include "dropdown/grid_pop_up_sizing.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/ui/message_records.h"

namespace gw {

using namespace ExtMultiColumnDropDown;

namespace {

bool IsListKey(Word Key) { return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN; }

}  // namespace

TExtMultiColumnDropDown::TExtMultiColumnDropDown(TComponent* AOwner) : TExtCustomDropDown(AOwner)
{
    // The base's construction ran its own hooks: the list and this class's presets come now.
    if (!(ComponentState() & csDesigning)) CreateDropDownForm();
    SetDropDownHeight(200);
    SetComponentStyle(tsOffice2007Luna);
    LineColor = TColor(0xC0C0C0);
    SetSelectionColorStyle(scOffice2007);
    DropDownColor = clWhite;
}

TExtMultiColumnDropDown::~TExtMultiColumnDropDown()
{
    if (FExtColGrid) FExtColGrid->SetDropDown(nullptr);
}

void TExtMultiColumnDropDown::Assign(TPersistent* Source)
{
    TExtCustomDropDown::Assign(Source);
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
    FHeaderFont->Assign(d->FHeaderFont.get());
    LookupColumn = d->LookupColumn;
    SelectionTextColor = d->SelectionTextColor;
    FItems->Assign(d->FItems.get());
    FItemIndex = d->FItemIndex;
}

void TExtMultiColumnDropDown::Loaded()
{
    TExtCustomDropDown::Loaded();
    UpdateLookupItems();
}

// --- the entry --------------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::WriteText(const String& Value, bool Direct)
{
    TTemporaryChange writing(m_writing, true);
    if (Direct)
        SetTextDirect(Value);
    else
        SetText(Value);
    if (!Direct) FOldValue = Value;
}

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

void TExtMultiColumnDropDown::UpdateLookupItems()
{
    if (FItems->Count() == 0) return FLookupItems->Clear();
    if (LookupColumn < 0) return;
    TUpdateScope<TStringList> update(*FLookupItems);
    FLookupItems->Clear();
    for (Integer i = 0; i < FItems->Count(); ++i) FLookupItems->Add(FItems->Items(i)->TextOf(LookupColumn));
}

// --- the list -------------------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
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
    TExtCustomDropDown::PlaceDropDownControl();
}

void TExtMultiColumnDropDown::BeforeDropDown()
{
    TExtCustomDropDown::BeforeDropDown();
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
    FOldItemIndex = FItemIndex;
}

void TExtMultiColumnDropDown::DoShowDropDown()
{
    TExtCustomDropDown::DoShowDropDown();
    TExtColGrid& g = *FExtColGrid;
    SizeColumnsToDropDown();
    if (g.RowCount() > 1) {
        g.SetRow(FItemIndex >= 0 ? FItemIndex + 1 : 1);
        // A row that does not show becomes the last one shown.
        if (g.CellRect(0, g.Row()).TopLeft() == TPoint{0, 0})
            g.SetTopRow(std::max(g.FixedRows(), g.Row() - g.VisibleRowCount() + 1));
    }
    FShowing = false;
}

void TExtMultiColumnDropDown::AdjustDropDownHeight(Integer& Height)
{
    const Integer fixed = GridPopUpSizing::BarsHeight(DropDownForm()) + HeaderHeight + 2;
    Height = GridDropDownRules::WholeRowsHeight(Height, fixed, DropDownRowHeight);
}

void TExtMultiColumnDropDown::UpdateDropDownSize()
{
    TExtCustomDropDown::UpdateDropDownSize();
    if (!DropDownAutoWidth || !DropDownForm() || !FExtColGrid) return;
    GridPopUpSizing::FitPopUpToGrid(*DropDownForm(), *FExtColGrid, FExtColGrid->GetNeededWidth(), DropDownBorderWidth);
}

void TExtMultiColumnDropDown::SizeColumnsToDropDown()
{
    if (ColumnSizeWithDropDown && FExtColGrid && DropDownForm())
        GridPopUpSizing::ScaleColumnsToPopUp(*FExtColGrid, *FColumns, DropDownForm()->Width());
}

void TExtMultiColumnDropDown::DropDownFormSizing()
{
    TExtCustomDropDown::DropDownFormSizing();
    SizeColumnsToDropDown();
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
    TExtCustomDropDown::DoHideDropDown(Cancelled);
    if (!open) return;
    if (Cancelled)
        SetItemIndex(FOldItemIndex);
    else if (FExtColGrid->FConfirmSelection)
        SetItemIndex(FExtColGrid->Row() - 1);
    FOldItemIndex = FItemIndex;
}

// --- typing ------------------------------------------------------------------------------------------------------------

bool TExtMultiColumnDropDown::FindLookupMatch(const String& Text, String& Found, Integer& Index) const
{
    Index = -1;
    Found.clear();
    if (!FExtColGrid) return false;
    const auto match = GridDropDownRules::FindPrefix(
        FItems->Count(), [this](Integer i) { return FItems->Items(i)->TextOf(LookupColumn); }, Text, CaseSensitive);
    if (!match) return false;
    Index = *match;
    Found = FItems->Items(Index)->TextOf(LookupColumn);
    return true;
}

Integer TExtMultiColumnDropDown::LookupKey(Char Ch)
{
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
    String found;
    Integer index = -1;
    if (FindLookupMatch(FLookupEntry, found, index)) {
        const Integer typed = Integer(FLookupEntry.size());
        FItemIndex = index;
        WriteText(found, false);
        SetSelStart(typed);
        SetSelLength(Integer(found.size()) - typed);
        return index;
    }
    if (FindLookupMatch(String(1, Ch), found, index)) {
        FItemIndex = index;
        WriteText(found, false);
        FLookupEntry = String(1, Ch);
        return index;
    }
    FLookupEntry.clear();
    return -1;
}

void TExtMultiColumnDropDown::Change()
{
    FItemChange = false;
    TExtCustomDropDown::Change();
    if ((ComponentState() & csDesigning) || !workmode || m_writing) return;
    const String text = EditText();
    SetModified(text != FOldValue);
    const auto completion = GridDropDownRules::Complete(*FLookupItems, text, SelStart(), MatchCase);
    if (!completion) return;
    if (completion->Entry >= 0) {
        FItemIndex = completion->Entry;
        FItemIdx = completion->Entry;
        FItemSel = completion->Typed;
        FItemChange = completion->Text == text;
    }
    WriteText(completion->Text, true);
    SetSelStart(completion->Typed);
    SetSelLength(Integer(completion->Text.size()) - completion->Typed);
}

// --- keys in the edit --------------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::Dispatch(TMessage& M)
{
    if (M.Msg == WM_KEYDOWN) return KeyDownMessage(M);
    TExtCustomDropDown::Dispatch(M);
}

void TExtMultiColumnDropDown::KeyDownMessage(TMessage& M)
{
    TExtCustomDropDown::Dispatch(M);
    if (!Enabled() || GetKeyState(VK_MENU) < 0) return;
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

void TExtMultiColumnDropDown::KeyDown(Word& Key, TShiftState Shift)
{
    if (LookupColumn < 0 || FItems->Count() == 0) return TExtCustomDropDown::KeyDown(Key, Shift);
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
    const bool escape = Key == VK_ESCAPE;
    TExtCustomDropDown::KeyDown(Key, Shift);
    if (escape) FItemIndex = FLookupItems->IndexOf(EditText());
}

void TExtMultiColumnDropDown::KeyPress(Char& Key)
{
    if (Key == Char(VK_RETURN) && ReturnIsTab) {
        Key = 0;
        return;
    }
    TExtCustomDropDown::KeyPress(Key);
}

void TExtMultiColumnDropDown::KeyUp(Word& Key, TShiftState Shift)
{
    if (!(Key == VK_RETURN && ReturnIsTab)) TExtCustomDropDown::KeyUp(Key, Shift);
    if (!FItemChange) return;
    SetItemIndex(FItemIdx);
    SetSelStart(FItemSel);
    SetSelLength(Integer(EditText().size()) - FItemSel);
    FItemChange = false;
}

// --- stepping and the wheel -------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::Step(Integer Kind)
{
    if (const Integer n = FItems->Count(); n > 0)
        SetItemIndex(GridDropDownRules::SteppedEntry(GridDropDownRules::TStep(Kind), FItemIndex, n));
}

void TExtMultiColumnDropDown::SelectFirst() { Step(GridDropDownRules::stFirst); }
void TExtMultiColumnDropDown::SelectLast() { Step(GridDropDownRules::stLast); }
void TExtMultiColumnDropDown::SelectNext() { Step(GridDropDownRules::stNext); }
void TExtMultiColumnDropDown::SelectPrevious() { Step(GridDropDownRules::stPrevious); }
void TExtMultiColumnDropDown::SelectNextPage() { Step(GridDropDownRules::stNextPage); }
void TExtMultiColumnDropDown::SelectPreviousPage() { Step(GridDropDownRules::stPreviousPage); }

void TExtMultiColumnDropDown::HandleWheelDown()
{
    TExtCustomDropDown::HandleWheelDown();
    SelectNext();
}

void TExtMultiColumnDropDown::HandleWheelUp()
{
    TExtCustomDropDown::HandleWheelUp();
    SelectPrevious();
}

// --- keys typed in the open list -----------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::ControlKeyDown(Word& Key, TShiftState Shift)
{
    if (!IsListKey(Key) || (Shift & ssAlt)) TExtCustomDropDown::ControlKeyDown(Key, Shift);
}

void TExtMultiColumnDropDown::ControlKeyUp(Word& Key, TShiftState Shift)
{
    if (!IsListKey(Key) || (Shift & ssAlt)) TExtCustomDropDown::ControlKeyUp(Key, Shift);
}

void TExtMultiColumnDropDown::ControlKeyPress(Char& Key)
{
    TExtColGrid& g = *FExtColGrid;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ends = (Key == Char(VK_RETURN) || Key == Char(VK_ESCAPE)) && !alt;
    if (!(g.Options() & goEditing) && !ends) {
        const Integer v = LookupKey(Key);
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

// --- colour presets ---------------------------------------------------------------------------------------------------

void TExtMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    if (const auto lines = GridSelectionLineColors(Value)) {
        LineColor = lines->LineColor;
        FixedLineColor = lines->FixedLineColor;
    }
    TExtCustomDropDown::SetSelectionColorStyle(Value);
}

void TExtMultiColumnDropDown::SetComponentStyle(TZEQStyle AStyle)
{
    TExtCustomDropDown::SetComponentStyle(AStyle);
    ApplyGridStylePreset(*this, AStyle, true);
}

}  // namespace gw
