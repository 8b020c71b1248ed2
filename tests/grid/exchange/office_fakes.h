// Scripted automation servers for the grid's office exchange tests: every member call is logged
// ("Sheet.Range(B2:D5)"), any call can be made to fail, and the objects count themselves so that
// a test sees whether the grid released every reference it held.
#pragma once

#include "platform/automation/automation_object.h"
#include "platform/automation/automation_registry.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {

// What the fakes of one test share.
struct TFakeOffice {
    // Entries stand in call order, reads and assignments alike. A call that fails by injection is
    // logged too, as its entry is added before the error is raised.
    std::vector<std::string> Log;
    // A call whose log entry starts with this text raises EOleError "injected" (after it is logged).
    std::string FailOn;
    // TFakeObject raises this in its constructor and lowers it in its destructor, so it is back at
    // 0 once the last fake is released.
    int Live = 0;
    // The screen cursor during the first call.
    TCursor CursorDuringCalls = crDefault;
    // Set by the first logged call, after which CursorDuringCalls is no longer taken.
    bool AnyCall = false;
};
using TFakeState = std::shared_ptr<TFakeOffice>;

// Objects, arrays and errors are told apart before AsString is reached. An array is logged by its
// size alone: 2 rows of 3 columns give "<2x3>".
inline std::string FakeText(const TVariant& V)
{
    if (V.IsObject()) return "<object>";
    if (const auto& a = V.Array()) return "<" + std::to_string(a->Rows()) + "x" + std::to_string(a->Cols()) + ">";
    if (V.IsError()) return "<error>";
    return StringToUtf8(V.AsString());
}

// Base of the fakes, and also used as it is: a caller makes a named instance, adds members with
// Fake and hands out Self(). Children get the same State, so one log and one live count serve the
// whole object tree.
class TFakeObject : public TAutomationObject {
public:
    // The count goes through the member State, because the parameter AState has already been moved
    // from.
    TFakeObject(TFakeState AState, std::string AName) : State(std::move(AState)), m_name(std::move(AName)) { ++State->Live; }
    ~TFakeObject() override { --State->Live; }

    // A member that logs "Name.Member(positional, named=value ...)" before it answers; Names are
    // the named arguments it logs.
    void Fake(const String& Member, std::vector<String> Names, TGetter Get, TSetter Put = nullptr)
    {
        const std::string member = StringToUtf8(Member);
        // The parameter Member hides the base's function of that name, hence the qualified call.
        // The lambdas outlive this call, so they hold the name, the argument list and the handlers
        // by value.
        TAutomationObject::Member(
            Member,
            [this, member, Names, Get](const TArgs& a) {
                std::string entry = m_name + "." + member + "(";
                for (std::size_t i = 0; i < a.PositionalCount(); ++i) entry += (i ? "," : "") + FakeText(a.Arg(i));
                // Named arguments follow in the order of Names, not the caller's, and those not
                // passed leave no trace. The comma depends on whether anything follows the bracket
                // yet: "Tables.Add(numRows=2,numColumns=3)".
                for (const String& n : Names)
                    if (a.Has(99, n)) entry += (entry.back() == '(' ? "" : ",") + StringToUtf8(n) + "=" + FakeText(a.Arg(99, n));
                // Logging comes before Get, so an injected failure stops the call before it
                // changes test data or makes a child object.
                Note(entry + ")");
                return Get(a);
            },
            Put ? TSetter([this, member, Put](const TVariant& v) {
                // An assignment is logged as "Sheet.Name:=Extra", without brackets. FailOn
                // "Sheet.Name" therefore hits both reading and writing, "Sheet.Name:=" just the
                // writing.
                Note(m_name + "." + member + ":=" + FakeText(v));
                Put(v);
            })
                : TSetter());
    }
    // The qualified name is needed: a plain Self() here would call itself without end.
    TVariant Self() { return TAutomationObject::Self(); }

    TFakeState State;

private:
    void Note(const std::string& Entry)
    {
        // Screen may be null, in which case CursorDuringCalls keeps its default. The next line
        // still marks the first call as seen, so a later one is not sampled instead.
        if (!State->AnyCall && Screen) State->CursorDuringCalls = Screen->Cursor();
        State->AnyCall = true;
        State->Log.push_back(Entry);
        // The match is by prefix: "Book.Save" also fails Book.Saved and Book.SaveAs, while
        // "Book.Save(" fails Book.Save alone. An empty FailOn has to be excluded, as it is a
        // prefix of every entry.
        if (!State->FailOn.empty() && Entry.rfind(State->FailOn, 0) == 0) throw EOleError(u"injected");
    }
    // A label for the log, not an identity: both Doc.Goto and Doc.Range answer objects named
    // "Range".
    std::string m_name;
};

