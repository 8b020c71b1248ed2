// TSelectorItem and TSelectorItems: the items of an item selector - a mark-up caption with a
// picture, an image of the selector's image list or a colour box.
#pragma once

#include "platform/graphics/colour.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/graphic.h"
#include "platform/runtime/collection.h"

#include <memory>

namespace gw {

class TSelectorItems;

class TSelectorItem : public TCollectionItem {
public:
    explicit TSelectorItem(TCollection* Collection);
    ~TSelectorItem() override;
    String ClassName() const override { return u"TSelectorItem"; }
    // From another selector item: Caption, Color and ImageIndex through their setters, then the
    // picture, the enabled flag and the hint.
    void Assign(TPersistent* Source) override;

    // A different value tells the collection's OnChange.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // A picture of its own, preferred to the image list when it holds a graphic; the setter
    // copies and tells nobody.
    TPicture* Image() const { return FImage.get(); }
    void SetImage(TPicture* Value) { FImage->Assign(Value); }
    bool HasPicture() const;

    String Hint;
    // A disabled item is never hot or selected; only Assign copies it.
    bool Enabled() const { return FEnabled; }
    // The item's cell in panel coordinates, set by the arrangement.
    TRect FRect;

private:
    friend class TCustomItemSelector;
    void Changed();

    String FCaption;
    Integer FImageIndex = -1;
    bool FEnabled = true;
    TColor FColor = clNone;
    std::unique_ptr<TPicture> FImage = std::make_unique<TPicture>();
};

class TSelectorItems : public TCollection {
public:
    explicit TSelectorItems(TPersistent* AOwner);
    String ClassName() const override { return u"TSelectorItems"; }
    TPersistent* GetOwner() const override { return FMyOwner; }

    TSelectorItem* Add() { return static_cast<TSelectorItem*>(TCollection::Add()); }
    TSelectorItem* Insert(Integer Index) { return static_cast<TSelectorItem*>(TCollection::Insert(Index)); }
    TSelectorItem* GetItem(Integer Index) const { return static_cast<TSelectorItem*>(Items(Index)); }
    void SetItem(Integer Index, TSelectorItem* Value) { GetItem(Index)->Assign(Value); }

    // An item's caption, colour or image index changed (Sender: this collection).
    TNotifyEvent OnChange;

private:
    TPersistent* FMyOwner = nullptr;
};

}  // namespace gw
