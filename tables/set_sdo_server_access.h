// TFSet_SDO_Server_Access: the objects the gateway offers as a CANopen SDO server, stored in
// SDO_Server_CANopen.xml and turned into the EDS file's manufacturer objects.
#pragma once

#include "tables/canopen_window.h"

namespace gw {

class TFSet_SDO_Server_Access : public TSDOWindow {
public:
    explicit TFSet_SDO_Server_Access(TComponent* AOwner);
    ~TFSet_SDO_Server_Access() override;
    String ClassName() const override { return u"TFSet_SDO_Server_Access"; }


protected:
    TTableCheck Check_Tables() override;
};

extern TFSet_SDO_Server_Access* FSet_SDO_Server_Access;

}  // namespace gw
