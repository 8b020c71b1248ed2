// TWinControl: the window behind a control, its children, focus, key handling and painting.
#include "platform/ui/win_control.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/scroll_bar_side.h"
#include "platform/ui/system_metrics.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace gw {

namespace {
// Joins control objects to windows. MainWndProc receives a window's messages; WndProc steers focus
// and passes mouse messages to windowless children, and Dispatch picks a handler for the rest.
// Registry leads from a window handle back to its control. Windows are made on demand, a parent's
// before its children's. Handlers run program code that may free the control, so a TFreeWatch is
// asked before members are touched again. Windowless children are painted by their parent on its
// canvas, windowed ones by their own WM_PAINT or by PaintTo.
std::unordered_map<HWND, TWinControl*>& Registry()
{
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}
}  // namespace

// Null for a zero handle and for a window that is not registered, such as one that DestroyWnd is
// already taking down.
TWinControl* FindControl(HWND Wnd)
{
    if (!Wnd) return nullptr;
    auto& m = Registry();
    auto it = m.find(Wnd);
    return it == m.end() ? nullptr : it->second;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The order matters: the form drops the focus while the parent chain is whole, the children go
// while this object still has its lists, then the window goes, and the parent is left last.
TWinControl::~TWinControl()
{
    Destroying();
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, true);
    // A parent frees the controls it holds, whoever owns them.
    while (!m_controls.empty()) {
        TControl* c = m_controls.back();
        // This clears the child's parent, so the child's destructor does not try to leave this
        // control a second time.
        RemoveControl(c);
        delete c;
    }
    DestroyHandle();
    // Leave the parent while still a TWinControl: past this point the parent could no longer
    // tell a windowed child and would keep it in its tab list.
    if (Parent()) Parent()->RemoveControl(this);
}

// --- messages ---------------------------------------------------------------------------------

LRESULT TWinControl::MainWndProc(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage m{Msg, WParam, LParam, 0};
    // An exception must not travel out into the window system; it is reported here and the message
    // ends with the result reached so far.
    try {
        WindowProc(m);
    } catch (...) {
        HandleControlException(this);
    }
    return m.Result;
}

// A return before the last line swallows the message: TControl::WndProc, and what follows from it,
// does not see it.
void TWinControl::WndProc(TMessage& M)
{
    switch (M.Msg) {
    case WM_SETFOCUS:
        if (TCustomForm* form = GetParentForm(this); form && !form->SetFocusedControl(this)) return;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        // A windowless child under the mouse (or holding the capture) gets the message.
        const TPoint p = TWMMouse(M).Pos;
        TControl* target = nullptr;
        TControl* cap = GetCaptureControl();
        // A windowless child holding the capture gets the message wherever the pointer is. While
        // another control holds it, no child is looked up and the message stays with this control.
        if (cap && cap->Parent() == this && !cap->IsWindowed())
            target = cap;
        else if (!cap || cap == this)
            target = ControlAtPos(p, false);
        if (target && !target->IsWindowed()) {
            // The position is made relative to the child: a press at (50, 30) on a child at Left
            // 40, Top 20 arrives as (10, 10).
            M.Result = target->Perform(M.Msg, M.WParam, PointToLParam({p.X - target->Left(), p.Y - target->Top()}));
            return;
        }
        // Controls take the focus on a press; the press goes on only when they got it.
        if ((M.Msg == WM_LBUTTONDOWN || M.Msg == WM_LBUTTONDBLCLK) && m_tabStop && !Focused() &&
            !(ComponentState() & csDesigning)) {
            SendCancelMode();
            const TFreeWatch watch(*this);  // its OnEnter may free it
            if (CanFocus()) SetFocus();
            if (watch.Freed() || !Focused()) return;
        }
        break;
    }
    default: break;
    }
    TControl::WndProc(M);
}

// Each message listed here ends in its own handler and does not reach TControl::Dispatch. A
// handler that also wants the window system's default treatment has to call DefaultHandler itself.
void TWinControl::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_PAINT: WMPaint(M); return;
    case WM_ERASEBKGND: WMEraseBkgnd(M); return;
    case WM_SETCURSOR: WMSetCursor(M); return;
    case WM_GETDLGCODE: M.Result = DialogCode(); return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: WMFocusChanged(M); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: KeyMessage(M, &TWinControl::DoKeyDown); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: KeyMessage(M, &TWinControl::DoKeyUp); return;
    case WM_CHAR: KeyMessage(M, &TWinControl::DoKeyPress); return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(M); return;
    case CN_CHAR: CNChar(M); return;
    case CN_SYSCHAR: SysCharToForm(M); return;
    case CM_CHILDKEY: ChildKeyToParent(M); return;
    case CM_DIALOGKEY: CMDialogKey(M); return;
    case CM_DIALOGCHAR: CMDialogChar(M); return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_FOCUSCHANGED: Broadcast(M); return;
    case WM_COMMAND:
    case WM_NOTIFY: WMCommandNotify(M); return;
    case WM_CONTEXTMENU: WMContextMenu(M); return;
    case WM_WINDOWPOSCHANGED: WindowMovedByDisplay(M); return;
    case WM_SIZE: WindowSized(M); return;
    case CM_ENABLEDCHANGED: EnabledChanged(); return;
    case CM_VISIBLECHANGED: UpdateShowing(); return;
    case CM_SHOWINGCHANGED: TellChildren(CM_SHOWINGCHANGED, false); return;
    case CM_COLORCHANGED: TellChildren(CM_PARENTCOLORCHANGED, true); return;
    case CM_FONTCHANGED: TellChildren(CM_PARENTFONTCHANGED, true); return;
    case CM_SHOWHINTCHANGED: TellChildren(CM_PARENTSHOWHINTCHANGED, false); return;
    case CM_BIDIMODECHANGED: TellChildren(CM_PARENTBIDIMODECHANGED, true); return;
    default: TControl::Dispatch(M); return;
    }
}

