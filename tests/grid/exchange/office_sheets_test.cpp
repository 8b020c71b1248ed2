// The grid's spreadsheet exchange against a scripted spreadsheet application: which members it
// asks in which order, where each value lands, counts and offsets, and that every path (a
// failure injected at each call included) quits only a started application, releases every
// reference, puts the cursor back and, for the reader, tells the views.
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/string_list.h"
#include "tests/grid/exchange/office_fakes.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gw::test {
namespace {

// Fills a 1-based array whose texts name their own position: Block(2, 3) holds "r2c1" at row 2,
// column 1. A block that lands shifted or transposed in the grid therefore shows up as a wrong
// text, not just a wrong count.
std::shared_ptr<TVariantArray> Block(Integer Rows, Integer Cols)
{
    auto a = std::make_shared<TVariantArray>(Rows, Cols);
    for (Integer r = 1; r <= Rows; ++r)
        for (Integer c = 1; c <= Cols; ++c) a->At(r, c) = TVariant(u"r" + IntToStr(r) + u"c" + IntToStr(c));
    return a;
}

// Matches a whole entry, arguments included, and says nothing of its position or how often it
// occurs. Tests that care about order compare the entire log instead.
bool Logged(const std::vector<std::string>& Log, const std::string& Entry)
{
    return std::find(Log.begin(), Log.end(), Entry) != Log.end();
}

// Drives a 3 by 3 grid against fakes that share two objects with the test: `state` records the
// calls, the live references and the call to fail, while `data` is the scripted workbook and
// receives what the grid writes. A test sets up `data`, keeps the result of Server() in a local
// during the operation, then checks the log and the cleanup.
class OfficeSheets : public ::testing::Test {
protected:
    OfficeSheets()
    {
        // A cursor other than the hourglass seen during the calls, so that ExpectCleanedUp can
        // tell a restored cursor from one left behind.
        Screen->SetCursor(crCross);
        grid.SetColCount(3);
        grid.SetRowCount(3);
        // Without fixed cells a loaded block starts at cell (0, 0). Tests about the offset set
        // their own fixed counts.
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
    }
    // Registers the fake application; when it runs, the test holds it as the running one.
    TFakeServerScope Server()
    {
        // Only assigns, never clears: a test that goes from a running application to none must
        // clear `running` itself, as the last test does between its operations.
        if (data->Running) running = MakeFake<TFakeSpreadsheetApp>(state, data);
        // The first callback starts an application, the second hands over the running one, or an
        // empty variant when there is none. Both capture the fixture and read `data` when called,
        // so a test may still change the script after registering.
        return TFakeServerScope(
            u"excel.application",
            [this]() -> TVariant {
                if (!data->CanStart) throw EOleSysError(u"Invalid class string");
                return MakeFake<TFakeSpreadsheetApp>(state, data);
            },
            [this] { return running; });
    }
    // The test's own hold on the running application counts as one live reference, so an operation
    // that attached to it must end at 1, not at 0.
    int Baseline() const { return running.IsEmpty() ? 0 : 1; }
    // What every path must leave: the cursor back, no reference held, Quit only when started.
    void ExpectCleanedUp(bool Started)
    {
        EXPECT_EQ(Screen->Cursor(), crCross);
        EXPECT_EQ(state->Live, Baseline()) << "every reference is released";
        // Checks both directions: a started application that was not told to quit fails, and so
        // does an attached one that was. The whole log is searched, so a Quit left over from an
        // earlier case would count; loops clear the log first.
        EXPECT_EQ(Logged(state->Log, "App.Quit()"), Started);
    }

