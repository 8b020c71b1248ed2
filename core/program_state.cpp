// The program-wide state: folders, configuration folders and the paths derived from them.
#include "core/program_state.h"

#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gw {

TProgramState ProgramState;

namespace {

// Characters that a folder name cannot hold on Windows or here, besides control characters.
constexpr StringView Refused_Chars = u"/\\:*?\"<>|";

String Under(const String& Folder, StringView Leaf) { return Folder + PathDelim + String(Leaf); }

// The folders under Projects_Dir that could be configurations: directories, hidden ones left
// out; Links chooses the links among them or the real folders.
std::vector<String> List_Folders(const String& Projects_Dir, bool Links)
{
    std::vector<String> names;
    TSearchRec rec;
    if (!Projects_Dir.empty() && FindFirst(Under(Projects_Dir, u"*"), faDirectory, rec) == 0) {
        do {
            if ((rec.Attr & faDirectory) != 0 && ((rec.Attr & faSymLink) != 0) == Links && !rec.Name.empty() &&
                rec.Name.front() != u'.')
                names.push_back(rec.Name);
        } while (FindNext(rec) == 0);
        FindClose(rec);
    }
    return names;
}

// Every configuration folder under Projects_Dir. Links are left out: a configuration is a folder
// of its own inside PROJECTS, and a link would have its files read and written wherever it leads.
// So is a name the settings file cannot hold (a control character, U+FFFE, U+FFFF): while it
// were open, every save of the settings would fail.
std::vector<String> List_Conf_Folders(const String& Projects_Dir)
{
    std::vector<String> names = List_Folders(Projects_Dir, false);
    std::erase_if(names, [](const String& Name) { return !XmlCanStore(Name); });
    return names;
}

// The folder under Projects_Dir that carries Name, letter case aside (an exact match first);
// a name read back from the settings file also finds the one folder it is the shown form of.
// Empty when there is none.
String Find_Conf_Folder(const String& Projects_Dir, const String& Name)
{
    const std::vector<String> names = List_Conf_Folders(Projects_Dir);
    if (std::find(names.begin(), names.end(), Name) != names.end()) return Name;
    const auto same =
        std::find_if(names.begin(), names.end(), [&Name](const String& n) { return AnsiSameText(n, Name); });
    if (same != names.end()) return *same;
    return FindShownFileName(names, Name);
}

// Whether anything at all stands under Projects_Dir by the name, letter case aside: a folder, a
// file, a link (also one to nothing). A new configuration there would be refused by the system,
// or on a system that ignores letter case, as one more entry of the same name.
bool Name_Taken(const String& Projects_Dir, const String& Name)
{
    TSearchRec rec;
    bool taken = false;
    if (FindFirst(Under(Projects_Dir, u"*"), faAnyFile, rec) == 0) {
        do {
            taken = AnsiSameText(rec.Name, Name);
        } while (!taken && FindNext(rec) == 0);
        FindClose(rec);
    }
    return taken;
}

// The folder names on the way of a configuration name: a configuration inside another one's
// folder is named with a backslash between the two ("Plant\Line1"), as Windows writes paths,
// and the settings file keeps it so. None when the name would lead out of
// PROJECTS: "/" anywhere, or a part that is empty, "." or "..".
std::vector<String> Conf_Name_Parts(const String& Name)
{
    if (Name.find(PathDelim) != String::npos) return {};
    std::vector<String> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(Name.find(u'\\', start), Name.size());
        String part = Name.substr(start, end - start);
        if (part.empty() || part == u"." || part == u"..") return {};
        parts.push_back(std::move(part));
        if (end == Name.size()) return parts;
        start = end + 1;
    }
}

// Where a name given to open or stored leads under Projects_Dir: its folder, relative to
// Projects_Dir (a folder carrying the whole name first), or why it is no configuration at all -
// it leads out of PROJECTS, or it is a link there or passes through one. Neither when a folder on
// its way is simply missing.
struct TConfLookup {
    String Folder;
    String Refusal;
};

