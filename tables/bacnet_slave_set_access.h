// TFBACnetSlaveSetAccess: the BACnet objects the gateway offers as a BACnet slave, read and
// written by BACnet clients, on two pages, stored in BACnet_Slave_SetAccess.xml.
#pragma once

#include "tables/table_window.h"

namespace gw {

class TFBACnetSlaveSetAccess : public TTableWindow {
public:
    explicit TFBACnetSlaveSetAccess(TComponent* AOwner);
    ~TFBACnetSlaveSetAccess() override;
    String ClassName() const override { return u"TFBACnetSlaveSetAccess"; }

    // A row was copied from that grid since the window was shown.
    bool Do_Copy_Read() const { return Copy_Flag(0); }
    bool Do_Copy_Write() const { return Copy_Flag(1); }
    // The write grid's list change: a type chosen in Data Type sets that row's Length.
    void ACG_BACnet_in_WriteComboChange(Integer ACol, Integer ARow, const String& ASelection);
    // The write grid's edit ended: an edit of Data Type ending on the type it began with (Escape,
    // or that type chosen again) gives the row back the Length it had.
    void ACG_BACnet_in_WriteEditingDone();

    TTabSheet* TS_BACnet_in_Read = nullptr;
    TExtColumnGrid* ACG_BACnet_in_Read = nullptr;
    TTabSheet* TS_BACnet_in_Write = nullptr;
    TExtColumnGrid* ACG_BACnet_in_Write = nullptr;

    // ParGen.xml asks for long object names: 1000 objects, else 2000. Set at every showing.
    bool Desc_Lenght = false;
    // The exchange arrays' sizes in bytes, set at every showing.
    Integer NByte_IN = 0;
    Integer NByte_OUT = 0;

protected:
    TTableCheck Check_Tables() override;
    void Prepare_Show() override;
    String Rows_Beyond_Warning() const override;
    void After_Show() override;
    void DblClickCell(Integer Page, Integer ARow, Integer ACol) override;

private:
    // The row whose Length the list's browsing changed, with its type and Length from before the
    // edit; no row while none did.
    struct TLengthBefore {
        Integer Row = -1;
        String Type;
        String Length;
    };

    void Read_Name_Length();
    // The chooser on an Eng. Unit cell, by its calling protocol.
    void Choose_Unit(TExtColumnGrid* Grid, Integer ARow);

    TLengthBefore Length_Before;
};

extern TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess;

// The Length the write table gives a type chosen in its list (compared in upper case); empty
// for a type that sets none.
String BACnet_Write_Length(const String& Selection);

}  // namespace gw
