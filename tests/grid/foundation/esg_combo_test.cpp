// Harness tests of the grid library's combo box: item choice by key and mouse with its
// notifications, the button width, colours by flatness, focus and enabled state, the label, and
// the frame as painted.
#include "grid/foundation/esg_combo.h"

#include "platform/backends/headless/harness.h"
#include "platform/controls/edit.h"
#include "platform/graphics/frame_controls.h"
#include "platform/graphics/recording_canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace gw::test {
namespace {

// Drives a combo box on a headless form with simulated mouse and keys, then checks its state, the
// order of its events and the canvas calls of its paint. SetUp puts the combo and an edit on one
// form and leaves the focus in the edit, so a test starts with the combo unfocused. The event
// handlers write to the log of the harness; Take hands over the entries and empties it, so a later
// check sees just what came since. Painting is read back through a recording canvas. The label
// placement and the frame rules are also tested as plain functions, without the form.
class EsgComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 300, 300);
        // A colour unlike the window colour, so that a test can tell when the combo has taken it
        // from its parent.
        form->SetColor(TColor(0x00C0C0));
        combo = new TEsgComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(100, 40, 100, 21);
        for (const char16_t* s : {u"red", u"green", u"blue"}) combo->Items()->Add(s);
        combo->SetStyle(csDropDownList);
        // Logs the text as it stands when the event runs, which shows that the new item is already
        // in place by then.
        combo->OnChange = [this](TObject*) { h.Log.Add("change " + Narrow(combo->Text())); };
        combo->OnDropDown = [this](TObject*) { h.Log.Add("dropdown"); };
        combo->OnCloseUp = [this](TObject*) { h.Log.Add("closeup"); };
        combo->OnDropUp = [this](TObject*) { h.Log.Add("dropup"); };
        other = new TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 200, 100, 21);
        form->Show();
        // Takes the focus away from the combo; the frame and focus colour tests count on an
        // unfocused start.
        other->SetFocus();
        h.ProcessMessages();
    }
    // Copies unit by unit, which is right only for characters that fit in a char; the item texts
    // here are plain ASCII.
    static std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }
    // The list is a window of its own, while Click takes a point relative to the control it is
    // given. The middle of the row therefore goes from list to screen and from there to the combo.
    // Call it with the list open, as the tests do.
    TPoint ListItem(Integer i) const
    {
        const TRect r = combo->ListPopup()->ItemRect(i);
        return combo->ScreenToClient(combo->ListPopup()->ClientToScreen({r.Left + 5, (r.Top + r.Bottom) / 2}));
    }

    // Comes before the pointers and is built before SetUp runs, so the form is made with the
    // harness in place. The fixture deletes none of the controls itself.
    THarness h;
    TForm* form = nullptr;
    // Null after a test's handler has freed the combo.
    TEsgComboBox* combo = nullptr;
    TEdit* other = nullptr;
};

TEST_F(EsgComboTest, ChoosingByMouseAndByKeyTellsInOrder)
{
    // Five pixels from the right edge, x = 95 of 100, is on the drop-down button.
    h.Click(combo, {combo->Width() - 5, 10});
    ASSERT_TRUE(combo->DroppedDown());
    h.Click(combo, ListItem(2));
    EXPECT_EQ(combo->ItemIndex(), 2);
    // By mouse the change comes last, after the list has closed.
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"dropdown", "closeup", "dropup", "change blue"}));
    // With the list closed an arrow key changes the item at once: blue, the last, goes up to
    // green.
    h.Press(VK_UP);
    EXPECT_EQ(combo->Text(), u"green");
    h.Press(VK_F4);
    h.Press(VK_DOWN);
    h.Press(VK_RETURN);
    EXPECT_EQ(combo->Text(), u"blue");
    // By key the order differs: Down changes the item while the list is still open, so the change
    // stands before the close-up, and Enter then adds no second one.
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"change green", "dropdown", "change blue", "closeup", "dropup"}));
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    // Escape without a move in the list closes it with no change event.
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"dropdown", "closeup", "dropup"}));
}

