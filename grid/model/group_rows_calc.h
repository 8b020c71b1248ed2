// A group calculation over a list of the string grid's rows by real index: an expanded group's
// shown rows together with the rows its contracted sub-groups hide, which still belong to it.
#pragma once

#include "platform/runtime/types.h"

#include <vector>

namespace gw {

class TExtStringGrid;

// Method as TExtStringGrid::GroupCalc numbers it (1 sum, 2 average, 3 minimum, 4 maximum, 7 distinct
// texts, 8 standard deviation), over RealRows (ascending); 0 for another method. The
// rows are counted as a group's shown rows are: a node or summary row of a grouped grid, hidden
// or not, holds totals and adds no value.
double GroupRowsCalc(TExtStringGrid& Grid, Integer ACol, Integer Method, const std::vector<Integer>& RealRows);

}  // namespace gw
