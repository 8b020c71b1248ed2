// The update program's stand-in: what it reads in Ethernet_Update.xml, checked element by
// element - the device, its ports and one operation per file to load, each file looked at.
#pragma once

#include "platform/runtime/exceptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

class TXMLDocument;

// A fault of the file's content; the message says which element and what is wrong.
class EUpdateFileError : public Exception {
public:
    using Exception::Exception;
};

// One file to load.
struct TUpdateStep {
    std::string kind;  // "firmware" or "configuration image"
    std::string file;
    std::string startAddress;
    long long size = 0;
    unsigned long bank = 0;
    bool readBack = false;
    bool startApplication = false;
};

struct TUpdatePlan {
    std::string title;
    std::string version;
    uint32_t address = 0;  // the device, IPv4 in host order
    unsigned long appPort = 0;
    unsigned long bootPort = 0;
    unsigned long bootPortSec = 0;
    std::vector<TUpdateStep> steps;
};

// The plan the document describes: the root Ethernet_Update first, every element the update
// needs present as text, numbers in range, a configuration image of its exact size and a
// firmware file that is not empty. Raises EUpdateFileError at the first fault.
TUpdatePlan Check_Update_File(const TXMLDocument& Doc);

}  // namespace gw
