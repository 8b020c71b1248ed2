// The string grid's hidden columns and rows: hiding and showing them, cells addressed by real
// row, the used cells and the save range.
//
// A hidden column keeps its cells in the store at its real index; only its width moves into the
// visibility map. A hidden row's cells, objects and height move into its hidden-row item and the
// displayed rows close up; showing opens them again. Each call moves the store and the heights
// once, however many rows it hides or shows.
#include "grid/foundation/control_list.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/footer_aside.h"
#include "grid/model/show_modified.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/list.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <utility>

namespace gw {

// --- columns -------------------------------------------------------------------------------------

void TExtStringGrid::HideColumn(Integer ColIndex) { HideColumns(ColIndex, ColIndex); }

void TExtStringGrid::UnHideColumn(Integer ColIndex) { UnHideColumns(ColIndex, ColIndex); }

void TExtStringGrid::UnHideColumnsAll() { UnHideColumns(0, ColCount() + NumHiddenColumns()); }

void TExtStringGrid::HideColumns(Integer FromCol, Integer ToCol)
{
    CloseEditorForLayoutChange();
    for (Integer c = std::max(FromCol, 0); c <= ToCol && c < TColumnVisibility::HideableColumns; ++c) {
        if (IsHiddenColumn(c) || c >= TotalColCount() || ColCount() <= 1) continue;
        const Integer d = DisplColIndex(c);
        const Integer width = ColWidths(d);
        for (Integer i = d; i < ColCount() - 1; ++i) SetColWidths(i, ColWidths(i + 1));
        // The column marks stand at displayed columns: the hidden column's goes, and those right of
        // it move left with their columns (as its width does).
        if (d < m_colSelectList->Count()) m_colSelectList->Delete(d);
        CellMarksFollow(false, [d](Integer C) { return C < d ? C : C == d ? -1 : C - 1; });
        FColumnVisibility.Hide(RealCol(c), width);
        if (Col() == ColCount() - 1 && Col() - 1 >= FixedCols()) SetCol(Col() - 1);
        SetColCount(ColCount() - 1);
    }
    Invalidate();
}

void TExtStringGrid::UnHideColumns(Integer FromCol, Integer ToCol)
{
    CloseEditorForLayoutChange();
    for (Integer c = std::max(FromCol, 0); c <= ToCol && c < TColumnVisibility::HideableColumns; ++c) {
        Integer width = 0;
        if (!FColumnVisibility.Show(RealCol(c), width)) continue;
        SetColCount(ColCount() + 1);
        const Integer d = DisplColIndex(c);
        for (Integer i = ColCount() - 1; i > d; --i) SetColWidths(i, ColWidths(i - 1));
        SetColWidths(d, width);
        if (d < m_colSelectList->Count()) m_colSelectList->Insert(d, nullptr);
        CellMarksFollow(false, [d](Integer C) { return C >= d ? C + 1 : C; });
        // Hiding every column right of the fixed ones took the fixed columns down with the count;
        // they are fixed again once columns right of them are back.
        if (TBaseGrid::FixedCols() < FMinFixedCols && FMinFixedCols < ColCount())
            TBaseGrid::SetFixedCols(FMinFixedCols);
    }
    Invalidate();
}

Integer TExtStringGrid::GetRealCol() const { return RealColIndex(Col()); }

bool TExtStringGrid::IsIgnoredColumn(Integer ACol) const { return m_ignoreColumns->HasValue(ACol); }

// A refused value keeps a special editor open on its cell for mending, but that cell is about to
// move or go: the edit ends there with the cell's text, as the text editor's does, instead of
// staying over a place that another row's cell, or none, takes.
void TExtStringGrid::CloseEditorForLayoutChange()
{
    if (!TBaseGrid::EditorMode()) return;
    HideInplaceEdit();
    if (!m_edit.FSpecialEditor || !TBaseGrid::EditorMode()) return;
    const TTemporaryChange cancelled(m_edit.FEditCancelled, true);
    HideInplaceEdit();
}

// --- cells by real row ---------------------------------------------------------------------------

String TExtStringGrid::GetCellsEx(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0) return {};
    if (const TGridItem* item = FHiddenRows.Find(RealRow(ARow))) {
        String value = item->Items.Strings(ACol);
        GetDisplText(ACol, ARow, value);
        return value;
    }
    return GetCellEx(ACol, DisplRowIndex(ARow));
}

