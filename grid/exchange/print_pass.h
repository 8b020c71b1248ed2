// The working values of one print layout, shared by the grid's print rooms.
#pragma once

#include "grid/exchange/print_layout.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"

#include <vector>

namespace gw {

class TGridPrintDevice;

// Lengths are print units (0.1 mm); vertical places are distances from the page's top, negated
// only where they meet the canvas (PageTop) or an event.
struct TPrintPass {
    TCanvas& Canvas;
    // 0 preview, 1 draw, 2 count for a job, 3 count for a preview.
    Integer Mode = 1;
    bool SelectedOnly = false;
    // The page total the page number shows; 0 when it is not known.
    Integer Total = 0;
    // The job's printer in mode 1 (none when drawing on a caller's canvas).
    TGridPrintDevice* Device = nullptr;
    Integer W = 0;
    Integer P = 0;
    // Screen pixels to print units; canvas to screen resolution; the fit scale.
    double S = 1.0;
    double R = 1.0;
    double F = 1.0;
    Integer Hh = 0;
    Integer Hf = 0;
    Integer Q = 0;
    Integer X = 0;
    Integer Sp = 0;
    Integer PageIndex = 0;
    Integer Strip = 0;
    Integer PageInStrip = 0;
    bool SeveralStrips = false;
    bool Cancel = false;
    Integer Top = 0;
    Integer Bottom = 0;
    // The band below the footer's texts: FooterSize, or the height of a mark-up title at the
    // bottom when that is more.
    Integer FooterBand = 0;
    // The current strip: its columns and how many fixed columns are repeated before them.
    Integer First = 0;
    Integer Last = 0;
    Integer RepeatCols = 0;
    // The page being laid out is drawn (a drawing mode and inside the page range), and a sheet
    // of the job already carries a page.
    bool PageDrawn = false;
    bool SheetUsed = false;
    // A row of the range (not a repeated fixed row) stands on the page being laid out.
    bool RowOnPage = false;
    // The row printed last on the page being laid out (a repeated fixed row too); -1 before the
    // first. A merge reaching down from above it has shown its text on the page already.
    Integer LastRowOnPage = -1;
    TPen BorderPen{};
    // The sides of the page's cells, drawn when the page ends.
    std::vector<TPrintLine> Lines{};
    Integer CachedRow = -1;
    Integer CachedHeight = 0;

    bool Drawing() const { return Mode <= 1; }
    // Pen widths on paper follow the screen factor; a preview keeps them.
    bool Printing() const { return Mode == 1 || Mode == 2; }
};

// The canvas's pen, brush and font as a layout found them.
class TCanvasToolsScope {
public:
    explicit TCanvasToolsScope(TCanvas& C) : m_canvas(C)
    {
        m_font.Assign(C.Font());
        m_pen.Assign(C.Pen());
        m_brush.Assign(C.Brush());
    }
    ~TCanvasToolsScope()
    {
        m_canvas.SetFont(&m_font);
        m_canvas.SetPen(&m_pen);
        m_canvas.SetBrush(&m_brush);
    }
    TCanvasToolsScope(const TCanvasToolsScope&) = delete;
    TCanvasToolsScope& operator=(const TCanvasToolsScope&) = delete;

private:
    TCanvas& m_canvas;
    TFont m_font;
    TPen m_pen;
    TBrush m_brush;
};

// The canvas's mapping (and everything SaveDC keeps) for the length of a block.
class TSavedCanvasState {
public:
    explicit TSavedCanvasState(TCanvas& C) : m_canvas(C), m_saved(C.SaveDC()) {}
    ~TSavedCanvasState() { m_canvas.RestoreDC(m_saved); }
    TSavedCanvasState(const TSavedCanvasState&) = delete;
    TSavedCanvasState& operator=(const TSavedCanvasState&) = delete;

private:
    TCanvas& m_canvas;
    Integer m_saved;
};

// One cell of a printed row: where it goes, its sides and, for a base cell, its look.
struct TPrintCellPlan {
    Integer T = 0;
    Integer U = 0;
    Integer Row = 0;
    TRect R;
    TCellBorders Borders = 0;
    bool FirstOfCall = false;
    // The cell prints a content: its own, a merge's base's, or, at the first cell of a merge on a
    // page where its base does not print, the base's (Shown: the stored cell whose content it is).
    bool Base = false;
    TPoint Shown;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCellLook Look;
    TGridDrawState State = 0;
};

// A rectangle of page distances as the canvas's MM_LOMETRIC rectangle (y up).
inline TRect PageRect(Integer Left, Integer Top, Integer Right, Integer Bottom)
{
    return TRect{Left, -Top, Right, -Bottom};
}

// Runs Draw with the canvas in device pixels, handing it R (page distances) in those pixels.
template <class Draw>
void InDeviceUnits(TCanvas& C, const TRect& R, Draw&& D)
{
    const TRect device = C.LogicalToDevice(PageRect(R.Left, R.Top, R.Right, R.Bottom));
    TSavedCanvasState saved(C);
    const TPoint o = C.Origin();
    C.SetMapMode(MM_TEXT);
    D(TRect{device.Left - o.X, device.Top - o.Y, device.Right - o.X, device.Bottom - o.Y});
}

}  // namespace gw
