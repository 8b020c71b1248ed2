// The BACnet object tables window: its columns, texts, name-length setting, unit chooser,
// automatic length and check.
#include "tables/bacnet_slave_set_access.h"

#include "core/par_gen_file.h"
#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/edit.h"
#include "platform/controls/page_control.h"
#include "platform/graphics/font.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "platform/ui/dialogs.h"
#include "tables/bacnet_access_check.h"
#include "tables/bacnet_access_file.h"
#include "tables/bacnet_eng_unit.h"
#include "tables/grid_cell_table.h"

#include <array>
#include <utility>

namespace gw {

// Sets up the window in which the BACnet read and write object tables are edited, on top of
// TTableWindow, which takes its grids, texts and file from Access_Look. Before each showing,
// Prepare_Show reads the name-length setting and sizes both grids by it, and Check_Tables later
// passes the same setting and array sizes to the data check. A double click on an Eng. Unit cell
// opens the unit chooser. In the write table, going through the types fills in the Length, and
// Length_Before holds what is needed to undo that when the type does not change.
TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess = nullptr;

namespace {

constexpr TColor Object_Col_Color = TColor(0xFEFAE0);
constexpr TColor Place_Col_Color = TColor(0xF4D6FC);
constexpr TColor Swap_Col_Color = TColor(0xA8FFFF);
constexpr Integer Rows_Beyond_Text = 1561;

std::vector<String> Numbers(Integer Count)
{
    std::vector<String> items;
    for (Integer n = 0; n < Count; ++n) items.push_back(IntToStr(n));
    return items;
}

// A table's columns, headers numbered on from the first ("N").
std::vector<TTableColumnLook> Object_Columns(Integer First_Header, const std::vector<String>& Types)
{
    // The entries follow TBACnetColumn. Eight headers are used from First_Header on: 1516 gives
    // 1516 to 1523, and the write table's 1524 gives 1524 to 1531, so a ninth column would run
    // into the next texts. Position has no items here because Prepare_Show fills its list from the
    // array size.
    return {
        {.Header = First_Header, .Width = 40},
        {.Header = First_Header + 1, .Width = 150, .Color = Object_Col_Color, .Editor = edComboList, .Items = Types},
        {.Header = First_Header + 2, .Width = 100, .Color = Object_Col_Color},
        {.Header = First_Header + 3, .Width = 64, .Color = Place_Col_Color, .Editor = edComboList},
        {.Header = First_Header + 4, .Width = 64, .Color = Place_Col_Color, .Editor = edComboList, .Items = Numbers(8)},
        {.Header = First_Header + 5, .Width = 64, .Color = Place_Col_Color},
        {.Header = First_Header + 6, .Width = 40, .Color = Swap_Col_Color, .Editor = edDataCheckBox, .Hidden = true},
        {.Header = First_Header + 7, .Width = 250, .Color = clWhite},
    };
}

// A Count of 1550 gives "0" to "1549", the same range of positions the data check accepts.
void Fill_Numbers(TStrings& List, Integer Count)
{
    List.Clear();
    for (Integer n = 0; n < Count; ++n) List.Add(IntToStr(n));
}

// Rows is the larger of the two limits; Prepare_Show sets the count that applies when the window
// is shown.
TTableGridLook Object_Grid(StringView Name, StringView Sheet, Integer Caption, std::vector<TTableColumnLook> Columns)
{
    return {.Name = Name,
            .Rows = BACnet_Rows_Short_Names,
            .Columns = std::move(Columns),
            .Delete_Question = 1560,
            .Row_Select = true,
            .Active_Cell_Color = TColor(0xEACAB6),
            .Sheet = Sheet,
            .Page_Caption = Caption};
}

const TTableWindowLook& Access_Look()
{
    static const TTableWindowLook look{
        .Name = u"FBACnetSlaveSetAccess",
        .Client_Width = 764,
        .Caption = 1500,
        .Description = 1501,
        .Button_Captions = 1502,
        .Button_Hints = 1510,
        .File = &BACnet_Access_Layout(),
        .Path = &TProgramState::Path_BACnet_Slave_SetAccess,
        .Grids = {Object_Grid(u"ACG_BACnet_in_Read", u"TS_BACnet_in_Read", 1508,
                              Object_Columns(1516, BACnet_Read_Types())),
                  Object_Grid(u"ACG_BACnet_in_Write", u"TS_BACnet_in_Write", 1509,
                              Object_Columns(1524, BACnet_Write_Types()))},
    };
    return look;
}

}  // namespace

// Gives the Length to enter for a write type, whatever the case of the selection, or an empty
// string for a type not listed. Where the data check has a range for the type, the value is the
// top of that range, for example 8 for "Large Analog Value".
String BACnet_Write_Length(const String& Selection)
{
    // The keys must be in capitals, since they are compared with the selection after UpperCase.
    static const std::array<std::pair<StringView, StringView>, 10> lengths = {{
        {u"ANALOG OUT", u"4"},
        {u"ANALOG VALUE", u"4"},
        {u"BINARY OUT", u"1"},
        {u"BINARY VALUE", u"1"},
        {u"POSITIVE INTEGER VALUE", u"4"},
        {u"LARGE ANALOG VALUE", u"8"},
        {u"INTEGER VALUE", u"4"},
        {u"MULTI STATE OUTPUT", u"4"},
        {u"MULTI STATE VALUE", u"4"},
        {u"ACCESS DOOR", u"1"},
    }};
    const String upper = UpperCase(Selection);
    for (const auto& [type, length] : lengths)
        if (upper == type) return String(length);
    return {};
}

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(TComponent* AOwner) : TTableWindow(AOwner, Access_Look())
{
    // The indexes follow the order of Grids in Access_Look: 0 is the read table and 1 the write
    // table. Swapping the entries there would swap these pointers.
    ACG_BACnet_in_Read = Grid(0);
    ACG_BACnet_in_Write = Grid(1);
    TS_BACnet_in_Read = Sheet(0);
    TS_BACnet_in_Write = Sheet(1);
    Font()->SetName(u"Tahoma");
    for (TExtColumnGrid* grid : {ACG_BACnet_in_Read, ACG_BACnet_in_Write}) {
        grid->Font()->SetName(u"Verdana");
        grid->Font()->SetSize(8);
    }
    BorderIcons = biSystemMenu | biMaximize;
    // Of the row buttons only Copy Row and Paste Row show their hints.
    for (TImgButton* button : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow}) button->SetShowHint(false);
    // Only the write grid gets these handlers; in the read table the choice of a type leaves the
    // Length alone.
    ACG_BACnet_in_Write->OnComboChange = [this](TObject*, Integer ACol, Integer ARow, Integer,
                                                const String& Selection) {
        ACG_BACnet_in_WriteComboChange(ACol, ARow, Selection);
    };
    // The list sets the Length as the user goes through its types, before anything is chosen
    // (and as it opens on an empty row): an edit left with Escape must not leave the Length of a
    // type the row does not have.
    ACG_BACnet_in_Write->OnGetEditorPropInt = [this](TObject*, Integer, Integer) { Length_Before = {}; };
    ACG_BACnet_in_Write->OnEditingDone = [this](TObject*) { ACG_BACnet_in_WriteEditingDone(); };
}

