// The colour picker's panels: the cube's cells, hexagons, hit test and hint; the palette's layout,
// outlines, colour selection and keys; the spectrum's picture, swatches and choice.
#include "dropdown/color_box_selector.h"
#include "dropdown/color_cube_panel.h"
#include "dropdown/color_hue_panel.h"

#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/resources.h"
#include "platform/ui/forms.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Lays out, paints and operates three colour panels and compares their geometry, colours and
// events with fixed numbers. The fixture shows one form, and Make puts a panel on it that goes
// when TearDown deletes the form. Painting is checked through the calls a recording canvas
// collects, so the order of the strokes counts as well as their place. Mouse tests log the select
// and hide callbacks to prove their order. The last test needs no form: it holds the spectrum
// bitmap against colours that Python computes.
class ColorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(50, 50, 400, 300);
        form->Show();
    }
    void TearDown() override { delete form; }
    template <class T>
    T* Make()
    {
        auto* p = new T(form);
        p->SetParent(form);
        // Lets the panel handle the messages of its creation before the test measures or clicks
        // it.
        h.ProcessMessages();
        return p;
    }

    THarness h;
    TForm* form = nullptr;
};

TEST_F(ColorPanelTest, CubeCentresFollowTheRowRuleAndTheListedFirstCentres)
{
    auto* cube = Make<TExtColorCubePanel>();
    // The first centre of each row as listed, and its cell count.
    const TPoint first[13] = {{55, 20}, {49, 30}, {43, 40}, {37, 50}, {31, 60},  {25, 70}, {19, 80},
                              {25, 90}, {31, 100}, {37, 110}, {43, 120}, {49, 130}, {55, 140}};
    // The counts add up to 127: 57 in the six rows above the middle, 13 in it and 57 below.
    const Integer cells[13] = {7, 8, 9, 10, 11, 12, 13, 12, 11, 10, 9, 8, 7};
    // Cells are numbered from 1 and the numbering runs on from row to row; it does not restart.
    Integer n = 1;
    for (Integer row = 0; row < 13; ++row)
        for (Integer i = 0; i < cells[row]; ++i, ++n) {
            // Neighbours lie 12 apart, and each row is shifted by half of that against the next.
            // Cell 64 follows the 57 cells of the upper rows, so it is the seventh of its row: 19
            // + 12 * 6 = 91, at height 80.
            EXPECT_EQ(cube->Cell(n).Center.X, first[row].X + 12 * i) << "cell " << n;
            EXPECT_EQ(cube->Cell(n).Center.Y, first[row].Y) << "cell " << n;
        }
    // The counter ends one past the last cell, so 128 stands for 127 cells checked.
    EXPECT_EQ(n, 128);
    EXPECT_EQ(cube->Cell(1).Color, TColor(0x663300));
    EXPECT_EQ(cube->Cell(64).Color, clWhite) << "white is the centre cell";
    EXPECT_EQ(cube->Cell(127).Color, TColor(0x2100A5));
    cube->SetSelectedColor(clWhite);
    EXPECT_EQ(cube->SelectedIndex(), 64);
    cube->SetSelectedColor(TColor(0x123456));
    EXPECT_EQ(cube->SelectedIndex(), -1);
    EXPECT_EQ(cube->SelectedColor(), TColor(0x123456)) << "a colour no cell has is still stored";
}

TEST_F(ColorPanelTest, CubeHitTestTakesTheFirstCellWithinTheHalfWidth)
{
    auto* cube = Make<TExtColorCubePanel>();
    struct Case {
        const char* Name;
        TPoint P;
        Integer Cell;
    };
    // A cell takes points up to and including 6 from its centre. The point 61 is 6 from both 55
    // and 67, so the lower number wins; 62 is 7 from the first centre and falls to the second.
    for (const Case& c : {Case{"a centre", {55, 20}, 1}, Case{"6 right", {61, 20}, 1},
                          Case{"halfway between 1 and 2", {61, 20}, 1}, Case{"7 right", {62, 20}, 2},
                          Case{"7 above row 1", {55, 13}, -1}, Case{"6 above row 1", {55, 14}, 1},
                          Case{"far away", {170, 150}, -1}, Case{"the centre cell", {91, 80}, 64}}) {
        EXPECT_EQ(cube->CellAtPos(c.P.X, c.P.Y), c.Cell) << c.Name;
    }
}

