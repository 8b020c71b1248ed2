// TDbgList: the pointer list a pop-up bar keeps its buttons in, checking every index it is given.
#pragma once

#include "platform/runtime/list.h"

namespace gw {

class TDbgList : public TList {
public:
    String ClassName() const override { return u"TDbgList"; }

    // Empties the list, then adds every item of ListA in order.
    void AssignList(const TList* ListA);
    // The item at Index; EListError "Index out of bounds in list read access" at or above Count
    // (a negative index gets the list's own check).
    void* GetItemsEx(Integer Index) const;
    // Replaces the item at Index; EListError "Index out of bounds in list write access" at or
    // above Count.
    void SetItemsEx(Integer Index, void* Value);
};

}  // namespace gw
