// A printed page's furniture: header and footer slots with time, date, page number and title,
// the mark-up title, the page number text and the frame round the page's cells.
#include "grid/exchange/print_layout.h"
#include "grid/exchange/print_pass.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/markup_renderer.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/string_list.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// A font of the header or footer at the layout's scale.
void UsePrintFont(TCanvas& C, TFont* Font, double Scale)
{
    TFont f;
    f.Assign(Font);
    f.SetHeight(MapFontHeight(Font->Size(), Scale));
    C.SetFont(&f);
}

// The left edge of a slot's text of Width on a page W wide.
Integer SlotLeft(Integer Slot, Integer Width, Integer W, const TPrintSettings& ps)
{
    switch (Slot % 3) {
    case 0: return ps.LeftSize;
    case 1: return W - Width - ps.RightSize - 20;
    default: return (W - Width) / 2;
    }
}

// A slot's text on its one line, each line break read as a blank: the canvas draws a break as
// nothing, which would run the words on either side of it together.
String SlotLine(const String& Text)
{
    String line;
    line.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') continue;
        line += c == u'\r' || c == u'\n' ? u' ' : c;
    }
    return line;
}

}  // namespace

void TExtStringGrid::DoPrintGetPageNum(Integer APage, Integer APageCol, String& PageNumStr)
{
    if (OnPrintGetPageNum) OnPrintGetPageNum(this, APage, APageCol, PageNumStr);
}

String TExtStringGrid::PrintPageNumber()
{
    const TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    String text = PageNumberText(TPageNumberArgs{.SeveralStrips = pass.SeveralStrips,
                                                 .PageIndex = pass.PageIndex,
                                                 .PageInStrip = pass.PageInStrip,
                                                 .Strip = pass.Strip,
                                                 .Total = pass.Total,
                                                 .PageNumberOffset = ps.PageNumberOffset,
                                                 .MaxPagesOffset = ps.MaxPagesOffset,
                                                 .PageNumSep = ps.PageNumSep});
    DoPrintGetPageNum(pass.SeveralStrips ? pass.PageInStrip + 1 : pass.PageIndex + 1, pass.Strip, text);
    return text;
}

// The mark-up title's lines joined, or nothing when the title is not mark-up.
String TExtStringGrid::PrintMarkupTitle() const
{
    const TPrintSettings& ps = *m_printSettings;
    if (ps.Title == ppNone || !ps.TitleText.empty() || ps.TitleLines()->Count() == 0) return {};
    String joined;
    for (Integer i = 0; i < ps.TitleLines()->Count(); ++i) joined += ps.TitleLines()->Strings(i);
    return ClassifyCellText(ps.TitleLines()->Text(), EnableHTML) == ctkMarkup ? joined : String();
}

// Measures (and on a drawn page draws) the mark-up title in its band, in device pixels; its
// height in print units.
Integer TExtStringGrid::PrintMarkupTitleBand(const String& Title, Integer Top, Integer Bottom, bool Draw)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    TCanvas& canvas = pass.Canvas;
    Integer measured = 0;
    InDeviceUnits(canvas, TRect{ps.LeftSize, Top, pass.W, Bottom}, [&](const TRect& Band) {
        TFont font;
        font.Assign(ps.HeaderFont());
        font.SetHeight(-static_cast<Integer>(ps.HeaderFont()->Size() * canvas.PixelsPerInch() / 72));
        canvas.SetFont(&font);
        canvas.Brush()->SetStyle(bsClear);
        TMarkupDrawArgs args{.Canvas = &canvas,
                             .Text = Title,
                             .Rect = Band,
                             .MeasureOnly = true,
                             .Printing = true,
                             .PrintScale = pass.R,
                             .PictureContainer = PictureContainer()};
        measured = DrawMarkupText(args).UsedHeight;
        if (!Draw) return;
        args.MeasureOnly = false;
        if (Bottom <= Top) args.Rect.Bottom = args.Rect.Top + measured;
        DrawMarkupText(args);
    });
    return canvas.LengthToLogical(measured);
}

