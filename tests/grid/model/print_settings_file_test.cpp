// The print settings section: the golden section, the defaults of an empty one, the font style
// that only adds, the title lines' escaping and quoting, out-of-range numbers, refused loads and
// configparser's view.
#include "grid/model/print_settings_file.h"

#include "grid/model/ext_grid_error.h"
#include "platform/graphics/font.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/fake_settings_grid.h"
#include "tests/grid/model/python_ini.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// Sets all four attributes that ExpectFont later compares, so no test leans on a font's initial
// state for them.
void SetFont(TFont& F, const String& Name, Integer Size, TFontStyles Style, TColor Color)
{
    F.SetName(Name);
    F.SetSize(Size);
    F.SetStyle(Style);
    F.SetColor(Color);
}

// What the golden section holds.
void FillGolden(TPrintSettings& S)
{
    // The three spacings differ from one another and from the 20 an empty section gives, so
    // neither a swapped key nor a default can pass for the stored value.
    S.ColumnSpacing = 5;
    S.RowSpacing = 6;
    S.TitleSpacing = 7;
    S.FixedHeight = 30;
    S.FixedWidth = 40;
    // Centered is false because an empty section turns it on; NoAutoSize and the next two flags
    // are true because an empty section turns them off.
    S.Centered = false;
    S.NoAutoSize = true;
    S.UseFixedHeight = true;
    S.RepeatFixedRows = true;
    S.UseDisplayFont = false;
    S.UseDefaultOrientation = true;
    S.Borders = pbAround;
    S.BorderColor = clWindow;
    S.BorderStyle = psDot;
    S.Date = ppTopRight;
    S.PageNr = ppBottomCenter;
    S.Title = ppTopCenter;
    S.Time = ppNone;
    S.DateFormat = u"yyyy-mm-dd";
    // The accented letter takes a character outside ASCII through the file's encoding, both on
    // saving and on loading.
    S.TitleText = u"Slaves \u00e9";
    // Four different sizes, none of them the default 100, so that a mix-up between the page's
    // sides shows.
    S.FooterSize = 150;
    S.HeaderSize = 120;
    S.LeftSize = 80;
    S.RightSize = 90;
    S.FitToPage = fpShrink;
    // No two of the three fonts share a name, size, style or colour, and together their styles use
    // all four style bits.
    SetFont(*S.Font(), u"Courier New", 12, fsBold | fsItalic, clNone);
    SetFont(*S.HeaderFont(), u"Arial", 14, fsUnderline, clRed);
    SetFont(*S.FooterFont(), u"Tahoma", 8, fsStrikeOut, clBlack);
    S.PageNumSep = u"of";
    S.PageSuffix = u")";
    S.PagePrefix = u"(";
    S.Orientation = poLandscape;
    S.TitleLines()->SetText(u"first\r\nsecond\r\n");
    S.PrintGraphics = true;
}

// Non-fatal checks, so one call reports every attribute that differs; the expected name in the
// message tells which font it was.
void ExpectFont(const TFont& F, const String& Name, Integer Size, TFontStyles Style, TColor Color)
{
    EXPECT_EQ(F.Name(), Name);
    EXPECT_EQ(F.Size(), Size) << StringToUtf8(Name);
    EXPECT_EQ(F.Style(), Style) << StringToUtf8(Name);
    EXPECT_EQ(F.Color(), Color) << StringToUtf8(Name);
}

// Googletest builds a new fixture for each test, so settings never carry over from one test to
// another. The members depend on their order: file is built from dir, name from file, and settings
// gets the address of grid, so each must be declared after the one it uses.
class PrintSettingsFile : public ::testing::Test {
protected:
    test::ScratchDir dir{"print_settings_file"};
    std::filesystem::path file = dir / "print.ini";
    String name = Utf8ToString(file.string());
    test::TFakeSettingsGrid grid;
    TPrintSettings settings{&grid};

