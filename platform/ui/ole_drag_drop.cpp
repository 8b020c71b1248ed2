// The OLE drag loop and the registered drop targets. The loop holds the mouse with a hidden
// window, as the control drag does, and steps on every mouse and key message; other messages
// (paint, timers) are handled as usual meanwhile.
#include "platform/ui/ole_drag_drop.h"

#include "platform/runtime/scope.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/cursors.h"
#include "platform/ui/window_system.h"

#include <map>
#include <optional>

namespace gw {

namespace {

using TTargets = std::map<HWND, TOlePtr<IDropTarget>>;

TTargets& Targets()
{
    static TTargets targets;
    return targets;
}

// Registrations of windows that are gone are dropped (handles are never reused).
void ForgetDeadWindows()
{
    std::erase_if(Targets(), [](const auto& Entry) { return !IsWindow(Entry.first); });
}

// The registered target of the window under the point or of its nearest registered parent.
TOlePtr<IDropTarget> TargetAt(TPoint Point, HWND& Window)
{
    ForgetDeadWindows();
    for (HWND w = WindowFromPoint(Point); w; w = GetParent(w)) {
        const auto it = Targets().find(w);
        if (it == Targets().end()) continue;
        Window = w;
        return it->second;
    }
    Window = 0;
    return {};
}

struct TOleDrag {
    IDataObject* Data = nullptr;
    IDropSource* Source = nullptr;
    Cardinal Ok = DROPEFFECT_NONE;
    HWND Window = 0;  // holds the capture
    HWND TargetWindow = 0;
    TOlePtr<IDropTarget> Target;
    Cardinal Effect = DROPEFFECT_NONE;  // what the target under the pointer offers
    bool Escape = false;
};

bool g_dragging = false;

void Leave(TOleDrag& D)
{
    const TOlePtr<IDropTarget> target = std::move(D.Target);
    D.Target = {};
    D.TargetWindow = 0;
    D.Effect = DROPEFFECT_NONE;
    if (target) target->DragLeave();
}

void Feedback(TOleDrag& D)
{
    if (D.Source->GiveFeedback(D.Effect) != DRAGDROP_S_USEDEFAULTCURSORS || !HasBackend()) return;
    Backend().SetCursorShape(D.Effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK) ? crDrag : crNoDrop);
}

// The target under the pointer hears that the drag entered, moved over or left it.
void Over(TOleDrag& D, TPoint Point, Cardinal Keys)
{
    if (D.TargetWindow && !IsWindow(D.TargetWindow)) {
        D.Target = {};  // its window is gone: nothing of it may be called any more
        D.TargetWindow = 0;
        D.Effect = DROPEFFECT_NONE;
    }
    HWND window = 0;
    const TOlePtr<IDropTarget> target = TargetAt(Point, window);
    Cardinal effect = D.Ok;
    if (window != D.TargetWindow) {
        Leave(D);
        if (target && Succeeded(target->DragEnter(D.Data, Keys, Point, effect))) {
            D.Target = target;
            D.TargetWindow = window;
            D.Effect = effect & D.Ok;
        }
    } else if (D.Target) {
        D.Effect = Succeeded(D.Target->DragOver(Keys, Point, effect)) ? effect & D.Ok : Cardinal(DROPEFFECT_NONE);
    }
    Feedback(D);
}

// One step of the drag: the source decides, then the target hears of it. The drag's result
// when it ends here.
std::optional<HRESULT> Step(TOleDrag& D, Cardinal& Effect)
{
    const Cardinal keys = DragKeyState();
    const TPoint point = GetCursorPos();
    const bool escape = std::exchange(D.Escape, false);
    const HRESULT answer = D.Source->QueryContinueDrag(escape, keys);
    if (answer == S_OK) {
        Over(D, point, keys);
        return std::nullopt;
    }
    Effect = DROPEFFECT_NONE;
    if (answer == DRAGDROP_S_DROP && D.Target && D.Effect != DROPEFFECT_NONE) {
        const TOlePtr<IDropTarget> target = std::move(D.Target);
        D.Target = {};
        Cardinal effect = D.Ok;
        if (Succeeded(target->Drop(D.Data, keys, point, effect))) Effect = effect & D.Ok;
        return DRAGDROP_S_DROP;
    }
    Leave(D);
    return answer;
}

bool IsStepMessage(UINT Message)
{
    switch (Message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: return true;
    default: return false;
    }
}

// Messages the drag swallows: it owns the mouse and the keyboard while it runs.
bool IsSwallowed(UINT Message)
{
    return IsStepMessage(Message) || Message == WM_LBUTTONDBLCLK || Message == WM_RBUTTONDBLCLK ||
        Message == WM_MBUTTONDBLCLK || Message == WM_MOUSEWHEEL || Message == WM_CHAR || Message == WM_SYSCHAR;
}

}  // namespace