    // Declared before the grid, so it is built first and destroyed last, and the constructor body
    // can already use Screen.
    THarness h;
    TRecordingGrid grid{nullptr};
    TFakeState state = std::make_shared<TFakeOffice>();
    std::shared_ptr<TFakeSpreadsheet> data = std::make_shared<TFakeSpreadsheet>();
    // Declared last and so released first, while `state` and `data` are still there.
    TVariant running;
};

TEST_F(OfficeSheets, SheetNamesAreListedInOrderAndTheApplicationQuits)
{
    // The repeated name checks that the list keeps duplicates and does not sort.
    data->Book.Sheets = {{.Name = "Alpha"}, {.Name = "Beta"}, {.Name = "Alpha"}};
    auto scope = Server();
    const auto names = grid.GetXLSSheets(u"/x/book.xlsx");
    EXPECT_EQ(names->Text(), u"Alpha\r\nBeta\r\nAlpha\r\n");
    // The count is asked once, then each sheet costs one item and one Name call. Saved is set
    // before Quit, since Excel would otherwise ask about a workbook it considers changed.
    EXPECT_EQ(state->Log, (std::vector<std::string>{"App.WorkBooks()", "WorkBooks.Open(/x/book.xlsx)", "Book.WorkSheets()",
                                                    "WorkSheets.Count()", "WorkSheets.item(1)", "Sheet.Name()",
                                                    "WorkSheets.item(2)", "Sheet.Name()", "WorkSheets.item(3)", "Sheet.Name()",
                                                    "Book.Saved:=True", "App.Quit()"}));
    EXPECT_EQ(state->CursorDuringCalls, crHourGlass);
    ExpectCleanedUp(true);
}

TEST_F(OfficeSheets, WithoutAServerEveryOperationSaysSoAndRestoresTheCursor)
{
    TAutomationRegistryScope registry;
    registry.Clear();
    // Only EExtGridError is caught, so another type leaves the lambda and fails the test. The
    // cursor is checked after each operation, because a later one could hide that an earlier one
    // left it changed.
    const auto expectNotFound = [&](const std::function<void()>& Op, const char16_t* Message) {
        try {
            Op();
            ADD_FAILURE() << "no error";
        } catch (const EExtGridError& e) {
            EXPECT_EQ(e.Message(), Message);
        }
        EXPECT_EQ(Screen->Cursor(), crCross);
    };
    const char16_t* excel = u"Excel OLE server not found";
    expectNotFound([&] { grid.GetXLSSheets(u"a.xlsx"); }, excel);
    expectNotFound([&] { grid.LoadFromXLS(u"a.xlsx"); }, excel);
    expectNotFound([&] { grid.LoadFromXLSSheet(u"a.xlsx", u"S"); }, excel);
    expectNotFound([&] { grid.SaveToXLS(u"a.xlsx", true); }, excel);
    expectNotFound([&] { grid.SaveToXLSSheet(u"a.xlsx", u"S"); }, excel);
    expectNotFound([&] { grid.SaveToDOC(u"a.docx", true); }, u"Word OLE server not found");
    expectNotFound([&] { grid.AppendToDoc(u"a.docx", u"B"); }, u"Word OLE server not found");
    // Checked more loosely than the others: any Exception will do, whatever its message.
    EXPECT_THROW(grid.LoadFromMDBTable(u"a.db", u"T"), Exception);
}

// The used range's bounds, the offsets the save options leave and the range then read.
TEST_F(OfficeSheets, TheUsedRangeSetsTheCountsAndIsReadAtTheOffsets)
{
    // The counts are the offset plus the size of the used range. $B$2:$D$5 is 3 columns by 4 rows;
    // behind one fixed column and row that makes 4 by 5, starting at cell (1, 1). An address of
    // rows alone is read from A to IV, which is 256 columns.
    const struct {
        const char* Name;
        std::string Used;
        bool SaveFixed;  // SaveFixedCells; Cols and Rows stay False
        Integer Fixed;   // fixed columns and rows before the load
        std::string Range;
        Integer Cols, Rows, FirstCol, FirstRow;
    } cases[] = {
        {"block, fixed cells saved", "$B$2:$D$5", true, 0, "Sheet.Range(B2:D5)", 3, 4, 0, 0},
        {"block after one fixed column and row", "$B$2:$D$5", false, 1, "Sheet.Range(B2:D5)", 4, 5, 1, 1},
        {"whole rows", "$3:$7", true, 0, "Sheet.Range(A3:IV7)", 256, 5, 0, 0},
        {"to column AB", "$B$2:$AB$3", true, 0, "Sheet.Range(B2:AB3)", 27, 2, 0, 0},
        {"past column ZZ", "$ZY$1:$AAB$2", true, 0, "Sheet.Range(ZY1:AAB2)", 4, 2, 0, 0},  // 701 to 704
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        state->Log.clear();
        // The case before may have left up to 256 columns, so the size is put back before the
        // fixed counts are set.
        grid.SetColCount(3);
        grid.SetRowCount(3);
        grid.SetFixedCols(c.Fixed);
        grid.SetFixedRows(c.Fixed);
        grid.SaveFixedCells = c.SaveFixed;
        data->Book.Sheets[0].UsedAddress = c.Used;
        // The array covers the sheet's block alone, without the grid's offset: in the second case
        // 5 - 1 rows by 4 - 1 columns.
        data->Book.Sheets[0].Values = TVariant(Block(c.Rows - c.FirstRow, c.Cols - c.FirstCol));
        auto scope = Server();
        grid.LoadFromXLS(u"in.xlsx");
        EXPECT_TRUE(Logged(state->Log, c.Range));
        EXPECT_EQ(grid.ColCount(), c.Cols);
        EXPECT_EQ(grid.RowCount(), c.Rows);
        EXPECT_EQ(grid.FixedCols(), c.Fixed);
        EXPECT_EQ(grid.FixedRows(), c.Fixed);
        EXPECT_EQ(grid.Cells(c.FirstCol, c.FirstRow), u"r1c1");
        // The opposite corner proves the extent: in the second case cell (3, 4) holds "r4c3".
        EXPECT_EQ(grid.Cells(c.Cols - 1, c.Rows - 1), u"r" + IntToStr(c.Rows - c.FirstRow) + u"c" + IntToStr(c.Cols - c.FirstCol));
        ExpectCleanedUp(true);
    }
}

// A sheet is another program's table, not a file of this grid's: its rows fill the grid to its
// last row, the footer rows included, which keep counting as footers.
TEST_F(OfficeSheets, ASheetFillsTheFooterRowsToo)
{
    // Four rows with one footer, loaded with three: the footer adds no row of its own, so the
    // count becomes 3 and the sheet's last row lands in the footer.
    grid.SetRowCount(4);
    grid.SetCells(0, 3, u"sum");
    grid.SetFixedFooters(1);
    data->Book.Sheets[0].UsedAddress = "$A$1:$C$3";
    data->Book.Sheets[0].Values = TVariant(Block(3, 3));
    auto scope = Server();
    grid.LoadFromXLS(u"in.xlsx");
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(0, 2), u"r3c1");
    EXPECT_EQ(grid.FixedFooters(), 1);
}

