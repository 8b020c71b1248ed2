// The office stand-ins below the grid: sheet texts and their escapes, connection strings, the
// workbook package kept as read apart from what changed, the used range of an empty sheet, the
// running application, and files that are no workbooks, documents or databases.
#include "platform/automation/automation_object.h"
#include "platform/office/cell_reference.h"
#include "platform/office/database_server.h"
#include "platform/office/docx_document.h"
#include "platform/office/spreadsheet_server.h"
#include "platform/office/word_server.h"
#include "platform/office/xlsx_workbook.h"
#include "platform/office/zip_package.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace gw {
namespace {

String U(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

// What openpyxl prints of a workbook: print() of the arguments given, over its active sheet ws;
// nothing when openpyxl is missing. Debian's own Python, which the test setup gives openpyxl
// (another python3 may come first).
std::optional<std::string> OpenpyxlPrints(const std::string& Workbook, const std::string& PrintArgs)
{
    test::ScratchDir dir("openpyxl_reads");
    test::writeBytes(dir / "book.xlsx", Workbook);
    test::writeBytes(dir / "read.py", "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\nprint(" + PrintArgs + ")\n");
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    int code = -1;
    const std::string out =
        test::runCommand(python + " '" + (dir / "read.py").string() + "' '" + (dir / "book.xlsx").string() + "' 2>&1", &code);
    if (out.find("No module named") != std::string::npos) return std::nullopt;
    EXPECT_EQ(code, 0) << out;
    return out;
}

TEST(OfficeSheetTexts, EscapesComeBackAndLiteralEscapesStayLiteral)
{
    const std::u16string cases[] = {u"plain",   u"x_x0041_y", u"tab\tand\nline", std::u16string(u"nul\0end", 7),
                                    u"\x0001\x001f", u"_x",      u"caf\u00e9 \U0001F600", u"\uFFFE"};
    for (const std::u16string& text : cases) {
        SCOPED_TRACE(StringToUtf8(text));
        EXPECT_EQ(UnescapeSheetText(EscapeSheetText(text)), text);
    }
    EXPECT_EQ(EscapeSheetText(u"a\x0001"), "a_x0001_");
    EXPECT_EQ(EscapeSheetText(u"x_x0041_y"), "x_x005F_x0041_y") << "a literal escape keeps its underscore";
    EXPECT_EQ(EscapeSheetText(u"snake_x_case _x12_"), "snake_x_case _x12_") << "nothing else reads as an escape";
    EXPECT_EQ(UnescapeSheetText("_x0041__x0042_"), u"AB");
    EXPECT_EQ(EscapeSheetText(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd") << "an unpaired surrogate";
}

// A sheet string appended as character data in one pass: the escapes of a sheet string and the
// references of markup, each flushed in its place between runs written as they are.
TEST(OfficeSheetTexts, AppendedAsMarkupInOnePass)
{
    const struct {
        std::u16string Text;
        const char* Markup;
        const char* Plain;
    } cases[] = {
        {u"a&b<c>d", "a&amp;b&lt;c&gt;d", "a&b<c>d"},
        {u"&<>", "&amp;&lt;&gt;", "&<>"},
        {u"line\r\nnext\r", "line&#13;\nnext&#13;", "line\r\nnext\r"},
        {u"\x0001x\x001f", "_x0001_x_x001F_", "_x0001_x_x001F_"},
        {u"x_x0041_&", "x_x005F_x0041_&amp;", "x_x005F_x0041_&"},
        {std::u16string{char16_t(0xD800), u'&'}, "\xef\xbf\xbd&amp;", "\xef\xbf\xbd&"},  // an unpaired surrogate
        {u"\U0001F600<\u00e9\uFFFE", "\xf0\x9f\x98\x80&lt;\xc3\xa9_xFFFE_", "\xf0\x9f\x98\x80<\xc3\xa9_xFFFE_"},
        {u"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Markup);
        std::string markup = "pre:", plain = "pre:";
        AppendSheetText(markup, c.Text, true);
        AppendSheetText(plain, c.Text, false);
        EXPECT_EQ(markup, std::string("pre:") + c.Markup);
        EXPECT_EQ(plain, std::string("pre:") + c.Plain);
        EXPECT_EQ(EscapeSheetText(c.Text), c.Plain);
    }
}

TEST(OfficeCellReferences, ReadAndWriteTheWorkbooksForm)
{
    TSheetBlock b;
    ASSERT_TRUE(ParseBlockReference("B2:AB10", b));
    EXPECT_EQ(AbsoluteAddress(b), u"$B$2:$AB$10");
    ASSERT_TRUE(ParseBlockReference("$C$4", b));
    EXPECT_EQ(AbsoluteAddress(b), u"$C$4");
    for (const char* bad : {"", "A0", "4C", "D5:B2", "XFE1", "A1048577", "a1", "A1:"}) EXPECT_FALSE(ParseBlockReference(bad, b)) << bad;
    EXPECT_EQ(ColumnLetters(16384), "XFD");
    EXPECT_EQ(ColumnLetters(703), "AAA");
}

// A formula moved as a copy of it reads: relative parts only, whatever only looks like a reference
// left as it is, and a reference moved off the sheet as #REF!.
TEST(OfficeCellReferences, FormulasMoveTheirRelativeReferences)
{
    const struct {
        const char* Formula;
        Integer Rows, Cols;
        const char* Moved;
    } cases[] = {
        {"A1*2", 1, 0, "A2*2"},
        {"$A$1+A$1+$A1+a1", 2, 3, "$A$1+D$1+$A3+D3"},
        {"SUM(A1:B2)/Sheet2!C3", 1, 1, "SUM(B2:C3)/Sheet2!D4"},
        {"'A1''s sheet'!B2&\"A1\"&\"\"\"\"&A1", 0, 1, "'A1''s sheet'!C2&\"A1\"&\"\"\"\"&B1"},
        {"LOG10(A1)+_xlfn.CONCAT(Z9)", 1, 1, "LOG10(B2)+_xlfn.CONCAT(AA10)"},
        {"SUM(A:A)+SUM($B:C)+SUM(1:3)+SUM($4:5)", 1, 1, "SUM(B:B)+SUM($B:D)+SUM(2:4)+SUM($4:6)"},
        {"Table1[[#This Row],[A1]]*TAX1+ABC+TRUE+1.5E+3", 1, 1, "Table1[[#This Row],[A1]]*TAY2+ABC+TRUE+1.5E+3"},
        {"A1048576+XFD1+#REF!", 1, 1, "#REF!+#REF!+#REF!"},
        {"B2-A1", -1, -1, "A1-#REF!"},
        {"A0+$:A1+A1B", 1, 1, "A0+$:B2+A1B"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShiftFormulaReferences(c.Formula, c.Rows, c.Cols), c.Moved) << c.Formula;
}

// A shared formula's text is held by its first cell alone: writing over that cell left the other
// cells of the formula naming text no longer there (openpyxl read them as "=", the application
// repairs the file and drops them). Each gets its own formula, moved as far as it lies from the
// first; a shared formula whose first cell stays is kept as it was.
TEST(OfficeWorkbooks, WritingOverASharedFormulasFirstCellKeepsTheOthersFormulas)
{
    auto made = TXlsxWorkbook::New();
    TZipPackage package = TZipPackage::Read(made->Save());
    package.Put("xl/worksheets/sheet1.xml",
                R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f t="shared" ref="B1:C3" si="0">A1*2+$A$1+SUM(A1:A2)</f><v>2</v></c>)"
                R"(<c r="C1"><f t="shared" si="0"/><v>3</v></c><c r="E1"><f t="shared" ref="E1:E2" si="1">A1+1</f><v>2</v></c></row>)"
                R"(<row r="2"><c r="B2"><f t="shared" si="0"/><v>4</v></c><c r="E2"><f t="shared" si="1"/><v>3</v></c></row>)"
                R"(<row r="3"><c r="B3"><f t="shared" si="0"/><v>6</v></c><c r="C3"><f t="shared" si="0"/><v>7</v></c></row>)"
                R"(</sheetData></worksheet>)");
    auto book = TXlsxWorkbook::Load(package.Write());
    TVariantArray block(1, 2);
    block.At(1, 1) = TVariant(u"x");
    block.At(1, 2) = TVariant(u"y");
    book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, block, [](bool) { return 0; });
    const std::string xml = book->Sheet(0).Xml();
    for (const char* kept : {R"(<c r="C1"><f>B1*2+$A$1+SUM(B1:B2)</f><v>3</v></c>)", R"(<c r="B2"><f>A2*2+$A$1+SUM(A2:A3)</f><v>4</v></c>)",
                             R"(<c r="C3"><f>B3*2+$A$1+SUM(B3:B4)</f><v>7</v></c>)", R"(<f t="shared" ref="E1:E2" si="1">A1+1</f>)",
                             R"(<c r="E2"><f t="shared" si="1"/><v>3</v></c>)"})
        EXPECT_NE(xml.find(kept), std::string::npos) << kept << "\n" << xml;
    EXPECT_EQ(xml.find(R"(si="0")"), std::string::npos) << xml;

    const auto out = OpenpyxlPrints(book->Save(), "[ws[a].value for a in ('B1', 'C1', 'B2', 'B3', 'C3', 'E2')]");
    if (!out) GTEST_SKIP() << "python3-openpyxl is missing";
    EXPECT_EQ(*out, "['y', '=B1*2+$A$1+SUM(B1:B2)', '=A2*2+$A$1+SUM(A2:A3)', '=A3*2+$A$1+SUM(A3:A4)', "
                   "'=B3*2+$A$1+SUM(B3:B4)', '=A2+1']\n");
}

TEST(OfficeConnectionStrings, NameTheDatabaseFile)
{
    const struct {
        const char16_t* Text;
        const char16_t* File;
    } cases[] = {
        {u"Driver={Microsoft Access Driver (*.mdb)};DBQ=/data/shop.db", u"/data/shop.db"},
        {u"Driver={Microsoft Access Driver (*.mdb)};dbq={/data/a;b.db};ReadOnly=1", u"/data/a;b.db"},
        {u"DBQ=/x.db;Driver={any}", u"/x.db"},
        {u" DBQ =/spaced key.db", u"/spaced key.db"},
        // In braces a doubled '}' is one; the single one after it closes the value.
        {u"DBQ={/a}}b;c.db};Driver={any}", u"/a}b;c.db"},
        {u"DBQ={/open.db", u"/open.db"},
        {u"Driver={Microsoft Access Driver (*.mdb)}", u""},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConnectionFileName(c.Text), c.File) << StringToUtf8(c.Text);
}

// A sheet written into keeps every other part byte for byte; a new sheet joins the workbook part,
// its relationships and the content types; a stale calculation chain goes.
TEST(OfficeWorkbooks, OnlyWhatChangesIsRewritten)
{
    auto book = TXlsxWorkbook::New();
    TVariantArray one(1, 1);
    one.At(1, 1) = TVariant(u"x");
    book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, one, [](bool) { return 0; });
    TZipPackage package = TZipPackage::Read(book->Save());
    package.Put("xl/calcChain.xml", R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)");
    package.Put("docProps/custom.xml", "<custom>kept \x01 as it was</custom>");
    std::string rels = package.Find("xl/_rels/workbook.xml.rels")->Bytes;
    rels.insert(rels.find("</Relationships>"),
                R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)");
    package.Put("xl/_rels/workbook.xml.rels", rels);

    auto opened = TXlsxWorkbook::Load(package.Write());
    const Integer added = opened->AddSheet();
    opened->SetSheetName(added, u"Added");
    opened->Sheet(added).WriteBlock(TSheetCell{.Row = 2, .Col = 2}, one, [](bool) { return 0; });
    const TZipPackage saved = TZipPackage::Read(opened->Save());
    EXPECT_EQ(saved.Find("docProps/custom.xml")->Bytes, "<custom>kept \x01 as it was</custom>");
    EXPECT_EQ(saved.Find("xl/worksheets/sheet1.xml")->Bytes, package.Find("xl/worksheets/sheet1.xml")->Bytes);
    EXPECT_EQ(saved.Find("xl/calcChain.xml"), nullptr);
    EXPECT_EQ(saved.Find("xl/_rels/workbook.xml.rels")->Bytes.find("calcChain"), std::string::npos);
    EXPECT_NE(saved.Find("[Content_Types].xml")->Bytes.find(R"(PartName="/xl/worksheets/sheet2.xml")"), std::string::npos);
    EXPECT_NE(saved.Find("xl/_rels/workbook.xml.rels")->Bytes.find(R"(Target="worksheets/sheet2.xml")"), std::string::npos);
    EXPECT_NE(saved.Find("xl/workbook.xml")->Bytes.find(R"(name="Added")"), std::string::npos);
    const auto again = TXlsxWorkbook::Load(TZipPackage(saved).Write());
    ASSERT_EQ(again->SheetCount(), 2);
    EXPECT_EQ(again->Sheet(1).Value(TSheetCell{.Row = 2, .Col = 2}, again->ReadContext()).AsString(), u"x");
    EXPECT_THROW(again->SetSheetName(1, u"sheet1"), EOleError) << "names are unique without letter case";
    EXPECT_THROW(again->SetSheetName(1, u"a/b"), EOleError);
    // The name is an attribute of the workbook part: a character XML cannot hold would make the
    // whole workbook unreadable, and a NUL would cut the name short.
    for (const String& bad : {String(u"unit\x001f"), String(u"bell\x0007"), String(u"nul\0x", 5), String(u"\xFFFF")})
        EXPECT_THROW(again->SetSheetName(1, bad), EOleError) << StringToUtf8(bad);
    EXPECT_EQ(again->SheetName(1), u"Added");
}

// A workbook may count its dates from 1904 (its workbook part says date1904): serial 0 is
// 1 January 1904, not 30 December 1899. Its dates read four years and a day early; they read as the
// days they are, and a date written into such a workbook is counted from 1904 as well, read from its
// rows' text and from a tree alike.
TEST(OfficeWorkbooks, DatesOfAWorkbookCountedFrom1904AreTheirDays)
{
    const TDateTime from1904 = 1462;  // 1904-01-01
    auto made = TXlsxWorkbook::New();
    TVariantArray dates(1, 2);
    dates.At(1, 1) = TVariant(TVarDate{45000});
    dates.At(1, 2) = TVariant(TVarDate{45000.25});
    made->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, dates, [&made](bool WithTime) { return made->DateStyle(WithTime); });
    TZipPackage package = TZipPackage::Read(made->Save());
    std::string workbook = package.Find("xl/workbook.xml")->Bytes;
    workbook.insert(workbook.find("<bookViews>"), R"(<workbookPr date1904="1"/>)");
    package.Put("xl/workbook.xml", workbook);

    auto book = TXlsxWorkbook::Load(package.Write());
    const auto value = [&](TXlsxWorkbook& Book, Integer Col) {
        const TVariant v = Book.Sheet(0).Value(TSheetCell{.Row = 1, .Col = Col}, Book.ReadContext());
        EXPECT_EQ(v.VarType(), TVarType::varDate);
        return v.AsDouble();
    };
    EXPECT_EQ(value(*book, 1), 45000 + from1904);
    EXPECT_EQ(value(*book, 2), 45000.25 + from1904);
    TVariantArray block(1, 2);
    book->Sheet(0).ReadBlock(TSheetBlock{.First = {.Row = 1, .Col = 1}, .Last = {.Row = 1, .Col = 2}}, block, book->ReadContext());
    EXPECT_EQ(block.At(1, 2).AsDouble(), 45000.25 + from1904);

    // Written into it, in a new row and over a cell it held.
    TVariantArray written(2, 1);
    written.At(1, 1) = TVariant(TVarDate{46000.5});
    written.At(2, 1) = TVariant(TVarDate{2000});
    book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, written, [&book](bool WithTime) { return book->DateStyle(WithTime); });
    EXPECT_NE(book->Sheet(0).Xml().find("<v>44538.5</v>"), std::string::npos) << book->Sheet(0).Xml();
    auto again = TXlsxWorkbook::Load(book->Save());
    EXPECT_EQ(value(*again, 1), 46000.5);
    EXPECT_EQ(again->Sheet(0).Value(TSheetCell{.Row = 2, .Col = 1}, again->ReadContext()).AsDouble(), 2000);
    EXPECT_EQ(value(*again, 2), 45000.25 + from1904);

    // openpyxl reads the same days from the file written.
    const auto out = OpenpyxlPrints(book->Save(), "ws['A1'].value, ws['B1'].value, ws['A2'].value, sep='|'");
    if (!out) GTEST_SKIP() << "python3-openpyxl is missing";
    EXPECT_EQ(*out, "2025-12-09 12:00:00|2027-03-16 06:00:00|1905-06-22 00:00:00\n");
}

// Another program's style sheet may hold no cell formats. The date format was added as the first
// and only one, so that every unstyled cell (format 0) read as a date, and at the sheet's end, past
// the parts the schema puts after it, and outside a prefixed sheet's namespace. The formats are now
// made in their place and prefix with the plain format first.
TEST(OfficeWorkbooks, ADateIntoAStyleSheetWithoutCellFormatsLeavesOtherCellsNumbers)
{
    const std::string parts =
        "<fonts count=\"1\"><font><sz val=\"11\"/></font></fonts>"
        "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
        "<borders count=\"1\"><border/></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    const auto prefixed = [](std::string Xml, const std::string& Prefix) {
        for (std::size_t at = 0; (at = Xml.find('<', at)) != std::string::npos; at += 1 + Prefix.size())
            Xml.insert(at + (Xml[at + 1] == '/' ? 2 : 1), Prefix);
        return Xml;
    };
    for (const std::string prefix : {"", "x:"}) {
        SCOPED_TRACE("prefix " + prefix);
        TZipPackage package = TZipPackage::Read(TXlsxWorkbook::New()->Save());
        const std::string ns = prefix.empty() ? "xmlns" : "xmlns:x";
        package.Put("xl/styles.xml",
                    "<?xml version=\"1.0\"?><" + prefix + "styleSheet " + ns +
                        "=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + prefixed(parts, prefix) +
                        "</" + prefix + "styleSheet>");
        auto book = TXlsxWorkbook::Load(package.Write());
        TVariantArray values(1, 2);
        values.At(1, 1) = TVariant(5.0);
        values.At(1, 2) = TVariant(TVarDate{45000});
        book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, values,
                                  [&book](bool WithTime) { return book->DateStyle(WithTime); });
        const std::string saved = book->Save();

