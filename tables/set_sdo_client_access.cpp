// The CANopen SDO client table window: its columns, texts and check.
#include "tables/set_sdo_client_access.h"

#include "core/canopen_files.h"
#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "tables/canopen_check.h"
#include "tables/grid_cell_table.h"

namespace gw {

// Describes a CANopen window as constant data: a read grid and a write grid whose columns are put
// together from consecutive text numbers. The constructor hands that description to TSDOWindow,
// and the window's check wraps the two grids as cell tables and passes them, read first, to the
// shared SDO client check.
TFSet_SDO_Client_Access* FSet_SDO_Client_Access = nullptr;

namespace {

// N, ID Device, Index, SubIndex, N Byte and Poll Time: both tables begin with them.
std::vector<TTableColumnLook> Request_Columns(Integer First_Header, Integer First_Hint)
{
    // The first column has no hint, so hint numbers run one behind the headers: with 2116 and 2139
    // the sixth column gets header 2121 and hint 2143.
    return {
        CANopen_Column(First_Header, 40, clWindow, 0),
        CANopen_Column(First_Header + 1, 60, CANopen_Key_Color, First_Hint),
        CANopen_Column(First_Header + 2, 55, CANopen_Key_Color, First_Hint + 1),
        CANopen_Column(First_Header + 3, 60, CANopen_Key_Color, First_Hint + 2),
        CANopen_Column(First_Header + 4, 45, CANopen_Key_Color, First_Hint + 3),
        CANopen_Column(First_Header + 5, 60, CANopen_Time_Color, First_Hint + 4),
    };
}

std::vector<TTableColumnLook> Read_Columns()
{
    std::vector<TTableColumnLook> columns = Request_Columns(2116, 2139);
    Add_CANopen_Addresses(columns, 4, 2122, 70, 2144);
    columns.push_back(CANopen_Column(2126, 163, clWhite, 2148));
    return columns;
}

std::vector<TTableColumnLook> Write_Columns()
{
    std::vector<TTableColumnLook> columns = Request_Columns(2127, 2149);
    // This extra column precedes the addresses, so they start at index 7 here and at index 6 in
    // the read grid.
    columns.push_back(CANopen_On_Change_Column(2133, 2154));
    Add_CANopen_Addresses(columns, 4, 2134, 70, 2155);
    columns.push_back(CANopen_Column(2138, 95, clWhite, 2159));
    return columns;
}

const TTableWindowLook& SDO_Client_Look()
{
    // Built at the first call and kept until the program ends, so the reference given to the base
    // class stays valid.
    static const TTableWindowLook look{
        .Name = u"FSet_SDO_Client_Access",
        .Client_Width = 798,
        .Caption = 2100,
        .Description = 2101,
        .Button_Captions = 2102,
        .Button_Hints = 2108,
        .File = &SDO_Client_CANopen_Layout(),
        .Path = &TProgramState::Path_SDO_Client_CANopen,
        .Grids = {CANopen_Grid_Look(u"sga", SDO_Client_Rows, Read_Columns(), 2179, u"TS_SDO_Read", 2114),
                  CANopen_Grid_Look(u"sgb", SDO_Client_Rows, Write_Columns(), 2179, u"TS_SDO_Write", 2115)},
    };
    return look;
}

}  // namespace

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(TComponent* AOwner) : TSDOWindow(AOwner, SDO_Client_Look())
{
}

TFSet_SDO_Client_Access::~TFSet_SDO_Client_Access()
{
    // Only the window the global points to may clear it; destroying another instance leaves it
    // alone.
    if (FSet_SDO_Client_Access == this) FSet_SDO_Client_Access = nullptr;
}

TTableCheck TFSet_SDO_Client_Access::Check_Tables()
{
    return Check_SDO_Client_Tables(TGridCellTable(*sga), TGridCellTable(*sgb), ProgramState.SL_Lang,
                                   PROFINET_NByte_IN, PROFINET_NByte_OUT);
}

}  // namespace gw
