// The PROFIBUS GSD writer: the fixed text, the modules cut from the lengths, and the save step.
#include "core/gsd_writer.h"

#include "core/description_file_steps.h"
#include "core/lang_form.h"
#include "core/maker_web.h"
#include "core/par_gen_file.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/xml/xml_document.h"

#include <vector>

namespace gw {

namespace {

// The comment box at the head: ";*", the content padded with blanks, "*" in the last column.
constexpr std::size_t Box_Width = 85;

// Builds one line of the box from its inner text. The result is 85 characters wide for text of up
// to 82: the two opening characters, the text, blanks up to column 84, then the closing star.
String Box_Line(StringView Content)
{
    String line = u";*" + String(Content);
    // Resizing pads a short line and also cuts a long one: content beyond 82 characters loses its
    // end without any error, so the right border stays in column 85.
    line.resize(Box_Width - 1, u' ');
    return line + u'*';
}

constexpr StringView Head[] = {
    u";",
    u";*********************** PROFIBUS Slave / MQTT - Converter **************************",
    u";* ================================================================================ *",
    u";*                                                                                  *",
};

// The maker's lines of the box (company, address, telephone, fax, mail).
String Maker_Mail() { return u"info@" + String(Maker_Web_Host); }

// Only the inner text stands here, because GSD_Text sends each entry through Box_Line for the
// frame. The head and end blocks carry their own borders and are added as they are. The mail line
// is not in this table since its host comes from Maker_Web_Host at run time.
constexpr StringView Maker_Lines[] = {
    u" Vendor:   QuordaGate",
    u"           1 Example Street",
    u"           00000 Example Town",
    u"           Example Province - Example Country",
    u"           Tel. : +00 000 0000000",
    u"           FAX. : +00 000 0000001",
};

constexpr StringView Box_End[] = {
    u";*                                                                                  *",
    u";* ================================================================================ *",
    u";*                                                                                  *",
    u";* Function:       RarudUra/ZU Vidira / PROFIBUS Slave - Converter                  *",
    u";*                                                                                  *",
    u";*                                                                                  *",
    u";* Order Number : GW52809                                                           *",
    u";*                                                                                  *",
    u";*                                                                                  *",
    u";************************************************************************************",
};

// The blocks refer to each other by number, so renumbering one means changing the other.
// Prm_Text_Ref=3 in parameter 5 picks PrmText 3, whose texts run from 1 to 5 just as the
// parameter's range does: value 2 shows as "20" ms. The block ends with Modular_Station because
// GSD_Text goes on with the computed module and length keywords. Keyword spellings such as
// Min_Slave_Intervall belong to the GSD format and must stay.
constexpr StringView Keywords[] = {
    u"",
    u"",
    u"#Profibus_DP",
    u"",
    u"",
    u";====================================================================================",
    u";==== Prm-Text-Def-List =============================================================",
    u";====================================================================================",
    u"",
    u"PrmText=1",
    u"Text(0)=\"disable\"",
    u"Text(1)=\"enable\"",
    u"EndPrmText",
    u"",
    u"PrmText  = 2",
    u"Text(0)  = \"clock up\"",
    u"Text(1)  = \"clock down\"",
    u"EndPrmText",
    u"",
    u"PrmText  = 3",
    u"Text(1)  = \"10\"",
    u"Text(2)  = \"20\"",
    u"Text(3)  = \"30\"",
    u"Text(4)  = \"40\"",
    u"Text(5)  = \"50\"",
    u"EndPrmText",
    u"",
    u"",
    u";=====================================================================================",
    u";==== Ext-User-Prm-Data-Def-List =====================================================",
    u";=====================================================================================",
    u"",
    u"ExtUserPrmData=1 \"[SlotNumber]\"",
    u"Unsigned8 0 0-32",
    u"EndExtUserPrmData",
    u"",
    u"ExtUserPrmData=2 \"Diagnostic Alarm\"",
    u"Bit(0) 0 0-1",
    u"Prm_Text_Ref=1",
    u"EndExtUserPrmData",
    u"",
    u"ExtUserPrmData=3 \"Process Alarm\"",
    u"Bit(1) 0 0-1",
    u"Prm_Text_Ref=1",
    u"EndExtUserPrmData",
    u"",
    u"ExtUserPrmData=4 \"Counter mode\"",
    u"Unsigned8 0 0-1",
    u"Prm_Text_Ref=2",
    u"EndExtUserPrmData",
    u"",
    u"ExtUserPrmData=5 \"Counter timebase (ms)\"",
    u"Unsigned8 1 1-5",
    u"Prm_Text_Ref=3",
    u"EndExtUserPrmData",
    u"",
    u"ExtUserPrmData=6 \"Counter high-limit\"",
    u"Unsigned16 65535 0-65535",
    u"EndExtUserPrmData",
    u"",
    u"ExtUserPrmData=7 \"Counter low-limit\"",
    u"Unsigned16 0 0-65535",
    u"EndExtUserPrmData",
    u"",
    u"",
    u";=====================================================================================",
    u";==== General DP Keywords ============================================================",
    u";=====================================================================================",
    u"",
    u"GSD_Revision = 5",
    u"Vendor_Name = \"QuordaGate\"",
    u"Model_Name = \"GW52809\"",
    u"Revision = \"1.00\"",
    u"Ident_Number = 0xB6D2",
    u"Protocol_Ident = 0",
    u"Station_Type = 0",
    u"FMS_supp = 0",
    u"Hardware_Release = \"V1.00\"",
    u"Software_Release = \"V1.00\"",
    u"Redundancy = 0",
    u"Repeater_Ctrl_Sig = 2",
    u"24V_Pins = 0",
    u"",
    u"",
    u";==============================================================================",
    u";==== Supported baudrates =====================================================",
    u";==============================================================================",
    u"",
    u"9.6_supp = 1",
    u"19.2_supp = 1",
    u"45.45_supp = 1",
    u"93.75_supp = 1",
    u"187.5_supp = 1",
    u"500_supp = 1",
    u"1.5M_supp = 1",
    u"3M_supp = 1",
    u"6M_supp = 1",
    u"12M_supp = 1",
    u"",
    u"MaxTsdr_9.6=15",
    u"MaxTsdr_19.2=15",
    u"MaxTsdr_45.45=15",
    u"MaxTsdr_93.75=15",
    u"MaxTsdr_187.5=15",
    u"MaxTsdr_500=15",
    u"MaxTsdr_1.5M=20",
    u"MaxTsdr_3M=35",
    u"MaxTsdr_6M=50",
    u"MaxTsdr_12M=95",
    u"",
    u"",
    u";==============================================================================",
    u";==== Slave specific values ===================================================",
    u";==============================================================================",
    u"",
    u"OrderNumber=\"GW52809\"",
    u"Slave_Family = 9@QuordaGate@GW52809",
    u"Implementation_Type = \"VPC3+\"",
    u"Info_Text=\"QuordaGate: RarudUra/ZU Vidira / PROFIBUS Slave - Converter\"",
    u"Bitmap_Device = \"DPV0_1N\"",
    u"Bitmap_SF=\"DPV0_1S\"",
    u"",
    u"Freeze_Mode_supp=1",
    u"Sync_Mode_supp=1",
    u"Fail_Safe=1",
    u"Auto_Baud_supp=1",
    u"Set_Slave_Add_supp=0",
    u"",
    u"Min_Slave_Intervall=6",
    u"",
    u"Modular_Station=1",
};

// Follows the computed Max_ lines and closes with the heading of the module list, so the output of
// Add_Modules has to come straight after it.
constexpr StringView Limits_End[] = {
    u"Max_Diag_Data_Len=15",
    u"",
    u"WD_Base_1ms_supp = 1",
    u"Publisher_supp = 1",
    u"",
    u";==============================================================================",
    u";==== User-Prm-Data ===========================================================",
    u";==============================================================================",
    u"",
    u"Max_User_Prm_Data_Len = 12",
    u"Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00",
    u"",
    u";==============================================================================",
    u";==== Modulstatus =============================================================",
    u";==============================================================================",
    u"",
    u"Unit_Diag_Area = 24 - 25",
    u"Value(1)= \"Slot 1: Module error\"",
    u"Value(2)= \"Slot 1: Wrong module\"",
    u"Value(3)= \"Slot 1: No module\"",
    u"Unit_Diag_Area_End",
    u"Unit_Diag_Area = 26 - 27",
    u"Value(1)= \"Slot 2: Module error\"",
    u"Value(2)= \"Slot 2: Wrong module\"",
    u"Value(3)= \"Slot 2: No module\"",
    u"Unit_Diag_Area_End",
    u"",
    u"",
    u";==============================================================================",
    u";==== Module-Definition-List ==================================================",
    u";==============================================================================",
    u"",
};

// Takes the table by reference to an array, which lets the compiler deduce its size; a table can
// grow or shrink without a count to keep in step. Every view is copied into a String of its own.
template <std::size_t N>
void Add(std::vector<String>& Lines, const StringView (&Block)[N])
{
    for (StringView line : Block) Lines.emplace_back(line);
}

// Division rounded up: 64 bytes need (64 + 63) / 64 = 1 module, 65 need 2, and the largest length,
// 1438, needs 23. Zero or less gives no module.
Integer Module_Count(Integer Length) { return Length > 0 ? (Length + GSD_Module_Bytes - 1) / GSD_Module_Bytes : 0; }

// The modules of one direction, numbered on from Next: full ones of 64 bytes, the last one
// with what remains. The definition's bytes: the identifier (input or output with two maker
// bytes), the length less one, 0x00 and the module number.
void Add_Modules(std::vector<String>& Lines, StringView Kind, StringView Identifier, Integer Length, Integer& Next)
{
    const Integer count = Module_Count(Length);
    // Next belongs to the caller and keeps counting across calls, so the output modules carry on
    // where the input modules stopped. With 100 bytes in and 10 out, the inputs become modules 1
    // and 2 and the output becomes module 3.
    for (Integer m = 1; m <= count; ++m, ++Next) {
        // For 100 bytes the count is 2: module 1 takes 64 and module 2 takes 100 - 64 * 1 = 36. A
        // length that divides evenly leaves a full last module, as 128 - 64 * 1 = 64 shows.
        const Integer bytes = m < count ? GSD_Module_Bytes : Length - GSD_Module_Bytes * (count - 1);
        // A full first input module ends in 0x42,0x3F,0x00,0x01. The length byte holds the length
        // less one in its low six bits, so 64 bytes, written as 63, is the most that fits.
        Lines.push_back(u"Module=\"" + String(Kind) + u"  (PORT" + IntToStr(Next) + u")    \" 0x" + String(Identifier) +
                        u",0x" + IntToHex(bytes - 1, 2) + u",0x00,0x" + IntToHex(Next, 2));
        // The module's reference number on a line of its own; the slot lines written by GSD_Text
        // name modules by it.
        Lines.push_back(IntToStr(Next));
        Lines.push_back(u"EndModule");
    }
}

}  // namespace

// Fetches both lengths through one shared document object and swaps their direction on the way. No
// range is checked here, so a negative or oversized number is passed on for GSD_Sizes_Valid to
// judge.
TGsdSizes Read_GSD_Sizes(const String& ParGen_Path)
{
    TXMLDocument doc;
    const auto size = [&](StringView Key) {
        String text;
        // An absent key and a text that is no number both end as 0, which later means no modules
        // in that direction.
        return Read_ParGen_Key(doc, ParGen_Path, Key, text) ? StrToIntDef(text, 0) : 0;
    };
    // The master's input is what the gateway sends out, and the other way round.
    TGsdSizes sizes;
    sizes.Input = size(ParGen_PROFINET_NB_OUT);
    sizes.Output = size(ParGen_PROFINET_NB_IN);
    return sizes;
}

bool GSD_Sizes_Valid(const TGsdSizes& Sizes)
{
    // Each direction is judged by itself, both ends included: 0 and 1438 pass, -1 and 1439 do not.
    // The sum is not limited here.
    const auto within = [](Integer Length) { return Length >= 0 && Length <= GSD_Max_Length; };
    return within(Sizes.Input) && within(Sizes.Output);
}

String GSD_File_Name(const String& Chosen)
{
    const String name = LowerCase(ExtractFileName(Chosen));
    // The search runs on the lower-cased file name and stops at the first match. "Plant.GSD"
    // matches at 5, and 5 + 4 is its size, so it is kept. "a.gsd.gsd" matches at 1, and 1 + 4 is
    // not 9, so it gets a further ".gsd".
    const std::size_t at = name.find(u".gsd");
    return at != String::npos && at + 4 == name.size() ? Chosen : Chosen + u".gsd";
}

// Collects all lines in file order and converts them in one go at the end. The order of the steps
// is the order of the file, so moving a step moves its section.
std::string GSD_Text(const TGsdSizes& Sizes)
{
    // Comes first because the module numbers are written with two hex digits and the lengths go
    // into the file unchanged. At the limit both directions need 23 modules, 46 in all or 0x2E,
    // which fits.
    if (!GSD_Sizes_Valid(Sizes))
        throw ERangeError(u"GSD lengths " + IntToStr(Sizes.Input) + u"/" + IntToStr(Sizes.Output) +
                          u" lie outside 0.." + IntToStr(GSD_Max_Length));
    std::vector<String> lines;
    Add(lines, Head);
    for (StringView content : Maker_Lines) lines.push_back(Box_Line(content));
    lines.push_back(Box_Line(u"           eMail: " + Maker_Mail()));
    Add(lines, Box_End);
    Add(lines, Keywords);
    // Add_Modules relies on the same Module_Count, so this total equals the number of modules
    // written below. Max_Module and the slot list both depend on that match.
    const Integer modules = Module_Count(Sizes.Input) + Module_Count(Sizes.Output);
    lines.push_back(u"Max_Module=" + IntToStr(modules));
    lines.push_back(u"Modul_Offset=1");
    lines.push_back(u"Max_Input_Len=" + IntToStr(Sizes.Input));
    lines.push_back(u"Max_Output_Len=" + IntToStr(Sizes.Output));
    lines.push_back(u"Max_Data_Len=" + IntToStr(Sizes.Input + Sizes.Output));
    Add(lines, Limits_End);
    // Numbering starts at 1 to agree with the slots. The inputs must go first for the numbers to
    // run as described at Add_Modules; afterwards next is modules + 1.
    Integer next = 1;
    Add_Modules(lines, u"DI", u"42", Sizes.Input, next);
    Add_Modules(lines, u"DO", u"82", Sizes.Output, next);
    lines.insert(lines.end(), {u"", u"", u"", u"SlotDefinition"});
    // One slot per module, tied by number: slot 3 has module 3 as its preset and as the only one
    // it accepts.
    for (Integer s = 1; s <= modules; ++s) {
        const String n = IntToStr(s);
        lines.push_back(u"Slot(" + n + u") = \"Slot " + n + u"\" " + n + u" " + n);
    }
    lines.insert(lines.end(), {u"EndSlotDefinition", u"", u"", u"", u""});
    return StringToAnsi(Join_CRLF_Lines(lines));
}

// The text is complete before the write begins, so a range error raised while building it never
// reaches the file.
void Write_GSD_File(const String& FileName, const TGsdSizes& Sizes) { WriteFileAtomic(FileName, GSD_Text(Sizes)); }

// Checks the parameters before asking for a name, so the user does not pick a file that could not
// be written. Each step that fails or is cancelled ends the whole save.
void Save_GSD_File()
{
    const String& parGen = ProgramState.Path_ParGen;
    // Only a path where nothing is means the parameters were never set: a folder or a link to
    // nothing in the file's place is a file that cannot be read, and its reading error says so.
    if (Conf_File_Missing(parGen)) {
        MessageDlg(Lang(1104), mtError, mbOK);
        return;
    }
    TGsdSizes sizes;
    // A false result means reading failed and has been reported, so the zeros still in sizes must
    // not be used for a file.
    if (!Run_Reporting_Failure([&] { sizes = Read_GSD_Sizes(parGen); })) return;
    // Larger lengths would outgrow the module numbers' two hex digits and the exchange area.
    if (!GSD_Sizes_Valid(sizes)) {
        MessageDlg(Lang(1105), mtError, mbOK);
        return;
    }
    String chosen;
    if (!Choose_Save_File(u"Generic Station Description (*.gsd)|*.gsd", String(), chosen)) return;
    // The extension is settled before the overwrite question, so that the question concerns the
    // file really written: for "plant" that is "plant.gsd".
    const String target = GSD_File_Name(chosen);
    if (!Overwrite_Allowed(target, 1103)) return;
    // The result is ignored since nothing follows. The lengths are those read before the dialog
    // opened, not read again.
    Run_Reporting_Failure([&] { Write_GSD_File(target, sizes); });
}

}  // namespace gw
