// The CANopen EDS writer: the two table files read, checked for what the EDS cannot carry, and
// turned into the data sheet's sections.
#include "core/canopen_eds_writer.h"

#include "core/canopen_files.h"
#include "core/description_file_steps.h"
#include "core/table_file.h"
#include "core/lang_form.h"
#include "core/program_state.h"
#include "core/table_number.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text_encoding.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace gw {

namespace {

// The names of each PDO's data entries by its place: j and k come before i in the receive list.
constexpr std::array<StringView, EDS_Max_PDO> RPDO_Entry_Names = {
    u"b",  u"c",  u"d",  u"e",  u"f",  u"g",  u"h",  u"j",  u"k",  u"i",  u"aa", u"ab", u"ac", u"ad", u"ae",
    u"af", u"ag", u"ah", u"ai", u"al", u"am", u"an", u"ao", u"ap", u"aq", u"ar", u"as", u"at", u"au", u"av"};
// The name stands at the PDO's place in the transmit half, and Data_Sections appends the byte
// number to it: byte 3 of the first transmit PDO is "l3", byte 1 of the eleventh "ca1". No prefix
// occurs twice, here or in the receive list, so each data byte keeps a name of its own. A list
// shorter than EDS_Max_PDO would still compile and leave empty names at its end.
constexpr std::array<StringView, EDS_Max_PDO> TPDO_Entry_Names = {
    u"l",  u"m",  u"n",  u"o",  u"p",  u"q",  u"r",  u"s",  u"t",  u"u",  u"ca", u"cb", u"cc", u"cd", u"ce",
    u"cf", u"cg", u"ch", u"ci", u"cl", u"cm", u"cn", u"co", u"cp", u"cq", u"cr", u"cs", u"ct", u"cu", u"cv"};

// Both ends belong to the range: 0x1FFF and 0x6000 are refused. The range also fits 16 bits, so
// the cast to SDO_Index's Index loses nothing.
constexpr Integer Min_SDO_Index = 0x2000;
constexpr Integer Max_SDO_Index = 0x5FFF;

// ---- reading ---------------------------------------------------------------------------------

TXMLNode Table_Element(const TXMLDocument& Doc, StringView Name)
{
    // Its caller names the file.
    const TXMLNode table = Find_Table_Element(Doc.DocumentElement(), Name);
    // Only the absence of the element is an error. An element without rows is accepted, and the
    // loading loops then end at once with nothing read.
    if (!table) throw EXmlError(u"The element " + String(Name) + u" is missing");
    return table;
}

// Place counts the table's rows from 1 and serves the message only.
String Attribute(const TXMLNode& Row, StringView Name, StringView Table, Integer Place)
{
    String value;
    if (!Row.TryGetAttribute(Name, value))
        throw EXmlError(u"Row " + IntToStr(Place) + u" of " + String(Table) + u" has no attribute \"" + String(Name) +
                        u"\"");
    return value;
}

// The name a user knows a table by: its page's caption.
String Table_Caption(Integer Text) { return Lang(Text); }

// Fills the entries from Entries on, one per row, and answers how many; at most EDS_Max_PDO rows
// are read.
Integer Load_PDOs(const TXMLDocument& Doc, StringView Element, Integer Caption, TPDO_Entry* Entries)
{
    Integer count = 0;
    // The limit is tested before a row is looked at, so rows past the thirtieth are not checked
    // either. It also keeps the receive rows from running into the transmit half, which starts 30
    // entries further on in the same array.
    for (TXMLNode row = Table_Element(Doc, Element).FirstChild(); row && count < EDS_Max_PDO;
         row = row.NextSibling()) {
        // Other nodes between the rows are passed over without being counted, so the place in a
        // message is that of the row among rows.
        if (!Is_Table_Row_Node(row)) continue;
        const Integer place = count + 1;
        Integer cob = 0, dimension = 0;
        // Only the text may be unreadable here: an absent attribute has already raised in
        // Attribute. The value is set again after a failed reading, so the result does not hang on
        // what the failed call left in it.
        if (!Try_Table_Number(Attribute(row, u"COB-ID", Element, place), cob)) cob = 0;
        // The fallback of 8 lies inside the range tested next, so a text that is no number passes,
        // while a readable 0 or 9 is refused.
        if (!Try_Table_Number(Attribute(row, u"Dimension", Element, place), dimension)) dimension = 8;
        // A larger count would overflow the sub-entry numbers and write sections without end.
        if (dimension < 1 || dimension > 8) throw EEdsError(Format(Lang(2092), {Table_Caption(Caption), place}));
        Entries[count++] = {cob, dimension};
    }
    // The answer becomes Num_RX_PDO or Num_TX_PDO, which bounds the writing loops. Entries from
    // there on keep their zeros and are not written.
    return count;
}

// Unlike the PDO columns, these have no fallback value: an unreadable text stops the run, and
// Read_Loaded_File puts the file's name before this message.
Integer SDO_Number(const String& Text, StringView Name, StringView Table, Integer Place)
{
    Integer value = 0;
    if (!Try_Table_Number(Text, value))
        throw EConvertError(u"Row " + IntToStr(Place) + u" of " + String(Table) + u": the " + String(Name) + u" \"" +
                            Text + u"\" is not a number");
    return value;
}

// A sub-index or a size the window would refuse, hand-edited into the file, would reach the data
// sheet as another one (the sub-entry keeps one byte of each, and a size other than 1 or 2 is
// written as 4 bytes): refused naming the row and the value as the file holds it.
void Check_Sub_Entry(const String& Sub, Integer Sub_Value, const String& Bytes, Integer Bytes_Value, Integer Caption,
                     Integer Place)
{
    // For example 256 would be kept as 0 and 300 as 44, each the number of some other sub-entry.
    if (Sub_Value < 0 || Sub_Value > 0xFF) throw EEdsError(Format(Lang(2268), {Table_Caption(Caption), Place, Sub}));
    if (Bytes_Value != 1 && Bytes_Value != 2 && Bytes_Value != 4)
        throw EEdsError(Format(Lang(2269), {Table_Caption(Caption), Place, Bytes}));
}

// Called once for each of the two tables with the same list, so rows of both gather under their
// common index. An object can therefore hold read-only and read-write sub-entries side by side.
void Load_SDO_Rows(const TXMLDocument& Doc, StringView Element, Integer Caption, bool Readonly,
                   TSDO_Indexs& SDO_Indexs)
{
    // Counting starts anew with each table, so a row is known only by its table and place
    // together; Readonly tells the table later.
    Integer place = 0;
    for (TXMLNode row = Table_Element(Doc, Element).FirstChild(); row; row = row.NextSibling()) {
        if (!Is_Table_Row_Node(row)) continue;
        ++place;
        const Integer index = SDO_Number(Attribute(row, u"Index", Element, place), u"Index", Element, place);
        // The texts of the sub-index and the size are kept beside their values because a refusal
        // quotes them as typed.
        const String sub_text = Attribute(row, u"SubIndex", Element, place);
        const Integer sub = SDO_Number(sub_text, u"SubIndex", Element, place);
        const String bytes_text = Attribute(row, u"NByte", Element, place);
        const Integer bytes = SDO_Number(bytes_text, u"NByte", Element, place);
        // Outside the manufacturer area an object would repeat a fixed or a PDO section.
        if (index < Min_SDO_Index || index > Max_SDO_Index)
            throw EEdsError(Format(Lang(2093), {Table_Caption(Caption), place}));
        // Has to come before the casts to one byte below, which would hide a value that is out of
        // range.
        Check_Sub_Entry(sub_text, sub, bytes_text, bytes, Caption, place);
        const SDO_Sub_Type entry{static_cast<std::uint8_t>(sub), static_cast<std::uint8_t>(bytes), Readonly, String(),
                                 place};
        // The search covers what the other table has already added too. A new object goes to the
        // end, so the objects stand in the order of their first rows, and both the object list and
        // the sections follow that order.
        const Integer found = Find_SDO_Index(SDO_Indexs, index);
        if (found < 0)
            SDO_Indexs.push_back({static_cast<std::uint16_t>(index), {entry}});
        else
            SDO_Indexs[static_cast<std::size_t>(found)].Sub_Indexs.push_back(entry);
    }
}

// ---- writing ---------------------------------------------------------------------------------

String H(Integer Value, Integer Digits) { return IntToHex(static_cast<Cardinal>(Value), Digits); }
// "sub" and the sub-index in upper-case hexadecimal without leading zeros.
String Sub(Integer Object, Integer Sub_Index) { return H(Object, 4) + u"sub" + H(Sub_Index, 1); }

// Twelve-hour time without seconds: 00:05 gives "12:05AM", 12:30 gives "12:30PM" and 13:07 gives
// "01:07PM".
String Clock_Time(TDateTime At)
{
    Word hour = 0, minute = 0, second = 0, ms = 0;
    DecodeTime(At, hour, minute, second, ms);
    // Hours 0 and 12 both leave the remainder 0 and are shown as 12; the AM or PM is chosen from
    // the full hour.
    const Integer shown = hour % 12 == 0 ? 12 : hour % 12;
    return Format(u"%.2d:%.2d", {shown, static_cast<Integer>(minute)}) + (hour < 12 ? u"AM" : u"PM");
}

// The month comes first: 5 March 2024 gives "03-05-2024".
String Clock_Date(TDateTime At)
{
    Word year = 0, month = 0, day = 0;
    DecodeDate(At, year, month, day);
    return Format(u"%.2d-%.2d-%d", {static_cast<Integer>(month), static_cast<Integer>(day), static_cast<Integer>(year)});
}

// Gathers the whole data sheet in memory as lines. Every writing function appends to the same
// object, so the order of their calls is the order of the sections in the file.
class TEdsLines {
public:
    // A section: its name, its lines, then an empty line.
    void Section(const String& Name, const std::vector<String>& Body)
    {
        m_lines.push_back(u"[" + Name + u"]");
        m_lines.insert(m_lines.end(), Body.begin(), Body.end());
        m_lines.emplace_back();
    }
    // Meant to be called once, after the last section: it adds a closing empty line to the stored
    // lines, and a second call would add another.
    std::string Text()
    {
        m_lines.emplace_back();
        return StringToAnsi(Join_CRLF_Lines(m_lines));
    }

private:
    std::vector<String> m_lines;
};

// A variable's lines; no default value line when Default is empty.
std::vector<String> Var(const String& Name, StringView Type, StringView Access, const String& Default,
                        StringView Mapping = u"0")
{
    // 0x07 is the CANopen object code of a plain variable. It holds for stand-alone objects and
    // for the sub-entries of arrays and records alike.
    std::vector<String> lines = {u"ParameterName=" + Name, u"ObjectType=0x07", u"DataType=" + String(Type),
                                 u"AccessType=" + String(Access)};
    // Leaving the line out differs from writing a zero: the entry is then declared without any
    // default, as for the identity values.
    if (!Default.empty()) lines.push_back(u"DefaultValue=" + Default);
    lines.push_back(u"PDOMapping=" + String(Mapping));
    return lines;
}

// Subs counts sub-entry 0 as well, so it is one more than the highest sub-index when there are no
// gaps: 1016 has sub0 to sub2 and passes 3. Type is 0x08 for an array and 0x09 for a record.
std::vector<String> Record(Integer Subs, const String& Name, StringView Type)
{
    return {u"SubNumber=" + IntToStr(Subs), u"ParameterName=" + Name, u"ObjectType=" + String(Type)};
}

// Writes the general sections and the three object lists. The lists only announce objects, so they
// have to agree with what Fixed_Sections, PDO_Sections and Manufacturer_Sections write afterwards.
void Heading_Sections(TEdsLines& L, const TPDO_List& P, const TSDO_Indexs& SDO_Indexs, TDateTime At)
{
    // Both texts come from the one moment passed in, so creation and modification agree and the
    // same tables and moment give the same file.
    const String time = Clock_Time(At), date = Clock_Date(At);
    L.Section(u"FileInfo", {u"FileName=" + String(EDS_File_Name), u"FileVersion=1", u"FileRevision=0",
                            u"EDSVersion=4.0", u"Description=" + String(EDS_Description), u"CreationTime=" + time,
                            u"CreationDate=" + date, u"CreatedBy=QuordaGate", u"ModificationTime=" + time,
                            u"ModificationDate=" + date, u"ModifiedBy=QuordaGate"});
    L.Section(u"DeviceInfo",
              {u"VendorName=QuordaGate", u"VendorNumber=0x00", u"ProductName=" + String(EDS_Description),
               u"ProductNumber=" + String(EDS_Product_Number), u"RevisionNumber=0x0",
               u"OrderCode=" + String(EDS_Order_Code), u"BaudRate_10=1", u"BaudRate_20=1", u"BaudRate_50=1",
               u"BaudRate_125=1", u"BaudRate_250=1", u"BaudRate_500=1", u"BaudRate_800=0", u"BaudRate_1000=1",
               u"DynamicChannelsSupported=0", u"GroupMessaging=0", u"LSS_Supported=0", u"Granularity=0",
               u"SimpleBootUpSlave=1", u"SimpleBootUpMaster=0", u"NrOfRXPDO=" + IntToStr(P.Num_RX_PDO),
               u"NrOfTXPDO=" + IntToStr(P.Num_TX_PDO)});
    L.Section(u"Comments", {u"Lines=0"});
    std::vector<String> dummies;
    for (Integer k = 1; k <= 7; ++k) dummies.push_back(u"Dummy000" + IntToStr(k) + u"=0");
    L.Section(u"DummyUsage", dummies);
    L.Section(u"MandatoryObjects", {u"SupportedObjects=3", u"1=0x1000", u"2=0x1001", u"3=0x1018"});
    // Eight fixed objects, and three for each PDO: communication, mapping and data. Two receive
    // and three transmit PDOs give 8 + 6 + 9 = 23. A further fixed object or group changes this
    // sum as well as the list.
    std::vector<String> optional = {u"SupportedObjects=" + IntToStr(8 + 3 * P.Num_RX_PDO + 3 * P.Num_TX_PDO),
                                    u"1=0x1005", u"2=0x1006", u"3=0x1008", u"4=0x1014",
                                    u"5=0x1016", u"6=0x1017", u"7=0x1029", u"8=0x1280"};
    // The count line sits at position 0, so the size of the list is the next free number: after
    // the eight fixed objects it is 9, and the first PDO object becomes "9=0x1400".
    auto add = [&optional](Integer Base, Integer Count) {
        for (Integer n = 0; n < Count; ++n)
            optional.push_back(IntToStr(static_cast<Integer>(optional.size())) + u"=0x" + H(Base + n, 4));
    };
    add(0x1400, P.Num_RX_PDO);
    add(0x1600, P.Num_RX_PDO);
    add(0x1800, P.Num_TX_PDO);
    add(0x1A00, P.Num_TX_PDO);
    // Thirty receive PDOs reach 0x701D at most, so their data objects stay below the transmit ones
    // from 0x7050 on.
    add(0x7000, P.Num_RX_PDO);
    add(0x7050, P.Num_TX_PDO);
    L.Section(u"OptionalObjects", optional);
    std::vector<String> manufacturer = {u"SupportedObjects=" + IntToStr(static_cast<Integer>(SDO_Indexs.size()))};
    // Numbered from 1 as the format asks, while the vector counts from 0.
    for (std::size_t k = 0; k < SDO_Indexs.size(); ++k)
        manufacturer.push_back(IntToStr(static_cast<Integer>(k) + 1) + u"=0x" + H(SDO_Indexs[k].Index, 4));
    L.Section(u"ManufacturerObjects", manufacturer);
}

// Objects that do not depend on the tables. They are the three mandatory and the eight fixed
// optional ones listed by Heading_Sections, so an object added or removed here needs the same
// change there.
void Fixed_Sections(TEdsLines& L)
{
    L.Section(u"1000", Var(u"Device Type", u"0x0007", u"const", u"0x000101A4"));
    L.Section(u"1001", Var(u"Error Register", u"0x0005", u"ro", u"0x00"));
    L.Section(u"1005", Var(u"COB-ID SYNC", u"0x0007", u"rw", u"0x80000080"));
    L.Section(u"1006", Var(u"Communication Cycle Period", u"0x0007", u"rw", u"0x00000000"));
    L.Section(u"1008", Var(u"Manufacturer Device Name", u"0x0009", u"const", u"s1"));
    // $NODEID stands for the node's own number, put in by the tool that reads the data sheet: node
    // 5 gets 0x85.
    L.Section(u"1014", Var(u"COB-ID EMCY", u"0x0007", u"ro", u"$NODEID+0x80"));
    L.Section(u"1016", Record(3, u"Heartbeat Consumer Entries", u"0x08"));
    L.Section(u"1016sub0", Var(u"Number of Entries", u"0x0005", u"ro", u"0x02"));
    L.Section(u"1016sub1", Var(u"Consumer Heartbeat Time 1", u"0x0007", u"rw", u"0x00000000"));
    L.Section(u"1016sub2", Var(u"Consumer Heartbeat Time 2", u"0x0007", u"rw", u"0x00000000"));
    // 0x3E8 is 1000, and this object counts milliseconds: one heartbeat a second.
    L.Section(u"1017", Var(u"Producer Heartbeat Time", u"0x0006", u"rw", u"0x000003E8"));
    L.Section(u"1018", Record(5, u"Identity Object", u"0x09"));
    L.Section(u"1018sub0", Var(u"number of entries", u"0x0005", u"ro", u"0x4"));
    const std::array<const char16_t*, 4> identity = {u"Vendor Id", u"Product Code", u"Revision number",
                                                     u"Serial number"};
    // Sub-entry 0 holds the count, so the names start at sub-index 1 and are taken from the array
    // one place lower. The empty default leaves out the default line.
    for (Integer k = 1; k <= 4; ++k) L.Section(Sub(0x1018, k), Var(identity[k - 1], u"0x0007", u"ro", {}));
    L.Section(u"1029", Record(2, u"Error Behaviour", u"0x08"));
    L.Section(u"1029sub0", Var(u"Number of Entries", u"0x0005", u"ro", u"1"));
    L.Section(u"1029sub1", Var(u"Communication Error", u"0x0005", u"rw", u"0x0"));
    L.Section(u"1280", Record(4, u"Client SDO Parameter 1", u"0x09"));
    L.Section(u"1280sub0", Var(u"Number of Entries", u"0x0005", u"ro", u"0x03"));
    L.Section(u"1280sub1", Var(u"COB-ID Client -> Server", u"0x0007", u"rw", {}));
    L.Section(u"1280sub2", Var(u"COB-ID Server -> Client", u"0x0007", u"rw", {}));
    L.Section(u"1280sub3", Var(u"Node ID of the SDO Server", u"0x0005", u"rw", {}));
}

// What tells the receive PDOs' groups from the transmit PDOs'.
struct TPDOGroups {
    // Points at the first entry of this direction's half of the caller's TPDO_List and does not
    // own it, so the list has to outlive the group.
    const TPDO_Entry* Entries;
    Integer Count;
    Integer Communication;  // 0x1400 or 0x1800
    Integer Mapping;  // 0x1600 or 0x1A00
    Integer Data;  // 0x7000 or 0x7050
    StringView Direction;  // "Receive" or "Transmit"
    bool Number_Mapping;  // the mapping parameter's name carries the PDO's number
    StringView Data_Name;  // "RPDO" or "TPDO"
    const std::array<StringView, EDS_Max_PDO>& Entry_Names;
    StringView Count_Access;  // sub0 of the data object
    StringView Entry_Access;
};

// The PDO at place n gets the object n above the base: the third receive PDO is 1402. The record
// counts 4 because sub-entry 0 comes with the three parameters.
void Communication_Sections(TEdsLines& L, const TPDOGroups& G)
{
    for (Integer n = 0; n < G.Count; ++n) {
        const Integer object = G.Communication + n;
        L.Section(H(object, 4),
                  Record(4, String(G.Direction) + u" PDO Communication Parameter " + IntToStr(n + 1), u"0x09"));
        L.Section(Sub(object, 0), Var(u"Number of Entries", u"0x0005", u"ro", u"0x03"));
        // Eight digits for a 32-bit entry: a COB-ID of 0x181 is written as 0x00000181.
        L.Section(Sub(object, 1), Var(u"COB-ID", u"0x0007", u"rw", u"0x" + H(G.Entries[n].COB_ID, 8)));
        L.Section(Sub(object, 2), Var(u"Transmission Type", u"0x0005", u"rw", u"0xFE"));
        L.Section(Sub(object, 3), Var(u"Inhibit Time", u"0x0006", u"rw", u"0x0"));
    }
}

// Describes which data bytes a PDO carries, one mapping entry a byte. The entries point at the
// sub-entries that Data_Sections writes, so both have to use the same data base and the same
// Dimension.
void Mapping_Sections(TEdsLines& L, const TPDOGroups& G)
{
    for (Integer n = 0; n < G.Count; ++n) {
        const Integer object = G.Mapping + n;
        const Integer d = G.Entries[n].Dimension;
        String name = String(G.Direction) + u" PDO Mapping Parameter";
        // Only the transmit names carry a number; all receive mappings share one name and differ
        // by their object index alone.
        if (G.Number_Mapping) name += u" " + IntToStr(n + 1);
        L.Section(H(object, 4), Record(d + 1, name, u"0x09"));
        L.Section(Sub(object, 0), Var(u"Number of Entries", u"0x0005", u"ro", u"0x" + H(d, 2)));
        // An entry packs object index, sub-index and length in bits into 32 bits. Byte 3 of the
        // second transmit PDO is 0x7051, 03 and 08, thus 0x70510308.
        for (Integer k = 1; k <= d; ++k)
            L.Section(Sub(object, k), Var(u"Mapping Entry " + IntToStr(k), u"0x0007", u"ro",
                                          u"0x" + H(G.Data + n, 4) + H(k, 2) + u"08"));
    }
}

// Writes the objects that hold the PDO bytes, one 8-bit variable for each byte. They alone pass
// "1" for the mapping, because these are the entries the mapping parameters refer to.
void Data_Sections(TEdsLines& L, const TPDOGroups& G)
{
    for (Integer n = 0; n < G.Count; ++n) {
        const Integer object = G.Data + n;
        const Integer d = G.Entries[n].Dimension;
        L.Section(H(object, 4), Record(d + 1, String(G.Data_Name) + IntToStr(n + 1), u"0x08"));
        L.Section(Sub(object, 0), Var(u"Number of Entries", u"0x0005", G.Count_Access, u"0x" + H(d, 2)));
        for (Integer k = 1; k <= d; ++k)
            L.Section(Sub(object, k), Var(String(G.Entry_Names[static_cast<std::size_t>(n)]) + IntToStr(k), u"0x0005",
                                          G.Entry_Access, u"0x00", u"1"));
    }
}

void PDO_Sections(TEdsLines& L, const TPDO_List& P)
{
    // The values follow the field order of TPDOGroups by position, so a field moved there has to
    // move here too.
    const TPDOGroups receive{&P.PDO_List[0], P.Num_RX_PDO, 0x1400, 0x1600, 0x7000, u"Receive", false, u"RPDO",
                             RPDO_Entry_Names, u"ro", u"rww"};
    // The transmit entries always start at EDS_Max_PDO, however few receive rows were read.
    const TPDOGroups transmit{&P.PDO_List[EDS_Max_PDO], P.Num_TX_PDO, 0x1800, 0x1A00, 0x7050, u"Transmit", true,
                              u"TPDO", TPDO_Entry_Names, u"rw", u"rwr"};
    // The groups come in the order in which Heading_Sections lists them among the optional
    // objects.
    Communication_Sections(L, receive);
    Mapping_Sections(L, receive);
    Communication_Sections(L, transmit);
    Mapping_Sections(L, transmit);
    Data_Sections(L, receive);
    Data_Sections(L, transmit);
}

// Data type, limits and default of a manufacturer entry by its size.
std::vector<String> Size_Lines(std::uint8_t Quantity)
{
    if (Quantity == 1) return {u"DataType=0x0005", u"LowLimit=0x00", u"HighLimit=0xFF", u"DefaultValue=0x00"};
    if (Quantity == 2)
        return {u"DataType=0x0006", u"LowLimit=0x0000", u"HighLimit=0xFFFF", u"DefaultValue=0x0000"};
    // What is left is 4 bytes for entries from the file, since Check_Sub_Entry lets only 1, 2 and
    // 4 through.
    return {u"DataType=0x0007", u"LowLimit=0x00000000", u"HighLimit=0xFFFFFFFF", u"DefaultValue=0x00000000"};
}

// Relies on sub-entries sorted by Sub: the first is taken as the smallest and the last as the
// largest. Nothing here sorts them, so Sort_SDO_Sub_Indexs has to run before.
void Manufacturer_Sections(TEdsLines& L, const TSDO_Indexs& SDO_Indexs)
{
    for (const SDO_Index& entry : SDO_Indexs) {
        const std::vector<SDO_Sub_Type>& subs = entry.Sub_Indexs;
        // The first and last entries are read below, which needs at least one. The loader creates
        // an object together with its first sub-entry.
        if (subs.empty()) continue;
        const auto c = static_cast<Integer>(subs.size());
        // Sub-entry 0 is made up only when no row gives it. Rows 1, 2 and 5 give SubNumber 4 and a
        // sub0 with the default 0x05; rows 0 and 1 give SubNumber 2, and sub0 is written like any
        // other row.
        const bool generated = subs.front().Sub != 0;
        L.Section(H(entry.Index, 4),
                  {u"SubNumber=" + IntToStr(generated ? c + 1 : c), u"ParameterName=App Vars", u"ObjectType=0x9"});
        if (generated)
            L.Section(Sub(entry.Index, 0), {u"ParameterName=Largest Sub-Index supported", u"ObjectType=0x7",
                                            u"DataType=0x0005", u"AccessType=ro",
                                            u"DefaultValue=0x" + H(subs.back().Sub, 2), u"PDOMapping=0"});
        for (const SDO_Sub_Type& sub : subs) {
            std::vector<String> lines = {u"ParameterName=Application Variable", u"ObjectType=0x7"};
            const std::vector<String> size = Size_Lines(sub.Quantity);
            lines.insert(lines.end(), size.begin(), size.end());
            lines.push_back(sub.Readonly ? u"AccessType=ro" : u"AccessType=rw");
            lines.push_back(u"PDOMapping=0");
            // The sub-index is hexadecimal in the section name: 26 under 0x2000 becomes
            // "2000sub1A".
            L.Section(Sub(entry.Index, sub.Sub), lines);
        }
    }
}

// Used in messages only; the files are opened by the paths in ProgramState.
constexpr StringView PDO_File_Name = u"PDO_CANopen.xml";
constexpr StringView SDO_Server_File_Name = u"SDO_Server_CANopen.xml";

// Loads a table file's bytes and reads them with Read; a fault of the file itself (not
// well-formed, an element, attribute or number missing) is reported with the file's name.
void Read_Loaded_File(TXMLDocument& Doc, std::string_view Bytes, StringView Name, const std::function<void()>& Read)
{
    try {
        Doc.LoadFromBytes(Bytes);
        Read();
    } catch (const EEdsError&) {
        // Passed on unchanged, since its message already names table and row for the user. This
        // handler has to stand before the general one, which would catch it as its base class and
        // turn it into an EXmlError.
        throw;
    } catch (const Exception& E) {
        // The original type is not kept: an EConvertError from SDO_Number leaves here as an
        // EXmlError.
        throw EXmlError(String(Name) + u": " + E.Message());
    }
}

// Only a path with nothing there gives nullopt. A failure while reading is not caught, so it
// cannot pass for an absent table.
std::optional<std::string> File_Bytes(const String& FileName)
{
    if (Conf_File_Missing(FileName)) return std::nullopt;
    return FileToBytes(FileName);
}

}  // namespace

