// The grid's printing and preview: the entry points, the job and preview runs, and the page
// layout - column widths and fit, column strips, pages, repeated fixed rows, the page range, the
// selected-only filters and the print events.
#include "grid/exchange/grid_print_device.h"
#include "grid/exchange/print_layout.h"
#include "grid/exchange/print_pass.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/graphics/font.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace gw {

namespace {

constexpr Integer NoPageTotal = std::numeric_limits<Integer>::max();

// Whether a row or column From..To prints.
template <class Printable>
bool AnyPrints(Integer From, Integer To, Printable P)
{
    for (Integer i = From; i <= To; ++i)
        if (P(i)) return true;
    return false;
}

Integer TextHeightOf(TCanvas& C, TFont* Font, double Scale)
{
    TFont f;
    f.Assign(Font);
    f.SetHeight(MapFontHeight(Font->Size(), Scale));
    C.SetFont(&f);
    return std::abs(C.TextHeight(u"gh"));
}

}  // namespace

// --- entry points ------------------------------------------------------------------------------

TGridPrintDevice& TExtStringGrid::PrintDevice() { return SystemPrintDevice(); }

void TExtStringGrid::SetPreviewPage(Integer Value)
{
    FPrintPageFrom = Value;
    FPrintPageTo = Value;
}

void TExtStringGrid::Print() { RunPrintJob(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, false); }
void TExtStringGrid::PrintSelection() { RunPrintJob(Selection(), false); }
void TExtStringGrid::PrintRect(const TGridRect& Gridrect) { RunPrintJob(Gridrect, false); }
void TExtStringGrid::PrintSelectedRows() { RunPrintJob(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true); }
void TExtStringGrid::PrintSelectedCols() { PrintSelectedRows(); }

void TExtStringGrid::PrintPreview(TCanvas& Canvas, const TRect& Displayrect)
{
    RunPrintPreview(Canvas, Displayrect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, false);
}

void TExtStringGrid::PrintPreviewRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Gridrect)
{
    RunPrintPreview(Canvas, Displayrect, Gridrect, false);
}

void TExtStringGrid::PrintPreviewSelection(TCanvas& Canvas, const TRect& Displayrect)
{
    RunPrintPreview(Canvas, Displayrect, Selection(), false);
}

void TExtStringGrid::PrintPreviewSelectedRows(TCanvas& Canvas, const TRect& Displayrect)
{
    RunPrintPreview(Canvas, Displayrect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true);
}

void TExtStringGrid::PrintPreviewSelectedCols(TCanvas& Canvas, const TRect& Displayrect)
{
    PrintPreviewSelectedRows(Canvas, Displayrect);
}

void TExtStringGrid::PrintDraw(TCanvas& Canvas, const TRect& DrawRect)
{
    PrintDrawRect(Canvas, DrawRect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}

// The page is the draw rectangle: the layout starts at its top left and is clipped to it.
void TExtStringGrid::PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& Gridrect)
{
    FPrintRect = PrintRangeInGrid(Gridrect);
    PrevRect = DrawRect;
    FPrintPageFrom = FPrintPageTo = FPrintPageNum = 1;
    TSavedCanvasState saved(Canvas);
    Canvas.IntersectClipRect(DrawRect);
    Canvas.MoveOrigin(DrawRect.Left, DrawRect.Top);
    Canvas.SetMapMode(MM_LOMETRIC);
    PrintGridPages(Canvas, 1, false, 1);
}

// What lies past the grid holds nothing to print: laid out, it gave pages of empty rows and
// strips of empty columns. Printing keeps its widths and edges in 513 entries: displayed columns
// 0 to 511.
TGridRect TExtStringGrid::PrintRangeInGrid(const TGridRect& Range) const
{
    const TGridRect inGrid{std::max(Range.Left, 0), std::max(Range.Top, 0), std::min(Range.Right, ColCount() - 1),
                           std::min(Range.Bottom, RowCount() - 1)};
    if (inGrid.Right >= Integer(MaxWidths.size()) - 1 || inGrid.Left > inGrid.Right)
        throw EExtGridError(u"Columns is not in valid range");
    return inGrid;
}