        const std::string styles = TZipPackage::Read(saved).Find("xl/styles.xml")->Bytes;
        EXPECT_LT(styles.find("<" + prefix + "cellStyleXfs"), styles.find("<" + prefix + "cellXfs")) << styles;
        EXPECT_LT(styles.find("<" + prefix + "cellXfs"), styles.find("<" + prefix + "cellStyles")) << styles;
        auto again = TXlsxWorkbook::Load(saved);
        const TVariant plain = again->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 1}, again->ReadContext());
        EXPECT_NE(plain.VarType(), TVarType::varDate);
        EXPECT_EQ(plain.AsDouble(), 5);
        EXPECT_EQ(again->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 2}, again->ReadContext()).VarType(),
                  TVarType::varDate);

        const auto out = OpenpyxlPrints(saved, "ws['A1'].value, ws['B1'].value, sep='|'");
        if (!out) GTEST_SKIP() << "python3-openpyxl is missing";
        EXPECT_EQ(*out, "5|2023-03-15 00:00:00\n");
    }
}

// A workbook counting from 1900 counts a 29 February 1900 that never was (serial 60): its serials
// 1 to 59 name 1 January to 28 February 1900, a day after the TDateTime of the same number, and
// serial 0 is the day before 1 January 1900. Those days were written and read a day late; a day
// reads as the day the application shows, and the leap day, which is no day, stays its number.
TEST(OfficeWorkbooks, DatesUpToFebruary1900AreTheDaysTheApplicationShows)
{
    const struct {
        TDateTime Date;
        const char* Serial;    // as the sheet keeps it
        const char* Openpyxl;  // as openpyxl reads it
        TDateTime Back;        // as it reads back
    } cases[] = {
        {0.25, "0.25", "06:00:00", 0.25},                        // a time of day alone
        {1.5, "0.5", "12:00:00", 0.5},                           // 31 December 1899: the sheet's day 0
        {2, "1", "1900-01-01 00:00:00", 2},                      // 1 January 1900
        {32.75, "31.75", "1900-01-31 18:00:00", 32.75},
        {60, "59", "1900-02-28 00:00:00", 60},
        {60.5, "59.5", "1900-02-28 12:00:00", 60.5},
        {61, "61", "1900-03-01 00:00:00", 61},                   // from here on the serial is the TDateTime
        {45000.5, "45000.5", "2023-03-15 12:00:00", 45000.5},
    };
    auto book = TXlsxWorkbook::New();
    TVariantArray dates(Integer(std::size(cases)), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) dates.At(Integer(i) + 1, 1) = TVariant(TVarDate{cases[i].Date});
    book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, dates, [&book](bool WithTime) { return book->DateStyle(WithTime); });
    const std::string xml = book->Sheet(0).Xml();
    auto again = TXlsxWorkbook::Load(book->Save());
    std::string printArgs = "sep='|'";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.Openpyxl);
        const std::string cell = "<c r=\"A" + std::to_string(i + 1) + "\"";
        const std::size_t at = xml.find(cell);
        ASSERT_NE(at, std::string::npos);
        EXPECT_NE(xml.find(std::string("<v>") + c.Serial + "</v>", at), std::string::npos) << xml.substr(at, 60);
        const TVariant v = again->Sheet(0).Value(TSheetCell{.Row = Integer(i) + 1, .Col = 1}, again->ReadContext());
        EXPECT_EQ(v.VarType(), TVarType::varDate);
        EXPECT_EQ(v.AsDouble(), c.Back);
        printArgs = "ws['A" + std::to_string(i + 1) + "'].value, " + printArgs;
    }

    // Serials the application wrote: its 29 February 1900 is no day, the days round it are.
    const struct {
        const char* Serial;
        TVarType Type;
        double Value;
    } read[] = {{"59.75", TVarType::varDate, 60.75}, {"60", TVarType::varDouble, 60}, {"60.5", TVarType::varDouble, 60.5},
                {"61", TVarType::varDate, 61},       {"1", TVarType::varDate, 2},     {"0", TVarType::varDate, 0}};
    TZipPackage package = TZipPackage::Read(book->Save());
    for (const auto& r : read) {
        SCOPED_TRACE(r.Serial);
        std::string sheet = package.Find("xl/worksheets/sheet1.xml")->Bytes;
        const std::size_t at = sheet.find("<v>61</v>");
        ASSERT_NE(at, std::string::npos);
        sheet.replace(at, 9, std::string("<v>") + r.Serial + "</v>");
        TZipPackage changed = package;
        changed.Put("xl/worksheets/sheet1.xml", sheet);
        auto patched = TXlsxWorkbook::Load(changed.Write());
        const TVariant v = patched->Sheet(0).Value(TSheetCell{.Row = 7, .Col = 1}, patched->ReadContext());
        EXPECT_EQ(v.VarType(), r.Type);
        EXPECT_EQ(v.AsDouble(), r.Value);
    }

    // openpyxl, which counts the leap day as the application does, reads the same days.
    std::string expected;
    for (std::size_t i = std::size(cases); i-- > 0;) expected += std::string(cases[i].Openpyxl) + (i ? "|" : "\n");
    const auto out = OpenpyxlPrints(book->Save(), printArgs);
    if (!out) GTEST_SKIP() << "python3-openpyxl is missing";
    EXPECT_EQ(*out, expected);
}

