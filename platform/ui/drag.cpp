// The drag session: the mouse captured to a hidden window, a nested loop that turns mouse moves
// into drag-over notices and the release into a drop, while other messages are handled as usual.
#include "platform/ui/drag.h"

#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/win_control.h"

#include <cstdlib>
#include <optional>

namespace gw {

namespace {

// Lives on RunDrag's stack, with g_session pointing to it while the drag runs. Handlers called
// during the drag may destroy controls, and DragControlDestroying then nulls Source or Target
// here, so both are tested again after such calls.
struct TDragSession {
    TControl* Source = nullptr;
    TObject* DragObject = nullptr;
    TPoint Start;
    bool Started = false;
    Integer Threshold = 5;
    TControl* Target = nullptr;
    bool Accepted = false;
    bool Active = true;
    HWND Window = 0;
};

TDragSession* g_session = nullptr;

TPoint TargetPoint(TControl* Target, TPoint Screen) { return Target->ScreenToClient(Screen); }

void SetDragCursor(TDragSession& S)
{
    if (HasBackend() && S.Source) Backend().SetCursorShape(S.Accepted ? S.Source->DragCursor : crNoDrop);
}

// Tells the controls about one mouse position. Going from control A to control B sends A
// dsDragLeave, then B dsDragEnter; further moves within B send dsDragMove.
void DragTo(TDragSession& S, TPoint P)
{
    TControl* t = FindDragTarget(P, false);
    TDragState state = dsDragMove;
    if (t != S.Target) {
        if (TControl* old = S.Target) {
            // The leave may free the control found under the point: then what lies there now
            // is the target.
            const std::optional<TControl::TFreeWatch> next = t ? std::optional(TControl::TFreeWatch(*t)) : std::nullopt;
            bool ignored = false;
            TPoint l = TargetPoint(old, P);
            old->DragOver(S.Source, l.X, l.Y, dsDragLeave, ignored);
            if (next && next->Freed()) t = FindDragTarget(P, false);
        }
        S.Target = t;
        state = dsDragEnter;
    }
    // Cleared before asking, so a point without a target, or a handler that leaves Accept alone,
    // counts as a refusal.
    S.Accepted = false;
    if (S.Target && S.Source) {
        TPoint l = TargetPoint(S.Target, P);
        S.Target->DragOver(S.Source, l.X, l.Y, state, S.Accepted);
    }
    SetDragCursor(S);
}

// Ends the drag once, as a drop or a cancel. A release before the threshold was passed never
// drops, but the source still gets DoEndDrag with a null target.
void Finish(TDragSession& S, bool Drop)
{
    if (!S.Active) return;
    // Cleared before any handler runs, so a FinishDrag from inside DragDrop or DoEndDrag returns
    // at once instead of ending the drag twice.
    S.Active = false;
    if (GetCapture() == S.Window) ReleaseCapture();
    TPoint p = GetCursorPos();
    bool dropIt = Drop && S.Started && S.Target && S.Accepted && S.Source;
    // Worked out before the handlers run, since the target may be gone afterwards.
    TPoint l = S.Target ? TargetPoint(S.Target, p) : TPoint{};
    if (S.Target && S.Started && !dropIt) {
        bool ignored = false;
        S.Target->DragOver(S.Source, l.X, l.Y, dsDragLeave, ignored);
    }
    if (dropIt) S.Target->DragDrop(S.Source, l.X, l.Y);
    // DragDrop may have destroyed either control: a lost source is not called, and a lost target
    // is reported as nullptr.
    if (S.Source) S.Source->DoEndDrag(dropIt ? S.Target : nullptr, dropIt ? l.X : 0, dropIt ? l.Y : 0);
    if (HasBackend()) Backend().SetCursorShape(crArrow);
}

// Each axis is measured on its own: with a threshold of 5, a move by (5, 5) starts nothing and (6,
// 0) does. Once started, moving back does not undo it.
void Move(TDragSession& S, TPoint P)
{
    if (!S.Started) {
        if (std::abs(P.X - S.Start.X) <= S.Threshold && std::abs(P.Y - S.Start.Y) <= S.Threshold) return;
        S.Started = true;
    }
    DragTo(S, P);
}

}  // namespace

TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled)
{
    TWinControl* w = FindControl(WindowFromPoint(ScreenPos));
    if (!w) return nullptr;
    TControl* g = w->ControlAtPos(w->ScreenToClient(ScreenPos), AllowDisabled);
    return g ? g : w;
}

// Already nullptr while DragDrop and DoEndDrag run, because Finish clears Active first.
TControl* DragControl() { return g_session && g_session->Active ? g_session->Source : nullptr; }

void FinishDrag(bool Drop)
{
    if (g_session) Finish(*g_session, Drop);
}

void DragControlDestroying(TControl* Control)
{
    if (!g_session) return;
    // Both pointers are cleared before Finish, so it cannot call into the control going away, even
    // when that control is source and target at once.
    if (g_session->Target == Control) g_session->Target = nullptr;
    if (g_session->Source == Control) {
        g_session->Source = nullptr;
        Finish(*g_session, false);
    }
}

void RunDrag(TControl* Source, bool Immediate, Integer Threshold)
{
    if (g_session) return;  // one drag at a time
    TDragSession s;
    s.Source = Source;
    s.Start = GetCursorPos();
    s.Started = Immediate;
    // A negative Threshold takes the mouse's setting, or 5 without a Mouse; 0 starts the drag at
    // the first pixel.
    s.Threshold = Threshold < 0 ? (Mouse ? Mouse->DragThreshold : 5) : Threshold;
    s.Window = AllocateHWnd(DefWindowProc);
    // Set before DoStartDrag, so that a handler calling FinishDrag or destroying a control reaches
    // this session.
    g_session = &s;
    // Whatever ends the loop (an error included) ends the drag and gives the mouse back.
    struct TEnd {
        TDragSession& S;
        ~TEnd()
        {
            try {
                Finish(S, false);
            } catch (...) {
                // The drag is over regardless.
            }
            // The session is a local of RunDrag, so the pointer must not outlive it.
            g_session = nullptr;
            DeallocateHWnd(S.Window);
        }
    } end{s};
    Source->DoStartDrag(s.DragObject);
    SetCapture(s.Window);
    // An immediate drag notifies the control under the starting point without waiting for a move.
    if (s.Started) DragTo(s, s.Start);
    while (s.Active) {
        TMsg m;
        if (!PeekMessage(m)) {
            WaitMessage();
            continue;
        }
        switch (m.message) {
        case WM_MOUSEMOVE: Move(s, m.pt); break;
        case WM_LBUTTONUP: Finish(s, true); break;
        case WM_RBUTTONDOWN: Finish(s, false); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYUP: break;  // the drag owns the mouse and the keyboard
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (m.wParam == VK_ESCAPE) Finish(s, false);
            break;
        case WM_QUIT:
            // This loop has taken the quit message off the queue, so it is posted again for the
            // loop outside, and the drag ends here.
            PostQuitMessage(Integer(m.wParam));
            Finish(s, false);
            break;
        default:
            TranslateMessage(m);
            DispatchMessage(m);
            break;
        }
        if (s.Active && GetCapture() != s.Window) Finish(s, false);  // the capture was taken away
    }
}

}  // namespace gw
