// Fuzz target: the workbook reader of the spreadsheet stand-in on outside packages: the package,
// its workbook, relationships, shared strings, styles and sheets; every sheet's used block is
// read, a block is written into the first sheet and the saved workbook must open again with the
// same sheets and the written values.
#include "fuzz/fuzz_support.h"

#include "platform/office/xlsx_workbook.h"
#include "platform/office/zip_package.h"
#include "platform/automation/automation_object.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<TXlsxWorkbook> book;
    try {
        book = TXlsxWorkbook::Load(gw::fuzz::Bytes(data, size));
    } catch (const Exception&) {
        return 0;  // no workbook: refused with a message
    }
    std::vector<String> names;
    for (Integer i = 0; i < book->SheetCount(); ++i) {
        names.push_back(book->SheetName(i));
        try {
            TXlsxSheet& sheet = book->Sheet(i);
            TSheetBlock used;
            if (sheet.UsedBlock(used) && std::size_t(used.Rows()) * std::size_t(used.Cols()) <= 4096) {
                TVariantArray values(used.Rows(), used.Cols());
                sheet.ReadBlock(used, values, book->ReadContext());
            }
        } catch (const Exception&) {
            // a damaged sheet or value: refused with a message
        }
    }
    TVariantArray block(2, 2);
    block.At(1, 1) = TVariant(u"text");
    block.At(2, 2) = TVariant(1.5);
    std::string saved;
    try {
        book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, block, [&](bool t) { return book->DateStyle(t); });
        saved = book->Save();
    } catch (const Exception&) {
        return 0;
    }
    const auto again = TXlsxWorkbook::Load(saved);
    if (again->SheetCount() != Integer(names.size())) Fail("the saved workbook lost or gained sheets");
    for (Integer i = 0; i < again->SheetCount(); ++i)
        if (again->SheetName(i) != names[std::size_t(i)]) Fail("a sheet's name changed on saving");
    const TVariant first = again->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 1}, again->ReadContext());
    if (first.VarType() != TVarType::varString || first.AsString() != u"text") Fail("a written text did not come back");
    if (again->Sheet(0).Value(TSheetCell{.Row = 2, .Col = 2}, again->ReadContext()).AsDouble() != 1.5)
        Fail("a written number did not come back");
    return 0;
}
