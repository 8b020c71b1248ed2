// Spreadsheet column names both ways and the used-range addresses a spreadsheet application
// reports, taken apart into the four bounds the grid's import works with.
#include "grid/exchange/office_address.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

TEST(OfficeColumnNames, AreBase26LettersOfAnyLengthBothWays)
{
    const struct {
        Integer Number;
        const char16_t* Name;
    } cases[] = {{1, u"A"},     {26, u"Z"},     {27, u"AA"},    {52, u"AZ"},    {53, u"BA"},
                 {702, u"ZZ"},  {703, u"AAA"},  {728, u"AAZ"},  {729, u"ABA"},  {16384, u"XFD"},
                 {18278, u"ZZZ"}, {18279, u"AAAA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(OfficeColumnName(c.Number), c.Name);
        EXPECT_EQ(OfficeColumnNumber(c.Name), c.Number) << "every letter is read";
    }
    EXPECT_EQ(OfficeColumnName(0), u"");
    EXPECT_EQ(OfficeColumnName(-1), u"");
}

TEST(OfficeColumnNames, AnythingButUpperCaseLettersIsUnreadable)
{
    for (const char16_t* name : {u"", u"a", u"A1", u"$A", u"[", u"@", u"AB ", u"ZZZZZZZZ"}) {
        SCOPED_TRACE(StringToUtf8(name));
        EXPECT_EQ(OfficeColumnNumber(name), -1);
    }
}

TEST(OfficeRangeAddresses, UsedRangesAreTakenApart)
{
    const struct {
        const char16_t* Address;
        Integer FirstCol, FirstRow, LastCol, LastRow;
        bool Single;
    } cases[] = {
        {u"$B$2:$D$5", 2, 2, 4, 5, false},
        {u"$C$4", 3, 4, 3, 4, true},
        {u"$3:$7", 1, 3, 256, 7, false},            // whole rows: the columns the application has
        {u"$AB$10", 28, 10, 28, 10, true},
        {u"$B$2:$AB$3", 2, 2, 28, 3, false},
        {u"$ZZ$1:$AAC$9", 702, 1, 705, 9, false},    // past two letters
        {u"$A$1:$XFD$1048576", 1, 1, 16384, 1048576, false},
        {u"$B:$D", 1, -1, 256, -1, false},           // whole columns: no row numbers to read
        {u"C4", 1, 1, 1, 1, true},                   // no "$": the first cell
        {u"", 1, 1, 1, 1, true},
        {u"$C$x", 3, -1, 3, -1, true},               // a row that is no number
        {u"$c$4", -1, 4, -1, 4, true},               // lower case is no column name
        {u"$B$2:junk", 2, 2, -1, -1, false},
        {u"$B$2:$D$99999999999", 2, 2, 4, -1, false},
        {u"$B$-2", 2, -1, 2, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Address));
        const TOfficeRange r = ParseOfficeRange(c.Address);
        EXPECT_EQ(r.FirstCol, c.FirstCol);
        EXPECT_EQ(r.FirstRow, c.FirstRow);
        EXPECT_EQ(r.LastCol, c.LastCol);
        EXPECT_EQ(r.LastRow, c.LastRow);
        EXPECT_EQ(r.SingleCell, c.Single);
    }
}

TEST(OfficeRangeAddresses, AreWrittenWithoutDollarsAndKeepUnreadableBounds)
{
    EXPECT_EQ(OfficeRangeAddress(2, 2, 4, 5), u"B2:D5");
    EXPECT_EQ(OfficeRangeAddress(1, 3, 256, 7), u"A3:IV7");
    EXPECT_EQ(OfficeRangeAddress(2, 1, 703, 12), u"B1:AAA12");
    EXPECT_EQ(OfficeRangeAddress(1, -1, 256, -1), u"A-1:IV-1") << "a bound that was not read stays -1";
}

}  // namespace
}  // namespace gw::test
