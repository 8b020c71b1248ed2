// TFSet_PDO_Access: the CANopen PDOs the gateway receives and transmits, stored in PDO_CANopen.xml.
#pragma once

#include "tables/canopen_window.h"

namespace gw {

class TFSet_PDO_Access : public TCANopenWindow {
public:
    explicit TFSet_PDO_Access(TComponent* AOwner);
    ~TFSet_PDO_Access() override;
    String ClassName() const override { return u"TFSet_PDO_Access"; }

    // The header hints of columns 1 .. 12 (receive) and 1 .. 13 (transmit).
    const TStringList& Hint_PDO_Receive() const { return Hints(0); }
    const TStringList& Hint_PDO_Transmit() const { return Hints(1); }
    // A row was copied from that grid since the window was shown.
    bool Do_Copy_Receive_PDO() const { return Copy_Flag(0); }
    bool Do_Copy_Transmit_PDO() const { return Copy_Flag(1); }

    TTabSheet* TS_Receive_PDO = nullptr;
    TTabSheet* TS_Transmit_PDO = nullptr;

protected:
    TTableCheck Check_Tables() override;
};

extern TFSet_PDO_Access* FSet_PDO_Access;

}  // namespace gw
