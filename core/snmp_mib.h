// The SNMP MIB writer: the SMIv2 module an SNMP manager reads to name and type the gateway's
// objects, built from the enabled rows of SNMP_Trap.xml.
#pragma once

#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class TSaveDialog;
class TStringList;

// A table file the module cannot be built from (its message is for the user).
class EMibError : public Exception {
public:
    using Exception::Exception;
};

// The enabled objects of one table, in row order: each one's Description (empty when it has
// none) and, beside it, whether its Type is "INT". The two lists always have the same length.
struct TMIBObjects {
    TStringList& Descriptions;
    std::vector<bool>& Int;
};

// Empties both tables' lists, then fills them from the file's bytes: every row element of
// SNMP_Trap_Read (then SNMP_Trap_Write) whose Enable, upper-cased, is "Y" (a missing Enable is
// not enabled, as the SNMP window reads it too). The root is the document element. Raises
// EXmlError naming the file for bytes that are not well-formed or a missing table element.
void Load_SNMP_Objects(std::string_view File, const TMIBObjects& Read, const TMIBObjects& Write);
// The same from the open configuration's SNMP_Trap.xml into SL_MIB_Read and SL_MIB_Write (and
// their flags); where nothing is at the file's path (Conf_File_Missing) both stay empty, and a
// folder or a link to nothing there raises the reader's error.
void Load_SNMP_Objects();

// Why the module cannot take an object's name: it is no identifier (a letter, then letters and
// digits), it is longer than 64 characters, or the module, the modules it imports from, the SMI's
// base types or an earlier object define it already, in any letter case.
enum class TMIBNameFaultKind { Not_Identifier, Too_Long, Taken };

// An object the module cannot name: its table and place among that table's objects (from 0),
// its name and why; for a name an earlier object took, that object's table and place (-1: a
// name of the module or of the modules it imports from).
struct TMIBNameFault {
    TMIBNameFaultKind Kind = TMIBNameFaultKind::Not_Identifier;
    bool Write = false;
    Integer Index = 0;
    String Name = {};
    bool Other_Write = false;
    Integer Other_Index = -1;
};

// The name of the object at Index of a table (Write: the write table): its Description, or
// "bufferinval" / "bufferoutval" and Index + 1 when it has none.
String MIB_Object_Name(const TMIBObjects& Objects, bool Write, Integer Index);
// The first object, read objects first, whose name the module cannot take; nullopt when every
// one can be written. The SNMP window checks its rows by it before it saves, as the writer does
// before it writes.
std::optional<TMIBNameFault> MIB_Name_Fault(const TMIBObjects& Read, const TMIBObjects& Write);

// The module's lines, each followed by CR LF, in the ANSI code page. An object is named by its
// Description, or "bufferinval" / "bufferoutval" and its number when it has none. Raises
// EMibError (texts 1277 / 1279 with the name) for a name that is no identifier (a letter, then
// letters and digits, at most 64) and (text 1287 with the name) for a name the module already
// defines, the modules it imports from or the SMI's base types define, or an earlier object took,
// in any letter case.
std::string MIB_Text(const TMIBObjects& Read, const TMIBObjects& Write);
// Loading and the text together over a file's bytes (nullopt: no file), as Save_MIB_File runs
// them.
std::string MIB_Text_From_File(const std::optional<std::string_view>& File);

// Writes the module of the loaded lists (SL_MIB_Read, SL_MIB_Write) to FileName, whole or not at
// all; raises what MIB_Text and the atomic writer raise.
void Write_MIB_File(const String& FileName);
// The main window's step: SaveMIB in the configuration folder, text 1103 before a file is
// replaced, then Load_SNMP_Objects and Write_MIB_File. A failure shows in an error box and writes
// no file; success shows nothing.
void Save_MIB_File(TSaveDialog& SaveMIB);

}  // namespace gw
