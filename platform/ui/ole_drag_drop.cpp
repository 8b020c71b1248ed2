// The OLE drag loop and the registered drop targets. The loop holds the mouse with a hidden
// window, as the control drag does, and steps on every mouse and key message; other messages
// (paint, timers) are handled as usual meanwhile.
#include "platform/ui/ole_drag_drop.h"

#include "platform/runtime/scope.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/cursors.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <map>
#include <optional>

namespace gw {

HRESULT TFormatListEnum::Next(Cardinal Count, FORMATETC* Into, Cardinal* Fetched)
{
    Cardinal filled = 0;
    for (; filled < Count && m_index < m_list.size(); ++filled) Into[filled] = m_list[m_index++];
    if (Fetched) *Fetched = filled;
    return filled == Count ? S_OK : S_FALSE;
}

HRESULT TFormatListEnum::Skip(Cardinal Count)
{
    const std::size_t index = m_index + Count;
    m_index = std::min(index, m_list.size());
    return index > m_list.size() ? S_FALSE : S_OK;
}

HRESULT TFormatListEnum::Reset()
{
    m_index = 0;
    return S_OK;
}

HRESULT TFormatListEnum::Clone(TOlePtr<IEnumFORMATETC>& Copy)
{
    Copy = new TFormatListEnum(m_list, m_index);
    return S_OK;
}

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

struct TOleDrag {
    IDataObject* Data = nullptr;
    IDropSource* Source = nullptr;
    Cardinal Ok = DROPEFFECT_NONE;
    HWND Window = 0;  // holds the capture
    TDropTargetTracker Targets;
    // The pointer left this program's windows and the display offers the data to others.
    bool BetweenPrograms = false;
    bool Escape = false;
};

bool g_dragging = false;

void Feedback(TOleDrag& D, Cardinal Effect)
{
    if (D.Source->GiveFeedback(Effect) != DRAGDROP_S_USEDEFAULTCURSORS || !HasBackend()) return;
    Backend().SetCursorShape(Effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK) ? crDrag : crNoDrop);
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
        // Beyond this program's windows the display may carry the drag on to other programs.
        if (!WindowFromPoint(point) && HasBackend() && Backend().BeginDragBetweenPrograms(D.Data, D.Ok)) {
            D.Targets.Leave();
            D.BetweenPrograms = true;
            return std::nullopt;
        }
        Feedback(D, D.Targets.Over(D.Data, point, keys, D.Ok));
        return std::nullopt;
    }
    Effect = DROPEFFECT_NONE;
    if (answer == DRAGDROP_S_DROP && D.Targets.Effect() != DROPEFFECT_NONE) {
        Effect = D.Targets.Drop(D.Data, point, keys, D.Ok);
        return DRAGDROP_S_DROP;
    }
    D.Targets.Leave();
    return answer;
}

// The drag carried on by the display: its result once it ended there. The source is asked once
// more, with the button up (and Esc for a cancel), so that it ends its drag as a step would
// have it end; then it hears the final effect, as from the last step over a target.
std::optional<HRESULT> BetweenProgramsEnded(TOleDrag& D, Cardinal& Effect)
{
    HRESULT result = DRAGDROP_S_CANCEL;
    Cardinal effect = DROPEFFECT_NONE;
    if (!Backend().DragBetweenProgramsEnded(result, effect)) return std::nullopt;
    Effect = result == DRAGDROP_S_DROP ? effect & D.Ok : Cardinal(DROPEFFECT_NONE);
    const Cardinal buttons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
    D.Source->QueryContinueDrag(result == DRAGDROP_S_CANCEL, DragKeyState() & ~buttons);
    Feedback(D, Effect);
    return result;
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

TOlePtr<IDropTarget> DropTargetAt(TPoint Point, HWND& Window)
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

Cardinal TDropTargetTracker::Over(IDataObject* Data, TPoint Point, Cardinal KeyState, Cardinal OkEffects)
{
    if (m_window && !IsWindow(m_window)) {
        m_target = {};  // its window is gone: nothing of it may be called any more
        m_window = 0;
        m_effect = DROPEFFECT_NONE;
    }
    HWND window = 0;
    const TOlePtr<IDropTarget> target = DropTargetAt(Point, window);
    Cardinal effect = OkEffects;
    if (window != m_window) {
        Leave();
        if (target && Succeeded(target->DragEnter(Data, KeyState, Point, effect))) {
            m_target = target;
            m_window = window;
            m_effect = effect & OkEffects;
        }
    } else if (m_target) {
        m_effect =
            Succeeded(m_target->DragOver(KeyState, Point, effect)) ? effect & OkEffects : Cardinal(DROPEFFECT_NONE);
    }
    return m_effect;
}

void TDropTargetTracker::Leave()
{
    const TOlePtr<IDropTarget> target = std::move(m_target);
    m_target = {};
    m_window = 0;
    m_effect = DROPEFFECT_NONE;
    if (target) target->DragLeave();
}

Cardinal TDropTargetTracker::Drop(IDataObject* Data, TPoint Point, Cardinal KeyState, Cardinal OkEffects)
{
    if (!m_target || m_effect == DROPEFFECT_NONE || (m_window && !IsWindow(m_window))) {
        Leave();
        return DROPEFFECT_NONE;
    }
    const TOlePtr<IDropTarget> target = std::move(m_target);
    m_target = {};
    m_window = 0;
    m_effect = DROPEFFECT_NONE;
    Cardinal effect = OkEffects;
    return Succeeded(target->Drop(Data, KeyState, Point, effect)) ? effect & OkEffects : Cardinal(DROPEFFECT_NONE);
}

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
        if (drag.BetweenPrograms && HasBackend()) Backend().CancelDragBetweenPrograms();
        if (GetCapture() == drag.Window) ReleaseCapture();
        DeallocateHWnd(drag.Window);
        g_dragging = false;
        if (HasBackend()) Backend().SetCursorShape(crArrow);
    });
    SetCapture(drag.Window);
    if (const auto result = Step(drag, Effect)) return *result;
    for (;;) {
        if (drag.BetweenPrograms)
            if (const auto result = BetweenProgramsEnded(drag, Effect)) return *result;
        TMsg m;
        if (!PeekMessage(m)) {
            WaitMessage();
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(Integer(m.wParam));
            drag.Targets.Leave();
            return DRAGDROP_S_CANCEL;
        }
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) drag.Escape = true;
        if (!IsSwallowed(m.message)) {
            TranslateMessage(m);
            DispatchMessage(m);
        }
        if (drag.BetweenPrograms) continue;  // the display steps the drag now
        if (GetCapture() != drag.Window) {  // the capture was taken away
            drag.Targets.Leave();
            return DRAGDROP_S_CANCEL;
        }
        if (IsStepMessage(m.message))
            if (const auto result = Step(drag, Effect)) return *result;
    }
}

}  // namespace gw
