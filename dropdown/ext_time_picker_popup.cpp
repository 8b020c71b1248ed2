// TExtTimePickerDropDown: the pop-up - the panel with the clock and the inner time picker, what
// an opening hands them, what a close takes back, and the keys the clock takes.
#include "dropdown/ext_time_picker_drop_down.h"

#include "platform/runtime/scope.h"

namespace gw {

namespace {

constexpr Integer ClockSide = 170;
constexpr Integer PanelStartHeight = 180;

}  // namespace

void TExtTimePickerDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    if (!DropDownForm()) return;
    if (!FPanelCtrl) {
        FPanelCtrl = new TPanel(this);
        FPanelCtrl->SetParent(DropDownForm());
        FPanelCtrl->SetBevelInner(bvNone);
        FPanelCtrl->SetBevelOuter(bvNone);
        FPanelCtrl->SetBorderWidth(0);
    }
    FPanelCtrl->SetBounds(0, 0, FPanelCtrl->Width(), PanelStartHeight);
    if (!FExtWatch) {
        FExtWatch = new TExtWatch(this);
        FExtWatch->SetParent(FPanelCtrl);
    }
    FExtWatch->SetAlign(alClient);
    SetControl(FPanelCtrl);
}

// The pop-up is as high as the clock and the inner picker, whatever size it had when it last
// closed (the inner picker may have been switched on since).
void TExtTimePickerDropDown::AdjustDropDownHeight(Integer& Height)
{
    if (DropDownHeight() <= 0) Height = m_panelHeight + 2 * DropDownBorderWidth;
}

void TExtTimePickerDropDown::BeforeDropDown()
{
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TExtCustomDropDown::BeforeDropDown();
    if (watch.Freed()) return;
    m_openTime = FTime;
    m_openText = EditText();
    // Sized free of its alignment, so that the pop-up is sized from it; placing the control
    // aligns it again.
    FPanelCtrl->SetAlign(alNone);
    FPanelCtrl->SetBounds(FPanelCtrl->Left(), FPanelCtrl->Top(), ClockSide, ClockSide);
    m_panelHeight = ClockSide;
    TDropDownForm& form = *DropDownForm();
    // A width changed and set back lays the pop-up out afresh.
    form.SetWidth(form.Width() + 1);
    form.SetWidth(form.Width() - 1);
    form.CancelOnDeActivate = false;
    FPanelCtrl->SetColor(DropDownColor);
    PrepareWatch();
    PrepareTimePicker();
}

void TExtTimePickerDropDown::PrepareWatch()
{
    TExtWatch& w = *FExtWatch;
    w.SetAppearance(FWatchAppearance.get());
    w.SetSettings(FWatchSettings.get());
    w.SetShowAMPM(ShowWatchAMPM);
    w.SetShowNumbers(ShowWatchNumbers);
    w.Animation = Animation;
    w.SetAnimationFactor(m_animationFactor);
    w.OnChange = nullptr;
    if (!FWatchSettings->Auto()) w.SetTime(FTime);
    w.OnChange = [this](TObject*) { WatchChange(); };
}

void TExtTimePickerDropDown::PrepareTimePicker()
{
    if (!ShowTimePicker) {
        if (FDateTimePicker) FDateTimePicker->Hide();
        return;
    }
    if (!FDateTimePicker) {
        FDateTimePicker = new TDateTimePicker(this);
        FDateTimePicker->SetParent(FPanelCtrl);
        FDateTimePicker->SetKind(dtkTime);
    }
    TDateTimePicker& p = *FDateTimePicker;
    p.OnChange = nullptr;
    p.SetAlign(alBottom);
    p.Show();
    p.SetTime(FTime);
    p.BringToFront();
    p.OnChange = [this](TObject*) { TimePickerChange(); };
    p.OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { ControlKeyDown(Key, Shift); };
    p.OnKeyUp = [this](TObject*, Word& Key, TShiftState Shift) { ControlKeyUp(Key, Shift); };
    p.OnKeyPress = [this](TObject*, Char& Key) { ControlKeyPress(Key); };
    p.SetFormat(FShowSeconds ? u"HH:mm:ss" : u"HH:mm");
    m_panelHeight = ClockSide + p.Height();
    FPanelCtrl->SetHeight(m_panelHeight);
}

