// The items of an item selector.
#include "dropdown/selector_item.h"

namespace gw {

TSelectorItem::TSelectorItem(TCollection* Collection) : TCollectionItem(Collection) {}

TSelectorItem::~TSelectorItem() = default;

void TSelectorItem::Assign(TPersistent* Source)
{
    auto* From = dynamic_cast<TSelectorItem*>(Source);
    if (!From) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(From->Caption());
    SetColor(From->Color());
    SetImageIndex(From->ImageIndex());
    FImage->Assign(From->Image());
    FEnabled = From->FEnabled;
    Hint = From->Hint;
}

bool TSelectorItem::HasPicture() const
{
    const TGraphic* G = FImage->Graphic();
    return G && !G->Empty();
}

void TSelectorItem::Changed()
{
    auto* Items = dynamic_cast<TSelectorItems*>(Collection());
    if (Items && Items->OnChange) Items->OnChange(Items);
}

void TSelectorItem::SetCaption(const String& Value)
{
    if (Value == FCaption) return;
    FCaption = Value;
    Changed();
}

void TSelectorItem::SetImageIndex(Integer Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Changed();
}

void TSelectorItem::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

TSelectorItems::TSelectorItems(TPersistent* AOwner)
    : TCollection(ItemClassOf<TSelectorItem>()), FMyOwner(AOwner)
{
}

}  // namespace gw
