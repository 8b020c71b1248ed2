// TImgButton on forms: presets, glyphs, mouse, keys, dialog keys, hot tracking and its fade.
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/actions.h"
#include "platform/controls/panel.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/menus.h"
#include "platform/ui/timer.h"
#include "tests/support/test_support.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace gw {
namespace {

using Events = std::vector<std::string>;

// A focusable control that does not want Enter or Escape, as a text edit of a dialog.
class TFakeEdit : public TCustomControl {
public:
    // The parent comes last, so the control joins its form with tab stop and bounds already set.
    // AOwner frees it, while AParent only decides where it sits; the tests pass the form for both.
    TFakeEdit(TComponent* AOwner, TWinControl* AParent, TRect Bounds) : TCustomControl(AOwner)
    {
        SetTabStop(true);
        SetBoundsRect(Bounds);
        SetParent(AParent);
    }
    // Reports the name of the stock edit, so code that goes by class name takes this control for
    // an ordinary edit field.
    String ClassName() const override { return u"TEdit"; }
};

// A radio button: a button, but not a push button.
class TFakeRadio : public TFakeEdit {
public:
    using TFakeEdit::TFakeEdit;
    // Only the class name sets it apart from the fake edit. DialogKeyRouting relies on that: Enter
    // with this control focused must still click the default button, whereas a focused TImgButton
    // clicks itself.
    String ClassName() const override { return u"TRadioButton"; }
};

// Shared ground for the button tests: helpers build forms, panels and buttons, and the handlers
// write to one log. Log.Take returns the entries and empties the log, so each check sees only what
// happened since the last one; Log.Items only looks.
class ImgButtonTest : public ::testing::Test {
protected:
    // The form belongs to Application and its children belong to the form. Tests that loop over
    // cases delete the form at the end of each case, so that no earlier button can answer the next
    // case's keys. The default bounds put a 400 by 200 form at screen position (100, 100).
    TForm* NewForm(TRect Bounds = Rect(100, 100, 500, 300))
    {
        auto* f = new TForm(Application);
        f->SetBoundsRect(Bounds);
        return f;
    }
    // Name is both the first caption and the log text. The handler keeps its own copy, so a later
    // SetCaption changes what is drawn and which accelerator applies but not the entry: a button
    // made as "save" logs "save click" whatever it shows.
    TImgButton* NewButton(TForm* Form, const std::string& Name, TRect Bounds)
    {
        auto* b = new TImgButton(Form);
        b->SetBoundsRect(Bounds);
        b->SetCaption(Utf8ToString(Name));
        b->SetParent(Form);
        b->OnClick = [this, Name](TObject*) { h.Log.Add(Name + " click"); };
        return b;
    }
    // The form owns every panel, however deeply nested, and Parent gives only the place. Deleting
    // the form therefore frees a whole nest of panels.
    static TPanel* NewPanel(TForm* Form, TWinControl* Parent, TRect Bounds)
    {
        auto* p = new TPanel(Form);
        p->SetBoundsRect(Bounds);
        p->SetParent(Parent);
        return p;
    }
    // A button without caption in the configurator's look: its face shows whether it is pressed.
    static constexpr TColor Face = 0xEDF7F8, Down = 0x0080FF;
    // The caption is emptied after NewButton has used Name for the log, so no letter can cover the
    // probed pixel while clicks are still logged by name. Face and Down are colours of their own,
    // so one pixel is enough to tell the two states apart.
    TImgButton* NewFaceButton(TForm* Form, const std::string& Name)
    {
        TImgButton* b = NewButton(Form, Name, Rect(10, 10, 110, 33));
        b->SetCaption(u"");
        b->SetStyle(bsEncarta);
        b->SetColor(Face);
        b->ColorWhenDown = Down;
        return b;
    }

    THarness h;
};

// --- construction and presets --------------------------------------------------------------------

TEST_F(ImgButtonTest, ConstructionDefaults)
{
    TForm* form = NewForm();
    // Set before the button is built, because HotTrackFont is expected to start with the font name
    // of the owning form, although this button never gets a parent.
    form->Font()->SetName(u"Verdana");
    TImgButton b(form);
    EXPECT_EQ(b.Width(), 100);
    EXPECT_EQ(b.Height(), 23);
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_FALSE(b.ParentColor());
    EXPECT_TRUE(b.TabStop());
    // Compared as a whole set, so a flag added to the control style fails here as much as one
    // removed.
    EXPECT_EQ(b.ControlStyle, Cardinal(csCaptureMouse | csSetCaption));
    EXPECT_EQ(b.LightColor(), clWhite);
    EXPECT_EQ(b.ShadowColor(), clGray);
    EXPECT_EQ(b.ColorWhenDown, clNone);
    EXPECT_EQ(b.HotTrackColor, clNone);
    EXPECT_EQ(b.NumGlyphs(), 0);
    EXPECT_EQ(b.Style(), bsNormal);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    EXPECT_EQ(b.Alignment(), taCenter);
    EXPECT_EQ(b.ModalResult(), mrNone);
    EXPECT_EQ(b.HotTrackFont()->Name(), u"Verdana");
    EXPECT_TRUE(b.Glyph()->Empty());
}

// What one stock kind must set. The modal result is written as a plain number, so a changed mr
// constant is noticed as well.
struct KindCase {
    TImgButtonKind Kind;
    TModalResult Result;
    String Caption;
    Integer GlyphHeight;
};

TEST_F(ImgButtonTest, KindPresets)
{
    // bkCancel and bkAbort share the caption "Abbrechen" and differ here only in the results 2 and
    // 3. bkHelp and bkClose have result 0, and bkAll is the one kind whose glyph is 19 pixels high
    // instead of 18.
    const KindCase cases[] = {
        {bkOK, 1, u"OK", 18},           {bkCancel, 2, u"Abbrechen", 18},  {bkHelp, 0, u"Hilfe", 18},
        {bkYes, 6, u"Ja", 18},          {bkNo, 7, u"Nein", 18},           {bkClose, 0, u"Schlie\u00DFen", 18},
        {bkAbort, 3, u"Abbrechen", 18}, {bkRetry, 4, u"Wiederholen", 18}, {bkIgnore, 5, u"Ignorieren", 18},
        {bkAll, 12, u"Alle", 19},
    };
    TForm* form = NewForm();
    for (const KindCase& k : cases) {
        // A fresh button for each kind, so that a value left by the previous preset cannot stand
        // in for one the present preset fails to set.
        TImgButton b(form);
        b.SetKind(k.Kind);
        EXPECT_EQ(b.Kind(), k.Kind);
        EXPECT_EQ(b.ModalResult(), k.Result) << k.Kind;
        EXPECT_EQ(b.Caption(), k.Caption) << k.Kind;
        EXPECT_EQ(b.NumGlyphs(), 2);
        // Two images of 18 pixels side by side make 36. The second one starts at x = 18, so the
        // comparison below reads the bottom left pixel of each image.
        EXPECT_EQ(b.Glyph()->Width(), 36) << k.Kind;
        EXPECT_EQ(b.Glyph()->Height(), k.GlyphHeight) << k.Kind;
        // The two images differ (normal and greyed) and share the transparent ground colour.
        EXPECT_EQ(b.Glyph()->PixelColor(0, k.GlyphHeight - 1), b.Glyph()->PixelColor(18, k.GlyphHeight - 1));
        // For bkOK the modal result is already 1, the value of mrOk, so the setter must turn the
        // kind custom even when the number stays the same.
        b.SetModalResult(mrOk);
        EXPECT_EQ(b.Kind(), bkCustom) << "a modal result of its own makes the kind custom";
    }
}

TEST_F(ImgButtonTest, CustomKindChangesNothingElse)
{
    TForm* form = NewForm();
    TImgButton b(form);
    b.SetKind(bkYes);
    // Going back to custom changes the kind alone: the result, caption and glyph that bkYes
    // brought all stay, as the checks below show.
    b.SetKind(bkCustom);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.ModalResult(), mrYes);
    EXPECT_EQ(b.Caption(), u"Ja");
    EXPECT_EQ(b.NumGlyphs(), 2);
}

// One colour preset with everything it must set: six colours, the flat flag and the face style.
struct StyleCase {
    TImgColorStyle Preset;
    TColor Face, Light, Shadow, WhenDown, Hot, Font;
    bool Flat;
    TImgButtonStyle Style;
};

