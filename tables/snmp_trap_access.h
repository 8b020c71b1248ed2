// TFSNMP_Trap_Access: the objects the gateway's SNMP agent publishes, read by the manager (and
// raising traps) on one page, written by it on the other, stored in SNMP_Trap.xml.
#pragma once

#include "tables/table_window.h"

namespace gw {

class TFSNMP_Trap_Access : public TTableWindow {
public:
    explicit TFSNMP_Trap_Access(TComponent* AOwner);
    ~TFSNMP_Trap_Access() override;
    String ClassName() const override { return u"TFSNMP_Trap_Access"; }

    // The header hints of the read grid's columns 1 .. 14 and the write grid's 1 .. 9.
    const TStringList& Hint_SNMP_Read() const { return Hints(0); }
    const TStringList& Hint_SNMP_Write() const { return Hints(1); }
    // A row was copied from that grid since the window was shown.
    bool Do_Copy_In_Read() const { return Copy_Flag(0); }
    bool Do_Copy_In_Write() const { return Copy_Flag(1); }
    // Numbers column 0 of app_SGA: each enabled row its place among the enabled rows; a disabled
    // row, and a row without a Community Name above the last object, none (so that the numbers
    // are the MIB's). The empty rows below the last object are numbered on.
    void Index_Row_Build(TExtColumnGrid* app_SGA);
    // True when str is not acceptable as a Community Name (Check_Type 0) or a Description (1).
    bool Check_Error_CommName_Desc(StringView str, Integer Check_Type) const;

    TTabSheet* TS_SNMP_Read = nullptr;
    TExtColumnGrid* ACG_SNMP_Read = nullptr;
    TTabSheet* TS_SNMP_Write = nullptr;
    TExtColumnGrid* ACG_SNMP_Write = nullptr;
    // The exchange areas' sizes in bytes, which give the Position lists; set at every showing.
    Integer NByte_IN = 0;
    Integer NByte_OUT = 0;
    // The Descriptions the last check collected, read table first.
    TStringList SL_Check_Desc;

protected:
    TTableCheck Check_Tables() override;
    void Prepare_Show() override;
    void After_Show() override;

private:
    void ACG_SNMP_ReadCheckBoxClick(TExtColumnGrid* Grid, Integer ACol);
};

extern TFSNMP_Trap_Access* FSNMP_Trap_Access;

}  // namespace gw
