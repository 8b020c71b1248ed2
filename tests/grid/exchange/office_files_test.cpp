// The grid's office exchange on real files through the stand-in servers, each file checked by a
// reader no one here wrote: workbooks by openpyxl, .xls files made by xlwt and read as xlrd reads
// them, documents by python-docx, SQLite files made by Python's sqlite3, and the office suite
// (run once, for the workbook and the document together) converting to CSV and text.
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/files.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/exchange_helpers.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gw::test {
namespace {

// The system's Python, where the Debian packages of the readers go.
std::string Python()
{
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Runs a Python script with the file as sys.argv[1]; what it prints, or "" with a failure noted.
std::string RunPython(const ScratchDir& Dir, const std::string& Script, const std::filesystem::path& File)
{
    const auto script = Dir / "check.py";
    writeBytes(script, Script);
    int code = -1;
    const std::string out = runCommand(Python() + " '" + script.string() + "' '" + File.string() + "'", &code);
    EXPECT_EQ(code, 0) << out;
    return code == 0 ? out : std::string();
}

bool HasModules(const std::string& Modules)
{
    int code = -1;
    runCommand(Python() + " -c 'import " + Modules + "'", &code);
    return code == 0;
}

String U(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

class OfficeFiles : public ::testing::Test {
protected:
    OfficeFiles()
    {
        grid.SetColCount(3);
        grid.SetRowCount(3);
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
    }
    // 2,500 rows of 4 long texts: a sheet of three megabytes, several deflated pieces. Each cell's text is the
    // one LargeCellsScript's cell(r, c) makes.
    void FillLarge()
    {
        std::vector<std::vector<String>> rows(2500, std::vector<String>(4));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < 4; ++c) {
                String text = u"r" + IntToStr(Integer(r)) + u"c" + IntToStr(Integer(c)) + u" <&> caf\u00e9 ";
                for (std::size_t i = 0; i < 200 + (r * 7 + c) % 60; ++i) text += Char(u'a' + (r + c * i) % 26);
                rows[r][c] = text;
            }
        Fill(rows);
    }
    static constexpr const char* LargeCellsScript = R"(import sys
ROWS, COLS = 2500, 4
def cell(r, c):
    tail = ''.join(chr(ord('a') + (r + c * i) % 26) for i in range(200 + (r * 7 + c) % 60))
    return 'r%dc%d <&> caf\u00e9 ' % (r, c) + tail
)";
    // A workbook of that name made by openpyxl's script (the file is sys.argv[1]).
    std::filesystem::path MadeByOpenpyxl(const char* Name, const std::string& Script)
    {
        const auto file = dir / Name;
        RunPython(dir, "import sys, openpyxl\n" + Script, file);
        return file;
    }
    void Fill(const std::vector<std::vector<String>>& Rows)
    {
        grid.SetRowCount(Integer(Rows.size()));
        grid.SetColCount(Integer(Rows[0].size()));
        for (std::size_t r = 0; r < Rows.size(); ++r)
            for (std::size_t c = 0; c < Rows[r].size(); ++c) grid.SetCells(Integer(c), Integer(r), Rows[r][c]);
    }
    THarness h;
    TExtStringGrid grid{nullptr};
    ScratchDir dir{"office_files"};
};

// Texts stay texts (no number guessing), sheets get their names, a second sheet joins the file.
TEST_F(OfficeFiles, TheGridsWorkbooksReadBackInOpenpyxl)
{
    if (!HasModules("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    Fill({{u"Name", u"Code", u"Note"},
          {u"caf\u00e9", u"007", u" padded "},
          {u"=1+1", u"snake_x_case", u"two\r\nlines"},
          {u"lone\rCR", u"\r\n\r", u"end\r"}});
    const auto file = dir / "grid.xlsx";
    grid.SaveToXLS(U(file), true);
    grid.SetCells(0, 0, u"second");
    grid.SaveToXLSSheet(U(file), u"Extra");
    grid.SaveToXLSSheet(U(file), u"Extra");  // the named sheet is found again, not added twice
    const std::string out = RunPython(dir, R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(wb.sheetnames)
for ws in wb.worksheets:
    print(ws.title, ws.dimensions)
    for row in ws.iter_rows():
        print([(c.value, c.data_type) for c in row])
)",
                                      file);
    // A line break is the sheet's line feed, a CR alone too.
    EXPECT_EQ(out, "['Sheet1', 'Extra']\n"
                   "Sheet1 A1:C4\n"
                   "[('Name', 's'), ('Code', 's'), ('Note', 's')]\n"
                   "[('caf\xc3\xa9', 's'), ('007', 's'), (' padded ', 's')]\n"
                   "[('=1+1', 's'), ('snake_x_case', 's'), ('two\\nlines', 's')]\n"
                   "[('lone\\nCR', 's'), ('\\n\\n', 's'), ('end\\n', 's')]\n"
                   "Extra A1:C4\n"
                   "[('second', 's'), ('Code', 's'), ('Note', 's')]\n"
                   "[('caf\xc3\xa9', 's'), ('007', 's'), (' padded ', 's')]\n"
                   "[('=1+1', 's'), ('snake_x_case', 's'), ('two\\nlines', 's')]\n"
                   "[('lone\\nCR', 's'), ('\\n\\n', 's'), ('end\\n', 's')]\n");
}

// A sheet holds the shown columns: read back into the grid that hides a column, each goes to its
// own column and the hidden one keeps its cells, a single cell as a range, and a hidden last
// column past the sheet's columns too where the grid's fixed column is left out of the sheet.
TEST_F(OfficeFiles, AWorkbookReadsBackIntoTheShownColumns)
{
    const struct {
        Integer Cols, Rows, Hidden, Fixed;
    } cases[] = {{4, 2, 1, 0}, {2, 1, 0, 0}, {4, 2, 3, 1}, {3, 1, 2, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Cols << " columns, " << k.Hidden << " hidden, " << k.Fixed << " fixed");
        grid.SetColCount(k.Cols);
        grid.SetRowCount(k.Rows);
        grid.SetFixedCols(k.Fixed);
        grid.SaveFixedCells = k.Fixed == 0;
        for (Integer c = 0; c < k.Cols; ++c)
            for (Integer r = 0; r < k.Rows; ++r) grid.SetGridCell(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
        grid.HideColumn(k.Hidden);
        const auto file = dir / ("shown" + std::to_string(k.Cols) + ".xlsx");
        grid.SaveToXLS(U(file), true);
        grid.LoadFromXLS(U(file));
        EXPECT_EQ(grid.ColCount(), k.Cols - 1);
        EXPECT_EQ(grid.NumHiddenColumns(), 1);
        for (Integer c = 0; c < k.Cols; ++c)
            for (Integer r = 0; r < k.Rows; ++r)
                EXPECT_EQ(StringToUtf8(grid.GetGridCell(c, r)), "r" + std::to_string(r) + "c" + std::to_string(c));
        EXPECT_EQ(grid.FixedCols(), k.Fixed);
        grid.UnHideColumnsAll();
        grid.SetFixedCols(0);
    }
}

// A large sheet is deflated in pieces on several threads while its rows are written: openpyxl
// reads every cell back, escapes and text past each piece's end included.
TEST_F(OfficeFiles, ALargeWorkbookReadsBackInOpenpyxl)
{
    if (!HasModules("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    FillLarge();
    const auto file = dir / "large.xlsx";
    grid.SaveToXLS(U(file), true);
    const std::string out = RunPython(dir, LargeCellsScript + std::string(R"(import openpyxl
ws = openpyxl.load_workbook(sys.argv[1], read_only=True).active
got = [[c for c in row] for row in ws.iter_rows(values_only=True)]
want = [[cell(r, c) for c in range(COLS)] for r in range(ROWS)]
print(ws.calculate_dimension(), got == want)
)"),
                                      file);
    EXPECT_EQ(out, "A1:D2500 True\n");
}

// A workbook another program wrote: two sheets, every kind of value, an error, empty cells and a
// used range from C3; read into the grid, then written into, keeping the rest of the file.
TEST_F(OfficeFiles, AnOpenpyxlWorkbookIsReadAndWrittenIntoKeepingTheRest)
{
    if (!HasModules("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    const auto file = dir / "made.xlsx";
    RunPython(dir, R"(import sys, datetime, openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Data'
ws['C3'] = 'text'; ws['D3'] = 42; ws['E3'] = 2.5
ws['C4'] = True; ws['D4'] = datetime.date(2024, 2, 29); ws['E4'] = '#DIV/0!'
ws['E4'].data_type = 'e'
ws['C5'] = None; ws['E5'] = 'end'
ws['H9'] = 'keep me'; ws['H9'].font = Font(bold=True)
other = wb.create_sheet('Other')
other['A1'] = 'other sheet'
wb.active = 0
wb.save(sys.argv[1])
)",
              file);
    const auto names = grid.GetXLSSheets(U(file));
    EXPECT_EQ(names->Text(), u"Data\r\nOther\r\n");

    grid.SetCells(2, 1, u"former");
    grid.LoadFromXLSSheet(U(file), u"Data");
    EXPECT_EQ(grid.ColCount(), 6) << "C3:H9";
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.Cells(0, 0), u"text");
    EXPECT_EQ(grid.Cells(1, 0), u"42");
    EXPECT_EQ(grid.Cells(2, 0), u"2.5");
    EXPECT_EQ(grid.Cells(0, 1), u"True");
    EXPECT_EQ(grid.Cells(1, 1), DateTimeToStr(EncodeDate(2024, 2, 29))) << "a date by its number format";
    EXPECT_EQ(grid.Cells(2, 1), u"") << "an error value keeps no text the grid had before";
    EXPECT_EQ(grid.Cells(0, 2), u"");
    EXPECT_EQ(grid.Cells(2, 2), u"end");
    EXPECT_EQ(grid.Cells(5, 6), u"keep me");

    Fill({{u"a", u"1"}, {u"b", u"2"}});
    grid.SaveToXLSSheet(U(file), u"Data");
    const std::string out = RunPython(dir, R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(wb.sheetnames)
ws = wb['Data']
print(ws['A1'].value, ws['B1'].value, ws['B1'].data_type, ws['A2'].value, ws['B2'].value)
print(ws['C3'].value, ws['D3'].value, ws['E4'].value)
print(ws['H9'].value, ws['H9'].font.b)
print(wb['Other']['A1'].value)
)",
                                      file);
    EXPECT_EQ(out, "['Data', 'Other']\na 1 s b 2\ntext 42 #DIV/0!\nkeep me True\nother sheet\n");
}

// A sheet the grid adds to another program's workbook is the active one and the only tab
// selected: the tab that workbook had selected stayed so beside it, and the application opens
// such tabs grouped, so that what is typed into one sheet goes into the other too.
TEST_F(OfficeFiles, ASheetAddedToAWorkbookIsItsOnlySelectedTab)
{
    if (!HasModules("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    const auto file = MadeByOpenpyxl("selected.xlsx", R"(wb = openpyxl.Workbook()
wb.active.title = 'First'
wb.active['A1'] = 'first'
wb.active.sheet_view.tabSelected = True
wb.create_sheet('Second')['A1'] = 'second'
wb.save(sys.argv[1])
)");
    Fill({{u"added"}});
    grid.SaveToXLSSheet(U(file), u"Added");
    const std::string out = RunPython(dir, R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(wb.active.title, [(ws.title, bool(ws.sheet_view.tabSelected), ws['A1'].value) for ws in wb])
)",
                                      file);
    EXPECT_EQ(out, "Added [('First', False, 'first'), ('Second', False, 'second'), ('Added', False, 'added')]\n");
}

// A chart sheet is a sheet but no worksheet, as openpyxl and the application count them: the
// worksheets listed leave it out, and reading it (named, or as the active sheet) or writing into
// it fails with the grid and the file as they were. It was listed, and read as an empty sheet
// over the grid's cells.
TEST_F(OfficeFiles, AChartSheetIsNoWorksheet)
{
    if (!HasModules("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    const auto file = MadeByOpenpyxl("chart.xlsx", R"(from openpyxl.chart import BarChart, Reference
wb = openpyxl.Workbook()
data = wb.active
data.title = 'Data'
for i in range(1, 4): data.append([i, i * i])
chart = BarChart()
chart.add_data(Reference(data, min_col=2, min_row=1, max_row=3))
wb.create_chartsheet('Chart').add_chart(chart)
wb.create_sheet('Notes')['A1'] = 'note'
wb.active = 1
wb.save(sys.argv[1])
)");
    EXPECT_EQ(grid.GetXLSSheets(U(file))->Text(), u"Data\r\nNotes\r\n");
    const std::string before = readBytes(file);
    for (const String& sheet : {String(), String(u"Chart")}) {
        grid.SetCells(0, 0, u"kept");
        EXPECT_THROW(grid.LoadFromXLSSheet(U(file), sheet), Exception) << StringToUtf8(sheet);
        EXPECT_EQ(grid.Cells(0, 0), u"kept") << StringToUtf8(sheet);
    }
    EXPECT_THROW(grid.SaveToXLSSheet(U(file), u"Chart"), Exception);
    EXPECT_TRUE(readBytes(file) == before);
    grid.LoadFromXLSSheet(U(file), u"Notes");
    EXPECT_EQ(grid.Cells(0, 0), u"note");
    grid.LoadFromXLSSheet(U(file), u"Data");
    EXPECT_EQ(grid.Cells(1, 2), u"9") << "the sheets are found by name among all of them";
}

// A text of whitespace alone is that whitespace in the files of other programs: a cell of one
// space reads as one, and so does the run of one space between two words of a document, which
// adding a table to the document kept as it was.
TEST_F(OfficeFiles, WhitespaceAloneInAnotherProgramsFilesIsKept)
{
    if (!HasModules("openpyxl, docx")) GTEST_SKIP() << "python3-openpyxl or python3-docx is missing";
    const auto book = dir / "spaces.xlsx";
    RunPython(dir, R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws['A1'] = ' '; ws['B1'] = 'x'; ws['A2'] = '\t'; ws['B2'] = '  '
wb.save(sys.argv[1])
)",
              book);
    grid.LoadFromXLS(U(book));
    ASSERT_EQ(grid.ColCount(), 2);
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 0), u" ");
    EXPECT_EQ(grid.Cells(1, 0), u"x");
    EXPECT_EQ(grid.Cells(0, 1), u"\t");
    EXPECT_EQ(grid.Cells(1, 1), u"  ");

    const auto document = dir / "words.docx";
    RunPython(dir, R"(import sys, docx
d = docx.Document()
p = d.add_paragraph()
p.add_run('Hello').bold = True
p.add_run(' ')
p.add_run('World')
d.save(sys.argv[1])
)",
              document);
    Fill({{u" ", u"cell"}});
    grid.AppendToDoc(U(document), String());
    const std::string out = RunPython(dir, R"(import sys, docx
d = docx.Document(sys.argv[1])
print([p.text for p in d.paragraphs if p.text], [c.text for c in d.tables[0].rows[0].cells])
)",
                                      document);
    EXPECT_EQ(out, "['Hello World'] [' ', 'cell']\n");
}

// Dates kept as text of the date type (openpyxl's ISO dates) read as the dates they are: such a
// workbook was refused whole as holding numbers that could not be read.
TEST_F(OfficeFiles, IsoDatesOfAnOpenpyxlWorkbookReadAsDates)
{
    if (!HasModules("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    const auto file = dir / "iso.xlsx";
    RunPython(dir, R"(import sys, datetime, openpyxl
wb = openpyxl.Workbook(iso_dates=True)
ws = wb.active
ws['A1'] = datetime.datetime(2024, 5, 6, 7, 8, 9); ws['B1'] = datetime.date(2020, 2, 29); ws['C1'] = 'text'
wb.save(sys.argv[1])
)",
              file);
    grid.LoadFromXLS(U(file));
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0), DateTimeToStr(EncodeDate(2024, 5, 6) + EncodeTime(7, 8, 9, 0)));
    EXPECT_EQ(grid.Cells(1, 0), DateTimeToStr(EncodeDate(2020, 2, 29)));
    EXPECT_EQ(grid.Cells(2, 0), u"text");
}