TConfLookup Look_Up_Conf(const String& Projects_Dir, const String& Name)
{
    if (String whole = Find_Conf_Folder(Projects_Dir, Name); !whole.empty()) return {whole, String()};
    const std::vector<String> parts = Conf_Name_Parts(Name);
    if (parts.empty())
        return {String(),
                u"The configuration name \"" + Name + u"\" leads outside the folder \"" + Projects_Dir +
                    u"\"; it is not opened."};
    String path;
    for (const String& part : parts) {
        const String at = path.empty() ? Projects_Dir : Under(Projects_Dir, path);
        const String folder = Find_Conf_Folder(at, part);
        if (!folder.empty()) {
            path = path.empty() ? folder : Under(path, folder);
            continue;
        }
        const std::vector<String> links = List_Folders(at, true);
        if (std::none_of(links.begin(), links.end(), [&part](const String& n) { return AnsiSameText(n, part); }))
            return {};
        if (&part == &parts.back())
            return {String(),
                    u"The configuration \"" + Name + u"\" is a link, not a folder of its own in \"" + Projects_Dir +
                        u"\"; it is not opened."};
        return {String(),
                u"The configuration \"" + Name + u"\" lies behind the link \"" + Under(at, part) +
                    u"\", not in a folder of its own in \"" + Projects_Dir + u"\"; it is not opened."};
    }
    return {path, String()};
}

// Why a name given to open, that is no link and leads nowhere else, opens nothing: no folder
// carries it (it went away after the Open window listed it).
String Conf_Missing(const String& Projects_Dir, const String& Name)
{
    return u"The configuration \"" + Name + u"\" could not be opened: its folder is not in \"" + Projects_Dir + u"\".";
}

}  // namespace

