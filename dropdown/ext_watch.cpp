// TExtWatch: time, settings, the mouse and keys, and the eased animation of the hands.
#include "dropdown/ext_watch.h"

#include "dropdown/ext_drop_down.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/scope.h"
#include "platform/ui/cursors.h"

#include <cmath>
#include <numbers>

namespace gw {

namespace {

constexpr Cardinal WatchTickMs = 100;
// The animation's step: as fast as the window system's timers tick.
constexpr Cardinal AnimationTickMs = 15;

struct THms {
    Word H = 0, M = 0, S = 0, Ms = 0;
};

THms Split(TDateTime T)
{
    THms r;
    DecodeTime(T, r.H, r.M, r.S, r.Ms);
    return r;
}

Integer Rounded(double X) { return Integer(Round(X)); }

}  // namespace

// Sine goes to X and cosine, subtracted, to Y because the angle starts at 12 o'clock and Y grows
// downwards: D 100 at 90 degrees gives Centre.X + 100. A negative D lands on the opposite side,
// which gives the hands their tails.
TPoint WatchPoint(TPoint Centre, double D, double A)
{
    const double rad = A * std::numbers::pi / 180;
    return {Centre.X + Rounded(D * std::sin(rad)), Centre.Y - Rounded(D * std::cos(rad))};
}

TExtWatch::TExtWatch(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 180, 180);
    FWatchTimer = new TTimer(this);
    FWatchTimer->SetInterval(WatchTickMs);
    FWatchTimer->SetEnabled(false);
    FWatchTimer->OnTimer = [this](TObject*) { RefreshPointers(); };
    FAnimationTimer = new TTimer(this);
    FAnimationTimer->SetInterval(AnimationTickMs);
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->OnTimer = [this](TObject*) { AnimationTimerTick(); };
    // An appearance change has to repaint: EnsureFace compares only sizes, so RefreshPointers
    // would copy the old face.
    m_appearance->OnChange = [this](TObject*) { Invalidate(); };
    m_settings->OnChange = [this](TObject*) { SettingsChanged(); };
}

TExtWatch::~TExtWatch()
{
    m_appearance->OnChange = nullptr;
    m_settings->OnChange = nullptr;
}

void TExtWatch::SetTime(TDateTime Value)
{
    if (Value == FTime) return;
    InternalSetTime(Value);
    RefreshPointers();
}

void TExtWatch::InternalSetTime(TDateTime Value)
{
    if (Value == FTime) return;
    FTime = Value;
    // FInternalSet keeps SetAM from sliding the box; a change of half day still invalidates, which
    // is needed because the word is part of the cached face.
    const TTemporaryChange<bool> internal(FInternalSet, true);
    SetAM(Split(FTime).H < 12);
}

void TExtWatch::SetShowAMPM(bool Value)
{
    if (m_showAMPM == Value) return;
    m_showAMPM = Value;
    Invalidate();
}

void TExtWatch::SetShowNumbers(bool Value)
{
    if (m_showNumbers == Value) return;
    m_showNumbers = Value;
    Invalidate();
}

void TExtWatch::SettingsChanged()
{
    FWatchTimer->SetEnabled(m_settings->Auto());
    if (m_settings->Auto()) {
        const TTemporaryChange<bool> internal(FInternalSet, true);
        FTime = Now();
        SetAM(Split(FTime).H < 12);
    }
    Invalidate();
}

TDateTime TExtWatch::GetCurrentTime() const
{
    // TDateTime counts days and the offset is in minutes, hence 1440: an offset of 90 adds 0.0625
    // day, one and a half hours.
    if (m_settings->Auto()) return Now() + m_settings->TimeOffset() / 1440.0;
    return FTime;
}

// --- geometry --------------------------------------------------------------------------------------------

TRect TExtWatch::GetWatchRect() const
{
    const Integer w = ClientWidth(), h = ClientHeight();
    // Without a set Size the face is 20 pixels smaller than the shorter side: a client of 180 by
    // 180 gives a square of 160 at (10, 10).
    Integer s = m_appearance->Size() > 0 ? m_appearance->Size() : std::min(w, h) - 20;
    s = std::min({s, w, h});
    return Bounds((w - s) / 2, (h - s) / 2, s, s);
}

TPoint TExtWatch::Centre() const
{
    const TRect r = GetWatchRect();
    return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
}

TRect TExtWatch::GetAMPMRect()
{
    // The empty rectangle makes the hit tests in MouseUp and CursorAsked fail while the box is
    // hidden.
    if (!m_showAMPM) return {};
    TCanvas& c = *Canvas();
    c.SetFont(m_appearance->AMPMFont());
    const Integer w = c.TextWidth(u"AM"), h = c.TextHeight(u"AM");
    const TPoint cp = Centre();
    return Bounds(cp.X - (w + 8) / 2, cp.Y + Rounded((Radius() - h) / 3.0), w + 8, h);
}

