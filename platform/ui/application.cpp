// TApplication, TScreen, TMouse: the loop with key pre-translation, exceptions, hints, the screen.
#include "platform/ui/application.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drag.h"
#include "platform/ui/hint_window.h"
#include "platform/ui/synchronize.h"
#include "platform/ui/system_metrics.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace gw {

// Plain views of the objects that the ...Instance() functions own: null before InitializeUI and
// again after FinalizeUI, so code that can run outside that span tests them first.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

namespace {
// Both timers run on the application's own window, so their numbers need only differ from each
// other; AppWndProc tells them apart by these.
constexpr uintptr_t HintShowTimer = 1;
constexpr uintptr_t HintHideTimer = 2;

// The whole hint stays on the screen: moved left from the right edge, and above the cursor
// rather than over it from the bottom edge (a hint under the mouse would end itself).
TRect KeepHintOnScreen(TRect R, const TRect& Screen, TPoint Cursor)
{
    // The right edge is handled before the left, so a hint wider than the screen ends up flush
    // left, with its beginning readable. Bottom and top follow in the same order for the same
    // reason.
    if (R.Right > Screen.Right) OffsetRect(R, Screen.Right - R.Right, 0);
    if (R.Left < Screen.Left) OffsetRect(R, Screen.Left - R.Left, 0);
    // With a screen 1080 high, the cursor at 1070 and a hint from 1090 to 1110, the shift is 1070
    // - 1110 = -40: the hint then spans 1050 to 1070 and ends at the cursor.
    if (R.Bottom > Screen.Bottom) OffsetRect(R, 0, std::min(Screen.Bottom, Cursor.Y) - R.Bottom);
    if (R.Top < Screen.Top) OffsetRect(R, 0, Screen.Top - R.Top);
    return R;
}

std::unique_ptr<TScreen>& ScreenInstance()
{
    static std::unique_ptr<TScreen> p;
    return p;
}
std::unique_ptr<TApplication>& ApplicationInstance()
{
    static std::unique_ptr<TApplication> p;
    return p;
}
std::unique_ptr<TMouse>& MouseInstance()
{
    static std::unique_ptr<TMouse> p;
    return p;
}
}  // namespace

// Calling this again does nothing for what already exists. The screen and the mouse are made
// first, so they are there when the application's constructor runs.
void InitializeUI()
{
    if (!Screen) {
        ScreenInstance() = std::make_unique<TScreen>(nullptr);
        Screen = ScreenInstance().get();
    }
    if (!Mouse) {
        MouseInstance() = std::make_unique<TMouse>();
        Mouse = MouseInstance().get();
    }
    if (!Application) {
        ApplicationInstance() = std::make_unique<TApplication>(nullptr);
        Application = ApplicationInstance().get();
        StartWorkQueue();
    }
}

// The order matters: the work queue stops while the application still exists, forms go before the
// screen that lists them, and the window system is reset when no object here needs a window any
// more.
void FinalizeUI()
{
    StopWorkQueue();
    // The application frees the forms it owns; forms made without it go after.
    ApplicationInstance().reset();
    // Set to null only after the reset, so controls dying with the application still reach its
    // ControlDestroying; from here on ControlDestroying skips the application for the forms that
    // are left.
    Application = nullptr;
    while (Screen && Screen->FormCount() > 0) delete Screen->Forms(Screen->FormCount() - 1);
    ScreenInstance().reset();
    Screen = nullptr;
    MouseInstance().reset();
    Mouse = nullptr;
    ResetWindowSystem();
}

// Makes a bare popup window that serves only to receive messages and timers in Proc. The caller
// gives it back with DeallocateHWnd.
HWND AllocateHWnd(TWndProc Proc)
{
    TCreateWindowParams p;
    p.Style = WS_POPUP;
    p.ExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    p.WndProc = std::move(Proc);
    return CreateWindow(p);
}

void DeallocateHWnd(HWND Wnd)
{
    if (IsWindow(Wnd)) {
        // Proc often captures the object that is going away, as TApplication's does; swapping it
        // out first keeps messages sent during the destruction from reaching that object.
        SetWindowProc(Wnd, DefWindowProc);
        DestroyWindow(Wnd);
    }
}

