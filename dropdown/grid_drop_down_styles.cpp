// The colour presets of the grid and multi-column drop-downs.
#include "dropdown/grid_drop_down_styles.h"

namespace gw {

namespace {

// Finds the fixed colour set for a component style, and the pair of line colours for a selection
// style. Three small builders fill in what a family of styles has in common, so a table row lists
// just the colours that differ. The lookup scans the general table first, then the Office 2010
// table if the caller allows it, and returns a copy or nothing. The tables are constant, so calls
// need no order.
struct TStyleRow {
    TZEQStyle Style;
    TGridStylePreset Preset;
};

// SelectionColor stays empty here, so ApplyGridStylePreset writes no selection colours of its own
// after it has set the selection style.
TGridStylePreset Row(TColor Header, TColor HeaderTo, std::optional<TColor> Font, TSelectionColorStyle Selection,
                     TColor Lines)
{
    return {.HeaderColor = Header,
            .HeaderColorTo = HeaderTo,
            .HeaderFontColor = Font,
            .Selection = Selection,
            .LineColor = Lines,
            .FixedLineColor = Lines,
            .SelectionTextColor = clBlack};
}

// With scCustom no selection preset supplies the colours, so the row has to bring its own
// selection and text colours.
TGridStylePreset SystemRow(TColor Line, TColor FixedLine)
{
    return {.HeaderColor = clBtnFace,
            .HeaderColorTo = clBtnFace,
            .HeaderFontColor = clBlack,
            .Selection = scCustom,
            .LineColor = Line,
            .FixedLineColor = FixedLine,
            .SelectionTextColor = clHighlightText,
            .SelectionColor = clHighlight};
}

TGridStylePreset Office2010Row(TColor Header, TColor Font)
{
    return {.HeaderColor = Header,
            .HeaderColorTo = clNone,
            .HeaderFontColor = Font,
            .Selection = scCustom,
            .LineColor = TColor(0xEEDDCF),
            .FixedLineColor = TColor(0xEEDDCF),
            .SelectionTextColor = clBlack,
            .SelectionColor = TColor(0x6CD0FF)};
}

// A std::nullopt font leaves the drop-down's header font colour as it was.
const TStyleRow StyleRows[] = {
    {tsOffice2003Blue, Row(0xD68759, 0x933803, 0xFFFFFF, scOffice2007, 0x962D00)},
    {tsOffice2003Silver, Row(0xBDA4A5, 0x957475, std::nullopt, scOffice2007, 0x947C7C)},
    {tsOffice2003Olive, Row(0x82C0AF, 0x447A63, std::nullopt, scOffice2007, 0x588060)},
    {tsOffice2003Classic, Row(0x808080, 0x808080, std::nullopt, scOffice2007, 0x808080)},
    {tsOffice2007Luna, Row(0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, 0xFFD2AF)},
    {tsOffice2007Obsidian, Row(0xF2F1F0, 0xC9C2BD, 0x433C37, scOffice2007, 0x5C534C)},
    {tsWhidbey, Row(0xEBEEEF, 0x7E9898, 0xFFFFFF, scOffice2007, 0x962D00)},
    {tsOffice2007Silver, Row(0xF8F7F6, 0xE8E0DB, 0x8B4215, scOffice2007, 0x74706F)},
    {tsWindowsVista, Row(0xFFFDF9, 0xFFFAF0, 0x000000, scWindowsVista, 0xFCF2DA)},
    {tsWindows7, Row(0xFDFBFA, 0xFDF3EB, 0x000000, scWindows7, 0xFBD6B8)},
    {tsWindowsXP, SystemRow(0xC0C0C0, 0x000000)},
    {tsTerminal, SystemRow(0x808080, 0x808080)},
};

// Kept out of StyleRows so that a caller can decline them: with WithOffice2010 false,
// tsOffice2010Blue yields nothing and ApplyGridStylePreset changes nothing.
const TStyleRow Office2010Rows[] = {
    {tsOffice2010Blue, Office2010Row(0xEDDBCD, 0x5B391E)},
    {tsOffice2010Silver, Office2010Row(0xEDE9E5, 0x5B391E)},
    {tsOffice2010Black, Office2010Row(0x828282, 0xD7D7D6)},
};

}  // namespace

std::optional<TGridStylePreset> GridStylePreset(TZEQStyle Style, bool WithOffice2010)
{
    for (const TStyleRow& r : StyleRows)
        if (r.Style == Style) return r.Preset;
    if (WithOffice2010)
        for (const TStyleRow& r : Office2010Rows)
            if (r.Style == Style) return r.Preset;
    return std::nullopt;
}

std::optional<TGridLineColors> GridSelectionLineColors(TSelectionColorStyle Style)
{
    switch (Style) {
    case scOffice2007: return TGridLineColors{TColor(0xF1EDEB), TColor(0xD1BBA4)};
    case scWindowsVista:
    case scWindows7: return TGridLineColors{TColor(0xECECF0), TColor(0xD4D2D1)};
    default: return std::nullopt;
    }
}

}  // namespace gw
