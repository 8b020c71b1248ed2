// A sheet's rows read in one pass against the same sheet read as a tree: the used block, every
// value of a block around it (refusals included) and single cells agree on a table of sheet
// shapes; what the scanner does not take is read as a tree, and a damaged sheet is refused by both.
#include "platform/automation/automation_object.h"
#include "platform/office/xlsx_sheet.h"
#include "platform/office/xlsx_workbook.h"
#include "platform/office/zip_package.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <optional>

namespace gw {
namespace {

// Builds small worksheet XML texts and compares what TXlsxSheet answers when it scans the text
// with what it answers from a tree. Sheet wraps rows into a document, Readout turns a read sheet
// into one string, and Shown puts a value or a refusal into that string, so two readers agree when
// their strings are equal. Later tests state expected values outright, since agreement alone would
// hide a shared mistake. The last two also write into a scanned sheet and check what is saved, and
// the final one goes through a whole workbook archive.
const std::string Ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

// Rows, Before and After go in unescaped, so a caller can pass broken markup or raw control bytes.
// Before lands ahead of the cell data, where dimension and views belong, and After behind it,
// where merged cells and margins belong.
std::string Sheet(const std::string& Rows, const std::string& Before = "", const std::string& After = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n<worksheet" + Ns + ">" + Before + "<sheetData>" +
           Rows + "</sheetData>" + After + "</worksheet>";
}

// What a read answers, as text: the value's type and text, or the refusal's message.
std::string Shown(const std::function<TVariant()>& Read)
{
    // A refusal becomes text like a value does, so one bad cell does not end the readout, and both
    // readers must refuse it with the same message to compare equal.
    try {
        const TVariant v = Read();
        if (v.IsError()) return "error " + std::to_string(v.ErrorCode());
        // The type number in front keeps apart values that print alike: the text 42 and the number
        // 42 would otherwise give the same string.
        return std::to_string(int(v.VarType())) + ":" + StringToUtf8(v.AsString());
    } catch (const Exception& e) {
        return "refused: " + StringToUtf8(e.Message());
    }
}

// Everything the grid and the stand-in ask of a sheet, as text.
std::string Readout(const TXlsxSheet& Sheet, const TSheetReadContext& Context)
{
    // The parameter Sheet hides the builder function of that name in here. A sheet without a used
    // block ends the readout early, so the active row is not compared for it.
    TSheetBlock used;
    if (!Sheet.UsedBlock(used)) return "no used block";
    std::string out = StringToUtf8(AbsoluteAddress(used)) + "\n";
    // The used block and one more row and column on each side.
    const TSheetBlock around{.First = {std::max(1, used.First.Row - 1), std::max(1, used.First.Col - 1)},
                             .Last = {used.Last.Row + 1, used.Last.Col + 1}};
    // The margin stops at row and column 1. A used block of $B$2:$AA$4 is read as A1:AB5, while
    // one starting at A1 grows only downwards and to the right. The array is sized to that
    // enlarged block, which ReadBlock fills.
    TVariantArray values(around.Rows(), around.Cols());
    // When the block is refused, the message is noted and the array is still printed below, so the
    // readers must also agree on what it holds after the refusal.
    try {
        Sheet.ReadBlock(around, values, Context);
    } catch (const Exception& e) {
        out += "block refused: " + StringToUtf8(e.Message()) + "\n";
    }
    // The array counts from 1 whatever the block's position: At(1, 1) is the cell around.First.
    for (Integer r = 1; r <= values.Rows(); ++r) {
        for (Integer c = 1; c <= values.Cols(); ++c) out += Shown([&] { return values.At(r, c); }) + "|";
        out += "\n";
    }
    // Single reads take sheet coordinates, not array ones. Going through Shown cell by cell tells
    // which cells are refused, where the block read gives one message for the whole block.
    for (Integer r = around.First.Row; r <= around.Last.Row; ++r)
        for (Integer c = around.First.Col; c <= around.Last.Col; ++c)
            out += Shown([&] { return Sheet.Value(TSheetCell{.Row = r, .Col = c}, Context); }) + "|";
    return out + "\nactive row " + std::to_string(Sheet.ActiveRow());
}

// One row of the comparison table. It has no expected values, because the tree's readout supplies
// them; Scanned says which way the sheet must have been read.
struct TShape {
    const char* Name;
    std::string Xml;
    bool Scanned = true;  // read without a tree
};

TEST(OfficeSheetScan, ReadsEveryShapeAsTheTreeReadsIt)
{
    // Three strings make indices 0 to 2 valid, so the shape with index 3 asks for one past the
    // end. Among the styles only index 1 marks a date, and s="9" lies beyond the three flags.
    const std::vector<String> shared = {u"first", u"zweite \u00fc", u"x_x0041_"};
    const std::vector<bool> dates = {false, true, false};
    const TSheetReadContext context{.SharedStrings = &shared, .DateStyles = &dates};
    // Shapes with line ends or odd bytes use ordinary literals, since a raw literal would keep \r
    // or \xFF as typed characters instead of the bytes meant. A new shape needs Scanned set to
    // false if the scanner hands it to the tree.
    const TShape shapes[] = {
        {"inline strings, runs, phonetic text left out",
         Sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>plain</t></is></c>)"
               R"(<c r="B1" t="inlineStr"><is><r><rPr><b/></rPr><t>bold</t></r><r><t xml:space="preserve"> run</t><t>second</t></r>)"
               R"(<rPh sb="0" eb="1"><t>ph</t></rPh><t>tail</t></is></c>)"
               R"(<c r="C1" t="inlineStr"/><c r="D1" t="inlineStr"><v>7</v></c><c r="E1" t="inlineStr"><is/></c></row>)")},
        {"shared strings, in and out of range",
         Sheet(R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2" t="s"><v>1</v></c><c r="C2" t="s"><v>2</v></c></row>)"
               R"(<row r="3"><c r="A3" t="s"><v>3</v></c></row><row r="4"><c r="B4" t="s"><v>x</v></c></row>)")},
        {"numbers, dates by style, bad numbers",
         Sheet(R"(<row r="1"><c r="A1"><v>42</v></c><c r="B1" t="n"><v>-1.5e3</v></c><c r="C1" s="1"><v>45000.25</v></c>)"
               R"(<c r="D1" s="2"><v>7</v></c><c r="E1" s="9"><v>8</v></c><c r="F1" s="001"><v>1</v></c></row>)"
               R"(<row r="2"><c r="A2"><v>1,5</v></c><c r="B2" t="d"><v>2024-01-01</v></c></row>)")},
        {"Booleans and errors",
         Sheet(R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c><c r="C1" t="b"><v>true</v></c>)"
               R"(<c r="D1" t="e"><v>#DIV/0!</v></c><c r="E1" t="e"><v>#N/A</v></c><c r="F1" t="e"><v>#WHAT</v></c></row>)")},
        {"empties: no value, an empty value, a blank value, styled",
         Sheet(R"(<row r="1"><c r="A1"/><c r="B1"><v></v></c><c r="C1" t="s"/><c r="D1"><v>  </v></c>)"
               R"(<c r="E1" s="1"/><c r="F1"><v>1</v></c><c r="G1" t="n"><is><t>x</t></is></c></row><row r="2"/>)")},
        {"texts and values of whitespace alone",
         Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c>"
               "<c r=\"B1\" t=\"inlineStr\"><is><t>\r\n\t</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><r><t>a</t></r>"
               "<r><t> </t></r><r><t>b</t></r></is></c><c r=\"D1\" t=\"str\"><v> </v></c><c r=\"E1\"><v>\r\n</v></c>"
               "<c r=\"F1\" t=\"inlineStr\"><is><t>&#32;</t></is></c></row>")},
        {"sparse rows, out of order, a row and a column named twice",
         Sheet(R"(<row r="10"><c r="C10"><v>10</v></c></row><row r="3"><c r="F3"><v>3</v></c><c r="A3"><v>1</v></c></row>)"
               R"(<row r="3"><c r="B3"><v>99</v></c></row><row r="5"><c r="B5"><v>1</v></c><c r="B5"/><c r="D5"><v>2</v></c>)"
               R"(<c r="D5" t="s"><v>1</v></c></row>)")},
        {"missing and unreadable references",
         Sheet(R"(<row><c><v>1</v></c><c><v>2</v></c><c r="E1"><v>5</v></c><c><v>6</v></c></row>)"
               R"(<row spans="1:2"><c r="a2"><v>1</v></c><c r="B"><v>2</v></c></row><row r="0"><c r="$C$9"><v>3</v></c></row>)"
               R"(<row r="x7"><c r="XFE5"><v>4</v></c></row><row r="1048577"><c r="A1"><v>5</v></c></row>)")},
        {"character references, entities and line ends",
         Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a&#13;b&#13;&#10;c&#xD;</t></is></c>"
               "<c r=\"B1\" t=\"inlineStr\"><is><t>&lt;&amp;&gt;&quot;&apos;&#x1F600;&#233;</t></is></c>"
               "<c r=\"C1\" t=\"inlineStr\"><is><t>raw\r\nline\rend\n</t></is></c>"
               "<c r=\"D1\" t=\"str\"><v>x_x000D_y_x005F_x0041_</v></c><c r=\"E1\" t=\"s\"><v>&#50;</v></c>"
               "<c r=\"F1\" t=\"inlineStr\"><is><t>caf\xC3\xA9 \xF0\x9F\x98\x80 \xFF bad</t></is></c></row>")},
        {"formulas and other elements passed over",
         Sheet(R"(<row r="1" ht="20" customHeight="1"><c r="A1"><f>SUM(B1:C1)</f><v>3</v></c>)"
               R"(<c r="B1" t="str"><f t="shared" ref="B1:B2" si="0">A1&amp;"x"</f><v>3x</v></c>)"
               R"(<extLst><ext uri="{x}"><y a='1'>text &amp; more<z/></y></ext></extLst></row>)"
               R"(<row r="2"><c r="B2" t="str"><f t="shared" si="0"/><v>second</v></c></row>)",
               R"(<dimension ref="A1:B2"/><sheetViews><sheetView workbookViewId="0"><selection activeCell="B7" sqref="B7"/></sheetView></sheetViews>)",
               R"(<mergeCells count="1"><mergeCell ref="A1:B1"/></mergeCells><pageMargins left="0.7"/>)")},
        {"a prefixed sheet",
         R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
         R"(<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>p</x:t></x:is></x:c><c r="B1"><v>1</v></c>)"
         R"(<x:c r="C1"><x:v>2</x:v></x:c></x:row><row r="2"><c r="A2"><v>9</v></c></row></x:sheetData></x:worksheet>)"},
        {"spacing inside tags, single quotes, an attribute named twice",
         Sheet("<row r = '4' >\n  <c r='B4' t='inlineStr' t='s' ><is ><t >spaced</t ></is></c >\n</row >\n"
               "<row r=\"5\"><c r=\"B5\" s=\"1\" s=\"0\"><v>1</v></c></row>")},
        {"a first value and a first inline string count, later ones do not",
         Sheet(R"(<row r="1"><c r="A1"><v>1</v><v>2</v></c><c r="B1" t="inlineStr"><is><t>one</t></is><is><t>two</t></is></c></row>)")},
        // Shapes the scanner leaves to the tree: both read them alike all the same.
        {"a comment among the rows",
         Sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row><!-- note --><row r="2"><c r="A2"><v>2</v></c></row>)"), false},
        {"character data in a value", Sheet(R"(<row r="1"><c r="A1" t="str"><v><![CDATA[a<b]]></v></c></row>)"), false},
        {"a reference the scanner does not decode", Sheet(R"(<row r="1"><c r="A1" t="str"><v>&#X41;&nbsp;&#0;</v></c></row>)"), false},
        {"a reference in an attribute", Sheet(R"(<row r="&#49;"><c r="A1"><v>1</v></c></row>)"), false},
        {"a signed style", Sheet(R"(<row r="1"><c r="A1" s="-1"><v>1</v></c><c r="B1" s=" 1"><v>1</v></c></row>)"), false},
        {"an element inside a value", Sheet(R"(<row r="1"><c r="A1" t="str"><v>a<b/>c</v></c></row>)"), false},
        {"text inside a cell", Sheet(R"(<row r="1"><c r="A1">x<v>1</v></c></row>)"), false},
        {"a comment before the cell data", Sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)", "<!-- <sheetData> -->"), false},
        {"a self-closed cell data", "<worksheet" + Ns + "><sheetData/></worksheet>", false},
    };
    for (const TShape& shape : shapes) {
        SCOPED_TRACE(shape.Name);
        const TXlsxSheet tree(shape.Xml, TSheetRead::AsTree);
        // Makes sure the reference really came from a tree; otherwise the scanner would be
        // compared with itself.
        EXPECT_FALSE(tree.ReadWithoutTree());
        const std::string expected = Readout(tree, context);
        // The text read whole, and a few bytes at a time: rows and tags split between windows.
        for (const std::size_t window : {TXlsxSheet::DefaultWindow, std::size_t(1), std::size_t(7), std::size_t(64)}) {
            SCOPED_TRACE(window);
            const TXlsxSheet scanned(shape.Xml, TSheetRead::CopyText, window);
            // Without this check a shape that quietly fell back to the tree would pass the
            // comparison below and prove nothing about the scanner. The answer must also be the
            // same for the four window sizes.
            EXPECT_EQ(scanned.ReadWithoutTree(), shape.Scanned);
            EXPECT_EQ(Readout(scanned, context), expected);
        }
    }
}