    // Loads a [Print] section made of Lines into the existing settings without resetting them
    // first. What a test set before, or an earlier call loaded, is therefore still there wherever
    // the load leaves a setting alone, and several tests rely on that. Each entry in Lines must
    // bring its own line end.
    void LoadSection(const std::string& Lines)
    {
        test::writeBytes(file, "[Print]\r\n" + Lines);
        LoadPrintSettings(settings, name, u"Print");
    }
};

// The comparison is byte for byte, so the order of the keys, the line ends and the encoding all
// count, and the [Other] section already in the file has to survive the save.
TEST_F(PrintSettingsFile, TheGoldenSectionIsWrittenBesideTheOthers)
{
    test::writeBytes(file, "[Other]\r\nKeep=1\r\n");
    FillGolden(settings);
    SavePrintSettings(settings, name, u"Print");
    EXPECT_EQ(test::readBytes(file), test::readBytes(test::fixture("print_settings.ini")));
}

TEST_F(PrintSettingsFile, TheGoldenSectionReadsBack)
{
    // The load works on a copy, since loading may write to its file, as LoadingCreatesAMissingFile
    // shows; the fixture itself must stay unchanged for the other tests.
    test::writeBytes(file, test::readBytes(test::fixture("print_settings.ini")));
    LoadPrintSettings(settings, name, u"Print");
    // Enumerations and colours are compared as plain integers so that one loop serves them all.
    // The message gives the zero-based place in this list: "number 9" is PageNr.
    const std::pair<Integer, Integer> numbers[] = {
        {settings.ColumnSpacing, 5},       {settings.RowSpacing, 6},       {settings.TitleSpacing, 7},
        {settings.FixedHeight, 30},        {settings.FixedWidth, 40},      {settings.Borders, pbAround},
        {settings.BorderColor, clWindow},  {settings.BorderStyle, psDot},  {settings.Date, ppTopRight},
        {settings.PageNr, ppBottomCenter}, {settings.Title, ppTopCenter},  {settings.Time, ppNone},
        {settings.FooterSize, 150},        {settings.HeaderSize, 120},     {settings.LeftSize, 80},
        {settings.RightSize, 90},          {settings.FitToPage, fpShrink}, {settings.Orientation, poLandscape},
    };
    for (size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(numbers[i].first, numbers[i].second) << "number " << i;
    // Numbered from zero like the list above: "flag 3" is UseFixedWidth, which FillGolden leaves
    // alone and which is expected to be off.
    const std::pair<bool, bool> flags[] = {
        {settings.Centered, false},       {settings.NoAutoSize, true},
        {settings.UseFixedHeight, true},  {settings.UseFixedWidth, false},
        {settings.RepeatFixedRows, true}, {settings.RepeatFixedCols, false},
        {settings.UseDisplayFont, false}, {settings.UseDefaultOrientation, true},
        {settings.PrintGraphics, true},
    };
    for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(flags[i].first, flags[i].second) << "flag " << i;
    EXPECT_EQ(settings.DateFormat, u"yyyy-mm-dd");
    EXPECT_EQ(settings.TitleText, u"Slaves \u00e9");
    EXPECT_EQ(settings.PageNumSep, u"of");
    EXPECT_EQ(settings.PageSuffix, u")");
    EXPECT_EQ(settings.PagePrefix, u"(");
    ExpectFont(*settings.Font(), u"Courier New", 12, fsBold | fsItalic, clNone);
    ExpectFont(*settings.HeaderFont(), u"Arial", 14, fsUnderline, clRed);
    ExpectFont(*settings.FooterFont(), u"Tahoma", 8, fsStrikeOut, clBlack);
    EXPECT_EQ(settings.TitleLines()->Text(), u"first\r\nsecond\r\n");
}

TEST_F(PrintSettingsFile, AnEmptySectionGivesTheDefaults)
{
    // Starting from the golden values proves that the load itself writes the defaults: a spacing
    // it skipped would still be 5, 6 or 7 instead of 20.
    FillGolden(settings);
    // With its style cleared, the footer font shows the other half of the rule: a missing style
    // key adds nothing, so 0 stays 0 while the other two fonts keep their styles.
    settings.FooterFont()->SetStyle(0);
    LoadSection("");
    for (Integer spacing : {settings.ColumnSpacing, settings.RowSpacing, settings.TitleSpacing}) EXPECT_EQ(spacing, 20);
    for (Integer size : {settings.FooterSize, settings.HeaderSize, settings.LeftSize, settings.RightSize})
        EXPECT_EQ(size, 100);
    for (Integer fixed : {settings.FixedHeight, settings.FixedWidth}) EXPECT_EQ(fixed, 0);
    EXPECT_TRUE(settings.Centered);
    EXPECT_FALSE(settings.NoAutoSize || settings.UseFixedHeight || settings.RepeatFixedRows ||
                 settings.UseDisplayFont || settings.UseDefaultOrientation || settings.PrintGraphics);
    EXPECT_EQ(settings.Borders, pbNoborder);
    EXPECT_EQ(settings.BorderStyle, psSolid);
    EXPECT_EQ(settings.BorderColor, clBlack);
    EXPECT_EQ(settings.Date, ppNone);
    EXPECT_EQ(settings.PageNr, ppNone);
    EXPECT_EQ(settings.FitToPage, fpNever);
    EXPECT_EQ(settings.Orientation, poPortrait);
    // Texts as they stand: empty, not the settings' own defaults.
    EXPECT_EQ(settings.DateFormat, u"");
    EXPECT_EQ(settings.PageNumSep, u"");
    EXPECT_EQ(settings.TitleText, u"");
    EXPECT_EQ(settings.TitleLines()->Count(), 0);
    // Styles only add: the fonts keep theirs.
    ExpectFont(*settings.Font(), u"Arial", 10, fsBold | fsItalic, clBlack);
    ExpectFont(*settings.HeaderFont(), u"Arial", 10, fsUnderline, clBlack);
    ExpectFont(*settings.FooterFont(), u"Arial", 10, 0, clBlack);
}

TEST_F(PrintSettingsFile, FontStylesOnlyAdd)
{
    settings.Font()->SetStyle(fsBold);
    // A stored 0 does not clear the bold set above.
    LoadSection("FontStyle=0\r\n");
    EXPECT_EQ(settings.Font()->Style(), fsBold);
    // 2 is italic, which joins the bold already there. 13 is 1 + 4 + 8, that is bold, underline
    // and strike-out, so the header font must come out without italic.
    LoadSection("FontStyle=2\r\nHeaderFontStyle=13\r\n");
    EXPECT_EQ(settings.Font()->Style(), fsBold | fsItalic);
    EXPECT_EQ(settings.HeaderFont()->Style(), fsBold | fsUnderline | fsStrikeOut);
    LoadSection("FontStyle=-1\r\n");  // every bit: every style, nothing beyond them
    EXPECT_EQ(settings.Font()->Style(), fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

TEST_F(PrintSettingsFile, TitleLinesAreEscaped)
{
    // The doubled backslash puts a backslash and an n into the file as two characters; only the
    // \r\n after them ends the key's line.
    LoadSection("TitleLines=first\\nsecond\\n\r\n");
    // Fatal, because the next two lines index into the list.
    ASSERT_EQ(settings.TitleLines()->Count(), 2);
    EXPECT_EQ(settings.TitleLines()->Strings(0), u"first");
    EXPECT_EQ(settings.TitleLines()->Strings(1), u"second");

    // An empty line in the middle and no line end after the last one. Each line is written with
    // its own escape after it, so the empty line survives as two escapes in a row, and the text
    // comes back with a final \r\n it did not have before.
    settings.TitleLines()->SetText(u"one\r\n\r\nthree");
    SavePrintSettings(settings, name, u"Print");
    // Reads the raw value through the ini class, so that the escaped form is checked apart from
    // the loader that undoes it.
    TMemIniFile ini(name);
    EXPECT_EQ(ini.ReadString(u"Print", u"TitleLines", u""), u"one\\n\\nthree\\n");
    LoadPrintSettings(settings, name, u"Print");
    EXPECT_EQ(settings.TitleLines()->Text(), u"one\r\n\r\nthree\r\n");
}

// The file reads a value without the blanks at its ends: a separator " of " came back "of", and
// the footer printed "1of3".
TEST_F(PrintSettingsFile, TextsWithBlanksAtTheirEndsOrInQuotesReadBackWhole)
{
    // Blanks at the ends, a lone tab, whole and partial quoting, single quote characters, quotes
    // inside a text, and nothing at all: each could be confused with the quoting that protects
    // blanks.
    const String texts[] = {u" of ", u"Page ", u"\t", u"\"quoted\"", u"\" both \"", u"'", u"\"", u"a \"b\"", u""};
    for (const String& text : texts) {
        settings.PageNumSep = text;
        // Adding a blank in front here and behind in the next line makes further cases of each
        // text: " of " becomes a prefix with two leading blanks, and the empty text becomes a
        // single blank.
        settings.PagePrefix = u" " + text;
        settings.PageSuffix = text + u" ";
        settings.DateFormat = u" dd.mm" + text;
        settings.TitleText = text + u"Title";
        // Blanks at both ends of the whole value, with the text under test at an inner line end,
        // where the escape follows it directly.
        settings.TitleLines()->SetText(u"  " + text + u"\r\nlast ");
        settings.Font()->SetName(u"Arial ");
        SavePrintSettings(settings, name, u"Print");
        // Overwrites the settings between saving and loading, so that what is compared afterwards
        // has to come from the file.
        FillGolden(settings);
        LoadPrintSettings(settings, name, u"Print");
        const std::string what = StringToUtf8(text);
        EXPECT_EQ(settings.PageNumSep, text) << what;
        EXPECT_EQ(settings.PagePrefix, u" " + text) << what;
        EXPECT_EQ(settings.PageSuffix, text + u" ") << what;
        EXPECT_EQ(settings.DateFormat, u" dd.mm" + text) << what;
        EXPECT_EQ(settings.TitleText, text + u"Title") << what;
        EXPECT_EQ(settings.TitleLines()->Text(), u"  " + text + u"\r\nlast \r\n") << what;
        EXPECT_EQ(settings.Font()->Name(), u"Arial ") << what;
    }
    // A value a file holds in quotes of its own, without blanks at its ends, keeps them.
    LoadSection("PageNumSep=\"of\"\r\nTitleText='Slaves'\r\nPagePrefix= (\r\n");
    EXPECT_EQ(settings.PageNumSep, u"\"of\"");
    EXPECT_EQ(settings.TitleText, u"'Slaves'");
    // The blank after the equals sign was not quoted in the file, so it is dropped.
    EXPECT_EQ(settings.PagePrefix, u"(");
}

TEST_F(PrintSettingsFile, NumbersOutsideTheirValuesAndTextsThatAreNone)
{
    // The golden values tell the outcomes apart: a kept setting shows its golden value, a replaced
    // one its default.
    FillGolden(settings);
    LoadSection("Borders=9\r\nBorderStyle=7\r\nFitToPage=5\r\nOrientation=2\r\nDate=7\r\nPageNr=-1\r\n"
                "Title=1\r\nColumnSpacing=abc\r\nRowSpacing=$10\r\nCentered=y\r\nPrintGraphics=Y\r\n"
                "BorderColor=0x20\r\nFooterSize= 7\r\n");
    // One past the last value: Borders, BorderStyle, FitToPage and Orientation keep what they had
    // rather than going back to their defaults.
    EXPECT_EQ(settings.Borders, pbAround);
    EXPECT_EQ(settings.BorderStyle, psDot);
    EXPECT_EQ(settings.FitToPage, fpShrink);
    EXPECT_EQ(settings.Orientation, poLandscape);
    // Positions behave differently: 7 and -1 both turn into ppNone, although Date and PageNr held
    // golden positions before.
    EXPECT_EQ(settings.Date, ppNone);
    EXPECT_EQ(settings.PageNr, ppNone);
    EXPECT_EQ(settings.Title, ppTopLeft);
    // Text that is no number gives the default 20, not the golden 5 that was there.
    EXPECT_EQ(settings.ColumnSpacing, 20);
    // A dollar sign marks hexadecimal, so $10 is 16; the 0x form is read as well, as BorderColor
    // shows below.
    EXPECT_EQ(settings.RowSpacing, 16);
    EXPECT_FALSE(settings.Centered);  // only an upper-case Y
    EXPECT_TRUE(settings.PrintGraphics);
    EXPECT_EQ(settings.BorderColor, 0x20);
    EXPECT_EQ(settings.FooterSize, 7);
    // The highest values still taken, each one below a number handled as out of range above;
    // Orientation goes to its lowest, 0.
    LoadSection("Borders=8\r\nBorderStyle=6\r\nFitToPage=4\r\nOrientation=0\r\nDate=6\r\n");
    EXPECT_EQ(settings.Borders, pbCustom);
    EXPECT_EQ(settings.BorderStyle, psInsideFrame);
    EXPECT_EQ(settings.FitToPage, fpCustom);
    EXPECT_EQ(settings.Orientation, poPortrait);
    EXPECT_EQ(settings.Date, ppBottomCenter);
}

// A number no page can hold made the layout's sums overflow: such a file is refused whole, as
// is one that cannot be rewritten, and the settings stay as they were, also where the keys before
// the refused one were sound.
TEST_F(PrintSettingsFile, ARefusedLoadLeavesEverySettingAsItWas)
{
    // One bad number per case. Spacings and sizes may run from -1000 to 100000 and font sizes from
    // -1000 to 1000, so -1001, 100001 and 1001 lie just outside, while the others sit at the ends
    // of the 32-bit range. The key is what the error message has to name.
    const struct {
        const char* lines;
        const char* key;
    } refused[] = {
        {"ColumnSpacing=2147483647\r\n", "ColumnSpacing"}, {"RowSpacing=-1001\r\n", "RowSpacing"},
        {"TitleSpacing=100001\r\n", "TitleSpacing"},       {"FixedHeight=$7FFFFFFF\r\n", "FixedHeight"},
        {"FixedWidth=-2147483648\r\n", "FixedWidth"},      {"FooterSize=100001\r\n", "FooterSize"},
        {"HeaderSize=100001\r\n", "HeaderSize"},           {"LeftSize=-1001\r\n", "LeftSize"},
        {"RightSize=2147483647\r\n", "RightSize"},         {"FontSize=1001\r\n", "FontSize"},
        {"HeaderFontSize=-1001\r\n", "HeaderFontSize"},    {"FooterFontSize=2147483647\r\n", "FooterFontSize"},
    };
    // These valid keys stand before the refused one in the file. A load that applied keys as it
    // read them would already have changed the colour, the centring, the separator and the font
    // name by the time it failed.
    const std::string sound = "BorderColor=5\r\nCentered=Y\r\nBorders=1\r\nPageNumSep=-\r\nFontName=Tahoma\r\n";
    for (const auto& c : refused) {
        // Refilled for each case, so that one failing case cannot spoil the checks of the next.
        FillGolden(settings);
        test::writeBytes(file, "[Print]\r\n" + sound + c.lines);
        // Caught by hand instead of with EXPECT_THROW because the message is examined too.
        try {
            LoadPrintSettings(settings, name, u"Print");
            ADD_FAILURE() << c.lines << " was taken";
        } catch (const EExtGridError& e) {
            EXPECT_NE(e.Message().find(Utf8ToString(c.key)), String::npos) << StringToUtf8(e.Message());
        }
        EXPECT_EQ(settings.ColumnSpacing, 5) << c.key;
        EXPECT_EQ(settings.BorderColor, clWindow) << c.key;
        EXPECT_FALSE(settings.Centered) << c.key;
        EXPECT_EQ(settings.Borders, pbAround) << c.key;
        EXPECT_EQ(settings.PageNumSep, u"of") << c.key;
        EXPECT_EQ(settings.LeftSize, 80) << c.key;
        ExpectFont(*settings.Font(), u"Courier New", 12, fsBold | fsItalic, clNone);
    }
    // The bounds themselves are taken.
    LoadSection("RowSpacing=-1000\r\nLeftSize=100000\r\nFontSize=1000\r\nHeaderFontSize=-1000\r\n");
    EXPECT_EQ(settings.RowSpacing, -1000);
    EXPECT_EQ(settings.LeftSize, 100000);
    EXPECT_EQ(settings.Font()->Size(), 1000);
    EXPECT_EQ(settings.HeaderFont()->Size(), -1000);

    // A folder that is not there: the file cannot be rewritten.
    FillGolden(settings);
    // Had the missing file been treated as an empty section before the failure, the checks below
    // would find 20, 100, an empty date format and no title lines.
    EXPECT_THROW(LoadPrintSettings(settings, Utf8ToString((dir / "missing" / "print.ini").string()), u"Print"),
                 Exception);
    EXPECT_EQ(settings.ColumnSpacing, 5);
    EXPECT_EQ(settings.LeftSize, 80);
    EXPECT_EQ(settings.DateFormat, u"yyyy-mm-dd");
    EXPECT_EQ(settings.TitleLines()->Count(), 2);
}

TEST_F(PrintSettingsFile, LoadingCreatesAMissingFile)
{
    // No file is written beforehand; a missing file is no error, and the spacing is the one an
    // empty section gives.
    LoadPrintSettings(settings, name, u"Print");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(settings.ColumnSpacing, 20);
}

TEST_F(PrintSettingsFile, ConfigParserReadsTheWrittenSection)
{
    FillGolden(settings);
    settings.PageNumSep = u" of ";  // written quoted, so that its blanks stay
    SavePrintSettings(settings, name, u"Print");
    // Holds no value when Python is not installed; the test is then skipped rather than failed.
    const auto values = test::ReadWithConfigParser(file);
    if (!values) GTEST_SKIP() << "python3 is missing";
    TMemIniFile ini(name);
    TStringList keys;
    ini.ReadSection(u"Print", &keys);
    // Both readers must see the same 45 keys. Adding or removing a stored setting changes this
    // number and the golden fixture along with it.
    EXPECT_EQ(keys.Count(), 45);
    EXPECT_EQ(values->size(), 45u);
    for (Integer i = 0; i < keys.Count(); ++i) {
        const auto it = values->find({u"Print", keys.Strings(i)});
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(it, values->end()) << StringToUtf8(keys.Strings(i));
        // Both sides are raw values, before the settings loader removes any quoting or escaping,
        // so the two parsers can be compared directly.
        EXPECT_EQ(it->second, ini.ReadString(u"Print", keys.Strings(i), u"")) << StringToUtf8(keys.Strings(i));
    }
    EXPECT_EQ(values->at({u"Print", u"TitleText"}), u"Slaves \u00e9");
    // Configparser leaves the protecting quotes in the value; a script reading the file has to
    // strip them itself.
    EXPECT_EQ(values->at({u"Print", u"PageNumSep"}), u"\" of \"");
}

}  // namespace
}  // namespace gw
