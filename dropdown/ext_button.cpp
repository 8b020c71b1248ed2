// TExtButton: state by mouse and keys, groups, the modal result, and the face by state.
#include "dropdown/ext_button.h"

#include "dropdown/ext_drop_down.h"
#include "grid/foundation/gradients.h"
#include "grid/foundation/paint_controls.h"
#include "grid/foundation/text_placement.h"
#include "platform/ui/accelerator.h"
#include "platform/runtime/scope.h"
#include "platform/ui/window_system.h"

namespace gw {

namespace {

// The un-hot timer's period: the hot look ends soon after the cursor left without a leave.
constexpr Cardinal UnHotInterval = 15;

}  // namespace

// Decides in Click whether the pop-up goes away. mrNone, mrRetry and the other unlisted results
// fall to the default, so a button carrying them leaves the pop-up open.
bool ModalResultCloses(TModalResult Result)
{
    switch (Result) {
    case mrOk:
    case mrCancel:
    case mrAbort:
    case mrIgnore:
    case mrYes:
    case mrNo:
    case mrFooterAll:
    case mrFooterNoToAll:
    case mrFooterYesToAll: return true;
    default: return false;
    }
}

// Asked only once ModalResultCloses has said yes, so a result added here must be listed there too.
// For example, mrFooterNoToAll (13) closes cancelled, while mrFooterAll (12) closes and keeps the
// value.
bool ModalResultCancels(TModalResult Result)
{
    return Result == mrCancel || Result == mrAbort || Result == mrIgnore || Result == mrNo || Result == mrFooterNoToAll;
}

TExtButton::TExtButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Capturing the mouse keeps moves and the release coming here after the cursor is dragged off,
    // which is what lets MouseUp end FDragging.
    ControlStyle |= csCaptureMouse | csClickEvents | csDoubleClicks;
    SetBounds(0, 0, 23, 22);
    SetParentFont(true);
    Font()->SetName(u"Tahoma");
    SetShowHint(false);
    DoubleBuffered = true;
    FUnHotTimer = new TTimer(this);
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(UnHotInterval);
    FUnHotTimer->OnTimer = [this](TObject*) { UnHotTick(); };
}

TExtButton::~TExtButton() = default;

void TExtButton::SetAppearance(TExtButtonAppearance* Value)
{
    m_appearance = Value;
    Invalidate();
}

void TExtButton::SetImages(TCustomImageList* Value)
{
    // Unregisters from the old list before registering with the new one. Notification then clears
    // FImages when the list is destroyed, so painting never reaches a dead list.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    Invalidate();
}

void TExtButton::SetImageIndex(Integer Value)
{
    FImageIndex = Value;
    Invalidate();
}

void TExtButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TExtButton::Loaded()
{
    TCustomControl::Loaded();
    // A SetDown made while loading may have been turned away because GroupIndex or Style was not
    // yet set. The value kept in FInitialDown is applied again now that they are.
    if (FInitialDown != FDown) SetDown(FInitialDown);
}

// --- the down state and groups ---------------------------------------------------------------------

void TExtButton::SetDown(bool Value)
{
    if (ComponentState() & csLoading) FInitialDown = Value;
    // A plain push button outside a group cannot stay down.
    if (GroupIndex == 0 && Style == tasButton) return;
    if (Style == tasCheck) {
        FDown = Value;
        FState = Value ? absDown : absUp;
        Repaint();
        return;
    }
    // A down button of a group refuses to come up by itself unless AllowAllUp is set: clicking it
    // again calls SetDown(false), which ends here, and one button stays down.
    if (Value == FDown || (FDown && !AllowAllUp)) return;
    // Must be set before NotifyGroup: the others read this button's Down() when the notice arrives
    // and would stay down if it were still false.
    FDown = Value;
    if (Value) {
        if (FState == absUp) Invalidate();
        FState = absExclusive;
        NotifyGroup();
    } else {
        FState = absUp;
        Repaint();
    }
}

void TExtButton::NotifyGroup()
{
    // The notice goes through the parent, so only buttons under the same parent form a group. The
    // broadcast can come back to this button as well, and ButtonPressed ignores its own.
    if (GroupIndex == 0 || !Parent()) return;
    TMessage m{CM_BUTTONPRESSED, WPARAM(GroupIndex), LPARAM(this), 0};
    Parent()->Broadcast(m);
}

