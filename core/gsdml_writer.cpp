// The PROFINET GSDML writer: the inputs read, the document put together from its fixed template
// and the slaves' modules, and the save step.
#include "core/gsdml_writer.h"

#include "core/description_file_steps.h"
#include "core/table_file.h"
#include "core/lang_form.h"
#include "core/par_gen_file.h"
#include "core/program_state.h"
#include "core/slaves_file.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace gw {

namespace {

using TAttributes = std::vector<std::pair<StringView, String>>;

// One line-level item of the document: an element, or a comment when it has no name.
struct TNode {
    // Only a view, as are the attribute names, so both must point to text that outlives the tree;
    // string literals do. Attribute values and Text are owned. An empty Name is what marks a
    // comment.
    StringView Name;
    // A list rather than a map, so attributes come out in the order they were given here.
    TAttributes Attributes;
    // The element's text, or the comment's.
    String Text;
    // The order of the members matters: E, T and Comment fill them by position.
    std::vector<TNode> Children;
    // Children written on the element's own line (Input and Output with their DataItem).
    bool One_Line = false;
};

// Builds an element with attributes and children but no text. Nested calls mirror the nesting of
// the finished document, which is how the functions below spell out the template.
TNode E(StringView Name, TAttributes Attributes = {}, std::vector<TNode> Children = {})
{
    return {Name, std::move(Attributes), {}, std::move(Children)};
}

TNode T(StringView Name, StringView Text) { return {Name, {}, String(Text), {}}; }

// Comment text is written raw by One_Line, without Escaped, so it must stay plain ASCII and must
// not contain a double hyphen, which XML forbids inside a comment.
TNode Comment(StringView Text) { return {{}, {}, String(Text), {}}; }

// A value as the file holds it: the mark-up characters as entities, tab, line ends and every
// character outside ASCII as character references.
String Escaped(StringView Value)
{
    // The continue statements inside the switch go on with the for loop, so a character replaced
    // by an entity never reaches the code below it.
    String out;
    for (std::size_t i = 0; i < Value.size(); ++i) {
        const Char c = Value[i];
        switch (c) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        case u'"': out += u"&quot;"; continue;
        default: break;
        }
        // Printable ASCII passes unchanged. Everything else becomes a numeric reference, which
        // keeps tabs and line ends in attribute values from being turned into blanks by an XML
        // reader, and keeps the output pure ASCII for GSDML_Text.
        if (c >= 0x20 && c < 0x7F) {
            out += c;
            continue;
        }
        Cardinal code = c;
        // A character above U+FFFF takes two UTF-16 units, a high surrogate followed by a low one.
        // The bound on i + 1 keeps a high surrogate at the very end from reading past the value.
        const bool pair =
            c >= 0xD800 && c < 0xDC00 && i + 1 < Value.size() && Value[i + 1] >= 0xDC00 && Value[i + 1] < 0xE000;
        if (pair) {
            // Joins the two units and steps i over the second, so it is not handled again. For
            // D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as the
            // reference 128512.
            code = 0x10000 + ((Cardinal(c) - 0xD800) << 10) + (Cardinal(Value[++i]) - 0xDC00);
        } else if (!XmlCanStore(c) || (c >= 0xD800 && c < 0xE000)) {
            // Reached by a surrogate without its partner and by characters XML has no way to hold.
            // The message can speak of the station name because that is the only free text from
            // outside in the document; the rest is fixed text and numbers.
            throw EXmlError(u"The station name holds the character U+" + IntToHex(Integer(c), 4) +
                            u", which an XML file cannot store");
        }
        out += u"&#" + IntToStr(Int64(code)) + u";";
    }
    return out;
}

// Leaves the tag open, without its closing bracket, so that the caller can end it either as an
// empty element or as a start tag.
String Tag_Head(const TNode& N)
{
    String head = u"<" + String(N.Name);
    for (const auto& [name, value] : N.Attributes) head += u" " + String(name) + u"=\"" + Escaped(value) + u"\"";
    return head;
}