TEST_F(EsgComboTest, ACloseUpHandlerThatFreesTheComboEndsItsWork)
{
    // By the mouse and by each key that closes the list: nothing of the freed combo is read,
    // its drop-up event included, and the form goes on taking input.
    const std::vector<std::pair<const char*, std::function<void()>>> closes = {
        {"click on an item", [this] { h.Click(combo, ListItem(1)); }},
        {"Enter", [this] { h.Press(VK_RETURN); }},
        {"Escape", [this] { h.Press(VK_ESCAPE); }},
    };
    for (const auto& [what, close] : closes) {
        SCOPED_TRACE(what);
        // The handler of the pass before left the pointer null, so the second and third passes
        // need a new combo. It has the same place and items, but not the style or the change and
        // drop-down handlers of the fixture.
        if (!combo) {
            combo = new TEsgComboBox(form);
            combo->SetParent(form);
            combo->SetBounds(100, 40, 100, 21);
            for (const char16_t* s : {u"red", u"green", u"blue"}) combo->Items()->Add(s);
        }
        // Set so that a drop-up event fired after the combo is gone would show in the log.
        combo->OnDropUp = [this](TObject*) { h.Log.Add("dropup"); };
        combo->OnCloseUp = [this](TObject*) {
            h.Log.Add("closeup");
            // The pointer is cleared before the delete runs, so the fixture never holds a dead
            // combo. The log entry comes before it because the handler itself is stored in the
            // combo and goes with it.
            delete std::exchange(combo, nullptr);
        };
        h.Click(combo, {combo->Width() - 5, 10});
        ASSERT_TRUE(combo->DroppedDown());
        // Drops the drop-down entry that the fixture's handler writes in the first pass, leaving
        // just the events of the closing.
        h.Log.Take();
        close();
        EXPECT_EQ(combo, nullptr);
        EXPECT_EQ(h.Log.Take(), std::vector<std::string>{"closeup"});
        // Focus and typing must still work with the combo gone: X pressed without Shift arrives in
        // the edit as a small x.
        h.Click(other, {5, 5});
        h.Press('X');
        EXPECT_EQ(other->Text().back(), u'x');
    }
}

TEST_F(EsgComboTest, SelectItemTakesOnlyAnItemOfTheList)
{
    combo->SelectItem(u"green");
    EXPECT_EQ(combo->ItemIndex(), 1);
    // A text that is not in the list leaves the earlier choice, index 1, as it was.
    combo->SelectItem(u"purple");
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(EsgComboTest, ButtonWidthTakesFourteenToThirtyTwo)
{
    // The pairs run in order and each starts from the width the one before left. 13 is refused and
    // not raised to 14, so the 19 set first stays; 33 after 32 leaves 32.
    const std::pair<Integer, Integer> cases[] = {{13, 19}, {14, 14}, {32, 32}, {33, 32}};
    combo->SetButtonWidth(19);
    for (auto [set, expected] : cases) {
        combo->SetButtonWidth(set);
        EXPECT_EQ(combo->ButtonWidth(), expected) << set;
    }
}

TEST_F(EsgComboTest, FlatTakesTheParentsColourAndDisablingShowsIt)
{
    // With the flat parent colour at its default the combo shows the form's colour, and its own
    // returns when Flat goes off.
    combo->SetFlat(true);
    EXPECT_EQ(combo->Color(), TColor(0x00C0C0));
    combo->SetFlat(false);
    EXPECT_EQ(combo->Color(), clWindow) << "back to the colour it was loaded with";
    // With this off, Flat leaves the combo its own colour, so the parent's colour seen further
    // down comes from disabling alone.
    combo->SetFlatParentColor(false);
    combo->SetFlat(true);
    combo->SetColor(TColor(0x123456));
    combo->SetEnabled(false);
    EXPECT_EQ(combo->Color(), TColor(0x00C0C0));
    combo->SetEnabled(true);
    EXPECT_EQ(combo->Color(), TColor(0x123456));
}

TEST_F(EsgComboTest, FocusColourWhileFocusedAndTheLoadedColourAfter)
{
    // A colour set between these two calls counts as loaded, and it is the one that comes back
    // when the focus leaves.
    combo->BeginLoading();
    combo->SetColor(TColor(0x445566));
    combo->EndLoading();
    combo->FocusColor = TColor(0x00FFFF);
    combo->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(combo->Color(), TColor(0x00FFFF));
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(combo->Color(), TColor(0x445566));
}

TEST_F(EsgComboTest, TheLabelGoesBesideTheControl)
{
    combo->SetLabelCaption(u"Colour");
    TLabel* label = combo->ComboLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), form);
    // Keeps the label at 40 x 13, so that its width can differ from the measured width of its
    // caption and the cases can tell which one is used.
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 40, 13);
    struct Case {
        TLabelPosition Position;
        TPoint At;
    };
    const Integer w = combo->Width(), hgt = combo->Height();
    TCanvas measure;
    measure.SetFont(label->Font());
    TRect m = Rect(0, 0, 1000, 255);
    // DT_CALCRECT draws nothing and shrinks the rectangle to the text, so its width afterwards is
    // that of the caption in the label's font.
    measure.DrawText(u"Colour", m, DT_CALCRECT | DT_HIDEPREFIX);
    // The combo is at 100, 40 and the gap is 4. Top centre gives x = 100 + (100 - 40) / 2 = 130
    // and y = 40 - 13 - 4 = 23. The places to the left step back by the caption's width, except
    // the last, which puts the label's left edge 4 pixels before the combo.
    const Case cases[] = {
        {lpTopCenter, {100 + (w - 40) / 2, 40 - 13 - 4}},  // the label's width, not the caption's
        {lpLeftTop, {100 - m.Width() - 4, 40}},
        {lpLeftCenter, {100 - m.Width() - 4, 40 + (hgt - 13) / 2}},
        {lpBottomLeft, {100, 40 + hgt + 4}},
        {lpRightTop, {100 + w + 4, 40}},
        {lpLeftTopLeft, {100 - 4, 40}},
    };
    for (const Case& c : cases) {
        combo->SetLabelPosition(c.Position);
        EXPECT_EQ((TPoint{label->Left(), label->Top()}), c.At) << int(c.Position);
    }
    // The last case left the label at 96, so moving the combo by 20 must bring it to 116. A case
    // added at the end of the table changes this number.
    combo->SetLeft(120);
    EXPECT_EQ(label->Left(), 96 + 20) << "it follows the control";
    combo->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    combo->SetVisible(false);
    EXPECT_FALSE(label->Visible());
}

