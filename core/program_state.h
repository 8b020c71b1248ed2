// The program-wide state of the configurator: folders, open configuration, file paths, switches.
#pragma once

#include "core/text_table.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/types.h"

#include <vector>

namespace gw {

// Outcome of creating a configuration; every refusal is the number of the text to show.
enum class TNewProjectResult : Integer {
    npCreated = 0,
    npCannotCreate = 105,  // "Error! Name project is not valid"
    npExists = 106,  // "... because directory already exists"
    npEmptyName = 107,  // "Error! Name Project is not valid"
};

// The identity of the program built: configurator code, its version, the gateway model and the
// code of its user manual.
inline constexpr StringView Configurator_Code = u"CF52818";
inline constexpr StringView Program_Version = u"1.001";
inline constexpr StringView Gateway_Model = u"GW52818";
inline constexpr StringView User_Manual_Code = u"UM52818";

// Values the program starts with when the settings file does not say otherwise.
inline constexpr StringView Default_Device_IP_Address = u"192.168.2.205";
inline constexpr StringView Default_Language_Name = u"English";

struct TProgramState {
    // Folders, without a trailing delimiter.
    String Exe_Dir;
    String Master_Dir;
    String Projects_Dir;
    String Language_Dir;

    // The open configuration; an empty folder means none is open.
    String Opened_Conf_Name;
    String Opened_Conf_Dir;

    String Main_Title = u"QuordaGate - Configurator CF52818 - RarudUra/ZU Vidira / Ethernet ";
    String SW_Code = String(Configurator_Code);
    String SW_Desc = u"RarudUra/ZU Vidira / Ethernet - Converter";

    String Device_IP_Address = String(Default_Device_IP_Address);
    Integer Update_Option_Index = 0;
    bool Update_Read_Back = true;
    String Language_Name = String(Default_Language_Name);
    bool Internet_Enabled = false;
    bool Update_Enabled = false;
    bool Jump_Field_Enabled = false;
    bool Auto_Size_Enabled = false;
    // The settings file read at start-up was there but could not be read: the next save of the
    // settings keeps it beside first.
    bool Settings_Unreadable = false;

    TTextTable SL_Lang;
    // Row clipboard shared by every table window, and the MIB writer's object names.
    TStringList SL_Copy_Row;
    TStringList SL_MIB_Read;
    TStringList SL_MIB_Write;
    // Beside each entry of SL_MIB_Read and SL_MIB_Write: the object is an integer (its Type is
    // "INT"). Kept as long as the lists, so a file of any length fits.
    std::vector<bool> MIB_Read_Int;
    std::vector<bool> MIB_Write_Int;

    // One full path per configuration file, derived by Set_Files; empty while none is open.
    String Path_ParGen;
    String Path_EtherNetIP_Master_Rules;
    String Path_SNMP_Trap;
    String Path_CAN_Rec_Frames;
    String Path_CAN_Send_Frames;
    String Path_BACnet_Slave_SetAccess;
    String Path_KNX_SetAccess;
    String Path_MQTT_Set_Topic;
    String Path_SDO_Server_CANopen;
    String Path_SDO_Client_CANopen;
    String Path_PDO_CANopen;

    // Exe_Dir and the three folders beside it (MASTER, PROJECTS, LANGUAGE).
    void Set_Folders(const String& ExeFolder);
    // Creates the three folders when missing; a failure is not reported.
    void Create_Folders() const;

    bool Conf_Opened() const { return !Opened_Conf_Dir.empty(); }
    // Why the open configuration's files cannot be read or written: its folder went away while
    // it was open (removed, renamed, a file in its place). Empty while the folder is there or
    // none is open.
    String Conf_Folder_Gone() const;
    // Recomputes the configuration file paths from Opened_Conf_Dir.
    void Set_Files();

    // Start-up: reopens Opened_Conf_Name when its folder exists under PROJECTS (letter case
    // aside; a name stored with U+FFFD for bytes that are not UTF-8 finds the one folder it
    // stands for), otherwise no configuration is open; then Set_Files. The name is kept as read.
    // Answers why the name was refused when it leads outside PROJECTS or names a link there
    // (for a message), else empty.
    String Reopen_Last_Configuration();

    // The New window's OK: checks the name as typed, creates its folder and "bin", makes it
    // the open configuration and derives the paths. A name that anything under PROJECTS already
    // carries, letter case aside (a folder, a file, a link), is npExists. Refusals change nothing.
    // When the system refuses to make the folder of a valid name (PROJECTS gone or not writable,
    // a name too long), Why receives where it was to be made and the system's reason, for the message.
    TNewProjectResult New_Project(const String& Name, String* Why = nullptr);

    // The configuration folders under PROJECTS for the Open window: hidden entries, links and
    // names the settings file cannot hold left out, sorted by name without regard to case.
    std::vector<String> Load_Existing_Configuration() const;
    // The folder name of the open configuration (empty when none is open).
    String Current_Conf_Folder_Name() const;
    // Entry the Open window selects first: the open configuration (its own folder before one whose
    // name differs only in letter case), else the first; -1 if none.
    Integer Open_Preselection(const std::vector<String>& SL) const;
    // The Open window's OK with its chosen name; an empty name leaves no configuration open. A
    // name that opens nothing - no folder under PROJECTS carries it, it leads outside PROJECTS or
    // names a link there - changes nothing (the open configuration stays open) and answers why,
    // for a message; empty when it opened.
    String Open_Project(const String& Name_Conf);

    // Rebuilds SL_Lang in Language_Name (falling back to English).
    void Load_Language();
};

// The one instance the whole program reads.
extern TProgramState ProgramState;

// A name a configuration folder can carry on every supported system: not empty, not "." or
// "..", no path separator, no character a folder name cannot hold, not starting with a dot
// (hidden here), not ending in a blank or a dot, no device name of Windows ("CON", "com1.txt")
// no surrogate without its partner (such a folder would not carry the name typed) and nothing
// the settings file cannot hold (U+FFFE, U+FFFF).
bool Is_Valid_Conf_Name(StringView Name);

// What is said of a configuration folder that is not there (or is no folder) while it is open.
String Conf_Folder_Missing_Text(const String& ConfDir);

// Index of the first entry equal to snc with letters compared without regard to case; -1.
Integer Search_Open_Conf(const std::vector<String>& SL, StringView snc);

}  // namespace gw
