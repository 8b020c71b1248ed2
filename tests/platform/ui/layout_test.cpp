// Layout: Align in its order, Anchors on resize, client size, scaling, parent font and colour,
// windows following their controls.
#include "test_controls.h"

#include <gtest/gtest.h>

#include <utility>

namespace gw::test {
namespace {

// Builds a 400 by 300 form in a fresh harness for each test, puts controls on it through Child,
// changes sizes, parents, fonts or windows, and compares the resulting rectangles with numbers
// worked out by hand. The harness stands before the form because members are initialised in that
// order, so it is there when MakeForm runs. Changes come from both sides: SetBounds, Hide and
// ScaleBy act on the control, while MoveWindow acts on the window and the control has to take the
// new bounds over.
class Layout : public ::testing::Test {
protected:
    TWinControl* Child(TWinControl* Parent, TRect Bounds, TAlign Align = alNone)
    {
        // The owner is the form whatever Parent is. The parent comes last, so the control joins it
        // with its bounds and alignment already set.
        auto* c = new TCustomControl(form);
        c->SetBoundsRect(Bounds);
        c->SetAlign(Align);
        c->SetParent(Parent);
        return c;
    }
    THarness h;
    TForm* form = MakeForm(Application, Rect(0, 0, 400, 300));
};

TEST_F(Layout, AlignedControlsShareTheClientAreaInOrder)
{
    // Made first, yet laid out last: alClient takes what the others leave. The tops use 30 + 20,
    // the bottom 25, left 50 and right 40, which leaves 50 to 360 across and 50 to 275 down.
    TWinControl* client = Child(form, Rect(0, 0, 10, 10), alClient);
    TWinControl* left = Child(form, Rect(0, 0, 50, 10), alLeft);
    TWinControl* top2 = Child(form, Rect(0, 100, 10, 120), alTop);
    TWinControl* top1 = Child(form, Rect(0, 0, 10, 30), alTop);
    TWinControl* bottom = Child(form, Rect(0, 0, 10, 25), alBottom);
    TWinControl* right = Child(form, Rect(0, 0, 40, 10), alRight);
    EXPECT_EQ(top1->BoundsRect(), Rect(0, 0, 400, 30)) << "the upper one of two top controls comes first";
    EXPECT_EQ(top2->BoundsRect(), Rect(0, 30, 400, 50));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 275, 400, 300));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 50, 50, 275));
    EXPECT_EQ(right->BoundsRect(), Rect(360, 50, 400, 275));
    EXPECT_EQ(client->BoundsRect(), Rect(50, 50, 360, 275));
    form->SetBounds(0, 0, 500, 400);
    EXPECT_EQ(client->BoundsRect(), Rect(50, 50, 460, 375));
    top2->Hide();
    EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 50, 375)) << "hidden controls take no room";
}

TEST_F(Layout, AnchorsKeepDistancesWhenTheParentResizes)
{
    TWinControl* fixed = Child(form, Rect(10, 10, 60, 30));
    TWinControl* right = Child(form, Rect(300, 10, 380, 30));
    // The gap to the right edge is 400 - 380 = 20, so in a form 500 wide the control ends at 480
    // and, still 80 wide, starts at 400.
    right->SetAnchors(akTop | akRight);
    TWinControl* wide = Child(form, Rect(10, 200, 390, 280));
    wide->SetAnchors(akLeft | akTop | akRight | akBottom);
    TWinControl* centred = Child(form, Rect(180, 140, 220, 160));
    // Without anchors the control keeps its size and moves by half of the growth: 100 / 2 = 50
    // turns 180, 140 into 230, 190.
    centred->SetAnchors(0);
    form->SetBounds(0, 0, 500, 400);
    EXPECT_EQ(fixed->BoundsRect(), Rect(10, 10, 60, 30));
    EXPECT_EQ(right->BoundsRect(), Rect(400, 10, 480, 30));
    EXPECT_EQ(wide->BoundsRect(), Rect(10, 200, 490, 380));
    EXPECT_EQ(centred->BoundsRect(), Rect(230, 190, 270, 210));
    form->SetBounds(0, 0, 400, 300);
    EXPECT_EQ(wide->BoundsRect(), Rect(10, 200, 390, 280)) << "back to the start";
}

