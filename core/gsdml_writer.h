// The PROFINET GSDML writer: the device description a PLC's engineering tool reads, describing
// the gateway as a PROFINET device with one module per EtherNet/IP slave.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <string>

namespace gw {

// The station name of a file when ParGen.xml names none.
inline constexpr StringView GSDML_Default_Station = u"SERIAL";
// Slaves beyond these get no module.
inline constexpr Integer GSDML_Max_Modules = 10;

// One slave's byte counts: its Num_Input and Num_Output.
struct TGsdmlSlave {
    Integer Num_Input = 0;
    Integer Num_Output = 0;
};

// What a file is built from.
struct TProfinetData {
    String Station_Name = String(GSDML_Default_Station);
    Integer Slave_Count = 0;
    std::array<TGsdmlSlave, GSDML_Max_Modules> Slaves{};
};

// The station name from PROFINET_NAME_STA of ParGen.xml, as read ("SERIAL" when nothing is at
// the file's path, the element is missing or holds more than text, or the name is blank), and the
// sizes of the first 10 rows of the slaves file, enabled or not (0 for a missing value or one
// that is not a number). Either file that cannot be read (a folder or a link to nothing in its
// place too: only a path where nothing is counts as no file, Conf_File_Missing) or is not
// well-formed raises the reader's error.
TProfinetData Load_PROFINET_Data(const String& ParGen_Path, const String& Slaves_Path);

// The file's bytes: tab-indented lines, each ending in CR LF, no byte-order mark. Every value
// put in is escaped and every character outside ASCII written as a character reference, so the
// declared encoding (iso-8859-1) holds; a station name holding a character that XML cannot
// carry raises EXmlError naming it.
std::string GSDML_Text(const TProfinetData& Data);

// Builds the file from the open configuration's ParGen.xml and slaves file and writes it whole
// (on failure the runtime's error, any old file untouched).
void Write_GSDML_File(const String& FileName);

// The main window's step once the name window has built the name: a save dialog in the
// configuration folder proposing it, of whose choice only the folder counts; text 911 before
// a file is replaced; then the file. A failure shows in an error box; success shows nothing.
void Save_GSDML_File(const String& Name);

}  // namespace gw
