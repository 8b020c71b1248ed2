// Fuzz target: the GSDML and GSD writers over arbitrary slaves and ParGen.xml files, into
// memory. The input is the slaves file, then (after a NUL byte, when there is one) ParGen.xml.
#include "fuzz/fuzz_support.h"

#include "core/gsd_writer.h"
#include "core/gsdml_writer.h"
#include "platform/runtime/exceptions.h"
#include "platform/xml/xml_document.h"

#include <string>

namespace {

using namespace gw;
using gw::fuzz::Fail;
using gw::fuzz::ScratchFolder;

// Every GSDML file loads, with one module and one reference per slave counted and the station
// name as it was read.
void Check_GSDML(const String& ParGen, const String& Slaves)
{
    TProfinetData data;
    std::string text;
    try {
        data = Load_PROFINET_Data(ParGen, Slaves);
        text = GSDML_Text(data);
    } catch (const EXmlError&) {
        return;  // a slaves file that is not well-formed, or a station name XML cannot carry
    } catch (const EFOpenError&) {
        return;
    }
    if (data.Slave_Count < 0 || data.Slave_Count > GSDML_Max_Modules) Fail("a module count out of range");
    TXMLDocument doc;
    try {
        doc.LoadFromBytes(text);
    } catch (const EXmlError&) {
        Fail("a GSDML file the XML layer cannot load");
    }
    const TXMLNode body = doc.DocumentElement().FindChild(u"ProfileBody");
    const TXMLNode process = body.FindChild(u"ApplicationProcess");
    const TXMLNode access = process.FindChild(u"DeviceAccessPointList").FindChild(u"DeviceAccessPointItem");
    String station;
    if (!access.TryGetAttribute(u"DNS_CompatibleName", station) || station != data.Station_Name)
        Fail("the station name does not read back");
    // The module list holds its comment and the modules.
    if (process.FindChild(u"ModuleList").ChildCount() != data.Slave_Count + 1) Fail("a module per slave");
    if (access.FindChild(u"UseableModules").ChildCount() != data.Slave_Count) Fail("a reference per slave");
}

// Every accepted pair of lengths gives as many module definitions and slots as Max_Module says.
void Check_GSD(const String& ParGen)
{
    TGsdSizes sizes;
    try {
        sizes = Read_GSD_Sizes(ParGen);
    } catch (const EXmlError&) {
        return;
    } catch (const EFOpenError&) {
        return;
    }
    if (!GSD_Sizes_Valid(sizes)) return;
    const std::string text = GSD_Text(sizes);
    const auto count = [&text](const std::string& Part) {
        int n = 0;
        for (std::size_t at = text.find(Part); at != std::string::npos; at = text.find(Part, at + 1)) ++n;
        return n;
    };
    const int modules = (sizes.Input + 63) / 64 + (sizes.Output + 63) / 64;
    if (text.find("\r\nMax_Module=" + std::to_string(modules) + "\r\n") == std::string::npos)
        Fail("Max_Module does not count the modules");
    if (count("\r\nEndModule\r\n") != modules || count("\r\nSlot(") != modules) Fail("a module or slot missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gw::fuzz::WriteSlavesAndParGen(gw::fuzz::Bytes(data, size));
    const String parGen = ScratchFolder::File("ParGen.xml");
    Check_GSDML(parGen, ScratchFolder::File("EtherNetIP_Master_Rules.xml"));
    Check_GSD(parGen);
    return 0;
}