// A block written into an empty sheet is saved as its rows' text, without a tree: the text must be
// what the tree writes for the same cells (escapes, spaces kept, types, date styles, empty rows),
// and the sheet read or written again afterwards must hold the same cells.
TEST(OfficeSheetRows, ABlockWrittenIntoAnEmptySheetSavesAsTheTreeWritesIt)
{
    TVariantArray values(4, 6);
    const std::vector<TVariant> cells = {
        TVariant(u"a&b<c>d\"e'f"), TVariant(u" lead"),       TVariant(u"trail "),       TVariant(u"tab\there"),
        TVariant(u"line\nbreak\r\nand\rback"), TVariant(String()),       TVariant(u"_x0041_ \x01"), TVariant(u"\u00fc\u20ac\U0001F600"),
        TVariant(int64_t(-7)),     TVariant(1.5),              TVariant(1e20),            TVariant(true),
        TVariant(false),           TVariant(TVarDate{45000}), TVariant(TVarDate{45000.25}), TVariant(TVarError{ErrorValueCode("#DIV/0!")}),
        TVariant(),                TVariant(u"x"),
    };
    for (std::size_t i = 0; i < cells.size(); ++i) values.At(Integer(i / 6) + 1, Integer(i % 6) + 1) = cells[i];
    // Row 4 stays empty; so does the cell at row 3, column 5.
    const TSheetCell first{.Row = 3, .Col = 3};

    auto text = TXlsxWorkbook::New();
    const auto dateStyle = [&text](bool WithTime) { return text->DateStyle(WithTime); };
    text->Sheet(0).WriteBlock(first, values, dateStyle);
    const std::string written = text->Sheet(0).Xml();
    auto tree = TXlsxWorkbook::New();
    const auto treeDateStyle = [&tree](bool WithTime) { return tree->DateStyle(WithTime); };
    tree->Sheet(0).WriteBlock(first, values, treeDateStyle);
    TSheetBlock used;
    ASSERT_TRUE(tree->Sheet(0).UsedBlock(used));
    EXPECT_EQ(StringToUtf8(AbsoluteAddress(used)), "$C$3:$H$5");
    tree->Sheet(0).WriteBlock(first, values, treeDateStyle);
    EXPECT_EQ(written, tree->Sheet(0).Xml());
    for (const char* part : {R"(<dimension ref="C3:H5"/>)", R"(<t>a&amp;b&lt;c&gt;d"e'f</t>)",
                             R"(<t xml:space="preserve"> lead</t>)", R"(<c r="H3" t="inlineStr"><is><t></t></is></c>)",
                             R"(<c r="E5" s="2"><v>45000.25</v></c>)", R"(<c r="F5" t="e"><v>#DIV/0!</v></c>)",
                             R"(<row r="6"/>)", R"(<c r="G4"><v>1e+20</v></c>)",
                             "<t xml:space=\"preserve\">line\nbreak&#13;\nand&#13;back</t>"})
        EXPECT_NE(written.find(part), std::string::npos) << part;

    // Read back from the saved file, and after a second write that lands before the block.
    auto read = TXlsxWorkbook::Load(text->Save());
    TVariantArray one(1, 1);
    one.At(1, 1) = TVariant(u"first");
    text->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, one, dateStyle);
    for (TXlsxWorkbook* book : {read.get(), text.get()}) {
        const TSheetBlock block{.First = first, .Last = {.Row = 6, .Col = 8}};
        TVariantArray back(block.Rows(), block.Cols());
        book->Sheet(0).ReadBlock(block, back, book->ReadContext());
        for (Integer r = 1; r <= 4; ++r)
            for (Integer c = 1; c <= 6; ++c) {
                const TVariant& want = values.At(r, c);
                const TVariant& got = back.At(r, c);
                // Every number reads back as a double.
                const TVarType type = want.VarType() == TVarType::varInteger ? TVarType::varDouble : want.VarType();
                ASSERT_EQ(got.VarType(), type) << r << "," << c;
                if (want.IsError())
                    EXPECT_EQ(got.ErrorCode(), want.ErrorCode());
                else if (!want.IsEmpty())
                    EXPECT_EQ(got.AsString(), want.AsString()) << r << "," << c;
            }
    }
    EXPECT_EQ(text->Sheet(0).Value(TSheetCell{.Row = 1, .Col = 1}, text->ReadContext()).AsString(), u"first");
    EXPECT_NE(text->Sheet(0).Xml().find(R"(<dimension ref="A1:H5"/>)"), std::string::npos);
}

