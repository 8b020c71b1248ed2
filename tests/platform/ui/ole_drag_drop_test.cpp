// OLE drag-and-drop between windows of the program: global memory blocks, target registration,
// and the drag loop's calls to source and targets (enter, over, leave, drop) as event logs.
#include "platform/ui/global_memory.h"
#include "platform/ui/ole_drag_drop.h"
#include "test_controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// AddRef returns the count after adding, so the caller's own addition is subtracted: with two
// holders it returns 3 and the result is 2. The object must already be held by someone, or the
// Release here would destroy it.
template <class T>
Cardinal References(T* Object)
{
    const Cardinal n = Object->AddRef();
    Object->Release();
    return n - 1;
}

TEST(GlobalMemory, BlocksAreLockedSizedAndFreedByTheirHandleOnly)
{
    // GHND asks for a movable block filled with zeros, which is why all 16 bytes are counted as
    // zero below.
    const HGLOBAL zeroed = GlobalAlloc(GHND, 16);
    ASSERT_NE(zeroed, 0u);
    EXPECT_EQ(GlobalSize(zeroed), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(zeroed));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::count(bytes, bytes + 16, 0), 16);
    std::memcpy(bytes, "data", 4);
    // Locks are counted. The count is now 2, so the first unlock leaves 1 and answers true, the
    // second reaches 0 and answers false, and a third finds nothing to undo.
    EXPECT_EQ(GlobalLock(zeroed), bytes) << "a second lock sees the same bytes";
    EXPECT_TRUE(GlobalUnlock(zeroed)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(zeroed));
    EXPECT_FALSE(GlobalUnlock(zeroed)) << "not locked at all";
    const HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    EXPECT_NE(GlobalLock(empty), nullptr) << "an empty block has an address";
    EXPECT_NE(empty, zeroed);
    EXPECT_EQ(GlobalFree(zeroed), 0u);
    // GlobalFree answers 0 for success and gives the handle back for failure, so the second free
    // returns the same handle.
    EXPECT_EQ(GlobalFree(zeroed), zeroed) << "freed once only";
    EXPECT_EQ(GlobalLock(zeroed), nullptr);
    EXPECT_EQ(GlobalSize(zeroed), 0u);
    EXPECT_EQ(GlobalLock(HGLOBAL(0xDEAD0000)), nullptr) << "a forged handle finds nothing";
    EXPECT_EQ(GlobalFree(empty), 0u);

    STGMEDIUM medium{.tymed = TYMED_HGLOBAL, .hGlobal = GlobalAlloc(GHND, 4)};
    // The handle is copied first because the test still needs it to ask for the block after the
    // medium has been released and reset.
    const HGLOBAL held = medium.hGlobal;
    ReleaseStgMedium(medium);
    EXPECT_EQ(GlobalSize(held), 0u) << "the medium's block is freed";
    EXPECT_EQ(medium.tymed, Cardinal(TYMED_NULL));
}

// A size no block can hold is refused with a null handle, with and without zeroing: the byte kept
// beyond the block wrapped SIZE_MAX round to a block of none whose size read SIZE_MAX, and sizes
// past what the allocator takes aborted the program instead of failing.
TEST(GlobalMemory, SizesThatCannotBeHeldAreRefusedWithANullHandle)
{
    // Adding one byte wraps SIZE_MAX to 0 but turns SIZE_MAX - 1 into SIZE_MAX, so a check for
    // wrapping alone would miss the second. The last two sizes are ordinary numbers, 2 to the 48th
    // and to the 41st, that fail for sheer size.
    const std::size_t sizes[] = {SIZE_MAX, SIZE_MAX - 1, std::size_t(PTRDIFF_MAX) + 1, std::size_t(1) << 48,
                                 std::size_t(1) << 41};
    for (const std::size_t size : sizes)
        for (const Cardinal flags : {Cardinal(GMEM_FIXED), Cardinal(GMEM_MOVEABLE), Cardinal(GHND)}) {
            SCOPED_TRACE(std::to_string(size) + " flags " + std::to_string(flags));
            const HGLOBAL block = GlobalAlloc(flags, size);
            EXPECT_EQ(block, 0u);
            EXPECT_EQ(GlobalSize(block), 0u);
            EXPECT_EQ(GlobalLock(block), nullptr);
        }
    // A refused request must leave the allocator usable, so a small block is taken and freed after
    // all the failures.
    const HGLOBAL after = GlobalAlloc(GHND, 8);
    EXPECT_EQ(GlobalSize(after), 8u) << "blocks that can be held still are";
    EXPECT_EQ(GlobalFree(after), 0u);
}