TPDO_List Load_PDO_List(const TXMLDocument& Doc)
{
    TPDO_List list;
    // The numbers 2014 and 2015 are the texts of the table captions, looked up when a message
    // needs them.
    list.Num_RX_PDO = Load_PDOs(Doc, PDO_Receive_Element, 2014, &list.PDO_List[0]);
    list.Num_TX_PDO = Load_PDOs(Doc, PDO_Transmit_Element, 2015, &list.PDO_List[EDS_Max_PDO]);
    return list;
}

void Load_SDO_Server_List(const TXMLDocument& Doc, TSDO_Indexs& SDO_Indexs)
{
    // Reading SDO_Read first settles the order of the objects, and also which of two equal
    // sub-entries counts as the first in the duplicate message.
    Load_SDO_Rows(Doc, SDO_Read_Element, 2214, true, SDO_Indexs);
    Load_SDO_Rows(Doc, SDO_Write_Element, 2215, false, SDO_Indexs);
}

// Compared as Integer, so an Index beyond 16 bits finds nothing instead of matching a shortened
// one. The position stays good while entries are only appended, which a pointer would not.
Integer Find_SDO_Index(const TSDO_Indexs& SDO_Indexs, Integer Index)
{
    const auto found = std::find_if(SDO_Indexs.begin(), SDO_Indexs.end(),
                                    [Index](const SDO_Index& E) { return E.Index == Index; });
    return found == SDO_Indexs.end() ? -1 : static_cast<Integer>(found - SDO_Indexs.begin());
}

