// Sizing shared by the grid and multi-column drop-downs: the pop-up's bars, the width the grid
// needs, the pop-up fitted to it, and the columns scaled to the pop-up.
#pragma once

#include "dropdown/drop_down_columns.h"
#include "dropdown/drop_down_form.h"
#include "platform/grids/custom_grid.h"

namespace gw::GridPopUpSizing {

// The heights of the pop-up's visible header and footer bars.
Integer BarsHeight(const TDropDownForm* Form);
// The column widths, and the system's scroll bar width unless every row shows.
Integer NeededWidth(const TCustomGrid& Grid);
// The grid as wide as Width and the pop-up as wide as the grid and its border, then the grid
// filling it again.
void FitPopUpToGrid(TDropDownForm& Form, TCustomGrid& Grid, Integer Width, Integer BorderWidth);
// A vertical scroll bar only; the columns' widths scaled to the pop-up's width (less the scroll
// bar when not every row shows). Grid columns beyond the collection keep their width.
void ScaleColumnsToPopUp(TCustomGrid& Grid, const ExtGridDropDown::TDropDownColumns& Columns, Integer PopUpWidth);

}  // namespace gw::GridPopUpSizing
