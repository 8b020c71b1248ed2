// The colour styles: every component style's colours for the pop-up, the bars and the bar
// buttons, typed from the design's tables; the tones of the arrow button; the selection styles.
#include "tests/dropdown/drop_down_fixture.h"

#include <array>

namespace gw::test {
namespace {

// Drives one drop-down, the fixture's dd, through its style setters and reads the colours back
// from its fields and getters. The first test walks the table below on a single object, passing
// through tsCustom before each row's style. The remaining tests check the starting colours, the
// two custom settings that leave colours alone, and where the tones of the arrow button end up.
// Colours are TColor numbers, with blue in the high byte and red in the low one, so 0x0000FF is
// red.
constexpr TColor None = clNone;
// Marks "left as it was" in the border column.
constexpr TColor Kept = TColor(0x123456);

// One expected result per style. Kept in PopupBorder means the style must not write the border at
// all, while None there means it must write clNone. The footer has its own columns because it can
// differ from the header: tsWindowsVista runs its gradient the other way round, and
// tsOffice2003Blue gives it another border. The font colour has one column, BarFont, that serves
// both bars.
struct StyleRow {
    TZEQStyle Style;
    TColor Popup, PopupTo, PopupBorder;
    TColor Bar, BarTo, BarFont, BarBorder;
    TColor Foot, FootTo, FootBorder;
    // Color, ColorTo, BorderColor, hot (2 + border), down (2 + border), disabled (2), checked (2 + border).
    std::array<TColor, 14> Buttons;
};

// The design's tables, row by row.
// clang-format off
const StyleRow Rows[] = {
    {tsOffice2003Blue, 0xFFFFFF, None, Kept,
     0xFCE1CB, 0xE0A57D, 0x000000, 0x000000, 0xFCE1CB, 0xE0A57D, 0x962D00,
     {0xFCE1CB, 0xE0A57D, None, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
      0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B}},
    {tsOffice2003Silver, 0xFFFFFF, None, Kept,
     0xECE2E1, 0xB39698, 0x000000, 0x947C7C, 0xECE2E1, 0xB39698, 0x947C7C,
     {0xECE2E1, 0xB39698, None, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
      0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B}},
    {tsOffice2003Olive, 0xFFFFFF, None, None,
     0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060, 0xCFF0EA, 0x8CC0B1, 0x588060,
     {0xCFF0EA, 0x8CC0B1, None, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
      0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B}},
    {tsOffice2003Classic, 0xF2F2F2, 0xF2F2F2, None,
     0x808080, 0x808080, 0xFFFFFF, 0x808080, 0x808080, 0x808080, 0x808080,
     {0xFFFFFF, 0xC9D1D5, None, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285,
      0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0x808080}},
    {tsOffice2007Luna, 0xF3E5DA, 0xF0DED0, None,
     0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, 0xFFEFE3, 0xFFD2AF, 0xFFD2AF,
     {0xFFEFE3, 0xFFDDC4, None, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
      0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B}},
    {tsOffice2007Obsidian, 0xFFFFFF, None, None,
     0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, 0xF2F1F0, 0xC9C2BD, 0x5C534C,
     {0xF2F1F0, 0xC9C2BD, None, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
      0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B}},
    {tsWindowsXP, 0xFFFFFF, None, Kept,
     0xFFFFFF, clBtnFace, 0x000000, 0x808080, 0xFFFFFF, clBtnFace, 0x808080,
     {0xFFFFFF, clBtnFace, None, 0xEFD3C6, 0xEFD3C6, clHighlight, TColor(0xFF000003),
      TColor(0xFF000003), clHighlight, 0xB6B6B6, 0xB6B6B6, 0xB9D8DC, 0xB9D8DC, 0x000000}},
    {tsWhidbey, 0xF5F9FA, 0xF5F9FA, None,
     0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0xEBEEEF, 0x7E9898, 0x962D00,
     {0xFFFFFF, 0xDFEDF0, None, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
      0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B}},
    {tsOffice2007Silver, 0xF8F4F1, 0xF0E8E3, None,
     0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, 0xF8F7F6, 0xE8E0DB, 0x74706F,
     {0xF9F8F8, 0xE4E2DF, None, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
      0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B}},
    {tsWindowsVista, 0xFFFFFF, 0xFFFFFF, 0x979797,
     0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA, 0xFFFAF0, 0xFFFDF9, 0xFCF2DA,
     {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0,
      0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A}},
    {tsWindows7, 0xFFFFFF, 0xFFFFFF, 0x979797,
     0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8,
     {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC,
      0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFCDBC1, 0xCEA27D}},
    {tsTerminal, 0xFFFFFF, 0xFFFFFF, 0x808080,
     clBtnFace, clBtnFace, 0x000000, None, clBtnFace, clBtnFace, None,
     {clBtnFace, clBtnFace, None, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight,
      clHighlight, 0x808080, clBtnFace, clBtnFace, clBtnFace, clBtnFace, clHighlight}},
    {tsOffice2010Blue, 0xFFFFFF, 0xF1EFED, 0xEDEDEC,
     0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F, 0xFDF6EF, 0xF0DAC7, 0xC7B29F,
     {0xFDF6EF, 0xF0DAC7, 0xC7B29F, 0x8AE3FD, None, 0x58CAF1, 0x6CD0FF,
      None, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, None, 0x4FA0CE}},
    {tsOffice2010Silver, 0xFFFFFF, 0xF1EFED, 0xEDEDEC,
     0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8, 0xFFFFFF, 0xEDE5E0, 0xD2CDC8,
     {0xFFFFFF, 0xEDE5E0, 0xD2CDC8, 0x8AE3FD, None, 0x58CAF1, 0x6CD0FF,
      None, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, None, 0x4FA0CE}},
    {tsOffice2010Black, 0xFFFFFF, 0xF1EFED, 0xEDEDEC,
     0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D, 0xBFBFBF, 0x919191, 0x6D6D6D,
     {0xBFBFBF, 0x919191, 0xD7D7D6, 0x8AE3FD, None, 0x58CAF1, 0x6CD0FF,
      None, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, None, 0x4FA0CE}},
};
// clang-format on

// The fourteen colours in the order the styles set them.
std::array<TColor, 14> ButtonColours(const TExtButtonAppearance& A)
{
    // The index is cast straight to TExtButtonColor, so the enum's values 0 to 13 must follow the
    // order given at StyleRow's Buttons: 2 is the normal border, 5 the hot border, 9 and 10 the
    // disabled pair. Reordering the enum without the table would compare the wrong colours.
    std::array<TColor, 14> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = A.Colors(TExtButtonColor(i));
    return r;
}

// All rows run on the same drop-down, so whatever a style leaves unwritten still shows what was
// there before it.
TEST_F(DropDownTest, EveryStyleColoursThePopUpItsBarsAndTheirButtons)
{
    // Guards against a row being lost from the table, which the loop alone would not notice.
    ASSERT_EQ(std::size(Rows), 15u) << "every style but tsCustom";
    for (const StyleRow& k : Rows) {
        // Planted before the style is set, on every pass, because the border otherwise still holds
        // the previous row's colour. A style that leaves the border alone then reads back
        // 0x123456, and one that clears it reads back clNone.
        dd->DropDownBorderColor = Kept;
        Integer buttonChanges = 0;
        // The handlers hold references to counters that live for one pass of the loop, so they are
        // taken off again at its end.
        dd->ButtonAppearance()->OnChange = [&](TObject*) { ++buttonChanges; };
        Integer barChanges = 0;
        dd->DropDownHeader()->OnChange = [&](TObject*) { ++barChanges; };
        // tsCustom stores itself and touches no colour, so the planted border survives it and each
        // row's style is set from the same stored value, not from the row before. Both calls come
        // after the handlers are in place and so are counted.
        dd->SetComponentStyle(tsCustom);
        dd->SetComponentStyle(k.Style);
        // Printed with a failure to tell which row it came from.
        const int style = int(k.Style);
        EXPECT_EQ(dd->GetComponentStyle(), k.Style);
        EXPECT_EQ(dd->DropDownColor, k.Popup) << style;
        EXPECT_EQ(dd->DropDownColorTo(), k.PopupTo) << style;
        EXPECT_EQ(dd->DropDownBorderColor, k.PopupBorder) << style;
        const TBandAppearance& head = *dd->DropDownHeader();
        // The outer parentheses are needed: without them the macro would split its arguments at
        // the commas inside the braces.
        EXPECT_EQ((std::array<TColor, 4>{head.Color, head.ColorTo, head.Font()->Color(), head.BorderColor}),
                  (std::array<TColor, 4>{k.Bar, k.BarTo, k.BarFont, k.BarBorder}))
            << style;
        const TBandAppearance& foot = *dd->DropDownFooter();
        // The font is compared with BarFont, the header's column, since both bars share it.
        EXPECT_EQ((std::array<TColor, 4>{foot.Color, foot.ColorTo, foot.Font()->Color(), foot.BorderColor}),
                  (std::array<TColor, 4>{k.Foot, k.FootTo, k.BarFont, k.FootBorder}))
            << style;
        EXPECT_EQ(ButtonColours(*dd->ButtonAppearance()), k.Buttons) << style;
        // Only that some event arrived is required; how many a style raises is left open.
        EXPECT_GT(buttonChanges, 0) << style << ": the buttons' colours go through their setters";
        EXPECT_EQ(barChanges, 0) << style << ": the bars' fields are written without their event";
        dd->ButtonAppearance()->OnChange = nullptr;
        dd->DropDownHeader()->OnChange = nullptr;
    }
}

// The colours expected first are those of the table's tsOffice2007Luna row and of scOffice2007 in
// the next test, so a change to either must be made here too.
TEST_F(DropDownTest, ANewDropDownHasTheLunaColoursAndCustomChangesOnlyTheStoredStyle)
{
    EXPECT_EQ(dd->GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(dd->DropDownColor, TColor(0xF3E5DA));
    EXPECT_EQ(dd->DropDownColorTo(), TColor(0xF0DED0));
    EXPECT_EQ(dd->DropDownBorderColor, clNone);
    EXPECT_EQ(dd->DropDownHeader()->Color, TColor(0xFFEFE3));
    EXPECT_EQ(dd->DropDownHeader()->ColorTo, TColor(0xFFD2AF));
    EXPECT_EQ(dd->DropDownHeader()->Font()->Color(), TColor(0x723708));
    EXPECT_EQ(dd->SelectionColorStyle(), scOffice2007);
    EXPECT_EQ(dd->SelectionColor, TColor(0xD7FFFD));
    EXPECT_EQ(dd->SelectionColorTo, TColor(0x58D4FC));

    // Windows 7 differs from the starting colours in both values checked afterwards: the border is
    // 0x979797 against clNone, the header 0xFDFBFA against 0xFFEFE3. If tsCustom cleared the
    // colours or went back to the Luna ones, it would show.
    dd->SetComponentStyle(tsWindows7);
    dd->SetComponentStyle(tsCustom);
    EXPECT_EQ(dd->GetComponentStyle(), tsCustom);
    EXPECT_EQ(dd->DropDownBorderColor, TColor(0x979797)) << "the previous style's colours stay";
    EXPECT_EQ(dd->DropDownHeader()->Color, TColor(0xFDFBFA));
}

TEST_F(DropDownTest, SelectionStylesSetTheirTwoColoursAndCustomKeepsThoseSetByHand)
{
    struct Case {
        TSelectionColorStyle Style;
        TColor From, To;
    };
    const Case cases[] = {
        {scOffice2007, 0xD7FFFD, 0x58D4FC}, {scWindowsVista, 0xFDF8F1, 0xFCEFD5}, {scWindows7, 0xFCEBDC, 0xFCDBC1}};
    // The three pairs are all different, so a style that wrote nothing would be caught by the pair
    // left from the one before.
    for (const Case& k : cases) {
        dd->SetSelectionColorStyle(k.Style);
        EXPECT_EQ(dd->SelectionColorStyle(), k.Style);
        EXPECT_EQ((std::pair{dd->SelectionColor, dd->SelectionColorTo}), (std::pair{k.From, k.To})) << int(k.Style);
    }
    // Pure green and pure red belong to none of the three styles above, so finding them after
    // scCustom shows that it wrote neither colour.
    dd->SelectionColor = TColor(0x00FF00);
    dd->SelectionColorTo = TColor(0x0000FF);
    dd->SetSelectionColorStyle(scCustom);
    EXPECT_EQ((std::pair{dd->SelectionColor, dd->SelectionColorTo}), (std::pair{TColor(0x00FF00), TColor(0x0000FF)}));
}

TEST_F(DropDownTest, TonesColourTheArrowAndTheBorder)
{
    // All twelve values differ, so each one found later names its source. The first colour of
    // Background, Hover and Selected becomes the button's normal, hot and down colour (0x101010,
    // 0x404040, 0x707070), and Background's second, 0x202020, becomes the border.
    TColorTones tones;
    tones.Background = {TColor(0x101010), TColor(0x202020), TColor(0x303030)};
    tones.Hover = {TColor(0x404040), TColor(0x505050), TColor(0x606060)};
    tones.Selected = {TColor(0x707070), TColor(0x808080), TColor(0x909090)};
    tones.Disabled = {TColor(0xA0A0A0), TColor(0xB0B0B0), TColor(0xC0C0C0)};
    dd->SetColorTones(tones);
    const TDropDownEditButton& b = *dd->Button();
    EXPECT_EQ(b.ButtonColor, TColor(0x101010));
    EXPECT_EQ(b.ButtonColorHot, TColor(0x404040));
    EXPECT_EQ(b.ButtonColorDown, TColor(0x707070));
    EXPECT_EQ(b.ButtonBorderColor, TColor(0x202020));
    EXPECT_EQ(b.ButtonTextColor, clNone) << "the other tones are not used";
    // The control's own border takes the same tone as the button's, so the two match.
    EXPECT_EQ(dd->BorderColor(), TColor(0x202020));
}

}  // namespace
}  // namespace gw::test