// An element on one line: empty-element tag, text between its tags, or its children inline.
String One_Line(const TNode& N)
{
    if (N.Name.empty()) return u"<!--" + N.Text + u"-->";
    if (N.Children.empty() && N.Text.empty()) return Tag_Head(N) + u"/>";
    String line = Tag_Head(N) + u">" + Escaped(N.Text);
    for (const TNode& child : N.Children) line += One_Line(child);
    return line + u"</" + String(N.Name) + u">";
}

// Writes the tree depth first, one tab per level. A node without children, comments included,
// takes a single line; others get a start line, their children one level deeper and an end line.
void Render(const TNode& N, std::size_t Depth, std::vector<String>& Lines)
{
    const String indent(Depth, u'\t');
    if (N.Children.empty() || N.One_Line) {
        Lines.push_back(indent + One_Line(N));
        return;
    }
    // On this path Text is not written, so a node may carry either text or children on lines of
    // their own, not both.
    Lines.push_back(indent + Tag_Head(N) + u">");
    for (const TNode& child : N.Children) Render(child, Depth + 1, Lines);
    Lines.push_back(indent + u"</" + String(N.Name) + u">");
}

String K(Integer Number) { return IntToStr(Number); }

// The item is one OctetString whose length is the slave's size in bytes. The flag set below puts
// the DataItem on the same line as its Input or Output element.
TNode Io_Item(StringView Name, Integer Length, StringView TextId)
{
    TNode item =
        E(Name, {},
          {E(u"DataItem", {{u"DataType", u"OctetString"}, {u"Length", K(Length)}, {u"TextId", String(TextId)}})});
    item.One_Line = true;
    return item;
}

// The name and info text come first and any further elements follow in the given order. Both ids
// have to exist in the list built by External_Texts.
TNode Module_Info(const String& Name_Id, const String& Info_Id, std::vector<TNode> More = {})
{
    std::vector<TNode> children = {E(u"Name", {{u"TextId", Name_Id}}), E(u"InfoText", {{u"TextId", Info_Id}})};
    for (TNode& node : More) children.push_back(std::move(node));
    return E(u"ModuleInfo", {}, std::move(children));
}

// M is the name id of the module, such as IDT_NAME_M2, and the two ids derived from it must be
// spelled as in External_Texts.
TNode Parameter_Record(const String& M)
{
    const String channel = M + u"_IDT_REF_channel";
    const String base = M + u"_Base_Parameters";
    // The record is two bytes long, matching the two constant bytes. The choice sits in the lowest
    // two bits of byte 0, allows 0 to 2 and starts at 2, which Value_List assigns to continuing
    // operation. The menu leads there in two steps: the channel item points to the base item, and
    // that one to the Ref by its ID.
    return E(u"ParameterRecordDataItem", {{u"Index", u"128"}, {u"Length", u"2"}},
             {
                 E(u"Name", {{u"TextId", channel}}),
                 E(u"Const", {{u"ByteOffset", u"0"}, {u"Data", u"0x00,0x00"}}),
                 E(u"Ref",
                   {{u"TextId", u"IDT_REF_reaction_to_cpu_stop"},
                    {u"Visible", u"true"},
                    {u"DataType", u"BitArea"},
                    {u"ByteOffset", u"0"},
                    {u"BitOffset", u"0"},
                    {u"BitLength", u"2"},
                    {u"DefaultValue", u"2"},
                    {u"AllowedValues", u"0..2"},
                    {u"ValueItemTarget", u"IDV_reaction_to_cpu_stop"},
                    {u"ID", u"IDT_REF_reaction_to_cpu_stop"}}),
                 E(u"MenuList", {},
                   {
                       E(u"MenuItem", {{u"ID", channel}},
                         {E(u"Name", {{u"TextId", channel}}), E(u"MenuRef", {{u"MenuTarget", base}})}),
                       E(u"MenuItem", {{u"ID", base}},
                         {E(u"Name", {{u"TextId", base}}),
                          E(u"ParameterRef", {{u"ParameterTarget", u"IDT_REF_reaction_to_cpu_stop"}})}),
                   }),
             });
}

