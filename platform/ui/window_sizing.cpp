// Sizing a window by its bottom-right corner: the loop a press on that corner starts, which
// asks the window for its limits (WM_GETMINMAXINFO) and lets it adjust each new size (WM_SIZING).
#include "platform/ui/window_system_state.h"

#include "platform/ui/cursors.h"
#include "platform/ui/message_records.h"

#include <algorithm>

namespace gw::detail {

void StartSizing(HWND Wnd)
{
    TState& s = State();
    if (!IsWindow(Wnd)) return;
    s.Sizing = {Wnd, s.Cursor, GetWindowBounds(Wnd)};
    SetCapture(Wnd);
    if (HasBackend()) Backend().SetCursorShape(crSizeNWSE);
}

namespace {

// The bounds for the cursor at P: the corner follows the cursor within the window's limits,
// then the window has its say.
void SizeTo(const TSizeTrack& T, TPoint P)
{
    TRect r = T.StartBounds;
    TMinMaxInfo limits;
    SendMessage(T.Wnd, WM_GETMINMAXINFO, 0, LPARAM(&limits));
    const Integer width = std::clamp(r.Width() + P.X - T.Start.X, limits.MinTrackSize.X,
                                     std::max(limits.MinTrackSize.X, limits.MaxTrackSize.X));
    const Integer height = std::clamp(r.Height() + P.Y - T.Start.Y, limits.MinTrackSize.Y,
                                      std::max(limits.MinTrackSize.Y, limits.MaxTrackSize.Y));
    r.Right = r.Left + width;
    r.Bottom = r.Top + height;
    SendMessage(T.Wnd, WM_SIZING, WMSZ_BOTTOMRIGHT, LPARAM(&r));
    if (IsWindow(T.Wnd) && !(r == GetWindowBounds(T.Wnd))) MoveWindow(T.Wnd, r, true);
}

}  // namespace

bool TrackSizing(const TInputEvent& In)
{
    TState& s = State();
    const TSizeTrack t = s.Sizing;
    // Whoever took the mouse away (a cancel, a modal window) ended the sizing.
    if (!IsWindow(t.Wnd) || s.Capture != t.Wnd) {
        s.Sizing = {};
        return false;
    }
    if (In.Action == TMouseAction::Move || In.Action == TMouseAction::Down) {
        SizeTo(t, In.Point);
        return true;
    }
    if (In.Action == TMouseAction::Up && In.Button == mbLeft) {
        // The last move put the corner where the release is.
        s.Sizing = {};
        if (s.Capture == t.Wnd) ReleaseCapture();
    }
    return true;
}

}  // namespace gw::detail