// A number no cell can hold (not a number, or infinite) is the number error, in the rows' text and
// in the tree alike: written as "nan" or "inf" it made a workbook outside readers refuse.
TEST(OfficeSheetRows, ANumberNoCellHoldsIsTheNumberError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    TVariantArray values(1, 5);
    const std::vector<TVariant> cells = {TVariant(nan), TVariant(inf), TVariant(-inf), TVariant(TVarDate{nan}), TVariant(2.5)};
    for (std::size_t i = 0; i < cells.size(); ++i) values.At(1, Integer(i) + 1) = cells[i];
    for (const bool intoTree : {false, true}) {
        SCOPED_TRACE(intoTree ? "tree" : "rows' text");
        auto book = TXlsxWorkbook::New();
        const auto dateStyle = [&book](bool WithTime) { return book->DateStyle(WithTime); };
        if (intoTree) book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, values, dateStyle);
        book->Sheet(0).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, values, dateStyle);
        const std::string xml = book->Sheet(0).Xml();
        EXPECT_NE(xml.find(R"(<c r="A1" t="e"><v>#NUM!</v></c>)"), std::string::npos) << xml;
        EXPECT_NE(xml.find(R"(<c r="E1"><v>2.5</v></c>)"), std::string::npos) << xml;
        const std::string saved = book->Save();
        auto read = TXlsxWorkbook::Load(saved);
        for (Integer col = 1; col <= 4; ++col) {
            const TVariant got = read->Sheet(0).Value(TSheetCell{.Row = 1, .Col = col}, read->ReadContext());
            ASSERT_TRUE(got.IsError()) << col;
            EXPECT_EQ(got.ErrorCode(), ErrorValueCode("#NUM!")) << col;
        }
        // openpyxl, which refused "nan" and "inf", reads the error cells and the number.
        const auto out = OpenpyxlPrints(saved, "[(c.value, c.data_type) for c in ws[1]]");
        if (!out) GTEST_SKIP() << "python3-openpyxl is missing";
        EXPECT_EQ(*out, "[('#NUM!', 'e'), ('#NUM!', 'e'), ('#NUM!', 'e'), ('#NUM!', 'e'), (2.5, 'n')]\n");
    }
}

