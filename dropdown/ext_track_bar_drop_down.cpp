// TExtTrackBarDropDown: the track bar in the pop-up, the keys, the drag over the closed edit and
// the edit text that follows the position.
#include "dropdown/ext_track_bar_drop_down.h"

#include "platform/runtime/convert.h"
#include "platform/ui/message_records.h"

#include <algorithm>
#include <limits>

namespace gw {

namespace {

// A typed whole number: what the integers hold as it reads, one beyond them as the end it passes
// (the range settles it further). False for a text that is no whole number.
bool ReadTypedWhole(const String& Text, Integer& Value)
{
    if (TryStrToInt(Text, Value)) return true;
    const bool negative = !Text.empty() && Text.front() == u'-';
    const std::size_t digits = negative ? 1 : 0;
    if (Text.size() == digits || !std::all_of(Text.begin() + digits, Text.end(), [](Char c) { return c >= u'0' && c <= u'9'; }))
        return false;
    Value = negative ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    return true;
}

}  // namespace

TExtTrackBarDropDown::TExtTrackBarDropDown(TComponent* AOwner) : TExtCustomDropDown(AOwner)
{
    // The base's construction ran its own CreateDropDownForm: the track bar comes now.
    if (!(ComponentState() & csDesigning)) CreateDropDownForm();
    SetEditorEnabled(false);
    DropDownEnabled = true;
    SetEditType(etNumeric);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    FForceShadow = true;
    ShowPosition();
}

void TExtTrackBarDropDown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    if (FTrackBar || !DropDownForm()) return;
    FTrackBar = new TTrackBar(this);
    FTrackBar->SetParent(DropDownForm());
    FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    FTrackBar->OnChange = [this](TObject* Sender) { TrackBarChange(Sender); };
}

// --- the settings ----------------------------------------------------------------------------------------

void TExtTrackBarDropDown::SetMin(Integer Value)
{
    FMin = Value;
    if (!FTrackBar) return;
    FTrackBar->SetMin(Value);
    FMin = FTrackBar->Min();
    SetPosition(FTrackBar->Position());
}

void TExtTrackBarDropDown::SetMax(Integer Value)
{
    FMax = Value;
    if (!FTrackBar) return;
    FTrackBar->SetMax(Value);
    FMax = FTrackBar->Max();
    SetPosition(FTrackBar->Position());
}

void TExtTrackBarDropDown::SetPosition(Integer Value)
{
    MovePosition(Value);
    ShowPosition();
}

void TExtTrackBarDropDown::MovePosition(Integer Value)
{
    FPosition = Value;
    if (!FTrackBar) return;
    FTrackBar->SetPosition(Value);
    FPosition = FTrackBar->Position();
}

void TExtTrackBarDropDown::SetPageSize(Integer Value)
{
    FPageSize = Value;
    if (FTrackBar) FTrackBar->PageSize = Value;
}

void TExtTrackBarDropDown::SetFrequency(Integer Value)
{
    FFrequency = Value;
    if (FTrackBar) FTrackBar->Frequency = Value;
}

void TExtTrackBarDropDown::ShowPosition()
{
    const String shown = IntToStr(FPosition);
    if (TCustomMaskEdit::Text() != shown) SetTextDirect(shown);
}

void TExtTrackBarDropDown::SettleTypedValue()
{
    // A number past the integers never moved the bar while it was typed: it settles here.
    Integer value = 0;
    if (ReadTypedWhole(Text(), value)) SetPosition(value);
}

// --- the pop-up ------------------------------------------------------------------------------------------