TEST_F(ColorPanelTest, CubeHoverShowsTheComponentsAndAPressSelects)
{
    auto* cube = Make<TExtColorCubePanel>();
    cube->ResetForDropDown();
    EXPECT_EQ(cube->Width(), 182);
    EXPECT_EQ(cube->Height(), 160);
    // The hint reads the bytes from the low end: 0x00 is red 0, 0x33 is green 51 and 0x66 is blue
    // 102.
    EXPECT_EQ(TExtColorCubePanel::RGBHint(TColor(0x663300)), u"Red: 0,  Green: 51,  Blue: 102");
    std::vector<std::string> log;
    cube->OnSelect = [&](TObject*) { log.push_back("select"); };
    cube->FOnShouldHide = [&](TObject*) { log.push_back("should hide"); };
    h.MoveTo(cube, {55, 20});
    EXPECT_EQ(cube->HotIndex(), 1);
    EXPECT_EQ(cube->Hint, u"Red: 0,  Green: 51,  Blue: 102");
    h.MoveTo(cube, {170, 150});
    // The hint and the hot mark part ways here: leaving the cells clears the text but not the
    // index, so HotIndex alone does not tell that the mouse is over a cell.
    EXPECT_EQ(cube->Hint, u"") << "over no cell the hint empties";
    EXPECT_EQ(cube->HotIndex(), 1) << "the hot mark stays";
    h.Click(cube, {91, 80});
    EXPECT_EQ(cube->SelectedIndex(), 64);
    EXPECT_EQ(cube->SelectedColor(), clWhite);
    // The selection is reported before the request to hide, so the owner knows of the colour by
    // the time it closes anything.
    EXPECT_EQ(log, (std::vector<std::string>{"select", "should hide"}));
}

TEST_F(ColorPanelTest, CubeCellsAreHexagonsMarkedRedWhenHotAndBlackWhenSelected)
{
    auto* cube = Make<TExtColorCubePanel>();
    cube->ResetForDropDown();
    h.MoveTo(cube, {55, 20});
    // The same cell is made hot and selected, so one call to DrawCell has to paint both marks.
    cube->SetSelectedColor(TColor(0x663300));
    TRecordingCanvas c;
    cube->DrawCell(c, 1);
    std::vector<std::string> polygons;
    for (const TCanvasCall& k : c.Calls())
        if (k.Name == "Polygon") polygons.push_back(k.ToString() + " pen " + std::to_string(uint32_t(k.PenColor)));
    // The polygons stand in paint order: the cell in its own colour, the red hot frame with a
    // white one inside it, then the black selected frame with its white one. The black frame has
    // the same points as the red, so a cell that is both ends up black.
    EXPECT_EQ(polygons, (std::vector<std::string>{
                            "Polygon(55,14,61,17,61,23,55,26,49,23,49,17) pen " + std::to_string(0x663300),
                            "Polygon(55,14,60,17,60,23,55,26,50,23,50,17) pen " + std::to_string(0x0000FF),
                            "Polygon(55,16,59,18,59,22,55,24,51,22,51,18) pen " + std::to_string(0xFFFFFF),
                            "Polygon(55,14,60,17,60,23,55,26,50,23,50,17) pen 0",
                            "Polygon(55,16,59,18,59,22,55,24,51,22,51,18) pen " + std::to_string(0xFFFFFF)}));
    // The calls of cell 1 must go first, or the check for an empty list below could not pass.
    c.ClearCalls();
    cube->DrawCell(c, 0);
    cube->DrawCell(c, 128);
    EXPECT_TRUE(c.Calls().empty()) << "numbers outside 1 to 127 draw nothing";
}