// An .xls file is read as xlrd reads it; the stand-in never writes one.
TEST_F(OfficeFiles, XlsWorkbooksAreReadAsXlrdReadsThem)
{
    if (!HasModules("xlwt, xlrd")) GTEST_SKIP() << "python3-xlwt or python3-xlrd is missing";
    const auto file = dir / "old.xls";
    const std::string expected = RunPython(dir, R"(import sys, xlwt, xlrd
wb = xlwt.Workbook()
first = wb.add_sheet('First')
second = wb.add_sheet('Second')
first.write(0, 0, 'name'); first.write(0, 1, 'value')
first.write(1, 0, 'caf\u00e9'); first.write(1, 1, 3)
first.write(2, 0, 'half'); first.write(2, 1, 0.5)
second.write(3, 2, 'deep')
wb.save(sys.argv[1])
book = xlrd.open_workbook(sys.argv[1])
for s in book.sheets():
    print(s.name, s.nrows, s.ncols)
    for r in range(s.nrows):
        print('|'.join(('%g' % c.value) if c.ctype == xlrd.XL_CELL_NUMBER else str(c.value) for c in s.row(r)))
)",
                                           file);
    const auto names = grid.GetXLSSheets(U(file));
    std::string got;
    for (Integer i = 0; i < names->Count(); ++i) {
        grid.SetColCount(1);
        grid.SetRowCount(1);
        grid.SetCells(0, 0, u"");
        grid.LoadFromXLSSheet(U(file), names->Strings(i));
        // xlrd counts from A1; the grid's block starts at the first used cell.
        got += StringToUtf8(names->Strings(i)) + " " + std::to_string(grid.RowCount()) + " " + std::to_string(grid.ColCount()) + "\n";
        for (Integer r = 0; r < grid.RowCount(); ++r) {
            std::string line;
            for (Integer c = 0; c < grid.ColCount(); ++c) line += (c ? "|" : "") + StringToUtf8(grid.Cells(c, r));
            got += line + "\n";
        }
    }
    EXPECT_EQ(got, "First 3 2\nname|value\ncaf\xc3\xa9|3\nhalf|0.5\nSecond 1 1\ndeep\n");
    EXPECT_NE(expected.find("First 3 2\nname|value\ncaf\xc3\xa9|3\nhalf|0.5\n"), std::string::npos) << expected;
    try {
        grid.SaveToXLS(U(dir / "new.xls"), true);
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), u"Cannot save workbook " + U(dir / "new.xls"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "new.xls"));
}

