// The drop-down colour presets as data, typed from the design's tables.
#include "dropdown/drop_down_styles.h"

namespace gw {

namespace {

// Supplies preset colours for a drop-down and for its selection, looked up by style.
// DropDownStyleColors searches a constant table with one row per style, while SelectionStyleColors
// picks its set in a switch. Both hand back a copy, or nullopt for a style without a preset, so a
// caller has to test the result before using it. The button colours of ten rows come from two
// helpers that add shared colours to the row's own, so a change in a helper reaches every style
// built with it.
constexpr TColor C(uint32_t V) { return TColor(V); }

// The bar buttons of the office styles: their own face, the shared hot, down, disabled and
// checked colours.
std::array<TColor, 14> OfficeButtons(TColor Face, TColor FaceTo)
{
    // The fourteen entries go by position, so moving one changes the role of those after it. The
    // third place, where Office2010Buttons puts its Border, stays clNone here. The face colours
    // need not equal the header's: tsOffice2007Luna passes 0xFFDDC4 as FaceTo while its header has
    // 0xFFD2AF.
    return {Face,        FaceTo,      clNone,      C(0xEBFDFF), C(0xACECFF), C(0x99CEDB), C(0xAAD9FF),
            C(0x6EBBFF), C(0x42AEFE), C(0xF2F2F2), C(0xB6B6B6), C(0x76AFF1), C(0x4190F3), C(0x45667B)};
}

// The office 2010 styles: face and border of their own, the rest shared.
std::array<TColor, 14> Office2010Buttons(TColor Face, TColor FaceTo, TColor Border)
{
    // The same fourteen places as in OfficeButtons, but with clNone fixed in the fifth, eighth and
    // thirteenth.
    return {Face,   FaceTo,      Border,      C(0x8AE3FD), clNone,      C(0x58CAF1), C(0x6CD0FF),
            clNone, C(0x308AC2), C(0xF2F2F2), C(0xB6B6B6), C(0x45E1FE), clNone,      C(0x4FA0CE)};
}

// The table fills these fields by position, so their order here must match the order in each row.
struct TRow {
    TZEQStyle Style;
    // With DropDownColorTo at clNone the pop-up's DrawBackground paints a solid fill instead of a
    // gradient.
    TColor DropDownColor, DropDownColorTo;
    // Two different cases: clNone is itself a colour value, which DrawBackground takes as no
    // frame, while nullopt says the preset names no border colour and leaves that to the caller.
    std::optional<TColor> Border;
    TBarStyleColors Header;
    // Two rows use it: tsOffice2003Blue changes only the last colour, and tsWindowsVista swaps the
    // first two.
    std::optional<TBarStyleColors> Footer;  // when it differs from the header
    std::array<TColor, 14> Buttons;
};

// clang-format off
const std::array<TRow, 15>& Rows()
{
    // Built once, on the first call, and shared by later ones. The size 15 has to grow with a new
    // row or the code does not compile; a size larger than the number of rows would leave zeroed
    // rows at the end, which the search could match by their zero Style.
    static const std::array<TRow, 15> rows{{
        {tsOffice2003Blue, C(0xFFFFFF), clNone, std::nullopt, {C(0xFCE1CB), C(0xE0A57D), C(0x000000), C(0x000000)},
         TBarStyleColors{C(0xFCE1CB), C(0xE0A57D), C(0x000000), C(0x962D00)}, OfficeButtons(C(0xFCE1CB), C(0xE0A57D))},
        {tsOffice2003Silver, C(0xFFFFFF), clNone, std::nullopt,
         {C(0xECE2E1), C(0xB39698), C(0x000000), C(0x947C7C)}, std::nullopt, OfficeButtons(C(0xECE2E1), C(0xB39698))},
        {tsOffice2003Olive, C(0xFFFFFF), clNone, clNone, {C(0xCFF0EA), C(0x8CC0B1), C(0x000000), C(0x588060)},
         std::nullopt, OfficeButtons(C(0xCFF0EA), C(0x8CC0B1))},
        {tsOffice2003Classic, C(0xF2F2F2), C(0xF2F2F2), clNone, {C(0x808080), C(0x808080), C(0xFFFFFF), C(0x808080)},
         std::nullopt,
         {C(0xFFFFFF), C(0xC9D1D5), clNone, C(0xD2BDB6), C(0xD2BDB6), C(0x808080), C(0xB59285), C(0xB59285),
          C(0x808080), C(0xD8D5D4), C(0xD8D5D4), C(0xD8D5D4), C(0xD8D5D4), C(0x808080)}},
        {tsOffice2007Luna, C(0xF3E5DA), C(0xF0DED0), clNone, {C(0xFFEFE3), C(0xFFD2AF), C(0x723708), C(0xFFD2AF)},
         std::nullopt, OfficeButtons(C(0xFFEFE3), C(0xFFDDC4))},
        {tsOffice2007Obsidian, C(0xFFFFFF), clNone, clNone, {C(0xF2F1F0), C(0xC9C2BD), C(0x433C37), C(0x5C534C)},
         std::nullopt, OfficeButtons(C(0xF2F1F0), C(0xC9C2BD))},
        {tsWindowsXP, C(0xFFFFFF), clNone, std::nullopt, {C(0xFFFFFF), clBtnFace, C(0x000000), C(0x808080)},
         std::nullopt,
         {C(0xFFFFFF), clBtnFace, clNone, C(0xEFD3C6), C(0xEFD3C6), clHighlight, clInactiveCaption, clInactiveCaption,
          clHighlight, C(0xB6B6B6), C(0xB6B6B6), C(0xB9D8DC), C(0xB9D8DC), C(0x000000)}},
        {tsWhidbey, C(0xF5F9FA), C(0xF5F9FA), clNone, {C(0xEBEEEF), C(0x7E9898), C(0xFFFFFF), C(0x962D00)},
         std::nullopt, OfficeButtons(C(0xFFFFFF), C(0xDFEDF0))},
        {tsOffice2007Silver, C(0xF8F4F1), C(0xF0E8E3), clNone, {C(0xF8F7F6), C(0xE8E0DB), C(0x8B4215), C(0x74706F)},
         std::nullopt, OfficeButtons(C(0xF9F8F8), C(0xE4E2DF))},
        {tsWindowsVista, C(0xFFFFFF), C(0xFFFFFF), C(0x979797), {C(0xFFFDF9), C(0xFFFAF0), C(0x000000), C(0xFCF2DA)},
         TBarStyleColors{C(0xFFFAF0), C(0xFFFDF9), C(0x000000), C(0xFCF2DA)},
         {C(0xFFFDF9), C(0xFFFAF0), C(0xFCF2DA), C(0xFEF9F0), C(0xFFFAF0), C(0xFCF2DA), C(0xFEF9F0), C(0xFDF0D7),
          C(0xFEDF9A), C(0xFFFFFF), C(0xFFFFFF), C(0xFEF9F0), C(0xFDF0D7), C(0xFEDF9A)}},
        {tsWindows7, C(0xFFFFFF), C(0xFFFFFF), C(0x979797), {C(0xFDFBFA), C(0xFDF3EB), C(0x000000), C(0xFBD6B8)},
         std::nullopt,
         {C(0xFDFBFA), C(0xFDF3EB), C(0xFBD6B8), C(0xFDFBFA), C(0xFDF3EB), C(0xFBD6B8), C(0xFCEBDC), C(0xFCDBC1),
          C(0xCEA27D), C(0xFFFFFF), C(0xFFFFFF), C(0xFEF9F0), C(0xFCDBC1), C(0xCEA27D)}},
        {tsTerminal, C(0xFFFFFF), C(0xFFFFFF), C(0x808080), {clBtnFace, clBtnFace, C(0x000000), clNone}, std::nullopt,
         {clBtnFace, clBtnFace, clNone, C(0xC0C0C0), C(0xC0C0C0), C(0x808080), clHighlight, clHighlight, C(0x808080),
          clBtnFace, clBtnFace, clBtnFace, clBtnFace, clHighlight}},
        {tsOffice2010Blue, C(0xFFFFFF), C(0xF1EFED), C(0xEDEDEC), {C(0xFDF6EF), C(0xF0DAC7), C(0x5B391E), C(0xC7B29F)},
         std::nullopt, Office2010Buttons(C(0xFDF6EF), C(0xF0DAC7), C(0xC7B29F))},
        {tsOffice2010Silver, C(0xFFFFFF), C(0xF1EFED), C(0xEDEDEC),
         {C(0xFFFFFF), C(0xEDE5E0), C(0x5B391E), C(0xD2CDC8)},
         std::nullopt, Office2010Buttons(C(0xFFFFFF), C(0xEDE5E0), C(0xD2CDC8))},
        {tsOffice2010Black, C(0xFFFFFF), C(0xF1EFED), C(0xEDEDEC), {C(0xBFBFBF), C(0x919191), C(0xD7D7D6), C(0x6D6D6D)},
         std::nullopt, Office2010Buttons(C(0xBFBFBF), C(0x919191), C(0xD7D7D6))},
    }};
    return rows;
}
// clang-format on

}  // namespace

std::optional<TDropDownStyleColors> DropDownStyleColors(TZEQStyle Style)
{
    for (const TRow& row : Rows()) {
        // The first row with the style wins, so a second row for the same style would never be
        // reached.
        if (row.Style != Style) continue;
        TDropDownStyleColors c;
        c.DropDownColor = row.DropDownColor;
        c.DropDownColorTo = row.DropDownColorTo;
        // Passed on still optional, so the caller can tell a missing border colour from clNone.
        c.DropDownBorderColor = row.Border;
        c.Header = row.Header;
        // For tsOffice2007Luna, whose row has nullopt here, the footer gets the header's four
        // colours.
        c.Footer = row.Footer.value_or(row.Header);
        c.Buttons = row.Buttons;
        return c;
    }
    // Reached when no row carries the style; no default preset is put in its place.
    return std::nullopt;
}

std::optional<TSelectionStyleColors> SelectionStyleColors(TSelectionColorStyle Style)
{
    switch (Style) {
    case scOffice2007:
        // The eight colours go by position, as in the other cases. This set fills all eight; the
        // two Windows sets end in two clNone entries.
        return TSelectionStyleColors{C(0xD7FFFD), C(0x58D4FC), C(0xC3D9DF), C(0x8DD7D3),
                                     C(0xCAF8FF), C(0xF4FEFF), C(0xB3F1FC), C(0x58D4FC)};
    case scWindowsVista:
        return TSelectionStyleColors{C(0xFDF8F1), C(0xFCEFD5), C(0xFCEDCB), C(0xFDDE99),
                                     C(0xFDF5E7), C(0xFDFBF6), clNone,      clNone};
    case scWindows7:
        return TSelectionStyleColors{C(0xFCEBDC), C(0xFCDBC1), C(0xE0C5AE), C(0xCEA27D),
                                     C(0xFDEADB), C(0xFDF4EB), clNone,      clNone};
    // Custom colours have no preset, so this leaves the switch for the nullopt below. Without a
    // default label, a compiler that warns about unhandled enumerators can point out a newly added
    // style.
    case scCustom: break;
    }
    return std::nullopt;
}

}  // namespace gw
