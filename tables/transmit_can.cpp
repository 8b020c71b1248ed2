// The CAN transmit frame table window: its columns, texts and check.
#include "tables/transmit_can.h"

#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "tables/can_frames_check.h"
#include "tables/can_frames_file.h"
#include "tables/grid_cell_table.h"

namespace gw {

// Describes the CAN transmit table as data and leaves the window's building to TCANFramesWindow.
// Transmit_Columns lists the columns in grid order, Transmit_Look joins them with the texts, file
// layout and path, and the constructor passes that look to the base. The class itself adds the
// header hints on showing and a check run on the grid's cells.
TFTransmitCAN* FTransmitCAN = nullptr;

namespace {

// The send switches: check boxes, centred, but the command flag, which is hidden.
TTableColumnLook Send_Switch(Integer Header, Integer Width, Integer Hint, bool Hidden = false)
{
    return {.Header = Header,
            .Width = Width,
            .Color = CAN_Time_Color,
            .Hint = Hint,
            .Editor = edDataCheckBox,
            .Centred = !Hidden,
            .Hidden = Hidden};
}

std::vector<TTableColumnLook> Transmit_Columns()
{
    std::vector<TTableColumnLook> columns = CAN_Frame_Columns(1308, 1331);
    columns.push_back(Send_Switch(1313, 65, 1335));
    // Though hidden, this column keeps its place in the order: without it the later columns, data
    // bytes included, would move one to the left.
    columns.push_back(Send_Switch(1362, 50, 1363, true));
    columns.push_back(Send_Switch(1314, 55, 1336));
    columns.push_back({.Header = 1315, .Width = 70, .Color = CAN_Time_Color, .Hint = 1337});
    // The id runs leave room for eight bytes: captions 1316 to 1323, hints 1338 to 1345.
    Add_CAN_Byte_Columns(columns, 1316, 1338);
    columns.push_back({.Header = 1324, .Width = 110, .Hint = 1346});
    return columns;
}

const TTableWindowLook& Transmit_Look()
{
    // Static because callers keep a reference; Path is a member pointer, so no path value is fixed
    // here.
    static const TTableWindowLook look{
        .Name = u"FTransmitCAN",
        .Client_Width = 1100,
        .Caption = 1300,
        .Description = 1301,
        .Button_Captions = 1302,
        .Button_Hints = 1325,
        .File = &Transmit_CAN_Layout(),
        .Path = &TProgramState::Path_CAN_Send_Frames,
        .Grids = {CAN_Grid_Look(u"ACG_CAN_Transmit", Transmit_Columns(), 1361)},
    };
    return look;
}

}  // namespace

TFTransmitCAN::TFTransmitCAN(TComponent* AOwner) : TCANFramesWindow(AOwner, Transmit_Look(), tcByte1)
{
    ACG_CAN_Transmit = Grid(0);
}

TFTransmitCAN::~TFTransmitCAN()
{
    if (FTransmitCAN == this) FTransmitCAN = nullptr;
}

void TFTransmitCAN::Prepare_Show()
{
    TCANFramesWindow::Prepare_Show();
    Fill_Hints(0);
}

TTableCheck TFTransmitCAN::Check_Tables()
{
    return Check_Transmit_CAN(TGridCellTable(*ACG_CAN_Transmit), ProgramState.SL_Lang, MAX_Byte);
}

}  // namespace gw
