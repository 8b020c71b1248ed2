// The settings file Plenator.xml beside the executable: the user's choices between runs.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

struct TProgramState;
class TXMLDocument;

// Name of the settings file inside Exe_Dir.
inline constexpr StringView Settings_File_Name = u"Plenator.xml";

// Reads Exe_Dir/Plenator.xml into the state through the document XML1: Opened_Conf_Name,
// Device_IP_Address, Language_Name and the four switches. Each value that is missing or
// unreadable takes its default; a missing file gives every default. Opened_Conf_Dir is emptied
// (start-up reopens the configuration afterwards). A file that is there but could not be read
// (not well-formed, not readable) gives every default too, is marked in the state
// (Settings_Unreadable) so that the next save keeps it first, and answers what to tell the user:
// that the defaults are used and where the file will be kept. Empty otherwise.
String Read_Setting(TProgramState& State, TXMLDocument& XML1);

// Writes the settings file whole from the state, replacing the old one only once the new one
// is complete. A file that could not be read at start-up is first copied, byte for byte, to
// "Plenator.xml.unreadable" beside it (once: the file written then is the program's own). Raises
// EFCreateError / EWriteError when the copy or the file cannot be written; the old file then
// stays as it was.
void Save_Setting(TProgramState& State, TXMLDocument& XML1);

}  // namespace gw
