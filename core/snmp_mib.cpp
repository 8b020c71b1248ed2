// The SNMP MIB writer: reading the enabled objects, the module's text and the save step.
#include "core/snmp_mib.h"

#include "core/description_file_steps.h"
#include "core/lang_form.h"
#include "core/maker_web.h"
#include "core/program_state.h"
#include "core/snmp_trap_file.h"
#include "core/table_file.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/ui/file_dialogs.h"
#include "platform/xml/xml_document.h"

#include <iterator>
#include <map>
#include <set>

namespace gw {

namespace {

constexpr StringView SNMP_File_Name = u"SNMP_Trap.xml";
// SMIv2 allows no longer descriptor.
constexpr std::size_t Max_Name_Length = 64;

// ---- reading ---------------------------------------------------------------------------------

void Load_Table(const TXMLNode& Root, const TTableLayout& Layout, const TMIBObjects& Objects)
{
    TXMLNode table;
    try {
        table = Find_Table_Element(Root, Layout.Element);
    } catch (const EXmlError& E) {
        throw EXmlError(String(SNMP_File_Name) + u": " + E.Message());
    }
    if (!table) throw EXmlError(String(SNMP_File_Name) + u": the element " + Layout.Element + u" is missing");
    for (TXMLNode row = table.FirstChild(); row; row = row.NextSibling()) {
        if (!row.IsElement() || row.NodeName() != Table_Row_Element) continue;
        // A row without a Community Name is no object: the window leaves it unnumbered and a
        // save does not keep it, so the module's numbers are the window's.
        if (!Table_Row_Node_Kept(row, Layout)) continue;
        // A missing Enable reads as the window reads it (the file's own default).
        String enable = SNMP_Enable_Default(), type, description;
        row.TryGetAttribute(SNMP_Enable_Attribute, enable);
        // Untrimmed, as the window's numbering and checks read them.
        if (!SNMP_Enabled(enable)) continue;
        row.TryGetAttribute(SNMP_Type_Attribute, type);
        row.TryGetAttribute(SNMP_Description_Attribute, description);
        Objects.Descriptions.Add(description);
        Objects.Int.push_back(UpperCase(type) == SNMP_Int_Type);
    }
}

void Clear(const TMIBObjects& Objects)
{
    Objects.Descriptions.Clear();
    Objects.Int.clear();
}

// ---- the module ------------------------------------------------------------------------------

constexpr StringView Head[] = {
    u"GATEWAY DEFINITIONS ::= BEGIN",
    u"IMPORTS",
    u"       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE",
    u"         FROM SNMPv2-SMI",
    u"         DisplayString, TimeStamp",
    u"         FROM SNMPv2-TC",
    u"         enterprises",
    u"         FROM RFC1155-SMI;",
    u"",
    u"identity MODULE-IDENTITY",
    u"    LAST-UPDATED \"201701310000Z\"",
};

constexpr StringView Identity_End[] = {
    u"    DESCRIPTION",
    u"\t\"MIB objects for agent module \"",
    u"    REVISION     \"201701310000Z\"",
    u"    DESCRIPTION",
    u"\t\"Corrected notification \"",
    u"    REVISION     \"200202060000Z\"",
    u"    DESCRIPTION",
    u"\t\"First draft\"",
    u"    ::= { quorda 2 }",
    u"quorda          OBJECT IDENTIFIER ::= { enterprises 61877 }",
    u"gateway OBJECT IDENTIFIER::= { quorda 1 }",
    u"application OBJECT IDENTIFIER::= { gateway 1 }",
    u"data OBJECT IDENTIFIER::= { application 1 }",
    u"hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
    u"countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
    u"countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
};

// The maker's lines: organisation, then the contact text over four lines.
std::vector<String> Maker_Lines()
{
    const String host(Maker_Web_Host);
    return {u"    ORGANIZATION \"www." + host + u"\"",
            u"    CONTACT-INFO",
            u"\t \"1 Example Street",
            u"    00000 Example Town (Example Province)",
            u"    Example Country",
            u"    email:    info@" + host + u"\""};
}

// One buffer's direction: its names, access and the table's texts.
struct TBuffer {
    bool Write;
    StringView Name;
    Integer Data_Number;
    StringView Access;
    Integer Bad_Name_Text;
};

constexpr TBuffer In_Buffer{false, u"bufferin", 4, u"read-only", 1277};
constexpr TBuffer Out_Buffer{true, u"bufferout", 5, u"read-write", 1279};

String Quoted(const String& Text) { return u"\"" + Text + u"\""; }

// What the modules it imports from (RFC1155-SMI, SNMPv2-SMI, SNMPv2-TC) and the SMI itself define
// under names an object's name can match in letter case: SMI tools read an object of that name
// as a redefinition of theirs (a "private" or "internet" would stand for the standard node).
constexpr StringView Imported_Names[] = {
    u"ApplicationSyntax", u"AutonomousType", u"Bits",        u"Counter",         u"Counter32",
    u"Counter64",         u"DateAndTime",    u"DisplayString", u"Gauge",         u"Gauge32",
    u"InstancePointer",   u"Integer32",      u"IpAddress",   u"MacAddress",      u"NetworkAddress",
    u"NotificationName",  u"ObjectIdentifier", u"ObjectName", u"ObjectSyntax",  u"Opaque",
    u"PhysAddress",       u"RowPointer",     u"RowStatus",   u"SimpleSyntax",    u"StorageType",
    u"TAddress",          u"TDomain",        u"TestAndIncr", u"TimeInterval",    u"TimeStamp",
    u"TimeTicks",         u"TruthValue",     u"Unsigned32",  u"VariablePointer", u"ccitt",
    u"directory",         u"dod",            u"enterprises", u"experimental",    u"internet",
    u"iso",               u"mgmt",           u"org",         u"private",         u"security",
    u"snmpDomains",       u"snmpModules",    u"snmpProxys",  u"snmpV2",          u"transmission",
    u"zeroDotZero",
};

// The base types an SMI checker (libsmi) knows in every module beside those above, whatever the
// module imports: an object named "pointer" or "float32" reads to it as a redefinition of the
// type, as "bits" does.
constexpr StringView Base_Type_Names[] = {
    u"Enumeration", u"Float32", u"Float64", u"Float128", u"Integer64", u"OctetString", u"Pointer", u"Unsigned64",
};

// The names the module defines itself and those it sees from the modules it imports from.
std::set<String> Module_Names(Integer Read_Count)
{
    std::set<String> names = {u"identity",    u"quorda",  u"gateway",  u"application", u"data",
                              u"hellostring", u"countin", u"countout", u"traps",       u"trapsval"};
    names.insert(std::begin(Imported_Names), std::end(Imported_Names));
    names.insert(std::begin(Base_Type_Names), std::end(Base_Type_Names));
    for (const TBuffer* buffer : {&In_Buffer, &Out_Buffer}) {
        const String name(buffer->Name);
        names.insert({name, name + u"val"});
        for (Integer b = 1; b <= 8; ++b) names.insert(name + u"blk" + IntToStr(b));
    }
    for (Integer n = 1; n <= Read_Count; ++n) names.insert(u"trapval" + IntToStr(n));
    return names;
}

const TBuffer& Buffer_Of(bool Write) { return Write ? Out_Buffer : In_Buffer; }

// Every object's name is an identifier the module does not define yet, in any letter case (SMI
// tools take names that differ in case alone for one).
std::optional<TMIBNameFault> Name_Fault(const TMIBObjects& Objects, bool Write, std::map<String, TMIBNameFault>& Taken)
{
    for (Integer k = 0; k < Objects.Descriptions.Count(); ++k) {
        TMIBNameFault fault{.Write = Write, .Index = k, .Name = MIB_Object_Name(Objects, Write, k)};
        if (Check_Error_CommName_Desc(fault.Name, 1)) return fault;
        if (fault.Name.size() > Max_Name_Length) {
            fault.Kind = TMIBNameFaultKind::Too_Long;
            return fault;
        }
        const auto [earlier, added] = Taken.try_emplace(LowerCase(fault.Name), fault);
        if (added) continue;
        fault.Kind = TMIBNameFaultKind::Taken;
        fault.Other_Write = earlier->second.Write;
        fault.Other_Index = earlier->second.Index;
        return fault;
    }
    return std::nullopt;
}

// The first name that is not an identifier or is taken stops the writer.
void Check_Names(const TMIBObjects& Read, const TMIBObjects& Write)
{
    const std::optional<TMIBNameFault> fault = MIB_Name_Fault(Read, Write);
    if (!fault) return;
    if (fault->Kind == TMIBNameFaultKind::Taken) throw EMibError(Lang(1287) + fault->Name);
    throw EMibError(Lang(Buffer_Of(fault->Write).Bad_Name_Text) + u" (" + fault->Name + u")");
}

void Add_Buffer(std::vector<String>& Lines, const TBuffer& Buffer, const TMIBObjects& Objects)
{
    const String name(Buffer.Name), access(Buffer.Access);
    Lines.push_back(name + u" OBJECT IDENTIFIER::= { data " + IntToStr(Buffer.Data_Number) + u" }");
    for (Integer b = 1; b <= 8; ++b) {
        const String n = IntToStr(b);
        Lines.push_back(name + u"blk" + n + u" OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                        u" STATUS current DESCRIPTION \"data block n." + n + u"\" ::= { " + name + u" " + n + u" }");
    }
    Lines.push_back(u" " + name + u"val OBJECT IDENTIFIER::= { " + name + u" 9 }");
    for (Integer k = 0; k < Objects.Descriptions.Count(); ++k) {
        const String syntax = Objects.Int.at(static_cast<std::size_t>(k)) ? u"INTEGER" : u"OCTET STRING";
        Lines.push_back(MIB_Object_Name(Objects, Buffer.Write, k) + u" OBJECT-TYPE SYNTAX " + syntax + u" MAX-ACCESS " +
                        access + u" STATUS current DESCRIPTION " + Quoted(Objects.Descriptions.Strings(k)) +
                        u" ::= { " + name + u"val " + IntToStr(k + 1) + u" }");
    }
}

void Add_Notifications(std::vector<String>& Lines, const TMIBObjects& Read)
{
    Lines.push_back(u"traps OBJECT IDENTIFIER::= { application 2 }");
    Lines.push_back(u" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    for (Integer k = 0; k < Read.Descriptions.Count(); ++k) {
        const String n = IntToStr(k + 1);
        Lines.push_back(u"trapval" + n + u" NOTIFICATION-TYPE STATUS current DESCRIPTION " +
                        Quoted(Read.Descriptions.Strings(k)) + u" ::= { trapsval " + n + u" }");
    }
}

template <std::size_t N>
void Add(std::vector<String>& Lines, const StringView (&Block)[N])
{
    for (StringView line : Block) Lines.emplace_back(line);
}

TMIBObjects State_Read() { return {ProgramState.SL_MIB_Read, ProgramState.MIB_Read_Int}; }
TMIBObjects State_Write() { return {ProgramState.SL_MIB_Write, ProgramState.MIB_Write_Int}; }

}  // namespace

void Load_SNMP_Objects(std::string_view File, const TMIBObjects& Read, const TMIBObjects& Write)
{
    Clear(Read);
    Clear(Write);
    TXMLDocument doc;
    try {
        doc.LoadFromBytes(File);
    } catch (const Exception& E) {
        throw EXmlError(String(SNMP_File_Name) + u": " + E.Message());
    }
    const TXMLNode root = doc.DocumentElement();
    Load_Table(root, SNMP_Trap_Layout().Tables.at(0), Read);
    Load_Table(root, SNMP_Trap_Layout().Tables.at(1), Write);
}

void Load_SNMP_Objects()
{
    Clear(State_Read());
    Clear(State_Write());
    const String& file = ProgramState.Path_SNMP_Trap;
    if (Conf_File_Missing(file)) return;
    Load_SNMP_Objects(FileToBytes(file), State_Read(), State_Write());
}

String MIB_Object_Name(const TMIBObjects& Objects, bool Write, Integer Index)
{
    const String& description = Objects.Descriptions.Strings(Index);
    return description.empty() ? String(Buffer_Of(Write).Name) + u"val" + IntToStr(Index + 1) : description;
}

std::optional<TMIBNameFault> MIB_Name_Fault(const TMIBObjects& Read, const TMIBObjects& Write)
{
    std::map<String, TMIBNameFault> taken;
    // The module's own names are taken by no object.
    for (const String& name : Module_Names(Read.Descriptions.Count()))
        taken.try_emplace(LowerCase(name), TMIBNameFault{.Index = -1});
    for (const auto& [objects, write] : {std::pair{&Read, false}, std::pair{&Write, true}})
        if (std::optional<TMIBNameFault> fault = Name_Fault(*objects, write, taken)) return fault;
    return std::nullopt;
}

std::string MIB_Text(const TMIBObjects& Read, const TMIBObjects& Write)
{
    Check_Names(Read, Write);
    std::vector<String> lines;
    Add(lines, Head);
    const std::vector<String> maker = Maker_Lines();
    lines.insert(lines.end(), maker.begin(), maker.end());
    Add(lines, Identity_End);
    Add_Buffer(lines, In_Buffer, Read);
    Add_Buffer(lines, Out_Buffer, Write);
    Add_Notifications(lines, Read);
    lines.emplace_back(u"END");
    return StringToAnsi(Join_CRLF_Lines(lines));
}

std::string MIB_Text_From_File(const std::optional<std::string_view>& File)
{
    TStringList read_names, write_names;
    std::vector<bool> read_int, write_int;
    const TMIBObjects read{read_names, read_int}, write{write_names, write_int};
    if (File) Load_SNMP_Objects(*File, read, write);
    return MIB_Text(read, write);
}

void Write_MIB_File(const String& FileName) { WriteFileAtomic(FileName, MIB_Text(State_Read(), State_Write())); }

void Save_MIB_File(TSaveDialog& SaveMIB)
{
    String chosen;
    if (!Run_Save_Dialog(SaveMIB, chosen)) return;
    if (!Overwrite_Allowed(chosen, 1103)) return;
    Run_Reporting_Failure([&] {
        Load_SNMP_Objects();
        Write_MIB_File(chosen);
    });
}

}  // namespace gw
