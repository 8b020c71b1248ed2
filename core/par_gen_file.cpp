// The gateway parameter file ParGen.xml: its elements in file order, the writer and the readers.
#include "core/par_gen_file.h"

#include "core/file_saving.h"
#include "core/table_file.h"
#include "core/table_number.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/xml/xml_document.h"

#include <cstdint>

namespace gw {

namespace {

constexpr TParGenElement Octet(StringView Name, StringView Window, Integer Image, Integer Range_Text)
{
    return {Name, pkOctet, Window, true, Image, Range_Text};
}

constexpr TParGenElement Port(StringView Name, Integer Range_Text)
{
    return {Name, pkPort, u"10001", true, 10001, Range_Text};
}

constexpr TParGenElement Dns(StringView Name, Integer Range_Text)
{
    return {Name, pkOctet, u"8", false, 0, Range_Text};
}

constexpr TParGenElement Flag(StringView Name, bool ImageReads) { return {Name, pkFlag, u"0", ImageReads, 0}; }

constexpr std::array<TParGenElement, ParGen_Count> kElements = {{
    Octet(u"EtherNetIP_Master_IP1", u"192", 192, 450),
    Octet(u"EtherNetIP_Master_IP2", u"168", 168, 451),
    Octet(u"EtherNetIP_Master_IP3", u"0", 0, 452),
    Octet(u"EtherNetIP_Master_IP4", u"5", 5, 453),
    Octet(u"EtherNetIP_Master_SM1", u"255", 255, 454),
    Octet(u"EtherNetIP_Master_SM2", u"255", 255, 455),
    Octet(u"EtherNetIP_Master_SM3", u"255", 255, 456),
    Octet(u"EtherNetIP_Master_SM4", u"0", 0, 457),
    Octet(u"EtherNetIP_Master_GAT1", u"192", 192, 458),
    Octet(u"EtherNetIP_Master_GAT2", u"168", 168, 459),
    Octet(u"EtherNetIP_Master_GAT3", u"0", 0, 460),
    Octet(u"EtherNetIP_Master_GAT4", u"1", 1, 461),
    Flag(u"EtherNetIP_Master_EN_GAT", true),
    {u"EtherNetIP_Master_Port", pkPort, ParGen_Master_Port, false, 0},
    Octet(u"Ethernet_IP1", u"192", 192, 735),
    Octet(u"Ethernet_IP2", u"168", 168, 736),
    Octet(u"Ethernet_IP3", u"0", 0, 737),
    Octet(u"Ethernet_IP4", u"10", 6, 738),
    Octet(u"Ethernet_SM1", u"255", 255, 739),
    Octet(u"Ethernet_SM2", u"255", 255, 740),
    Octet(u"Ethernet_SM3", u"255", 255, 741),
    Octet(u"Ethernet_SM4", u"0", 0, 742),
    Octet(u"Ethernet_GAT1", u"192", 192, 743),
    Octet(u"Ethernet_GAT2", u"168", 168, 744),
    Octet(u"Ethernet_GAT3", u"0", 0, 745),
    Octet(u"Ethernet_GAT4", u"1", 1, 746),
    Flag(u"Ethernet_EN_GAT", true),
    Dns(u"Ethernet_DNS1", 747),
    Dns(u"Ethernet_DNS2", 748),
    Dns(u"Ethernet_DNS3", 749),
    Dns(u"Ethernet_DNS4", 750),
    Flag(u"Ethernet_EN_DNS", false),
    Port(u"Ethernet_TCP_Port", 751),
    Port(u"Ethernet_UDP_Port", 752),
}};

String FlagText(StringView Text) { return Text == u"1" ? u"1" : u"0"; }

// The root of the file as every reader takes it: the document element, whatever a hand-edited
// file or another tool put before it; a null node when the file does not exist. A file that is
// not well-formed raises EXmlError, one that cannot be read (a folder, a link to nothing)
// EFOpenError.
TXMLNode LoadRoot(TXMLDocument& Doc, const String& FileName)
{
    if (Conf_File_Missing(FileName)) return {};
    Doc.LoadFromFile(FileName);
    return Doc.DocumentElement();
}

bool ElementText(const TXMLNode& Root, StringView Name, String& Text)
{
    const TXMLNode element = Root.FindChild(Name);
    return element && element.TryGetText(Text);
}

// The four octets of a mask from its first element on.
std::array<Integer, 4> Mask_Octets(const TParGenNumbers& Numbers, TParGenKey First)
{
    return {Numbers[First], Numbers[First + 1], Numbers[First + 2], Numbers[First + 3]};
}

// The flag whose box gates an element (a gateway's octets are used only while it is set), or
// ParGen_Count for an element always used.
TParGenKey Gate_Of(int Key)
{
    if (Key >= pgMaster_GAT1 && Key <= pgMaster_GAT4) return pgMaster_EN_GAT;
    if (Key >= pgEthernet_GAT1 && Key <= pgEthernet_GAT4) return pgEthernet_EN_GAT;
    return ParGen_Count;
}

// A number of any size is refused as too large instead of turning into the default as a text
// that is no number does. A value the image leaves unused (Used false: its gateway is off) is
// not refused, as the parameter window does not check it; it is taken as its default.
Integer ImageValue(const TXMLNode& Root, const TParGenElement& Element, bool Used)
{
    String text;
    if (!ElementText(Root, Element.Name, text)) return Element.ImageDefault;
    if (Element.Kind == pkFlag) return text == u"1" ? 1 : 0;
    Int64 value = 0;
    if (!Try_Image_Number(text, value)) return Element.ImageDefault;
    if (ParGen_Value_Allowed(Element.Kind, value)) return static_cast<Integer>(value);
    if (!Used) return Element.ImageDefault;
    throw EParGenRangeError(Element.Range_Text);
}

}  // namespace

const std::array<TParGenElement, ParGen_Count>& ParGen_Elements() { return kElements; }

Integer ParGen_Kind_Max(TParGenKind Kind) { return Kind == pkPort ? 65535 : Kind == pkOctet ? 255 : 1; }

bool ParGen_Value_Allowed(TParGenKind Kind, Int64 Value)
{
    if (Kind == pkPort && Value == ParGen_Application_Port) return false;
    return Value >= 0 && Value <= ParGen_Kind_Max(Kind);
}

bool ParGen_Mask_Contiguous(const std::array<Integer, 4>& Octets)
{
    uint32_t mask = 0;
    for (Integer octet : Octets) mask = mask << 8 | static_cast<uint32_t>(octet);
    const uint32_t hosts = ~mask;
    return (hosts & (hosts + 1)) == 0;
}

EParGenRangeError::EParGenRangeError(Integer Text_Number)
    : Exception(String(English_Texts.at(Text_Number))), m_text(Text_Number)
{
}

EParGenRangeError::EParGenRangeError(StringView Message) : Exception(String(Message)) {}

TParGenTexts ParGen_Window_Defaults()
{
    TParGenTexts texts;
    for (int i = 0; i < ParGen_Count; ++i) texts[i] = String(kElements[i].WindowDefault);
    return texts;
}

void Write_ParGen(TXMLDocument& Doc, const String& FileName, const TParGenTexts& Values)
{
    // The file of the configuration in whose folder it lies.
    Save_Document(
        Doc, FileName,
        [&] {
            TXMLNode root = Doc.AddChild(ParGen_Root);
            Doc.AddComment(ParGen_Version_Comment);
            for (int i = 0; i < ParGen_Count; ++i) {
                const TParGenElement& element = kElements[i];
                String text = Values[i];
                if (element.Kind == pkFlag)
                    text = FlagText(text);
                else if (i == pgMaster_Port)
                    text = String(ParGen_Master_Port);
                root.AddChild(element.Name).SetText(text);
            }
        },
        ExtractFileDir(FileName));
}

TParGenTexts Read_ParGen_Window(TXMLDocument& Doc, const String& FileName)
{
    TParGenTexts texts = ParGen_Window_Defaults();
    const TXMLNode root = LoadRoot(Doc, FileName);
    for (int i = 0; i < ParGen_Count; ++i) {
        String text;
        if (i == pgMaster_Port || !ElementText(root, kElements[i].Name, text)) continue;
        texts[i] = kElements[i].Kind == pkFlag ? FlagText(text) : text;
    }
    return texts;
}

TParGenNumbers Read_ParGen_Image(TXMLDocument& Doc, const String& FileName)
{
    TParGenNumbers numbers{};
    const TXMLNode root = LoadRoot(Doc, FileName);
    // Flags first: they decide whether their gateway's octets are used.
    for (int i = 0; i < ParGen_Count; ++i)
        if (kElements[i].ImageReads && kElements[i].Kind == pkFlag) numbers[i] = ImageValue(root, kElements[i], true);
    for (int i = 0; i < ParGen_Count; ++i) {
        if (!kElements[i].ImageReads || kElements[i].Kind == pkFlag) continue;
        const TParGenKey gate = Gate_Of(i);
        numbers[i] = ImageValue(root, kElements[i], gate == ParGen_Count || numbers[gate] != 0);
        // A mask is judged whole once its last octet is in, in the order the window checks.
        for (const TParGenMask& mask : ParGen_Masks)
            if (i == mask.First + 3 && !ParGen_Mask_Contiguous(Mask_Octets(numbers, mask.First)))
                throw EParGenRangeError(mask.Error);
    }
    return numbers;
}

bool Read_ParGen_Key(TXMLDocument& Doc, const String& FileName, StringView Name, String& Value)
{
    String text;
    if (!ElementText(LoadRoot(Doc, FileName), Name, text)) return false;
    Value = text;
    return true;
}

}  // namespace gw
