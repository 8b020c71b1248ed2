// The CAN receive frame table window: its columns, texts and check.
#include "tables/receive_can.h"

#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "tables/can_frames_check.h"
#include "tables/can_frames_file.h"
#include "tables/grid_cell_table.h"

namespace gw {

TFReceiveCAN* FReceiveCAN = nullptr;

namespace {

std::vector<TTableColumnLook> Receive_Columns()
{
    std::vector<TTableColumnLook> columns = CAN_Frame_Columns(1408, 1429);
    // Text 1433 belongs to no column of this window.
    columns.push_back({.Header = 1413, .Width = 75, .Color = CAN_Time_Color, .Hint = 1434});
    // Both text runs advance one per byte column: eight bytes take headers 1414 to 1421 and hints
    // 1435 to 1442, which leaves 1422 and 1443 for the last column.
    Add_CAN_Byte_Columns(columns, 1414, 1435);
    columns.push_back({.Header = 1422, .Width = 185, .Hint = 1443});
    return columns;
}

const TTableWindowLook& Receive_Look()
{
    // Built on the first call and kept for the program's life, so the reference handed to the base
    // constructor stays valid.
    static const TTableWindowLook look{
        .Name = u"FReceiveCAN",
        .Client_Width = 1010,
        .Caption = 1400,
        .Description = 1401,
        .Button_Captions = 1402,
        .Button_Hints = 1423,
        .File = &Receive_CAN_Layout(),
        .Path = &TProgramState::Path_CAN_Rec_Frames,
        .Grids = {CAN_Grid_Look(u"ACG_CAN_Receive", Receive_Columns(), 1458)},
    };
    return look;
}

}  // namespace

TFReceiveCAN::TFReceiveCAN(TComponent* AOwner) : TCANFramesWindow(AOwner, Receive_Look(), rcByte1)
{
    ACG_CAN_Receive = Grid(0);
}

TFReceiveCAN::~TFReceiveCAN()
{
    // Clears the global only if it points at this window; destroying another instance must not
    // drop a pointer still in use.
    if (FReceiveCAN == this) FReceiveCAN = nullptr;
}

TTableCheck TFReceiveCAN::Check_Tables()
{
    // The temporary adapter wraps the live grid and lasts until the call returns, so the check
    // sees the cells as they stand now.
    return Check_Receive_CAN(TGridCellTable(*ACG_CAN_Receive), ProgramState.SL_Lang, MAX_Byte);
}

}  // namespace gw
