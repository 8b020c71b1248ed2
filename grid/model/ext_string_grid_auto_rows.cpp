// The rows the keyboard inserts and deletes: a normal or child row where outline nodes exist,
// and the last normal row cleared rather than removed.
#include "grid/model/ext_string_grid.h"

namespace gw {

void TExtStringGrid::AutoInsertRow(Integer ARow)
{
    // ARow is a real row (the key's place, filters switched off), as the node insertions take it:
    // InsertRows names a displayed row, which rows hidden above it would make another row's.
    if (!HasNodes()) {
        InsertRows(DisplRowIndex(ARow), 1, true);
        return;
    }
    if (ChildRowParent(RealRowIndex(DisplRowIndex(ARow))) < 0)
        InsertNormalRow(ARow);
    else
        InsertChildRow(ARow, 0);
}

void TExtStringGrid::AutoDeleteRow(Integer ARow)
{
    // ARow is a real row (the key's current row, filters switched off): the removals and the clear
    // below name displayed rows, which rows hidden above it (by the user, or a contracted node)
    // would make another row's.
    const Integer d = DisplRowIndex(ARow);
    if (HasNodes()) {
        if (ChildRowParent(RealRowIndex(d)) < 0)
            RemoveNormalRow(d);
        else
            RemoveChildRow(ARow);
    } else if (RowCount() - FixedRows() - FixedFooters() == 1 && !FixedRowAlways) {
        // The last normal row stays: a grid keeps at least one row to type into.
        ClearRows(d, 1);
    } else {
        DeleteRowRange(d, 1);
    }
    if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}

}  // namespace gw
