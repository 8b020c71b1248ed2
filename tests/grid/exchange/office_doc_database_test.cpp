// The grid's document export and database import against scripted servers: the calls in their
// order, where the table goes, its size, texts and alignments, the field names and records, and
// the cleanup on every path (a failure injected at each call included).
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/runtime/convert.h"
#include "platform/backends/headless/harness.h"
#include "tests/grid/exchange/exchange_helpers.h"
#include "tests/grid/exchange/office_fakes.h"
#include "tests/grid/exchange/recording_grid.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// The log without the table's cell calls.
std::vector<std::string> Calls(const std::vector<std::string>& Log)
{
    std::vector<std::string> out;
    for (const std::string& e : Log)
        if (e.rfind("Table.Cell", 0) != 0 && e.rfind("Cell", 0) != 0 && e.rfind("ParagraphFormat", 0) != 0) out.push_back(e);
    return out;
}

class OfficeDocuments : public ::testing::Test {
protected:
    OfficeDocuments()
    {
        Screen->SetCursor(crCross);
        grid.SetColCount(3);
        grid.SetRowCount(2);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SaveFixedCells = false;  // the table takes the whole grid all the same
        for (Integer c = 0; c < 3; ++c)
            for (Integer r = 0; r < 2; ++r) grid.SetCells(c, r, IntToStr(c) + u"/" + IntToStr(r));
        grid.SetAlignments(1, 1, taRightJustify);
        grid.SetAlignments(2, 1, taCenter);
    }
    TFakeServerScope Server()
    {
        if (data->Running) running = MakeFake<TFakeWordApp>(state, data);
        return TFakeServerScope(u"word.application", [this] { return MakeFake<TFakeWordApp>(state, data); },
                                [this] { return running; });
    }
    void ExpectCleanedUp(bool Started)
    {
        EXPECT_EQ(Screen->Cursor(), crCross);
        EXPECT_EQ(state->Live, running.IsEmpty() ? 0 : 1);
        EXPECT_EQ(std::count(state->Log.begin(), state->Log.end(), "App.Quit()"), Started ? 1 : 0);
    }

    THarness h;
    TRecordingGrid grid{nullptr};
    TFakeState state = std::make_shared<TFakeOffice>();
    std::shared_ptr<TFakeWordProcessor> data = std::make_shared<TFakeWordProcessor>();
    TVariant running;
};

TEST_F(OfficeDocuments, ANewDocumentGetsTheWholeGridAsATableAtItsStart)
{
    auto scope = Server();
    grid.SaveToDOC(u"out.docx", true);
    EXPECT_EQ(Calls(state->Log),
              (std::vector<std::string>{"App.Documents()", "Documents.Add()", "Doc.ShowSpellingErrors:=False", "App.Selection()",
                                        "Selection.TypeText(" + StringToUtf8(grid.Text()) + ")", "Selection.TypeParaGraph()",
                                        "Doc.Range(start=0,end=0)", "Doc.Tables()", "Tables.Add(<object>,numRows=2,numColumns=3)",
                                        "Doc.SaveAs(out.docx)", "App.Quit()"}));
    EXPECT_EQ(data->CellTexts.size(), 6u) << "fixed cells included";
    EXPECT_EQ(data->CellTexts["1,1"], "0/0");
    EXPECT_EQ(data->CellTexts["2,3"], "2/1");
    EXPECT_EQ(data->CellAlignments, (std::map<std::string, int64_t>{{"2,2", 2}, {"2,3", 1}})) << "right 2, centred 1, left none";
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"export 0 0", "export 5 0", "export 5 1", "export 2 -1"}));
    EXPECT_EQ(state->CursorDuringCalls, crHourGlass);
    ExpectCleanedUp(true);
}

