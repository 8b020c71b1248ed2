// The string grid's flat XML: the file as written (a golden file), the declared encodings with
// their references, texts that go round through the file and through xmllint and Python's
// minidom, refusals before anything is written, and the reading of a table of document shapes.
#include "grid/exchange/xml_dom.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/exchange_helpers.h"
#include "tests/grid/exchange/recording_grid.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class GridXml : public ::testing::Test {
protected:
    GridXml()
    {
        g.SetColCount(4);
        g.SetRowCount(3);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
    }
    String File(const std::string& Leaf) { return Utf8ToString((dir / Leaf).string()); }
    void Fill(const std::vector<std::vector<String>>& Rows)
    {
        g.SetRowCount(Integer(Rows.size()));
        for (size_t r = 0; r < Rows.size(); ++r)
            for (size_t c = 0; c < Rows[r].size(); ++c) g.SetCellsEx(Integer(c), Integer(r), Rows[r][c]);
    }

    THarness h;
    ScratchDir dir{"grid_xml"};
    TRecordingGrid g{nullptr};
};

// Python's minidom reading of a flat file: records "|", fields "name=hex;" (the UTF-8 of the text),
// written as UTF-8 whatever the locale.
std::string MinidomFields(const std::filesystem::path& File)
{
    return pythonDom(File, "sys.stdout.buffer.write(('|'.join(';'.join(f.tagName + '=' + ''.join(n.data for n in "
                           "f.childNodes).encode('utf-8', 'surrogatepass').hex() for f in r.childNodes if f.nodeType == 1) "
                           "for r in d.documentElement.childNodes if r.nodeType == 1) + '\\n').encode('utf-8'))");
}

std::string Hex(const String& Text)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : StringToUtf8(Text)) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool XmllintAccepts(const std::filesystem::path& File)
{
    int rc = -1;
    runCommand("xmllint --noout '" + File.string() + "'", &rc);
    return rc == 0;
}

TEST_F(GridXml, TheFileIsWrittenAsTheGoldenFileHasIt)
{
    // Fixed cells saved: the field names run over the save range from FIELD2 on where the
    // description ends; an empty cell is left out or quoted; mark-up characters and the
    // ampersand's own form; a CR as a reference; a character Latin-1 lacks as a reference.
    g.SetColCount(3);
    Fill({{u"id", u"name", u"note"}, {u"1", u"A&B<C>", u""}, {u"2", u"\"q\" \u00e9 \u20ac", u"l1\r\nl2"}});
    TStringList names;
    names.Add(u"Id");
    names.Add(u"Name");
    g.SaveToXML(File("golden.xml"), u"list", u"record", &names, true);
    EXPECT_EQ(readBytes(dir / "golden.xml"), readBytes(fixture("grid_golden.xml")));
    EXPECT_TRUE(XmllintAccepts(dir / "golden.xml"));
    EXPECT_EQ(g.Log, (std::vector<std::string>{"export 0 0", "export 5 0", "export 5 1", "export 5 2", "export 2 -1"}));
}

