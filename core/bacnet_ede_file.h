// The BACnet EDE file writer: the semicolon-separated list of the gateway's BACnet objects that
// BACnet engineering tools read, built from ParGen.xml and BACnet_Slave_SetAccess.xml.
#pragma once

#include "core/bacnet_ede_names.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

#include <array>
#include <string>
#include <vector>

namespace gw {

class TXMLDocument;

// A text that would break the file's fields apart: a ";", a line break, or a double quote at its
// start.
class EEDEFieldError : public Exception {
public:
    using Exception::Exception;
};

// Two objects whose names the file would hold alike once cut, or whose keynames it would hold
// alike: engineering tools could not tell them apart.
class EEDENameError : public Exception {
public:
    using Exception::Exception;
};

// One object line, its seven fields in file order.
struct TBACnet_EDE_Obj {
    String Keyname;
    String DevObjInstance;
    String ObjectName;
    String ObjectType;
    String ObjectInstance;
    String Description;
    // In decimal when the row's Eng_Unit is a number 0 .. 65535 by the tables' rule, else as stored.
    String UnitCode;
};

// The object types the file knows, one instance counter each.
inline constexpr std::size_t EDE_Type_Count = 18;

// The BACnet object type of a Data Type text as given (the caller trims and upper-cases it);
// 0 for a text it does not know.
Integer Object_Type_Code(StringView Name);
// The object type of a row's Data_Type as the file gives it: trimmed and upper-cased first.
Integer EDE_Type_Code(const String& Data_Type);
// A ";" ends a field and a line break a line: neither may stand inside one. Nor may a field begin
// with a double quote: CSV readers take it for a quoted field and run it on over the ";" after it.
bool EDE_Breaks_Fields(StringView Text);
// The file's bytes for a text, in the ANSI code page; "?" for a character the code page lacks or
// leaves undefined (U+0081, U+008D, U+008F, U+0090, U+009D), so that a strict reader takes it.
std::string EDE_Bytes(StringView Text);
// The local time now as "hh:mm:ss dd/mm/yyyy".
String Get_Time_Stamp();
// The part between the two dashes of the project line: empty.
String Empty_Name_Part();

// The state of one run: made afresh for every file, so nothing of a run outlives it.
class TBACnet_EDE_Run {
public:
    void Reset_Instance_Counters();
    // The device instance and the name length from ParGen.xml (nothing when nothing is at its
    // path, Conf_File_Missing). A file that cannot be read (a folder or a link to nothing in its
    // place too) raises the reader's error, one that is not well-formed EXmlError.
    void Load_BACnet_Device(TXMLDocument& Doc, const String& ParGen);
    // One object per row of both tables, read then write, every row element in order (nothing
    // when nothing is at the file's path; a folder or a link to nothing there raises the
    // reader's error). A file that is not well-formed, a table element or a row's
    // Data_Type, Eng_Unit or Mnemonic missing raise EXmlError; a Mnemonic or Eng_Unit that
    // EDE_Breaks_Fields raises EEDEFieldError naming the row; two objects that TEDENames refuses
    // (one object name from two Mnemonics, one keyname twice) raise EEDENameError naming both rows.
    void Load_BACnet_Objects(TXMLDocument& Doc, const String& Table);
    // The type's counter, then advances it; 0 and nothing changed for a type without one.
    Integer Next_Object_Instance(Integer Type);
    // The whole file in the ANSI code page ("?" for a character it lacks or leaves undefined, so
    // that a strict Windows-1252 reader takes it), every line ended by CR LF. A configuration name
    // or device instance that EDE_Breaks_Fields raises EEDEFieldError.
    std::string EDE_Text(const String& Conf_Name, const String& Time_Stamp) const;
    // Writes that text whole to FileName, replacing a file there; nothing is written on a failure.
    void Write_EDE_File(const String& FileName, const String& Conf_Name, const String& Time_Stamp) const;

    std::vector<TBACnet_EDE_Obj> EDE_Obj_List;
    String EDE_Device_Instance;
    bool EDE_Long_Names = false;
    std::array<Integer, EDE_Type_Count> EDE_Instance_Counters{};

private:
    void Load_Table(const class TXMLNode& Table, Integer Caption);

    // The objects' names and keynames so far.
    TEDENames m_names;
};

// A whole run into memory: the text an EDE file of these two files would hold.
std::string EDE_File_Text(const String& ParGen, const String& Table, const String& Conf_Name, const String& Time_Stamp);

// Builds the file of the open configuration and writes it whole under FileName; raises what
// reading, the field rules or writing raise, with no file written.
void Build_EDE_List(const String& FileName);
// The entry point: Build_EDE_List, a failure shown in an error box (no file written). True when
// the file was written.
bool Create_EDE_File(const String& FileName);

// The name the main window's step writes under: ".csv" appended unless the last four
// characters, upper-cased, are ".CSV".
String EDE_File_Name(const String& Chosen);

}  // namespace gw
