// Fuzz target: the EDE writer over arbitrary ParGen.xml and BACnet object files, into memory.
// The input is the object file, then (after a NUL byte, when there is one) ParGen.xml.
#include "fuzz/fuzz_support.h"

#include "core/bacnet_ede_file.h"
#include "platform/runtime/exceptions.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace gw;
using gw::fuzz::Fail;
using gw::fuzz::ScratchFolder;

// Every line of a file the writer gives ends in CR LF and holds exactly seven ";" and no other
// line break, and no field begins with a double quote (a quoted field for CSV readers): its
// fields can never shift or split. No keyname stands on two object lines: a tool keys its
// objects by it.
void Check_Lines(const std::string& Text)
{
    std::set<std::string_view> keynames;
    if (Text.size() < 2 || !Text.ends_with("\r\n")) Fail("the last line is not ended by CR LF");
    std::size_t start = 0;
    int lines = 0;
    while (start < Text.size()) {
        const std::size_t end = Text.find("\r\n", start);
        if (end == std::string::npos) Fail("a line without CR LF");
        const std::string_view line(Text.data() + start, end - start);
        if (line.find_first_of("\r\n") != std::string_view::npos) Fail("a line break inside a line");
        if (std::count(line.begin(), line.end(), ';') != 7) Fail("a line without exactly eight fields");
        for (std::size_t field = 0; field < line.size();) {
            if (line[field] == '"') Fail("a field that begins with a double quote");
            const std::size_t end = line.find(';', field);
            field = end == std::string_view::npos ? line.size() : end + 1;
        }
        if (lines >= 7 && !keynames.insert(line.substr(0, line.find(';'))).second) Fail("one keyname twice");
        start = end + 2;
        ++lines;
    }
    if (lines < 7) Fail("a header line missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes = gw::fuzz::Bytes(data, size);
    bool hasParGen = false;
    const std::string_view objects = gw::fuzz::SplitAtNul(bytes, &hasParGen);
    const auto& dir = ScratchFolder::Path();
    ScratchFolder::Write(dir / "BACnet_Slave_SetAccess.xml", objects);
    if (hasParGen)
        ScratchFolder::Write(dir / "ParGen.xml", bytes);
    else
        ScratchFolder::Remove(dir / "ParGen.xml");
    std::string text;
    try {
        text = EDE_File_Text(ScratchFolder::File("ParGen.xml"), ScratchFolder::File("BACnet_Slave_SetAccess.xml"),
                             u"Plant", u"09:05:03 01/02/2024");
    } catch (const EXmlError&) {
        return 0;  // a file that is not well-formed, or an element or attribute missing
    } catch (const EEDEFieldError&) {
        return 0;  // a field that would split the file, refused
    } catch (const EEDENameError&) {
        return 0;  // two Mnemonics that the cut makes one object name, or one keyname twice, refused
    }
    Check_Lines(text);
    return 0;
}