// The module of slave k (1-based): an input or output item only for a size above 0.
TNode Module_Item(Integer k, const TGsdmlSlave& Slave)
{
    // Both ids serve twice, for the module and for its submodule, so the two show the same name
    // and description.
    const String M = u"IDT_NAME_M" + K(k);
    const String info = u"IDT_INFO_M" + K(k);
    std::vector<TNode> io;
    // A size of 0 or less leaves the item out. If both are left out, IOData has no children and is
    // written as an empty element that still has its two length attributes.
    if (Slave.Num_Input > 0) io.push_back(Io_Item(u"Input", Slave.Num_Input, u"IDT_Input_1"));
    if (Slave.Num_Output > 0) io.push_back(Io_Item(u"Output", Slave.Num_Output, u"IDT_Output_1"));
    // The module's ID, such as IDM_2, is the target Access_Point refers to, so the two must be
    // built alike. The submodule number is the slave's number in eight hex digits: slave 10
    // becomes 0x0000000A.
    return E(
        u"ModuleItem", {{u"ID", u"IDM_" + K(k)}, {u"ModuleIdentNumber", u"0x00000002"}},
        {
            Module_Info(M, info, {E(u"OrderNumber", {{u"Value", u"12345-0040-M"}})}),
            E(u"VirtualSubmoduleList", {},
              {E(u"VirtualSubmoduleItem", {{u"ID", u"IDM_" + K(k)}, {u"SubmoduleIdentNumber", u"0x" + IntToHex(k, 8)}},
                 {
                     E(u"IOData", {{u"IOPS_Length", u"1"}, {u"IOCS_Length", u"1"}}, std::move(io)),
                     E(u"RecordDataList", {}, {Parameter_Record(M)}),
                     Module_Info(M, info),
                 })}),
        });
}

TNode Profile_Header()
{
    return E(u"ProfileHeader", {},
             {
                 T(u"ProfileIdentification", u"PROFINET Device Profile"),
                 T(u"ProfileRevision", u"1.00"),
                 T(u"ProfileName", u"Device Profile for PROFINET Devices"),
                 T(u"ProfileSource", u"PROFIBUS Nutzerorganisation e. V. (PNO)"),
                 T(u"ProfileClassID", u"Device"),
                 E(u"ISO15745Reference", {},
                   {T(u"ISO15745Part", u"4"), T(u"ISO15745Edition", u"1"), T(u"ProfileTechnology", u"GSDML")}),
             });
}

// Subslot numbers given here must agree with those of the submodules in Access_Point: 32768 for
// the interface, 32769 and 32770 for the two ports.
TNode Subslot(StringView Number, StringView TextId)
{
    return E(u"SubslotItem", {{u"SubslotNumber", String(Number)}, {u"TextId", String(TextId)}});
}

TNode Port(StringView Id, StringView Subslot, StringView TextId)
{
    return E(u"PortSubmoduleItem",
             {{u"ID", String(Id)},
              {u"SubmoduleIdentNumber", u"0x00000002"},
              {u"SubslotNumber", String(Subslot)},
              {u"TextId", String(TextId)},
              {u"MaxPortRxDelay", u"350"},
              {u"MaxPortTxDelay", u"160"}});
}

