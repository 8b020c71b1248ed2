// The EtherNet/IP slaves table window: its columns, texts, check and import.
#include "tables/ethernetip_master_access.h"

#include "core/program_state.h"
#include "core/slaves_file.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/graphics/font.h"
#include "platform/runtime/strings.h"
#include "platform/ui/file_dialogs.h"
#include "tables/ethernetip_eds.h"
#include "tables/grid_cell_table.h"
#include "tables/slaves_check.h"

#include <array>

namespace gw {

// Hands a static description of the slaves table to TTableWindow and adds a button that imports
// one connection from an EDS file. The import goes from the file dialog to the shared chooser
// FEtherNEtIP_EDS, shown modally, and from its selected row into this grid. Controllo_Dati does
// the data check with the byte limits that Prepare_Show stores, so these must be set before a
// check runs.
TFEtherNetIP_Master_Access* FEtherNetIP_Master_Access = nullptr;

namespace {

constexpr Integer Import_Caption = 859;
constexpr Integer Import_Hint = 860;

// Header text, width, colour (red in the low byte), hint text and editor of each column.
const TTableWindowLook& Slaves_Look()
{
    // Built on the first call and shared from then on. Path is a pointer to a member: it says
    // which path of the program state to use, not a text fixed here. As a colour, 0xB0D8FF is red
    // FF, green D8, blue B0.
    static const TTableWindowLook look{
        .Name = u"FEtherNetIP_Master_Access",
        .Client_Width = TFEtherNetIP_Master_Access::Client_Width,
        .Client_Height = TFEtherNetIP_Master_Access::Client_Height,
        .Caption = 800,
        .Description = 801,
        .Button_Captions = 802,
        .Button_Hints = 808,
        .File = &Slaves_File_Layout(),
        .Path = &TProgramState::Path_EtherNetIP_Master_Rules,
        .Grids = {{
            .Name = u"ACG",
            .Rows = Slaves_Data_Rows,
            .Columns = {{814, 40, TColor(0xB0D8FF)},
                        {815, 50, TColor(0xB0D8FF), 823, edDataCheckBox, {}, true},
                        {816, 110, TColor(0xFEFAE0), 824},
                        {817, 80, TColor(0xA8FFFF), 825},
                        {818, 80, TColor(0xA8FFFF), 826},
                        {819, 85, TColor(0xF4D6FC), 827},
                        {820, 85, TColor(0xF4D6FC), 828},
                        {821, 80, TColor(0xA8FFA8), 829},
                        {841, 105, TColor(0xFFD5D5), 843},
                        {847, 120, TColor(0xFFD5D5), 849},
                        {842, 105, TColor(0xFFD5D5), 844},
                        {848, 120, TColor(0xFFD5D5), 850},
                        {853, 120, TColor(0xFFDE91), 855, edComboEdit, {u"Default"}},
                        {854, 120, TColor(0xFFDE91), 856, edComboEdit, {u"Default"}},
                        {822, 95, clWhite, 830}},
            .Delete_Question = 840,
            .Enable_Y = true,
            .Keep_Grid_Hints = true,
        }},
    };
    return look;
}

// Where the import puts the chooser's columns.
struct TImportCell {
    TEdsColumn From;
    TSlaveColumn To;
};

// Pairs go by column identifier, so their order here is free. The header columns carry the
// chooser's display text: a DimHeaderOT of 4 arrives as "Default", which is also a list item of
// the target column, and 1 arrives as "1".
constexpr std::array<TImportCell, 6> Import_Cells = {{
    {ecInstance_O_T, scInstance_O_T},
    {ecConn_Point_O_T, scConnection_Point_O_T},
    {ecInstance_T_O, scInstance_T_O},
    {ecConn_Point_T_O, scConnection_Point_T_O},
    {ecDim_Header_T_O, scDim_Header_T_O},
    {ecDim_Header_O_T, scDim_Header_O_T},
}};

}  // namespace

TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access(TComponent* AOwner) : TTableWindow(AOwner, Slaves_Look())
{
    ACG = Grid(0);
    // The description line keeps the plain face of this window.
    L_SW_Desc->Font()->SetStyle(0);
    Btn_Import_EDS = New_Img_Button(this, P_Button, u"Btn_Import_EDS", Row_Button_Bounds(6));
    Btn_Import_EDS->OnClick = [this](TObject*) { Btn_Import_EDSClick(); };
    OD_EDS = new TOpenDialog(this);
    OD_EDS->SetName(u"OD_EDS");
    OD_EDS->Filter = u"EtherNet/IP EDS (*.eds)|*.eds";
}

TFEtherNetIP_Master_Access::~TFEtherNetIP_Master_Access()
{
    if (FEtherNetIP_Master_Access == this) FEtherNetIP_Master_Access = nullptr;
}

void TFEtherNetIP_Master_Access::Set_Lang()
{
    TTableWindow::Set_Lang();
    Btn_Import_EDS->SetCaption(Lang(Import_Caption));
    Btn_Import_EDS->Hint = Lang(Import_Hint);
}

void TFEtherNetIP_Master_Access::Prepare_Show()
{
    Num_Byte_In = Slaves_Byte_Limit;
    Num_Byte_Out = Slaves_Byte_Limit;
}

TTableCheck TFEtherNetIP_Master_Access::Check_Tables()
{
    return Controllo_Dati(TGridCellTable(*ACG), ProgramState.SL_Lang, Num_Byte_In, Num_Byte_Out);
}

// Rows start at 1 because row 0 holds the headers, which also leaves 0 free to mean that no row is
// left. The import fills Instance T > O but not the address, so testing both cells keeps a second
// import off the row of the first: with rows 2 and 3 blank, they are filled in turn.
Integer TFEtherNetIP_Master_Access::Free_Import_Row()
{
    for (Integer r = 1; r < ACG->RowCount(); ++r)
        if (Trim(ACG->GetCellEx(scIP_Address, r)).empty() && Trim(ACG->GetCellEx(scInstance_T_O, r)).empty()) return r;
    return 0;
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick()
{
    if (!OD_EDS->Execute() || !FEtherNEtIP_EDS) return;
    // Must be set before ShowModal, because the chooser loads the file while it is being shown.
    FEtherNEtIP_EDS->EDS_FileName = OD_EDS->FileName;
    if (FEtherNEtIP_EDS->ShowModal() != mrOk) return;
    // OK can come before the chooser's timer closes it on a file without a usable connection:
    // its grid then lists none, and its empty row must not blank the cells of the free row.
    TExtColumnGrid& chooser = *FEtherNEtIP_EDS->ACG;
    const Integer chosen = chooser.GetRowEx();
    // Chooser row r shows List_Conn[r - 1], so three connections allow rows 1 to 3, and an empty
    // list allows none, as even row 1 exceeds its size of 0.
    if (chosen < 1 || chosen > static_cast<Integer>(FEtherNEtIP_EDS->List_Conn.size())) return;
    const Integer target = Free_Import_Row();
    if (target == 0) return;
    // Writes just the six paired cells; whatever else the free row holds, such as its enable box,
    // stays as it was.
    for (const TImportCell& cell : Import_Cells) ACG->SetCellEx(cell.To, target, chooser.GetCellEx(cell.From, chosen));
}

}  // namespace gw
