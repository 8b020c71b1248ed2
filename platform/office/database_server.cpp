// The SQLite stand-in of the data access objects.
#include "platform/office/database_server.h"

#include "platform/automation/automation_object.h"
#include "platform/office/office_limits.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace gw {

namespace {

// Objects built here are owned by a shared_ptr from the start. TFields relies on that: it calls
// shared_from_this on its record set, which works only for an object already under shared
// ownership.
template <class T, class... A>
TVariant Make(A&&... Args)
{
    return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<T>(std::forward<A>(Args)...)));
}

// An open database; record sets keep it open while they run. Each piece of work (reading the
// schema, preparing a query, a step to the next record) has its time from when it starts: past it
// SQLite interrupts the work.
struct TDatabase {
    // sqlite3_open_v2 can hand back a handle even when it fails, so the destructor closes any
    // non-null handle, not just that of a successful opening.
    sqlite3* Handle = nullptr;
    Cardinal WorkStart = 0;
    // Set by OutOfTime and kept until the next StartWork, so that FailureReason can still tell a
    // timeout from another failure after SQLite has returned.
    bool TimedOut = false;
    ~TDatabase()
    {
        if (Handle) sqlite3_close_v2(Handle);
    }
    // Must run before each exec, prepare or step. Otherwise the time a caller spends between two
    // records would count against the next step.
    void StartWork()
    {
        WorkStart = GetTickCount();
        TimedOut = false;
    }
    // The reason SQLite gives for a failure, or the timeout that made it.
    String FailureReason() const
    {
        if (TimedOut) return u"it did not finish within " + IntToStr(Integer(MaxDatabaseQueryMilliseconds / 1000)) + u" seconds";
        // SQLite keeps this text for the latest call on the handle, so callers read it before they
        // finalize the statement.
        return Utf8ToString(sqlite3_errmsg(Handle));
    }
};

// SQLite's progress handler: a non-zero answer interrupts the work under way.
int OutOfTime(void* Database)
{
    auto* db = static_cast<TDatabase*>(Database);
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 is 0x200, 512 milliseconds.
    if (Cardinal(GetTickCount() - db->WorkStart) > MaxDatabaseQueryMilliseconds) db->TimedOut = true;
    return db->TimedOut ? 1 : 0;
}

// SQLite's heap bounded while a query is prepared: its limit is the library's, for the whole
// process, so it is held for the preparation alone and the former one given back.
class TPrepareHeapLimit {
public:
    TPrepareHeapLimit()
    {
        // The bound is an allowance on top of what SQLite already uses, since the limit counts the
        // memory of every open database in the process.
        const sqlite3_int64 bound = sqlite3_memory_used() + MaxDatabasePrepareBytes;
        // A former limit of 0 means none, so the bound applies as it is. Otherwise the tighter one
        // wins: with 50 MB before and a bound of 80 MB, 50 MB stays.
        sqlite3_hard_heap_limit64(m_former > 0 ? std::min(m_former, bound) : bound);
    }
    ~TPrepareHeapLimit() { sqlite3_hard_heap_limit64(m_former); }
    TPrepareHeapLimit(const TPrepareHeapLimit&) = delete;
    TPrepareHeapLimit& operator=(const TPrepareHeapLimit&) = delete;

private:
    // A negative argument only asks for the limit. This initializer runs before the constructor's
    // body, so the value is read before the body changes it.
    sqlite3_int64 m_former = sqlite3_hard_heap_limit64(-1);
};

