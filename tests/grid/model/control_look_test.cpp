// The control look: which setters repaint, which pass their gradient colour on to the grid and
// when, the colour reset, and what Assign copies (and that it tells the grid nothing).
#include "grid/foundation/header_footer_appearance.h"
#include "grid/model/control_look.h"
#include "platform/graphics/bitmap.h"
#include "tests/grid/model/assign_table.h"
#include "tests/grid/model/fake_settings_grid.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::ExpectAssignTable;
using test::Member;
using test::Property;
using test::TFakeSettingsGrid;
using L = TControlLook;
using Log = std::vector<std::string>;

// A look whose creation has been forgotten by its grid's log.
struct LookOnGrid {
    // The grid is declared before the look, so it exists when the look is given its address and is
    // still there when the look is destroyed. With the two members swapped the look would outlive
    // the grid it points to. Clearing the log in the constructor leaves a test with just the lines
    // its own calls add.
    TFakeSettingsGrid grid;
    L look{&grid};
    LookOnGrid() { grid.Log.clear(); }
};

// One row of the gradient table. Name is the property as the grid's log spells it, which differs
// from the look's own name: ZEQGradientFrom goes with FixedGradientFrom. Get and Set are member
// pointers, so a single loop body can run the same checks on any look for each colour.
struct GradientSetter {
    const char* Name;
    TColor (L::*Get)() const;
    void (L::*Set)(TColor);
    // Mirror colours always reach the grid; the others only when they are not clNone.
    bool Mirror;
};

const std::vector<GradientSetter>& GradientSetters()
{
    // Fourteen colours, six of them mirrors; the two border colours count as plain ones. The
    // setter, Init and Assign tests walk this same list, so a new gradient colour needs a row here
    // or those tests pass without touching it.
    static const std::vector<GradientSetter> setters = {
        {"ZEQGradientFrom", &L::FixedGradientFrom, &L::SetFixedGradientFrom, false},
        {"ZEQGradientTo", &L::FixedGradientTo, &L::SetFixedGradientTo, false},
        {"ZEQGradientMirrorFrom", &L::FixedGradientMirrorFrom, &L::SetFixedGradientMirrorFrom, true},
        {"ZEQGradientMirrorTo", &L::FixedGradientMirrorTo, &L::SetFixedGradientMirrorTo, true},
        {"ZEQGradientHoverFrom", &L::FixedGradientHoverFrom, &L::SetFixedGradientHoverFrom, false},
        {"ZEQGradientHoverTo", &L::FixedGradientHoverTo, &L::SetFixedGradientHoverTo, false},
        {"ZEQGradientHoverMirrorFrom", &L::FixedGradientHoverMirrorFrom, &L::SetFixedGradientHoverMirrorFrom, true},
        {"ZEQGradientHoverMirrorTo", &L::FixedGradientHoverMirrorTo, &L::SetFixedGradientHoverMirrorTo, true},
        {"ZEQGradientHoverBorder", &L::FixedGradientHoverBorder, &L::SetFixedGradientHoverBorder, false},
        {"ZEQGradientDownFrom", &L::FixedGradientDownFrom, &L::SetFixedGradientDownFrom, false},
        {"ZEQGradientDownTo", &L::FixedGradientDownTo, &L::SetFixedGradientDownTo, false},
        {"ZEQGradientDownMirrorFrom", &L::FixedGradientDownMirrorFrom, &L::SetFixedGradientDownMirrorFrom, true},
        {"ZEQGradientDownMirrorTo", &L::FixedGradientDownMirrorTo, &L::SetFixedGradientDownMirrorTo, true},
        {"ZEQGradientDownBorder", &L::FixedGradientDownBorder, &L::SetFixedGradientDownBorder, false},
    };
    return setters;
}