// Describes the head of the device, which occupies slot 0. The station name goes in twice, as
// implementation type and as DNS name, and is the one part that can make the rendering fail,
// through Escaped.
TNode Access_Point(const TProfinetData& Data)
{
    std::vector<TNode> useable;
    // Ties slave k to slot k, so the order of the slaves in their file decides the slots. Slot 0
    // is taken by the access point itself, which is why counting starts at 1. Without slaves the
    // list is written as an empty element.
    for (Integer k = 1; k <= Data.Slave_Count; ++k)
        useable.push_back(E(u"ModuleItemRef", {{u"ModuleItemTarget", u"IDM_" + K(k)}, {u"FixedInSlots", K(k)}}));
    return E(u"DeviceAccessPointItem",
             {{u"PNIO_Version", u"V2.3"},
              {u"RequiredSchemaVersion", u"V2.25"},
              {u"ID", u"IDD_1"},
              {u"PhysicalSlots", u"0..127"},
              {u"ModuleIdentNumber", u"0x00000001"},
              {u"MinDeviceInterval", u"64"},
              {u"ImplementationType", Data.Station_Name},
              {u"DNS_CompatibleName", Data.Station_Name},
              {u"FixedInSlots", u"0"},
              {u"ObjectUUID_LocalIndex", u"1"},
              {u"MultipleWriteSupported", u"true"},
              {u"MaxSupportedRecordSize", u"8192"},
              {u"ParameterizationSpeedupSupported", u"true"},
              {u"PowerOnToCommReady", u"350"},
              {u"DeviceAccessSupported", u"true"},
              {u"CheckDeviceID_Allowed", u"false"},
              {u"NameOfStationNotTransferable", u"true"}},
             {
                 E(u"ModuleInfo", {},
                   {E(u"Name", {{u"TextId", u"IDT_NAME_DAP1"}}), E(u"InfoText", {{u"TextId", u"IDT_INFO_DAP1"}}),
                    E(u"VendorName", {{u"Value", u"QuordaGate"}}), E(u"OrderNumber", {{u"Value", u"GW52814-A1"}})}),
                 E(u"SubslotList", {},
                   {Subslot(u"1", u"IDT_SUBSLOT_1"), Subslot(u"32768", u"IDT_SUBSLOT_Interface"),
                    Subslot(u"32769", u"IDT_SUBSLOT_Port1"), Subslot(u"32770", u"IDT_SUBSLOT_Port2")}),
                 E(u"IOConfigData",
                   {{u"MaxInputLength", u"1440"}, {u"MaxOutputLength", u"1440"}, {u"MaxDataLength", u"2880"}}),
                 E(u"UseableModules", {}, std::move(useable)),
                 E(u"VirtualSubmoduleList", {},
                   {E(u"VirtualSubmoduleItem", {{u"ID", u"IDS_V1"}, {u"SubmoduleIdentNumber", u"0x00000000"}},
                      {E(u"IOData", {{u"IOPS_Length", u"1"}, {u"IOCS_Length", u"1"}}),
                       Module_Info(u"IDT_NAME_VS1", u"IDT_INFO_VS1")})}),
                 E(u"SystemDefinedSubmoduleList", {},
                   {
                       E(u"InterfaceSubmoduleItem",
                         {{u"ID", u"IDS_I"},
                          {u"SubmoduleIdentNumber", u"0x00000001"},
                          {u"SubslotNumber", u"32768"},
                          {u"TextId", u"IDT_NAME_IS"},
                          {u"SupportedRT_Classes", u"RT_CLASS_1"},
                          {u"SupportedProtocols", u"SNMP;LLDP"},
                          {u"SupportedMibs", u"MIB2"}},
                         {E(u"ApplicationRelations", {},
                            {E(u"TimingProperties",
                               {{u"SendClock", u"32"}, {u"ReductionRatio", u"1 2 4 8 16 32 64 128 256 512"}})})}),
                       Port(u"IDS_P1", u"32769", u"IDT_NAME_PS1"),
                       Port(u"IDS_P2", u"32770", u"IDT_NAME_PS2"),
                   }),
                 Comment(u" This element tells the engineering tool that the DAP supports fieldbus integration (slot "
                         u"clusters). "),
                 // The element stays commented out: the gateway offers no slot clusters.
                 Comment(u" FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/"),
             });
}

// The contents 0, 1 and 2 are the values the Ref in Parameter_Record allows, and the ID is its
// ValueItemTarget. The text ids are matched by spelling with Texts_Value_First, so a change to one
// needs the same change there.
TNode Value_List()
{
    return E(u"ValueList", {},
             {E(u"ValueItem", {{u"ID", u"IDV_reaction_to_cpu_stop"}},
                {E(u"Assignments", {},
                   {E(u"Assign", {{u"TextId", u"IDT_ASSIGN_do_set_substitude_values"}, {u"Content", u"0"}}),
                    E(u"Assign", {{u"TextId", u"IDT_ASSIGN_do_values_will_hold"}, {u"Content", u"1"}}),
                    E(u"Assign", {{u"TextId", u"IDT_ASSIGN_do_continue_counting"}, {u"Content", u"2"}})})})});
}

