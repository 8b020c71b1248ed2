// The string grid's find and replace: Find, FindWide, FindFirst, FindNext, Replace and the key
// lookup Search. The matching and the walk over the range are grid_find's; this room supplies the
// range, the cell texts and the move to the found cell.
#include "grid/foundation/merge_member.h"
#include "grid/model/cell_highlight.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/show_modified.h"
#include "grid/model/sort_settings.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

// A cell's stored text as a find reads it. A highlighted cell holds its text escaped between the
// tags and shows the text it held: read without mark-up it is that text ("R&D", not "R&amp;D").
String TextAsFound(String Stored, TFindParams FindParams)
{
    if (HasFindParam(FindParams, fnIgnoreHTMLTags)) RemoveCellMark(Stored, TCellMark::Highlight);
    return Stored;
}

}  // namespace

TGridRect TExtStringGrid::FindRange(TFindParams FindParams, const TGridRect& Selected) const
{
    // A scan that includes hidden columns (rows) walks real ones; the selection, the current and
    // the preset cell are shown ones and name the real cells under them.
    const bool realCols = HasFindParam(FindParams, fnIncludeHiddenColumns);
    const bool realRows = HasFindParam(FindParams, fnIncludeHiddenRows);
    const auto col = [&](Integer C) { return realCols ? RealColIndex(C) : C; };
    const auto row = [&](Integer R) { return realRows ? RealRowIndex(R) : R; };
    TGridRect r;
    if (HasFindParam(FindParams, fnSelectedCells)) {
        r = {col(Selected.Left), row(Selected.Top), col(Selected.Right), row(Selected.Bottom)};
    } else {
        r = NormalCells(HasFindParam(FindParams, fnIncludeFixed), realCols);
        if (realRows) r.Bottom += NumHiddenRows();
    }
    return NarrowFindRange(r, FindParams, {col(Col()), row(Row())}, {col(FindCol), row(FindRow)});
}

bool TExtStringGrid::FindCellMatches(Integer ACol, Integer ARow, TFindParams FindParams)
{
    const Integer col = HasFindParam(FindParams, fnIncludeHiddenColumns) ? ACol : RealColIndex(ACol);
    const bool realRows = HasFindParam(FindParams, fnIncludeHiddenRows);
    // A cell that a merged range covers shows the range's text, not its own: the range is
    // tested once, at its base cell (a covered cell's own text is seen by nobody).
    if (realRows && IsHiddenRow(ARow)) {
        // A hidden row has no shown merge around it: its piece is covered while its merge would
        // cover it once shown. A piece whose base went is a cell of its own, text and all.
        if (CoveredPieceInRealRows(col, ARow)) return false;
    } else if (!IsBaseCell(col, realRows ? DisplRowIndex(ARow) : ARow)) {
        return false;
    }
    return FindTextMatches(TextAsFound(realRows ? GetCellsEx(col, ARow) : GetGridCell(col, ARow), FindParams),
                           FSearchCache, FindParams);
}

bool TExtStringGrid::CoveredPieceInRealRows(Integer ACol, Integer ARow) const
{
    const TCellProperties* piece = RealRowProperties(ACol, ARow);
    if (!piece || piece->IsBaseCell) return false;
    const TPoint base = piece->GetBaseCell(ACol, ARow);
    if (base.X < 0 || base.Y < 0 || base == TPoint{ACol, ARow}) return false;
    const TCellProperties* baseProps = RealRowProperties(base.X, base.Y);
    if (!baseProps || !baseProps->IsBaseCell || baseProps->MergeId != piece->MergeId ||
        baseProps->CellSpanX < piece->CellSpanX || baseProps->CellSpanY < piece->CellSpanY)
        return false;
    const auto holdsPiece = [&](Integer C, Integer R) {
        return IsMergePiece(RealRowProperties(C, R), piece->MergeId, C - base.X, R - base.Y);
    };
    for (Integer c = base.X + 1; c < ACol; ++c)
        if (!holdsPiece(c, base.Y)) return false;
    for (Integer r = base.Y + 1; r < ARow; ++r)
        if (!holdsPiece(ACol, r)) return false;
    return true;
}

void TExtStringGrid::GotoFoundCell(TPoint Cell, TFindParams FindParams)
{
    Integer row = Cell.Y;
    if (HasFindParam(FindParams, fnIncludeHiddenRows) && NumHiddenRows() > 0) {
        // A contracted node hides its whole block, so the shown row just before a row it hides
        // is that node (the outermost one); each is opened in turn until the row shows. A row
        // hidden otherwise (a filter) has no such node and stays hidden. Each try opens a node;
        // they are bounded all the same, should an opening close another again.
        for (Integer tries = NumHiddenRows(); tries > 0 && IsHiddenRow(row) && HasNodes(); --tries) {
            const Integer before = DisplRowIndex(row) - 1;
            if (before < FixedRows() || !GetNodeState(before)) break;
            const Integer node = RealRowIndex(before);
            const Integer span = GetNodeSpan(before);
            if (span > 0 && row >= node + span) break;
            ExpandNode(node);
        }
        // A row still hidden has no displayed row of its own: the next shown one is another row.
        if (IsHiddenRow(row)) return;
        row = DisplRowIndex(row);
    }
    // A scan over hidden columns reports real columns: the current cell is a displayed one.
    Integer col = Cell.X;
    if (HasFindParam(FindParams, fnIncludeHiddenColumns) && NumHiddenColumns() > 0)
        col = IsHiddenColumn(col) ? -1 : DisplColIndex(col);
    // Only a cell the grid can hold as current is gone to: a fixed or hidden match stays a result.
    if (row < FixedRows() || row >= RowCount() - FixedFooters() || col < FixedCols() ||
        col >= ColCount() - VisibleFixedRightCols())
        return;
    if (MouseActions()->DisjunctRowSelect()) {
        ClearRowSelect();
        SetRowSelect(row, true);
        SetRowEx(row);
    } else {
        SetRowEx(row);
        SetCol(col);
    }
}

