// TExtImagePickerDropDown: a drop-down whose value is one of a set of pictures (from an image list
// or picture files), shown centred in the edit and chosen from the item selector.
#pragma once

#include "dropdown/ext_selector_drop_down.h"

namespace gw {

class TImageItem : public TPicturedItem {
public:
    using TPicturedItem::TPicturedItem;
    String ClassName() const override { return u"TImageItem"; }
    // From another image item: caption and image index through their setters, the picture, the
    // enabled flag and the hint.
    void Assign(TPersistent* Source) override;
    String Hint;
};

class TImageItems : public TItemsOf<TImageItem> {
public:
    using TItemsOf<TImageItem>::TItemsOf;
    String ClassName() const override { return u"TImageItems"; }
};

class TExtImagePickerDropDown : public TExtSelectorDropDown {
public:
    explicit TExtImagePickerDropDown(TComponent* AOwner);
    ~TExtImagePickerDropDown() override;
    String ClassName() const override { return u"TExtImagePickerDropDown"; }
    void Dispatch(TMessage& Message) override;

    TImageItems* Items() const { return FItems.get(); }
    void SetItems(TImageItems* Value) { FItems->Assign(Value); }
    Integer ItemCount() const override { return FItems->Count(); }
    // Ignored when unchanged or at the item count or more; otherwise stored, the edit repainted,
    // OnChange and then OnSelect fired (also for -1).
    void SetItemIndex(Integer Value) override;
    // The chosen item's image index, -1 when nothing is chosen.
    Integer ImageIndex() const;
    // Chooses the first item with this image index, or nothing.
    void SetImageIndex(Integer Value);

    // One item per image of Images, with image indexes 0, 1, 2 ...; existing items stay.
    void AddImagesFromImageList();
    // One item per folder entry matching AFolder's mask, its picture loaded from the file (an entry
    // no picture loader reads gives an item without picture and caption); with SetImageCaption
    // the caption is the entry's name.
    void AddImagesFromFolder(const String& AFolder, bool SetImageCaption);

    // Taken when the pop-up is next prepared.
    Integer Columns = 1;
    TItemLayout Layout = ilCaptionRight;
    TOnDrawSelectedItem OnDrawSelectedImage;
    TSelectorDrawItemEvent OnDrawItem;

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void DrawEditContent(TCanvas& Canvas) override;
    void ConfigureListSelector() override;
    void ListItemSelect() override;

private:
    void AddImageFile(const String& FileName, const String& Caption);
    void DrawSelectedImage(TCanvas& Canvas);
    void KeyDownMessage(TMessage& M);

    std::unique_ptr<TImageItems> FItems;
};

}  // namespace gw
