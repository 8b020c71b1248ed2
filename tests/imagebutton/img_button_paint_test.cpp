// The image button's painting: presets, gradient, hot-track blend and the face of each style.
#include "imagebutton/img_button_paint.h"
#include "imagebutton/img_color_presets.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <ostream>
#include <set>

namespace gw {
namespace {

using Log = std::vector<std::string>;

// --- presets ---------------------------------------------------------------------------------

struct PresetCase {
    // A plain Integer, because the table also holds values that are no preset, such as 128 +
    // lcsRed.
    Integer Style;
    // The colours stand in the order of the function's output parameters. They all have the same
    // type, so the compiler would not notice two of them swapped.
    TColor Face, Light, Shadow, WhenDown, HotTrack, Font;
    bool Flat, Modern, Quicken;
};

// Googletest finds this by argument-dependent lookup and prints the style for a failing row
// instead of the bytes of the struct.
void PrintTo(const PresetCase& c, std::ostream* os) { *os << "style " << c.Style; }

class ImgColorPresets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(ImgColorPresets, FillEveryOutput)
{
    const PresetCase& e = GetParam();
    // Each colour starts with a different value and each flag with true, so an output the function
    // leaves alone can be told from one it sets. The rows without a preset expect 1 to 5 back, but
    // a black font and three cleared flags.
    TColor face = 1, light = 2, shadow = 3, down = 4, hot = 5, font = 6;
    bool flat = true, modern = true, quicken = true;
    GetImgColorStylePreset(e.Style, face, light, shadow, down, hot, font, flat, modern, quicken);
    EXPECT_EQ(face, e.Face);
    EXPECT_EQ(light, e.Light);
    EXPECT_EQ(shadow, e.Shadow);
    EXPECT_EQ(down, e.WhenDown);
    EXPECT_EQ(hot, e.HotTrack);
    EXPECT_EQ(font, e.Font);
    EXPECT_EQ(flat, e.Flat);
    EXPECT_EQ(modern, e.Modern);
    EXPECT_EQ(quicken, e.Quicken);
}

// The colours are written as blue, green, red from the high byte down: 0x0000FF is pure red, and
// 0x00C0C0 mixes red and green to a dark yellow.
INSTANTIATE_TEST_SUITE_P(
    Table, ImgColorPresets,
    ::testing::Values(
        // No preset: the colours stay as they were, the rest is reset.
        PresetCase{lcsCustom, 1, 2, 3, 4, 5, clBlack, false, false, false},
        PresetCase{lcsGold, 0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, clBlack, false, true, false},
        PresetCase{lcsChrome, 0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, clBlack, false, true, false},
        PresetCase{lcsBlue, 0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, clBlack, false, true, false},
        PresetCase{lcsRed, 0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, clBlack, false, true, false},
        PresetCase{lcsUltraFlat1, clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, clBlack, true, false, false},
        PresetCase{lcsUltraFlat2, clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, clBlack, true, false, false},
        PresetCase{lcsUltraFlatXP, 0xD1D8DB, 0xB59284, 0xB59285, 0xB59285, 0xD2BDB6, clBlack, true, false, false},
        PresetCase{lcsAqua, 0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, clBlack, false, true, false},
        PresetCase{lcsDefault, clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, clBlack, false, false, false},
        PresetCase{lcsQuicken, 0x603000, 0xC0C0C0, 0xC0C0C0, 0xAD6529, 0xCEAE9C, 0xFFFFFF, false, false, true},
        // The value is taken modulo 128; beyond the last preset nothing is filled in.
        PresetCase{128 + lcsRed, 0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, clBlack, false, true, false},
        PresetCase{lcsQuicken + 1, 1, 2, 3, 4, 5, clBlack, false, false, false},
        PresetCase{127, 1, 2, 3, 4, 5, clBlack, false, false, false}));

// --- gradient and blend ---------------------------------------------------------------------------

TEST(ImgGradient, ThirtyOneRowsGiveTwoRowBandsAndAnEmptyLastBand)
{
    TRecordingCanvas c;
    // A style the gradient does not use itself, so that the last check can tell that the caller's
    // pen was put back.
    c.Pen()->SetStyle(psDot);
    DrawImgGradient(c, clBlack, clWhite, 5, 10, 20, 41);
    // The number of bands is always 32, whatever the height. Here the bands start 31 / 31 = 1 row
    // apart and are one row taller than that, so each is partly painted over by the next and no
    // gap can show between them.
    ASSERT_EQ(c.Calls().size(), 32u);
    EXPECT_EQ(c.Calls()[0].ToString(), "FillRect(5,10,20,12)");
    EXPECT_EQ(c.Calls()[0].BrushColor, clBlack);
    EXPECT_EQ(c.Calls()[1].ToString(), "FillRect(5,11,20,13)");
    EXPECT_EQ(c.Calls()[1].BrushColor, 0x080808);  // 255 / 31 = 8.2, truncated
    EXPECT_EQ(c.Calls()[30].ToString(), "FillRect(5,40,20,41)");  // clipped at the bottom
    // 30 x 255 / 31 = 246.8, truncated to 246 = 0xF6. The band that would reach full white is the
    // empty one after it.
    EXPECT_EQ(c.Calls()[30].BrushColor, 0xF6F6F6);
    EXPECT_EQ(c.Calls()[31].ToString(), "FillRect(5,41,20,41)");  // the 32nd band covers nothing
    // The pen is off during the fills, so no outline can be drawn round a band.
    for (const TCanvasCall& call : c.Calls()) EXPECT_EQ(call.PenStyle, psClear);
    EXPECT_EQ(c.Pen()->Style(), psDot);
}

TEST(ImgGradient, ZeroRowsPaintNothing)
{
    // A real bitmap instead of the recording canvas: what matters is that no pixel changes, not
    // whether fills with empty rectangles are called.
    TBitmap bmp(10, 10);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(Rect(0, 0, 10, 10));
    DrawImgGradient(*bmp.Canvas(), clRed, clBlue, 0, 4, 10, 4);
    for (Integer y = 0; y < 10; ++y)
        for (Integer x = 0; x < 10; ++x) ASSERT_EQ(bmp.PixelColor(x, y), clWhite) << x << "," << y;
}

TEST(ImgGradient, TallSpansUseTallerBandsAndSystemColoursAsRgb)
{
    TRecordingCanvas c;
    DrawImgGradient(c, clBtnFace, clBtnFace, 0, 0, 4, 93);  // 93 / 31 + 1 = 4 rows a band
    EXPECT_EQ(c.Calls()[0].ToString(), "FillRect(0,0,4,4)");
    // The bands start 93 / 31 = 3 rows apart but are 4 rows high, so this one covers the last row
    // of the band before it.
    EXPECT_EQ(c.Calls()[1].ToString(), "FillRect(0,3,4,7)");
    // A system colour is an index and not a mix of channels, so it has to be resolved before it
    // can be graded. With the same colour at both ends, the first band must be exactly the
    // resolved one.
    EXPECT_EQ(c.Calls()[0].BrushColor, ColorToRGB(clBtnFace));
}

struct BlendCase {
    // Step counts eighths of the way from Color to Hot: 0 gives Color alone, 4 the middle and 8
    // Hot alone.
    TColor Color, Hot;
    Integer Step;
    TColor Expected;
};

TEST(ImgBlendHotTrackColor, Table)
{
    // The row with step 1, channel by channel: blue 237 x 0.875 + 0 = 207.4, which is 0xCF; green
    // 247 x 0.875 + 31.9 = 248.0, which is 0xF8; red 248 x 0.875 + 31.9 = 248.9, which is 0xF8 as
    // well. Rounding instead of truncating would change the red.
    const BlendCase cases[] = {
        {clBlack, clWhite, 4, 0x7F7F7F},  // 127.5 truncated
        {clBlack, clWhite, 0, clBlack},
        {clBlack, clWhite, 8, clWhite},
        {0xEDF7F8, clYellow, 8, clYellow},
        {0xEDF7F8, clYellow, 1, 0xCFF8F8},  // 0.875 x channel + 0.125 x hot, truncated
        {clBtnFace, clBtnFace, 3, ColorToRGB(clBtnFace)},
    };
    for (const BlendCase& c : cases)
        EXPECT_EQ(BlendHotTrackColor(c.Color, c.Hot, c.Step), c.Expected) << std::hex << c.Color << " step " << c.Step;
}

// --- faces ---------------------------------------------------------------------------------------

// A strip of images of Size x Size, image i filled with Colors[i] except a white bottom-left
// pixel (the transparent colour) .
std::unique_ptr<TBitmap> Strip(std::initializer_list<TColor> Colors, Integer Size = 10)
{
    // The images stand side by side, so image i begins at column i x Size, and the bitmap is as
    // wide as all of them together.
    auto bmp = std::make_unique<TBitmap>(Integer(Colors.size()) * Size, Size);
    Integer x = 0;
    for (TColor c : Colors) {
        bmp->Canvas()->Brush()->SetColor(c);
        bmp->Canvas()->FillRect(Bounds(x, 0, Size, Size));
        // Each image needs its own white corner: when a later image of the strip is drawn, the
        // tests look at that image's bottom-left pixel to see the face through it.
        bmp->Canvas()->SetPixel(x, Size - 1, clWhite);
        x += Size;
    }
    bmp->Canvas()->SetPixel(0, Size - 1, clWhite);
    return bmp;
}

// Face, light and shadow get three different colours, so a recorded pen or brush colour tells
// which field it was taken from. What is not set here keeps the default of TImgButtonFace; the
// tests rely on the button being enabled and not pressed.
TImgButtonFace Face(TImgButtonStyle Style, Integer W = 100, Integer H = 23)
{
    TImgButtonFace f;
    f.Width = W;
    f.Height = H;
    f.Style = Style;
    f.Color = 0xEDF7F8;
    f.LightColor = clGray;
    f.ShadowColor = clNavy;
    return f;
}

// The pointers lead into the canvas's own list of calls, so fetch them after the last drawing and
// use them only while the canvas exists.
std::vector<const TCanvasCall*> Named(const TRecordingCanvas& c, const std::string& Name)
{
    std::vector<const TCanvasCall*> out;
    for (const TCanvasCall& call : c.Calls())
        if (call.Name == Name) out.push_back(&call);
    return out;
}

// Keeps the order of the calls, since a LineTo means nothing without the point before it. The pen
// colours are not in these texts and have to be checked separately.
Log Lines(const TRecordingCanvas& c)
{
    Log out;
    for (const TCanvasCall& call : c.Calls())
        if (call.Name == "MoveTo" || call.Name == "LineTo") out.push_back(call.ToString());
    return out;
}

TEST(ImgButtonFace, EncartaUpDrawsFaceFrameAndCaption)
{
    TRecordingCanvas c;
    TImgButtonFace f = Face(bsEncarta);
    f.Caption = u"OK";
    DrawImgButtonFace(c, f);
    ASSERT_FALSE(c.Calls().empty());
    // The rectangle reaches one pixel beyond the 100 x 23 button on each side, so its own outline
    // falls outside and only the fill is seen.
    EXPECT_EQ(c.Calls()[0].ToString(), "Rectangle(-1,-1,101,24)");
    EXPECT_EQ(c.Calls()[0].BrushColor, 0xEDF7F8);
    // The last column is 99 and the last row 22. The path starts at the bottom left and goes
    // clockwise, so the first two lines are the left and top edges, and the last two are the right
    // and bottom ones.
    EXPECT_EQ(Lines(c), (Log{"MoveTo(0,22)", "LineTo(0,0)", "LineTo(99,0)", "LineTo(99,22)", "LineTo(0,22)"}));
    EXPECT_EQ(c.Calls()[2].PenColor, clGray);  // light top-left
    EXPECT_EQ(c.Calls()[4].PenColor, clNavy);  // shadow bottom-right
    auto texts = Named(c, "DrawText");
    ASSERT_EQ(texts.size(), 2u);  // measure, then draw
    EXPECT_EQ(texts[1]->Text, u"OK");
    // With a clear brush the text does not paint a box of its own over the face.
    EXPECT_EQ(texts[1]->BrushStyle, bsClear);
    EXPECT_EQ(texts[1]->FontStyle, 0);
}

TEST(ImgButtonFace, PressedFramesSwapAndEncartaTurnsBoldWithoutOffset)
{
    TRecordingCanvas normal, encarta;
    TImgButtonFace f = Face(bsNormal);
    f.Caption = u"Go";
    f.Down = true;
    // Different from the normal face colour, so the first recorded brush shows which of the two
    // was used while pressed.
    f.ColorWhenDown = 0x0080FF;
    DrawImgButtonFace(normal, f);
    f.Style = bsEncarta;
    DrawImgButtonFace(encarta, f);

    EXPECT_EQ(normal.Calls()[0].BrushColor, 0x0080FF);
    // The same two calls as in the unpressed test, with the colours exchanged: shadow on the top
    // left and light on the bottom right make the button look sunk.
    EXPECT_EQ(normal.Calls()[2].PenColor, clNavy);
    EXPECT_EQ(normal.Calls()[4].PenColor, clGray);
    // Index 0 is the measuring call and index 1 the drawing one, so only index 1 shows where and
    // how the caption appears.
    auto nt = Named(normal, "DrawText"), et = Named(encarta, "DrawText");
    EXPECT_EQ(nt[1]->FontStyle, 0);
    EXPECT_EQ(et[1]->FontStyle, fsBold);
    // bsNormal moves the caption one pixel right and down, bsEncarta does not.
    EXPECT_EQ(nt[1]->Args[0], et[1]->Args[0] + 1);
    EXPECT_EQ(nt[1]->Args[1], et[1]->Args[1] + 1);
}

struct FrameCase {
    bool Enabled, Flat, Hot, Down, Framed;
};

TEST(ImgButtonFace, FlatFramesOnlyWhileHotOrPressed)
{
    // Three rules are in these rows. A button that is not flat has its frame even when disabled; a
    // flat one has it only while hot or pressed; a disabled flat one has none, even with both
    // states set.
    const FrameCase cases[] = {
        {true, false, false, false, true}, {true, true, false, false, false},  {true, true, true, false, true},
        {true, true, false, true, true},   {false, false, false, false, true}, {false, true, true, true, false},
    };
    // Only the styles that draw their frame with lines. The modern style uses a rectangle and a
    // rounded one, the shape has no frame, and Quicken's two lines belong to its look.
    for (TImgButtonStyle style : {bsNormal, bsEncarta, bsOld})
        for (const FrameCase& k : cases) {
            TRecordingCanvas c;
            TImgButtonFace f = Face(style);
            f.Enabled = k.Enabled;
            f.Flat = k.Flat;
            f.Hot = k.Hot;
            f.Down = k.Down;
            DrawImgButtonFace(c, f);
            EXPECT_EQ(!Lines(c).empty(), k.Framed)
                << "style " << style << " enabled " << k.Enabled << " flat " << k.Flat << " hot " << k.Hot;
        }
}

TEST(ImgButtonFace, OldStyleLinesUpAndDown)
{
    TRecordingCanvas up, down;
    TImgButtonFace f = Face(bsOld, 50, 20);
    DrawImgButtonFace(up, f);
    f.Down = true;
    DrawImgButtonFace(down, f);
    // The first three calls are the inner lines, one pixel inside the right and bottom edges; the
    // other five are the outer frame. LineTo leaves out its end point, so the last line has to run
    // to -1 for column 0 to be painted.
    EXPECT_EQ(Lines(up),
              (Log{"MoveTo(48,0)", "LineTo(48,18)", "LineTo(0,18)", "MoveTo(0,19)", "LineTo(0,0)", "LineTo(49,0)",
                   "LineTo(49,19)", "LineTo(-1,19)"}));
    // While pressed, the inner lines move from the bottom right to the top left; the outer path
    // stays the same and only its colours change.
    EXPECT_EQ(Lines(down),
              (Log{"MoveTo(1,17)", "LineTo(1,1)", "LineTo(48,1)", "MoveTo(0,19)", "LineTo(0,0)", "LineTo(49,0)",
                   "LineTo(49,19)", "LineTo(-1,19)"}));
    // Only LineTo puts pixels on the canvas, so the pen at a MoveTo is of no interest.
    auto pens = [](const TRecordingCanvas& c) {
        std::vector<TColor> v;
        for (const TCanvasCall& call : c.Calls())
            if (call.Name == "LineTo") v.push_back(call.PenColor);
        return v;
    };
    // Two lines each for the inner edge, the outer top left and the outer bottom right. Pressing
    // swaps the last two pairs, while the inner pair keeps the shadow colour.
    EXPECT_EQ(pens(up), (std::vector<TColor>{clNavy, clNavy, clGray, clGray, cl3DDkShadow, cl3DDkShadow}));
    EXPECT_EQ(pens(down), (std::vector<TColor>{clNavy, clNavy, cl3DDkShadow, cl3DDkShadow, clGray, clGray}));
}

TEST(ImgButtonFace, ModernFillsTwoGradientsAndARoundedFrame)
{
    TRecordingCanvas c;
    TImgButtonFace f = Face(bsModern, 60, 24);
    f.Down = true;  // p = 1
    DrawImgButtonFace(c, f);
    auto fills = Named(c, "FillRect");
    // Two gradients of 32 bands each, so index 32 is the first band of the lower one.
    ASSERT_EQ(fills.size(), 64u);
    // The upper gradient covers the 5 rows from 2 to 6. A band is 5 / 31 + 1 = 1 row high, so the
    // 32 bands have to share rows, and the later one wins.
    EXPECT_EQ(fills[0]->ToString(), "FillRect(2,2,58,3)");  // 2 .. 24 div 4 + 1
    EXPECT_EQ(fills[0]->BrushColor, clGray);  // from the light colour
    EXPECT_EQ(fills[32]->ToString(), "FillRect(2,7,58,8)");  // 7 .. 23, bands of 1
    // The lower gradient starts from the face colour, so pressing changes the colour of the frame
    // but not the start of either gradient.
    EXPECT_EQ(fills[32]->BrushColor, 0xEDF7F8);
    auto rect = Named(c, "Rectangle"), round = Named(c, "RoundRect");
    ASSERT_EQ(rect.size(), 1u);
    // The inner frame only outlines: with a solid brush it would cover the gradients painted
    // before it.
    EXPECT_EQ(rect[0]->ToString(), "Rectangle(1,1,59,23)");
    EXPECT_EQ(rect[0]->PenColor, clNavy);  // shadow colour while pressed
    EXPECT_EQ(rect[0]->BrushStyle, bsClear);
    ASSERT_EQ(round.size(), 1u);
    EXPECT_EQ(round[0]->ToString(), "RoundRect(0,0,60,24,6,6)");
}

TEST(ImgButtonFace, QuickenDrawsARoundedFaceAndTwoLines)
{
    TRecordingCanvas c;
    TImgButtonFace f = Face(bsQuicken, 60, 24);
    DrawImgButtonFace(c, f);
    auto round = Named(c, "RoundRect");
    ASSERT_EQ(round.size(), 1u);
    // The face starts at row 1, which leaves row 0 to the upper of the two lines checked below.
    EXPECT_EQ(round[0]->ToString(), "RoundRect(0,1,60,24,4,4)");
    EXPECT_EQ(round[0]->PenStyle, psClear);
    EXPECT_EQ(round[0]->BrushStyle, bsSolid);
    EXPECT_EQ(round[0]->BrushColor, 0xEDF7F8);
    // The oversized rectangle of the other styles must not appear here, or it would fill the
    // corners that the rounded face leaves open.
    EXPECT_TRUE(Named(c, "Rectangle").empty());
    // The lines start at column 4 to stay clear of the rounded corners, and they end at column 54,
    // since LineTo leaves out its end point.
    EXPECT_EQ(Lines(c), (Log{"MoveTo(4,0)", "LineTo(55,0)", "MoveTo(4,23)", "LineTo(55,23)"}));
}

TEST(ImgButtonFace, ShapeIsAllKeyColourWithoutFrameAndKeepsItsFontColourWhenDisabled)
{
    TRecordingCanvas c;
    TImgButtonFace f = Face(bsShape, 60, 24);
    // The face holds only a pointer to the font, so the font has to live until the drawing is
    // done.
    TFont font;
    font.SetColor(clRed);
    f.Font = &font;
    f.Enabled = false;
    f.Caption = u"S";
    DrawImgButtonFace(c, f);
    EXPECT_EQ(c.Calls()[0].ToString(), "Rectangle(-1,-1,61,25)");
    // The Color set by Face is ignored in this style; the whole area gets the key colour instead.
    EXPECT_EQ(c.Calls()[0].BrushColor, clFuchsia);
    EXPECT_TRUE(Lines(c).empty());
    EXPECT_TRUE(Named(c, "RoundRect").empty());
    auto texts = Named(c, "DrawText");
    ASSERT_EQ(texts.size(), 2u);
    // A disabled button of the Encarta style greys its caption, as the next test shows; this style
    // keeps the colour of the font it was given.
    EXPECT_EQ(texts[1]->FontColor, clRed);
    // The rectangle ends at the button's edges, without the margin of 4 pixels that the other
    // styles keep on the right.
    EXPECT_EQ(texts[1]->Args[2], 60);  // to the right edge
    EXPECT_EQ(texts[1]->Args[3], 24);
}

TEST(ImgButtonFace, DisabledEncartaDrawsUnpressedWithSecondImageAndGreyCaption)
{
    auto glyph = Strip({clRed, clLime});
    TBitmap target(100, 23);
    // The canvas records the calls and paints on the bitmap as well, so the test can take the
    // glyph's position from the call and then look at the pixels there.
    TRecordingCanvas c(target.Surface());
    TImgButtonFace f = Face(bsEncarta);
    f.ColorWhenDown = 0x0080FF;
    f.Enabled = false;
    // Set on purpose together with Enabled = false: a disabled button must not look pressed, so
    // neither the pressed colour nor the swapped frame nor the bold caption may show.
    f.Down = true;
    f.Glyph = glyph.get();
    f.NumGlyphs = 2;
    f.Caption = u"Off";
    DrawImgButtonFace(c, f);
    EXPECT_EQ(c.Calls()[0].BrushColor, 0xEDF7F8);  // not the pressed colour
    EXPECT_EQ(c.Calls()[2].PenColor, clGray);  // light top-left: unpressed
    auto texts = Named(c, "DrawText");
    EXPECT_EQ(texts[1]->FontColor, clGray);
    EXPECT_EQ(texts[1]->FontStyle, 0);
    auto draws = Named(c, "Draw");
    ASSERT_EQ(draws.size(), 1u);
    const Integer x = draws[0]->Args[0], y = draws[0]->Args[1];
    // The middle of the 10 x 10 image. Lime is the second image, the one for the disabled state.
    EXPECT_EQ(target.PixelColor(x + 5, y + 5), clLime);
    EXPECT_EQ(target.PixelColor(x, y + 9), 0xEDF7F8);  // the bottom-left colour is transparent
}

// Every button of the configurator has a one-image glyph: disabled, it shows that image.
TEST(ImgButtonFace, ADisabledOneImageGlyphShowsItsImage)
{
    for (const TImgButtonStyle style : {bsNormal, bsShape}) {
        auto glyph = Strip({clRed});
        TBitmap target(100, 23);
        TRecordingCanvas c(target.Surface());
        TImgButtonFace f = Face(style);
        f.Enabled = false;
        f.Glyph = glyph.get();
        // The disabled state asks for the second image; with a single one the first has to serve,
        // or the button would show nothing.
        f.NumGlyphs = 1;
        DrawImgButtonFace(c, f);
        auto draws = Named(c, "Draw");
        ASSERT_EQ(draws.size(), 1u);
        const Integer x = draws[0]->Args[0], y = draws[0]->Args[1];
        EXPECT_EQ(target.PixelColor(x + 5, y + 5), clRed) << "style " << style;
        // Compared with white and not with the face, because the two styles have different faces:
        // the normal one its own colour, the shape the key colour.
        EXPECT_NE(target.PixelColor(x, y + 9), clWhite) << "the bottom-left colour stays transparent";
    }
}

// A glyph whose pixels carry alpha keeps it on the face: translucent pixels blend with the face,
// clear ones (the bottom-left, so the key colour too) leave it, opaque ones cover it; the part
// of a strip shown is the one the state picks.
TEST(ImgButtonFace, AGlyphWithAlphaBlendsWithTheFace)
{
    // Two 2 x 2 images, each clear at its bottom-left: the first half-red, the second opaque blue.
    TBitmap glyph(4, 2, pf32bit);
    // Here the alpha of the pixels decides what is transparent, besides the colour of the
    // bottom-left pixel.
    glyph.AlphaFormat = afDefined;
    // The colours are stored already multiplied by their alpha: 0x80800000 is full red at alpha
    // 128. Over white this gives red 128 + 127 = 255 and leaves 127 for green and blue, the
    // RGB(255, 127, 127) expected below.
    const uint32_t halfRed = 0x80800000u, blue = 0xFF0000FFu, clear = 0;
    // Columns 0 and 1 are the first image, columns 2 and 3 the second; the clear pixel of each is
    // in its lower row on the left.
    const uint32_t rows[2][4] = {{halfRed, halfRed, blue, blue}, {clear, halfRed, clear, blue}};
    // Copied row by row through ScanLine, since the rows of a bitmap need not lie in memory from
    // top to bottom.
    for (Integer y = 0; y < 2; ++y) std::memcpy(glyph.ScanLine(y), rows[y], sizeof rows[y]);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        TBitmap target(100, 23);
        TRecordingCanvas c(target.Surface());
        TImgButtonFace f = Face(bsNormal);
        // A white face keeps the blend easy to work out, and a clear pixel must then show plain
        // white.
        f.Color = clWhite;
        f.Enabled = enabled;
        f.Glyph = &glyph;
        f.NumGlyphs = 2;
        DrawImgButtonFace(c, f);
        auto draws = Named(c, "Draw");
        ASSERT_EQ(draws.size(), 1u);
        const Integer x = draws[0]->Args[0], y = draws[0]->Args[1];
        if (enabled) {
            // Enabled shows the first, translucent image and disabled the second, opaque one, so
            // the two passes also check that the right part of the strip is blended.
            EXPECT_EQ(target.PixelColor(x, y), RGB(255, 127, 127));
            EXPECT_EQ(target.PixelColor(x + 1, y + 1), RGB(255, 127, 127));
            EXPECT_EQ(target.PixelColor(x, y + 1), clWhite);
        } else {
            EXPECT_EQ(target.PixelColor(x, y), clBlue);
            EXPECT_EQ(target.PixelColor(x + 1, y + 1), clBlue);
            EXPECT_EQ(target.PixelColor(x, y + 1), clWhite);
        }
    }
}

struct GlyphCase {
    Integer NumGlyphs;
    bool Hot, Down;
    // The strip's colours tell the images apart: red is the normal one, lime the disabled one,
    // blue the pressed one and yellow the hot one.
    TColor Shown;
};

TEST(ImgButtonFace, GlyphImageByState)
{
    // A state whose image the strip does not have falls back to the first: two images have none
    // for pressed, three none for hot. With four images and both states set, pressed wins over
    // hot.
    const GlyphCase cases[] = {
        {1, false, false, clRed}, {2, true, false, clRed},    {2, false, true, clRed},  {3, false, true, clBlue},
        {3, true, false, clRed},  {4, true, false, clYellow}, {4, false, true, clBlue}, {4, true, true, clBlue},
    };
    auto glyph4 = Strip({clRed, clLime, clBlue, clYellow});
    for (const GlyphCase& k : cases) {
        auto glyph = k.NumGlyphs == 4 ? std::move(glyph4) : nullptr;
        TBitmap strip;
        // The strip made in this expression is destroyed at the end of the statement, so the
        // bitmap must have its own content by then.
        strip.Assign(k.NumGlyphs == 4 ? glyph.get() : Strip({clRed, clLime, clBlue, clYellow}).get());
        // Cuts the strip to the images that NumGlyphs announces, so that each keeps its width of
        // 10 pixels.
        strip.SetWidth(10 * k.NumGlyphs);
        TBitmap target(100, 23);
        TRecordingCanvas c(target.Surface());
        TImgButtonFace f = Face(bsEncarta);
        f.Glyph = &strip;
        f.NumGlyphs = k.NumGlyphs;
        f.Hot = k.Hot;
        f.Down = k.Down;
        DrawImgButtonFace(c, f);
        auto draws = Named(c, "Draw");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(target.PixelColor(draws[0]->Args[0] + 5, draws[0]->Args[1] + 5), k.Shown)
            << k.NumGlyphs << " hot " << k.Hot << " down " << k.Down;
        // A row with four images has moved the strip away, and the next such row needs a full one
        // again.
        glyph4 = Strip({clRed, clLime, clBlue, clYellow});
    }
}

TEST(ImgButtonFace, LongCaptionIsCutUnlessItMayWrap)
{
    const String caption = u"A caption far too long for this button";
    TRecordingCanvas cut, wrap;
    TImgButtonFace f = Face(bsEncarta, 80, 40);
    f.Caption = caption;
    DrawImgButtonFace(cut, f);
    f.WordWrap = true;
    DrawImgButtonFace(wrap, f);

    auto ct = Named(cut, "DrawText");
    ASSERT_EQ(ct.size(), 2u);
    const String shown = ct[1]->Text;
    ASSERT_LT(shown.size(), caption.size());
    EXPECT_EQ(caption.substr(0, shown.size()), shown);
    // The text gets the width less 4 pixels on each side: 80 - 8 = 72.
    EXPECT_LE(cut.TextWidth(shown), 72);
    // One more character would no longer fit, so the cut is the longest possible and not just a
    // short enough one. The caption is plain ASCII, so one unit is one character.
    EXPECT_GT(cut.TextWidth(caption.substr(0, shown.size() + 1)), 72);

    auto wt = Named(wrap, "DrawText");
    ASSERT_EQ(wt.size(), 2u);
    EXPECT_EQ(wt[1]->Text, caption);
    // Arguments 1 and 3 are the top and bottom of the rectangle, so their difference is the height
    // the wrapped caption takes up.
    EXPECT_GT(wt[1]->Args[3] - wt[1]->Args[1], wrap.TextHeight(u"A"));  // more than one line
}

// A long caption of shaped characters (measured whole for each length, not added up) is cut to
// the longest start that fits, never inside a surrogate pair, without measuring it once for each
// character it loses: a caption of some thousand units took seconds for each paint.
TEST(ImgButtonFace, ALongShapedCaptionIsCutToItsLongestFittingStartQuickly)
{
    // Six UTF-16 units: two Cyrillic letters, a blank, one emoji as a surrogate pair and a Hebrew
    // letter. A thousand copies make the caption exactly 6000 units long.
    const String unit = u"\u0436\u0429 \xd83d\xde00\u05d0";
    String caption;
    while (caption.size() < 6000) caption += unit;
    // Less the 8 pixels of margin this leaves 1, 32 and 92 pixels for the text, so only a tiny
    // part of the caption can remain.
    for (const Integer width : {9, 40, 100}) {
        TRecordingCanvas c;
        TImgButtonFace f = Face(bsEncarta, width, 40);
        f.Caption = caption;
        const auto start = std::chrono::steady_clock::now();
        DrawImgButtonFace(c, f);
        // The limit is wide on purpose: it allows for slow machines and only catches a cut whose
        // cost grows with each character dropped.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "width " << width;
        auto texts = Named(c, "DrawText");
        ASSERT_EQ(texts.size(), 2u);
        const String shown = texts[1]->Text;
        const Integer v = std::max(width - 8, 0);
        EXPECT_EQ(caption.substr(0, shown.size()), shown) << "width " << width;
        EXPECT_LE(c.TextWidth(shown), v) << "width " << width;
        const std::size_t next = shown.size() + (caption[shown.size()] >= 0xD800 && caption[shown.size()] < 0xDC00 ? 2 : 1);
        EXPECT_GT(c.TextWidth(caption.substr(0, next)), v) << "width " << width;
    }
}

// A caption cut to its button keeps its characters whole: a consonant keeps its vowel signs and a
// letter its accent, or the cut caption would show another syllable than the one it begins with.
TEST(ImgButtonFace, ACutCaptionKeepsItsCharactersWhole)
{
    // Ki-taa-b, then e with its acute accent twice: where a cut may fall.
    const String caption = u"\u0915\u093f\u0924\u093e\u092c e\u0301e\u0301";
    // Counted in UTF-16 units. The first two syllables take two units each, the third letter and
    // the blank one each, and each accented e two. A length of 1, for example, is not allowed: it
    // would keep the first consonant without its vowel sign.
    const std::set<std::size_t> ends = {0, 2, 4, 5, 6, 8, 10};
    TRecordingCanvas measure;
    // Goes up pixel by pixel from no room for text (8 - 8 = 0) to room for the whole caption, so
    // each place where the text can be cut comes up.
    for (Integer width = 8; width <= measure.TextWidth(caption) + 8; ++width) {
        TRecordingCanvas c;
        TImgButtonFace f = Face(bsEncarta, width, 40);
        f.Caption = caption;
        DrawImgButtonFace(c, f);
        const auto texts = Named(c, "DrawText");
        ASSERT_EQ(texts.size(), 2u);
        const String shown = texts[1]->Text;
        // Both conditions are needed: the text has to be a start of the caption, and it has to end
        // at one of the permitted places.
        EXPECT_TRUE(caption.starts_with(shown) && ends.count(shown.size()))
            << StringToUtf8(shown) << " width " << width;
    }
}

// A button too narrow for any text (or of a negative size) shows no caption in any style and
// layout: the cutting of a caption stops at nothing.
TEST(ImgButtonFace, NarrowOrNegativeSizesCutTheCaptionToNothing)
{
    auto glyph = Strip({clRed, clLime});
    for (const TImgButtonStyle style : {bsNormal, bsEncarta, bsModern, bsOld, bsShape, bsQuicken})
        for (const TImgButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom})
            for (const Integer w : {-5, 0, 1, 8})
                for (const Integer h : {-3, 0, 23}) {
                    TRecordingCanvas c;
                    TImgButtonFace f = Face(style, w, h);
                    f.Layout = layout;
                    f.Glyph = glyph.get();
                    f.NumGlyphs = 2;
                    f.Down = true;
                    f.HasPopupMenu = true;
                    // The emoji is a surrogate pair, so cutting down to nothing also has to get
                    // past a character of two units.
                    f.Caption = u"OK \U0001F600";
                    DrawImgButtonFace(c, f);
                    auto texts = Named(c, "DrawText");
                    // Measuring and drawing still take place for an empty caption, so index 1
                    // exists.
                    ASSERT_EQ(texts.size(), 2u);
                    EXPECT_EQ(texts[1]->Text, u"") << "style " << style << " layout " << layout << " " << w << "x" << h;
                }
}