// Makes a new object at each call, so asking twice for the same sheet gives two objects, each
// counted in Live. What they have in common lies in the shared data passed to their constructors.
template <class T, class... A>
TVariant MakeFake(A&&... Args)
{
    auto object = std::make_shared<T>(std::forward<A>(Args)...);
    return TVariant(std::static_pointer_cast<IAutomationObject>(object));
}

// --- the spreadsheet application ---------------------------------------------------------------

struct TFakeSheet {
    std::string Name;
    // Answered as it stands and not derived from Values; a test that sets one has to keep the
    // other in step.
    std::string UsedAddress = "$A$1";
    // The same answer for any address. Writing to a range does not change it; the written value
    // goes to TFakeSpreadsheet::Written.
    TVariant Values;   // what Range(...).Value answers
    TVariant OneCell;  // what Rows.Cells(r, c) answers
};

struct TFakeWorkbook {
    // One sheet exists from the start, so the default ActiveSheet of 0 is a valid index.
    std::vector<TFakeSheet> Sheets{TFakeSheet{.Name = "Sheet1"}};
    // Zero-based, unlike the sheet numbers callers pass, which start at 1.
    int ActiveSheet = 0;
};

struct TFakeSpreadsheet {
    TFakeWorkbook Book;  // the one every Open, Add and ActiveWorkBook answers
    // Set by the test; Open and Add do not raise it.
    int OpenCount = 0;   // WorkBooks.Count
    int ActiveRow = 1;
    bool Running = false;
    bool CanStart = true;
    // One value for all sheets and ranges. The log shows just the size of an array, so its
    // contents are to be checked here.
    TVariant Written;  // the last value a range was given
};

class TFakeSheetObject : public TFakeObject {
public:
    // Index is zero-based and checked by at() when a member uses the sheet, not here: an object
    // for a sheet that does not exist can be made, and its first access throws std::out_of_range.
    TFakeSheetObject(TFakeState S, std::shared_ptr<TFakeSpreadsheet> D, int Index) : TFakeObject(std::move(S), "Sheet")
    {
        // Found again at each call: adding a sheet moves the others.
        const auto sheet = [D, Index] { return &D->Book.Sheets.at(std::size_t(Index)); };
        Fake(u"Name", {}, [sheet](const TArgs&) { return TVariant(Utf8ToString(sheet()->Name)); },
             [sheet](const TVariant& v) { sheet()->Name = StringToUtf8(v.AsString()); });
        Fake(u"UsedRange", {}, [this, sheet](const TArgs&) {
            auto used = std::make_shared<TFakeObject>(State, "UsedRange");
            used->Fake(u"Address", {}, [sheet](const TArgs&) { return TVariant(Utf8ToString(sheet()->UsedAddress)); });
            return used->Self();
        });
        // The address is logged but not evaluated; the range reads the sheet's whole Values.
        Fake(u"Range", {}, [this, sheet, D](const TArgs&) {
            auto range = std::make_shared<TFakeObject>(State, "Range");
            range->Fake(u"Value", {}, [sheet](const TArgs&) { return sheet()->Values; },
                        [D](const TVariant& v) { D->Written = v; });
            return range->Self();
        });
        Fake(u"Rows", {}, [this, sheet](const TArgs&) {
            auto rows = std::make_shared<TFakeObject>(State, "Rows");
            rows->Fake(u"Cells", {}, [sheet](const TArgs&) { return sheet()->OneCell; });
            return rows->Self();
        });
    }
};

// Serves as both WorkSheets and Sheets; the two differ in the name they log, not in the sheets
// they hold.
class TFakeSheetsObject : public TFakeObject {
public:
    TFakeSheetsObject(TFakeState S, std::shared_ptr<TFakeSpreadsheet> D, std::string Name) : TFakeObject(std::move(S), Name)
    {
        Fake(u"Count", {}, [D](const TArgs&) { return TVariant(Integer(D->Book.Sheets.size())); });
        // Callers count from 1: item(2) becomes Index 1, the second sheet.
        Fake(u"item", {}, [this, D](const TArgs& a) { return MakeFake<TFakeSheetObject>(State, D, int(a.Arg(0).AsInteger()) - 1); });
        Fake(u"Add", {}, [this, D](const TArgs&) {
            // The name is built before the sheet is appended: with one sheet present, size() + 1
            // gives "Sheet2". The name is not compared with existing ones, and ActiveSheet stays
            // where it was.
            D->Book.Sheets.push_back(TFakeSheet{.Name = "Sheet" + std::to_string(D->Book.Sheets.size() + 1)});
            // The size has grown by now, so size() - 1 is the new sheet: 2 - 1 = 1 in that
            // example.
            return MakeFake<TFakeSheetObject>(State, D, int(D->Book.Sheets.size()) - 1);
        });
    }
};