TEST_F(OfficeSheets, ReadingAsksInOrderClosesWithoutSavingAndTellsTheViewsLast)
{
    data->Book.Sheets[0].UsedAddress = "$B$2:$C$3";
    data->Book.Sheets[0].Values = TVariant(Block(2, 2));
    auto scope = Server();
    grid.LoadFromXLS(u"in.xlsx");
    // The values are fetched while the workbook is open, and the workbook is closed without saving
    // before the application quits.
    EXPECT_EQ(state->Log, (std::vector<std::string>{"App.WorkBooks()", "WorkBooks.Open(in.xlsx)", "Book.ActiveSheet()",
                                                    "Sheet.UsedRange()", "UsedRange.Address()", "Sheet.Range(B2:C3)",
                                                    "Range.Value()", "Book.Close(SaveChanges=False)", "App.Quit()"}));
    // Only the last entry counts here: whatever else was recorded during the load, the general
    // notice has to follow it.
    EXPECT_EQ(grid.Log.back(), "all cells changed");
    EXPECT_EQ(state->CursorDuringCalls, crHourGlass);
    ExpectCleanedUp(true);
}

TEST_F(OfficeSheets, OneCellIsReadThroughRowsCells)
{
    // An address without a colon is a single cell, fetched by number with the row first: $C$4
    // becomes Rows.Cells(4,3). Its value comes from OneCell, not from an array.
    data->Book.Sheets[0].UsedAddress = "$C$4";
    data->Book.Sheets[0].OneCell = TVariant(2.5);
    grid.SaveFixedCells = false;
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    auto scope = Server();
    grid.LoadFromXLS(u"in.xlsx");
    EXPECT_TRUE(Logged(state->Log, "Rows.Cells(4,3)"));
    // One fixed column and row plus the one cell give 2 by 2, with the value at (1, 1).
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 1), u"2.5");
}

