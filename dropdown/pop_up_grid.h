// TPopUpGrid<TGrid>: what the grid drop-down's and the multi-column drop-down's pop-up grids add
// alike to their grid class - the header and line settings taken from the drop-down, the images,
// the selection event, and the record of how the current row was chosen (a key, a click or Enter
// confirm it; a wheel step does not).
#pragma once

#include "dropdown/drop_down_columns.h"
#include "dropdown/grid_pop_up_sizing.h"
#include "platform/graphics/image_list.h"
#include "platform/runtime/scope.h"

#include <memory>

namespace gw {

template <class TGrid, class TColumns>
class TPopUpGrid : public TGrid {
public:
    explicit TPopUpGrid(TComponent* AOwner) : TGrid(AOwner)
    {
        TGrid::SetFixedRows(1);
        TGrid::SetFixedCols(0);
        // The current column follows the fixed ones: without them it is the first.
        TGrid::SetCol(0);
        TGrid::SetOptions((TGrid::Options() | goHorzLine | goRowSelect) & ~TGridOptions(goRangeSelect));
    }

    TColumns* Columns() const { return FColumns.get(); }
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = clGray;
    TColor LineColor = clGray;
    TColor FixedLineColor = clBlack;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    Integer HeaderHeight = 25;
    // Measures image columns; forgotten when the list goes.
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* Value)
    {
        if (m_images) m_images->RemoveFreeNotification(this);
        m_images = Value;
        if (m_images) m_images->FreeNotification(this);
    }
    TNotifyEvent OnSelect;

    // Measures an AutoSize column from the item texts (and images) and writes the width back.
    void AutoSizeColumn(Integer ACol)
    {
        const ExtGridDropDown::TDropDownItems* items = SourceItems();
        if (!items || ACol < 0 || ACol >= FColumns->Count() || !FColumns->Items(ACol)->AutoSize) return;
        if (!InPopUp()) return;
        const Integer w = ExtGridDropDown::MeasureColumnWidth(*FColumns, ACol, *items, TGrid::RowCount(), m_images);
        FColumns->Items(ACol)->Width = w;
        TGrid::SetColWidths(ACol, w);
    }
    void AutoSizeItemColumns()
    {
        for (Integer i = 0; i < FColumns->Count(); ++i)
            if (FColumns->Items(i)->AutoSize) AutoSizeColumn(i);
    }
    // Rows grow to fit the word-wrapped columns' texts (at least 24 pixels).
    void UpdateRowHeights()
    {
        const ExtGridDropDown::TDropDownItems* items = SourceItems();
        if (!items || !InPopUp() || !ExtGridDropDown::HasWordwrap(*FColumns)) return;
        std::vector<Integer> widths, images;
        for (Integer c = 0; c < TGrid::ColCount(); ++c) widths.push_back(TGrid::ColWidths(c));
        for (Integer r = TGrid::FixedRows(); r < TGrid::RowCount(); ++r)
            TGrid::SetRowHeights(r, ExtGridDropDown::MeasureRowHeight(*FColumns, *items, r, widths, m_images, images));
    }
    // The columns' widths, and the scroll bar when not all rows show.
    Integer GetNeededWidth() const { return GridPopUpSizing::NeededWidth(*this); }

    // True while a wheel step moves the selection.
    bool FMouseWheelSelection = false;
    // The current selection came from a key, a click or Enter, and a close takes it.
    bool FConfirmSelection = false;

protected:
    // The items of the drop-down the grid belongs to, and its pop-up form (nullptr: none).
    virtual const ExtGridDropDown::TDropDownItems* SourceItems() const = 0;
    virtual const TWinControl* SourceForm() const = 0;
    // Measuring needs the pop-up's canvas: only while the grid sits in its pop-up.
    bool InPopUp() const { return TGrid::Parent() && TGrid::Parent() == SourceForm(); }

    virtual void DoSelect()
    {
        if (OnSelect) OnSelect(this);
    }
    // Arrows and Tab.
    LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTTAB; }
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TGrid::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == m_images) m_images = nullptr;
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override
    {
        FConfirmSelection = true;
        TGrid::MouseDown(Button, Shift, X, Y);
    }
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override
    {
        TTemporaryChange wheel(FMouseWheelSelection, true);
        FConfirmSelection = false;
        return TGrid::DoMouseWheelDown(Shift, MousePos);
    }
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override
    {
        TTemporaryChange wheel(FMouseWheelSelection, true);
        FConfirmSelection = false;
        return TGrid::DoMouseWheelUp(Shift, MousePos);
    }
    // Alt+Up and Alt+Down go to the drop-down's edit (which opens or closes the pop-up); true
    // when the key was one of them.
    bool AltArrowToEdit(Word Key, TShiftState Shift, TWinControl* Edit)
    {
        FConfirmSelection = true;
        if (!(Shift & ssAlt) || (Key != VK_UP && Key != VK_DOWN)) return false;
        if (Edit) SendMessage(Edit->Handle(), WM_KEYDOWN, Key, 0);
        return true;
    }

    std::unique_ptr<TColumns> FColumns = std::make_unique<TColumns>(this);
    std::unique_ptr<TFont> FHeaderFont = std::make_unique<TFont>();

private:
    TCustomImageList* m_images = nullptr;
};

}  // namespace gw
