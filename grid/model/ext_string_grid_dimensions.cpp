// The string grid's dimensions and current cell: counts with the fixed minimums and the largest
// counts, row heights and fixed sizes, word wrap, and the current row with its one report per move.
#include "grid/foundation/control_list.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/search_footer.h"
#include "grid/foundation/sync_grid.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/sort_columns_follow.h"

#include <algorithm>

namespace gw {

void TExtStringGrid::SetRowCount(Integer Value)
{
    // The rows cut off go for good, hidden or not: left hidden they would stand past the grid's
    // end, and showing them would bring them back among the rows that came since.
    if (Value < RowCount()) {
        ExpandNodesFrom(std::max(Value, 0));
        ShowRowsHiddenPast(std::max(Value, 1));
    }
    ChangeRowCount(Value);
}

void TExtStringGrid::ChangeRowCount(Integer Value)
{
    // A contracted node the count cuts off goes with its row: it shows its rows first, and they go
    // past the count with it. Left hidden they would stand for rows past the grid's end, hidden by
    // a node no longer in it.
    if (Value < RowCount()) ExpandNodesFrom(std::max(Value, 0));
    if (FixedRowAlways && RowCount() == FixedRows() && FSelHidden) UnHideSelection();
    // A visible footer's row stays the grid's last row: it is taken out before the count
    // changes (a shrinking grid would free it) and put back at the new end, over the row there.
    const bool footerRowMoves = m_floatingFooter->Visible() && Value != RowCount() && RowCount() > 0;
    // An edit in a row that goes, or that the footer's row or a fixed footer row takes, ends
    // first, while its cell is there to take it.
    CloseEditorForRowChange(footerRowMoves ? std::min(Value, RowCount()) - 1 : Value - FFixedFooters);
    if (Value > RowCount()) AdoptEmptyRow();
    TFooterRow footerRow;
    if (footerRowMoves) {
        // The row the footer's row takes goes: the merges it is part of go with it rather than
        // claim the footer's cells.
        if (Value < RowCount() && Value > 0) SplitRowCells(Value - 1);
        footerRow = TakeFooterRow();
    }
    TBaseGrid::SetRowCount(Value);
    if (FixedRowAlways && RowCount() > FMinFixedRows) SetFixedRows(FMinFixedRows);
    // Hiding every row below the fixed ones took the fixed rows down with the count; rows added
    // below them while the others are hidden make them fixed again, as rows shown again do.
    else if (NumHiddenRows() > 0 && TBaseGrid::FixedRows() < FMinFixedRows && FMinFixedRows < RowCount())
        TBaseGrid::SetFixedRows(FMinFixedRows);
    FMaxRowCount = std::max(FMaxRowCount, Value);
    FNormalRowCount = Value;
    FFooterPanel->Invalidate();
    if (ScrollProportional()) {
        UpdateVertProportionalScroll();
        UpdateHorzProportionalScroll();
    }
    ApplyScrollBarAlways(false);
    if (ScrollType() != ssNormal) SyncFlatVertScrollBar();
    if (footerRowMoves) {
        PutFooterRow(std::move(footerRow));
        CalcFooter(-1);
    }
    KeepCurrentRowOffFooters();
}

TExtStringGrid::TFooterRow TExtStringGrid::TakeFooterRow()
{
    TFooterRow row;
    const Integer last = RowCount() - 1;
    // A merge the row shares with the rows above does not move with it: away from its base its
    // pieces would name another row's cell as theirs. Merges within the row move whole. (The
    // piece's own offset tells: BaseCell answers a piece whose merge no longer reaches it itself.)
    for (Integer c = 0; c < TotalColCount(); ++c)
        if (IsMergedCell(c, last) && GetGridObject(c, last)->GetBaseCell(c, last).Y != last) SplitMergeAt(c, last);
    // Every real column: a hidden column's cell is as much the footer's.
    for (Integer c = 0; c < TotalColCount(); ++c) {
        // The slot's properties travel with the row: taken out here, not freed.
        row.Cells.emplace_back(GetGridCell(c, last), std::unique_ptr<TCellProperties>(GetGridObject(c, last)));
        SetGridObject(c, last, nullptr);
        SetGridCell(c, last, u"");
    }
    // The row left behind is a new one: an undo step of the footer's row must not find it.
    row.Identity = CellStore().RowTag(last);
    CellStore().SetRowTag(last, 0);
    return row;
}

void TExtStringGrid::PutFooterRow(TFooterRow Row)
{
    const Integer last = RowCount() - 1;
    // The row it lands on is gone: none of its properties stay under the footer's texts, and its
    // name goes too (an undo step of that row would write into the footer).
    for (Integer c = 0; c < std::min(Integer(Row.Cells.size()), TotalColCount()); ++c) {
        SetGridCell(c, last, Row.Cells[std::size_t(c)].first);
        if (Row.Cells[std::size_t(c)].second || GetGridObject(c, last))
            SetCellProperties(c, last, Row.Cells[std::size_t(c)].second.release());
    }
    CellStore().SetRowTag(last, Row.Identity);
}

void TExtStringGrid::SetColCount(Integer Value)
{
    // Every real column, the hidden ones past the cut too (they go below).
    const Integer total = TotalColCount();
    // An edit open in a column that goes, or that becomes a fixed right column (the last stored
    // ones), ends first, while its cell is there to take it as a data cell.
    if (Value < ColCount()) {
        CloseEditorForColChange(std::max(RealColIndex(std::max(Value, 0)) - FFixedRightCols, 0));
        // The hidden columns from the first displayed column that goes on go with it: left in the
        // map they would stand past the grid's columns, and showing them would widen a column
        // the grid does not have. (The base grid keeps at least one column.)
        const Integer cut = RealColIndex(std::max(Value, 1));
        constexpr Integer hideable = TColumnVisibility::HideableColumns;
        if (cut < hideable) FColumnVisibility.RemoveColumns(RealCol(cut), hideable);
    }
    TBaseGrid::SetColCount(Value);
    // The base grid's clamp brings a parked selection back onto the last row.
    ParkSelectionOffFooters();
    // Columns added or cut off at the end come into or go out of the column order record (when
    // InsertCols or RemoveCols changed it already, its length is the new one).
    if (const Integer now = TotalColCount(); m_columnOrder->Count() == total && now > total)
        ColumnOrderForInserted(total, now - total);
    else if (now < total)
        ColumnOrderForRemoved(now, total - now);
    // Columns cut off by a lower count take their sort along, as removed ones do: the sort column
    // and the index list would name columns past the grid. The grouped column is out of the grid
    // while grouped and comes back with UnGroup: its sort stays (a column hidden meanwhile counts
    // once more here, shown and hidden, while the count comes down to it).
    if (const Integer left = TotalColCount(); left < total) {
        SortColumnsFollow(*m_sortSettings, *m_sortIndexes,
                          [&](Integer C) { return C >= left && C < total && C != FGroupColumn ? -1 : C; });
        // So do their undo steps: a column added later at such an index is another column. (The
        // grouped column's steps went when Group removed it.)
        if (UndoRedo()) UndoRedo()->ColumnsMoved([&](Integer C) { return C >= left ? -1 : C; });
        SubGroupingsFollow([&](Integer C) { return C >= left ? -1 : C; }, false);
    }
    if (FixedColAlways && ColCount() > FMinFixedCols) SetFixedCols(FMinFixedCols);
    FMaxColCount = std::max(FMaxColCount, Value);
    SetBounds(Left(), Top(), Width(), Height());
    if (ScrollProportional()) {
        UpdateHorzProportionalScroll();
        UpdateVertProportionalScroll();
    }
    ApplyScrollBarAlways(false);
    // A column hidden or shown again comes with the count: the controls of the cells from it on
    // stand somewhere else now (a hidden column's out of sight), whether or not a width changed.
    if (m_controlList->Count() > 0) CellControlsUpdate(false);
}

Integer TExtStringGrid::FixedRows() const
{
    const Integer fixed = TBaseGrid::FixedRows();
    return fixed == 0 && FixedRowAlways ? 1 : fixed;
}

Integer TExtStringGrid::FixedCols() const
{
    const Integer fixed = TBaseGrid::FixedCols();
    return fixed == 0 && FixedColAlways ? 1 : fixed;
}

void TExtStringGrid::SetFixedRows(Integer Value)
{
    // The base grid needs one scrolling row.
    TBaseGrid::SetFixedRows(FixedRowAlways && Value >= RowCount() ? RowCount() - 1 : Value);
    ParkSelectionOffFooters();
    if (!(ComponentState() & csLoading)) FMinFixedRows = Value;
}

void TExtStringGrid::SetFixedCols(Integer Value)
{
    TBaseGrid::SetFixedCols(FixedColAlways && Value >= ColCount() ? ColCount() - 1 : Value);
    ParkSelectionOffFooters();
    if (!(ComponentState() & csLoading)) FMinFixedCols = Value;
}

void TExtStringGrid::SetFixedFooters(Integer Value)
{
    // As a negative fixed right count is refused: the data rows would reach past the last row.
    if (Value < 0) throw EInvalidGridOperation(u"Grid index out of range");
    FFixedFooters = Value;
    // The rows that became footers may hold the current row, as fixed rows may (a floating footer
    // shown again over the last row, too).
    if (!(ComponentState() & csLoading)) KeepCurrentRowOffFooters();
    Invalidate();
}

void TExtStringGrid::SetFixedRightCols(Integer Value)
{
    // As the fixed column and row counts refuse one: a negative count would make the bound of
    // the data columns lie past the last column while nothing is hidden.
    if (Value < 0) throw EInvalidGridOperation(u"Grid index out of range");
    // An edit open in a column that becomes fixed ends first, while its cell is a data cell.
    if (Value > FFixedRightCols) CloseEditorForColChange(std::max(TotalColCount() - Value, 0));
    FFixedRightCols = Value;
    Invalidate();
}

void TExtStringGrid::SetDefaultRowHeight(Integer Value)
{
    TBaseGrid::SetDefaultRowHeight(Value);
    if (IsDesigning()) m_fixedRowHeight = Value;
    m_floatingFooter->SetHeight(Value);
    if (m_floatingFooter->Visible()) FFooterPanel->SetHeight(Value);
}

void TExtStringGrid::SetFixedRowHeight(Integer Value)
{
    m_fixedRowHeight = Value;
    if (ComponentState() & csLoading) return;
    if (Value == DefaultRowHeight()) {
        SetDefaultRowHeight(Value);
        return;
    }
    for (Integer r = 0; r < TBaseGrid::FixedRows(); ++r) SetRowHeights(r, Value);
}

Integer TExtStringGrid::FixedColWidth() const { return ColWidths(0); }

void TExtStringGrid::SetFixedColWidth(Integer Value)
{
    if ((ComponentState() & csLoading) || Value == DefaultColWidth()) return;
    for (Integer c = 0; c < TBaseGrid::FixedCols(); ++c) SetColWidths(c, Value);
}

void TExtStringGrid::SetDefaultAlignment(TAlignment Value)
{
    if (m_defaultAlignment == Value) return;
    m_defaultAlignment = Value;
    Invalidate();
}

void TExtStringGrid::SetWordWrap(bool Value)
{
    m_wordWrap = Value;
    TBaseGrid::WordWrap = Value;
    // The in-place editor takes it too once the editing room builds it. Under an update lock
    // the window system keeps the invalidation until the lock ends.
    Invalidate();
}

void TExtStringGrid::SetCol(Integer Value)
{
    TBaseGrid::SetCol(Value);
    if (m_syncGrid->Grid() && m_syncGrid->SelectionColumn) m_syncGrid->Grid()->SetCol(Col());
}

void TExtStringGrid::SetRowEx(Integer Value)
{
    if (Col() < 0 || Col() >= ColCount()) MoveColRow(FixedCols(), Value, true, true);
    TBaseGrid::SetRow(Value);
    ReportRowChange();
    if (m_mouseActions->DisjunctRowSelect()) UpdateRowSelectFromSelection(true);
    if (m_syncGrid->Grid() && m_syncGrid->SelectionRow) m_syncGrid->Grid()->SetRowEx(GetRowEx());
    if (Value == RowCount() - 1 && m_searchFooter->Visible()) KeepLastRowAboveSearchPanel();
}

void TExtStringGrid::ReportRowChange()
{
    const Integer row = GetRowEx();
    if (row == FOldRowSel) return;
    const Integer old = FOldRowSel;
    FOldRowSel = row;
    if (OnRowChanged) OnRowChanged(this, old, row);
}

void TExtStringGrid::FocusCell(Integer ACol, Integer ARow) { MoveColRow(ACol, ARow, true, true); }

void TExtStringGrid::SetTopRowEx(Integer Value)
{
    if (Value >= FixedRows() && Value <= RowCount() - 1) TBaseGrid::SetTopRow(Value);
}

// A hidden grid paints nothing anyway: its lock stays as it is. While the lock is on, the cells
// the changes name are gathered; everything else is invalidated through the window system,
// which keeps it while redraw is off. A window whose redraw someone else turned off gathers
// nothing: what was dropped before is not known.
void TExtStringGrid::BeginUpdate()
{
    if (!Visible()) return;
    if (++FUpdateCount == 1 && HandleAllocated() && IsRedrawEnabled(Handle())) BeginGathering();
    if (HandleAllocated()) SendMessage(Handle(), WM_SETREDRAW, 0, 0);
}

// The outermost EndUpdate repaints what changed: the gathered cells, or all without a
// gathering (an unmatched EndUpdate too); a grid being destroyed only lowers the count.
void TExtStringGrid::EndUpdate()
{
    if (!Visible()) return;
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount != 0 || FDestroying) return;
    FSelChange = false;
    const TGatheredCells changed = EndGathering();
    if (HandleAllocated()) SendMessage(Handle(), WM_SETREDRAW, 1, 0);
    if (!changed.Gathering)
        Invalidate();
    else if (changed.Any)
        InvalidateCells(changed.Cells);
    // A repaint that reaches the window's edge draws the border after it anyway.
    if (!HandleAllocated() || !FramePaintPending(Handle())) PaintColoredBorder();
}