TEST_F(OfficeDocuments, WhereTheTableGoes)
{
    const struct {
        const char* Name;
        bool Running, Append;
        int OpenCount;
        std::string Bookmark;
        std::vector<std::string> Expected;  // the calls from the document to the table
    } cases[] = {
        {"active document", true, false, 1, "", {"App.ActiveDocument()", "Doc.ShowSpellingErrors:=False", "App.Selection()"}},
        {"none open: a new one", true, false, 0, "", {"Documents.Count()", "Documents.Add()"}},
        {"at a bookmark", false, true, 0, "here", {"Documents.Open(out.docx)", "Bookmarks.Exists(here)", "Doc.Goto(what=-1,name=here)"}},
        {"missing bookmark: the end", false, true, 0, "gone",
         {"Bookmarks.Exists(gone)", "Doc.Paragraphs()", "Paragraphs.Add()", "Selection.Goto(what=3,which=-1)", "Selection.End()",
          "Doc.Range(start=42,end=42)"}},
        {"no bookmark: the end", false, true, 0, "", {"Paragraphs.Add()", "Doc.Range(start=42,end=42)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        state->Log.clear();
        running.Clear();
        data->Running = c.Running;
        data->OpenCount = c.OpenCount;
        data->Bookmarks = {"here"};
        auto scope = Server();
        if (c.Append)
            grid.AppendToDoc(u"out.docx", Utf8ToString(c.Bookmark));
        else
            grid.SaveToDOC(u"out.docx", false);
        const std::vector<std::string> calls = Calls(state->Log);
        auto at = calls.begin();
        for (const std::string& e : c.Expected) {
            at = std::find(at, calls.end(), e);
            EXPECT_NE(at, calls.end()) << "missing or out of order: " << e;
        }
        if (c.Bookmark.empty()) EXPECT_EQ(std::count(calls.begin(), calls.end(), "Doc.Bookmarks()"), 0);
        EXPECT_EQ(calls.back(), c.Running ? "Doc.SaveAs(out.docx)" : "App.Quit()");
        ExpectCleanedUp(!c.Running);
    }
}

TEST_F(OfficeDocuments, AFailureAtAnyCallStillCleansUp)
{
    for (const bool isRunning : {false, true}) {
        data->Running = isRunning;
        running.Clear();
        state->FailOn.clear();
        state->Log.clear();
        {
            auto scope = Server();
            grid.AppendToDoc(u"out.docx", u"x");
        }
        const std::vector<std::string> calls = state->Log;
        for (const std::string& call : calls) {
            SCOPED_TRACE(call);
            state->Log.clear();
            state->FailOn = call;
            auto scope = Server();
            EXPECT_THROW(grid.AppendToDoc(u"out.docx", u"x"), Exception);
            ExpectCleanedUp(!isRunning);
        }
    }
}

class OfficeDatabase : public ::testing::Test {
protected:
    TFakeServerScope Server()
    {
        return TFakeServerScope(
            u"ADODB.Connection",
            [this] {
                auto conn = std::make_shared<TFakeObject>(state, "Conn");
                conn->Fake(u"Open", {}, [](const TArgs&) { return TVariant(); });
                conn->Fake(u"Close", {}, [](const TArgs&) { return TVariant(); });
                return conn->Self();
            },
            nullptr, u"ADODB.RecordSet", [this] { return MakeFake<TFakeRecordSet>(state, data); });
    }

    THarness h;
    TRecordingGrid grid{nullptr};
    TFakeState state = std::make_shared<TFakeOffice>();
    std::shared_ptr<TFakeDatabase> data = std::make_shared<TFakeDatabase>();
};

TEST_F(OfficeDatabase, ATableIsQueriedAndItsFieldNamesGoIntoTheLastFixedRow)
{
    data->Records = {{TVariant(1), TVariant(u"Ann")}, {TVariant(2), TVariant()}};
    grid.SetColCount(5);
    grid.SetRowCount(6);
    grid.SetFixedCols(1);
    grid.SetFixedRows(2);
    grid.SetCells(2, 3, u"former");
    grid.OnLoadCell = [&](TObject*, Integer ACol, Integer ARow, String& Value) {
        grid.Log.push_back("load " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + StringToUtf8(Value));
    };
    auto scope = Server();
    grid.LoadFromMDBTable(u"/data/shop.db", u"Orders");
    EXPECT_EQ(state->Log[0], "Conn.Open(Driver={Microsoft Access Driver (*.mdb)};DBQ=/data/shop.db)");
    EXPECT_EQ(state->Log[2], "RecordSet.Open(SELECT * FROM Orders)");
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(1, 1), u"Id");
    EXPECT_EQ(grid.Cells(2, 1), u"Name");
    EXPECT_EQ(grid.Cells(1, 2), u"1");
    EXPECT_EQ(grid.Cells(2, 2), u"Ann");
    EXPECT_EQ(grid.Cells(2, 3), u"") << "a field of no size gives an empty cell";
    EXPECT_EQ(grid.RowCount(), 4) << "no record count: the grid ends with the last record";
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"load 1,2 1", "load 2,2 Ann", "load 1,3 2", "load 2,3 "}))
        << "the field names are stored without the load event";
    EXPECT_EQ(std::vector<std::string>(state->Log.end() - 2, state->Log.end()),
              (std::vector<std::string>{"RecordSet.Close()", "Conn.Close()"}));
    EXPECT_EQ(state->Live, 0);
}

