// The string grid's cell ranges: clearing, trimming, colouring, merging runs of equal texts and
// splitting them, joining two columns, finding a cell; the per-cell and row-wide colours; the
// column order record.
#include "grid/foundation/control_list.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/sync_grid.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "grid/model/row_block_move.h"
#include "grid/model/row_marks_follow.h"
#include "grid/model/sort_settings.h"
#include "platform/graphics/font.h"
#include "platform/runtime/list.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <memory>

namespace gw {

namespace {

// A cell whose object others point at (a merge) or that lists a control keeps its object when
// a row-wide colour is taken away; only the field changes.
bool KeepsObject(const TCellProperties& Props)
{
    return Props.Control != nullptr || !Props.IsBaseCell || Props.CellSpanX != -1 || Props.CellSpanY != -1;
}

// The base of a merge by its record: one whose other rows are all hidden shows alone, unmerged,
// and its pieces come back with their rows.
bool MergeBaseRecord(const TCellProperties* Props)
{
    return Props && Props->IsBaseCell && (Props->CellSpanX > 0 || Props->CellSpanY > 0);
}

// A cell of a merge by its record, its base or a piece.
bool MergeRecord(const TCellProperties* Props) { return Props && (!Props->IsBaseCell || MergeBaseRecord(Props)); }

}  // namespace

// --- clearing --------------------------------------------------------------------------------------

void TExtStringGrid::ClearCell(Integer RealColumn, Integer ARow, Integer DisplayedColumn)
{
    if (!ClearTextOnly) {
        // The outline level a row keeps without properties goes as it would go with them.
        if (CellHasProperties(RealColumn, ARow))
            SetCellProperties(RealColumn, ARow, nullptr);
        else if (RealColumn == 0)
            SetRowOutlineLevel(ARow, 0);
    }
    if (FDestroying || CellStore().Text(RealColumn, ARow).empty()) return;
    SetGridCell(RealColumn, ARow, u"");
    RepaintCell(DisplayedColumn, ARow);
}

void TExtStringGrid::ClearRealRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2)
{
    // Column 0's properties hold a row's node: a contracted node cleared away would leave its rows
    // hidden by a node that is gone. It shows them first, and they keep their cells: the rows
    // cleared are those displayed before.
    if (ACol1 <= 0 && ACol2 >= 0 && ARow1 <= ARow2 && !ClearTextOnly && !FDestroying) {
        if (const auto runs = ExpandNodesBeforeRemoval(ARow1, ARow2 - ARow1 + 1); !runs.empty()) {
            for (const auto& [from, count] : runs) ClearRealRect(ACol1, from, ACol2, from + count - 1);
            return;
        }
    }
    // Clearing the properties of the edited cell (or of its merge's base) takes its layout (a
    // merge, a cell's own editor) from under the open editor: the edit ends first, as it does
    // before rows go.
    if (!ClearTextOnly && !FDestroying && TBaseGrid::EditorMode()) {
        const Integer col = RealColIndex(Col()), row = Row();
        const TPoint base = BaseCell(col, row);
        const auto inside = [&](Integer C, Integer R) { return ACol1 <= C && C <= ACol2 && ARow1 <= R && R <= ARow2; };
        if (inside(col, row) || inside(base.X, base.Y)) CloseEditorForLayoutChange();
    }
    for (Integer r = std::max(ARow1, 0); r <= ARow2; ++r)
        for (Integer c = std::max(ACol1, 0); c <= ACol2; ++c) ClearCell(c, r, DisplColIndex(c));
    // Every cell's properties gone, none is left to look for; clearing the texts alone keeps them
    // all (merges, colours, fonts), and they must still be found.
    if (!ClearTextOnly && ACol1 <= 0 && ARow1 <= 0 && ACol2 >= TotalColCount() - 1 && ARow2 >= RowCount() - 1)
        FHasCellProps = false;
    if (!FDestroying) NotifyCellsChanged({ACol1, ARow1, ACol2, ARow2});
}