TEST_F(ColorPanelTest, ThePaletteIsTenThemeColoursOverFiveStrips)
{
    auto* pal = Make<TCustomColorSelector>();
    pal->FillDefaultColors();
    pal->ArrangeItems();
    EXPECT_EQ(pal->Items()->Count(), 60);
    // A column is 12 wide with a gap of 4, so the tenth runs from 4 + 9 * 16 = 148 to 160, and 5
    // more remain on the right.
    EXPECT_EQ(pal->Width(), 165);
    // The strips start at 20 and their five touching rows of 12 end at 80, with 4 left below.
    EXPECT_EQ(pal->Height(), 84);
    EXPECT_EQ(pal->GetItemRect(0), Rect(4, 4, 16, 16));
    EXPECT_EQ(pal->GetItemRect(1), Rect(20, 4, 32, 16)) << "the column gap between boxes";
    EXPECT_EQ(pal->GetItemRect(10), Rect(4, 20, 16, 32)) << "a gap below the stand-alone row";
    EXPECT_EQ(pal->GetItemRect(20), Rect(4, 32, 16, 44)) << "strip boxes touch";
    // Index 60 is one past the last box; it gives a rectangle of -1s, which callers can tell from
    // a real place.
    EXPECT_EQ(pal->GetItemRect(60), Rect(-1, -1, -1, -1));
    pal->SetSelectedColor(TColor(0x7F7F7F));
    EXPECT_EQ(pal->ItemIndex(), 11) << "the first box with the colour, not 50";
    pal->SetSelectedColor(TColor(0x123456));
    EXPECT_EQ(pal->ItemIndex(), -1) << "no box has it: no selection";
    pal->Items()->Clear();
    pal->ArrangeItems();
    // With no boxes to measure, the layout falls back to a size of 100 by 50 instead of shrinking
    // to its margins.
    EXPECT_EQ(pal->Width(), 100);
    EXPECT_EQ(pal->Height(), 50);
}

TEST_F(ColorPanelTest, UnmarkedBoxesAreOutlinedByTheirPlaceInTheStrip)
{
    auto* pal = Make<TCustomColorSelector>();
    pal->FillDefaultColors();
    pal->ArrangeItems();
    struct Case {
        Integer Index;
        const char* Name;
        std::vector<std::string> Lines;
    };
    // Boxes in a strip touch, so each draws only the edges that belong to the strip's outline: the
    // top one leaves its bottom open, the middle one has sides only, and the bottom one closes the
    // strip. Its right side runs to 81 because a line leaves out its end point, and the corner at
    // 80 has to be covered.
    const Case cases[] = {
        {0, "stand-alone", {"Polyline(4,16,4,4,16,4,16,16,4,16)"}},
        {10, "top", {"Polyline(4,32,4,20,16,20,16,32)"}},
        {20, "middle", {"MoveTo(4,32)", "LineTo(4,44)", "MoveTo(16,32)", "LineTo(16,44)"}},
        {50, "bottom", {"MoveTo(4,68)", "LineTo(4,80)", "LineTo(16,80)", "MoveTo(16,68)", "LineTo(16,81)"}},
    };
    for (const Case& c : cases) {
        TRecordingCanvas rc;
        pal->DrawItem(c.Index, rc);
        std::vector<std::string> lines;
        // The rectangle is the box's fill; what remains is the outline under test.
        for (const TCanvasCall& k : rc.Calls())
            if (k.Name != "Rectangle") {
                lines.push_back(k.ToString());
                EXPECT_EQ(k.PenColor, TColor(0xC5C5C5)) << c.Name;
            }
        EXPECT_EQ(lines, c.Lines) << c.Name;
    }
    pal->SetItemIndex(20);
    TRecordingCanvas rc;
    pal->DrawItem(20, rc);
    std::vector<std::string> marks;
    for (const TCanvasCall& k : rc.Calls()) marks.push_back(k.ToString() + " " + std::to_string(uint32_t(k.PenColor)));
    // A marked box has no outline calls at all: the frames replace them, the outer one on the
    // box's edge and the inner one a pixel further in.
    EXPECT_EQ(marks, (std::vector<std::string>{"Rectangle(4,32,16,44) " + std::to_string(0xD8D8D8),
                                               "Rectangle(4,32,16,44) " + std::to_string(0x0000FF),
                                               "Rectangle(5,33,15,43) " + std::to_string(0x94E2FF)}))
        << "a selected box: its fill, then the outer and inner frames";
}

