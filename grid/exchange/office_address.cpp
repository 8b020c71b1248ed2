// Column names and used-range addresses of the spreadsheet exchange.
#include "grid/exchange/office_address.h"

#include "platform/runtime/convert.h"

#include <limits>

namespace gw {

namespace {

// A whole decimal number of one or more digits from 1 up; -1 for anything else.
Integer RowNumber(StringView Text)
{
    if (Text.empty()) return -1;
    int64_t n = 0;
    for (const Char c : Text) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        if (n > std::numeric_limits<Integer>::max()) return -1;
    }
    // Zero is refused since rows count from 1; leading zeros are accepted, so "007" is 7.
    return n >= 1 ? Integer(n) : -1;
}

// "B2" after its "$" was removed: the column before the "$" that precedes the row, the row after.
void ReadCell(StringView Cell, Integer& Col, Integer& Row)
{
    const std::size_t dollar = Cell.find(u'$');
    // "B$2" gives column B and row 2. With no "$" the whole text is tried as the row and the
    // column becomes -1.
    Row = RowNumber(dollar == StringView::npos ? Cell : Cell.substr(dollar + 1));
    Col = OfficeColumnNumber(dollar == StringView::npos ? StringView() : Cell.substr(0, dollar));
}

StringView WithoutDollar(StringView Text) { return !Text.empty() && Text.front() == u'$' ? Text.substr(1) : Text; }

}  // namespace

String OfficeColumnName(Integer Number)
{
    String name;
    // The letters have no zero digit, hence the n - 1 in both places. 28 gives 27 % 26 = 1, "B",
    // then 27 / 26 = 1, "A": "AB". For 26 the quotient is 0, so it ends at "Z".
    for (int64_t n = Number; n >= 1; n = (n - 1) / 26) name.insert(name.begin(), Char(u'A' + (n - 1) % 26));
    return name;
}

Integer OfficeColumnNumber(StringView Name)
{
    if (Name.empty()) return -1;
    int64_t n = 0;
    for (const Char c : Name) {
        if (c < u'A' || c > u'Z') return -1;
        // Letters count from 1, the reverse of OfficeColumnName: "AB" is 1 * 26 + 2 = 28.
        n = n * 26 + (c - u'A' + 1);
        if (n > std::numeric_limits<Integer>::max()) return -1;
    }
    return Integer(n);
}

bool TOfficeRange::Readable() const
{
    // A part that could not be read is -1 and fails the first two tests or, as a last bound, the
    // comparison with a first of at least 1.
    return FirstCol >= 1 && FirstRow >= 1 && LastCol >= FirstCol && LastRow >= FirstRow;
}

TOfficeRange ParseOfficeRange(StringView Address)
{
    TOfficeRange r;
    const std::size_t colon = Address.find(u':');
    if (colon == StringView::npos) {
        r.SingleCell = true;
        if (Address.find(u'$') == StringView::npos) {
            // With neither ":" nor "$" the text itself is not read: the range is the cell at 1,1
            // and counts as readable.
            r.FirstCol = r.FirstRow = r.LastCol = r.LastRow = 1;
            return r;
        }
        ReadCell(WithoutDollar(Address), r.FirstCol, r.FirstRow);
        r.LastCol = r.FirstCol;
        r.LastRow = r.FirstRow;
        return r;
    }
    const StringView first = WithoutDollar(Address.substr(0, colon));
    const StringView last = WithoutDollar(Address.substr(colon + 1, 255));
    // "$3:$7" arrives here as "3" and "7". Whole columns such as "$B:$D" do too, and their letters
    // leave both rows at -1.
    if (first.find(u'$') == StringView::npos) {
        // Whole rows: the columns the application has.
        r.FirstCol = 1;
        r.LastCol = 256;
        r.FirstRow = RowNumber(first);
        r.LastRow = RowNumber(last);
        return r;
    }
    ReadCell(first, r.FirstCol, r.FirstRow);
    ReadCell(last, r.LastCol, r.LastRow);
    return r;
}

String OfficeRangeAddress(Integer FirstCol, Integer FirstRow, Integer LastCol, Integer LastRow)
{
    return OfficeColumnName(FirstCol) + IntToStr(FirstRow) + u":" + OfficeColumnName(LastCol) + IntToStr(LastRow);
}

}  // namespace gw