// Boolean and error cells of an .xls file read as the application answers them: a Boolean as its
// text, an error as no text. They read as the numbers 1 and 0, an error as 1.
TEST_F(OfficeFiles, XlsBooleansAndErrorsAreNoNumbers)
{
    if (!HasModules("xlwt, xlrd")) GTEST_SKIP() << "python3-xlwt or python3-xlrd is missing";
    const auto file = dir / "logical.xls";
    const std::string expected = RunPython(dir, R"(import sys, xlwt, xlrd
wb = xlwt.Workbook()
first = wb.add_sheet('First')
second = wb.add_sheet('Second')
first.write(0, 0, True); first.write(0, 1, False); first.write(0, 2, 1)
first.row(1).set_cell_error(0, '#DIV/0!'); first.row(1).set_cell_error(1, 0x2A); first.write(1, 2, 'x')
second.write(0, 0, 0); second.row(0).set_cell_error(1, '#NULL!')
wb.save(sys.argv[1])
for s in xlrd.open_workbook(sys.argv[1]).sheets():
    print('|'.join(str(c.ctype) for r in range(s.nrows) for c in s.row(r)))
)",
                                           file);
    EXPECT_EQ(expected, "4|4|2|5|5|1\n2|5\n") << "xlrd's kinds: Boolean 4, error 5, number 2, text 1";
    std::string got;
    for (const char16_t* sheet : {u"First", u"Second"}) {
        grid.LoadFromXLSSheet(U(file), sheet);
        for (Integer r = 0; r < grid.RowCount(); ++r)
            for (Integer c = 0; c < grid.ColCount(); ++c)
                got += StringToUtf8(grid.Cells(c, r)) + (c + 1 < grid.ColCount() ? "|" : "\n");
    }
    EXPECT_EQ(got, "True|False|1\n||x\n0|\n");
}