// A connection is open exactly while m_db is set. Record sets take their own reference from
// Database(), so they share the handle rather than borrow it.
class TConnection : public TAutomationObject {
public:
    TConnection()
    {
        Member(u"Open", [this](const TArgs& a) {
            Open(RequiredArg(a, 0, u"ConnectionString", u"Open").AsString());
            return TVariant();
        });
        Member(u"Close", [this](const TArgs&) {
            if (!m_db) throw EOleError(u"Operation is not allowed when the object is closed");
            // Drops this object's reference only. A record set that took the database earlier goes
            // on reading, and the handle is closed when the last reference goes.
            m_db.reset();
            return TVariant();
        });
        Member(u"State", [this](const TArgs&) { return TVariant(m_db ? 1 : 0); });
    }
    // The open database, raising when the connection is closed.
    std::shared_ptr<TDatabase> Database() const
    {
        if (!m_db) throw EOleError(u"Operation is not allowed when the object is closed");
        return m_db;
    }

private:
    void Open(const String& ConnectionString)
    {
        if (m_db) throw EOleError(u"Operation is not allowed when the object is open");
        const String file = ConnectionFileName(ConnectionString);
        if (file.empty()) throw EOleError(u"The connection string names no database file (DBQ)");
        const std::string native = StringToFileName(file);
        std::error_code ec;
        // With the error code passed in, a missing path, a folder and an unreadable location all
        // answer false here instead of throwing.
        if (!std::filesystem::is_regular_file(std::filesystem::path(native), ec))
            throw EOleError(u"The database file " + file + u" does not exist");
        // Kept local until every check has passed: an exception on the way destroys it, which
        // closes the handle and leaves the connection closed.
        auto db = std::make_shared<TDatabase>();
        const int rc = sqlite3_open_v2(native.c_str(), &db->Handle, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) throw EOleError(u"The database file " + file + u" cannot be opened: " + Utf8ToString(sqlite3_errstr(rc)));
        // A view of a small file can make a value of any size: past the bound the query fails.
        sqlite3_limit(db->Handle, SQLITE_LIMIT_LENGTH, MaxDatabaseValueBytes);
        // SQLite calls OutOfTime about every 1000 steps of its virtual machine. The raw pointer
        // stays valid when db is moved into m_db, because the TDatabase itself does not move.
        sqlite3_progress_handler(db->Handle, 1000, OutOfTime, db.get());
        sqlite3_busy_timeout(db->Handle, MaxDatabaseLockWaitMilliseconds);
        // Needed before the first query: the handler is already installed and would measure from a
        // WorkStart of 0.
        db->StartWork();
        // Reading the schema tells a database from any other file now rather than at the query.
        char* error = nullptr;
        if (sqlite3_exec(db->Handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied into a String here, before sqlite3_free releases it. SQLite
            // may leave the pointer null.
            const String why = db->TimedOut ? db->FailureReason() : Utf8ToString(error ? error : "");
            sqlite3_free(error);
            if (sqlite3_errcode(db->Handle) == SQLITE_BUSY) throw EOleError(u"The database file " + file + u" is locked by another program: " + why);
            throw EOleError(u"The file " + file + u" is not a database the stand-in reads: " + why);
        }
        m_db = std::move(db);
    }

    std::shared_ptr<TDatabase> m_db;
};

class TRecordSet;

// A snapshot of one column: the handlers hold copies, so a field kept by the caller still shows
// its old record after MoveNext or Close.
class TField : public TAutomationObject {
public:
    TField(String AName, TVariant AValue, Integer ASize)
    {
        Member(u"Name", [n = std::move(AName)](const TArgs&) { return TVariant(n); });
        // Copies the value, while the handler after it moves it; in the opposite order this one
        // would capture a moved-from variant.
        Member(u"Value", [v = AValue](const TArgs&) { return v; });
        Member(u"", [v = std::move(AValue)](const TArgs&) { return v; });
        Member(u"ActualSize", [ASize](const TArgs&) { return TVariant(ASize); });
    }
};

class TRecordSet : public TAutomationObject {
public:
    TRecordSet()
    {
        Member(u"ActiveConnection", nullptr, [this](const TVariant& v) {
            auto* connection = dynamic_cast<TConnection*>(v.Object().get());
            if (!connection) throw EOleError(u"The active connection must be a connection object");
            // The database is taken at the moment of assignment, so the connection must be open by
            // then; reopening it later does not change what this record set reads.
            m_db = connection->Database();
        });
        Member(u"Open", [this](const TArgs& a) {
            Open(RequiredArg(a, 0, u"Source", u"Open").AsString());
            return TVariant();
        });
        Member(u"Fields", [this](const TArgs& a) {
            if (!a.Has(0, u"Index")) return Make<TFields>(this);
            return Field(a.Arg(0, u"Index"));
        });
        Member(u"RecordCount", [this](const TArgs&) {
            // Called only for its check: a closed record set raises. The count is -1, unknown,
            // because records are fetched one at a time.
            Statement();
            return TVariant(-1);
        });
        Member(u"Eof", [this](const TArgs&) {
            Statement();
            return TVariant(!m_row);
        });
        Member(u"MoveNext", [this](const TArgs&) {
            // A closed record set raises this too, since Finish clears m_row.
            if (!m_row) throw EOleError(u"Either EOF or BOF is True, or the current record has been deleted");
            Step();
            return TVariant();
        });
        Member(u"Close", [this](const TArgs&) {
            Statement();
            Finish();
            return TVariant();
        });
    }
    // The body runs before the members are destroyed, so the statement is finalized while m_db
    // still holds the database.
    ~TRecordSet() override { Finish(); }

private:
    // Made anew for each request of Fields without an index. The handlers use the raw pointer,
    // which m_set keeps valid; the record set holds no reference back, so no ownership cycle
    // arises.
    class TFields : public TAutomationObject {
    public:
        explicit TFields(TRecordSet* ASet) : m_set(ASet->shared_from_this())
        {
            Member(u"Count", [ASet](const TArgs&) { return TVariant(sqlite3_column_count(ASet->Statement())); });
            Member(u"Item", [ASet](const TArgs& a) { return ASet->Field(RequiredArg(a, 0, u"Index", u"Item")); });
            Member(u"", [ASet](const TArgs& a) { return ASet->Field(RequiredArg(a, 0, u"Index", u"Fields")); });
        }

