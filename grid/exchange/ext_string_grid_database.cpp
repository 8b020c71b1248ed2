// The string grid filled from a database file's table or query through the data access objects:
// a connection and a record set, walked record by record.
#include "grid/exchange/grid_text_stream.h"
#include "grid/model/ext_string_grid.h"
#include "platform/automation/automation_object.h"
#include "platform/automation/automation_registry.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <vector>

namespace gw {

namespace {

// A value of a connection string as the string's reader takes it back: a value holding a ';' (which
// would end it), a '}' or a '{' at its start, or white space at an end (which is trimmed) goes in
// braces, each '}' inside them doubled.
String ConnectionValue(const String& Value)
{
    const bool plain = Value.find_first_of(u";}") == String::npos && (Value.empty() || Value.front() != u'{') &&
        Trim(Value) == Value;
    if (plain) return Value;
    String braced = u"{";
    for (const Char c : Value) braced += c == u'}' ? StringView(u"}}") : StringView(&c, 1);
    return braced + u"}";
}

// A query's result as read: the field names (when asked for), the record count the server
// reports, and the values record by record, Fields to a record.
struct TQueryResult {
    std::vector<String> Names, Values;
    int64_t Count = 0;
    Integer Fields = 0, Records = 0;
};

// Runs the query on the file and reads its result. Whatever ends the reading, the record set and
// the connection that were opened are closed (their errors then dropped when another error is
// on its way) and released.
TQueryResult ReadQuery(const String& Filename, const String& SQL, bool Names)
{
    TQueryResult result;
    TVariant conn, rs;
    bool connOpen = false, rsOpen = false;
    TScopeExit close([&] {
        TScopeExit closeConn([&] {
            TScopeExit release([&] { conn.Clear(); });
            if (connOpen) conn.Get(u"Close");
        });
        TScopeExit releaseSet([&] { rs.Clear(); });
        if (rsOpen) rs.Get(u"Close");
    });

    conn = CreateOleObject(u"ADODB.Connection");
    conn.Get(u"Open", {u"Driver={Microsoft Access Driver (*.mdb)};DBQ=" + ConnectionValue(Filename)});
    connOpen = true;
    rs = CreateOleObject(u"ADODB.RecordSet");
    rs.Set(u"ActiveConnection", conn);
    rs.Get(u"Open", {SQL});
    rsOpen = true;

    const Integer k = result.Fields = Integer(rs.Get(u"Fields").Get(u"Count").AsInteger());
    if (Names)
        for (Integer i = 0; i < k; ++i) result.Names.push_back(rs.Get(u"Fields", {i}).Get(u"Name").AsString());
    result.Count = rs.Get(u"RecordCount").AsInteger();
    while (!rs.Get(u"Eof").AsBoolean()) {
        for (Integer i = 0; i < k; ++i) {
            const TVariant field = rs.Get(u"Fields", {i});
            result.Values.push_back(field.Get(u"ActualSize").AsInteger() > 0 ? field.Get(u"Value").AsString()
                                                                             : String());
        }
        rs.Get(u"MoveNext");
        ++result.Records;
    }
    rsOpen = false;
    rs.Get(u"Close");
    connOpen = false;
    conn.Get(u"Close");
    return result;
}

}  // namespace

void TExtStringGrid::LoadFromMDBTable(const String& Filename, const String& Table)
{
    LoadFromMDBSQL(Filename, u"SELECT * FROM " + Table);
}

// The result is read whole, and the record set and the connection closed, before the grid
// changes: a query that fails part way (a record past the time limit, a damaged page, an
// overflow in a computed field) leaves the grid as it was instead of the records read so far
// over the former cells.
void TExtStringGrid::LoadFromMDBSQL(const String& Filename, const String& SQL)
{
    TQueryResult result = ReadQuery(Filename, SQL, FixedRows() > 0);
    const Integer k = result.Fields;
    // The fields fill the shown columns, each at its real column: a column the grid hides keeps
    // its cells. The fixed right columns stay after them (sized to the fields alone, the grid
    // lost its own and the last fields went into fixed ones).
    DataReplaced();
    SetColCountBeforeFixedRight(k + FixedCols() + VisibleFixedRightCols());
    for (Integer i = 0; i < Integer(result.Names.size()); ++i)
        SetCellEx(RealColIndex(FixedCols() + i), FixedRows() - 1, result.Names[size_t(i)]);
    // The count only sizes the grid ahead; the records make the rows. A count beyond what a grid
    // is sized to at once (or beyond the integer range, which would wrap) is not taken: the grid
    // grows with the records as for an unknown count.
    // The records are data rows: the grid's footer rows stay below them (the records read over
    // the fixed footers, and the last of them became footers; a record took the floating
    // footer's row, which hid it).
    const Integer keep = FooterRowsKeptByLoads();
    std::vector<TGridCellRow> footers = keep > 0 ? TakeFooterRowsAside() : std::vector<TGridCellRow>();
    const TScopeExit putBack([&] { PutFooterRowsBack(footers); });
    if (result.Count > 0 && result.Count <= MaxTextStreamCount) SetRowCount(Integer(FixedRows() + result.Count + keep));

    Integer row = FixedRows();
    for (Integer record = 0; record < result.Records; ++record, ++row) {
        if (RowCount() - keep <= row) SetRowCount(row + 1 + keep);
        for (Integer i = 0; i < k; ++i) {
            // Each value goes as soon as the grid holds it: a large result is not held twice.
            String& value = result.Values[size_t(record) * size_t(k) + size_t(i)];
            SetLoadedCell(RealColIndex(FixedCols() + i), row, value);
            String().swap(value);
        }
    }
    // The grid ends with the last record: rows beyond it - left by a record count above the
    // records, or by a result without records - still held the former cells, which are not
    // part of the result. An empty result keeps one emptied row: fixed rows cannot be the last.
    const Integer last = std::max(row, FixedRows() + 1);
    if (RowCount() - keep > last) SetRowCount(last + keep);
    for (Integer r = row; r < RowCount() - keep; ++r)
        for (Integer i = 0; i < k; ++i) SetCellEx(RealColIndex(FixedCols() + i), r, u"");
}

}  // namespace gw
