// The database stand-in on SQLite files made here: values of a database file bounded however large
// the file's views make them.
#include "platform/automation/automation_object.h"
#include "platform/office/database_server.h"
#include "platform/office/office_limits.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace gw {
namespace {

// A database file made by running Sql on a new file.
String MadeDatabase(test::ScratchDir& Dir, const std::string& Name, const std::string& Sql)
{
    const std::string file = (Dir / Name).string();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return FileNameToString(file);
}

// The first value of the query's first record, as the grid's import reads it.
TVariant FirstValue(const String& File, const String& Query)
{
    const TVariant connection = CreateDatabaseConnection();
    connection.Get(u"Open", {u"Driver={Microsoft Access Driver (*.mdb)};DBQ=" + File});
    const TVariant set = CreateDatabaseRecordSet();
    set.Set(u"ActiveConnection", connection);
    set.Get(u"Open", {Query});
    return set.Get(u"Fields", {int64_t(0)}).Get(u"Value");
}

// A view of a file of a few kilobytes can make a value of a gigabyte (zeroblob, randomblob,
// replace, a grouped concatenation), which the record set held and turned into a text of four times
// its size. A value larger than MaxDatabaseValueBytes fails the query instead; one at the bound reads.
TEST(DatabaseValues, AValuePastTheBoundFailsTheQuery)
{
    test::ScratchDir dir("database_values");
    const std::string bound = std::to_string(MaxDatabaseValueBytes);
    const String file = MadeDatabase(dir, "views.db",
                                     "CREATE TABLE t(a); INSERT INTO t VALUES(1);"
                                     "CREATE VIEW huge AS SELECT zeroblob(" + bound + " + 1) AS b FROM t;"
                                     "CREATE VIEW long AS SELECT replace(hex(zeroblob(" + bound + " / 2)), '0', 'ab') AS s FROM t;");
    for (const char16_t* query : {u"SELECT * FROM huge", u"SELECT * FROM long"}) {
        SCOPED_TRACE(StringToUtf8(query));
        test::WithinSeconds(20, [&] {
            try {
                FirstValue(file, query);
                ADD_FAILURE() << "read";
            } catch (const EOleError& e) {
                EXPECT_NE(e.Message().find(u"too big"), String::npos) << StringToUtf8(e.Message());
            }
        });
    }
    test::WithinSeconds(20, [&] {
        EXPECT_EQ(FirstValue(file, u"SELECT length(zeroblob(" + Utf8ToString(bound) + u"))").AsInteger(), MaxDatabaseValueBytes);
    });
}

// The stand-in reads: a statement that would write - a copy of the database into a new file, or a
// change that a read-only file refuses anyway - fails its Open and leaves no file behind.
TEST(DatabaseQueries, AStatementThatWritesIsRefused)
{
    test::ScratchDir dir("database_writes");
    const String file = MadeDatabase(dir, "shop.db", "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
    const std::string copy = (dir / "copy.db").string();
    for (const String& query : {u"VACUUM INTO '" + FileNameToString(copy) + u"'", String(u"INSERT INTO t VALUES(2)"),
                                String(u"DELETE FROM t")}) {
        SCOPED_TRACE(StringToUtf8(query));
        EXPECT_THROW(FirstValue(file, query), EOleError);
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(FirstValue(file, u"SELECT count(*) FROM t").AsInteger(), 1);
}

// A field named by text is the first field of that name, letter case aside, as the data access
// objects find it; by number every field is its own.
TEST(DatabaseQueries, AFieldByNameIsTheFirstOfThatName)
{
    test::ScratchDir dir("database_fields");
    const String file = MadeDatabase(dir, "names.db", "CREATE TABLE t(a, b); INSERT INTO t VALUES('first', 'second');");
    const TVariant connection = CreateDatabaseConnection();
    connection.Get(u"Open", {u"DBQ=" + file});
    const TVariant set = CreateDatabaseRecordSet();
    set.Set(u"ActiveConnection", connection);
    set.Get(u"Open", {u"SELECT a AS Name, b AS NAME FROM t"});
    for (const char16_t* name : {u"Name", u"NAME", u"name"}) {
        SCOPED_TRACE(StringToUtf8(name));
        EXPECT_EQ(set.Get(u"Fields", {String(name)}).Get(u"Value").AsString(), u"first");
    }
    EXPECT_EQ(set.Get(u"Fields", {int64_t(1)}).Get(u"Value").AsString(), u"second");
}

// A tick count that moves on a minute each time it is read, so that a query's time runs out at the
// stand-in's first look at the clock.
class TRacingClock final : public TClockSource {
public:
    TRacingClock() { SetClockSource(this); }
    ~TRacingClock() override { SetClockSource(nullptr); }
    TRacingClock(const TRacingClock&) = delete;
    TRacingClock& operator=(const TRacingClock&) = delete;

    Cardinal TickCount() override { return m_ticks += 60000; }
    void Sleep(Cardinal) override {}

private:
    Cardinal m_ticks = 0;
};

// Views nested so that each level doubles the one below, and a view over a recursion without end.
std::string RunawayViews()
{
    std::string sql = "CREATE TABLE t(a); INSERT INTO t VALUES(1); CREATE VIEW v0 AS SELECT a FROM t;";
    for (int i = 1; i <= 15; ++i) {
        const std::string below = "v" + std::to_string(i - 1);
        sql += "CREATE VIEW v" + std::to_string(i) + " AS SELECT a FROM " + below + " UNION ALL SELECT a FROM " + below + ";";
    }
    return sql + "CREATE VIEW endless AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c;";
}

// The message of the EOleError that reading the query's first value raises, or "read".
std::string FailureOf(const String& File, const String& Query)
{
    std::string message = "read";
    test::WithinSeconds(20, [&] {
        try {
            FirstValue(File, Query);
        } catch (const EOleError& e) {
            message = StringToUtf8(e.Message());
        }
    });
    return message;
}

// A view over a recursion that never ends kept Open stepping for ever: the program hung. A step of a
// query now has its time (on the program's tick count, as the data access objects' command timeout)
// and fails with a clear message past it. A query within its time still reads, and so does the first
// record of an endless view.
TEST(DatabaseQueries, AQueryThatRunsWithoutEndFailsWhenItsTimeRunsOut)
{
    test::ScratchDir dir("database_endless");
    const String file = MadeDatabase(dir, "endless.db", RunawayViews());
    {
        TRacingClock clock;
        for (const char16_t* query : {u"SELECT count(*) FROM endless", u"SELECT x FROM endless ORDER BY x"}) {
            SCOPED_TRACE(StringToUtf8(query));
            EXPECT_NE(FailureOf(file, query).find("did not finish within 30 seconds"), std::string::npos);
        }
    }
    EXPECT_EQ(FirstValue(file, u"SELECT count(*) FROM v6").AsInteger(), 64);
    EXPECT_EQ(FirstValue(file, u"SELECT x FROM endless").AsInteger(), 1);
}

// Views nested so that each level doubles the one below expand a short query into tens of thousands
// of terms, which SQLite builds for minutes (and, over several tables, hours and gigabytes) without a
// look at the clock. Preparing a query may take a bounded share of memory: past it the query fails at
// once. A view that names itself, directly or through another, is refused at once too.
TEST(DatabaseQueries, ViewsThatExpandWithoutBoundFailAtOnce)
{
    test::ScratchDir dir("database_expanding");
    const String file = MadeDatabase(dir, "nested.db", RunawayViews());
    for (const char16_t* query : {u"SELECT count(*) FROM v15", u"SELECT * FROM v14"}) {
        SCOPED_TRACE(StringToUtf8(query));
        EXPECT_NE(FailureOf(file, query).find("its views expand it beyond what can be prepared"), std::string::npos);
    }
    EXPECT_EQ(FirstValue(file, u"SELECT count(*) FROM v10").AsInteger(), 1024);

    // A view that names itself cannot be made through SQL: the schema is written as a hostile file
    // may hold it.
    const String circular = MadeDatabase(dir, "circular.db",
                                         "CREATE TABLE t(a); CREATE VIEW a AS SELECT * FROM t; CREATE VIEW b AS SELECT * FROM a;"
                                         "CREATE VIEW self AS SELECT * FROM t; PRAGMA writable_schema = 1;"
                                         "UPDATE sqlite_master SET sql = 'CREATE VIEW a AS SELECT * FROM b' WHERE name = 'a';"
                                         "UPDATE sqlite_master SET sql = 'CREATE VIEW self AS SELECT * FROM self' WHERE name = 'self';");
    for (const char16_t* query : {u"SELECT * FROM a", u"SELECT * FROM b", u"SELECT * FROM self"}) {
        SCOPED_TRACE(StringToUtf8(query));
        EXPECT_NE(FailureOf(circular, query).find("circularly defined"), std::string::npos);
    }
}

// Another program that writes to the database holds its lock for a moment: a read failed at once
// as "not a database the stand-in reads: database is locked". It now waits for the write to end,
// and fails, saying the file is locked, only when the lock outlasts that wait.
TEST(DatabaseQueries, AReadWaitsForAnotherProgramsWriteToEnd)
{
    test::ScratchDir dir("database_locked");
    const String file = MadeDatabase(dir, "shared.db", "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(StringToFileName(file).c_str(), &writer), SQLITE_OK);
    const auto lock = [&] { ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; INSERT INTO t VALUES(2);", nullptr, nullptr, nullptr), SQLITE_OK); };

    lock();
    std::thread commit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(FailureOf(file, u"SELECT count(*) FROM t"), "read");
    commit.join();
    EXPECT_EQ(FirstValue(file, u"SELECT count(*) FROM t").AsInteger(), 2);

    lock();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(FailureOf(file, u"SELECT count(*) FROM t").find("is locked by another program"), std::string::npos);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(MaxDatabaseLockWaitMilliseconds));
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

}  // namespace
}  // namespace gw
