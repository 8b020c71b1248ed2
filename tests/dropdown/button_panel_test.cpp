// The calculator's key pad: its 28 keys, their places, which key a point belongs to, the click
// that must start and end on one key, the marks under the mouse and the four key faces.
#include "tests/dropdown/calculator_fixture.h"

#include "platform/graphics/recording_canvas.h"
#include "tests/support/test_support.h"

namespace gw::test {
namespace {

// A stand-alone key pad of 230 x 152 on a shown form.
class ButtonPanelTest : public ::testing::Test {
protected:
    // The form is the panel's owner and its parent, so TearDown deletes only the form. Pending
    // messages are handled once it is shown, before a test sends its first mouse event.
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 400, 300);
        panel = new TCustomButtonPanel(form);
        panel->SetParent(form);
        panel->SetBounds(10, 10, 230, 152);
        panel->CreateButtons();
        panel->OnButtonClick = [this](TObject*, Integer Index) { clicks.push_back(Index); };
        form->Show();
        h.ProcessMessages();
    }
    void TearDown() override { delete form; }

    // The rectangle is in the panel's own coordinates, with right and bottom just outside the key:
    // key 0 runs from 8 to 42, and its last column is 41.
    TRect Key(Integer I) const { return panel->Buttons()->Items(I)->BoundsRect(); }
    // The middle stays clear of the lines that neighbours share. For key 11, (46 + 80) / 2 and (38
    // + 64) / 2 give the point 63, 51.
    TPoint Middle(Integer I) const { return {(Key(I).Left + Key(I).Right) / 2, (Key(I).Top + Key(I).Bottom) / 2}; }

    THarness h;
    TForm* form = nullptr;
    TCustomButtonPanel* panel = nullptr;
    std::vector<Integer> clicks;
};

TEST_F(ButtonPanelTest, TheCalculatorKeysComeInTheirOrderWithTagsNamesAndSpecialMarks)
{
    ASSERT_EQ(panel->Buttons()->Count(), 28);
    struct Row {
        Integer Index;
        const char16_t* Caption;
        const char16_t* Name;
        Integer Tag;
        bool Special;
    };
    // A sample across the pad. The name can't be worked out from the caption: key 0 shows nothing
    // but is BTN_ON, and Back becomes BTN_BACK while sqrt keeps its small letters. A special key
    // has the caption colour 0x80, the others white.
    for (const Row& r :
         {Row{0, u"", u"BTN_ON", 30, false}, Row{1, u"Back", u"BTN_BACK", 31, true}, Row{3, u"C", u"BTN_C", 16, true},
          Row{8, u"0", u"BTN_0", 0, false}, Row{15, u"+/-", u"BTN_+/-", 14, false}, Row{16, u".", u"BTN_.", 15, false},
          Row{23, u"+", u"BTN_+", 10, true}, Row{25, u"1/x", u"BTN_1/x", 38, false},
          Row{27, u"sqrt", u"BTN_sqrt", 37, true}}) {
        const TButtonItem& k = *panel->Buttons()->Items(r.Index);
        EXPECT_EQ(k.Caption, r.Caption) << r.Index;
        EXPECT_EQ(k.FName, r.Name) << r.Index;
        EXPECT_EQ(k.Tag, r.Tag) << r.Index;
        EXPECT_EQ(k.FSpecial, r.Special) << r.Index;
        EXPECT_EQ(k.CaptionColor, r.Special ? TColor(0x80) : TColor(0xFFFFFF)) << r.Index;
    }
    panel->CreateButtons();
    EXPECT_EQ(panel->Buttons()->Count(), 28) << "keys are made once";
    panel->ResetButtons();
    EXPECT_EQ(panel->Buttons()->Count(), 28);
}

