// Fuzz target: the .xls reader (over libfreexl) on outside files. The first byte's lowest bit picks
// the form of the rest: 0 the whole file, 1 the workbook's stream of records, put into a compound
// file here (so that the fuzzer spends itself on the records, which libfreexl, not instrumented,
// reads unseen). A file is refused with EOleError, or read into sheets that stay within what the
// file's dimensions records and cells claim together (which the reader weighs before libfreexl makes
// room for them) and within a sheet's bound, whose values can be read and which (when the first
// byte's next bit is set: saving costs ten times the reading) save as a workbook that opens again
// with the same sheets.
#include "fuzz/fuzz_support.h"

#include "platform/automation/automation_object.h"
#include "platform/office/office_limits.h"
#include "platform/office/xls_claims.h"
#include "platform/office/xls_reader.h"
#include "tests/platform/office/xls_file.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

void CheckSheet(TXlsxWorkbook& Book, Integer Index, uint64_t Claimed)
{
    const TXlsxSheet& sheet = Book.Sheet(Index);
    TSheetBlock used;
    if (!sheet.UsedBlock(used)) return;
    if (used.First.Row < 1 || used.First.Col < 1 || used.Last.Row < used.First.Row || used.Last.Col < used.First.Col)
        Fail("a used block out of order");
    const uint64_t reach = uint64_t(used.Last.Row) * uint64_t(used.Last.Col);
    if (reach > MaxRangeCells) Fail("a sheet read past a sheet's bound");
    // A sheet of nothing is given its first cell.
    if (reach > std::max<uint64_t>(Claimed, 1)) Fail("a sheet reaches past what the file's dimensions records claim");
    const TSheetBlock corner{.First = used.First,
                             .Last = {std::min(used.Last.Row, used.First.Row + 15), std::min(used.Last.Col, used.First.Col + 15)}};
    TVariantArray values(corner.Rows(), corner.Cols());
    sheet.ReadBlock(corner, values, Book.ReadContext());
}

}  // namespace

// libfreexl itself loses a small block on some damaged files it still opens (its open and close
// pair leaks, as a check of the library alone shows): that is not this reader's to mend.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfreexl.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const std::string_view rest = gw::fuzz::Bytes(data + 1, size - 1);
    const std::string file = (data[0] & 1) == 0 ? std::string(rest) : test::xls::CompoundFile(std::string(rest));
    // Claims the reader takes but that make libfreexl and the sheet fill megabytes cost time and
    // memory that the fuzzer spends better elsewhere: left out.
    const std::optional<uint64_t> claimed = XlsClaimedCells(file);
    if (claimed && *claimed > (uint64_t(1) << 16) && *claimed <= MaxXlsClaimedCells) return 0;
    static const String name = gw::fuzz::ScratchFolder::File("book.xls");
    gw::fuzz::ScratchFolder::Write(gw::fuzz::ScratchFolder::Path() / "book.xls", file);
    std::unique_ptr<TXlsxWorkbook> book;
    try {
        book = ReadXlsWorkbook(name);
    } catch (const EOleError&) {
        return 0;
    }
    if (!claimed || *claimed > MaxXlsClaimedCells) Fail("a file whose claims are refused was read");
    if (book->SheetCount() < 1) Fail("a workbook of no sheet");
    std::vector<String> names;
    for (Integer i = 0; i < book->SheetCount(); ++i) {
        names.push_back(book->SheetName(i));
        CheckSheet(*book, i, *claimed);
    }
    if ((data[0] & 2) == 0) return 0;
    const auto again = TXlsxWorkbook::Load(book->Save());
    if (again->SheetCount() != Integer(names.size())) Fail("the saved workbook lost or gained sheets");
    for (Integer i = 0; i < again->SheetCount(); ++i)
        if (again->SheetName(i) != names[std::size_t(i)]) Fail("a sheet's name changed on saving");
    return 0;
}