TEST_F(Layout, ClientSizeScalingAndParentFontAndColour)
{
    form->SetClientWidth(250);
    form->SetClientHeight(120);
    EXPECT_EQ(form->Width(), 250) << "windows here have no frame of their own";
    EXPECT_EQ(form->Height(), 120);
    TWinControl* c = Child(form, Rect(10, 20, 110, 40));
    form->Font()->SetName(u"Arial");
    EXPECT_EQ(c->Font()->Name(), u"Arial") << "ParentFont follows the parent";
    // A change to its own font cuts the control off from the form's font, but not from the form's
    // colour, which still arrives below.
    c->Font()->SetStyle(fsBold);
    EXPECT_FALSE(c->ParentFont());
    form->Font()->SetName(u"Tahoma");
    EXPECT_EQ(c->Font()->Name(), u"Arial");
    form->SetColor(clYellow);
    EXPECT_EQ(c->Color(), clYellow);
    // Edges scale by 3/2, so 10 becomes 15 and 110 becomes 165; the font goes from -11 to -16.5,
    // rounded to -17. The form's ScaleBy later doubles these results, not the original values.
    c->ChangeScale(3, 2);
    EXPECT_EQ(c->BoundsRect(), Rect(15, 30, 165, 60));
    form->SetBounds(40, 50, 200, 100);
    form->ScaleBy(2, 1);
    EXPECT_EQ(form->BoundsRect(), Rect(40, 50, 440, 250)) << "a form keeps its place and grows";
    EXPECT_EQ(c->BoundsRect(), Rect(30, 60, 330, 120)) << "its children scale with it";
    EXPECT_EQ(c->Font()->Height(), -34) << "a font of its own scales too (-11, -17, -34)";
    EXPECT_EQ(form->Font()->Height(), -22);
}

TEST_F(Layout, TheClientSizeIsNewAlreadyWhileTheBoundsChange)
{
    TWinControl* c = Child(form, Rect(10, 10, 110, 60));
    form->Show();
    // Starts at 0, so a handler that never runs fails the test as well.
    Integer seen = 0;
    c->OnResize = [&](TObject*) { seen = c->ClientWidth(); };
    c->SetWidth(150);
    EXPECT_EQ(seen, 150) << "handlers of the resize see the new size, not the window's old one";
}

TEST_F(Layout, TheControlFollowsAWindowTheDisplayResized)
{
    TWinControl* client = Child(form, Rect(0, 0, 10, 10), alClient);
    int resizes = 0;
    form->OnResize = [&](TObject*) { ++resizes; };
    form->Show();
    // Resizes the window without going through SetBounds. The child's rectangle counts from the
    // form's corner, so it starts at 0, 0 although the form now lies at 50, 60.
    MoveWindow(form->Handle(), Rect(50, 60, 650, 460));
    EXPECT_EQ(form->BoundsRect(), Rect(50, 60, 650, 460));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 0, 600, 400));
    EXPECT_EQ(resizes, 1);
}

TEST_F(Layout, AControlItsOwnResizeHandlerFreesIsTouchedNoMore)
{
    // Reads what it needs before the control (and the handler with it) goes.
    auto freeing = [](TWinControl*& Control) {
        // The variable is captured by reference and cleared, so the test can tell from it that the
        // handler ran.
        return [&Control](TObject*) { delete std::exchange(Control, nullptr); };
    };
    {
        SCOPED_TRACE("a form the display resized");
        TWinControl* other = MakeForm(Application, Rect(500, 100, 700, 300));
        static_cast<TForm*>(other)->Show();
        // Read now, because after MoveWindow the form is gone and can't be asked for its handle.
        const HWND wnd = other->Handle();
        other->OnResize = freeing(other);
        MoveWindow(wnd, Rect(500, 100, 800, 400));
        EXPECT_EQ(other, nullptr);
        EXPECT_FALSE(IsWindow(wnd));
    }
    struct Case {
        const char* What;
        TAlign Align;
        TAnchors Anchors;
    };
    const Case cases[] = {
        {"an aligned child as its parent realigns", alTop, akLeft | akTop},
        {"an anchored child as its parent realigns", alNone, akLeft | akTop | akRight},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        form->SetBounds(0, 0, 400, 300);
        TWinControl* going = Child(form, Rect(0, 0, 100, 30), k.Align);
        going->SetAnchors(k.Anchors);
        TWinControl* staying = Child(form, Rect(0, 40, 100, 60), k.Align);
        staying->SetAnchors(k.Anchors);
        // Set once both children are laid out, so that the control goes during the SetBounds
        // below, while the form is still busy with its children.
        going->OnResize = freeing(going);
        form->SetBounds(0, 0, 500, 300);
        EXPECT_EQ(going, nullptr);
        // The aligned child spans the whole 500; the anchored one keeps its right gap of 300 and
        // grows from 100 to 200.
        EXPECT_EQ(staying->Width(), k.Align == alTop ? 500 : 200) << "the other child is laid out as ever";
        if (k.Align == alTop) EXPECT_EQ(staying->Top(), 0) << "the freed one takes no room";
        delete staying;
    }
}

