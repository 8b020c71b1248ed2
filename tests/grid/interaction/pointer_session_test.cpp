// The string grid's pointer session: its modes as a transition table (mode x input -> mode and
// effects, no window needed), and a grid whose key and mouse handlers raise, which must come out
// unlocked, without the mouse captured, in no pointer mode and repainting.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/search_footer.h"
#include "grid/interaction/pointer_session.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/window_system.h"
#include "tests/grid/interaction/mouse_grid_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using M = TPointerMode;
using I = TPointerInput;

constexpr M AllModes[] = {M::Idle,   M::Pressed,       M::Selecting,       M::Sizing, M::SizingFixed,
                          M::Moving, M::DraggingCells, M::HeaderSelecting, M::Panning};

TEST(PointerTransition, Table)
{
    struct TCase {
        M Mode;
        I Input;
        M Next;
        TPointerEffects Effects;
    };
    const TPointerEffects endPan = pfReleaseCapture | pfStopTimer | pfEndPanUI;
    const TCase cases[] = {
        // A press starts a session; a press during a pan only ends the pan.
        {M::Idle, I::Press, M::Pressed, pfNone},
        {M::Panning, I::Press, M::Idle, endPan},
        // A press that finds a mode unfinished (its release never came) gives it up first.
        {M::SizingFixed, I::Press, M::Pressed, pfEraseSizingLine | pfReleaseCapture},
        {M::Moving, I::Press, M::Pressed, pfEndMoveVisuals | pfReleaseCapture},
        // What a plain press turns into; nothing else turns into them.
        {M::Pressed, I::HoldButton, M::Pressed, pfCapture},
        {M::Pressed, I::PressFixedEdge, M::SizingFixed, pfCapture | pfDrawSizingLine},
        {M::Pressed, I::PressSelection, M::DraggingCells, pfNone},
        {M::Pressed, I::PressHeader, M::HeaderSelecting, pfNone},
        {M::Pressed, I::PressResizer, M::Selecting, pfNone},
        {M::Idle, I::PressFixedEdge, M::Idle, pfNone},
        {M::Sizing, I::PressHeader, M::Sizing, pfNone},
        {M::Panning, I::HoldButton, M::Panning, pfNone},
        // The base grid's states: from a plain press, from no press (a simulated click), over a
        // header selection; never over the grid's own modes.
        {M::Pressed, I::BaseSelecting, M::Selecting, pfNone},
        {M::Pressed, I::BaseSizing, M::Sizing, pfNone},
        {M::Idle, I::BaseMoving, M::Moving, pfNone},
        {M::HeaderSelecting, I::BaseMoving, M::Moving, pfNone},
        {M::SizingFixed, I::BaseSizing, M::SizingFixed, pfNone},
        {M::Panning, I::BaseSelecting, M::Panning, pfNone},
        // Moves: only a fixed sizing's line follows.
        {M::SizingFixed, I::Move, M::SizingFixed, pfMoveSizingLine},
        {M::Moving, I::Move, M::Moving, pfNone},
        {M::DraggingCells, I::DragStart, M::Idle, pfNone},
        {M::Pressed, I::DragStart, M::Pressed, pfNone},
        {M::Sizing, I::SizingEnded, M::Idle, pfNone},
        {M::SizingFixed, I::SizingEnded, M::SizingFixed, pfNone},
        // The release finishes what the mode did; a pan outlives its button.
        {M::SizingFixed, I::Release, M::Idle, pfEraseSizingLine | pfReleaseCapture | pfApplySize},
        {M::Moving, I::Release, M::Idle, pfEndMoveVisuals | pfReleaseCapture},
        {M::Pressed, I::Release, M::Idle, pfReleaseCapture},
        {M::Panning, I::Release, M::Panning, pfNone},
        {M::Idle, I::Release, M::Idle, pfNone},
        // The middle button starts a pan from nothing and ends one; a key ends a pan only.
        {M::Idle, I::PressMiddle, M::Panning, pfCapture | pfStartTimer | pfStartPanUI},
        {M::Panning, I::PressMiddle, M::Idle, endPan},
        {M::Selecting, I::PressMiddle, M::Selecting, pfNone},
        {M::Panning, I::Key, M::Idle, endPan},
        {M::HeaderSelecting, I::Key, M::HeaderSelecting, pfNone},
        // A cancel ends any mode, undoing what it showed, and repaints.
        {M::Panning, I::Cancel, M::Idle, endPan | pfRepaint},
        {M::SizingFixed, I::Cancel, M::Idle, pfEraseSizingLine | pfReleaseCapture | pfRepaint},
        {M::Moving, I::Cancel, M::Idle, pfEndMoveVisuals | pfReleaseCapture | pfRepaint},
        {M::Selecting, I::Cancel, M::Idle, pfReleaseCapture | pfRepaint},
        {M::Idle, I::Cancel, M::Idle, pfNone},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.Mode) << " input " << int(c.Input));
        const TPointerStep step = PointerTransition(c.Mode, c.Input);
        EXPECT_EQ(step.Next, c.Next);
        EXPECT_EQ(step.Effects, c.Effects);
    }
}

