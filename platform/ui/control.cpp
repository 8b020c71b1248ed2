// TControl: geometry, alignment requests, colours and fonts from the parent, mouse messages.
#include "platform/ui/control.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/scroll_bar_side.h"
#include "platform/ui/win_control.h"

#include <cstdlib>

namespace gw {

namespace {
// Turns the messages a control gets into state changes and events. Perform sends a message through
// WindowProc to WndProc and on to Dispatch, which picks a handler; the mouse handlers then call
// Click, MouseDown and the like, which raise the events. Setters that announce a change store the
// new value first and perform a CM_ message after it. Colour, font, hint and reading order are
// copied from the parent while the matching parent flag is set. Event handlers may free the
// control, so several methods hold a TFreeWatch and stop once it reports that.
TControl* g_captureControl = nullptr;

bool RaiseWheelStep(const TMouseWheelUpDownEvent& Event, TObject* Sender, TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (Event) Event(Sender, Shift, MousePos, handled);
    return handled;
}

Integer MulDivRound(Integer Value, Integer M, Integer D)
{
    // A zero divisor leaves the value as it is. Otherwise the product is formed in 64 bits, so it
    // cannot overflow, and for a positive D halves round away from zero: 5 * 3 / 2 gives (15 + 1)
    // / 2 = 8, and -5 gives (-15 - 1) / 2 = -8.
    if (D == 0) return Value;
    int64_t v = int64_t(Value) * M;
    return Integer(v >= 0 ? (v + D / 2) / D : (v - D / 2) / D);
}
}  // namespace

TShiftState KeysToShiftState(WPARAM Keys)
{
    TShiftState s = 0;
    if (Keys & MK_SHIFT) s |= ssShift;
    if (Keys & MK_CONTROL) s |= ssCtrl;
    if (Keys & MK_LBUTTON) s |= ssLeft;
    if (Keys & MK_RBUTTON) s |= ssRight;
    if (Keys & MK_MBUTTON) s |= ssMiddle;
    // The key bits of a mouse message have no bit for Alt, so its state is asked for separately; a
    // negative answer means the key is down.
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

TCustomForm* GetParentForm(const TControl* Control)
{
    // Climbs to the topmost parent, so a form placed inside another yields the outer one. The
    // answer is nullptr when the topmost control is no form, or when Control is nullptr.
    const TControl* c = Control;
    while (c && c->Parent()) c = c->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

TControl* GetCaptureControl()
{
    HWND cap = GetCapture();
    if (!cap) {
        g_captureControl = nullptr;
        return nullptr;
    }
    // The capture belongs to a window, and windowless controls share their parent's. The
    // remembered control counts only while the window serving it still holds the capture; after
    // the capture has moved to another window, that window's control is the answer.
    if (g_captureControl) {
        auto* w = WindowedControl(g_captureControl);
        HWND owner = w ? w->HandleIfAllocated()
                       : (g_captureControl->Parent() ? g_captureControl->Parent()->HandleIfAllocated() : 0);
        if (owner == cap) return g_captureControl;
    }
    return FindControl(cap);
}

void SetCaptureControl(TControl* Control)
{
    // The record is dropped first and set again only after a window has taken the capture, so an
    // early return never leaves a control recorded that captured nothing.
    g_captureControl = nullptr;
    if (!Control) {
        ReleaseCapture();
        return;
    }
    auto* w = WindowedControl(Control);
    if (!w) w = Control->Parent();
    if (!w) return;
    SetCapture(w->Handle());
    g_captureControl = Control;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    // Perform calls this function object, so code that replaces it sees those messages before
    // WndProc, and must call the previous one to keep the normal handling.
    WindowProc = [this](TMessage& M) { WndProc(M); };
    m_font = std::make_unique<TFont>();
    m_font->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
}

TControl::~TControl()
{
    Destroying();
    if (g_captureControl == this) SetCaptureControl(nullptr);
    ControlDestroying(this);
    if (m_parent) m_parent->RemoveControl(this);
    // The font is still alive here, and its handler holds a pointer to this control; unhooking it
    // keeps a late change from calling into a control being destroyed.
    m_font->OnChange = nullptr;
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The message is handled at once, without the queue, and needs no window. Result starts at 0,
    // so a message nobody answers returns 0.
    TMessage m{Msg, WParam, LParam, 0};
    WindowProc(m);
    return m.Result;
}

LRESULT PerformAs(TControl& Target, UINT Msg, const TMessage& M) { return Target.Perform(Msg, M.WParam, M.LParam); }

void TControl::WndProc(TMessage& M)
{
    // With automatic dragging the press only starts the drag: it never reaches Dispatch, so it
    // causes no MouseDown, capture or click. At design time the press is handled normally.
    if ((M.Msg == WM_LBUTTONDOWN || M.Msg == WM_LBUTTONDBLCLK) && DragMode == dmAutomatic &&
        !(ComponentState() & csDesigning)) {
        BeginDrag(false);
        return;
    }
    // The second press of a double click arrives as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN, so
    // both set the flag. It changes before Dispatch, so handlers find it up to date.
    if (M.Msg == WM_LBUTTONDOWN || M.Msg == WM_LBUTTONDBLCLK)
        ControlState |= csLButtonDown;
    else if (M.Msg == WM_LBUTTONUP)
        ControlState &= ~csLButtonDown;
    Dispatch(M);
}

void TControl::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_LBUTTONDOWN: WMMouseButton(M, mbLeft, TMouseButtonEvent::Down); break;
    case WM_LBUTTONUP: WMMouseButton(M, mbLeft, TMouseButtonEvent::Up); break;
    case WM_LBUTTONDBLCLK: WMMouseButton(M, mbLeft, TMouseButtonEvent::Double); break;
    case WM_RBUTTONDOWN: WMMouseButton(M, mbRight, TMouseButtonEvent::Down); break;
    case WM_RBUTTONUP: WMMouseButton(M, mbRight, TMouseButtonEvent::Up); break;
    case WM_RBUTTONDBLCLK: WMMouseButton(M, mbRight, TMouseButtonEvent::Double); break;
    case WM_MBUTTONDOWN: WMMouseButton(M, mbMiddle, TMouseButtonEvent::Down); break;
    case WM_MBUTTONUP: WMMouseButton(M, mbMiddle, TMouseButtonEvent::Up); break;
    case WM_MBUTTONDBLCLK: WMMouseButton(M, mbMiddle, TMouseButtonEvent::Double); break;
    case WM_MOUSEMOVE: WMMouseMove(M); break;
    case WM_MOUSEWHEEL: WMMouseWheel(M); break;
    case CM_MOUSEWHEEL: CMMouseWheel(M); break;
    case CM_MOUSEENTER:
        if (OnMouseEnter && !TCMMouseEnterLeave(M).Child) OnMouseEnter(this);
        break;
    case CM_MOUSELEAVE:
        if (OnMouseLeave && !TCMMouseEnterLeave(M).Child) OnMouseLeave(this);
        break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_BIDIMODECHANGED: Invalidate(); break;
    // Passes true rather than the current visibility: when the control has just been hidden,
    // m_visible is already false, yet the area it leaves must be repainted.
    case CM_VISIBLECHANGED: InvalidateControl(true, false); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(M); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(M); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(M); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(M); break;
    default: DefaultHandler(M); break;
    }
}

void TControl::DefaultHandler(TMessage& /*M*/) {}

void TControl::SetParent(TWinControl* AParent)
{
    if (m_parent == AParent) return;
    if (AParent == this) throw EInvalidOperation(u"A control cannot have itself as its parent");
    // The old parent lets go before the new one takes the control, so it is never in two child
    // lists. A nullptr parent just takes it out.
    if (m_parent) m_parent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // Negative sizes become 0 before the comparison below, so asking an empty control for a width
    // of -5 changes nothing.
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (ALeft == m_left && ATop == m_top && AWidth == m_width && AHeight == m_height) return;
    bool resized = AWidth != m_width || AHeight != m_height;
    // Invalidated once before and once after the fields change, because InvalidateControl reads
    // the current bounds: the first call covers the area left behind, the second the new one.
    InvalidateControl(m_visible, false);
    m_left = ALeft;
    m_top = ATop;
    m_width = AWidth;
    m_height = AHeight;
    InvalidateControl(m_visible, false);
    // Bounds set from outside become the new starting point for anchoring. Bounds given while the
    // parent is aligning must not, or each resize would build on the rounded or clipped result of
    // the one before.
    if (!m_parent || !m_parent->m_aligning) UpdateAnchorRules();
    RequestAlign();
    if (resized) Resize();
}

void TControl::SetClientSize(Integer W, Integer H)
{
    TRect c = ClientRect();
    // Adds only the difference, so whatever the client area leaves out keeps its size: at width
    // 200 with a client width of 184, asking for 300 gives 200 + 116 = 316.
    SetBounds(m_left, m_top, m_width + (W - c.Width()), m_height + (H - c.Height()));
}

// A window's client area begins right of a vertical scroll bar standing at its left edge.
TPoint TControl::ClientOrigin() const
{
    TPoint p{m_left, m_top};
    // Sums the positions up the parent chain; the topmost control's own position is in screen
    // coordinates. A button at 5 in a panel at 10 on a form at 100 starts at 115, plus any client
    // offsets of the windows on the way.
    if (m_parent) {
        const TPoint parent = m_parent->ClientOrigin();
        p = {p.X + parent.X, p.Y + parent.Y};
    }
    if (IsWindowed()) {
        const TPoint client = ClientOffset(static_cast<const TWinControl*>(this)->HandleIfAllocated());
        p = {p.X + client.X, p.Y + client.Y};
    }
    return p;
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X - o.X, P.Y - o.Y};
}