void TExtStringGrid::SetCellsEx(Integer ACol, Integer ARow, const String& Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FHiddenRows.Find(RealRow(ARow))) {
        item->Items.SetStrings(ACol, Value);
        return;
    }
    const Integer d = DisplRowIndex(ARow);
    SetCellEx(ACol, d, Value);
    if (NumHiddenColumns() > 0) RepaintCell(DisplColIndex(ACol), d);
}

uint32_t TExtStringGrid::RealRowIdentity(Integer ARow)
{
    if (NumHiddenRows() == 0 || ARow < 0) return RowIdentity(ARow);
    TGridItem* item = FHiddenRows.Find(RealRow(ARow));
    if (!item) return RowIdentity(DisplRowIndex(ARow));
    // A row hidden before anything named it takes its name now; it keeps it when shown again.
    if (item->Items.Tag() == 0) item->Items.SetTag(CellStore().NewTag());
    return item->Items.Tag();
}

TBaseGrid::TRowPlace TExtStringGrid::FindRowIdentity(uint32_t Identity, Integer Hint, bool Search) const
{
    const TRowPlace at = LocateRowIdentity(Identity, Hint, Search);
    // A footer row's cells are the footer's: a step made in the row before it became one (fixed
    // footers added, the floating footer shown over the last row) finds no place to write.
    if (at.Shown >= RowCount() - std::max(FixedFooters(), Integer(0))) return {};
    return at;
}

TBaseGrid::TRowPlace TExtStringGrid::LocateRowIdentity(uint32_t Identity, Integer Hint, bool Search) const
{
    if (Identity == 0 || NumHiddenRows() == 0) return TBaseGrid::FindRowIdentity(Identity, Hint, Search);
    if (Hint >= 0) {
        if (const TGridItem* item = FHiddenRows.Find(RealRow(Hint))) {
            if (item->Items.Tag() == Identity) return {Hint, -1};
        } else if (const Integer d = DisplRowIndex(Hint); d < RowCount() && CellStore().RowTag(d) == Identity) {
            return {Hint, d};
        }
    }
    if (!Search) return {};
    for (Integer i = 0; i < FHiddenRows.Count(); ++i)
        if (const TGridItem& item = FHiddenRows.Items(i); item.Items.Tag() == Identity) return {item.Idx().Value(), -1};
    const Integer d = CellStore().FindTag(Identity, RowCount());
    return d < 0 ? TRowPlace{} : TRowPlace{RealRowIndex(d), d};
}

void TExtStringGrid::FindRowIdentities(std::unordered_map<uint32_t, Integer>& RealOf) const
{
    TBaseGrid::FindRowIdentities(RealOf);
    if (NumHiddenRows() == 0) return;
    // The pass above answered displayed rows.
    for (auto& [tag, row] : RealOf)
        if (row >= 0) row = RealRowIndex(row);
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        const TGridItem& item = FHiddenRows.Items(i);
        if (const auto found = RealOf.find(item.Items.Tag()); item.Items.Tag() != 0 && found != RealOf.end())
            found->second = item.Idx().Value();
    }
}

String TExtStringGrid::HiddenRowCell(Integer ACol, Integer ARow) { return GetCellsEx(ACol, ARow); }

std::unique_ptr<TCellProperties> TExtStringGrid::TakeCellProperties(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0) return nullptr;
    if (TGridItem* item = FHiddenRows.Find(RealRow(ARow))) return item->Items.ExtractObject(ACol);
    return TBaseGrid::TakeCellProperties(ACol, DisplRowIndex(ARow));
}

void TExtStringGrid::PutCellProperties(Integer ACol, Integer ARow, std::unique_ptr<TCellProperties> Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FHiddenRows.Find(RealRow(ARow))) {
        FHasCellProps = FHasCellProps || Value != nullptr;
        item->Items.SetObjects(ACol, std::move(Value));
        return;
    }
    TBaseGrid::PutCellProperties(ACol, DisplRowIndex(ARow), std::move(Value));
}