// An error value has no text for the grid: the cell is cleared like an empty one, not left with
// the text it had before the load, which no sheet holds.
TEST_F(OfficeSheets, ErrorValuesAndEmptyValuesClearTheCell)
{
    // One error, one empty value and one boolean side by side: the first two must end as empty
    // text, the third as the word True.
    auto values = Block(1, 3);
    values->At(1, 1) = TVariant(TVarError{7});
    values->At(1, 2) = TVariant();
    values->At(1, 3) = TVariant(true);
    data->Book.Sheets[0].UsedAddress = "$A$1:$C$1";
    data->Book.Sheets[0].Values = TVariant(values);
    grid.SetRowCount(1);
    // Texts that are there beforehand, since a cell that was empty all along could not show that
    // the load cleared it.
    grid.SetCells(0, 0, u"former");
    grid.SetCells(1, 0, u"cleared");
    auto scope = Server();
    grid.LoadFromXLS(u"in.xlsx");
    EXPECT_EQ(grid.Cells(0, 0), u"");
    EXPECT_EQ(grid.Cells(1, 0), u"");
    EXPECT_EQ(grid.Cells(2, 0), u"True");
}

TEST_F(OfficeSheets, ANamedSheetIsTheLastOfThatNameAndAMissingOneIsAnError)
{
    // All three share the same address, so only the text tells which sheet was read. A search that
    // stopped at its first match would give "first".
    data->Book.Sheets = {{.Name = "Data", .UsedAddress = "$C$4", .OneCell = TVariant(u"first")},
                         {.Name = "data", .UsedAddress = "$C$4", .OneCell = TVariant(u"case differs")},
                         {.Name = "Data", .UsedAddress = "$C$4", .OneCell = TVariant(u"last")}};
    auto scope = Server();
    grid.LoadFromXLSSheet(u"in.xlsx", u"Data");
    EXPECT_EQ(grid.Cells(0, 0), u"last");

    // The load above left a single column. Widening the grid and marking the new cell makes a
    // resize or a write by the failing load visible.
    grid.SetColCount(2);
    grid.SetCells(1, 0, u"untouched");
    // Without clearing both logs, the Quit and the notice of the successful load would satisfy the
    // checks on the failing one.
    state->Log.clear();
    grid.Log.clear();
    try {
        grid.LoadFromXLSSheet(u"in.xlsx", u"Missing");
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), u"Excel worksheet Missing not found");
    }
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0), u"untouched");
    EXPECT_EQ(grid.Log.back(), "all cells changed") << "the views are told on the error path too";
    ExpectCleanedUp(true);
}

TEST_F(OfficeSheets, AValueThatCannotBeReadIsAnIncorrectFile)
{
    const TVariant bad[] = {TVariant(u"no array"), TVariant(Block(1, 1))};  // the second is too small
    for (const TVariant& values : bad) {
        // Four cells are expected, so a 1 by 1 array cannot fill the range.
        data->Book.Sheets[0].UsedAddress = "$A$1:$B$2";
        data->Book.Sheets[0].Values = values;
        auto scope = Server();
        try {
            grid.LoadFromXLS(u"in.xlsx");
            // The derived type has to be caught first, or the handler for Exception would take it
            // as well and the difference would go unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const EExtGridError&) {
            ADD_FAILURE() << "a plain exception is expected";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), u"Incorrect XLS file");
        }
        ExpectCleanedUp(true);
    }
}