void TExtStringGrid::ClearRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2)
{
    if (!SaveHiddenCells) {
        ClearRealRect(ACol1, ARow1, ACol2, ARow2);
        return;
    }
    // A contracted node's cell cleared shows its rows first, as in ClearRealRect.
    if (const Integer zero = DisplColIndex(0); ACol1 <= zero && zero <= ACol2 && !IsHiddenColumn(0) && ARow1 <= ARow2 &&
                                               !ClearTextOnly && !FDestroying) {
        if (const auto runs = ExpandNodesBeforeRemoval(ARow1, ARow2 - ARow1 + 1); !runs.empty()) {
            for (const auto& [from, count] : runs) ClearRect(ACol1, from, ACol2, from + count - 1);
            return;
        }
    }
    // A displayed rectangle: each displayed column reaches its real column.
    for (Integer r = std::max(ARow1, 0); r <= ARow2; ++r)
        for (Integer c = std::max(ACol1, 0); c <= ACol2; ++c) ClearCell(RealColIndex(c), r, c);
    if (!ClearTextOnly && ACol1 <= 0 && ARow1 <= 0 && ACol2 >= ColCount() - 1 && ARow2 >= RowCount() - 1 &&
        NumHiddenColumns() == 0)
        FHasCellProps = false;
    if (!FDestroying) NotifyCellsChanged({RealColIndex(ACol1), ARow1, RealColIndex(ACol2), ARow2});
}

void TExtStringGrid::ClearRows(Integer ARow, Integer ACount)
{
    if (RowCount() == 0 || ColCount() == 0 || ACount <= 0) return;
    ClearRealRect(0, ARow, TotalColCount() - 1, ARow + ACount - 1);
}

void TExtStringGrid::ClearCols(Integer ACol, Integer ACount)
{
    if (RowCount() == 0 || ColCount() == 0 || ACount <= 0) return;
    ClearRect(ACol, 0, ACol + ACount - 1, RowCount() - 1);
}

void TExtStringGrid::ClearNormalRows(Integer RowIndex, Integer RCount)
{
    if (RowCount() == 0 || ColCount() == 0 || RCount <= 0) return;
    ClearRealRect(FixedCols(), RowIndex, TotalColCount() - FixedRightCols() - 1, RowIndex + RCount - 1);
}

void TExtStringGrid::ClearNormalCols(Integer ColIndex, Integer CCount)
{
    if (RowCount() == 0 || ColCount() == 0 || CCount <= 0) return;
    ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FixedFooters() - 1);
}

void TExtStringGrid::ClearNormalCells()
{
    if (RowCount() == 0 || ColCount() == 0) return;
    if (FixedCols() == 0 && FNumNodes > 0) RemoveAllNodes();
    ClearRealRect(FixedCols(), FixedRows(), TotalColCount() - FixedRightCols() - 1, RowCount() - FixedFooters() - 1);
}

void TExtStringGrid::Clear()
{
    if (RowCount() == 0 || ColCount() == 0) return;
    if (!FDestroying) DataReplaced();
    if (!FDestroying && FNumNodes > 0) RemoveAllNodes();
    ClearRealRect(0, 0, TotalColCount() - 1, RowCount() - 1);
    if (NumHiddenColumns() > 0) Invalidate();
}

void TExtStringGrid::DataReplaced()
{
    if (UndoRedo()) UndoRedo()->Reset();
}

void TExtStringGrid::ClearAll()
{
    Clear();
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        TGridItemCells& cells = FHiddenRows.Items(i).Items;
        for (Integer c = 0; c < cells.Count(); ++c) cells.SetStrings(c, String());
    }
}

std::vector<TGridRect> TExtStringGrid::ShownClearRects(const TGridRect& R) const
{
    if (SaveHiddenCells || NumHiddenColumns() == 0) return {R};
    std::vector<TGridRect> rects;
    for (Integer c = std::max(R.Left, 0); c <= R.Right; ++c) {
        const Integer real = RealColIndex(c);
        if (!rects.empty() && rects.back().Right + 1 == real)
            rects.back().Right = real;
        else
            rects.push_back({real, R.Top, real, R.Bottom});
    }
    return rects;
}

void TExtStringGrid::ClearSelection()
{
    if (m_mouseActions->DisjunctRowSelect()) {
        for (Integer r = FixedRows(); r < RowCount(); ++r)
            if (StoredRowSelect(SelectionRow(r))) ClearRows(r, 1);
        return;
    }
    // The selection names displayed columns: a hidden column between or before them is not
    // selected and keeps its cells.
    const auto clearShown = [this](const TGridRect& R) {
        for (const TGridRect& r : ShownClearRects(R)) ClearRect(r.Left, r.Top, r.Right, r.Bottom);
    };
    if (m_mouseActions->DisjunctColSelect()) {
        if (RowCount() == 0) return;
        for (Integer c = FixedCols(); c < ColCount(); ++c)
            if (GetColSelect(c)) clearShown({c, 0, c, RowCount() - 1});
        return;
    }
    clearShown(Selection());
}

// --- trimming and colouring --------------------------------------------------------------------------

