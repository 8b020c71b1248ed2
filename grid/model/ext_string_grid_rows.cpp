// The string grid's shape: inserting and removing rows and columns with every side structure kept
// in step (heights, widths, column visibility, hidden-row items, flag lists, cell controls, the
// current row, the sort columns), removal by selection, check state and duplicates, and the change
// notification.
//
// Rows move whole in the cell store (hidden columns and cell objects with them), in bulk; no cell
// object is ever referenced from two cells, stored rows past RowCount included.
#include "grid/foundation/control_list.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "grid/model/footer_aside.h"
#include "grid/model/grid_change_notifier.h"
#include "grid/model/show_modified.h"
#include "grid/model/sort_columns_follow.h"
#include "grid/model/sort_settings.h"
#include "platform/runtime/list.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_set>
#include <vector>

namespace gw {

namespace {

constexpr Integer AllStored = std::numeric_limits<Integer>::max();

// Deletes Count entries at Index from a per-row list, as far as the list reaches.
void DeleteEntries(TIntList& List, Integer Index, Integer Count)
{
    for (Integer i = 0; i < Count && Index < List.Count(); ++i) List.Delete(Index);
}

void DeleteEntries(TList& List, Integer Index, Integer Count)
{
    for (Integer i = 0; i < Count && Index < List.Count(); ++i) List.Delete(Index);
}

void DeleteEntries(std::vector<uint8_t>& Flags, Integer Index, Integer Count)
{
    if (std::size_t(Index) >= Flags.size()) return;
    Flags.erase(Flags.begin() + Index, Flags.begin() + std::min(std::size_t(Index + Count), Flags.size()));
}

// Inserts Count cleared entries at Index when Index lies inside the list.
void InsertEntries(TIntList& List, Integer Index, Integer Count)
{
    if (Index < 0 || Index >= List.Count()) return;
    for (Integer i = 0; i < Count; ++i) List.Insert(Index, 0);
}

// The selected rows after Count rows went at Index: those inside are dropped, those after move up.
void RemoveFromSelectedRows(TIntList& Rows, Integer Index, Integer Count)
{
    for (Integer i = Rows.Count() - 1; i >= 0; --i) {
        const Integer r = Rows.GetInteger(i);
        if (r >= Index + Count)
            Rows.SetInteger(i, r - Count);
        else if (r >= Index)
            Rows.Delete(i);
    }
}

// The same for the rows named (ascending) all at once: each entry drops by the rows removed
// before it. Rows selected one after another stand in the list in rising or falling order: the
// count of removed rows below an entry is then a step or so from the one before it, and only an
// entry further away is searched for.
void RemoveSetFromSelectedRows(TIntList& Rows, const std::vector<Integer>& Ascending)
{
    constexpr int Steps = 8;
    const auto first = Ascending.begin(), last = Ascending.end();
    size_t below = 0;  // the removed rows before the entry
    const auto removedBelow = [&](Integer r) {
        int steps = 0;
        while (below < Ascending.size() && Ascending[below] < r && steps++ < Steps) ++below;
        while (below > 0 && Ascending[below - 1] >= r && steps++ < Steps) --below;
        if (steps > Steps) below = size_t(std::lower_bound(first, last, r) - first);
    };
    Rows.RewriteEntries([&](Integer r) -> std::optional<Integer> {
        removedBelow(r);
        if (below < Ascending.size() && Ascending[below] == r) return std::nullopt;
        return r - Integer(below);
    });
}

// The entries at the indexes named (ascending) go from a per-row list, as far as it reaches
// (each going raises the list's OnChange, as a deletion of its own would).
void DeleteEntrySet(TIntList& List, const std::vector<Integer>& Ascending)
{
    Integer to = 0;
    size_t next = 0;
    const Integer count = List.Count();
    for (Integer from = 0; from < count; ++from) {
        if (next < Ascending.size() && Ascending[next] == from) {
            ++next;
            continue;
        }
        if (to != from) List.SetInteger(to, List.GetInteger(from));
        ++to;
    }
    while (List.Count() > to) List.Delete(List.Count() - 1);
}

void DeleteEntrySet(std::vector<uint8_t>& Flags, const std::vector<Integer>& Ascending)
{
    // The flags between two removed entries move as a block; a short block flag by flag, as a
    // call per block costs more than its few bytes where every second row goes.
    constexpr std::size_t ShortBlock = 32;
    uint8_t* const flags = Flags.data();
    const auto moveBlock = [&](std::size_t From, std::size_t End, std::size_t To) {
        if (End - From < ShortBlock)
            for (std::size_t i = From; i < End; ++i) flags[To++] = flags[i];
        else
            std::memmove(flags + To, flags + From, End - From);
    };
    std::size_t to = 0, from = 0;
    for (const Integer removed : Ascending) {
        const std::size_t at = std::size_t(removed);
        if (at >= Flags.size()) break;
        if (at < from) continue;
        moveBlock(from, at, to);
        to += at - from;
        from = at + 1;
    }
    moveBlock(from, Flags.size(), to);
    Flags.resize(to + (Flags.size() - from));
}

// The entries of a per-row list once rows came in before the rows named (ascending), as
// InsertEntries leaves them turn by turn: a row coming in inside the list gets a cleared entry, a
// row coming in at or past the list's end none.
std::size_t EntriesInside(Integer Count, const std::vector<Integer>& Ascending)
{
    return std::size_t(std::lower_bound(Ascending.begin(), Ascending.end(), Count) - Ascending.begin());
}

void InsertEntriesBefore(TIntList& List, const std::vector<Integer>& Ascending)
{
    const std::size_t inside = EntriesInside(List.Count(), Ascending);
    if (inside == 0) return;
    std::vector<Integer> entries;
    entries.reserve(std::size_t(List.Count()) + inside);
    std::size_t next = 0;
    for (Integer i = 0; i < List.Count(); ++i) {
        for (; next < inside && Ascending[next] == i; ++next) entries.push_back(0);
        entries.push_back(List.GetInteger(i));
    }
    List.Clear();
    for (const Integer entry : entries) List.Insert(List.Count(), entry);
}

void InsertEntriesBefore(std::vector<uint8_t>& Flags, const std::vector<Integer>& Ascending)
{
    std::size_t next = EntriesInside(Integer(Flags.size()), Ascending);
    if (next == 0) return;
    std::size_t to = Flags.size() + next;
    Flags.resize(to);
    for (std::size_t from = to - next; next > 0 && from-- > 0;) {
        Flags[--to] = Flags[from];
        for (; next > 0 && std::size_t(Ascending[next - 1]) == from; --next) Flags[--to] = 0;
    }
}

// The selected rows once rows came in before the rows named (ascending): each moves down by the
// rows that came in at or before it.
void ShiftSelectedRowsBefore(TIntList& Rows, const std::vector<Integer>& Ascending)
{
    for (Integer i = 0; i < Rows.Count(); ++i) {
        const Integer r = Rows.GetInteger(i);
        const auto before = Integer(std::upper_bound(Ascending.begin(), Ascending.end(), r) - Ascending.begin());
        if (before > 0) Rows.SetInteger(i, r + before);
    }
}

// An index's place once indexes came in before the ones named (ascending), as above.
Integer PlaceAfterInsertsBefore(const std::vector<Integer>& Ascending, Integer I)
{
    return I + Integer(std::upper_bound(Ascending.begin(), Ascending.end(), I) - Ascending.begin());
}

// A row's place once Count rows from Row on went; -1 for one of them.
std::function<Integer(Integer)> PlaceAfterRowsGone(Integer Row, Integer Count)
{
    return [=](Integer R) { return R < Row ? R : R < Row + Count ? -1 : R - Count; };
}

// An index's place once the ones named (ascending) went; -1 for one of them.
Integer PlaceAfterRemovals(const std::vector<Integer>& Ascending, Integer I)
{
    const auto at = std::lower_bound(Ascending.begin(), Ascending.end(), I);
    if (at != Ascending.end() && *at == I) return -1;
    return I - Integer(at - Ascending.begin());
}

void ShiftSelectedRows(TIntList& Rows, Integer Index, Integer Count)
{
    for (Integer i = 0; i < Rows.Count(); ++i)
        if (Rows.GetInteger(i) >= Index) Rows.SetInteger(i, Rows.GetInteger(i) + Count);
}

// Lists every control again at the cell NewCell gives for its (real) cell; a control NewCell
// answers a negative column or row for is hidden and left off the list.
template <class CellMap>
void RelistControls(TControlList& List, CellMap NewCell)
{
    struct TItem {
        Integer X, Y;
        TControl* Control;
    };
    std::vector<TItem> items;
    for (Integer i = 0; i < List.Count(); ++i) {
        const TControlItem* item = List.GetControl(i);
        const TPoint cell = NewCell(item->X(), item->Y());
        if (cell.X >= 0 && cell.Y >= 0)
            items.push_back({cell.X, cell.Y, item->Control()});
        else if (item->Control())
            item->Control()->SetVisible(false);
    }
    List.Clear();
    for (const TItem& item : items) List.AddControl(item.X, item.Y, item.Control);
}

template <class RowMap>
void RelistControlRows(TControlList& List, RowMap NewRow)
{
    RelistControls(List, [&](Integer X, Integer Y) { return TPoint{X, NewRow(Y)}; });
}

// The same by column: the list keeps real columns, as the store does.
template <class ColMap>
void RelistControlCols(TControlList& List, ColMap NewCol)
{
    RelistControls(List, [&](Integer X, Integer Y) { return TPoint{NewCol(X), Y}; });
}

// Controls whose (real) row lies at or after FromRow move by Delta.
void ShiftControls(TControlList& List, Integer FromRow, Integer Delta)
{
    RelistControlRows(List, [&](Integer Y) { return Y >= FromRow ? Y + Delta : Y; });
}

}  // namespace

// --- change notification -------------------------------------------------------------------------

void TExtStringGrid::NotifyCellsChanged(const TGridRect& R)
{
    if (OnCellsChanged) OnCellsChanged(this, R);
    m_notifiers->CellsChanged(R);
    // The footer is recalculated only where there is one to show it.
    if (m_floatingFooter) CalcFooter(-1);
}

void TExtStringGrid::UndoStepWrote(const TGridRect& Cells)
{
    Modified = true;
    if (Cells.Left <= Cells.Right)
        NotifyCellsChanged(Cells);
    else if (m_floatingFooter)
        CalcFooter(-1);  // a hidden row's value may count
}

// The current row moves without the row setter's resynchronisation of the disjunct row flags,
// which a removal has just kept in step.
void TExtStringGrid::MoveCurrentRow(Integer ARow)
{
    if (Row() == ARow || ARow < 0 || ARow >= RowCount()) return;
    MoveColRow(Col(), ARow, true, false);
    ReportRowChange();
}

void TExtStringGrid::KeepCurrentRowOffFooters()
{
    // The selection parked past the last row is on no row.
    const Integer lastData = RowCount() - FFixedFooters - 1;
    if (FFixedFooters <= 0 || Row() <= lastData || Row() >= RowCount()) return;
    if (!HasDataRow()) {
        ParkSelectionOffFooters();
        return;
    }
    // Moved as quietly as the base grid's clamp it corrects: the operation that lowered the count
    // reports the row it ends on, once (a step per hidden block would report every step).
    MoveColRow(Col(), lastData, true, false);
}

void TExtStringGrid::ParkSelectionOffFooters()
{
    // No data row is left to hold it: it parks, as a removal that empties the grid parks it
    // (typing, or removing "the current row", would reach the footer). Rows coming back take it in
    // again (the base grid's clamp).
    if (FFixedFooters <= 0 || HasDataRow() || Row() < RowCount() - FFixedFooters || Row() >= RowCount()) return;
    // An edit whose editor closed waits for the next move to validate it; its cell is a footer's
    // now, or gone. Parked, there is no cell for it: the next move would validate the parked
    // selection's text as its value and write that into the snapshot's cell.
    if (!m_edit.FValidating) m_edit.FEditing = false;
    HideSelection();
}

// --- rows --------------------------------------------------------------------------------------------

void TExtStringGrid::EmptyRowCells(Integer ARow)
{
    FreeCellPropertiesRange(0, ARow, AllStored, ARow);
    CellStore().ClearRow(ARow);
}

void TExtStringGrid::RemoveRows(Integer ARow, Integer ACount)
{
    if (ARow < 0 || ARow >= RowCount() || ACount <= 0) return;
    ACount = std::min(ACount, RowCount() - ARow);
    // A contracted node that goes shows its rows first: they stay, hidden by nothing that is gone.
    if (const auto runs = ExpandNodesBeforeRemoval(ARow, ACount); !runs.empty()) {
        for (const auto& [from, count] : runs) RemoveRows(from, count);
        return;
    }
    CloseEditorForRowChange(ARow);
    if (m_controlList->Count() > 0) RemoveRowControls(ARow, ACount);
    FreeCellPropertiesRange(0, ARow, AllStored, ARow + ACount - 1);
    const Integer oldRow = Row();
    const Integer oldTop = TopRow();
    // The bounds of the normal rows come from the fixed footers as they were before the footer
    // stood aside: hidden, it counts none.
    const Integer footers = FixedFooters();
    BeginUpdate();
    {
        TScopeExit endUpdate([this] { EndUpdate(); });
        const auto footerAside = detail::FooterAside(*this);
        if (m_mouseActions->DisjunctRowSelect())
            DropRowFlags(ARow, ACount);
        else
            CellMarksFollow(true, PlaceAfterRowsGone(ARow, ACount));
        FHiddenRows.ShiftForRemovedRows(DispRow(ARow), ACount);
        if (m_showModified->Enabled) DeleteEntries(*m_modifiedRows, ARow, ACount);
        if (FUseEnabledRows) DeleteEntries(*m_enabledRows, ARow, ACount);
        // Heights follow their rows, moved up in one step where a row of a height of its own lies
        // below; the store closes the gap in one step.
        if (RowAxis().HasExceptionsFrom(ARow)) {
            std::vector<Integer> removed(static_cast<std::size_t>(ACount));
            std::iota(removed.begin(), removed.end(), ARow);
            DeleteRowHeights(removed);
        }
        CellStore().DeleteRows(ARow, ACount);
        const Integer newCount = RowCount() - ACount;
        for (Integer r = newCount; r < CellStore().RowExtent(); ++r) EmptyRowCells(r);
        ChangeRowCount(newCount);
        // The one row the base grid keeps once every shown row went while others are hidden is
        // none of the user's, as the one hiding every row leaves: showing rows again drops it.
        NoteEmptyDisplay(newCount <= 0 && NumHiddenRows() > 0);
        FMaxRowCount = std::max(FMaxRowCount - ACount, RowCount());
        const Integer lastNormal = RowCount() - footers - 1;
        if (oldRow <= lastNormal) {
            if (!m_mouseActions->DisjunctRowSelect()) MoveCurrentRow(oldRow);
            SetTopRowEx(std::min(oldTop, LastTopRow()));
        } else if (lastNormal >= FixedRows()) {
            MoveCurrentRow(lastNormal);
        } else {
            HideSelection();
        }
    }
    NotifyCellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
    const Integer fill = RowCount() + FixedRows() - VisibleRowCount() - 2;
    if (TopRow() >= fill && RowCount() - VisibleRowCount() - 1 > 0) SetTopRowEx(fill);
    if (m_controlList->Count() > 0) CellControlsUpdate(false);
}

void TExtStringGrid::RemoveRowsEx(Integer ARow, Integer ACount)
{
    // The rows it moves up are data rows: a footer row taken would leave the last data rows
    // standing in the footers' places (painted, calculated and saved as footers).
    const Integer dataEnd = RowCount() - std::max(FixedFooters(), Integer(0));
    if (ARow < 0 || ARow >= dataEnd || ACount <= 0) return;
    ACount = std::min(ACount, dataEnd - ARow);
    // As in RemoveRows.
    if (const auto runs = ExpandNodesBeforeRemoval(ARow, ACount); !runs.empty()) {
        for (const auto& [from, count] : runs) RemoveRowsEx(from, count);
        return;
    }
    CloseEditorForRowChange(ARow);
    const Integer oldRow = Row();
    const Integer oldTop = TopRow();
    // Read before the footer stands aside, as in RemoveRows.
    const Integer footers = FixedFooters();
    BeginUpdate();
    {
        TScopeExit endUpdate([this] { EndUpdate(); });
        const auto footerAside = detail::FooterAside(*this);
        // The removed rows' objects still in their slots belong to nobody else: free them rather
        // than losing them.
        FreeCellPropertiesRange(0, ARow, AllStored, ARow + ACount - 1);
        CellStore().DeleteRows(ARow, ACount);
        const Integer newCount = RowCount() - ACount;
        for (Integer r = newCount; r < CellStore().RowExtent(); ++r) EmptyRowCells(r);
        if (m_mouseActions->DisjunctRowSelect())
            DropRowFlags(ARow, ACount);
        else
            CellMarksFollow(true, PlaceAfterRowsGone(ARow, ACount));
        ChangeRowCount(newCount);
        NoteEmptyDisplay(newCount <= 0 && NumHiddenRows() > 0);
        FMaxRowCount = std::max(FMaxRowCount - ACount, RowCount());
        // The footer rows are no place for the current row: past the data rows it goes to the
        // first one.
        const Integer dataEnd = RowCount() - footers;
        if (oldRow < dataEnd) {
            MoveCurrentRow(oldRow);
            SetTopRowEx(std::min(oldTop, LastTopRow()));
        } else if (FixedRows() < dataEnd) {
            MoveCurrentRow(FixedRows());
            SetTopRowEx(FixedRows());
        } else if (footers > 0) {
            // No data row is left to hold it, as in RemoveRows.
            HideSelection();
        }
    }
    FHiddenRows.ShiftForRemovedRows(DispRow(ARow), ACount);
    NotifyCellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
}

void TExtStringGrid::RemoveRowControls(Integer ARow, Integer ACount)
{
    // A removed row's control goes with it: listed still, it would stand over the row that moves
    // up into the place. A hidden row among or below the removed ones stays, and moves up by the
    // removed rows before it, as the hidden rows themselves do.
    const Integer from = RealRowIndex(ARow), to = RealRowIndex(ARow + ACount - 1);
    RelistControlRows(*m_controlList, [&](Integer Y) {
        if (Y >= from && Y <= to && !IsHiddenRow(Y)) return Integer(-1);
        return Y - std::clamp(DisplRowIndex(Y) - ARow, Integer(0), ACount);
    });
}

void TExtStringGrid::DeleteRowRange(Integer ARow, Integer ACount)
{
    if (ARow < 0 || ACount <= 0) return;
    // As in RemoveRows.
    if (const auto runs = ExpandNodesBeforeRemoval(ARow, ACount); !runs.empty()) {
        for (const auto& [from, count] : runs) DeleteRowRange(from, count);
        return;
    }
    FreeCellPropertiesRange(0, ARow, AllStored, ARow + ACount - 1);
    RemoveRowRange(ARow, ACount, true);
}

void TExtStringGrid::RemoveRowRange(Integer ARow, Integer ACount, bool Flag)
{
    if (ARow < 0 || ARow >= RowCount() || ACount <= 0) return;
    ACount = std::min(ACount, RowCount() - ARow);
    CloseEditorForRowChange(ARow);
    if (Flag) RemoveRowControls(ARow, ACount);
    const bool disjunct = m_mouseActions->DisjunctRowSelect();
    const Integer footers = FixedFooters();
    const Integer oldRow = Row();
    const Integer oldTop = TopRow();
    // Everything set aside here is back before the change is announced, so that the footer is
    // calculated over the rows that remain.
    {
        TScopeExit restoreDisjunct([this, disjunct] { m_mouseActions->SetDisjunctRowSelectDirect(disjunct); });
        m_mouseActions->SetDisjunctRowSelectDirect(false);
        BeginUpdate();
        TScopeExit endUpdate([this] { EndUpdate(); });
        const auto footerAside = detail::FooterAside(*this);
        TTemporaryChange<Integer> noFooters(FFixedFooters, 0);
        std::vector<Integer> heights;
        for (Integer r = 0; r < RowCount(); ++r) heights.push_back(RowHeights(r));
        heights.erase(heights.begin() + ARow, heights.begin() + ARow + ACount);
        // Rows that go for good move a persistent selection's flags up at their real rows too;
        // without Flag the caller keeps the hidden rows' places, and such flags, itself.
        if (disjunct && (Flag || !m_mouseActions->RowSelectPersistent))
            DropRowFlags(ARow, ACount);
        else
            CellMarksFollow(true, PlaceAfterRowsGone(ARow, ACount));
        if (Flag) FHiddenRows.ShiftForRemovedRows(DispRow(ARow), ACount);
        // The row deletion of the base grid: the rows after the range move up in one step.
        const Integer left = RowCount() - ACount;
        TBaseGrid::DeleteRows(ARow, ACount);
        NoteEmptyDisplay(left <= 0 && NumHiddenRows() > 0);
        FNormalRowCount = RowCount();
        const Integer lastNormal = RowCount() - footers - 1;
        if (oldRow <= lastNormal) {
            MoveCurrentRow(oldRow);
            SetTopRowEx(std::min(oldTop, LastTopRow()));
        } else if (lastNormal >= FixedRows()) {
            MoveCurrentRow(lastNormal);
        } else {
            HideSelection();
        }
        for (Integer r = 0; r < RowCount() && r < Integer(heights.size()); ++r)
            if (RowHeights(r) != heights[r]) SetRowHeights(r, heights[r]);
    }
    NotifyCellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
    if (TopRow() >= RowCount() - 1) SetTopRowEx(RowCount() - 1);
    if (m_controlList->Count() > 0) CellControlsUpdate(false);
}

std::vector<Integer> TExtStringGrid::RowSetOfTurns(const std::vector<Integer>& Positions)
{
    const Integer count = Integer(Positions.size());
    if (count < 2 || m_controlList->Count() > 0 || m_floatingFooter->Visible()) return {};
    std::vector<Integer> rows(Positions.rbegin(), Positions.rend());
    if (!std::is_sorted(Positions.begin(), Positions.end(), std::greater_equal<Integer>())) {
        // Rising turns: the j-th takes the place the one before left, its row was j further on.
        if (!std::is_sorted(Positions.begin(), Positions.end())) return {};
        for (Integer j = 0; j < count; ++j) rows[size_t(j)] = Positions[size_t(j)] + j;
    }
    const Integer left = RowCount() - count;
    // The turns keep the current row and the top row where they are only while rows remain
    // below them; the last turn of an emptied grid keeps one row.
    const bool fits = rows.front() >= 0 && rows.back() < RowCount() && left > FixedRows() &&
                      Row() <= left - FixedFooters() - 1 && TopRow() == FixedRows();
    // Returned by name: a conditional expression would copy the list.
    if (!fits || RemovesContractedNode(rows)) return {};
    return rows;
}

bool TExtStringGrid::RemovesContractedNode(const std::vector<Integer>& Ascending) const
{
    // Such a node shows its rows before it goes (RemoveRows): the turns take its place.
    for (const Integer node : ContractedNodesAmong(Ascending.front(), Ascending.back()))
        if (std::binary_search(Ascending.begin(), Ascending.end(), node)) return true;
    return false;
}

void TExtStringGrid::DeleteRowSet(const std::vector<Integer>& Rows)
{
    std::vector<Integer> own;
    const std::vector<Integer>& ascending = AscendingOnce(Rows, own);
    // The rows' properties are freed by the base grid's row set deletion below, in one walk.
    if (!ascending.empty()) CloseEditorForRowChange(ascending.front());
    const bool disjunct = m_mouseActions->DisjunctRowSelect();
    const Integer oldTop = TopRow();
    TScopeExit restoreDisjunct([this, disjunct] { m_mouseActions->SetDisjunctRowSelectDirect(disjunct); });
    m_mouseActions->SetDisjunctRowSelectDirect(false);
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    TTemporaryChange<Integer> noFooters(FFixedFooters, 0);
    if (disjunct)
        DropRowFlags(ascending);
    else
        CellMarksFollow(true, [&](Integer R) { return PlaceAfterRemovals(ascending, R); });
    FHiddenRows.ShiftForRemovedRowSet(ascending);
    TBaseGrid::DeleteRowSet(ascending);
    FNormalRowCount = RowCount();
    SetTopRowEx(std::min(oldTop, LastTopRow()));
}

bool TExtStringGrid::DeleteRowsAtOnce(const std::vector<Integer>& Positions)
{
    const std::vector<Integer> rows = RowSetOfTurns(Positions);
    if (rows.empty()) return false;
    DeleteRowSet(rows);
    for (const Integer p : Positions) NotifyCellsChanged({0, p, ColCount() - 1, p + 1});
    if (TopRow() >= RowCount() - 1) SetTopRowEx(RowCount() - 1);
    return true;
}

bool TExtStringGrid::RemoveRowsAtOnce(const std::vector<Integer>& Positions)
{
    if (!std::is_sorted(Positions.begin(), Positions.end(), std::greater<Integer>())) return false;
    const std::vector<Integer> rows = RowSetOfTurns(Positions);
    if (rows.empty()) return false;
    CloseEditorForRowChange(rows.front());
    FreeCellsOfRowSet(rows);
    const Integer oldTop = TopRow();
    {
        BeginUpdate();
        TScopeExit endUpdate([this] { EndUpdate(); });
        if (m_mouseActions->DisjunctRowSelect())
            DropRowFlags(rows);
        else
            CellMarksFollow(true, [&](Integer R) { return PlaceAfterRemovals(rows, R); });
        FHiddenRows.ShiftForRemovedRowSet(rows);
        if (m_showModified->Enabled) DeleteEntrySet(*m_modifiedRows, rows);
        if (FUseEnabledRows) DeleteEntrySet(*m_enabledRows, rows);
        DeleteRowHeights(rows);
        CellStore().DeleteRowSet(rows);
        const Integer newCount = RowCount() - Integer(rows.size());
        for (Integer r = newCount; r < CellStore().RowExtent(); ++r) EmptyRowCells(r);
        ChangeRowCount(newCount);
        FMaxRowCount = std::max(FMaxRowCount - Integer(rows.size()), RowCount());
        SetTopRowEx(std::min(oldTop, LastTopRow()));
    }
    for (const Integer p : Positions) NotifyCellsChanged({0, p, ColCount() - 1, p + 1});
    const Integer fill = RowCount() + FixedRows() - VisibleRowCount() - 2;
    if (TopRow() >= fill && RowCount() - VisibleRowCount() - 1 > 0) SetTopRowEx(fill);
    return true;
}

void TExtStringGrid::InsertRows(Integer ARow, Integer ACount, bool Update) { InsertRowRange(ARow, ACount, Update); }

Integer TExtStringGrid::RowInsertPoint(Integer ARow) const
{
    // Put in among or below the fixed footer rows, the new rows would become footers and the
    // footers above them data: they come in above the footers, as AddRow's row does.
    return std::min(ARow, std::max(RowCount() - std::max(FixedFooters(), Integer(0)), Integer(0)));
}

void TExtStringGrid::InsertRowRange(Integer ARow, Integer ACount, bool Flag)
{
    if (ARow < 0 || ARow > RowCount() || ACount <= 0) return;
    ARow = RowInsertPoint(ARow);
    CloseEditorForRowChange(ARow);
    if (FSelHidden) UnHideSelection();
    const Integer realAt = RealRowIndex(ARow);
    // Rows inserted before a visible footer's row push it to the new end themselves: the count
    // setter must not move it once more (it would put an empty row over it). Hidden meanwhile,
    // the footer is shown and calculated again after.
    const bool footerShown = m_floatingFooter->Visible() && ARow < RowCount();
    if (footerShown) m_floatingFooter->SetVisible(false);
    if (ARow < RowCount()) {
        CellStore().InsertRows(ARow, ACount);
    } else {
        // Rows appended take the store's places past the last row, emptied: what a lowered
        // RowCount left there is no row of the grid's, and pushing it down by every appended row
        // made a loop of AddRow after RowCount := 1 cost the old row count at each row.
        const Integer end = std::min(ARow + ACount, CellStore().RowExtent());
        for (Integer r = ARow; r < end; ++r) EmptyRowCells(r);
    }
    SetRowCount(RowCount() + ACount);
    if (footerShown) {
        m_floatingFooter->SetVisible(true);
        CalcFooter(-1);
    }
    // The new rows take the default height and the rows below keep theirs, moved down: written
    // in one step, and only where a row of a height of its own lies below (copying every height
    // below one at a time made pasting line after line in insert mode cost the rows below each).
    if (RowAxis().HasExceptionsFrom(ARow)) {
        std::vector<TGridAxis::TPlacedSize> heights;
        heights.reserve(std::size_t(ACount));
        for (Integer r = ARow; r < ARow + ACount; ++r) heights.push_back({r, DefaultRowHeight()});
        InsertRowHeights(heights);
    }
    if (m_showModified->Enabled) InsertEntries(*m_modifiedRows, ARow, ACount);
    if (FUseEnabledRows) InsertEntries(*m_enabledRows, ARow, ACount);
    // Hidden rows and row flags after the insert point move down with their rows, as the removals
    // move them up.
    FHiddenRows.ShiftForInsertedRows(RealRow(realAt), ACount);
    const Integer selectAt = m_mouseActions->RowSelectPersistent ? realAt : ARow;
    if (std::size_t(selectAt) < m_rowSelectFlags.size())
        m_rowSelectFlags.insert(m_rowSelectFlags.begin() + selectAt, std::size_t(ACount), uint8_t{0});
    ShiftSelectedRows(*m_selectedRows, selectAt, ACount);
    CellMarksFollow(true, [&](Integer R) { return R >= ARow ? R + ACount : R; });
    if (Flag && m_controlList->Count() > 0) {
        ShiftControls(*m_controlList, realAt, ACount);
        CellControlsUpdate(false);
    }
    if (!FDestroying) NotifyCellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
}

void TExtStringGrid::InsertRowsBefore(const std::vector<Integer>& Ascending)
{
    if (Ascending.empty()) return;
    CloseEditorForRowChange(Ascending.front());
    if (FSelHidden) UnHideSelection();
    const Integer count = Integer(Ascending.size());
    CellStore().InsertRowsBefore(Ascending);
    SetRowCount(RowCount() + count);
    // The turns write heights only where a row of a height of its own moves.
    if (RowAxis().HasExceptionsFrom(Ascending.front())) {
        std::vector<TGridAxis::TPlacedSize> heights;
        heights.reserve(Ascending.size());
        for (Integer i = 0; i < count; ++i) heights.push_back({Ascending[std::size_t(i)] + i, DefaultRowHeight()});
        InsertRowHeights(heights);
    }
    if (m_showModified->Enabled) InsertEntriesBefore(*m_modifiedRows, Ascending);
    if (FUseEnabledRows) InsertEntriesBefore(*m_enabledRows, Ascending);
    // Without hidden rows a row's real index is its displayed one, which the flags go by either way.
    InsertEntriesBefore(m_rowSelectFlags, Ascending);
    ShiftSelectedRowsBefore(*m_selectedRows, Ascending);
    CellMarksFollow(true, [&](Integer R) { return PlaceAfterInsertsBefore(Ascending, R); });
}

void TExtStringGrid::RowFlagsForHiddenRows(const std::vector<Integer>& Ascending)
{
    // The cell marks stand at displayed cells whatever the row marks do: a hidden row's go.
    CellMarksFollow(true, [&](Integer R) { return PlaceAfterRemovals(Ascending, R); });
    if (m_mouseActions->RowSelectPersistent) return;
    DeleteEntrySet(m_rowSelectFlags, Ascending);
    RemoveSetFromSelectedRows(*m_selectedRows, Ascending);
}

void TExtStringGrid::RowFlagsForShownRows(const std::vector<Integer>& Ascending)
{
    CellMarksFollow(true, [&](Integer R) { return PlaceAfterInsertsBefore(Ascending, R); });
    if (m_mouseActions->RowSelectPersistent) return;
    InsertEntriesBefore(m_rowSelectFlags, Ascending);
    ShiftSelectedRowsBefore(*m_selectedRows, Ascending);
}

void TExtStringGrid::DropRowFlags(Integer ARow, Integer ACount)
{
    CellMarksFollow(true, PlaceAfterRowsGone(ARow, ACount));
    if (!m_mouseActions->RowSelectPersistent || NumHiddenRows() == 0) {
        DeleteEntries(m_rowSelectFlags, ARow, ACount);
        RemoveFromSelectedRows(*m_selectedRows, ARow, ACount);
        return;
    }
    std::vector<Integer> rows(static_cast<std::size_t>(std::max(ACount, Integer(0))));
    std::iota(rows.begin(), rows.end(), ARow);
    DropRowFlags(rows);
}

void TExtStringGrid::DropRowFlags(const std::vector<Integer>& Ascending)
{
    CellMarksFollow(true, [&](Integer R) { return PlaceAfterRemovals(Ascending, R); });
    if (!m_mouseActions->RowSelectPersistent || NumHiddenRows() == 0) {
        DeleteEntrySet(m_rowSelectFlags, Ascending);
        RemoveSetFromSelectedRows(*m_selectedRows, Ascending);
        return;
    }
    // The flags of a persistent selection stand at real rows: the hidden rows among and above
    // the ones that go keep theirs.
    std::vector<Integer> reals;
    reals.reserve(Ascending.size());
    THiddenRows::TAscendingCursor cursor(FHiddenRows);
    for (const Integer d : Ascending) reals.push_back(cursor.RealRowIndex(DispRow(d)).Value());
    DeleteEntrySet(m_rowSelectFlags, reals);
    RemoveSetFromSelectedRows(*m_selectedRows, reals);
}

void TExtStringGrid::AddRow()
{
    // Under a visible footer the new row goes before the footer's row.
    if (m_floatingFooter->Visible()) {
        InsertRows(RowCount() - 1, 1, true);
        if (m_floatingFooter->FooterStyle() == fsFixedLastRow) ClearRows(RowCount() - 2, 1);
        return;
    }
    // Fixed footer rows stay the last rows: appended after them, the new row would become the
    // last footer and the last footer a data row.
    const Integer at = std::max(RowCount() - std::max(FixedFooters(), Integer(0)), Integer(0));
    InsertRows(at, 1, true);
    ClearRows(at, 1);
}

// --- columns -----------------------------------------------------------------------------------------

void TExtStringGrid::InsertStoredCells(Integer ARow, Integer ACol, Integer ACount)
{
    TGridCellStore& store = CellStore();
    if (store.ColumnExtent(ARow) <= ACol) return;
    TGridCellRow row = store.TakeRow(ARow);
    row.Insert(ACol, ACount);
    (void)store.PutRow(ARow, std::move(row));
}

void TExtStringGrid::InsertCols(Integer ACol, Integer ACount)
{
    if (ACol < 0 || ACol > TotalColCount() || ACount <= 0) return;
    // The editor and the edit's snapshot hold their cell by column: the cells moving right under
    // an open edit would take its commit into the new column's cell.
    CloseEditorForColChange(ACol);
    const Integer displayedAt = DisplColIndex(ACol);
    // The column marks stand at displayed columns: those from the new columns on move right with
    // their columns (they stayed, and marked the new columns and their left neighbours).
    if (displayedAt < m_colSelectList->Count())
        for (Integer i = 0; i < ACount; ++i) m_colSelectList->Insert(displayedAt, nullptr);
    CellMarksFollow(false, [&](Integer C) { return C >= displayedAt ? C + ACount : C; });
    const Integer leftFrom = FInsertColsLeaves.first, leftTo = FInsertColsLeaves.second;
    if (leftFrom >= leftTo) {
        CellStore().InsertColumns(ACol, ACount);
    } else {
        for (Integer r = 0; r < leftFrom; ++r) InsertStoredCells(r, ACol, ACount);
        for (Integer r = leftTo; r < CellStore().RowExtent(); ++r) InsertStoredCells(r, ACol, ACount);
    }
    // Hidden rows keep their cells outside the store: their columns move as the shown rows' do.
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) FHiddenRows.Items(i).Items.InsertColumns(ACol, ACount);
    FColumnVisibility.InsertColumns(RealCol(ACol), ACount);
    ColumnOrderForInserted(ACol, ACount);
    const auto inserted = [&](Integer C) { return C >= ACol ? C + ACount : C; };
    SortColumnsFollow(*m_sortSettings, *m_sortIndexes, inserted);
    m_filter->ColumnsFollow(inserted);
    SubGroupingsFollow(inserted);
    if (UndoRedo()) UndoRedo()->ColumnsMoved(inserted);
    SetColCount(ColCount() + ACount);
    for (Integer c = ColCount() - 1; c >= displayedAt + ACount; --c) SetColWidths(c, ColWidths(c - ACount));
    for (Integer c = displayedAt; c < displayedAt + ACount && c < ColCount(); ++c) SetColWidths(c, NewColWidth());
    // A cell's control moves right with its cell: listed at the old column, it would stand over
    // the cell that came into the place and could no longer be taken out of its own.
    if (m_controlList->Count() > 0) {
        RelistControlCols(*m_controlList, inserted);
        CellControlsUpdate(false);
    }
    NotifyCellsChanged({ACol, 0, ACol + ACount, RowCount() - 1});
}

