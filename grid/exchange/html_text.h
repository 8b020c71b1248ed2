// The grid's HTML export without the grid: a cell's style text, links made of web and mail
// addresses, the table's start tag, the XHTML prologue and the picture tag.
#pragma once

#include "grid/foundation/cell_properties.h"
#include "platform/graphics/colour.h"
#include "platform/graphics/font.h"
#include "platform/runtime/types.h"
#include "platform/ui/alignment.h"

namespace gw {

class THTMLSettings;

// The colour a cell's style leaves out.
constexpr TColor clHtmlNoColour = TColor(0x7FFFFFFF);

struct THtmlCellStyle {
    TColor Background = clHtmlNoColour;
    TColor TextColour = clHtmlNoColour;
    Integer Size = 0;
    TFontStyles Style = 0;
    String FontName;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
};

// The items of a cell's style joined by ";": colours (SaveColor, system colours resolved), font
// size, italic, bold, family, horizontal alignment but left, vertical alignment.
String HtmlStyleText(const THtmlCellStyle& Style, bool SaveColor);

// A text holding "://" (or else "mailto:") and no end tag as an anchor to itself, labelled by the
// whole text (Full) or by what follows the scheme (at most 255 characters).
String LinkUrlsToAnchors(StringView Text, bool Full);

// The table's start tag by the settings (lines of the table end with CR LF, this one too).
String HtmlTableStartLine(const THTMLSettings& Settings);

// The XML declaration naming Encoding, the XHTML 1.0 Strict document type and the root start
// tag, each line ended by CR LF.
String XhtmlPrologue(StringView Encoding = u"utf-8");

// The tag of a picture written to FileName, named by a file URL (its bytes escaped where a URL
// or the page would read them otherwise).
String HtmlImageTag(StringView FileName);

}  // namespace gw
