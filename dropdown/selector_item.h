// TSelectorItem and TSelectorItems: the items of an item selector - a mark-up caption with a
// picture, an image of the selector's image list or a colour box.
#pragma once

#include "dropdown/captioned_item.h"
#include "platform/graphics/colour.h"
#include "platform/graphics/geometry.h"

namespace gw {

class TSelectorItem : public TPicturedItem {
public:
    using TPicturedItem::TPicturedItem;
    String ClassName() const override { return u"TSelectorItem"; }
    // From another selector item: caption, image index and colour through their setters, then
    // the picture, the enabled flag and the hint.
    void Assign(TPersistent* Source) override;

    // A different value tells the collection's OnChange.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    String Hint;
    // The item's cell in panel coordinates, set by the arrangement.
    TRect FRect;

private:
    TColor FColor = clNone;
};

class TSelectorItems : public TItemsOf<TSelectorItem> {
public:
    using TItemsOf<TSelectorItem>::TItemsOf;
    String ClassName() const override { return u"TSelectorItems"; }
};

}  // namespace gw
