// TFSet_SDO_Client_Access: the SDO requests the gateway sends as a CANopen client, stored in
// SDO_Client_CANopen.xml.
#pragma once

#include "tables/canopen_window.h"

namespace gw {

class TFSet_SDO_Client_Access : public TSDOWindow {
public:
    explicit TFSet_SDO_Client_Access(TComponent* AOwner);
    ~TFSet_SDO_Client_Access() override;
    String ClassName() const override { return u"TFSet_SDO_Client_Access"; }


protected:
    TTableCheck Check_Tables() override;
};

extern TFSet_SDO_Client_Access* FSet_SDO_Client_Access;

}  // namespace gw