// A range without rows, or one whose selected rows or columns are none, has nothing to print:
// its one page would be a blank sheet.
bool TExtStringGrid::PrintRangeHoldsCells() const
{
    return AnyPrints(FPrintRect.Left, FPrintRect.Right, [this](Integer C) { return PrintableCol(C); }) &&
        AnyPrints(FPrintRect.Top, FPrintRect.Bottom, [this](Integer R) { return PrintableRow(R); });
}

// --- the job and the preview -------------------------------------------------------------------

void TExtStringGrid::RunPrintJob(const TGridRect& Range, bool SelectedOnly)
{
    const TGridRect inGrid = PrintRangeInGrid(Range);
    TGridPrintDevice& device = PrintDevice();
    ExportNotification(esExportStart, -1);
    TScopeExit done([this] { ExportNotification(esExportDone, -1); });
    FPrintRect = inGrid;
    if (!m_printSettings->UseDefaultOrientation) device.SetOrientation(m_printSettings->Orientation);
    PrevRect = TRect{0, 0, RoundPrint(254.0 / device.GetDeviceCaps(LOGPIXELSX) * device.PageWidth()),
                     RoundPrint(254.0 / device.GetDeviceCaps(LOGPIXELSY) * device.PageHeight())};
    device.SetTitle(m_printSettings->JobName);
    device.BeginDoc();
    // A job that does not reach its end prints nothing.
    bool begun = true;
    TScopeExit abortUnlessEnded([&device, &begun] {
        if (begun) device.Abort();
    });
    Integer total = NoPageTotal;
    if (!FastPrint) {
        TSavedCanvasState mapped(*device.Canvas());
        device.Canvas()->SetMapMode(MM_LOMETRIC);
        total = PrintGridPages(*device.Canvas(), 2, SelectedOnly, 0);
    }
    FPrintPageFrom = 1;
    FPrintPageTo = total;
    FPrintPageNum = total;
    if (OnPrintStart) {
        begun = false;
        device.Abort();
        OnPrintStart(this, total, FPrintPageFrom, FPrintPageTo);
        if (FPrintPageFrom == 0 || FPrintPageTo == 0 || FPrintPageTo < FPrintPageFrom) return;
        device.BeginDoc();
        begun = true;
    }
    FPrintPageNum = FPrintPageTo;
    Integer laidOut = 0;
    {
        TSavedCanvasState mapped(*device.Canvas());
        device.Canvas()->SetMapMode(MM_LOMETRIC);
        laidOut = PrintGridPages(*device.Canvas(), 1, SelectedOnly, FastPrint ? 0 : total);
    }
    // A range that holds none of the pages laid out drew nothing: ended, the job would print the
    // blank sheet it began with. It is dropped as an empty range is.
    if (FPrintPageTo < std::max(FPrintPageFrom, 1) || FPrintPageFrom > laidOut) return;
    begun = false;
    device.EndDoc();
}

// The preview's page is the display rectangle: drawn from its top left, at the screen's measure.
void TExtStringGrid::RunPrintPreview(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Range,
                                     bool SelectedOnly)
{
    const TGridRect inGrid = PrintRangeInGrid(Range);
    ExportNotification(esExportStart, -1);
    TScopeExit done([this] {
        ExportNotification(esExportDone, -1);
        m_isPrintPreview = false;
    });
    FPrintRect = inGrid;
    PrevRect = Displayrect;
    TSavedCanvasState saved(Canvas);
    // What reaches past the page (a column wider than it) stays off the rest of the canvas.
    Canvas.IntersectClipRect(Displayrect);
    Canvas.MoveOrigin(Displayrect.Left, Displayrect.Top);
    Canvas.SetMapMode(MM_LOMETRIC);
    Integer pages = 1;
    if (!FastPrint) {
        pages = PrintGridPages(Canvas, 3, SelectedOnly, 0);
        FPrintPageNum = pages;
    }
    m_isPrintPreview = true;
    Integer from = 1;
    Integer to = pages;
    if (OnPrintStart) OnPrintStart(this, pages, from, to);
    if (from <= 0 || to <= 0 || to < from) return;
    PrevRect = Displayrect;
    // One page on the one canvas: a job leaves its whole range behind (1 to its last page), which
    // drawn here would lay every page over the preview's.
    TTemporaryChange<Integer> onePage(FPrintPageTo, FPrintPageFrom);
    PrintGridPages(Canvas, 0, SelectedOnly, FastPrint ? 0 : pages);
}

