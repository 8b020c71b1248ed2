// Fuzz target: building the configuration image from arbitrary slaves and ParGen.xml files.
// The input is the slaves file, then (after a NUL byte, when there is one) ParGen.xml.
#include "fuzz/fuzz_support.h"

#include "core/bank_image.h"
#include "core/par_gen_file.h"
#include "core/slaves_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/xml/xml_document.h"

#include <algorithm>

namespace {

using namespace gw;
using gw::fuzz::Fail;
using gw::fuzz::ScratchFolder;

Cardinal Get32(const std::vector<Byte>& image, std::size_t offset)
{
    Cardinal value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<Cardinal>(image[offset + i]) << (8 * i);
    return value;
}

// The enabled rows among those the slaves window shows of the file: the slaves the image holds.
Cardinal WindowsEnabledRows(const String& File)
{
    TXMLDocument doc;
    TStringTable window(Slaves_Col_Count, Slaves_Data_Rows + 1);
    TCellTable* tables[] = {&window};
    Read_Table_File(doc, File, Slaves_File_Layout(), tables);
    // Rows below the file's own are the reset ones, which show "Y" but hold no slave.
    Integer rows = 0;
    for (TXMLNode child = doc.DocumentElement().FirstChild(); child; child = child.NextSibling())
        if (Is_Table_Row_Node(child)) ++rows;
    Cardinal enabled = 0;
    for (Integer r = 1; r <= std::min(rows, Slaves_Data_Rows); ++r)
        if (window.GetCellEx(scEnable, r) == Table_Check_True) ++enabled;  // the box shows ticked
    return enabled;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gw::fuzz::WriteSlavesAndParGen(gw::fuzz::Bytes(data, size));
    const auto& dir = ScratchFolder::Path();

    TXMLDocument doc;
    TBankImage bank;
    bool refused = false;
    try {
        bank.Build_Bank(doc, ScratchFolder::ToString(dir));
    } catch (const EXmlError&) {
        refused = true;
    } catch (const EBankValueError&) {
        refused = true;
    } catch (const EParGenRangeError&) {
        refused = true;
    }
    if (refused) {
        if (!bank.Image().empty()) Fail("a refused build left an image to save");
        return 0;
    }
    if (bank.Image().size() != Bank_Image_Size) Fail("an image of the wrong size");
    const auto& image = bank.Image();
    if (Get32(image, boSlave_Count) > Bank_Slave_Count) Fail("more slaves counted than the table holds");
    if (Get32(image, boSlave_Count) != WindowsEnabledRows(ScratchFolder::ToString(dir / "EtherNetIP_Master_Rules.xml")))
        Fail("the image's slaves are not the enabled rows the window shows");
    // A value the slaves window refuses never reaches a record cut to its low bits.
    for (Cardinal k = 0; k < Get32(image, boSlave_Count); ++k) {
        const Cardinal poll = Get32(image, Bank_Block_Size + k * Bank_Record_Size + 24);
        if (poll < 1 || poll > 100000000) Fail("a poll time outside the slaves window's range");
    }
    Cardinal sum = 0;
    for (std::size_t i = 0; i < boChecksum; ++i) sum += image[i];
    if (Get32(image, boChecksum) != sum) Fail("the block's checksum does not match its bytes");
    return 0;
}
