// The items the selector drop-downs and their pop-up keep: a caption (and, for pictures, an image
// index and a picture of its own) whose changes tell the owning collection's OnChange; and the
// typed collections of them.
#pragma once

#include "platform/graphics/graphic.h"
#include "platform/runtime/collection.h"

#include <memory>

namespace gw {

// A collection whose items tell OnChange (Sender: the collection) when a notifying property
// changes; adding and deleting items tells nobody.
class TNotifyingItems : public TOwnedCollection {
public:
    using TOwnedCollection::TOwnedCollection;
    String ClassName() const override { return u"TNotifyingItems"; }
    TNotifyEvent OnChange;
};

template <class T>
class TItemsOf : public TNotifyingItems {
public:
    explicit TItemsOf(TPersistent* AOwner) : TNotifyingItems(AOwner, ItemClassOf<T>()) {}
    T* Add() { return static_cast<T*>(TCollection::Add()); }
    T* Insert(Integer Index) { return static_cast<T*>(TCollection::Insert(Index)); }
    T* GetItem(Integer Index) const { return static_cast<T*>(Items(Index)); }
    void SetItem(Integer Index, T* Value) { GetItem(Index)->Assign(Value); }
};

class TCaptionedItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    String ClassName() const override { return u"TCaptionedItem"; }
    // A different value tells the collection's OnChange.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    // Only Assign copies it.
    bool Enabled() const { return FEnabled; }

protected:
    // Tells the collection's OnChange.
    void Changed();
    // From another captioned item: the caption through its setter and the enabled flag.
    void AssignCaption(const TCaptionedItem& From);

private:
    String FCaption;
    bool FEnabled = true;
};

// A captioned item with an image of an image list or a picture of its own (preferred when it
// holds a graphic).
class TPicturedItem : public TCaptionedItem {
public:
    using TCaptionedItem::TCaptionedItem;
    String ClassName() const override { return u"TPicturedItem"; }
    // A different value tells the collection's OnChange.
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    // The setter copies and tells nobody.
    TPicture* Image() const { return FImage.get(); }
    void SetImage(TPicture* Value) { FImage->Assign(Value); }
    bool HasPicture() const;

protected:
    // The caption and image index through their setters, the picture and the enabled flag.
    void AssignPicture(const TPicturedItem& From);

private:
    Integer FImageIndex = -1;
    std::unique_ptr<TPicture> FImage = std::make_unique<TPicture>();
};

}  // namespace gw
