// Tests of the mark-up renderer's drawing, pinned on the recording canvas for each kind of
// element, and a gallery of mark-up cells drawn to a PNG for a person to look at.
#include "grid/foundation/markup_renderer.h"

#include "grid/foundation/markup_language.h"
#include "grid/foundation/picture_container.h"
#include "grid/foundation/text_placement.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/foundation/markup_canvas_fixture.h"
#include "tests/support/test_support.h"

#include <filesystem>

namespace gw {
namespace {

using Calls = std::vector<std::string>;

String Fixture(const std::string& name) { return Utf8ToString(test::fixture(name).string()); }

// A mark-up text and the lines Drawn() must give for it. The whole vector is compared, so an extra
// call, a missing one or a changed order fails the case.
struct DrawCase {
    const char16_t* text;
    Calls calls;
};

class MarkupDrawing : public test::MarkupCanvasTest {
protected:
    // Render fills in the canvas, the text and the rectangle itself, so a case sets only the
    // options it is about. The rectangle is always 200 x 60 at the origin, which is where the
    // right edge of 200 in most of the expected calls comes from.
    void ExpectDrawn(const DrawCase& c, TMarkupDrawArgs args = {})
    {
        Render(c.text, Rect(0, 0, 200, 60), args);
        EXPECT_EQ(Drawn(), c.calls) << StringToUtf8(c.text);
    }
};

TEST_F(MarkupDrawing, TextStylesAndColours)
{
    // Text starts 1 pixel inside the rectangle and moves on 8 pixels per character, so the second
    // character stands at 1 + 8 = 9. Hex() prints a TColor with blue in the high byte: "#FF0000"
    // in the mark-up is 0000FF here. " bg=" shows only when the brush is not clear. A plain "red"
    // is not taken as a colour, so the "z" stays black. The ampersand is doubled because DrawText
    // reads a single one as a prefix, and the 90 degrees of the turned text appear as 900 tenths.
    const DrawCase cases[] = {
        {u"abc", {"DrawText(1,0,200,15) \"abc\" font=000000"}},
        {u"a<B>b</B><I>c</I><U>d</U><S>e</S>",
         {"DrawText(1,0,200,15) \"a\" font=000000", "DrawText(9,0,200,15) \"b\" font=000000 B",
          "DrawText(17,0,200,15) \"c\" font=000000 I", "DrawText(25,0,200,15) \"d\" font=000000 U",
          "DrawText(33,0,200,15) \"e\" font=000000 S"}},
        // colour and background go with </FONT>; any other closing B tag resets the colour alone
        {u"<FONT color=\"#FF0000\" bgcolor=\"clYellow\">x</FONT>y",
         {"DrawText(1,0,200,15) \"x\" font=0000FF bg=00FFFF", "DrawText(9,0,200,15) \"y\" font=000000"}},
        {u"<FONT color=\"clRed\">x</BODY>y<FONT color=\"red\">z",
         {"DrawText(1,0,200,15) \"x\" font=0000FF", "DrawText(9,0,200,15) \"y\" font=000000",
          "DrawText(17,0,200,15) \"z\" font=000000"}},
        {u"<SHAD>ab</SHAD>c",
         {"DrawText(2,1,201,16) \"ab\" font=808080", "DrawText(1,0,200,15) \"ab\" font=000000",
          "DrawText(17,0,200,15) \"c\" font=000000"}},
        // the line makes room of 3 pixels; superscript stands above the text, subscript below
        {u"a<SUP>b</SUP>", {"DrawText(1,0,200,18) \"a\" font=000000", "DrawText(9,0,200,15) \"b\" font=000000"}},
        {u"a<SUB>b</SUB>", {"DrawText(1,0,200,15) \"a\" font=000000", "DrawText(9,0,200,18) \"b\" font=000000"}},
        {u"a<HI>b</HI>c",
         {"DrawText(1,0,200,15) \"a\" font=000000", "DrawText(9,0,200,15) \"b\" font=FF00000E bg=FF00000D",
          "DrawText(17,0,200,15) \"c\" font=000000"}},
        // a highlight inside a highlight (highlighting a highlighted text again) ends with the outer one
        {u"a<HI>b<HI>c</HI>d</HI>e",
         {"DrawText(1,0,200,15) \"a\" font=000000", "DrawText(9,0,200,15) \"b\" font=FF00000E bg=FF00000D",
          "DrawText(17,0,200,15) \"c\" font=FF00000E bg=FF00000D",
          "DrawText(25,0,200,15) \"d\" font=FF00000E bg=FF00000D", "DrawText(33,0,200,15) \"e\" font=000000"}},
        // the zig-zag starts below the line on multiples of 4, from the even x at or left of the run
        {u"<E>ab</E>",
         {"DrawText(1,0,200,15) \"ab\" font=000000",
          "Polyline(0,16,2,14,4,16,6,14,8,16,10,14,12,16,14,14,16,16) pen=0000FF"}},
        {u"a<HR>b",
         {"DrawText(1,0,200,15) \"a\" font=000000", "MoveTo(1,16)", "LineTo(200,16) pen=000000",
          "DrawText(1,15,200,30) \"b\" font=000000"}},
        {u"<R a=\"90\">x</R>y", {"TextOut(1,0) \"x\" font=000000 turn=900", "DrawText(9,0,200,15) \"y\" font=000000"}},
        {u"<BLINK>x</BLINK>y", {"DrawText(1,0,200,15) \"x\" font=000000", "DrawText(9,0,200,15) \"y\" font=000000"}},
        {u"A &amp; B", {"DrawText(1,0,200,15) \"A && B\" font=000000"}},
    };
    for (const DrawCase& c : cases) ExpectDrawn(c);
    // In the off phase the blinking text is still drawn, in white, the colour the fixture gives
    // the brush. It keeps its width, so "y" stays at 9 and the line does not jump between the
    // phases.
    ExpectDrawn(
        {u"<BLINK>x</BLINK>y", {"DrawText(1,0,200,15) \"x\" font=FFFFFF", "DrawText(9,0,200,15) \"y\" font=000000"}},
        {.BlinkOn = false});
    // Drawn selected, colour tags leave the font and the background alone.
    ExpectDrawn({u"<FONT color=\"#FF0000\" bgcolor=\"clYellow\">x</FONT><A href=\"h\">y</A>",
                 {"DrawText(1,0,200,15) \"x\" font=000000", "DrawText(9,0,200,15) \"y\" font=000000 U"}},
                {.Selected = true});
    // The background comes first, then the font colour. The setting is not tied to a canvas or a
    // call, so it outlasts this one.
    SetMarkupHighlightColors(clBlack, clWhite);
    ExpectDrawn({u"<HI>b</HI>", {"DrawText(1,0,200,15) \"b\" font=FFFFFF bg=000000"}});
    // Puts back the system colours that the highlight cases above expect (FF00000D and FF00000E).
    // Without this, later drawing in the same process would keep black and white.
    SetMarkupHighlightColors(clHighlight, clHighlightText);
}

TEST_F(MarkupDrawing, AnchorsAndHover)
{
    // The look of an anchor with no options set: blue and underlined. Its text is used again by
    // the cases below, so that only the options differ. The text after the anchor must stay black
    // and without a background in all of them.
    const DrawCase plain{u"<A href=\"x\">go</A> on",
                         {"DrawText(1,0,200,15) \"go\" font=FF0000 U", "DrawText(17,0,200,15) \" on\" font=000000"}};
    ExpectDrawn(plain);
    // HoverAnchor counts from 1, so 1 is the only anchor in the text. FocusAnchor, in the test
    // below, counts from 0.
    const TMarkupDrawArgs hover{.HoverAnchor = 1, .HoverMode = true, .HoverColor = clYellow, .HoverFontColor = clRed};
    ExpectDrawn({plain.text,
                 {"DrawText(1,0,200,15) \"go\" font=0000FF U bg=00FFFF", "DrawText(17,0,200,15) \" on\" font=000000"}},
                hover);
    // There is no second anchor here, so "go" is an anchor the mouse is not on. In hover mode it
    // then loses its underline and gets neither hover colour, but keeps the anchor colour.
    TMarkupDrawArgs other = hover;
    other.HoverAnchor = 2;
    ExpectDrawn({plain.text, {"DrawText(1,0,200,15) \"go\" font=FF0000", "DrawText(17,0,200,15) \" on\" font=000000"}},
                other);
    // Without HoverMode every anchor is underlined, and the anchor colour wins over the hover font colour.
    ExpectDrawn({plain.text,
                 {"DrawText(1,0,200,15) \"go\" font=FF0000 U bg=00FFFF", "DrawText(17,0,200,15) \" on\" font=000000"}},
                {.HoverAnchor = 2, .HoverColor = clYellow, .HoverFontColor = clRed});
    // AnchorColor takes the place of the default blue and leaves the underline as it is.
    ExpectDrawn(
        {plain.text, {"DrawText(1,0,200,15) \"go\" font=00FF00 U", "DrawText(17,0,200,15) \" on\" font=000000"}},
        {.AnchorColor = clLime});
}

TEST_F(MarkupDrawing, FocusRectanglesFrameTheFocusedAnchor)
{
    // FocusAnchor counts from 0, so 1 is "two". Its three characters cover 33 to 33 + 3 x 8 = 57,
    // and the frame stands one pixel outside on either side, from 32 to 58.
    ExpectDrawn({u"<A href=\"a\">one</A> <A href=\"b\">two</A>",
                 {"DrawText(1,0,200,15) \"one\" font=FF0000 U", "DrawText(25,0,200,15) \" \" font=000000",
                  "DrawText(33,0,200,15) \"two\" font=FF0000 U", "DrawFocusRect(32,0,58,15)"}},
                {.FocusAnchor = 1});
    // One rectangle per line the anchor covers; a blank the line ends with is left outside.
    Render(u"<A href=\"a\">one two three</A>", Rect(0, 0, 60, 60), {.FocusAnchor = 0, .WordWrap = true});
    // The text runs are dropped here, because only the rectangles matter for the wrapped anchor.
    Calls focus;
    for (const std::string& call : Drawn())
        if (call.starts_with("DrawFocusRect")) focus.push_back(call);
    // The right edge shows that the blank is left out: "one" ends at 1 + 3 x 8 = 25, while "one"
    // with its blank would end at 33. The tops 0, 15 and 30 are the three lines.
    EXPECT_EQ(focus, (Calls{"DrawFocusRect(1,0,25,15)", "DrawFocusRect(2,15,25,30)", "DrawFocusRect(1,30,42,45)"}));
}

TEST_F(MarkupDrawing, BackgroundsListsAndRules)
{
    // The band of a paragraph is filled line by line over the full width from 0 to 200, each time
    // before that line's text, which would otherwise be painted over. The band of BODY is filled
    // once, over all 60 pixels of height. "lime" without the "cl" is no colour, so nothing is
    // filled. Each list level indents by 12 pixels: the texts start at 1 + 12 = 13 and 1 + 24 =
    // 25.
    const DrawCase cases[] = {
        {u"<P bgcolor=\"#00FF00\">ab</P>c",
         {"FillRect(0,0,200,15) brush=00FF00", "DrawText(1,0,200,15) \"ab\" font=000000 bg=00FF00",
          "DrawText(1,15,200,30) \"c\" font=000000"}},
        {u"<P bgcolor=\"#00FF00\">a<BR>b</P>",
         {"FillRect(0,0,200,15) brush=00FF00", "DrawText(1,0,200,15) \"a\" font=000000 bg=00FF00",
          "FillRect(0,15,200,30) brush=00FF00", "DrawText(1,15,200,30) \"b\" font=000000 bg=00FF00"}},
        {u"<BODY bgcolor=\"#0000FF\">x",
         {"FillRect(0,0,200,60) brush=FF0000", "DrawText(1,0,200,15) \"x\" font=000000 bg=FF0000"}},
        {u"<BODY bgcolor=\"clLime\">x",
         {"FillRect(0,0,200,60) brush=00FF00", "DrawText(1,0,200,15) \"x\" font=000000 bg=00FF00"}},
        {u"<BODY bgcolor=\"lime\">x", {"DrawText(1,0,200,15) \"x\" font=000000"}},
        // a bullet of level 1 and one of level 2, each in the last 12 pixels of its indent
        {u"<UL><LI>a<UL><LI>b</UL></UL>",
         {"DrawText(1,15,13,30) \"\u2022\" font=000000", "DrawText(13,15,200,30) \"a\" font=000000",
          "DrawText(13,30,25,45) \"o\" font=000000", "DrawText(25,30,200,45) \"b\" font=000000"}},
    };
    for (const DrawCase& c : cases) ExpectDrawn(c);
}

TEST_F(MarkupDrawing, PicturesAtTheirPlaces)
{
    // The container and the image list are passed on by address in args, so they must live as long
    // as the calls that use args. Mark-up finds a picture in the container by the item's Name.
    TPictureContainer container(nullptr);
    TPictureItem* still = container.Items()->Add();
    still->Name = u"pic";
    still->Picture()->LoadFromFile(Fixture("single.gif"));  // 10 x 7
    TPictureItem* animated = container.Items()->Add();
    animated->Name = u"anim";
    animated->Picture()->LoadFromFile(Fixture("frames.gif"));  // 8 x 6, frame 2 is 3 x 2 at (2, 1)
    TImageList images;
    // The only image of the list, found in mark-up as "idx:0".
    TBitmap icon(16, 16);
    images.Add(&icon, nullptr);
    const TMarkupDrawArgs args{.Images = &images, .PictureContainer = &container};
    // With only a height given, the width follows the picture's proportions: 10 x 35 / 7 = 50, so
    // the picture runs from 9 to 59. Text is aligned to the bottom of its rectangle, so the bottom
    // edge tells where it stands: 15 for "top", (35 + 15) / 2 = 25 for "middle", and 35 with no
    // alignment. A picture that is not found takes no room, and "x" starts at 1.
    const DrawCase cases[] = {
        {u"ab<IMG src=\"pic\">cd",
         {"DrawText(1,0,200,15) \"ab\" font=000000", "Draw(17,0) \"THTMLPicture\"",
          "DrawText(27,0,200,15) \"cd\" font=000000"}},
        {u"<IMG src=\"pic\" width=\"20\" height=\"30\">", {"StretchDraw(1,0,21,30) \"THTMLPicture\""}},
        // the text of the line stands at the top of a picture aligned "TOP", in the middle of a "MIDDLE" one
        {u"a<IMG src=\"pic\" height=\"35\" align=\"top\">",
         {"DrawText(1,0,200,15) \"a\" font=000000", "StretchDraw(9,0,59,35) \"THTMLPicture\""}},
        {u"a<IMG src=\"pic\" height=\"35\" align=\"middle\">",
         {"DrawText(1,0,200,25) \"a\" font=000000", "StretchDraw(9,0,59,35) \"THTMLPicture\""}},
        {u"a<IMG src=\"pic\" height=\"35\">",
         {"DrawText(1,0,200,35) \"a\" font=000000", "StretchDraw(9,0,59,35) \"THTMLPicture\""}},
        // an animation's frame is drawn at its place on its logical screen, over the background
        {u"<IMG src=\"anim\">", {"FillRect(1,0,9,6) brush=FFFFFF", "Draw(1,0) \"THTMLPicture\""}},
        {u"<IMG src=\"missing\">x", {"DrawText(1,0,200,15) \"x\" font=000000"}},
    };
    for (const DrawCase& c : cases) ExpectDrawn(c, args);
    // The second frame is drawn at its own offset, (1 + 2, 0 + 1) = (3, 1). The fill before it
    // still covers the whole 8 x 6 screen, so that nothing of the frame before it stays visible.
    animated->Picture()->SetFrame(2);
    ExpectDrawn({u"<IMG src=\"anim\">", {"FillRect(1,0,9,6) brush=FFFFFF", "Draw(3,1) \"THTMLPicture\""}}, args);
    // Image-list pictures; printed, scaled and drawn as a bitmap.
    Render(u"<IMG src=\"idx:0\">x", Rect(0, 0, 200, 60), args);
    // Only the last call is compared, which is the text after the picture. It starts at 1 + 16 =
    // 17, and its bottom edge is 16 because the picture is one pixel higher than a line of text.
    EXPECT_EQ(Drawn().back(), "DrawText(17,0,200,16) \"x\" font=000000");
    TMarkupDrawArgs printing = args;
    printing.Printing = true;
    // Scales the 16 pixels of the icon to 16 x 2.5 = 40, hence the edges 41 and 40.
    printing.PrintScale = 2.5;
    ExpectDrawn({u"<IMG src=\"idx:0\">", {"StretchDraw(1,0,41,40) \"TBitmap\""}}, printing);
    // BODY BACKGROUND tiles the picture over the whole rectangle, clipped to it, as far as the
    // surface reaches.
    TBitmap surface(40, 12);
    // This canvas records its calls and also paints on a real surface, so both the log and a pixel
    // can be checked.
    TRecordingCanvas painted(surface.Surface());
    painted.Font()->Assign(Canvas.Font());
    DrawMarkupText({.Canvas = &painted,
                    .Text = u"<BODY background=\"pic\">",
                    .Rect = Rect(0, 0, 25, 40),
                    .PictureContainer = &container});
    // The columns start at 0, 10 and 20, since 30 lies beyond the rectangle's right edge of 25.
    // The rows start at 0 and 7, since 14 lies beyond the surface's height of 12, although the
    // rectangle goes down to 40.
    EXPECT_EQ(painted.Log(),
              (Calls{"IntersectClipRect(0,0,25,40)", "Draw(0,0) \"THTMLPicture\"", "Draw(10,0) \"THTMLPicture\"",
                     "Draw(20,0) \"THTMLPicture\"", "Draw(0,7) \"THTMLPicture\"", "Draw(10,7) \"THTMLPicture\"",
                     "Draw(20,7) \"THTMLPicture\""}));
    // The last pixel that is inside both the clip and the surface. It belongs to the sixth tile,
    // drawn at (20, 7), so a missing last tile shows here.
    EXPECT_EQ(surface.PixelColor(24, 11), clYellow);
}

TEST_F(MarkupDrawing, ControlsInTheClassicLook)
{
    // WIDTH sets the outer box: 50 gives 1 to 51. The edit's text starts 2 pixels inside it, and
    // the combo's text ends at 43, where its button begins. The password shows one asterisk per
    // character of the value. An entity in a value is decoded first, and its ampersand is then
    // doubled for DrawText.
    const DrawCase cases[] = {
        {u"<CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"v&amp;w\" WIDTH=\"50\">",
         {"Rectangle(1,4,51,27) brush=FFFFFF pen=808080", "DrawText(3,4,51,25) \"v&&w\" font=000000"}},
        {u"<CONTROL TYPE=\"PASSWORD\" ID=\"p\" VALUE=\"secret\" WIDTH=\"50\">",
         {"Rectangle(1,4,51,27) brush=FFFFFF pen=808080", "DrawText(3,4,51,25) \"******\" font=000000"}},
        {u"<CONTROL TYPE=\"COMBO\" ID=\"k\" VALUE=\"x\" WIDTH=\"60\">",
         {"Rectangle(1,4,61,27) brush=FFFFFF pen=808080", "DrawText(5,4,43,25) \"x\" font=000000",
          "DrawFrameControl(43,5,60,26,3,5)"}},
        {u"<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"true\" WIDTH=\"16\">", {"DrawFrameControl(3,1,16,16,4,17408)"}},
        {u"<CONTROL TYPE=\"RADIO\" ID=\"r\" VALUE=\"no\" WIDTH=\"16\">", {"DrawFrameControl(3,2,15,16,4,16388)"}},
        {u"<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"50\">",
         {"DrawFrameControl(3,0,49,25,4,16)", "DrawText(5,2,47,23) \"Go\" font=000000"}},
        // without WIDTH nothing is drawn
        {u"<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\">", {}},
    };
    for (const DrawCase& c : cases) ExpectDrawn(c);
    // A button under a pressed mouse is drawn pushed.
    ExpectDrawn({u"<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"50\">",
                 {"DrawFrameControl(3,0,49,25,4,528)", "DrawText(5,2,47,23) \"Go\" font=000000"}},
                {.MouseX = 20, .MouseY = 10, .MouseDown = true});
}

TEST_F(MarkupDrawing, TheCanvasIsGivenBackAsItWas)
{
    // These values differ from what the mark-up below sets, so a property that is not put back
    // shows up as a difference.
    Canvas.Pen()->SetColor(clAqua);
    Canvas.Pen()->SetWidth(3);
    Canvas.Brush()->SetColor(clSilver);
    Canvas.Font()->SetStyle(fsItalic);
    // The tags change the style, colour, size, face and turn of the font as well as the pen and
    // the brush. They are left open on purpose of the check: the canvas must be restored at the
    // end of the call, not by closing tags.
    Render(u"<B><FONT color=\"clRed\" size=\"5\" face=\"Arial\"><R a=\"45\"><E><HR><P bgcolor=\"#00FF00\">x<BODY "
           u"bgcolor=\"#0000FF\"><CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"9\">",
           Rect(0, 0, 200, 60));
    EXPECT_EQ(Canvas.Pen()->Color(), clAqua);
    EXPECT_EQ(Canvas.Pen()->Width(), 3);
    EXPECT_EQ(Canvas.Brush()->Color(), clSilver);
    // Text without a background is drawn with a clear brush, so the style has to be restored as
    // well as the colour.
    EXPECT_EQ(Canvas.Brush()->Style(), bsSolid);
    EXPECT_EQ(Canvas.Font()->Style(), fsItalic);
    EXPECT_EQ(Canvas.Font()->Color(), clBlack);
    EXPECT_EQ(Canvas.Font()->Height(), -13);
    EXPECT_EQ(Canvas.Font()->Name(), u"Courier New");
    EXPECT_EQ(Canvas.Font()->Orientation(), 0);
    // Without a canvas the call must come back with an empty result instead of using the null
    // pointer.
    EXPECT_FALSE(DrawMarkupText({.Text = u"no canvas"}).Hit);
}

// Cells as the configurator shows them, drawn on a real surface: markup_gallery.png in the
// pictures folder is for a person to look at (docs/ keeps a copy); the test checks that the
// marks are there.
TEST(MarkupGallery, CellsDrawnToAPicture)
{
    TPictureContainer container(nullptr);
    TPictureItem* item = container.Items()->Add();
    item->Name = u"flag";
    item->Picture()->LoadFromFile(Fixture("frames.gif"));
    TImageList images;
    struct Cell {
        const char16_t* text;
        Integer height;
    };
    // The height is the room a cell gets in the picture. The checks at the end address cells by
    // their index (1, 2, 5 and 7), so a cell put in before these shifts what they look at.
    const Cell cells[] = {
        {u"Plain text, <B>bold</B>, <I>italic</I>, <U>underlined</U> and <S>struck</S>", 24},
        {u"<FONT color=\"clRed\">red</FONT>, <FONT color=\"#008000\" bgcolor=\"#FFFF80\">green on yellow</FONT>, "
         u"<FONT face=\"Times New Roman\" size=\"4\">Times 14</FONT>",
         28},
        {u"A <A href=\"http://example.org\">link</A>, a <HI>highlight</HI> and an <E>errror</E>", 24},
        {u"H<SUB>2</SUB>O and E = mc<SUP>2</SUP>, <SHAD>shadowed</SHAD>", 24},
        {u"<P align=\"center\">centred paragraph</P>", 24},
        {u"<P align=\"right\" bgcolor=\"#E0E8FF\">right on a band<BR>two lines</P>", 36},
        {u"<UL><LI>first item<LI>second item<UL><LI>nested</UL></UL>", 66},
        {u"Picture <IMG src=\"flag\" width=\"24\" height=\"18\" align=\"middle\"> in the text", 26},
        {u"<CONTROL TYPE=\"EDIT\" ID=\"n\" VALUE=\"192.168.0.10\" WIDTH=\"110\"> "
         u"<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\"> enabled "
         u"<CONTROL TYPE=\"COMBO\" ID=\"k\" VALUE=\"9600\" WIDTH=\"70\"> "
         u"<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Apply\" WIDTH=\"60\">",
         32},
        {u"Word wrap: a longer cell text that does not fit on one line is broken at its blanks &amp; "
         u"entities like &euro; &copy; &lt;tags&gt; stay text",
         36},
    };
    const Integer width = 460;
    // Holds one entry more than there are cells: cell i reaches from tops[i] to tops[i + 1], and
    // the last entry is the height of the bitmap. The first heights 24, 28 and 24 give 0, 24, 52
    // and 76.
    std::vector<Integer> tops{0};
    for (const Cell& cell : cells) tops.push_back(tops.back() + cell.height);
    TBitmap bitmap(width, tops.back());
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
    canvas.Font()->SetName(u"Tahoma");
    canvas.Font()->SetHeight(-12);
    for (size_t i = 0; i < std::size(cells); ++i) {
        // A grey line closes each cell on its last row of pixels. The cell's rectangle ends 2
        // pixels above the next top, which keeps the text area clear of the line.
        canvas.Pen()->SetColor(clSilver);
        canvas.MoveTo(0, tops[i + 1] - 1);
        canvas.LineTo(width, tops[i + 1] - 1);
        DrawMarkupText({.Canvas = &canvas,
                        .Text = cells[i].text,
                        .Rect = Rect(4, tops[i] + 2, width - 4, tops[i + 1] - 2),
                        .Images = &images,
                        .WordWrap = true,
                        .PictureContainer = &container});
    }
    const std::filesystem::path file = test::picturePath("markup_gallery.png");
    SaveSurfaceToPng(bitmap.Surface(), Utf8ToString(file.string()));
    EXPECT_TRUE(std::filesystem::exists(file));
    // Counts the pixels of a cell that have exactly this colour, over the full width. Smoothed
    // edges of letters have mixed colours and do not count, so the limits for text are low.
    auto count = [&](size_t row, TColor colour) {
        Integer n = 0;
        for (Integer y = tops[row]; y < tops[row + 1]; ++y)
            for (Integer x = 0; x < width; ++x) n += bitmap.PixelColor(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(1, clRed), 10);  // the red word
    EXPECT_GT(count(2, clBlue), 10);  // the link
    // TColorOf takes the bytes in the opposite order to the mark-up, so "#E0E8FF" is 0xFFE8E0
    // here. The cell's rectangle is 460 - 8 = 452 pixels wide, so 5000 pixels are more than 11
    // full rows of the band.
    EXPECT_GT(count(5, TColorOf(0xFFE8E0)), 5000);  // the paragraph's band, two lines of it
    EXPECT_GT(count(7, clRed), 10);  // the picture's first frame
}

// The drop-down controls' call: the whole text in the rectangle, selected (colour tags leave the
// font alone), measured or drawn, with the renderer's size; an empty text reaches no renderer.
using MarkupTextInRectDrawing = test::MarkupCanvasTest;

TEST_F(MarkupTextInRectDrawing, DrawsOrMeasuresThroughTheRendererAndReportsItsSize)
{
    // Starts at -1 so that the zeros show the call wrote the size even for an empty text.
    TSize size{-1, -1};
    // These calls bypass Render, which otherwise empties the log, so each step has to clear it
    // first.
    Canvas.ClearCalls();
    DrawMarkupTextInRect(Canvas, u"", Rect(0, 0, 200, 40), nullptr, true, 0, size);
    EXPECT_EQ(size, (TSize{0, 0}));
    EXPECT_TRUE(Canvas.Calls().empty());

    Canvas.ClearCalls();
    DrawMarkupTextInRect(Canvas, u"ab <font color=\"clred\">cd</font>", Rect(10, 5, 200, 40), nullptr, true, 0, size);
    // Five characters of 8 pixels make 40. The size leaves out the 1 pixel of indent, which does
    // show in the drawn position: 10 + 1 = 11.
    EXPECT_EQ(size, (TSize{5 * CW, LH}));
    EXPECT_EQ(Lines(), (Calls{"11:ab cd"}));
    for (const TCanvasCall& c : Canvas.Calls()) {
        if (c.Name == "DrawText") {
            EXPECT_EQ(c.FontColor, clBlack) << "a selected text keeps its font colour";
        }
    }

    Canvas.ClearCalls();
    // With false in place of true the call only measures, and the size must come out the same as
    // when drawing.
    DrawMarkupTextInRect(Canvas, u"ab cd", Rect(10, 5, 200, 40), nullptr, false, 0, size);
    EXPECT_EQ(size, (TSize{5 * CW, LH}));
    // Lines() skips measuring calls, which may well be in the log, so the log itself is not
    // required to be empty.
    EXPECT_TRUE(Lines().empty()) << "measuring draws nothing";
}

}  // namespace
}  // namespace gw