void TExtStringGrid::AddColumn() { InsertCols(TotalColCount(), 1); }

void TExtStringGrid::DeleteStoredColumns(Integer ACol, Integer ACount)
{
    TGridCellStore& store = CellStore();
    // Each row's arrays, then the text that goes, asked for a stretch of rows ahead.
    constexpr Integer ArraysAhead = 16, TextAhead = 8;
    const Integer leftFrom = FRemoveColsLeaves.first, leftTo = FRemoveColsLeaves.second;
    for (Integer r = 0; r < store.RowExtent(); ++r) {
        if (r >= leftFrom && r < leftTo) {
            r = leftTo - 1;
            continue;
        }
        store.PrefetchRow(r + ArraysAhead);
        store.PrefetchText(ACol, r + TextAhead);
        TakeStoredCells(r, ACol, ACount);
    }
    Invalidate();
}

void TExtStringGrid::TakeStoredCells(Integer ARow, Integer ACol, Integer ACount)
{
    TGridCellStore& store = CellStore();
    const Integer end = std::min(ACol + ACount, store.ColumnExtent(ARow));
    if (end <= ACol) return;
    for (Integer c = ACol; c < end; ++c) {
        if (TObject* props = store.Object(c, ARow)) {
            store.SetObject(c, ARow, nullptr);
            delete static_cast<TCellProperties*>(props);
        }
    }
    store.DeleteRowCells(ARow, ACol, ACount);
}