// Texts and alignments of the table, and where it lands: at the start, after a bookmark, at the end.
TEST_F(OfficeFiles, TheGridsDocumentsReadBackInPythonDocx)
{
    if (!HasModules("docx")) GTEST_SKIP() << "python3-docx is missing";
    Fill({{u"left", u"right", u"centre"}, {u"a & b", u"<2>", u"caf\u00e9"}});
    grid.SetAlignments(1, 0, taRightJustify);
    grid.SetAlignments(1, 1, taRightJustify);
    grid.SetAlignments(2, 0, taCenter);
    grid.SetAlignments(2, 1, taCenter);
    const auto file = dir / "grid.docx";
    grid.SaveToDOC(U(file), true);
    std::string out = RunPython(dir, R"(import sys, docx
d = docx.Document(sys.argv[1])
print(len(d.tables), [len(t.rows) for t in d.tables], [len(t.columns) for t in d.tables])
for row in d.tables[0].rows:
    print([(c.text, str(c.paragraphs[0].alignment)) for c in row.cells])
)",
                                file);
    EXPECT_EQ(out, "1 [2] [3]\n"
                   "[('left', 'None'), ('right', 'RIGHT (2)'), ('centre', 'CENTER (1)')]\n"
                   "[('a & b', 'None'), ('<2>', 'RIGHT (2)'), ('caf\xc3\xa9', 'CENTER (1)')]\n");

    const auto marked = dir / "marked.docx";
    RunPython(dir, R"(import sys, docx
from docx.oxml.ns import qn
from docx.oxml import OxmlElement
d = docx.Document()
d.add_paragraph('before')
p = d.add_paragraph('with the mark')
start = OxmlElement('w:bookmarkStart'); start.set(qn('w:id'), '0'); start.set(qn('w:name'), 'Here')
end = OxmlElement('w:bookmarkEnd'); end.set(qn('w:id'), '0')
p._p.insert(0, start); p._p.append(end)
d.add_paragraph('after')
d.save(sys.argv[1])
)",
              marked);
    Fill({{u"in"}});
    grid.AppendToDoc(U(marked), u"Here");
    Fill({{u"at end"}});
    grid.AppendToDoc(U(marked), u"Nowhere");
    // python-docx has no bookmarks: the body's order is read from document.xml itself.
    out = RunPython(dir, R"(import sys, zipfile, xml.dom.minidom as m
W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'
body = m.parseString(zipfile.ZipFile(sys.argv[1]).read('word/document.xml')).getElementsByTagNameNS(W, 'body')[0]
for e in body.childNodes:
    if e.localName in ('p', 'tbl'):
        text = ''.join(t.firstChild.data for t in e.getElementsByTagNameNS(W, 't') if t.firstChild)
        print(e.localName, text)
)",
                      marked);
    EXPECT_NE(out.find("p with the mark\ntbl in\np after\n"), std::string::npos) << out;
    EXPECT_NE(out.find("tbl at end\n"), std::string::npos) << out;
    EXPECT_LT(out.find("p after\n"), out.find("tbl at end\n")) << out;
    EXPECT_LT(out.find("p before\n"), out.find("p with the mark\n")) << "the rest of the document stays";

    try {
        grid.SaveToDOC(U(dir / "old.doc"), true);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(u".doc"), String::npos);
    }
}