TEST(LabelPlacement, TopCenterOnAHundredPixelControl)
{
    // The control spans 10 to 110 and 50 to 71. Top centre: 10 + (100 - 40) / 2 = 40 and 50 - 13 -
    // 4 = 33. Right bottom: 110 + 4 = 114 and 71 - 13 = 58. Left centre, on a height of 20: 10 -
    // 40 - 4 = -34 and 50 + 3, from 3.5.
    EXPECT_EQ(LabelPlacement(lpTopCenter, Bounds(10, 50, 100, 21), {40, 13}, 40, 4), (TPoint{40, 33}));
    EXPECT_EQ(LabelPlacement(lpRighBottom, Bounds(10, 50, 100, 21), {40, 13}, 40, 4), (TPoint{114, 58}));
    EXPECT_EQ(LabelPlacement(lpLeftCenter, Bounds(10, 50, 100, 20), {40, 13}, 40, 4), (TPoint{-34, 53}))
        << "a half rounded toward zero";
}

// The frame colours the paint draws with, in order (FrameRect calls).
std::vector<TColor> Frames(TEsgComboBox& Combo)
{
    // Edges and lines are not FrameRect calls, so a frame drawn with those gives an empty result
    // here.
    TRecordingCanvas c;
    Combo.PaintTo(c, 0, 0);
    std::vector<TColor> out;
    for (const TCanvasCall& call : c.Calls())
        if (call.Name == "FrameRect") out.push_back(call.BrushColor);
    return out;
}

TEST_F(EsgComboTest, FrameByBorderAndFocusBorderColour)
{
    const TColor border = TColor(0x0000AA), focus = TColor(0x00AA00);
    EXPECT_EQ(Frames(*combo), std::vector<TColor>{}) << "the platform's own look";
    combo->SetBorderColor(border);
    EXPECT_EQ(Frames(*combo), std::vector<TColor>{border});
    combo->FocusBorderColor = focus;
    EXPECT_EQ(Frames(*combo), std::vector<TColor>{border}) << "not focused";
    combo->SetFocus();
    h.ProcessMessages();
    // While focused, the focus border takes the place of the plain border; the two are not drawn
    // together.
    EXPECT_EQ(Frames(*combo), std::vector<TColor>{focus});
    combo->SetBorderColor(clNone);
    EXPECT_EQ(Frames(*combo), std::vector<TColor>{focus});
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(Frames(*combo), std::vector<TColor>{}) << "a focus border alone draws nothing unfocused";
    // Both border colours have to be off before the flat frame can show: a focus border colour
    // that is set suppresses it even without the focus, as the table of EachRuleAsPainted has it.
    combo->FocusBorderColor = clNone;
    combo->SetFlatParentColor(false);
    combo->SetFlat(true);
    EXPECT_EQ(Frames(*combo), (std::vector<TColor>{TColor(0x00C0C0), TColor(0x00C0C0), combo->Color()}))
        << "flat: parent colour twice, then the control's colour";
    combo->IsVista = true;
    EXPECT_EQ(Frames(*combo), std::vector<TColor>{}) << "the platform draws a Vista combo whatever Flat says";
}

