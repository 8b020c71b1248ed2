// The string grid's selections beside the rectangle: disjunct row, column and cell flags, the
// modified and enabled rows, the uniform questions (IsSelected, counts, SelectedText) and the
// moves to a cell.
#include "grid/exchange/clipboard_text.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_rich_text.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/row_select_flags.h"
#include "platform/graphics/bitmap.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/list.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace gw {

namespace {

// The column flag list holds a non-null entry for a set flag.
void* const SetFlag = reinterpret_cast<void*>(uintptr_t{1});

using detail::ListedRow;
using detail::NoRowFlag;
using detail::TRowFlag;
using detail::UnlistedRow;

bool ListFlag(const TList& List, Integer Index) { return Index < List.Count() && List.Items(Index) != nullptr; }

// A row's flag, none past the end of the flags.
TRowFlag RowFlag(const std::vector<uint8_t>& Flags, Integer ARow)
{
    return size_t(ARow) < Flags.size() ? TRowFlag(Flags[size_t(ARow)]) : NoRowFlag;
}

// Takes a row out of the list of selected rows. Rows selected or deselected one after another
// stand at one of its ends, where it is looked for first (and where taking it out moves nothing).
void DeleteSelectedRow(TIntList& Rows, Integer ARow)
{
    const Integer last = Rows.Count() - 1;
    if (last < 0) return;
    const Integer at = Rows.GetInteger(last) == ARow ? last : Rows.GetInteger(0) == ARow ? 0 : Rows.IndexOf(ARow);
    if (at >= 0) Rows.Delete(at);
}

void GrowList(TList& List, Integer Count)
{
    if (List.Count() < Count) List.SetCount(Count);
}

// Row flags set one after another down the rows take room for all the rows (Bound) at once; the
// entries past the row set hold no flag, as entries past the end would not.
void GrowFlagsToward(std::vector<uint8_t>& Flags, Integer Count, Integer Bound)
{
    if (Flags.size() >= size_t(Count)) return;
    if (Flags.capacity() < size_t(Count)) Flags.reserve(size_t(std::max(Count, Bound)));
    Flags.resize(size_t(Count));
}

// Disjunct cells are kept as row x 65536 + column, in 64 bits so that rows from 32768 on do not
// overflow; the list holds 32-bit integers, so the key is stored with wrap-around and read back
// through the same mapping.
Integer CellKey(Integer ACol, Integer ARow)
{
    return static_cast<Integer>(static_cast<uint32_t>((static_cast<uint64_t>(ARow) << 16) | (ACol & 0xFFFF)));
}

TGridCoord KeyCell(Integer Key)
{
    const auto k = static_cast<uint32_t>(Key);
    return {static_cast<Integer>(k & 0xFFFF), static_cast<Integer>(k >> 16)};
}

// The last row and column a key names: a mark moved past them would name another cell.
constexpr Integer LastKeyIndex = 0xFFFF;

// The cells from First to Last counted with the merges at their ends (-1: that end is not
// merged): a range inside the first end's merge counts that merge, a merge at the last end
// reaches further.
Integer MergeAwareCount(Integer First, Integer Last, Integer FirstSpan, Integer LastSpan)
{
    if (FirstSpan >= 0) return First + FirstSpan > Last ? FirstSpan + 1 : Last - First + 1;
    if (LastSpan >= 0) return Last - First + LastSpan + 1;
    return Last - First + 1;
}

}  // namespace

TPoint TExtStringGrid::MergeSpan(Integer ACol, Integer ARow) const
{
    return IsMergedCell(ACol, ARow) ? CellSpan(ACol, ARow) : TPoint{-1, -1};
}

void TExtStringGrid::SetSelection(const TGridRect& Value) { TBaseGrid::SetSelection(Value); }

// The selection goes past the last cell, where nothing paints it as selected (a grid left with
// only its header row must not show that row as current); its two corners are kept.
void TExtStringGrid::HideSelection()
{
    if (!FSelHidden) FHiddenSelection = {Anchor().X, Anchor().Y, Col(), Row()};
    ParkSelectionOutside();
    FSelHidden = true;
}