TCellProperties* TExtStringGrid::HiddenRowCellProperties(Integer ACol, Integer ARow)
{
    TGridItem* item = ACol >= 0 && ARow >= 0 && ACol < TotalColCount() ? FHiddenRows.Find(RealRow(ARow)) : nullptr;
    if (!item) return nullptr;
    if (TCellProperties* props = item->Items.Objects(ACol)) return props;
    // No look of its own: no shown row's look is the hidden row's, and the merge shows its base's.
    std::unique_ptr<TCellProperties> made(new (RecordArena()) TCellProperties(this, ACol, ARow));
    // The first cell's properties take over the level the row kept while it had none.
    if (ACol == 0) made->NodeLevel = item->Items.OutlineLevel();
    FHasCellProps = true;
    item->Items.SetObjects(ACol, std::move(made));
    return item->Items.Objects(ACol);
}

void TExtStringGrid::SetHiddenRowCell(Integer ACol, Integer ARow, const String& Value) { SetCellsEx(ACol, ARow, Value); }

TObject* TExtStringGrid::RealRowGridObject(Integer ACol, Integer ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    if (const TGridItem* item = FHiddenRows.Find(RealRow(ARow))) return item->Items.Objects(ACol);
    return GetGridObject(ACol, DisplRowIndex(ARow));
}

// --- rows ----------------------------------------------------------------------------------------

Integer TExtStringGrid::TotalRowCount() const
{
    // The empty row kept while every row is hidden is none of the grid's rows.
    const Integer kept = m_emptyRowShown && RowCount() == 1 ? 1 : 0;
    return RowCount() - kept + NumHiddenRows();
}

// The footer rows are the last real rows and stay shown: hidden, the floating footer would show the
// last data row in its place (painted as the footer, it seemed gone) and the totals would go.
Integer TExtStringGrid::LastHideableRow() const { return TotalRowCount() - FixedFooters() - 1; }

void TExtStringGrid::HideRow(Integer RowIndex) { HideRows(RowIndex, RowIndex); }

void TExtStringGrid::HideRows(Integer FromRow, Integer ToRow)
{
    ToRow = std::min(ToRow, LastHideableRow());
    if (FromRow > ToRow) return;
    TakeRowsOut(FHiddenRows.HideRows(RealRow(FromRow), RealRow(ToRow)));
    // A footer that leaves hidden rows out counts again over the rows shown now (here and in
    // every hide and show below).
    if (!m_floatingFooter->CalculateHiddenRows) RecalcFooter();
}

void TExtStringGrid::HideNodeRows(Integer From, Integer To)
{
    To = std::min(To, TotalRowCount() - 1);
    if (From > To) return;
    TakeRowsOut(FHiddenRows.HideRows(RealRow(From), RealRow(To), THiddenBy::Node));
}

void TExtStringGrid::HideNodeRanges(const std::vector<TRealRowRange>& Ranges)
{
    TakeRowsOut(FHiddenRows.HideRanges(Ranges, THiddenBy::Node));
}

void TExtStringGrid::HideRowsEx(Integer FromRow, Integer ToRow)
{
    if (FromRow < 0 || IsHiddenRow(FromRow)) return;
    ToRow = std::min(ToRow, LastHideableRow());
    if (FromRow > ToRow) return;
    const Integer row = Row();
    const Integer topRow = TopRow();
    const Integer oldCount = RowCount();
    const THiddenRun hidden = FHiddenRows.HideRows(RealRow(FromRow), RealRow(ToRow));
    TakeRowsOut(hidden);
    if (!m_floatingFooter->CalculateHiddenRows) RecalcFooter();
    FMaxRowCount -= static_cast<Integer>(hidden.size());
    // The current and the top row stay on their rows while those are still shown.
    if (hidden.empty() || oldCount == RowCount()) return;
    // With no data row left the count parked the selection past the last cell, off the footer
    // rows: it stays there (its column is no cell's to move along).
    if (Row() >= RowCount()) return;
    const Integer first = hidden.Shown().front();
    const Integer count = static_cast<Integer>(hidden.size());
    const auto follow = [&](Integer R) { return R < first ? R : R >= first + count ? R - count : -1; };
    const Integer newRow = follow(row);
    const Integer newTop = follow(topRow);
    if (newRow < 0 || newTop < 0 || newRow >= RowCount() || newTop >= RowCount()) {
        if (FixedRows() < RowCount()) {
            TBaseGrid::SetRow(FixedRows());
            TBaseGrid::SetTopRow(FixedRows());
        }
        return;
    }
    TBaseGrid::SetRow(std::max(newRow, FixedRows()));
    if (newTop >= FixedRows()) TBaseGrid::SetTopRow(std::min(newTop, LastTopRow()));
}