// Handle returns true when the key was taken or the control was freed, so DefaultHandler runs only
// on a living control, and with the key as the handlers left it.
void TWinControl::KeyMessage(TMessage& M, bool (TWinControl::*Handle)(TMessage&))
{
    if (!(this->*Handle)(M)) DefaultHandler(M);
}

void TWinControl::SysCharToForm(TMessage& M)
{
    // Alt with a character is a form's accelerator; Alt+Space is the window menu's.
    if (TWMChar(M).CharCode == VK_SPACE) return;
    if (TCustomForm* form = GetParentForm(this)) M.Result = form->Perform(CM_DIALOGCHAR, M.WParam, M.LParam);
}

// Climbs one parent at a time until a control handles the message otherwise or there is no parent,
// where Result stays as it was. LParam keeps naming the control at which the key began.
void TWinControl::ChildKeyToParent(TMessage& M)
{
    if (Parent()) M.Result = Parent()->Perform(CM_CHILDKEY, M.WParam, M.LParam);
}

void TWinControl::WindowMovedByDisplay(TMessage& M)
{
    // The display moved or sized the window itself (a person dragging its frame).
    TRect b = GetWindowBounds(m_handle);
    // After SetBounds the window already agrees with the stored bounds, so only a change from
    // outside gets past this test.
    if (!(b == BoundsRect())) {
        bool resized = b.Width() != Width() || b.Height() != Height();
        // The fields are written directly, because SetBounds would move the window again.
        m_left = b.Left;
        m_top = b.Top;
        m_width = b.Width();
        m_height = b.Height();
        const TFreeWatch watch(*this);  // its OnResize may free it
        if (resized) Resize();
        if (watch.Freed()) return;
    }
    DefaultHandler(M);
}

void TWinControl::WindowSized(TMessage& M)
{
    DefaultHandler(M);
    Realign();
}

void TWinControl::EnabledChanged()
{
    // A disabled control gives up the focus, and its form forgets it as the active control,
    // so that a later click on it, enabled again, focuses it anew.
    if (!Enabled() && Parent())
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
    // The window carries an enabled flag of its own. A control without a window needs nothing
    // here: CreateParams reads the property later.
    if (HandleAllocated()) EnableWindow(m_handle, Enabled());
    Invalidate();
}