TEST_F(OfficeDatabase, RecordCountsAndFixedRowsDecideTheRows)
{
    // The grid ends with the last record whatever the count said: rows past it would show the
    // former cells as part of the result. An empty result leaves one empty row under the fixed
    // ones (the fixed rows cannot be the last).
    const struct {
        const char* Name;
        int64_t RecordCount;
        size_t Records;
        Integer FixedRows, RowsBefore, RowsAfter;
    } cases[] = {
        {"unknown count grows row by row", -1, 3, 0, 1, 3},
        {"a known count sets the rows at once", 3, 3, 1, 9, 4},
        {"no fixed row: no names", -1, 3, 0, 9, 3},
        {"a count above the records", 6, 3, 1, 2, 4},
        {"no record at all", -1, 0, 1, 9, 2},
        {"no record and no fixed row", -1, 0, 0, 9, 1},
        {"a count that would wrap the row count", INT32_MAX, 3, 1, 2, 4},
        {"a count beyond any grid", int64_t(1) << 40, 3, 1, 2, 4},
    };
    const std::vector<std::vector<TVariant>> records = {
        {TVariant(1), TVariant(u"a")}, {TVariant(2), TVariant(u"b")}, {TVariant(3), TVariant(u"c")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        data->Records.assign(records.begin(), records.begin() + std::ptrdiff_t(c.Records));
        data->RecordCount = c.RecordCount;
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        grid.SetRowCount(c.RowsBefore);
        if (c.FixedRows) grid.SetFixedRows(c.FixedRows);
        for (Integer r = 0; r < c.RowsBefore; ++r) grid.SetCells(1, r, u"old");
        grid.SetCells(0, 0, u"old");
        auto scope = Server();
        grid.LoadFromMDBSQL(u"f.db", u"SELECT 1");
        EXPECT_EQ(grid.RowCount(), c.RowsAfter);
        EXPECT_EQ(grid.FixedRows(), c.FixedRows);
        EXPECT_EQ(grid.Cells(0, c.FixedRows), c.Records > 0 ? u"1" : u"");
        EXPECT_EQ(grid.Cells(1, c.RowsAfter - 1), c.Records > 0 ? u"c" : u"");
        if (c.FixedRows == 0) EXPECT_NE(grid.Cells(0, 0), u"Id");
    }
}

TEST_F(OfficeDatabase, AFailureAtAnyCallClosesWhatWasOpenedAndReleasesAll)
{
    data->Records = {{TVariant(1), TVariant(u"a")}};
    {
        auto scope = Server();
        grid.LoadFromMDBSQL(u"f.db", u"SELECT 1");
    }
    const std::vector<std::string> calls = state->Log;
    for (const std::string& call : calls) {
        SCOPED_TRACE(call);
        state->Log.clear();
        state->FailOn = call;
        auto scope = Server();
        EXPECT_THROW(grid.LoadFromMDBSQL(u"f.db", u"SELECT 1"), Exception);
        const auto& log = state->Log;
        const auto pos = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
        const bool connOpened = pos("Conn.Open(Driver={Microsoft Access Driver (*.mdb)};DBQ=f.db)") < std::ptrdiff_t(log.size()) &&
                                call.rfind("Conn.Open", 0) != 0;
        const bool setOpened = pos("RecordSet.Open(SELECT 1)") < std::ptrdiff_t(log.size()) && call.rfind("RecordSet.Open", 0) != 0;
        EXPECT_EQ(std::count(log.begin(), log.end(), "Conn.Close()"), connOpened ? 1 : 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "RecordSet.Close()"), setOpened ? 1 : 0);
        EXPECT_EQ(state->Live, 0);
    }
}

