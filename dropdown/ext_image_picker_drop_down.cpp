// The image picker drop-down: items from an image list or a folder, the picture in the edit and
// the keys and wheel of its pop-up.
#include "dropdown/ext_image_picker_drop_down.h"

#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"
#include "platform/ui/system_metrics.h"

namespace gw {

void TImageItem::Assign(TPersistent* Source)
{
    auto* From = dynamic_cast<TImageItem*>(Source);
    // The cast gives null for a null source as well as for an object of another class, so both end
    // up in the base and Hint is not touched here.
    if (!From) return TPicturedItem::Assign(Source);
    AssignPicture(*From);
    Hint = From->Hint;
}

TExtImagePickerDropDown::TExtImagePickerDropDown(TComponent* AOwner)
    : TExtSelectorDropDown(AOwner), FItems(std::make_unique<TImageItems>(this))
{
    // Virtual calls made while a base constructor runs do not reach this class, so the override
    // that adds the image selector has to be called from here.
    CreateDropDownForm();
    SetEditorEnabled(false);
    DropDownEnabled = true;
    SetCursor(crArrow);
}

TExtImagePickerDropDown::~TExtImagePickerDropDown() = default;

void TExtImagePickerDropDown::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN: KeyDownMessage(Message); return;
    default: TExtSelectorDropDown::Dispatch(Message);
    }
}

void TExtImagePickerDropDown::SetItemIndex(Integer Value)
{
    // Only the upper end is refused: with 3 items, 3 is ignored while -1 passes and clears the
    // choice.
    if (Value == FItemIndex || Value >= FItems->Count()) return;
    FItemIndex = Value;
    if (HandleAllocated()) Invalidate();
    const TFreeWatch watch(*this);  // OnChange may free it
    if (OnChange) OnChange(this);
    if (!watch.Freed() && OnSelect) OnSelect(this);
}

Integer TExtImagePickerDropDown::ImageIndex() const
{
    // The range is checked again because items may have been removed since the index was stored.
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->GetItem(FItemIndex)->ImageIndex() : -1;
}