// The angle from the horizontal, 0 to 90 degrees, gives 0 to 15 minutes, which the quadrant adds
// to or takes from 15 or 45.
Integer TExtWatch::PosToMinute(Integer X, Integer Y) const
{
    const TPoint c = Centre();
    const Integer dy = std::max(1, std::abs(c.Y - Y)), dx = std::max(1, std::abs(c.X - X));
    const double alpha = std::atan(double(dy) / dx) * 180 / std::numbers::pi;
    const Integer f = Rounded(alpha / 6);
    Integer m = 0;
    if (X >= c.X && Y >= c.Y)
        m = f + 15;
    else if (X <= c.X && Y >= c.Y)
        m = 45 - f;
    else if (X <= c.X && Y <= c.Y)
        m = f + 45;
    else
        m = 15 - f;
    // Straight up comes out as 45 + 15 = 60, which is minute 0.
    return m >= 0 && m <= 59 ? m : 0;
}

// Minutes 58 and 59 round to 12, which the remainder turns into 0. The half day shown decides the
// rest: minute 15 is 3 in AM and 15 in PM.
Integer TExtWatch::PosToHour(Integer X, Integer Y) const
{
    const Integer q = Rounded(PosToMinute(X, Y) / 5.0) % 12;
    return FAM ? q : q + 12;
}

// --- mouse and keys ----------------------------------------------------------------------------------------

LRESULT TExtWatch::DialogCode() const { return TabStop() ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : 0; }

void TExtWatch::Dispatch(TMessage& M)
{
    switch (M.Msg) {
    case WM_MOUSEMOVE: CursorAsked(M); return;
    default: TCustomControl::Dispatch(M); return;
    }
}

// The hand cursor shows where a click switches the half day.
void TExtWatch::CursorAsked(TMessage& M)
{
    TCustomControl::Dispatch(M);
    if (Designing()) return;
    const TPoint p = TWMMouse(M).Pos;
    SetCursor(PtInRect(GetAMPMRect(), p) ? crHandPoint : crDefault);
}

void TExtWatch::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (m_settings->Auto()) return;
    const TRect face = GetWatchRect();
    const TPoint c = Centre();
    const double a = face.Width() / 2.0, b = face.Height() / 2.0;
    const double nx = (X - c.X) / a, ny = (Y - c.Y) / b;
    // The ellipse equation tells the face from its surroundings, where a click sets the minute.
    // The width is tested first because nx means nothing for a face without one.
    if (a <= 0 || nx * nx + ny * ny > 1) return SetMinute(PosToMinute(X, Y));
    if (PtInRect(GetAMPMRect(), {X, Y})) {
        const Integer h = Split(GetCurrentTime()).H;
        const Integer to = h < 12 ? h + 12 : h - 12;
        // The slide has to start here, outside InternalSetTime, which suppresses it; by the time
        // the hour is set FAM already agrees.
        if (Animation) SetAM(!FAM);
        // An hour animation under way gets the new target too, so its next tick stops instead of
        // pulling the hand back.
        FCurrentHourTo = to;
        return SetHourDirect(to);
    }
    SetHour(PosToHour(X, Y));
}

void TExtWatch::HandleKey(Word Key)
{
    if (m_settings->Auto()) return;
    const THms t = Split(GetCurrentTime());
    const Integer h = t.H, m = t.M;
    switch (Key) {
    case u'A':
        if (h > 11) SetHour(h - 12);
        return;
    case u'P':
        if (h < 12) SetHour(h + 12);
        return;
    // Past midnight the hour is set directly, as an animation from 23 to 0 would run back through
    // the whole day.
    case VK_PRIOR: return h == 23 ? SetHourDirect(0) : SetHour(h + 1);
    case VK_NEXT: return h == 0 ? SetHourDirect(23) : SetHour(h - 1);
    case VK_HOME: return SetHourDirect(12);
    case VK_END: return SetMinute(0);
    case VK_LEFT:
        if (m > 0) return SetMinute(m - 1);
        // Back over the hour is a step as every other: whoever shows the time hears of it (the
        // time picker's edit went on showing 09:00 under hands at 08:59).
        InternalSetTime(EncodeTime(Word(h == 0 ? 23 : h - 1), 59, t.S, 0));
        RefreshPointers();
        if (OnChange) OnChange(this);
        return;
    // From 59 the target 0 counts as a move from the second half, so PlainSetMinute carries the
    // hour: 09:59 becomes 10:00.
    case VK_RIGHT: return SetMinute(m == 59 ? 0 : m + 1);
    default: return;
    }
}

// --- setting the hands -------------------------------------------------------------------------------------

// OnChange, which a step of the hands fires, may free the clock (with the drop-down it is in): the
// marks of the step are given back only to a clock still there, and nothing more is done.
void TExtWatch::SetHourDirect(Integer Hour)
{
    // With FInternalCall set Animates() is false, so SetHour changes the time at once.
    const TWatchedChange internal(*this, FInternalCall, true);
    SetHour(Hour);
}

void TExtWatch::SetHour(Integer Value)
{
    const THms t = Split(GetCurrentTime());
    // The current hour or one out of range is ignored without OnChange, whereas SetMinute raises
    // for a bad value.
    if (Value == t.H || Value < 0 || Value > 23) return;
    if (!Animates()) return PlainSetHour(Value);
    FCurrentHourTo = Value;
    FHourAnimating = true;
    StartAnimation();
}