// A source that drops when the left button is up and cancels on Esc, logging the feedback.
class TTestSource : public TInterfaced<IDropSource> {
public:
    explicit TTestSource(TEventLog& Log) : m_log(Log) {}
    // Esc is looked at before the button, so a drag with both Esc pressed and the button released
    // is cancelled, not dropped.
    HRESULT QueryContinueDrag(bool EscapePressed, Cardinal KeyState) override
    {
        if (EscapePressed) return DRAGDROP_S_CANCEL;
        return KeyState & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(Cardinal Effect) override
    {
        // Logs the effect the drag loop reports: 0 for none, 1 for a copy, 2 for a move.
        m_log.Add("feedback " + std::to_string(Effect));
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

private:
    TEventLog& m_log;
};

// A target that logs its calls in the window's coordinates and copies with Ctrl, else moves.
class TTestTarget : public TInterfaced<IDropTarget> {
public:
    TTestTarget(TEventLog& Log, std::string Name, TControl* Window)
        : m_log(Log), m_name(std::move(Name)), m_window(Window)
    {
    }
    // When false, Choose answers no effect for enter, over and drop alike, so the target refuses
    // the data while still getting its calls.
    bool Accept = true;
    // Kept for comparing addresses only: no reference is added, so it must not be used once the
    // drag's owner may have let the data go.
    IDataObject* Seen = nullptr;
    // Runs inside the drag loop's call to DragEnter, after the call is logged, so a test can act
    // while a drag is under way.
    std::function<void()> OnEnter;

    HRESULT DragEnter(IDataObject* Data, Cardinal KeyState, TPoint Point, Cardinal& Effect) override
    {
        Seen = Data;
        // Effect comes in as the set the source allows and goes out as the single effect chosen
        // from it.
        Effect = Choose(KeyState, Effect);
        m_log.Add(m_name + " enter " + At(Point));
        if (OnEnter) OnEnter();
        return S_OK;
    }
    HRESULT DragOver(Cardinal KeyState, TPoint Point, Cardinal& Effect) override
    {
        Effect = Choose(KeyState, Effect);
        m_log.Add(m_name + " over " + At(Point));
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        m_log.Add(m_name + " leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject*, Cardinal KeyState, TPoint Point, Cardinal& Effect) override
    {
        Effect = Choose(KeyState, Effect);
        m_log.Add(m_name + " drop " + At(Point) + " effect " + std::to_string(Effect));
        return S_OK;
    }

private:
    // With copy and move allowed (1 + 2 = 3), no key gives 2 and Ctrl gives 1; with only copy
    // allowed, both give 1. Copy is taken to be allowed, as it is in every drag of these tests.
    Cardinal Choose(Cardinal KeyState, Cardinal Allowed) const
    {
        if (!Accept) return DROPEFFECT_NONE;
        return KeyState & MK_CONTROL || !(Allowed & DROPEFFECT_MOVE) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    // The loop passes screen points; they are logged relative to the target's own window, even
    // when the pointer is over a child of it.
    std::string At(TPoint Screen) const
    {
        const TPoint p = m_window->ScreenToClient(Screen);
        return std::to_string(p.X) + "," + std::to_string(p.Y);
    }
    TEventLog& m_log;
    std::string m_name;
    TControl* m_window;
};

// Offers no format at all. The drag tests need only its identity and its reference count, so each
// request is refused with an error code.
class TTestData : public TInterfaced<IDataObject> {
public:
    HRESULT GetData(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(const FORMATETC&) override { return DV_E_FORMATETC; }
    HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC&) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(Cardinal, TOlePtr<IEnumFORMATETC>&) override { return E_NOTIMPL; }
    HRESULT DAdvise(const FORMATETC&, Cardinal, IUnknown*, Cardinal&) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(Cardinal) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(TOlePtr<IUnknown>&) override { return OLE_E_ADVISENOTSUPPORTED; }
};

class OleDragDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeForm(Application);
        source = new TLogControl(form, form, h.Log, "source", Rect(10, 10, 90, 34));
        left = new TLogControl(form, form, h.Log, "left", Rect(10, 100, 150, 200));
        right = new TLogControl(form, form, h.Log, "right", Rect(200, 100, 350, 200));
        // The form owns it but its parent is right, so its bounds are relative to right. It gets
        // no target of its own.
        inner = new TLogControl(form, right, h.Log, "inner", Rect(10, 10, 60, 40));
        // With nothing watched, the controls log no messages and the log holds just the calls of
        // the drag.
        for (TLogControl* c : {source, left, right, inner}) c->Watched.clear();
        source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
            // DoDragDrop runs its own message loop inside this handler and returns when the drag
            // is over, so the result line comes last in the log.
            Result = DoDragDrop(data.get(), dropSource.get(), OkEffects, Effect);
            // Logged as a distance from DRAGDROP_S_DROP: 0 is a drop and 1 is DRAGDROP_S_CANCEL,
            // the next code.
            h.Log.Add("result " + std::to_string(Result - DRAGDROP_S_DROP) + " effect " + std::to_string(Effect));
        };
        leftTarget = new TTestTarget(h.Log, "L", left);
        rightTarget = new TTestTarget(h.Log, "R", right);
        form->Show();
        h.ProcessMessages();
        ASSERT_EQ(RegisterDragDrop(left->Handle(), leftTarget.get()), S_OK);
        ASSERT_EQ(RegisterDragDrop(right->Handle(), rightTarget.get()), S_OK);
        h.Log.Clear();
    }
    void TearDown() override
    {
        // The answers are not checked, because a test may already have revoked a registration
        // itself.
        RevokeDragDrop(left->Handle());
        RevokeDragDrop(right->Handle());
    }
    // Press on the source, move through the points (in form coordinates), release there.
    void Drag(const std::vector<TPoint>& Points, const std::function<void()>& BeforeRelease = {})
    {
        const TPoint start = source->ClientToScreen({10, 10});
        InjectMouse(TMouseAction::Move, start);
        // The whole drag is put in the queue before any message runs. The press handler blocks in
        // DoDragDrop, so the moves and the release must already be waiting for its loop to read.
        InjectMouse(TMouseAction::Down, start);
        for (TPoint p : Points) InjectMouse(TMouseAction::Move, form->ClientToScreen(p));
        // Runs between the last move and the release, so a key injected here is seen while the
        // button is still down.
        if (BeforeRelease) BeforeRelease();
        InjectMouse(TMouseAction::Up, Points.empty() ? start : form->ClientToScreen(Points.back()));
        h.ProcessMessages();
    }

    // Must stay ahead of the pointers below: the source and the targets keep a reference to its
    // log, so it has to be built before them and destroyed after them.
    THarness h;
    TForm* form = nullptr;
    TLogControl *source = nullptr, *left = nullptr, *right = nullptr, *inner = nullptr;
    TOlePtr<TTestData> data{new TTestData};
    TOlePtr<TTestSource> dropSource{new TTestSource(h.Log)};
    TOlePtr<TTestTarget> leftTarget;
    TOlePtr<TTestTarget> rightTarget;
    Cardinal OkEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Result and Effect start at values that no drag here is expected to leave, so a test can tell
    // that DoDragDrop wrote both.
    HRESULT Result = E_UNEXPECTED;
    Cardinal Effect = 99;
};

TEST_F(OleDragDrop, RegistrationAnswersAndHoldsAReference)
{
    EXPECT_EQ(References(leftTarget.get()), 2u) << "the test's and the registration's";
    // A window takes one target at a time: a second registration is refused even with a different
    // target, and the first stays in place.
    EXPECT_EQ(RegisterDragDrop(left->Handle(), rightTarget.get()), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RegisterDragDrop(HWND(0), leftTarget.get()), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(RegisterDragDrop(source->Handle(), nullptr), E_INVALIDARG);
    EXPECT_EQ(RevokeDragDrop(source->Handle()), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(RevokeDragDrop(left->Handle()), S_OK);
    EXPECT_EQ(References(leftTarget.get()), 1u);
    EXPECT_EQ(RevokeDragDrop(left->Handle()), DRAGDROP_E_NOTREGISTERED);
    // A window that goes takes its registration with it.
    TOlePtr<TTestTarget> gone{new TTestTarget(h.Log, "G", source)};
    auto* scratch = new TLogControl(form, form, h.Log, "scratch");
    // Kept because the control is deleted below, and the test then asks about the window by its
    // old handle.
    const HWND handle = scratch->Handle();
    EXPECT_EQ(RegisterDragDrop(handle, gone.get()), S_OK);
    delete scratch;
    EXPECT_EQ(RegisterDragDrop(source->Handle(), leftTarget.get()), S_OK);
    EXPECT_EQ(References(gone.get()), 1u);
    EXPECT_EQ(RevokeDragDrop(handle), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(RevokeDragDrop(source->Handle()), S_OK);
}

TEST_F(OleDragDrop, ADragEntersMovesLeavesAndDropsWithTheTargetsEffect)
{
    // left starts at 10,100, so form point 60,150 is its 50,50; right starts at 200,100, so
    // 210,150 is its 10,50. The first feedback 0 belongs to the press over the source, where no
    // target is. Crossing over gives left's leave before right's enter.
    Drag({{60, 150}, {70, 160}, {210, 150}, {230, 160}});
    EXPECT_EQ(
        h.Log.Take(),
        (Events{"feedback 0", "L enter 50,50", "feedback 2", "L over 60,60", "feedback 2", "L leave", "R enter 10,50",
                "feedback 2", "R over 30,60", "feedback 2", "R drop 30,60 effect 2", "result 0 effect 2"}));
    EXPECT_EQ(rightTarget->Seen, data.get());
    EXPECT_EQ(GetCapture(), HWND(0));
    EXPECT_EQ(References(data.get()), 1u) << "the loop kept no reference";
    EXPECT_EQ(References(dropSource.get()), 1u);
}

TEST_F(OleDragDrop, CtrlCopiesAndAllowedEffectsBoundTheResult)
{
    Drag({{60, 150}}, [] { InjectKey(VK_CONTROL, true); });
    // Ctrl was still down when the drag ended; it is let go here so that the next drag does not
    // copy because of it.
    InjectKey(VK_CONTROL, false);
    h.ProcessMessages();
    Events e = h.Log.Take();
    // Guards the index below, which would wrap round on a log of fewer than two entries.
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[e.size() - 2], "L drop 50,50 effect 1");
    EXPECT_EQ(e.back(), "result 0 effect 1");

    OkEffects = DROPEFFECT_COPY;
    Drag({{60, 150}});
    e = h.Log.Take();
    EXPECT_EQ(e.back(), "result 0 effect 1") << "a move the source does not allow is a copy";
}

TEST_F(OleDragDrop, AChildWithoutATargetDropsOnItsParentsTarget)
{
    // inner covers 210,110 to 260,140 of the form, so this point is over it. The search goes up to
    // right, whose coordinates give 220 - 200 = 20 and 120 - 100 = 20.
    Drag({{220, 120}});
    EXPECT_EQ(h.Log.Take(),
              (Events{"feedback 0", "R enter 20,20", "feedback 2", "R drop 20,20 effect 2", "result 0 effect 2"}));
}

TEST_F(OleDragDrop, EscapeCancelsAndNoEffectDeliversNothing)
{
    // The target is told to leave instead of getting a drop, and the source sees result 1, the
    // cancel code, with no effect.
    Drag({{60, 150}}, [] {
        InjectKey(VK_ESCAPE, true);
        InjectKey(VK_ESCAPE, false);
    });
    EXPECT_EQ(h.Log.Take(), (Events{"feedback 0", "L enter 50,50", "feedback 2", "L leave", "result 1 effect 0"}));

    // Here the source does say drop, hence result 0, but with no effect chosen the target gets a
    // leave and no Drop call.
    leftTarget->Accept = false;
    Drag({{60, 150}});
    EXPECT_EQ(h.Log.Take(), (Events{"feedback 0", "L enter 50,50", "feedback 0", "L leave", "result 0 effect 0"}));

    Drag({{170, 50}});  // released over the form, where no target is
    EXPECT_EQ(h.Log.Take(), (Events{"feedback 0", "feedback 0", "result 0 effect 0"}));
}

TEST_F(OleDragDrop, OneDragAtATimeAndTheCaptureTakenAwayCancels)
{
    Cardinal nestedEffect = 99;
    HRESULT nested = S_OK;
    leftTarget->OnEnter = [&] {
        // Called from within the running drag, so it must fail at once; its effect is set from 99
        // to none even so.
        nested = DoDragDrop(data.get(), dropSource.get(), OkEffects, nestedEffect);
        // Taking the capture ends the outer drag: the second point brings no over, and left gets
        // its leave.
        SetCapture(form->Handle());
    };
    Drag({{60, 150}, {70, 160}});
    EXPECT_EQ(nested, E_UNEXPECTED);
    EXPECT_EQ(nestedEffect, Cardinal(DROPEFFECT_NONE));
    EXPECT_EQ(h.Log.Take(), (Events{"feedback 0", "L enter 50,50", "feedback 2", "L leave", "result 1 effect 0"}));
    // The capture was taken by this test, not by the drag loop, so the test gives it back.
    ReleaseCapture();
    EXPECT_EQ(DoDragDrop(nullptr, dropSource.get(), OkEffects, nestedEffect), E_INVALIDARG);
}

}  // namespace
}  // namespace gw::test