// A workbook the application opens but whose values it cannot hand over (a damaged part is read
// only when its values are asked for) is reported with the grid as it was: not resized to the
// used range around the texts it had, and no cell written.
TEST_F(OfficeSheets, ValuesThatCannotBeReadLeaveTheGridAsItWas)
{
    // The multi-cell ranges are 4 columns by 5 rows, which behind the fixed column and row would
    // make the grid 5 by 6; the single cell would make it 2 by 2. Neither equals the 3 by 3 it
    // starts with, so resizing too early shows in every case.
    const struct {
        const char* Name;
        std::string Used;
        TVariant Values;
        std::string FailOn;
    } cases[] = {
        {"the server refuses the values", "$A$1:$D$5", TVariant(Block(5, 4)), "Range.Value"},
        {"no array", "$A$1:$D$5", TVariant(u"no array"), ""},
        {"an array short of a row", "$A$1:$D$5", TVariant(Block(4, 4)), ""},
        {"an array short of a column", "$B$2:$E$6", TVariant(Block(5, 3)), ""},
        {"one cell the server refuses", "$C$4", TVariant(), "Rows.Cells"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        grid.SetColCount(3);
        grid.SetRowCount(3);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SaveFixedCells = false;
        for (Integer c = 0; c < 3; ++c)
            for (Integer r = 0; r < 3; ++r) grid.SetCells(c, r, u"old" + IntToStr(c) + IntToStr(r));
        data->Book.Sheets[0].UsedAddress = k.Used;
        data->Book.Sheets[0].Values = k.Values;
        // A readable value, so that the single-cell case can fail only through the refused call.
        data->Book.Sheets[0].OneCell = TVariant(u"new");
        // Here a failure is named by the bare call, without arguments; the last test passes
        // complete log entries instead.
        state->FailOn = k.FailOn;
        state->Log.clear();
        auto scope = Server();
        EXPECT_THROW(grid.LoadFromXLS(u"in.xlsx"), Exception);
        EXPECT_EQ(grid.ColCount(), 3);
        EXPECT_EQ(grid.RowCount(), 3);
        EXPECT_EQ(grid.FixedCols(), 1);
        EXPECT_EQ(grid.FixedRows(), 1);
        for (Integer c = 0; c < 3; ++c)
            for (Integer r = 0; r < 3; ++r) EXPECT_EQ(grid.Cells(c, r), u"old" + IntToStr(c) + IntToStr(r));
        ExpectCleanedUp(true);
    }
}

// The block written always starts in column A; its last column is named in letters.
TEST_F(OfficeSheets, ANewWorkbookGetsTheSaveRangeFromA1)
{
    // Column letters at their turning points: 26 is Z, 30 is AD (26 + 4), 52 is AZ, and 703 is
    // AAA, the first name of three letters after ZZ at 702.
    const struct {
        Integer Cols;
        const char* Range;
    } cases[] = {{26, "Sheet.Range(A1:Z10)"}, {30, "Sheet.Range(A1:AD10)"}, {52, "Sheet.Range(A1:AZ10)"}, {703, "Sheet.Range(A1:AAA10)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Range);
        state->Log.clear();
        grid.SetColCount(c.Cols);
        grid.SetRowCount(10);
        // Marks the last cell of the block, found again at (10, Cols) in the array, which counts
        // from 1 and takes the row first.
        grid.SetCells(c.Cols - 1, 9, u"last\r\nline");
        auto scope = Server();
        grid.SaveToXLS(u"out.xlsx", true);
        // The block is written in one assignment, not cell by cell, and the workbook is saved
        // before Quit.
        EXPECT_EQ(state->Log, (std::vector<std::string>{"App.WorkBooks()", "WorkBooks.Add()", "Book.Sheets(1)", c.Range,
                                                        "Range.Value:=<10x" + std::to_string(c.Cols) + ">",
                                                        "Book.SaveAs(out.xlsx)", "App.Quit()"}));
        const auto& written = data->Written.Array();
        ASSERT_TRUE(written);
        EXPECT_EQ(written->At(10, c.Cols).AsString(), u"last\nline") << "carriage returns are removed";
        ExpectCleanedUp(true);
    }
}

// A sheet breaks its lines at a line feed alone: the grid's CR LF loses its CR, and a CR alone,
// at which the grid breaks a line as well, becomes a line feed rather than vanishing.
TEST_F(OfficeSheets, EveryLineBreakIsWrittenAsTheSheetsLineFeed)
{
    // A CR LF pair counts as one break and is matched before a lone CR. So "a\r\r\nb" has two
    // breaks, the lone CR and then the pair, and "\n\r\r\n" has three.
    const struct {
        const char16_t* Cell;
        const char16_t* Written;
    } cases[] = {{u"a\r\nb", u"a\nb"},     {u"a\rb", u"a\nb"},         {u"a\nb", u"a\nb"},
                 {u"a\r\r\nb", u"a\n\nb"}, {u"\r\n\r", u"\n\n"},      {u"end\r", u"end\n"},
                 {u"\r", u"\n"},           {u"\n\r\r\n", u"\n\n\n"}, {u"plain", u"plain"}};
    grid.SetColCount(1);
    // One row per case, so case i is grid row i and array row i + 1.
    grid.SetRowCount(Integer(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) grid.SetCells(0, Integer(i), cases[i].Cell);
    auto scope = Server();
    grid.SaveToXLS(u"out.xlsx", true);
    const auto& written = data->Written.Array();
    ASSERT_TRUE(written);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(written->At(Integer(i) + 1, 1).AsString(), cases[i].Written) << i;
}

TEST_F(OfficeSheets, TheSaveRangeLeavesFixedAndHiddenCellsAndNotifiesEachRow)
{
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SaveFixedCells = false;
    for (Integer c = 0; c < 4; ++c)
        for (Integer r = 0; r < 3; ++r) grid.SetCells(c, r, IntToStr(c) + u"," + IntToStr(r));
    // Of columns 1 to 3 behind the fixed one, 1 and 3 remain and move together, so with rows 1 and
    // 2 the range is A1:B2 and column 3 is written to B.
    grid.HideColumn(2);
    auto scope = Server();
    grid.SaveToXLS(u"out.xlsx", true);
    EXPECT_TRUE(Logged(state->Log, "Sheet.Range(A1:B2)"));
    const auto& written = data->Written.Array();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->At(1, 1).AsString(), u"1,1");
    EXPECT_EQ(written->At(1, 2).AsString(), u"3,1") << "the hidden column is not exported";
    EXPECT_EQ(written->At(2, 2).AsString(), u"3,2");
    // Start 0, next row 5, done 2.
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"export 0 1", "export 5 1", "export 5 2", "export 2 -1"}));
}