TEST_F(ButtonPanelTest, KeysOf230By152AreLaidOutInBlocksWithSharedLines)
{
    // Keys 34 x 26; columns 8, 46, 79, 112, 150, 183; rows 8, 38, 63, 88, 113.
    struct Row {
        const char* Key;
        Integer Index;
        TRect Bounds;
    };
    // From key 4 on, the index runs down one column and up the next: 4 is at the top and 7 at the
    // bottom, then 8 at the bottom and 11 at the top. Neighbours in a block are 33 apart but 34
    // wide, which gives the shared line; between blocks 4 pixels stay free, as from 146 to 150. C
    // is 55 wide, one more than Back and CE, so that it ends at 217 like the column of sqrt.
    const Row rows[] = {
        {"blank", 0, Bounds(8, 8, 34, 26)},    {"Back", 1, Bounds(46, 8, 54, 26)},  {"CE", 2, Bounds(104, 8, 54, 26)},
        {"C", 3, Bounds(162, 8, 55, 26)},      {"MC", 4, Bounds(8, 38, 34, 26)},    {"M+", 7, Bounds(8, 113, 34, 26)},
        {"0", 8, Bounds(46, 113, 34, 26)},     {"7", 11, Bounds(46, 38, 34, 26)},   {"8", 12, Bounds(79, 38, 34, 26)},
        {"5", 13, Bounds(79, 63, 34, 26)},     {".", 16, Bounds(112, 113, 34, 26)}, {"9", 19, Bounds(112, 38, 34, 26)},
        {"/", 20, Bounds(150, 38, 34, 26)},    {"+", 23, Bounds(150, 113, 34, 26)}, {"=", 24, Bounds(183, 113, 34, 26)},
        {"sqrt", 27, Bounds(183, 38, 34, 26)},
    };
    for (const Row& r : rows) EXPECT_EQ(Key(r.Index), r.Bounds) << r.Key;
    panel->SetBounds(10, 10, 300, 200);
    // The same sum gives 34 at the first size, (230 - 16 - 8) / 6 rounded down, and 276 / 6 = 46
    // here.
    EXPECT_EQ(Key(0).Width(), (300 - 16 - 8) / 6) << "a new size lays the keys out again";
}

TEST_F(ButtonPanelTest, APointBelongsToTheFirstKeyHoldingIt)
{
    // Where two keys hold a point, the lower index wins, not the upper or left key as such. Column
    // 79 goes to 11 rather than 12, but row 63 goes to 10, which lies below 11. The points with -1
    // lie in the gaps or just past an edge: 216, 138 is the last pixel of key 24, and 217 is
    // already outside.
    struct Row {
        TPoint P;
        Integer Key;
    };
    // 7 (46..79) and 8 (79..112) share column 79; 7 (row 38..63) and 4 (63..88) share row 63.
    for (const Row& r : {Row{{78, 50}, 11}, Row{{79, 50}, 11}, Row{{80, 50}, 12}, Row{{60, 62}, 11}, Row{{60, 63}, 10},
                         Row{{45, 50}, -1}, Row{{46, 37}, -1}, Row{{8, 8}, 0}, Row{{41, 33}, 0}, Row{{42, 33}, -1},
                         Row{{216, 138}, 24}, Row{{217, 138}, -1}})
        EXPECT_EQ(panel->ButtonAtPos(r.P.X, r.P.Y), r.Key) << r.P.X << "," << r.P.Y;
}

TEST_F(ButtonPanelTest, AClickFiresOnlyWhenPressAndReleaseMeetTheSameKey)
{
    h.Click(panel, Middle(11));
    EXPECT_EQ(clicks, (std::vector<Integer>{11}));
    // Press and release are sent apart so that the pointer can change keys between them. The
    // release clears the pressed key even though no click comes of it.
    h.MouseDown(panel, Middle(11));
    EXPECT_EQ(panel->ButtonDown(), 11);
    h.MouseUp(panel, Middle(12));
    EXPECT_EQ(panel->ButtonDown(), -1);
    EXPECT_EQ(clicks.size(), 1u) << "pressed on 7, released on 8";
    h.Click(panel, {79, 50});
    EXPECT_EQ(clicks.back(), 11) << "the shared line is 7's";
    // The count stays at the two clicks made so far, the one in the middle of 7 and the one on the
    // shared line.
    panel->Buttons()->Items(12)->FEnabled = false;
    h.Click(panel, Middle(12));
    EXPECT_EQ(clicks.size(), 2u) << "a disabled key takes no press";
    h.Click(panel, Middle(13), mbRight);
    EXPECT_EQ(clicks.back(), 13) << "any button";
}