void TExtStringGrid::RemoveCols(Integer ACol, Integer ACount)
{
    if (ACol < 0 || ACol >= TotalColCount() || ACount <= 0) return;
    ACount = std::min(ACount, TotalColCount() - ACol);
    // An edit of a cell that goes, or moves left, would commit into the cell taking its place.
    CloseEditorForColChange(ACol);
    // So would an undo step of it.
    const auto removed = [&](Integer C) { return C < ACol ? C : C < ACol + ACount ? -1 : C - ACount; };
    if (UndoRedo()) UndoRedo()->ColumnsMoved(removed);
    // The widths of the displayed columns that stay, in their order.
    std::vector<Integer> widths;
    for (Integer c = 0; c < ColCount(); ++c) {
        const Integer real = RealColIndex(c);
        if (real < ACol || real >= ACol + ACount) widths.push_back(ColWidths(c));
    }
    // The editor shows a cell's text: it follows the cells emptied one by one.
    if (TBaseGrid::EditorMode()) {
        // Rows left to Group's walk no longer hold the columns' cells: theirs are others now.
        const Integer leftFrom = FRemoveColsLeaves.first, leftTo = FRemoveColsLeaves.second;
        if (leftFrom < leftTo) {
            if (leftFrom > 0) ClearRealRect(ACol, 0, ACol + ACount - 1, leftFrom - 1);
            if (leftTo < RowCount()) ClearRealRect(ACol, leftTo, ACol + ACount - 1, RowCount() - 1);
        } else {
            ClearRealRect(ACol, 0, ACol + ACount - 1, RowCount() - 1);
        }
    } else {
        if (ACol <= 0 && ACol + ACount >= TotalColCount()) FHasCellProps = false;
        if (!FDestroying) NotifyCellsChanged({ACol, 0, ACol + ACount - 1, RowCount() - 1});
    }
    // The marks of the shown columns that go go with them, and those right of them move left.
    if (m_colSelectList->Count() > 0)
        for (Integer real = ACol + ACount - 1; real >= ACol; --real)
            if (!IsHiddenColumn(real)) DeleteEntries(*m_colSelectList, DisplColIndex(real), 1);
    // The controls of the cells that go go with them, and those right of them move left.
    if (m_controlList->Count() > 0) RelistControlCols(*m_controlList, removed);
    std::vector<Integer> shownGoing;
    for (Integer real = ACol; real < ACol + ACount; ++real)
        if (!IsHiddenColumn(real)) shownGoing.push_back(DisplColIndex(real));
    CellMarksFollow(false, [&](Integer C) { return PlaceAfterRemovals(shownGoing, C); });
    DeleteStoredColumns(ACol, ACount);
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) FHiddenRows.Items(i).Items.DeleteColumns(ACol, ACount);
    FColumnVisibility.RemoveColumns(RealCol(ACol), ACount);
    ColumnOrderForRemoved(ACol, ACount);
    // The grid displays one of its own columns at least, as hiding leaves the last one shown:
    // with only hidden columns left, the first of them is shown again with its width (kept
    // hidden, the displayed column would stand on no column of the grid's).
    if (Integer width = 0; widths.empty() && FColumnVisibility.Show(RealCol(0), width)) widths.push_back(width);
    SortColumnsFollow(*m_sortSettings, *m_sortIndexes, removed);
    m_filter->ColumnsFollow(removed);
    SubGroupingsFollow(removed);
    SetColCount(Integer(widths.size()));
    for (Integer c = 0; c < ColCount() && c < Integer(widths.size()); ++c)
        if (ColWidths(c) != widths[c]) SetColWidths(c, widths[c]);
    if (m_controlList->Count() > 0) CellControlsUpdate(false);
    NotifyCellsChanged({ACol, 0, ACol + ACount, RowCount() - 1});
}