// The category ids and texts are fixed and do not depend on the slaves; their texts stand in
// Texts_After_Modules.
TNode Category_List()
{
    return E(u"CategoryList", {},
             {E(u"CategoryItem", {{u"ID", u"IDC_DI"}, {u"TextId", u"IDT_CATEGORY_DI"}},
                {E(u"InfoText", {{u"TextId", u"IDT_INFO_DI"}})}),
              E(u"CategoryItem", {{u"ID", u"IDC_DO"}, {u"TextId", u"IDT_CATEGORY_DO"}},
                {E(u"InfoText", {{u"TextId", u"IDT_INFO_DO"}})})});
}

// Views into literals, so the tables need no run-time set-up; Text copies both parts when a node
// is made.
struct TText {
    StringView Id;
    StringView Value;
};

// Ids used by the fixed parts of the template, mainly Access_Point and Document. The tables are
// split in two because the texts of the modules go between them.
constexpr TText Texts_Before_Modules[] = {
    {u"IDT_INFO_Device", u"Quorda Gateways"},
    {u"IDT_NAME_DAP1", u"RaruduraZUVidira"},
    {u"IDT_INFO_DAP1", u"EthernetIP Adapter"},
    {u"IDT_SUBSLOT_1", u"Subslot 1"},
    {u"IDT_SUBSLOT_Interface", u"Interface"},
    {u"IDT_SUBSLOT_Port1", u"Port 1"},
    {u"IDT_SUBSLOT_Port2", u"Port 2"},
    {u"IDT_RECORD_NAME_Head", u"Parameters of head module"},
    {u"IDT_REF_Power", u"Percent power"},
    {u"IDT_NAME_VS1", u"Submodule V1"},
    {u"IDT_INFO_VS1", u"Description of submodule V1"},
    {u"IDT_NAME_IS", u"I"},
    {u"IDT_NAME_PS1", u"P1"},
    {u"IDT_NAME_PS2", u"P2"},
};

// IDT_Input_1 and IDT_Output_1 stand here once and are shared by the data items of every slave;
// only the texts made in External_Texts differ from module to module.
constexpr TText Texts_After_Modules[] = {
    {u"IDT_NAME_FAP", u"FAP for RaruduraZUVidira"},
    {u"IDT_INFO_FAP", u"Description of FAP for RaruduraZUVidira"},
    {u"IDT_RECORD_NAME_SlotCluster", u"Parameters of the FAP"},
    {u"IDT_REF_SlotClusterBegin", u"Beginning of slot cluster"},
    {u"IDT_NAME_M_PB1", u"RaruduraZUVidira "},
    {u"IDT_INFO_M_PB1", u"Description of RaruduraZUVidira"},
    {u"IDT_NAME_S_PB1", u"Module of a RaruduraZUVidira"},
    {u"IDT_INFO_S_PB1", u"Description of module of a RaruduraZUVidira"},
    {u"IDT_PB_Input", u"Digital input RaruduraZUVidira"},
    {u"IDT_PB_InputBit0", u"Digital input bit RaruduraZUVidira"},
    {u"IDT_NAME_S1", u"Submodule 1"},
    {u"IDT_INFO_S1", u"Description of submodule 1"},
    {u"IDT_Input_1", u"Input byte"},
    {u"IDT_Output_1", u"Output word"},
    {u"IDT_CATEGORY_DI", u"Digital Input"},
    {u"IDT_INFO_DI", u"Description of digital input"},
    {u"IDT_CATEGORY_DO", u"Digital output"},
    {u"IDT_INFO_DO", u"Description of digital output"},
    {u"IDT_REF_reaction_to_cpu_stop", u"Reaction to CPU STOP"},
};

