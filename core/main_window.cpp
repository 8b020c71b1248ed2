// The main window: its layout for this gateway model, start-up, texts, update check, links, close.
#include "core/main_window.h"

#include "core/program_state.h"
#include "core/settings_file.h"
#include "core/version_check.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/shape.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/font.h"
#include "platform/net/shell_open.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/timer.h"

namespace gw {

// Builds the main window in code and runs its start, language changes, update check and close. The
// constructor makes the labels and a hidden button for each row of Button_Looks, then
// Lay_Out_Steps places and shows those in Shown_Buttons. FormCreate works on the shared
// ProgramState in a fixed order: folders, settings, language table, last configuration, and only
// then the captions. Timer_Update runs the version check and shows or hides the download link.
TFPlenatoreFirmWare* FPlenatoreFirmWare = nullptr;

namespace {

// Lives outside the window because it is set before one exists. FormCreate reads it once, so a
// later change counts only for the next window.
String Start_Folder;

constexpr TColor Label_Grey = clGray;
// Not 0, since 0 is a real text number: L_Begin shows it.
constexpr Integer No_Text = -1;

// One image button of the main window: its field, name, texts and picture.
struct TButtonLook {
    // A pointer to member, so that the loop in Build_Buttons can fill the named fields from the
    // table.
    TImgButton* TFPlenatoreFirmWare::*Field;
    StringView Name;
    Integer Caption;
    // Has no No_Text case: Set_Lang looks this number up for every row, so a new row needs a real
    // text.
    Integer Hint;
    StringView Picture;  // empty: a step button with a caption
};

// In the order of TStepButton.
constexpr std::array<TButtonLook, Step_Button_Count> Button_Looks = {{
    {&TFPlenatoreFirmWare::Btn_New, u"Btn_New", 15, 22, u""},
    {&TFPlenatoreFirmWare::Btn_Open, u"Btn_Open", 16, 23, u""},
    {&TFPlenatoreFirmWare::Btn_Close, u"Btn_Close", No_Text, 14, u"BTN_CLOSE"},
    {&TFPlenatoreFirmWare::Btn_Info, u"Btn_Info", No_Text, 12, u"BTN_INFO"},
    {&TFPlenatoreFirmWare::Btn_Opz, u"Btn_Opz", No_Text, 13, u"BTN_OPTIONS"},
    {&TFPlenatoreFirmWare::Btn_Prm_Gen, u"Btn_Prm_Gen", 20, 24, u""},
    {&TFPlenatoreFirmWare::Btn_EtherNetIP_Access, u"Btn_EtherNetIP_Access", 21, 25, u""},
    {&TFPlenatoreFirmWare::Btn_PROFIBUS_GSD, u"Btn_PROFIBUS_GSD", 45, 46, u""},
    {&TFPlenatoreFirmWare::Btn_CAN_Rec_Frame, u"Btn_CAN_Rec_Frame", 35, 36, u""},
    {&TFPlenatoreFirmWare::Btn_CAN_Send_Frame, u"Btn_CAN_Send_Frame", 37, 38, u""},
    {&TFPlenatoreFirmWare::Btn_BACnet_SetAccess, u"Btn_BACnet_SetAccess", 41, 42, u""},
    {&TFPlenatoreFirmWare::Btn_BACnet_EDE_File, u"Btn_BACnet_EDE_File", 43, 44, u""},
    {&TFPlenatoreFirmWare::Btn_PROFINET_XML, u"Btn_PROFINET_XML", 27, 28, u""},
    {&TFPlenatoreFirmWare::Btn_SNMP_Trap, u"Btn_SNMP_Trap", 29, 30, u""},
    {&TFPlenatoreFirmWare::Btn_SNMP_MIB, u"Btn_SNMP_MIB", 31, 32, u""},
    {&TFPlenatoreFirmWare::Btn_KNX_Access, u"Btn_KNX_Access", 39, 40, u""},
    {&TFPlenatoreFirmWare::Btn_MQTT_Set_Topic, u"Btn_MQTT_Set_Topic", 33, 34, u""},
    {&TFPlenatoreFirmWare::Btn_PDO_CANopen, u"Btn_PDO_CANopen", 51, 52, u""},
    {&TFPlenatoreFirmWare::Btn_SDO_Client_CANopen, u"Btn_SDO_Client_CANopen", 49, 50, u""},
    {&TFPlenatoreFirmWare::Btn_SDO_Server_CANopen, u"Btn_SDO_Server_CANopen", 47, 48, u""},
    {&TFPlenatoreFirmWare::Btn_CANopen_EDS, u"Btn_CANopen_EDS", 53, 54, u""},
    {&TFPlenatoreFirmWare::Btn_CreateBin, u"Btn_CreateBin", 17, 26, u""},
}};

// Where the steps of this model stand; every other step button stays hidden for the whole run.
struct TPlace {
    TStepButton Button;
    TPoint At;
};
// The order counts: within the large and the small buttons, Tab follows this list. The large rows
// lie 44 pixels apart, to match the step labels.
constexpr TPlace Shown_Buttons[] = {
    {sbInfo, {516, 8}},
    {sbOpz, {574, 8}},
    {sbClose, {632, 8}},
    {sbNew, {80, 112}},
    {sbOpen, {258, 112}},
    {sbPrm_Gen, {80, 156}},
    {sbEtherNetIP_Access, {80, 200}},
    {sbCreateBin, {80, 244}},
};
// Four steps for five large buttons, because New and Open share the first row. Keep it in step
// with the rows in Shown_Buttons.
constexpr Integer Shown_Steps = 4;  // L_Step_1 ... L_Step_4
constexpr Integer Small_Button = 50;
constexpr Integer Step_Width = 170;
constexpr Integer Step_Height = 36;

// Sets both the size and the tab group. The same three buttons have a Picture in Button_Looks, so
// a change here usually needs one there.
bool Is_Small(TStepButton Button) { return Button == sbInfo || Button == sbOpz || Button == sbClose; }

// Sky blue marks New, Open and the final build step; the other buttons get the default yellow.
TColor Hot_Track_Of(TStepButton Button)
{
    return Button == sbNew || Button == sbOpen || Button == sbCreateBin ? clSkyBlue : clYellow;
}

TLabel* Grey_Label(TFPlenatoreFirmWare* Form, StringView Name, TPoint At, bool Bold)
{
    TLabel* label = New_Label(Form, Form, Name, At);
    label->Font()->SetColor(Label_Grey);
    if (Bold) label->Font()->SetStyle(fsBold);
    return label;
}

}  // namespace

void TFPlenatoreFirmWare::Set_Start_Folder(const String& Folder) { Start_Folder = Folder; }

// The labels and buttons must exist before Lay_Out_Steps, which moves them. The height of 396 is
// the one that Lay_Out_Steps works out again from the last button.
TFPlenatoreFirmWare::TFPlenatoreFirmWare(TComponent* AOwner)
    : TLangForm(AOwner, u"FPlenatoreFirmWare", Client_Width, 396)
{
    HTTP1.UserAgent = String(Configurator_User_Agent);
    Build_Labels();
    Build_Buttons();
    Timer_Update = new TTimer(this);
    Timer_Update->SetName(u"Timer_Update");
    // Stays off until FormCreate has read the settings, which is when Update_Timer_Switch decides.
    Timer_Update->SetEnabled(false);
    Timer_Update->SetInterval(First_Check_Ms);
    Timer_Update->OnTimer = [this](TObject*) { Timer_UpdateTimer(); };
    SD1 = new TSaveDialog(this);
    SD1->SetName(u"SD1");
    SD1->Filter = u"CSV (MS-DOS) (*.csv)|*.csv";
    SaveMIB = new TSaveDialog(this);
    SaveMIB->SetName(u"SaveMIB");
    SaveMIB->Filter = u"Management Information Base (*.mib)|*.mib";
    SaveMIB->DefaultExt = u"*.mib";
    Lay_Out_Steps();
    OnCreate = [this](TObject*) { FormCreate(); };
    OnClose = [this](TObject*, TCloseAction& Action) { FormClose(Action); };
}

TFPlenatoreFirmWare::~TFPlenatoreFirmWare()
{
    // Clears the global only if it points to this window, so destroying one instance does not lose
    // another.
    if (FPlenatoreFirmWare == this) FPlenatoreFirmWare = nullptr;
}

void TFPlenatoreFirmWare::Build_Labels()
{
    L_SW_Code = Grey_Label(this, u"L_SW_Code", {16, 8}, false);
    L_SW_Code->Font()->SetHeight(-32);
    L_SW_Desc = Grey_Label(this, u"L_SW_Desc", {16, 42}, true);
    Shape2 = new TShape(this);
    Shape2->SetName(u"Shape2");
    Shape2->SetParent(this);
    Shape2->SetBounds(80, 70, 348, 36);
    Shape2->Pen()->SetColor(clSilver);
    // A clear brush leaves only the silver outline, a frame around the two configuration labels.
    Shape2->Brush()->SetStyle(bsClear);
    L_Name_Conf = Grey_Label(this, u"L_Name_Conf", {87, 75}, false);
    L_Name_Conf_L2 = Grey_Label(this, u"L_Name_Conf_L2", {87, 88}, false);
    // The configuration's name as it was typed: a "&" in it is part of the name, not the mark of
    // an accelerator ("R&D" would read "RD").
    L_Name_Conf_L2->SetShowAccelChar(false);
    L_Begin = Grey_Label(this, u"L_Begin", {16, 84}, true);
    // Makes all eight labels at 128, 172, 216 and so on, each 16 pixels below the top of its row's
    // button. Lay_Out_Steps hides those beyond Shown_Steps.
    for (Integer k = 0; k < Integer(L_Step.size()); ++k)
        L_Step[k] = Grey_Label(this, u"L_Step_" + IntToStr(k + 1), {16, 128 + 44 * k}, true);
    // The top of 0 is provisional; Lay_Out_Steps lines the label up with the last shown step.
    L_Quorda = Grey_Label(this, u"L_Quorda", {565, 0}, true);
    // Shows the constant, while a click goes to Web_Host, so changing Web_Host alters the target
    // but not this text.
    L_Quorda->SetCaption(String(Maker_Web_Host));
    L_Quorda->SetCursor(crHandPoint);
    L_Quorda->OnClick = [this](TObject*) { L_QuordaClick(); };
    LL_Update = new TLinkLabel(this);
    LL_Update->SetName(u"LL_Update");
    LL_Update->SetParent(this);
    LL_Update->SetAutoSize(false);
    LL_Update->SetBounds(208, 19, 294, 17);
    LL_Update->SetVisible(false);
    LL_Update->OnLinkClick = [this](TObject*, const String& Link, TSysLinkType) { LL_UpdateLinkClick(Link); };
}

// Hides the base class's Build_Buttons, which makes an OK and Cancel panel; this one makes the
// step buttons.
void TFPlenatoreFirmWare::Build_Buttons()
{
    for (Integer b = 0; b < Step_Button_Count; ++b) {
        // The row number doubles as the enum value, so Button_Looks must keep the order of
        // TStepButton, or a button would get another step's name and texts.
        const auto button = static_cast<TStepButton>(b);
        const TButtonLook& look = Button_Looks[b];
        TImgButton* btn =
            New_Img_Button(this, this, look.Name, Bounds(80, 288, Step_Width, Step_Height), Hot_Track_Of(button));
        btn->SetVisible(false);
        btn->OnClick = [this](TObject* Sender) { Btn_Click(Sender); };
        // The parameters step and the three small picture buttons keep the button's own style.
        if (button == sbPrm_Gen || !look.Picture.empty()) btn->SetStyle(bsNormal);
        if (look.Picture.empty()) {
            btn->SetAlignment(taLeftJustify);
        } else {
            TBitmap picture;
            picture.LoadFromResourceName(look.Picture);
            btn->SetGlyph(&picture);
            // Tells the button that the picture holds two glyphs side by side.
            btn->SetNumGlyphs(2);
        }
        // The button is kept twice, under its named field and by its number, and both must point
        // to the same object.
        this->*look.Field = btn;
        m_buttons[b] = btn;
    }
}

void TFPlenatoreFirmWare::Lay_Out_Steps()
{
    for (const TPlace& place : Shown_Buttons) {
        const Integer w = Is_Small(place.Button) ? Small_Button : Step_Width;
        const Integer h = Is_Small(place.Button) ? Small_Button : Step_Height;
        m_buttons[place.Button]->SetBounds(place.At.X, place.At.Y, w, h);
        m_buttons[place.Button]->SetVisible(true);
    }
    // Tab walks the steps in their numbered order, then Information, Options and Close from left
    // to right, rather than in the order the buttons were made (Close between Open and the steps).
    Integer order = 0;
    // The first pass numbers the large buttons 0 to 4, from New to CreateBin; the second gives
    // Information 5, Options 6 and Close 7.
    for (bool small : {false, true})
        for (const TPlace& place : Shown_Buttons)
            if (Is_Small(place.Button) == small) m_buttons[place.Button]->SetTabOrder(order++);
    for (Integer k = 0; k < Integer(L_Step.size()); ++k) L_Step[k]->SetVisible(k < Shown_Steps);
    // With four steps shown this is 128 + 44 * 3 = 260.
    L_Quorda->SetTop(L_Step[Shown_Steps - 1]->Top());
    Shape1 = new TShape(this);
    Shape1->SetName(u"Shape1");
    Shape1->SetParent(this);
    // A line one pixel high at 244 + 51 = 295, with a margin of 10 on both sides of the 694 wide
    // window.
    Shape1->SetBounds(10, Btn_CreateBin->Top() + 51, 674, 1);
    // 244 + 152 = 396; the height follows the last step's button if that is moved.
    SetClientSize(Client_Width, Btn_CreateBin->Top() + 152);
}

void TFPlenatoreFirmWare::FormCreate()
{
    TProgramState& s = ProgramState;
    // The folders come first, as creating them and the later steps build on them.
    s.Set_Folders(Start_Folder.empty() ? ExcludeTrailingPathDelimiter(ExeDir()) : Start_Folder);
    s.Create_Folders();
    s.Opened_Conf_Name.clear();
    s.Update_Option_Index = 0;
    s.Update_Read_Back = true;
    // Holds the error text, empty when all went well. It is shown only at the end, once the window
    // has its texts.
    const String unreadable = Read_Setting(s, XML1);
    // Goes by two flags in ProgramState, so it has to follow the reading of the settings.
    Update_Timer_Switch();
    SetCaption(s.Main_Title);
    L_SW_Code->SetCaption(s.SW_Code);
    L_SW_Desc->SetCaption(s.SW_Desc);
    s.Load_Language();
    // Runs before Set_Lang, so that the configuration labels already name the reopened
    // configuration.
    const String refusal = s.Reopen_Last_Configuration();
    Set_Lang();
    s.SL_Copy_Row.Clear();
    s.SL_MIB_Read.Clear();
    s.SL_MIB_Write.Clear();
    s.MIB_Read_Int.clear();
    s.MIB_Write_Int.clear();
    // Settings that could not be read are replaced by the defaults, and a stored name that leads
    // elsewhere is not opened: the user learns of either.
    if (!unreadable.empty()) MessageDlg(unreadable, mtError, mbOK);
    if (!refusal.empty()) MessageDlg(Lang(18) + u"\n\n" + refusal, mtError, mbOK);
}

void TFPlenatoreFirmWare::Set_Lang()
{
    L_Begin->SetCaption(Lang(0));
    // Texts 1 to 8 belong to the step labels, including the hidden ones.
    for (Integer k = 0; k < Integer(L_Step.size()); ++k) L_Step[k]->SetCaption(Lang(k + 1));
    for (Integer b = 0; b < Step_Button_Count; ++b) {
        const TButtonLook& look = Button_Looks[b];
        if (look.Caption != No_Text) m_buttons[b]->SetCaption(Lang(look.Caption));
        m_buttons[b]->Hint = Lang(look.Hint);
    }
    Set_Conf_Labels();
    // A link on show is said again in the language chosen after the check that showed it.
    if (LL_Update->Visible()) Show_Update_Link();
}

void TFPlenatoreFirmWare::Show_Update_Link() { LL_Update->SetCaption(Download_Link_Caption(Web_Host, Lang(19))); }

void TFPlenatoreFirmWare::Set_Conf_Labels()
{
    const bool open = ProgramState.Conf_Opened();
    // With nothing open the two lines show texts 9 and 10; with a configuration open, text 11 and
    // its name.
    L_Name_Conf->SetCaption(Lang(open ? 11 : 9));
    L_Name_Conf_L2->SetCaption(open ? ProgramState.Opened_Conf_Name : Lang(10));
}

// Expects the text table to be reloaded already. The main window is done by its own call, the
// others through Windows.
void TFPlenatoreFirmWare::Change_Language()
{
    Set_Lang();
    // The cast gives null both for an empty place and for a window that is no TLangForm, so either
    // is skipped.
    for (TProgramWindow w : Language_Order)
        if (auto* form = dynamic_cast<TLangForm*>(Windows[w])) form->Set_Lang();
}

// The gw:: is needed: a plain Check_Version would find this member, which takes no arguments.
bool TFPlenatoreFirmWare::Check_Version() const { return gw::Check_Version(HTTP1, Web_Host); }

// Nothing watches the two flags, so call this again after changing either.
void TFPlenatoreFirmWare::Update_Timer_Switch()
{
    Timer_Update->SetEnabled(ProgramState.Internet_Enabled && ProgramState.Update_Enabled);
}

void TFPlenatoreFirmWare::Timer_UpdateTimer()
{
    // Off during the check, so that a slow answer cannot bring a second tick on top of the first.
    Timer_Update->SetEnabled(false);
    if (Check_Version()) {
        Show_Update_Link();
        LL_Update->Show();
    } else {
        // Also takes away a link left by an earlier check.
        LL_Update->Hide();
    }
    // Replaces the first wait of one minute (60000 ms) with two hours (7200000 ms).
    Timer_Update->SetInterval(Check_Interval_Ms);
    Timer_Update->SetEnabled(true);
}

// Link is the href that Download_Link_Caption put into the caption.
void TFPlenatoreFirmWare::LL_UpdateLinkClick(const String& Link) { ShellOpen(Link); }

void TFPlenatoreFirmWare::L_QuordaClick() { ShellOpen(Home_Page_Url(Web_Host)); }

void TFPlenatoreFirmWare::FormClose(TCloseAction& /*Action*/)
{
    // The program ends whether or not the settings could be kept; the user learns why not.
    try {
        Save_Setting(ProgramState, XML1);
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtError, mbOK);
    }
}

}  // namespace gw
