// TSplitter: a scripted drag resizes the control beside the bar, within the minimum on both sides.
#include "platform/controls/panel.h"
#include "platform/controls/splitter.h"
#include "platform/ui/forms.h"

#include "platform/backends/headless/harness.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// A form of 400 x 300 client pixels: the resized panel, the bar, and a client panel filling
// the rest, laid out along the bar's alignment.
class SplitterTest : public ::testing::Test {
protected:
    void Build(TAlign Align)
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        beside = new TPanel(form);
        beside->SetParent(form);
        beside->SetBounds(0, 0, 100, 100);
        beside->SetAlign(Align);
        splitter = new TSplitter(form);
        splitter->SetParent(form);
        splitter->SetAlign(Align);
        bool horizontal = Align == alTop || Align == alBottom;
        // Aligned first, then sized across its axis and placed just past the panel so that alignment keeps it on the panel's inner side.
        if (horizontal)
            splitter->SetBounds(0, Align == alTop ? 100 : 150, 400, 3);
        else
            splitter->SetBounds(Align == alLeft ? 100 : 150, 0, 3, 300);
        splitter->SetMinSize(40);
        splitter->OnMoved = [this](TObject*) { ++moved; };
        rest = new TPanel(form);
        rest->SetParent(form);
        rest->SetAlign(alClient);
        form->Show();
        h.ProcessMessages();
    }

    Integer Size(TControl* C, TAlign Align) const
    {
        return Align == alTop || Align == alBottom ? C->Height() : C->Width();
    }

    THarness h;
    TForm* form = nullptr;
    TPanel* beside = nullptr;
    TSplitter* splitter = nullptr;
    TPanel* rest = nullptr;
    int moved = 0;
};

TEST_F(SplitterTest, DragResizesTheControlBesideWithinTheMinimum)
{
    struct Case {
        TAlign align;
        Integer delta;     // the pointer's move along the bar's axis
        Integer expected;  // the panel's size after the drag (it starts at 100)
    };
    // Client extent 400 across, 300 down; the bar takes 3; MinSize 40 on both sides.
    const Case cases[] = {
        {alLeft, 50, 150},  {alLeft, -30, 70},   {alLeft, -90, 40},  {alLeft, 400, 357},
        {alRight, 50, 50},  {alRight, -60, 160}, {alRight, -500, 357},
        {alTop, 40, 140},   {alTop, -80, 40},    {alTop, 300, 257},
        {alBottom, -20, 120}, {alBottom, 70, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << int(c.align) << " delta " << c.delta);
        Build(c.align);
        ASSERT_EQ(splitter->ResizeControl(), beside);
        bool horizontal = c.align == alTop || c.align == alBottom;
        TPoint from{1, 1};
        TPoint to = horizontal ? TPoint{1, 1 + c.delta} : TPoint{1 + c.delta, 1};
        h.Drag(splitter, from, to);
        h.ProcessMessages();
        EXPECT_EQ(Size(beside, c.align), c.expected);
        // The bar follows the boundary and the client control keeps the rest, never below the minimum.
        Integer extent = horizontal ? 300 : 400;
        EXPECT_EQ(Size(rest, c.align), extent - 3 - c.expected);
        EXPECT_GE(Size(rest, c.align), 40);
        if (c.align == alLeft) EXPECT_EQ(splitter->Left(), c.expected);
        if (c.align == alTop) EXPECT_EQ(splitter->Top(), c.expected);
        if (c.align == alRight) EXPECT_EQ(splitter->Left(), 400 - c.expected - 3);
        if (c.align == alBottom) EXPECT_EQ(splitter->Top(), 300 - c.expected - 3);
        EXPECT_EQ(moved, 1);
        delete form;
        moved = 0;
    }
}

// A drag whose release the bar never saw (another window took the mouse, and the button came up
// there) is over: the pointer merely passing over the bar afterwards, no button down, resized
// the control beside it at every move, on and on as the bar moved along.
TEST_F(SplitterTest, ADragEndsWhenTheButtonIsNoLongerDown)
{
    Build(alLeft);
    h.MouseDown(splitter, {1, 1});
    h.MoveTo(splitter, {2, 1});
    EXPECT_EQ(beside->Width(), 101) << "the drag itself";
    SetCapture(rest->Handle());
    h.MouseUp(rest, {50, 50});
    ReleaseCapture();
    h.ProcessMessages();
    const int movedBefore = moved;
    for (int i = 0; i < 5; ++i) h.MoveTo(splitter, {2, 1});
    EXPECT_EQ(beside->Width(), 101);
    EXPECT_EQ(moved, movedBefore + 1) << "the drag, which resized, ends once";
    // The next drag starts afresh.
    h.Drag(splitter, {1, 1}, {31, 1});
    h.ProcessMessages();
    EXPECT_EQ(beside->Width(), 131);
    delete form;
}

TEST_F(SplitterTest, NoControlBesideOrNoMoveLeavesEverythingAndRaisesNothing)
{
    Build(alLeft);
    h.Drag(splitter, {1, 1}, {1, 5});  // along the bar: no change of size
    EXPECT_EQ(beside->Width(), 100);
    EXPECT_EQ(moved, 0);
    beside->SetVisible(false);
    h.ProcessMessages();
    EXPECT_EQ(splitter->ResizeControl(), nullptr);
    h.Drag(splitter, {1, 1}, {60, 1});
    EXPECT_EQ(beside->Width(), 100);
    EXPECT_EQ(moved, 0);
    delete form;
}

}  // namespace
}  // namespace gw::test