// Values that a plain comparison with the tree would pass over if both were wrong alike.
TEST(OfficeSheetScan, ValuesAreTheFilesOwn)
{
    // Holds both kinds of carriage return: the reference &#13; stays one, while the raw \r\n is a
    // line end that XML turns into \n. Hence the text expected from B2 is a, \r, b, \n, c.
    const std::string xml = Sheet("<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>a&#13;b\r\nc</t></is></c>"
                                  "<c r=\"C2\" s=\"1\"><v>45000.5</v></c><c r=\"D2\" t=\"e\"><v>#REF!</v></c></row>"
                                  "<row r=\"4\"><c r=\"AA4\" t=\"str\"><v>_x0041_&amp;</v></c></row>");
    const std::vector<bool> dates = {false, true};
    const TSheetReadContext context{.DateStyles = &dates};
    const TXlsxSheet sheet(xml);
    // Pins the values below to the scanner. If the sheet had been read as a tree, they would say
    // nothing about it.
    ASSERT_TRUE(sheet.ReadWithoutTree());
    TSheetBlock used;
    ASSERT_TRUE(sheet.UsedBlock(used));
    // Row 3 is missing from the file but lies inside the block, which runs from B2 to the
    // outermost cell. Column AA is 26 + 1 = 27, the number used for its read below.
    EXPECT_EQ(AbsoluteAddress(used), u"$B$2:$AA$4");
    EXPECT_EQ(sheet.Value(TSheetCell{.Row = 2, .Col = 2}, context).AsString(), u"a\rb\nc");
    EXPECT_EQ(sheet.Value(TSheetCell{.Row = 2, .Col = 3}, context).VarType(), TVarType::varDate);
    EXPECT_EQ(sheet.Value(TSheetCell{.Row = 2, .Col = 3}, context).AsDouble(), 45000.5);
    EXPECT_EQ(sheet.Value(TSheetCell{.Row = 2, .Col = 4}, context).ErrorCode(), ErrorValueCode("#REF!"));
    // Two decodings meet here: _x0041_ becomes A and &amp; becomes &, giving A&.
    EXPECT_EQ(sheet.Value(TSheetCell{.Row = 4, .Col = 27}, context).AsString(), u"A&");
    // A cell inside the used block whose row the file does not have reads as empty and is not
    // refused.
    EXPECT_TRUE(sheet.Value(TSheetCell{.Row = 3, .Col = 2}, context).IsEmpty());
}