TEST(ControlLook, GradientSettersPassTheirColourToTheGridsPropertyOfTheSameRole)
{
    for (const GradientSetter& s : GradientSetters()) {
        SCOPED_TRACE(s.Name);
        LookOnGrid t;
        (t.look.*s.Set)(0x123456);
        EXPECT_EQ((t.look.*s.Get)(), 0x123456);
        // The whole log is compared, not searched: one colour line and nothing else. An Invalidate
        // added to a gradient setter would therefore fail here, since the repaint is left to
        // whatever the grid does on receiving the colour.
        EXPECT_EQ(t.grid.Log, Log{TFakeSettingsGrid::ColourLine(s.Name, 0x123456)});

        t.grid.Log.clear();
        (t.look.*s.Set)(clNone);
        EXPECT_EQ((t.look.*s.Get)(), clNone) << "the look takes none either way";
        // With clNone the look stores the value in both cases, but the log splits by kind: a
        // mirror setter still sends the line, a plain one sends nothing, so the grid keeps the
        // colour it had before.
        EXPECT_EQ(t.grid.Log, s.Mirror ? Log{TFakeSettingsGrid::ColourLine(s.Name, clNone)} : Log{});
    }
}

TEST(ControlLook, RepaintingSettersInvalidateTheGridAndPlainOnesDoNot)
{
    // Each setter runs on a look of its own and must leave exactly one Invalidate in the log. The
    // row named "same value" expects the repaint as well, so a setter that returns early when
    // nothing changes would break the rule kept here.
    const std::vector<std::pair<const char*, std::function<void(L&)>>> repainting = {
        {"Color", [](L& l) { l.SetColor(clRed); }},
        {"CommentColor", [](L& l) { l.SetCommentColor(clBlue); }},
        {"CheckSize", [](L& l) { l.SetCheckSize(13); }},
        {"RadioSize", [](L& l) { l.SetRadioSize(12); }},
        {"ControlStyle", [](L& l) { l.SetControlStyle(csFlat); }},
        {"DropDownAlwaysVisible", [](L& l) { l.SetDropDownAlwaysVisible(true); }},
        {"SpinButtonsAlwaysVisible", [](L& l) { l.SetSpinButtonsAlwaysVisible(true); }},
        {"FlatButton", [](L& l) { l.SetFlatButton(true); }},
        {"NoDisabledCheckRadioLook", [](L& l) { l.SetNoDisabledCheckRadioLook(true); }},
        {"NoDisabledButtonLook", [](L& l) { l.SetNoDisabledButtonLook(true); }},
        {"ProgressMarginX", [](L& l) { l.SetProgressMarginX(4); }},
        {"ProgressMarginY", [](L& l) { l.SetProgressMarginY(5); }},
        {"ProgressXP", [](L& l) { l.SetProgressXP(true); }},
        {"same value", [](L& l) { l.SetCheckSize(15); }},
    };
    for (const auto& [name, set] : repainting) {
        SCOPED_TRACE(name);
        LookOnGrid t;
        set(t.look);
        EXPECT_EQ(t.grid.Log, Log{"Invalidate"});
    }
    // The other half of the rule: these five plain fields and the progress border colour leave the
    // log empty. They share one look because a line from any of them would be enough to fail the
    // final comparison.
    LookOnGrid t;
    t.look.FixedDropDownButton = true;
    t.look.HintMaxWidth = 300;
    t.look.CheckAlwaysActive = true;
    t.look.RadioAlwaysActive = true;
    t.look.DropDownCount = 12;
    t.look.SetProgressBorderColor(clRed);
    EXPECT_EQ(t.grid.Log, Log{});
}

