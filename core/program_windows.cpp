// The windows of this build, the orders of creation and re-labelling, and program start-up.
#include "core/program_windows.h"

#include "core/about_window.h"
#include "core/boot_window.h"
#include "core/main_window.h"
#include "core/new_project_window.h"
#include "core/open_conf_window.h"
#include "core/par_gen_window.h"
#include "core/profinet_file_name_window.h"
#include "core/soft_options_window.h"
#include "platform/runtime/scope.h"
#include "platform/ui/application.h"

namespace gw {

namespace {

// Maps each window number to a class name and a factory, and runs the factories at start-up. The
// factory table is shared state: registration overwrites a slot, and a TProgramStart copies the
// whole table when it is constructed, so a slot filled later does not reach that copy.
// Create_Program makes the main window first, then runs the filled slots in enum order. Both
// tables are indexed by TProgramWindow, so their entries must keep its order.
constexpr std::array<StringView, Program_Window_Count> Class_Names = {
    u"TFNew_Project",
    u"TFOpenConf",
    u"TFAbout",
    u"TFSoftOptions",
    u"TFParGen",
    u"TFEtherNetIP_Master_Access",
    u"TFProfinetFileName",
    u"TFBoot",
    u"TFSNMP_Trap_Access",
    u"TFReceiveCAN",
    u"TFTransmitCAN",
    u"TFBACnet_Eng_Unit",
    u"TFBACnetSlaveSetAccess",
    u"TFKNXAccess",
    u"TFMQTT_Set_Topic",
    u"TFTopicTemplate",
    u"TFSet_PDO_Access",
    u"TFSet_SDO_Client_Access",
    u"TFSet_SDO_Server_Access",
    u"TFEtherNEtIP_EDS",
};

}  // namespace

// pwNone (-1) turns into a huge index here, so at() throws std::out_of_range instead of reading
// outside the table.
StringView Program_Window_Class(TProgramWindow Window) { return Class_Names.at(static_cast<size_t>(Window)); }

namespace {

TWindowFactories& Factories()
{
    // Built on the first call, so a registration finds the table ready whenever it comes. A
    // nullptr entry is an empty std::function, which tests false and is skipped at start-up.
    static TWindowFactories factories = {
        Create_Window<TFNew_Project, &FNew_Project>,  // pwNew_Project
        Create_Window<TFOpenConf, &FOpenConf>,  // pwOpenConf
        Create_Window<TFAbout, &FAbout>,  // pwAbout
        Create_Window<TFSoftOptions, &FSoftOptions>,  // pwSoftOptions
        Create_Window<TFParGen, &FParGen>,  // pwParGen
        nullptr,  // pwEtherNetIP_Master_Access
        Create_Window<TFProfinetFileName, &FProfinetFileName>,  // pwProfinetFileName
        Create_Window<TFBoot, &FBoot>,  // pwBoot
        nullptr,  // pwSNMP_Trap_Access
        nullptr,  // pwReceiveCAN
        nullptr,  // pwTransmitCAN
        nullptr,  // pwBACnet_Eng_Unit
        nullptr,  // pwBACnetSlaveSetAccess
        nullptr,  // pwKNXAccess
        nullptr,  // pwMQTT_Set_Topic
        nullptr,  // pwTopicTemplate
        nullptr,  // pwSet_PDO_Access
        nullptr,  // pwSet_SDO_Client_Access
        nullptr,  // pwSet_SDO_Server_Access
        nullptr,  // pwEtherNEtIP_EDS
    };
    return factories;
}

}  // namespace

const TWindowFactories& Program_Window_Factories() { return Factories(); }

void Register_Program_Window(TProgramWindow Window, TWindowFactory Factory)
{
    Factories().at(static_cast<size_t>(Window)) = std::move(Factory);
}

// Holds enum values, not positions: pwBoot is slot 7 but stands fourth here. With 20 windows the
// size is 19; an entry left out would still compile, and the zero filling the gap would name
// pwNew_Project a second time.
const std::array<TProgramWindow, Program_Window_Count - 1> Language_Order = {
    pwNew_Project,
    pwOpenConf,
    pwSoftOptions,
    pwBoot,
    pwParGen,
    pwEtherNetIP_Master_Access,
    pwEtherNEtIP_EDS,
    pwProfinetFileName,
    pwSNMP_Trap_Access,
    pwReceiveCAN,
    pwTransmitCAN,
    pwSet_PDO_Access,
    pwSet_SDO_Client_Access,
    pwSet_SDO_Server_Access,
    pwBACnetSlaveSetAccess,
    pwBACnet_Eng_Unit,
    pwKNXAccess,
    pwMQTT_Set_Topic,
    pwTopicTemplate,
};

TFPlenatoreFirmWare* Create_Program(const TProgramStart& Start)
{
    TFPlenatoreFirmWare::Set_Start_Folder(Start.Exe_Dir);
    // Runs on leaving the function, also when creating a window throws, so the folder does not
    // outlast this start-up.
    TScopeExit forget([] { TFPlenatoreFirmWare::Set_Start_Folder(String()); });
    Application->CreateForm(FPlenatoreFirmWare);
    // Every other window reads the code and the text table that the main window's start-up made.
    for (Integer w = 0; w < Program_Window_Count; ++w)
        if (Start.Windows[w]) FPlenatoreFirmWare->Windows[w] = Start.Windows[w]();
    return FPlenatoreFirmWare;
}

}  // namespace gw
