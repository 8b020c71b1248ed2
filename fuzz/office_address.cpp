// Fuzz target: the used-range addresses a spreadsheet application reports and the column names,
// taken apart by the grid's spreadsheet import; a readable range names back to its own bounds.
#include "fuzz/fuzz_support.h"

#include "grid/exchange/office_address.h"
#include "platform/runtime/convert.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String text = gw::fuzz::FuzzText(gw::fuzz::Bytes(data, size));
    const TOfficeRange r = ParseOfficeRange(text);
    for (const Integer bound : {r.FirstCol, r.FirstRow, r.LastCol, r.LastRow})
        if (bound < -1 || bound == 0) Fail("a bound is neither read nor -1");
    const Integer col = OfficeColumnNumber(text);
    if (col != -1 && (col < 1 || OfficeColumnName(col) != text)) Fail("a column name does not come back");
    if (col > 0 && OfficeColumnNumber(OfficeColumnName(col)) != col) Fail("a column number does not come back");
    if (r.FirstCol > 0 && r.FirstRow > 0 && r.LastCol > 0 && r.LastRow > 0) {
        // Written back in the server's absolute form, the bounds read the same.
        const String absolute = u"$" + OfficeColumnName(r.FirstCol) + u"$" + IntToStr(r.FirstRow) + u":$" +
                                OfficeColumnName(r.LastCol) + u"$" + IntToStr(r.LastRow);
        const TOfficeRange again = ParseOfficeRange(absolute);
        if (again.FirstCol != r.FirstCol || again.FirstRow != r.FirstRow || again.LastCol != r.LastCol ||
            again.LastRow != r.LastRow)
            Fail("an absolute address does not read back to its bounds");
    }
    return 0;
}