// A cell's vertical tab and form feed are the document's line and page breaks (python-docx reads
// each as a line feed), and a table appended at a bookmark right before another table stays a
// table of its own, an empty paragraph between them.
TEST_F(OfficeFiles, BreaksInCellsAndTablesSideBySideReadBackInPythonDocx)
{
    if (!HasModules("docx")) GTEST_SKIP() << "python3-docx is missing";
    const auto marked = dir / "marked.docx";
    RunPython(dir, R"(import sys, docx
from docx.oxml.ns import qn
from docx.oxml import OxmlElement
d = docx.Document()
p = d.add_paragraph('mark')
start = OxmlElement('w:bookmarkStart'); start.set(qn('w:id'), '0'); start.set(qn('w:name'), 'Here')
end = OxmlElement('w:bookmarkEnd'); end.set(qn('w:id'), '0')
p._p.insert(0, start); p._p.append(end)
d.add_table(rows=1, cols=1).cell(0, 0).text = 'old'
d.save(sys.argv[1])
)",
              marked);
    Fill({{u"a\vb", u"c\fd"}});
    grid.AppendToDoc(U(marked), u"Here");
    const std::string out = RunPython(dir, R"(import sys, docx
d = docx.Document(sys.argv[1])
print([c.text for t in d.tables for row in t.rows for c in row.cells])
print(''.join({'p': 'p', 'tbl': 'T'}.get(e.tag.split('}')[1], '') for e in d.element.body))
)",
                                      marked);
    EXPECT_NE(out.find("['a\\nb', 'c\\nd', 'old']"), std::string::npos) << out;
    EXPECT_NE(out.find("pTpT"), std::string::npos) << out;
}

