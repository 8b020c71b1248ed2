// The message loop's queue: posted messages, then input, then paint, then due timers; and the
// timers themselves.
#include "platform/ui/backend.h"
#include "platform/ui/window_system_state.h"

#include <algorithm>
#include <chrono>

namespace gw {

namespace detail {

// The tick count in milliseconds; due times and message times are both read through it, so they
// share one clock.
Cardinal Now() { return GetTickCountUI(); }

}  // namespace detail

using namespace detail;

namespace {

// The signed difference survives the wrap: a due time of 0xFFFFFFF0 seen at tick 5 gives 21, so it
// is due.
bool IsDue(Cardinal Due, Cardinal NowTick) { return int32_t(NowTick - Due) >= 0; }

// Leaves M as it was when nothing is posted. The lock ends on return, before the message is
// handled.
bool TakePosted(TMsg& M)
{
    TState& s = State();
    std::lock_guard<std::mutex> lock(s.PostLock);
    if (s.Posted.empty()) return false;
    M = s.Posted.front();
    s.Posted.pop_front();
    return true;
}

// Picks the timer longest overdue; of equal due times the one earlier in the list wins.
bool TakeTimer(TMsg& M)
{
    TState& s = State();
    Cardinal now = Now();
    TTimerRecord* best = nullptr;
    for (auto& t : s.Timers)
        if (IsDue(t.Due, now) && (!best || int32_t(t.Due - best->Due) < 0)) best = &t;
    if (!best) return false;
    M = TMsg{};
    M.hwnd = best->Wnd;
    M.message = WM_TIMER;
    M.wParam = best->Id;
    // Counted from now, so missed periods merge: period 100, due at 1000, taken at 1350, next due
    // at 1450.
    best->Due = now + best->Elapse;
    return true;
}

}  // namespace

// --- the loop -------------------------------------------------------------------------------------

bool PeekMessage(TMsg& M)
{
    TState& s = State();
    if (HasBackend()) Backend().PollEvents();
    for (;;) {
        if (TakePosted(M)) {
            // A window may die after the post: its messages are dropped, while those without a
            // window pass.
            if (M.hwnd && !IsWindow(M.hwnd)) continue;
        } else if (!s.Input.empty()) {
            TInputEvent in = s.Input.front();
            s.Input.pop_front();
            M = TMsg{};
            // Input that converts to no message is skipped, and posted messages get the next turn
            // again.
            if (!(in.IsKey ? ConvertKey(in, M) : ConvertMouse(in, M))) continue;
        } else if (!TakePaint(M) && !TakeTimer(M)) {
            return false;
        }
        // Stamped when taken from the queue, not when posted.
        M.time = Now();
        M.pt = s.Cursor;
        s.MessageTime = M.time;
        return true;
    }
}

LRESULT DispatchMessage(const TMsg& M)
{
    if (!M.hwnd) return 0;
    if (M.message == WM_PAINT) return SendPaint(M.hwnd, M.wParam, M.lParam);
    return CallProcedure(M.hwnd, M.message, M.wParam, M.lParam);
}

void WaitMessage()
{
    if (HasBackend()) Backend().WaitForEvents(NextTimerDue());
}

// Counts posted messages and input only, not paint or due timers.
bool HasPendingMessages()
{
    TState& s = State();
    std::lock_guard<std::mutex> lock(s.PostLock);
    return !s.Posted.empty() || !s.Input.empty();
}

Cardinal GetMessageTime() { return State().MessageTime; }

Cardinal GetTickCountUI()
{
    if (HasBackend()) return Backend().TickCount();
    using namespace std::chrono;
    // The cast keeps the low 32 bits, which wrap after about 49.7 days.
    return Cardinal(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// --- timers ------------------------------------------------------------------------------------------

uintptr_t SetTimer(HWND Wnd, uintptr_t Id, UINT Elapse)
{
    if (!IsWindow(Wnd)) return 0;
    // Due times are compared on the wrapping tick clock, which orders times at most 2^31 - 1
    // apart: a longer period would read as already past and fire at once, over and over.
    Elapse = std::clamp<UINT>(Elapse, 1, UserTimerMaximum);
    for (auto& t : State().Timers)
        if (t.Wnd == Wnd && t.Id == Id) {
            // Setting a running timer again restarts its period.
            t.Elapse = Elapse;
            t.Due = Now() + Elapse;
            return Id;
        }
    State().Timers.push_back({Wnd, Id, Elapse, Now() + Elapse});
    return Id;
}

bool KillTimer(HWND Wnd, uintptr_t Id)
{
    auto& timers = State().Timers;
    auto before = timers.size();
    std::erase_if(timers, [&](const TTimerRecord& t) { return t.Wnd == Wnd && t.Id == Id; });
    return timers.size() != before;
}

Cardinal NextTimerDue()
{
    Cardinal now = Now();
    Cardinal best = TBackend::Infinite;
    for (auto& t : State().Timers) {
        int32_t left = int32_t(t.Due - now);
        // An overdue timer means no wait; cast as it is, the negative rest would become a huge
        // one.
        Cardinal wait = left <= 0 ? 0 : Cardinal(left);
        best = std::min(best, wait);
    }
    return best;
}

}  // namespace gw