namespace {

// Names Windows keeps for devices, whatever follows a dot and in any letter case: a folder
// "CON" or "com1.old" cannot be made there, and a configuration must move between systems.
bool Is_Device_Name(StringView Name)
{
    StringView stem = Name.substr(0, Name.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
    const String upper = UpperCase(String(stem));
    if (upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL") return true;
    if (upper.size() != 4 || (!upper.starts_with(u"COM") && !upper.starts_with(u"LPT"))) return false;
    const Char digit = upper.back();
    return (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}

// A surrogate without its partner is no character: as a file name it would become U+FFFD, or a
// byte that is not UTF-8, and the folder would not carry the name typed.
bool Has_Lone_Surrogate(StringView Name)
{
    for (size_t i = 0; i < Name.size(); ++i) {
        const Char c = Name[i];
        if (c < 0xD800 || c > 0xDFFF) continue;
        if (c > 0xDBFF || i + 1 == Name.size() || Name[i + 1] < 0xDC00 || Name[i + 1] > 0xDFFF) return true;
        ++i;
    }
    return false;
}

}  // namespace

bool Is_Valid_Conf_Name(StringView Name)
{
    if (Name.empty() || Name.front() == u'.' || Name.back() == u'.' || Name.back() == u' ') return false;
    if (Is_Device_Name(Name) || Has_Lone_Surrogate(Name)) return false;
    // The settings file keeps the name: one it cannot hold (U+FFFE, U+FFFF) would stop every
    // later save of the settings.
    if (!XmlCanStore(Name)) return false;
    return std::none_of(Name.begin(), Name.end(),
                        [](Char c) { return c < u' ' || Refused_Chars.find(c) != StringView::npos; });
}

Integer Search_Open_Conf(const std::vector<String>& SL, StringView snc)
{
    for (size_t i = 0; i < SL.size(); ++i)
        if (AnsiSameText(SL[i], snc)) return static_cast<Integer>(i);
    return -1;
}

void TProgramState::Set_Folders(const String& ExeFolder)
{
    Exe_Dir = ExcludeTrailingPathDelimiter(ExeFolder);
    Master_Dir = Under(Exe_Dir, u"MASTER");
    Projects_Dir = Under(Exe_Dir, u"PROJECTS");
    Language_Dir = Under(Exe_Dir, u"LANGUAGE");
}

void TProgramState::Create_Folders() const
{
    for (const String* dir : {&Master_Dir, &Projects_Dir, &Language_Dir})
        if (!dir->empty() && !DirectoryExists(*dir)) ForceDirectories(*dir);
}

String Conf_Folder_Missing_Text(const String& ConfDir)
{
    return u"The configuration folder \"" + ConfDir + u"\" does not exist";
}

String TProgramState::Conf_Folder_Gone() const
{
    return Conf_Opened() && !DirectoryExists(Opened_Conf_Dir) ? Conf_Folder_Missing_Text(Opened_Conf_Dir) : String();
}

void TProgramState::Set_Files()
{
    // With no configuration open the paths stay empty rather than naming files at the root.
    const auto path = [this](StringView FileName) {
        return Conf_Opened() ? Under(Opened_Conf_Dir, FileName) : String();
    };
    Path_ParGen = path(u"ParGen.xml");
    Path_EtherNetIP_Master_Rules = path(u"EtherNetIP_Master_Rules.xml");
    Path_SNMP_Trap = path(u"SNMP_Trap.xml");
    Path_CAN_Rec_Frames = path(u"CAN_Rec_Frames.xml");
    Path_CAN_Send_Frames = path(u"CAN_Send_Frames.xml");
    Path_BACnet_Slave_SetAccess = path(u"BACnet_Slave_SetAccess.xml");
    Path_KNX_SetAccess = path(u"KNX_SetAccess.xml");
    Path_MQTT_Set_Topic = path(u"MQTT_Set_Topic.xml");
    Path_SDO_Server_CANopen = path(u"SDO_Server_CANopen.xml");
    Path_SDO_Client_CANopen = path(u"SDO_Client_CANopen.xml");
    Path_PDO_CANopen = path(u"PDO_CANopen.xml");
}

String TProgramState::Reopen_Last_Configuration()
{
    const TConfLookup found = Opened_Conf_Name.empty() ? TConfLookup() : Look_Up_Conf(Projects_Dir, Opened_Conf_Name);
    Opened_Conf_Dir = found.Folder.empty() ? String() : Under(Projects_Dir, found.Folder);
    Set_Files();
    return found.Refusal;
}

TNewProjectResult TProgramState::New_Project(const String& Name, String* Why)
{
    if (Name.empty()) return TNewProjectResult::npEmptyName;
    // A name that is no plain folder name would create a folder elsewhere or none at all.
    if (!Is_Valid_Conf_Name(Name) || Projects_Dir.empty()) return TNewProjectResult::npCannotCreate;
    // Letter case aside, so that configurations stay portable to systems that ignore it; a file
    // or a link of that name takes it as a configuration folder does.
    if (!Find_Conf_Folder(Projects_Dir, Name).empty() || Name_Taken(Projects_Dir, Name))
        return TNewProjectResult::npExists;
    const String folder = Under(Projects_Dir, Name);
    if (!CreateDir(folder)) {
        const int error = errno;
        // Something put there meanwhile takes the name too.
        if (Name_Taken(Projects_Dir, Name)) return TNewProjectResult::npExists;
        // The name is fine: the folder it names is refused, which text 105 alone would blame on it.
        // The place is named rather than the name, which may be too long to show.
        if (Why)
            *Why =
                u"The folder could not be created in \"" + Projects_Dir + u"\": " + Utf8ToString(std::strerror(error));
        return TNewProjectResult::npCannotCreate;
    }
    ForceDirectories(Under(folder, u"bin"));
    Opened_Conf_Name = Name;
    Opened_Conf_Dir = folder;
    Set_Files();
    return TNewProjectResult::npCreated;
}

std::vector<String> TProgramState::Load_Existing_Configuration() const
{
    std::vector<String> names = List_Conf_Folders(Projects_Dir);
    std::stable_sort(names.begin(), names.end(),
                     [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
    return names;
}

String TProgramState::Current_Conf_Folder_Name() const
{
    if (!Conf_Opened()) return String();
    return Copy(Opened_Conf_Dir, static_cast<Integer>(Projects_Dir.size()) + 2,
                static_cast<Integer>(Opened_Conf_Dir.size()));
}

Integer TProgramState::Open_Preselection(const std::vector<String>& SL) const
{
    // The open folder itself first: where letter case makes two folders, OK must not open the
    // other one in its place.
    const String current = Current_Conf_Folder_Name();
    const auto same = std::find(SL.begin(), SL.end(), current);
    if (!current.empty() && same != SL.end()) return static_cast<Integer>(same - SL.begin());
    const Integer found = Search_Open_Conf(SL, current);
    if (found >= 0) return found;
    return SL.empty() ? -1 : 0;
}

String TProgramState::Open_Project(const String& Name_Conf)
{
    if (!Name_Conf.empty()) {
        // Only a folder that is there under PROJECTS opens. One that went away after the list was
        // made, or a name refused, changes nothing: the configuration open stays open, so that
        // neither its windows nor the settings file lose it unsaid.
        const TConfLookup found = Look_Up_Conf(Projects_Dir, Name_Conf);
        if (found.Folder.empty()) return found.Refusal.empty() ? Conf_Missing(Projects_Dir, Name_Conf) : found.Refusal;
        Opened_Conf_Dir = Under(Projects_Dir, found.Folder);
    } else {
        Opened_Conf_Dir.clear();
    }
    Opened_Conf_Name = Name_Conf;
    Set_Files();
    return String();
}

void TProgramState::Load_Language() { gw::Load_Language(SL_Lang, Language_Dir, Language_Name); }

}  // namespace gw