TFBACnetSlaveSetAccess::~TFBACnetSlaveSetAccess()
{
    if (FBACnetSlaveSetAccess == this) FBACnetSlaveSetAccess = nullptr;
}

void TFBACnetSlaveSetAccess::Read_Name_Length()
{
    // Reset first, so that a value from an earlier call cannot survive a failed read.
    Desc_Lenght = false;
    String limit;
    // Only the exact text "1" asks for long names; a file that cannot be read asks for none.
    try {
        Desc_Lenght =
            Read_ParGen_Key(XML1, ProgramState.Path_ParGen, ParGen_BACnet_Desc_Chars_Limit, limit) && limit == u"1";
    } catch (const Exception&) {
        Desc_Lenght = false;
    }
}

void TFBACnetSlaveSetAccess::Prepare_Show()
{
    NByte_IN = BACnet_Exchange_Bytes;
    NByte_OUT = BACnet_Exchange_Bytes;
    // The sizes must be set before the lists are filled, as the lists offer one position for each
    // byte of the array.
    Fill_Numbers(*ACG_BACnet_in_Read->Columns()->Items(bcPosition)->ComboItems(), NByte_IN);
    Fill_Numbers(*ACG_BACnet_in_Write->Columns()->Items(bcPosition)->ComboItems(), NByte_OUT);
    Read_Name_Length();
    // The row count first: the reset and the reading then fill exactly the object rows.
    const Integer rows = (Desc_Lenght ? BACnet_Rows_Long_Names : BACnet_Rows_Short_Names) + 1;
    ACG_BACnet_in_Read->SetRowCount(rows);
    // The extra row is the header: with long names the count is 1001, and objects stand in rows 1
    // to 1000.
    ACG_BACnet_in_Write->SetRowCount(rows);
}