// Each shown column's cells keep their own alignment in the document's table, a column the grid
// hides before them lending them neither its text nor its alignment: numbers right, texts left.
TEST_F(OfficeFiles, ADocumentsTableAlignsEachShownColumnAsItsOwn)
{
    if (!HasModules("docx")) GTEST_SKIP() << "python3-docx is missing";
    Fill({{u"name", u"hidden", u"42"}, {u"x", u"7", u"text"}, {u"y", u"", u"centred"}});
    grid.AutoNumAlign = true;
    grid.SetAlignments(2, 2, taCenter);
    grid.HideColumn(1);
    const auto file = dir / "shown.docx";
    grid.SaveToDOC(U(file), true);
    const std::string out = RunPython(dir, R"(import sys, docx
for row in docx.Document(sys.argv[1]).tables[0].rows:
    print([(c.text, str(c.paragraphs[0].alignment)) for c in row.cells])
)",
                                      file);
    EXPECT_EQ(out, "[('name', 'None'), ('42', 'RIGHT (2)')]\n"
                   "[('x', 'None'), ('text', 'None')]\n"
                   "[('y', 'None'), ('centred', 'CENTER (1)')]\n");
}

// A merged cell is one cell of the sheet and of the document's table: its text stands once, in its
// first cell, and the cells it covers are empty, as on the screen.
TEST_F(OfficeFiles, AMergedCellsTextStandsOnceInWorkbooksAndDocuments)
{
    if (!HasModules("openpyxl, docx")) GTEST_SKIP() << "python3-openpyxl or python3-docx is missing";
    Fill({{u"big", u"", u"x"}, {u"", u"", u"y"}, {u"a", u"b", u"c"}});
    grid.MergeCells(0, 0, 2, 2);
    const auto book = dir / "merged.xlsx";
    grid.SaveToXLS(U(book), true);
    std::string out = RunPython(dir, R"(import sys, openpyxl
for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows():
    print([c.value or '' for c in row])
)",
                                book);
    EXPECT_EQ(out, "['big', '', 'x']\n['', '', 'y']\n['a', 'b', 'c']\n");
    const auto document = dir / "merged.docx";
    grid.SaveToDOC(U(document), true);
    out = RunPython(dir, R"(import sys, docx
for row in docx.Document(sys.argv[1]).tables[0].rows:
    print([c.text for c in row.cells])
)",
                    document);
    EXPECT_EQ(out, "['big', '', 'x']\n['', '', 'y']\n['a', 'b', 'c']\n");
}

