// The grid's drop-down in-place editors: the keys, characters, changes and focus they share, the
// value each loads and gives back, their making for a grid and their registration.
#include "dropdown/grid_drop_down_editors.h"

#include "dropdown/drop_down_form.h"
#include "dropdown/grid_drop_down_cell_editors.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/number_utils.h"
#include "grid/interaction/cell_editor_owner.h"
#include "grid/interaction/drop_down_editor_access.h"
#include "grid/interaction/editor_grid_access.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

using Access = TSpecialEditorAccess;
using DropAccess = TDropDownEditorAccess;

// The keys every editor acts on itself; Alt+Down opens the pop-up through the control.
bool InFullSet(Word Key, TShiftState Shift)
{
    switch (Key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_UP: return true;
    case VK_DOWN: return !(Shift & ssAlt);
    default: return false;
    }
}

// The first item of a grid drop-down whose lookup text is Text (by its CaseSensitive rule), -1
// where none is.
Integer ItemShowing(const TCustomExtGridDropDown& Drop, const String& Text)
{
    const auto& items = *Drop.Items();
    for (Integer i = 0; i < items.Count(); ++i) {
        const String shown = items.Items(i)->TextOf(Drop.LookupColumn);
        if (Drop.CaseSensitive ? shown == Text : AnsiCompareText(shown, Text) == 0) return i;
    }
    return -1;
}

}  // namespace

// ---- what the nine share -----------------------------------------------------------------------

template <class TBase>
TGridDropDownEditor<TBase>::TGridDropDownEditor(TComponent* AOwner, const String& Name)
    : TBase(AOwner), FGrid(OwningGrid(AOwner, Name))
{
    if (TDropDownForm* popUp = TBase::DropDownForm()) m_popUpWantsTab = popUp->WantTab;
}

template <class TBase>
void TGridDropDownEditor<TBase>::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_WANTSPECIALKEY: WantSpecialKey(Message); return;
    case WM_SETFOCUS: FocusGained(Message); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: EditingKeyFirst(Message); return;
    default: TBase::Dispatch(Message); return;
    }
}

// The editing keys are the editor's before the control's own key handling steps its choice or
// closes its pop-up; End while closed is the control's (the caret to the end).
template <class TBase>
void TGridDropDownEditor<TBase>::EditingKeyFirst(TMessage& Message)
{
    const TShiftState shift = TWMKey(Message).Shift();
    Word key = Word(Message.WParam);
    if (HandlesKey(key, shift) && !(key == VK_END && !TBase::DroppedDown())) {
        KeyDown(key, shift);
        Message.WParam = key;
        if (key == 0) return;
    }
    TBase::Dispatch(Message);
}

template <class TBase>
void TGridDropDownEditor<TBase>::TakeBars(const THeaderAppearance& Header, const TFooterAppearance& Footer)
{
    TBase::SetDropDownHeader(const_cast<THeaderAppearance*>(&Header));
    TBase::SetDropDownFooter(const_cast<TFooterAppearance*>(&Footer));
}

template <class TBase>
void TGridDropDownEditor<TBase>::SetBarRelays(std::function<void(Integer)> Header, std::function<void(Integer)> Footer)
{
    TBase::OnDropDownHeaderButtonClick = [Header](TObject*, Integer Button) { Header(Button); };
    TBase::OnDropDownFooterButtonClick = [Footer](TObject*, Integer Button) { Footer(Button); };
}

template <class TBase>
void TGridDropDownEditor<TBase>::Change()
{
    TBase::Change();
    if (FGrid && FGrid->OnEditChange) FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->GetRowEx(), TBase::Text());
}

// The key is read before the control answers: its own answer to Esc clears the message's key.
template <class TBase>
void TGridDropDownEditor<TBase>::WantSpecialKey(TMessage& Message)
{
    const Word key = Word(Message.WParam);
    TBase::Dispatch(Message);
    if (key == VK_TAB && Access::EditorWantsTab(*FGrid)) Message.Result = 1;
    if ((key == VK_RETURN || key == VK_ESCAPE) && ClaimsEnterAndEsc()) Message.Result = 1;
}