void TExtStringGrid::HideRowList(const TIntList& RowList)
{
    std::vector<DispRow> rows;
    rows.reserve(static_cast<size_t>(RowList.Count()));
    for (Integer i = 0; i < RowList.Count(); ++i) {
        if (RowList.GetInteger(i) >= RowCount())
            throw EListError(u"Row list index out of bounds (" + IntToStr(RowList.GetInteger(i)) + u")");
        rows.push_back(DispRow(RowList.GetInteger(i)));
    }
    TakeRowsOut(FHiddenRows.HideRowList(rows));
    if (!m_floatingFooter->CalculateHiddenRows) RecalcFooter();
}

void TExtStringGrid::UnHideRow(Integer RowIndex)
{
    TShownRow shown = FHiddenRows.UnHideRow(RealRow(RowIndex));
    if (!shown.Item) return;
    std::vector<TShownRow> rows;
    rows.push_back(std::move(shown));
    PutRowsBack(std::move(rows));
    if (!m_floatingFooter->CalculateHiddenRows) RecalcFooter();
}

void TExtStringGrid::UnHideRows(Integer FromRow, Integer ToRow)
{
    PutRowsBack(FHiddenRows.UnHideRows(RealRow(FromRow), RealRow(ToRow)));
    if (!m_floatingFooter->CalculateHiddenRows) RecalcFooter();
}

void TExtStringGrid::UnHideRowsAll()
{
    PutRowsBack(FHiddenRows.UnHideRowsAll());
    if (!m_floatingFooter->CalculateHiddenRows) RecalcFooter();
}

void TExtStringGrid::UnHideRowList()
{
    auto rows = FHiddenRows.UnHideRowList();
    // A selection past the last cell comes back on the first data cell, once there is one: the
    // footer rows are none.
    const bool outside = Row() >= RowCount() && FixedCols() < ColCount();
    const bool before = outside && HasDataRow();
    if (before) FocusCell(FixedCols(), FixedRows());
    PutRowsBack(std::move(rows));
    if (outside && !before && HasDataRow()) FocusCell(FixedCols(), FixedRows());
    if (!m_floatingFooter->CalculateHiddenRows) RecalcFooter();
}

void TExtStringGrid::TakeRowsOut(const THiddenRun& Rows)
{
    if (Rows.empty()) return;
    // Each row's cells go over whole, straight into its item, while the shown rows close up in
    // the same pass; the emptied rows end up below the new last row, and the heights close up in
    // one step.
    const std::vector<Integer>& shown = Rows.Shown();
    CloseEditorForRowChange(shown.front());
    // Read before the footer stands aside: a row among them comes back as one (PutRowsBack).
    const Integer lastRows = std::max(FixedFooters(), Integer(1));
    const auto footerAside = detail::FooterAside(*this);
    const Integer oldCount = RowCount();
    CellStore().TakeRowSet(shown, oldCount, [&](std::size_t I, TGridCellRow&& Row) {
        TGridItem& item = Rows.Item(I);
        item.Height = RowHeights(shown[I]);
        item.SetHiddenAtEnd(shown[I] >= oldCount - lastRows);
        item.Items.Adopt(std::move(Row));
    });
    DeleteRowHeights(shown);
    RowFlagsForHiddenRows(shown);
    ChangeRowCount(oldCount - static_cast<Integer>(Rows.size()));
    NoteEmptyDisplay(oldCount == static_cast<Integer>(Rows.size()));
    CellControlsAfterRowChange();
}

