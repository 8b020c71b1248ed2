// Filter conditions: copying, adding with the joining operation, finding and removing by column.
#include "grid/model/filter.h"

#include "platform/runtime/exceptions.h"

namespace gw {

void TFilterData::Assign(TPersistent* Source)
{
    auto* from = dynamic_cast<TFilterData*>(Source);
    if (!from) throw EInvalidCast(u"Invalid class typecast");
    Column = from->Column;
    Condition = from->Condition;
    CaseSensitive = from->CaseSensitive;
    Data = from->Data;
    Prefix = from->Prefix;
    Suffix = from->Suffix;
    Operation = from->Operation;
    Method = from->Method;
}

TFilter::TFilter(TSettingsGrid* AOwner) : TCollection(ItemClassOf<TFilterData>()), FOwner(AOwner) {}

TPersistent* TFilter::GetOwner() const { return dynamic_cast<TPersistent*>(FOwner); }

TFilterData* TFilter::Add()
{
    auto* item = static_cast<TFilterData*>(TCollection::Add());
    item->Operation = Count() == 1 ? foNONE : foAND;
    return item;
}

TFilterData* TFilter::Insert(Integer Index)
{
    auto* item = static_cast<TFilterData*>(TCollection::Insert(Index));
    item->Operation = foSHORT;
    return item;
}

TFilterData* TFilter::GetColFilter(Integer Col)
{
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->Column == Col) return Items(i);
    TFilterData* item = Add();
    item->Column = int16_t(Col);
    return item;
}

bool TFilter::HasFilter(Integer Col) const
{
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->Column == Col) return true;
    return false;
}

void TFilter::RemoveColumnFilter(Integer Col)
{
    for (Integer i = Count() - 1; i >= 0; --i)
        if (Items(i)->Column == Col) Delete(i);
    if (FOwner) FOwner->RepaintCell(Col, 0);
}

void TFilter::ColumnsFollow(const std::function<Integer(Integer)>& Map)
{
    const TFilterData* first = Count() > 0 ? Items(0) : nullptr;
    for (Integer i = Count() - 1; i >= 0; --i) {
        TFilterData& condition = *Items(i);
        if (condition.Data == fcRow || condition.Column < 0) continue;
        if (const Integer now = Map(condition.Column); now < 0)
            Delete(i);
        else
            condition.Column = int16_t(now);
    }
    // Joined by AND, OR or XOR to the result it starts with, a condition that has come first would
    // pass every row or turn its own answer round.
    if (Count() > 0 && Items(0) != first && Items(0)->Operation != foSHORT) Items(0)->Operation = foNONE;
}

}  // namespace gw
