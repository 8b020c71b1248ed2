// TUpDown: stepping with wrap and limits, the associate's text, and the two arrow buttons.
#include "platform/controls/up_down.h"

#include "platform/graphics/frame_controls.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format_settings.h"

namespace gw {

namespace {
// Steps an integer between two limits and mirrors it in the text of an associated control. A press
// runs Step, which first reads back what the text holds, asks OnChanging, works out the next value
// and passes it to SetPosition, which clamps, stores and rewrites the text. The limits may be in
// either order, so code that clamps sorts them first. Handlers may free the control during these
// calls, which is why a TFreeWatch is set up before them.
String WithThousands(Integer Value)
{
    // Widened before negating, since the lowest Integer has no positive counterpart in 32 bits.
    String digits = IntToStr(Value < 0 ? -int64_t(Value) : Value);
    String out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: for 1234567 before
        // index 1 (six left) and index 4 (three left). A zero separator character turns grouping
        // off.
        if (i > 0 && (digits.size() - i) % 3 == 0 && FormatSettings.ThousandSeparator)
            out += FormatSettings.ThousandSeparator;
        out += digits[i];
    }
    return Value < 0 ? u"-" + out : out;
}
}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 17, 25);
    SetColor(clBtnFace);
}

// Withdraws the free notification from an associate that outlives this control.
TUpDown::~TUpDown() { SetAssociate(nullptr); }

void TUpDown::SetMin(Integer Value)
{
    m_min = Value;
    // Clamps the old position to the new limit and rewrites the text.
    SetPosition(m_position);
}

void TUpDown::SetMax(Integer Value)
{
    m_max = Value;
    SetPosition(m_position);
}

// There is no early return for an equal value: the text may have been edited, and this call puts
// the number back.
void TUpDown::SetPosition(Integer Value)
{
    Integer lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    Value = std::clamp(Value, lo, hi);
    m_position = Value;
    const TFreeWatch watch(*this);  // the associate's OnChange may free it
    UpdateAssociate();
    if (!watch.Freed()) Invalidate();
}

void TUpDown::SetOrientation(TUDOrientation Value)
{
    if (m_orientation == Value) return;
    m_orientation = Value;
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TUpDown::SetAssociate(TWinControl* Value)
{
    if (m_associate == Value) return;
    // The old associate's notification is dropped before the pointer is replaced, as the pointer
    // is the only record of it.
    if (m_associate) RemoveFreeNotification(m_associate);
    m_associate = Value;
    if (!Value) return;
    FreeNotification(Value);
    PlaceBesideAssociate();
    UpdateAssociate();
}

void TUpDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Clears the pointer when the associate goes away, so later updates do not reach a destroyed
    // control.
    if (Operation == opRemove && AComponent == m_associate) m_associate = nullptr;
}

void TUpDown::PlaceBesideAssociate()
{
    if (!m_associate) return;
    // The parent comes first because Left and Top are relative to it. An associate at 50, 100
    // wide, then puts a 17-wide control at 150 for udRight or at 33 for udLeft.
    if (m_associate->Parent() && m_associate->Parent() != Parent()) SetParent(m_associate->Parent());
    Integer w = Width();
    if (AlignButton == udRight)
        SetBounds(m_associate->Left() + m_associate->Width(), m_associate->Top(), w, m_associate->Height());
    else
        SetBounds(m_associate->Left() - w, m_associate->Top(), w, m_associate->Height());
}

void TUpDown::UpdateAssociate()
{
    if (m_associate) m_associate->SetText(Thousands ? WithThousands(m_position) : IntToStr(m_position));
}

void TUpDown::ReadAssociate()
{
    if (!m_associate) return;
    String text;
    for (Char ch : m_associate->Text())
        if (ch != FormatSettings.ThousandSeparator && ch != u' ') text += ch;
    Integer value = 0;
    // Text that is no number leaves the position as it was. The field is set directly, so the text
    // is not rewritten before OnChanging has answered; with limits 0..100, "1,250" counts as 100.
    if (TryStrToInt(text, value)) m_position = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
}

void TUpDown::Step(TUDBtnType Button)
{
    ReadAssociate();
    bool allow = true;
    const TFreeWatch watch(*this);  // OnChanging may free it
    if (OnChanging) OnChanging(this, allow);
    if (!allow || watch.Freed()) return;
    // Min may be above Max: then "next" counts down.
    Integer dir = (Button == btNext) == (m_max >= m_min) ? 1 : -1;
    Integer lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    // Worked out in 64 bits: a step from near either end of the Integer range must not overflow.
    int64_t next = int64_t(m_position) + int64_t(dir) * Increment;
    // Wrapping goes to the far limit and drops the overshoot: at 90 of 0..100 with Increment 30,
    // 120 becomes 0, or 100 without Wrap.
    if (next > hi)
        next = Wrap ? lo : hi;
    else if (next < lo)
        next = Wrap ? hi : lo;
    SetPosition(Integer(next));
    if (OnClick && !watch.Freed()) OnClick(this, Button);
}

TRect TUpDown::ButtonRect(TUDBtnType Button) const
{
    if (m_orientation == udVertical) {
        // An odd pixel goes to the second half: a height of 25 gives btNext rows 0 to 11 and
        // btPrev rows 12 to 24.
        Integer mid = Height() / 2;
        return Button == btNext ? Rect(0, 0, Width(), mid) : Rect(0, mid, Width(), Height());
    }
    Integer mid = Width() / 2;
    return Button == btNext ? Rect(mid, 0, Width(), Height()) : Rect(0, 0, mid, Height());
}

void TUpDown::Paint()
{
    TCanvas& c = *Canvas();
    for (TUDBtnType b : {btNext, btPrev}) {
        TRect r = ButtonRect(b);
        Cardinal part = m_orientation == udVertical ? (b == btNext ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                                    : (b == btNext ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
        if (m_pressed == Integer(b)) part |= DFCS_PUSHED;
        if (!Enabled()) part |= DFCS_INACTIVE;
        DrawFrameControl(c, r, DFC_SCROLL, part);
    }
}

void TUpDown::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_CANCELMODE:
    case CM_CANCELMODE: CancelPress(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

void TUpDown::CancelPress(TMessage& M)
{
    m_pressed = -1;
    Invalidate();
    TCustomControl::Dispatch(M);
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseDown may free it
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (watch.Freed() || Button != mbLeft || !Enabled()) return;
    // A point outside the btNext half counts as btPrev.
    TUDBtnType b = PtInRect(ButtonRect(btNext), {X, Y}) ? btNext : btPrev;
    // Set before Step, whose handlers may free the control; nothing is touched after it.
    m_pressed = Integer(b);
    Invalidate();
    Step(b);
}

void TUpDown::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const TFreeWatch watch(*this);  // OnMouseUp may free it
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!watch.Freed() && Button == mbLeft && m_pressed >= 0) {
        m_pressed = -1;
        Invalidate();
    }
}

}  // namespace gw