TEST_F(ImgButtonTest, ColorStylePresetsApplyAndReadBackAsCustom)
{
    const StyleCase cases[] = {
        {lcsGold, 0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, clBlack, false, bsModern},
        {lcsChrome, 0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, clBlack, false, bsModern},
        {lcsBlue, 0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, clBlack, false, bsModern},
        {lcsRed, 0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, clBlack, false, bsModern},
        {lcsUltraFlat1, clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, clBlack, true, bsNormal},
        {lcsUltraFlat2, clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, clBlack, true, bsNormal},
        {lcsUltraFlatXP, 0xD1D8DB, 0xB59284, 0xB59285, 0xB59285, 0xD2BDB6, clBlack, true, bsNormal},
        {lcsAqua, 0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, clBlack, false, bsModern},
        {lcsDefault, clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, clBlack, false, bsNormal},
        {lcsQuicken, 0x603000, 0xC0C0C0, 0xC0C0C0, 0xAD6529, 0xCEAE9C, clWhite, false, bsQuicken},
    };
    TForm* form = NewForm();
    for (const StyleCase& k : cases) {
        TImgButton b(form);
        // The start values differ from every row: no preset uses bsEncarta, Flat is the opposite
        // of the expected value, and the font is red where the rows want black or white. A preset
        // that forgot one of these would leave the wrong value standing.
        b.SetStyle(bsEncarta);
        b.SetFlat(!k.Flat);
        b.Font()->SetColor(clRed);
        b.SetColorStyle(k.Preset);
        EXPECT_EQ(b.Color(), k.Face) << k.Preset;
        EXPECT_EQ(b.LightColor(), k.Light) << k.Preset;
        EXPECT_EQ(b.ShadowColor(), k.Shadow) << k.Preset;
        EXPECT_EQ(b.ColorWhenDown, k.WhenDown) << k.Preset;
        EXPECT_EQ(b.HotTrackColor, k.Hot) << k.Preset;
        EXPECT_EQ(b.Font()->Color(), k.Font) << k.Preset;
        EXPECT_EQ(b.Flat(), k.Flat) << k.Preset;
        EXPECT_EQ(b.Style(), k.Style) << k.Preset;
        // The button does not report which preset was applied. Even lcsDefault reads back as
        // custom, so a caller that needs the preset later has to remember it.
        EXPECT_EQ(b.ColorStyle(), lcsCustom);
    }
    // Applying lcsCustom is a request for no change: the style set just before and the default
    // face colour both survive it.
    TImgButton b(form);
    b.SetStyle(bsOld);
    b.SetColorStyle(lcsCustom);
    EXPECT_EQ(b.Style(), bsOld);
    EXPECT_EQ(b.Color(), clBtnFace);
}

TEST_F(ImgButtonTest, GlyphCounts)
{
    struct Case {
        Integer W, H, Expected;
    };
    // The count is the width divided by the height, rounded down: 64 by 16 gives 4, 50 by 20 gives
    // 2 with 10 pixels left over, and 10 by 20 gives 0. A height of 0 must give 0 as well and not
    // reach the division.
    const Case cases[] = {{40, 20, 2}, {18, 18, 1}, {64, 16, 4}, {50, 20, 2}, {10, 20, 0}, {40, 0, 0}};
    TForm* form = NewForm();
    for (const Case& k : cases) {
        TImgButton b(form);
        // Starts from a stock kind with two images, so that both the count and the kind have
        // something to lose when the new glyph arrives.
        b.SetKind(bkOK);
        TBitmap glyph(k.W, k.H);
        b.SetGlyph(&glyph);
        EXPECT_EQ(b.NumGlyphs(), k.Expected) << k.W << "x" << k.H;
        EXPECT_EQ(b.Kind(), bkCustom);
        EXPECT_EQ(b.Glyph()->Width(), k.W);
    }
    TImgButton b(form);
    TBitmap glyph(40, 20);
    b.SetGlyph(&glyph);
    // A null glyph clears the picture. The glyph object itself remains, empty and with height 0,
    // so Glyph() can still be asked.
    b.SetGlyph(nullptr);
    EXPECT_EQ(b.NumGlyphs(), 0);
    EXPECT_EQ(b.Glyph()->Height(), 0);
}

TEST_F(ImgButtonTest, StyleSetsTheTransparentExtendedStyle)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
    // Shown first, so that the window already exists and every style change below has to reach a
    // live window.
    form->Show();
    for (TImgButtonStyle s : {bsNormal, bsEncarta, bsModern, bsOld, bsShape, bsQuicken}) {
        b->SetStyle(s);
        // These are the styles whose faces leave part of the rectangle to the parent;
        // CornersOfRoundedAndShapedFacesShowTheParent checks the drawn result. The other three
        // must have no extended style bits at all, hence the comparison with 0.
        bool transparent = s == bsModern || s == bsShape || s == bsQuicken;
        EXPECT_EQ(GetWindowExStyle(b->Handle()), transparent ? Cardinal(WS_EX_TRANSPARENT) : 0u) << s;
    }
}

TEST_F(ImgButtonTest, ImageListGlyphOnMagenta)
{
    TForm* form = NewForm();
    TImgButton b(form);
    TImageList list;
    list.SetWidth(8);
    list.SetHeight(8);
    TBitmap image(8, 8);
    image.Canvas()->Brush()->SetColor(clLime);
    image.Canvas()->FillRect(Rect(0, 0, 8, 8));
    // The bottom left pixel gets the mask colour, so exactly one pixel of the list's image is
    // transparent.
    image.Canvas()->SetPixel(0, 7, clWhite);
    list.AddMasked(&image, clWhite);
    b.LoadGlyphFromImageList(&list, 0);
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_EQ(b.Glyph()->Width(), 8);
    EXPECT_EQ(b.Glyph()->PixelColor(3, 3), clLime);
    // The transparent pixel comes out as magenta, in the bottom left corner, the same place where
    // the stock glyphs carry their ground colour.
    EXPECT_EQ(b.Glyph()->PixelColor(0, 7), clFuchsia);
    b.LoadGlyphFromImageList(&list, 1);  // outside the list: nothing changes
    EXPECT_EQ(b.Glyph()->PixelColor(3, 3), clLime);
}

// An assigned action gives the caption, runs on a click after the button's own OnClick, and
// lends a glyph-less button its picture from the action list; a button with a glyph keeps it.
TEST_F(ImgButtonTest, ActionGivesCaptionPictureAndClick)
{
    TForm* form = NewForm();
    TImgButton* go = NewButton(form, "go", Rect(10, 10, 110, 33));
    TImgButton* kept = NewButton(form, "kept", Rect(10, 40, 110, 63));
    kept->SetKind(bkOK);
    TImageList images;
    images.SetWidth(8);
    images.SetHeight(8);
    TBitmap picture(8, 8);
    // Index 0 is red and index 1 is blue. The action asks for index 1, so a button that simply
    // took the first image would show red and fail.
    for (TColor colour : {clRed, clBlue}) {
        picture.Canvas()->Brush()->SetColor(colour);
        picture.Canvas()->FillRect(Rect(0, 0, 8, 8));
        images.Add(&picture, nullptr);
    }
    TActionList list(form);
    list.Images = &images;
    auto* action = new TAction(form);
    action->SetActionList(&list);
    action->SetCaption(u"Go");
    action->SetImageIndex(1);
    int executed = 0;
    action->OnExecute = [&](TObject*) { ++executed; };

    go->SetAction(action);
    kept->SetAction(action);
    EXPECT_EQ(go->Caption(), u"Go");
    EXPECT_EQ(go->NumGlyphs(), 1);
    EXPECT_EQ(go->Glyph()->PixelColor(4, 4), clBlue);
    EXPECT_EQ(kept->NumGlyphs(), 2) << "a button with a glyph keeps its own";

    form->Show();
    h.Click(go);
    // Giving the button an action does not displace its OnClick: one click yields both the log
    // entry and one execution.
    EXPECT_EQ(h.Log.Take(), (Events{"go click"}));
    EXPECT_EQ(executed, 1);

    // The action dies while still assigned to both buttons. The button must drop its pointer, or
    // the next click would run a deleted object; afterwards the count stays at 1.
    delete action;
    EXPECT_EQ(go->Action(), nullptr);
    h.Click(go);
    EXPECT_EQ(executed, 1);
}

// --- clicking ------------------------------------------------------------------------------------

