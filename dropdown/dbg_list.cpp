// TDbgList: bounds-checked access to a bar's button list.
#include "dropdown/dbg_list.h"

#include "platform/runtime/exceptions.h"

namespace gw {

// Copies a pointer list and guards indexed access: an index at or above Count raises EListError
// before the base accessors run, and a null source simply leaves the list empty.
void TDbgList::AssignList(const TList* ListA)
{
    Clear();
    if (!ListA) return;
    for (void* item : ListA->List()) Add(item);
}

void* TDbgList::GetItemsEx(Integer Index) const
{
    if (Index >= Count()) throw EListError(u"Index out of bounds in list read access");
    return Items(Index);
}

void TDbgList::SetItemsEx(Integer Index, void* Value)
{
    if (Index >= Count()) throw EListError(u"Index out of bounds in list write access");
    SetItems(Index, Value);
}

}  // namespace gw
