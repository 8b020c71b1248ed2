// The twin CAN frame windows' shared behaviour.
#include "tables/can_frames_window.h"

#include "grid/model/ext_column_grid.h"
#include "platform/runtime/convert.h"
#include "tables/can_frames_check.h"
#include "tables/can_frames_file.h"

#include <utility>

namespace gw {

namespace {

// Supplies the column and grid looks both CAN frame windows are built from, and refills their byte
// lists at each showing. The looks leave the byte lists empty; Prepare_Show finds those columns by
// index and fills them. The First_Byte_Col given to the constructor must therefore be the grid
// column where the eight byte columns begin.
constexpr Integer Byte_Col_Width = 48;
constexpr TColor Byte_Col_Color = TColor(0xF4D6FC);
constexpr TColor Frame_Col_Color = TColor(0xFEFAE0);
constexpr TColor Enable_Col_Color = TColor(0xB0D8FF);

}  // namespace

std::vector<TTableColumnLook> CAN_Frame_Columns(Integer First_Header, Integer First_Hint)
{
    const std::vector<String> types = {String(CAN_Type_11_Bits), String(CAN_Type_29_Bits)};
    // The order must match TCANColumn, since the checks read cells by those numbers. The row
    // number column has no hint, so hints run one behind headers: CobID takes First_Header + 2 but
    // First_Hint + 1.
    return {
        {.Header = First_Header, .Width = 40},
        {.Header = First_Header + 1,
         .Width = 50,
         .Color = Enable_Col_Color,
         .Hint = First_Hint,
         .Editor = edDataCheckBox,
         .Centred = true},
        {.Header = First_Header + 2, .Width = 90, .Color = Frame_Col_Color, .Hint = First_Hint + 1},
        {.Header = First_Header + 3,
         .Width = 90,
         .Color = Frame_Col_Color,
         .Hint = First_Hint + 2,
         .Editor = edComboList,
         .Items = types},
        {.Header = First_Header + 4, .Width = 70, .Color = Frame_Col_Color, .Hint = First_Hint + 3},
    };
}

TTableGridLook CAN_Grid_Look(StringView Name, std::vector<TTableColumnLook> Columns, Integer Delete_Question)
{
    return {.Name = Name,
            .Rows = CAN_Frame_Rows,
            .Columns = std::move(Columns),
            .Delete_Question = Delete_Question,
            .Enable_Y = true,
            .Row_Height = 22,
            .Active_Cell_Color = TColor(0xEACAB6)};
}

void Add_CAN_Byte_Columns(std::vector<TTableColumnLook>& Columns, Integer First_Header, Integer First_Hint)
{
    // The columns go on the end, so the caller must already have added all that stand before
    // Byte1. For receive these are the five shared columns and TimeOut, which puts Byte1 at column
    // 6.
    for (Integer k = 0; k < 8; ++k)
        Columns.push_back({.Header = First_Header + k,
                           .Width = Byte_Col_Width,
                           .Color = Byte_Col_Color,
                           .Hint = First_Hint + k,
                           .Editor = edComboList});
}

TCANFramesWindow::TCANFramesWindow(TComponent* AOwner, const TTableWindowLook& Look, Integer First_Byte_Col)
    : TTableWindow(AOwner, Look), m_firstByteCol(First_Byte_Col)
{
}

void TCANFramesWindow::Prepare_Show()
{
    // Set before the list is built, because it bounds the loop below.
    MAX_Byte = CAN_Max_Byte;
    // "None", then every position: the same list in each byte column.
    TStringList positions;
    positions.Add(String(CAN_Byte_None));
    // With 1500 positions the list has 1501 entries, "None" and then "0" to "1499", the same range
    // the check accepts by default.
    for (Integer p = 0; p < MAX_Byte; ++p) positions.Add(IntToStr(p));
    TExtColumnGrid* grid = Grid(0);
    for (Integer k = 0; k < 8; ++k) grid->Columns()->Items(m_firstByteCol + k)->ComboItems()->Assign(&positions);
}

}  // namespace gw