void TExtStringGrid::PutRowsBack(std::vector<TShownRow> Rows, std::vector<Integer>* WithObjects)
{
    if (Rows.empty()) return;
    // The places are ascending: the rows from the first one on move down.
    CloseEditorForRowChange(Rows.front().Shown.Value());
    // An editor mode left on with no edit open (typing into a parked selection leaves it so) would
    // open an editor as the count grows, on a row whose cells are not back yet: it would show an
    // empty text and write it over the cell at its end. It opens once the rows are in place.
    const bool editorWaiting = TBaseGrid::EditorMode() && !m_edit.FEditMode;
    if (editorWaiting) HideEditor();
    const TScopeExit reopen([&] {
        if (editorWaiting) ShowEditor();
    });
    const auto footerAside = detail::FooterAside(*this);
    const bool marking = m_showModified->Enabled;
    m_showModified->Enabled = false;
    // The row the base grid keeps while every row is hidden is no row of the user's: the first
    // row shown again takes its place, with its own height.
    const bool wasEmpty = TakeEmptyRowBack();
    if (wasEmpty && RowHeights(0) != DefaultRowHeight()) SetRowHeights(0, DefaultRowHeight());
    const Integer oldCount = wasEmpty ? 0 : RowCount();
    // A row hidden past the rows a lower count left (its place beyond the grid's end) comes back
    // after the rows before it, above the fixed footers: dropped there, its cells were lost and an
    // empty row took a place at the top. A place at the very end is such a row's too, unless the
    // row, or one coming back below it, was among the last rows when hidden: that tail comes back
    // as it stood, the footer last.
    std::vector<bool> endsTheGrid;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const Integer place = Rows[i].Shown.Value(), end = oldCount + Integer(i);
        if (place < end) continue;
        if (place == end && endsTheGrid.empty()) endsTheGrid = EndsTheGrid(Rows);
        if (place == end && endsTheGrid[i]) continue;
        const Integer after = i > 0 ? Rows[i - 1].Shown.Value() + 1 : 0;
        Rows[i].Shown = DispRow(std::max(after, oldCount - FFixedFooters + Integer(i)));
    }
    SetRowCount(oldCount + static_cast<Integer>(Rows.size()));
    // Each row comes back whole from its item to its place, from the back, the old rows moving
    // down past the places in the same pass; the heights open up in one step. The items lie all
    // over the heap: each is asked for a stretch of rows ahead of its turn, both ends of it, as it
    // may straddle two cache lines.
    constexpr std::size_t Ahead = 16;
    std::vector<TGridAxis::TPlacedSize> heights(Rows.size());
    const std::size_t withObjects = WithObjects ? WithObjects->size() : 0;
    const auto take = [&](std::size_t I) {
        if (I >= Ahead) {
            const TGridItem* ahead = Rows[I - Ahead].Item.get();
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead + 1) - 1);
        }
        TGridItem& item = *Rows[I].Item;
        TGridCellRow row = item.Items.Release();
        const Integer at = Rows[I].Shown.Value();
        if (row.HasObjects()) {
            FHasCellProps = true;
            if (WithObjects) WithObjects->push_back(at);
        }
        heights[I] = {at, item.Height};
        // The emptied item goes while it is at hand, not in a second walk over them all.
        Rows[I].Item.reset();
        return row;
    };
    // Leftovers of rows beyond the old count are dropped with their properties.
    for (TGridCellRow& leftover : CellStore().PlaceRowsFromBack(
             oldCount, Rows.size(), [&](std::size_t I) { return Rows[I].Shown.Value(); }, take))
        TGridItemCells().Adopt(std::move(leftover));
    // They were noted from the back.
    if (WithObjects) std::reverse(WithObjects->begin() + std::ptrdiff_t(withObjects), WithObjects->end());
    InsertRowHeights(heights);
    {
        std::vector<Integer> before(Rows.size());
        for (std::size_t i = 0; i < Rows.size(); ++i) before[i] = heights[i].Index - Integer(i);
        RowFlagsForShownRows(before);
    }
    m_showModified->Enabled = marking;
    // Hiding every row below the fixed ones took the fixed rows down with the count; they are
    // fixed again once rows below them are back.
    if (TBaseGrid::FixedRows() < FMinFixedRows && FMinFixedRows < RowCount()) TBaseGrid::SetFixedRows(FMinFixedRows);
    CellControlsAfterRowChange();
    Invalidate();
}