// The button's events are the base control's: a handler given through a TControl runs once a
// click, and only by the button's rule (visible, enabled, pressed).
TEST_F(ImgButtonTest, HandlersGivenThroughTheBaseControlRunOnceByTheButtonsRules)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
    b->SetModalResult(mrOk);
    // The handler is set through the base type and replaces the one from NewButton. If the button
    // class had an event field of its own under the same name, the old handler would still run or
    // the new one would be missed.
    TControl* control = b;
    control->OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, b);
        EXPECT_EQ(form->ModalResult, mrNone) << "OnClick runs before the modal result is set";
        h.Log.Add("click");
    };
    control->OnMouseEnter = [this](TObject*) { h.Log.Add("enter"); };
    form->Show();
    // Parks the pointer on bare form first, so that the move onto the button is a real entry, then
    // drops whatever the parking logged.
    h.MoveTo(form, {300, 150});
    h.Log.Clear();

    h.MoveTo(b);
    h.Click(b);
    EXPECT_EQ(h.Log.Take(), (Events{"enter", "click"}));
    EXPECT_EQ(form->ModalResult, mrOk);

    // Cleared again, as the click above has set it to mrOk.
    form->ModalResult = mrNone;
    b->SetVisible(false);
    b->Click();
    EXPECT_EQ(h.Log.Take(), Events{}) << "an invisible button's click action does nothing";
    b->SetVisible(true);
    b->SetEnabled(false);
    // The pointer leaves and comes back while the button is disabled. Without the move away there
    // would be no new entry to refuse, and the check would prove nothing.
    h.MoveTo(form, {300, 150});
    h.MoveTo(b);
    EXPECT_EQ(h.Log.Take(), Events{}) << "a disabled button is not entered";
}

TEST_F(ImgButtonTest, MouseClickRunsOnClickAndSetsTheModalResult)
{
    TForm* form = NewForm();
    TImgButton* ok = NewButton(form, "ok", Rect(10, 10, 110, 33));
    ok->SetModalResult(mrOk);
    form->Show();
    h.Click(ok);
    EXPECT_EQ(h.Log.Take(), (Events{"ok click"}));
    EXPECT_EQ(form->ModalResult, mrOk);
    EXPECT_FALSE(ok->IsDown());
    EXPECT_TRUE(ok->Focused());
    // Each Take empties the log, so the two entries come from the double click alone and not from
    // the single click before it.
    h.DoubleClick(ok);
    EXPECT_EQ(h.Log.Take(), (Events{"ok click", "ok click"})) << "each press of a double click clicks";
}

// A pop-up menu that records where it was asked to show instead of showing.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(Integer X, Integer Y) override { Shown.push_back({X, Y}); }
    // One entry for each call, so the size also counts how often the menu was asked to open.
    std::vector<TPoint> Shown;
};

TEST_F(ImgButtonTest, ClickDropsThePopupMenuFromTheBottomLeftCornerAndShowsTheArrow)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
    auto* menu = new TRecordingMenu(form);
    form->Show();
    // Paints into a bitmap of the button's size, so the look can be compared before and after the
    // menu is assigned without reading the screen. For 100 by 23 the arrow's pixel lies at 100 -
    // 11 = 89 and 23 div 2 - 1 = 10.
    auto arrowPixel = [&] {
        TBitmap bmp(100, 23);
        b->PaintTo(*bmp.Canvas(), 0, 0);
        return bmp.PixelColor(89, 10);  // the arrow's top-left pixel at (W - 11, H div 2 - 1)
    };
    EXPECT_NE(arrowPixel(), clBlack);
    b->SetPopupMenu(menu);
    EXPECT_EQ(arrowPixel(), clBlack);
    h.Click(b);
    EXPECT_EQ(h.Log.Take(), (Events{"b click"}));
    ASSERT_EQ(menu->Shown.size(), 1u);
    // Client point (0, 23) is the first row below the 23 pixel high button, so the menu hangs from
    // its bottom left corner.
    EXPECT_EQ(menu->Shown[0], b->ClientToScreen(Point(0, 23)));
    // The form's top at 100, the button's at 10 and the height of 23 make at least 133. A client
    // value of 23 passed on by mistake would fall far short.
    EXPECT_GT(menu->Shown[0].Y, 100 + 10 + 23 - 1) << "a screen position, not a client one";
    b->SetEnabled(false);
    b->Click();
    EXPECT_EQ(menu->Shown.size(), 1u) << "a disabled button opens no menu";
}