// A click that opened the edit puts the caret on the character under the pointer, once.
template <class TBase>
void TGridDropDownEditor<TBase>::FocusGained(TMessage& Message)
{
    TBase::Dispatch(Message);
    if (!CaretUnderClick() || !DropAccess::OpenedByClick(*FGrid)) return;
    const TPoint p = TBase::ScreenToClient(GetCursorPos());
    if (p.X < 0 || p.X > TBase::Width() || p.Y < 0 || p.Y > TBase::Height()) return;
    const LRESULT at = TBase::Perform(EM_CHARFROMPOS, 0, PointToLParam(p));
    if (at == -1) return;
    TBase::SetSelStart(Integer(at & 0xFFFF));
    TBase::SetSelLength(0);
    DropAccess::ClearOpenedByClick(*FGrid);
}

template <class TBase>
void TGridDropDownEditor<TBase>::KeyPress(Char& Key)
{
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(this, Key);
    if (Key == VK_ESCAPE || Key == VK_RETURN || Key == VK_TAB) {
        Key = 0;
        return;
    }
    TBase::KeyPress(Key);
}

template <class TBase>
bool TGridDropDownEditor<TBase>::HandlesKey(Word Key, TShiftState Shift) const
{
    return InFullSet(Key, Shift);
}

template <class TBase>
TDropDownEditorValue TGridDropDownEditor<TBase>::TakeValue()
{
    if (TBase::NothingEntered()) return {};
    return {TBase::Text()};
}

// A key that ends the edit: the value into the cell and validated. A refusal keeps the editor open with
// the validator's text selected and the grid where it is.
template <class TBase>
bool TGridDropDownEditor<TBase>::CommitKey(Word& Key)
{
    BeforeCommit();
    if (!Access::Commit(*FGrid, TakeValue().Text)) {
        TBase::SetText(Access::ValidatedText(*FGrid));
        TBase::SelectAll();
        TBase::Invalidate();
        Key = 0;
        Access::SetNoAutoAdvance(*FGrid);
        return false;
    }
    TBase::SetText(Access::CurrentCell(*FGrid));
    return true;
}

// Tab while the grid wants it: validated as Enter is (a refusal leaves the caret at the end);
// then with goTabs on to the next cell at once, else by a Tab the grid hears after this key.
template <class TBase>
bool TGridDropDownEditor<TBase>::TabKey(Word& Key, TShiftState Shift)
{
    BeforeCommit();
    if (!Access::Commit(*FGrid, TakeValue().Text)) {
        TBase::SetText(Access::ValidatedText(*FGrid));
        TBase::SetSelStart(Integer(TBase::EditText().size()));
        TBase::Invalidate();
        Key = 0;
        return false;
    }
    TBase::SetText(Access::CurrentCell(*FGrid));
    if (FGrid->Options() & goTabs) {
        FGrid->HideInplaceEdit();
        Access::TabToNextCell(*FGrid, Shift);
        Key = 0;
        return false;
    }
    PostMessage(FGrid->Handle(), WM_KEYDOWN, VK_TAB, 0);
    return true;
}

template <class TBase>
void TGridDropDownEditor<TBase>::KeyDown(Word& Key, TShiftState Shift)
{
    if (!HandlesKey(Key, Shift)) {
        TBase::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        // The edit is dropped: the close stores the text the cell had when it began.
        TBase::SetText(FGrid->OriginalCellValue());
        DropAccess::HideCancelled(*FGrid);
        Access::FocusGrid(*FGrid);
        Key = 0;
        return;
    }
    // With the pop-up open every other key here ends the edit, unless its validation refuses.
    // The pop-up closes with its choice first, as Enter in it would: the commit validates what
    // the cell will hold, and a refused choice stays in the editor as any refused value does.
    const bool popUpOpen = TBase::DroppedDown();
    if (popUpOpen && Key == VK_RETURN) TakeHotChoice();
    if (popUpOpen) ClosePopUp(false);
    // Every key that ends the edit judges the value first (Tab below, where the grid wants it);
    // End with the pop-up closed only moves the caret.
    if (Key != VK_TAB && (popUpOpen || Key != VK_END) && !CommitKey(Key)) return;
    if (Key == VK_TAB && Access::EditorWantsTab(*FGrid) && !TabKey(Key, Shift)) return;
    if (popUpOpen) {
        FGrid->HideInplaceEdit();
        if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) Key = 0;
    } else if (Key == VK_END) {
        TBase::KeyDown(Key, Shift);
        return;
    }
    FGrid->DoneInplaceEdit(Key, Shift);
    const TNavigation& nav = *FGrid->Navigation();
    if (nav.AdvanceOnEnter && nav.AdvanceAutoEdit) FGrid->ShowInplaceEdit();
    Key = 0;
    TBase::KeyDown(Key, Shift);
}