// Layouts: the caption's rectangle and the glyph's position, from the caption's measured size.
struct LayoutCase {
    TImgButtonLayout Layout;
    TAlignment Alignment;
    bool Down;
};

TEST(ImgButtonFace, GlyphAndCaptionPlacement)
{
    // The glyph size has to match the default size in Strip, as the expected positions are worked
    // out from it.
    const Integer W = 120, H = 60, gw = 10, gh = 10;
    const LayoutCase cases[] = {
        {blGlyphLeft, taCenter, false},  {blGlyphLeft, taLeftJustify, false}, {blGlyphLeft, taRightJustify, true},
        {blGlyphRight, taCenter, false}, {blGlyphRight, taLeftJustify, true}, {blGlyphRight, taRightJustify, false},
        {blGlyphTop, taCenter, false},   {blGlyphTop, taLeftJustify, true},   {blGlyphBottom, taRightJustify, false},
        {blGlyphBottom, taCenter, true},
    };
    auto glyph = Strip({clRed});
    for (const LayoutCase& k : cases) {
        TRecordingCanvas c;
        TImgButtonFace f = Face(bsNormal, W, H);
        f.Glyph = glyph.get();
        f.NumGlyphs = 1;
        f.Caption = u"Caption";
        f.Layout = k.Layout;
        f.Alignment = k.Alignment;
        f.Down = k.Down;
        DrawImgButtonFace(c, f);
        // The pressed button moves caption and glyph by one pixel, right and down.
        const Integer p = k.Down ? 1 : 0;
        const bool vertical = k.Layout == blGlyphTop || k.Layout == blGlyphBottom;
        // The room for the text: 120 - 8 = 112 when the glyph is above or below, and 120 - 8 - 10
        // - 4 = 98 when it is beside, with a gap of 4.
        const Integer v = vertical ? W - 8 : W - 8 - gw - 4;
        TRect m = Rect(0, 0, v, 0);
        // Measures with the same format and width as the drawing does, so the expected values
        // follow the font in use. This call is recorded too, which is why three DrawText calls are
        // counted below.
        c.DrawText(f.Caption, m, ImgCaptionFormat(k.Alignment) | DT_CALCRECT);
        const Integer tw = m.Width(), th = m.Height(), t4 = tw + 4;

        Integer tl = p + 4, tt, gl, gt;
        if (vertical) {
            // Text, glyph and gap are centred as one block. With a text 16 rows high, (60 - 16 -
            // 10 - 4) / 2 = 15: the glyph on top starts at row 15 and the text at row 25.
            const Integer top = (H - th - gh - 4) / 2;
            gt = k.Layout == blGlyphTop ? top + p : top + th + p;
            tt = k.Layout == blGlyphTop ? top + gh + p : top + p;
            gl = k.Alignment == taLeftJustify   ? p + 4
                : k.Alignment == taRightJustify ? W - gw - 4 + p
                                                : (W - gw) / 2 + p;
        } else {
            tt = (H - th) / 2 + p;
            gt = (H - gh) / 2 + p;
            if (k.Layout == blGlyphLeft) {
                // A glyph on the left pushes the text rectangle right by its width and the gap of
                // 4; on the right the rectangle stays at the margin.
                tl += gw + 4;
                // The glyph follows the text, not the rectangle. For a text 40 wide, t4 is 44:
                // right-aligned, the glyph is at 120 - 4 - 10 - 44 = 62 and the text starts at 76;
                // centred, it is at 55 - 22 = 33 and the text starts at 47. Either way 4 pixels
                // remain between them.
                gl = k.Alignment == taLeftJustify   ? p + 4
                    : k.Alignment == taRightJustify ? W - 4 - gw - t4 + p
                                                    : (W - gw) / 2 + p - t4 / 2;
            } else {
                // The mirror image of the case above: with the same text 40 wide the glyph is at 4
                // + 44 = 48 when left-aligned and at 55 + 22 = 77 when centred, 4 pixels after the
                // end of the text.
                gl = k.Alignment == taLeftJustify   ? tl + t4
                    : k.Alignment == taRightJustify ? W - 4 - gw + p
                                                    : (W - gw) / 2 + p + t4 / 2;
            }
        }
        auto texts = Named(c, "DrawText");
        auto draws = Named(c, "Draw");
        ASSERT_EQ(texts.size(), 3u);  // measure, draw, and ours
        ASSERT_EQ(draws.size(), 1u);
        // The rectangle always has the full width v, whatever the alignment; it is the format flag
        // that moves the text inside it.
        EXPECT_EQ(texts[1]->Args,
                  (std::vector<Integer>{tl, tt, tl + v, tt + th, Integer(ImgCaptionFormat(k.Alignment))}))
            << "layout " << k.Layout << " alignment " << k.Alignment;
        EXPECT_EQ(draws[0]->Args, (std::vector<Integer>{gl, gt}))
            << "layout " << k.Layout << " alignment " << k.Alignment;
    }
}