void TExtStringGrid::SelectCheckedRow(Integer ARow)
{
    if (ARow < FixedRows() || ARow >= RowCount()) return;
    SetSelection({FixedCols(), ARow, ColCount() - 1, ARow});
    if (RealRowIndex(ARow) != ARow) RepaintCell(0, ARow);
    if (Row() == ARow && !GetRowSelect(RowMarkIndex(RealRowIndex(ARow)))) HideSelection();
}

// The kept selection comes back when its top-left cell still exists, cut to the grid (rows or
// columns may have gone meanwhile); otherwise the first normal cell, or the header cell when
// the grid has nothing but its fixed row (column), becomes the selection. While only fixed footer
// rows are shown below the fixed ones it stays hidden: it would come back on a footer.
void TExtStringGrid::UnHideSelection()
{
    if (FFixedFooters > 0 && !HasDataRow()) return;
    FSelHidden = false;
    const TGridRect& kept = FHiddenSelection;
    const Integer lastCol = ColCount() - 1, lastRow = RowCount() - 1;
    if (std::min(kept.Top, kept.Bottom) <= lastRow && std::min(kept.Left, kept.Right) <= lastCol) {
        SetSelection({std::min(kept.Left, lastCol), std::min(kept.Top, lastRow), std::min(kept.Right, lastCol),
                      std::min(kept.Bottom, lastRow)});
        return;
    }
    const Integer row = FixedRowAlways && FixedRows() == RowCount() ? 0 : FixedRows();
    const Integer col = FixedColAlways && FixedCols() == ColCount() ? 0 : FixedCols();
    SetSelection({col, row, col, row});
}


Integer TExtStringGrid::SelectionRow(Integer ARow) const
{
    return m_mouseActions->RowSelectPersistent ? RealRowIndex(ARow) : ARow;
}

Integer TExtStringGrid::RowMarkIndex(Integer Real) const
{
    if (NumHiddenRows() == 0 || (m_mouseActions->RowSelectPersistent && m_mouseActions->DisjunctRowSelect()))
        return Real;
    return IsHiddenRow(Real) ? -1 : DisplRowIndex(Real);
}

bool TExtStringGrid::GetRowSelect(Integer ARow)
{
    // A negative row is no row in either mode; a persistent selection may name rows past the
    // displayed ones (hidden rows keep their flags), which read as not selected.
    if (ARow < 0 || (!m_mouseActions->RowSelectPersistent && ARow >= AllRowCount()))
        throw EExtGridError(u"Invalid row " + IntToStr(ARow) + u" accessed");
    if (m_mouseActions->DisjunctRowSelect()) return StoredRowSelect(ARow);
    const TGridRect sel = Selection();
    return ARow >= std::min(sel.Top, sel.Bottom) && ARow <= std::max(sel.Top, sel.Bottom);
}

void TExtStringGrid::SetRowSelect(Integer ARow, bool Value)
{
    // AllRowCount, read here without a call: selecting every row asks it of every row.
    const Integer allRows = RowCount() + FHiddenRows.Count();
    if (ARow < 0 || (ARow >= allRows && RowCount() > FixedRows())) throw EExtGridError(u"Invalid row accessed");
    const TRowFlag was = RowFlag(m_rowSelectFlags, ARow);
    const bool changes = (was != NoRowFlag) != Value;
    if (changes && OnRowDisjunctSelect) {
        bool allow = true;
        OnRowDisjunctSelect(this, ARow, Value, allow);
        if (!allow) return;
    }
    if (changes) RepaintRow(ARow);
    // Selecting a row already listed, or deselecting one not flagged, changes nothing; a flagged
    // row not listed (a fixed row when flagged) is listed once it is a normal row.
    if (Value && was != ListedRow) {
        const bool listed = ARow >= FixedRows();
        if (listed) m_selectedRows->Add(ARow);
        GrowFlagsToward(m_rowSelectFlags, ARow + 1, allRows);
        m_rowSelectFlags[size_t(ARow)] = listed ? ListedRow : UnlistedRow;
    } else if (!Value && was != NoRowFlag) {
        if (was == ListedRow) DeleteSelectedRow(*m_selectedRows, ARow);
        m_rowSelectFlags[size_t(ARow)] = NoRowFlag;
    }
    if (OnRowDisjunctSelected) OnRowDisjunctSelected(this, ARow);
}

