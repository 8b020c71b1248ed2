// Keeps the sort column and the sort index list on their columns while columns come or go.
#pragma once

#include "grid/foundation/int_list.h"
#include "grid/model/sort_settings.h"

namespace gw {

// The sort column and the index list's columns stay on their columns while columns come or go
// before them, so that the indicator and a later sort keep to the column sorted; a sorted column
// that goes takes its sort along. Map answers a column's new index, -1 for one that goes.
template <class TMap>
void SortColumnsFollow(TSortSettings& Sort, TSortIndexList& Indexes, TMap Map)
{
    if (Sort.Column >= 0) Sort.Column = Map(Sort.Column);
    for (Integer i = Indexes.Count() - 1; i >= 0; --i) {
        const Integer was = Indexes.GetSortColumns(i), now = Map(was);
        if (now < 0)
            Indexes.Delete(i);
        else if (now != was)
            Indexes.SetSortColumns(i, now);
    }
}

}  // namespace gw