void TExtTrackBarDropDown::BeforeDropDown()
{
    SettleTypedValue();
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TExtCustomDropDown::BeforeDropDown();
    if (watch.Freed()) return;
    DropDownForm()->CancelOnDeActivate = false;
    FTrackBar->SetMin(FMin);
    FTrackBar->SetMax(FMax);
    FTrackBar->SetPosition(FPosition);
    FTrackBar->PageSize = FPageSize;
    FTrackBar->Frequency = FFrequency;
    // As wide as the edit and 40 high; the pop-up is sized from it before it fills the pop-up.
    FTrackBar->SetAlign(alNone);
    FTrackBar->SetBounds(0, 0, Width(), 40);
    SetControl(FTrackBar);
    m_openPosition = FPosition;
    // A cancelled close writes back the text of the opening: the position it had then.
    FOldText = IntToStr(FPosition);
}

void TExtTrackBarDropDown::DoHideDropDown(bool Cancelled)
{
    const bool open = DropDownForm() && DropDownForm()->Visible();
    const TFreeWatch watch(*this);
    TExtCustomDropDown::DoHideDropDown(Cancelled);
    if (open && Cancelled && !watch.Freed()) SetPosition(m_openPosition);
}

void TExtTrackBarDropDown::TrackBarChange(TObject*)
{
    FPosition = FTrackBar->Position();
    const TFreeWatch watch(*this);  // OnChange may free it
    ShowPosition();
    if (!watch.Freed() && OnTrackChange) OnTrackChange(this);
}

void TExtTrackBarDropDown::Change()
{
    const TFreeWatch watch(*this);  // OnChange may free it
    TExtCustomDropDown::Change();
    if (watch.Freed()) return;
    // A text that is no number (typed with the editor on) leaves the position as it is. A typed
    // number moves the bar at once but stays as typed until the edit is left: rewritten to the
    // range at each key, "25" typed over a Min of 10 would become 2, then 10, then 105.
    Integer value = 0;
    if (!ReadTypedWhole(Text(), value) || value == FPosition) return;
    if (Modified())
        MovePosition(value);
    else
        SetPosition(value);
}

void TExtTrackBarDropDown::DoExit()
{
    SettleTypedValue();
    TExtCustomDropDown::DoExit();
}

// --- keys and the mouse ---------------------------------------------------------------------------------------

void TExtTrackBarDropDown::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_KEYDOWN: KeyDownMessage(M); return;
    default: TExtCustomDropDown::Dispatch(M); return;
    }
}

void TExtTrackBarDropDown::KeyDownMessage(TMessage& M)
{
    const TFreeWatch watch(*this);
    TExtCustomDropDown::Dispatch(M);
    if (watch.Freed() || EditorEnabled() || !TakesUserChanges() || GetKeyState(VK_MENU) < 0) return;
    const Word key = TWMKey(M).Key;
    if (key != VK_UP && key != VK_DOWN) return;
    // Summed wide: at the ends of the integers the step itself would overflow.
    const Int64 target = Int64(FPosition) + (key == VK_UP ? -Int64(FFrequency) : Int64(FFrequency));
    if (target >= FMin && target <= FMax) SetPosition(Integer(target));
}

void TExtTrackBarDropDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomDropDown::MouseDown(Button, Shift, X, Y);
    if (!DropDownEnabled || EditorEnabled() || !TakesUserChanges()) return;
    FMouseX = X;
    FMouseDraging = true;
}

void TExtTrackBarDropDown::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomDropDown::MouseMove(Shift, X, Y);
    if (!FMouseDraging) return;
    // Each event measures from the last one, so slow moves below a page step add nothing.
    if (FPageSize != 0) {
        const Int64 steps = (Int64(X) - FMouseX) / FPageSize;
        const TFreeWatch watch(*this);  // OnChange may free it
        if (steps != 0)
            SetPosition(Integer(std::clamp<Int64>(FPosition + steps, std::numeric_limits<Integer>::min(),
                                                  std::numeric_limits<Integer>::max())));
        if (watch.Freed()) return;
    }
    FMouseX = X;
}

void TExtTrackBarDropDown::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TExtCustomDropDown::MouseUp(Button, Shift, X, Y);
    FMouseDraging = false;
}

}  // namespace gw