// A handler that frees the button (a dialog closing itself from its button) ends the click: the
// modal result, the pop-up menu, the action and the release's repaint belong to a button gone.
TEST_F(ImgButtonTest, AButtonFreedByItsOwnClickIsNotTouchedAfterwards)
{
    // Click performs the whole gesture, both press and release, because the button disappears
    // somewhere inside it.
    struct Case {
        const char* Name;
        std::function<void(THarness&, TImgButton*)> Click;
    };
    // Each way to a click is listed because the button code goes on differently after each. With
    // Enter and Space on the focused button the handler runs inside the key release; the last two
    // gestures leave the focus in the edit and reach the button through the form.
    const Case cases[] = {
        {"mouse", [](THarness& H, TImgButton* B) { H.Click(B); }},
        {"Enter", [](THarness& H, TImgButton* B) { B->SetFocus(), H.KeyDown(VK_RETURN), H.KeyUp(VK_RETURN); }},
        {"Space", [](THarness& H, TImgButton* B) { B->SetFocus(), H.KeyDown(VK_SPACE), H.KeyUp(VK_SPACE); }},
        {"default button", [](THarness& H, TImgButton* B) { B->Default = true, H.Press(VK_RETURN); }},
        {"accelerator", [](THarness& H, TImgButton*) { H.Type(u"q"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = NewForm();
        TFakeEdit* edit = new TFakeEdit(form, form, Rect(10, 70, 110, 90));
        TImgButton* b = NewButton(form, "quit", Rect(10, 10, 110, 33));
        b->SetCaption(u"&Quit");
        // The modal result, the menu and the action are all given to the button so that each step
        // that could follow OnClick has something to do, and would leave a trace if it still ran.
        b->SetModalResult(mrOk);
        auto* menu = new TRecordingMenu(form);
        b->SetPopupMenu(menu);
        auto* action = new TAction(form);
        int executed = 0;
        action->OnExecute = [&](TObject*) { ++executed; };
        b->SetAction(action);
        bool freed = false;
        // The flag first: the handler's own storage goes with the button.
        b->OnClick = [&freed](TObject* Sender) {
            freed = true;
            delete Sender;
        };
        form->Show();
        edit->SetFocus();
        c.Click(h, b);
        // Runs whatever is still queued while the checks are yet to come, so that a late message
        // for the freed button belongs to this case and not to the next one.
        h.ProcessMessages();
        EXPECT_TRUE(freed);
        // OnClick runs before the modal result is set, so once the button is gone the form must
        // still have none, although the button carried mrOk.
        EXPECT_EQ(form->ModalResult, mrNone);
        EXPECT_TRUE(menu->Shown.empty());
        EXPECT_EQ(executed, 0);
        // The button is gone already and must have left the form's list of children, or this would
        // free it a second time.
        delete form;
    }
}

// "&&" is a literal ampersand: the accelerator is the character after a single "&", wherever
// the pair stands, and neither the ampersand nor the letter after "&&" clicks the button.
TEST_F(ImgButtonTest, TheAcceleratorIsTheCharacterAfterASingleAmpersand)
{
    // Pairs are read from the left. In "&&&Go" the first two make a literal ampersand and the
    // third marks G, so g clicks. In "Salt &&Pepper" the pair uses up both signs and P is not
    // marked. In "Rock &" nothing follows the single sign, so there is no accelerator. Upper and
    // lower case count as the same letter.
    const struct {
        const char16_t* caption;
        const char16_t* typed;
        int clicks;
    } cases[] = {
        {u"Fish && &Chips", u"c", 1}, {u"Fish && &Chips", u"C", 1}, {u"Fish && &Chips", u"&", 0},
        {u"Fish && &Chips", u"f", 0}, {u"Salt &&Pepper", u"p", 0},  {u"Salt &&Pepper", u"&", 0},
        {u"&&&Go", u"g", 1},          {u"Rock &&", u"&", 0},        {u"Rock &", u"&", 0},
    };
    for (const auto& c : cases) {
        TForm* form = NewForm();
        TFakeEdit* edit = new TFakeEdit(form, form, Rect(10, 70, 110, 90));
        TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
        b->SetCaption(c.caption);
        form->Show();
        // With the focus in the edit, the typed letter can reach the button only as an
        // accelerator, not as a key of its own.
        edit->SetFocus();
        h.Type(c.typed);
        EXPECT_EQ(Integer(h.Log.Take().size()), c.clicks) << StringToUtf8(c.caption) << " " << StringToUtf8(c.typed);
        delete form;
    }
}

TEST_F(ImgButtonTest, PressInsideReleaseOutsideStillClicks)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
    form->Show();
    h.MouseDown(b, {50, 10});
    EXPECT_TRUE(b->IsDown());
    EXPECT_TRUE(h.Log.Items().empty());
    // The point is in the button's own coordinates and far outside its 100 by 23 area. The
    // captured mouse still brings the release to the button, and the button clicks without asking
    // where the pointer is.
    h.MouseUp(b, {250, 120});
    EXPECT_EQ(h.Log.Take(), (Events{"b click"}));
    EXPECT_FALSE(b->IsDown());
}


// A press by the left button or by Space lasts until its own release: a right or middle click
// meanwhile neither clicks nor ends the press.
TEST_F(ImgButtonTest, OnlyThePressingButtonsReleaseClicks)
{
    // The gesture is split into halves so that another mouse button can be pressed and released
    // between them.
    struct Press {
        const char* Name;
        std::function<void(THarness&, TImgButton*)> Down, Up;
    };
    const Press presses[] = {
        {"left button", [](THarness& H, TImgButton* B) { H.MouseDown(B, {50, 10}); },
         [](THarness& H, TImgButton* B) { H.MouseUp(B, {50, 10}); }},
        {"Space", [](THarness& H, TImgButton*) { H.KeyDown(VK_SPACE); },
         [](THarness& H, TImgButton*) { H.KeyUp(VK_SPACE); }},
    };
    for (const Press& p : presses) {
        for (TMouseButton other : {mbRight, mbMiddle}) {
            SCOPED_TRACE(std::string(p.Name) + (other == mbRight ? ", right" : ", middle"));
            TForm* form = NewForm();
            TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
            form->Show();
            // Needed for the Space case, whose press goes to whichever control has the focus.
            b->SetFocus();
            p.Down(h, b);
            h.MouseDown(b, {50, 10}, other);
            h.MouseUp(b, {50, 10}, other);
            EXPECT_EQ(h.Log.Take(), Events{});
            // The foreign release must not only avoid a click but also leave the first press
            // alive, or the button's own release below would find nothing to finish.
            EXPECT_TRUE(b->IsDown());
            p.Up(h, b);
            EXPECT_EQ(h.Log.Take(), (Events{"b click"}));
            EXPECT_FALSE(b->IsDown());
            delete form;
        }
    }
}
TEST_F(ImgButtonTest, DisabledOrInvisibleButtonIgnoresEverything)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
    b->Default = true;
    TFakeEdit* edit = new TFakeEdit(form, form, Rect(10, 50, 110, 70));
    form->Show();
    edit->SetFocus();
    b->SetEnabled(false);

    h.Click(b);
    EXPECT_FALSE(b->IsDown());
    // Sent straight to the button, because the focus is in the edit and a real Space would never
    // arrive here. The button itself has to refuse it.
    b->Perform(CN_KEYDOWN, VK_SPACE);
    EXPECT_FALSE(b->IsDown());
    h.Press(VK_RETURN);  // the default button is disabled
    // The two calls a program can make, Click and PerformClick, obey the same rule as mouse and
    // keys.
    b->Click();
    b->PerformClick();
    EXPECT_TRUE(h.Log.Items().empty());

    b->SetEnabled(true);
    EXPECT_FALSE(b->IsDown()) << "enabling clears the pressed state";
    // The same refusals once more, now with the button enabled but hidden, so that visibility is
    // tested on its own.
    b->Hide();
    b->Click();
    h.Press(VK_RETURN);
    EXPECT_TRUE(h.Log.Items().empty());
    // Shown and enabled, the button clicks again: none of the refused attempts has left it
    // blocked.
    b->Show();
    b->Click();
    EXPECT_EQ(h.Log.Take(), (Events{"b click"}));
}

TEST_F(ImgButtonTest, EnterAndSpaceClickOnRelease)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
    form->Show();
    b->SetFocus();
    // The press only puts the button down; the click comes with the release. Enter behaves like
    // Space here because the button has the focus. As a default button it would act on the dialog
    // key instead.
    for (Word key : {VK_RETURN, VK_SPACE}) {
        h.KeyDown(key);
        EXPECT_TRUE(b->IsDown()) << key;
        EXPECT_TRUE(h.Log.Items().empty()) << key;
        h.KeyUp(key);
        EXPECT_EQ(h.Log.Take(), (Events{"b click"})) << key;
        EXPECT_FALSE(b->IsDown());
    }
}

TEST_F(ImgButtonTest, ReleaseWithoutItsOwnPressDoesNotClick)
{
    TForm* form = NewForm();
    TImgButton* a = NewButton(form, "a", Rect(10, 10, 110, 33));
    TImgButton* b = NewButton(form, "b", Rect(10, 40, 110, 63));
    form->Show();
    a->SetFocus();
    // The button has the focus but saw no press, as when the press went to another window.
    h.KeyUp(VK_RETURN);  // a release with no press at all
    h.KeyDown(VK_SPACE);
    b->SetFocus();  // the press stays with a, which loses it with the focus
    EXPECT_FALSE(a->IsDown());
    // Arrives at b, which has the focus now but never saw the key go down.
    h.KeyUp(VK_SPACE);
    a->SetFocus();
    // Back on a, the release finds no press either: the one begun there ended when the focus left,
    // and returning does not revive it.
    h.KeyUp(VK_SPACE);
    EXPECT_TRUE(h.Log.Items().empty());
    h.KeyDown(VK_SPACE);
    h.KeyUp(VK_RETURN);  // not the key that pressed it
    EXPECT_TRUE(h.Log.Items().empty());
    // The Enter release in between has not ended the press, so the matching key still completes
    // it.
    h.KeyUp(VK_SPACE);
    EXPECT_EQ(h.Log.Take(), (Events{"a click"}));
    h.KeyDown(VK_SPACE);
    h.Click(a);  // the mouse finishes the press the key started
    h.KeyUp(VK_SPACE);
    // One entry, not two: the mouse release used up the press, and the Space release afterwards
    // finds none.
    EXPECT_EQ(h.Log.Take(), (Events{"a click"}));
}

TEST_F(ImgButtonTest, AcceleratorOfTheCaptionClicks)
{
    TForm* form = NewForm();
    TImgButton* save = NewButton(form, "save", Rect(10, 10, 110, 33));
    save->SetCaption(u"&Save");
    TImgButton* amp = NewButton(form, "amp", Rect(10, 40, 110, 63));
    amp->SetCaption(u"A&&B");
    TFakeEdit* edit = new TFakeEdit(form, form, Rect(10, 70, 110, 90));
    form->Show();
    edit->SetFocus();
    h.Type(u"b");
    EXPECT_TRUE(h.Log.Items().empty()) << "\"&&\" marks no accelerator";
    h.Type(u"s");
    EXPECT_EQ(h.Log.Take(), (Events{"save click"}));
    h.Type(u"S");
    EXPECT_EQ(h.Log.Take(), (Events{"save click"}));

    // A button on a hidden page, a disabled and an invisible one neither click nor stay pressed.
    TPanel* page = NewPanel(form, form, Rect(200, 10, 350, 100));
    // The button itself stays visible and enabled and only its parent is hidden, so a check of the
    // button's own flags would not be enough to refuse the key.
    TImgButton* onHiddenPage = NewButton(form, "delete", Rect(10, 10, 110, 33));
    onHiddenPage->SetParent(page);
    onHiddenPage->SetCaption(u"&Delete");
    page->Hide();
    TImgButton* disabled = NewButton(form, "print", Rect(10, 100, 110, 123));
    disabled->SetCaption(u"&Print");
    disabled->SetEnabled(false);
    TImgButton* invisible = NewButton(form, "quit", Rect(10, 130, 110, 153));
    invisible->SetCaption(u"&Quit");
    invisible->Hide();
    // One letter for each of the three buttons, in the order of their creation: d for the hidden
    // page, p for the disabled one, q for the invisible one.
    h.Type(u"dpq");
    EXPECT_EQ(h.Log.Take(), Events{});
    for (TImgButton* b : {onHiddenPage, disabled, invisible}) EXPECT_FALSE(b->IsDown()) << StringToUtf8(b->Caption());
}

// --- dialog keys ----------------------------------------------------------------------------------