// These three name their value first, as the engineering tools have always been given them.
constexpr TText Texts_Value_First[] = {
    {u"IDT_ASSIGN_do_set_substitude_values", u"Output substitute value"},
    {u"IDT_ASSIGN_do_values_will_hold", u"Keep last value"},
    {u"IDT_ASSIGN_do_continue_counting", u"Continue operation"},
};

TNode Text(StringView Id, StringView Value) { return E(u"Text", {{u"TextId", String(Id)}, {u"Value", String(Value)}}); }

// Gathers the texts that the TextId attributes elsewhere in the document point to. An id changed
// in one place only would leave a reference without its text.
TNode External_Texts(Integer Slave_Count)
{
    std::vector<TNode> texts;
    for (const TText& t : Texts_Before_Modules) texts.push_back(Text(t.Id, t.Value));
    // Four texts per slave, and the count must be the one used for the modules. For slave 2 the
    // ids are IDT_NAME_M2, IDT_INFO_M2, IDT_NAME_M2_IDT_REF_channel and
    // IDT_NAME_M2_Base_Parameters.
    for (Integer k = 1; k <= Slave_Count; ++k) {
        const String M = u"IDT_NAME_M" + K(k);
        texts.push_back(Text(M, u"Module"));
        texts.push_back(Text(u"IDT_INFO_M" + K(k), u"device EthernetIPSlave" + K(k)));
        texts.push_back(Text(M + u"_IDT_REF_channel", u"Canale x"));
        texts.push_back(Text(M + u"_Base_Parameters", u"Base Parameters"));
    }
    for (const TText& t : Texts_After_Modules) texts.push_back(Text(t.Id, t.Value));
    for (const TText& t : Texts_Value_First)
        texts.push_back(E(u"Text", {{u"Value", String(t.Value)}, {u"TextId", String(t.Id)}}));
    return E(u"ExternalTextList", {}, {E(u"PrimaryLanguage", {}, std::move(texts))});
}

// The access point, the modules and the texts all take their number of slaves from the same Data,
// which keeps their references matched.
TNode Application_Process(const TProfinetData& Data)
{
    std::vector<TNode> modules = {Comment(u" The \"normal\" module carrying the FAP. ")};
    // Slaves are numbered from 1 in the document but stored from 0, so module 1 describes
    // Data.Slaves[0].
    for (Integer k = 1; k <= Data.Slave_Count; ++k) modules.push_back(Module_Item(k, Data.Slaves[k - 1]));
    return E(u"ApplicationProcess", {},
             {
                 E(u"DeviceAccessPointList", {}, {Access_Point(Data)}),
                 E(u"ModuleList", {}, std::move(modules)),
                 Value_List(),
                 Category_List(),
                 External_Texts(Data.Slave_Count),
             });
}

constexpr StringView Profile_Namespace = u"http://www.profibus.com/GSDML/2003/11/DeviceProfile";

// The schema location is a pair, the namespace and the schema file separated by a blank. Its first
// half must equal the xmlns value for a reader to apply the schema, hence the shared constant.
TNode Document(const TProfinetData& Data)
{
    return E(
        u"ISO15745Profile",
        {{u"xmlns", String(Profile_Namespace)},
         {u"xmlns:xsi", u"http://www.w3.org/2001/XMLSchema-instance"},
         {u"xsi:schemaLocation", String(Profile_Namespace) + u" ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd"}},
        {
            Profile_Header(),
            E(u"ProfileBody", {},
              {
                  E(u"DeviceIdentity", {{u"VendorID", u"0x2C4E"}, {u"DeviceID", u"0x03A7"}},
                    {E(u"InfoText", {{u"TextId", u"IDT_INFO_Device"}}), E(u"VendorName", {{u"Value", u"QuordaGate"}})}),
                  E(u"DeviceFunction", {},
                    {E(u"Family", {{u"MainFamily", u"Gateway"}, {u"ProductFamily", u"GW52814"}})}),
                  Application_Process(Data),
              }),
        });
}