Integer TExtStringGrid::PrintHeaderFooter()
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    TCanvas& canvas = pass.Canvas;
    const String markupTitle = PrintMarkupTitle();
    const bool top = IsTopPosition(ps.Title);
    // The title's height counts on every page and in every pass, drawn or not, so that the
    // counting pass breaks the pages as the drawing pass does.
    const Integer title =
        markupTitle.empty() || !top ? 0 : PrintMarkupTitleBand(markupTitle, ps.HeaderSize, ps.HeaderSize, pass.PageDrawn);
    // A mark-up title at the bottom stands in the band below the footer's texts; a band lower than
    // the title (none at all by default) grows to its height, or the title would start at the
    // paper's bottom edge and print nowhere. The rows and the footer's texts keep above it.
    const Integer bottomHeight =
        markupTitle.empty() || top ? 0 : PrintMarkupTitleBand(markupTitle, pass.P - ps.FooterSize, pass.P, false);
    pass.FooterBand = std::max(ps.FooterSize, bottomHeight);
    if (!pass.PageDrawn) return title;
    TCanvasToolsScope tools(canvas);
    TTemporaryChange<double> scaled(Fontscalefactor, pass.F);
    if (!markupTitle.empty() && !top)
        PrintMarkupTitleBand(markupTitle, pass.P - pass.FooterBand, pass.P, true);

    TPrintSlots slots{};
    const TDateTime now = Now();
    AddSlotItem(slots, ps.Time, FormatDateTime(u"hh:nn", now));
    AddSlotItem(slots, ps.Date, FormatDateTime(ps.DateFormat, now));
    if (ps.PageNr != ppNone) AddSlotItem(slots, ps.PageNr, ps.PagePrefix + u" " + PrintPageNumber() + u" " + ps.PageSuffix);
    TStrings& lines = *ps.TitleLines();
    if (!ps.TitleText.empty())
        AddSlotItem(slots, ps.Title, ps.TitleText);
    else if (markupTitle.empty() && lines.Count() > 0)
        AddSlotTitle(slots, ps.Title, lines.Strings(0));
    const bool moreLines = markupTitle.empty() && lines.Count() > 1;

    canvas.Brush()->SetStyle(bsClear);
    auto band = [&](Integer First, TFont* Font, Integer Y, Integer LineHeight, bool TitleHere) {
        UsePrintFont(canvas, Font, Fontscalefactor);
        for (Integer slot = 0; slot < 3; ++slot) {
            const String text = SlotLine(slots[First + slot]);
            if (!text.empty())
                canvas.TextOut(SlotLeft(slot, std::abs(canvas.TextWidth(text)), pass.W, ps), -Y, text);
        }
        if (!TitleHere || !moreLines) return;
        for (Integer i = 1; i < lines.Count(); ++i) {
            const String& line = lines.Strings(i);
            const Integer slot = (ps.Title - 1) % 3;
            canvas.TextOut(SlotLeft(slot, std::abs(canvas.TextWidth(line)), pass.W, ps), -(Y + i * LineHeight), line);
        }
    };
    band(0, ps.HeaderFont(), ps.HeaderSize, pass.Hh, top);
    // A title's further lines at the bottom stand below its first: the footer rises by them, into
    // the room the page keeps for them above it, instead of running them off the paper.
    const bool bottomTitle = IsBottomPosition(ps.Title);
    const Integer furtherLines = bottomTitle && moreLines ? lines.Count() - 1 : 0;
    band(3, ps.FooterFont(), pass.P - pass.FooterBand - pass.Q - pass.Hf - furtherLines * pass.Hf, pass.Hf, bottomTitle);
    return title;
}

void TExtStringGrid::PrintPageFrame(Integer Y)
{
    TPrintPass& pass = *m_printPass;
    const TPrintSettings& ps = *m_printSettings;
    if (!pass.PageDrawn) return;
    FlushPrintLines();
    TCanvas& canvas = pass.Canvas;
    TCanvasToolsScope tools(canvas);
    canvas.SetPen(&pass.BorderPen);
    canvas.Brush()->SetStyle(bsClear);
    const Integer left = pass.RepeatCols > 0 ? Indents[0] : Indents[pass.First];
    const Integer right = Indents[pass.Last + 1];
    const Integer top = pass.Top + ps.TitleSpacing;
    const Integer bottom = Y - pass.Q / 2;
    const TPrintBorders b = ps.Borders;
    if (b == pbAround || b == pbAroundVertical || b == pbAroundHorizontal)
        canvas.Rectangle(PageRect(left, top, right, bottom));
    if (b == pbDouble || b == pbHorizontal || b == pbAroundHorizontal) {
        canvas.MoveTo(left, -bottom);
        canvas.LineTo(right, -bottom);
    }
    if (b == pbDouble || b == pbVertical || b == pbAroundVertical)
        for (Integer k = 0; k < pass.RepeatCols; ++k) {
            canvas.MoveTo(Indents[k], -top);
            canvas.LineTo(Indents[k], -bottom);
        }
}

}  // namespace gw
