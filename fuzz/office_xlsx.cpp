// Fuzz target: the workbook reader of the spreadsheet stand-in on outside packages: the package,
// its workbook, relationships, shared strings, styles and sheets; every sheet's used block is
// read, a block is written into the first sheet and the saved workbook must open again with the
// same sheets and the written values, and again with a sheet added. Every part of the package,
// and an input that is no package, is read as a sheet both without a tree and as a tree: both
// refuse it or both read the same.
#include "fuzz/fuzz_support.h"

#include "platform/office/xlsx_workbook.h"
#include "platform/office/zip_package.h"
#include "platform/automation/automation_object.h"
#include "platform/runtime/unicode.h"

#include <functional>

namespace {

using namespace gw;
using gw::fuzz::Fail;

std::string Shown(const std::function<TVariant()>& Read)
{
    try {
        const TVariant v = Read();
        return v.IsError() ? "#" + std::to_string(v.ErrorCode()) : std::to_string(int(v.VarType())) + StringToUtf8(v.AsString());
    } catch (const Exception& e) {
        return "refused " + StringToUtf8(e.Message());
    }
}

// What the stand-in asks of a sheet: its used block, the values of a block around it, single cells.
std::string Readout(const TXlsxSheet& Sheet, const TSheetReadContext& Context)
{
    TSheetBlock used;
    if (!Sheet.UsedBlock(used)) return "none " + std::to_string(Sheet.ActiveRow());
    std::string out = StringToUtf8(AbsoluteAddress(used)) + " " + std::to_string(Sheet.ActiveRow()) + "\n";
    const TSheetBlock around{.First = {std::max(1, used.First.Row - 1), std::max(1, used.First.Col - 1)},
                             .Last = {std::min(used.Last.Row, used.First.Row + 60) + 1, std::min(used.Last.Col, used.First.Col + 60) + 1}};
    TVariantArray values(around.Rows(), around.Cols());
    out += Shown([&] {
        Sheet.ReadBlock(around, values, Context);
        return TVariant();
    });
    for (Integer r = 1; r <= values.Rows(); ++r)
        for (Integer c = 1; c <= values.Cols(); ++c) {
            out += "|" + Shown([&] { return values.At(r, c); });
            if (r <= 3 && c <= 3)
                out += "/" + Shown([&] {
                    return Sheet.Value(TSheetCell{.Row = around.First.Row + r - 1, .Col = around.First.Col + c - 1}, Context);
                });
        }
    return out;
}

// A text read as a sheet both ways.
void CompareSheetReaders(std::string_view Xml)
{
    static const std::vector<String> shared = {u"one", u"two"};
    static const std::vector<bool> dates = {false, true};
    const TSheetReadContext context{.SharedStrings = &shared, .DateStyles = &dates};
    const auto read = [&](TSheetRead How, std::size_t Window) {
        try {
            return Readout(TXlsxSheet(Xml, How, Window), context);
        } catch (const EPackageError& e) {
            return "not a sheet: " + StringToUtf8(e.Message());
        }
    };
    const std::string tree = read(TSheetRead::AsTree, 0);
    // The whole text at once, and a few bytes at a time (rows split across the windows).
    for (const std::size_t window : {Xml.size() + 1, std::size_t(5)}) {
        const std::string scanned = read(TSheetRead::CopyText, window);
        if (scanned != tree) Fail(("the sheet read without a tree differs from the tree:\n" + scanned + "\n---\n" + tree).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = gw::fuzz::Bytes(data, size);
    try {
        const TZipPackage package = TZipPackage::Read(std::string(bytes));
        for (const TPackagePart& part : package.Parts()) CompareSheetReaders(part.Bytes);
    } catch (const EPackageError&) {
        CompareSheetReaders(bytes);
    }
    std::unique_ptr<TXlsxWorkbook> book;
    try {
        book = TXlsxWorkbook::Load(std::string(bytes));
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

    // A sheet added becomes the active one, the other sheets' tabs taken out of the selection:
    // their cells read as before once saved, each sheet saved again or not.
    const auto readouts = [](TXlsxWorkbook& Book, Integer Count) {
        std::vector<std::string> out;
        for (Integer i = 0; i < Count; ++i) {
            try {
                out.push_back(Readout(Book.Sheet(i), Book.ReadContext()));
            } catch (const Exception& e) {
                out.push_back("refused " + StringToUtf8(e.Message()));
            }
        }
        return out;
    };
    const std::vector<std::string> before = readouts(*again, again->SheetCount());
    std::string withAdded;
    try {
        again->AddSheet();
        withAdded = again->Save();
    } catch (const Exception&) {
        return 0;
    }
    const auto added = TXlsxWorkbook::Load(withAdded);
    if (added->SheetCount() != Integer(names.size()) + 1) Fail("adding a sheet lost or gained another");
    if (added->ActiveSheet() != Integer(names.size())) Fail("the added sheet is not the active one");
    if (readouts(*added, Integer(names.size())) != before) Fail("a sheet's cells changed when another was added");
    return 0;
}