// Row is counted as in the grid, where the slaves begin at row 1. An empty cell or one that is no
// number counts as 0, so Module_Item leaves that direction out.
Integer Size_Of(const TCellTable& Grid, TSlaveColumn Column, Integer Row)
{
    return StrToIntDef(Grid.GetCellEx(Column, Row), 0);
}

// The slaves the file holds: its root's children, but for white space left where rows were removed.
Integer Slave_Rows(const TXMLNode& Root)
{
    Integer rows = 0;
    for (TXMLNode child = Root.FirstChild(); child; child = child.NextSibling())
        if (Is_Table_Row_Node(child)) ++rows;
    return rows;
}

}  // namespace

// Collects everything the document needs from the two files. Errors from reading either file go to
// the caller; only a slaves file that does not exist is accepted, as a gateway without slaves.
TProfinetData Load_PROFINET_Data(const String& ParGen_Path, const String& Slaves_Path)
{
    TProfinetData data;
    String name;
    // A parameter file that cannot be read raises: the file written without it would name the
    // default station, which the gateway does not answer to.
    TXMLDocument parGen;
    // The result is not tested: if the key is absent, name stays empty and the preset station name
    // remains.
    Read_ParGen_Key(parGen, ParGen_Path, ParGen_PROFINET_NAME_STA, name);
    // Trimming serves only the test for a blank name. The name itself is stored as read, with any
    // blanks around it.
    if (!Trim(name).empty()) data.Station_Name = name;
    if (Conf_File_Missing(Slaves_Path)) return data;
    TXMLDocument doc;
    // One row more than the data rows, for the heading in row 0.
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Read_Slaves_File(doc, Slaves_Path, grid);
    // The count comes from the nodes of the file because the grid has the same number of rows
    // however few are filled. Slaves beyond GSDML_Max_Modules are dropped without a message.
    data.Slave_Count = std::min(Slave_Rows(doc.DocumentElement()), GSDML_Max_Modules);
    // Here k counts from 0, so the first slave, k = 0, is read from grid row 1.
    for (Integer k = 0; k < data.Slave_Count; ++k)
        data.Slaves[k] = {Size_Of(grid, scNum_Input, k + 1), Size_Of(grid, scNum_Output, k + 1)};
    return data;
}

// Puts the two opening lines before the rendered tree. It reads no files, so the same data gives
// the same bytes.
std::string GSDML_Text(const TProfinetData& Data)
{
    std::vector<String> lines = {u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>",
                                 u"<!-- A fieldbus integration example. -->"};
    Render(Document(Data), 0, lines);
    // The head declares iso-8859-1 while the conversion is to UTF-8. The bytes agree because
    // Escaped and the fixed texts leave only ASCII, which both encode alike; a raw accented letter
    // in a template comment would break this.
    return StringToUtf8(Join_CRLF_Lines(lines));
}

// Reads both files at the moment of writing, after the dialog. The text is complete before
// WriteFileAtomic is called, so a reading error or a name that cannot be stored leaves an existing
// file as it was.
void Write_GSDML_File(const String& FileName)
{
    const TProfinetData data = Load_PROFINET_Data(ProgramState.Path_ParGen, ProgramState.Path_EtherNetIP_Master_Rules);
    WriteFileAtomic(FileName, GSDML_Text(data));
}

// Unlike the GSD save step, this one checks no input before the dialog; a failure to read shows
// only after the name has been confirmed.
void Save_GSDML_File(const String& Name)
{
    String chosen;
    if (!Choose_Save_File(u"PROFINET XML (*.xml)|" + Name, Name, chosen)) return;
    // The name is the one the name window built; a name typed in the dialog does not count.
    const String target = ExtractFilePath(chosen) + Name;
    // Asks about target rather than chosen, since the two differ when another name was typed:
    // choosing "other.xml" in a folder still writes Name in that folder.
    if (!Overwrite_Allowed(target, 911)) return;
    // Loading, building and writing run inside this one call, so an error from any of the three is
    // reported the same way.
    Run_Reporting_Failure([&target] { Write_GSDML_File(target); });
}

}  // namespace gw
