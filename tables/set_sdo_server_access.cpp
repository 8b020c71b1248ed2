// The CANopen SDO server table window: its columns, texts and check. The write grid has the read
// grid's Enter, double click and row selection, and header hints from its own list.
#include "tables/set_sdo_server_access.h"

#include "core/canopen_files.h"
#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "tables/canopen_check.h"
#include "tables/grid_cell_table.h"

namespace gw {

TFSet_SDO_Server_Access* FSet_SDO_Server_Access = nullptr;

namespace {

// Both tables have the same columns, with texts of their own.
std::vector<TTableColumnLook> Object_Columns(Integer First_Header, Integer First_Hint)
{
    std::vector<TTableColumnLook> columns = {
        CANopen_Column(First_Header, 40, clWindow, 0),
        CANopen_Column(First_Header + 1, 65, CANopen_Key_Color, First_Hint),
        CANopen_Column(First_Header + 2, 61, CANopen_Key_Color, First_Hint + 1),
        CANopen_Column(First_Header + 3, 55, CANopen_Key_Color, First_Hint + 2),
    };
    Add_CANopen_Addresses(columns, 4, First_Header + 4, 80, First_Hint + 3);
    columns.push_back(CANopen_Column(First_Header + 8, 170, clWhite, First_Hint + 7));
    return columns;
}

const TTableWindowLook& SDO_Server_Look()
{
    static const TTableWindowLook look{
        .Name = u"FSet_SDO_Server_Access",
        .Client_Width = 749,
        .Caption = 2200,
        .Description = 2201,
        .Button_Captions = 2202,
        .Button_Hints = 2208,
        .File = &SDO_Server_CANopen_Layout(),
        .Path = &TProgramState::Path_SDO_Server_CANopen,
        .Grids = {CANopen_Grid_Look(u"sga", SDO_Server_Rows, Object_Columns(2216, 2234), 2265, u"TS_SDO_Read", 2214),
                  CANopen_Grid_Look(u"sgb", SDO_Server_Rows, Object_Columns(2225, 2242), 2265, u"TS_SDO_Write",
                                    2215)},
    };
    return look;
}

}  // namespace

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(TComponent* AOwner) : TSDOWindow(AOwner, SDO_Server_Look())
{
}

TFSet_SDO_Server_Access::~TFSet_SDO_Server_Access()
{
    if (FSet_SDO_Server_Access == this) FSet_SDO_Server_Access = nullptr;
}

TTableCheck TFSet_SDO_Server_Access::Check_Tables()
{
    return Check_SDO_Server_Tables(TGridCellTable(*sga), TGridCellTable(*sgb), ProgramState.SL_Lang,
                                   PROFINET_NByte_IN, PROFINET_NByte_OUT);
}

}  // namespace gw