String TFBACnetSlaveSetAccess::Rows_Beyond_Warning() const { return Lang(Rows_Beyond_Text); }

void TFBACnetSlaveSetAccess::After_Show()
{
    TS_BACnet_in_Read->SetTabVisible(true);
    TS_BACnet_in_Write->SetTabVisible(true);
    PageControl1->SetActivePage(TS_BACnet_in_Write);
    // The read page is activated last, so the window opens on it.
    PageControl1->SetActivePage(TS_BACnet_in_Read);
}

TTableCheck TFBACnetSlaveSetAccess::Check_Tables()
{
    // Max_Objects equals the rows of one table but applies to both together: with long names, 600
    // read and 500 write objects fit their grids, yet their 1100 exceed 1000 and fail the check.
    const TBACnetLimits limits{.NByte_IN = NByte_IN,
                               .NByte_OUT = NByte_OUT,
                               .Max_Objects = Desc_Lenght ? BACnet_Rows_Long_Names : BACnet_Rows_Short_Names,
                               .Long_Names = Desc_Lenght};
    return Check_BACnet_Access(TGridCellTable(*ACG_BACnet_in_Read), TGridCellTable(*ACG_BACnet_in_Write),
                               ProgramState.SL_Lang, limits);
}

void TFBACnetSlaveSetAccess::DblClickCell(Integer Page, Integer ARow, Integer ACol)
{
    // Row 0 holds the headers and has no unit to choose. The base class gets the double click in
    // either case, after the chooser has closed.
    if (ACol == bcEng_Unit && ARow >= 1) Choose_Unit(Grid(Page), ARow);
    TTableWindow::DblClickCell(Page, ARow, ACol);
}

void TFBACnetSlaveSetAccess::Choose_Unit(TExtColumnGrid* Grid, Integer ARow)
{
    // Without a chooser form the double click changes nothing.
    if (!FBACnet_Eng_Unit) return;
    FBACnet_Eng_Unit->Set_Selected(Grid->GetCellEx(bcEng_Unit, ARow));
    // The text goes into the cell as it stands in the edit box, typed or selected; its range, 0 to
    // 65535, is tested only by the data check. Any answer but OK leaves the cell alone.
    if (FBACnet_Eng_Unit->ShowModal() == mrOk)
        Grid->SetCellEx(bcEng_Unit, ARow, FBACnet_Eng_Unit->E_Selected_EU->Text());
}

// Notes the row's type and Length at the first change, then overwrites the Length. If row 5 holds
// "Analog Value" with 2, moving to "Large Analog Value" notes both and enters 8; moving on to
// "Access Door" enters 1 but keeps the note, because its row is already 5.
void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange(Integer ACol, Integer ARow, const String& ASelection)
{
    if (ACol != bcData_Type) return;
    const String length = BACnet_Write_Length(ASelection);
    // A type without a known Length leaves the cell as it is.
    if (length.empty()) return;
    // The cell keeps its type until the edit ends.
    if (Length_Before.Row != ARow)
        Length_Before = {ARow, ACG_BACnet_in_Write->GetCellEx(bcData_Type, ARow),
                         ACG_BACnet_in_Write->GetCellEx(bcLength, ARow)};
    ACG_BACnet_in_Write->SetCellEx(bcLength, ARow, length);
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteEditingDone()
{
    // The note is taken and emptied in one step, so it cannot be applied again after a later edit.
    const TLengthBefore before = std::exchange(Length_Before, {});
    // A row number outside the grid is ignored, whether negative or beyond the current row count.
    if (before.Row < 0 || before.Row >= ACG_BACnet_in_Write->RowCount()) return;
    // An unchanged type means the edit was left or the same type chosen again, so the old Length
    // returns: row 5 gets its 2 back. With a new type in the cell, the Length entered for it
    // stays.
    if (ACG_BACnet_in_Write->GetCellEx(bcData_Type, before.Row) == before.Type)
        ACG_BACnet_in_Write->SetCellEx(bcLength, before.Row, before.Length);
}

}  // namespace gw