void TExtStringGrid::TrimRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2)
{
    for (Integer r = std::max(ARow1, 0); r <= ARow2; ++r)
        for (Integer c = std::max(ACol1, 0); c <= ACol2; ++c) {
            const Integer col = SaveHiddenCells ? RealColIndex(c) : c;
            const String text = GetCellEx(col, r);
            const String trimmed = Trim(text);
            if (trimmed != text) SetCellEx(col, r, trimmed);
        }
}

void TExtStringGrid::TrimColumn(Integer ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }

// The whole row: TrimRect takes its columns as real ones unless SaveHiddenCells maps them, and
// the displayed count of real columns would leave the last ones out while others are hidden.
void TExtStringGrid::TrimRow(Integer ARow)
{
    TrimRect(0, ARow, (SaveHiddenCells ? ColCount() : TotalColCount()) - 1, ARow);
}

void TExtStringGrid::TrimAll() { TrimRect(0, 0, (SaveHiddenCells ? ColCount() : TotalColCount()) - 1, RowCount() - 1); }

void TExtStringGrid::ColorRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2, TColor AColor)
{
    for (Integer r = ARow1; r <= ARow2; ++r)
        for (Integer c = ACol1; c <= ACol2; ++c) SetColors(c, r, AColor);
}

TColor TExtStringGrid::GetColors(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->BrushColor() : clNone;
}

void TExtStringGrid::SetColors(Integer ACol, Integer ARow, TColor Value)
{
    GetCellProperties(ACol, ARow)->SetBrushColor(Value);
    PickerValueWritten(ACol, ARow);
}

void TExtStringGrid::SetColorsTo(Integer ACol, Integer ARow, TColor Value)
{
    GetCellProperties(ACol, ARow)->SetBrushColorTo(Value);
}

