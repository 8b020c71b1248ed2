// The BACnet EDE file writer: objects numbered per type across both tables, the header lines
// and the file written in one piece.
#include "core/bacnet_ede_file.h"

#include "core/description_file_steps.h"
#include "core/lang_form.h"
#include "core/par_gen_file.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "core/table_number.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_encoding.h"
#include "platform/xml/xml_document.h"

#include <utility>

namespace gw {

namespace {

// Turns the parameter file and the two object tables into one EDE file. Loaded_Run reads the
// device before the objects, and that order matters: Load_BACnet_Objects copies the device
// instance into the objects and sets up its name register from EDE_Long_Names. Table rows become
// entries of EDE_Obj_List, which EDE_Text later renders behind fixed header lines and converts to
// bytes. Unusable fields and clashing names raise exceptions before anything is written, and
// Create_EDE_File runs the whole build inside the wrapper that reports them.
constexpr Integer Field_Text = 1562;
constexpr Integer Name_Text = 1563;
constexpr Integer Read_Caption = 1508;
constexpr Integer Write_Caption = 1509;

// The position in this table is also the index of the type's instance counter: code 13 stands at
// position 6 and uses counter 6. Codes must stay unique, or two types would share the first one's
// counter. Names are in upper case because EDE_Type_Code upper-cases the text before comparing.
constexpr std::array<std::pair<StringView, Integer>, EDE_Type_Count> Object_Types = {{
    {u"ANALOG INPUT", 0},
    {u"ANALOG OUT", 1},
    {u"ANALOG VALUE", 2},
    {u"BINARY INPUT", 3},
    {u"BINARY OUT", 4},
    {u"BINARY VALUE", 5},
    {u"MULTI STATE INPUT", 13},
    {u"MULTI STATE OUTPUT", 14},
    {u"MULTI STATE VALUE", 19},
    {u"LIFE SAFETY POINT", 21},
    {u"LIFE SAFETY ZONE", 22},
    {u"ACCUMULATOR", 23},
    {u"ACCESS DOOR", 30},
    {u"CHARACTERSTRING VALUE", 40},
    {u"DATETIME VALUE", 44},
    {u"INTEGER VALUE", 45},
    {u"LARGE ANALOG VALUE", 46},
    {u"POSITIVE INTEGER VALUE", 48},
}};

String Two_Digits(Word Value) { return Value < 10 ? String(u"0").append(IntToStr(Value)) : IntToStr(Value); }

String Required_Attribute(const TXMLNode& Row, StringView Name, Integer Number, const String& Table)
{
    String value;
    if (!Row.TryGetAttribute(Name, value))
        throw EXmlError(u"Row " + IntToStr(Number) + u" of " + Table + u" has no attribute \"" + String(Name) + u"\"");
    return value;
}

TXMLNode Required_Element(const TXMLNode& Root, StringView Name, const String& FileName)
{
    TXMLNode element;
    try {
        element = Find_Table_Element(Root, Name);
    } catch (const EXmlError& E) {
        // The reader's message alone does not say which of the two input files failed, so the bare
        // file name is put in front; the exception type stays the same for callers.
        throw EXmlError(ExtractFileName(FileName) + u": " + E.Message());
    }
    if (!element) throw EXmlError(u"The element " + String(Name) + u" is missing");
    return element;
}

String Field(const String& Text) { return Text + u";"; }

constexpr Integer Max_Unit_Code = 65535;

// The unit code as readers of the file take it, a decimal number: a unit the BACnet window's check
// passes in another form ("0x5F", "$5F", " 95") is that number; any other text stays as stored.
String Unit_Code(const String& Unit)
{
    Integer code = 0;
    // All three tests guard the conversion, so a number out of range, such as 70000 or -1, is also
    // kept as stored.
    return Try_Table_Number(Unit, code) && code >= 0 && code <= Max_Unit_Code ? IntToStr(code) : Unit;
}

}  // namespace

bool EDE_Breaks_Fields(StringView Text)
{
    // A quote is refused only as the first character; one further on, as in 5", passes, and so
    // does an empty text.
    return Text.find_first_of(u";\r\n") != StringView::npos || Text.starts_with(u'"');
}

// The five characters the code page leaves undefined would go out as their own bytes, which a
// strict Windows-1252 reader refuses.
std::string EDE_Bytes(StringView Text)
{
    String text(Text);
    // Done on the wide text before conversion, one character for one, so the length does not
    // change.
    for (Char& c : text)
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) c = u'?';
    return StringToAnsi(text);
}

