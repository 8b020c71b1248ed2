// TExtWatch: an analogue clock with a face, marks, numbers, an AM/PM box and hands; it shows the
// running time (Settings.Auto) or a stored Time that clicks and keys change with eased hands.
#pragma once

#include "dropdown/watch_appearance.h"
#include "platform/graphics/bitmap.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/timer.h"
#include "platform/ui/win_control.h"

namespace gw {

enum TWatchStyle : uint8_t {
    wsClassic,
    wsTower,
    wsFluorescent,
    wsEmerald,
    wsBlueStar,
    wsFuchsia,
    wsBlack,
    wsBlackWhite,
    wsGray,
    wsSuperNova,
    wsSports,
    wsSmooth,
};

// A point at distance D and angle A (degrees clockwise from 12 o'clock) from the centre, each
// coordinate rounded to the nearest integer.
TPoint WatchPoint(TPoint Centre, double D, double A);

class TExtWatch : public TCustomControl {
public:
    explicit TExtWatch(TComponent* AOwner);
    ~TExtWatch() override;
    String ClassName() const override { return u"TExtWatch"; }

    // The setters copy.
    TWatchAppearance* Appearance() const { return m_appearance.get(); }
    void SetAppearance(TWatchAppearance* Value) { m_appearance->Assign(Value); }
    TWatchSettings* Settings() const { return m_settings.get(); }
    void SetSettings(TWatchSettings* Value) { m_settings->Assign(Value); }
    TDateTime Time() const { return FTime; }
    // Shows the time at once; no OnChange.
    void SetTime(TDateTime Value);
    bool Animation = true;
    // At least 1: it divides the remaining distance on every animation step.
    Integer AnimationFactor() const { return m_animationFactor; }
    void SetAnimationFactor(Integer Value) { m_animationFactor = std::max(1, Value); }
    bool ShowAMPM() const { return m_showAMPM; }
    void SetShowAMPM(bool Value);
    bool ShowNumbers() const { return m_showNumbers; }
    void SetShowNumbers(bool Value);
    TWatchStyle Style() const { return FStyle; }
    // Another style resets the appearance to its defaults and applies the preset.
    void SetStyle(TWatchStyle Value);
    TNotifyEvent OnChange;

    // Moves the hour (minute) hand there, animated unless Animation is off; OnChange fires when
    // the hand reaches an animation's target, and for every change made without one (a time
    // picker's display follows each click). SetMinute raises "Invalid time" for 60 or more.
    void SetHour(Integer Value);
    void SetMinute(Integer Value);
    void SetComponentStyle(TZEQStyle AStyle) { m_appearance->SetComponentStyle(AStyle); }
    // The keys of the time picker's pop-up: A, P, Page Up/Down, Home, End, Left, Right.
    void HandleKey(Word Key);
    bool AM() const { return FAM; }
    bool Animating() const { return FAnimationTimer->Enabled(); }
    // Ends a running animation: with Complete the hand goes to its target at once (OnChange fires
    // as at the animation's end); without, it stays where it is and nothing fires.
    void StopAnimation(bool Complete);

    // Geometry.
    TRect GetWatchRect() const;
    TPoint Centre() const;
    Integer Radius() const { return GetWatchRect().Width() / 2; }
    TRect GetAMPMRect();
    Integer PosToMinute(Integer X, Integer Y) const;
    Integer PosToHour(Integer X, Integer Y) const;
    // The time shown: now plus the offset while Auto, else Time.
    TDateTime GetCurrentTime() const;

    // Drawing steps, each on the canvas given.
    void DrawBackground(TCanvas& Canvas);
    void DrawTickMarks(TCanvas& Canvas);
    void DrawNumbers(TCanvas& Canvas);
    void DrawAMPM(TCanvas& Canvas);
    void DrawPointers(TCanvas& Canvas);
    // The face (background, marks, numbers, AM/PM box) into the cache, starting from Below.
    void DrawFace(TCanvas* Below);
    const TBitmap& FaceCache() const { return FBKGCache; }
    // The cached face and the hands onto the window in one copy.
    void RefreshPointers();
    void AnimationTimerTick();

protected:
    void Paint() override;
    void Dispatch(TMessage& Message) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    LRESULT DialogCode() const override;

    TDateTime FTime = 0;
    bool FAM = true;
    TBitmap FBKGCache;
    TTimer* FWatchTimer = nullptr;  // owned (component owner)
    TTimer* FAnimationTimer = nullptr;  // owned (component owner)
    bool FHourAnimating = false;
    Integer FCurrentHourTo = 0;
    Integer FCurrentMinuteTo = 0;
    Integer FMinuteFrom = 0;
    bool FInternalCall = false;
    bool FInternalSet = false;
    TWatchStyle FStyle = wsClassic;

private:
    bool Designing() const { return (ComponentState() & csDesigning) != 0; }
    bool Loading() const { return (ComponentState() & csLoading) != 0; }
    bool Animates() const { return Animation && !FInternalCall && !Designing() && !Loading(); }
    void SettingsChanged();
    void InternalSetTime(TDateTime Value);
    void SetAM(bool Value);
    void SlideAMPM(bool ToAM);
    void SlideStep(const TRect& Box, const TRect& Inner, Integer Step, const String& From, const String& To);
    void StartAnimation();
    void HourStep(Integer Hour);
    void MinuteStep(Integer Minute);
    void SetHourDirect(Integer Hour);
    void PlainSetHour(Integer Hour);
    void PlainSetMinute(Integer Minute);
    void ApplyPreset(TWatchStyle Value);
    void DrawHand(TCanvas& Canvas, TColor Color, Integer Width, double From, double To, double Angle, TPoint Shift);
    void DrawPointerHand(TCanvas& Canvas, TColor Color, double Length, double Angle, TPoint Shift);
    void DrawCentrePoint(TCanvas& Canvas);
    void DrawAMPMText(TCanvas& Canvas, const TRect& Box, const String& Text);
    void CursorAsked(TMessage& M);
    // Draws the face into the cache unless it holds one of the client's size.
    void EnsureFace();

    std::unique_ptr<TWatchAppearance> m_appearance = std::make_unique<TWatchAppearance>();
    std::unique_ptr<TWatchSettings> m_settings = std::make_unique<TWatchSettings>();
    Integer m_animationFactor = 10;
    // Set while an animation step moves a hand: only the step that lands tells OnChange.
    bool m_stepping = false;
    bool m_showAMPM = true;
    bool m_showNumbers = true;
};

}  // namespace gw