TEST_F(ColorPanelTest, PaletteKeysStepByBoxesAndRows)
{
    auto* pal = Make<TCustomColorSelector>();
    pal->FillDefaultColors();
    pal->ArrangeItems();
    struct Case {
        const char* Name;
        Integer From;
        Word Key;
        bool EditorEnabled, Open;
        Integer Expected;
    };
    // With the palette open, Up and Down move by a row of ten, and a step that would leave the
    // palette is dropped: 55 + 10 is past 59, so 55 stays. Closed, they move by one box. Left does
    // nothing while the editor is enabled and the palette closed. With nothing selected, Up goes
    // to the first box but Left leaves -1.
    const Case cases[] = {
        {"Down open", 5, VK_DOWN, false, true, 15},     {"Down from 55", 55, VK_DOWN, false, true, 55},
        {"Up from none", -1, VK_UP, false, true, 0},    {"Up open", 15, VK_UP, false, true, 5},
        {"Up from 3", 3, VK_UP, false, true, 3},        {"Down closed", 5, VK_DOWN, true, false, 6},
        {"Up closed", 5, VK_UP, true, false, 4},        {"Left, editor on, closed", 5, VK_LEFT, true, false, 5},
        {"Left, editor off", 5, VK_LEFT, false, false, 4}, {"Right open", 5, VK_RIGHT, true, true, 6},
        {"Home", 33, VK_HOME, false, true, 0},          {"Page Down", 3, VK_NEXT, false, true, 59},
        {"Page Up", 33, VK_PRIOR, false, false, 0},     {"End", 3, VK_END, true, false, 59},
        {"Tab is not a palette key", 5, VK_TAB, false, true, 5},
        {"Previous from none", -1, VK_LEFT, false, true, -1},
    };
    for (const Case& c : cases) {
        pal->SetItemIndex(c.From);
        pal->HandleKey(c.Key, c.EditorEnabled, c.Open);
        EXPECT_EQ(pal->ItemIndex(), c.Expected) << c.Name;
    }
    // A column count below 1 lays the boxes out in one column: a row is one box.
    for (const Integer columns : {0, -3}) {
        // The row step must follow the same one-column rule as the layout: a step of 0 would leave
        // Down stuck on 5, and -3 would send it backwards.
        pal->SetColumns(columns);
        EXPECT_EQ(pal->GetItemRect(1).Left, pal->GetItemRect(0).Left) << columns << ": one column";
        pal->SetItemIndex(5);
        pal->HandleKey(VK_DOWN, false, true);
        EXPECT_EQ(pal->ItemIndex(), 6) << columns << ": Down open";
        // Two steps, so the selection passes its starting box: 6 - 1 - 1 = 4.
        pal->HandleKey(VK_UP, false, true);
        pal->HandleKey(VK_UP, false, true);
        EXPECT_EQ(pal->ItemIndex(), 4) << columns << ": Up open";
    }
    pal->SetColumns(10);
    pal->SetEnabled(false);
    // Setting the index from code still works on a disabled panel: it was 4 before, so the 5
    // expected below comes from this call and Right adds nothing to it.
    pal->SetItemIndex(5);
    pal->HandleKey(VK_RIGHT, false, true);
    EXPECT_EQ(pal->ItemIndex(), 5) << "a disabled panel takes no keys";
}

TEST_F(ColorPanelTest, AStyleResetsTheBoxBordersAndCustomKeepsThem)
{
    auto* pal = Make<TCustomColorSelector>();
    pal->ColorBoxAppearance()->BorderColor = TColor(0x010101);
    pal->SetItemColorStyle(scCustom);
    EXPECT_EQ(pal->ColorBoxAppearance()->BorderColor, TColor(0x010101));
    // A named style writes over a border colour set by hand, so own colours have to be set after
    // it or kept under scCustom.
    pal->SetItemColorStyle(scWindows7);
    EXPECT_EQ(pal->ColorBoxAppearance()->BorderColor, TColor(0xC5C5C5));
    EXPECT_EQ(pal->ColorBoxAppearance()->OuterBorderColorSelected, TColor(0x0000FF));
}

