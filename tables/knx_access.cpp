// The KNX rule table window: its columns, texts, Position list and check.
#include "tables/knx_access.h"

#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "platform/runtime/convert.h"
#include "tables/grid_cell_table.h"
#include "tables/knx_access_check.h"
#include "tables/knx_access_file.h"
#include "tables/table_operations.h"

#include <utility>

namespace gw {

// Describes the KNX rule table as data for TTableWindow, deriving each rule column's text numbers
// from its column number. The Position list is not part of that description: Prepare_Show fills it
// from Max_Num_Byte, the same limit Check_Tables passes to Check_KNX_Access, so the choices
// offered and the range accepted agree.
TFKNXAccess* FKNXAccess = nullptr;

namespace {

constexpr TColor Address_Col_Color = TColor(0xFEFAE0);
constexpr TColor Trigger_Col_Color = TColor(0xB0D8FF);
constexpr TColor Place_Col_Color = TColor(0xF4D6FC);
constexpr Integer First_Header = 1714;
constexpr Integer Delete_Question = 1760;
// Text 1739 belongs to no column: the hints of columns 9 .. 16 start after it.
constexpr Integer First_Hint = 1731;
constexpr Integer Unused_Hint = 1739;

TTableColumnLook Column(Integer Col, Integer Width, TColor Color, TEditorType Editor = edNormal,
                        std::vector<String> Items = {})
{
    // Column 8 gets hint 1738; column 9 would get 1739 and moves to 1740, and column 16 ends at
    // 1747. Headers need no such step: they run without a gap from 1715 to 1730 for columns 1 to
    // 16.
    const Integer hint = First_Hint + Col - 1;
    return {.Header = First_Header + Col,
            .Width = Width,
            .Color = Color,
            .Hint = hint >= Unused_Hint ? hint + 1 : hint,
            .Editor = Editor,
            .Items = std::move(Items),
            .Centred = Editor == edDataCheckBox};
}

std::vector<TTableColumnLook> KNX_Columns()
{
    // Column 0 is written out because Column(0) would give it hint 1730, the header text of column
    // 16. Column uses its number for the texts alone, so the order of this list must follow the kc
    // values by which the rest of the code addresses the cells. kcPosition has no items until
    // Prepare_Show runs.
    return {
        {.Header = First_Header, .Width = 40},
        Column(kcEnable, 50, Trigger_Col_Color, edDataCheckBox),
        Column(kcSource, 80, Address_Col_Color),
        Column(kcDest, 80, Address_Col_Color),
        Column(kcAPCI, 64, Address_Col_Color, edComboEdit, KNX_APCI_Items()),
        Column(kcPriority, 64, Address_Col_Color, edComboList, KNX_Priorities()),
        Column(kcFormat, 120, Address_Col_Color, edComboList, KNX_Formats()),
        Column(kcExtended, 60, Trigger_Col_Color, edDataCheckBox),
        Column(kcReTest, 50, Trigger_Col_Color, edDataCheckBox),
        Column(kcOnCMD, 50, Trigger_Col_Color, edDataCheckBox),
        Column(kcOnChange, 66, Trigger_Col_Color, edDataCheckBox),
        Column(kcOnTimer, 56, Trigger_Col_Color, edDataCheckBox),
        Column(kcPollTime, 64, Trigger_Col_Color),
        Column(kcPosition, 60, Place_Col_Color, edComboList),
        Column(kcBitMode, 60, Place_Col_Color, edComboList, KNX_Bit_Modes()),
        Column(kcLength, 56, Place_Col_Color),
        Column(kcMnemonic, 96, clWhite),
    };
}

const TTableWindowLook& KNX_Look()
{
    static const TTableWindowLook look{
        .Name = u"FKNXAccess",
        .Client_Width = 1141,
        .Caption = 1700,
        .Description = 1701,
        .Button_Captions = 1702,
        .Button_Hints = 1708,
        .File = &KNX_Access_Layout(),
        .Path = &TProgramState::Path_KNX_SetAccess,
        .Grids = {{.Name = u"ACG_KNX_in_Write",
                   .Rows = KNX_Rows,
                   .Columns = KNX_Columns(),
                   .Delete_Question = Delete_Question,
                   .Enable_Y = true,
                   .Row_Select = true}},
    };
    return look;
}

}  // namespace

TFKNXAccess::TFKNXAccess(TComponent* AOwner) : TTableWindow(AOwner, KNX_Look()) { ACG_KNX_in_Write = Grid(0); }

TFKNXAccess::~TFKNXAccess()
{
    // Clears the global pointer just when it refers to this window, so destroying another instance
    // leaves it valid.
    if (FKNXAccess == this) FKNXAccess = nullptr;
}

void TFKNXAccess::Delete_Row(Integer Num_Row, TExtColumnGrid& SGA) { Grid_Del_Row(SGA, Num_Row); }

void TFKNXAccess::Prepare_Show()
{
    Max_Num_Byte = KNX_Max_Num_Byte;
    TStrings& positions = *ACG_KNX_in_Write->Columns()->Items(kcPosition)->ComboItems();
    // Without this, each further showing would append the same numbers again.
    positions.Clear();
    // Positions count from 0, so a size of 4 would offer "0" to "3". The check also adds the
    // data's length: position 3 with 2 bytes would need 5 and be refused.
    for (Integer p = 0; p < Max_Num_Byte; ++p) positions.Add(IntToStr(p));
}

TTableCheck TFKNXAccess::Check_Tables()
{
    return Check_KNX_Access(TGridCellTable(*ACG_KNX_in_Write), ProgramState.SL_Lang, Max_Num_Byte);
}

}  // namespace gw
