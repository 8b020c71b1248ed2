// Sending and posting messages, window procedures, the default procedure and registered
// message numbers.
#include "platform/runtime/strings.h"
#include "platform/ui/backend.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_records.h"
#include "platform/ui/window_system_state.h"

#include <algorithm>
#include <map>
#include <utility>

namespace gw {

using namespace detail;

namespace detail {

LRESULT CallProcedure(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return 0;
    // The extra reference keeps the procedure alive while it runs, even if it replaces itself
    // through SetWindowProc or destroys its window.
    std::shared_ptr<const TWndProc> proc = r->Proc;
    return (*proc)(Wnd, Msg, WParam, LParam);
}

}  // namespace detail

namespace {

// Runs the observers registered when the send began, in order; ids rise along the list, so after
// each call the next is the first with a higher id, whatever an observer added or removed.
void NotifyObservers(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Observers added during the run get this id or a higher one and are left out. With ids 1, 2,
    // 3 and end 4, if observer 1 removes 2 and adds 4, the next to run is 3, and 4 ends the loop.
    const Cardinal end = State().NextObserverId;
    Cardinal last = 0;
    for (;;) {
        // Looked up anew in each round, because an observer may have changed the vector and made
        // older iterators invalid.
        const std::vector<TObserverRecord>& list = State().Observers;
        auto next = std::find_if(list.begin(), list.end(), [last](const TObserverRecord& o) { return o.Id > last; });
        if (next == list.end() || next->Id >= end) return;
        last = next->Id;
        // Held by this reference, an observer can remove itself during its own call.
        std::shared_ptr<const TSendMessageObserver> keep = next->Observer;
        (*keep)(Wnd, Msg, WParam, LParam);
    }
}

}  // namespace

// Observers see the message before the window does. CallProcedure looks the window up again, since
// an observer may have destroyed it; the result is then 0.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (!Find(Wnd)) return 0;
    if (!State().Observers.empty()) NotifyObservers(Wnd, Msg, WParam, LParam);
    return CallProcedure(Wnd, Msg, WParam, LParam);
}

TSendMessageObservation::TSendMessageObservation(TSendMessageObserver Observer)
{
    // An empty observer leaves m_id at 0, the mark for no registration, and Reset then has nothing
    // to do.
    if (!Observer) return;
    TState& s = State();
    m_id = s.NextObserverId++;
    s.Observers.push_back({m_id, std::make_shared<const TSendMessageObserver>(std::move(Observer))});
}

// Other is left with id 0, so its destructor does not remove the registration that moved here.
TSendMessageObservation::TSendMessageObservation(TSendMessageObservation&& Other) noexcept
    : m_id(std::exchange(Other.m_id, 0))
{
}

TSendMessageObservation& TSendMessageObservation::operator=(TSendMessageObservation&& Other) noexcept
{
    if (this != &Other) {
        // The registration held so far is ended first, or it would stay in the list with no owner
        // to remove it.
        Reset();
        m_id = std::exchange(Other.m_id, 0);
    }
    return *this;
}

TSendMessageObservation::~TSendMessageObservation() { Reset(); }

// May be called repeatedly: the id is cleared after the removal, so a later call or the destructor
// does nothing.
void TSendMessageObservation::Reset()
{
    if (!m_id) return;
    std::erase_if(State().Observers, [this](const TObserverRecord& o) { return o.Id == m_id; });
    m_id = 0;
}

Cardinal SendMessageObserverCount() { return Cardinal(State().Observers.size()); }

// Queues the message and returns without running a procedure; true means queued, not handled.
bool PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TState& s = State();
    bool uiThread = std::this_thread::get_id() == s.UiThread;
    // Only the UI thread checks the window; other threads queue without looking at the window
    // records. A message for window 0 belongs to no window and is not checked.
    if (Wnd && uiThread && !IsWindow(Wnd)) return false;
    {
        // The lock covers only the queueing and is released before the backend is woken.
        std::lock_guard<std::mutex> lock(s.PostLock);
        TMsg m;
        m.hwnd = Wnd;
        m.message = Msg;
        m.wParam = WParam;
        m.lParam = LParam;
        s.Posted.push_back(m);
    }
    if (!uiThread && HasBackend()) Backend().WakeUp();
    return true;
}

// Takes its place behind the messages already posted, so those come out of the queue first.
void PostQuitMessage(Integer ExitCode) { PostMessage(0, WM_QUIT, WPARAM(ExitCode), 0); }

LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return 0;
    const TMessage m{Msg, WParam, LParam, 0};
    switch (Msg) {
    case WM_SETCURSOR:
        // The question climbs to the top-level window first, and any parent that answers nonzero
        // stops the default cursor from being set.
        if (r->Parent && SendMessage(r->Parent, Msg, WParam, LParam)) return 1;
        if (!r->Parent && HasBackend())
            Backend().SetCursorShape(TWMSetCursor(m).HitTest == HTBOTTOMRIGHT ? crSizeNWSE : crArrow);
        return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_NCLBUTTONDOWN:
        if (TWMNCMouse(m).HitTest == HTBOTTOMRIGHT) StartSizing(Wnd);
        return 0;
    case WM_NCACTIVATE: return 1;
    case WM_MOUSEACTIVATE:
        if (r->Parent) {
            if (LRESULT a = SendMessage(r->Parent, Msg, WParam, LParam)) return a;
            return 0;
        }
        // Only a top-level window gets here; a child passes on its parent's answer.
        return (r->ExStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU: return r->Parent ? SendMessage(r->Parent, Msg, WParam, LParam) : 0;
    case WM_RBUTTONUP: {
        // WM_CONTEXTMENU carries screen coordinates while the button message has client ones.
        TPoint p = ClientToScreen(Wnd, TWMMouse(m).Pos);
        SendMessage(Wnd, WM_CONTEXTMENU, Wnd, MakeLParam(p.X, p.Y));
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // (-1, -1) marks a menu asked for by keyboard, with no mouse position.
        if (TWMKey(m).Key == VK_APPS) SendMessage(Wnd, WM_CONTEXTMENU, Wnd, MakeLParam(-1, -1));
        return 0;
    case WM_ACTIVATE:
        // Skipped when another window has become active meanwhile or the focus is already inside
        // this one, so a handler's own choice of focus survives.
        if (TWMActivate(m).Active() && State().Active == Wnd && !IsWithin(State().Focus, Wnd)) SetFocus(Wnd);
        return 0;
    // Without this the update region would remain and the window would be asked to paint again.
    case WM_PAINT: ValidateRect(Wnd, nullptr); return 0;
    case WM_CLOSE: DestroyWindow(Wnd); return 0;
    case WM_CANCELMODE:
        if (State().Capture == Wnd) ReleaseCapture();
        return 0;
    // While this is false TakePaint and UpdateWindow pass the window over, but its update region
    // keeps growing and is painted once redraw is back on.
    case WM_SETREDRAW: r->Redraw = WParam != 0; return 0;
    case WM_NCPAINT: DrawScrollBars(Wnd); return 0;
    case WM_SETTEXT: SetWindowText(Wnd, TWMText(m).Value()); return 1;
    default: return 0;
    }
}

// An empty Proc means the default procedure, so the empty result of SetWindowProc or GetWindowProc
// can be passed in as it is.
LRESULT CallWindowProc(const TWndProc& Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return Proc ? Proc(Wnd, Msg, WParam, LParam) : DefWindowProc(Wnd, Msg, WParam, LParam);
}

TWndProc GetWindowProc(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? *r->Proc : TWndProc();
}

TWndProc SetWindowProc(HWND Wnd, TWndProc Proc)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return {};
    TWndProc old = *r->Proc;
    // A new object replaces the old one instead of being assigned into it, so a call in progress
    // keeps running the procedure it started with. An empty Proc becomes DefWindowProc, as
    // CallProcedure calls without checking.
    r->Proc = std::make_shared<const TWndProc>(Proc ? std::move(Proc) : TWndProc(DefWindowProc));
    return old;
}

namespace {
// Both containers grow together under Lock, one entry each per new name, which keeps a number's
// offset equal to its index in Names.
struct TRegisteredNames {
    std::mutex Lock;
    std::map<String, UINT> Numbers;  // by name in upper case
    std::vector<String> Names;  // by number - RegisteredMessageBase, as first given
};
TRegisteredNames& RegisteredNames()
{
    static TRegisteredNames names;
    return names;
}
}  // namespace

// Names that differ only in case share a number. Numbers follow the order of registration: the
// first name gets RegisteredMessageBase, the second one more.
UINT RegisterWindowMessage(StringView Name)
{
    TRegisteredNames& r = RegisteredNames();
    String key(Name);
    for (Char& c : key) c = UpCase(c);
    std::lock_guard<std::mutex> guard(r.Lock);
    auto it = r.Numbers.find(key);
    if (it != r.Numbers.end()) return it->second;
    UINT id = RegisteredMessageBase + UINT(r.Numbers.size());
    r.Numbers.emplace(key, id);
    r.Names.emplace_back(Name);
    return id;
}

String RegisteredMessageName(UINT Msg)
{
    TRegisteredNames& r = RegisteredNames();
    std::lock_guard<std::mutex> guard(r.Lock);
    // The lower bound comes first because the unsigned subtraction would wrap for smaller numbers.
    if (Msg < RegisteredMessageBase || Msg - RegisteredMessageBase >= r.Names.size()) return {};
    return r.Names[Msg - RegisteredMessageBase];
}

}  // namespace gw
