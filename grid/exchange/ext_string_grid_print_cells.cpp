// The grid's printed cells: column widths and row heights for print, the measure of one cell,
// and the cells of a printed row - borders, merges, background, text, mark-up and graphics.
#include "grid/exchange/print_layout.h"
#include "grid/exchange/print_pass.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/gradients.h"
#include "grid/foundation/markup_renderer.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/cell_paint_geometry.h"
#include "grid/model/cell_rich_text.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/graphics/font.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace gw {

namespace {

// The lines of a text, split at its line breaks when the grid keeps several lines per cell.
std::vector<String> PrintLines(const String& Text, bool MultiLine)
{
    std::vector<String> lines;
    size_t from = 0;
    const Integer count = CountLines(Text, MultiLine);
    for (Integer i = 0; i < count; ++i) lines.emplace_back(NextExtractedLine(Text, from));
    return lines;
}

// The text's font at the layout's scale: the height in print units of its point size.
void ScaleFontForPrint(TFont& Font, double Scale)
{
    const Integer size = Font.Size();
    Font.SetHeight(MapFontHeight(size, Scale));
}

Integer TruncPrint(double V) { return static_cast<Integer>(std::trunc(V)); }

// The displayed columns a layout prints: the fixed columns it repeats left of the range (on every
// strip of a range that starts after them), then the range's own.
std::vector<Integer> PrintedColumns(const TGridRect& Range, Integer FixedCols, bool RepeatFixedCols)
{
    std::vector<Integer> cols;
    if (RepeatFixedCols)
        for (Integer c = 0; c < std::min(FixedCols, Range.Left); ++c) cols.push_back(c);
    for (Integer c = Range.Left; c <= Range.Right; ++c) cols.push_back(c);
    return cols;
}

}  // namespace

// --- widths and heights --------------------------------------------------------------------------

void TExtStringGrid::CalcPrintColWidths()
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    // The repeated fixed columns take their room too, wherever the range starts.
    const std::vector<Integer> cols = PrintedColumns(FPrintRect, FixedCols(), ps.RepeatFixedCols);
    for (Integer c : cols) MaxWidths[c] = 0;
    if (ps.NoAutoSize) {
        for (Integer c : cols)
            if (PrintableCol(c)) MaxWidths[c] = RoundPrint(ColWidths(c) * pass.S);
        return;
    }
    std::vector<Integer> rows;
    if (ps.RepeatFixedRows)
        for (Integer r = 0; r < std::min(FixedRows(), FPrintRect.Top); ++r) rows.push_back(r);
    for (Integer r = FPrintRect.Top; r <= FPrintRect.Bottom; ++r) rows.push_back(r);
    std::vector<bool> measured(MaxWidths.size(), false);
    for (Integer r : rows)
        for (Integer c : cols) {
            if (!PrintableCol(c)) continue;
            const Integer real = RealColIndex(c);
            if (IsXMergedCell(real, r)) continue;
            const Integer width = ps.UseFixedWidth ? ps.FixedWidth : MeasurePrintCell(real, r).X;
            MaxWidths[c] = std::max(MaxWidths[c], width);
            measured[c] = true;
        }
    // A column whose every printed cell lies in a merge across columns has no cell of its own to
    // measure: left 0 wide, it printed nothing, and a merge of such columns alone printed its text
    // nowhere. It takes the width it has on the screen, or the fixed width.
    for (Integer c : cols)
        if (PrintableCol(c) && !measured[c])
            MaxWidths[c] = ps.UseFixedWidth ? ps.FixedWidth : RoundPrint(ColWidths(c) * pass.S);
}

