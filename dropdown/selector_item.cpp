// The items of an item selector.
#include "dropdown/selector_item.h"

namespace gw {

// Copies and recolours one selector item: a source of another type goes to the inherited Assign,
// and setting an equal colour notifies nobody.
void TSelectorItem::Assign(TPersistent* Source)
{
    auto* From = dynamic_cast<TSelectorItem*>(Source);
    if (!From) return TPicturedItem::Assign(Source);
    SetColor(From->Color());
    AssignPicture(*From);
    Hint = From->Hint;
}

void TSelectorItem::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

}  // namespace gw