// A carriage return read from a file (as a reference: a raw one reads as a line feed) stays one
// when the sheet is written into elsewhere and saved.
TEST(OfficeSheetRows, ACarriageReturnOutsideTheBlockSurvivesASave)
{
    const std::string xml =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a&#13;b&#13;&#10;c</t></is></c></row>)"
        "</sheetData></worksheet>";
    TXlsxSheet sheet(xml);
    TVariantArray one(1, 1);
    one.At(1, 1) = TVariant(u"new\rvalue");
    sheet.WriteBlock(TSheetCell{.Row = 2, .Col = 1}, one, [](bool) { return 0; });
    const std::string saved = sheet.Xml();
    EXPECT_NE(saved.find("<t>a&#13;b&#13;\nc</t>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<t xml:space=\"preserve\">new&#13;value</t>"), std::string::npos) << saved;
    TXlsxSheet again(saved);
    const TSheetReadContext context;
    EXPECT_EQ(again.Value(TSheetCell{.Row = 1, .Col = 1}, context).AsString(), u"a\rb\r\nc");
    EXPECT_EQ(again.Value(TSheetCell{.Row = 2, .Col = 1}, context).AsString(), u"new\rvalue");
}

// A cell element without a reference is the one after the cell before it. Emptying the cell
// before it, which takes that cell out of the row, must not move it a column to the left: read
// from the tree and from the saved text alike, it keeps its column and its value.
TEST(OfficeSheetRows, EmptyingACellKeepsTheCellsAfterItInTheirColumns)
{
    const std::string xml =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1"><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>)"
        "</sheetData></worksheet>";
    struct TCase {
        Integer Col;
        const char* Values;  // of A1:D1, as read back
    } const cases[] = {{1, "|2|3|"}, {2, "1||3|"}, {3, "1|2||"}};
    const TSheetReadContext context;
    for (const TCase& c : cases) {
        TXlsxSheet sheet(xml, TSheetRead::AsTree);
        sheet.WriteBlock(TSheetCell{.Row = 1, .Col = c.Col}, TVariantArray(1, 1), [](bool) { return 0; });
        TXlsxSheet saved(sheet.Xml());
        for (const TXlsxSheet* read : {&sheet, &saved}) {
            std::string values;
            for (Integer col = 1; col <= 4; ++col)
                values += StringToUtf8(read->Value(TSheetCell{.Row = 1, .Col = col}, context).AsString()) +
                    (col < 4 ? "|" : "");
            EXPECT_EQ(values, c.Values) << "emptied column " << c.Col << (read == &sheet ? " (tree)" : " (saved)");
        }
    }
}

