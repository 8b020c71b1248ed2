// The window tree: creating and destroying windows, parents, owners and z-order, styles and
// text, visibility, enabling and geometry, and the state every component of the window system shares.
#include "platform/runtime/exceptions.h"
#include "platform/ui/backend.h"
#include "platform/ui/scroll_bar_side.h"
#include "platform/ui/window_system_state.h"

#include <algorithm>

namespace gw {

namespace detail {

// The state is built on the first call, and its UiThread starts as the thread that made that call;
// ResetWindowSystem later sets it to its own caller's thread.
TState& State()
{
    static TState state;
    return state;
}

// Gives null for 0 and for handles no longer in the map. The map holds each record through a
// unique_ptr, so the pointer survives other windows being created or erased, but not the erasing
// of its own window. Code that sends a message must therefore look the record up again before
// using it.
TWindowRecord* Find(HWND Wnd)
{
    if (!Wnd) return nullptr;
    auto& w = State().Windows;
    auto it = w.find(Wnd);
    return it == w.end() ? nullptr : it->second.get();
}

TRect ClientOf(const TWindowRecord& r)
{
    // Clamped below so that a window smaller than its bars has an empty client area, not a
    // negative one: 10 wide with a 16-wide bar gives 0 rather than -6.
    Integer w = r.Bounds.Width() - ((r.Style & WS_VSCROLL) ? BarSize() : 0);
    Integer h = r.Bounds.Height() - ((r.Style & WS_HSCROLL) ? BarSize() : 0);
    return Rect(0, 0, std::max(0, w), std::max(0, h));
}

TPoint ClientOffsetOf(const TWindowRecord& r)
{
    const bool left = (r.Style & WS_VSCROLL) && (r.ExStyle & WS_EX_LEFTSCROLLBAR);
    // Only a left-hand vertical bar shifts the client area; right and bottom bars just shrink it,
    // so Y stays 0. The minimum keeps the offset within a window narrower than the bar.
    return {left ? std::min(BarSize(), r.Bounds.Width()) : 0, 0};
}

// Returns the live list itself, so editing it restacks the windows. A parent handle stored in the
// record must still name a window, as it is dereferenced unchecked.
std::vector<HWND>& SiblingList(const TWindowRecord& r)
{
    if (r.Parent) return Find(r.Parent)->Children;
    return State().TopLevels;
}

// Follows Parent links only, so an owned top-level window does not lie inside its owner. An
// unknown Wnd gives false.
bool IsWithin(HWND Wnd, HWND Ancestor)
{
    for (TWindowRecord* r = Find(Wnd); r; r = Find(r->Parent))
        if (r->Handle == Ancestor) return true;
    return false;
}

// Enabled itself and through all its ancestors.
bool IsEnabledDeep(HWND Wnd)
{
    for (TWindowRecord* r = Find(Wnd); r; r = Find(r->Parent))
        if (r->Style & WS_DISABLED) return false;
    // An unknown handle skips the loop above and must not count as enabled.
    return Find(Wnd) != nullptr;
}

// A child's bounds are measured in its parent's client area.
TPoint OffsetInTopLevel(HWND Wnd)
{
    TPoint p;
    // Stops before the top-level window, whose Bounds are its place on the screen. With no
    // left-hand bars, a child at (10, 5) in a group at (20, 30) gives (30, 35), and a top-level
    // window gives (0, 0).
    for (TWindowRecord* r = Find(Wnd); r && r->Parent; r = Find(r->Parent)) {
        const TPoint parent = ClientOffsetOf(*Find(r->Parent));
        p.X += r->Bounds.Left + parent.X;
        p.Y += r->Bounds.Top + parent.Y;
    }
    return p;
}

TPoint ClientOffsetInTopLevel(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return {};
    const TPoint p = OffsetInTopLevel(Wnd), own = ClientOffsetOf(*r);
    return {p.X + own.X, p.Y + own.Y};
}

// The part of the window (WholeWindow) or of its client area not cut off by its ancestors, in
// its own coordinates (window or client ones); worked out in the top-level window's.
TRect VisibleClientRect(HWND Wnd, bool WholeWindow)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return {};
    TRect vis = WholeWindow ? Rect(0, 0, r->Bounds.Width(), r->Bounds.Height()) : ClientOf(*r);
    const TPoint own = WholeWindow ? OffsetInTopLevel(Wnd) : ClientOffsetInTopLevel(Wnd);
    OffsetRect(vis, own.X, own.Y);
    // Each ancestor's client area is moved into top-level coordinates and cuts the rectangle
    // further. A 50x20 child at (80, 10) in a 100x100 window without bars starts as (80, 10, 130,
    // 30), is cut to (80, 10, 100, 30), and comes back below as (0, 0, 20, 20).
    for (TWindowRecord* c = r; c->Parent; c = Find(c->Parent)) {
        TRect pc = ClientOf(*Find(c->Parent));
        const TPoint at = ClientOffsetInTopLevel(c->Parent);
        OffsetRect(pc, at.X, at.Y);
        if (!IntersectRect(vis, vis, pc)) return {};
    }
    OffsetRect(vis, -own.X, -own.Y);
    return vis;
}

// The window must already be in its sibling list. A WS_EX_TOPMOST window goes to the very front,
// another one just behind the leading run of topmost windows: with T topmost, raising B in {T, A,
// B} gives {T, B, A}.
void BringToTop(TWindowRecord& r)
{
    auto& list = SiblingList(r);
    list.erase(std::find(list.begin(), list.end(), r.Handle));
    auto pos = list.begin();
    if (!(r.ExStyle & WS_EX_TOPMOST)) {
        while (pos != list.end() && Find(*pos) && (Find(*pos)->ExStyle & WS_EX_TOPMOST)) ++pos;
    }
    list.insert(pos, r.Handle);
}

// Bounds are in the parent's client coordinates, so they serve as the invalid area unchanged.
// Callers that move a window call this before and after the change, to repaint both the place it
// left and the one it takes. Does nothing for a top-level window.
void InvalidateInParent(TWindowRecord& r)
{
    if (r.Parent) InvalidateRect(r.Parent, &r.Bounds, true);
}

}  // namespace detail

