// The window-free arithmetic of the grid's print layout, in tenths of a millimetre: font heights,
// the fit-to-page scale, column strips, the page number text and the header and footer slots.
#pragma once

#include "grid/model/print_settings.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/types.h"

#include <array>
#include <span>
#include <vector>

namespace gw {

// Nearest integer, halves to the even neighbour.
inline Integer RoundPrint(double Value) { return static_cast<Integer>(Round(Value)); }

// The height of a font of PointSize points in print units at Scale (negative: a cell height),
// truncated, but at least one unit for a font that has a size; and back to points.
Integer MapFontHeight(Integer PointSize, double Scale);
Integer MapFontSize(Integer Height);

// The fit-to-page scale of a range whose printable columns take Sum (their widths and their
// spacing, Spacing of it) on a page W wide with the margins. 1.0 whenever the mode keeps the
// size, or the spacing alone leaves the widths no room (a factor from that would be zero or
// negative). fpCustom answers the plain factor: its event decides.
double FitScale(TFitToPage Mode, Integer W, Integer LeftSize, Integer RightSize, Integer Sum, Integer Spacing);

// Columns First.. of a strip: Steps[c] is the room column c takes (0 for one not printed). The
// strip starts at Start (the repeated fixed columns' room) and takes columns while it stays
// within Limit (one that takes no room always does), but at least up to the first column that
// takes room, however wide; at most Last.
struct TPrintStrip {
    Integer Last = 0;
    // The room of the columns taken, Start included.
    Integer Width = 0;
};
TPrintStrip FitStrip(std::span<const Integer> Steps, Integer First, Integer Last, Integer Start, Integer Limit);

// What the page number text is made of.
struct TPageNumberArgs {
    bool SeveralStrips = false;
    // 0-based pages: of the layout, and within the current strip; Strip is 1-based.
    Integer PageIndex = 0;
    Integer PageInStrip = 0;
    Integer Strip = 1;
    // Pages laid out in all; 0 when not counted (nothing shown after the number).
    Integer Total = 0;
    Integer PageNumberOffset = 0;
    Integer MaxPagesOffset = 0;
    String PageNumSep;
};
// "page-strip" with several strips, else the page (offset), then separator and total when known.
String PageNumberText(const TPageNumberArgs& Args);

// The six header and footer slots, indexed by TPrintPosition - 1.
using TPrintSlots = std::array<String, 6>;
bool IsTopPosition(TPrintPosition Position);
bool IsBottomPosition(TPrintPosition Position);
bool IsLeftPosition(TPrintPosition Position);
// An item joins its slot with one blank: in front of the slot's text at a left slot, behind it
// elsewhere; the blank stands even when a side is empty.
void AddSlotItem(TPrintSlots& Slots, TPrintPosition Position, const String& Item);
// A plain title line joins the same way, but the blank only between two texts.
void AddSlotTitle(TPrintSlots& Slots, TPrintPosition Position, const String& Line);

// A side of a printed cell, in page distances, with its pen.
struct TPrintLine {
    Integer X1 = 0;
    Integer Y1 = 0;
    Integer X2 = 0;
    Integer Y2 = 0;
    TColor Color = clBlack;
    Integer Width = 1;
    TPenStyle Style = psSolid;
};
// The sides of a page as lines to draw: level and upright sides with the same pen that continue
// or overlap one another become one line; the paper shows the same.
std::vector<TPrintLine> MergePrintLines(std::vector<TPrintLine> Lines);

}  // namespace gw