// --- removal and hiding by selection, check state and duplicates -------------------------------------

void TExtStringGrid::RemoveSelectedRows()
{
    // Freed last, after every list the removal makes (see HoldDeletedRows).
    const auto deletedRows = CellStore().HoldDeletedRows();
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    if (m_mouseActions->DisjunctRowSelect()) {
        std::vector<Integer> rows;
        for (Integer r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r)
            if (StoredRowSelect(SelectionRow(r))) rows.push_back(r);
        if (!DeleteRowsAtOnce(rows))
            for (const Integer r : rows) DeleteRowRange(r, 1);
        ClearRowSelect();
        return;
    }
    // The selection's rows that hold data: a fixed footer (its texts and calculations) stays, and
    // a selection parked past the last row names none.
    const TGridRect sel = Selection();
    const Integer top = std::max(sel.Top, FixedRows()), bottom = std::min(sel.Bottom, RowCount() - FixedFooters() - 1);
    std::vector<Integer> rows;
    for (Integer r = bottom; r >= top; --r) rows.push_back(r);
    if (DeleteRowsAtOnce(rows)) return;
    for (Integer r = bottom; r >= top; --r) DeleteRowRange(r, 1);
}

void TExtStringGrid::RemoveUnSelectedRows()
{
    // Freed last, after every list the removal makes (see HoldDeletedRows).
    const auto deletedRows = CellStore().HoldDeletedRows();
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    // Rows below a row do not change its selection flag: the flags can be read first. A
    // persistent selection flags real rows, as RemoveSelectedRows reads them.
    const bool disjunct = m_mouseActions->DisjunctRowSelect();
    const auto selected = [&](Integer ARow) { return GetRowSelect(disjunct ? SelectionRow(ARow) : ARow); };
    std::vector<Integer> rows;
    for (Integer r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r)
        if (!selected(r)) rows.push_back(r);
    if (!DeleteRowsAtOnce(rows))
        for (Integer r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r)
            if (!selected(r)) DeleteRowRange(r, 1);
    if (m_mouseActions->RowSelectPersistent)
        SelectRows(FixedRows(), RowCount() - FixedRows());
    else
        ClearRowSelect();
}

