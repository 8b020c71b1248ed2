// The string grid's programmatic moves of columns and rows, with the cell controls following
// them, and bringing a cell into view.
#include "grid/foundation/control_list.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/row_block_move.h"
#include "grid/model/row_marks_follow.h"
#include "grid/model/row_select_flags.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace gw {

void TExtStringGrid::RemapCellControls(const std::function<void(Integer& X, Integer& Y)>& Remap)
{
    if (m_controlList->Count() == 0) return;
    struct TPlaced {
        Integer X, Y;
        TControl* Control;
    };
    std::vector<TPlaced> placed;
    for (Integer i = 0; i < m_controlList->Count(); ++i) {
        const TControlItem* item = m_controlList->GetControl(i);
        placed.push_back({item->X(), item->Y(), item->Control()});
    }
    m_controlList->Clear();
    for (TPlaced& p : placed) {
        Remap(p.X, p.Y);
        m_controlList->AddControl(p.X, p.Y, p.Control);
    }
    CellControlsUpdate(false);
}

void TExtStringGrid::MoveColumn(Integer FromIndex, Integer ToIndex)
{
    if (m_columnOrder->Count() == 0) SetColumnOrder();
    // The control list keeps real columns, and the store moves the real column over the hidden
    // ones between.
    const Integer realFrom = RealColIndex(FromIndex), realTo = RealColIndex(ToIndex);
    if (realFrom != realTo) CloseEditorForColChange(std::min(realFrom, realTo), std::max(realFrom, realTo));
    // The cell controls and the undo steps follow in ColumnMoved, which a column dragged with the
    // mouse reaches as well.
    TBaseGrid::MoveColumn(FromIndex, ToIndex);
}

void TExtStringGrid::MoveRow(Integer FromIndex, Integer ToIndex)
{
    // A refused move moves no control either.
    if (!CanMoveRow(FromIndex, ToIndex)) return;
    // The rows from one place to the other move, and a contracted node among them would leave
    // the rows it hides where they are: it shows them first. The row goes where it was to go among
    // the rows then shown, below a node's rows when it goes down past the node.
    if (const std::vector<Integer> nodes = ContractedNodesAmong(std::min(FromIndex, ToIndex), std::max(FromIndex, ToIndex));
        FromIndex != ToIndex && !nodes.empty()) {
        const std::vector<Integer> shown = ExpandNodesInPlace(nodes);
        const bool down = ToIndex > FromIndex;
        FromIndex = PlaceAfterExpanding(FromIndex, nodes, shown, false);
        ToIndex = PlaceAfterExpanding(ToIndex, nodes, shown, down);
    }
    if (FromIndex != ToIndex) CloseEditorForRowChange(std::min(FromIndex, ToIndex));
    // The cell controls follow in RowMoved, which a row dragged with the mouse reaches as well.
    TBaseGrid::MoveRow(FromIndex, ToIndex);
}

// The node rows a row dragged past would leave behind are shown first, as the program's move shows
// them: the base grid's move knows nothing of rows kept hidden. The fixed right columns stay the
// grid's last, as the footer rows stay its last rows: none of them is dragged away, and a column
// dropped onto one stays where it was.
void TExtStringGrid::MoveDragged(bool Columns, Integer FromIndex, Integer ToIndex)
{
    if (!Columns) {
        MoveRow(FromIndex, ToIndex);
        return;
    }
    const Integer firstFixedRight = ColCount() - VisibleFixedRightCols();
    if (FromIndex >= firstFixedRight || ToIndex >= firstFixedRight) return;
    MoveColumn(FromIndex, ToIndex);
}

