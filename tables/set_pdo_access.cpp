// The CANopen PDO table window: its columns, texts and check.
#include "tables/set_pdo_access.h"

#include "core/canopen_files.h"
#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "tables/canopen_check.h"
#include "tables/grid_cell_table.h"

namespace gw {

TFSet_PDO_Access* FSet_PDO_Access = nullptr;

namespace {

// The columns both directions begin with: N, COB-ID, Dimension and the eight addresses.
std::vector<TTableColumnLook> PDO_Columns(Integer First_Header, Integer First_Hint)
{
    // Column 0 has no hint (0), so hints run one step behind headers: the second column takes
    // First_Header + 1 but First_Hint itself.
    std::vector<TTableColumnLook> columns = {
        CANopen_Column(First_Header, 40, clWindow, 0),
        CANopen_Column(First_Header + 1, 65, CANopen_Key_Color, First_Hint),
        CANopen_Column(First_Header + 2, 65, CANopen_Key_Color, First_Hint + 1),
    };
    // For receive (2016, 2043) the eight addresses use headers 2019 to 2026 and hints 2045 to
    // 2052, so the caller goes on at 2027 and 2053. A change in the number of addresses would
    // shift both.
    Add_CANopen_Addresses(columns, 8, First_Header + 3, 45, First_Hint + 2);
    return columns;
}

std::vector<TTableColumnLook> Receive_Columns()
{
    std::vector<TTableColumnLook> columns = PDO_Columns(2016, 2043);
    columns.push_back(CANopen_Column(2027, 65, CANopen_Time_Color, 2053));
    columns.push_back(CANopen_Column(2028, 173, clWhite, 2054));
    return columns;
}

std::vector<TTableColumnLook> Transmit_Columns()
{
    std::vector<TTableColumnLook> columns = PDO_Columns(2029, 2055);
    columns.push_back(CANopen_Column(2040, 65, CANopen_Time_Color, 2065));
    // Only the transmit table has this column; it takes place 12 and moves the last column to 13,
    // where the receive table ends at 12.
    columns.push_back(CANopen_On_Change_Column(2041, 2066));
    columns.push_back(CANopen_Column(2042, 105, clWhite, 2067));
    return columns;
}

const TTableWindowLook& PDO_Look()
{
    // The order of Grids sets the page index: receive is 0 and transmit 1, which Sheet, Hints and
    // Copy_Flag rely on in this class.
    static const TTableWindowLook look{
        .Name = u"FSet_PDO_Access",
        .Client_Width = 798,
        .Caption = 2000,
        .Description = 2001,
        .Button_Captions = 2002,
        .Button_Hints = 2008,
        .File = &PDO_CANopen_Layout(),
        .Path = &TProgramState::Path_PDO_CANopen,
        .Grids = {CANopen_Grid_Look(u"sga", PDO_Rows, Receive_Columns(), 2091, u"TS_Receive_PDO", 2014),
                  CANopen_Grid_Look(u"sgb", PDO_Rows, Transmit_Columns(), 2091, u"TS_Transmit_PDO", 2015)},
    };
    return look;
}

}  // namespace

TFSet_PDO_Access::TFSet_PDO_Access(TComponent* AOwner) : TCANopenWindow(AOwner, PDO_Look())
{
    TS_Receive_PDO = Sheet(0);
    TS_Transmit_PDO = Sheet(1);
}

TFSet_PDO_Access::~TFSet_PDO_Access()
{
    // The guard keeps the global intact when it refers to a different instance of the window.
    if (FSet_PDO_Access == this) FSet_PDO_Access = nullptr;
}

TTableCheck TFSet_PDO_Access::Check_Tables()
{
    // Receive goes first, then transmit, in step with the IN and OUT byte limits that follow;
    // swapping either pair would test a table against the wrong columns or limit.
    return Check_PDO_Tables(TGridCellTable(*sga), TGridCellTable(*sgb), ProgramState.SL_Lang, PROFINET_NByte_IN,
                            PROFINET_NByte_OUT);
}

}  // namespace gw