// A load that fails at any call of the servers - opening, the field names, a record's value,
// moving on to the next record, closing - leaves the grid as it was: no field names over the
// former header, no records read so far above former rows, no counts changed.
TEST_F(OfficeDatabase, AFailedLoadLeavesTheGridAsItWas)
{
    data->Records = {{TVariant(1), TVariant(u"a")}, {TVariant(2), TVariant(u"b")}, {TVariant(3), TVariant(u"c")}};
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(3);
    grid.SetRowCount(6);
    for (Integer r = 0; r < 6; ++r)
        for (Integer c = 0; c < 3; ++c) grid.SetCells(c, r, u"old" + IntToStr(c) + IntToStr(r));
    const std::string before = StoredTexts(grid);
    {
        TRecordingGrid scratch(nullptr);
        scratch.SetFixedRows(1);
        auto scope = Server();
        scratch.LoadFromMDBSQL(u"f.db", u"SELECT 1");
    }
    // Every call fails in turn; then the step from the second record to the third (the first
    // call of a kind alone would fail before any record was read).
    std::vector<std::string> calls = state->Log;
    calls.push_back("the second step");
    for (const std::string& call : calls) {
        SCOPED_TRACE(call);
        state->Log.clear();
        const bool second = call == "the second step";
        state->FailOn = second ? std::string() : call;
        data->FailingStep = second ? 1 : -1;
        int loaded = 0;
        grid.OnLoadCell = [&](TObject*, Integer, Integer, String&) { ++loaded; };
        auto scope = Server();
        EXPECT_THROW(grid.LoadFromMDBSQL(u"f.db", u"SELECT 1"), Exception);
        EXPECT_EQ(StoredTexts(grid), before);
        EXPECT_EQ(loaded, 0) << "no cell was loaded";
        EXPECT_EQ(state->Live, 0);
    }
}