// Whatever a mode holds, its end gives back: every way to Idle releases a capture the mode may
// hold, and a timer only a pan starts is stopped with it.
TEST(PointerTransition, EveryEndGivesBackWhatTheModeTook)
{
    for (const M mode : AllModes) {
        SCOPED_TRACE(int(mode));
        for (const I input : {I::Press, I::Release, I::Key, I::Cancel, I::PressMiddle}) {
            const TPointerStep step = PointerTransition(mode, input);
            if (mode == M::Idle || step.Next != M::Idle) continue;
            EXPECT_TRUE(step.Effects & pfReleaseCapture) << int(input);
            EXPECT_EQ((step.Effects & pfStopTimer) != 0, mode == M::Panning) << int(input);
        }
        EXPECT_EQ(PointerTransition(mode, I::Cancel).Next, M::Idle);
        EXPECT_EQ(PointerTransition(mode, I::Move).Next, mode) << "moving never changes the mode";
    }
}

// --- handlers that raise -------------------------------------------------------------------------

// The mouse tests' grid grown to 30 rows (the last ones scroll); every exception that reaches
// the application is noted, not raised on, and the grid's paints are counted.
class RaisingHandlerTest : public MouseGridTest {
protected:
    void SetUp() override
    {
        MouseGridTest::SetUp();
        Application->OnException = [this](TObject*, const Exception& E) {
            Raised.push_back(StringToUtf8(E.Message()));
        };
        grid->SetRowCount(30);
        grid->OnPainted = [this](TObject*) { ++Paints; };
        h.ProcessMessages();
    }

    // Whatever raised, the grid took no lock, mouse capture or pointer mode along, and paints.
    void ExpectRecovered(const std::string& What)
    {
        SCOPED_TRACE(What);
        EXPECT_EQ(Raised, std::vector<std::string>{"raised"}) << "the handler did raise";
        EXPECT_FALSE(grid->LockUpdate());
        EXPECT_NE(GetCapture(), grid->Handle());
        EXPECT_EQ(grid->GridState(), gsNormal);
        EXPECT_EQ(grid->PointerSession().Mode(), TPointerMode::Idle);
        EXPECT_FALSE(grid->PointerSession().HoldsCapture());
        EXPECT_FALSE(grid->PointerSession().TimerRunning());
        const Integer before = Paints;
        grid->Invalidate();
        h.ProcessMessages();
        EXPECT_GT(Paints, before) << "the grid repaints";
    }

    std::vector<std::string> Raised;
    Integer Paints = 0;
};

[[noreturn]] void Raise() { throw Exception(u"raised"); }

