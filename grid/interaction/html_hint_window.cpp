// The mark-up hint window: measuring, placing on the monitor and painting.
#include "grid/interaction/html_hint_window.h"

#include "grid/foundation/csv_utils.h"
#include "grid/foundation/markup_renderer.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/application.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// A hint is laid out in this width at most; the window is this much wider than its text
// (wide-encoded, mark-up) and 4 pixels higher.
constexpr Integer HintLayoutWidth = 1008;
constexpr Integer WideExtraWidth = 8;
constexpr Integer MarkupExtraWidth = 16;
// Shared by ActivateHint, which adds it to the text height, and ClampHintRect, which rebuilds that
// same height.
constexpr Integer ExtraHeight = 4;
constexpr Integer EdgeGap = 2;
constexpr Integer TextInset = 4;
constexpr TColor ShadowColour = TColor(0x808080);
constexpr TColor LinkColour = TColor(0xFF0000);
constexpr TColor FrameLight = TColor(0xFF000016);
constexpr TColor FrameDark = TColor(0xFF000015);

bool IsWide(const String& Hint) { return ClassifyCellText(Hint, true) == ctkWideEncoded; }

TMarkupDrawArgs MarkupArgs(TCanvas& Canvas, const String& Text, TRect R, TImageList* Images,
                           TPictureContainer* Pictures)
{
    TMarkupDrawArgs a;
    a.Canvas = &Canvas;
    a.Text = Text;
    a.Rect = R;
    a.Images = Images;
    a.PictureContainer = Pictures;
    a.ShadowColor = ShadowColour;
    a.AnchorColor = LinkColour;
    a.HoverAnchor = -1;
    return a;
}

}  // namespace

String& HTMLHintFontName()
{
    // One string for all hint windows, created on the first call; callers change it through the
    // returned reference.
    static String name;
    return name;
}

TRect ClampHintRect(TRect R, const TRect& Monitor, Integer TextHeight)
{
    // The width is kept while moving: on a monitor ending at 1920, a hint from 1900 to 2000
    // becomes 1818 to 1918.
    if (R.Right > Monitor.Right) {
        const Integer w = R.Width();
        R.Left = Monitor.Right - w - EdgeGap;
        R.Right = R.Left + w;
    }
    if (R.Bottom > Monitor.Bottom) {
        R.Bottom = Monitor.Bottom - EdgeGap;
        // The top is rebuilt from the text height: with a monitor bottom of 1080 and text 16 high,
        // the hint runs from 1058 to 1078.
        R.Top = R.Bottom - TextHeight - ExtraHeight;
    }
    return R;
}

void THTMLHintWindow::CreateParams(TCreateParams& Params)
{
    THintWindow::CreateParams(Params);
    // The base class fills in the style first, then the system border comes off, since DrawHint
    // paints its own frame.
    Params.Style &= ~Cardinal(WS_BORDER);
    // Asked for always: it shows where the display composites.
    Params.ClassStyle |= CS_DROPSHADOW;
}

void THTMLHintWindow::Dispatch(TMessage& Message)
{
    THintWindow::Dispatch(Message);
    if (Message.Msg == CM_TEXTCHANGED) Invalidate();
}