void TExtStringGrid::RemoveSelectedCols()
{
    // Read once: removing the last normal column lowers FixedCols, which would take the walk
    // into the fixed columns.
    const Integer fixed = FixedCols();
    if (m_mouseActions->DisjunctColSelect()) {
        for (Integer c = ColCount() - 1; c >= fixed; --c) {
            if (GetColSelect(c)) RemoveCols(RealColIndex(c), 1);
        }
        return;
    }
    const TGridRect sel = Selection();
    RemoveShownCols(sel.Left, sel.Right);
}

void TExtStringGrid::RemoveShownCols(Integer From, Integer To)
{
    From = std::max(From, 0);
    To = std::min(To, ColCount() - 1);
    // The selection names displayed columns: a hidden one among them is not selected, and a
    // count of real columns from the first would take it in place of the last shown one.
    for (Integer last = To; last >= From;) {
        Integer first = last;
        while (first > From && RealColIndex(first - 1) == RealColIndex(first) - 1) --first;
        RemoveCols(RealColIndex(first), last - first + 1);
        last = first - 1;
    }
}

void TExtStringGrid::RemoveUnSelectedCols()
{
    // Read once, as in RemoveSelectedCols.
    const Integer fixed = FixedCols();
    if (m_mouseActions->DisjunctColSelect()) {
        for (Integer c = ColCount() - 1; c >= fixed; --c) {
            if (!GetColSelect(c)) RemoveCols(RealColIndex(c), 1);
        }
    } else {
        const TGridRect sel = Selection();
        if (sel.Right + 1 < ColCount()) RemoveShownCols(sel.Right + 1, ColCount() - 1);
        if (sel.Left > fixed) RemoveShownCols(fixed, sel.Left - 1);
    }
    ClearColSelect();
}

