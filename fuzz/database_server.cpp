// Fuzz target: the database stand-in (SQLite under "ADODB.Connection" and "ADODB.RecordSet") as the
// grid's import drives it: a database file of outside bytes opened through the connection string the
// grid makes, a query run on it, its fields named and its records walked. Refusals are EOleError
// alone; a field keeps its name and the count of fields stays while the records are walked, and a
// value whose text is not empty has an actual size (the grid stores the empty text for a field of
// size 0). The text after the NUL is also read as a connection string: the file it names lies
// within it (a braced value with its '}' doubled).
#include "fuzz/fuzz_support.h"

#include "platform/automation/automation_object.h"
#include "platform/office/database_server.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

constexpr int MaxRecords = 64;

void WalkRecords(const TVariant& Set)
{
    const int64_t count = Set.Get(u"Fields").Get(u"Count").AsInteger();
    if (count < 0) Fail("a negative count of fields");
    std::vector<String> names;
    for (int64_t i = 0; i < count; ++i) names.push_back(Set.Get(u"Fields", {i}).Get(u"Name").AsString());
    if (Set.Get(u"RecordCount").AsInteger() != -1) Fail("a record count from a set that walks its rows");
    for (int record = 0; record < MaxRecords && !Set.Get(u"Eof").AsBoolean(); ++record) {
        if (Set.Get(u"Fields").Get(u"Count").AsInteger() != count) Fail("the count of fields changed between records");
        for (int64_t i = 0; i < count; ++i) {
            const TVariant field = Set.Get(u"Fields", {i});
            if (field.Get(u"Name").AsString() != names[std::size_t(i)]) Fail("a field's name changed between records");
            const TVariant value = field.Get(u"Value");
            const bool empty = value.IsEmpty() || value.AsString().empty();
            if (!empty && field.Get(u"ActualSize").AsInteger() <= 0) Fail("a value with text has no actual size");
        }
        Set.Get(u"MoveNext");
    }
    Set.Get(u"Close");
}

// The file a connection string names lies within it: as written, or braced with each '}' doubled.
void CheckConnectionString(const String& Text)
{
    const String file = ConnectionFileName(Text);
    String doubled;
    for (const Char c : file) doubled += c == u'}' ? StringView(u"}}") : StringView(&c, 1);
    if (!file.empty() && Text.find(file) == String::npos && Text.find(doubled) == String::npos)
        Fail("a connection string names a file it does not hold");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes = gw::fuzz::Bytes(data, size);
    const std::string_view database = gw::fuzz::SplitAtNul(bytes);
    // A query starting with "T" is the rest taken as a table, as the grid's table import makes it.
    const String text = gw::fuzz::FuzzText(bytes);
    CheckConnectionString(text);
    const String query = !text.empty() && text[0] == u'T' ? u"SELECT * FROM " + text.substr(1) : text;
    gw::fuzz::ScratchFolder::Write(gw::fuzz::ScratchFolder::Path() / "data.db", database);
    static const String file = gw::fuzz::ScratchFolder::File("data.db");
    try {
        const TVariant connection = CreateDatabaseConnection();
        connection.Get(u"Open", {u"Driver={Microsoft Access Driver (*.mdb)};DBQ=" + file});
        const TVariant set = CreateDatabaseRecordSet();
        set.Set(u"ActiveConnection", connection);
        set.Get(u"Open", {query});
        WalkRecords(set);
        connection.Get(u"Close");
    } catch (const EOleError&) {
    }
    return 0;
}
