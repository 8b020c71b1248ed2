// TButtonItem and TButtonItems: the keys of a key pad (TCustomButtonPanel) with their captions,
// pictures, names and places.
#pragma once

#include "platform/graphics/colour.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/graphic.h"
#include "platform/runtime/collection.h"

#include <memory>

namespace gw {

class TButtonItem : public TCollectionItem {
public:
    explicit TButtonItem(TCollection* Collection);
    ~TButtonItem() override;
    String ClassName() const override { return u"TButtonItem"; }
    // Caption, caption colour, tag, image index, picture, enabled flag and name; not the special
    // flag and not the place.
    void Assign(TPersistent* Source) override;

    String Caption;
    // Kept and copied; the key's text colour comes from the panel's appearance.
    TColor CaptionColor = 0xFFFFFF;
    Integer ImageIndex = -1;
    Integer Tag = 0;
    TPicture* Image() const { return m_image.get(); }
    void SetImage(TPicture* Value) { m_image->Assign(Value); }

    bool FEnabled = true;
    // The key's identifier, such as "BTN_7".
    String FName;
    // The caption is painted in the special text colour.
    bool FSpecial = false;
    // Panel coordinates; 0 until arranged.
    Integer FLeft = 0;
    Integer FTop = 0;
    Integer FWidth = 0;
    Integer FHeight = 0;

    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }

private:
    std::unique_ptr<TPicture> m_image = std::make_unique<TPicture>();
};

class TButtonItems : public TOwnedCollection {
public:
    explicit TButtonItems(TPersistent* AOwner);
    String ClassName() const override { return u"TButtonItems"; }

    TButtonItem* Items(Integer Index) const { return static_cast<TButtonItem*>(TCollection::Items(Index)); }
    TButtonItem* Add() { return static_cast<TButtonItem*>(TCollection::Add()); }

    // Set by the panel to its repaint; the collection itself never raises it.
    TNotifyEvent OnChange;
};

}  // namespace gw