void TWinControl::TellChildren(UINT ParentMsg, bool Repaint)
{
    if (Repaint) Invalidate();
    // Result starts at 0, since Broadcast stops at the first child that leaves it nonzero.
    TMessage m{ParentMsg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::WMFocusChanged(TMessage& M)
{
    const TFreeWatch watch(*this);  // a control's own handling (a closing pop-up's event) may free it
    DefaultHandler(M);
    // The watch is asked first: RepaintsOnFocusChange would otherwise be called on a freed
    // control.
    if (!watch.Freed() && RepaintsOnFocusChange()) Invalidate();
}

// Without a window the message ends here and Result keeps its value.
void TWinControl::DefaultHandler(TMessage& M)
{
    if (m_handle) M.Result = DefWindowProc(m_handle, M.Msg, M.WParam, M.LParam);
}

void TWinControl::WMCommandNotify(TMessage& M)
{
    // The parent's default handling reflects a child's notification back to that child.
    HWND from = 0;
    if (M.Msg == WM_COMMAND)
        from = TWMCommand(M).Ctl;
    else if (const NMHDR* header = TWMNotify(M).Header)
        from = header->hwndFrom;
    // A notification naming this very window is not reflected, which would send it back to its
    // sender; it takes the default way.
    if (TWinControl* child = FindControl(from); child && child != this) {
        // The added CN_BASE gives the reflected message its own number, so the child can tell it
        // from a WM_COMMAND or WM_NOTIFY sent by one of its own children.
        M.Result = child->Perform(CN_BASE + M.Msg, M.WParam, M.LParam);
        return;
    }
    DefaultHandler(M);
}

void TWinControl::WMContextMenu(TMessage& M)
{
    // The request names the screen point (-1, -1 from the keyboard: the control's centre).
    const TWMContextMenu request(M);
    TPoint p = request.FromKeyboard() ? TPoint{Width() / 2, Height() / 2} : ScreenToClient(request.Pos);
    TControl* target = ControlAtPos(p, false);
    if (!target) target = this;
    bool handled = false;
    // Either handler may free the control it runs for, or this one with the child: a request
    // whose control went is taken, and a child gone leaves its menu to this one.
    const TFreeWatch self(*this), child(*target);
    // To be called after each handler. It reports whether this control is gone and, if only the
    // child is, makes this control the target, so that no later line uses the dead pointer.
    auto gone = [&] {
        if (child.Freed()) target = this;
        return self.Freed();
    };
    if (target != this && target->OnContextPopup)
        target->OnContextPopup(target, TPoint{p.X - target->Left(), p.Y - target->Top()}, handled);
    if (gone()) {
        M.Result = 1;
        return;
    }
    // Reached when the child's handler left the request open, and directly when the point lies on
    // no child; p is in this control's client coordinates.
    if (!handled && OnContextPopup) OnContextPopup(this, p, handled);
    if (gone()) {
        M.Result = 1;
        return;
    }
    if (!handled) {
        // The child's menu goes before this control's. If the menu chosen has AutoPopup off, the
        // other one is not tried and the request goes to the default handling.
        TControl* owner = target->PopupMenu() ? target : PopupMenu() ? this : nullptr;
        if (owner && owner->PopupMenu()->AutoPopup) {
            TPoint at = ClientToScreen(p);
            owner->PopupMenu()->PopupComponent = owner;
            owner->PopupMenu()->Popup(at.X, at.Y);
            handled = true;
        }
    }
    if (handled) {
        M.Result = 1;
        return;
    }
    DefaultHandler(M);
}

void TWinControl::CNKeyDown(TMessage& M)
{
    // Every early return below leaves the key marked as taken; only reaching the end sets 0 and
    // lets it go on.
    M.Result = 1;
    Word key = TWMKey(M).Key;
    if (!(ComponentState() & csDesigning)) {
        // The parents hear the key first and may free this control: a key left to nobody is taken.
        const TFreeWatch watch(*this);
        if (Perform(CM_CHILDKEY, key, LPARAM(this)) != 0 || watch.Freed()) return;
        // The dialog code by which a control claims this sort of key. A key outside the list keeps
        // 0 and is not offered to the form.
        LRESULT mask = 0;
        switch (key) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        // The form is asked only if the control claims the key neither through CM_WANTSPECIALKEY
        // nor through its dialog code: Tab goes to the form unless the control answers
        // DLGC_WANTTAB.
        if (mask && Perform(CM_WANTSPECIALKEY, key, M.LParam) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
            TCustomForm* form = GetParentForm(this);
            if (form && form->Perform(CM_DIALOGKEY, key, M.LParam) != 0) return;
        }
    }
    M.Result = 0;
}

void TWinControl::CNChar(TMessage& M)
{
    M.Result = 1;
    // A control that answers DLGC_WANTCHARS keeps its characters; for others the form may take one
    // through CM_DIALOGCHAR, and then Result stays 1.
    if (!(ComponentState() & csDesigning) && !(Perform(WM_GETDLGCODE) & DLGC_WANTCHARS)) {
        TCustomForm* form = GetParentForm(this);
        if (form && form->Perform(CM_DIALOGCHAR, M.WParam, M.LParam) != 0) return;
    }
    M.Result = 0;
}

// Together with Broadcast this searches depth first: a windowed child passes the message on to its
// own children before the next sibling is asked, and the first nonzero result ends the search.
void TWinControl::CMDialogKey(TMessage& M) { Broadcast(M); }

void TWinControl::CMDialogChar(TMessage& M) { Broadcast(M); }

// Compares addresses and does not look into Control, so it may be asked about a child that has
// already been freed.
bool TWinControl::HoldsControl(const TControl* Control) const
{
    return std::find(m_controls.begin(), m_controls.end(), Control) != m_controls.end();
}

void TWinControl::Broadcast(TMessage& M)
{
    // A child's handler may free a child, or this control with its children.
    const TFreeWatch self(*this);
    // A copy, because handlers may change m_controls during the walk. Children added meanwhile are
    // not visited; those removed are skipped by HoldsControl.
    std::vector<TControl*> list = m_controls;
    for (TControl* c : list) {
        if (!HoldsControl(c)) continue;
        c->WindowProc(M);
        if (M.Result != 0 || self.Freed()) return;
    }
}

bool TWinControl::DoKey(TMessage& M, bool (TWinControl::*Preview)(TMessage&),
                        const std::function<void(WPARAM&)>& Handle)
{
    // A handler that freed the control leaves nothing of it to handle the key: taken as handled.
    const TFreeWatch watch(*this);
    TCustomForm* form = GetParentForm(this);
    // A form with KeyPreview handles the key first, and if it takes it the control hears nothing.
    // Without the test against this, a form would preview its own keys without end.
    if (form && form != this && form->KeyPreview && (form->*Preview)(M)) return true;
    if (watch.Freed()) return true;
    // Leaves out the control's own key events only; the form's preview has already taken place.
    if (ControlStyle & csNoStdEvents) return false;
    Handle(M.WParam);
    // A handler takes a key by setting it to 0, which then keeps KeyMessage from the default
    // handling.
    return M.WParam == 0 || watch.Freed();
}

bool TWinControl::DoKeyDown(TMessage& M)
{
    return DoKey(M, &TWinControl::DoKeyDown, [&](WPARAM& K) {
        // KeyDown wants a reference to a Word, so the key is copied out and written back; that is
        // how a key changed or cleared by a handler gets back to DoKey.
        Word key = Word(K);
        KeyDown(key, TWMKey(M).Shift());
        K = key;
    });
}

bool TWinControl::DoKeyUp(TMessage& M)
{
    return DoKey(M, &TWinControl::DoKeyUp, [&](WPARAM& K) {
        Word key = Word(K);
        KeyUp(key, TWMKey(M).Shift());
        K = key;
    });
}

bool TWinControl::DoKeyPress(TMessage& M)
{
    return DoKey(M, &TWinControl::DoKeyPress, [&](WPARAM& K) {
        // As with the key codes, the character goes out and back, so that OnKeyPress can replace
        // it or drop it.
        Char ch = Char(K);
        KeyPress(ch);
        K = ch;
    });
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

// --- the window ------------------------------------------------------------------------------

void TWinControl::CreateParams(TCreateParams& P)
{
    P.Caption = Text();
    P.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (Parent())
        P.Style |= WS_CHILD;
    else
        P.Style |= WS_POPUP;
    if (Visible()) P.Style |= WS_VISIBLE;
    if (!Enabled()) P.Style |= WS_DISABLED;
    if (m_tabStop) P.Style |= WS_TABSTOP;
    if (UseRightToLeftScrollBar()) P.ExStyle |= WS_EX_LEFTSCROLLBAR;
    // Without double clicks a quick second press is a press of its own.
    if (!(ControlStyle & csDoubleClicks)) P.ClassStyle &= ~CS_DBLCLKS;
    P.Bounds = BoundsRect();
    // Handle creates the parent's window if it is not there yet. A control without a parent object
    // is placed in m_parentWindow.
    P.WndParent = Parent() ? Parent()->Handle() : m_parentWindow;
}

void TWinControl::CreateWnd()
{
    TCreateParams p;
    CreateParams(p);
    TCreateWindowParams w;
    w.Caption = p.Caption;
    w.Style = p.Style;
    w.ExStyle = p.ExStyle;
    w.ClassStyle = p.ClassStyle;
    w.Bounds = p.Bounds;
    w.Parent = p.WndParent;
    // The window is registered before WM_CREATE so that FindControl works from the start.
    w.WndProc = [this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        // The first message may arrive before CreateWindow has returned, so the handle is taken
        // from it and is known to the handlers that run during creation.
        if (!m_handle) {
            m_handle = Wnd;
            Registry()[Wnd] = this;
        }
        return MainWndProc(Msg, WParam, LParam);
    };
    HWND h = CreateWindow(w);
    // Only if no message came during creation.
    if (!m_handle) {
        m_handle = h;
        Registry()[h] = this;
    }
}

void TWinControl::DestroyWnd()
{
    // Kept in a local, because m_handle is cleared before the window is destroyed: whatever runs
    // meanwhile sees a control without a window.
    HWND h = m_handle;
    // The object takes no more messages once its window starts to go away.
    SetWindowProc(h, DefWindowProc);
    Registry().erase(h);
    m_handle = 0;
    DestroyWindow(h);
}

void TWinControl::CreateHandle()
{
    // Handle relies on this: making the parent's window may have made this one too, and the call
    // that follows then finds the work done.
    if (m_handle) return;
    ControlState |= csCreating;
    {
        // Clears the flag also when CreateWnd throws.
        TScopeExit created{[this] { ControlState &= ~csCreating; }};
        CreateWnd();
    }
    // Windowed children come with their parent, in z-order.
    for (TControl* c : m_controls)
        if (auto* w = WindowedControl(c)) w->CreateHandle();
    // Windows are stacked in creation order (newest on top); keep the tab order's stacking.
    for (TControl* c : m_controls)
        if (auto* w = WindowedControl(c); w && w->m_handle) SetWindowZOrder(w->m_handle, 0);
    // Aligned last, since ClientRect can leave room for scroll bars only once the window exists.
    Realign();
}

void TWinControl::DestroyHandle()
{
    if (!m_handle) return;
    ControlState |= csDestroyingHandle;
    // Each windowed child clears its own handle and registry entry. The objects stay, and
    // CreateHandle can give them windows again.
    for (TControl* c : m_controls)
        if (auto* w = WindowedControl(c)) w->DestroyHandle();
    DestroyWnd();
    ControlState &= ~csDestroyingHandle;
}

HWND TWinControl::Handle()
{
    if (!m_handle) {
        if (Parent()) Parent()->Handle();
        CreateHandle();
    }
    return m_handle;
}

void TWinControl::RecreateWnd()
{
    // Nothing to rebuild: a window made later reads the current properties in CreateParams.
    if (!m_handle) return;
    // Read now, because Focused compares with the handle that is about to go.
    bool focused = Focused();
    // A rebuilt window is the same control: the focus rests on nothing meanwhile instead of
    // passing through the parent, so the form sees no exit and no enter for it.
    if (focused) ::gw::SetFocus(0);
    DestroyHandle();
    Handle();
    // The qualified name picks the window system's function; the method SetFocus would go through
    // the form.
    if (focused && CanFocus()) ::gw::SetFocus(m_handle);
}

// Without a window a control does not show, whatever Visible says.
bool TWinControl::Showing() const { return m_handle && IsWindowVisible(m_handle); }

void TWinControl::UpdateShowing()
{
    // While the parent has no window this one is not forced into being; it comes with the parent's
    // in CreateHandle.
    if (Visible() && !m_handle && (!Parent() || Parent()->HandleAllocated())) Handle();
    if (!m_handle) return;
    ShowWindow(m_handle, Visible());
    TellChildren(CM_SHOWINGCHANGED, false);
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // The old size decides below whether a control without a window has to align its children
    // itself.
    Integer w = Width(), h = Height();
    const TFreeWatch watch(*this);  // its OnResize may free it
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (watch.Freed()) return;
    if (m_handle)
        MoveWindow(m_handle, BoundsRect());  // WM_SIZE realigns the children
    else if (w != Width() || h != Height())
        Realign();
}

TRect TWinControl::ClientRect() const
{
    // From the control's own size: while SetBounds runs, the window still has the old one.
    TRect r = TControl::ClientRect();
    if (!m_handle) return r;
    Cardinal style = GetWindowStyle(m_handle);
    Integer bar = GetSystemMetrics(SM_CXVSCROLL);
    // The right side shrinks even for a bar at the left, as client coordinates begin beside it. A
    // control 10 wide with a bar of 17 would come to -7, so the result stops at 0.
    if (style & WS_VSCROLL) r.Right = std::max(0, r.Right - bar);
    if (style & WS_HSCROLL) r.Bottom = std::max(0, r.Bottom - bar);
    return r;
}

void TWinControl::ChangeScale(Integer M, Integer D)
{
    if (M == D) return;
    // Alignment waits until the children and then this control have their new sizes; otherwise
    // each step would rearrange a half-scaled layout. The guard lifts the hold even after an
    // exception.
    DisableAlign();
    {
        TScopeExit enable{[this] { EnableAlign(); }};
        for (TControl* c : std::vector<TControl*>(m_controls)) c->ChangeScale(M, D);
        TControl::ChangeScale(M, D);
    }
}

TPoint TWinControl::ClientOrigin() const
{
    if (m_handle) return gw::ClientToScreen(m_handle, {0, 0});
    return TControl::ClientOrigin();
}

void TWinControl::SetEnabled(bool Value) { TControl::SetEnabled(Value); }

void TWinControl::SetText(const String& Value)
{
    // Text that is already there causes no call to the window or the base class.
    if (Value == Text()) return;
    if (m_handle) SetWindowText(m_handle, Value);
    TControl::SetText(Value);
}

void TWinControl::SetZOrder(bool TopMost)
{
    TControl::SetZOrder(TopMost);
    if (!m_handle) return;
    if (TopMost) {
        SetWindowZOrder(m_handle, 0);
    } else if (Parent()) {
        // To go to the bottom the window is put behind the last of its siblings, unless it is that
        // one itself.
        auto kids = GetChildWindows(Parent()->HandleIfAllocated());
        if (!kids.empty() && kids.back() != m_handle) SetWindowZOrder(m_handle, kids.back());
    }
}

// --- children -----------------------------------------------------------------------------------

void TWinControl::InsertControl(TControl* Control)
{
    // The parent link and both lists are complete before the first message goes out, so a handler
    // already finds the child in its place.
    Control->m_parent = this;
    m_controls.push_back(Control);
    // Only windowed children take part in the tab order; a new one goes to its end.
    if (auto* w = WindowedControl(Control)) m_tabList.push_back(w);
    if (Control->ParentColor()) Control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (Control->ParentFont()) Control->Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (Control->ParentShowHint()) Control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (Control->ParentBiDiMode()) Control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    Control->UpdateAnchorRules();
    // If this control has no window yet, the child's is made later, along with it, by
    // CreateHandle.
    if (auto* w = WindowedControl(Control); w && m_handle) w->CreateHandle();
    Control->Invalidate();
    Perform(CM_CONTROLCHANGE, WPARAM(Control), 1);
    // Naming the new child lets it win a tie of position among children of the same alignment (see
    // AlignControls).
    Realign(Control);
}

void TWinControl::RemoveControl(TControl* Control)
{
    // Sent while the child is still in both lists and keeps its window, so handlers can still look
    // it up.
    Perform(CM_CONTROLCHANGE, WPARAM(Control), 0);
    if (auto* w = WindowedControl(Control)) {
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(w, true);
        w->DestroyHandle();
        std::erase(m_tabList, w);
    } else {
        // A windowless child has no window to take away, so its area is marked for repainting
        // while it still knows its parent.
        Control->Invalidate();
    }
    std::erase(m_controls, Control);
    Control->m_parent = nullptr;
    // The destructor removes the children one by one; placing the rest each time would run
    // handlers of controls about to go.
    if (!IsDestroying()) Realign();
}

// The walk starts at Control itself, so a control contains itself; null gives false.
bool TWinControl::ContainsControl(const TControl* Control) const
{
    for (const TControl* c = Control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls) const
{
    // Later children lie above earlier ones, so the search runs from the back and the topmost
    // match wins.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        TControl* c = *it;
        bool windowed = c->IsWindowed();
        if (windowed && !AllowWinControls) continue;
        // A child passed over does not block the point: one lying beneath it can still be found.
        if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
        if (PtInRect(c->BoundsRect(), P)) return c;
    }
    return nullptr;
}

void TWinControl::EnableAlign()
{
    // Holds nest, and only the call that brings the level back to 0 aligns, once for all the
    // changes. A call at level 0 does nothing.
    if (m_alignLevel > 0 && --m_alignLevel == 0) Realign();
}

void TWinControl::Realign(TControl* AControl)
{
    // Placing a child can lead back here. m_aligning drops such calls instead of starting a second
    // pass inside the first.
    if (m_alignLevel > 0 || m_aligning || IsDestroying()) return;
    AlignChildren(AControl);
}

void TWinControl::AlignChildren(TControl* AControl)
{
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(AControl, r);
}

// Shares out R in the order top, bottom, left, right, client, each child cutting its strip from
// what is left. In an area of 200 by 100, a top child 20 high gets the full width, a left child 50
// wide gets the 80 below it, and a client child gets the remaining 150 by 80.
void TWinControl::AlignControls(TControl* AControl, TRect& R)
{
    // A child's OnResize may free it, a sibling or this control: a child gone takes no room and
    // is placed no more. The size a placed child keeps is read after its handlers ran.
    const TFreeWatch self(*this);
    TScopeExit done{[&] {
        if (!self.Freed()) m_aligning = false;
    }};
    m_aligning = true;
    // Collected anew for each alignment, so that children that earlier handlers removed, hid or
    // realigned are counted as they now stand.
    auto take = [&](TAlign a) {
        std::vector<TControl*> list;
        for (TControl* c : m_controls)
            if (c->Align() == a && c->Visible()) list.push_back(c);
        // Sorts the child nearest the edge first. Bottom and right negate the far edge: children
        // ending at 100 and 80 get -100 and -80, so the one at 100 is placed first. On equal
        // positions AControl goes first, because false sorts before true; other ties keep the
        // order of m_controls.
        auto key = [a, AControl](TControl* c) {
            Integer pos = 0;
            switch (a) {
            case alTop: pos = c->Top(); break;
            case alBottom: pos = -(c->Top() + c->Height()); break;
            case alLeft: pos = c->Left(); break;
            case alRight: pos = -(c->Left() + c->Width()); break;
            default: break;
            }
            return std::pair<Integer, bool>(pos, c != AControl);
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* x, TControl* y) { return key(x) < key(y); });
        return list;
    };
    auto place = [&](TControl* c, Integer Left, Integer Top, Integer Width, Integer Height) {
        // The list may name children that an earlier handler freed or removed. The result tells
        // the caller whether the child may still be measured.
        if (self.Freed() || !HoldsControl(c)) return false;
        const TFreeWatch watch(*c);
        c->SetBounds(Left, Top, Width, Height);
        return !watch.Freed();
    };
    for (TControl* c : take(alTop))
        if (place(c, R.Left, R.Top, R.Width(), c->Height())) R.Top += c->Height();
    for (TControl* c : take(alBottom))
        if (place(c, R.Left, R.Bottom - c->Height(), R.Width(), c->Height())) R.Bottom -= c->Height();
    for (TControl* c : take(alLeft))
        if (place(c, R.Left, R.Top, c->Width(), R.Height())) R.Left += c->Width();
    for (TControl* c : take(alRight))
        if (place(c, R.Right - c->Width(), R.Top, c->Width(), R.Height())) R.Right -= c->Width();
    // R is not reduced here, so several client children all get the same area and lie over one
    // another.
    for (TControl* c : take(alClient)) place(c, R.Left, R.Top, R.Width(), R.Height());
    if (self.Freed()) return;
    // Anchors refer to the whole client area, not to what the aligned children left of R.
    TRect client = ClientRect();
    for (TControl* c : std::vector<TControl*>(m_controls)) {
        if (self.Freed()) return;
        // A child anchored only left and top keeps its place, so it is passed over.
        if (HoldsControl(c) && c->Align() == alNone && c->Anchors() != (akLeft | akTop)) c->AnchorToParent(client);
    }
}

// --- focus and tab order --------------------------------------------------------------------------

void TWinControl::SetTabStop(bool Value)
{
    if (m_tabStop == Value) return;
    m_tabStop = Value;
    if (m_handle) {
        // The style bit follows the property on the living window, which saves a rebuild; a window
        // made later gets it from CreateParams.
        Cardinal s = GetWindowStyle(m_handle);
        SetWindowStyle(m_handle, Value ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// The place among the parent's own windowed children, from 0, or -1 without a parent.
Integer TWinControl::TabOrder() const
{
    if (!Parent()) return -1;
    auto& list = Parent()->m_tabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : Integer(it - list.begin());
}

void TWinControl::SetTabOrder(Integer Value)
{
    if (!Parent()) return;
    auto& list = Parent()->m_tabList;
    // Taken out first, so that Value means the place in the finished list. With A, B, C, setting A
    // to 5 is limited to 2 and gives B, C, A.
    std::erase(list, this);
    Value = std::clamp<Integer>(Value, 0, Integer(list.size()));
    list.insert(list.begin() + Value, this);
}

// Each child is followed at once by its own descendants, so the order runs through a container
// before its next sibling. The entries are appended; List is not cleared.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    for (TWinControl* c : m_tabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

bool TWinControl::CanFocus() const
{
    // Up to the form: a control on a form not shown yet can still be chosen to take the focus.
    for (const TControl* c = this; c; c = c->Parent()) {
        // Reached as an ancestor, a form ends the walk before its own Visible and Enabled are
        // read. If the form is the starting control, it is tested like any other.
        if (c != this && dynamic_cast<const TCustomForm*>(c)) break;
        if (!c->Visible() || !c->Enabled()) return false;
    }
    return true;
}

bool TWinControl::Focused() const { return m_handle && GetFocus() == m_handle; }

void TWinControl::SetFocus()
{
    if (TCustomForm* form = GetParentForm(this)) {
        // With a form the choice is the form's; the test and the exception below are for controls
        // outside one.
        form->FocusControl(this);
        return;
    }
    if (!CanFocus()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    ::gw::SetFocus(Handle());
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    Integer n = Integer(list.size());
    auto found = std::find(list.begin(), list.end(), CurControl);
    // A CurControl that is null or not in the list starts so that the first step lands on an end:
    // forwards from n - 1 to 0, backwards from 0 to n - 1.
    Integer start = found == list.end() ? (GoForward ? n - 1 : 0) : Integer(found - list.begin());
    Integer i = start;
    do {
        // Adding n first keeps the index from going negative: of 5 controls, one step back from 0
        // gives 4.
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl* c = list[std::size_t(i)];
        // The start itself is tested last, after a full turn, so a single fitting control finds
        // itself.
        if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this)) return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // The last argument is the opposite of CheckTabStop: a search for tab stops takes in all
    // descendants, one that ignores them only the direct children.
    if (TWinControl* c = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) c->SetFocus();
}

// --- painting ---------------------------------------------------------------------------------------

void TWinControl::Invalidate()
{
    // The last argument asks for the background to be erased, which a control with csOpaque does
    // without.
    if (m_handle) InvalidateRect(m_handle, nullptr, !(ControlStyle & csOpaque));
}

void TWinControl::Update()
{
    if (m_handle) UpdateWindow(m_handle);
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

// Draws nothing; TCustomControl overrides it to run Paint.
void TWinControl::PaintWindow(TCanvas& /*Canvas*/) {}

void TWinControl::PaintControls(TCanvas& Canvas)
{
    // A child's paint may free it, a sibling, or this control.
    const TFreeWatch watch(*this);
    for (TControl* c : std::vector<TControl*>(m_controls)) {
        if (watch.Freed()) return;
        // Windowed children are left out, as they get a WM_PAINT of their own.
        if (!HoldsControl(c) || c->IsWindowed() || !c->Visible()) continue;
        // The child draws with its own corner as the origin and clipped to its size. Restoring the
        // canvas undoes both and does not touch the child, which may be gone.
        Integer saved = Canvas.SaveDC();
        Canvas.MoveOrigin(c->Left(), c->Top());
        Canvas.IntersectClipRect(Rect(0, 0, c->Width(), c->Height()));
        c->Perform(WM_PAINT, WPARAM(&Canvas), 0);
        Canvas.RestoreDC(saved);
    }
}

void TWinControl::WMPaint(TMessage& M)
{
    // Painting runs handlers (Paint, OnPaint) that may free the control: what follows one that
    // did is left out, and the window's paint is ended by its handle alone.
    const TFreeWatch watch(*this);
    if (TCanvas* given = TWMPaint(M).Canvas) {
        // Painting into a given canvas (PaintTo, double buffering).
        PaintWindow(*given);
        if (!watch.Freed()) PaintControls(*given);
        return;
    }
    // Kept apart from the object for EndPaint.
    const HWND wnd = m_handle;
    TPaintStruct ps;
    BeginPaint(wnd, ps);
    // With no surface nothing is drawn, but EndPaint below still closes what BeginPaint opened.
    if (ps.Pixels.Surface) {
        TCanvas canvas(ps.Pixels.Surface);
        TRegion clip(ps.Pixels.Clip);
        canvas.SetDeviceClip(&clip);
        canvas.SetOrigin(ps.Pixels.Origin);
        // Both messages return to this control with the memory canvas, so WMPaint takes its branch
        // for a given canvas, and the window receives the finished picture in one copy.
        if (DoubleBuffered) {
            TRect client = ClientRect();
            std::shared_ptr<cairo_surface_t> buffer(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                                               std::max(1, client.Width()),
                                                                               std::max(1, client.Height())),
                                                    cairo_surface_destroy);
            TCanvas memory(buffer.get());
            // Sent whatever ps.Erase says, because the buffer is new and holds no earlier
            // background.
            Perform(WM_ERASEBKGND, WPARAM(&memory), 0);
            if (!watch.Freed()) Perform(WM_PAINT, WPARAM(&memory), 0);
            if (!watch.Freed()) canvas.CopyRect(client, &memory, client);
        } else {
            if (ps.Erase) Perform(WM_ERASEBKGND, WPARAM(&canvas), 0);
            if (!watch.Freed()) PaintWindow(canvas);
            if (!watch.Freed()) PaintControls(canvas);
        }
    }
    EndPaint(wnd, ps);
}

void TWinControl::WMEraseBkgnd(TMessage& M)
{
    TCanvas* given = TWMPaint(M).Canvas;
    // Result is left alone, so the caller does not take the background for erased.
    if (!given) return;
    TCanvas& c = *given;
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(ClientRect());
    M.Result = 1;
}

void TWinControl::WMSetCursor(TMessage& M)
{
    TCursor screen = Screen ? Screen->Cursor() : crDefault;
    // A cursor set for the whole screen goes before that of any control.
    if (screen != crDefault) {
        if (HasBackend()) Backend().SetCursorShape(Screen->Cursors(screen));
        M.Result = 1;
        return;
    }
    if (TWMSetCursor(M).Wnd == m_handle && TWMSetCursor(M).HitTest == HTCLIENT) {
        TControl* c = ControlAtPos(ScreenToClient(GetCursorPos()), false);
        TCursor cur = c ? c->Cursor() : Cursor();
        // A child without a cursor of its own shows this control's; if that is crDefault too, the
        // default handling decides.
        if (c && cur == crDefault) cur = Cursor();
        if (cur != crDefault) {
            if (HasBackend()) Backend().SetCursorShape(Screen ? Screen->Cursors(cur) : cur);
            M.Result = 1;
            return;
        }
    }
    DefaultHandler(M);
}

void TWinControl::PaintTo(TCanvas& Canvas, Integer X, Integer Y)
{
    Integer saved = Canvas.SaveDC();
    Canvas.MoveOrigin(X, Y);
    Canvas.IntersectClipRect(Rect(0, 0, Width(), Height()));
    // With a canvas in the message WMPaint draws straight onto it and includes the windowless
    // children. The windowed ones follow below, each through its own PaintTo with its position as
    // the offset.
    Perform(WM_ERASEBKGND, WPARAM(&Canvas), 0);
    Perform(WM_PAINT, WPARAM(&Canvas), 0);
    for (TControl* c : m_controls)
        if (auto* w = WindowedControl(c); w && w->Visible()) w->PaintTo(Canvas, w->Left(), w->Top());
    Canvas.RestoreDC(saved);
}

// --- TGraphicControl -----------------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& M)
{
    if (M.Msg == WM_PAINT && TWMPaint(M).Canvas) {
        // Paint may free the control; the canvas is given back only to one still there.
        const TFreeWatch watch(*this);
        // The canvas is set only while Paint runs. The outer one is kept, so that a paint nested
        // in another gives it back, even after an exception.
        TCanvas* const outer = std::exchange(m_canvas, TWMPaint(M).Canvas);
        TScopeExit restore{[&] {
            if (!watch.Freed()) m_canvas = outer;
        }};
        Paint();
        return;
    }
    TControl::Dispatch(M);
}

// --- TCustomControl ------------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), m_canvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(TCanvas& Canvas)
{
    // The control's own canvas draws on the pixels being painted for the length of Paint.
    m_canvas->SetHandle(Canvas.Handle());
    m_canvas->SetOrigin(Canvas.Origin());
    TRegion device(Canvas.ClipRect());
    // ClipRect counts from the canvas's origin, while the device clip counts from the surface's
    // corner: with the origin at (30, 40), a clip starting at (0, 0) moves to (30, 40).
    device.Offset(Canvas.Origin().X, Canvas.Origin().Y);
    m_canvas->SetDeviceClip(&device);
    // Each paint starts from the control's font and colour, whatever the last Paint left on the
    // canvas.
    m_canvas->Font()->Assign(Font());
    m_canvas->Brush()->SetColor(Color());
    // Paint may free the control, its canvas with it.
    const TFreeWatch watch(*this);
    // Lets go of the pixels even if Paint throws, since they are lent only for this one paint.
    TScopeExit release{[&] {
        if (!watch.Freed()) m_canvas->SetHandle(nullptr);
    }};
    Paint();
    if (!watch.Freed()) m_canvas->SetDeviceClip(nullptr);
}

}  // namespace gw