// "Save|Writes the file" gives "Save" here and "Writes the file" from GetLongHint. Without a bar
// both return the whole text.
String GetShortHint(const String& Hint)
{
    auto bar = Hint.find(u'|');
    return bar == String::npos ? Hint : Hint.substr(0, bar);
}

String GetLongHint(const String& Hint)
{
    auto bar = Hint.find(u'|');
    return bar == String::npos ? Hint : Hint.substr(bar + 1);
}

namespace {
std::vector<const TResource*>& LoadedCursors()
{
    static std::vector<const TResource*> list;
    return list;
}
constexpr Integer FirstCursorHandle = 1000;
}  // namespace

// A handle is FirstCursorHandle plus the position in the list: the first resource loaded gets
// 1000, the second 1001, and loading one again returns its earlier handle. Entries must therefore
// never be removed or reordered. An unknown name gives 0.
Integer LoadCursorFromResource(StringView Name)
{
    const TResource* r = FindResource(Name, u"CURSOR");
    if (!r) return 0;
    auto& list = LoadedCursors();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == r) return FirstCursorHandle + Integer(i);
    list.push_back(r);
    return FirstCursorHandle + Integer(list.size()) - 1;
}

// The way back from a handle to its resource. Numbers below 1000 or past the last one loaded give
// nullptr, so any cursor number may be asked about.
const TResource* CursorResource(Integer Handle)
{
    auto& list = LoadedCursors();
    Integer i = Handle - FirstCursorHandle;
    return i >= 0 && i < Integer(list.size()) ? list[std::size_t(i)] : nullptr;
}

void HandleControlException(TObject* Sender)
{
    if (Application) {
        Application->HandleException(Sender);
        return;
    }
    // Without an application there is nobody to tell; the handler's failure ends here.
}

// Everyone who remembers a control by plain pointer drops it here: the drag code, the application
// (mouse, hint, forms) and the screen (focus). A new place that keeps such a pointer has to be
// told from here too.
void ControlDestroying(TControl* Control)
{
    DragControlDestroying(Control);
    if (Application) Application->ControlDestroying(Control);
    if (Screen) Screen->ControlDestroying(Control);
}

// --- TApplication -------------------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    m_window = AllocateHWnd(
        [this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return AppWndProc(Wnd, Msg, WParam, LParam); });
}

// The hint is cancelled while its window and timers still exist. The message window goes last,
// because components being destroyed can come back through ControlDestroying to CancelHint, which
// uses it.
TApplication::~TApplication()
{
    Destroying();
    CancelHint();
    DestroyComponents();
    DeallocateHWnd(m_window);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == m_mainForm) m_mainForm = nullptr;
    if (AComponent == m_hintWindow) m_hintWindow = nullptr;
}

// Control is being destroyed, so it is only compared, never called. Clearing m_mouseControl also
// tells AfterMouseMessage, which may be further up the stack, that the control it was entering is
// gone.
void TApplication::ControlDestroying(TControl* Control)
{
    if (m_mouseControl == Control) m_mouseControl = nullptr;
    if (m_hintControl == Control) CancelHint();
    if (Control == m_mainForm) m_mainForm = nullptr;
    if (Control == m_hintWindow) m_hintWindow = nullptr;
    std::erase(m_modalForms, Control);
    std::erase(m_releasing, Control);
}

// The deletion waits for a posted message, so a form can be released from one of its own handlers.
// A form already waiting is not posted twice.
void TApplication::ReleaseForm(TCustomForm* Form)
{
    if (std::find(m_releasing.begin(), m_releasing.end(), Form) != m_releasing.end()) return;
    m_releasing.push_back(Form);
    PostMessage(m_window, CM_RELEASE, 0, LPARAM(Form));
}

// Asks the system for the link to the running program; empty when it cannot be read.
// FileNameToString keeps even a path that is not UTF-8 usable for opening the file again.
String TApplication::ExeName() const
{
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? String() : FileNameToString(p.native());
}

void TApplication::Run()
{
    if (m_mainForm) m_mainForm->Show();
    while (!m_terminated) HandleMessage();
}