using namespace detail;

namespace {

// Lists a parent before its children; DestroyWindow relies on this order and on its reverse.
void CollectSubtree(HWND Wnd, std::vector<HWND>& Out)
{
    Out.push_back(Wnd);
    if (TWindowRecord* r = Find(Wnd))
        for (HWND c : r->Children) CollectSubtree(c, Out);
}

// How the display treats a new top-level window. A pop-up that cannot be activated - one with
// WS_EX_NOACTIVATE, or one created disabled (a focus frame, a drag image) - is shown as an
// overlay that never takes the display's focus or the pointer.
TNativeKind NativeKindOf(Cardinal Style, Cardinal ExStyle)
{
    // Tested first, so WS_EX_NOACTIVATE decides even for a window without WS_POPUP.
    if (ExStyle & WS_EX_NOACTIVATE) return TNativeKind::NonActivatingPopup;
    if (!(Style & WS_POPUP)) return TNativeKind::Normal;
    return (Style & WS_DISABLED) ? TNativeKind::NonActivatingPopup : TNativeKind::ActivatingPopup;
}

// The display is told about top-level windows only, and the window system also runs with no
// backend at all.
void NotifyBackendShown(TWindowRecord& r, bool Visible)
{
    if (IsTopLevel(r) && HasBackend()) Backend().WindowShown(r.Handle, Visible);
}

}  // namespace

// --- windows -----------------------------------------------------------------------------------