// --- the layout ----------------------------------------------------------------------------------

bool TExtStringGrid::PrintableRow(Integer ARow) const
{
    if (!m_printPass || !m_printPass->SelectedOnly) return true;
    if (ARow < FixedRows() && m_printSettings->FixedCellsAlways) return true;
    auto& self = const_cast<TExtStringGrid&>(*this);
    if (m_mouseActions->DisjunctRowSelect())
        return self.GetRowSelect(m_mouseActions->RowSelectPersistent ? MapDisplToRealRow(ARow) : ARow);
    const TGridRect sel = Selection();
    return ARow >= sel.Top && ARow <= sel.Bottom;
}

bool TExtStringGrid::PrintableCol(Integer ACol) const
{
    if (!m_printPass || !m_printPass->SelectedOnly || m_mouseActions->DisjunctRowSelect()) return true;
    if (ACol < FixedCols() && m_printSettings->FixedCellsAlways) return true;
    if (m_mouseActions->DisjunctColSelect()) return const_cast<TExtStringGrid&>(*this).GetColSelect(ACol);
    const TGridRect sel = Selection();
    return ACol >= sel.Left && ACol <= sel.Right;
}

Integer TExtStringGrid::PrintGridPages(TCanvas& Canvas, Integer Mode, bool SelectedOnly, Integer Total)
{
    TPrintPass pass{.Canvas = Canvas, .Mode = Mode, .SelectedOnly = SelectedOnly, .Total = Total};
    if (Mode == 1 && &Canvas == PrintDevice().Canvas()) pass.Device = &PrintDevice();
    TTemporaryChange<TPrintPass*> running(m_printPass, &pass);
    TCanvasToolsScope tools(Canvas);
    TScopeExit unscaled([this] { Fontscalefactor = 1.0; });
    Fontscalefactor = 1.0;
    TCanvas* screen = this->Canvas();
    const Integer screenDpi = screen ? GetDeviceCaps(*screen, LOGPIXELSX) : ScreenPixelsPerInch;
    const Integer targetDpi = GetDeviceCaps(Canvas, LOGPIXELSX);
    pass.R = screenDpi > 0 && targetDpi > 0 ? double(targetDpi) / screenDpi : 1.0;

    TPrintSettings& ps = *m_printSettings;
    pass.BorderPen.SetColor(clBlack);
    pass.BorderPen.SetStyle(ps.BorderStyle);
    pass.BorderPen.SetWidth(ps.Borders == pbDouble ? 10 : 2);
    pass.Hh = TextHeightOf(Canvas, ps.HeaderFont(), 1.0);
    pass.Hf = TextHeightOf(Canvas, ps.FooterFont(), 1.0);
    pass.Q = TextHeightOf(Canvas, ps.Font(), 1.0) / 8;
    pass.X = std::abs(Canvas.TextWidth(u"g")) / 2;

    if (Mode == 1) {
        const TRect clip = Canvas.ClipRect();
        pass.W = clip.Right - clip.Left;
        pass.P = -clip.Bottom;
    } else if (Mode == 2) {
        pass.W = PrevRect.Right - PrevRect.Left;
        pass.P = PrevRect.Bottom - PrevRect.Top;
    } else {
        pass.W = Canvas.LengthToLogical(PrevRect.Right - PrevRect.Left);
        pass.P = Canvas.LengthToLogical(PrevRect.Bottom - PrevRect.Top);
    }
    m_printPageRect = TRect{0, 0, pass.W, pass.P};
    if (!PrintRangeHoldsCells()) return 0;
    pass.S = 254.0 / (screenDpi > 0 ? screenDpi : ScreenPixelsPerInch);
    pass.Sp = ps.UseFixedWidth ? 0 : ps.ColumnSpacing + 20;

    CalcPrintColWidths();
    Integer sum = 0;
    Integer spacing = 0;
    for (Integer c = FPrintRect.Left; c <= FPrintRect.Right; ++c) {
        if (!PrintableCol(c)) continue;
        sum += MaxWidths[c] + pass.Sp;
        spacing += pass.Sp;
    }
    // The fixed columns the first strip repeats share its room: a range fitted without them
    // would leave its last columns to a strip of their own.
    const Integer repeatedFirst = PrintRepeatedCols(FPrintRect.Left);
    for (Integer k = 0; k < repeatedFirst; ++k) {
        sum += MaxWidths[k] + pass.Sp;
        spacing += pass.Sp;
    }
    if (ps.FitToPage != fpNever) {
        pass.F = FitScale(ps.FitToPage, pass.W, ps.LeftSize, ps.RightSize, sum, spacing);
        if (ps.FitToPage == fpCustom && pass.F != 1.0 && OnFitToPage) {
            bool allow = true;
            OnFitToPage(this, pass.F, allow);
            if (!allow) pass.F = 1.0;
        }
        if (pass.F != 1.0) {
            for (Integer c = FPrintRect.Left; c <= FPrintRect.Right; ++c)
                MaxWidths[c] = static_cast<Integer>(MaxWidths[c] * pass.F);
            // The repeated fixed columns outside the range print at the scale of the rest.
            const Integer repeatedOutside = ps.RepeatFixedCols ? std::min(FixedCols(), FPrintRect.Left) : 0;
            for (Integer k = 0; k < repeatedOutside; ++k) MaxWidths[k] = static_cast<Integer>(MaxWidths[k] * pass.F);
        }
    }
    if (OnPrintSetColumnWidth)
        for (Integer c = FPrintRect.Left; c <= FPrintRect.Right; ++c) OnPrintSetColumnWidth(this, c, MaxWidths[c]);

    pass.First = FPrintRect.Left;
    while (pass.First <= FPrintRect.Right && !pass.Cancel) PrintStrip(pass);
    return pass.PageIndex;
}