TEST_F(Layout, PositionPlacesTheFormWhenFirstShown)
{
    form->Position = poScreenCenter;
    form->SetBounds(0, 0, 400, 300);
    form->Show();
    EXPECT_EQ(form->BoundsRect(), Bounds(760, 370, 400, 300)) << "centred in the work area above the task bar";
    EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 1920, 1040));
}

TEST_F(Layout, AFormPlacedByPositionStaysOnTheWorkArea)
{
    // A window larger than the screen, or centred over its owner near the screen's edge,
    // was placed partly off the work area: centred, a 1,180-pixel table on a 1,024-pixel screen
    // had its left edge, and the OK button along it, 78 pixels off the screen.
    h.Display().SetMonitors({{Rect(0, 0, 1024, 640), Rect(100, 40, 1024, 600), true}});
    struct Case {
        TPosition Position;
        TRect Main;
        TPoint Size;
        TRect Expected;
    };
    // The work area is 924 by 560, starting at 100, 40. Centring 400 by 200 gives 100 + 262 = 362
    // and 40 + 180 = 220. A form too wide or too high starts at the left or top edge instead. The
    // owner at 700, 400 has its centre at 850, 500, which would put the form at 650, 350 and its
    // far corner at 1050, 650, so it is pushed back to 624, 300.
    const Case cases[] = {
        {poScreenCenter, {}, {400, 200}, Bounds(362, 220, 400, 200)},
        {poScreenCenter, {}, {1180, 337}, Bounds(100, 151, 1180, 337)},
        {poDesktopCenter, {}, {300, 700}, Bounds(412, 40, 300, 700)},
        {poOwnerFormCenter, Bounds(700, 400, 300, 200), {400, 300}, Bounds(624, 300, 400, 300)},
        {poOwnerFormCenter, Bounds(100, 40, 200, 100), {400, 300}, Bounds(100, 40, 400, 300)},
        {poOwnerFormCenter, Bounds(300, 200, 200, 100), {200, 100}, Bounds(300, 200, 200, 100)},
        {poMainFormCenter, {}, {400, 200}, Bounds(362, 220, 400, 200)},
        {poDefaultPosOnly, {}, {1000, 100}, Bounds(100, 64, 1000, 100)},
    };
    for (const Case& k : cases) {
        TForm* owner = MakeForm(Application, k.Main);
        owner->Show();
        // Owned by the form it may be centred over, so deleting that one removes both before the
        // next case.
        TForm* placed = MakeForm(owner, Bounds(0, 0, k.Size.X, k.Size.Y));
        placed->Position = k.Position;
        placed->Show();
        EXPECT_EQ(placed->BoundsRect(), k.Expected) << int(k.Position) << " " << k.Size.X << "x" << k.Size.Y;
        delete owner;
    }
}

TEST_F(Layout, RecreatingAWindowKeepsChildrenAndFocus)
{
    TWinControl* panel = Child(form, Rect(10, 10, 200, 100));
    auto* inner = new TCustomControl(form);
    inner->SetBounds(5, 5, 50, 20);
    inner->SetTabStop(true);
    inner->SetParent(panel);
    form->Show();
    panel->SetTabStop(true);
    panel->SetFocus();
    // Kept for comparison: recreating the panel also replaces the window of the child inside it,
    // so the parent link, the focus and the lookup by handle must hold for the new handles.
    HWND oldPanel = panel->Handle(), oldInner = inner->Handle();
    panel->RecreateWnd();
    EXPECT_NE(panel->Handle(), oldPanel);
    EXPECT_NE(inner->Handle(), oldInner);
    EXPECT_FALSE(IsWindow(oldInner));
    EXPECT_EQ(GetParent(inner->Handle()), panel->Handle());
    EXPECT_EQ(GetFocus(), panel->Handle());
    EXPECT_EQ(FindControl(panel->Handle()), panel);
}

TEST_F(Layout, TheWindowFollowsTheControl)
{
    TWinControl* c = Child(form, Rect(10, 20, 110, 40));
    form->Show();
    EXPECT_EQ(GetWindowBounds(c->Handle()), Rect(10, 20, 110, 40));
    EXPECT_EQ(c->ClientToScreen({0, 0}), (TPoint{10, 20}));
    c->SetLeft(30);
    EXPECT_EQ(GetWindowBounds(c->Handle()), Rect(30, 20, 130, 40));
    c->Hide();
    EXPECT_FALSE(IsWindowVisible(c->Handle()));
    c->Show();
    c->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(c->Handle()));
    c->SetParent(nullptr);
    EXPECT_FALSE(c->HandleAllocated()) << "a control without a parent gives its window up";
    // The form is on show, so the control has a window again at once, without a call to Show.
    c->SetParent(form);
    EXPECT_TRUE(c->HandleAllocated());
    delete c;
}

}  // namespace
}  // namespace gw::test