void TControl::SetAlign(TAlign Value)
{
    if (m_align == Value) return;
    TAlign old = m_align;
    m_align = Value;
    switch (Value) {
    case alTop:
    // An aligned control is anchored to the edges it touches: alTop gives left, right and top.
    case alBottom: m_anchors = akLeft | akRight | (Value == alTop ? akTop : akBottom); break;
    case alLeft:
    case alRight: m_anchors = akTop | akBottom | (Value == alLeft ? akLeft : akRight); break;
    case alClient: m_anchors = akLeft | akTop | akRight | akBottom; break;
    default:
        // Leaving an alignment brings back the left and top anchors, not those set before it. A
        // control that was not aligned keeps the anchors it has.
        if (old != alNone) m_anchors = akLeft | akTop;
        break;
    }
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value)
{
    if (m_anchors == Value) return;
    m_anchors = Value;
    // Measuring starts anew from the present bounds, so a parent resize that happened under the
    // old anchors is not applied again under the new ones.
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    // The bounds and the parent's client size are kept as a pair taken at the same moment;
    // AnchorToParent works out every later position from the two. Without a parent there is
    // nothing to measure against, and the pair is marked invalid.
    m_anchorBounds = BoundsRect();
    if (m_parent) {
        TRect c = m_parent->ClientRect();
        m_anchorParentSize = {c.Width(), c.Height()};
        m_anchorsValid = true;
    } else {
        m_anchorsValid = false;
    }
}