// The flag ends Run at its next check, and the quit message makes ProcessMessage set it again.
void TApplication::Terminate()
{
    m_terminated = true;
    PostQuitMessage(0);
}

void TApplication::ProcessMessages()
{
    while (ProcessMessage()) {}
}

void TApplication::HandleMessage()
{
    if (!ProcessMessage()) Idle();
}

// done starts as true, so without a handler the loop sleeps until a message comes. A handler that
// sets it to false is called again as soon as the queue is empty, without a wait.
void TApplication::Idle()
{
    bool done = true;
    if (OnIdle) OnIdle(this, done);
    if (done) WaitMessage();
}

bool TApplication::ProcessMessage()
{
    TMsg msg;
    if (!PeekMessage(msg)) return false;
    if (msg.message == WM_QUIT) {
        m_terminated = true;
        // Quitting counts as a message handled: a false here would send HandleMessage into Idle,
        // which could wait for a message after the end was asked for.
        return true;
    }
    // A key changes what the hint was about (the text under the mouse, where the view stands):
    // the hint goes, and the next move of the mouse brings a fresh one.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) CancelHint();
    bool handled = false;
    if (OnMessage) OnMessage(msg, handled);
    // OnMessage has the first say, then the controls through IsKeyMsg; a message either of them
    // takes is neither translated nor dispatched.
    if (!handled && !IsKeyMsg(msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    // Runs after the dispatch, and also for a message that OnMessage handled, so the control under
    // the mouse is looked up as the handlers left things.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) AfterMouseMessage(msg);
    return true;
}

bool TApplication::IsKeyMsg(TMsg& Msg)
{
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST || !Msg.hwnd) return false;
    TWinControl* c = nullptr;
    // The window may belong to no control itself, so the search climbs its parents to the nearest
    // one that does.
    for (HWND h = Msg.hwnd; h && !c; h = GetParent(h)) c = FindControl(h);
    if (!c) return false;
    // The control gets the key as a CN_ message ahead of normal dispatch; a nonzero answer means
    // the key is used up.
    return c->Perform(CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

void TApplication::ModalFinished(TCustomForm* Form) { std::erase(m_modalForms, Form); }

// Meant to be called inside a catch block: the exception in flight is thrown again to sort it by
// type. With none in flight it returns, since a bare throw would end the program.
void TApplication::HandleException(TObject* Sender)
{
    if (!std::current_exception()) return;
    try {
        throw;
    } catch (const EAbort&) {
        // The silent exception: the operation ends, nobody is told.
    } catch (const Exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (const std::exception& e) {
        // Handlers of OnException take an Exception only, so a standard exception is wrapped with
        // its text, read as UTF-8.
        Exception wrapped(Utf8ToString(e.what()));
        if (OnException)
            OnException(Sender, wrapped);
        else
            ShowException(wrapped);
    } catch (...) {
        Exception wrapped(u"Unknown error");
        if (OnException)
            OnException(Sender, wrapped);
        else
            ShowException(wrapped);
    }
}

void TApplication::ShowException(const Exception& E)
{
    String msg = E.Message();
    if (!msg.empty() && msg.back() > u'.') msg += u'.';
    MessageBox(msg, Title, MB_OK | MB_ICONERROR);
}

namespace {

// The buttons of a message box style, in the order the style names them: MB_DEFBUTTON2 and
// MB_DEFBUTTON3 choose the second and the third.
std::vector<TMsgDlgBtn> MessageBoxButtons(Cardinal Flags)
{
    switch (Flags & 0x0F) {
    case MB_OKCANCEL: return {mbOK, mbCancel};
    case MB_ABORTRETRYIGNORE: return {mbAbort, mbRetry, mbIgnore};
    case MB_YESNOCANCEL: return {mbYes, mbNo, mbCancel};
    case MB_YESNO: return {mbYes, mbNo};
    case MB_RETRYCANCEL: return {mbRetry, mbCancel};
    default: return {mbOK};
    }
}

}  // namespace

Integer TApplication::MessageBox(const String& Text, const String& Caption, Cardinal Flags)
{
    const std::vector<TMsgDlgBtn> named = MessageBoxButtons(Flags);
    TMsgDlgButtons buttons = 0;
    for (TMsgDlgBtn b : named) buttons |= b;
    // A default past the style's buttons falls back to the first.
    const std::size_t defaultAt = (Flags & 0xF00) / MB_DEFBUTTON2;
    // MB_YESNO with MB_DEFBUTTON3 asks for index 2 of two buttons, so mbYes is taken; with
    // MB_YESNOCANCEL the same index gives mbCancel.
    const TMsgDlgBtn defaultButton = named[defaultAt < named.size() ? defaultAt : 0];
    TMsgDlgType type = mtCustom;
    switch (Flags & 0xF0) {
    case MB_ICONERROR: type = mtError; break;
    case MB_ICONQUESTION: type = mtConfirmation; break;
    case MB_ICONWARNING: type = mtWarning; break;
    case MB_ICONINFORMATION: type = mtInformation; break;
    default: break;
    }
    // The form lives until the return: ShowModal blocks, its result is copied out, and then the
    // form is freed, also when an exception passes through.
    std::unique_ptr<TMessageForm> form(new TMessageForm(this, Text, type, buttons, defaultButton));
    form->SetCaption(Caption);
    return form->ShowModal();
}

void TApplication::AfterMouseMessage(const TMsg& Msg)
{
    TControl* under = FindDragTarget(GetCursorPos(), false);
    if (under != m_mouseControl) {
        TControl* old = m_mouseControl;
        // Stored before the two messages are sent, so a handler that pumps messages sees the new
        // control and does not send them again.
        m_mouseControl = under;
        CancelHint();
        if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
        // The leave handler may have freed the new control or let the mouse move on;
        // ControlDestroying or a nested call has then changed m_mouseControl, and under must not
        // be touched. The same test is repeated after the enter handler.
        if (under && m_mouseControl == under) under->Perform(CM_MOUSEENTER, 0, 0);
        if (m_mouseControl == under) StartHintPause(under);
    } else if (Msg.message == WM_MOUSEMOVE && !(m_hintControl && PtInRect(m_hintRect, GetCursorPos()))) {
        // Moving on over the same control: the pause counts from the last move, and a hint that
        // was cancelled (a grid's cell hint) or is left behind comes back for the new place.
        CancelHint();
        StartHintPause(under);
    }
    // A click or a turn of the wheel ends the hint, along with any pause just started above.
    if (Msg.message != WM_MOUSEMOVE) CancelHint();
}

void TApplication::StartHintPause(TControl* Control)
{
    // The text may come from CM_HINTSHOW alone (cell hints), so an empty Hint still waits.
    if (Control && ShowHint && Control->ShowHint()) SetTimer(m_window, HintShowTimer, HintPause);
}

// Stops a waiting hint as well as a shown one, and forgets its control so that the next move can
// start a new pause. The hint window object is kept for reuse; only its handle is released.
void TApplication::CancelHint()
{
    if (IsWindow(m_window)) {
        KillTimer(m_window, HintShowTimer);
        KillTimer(m_window, HintHideTimer);
    }
    if (m_hintWindow) m_hintWindow->ReleaseHandle();
    m_hintControl = nullptr;
}

// Fills in a default hint for the control under the mouse, lets the control change it through
// CM_HINTSHOW, then shows the result. A nonzero answer or an empty text shows nothing.
void TApplication::ActivateHint()
{
    TControl* c = m_mouseControl;
    if (!c || !ShowHint || !c->ShowHint()) return;
    THintInfo info;
    TPoint cursor = GetCursorPos();
    info.HintControl = c;
    info.CursorPos = c->ScreenToClient(cursor);
    info.CursorRect = c->ClientRect();
    info.HintPos = {cursor.X, cursor.Y + 20};
    info.HintMaxWidth = Screen ? Screen->Width() : 1920;
    info.HintColor = HintColor;
    info.HideTimeout = Integer(HintHidePause);
    info.HintStr = GetShortHint(c->Hint);
    // A control its handler freed has no hint to show, nor a place to show it at.
    const TControl::TFreeWatch watch(*c);
    if (c->Perform(CM_HINTSHOW, 0, LPARAM(&info)) != 0 || watch.Freed() || info.HintStr.empty()) return;
    // The class named by the control wins over the application's own; HintWindowOf falls back to
    // THintWindow when neither is set.
    THintWindow* window = HintWindowOf(info.HintWindowClass ? info.HintWindowClass : HintWindowClass);
    window->SetColor(info.HintColor);
    TRect r = window->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(r, info.HintPos.X, info.HintPos.Y);
    window->ActivateHintData(KeepHintOnScreen(r, Screen ? Screen->DesktopRect() : Rect(0, 0, 1920, 1080), cursor),
                             info.HintStr, info.HintData);
    m_hintControl = c;
    // CursorRect is in the control's coordinates but AfterMouseMessage compares with the screen
    // position, hence the conversion. A control that narrows it to one cell gets a fresh hint as
    // soon as the mouse leaves that cell.
    TPoint a = c->ClientToScreen(info.CursorRect.TopLeft()), b = c->ClientToScreen(info.CursorRect.BottomRight());
    m_hintRect = Rect(a.X, a.Y, b.X, b.Y);
    // With a timeout of zero or less the hint stays until something cancels it.
    if (info.HideTimeout > 0) SetTimer(m_window, HintHideTimer, UINT(info.HideTimeout));
}

THintWindow* TApplication::HintWindowOf(THintWindowClass Class)
{
    if (!Class) Class = &MakeHintWindow<THintWindow>;
    // One hint window at a time: a hint of another class replaces it.
    if (m_hintWindow && m_hintClass != Class) {
        delete m_hintWindow;
        m_hintWindow = nullptr;
    }
    if (!m_hintWindow) {
        m_hintWindow = Class(this);
        m_hintClass = Class;
    }
    return m_hintWindow;
}

LRESULT TApplication::AppWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == CM_RELEASE) {
        // Only a form still waiting is freed: one destroyed meanwhile left the list.
        TCustomForm* form = TCMRelease(TMessage{Msg, WParam, LParam, 0}).Form;
        auto it = std::find(m_releasing.begin(), m_releasing.end(), form);
        if (it != m_releasing.end()) {
            // Taken off the list before the delete, because the form's destruction can reach
            // ControlDestroying, which erases from the same list and would leave the iterator
            // invalid.
            m_releasing.erase(it);
            delete form;
        }
        return 0;
    }
    if (Msg == WM_TIMER) {
        const uintptr_t timer = TWMTimer(TMessage{Msg, WParam, LParam, 0}).TimerId;
        // Both timers are meant to fire once, so each is stopped before its work, which may start
        // the next one.
        KillTimer(Wnd, timer);
        // Hint handlers of controls run in here; what they throw is reported instead of escaping
        // into whatever dispatched the timer message.
        try {
            if (timer == HintShowTimer) ActivateHint();
            // Hidden, but remembered: resting on, the mouse does not bring it back.
            else if (timer == HintHideTimer && m_hintWindow)
                m_hintWindow->ReleaseHandle();
        } catch (...) {
            HandleException(this);
        }
        return 0;
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// --- TScreen --------------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

// The value is kept even without a backend. Any cursor but crDefault is shown at once; crDefault
// asks the window under the mouse to choose its own through WM_SETCURSOR, with the arrow when
// there is no window.
void TScreen::SetCursor(TCursor Value)
{
    m_cursor = Value;
    if (!HasBackend()) return;
    if (Value != crDefault) {
        Backend().SetCursorShape(Cursors(Value));
        return;
    }
    HWND under = WindowFromPoint(GetCursorPos());
    if (under)
        SendMessage(under, WM_SETCURSOR, under, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
    else
        Backend().SetCursorShape(crArrow);
}

// An index nobody registered stands for itself, so cursor numbers without an entry pass through
// unchanged.
Integer TScreen::Cursors(Integer Index) const
{
    for (auto& [i, h] : m_cursors)
        if (i == Index) return h;
    return Index;
}

void TScreen::SetCursors(Integer Index, Integer Handle)
{
    for (auto& entry : m_cursors)
        if (entry.first == Index) {
            entry.second = Handle;
            return;
        }
    m_cursors.emplace_back(Index, Handle);
}

Integer TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
Integer TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }
TRect TScreen::DesktopRect() const { return Rect(0, 0, Width(), Height()); }

TRect TScreen::WorkAreaRect() const { return HasBackend() ? Backend().WorkAreaRect() : Rect(0, 0, Width(), Height()); }

namespace {

// Without a backend there is one primary monitor of 1920 by 1080, so callers can count on an entry
// in that case too.
std::vector<TMonitorArea> MonitorAreas()
{
    if (HasBackend()) return Backend().Monitors();
    return {{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1080), true}};
}

TMonitor MonitorOf(const std::vector<TMonitorArea>& Areas, std::size_t Index)
{
    TMonitor m;
    m.MonitorNum = Integer(Index);
    m.BoundsRect = Areas[Index].Bounds;
    m.WorkareaRect = Areas[Index].WorkArea;
    m.Primary = Areas[Index].Primary;
    return m;
}

// How far a point lies outside a rectangle (0 inside), squared.
int64_t DistanceSquared(const TRect& R, TPoint P)
{
    // Right and bottom edges lie outside the rectangle: for one from 0 to 1920, x = 1919 gives 0
    // and x = 1920 gives 1.
    const int64_t dx = P.X < R.Left ? R.Left - P.X : P.X >= R.Right ? P.X - R.Right + 1 : 0;
    const int64_t dy = P.Y < R.Top ? R.Top - P.Y : P.Y >= R.Bottom ? P.Y - R.Bottom + 1 : 0;
    return dx * dx + dy * dy;
}

}  // namespace

Integer TScreen::MonitorCount() const { return Integer(MonitorAreas().size()); }

TMonitor TScreen::Monitors(Integer Index) const
{
    const std::vector<TMonitorArea> areas = MonitorAreas();
    if (Index < 0 || std::size_t(Index) >= areas.size())
        throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
    return MonitorOf(areas, std::size_t(Index));
}

// A point on no monitor gets the nearest one, and on equal distance the earlier in the list. The
// search starts from entry 0, so the list must not be empty.
TMonitor TScreen::MonitorFromPoint(TPoint P) const
{
    const std::vector<TMonitorArea> areas = MonitorAreas();
    std::size_t best = 0;
    for (std::size_t i = 1; i < areas.size(); ++i)
        if (DistanceSquared(areas[i].Bounds, P) < DistanceSquared(areas[best].Bounds, P)) best = i;
    return MonitorOf(areas, best);
}

void TScreen::AddForm(TCustomForm* Form) { m_forms.push_back(Form); }

// The active control is dropped with its form, and no change event is raised.
void TScreen::RemoveForm(TCustomForm* Form)
{
    std::erase(m_forms, Form);
    if (m_activeForm == Form) {
        m_activeForm = nullptr;
        m_activeControl = nullptr;
    }
}

void TScreen::FormActivated(TCustomForm* Form)
{
    if (m_activeForm == Form) return;
    m_activeForm = Form;
    m_activeControl = Form->ActiveControl();
    // The most recently active form comes first.
    std::erase(m_forms, Form);
    // Moving the form to the front changes the indexes of Forms, so a loop over them must not
    // activate forms on its way.
    m_forms.insert(m_forms.begin(), Form);
    if (OnActiveFormChange) OnActiveFormChange(this);
}

// Both fields are set before either event, so each handler sees the new form and control together.
// Unlike FormActivated, this leaves the order of the forms alone.
void TScreen::FocusChanged(TCustomForm* Form, TWinControl* Control)
{
    bool formChanged = m_activeForm != Form;
    m_activeForm = Form;
    bool controlChanged = m_activeControl != Control;
    m_activeControl = Control;
    if (formChanged && OnActiveFormChange) OnActiveFormChange(this);
    if (controlChanged && OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::ControlDestroying(TControl* Control)
{
    if (m_activeControl == Control) m_activeControl = nullptr;
}

// The full qualification picks the free function; the bare name would call this method again
// without end.
Integer TMouse::WheelScrollLines() const { return ::gw::WheelScrollLines(); }

}  // namespace gw