// A text of whitespace alone is that whitespace: a cell of one space, a tab, a run of one space
// between two words of rich text. Read from the file as it was written, from a tree after the
// sheet was written into elsewhere, and from that saved again (outside readers too), each cell is
// the same.
TEST(OfficeSheetRows, TextsOfWhitespaceAloneStayThatWhitespace)
{
    const std::string runs = R"(<r><rPr><b/></rPr><t>Hello</t></r><r><t xml:space="preserve"> </t></r><r><t>World</t></r>)";
    auto made = TXlsxWorkbook::New();
    TZipPackage package = TZipPackage::Read(made->Save());
    package.Put("xl/sharedStrings.xml", R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                                        R"(<si><t xml:space="preserve"> </t></si><si>)" + runs + "</si></sst>");
    std::string rels = package.Find("xl/_rels/workbook.xml.rels")->Bytes;
    rels.insert(rels.find("</Relationships>"),
                R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)");
    package.Put("xl/_rels/workbook.xml.rels", rels);
    std::string types = package.Find("[Content_Types].xml")->Bytes;
    types.insert(types.find("</Types>"), R"(<Override PartName="/xl/sharedStrings.xml" )"
                                         R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)");
    package.Put("[Content_Types].xml", types);
    package.Put("xl/worksheets/sheet1.xml",
                R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">)"
                R"(<c r="A1" t="inlineStr"><is><t xml:space="preserve"> </t></is></c><c r="B1" t="inlineStr"><is><t>)" "\t"
                R"(</t></is></c><c r="C1" t="inlineStr"><is>)" + runs + R"(</is></c>)"
                R"(<c r="D1" t="s"><v>0</v></c><c r="E1" t="s"><v>1</v></c></row></sheetData></worksheet>)");
    const std::vector<String> want = {u" ", u"\t", u"Hello World", u" ", u"Hello World"};
    const auto check = [&want](TXlsxWorkbook& Book, const char* How) {
        SCOPED_TRACE(How);
        for (Integer col = 1; col <= 5; ++col)
            EXPECT_EQ(Book.Sheet(0).Value(TSheetCell{.Row = 1, .Col = col}, Book.ReadContext()).AsString(), want[std::size_t(col - 1)])
                << col;
    };
    auto book = TXlsxWorkbook::Load(package.Write());
    ASSERT_TRUE(book->Sheet(0).ReadWithoutTree());
    check(*book, "read from the file's text");
    TVariantArray one(1, 1);
    one.At(1, 1) = TVariant(u" ");
    book->Sheet(0).WriteBlock(TSheetCell{.Row = 2, .Col = 1}, one, [](bool) { return 0; });
    check(*book, "read from a tree");
    const std::string saved = book->Save();
    auto again = TXlsxWorkbook::Load(saved);
    check(*again, "saved and read again");
    EXPECT_EQ(again->Sheet(0).Value(TSheetCell{.Row = 2, .Col = 1}, again->ReadContext()).AsString(), u" ");

    const auto out = OpenpyxlPrints(saved, "[c.value for c in ws[1]], ws['A2'].value");
    if (!out) GTEST_SKIP() << "python3-openpyxl is missing";
    EXPECT_EQ(*out, "[' ', '\\t', 'Hello World', ' ', 'Hello World']  \n");
}

// Rows written as text go to the package when the workbook is saved: saved again, read or written
// into afterwards, the sheet holds the same cells.
TEST(OfficeSheetRows, RowsSavedIntoThePackageStayTheSheets)
{
    TVariantArray values(3, 2);
    values.At(1, 1) = TVariant(u"a&b");
    values.At(1, 2) = TVariant(1.5);
    values.At(2, 1) = TVariant(u" x ");
    values.At(3, 2) = TVariant(u"z");
    auto book = TXlsxWorkbook::New();
    const auto dateStyle = [&book](bool WithTime) { return book->DateStyle(WithTime); };
    book->Sheet(0).WriteBlock(TSheetCell{.Row = 2, .Col = 2}, values, dateStyle);
    const std::string xml = book->Sheet(0).Xml();
    for (int save = 0; save < 2; ++save) {
        const TZipPackage saved = TZipPackage::Read(book->Save());
        ASSERT_TRUE(saved.Find("xl/worksheets/sheet1.xml"));
        EXPECT_EQ(saved.Find("xl/worksheets/sheet1.xml")->Bytes, xml) << save;
        EXPECT_EQ(book->Sheet(0).Xml(), xml) << save;
    }
    TSheetBlock used;
    ASSERT_TRUE(book->Sheet(0).UsedBlock(used));
    EXPECT_EQ(StringToUtf8(AbsoluteAddress(used)), "$B$2:$C$4");
    EXPECT_EQ(book->Sheet(0).Value(TSheetCell{.Row = 2, .Col = 2}, book->ReadContext()).AsString(), u"a&b");
    book->Sheet(0).WriteBlock(TSheetCell{.Row = 5, .Col = 2}, values, dateStyle);
    const auto read = TXlsxWorkbook::Load(book->Save());
    TVariantArray back(6, 2);
    read->Sheet(0).ReadBlock(TSheetBlock{.First = {.Row = 2, .Col = 2}, .Last = {.Row = 7, .Col = 3}}, back, read->ReadContext());
    for (Integer r = 1; r <= 6; ++r)
        for (Integer c = 1; c <= 2; ++c) {
            const TVariant& want = values.At((r - 1) % 3 + 1, c);
            EXPECT_EQ(back.At(r, c).IsEmpty(), want.IsEmpty()) << r << "," << c;
            if (!want.IsEmpty()) EXPECT_EQ(back.At(r, c).AsString(), want.AsString()) << r << "," << c;
        }
}

// A sheet added to a workbook becomes the active one, and the tabs that the workbook's sheets
// said were selected are no longer: the application opens tabs left selected beside the active
// one grouped with it, so that typing into one sheet writes into all of them. Only the sheets
// that said so are written again, their cells as they were (read without a tree, which finds its
// rows in the part saved again, once and twice), and no values written leave the calculation chain.
TEST(OfficeWorkbooks, AnAddedSheetIsTheOnlySelectedTab)
{
    auto made = TXlsxWorkbook::New();
    made->AddSheet();
    made->AddSheet();
    TVariantArray values(300, 2);
    for (Integer r = 1; r <= values.Rows(); ++r) {
        values.At(r, 1) = TVariant(u"row " + IntToStr(r));
        values.At(r, 2) = TVariant(double(r) / 4);
    }
    for (Integer s = 0; s < 3; ++s)
        made->Sheet(s).WriteBlock(TSheetCell{.Row = 1, .Col = 1}, values, [](bool) { return 0; });
    TZipPackage package = TZipPackage::Read(made->Save());
    // Grouped as the application saves them: the first two tabs selected, "true" as another writer has it.
    const std::string plainView = R"(<sheetView workbookViewId="0"/>)";
    for (const auto& [part, selected] :
         {std::pair{"xl/worksheets/sheet1.xml", "1"}, {"xl/worksheets/sheet2.xml", "true"}}) {
        std::string xml = package.Find(part)->Bytes;
        ASSERT_NE(xml.find(plainView), std::string::npos);
        xml.replace(xml.find(plainView), plainView.size(),
                    std::string(R"(<sheetView tabSelected=")") + selected + R"(" workbookViewId="0"/>)");
        package.Put(part, xml);
    }
    package.Put("xl/calcChain.xml",
                R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)");
    std::string rels = package.Find("xl/_rels/workbook.xml.rels")->Bytes;
    rels.insert(
        rels.find("</Relationships>"),
        R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)");
    package.Put("xl/_rels/workbook.xml.rels", rels);

    auto book = TXlsxWorkbook::Load(package.Write());
    ASSERT_TRUE(book->Sheet(1).ReadWithoutTree());
    const Integer added = book->AddSheet();
    EXPECT_EQ(book->ActiveSheet(), added);
    const auto readsAsWritten = [&values](TXlsxWorkbook& Book, Integer Sheet) {
        TVariantArray back(values.Rows(), values.Cols());
        Book.Sheet(Sheet).ReadBlock(
            TSheetBlock{.First = {.Row = 1, .Col = 1}, .Last = {.Row = values.Rows(), .Col = 2}}, back,
            Book.ReadContext());
        for (Integer r = 1; r <= values.Rows(); ++r)
            for (Integer c = 1; c <= 2; ++c)
                if (back.At(r, c).AsString() != values.At(r, c).AsString())
                    return "sheet " + std::to_string(Sheet) + " row " + std::to_string(r);
        return std::string();
    };
    for (int save = 0; save < 2; ++save) {
        const TZipPackage saved = TZipPackage::Read(book->Save());
        for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}) {
            std::string want = package.Find(part)->Bytes;
            want.replace(want.find("<sheetView "), want.find("workbookViewId") - want.find("<sheetView "),
                         "<sheetView ");
            EXPECT_TRUE(saved.Find(part)->Bytes == want)
                << part << " save " << save
                << " holds a tab selected: " << (saved.Find(part)->Bytes.find("tabSelected") != std::string::npos);
        }
        EXPECT_TRUE(saved.Find("xl/worksheets/sheet3.xml")->Bytes == package.Find("xl/worksheets/sheet3.xml")->Bytes)
            << save;
        EXPECT_NE(saved.Find("xl/calcChain.xml"), nullptr) << save;
        EXPECT_NE(saved.Find("xl/workbook.xml")->Bytes.find(R"(activeTab="3")"), std::string::npos) << save;
        auto again = TXlsxWorkbook::Load(TZipPackage(saved).Write());
        for (Integer s = 0; s < 3; ++s) EXPECT_EQ(readsAsWritten(*again, s), "") << save;
    }
    // Written into after the saves, the sheet read without a tree is built from its rows as saved.
    book->Sheet(1).WriteBlock(TSheetCell{.Row = values.Rows() + 1, .Col = 1}, values, [](bool) { return 0; });
    auto written = TXlsxWorkbook::Load(book->Save());
    EXPECT_EQ(readsAsWritten(*written, 1), "");
    EXPECT_EQ(
        written->Sheet(1).Value(TSheetCell{.Row = 2 * values.Rows(), .Col = 1}, written->ReadContext()).AsString(),
        u"row 300");
}