Integer Object_Type_Code(StringView Name)
{
    for (const auto& [name, code] : Object_Types)
        if (Name == name) return code;
    // This is also the code of ANALOG INPUT, so a row with an unknown type is numbered along with
    // the analog inputs.
    return 0;
}

Integer EDE_Type_Code(const String& Data_Type) { return Object_Type_Code(UpperCase(Trim(Data_Type))); }

String Get_Time_Stamp()
{
    Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    // The clock is read once, so that date and time belong to the same instant even around
    // midnight.
    const TDateTime now = Now();
    DecodeDate(now, year, month, day);
    DecodeTime(now, hour, minute, second, msec);
    return Two_Digits(hour) + u":" + Two_Digits(minute) + u":" + Two_Digits(second) + u" " + Two_Digits(day) + u"/" +
        Two_Digits(month) + u"/" + IntToStr(year);
}

String Empty_Name_Part() { return {}; }

void TBACnet_EDE_Run::Reset_Instance_Counters() { EDE_Instance_Counters.fill(0); }

void TBACnet_EDE_Run::Load_BACnet_Device(TXMLDocument& Doc, const String& ParGen)
{
    if (Conf_File_Missing(ParGen)) return;
    String text;
    // A missing key or a text that is not a number counts as 0; only type 1 takes the instance
    // from the other key.
    const Integer type = Read_ParGen_Key(Doc, ParGen, ParGen_BACnet_Type, text) ? StrToIntDef(text, 0) : 0;
    const StringView instance = type == 1 ? ParGen_BACnet_Ser_DEV_IDE : ParGen_BACnet_DEV_IDE;
    String device;
    // Without the key the instance keeps its value, which is empty in a fresh run; keynames then
    // begin with "_".
    if (Read_ParGen_Key(Doc, ParGen, instance, device)) EDE_Device_Instance = device;
    String limit;
    // Only the exact text "1" selects 32 characters; a missing key or any other text means 16.
    EDE_Long_Names = Read_ParGen_Key(Doc, ParGen, ParGen_BACnet_Desc_Chars_Limit, limit) && limit == u"1";
}

void TBACnet_EDE_Run::Load_BACnet_Objects(TXMLDocument& Doc, const String& Table)
{
    if (Conf_File_Missing(Table)) return;
    Doc.LoadFromFile(Table);
    const TXMLNode root = Doc.DocumentElement();
    // Both elements are looked for first: a file without one gives no objects at all.
    const TXMLNode read = Required_Element(root, u"BACnet_in_Read", Table);
    const TXMLNode write = Required_Element(root, u"BACnet_in_Write", Table);
    // One register serves both tables, so a read row can clash with a write row.
    m_names = TEDENames(EDE_Long_Names);
    Load_Table(read, Read_Caption);
    // The instance counters run on from the read table: after three analog inputs there (0 to 2),
    // the first one here gets 3.
    Load_Table(write, Write_Caption);
}

void TBACnet_EDE_Run::Load_Table(const TXMLNode& Table, Integer Caption)
{
    const String table = Table.NodeName();
    const String caption = Lang(Caption);
    Integer number = 0;
    for (TXMLNode row = Table.FirstChild(); row; row = row.NextSibling()) {
        if (!Is_Table_Row_Node(row)) continue;
        // Counts row elements only, from 1, so error messages name the row by its place among the
        // rows and not among all nodes.
        ++number;
        const String type = Required_Attribute(row, u"Data_Type", number, table);
        const String unit = Required_Attribute(row, u"Eng_Unit", number, table);
        const String name = Required_Attribute(row, u"Mnemonic", number, table);
        // The type needs no such check, since only its numeric code goes into the file.
        if (EDE_Breaks_Fields(name) || EDE_Breaks_Fields(unit))
            throw EEDEFieldError(Lang(Field_Text) + IntToStr(number) + u" (" + caption + u")");
        TBACnet_EDE_Obj object;
        const Integer code = EDE_Type_Code(type);
        const Integer instance = Next_Object_Instance(code);
        // Gets the uncut Mnemonic, as the register must tell different Mnemonics from a repeated
        // one.
        if (const String clash = m_names.Add(name, instance, {number, caption}); !clash.empty())
            throw EEDENameError(clash);
        object.DevObjInstance = EDE_Device_Instance;
        object.ObjectName = EDE_Object_Name(name, EDE_Long_Names);
        object.ObjectType = IntToStr(code);
        object.ObjectInstance = IntToStr(instance);
        // Uses the whole Mnemonic, not the cut name: device 1000, "Temp" and instance 2 give
        // "1000_Temp_2". The object type is not part of it, which is why keynames can clash across
        // types.
        object.Keyname = object.DevObjInstance + u"_" + name + u"_" + object.ObjectInstance;
        object.Description = object.ObjectName;
        object.UnitCode = Unit_Code(unit);
        EDE_Obj_List.push_back(std::move(object));
    }
}

