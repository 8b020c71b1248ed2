// Fuzz target: the update program's stand-in reading Ethernet_Update.xml. The input is the file;
// "$SCRATCH" in it stands for a folder of the process holding a firmware file (fw.sim, 5000 bytes)
// and a configuration image (bank.bin, 2368 bytes), so that seeds can name files that exist. A
// file is read as a plan or refused with the element at fault; a plan holds what was checked.
#include "fuzz/fuzz_support.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tools/ethernet_update/update_file_check.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;
using gw::fuzz::ScratchFolder;

const std::string& Scratch()
{
    static const std::string folder = [] {
        ScratchFolder::Write(ScratchFolder::Path() / "fw.sim", std::string(5000, '\x5A'));
        ScratchFolder::Write(ScratchFolder::Path() / "bank.bin", std::string(2368, '\0'));
        return ScratchFolder::Path().string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(gw::fuzz::Bytes(data, size));
    for (size_t at = bytes.find("$SCRATCH"); at != std::string::npos; at = bytes.find("$SCRATCH", at))
        bytes.replace(at, 8, Scratch());
    TXMLDocument doc;
    try {
        doc.LoadFromBytes(bytes);
    } catch (const EXmlError&) {
        return 0;
    }
    TUpdatePlan plan;
    try {
        plan = Check_Update_File(doc);
    } catch (const EUpdateFileError& e) {
        if (e.Message().empty()) Fail("a refusal that says nothing");
        return 0;
    }
    if (plan.steps.empty()) Fail("a plan without a step");
    if (plan.appPort > 65535 || plan.bootPort > 65535 || plan.bootPortSec > 65535) Fail("a port out of range");
    for (const TUpdateStep& step : plan.steps) {
        if (step.bank != 1 && step.bank != 2) Fail("a step of another bank");
        if (step.bank == 2 && step.size != 2368) Fail("a configuration image of another size");
        if (step.bank == 1 && step.size <= 0) Fail("an empty firmware file");
        if (!IsValidUtf8(step.file)) Fail("a file name that is no text");
    }
    return 0;
}