HWND CreateWindow(const TCreateWindowParams& P)
{
    TState& s = State();
    bool child = (P.Style & WS_CHILD) != 0;
    // Both checks come before a handle is taken or a record stored, so a refused creation leaves
    // nothing behind.
    if (child && !Find(P.Parent)) throw EInvalidOperation(u"Control has no parent window");
    if (child && Find(P.Parent)->Destroying) throw EInvalidOperation(u"The parent window is being destroyed");
    auto rec = std::make_unique<TWindowRecord>();
    rec->Handle = s.NextHandle++;
    rec->Style = P.Style;
    rec->ExStyle = P.ExStyle;
    rec->ClassStyle = P.ClassStyle;
    rec->Bounds = P.Bounds;
    rec->Text = P.Caption;
    rec->Proc = std::make_shared<const TWndProc>(P.WndProc ? P.WndProc : TWndProc(DefWindowProc));
    // P.Parent is the parent of a WS_CHILD window but the owner of any other. An unknown owner is
    // quietly dropped, while an unknown parent has already thrown.
    if (child)
        rec->Parent = P.Parent;
    else
        rec->Owner = Find(P.Parent) ? P.Parent : 0;
    HWND h = rec->Handle;
    // The reference stays good after the move into the map, since only the unique_ptr moves and
    // not the record it points to.
    TWindowRecord& r = *rec;
    s.Windows.emplace(h, std::move(rec));
    // The handle has to be in the list before BringToTop can find it and place it behind any
    // topmost siblings.
    SiblingList(r).insert(SiblingList(r).begin(), h);
    BringToTop(r);
    // Comes before WM_CREATE, so the display already knows the window when its handler runs.
    if (!child && HasBackend()) Backend().WindowCreated(h, NativeKindOf(P.Style, P.ExStyle), r.Owner, r.Bounds);
    SendMessage(h, WM_CREATE, 0, 0);
    // The WM_CREATE handler may have destroyed the window or changed its visibility, so the record
    // is looked up afresh. The handle is returned even if the window is already gone.
    if (Find(h) && (Find(h)->Style & WS_VISIBLE)) {
        InvalidateRect(h, nullptr, true);
        NotifyBackendShown(*Find(h), true);
    }
    return h;
}

bool DestroyWindow(HWND Wnd)
{
    TState& s = State();
    TWindowRecord* r = Find(Wnd);
    if (!r || r->Destroying) return false;
    // Owned windows go first, as they cannot outlive their owner.
    std::vector<HWND> owned;
    // Gathered first and destroyed afterwards, because each DestroyWindow call removes entries
    // from TopLevels.
    for (HWND t : s.TopLevels)
        if (Find(t)->Owner == Wnd) owned.push_back(t);
    for (HWND t : owned) DestroyWindow(t);
    // Destroying the owned windows ran their handlers, which may have destroyed this window too or
    // begun to.
    r = Find(Wnd);
    if (!r || r->Destroying) return false;
    if (s.Capture && IsWithin(s.Capture, Wnd)) ReleaseCapture();
    MoveFocusOutOf(Wnd);
    std::vector<HWND> tree;
    CollectSubtree(Wnd, tree);
    // The whole tree is marked before WM_DESTROY goes out. A handler that calls DestroyWindow on
    // one of these windows gets false, and CreateWindow refuses to put new children in them, so
    // the collected list holds while the messages run.
    for (HWND h : tree)
        if (TWindowRecord* x = Find(h)) x->Destroying = true;
    if (s.Focus && IsWithin(s.Focus, Wnd)) s.Focus = 0;
    if (s.Announced && IsWithin(s.Announced, Wnd)) s.Announced = 0;
    if (s.Active == Wnd) s.Active = 0;
    for (HWND h : tree) SendMessage(h, WM_DESTROY, 0, 0);
    // WM_DESTROY went from parents to children; WM_NCDESTROY runs the other way. For A holding B,
    // the order is WM_DESTROY to A and B, then WM_NCDESTROY to B and A.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) SendMessage(*it, WM_NCDESTROY, 0, 0);
    r = Find(Wnd);
    // Has to happen while the record still exists, as it supplies the parent and the area to
    // repaint.
    if (r->Parent) InvalidateInParent(*r);
    auto& siblings = SiblingList(*r);
    siblings.erase(std::find(siblings.begin(), siblings.end(), Wnd));
    bool top = IsTopLevel(*r);
    std::erase_if(s.Timers,
                  [&](const TTimerRecord& t) { return std::find(tree.begin(), tree.end(), t.Wnd) != tree.end(); });
    if (s.LastClick.Valid && std::find(tree.begin(), tree.end(), s.LastClick.Wnd) != tree.end())
        s.LastClick.Valid = false;
    // The handles are compared once more because handlers may have set the focus or capture since
    // it was cleared above. Records go children first.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (s.Focus == *it) s.Focus = 0;
        if (s.Announced == *it) s.Announced = 0;
        if (s.Capture == *it) s.Capture = 0;
        s.Windows.erase(*it);
    }
    // A handler can still create a top-level window owned by Wnd during the destruction, since
    // only child windows are refused. Such a window stays, without an owner.
    for (auto& t : s.TopLevels)
        if (Find(t)->Owner == Wnd) Find(t)->Owner = 0;
    if (top && HasBackend()) Backend().WindowDestroyed(Wnd);
    return true;
}

