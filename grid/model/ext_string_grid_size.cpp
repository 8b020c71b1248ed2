// The string grid's sizes from its contents: column widths and row heights fitted to the cells,
// the columns spread over the control, the control fitted to its cells, auto-numbering, and the
// exchange of two columns or rows.
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/text_utils.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/auto_fit.h"
#include "grid/model/cell_height_run.h"
#include "grid/model/column_size.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/grid_axis_side.h"
#include "grid/model/grid_item.h"
#include "grid/model/grouping.h"
#include "grid/model/row_block_move.h"
#include "grid/model/sort_columns_follow.h"
#include "grid/model/sort_settings.h"
#include "platform/controls/memo.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text_height.h"
#include "platform/runtime/scope.h"
#include "platform/ui/system_metrics.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <typeinfo>

namespace gw {

namespace {

// The margin of a cell's grid lines: columns take the line on both sides and one more pixel
// each, rows the lines alone.
Integer ColumnLineMargin(Integer LineWidth) { return 2 * (LineWidth + 1); }

}  // namespace

// --- columns --------------------------------------------------------------------------------------

void TExtStringGrid::AutoSizeCol(Integer ACol, Integer Padding)
{
    CalcAutoColWidth(ACol, SizeGrowOnly);
    if (Padding != 0) SetColWidths(ACol, ClampToLimits(ColWidths(ACol) + Padding, MinColWidth, MaxColWidth));
}

void TExtStringGrid::AutoSizeColumns(bool DoFixedCols, Integer Padding)
{
    const Integer first = DoFixedCols ? 0 : FixedCols();
    const Integer last = DoFixedCols ? ColCount() - 1 : ColCount() - VisibleFixedRightCols() - 1;
    for (Integer c = first; c <= last; ++c) AutoSizeCol(c, Padding);
}

void TExtStringGrid::CalcAutoColWidth(Integer ACol, bool GrowOnly)
{
    const Integer real = RealColIndex(ACol);
    Integer first = 0, last = RowCount() - 1;
    if (m_columnSize->Rows == arNormal) {
        first = FixedRows();
        last = RowCount() - FFixedFooters - 1;
    } else if (m_columnSize->Rows == arFixed) {
        last = FixedRows() - 1;
    }
    // The sort column and the filters are real ones, as the painter shows their glyphs.
    const bool sortIndicator = m_sortSettings->Show() && RowCount() - FixedRows() > 1 && real == m_sortSettings->Column;
    Integer widest = 0;
    for (Integer r = first; r <= last; ++r) {
        if (IsXMergedCell(real, r)) continue;
        const TCellGraphic* graphic = GetCellGraphic(real, r);
        const Integer graphicWidth = graphic ? GetCellGraphicSize(real, r).X : 0;
        Integer w = graphicWidth + GetCellTextSize(real, r, false, false).cx;
        if (m_controlLook->DropDownAlwaysVisible() && HasComboBox(real, r)) w += 16;
        if (FilterDropDownAuto() && r == FixedRows() - 1 && GetColumnFilter(real)) w += 12;
        if (sortIndicator && r == m_sortSettings->Row()) w += 10;
        if (graphic && graphic->CellHAlign == haFull) w = graphicWidth - ColumnLineMargin(GridLineWidth()) - XYOffset.X;
        widest = std::max(widest, w);
    }
    Integer width = widest + TotalXOffset() + ColumnLineMargin(GridLineWidth());
    if (GrowOnly && ColWidths(ACol) >= width) return;
    UpdateAutoColSize(ACol, width);
    SetColWidths(ACol, ClampToLimits(width, MinColWidth, MaxColWidth));
}

void TExtStringGrid::UpdateAutoColSize(Integer ACol, Integer& AWidth)
{
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TExtStringGrid::SetAutoSize(bool Value)
{
    m_autoSize = Value;
    if (Value && !(ComponentState() & csLoading)) AutoSizeColumns(false, 10);
}

void TExtStringGrid::AutoFitColumns(bool DoFixedCells)
{
    const bool rowsHidden = VisibleRowCount() + FixedRows() < RowCount();
    const Integer sb =
        ScrollBarAlways == saVert || (ScrollBars() != ssNone && rowsHidden) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    if (ColCount() == 1) {
        SetColWidths(0, Width() - sb - 5);
        return;
    }
    const Integer bw = BorderStyle == bsSingle ? (Flat() ? 2 : 4) : 0;
    const Integer first = DoFixedCells ? 0 : FixedCols();
    const Integer last = DoFixedCells ? ColCount() - 1 : ColCount() - VisibleFixedRightCols() - 1;
    Integer space = Width();
    if (!DoFixedCells) {
        for (Integer c = 0; c < ColCount(); ++c)
            if (c < first || c > last) space -= ColWidths(c);
    }
    Integer lines = 0;
    const Integer rightFixed = VisibleFixedRightCols();
    if (Options() & goVertLine) lines = (ColCount() - FixedCols() - rightFixed) * GridLineWidth();
    if ((Options() & goFixedVertLine) && DoFixedCells) lines += FixedCols() + rightFixed;
    TAutoFitArgs args{.Space = space, .ScrollBar = sb, .Border = bw, .Lines = lines};
    for (Integer c = first; c <= last; ++c) args.Widths.push_back(ColWidths(c));
    const std::vector<Integer> widths = AutoFitWidths(args);
    for (Integer c = first; c <= last; ++c)
        if (ColWidths(c) != widths[size_t(c - first)]) SetColWidths(c, widths[size_t(c - first)]);
}

// --- rows -----------------------------------------------------------------------------------------

void TExtStringGrid::AutoSizeRow(Integer ARow, Integer Padding)
{
    CalcAutoRowHeight(ARow, SizeGrowOnly, Padding);
    if (Padding != 0) SetRowHeights(ARow, ClampToLimits(RowHeights(ARow) + Padding, MinRowHeight, MaxRowHeight));
}

void TExtStringGrid::CalcAutoRowHeight(Integer ARow, bool GrowOnly, Integer Padding)
{
    TCellHeightRun run{.StoredTexts = DisplaysStoredTexts()};
    const Integer height = FittedRowHeight(ARow, Padding, run);
    if (GrowOnly && RowHeights(ARow) >= height) return;
    SetRowHeights(ARow, ClampToLimits(height, MinRowHeight, MaxRowHeight));
}

Integer TExtStringGrid::FittedRowHeight(Integer ARow, Integer Padding, TCellHeightRun& Run)
{
    Integer tallest = 0;
    for (Integer c = 0; c < ColCount(); ++c) {
        const Integer real = RealColIndex(c);
        if (IsYMergedCell(real, ARow) && !IsBaseCell(real, ARow)) continue;
        if (m_ignoreColumns->Count() > 0 && IsIgnoredColumn(real)) continue;
        // Wrapped in the cell's width when words wrap, as the cell is painted.
        const Integer text = CellTextHeight(real, ARow, Run);
        Integer h = text;
        if (const TCellGraphic* graphic = GetCellGraphic(real, ARow)) {
            const TPoint size = CalcCellGraphicSize(real, ARow, Padding);
            Integer g = size.Y, t = text;
            if (graphic->CellVAlign == vaFull) g = text > 0 ? 0 : DefaultRowHeight();
            if ((graphic->CellType == ctDataCheckBox || graphic->CellType == ctVirtCheckBox) && g > 0) t = 0;
            h = t + g;
            const TCellType type = graphic->CellType;
            if (type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRadioButton)
                h = DefaultRowHeight();
        }
        tallest = std::max(tallest, h);
    }
    return RowHeightAround(tallest);
}

Integer TExtStringGrid::RowHeightAround(Integer Tallest)
{
    return Tallest + TotalYOffset() + 2 * GridLineWidth() + (XYOffsetTopLeftOnly ? 2 : 0);
}

void TExtStringGrid::SetRowHeightForLines(Integer ARow, Integer Lines, Integer Padding)
{
    TBitmap measure;
    TBrush fresh;
    SetRowHeightForLines(*measure.Canvas(), fresh, ARow, Lines, Padding);
}

void TExtStringGrid::SetRowHeightForLines(TCanvas& Canvas, TBrush& Fresh, Integer ARow, Integer Lines, Integer Padding)
{
    Canvas.SetFont(ARow < FixedRows() ? m_fixedFont.get() : Font());
    Canvas.SetBrush(&Fresh);
    GetCellColor(FixedCols(), ARow, TGridDrawState(), Canvas.Brush(), Canvas.Font());
    const Integer h = Canvas.TextHeight(u"gh");
    SetRowHeights(ARow, ClampToLimits(Padding + Lines * (h + h / 8), MinRowHeight, MaxRowHeight));
}

Integer TExtStringGrid::MaxLinesInRow(Integer ARow)
{
    if (!Multilinecells) return 1;
    // Without display hooks a cell without properties shows the text it holds (no merge, no
    // link, no group count, whose format may hold a line break): its line breaks are counted
    // where the text lies, not in a copy.
    const bool held = !OnGetDisplText && !OnGetDisplWideText && !m_urlShowInText && !m_grouping->ShowGroupCount;
    const bool plainRow = !CellStore().RowHasObjects(ARow);
    const bool allShown = NumHiddenColumns() == 0;
    Integer lines = 1;
    for (Integer c = 0; c < ColCount(); ++c) {
        const Integer real = allShown ? c : RealColIndex(c);
        const Integer cell = held && (plainRow || !CellHasProperties(real, ARow)) ? CountLines(CellText(real, ARow), true)
                                                                                : CountLines(GetCellEx(real, ARow), true);
        lines = std::max(lines, cell);
    }
    return lines;
}

namespace {

// A displayed column as the plain rows of one auto-size measure it.
struct TWrapColumn {
    Integer Real = 0;
    Integer Room = 0;
    bool Ignored = false;
    // Fixed by its column: its cells take the whole measure.
    bool Fixed = false;
};

}  // namespace

void TExtStringGrid::AutoSizeRows(bool DoFixedRows, Integer Padding)
{
    if (RowCount() == 0) return;
    ExportNotification(esExportStart, -1);
    // One canvas measures the lines of every row.
    TBitmap measure;
    TBrush fresh;
    TCellHeightRun run{.StoredTexts = DisplaysStoredTexts()};
    // With nothing to change a cell's look from cell to cell (no colour or fixed-cell hook, no
    // subclass's own hooks, no zoom, no shared row check box, texts shown as stored), a row
    // without cell objects (no font, merge or graphic of its own) has its normal cells measured
    // from what is found once: each column's room, whether it is ignored or fixed, the font's face.
    const bool plainLook = m_wordWrap && run.StoredTexts && FZoomFactor == 0 && !OnGetCellColor && !OnIsFixedCell &&
        !m_mouseActions->HotmailRowSelect() && typeid(*this) == typeid(TExtStringGrid);
    std::vector<TWrapColumn> columns;
    Integer normalColumn = -1;
    // Without the fixed-cell hook a cell is fixed by its row or by its column: at the first row
    // with a normal cell each column's answer is its own, and a normal column tells of each row.
    const auto learnColumns = [&](Integer ARow) {
        std::vector<TWrapColumn> found;
        for (Integer c = 0; c < ColCount(); ++c) {
            const Integer real = RealColIndex(c), displ = MapRealToDisplCol(real);
            found.push_back({.Real = real,
                             .Room = WrapRoom(ColWidths(displ), XYOffset.X, XYOffsetTopLeftOnly),
                             .Ignored = m_ignoreColumns->Count() > 0 && IsIgnoredColumn(real),
                             .Fixed = IsFixed(displ, ARow)});
            if (!found.back().Fixed && normalColumn < 0) normalColumn = displ;
        }
        if (normalColumn >= 0) columns = std::move(found);
        return normalColumn >= 0;
    };
    std::optional<TTextHeights> heights;
    Integer heightsFont = -1;
    const auto plainCellHeight = [&](const TWrapColumn& Column, Integer ARow) {
        const StringView text = CellText(Column.Real, ARow);
        if (Column.Fixed || ClassifyCellText(text, EnableHTML) != ctkPlain) return CellTextHeight(Column.Real, ARow, run);
        // The grid's font, and its face found again only after another cell's measure changed it.
        run.Take(*Canvas()->Font(), *Font());
        if (!heights || heightsFont != run.FontChange) {
            heights.emplace(*Canvas(), DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
            heightsFont = run.FontChange;
        }
        return heights->Height(text, Column.Room);
    };
    // FittedRowHeight of a plain row; -1 for a row this cannot tell.
    const auto plainRowHeight = [&](Integer ARow) {
        if (!plainLook || CellStore().RowHasObjects(ARow) || (columns.empty() && !learnColumns(ARow)) ||
            IsFixed(normalColumn, ARow))
            return -1;
        Integer tallest = 0;
        for (const TWrapColumn& column : columns)
            if (!column.Ignored) tallest = std::max(tallest, plainCellHeight(column, ARow));
        return RowHeightAround(tallest);
    };
    // Each row's arrays, then its texts, asked for a stretch of rows ahead: the texts lie all over
    // the heap, and each cell's is read first thing.
    const TGridCellStore& store = CellStore();
    constexpr Integer ArraysAhead = 16, TextsAhead = 8;
    for (Integer r = DoFixedRows ? 0 : FixedRows(); r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        if (m_wordWrap) {
            store.PrefetchRow(r + ArraysAhead);
            for (Integer c = 0; c < ColCount(); ++c) store.PrefetchText(c, r + TextsAhead);
            // AutoSizeRow's height, the padding added to it, set once.
            Integer fitted = plainRowHeight(r);
            if (fitted < 0) fitted = FittedRowHeight(r, 0, run);
            Integer height = SizeGrowOnly && RowHeights(r) >= fitted
                ? RowHeights(r)
                : ClampToLimits(fitted, MinRowHeight, MaxRowHeight);
            if (Padding != 0) height = ClampToLimits(height + Padding, MinRowHeight, MaxRowHeight);
            SetRowHeights(r, height);
        } else {
            SetRowHeightForLines(*measure.Canvas(), fresh, r, MaxLinesInRow(r), Padding);
        }
    }
    ExportNotification(esExportDone, -1);
}

void TExtStringGrid::AutoSizeCells(bool DoFixedCells, Integer PaddingX, Integer PaddingY)
{
    TUpdateScope<TExtStringGrid> update(*this);
    for (Integer c = DoFixedCells ? 0 : FixedCols(); c < ColCount(); ++c) {
        Integer width = SizeGrowOnly ? ColWidths(c) : 0;
        const Integer real = RealColIndex(c);
        for (Integer r = DoFixedCells ? 0 : FixedRows(); r < RowCount(); ++r) {
            const TSize text = GetCellTextSize(real, r, false, false);
            const TPoint graphic = GetCellGraphicSize(real, r);
            const Integer w = text.cx + graphic.X + PaddingX + XYOffset.X;
            const Integer h = text.cy + graphic.Y + PaddingY + XYOffset.Y;
            if (!IsXMergedCell(real, r) && w > width) {
                width = w;
                SetColWidths(c, ClampToLimits(w, MinColWidth, MaxColWidth));
            }
            if (!IsYMergedCell(real, r) && h > RowHeights(r))
                SetRowHeights(r, ClampToLimits(h, MinRowHeight, MaxRowHeight));
        }
    }
}

// --- the control ----------------------------------------------------------------------------------

void TExtStringGrid::SizeToCols() { SetClientWidth(SizesSum(ColAxis())); }

void TExtStringGrid::SizeToRows() { SetClientHeight(SizesSum(RowAxis())); }

void TExtStringGrid::SizeToCells()
{
    const TScrollStyle bars = ScrollBars();
    SetScrollBars(ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(bars);
}

// --- numbering and exchanges ----------------------------------------------------------------------

void TExtStringGrid::AutoNumberCol(Integer ACol)
{
    if (RowCount() <= 0) return;
    const Integer last = RowCount() - FFixedFooters - 1;
    for (Integer a = FixedRows() + AutoNumberStart; a <= last; ++a) {
        const Integer row = AutoNumberDirection == sdAscending ? a : FixedRows() + last - a;
        SetInts(ACol, row, a - FixedRows() + 1 + AutoNumberOffset);
    }
    // Written cell by cell without a notice, as a fill is: the footer counts the numbers now there.
    RecalcFooter();
}

void TExtStringGrid::AutoNumberRow(Integer ARow)
{
    // The shown columns are numbered, each in its real cell: a hidden column takes no number.
    const Integer last = ColCount() - VisibleFixedRightCols() - 1;
    for (Integer a = FixedCols() + AutoNumberStart; a <= last; ++a) {
        const Integer col = AutoNumberDirection == sdAscending ? a : FixedCols() + last - a;
        SetInts(RealColIndex(col), ARow, a - FixedCols() + 1 + AutoNumberOffset);
    }
    RecalcFooter();
}

namespace {

// Where an index goes when the indexes A and B exchange places.
Integer SwappedIndex(Integer Index, Integer A, Integer B)
{
    if (Index == A) return B;
    return Index == B ? A : Index;
}

// Exchanges the texts and properties of columns A and B of a hidden row.
void ExchangeHiddenCells(TGridItemCells& Cells, Integer A, Integer B)
{
    String text = Cells.ExtractString(A);
    std::unique_ptr<TCellProperties> props = Cells.ExtractObject(A);
    Cells.SetStrings(A, Cells.ExtractString(B));
    Cells.SetObjects(A, Cells.ExtractObject(B));
    Cells.SetStrings(B, text);
    Cells.SetObjects(B, std::move(props));
}

}  // namespace

void TExtStringGrid::SwapColumns(Integer ACol1, Integer ACol2)
{
    CheckGridIndex(ACol1, ColCount());
    CheckGridIndex(ACol2, ColCount());
    // The columns are named by displayed index, as the moves name them; the cells (hidden rows'
    // too), the sort column and the cell controls are kept by real column.
    const Integer real1 = RealColIndex(ACol1), real2 = RealColIndex(ACol2);
    if (real1 != real2) {
        for (const Integer c : {real1, real2}) CloseEditorForColChange(c, c);
        for (Integer r = 0; r < RowCount(); ++r) ExchangeStoredCells(real1, r, real2, r);
        for (Integer i = 0; i < FHiddenRows.Count(); ++i) ExchangeHiddenCells(FHiddenRows.Items(i).Items, real1, real2);
    }
    const Integer width = ColWidths(ACol1);
    SetColWidths(ACol1, ColWidths(ACol2));
    SetColWidths(ACol2, width);
    // The sort column, the index list's columns and the filter's conditions stay with their
    // cells, as through a move: a later sort, or the filter applied again, reads the same data.
    const auto swapped = [&](Integer C) { return SwappedIndex(C, real1, real2); };
    SortColumnsFollow(*m_sortSettings, *m_sortIndexes, swapped);
    m_filter->ColumnsFollow(swapped);
    SubGroupingsFollow(swapped);
    RemapCellControls([&](Integer& X, Integer&) { X = swapped(X); });
    if (UndoRedo() && real1 != real2) UndoRedo()->ColumnsMoved(swapped);
    Invalidate();
}

void TExtStringGrid::SwapRows(Integer ARow1, Integer ARow2)
{
    CheckGridIndex(ARow1, RowCount());
    CheckGridIndex(ARow2, RowCount());
    // A footer row swapped with a data row would take the data row's texts out of the data (no
    // longer sorted, calculated or saved as data) and put the footer's texts and calculations
    // among them: refused, as a move onto or off the footers is.
    const Integer firstFooter = RowCount() - std::max(FixedFooters(), Integer(0));
    if ((ARow1 >= firstFooter) != (ARow2 >= firstFooter)) return;
    // A contracted node swapped away would leave the rows it hides where they are: it shows them
    // first, and the two rows are exchanged where they stand then.
    if (ARow1 != ARow2) {
        std::vector<Integer> nodes = ContractedNodesAmong(ARow1, ARow1);
        const std::vector<Integer> second = ContractedNodesAmong(ARow2, ARow2);
        nodes.insert(ARow2 < ARow1 ? nodes.begin() : nodes.end(), second.begin(), second.end());
        if (!nodes.empty()) {
            const std::vector<Integer> shown = ExpandNodesInPlace(nodes);
            const Integer row1 = PlaceAfterExpanding(ARow1, nodes, shown), row2 = PlaceAfterExpanding(ARow2, nodes, shown);
            ARow1 = row1;
            ARow2 = row2;
        }
    }
    CloseEditorForRowChange(std::min(ARow1, ARow2));
    CellStore().ExchangeRows(ARow1, ARow2);
    const Integer height = RowHeights(ARow1);
    SetRowHeights(ARow1, RowHeights(ARow2));
    SetRowHeights(ARow2, height);
    // The cell controls keep real rows.
    const Integer real1 = RealRowIndex(ARow1), real2 = RealRowIndex(ARow2);
    RemapCellControls([&](Integer&, Integer& Y) { Y = SwappedIndex(Y, real1, real2); });
    Invalidate();
}

}  // namespace gw
