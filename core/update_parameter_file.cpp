// Writing Ethernet_Update.xml: the header of the boot loader, then one Operation per step.
#include "core/update_parameter_file.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"

#include <vector>

namespace gw {

namespace {

// Turns an update job into an XML document in memory, without saving it. The job's option selects
// a list of steps, one per file to load; a shared builder then writes the header and turns each
// step into an operation in list order. Two boot loaders go through that builder and differ only
// in their header values and step lists. The list of files to load comes from the same step list
// as the document for this model, so the two agree on names and order.
constexpr StringView Boot_Port = u"2008";
constexpr StringView Boot_Port_Sec = u"2007";
constexpr StringView Internal_Data = u"0x00, 0x00, 0x00, 0x01";

// What differs between the boot loaders in the file's header.
struct TBootLoader {
    StringView Title;
    StringView Address_Protection;
    StringView Protection;
};

constexpr TBootLoader This_Boot{u"QuordaGate - CF52818 Ethernet Update", u"0x78000", u"0x5E1"};
constexpr TBootLoader New_Boot{u"QuordaGate - Ethernet Update", u"0x07800", u"0x3D6"};

// One file to load and what the boot loader does around it.
struct TStep {
    // The only owned text in a step, because the path is put together at run time. The other texts
    // are views that do not keep their characters alive, so they must refer to literals or other
    // text that outlives the step.
    String FileName;
    StringView Start_Address;
    StringView Bank_Type;  // "1" firmware, "2" configuration
    StringView Write_CSS;
    StringView Address_CSS;
    StringView Command_CSS;
    // The internal-data write, when the step has one.
    bool Writes_Internal_Data = false;
    StringView WID_Address;
    StringView WID_Command;
    // Set on the last step of a job only, so that the application is not started while files
    // remain to be loaded.
    bool Start_Application = false;
};

StringView Flag(bool On) { return On ? u"1" : u"0"; }

void Add(TXMLNode Parent, StringView Name, StringView Text) { Parent.AddChild(Name).SetText(Text); }

// The file holds text: a name whose bytes are not UTF-8 would reach the update program with
// U+FFFD in their place, naming a file that is not there.
void Check_Nameable(const String& FileName)
{
    // The check is made on the bytes of the file name, since the text form no longer shows which
    // bytes were replaced.
    if (!IsValidUtf8(StringToFileName(FileName)))
        throw EXmlError(u"The update program cannot be told about \"" + Utf8ToString(StringToUtf8(FileName)) +
                        u"\": its name holds bytes that are not UTF-8, which \"" + String(Update_File_Name) +
                        u"\" cannot hold");
}

void Add_Operation(TXMLNode Operations, const TStep& Step, bool Read_Back)
{
    // Checked before the element is added, so a refused name leaves no half-written operation,
    // though the header and earlier operations are already in the document.
    Check_Nameable(Step.FileName);
    TXMLNode op = Operations.AddChild(u"Operation");
    Add(op, u"Ope_Protection_Enabled", u"");
    Add(op, u"Ope_GoToBoot_Before", u"0");
    Add(op, u"Ope_GoToApp_Before", u"0");
    Add(op, u"Ope_IP_Address", u"");
    Add(op, u"Ope_Port", Boot_Port);
    Add(op, u"Ope_Port_Sec", Boot_Port_Sec);
    Add(op, u"Ope_Erase_Memory", u"0");
    Add(op, u"Ope_FileName", Step.FileName);
    Add(op, u"Ope_Start_Address", Step.Start_Address);
    Add(op, u"Ope_Memory_Type", u"0");
    Add(op, u"Ope_Bank_Type", Step.Bank_Type);
    Add(op, u"Ope_Read_Back", Flag(Read_Back));
    Add(op, u"Ope_Write_CSS", Step.Write_CSS);
    Add(op, u"Ope_Address_CSS", Step.Address_CSS);
    Add(op, u"Ope_Command_CSS", Step.Command_CSS);
    // A step without this write leaves out all four elements rather than writing them empty.
    if (Step.Writes_Internal_Data) {
        Add(op, u"Ope_Write_Internal_Data", u"0");
        Add(op, u"Ope_WID_Address", Step.WID_Address);
        Add(op, u"Ope_WID_Command", Step.WID_Command);
        Add(op, u"Ope_WID_Data", Internal_Data);
    }
    Add(op, u"Ope_GoToApp_After", Flag(Step.Start_Application));
}

void Build(TXMLDocument& Doc, const TBootLoader& Loader, const TUpdateJob& Job, const std::vector<TStep>& Steps)
{
    // Without this, building twice into one document would add a second root beside the first.
    Doc.Clear();
    TXMLNode root = Doc.AddChild(u"Ethernet_Update");
    Add(root, u"Version", u"1000");
    Add(root, u"Title", Loader.Title);
    Add(root, u"IP_Address_Dev", Job.IP_Address_Dev);
    Add(root, u"Application_Port", u"10000");
    Add(root, u"Boot_Port", Boot_Port);
    Add(root, u"Boot_Port_Sec", Boot_Port_Sec);
    Add(root, u"Address_Protection", Loader.Address_Protection);
    Add(root.AddChild(u"Protections"), u"Protection", Loader.Protection);
    TXMLNode operations = root.AddChild(u"Operations");
    for (const TStep& step : Steps) Add_Operation(operations, step, Job.Read_Back);
}

// The combined option satisfies both this test and the next, while a value outside the enumeration
// satisfies neither and gives an update without operations.
bool Loads_Firmware(Integer Option) { return Option == uoFirmware_Configuration || Option == uoFirmware; }
bool Loads_Configuration(Integer Option) { return Option == uoFirmware_Configuration || Option == uoConfiguration; }

String Bin_File(const TUpdateJob& Job, StringView Name)
{
    return Job.Conf_Dir + PathDelim + u"bin" + PathDelim + String(Name);
}

// The steps of this model's boot loader for the job.
std::vector<TStep> Update_Steps(const TUpdateJob& Job)
{
    // Firmware with configuration gives two steps with start flags 0 and 1; either one alone gives
    // a single step with flag 1.
    std::vector<TStep> steps;
    // Firmware alone starts the application after it; with the configuration, that step does.
    if (Loads_Firmware(Job.Option_Index))
        steps.push_back({Job.Master_Dir + PathDelim + String(Firmware_File_Name),
                         u"0x8000",
                         u"1",
                         u"1",
                         u"0x78100",
                         u"0x0B",
                         false,
                         {},
                         {},
                         Job.Option_Index == uoFirmware});
    if (Loads_Configuration(Job.Option_Index))
        steps.push_back(
            {Bin_File(Job, u"bank.bin"), u"0x68000", u"2", u"0", u"0x50100", u"0x0B", true, u"0x78200", u"0x0B", true});
    return steps;
}

}  // namespace

void Build_Update_File(TXMLDocument& Doc, const TUpdateJob& Job) { Build(Doc, This_Boot, Job, Update_Steps(Job)); }

std::vector<String> Update_Load_Files(const TUpdateJob& Job)
{
    std::vector<String> files;
    for (const TStep& step : Update_Steps(Job)) files.push_back(step.FileName);
    return files;
}

void Build_Update_File_New_Boot(TXMLDocument& Doc, const TUpdateJob& Job)
{
    std::vector<TStep> steps;
    // Fills in what all steps of this boot loader share, including an internal-data write, which
    // here the firmware step has too.
    const auto step = [](String File, StringView Start, StringView Bank, StringView Write_CSS, bool Start_App) {
        return TStep{std::move(File), Start, Bank,       Write_CSS, u"0x07A00",
                     u"0x02",         true,  u"0x07810", u"0x02",   Start_App};
    };
    if (Loads_Firmware(Job.Option_Index))
        steps.push_back(
            step(Job.Master_Dir + PathDelim + u"Sim52822.sim", u"0x8000", u"1", u"1", Job.Option_Index == uoFirmware));
    if (Loads_Configuration(Job.Option_Index)) {
        // The first image never starts the application, because the second always follows it. With
        // firmware as well, the three start flags are 0, 0 and 1.
        steps.push_back(step(Bin_File(Job, u"bank1.bin"), u"0x07000", u"2", u"0", false));
        steps.push_back(step(Bin_File(Job, u"bank2.bin"), u"0x80000", u"2", u"0", true));
    }
    Build(Doc, New_Boot, Job, steps);
}

}  // namespace gw
