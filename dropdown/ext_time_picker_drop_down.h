// TExtTimePickerDropDown: a time-of-day edit ("hh:mm:ss" under an edit mask) whose arrow keys step
// the field under the caret and whose pop-up holds the analogue clock (TExtWatch), optionally
// with a time picker below it.
#pragma once

#include "dropdown/ext_drop_down.h"
#include "dropdown/ext_watch.h"
#include "platform/controls/date_time_picker.h"
#include "platform/controls/panel.h"

namespace gw {

class TExtTimePickerDropDown : public TExtCustomDropDown {
public:
    explicit TExtTimePickerDropDown(TComponent* AOwner);
    ~TExtTimePickerDropDown() override;
    String ClassName() const override { return u"TExtTimePickerDropDown"; }

    void Dispatch(TMessage& Message) override;

    // Only the time of day counts. Writing shows it (no OnTimeChange); while open, the clock and
    // the inner picker follow.
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value);
    // The pop-up adds a time picker under the clock.
    bool ShowTimePicker = false;
    // Handed to the clock at every opening.
    bool ShowWatchAMPM = true;
    bool ShowWatchNumbers = true;
    bool Animation = true;
    // At least 1 (it divides the clock's remaining distance on every animation step).
    Integer AnimationFactor() const { return m_animationFactor; }
    void SetAnimationFactor(Integer Value) { m_animationFactor = std::max(1, Value); }
    // The setters copy; the clock takes both at every opening.
    TWatchAppearance* WatchAppearance() const { return FWatchAppearance.get(); }
    void SetWatchAppearance(TWatchAppearance* Value) { FWatchAppearance->Assign(Value); }
    TWatchSettings* WatchSettings() const { return FWatchSettings.get(); }
    void SetWatchSettings(TWatchSettings* Value) { FWatchSettings->Assign(Value); }
    TNotifyEvent OnTimeChange;

    // Two digits per field, joined by the locale's time separator; seconds with ShowSeconds.
    String FormatTimeText(Word Hour, Word Minute, Word Second) const;
    // A text that reads as a time (ParseTimeText) goes in in the display's form, any other as it is.
    void SetText(const String& Value) override;
    void SetComponentStyle(TZEQStyle AStyle) override;

    // The pop-up's parts, made with the first opening (nullptr before).
    TExtWatch* Watch() const { return FExtWatch; }
    TPanel* PanelCtrl() const { return FPanelCtrl; }
    TDateTimePicker* TimePicker() const { return FDateTimePicker; }

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void AdjustDropDownHeight(Integer& Height) override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormHide() override;
    void DropDownFormKeyDown(Word& Key, TShiftState Shift) override;
    void DropDownFormKeyUp(Word& Key, TShiftState Shift) override;
    void ControlKeyDown(Word& Key, TShiftState Shift) override;
    void ControlKeyUp(Word& Key, TShiftState Shift) override;
    void ControlKeyPress(Char& Key) override;
    void Change() override;

    TDateTime FTime = 0;
    bool FShowSeconds = true;
    bool FInternalCall = false;
    TExtWatch* FExtWatch = nullptr;  // owned (component owner)
    TPanel* FPanelCtrl = nullptr;  // owned (component owner)
    TDateTimePicker* FDateTimePicker = nullptr;  // owned (component owner)
    std::unique_ptr<TWatchAppearance> FWatchAppearance = std::make_unique<TWatchAppearance>();
    std::unique_ptr<TWatchSettings> FWatchSettings = std::make_unique<TWatchSettings>();

private:
    void ApplyMask();
    // Writes the display without touching the text a cancel restores.
    void WriteDisplay(const String& Value);
    void ArrowKey(TMessage& M);
    void StepField(bool Up);
    void ChangeHour(Integer Value);
    void ChangeMinute(Integer Value);
    void ChangeSecond(Integer Value);
    void ChangeField(Integer Field, Integer Value);
    void WatchChange();
    void TimePickerChange();
    // The time the pop-up was left at: the clock's, unless it runs on its own (it then shows the
    // time of day, which nobody chose there): the inner picker's then, or the time as it was.
    TDateTime ChosenTime() const;
    void PrepareWatch();
    void PrepareTimePicker();
    // The four keys the clock takes unless Alt is held.
    static bool ClockKey(Word Key, TShiftState Shift);

    Integer m_animationFactor = 10;
    // The clock's height, with the inner picker's when it is shown.
    Integer m_panelHeight = 170;
    // What a cancelled close gives back: the display and the time at the opening.
    TDateTime m_openTime = 0;
    String m_openText;
};

// The time a display of the time picker stands for: a complete display (hours of one or two
// digits, then two-digit minutes and, with Seconds, two-digit seconds, joined by Separator;
// blanks read as 0) within one day. False for anything else.
bool ParseTimeDisplay(StringView Display, Char Separator, bool Seconds, TDateTime& Time);

// The time a text stands for as people write it: hours, minutes and optionally seconds of one or
// two digits each, joined by Separator (blanks around the whole allowed), within one day; or the
// same in 12-hour form, hours 1 to 12 followed by a designator ("9:05 PM" is 21:05).
bool ParseTimeText(StringView Text, Char Separator, TDateTime& Time);

}  // namespace gw