TEST_F(GridXml, FieldsAreLeftOutOrQuotedByTheEmptyCellSwitches)
{
    const struct {
        const char* Name;
        bool Export, Quote;
        const char* Fields;  // minidom's reading of the one record
        const char* Back;  // the row as read back
    } cases[] = {
        {"empty cells left out: each field goes back to the column its name gives", false, true, "FIELD0=61;FIELD2=63",
         "a||c"},
        {"quoted", true, true, "FIELD0=61;FIELD1=2222;FIELD2=63", "a||c"},
        {"written empty", true, false, "FIELD0=61;FIELD1=;FIELD2=63", "a||c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(1);
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.QuoteEmptyCells = c.Quote;
        grid.SetCellsEx(0, 0, u"a");
        grid.SetCellsEx(2, 0, u"c");
        const String file = File(std::string(c.Name) + ".xml");
        grid.SaveToXML(file, u"l", u"r", nullptr, c.Export);
        EXPECT_EQ(MinidomFields(dir / (std::string(c.Name) + ".xml")), std::string(c.Fields) + "\n");
        TExtStringGrid back(nullptr);
        back.SetFixedRows(0);
        back.SetFixedCols(0);
        back.SaveFixedCells = false;
        back.QuoteEmptyCells = c.Quote;
        back.LoadFromXML(file);
        EXPECT_EQ(ShownTexts(back), c.Back);
    }
}

// A row whose cells are all empty is a record without fields when empty cells are left out: read
// back, it is an empty row again, over whatever the grid held there.
TEST_F(GridXml, ARowOfEmptyCellsReadsBackEmpty)
{
    TExtStringGrid grid(nullptr);
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetCellsEx(0, 0, u"a");
    grid.SetCellsEx(0, 2, u"b");
    grid.SetCellsEx(1, 2, u"c");
    const String file = File("empty_row.xml");
    grid.SaveToXML(file, u"l", u"r", nullptr, false);
    EXPECT_EQ(MinidomFields(dir / "empty_row.xml"), "FIELD0=61||FIELD0=62;FIELD1=63\n");
    TExtStringGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    back.SetColCount(2);
    back.SetRowCount(3);
    back.SetCellsEx(0, 1, u"old");
    back.LoadFromXML(file);
    EXPECT_EQ(ShownTexts(back), "a|/|/b|c");
}

// A flat file's record is the whole row: read into a grid holding other texts, a cell whose field
// was left out (empty cells not written), or that a shorter record does not reach, is empty, as it
// was when written - the grid's former text there was in no file. The fixed column the read starts
// after, a hidden column (its cells not saved) and the fixed right column keep their cells.
TEST_F(GridXml, ACellTheRecordLeavesOutReadsBackEmptyOverTheGridsFormerText)
{
    const struct {
        const char* Name;
        bool ExportEmptyCells;
        const char* File;  // the records, when not the grid's own
        const char* Back;  // the data columns of the rows read
        Integer Rows = 3;
    } cases[] = {
        {"empty cells left out", false, nullptr, "a||c/||/x|y|"},
        {"empty cells written", true, nullptr, "a||c/||/x|y|"},
        {"records of other lengths", false, "<l><r><F>1</F></r><r><F>2</F><G>3</G><H>4</H></r><r/></l>",
         "1||/2|3|4/||"},
        {"no record at all", false, "<l/>", "||", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const String file = File("left_out.xml");
        if (c.File) {
            writeBytes(dir / "left_out.xml", c.File);
        } else {
            TExtStringGrid saved(nullptr);
            saved.SetFixedRows(0);
            saved.SetFixedCols(0);
            saved.SetColCount(3);
            saved.SetRowCount(3);
            saved.SetCellsEx(0, 0, u"a");
            saved.SetCellsEx(2, 0, u"c");
            saved.SetCellsEx(0, 2, u"x");
            saved.SetCellsEx(1, 2, u"y");
            saved.SaveToXML(file, u"l", u"r", nullptr, c.ExportEmptyCells);
        }
        // Columns: fixed, data, hidden, data, data, fixed right.
        TExtStringGrid back(nullptr);
        back.SetFixedRows(0);
        back.SetFixedCols(1);
        back.SetColCount(6);
        back.SetRowCount(5);
        back.SetFixedRightCols(1);
        back.SaveFixedCells = false;
        for (Integer col = 0; col < 6; ++col)
            for (Integer r = 0; r < 5; ++r) back.SetCellsEx(col, r, u"old");
        back.HideColumn(2);
        back.LoadFromXML(file);
        std::string data;
        for (Integer r = 0; r < c.Rows; ++r) {
            data += r > 0 ? "/" : "";
            for (Integer col : {1, 3, 4}) data += (col > 1 ? "|" : "") + StringToUtf8(back.GetGridCell(col, r));
        }
        EXPECT_EQ(data, c.Back);
        EXPECT_EQ(back.RowCount(), c.Rows);
        for (Integer r = 0; r < c.Rows; ++r)
            for (Integer col : {0, 2, back.TotalColCount() - 1})
                EXPECT_EQ(back.GetGridCell(col, r), u"old") << "column " << col << ", row " << r;
    }
}

// Every record of a flat file is a row: empty rows at the grid's end, written as records without
// fields when empty cells are left out, read back as rows, above the footer rows as well (counted
// by the cells read, the grid ended at its last row holding a text).
TEST_F(GridXml, EmptyRowsAtTheEndReadBackAsRows)
{
    const struct {
        const char* Name;
        bool ExportEmptyCells;
        Integer Footers;
        const char* Back;
    } cases[] = {
        {"empty cells left out", false, 0, "a|/|/b|c/|/|"},
        {"empty cells written", true, 0, "a|/|/b|c/|/|"},
        {"empty cells left out, a footer row", false, 1, "a|/|/b|c/|/|/f|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.SetColCount(2);
        grid.SetRowCount(5 + c.Footers);
        grid.SaveFixedCells = c.Footers == 0;
        grid.SetCellsEx(0, 0, u"a");
        grid.SetCellsEx(0, 2, u"b");
        grid.SetCellsEx(1, 2, u"c");
        if (c.Footers > 0) grid.SetCellsEx(0, 5, u"f");
        grid.SetFixedFooters(c.Footers);
        const String file = File("empty_end.xml");
        grid.SaveToXML(file, u"l", u"r", nullptr, c.ExportEmptyCells);
        grid.LoadFromXML(file);
        EXPECT_EQ(ShownTexts(grid), c.Back);
    }
}

// A cell a merge covers goes as an empty cell: with empty cells written, the fields after a
// merged cell keep their places and read back into their own columns.
TEST_F(GridXml, ACellAMergeCoversKeepsTheFieldsAfterItInTheirColumns)
{
    const struct {
        bool Export;
        const char* Fields;
        const char* Back;
    } cases[] = {
        {true, "FIELD0=61;FIELD1=62;FIELD2=2222;FIELD3=64", "a|b||d/e|f|g|h"},
        {false, "FIELD0=61;FIELD1=62;FIELD3=64", "a|b||d/e|f|g|h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Export);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(4);
        grid.SetRowCount(2);
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        for (Integer k = 0; k < 8; ++k) grid.SetCellsEx(k % 4, k / 4, String(1, Char(u'a' + k)));
        grid.MergeCells(1, 0, 2, 1);
        const String file = File(c.Export ? "merged_all.xml" : "merged.xml");
        grid.SaveToXML(file, u"l", u"r", nullptr, c.Export);
        EXPECT_EQ(MinidomFields(dir / (c.Export ? "merged_all.xml" : "merged.xml")).substr(0, std::strlen(c.Fields)),
                  c.Fields);
        TExtStringGrid back(nullptr);
        back.SetFixedRows(0);
        back.SetFixedCols(0);
        back.LoadFromXML(file);
        EXPECT_EQ(ShownTexts(back), c.Back);
    }
}

// A merge whose base cell the file leaves out (in a hidden column, or among fixed cells not saved)
// shows on the screen from its first shown cell with the base's text: so does it in the file, from
// its first field there, or the text is lost. With hidden columns saved the base goes itself.
TEST_F(GridXml, AMergeWhoseBaseTheFileLeavesOutStartsAtItsFirstField)
{
    // Fields as minidom reads them, each "FIELD" name by its number alone.
    const struct {
        const char* Name;
        Integer FixedRows, FixedCols;
        bool SaveFixedCells, SaveHiddenCells, HideFirst;
        TGridRect Merge;  // first cell, then the spans
        const char* Fields;
    } cases[] = {
        {"base in a hidden column", 0, 0, true, false, true, {0, 0, 3, 1}, "0=61;2=64|0=66;1=67;2=68"},
        {"hidden column saved", 0, 0, true, true, true, {0, 0, 3, 1}, "0=61;3=64|0=65;1=66;2=67;3=68"},
        {"base in a fixed row", 1, 0, false, false, false, {1, 0, 2, 2}, "0=65;1=62;3=68"},
        {"base in a fixed column", 0, 1, false, false, false, {0, 0, 3, 1}, "0=61;2=64|0=66;1=67;2=68"},
        {"base written", 0, 0, true, false, false, {1, 0, 2, 2}, "0=61;1=62;3=64|0=65;3=68"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(4);
        grid.SetRowCount(2);
        grid.SetFixedRows(c.FixedRows);
        grid.SetFixedCols(c.FixedCols);
        for (Integer k = 0; k < 8; ++k) grid.SetGridCell(k % 4, k / 4, String(1, Char(u'a' + k)));
        grid.MergeCells(c.Merge.Left, c.Merge.Top, c.Merge.Right, c.Merge.Bottom);
        if (c.HideFirst) grid.HideColumn(0);
        grid.SaveFixedCells = c.SaveFixedCells;
        grid.SaveHiddenCells = c.SaveHiddenCells;
        grid.SaveToXML(File("base.xml"), u"l", u"r", nullptr, false);
        std::string fields = MinidomFields(dir / "base.xml");
        for (size_t at; (at = fields.find("FIELD")) != std::string::npos;) fields.erase(at, 5);
        EXPECT_EQ(fields, std::string(c.Fields) + "\n");
    }
}

// With hidden columns saved, a file read back into the grid that hides them fills every column
// of the store, and the hidden ones count among the columns it names: none is added at a load.
TEST_F(GridXml, HiddenColumnsSavedReadBackIntoTheirOwnColumns)
{
    TExtStringGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(2);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    for (Integer k = 0; k < 8; ++k) grid.SetGridCell(k % 4, k / 4, String(1, Char(u'a' + k)));
    grid.HideColumn(1);
    grid.SaveHiddenCells = true;
    const String file = File("hidden.xml");
    grid.SaveToXML(file, u"l", u"r", nullptr, true);
    EXPECT_EQ(MinidomFields(dir / "hidden.xml"),
              "FIELD0=61;FIELD1=62;FIELD2=63;FIELD3=64|FIELD0=65;FIELD1=66;FIELD2=67;FIELD3=68\n");
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        grid.Clear();
        grid.LoadFromXML(file);
        EXPECT_EQ(grid.ColCount(), 3);
        EXPECT_EQ(grid.NumHiddenColumns(), 1);
        EXPECT_EQ(StoredTexts(grid), "3x2:a|b|c|d/e|f|g|h");
    }
}

TEST_F(GridXml, TextsGoRoundUnderEveryWrittenEncoding)
{
    // What the file cannot carry is stated: C0 control characters but tab, LF and CR are left
    // out; a CR survives as a reference (a bare one would come back as LF).
    // The ampersand's stored form is "$amp;", which outside readers see as it stands; a typed
    // mark keeps its dollar as "$#36;". Two double quotes typed are not the empty cell's mark.
    const struct {
        String Cell, Read, Back;
    } texts[] = {
        {u"A&B<C>", u"A$amp;B<C>", u"A&B<C>"},
        {u"&gt; and $amp; as typed", u"$amp;gt; and $#36;amp; as typed", u"&gt; and $amp; as typed"},
        {u"$#36; $5 $$amp;$", u"$#36;#36; $5 $$#36;amp;$", u"$#36; $5 $$amp;$"},
        {u"\"\"", u"&quot;\"", u"\"\""},
        {u"\"", u"\"", u"\""},
        {u"\u20ac \u201ccurly\u201d \u00e9\u00ff", u"\u20ac \u201ccurly\u201d \u00e9\u00ff", u"\u20ac \u201ccurly\u201d \u00e9\u00ff"},
        {u"\u6f22\u5b57 \U0001F600", u"\u6f22\u5b57 \U0001F600", u"\u6f22\u5b57 \U0001F600"},
        {u"l1\r\nl2\nl3", u"l1\r\nl2\nl3", u"l1\r\nl2\nl3"},
        {u"cr\ronly", u"cr\ronly", u"cr\ronly"},
        {u"tab\tbell\u0007esc\u001b.", u"tab\tbell" u"esc.", u"tab\tbell" u"esc."},
        {u"'single' \"double\"", u"'single' \"double\"", u"'single' \"double\""},
    };
    const size_t count = std::size(texts);
    for (const char* encoding : {"ISO-8859-1", "UTF-8", "utf-8", "iso-8859-1"}) {
        SCOPED_TRACE(encoding);
        TExtStringGrid out(nullptr);
        out.SetColCount(2);
        out.SetRowCount(Integer(count));
        out.SetFixedRows(0);
        out.SetFixedCols(0);
        out.XMLEncoding = Utf8ToString(encoding);
        // A field name in letters of the encoding: it goes as characters, not as references. A
        // second field keeps each record from being one leaf.
        TStringList names;
        names.Add(SameText(out.XMLEncoding, u"UTF-8") ? u"\u6f22\u5b57" : u"Caf\u00e9");
        names.Add(u"end");
        std::string expected;
        for (size_t i = 0; i < count; ++i) {
            out.SetCellsEx(0, Integer(i), texts[i].Cell);
            out.SetCellsEx(1, Integer(i), u"z");
            expected += (i ? "|" : "") + StringToUtf8(names.Strings(0)) + "=" + Hex(texts[i].Read) + ";end=7a";
        }
        const std::string leaf = std::string("round_") + encoding + ".xml";
        out.SaveToXML(File(leaf), u"rows", u"row", &names, true);
        const std::string bytes = readBytes(dir / leaf);
        if (SameText(out.XMLEncoding, u"ISO-8859-1"))
            EXPECT_EQ(bytes.find_first_of("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f"
                                          "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f"),
                      std::string::npos)
                << "no C1 byte stands for a CP1252 letter";
        EXPECT_TRUE(XmllintAccepts(dir / leaf));
        EXPECT_EQ(MinidomFields(dir / leaf), expected + "\n");
        // Read back with the field names into the fixed row above the records.
        TExtStringGrid back(nullptr);
        back.SetFixedRows(1);
        back.SetFixedCols(0);
        back.SaveFixedCells = false;
        back.SaveFixedRows = true;
        back.LoadFromXML(File(leaf), false, true);
        ASSERT_EQ(back.RowCount(), Integer(count) + 1);
        EXPECT_EQ(back.GetCellsEx(0, 0), names.Strings(0));
        EXPECT_EQ(back.GetCellsEx(1, 0), u"end");
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(StringToUtf8(back.GetCellsEx(0, Integer(i) + 1)), StringToUtf8(texts[i].Back)) << i;
    }
}

TEST_F(GridXml, AnEncodingOrANameTheFileCannotCarryIsRefusedBeforeTheFileIsMade)
{
    const struct {
        const char* Name;
        const char16_t* Encoding;
        const char16_t* List;
        const char16_t* Field;
        const char* Message;
    } cases[] = {
        {"an encoding the reader does not decode", u"windows-1252", u"l", u"f",
         "XML encoding \"windows-1252\" is not supported (ISO-8859-1 or UTF-8)"},
        {"a list name with a blank", u"UTF-8", u"my list", u"f", "Invalid XML element name \"my list\""},
        {"a field name starting with a digit", u"UTF-8", u"l", u"1st", "Invalid XML element name \"1st\""},
        {"a name Latin-1 cannot write", u"ISO-8859-1", u"l", u"\u6f22", "Invalid XML element name \"\u6f22\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        g.XMLEncoding = c.Encoding;
        TStringList names;
        names.Add(c.Field);
        const String file = File("refused.xml");
        try {
            g.SaveToXML(file, c.List, u"r", &names, true);
            ADD_FAILURE() << "no error";
        } catch (const EExtGridError& e) {
            EXPECT_EQ(StringToUtf8(e.Message()), c.Message);
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "refused.xml"));
    }
    // A name in a script of its own is fine where the encoding holds it.
    g.XMLEncoding = u"UTF-8";
    TStringList names;
    names.Add(u"\u6f22");
    g.SaveToXML(File("cjk.xml"), u"l", u"r", &names, true);
    EXPECT_TRUE(XmllintAccepts(dir / "cjk.xml"));
}

TEST_F(GridXml, ProgressRunsOverTheSaveRangeToOneHundred)
{
    // Rows 1 to 4 below the fixed row: a share of the range, not of the row number (which would
    // pass 100).
    g.SaveFixedCells = false;
    g.SetRowCount(5);
    std::vector<int> told;
    g.OnFileProgress = [&told](TObject*, int16_t Progress) { told.push_back(Progress); };
    g.SaveToXML(File("progress.xml"), u"l", u"r", nullptr, false);
    EXPECT_EQ(told, (std::vector<int>{0, 33, 67, 100}));
}

TEST_F(GridXml, AFileThatCannotBeMadeIsReportedByName)
{
    const String file = File("missing/folder/x.xml");
    try {
        g.SaveToXML(file, u"l", u"r", nullptr, false);
        ADD_FAILURE() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), u"Cannot Create file " + file);
    }
}

TEST_F(GridXml, DocumentShapesSpreadOverTheGrid)
{
    // From column SaveStartCol (1 here, one fixed column); "|" cells, "/" rows from row 0.
    const struct {
        const char* Name;
        const char* Xml;
        bool LevelToRow, LoadFieldDescr, SaveFixedRows;
        const char* Cells;
    } cases[] = {
        {"records of three fields, one row each below the fixed row",
         "<l><r><a>1</a><b>2</b><c>3</c></r><r><a>4</a><b>5</b><c>6</c></r></l>", false, false, false,
         "|||/|1|2|3/|4|5|6"},
        {"field names into row 0 (fixed rows saved)", "<l><r><a>1</a><b>2</b></r><r><a>4</a><b>5</b></r></l>", false,
         true, true, "|a|b/|1|2/|4|5"},
        {"no names without saved fixed rows", "<l><r><a>1</a><b>2</b></r></l>", false, true, false, "||/|1|2"},
        {"saved fixed rows without names: the records from row 0", "<l><r><a>1</a><b>2</b></r></l>", false, false, true,
         "|1|2"},
        {"indented, with comments and a processing instruction between the fields",
         "<l>\n  <r>\n    <!-- c -->\n    <a>1</a>\n    <?pi x?>\n    <b> 2 </b>\n  </r>\n</l>", false, false, false,
         "||/|1| 2 "},
        {"a record with one field is one leaf: the record's text", "<l><r><a>x</a></r><r><a>y</a><b>z</b></r></l>",
         false, false, false, "||/|x|/|y|z"},
        {"attributes unescaped once, their names into row 0",
         "<l><r id=\"1\" v=\"A$amp;B&amp;lt;\"/><r id=\"2\" v=\"&quot;\"/></l>", false, true, true,
         "|id|v/|1|A&B</|2|\""},
        {"attribute names go where row 0 is empty, the first record's values over them",
         "<l><r id=\"1\"/><r id=\"2\"/></l>", false, false, true, "|1/|2"},
        {"an empty element empties its cell", "<l><r><a/><b>2</b></r></l>", false, false, false, "||/||2"},
        {"an indented record without fields holds no text: its first cell is emptied",
         "<l>\n  <r>\n  </r>\n  <r>\n    <a>1</a>\n  </r>\n  <r>\n    <a>\n  </a>\n    <b>x</b>\n  </r>\n</l>", false,
         false, false, "||/||/|1|/|\n  |x"},
        {"levels to rows: each element's attributes a row further down and a level further in",
         "<l><r n=\"a\"><s v=\"1\"/><s v=\"2\"/></r></l>", true, false, false, "||||/|a|||/||1||/||||2"},
        {"levels to rows: a record without attributes starts its rows at the first row",
         "<l><r><s>1</s><s>2</s></r><r><s>3</s><s>4</s></r></l>", true, false, false, "||/|1|2/|3|4"},
        {"levels to rows: a first leaf without attributes stays on the first row", "<items><item>a</item></items>",
         true, false, false, "|/|a"},
        {"levels to rows: each record below the rows of the one before, its attributes over no field",
         "<l><r a=\"1\" b=\"2\"><x>3</x><y>4</y></r><r a=\"5\" b=\"6\"><x>7</x><y>8</y></r></l>", true, false, false,
         "|||/|1|2|/||3|4/|5|6|/||7|8"},
        {"levels to rows: leaves one a row", "<items><item>a</item><item>b</item><item>c</item></items>", true, false,
         false, "|/|a/|b/|c"},
        {"levels to rows: a record after a nested one starts below its rows",
         "<l><r><s><a>1</a><b>2</b></s><s><a>3</a><b>4</b></s></r><r k=\"5\"/><r><a>6</a><b>7</b></r></l>", true, false,
         false, "||/||/|1|2/|3|4/|5|/||/|6|7"},
        {"text beside elements is a child without children: it only empties its cell", "<l><r>t<a>1</a></r></l>", false,
         false, false, "||/||1"},
        {"quoted empty text reads as empty", "<l><r><a>\"\"</a><b>x</b></r></l>", false, false, false, "||/||x"},
        {"a field's text never carries over from the field before",
         "<l><r><a>long text</a><b><i/></b><c>x<!-- c --></c></r></l>", false, false, false, "|||/|long text||x"},
        {"fields named as the grid names them go to their columns, wherever they stand",
         "<l><r><FIELD2>c</FIELD2><FIELD0>a</FIELD0></r><r><FIELD1>b</FIELD1></r><r><FIELD10>x</FIELD10><FIELD01>y</"
         "FIELD01></r></l>",
         false, false, false, "||||||||||||/|a||c|||||||||/||b||||||||||/|||||||||||x|y"},
        {"a record of one field named as the grid names its fields: the column takes the field's name",
         "<l><r><FIELD0>a</FIELD0></r><r><FIELD0>b</FIELD0><FIELD1>c</FIELD1></r></l>", false, true, true,
         "|FIELD0|FIELD1/|a|/|b|c"},
        {"a leaf's text joins its descendants' text; an empty element beyond the grid widens nothing",
         "<l><r><a><i>y<j>w</j></i></a><b/></r></l>", false, false, false, "|/|yw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid grid(nullptr);
        grid.SetColCount(2);
        grid.SetRowCount(2);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SaveFixedCells = false;
        grid.SaveFixedRows = c.SaveFixedRows;
        writeBytes(dir / "shape.xml", c.Xml);
        grid.LoadFromXML(File("shape.xml"), c.LevelToRow, c.LoadFieldDescr);
        EXPECT_EQ(ShownTexts(grid), c.Cells);
    }
}

// A file saved without the fixed rows holds only the data rows: read back, into the grid it came
// from or into a smaller one holding other rows, the grid's footer rows stay its last rows, texts
// and calculation with them, below the rows read. Cut off by the count, fixed footers were lost
// and the last rows read took their places; the floating footer's row took the last read row's.
TEST_F(GridXml, TheFooterRowsStayBelowTheRowsRead)
{
    struct TCase {
        const char* Name;
        Integer Footers;  // 0: the floating footer's row
        Integer TargetRows;  // 0: read into the grid that was saved
        bool SaveFixedCells;
    };
    const TCase cases[] = {
        {"one footer", 1, 0, false},
        {"two footers", 2, 0, false},
        {"floating footer", 0, 0, false},
        {"two footers, into a smaller grid", 2, 4, false},
        {"floating footer, into a smaller grid", 0, 3, false},
        {"two footers, saved with the fixed cells", 2, 0, true},
        // The file holds the footer's row: the records take the rows whatever the grid had, the
        // footer's calculation staying with its last row. Grown or cut while reading, the grid
        // moved the record in the floating footer's row to its end and lost the one there.
        {"floating footer, saved with the fixed cells, into a smaller grid", 0, 3, true},
        {"floating footer, saved with the fixed cells, into a larger grid", 0, 8, true},
    };
    const auto make = [](TExtStringGrid& G, Integer Rows, Integer Footers, const String& Mark) {
        G.SetColCount(3);
        G.SetRowCount(Rows);
        G.SetFixedRows(1);
        for (Integer r = 0; r < Rows; ++r) G.SetGridCell(1, r, Mark + IntToStr(r));
        G.SetGridCell(2, Rows - 1, Mark + u"total");
        G.GetCellProperties(2, Rows - 1)->CalcType = acCOUNT;
        G.FloatingFooter()->EnableCalculation = false;  // the footer's text stays as it is
        if (Footers == 0)
            G.FloatingFooter()->SetVisible(true);
        else
            G.SetFixedFooters(Footers);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid source(nullptr);
        make(source, 6, c.Footers, u"r");
        source.SaveFixedCells = c.SaveFixedCells;
        source.SaveToXML(File("footers.xml"), u"list", u"record", nullptr, true);
        TExtStringGrid other(nullptr);
        if (c.TargetRows > 0) make(other, c.TargetRows, c.Footers, u"t");
        TExtStringGrid& target = c.TargetRows > 0 ? other : source;
        target.SaveFixedCells = c.SaveFixedCells;
        // The footers the target had, which the load keeps; its header row it keeps too.
        std::string want = "3x6:";
        for (Integer r = 0; r < 6; ++r) {
            const Integer below = 6 - r;  // the rows from this one to the last
            const Integer footers = std::max(c.Footers, Integer(1));
            const bool footer = below <= footers, kept = !c.SaveFixedCells && c.TargetRows > 0 && (r == 0 || footer);
            const Integer at = footer && kept ? target.RowCount() - below : r;
            const std::string mark = kept ? "t" : "r";
            want += (r > 0 ? "/" : "") + std::string("|") + mark + std::to_string(at) + "|" +
                (below == 1 ? mark + "total" : "");
        }
        target.LoadFromXML(File("footers.xml"));
        EXPECT_EQ(StoredTexts(target), want);
        const TCellProperties* props = target.GetGridObject(2, target.RowCount() - 1);
        EXPECT_TRUE(props && props->CalcType == acCOUNT) << "the footer's calculation stays with its row";
    }
}

TEST_F(GridXml, TheReadFailsWithTheMessageOfItsCause)
{
    writeBytes(dir / "bad.xml", "<l>\n<r>\n<a>1</b>\n</r>\n</l>\n");
    const struct {
        const char* Name;
        std::string File;
        bool NoDocumentObject;
        std::string Message;
    } cases[] = {
        {"no file", "none.xml", false, "XML file not found"},
        {"no document object", "bad.xml", true, "XMLDOM server component not found"},
        {"a parse error, with its line", "bad.xml", false, "XMLDOM Parsing error 14 on line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDomFactory before;
        if (c.NoDocumentObject) before = SetXmlDomFactory([] { return std::unique_ptr<TXmlDomDocument>(); });
        g.SetCellsEx(1, 1, u"kept");
        g.Log.clear();
        try {
            g.LoadFromXML(File(c.File));
            ADD_FAILURE() << "no error";
        } catch (const EExtGridError&) {
            ADD_FAILURE() << "not a plain exception";
        } catch (const Exception& e) {
            EXPECT_EQ(StringToUtf8(e.Message()), c.Message);
        }
        if (c.NoDocumentObject) SetXmlDomFactory(before);
        EXPECT_EQ(g.GetCellsEx(1, 1), u"kept");
    }
}

// Windows programs save their XML as windows-1252: such a file reads as xmllint and Python read
// it, whatever the letter case of the name and the quotes around it, and a fault in it is still
// reported on its own line.
TEST_F(GridXml, AFileDeclaredWindows1252ReadsAsItsLetters)
{
    const String euroCafe = u"\u20ac caf\u00e9 \u201cq\u201d";
    const struct {
        const char* Name;
        std::string Declaration;
    } cases[] = {
        {"double quotes", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"},
        {"single quotes, other case, blanks", "<?xml version='1.0' encoding = 'Windows-1252' standalone='yes'?>"},
        {"the short name", "<?xml version=\"1.0\" encoding=\"cp1252\"?>"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        const auto file = dir / ("ansi" + std::to_string(i) + ".xml");
        writeBytes(file, cases[i].Declaration + "\r\n<l>\r\n<r><a>\x80 caf\xe9 \x93q\x94</a><b>x</b></r>\r\n</l>\r\n");
        EXPECT_TRUE(XmllintAccepts(file));
        if (i == 0)
            EXPECT_EQ(MinidomFields(file), "a=" + Hex(euroCafe) + ";b=" + Hex(u"x") + "\n")
                << "Python reads the same letters";
        TExtStringGrid grid(nullptr);
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.LoadFromXML(Utf8ToString(file.string()));
        EXPECT_EQ(StringToUtf8(grid.GetCellsEx(0, 0)), StringToUtf8(euroCafe));
        EXPECT_EQ(grid.GetCellsEx(1, 0), u"x");
    }
    writeBytes(dir / "bad1252.xml",
               "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<l>\n<r><a>\xe9</b></r>\n</l>\n");
    try {
        g.LoadFromXML(File("bad1252.xml"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(StringToUtf8(e.Message()), "XMLDOM Parsing error 14 on line 3");
    }
}

// A handler of loaded cells may change the grid's counts, also for a cell an empty element
// empties: every cell loaded after it still lies inside the grid as it then stands.
TEST_F(GridXml, ACellIsLoadedInsideTheGridAfterAHandlerChangedItsCounts)
{
    TExtStringGrid grid(nullptr);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SaveFixedCells = false;
    grid.SetColCount(3);
    grid.SetRowCount(1);
    std::vector<std::string> outside;
    grid.OnLoadCell = [&](TObject*, Integer ACol, Integer ARow, String& Value) {
        if (ACol >= grid.ColCount() || ARow >= grid.RowCount()) outside.push_back(StringToUtf8(Value));
        if (Value.empty()) {
            grid.SetColCount(1);
            grid.SetRowCount(1);
        }
    };
    writeBytes(dir / "shrink.xml", "<l><r><a/><b>y</b><c>z</c></r></l>");
    grid.LoadFromXML(File("shrink.xml"));
    EXPECT_EQ(outside, std::vector<std::string>{});
    EXPECT_EQ(ShownTexts(grid), "|y|z");
}

TEST_F(GridXml, CellsReadBeforeAnErrorStayAndTheGridIsToldOnce)
{
    TRecordingGrid grid(nullptr);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SaveFixedCells = false;
    grid.OnLoadCell = [](TObject*, Integer, Integer, String& Value) {
        if (Value == u"stop") throw Exception(u"refused");
    };
    writeBytes(dir / "stop.xml", "<l><r><a>1</a><b>2</b></r><r><a>stop</a><b>4</b></r></l>");
    EXPECT_THROW(grid.LoadFromXML(File("stop.xml")), Exception);
    EXPECT_EQ(grid.GetCellsEx(0, 0), u"1");
    EXPECT_EQ(grid.GetCellsEx(1, 0), u"2");
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Log, std::vector<std::string>{"all cells changed"});
}

}  // namespace
}  // namespace gw::test
