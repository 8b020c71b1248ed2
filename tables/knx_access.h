// TFKNXAccess: the KNX rules of the gateway's KNX side (source, destination, message fields and
// the place of their data in the internal array), stored in KNX_SetAccess.xml.
#pragma once

#include "tables/table_window.h"

namespace gw {

class TFKNXAccess : public TTableWindow {
public:
    explicit TFKNXAccess(TComponent* AOwner);
    ~TFKNXAccess() override;
    String ClassName() const override { return u"TFKNXAccess"; }

    // The 16 header hints of columns 1 to 16.
    const TStringList& Hint() const { return Hints(0); }
    // A row was copied from this window's grid since it was shown.
    bool Do_Copy_In_Write() const { return Copy_Flag(0); }
    // Moves columns 1 .. 16 of the rows below Num_Row one row up and empties the last row's.
    void Delete_Row(Integer Num_Row, TExtColumnGrid& SGA);

    TExtColumnGrid* ACG_KNX_in_Write = nullptr;
    // The internal data array's size in bytes; set at every showing.
    Integer Max_Num_Byte = 0;

protected:
    TTableCheck Check_Tables() override;
    void Prepare_Show() override;
};

extern TFKNXAccess* FKNXAccess;

}  // namespace gw