TEST(ControlLook, GlyphSettersCopyThePictureAndRepaint)
{
    const std::vector<std::pair<void (L::*)(TBitmap*), TBitmap* (L::*)() const>> glyphs = {
        {&L::SetCheckedGlyph, &L::CheckedGlyph},
        {&L::SetUnCheckedGlyph, &L::UnCheckedGlyph},
        {&L::SetRadioOnGlyph, &L::RadioOnGlyph},
        {&L::SetRadioOffGlyph, &L::RadioOffGlyph},
    };
    for (auto [set, get] : glyphs) {
        LookOnGrid t;
        TBitmap picture(11, 12);
        // The look's own bitmap is fetched before the setter runs. Afterwards the getter must
        // return that same object with the new height of 12, which shows that the pixels are
        // copied in and the pointer is not replaced. The local picture is destroyed before the
        // look, so a kept pointer to it would dangle.
        TBitmap* own = (t.look.*get)();
        (t.look.*set)(&picture);
        EXPECT_EQ((t.look.*get)(), own);
        EXPECT_EQ(own->Height(), 12);
        EXPECT_EQ(t.grid.Log, Log{"Invalidate"});
    }
}

TEST(ControlLook, InitPutsTheColoursBackAndClearsOnlyTheGridsHoverAndPressedMirrors)
{
    LookOnGrid t;
    t.look.SetColor(clRed);
    t.look.SetCommentColor(clGreen);
    t.look.SetProgressBorderColor(clBlue);
    for (const GradientSetter& s : GradientSetters()) (t.look.*s.Set)(0x010203);
    t.look.SetCheckSize(20);
    t.grid.Log.clear();
    t.look.Init();
    // A look without a grid supplies the expected colours, so the loop compares Init's result with
    // the constructor's instead of repeating fourteen values. The three colours below it are
    // spelled out, and each was set to something else first so that the reset can be seen.
    L fresh(nullptr);
    for (const GradientSetter& s : GradientSetters()) EXPECT_EQ((t.look.*s.Get)(), (fresh.*s.Get)()) << s.Name;
    EXPECT_EQ(t.look.Color(), 0);
    EXPECT_EQ(t.look.CommentColor(), clRed);
    EXPECT_EQ(t.look.ProgressBorderColor(), clGray);
    EXPECT_EQ(t.look.CheckSize(), 20) << "not a colour";
    // The comparison is exact in content and order: four clNone lines, no line for the two fixed
    // mirrors, and no Invalidate. Although Init changes all the gradient colours, the grid hears
    // about just these four.
    EXPECT_EQ(t.grid.Log,
              (Log{
                  TFakeSettingsGrid::ColourLine("ZEQGradientHoverMirrorFrom", clNone),
                  TFakeSettingsGrid::ColourLine("ZEQGradientHoverMirrorTo", clNone),
                  TFakeSettingsGrid::ColourLine("ZEQGradientDownMirrorFrom", clNone),
                  TFakeSettingsGrid::ColourLine("ZEQGradientDownMirrorTo", clNone),
              }));
}