TEST_F(ButtonPanelTest, TheHotMarkFollowsThePointerAndLeavesWithIt)
{
    h.MoveTo(panel, Middle(5));
    EXPECT_EQ(panel->ButtonHot(), 5);
    // This point is still on the panel but left of and above the first key, which starts at 8, 8.
    // The later move ends on the form outside the panel, so there the mark has to go because the
    // pointer left the panel.
    h.MoveTo(panel, {3, 3});
    EXPECT_EQ(panel->ButtonHot(), -1);
    h.MoveTo(panel, Middle(6));
    h.MoveTo(form, {390, 290});
    EXPECT_EQ(panel->ButtonHot(), -1);
}

TEST_F(ButtonPanelTest, KeysAreDrawnWithTheFaceOfTheirStateAndTheirTextColour)
{
    // Both colours differ from the default white and 0x80, so a key drawn in its default caption
    // colour would fail the checks below.
    panel->ButtonAppearance()->SetColors(TButtonColor::TextColor, 0x123456);
    panel->ButtonAppearance()->SetColors(TButtonColor::SpecialTextColor, 0x654321);
    // Each call draws into a fresh canvas, so calls from an earlier key can't satisfy it. The face
    // may stand anywhere in the log, but the text must come last, or the face would cover it.
    auto expectFace = [this](Integer Key, const std::string& Face, TColor Text) {
        TRecordingCanvas c;
        panel->DrawButton(Key, &c);
        const std::vector<std::string> log = c.Log();
        EXPECT_NE(std::find(log.begin(), log.end(), Face), log.end()) << Key << ": " << ::testing::PrintToString(log);
        EXPECT_EQ(c.Calls().back().Name, "DrawText") << Key;
        EXPECT_EQ(c.Calls().back().FontColor, Text) << Key;
        EXPECT_EQ(c.Calls().back().FontStyle, fsBold) << Key;
    };
    expectFace(13, "DrawFrameControl(79,63,113,89,4,16)", 0x123456);
    expectFace(23, "DrawFrameControl(150,113,184,139,4,16)", 0x654321);
    // The key under the mouse gets a plain edge in place of the button frame. A pressed key keeps
    // the frame with 512 added to the last number, 16 + 512 = 528, and a disabled panel adds 256
    // instead, 16 + 256 = 272.
    h.MoveTo(panel, Middle(12));
    expectFace(12, "DrawEdge(79,38,113,64,4,15)", 0x123456);
    h.MouseDown(panel, Middle(11));
    expectFace(11, "DrawFrameControl(46,38,80,64,4,528)", 0x123456);
    // Released before the panel is disabled, so that the last drawing shows key 11 disabled and
    // not still pressed.
    h.MouseUp(panel, Middle(11));
    panel->SetEnabled(false);
    TRecordingCanvas c;
    panel->DrawButton(11, &c);
    const std::vector<std::string> log = c.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "DrawFrameControl(46,38,80,64,4,272)"), log.end())
        << ::testing::PrintToString(log);
    h.SavePng(panel, Utf8ToString(picturePath("calculator_key_pad_disabled.png").string()));
}

TEST_F(ButtonPanelTest, TheAppearanceCopiesEveryColourAndTheFont)
{
    TButtonAppearance a;
    EXPECT_EQ(a.Colors(TButtonColor::Color), TColor(0x9A915F));
    EXPECT_EQ(a.Colors(TButtonColor::SpecialTextColor), TColor(0x80));
    EXPECT_EQ(a.Font()->Size(), 10);
    Integer changes = 0;
    // Counts the notifications. Setting ColorHot twice to the same value must give one, as only a
    // real change is reported.
    a.OnChange = [&](TObject*) { ++changes; };
    a.SetColors(TButtonColor::ShineColor, 0x111111);
    EXPECT_EQ(changes, 0) << "the shine colour only stores";
    a.SetColors(TButtonColor::ColorHot, 0x222222);
    a.SetColors(TButtonColor::ColorHot, 0x222222);
    EXPECT_EQ(changes, 1);
    TButtonAppearance b;
    // The shine colour is checked as well because it is set without a notification, so the copy
    // has to read the stored values themselves.
    b.Assign(&a);
    EXPECT_EQ(b.Colors(TButtonColor::ShineColor), TColor(0x111111));
    EXPECT_EQ(b.Colors(TButtonColor::ColorHot), TColor(0x222222));
}

}  // namespace
}  // namespace gw::test
