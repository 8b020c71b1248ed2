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
    String rest = Text;
    const Integer count = CountLines(Text, MultiLine);
    for (Integer i = 0; i < count; ++i) {
        String line;
        ExtractFirstLine(rest, true, line);
        lines.push_back(line);
    }
    return lines;
}

// The text's font at the layout's scale: the height in print units of its point size.
void ScaleFontForPrint(TFont& Font, double Scale)
{
    const Integer size = Font.Size();
    Font.SetHeight(MapFontHeight(size, Scale));
}

Integer TruncPrint(double V) { return static_cast<Integer>(std::trunc(V)); }

}  // namespace

// --- widths and heights --------------------------------------------------------------------------

void TExtStringGrid::CalcPrintColWidths()
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    // The repeated fixed columns take their room too, wherever the range starts.
    std::vector<Integer> cols;
    if (ps.RepeatFixedCols)
        for (Integer c = 0; c < std::min(FixedCols(), FPrintRect.Left); ++c) cols.push_back(c);
    for (Integer c = FPrintRect.Left; c <= FPrintRect.Right; ++c) cols.push_back(c);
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
    for (Integer r : rows)
        for (Integer c : cols) {
            if (!PrintableCol(c)) continue;
            const Integer real = RealColIndex(c);
            if (IsXMergedCell(real, r)) continue;
            const Integer width = ps.UseFixedWidth ? ps.FixedWidth : MeasurePrintCell(real, r).X;
            MaxWidths[c] = std::max(MaxWidths[c], width);
        }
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
        for (Integer c = FPrintRect.Left; c <= FPrintRect.Right; ++c) {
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
        TRect r = PageRect(0, 0, std::max(width, 1), 0);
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
    for (Integer t = First; t <= Last; ++t) {
        if (PrintableCol(t)) PrintPageCell(Y, t, t == First, ARow, step);
    }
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

void TExtStringGrid::PrintPageCell(Integer Y, Integer T, bool FirstOfCall, Integer ARow, Integer Step)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    TCanvas& canvas = pass.Canvas;
    const Integer u = RealColIndex(T);
    const TPoint ext = CellExt(u, ARow);
    Integer width = 0;
    for (Integer c = T; c <= std::min(T + ext.X, Integer(MaxWidths.size()) - 2); ++c) width += MaxWidths[c] + pass.Sp;
    Integer height = ext.Y == 0 && ps.NoAutoSizeRow ? Step : 0;
    if (ps.NoAutoSizeRow && ext.Y > 0) height = PrintMergeHeight(ARow, ARow + ext.Y);
    if (!ps.NoAutoSizeRow) height = Step + PrintMergeHeight(ARow + 1, ARow + ext.Y);
    TRect r{Indents[T], Y, Indents[T] + width, Y + height};

    TCellBorders borders = BordersOf(ps.Borders);
    TPen pen;
    pen.SetWidth(1);
    pen.SetColor(ps.BorderColor);
    pen.SetStyle(ps.BorderStyle);
    GetCellPrintBorder(u, ARow, &pen, borders);

    if (!IsBaseCell(u, ARow)) {
        if (ext.X > 0) borders &= TCellBorders(~(cbLeft | cbRight));
        if (ext.Y > 0) borders &= TCellBorders(~(cbTop | cbBottom));
        if (IsYMergedCell(u, ARow) && ext.Y == 0) borders &= TCellBorders(~cbTop);
        if (IsXMergedCell(u, ARow) && ext.X == 0) borders &= TCellBorders(~cbLeft);
    }
    const Integer penWidth = pass.Printing() ? RoundPrint(pen.Width() * pass.S) : pen.Width();
    pen.SetWidth(penWidth);
    const Integer footer = pass.P - ps.FooterSize;
    if (r.Bottom > footer) {
        // A merge reaching past the page, or a row taller than it, stops at the footer.
        r.Bottom = std::min(Y + Step, footer);
        borders &= TCellBorders(~cbBottom);
    }
    if (r.Right > pass.W) r.Right = Indents[pass.Last + 1];
    if (IsBaseCell(u, ARow)) PrintCellContent(u, ARow, r, borders, penWidth);

    TPen saved;
    saved.Assign(canvas.Pen());
    canvas.SetPen(&pen);
    const Integer left = FirstOfCall ? r.Left : r.Left - penWidth;
    if (borders & cbLeft) {
        canvas.MoveTo(left, -r.Top);
        canvas.LineTo(left, -r.Bottom);
    }
    if (borders & cbRight) {
        canvas.MoveTo(r.Right, -r.Top);
        canvas.LineTo(r.Right, -r.Bottom);
    }
    if (borders & cbTop) {
        canvas.MoveTo(r.Left, -r.Top);
        canvas.LineTo(r.Right, -r.Top);
    }
    if (borders & cbBottom) {
        canvas.MoveTo(r.Left, -r.Bottom);
        canvas.LineTo(r.Right, -r.Bottom);
    }
    canvas.SetPen(&saved);
}

}  // namespace gw