TPoint TExtStringGrid::RunFind(TPoint StartCell, const String& S, TFindParams FindParams)
{
    const TPoint none{-1, -1};
    ExportNotification(esExportStart, -1);
    FFindParams = FindParams;
    FFindBusy = true;
    FSearchCache = FindSearchCache(S, FindParams);
    const bool selected = HasFindParam(FindParams, fnSelectedCells);
    TGridRect selection = Selection();
    if (selected && StartCell != none && FFindSelectionKept && selection == FFindSelectionLeft)
        selection = FFindSelection;
    TPoint found = none;
    const bool empty =
        ColCount() == 0 || ColCount() == FixedCols() || RowCount() == 0 || RowCount() + NumHiddenRows() == FixedRows();
    if (!empty) {
        const bool rows = HasFindParam(FindParams, fnDirectionLeftRight);
        // The column-by-column scan tests the ignored columns too.
        TFindCellTest skip;
        if (rows && IgnoreColumns()->Count() > 0)
            skip = [this](Integer ACol, Integer /*ARow*/) { return IgnoreColumns()->HasValue(ACol); };
        auto test = [&](Integer ACol, Integer ARow) {
            ExportNotification(esExportNewRow, ARow);
            return FindCellMatches(ACol, ARow, FindParams);
        };
        found = FindInRange(FindRange(FindParams, selection), StartCell, FindParams, test, skip);
    }
    if (found != none) {
        FSearchCell = found;
        if (HasFindParam(FindParams, fnAutoGoto)) GotoFoundCell(found, FindParams);
    }
    FFindSelectionKept = selected;
    FFindSelection = selection;
    FFindSelectionLeft = Selection();
    FFindBusy = false;
    ExportNotification(found == none ? esExportDone : esExportFail, -1);
    return found;
}

void TExtStringGrid::KeepFoundRowAboveFooter()
{
    // The found row is not left behind the floating footer's two rows.
    const Integer a = FloatingFooter()->Visible() ? 2 : 0;
    if (Row() > TopRow() + VisibleRowCount() - a - 2 && VisibleRowCount() + FixedRows() + a < RowCount())
        SetTopRowEx(TopRow() + a + 1);
}

TPoint TExtStringGrid::Find(TPoint StartCell, const String& S, TFindParams FindParams)
{
    const TPoint found = RunFind(StartCell, S, FindParams);
    if (HasFindParam(FindParams, fnAutoGoto)) KeepFoundRowAboveFooter();
    return found;
}

TPoint TExtStringGrid::FindWide(TPoint StartCell, const String& S, TFindParams FindParams)
{
    return RunFind(StartCell, S, FindParams);
}

TPoint TExtStringGrid::FindFirst(const String& S, TFindParams FindParams)
{
    FSearchCell = Find({-1, -1}, S, FindParams);
    return FSearchCell;
}

TPoint TExtStringGrid::FindNext()
{
    FSearchCell = Find(FSearchCell, FSearchCache, FFindParams);
    return FSearchCell;
}

Integer TExtStringGrid::Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams)
{
    const bool hiddenRows = HasFindParam(FindParams, fnIncludeHiddenRows);
    Integer count = 0;
    // Each run steps on from the previous match and ends at the range's end, so a new text that
    // still matches is not visited again.
    for (TPoint cell = Find({-1, -1}, OrigStr, FindParams); cell != TPoint{-1, -1};
         cell = Find(cell, OrigStr, FindParams)) {
        const Integer col = HasFindParam(FindParams, fnIncludeHiddenColumns) ? cell.X : RealColIndex(cell.X);
        // The stored text: what the display hooks add is shown, never written into the cell.
        // A highlighted cell's text as the find read it: the highlight goes with the old text.
        const String text = ReplaceInCellText(
            TextAsFound(hiddenRows ? GetAllGridCells(col, cell.Y) : GetGridCell(col, cell.Y), FindParams), OrigStr,
            NewStr, HasFindParam(FindParams, fnIgnoreHTMLTags));
        if (hiddenRows)
            SetCellsEx(col, cell.Y, text);
        else
            SetCellEx(col, cell.Y, text);
        // The marks are kept by real row, as painting reads them.
        if (ShowModified()->Enabled) SetRowModified(hiddenRows ? cell.Y : RealRowIndex(cell.Y), true);
        ++count;
    }
    return count;
}

Integer TExtStringGrid::Search(const String& S)
{
    if (RowCount() < 2) return -1;
    Integer col = FixedCols();
    if (SortSettings()->Show()) {
        if (!SortSettings()->IndexShow)
            col = SortSettings()->Column;
        else if (SortIndexes().Count() > 0)
            col = SortIndexes().GetSortColumns(0);
    }
    if (col == -1) return -1;
    // The footer rows are no keys of the sorted rows: a footer's total is never looked up and
    // made the current row.
    for (Integer r = FixedRows(); r < RowCount() - FixedFooters(); ++r) {
        const String text = GetStrippedCell(col, r);
        if (AnsiUpperCase(StringView(text).substr(0, S.size())) == S) return r;
    }
    return -1;
}

}  // namespace gw