TEST_F(OfficeSheets, TheActiveWorkbookOfARunningApplicationGetsTheRowsAtTheActiveCell)
{
    data->Running = true;
    // With a workbook open the active one is used, and none is opened or added.
    data->OpenCount = 1;
    // Only the row is taken from the active cell; the block still starts in column A. Ten rows
    // from row 5 end at row 14.
    data->ActiveRow = 5;
    grid.SetColCount(2);
    grid.SetRowCount(10);
    auto scope = Server();
    grid.SaveToXLS(u"out.xlsx", false);
    EXPECT_EQ(state->Log, (std::vector<std::string>{"App.WorkBooks()", "WorkBooks.Count()", "App.ActiveWorkBook()",
                                                    "Book.ActiveSheet()", "App.ActiveCell()", "ActiveCell.Row()",
                                                    "Sheet.Range(A5:B14)", "Range.Value:=<10x2>", "Book.SaveAs(out.xlsx)"}));
    ExpectCleanedUp(false);
}

TEST_F(OfficeSheets, ANamedSheetIsFoundOrAddedInAnOpenedOrNewWorkbook)
{
    ScratchDir dir("office_sheets");
    const String existing = Utf8ToString((dir / "there.xlsx").string());
    // Whether the file exists on disk decides between opening and adding a workbook. The fake is
    // scripted through `data`, so the content does not matter.
    writeBytes(dir / "there.xlsx", "x");
    const String missing = Utf8ToString((dir / "new.xlsx").string());
    grid.SetColCount(1);
    grid.SetRowCount(1);
    data->Book.Sheets = {{.Name = "One"}, {.Name = "Two"}};
    {
        auto scope = Server();
        grid.SaveToXLSSheet(existing, u"Two");
    }
    EXPECT_TRUE(Logged(state->Log, "WorkBooks.Open(" + StringToUtf8(existing) + ")"));
    EXPECT_TRUE(Logged(state->Log, "Book.Save()"));
    EXPECT_FALSE(Logged(state->Log, "WorkSheets.Add()"));
    // The first save must not supply entries that the checks on the second one look for.
    state->Log.clear();
    {
        auto scope = Server();
        grid.SaveToXLSSheet(missing, u"Three");
    }
    EXPECT_TRUE(Logged(state->Log, "WorkBooks.Add()"));
    EXPECT_TRUE(Logged(state->Log, "WorkSheets.Add()"));
    EXPECT_TRUE(Logged(state->Log, "Sheet.Name:=Three"));
    EXPECT_TRUE(Logged(state->Log, "Book.SaveAs(" + StringToUtf8(missing) + ")"));
    // The added sheet is renamed in the workbook itself, not merely logged.
    EXPECT_EQ(data->Book.Sheets.back().Name, "Three");
    ExpectCleanedUp(true);
}