// While the grid wants Tab it is the editor's in the open pop-up too: it commits and moves on
// instead of moving the focus inside the pop-up.
template <class TBase>
void TGridDropDownEditor<TBase>::BeforeDropDown()
{
    TBase::BeforeDropDown();
    if (TDropDownForm* popUp = TBase::DropDownForm())
        popUp->WantTab = m_popUpWantsTab || Access::EditorWantsTab(*FGrid);
}

template <class TBase>
void TGridDropDownEditor<TBase>::DoExit()
{
    FGrid->HideInplaceEditOnExit();
    TBase::DoExit();
}

template class TGridDropDownEditor<TExtTrackBarDropDown>;
template class TGridDropDownEditor<TExtMemoDropDown>;
template class TGridDropDownEditor<TExtCalculatorDropdown>;
template class TGridDropDownEditor<TExtTimePickerDropDown>;
template class TGridDropDownEditor<TExtDetailDropDown>;
template class TGridDropDownEditor<TExtMultiColumnDropDown>;
template class TGridDropDownEditor<TExtColorPickerDropDown>;
template class TGridDropDownEditor<TExtImagePickerDropDown>;
template class TGridDropDownEditor<TCustomExtGridDropDown>;

// ---- the nine ----------------------------------------------------------------------------------

TGridTrackbarDropDown::TGridTrackbarDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, u"TGridTrackbarDropDown")
{
}

void TGridTrackbarDropDown::LoadValue(const TDropDownCellValue& Value) { SetPosition(LeadingInteger(Value.Text)); }

TDropDownEditorValue TGridTrackbarDropDown::TakeValue()
{
    SettleTypedValue();
    return TGridDropDownEditor::TakeValue();
}

TGridMemoDropDown::TGridMemoDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, u"TGridMemoDropDown") {}

void TGridMemoDropDown::LoadValue(const TDropDownCellValue& Value)
{
    SetText(Value.Text);
    SetSelStart(0);
    SetSelLength(0);
}

TDropDownEditorValue TGridMemoDropDown::TakeValue() { return {MemoText()->Text()}; }

void TGridMemoDropDown::AfterDirectDrop()
{
    SetSelStart(0);
    SetSelLength(0);
}

TGridCalculatorDropDown::TGridCalculatorDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, u"TGridCalculatorDropDown")
{
}

// An operator left pending by the last cell's edit (given up by Esc, say) must not act on this
// cell's number.
void TGridCalculatorDropDown::LoadValue(const TDropDownCellValue& Value)
{
    ResetCalculation();
    SetText(Value.Text);
}

// Enter, Tab, Up and Down complete the calculation before they commit; an edit ended by the focus
// going elsewhere stored the last operand of "12 + 3" instead. A display no operator can read
// stays as it is.
TDropDownEditorValue TGridCalculatorDropDown::TakeValue()
{
    if (PendingOperator() != coNone && DisplayCalculable()) CalcResult();
    return TGridDropDownEditor::TakeValue();
}

TGridTimepickerDropDown::TGridTimepickerDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, u"TGridTimepickerDropDown")
{
}

void TGridTimepickerDropDown::LoadValue(const TDropDownCellValue& Value)
{
    SetText(Value.Text);
    SetEditorEnabled(true);
}

TGridDetailPickerDropDown::TGridDetailPickerDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, u"TGridDetailPickerDropDown")
{
}

void TGridDetailPickerDropDown::LoadValue(const TDropDownCellValue& Value)
{
    SetText(Value.Text);
    SetEditorEnabled(true);
    const Integer index = Items()->IndexOf(Text());
    if (index >= 0) SetItemIndex(index);
}