void TExtWatch::PlainSetHour(Integer Hour)
{
    const THms t = Split(GetCurrentTime());
    InternalSetTime(EncodeTime(Word(Hour), t.M, t.S, t.Ms));
    RefreshPointers();
    // Steps on the way stay silent. The call comes last because the handler may free the clock.
    if ((!m_stepping || Hour == FCurrentHourTo) && OnChange) OnChange(this);
}

void TExtWatch::SetMinute(Integer Value)
{
    if (Value >= 60 || Value < 0) throw Exception(u"Invalid time");
    const THms t = Split(GetCurrentTime());
    if (Value == t.M) return;
    if (!Animates()) return PlainSetMinute(Value);
    FCurrentMinuteTo = Value;
    FHourAnimating = false;
    // The start is kept for the whole animation: on landing at 0 PlainSetMinute needs to know
    // whether the hand came from the second half.
    FMinuteFrom = t.M;
    StartAnimation();
}

void TExtWatch::PlainSetMinute(Integer Minute)
{
    THms t = Split(GetCurrentTime());
    if (!Animation) FMinuteFrom = t.M;
    // Reaching 0 from past the half hour completes the hour: 23:40 becomes 00:00. Clearing
    // FMinuteFrom keeps the carry from being repeated.
    if (Minute == 0 && FMinuteFrom > 30) {
        t.H = Word((t.H + 1) % 24);
        FMinuteFrom = 0;
    }
    InternalSetTime(EncodeTime(t.H, Word(Minute), t.S, t.Ms));
    RefreshPointers();
    if ((!m_stepping || Minute == FCurrentMinuteTo) && OnChange) OnChange(this);
}

void TExtWatch::StartAnimation()
{
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->SetEnabled(true);
}

void TExtWatch::StopAnimation(bool Complete)
{
    if (!FAnimationTimer->Enabled()) return;
    FAnimationTimer->SetEnabled(false);
    if (!Complete) return;
    const TWatchedChange internal(*this, FInternalCall, true);
    if (FHourAnimating)
        SetHour(FCurrentHourTo);
    else
        SetMinute(FCurrentMinuteTo);
}

void TExtWatch::AnimationTimerTick()
{
    if (!Animation || Designing() || Loading()) return;
    const THms t = Split(GetCurrentTime());
    if (FHourAnimating) return HourStep(t.H);
    MinuteStep(t.M);
}

void TExtWatch::HourStep(Integer Hour)
{
    const TWatchedChange internal(*this, FInternalCall, true), stepping(*this, m_stepping, true);
    const Integer target = FCurrentHourTo;
    if (Hour == target) {
        FAnimationTimer->SetEnabled(false);
        return SetHour(target);
    }
    // The hand slows as the distance shrinks: with a factor of 10, a move from 2 to 23 starts with
    // a step of 2 (21 / 10), and the minimum of 1 makes sure it arrives.
    const Integer step = std::max(1, Rounded(std::abs(target - Hour) / double(m_animationFactor)));
    SetHour(Hour < target ? std::min(target, Hour + step) : std::max(target, Hour - step));
    // OnChange may have freed the clock, so internal is asked before a member is touched.
    if (!internal.OwnerFreed() && Split(GetCurrentTime()).H == target) FAnimationTimer->SetEnabled(false);
}

void TExtWatch::MinuteStep(Integer Minute)
{
    const TWatchedChange internal(*this, FInternalCall, true), stepping(*this, m_stepping, true);
    const Integer target = FCurrentMinuteTo;
    if (Minute == target) {
        FAnimationTimer->SetEnabled(false);
        return SetMinute(target);
    }
    // To 0 from the second half the hand goes on round to the full hour.
    const bool roundToHour = target == 0 && Minute > 30;
    const Integer distance = roundToHour ? 60 - Minute : std::abs(target - Minute);
    // From 40 to 0 the distance is 20, so a factor of 10 gives a step of 2 and minute 42; from 59
    // the step of 1 reaches 60, which wraps to 0 below.
    const Integer step = std::min(distance, std::max(1, Rounded(distance / double(m_animationFactor))));
    Integer next = Minute >= target && !roundToHour ? Minute - step : Minute + step;
    if (next >= 60) next -= 60;
    SetMinute(next);
    if (!internal.OwnerFreed() && Split(GetCurrentTime()).M == target) FAnimationTimer->SetEnabled(false);
}

// --- AM and PM -----------------------------------------------------------------------------------------------

void TExtWatch::SetAM(bool Value)
{
    if (Value == FAM) return;
    FAM = Value;
    // Only a switch by a click slides; the box needs a colour because each frame paints over the
    // old word with it.
    if (Animation && m_showAMPM && m_appearance->AMPMColor() != clNone && !FInternalSet) SlideAMPM(Value);
    // The slide draws on the window alone, so the cached face still has to take the new word.
    Invalidate();
}

}  // namespace gw