void TExtStringGrid::SetFontColors(Integer ACol, Integer ARow, TColor Value)
{
    GetCellProperties(ACol, ARow)->FontColor = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TExtStringGrid::SetAlignments(Integer ACol, Integer ARow, TAlignment Value)
{
    GetCellProperties(ACol, ARow)->Alignment = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

TCellProperties* TExtStringGrid::PropsOrNull(Integer ACol, Integer ARow) const
{
    return CellHasProperties(ACol, ARow) ? GetGridObject(ACol, ARow) : nullptr;
}

TColor TExtStringGrid::GetColorsTo(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->BrushColorTo() : clNone;
}

TColor TExtStringGrid::GetFontColors(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->FontColor : clNone;
}

TAlignment TExtStringGrid::GetAlignments(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->Alignment : taLeftJustify;
}

TCellGradientDirection TExtStringGrid::GetGradients(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->GradientDirection : GradientVertical;
}

void TExtStringGrid::SetGradients(Integer ACol, Integer ARow, TCellGradientDirection Value)
{
    GetCellProperties(ACol, ARow)->GradientDirection = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

bool TExtStringGrid::GetReadOnly(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props && props->ReadOnly;
}

void TExtStringGrid::SetReadOnly(Integer ACol, Integer ARow, bool Value)
{
    GetCellProperties(ACol, ARow)->ReadOnly = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

bool TExtStringGrid::GetWordWraps(Integer ACol, Integer ARow) { return GetCellProperties(ACol, ARow)->WordWrap(); }

void TExtStringGrid::SetWordWraps(Integer ACol, Integer ARow, bool Value)
{
    GetCellProperties(ACol, ARow)->SetWordWrap(Value);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TFontStyles TExtStringGrid::GetFontStyles(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->FontStyle : TFontStyles{};
}

void TExtStringGrid::SetFontStyles(Integer ACol, Integer ARow, TFontStyles Value)
{
    GetCellProperties(ACol, ARow)->FontStyle = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

String TExtStringGrid::GetFontNames(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->FontName : String();
}

void TExtStringGrid::SetFontNames(Integer ACol, Integer ARow, const String& Value)
{
    GetCellProperties(ACol, ARow)->FontName = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

Integer TExtStringGrid::GetFontSizes(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->FontSize : 0;
}

void TExtStringGrid::SetFontSizes(Integer ACol, Integer ARow, Integer Value)
{
    GetCellProperties(ACol, ARow)->FontSize = Value;
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TExtStringGrid::SetFonts(Integer ACol, Integer ARow, TFont* Value)
{
    TCellProperties* props = GetCellProperties(ACol, ARow);
    props->FontName = Value->Name();
    props->FontSize = Value->Size();
    props->FontStyle = Value->Style();
    props->FontColor = Value->Color();
    RepaintCell(DisplColIndex(ACol), ARow);
}

// --- cell controls -------------------------------------------------------------------------------------

TControl* TExtStringGrid::GetCellControls(Integer ACol, Integer ARow)
{
    const TCellProperties* props = PropsOrNull(ACol, ARow);
    return props ? props->Control : nullptr;
}

void TExtStringGrid::SetCellControls(Integer ACol, Integer ARow, TControl* AControl)
{
    const Integer real = RealRowIndex(ARow);
    const Integer listed = m_controlList->ControlIndex(ACol, real);
    if (!AControl) {
        TCellProperties* props = PropsOrNull(ACol, ARow);
        if (!props || !props->Control) return;
        if (listed >= 0) m_controlList->RemoveControl(listed);
        props->Control = nullptr;
        return;
    }
    if (listed >= 0) m_controlList->RemoveControl(listed);
    m_controlList->AddControl(ACol, real, AControl);
    GetCellProperties(ACol, ARow)->Control = AControl;
    AControl->SetParent(this);
    const TRect r = CellRect(DisplColIndex(ACol), ARow);
    AControl->SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
}

Integer TExtStringGrid::CellControlCount() const { return m_controlList->Count(); }

// --- other accessors -----------------------------------------------------------------------------------

Integer TExtStringGrid::GetAllColWidths(Integer ACol) const
{
    if (IsHiddenColumn(ACol)) return FColumnVisibility.StoredWidth(RealCol(ACol));
    return ColWidths(DisplColIndex(ACol));
}

String TExtStringGrid::GetOriginalCells(Integer ACol, Integer ARow) { return GetCellEx(ColumnPosition(ACol), ARow); }

void TExtStringGrid::SetOriginalCells(Integer ACol, Integer ARow, const String& Value)
{
    SetCellEx(ColumnPosition(ACol), ARow, Value);
}

Integer TExtStringGrid::LinesInCell(Integer ACol, Integer ARow) { return CountLines(GetCellEx(ACol, ARow), true); }

TGridItemCells* TExtStringGrid::HiddenRowTexts(Integer ARow)
{
    TGridItem* item = ARow >= 0 ? FHiddenRows.Find(RealRow(ARow)) : nullptr;
    return item ? &item->Items : nullptr;
}

String TExtStringGrid::GetAllGridCells(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0) return String();
    if (const TGridItemCells* hidden = HiddenRowTexts(ARow)) return hidden->Strings(ACol);
    return GetGridCell(ACol, DisplRowIndex(ARow));
}

void TExtStringGrid::SetAllGridCells(Integer ACol, Integer ARow, const String& Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItemCells* hidden = HiddenRowTexts(ARow)) {
        // The hidden row's cells are not lengthened by this write.
        if (ACol < hidden->Count()) hidden->SetStrings(ACol, Value);
        return;
    }
    const Integer row = DisplRowIndex(ARow);
    SetGridCell(ACol, row, Value);
    if (DisplColIndex(ACol) != ACol) RepaintCell(DisplColIndex(ACol), row);
}

TCellProperties* TExtStringGrid::GetAllGridObject(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0) return nullptr;
    if (const TGridItemCells* hidden = HiddenRowTexts(ARow)) return hidden->Objects(ACol);
    return GetGridObject(ACol, DisplRowIndex(ARow));
}

TObject* TExtStringGrid::GetAllObjects(Integer ACol, Integer ARow)
{
    const TCellProperties* props = GetAllGridObject(ACol, ARow);
    return props ? props->CellObject : nullptr;
}

void TExtStringGrid::SetAllObjects(Integer ACol, Integer ARow, TObject* Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (HiddenRowTexts(ARow)) {
        // A hidden cell without properties gets them as any other: the first cell's take over the
        // outline level the row kept without them, which would be lost with the row's node.
        if (TCellProperties* props = HiddenRowCellProperties(ACol, ARow)) props->CellObject = Value;
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), Value);
}

void TExtStringGrid::SetRowColor(Integer ARow, TColor Value)
{
    for (Integer c = FixedCols(); c < AllColCount(); ++c) {
        if (Value != clNone) {
            GetCellProperties(c, ARow)->SetBrushColor(Value);
            continue;
        }
        if (!CellHasProperties(c, ARow)) continue;
        TCellProperties* props = GetGridObject(c, ARow);
        const auto* graphic = dynamic_cast<const TCellGraphic*>(props->GraphicObject());
        if (graphic && graphic->CellType == ctNone && !KeepsObject(*props))
            FreeCellObject(c, ARow);
        else
            props->SetBrushColor(clNone);
    }
    PickerValueWritten(RealColIndex(Col()), ARow);
    RepaintRow(ARow);
}

void TExtStringGrid::SetRowColorTo(Integer ARow, TColor Value)
{
    for (Integer c = FixedCols(); c < AllColCount(); ++c) {
        if (Value != clNone) {
            GetCellProperties(c, ARow)->SetBrushColorTo(Value);
            continue;
        }
        if (!CellHasProperties(c, ARow)) continue;
        TCellProperties* props = GetGridObject(c, ARow);
        if (KeepsObject(*props))
            props->SetBrushColorTo(clNone);
        else
            FreeCellObject(c, ARow);
    }
    RepaintRow(ARow);
}

void TExtStringGrid::SetRowFontColor(Integer ARow, TColor Value)
{
    for (Integer c = FixedCols(); c < AllColCount(); ++c) {
        if (Value != clNone) {
            GetCellProperties(c, ARow)->FontColor = Value;
            continue;
        }
        if (!CellHasProperties(c, ARow)) continue;
        TCellProperties* props = GetGridObject(c, ARow);
        if (props->BrushColor() == clNone && !KeepsObject(*props))
            FreeCellObject(c, ARow);
        else
            props->FontColor = clNone;
    }
    RepaintRow(ARow);
}

// --- merging and splitting ---------------------------------------------------------------------------

void TExtStringGrid::MergeColumnCells(Integer ColIndex, bool MainMerge)
{
    Integer start = FixedRows(), length = 1;
    const Integer last = RowCount() - FixedFooters() - 1;
    for (Integer r = FixedRows() + 1; r <= last; ++r) {
        if (GetCellEx(ColIndex, r) == GetCellEx(ColIndex, r - 1) && (MainMerge || RowSpanIdentical(r, r - 1))) {
            ++length;
            continue;
        }
        if (length > 1) MergeCells(ColIndex, start, 1, length);
        start = r;
        length = 1;
    }
    if (length > 1) MergeCells(ColIndex, start, 1, length);
}

void TExtStringGrid::MergeRowCells(Integer RowIndex, bool MainMerge)
{
    // The shown columns are walked, the cells read and merged at their real ones: a merge covers
    // real columns side by side, so a run ends at a hidden column, which would lie inside it.
    Integer start = RealColIndex(FixedCols()), length = 1;
    const Integer last = ColCount() - VisibleFixedRightCols() - 1;
    for (Integer d = FixedCols() + 1; d <= last; ++d) {
        const Integer c = RealColIndex(d), before = RealColIndex(d - 1);
        if (c == before + 1 && GetCellEx(c, RowIndex) == GetCellEx(before, RowIndex) &&
            (MainMerge || ColSpanIdentical(c, before))) {
            ++length;
            continue;
        }
        if (length > 1) MergeCells(start, RowIndex, length, 1);
        start = c;
        length = 1;
    }
    if (length > 1) MergeCells(start, RowIndex, length, 1);
}

void TExtStringGrid::SplitColumnCells(Integer ColIndex)
{
    // Cell by cell, as SplitRowCells goes: a cell a merge laid over another left behind in the
    // column (still reaching up to a base in the grid that no longer reaches it) goes too.
    for (Integer r = 0; r < RowCount() - FixedFooters(); ++r) {
        const TCellProperties* props = CellHasProperties(ColIndex, r) ? GetGridObject(ColIndex, r) : nullptr;
        const bool leftUpright = props && !props->IsBaseCell && props->CellSpanY > 0 &&
                                 props->CellSpanX >= 0 && props->CellSpanX <= ColIndex;
        const bool upright = MergeBaseRecord(props) && props->CellSpanY > 0;
        if (IsYMergedCell(ColIndex, r) || leftUpright || upright) SplitMergeAt(ColIndex, r);
    }
}

void TExtStringGrid::SplitRowCells(Integer RowIndex)
{
    // Every real column before the fixed ones on the right, which are the last stored ones, shown
    // or not: past a hidden column a merge stands beyond the displayed count.
    // Cell by cell: a split leaves the cells of its merge unmerged, so each merge is split once,
    // and no jump past a merge can lead back to a cell a merge laid over another left behind.
    const Integer end = TotalColCount() - std::max(0, FixedRightCols());
    for (Integer c = 0; c < end; ++c)
        if (IsMergedCell(c, RowIndex) || MergeBaseRecord(PropsOrNull(c, RowIndex))) SplitMergeAt(c, RowIndex);
}

void TExtStringGrid::SplitMergeAt(Integer ACol, Integer ARow)
{
    // The store lets a piece its merge no longer covers go alone.
    SplitCells(ACol, ARow);
}

void TExtStringGrid::SplitAllCells()
{
    // Every real column: the displayed count would leave the last ones merged while others are
    // hidden.
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0; c < TotalColCount(); ++c)
            if (IsMergedCell(c, r)) SplitCells(c, r);
    // Merges that hidden rows keep out of sight (inside a hidden row, or shown by one cell alone)
    // are no merged cells now but would be again once their rows show: they go as well.
    for (Integer r = 0; r < TotalRowCount(); ++r)
        for (Integer c = 0; c < TotalColCount(); ++c)
            if (TCellProperties* props = RealRowProperties(c, r); MergeRecord(props)) props->Unmerge();
}

void TExtStringGrid::MergeCols(Integer ColIndex1, Integer ColIndex2, const String& Separator)
{
    // A column joined with itself would go with its texts; one outside the grid has none to give
    // or to take.
    const auto inGrid = [this](Integer C) { return C >= 0 && C < TotalColCount(); };
    if (ColIndex1 == ColIndex2 || !inGrid(ColIndex1) || !inGrid(ColIndex2)) return;
    // A row where both columns show the same cells as in the row before (merges over both) was
    // joined there already: another join would repeat the second cell's text.
    const auto sameAsAbove = [this](Integer C, Integer R) { return BaseCell(C, R) == BaseCell(C, R - 1); };
    for (Integer r = FixedRows(); r < RowCount(); ++r) {
        if (r > FixedRows() && sameAsAbove(ColIndex1, r) && sameAsAbove(ColIndex2, r)) continue;
        SetCellEx(ColIndex1, r, Trim(GetCellEx(ColIndex1, r) + Separator + GetCellEx(ColIndex2, r)));
    }
    RemoveCols(ColIndex2, 1);
}

// --- finding -----------------------------------------------------------------------------------------

bool TExtStringGrid::IsCell(const String& SubStr, Integer& ACol, Integer& ARow)
{
    // Every real column: the displayed count would leave the last ones out while others are hidden.
    // A cell inside a merge shows the merge's text, not the one it kept from before the merge.
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0; c < TotalColCount(); ++c)
            if (GetGridCell(c, r) == SubStr && IsBaseCell(c, r)) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

bool TExtStringGrid::IsWideCell(Integer ACol, Integer ARow)
{
    return ClassifyCellText(GetCellEx(ACol, ARow), false) == ctkWideEncoded;
}

// --- column order ------------------------------------------------------------------------------------

Integer TExtStringGrid::ColumnPosition(Integer ACol) const
{
    if (m_columnOrder->Count() == 0) return ACol;
    Integer result = ACol;
    const Integer n = std::min(m_columnOrder->Count(), TotalColCount());
    for (Integer p = 0; p < n; ++p)
        if (m_columnOrder->GetInteger(p) == ACol) {
            result = p;
            break;
        }
    if (FGroupColumn != -1 && FGroupColumn <= ACol) --result;
    return result;
}

Integer TExtStringGrid::ColumnAtPosition(Integer ACol)
{
    if (m_columnOrder->Count() == 0) SetColumnOrder();
    // A position past the record answers as itself.
    if (ACol < 0 || ACol >= m_columnOrder->Count()) return ACol;
    Integer result = m_columnOrder->GetInteger(ACol);
    if (FGroupColumn != -1 && FGroupColumn <= result) ++result;
    return result;
}

void TExtStringGrid::ResetColumnOrder()
{
    if (NumHiddenColumns() > 0) UnHideColumnsAll();
    if (m_columnOrder->Count() == 0) {
        SetColumnOrder();
        return;
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (Integer i = 0; i < ColCount() && i < m_columnOrder->Count(); ++i) {
            const Integer target = m_columnOrder->GetInteger(i);
            if (target >= i) continue;
            // Every column is shown now: the base grid's move, whose moved notification moves
            // the record's entry with the column.
            TBaseGrid::MoveColumn(i, target);
            moved = true;
        }
    }
}

// While grouped the record keeps the grouped column's entry (the conversions step over it): Group's
// removal and UnGroup's insertion of that column leave it alone.
void TExtStringGrid::ColumnOrderForInserted(Integer At, Integer Count)
{
    TIntList& order = *m_columnOrder;
    if (order.Count() == 0 || FGroupColumn != -1 || Count <= 0 || At < 0 || At > order.Count()) return;
    for (Integer p = 0; p < order.Count(); ++p)
        if (const Integer v = order.GetInteger(p); v >= At) order.SetInteger(p, v + Count);
    for (Integer i = 0; i < Count; ++i) order.Insert(At + i, At + i);
}

void TExtStringGrid::ColumnOrderForRemoved(Integer At, Integer Count)
{
    TIntList& order = *m_columnOrder;
    if (order.Count() == 0 || FGroupColumn != -1 || At < 0 || At >= order.Count()) return;
    Count = std::min(Count, order.Count() - At);
    if (Count <= 0) return;
    std::vector<Integer> gone;
    for (Integer i = 0; i < Count; ++i) {
        gone.push_back(order.GetInteger(At));
        order.Delete(At);
    }
    std::sort(gone.begin(), gone.end());
    // The recorded indexes after a removed one close up.
    for (Integer p = 0; p < order.Count(); ++p) {
        const Integer v = order.GetInteger(p);
        order.SetInteger(p, v - Integer(std::lower_bound(gone.begin(), gone.end(), v) - gone.begin()));
    }
}

void TExtStringGrid::ColumnMoved(Integer FromIndex, Integer ToIndex)
{
    const Integer realFrom = RealColIndex(FromIndex), realTo = RealColIndex(ToIndex);
    // The control list and the undo steps keep real columns: whichever road moved the column (the
    // program's MoveColumn or the mouse), they go with its cells.
    RemapCellControls([&](Integer& X, Integer&) { X = MovedIndex(X, realFrom, realTo); });
    if (UndoRedo() && realFrom != realTo)
        UndoRedo()->ColumnsMoved([&](Integer C) { return MovedIndex(C, realFrom, realTo); });
    // The record keeps which recorded column stands at each position.
    if (realFrom < m_columnOrder->Count() && realTo < m_columnOrder->Count()) {
        const Integer entry = m_columnOrder->GetInteger(realFrom);
        m_columnOrder->Delete(realFrom);
        m_columnOrder->Insert(realTo, entry);
    }
    if (NumHiddenColumns() == 0) {
        TBaseGrid::ColumnMoved(FromIndex, ToIndex);
    } else {
        // The hidden columns between stand in the store too: they move with their cells.
        TBaseGrid::ColumnMoved(realFrom, realTo);
        FColumnVisibility.MoveColumn(RealCol(realFrom), RealCol(realTo));
    }
    // Hidden rows keep their cells outside the store: they move there.
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        TGridItemCells& cells = FHiddenRows.Items(i).Items;
        if (std::max(realFrom, realTo) >= cells.Count()) cells.SetCount(std::max(realFrom, realTo) + 1);
        String text = cells.ExtractString(realFrom);
        std::unique_ptr<TCellProperties> object = cells.ExtractObject(realFrom);
        const Integer step = realFrom < realTo ? 1 : -1;
        for (Integer c = realFrom; c != realTo; c += step) {
            cells.SetStrings(c, cells.ExtractString(c + step));
            cells.SetObjects(c, cells.ExtractObject(c + step));
        }
        cells.SetStrings(realTo, std::move(text));
        cells.SetObjects(realTo, std::move(object));
    }
    m_pointer.ColMoveFlg = true;
    // The column marks stand at displayed columns: they go with theirs.
    if (std::min(FromIndex, ToIndex) < m_colSelectList->Count()) {
        if (std::max(FromIndex, ToIndex) >= m_colSelectList->Count())
            m_colSelectList->SetCount(std::max(FromIndex, ToIndex) + 1);
        m_colSelectList->Move(FromIndex, ToIndex);
    }
    CellMarksFollow(false, [&](Integer C) { return MovedIndex(C, FromIndex, ToIndex); });
    // The sort column and the index list's columns stay with their cells (a column standing at
    // the target of a move to the right moves one left with the others). The base grid's move
    // has already taken the current column along.
    TSortSettings& sort = *m_sortSettings;
    if (sort.Column >= 0) sort.Column = MovedIndex(sort.Column, realFrom, realTo);
    for (Integer i = 0; i < m_sortIndexes->Count(); ++i)
        m_sortIndexes->SetSortColumns(i, MovedIndex(m_sortIndexes->GetSortColumns(i), realFrom, realTo));
    // So do the filter's conditions: applied again, each tests the column it was set on.
    m_filter->ColumnsFollow([&](Integer C) { return MovedIndex(C, realFrom, realTo); });
    // So do the sub-groupings, and the columns the group headers' values stand in.
    SubGroupingsFollow([&](Integer C) { return MovedIndex(C, realFrom, realTo); });
    if (FFooterPanel && FloatingFooter()->Visible()) FFooterPanel->Invalidate();
    TExtStringGrid* other = m_syncGrid->Grid();
    if (other && m_syncGrid->MoveColumn && !FSyncedMove) {
        TTemporaryChange following(other->FSyncedMove, true);
        other->MoveColumn(FromIndex, ToIndex);
    }
}

// The floating footer's row stays the last one: refused before the heights, the current row and
// the cells move (refused after, the heights had moved without their cells).
bool TExtStringGrid::CanMoveRow(Integer FromIndex, Integer ToIndex) const
{
    // The fixed footer rows stay the last rows, with their texts and calculations: no row moves
    // onto them and they move nowhere.
    const Integer firstFooter = RowCount() - FFixedFooters;
    if (FromIndex >= firstFooter || ToIndex >= firstFooter) return false;
    return !(m_floatingFooter->HidesLastRow() && ToIndex == RowCount() - 1);
}

void TExtStringGrid::RowMoved(Integer FromIndex, Integer ToIndex)
{
    TBaseGrid::RowMoved(FromIndex, ToIndex);
    // The disjunct row flags go with their rows, as the current row does: they stand at the shown
    // rows, or at the real rows of a persistent selection (which the hidden rows keep: the shown
    // rows move round them). They stayed, and marked the rows that came into the places.
    if (!m_rowSelectFlags.empty() && FromIndex != ToIndex) {
        const Integer lo = std::min(FromIndex, ToIndex), hi = std::max(FromIndex, ToIndex);
        std::vector<Integer> places;
        std::vector<uint8_t> flags;
        for (Integer d = lo; d <= hi; ++d) {
            places.push_back(SelectionRow(d));
            flags.push_back(StoredRowSelect(places.back()) ? m_rowSelectFlags[std::size_t(places.back())] : uint8_t{0});
        }
        const auto placeOf = [&](std::size_t I) {
            return places[std::size_t(MovedIndex(lo + Integer(I), FromIndex, ToIndex) - lo)];
        };
        if (std::size_t(places.back()) >= m_rowSelectFlags.size())
            m_rowSelectFlags.resize(std::size_t(places.back()) + 1);
        for (std::size_t i = 0; i < places.size(); ++i) m_rowSelectFlags[std::size_t(placeOf(i))] = flags[i];
        // The places rise with the rows: the list's rows are found among them by a search.
        for (Integer i = 0; i < m_selectedRows->Count(); ++i) {
            const auto at = std::lower_bound(places.begin(), places.end(), m_selectedRows->GetInteger(i));
            if (at != places.end() && *at == m_selectedRows->GetInteger(i))
                m_selectedRows->SetInteger(i, placeOf(std::size_t(at - places.begin())));
        }
    }
    CellMarksFollow(true, [&](Integer R) { return MovedIndex(R, FromIndex, ToIndex); });
    // So do the marks a row keeps of its own (modified, disabled), which stand at real rows: they
    // stayed, and marked the rows that came into the places.
    if (FromIndex != ToIndex && (m_modifiedRows->Count() > 0 || m_enabledRows->Count() > 0)) {
        const Integer lo = std::min(FromIndex, ToIndex), hi = std::max(FromIndex, ToIndex);
        std::vector<Integer> places;
        for (Integer d = lo; d <= hi; ++d) places.push_back(RealRowIndex(d));
        const auto to = [&](std::size_t I) {
            return std::size_t(MovedIndex(lo + Integer(I), FromIndex, ToIndex) - lo);
        };
        for (TIntList* marks : {m_modifiedRows.get(), m_enabledRows.get()})
            if (marks->Count() > 0) PutEntries(*marks, places, EntriesAt(*marks, places), to);
    }
    // The control list keeps real rows; hidden rows keep their real places and their controls, the
    // shown ones move round them. The mouse's moves come here as the program's do.
    RemapCellControls([&](Integer&, Integer& Y) {
        if (!IsHiddenRow(Y)) Y = RealRowIndex(MovedIndex(DisplRowIndex(Y), FromIndex, ToIndex));
    });
    m_pointer.ColMoveFlg = true;
    TExtStringGrid* other = m_syncGrid->Grid();
    if (other && m_syncGrid->MoveRow && !FSyncedMove) {
        TTemporaryChange following(other->FSyncedMove, true);
        other->MoveRow(FromIndex, ToIndex);
    }
}

Integer TExtStringGrid::ColumnByHeader(const String& AValue)
{
    const TGridItem* hidden = FHiddenRows.Find(RealRow(0));
    for (Integer c = 0; c < TotalColCount(); ++c) {
        const String header = hidden ? hidden->Items.Strings(c) : GetCellEx(c, DisplRowIndex(0));
        if (header == AValue) return c;
    }
    return -1;
}

}  // namespace gw