void TExtButton::ButtonPressed(TMessage& M)
{
    // Other kinds of button share the message and their group numbers: only this kind's notice
    // concerns the group.
    const TCMButtonPressed pressed(M);
    auto* sender = dynamic_cast<TExtButton*>(pressed.Control);
    if (pressed.GroupIndex != GroupIndex || !sender || sender == this) return;
    if (sender->Down() && FDown) {
        FDown = false;
        FState = absUp;
        Invalidate();
    }
    // Takes over the sender's setting, so the group's buttons agree on whether all of them may be
    // up.
    AllowAllUp = sender->AllowAllUp;
}

// --- the click ------------------------------------------------------------------------------------------

void TExtButton::Click()
{
    // Written before the close, since the button may no longer exist after it.
    if (TCustomForm* form = GetParentForm(this)) form->ModalResult = ModalResult;
    if (ExtDropDown && ModalResultCloses(ModalResult)) {
        // The close's handlers may free the drop-down, and its pop-up's buttons with it.
        const TFreeWatch watch(*this);
        ExtDropDown->HideDropDown(ModalResultCancels(ModalResult));
        if (watch.Freed()) return;
    }
    if (!FInternalClick) TCustomControl::Click();
}

// --- mouse -----------------------------------------------------------------------------------------------

void TExtButton::RepaintWhenEnabled()
{
    if (Enabled()) Invalidate();
}

void TExtButton::MouseEnter(TMessage& M)
{
    if (!Designing()) {
        FMouseInControl = true;
        RepaintWhenEnabled();
        // The timer backs up the leave notification: UnHotTick checks the cursor and drops the hot
        // look if no leave arrived.
        FUnHotTimer->SetEnabled(true);
    }
    TCustomControl::Dispatch(M);
}

void TExtButton::MouseLeave(TMessage& M)
{
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    RepaintWhenEnabled();
    TCustomControl::Dispatch(M);
}

void TExtButton::UnHotTick()
{
    // While the cursor is within the client rectangle the timer keeps running. Without a window
    // handle there is no position to test, so the button counts as left.
    if (HandleAllocated() && PtInRect(ClientRect(), ScreenToClient(GetCursorPos()))) return;
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    RepaintWhenEnabled();
}

void TExtButton::UpdateTracking()
{
    if (!Enabled()) return;
    // Compares windows, not rectangles: a window lying over the button makes the cursor count as
    // outside, even within the button's bounds.
    const bool over = HandleAllocated() && WindowFromPoint(GetCursorPos()) == HandleIfAllocated();
    Perform(over ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
}

void TExtButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled() || Designing()) return;
    FMouseDownInControl = true;
    // A group button that is already down keeps its exclusive face while pressed; a check button
    // shows the press in either state.
    if (!FDown || Style == tasCheck) {
        FState = absDown;
        Style == tasCheck ? Repaint() : Invalidate();
    }
    FDragging = true;
}

void TExtButton::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FDragging) {
        // Catches a cursor that is over the button although no enter notification was recorded.
        if (!FMouseInControl) UpdateTracking();
        return;
    }
    // During a drag the face follows the cursor: an up button looks pressed inside and comes up
    // outside, without any change to FDown. With a client width of 23, X = 22 is inside and X = 23
    // is not.
    TExtButtonState state = FDown ? absExclusive : Inside(X, Y) ? absDown : absUp;
    if (Style == tasCheck && FDown) state = absDown;
    if (state == FState) return;
    FState = state;
    Invalidate();
}

void TExtButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Designing()) return;
    FMouseDownInControl = false;
    Invalidate();
    if (FDragging) {
        FDragging = false;
        const bool inside = Inside(X, Y);
        if (GroupIndex != 0) {
            if (inside) {
                // SetDown has the last word: it may refuse to raise the group's down button.
                SetDown(!FDown);
                if (FDown) Invalidate();
            } else if (FDown) {
                FState = absExclusive;
                Invalidate();
            }
        } else {
            FState = absUp;
            // The hot look is dropped here and, if the cursor is still over the button, restored
            // by UpdateTracking at the end.
            FMouseInControl = false;
            if (Style == tasCheck) {
                SetDown(!FDown);
                // Only the momentary press is cleared. For a checked button CorrectState puts
                // absDown back at the next paint, because FDown holds the lasting state.
                FState = absUp;
            }
            if (inside && FState != absDown && FState != absExclusive) Invalidate();
        }
    }
    UpdateTracking();
}

// --- keys and messages ----------------------------------------------------------------------------------