struct DialogKeyCase {
    // A name and not a pointer, because the controls are built anew for every row.
    const char* Focus;  // "edit", "other", "radio"
    Word Key;
    TShiftState Shift;
    // Compared with the whole log, so a row also proves that the buttons it does not name stayed
    // silent. An empty list means no click at all.
    Events Expected;
};

TEST_F(ImgButtonTest, DialogKeyRouting)
{
    // Enter goes to the default button unless a button of this class has the focus, and Escape
    // goes to the cancel button wherever the focus is. With Shift held neither key clicks
    // anything.
    const DialogKeyCase cases[] = {
        {"edit", VK_RETURN, 0, {"default click"}},
        {"other", VK_RETURN, 0, {"other click"}},  // the focused button acts itself
        {"radio", VK_RETURN, 0, {"default click"}},
        {"edit", VK_ESCAPE, 0, {"cancel click"}},
        {"edit", VK_ESCAPE, ssShift, {}},
        {"radio", VK_ESCAPE, 0, {"cancel click"}},
        {"other", VK_ESCAPE, 0, {"cancel click"}},  // a focused button does nothing with Escape
        {"edit", VK_RETURN, ssShift, {}},
    };
    for (const DialogKeyCase& k : cases) {
        TForm* form = NewForm();
        TImgButton* def = NewButton(form, "default", Rect(10, 10, 110, 33));
        def->Default = true;
        TImgButton* cancel = NewButton(form, "cancel", Rect(120, 10, 220, 33));
        cancel->Cancel = true;
        TImgButton* other = NewButton(form, "other", Rect(230, 10, 330, 33));
        auto* edit = new TFakeEdit(form, form, Rect(10, 50, 110, 70));
        auto* radio = new TFakeRadio(form, form, Rect(10, 80, 110, 100));
        form->Show();
        std::string focus = k.Focus;
        // Every name other than "edit" and "other" ends at the radio button, so a misspelt name in
        // the table would quietly run as a radio case.
        TWinControl* target = focus == "edit" ? static_cast<TWinControl*>(edit)
            : focus == "other"                ? static_cast<TWinControl*>(other)
                                              : radio;
        target->SetFocus();
        h.ProcessMessages();
        h.Press(k.Key, k.Shift);
        EXPECT_EQ(h.Log.Take(), k.Expected) << k.Focus << " key " << k.Key << " shift " << int(k.Shift);
        delete form;
    }
}