Integer TExtStringGrid::CalcPrintRowHeights(Integer ARow)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    if (ARow == pass.CachedRow) return pass.CachedHeight;
    if (ps.NoAutoSizeRow) return RoundPrint(RowHeights(ARow) * pass.S) - 4;
    Integer height = ps.FixedHeight;
    if (!ps.UseFixedHeight) {
        TTemporaryChange<double> scaled(Fontscalefactor, pass.F);
        Integer tallest = -1;
        Integer last = 0;
        // Only the columns that print: a column left out would make the row as tall as its text.
        // The repeated fixed columns print in the row too: measured without them, a taller text
        // of theirs was cut at the height of the range's cells.
        for (const Integer c : PrintedColumns(FPrintRect, FixedCols(), ps.RepeatFixedCols)) {
            if (!PrintableCol(c)) continue;
            const Integer real = RealColIndex(c);
            last = MeasurePrintCell(real, ARow).Y;
            if (!IsYMergedCell(real, ARow)) tallest = std::max(tallest, last);
        }
        height = tallest < 0 ? last : tallest;
        height += height / 8;
        if (OnPrintSetRowHeight) OnPrintSetRowHeight(this, ARow, height);
    }
    pass.CachedRow = ARow;
    pass.CachedHeight = height;
    return height;
}

// --- the measure of one cell ---------------------------------------------------------------------

String TExtStringGrid::PrintCellText(Integer ACol, Integer ARow, TCellTextKind& Kind)
{
    String text = HasDataGraphic(ACol, ARow) ? String() : GetFormattedCell(ACol, ARow);
    Kind = ClassifyCellText(text, EnableHTML);
    if (Kind == ctkFormula) {
        GetEvaluatedCell(ACol, ARow, text);
        Kind = ctkPlain;
    }
    return text;
}

TPoint TExtStringGrid::MeasurePrintCell(Integer ACol, Integer ARow)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    TCanvas& canvas = pass.Canvas;
    TCellTextKind kind = ctkPlain;
    String text = PrintCellText(ACol, ARow, kind);
    TPoint size;
    const Integer displ = DisplColIndex(ACol);
    if (kind == ctkMarkup) {
        // Mark-up lays itself out in device pixels.
        TFont font;
        font.Assign(ps.Font());
        font.SetHeight(-TruncPrint(ps.Font()->Size() * canvas.PixelsPerInch() / 72.0));
        const Integer limit = ps.NoAutoSize ? TruncPrint((ColWidths(displ) + 12) * pass.R) : 100000;
        TMarkupDrawResult r;
        {
            TSavedCanvasState device(canvas);
            canvas.SetFont(&font);
            canvas.SetMapMode(MM_TEXT);
            r = DrawMarkupText(TMarkupDrawArgs{.Canvas = &canvas,
                                               .Text = text,
                                               .Rect = TRect{0, 0, limit, 100000},
                                               .MeasureOnly = true,
                                               .Printing = true,
                                               .PrintScale = pass.R,
                                               .PictureContainer = PictureContainer()});
        }
        size = TPoint{canvas.LengthToLogical(r.UsedWidth),
                      canvas.LengthToLogical(r.UsedHeight) - RoundPrint(pass.Q * pass.S)};
    } else {
        if (kind == ctkRichText) text = RichCellPlainText(text);
        size = MeasurePrintText(ACol, ARow, text);
    }
    if (OnCustomCellSize) OnCustomCellSize(this, &canvas, ACol, ARow, size, true);
    return size;
}

