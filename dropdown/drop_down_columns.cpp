// The grid drop-down's columns and items: copying and the text of a column.
#include "dropdown/drop_down_columns.h"

#include "grid/foundation/text_placement.h"
#include "platform/graphics/bitmap.h"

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

// The item joins its collection only once it is whole: the collection's watch, told on joining,
// reads every item's texts.
TDropDownItem::TDropDownItem(TCollection* Collection) : TCollectionItem(nullptr)
{
    FText->OnChange = [this](TObject*) { Changed(false); };
    SetCollection(Collection);
}

// The texts die before the base takes the item out of its collection: no change of theirs may
// reach the collection after this point.
TDropDownItem::~TDropDownItem() { FText->OnChange = nullptr; }

void TDropDownItem::Assign(TPersistent* Source)
{
    const auto* i = dynamic_cast<const TDropDownItem*>(Source);
    if (!i) return TCollectionItem::Assign(Source);
    ImageIndex = i->ImageIndex;
    FText->Assign(i->FText.get());
}

void TDropDownItems::Update(TCollectionItem* Item)
{
    TCollection::Update(Item);
    if (m_changed) m_changed();
}

String TDropDownItem::TextOf(Integer Column) const
{
    return Column >= 0 && Column < FText->Count() ? FText->Strings(Column) : String();
}

namespace {

Integer ItemImage(const TDropDownColumn& Column, Integer Col, const TDropDownItems& Items, Integer Row, Integer& Last)
{
    if (Column.ColumnType != ctImage) return -1;
    // Row 0 is an item row only in a list without items (the blank row): it shows no item.
    if (Row >= 1 && Row - 1 < Items.Count()) {
        const TDropDownItem& item = *Items.Items(Row - 1);
        if (Col < item.Text()->Count()) Last = item.ImageIndex;
    }
    return Last;
}

String ItemText(const TDropDownItems& Items, Integer Row, Integer Col)
{
    return Row - 1 >= 0 && Row - 1 < Items.Count() ? Items.Items(Row - 1)->TextOf(Col) : String();
}

}  // namespace

Integer MeasureColumnWidth(const TDropDownColumns& Columns, Integer Col, const TDropDownItems& Items, Integer RowCount,
                           const TCustomImageList* Images)
{
    const TDropDownColumn& column = *Columns.Items(Col);
    TBitmap measure;
    TCanvas& canvas = *measure.Canvas();
    canvas.Font()->Assign(column.Font());
    Integer widest = 0, image = -1;
    for (Integer r = 1; r < RowCount; ++r) {
        const String text = ItemText(Items, r, Col);
        Integer w = 0;
        if (ItemImage(column, Col, Items, r, image) >= 0 && Images) w += Images->Width() + 4;
        if (!text.empty()) w += MeasureTextExtent(canvas, text).cx + 6;
        widest = std::max(widest, w);
    }
    return widest;
}

Integer MeasureRowHeight(const TDropDownColumns& Columns, const TDropDownItems& Items, Integer Row,
                         const std::vector<Integer>& ColWidths, const TCustomImageList* Images,
                         std::vector<Integer>& LastImages)
{
    LastImages.resize(std::size_t(Columns.Count()), -1);
    TBitmap measure;
    TCanvas& canvas = *measure.Canvas();
    Integer h = 24;
    for (Integer c = 0; c < Columns.Count(); ++c) {
        const TDropDownColumn& column = *Columns.Items(c);
        if (!column.Wordwrap) continue;
        Integer b =
            ItemImage(column, c, Items, Row, LastImages[std::size_t(c)]) >= 0 && Images ? Images->Height() + 6 : 0;
        const String text = ItemText(Items, Row, c);
        if (!text.empty()) {
            canvas.Font()->Assign(column.Font());
            TRect box = Rect(0, 0, c < Integer(ColWidths.size()) ? ColWidths[std::size_t(c)] : column.Width, 500);
            canvas.DrawText(text, box, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
            b = std::max(b, box.Height() + 6);
        }
        h = std::max(h, b);
    }
    return h;
}

bool HasWordwrap(const TDropDownColumns& Columns)
{
    for (Integer c = 0; c < Columns.Count(); ++c)
        if (Columns.Items(c)->Wordwrap) return true;
    return false;
}

}  // namespace gw::ExtGridDropDown