// The records are data rows: the grid's footer rows, texts and calculation with them, stay its
// last rows below the records, whether the count sizes the grid ahead or the records grow it.
// The records read over the fixed footers (the last records becoming footers) and the last one
// took the floating footer's row, which hid it.
TEST_F(OfficeDatabase, TheFooterRowsStayBelowTheRecords)
{
    const struct {
        const char* Name;
        Integer Footers;  // 0: the floating footer's row
        int64_t RecordCount;
        Integer RowsBefore;
        bool Floating = false;  // the floating footer's row below the fixed footers
    } cases[] = {
        {"one footer, unknown count", 1, -1, 3},
        {"two footers, known count", 2, 3, 4},
        {"two footers, a count above the records", 2, 5, 9},
        {"floating footer, unknown count", 0, -1, 3},
        {"floating footer, known count", 0, 3, 8},
        {"a fixed footer above the floating footer's row, unknown count", 2, -1, 4, true},
        {"a fixed footer above the floating footer's row, a count above the records", 2, 5, 9, true},
    };
    data->Records = {{TVariant(1), TVariant(u"a")}, {TVariant(2), TVariant(u"b")}, {TVariant(3), TVariant(u"c")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        data->RecordCount = c.RecordCount;
        TRecordingGrid g(nullptr);
        g.SetColCount(2);
        g.SetRowCount(c.RowsBefore);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        for (Integer r = 1; r < c.RowsBefore; ++r) g.SetCells(0, r, u"old");
        const Integer footers = std::max(c.Footers, Integer(1));
        for (Integer i = 0; i < footers; ++i) g.SetCells(0, c.RowsBefore - footers + i, u"f" + IntToStr(i));
        g.SetCells(1, c.RowsBefore - 1, u"total");
        g.GetCellProperties(1, c.RowsBefore - 1)->CalcType = acCOUNT;
        g.FloatingFooter()->EnableCalculation = false;  // the footer's text stays as it is
        if (c.Footers == 0 || c.Floating) g.FloatingFooter()->SetVisible(true);
        if (c.Footers > 0) g.SetFixedFooters(c.Footers);
        auto scope = Server();
        g.LoadFromMDBSQL(u"f.db", u"SELECT 1");
        std::string want = "2x" + std::to_string(4 + footers) + ":Id|Name/1|a/2|b/3|c";
        for (Integer i = 0; i < footers; ++i) want += "/f" + std::to_string(i) + "|" + (i == footers - 1 ? "total" : "");
        EXPECT_EQ(StoredTexts(g), want);
        const TCellProperties* props = g.GetGridObject(1, g.RowCount() - 1);
        EXPECT_TRUE(props && props->CalcType == acCOUNT) << "the footer's calculation stays with its row";
    }
}

// The fields fill the data columns: the fixed right column (a hidden one too) stays the grid's
// last with its cells, the columns coming in or going before it. Sized to the fields alone, the
// last field went into the fixed right column and the grid's own was cut off or became a data
// column.
TEST_F(OfficeDatabase, TheFixedRightColumnStaysAfterTheFields)
{
    const struct {
        Integer ColsBefore;
        bool HiddenRight;
        const char* Texts;
    } cases[] = {
        {3, false, "4x3:x|Id|Name|R/x|1|a|R/x|2|b|R"},
        {6, false, "4x3:x|Id|Name|R/x|1|a|R/x|2|b|R"},
        {3, true, "3x3:x|Id|Name|R/x|1|a|R/x|2|b|R"},
        {6, true, "3x3:x|Id|Name|R/x|1|a|R/x|2|b|R"},
    };
    data->Records = {{TVariant(1), TVariant(u"a")}, {TVariant(2), TVariant(u"b")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ColsBefore << " columns"
                                        << (c.HiddenRight ? ", the fixed right one hidden" : ""));
        TRecordingGrid g(nullptr);
        g.SetColCount(c.ColsBefore);
        g.SetRowCount(3);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetFixedRightCols(1);
        for (Integer r = 0; r < 3; ++r) {
            for (Integer col = 0; col < c.ColsBefore - 1; ++col) g.SetGridCell(col, r, u"x");
            g.SetGridCell(c.ColsBefore - 1, r, u"R");
        }
        if (c.HiddenRight) g.HideColumn(c.ColsBefore - 1);
        auto scope = Server();
        g.LoadFromMDBSQL(u"f.db", u"SELECT 1");
        EXPECT_EQ(StoredTexts(g), c.Texts);
        EXPECT_EQ(g.FixedRightCols(), 1);
        EXPECT_EQ(g.IsHiddenColumn(g.TotalColCount() - 1), c.HiddenRight);
    }
}

}  // namespace
}  // namespace gw::test