// Only the sub-entries move; the objects keep the order of their first rows. The stable sort keeps
// equal sub-entries in reading order, so Check_SDO_Duplicates names the earlier row first.
void Sort_SDO_Sub_Indexs(TSDO_Indexs& SDO_Indexs)
{
    for (SDO_Index& entry : SDO_Indexs)
        std::stable_sort(entry.Sub_Indexs.begin(), entry.Sub_Indexs.end(),
                         [](const SDO_Sub_Type& A, const SDO_Sub_Type& B) { return A.Sub < B.Sub; });
}

// Compares neighbours only, hence the need for sorted sub-entries: 1, 2, 1 would pass unnoticed.
// It stops at the first pair found, and of three equal rows names the first two.
void Check_SDO_Duplicates(const TSDO_Indexs& SDO_Indexs)
{
    for (const SDO_Index& entry : SDO_Indexs) {
        const std::vector<SDO_Sub_Type>& subs = entry.Sub_Indexs;
        const auto twice = std::adjacent_find(subs.begin(), subs.end(), [](const SDO_Sub_Type& A,
                                                                           const SDO_Sub_Type& B) {
            return A.Sub == B.Sub;
        });
        if (twice == subs.end()) continue;
        const SDO_Sub_Type& first = *twice;
        const SDO_Sub_Type& second = *(twice + 1);
        // The rows may come from different tables, so each caption is chosen from its own entry's
        // Readonly, with the text numbers Load_SDO_Server_List uses.
        throw EEdsError(Format(Lang(2266), {H(entry.Index, 4), H(first.Sub, 2), Table_Caption(first.Readonly ? 2214 : 2215),
                                            first.Row, Table_Caption(second.Readonly ? 2214 : 2215), second.Row}));
    }
}