Integer TExtStringGrid::TotalColCount() const { return ColCount() + NumHiddenColumns(); }

Integer TExtStringGrid::DisplColIndex(Integer ACol) const
{
    return FColumnVisibility.DisplColIndex(RealCol(ACol)).Value();
}

Integer TExtStringGrid::NumHiddenColumns() const { return FColumnVisibility.NumHiddenColumns(); }

Integer TExtStringGrid::NumHiddenRows() const { return FHiddenRows.Count(); }

Integer TExtStringGrid::AllRowCount() const { return RowCount() + NumHiddenRows(); }

Integer TExtStringGrid::AllColCount() const { return TotalColCount(); }

Integer TExtStringGrid::MapDisplToRealCol(Integer ACol) const { return RealColIndex(ACol); }

Integer TExtStringGrid::MapRealToDisplCol(Integer ACol) const { return DisplColIndex(ACol); }

Integer TExtStringGrid::RealRowIndex(Integer ARow) const { return FHiddenRows.RealRowIndex(DispRow(ARow)).Value(); }

Integer TExtStringGrid::MapDisplToRealRow(Integer ARow) const { return RealRowIndex(ARow); }

Integer TExtStringGrid::DisplRowIndex(Integer ARow) const { return FHiddenRows.DisplRowIndex(RealRow(ARow)).Value(); }

Integer TExtStringGrid::MapRealToDisplRow(Integer ARow) const { return DisplRowIndex(ARow); }

bool TExtStringGrid::IsHiddenColumn(Integer ACol) const { return FColumnVisibility.IsHiddenColumn(RealCol(ACol)); }

bool TExtStringGrid::IsHiddenRow(Integer ARow) const { return FHiddenRows.IsHiddenRow(RealRow(ARow)); }

}  // namespace gw