// A failed save, or no workbook at all, is an error after the cleanup, never a silent success.
TEST_F(OfficeSheets, AFailedSaveOrNoWorkbookIsReported)
{
    // Both failures surface as the grid's own error naming the file, not as the application's. The
    // second one is reached only because new.xlsx does not exist, so that a workbook has to be
    // added.
    const struct {
        std::string FailOn;
        const char16_t* Message;
    } cases[] = {{"Book.SaveAs", u"Cannot save workbook new.xlsx"}, {"WorkBooks.Add", u"Cannot open or add a workbook for new.xlsx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FailOn);
        state->Log.clear();
        state->FailOn = c.FailOn;
        auto scope = Server();
        try {
            grid.SaveToXLSSheet(u"new.xlsx", u"S");
            ADD_FAILURE() << "no error";
        } catch (const EExtGridError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        ExpectCleanedUp(true);
    }
}

// A workbook file that is there but cannot be opened (damaged, locked, not a workbook) is not
// written over by a new workbook holding the one sheet: the user's other sheets would be lost.
TEST_F(OfficeSheets, AWorkbookThatCannotBeOpenedIsReportedAndNotReplaced)
{
    ScratchDir dir("office_sheets");
    const String file = Utf8ToString((dir / "there.xlsx").string());
    writeBytes(dir / "there.xlsx", "the user's workbook");
    // The file exists, so the save takes the opening path and fails there; the checks below make
    // sure it does not fall back to adding a workbook.
    state->FailOn = "WorkBooks.Open";
    {
        auto scope = Server();
        try {
            grid.SaveToXLSSheet(file, u"S");
            ADD_FAILURE() << "no error";
        } catch (const EExtGridError& e) {
            EXPECT_EQ(e.Message(), u"Cannot open or add a workbook for " + file);
        }
    }
    EXPECT_FALSE(Logged(state->Log, "WorkBooks.Add()"));
    EXPECT_FALSE(Logged(state->Log, "Book.SaveAs(" + StringToUtf8(file) + ")"));
    // The bytes on disk are compared too, which would catch a write that did not go through the
    // application.
    EXPECT_EQ(readBytes(dir / "there.xlsx"), "the user's workbook");
    ExpectCleanedUp(true);
}

// Each call of each operation made to fail in turn: the error goes on, and the cleanup holds.
TEST_F(OfficeSheets, AFailureAtAnyCallStillCleansUp)
{
    data->Book.Sheets[0].UsedAddress = "$A$1:$B$2";
    data->Book.Sheets[0].Values = TVariant(Block(2, 2));
    // Only "write attached" finds a running application, so it is the one operation that must not
    // quit it.
    const struct {
        const char* Name;
        bool Running;
        std::function<void(TExtStringGrid&)> Op;
    } ops[] = {
        {"sheet names", false, [](TExtStringGrid& g) { g.GetXLSSheets(u"in.xlsx"); }},
        {"read", false, [](TExtStringGrid& g) { g.LoadFromXLS(u"in.xlsx"); }},
        {"write new", false, [](TExtStringGrid& g) { g.SaveToXLS(u"out.xlsx", true); }},
        {"write attached", true, [](TExtStringGrid& g) { g.SaveToXLS(u"out.xlsx", false); }},
        {"write sheet", false, [](TExtStringGrid& g) { g.SaveToXLSSheet(u"out.xlsx", u"New"); }},
    };
    for (const auto& op : ops) {
        data->Running = op.Running;
        data->OpenCount = op.Running ? 1 : 0;
        // Drops the application held for "write attached"; otherwise "write sheet" would attach to
        // it and Baseline() would stay at 1.
        running.Clear();
        state->FailOn.clear();
        state->Log.clear();
        {
            auto scope = Server();
            op.Op(grid);
        }
        // Copied, because the loop below clears the log it came from.
        const std::vector<std::string> calls = state->Log;
        for (const std::string& call : calls) {
            SCOPED_TRACE(std::string(op.Name) + ": " + call);
            // "write sheet" adds a sheet on each successful pass. Left in place, it would be found
            // the next time, WorkSheets.Add would not be called, and the failure meant for that
            // call would never occur.
            data->Book.Sheets.resize(1);
            state->Log.clear();
            state->FailOn = call;
            grid.Log.clear();
            auto scope = Server();
            // For Quit, the last call, the test asks only that something is thrown and leaves the
            // type open.
            if (call == "App.Quit()") {
                EXPECT_ANY_THROW(op.Op(grid)) << "a failing Quit is reported";
            } else {
                EXPECT_THROW(op.Op(grid), Exception);
            }
            // Holds for a failing Quit as well, since the fake logs the call before it fails.
            ExpectCleanedUp(!op.Running);
            if (std::string(op.Name) == "read") EXPECT_EQ(grid.Log.back(), "all cells changed");
        }
    }
}

}  // namespace
}  // namespace gw::test
