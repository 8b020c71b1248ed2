// TFReceiveCAN: the table of CAN frames the gateway receives, stored in CAN_Rec_Frames.xml.
#pragma once

#include "tables/can_frames_window.h"

namespace gw {

class TFReceiveCAN : public TCANFramesWindow {
public:
    explicit TFReceiveCAN(TComponent* AOwner);
    ~TFReceiveCAN() override;
    String ClassName() const override { return u"TFReceiveCAN"; }

    // The 14 header hints of columns 1 to 14.
    const TStringList& Hint_ReceiveCAN() const { return Hints(0); }

    TExtColumnGrid* ACG_CAN_Receive = nullptr;

protected:
    TTableCheck Check_Tables() override;
};

extern TFReceiveCAN* FReceiveCAN;

}  // namespace gw