TGridGridDropDown::TGridGridDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, u"TGridGridDropDown") {}

void TGridGridDropDown::BeforeEditorProp(TColor CellColour)
{
    SetColor(CellColour);
    SetEditorEnabled(true);
}

void TGridGridDropDown::AfterEditorProp()
{
    BeginUpdate();
    EndUpdate();
}

void TGridGridDropDown::LoadValue(const TDropDownCellValue& Value)
{
    SetItemIndex(Value.Text.empty() ? 0 : GetItemIndex(Value.Text));
    SetText(Value.Text);
}

TGridColorDropDown::TGridColorDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, u"TGridColorDropDown") {}

// While the pop-up is open only Tab, Enter and Esc are the editor's: the arrows move in it.
bool TGridColorDropDown::HandlesKey(Word Key, TShiftState Shift) const
{
    if (DroppedDown()) return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE;
    return InFullSet(Key, Shift);
}

void TGridColorDropDown::LoadValue(const TDropDownCellValue& Value) { SetSelectedColor(Value.Colour); }

TDropDownEditorValue TGridColorDropDown::TakeValue() { return {FormatColorValue(), SelectedColor()}; }

TGridImageDropDown::TGridImageDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, u"TGridImageDropDown") {}

void TGridImageDropDown::LoadValue(const TDropDownCellValue& Value)
{
    if (Value.HasImage) {
        SetImages(Value.Images);
        if (ItemCount() == 0) AddImagesFromImageList();
        SetImageIndex(Value.ImageIndex);
    }
    const Integer item = ItemIndex();
    SetText(item >= 0 && item < ItemCount() ? Items()->GetItem(item)->Caption() : String());
}

TDropDownEditorValue TGridImageDropDown::TakeValue() { return {Text(), clNone, ImageIndex()}; }

TGridExtGridDropDown::TGridExtGridDropDown(TComponent* AOwner)
    : TGridDropDownEditor(AOwner, u"TGridExtGridDropDown")
{
}

void TGridExtGridDropDown::BeforeEditorProp(TColor CellColour)
{
    SetColor(CellColour);
    SetEditorEnabled(true);
    GetGrid()->FixedRowAlways = true;
}

void TGridExtGridDropDown::AfterEditorProp()
{
    BeginUpdate();
    EndUpdate();
}

// The cell's item: one whose lookup text is the cell's text comes before the first that only
// begins with it ("Apple" is not "Apple pie", which the pop-up would otherwise mark and its Enter
// store).
void TGridExtGridDropDown::LoadValue(const TDropDownCellValue& Value)
{
    if (UseItems) {
        String found;
        Integer index = Value.Text.empty() ? 0 : ItemShowing(*this, Value.Text);
        if (index < 0 && !FindLookupMatch(Value.Text, found, index)) index = -1;
        SetItemIndex(index);
    }
    SetText(Value.Text);
}

// A text that is the marked entry's already (by the letter-case rule) stays as the cell has it.
void TGridExtGridDropDown::TakeHotChoice()
{
    TExtColGrid* g = GetGrid();
    if (!g || LookupColumn < 0 || g->Row() < g->FixedRows() || g->Row() >= g->RowCount()) return;
    const Integer item = ItemOfRow(g->Row());
    const bool listed = item >= 0 && item < Items()->Count();
    const String marked = !UseItems ? g->Cells(LookupColumn, g->Row())
        : listed                    ? Items()->Items(item)->TextOf(LookupColumn)
                                    : String();
    if ((UseItems && !listed) || (CaseSensitive ? marked == Text() : AnsiCompareText(marked, Text()) == 0)) return;
    g->FConfirmSelection = true;
}

// ---- making them for a grid --------------------------------------------------------------------