TPoint TExtStringGrid::MeasurePrintText(Integer ACol, Integer ARow, const String& Text)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    TCanvas& canvas = pass.Canvas;
    TBrush brush;
    TFont font;
    font.Assign(canvas.Font());
    TCellLook look;
    TGridDrawState state = 0;
    GetVisualProperties(ACol, ARow, state, true, false, false, brush, font, look);
    ScaleFontForPrint(font, Fontscalefactor);
    canvas.SetFont(&font);
    bool wrap = WordWrap();
    DoGetWordWrap(ACol, ARow, wrap);
    Integer angle = 0;
    const bool rotated = IsRotated(ACol, ARow, angle);
    TPoint graphic;
    if (ps.PrintGraphics && GetCellGraphic(ACol, ARow)) {
        const TPoint g = GetCellGraphicSize(ACol, ARow);
        graphic = TPoint{RoundPrint(g.X * pass.S), RoundPrint(g.Y * pass.S)};
    }
    const String text = Text.empty() ? String(u"gh") : Text;
    const Integer lineHeight = std::abs(canvas.TextHeight(u"gh"));
    TPoint size;
    Integer widest = 0;
    if (!wrap || !ps.NoAutoSize || rotated) {
        const std::vector<String> lines = PrintLines(text, Multilinecells);
        for (String line : lines) {
            if (URLShow() && !URLFull()) StripURLProtocol(line);
            widest = std::max(widest, std::abs(canvas.TextWidth(line)));
        }
        size = TPoint{widest + graphic.X, lineHeight * Integer(lines.size())};
    } else {
        const Integer width = IsXMergedCell(ACol, ARow) ? 100000 : MaxWidths[DisplColIndex(ACol)];
        // The lines are counted at the room the text is drawn in when that is narrower than the
        // column (no spacing, or centred text): the cell keeps margins inside (PrintPlainText),
        // and a row measured wider had fewer lines than the paper shows, the last ones cut off.
        const Integer margins = RoundPrint(2 * pass.S) + (GetCellAlignment(ACol, ARow) == taCenter ? 2 : 1) * pass.X;
        TRect r = PageRect(0, 0, std::max(std::min(width, width + pass.Sp - margins), 1), 0);
        canvas.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        size = TPoint{width, std::abs(r.Top - r.Bottom)};
        widest = size.X;
    }
    if (rotated) {
        const double a = angle * std::numbers::pi / 180.0;
        const Integer w = size.X, h = size.Y;
        size = TPoint{RoundPrint(std::abs(std::cos(a) * w)) + RoundPrint(std::abs(std::sin(a) * h)),
                      RoundPrint(std::abs(std::sin(a) * widest)) + RoundPrint(std::abs(std::cos(a) * h))};
    }
    size.X = std::max(size.X, graphic.X);
    size.Y = std::max(size.Y, graphic.Y);
    return size;
}

// --- the cells of a printed row --------------------------------------------------------------------

Integer TExtStringGrid::PrintPageCells(Integer Y, Integer First, Integer Last, Integer ARow)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    const Integer step = CalcPrintRowHeights(ARow) + 2 * pass.Q + ps.RowSpacing;
    if (!pass.PageDrawn) return step;
    TTemporaryChange<double> scaled(Fontscalefactor, pass.F);
    // Backgrounds first, then what the cells show, then their sides (kept for the page's end):
    // each stays inside its cell, so the paper shows what a cell by cell drawing would.
    std::vector<std::unique_ptr<TPrintCellPlan>> cells;
    for (Integer t = First; t <= Last; ++t) {
        if (!PrintableCol(t)) continue;
        auto cell = std::make_unique<TPrintCellPlan>();
        cell->T = t;
        cell->Row = ARow;
        cell->FirstOfCall = t == First;
        PlanPrintCell(*cell, Y, step);
        cells.push_back(std::move(cell));
    }
    PrintCellBackgrounds(cells);
    for (const auto& cell : cells)
        if (cell->Base) PrintCellContent(*cell);
    for (const auto& cell : cells) QueuePrintCellSides(*cell);
    return step;
}

namespace {

TCellBorders BordersOf(TPrintBorders B)
{
    switch (B) {
    case pbSingle:
    case pbDouble: return cbTop | cbLeft | cbRight | cbBottom;
    case pbHorizontal:
    case pbAroundHorizontal: return cbTop | cbBottom;
    case pbVertical:
    case pbAroundVertical: return cbLeft | cbRight;
    default: return 0;
    }
}

// The part of a cell its background fills: narrowed where it has no side.
TRect BackgroundOf(const TPrintCellPlan& C)
{
    TRect back = C.R;
    if (!(C.Borders & cbLeft)) back.Left += 2 * C.Pen.Width();
    if (!(C.Borders & cbTop)) back.Top += 2 * C.Pen.Width();
    return back;
}

}  // namespace