void TControl::AnchorToParent(const TRect& ParentClient)
{
    if (!m_anchorsValid) return;
    // The change is counted from the remembered size, not from the last one. A control squeezed to
    // nothing by a small parent therefore regains its size when the parent grows again.
    Integer dw = ParentClient.Width() - m_anchorParentSize.cx;
    Integer dh = ParentClient.Height() - m_anchorParentSize.cy;
    TRect b = m_anchorBounds;
    // With the parent 100 wider, a control at 10 and 80 wide becomes 180 wide when anchored to
    // both sides, moves to 110 when anchored to the far side only, and to 60 when anchored to
    // neither. With the near side only it stays put.
    auto axis = [](Integer pos, Integer size, Integer delta, bool near, bool far, Integer& newPos, Integer& newSize) {
        newPos = pos;
        newSize = size;
        if (near && far)
            newSize = size + delta;
        else if (far)
            newPos = pos + delta;
        else if (!near)
            newPos = pos + delta / 2;
    };
    Integer l, w, t, h;
    axis(b.Left, b.Width(), dw, m_anchors & akLeft, m_anchors & akRight, l, w);
    axis(b.Top, b.Height(), dh, m_anchors & akTop, m_anchors & akBottom, t, h);
    SetBounds(l, t, w, h);
}

void TControl::RequestAlign()
{
    // While the parent is aligning, its own SetBounds calls on the children end up here; the
    // m_aligning test keeps them from starting another round inside the first.
    if (m_parent && (m_align != alNone) && !m_parent->m_aligning) m_parent->Realign(this);
}

void TControl::ChangeScale(Integer M, Integer D)
{
    if (M == D) return;
    SetBounds(MulDivRound(m_left, M, D), MulDivRound(m_top, M, D), MulDivRound(m_width, M, D),
              MulDivRound(m_height, M, D));
    // A control that follows its parent's font gets the scaled size when the parent's font
    // changes, so scaling it here too would count twice. At 120/96 a font height of -11 becomes
    // -14.
    if (!m_parentFont || !m_parent) {
        bool wasParentFont = m_parentFont;
        // Changing the height runs FontChanged, which would take this for a font of the control's
        // own and clear m_parentFont; the flag prevents that.
        m_settingParentFont = true;
        m_font->SetHeight(MulDivRound(m_font->Height(), M, D));
        m_settingParentFont = false;
        m_parentFont = wasParentFont;
    }
}