namespace {

// The steps every editor's first use shares: a hidden child of the grid, in its style and tones.
template <class TEditor>
TEditor* MadeFor(TExtStringGrid& Grid, const std::function<void(TEditor&)>& Own = {})
{
    auto* editor = new TEditor(&Grid);
    editor->SetParent(&Grid);
    if (Own) Own(*editor);
    editor->SetVisible(false);
    editor->SetComponentStyle(DropAccess::ComponentStyle(Grid));
    editor->SetColorTones(Grid.ColorTones());
    return editor;
}

template <class TEditor>
TEditor* Typed(TExtStringGrid& Grid, TEditorType Type)
{
    return dynamic_cast<TEditor*>(Grid.DropDownEditor(Type));
}

}  // namespace

void RegisterGridDropDownEditors()
{
    const auto editorOn = [](TExtCustomDropDown& E) { E.SetEditorEnabled(true); };
    RegisterDropDownEditor(edTrackbarDropDown,
                           [=](TExtStringGrid& G) { return MadeFor<TGridTrackbarDropDown>(G, editorOn); });
    RegisterDropDownEditor(edMemoDropDown, [](TExtStringGrid& G) {
        return MadeFor<TGridMemoDropDown>(G, [&G](TGridMemoDropDown& E) {
            E.OnChange = [&G](TObject* Sender) { G.MemoDropDownChange(Sender); };
        });
    });
    RegisterDropDownEditor(edCalculatorDropDown,
                           [=](TExtStringGrid& G) { return MadeFor<TGridCalculatorDropDown>(G, editorOn); });
    RegisterDropDownEditor(edTimePickerDropDown, [](TExtStringGrid& G) { return MadeFor<TGridTimepickerDropDown>(G); });
    RegisterDropDownEditor(edDetailDropDown, [](TExtStringGrid& G) { return MadeFor<TGridDetailPickerDropDown>(G); });
    RegisterDropDownEditor(edGridDropDown, [](TExtStringGrid& G) { return MadeFor<TGridGridDropDown>(G); });
    RegisterDropDownEditor(edColorPickerDropDown, [](TExtStringGrid& G) {
        return MadeFor<TGridColorDropDown>(G, [&G](TGridColorDropDown& E) {
            E.AddDefaultColors();
            E.OnSelect = [&G, &E](TObject*) { DropAccess::ColorSelect(G, E.SelectedColor()); };
        });
    });
    RegisterDropDownEditor(edImagePickerDropDown, [](TExtStringGrid& G) {
        return MadeFor<TGridImageDropDown>(G, [&G](TGridImageDropDown& E) {
            E.OnSelect = [&G, &E](TObject*) { DropAccess::ImageSelect(G, E.ImageIndex()); };
        });
    });
    RegisterDropDownEditor(edExtGridDropDown, [](TExtStringGrid& G) { return MadeFor<TGridExtGridDropDown>(G); });
}

namespace GridEditors {
TGridTrackbarDropDown* TrackbarDropDown(TExtStringGrid& G) { return Typed<TGridTrackbarDropDown>(G, edTrackbarDropDown); }
TGridMemoDropDown* MemoDropDown(TExtStringGrid& G) { return Typed<TGridMemoDropDown>(G, edMemoDropDown); }
TGridCalculatorDropDown* CalculatorDropDown(TExtStringGrid& G)
{
    return Typed<TGridCalculatorDropDown>(G, edCalculatorDropDown);
}
TGridTimepickerDropDown* TimePickerDropDown(TExtStringGrid& G)
{
    return Typed<TGridTimepickerDropDown>(G, edTimePickerDropDown);
}
TGridDetailPickerDropDown* DetailPickerDropDown(TExtStringGrid& G)
{
    return Typed<TGridDetailPickerDropDown>(G, edDetailDropDown);
}
TGridGridDropDown* GridDropDown(TExtStringGrid& G) { return Typed<TGridGridDropDown>(G, edGridDropDown); }
TGridColorDropDown* ColorPickerDropDown(TExtStringGrid& G) { return Typed<TGridColorDropDown>(G, edColorPickerDropDown); }
TGridImageDropDown* ImagePickerDropDown(TExtStringGrid& G) { return Typed<TGridImageDropDown>(G, edImagePickerDropDown); }
TGridExtGridDropDown* ExtGridDropDown(TExtStringGrid& G) { return Typed<TGridExtGridDropDown>(G, edExtGridDropDown); }
}  // namespace GridEditors

}  // namespace gw