TEST(ControlLook, AssignCopiesTheLookButNotFiveSwitches)
{
    // Each row names a setting, tells how to change and compare it, and ends with whether Assign
    // takes it. Five rows end in false: FixedDropDownButton, FlatButton, NoDisabledCheckRadioLook,
    // NoDisabledButtonLook and ProgressXP. A new setting needs a row with the flag that matches
    // Assign.
    std::vector<test::AssignCase<L>> cases = {
        Property<L>("CheckSize", &L::CheckSize, &L::SetCheckSize, 20, true),
        Property<L>("RadioSize", &L::RadioSize, &L::SetRadioSize, 21, true),
        Property<L>("ControlStyle", &L::ControlStyle, &L::SetControlStyle, csGlyph, true),
        Property<L>("ProgressMarginX", &L::ProgressMarginX, &L::SetProgressMarginX, 6, true),
        Property<L>("ProgressMarginY", &L::ProgressMarginY, &L::SetProgressMarginY, 7, true),
        Property<L>("CommentColor", &L::CommentColor, &L::SetCommentColor, clBlue, true),
        Property<L>("Color", &L::Color, &L::SetColor, clAqua, true),
        Property<L>("ProgressBorderColor", &L::ProgressBorderColor, &L::SetProgressBorderColor, clRed, true),
        Member<L>("CheckAlwaysActive", &L::CheckAlwaysActive, true, true),
        Member<L>("RadioAlwaysActive", &L::RadioAlwaysActive, true, true),
        Property<L>("DropDownAlwaysVisible", &L::DropDownAlwaysVisible, &L::SetDropDownAlwaysVisible, true, true),
        Property<L>("SpinButtonsAlwaysVisible", &L::SpinButtonsAlwaysVisible, &L::SetSpinButtonsAlwaysVisible, true,
                    true),
        Member<L>("DropDownCount", &L::DropDownCount, 3, true),
        Member<L>("HintMaxWidth", &L::HintMaxWidth, 250, true),
        {"DropDownHeader", [](L& l) { l.DropDownHeader()->Caption = u"Head"; },
         [](const L& a, const L& b) { return a.DropDownHeader()->Caption == b.DropDownHeader()->Caption; }, true},
        {"DropDownFooter", [](L& l) { l.DropDownFooter()->Caption = u"Foot"; },
         [](const L& a, const L& b) { return a.DropDownFooter()->Caption == b.DropDownFooter()->Caption; }, true},
        Member<L>("FixedDropDownButton", &L::FixedDropDownButton, true, false),
        Property<L>("FlatButton", &L::FlatButton, &L::SetFlatButton, true, false),
        Property<L>("NoDisabledCheckRadioLook", &L::NoDisabledCheckRadioLook, &L::SetNoDisabledCheckRadioLook, true,
                    false),
        Property<L>("NoDisabledButtonLook", &L::NoDisabledButtonLook, &L::SetNoDisabledButtonLook, true, false),
        Property<L>("ProgressXP", &L::ProgressXP, &L::SetProgressXP, true, false),
    };
    for (const GradientSetter& s : GradientSetters())
        cases.push_back(Property<L>(s.Name, s.Get, s.Set, 0x0A0B0C, true));
    for (const auto& glyph :
         std::vector<std::pair<const char*, TBitmap* (L::*)() const>>{{"CheckedGlyph", &L::CheckedGlyph},
                                                                      {"UnCheckedGlyph", &L::UnCheckedGlyph},
                                                                      {"RadioOnGlyph", &L::RadioOnGlyph},
                                                                      {"RadioOffGlyph", &L::RadioOffGlyph}}) {
        // The getter is copied into a local and captured by value, because the rows are run after
        // this loop and its temporary list have ended. The row changes the look's own bitmap to 5
        // x 5 and compares widths.
        const auto get = glyph.second;
        cases.push_back({glyph.first, [get](L& l) { (l.*get)()->SetSize(5, 5); },
                         [get](const L& a, const L& b) { return (a.*get)()->Width() == (b.*get)()->Width(); }, true});
    }
    ExpectAssignTable<L>([] { return std::make_unique<L>(nullptr); }, cases);
}

// After A.Assign(B) the grid still paints with its former gradient until a setter runs.
TEST(ControlLook, AssignTellsTheGridNothingAndRepaintsNothing)
{
    L source(nullptr);
    for (const GradientSetter& s : GradientSetters()) (source.*s.Set)(0x445566);
    source.SetControlStyle(csFlat);
    // The source has no grid, and its setters ran before this pair was made, so any line in the
    // log could come from Assign alone.
    LookOnGrid t;
    t.look.Assign(&source);
    EXPECT_EQ(t.look.FixedGradientHoverFrom(), 0x445566);
    EXPECT_EQ(t.grid.Log, Log{});
    // An object of an unrelated class is accepted without an exception and changes nothing:
    // csFlat, taken from the source above, is still there.
    TBitmap other;
    t.look.Assign(&other);
    EXPECT_EQ(t.look.ControlStyle(), csFlat) << "another class is ignored";
}

}  // namespace
}  // namespace gw