Integer TBACnet_EDE_Run::Next_Object_Instance(Integer Type)
{
    // Hands out the value before the increment, so a type's first object gets 0.
    for (std::size_t k = 0; k < Object_Types.size(); ++k)
        if (Object_Types[k].second == Type) return EDE_Instance_Counters[k]++;
    return 0;
}

std::string TBACnet_EDE_Run::EDE_Text(const String& Conf_Name, const String& Time_Stamp) const
{
    // These two texts do not come from table rows, so Load_Table has not checked them.
    for (const String* text : {&Conf_Name, &EDE_Device_Instance})
        if (EDE_Breaks_Fields(*text)) throw EEDEFieldError(Lang(Name_Text) + u"\"" + *text + u"\"");
    std::vector<String> lines = {
        u"PROJECT_NAME; QuordaGate-" + Empty_Name_Part() + u"-" + Conf_Name + u";;;;;;",
        u"VERSION_OF_REFERENCEFILE;1.0;;;;;;",
        u"TIMESTAMP_OF_LAST_CHANGE;" + Time_Stamp + u";;;;;;",
        u"AUTHOR_OF_LAST_CHANGE;QuordaGate;;;;;;",
        u"VERSION_OF_LAYOUT;2;;;;;;",
        u"# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;",
        u"# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;",
    };
    // Field closes the last field with ";" too, matching the column line above.
    for (const TBACnet_EDE_Obj& o : EDE_Obj_List)
        lines.push_back(Field(o.Keyname) + Field(o.DevObjInstance) + Field(o.ObjectName) + Field(o.ObjectType) +
                        Field(o.ObjectInstance) + Field(o.Description) + Field(o.UnitCode));
    return EDE_Bytes(Join_CRLF_Lines(lines));
}

void TBACnet_EDE_Run::Write_EDE_File(const String& FileName, const String& Conf_Name, const String& Time_Stamp) const
{
    // The text is complete before the write starts, so a field error leaves an existing file as it
    // was.
    WriteFileAtomic(FileName, EDE_Text(Conf_Name, Time_Stamp));
}

namespace {

// A run that has read both files: counters reset, the device, then the objects.
TBACnet_EDE_Run Loaded_Run(const String& ParGen, const String& Table)
{
    TBACnet_EDE_Run run;
    TXMLDocument doc;
    run.Reset_Instance_Counters();
    run.Load_BACnet_Device(doc, ParGen);
    run.Load_BACnet_Objects(doc, Table);
    return run;
}

}  // namespace

std::string EDE_File_Text(const String& ParGen, const String& Table, const String& Conf_Name, const String& Time_Stamp)
{
    return Loaded_Run(ParGen, Table).EDE_Text(Conf_Name, Time_Stamp);
}

void Build_EDE_List(const String& FileName)
{
    // The run's objects live and die with it, also when a step fails.
    Loaded_Run(ProgramState.Path_ParGen, ProgramState.Path_BACnet_Slave_SetAccess)
        .Write_EDE_File(FileName, ProgramState.Opened_Conf_Name, Get_Time_Stamp());
}

bool Create_EDE_File(const String& FileName)
{
    return Run_Reporting_Failure([&] { Build_EDE_List(FileName); });
}

String EDE_File_Name(const String& Chosen)
{
    // The length test keeps the subtraction from wrapping below zero on short names. "plan.CSV"
    // stays as it is, "plan.txt" becomes "plan.txt.csv".
    const String ending = Chosen.size() >= 4 ? UpperCase(StringView(Chosen).substr(Chosen.size() - 4)) : String();
    return ending == u".CSV" ? Chosen : Chosen + u".csv";
}

}  // namespace gw
