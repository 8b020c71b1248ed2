// The grid drop-down's columns and items: copying and the text of a column.
#include "dropdown/drop_down_columns.h"

namespace gw::ExtGridDropDown {

void TDropDownColumn::Assign(TPersistent* Source)
{
    const auto* c = dynamic_cast<const TDropDownColumn*>(Source);
    if (!c) return TCollectionItem::Assign(Source);
    Wordwrap = c->Wordwrap;
    Width = c->Width;
    Header = c->Header;
    Alignment = c->Alignment;
    Color = c->Color;
    ColumnType = c->ColumnType;
    FFont->Assign(c->FFont.get());
    Ellipsis = c->Ellipsis;
    AutoSize = c->AutoSize;
}

void TDropDownItem::Assign(TPersistent* Source)
{
    const auto* i = dynamic_cast<const TDropDownItem*>(Source);
    if (!i) return TCollectionItem::Assign(Source);
    ImageIndex = i->ImageIndex;
    FText->Assign(i->FText.get());
}

String TDropDownItem::TextOf(Integer Column) const
{
    return Column >= 0 && Column < FText->Count() ? FText->Strings(Column) : String();
}

}  // namespace gw::ExtGridDropDown
