// Fuzz target: the SNMP MIB writer over an arbitrary SNMP_Trap.xml, loaded and written into
// memory (empty input: no file).
#include "fuzz/fuzz_support.h"

#include "core/snmp_mib.h"
#include "platform/runtime/exceptions.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace {

using namespace gw;
using gw::fuzz::Fail;

// Every line ends in CR LF, the module is closed once, no object name stands twice and every
// object's description is one quoted text.
void Check(const std::string& Text)
{
    std::set<std::string> names;
    std::size_t start = 0, lines = 0;
    std::string last;
    while (start < Text.size()) {
        const std::size_t end = Text.find("\r\n", start);
        if (end == std::string::npos) Fail("a line without CR LF at the end");
        last = Text.substr(start, end - start);
        if (last.find_first_of("\r\n") != std::string::npos) Fail("a bare line break");
        ++lines;
        const std::size_t type = last.find(" OBJECT-TYPE ");
        if (type != std::string::npos && !names.insert(last.substr(0, type)).second) Fail("an object named twice");
        if (type != std::string::npos && std::count(last.begin(), last.end(), '"') != 2) Fail("a broken quote");
        start = end + 2;
    }
    if (last != "END" || Text.find("\r\nEND\r\n") != Text.size() - 7) Fail("the module does not end once with END");
    if (lines < 56) Fail("the fixed part is missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = gw::fuzz::Bytes(data, size);
    std::string text;
    try {
        text = MIB_Text_From_File(bytes.empty() ? std::nullopt : std::optional<std::string_view>(bytes));
    } catch (const Exception&) {
        return 0;  // a file the module cannot be built from: refused before anything is written
    }
    Check(text);
    return 0;
}