// A wide-encoded hint is measured as one line, and its decoded text is stored for DrawHint, so
// measuring must come before painting. The canvas font is changed too, so both steps use the same
// one.
TSize THTMLHintWindow::Measure(TCanvas& Canvas, const String& Hint, Integer MaxWidth)
{
    if (IsWide(Hint)) {
        FWideCaption = DecodeWideCellText(Hint);
        Canvas.Font()->SetName(HTMLHintFontName());
        TRect r{0, 0, MaxWidth, 0};
        Canvas.DrawText(FWideCaption, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        return {r.Right, r.Height()};
    }
    TMarkupDrawArgs a = MarkupArgs(Canvas, Hint, Rect(0, 0, MaxWidth, 0), FImages, FPictureContainer);
    a.MeasureOnly = true;
    const TMarkupDrawResult m = DrawMarkupText(a);
    return {m.UsedWidth, m.UsedHeight};
}

TRect THTMLHintWindow::CalcHintRect(Integer MaxWidth, const String& Hint, void* /*Data*/)
{
    // The bare text size, without the extra width and height that ActivateHint adds.
    const TSize s = Measure(*Canvas(), Hint, MaxWidth);
    return Rect(0, 0, s.cx, s.cy);
}

void THTMLHintWindow::ActivateHintData(const TRect& Rect, const String& Hint, void* Data)
{
    // Another control's hint draws with no grid's pictures: the grid they came from may be gone.
    auto* grid = dynamic_cast<TExtStringGrid*>(static_cast<TObject*>(Data));
    // Data must be null or point to a TObject, as the cast relies on it; null or another kind of
    // object clears both pointers. They are set before the base call so that an activation it
    // starts measures with the right pictures.
    FImages = grid ? grid->GridImages : nullptr;
    FPictureContainer = grid ? grid->PictureContainer() : nullptr;
    THintWindow::ActivateHintData(Rect, Hint, Data);
}

void THTMLHintWindow::ActivateHint(const TRect& Rect, const String& Hint)
{
    // DrawHint reads the caption to choose between wide and mark-up drawing, so it has to match
    // the hint measured here.
    SetCaption(Hint);
    const TSize s = Measure(*Canvas(), Hint, HintLayoutWidth);
    const Integer extra = IsWide(Hint) ? WideExtraWidth : MarkupExtraWidth;
    FTextWidth = s.cx;
    FTextHeight = s.cy;
    // Only the corner of the passed rectangle is used. Text of 100 by 20 gives a window of 116 by
    // 24 for mark-up, or 108 by 24 for a wide-encoded hint.
    const TRect r{Rect.Left, Rect.Top, Rect.Left + s.cx + extra, Rect.Top + s.cy + ExtraHeight};
    // Kept on the monitor it stands on, not pulled onto the first one.
    const TRect monitor = Screen->MonitorFromPoint(r.TopLeft()).BoundsRect;
    THintWindow::ActivateHint(ClampHintRect(r, monitor, FTextHeight), Hint);
}

void THTMLHintWindow::DrawHint(TCanvas& Canvas)
{
    const TRect c = ClientRect();
    Canvas.Brush()->SetColor(Color());
    Canvas.FillRect(c);
    Canvas.Pen()->SetColor(FrameLight);
    // Starts one pixel above the bottom row, which belongs to the dark line drawn next.
    Canvas.MoveTo(c.Left, c.Bottom - 2);
    Canvas.LineTo(c.Left, c.Top);
    Canvas.LineTo(c.Right - 1, c.Top);
    Canvas.Pen()->SetColor(FrameDark);
    Canvas.MoveTo(c.Left, c.Bottom - 1);
    Canvas.LineTo(c.Right - 1, c.Bottom - 1);
    // LineTo leaves out its end pixel, so the line aims one pixel above the top to cover the
    // corner.
    Canvas.LineTo(c.Right - 1, c.Top - 1);
    // Centres the text by the height ActivateHint stored: a client height of 24 and text of 20 put
    // the top at 2.
    TRect text{c.Left + TextInset, c.Top + (c.Height() - FTextHeight) / 2, c.Right - TextInset, 0};
    text.Bottom = text.Top + FTextHeight + 8;
    Canvas.Brush()->SetStyle(bsClear);
    if (IsWide(Caption())) {
        Canvas.Font()->SetName(HTMLHintFontName());
        Canvas.DrawText(FWideCaption, text, DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    DrawMarkupText(MarkupArgs(Canvas, Caption(), text, FImages, FPictureContainer));
}

void THTMLHintWindow::Paint() { DrawHint(*Canvas()); }

}  // namespace gw
