// TExtCustomDropDown: opening and closing the pop-up - its size, its place beside the edit, the
// click with its reopening guard, and what the pop-up and its control report.
#include "dropdown/ext_drop_down.h"

#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/system_metrics.h"

namespace gw {

namespace {

// A click this soon after the pop-up lost the activation is the click that closed it.
constexpr Cardinal ReopenGuardMs = 250;

}  // namespace

void TExtCustomDropDown::BeforeDropDown()
{
    if (OnBeforeDropDown) OnBeforeDropDown(this);
}

void TExtCustomDropDown::AdjustDropDownHeight(Integer&) {}

void TExtCustomDropDown::FocusDropDownControl()
{
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
}

void TExtCustomDropDown::PlaceDropDownControl()
{
    if (!FDropDownForm || !FControl) return;
    FControl->SetParent(FDropDownForm);
    TExtHeader* header = FDropDownForm->Header();
    FControl->SetTop(header && header->Visible() ? header->Height() + 2 : DropDownBorderWidth);
    FControl->SetAlign(alClient);
}

void TExtCustomDropDown::UpdateDropDownSize()
{
    if (!FDropDownForm) return;
    const bool control = FControl && FControl->Visible();
    const Integer width = m_dropDownWidth > 0 ? m_dropDownWidth : control ? FControl->Width() : Width();
    Integer height = m_dropDownHeight;
    if (height <= 0) {
        height = 2 * DropDownBorderWidth;
        TExtHeader* header = FDropDownForm->Header();
        TExtFooter* footer = FDropDownForm->Footer();
        if (header && header->Visible()) height += header->Height();
        if (footer && footer->Visible()) height += footer->Height();
        if (control) height += FControl->Height();
    }
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), width, height);
}

// --- opening ---------------------------------------------------------------------------------------------

void TExtCustomDropDown::PlaceDropDown()
{
    TDropDownForm& f = *FDropDownForm;
    f.Shadow = DropDownShadow;
    f.InitializeAndUpdate();
    f.SetShadowStyle(f.Shadow);
    f.SetBounds(Left(), Top(), f.Width(), f.Height());
    UpdateDropDownSize();
    PlaceDropDownControl();
    f.Constraints()->SetMinWidth(80);
    f.Constraints()->SetMinHeight(50);
    if (TWinControl* control = WindowedControl(FControl)) {
        control->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { ControlKeyDown(Key, Shift); };
        control->OnKeyUp = [this](TObject*, Word& Key, TShiftState Shift) { ControlKeyUp(Key, Shift); };
        control->OnKeyPress = [this](TObject*, Char& Key) { ControlKeyPress(Key); };
    }
    f.SetBounds(DropDownAnchor().X, DropDownTop(f.Height()), f.Width(), f.Height());
}

TPoint TExtCustomDropDown::DropDownAnchor() const
{
    return Parent() ? Parent()->ClientToScreen({Left(), Top()}) : ClientOrigin();
}

Integer TExtCustomDropDown::DropDownTop(Integer PopupHeight) const
{
    return DropDownOrigin({.Anchor = DropDownAnchor(),
                           .EditHeight = Height(),
                           .PopupHeight = PopupHeight,
                           .ScreenHeight = GetSystemMetrics(SM_CYSCREEN),
                           .Position = DropPosition})
        .Y;
}

void TExtCustomDropDown::ShowPlacedDropDown()
{
    TDropDownForm& f = *FDropDownForm;
    const TPoint anchor = DropDownAnchor();
    const TRect work = Screen ? Screen->MonitorFromPoint(anchor).WorkareaRect
                              : (HasBackend() ? Backend().WorkAreaRect() : Rect(0, 0, 1920, 1080));
    const Integer width = FUserDropDownWidth != -1 ? FUserDropDownWidth : f.Width();
    // Kept in the work area for the width it opens with: the one the user last gave it may be
    // wider than the one it was made.
    const Integer x = KeepInWorkArea(f.Left(), width, work);
    const Integer placedHeight = f.Height();
    Integer height = FUserDropDownHeight != -1 ? FUserDropDownHeight : placedHeight;
    Integer y = f.Top();
    f.SetBounds(x, y, 0, 0);
    f.Show();
    if (DropDownShadow && FForceShadow) {
        // Hidden, made tiny and shown again, so that the shadow is made anew.
        f.Hide();
        f.SetBounds(x, y, 1, 1);
        f.Show();
    }
    AdjustDropDownHeight(height);
    // Opening with another height than it was placed for (the one the user last gave it, or
    // whole rows), it is placed again, so that this height too lies on the screen.
    if (height != placedHeight) y = DropDownTop(height);
    FDroppedDown = true;
    f.SetBounds(x, y, width, height);
    SetWindowZOrder(f.Handle(), 0);
}