// A colour as the display shows it, "bbggrr" in hexadecimal.
std::string Hex(TColor Colour)
{
    char hex[16];
    // ColorToRGB turns a system colour such as clBtnFace into its real value first. Sixteen bytes
    // hold the eight digits a 32-bit value can need, and the end mark.
    std::snprintf(hex, sizeof hex, "%06x", unsigned(ColorToRGB(Colour)));
    return hex;
}

TEST(EsgFrame, EachRuleAsPainted)
{
    // A 100 x 21 combo with a 19-pixel button; what the frame draws, with the colour it draws in.
    const TColor parent = TColor(0x00C0C0), window = TColor(0xFFFFFF), border = TColor(0x0000AA),
                 focus = TColor(0x00AA00), line = TColor(0xAA0000);
    struct Case {
        const char* Name;
        TEsgFrame Frame;
        std::vector<std::string> Expected;
    };
    // Starts from the defaults plus the colours and button width shared by the cases, then applies
    // the one change under test. The flat case changes nothing, so flat is what these values give
    // by themselves.
    auto frame = [&](auto Change) {
        TEsgFrame f;
        f.ParentColor = parent;
        f.Color = window;
        f.ButtonWidth = 19;
        Change(f);
        return f;
    };
    const std::string edge =
        "DrawEdge(0,0,100,21," + std::to_string(BDR_SUNKENOUTER) + "," + std::to_string(BF_RECT | BF_ADJUST) + ")";
    // In the flat case the inner frames stop before the button: 100 - 1 - 19 = 80, then 79 one
    // pixel further in. When hot they run the full width, to 99 and 98, inside a sunken edge.
    const Case cases[] = {
        {"themed and disabled", frame([](TEsgFrame& f) { f.ThemedDisabled = true; }), {"FrameRect(0,0,100,21) b99d7f"}},
        {"border", frame([&](TEsgFrame& f) { f.BorderColor = border; }), {"FrameRect(0,0,100,21) 0000aa"}},
        {"border and focus border, focused",
         frame([&](TEsgFrame& f) {
             // Both borders are set and the focus is on, so the result shows which of them wins.
             f.BorderColor = border;
             f.FocusBorderColor = focus;
             f.Focused = true;
         }),
         {"FrameRect(0,0,100,21) 00aa00"}},
        {"focus border, not focused", frame([&](TEsgFrame& f) { f.FocusBorderColor = focus; }), {}},
        {"flat",
         frame([](TEsgFrame&) {}),
         {"FrameRect(0,0,100,21) 00c0c0", "FrameRect(1,1,80,20) 00c0c0", "FrameRect(2,2,79,19) ffffff"}},
        {"flat and hot",
         frame([](TEsgFrame& f) { f.Hot = true; }),
         {edge, "FrameRect(1,1,99,20) " + Hex(clBtnFace), "FrameRect(2,2,98,19) ffffff"}},
        {"flat with the line",
         frame([&](TEsgFrame& f) { f.FlatLineColor = line; }),
         {"FrameRect(0,0,100,21) 00c0c0", "FrameRect(1,1,80,20) 00c0c0", "FrameRect(2,2,79,19) ffffff", "MoveTo(0,20)",
          "LineTo(59,20) aa0000"}},
    };
    for (const Case& c : cases) {
        TRecordingCanvas canvas;
        PaintEsgFrame(canvas, Rect(0, 0, 100, 21), c.Frame);
        std::vector<std::string> drawn;
        for (const TCanvasCall& call : canvas.Calls()) {
            std::string text = call.ToString();
            // The text of a call carries no colour, so it is added: the brush for a frame, the pen
            // for a line. MoveTo paints nothing and gets none.
            if (call.Name == "FrameRect") text += " " + Hex(call.BrushColor);
            if (call.Name == "LineTo") text += " " + Hex(call.PenColor);
            drawn.push_back(text);
        }
        // Whole lists are compared, so an extra call or another order fails as well.
        EXPECT_EQ(drawn, c.Expected) << c.Name;
    }
}