// A number in a date style is a date only where the calendar has its day, from serial 0 to the
// last day of 9999: outside it (before serial 0, past 9999, far out) it stays the number, which
// read as a date came out as the nonsense date "00/0/0000". Both readers, both date systems.
TEST(OfficeSheetScan, DateStyledNumbersOutsideTheCalendarStayNumbers)
{
    // Base is added to the serial before the upper limit is tested. With 1462, 2957003.5 becomes
    // 2958465.5, still on the last day, while 2957004 becomes 2958466, one day past it. The lower
    // limit applies to the file's own serial: -1 with base 1462 would land on 1461, a valid day,
    // and yet stays a number.
    const struct {
        const char* Value;
        TDateTime Base;
        bool Date;
    } cases[] = {
        {"0", 0, true},           {"45000.5", 0, true},   {"2958465.75", 0, true}, {"2958466", 0, false},
        {"-1", 0, false},         {"-0.5", 0, false},     {"1e300", 0, false},     {"2957003.5", 1462, true},
        {"2957004", 1462, false}, {"-1", 1462, false},
    };
    const std::vector<bool> dates = {false, true};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Value) + " from " + std::to_string(c.Base));
        const TSheetReadContext context{.DateStyles = &dates, .DateBase = c.Base};
        // Style 1 is the one flagged as a date above, so the value alone decides between date and
        // number.
        const std::string xml = Sheet(std::string(R"(<row r="1"><c r="A1" s="1"><v>)") + c.Value + "</v></c></row>");
        for (const TSheetRead how : {TSheetRead::CopyText, TSheetRead::AsTree}) {
            const TXlsxSheet sheet(xml, how);
            const TVariant v = sheet.Value(TSheetCell{.Row = 1, .Col = 1}, context);
            EXPECT_EQ(v.VarType(), c.Date ? TVarType::varDate : TVarType::varDouble);
            // The base is added only when the result is a date. A number left alone keeps the
            // file's figure: 2957004 with base 1462 answers 2957004, not 2958466.
            EXPECT_EQ(v.AsDouble(), std::stod(c.Value) + (c.Date ? c.Base : 0));
            EXPECT_EQ(v.AsString().find(u"00/0/0000"), String::npos) << StringToUtf8(v.AsString());
        }
    }
}

