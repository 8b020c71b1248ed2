// The captioned and picture items of the selector drop-downs.
#include "dropdown/captioned_item.h"

namespace gw {

// Routes item changes to the owning collection: a setter that sees a new value ends here, and
// OnChange is raised only if the collection is a TNotifyingItems.
void TCaptionedItem::Changed()
{
    auto* Items = dynamic_cast<TNotifyingItems*>(Collection());
    if (Items && Items->OnChange) Items->OnChange(Items);
}

void TCaptionedItem::SetCaption(const String& Value)
{
    if (Value == FCaption) return;
    FCaption = Value;
    Changed();
}

void TCaptionedItem::AssignCaption(const TCaptionedItem& From)
{
    // An equal caption notifies nobody, and the flag is copied silently.
    SetCaption(From.Caption());
    FEnabled = From.FEnabled;
}

void TPicturedItem::SetImageIndex(Integer Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Changed();
}

bool TPicturedItem::HasPicture() const
{
    const TGraphic* G = FImage->Graphic();
    return G && !G->Empty();
}

void TPicturedItem::AssignPicture(const TPicturedItem& From)
{
    // Caption and index each notify if they differ.
    AssignCaption(From);
    SetImageIndex(From.ImageIndex());
    FImage->Assign(From.Image());
}

}  // namespace gw
