// What the drop-down draws, pinned on the recording canvas: the pop-up's background and frame, the
// arrow's looks, the focused value with the editor off, the edit's borders, the bars with their
// grip, the bar buttons by state and the selection background; and a picture of edits and open
// pop-ups in four styles for a person to look at.
#include "tests/dropdown/drop_down_fixture.h"

#include "grid/foundation/colour_arithmetic.h"
#include "platform/graphics/frame_controls.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/convert.h"
#include "platform/ui/application.h"
#include "tests/support/test_support.h"

#include <cairo.h>

#include <filesystem>

namespace gw::test {
namespace {

// Gives the log entries whose text begins with Prefix, in drawing order. The match is on the
// beginning alone, so "Draw" would also bring in DrawText and DrawEdge; a caller who wants the
// plain call has to add the bracket, as in "Draw(".
std::vector<std::string> Named(const TRecordingCanvas& C, const std::string& Prefix)
{
    std::vector<std::string> out;
    for (const std::string& s : C.Log())
        if (s.rfind(Prefix, 0) == 0) out.push_back(s);
    return out;
}

// Matches the whole name, unlike Named. The result points into the canvas's own list of calls, so
// the canvas has to outlive it, and nothing more should be drawn on that canvas while the pointers
// are in use.
std::vector<const TCanvasCall*> Calls(const TRecordingCanvas& C, const std::string& Name)
{
    std::vector<const TCanvasCall*> out;
    for (const TCanvasCall& c : C.Calls())
        if (c.Name == Name) out.push_back(&c);
    return out;
}

// Each case sets the four properties and paints into a fresh canvas. A gradient is drawn as a run
// of Rectangle calls and the frame is a Rectangle too, so the two are told apart by position: the
// frame comes last.
TEST_F(DropDownTest, ThePopUpFillsInsideItsFrameAndFramesWithThePensWidth)
{
    TDropDownForm& f = *dd->DropDownForm();
    f.SetBounds(0, 0, 100, 60);
    struct Case {
        const char* Name;
        TColor From, To, Border;
        Integer Width;
        // The number of Rectangle calls before the frame, which is 0 where the background is a
        // plain fill or missing.
        Integer Bands;
        std::vector<std::string> Fills;
        std::vector<std::string> Frame;
    };
    // A second colour of clNone turns the gradient into one FillRect, and clNone as the first
    // colour leaves the background out. The frame goes away either with clNone as its colour or
    // with a width of 0, and at width 0 the fill reaches the edges. At width 3 the fill is inset
    // by 3 on each side, while the frame's rectangle starts at 1, so that a pen three pixels wide
    // centred there covers pixels 0 to 2.
    const Case cases[] = {
        {"gradient, 1-pixel frame", 0x0000FF, 0xFF0000, 0x00FF00, 1, 80, {}, {"Rectangle(0,0,100,60)"}},
        {"plain, 3-pixel frame", 0x0000FF, clNone, 0x00FF00, 3, 0, {"FillRect(3,3,97,57)"}, {"Rectangle(1,1,100,60)"}},
        {"no colour, frame in no colour", clNone, clNone, clNone, 3, 0, {}, {}},
        {"no frame", 0x0000FF, clNone, 0x00FF00, 0, 0, {"FillRect(0,0,100,60)"}, {}},
    };
    for (const Case& k : cases) {
        dd->DropDownColor = k.From;
        dd->FDropDownColorTo = k.To;
        dd->DropDownBorderColor = k.Border;
        dd->DropDownBorderWidth = k.Width;
        TRecordingCanvas c;
        f.DrawBackground(c);
        std::vector<std::string> rectangles = Named(c, "Rectangle");
        // The gradient case logs 81 rectangles and expects one for the frame, which leaves 80
        // bands. The cast to Integer keeps the subtraction signed, so a missing frame shows as a
        // negative number and not as a huge one.
        EXPECT_EQ(Integer(rectangles.size()) - Integer(k.Frame.size()), k.Bands) << k.Name;
        EXPECT_EQ(Named(c, "FillRect"), k.Fills) << k.Name;
        // Takes as many entries from the end as the case expects for its frame. With an empty
        // Frame this is an empty range, and the comparison holds trivially; the count above is
        // what catches an unwanted frame there.
        const std::vector<std::string> frame(rectangles.end() - k.Frame.size(), rectangles.end());
        EXPECT_EQ(frame, k.Frame) << k.Name;
        if (!k.Frame.empty()) {
            const TCanvasCall& last = *Calls(c, "Rectangle").back();
            EXPECT_EQ(last.PenWidth, k.Width) << k.Name;
            EXPECT_EQ(last.PenColor, k.Border) << k.Name;
            // The clear brush matters because the frame is drawn over the finished background and
            // would otherwise paint it out.
            EXPECT_EQ(last.BrushStyle, bsClear) << k.Name;
        }
        // The literal positions below belong to the one case with bands, whose frame is 1 pixel
        // wide; another gradient case with a different frame would need its own numbers.
        if (k.Bands) {
            const auto bands = Calls(c, "Rectangle");
            EXPECT_EQ(bands.front()->BrushColor, k.From) << "from the first colour";
            EXPECT_EQ(bands.front()->Args[0], 1) << "inside the frame";
            EXPECT_EQ(bands[k.Bands - 1]->Args[0], 97) << "left to right, band 79 at 1 + 79 x 97 / 80 rounded";
        }
    }
}

// The arrow as the host paints it.
std::unique_ptr<TRecordingCanvas> PaintArrow(TListDropDown& D)
{
    // The canvas is handed to the caller, who must keep it in a variable for as long as pointers
    // from Calls are used. Passing the temporary straight to Named is fine, since that copies the
    // strings.
    auto c = std::make_unique<TRecordingCanvas>();
    D.Button()->PaintTo(*c, 0, 0);
    return c;
}

// The looks are painted one after another on the same drop-down, so each section starts from the
// settings the one before left behind.
TEST_F(DropDownTest, TheArrowLooksClassicColouredOrLikeItsGlyph)
{
    // Classic: the speed button's face, the light edge lines and the black triangle.
    const std::string w = std::to_string(dd->Button()->Button()->Width()),
                      ht = std::to_string(dd->Button()->Button()->Height());
    // The literal coordinates below hold for a button 17 pixels wide, so the test stops here if
    // that width changes.
    ASSERT_EQ(w, "17");
    const auto classicCanvas = PaintArrow(*dd);
    const TRecordingCanvas& classic = *classicCanvas;
    // Each polyline has three points: from the right along the top to the left corner, then down
    // the left side. The second is the same shape moved in by one pixel.
    EXPECT_EQ(Named(classic, "Polyline"),
              (std::vector<std::string>{"Polyline(15,0,0,0,0," + std::to_string(17 - 1) + ")",
                                        "Polyline(14,1,1,1,1," + std::to_string(17 - 2) + ")"}));
    ASSERT_EQ(Calls(classic, "Polygon").size(), 1u);
    // The triangle's base runs from x 5 to 11 and its tip is at x 8, the middle of the columns 0
    // to 16.
    EXPECT_EQ(Calls(classic, "Polygon")[0]->ToString(), "Polygon(5,7,11,7,8,10)");
    EXPECT_EQ(Calls(classic, "Polygon")[0]->BrushColor, clBlack);
    EXPECT_EQ(Calls(classic, "Polyline")[0]->PenColor, clBtnFace);
    EXPECT_EQ(Calls(classic, "Polyline")[1]->PenColor, clWhite);

    // A colour set: the face, a separator in the edit's border colour, the arrow in the text colour.
    dd->Button()->ButtonColor = TColor(0x00F0F0);
    dd->Button()->ButtonTextColor = TColor(0x000080);
    dd->SetBorderColor(TColor(0x808000));
    const auto colouredCanvas = PaintArrow(*dd);
    const TRecordingCanvas& coloured = *colouredCanvas;
    ASSERT_EQ(Calls(coloured, "Rectangle").size(), 1u);
    EXPECT_EQ(Calls(coloured, "Rectangle")[0]->BrushColor, TColor(0x00F0F0));
    EXPECT_EQ(Named(coloured, "Rectangle"), (std::vector<std::string>{"Rectangle(0,0," + w + "," + ht + ")"}));
    // One vertical line at x 0, down the full height, divides the arrow from the edit's text. The
    // two light edge lines of the classic look are gone, as this is the complete list of
    // polylines.
    EXPECT_EQ(Named(coloured, "Polyline"), (std::vector<std::string>{"Polyline(0,0,0," + ht + ")"}));
    EXPECT_EQ(Calls(coloured, "Polyline")[0]->PenColor, TColor(0x808000));
    EXPECT_EQ(Calls(coloured, "Polygon")[0]->BrushColor, TColor(0x000080));
    dd->SetBorderColor(clNone);
    EXPECT_TRUE(Named(*PaintArrow(*dd), "Polyline").empty()) << "no separator in no colour";

    // A glyph: a grey-framed face and the glyph.
    dd->Button()->ButtonColor = clNone;
    TBitmap glyph(8, 8);
    dd->SetDropDownButtonGlyph(&glyph);
    const auto glyphedCanvas = PaintArrow(*dd);
    const TRecordingCanvas& glyphed = *glyphedCanvas;
    ASSERT_EQ(Calls(glyphed, "Rectangle").size(), 1u);
    EXPECT_EQ(Calls(glyphed, "Rectangle")[0]->PenColor, TColor(0x808080));
    EXPECT_EQ(Calls(glyphed, "Rectangle")[0]->BrushColor, clBtnFace);
    // The bracket in the prefix keeps DrawText and DrawEdge out of the list.
    EXPECT_EQ(Named(glyphed, "Draw("), (std::vector<std::string>{"Draw(0,0) \"TBitmap\""})) << "at the top-left corner";
    EXPECT_TRUE(Calls(glyphed, "Polygon").empty());
}

TEST_F(DropDownTest, TheButtonLookIsAFlatRaisedFaceWithItsCentredCaption)
{
    TExtDropDownSpeedButton* arrow = dd->Button()->Button();
    arrow->SetButtonStyle(bsButton);
    arrow->SetFlat(true);
    dd->SetDropDownButtonCaption(u"...");
    TRecordingCanvas c;
    dd->Button()->PaintTo(c, 0, 0);
    const Integer w = arrow->Width(), ht = arrow->Height();
    ASSERT_FALSE(Calls(c, "FillRect").empty());
    // The last fill is the one that stays visible, so it is the one compared; earlier fills are
    // allowed.
    const TCanvasCall& faceFill = *Calls(c, "FillRect").back();
    EXPECT_EQ(faceFill.ToString(), "FillRect(0,0," + std::to_string(w) + "," + std::to_string(ht) + ")");
    EXPECT_EQ(faceFill.BrushColor, clBtnFace);
    EXPECT_EQ(Named(c, "DrawEdge"),
              (std::vector<std::string>{"DrawEdge(0,0," + std::to_string(w + 1) + "," + std::to_string(ht + 1) + "," +
                                        std::to_string(EDGE_RAISED) + "," + std::to_string(BF_RECT) + ")"}))
        << "raised, one pixel larger to the right and bottom";
    const auto texts = Calls(c, "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, u"...");
    EXPECT_EQ(texts[0]->BrushStyle, bsClear);
    // The first four arguments are the text's rectangle, 3 pixels in at the sides and 1 at the top
    // and bottom. Whatever follows them in the call is left out of the comparison.
    EXPECT_EQ(std::vector<Integer>(texts[0]->Args.begin(), texts[0]->Args.begin() + 4),
              (std::vector<Integer>{3, 1, w - 3, ht - 1}));
}

TEST_F(DropDownTest, WithTheEditorOffTheFocusedValueShowsOnAHighlight)
{
    dd->SetText(u"Beta");
    dd->SetEditorEnabled(false);
    dd->SetFocus();
    TRecordingCanvas c;
    dd->PaintTo(c, 0, 0);
    const auto boxes = Calls(c, "Rectangle");
    ASSERT_FALSE(boxes.empty());
    // The highlight has to be the last rectangle painted, or something would cover it.
    const TCanvasCall& box = *boxes.back();
    // The edit is 200 by 21 and the arrow takes 17, so the box ends at 200 - 17 - 1 = 182 on the
    // right and at 21 - 2 = 19 at the bottom.
    EXPECT_EQ(box.ToString(), "Rectangle(2,2," + std::to_string(200 - 17 - 1) + ",19)");
    EXPECT_EQ(box.PenColor, clBlack);
    EXPECT_EQ(box.BrushColor, clHighlight);
    const TCanvasCall& text = *Calls(c, "DrawText").back();
    EXPECT_EQ(text.Text, u"Beta");
    EXPECT_EQ(text.FontColor, clHighlightText);
    // The text starts 2 pixels inside the box, which begins at 2, and stops 3 pixels before the
    // box's right end at 182.
    EXPECT_EQ(std::vector<Integer>(text.Args.begin(), text.Args.begin() + 4), (std::vector<Integer>{4, 2, 179, 19}));

    other->SetFocus();
    TRecordingCanvas unfocused;
    dd->PaintTo(unfocused, 0, 0);
    // Other rectangles may still be painted without the focus, so the check is on the brush and
    // not on the number of calls.
    for (const TCanvasCall* r : Calls(unfocused, "Rectangle")) EXPECT_NE(r->BrushColor, clHighlight);
}

TEST_F(DropDownTest, TheBorderTakesTheFirstOfItsFourLooksThatApplies)
{
    // An unusual form colour, so that the flat and cold frames can be recognised as taking theirs
    // from the form.
    form->SetColor(TColor(0x336699));
    struct Case {
        const char* Name;
        std::function<void()> Set;
        std::vector<std::string> Frames;
        std::vector<TColor> Colours;
        std::vector<std::string> Edge;
    };
    // Brings the edit back to no border look at all. It also enables it again, so that the
    // disabled case does not carry over into the focus call that follows.
    auto reset = [this] {
        dd->SetEnabled(true);
        dd->SetBorderColor(clNone);
        dd->FocusBorderColor = clNone;
        dd->FFlat = false;
    };
    const Case cases[] = {
        {"disabled", [&] { dd->SetEnabled(false); }, {"FrameRect(0,0,200,21)"}, {TColor(0xC0C0C0)}, {}},
        {"a border colour",
         [&] { dd->SetBorderColor(TColor(0x0000FF)); },
         {"FrameRect(0,0,200,21)"},
         {TColor(0x0000FF)},
         {}},
        {"the focus border colour while focused",
         [&] {
             dd->SetBorderColor(TColor(0x0000FF));
             // Both colours are set here, and the single frame in 0x00FF00 shows that the focus
             // colour wins over the plain border colour.
             dd->FocusBorderColor = TColor(0x00FF00);
         },
         {"FrameRect(0,0,200,21)"},
         {TColor(0x00FF00)},
         {}},
        {"flat and cold",
         [&] {
             // Cold means without the focus here, so this case gives away the focus that the loop
             // has just set. The look is two frames, the second one pixel inside the first, both
             // in the form's colour, so the border blends into the form.
             dd->FFlat = true;
             other->SetFocus();
         },
         {"FrameRect(0,0,200,21)", "FrameRect(1,1,199,20)"},
         {TColor(0x336699), TColor(0x336699)},
         {}},
        {"flat and hot",
         [&] { dd->FFlat = true; },
         {"FrameRect(1,1,199,20)"},
         {clBtnFace},
         {"DrawEdge(0,0,200,21," + std::to_string(BDR_SUNKENOUTER) + "," + std::to_string(BF_RECT | BF_ADJUST) + ")"}},
    };
    for (const Case& k : cases) {
        reset();
        // The order is needed: the focus is set after the reset and before the case's own step,
        // because the flat and cold case moves it away again and the disabled case switches the
        // edit off.
        dd->SetFocus();
        k.Set();
        TRecordingCanvas c;
        dd->DrawBorder(c);
        // Frames and edges are compared as separate lists, so the order in which an edge and a
        // frame are drawn is not pinned.
        EXPECT_EQ(Named(c, "FrameRect"), k.Frames) << k.Name;
        std::vector<TColor> colours;
        for (const TCanvasCall* f : Calls(c, "FrameRect")) colours.push_back(f->BrushColor);
        EXPECT_EQ(colours, k.Colours) << k.Name;
        EXPECT_EQ(Named(c, "DrawEdge"), k.Edge) << k.Name << ": the sunken edge while hot";
    }
    reset();
    dd->FocusBorderColor = TColor(0x00FF00);
    other->SetFocus();
    TRecordingCanvas unfocused;
    dd->DrawBorder(unfocused);
    EXPECT_TRUE(unfocused.Calls().empty()) << "a focus border colour alone draws nothing unfocused";
}

TEST_F(DropDownTest, BarsPaintBackgroundBorderCaptionAndTheGrip)
{
    dd->SetComponentStyle(tsOffice2003Blue);
    dd->DropDownHeader()->Caption = u"Pick";
    dd->DropDownFooter()->BorderWidth = 1;
    // F4 opens the pop-up, whose bars are painted below. Caption and border width are set first,
    // so the bars open with them.
    h.Press(VK_F4);
    TExtHeader& header = *dd->DropDownForm()->Header();
    TExtFooter& footer = *dd->DropDownForm()->Footer();

    TRecordingCanvas head;
    header.DrawBar(head);
    const auto bands = Calls(head, "Rectangle");
    // 80 gradient bands and the inner border drawn after them make at least 81 rectangles.
    ASSERT_GE(bands.size(), 81u);
    EXPECT_EQ(bands[0]->BrushColor, TColor(0xFCE1CB)) << "the gradient from the header's colour";
    // The bar is 22 pixels high, so y 21 is its bottom row. The first stroke runs along it to x
    // 178; the second starts again at the lower left and goes up, across the top and down the
    // right side at x 177.
    EXPECT_EQ(Named(head, "MoveTo"), (std::vector<std::string>{"MoveTo(0,21)", "MoveTo(0,21)"}))
        << "the bottom line, then the other sides: the pop-up has no frame in this style";
    EXPECT_EQ(Named(head, "LineTo"),
              (std::vector<std::string>{"LineTo(178,21)", "LineTo(0,0)", "LineTo(177,0)", "LineTo(177,21)"}));
    const TCanvasCall& inner = *bands.back();
    // The right and bottom of a rectangle are exclusive, so this inner border ends in row 20 and
    // leaves the bottom line in row 21 uncovered.
    EXPECT_EQ(inner.ToString(), "Rectangle(0,0,178,21)");
    EXPECT_EQ(inner.PenColor, BlendColorsByPercent(TColor(0x000000), clWhite, 20));
    EXPECT_EQ(inner.BrushStyle, bsClear);

    // The pop-up stays open: the bar looks at this setting when it paints. Once the pop-up has a
    // frame of its own, the bar leaves out its left, top and right sides and keeps the line that
    // divides it from the content.
    dd->DropDownBorderColor = clBlack;
    TRecordingCanvas framed;
    header.DrawBar(framed);
    EXPECT_EQ(Named(framed, "LineTo"), (std::vector<std::string>{"LineTo(178,21)"})) << "with the pop-up's frame";

    header.OnDrawBackGround = [](TObject*, TCanvas* C, TRect R) { C->FillRect(R); };
    TRecordingCanvas custom;
    header.DrawBar(custom);
    // The whole log is compared, so the gradient, the lines, the inner border and the caption all
    // have to be absent once a handler is set.
    EXPECT_EQ(custom.Log(), (std::vector<std::string>{"FillRect(0,0,178,22)"})) << "the event paints instead of all";
    header.OnDrawBackGround = nullptr;

    TRecordingCanvas foot;
    footer.DrawBar(foot);
    // The footer's background is not among these calls, so the list holds the grip's squares and
    // nothing else.
    const auto dots = Calls(foot, "FillRect");
    std::vector<std::string> grip;
    // Any colour but white is labelled "border"; the real value is checked once, on the last
    // square. The grip is a triangle of 2 by 2 squares, 4 pixels apart, with three, two and one to
    // a row from the bottom up. The white ones come first and the coloured ones follow one pixel
    // up and to the left, so (166,18) is partly covered by (165,17) and what is left of the white
    // looks like a lit edge.
    for (const TCanvasCall* d : dots) grip.push_back(d->ToString() + (d->BrushColor == clWhite ? " white" : " border"));
    // The grip's rectangle starts at 178 - 1 - 16 = 161 and ends at the bottom, 22.
    EXPECT_EQ(grip,
              (std::vector<std::string>{"FillRect(166,18,168,20) white", "FillRect(170,18,172,20) white",
                                        "FillRect(174,18,176,20) white", "FillRect(170,14,172,16) white",
                                        "FillRect(174,14,176,16) white", "FillRect(174,10,176,12) white",
                                        "FillRect(165,17,167,19) border", "FillRect(169,17,171,19) border",
                                        "FillRect(173,17,175,19) border", "FillRect(169,13,171,15) border",
                                        "FillRect(173,13,175,15) border", "FillRect(173,9,175,11) border"}));
    EXPECT_EQ(dots.back()->BrushColor, TColor(0x962D00)) << "in the footer's border colour";
}

TEST_F(DropDownTest, BarButtonsTakeTheirStatesColours)
{
    // The button is added to the settings before the pop-up opens, and the open header then offers
    // it as Button(0).
    dd->DropDownHeader()->Buttons()->Add()->SetCaption(u"All");
    h.Press(VK_F4);
    TExtButton& b = *dd->DropDownForm()->Header()->Button(0);
    // The first colour the face is filled with, and the frame's (clNone without one).
    auto face = [&b] {
        TRecordingCanvas c;
        b.DrawButton(c);
        // clNone also stands for "nothing found yet", so a button without a frame returns clNone
        // as its second colour.
        TColor fill = clNone, frame = clNone;
        for (const TCanvasCall& call : c.Calls()) {
            // A gradient face is made of Rectangle calls with a filled brush, and the frame is a
            // Rectangle with a clear one, so the brush style decides which of the two a call
            // belongs to.
            const bool filling = call.Name == "FillRect" || (call.Name == "Rectangle" && call.BrushStyle != bsClear);
            // The first fill is kept, which for a gradient is its starting colour, while for the
            // frame the last one found counts.
            if (filling && fill == clNone) fill = call.BrushColor;
            if (call.Name == "Rectangle" && call.BrushStyle == bsClear) frame = call.PenColor;
        }
        return std::pair{fill, frame};
    };
    using P = std::pair<TColor, TColor>;
    EXPECT_EQ(face(), (P{TColor(0xFFEFE3), clNone})) << "normal: the gradient from Color, no border colour";
    h.MoveTo(&b);
    EXPECT_EQ(face(), (P{TColor(0xEBFDFF), TColor(0x99CEDB)})) << "hot";
    h.MouseDown(&b, {3, 3});
    EXPECT_EQ(face(), (P{TColor(0xAAD9FF), TColor(0x42AEFE)})) << "pressed";
    // Releasing at x -30, outside the button, ends the pressed state before the checked look is
    // examined.
    h.MouseUp(&b, {-30, 3});
    b.Style = tasCheck;
    b.SetDown(true);
    EXPECT_EQ(face(), (P{TColor(0x76AFF1), TColor(0x45667B)})) << "checked";
    // Down is taken back first, so the colours that follow belong to a disabled button that is not
    // checked as well.
    b.SetDown(false);
    b.SetEnabled(false);
    TRecordingCanvas shown;
    b.PaintTo(shown, 0, 0);
    // The state is read after a full paint, so it is pinned for that moment and not for the time
    // directly after SetEnabled.
    EXPECT_EQ(b.State(), absDisabled);
    EXPECT_EQ(face(), (P{TColor(0xF2F2F2), TColor(0x808080)})) << "disabled";
}

// The last argument of DrawSelectionBackground is the colour for the outermost corner pixels,
// given an unmistakable value here so that it can be found again among the pixels.
TEST_F(DropDownTest, TheSelectionBackgroundIsARoundedBoxOrAPlainFill)
{
    const TRect r = Rect(10, 10, 60, 30);
    TRecordingCanvas rounded;
    dd->DrawSelectionBackground(rounded, r, 0, TColor(0x445566));
    std::vector<TColor> pens, pixels, fills;
    // Keeps each colour once, in the order of its first use, so the lists below pin the order in
    // which the layers are painted without depending on how many lines or bands there are.
    auto add = [](std::vector<TColor>& List, TColor C) {
        if (std::find(List.begin(), List.end(), C) == List.end()) List.push_back(C);
    };
    for (const TCanvasCall& c : rounded.Calls()) {
        if (c.Name == "LineTo") add(pens, c.PenColor);
        // The third argument of SetPixel, after x and y, is the colour.
        if (c.Name == "SetPixel") add(pixels, TColor(c.Args.at(2)));
        if (c.Name == "Rectangle" || c.Name == "FillRect") add(fills, c.BrushColor);
    }
    EXPECT_EQ(pens, (std::vector<TColor>{TColor(0xF4FEFF), TColor(0xCAF8FF), TColor(0x8DD7D3)}))
        << "the upper inner line, the lower one, the outer border";
    EXPECT_EQ(pixels, (std::vector<TColor>{TColor(0xC3D9DF), TColor(0x445566)})) << "inner corners, then the outermost";
    ASSERT_GE(fills.size(), 2u);
    // Only the very first fill is compared by position. The lower half's starting colour comes
    // somewhere after the upper half's bands, so it is searched for.
    EXPECT_EQ(fills.front(), TColor(0xD7FFFD)) << "the upper half from the selection colour";
    EXPECT_NE(std::find(fills.begin(), fills.end(), TColor(0x58D4FC)), fills.end())
        << "the lower half from the style's";

    dd->SetSelectionColorStyle(scCustom);
    dd->SelectionColor = TColor(0x00AA00);
    TRecordingCanvas plain;
    dd->DrawSelectionBackground(plain, r, 0, TColor(0x445566));
    // The log has this one entry, so in this setting there are no border lines, and the corner
    // colour passed in is not used.
    EXPECT_EQ(plain.Log(), (std::vector<std::string>{"FillRect(10,10,60,30)"}));
    EXPECT_EQ(plain.Calls()[0].BrushColor, TColor(0x00AA00));

    TRecordingCanvas gradient;
    dd->DrawGradient(gradient, TColor(0x000000), TColor(0xFFFFFF), 4, Rect(0, 0, 40, 10), gdVertical);
    // The tops match i x 9 / 4 rounded: 0, 2.25, 4.5 and 6.75 give 0, 2, 4 and 7, the half going
    // to the even number. Each band is 3 high, so rounding leaves no gap between neighbours, and
    // the last ends exactly at 10.
    EXPECT_EQ(Named(gradient, "Rectangle"),
              (std::vector<std::string>{"Rectangle(0,0,40,3)", "Rectangle(0,2,40,5)", "Rectangle(0,4,40,7)",
                                        "Rectangle(0,7,40,10)"}))
        << "four bands top to bottom";
}

TEST_F(DropDownTest, AGalleryOfEditsAndOpenPopUpsInFourStyles)
{
    form->SetBounds(0, 0, 1000, 420);
    other->SetVisible(false);
    const TZEQStyle styles[] = {tsOffice2007Luna, tsOffice2003Blue, tsWindows7, tsOffice2010Black};
    std::vector<TListDropDown*> edits;
    for (std::size_t i = 0; i < std::size(styles); ++i) {
        // The first place is taken by the fixture's own drop-down; the other three are created
        // with the form as their owner.
        auto* d = i == 0 ? dd : new TListDropDown(form, h.Log);
        d->SetParent(form);
        // The edits start at 20, 260, 500 and 740, so the last ends at 940, inside the form's
        // 1000.
        d->SetBounds(20 + Integer(i) * 240, 30, 200, 21);
        d->SetComponentStyle(styles[i]);
        d->SetDropDownWidth(200);
        d->SetDropDownHeight(160);
        d->SetText(u"Beta");
        d->DropDownHeader()->Caption = u"<b>Choose</b> an item";
        d->DropDownHeader()->Buttons()->Add()->SetCaption(u"All");
        d->DropDownFooter()->Caption = u"4 items";
        d->DropDownFooter()->Buttons()->Add()->SetCaption(u"OK");
        d->SetLabelCaption(u"Style " + IntToStr(Integer(styles[i])));
        d->SetLabelPosition(lpTopLeft);
        edits.push_back(d);
    }
    for (TListDropDown* d : edits) {
        d->SetFocus();
        h.Press(VK_F4);
        // Each stays open while the next one opens.
        d->DropDownForm()->BlockActivate = true;
    }
    // Lets the pending messages run, paints among them, before the screen is saved and sampled.
    h.ProcessMessages();
    const auto path = picturePath("dropdown_gallery.png");
    h.Display().SaveScreenToPng(Rect(0, 0, 1000, 260), String(path.u16string()));
    ASSERT_TRUE(std::filesystem::exists(path));
    // The picture is for a person, while this second copy of the screen in memory is for the pixel
    // checks below. It starts at 0,0, so screen coordinates can be used in it directly.
    TSurfaceRef screen = h.Display().ComposeScreen(Rect(0, 0, 1000, 260));
    auto pixel = [&](Integer X, Integer Y) {
        // Cairo asks for a flush before a surface's memory is read directly. A pixel takes 4 bytes
        // with blue first, then green and red, whereas TColor keeps red in its lowest byte, so the
        // bytes are put together in reverse. Rows are found through the stride, which may be
        // larger than the width times 4.
        cairo_surface_flush(screen.get());
        const uint8_t* p =
            cairo_image_surface_get_data(screen.get()) + Y * cairo_image_surface_get_stride(screen.get()) + X * 4;
        return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        EXPECT_TRUE(edits[i]->DroppedDown()) << i;
        const TRect pop = edits[i]->DropDownForm()->BoundsRect();
        // The pop-up begins one pixel above the edit's lower end, 30 + 21 = 51, and so overlaps
        // its bottom row.
        EXPECT_EQ(pop.Top, 30 + 21 - 1) << i;
        // The chosen item shows highlighted in the list under the header.
        const TRect item = edits[i]->List->ItemRect(1);
        // The sample is taken 2 pixels from the item's left edge at half its height, to meet the
        // background and not a letter.
        const TPoint at = edits[i]->List->ClientToScreen({item.Left + 2, (item.Top + item.Bottom) / 2});
        EXPECT_EQ(pixel(at.X, at.Y), ColorToRGB(clHighlight)) << i;
    }
    // The block is lifted at the end, so the pop-ups are not left with it when the form goes away.
    for (TListDropDown* d : edits) d->DropDownForm()->BlockActivate = false;
}

}  // namespace
}  // namespace gw::test