void TExtTimePickerDropDown::WatchChange()
{
    const TDateTime clock = FExtWatch->Time();
    if (FDateTimePicker && ShowTimePicker && FDateTimePicker->Time() != TimeOf(clock)) {
        FDateTimePicker->SetTime(clock);
        const TFreeWatch watch(*this);  // OnTimeChange may free it
        if (OnTimeChange) OnTimeChange(this);
        if (watch.Freed()) return;
    }
    SetTime(clock);
}

void TExtTimePickerDropDown::TimePickerChange()
{
    if (FExtWatch && !FWatchSettings->Auto()) FExtWatch->SetTime(FDateTimePicker->Time());
}

// --- closing --------------------------------------------------------------------------------------------

// A close takes the time the clock's hands were going to: an animation still running would
// otherwise write its steps into the closed control, and not into the value taken at the close.
void TExtTimePickerDropDown::DropDownFormHide()
{
    const TFreeWatch watch(*this);  // OnChange may free it
    TExtCustomDropDown::DropDownFormHide();
    if (!watch.Freed() && FExtWatch) FExtWatch->StopAnimation(true);
    if (!watch.Freed() && FExtWatch) SetTime(ChosenTime());
}

TDateTime TExtTimePickerDropDown::ChosenTime() const
{
    if (!FWatchSettings->Auto()) return FExtWatch->Time();
    if (FDateTimePicker && ShowTimePicker && FDateTimePicker->Visible()) return FDateTimePicker->Time();
    return FTime;
}

// A cancelled close gives back the display and the time of the opening, whatever was written
// into the display since (the base restores only the text last given through SetText); the
// clock's hands stop where they are, so that no step of theirs reaches the value afterwards.
void TExtTimePickerDropDown::DoHideDropDown(bool Cancelled)
{
    const TFreeWatch watch(*this);
    if (FExtWatch) FExtWatch->StopAnimation(!Cancelled);
    if (watch.Freed()) return;
    if (Cancelled) FOldText = m_openText;
    {
        const TWatchedChange<bool> internal(*this, FInternalCall, Cancelled);
        TExtCustomDropDown::DoHideDropDown(Cancelled);
    }
    if (watch.Freed() || !FExtWatch) return;
    if (!Cancelled) return SetTime(ChosenTime());
    FTime = m_openTime;
    WriteDisplay(m_openText);
    FExtWatch->SetTime(FTime);
}

// --- keys in the pop-up -----------------------------------------------------------------------------------

bool TExtTimePickerDropDown::ClockKey(Word Key, TShiftState Shift)
{
    const bool alt = (Shift & ssAlt) || GetKeyState(VK_MENU) < 0;
    return !alt && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN);
}

void TExtTimePickerDropDown::DropDownFormKeyDown(Word& Key, TShiftState Shift)
{
    const TFreeWatch watch(*this);
    if (!ClockKey(Key, Shift)) TExtCustomDropDown::DropDownFormKeyDown(Key, Shift);
    if (!watch.Freed() && FExtWatch && DropDownForm() && DropDownForm()->Visible()) FExtWatch->HandleKey(Key);
}

void TExtTimePickerDropDown::DropDownFormKeyUp(Word& Key, TShiftState Shift)
{
    if (!ClockKey(Key, Shift)) TExtCustomDropDown::DropDownFormKeyUp(Key, Shift);
}

void TExtTimePickerDropDown::ControlKeyDown(Word& Key, TShiftState Shift)
{
    if (!ClockKey(Key, Shift)) TExtCustomDropDown::ControlKeyDown(Key, Shift);
}

void TExtTimePickerDropDown::ControlKeyUp(Word& Key, TShiftState Shift)
{
    if (!ClockKey(Key, Shift)) TExtCustomDropDown::ControlKeyUp(Key, Shift);
}

void TExtTimePickerDropDown::ControlKeyPress(Char& Key)
{
    const bool held = Key == 33 || Key == 34 || Key == 38 || Key == 40;
    if (!held || GetKeyState(VK_MENU) < 0) TExtCustomDropDown::ControlKeyPress(Key);
}

}  // namespace gw
