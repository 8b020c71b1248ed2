// TExtMemoDropDown: the memo in the pop-up, the edit text made from the value, the keys typed in
// the open memo and the closing that takes or drops the memo's text.
#include "dropdown/ext_memo_drop_down.h"

#include "grid/foundation/text_placement.h"
#include "platform/graphics/bitmap.h"
#include "platform/runtime/scope.h"
#include "platform/ui/menus.h"

namespace gw {

TExtMemoDropDown::TExtMemoDropDown(TComponent* AOwner) : TExtCustomDropDown(AOwner)
{
    // The base's construction ran its own CreateDropDownForm: the memo comes now.
    if (!(ComponentState() & csDesigning)) CreateDropDownForm();
    FMemoText->OnChange = [this](TObject* Sender) {
        if (!m_valueFromEdit) MemoTextChanged(Sender);
    };
}

TExtMemoDropDown::~TExtMemoDropDown()
{
    FMemoText->OnChange = nullptr;
    if (FMemo) FMemo->OnChange = nullptr;
}

void TExtMemoDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    if (!DropDownForm()) return;
    if (!FMemo) {
        FMemo = new TMemo(this);
        FMemo->SetParent(DropDownForm());
        FMemo->SetBounds(0, 0, FMemo->Width(), 100);
        FMemo->SetBorderStyle(bsNone);
        FMemo->OnChange = [this](TObject* Sender) { MemoChange(Sender); };
    }
    SetControl(FMemo);
    SetFocusControl(FMemo);
}

void TExtMemoDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TExtCustomDropDown::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMemoPopup) FMemoPopup = nullptr;
}

// --- the settings ----------------------------------------------------------------------------------------

void TExtMemoDropDown::SetMemoText(TStrings* Value)
{
    FMemoText->Assign(Value);
    if (FMemo) FMemo->Lines()->Assign(Value);
}

void TExtMemoDropDown::SetMemoPopup(TPopupMenu* Value)
{
    if (FMemoPopup) FMemoPopup->RemoveFreeNotification(this);
    FMemoPopup = Value;
    if (FMemoPopup) FMemoPopup->FreeNotification(this);
}

void TExtMemoDropDown::SetMemoReadOnly(bool Value)
{
    FMemoReadOnly = Value;
    if (FMemo && DroppedDown()) FMemo->SetReadOnly(Value);
}

// --- the edit text ----------------------------------------------------------------------------------------

String TExtMemoDropDown::FittedFirstLine() const
{
    TBitmap measure;
    TCanvas& canvas = *measure.Canvas();
    canvas.Font()->Assign(Font());
    const Integer avail = GetEditRect().Width();
    const String line = FMemoText->Strings(0);
    if (MeasureTextExtent(canvas, line).cx < avail) return FMemoText->Count() > 1 ? line + u"..." : line;
    return FitTextWithEllipsis(canvas, line, avail, true);
}

void TExtMemoDropDown::MemoTextChanged(TObject*)
{
    const String shown = FMemoText->Count() == 0 || EditorEnabled() ? FMemoText->Text() : FittedFirstLine();
    const TWatchedChange internal(*this, FInternalUpdate, true);  // OnChange may free the control
    SetTextDirect(shown);
}

void TExtMemoDropDown::Change()
{
    if (!FInternalUpdate) {
        TTemporaryChange quiet(m_valueFromEdit, true);
        FMemoText->SetText(TCustomMaskEdit::Text());
    }
    TExtCustomDropDown::Change();
}

void TExtMemoDropDown::MemoChange(TObject*)
{
    if (OnMemoChange) OnMemoChange(this);
}

// --- opening and closing ------------------------------------------------------------------------------------

void TExtMemoDropDown::BeforeDropDown()
{
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TExtCustomDropDown::BeforeDropDown();
    if (watch.Freed()) return;
    DropDownForm()->CancelOnDeActivate = false;
    FMemo->SetText(FMemoText->Text());
    FMemo->SetPopupMenu(FMemoPopup);
    FMemo->SetMaxLength(MaxLength());
    FMemo->SetScrollBars(MemoScrollBars);
    FMemo->SetReadOnly(FMemoReadOnly);
    // The pop-up is sized from the memo before the memo fills it: as wide as the edit, 100 high.
    FMemo->SetAlign(alNone);
    FMemo->SetBounds(0, 0, Width(), 100);
}

void TExtMemoDropDown::DoHideDropDown(bool Cancelled)
{
    const bool open = DropDownForm() && DropDownForm()->Visible();
    // The focus coming back to the edit must not reopen the pop-up.
    const TWatchedChange noAutoDrop(*this, AutoDrop, false);
    if (!open) return TExtCustomDropDown::DoHideDropDown(Cancelled);
    if (Cancelled) FMemo->Lines()->Assign(FMemoText.get());
    {
        // The base restores the text it last wrote through SetText on a cancel; the edit text
        // here is made from the value, so that restore must not flow back into the value.
        const TWatchedChange internal(*this, FInternalUpdate, Cancelled);
        TExtCustomDropDown::DoHideDropDown(Cancelled);
    }
    if (Cancelled && !noAutoDrop.OwnerFreed()) MemoTextChanged(FMemoText.get());
}

void TExtMemoDropDown::DropDownFormHide()
{
    // The focus coming back (OnEnter) and the text taken from the memo (OnChange) may have their
    // handlers free the control: the close ends with it.
    const TFreeWatch watch(*this);
    TExtCustomDropDown::DropDownFormHide();
    if (watch.Freed()) return;
    FMemoText->SetText(FMemo->Text());
    if (watch.Freed()) return;
    MemoTextChanged(FMemoText.get());
    if (watch.Freed()) return;
    SetSelStart(0);
    SetSelLength(0);
}

void TExtMemoDropDown::DoEnter()
{
    TExtCustomDropDown::DoEnter();
    if (AutoDrop) DoShowDropDown();
}

// --- keys typed in the open memo ---------------------------------------------------------------------------

namespace {

bool PassesToEdit(Word Key, TShiftState Shift) { return (Shift & ssAlt) != 0 || Key == VK_ESCAPE || Key == VK_F4; }

}  // namespace

void TExtMemoDropDown::ControlKeyDown(Word& Key, TShiftState Shift)
{
    if (PassesToEdit(Key, Shift)) TExtCustomDropDown::ControlKeyDown(Key, Shift);
    if (Key == 'A' && (Shift & ssCtrl) != 0 && FMemo) FMemo->SelectAll();
}

void TExtMemoDropDown::ControlKeyUp(Word& Key, TShiftState Shift)
{
    if (PassesToEdit(Key, Shift)) TExtCustomDropDown::ControlKeyUp(Key, Shift);
}

void TExtMemoDropDown::ControlKeyPress(Char& Key)
{
    if (GetKeyState(VK_MENU) < 0 || Key == Char(VK_ESCAPE)) TExtCustomDropDown::ControlKeyPress(Key);
}

}  // namespace gw