// Cells are found from the row found last: whatever order they are asked in - down, up, jumping
// about, past the end - each is the cell its table, row and column name, also after a table put
// in front of the others has moved them up an index.
TEST(OfficeDocuments, TableCellsAreFoundInAnyOrderAndAfterATableIsPutBeforeThem)
{
    constexpr Integer rows = 30, cols = 3;
    const auto alignment = [](Integer Table, Integer Row, Integer Col) { return (Row * 7 + Col * 3 + Table) % 4; };
    std::unique_ptr<TDocxDocument> doc = TDocxDocument::New();
    ASSERT_EQ(doc->AddTable(doc->End(), rows, cols), 0);
    std::vector<std::pair<Integer, Integer>> order;
    for (Integer r = 1; r <= rows; ++r) order.push_back({r, 1});
    for (Integer r = rows; r >= 1; --r) order.push_back({r, 2});
    for (Integer k = 0; k < rows; ++k) order.push_back({k * 7 % rows + 1, 3});  // every row, jumping
    for (const auto& [r, c] : order) doc->SetCellAlignment(0, r, c, alignment(0, r, c));
    for (const auto& [r, c] : order) ASSERT_EQ(doc->CellAlignment(0, r, c), alignment(0, r, c)) << r << "," << c;
    EXPECT_THROW(doc->CellAlignment(0, rows + 1, 1), EOleError);
    EXPECT_THROW(doc->CellAlignment(0, 0, 1), EOleError);
    EXPECT_THROW(doc->CellAlignment(1, 1, 1), EOleError);
    EXPECT_EQ(doc->CellAlignment(0, rows, 3), alignment(0, rows, 3)) << "a cell asked past the end leaves the rest found";

    ASSERT_EQ(doc->AddTable(0, 5, 2), 0) << "the new table stands first";
    for (Integer r = 1; r <= 5; ++r) EXPECT_EQ(doc->CellAlignment(0, r, 2), 0) << "the new table's cells are its own";
    doc->SetCellAlignment(0, 5, 2, 2);
    for (Integer r = rows; r >= 1; --r)
        for (Integer c = 1; c <= cols; ++c) ASSERT_EQ(doc->CellAlignment(1, r, c), alignment(0, r, c)) << r << "," << c;
    EXPECT_EQ(doc->CellAlignment(0, 5, 2), 2);
}

TEST(OfficeApplications, AnEmptySheetsUsedRangeIsA1AndTheRunningOneIsHeld)
{
    test::ScratchDir dir("office_apps");
    EXPECT_TRUE(RunningSpreadsheetApplication().IsEmpty());
    {
        const TVariant app = CreateSpreadsheetApplication();
        EXPECT_EQ(RunningSpreadsheetApplication().Object(), app.Object()) << "the one a caller holds runs";
        EXPECT_NE(CreateSpreadsheetApplication().Object(), app.Object());
        EXPECT_EQ(app.Get(u"WorkBooks").Get(u"Count").AsInteger(), 0);
        const TVariant book = app.Get(u"WorkBooks").Get(u"Add");
        EXPECT_EQ(app.Get(u"WorkBooks").Get(u"Count").AsInteger(), 1);
        EXPECT_EQ(book.Get(u"ActiveSheet").Get(u"UsedRange").Get(u"Address").AsString(), u"$A$1");
        EXPECT_EQ(app.Get(u"ActiveCell").Get(u"Row").AsInteger(), 1);
        EXPECT_THROW(book.Get(u"SaveAs", {U(dir / "old.xls")}), EOleError) << ".xls is never written";
        book.Get(u"SaveAs", {U(dir / "new.xlsx")});
        EXPECT_EQ(app.Get(u"ActiveWorkBook").Get(u"Name").AsString(), u"new.xlsx");
        app.Get(u"Quit");
        EXPECT_EQ(app.Get(u"WorkBooks").Get(u"Count").AsInteger(), 0);
        EXPECT_THROW(book.Get(u"Save"), EOleError) << "a workbook of a quit application is closed";
    }
    EXPECT_TRUE(RunningSpreadsheetApplication().IsEmpty()) << "released, it runs no more";
    EXPECT_TRUE(RunningWordApplication().IsEmpty());
}

