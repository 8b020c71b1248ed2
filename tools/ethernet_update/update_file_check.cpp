// The checks the update program's stand-in makes of Ethernet_Update.xml and the files it names.
#include "tools/ethernet_update/update_file_check.h"

#include "platform/net/icmp_echo.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"

#include <sys/stat.h>

namespace gw {

namespace {

// Turns a parsed update document into a plan of steps, or stops at the first fault by throwing
// EUpdateFileError. Check_Update_File reads the device's elements from the root and hands each
// Operation to ReadOperation, which also looks at the named file on disk. Number and Flag get
// their input through Text, so a missing element is reported with the path PathOf builds. Some
// values are checked and then dropped, since the plan has no place for them.
[[noreturn]] void Fault(const std::string& Message) { throw EUpdateFileError(Utf8ToString(Message)); }

// The configuration image: the 2048-byte parameter block and ten slave records of 32 bytes.
constexpr long long kImageSize = 2048 + 10 * 32;

std::string U8(const String& text) { return StringToUtf8(text); }

// Climbs from the node towards the root, putting each name in front, and stops at the first parent
// that is not an element. A step gives /Ethernet_Update/Operations/Operation, with nothing to tell
// one step from another.
std::string PathOf(const TXMLNode& node)
{
    std::string path;
    for (TXMLNode n = node; n && n.NodeType() == ntElement; n = n.Parent()) path = "/" + U8(n.NodeName()) + path;
    return path;
}

std::string Text(const TXMLNode& parent, const char* name)
{
    TXMLNode node = parent.FindChild(S(name));
    if (node.IsNull()) Fault("element " + PathOf(parent) + "/" + name + " is missing");
    String text;
    if (!node.TryGetText(text)) Fault("element " + PathOf(node) + " holds more than text");
    return U8(text);
}

// Takes decimal digits, or hex digits after 0x: "0x8000" gives 32768, while "010" is ten, not
// octal.
unsigned long Number(const TXMLNode& parent, const char* name, unsigned long max)
{
    std::string text = Text(parent, name);
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    std::string digits = hex ? text.substr(2) : text;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // Rejects signs and spaces, which stoul would let through. Eight digits reach at most
    // 0xFFFFFFFF, so stoul cannot overflow. A bare "0x" is taken as decimal and fails on the x.
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(allowed) != std::string::npos)
        Fault(PathOf(parent) + "/" + name + " \"" + text + "\" is not a number");
    unsigned long value = std::stoul(digits, nullptr, hex ? 16 : 10);
    if (value > max) Fault(PathOf(parent) + "/" + name + " " + text + " is above " + std::to_string(max));
    return value;
}

bool Flag(const TXMLNode& parent, const char* name)
{
    std::string text = Text(parent, name);
    if (text != "0" && text != "1")
        Fault(PathOf(parent) + "/" + name + " \"" + text + "\" is neither 0 nor 1");
    return text == "1";
}

long long FileSize(const std::string& path, const std::string& what)
{
    struct stat info {};
    if (path.empty()) Fault("no " + what + " file is named");
    if (::stat(path.c_str(), &info) != 0) Fault(what + " file \"" + path + "\" does not exist");
    // stat follows symbolic links, so a link to a regular file passes, while a folder does not.
    if (!S_ISREG(info.st_mode)) Fault(what + " file \"" + path + "\" is not a file");
    return static_cast<long long>(info.st_size);
}

TUpdateStep ReadOperation(const TXMLNode& node)
{
    TUpdateStep op;
    // The bank is read first because it decides how messages name the file and which size rule
    // applies.
    op.bank = Number(node, "Ope_Bank_Type", 255);
    if (op.bank != 1 && op.bank != 2)
        Fault(PathOf(node) + "/Ope_Bank_Type " + std::to_string(op.bank) +
                           " is neither 1 (firmware) nor 2 (configuration)");
    op.kind = op.bank == 1 ? "firmware" : "configuration image";
    op.file = Text(node, "Ope_FileName");
    op.size = FileSize(op.file, op.kind);
    // The size must be exactly 2048 + 320 = 2368 bytes, so 2367 and 2369 both fail.
    if (op.bank == 2 && op.size != kImageSize)
        Fault("configuration image \"" + op.file + "\" has " + std::to_string(op.size) +
                           " bytes; it must have " + std::to_string(kImageSize));
    if (op.bank == 1 && op.size == 0) Fault("firmware file \"" + op.file + "\" is empty");
    op.startAddress = Text(node, "Ope_Start_Address");
    // The plan keeps the address as written, for printing; this call and the others whose result
    // is unused only check the value.
    Number(node, "Ope_Start_Address", 0xFFFFFFFFul);
    Number(node, "Ope_Port", 65535);
    Number(node, "Ope_Port_Sec", 65535);
    Number(node, "Ope_Address_CSS", 0xFFFFFFFFul);
    Number(node, "Ope_Command_CSS", 255);
    Flag(node, "Ope_Write_CSS");
    op.readBack = Flag(node, "Ope_Read_Back");
    op.startApplication = Flag(node, "Ope_GoToApp_After");
    return op;
}

}  // namespace

TUpdatePlan Check_Update_File(const TXMLDocument& Doc)
{
    TUpdatePlan plan;
    TXMLNode root = Doc.FirstNode();
    if (root.NodeType() != ntElement || root.NodeName() != u"Ethernet_Update")
        Fault("the document does not start with the element Ethernet_Update");
    plan.version = Text(root, "Version");
    plan.title = Text(root, "Title");
    const std::string address = Text(root, "IP_Address_Dev");
    if (!ParseIPv4(S(address), plan.address)) Fault("IP_Address_Dev \"" + address + "\" is not an IPv4 address");
    plan.appPort = Number(root, "Application_Port", 65535);
    plan.bootPort = Number(root, "Boot_Port", 65535);
    plan.bootPortSec = Number(root, "Boot_Port_Sec", 65535);
    Number(root, "Address_Protection", 0xFFFFFFFFul);
    TXMLNode protections = root.FindChild(u"Protections");
    if (protections.IsNull()) Fault("element /Ethernet_Update/Protections is missing");
    Number(protections, "Protection", 0xFFFFFFFFul);
    TXMLNode operations = root.FindChild(u"Operations");
    if (operations.IsNull()) Fault("element /Ethernet_Update/Operations is missing");
    // Nodes that are not elements and elements of other names are passed over; the steps keep the
    // document's order.
    for (TXMLNode n = operations.FirstChild(); n; n = n.NextSibling())
        if (n.NodeType() == ntElement && n.NodeName() == u"Operation") plan.steps.push_back(ReadOperation(n));
    if (plan.steps.empty()) Fault("/Ethernet_Update/Operations holds no Operation");
    return plan;
}

}  // namespace gw
