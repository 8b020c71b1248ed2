// The PROFIBUS GSD writer: the text device description a PROFIBUS master's tool reads, its
// module list cut from the input and output lengths kept in ParGen.xml.
#pragma once

#include "platform/runtime/types.h"

#include <string>

namespace gw {

// The largest exchange area in bytes, and the most one module carries.
inline constexpr Integer GSD_Max_Length = 1438;
inline constexpr Integer GSD_Module_Bytes = 64;

// The lengths as the master sees them: Input the bytes the slave sends (PROFINET_NB_OUT),
// Output the bytes it receives (PROFINET_NB_IN).
struct TGsdSizes {
    Integer Input = 0;
    Integer Output = 0;
};

// Both lengths from ParGen.xml through the integer conversion, 0 for a missing element or one
// that is not a number; a file that cannot be read or is not well-formed raises the reader's
// error.
TGsdSizes Read_GSD_Sizes(const String& ParGen_Path);
// Both lengths within 0 .. GSD_Max_Length.
bool GSD_Sizes_Valid(const TGsdSizes& Sizes);

// The name the file is written under: the name chosen, with ".gsd" appended unless the first
// ".gsd" of its own name (in any letter case) ends it; the folder is never looked at.
String GSD_File_Name(const String& Chosen);

// The file's bytes in the ANSI code page, every line ending in CR LF. Lengths outside
// 0 .. GSD_Max_Length raise ERangeError.
std::string GSD_Text(const TGsdSizes& Sizes);

// Writes the file whole (on failure the runtime's error, any old file untouched).
void Write_GSD_File(const String& FileName, const TGsdSizes& Sizes);

// The main window's step: text 1104 when nothing is at ParGen.xml's path (a folder or a link to
// nothing there shows the reader's error instead), text 1105 for lengths out of range,
// else a save dialog in the configuration folder, text 1103 before a file is replaced, then the
// file. A failure shows in an error box; success shows nothing.
void Save_GSD_File();

}  // namespace gw