bool IsWindow(HWND Wnd) { return Find(Wnd) != nullptr; }

HWND GetParent(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->Parent : 0;
}

HWND GetWindowOwner(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->Owner : 0;
}

HWND GetTopLevelWindow(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    while (r && r->Parent) r = Find(r->Parent);
    return r ? r->Handle : 0;
}

bool IsChild(HWND Parent, HWND Wnd) { return Wnd != Parent && IsWithin(Wnd, Parent); }

std::vector<HWND> GetChildWindows(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->Children : std::vector<HWND>{};
}

std::vector<HWND> GetTopLevelWindows() { return State().TopLevels; }

HWND SetParent(HWND Wnd, HWND NewParent)
{
    TWindowRecord* r = Find(Wnd);
    // A new parent that is Wnd itself or lies inside it would close the Parent chain into a loop,
    // and the walks up the tree would not end.
    if (!r || !(r->Style & WS_CHILD) || !Find(NewParent) || IsWithin(NewParent, Wnd)) return 0;
    HWND old = r->Parent;
    if (old == NewParent) return old;
    InvalidateInParent(*r);
    auto& siblings = SiblingList(*r);
    siblings.erase(std::find(siblings.begin(), siblings.end(), Wnd));
    r->Parent = NewParent;
    // The window becomes the top sibling. Its Bounds keep their numbers but are now measured in
    // the new parent's client area.
    Find(NewParent)->Children.insert(Find(NewParent)->Children.begin(), Wnd);
    InvalidateInParent(*r);
    return old;
}

void SetWindowZOrder(HWND Wnd, HWND InsertAfter)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return;
    // An InsertAfter of 0 means the top, as far as topmost siblings allow.
    if (!InsertAfter) {
        BringToTop(*r);
    } else {
        auto& list = SiblingList(*r);
        auto it = std::find(list.begin(), list.end(), InsertAfter);
        if (it == list.end() || InsertAfter == Wnd) return;
        list.erase(std::find(list.begin(), list.end(), Wnd));
        // Searched again because the erase invalidated the earlier iterator. Putting C after A in
        // {A, B, C} leaves {A, B}, then gives {A, C, B}.
        it = std::find(list.begin(), list.end(), InsertAfter);
        list.insert(it + 1, Wnd);
    }
    if (r->Parent) InvalidateRect(Wnd, nullptr, true);
}

Cardinal GetWindowStyle(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->Style : 0;
}

void SetWindowStyle(HWND Wnd, Cardinal Style)
{
    if (TWindowRecord* r = Find(Wnd)) {
        // These bits are kept from the record whatever the caller passes: ShowWindow and
        // EnableWindow change the first two along with their messages and focus handling, and
        // WS_CHILD must agree with whether the window has a parent.
        Cardinal keep = WS_VISIBLE | WS_DISABLED | WS_CHILD;
        r->Style = (Style & ~keep) | (r->Style & keep);
    }
}

Cardinal GetWindowExStyle(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->ExStyle : 0;
}

void SetWindowExStyle(HWND Wnd, Cardinal ExStyle)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return;
    const Cardinal old = r->ExStyle;
    r->ExStyle = ExStyle;
    LayeredStyleChanged(*r, old);
    // The bar changes sides: the client area and the bar move over.
    if (((old ^ ExStyle) & WS_EX_LEFTSCROLLBAR) && (r->Style & WS_VSCROLL)) {
        InvalidateInParent(*r);
        InvalidateRect(Wnd, nullptr, true);
        DrawScrollBars(Wnd);
    }
}

Cardinal GetClassStyle(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->ClassStyle : 0;
}

String GetWindowText(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->Text : String();
}

void SetWindowText(HWND Wnd, const String& Text)
{
    TWindowRecord* r = Find(Wnd);
    // Unchanged text returns early, so the display is not told the same caption twice.
    if (!r || r->Text == Text) return;
    r->Text = Text;
    if (IsTopLevel(*r) && HasBackend()) Backend().WindowCaptionChanged(Wnd, Text);
}

// --- visibility, enabling, geometry ----------------------------------------------------------------

