// The grid drop-down's pop-up grid (TExtColGrid): taking the drop-down's settings, filling the
// rows from the items, measuring columns and rows, and the keys and clicks that choose a row.
#include "dropdown/ext_grid_drop_down.h"

#include "dropdown/grid_pop_up_sizing.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"

namespace gw::ExtGridDropDown {

TExtColGrid::TExtColGrid(TComponent* AOwner) : TExtStringGrid(AOwner)
{
    FixedRowAlways = true;
    SetFixedRows(1);
    SetFixedCols(0);
    // The current column follows the fixed ones: without them it is the first.
    SetCol(0);
    SetOptions((Options() | goHorzLine | goRowSelect) & ~TGridOptions(goRangeSelect));
}

void TExtColGrid::SetColGridLineWidth(Integer Value)
{
    m_gridLineWidth = Value;
    SetGridLineWidth(0);
    Invalidate();
}

void TExtColGrid::SetImages(TCustomImageList* Value)
{
    if (m_images) m_images->RemoveFreeNotification(this);
    m_images = Value;
    if (m_images) m_images->FreeNotification(this);
}

void TExtColGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TExtStringGrid::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == m_images) m_images = nullptr;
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
        SetObjectEx(0, k + 1, ItemObject(k));
    }
}

// --- measuring -------------------------------------------------------------------------------------------------------

void TExtColGrid::AutoSizeColumn(Integer ACol)
{
    if (!FExtDropDown || ACol < 0 || ACol >= FColumns->Count() || !FColumns->Items(ACol)->AutoSize) return;
    if (!Parent() || Parent() != FExtDropDown->DropDownForm()) return;
    const Integer w = MeasureColumnWidth(*FColumns, ACol, *FExtDropDown->Items(), RowCount(), m_images);
    FColumns->Items(ACol)->Width = w;
    SetColWidths(ACol, w);
}

void TExtColGrid::AutoSizeItemColumns()
{
    for (Integer i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->AutoSize) AutoSizeColumn(i);
}

void TExtColGrid::UpdateRowHeights()
{
    if (!FExtDropDown || !Parent() || Parent() != FExtDropDown->DropDownForm() || !HasWordwrap(*FColumns)) return;
    std::vector<Integer> widths, images;
    for (Integer c = 0; c < ColCount(); ++c) widths.push_back(ColWidths(c));
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        SetRowHeights(r, MeasureRowHeight(*FColumns, *FExtDropDown->Items(), r, widths, m_images, images));
}

Integer TExtColGrid::GetNeededWidth() const { return GridPopUpSizing::NeededWidth(*this); }

// --- choosing a row ----------------------------------------------------------------------------------------------------

void TExtColGrid::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN:
        if (TWMKey(M).Key == VK_TAB) return;
        break;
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

void TExtColGrid::DoSelect()
{
    if (OnSelect) OnSelect(this);
}

void TExtColGrid::KeyDown(Word& Key, TShiftState Shift)
{
    FConfirmSelection = true;
    if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
        if (FExtDropDown) SendMessage(FExtDropDown->Handle(), WM_KEYDOWN, Key, 0);
        return;
    }
    if (Key != VK_RETURN) return TExtStringGrid::KeyDown(Key, Shift);
    Key = 0;
    TExtStringGrid::KeyDown(Key, Shift);
    DoSelect();
}

void TExtColGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    FConfirmSelection = true;
    TExtStringGrid::MouseDown(Button, Shift, X, Y);
}

void TExtColGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtStringGrid::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.Y >= FixedRows() && cell.Y < RowCount() && !HasCheckBox(cell.X, cell.Y)) DoSelect();
}

bool TExtColGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // A wheel step only moves the grid: a close keeps the entry unless a key or click follows.
    TTemporaryChange wheel(FMouseWheelSelection, true);
    FConfirmSelection = false;
    return TExtStringGrid::DoMouseWheelDown(Shift, MousePos);
}

bool TExtColGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    // A wheel step only moves the grid: a close keeps the entry unless a key or click follows.
    TTemporaryChange wheel(FMouseWheelSelection, true);
    FConfirmSelection = false;
    return TExtStringGrid::DoMouseWheelUp(Shift, MousePos);
}

}  // namespace gw::ExtGridDropDown