// A worksheet cell holds at most 32,767 characters: a longer text is refused with the cell named,
// before anything is saved, rather than written into a file the spreadsheet calls damaged; a text
// of that length is saved whole.
TEST_F(OfficeFiles, ATextTooLongForAWorksheetCellIsRefusedByItsCell)
{
    if (!HasModules("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    Fill({{u"a", u"b"}, {u"c", String(32767, u'w')}});
    const auto fits = dir / "fits.xlsx";
    grid.SaveToXLS(U(fits), true);
    const std::string out = RunPython(dir, R"(import sys, openpyxl
print(len(openpyxl.load_workbook(sys.argv[1]).active['B2'].value))
)",
                                      fits);
    EXPECT_EQ(out, "32767\n");

    // A line break counts as the sheet keeps it, one line feed.
    grid.SetCells(1, 1, String(32766, u'w') + u"\r\n");
    grid.SaveToXLS(U(dir / "break.xlsx"), true);
    EXPECT_TRUE(std::filesystem::exists(dir / "break.xlsx"));

    grid.SetCells(0, 1, String(32768, u'l'));
    const auto tooLong = dir / "long.xlsx";
    try {
        grid.SaveToXLS(U(tooLong), true);
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(StringToUtf8(e.Message()), "Cell A2 holds 32768 characters; a worksheet cell holds at most 32767");
    }
    EXPECT_FALSE(std::filesystem::exists(tooLong));
}

TEST_F(OfficeFiles, SqliteTablesAndQueriesFillTheGrid)
{
    const auto file = dir / "shop.db";
    RunPython(dir, R"(import sys, sqlite3
c = sqlite3.connect(sys.argv[1])
c.execute('CREATE TABLE Orders (Id INTEGER, Item TEXT, Price REAL, Note TEXT)')
c.executemany('INSERT INTO Orders VALUES (?, ?, ?, ?)', [(1, 'caf\u00e9', 2.5, None), (2, 'tea', 1.0, ''), (3, 'cake', 3.25, 'x')])
c.commit()
)",
              file);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRowCount(9);
    grid.LoadFromMDBTable(U(file), u"Orders");
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 4);
    const std::vector<std::vector<String>> expected = {{u"Id", u"Item", u"Price", u"Note"},
                                                       {u"1", u"caf\u00e9", u"2.5", u""},
                                                       {u"2", u"tea", u"1", u""},
                                                       {u"3", u"cake", u"3.25", u"x"}};
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 4; ++c) EXPECT_EQ(grid.Cells(c + 1, r), expected[std::size_t(r)][std::size_t(c)]) << c << "," << r;

    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.LoadFromMDBSQL(U(file), u"SELECT Item, Price * 2 AS Twice FROM Orders WHERE Price > 2 ORDER BY Id");
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 1), u"cake");
    EXPECT_EQ(grid.Cells(1, 1), u"6.5");

    // A file name that would end the connection string's value, or lose its spaces, names that file.
    for (const char* name : {"a;b.db", "{c}.db", " d.db "}) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(file, dir / name);
        grid.LoadFromMDBSQL(U(dir / name), u"SELECT Item FROM Orders WHERE Id = 2");
        EXPECT_EQ(grid.Cells(0, 0), u"tea");
        EXPECT_EQ(grid.RowCount(), 1);
    }

    EXPECT_THROW(grid.LoadFromMDBTable(U(file), u"Missing"), Exception);
    EXPECT_THROW(grid.LoadFromMDBTable(U(dir / "none.db"), u"Orders"), Exception);
    writeBytes(dir / "text.db", "not a database at all, just some text that is long enough");
    EXPECT_THROW(grid.LoadFromMDBTable(U(dir / "text.db"), u"Orders"), Exception);
}