std::vector<bool> TExtStringGrid::EndsTheGrid(const std::vector<TShownRow>& Rows) const
{
    // The last row still hidden that stood at the end: it comes back below the rows before it.
    // Only the rows hidden past the first one to show are asked.
    Integer lastAtEnd = -1;
    const Integer first = FHiddenRows.FirstAtOrAfter(Rows.front().Item->Idx());
    for (Integer i = FHiddenRows.Count(); i-- > first && lastAtEnd < 0;)
        if (FHiddenRows.Items(i).HiddenAtEnd()) lastAtEnd = FHiddenRows.Items(i).Idx().Value();
    std::vector<bool> ends(Rows.size());
    bool below = false;
    for (std::size_t i = Rows.size(); i-- > 0;) {
        below = below || Rows[i].Item->HiddenAtEnd();
        ends[i] = below || lastAtEnd > Rows[i].Item->Idx().Value();
    }
    return ends;
}

void TExtStringGrid::CellControlsAfterRowChange()
{
    if (m_controlList->Count() > 0) CellControlsUpdate(false);
}

// --- the hidden last row ---------------------------------------------------------------------------

// The floating footer's panel shows the hidden last row.
void TExtStringGrid::HiddenLastRowChanged()
{
    if (FFooterPanel) FFooterPanel->Invalidate();
}

// --- used cells and the save range ----------------------------------------------------------------

TGridRect TExtStringGrid::GetUsedCells()
{
    // Displayed cells: a displayed column reads its real column's text.
    TGridRect used{ColCount(), RowCount(), -1, -1};
    for (Integer r = 0; r < RowCount(); ++r) {
        for (Integer c = 0; c < ColCount(); ++c) {
            if (GetCellEx(RealColIndex(c), r).empty()) continue;
            used.Left = std::min(used.Left, c);
            used.Top = std::min(used.Top, r);
            used.Right = std::max(used.Right, c);
            used.Bottom = std::max(used.Bottom, r);
        }
    }
    if (used.Right < 0) return TGridRect{0, 0, 0, 0};
    return used;
}

bool TExtStringGrid::SavesFixedCols() const { return SaveFixedCells || SaveFixedCols; }

bool TExtStringGrid::SavesFixedRows() const { return SaveFixedCells || SaveFixedRows; }

Integer TExtStringGrid::SaveStartCol() const { return SavesFixedCols() ? 0 : FixedCols(); }

Integer TExtStringGrid::SaveEndCol() const
{
    return SavesFixedCols() ? ColCount() - 1 : ColCount() - VisibleFixedRightCols() - 1;
}

Integer TExtStringGrid::SaveEndStoredCol() const
{
    return SavesFixedCols() ? TotalColCount() - 1 : TotalColCount() - FFixedRightCols - 1;
}

Integer TExtStringGrid::SaveColCount() const { return SaveEndCol() - SaveStartCol() + 1; }

Integer TExtStringGrid::SaveStartRow() const { return SavesFixedRows() ? 0 : FixedRows(); }

Integer TExtStringGrid::SaveEndRow() const
{
    return SavesFixedRows() ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
}

Integer TExtStringGrid::SaveRowCount() const { return SaveEndRow() - SaveStartRow() + 1; }

// --- every row hidden ----------------------------------------------------------------------------

void TExtStringGrid::NoteEmptyDisplay(bool AllHidden)
{
    if (!AllHidden || RowCount() != 1) return;
    m_emptyRowShown = true;
    SetRowHeights(0, 0);
}

bool TExtStringGrid::TakeEmptyRowBack()
{
    const bool empty = m_emptyRowShown && RowCount() == 1;
    m_emptyRowShown = false;
    return empty;
}

void TExtStringGrid::AdoptEmptyRow()
{
    // Left marked, the row would be taken for the kept one (and dropped) once the rows added
    // were hidden again and shown, putting every row back one place off.
    if (TakeEmptyRowBack()) SetRowHeights(0, DefaultRowHeight());
}

Integer TExtStringGrid::UsersFixedRows() const
{
    // The count took the fixed rows down only while no row below them is shown. A first row kept
    // fixed by FixedRowAlways is one of them.
    const Integer fixed = FixedRows();
    return fixed < FMinFixedRows && RowCount() <= FMinFixedRows ? FMinFixedRows : fixed;
}

}  // namespace gw