// Writes the tables as they are given, without sorting or checking; a caller with its own tables
// has to do both first, as EDS_Text_From_Files does.
std::string EDS_Text(const TPDO_List& PDOs, const TSDO_Indexs& SDO_Indexs, TDateTime At)
{
    TEdsLines lines;
    Heading_Sections(lines, PDOs, SDO_Indexs, At);
    Fixed_Sections(lines);
    PDO_Sections(lines, PDOs);
    Manufacturer_Sections(lines, SDO_Indexs);
    return lines.Text();
}

std::string EDS_Text_From_Files(const std::optional<std::string_view>& PDO_File,
                                const std::optional<std::string_view>& SDO_Server_File, TDateTime At)
{
    TXMLDocument doc;
    TPDO_List pdos;
    // Without the file the list keeps its zero counts: the data sheet then has no PDO sections and
    // announces only the eight fixed optional objects.
    if (PDO_File) Read_Loaded_File(doc, *PDO_File, PDO_File_Name, [&] { pdos = Load_PDO_List(doc); });
    TSDO_Indexs indexs;
    if (SDO_Server_File)
        Read_Loaded_File(doc, *SDO_Server_File, SDO_Server_File_Name, [&] { Load_SDO_Server_List(doc, indexs); });
    // The order matters: the duplicate check and the manufacturer sections both depend on the
    // sorted sub-entries. Both steps also run on an empty list, where they do nothing.
    Sort_SDO_Sub_Indexs(indexs);
    Check_SDO_Duplicates(indexs);
    return EDS_Text(pdos, indexs, At);
}

void Write_EDS_File(const String& FileName)
{
    const std::optional<std::string> pdo = File_Bytes(ProgramState.Path_PDO_CANopen);
    const std::optional<std::string> server = File_Bytes(ProgramState.Path_SDO_Server_CANopen);
    // The views borrow the bytes of the two strings above, which therefore have to live until the
    // text is built. A file that exists but is empty still gives a view and goes to the XML
    // reader, unlike an absent one.
    std::optional<std::string_view> pdo_view, server_view;
    if (pdo) pdo_view = *pdo;
    if (server) server_view = *server;
    // The text is complete before the writing starts, so an error in the tables is raised before
    // the target is touched.
    WriteFileAtomic(FileName, EDS_Text_From_Files(pdo_view, server_view, Now()));
}

void Save_EDS_File()
{
    String chosen;
    // A cancelled dialog ends the step without a message and without reading the tables.
    if (!Choose_Save_File(u"Electronic Data Sheet (*.eds)|*.eds", String(), chosen, u"*.eds")) return;
    Run_Reporting_Failure([&] { Write_EDS_File(chosen); });
}

}  // namespace gw
