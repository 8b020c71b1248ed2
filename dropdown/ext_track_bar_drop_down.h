// TExtTrackBarDropDown: a drop-down that edits an integer with a track bar in its pop-up, by the
// Up and Down keys, and by dragging the mouse over the closed edit.
#pragma once

#include "dropdown/ext_drop_down.h"
#include "platform/controls/track_bar.h"

namespace gw {

// The value is Position, kept here so that it lives while the pop-up is closed; the edit shows it
// as a decimal number whenever it is set, by the program, a key, a drag or the track bar.
class TExtTrackBarDropDown : public TExtCustomDropDown {
public:
    explicit TExtTrackBarDropDown(TComponent* AOwner);
    String ClassName() const override { return u"TExtTrackBarDropDown"; }

    // Min, Max and Position take back the value the track bar accepted (its own range rules).
    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    // A number typed with the editor on moves Position within the range at once; the edit keeps
    // it as typed until this writes Position back (on leaving the edit or opening the pop-up).
    void SettleTypedValue();
    // The track bar's page step, and the pixels per step of a drag over the edit (0: no steps).
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer Value);
    // The track bar's tick frequency, and the step of the Up and Down keys.
    Integer Frequency() const { return FFrequency; }
    void SetFrequency(Integer Value);
    TTrackBar* TrackBar() const { return FTrackBar; }

    // The user moved the track bar.
    TNotifyEvent OnTrackChange;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void Change() override;
    void DoExit() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void TrackBarChange(TObject* Sender);

private:
    void KeyDownMessage(TMessage& M);
    // Writes the position into the edit unless it shows it already.
    void ShowPosition();
    // Position and the track bar take Value (clamped by the bar), the edit left as it is.
    void MovePosition(Integer Value);

    Integer FMin = 0;
    Integer FMax = 10;
    Integer FPosition = 0;
    Integer FPageSize = 2;
    Integer FFrequency = 1;
    TTrackBar* FTrackBar = nullptr;  // owned (component owner)
    bool FMouseDraging = false;
    Integer FMouseX = 0;
    // The position when the pop-up opened: what a cancelled close returns to.
    Integer m_openPosition = 0;
};

}  // namespace gw
