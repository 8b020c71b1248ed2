// Fuzz target: the CANopen EDS writer over arbitrary PDO and SDO server files, into memory. The
// input is PDO_CANopen.xml, then (after a NUL byte, when there is one) SDO_Server_CANopen.xml; an
// empty part stands for a missing file.
#include "fuzz/fuzz_support.h"

#include "core/canopen_eds_writer.h"
#include "platform/runtime/exceptions.h"

#include <optional>
#include <set>
#include <string>

namespace {

using namespace gw;
using gw::fuzz::Fail;

std::optional<std::string_view> Part(std::string_view Bytes)
{
    if (Bytes.empty()) return std::nullopt;
    return Bytes;
}

// Every line ends in CR LF, no section stands twice, and the text stays within what the rows can
// give: the fixed part, 60 PDOs of at most 8 bytes, and a few sections per SDO row.
void Check(const std::string& Text, std::size_t Input_Size)
{
    if (Text.size() > 100000 + 1000 * Input_Size) Fail("an EDS text beyond what its rows can give");
    std::set<std::string> sections;
    std::size_t start = 0;
    while (start < Text.size()) {
        const std::size_t end = Text.find("\r\n", start);
        if (end == std::string::npos) Fail("a line without CR LF at the end");
        const std::string line = Text.substr(start, end - start);
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) Fail("a bare line break");
        if (!line.empty() && line.front() == '[' && !sections.insert(line).second) Fail("a section written twice");
        start = end + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = gw::fuzz::Bytes(data, size);
    const std::size_t nul = bytes.find('\0');
    const std::string_view pdo = bytes.substr(0, nul);
    const std::string_view sdo = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);
    std::string text;
    try {
        text = EDS_Text_From_Files(Part(pdo), Part(sdo), 46206.5);
    } catch (const Exception&) {
        return 0;  // a file the EDS cannot be built from: refused before anything is written
    }
    Check(text, size);
    return 0;
}
