// The SNMP object tables window: its columns, texts, Position lists, numbering and check.
#include "tables/snmp_trap_access.h"

#include "core/program_state.h"
#include "core/snmp_trap_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/controls/page_control.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "tables/grid_cell_table.h"
#include "tables/snmp_trap_check.h"

#include <utility>

namespace gw {

// Describes a window with a read grid and a write grid of SNMP objects as constant data, which the
// constructor hands to TTableWindow before picking up the grids and sheets. Prepare_Show sets the
// area sizes and fills the Position lists from them, and After_Show numbers the rows; a click on
// an Enable box numbers that grid again. The check uses the same sizes, so Prepare_Show must have
// run first: they start at 0, and with 0 no Position would pass.
TFSNMP_Trap_Access* FSNMP_Trap_Access = nullptr;

namespace {

// Community names and descriptions are at most 15 characters long.
constexpr Integer Name_Length = 15;

constexpr TColor Enable_Color = TColor(0xB0D8FF);
constexpr TColor Name_Color = TColor(0xFEFAE0);
// Used in the read grid only, for three check boxes and the cell after them (headers 1220 to
// 1223).
constexpr TColor Trigger_Color = TColor(0xA8FFA8);
constexpr TColor Place_Color = TColor(0xF4D6FC);
constexpr TColor Size_Color = TColor(0xA8FFFF);
constexpr TColor Description_Color = TColor(0xFFD5D5);
constexpr TColor IP_Color = TColor(0xE4E4C9);

const std::vector<String> Community_Items = {u"Copper", u"Lantern"};
// The check compares this text upper-cased: "Int" has its size counted in bits, "String" in bytes.
const std::vector<String> Type_Items = {u"Int", u"String"};
const std::vector<String> Conversion_Items = {u"None",       u"Float",       u"Float * 10",
                                              u"Float * 100", u"Float / 10", u"Float / 100"};

std::vector<String> Bit_Items()
{
    // "0" to "7", the same range the check accepts for a Start Bit.
    std::vector<String> bits;
    for (Integer b = 0; b < 8; ++b) bits.push_back(IntToStr(b));
    return bits;
}

TTableColumnLook Check_Box(Integer Header, Integer Width, TColor Color, Integer Hint)
{
    return {.Header = Header, .Width = Width, .Color = Color, .Hint = Hint, .Editor = edDataCheckBox, .Centred = true};
}

TTableColumnLook Community(Integer Header, Integer Hint)
{
    return {.Header = Header,
            .Width = 130,
            .Color = Name_Color,
            .Hint = Hint,
            .Editor = edComboEdit,
            .Items = Community_Items,
            .Edit_Length = Name_Length};
}

TTableColumnLook Type(Integer Header, Integer Hint)
{
    return {.Header = Header, .Width = 60, .Color = Name_Color, .Hint = Hint, .Editor = edComboList, .Items = Type_Items};
}

TTableColumnLook Position(Integer Header, Integer Hint)
{
    // No items are given here because the list depends on the area's size; Fill_Positions supplies
    // them at each showing.
    return {.Header = Header, .Width = 60, .Color = Place_Color, .Hint = Hint, .Editor = edComboList};
}

TTableColumnLook Start_Bit(Integer Header, Integer Hint)
{
    return {.Header = Header, .Width = 60, .Color = Place_Color, .Hint = Hint, .Editor = edComboList, .Items = Bit_Items()};
}

TTableColumnLook Num_Bits(Integer Header, Integer Hint)
{
    // The size is typed freely, so its range is left to the check: 1 to 64 bits for an integer, 1
    // to 16 bytes for a string.
    return {.Header = Header, .Width = 95, .Color = Size_Color, .Hint = Hint};
}

TTableColumnLook Description(Integer Header, Integer Hint)
{
    return {.Header = Header, .Width = 130, .Color = Description_Color, .Hint = Hint, .Edit_Length = Name_Length};
}

TTableColumnLook Conversion(Integer Header, Integer Hint)
{
    return {.Header = Header,
            .Width = 100,
            .Color = Enable_Color,
            .Hint = Hint,
            .Editor = edComboList,
            .Items = Conversion_Items};
}

std::vector<TTableColumnLook> Read_Columns()
{
    // The order here fixes the column indices that the sr constants must match. Text numbers do
    // not follow it throughout: Conversion, at index 13, has header 1281 between 1228 and 1229.
    return {
        {.Header = 1216, .Width = 40},
        Check_Box(1217, 50, Enable_Color, 1239),
        Community(1218, 1240),
        Type(1219, 1241),
        Check_Box(1220, 75, Trigger_Color, 1242),
        Check_Box(1221, 50, Trigger_Color, 1243),
        Check_Box(1222, 60, Trigger_Color, 1244),
        {.Header = 1223, .Width = 65, .Color = Trigger_Color, .Hint = 1245},
        Position(1224, 1246),
        Start_Bit(1225, 1247),
        Num_Bits(1226, 1248),
        Description(1227, 1249),
        {.Header = 1228, .Width = 120, .Color = IP_Color, .Hint = 1250},
        Conversion(1281, 1283),
        {.Header = 1229, .Width = 130, .Color = clWhite, .Hint = 1251},
    };
}

std::vector<TTableColumnLook> Write_Columns()
{
    // Without the trigger columns, Position moves from index 8 to 4, hence separate sw constants.
    // Enable stays at index 1 in both grids, and the numbering relies on that.
    return {
        {.Header = 1230, .Width = 40},
        Check_Box(1231, 50, Enable_Color, 1252),
        Community(1232, 1253),
        Type(1233, 1254),
        Position(1234, 1255),
        Start_Bit(1235, 1256),
        Num_Bits(1236, 1257),
        Description(1237, 1258),
        Conversion(1282, 1284),
        {.Header = 1238, .Width = 500, .Color = clWhite, .Hint = 1259},
    };
}

TTableGridLook SNMP_Grid(StringView Name, StringView Sheet, Integer Caption, std::vector<TTableColumnLook> Columns)
{
    return {.Name = Name,
            .Rows = SNMP_Rows,
            .Columns = std::move(Columns),
            .Delete_Question = 1275,
            .Enable_Y = true,
            .Sheet = Sheet,
            .Page_Caption = Caption};
}

const TTableWindowLook& SNMP_Look()
{
    // The read grid must stay first: the constructor, the hint and copy accessors and the file
    // layout's tables all use 0 for read and 1 for write.
    static const TTableWindowLook look{
        .Name = u"FSNMP_Trap_Access",
        .Client_Width = 1256,
        .Caption = 1200,
        .Description = 1201,
        .Button_Captions = 1202,
        .Button_Hints = 1210,
        .File = &SNMP_Trap_Layout(),
        .Path = &TProgramState::Path_SNMP_Trap,
        .Grids = {SNMP_Grid(u"ACG_SNMP_Read", u"TS_SNMP_Read", 1208, Read_Columns()),
                  SNMP_Grid(u"ACG_SNMP_Write", u"TS_SNMP_Write", 1209, Write_Columns())},
    };
    return look;
}

void Fill_Positions(TExtColumnGrid* Grid, Integer Col, Integer Bytes)
{
    TStrings& positions = *Grid->Columns()->Items(Col)->ComboItems();
    // The list is filled again at every showing, so without this its entries would pile up. For
    // 1438 bytes it then runs from "0" to "1437".
    positions.Clear();
    for (Integer p = 0; p < Bytes; ++p) positions.Add(IntToStr(p));
}

}  // namespace

TFSNMP_Trap_Access::TFSNMP_Trap_Access(TComponent* AOwner) : TTableWindow(AOwner, SNMP_Look())
{
    ACG_SNMP_Read = Grid(0);
    ACG_SNMP_Write = Grid(1);
    TS_SNMP_Read = Sheet(0);
    TS_SNMP_Write = Sheet(1);
    // Both grids share one handler. The lambda copies the grid pointer, so each grid passes itself
    // on after the loop variable is gone.
    for (TExtColumnGrid* grid : {ACG_SNMP_Read, ACG_SNMP_Write})
        grid->OnCheckBoxClick = [this, grid](TObject*, Integer ACol, Integer, bool) {
            ACG_SNMP_ReadCheckBoxClick(grid, ACol);
        };
}

TFSNMP_Trap_Access::~TFSNMP_Trap_Access()
{
    if (FSNMP_Trap_Access == this) FSNMP_Trap_Access = nullptr;
}

bool TFSNMP_Trap_Access::Check_Error_CommName_Desc(StringView str, Integer Check_Type) const
{
    // The gw:: prefix is needed: inside the class the plain name means this method, which would
    // call itself without end.
    return gw::Check_Error_CommName_Desc(str, Check_Type);
}

void TFSNMP_Trap_Access::Index_Row_Build(TExtColumnGrid* app_SGA)
{
    const Integer table = app_SGA == ACG_SNMP_Read ? 0 : 1;
    const TTableLayout& layout = SNMP_Trap_Layout().Tables[static_cast<std::size_t>(table)];
    const TGridCellTable cells(*app_SGA);
    // The first pass finds the last row the file keeps, since whether a blank row is a gap depends
    // on the rows below it. With no object it stays 0 and no row counts as a gap.
    Integer last_object = 0;
    for (Integer row = 1; row < app_SGA->RowCount(); ++row)
        if (Table_Row_Kept(cells, layout, row)) last_object = row;
    Integer counter = 1;
    for (Integer row = 1; row < app_SGA->RowCount(); ++row) {
        // A gap above the last object is no object: the file and the MIB pass over it.
        const bool gap = row < last_object && !Table_Row_Kept(cells, layout, row);
        // With objects in rows 1, 3 and 4, row 3 disabled and the others enabled, rows 1 to 4 show
        // 1, blank, blank, 2. An empty row 5 with Enable on shows 3.
        const bool numbered = !gap && SNMP_Enabled(app_SGA->GetCellEx(srEnable, row));
        // The counter moves on only for a numbered row; the others get an empty text, which also
        // wipes an earlier number.
        app_SGA->SetCellEx(0, row, numbered ? IntToStr(counter++) : String());
    }
}

void TFSNMP_Trap_Access::ACG_SNMP_ReadCheckBoxClick(TExtColumnGrid* Grid, Integer ACol)
{
    // Of the check boxes only Enable affects the numbers, so clicks on the others are passed over.
    if (ACol == srEnable) Index_Row_Build(Grid);
}

void TFSNMP_Trap_Access::Prepare_Show()
{
    NByte_IN = SNMP_Area_Bytes;
    NByte_OUT = SNMP_Area_Bytes;
    // The sizes must be set before these calls, and each grid needs its own column constant
    // because Position stands elsewhere in each.
    Fill_Positions(ACG_SNMP_Read, srPosition, NByte_IN);
    Fill_Positions(ACG_SNMP_Write, swPosition, NByte_OUT);
}

void TFSNMP_Trap_Access::After_Show()
{
    Index_Row_Build(ACG_SNMP_Read);
    Index_Row_Build(ACG_SNMP_Write);
}

TTableCheck TFSNMP_Trap_Access::Check_Tables()
{
    // SL_Check_Desc is cleared and refilled by each check; after a failure it holds the
    // Descriptions gathered up to that point.
    return Check_SNMP_Tables(TGridCellTable(*ACG_SNMP_Read), TGridCellTable(*ACG_SNMP_Write), ProgramState.SL_Lang,
                             SL_Check_Desc, NByte_IN, NByte_OUT);
}

}  // namespace gw