TEST_F(ColorPanelTest, TheSpectrumReadsThePaintedPixelAndAPressTakesTheOneUnderIt)
{
    // Checked before the panel is made, so a resource that is not linked in shows as such and not
    // as wrong pixels further down.
    ASSERT_NE(FindResource(u"ZEQ_SPECTRUM", u"BITMAP"), nullptr);
    ASSERT_NE(FindResource(u"ZEQ_POINTER", u"CURSOR"), nullptr);
    auto* sp = Make<TExtColorSpectrumPanel>();
    EXPECT_EQ(sp->Width(), 150);
    EXPECT_EQ(sp->Height(), 174);
    // The image is 128 by 128, the size of the bitmap, so a position in it is the bitmap's column
    // and row without scaling.
    EXPECT_EQ(sp->SpectrumImage()->BoundsRect(), Rect(11, 10, 139, 138));
    EXPECT_EQ(sp->SelectedRect(), Rect(10, 146, 73, 166));
    // The two swatches are both 63 by 20 and lie side by side, 4 apart.
    EXPECT_EQ(sp->HotRect(), Rect(77, 146, 140, 166));
    EXPECT_EQ(sp->SpectrumImage()->Cursor(), crSpectrumPointer);
    EXPECT_NE(Screen->Cursors(54), 0) << "the pointer is registered as cursor 54";
    std::vector<std::string> log;
    sp->OnSelect = [&](TObject*) { log.push_back("select"); };
    sp->FOnShouldHide = [&](TObject*) { log.push_back("should hide"); };
    // A press with no move before it (a touch, say; the harness's click would move first) takes
    // the colour under it, wherever the last move was.
    h.MoveTo(sp->SpectrumImage(), {0, 127});
    // Column 0 is hue 0, so only the lightness varies. Row 64 has lightness 1 - 64 / 127 = 0.496,
    // and red is twice that times 255, which rounds to 253, with green and blue at 0.
    const struct {
        Integer Y;
        uint32_t Colour;
    } presses[] = {{0, uint32_t(clWhite)}, {127, uint32_t(clBlack)}, {64, 253u}};
    for (const auto& p : presses) {
        // Calls the handler itself with x = 0, so no move updates the hot colour first. A press
        // that took the colour last hovered would give black for the first row, as the mouse was
        // left at 127.
        sp->SpectrumImage()->OnMouseDown(sp->SpectrumImage(), mbLeft, 0, 0, p.Y);
        EXPECT_EQ(uint32_t(sp->SelectedColor), p.Colour) << p.Y;
        EXPECT_EQ(uint32_t(sp->HotColor()), p.Colour) << p.Y;
    }
    h.MoveTo(sp->SpectrumImage(), {0, 0});
    EXPECT_EQ(sp->HotColor(), clWhite) << "the top row is white";
    h.MoveTo(sp->SpectrumImage(), {0, 127});
    EXPECT_EQ(sp->HotColor(), clBlack) << "the bottom row is black";
    h.MoveTo(sp->SpectrumImage(), {0, 64});
    const TColor red = sp->HotColor();
    EXPECT_EQ(uint32_t(red), 253u) << "the middle of the first column is (almost full) red";
    h.Click(sp->SpectrumImage(), {0, 64});
    EXPECT_EQ(sp->SelectedColor, red);
    // The three direct presses and the click give one select each. The request to hide appears
    // only with the full click, so pressing alone does not ask for it.
    EXPECT_EQ(log, (std::vector<std::string>{"select", "select", "select", "select", "should hide"}));
}

TEST(SpectrumPicture, EverySampledPixelIsTheHueAndLightnessColorsysGives)
{
    TBitmap spectrum;
    spectrum.LoadFromResourceName(u"ZEQ_SPECTRUM");
    // The size has to hold before the loop reads pixels by position, so a mismatch ends the test
    // here.
    ASSERT_EQ(spectrum.Width(), 128);
    ASSERT_EQ(spectrum.Height(), 128);
    EXPECT_EQ(spectrum.PixelFormat(), pf24bit);
    // Hue by column (x / 128), lightness by row (1 - y / 127), full saturation.
    std::string ours;
    // The steps of 9 and 7 give 15 rows of 19 columns, 285 pixels. The script below must use the
    // same steps and order, as the two outputs are compared as one text.
    for (Integer y = 0; y < 128; y += 9)
        for (Integer x = 0; x < 128; x += 7) {
            const uint32_t c = uint32_t(spectrum.Canvas()->Pixels(x, y));
            // Written as red, green, blue, from the low byte up, which is the order the script
            // prints.
            ours += std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(c & 0xFF) + " " +
                    std::to_string((c >> 8) & 0xFF) + " " + std::to_string((c >> 16) & 0xFF) + "\n";
        }
    // The function takes hue, lightness and saturation in that order. Hue is divided by 128, so
    // the last column stops short of a full turn, while lightness is divided by 127, so the rows
    // reach from white to black.
    const std::string theirs = runCommand(
        "/usr/bin/python3 -c \"import colorsys\n"
        "for y in range(0, 128, 9):\n"
        "    for x in range(0, 128, 7):\n"
        "        r, g, b = colorsys.hls_to_rgb(x / 128, 1 - y / 127, 1.0)\n"
        "        print(f'{x},{y} {round(r * 255)} {round(g * 255)} {round(b * 255)}')\"");
    EXPECT_EQ(ours, theirs);
}

}  // namespace
}  // namespace gw::test