    private:
        std::shared_ptr<TAutomationObject> m_set;  // keeps the record set while the fields are held
    };

    sqlite3_stmt* Statement() const
    {
        if (!m_statement) throw EOleError(u"Operation is not allowed when the object is closed");
        return m_statement;
    }

    void Open(const String& Sql)
    {
        if (m_statement) throw EOleError(u"Operation is not allowed when the object is open");
        if (!m_db || !m_db->Handle) throw EOleError(u"The connection cannot be used to perform this operation");
        const std::string sql = StringToUtf8(Sql);
        sqlite3_stmt* statement = Prepare(sql);
        // The file is opened read-only, yet a statement such as VACUUM INTO writes a new file
        // anywhere: the stand-in runs only statements that write nothing.
        if (!sqlite3_stmt_readonly(statement)) {
            // The statement is not in m_statement yet, so Finish would not release it.
            sqlite3_finalize(statement);
            throw EOleError(u"The query failed: the statement would write, and the database is read only");
        }
        m_statement = statement;
        // Moves to the first record at once, so Eof is right straight after Open, also for an
        // empty result. If this step fails, the record set is closed again.
        Step();
    }

    // Returns a statement that is never null, or raises. The caller owns it and must finalize it.
    sqlite3_stmt* Prepare(const std::string& Sql)
    {
        sqlite3_stmt* statement = nullptr;
        m_db->StartWork();
        int rc = SQLITE_OK;
        {
            TPrepareHeapLimit limit;
            // The null last argument drops the pointer to the rest of the text: only the first
            // statement in Sql is compiled.
            rc = sqlite3_prepare_v2(m_db->Handle, Sql.c_str(), int(Sql.size()), &statement, nullptr);
        }
        // SQLite answers OK with a null statement for a text that is empty or only a comment; that
        // counts as a failure here.
        if (rc == SQLITE_OK && statement) return statement;
        // Running into the heap limit shows up as SQLITE_NOMEM, hence the separate reason.
        const String why = rc == SQLITE_NOMEM ? u"its views expand it beyond what can be prepared" : m_db->FailureReason();
        sqlite3_finalize(statement);
        throw EOleError(u"The query failed: " + why);
    }

    void Step()
    {
        m_db->StartWork();
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            m_row = true;
            return;
        }
        m_row = false;
        if (rc != SQLITE_DONE) {
            // Read before Finish, because finalizing the statement may change the handle's error
            // text.
            const String why = m_db->FailureReason();
            Finish();
            throw EOleError(u"The query failed: " + why);
        }
    }

    // May be called repeatedly. m_db stays, so the record set can be opened again with another
    // query without a new ActiveConnection.
    void Finish()
    {
        if (m_statement) sqlite3_finalize(m_statement);
        m_statement = nullptr;
        m_row = false;
    }

