// Sizing shared by the grid and multi-column drop-downs.
#include "dropdown/grid_pop_up_sizing.h"

#include "dropdown/grid_drop_down_rules.h"
#include "platform/ui/system_metrics.h"

namespace gw::GridPopUpSizing {

// Measures a drop-down's pop-up and matches the pop-up and its grid to each other. The widths go
// either way: the form is fitted round a grid, or the grid's columns are scaled into a given
// width. Both ways reserve the system's scroll bar width when some rows are out of view.
Integer BarsHeight(const TDropDownForm* Form)
{
    if (!Form) return 0;
    const Integer hdr = Form->Header() && Form->Header()->Visible() ? Form->Header()->Height() : 0;
    const Integer ftr = Form->Footer() && Form->Footer()->Visible() ? Form->Footer()->Height() : 0;
    return hdr + ftr;
}

Integer NeededWidth(const TCustomGrid& Grid)
{
    Integer w = 0;
    for (Integer i = 0; i < Grid.ColCount(); ++i) w += Grid.ColWidths(i);
    // VisibleRowCount leaves out the fixed rows: 5 visible and 1 fixed match a RowCount of 6, so
    // no bar is added.
    if (Grid.VisibleRowCount() + Grid.FixedRows() != Grid.RowCount()) w += GetSystemMetrics(SM_CXVSCROLL);
    return w;
}

void FitPopUpToGrid(TDropDownForm& Form, TCustomGrid& Grid, Integer Width, Integer BorderWidth)
{
    // The alignment is off while the width is set, since a client-aligned grid takes its width
    // from the form.
    Grid.SetAlign(alNone);
    Grid.SetWidth(Width);
    Form.SetBounds(Form.Left(), Form.Top(), Grid.Width() + 2 * BorderWidth, Form.Height());
    Grid.SetAlign(alClient);
}

void ScaleColumnsToPopUp(TCustomGrid& Grid, const ExtGridDropDown::TDropDownColumns& Columns, Integer PopUpWidth)
{
    Grid.SetScrollBars(ssVertical);
    if (Columns.Count() == 0) return;
    std::vector<Integer> widths;
    for (Integer i = 0; i < Columns.Count(); ++i) widths.push_back(Columns.Items(i)->Width);
    Integer avail = PopUpWidth;
    if (Grid.VisibleRowCount() < Grid.RowCount() - Grid.FixedRows()) avail -= GetSystemMetrics(SM_CXVSCROLL);
    const std::vector<Integer> scaled = GridDropDownRules::ScaledColumnWidths(widths, avail);
    // The collection and the grid may differ in length, so the shorter one ends the loop.
    for (Integer i = 0; i < std::min(Grid.ColCount(), Integer(scaled.size())); ++i)
        Grid.SetColWidths(i, scaled[std::size_t(i)]);
}

}  // namespace gw::GridPopUpSizing