HRESULT OleInitialize() { return S_OK; }

void OleUninitialize() {}

HRESULT RegisterDragDrop(HWND Window, IDropTarget* Target)
{
    if (!IsWindow(Window)) return DRAGDROP_E_INVALIDHWND;
    if (!Target) return E_INVALIDARG;
    ForgetDeadWindows();
    if (Targets().contains(Window)) return DRAGDROP_E_ALREADYREGISTERED;
    Targets().emplace(Window, TOlePtr<IDropTarget>(Target));
    return S_OK;
}

HRESULT RevokeDragDrop(HWND Window)
{
    const auto it = Targets().find(Window);
    if (it == Targets().end()) return DRAGDROP_E_NOTREGISTERED;
    const TOlePtr<IDropTarget> target = std::move(it->second);  // released after the table is changed
    Targets().erase(it);
    return S_OK;
}

Cardinal DragKeyState()
{
    const std::pair<Integer, Cardinal> keys[] = {{VK_LBUTTON, Cardinal(MK_LBUTTON)}, {VK_RBUTTON, Cardinal(MK_RBUTTON)},
                                                 {VK_MBUTTON, Cardinal(MK_MBUTTON)}, {VK_SHIFT, Cardinal(MK_SHIFT)},
                                                 {VK_CONTROL, Cardinal(MK_CONTROL)}, {VK_MENU, MK_ALT}};
    Cardinal state = 0;
    for (const auto& [key, flag] : keys)
        if (GetKeyState(key) < 0) state |= flag;
    return state;
}

HRESULT DoDragDrop(IDataObject* Data, IDropSource* Source, Cardinal OkEffects, Cardinal& Effect)
{
    Effect = DROPEFFECT_NONE;
    if (!Data || !Source) return E_INVALIDARG;
    if (g_dragging) return E_UNEXPECTED;
    const TOlePtr<IDataObject> data(Data);
    const TOlePtr<IDropSource> source(Source);
    TOleDrag drag;
    drag.Data = Data;
    drag.Source = Source;
    drag.Ok = OkEffects;
    drag.Window = AllocateHWnd(DefWindowProc);
    g_dragging = true;
    // Whatever ends the loop (an error included) gives the mouse back.
    TScopeExit end([&drag] {
        if (GetCapture() == drag.Window) ReleaseCapture();
        DeallocateHWnd(drag.Window);
        g_dragging = false;
        if (HasBackend()) Backend().SetCursorShape(crArrow);
    });
    SetCapture(drag.Window);
    if (const auto result = Step(drag, Effect)) return *result;
    for (;;) {
        TMsg m;
        if (!PeekMessage(m)) {
            WaitMessage();
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(Integer(m.wParam));
            Leave(drag);
            return DRAGDROP_S_CANCEL;
        }
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) drag.Escape = true;
        if (!IsSwallowed(m.message)) {
            TranslateMessage(m);
            DispatchMessage(m);
        }
        if (GetCapture() != drag.Window) {  // the capture was taken away
            Leave(drag);
            return DRAGDROP_S_CANCEL;
        }
        if (IsStepMessage(m.message))
            if (const auto result = Step(drag, Effect)) return *result;
    }
}

}  // namespace gw