TEST(ImgButtonFace, WordWrapKeepsTheGlyphBesideTheText)
{
    auto glyph = Strip({clRed});
    TRecordingCanvas c;
    TImgButtonFace f = Face(bsNormal, 120, 40);
    f.Glyph = glyph.get();
    f.NumGlyphs = 1;
    f.Caption = u"Text";
    f.WordWrap = true;
    // Right alignment would normally move the glyph along with the text. With word wrap it has to
    // stay at the left margin, column 4, as if the caption were left-aligned.
    f.Alignment = taRightJustify;
    f.Layout = blGlyphLeft;
    DrawImgButtonFace(c, f);
    EXPECT_EQ(Named(c, "Draw")[0]->Args[0], 4);
}

TEST(ImgButtonFace, PopupArrowSitsRightOfCentre)
{
    TBitmap target(100, 23);
    TRecordingCanvas c(target.Surface());
    TImgButtonFace f = Face(bsEncarta);
    f.HasPopupMenu = true;
    DrawImgButtonFace(c, f);
    auto draws = Named(c, "Draw");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->ToString(), "Draw(89,10) \"TBitmap\"");
    // The arrow is five pixels wide at its top, columns 89 to 93, and narrows to column 91 two
    // rows below.
    EXPECT_EQ(target.PixelColor(89, 10), clBlack);
    EXPECT_EQ(target.PixelColor(93, 10), clBlack);
    EXPECT_EQ(target.PixelColor(91, 12), clBlack);
    EXPECT_EQ(target.PixelColor(89, 12), 0xEDF7F8);  // the corners stay the face
}

TEST(ImgButtonFace, HotTrackStepBlendsTheFaceOnlyWhenEnabled)
{
    TRecordingCanvas on, off;
    TImgButtonFace f = Face(bsNormal);
    f.Color = clBlack;
    f.HotTrackColor = clWhite;
    // Half of the eight steps, so black and white give 0x7F in each channel, as in the blend
    // table.
    f.HotTrackStep = 4;
    DrawImgButtonFace(on, f);
    f.Enabled = false;
    DrawImgButtonFace(off, f);
    EXPECT_EQ(on.Calls()[0].BrushColor, 0x7F7F7F);
    // The same step and colour are still set; being disabled alone makes the face ignore them.
    EXPECT_EQ(off.Calls()[0].BrushColor, clBlack);
}

}  // namespace
}  // namespace gw