void TExtCustomDropDown::DoShowDropDown()
{
    if (Designing() || !FDropDownForm || FDropDownForm->Visible() || !Enabled() || ReadOnly()) return;
    // OnBeforeDropDown and OnDropDown may free the control (a page rebuilt as it opens): nothing
    // of it opens then.
    const TFreeWatch watch(*this);
    BeforeDropDown();
    if (watch.Freed()) return;
    PlaceDropDown();
    bool accept = true;
    if (OnDropDown) OnDropDown(this, accept);
    if (watch.Freed() || !accept) return;
    ShowPlacedDropDown();
    FocusDropDownControl();
}

// --- closing ---------------------------------------------------------------------------------------------

void TExtCustomDropDown::DoHideDropDown(bool Cancelled)
{
    if (Designing() || !FDropDownForm || !FDropDownForm->Visible()) return;
    // OnBeforeDropUp, the value a descendant takes from its pop-up as the pop-up hides, and
    // OnChange as a cancelled close gives the old text back, may free the control (a page rebuilt
    // as it closes): the close ends with it.
    const TFreeWatch watch(*this);
    if (OnBeforeDropUp) OnBeforeDropUp(this);
    if (watch.Freed()) return;
    FUserDropDownWidth = FDropDownForm->Width();
    FUserDropDownHeight = FDropDownForm->Height();
    FDropDownForm->Hide();
    if (watch.Freed()) return;
    if (Application) Application->CancelHint();
    if (Cancelled) SetText(FOldText);
    if (watch.Freed()) return;
    if (OnDropUp) OnDropUp(this, Cancelled);
}

void TExtCustomDropDown::DropDownFormHide()
{
    FDroppedDown = false;
    // An edit whose form or panel was hidden (which closed the pop-up) cannot take the focus.
    if (TabStop() && CanFocus() && Showing() && !Focused() && !IsDestroying()) SetFocus();
}

void TExtCustomDropDown::ToggleDropDown()
{
    if (FDroppedDown)
        DoHideDropDown(false);
    else
        DoShowDropDown();
}

void TExtCustomDropDown::DoDropDownClick()
{
    if (Designing() || !FDropDownForm || FDropDownForm->Visible()) return;
    // The click on the arrow that closed the pop-up by taking its activation must not reopen it.
    if (FDropDownForm->HasDeActivated() && GetTickCountUI() - FDropDownForm->DeActivateTime() <= ReopenGuardMs) return;
    DoShowDropDown();
}

// --- what the pop-up and its control report ------------------------------------------------------------------

void TExtCustomDropDown::DropDownFormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) { HandleWheelDown(); }

void TExtCustomDropDown::DropDownFormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) { HandleWheelUp(); }

void TExtCustomDropDown::DropDownFormKeyPress(Char& Key) { SendMessage(Handle(), WM_CHAR, Key, 0); }

void TExtCustomDropDown::DropDownFormKeyDown(Word& Key, TShiftState) { KeyDownToEdit(Key); }

void TExtCustomDropDown::DropDownFormKeyUp(Word& Key, TShiftState) { SendMessage(Handle(), WM_KEYUP, Key, 0); }

void TExtCustomDropDown::ControlKeyDown(Word& Key, TShiftState) { KeyDownToEdit(Key); }

void TExtCustomDropDown::KeyDownToEdit(Word& Key)
{
    const TFreeWatch watch(*this);
    SendMessage(Handle(), WM_KEYDOWN, Key, 0);
    // A handler of the close the key made may have freed the control, the pop-up and its control
    // with it: the key ends here, and whoever handed it on acts on it no further.
    if (watch.Freed()) Key = 0;
}

void TExtCustomDropDown::ControlKeyUp(Word& Key, TShiftState) { SendMessage(Handle(), WM_KEYUP, Key, 0); }

void TExtCustomDropDown::ControlKeyPress(Char& Key) { SendMessage(Handle(), WM_CHAR, Key, 0); }

}  // namespace gw