TEST_F(EsgComboTest, ColouredButtonAsPainted)
{
    combo->ButtonColor = TColor(0x102030);
    combo->ButtonBorderColor = TColor(0x405060);
    combo->ButtonTextColor = TColor(0x708090);
    TRecordingCanvas c;
    combo->PaintTo(c, 0, 0);
    const TRect b = combo->DropButtonRect();
    // The face is one pixel lower at the top and higher at the bottom than the button, and is
    // shifted one pixel left at its full width.
    const TRect face = Rect(b.Left - 1, b.Top + 1, b.Right - 1, b.Bottom - 1);
    bool filled = false, arrow = false;
    for (const TCanvasCall& call : c.Calls()) {
        filled = filled ||
            (call.Name == "FillRect" && call.BrushColor == TColor(0x102030) &&
             call.Args == std::vector<Integer>{face.Left, face.Top, face.Right, face.Bottom});
        // The first two arguments are the polygon's first point: 4 pixels right and 7 down from
        // the corner of the face. They are read only once the name has matched.
        arrow = arrow ||
            (call.Name == "Polygon" && call.BrushColor == TColor(0x708090) && call.Args[0] == face.Left + 4 &&
             call.Args[1] == face.Top + 7);
    }
    EXPECT_TRUE(filled);
    EXPECT_TRUE(arrow);
}

TEST_F(EsgComboTest, TheButtonFaceFollowsThePointer)
{
    combo->ButtonColor = TColor(0x102030);
    combo->ButtonColorHot = TColor(0x405060);
    // Collects fills in either face colour, so a result of one entry also proves that the face is
    // filled once in a paint.
    auto faceColours = [this] {
        TRecordingCanvas c;
        combo->PaintTo(c, 0, 0);
        std::vector<TColor> out;
        for (const TCanvasCall& call : c.Calls())
            if (call.Name == "FillRect" && (call.BrushColor == TColor(0x102030) || call.BrushColor == TColor(0x405060)))
                out.push_back(call.BrushColor);
        return out;
    };
    h.MoveTo(combo, {10, 10});
    EXPECT_TRUE(combo->MouseInControl());
    EXPECT_FALSE(combo->ButtonHover()) << "over the text, not the button";
    EXPECT_EQ(faceColours(), std::vector<TColor>{TColor(0x102030)});
    h.MoveTo(combo, {combo->Width() - 5, 10});
    EXPECT_TRUE(combo->ButtonHover());
    EXPECT_EQ(faceColours(), std::vector<TColor>{TColor(0x405060)});
    h.MoveTo(other, {5, 5});
    EXPECT_FALSE(combo->ButtonHover()) << "leaving clears the hover";
    EXPECT_FALSE(combo->MouseInControl());
}

TEST_F(EsgComboTest, FocusLabelMakesTheLabelBoldWhileFocused)
{
    combo->SetLabelCaption(u"Colour");
    // Set before the focus arrives, as the label is to change when the combo is entered.
    combo->FocusLabel = true;
    combo->SetFocus();
    h.ProcessMessages();
    EXPECT_TRUE(combo->ComboLabel()->Font()->Style() & fsBold);
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_FALSE(combo->ComboLabel()->Font()->Style() & fsBold);
}

TEST_F(EsgComboTest, AutoFocusTakesTheFocusOnEntryAndDropWidthWidensTheList)
{
    combo->AutoFocus = true;
    // No click is made: the pointer's entry alone must bring the focus, and F4 below reaches the
    // combo only because it did.
    h.MoveTo(combo, {10, 10});
    EXPECT_EQ(form->ActiveControl(), combo);
    combo->SetDropWidth(180);
    h.Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->ListPopup()->Width(), 180);
    h.Press(VK_ESCAPE);
}

// The focus that entry gives with AutoFocus runs OnEnter, which may free the combo (a form
// rebuilt as the focus moves): the entry touches nothing of it afterwards.
TEST_F(EsgComboTest, AComboFreedByTheFocusItsEntryGivesIsNotTouchedAfterwards)
{
    auto* doomed = new TEsgComboBox(form);
    doomed->SetParent(form);
    // Placed between the fixture's combo and the edit, overlapping neither, so the pointer enters
    // this one.
    doomed->SetBounds(100, 100, 100, 21);
    doomed->AutoFocus = true;
    h.ProcessMessages();
    bool freed = false;
    // The flag first: the handler's own storage goes with the combo.
    doomed->OnEnter = [&freed, doomed](TObject*) {
        freed = true;
        delete doomed;
    };
    h.MoveTo(doomed, {10, 10});
    // Handles whatever the entry left queued, now that the combo is gone.
    h.ProcessMessages();
    EXPECT_TRUE(freed);
    EXPECT_EQ(form->ControlCount(), 2) << "the fixture's combo and the other edit are left";
}

}  // namespace
}  // namespace gw::test
