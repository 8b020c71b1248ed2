// The grid drop-down's pop-up grid (TExtColGrid): taking the drop-down's settings, filling the
// rows from the items, measuring columns and rows, and the keys and clicks that choose a row.
#include "dropdown/ext_grid_drop_down.h"

#include "dropdown/drop_down_form.h"
#include "grid/model/sort_settings.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"

namespace gw::ExtGridDropDown {

TExtColGrid::TExtColGrid(TComponent* AOwner) : TPopUpGrid(AOwner) { FixedRowAlways = true; }

void TExtColGrid::SetColGridLineWidth(Integer Value)
{
    m_gridLineWidth = Value;
    SetGridLineWidth(0);
    Invalidate();
}

// --- settings and rows -------------------------------------------------------------------------------------------

void TExtColGrid::ApplyDropDownSettings(TCustomExtGridDropDown* DropDown)
{
    SetDropDown(DropDown);
    TCustomExtGridDropDown& d = *DropDown;
    FColumns->Assign(d.Columns());
    if (ColCount() < FColumns->Count()) SetColCount(FColumns->Count());
    if (d.UseItems) SetRowCount(d.Items()->Count() + 1);
    for (Integer i = 0; i < d.Columns()->Count(); ++i) SetColWidths(i, d.Columns()->Items(i)->Width);
    LineColor = d.LineColor;
    FixedLineColor = d.FixedLineColor;
    HeaderColor = d.HeaderColor;
    HeaderColorTo = d.HeaderColorTo;
    HeaderHeight = d.HeaderHeight;
    FHeaderFont->Assign(d.HeaderFont());
    HoverRow = d.HoverRow;
    HoverRowColor = d.HoverRowColor;
    HoverRowColorTo = d.HoverRowColorTo;
    SetImages(d.Images());
    SetDefaultRowHeight(std::max<Integer>(1, d.DropDownRowHeight));
    SetRowHeights(0, HeaderHeight);
    TGridOptions options = Options();
    auto option = [&options](TGridOptions Bit, bool On) { options = On ? options | Bit : options & ~Bit; };
    option(goColSizing, d.ColumnSizing);
    option(goColMoving, d.ColumnMoving);
    option(goRowSizing, d.RowSizing);
    option(goRowMoving, d.RowMoving);
    SetOptions(options);
    if (d.AutoSizeColumns) {
        if (d.UseItems)
            AutoSizeItemColumns();
        else
            TExtStringGrid::AutoSizeColumns(true, 4);
    }
    UpdateRowHeights();
}

void TExtColGrid::FillFromItems()
{
    if (!FExtDropDown) return;
    const TDropDownItems& items = *FExtDropDown->Items();
    if (ColCount() != FColumns->Count() && FColumns->Count() > 0) SetColCount(FColumns->Count());
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        SetCellEx(i, 0, FColumns->Items(i)->Header);
        SetObjectEx(i, 0, ItemObject(-1));
    }
    if (items.Count() > 0) SetRowCount(FixedRows() + items.Count());
    for (Integer k = 0; k < items.Count(); ++k) {
        const TDropDownItem& item = *items.Items(k);
        for (Integer i = 0; i < FColumns->Count(); ++i) SetCellEx(i, k + 1, item.TextOf(i));
        // The item's identity, not its number: an item the program deletes or inserts while the
        // pop-up is open renumbers the ones after it, and a row would then choose another item.
        SetObjectEx(0, k + 1, ItemObject(item.ID()));
    }
}

void TExtColGrid::ShowItemsAgain()
{
    if (!FExtDropDown) return;
    // A narrowing is taken back while the rows are rewritten (it keeps the rows it hides), then
    // made again over the new ones.
    const String narrowing = FHiddenRows.FilterLevel() > 0 ? FNarrowDownText : String();
    RemoveAllFilters();
    SetRowCount(FExtDropDown->Items()->Count() + 1);
    SetFixedRows(1);
    FillFromItems();
    UpdateRowHeights();
    if (SortSettings()->Column >= 0 && SortSettings()->Show()) QSort();
    if (!narrowing.empty()) NarrowDown(narrowing, FExtDropDown->LookupColumn);
}

Integer TExtColGrid::IDOfRow(Integer ARow) const
{
    return ARow >= 0 && ARow < RowCount() ? ObjectItem(GetObjectEx(0, ARow)) : -1;
}

Integer TExtColGrid::RowOfID(Integer ID) const
{
    if (ID < 0) return -1;
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (IDOfRow(r) == ID) return r;
    return -1;
}

// --- the drop-down's items ---------------------------------------------------------------------------------------------

const TDropDownItems* TExtColGrid::SourceItems() const { return FExtDropDown ? FExtDropDown->Items() : nullptr; }

const TWinControl* TExtColGrid::SourceForm() const { return FExtDropDown ? FExtDropDown->DropDownForm() : nullptr; }

// --- choosing a row ----------------------------------------------------------------------------------------------------

void TExtColGrid::Dispatch(TMessage& M)
{
    if (TabKeyInPopUpList(*this, M)) return;
    switch (M.Msg) {
    case WM_CHAR:
        if (TWMChar(M).CharCode == VK_RETURN) {
            M.Result = 1;
            return;
        }
        break;
    default: break;
    }
    TExtStringGrid::Dispatch(M);
}

void TExtColGrid::WndProc(TMessage& M)
{
    if (M.Msg != WM_MOUSEWHEEL) return TExtStringGrid::WndProc(M);
    // The string grid steps its row from the wheel message itself, not through the wheel steps.
    TTemporaryChange wheel(FMouseWheelSelection, true);
    FConfirmSelection = false;
    TExtStringGrid::WndProc(M);
}

void TExtColGrid::KeyDown(Word& Key, TShiftState Shift)
{
    if (AltArrowToEdit(Key, Shift, FExtDropDown)) return;
    if (Key != VK_RETURN) return TExtStringGrid::KeyDown(Key, Shift);
    Key = 0;
    TExtStringGrid::KeyDown(Key, Shift);
    DoSelect();
}

void TExtColGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtStringGrid::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.Y >= FixedRows() && cell.Y < RowCount() && !HasCheckBox(cell.X, cell.Y)) DoSelect();
}

}  // namespace gw::ExtGridDropDown