void TExtStringGrid::MoveRows(Integer FromIndex, Integer ToIndex, Integer Count)
{
    // A visible footer's row and the fixed footer rows stay the last rows: blocks are taken from
    // the rows above them and put back among them, as a single row may not move onto them.
    Integer end = RowCount() - std::max(FixedFooters(), Integer(m_floatingFooter->HidesLastRow() ? 1 : 0));
    if (FromIndex == ToIndex || Count <= 0 || FromIndex < 0 || FromIndex >= end) return;
    Count = std::min(Count, end - FromIndex);
    Integer target = MovedRowsTarget(FromIndex, ToIndex, Count);
    // Put back anywhere but inside the grid left after the block is out, the rows would be lost;
    // put back where it stands, the block moves nothing (taken out and put back, a block of every
    // row would leave the row the grid keeps behind as one more).
    if (target < 0 || target > end - Count || target == FromIndex) return;
    // A contracted node in the block would leave the rows it hides behind: it shows them first,
    // and they go with the block, below their node.
    if (const std::vector<Integer> nodes = ContractedNodesAmong(FromIndex, FromIndex + Count - 1); !nodes.empty()) {
        const std::vector<Integer> shown = ExpandNodesInPlace(nodes);
        const Integer last = PlaceAfterExpanding(FromIndex + Count - 1, nodes, shown, true);
        ToIndex = PlaceAfterExpanding(ToIndex, nodes, shown, false);
        Count = last - FromIndex + 1;
        end = RowCount() - std::max(FixedFooters(), Integer(m_floatingFooter->HidesLastRow() ? 1 : 0));
        // The block grew by its nodes' rows: a place past the rows left after it is out would
        // lose rows, so the block goes as far as there is room (it was to go towards the end).
        target = std::clamp(MovedRowsTarget(FromIndex, ToIndex, Count), Integer(0), end - Count);
        if (target == FromIndex) return;
    }
    CloseEditorForRowChange(std::min(FromIndex, target));
    // The rows keep their heights, as a single row's move keeps them: RemoveRowsEx leaves the
    // heights where they stand, so the block's go first (the rows below close up) and come back
    // with it, over the default ones the insertion opens.
    std::vector<Integer> heights, block;
    if (RowAxis().HasExceptionsFrom(FromIndex))
        for (Integer r = FromIndex; r < FromIndex + Count; ++r) {
            heights.push_back(RowHeights(r));
            block.push_back(r);
        }
    // The rows' texts and properties, every real column. The properties are taken out of their
    // slots first: removing the rows frees what the slots still hold.
    struct TCellCopy {
        String Text;
        std::unique_ptr<TCellProperties> Props;
    };
    std::vector<std::vector<TCellCopy>> rows;
    // The rows' tags go along, so that an undo still finds the rows in their new places; so do
    // their outline levels, which a row keeps beside its cells while its first cell has no
    // properties to hold it (a node's rows below it).
    std::vector<uint32_t> tags;
    std::vector<Integer> levels;
    for (Integer r = FromIndex; r < FromIndex + Count; ++r) {
        tags.push_back(CellStore().RowTag(r));
        levels.push_back(CellStore().RowOutlineLevel(r));
        std::vector<TCellCopy>& row = rows.emplace_back();
        for (Integer c = 0; c < TotalColCount(); ++c) {
            row.push_back({GetGridCell(c, r), std::unique_ptr<TCellProperties>(GetGridObject(c, r))});
            if (row.back().Props) SetGridObject(c, r, nullptr);
        }
    }
    // So do their disjunct row flags, which the removal drops and the insertion leaves cleared.
    std::vector<uint8_t> flags;
    for (Integer r = FromIndex; r < FromIndex + Count && !m_rowSelectFlags.empty(); ++r) {
        const Integer place = SelectionRow(r);
        flags.push_back(StoredRowSelect(place) ? m_rowSelectFlags[std::size_t(place)] : uint8_t{0});
    }
    // The cell marks too: they are put where the block and the rows round it will stand, and put
    // back so once the removal has dropped them and the insertion shifted them.
    CellMarksFollow(true, [&](Integer R) {
        if (R >= FromIndex && R < FromIndex + Count) return target + R - FromIndex;
        const Integer closed = R < FromIndex ? R : R - Count;
        return closed >= target ? closed + Count : closed;
    });
    std::vector<Integer> marks;
    for (Integer i = 0; i < m_selectedCells->Count(); ++i) marks.push_back(m_selectedCells->GetInteger(i));
    // The marks a row keeps of its own (modified, disabled) stand at real rows: each goes with its
    // row, as the block and the rows it passes take their new places. The removal leaves the
    // lists as they are and the insertion opens cleared entries, which go again.
    const Integer lo = std::min(FromIndex, target), hi = std::max(FromIndex, target) + Count - 1;
    std::vector<Integer> markPlaces;
    for (Integer d = lo; d <= hi; ++d) markPlaces.push_back(RealRowIndex(d));
    TIntList* const rowMarkLists[] = {m_modifiedRows.get(), m_enabledRows.get()};
    std::vector<Integer> rowMarks[2], rowMarkCounts;
    for (std::size_t l = 0; l < 2; ++l) {
        rowMarks[l] = EntriesAt(*rowMarkLists[l], markPlaces);
        rowMarkCounts.push_back(rowMarkLists[l]->Count());
    }
    // The control list keeps real rows, which the removal and the insertion would shift as if rows
    // had gone and others come: it stands aside meanwhile, each control noted by its displayed row,
    // or by its place among the hidden rows, which the move keeps in their order.
    std::vector<Integer> controlRows;
    for (Integer i = 0; i < m_controlList->Count(); ++i) {
        const Integer y = m_controlList->GetControl(i)->Y();
        controlRows.push_back(IsHiddenRow(y) ? -1 - (y - DisplRowIndex(y)) : DisplRowIndex(y));
    }
    {
        auto controls = std::exchange(m_controlList, std::make_unique<TControlList>());
        const TScopeExit back([&] { m_controlList = std::move(controls); });
        // Taking out every normal row for a moment lowers the fixed rows with the count; they are
        // fixed again once the block is back.
        const Integer fixedRows = TBaseGrid::FixedRows();
        DeleteRowHeights(block);
        RemoveRowsEx(FromIndex, Count);
        InsertRows(target, Count, true);
        if (TBaseGrid::FixedRows() < fixedRows && fixedRows < RowCount()) TBaseGrid::SetFixedRows(fixedRows);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] == detail::NoRowFlag) continue;
            const Integer place = SelectionRow(target + Integer(i));
            if (std::size_t(place) >= m_rowSelectFlags.size()) m_rowSelectFlags.resize(std::size_t(place) + 1);
            m_rowSelectFlags[std::size_t(place)] = flags[i];
            if (flags[i] == detail::ListedRow) m_selectedRows->Add(place);
        }
        m_selectedCells->Clear();
        for (const Integer mark : marks) m_selectedCells->Add(mark);
        for (std::size_t i = 0; i < heights.size(); ++i) SetRowHeights(target + Integer(i), heights[i]);
        for (Integer i = 0; i < Count; ++i) {
            CellStore().SetRowTag(target + i, tags[static_cast<size_t>(i)]);
            for (Integer c = 0; c < TotalColCount(); ++c) {
                TCellCopy& cell = rows[static_cast<size_t>(i)][static_cast<size_t>(c)];
                SetGridCell(c, target + i, cell.Text);
                if (cell.Props) SetGridObject(c, target + i, cell.Props.release());
            }
            // After the properties: those put into the first cell hold the level themselves.
            if (const Integer level = levels[static_cast<size_t>(i)]; level != 0)
                CellStore().SetRowOutlineLevel(target + i, level);
        }
        for (std::size_t l = 0; l < 2; ++l) {
            TIntList& list = *rowMarkLists[l];
            while (list.Count() > rowMarkCounts[l]) list.Delete(target);
            PutEntries(list, markPlaces, rowMarks[l], [&](std::size_t I) {
                return std::size_t(MovedBlockIndex(lo + Integer(I), FromIndex, Count, target) - lo);
            });
        }
    }
    if (controlRows.empty()) return;
    size_t next = 0;
    RemapCellControls([&](Integer&, Integer& Y) {
        const Integer place = controlRows[next++];
        Y = place < 0 ? FHiddenRows.Items(-1 - place).Idx().Value()
                      : RealRowIndex(MovedBlockIndex(place, FromIndex, Count, target));
    });
}

void TExtStringGrid::ScrollInView(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
    Integer left = LeftCol();
    Integer top = TopRow();
    if (ACol < LeftCol() || ACol >= LeftCol() + VisibleColCount()) {
        SetCol(ACol);
        left = std::max(ACol - VisibleColCount() / 2, FixedCols());
    }
    if (ARow < TopRow() || ARow >= TopRow() + VisibleRowCount()) {
        SetRowEx(ARow);
        top = std::max(ARow - VisibleRowCount() / 2, FixedRows());
    }
    left = std::min(left, ColCount() - VisibleColCount() + 1);
    if (FixedCols() + VisibleColCount() < ColCount()) SetLeftCol(std::clamp(left, FixedCols(), ColCount() - 1));
    top = std::min(top, RowCount() - VisibleRowCount() + 1);
    if (FixedRows() + VisibleRowCount() >= RowCount()) return;
    SetTopRowEx(top);
    ScrollAboveSearchPanel(ARow);
}

}  // namespace gw