// The height of the extra rows a merge reaches down over, as their screen heights print.
Integer TExtStringGrid::PrintMergeHeight(Integer From, Integer To) const
{
    const TPrintPass& pass = *m_printPass;
    Integer height = 0;
    for (Integer r = From; r <= To; ++r) {
        const Integer h = TruncPrint((RowHeights(r) - 4) * pass.S);
        height += h + h / 8 + 2 * pass.Q + m_printSettings->RowSpacing;
    }
    return height;
}

void TExtStringGrid::PlanPrintCell(TPrintCellPlan& Cell, Integer Y, Integer Step)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    const Integer u = Cell.U = RealColIndex(Cell.T);
    const Integer row = Cell.Row;
    const TPoint ext = CellExt(u, row);
    // A merge spans stored columns: a hidden one among them is no displayed column, so the merge
    // ends before the displayed column that follows its last stored one.
    const Integer lastShown = ext.X > 0 ? DisplColIndex(u + ext.X + 1) - 1 : Cell.T;
    Integer width = 0;
    for (Integer c = Cell.T; c <= std::min(lastShown, Integer(MaxWidths.size()) - 2); ++c)
        width += MaxWidths[c] + pass.Sp;
    Integer height = ext.Y == 0 && ps.NoAutoSizeRow ? Step : 0;
    if (ps.NoAutoSizeRow && ext.Y > 0) height = PrintMergeHeight(row, row + ext.Y);
    if (!ps.NoAutoSizeRow) height = Step + PrintMergeHeight(row + 1, row + ext.Y);
    Cell.R = TRect{Indents[Cell.T], Y, Indents[Cell.T] + width, Y + height};

    Cell.Borders = BordersOf(ps.Borders);
    Cell.Pen.SetWidth(1);
    Cell.Pen.SetColor(ps.BorderColor);
    Cell.Pen.SetStyle(ps.BorderStyle);
    GetCellPrintBorder(u, row, &Cell.Pen, Cell.Borders);
    Cell.Base = IsBaseCell(u, row);
    Cell.Shown = {u, row};
    // A merge whose base does not print on this page - in a hidden column, left of the strip and
    // not among the repeated fixed columns, above the range, or on an earlier page or strip that
    // a break split the merge from - shows the base's text from its first cell on the page, as
    // the screen shows it from its first shown cell: else the page showed an empty cell. A merge
    // based in a repeated fixed column starts there on every strip: its base row on the page
    // shows the text already, a page below that row shows it from the repeated column.
    if (const TPoint base = BaseCell(u, row); !Cell.Base && (base.Y == row || pass.LastRowOnPage < base.Y)) {
        const Integer baseCol = DisplColIndex(base.X);
        const bool repeated = baseCol < pass.RepeatCols;
        if (Cell.T == (repeated ? baseCol : std::max(baseCol, pass.First)) && (!repeated || base.Y != row)) {
            Cell.Base = true;
            Cell.Shown = base;
        }
    }
    if (!Cell.Base) {
        if (ext.X > 0) Cell.Borders &= TCellBorders(~(cbLeft | cbRight));
        if (ext.Y > 0) Cell.Borders &= TCellBorders(~(cbTop | cbBottom));
        if (IsYMergedCell(u, row) && ext.Y == 0) Cell.Borders &= TCellBorders(~cbTop);
        if (IsXMergedCell(u, row) && ext.X == 0) Cell.Borders &= TCellBorders(~cbLeft);
    }
    if (pass.Printing()) Cell.Pen.SetWidth(RoundPrint(Cell.Pen.Width() * pass.S));
    const Integer footer = pass.P - pass.FooterBand;
    if (Cell.R.Bottom > footer) {
        // A merge reaching past the page, or a row taller than it, stops at the footer.
        Cell.R.Bottom = std::min(Y + Step, footer);
        Cell.Borders &= TCellBorders(~cbBottom);
    }
    // A merge reaching past the strip's last column stops there: the columns past it print in the
    // next strip, or not at all (their widths are then those of an earlier layout).
    Cell.R.Right = std::min(Cell.R.Right, Indents[pass.Last + 1]);
    if (!Cell.Base) return;
    Cell.Brush.SetStyle(bsSolid);
    Cell.Font.Assign(pass.Canvas.Font());
    GetVisualProperties(Cell.Shown.X, Cell.Shown.Y, Cell.State, true, false, false, Cell.Brush, Cell.Font, Cell.Look);
}