// A query that fails part way - SQLite finds the overflow only when it steps to the second record
// (no ordering, which would compute every record before the first) -
// names its cause and leaves the grid as it was, not the first record above the former rows.
TEST_F(OfficeFiles, AQueryFailingPartWayLeavesTheGridAsItWas)
{
    const auto file = dir / "numbers.db";
    RunPython(dir, R"(import sys, sqlite3
c = sqlite3.connect(sys.argv[1])
c.execute('CREATE TABLE N (Id INTEGER, V INTEGER)')
c.executemany('INSERT INTO N VALUES (?, ?)', [(1, -5), (2, -9223372036854775808), (3, 7)])
c.commit()
)",
              file);
    grid.SetFixedRows(1);
    Fill({{u"Name", u"Code", u"Note"}, {u"a", u"b", u"c"}, {u"d", u"e", u"f"}, {u"g", u"h", u"i"}});
    grid.SetFixedRows(1);
    const std::string before = StoredTexts(grid);
    try {
        grid.LoadFromMDBSQL(U(file), u"SELECT Id, abs(V) AS A FROM N");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(u"overflow"), String::npos) << StringToUtf8(e.Message());
    }
    EXPECT_EQ(StoredTexts(grid), before);
    // The same query over the records it can read fills the grid.
    grid.LoadFromMDBSQL(U(file), u"SELECT Id, abs(V) AS A FROM N WHERE Id <> 2");
    EXPECT_EQ(StoredTexts(grid), "2x3:Id|A/1|5/3|7");
}

// A table's fields fill the shown columns: a column the grid hides keeps its name and its cells.
TEST_F(OfficeFiles, ATableFillsTheShownColumns)
{
    const auto file = dir / "three.db";
    RunPython(dir, R"(import sys, sqlite3
c = sqlite3.connect(sys.argv[1])
c.execute('CREATE TABLE T (A TEXT, B TEXT, C TEXT)')
c.executemany('INSERT INTO T VALUES (?, ?, ?)', [('a1', 'b1', 'c1'), ('a2', 'b2', 'c2')])
c.commit()
)",
              file);
    grid.SetFixedRows(1);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    for (Integer r = 0; r < 4; ++r) grid.SetGridCell(1, r, u"kept" + IntToStr(r));
    grid.HideColumn(1);
    grid.LoadFromMDBTable(U(file), u"T");
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.NumHiddenColumns(), 1);
    const Integer shown[] = {0, 2, 3};  // the real columns of the shown ones
    for (Integer c = 0; c < 3; ++c) {
        const Integer real = shown[c];
        EXPECT_EQ(StringToUtf8(grid.Cells(real, 0) + u"/" + grid.Cells(real, 1) + u"/" + grid.Cells(real, 2)),
                  std::string(1, char('A' + c)) + "/" + char('a' + c) + "1/" + char('a' + c) + "2");
    }
    EXPECT_EQ(StringToUtf8(grid.GetGridCell(1, 0) + grid.GetGridCell(1, 1) + grid.GetGridCell(1, 2)), "kept0kept1kept2");
}

// The office suite is started once for the program: the workbook to CSV, the document to text.
TEST_F(OfficeFiles, TheOfficeSuiteConvertsTheGridsFiles)
{
    if (!std::filesystem::exists("/usr/bin/soffice")) GTEST_SKIP() << "the office suite is missing";
    FillLarge();
    grid.SaveToXLS(U(dir / "large.xlsx"), true);
    Fill({{u"Name", u"Code"}, {u"caf\u00e9", u"007"}, {u"a,b", u"two"}});
    grid.SaveToXLS(U(dir / "grid.xlsx"), true);
    grid.SaveToDOC(U(dir / "grid.docx"), true);
    const std::string profile = "file://" + (dir / "profile").string();
    const std::string office = "/usr/bin/soffice -env:UserInstallation=" + profile + " --headless --norestore --convert-to ";
    const std::string outdir = " --outdir '" + dir.path().string() + "' ";
    int code = -1;
    const std::string out = runCommand("cd '" + dir.path().string() + "' && " + office +
                                           "csv:\"Text - txt - csv (StarCalc)\":44,34,76" + outdir +
                                           "grid.xlsx large.xlsx && " + office +
                                           "txt:Text" + outdir + "grid.docx",
                                       &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(readBytes(dir / "grid.csv"), "Name,Code\ncaf\xc3\xa9,007\n\"a,b\",two\n");
    // The large workbook's cells as Python's csv module writes them (the office suite quotes no
    // field without a comma, a quote or a line break).
    const std::string csv = RunPython(dir, LargeCellsScript + std::string(R"(
want = ''.join(','.join(cell(r, c) for c in range(COLS)) + '\n' for r in range(ROWS))
print(open(sys.argv[1], encoding='utf-8').read() == want)
)"),
                                      dir / "large.csv");
    EXPECT_EQ(csv, "True\n");
    const std::string text = readBytes(dir / "grid.txt");
    for (const char* cell : {"Name", "Code", "caf\xc3\xa9", "007", "a,b", "two"}) EXPECT_NE(text.find(cell), std::string::npos) << cell;
}

}  // namespace
}  // namespace gw::test
