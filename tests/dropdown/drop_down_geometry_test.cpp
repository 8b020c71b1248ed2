// Where the pop-up opens beside the edit and where the edit puts its arrow button and text: the
// arithmetic alone, and the drop-down applying it.
#include "dropdown/drop_down_geometry.h"
#include "tests/dropdown/drop_down_fixture.h"

#include "platform/ui/application.h"
#include "platform/ui/system_metrics.h"

namespace gw::test {
namespace {

// Below where the pop-up ends on the screen there (judged by the edit's bottom), above where it
// starts on it there; never partly off the screen, whatever the position asks.
TEST(DropDownPlacement, BelowOrAboveByPositionAndRoomAndAlwaysOnTheScreen)
{
    struct Case {
        const char* Name;
        TDropPosition Position;
        Integer AnchorY;
        Integer PopupHeight;
        TPoint Expected;
    };
    const Case cases[] = {
        {"room below", dpAuto, 100, 120, {300, 120}},
        {"ending on the screen's last pixel row goes below", dpAuto, 940, 120, {300, 960}},
        {"a pixel more would leave the screen: above", dpAuto, 941, 120, {300, 821}},
        {"room below for the edit's top but not for its bottom: above", dpAuto, 959, 120, {300, 839}},
        {"the edit's top plus the height reaching the screen's height goes above", dpAuto, 960, 120, {300, 840}},
        {"no room either side, more below: below, moved up onto the screen", dpAuto, 200, 900, {300, 180}},
        {"no room either side, more above: above, moved down onto the screen", dpAuto, 700, 900, {300, 0}},
        {"taller than the screen: its top on the screen's", dpAuto, 50, 1100, {300, 0}},
        {"down where there is room", dpDown, 500, 120, {300, 520}},
        {"down, moved up onto the screen", dpDown, 1000, 120, {300, 960}},
        {"up where there is room", dpUp, 200, 120, {300, 80}},
        {"up, moved down onto the screen", dpUp, 40, 120, {300, 0}},
    };
    for (const Case& k : cases) {
        const TPoint p = DropDownOrigin({.Anchor = {300, k.AnchorY},
                                         .EditHeight = 21,
                                         .PopupHeight = k.PopupHeight,
                                         .ScreenHeight = 1080,
                                         .Position = k.Position});
        EXPECT_EQ(p, k.Expected) << k.Name;
    }
}

TEST(DropDownPlacement, OnlyTheRightEdgeOfAWorkAreaThatStartsAtOrRightOfZeroCorrects)
{
    struct Case {
        const char* Name;
        Integer X;
        TRect WorkArea;
        Integer Expected;
    };
    const TRect primary = Rect(0, 0, 1920, 1040);
    const Case cases[] = {
        {"inside", 100, primary, 100},
        {"crossing the right edge", 1800, primary, 1720},
        {"ending on it", 1720, primary, 1720},
        {"starting on the edge, already beyond", 1920, primary, 1920},
        {"starting beyond", 2000, primary, 2000},
        {"a monitor left of the primary", -100, Rect(-1280, 0, 0, 1000), -100},
        {"a monitor right of the primary", 3100, Rect(1920, 0, 3200, 1000), 3000},
        {"starting left of the work area", 1000, Rect(1920, 0, 3200, 1000), 1000},
    };
    for (const Case& k : cases) EXPECT_EQ(KeepInWorkArea(k.X, 200, k.WorkArea), k.Expected) << k.Name;
}

// The edit's layout by its border: the arrow button flush inside the right edge and the text's
// formatting rectangle left of it, in the edit's own coordinates (its border inside them).
struct LayoutCase {
    const char* Name;
    TBorderStyle Border;
    bool Ctl3D;
    bool Flat;
    TRect Button;
    TRect EditRect;
    TRect Sent;
};
const LayoutCase LayoutCases[] = {
    {"3-D", bsSingle, true, false, Rect(181, 2, 198, 19), Rect(3, 3, 178, 20), Rect(3, 3, 178, 20)},
    {"flat", bsSingle, true, true, Rect(182, 4, 199, 19), Rect(3, 3, 178, 20), Rect(3, 3, 178, 20)},
    {"no border", bsNone, true, false, Rect(183, 1, 200, 20), Rect(2, 3, 180, 22), Rect(2, 3, 180, 22)},
    {"Ctl3D off", bsSingle, false, false, Rect(182, 2, 199, 20), Rect(2, 2, 179, 21), Rect(3, 2, 179, 21)},
};

TEST(DropDownEditLayout, ButtonAndTextRectangleByBorder)
{
    for (const LayoutCase& k : LayoutCases) {
        const TEditFrame f{.Width = 200,
                           .Height = 21,
                           .ButtonWidth = 17,
                           .Border = k.Border == bsSingle,
                           .Ctl3D = k.Ctl3D,
                           .Flat = k.Flat};
        EXPECT_EQ(DropButtonBounds(f), k.Button) << k.Name;
        EXPECT_EQ(DropEditRect(f), k.EditRect) << k.Name;
        EXPECT_EQ(DropEditRectSent(f), k.Sent) << k.Name;
    }
}

TEST_F(DropDownTest, TheEditLaysItselfOutSoAndKeepsItsMinimumHeight)
{
    EXPECT_EQ(dd->Button()->BoundsRect(), LayoutCases[0].Button) << "laid out when its window was made";
    for (const LayoutCase& k : LayoutCases) {
        dd->SetBorderStyle(k.Border);
        dd->SetCtl3D(k.Ctl3D);
        dd->FFlat = k.Flat;
        dd->SetBounds(20, 30, 200, 21);
        dd->SetWidth(201);
        dd->SetWidth(200);
        EXPECT_EQ(dd->Button()->BoundsRect(), k.Button) << k.Name;
        EXPECT_EQ(dd->Button()->Button()->BoundsRect(), Rect(0, 0, 17, k.Button.Height())) << k.Name;
        EXPECT_EQ(dd->GetEditRect(), k.EditRect) << k.Name;
        TRect sent;
        dd->Perform(EM_GETRECT, 0, LPARAM(&sent));
        EXPECT_EQ(sent, k.Sent) << k.Name;
    }
    const Integer minimum = dd->GetMinHeight();
    ASSERT_GT(minimum, 10);
    dd->SetHeight(5);
    EXPECT_EQ(dd->Height(), minimum);
    dd->SetDropDownButtonWidth(25);
    dd->Button()->SetWidth(40);
    EXPECT_EQ(dd->Button()->Width(), 25) << "the host stays as wide as the button";
}

// An edit near the screen's bottom: the pop-up opens above it wholly on the screen, for the
// height it opens with too (the one the user gave it last time, taller than the one it is made).
TEST_F(DropDownTest, ThePopUpOpensAboveAnEditWithNoRoomBelowForTheHeightItOpensWith)
{
    const Integer screen = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* Name;
        Integer EditTop;  // on the screen
        Integer UserHeight;  // the height the user left it with, -1 for none
        Integer Height;
        Integer Top;
    };
    const Case cases[] = {
        {"room below the edit's top, not below its bottom", screen - 125, -1, 120, screen - 125 - 120},
        {"room below for the made height", screen - 200, -1, 120, screen - 200 + 20},
        {"no room below for the height the user gave it", screen - 200, 200, 200, screen - 200 - 200},
    };
    for (const Case& k : cases) {
        form->SetBounds(100, k.EditTop - 30, 500, 400);
        if (k.UserHeight > 0) {
            dd->ShowDropDown();
            dd->DropDownForm()->SetHeight(k.UserHeight);
            dd->HideDropDown(false);
        }
        dd->ShowDropDown();
        ASSERT_TRUE(Open()) << k.Name;
        const TRect r = dd->DropDownForm()->BoundsRect();
        EXPECT_EQ(r.Top, k.Top) << k.Name;
        EXPECT_EQ(r.Height(), k.Height) << k.Name;
        EXPECT_LE(r.Bottom, screen) << k.Name;
        dd->HideDropDown(false);
        dd->SetDropDownHeight(0);
        dd->SetDropDownHeight(120);  // the user's height forgotten
    }
}

// An edit near the work area's right edge: the pop-up ends at that edge for the width it opens
// with too (the one the user gave it last time, wider than the one it is made).
TEST_F(DropDownTest, ThePopUpEndsInTheWorkAreaForTheWidthItOpensWith)
{
    h.Display().SetMonitors({{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040), true}});
    struct Case {
        const char* Name;
        Integer UserWidth;  // the width the user left it with, -1 for none
        Integer Width;
        Integer Left;
    };
    const Case cases[] = {
        {"the made width fits", -1, 180, 1620},
        {"the width the user gave it does not", 400, 400, 1920 - 400},
    };
    for (const Case& k : cases) {
        form->SetBounds(1600, 100, 300, 400);  // the edit's left at 1620 on the screen
        if (k.UserWidth > 0) {
            dd->ShowDropDown();
            dd->DropDownForm()->SetWidth(k.UserWidth);
            dd->HideDropDown(false);
        }
        dd->ShowDropDown();
        ASSERT_TRUE(Open()) << k.Name;
        const TRect r = dd->DropDownForm()->BoundsRect();
        EXPECT_EQ(r.Left, k.Left) << k.Name;
        EXPECT_EQ(r.Width(), k.Width) << k.Name;
        EXPECT_LE(r.Right, 1920) << k.Name;
        dd->HideDropDown(false);
    }
}

TEST_F(DropDownTest, TheEditOpensOnTheMonitorItIsOnWithoutCorrectingLeftOfThePrimary)
{
    h.Display().SetMonitors({{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040), true},
                             {Rect(-1280, 0, 0, 1024), Rect(-1280, 0, 0, 984), false}});
    struct Case {
        const char* Name;
        TPoint FormAt;
        TPoint Expected;
    };
    const Case cases[] = {
        {"on the primary", {100, 100}, {120, 150}},
        {"crossing the primary's work area on the right", {1750, 100}, {1740, 150}},
        {"on the monitor left of the primary, crossing its right edge", {-150, 100}, {-130, 150}},
    };
    for (const Case& k : cases) {
        form->SetBounds(k.FormAt.X, k.FormAt.Y, 500, 400);
        dd->ShowDropDown();
        EXPECT_EQ(dd->DropDownForm()->BoundsRect().TopLeft(), k.Expected) << k.Name;
        dd->HideDropDown(false);
    }
}

}  // namespace
}  // namespace gw::test
