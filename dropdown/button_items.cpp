// TButtonItem and TButtonItems: copying a key and the collection of keys.
#include "dropdown/button_items.h"

namespace gw {

// Copies a key's content between items that each own their picture object, and ties the key
// collection to its item class.
TButtonItem::TButtonItem(TCollection* Collection) : TCollectionItem(Collection) {}

TButtonItem::~TButtonItem() = default;

void TButtonItem::Assign(TPersistent* Source)
{
    auto* from = dynamic_cast<TButtonItem*>(Source);
    if (!from) return TCollectionItem::Assign(Source);
    Caption = from->Caption;
    CaptionColor = from->CaptionColor;
    Tag = from->Tag;
    ImageIndex = from->ImageIndex;
    // Copies into this key's own picture object, so neither key depends on the other's lifetime.
    m_image->Assign(from->m_image.get());
    FEnabled = from->FEnabled;
    FName = from->FName;
}

TButtonItems::TButtonItems(TPersistent* AOwner) : TOwnedCollection(AOwner, ItemClassOf<TButtonItem>()) {}

}  // namespace gw
