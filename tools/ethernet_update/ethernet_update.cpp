// Stand-in for the gateway update program: reads Ethernet_Update.xml beside it (or the file named
// as its one argument), checks it and the files it names, and prints what it would send. It sends
// nothing. Exit 0: all is well; 1: the file's content is wrong; 2: the file cannot be read or parsed.
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tools/ethernet_update/update_file_check.h"

#include <cstdio>
#include <string>

namespace {

int Run(const gw::String& fileName)
{
    gw::TXMLDocument doc;
    try {
        doc.LoadFromFile(fileName);
    } catch (const gw::Exception& e) {
        std::fprintf(stderr, "Ethernet_Update: cannot read the update file: %s\n", e.what());
        return 2;
    }
    const gw::TUpdatePlan plan = gw::Check_Update_File(doc);
    const uint32_t ip = plan.address;
    char dotted[16];
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255, ip & 255);
    std::printf("%s (file version %s)\n", plan.title.c_str(), plan.version.c_str());
    std::printf("Device %s: application port %lu, boot ports %lu and %lu\n", dotted, plan.appPort, plan.bootPort,
                plan.bootPortSec);
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        const gw::TUpdateStep& op = plan.steps[i];
        std::printf("Step %zu: %s \"%s\" (%lld bytes) to address %s, bank %lu, read back %s, then %s\n", i + 1,
                    op.kind.c_str(), op.file.c_str(), op.size, op.startAddress.c_str(), op.bank,
                    op.readBack ? "yes" : "no",
                    op.startApplication ? "start the application" : "stay in the boot loader");
    }
    std::printf("Nothing was sent: this program is a stand-in for the update program.\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "Ethernet_Update: usage: Ethernet_Update [update-file]\n");
        return 2;
    }
    try {
        // A file name is bytes, which need not be UTF-8.
        gw::String file = argc == 2 ? gw::FileNameToString(argv[1]) : gw::ExeDir() + u"Ethernet_Update.xml";
        return Run(file);
    } catch (const gw::EUpdateFileError& e) {
        std::fprintf(stderr, "Ethernet_Update: the update file is not valid: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Ethernet_Update: %s\n", e.what());
        return 2;
    }
}
