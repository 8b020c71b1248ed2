// The string grid's spreadsheet exchange through the spreadsheet application's automation:
// worksheet names, reading a sheet's used range, writing the save range into a sheet.
#include "grid/exchange/merged_export_cell.h"
#include "grid/exchange/office_address.h"
#include "grid/exchange/office_session.h"
#include "grid/foundation/csv_utils.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "platform/automation/automation_object.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"

namespace gw {

namespace {

const Char* const SpreadsheetId = u"excel.application";
const Char* const SpreadsheetNotFound = u"Excel OLE server not found";
// The most UTF-16 units a worksheet cell's text may hold.
constexpr Integer MaxSheetCellLength = 32767;

// The server objects an operation holds; all of them go when it ends, the application last.
struct TSheetRefs {
    TVariant App, Books, Book, Sheets, Sheet, Range, Values;
    void Release()
    {
        for (TVariant* v : {&Values, &Range, &Sheet, &Sheets, &Book, &Books, &App}) v->Clear();
    }
};

// Quit (only when asked) and release when the scope ends, also by an error.
auto QuitAndRelease(TSheetRefs& Refs, const bool& Quit)
{
    return TScopeExit([&Refs, &Quit] {
        TScopeExit release([&Refs] { Refs.Release(); });
        if (Quit) Refs.App.Get(u"Quit");
    });
}

// The last sheet of the workbook named exactly Name, or an empty value.
TVariant SheetNamed(const TVariant& Book, const String& Name)
{
    TVariant found;
    const int64_t count = Book.Get(u"Sheets").Get(u"Count").AsInteger();
    for (int64_t i = 1; i <= count; ++i) {
        TVariant sheet = Book.Get(u"Sheets", {i});
        if (sheet.Get(u"Name").AsString() == Name) found = sheet;
    }
    return found;
}

// A cell's text as the sheet keeps it: a sheet breaks its lines at a line feed alone, so the
// grid's CR LF loses its CR; a CR alone, at which the grid breaks a line too, becomes a line feed
// rather than vanishing between the two lines' words.
String SheetCellText(String Text)
{
    CRLFToLF(Text);
    return CRToLF(Text);
}

}  // namespace

std::unique_ptr<TStringList> TExtStringGrid::GetXLSSheets(const String& FileName)
{
    auto names = std::make_unique<TStringList>();
    // The cleanup ends before the list is handed over: a failing Quit then drops the list.
    {
        THourglassCursor hourglass;
        TSheetRefs refs;
        bool attached = false;
        refs.App = OfficeServer(SpreadsheetId, false, attached, SpreadsheetNotFound);
        const bool quit = true;
        auto cleanup = QuitAndRelease(refs, quit);
        refs.Book = refs.App.Get(u"WorkBooks").Get(u"Open", {FileName});
        refs.Sheets = refs.Book.Get(u"WorkSheets");
        const int64_t count = refs.Sheets.Get(u"Count").AsInteger();
        for (int64_t i = 1; i <= count; ++i) names->Add(refs.Sheets.Get(u"item", {i}).Get(u"Name").AsString());
        refs.Book.Set(u"Saved", true);
    }
    return names;
}

void TExtStringGrid::LoadFromXLS(const String& Filename) { LoadXLS(Filename, String()); }

void TExtStringGrid::LoadFromXLSSheet(const String& Filename, const String& SheetName) { LoadXLS(Filename, SheetName); }

void TExtStringGrid::LoadXLS(const String& Filename, const String& SheetName)
{
    // Declared first, so that they run last: after the quit, the release and the cursor.
    bool started = false;
    TScopeExit notify([this, &started] {
        if (!started) return;
        NotifyCellsChanged(TGridRect{.Left = 0, .Top = 0, .Right = ColCount(), .Bottom = RowCount()});
        AllCellsChanged();
    });
    THourglassCursor hourglass;
    TSheetRefs refs;
    bool attached = false;
    refs.App = OfficeServer(SpreadsheetId, false, attached, SpreadsheetNotFound);
    started = true;
    auto cleanup = QuitAndRelease(refs, started);

    refs.Book = refs.App.Get(u"WorkBooks").Get(u"Open", {Filename});
    if (SheetName.empty()) {
        refs.Sheet = refs.Book.Get(u"ActiveSheet");
    } else {
        refs.Sheet = SheetNamed(refs.Book, SheetName);
        if (refs.Sheet.IsEmpty()) throw EExtGridError(u"Excel worksheet " + SheetName + u" not found");
    }
    const TOfficeRange used = ParseOfficeRange(refs.Sheet.Get(u"UsedRange").Get(u"Address").AsString());

    const Integer fc = FixedCols(), fr = FixedRows();
    const Integer colOff = SaveFixedCells || SaveFixedCols ? 0 : fc;
    const Integer rowOff = SaveFixedCells || SaveFixedRows ? 0 : fr;
    // The sheet's values are taken before the grid changes: a workbook the application opens but
    // whose cells it cannot read (a damaged part is read only when its values are asked for) is
    // reported with the grid as it was, not resized around the cells it had before.
    String oneCell;
    const TVariantArray* values = nullptr;
    if (used.SingleCell) {
        try {
            oneCell = refs.Sheet.Get(u"Rows").Get(u"Cells", {used.FirstRow, used.FirstCol}).AsString();
        } catch (const Exception&) {
            throw Exception(u"Incorrect XLS file");
        }
    } else {
        const String address = OfficeRangeAddress(used.FirstCol, used.FirstRow, used.LastCol, used.LastRow);
        refs.Values = refs.Sheet.Get(u"Range", {address}).Get(u"Value");
        values = refs.Values.Array().get();
        // The values the loop below asks for: every cell of the used range, or of the grid's own
        // counts when the range cannot be read.
        const Integer rows = used.Readable() ? used.LastRow - used.FirstRow + 1 : RowCount();
        const Integer cols = used.Readable() ? used.LastCol - used.FirstCol + 1 : ColCount();
        if (!values || values->Rows() < rows || values->Cols() < cols) throw Exception(u"Incorrect XLS file");
    }

    // Each count is set once, the fixed cells the sheet leaves out with it: a count lowered to the
    // sheet's own first would drop a hidden last column (with its cells) that the fixed column
    // then raises it past again.
    const Integer cols = used.Readable() ? used.LastCol - used.FirstCol + 1 : ColCount();
    const Integer rows = used.Readable() ? used.LastRow - used.FirstRow + 1 : RowCount();
    DataReplaced();
    if (used.Readable() || colOff > 0) SetColCount(cols + colOff);
    if (used.Readable() || rowOff > 0) SetRowCount(rows + rowOff);
    if (fc < ColCount()) SetFixedCols(fc);
    if (fr < RowCount()) SetFixedRows(fr);

    if (used.SingleCell) {
        try {
            SetLoadedCell(RealColIndex(colOff), rowOff, oneCell);
        } catch (const Exception&) {
            throw Exception(u"Incorrect XLS file");
        }
    } else {
        try {
            // One variant takes each value in turn: a text goes to the cell without a copy of its own.
            // The sheet's columns are the shown ones, as they were written: each goes to its real
            // column, so that a column the grid hides keeps its cells.
            TVariant v;
            for (Integer r = 1; r <= RowCount() - rowOff; ++r)
                for (Integer c = 1; c <= ColCount() - colOff; ++c) {
                    values->Read(r, c, v);
                    if (v.IsObject()) continue;
                    const Integer col = RealColIndex(colOff + c - 1);
                    // An error value has no text the grid could hold; left alone, the cell would
                    // show the text it had before the load, which is in no sheet.
                    if (v.IsError())
                        SetLoadedCell(col, rowOff + r - 1, String());
                    else if (const String* text = v.Text())
                        SetLoadedCell(col, rowOff + r - 1, *text);
                    else
                        SetLoadedCell(col, rowOff + r - 1, v.AsString());
                }
        } catch (const Exception&) {
            throw Exception(u"Incorrect XLS file");
        }
    }
    refs.Book.Get(u"Close", {Named(u"SaveChanges", false)});
}

void TExtStringGrid::SaveToXLS(const String& Filename, bool CreateNewSheet) { SaveXLS(Filename, String(), CreateNewSheet); }

// Without a sheet name this writes as SaveToXLS into a new workbook, so that a running
// application's workbook is never written by accident.
void TExtStringGrid::SaveToXLSSheet(const String& Filename, const String& SheetName) { SaveXLS(Filename, SheetName, true); }

void TExtStringGrid::SaveXLS(const String& Filename, const String& SheetName, bool CreateNewSheet)
{
    THourglassCursor hourglass;
    TSheetRefs refs;
    bool attached = false;
    refs.App = OfficeServer(SpreadsheetId, true, attached, SpreadsheetNotFound);
    const bool quit = !attached;
    auto cleanup = QuitAndRelease(refs, quit);

    bool saveInPlace = false;
    Integer b = 1;
    if (!SheetName.empty()) {
        refs.Books = refs.App.Get(u"WorkBooks");
        // A workbook that is there but cannot be opened is not replaced by a new one: saving that
        // under its name would throw away every sheet it holds.
        saveInPlace = FileExists(Filename);
        try {
            refs.Book = saveInPlace ? refs.Books.Get(u"Open", {Filename}) : refs.Books.Get(u"Add");
        } catch (const Exception&) {
            throw EExtGridError(u"Cannot open or add a workbook for " + Filename);
        }
        refs.Sheet = SheetNamed(refs.Book, SheetName);
        if (refs.Sheet.IsEmpty()) {
            refs.Sheet = refs.Book.Get(u"WorkSheets").Get(u"Add");
            refs.Sheet.Set(u"Name", SheetName);
        }
    } else if (CreateNewSheet || refs.App.Get(u"WorkBooks").Get(u"Count").AsInteger() == 0) {
        refs.Book = refs.App.Get(u"WorkBooks").Get(u"Add");
        refs.Sheet = refs.Book.Get(u"Sheets", {1});
    } else {
        refs.Book = refs.App.Get(u"ActiveWorkBook");
        refs.Sheet = refs.Book.Get(u"ActiveSheet");
        b = Integer(refs.App.Get(u"ActiveCell").Get(u"Row").AsInteger());
    }

    const Integer sc = SaveStartCol(), sr = SaveStartRow();
    const Integer n = ColCount() - sc, m = RowCount() - sr;
    TVariantArrayBuilder values(m, n);
    ExportNotification(esExportStart, sr);
    for (Integer r = sr; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (Integer c = sc; c < ColCount(); ++c) {
            String text =
                SheetCellText(ExportedCellText(*this, {sc, sr}, c, RealColIndex(c), r, false,
                                               [this](Integer C, Integer R) { return GetExportCellText(C, R); }));
            // A spreadsheet cell holds at most so many characters: a longer one would make a file
            // the spreadsheet application calls damaged. Nothing is saved, and the user is told where.
            if (Integer(text.size()) > MaxSheetCellLength)
                throw EExtGridError(u"Cell " + OfficeColumnName(c - sc + 1) + IntToStr(b + r - sr) + u" holds " +
                                    IntToStr(Integer(text.size())) + u" characters; a worksheet cell holds at most " +
                                    IntToStr(MaxSheetCellLength));
            values.Put(r - sr + 1, c - sc + 1, std::move(text));
        }
    }
    ExportNotification(esExportDone, -1);
    refs.Values = TVariant(values.Make());
    String address = u"A";
    address.append(IntToStr(b)).append(u":").append(OfficeColumnName(n)).append(IntToStr(b + m - 1));
    refs.Range = refs.Sheet.Get(u"Range", {address});
    refs.Range.Set(u"Value", refs.Values);

    // A failed save is reported, after the cleanup, rather than passed over as a success.
    try {
        saveInPlace ? refs.Book.Get(u"Save") : refs.Book.Get(u"SaveAs", {Filename});
    } catch (const Exception&) {
        throw EExtGridError(u"Cannot save workbook " + Filename);
    }
}

}  // namespace gw