void TExtButton::KeyDown(Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN || Key == VK_SPACE) {
        if (!FDown || Style == tasCheck) {
            FState = absDown;
            Style == tasCheck ? Repaint() : Invalidate();
        }
        // The click's handlers may free the button (a close or a bar button's event freeing the
        // drop-down): the key ends with it.
        const TWatchedChange internal(*this, FInternalClick, true);
        // FInternalClick is true during this call, so Click sets the modal result and may close
        // the pop-up, but skips the inherited click.
        Click();
        if (internal.OwnerFreed()) {
            Key = 0;
            return;
        }
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TExtButton::CMDialogChar(TMessage& M)
{
    if (Enabled() && IsAccel(Word(M.WParam), Caption())) {
        // Unlike the Enter and Space path, this runs the inherited click too. After it only the
        // message is touched, since the close may have freed the button.
        Click();
        M.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(M);
}

void TExtButton::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case CM_MOUSEENTER: MouseEnter(M); return;
    case CM_MOUSELEAVE: MouseLeave(M); return;
    case CM_BUTTONPRESSED: ButtonPressed(M); return;
    // Reported as done without erasing, because PaintWindow lays down the parent's background
    // itself; erasing first would only add flicker.
    case WM_ERASEBKGND: M.Result = 1; return;
    case CM_ENABLEDCHANGED:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The inherited handling runs first, then the repaint, as the face depends on both
        // Enabled() and Focused().
        TCustomControl::Dispatch(M);
        Invalidate();
        return;
    default: TCustomControl::Dispatch(M); return;
    }
}

// --- painting -------------------------------------------------------------------------------------------

void TExtButton::CorrectState()
{
    // Brings FState in line with Enabled, Style and FDown just before each paint, so the setters
    // need not do it. Disabling also ends a drag in progress; enabling again returns a down group
    // button to absExclusive and others to absUp.
    if (!Enabled()) {
        FState = absDisabled;
        FDragging = false;
    } else if (FState == absDisabled) {
        FState = FDown && GroupIndex != 0 ? absExclusive : absUp;
    }
    if (Style == tasCheck && FDown) FState = absDown;
}

void TExtButton::PaintWindow(TCanvas& Canvas)
{
    CorrectState();
    // Needed under the face, whose colours may be clNone, as the normal ones are by default.
    PaintParentBackground(*this, Canvas);
    DrawButton(Canvas);
}

void TExtButton::DrawButton(TCanvas& Canvas)
{
    if (!m_appearance) return;
    using C = TExtButtonColor;
    auto col = [this](C Which) { return m_appearance->Colors(Which); };
    TColor from = col(C::Color), to = col(C::ColorTo), border = col(C::BorderColor);
    // The first match wins: disabled, pressed under the cursor, down, hot or focused, normal. A
    // checked tasCheck button is absDown, so it takes the down colours under the cursor and the
    // checked ones once the cursor leaves. A down group button is absExclusive and keeps the
    // checked colours even when hot.
    if (FState == absDisabled) {
        from = col(C::ColorDisabled);
        to = col(C::ColorDisabledTo);
        border = col(C::BorderColorDisabled);
    } else if (FState == absDown && FMouseInControl) {
        from = col(C::ColorDown), to = clNone, border = col(C::BorderColorDown);
    } else if (FDown) {
        from = col(C::ColorChecked), to = clNone, border = col(C::BorderColorChecked);
    } else if (FMouseInControl || Focused()) {
        from = col(C::ColorHot), to = clNone, border = col(C::BorderColorHot);
    }
    const TRect r = ClientRect();
    DrawGradientBox(Canvas, r, from, to, border, 1, m_appearance->Gradient == gdVertical);
    // A clear brush keeps the text from filling its own background over the gradient.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->Assign(m_appearance->Font());
    DrawImageAndText(Canvas, r, Caption(), FImageIndex, FImages);
}

void TExtButton::AutoSizeButton()
{
    if (!m_appearance) return;
    TCanvas measure;
    measure.Font()->Assign(m_appearance->Font());
    TSize size = MeasureTextExtent(measure, Caption());
    if (FImages && FImageIndex >= 0) {
        // The larger of caption and image counts in each direction, not their sum: a 40 by 13
        // caption with a 16 by 16 image gives 40 by 16, and a button of 48 by 20.
        size.cx = std::max(size.cx, FImages->Width());
        size.cy = std::max(size.cy, FImages->Height());
    }
    SetBounds(Left(), Top(), size.cx + 8, size.cy + 4);
}

}  // namespace gw