namespace {

bool AnyAt(const TPrintSettings& ps, bool (*At)(TPrintPosition))
{
    return At(ps.Time) || At(ps.Date) || At(ps.PageNr) || At(ps.Title);
}

// The header's and the footer's heights on a page.
void PageBands(const TPrintSettings& ps, TPrintPass& Pass, Integer TitleHeight)
{
    const Integer lines = ps.TitleLines()->Count();
    if (AnyAt(ps, IsTopPosition)) {
        Pass.Top = Pass.Q + Pass.Hh + ps.HeaderSize;
        if (lines > 0 && IsTopPosition(ps.Title))
            Pass.Top += TitleHeight != 0 ? ps.HeaderSize : (lines - 1) * Pass.Hh;
    } else {
        Pass.Top = ps.HeaderSize;
    }
    if (AnyAt(ps, IsBottomPosition)) {
        Pass.Bottom = 2 * Pass.Q + 2 * Pass.Hf + Pass.FooterBand;
        if (lines > 0 && IsBottomPosition(ps.Title)) Pass.Bottom += (lines - 1) * Pass.Hf;
    } else {
        Pass.Bottom = Pass.Q + Pass.Hf + Pass.FooterBand;
    }
}

}  // namespace

// Only the fixed columns before the strip's first are repeated: a strip that starts inside the
// fixed columns (the one before ended there) prints the rest of them as its own. A range that
// starts at or after them has them on its first strip too, as a range starting below the fixed
// rows has those on its first page: each strip then reads the same way.
Integer TExtStringGrid::PrintRepeatedCols(Integer First) const
{
    if (FixedCols() <= 0 || !m_printSettings->RepeatFixedCols) return 0;
    if (First == FPrintRect.Left && FPrintRect.Left < FixedCols()) return 0;
    return std::min(FixedCols(), First);
}