void TExtStringGrid::HideSelectedRows()
{
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    // Hiding a row changes no flag of another: the rows are read first and hidden in one step.
    // A persistent selection flags real rows: the walk maps the rows in ascending order, a step
    // per row rather than a search.
    // The row kept while every row is hidden is none of the user's; the footer rows are none of
    // them either (a floating footer would show a data row in place of its own).
    const Integer end = TotalRowCount() - NumHiddenRows() - FixedFooters();
    std::vector<Integer> rows;
    rows.reserve(std::size_t(std::max(end - FixedRows(), 0)));
    if (m_mouseActions->RowSelectPersistent) {
        THiddenRows::TAscendingCursor cursor(FHiddenRows);
        for (Integer r = FixedRows(); r < end; ++r)
            if (StoredRowSelect(cursor.RealRowIndex(DispRow(r)).Value())) rows.push_back(r);
    } else {
        for (Integer r = FixedRows(); r < end; ++r)
            if (StoredRowSelect(r)) rows.push_back(r);
    }
    TakeRowsOut(FHiddenRows.HideShownRows(std::move(rows)));
}

void TExtStringGrid::HideUnSelectedRows()
{
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    // The walk goes over the user's normal rows: once every row below the header is hidden the
    // count takes the fixed rows down, and the header row, or the empty row kept in its place,
    // would be tested next, the kept one again and again as hiding it hides nothing. The footer
    // rows are none of them: a floating footer would show a data row in place of its own.
    for (Integer r = UsersFixedRows(); r < TotalRowCount() - NumHiddenRows() - FixedFooters();) {
        if (StoredRowSelect(SelectionRow(r))) {
            ++r;
            continue;
        }
        const Integer real = RealRowIndex(r);
        HideRows(real, real);
        if (!IsHiddenRow(real)) break;
    }
}