bool ShowWindow(HWND Wnd, bool Visible)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return false;
    bool was = (r->Style & WS_VISIBLE) != 0;
    if (was == Visible) return was;
    // Sent before the style bit changes, so a handler that asks still sees the old visibility. The
    // handler may destroy the window, hence the new lookup.
    SendMessage(Wnd, WM_SHOWWINDOW, Visible, 0);
    r = Find(Wnd);
    if (!r) return was;
    if (Visible) {
        // Set before the invalidation and the call to the backend, so that both find the window
        // already visible.
        r->Style |= WS_VISIBLE;
        if (IsTopLevel(*r)) BringToTop(*r);
        NotifyBackendShown(*r, true);
        InvalidateRect(Wnd, nullptr, true);
    } else {
        r->Style &= ~WS_VISIBLE;
        InvalidateInParent(*r);
        if (State().Capture && IsWithin(State().Capture, Wnd)) ReleaseCapture();
        MoveFocusOutOf(Wnd);
        // Moving the focus can run handlers that destroy the window, so the record is fetched
        // again before the display is told.
        if ((r = Find(Wnd))) NotifyBackendShown(*r, false);
    }
    return was;
}

// A window shows only if it and all its parents have WS_VISIBLE; a hidden owner makes no
// difference.
bool IsWindowVisible(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return false;
    for (; r; r = Find(r->Parent))
        if (!(r->Style & WS_VISIBLE)) return false;
    return true;
}

// Returns whether the window was disabled before, not whether the call succeeded; an unknown
// handle also gives false.
bool EnableWindow(HWND Wnd, bool Enable)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return false;
    bool wasDisabled = (r->Style & WS_DISABLED) != 0;
    if (wasDisabled == !Enable) return wasDisabled;
    if (!Enable) {
        // Sent while the window is still enabled. It may destroy the window, so the record is
        // looked up again before the bit is set.
        SendMessage(Wnd, WM_CANCELMODE, 0, 0);
        if (!(r = Find(Wnd))) return wasDisabled;
        r->Style |= WS_DISABLED;
        // A disabled window must hold neither focus nor capture, and that covers the windows
        // inside it too.
        if (State().Focus && IsWithin(State().Focus, Wnd)) SetFocus(0);
        if (State().Capture && IsWithin(State().Capture, Wnd)) ReleaseCapture();
    } else {
        r->Style &= ~WS_DISABLED;
    }
    SendMessage(Wnd, WM_ENABLE, Enable, 0);
    return wasDisabled;
}

// Looks at the window's own flag only; IsEnabledDeep also takes its ancestors into account.
bool IsWindowEnabled(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r && !(r->Style & WS_DISABLED);
}

void MoveWindow(HWND Wnd, const TRect& Bounds, bool Repaint)
{
    TWindowRecord* r = Find(Wnd);
    if (!r || r->Bounds == Bounds) return;
    TRect old = r->Bounds;
    if (Repaint) InvalidateInParent(*r);
    r->Bounds = Bounds;
    if (Repaint) {
        InvalidateInParent(*r);
        InvalidateRect(Wnd, nullptr, true);
    }
    // From here on the record is not used again, because the handlers of the messages below may
    // destroy the window.
    if (IsTopLevel(*r) && HasBackend()) Backend().WindowMoved(Wnd, Bounds);
    SendMessage(Wnd, WM_WINDOWPOSCHANGED, 0, 0);
    if (old.TopLeft() != Bounds.TopLeft()) SendMessage(Wnd, WM_MOVE, 0, MakeLParam(Bounds.Left, Bounds.Top));
    // WM_SIZE carries the client size, without scroll bars. Going from (0, 0, 100, 50) to (10, 0,
    // 110, 50) changes the corner but neither width nor height, so WM_MOVE is sent and WM_SIZE is
    // not.
    if (old.Width() != Bounds.Width() || old.Height() != Bounds.Height()) {
        TRect c = GetClientRect(Wnd);
        SendMessage(Wnd, WM_SIZE, 0, MakeLParam(c.Width(), c.Height()));
    }
}

TRect GetWindowBounds(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? r->Bounds : TRect{};
}

TRect GetWindowRect(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    if (!r) return {};
    TPoint p = ClientToScreen(Wnd, {0, 0});
    return Bounds(p.X, p.Y, r->Bounds.Width(), r->Bounds.Height());
}

TRect GetClientRect(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? ClientOf(*r) : TRect{};
}

