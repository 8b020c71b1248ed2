// TCANopenWindow: what the three CANopen table windows share on the table-window frame: two
// grids on two pages (receive or read first), the data areas' sizes set at every showing, the
// first page shown at creation and at every showing.
#pragma once

#include "tables/table_window.h"

namespace gw {

// The column colours of the CANopen tables (red in the low byte).
inline constexpr TColor CANopen_Key_Color = TColor(0xFEFAE0);
inline constexpr TColor CANopen_Address_Color = TColor(0xF4D6FC);
inline constexpr TColor CANopen_Time_Color = TColor(0xA8FFA8);

class TCANopenWindow : public TTableWindow {
public:
    TCANopenWindow(TComponent* AOwner, const TTableWindowLook& Look);
    String ClassName() const override { return u"TCANopenWindow"; }

    // The sizes of the internal input and output data areas that bound the first and second
    // table's byte addresses; set at every showing.
    Integer PROFINET_NByte_IN = 0;
    Integer PROFINET_NByte_OUT = 0;

    TExtColumnGrid* sga = nullptr;
    TExtColumnGrid* sgb = nullptr;

protected:
    void Prepare_Show() override;
    void After_Show() override;
};

// The SDO client and server windows: a read and a write table on the pages TS_SDO_Read and
// TS_SDO_Write, under the names both windows give them.
class TSDOWindow : public TCANopenWindow {
public:
    TSDOWindow(TComponent* AOwner, const TTableWindowLook& Look);
    String ClassName() const override { return u"TSDOWindow"; }

    // The header hints of the read and of the write grid, entry k for column k + 1.
    const TStringList& Hint_SDO_Client_Read() const { return Hints(0); }
    const TStringList& Hint_SDO_Client_Write() const { return Hints(1); }
    bool Do_Copy_SDO_Read() const { return Copy_Flag(0); }
    bool Do_Copy_SDO_Write() const { return Copy_Flag(1); }

    TTabSheet* TS_SDO_Read = nullptr;
    TTabSheet* TS_SDO_Write = nullptr;
};

// A plain text column of a CANopen table.
TTableColumnLook CANopen_Column(Integer Header, Integer Width, TColor Color, Integer Hint);
// The On Change check box ("Y" or "N", empty while never touched).
TTableColumnLook CANopen_On_Change_Column(Integer Header, Integer Hint);
// Count address columns, headers and hints numbered on from the first.
void Add_CANopen_Addresses(std::vector<TTableColumnLook>& Columns, Integer Count, Integer First_Header, Integer Width,
                           Integer First_Hint);
// A CANopen grid: Rows data rows of 21 pixels, a click on column 0 selecting the row, on the
// page Sheet.
TTableGridLook CANopen_Grid_Look(StringView Name, Integer Rows, std::vector<TTableColumnLook> Columns,
                                 Integer Delete_Question, StringView Sheet, Integer Page_Caption);

}  // namespace gw