void TExtStringGrid::RemoveCheckedRows(Integer CheckBoxColumn, bool RemoveChecked)
{
    // Freed last, after every list the removal makes (see HoldDeletedRows).
    const auto deletedRows = CellStore().HoldDeletedRows();
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    // Removing a row leaves the check boxes above it where they are: the states can be read first.
    // A state is read by real row: with rows hidden, a displayed row's own box is at its real index.
    // The footer rows, which hold no box, are no rows of the user's to remove.
    std::vector<Integer> rows;
    for (Integer r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r) {
        PrefetchCellGraphics(CheckBoxColumn, r, -4);
        if (IsChecked(CheckBoxColumn, RealRowIndex(r)) == RemoveChecked) rows.push_back(r);
    }
    if (RemoveRowsAtOnce(rows)) return;
    // The rows read first, from the bottom: removing the last normal row takes the fixed rows
    // down with the count, and a walk down to FixedRows would then test the header row too.
    for (const Integer r : rows) RemoveRows(r, 1);
}

void TExtStringGrid::PrefetchCellGraphics(Integer ACol, Integer ARow, Integer Ahead) const
{
    for (int stage = 3; stage >= 1; --stage) PrefetchCellGraphicStage(ACol, ARow + stage * Ahead, stage);
}

void TExtStringGrid::PrefetchCellGraphicStage(Integer ACol, Integer ARow, int Stage) const
{
    if (Stage == 3) {
        CellStore().PrefetchObject(ACol, ARow);
        return;
    }
    const TCellProperties* props = GetGridObject(ACol, ARow);
    if (!props) return;
    if (Stage == 2)
        props->PrefetchGraphicSlot();
    else
        __builtin_prefetch(props->GraphicObject());
}