TEST_F(ImgButtonTest, DialogKeyWithoutOwningFormOrActiveControlClicks)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
    b->Default = true;
    // The form was never shown and nothing was focused, so the button has no active control to
    // compare itself with and must treat the key as its own.
    EXPECT_EQ(form->ActiveControl(), nullptr);
    // The result 1 tells the sender that the key was used.
    EXPECT_EQ(b->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    // Without an owner there is no form to be found that way, although the parent is one. The
    // button must cope with the missing owner and still click.
    TImgButton orphan(nullptr);
    orphan.Default = true;
    orphan.SetParent(form);
    orphan.OnClick = [this](TObject*) { h.Log.Add("orphan click"); };
    EXPECT_EQ(orphan.Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(h.Log.Take(), (Events{"b click", "orphan click"}));
}

// Enter, Escape and the accelerator reach every button of the form; a button on a panel the user
// cannot see, or on a disabled one (however deep), is out of reach and must not click.
TEST_F(ImgButtonTest, KeysDoNotClickAButtonOnAHiddenOrDisabledPanel)
{
    // Change alters only the panels. The button's own Visible and Enabled stay true, so a refusal
    // must come from looking up the chain of parents.
    struct Case {
        const char* Name;
        std::function<void(TPanel* Outer, TPanel* Inner)> Change;
        bool Clicks;
    };
    const Case cases[] = {
        {"both panels shown and enabled", [](TPanel*, TPanel*) {}, true},
        {"own panel hidden", [](TPanel*, TPanel* Inner) { Inner->Hide(); }, false},
        {"outer panel hidden", [](TPanel* Outer, TPanel*) { Outer->Hide(); }, false},
        {"own panel disabled", [](TPanel*, TPanel* Inner) { Inner->SetEnabled(false); }, false},
        {"outer panel disabled", [](TPanel* Outer, TPanel*) { Outer->SetEnabled(false); }, false},
    };
    const struct {
        const char* Name;
        Word Key;  // a dialog key, or 0 for the accelerator
    } keys[] = {{"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"accelerator", 0}};
    for (const Case& c : cases) {
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(c.Name) + ", " + k.Name);
            TForm* form = NewForm();
            // Lies on the form, below the panels, so that hiding or disabling a panel leaves the
            // focus where it is and the keys still go through the form.
            auto* edit = new TFakeEdit(form, form, Rect(10, 150, 110, 170));
            TPanel* outer = NewPanel(form, form, Rect(10, 10, 300, 130));
            TPanel* inner = NewPanel(form, outer, Rect(10, 10, 250, 100));
            TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
            // NewButton puts the button on the form; here it moves to the inner panel, so its
            // bounds now count from that panel's corner.
            b->SetParent(inner);
            b->SetCaption(u"&Go");
            // Only the role under test is given. Enter needs Default, Escape needs Cancel, and the
            // accelerator, with key 0, gets neither and must work through the caption alone.
            b->Default = k.Key == VK_RETURN;
            b->Cancel = k.Key == VK_ESCAPE;
            form->Show();
            edit->SetFocus();
            c.Change(outer, inner);
            if (k.Key)
                h.Press(k.Key);
            else
                h.Type(u"g");
            EXPECT_EQ(h.Log.Take(), c.Clicks ? Events{"b click"} : Events{});
            // Matters most for the refused keys: none of them may leave the button pressed.
            EXPECT_FALSE(b->IsDown());
            delete form;
        }
    }
}

// A press of the mouse ends when the button loses the mouse before the release: its panel
// disabled (and enabled again) while it is held, or another window taking the mouse. It is then
// drawn up, and the release over it is no click. A press that keeps the mouse still clicks.
TEST_F(ImgButtonTest, APressThatLosesTheMouseEndsWithoutAClick)
{
    // Clicks answers two questions: whether the press is still alive after the interruption, and
    // whether the release then clicks.
    struct Case {
        const char* Name;
        std::function<void(TPanel* Outer, TPanel* Inner, TFakeEdit* Other)> Interrupt;
        bool Clicks;
    };
    const Case cases[] = {
        {"nothing in between", [](TPanel*, TPanel*, TFakeEdit*) {}, true},
        {"own panel disabled and enabled again",
         [](TPanel*, TPanel* Inner, TFakeEdit*) {
             // Enabled again at once, so by the time of the release everything looks normal. Only
             // the lost press can prevent the click, not the panel's state.
             Inner->SetEnabled(false);
             Inner->SetEnabled(true);
         },
         false},
        {"outer panel disabled and enabled again",
         [](TPanel* Outer, TPanel*, TFakeEdit*) {
             // The same two levels up from the press, where the button's direct parent was never
             // touched.
             Outer->SetEnabled(false);
             Outer->SetEnabled(true);
         },
         false},
        {"another window takes the mouse", [](TPanel*, TPanel*, TFakeEdit* Other) { Other->SetMouseCapture(true); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = NewForm();
        auto* other = new TFakeEdit(form, form, Rect(10, 150, 110, 170));
        TPanel* outer = NewPanel(form, form, Rect(10, 10, 300, 130));
        TPanel* inner = NewPanel(form, outer, Rect(10, 10, 250, 100));
        TImgButton* b = NewButton(form, "b", Rect(10, 10, 110, 33));
        b->SetParent(inner);
        form->Show();
        h.MouseDown(b, {50, 10});
        // Without a press in progress the interruption would have nothing to end and the refused
        // cases would pass for the wrong reason.
        ASSERT_TRUE(b->IsDown());
        c.Interrupt(outer, inner, other);
        EXPECT_EQ(b->IsDown(), c.Clicks);
        h.MouseUp(b, {50, 10});
        EXPECT_EQ(h.Log.Take(), c.Clicks ? Events{"b click"} : Events{});
        EXPECT_FALSE(b->IsDown());
        delete form;
    }
}

// --- the key release that reached the wrong window --------------------------------------------------

// Enter on the main window's button opens a dialog; Enter in the dialog's edit closes it on the
// key press. The release then reaches the main window's button, which saw no press, and must
// not open the dialog again.
TEST_F(ImgButtonTest, EnterClosingADialogDoesNotClickTheMainWindowButtonOnRelease)
{
    TForm* main = NewForm();
    TImgButton* create = NewButton(main, "new", Rect(10, 10, 110, 33));
    // Logged to prove that the stray release really reaches this button. Without the entry, a
    // missing click could just mean a missing message.
    create->OnKeyUp = [this](TObject*, Word& Key, TShiftState) { h.Log.Add("new keyup " + std::to_string(Key)); };
    create->OnClick = [&](TObject*) {
        h.Log.Add("new click");
        TForm* dialog = NewForm(Rect(150, 150, 450, 300));
        dialog->SetCaption(u"New configuration");
        auto* name = new TFakeEdit(dialog, dialog, Rect(10, 10, 200, 30));
        name->OnKeyDown = [&, dialog](TObject*, Word& Key, TShiftState) {
            h.Log.Add("edit keydown " + std::to_string(Key));
            // Setting the modal result on the key press ends ShowModal while Enter is still held,
            // so the dialog is gone before the key comes up.
            if (Key == VK_RETURN) dialog->ModalResult = mrOk;
        };
        dialog->SetActiveControl(name);
        // Blocks inside the button's OnClick, which itself runs inside the first key release. That
        // is why the dialog's entries stand between "new click" and "new keyup" in the log.
        TModalResult r = dialog->ShowModal();
        h.Log.Add("dialog closed " + std::to_string(r));
        delete dialog;
    };
    main->Show();
    create->SetFocus();
    // Must be in place before the click, since ShowModal does not return without it. Only the
    // press of Enter is injected; the test sends its release by hand after the dialog has closed.
    h.AnswerModal(u"New configuration", [](TCustomForm&) { InjectKey(VK_RETURN, true); });

    h.KeyDown(VK_RETURN);
    h.KeyUp(VK_RETURN);
    // The button clicks on the release it saw the press of, before that release's key-up event.
    EXPECT_EQ(h.Log.Take(), (Events{"new click", "edit keydown 13", "dialog closed 1", "new keyup 13"}));
    EXPECT_TRUE(create->Focused());

    h.KeyUp(VK_RETURN);  // the release of the Enter that closed the dialog
    // The key event arrives but "new click" does not. The button clicks on a release only if it
    // saw the press, and this press went to the dialog's edit.
    EXPECT_EQ(h.Log.Take(), (Events{"new keyup 13"}));
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_FALSE(create->IsDown());
}

// The colour a person sees at a client point of a control: the pixel its form's window shows.
TColor DrawnColour(THarness& h, TCustomForm* Form, TControl* Control, TPoint P)
{
    // Reads the window's own surface, so the answer is what was last painted, not what the button
    // would paint now. The point must lie inside the window: nothing here checks the bounds.
    cairo_surface_t* surface = h.Display().WindowSurface(Form->Handle());
    // cairo may hold back drawing, so it has to be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    // The surface starts at the window's corner, so the window's screen position is subtracted
    // from the point's screen position.
    const TPoint window = h.Display().NativeWindow(Form->Handle())->Bounds.TopLeft();
    const TPoint s = Control->ClientToScreen(P);
    const auto* row =
        cairo_image_surface_get_data(surface) + (s.Y - window.Y) * cairo_image_surface_get_stride(surface);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[s.X - window.X];
    // The surface holds red in the high colour byte and blue in the low one, while TColor has them
    // the other way round. A pixel 0xFFF8F7ED becomes 0xF8, 0xF700 and 0xED0000, together
    // 0xEDF7F8, which is Face; the alpha byte is dropped.
    return TColor(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
}

// The order of a click as the user sees it: the press shows the pressed colour; OnClick runs
// with the button's state already back to normal but its face still drawn pressed (the repaint
// follows the click), also while a modal window opened by the click runs; once the click has
// returned the face is drawn normal. The same for the mouse and for Enter and Space.
TEST_F(ImgButtonTest, ClickRunsWithTheStateNormalAndTheRepaintAfterIt)
{
    TForm* form = NewForm();
    TImgButton* b = NewFaceButton(form, "");
    const TPoint facePoint{20, 11};  // inside the focus rectangle, away from the caption
    // Turns the pixel into a word for the log. Any third colour is written with its number, so a
    // failure shows what was drawn.
    auto drawn = [&] {
        const TColor c = DrawnColour(h, form, b, facePoint);
        return std::string(c == Down ? "pressed" : c == Face ? "normal" : "other " + std::to_string(c));
    };
    // The state and the drawn face are logged before the dialog opens; the call returns only when
    // the dialog has been answered.
    b->OnClick = [&](TObject*) {
        h.Log.Add(std::string("click: ") + (b->IsDown() ? "down" : "up") + ", drawn " + drawn());
        TForm* dialog = NewForm(Rect(150, 150, 450, 300));
        dialog->SetCaption(u"Opened by the click");
        dialog->ShowModal();
        delete dialog;
    };
    form->Show();
    h.ProcessMessages();
    ASSERT_EQ(drawn(), "normal");

    struct Gesture {
        const char* name;
        std::function<void()> press, release;
    };
    const Gesture gestures[] = {
        {"mouse", [&] { h.MouseDown(b, facePoint); }, [&] { h.MouseUp(b, facePoint); }},
        {"Enter", [&] { h.KeyDown(VK_RETURN); }, [&] { h.KeyUp(VK_RETURN); }},
        {"Space", [&] { h.KeyDown(VK_SPACE); }, [&] { h.KeyUp(VK_SPACE); }},
    };
    for (const Gesture& g : gestures) {
        // The two key gestures need the focus, and it is set again each time because a dialog has
        // been open in between.
        b->SetFocus();
        h.ProcessMessages();
        // Registered before the release, because the dialog opens and must be answered inside that
        // call. Each gesture uses up one answer.
        h.AnswerModal(u"Opened by the click", [&](TCustomForm& Dialog) {
            // Gives any waiting repaint the chance to run. The face is still pressed afterwards,
            // which shows that the repaint has not even been asked for until the click returns.
            h.ProcessMessages();
            h.Log.Add("modal: drawn " + drawn());
            Dialog.ModalResult = mrCancel;
        });
        g.press();
        h.ProcessMessages();
        h.Log.Add(std::string("pressed: ") + (b->IsDown() ? "down" : "up") + ", drawn " + drawn());
        g.release();
        h.ProcessMessages();
        h.Log.Add("released: drawn " + drawn());
        // The order of the entries is the point of the test: the state goes up before OnClick, the
        // face only after it.
        EXPECT_EQ(h.Log.Take(),
                  (Events{"pressed: down, drawn pressed", "click: up, drawn pressed", "modal: drawn pressed",
                          "released: drawn normal"}))
            << g.name;
        EXPECT_EQ(h.PendingAnswers(), 0u) << g.name;
    }
}

// A window that comes up while the button is held (a timer's message) takes the mouse: the press
// ends there without a click and the face is drawn up again; the release that follows over the
// button, its press gone, clicks nothing, and the next whole press clicks as ever.
TEST_F(ImgButtonTest, APressAModalWindowTakesTheMouseFromEndsWithoutAClick)
{
    TForm* form = NewForm();
    TImgButton* b = NewFaceButton(form, "b");
    auto* timer = new TTimer(form);
    timer->SetInterval(100);
    timer->OnTimer = [&](TObject*) {
        // Switched off before the modal window opens, so that another tick during its message loop
        // cannot open a second one.
        timer->SetEnabled(false);
        TForm* message = NewForm(Rect(150, 150, 450, 300));
        message->SetCaption(u"Meanwhile");
        message->ShowModal();
        delete message;
    };
    form->Show();
    h.AnswerModal(u"Meanwhile", [](TCustomForm& Message) { Message.ModalResult = mrOk; });
    h.MouseDown(b, {20, 11});
    ASSERT_TRUE(b->IsDown());
    // The interval is 100, so this step fires the timer once, and the message window opens and
    // closes within this call while the mouse is still held.
    h.Advance(100);
    // Shows that the window really did come up and was answered; otherwise the checks below would
    // describe an undisturbed press.
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_FALSE(b->IsDown());
    h.ProcessMessages();
    EXPECT_EQ(DrawnColour(h, form, b, {20, 11}), Face);
    h.MouseUp(b, {20, 11});
    EXPECT_EQ(h.Log.Take(), Events{});
    // A full click afterwards gives exactly one entry, so the broken press left nothing behind
    // that swallows or doubles the next one.
    h.Click(b, {20, 11});
    EXPECT_EQ(h.Log.Take(), (Events{"b click"}));
}

// A click the program asks of a hidden or disabled button is refused and leaves no press behind:
// shown or enabled again the button is drawn up, and a release that reaches it without its own
// press (the mouse pressed elsewhere) clicks nothing.
TEST_F(ImgButtonTest, ARefusedClickLeavesNoPressBehind)
{
    // Refuse puts the button into the state that forbids a click, and Restore undoes exactly that.
    struct Case {
        const char* Name;
        std::function<void(TImgButton*)> Refuse, Restore;
    };
    const Case cases[] = {
        {"hidden", [](TImgButton* B) { B->Hide(); }, [](TImgButton* B) { B->Show(); }},
        {"disabled", [](TImgButton* B) { B->SetEnabled(false); }, [](TImgButton* B) { B->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = NewForm();
        TImgButton* b = NewFaceButton(form, "b");
        form->Show();
        c.Refuse(b);
        b->Click();
        EXPECT_FALSE(b->IsDown());
        c.Restore(b);
        h.ProcessMessages();
        // Read from the window after the repaint, so a press left in the state would show as the
        // Down colour.
        EXPECT_EQ(DrawnColour(h, form, b, {20, 11}), Face);
        h.MouseUp(b, {20, 11});
        EXPECT_EQ(h.Log.Take(), Events{});
        delete form;
    }
}

// The rounded and shaped faces leave their corners to what lies behind the button: the panel it
// stands on shows there, not the button's own colour; a square face covers them.
TEST_F(ImgButtonTest, CornersOfRoundedAndShapedFacesShowTheParent)
{
    // Probe is in the button's coordinates. The button is 100 by 23, so (99, 22) is its bottom
    // right pixel.
    struct Case {
        TImgButtonStyle Style;
        TPoint Probe;
        bool ShowsParent;
    };
    const Case cases[] = {
        {bsModern, {0, 0}, true},  {bsModern, {99, 22}, true}, {bsQuicken, {0, 0}, true},
        {bsShape, {3, 3}, true},   {bsEncarta, {0, 0}, false}, {bsNormal, {99, 22}, false},
        {bsOld, {0, 0}, false},
    };
    // Two strong colours that differ, so a corner painted in the button's own red cannot be taken
    // for the panel's lime.
    const TColor ground = clLime, own = clRed;
    TForm* form = NewForm();
    auto* panel = new TPanel(form);
    panel->SetBoundsRect(Rect(10, 10, 200, 100));
    panel->SetBevelOuter(bvNone);
    panel->SetColor(ground);
    panel->SetParent(form);
    TImgButton* b = NewButton(form, "", Rect(20, 20, 120, 43));
    // From here the position (20, 20) counts from the panel's corner, which places the whole
    // button on the panel.
    b->SetParent(panel);
    b->SetColor(own);
    form->Show();
    for (const Case& c : cases) {
        b->SetStyle(c.Style);
        // Drawn again in the new style and delivered before the pixel is read; otherwise the
        // window could still show the previous style.
        b->Repaint();
        h.ProcessMessages();
        const TColor drawn = DrawnColour(h, form, b, c.Probe);
        if (c.ShowsParent)
            EXPECT_EQ(drawn, ground) << "style " << c.Style;
        else
            EXPECT_NE(drawn, ground) << "style " << c.Style;
    }
}

// --- hot tracking --------------------------------------------------------------------------------

class ImgButtonHotTrack : public ImgButtonTest {
protected:
    // Every hot track test starts from here: form shown, pointer at (300, 150) away from the
    // button, log empty. The first move onto the button is therefore a true entry.
    void SetUp() override
    {
        form = NewForm();
        b = NewButton(form, "b", Rect(10, 10, 110, 33));
        b->HotTrackColor = clYellow;
        b->OnMouseEnter = [this](TObject*) { h.Log.Add("enter"); };
        b->OnMouseExit = [this](TObject*) { h.Log.Add("exit"); };
        form->Show();
        h.MoveTo(form, {300, 150});
        h.Log.Clear();
    }
    TForm* form = nullptr;
    TImgButton* b = nullptr;
};

TEST_F(ImgButtonHotTrack, EnterAndLeaveWithoutFade)
{
    h.MoveTo(b);
    EXPECT_TRUE(b->CursorOnButton());
    // 8 is the full hot colour and 0 the plain face. Without the slow fade the step goes straight
    // from 8 to 0 when the pointer leaves.
    EXPECT_EQ(b->HotTrackStep(), 8);
    h.MoveTo(form, {300, 150});
    EXPECT_FALSE(b->CursorOnButton());
    EXPECT_EQ(b->HotTrackStep(), 0);
    EXPECT_FALSE(b->Fading());
    EXPECT_EQ(h.Log.Take(), (Events{"enter", "exit"}));
}

TEST_F(ImgButtonHotTrack, DisabledButtonIsNotHotTracked)
{
    // The button still has a hot colour and both handlers, so only its disabled state can keep the
    // step at 0 and the log empty.
    b->SetEnabled(false);
    h.MoveTo(b);
    EXPECT_FALSE(b->CursorOnButton());
    EXPECT_EQ(b->HotTrackStep(), 0);
    h.MoveTo(form, {300, 150});
    EXPECT_TRUE(h.Log.Items().empty());
}

TEST_F(ImgButtonHotTrack, FadeStepsDownEvery30Milliseconds)
{
    b->SetSlowDecease(true);
    h.MoveTo(b);
    h.MoveTo(form, {300, 150});
    EXPECT_EQ(h.Log.Take(), (Events{"enter", "exit"}));
    // Read right after the pointer has left: leaving starts the fade but does not lower the step
    // yet, so the first value is 8.
    std::vector<Integer> steps{b->HotTrackStep()};
    // Eight steps of 30 milliseconds lead from 8 to 0. The ninth shows that the fade stops there
    // and does not run below zero.
    for (int i = 0; i < 9; ++i) {
        h.Advance(30);
        steps.push_back(b->HotTrackStep());
    }
    EXPECT_EQ(steps, (std::vector<Integer>{8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_FALSE(b->Fading());

    h.MoveTo(b);
    h.MoveTo(form, {300, 150});
    // The first step takes a full interval counted from leaving: at 29 milliseconds nothing has
    // changed, at 30 the step is 7.
    h.Advance(29);
    EXPECT_EQ(b->HotTrackStep(), 8);
    h.Advance(1);
    EXPECT_EQ(b->HotTrackStep(), 7);
}

TEST_F(ImgButtonHotTrack, EnteringDuringTheFadeStopsIt)
{
    b->SetSlowDecease(true);
    h.MoveTo(b);
    h.MoveTo(form, {300, 150});
    h.Advance(90);
    // 90 milliseconds are three steps, so 8 - 3 = 5 is left and the fade is caught halfway.
    EXPECT_EQ(b->HotTrackStep(), 5);
    h.MoveTo(b);
    EXPECT_EQ(b->HotTrackStep(), 8);
    EXPECT_FALSE(b->Fading());
    // Longer than the 240 milliseconds of a whole fade, so a timer left running would have brought
    // the step down by now.
    h.Advance(300);
    EXPECT_EQ(b->HotTrackStep(), 8) << "the face stays hot under the pointer";
}

TEST_F(ImgButtonHotTrack, RecreatedWindowEndsTheFade)
{
    b->SetSlowDecease(true);
    h.MoveTo(b);
    h.MoveTo(form, {300, 150});
    h.Advance(60);
    // Two steps have passed and 6 remain. The new window does not carry the rest on: the fade is
    // over and the face is plain at once.
    b->RecreateWnd();
    EXPECT_FALSE(b->Fading());
    EXPECT_EQ(b->HotTrackStep(), 0);
    h.MoveTo(b);
    h.MoveTo(form, {300, 150});
    // 240 milliseconds are 8 steps of 30, a complete fade. Had the timer not started for the new
    // window, the step would still be 8.
    h.Advance(240);
    EXPECT_EQ(b->HotTrackStep(), 0) << "the fade runs on the new window";
}

TEST_F(ImgButtonHotTrack, SwitchingTheFadeOffEndsIt)
{
    b->SetSlowDecease(true);
    h.MoveTo(b);
    h.MoveTo(form, {300, 150});
    h.Advance(60);
    // Turned off at step 6, the fade does not run out but drops to 0 immediately.
    b->SetSlowDecease(false);
    EXPECT_EQ(b->HotTrackStep(), 0);
    EXPECT_FALSE(b->Fading());
    h.Advance(300);
    EXPECT_EQ(b->HotTrackStep(), 0);
}

// --- painting ----------------------------------------------------------------------------------

TEST_F(ImgButtonTest, PaintShowsHotColourAndFocusRectangle)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "", Rect(10, 10, 110, 33));
    b->SetStyle(bsEncarta);
    b->SetColor(0xEDF7F8);
    b->HotTrackColor = clYellow;
    auto* edit = new TFakeEdit(form, form, Rect(10, 50, 110, 70));
    form->Show();
    edit->SetFocus();
    // Returns the colour at (50, 2), above the focus rectangle, which is the face colour, and the
    // number of pixels at x = 4 in the 15 rows from 4 to 18 that differ from the plain face.
    auto paint = [&] {
        TBitmap bmp(100, 23);
        b->PaintTo(*bmp.Canvas(), 0, 0);
        Integer marked = 0;  // pixels of the left edge of the focus rectangle
        for (Integer y = 4; y < 19; ++y) marked += bmp.PixelColor(4, y) != TColor(0xEDF7F8);
        return std::make_pair(bmp.PixelColor(50, 2), marked);
    };
    EXPECT_EQ(paint(), std::make_pair(TColor(0xEDF7F8), 0));
    // Sent as a message, so the button turns hot without a pointer being moved.
    b->Perform(CM_MOUSEENTER);
    EXPECT_EQ(paint().first, clYellow);
    b->Perform(CM_MOUSELEAVE);
    b->SetFocus();
    // The rectangle is dotted. Every second of 15 pixels gives 7 or 8, depending on where the dots
    // start, hence a lower bound and not an exact count.
    EXPECT_GE(paint().second, 7) << "the focus rectangle runs 4 pixels inside";
    b->SetStyle(bsShape);
    TBitmap bmp(100, 23);
    // Filled with white first, so that a pixel the button fails to paint stays white and is not
    // taken for the form's colour.
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(Rect(0, 0, 100, 23));
    b->PaintTo(*bmp.Canvas(), 0, 0);
    for (Integer y = 4; y < 19; ++y)
        ASSERT_EQ(bmp.PixelColor(4, y), ColorToRGB(form->Color())) << "a shape button shows no focus rectangle";
}

TEST_F(ImgButtonTest, HotTrackFontWhileHotOrFocused)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "", Rect(10, 10, 110, 33));
    b->SetCaption(u"WWWW");
    b->HotTrackFont()->SetColor(clRed);
    b->UseHotTrackFont = true;
    auto* edit = new TFakeEdit(form, form, Rect(10, 50, 110, 70));
    form->Show();
    edit->SetFocus();
    // Counts only pixels of pure red. Smoothed edges of letters are left out, so the test asks for
    // more than 10 and not for an exact number.
    auto redPixels = [&] {
        TBitmap bmp(100, 23);
        b->PaintTo(*bmp.Canvas(), 0, 0);
        Integer n = 0;
        for (Integer y = 0; y < 23; ++y)
            for (Integer x = 0; x < 100; ++x) n += bmp.PixelColor(x, y) == clRed;
        return n;
    };
    EXPECT_EQ(redPixels(), 0);
    b->Perform(CM_MOUSEENTER);
    EXPECT_GT(redPixels(), 10);
    b->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(redPixels(), 0);
    // The pointer has left, so from here the focus alone must bring the hot font.
    b->SetFocus();
    EXPECT_GT(redPixels(), 10);
    // The button still has the focus, so the switch itself must turn the red off.
    b->UseHotTrackFont = false;
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(ImgButtonTest, FocusedOldStyleIsFramedInBlack)
{
    TForm* form = NewForm();
    TImgButton* b = NewButton(form, "", Rect(10, 10, 110, 33));
    b->SetStyle(bsOld);
    form->Show();
    b->SetFocus();
    TBitmap bmp(100, 23);
    b->PaintTo(*bmp.Canvas(), 0, 0);
    // The four corners and the middle of the top and bottom edges. The last column is 99 and the
    // last row 22 for a button of 100 by 23.
    for (TPoint p : {TPoint{0, 0}, TPoint{99, 0}, TPoint{0, 22}, TPoint{99, 22}, TPoint{50, 0}, TPoint{50, 22}})
        EXPECT_EQ(bmp.PixelColor(p.X, p.Y), clBlack) << p.X << "," << p.Y;
    EXPECT_EQ(bmp.PixelColor(1, 1), clWhite) << "the face's light edge moves in by one pixel";
}

// Every style in every state, for a person to look at: img_button_states.png in the test's
// working folder. Rows: styles, then the stock kinds; columns: normal, hot, down, disabled,
// focused.
TEST_F(ImgButtonTest, WritesAPictureOfEveryStyleAndState)
{
    struct Look {
        TImgButtonStyle Style;
        TImgColorStyle Preset;
        TImgButtonKind Kind;
    };
    const Look looks[] = {{bsNormal, lcsDefault, bkOK},   {bsEncarta, lcsCustom, bkCancel},
                          {bsModern, lcsGold, bkYes},     {bsModern, lcsAqua, bkNo},
                          {bsOld, lcsCustom, bkRetry},    {bsShape, lcsCustom, bkHelp},
                          {bsQuicken, lcsQuicken, bkAll}, {bsNormal, lcsUltraFlatXP, bkClose}};
    const Integer cw = 110, ch = 31, cols = 5;
    // Two extra rows hold the ten stock kinds in five columns. Eight looks and these two make 10
    // rows, so the sheet is 5 * 110 + 10 = 560 wide and 10 * 31 + 10 = 320 high.
    const Integer rows = Integer(std::size(looks)) + 2;
    TBitmap sheet(cols * cw + 10, rows * ch + 10);
    sheet.Canvas()->Brush()->SetColor(0xE0E0E0);
    sheet.Canvas()->FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));

    TForm* form = NewForm(Rect(0, 0, 600, 400));
    form->Show();
    // A cell is 110 by 31 for a button of 100 by 23, which leaves gaps of 10 and 8 pixels; the 5
    // is the margin at the left and top.
    auto place = [&](TImgButton* b, Integer row, Integer col) {
        b->PaintTo(*sheet.Canvas(), 5 + col * cw, 5 + row * ch);
    };
    Integer row = 0;
    for (const Look& l : looks) {
        TImgButton* b = NewButton(form, "", Rect(10, 10, 110, 33));
        // The press and release below would otherwise log clicks that no check takes.
        b->OnClick = nullptr;
        b->SetKind(l.Kind);
        if (l.Style == bsEncarta) {  // as the configurator's windows have it
            b->SetColor(0xEDF7F8);
            b->ColorWhenDown = 0x0080FF;
            b->HotTrackColor = clYellow;
            b->SetLightColor(clGray);
        }
        b->SetColorStyle(l.Preset);
        // Comes after the colour preset, because a preset sets a style too; this way the row's own
        // style has the last word. The colours given above for bsEncarta survive, since its preset
        // is lcsCustom, which changes nothing.
        b->SetStyle(l.Style);
        place(b, row, 0);
        b->Perform(CM_MOUSEENTER);
        place(b, row, 1);
        b->Perform(CM_MOUSELEAVE);
        b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
        place(b, row, 2);
        b->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
        // The mouse press may have given the button the focus. It is taken away so that the
        // disabled picture shows no sign of it.
        form->SetActiveControl(nullptr);
        b->SetEnabled(false);
        place(b, row, 3);
        b->SetEnabled(true);
        b->SetFocus();
        place(b, row, 4);
        // Every look is built at the same place on the form, so each button goes before the next
        // one comes.
        delete b;
        ++row;
    }
    // The stock kinds' glyphs, normal.
    Integer k = bkOK;
    // row continues where the looks ended. k walks through the kinds from bkOK to bkAll by number,
    // which needs their values to follow one another without a gap; the inner condition stops
    // after the last one.
    for (; row < rows; ++row)
        for (Integer col = 0; col < cols && k <= bkAll; ++col, ++k) {
            TImgButton* b = NewButton(form, "", Rect(10, 10, 110, 33));
            b->SetKind(TImgButtonKind(k));
            place(b, row, col);
            delete b;
        }
    const std::filesystem::path file = test::picturePath("img_button_states.png");
    SaveSurfaceToPng(sheet.Surface(), Utf8ToString(file.string()));
    // Only guards against an empty or broken file. Whether the picture is right is left to the
    // person who looks at it.
    EXPECT_TRUE(std::filesystem::file_size(file) > 1000);
    std::cout << "picture: " << file.string() << "\n";
}

}  // namespace
}  // namespace gw