class TFakeWorkbookObject : public TFakeObject {
public:
    TFakeWorkbookObject(TFakeState S, std::shared_ptr<TFakeSpreadsheet> D) : TFakeObject(std::move(S), "Book")
    {
        Fake(u"WorkSheets", {}, [this, D](const TArgs&) { return MakeFake<TFakeSheetsObject>(State, D, "WorkSheets"); });
        Fake(u"Sheets", {}, [this, D](const TArgs& a) {
            // With a number, Sheets answers the sheet itself, counted from 1; without one, the
            // collection below.
            if (a.PositionalCount() > 0) return MakeFake<TFakeSheetObject>(State, D, int(a.Arg(0).AsInteger()) - 1);
            return MakeFake<TFakeSheetsObject>(State, D, "Sheets");
        });
        // No subtraction here, as ActiveSheet is already zero-based.
        Fake(u"ActiveSheet", {}, [this, D](const TArgs&) { return MakeFake<TFakeSheetObject>(State, D, D->Book.ActiveSheet); });
        // An assignment is accepted and logged but not kept; reading answers true whatever was
        // assigned.
        Fake(u"Saved", {}, [](const TArgs&) { return TVariant(true); }, [](const TVariant&) {});
        // These change nothing and write no file; a test sees them in the log, with SaveChanges
        // where it was passed.
        for (const Char* m : {u"Close", u"Save", u"SaveAs"}) Fake(m, {u"SaveChanges"}, [](const TArgs&) { return TVariant(); });
    }
};

class TFakeSpreadsheetApp : public TFakeObject {
public:
    TFakeSpreadsheetApp(TFakeState S, std::shared_ptr<TFakeSpreadsheet> D) : TFakeObject(std::move(S), "App")
    {
        Fake(u"WorkBooks", {}, [this, D](const TArgs&) {
            auto books = std::make_shared<TFakeObject>(State, "WorkBooks");
            // The file name is just logged: Open and Add both answer the one shared Book, with
            // whatever sheets the test gave it.
            books->Fake(u"Open", {}, [this, D](const TArgs&) { return MakeFake<TFakeWorkbookObject>(State, D); });
            books->Fake(u"Add", {}, [this, D](const TArgs&) { return MakeFake<TFakeWorkbookObject>(State, D); });
            books->Fake(u"Count", {}, [D](const TArgs&) { return TVariant(D->OpenCount); });
            return books->Self();
        });
        Fake(u"ActiveWorkBook", {}, [this, D](const TArgs&) { return MakeFake<TFakeWorkbookObject>(State, D); });
        Fake(u"ActiveCell", {}, [this, D](const TArgs&) {
            auto cell = std::make_shared<TFakeObject>(State, "ActiveCell");
            cell->Fake(u"Row", {}, [D](const TArgs&) { return TVariant(D->ActiveRow); });
            return cell->Self();
        });
        // Quitting releases nothing: Live falls as references are dropped, not through this call.
        Fake(u"Quit", {}, [](const TArgs&) { return TVariant(); });
    }
};

// Registers a fake under a program identifier for the scope (the stand-ins come back after).
class TFakeServerScope {
public:
    TFakeServerScope(const String& ProgId, std::function<TVariant()> Create, std::function<TVariant()> Running = nullptr,
                     const String& ProgId2 = String(), std::function<TVariant()> Create2 = nullptr)
    {
        // The member m_registry is constructed before this body runs, so the scope is in place
        // when the registry is emptied. After that, the servers registered below are the ones
        // present.
        m_registry.Clear();
        RegisterAutomationServer(ProgId, TAutomationServer{.Create = std::move(Create), .GetActive = std::move(Running)});
        // The second server has no GetActive, so it offers no running instance.
        if (Create2) RegisterAutomationServer(ProgId2, TAutomationServer{.Create = std::move(Create2), .GetActive = nullptr});
    }

private:
    TAutomationRegistryScope m_registry;
};

}  // namespace gw::test