// Neighbouring backgrounds of one plain colour go on paper as one rectangle.
void TExtStringGrid::PrintCellBackgrounds(const std::vector<std::unique_ptr<TPrintCellPlan>>& Cells)
{
    TCanvas& canvas = m_printPass->Canvas;
    TCanvasToolsScope tools(canvas);
    bool open = false;
    TRect run;
    TColor runColour = clNone;
    auto flush = [&] {
        if (!open) return;
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(runColour);
        canvas.FillRect(PageRect(run.Left, run.Top, run.Right, run.Bottom));
        open = false;
    };
    for (const auto& cell : Cells) {
        if (!cell->Base || cell->Brush.Color() == clNone) continue;
        const TRect back = BackgroundOf(*cell);
        if (cell->Look.ColorTo != clNone) {
            flush();
            InDeviceUnits(canvas, back, [&](const TRect& D) {
                DrawGradientRect(canvas, cell->Look.ColorTo, cell->Brush.Color(), 64, D, false);
            });
            continue;
        }
        if (open && runColour == cell->Brush.Color() && run.Right == back.Left && run.Top == back.Top &&
            run.Bottom == back.Bottom) {
            run.Right = back.Right;
            continue;
        }
        flush();
        open = true;
        run = back;
        runColour = cell->Brush.Color();
    }
    flush();
}

void TExtStringGrid::QueuePrintCellSides(const TPrintCellPlan& Cell)
{
    std::vector<TPrintLine>& lines = m_printPass->Lines;
    const TRect& r = Cell.R;
    const Integer w = Cell.Pen.Width();
    auto side = [&](Integer X1, Integer Y1, Integer X2, Integer Y2) {
        lines.push_back(TPrintLine{.X1 = X1, .Y1 = Y1, .X2 = X2, .Y2 = Y2, .Color = Cell.Pen.Color(), .Width = w,
                                   .Style = Cell.Pen.Style()});
    };
    const Integer left = Cell.FirstOfCall ? r.Left : r.Left - w;
    if (Cell.Borders & cbLeft) side(left, r.Top, left, r.Bottom);
    if (Cell.Borders & cbRight) side(r.Right, r.Top, r.Right, r.Bottom);
    if (Cell.Borders & cbTop) side(r.Left, r.Top, r.Right, r.Top);
    if (Cell.Borders & cbBottom) side(r.Left, r.Bottom, r.Right, r.Bottom);
}

void TExtStringGrid::FlushPrintLines()
{
    TPrintPass& pass = *m_printPass;
    if (pass.Lines.empty()) return;
    TCanvas& canvas = pass.Canvas;
    TCanvasToolsScope tools(canvas);
    for (const TPrintLine& l : MergePrintLines(std::move(pass.Lines))) {
        canvas.Pen()->SetColor(l.Color);
        canvas.Pen()->SetWidth(l.Width);
        canvas.Pen()->SetStyle(l.Style);
        canvas.MoveTo(l.X1, -l.Y1);
        canvas.LineTo(l.X2, -l.Y2);
    }
    pass.Lines.clear();
}

}  // namespace gw
