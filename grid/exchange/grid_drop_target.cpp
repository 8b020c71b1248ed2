// The grid's drop target: the drop place while a drag moves over the grid and what each drop does.
#include "grid/exchange/grid_drop_target.h"

#include "grid/exchange/clipboard_text.h"
#include "grid/foundation/arrow_window.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/undo_redo.h"
#include "grid/interaction/header_drag_button.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/ext_string_grid.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"

#include <algorithm>

namespace gw {

namespace {

// Nearer than this to the client top, a grid without fixed rows scrolls up.
constexpr Integer ScrollEdge = 8;
// The drop arrows: ArwL stands this far left of the cell it points at, ArwD this far above.
constexpr Integer LeftArrowOffset = 10;
constexpr Integer DownArrowHeight = 8;
constexpr Integer ArrowHalf = 5;

void ShowArrow(TArrowWindow* Arrow, TPoint At)
{
    if (!Arrow) return;
    Arrow->SetBounds(At.X, At.Y, Arrow->Width(), Arrow->Height());
    Arrow->SetVisible(true);
}

}  // namespace

bool TGridDropTarget::DropCell(TPoint Point, TDropFormats Formats, Integer& ACol, Integer& ARow) const
{
    TExtStringGrid& g = *FGrid;
    g.ScreenToCell(Point, ACol, ARow);
    const TDragDropSettings& s = *g.DragDropSettings();
    if (ARow != -1 || (Formats & dfCol) || !s.OleEntireRows || !s.OleAppendRows) return false;
    const TRect last = g.CellRect(g.LeftCol(), g.RowCount() - 1);
    // The last row must be on screen: below it lies the grid's empty space.
    if (last.Bottom <= last.Top || g.ScreenToClient(Point).Y < last.Bottom) return false;
    ACol = g.FixedCols();
    ARow = g.RowCount() - 1;
    return true;
}

void TGridDropTarget::DragMouseMove(TPoint Point, bool& Allow, TDropFormats Formats)
{
    TExtStringGrid& g = *FGrid;
    Integer ACol = -1, ARow = -1;
    const bool append = DropCell(Point, Formats, ACol, ARow);
    const TPoint client = g.ScreenToClient(Point);
    const bool column = Formats & dfCol;
    Allow = ACol >= 0 && ARow >= 0;
    if (Allow && !column) ScrollTowards(client, ACol, ARow);
    if (column) {
        const TRect last = g.CellRect(g.ColCount() - 1, 0);
        if ((ACol < 0 || ARow < 0) && last.Right > last.Left && client.X >= last.Right) {
            ACol = g.ColCount();
            ARow = 0;
            Allow = true;
        } else {
            Allow = ARow >= 0 && ARow < g.FixedRows() && ACol >= g.FixedCols();
        }
    } else {
        if (ARow >= 0 && ARow < g.FixedRows() && !(g.RowCount() == 1 && g.FixedRowAlways)) Allow = false;
        if (Formats & (dfFile | dfGridCells)) Allow = true;
    }
    if (g.OnOleDragOver) g.OnOleDragOver(&g, ARow, ACol, Allow);
    Allow = Allow && ((ARow >= 0 && ACol >= 0) || (Formats & dfFile));
    if (Allow && ACol >= 0 && ARow >= 0)
        ShowMarkers(ACol, ARow, append, column);
    else
        HideArrows(true, true, true);
}

// Vertically on every move, horizontally once per tick of the grid timer: towards the row (column)
// at the edge of the view that the drag is over.
void TGridDropTarget::ScrollTowards(TPoint Client, Integer ACol, Integer ARow)
{
    TExtStringGrid& g = *FGrid;
    const Integer top = g.TopRow();
    if ((ARow == 0 && top > g.FixedRows()) || (Client.Y < ScrollEdge && g.FixedRows() == 0 && top > 0))
        g.SetTopRowEx(top - 1);
    else if (ARow == top + g.VisibleRowCount() && top + 1 < g.RowCount())
        g.SetTopRowEx(top + 1);
    if (g.FTimerTicks % 2 != 0) return;
    ++g.FTimerTicks;
    const Integer left = g.LeftCol();
    if (ACol == 0 && left > g.FixedCols())
        g.SetLeftCol(left - 1);
    else if (ACol == left + g.VisibleColCount() && left + 1 < g.ColCount())
        g.SetLeftCol(left + 1);
}

void TGridDropTarget::ShowMarkers(Integer ACol, Integer ARow, bool Append, bool Column)
{
    TExtStringGrid& g = *FGrid;
    const auto& arrows = g.ArrowWindows;
    if (Column) {
        // Right of the last column the arrows stand at its right edge.
        const TRect cell = ACol < g.ColCount() ? g.CellRect(ACol, ARow) : g.CellRect(g.ColCount() - 1, 0);
        const Integer edge = ACol < g.ColCount() ? cell.Left : cell.Right;
        const TPoint top = g.ClientToScreen({edge - ArrowHalf, cell.Top});
        const TPoint bottom = g.ClientToScreen({edge - ArrowHalf, cell.Bottom});
        ShowArrow(arrows[arrDown], {top.X, top.Y - DownArrowHeight});
        ShowArrow(arrows[arrUp], bottom);
        HideArrows(false, false, true);
        return;
    }
    if (ARow == 0 && g.FixedRowAlways) {
        ARow = 1;
        Append = false;
    }
    const Integer col = g.DragDropSettings()->OleEntireRows ? g.FixedCols() : ACol;
    // Past the last row (appending, or the first data row of a header-only grid) the arrow
    // points at the last row's bottom.
    const bool below = Append || ARow >= g.RowCount();
    const TRect cell = g.CellRect(col, std::min(ARow, g.RowCount() - 1));
    const Integer y = below ? cell.Bottom : cell.Top;
    ShowArrow(arrows[arrLeft], g.ClientToScreen({cell.Left - LeftArrowOffset, y - ArrowHalf}));
    HideArrows(true, true, false);
}

void TGridDropTarget::HideArrows(bool Up, bool Down, bool Left)
{
    const auto& arrows = FGrid->ArrowWindows;
    const std::pair<bool, TArrowWindow*> which[] = {{Up, arrows[arrUp]}, {Down, arrows[arrDown]}, {Left, arrows[arrLeft]}};
    for (const auto& [hide, arrow] : which)
        if (hide && arrow) arrow->SetVisible(false);
}

void TGridDropTarget::DragMouseLeave() { HideArrows(true, true, true); }

void TGridDropTarget::DropText(TPoint Point, const String& Text)
{
    TExtStringGrid& g = *FGrid;
    const TDragDropSettings& s = *g.DragDropSettings();
    Integer ACol = -1, ARow = -1;
    const bool append = DropCell(Point, dfText, ACol, ARow);
    bool allow = true;
    const TPoint size = MeasureClipboardText(Text);
    const Integer widest = size.X, extra = size.Y;
    const bool rowSelect = g.Options() & goRowSelect;
    if (rowSelect) ACol = s.OleEntireRows ? 0 : g.FixedCols();
    if (g.OnOleDrop) g.OnOleDrop(&g, ARow, ACol, Text, allow);
    TGridRect dropped = g.Selection();
    // Text landing outside the cells, or on a grid that takes no pasted text, is not taken: the
    // source of a move keeps it. (A refusal by OnOleDrop leaves the drop to the application.)
    const bool takes = allow && ARow >= 0 && !g.TextPasteRefused();
    if (allow && !takes) DropTookNothing();
    if (takes) {
        if (ARow == 0 && g.FixedRowAlways && g.RowCount() == 1) ARow = 1;
        const Integer top = g.TopRow();
        TExtStringGrid::TPasteTally tally;
        // The rows made for the lines and the lines' cells are one paste: a drop that writes no
        // cell (every one read-only or refused) takes its rows back, and the grid is as it was.
        g.PasteOrTakeBack([&] {
            ARow = MakeRowsForLines(ARow, append, extra + 1, top);
            Integer cols = 0, rows = 0;
            g.PasteTextAt(std::max(ACol, 0), ARow, cols, rows, Text);
            // A grid that could not grow to the drop row (or has no column to take it) took nothing.
            if (ARow < g.RowCount() && std::max(ACol, g.FixedCols()) < g.ColCount()) tally = g.m_pasteTally;
            return tally.Written > 0;
        });
        ACol = std::max(ACol, g.FixedCols());
        if (tally.Written > 0) {
            const Integer right = rowSelect ? ACol + widest - g.FixedCols() : ACol + widest - 1;
            g.SetSelection({ACol, ARow, std::max(ACol, std::min(right, g.ColCount() - 1)),
                            std::min(ARow + extra, g.RowCount() - 1)});
            dropped = g.Selection();
            if (g.FOleDragging) g.FDroppedBlock = dropped;
        } else {
            // Nothing taken: the grid keeps its selection and its view, and the grid's own drag
            // its source where it stood.
            if (g.TopRow() != top) g.SetTopRowEx(top);
            if (g.FOleDragging) g.ForgetDrop();
        }
        TookCells(tally.Written, tally.PassedOver);
    }
    HideArrows(false, true, true);
    if (g.HeaderDragButton) g.HeaderDragButton->SetVisible(false);
    if (g.OnOleDropped) g.OnOleDropped(&g, dropped);
}

Integer TGridDropTarget::MakeRowsForLines(Integer ARow, bool Append, Integer Count, Integer Top)
{
    TExtStringGrid& g = *FGrid;
    const TDragDropSettings& s = *g.DragDropSettings();
    if (Append) {
        // The lines go below the last data row: the footer rows (a visible floating footer's
        // row too) stay the grid's last rows, the rows for the lines coming in above them.
        const Integer footers = g.FooterRowsKeptByLoads();
        ARow = g.RowCount() - footers;
        if (footers > 0)
            g.PasteInsertRows(ARow, Count);
        else
            g.SetRowCount(g.RowCount() + Count);
    } else if (s.OleInsertRows) {
        // Rows asked for among the footer rows come in above them: the lines go there.
        ARow = g.RowInsertPoint(ARow);
        g.PasteInsertRows(ARow, Count);
        // Rows inserted at or inside the grid's own dragged block move its cells (all of them
        // or those below the drop row): a move empties or removes them where they went.
        if (g.FOleDragging) {
            g.FDropInsertRow = ARow;
            g.FDropInsertCount = Count;
        }
    }
    if (s.OleInsertRows) {
        const Integer t = Top > g.FixedRows() ? Top + 1 : Top;
        if (t > 0) g.SetTopRowEx(t);
    }
    return ARow;
}

void TGridDropTarget::DropStream(TPoint Point, TMemoryStream& Stream)
{
    TExtStringGrid& g = *FGrid;
    Integer ACol = -1, ARow = -1;
    g.ScreenToCell(Point, ACol, ARow);
    HideArrows(false, true, true);
    if (g.HeaderDragButton) g.HeaderDragButton->SetVisible(false);
    if (ACol < 0 || ARow < 0) {
        DropTookNothing();
        return;
    }
    Stream.SetPosition(0);
    // A block that cannot be read - records the reader refuses, or a size or image index in them
    // that is no number - changes nothing and raises nothing: the source keeps its cells. So does
    // a block of which the grid takes no cell, as a paste would take none.
    TExtStringGrid::TPasteTally tally;
    try {
        // The block's first cell goes to the column shown under the point.
        tally = g.DropCellStream({g.CellStreamColumn(ACol), ARow}, &Stream);
    } catch (const EReadError&) {
    } catch (const EConvertError&) {
    }
    TookCells(tally.Written, tally.PassedOver);
    if (tally.Written == 0) return;
    // The grid's own block lands as large as it left.
    if (g.FOleDragging) {
        const TGridRect& from = g.FDropSelection;
        g.FDroppedBlock = {ACol, ARow, ACol + from.Right - from.Left, ARow + from.Bottom - from.Top};
    }
    if (g.OnOleDropped) g.OnOleDropped(&g, g.Selection());
}

// What a drop of cells tells the source of a move: nothing written, nothing taken; some cells passed
// over, only part taken, so that the source keeps every cell (the values of those not written
// would be lost).
void TGridDropTarget::TookCells(Integer Written, Integer PassedOver)
{
    if (Written == 0)
        DropTookNothing();
    else if (PassedOver > 0)
        DropTookPart();
}

void TGridDropTarget::DropCol(TPoint Point, Integer Col)
{
    TExtStringGrid& g = *FGrid;
    Integer ACol = -1, ARow = -1;
    g.ScreenToCell(Point, ACol, ARow);
    if (ACol < 0) ACol = g.ColCount();
    HideArrows(true, true, false);
    if (g.HeaderDragButton) g.HeaderDragButton->SetVisible(false);
    // As a column dragged with the mouse: the fixed right columns stay the grid's last, so a column
    // dropped right of them goes before them, and none moves into or out of them.
    const auto move = [&g](Integer From, Integer To) {
        const TTemporaryChange<bool> enhanced(g.EnhRowColMove, true);
        g.MoveDragged(true, From, To);
    };
    // Right of the last column (as many as there are once a hidden one is shown) the column goes
    // last, before the fixed right columns.
    const bool past = ACol >= g.ColCount();
    const auto place = [&g, past, ACol] {
        return past ? std::max(g.ColCount() - g.VisibleFixedRightCols(), 1) - 1 : ACol;
    };
    if (g.FOleDragCol != -1) {
        if (g.FOleDragList && g.FOleDragIndex >= 0 && g.FOleDragIndex < g.FOleDragList->Items()->Count())
            g.FOleDragList->Items()->Delete(g.FOleDragIndex);
        // The column's place in the order the columns were given (as they stand when none was).
        const TIntList* order = g.m_columnOrder.get();
        const Integer real = order && order->Count() > 0 ? order->IndexOf(g.FOleDragCol) : g.FOleDragCol;
        if (real >= 0 && g.IsHiddenColumn(real)) {
            g.UnHideColumn(real);
            const Integer from = g.DisplColIndex(real);
            if (const Integer to = place(); from != to) move(from, to);
        }
        g.FOleDragCol = -1;
        g.FOleDragIndex = -1;
        g.FOleDragList = nullptr;
    } else if (g.DragDropSettings()->OleColumnReorder && g.FOleDragging) {
        // Only the grid's own column is one of its columns: another grid's index means nothing here.
        ACol = place();
        const Integer from = g.DisplColIndex(Col);
        if (from != ACol) move(from, ACol);
    }
    if (g.OnOleDropCol) g.OnOleDropCol(&g, ARow, ACol, Col);
}

// Rich text and a URL go whole into one cell, and only where a paste could write them: a grid
// that takes no pasted text, or a cell its edit check keeps from them (read-only, refused by the
// grid's editing events, a footer), keeps its text, and the source of a move its cells. What is
// written is an undo step, as a paste's cells are.
void TGridDropTarget::DropCellText(TPoint Point, const String& Text, bool URL)
{
    TExtStringGrid& g = *FGrid;
    Integer ACol = -1, ARow = -1;
    g.ScreenToCell(Point, ACol, ARow);
    bool allow = true;
    const auto& event = URL ? g.OnOleDropURL : g.OnOleDrop;
    if (event) event(&g, ARow, ACol, Text, allow);
    if (allow && ACol >= 0 && ARow >= 0 && !g.TextPasteRefused() && g.ClipboardMayWrite(ACol, ARow)) {
        // The column under the point is a displayed one: the text goes to the cell shown there.
        const Integer real = g.RealColIndex(ACol);
        const String before = g.StoredCellEx(real, ARow);
        // A URL's text dropped with it may stand there already: no step that changes nothing.
        if (g.UndoRedo() && before != Text) g.UndoRedo()->RegisterChange(real, ARow, before, Text);
        g.SetCellEx(real, ARow, Text);
        // One cell took the text: a drag of more cells (a grid's block, whose rich text is its
        // pressed cell's) arrived only in part.
        const TPoint size = MeasureClipboardText(DroppedPlainText());
        if (size.X > 1 || size.Y > 0) DropTookPart();
    } else if (allow) {
        DropTookNothing();
    }
    HideArrows(false, true, true);
}

void TGridDropTarget::DropRTF(TPoint Point, const String& Text) { DropCellText(Point, Text, false); }

void TGridDropTarget::DropURL(TPoint Point, const String& URL) { DropCellText(Point, URL, true); }

// One file only, taken by its extension: a delimited text or a workbook; anything else is left.
void TGridDropTarget::DropFiles(TPoint Point, const TStringList& Files)
{
    TExtStringGrid& g = *FGrid;
    if (Files.Count() != 1) return;
    const String name = Files.Strings(0);
    Integer ACol = -1, ARow = -1;
    g.ScreenToCell(Point, ACol, ARow);
    bool allow = true;
    if (g.OnOleDropFile) g.OnOleDropFile(&g, ARow, ACol, name, allow);
    const String ext = UpperCase(ExtractFileExt(name));
    const bool csv = ext == u".CSV", workbook = ext == u".XLS" || ext == u".XLSX";
    if (allow && (csv || workbook)) {
        if (g.OnOleDrop) g.OnOleDrop(&g, -1, -1, name, allow);
        if (allow && csv) g.LoadFromCSV(name);
        if (allow && workbook) g.LoadFromXLS(name);
    }
    HideArrows(false, true, true);
}

}  // namespace gw