// A cell of the date type holds its day and time as text: both readers answer the date, and the
// text itself where it is no date they read.
TEST(OfficeSheetScan, CellsOfTheDateTypeAreTheirDates)
{
    // Dates are day counts with the time as a fraction, so a day and a time add up. Before day 0
    // the fraction counts away from zero: 1899-12-29 is day -1, and 06:00 makes it -1.25, not
    // -0.75. A time without a date is the bare fraction, 07:08:09 being 25689 / 86400. A zone
    // offset, single-digit parts, hour 25 and a T with nothing after it are no dates.
    const TDateTime day = EncodeDate(2024, 5, 6), morning = EncodeTime(7, 8, 9, 0);
    const struct {
        const char* Text;
        std::optional<TDateTime> Date;
    } cases[] = {
        {"2024-05-06", day},
        {"2024-05-06T07:08:09", day + morning},
        {"2024-05-06T07:08:09Z", day + morning},
        {"2024-05-06T07:08:09.25", day + morning + EncodeTime(0, 0, 0, 250)},
        {"2024-05-06T07:08", day + EncodeTime(7, 8, 0, 0)},
        {"07:08:09", morning},
        {"T07:08:09", morning},
        {"1899-12-29T06:00:00", -1.25},
        {"2020-02-29", EncodeDate(2020, 2, 29)},
        {"2021-02-29", std::nullopt},
        {"2024-05-06T07:08:09+02:00", std::nullopt},
        {"2024-5-6", std::nullopt},
        {"2024-05-06T25:00:00", std::nullopt},
        {"2024-05-06T", std::nullopt},
        {"", std::nullopt},
        {"45000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TDateTime got = 0;
        // The parser is checked by itself first, so a failure here points at SheetIsoDate and not
        // at a reader.
        ASSERT_EQ(SheetIsoDate(c.Text, got), c.Date.has_value());
        // The sums of fractions may differ in their last bits. The tolerance of 1e-9 day is under
        // a tenth of a millisecond, fine enough to notice a lost 250 ms.
        if (c.Date) EXPECT_NEAR(got, *c.Date, 1e-9);
        // B1 holds a number, so the sheet still has a value when the text under test is empty.
        const std::string xml = Sheet(std::string(R"(<row r="1"><c r="A1" t="d"><v>)") + c.Text + R"(</v></c><c r="B1"><v>1</v></c></row>)");
        for (const TSheetRead how : {TSheetRead::CopyText, TSheetRead::AsTree}) {
            const TXlsxSheet sheet(xml, how);
            // The cell has no style and the context is a default one without date styles, so the
            // date can come only from the cell's type.
            const TVariant v = sheet.Value(TSheetCell{.Row = 1, .Col = 1}, TSheetReadContext{});
            if (c.Date) {
                ASSERT_EQ(v.VarType(), TVarType::varDate);
                EXPECT_NEAR(v.AsDouble(), *c.Date, 1e-9);
            } else if (*c.Text) {
                EXPECT_EQ(v.AsString(), Utf8ToString(c.Text));
            } else {
                // An empty text gives an empty value, not a string of length zero.
                EXPECT_TRUE(v.IsEmpty());
            }
        }
    }
}

// A damaged sheet is refused by both readers; a sheet read without a tree and then written into
// keeps every row it had.
TEST(OfficeSheetScan, DamageIsRefusedAndAWriteKeepsTheRowsRead)
{
    // In turn: a cell left open, a row left open, an attribute without quotes, and a text cut at
    // 120 bytes, which ends inside the namespace attribute before a row has begun.
    for (const std::string& bad : {Sheet(R"(<row r="1"><c r="A1"><v>1</v></row>)"), Sheet(R"(<row r="1"><c r="A1"><v>1</v></c>)"),
                                   Sheet(R"(<row r="1"><c r="A1" t=s><v>1</v></c></row>)"),
                                   Sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)").substr(0, 120)}) {
        SCOPED_TRACE(bad);
        // An unset optional means that reader accepted the sheet, which differs from a refusal
        // with an empty message. Damage has to surface in the constructor, as nothing is read from
        // these sheets.
        std::optional<String> scanned, tree;
        try {
            TXlsxSheet sheet(bad);
        } catch (const EPackageError& e) {
            scanned = e.Message();
        }
        try {
            TXlsxSheet sheet(bad, TSheetRead::AsTree);
        } catch (const EPackageError& e) {
            tree = e.Message();
        }
        ASSERT_TRUE(scanned.has_value());
        // Also fails when the tree accepted the sheet, since an unset optional is not equal to a
        // set one.
        EXPECT_EQ(scanned, tree);
    }
    TXlsxSheet sheet(Sheet(R"(<row r="1"><c r="A1" s="3"><v>1</v></c><c r="C1" t="inlineStr"><is><t>a&#13;b</t></is></c></row>)"
                           R"(<row r="3"><c r="A3"><f>A1*2</f><v>2</v></c></row>)",
                           "", R"(<pageMargins left="0.7"/>)"));
    ASSERT_TRUE(sheet.ReadWithoutTree());
    TVariantArray one(1, 1);
    one.At(1, 1) = TVariant(u"new");
    // Row 2 does not exist yet, so the write has to create it between rows 1 and 3.
    sheet.WriteBlock(TSheetCell{.Row = 2, .Col = 2}, one, [](bool) { return 0; });
    // Writing moves the sheet to a tree, and from then on it no longer counts as read by the
    // scanner.
    EXPECT_FALSE(sheet.ReadWithoutTree());
    const std::string saved = sheet.Xml();
    // These fragments cover what a rebuild from bare values would lose: a style, a formula and the
    // margins after the cell data. The carriage return must be saved as &#13; again, because a raw
    // one would come back as \n on the next read.
    for (const char* kept : {R"(<c r="A1" s="3"><v>1</v></c>)", "<t>a&#13;b</t>", "<f>A1*2</f>", R"(<c r="B2" t="inlineStr">)",
                             R"(<pageMargins left="0.7"/>)"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
    // Rows must stand in ascending order in the saved text, so the new row cannot simply be
    // appended.
    EXPECT_LT(saved.find(R"(<row r="1">)"), saved.find(R"(<row r="2">)"));
    EXPECT_LT(saved.find(R"(<row r="2">)"), saved.find(R"(<row r="3">)"));
}

// A sheet too large to inflate on opening is read from the package as it inflates, handed over as
// an array that reads it on demand, and written into afterwards with every row kept; a damaged
// one is refused when it is read.
TEST(OfficeSheetScan, ALargeSheetIsReadAsItInflates)
{
    const Integer rows = 30000;
    TVariantArray values(rows, 3);
    for (Integer r = 1; r <= rows; ++r) {
        // The text carries a non-ASCII letter and two characters that XML must escape, so encoding
        // and escaping are tested on the way out and back.
        values.At(r, 1) = TVariant(u"row " + Utf8ToString(std::to_string(r)) + u" é&<");
        values.At(r, 2) = TVariant(double(r) / 4);
        // Every seventh row leaves its third cell unset, which puts empty cells inside the block.
        if (r % 7) values.At(r, 3) = TVariant(r % 2 == 0);
    }
    auto written = TXlsxWorkbook::New();
    // Starting at B2 shifts everything by one: array row r becomes sheet row r + 1, and the last
    // row is 30001.
    written->Sheet(0).WriteBlock(TSheetCell{.Row = 2, .Col = 2}, values, [](bool) { return 0; });
    const std::string archive = written->Save();
    // The sheet must reach this size, or the load below would take the ordinary way and the test
    // would not reach the reading it is about.
    ASSERT_GE(TZipPackage::Read(archive).Find("xl/worksheets/sheet1.xml")->Bytes.size(), TZipPackage::DeferredSize);

    auto book = TXlsxWorkbook::Load(archive);
    TXlsxSheet& sheet = book->Sheet(0);
    ASSERT_TRUE(sheet.ReadWithoutTree());
    TSheetBlock used;
    ASSERT_TRUE(sheet.UsedBlock(used));
    EXPECT_EQ(StringToUtf8(AbsoluteAddress(used)), "$B$2:$D$" + std::to_string(rows + 1));
    const auto source = sheet.BlockSource(used, book->ReadContext(), nullptr);
    ASSERT_NE(source, nullptr);
    const TVariantArray onDemand(used.Rows(), used.Cols(), source);
    TVariant v;
    // Picks both ends, odd and even rows for the two Booleans, and rows 7 and 14, whose third cell
    // is empty. Rows count from the block's top, so 1 is sheet row 2.
    for (const Integer r : {1, 2, 7, 14, rows - 1, rows}) {
        SCOPED_TRACE(r);
        onDemand.Read(r, 1, v);
        EXPECT_EQ(v.AsString(), values.At(r, 1).AsString());
        onDemand.Read(r, 2, v);
        EXPECT_EQ(v.AsDouble(), double(r) / 4);
        onDemand.Read(r, 3, v);
        EXPECT_EQ(v.VarType(), values.At(r, 3).VarType());
    }
    // Read fills a variant the caller supplies, while At answers one itself; both ways must give
    // the same text.
    for (const Integer r : {1, 7, rows})
        EXPECT_EQ(onDemand.At(r, 1).AsString(), values.At(r, 1).AsString()) << "the variants made on demand agree";

    TVariantArray one(1, 1);
    one.At(1, 1) = TVariant(u"first");
    // A1 lies outside the block read so far, so the sheet gains a row and a column in front of the
    // old data. The on-demand array has been read before this point.
    sheet.WriteBlock(TSheetCell{.Row = 1, .Col = 1}, one, [](bool) { return 0; });
    auto again = TXlsxWorkbook::Load(book->Save());
    // One row and one column larger than the values, to take in A1. Array positions therefore
    // equal sheet positions here, and the last written row is at rows + 1 with its text in column
    // 2.
    TVariantArray back(rows + 1, 4);
    again->Sheet(0).ReadBlock(TSheetBlock{.First = {1, 1}, .Last = {rows + 1, 4}}, back, again->ReadContext());
    EXPECT_EQ(back.At(1, 1).AsString(), u"first");
    EXPECT_EQ(back.At(rows + 1, 2).AsString(), values.At(rows, 1).AsString());
    EXPECT_EQ(back.At(rows + 1, 3).AsDouble(), double(rows) / 4);

    // Damage in the middle of the sheet's packed data: refused when the sheet is read.
    std::string damaged = archive;
    // 24 is the length of the part's name, so the offset falls just behind its first mention in
    // the archive.
    const std::size_t data = damaged.find("xl/worksheets/sheet1.xml") + 24;
    // The byte hit lies a third of the way from there to the archive's end. XOR with a nonzero
    // value is certain to change it and leaves the length as it was.
    damaged[data + (damaged.size() - data) / 3] ^= 0x5A;
    // Loading and fetching the sheet are one expression, so a refusal from either satisfies the
    // check.
    EXPECT_THROW(TXlsxWorkbook::Load(damaged)->Sheet(0), EPackageError);
}

}  // namespace
}  // namespace gw