TEST_F(RaisingHandlerTest, AKeyHandlerLeavesNoLockBehind)
{
    struct TCase {
        const char* What;
        std::function<void()> Arrange;
        Word Key;
    };
    const TCase cases[] = {
        // Row selection keeping the horizontal scroll locks updates around the base grid's key.
        {"row select keeping the scroll",
         [this] {
             grid->SetOptions(grid->Options() | goRowSelect);
             grid->Navigation()->KeepHorizScroll = true;
             grid->SetColWidths(1, 400);
             grid->SetLeftCol(2);
             grid->FocusCell(2, 5);
         },
         VK_DOWN},
        // On the last row over the search footer a typed key runs under the footer's lock.
        {"the search footer's last row",
         [this] {
             grid->SearchFooter()->SetVisible(true);
             grid->FocusCell(1, grid->RowCount() - 1);
         },
         'A'},
    };
    for (const TCase& c : cases) {
        c.Arrange();
        h.ProcessMessages();
        Raised.clear();
        grid->OnKeyDown = [](TObject*, Word&, TShiftState) { Raise(); };
        h.Press(c.Key);
        grid->OnKeyDown = nullptr;
        ExpectRecovered(c.What);
    }
}

TEST_F(RaisingHandlerTest, AMouseHandlerLeavesNoCaptureOrModeBehind)
{
    struct TCase {
        const char* What;
        std::function<void()> Act;
    };
    const TCase cases[] = {
        // The cell's button holds the mouse from its press; the click handler raises.
        {"a cell button's press",
         [this] {
             grid->SetOptions(grid->Options() | goEditing);
             grid->AddButton(2, 2, 24, 16, u"...", haRight, vaCenter);
             h.ProcessMessages();
             const TRect b = grid->CellButtonRect(2, 2);
             grid->OnClickCell = [](TObject*, Integer, Integer) { Raise(); };
             h.MouseDown(grid, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
             grid->OnClickCell = nullptr;
         }},
        // A fixed column sized at its edge holds the mouse; the sizing report raises.
        {"a fixed column's sizing",
         [this] {
             grid->SetFixedCols(1);
             grid->MouseActions()->SizeFixedCol = true;
             const TPoint edge{grid->ColWidths(0), Centre(1, 3).Y};
             h.MoveTo(grid, edge);
             h.MouseDown(grid, edge);
             grid->OnColumnSizing = [](TObject*, Integer, Integer) { Raise(); };
             h.MoveTo(grid, {edge.X + 15, edge.Y});
             grid->OnColumnSizing = nullptr;
         }},
        // A column moved by its header: the base grid holds the mouse and its scroll timer.
        {"a column's move",
         [this] {
             grid->SetOptions(grid->Options() | goColMoving);
             h.MouseDown(grid, Centre(2, 0));
             grid->OnMouseMove = [](TObject*, TShiftState, Integer, Integer) { Raise(); };
             h.MoveTo(grid, Centre(4, 0));
             grid->OnMouseMove = nullptr;
         }},
        // A drag selecting cells: the base grid holds the mouse; the move's report raises.
        {"a drag selecting cells",
         [this] {
             h.MouseDown(grid, Centre(1, 2));
             grid->OnSelectionChanged = [](TObject*, Integer, Integer, Integer, Integer) { Raise(); };
             h.MoveTo(grid, Centre(3, 4));
             grid->OnSelectionChanged = nullptr;
         }},
        // The middle button's press starts a pan (the mouse and a timer held) before the press
        // handler runs; that handler raises.
        {"a pan's press",
         [this] {
             grid->OnMouseDown = [](TObject*, TMouseButton, TShiftState, Integer, Integer) { Raise(); };
             h.MouseDown(grid, Centre(2, 3), mbMiddle);
             grid->OnMouseDown = nullptr;
         }},
        // The wheel moves the current row under a lock; the row change's report raises.
        {"the wheel",
         [this] {
             grid->MouseActions()->SetWheelAction(waMoveSelection);
             grid->OnRowChanged = [](TObject*, Integer, Integer) { Raise(); };
             h.Wheel(grid, -1);
             grid->OnRowChanged = nullptr;
         }},
    };
    const TGridOptions options = grid->Options();
    for (const TCase& c : cases) {
        Raised.clear();
        c.Act();
        ExpectRecovered(c.What);
        for (const TMouseButton b : {mbLeft, mbMiddle}) h.MouseUp(grid, {0, 0}, b);
        grid->SetOptions(options);
        h.ProcessMessages();
    }
}

}  // namespace
}  // namespace gw::test
