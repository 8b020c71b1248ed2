// TFTransmitCAN: the table of CAN frames the gateway sends, stored in CAN_Send_Frames.xml.
#pragma once

#include "tables/can_frames_window.h"

namespace gw {

class TFTransmitCAN : public TCANFramesWindow {
public:
    explicit TFTransmitCAN(TComponent* AOwner);
    ~TFTransmitCAN() override;
    String ClassName() const override { return u"TFTransmitCAN"; }

    // The 17 header hints of real columns 1 to 17 (the hidden OnCMD's among them).
    const TStringList& Hint_TransmitCAN() const { return Hints(0); }

    TExtColumnGrid* ACG_CAN_Transmit = nullptr;

protected:
    TTableCheck Check_Tables() override;
    void Prepare_Show() override;
};

extern TFTransmitCAN* FTransmitCAN;

}  // namespace gw
