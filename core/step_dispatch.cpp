// The step dispatch: what each button of the main window runs, and the steps themselves.
#include "core/step_dispatch.h"

#include "core/bacnet_ede_file.h"
#include "core/bank_image.h"
#include "core/canopen_eds_writer.h"
#include "core/boot_window.h"
#include "core/description_file_steps.h"
#include "core/gsd_writer.h"
#include "core/gsdml_writer.h"
#include "core/main_window.h"
#include "core/open_conf_window.h"
#include "core/par_gen_file.h"
#include "core/profinet_file_name_window.h"
#include "core/program_state.h"
#include "core/settings_file.h"
#include "core/snmp_mib.h"
#include "imagebutton/img_button.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_dialogs.h"

#include <algorithm>

namespace gw {

namespace {

using TStepOperation = void (TFPlenatoreFirmWare::*)();

// A step runs an operation of the main window or shows a window modally; a row with neither
// does nothing yet (its window or file writer is not part of this build).
struct TStep {
    TStepOperation Operation = nullptr;
    TProgramWindow Window = pwNone;
};

// In the order of TStepButton. A table window shows itself once its factory exists; a file
// writer joins with its operation here.
const std::array<TStep, Step_Button_Count> Steps = {{
    {&TFPlenatoreFirmWare::Create_New_Project},  // sbNew
    {&TFPlenatoreFirmWare::Open_Project},  // sbOpen
    {&TFPlenatoreFirmWare::Close},  // sbClose
    {nullptr, pwAbout},  // sbInfo
    {&TFPlenatoreFirmWare::Show_Options},  // sbOpz
    {nullptr, pwParGen},  // sbPrm_Gen
    {nullptr, pwEtherNetIP_Master_Access},  // sbEtherNetIP_Access
    {&TFPlenatoreFirmWare::PROFIBUS_GSD},  // sbPROFIBUS_GSD
    {nullptr, pwReceiveCAN},  // sbCAN_Rec_Frame
    {nullptr, pwTransmitCAN},  // sbCAN_Send_Frame
    {nullptr, pwBACnetSlaveSetAccess},  // sbBACnet_SetAccess
    {&TFPlenatoreFirmWare::BACnet_EDE_File},  // sbBACnet_EDE_File
    {&TFPlenatoreFirmWare::PROFINET_XML},  // sbPROFINET_XML
    {nullptr, pwSNMP_Trap_Access},  // sbSNMP_Trap
    {&TFPlenatoreFirmWare::Save_MIB_File},  // sbSNMP_MIB
    {nullptr, pwKNXAccess},  // sbKNX_Access
    {nullptr, pwMQTT_Set_Topic},  // sbMQTT_Set_Topic
    {nullptr, pwSet_PDO_Access},  // sbPDO_CANopen
    {nullptr, pwSet_SDO_Client_Access},  // sbSDO_Client_CANopen
    {nullptr, pwSet_SDO_Server_Access},  // sbSDO_Server_CANopen
    {&TFPlenatoreFirmWare::Build_EDS_File},  // sbCANopen_EDS
    {&TFPlenatoreFirmWare::Update_Device},  // sbCreateBin
}};

void Show_Error(const String& Text) { MessageDlg(Text, mtError, mbOK); }

}  // namespace

void TFPlenatoreFirmWare::Btn_Click(TObject* Sender)
{
    const auto found =
        std::find_if(m_buttons.begin(), m_buttons.end(), [Sender](const TImgButton* B) { return B == Sender; });
    if (found == m_buttons.end()) return;
    const auto button = static_cast<TStepButton>(found - m_buttons.begin());
    if (Step_Needs_Configuration(button) && !ProgramState.Conf_Opened()) {
        Show_Error(Lang(18));
        return;
    }
    // A folder that went away while open has none of the configuration's files: its windows
    // would show the defaults as if nothing had been saved, and its writers read nothing. It
    // stays the configuration open, so that it serves again once its folder is back.
    if (const String gone = Step_Needs_Configuration(button) ? ProgramState.Conf_Folder_Gone() : String();
        !gone.empty()) {
        Show_Error(Lang(18) + u"\n\n" + gone + u".");
        return;
    }
    const TStep& step = Steps[button];
    if (step.Operation)
        (this->*step.Operation)();
    else if (step.Window != pwNone)
        Show_Window(step.Window);
}

TModalResult TFPlenatoreFirmWare::Show_Window(TProgramWindow Window)
{
    return Windows[Window] ? Windows[Window]->ShowModal() : mrNone;
}

void TFPlenatoreFirmWare::Create_New_Project()
{
    if (Show_Window(pwNew_Project) == mrOk) Set_Conf_Labels();
}

void TFPlenatoreFirmWare::Open_Project()
{
    if (Show_Window(pwOpenConf) != mrOk || !FOpenConf) return;
    const String refusal = ProgramState.Open_Project(FOpenConf->Name_Conf);
    Set_Conf_Labels();
    if (!refusal.empty()) Show_Error(Lang(18) + u"\n\n" + refusal);
}

void TFPlenatoreFirmWare::Show_Options()
{
    if (Show_Window(pwSoftOptions) != mrOk) return;
    try {
        Save_Setting(ProgramState, XML1);
    } catch (const Exception& E) {
        Show_Error(E.Message());
    }
    Update_Timer_Switch();
}

void TFPlenatoreFirmWare::Update_Device()
{
    auto* boot = dynamic_cast<TFBoot*>(Windows[pwBoot]);
    // The update program of an earlier update may still have bin/bank.bin to load: the image
    // stays as it is until that program has ended.
    if (boot && boot->Refuse_While_Updating()) return;
    // The update window opens only on an image that is whole and written.
    try {
        TBankImage bank;
        bank.Build_Bank(XML1, ProgramState.Opened_Conf_Dir);
        bank.Save_Bank(ProgramState.Opened_Conf_Dir);
    } catch (const EBankValueError& E) {
        const String text = Lang(E.Text_Number());
        Show_Error(E.Row() > 0 ? Lang(831) + IntToStr(E.Row()) + text : text + E.Tail());
        return;
    } catch (const EParGenRangeError& E) {
        // A mask's refusal stands in no text table: its own message is shown.
        Show_Error(E.Text_Number() > 0 ? Lang(E.Text_Number()) : E.Message());
        return;
    } catch (const Exception& E) {
        Show_Error(E.Message());
        return;
    }
    if (boot) boot->Form_Type = bmEthernet;
    Show_Window(pwBoot);
}

void TFPlenatoreFirmWare::PROFINET_XML()
{
    if (Show_Window(pwProfinetFileName) != mrOk) return;
    if (auto* names = dynamic_cast<TFProfinetFileName*>(Windows[pwProfinetFileName]))
        Save_GSDML_File(names->Name_File_XML);
}

void TFPlenatoreFirmWare::PROFIBUS_GSD() { Save_GSD_File(); }

void TFPlenatoreFirmWare::BACnet_EDE_File()
{
    String chosen;
    if (!Run_Save_Dialog(*SD1, chosen)) return;
    const String target = EDE_File_Name(chosen);
    if (!Overwrite_Allowed(target, 1103, mbYesNoCancel)) return;
    Create_EDE_File(target);
}

Integer TFPlenatoreFirmWare::Get_Type_BACnet()
{
    String text;
    try {
        return Read_ParGen_Key(XML1, ProgramState.Path_ParGen, ParGen_BACnet_Type, text) ? StrToIntDef(text, 0) : 0;
    } catch (const Exception&) {
        return 0;
    }
}

void TFPlenatoreFirmWare::Build_EDS_File() { Save_EDS_File(); }

void TFPlenatoreFirmWare::Save_MIB_File() { gw::Save_MIB_File(*SaveMIB); }

}  // namespace gw