void TExtImagePickerDropDown::SetImageIndex(Integer Value)
{
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (FItems->GetItem(i)->ImageIndex() == Value) {
            // When several items share the image index, the first one wins.
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TExtImagePickerDropDown::AddImagesFromImageList()
{
    if (!Images()) return;
    for (Integer i = 0; i < Images()->Count(); ++i) FItems->Add()->SetImageIndex(i);
}

void TExtImagePickerDropDown::AddImageFile(const String& FileName, const String& Caption)
{
    TImageItem* Item = FItems->Add();
    try {
        // The picture is loaded before the caption is set, so a file that fails to load leaves its
        // item without a caption too.
        Item->Image()->LoadFromFile(FileName);
        Item->SetCaption(Caption);
    } catch (const Exception&) {
        // A file no picture loader reads (a folder, a metafile, a broken file) stays an empty item.
        Item->Image()->SetGraphic(nullptr);
    }
}

void TExtImagePickerDropDown::AddImagesFromFolder(const String& AFolder, bool SetImageCaption)
{
    // The search yields bare names, so the folder part of the mask goes in front: for
    // C:\Pics\*.bmp, a match a.bmp is loaded from C:\Pics\a.bmp.
    const String Folder = ExtractFilePath(AFolder);
    TSearchRec F;
    for (Integer r = FindFirst(AFolder, faAnyFile, F); r == 0; r = FindNext(F))
        AddImageFile(Folder + F.Name, SetImageCaption ? F.Name : String());
    FindClose(F);
}

void TExtImagePickerDropDown::CreateDropDownForm()
{
    TExtSelectorDropDown::CreateDropDownForm();
    CreateItemSelector(stImage);
}

void TExtImagePickerDropDown::ConfigureListSelector()
{
    ConfigureSelector(*FItems, Columns, Layout, [this](TSelectorItems& Into) {
        for (Integer i = 0; i < FItems->Count(); ++i) {
            const TImageItem& From = *FItems->GetItem(i);
            TSelectorItem* I = Into.Add();
            I->SetCaption(From.Caption());
            I->SetImage(From.Image());
            I->SetImageIndex(From.ImageIndex());
            I->Hint = From.Hint;
        }
    });
}

void TExtImagePickerDropDown::BeforeDropDown()
{
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TExtSelectorDropDown::BeforeDropDown();
    if (watch.Freed()) return;
    if (!FItemSelector) return;
    // The selector is filled again at each opening, which is how changes to the items, Columns or
    // Layout get into it.
    ConfigureListSelector();
    // The selector's event is passed on with this control as sender; without a handler it is
    // reset, so that one set for an earlier opening does not linger.
    if (OnDrawItem)
        FItemSelector->OnDrawItem = [this](TObject*, TCanvas* Canvas, TRect R, Integer Index) {
            OnDrawItem(this, Canvas, R, Index);
        };
    else
        FItemSelector->OnDrawItem = nullptr;
    FOldItemIndex = FItemIndex;
}

void TExtImagePickerDropDown::UpdateDropDownSize()
{
    UpdateListDropDownSize();
}

void TExtImagePickerDropDown::DoHideDropDown(bool Cancelled)
{
    // Read before the base hides the form; afterwards it would no longer tell a real cancel from
    // one on a closed pop-up, which must restore nothing.
    const bool WasOpen = FDropDownForm && FDropDownForm->Visible();
    const TFreeWatch watch(*this);
    TExtSelectorDropDown::DoHideDropDown(Cancelled);
    if (Cancelled && WasOpen && !watch.Freed()) RestoreOpeningEntry();
}

void TExtImagePickerDropDown::ListItemSelect()
{
    const TFreeWatch watch(*this);  // the choice's handlers may free it
    const auto keep = KeepChoiceOnDeactivation();
    // A negative result is skipped, since SetItemIndex would take it as clearing the choice.
    if (const Integer i = ShownItem(FItemSelector->ItemIndex()); i >= 0) SetItemIndex(i);
    if (!watch.Freed() && !FInternalCall) DoHideDropDown(false);
}

void TExtImagePickerDropDown::KeyDownMessage(TMessage& M)
{
    const Word Key = TWMKey(M).Key;
    // The choice Enter makes of the hot item may have its handlers free the control.
    const TFreeWatch watch(*this);
    // An Enter that picks the hot item is used up here and does not reach the base.
    const bool Handled = Enabled() && Key == VK_RETURN && ChooseHotItem();
    if (!Handled && !watch.Freed()) TExtSelectorDropDown::Dispatch(M);
    // A negative key state means Alt is held; such combinations get no selector handling after the
    // base has seen them.
    if (watch.Freed() || !Enabled() || GetKeyState(VK_MENU) < 0) return;
    if (Key == VK_RETURN) {
        if (!Handled && OnSelect) OnSelect(this);
        return;
    }
    SelectorKey(Key);
}

void TExtImagePickerDropDown::DrawEditContent(TCanvas& Canvas)
{
    TExtSelectorDropDown::DrawEditContent(Canvas);
    DrawSelectedImage(Canvas);
}

void TExtImagePickerDropDown::DrawSelectedImage(TCanvas& C)
{
    const TRect R = GetEditRect();
    // A handler replaces the built-in drawing entirely and is called even when nothing is chosen.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, &C, R);
        return;
    }
    if (FItemIndex < 0 || FItemIndex >= FItems->Count()) return;
    const TImageItem& I = *FItems->GetItem(FItemIndex);
    const TGraphic* G = I.Image()->Graphic();
    if (G && !G->Empty()) {
        // The item's own picture goes before the image list. Centring: a 32 wide picture in a 100
        // wide area starting at 4 is drawn at 4 + 68 / 2 = 38; a larger picture gets a negative
        // offset and overhangs both sides.
        C.Draw(R.Left + (R.Width() - G->Width()) / 2, R.Top + (R.Height() - G->Height()) / 2, I.Image()->Graphic());
    } else if (Images() && I.ImageIndex() >= 0) {
        Images()->Draw(&C, R.Left + (R.Width() - Images()->Width()) / 2, R.Top + (R.Height() - Images()->Height()) / 2,
                       I.ImageIndex(), true);
    }
}

}  // namespace gw
