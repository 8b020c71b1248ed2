// Which stored cell a cell of an export shows where a merge meets the export's edges.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/runtime/types.h"

namespace gw {

class TExtStringGrid;

// The cell at export column ExportCol (stored column StoredCol) and row ARow of an export whose
// first column and row are First; its columns are the displayed ones, or the stored ones when
// StoreColumns. A cell of its own or a merge's base shows itself. A merge whose base the export
// leaves out (in a hidden column, or among fixed cells it does not write) shows on the screen
// from its first shown cell with the base's text: so does it in the export, from its first
// cell there. Any other cell of a merge shows nothing: false, Shown its base.
bool ExportShowsCell(const TExtStringGrid& Grid, TPoint First, Integer ExportCol, Integer StoredCol, Integer ARow,
                     bool StoreColumns, TPoint& Shown);

// What such an export writes there: Text(column, row) of the stored cell it shows, and nothing for
// a cell a merge covers, so that a merge's text stands once, as on the screen.
template <class TText>
String ExportedCellText(const TExtStringGrid& Grid, TPoint First, Integer ExportCol, Integer StoredCol, Integer ARow,
                        bool StoreColumns, TText&& Text)
{
    TPoint shown;
    if (!ExportShowsCell(Grid, First, ExportCol, StoredCol, ARow, StoreColumns, shown)) return String();
    return Text(shown.X, shown.Y);
}

}  // namespace gw