void TControl::SetVisible(bool Value)
{
    if (m_visible == Value) return;
    m_visible = Value;
    const TFreeWatch watch(*this);  // a form's OnShow or OnHide may free it
    Perform(CM_VISIBLECHANGED, Value, 0);
    // The whole parent is laid out again, since aligned siblings may gain or lose the room this
    // control takes.
    if (!watch.Freed() && m_parent && !m_parent->m_aligning) m_parent->Realign();
}

void TControl::SetEnabled(bool Value)
{
    if (m_enabled == Value) return;
    m_enabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsVisibleThroughParents() const
{
    // Looks at the Visible properties alone, the control's own and those of all its parents;
    // whether a window exists or is covered plays no part.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible()) return false;
    return true;
}

void TControl::SetText(const String& Value)
{
    if (m_text == Value) return;
    m_text = Value;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value)
{
    // Setting the colour it already has still matters while the control follows its parent: the
    // call then fixes that colour as its own.
    if (m_color == Value && !m_parentColor) return;
    m_color = Value;
    m_parentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value)
{
    if (m_parentColor == Value) return;
    m_parentColor = Value;
    // Turning the flag on fetches the parent's colour at once; turning it off keeps the colour
    // last taken over.
    if (Value) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::CMParentColorChanged(TMessage& /*M*/)
{
    if (!m_parentColor || !m_parent) return;
    if (m_color != m_parent->Color()) {
        // Assigned directly because SetColor would clear m_parentColor, and the control would stop
        // following its parent.
        m_color = m_parent->Color();
        Perform(CM_COLORCHANGED, 0, 0);
    }
}

void TControl::SetParentFont(bool Value)
{
    if (m_parentFont == Value) return;
    m_parentFont = Value;
    if (Value) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject* /*Sender*/)
{
    // A font change made outside CMParentFontChanged and ChangeScale is the control's own choice,
    // so it stops following the parent's font.
    if (!m_settingParentFont) m_parentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::CMParentFontChanged(TMessage& /*M*/)
{
    if (!m_parentFont || !m_parent) return;
    // Assign triggers FontChanged while the flag is set, so the copy does not count as the
    // control's own font. The scope exit resets the flag even when Assign throws.
    TScopeExit settled{[this] { m_settingParentFont = false; }};
    m_settingParentFont = true;
    m_font->Assign(m_parent->Font());
}

void TControl::SetShowHint(bool Value)
{
    // Cleared before the comparison: setting the value it already has still detaches the control
    // from its parent's setting.
    m_parentShowHint = false;
    if (m_showHint == Value) return;
    m_showHint = Value;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value)
{
    if (m_parentShowHint == Value) return;
    m_parentShowHint = Value;
    if (Value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage& /*M*/)
{
    if (m_parentShowHint && m_parent && m_showHint != m_parent->ShowHint()) {
        m_showHint = m_parent->ShowHint();
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
}

namespace {

// A window's vertical scroll bar stands on the side its reading order puts it (the window is
// created so; a change moves it).
void PlaceScrollBar(const TControl& C)
{
    if (!C.IsWindowed()) return;
    const HWND wnd = static_cast<const TWinControl&>(C).HandleIfAllocated();
    // A window not created yet needs nothing here, as it takes the side when it is created.
    if (!wnd) return;
    const Cardinal ex = GetWindowExStyle(wnd);
    SetWindowExStyle(wnd, C.UseRightToLeftScrollBar() ? (ex | WS_EX_LEFTSCROLLBAR) : (ex & ~WS_EX_LEFTSCROLLBAR));
}

}  // namespace

void TControl::SetBiDiMode(TBiDiMode Value)
{
    m_parentBiDiMode = false;
    if (m_biDiMode == Value) return;
    m_biDiMode = Value;
    // The bar moves before the message goes out, so handlers of CM_BIDIMODECHANGED already find it
    // on its new side.
    PlaceScrollBar(*this);
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value)
{
    if (m_parentBiDiMode == Value) return;
    m_parentBiDiMode = Value;
    if (Value) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::CMParentBiDiModeChanged(TMessage& /*M*/)
{
    if (!m_parentBiDiMode || !m_parent || m_biDiMode == m_parent->BiDiMode()) return;
    m_biDiMode = m_parent->BiDiMode();
    PlaceScrollBar(*this);
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

Cardinal TControl::DrawTextBiDiModeFlags(Cardinal Flags) const
{
    Cardinal result = Flags;
    // Right-to-left alignment mirrors the text: DT_RIGHT is removed, and flags without it, which
    // mean left, gain it. Centred text stays centred.
    if (UseRightToLeftAlignment() && !(Flags & DT_CENTER)) {
        if (Flags & DT_RIGHT)
            result &= ~DT_RIGHT;
        else
            result |= DT_RIGHT;
    }
    return result | DrawTextBiDiModeFlagsReadingOnly();
}

Cardinal TControl::DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }

void TControl::SetCursor(TCursor Value)
{
    if (m_cursor == Value) return;
    m_cursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (m_popupMenu == Value) return;
    // The free notification follows the menu: the old menu stops reporting to this control, and
    // the new one, when freed, reaches Notification, which clears the pointer. Without it
    // m_popupMenu would dangle.
    if (m_popupMenu) m_popupMenu->RemoveFreeNotification(this);
    m_popupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == m_popupMenu) m_popupMenu = nullptr;
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value)
{
    // Passing false does nothing when another control has the capture, so a control can only give
    // up its own.
    if (Value == MouseCapture()) return;
    SetCaptureControl(Value ? this : nullptr);
}

void TControl::InvalidateControl(bool IsVisible, bool /*IsOpaque*/)
{
    if (!IsVisible || !m_parent || !m_parent->HandleAllocated()) return;
    // Only windowless controls go on from here: they are painted on the parent's window, so their
    // bounds, which are in the parent's client coordinates, are the area to invalidate there.
    if (IsWindowed()) return;  // a window repaints its own area
    TRect r = BoundsRect();
    InvalidateRect(m_parent->HandleIfAllocated(), &r, true);
}

void TControl::Invalidate() { InvalidateControl(m_visible, (ControlStyle & csOpaque) != 0); }

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::Update()
{
    if (m_parent) m_parent->Update();
}

void TControl::SetZOrder(bool TopMost)
{
    if (!m_parent) return;
    // The list runs from the bottom to the top, so the last control is the topmost. The control is
    // taken out before it is put in at either end, which keeps it there once.
    auto& list = m_parent->m_controls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    if (TopMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    Invalidate();
}

void TControl::EndDrag(bool Drop)
{
    if (Dragging()) FinishDrag(Drop);
}

void TControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept)
{
    // Without a handler the drop is refused. With one it starts as accepted, and the handler
    // refuses by setting Accept to false.
    Accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, Integer X, Integer Y)
{
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TObject*& DragObject)
{
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, Integer X, Integer Y)
{
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos)
{
    // A handler that freed the control took the wheel with it.
    const TFreeWatch watch(*this);
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    // A freed control reports the wheel as handled, so the caller neither uses it again nor passes
    // the message to its parent.
    if (handled || watch.Freed()) return true;
    // Whole notches become steps; a part of one (a fine-grained wheel) waits for the rest.
    m_wheelAccumulator += WheelDelta;
    // With 120 to a notch, three turns of 50 add up to 50, 100 and 150: the third makes one step
    // up and leaves 30. A single turn of -240 makes two steps down.
    while (std::abs(m_wheelAccumulator) >= WHEEL_DELTA) {
        bool down = m_wheelAccumulator < 0;
        // The notch is taken off before the handler runs, since the handler may free the control,
        // and a wheel message handled inside it must not count the same notch again.
        m_wheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
        handled = down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
        if (watch.Freed()) return true;
    }
    // This is the answer of the last step. When no whole notch came together it is false, and
    // CMMouseWheel still offers the message to the parent.
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    return RaiseWheelStep(OnMouseWheelDown, this, Shift, MousePos);
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    return RaiseWheelStep(OnMouseWheelUp, this, Shift, MousePos);
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

void TControl::SendCancelMode()
{
    // Goes through all the parents because forms can be nested. The active control of each active
    // form is told that the mouse went down elsewhere, with the pressed control in LParam, so it
    // can end a state such as an open list.
    for (TControl* c = this; c; c = c->Parent()) {
        auto* form = dynamic_cast<TCustomForm*>(c);
        if (form && form->Active() && form->ActiveControl() && form->ActiveControl() != this)
            form->ActiveControl()->Perform(CM_CANCELMODE, 0, LPARAM(this));
    }
}

void TControl::WMMouseButton(TMessage& M, TMouseButton Button, TMouseButtonEvent Event)
{
    TShiftState shift = TWMMouse(M).Shift();
    const TPoint pos = TWMMouse(M).Pos;
    Integer x = pos.X, y = pos.Y;
    if (Event == TMouseButtonEvent::Up) {
        // The context-menu request (from the window's default handling, or asked of the parent
        // here) and the click run handlers that may free the control.
        const TFreeWatch watch(*this);
        DefaultHandler(M);
        if (watch.Freed()) return;
        // A windowless control asks its parent, which finds it again under the point.
        if (Button == mbRight && m_parent && !IsWindowed() && m_parent->HandleAllocated()) {
            // WM_CONTEXTMENU carries a screen position, while the mouse message has one in client
            // coordinates.
            TPoint s = ClientToScreen({x, y});
            m_parent->Perform(WM_CONTEXTMENU, m_parent->HandleIfAllocated(), MakeLParam(s.X, s.Y));
            if (watch.Freed()) return;
        }
        // The capture is given up before Click, so a handler that opens another form or captures
        // the mouse itself starts without the old one.
        if (Button == mbLeft && (ControlStyle & csCaptureMouse)) SetMouseCapture(false);
        if (Button == mbLeft && (ControlState & csClicked)) {
            // A click needs its press on this same control, which set csClicked, and a release
            // inside it; dragging out before letting go cancels it. The flag is cleared first, as
            // the handler may free the control or handle further messages. Click comes before
            // MouseUp.
            ControlState &= ~csClicked;
            if (PtInRect(ClientRect(), {x, y})) Click();
            if (watch.Freed()) return;
        }
        if (!(ControlStyle & csNoStdEvents)) MouseUp(Button, shift, x, y);
        return;
    }
    SendCancelMode();
    // The window's own handling of a press (a picker's step or chosen day) may run handlers
    // that free the control.
    const TFreeWatch watch(*this);
    DefaultHandler(M);
    if (watch.Freed()) return;
    // Capturing the mouse brings the release here even when the pointer has left the control, so
    // the click can be settled.
    if (Button == mbLeft && (ControlStyle & csCaptureMouse)) SetMouseCapture(true);
    // Only a plain press arms a click. A double click therefore runs Click at the first release,
    // then DblClick and MouseDown with ssDouble at the second press, and no second Click.
    if (Event == TMouseButtonEvent::Down && Button == mbLeft && (ControlStyle & csClickEvents))
        ControlState |= csClicked;
    if (Event == TMouseButtonEvent::Double && Button == mbLeft && (ControlStyle & csClickEvents)) {
        DblClick();
        if (watch.Freed()) return;
    }
    if (!(ControlStyle & csNoStdEvents))
        MouseDown(Button, shift | (Event == TMouseButtonEvent::Double ? ssDouble : 0), x, y);
}

void TControl::WMMouseMove(TMessage& M)
{
    DefaultHandler(M);
    if (!(ControlStyle & csNoStdEvents)) MouseMove(TWMMouse(M).Shift(), TWMMouse(M).Pos.X, TWMMouse(M).Pos.Y);
}

void TControl::WMMouseWheel(TMessage& M)
{
    // The wheel goes to the focus window; one its window passed up unhandled has been offered
    // to the handlers up here already, by the focused control's CM_MOUSEWHEEL.
    auto* self = WindowedControl(this);
    HWND focus = GetFocus();
    bool passedUp = self && self->HandleAllocated() && focus != self->HandleIfAllocated() &&
        IsChild(self->HandleIfAllocated(), focus);
    // The handlers up the parents may free this control with theirs.
    const TFreeWatch watch(*this);
    if (!passedUp) M.Result = Perform(CM_MOUSEWHEEL, M.WParam, M.LParam);
    // Default handling comes last, when no handler took the wheel; a message passed up from a
    // child window arrives here directly with its result still 0.
    if (M.Result == 0 && !watch.Freed()) DefaultHandler(M);
}

void TControl::CMMouseWheel(TMessage& M)
{
    const TWMMouseWheel wheel(M);
    // An unhandled wheel climbs from parent to parent until one answers. A true answer may also
    // mean that this control is gone, so after it only M is touched.
    if (DoMouseWheel(wheel.Shift(), wheel.WheelDelta, wheel.Pos))
        M.Result = 1;
    else if (m_parent)
        M.Result = m_parent->Perform(CM_MOUSEWHEEL, M.WParam, M.LParam);
}

}  // namespace gw