// A save that fails (the disk full part-way) is no save: the file stays as it was, the workbook
// stays unsaved under its own name and open, the document keeps its name, and a later save with
// room writes what was changed.
TEST(OfficeApplications, ASaveThatFailsLeavesTheFileTheNameAndTheUnsavedState)
{
    test::ScratchDir dir("office_save_fails");
    const TVariant excel = CreateSpreadsheetApplication();
    TVariant book = excel.Get(u"WorkBooks").Get(u"Add");
    book.Get(u"SaveAs", {U(dir / "book.xlsx")});
    const std::string saved = test::readBytes(dir / "book.xlsx");
    book.Get(u"ActiveSheet").Get(u"Range", {u"A1"}).Set(u"Value", TVariant(u"changed"));
    ASSERT_FALSE(book.Get(u"Saved").AsBoolean());

    const TVariant word = CreateWordApplication();
    TVariant doc = word.Get(u"Documents").Get(u"Add");
    const String docName = doc.Get(u"Name").AsString();

    const std::vector<std::pair<const char*, std::function<void()>>> saves = {
        {"Save", [&] { book.Get(u"Save"); }},
        {"SaveAs another name", [&] { book.Get(u"SaveAs", {U(dir / "other.xlsx")}); }},
        {"Close saving the changes", [&] { book.Get(u"Close", {TVariant(true)}); }},
        {"document SaveAs", [&] { doc.Get(u"SaveAs", {U(dir / "doc.docx")}); }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        SetAtomicWriteFaultForTesting(16);
        TScopeExit healed([] { SetAtomicWriteFaultForTesting(-1); });
        EXPECT_THROW(save(), EOleError);
        EXPECT_EQ(test::readBytes(dir / "book.xlsx"), saved);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nothing beside it";
        EXPECT_FALSE(book.Get(u"Saved").AsBoolean());
        EXPECT_EQ(book.Get(u"FullName").AsString(), U(dir / "book.xlsx"));
        EXPECT_EQ(doc.Get(u"Name").AsString(), docName);
    }
    book.Get(u"Save");
    EXPECT_TRUE(book.Get(u"Saved").AsBoolean());
    EXPECT_NE(test::readBytes(dir / "book.xlsx"), saved);
    const auto cell = OpenpyxlPrints(test::readBytes(dir / "book.xlsx"), "ws['A1'].value");
    if (cell) EXPECT_EQ(*cell, "changed\n");
}

TEST(OfficeApplications, FilesThatAreNotOfficeFilesAreRefusedWithAMessage)
{
    test::ScratchDir dir("office_bad");
    test::writeBytes(dir / "text.xlsx", "just text");
    test::writeBytes(dir / "text.docx", "just text");
    test::writeBytes(dir / "text.xls", "just text");
    const TVariant excel = CreateSpreadsheetApplication();
    for (const char* name : {"text.xlsx", "text.xls", "missing.xlsx"}) {
        SCOPED_TRACE(name);
        try {
            excel.Get(u"WorkBooks").Get(u"Open", {U(dir / name)});
            ADD_FAILURE() << "opened";
        } catch (const EOleError& e) {
            EXPECT_NE(e.Message().find(U(dir / name)), String::npos) << StringToUtf8(e.Message());
        }
    }
    const TVariant word = CreateWordApplication();
    EXPECT_THROW(word.Get(u"Documents").Get(u"Open", {U(dir / "text.docx")}), EOleError);
    EXPECT_THROW(word.Get(u"Documents").Get(u"Open", {U(dir / "old.doc")}), EOleError);
    for (const auto& bad : test::makeBadInputFiles(dir.path())) {
        SCOPED_TRACE(bad.string());
        test::WithinSeconds(20, [&] { EXPECT_THROW(excel.Get(u"WorkBooks").Get(u"Open", {U(bad)}), EOleError); });
        test::WithinSeconds(20, [&] { EXPECT_THROW(word.Get(u"Documents").Get(u"Open", {U(bad)}), EOleError); });
    }
    EXPECT_THROW(TZipPackage::Read("PK\x03\x04 broken"), EPackageError);
}

// A file name that is not UTF-8 still names its own file: the .xls reader and the database
// opened the name with its odd byte turned into U+FFFD and answered that there was no such file.
TEST(OfficeApplications, FilesAreOpenedUnderNamesThatAreNotUtf8)
{
    test::ScratchDir dir("office_odd_name");
    const struct {
        const char* Name;
        std::function<void(const String&)> Open;
        const char16_t* Refusal;
    } cases[] = {
        {"caf\xe9.xls",
         [](const String& File) { CreateSpreadsheetApplication().Get(u"WorkBooks").Get(u"Open", {File}); },
         u"is not a workbook"},
        {"caf\xe9.db",
         [](const String& File) { CreateDatabaseConnection().Get(u"Open", {u"DBQ=" + File}); },
         u"is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::writeBytes(dir / c.Name, "just text, no header of either kind");
        try {
            c.Open(FileNameToString((dir / c.Name).string()));
            ADD_FAILURE() << "opened";
        } catch (const EOleError& e) {
            EXPECT_NE(e.Message().find(c.Refusal), String::npos) << StringToUtf8(e.Message());
        }
    }
}

// A deflated part comes back byte for byte; a package whose checksum does not match a part or
// whose packed data is damaged is refused, never read as something else.
TEST(OfficePackages, DeflatedPartsComeBackWholeAndDamageIsRefused)
{
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "<row r=\"" + std::to_string(i) + "\"><c><v>" + std::to_string(i * 7 % 1000) + "</v></c></row>";
    TZipPackage package;
    package.Put("xl/worksheets/sheet1.xml", text);
    package.Put("small.xml", "<a/>");
    const std::string archive = package.Write();
    const TZipPackage back = TZipPackage::Read(archive);
    EXPECT_EQ(back.Find("xl/worksheets/sheet1.xml")->Bytes, text);
    EXPECT_EQ(back.Find("small.xml")->Bytes, "<a/>");

    // The central directory's entry of the sheet: checksum at 16, packed size at 20, size at 24.
    const std::size_t central = archive.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    ASSERT_EQ(archive.compare(central + 46, 24, "xl/worksheets/sheet1.xml"), 0);
    const auto field = [&](std::size_t At) {
        return uint32_t(uint8_t(archive[At])) | uint32_t(uint8_t(archive[At + 1])) << 8 |
               uint32_t(uint8_t(archive[At + 2])) << 16 | uint32_t(uint8_t(archive[At + 3])) << 24;
    };
    const auto with = [&](std::size_t At, uint32_t Value) {
        std::string changed = archive;
        for (int b = 0; b < 4; ++b) changed[At + std::size_t(b)] = char(Value >> (8 * b));
        return changed;
    };
    ASSERT_LT(field(central + 20), field(central + 24)) << "the sheet is stored deflated";
    const std::size_t data = 30 + 24 + std::size_t(uint8_t(archive[28])) + (std::size_t(uint8_t(archive[29])) << 8);
    std::string flipped = archive;
    flipped[data + field(central + 20) / 2] ^= 0x5A;
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"checksum", with(central + 16, field(central + 16) ^ 1)},
        {"packed data", flipped},
    };
    for (const auto& [what, bytes] : damaged) {
        try {
            const TZipPackage read = TZipPackage::Read(bytes);
            ADD_FAILURE() << what << ": read " << read.Find("xl/worksheets/sheet1.xml")->Bytes.size() << " of " << text.size();
        } catch (const EPackageError&) {
        }
    }
}

}  // namespace
}  // namespace gw