bool TExtStringGrid::GetColSelect(Integer ACol)
{
    if (ACol < 0 || ACol >= ColCount()) throw EExtGridError(u"Invalid column accessed");
    return ListFlag(*m_colSelectList, ACol);
}

void TExtStringGrid::SetColSelect(Integer ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount()) throw EExtGridError(u"Invalid column accessed");
    GrowList(*m_colSelectList, ACol + 1);
    if (ListFlag(*m_colSelectList, ACol) == Value) return;
    m_colSelectList->SetItems(ACol, Value ? SetFlag : nullptr);
    RepaintCol(ACol);
}

void TExtStringGrid::SelectRows(Integer RowIndex, Integer RCount)
{
    if (RowIndex + RCount > RowCount()) RCount = RowCount() - RowIndex;
    if (RCount <= 0 || RowIndex < 0) return;
    if (!m_mouseActions->DisjunctRowSelect()) {
        SetSelection({FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
    } else {
        // Each shown row's flag, at its real row when the selection is persistent (past the
        // count of shown rows where rows are hidden above); rows named past the last are none.
        for (Integer r = RowIndex; r < RowIndex + RCount && r < RowCount(); ++r) SetRowSelect(SelectionRow(r), true);
    }
    if (!m_rowIndicator->Empty()) RepaintCol(0);
    FSelChange = false;
}

void TExtStringGrid::UnSelectRows(Integer RowIndex, Integer RCount)
{
    if (!m_mouseActions->DisjunctRowSelect()) return;
    // The shown rows named, as in SelectRows.
    for (Integer r = std::max(RowIndex, 0); r < RowIndex + RCount && r < RowCount(); ++r)
        SetRowSelect(SelectionRow(r), false);
    FSelChange = false;
}

void TExtStringGrid::SelectCols(Integer ColIndex, Integer CCount)
{
    if (!m_mouseActions->DisjunctColSelect()) {
        const Integer last = std::min(ColIndex + CCount, ColCount()) - 1;
        // A grid of its fixed rows alone has no rows to select in the columns.
        if (ColIndex < 0 || last < ColIndex || FixedRows() >= RowCount()) return;
        SetSelection({ColIndex, FixedRows(), last, RowCount() - 1});
        return;
    }
    for (Integer c = std::max(ColIndex, 0); c < ColIndex + CCount && c < ColCount(); ++c) SetColSelect(c, true);
}

void TExtStringGrid::UnSelectCols(Integer ColIndex, Integer CCount)
{
    if (!m_mouseActions->DisjunctColSelect()) return;
    for (Integer c = std::max(ColIndex, 0); c < ColIndex + CCount && c < ColCount(); ++c) SetColSelect(c, false);
}

void TExtStringGrid::SelectRange(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow)
{
    SetRowEx(ToRow);
    SetCol(ToCol);
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

void TExtStringGrid::SelectCells(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow)
{
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

void TExtStringGrid::ClearRowSelect()
{
    for (Integer r = 0; r < Integer(m_rowSelectFlags.size()); ++r) {
        if (m_rowSelectFlags[size_t(r)] == NoRowFlag) continue;
        m_rowSelectFlags[size_t(r)] = NoRowFlag;
        RepaintRow(r);
    }
    m_selectedRows->Clear();
}

void TExtStringGrid::ClearColSelect()
{
    for (Integer c = 0; c < m_colSelectList->Count(); ++c) {
        if (!ListFlag(*m_colSelectList, c)) continue;
        m_colSelectList->SetItems(c, nullptr);
        RepaintCol(c);
    }
}

Integer TExtStringGrid::RowSelectCount()
{
    if (m_mouseActions->DisjunctRowSelect()) {
        const auto n = std::min(size_t(AllRowCount()), m_rowSelectFlags.size());
        return Integer(std::count_if(m_rowSelectFlags.begin(), m_rowSelectFlags.begin() + std::ptrdiff_t(n),
                                     [](uint8_t Flag) { return Flag != NoRowFlag; }));
    }
    const TGridRect sel = Selection();
    return std::abs(sel.Bottom - sel.Top) + 1;
}

Integer TExtStringGrid::ColSelectCount()
{
    if (m_mouseActions->DisjunctColSelect()) {
        Integer count = 0;
        for (Integer c = 0; c < m_colSelectList->Count(); ++c) count += ListFlag(*m_colSelectList, c) ? 1 : 0;
        return count;
    }
    const TGridRect sel = Selection();
    return sel.Right - sel.Left + 1;
}

void TExtStringGrid::UpdateRowSelectFromSelection(bool Value)
{
    const TGridRect sel = Selection();
    const Integer bottom = std::min(sel.Bottom, RowCount() - FixedFooters() - 1);
    for (Integer r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= sel.Top && r <= bottom;
        if (inside || Value) SetRowSelect(SelectionRow(r), inside);
    }
    if (NumHiddenRows() > 0) Invalidate();
}

void TExtStringGrid::UpdateColSelectFromSelection(bool Value)
{
    const TGridRect sel = Selection();
    for (Integer c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= sel.Left && c <= sel.Right;
        if (inside || Value) SetColSelect(c, inside);
    }
}

// --- modified and enabled rows -------------------------------------------------------------------

bool TExtStringGrid::GetRowModified(Integer ARow)
{
    return ARow >= 0 && ARow < m_modifiedRows->Count() && m_modifiedRows->GetInteger(ARow) == 1;
}

void TExtStringGrid::SetRowModified(Integer ARow, bool Value)
{
    if (ARow < 0) return;
    while (m_modifiedRows->Count() <= ARow) m_modifiedRows->Insert(m_modifiedRows->Count(), 0);
    m_modifiedRows->SetInteger(ARow, Value ? 1 : 0);
    // Kept by real row; a hidden row shows its mark once it is shown again.
    if (!IsHiddenRow(ARow)) RepaintCell(0, DisplRowIndex(ARow));
}

Integer TExtStringGrid::ModifiedRowCount() const
{
    Integer count = 0;
    for (Integer r = 0; r < m_modifiedRows->Count(); ++r) count += m_modifiedRows->GetInteger(r) == 1 ? 1 : 0;
    return count;
}

void TExtStringGrid::ClearModifiedRows()
{
    m_modifiedRows->Clear();
    Invalidate();
}

bool TExtStringGrid::GetRowEnabled(Integer ARow)
{
    return ARow < 0 || ARow >= m_enabledRows->Count() || m_enabledRows->GetInteger(ARow) == 0;
}

void TExtStringGrid::SetRowEnabled(Integer ARow, bool Value)
{
    if (ARow < 0) return;
    if (ARow == Row() && !Value) {
        // A footer row is no row to go on to: it stays the last rows' calculations.
        for (Integer r = FixedRows(); r < RowCount() - FixedFooters(); ++r) {
            if (r == ARow || !GetRowEnabled(r)) continue;
            SetRowEx(r);
            break;
        }
    }
    FUseEnabledRows = true;
    while (m_enabledRows->Count() <= ARow) m_enabledRows->Insert(m_enabledRows->Count(), 0);
    m_enabledRows->SetInteger(ARow, Value ? 0 : 1);
    RepaintRow(ARow);
}

// --- uniform questions -----------------------------------------------------------------------------

bool TExtStringGrid::IsSelected(Integer ACol, Integer ARow)
{
    if (ARow < FixedRows() || ACol < FixedCols()) return false;
    if (m_mouseActions->DisjunctCellSelect()) return m_selectedCells->HasValue(CellKey(ACol, ARow));
    if (m_mouseActions->DisjunctRowSelect()) return StoredRowSelect(SelectionRow(ARow));
    if (m_mouseActions->DisjunctColSelect()) return ListFlag(*m_colSelectList, ACol);
    return Selection().Contains(ACol, ARow);
}

String TExtStringGrid::SelectedText() { return SelectedCellsText(false); }

// A drop reads its text as a paste reads a copy: a cell's line breaks, as they stand in
// SelectedText, would split it into more rows (and move the cells after it), so they travel
// quoted as a copy quotes them.
String TExtStringGrid::DragText() { return SelectedCellsText(true); }

String TExtStringGrid::SelectedCellsText(bool AsCopied)
{
    TGridRect r = Selection();
    if ((Options() & goRowSelect) && m_dragDropSettings->OleEntireRows) {
        r.Left = 0;
        r.Right = ColCount() - 1;
    }
    std::vector<Integer> rows;
    if (m_mouseActions->DisjunctRowSelect()) {
        for (Integer row = FixedRows(); row < RowCount(); ++row)
            if (StoredRowSelect(SelectionRow(row))) rows.push_back(row);
    } else {
        for (Integer row = r.Top; row <= r.Bottom; ++row) rows.push_back(row);
    }
    String text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += u"\r\n";
        for (Integer c = r.Left; c <= r.Right; ++c) {
            if (c > r.Left) text += u'\t';
            String cell = GetCellEx(RealColIndex(c), rows[i]);
            if (ClassifyCellText(cell, false) == ctkRichText) cell = RichCellPlainText(cell);
            if (AsCopied) cell = CopiedCellLineBreaks(std::move(cell), rows.size() == 1);
            if (ExcelClipboardFormat && CountLines(cell, true) > 1) QuoteMultiLineCsv(cell);
            text += cell;
        }
    }
    return text;
}

// --- disjunct cells and counts ------------------------------------------------------------------

bool TExtStringGrid::GetSelectedCells(Integer ACol, Integer ARow)
{
    if (m_mouseActions->DisjunctCellSelect()) return m_selectedCells->HasValue(CellKey(ACol, ARow));
    return Selection().Contains(ACol, ARow);
}

void TExtStringGrid::SetSelectedCells(Integer ACol, Integer ARow, bool Value)
{
    const Integer key = CellKey(ACol, ARow);
    const bool present = m_selectedCells->HasValue(key);
    if (Value == present) return;
    if (Value)
        m_selectedCells->Add(key);
    else
        m_selectedCells->DeleteValue(key);
    RepaintCell(ACol, ARow);
}

void TExtStringGrid::CellMarksFollow(bool Rows, const std::function<Integer(Integer)>& NewIndex)
{
    if (m_selectedCells->Count() == 0) return;
    m_selectedCells->RewriteEntries([&](Integer Key) -> std::optional<Integer> {
        const TGridCoord cell = KeyCell(Key);
        const Integer to = NewIndex(Rows ? cell.Y : cell.X);
        if (to < 0 || to > LastKeyIndex) return std::nullopt;
        return Rows ? CellKey(cell.X, to) : CellKey(to, cell.Y);
    });
}

TGridCoord TExtStringGrid::SelectedCell(Integer Index) const { return KeyCell(m_selectedCells->GetInteger(Index)); }

Integer TExtStringGrid::SelectedRow(Integer Index)
{
    if (m_mouseActions->DisjunctRowSelect())
        return Index >= 0 && Index < m_selectedRows->Count() ? m_selectedRows->GetInteger(Index) : -1;
    const TGridRect sel = Selection();
    return Index >= 0 && sel.Top + Index <= sel.Bottom ? sel.Top + Index : -1;
}

Integer TExtStringGrid::SelectedCellsCount()
{
    if (m_mouseActions->DisjunctCellSelect()) return m_selectedCells->Count();
    m_selectedCells->Clear();
    const TGridRect sel = Selection();
    if (sel.Left == sel.Right && sel.Top == sel.Bottom) {
        m_selectedCells->Add(CellKey(Col(), Row()));
        return 1;
    }
    for (Integer c = sel.Left; c <= sel.Right; ++c)
        for (Integer r = sel.Top; r <= sel.Bottom; ++r) m_selectedCells->Add(CellKey(c, r));
    return m_selectedCells->Count();
}

Integer TExtStringGrid::SelectedRowCount()
{
    if (m_mouseActions->DisjunctRowSelect()) return m_selectedRows->Count();
    TGridRect s = Selection();
    const Integer lastNormal = RowCount() - FixedFooters() - 1;
    if (s.Bottom > lastNormal) s.Bottom = std::max(lastNormal, s.Top);
    return MergeAwareCount(s.Top, s.Bottom, MergeSpan(s.Left, s.Top).Y, MergeSpan(s.Left, s.Bottom).Y);
}

Integer TExtStringGrid::SelectedColCount()
{
    if (m_mouseActions->DisjunctColSelect()) return ColSelectCount();
    const TGridRect s = Selection();
    return MergeAwareCount(s.Left, s.Right, MergeSpan(s.Left, s.Top).X, MergeSpan(s.Right, s.Top).X);
}

void TExtStringGrid::ClearSelectedCells()
{
    // A grid of its fixed rows or columns alone has no first cell: the selection stays.
    if (FixedCols() < ColCount() && FixedRows() < RowCount())
        SetSelection({FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    m_selectedCells->Clear();
    Invalidate();
}

void TExtStringGrid::InvalidateCellRange(const TGridRect& ARect) { RepaintRect(ARect); }

// --- cells and navigation --------------------------------------------------------------------------

void TExtStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    const String fromText = GetGridCell(FromCell.X, FromCell.Y);
    TCellProperties* fromObject = GetGridObject(FromCell.X, FromCell.Y);
    SetGridCell(FromCell.X, FromCell.Y, GetGridCell(ToCell.X, ToCell.Y));
    SetGridObject(FromCell.X, FromCell.Y, GetGridObject(ToCell.X, ToCell.Y));
    SetGridCell(ToCell.X, ToCell.Y, fromText);
    SetGridObject(ToCell.X, ToCell.Y, fromObject);
}

TPoint TExtStringGrid::CurrentBaseCell() const
{
    const TPoint cell{RealColIndex(Col()), Row()};
    return IsMergedCell(cell.X, cell.Y) ? BaseCell(cell.X, cell.Y) : cell;
}

String TExtStringGrid::GetCurrentCell()
{
    const TPoint cell = CurrentBaseCell();
    return GetGridCell(cell.X, cell.Y);
}

void TExtStringGrid::SetCurrentCell(const String& Value)
{
    const TPoint cell = CurrentBaseCell();
    SetCellEx(cell.X, cell.Y, Value);
}

String TExtStringGrid::GetCurrentCellText()
{
    const TPoint cell = CurrentBaseCell();
    return GetCellEx(cell.X, cell.Y);
}

void TExtStringGrid::SetCurrentCellEditText(const String& Value)
{
    const TPoint cell = CurrentBaseCell();
    SetEditText(DisplColIndex(cell.X), cell.Y, Value);
}

bool TExtStringGrid::CalcSizingState(Integer X, Integer Y)
{
    Integer index = 0, offset = 0;
    const TGridState state = TBaseGrid::CalcSizingState(X, Y, index, offset);
    if (state == gsNormal) return false;
    Integer c = -1, r = -1;
    bool allow = true;
    // The cell left of the line: a column sized from a fixed row may be vetoed.
    MouseToCell(X - 6, Y, c, r);
    if (state == gsColSizing && r >= 0 && r < FixedRows() && c >= 0 && OnColumnSize) OnColumnSize(this, c, allow);
    if (!allow) return false;
    MouseToCell(X, Y - 6, c, r);
    if (state == gsRowSizing && c >= 0 && c < FixedCols() && r >= 0 && OnRowSize) OnRowSize(this, r, allow);
    return allow;
}

void TExtStringGrid::GotoCell(Integer ACol, Integer ARow)
{
    SetRowEx(ARow);
    SetCol(ACol);
}

void TExtStringGrid::EditCell(Integer ACol, Integer ARow)
{
    if (CanFocus()) SetFocus();
    GotoCell(ACol, ARow);
    ShowInplaceEdit();
}

}  // namespace gw
