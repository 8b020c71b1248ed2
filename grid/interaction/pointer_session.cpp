// The pointer session's transitions and the holds its modes keep.
#include "grid/interaction/pointer_session.h"

#include "grid/interaction/pointer_rules.h"
#include "platform/ui/win_control.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

using M = TPointerMode;
using I = TPointerInput;

constexpr TPointerEffects EndPan = pfReleaseCapture | pfStopTimer | pfEndPanUI;

// What ending a mode before it finished takes away.
TPointerEffects Abandon(TPointerMode Mode)
{
    switch (Mode) {
    case M::Idle: return pfNone;
    case M::Panning: return EndPan;
    case M::SizingFixed: return pfEraseSizingLine | pfReleaseCapture;
    case M::Moving: return pfEndMoveVisuals | pfReleaseCapture;
    default: return pfReleaseCapture;
    }
}

TPointerStep Release(TPointerMode Mode)
{
    switch (Mode) {
    case M::Idle: return {M::Idle};
    // A pan outlives the button that started it.
    case M::Panning: return {M::Panning};
    case M::SizingFixed: return {M::Idle, pfEraseSizingLine | pfReleaseCapture | pfApplySize};
    case M::Moving: return {M::Idle, pfEndMoveVisuals | pfReleaseCapture};
    default: return {M::Idle, pfReleaseCapture};
    }
}

// The press's own choices: only a plain press becomes one of them.
TPointerStep FromPressed(TPointerMode Mode, TPointerMode Next, TPointerEffects Effects = pfNone)
{
    return Mode == M::Pressed ? TPointerStep{Next, Effects} : TPointerStep{Mode};
}

// The base grid's states: taken up by a plain press or one that bypassed the grid's own press
// handling, and over a header selection (the base grid holds the mouse then); the grid's own
// modes keep theirs.
TPointerStep FromBase(TPointerMode Mode, TPointerMode Next)
{
    const bool takes = Mode == M::Idle || Mode == M::Pressed || Mode == M::HeaderSelecting;
    return takes ? TPointerStep{Next} : TPointerStep{Mode};
}

}  // namespace

TPointerStep PointerTransition(TPointerMode Mode, TPointerInput Input)
{
    switch (Input) {
    case I::Press:
        // A press ends a pan and nothing more; any other unfinished mode is given up for it.
        if (Mode == M::Panning) return {M::Idle, EndPan};
        return {M::Pressed, Abandon(Mode)};
    case I::HoldButton: return FromPressed(Mode, M::Pressed, pfCapture);
    case I::PressFixedEdge: return FromPressed(Mode, M::SizingFixed, pfCapture | pfDrawSizingLine);
    case I::PressSelection: return FromPressed(Mode, M::DraggingCells);
    case I::PressHeader: return FromPressed(Mode, M::HeaderSelecting);
    case I::PressResizer: return FromPressed(Mode, M::Selecting);
    case I::PressMiddle:
        if (Mode == M::Idle) return {M::Panning, pfCapture | pfStartTimer | pfStartPanUI};
        if (Mode == M::Panning) return {M::Idle, EndPan};
        return {Mode};
    case I::BaseSelecting: return FromBase(Mode, M::Selecting);
    case I::BaseSizing: return FromBase(Mode, M::Sizing);
    case I::BaseMoving: return FromBase(Mode, M::Moving);
    case I::Move: return {Mode, Mode == M::SizingFixed ? pfMoveSizingLine : pfNone};
    case I::DragStart: return Mode == M::DraggingCells ? TPointerStep{M::Idle} : TPointerStep{Mode};
    case I::SizingEnded: return Mode == M::Sizing ? TPointerStep{M::Idle} : TPointerStep{Mode};
    case I::Release: return Release(Mode);
    case I::Key: return Mode == M::Panning ? TPointerStep{M::Idle, EndPan} : TPointerStep{Mode};
    case I::Cancel:
        if (Mode == M::Idle) return {M::Idle};
        return {M::Idle, TPointerEffects(Abandon(Mode) | pfRepaint)};
    }
    return {Mode};
}

TCaptureHold::TCaptureHold(TControl& AControl) : m_control(&AControl) { AControl.SetMouseCapture(true); }

TCaptureHold::~TCaptureHold()
{
    if (m_control && m_control->MouseCapture()) m_control->SetMouseCapture(false);
}

TTimerHold::TTimerHold(HWND AWnd, uintptr_t AId, UINT Elapse) : m_wnd(AWnd), m_id(AId) { SetTimer(AWnd, AId, Elapse); }

TTimerHold::~TTimerHold()
{
    if (m_wnd) KillTimer(m_wnd, m_id);
}

TPointerEffects TPointerSession::Apply(TPointerInput Input)
{
    const TPointerStep step = PointerTransition(m_mode, Input);
    if (step.Effects & pfReleaseCapture) m_capture.reset();
    if (step.Effects & pfStopTimer) m_timer.reset();
    if (step.Next != m_mode) EnterMode(step.Next);
    if (step.Effects & pfCapture) m_capture.emplace(m_grid);
    if (step.Effects & pfStartTimer) m_timer.emplace(m_grid.Handle(), PanTimerIdentifier, PanInterval);
    return step.Effects;
}

void TPointerSession::EnterMode(TPointerMode Next)
{
    m_mode = Next;
    switch (Next) {
    case TPointerMode::Sizing: m_data.emplace<TItemSizing>(); break;
    case TPointerMode::SizingFixed: m_data.emplace<TFixedSizing>(); break;
    case TPointerMode::Moving: m_data.emplace<TItemMove>(); break;
    case TPointerMode::HeaderSelecting: m_data.emplace<THeaderSelect>(); break;
    case TPointerMode::Selecting: m_data.emplace<TSelecting>(); break;
    case TPointerMode::Panning: m_data.emplace<TPan>(); break;
    default: m_data.emplace<std::monostate>(); break;
    }
    // Nothing is held between sessions, whichever way the last one ended.
    if (Next == TPointerMode::Idle) {
        m_capture.reset();
        m_timer.reset();
    }
}

bool TPointerSession::FMouseResize() const
{
    const TSelecting* s = Data<TSelecting>();
    return s && s->Resize;
}

bool TPointerSession::FixedSizingOf(bool Columns) const
{
    const TFixedSizing* s = Data<TFixedSizing>();
    return s && s->Columns == Columns;
}

bool TPointerSession::SizingReleased(bool Columns) const
{
    const TItemSizing* s = Data<TItemSizing>();
    return s && s->Released && s->Columns == Columns;
}

Integer TPointerSession::FMouseSelectStart() const
{
    const THeaderSelect* s = Data<THeaderSelect>();
    return s ? s->Start : -1;
}

Integer TPointerSession::Movecell() const
{
    const TItemMove* s = Data<TItemMove>();
    return s ? s->Movecell : -1;
}

Integer TPointerSession::FPanCursor() const
{
    const TPan* s = Data<TPan>();
    return s ? s->Cursor : PanCursor({0, 0});
}

}  // namespace gw