// One column strip: its columns and edges, then its pages.
void TExtStringGrid::PrintStrip(TPrintPass& Pass)
{
    TPrintSettings& ps = *m_printSettings;
    ++Pass.Strip;
    Pass.PageInStrip = 0;
    Pass.RepeatCols = PrintRepeatedCols(Pass.First);
    const Integer fixedCols = Pass.RepeatCols;
    Integer fixedWidth = 0;
    for (Integer k = 0; k < fixedCols; ++k) fixedWidth += MaxWidths[k] + Pass.Sp;

    std::vector<Integer> steps(MaxWidths.size(), 0);
    for (Integer c = Pass.First; c <= FPrintRect.Right; ++c) steps[c] = PrintableCol(c) ? MaxWidths[c] + Pass.Sp : 0;
    // The strip starts at the left margin unless it is centred: the columns it takes end before
    // the right margin, not the left margin's width further on, past the paper's edge.
    const Integer firstEdge = ps.Centered ? 0 : ps.LeftSize;
    const TPrintStrip strip = FitStrip(steps, Pass.First, FPrintRect.Right, fixedWidth, Pass.W - ps.RightSize - firstEdge);
    Pass.Last = strip.Last;
    if (strip.Last < FPrintRect.Right) Pass.SeveralStrips = true;
    m_printPageWidth = strip.Width;

    Indents[0] = firstEdge;
    Indents[Pass.First] = firstEdge;
    for (Integer c = Pass.First; c <= Pass.Last; ++c) Indents[c + 1] = Indents[c] + steps[c];
    m_printColStart = Pass.First;
    m_printColEnd = Pass.Last;
    for (Integer k = 1; k < fixedCols; ++k) Indents[k] = Indents[k - 1] + MaxWidths[k - 1] + Pass.Sp;
    if (ps.Centered && strip.Width < Pass.W) {
        const Integer shift = (Pass.W - strip.Width) / 2;
        for (Integer c = Pass.First; c <= Pass.Last + 1; ++c) Indents[c] += shift;
        for (Integer k = 0; k < fixedCols; ++k) Indents[k] += shift;
    }
    for (Integer c = Pass.First; c <= Pass.Last + 1; ++c) Indents[c] += fixedWidth;

    Integer row = FPrintRect.Top;
    NextPrintPage(Pass);
    for (;;) {
        Integer y = 0;
        bool exhausted = false;
        for (Integer step = 0;; ++step) {
            if (row > FPrintRect.Bottom || Pass.Cancel) {
                exhausted = true;
                break;
            }
            if (!PrintStripRow(Pass, row, y, step)) continue;
            // Rows left out at the end make no page of their own: it would print no row.
            exhausted =
                Pass.Cancel || !AnyPrints(row, FPrintRect.Bottom, [this](Integer R) { return PrintableRow(R); });
            break;
        }
        PrintPageFrame(y);
        if (exhausted) break;
        ++Pass.PageIndex;
        ++Pass.PageInStrip;
        NextPrintPage(Pass);
    }
    Pass.First = Pass.Last + 1;
    ++Pass.PageIndex;
}

