// The gateway parameter file ParGen.xml: its elements in file order, the writer and the readers.
#pragma once

#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

#include <array>

namespace gw {

class TXMLDocument;

inline constexpr StringView ParGen_File_Name = u"ParGen.xml";
inline constexpr StringView ParGen_Root = u"Par_Gen";
inline constexpr StringView ParGen_Version_Comment = u"SW_VERSION = 1.001";
// The master side's EtherNet/IP port is fixed: shown and written as this whatever a file holds.
inline constexpr StringView ParGen_Master_Port = u"44818";

// The elements this model writes, in file order (the index into ParGen_Elements()).
enum TParGenKey : int {
    pgMaster_IP1,
    pgMaster_IP2,
    pgMaster_IP3,
    pgMaster_IP4,
    pgMaster_SM1,
    pgMaster_SM2,
    pgMaster_SM3,
    pgMaster_SM4,
    pgMaster_GAT1,
    pgMaster_GAT2,
    pgMaster_GAT3,
    pgMaster_GAT4,
    pgMaster_EN_GAT,
    pgMaster_Port,
    pgEthernet_IP1,
    pgEthernet_IP2,
    pgEthernet_IP3,
    pgEthernet_IP4,
    pgEthernet_SM1,
    pgEthernet_SM2,
    pgEthernet_SM3,
    pgEthernet_SM4,
    pgEthernet_GAT1,
    pgEthernet_GAT2,
    pgEthernet_GAT3,
    pgEthernet_GAT4,
    pgEthernet_EN_GAT,
    pgEthernet_DNS1,
    pgEthernet_DNS2,
    pgEthernet_DNS3,
    pgEthernet_DNS4,
    pgEthernet_EN_DNS,
    pgEthernet_TCP_Port,
    pgEthernet_UDP_Port,
    ParGen_Count
};

enum TParGenKind { pkOctet, pkFlag, pkPort };

// One element: its name, the parameter window's default text and, when the image builder reads
// it, the builder's default. The two readers differ on purpose (Ethernet_IP4: "10" against 6).
// Range_Text is the text that refuses a value outside the kind's range (0 .. 255, a port
// 0 .. 65535); 0 for a flag and the fixed master port.
struct TParGenElement {
    StringView Name;
    TParGenKind Kind = pkOctet;
    StringView WindowDefault;
    bool ImageReads = false;
    Integer ImageDefault = 0;
    Integer Range_Text = 0;
};

// The highest value an octet or a port may hold.
Integer ParGen_Kind_Max(TParGenKind Kind);

// The gateway's own application port (the image keeps it apart): no data port may take it.
inline constexpr Integer ParGen_Application_Port = 10000;

// Whether a value may stand in an element of that kind: within the kind's range, and a port
// other than the application port. Both the parameter window and the image builder refuse others.
bool ParGen_Value_Allowed(TParGenKind Kind, Int64 Value);

// A subnet mask is a run of ones from the top followed by zeros: "255.0.255.0" passes every
// octet check but leaves the gateway without a network it can route by.
bool ParGen_Mask_Contiguous(const std::array<Integer, 4>& Octets);

// The two subnet masks (their first element) and what a mask whose ones do not all lead is
// refused with, by the window and by the image builder alike.
struct TParGenMask {
    TParGenKey First;
    StringView Error;
};
inline constexpr std::array<TParGenMask, 2> ParGen_Masks = {{
    {pgMaster_SM1, u"Error RarudUra/ZU Vidira!! SUBNET Mask must be ones followed by zeros (Ex. 255.255.255.0)"},
    {pgEthernet_SM1, u"Error Ethernet!! SubNet Mask must be ones followed by zeros (Ex. 255.255.255.0)"},
}};

// A value in ParGen.xml that the parameter window refuses: a number its field cannot hold (an
// octet of 300, a port of 70001), which the image would cut to its low bits, a data port on the
// application port, or a subnet mask whose ones do not all lead. The message is the element's
// Range_Text, which the caller may compose again from the text table; a mask's message stands in
// no text table (Text_Number 0).
class EParGenRangeError : public Exception {
public:
    explicit EParGenRangeError(Integer Text_Number);
    explicit EParGenRangeError(StringView Message);
    Integer Text_Number() const { return m_text; }

private:
    Integer m_text = 0;
};

const std::array<TParGenElement, ParGen_Count>& ParGen_Elements();

// Values as the window holds them, one text per element in file order.
using TParGenTexts = std::array<String, ParGen_Count>;
// Values as the image builder takes them: octets 0 .. 255, ports 0 .. 65535, flags 1 or 0;
// elements the builder does not read hold 0.
using TParGenNumbers = std::array<Integer, ParGen_Count>;

TParGenTexts ParGen_Window_Defaults();

// Replaces the file with the root, the version comment after it at document level and the 34
// elements in order. Flags are written "1" when their text is "1" and "0" otherwise; the master
// port is always "44818". Doc is emptied first and serves as the working document.
void Write_ParGen(TXMLDocument& Doc, const String& FileName, const TParGenTexts& Values);

// The window's reader: each element's text (empty stays empty), its window default when the
// element is missing or holds more than text; flags "1" when the text is exactly "1", else "0";
// the master port "44818". A missing file (nothing at its path) gives every default; a file that
// is not well-formed raises EXmlError, one that cannot be read (a folder, a link to nothing)
// EFOpenError.
TParGenTexts Read_ParGen_Window(TXMLDocument& Doc, const String& FileName);

// The image builder's reader: each element it reads through the integer conversion with the
// builder's default (also for a missing or empty element or a text that is not a number). A
// value the window refuses (ParGen_Value_Allowed; then a mask that is not contiguous, master side
// first) raises EParGenRangeError; the image is never built of it.
TParGenNumbers Read_ParGen_Image(TXMLDocument& Doc, const String& FileName);

// Keys of other gateway models of the family, read by the description-file writers; the window
// of this model never writes them.
inline constexpr StringView ParGen_PROFINET_NAME_STA = u"PROFINET_NAME_STA";
inline constexpr StringView ParGen_PROFINET_NB_IN = u"PROFINET_NB_IN";
inline constexpr StringView ParGen_PROFINET_NB_OUT = u"PROFINET_NB_OUT";
inline constexpr StringView ParGen_BACnet_Type = u"BACnet_Type";
inline constexpr StringView ParGen_BACnet_DEV_IDE = u"BACnet_DEV_IDE";
inline constexpr StringView ParGen_BACnet_Ser_DEV_IDE = u"BACnet_Ser_DEV_IDE";
inline constexpr StringView ParGen_BACnet_Desc_Chars_Limit = u"BACnet_Desc_Chars_Limit";

// One element's text; false (Value untouched) when the file or the element is missing or the
// element holds more than text, so that each reader applies its own default.
bool Read_ParGen_Key(TXMLDocument& Doc, const String& FileName, StringView Name, String& Value);

}  // namespace gw