// Where each cell's displayed text is its own (no display hook, no cell properties: no merged
// range reads another row's text), the texts can be read before any row goes.
bool TExtStringGrid::RemoveDuplicatesAtOnce(Integer ACol, bool DoCase)
{
    if (OnGetDisplText || OnGetDisplWideText) return false;
    const Integer first = FixedRows(), end = RowCount() - FixedFooters();
    std::unordered_set<String> kept;
    std::vector<Integer> turns;
    // One pass reads each row's cell once: its properties are looked at beside its text (nothing
    // is removed before the pass ends), and its arrays and text are asked for ahead of it.
    constexpr Integer Stretch = 4;
    const TGridCellStore& store = CellStore();
    for (Integer r = first; r < end; ++r) {
        store.PrefetchRow(r + 2 * Stretch);
        store.PrefetchText(ACol, r + Stretch);
        if (CellHasProperties(ACol, r)) return false;
        const String text = DoCase ? GetCellEx(ACol, r) : AnsiUpperCase(GetCellEx(ACol, r));
        // Each removal leaves the next row at the place of the one removed.
        if (!kept.insert(text).second) turns.push_back(r - Integer(turns.size()));
    }
    return DeleteRowsAtOnce(turns);
}

void TExtStringGrid::RemoveDuplicates(Integer ACol, bool DoCase)
{
    // Freed last, after every list the removal makes (see HoldDeletedRows).
    const auto deletedRows = CellStore().HoldDeletedRows();
    const Integer col = RealColIndex(ACol);
    std::unordered_set<String> kept;
    BeginUpdate();
    TScopeExit endUpdate([this] { EndUpdate(); });
    if (RemoveDuplicatesAtOnce(col, DoCase)) return;
    for (Integer r = FixedRows(); r < RowCount() - FixedFooters();) {
        const String text = DoCase ? GetCellEx(col, r) : AnsiUpperCase(GetCellEx(col, r));
        if (!kept.insert(text).second) {
            // The rows a contracted node removed shows come back below its place: they were
            // hidden, none of the rows compared.
            const Integer before = RowCount();
            DeleteRowRange(r, 1);
            r += std::max(RowCount() - before + 1, Integer(0));
            continue;
        }
        ++r;
    }
}

}  // namespace gw