namespace gw::test {

// --- the word processor ------------------------------------------------------------------------

struct TFakeWordProcessor {
    int OpenCount = 0;  // Documents.Count
    bool Running = false;
    // Compared exactly, upper and lower case included.
    std::vector<std::string> Bookmarks;
    // Texts inserted into table cells and the alignments set, by "row,column".
    std::map<std::string, std::string> CellTexts;
    // Keeps the last alignment set for a cell; a cell whose alignment was not set has no entry.
    std::map<std::string, int64_t> CellAlignments;
};

class TFakeDocumentObject : public TFakeObject {
public:
    TFakeDocumentObject(TFakeState S, std::shared_ptr<TFakeWordProcessor> D) : TFakeObject(std::move(S), "Doc")
    {
        Fake(u"ShowSpellingErrors", {}, [](const TArgs&) { return TVariant(true); }, [](const TVariant&) {});
        Fake(u"Bookmarks", {}, [this, D](const TArgs&) {
            auto marks = std::make_shared<TFakeObject>(State, "Bookmarks");
            marks->Fake(u"Exists", {}, [D](const TArgs& a) {
                const std::string name = StringToUtf8(a.Arg(0).AsString());
                return TVariant(std::find(D->Bookmarks.begin(), D->Bookmarks.end(), name) != D->Bookmarks.end());
            });
            return marks->Self();
        });
        // The answer is a bare fake without members of its own. Passed on as an argument, it
        // appears in the log as "<object>".
        Fake(u"Goto", {u"what", u"name"}, [this](const TArgs&) { return MakeFake<TFakeObject>(State, "Range"); });
        Fake(u"Paragraphs", {}, [this](const TArgs&) {
            auto paragraphs = std::make_shared<TFakeObject>(State, "Paragraphs");
            paragraphs->Fake(u"Add", {}, [](const TArgs&) { return TVariant(); });
            return paragraphs->Self();
        });
        Fake(u"Range", {u"start", u"end"}, [this](const TArgs&) { return MakeFake<TFakeObject>(State, "Range"); });
        Fake(u"Tables", {}, [this, D](const TArgs&) {
            auto tables = std::make_shared<TFakeObject>(State, "Tables");
            // The size is logged but not enforced: the table answers a cell for any row and
            // column.
            tables->Fake(u"Add", {u"numRows", u"numColumns"}, [this, D](const TArgs&) {
                auto table = std::make_shared<TFakeObject>(State, "Table");
                table->Fake(u"Cell", {u"Row", u"Column"}, [this, D](const TArgs& a) { return Cell(D, a); });
                return table->Self();
            });
            return tables->Self();
        });
        Fake(u"SaveAs", {}, [](const TArgs&) { return TVariant(); });
    }

private:
    // The cells log nothing of their own: a table's calls would drown the rest.
    TVariant Cell(const std::shared_ptr<TFakeWordProcessor>& D, const TArgs& a)
    {
        // The numbers are used as the caller gives them, without a shift: Row 2 and Column 3 give
        // "2,3".
        const std::string key = FakeText(a.Arg(9, u"Row")) + "," + FakeText(a.Arg(9, u"Column"));
        // A new object for each call; the text and alignment live in D under the key, so they
        // outlast it.
        auto cell = std::make_shared<TFakeObject>(State, "Cell");
        cell->Fake(u"Range", {}, [this, D, key](const TArgs&) {
            auto range = std::make_shared<TFakeObject>(State, "CellRange");
            range->Fake(u"InsertAfter", {}, [D, key](const TArgs& t) {
                // Appends, as the member's name says: inserting "a" and then "b" leaves "ab". The
                // first insertion creates the entry.
                D->CellTexts[key] += FakeText(t.Arg(0));
                return TVariant();
            });
            range->Fake(u"ParagraphFormat", {}, [this, D, key](const TArgs&) {
                auto format = std::make_shared<TFakeObject>(State, "ParagraphFormat");
                // Reading answers 0 even after an assignment; the assigned value is found in
                // CellAlignments.
                format->Fake(u"Alignment", {}, [](const TArgs&) { return TVariant(0); },
                             [D, key](const TVariant& v) { D->CellAlignments[key] = v.AsInteger(); });
                return format->Self();
            });
            return range->Self();
        });
        return cell->Self();
    }
};

class TFakeWordApp : public TFakeObject {
public:
    TFakeWordApp(TFakeState S, std::shared_ptr<TFakeWordProcessor> D) : TFakeObject(std::move(S), "App")
    {
        Fake(u"Documents", {}, [this, D](const TArgs&) {
            auto docs = std::make_shared<TFakeObject>(State, "Documents");
            docs->Fake(u"Count", {}, [D](const TArgs&) { return TVariant(D->OpenCount); });
            docs->Fake(u"Open", {}, [this, D](const TArgs&) { return MakeFake<TFakeDocumentObject>(State, D); });
            docs->Fake(u"Add", {}, [this, D](const TArgs&) { return MakeFake<TFakeDocumentObject>(State, D); });
            return docs->Self();
        });
        Fake(u"ActiveDocument", {}, [this, D](const TArgs&) { return MakeFake<TFakeDocumentObject>(State, D); });
        Fake(u"Selection", {}, [this](const TArgs&) {
            auto selection = std::make_shared<TFakeObject>(State, "Selection");
            selection->Fake(u"TypeText", {}, [](const TArgs&) { return TVariant(); });
            selection->Fake(u"TypeParaGraph", {}, [](const TArgs&) { return TVariant(); });
            selection->Fake(u"Goto", {u"what", u"which"}, [](const TArgs&) { return TVariant(); });
            // A fixed position, whatever was typed before, so a test can recognise 42 where it is
            // passed on.
            selection->Fake(u"End", {}, [](const TArgs&) { return TVariant(42); });
            return selection->Self();
        });
        Fake(u"Quit", {}, [](const TArgs&) { return TVariant(); });
    }
};

// --- the data access objects -------------------------------------------------------------------

struct TFakeDatabase {
    // The order gives the field numbers, from 0. Each record needs a value for every field that is
    // read, or at() throws.
    std::vector<std::string> FieldNames{"Id", "Name"};
    // Each record's values; an empty value has ActualSize 0.
    std::vector<std::vector<TVariant>> Records;
    // Independent of Records.size(). ADO answers -1 where the number of records is not known, so
    // the default makes a caller rely on Eof.
    int64_t RecordCount = -1;
    // Zero-based; a value equal to Records.size() means the end. It is shared by all record sets
    // made on this database.
    std::size_t Current = 0;
    // The record whose MoveNext fails, or -1.
    int64_t FailingStep = -1;
};

class TFakeRecordSet : public TFakeObject {
public:
    TFakeRecordSet(TFakeState S, std::shared_ptr<TFakeDatabase> D) : TFakeObject(std::move(S), "RecordSet")
    {
        Fake(u"ActiveConnection", {}, [](const TArgs&) { return TVariant(); }, [](const TVariant&) {});
        // Rewinds to the first record. The query is not evaluated: whatever is opened answers the
        // same Records.
        Fake(u"Open", {}, [D](const TArgs&) {
            D->Current = 0;
            return TVariant();
        });
        Fake(u"Fields", {}, [this, D](const TArgs& a) {
            if (a.PositionalCount() == 0) {
                auto fields = std::make_shared<TFakeObject>(State, "Fields");
                fields->Fake(u"Count", {}, [D](const TArgs&) { return TVariant(Integer(D->FieldNames.size())); });
                return fields->Self();
            }
            // Counted from 0 and used unchanged, unlike the sheet numbers above.
            const std::size_t i = std::size_t(a.Arg(0).AsInteger());
            auto field = std::make_shared<TFakeObject>(State, "Field");
            // The value is taken when the field is asked for, so a field object held across
            // MoveNext keeps its old record's value. Past the end it is empty, which lets the
            // field names be read from a table without records.
            const TVariant value = D->Current < D->Records.size() ? D->Records[D->Current].at(i) : TVariant();
            field->Fake(u"Name", {}, [D, i](const TArgs&) { return TVariant(Utf8ToString(D->FieldNames.at(i))); });
            // Tells empty from not empty; 4 is not the value's real length.
            field->Fake(u"ActualSize", {}, [value](const TArgs&) { return TVariant(value.IsEmpty() ? 0 : 4); });
            field->Fake(u"Value", {}, [value](const TArgs&) { return value; });
            return field->Self();
        });
        Fake(u"RecordCount", {}, [D](const TArgs&) { return TVariant(D->RecordCount); });
        Fake(u"Eof", {}, [D](const TArgs&) { return TVariant(D->Current >= D->Records.size()); });
        Fake(u"MoveNext", {}, [D](const TArgs&) {
            // Checked before the step, so Current stays and a repeated call fails again. With
            // FailingStep 1 the first MoveNext succeeds and the second throws, a failure part way
            // that FailOn, which hits the first matching call, cannot produce.
            if (int64_t(D->Current) == D->FailingStep) throw EOleError(u"injected");
            ++D->Current;
            return TVariant();
        });
        Fake(u"Close", {}, [](const TArgs&) { return TVariant(); });
    }
};

}  // namespace gw::test