// One row step of a page; true when the page ends after it (the page done and cancel events
// fired).
bool TExtStringGrid::PrintStripRow(TPrintPass& Pass, Integer& Row, Integer& Y, Integer Step)
{
    TPrintSettings& ps = *m_printSettings;
    const bool selRow = FPrintRect.Top > FixedRows() || FPrintRect.Bottom < RowCount() - 1 - FFixedFooters;
    ExportNotification(selRow ? esExportSelRow : esExportNewRow, Row);
    auto printRow = [&](Integer r) {
        if (Pass.RepeatCols > 0) PrintPageCells(Y, 0, Pass.RepeatCols - 1, r);
        const Integer step = PrintPageCells(Y, Pass.First, Pass.Last, r);
        Pass.LastRowOnPage = r;
        return step;
    };
    if (Step == 0) {
        Pass.RowOnPage = false;
        Pass.LastRowOnPage = -1;
        const Integer title = PrintHeaderFooter();
        PageBands(ps, Pass, title);
        Y = Pass.Top + ps.TitleSpacing + title;
        // Only the fixed rows above the page's first are repeated: a page that starts inside the
        // fixed rows (the one before ended there) prints the rest of them as its own.
        // Fixed rows that fill the page leave no room for a row of its own: repeated, they pushed
        // the page's row below the paper's edge, and every row after it, a page each.
        if (Row != 0 && ps.RepeatFixedRows && FixedRows() > 0 &&
            (Pass.PageIndex > 0 || Pass.PageInStrip > 0 || FPrintRect.Top >= FixedRows())) {
            Integer repeated = 0;
            for (Integer r = 0; r < std::min(FixedRows(), Row); ++r)
                repeated += CalcPrintRowHeights(r) + 2 * Pass.Q + ps.RowSpacing;
            if (Y + repeated < Pass.P - Pass.Bottom)
                for (Integer r = 0; r < std::min(FixedRows(), Row); ++r) Y += printRow(r);
        }
    }
    if (PrintableRow(Row)) {
        const Integer h = CalcPrintRowHeights(Row);
        // A row taller than the page prints alone, clipped at the footer, so the layout ends.
        if (Y + h < Pass.P - Pass.Bottom || !Pass.RowOnPage) {
            Y += printRow(Row);
            ++Row;
            Pass.RowOnPage = true;
        }
    } else {
        ++Row;
    }
    bool newPage = false;
    if (OnPrintNewPage) OnPrintNewPage(this, Row, newPage);
    // A page asked to end before it holds a row goes on to its first: ended, it printed none.
    bool ends = (newPage && Pass.RowOnPage) || Row > FPrintRect.Bottom;
    // Rows left out at the top of a page do not end it before a row too tall for it: that row
    // is the page's own, or the page would go out blank.
    if (!ends && PrintableRow(Row) && Pass.RowOnPage) ends = Y + CalcPrintRowHeights(Row) >= Pass.P - Pass.Bottom;
    if (!ends) return false;
    if (Pass.PageDrawn) {
        FlushPrintLines();
        if (OnPrintPageDone) OnPrintPageDone(this, &Pass.Canvas, Row, -Y, Pass.PageIndex + 1, Pass.W, -Pass.P);
        if (OnPrintCancel) OnPrintCancel(this, Pass.PageIndex + 1, Pass.Cancel);
    }
    // Without a page total nothing after the last page asked for is laid out.
    if (FastPrint && Pass.PageIndex + 1 >= FPrintPageTo) Pass.Cancel = true;
    return true;
}

// The page PageIndex begins: its sheet, its mapping, its event.
void TExtStringGrid::NextPrintPage(TPrintPass& Pass)
{
    const Integer n = Pass.PageIndex + 1;
    Pass.PageDrawn = Pass.Drawing() && n >= FPrintPageFrom && n <= FPrintPageTo;
    if (!Pass.PageDrawn) return;
    if (Pass.Device && Pass.SheetUsed) Pass.Device->NewPage();
    Pass.SheetUsed = true;
    Pass.Canvas.SetMapMode(MM_LOMETRIC);
    if (OnPrintPage) OnPrintPage(this, &Pass.Canvas, n, Pass.W, -Pass.P);
}

}  // namespace gw