    // A field of the current record by number (from 0) or by name.
    TVariant Field(const TVariant& Index)
    {
        sqlite3_stmt* statement = Statement();
        const int count = sqlite3_column_count(statement);
        int i = -1;
        // A string is looked up as a name even when it holds digits: "2" finds a column called 2,
        // not the third one. With duplicate names the first column wins.
        if (Index.VarType() == TVarType::varString) {
            for (int k = 0; k < count && i < 0; ++k)
                if (SameText(Utf8ToString(sqlite3_column_name(statement, k)), Index.AsString())) i = k;
        } else {
            const int64_t n = Index.AsInteger();
            // The range is checked in 64 bits before narrowing; 4294967296 cast first would become
            // 0 and pick the first column.
            i = n >= 0 && n < count ? int(n) : -1;
        }
        if (i < 0) throw EOleError(u"Item cannot be found in the collection corresponding to the requested name or ordinal");
        const String name = Utf8ToString(sqlite3_column_name(statement, i));
        // Past the last record a field still exists, with its name, an empty value and size 0, so
        // the columns of an empty result can be listed.
        if (!m_row) return Make<TField>(name, TVariant(), 0);
        return Make<TField>(name, Value(i), Integer(sqlite3_column_bytes(statement, i)));
    }

    TVariant Value(int Column) const
    {
        switch (sqlite3_column_type(m_statement, Column)) {
        case SQLITE_INTEGER: return int64_t(sqlite3_column_int64(m_statement, Column));
        case SQLITE_FLOAT: return sqlite3_column_double(m_statement, Column);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, Column));
            // The explicit length keeps NUL characters inside the text. It is asked for after
            // sqlite3_column_text, so it counts the bytes of the UTF-8 form.
            return Utf8ToString(std::string_view(text ? text : "", std::size_t(sqlite3_column_bytes(m_statement, Column))));
        }
        case SQLITE_BLOB: {
            // A blob reads as its bytes in hexadecimal.
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(m_statement, Column));
            const int size = sqlite3_column_bytes(m_statement, Column);
            String hex;
            // Two digits for each byte: 0x0A and 0xFF give "0AFF". An empty blob gives an empty
            // string.
            for (int k = 0; k < size; ++k) hex += IntToHex(Integer(bytes[k]), 2);
            return hex;
        }
        default: return TVariant();
        }
    }

    std::shared_ptr<TDatabase> m_db;
    sqlite3_stmt* m_statement = nullptr;
    bool m_row = false;
};

}  // namespace

// Walks the "key=value" parts separated by semicolons and returns the value of the first DBQ.
// "Driver={a;b};DBQ=/d/x.db" gives "/d/x.db": the braces keep the first semicolon from ending a
// part.
String ConnectionFileName(StringView ConnectionString)
{
    std::size_t pos = 0;
    while (pos < ConnectionString.size()) {
        std::size_t end = ConnectionString.find(u';', pos);
        std::size_t eq = ConnectionString.find(u'=', pos);
        if (eq == StringView::npos) break;
        // A part without "=" is skipped: in "abc;DBQ=x" the semicolon at 3 comes before the "=" at
        // 7, so reading resumes at 4.
        if (end != StringView::npos && end < eq) {
            pos = end + 1;
            continue;
        }
        const String key = Trim(String(ConnectionString.substr(pos, eq - pos)));
        std::size_t valueStart = eq + 1;
        String value;
        if (valueStart < ConnectionString.size() && ConnectionString[valueStart] == u'{') {
            // In braces a doubled '}' stands for one; a single one closes the value.
            std::size_t at = valueStart + 1;
            // "{a}}b}" yields "a}b". Without a closing brace the value runs to the end of the
            // string.
            for (; at < ConnectionString.size(); ++at) {
                if (ConnectionString[at] != u'}') {
                    value += ConnectionString[at];
                } else if (at + 1 < ConnectionString.size() && ConnectionString[at + 1] == u'}') {
                    value += u'}';
                    ++at;
                } else {
                    break;
                }
            }
            // Searches from the closing brace, so anything between it and the next semicolon is
            // ignored.
            end = at < ConnectionString.size() ? ConnectionString.find(u';', at) : StringView::npos;
        } else {
            end = ConnectionString.find(u';', valueStart);
            value = String(ConnectionString.substr(valueStart, end == StringView::npos ? StringView::npos : end - valueStart));
        }
        // "DBQ=;" returns an empty string, just as a missing key does, and TConnection::Open
        // rejects both with the same message.
        if (SameText(key, u"DBQ")) return value;
        if (end == StringView::npos) break;
        pos = end + 1;
    }
    return String();
}

TVariant CreateDatabaseConnection() { return Make<TConnection>(); }

// The new record set has no database: ActiveConnection must be assigned before Open, which raises
// otherwise.
TVariant CreateDatabaseRecordSet() { return Make<TRecordSet>(); }

}  // namespace gw