TPoint ClientToScreen(HWND Wnd, TPoint P)
{
    // Unlike OffsetInTopLevel, this includes the top-level window's Bounds, which are in screen
    // coordinates. Point (1, 2) in a child at (10, 20) of a window at (100, 100) becomes (111,
    // 122), if neither has a left-hand bar. For an unknown handle, P comes back unchanged.
    for (TWindowRecord* r = Find(Wnd); r; r = Find(r->Parent)) {
        const TPoint client = ClientOffsetOf(*r);
        P.X += r->Bounds.Left + client.X;
        P.Y += r->Bounds.Top + client.Y;
    }
    return P;
}

TPoint ClientOffset(HWND Wnd)
{
    TWindowRecord* r = Find(Wnd);
    return r ? ClientOffsetOf(*r) : TPoint{};
}

TPoint ScreenToClient(HWND Wnd, TPoint P)
{
    // The client origin's screen position is subtracted, which undoes ClientToScreen: with an
    // origin at (110, 120), (111, 122) gives (1, 2).
    TPoint o = ClientToScreen(Wnd, {0, 0});
    return {P.X - o.X, P.Y - o.Y};
}

namespace {
// P in the window's own coordinates.
HWND ChildAt(TWindowRecord& r, TPoint P)
{
    const TPoint client = ClientOffsetOf(r);
    P = {P.X - client.X, P.Y - client.Y};
    if (!PtInRect(ClientOf(r), P)) return r.Handle;  // on its scroll bars
    // Children are kept topmost first, so the first hit is the one on top. Hidden and disabled
    // children are passed over, leaving the point to a sibling beneath or to this window.
    for (HWND c : r.Children) {
        TWindowRecord* cr = Find(c);
        if (!cr || !(cr->Style & WS_VISIBLE) || (cr->Style & WS_DISABLED)) continue;
        if (PtInRect(cr->Bounds, P)) return ChildAt(*cr, {P.X - cr->Bounds.Left, P.Y - cr->Bounds.Top});
    }
    return r.Handle;
}
}  // namespace

HWND WindowFromPoint(TPoint P)
{
    // A copy: the hit test below runs the window's own code.
    const std::vector<HWND> topLevels = State().TopLevels;
    for (HWND t : topLevels) {
        TWindowRecord* r = Find(t);
        // A hit test run for an earlier window may have destroyed this one, and the copied list
        // would still name it.
        if (!r || !(r->Style & WS_VISIBLE) || !PtInRect(r->Bounds, P)) continue;
        const TPoint local{P.X - r->Bounds.Left, P.Y - r->Bounds.Top};
        if (!TakesMouseAt(*r, local)) continue;
        // Gives the top-level window itself when no child takes the point, and only then is
        // WM_NCHITTEST asked below. A disabled top-level window is still returned, unlike a
        // disabled child.
        const HWND w = ChildAt(*r, local);
        // A window that lets the mouse through where it lies (a hint over the controls) leaves
        // the point to the windows beneath it.
        if (w == t && SendMessage(t, WM_NCHITTEST, 0, MakeLParam(P.X, P.Y)) == HTTRANSPARENT) continue;
        return w;
    }
    return 0;
}

// --- lifetime -----------------------------------------------------------------------------------------

void ResetWindowSystem()
{
    TState& s = State();
    while (!s.TopLevels.empty()) {
        HWND h = s.TopLevels.back();
        // DestroyWindow refuses a window that is already being destroyed and leaves it in the
        // list. Dropping the entry here keeps the loop from meeting it forever.
        if (!DestroyWindow(h)) s.TopLevels.pop_back();
    }
    s.Windows.clear();
    {
        // Posted is the one queue cleared under PostLock; the rest of the state is reset without a
        // lock.
        std::lock_guard<std::mutex> lock(s.PostLock);
        s.Posted.clear();
    }
    s.Input.clear();
    s.Timers.clear();
    s.Invalid.clear();
    s.Focus = s.Announced = s.Losing = s.Active = s.Capture = 0;
    s.Keys.fill(0);
    s.Cursor = {};
    s.LastClick = {};
    s.Track = {};
    s.Sizing = {};
    s.MessageTime = 0;
    s.UiThread = std::this_thread::get_id();
    s.LastDialogFolder.clear();
}

Cardinal WindowCount() { return Cardinal(State().Windows.size()); }

}  // namespace gw
