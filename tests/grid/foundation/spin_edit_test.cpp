// Harness tests of the spin editor: keys and wheel at the limits for the four kinds, dates and
// times stepped by the part under the caret, typed text filtered by kind, the arrows' repeat,
// reading unreadable text, leaving with a value beyond the limits, and the arrows' painting.
#include "grid/foundation/spin_edit.h"

#include "../../support/format_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/message_beep.h"
#include "platform/graphics/recording_canvas.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::test {
namespace {

// Puts one spin edit and one plain edit on a shown form, drives them through a headless harness
// with keys, wheel notches, mouse presses and a clock moved by hand, and checks the resulting
// text, caret, focus, beeps or drawing calls. The plain edit gives the focus somewhere to go when
// a test leaves the spin edit. Broad rules are tested with tables whose rows carry a name that
// appears in a failure, while sequences that depend on earlier steps are written out line by line.
// Locale settings are global, so a test sets the formats and separators it relies on before it
// sets the kind or the text.
class SpinEditTest : public FormatSettingsTest {
protected:
    void SetUp() override
    {
        // The form belongs to Application and both edits belong to the form, so the fixture holds
        // plain pointers and deletes none of them itself.
        form = new TForm(Application);
        form->SetBounds(100, 100, 300, 200);
        spin = new TEsgSpinEdit(form);
        spin->SetParent(form);
        spin->SetBounds(10, 10, 120, 24);
        other = new TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 60, 100, 21);
        form->Show();
        // Key presses in the harness name no control and go to whatever has the focus, so the spin
        // edit must hold it before a test starts. The pending messages of showing and focusing are
        // worked off here, not in the middle of the first check.
        spin->SetFocus();
        h.ProcessMessages();
    }
    // Text and caret set as a person leaves them; the caret in the part to step.
    void Put(const String& Text, Integer Caret)
    {
        // The text goes in first so that the caret index counts in the new text. The selection is
        // emptied last, because a character typed over a selection would replace it instead of
        // being inserted.
        spin->SetText(Text);
        spin->SetSelStart(Caret);
        spin->SetSelLength(0);
    }

    THarness h;
    TForm* form = nullptr;
    TEsgSpinEdit* spin = nullptr;
    TEdit* other = nullptr;
};

// An action on the spin edit: a key (Page keys step the page) or wheel notches (0 key).
struct Input {
    // A nonzero key wins and the notches are then ignored. With key 0 the notches count, positive
    // for up and negative for down.
    Word Key;
    Integer Notches;
};
constexpr Input Up{VK_UP, 0}, Down{VK_DOWN, 0}, PageUp{VK_PRIOR, 0}, PageDown{VK_NEXT, 0};
constexpr Input WheelUp{0, 1}, WheelDown{0, -1};

TEST_F(SpinEditTest, KeysAndWheelStepUpToTheLimitsOfEachKind)
{
    struct Case {
        const char* Name;
        TEsgSpinType Kind;
        // Runs before the kind is set, so that limits, increment and the seconds option are
        // already in place when the switch rewrites the text.
        std::function<void(TEsgSpinEdit&)> Setup;
        String Text;
        // Counted from 0. In 14/03/2024 a caret of 1 lies in the day, 3 or 4 in the month and 8 in
        // the year. The integer and float rows leave it at 0, as their step does not depend on it.
        Integer Caret;
        Input In;
        String Expected;
    };
    auto none = [](TEsgSpinEdit&) {};
    // Both limits are themselves allowed dates: a step down from 14/03/2024 in the year would give
    // 2023 and is held at 01/01/2024, and 31/12/2024 stays where it is.
    auto year2024 = [](TEsgSpinEdit& s) {
        s.MinDateValue = EncodeDate(2024, 1, 1);
        s.MaxDateValue = EncodeDate(2024, 12, 31);
    };
    // Times are fractions of a day, so 0.5 is 12:00. One hour up from 11:30 would be 12:30 and is
    // held at 12:00.
    auto noon = [](TEsgSpinEdit& s) { s.MaxDateValue = 0.5; };
    auto noSeconds = [](TEsgSpinEdit& s) { s.ShowSeconds = false; };
    // A quarter of a day is 06:00 and three quarters are 18:00. With such limits a step from 06:00
    // down to 05:00 is held at 06:00 rather than going round midnight.
    auto dayShift = [](TEsgSpinEdit& s) {
        s.MinDateValue = 0.25;
        s.MaxDateValue = 0.75;
    };
    // The rows without a setup rely on the default range of 0 to 100 for numbers. A float moves by
    // 0.1 with an arrow key or a wheel notch and by 1 with a page key, so 99.95 would become
    // 100.05 and is held at 100. Minimum and maximum being equal switches the limits off, which is
    // why a MaxValue of 0 lets 100 go to 101. A month step clips the day to the new month,
    // 31/01/2024 giving 29/02/2024, and a minute step carries into the hours, 00:00:00 giving
    // 23:59:00.
    const Case cases[] = {
        {"integer up at the top", sptNormal, none, u"100", 0, Up, u"100"},
        {"integer up below the top", sptNormal, none, u"99", 0, Up, u"100"},
        {"integer down at the bottom", sptNormal, none, u"0", 0, Down, u"0"},
        {"integer page keys step by one", sptNormal, none, u"50", 0, PageUp, u"51"},
        {"integer wheel up at the top", sptNormal, none, u"100", 0, WheelUp, u"100"},
        {"integer wheel down", sptNormal, none, u"7", 0, WheelDown, u"6"},
        {"integer step of 5 held at 100", sptNormal, [](TEsgSpinEdit& s) { s.Increment = 5; }, u"98", 0, Up, u"100"},
        {"integer equal limits: no limit", sptNormal, [](TEsgSpinEdit& s) { s.MaxValue = 0; }, u"100", 0, Up, u"101"},
        // A step past the integer's range stays at its end instead of wrapping round.
        {"integer up at the largest integer", sptNormal, [](TEsgSpinEdit& s) { s.MaxValue = 0; }, u"2147483647", 0, Up,
         u"2147483647"},
        {"integer down at the smallest integer", sptNormal, [](TEsgSpinEdit& s) { s.MaxValue = 0; }, u"-2147483648", 0,
         Down, u"-2147483648"},
        {"integer large step past the top", sptNormal,
         [](TEsgSpinEdit& s) { s.MaxValue = 0, s.Increment = 2147483647; }, u"5", 0, Up, u"2147483647"},
        {"integer large step down past the bottom", sptNormal,
         [](TEsgSpinEdit& s) { s.MaxValue = 0, s.Increment = 2147483647; }, u"-5", 0, Down, u"-2147483648"},
        {"integer beyond the top held at the top", sptNormal, none, u"2147483647", 0, Up, u"100"},
        {"float up", sptFloat, none, u"9.8", 0, Up, u"9.9"},
        {"float page up at the top", sptFloat, none, u"99.5", 0, PageUp, u"100"},
        {"float page down", sptFloat, none, u"5", 0, PageDown, u"4"},
        {"float down at the bottom", sptFloat, none, u"0.05", 0, Down, u"0"},
        {"float wheel down", sptFloat, none, u"2.5", 0, WheelDown, u"2.4"},
        {"float wheel up at the top", sptFloat, none, u"99.95", 0, WheelUp, u"100"},
        {"float wheel down at the bottom", sptFloat, none, u"0", 0, WheelDown, u"0"},
        {"date day up", sptDate, year2024, u"14/03/2024", 1, Up, u"15/03/2024"},
        {"date month up", sptDate, year2024, u"14/03/2024", 4, Up, u"14/04/2024"},
        {"date month caret right of the separator", sptDate, year2024, u"14/03/2024", 3, Down, u"14/02/2024"},
        {"date year down at the bottom", sptDate, year2024, u"14/03/2024", 8, Down, u"01/01/2024"},
        {"date day up at the top", sptDate, year2024, u"31/12/2024", 0, Up, u"31/12/2024"},
        {"date month up clips the day", sptDate, year2024, u"31/01/2024", 3, Up, u"29/02/2024"},
        {"date wheel in the day", sptDate, year2024, u"14/03/2024", 0, WheelDown, u"13/03/2024"},
        {"date page keys step a part", sptDate, year2024, u"14/03/2024", 4, PageUp, u"14/04/2024"},
        {"date wheel up in the year at the top", sptDate, year2024, u"14/03/2024", 9, WheelUp, u"31/12/2024"},
        {"date wheel down in the month at the bottom", sptDate, year2024, u"14/01/2024", 4, WheelDown, u"01/01/2024"},
        {"date 29 February a year on", sptDate, none, u"29/02/2024", 7, Up, u"28/02/2025"},
        // The calendar ends with the years 1 and 9999: a step beyond keeps the date.
        {"date day up on the last day", sptDate, none, u"31/12/9999", 0, Up, u"31/12/9999"},
        {"date month up in the last month", sptDate, none, u"14/12/9999", 4, Up, u"14/12/9999"},
        {"date month up into the last month", sptDate, none, u"14/11/9999", 4, Up, u"14/12/9999"},
        {"date year up in the last year", sptDate, none, u"14/03/9999", 8, PageUp, u"14/03/9999"},
        {"date day down on the first day", sptDate, none, u"01/01/0001", 0, Down, u"01/01/0001"},
        {"date month down in the first month", sptDate, none, u"14/01/0001", 4, WheelDown, u"14/01/0001"},
        {"date year down in the first year", sptDate, none, u"14/03/0001", 8, Down, u"14/03/0001"},
        {"date year down into the first year", sptDate, none, u"14/03/0002", 8, Down, u"14/03/0001"},
        {"time hours up", sptTime, none, u"09:05:00", 0, Up, u"10:05:00"},
        {"time minutes up", sptTime, none, u"09:05:00", 3, Up, u"09:06:00"},
        {"time seconds up", sptTime, none, u"09:05:00", 6, Up, u"09:05:01"},
        {"time seconds up past midnight", sptTime, none, u"23:59:59", 7, Up, u"00:00:00"},
        {"time minutes down round midnight", sptTime, none, u"00:00:00", 4, Down, u"23:59:00"},
        {"time hours up held at noon", sptTime, noon, u"11:30:00", 0, Up, u"12:00:00"},
        {"time wheel in the hours", sptTime, none, u"09:05:00", 1, WheelUp, u"10:05:00"},
        {"time hours down held at the bottom", sptTime, dayShift, u"06:30:00", 0, Down, u"06:00:00"},
        {"time wheel down at the bottom: no wrap past the limit", sptTime, dayShift, u"06:00:00", 0, WheelDown,
         u"06:00:00"},
        {"time wheel up in the seconds at the top", sptTime, dayShift, u"17:59:59", 7, WheelUp, u"18:00:00"},
        {"time wheel up held at the top", sptTime, dayShift, u"18:00:00", 4, WheelUp, u"18:00:00"},
        {"time without seconds: minutes round midnight", sptTime, noSeconds, u"0:00", 2, Down, u"23:59"},
        {"time without seconds: caret at the end", sptTime, noSeconds, u"9:05", 4, Up, u"9:06"},
    };
    for (const Case& c : cases) {
        // A new spin edit for each row, because a setup changes limits and options that would
        // otherwise carry over into the next row.
        auto* s = new TEsgSpinEdit(form);
        s->SetParent(form);
        s->SetBounds(150, 10, 120, 24);
        c.Setup(*s);
        s->SetSpinType(c.Kind);
        s->SetFocus();
        h.ProcessMessages();
        // Set after the kind, since switching the kind rewrites the text. The row's text then
        // stands exactly as given when the step comes.
        s->SetText(c.Text);
        s->SetSelStart(c.Caret);
        s->SetSelLength(0);
        // The key reaches the spin edit through the focus set above, while the wheel is sent to it
        // by name.
        if (c.In.Key)
            h.Press(c.In.Key);
        else
            h.Wheel(s, c.In.Notches);
        EXPECT_EQ(s->Text(), c.Expected) << c.Name;
        delete s;
    }
}

TEST_F(SpinEditTest, TheStepKeysNeverReachTheKeyEvents)
{
    std::vector<Word> keys;
    // The handler sees the keys left over after the spin edit has taken its own. Home is pressed
    // too, to prove that the handler is connected: an empty list would otherwise look like
    // success.
    spin->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { keys.push_back(Key); };
    Put(u"5", 0);
    // The integer goes 5, 6, 5, 6, 5, so the text ends where it began, provided that a page key
    // moves an integer by one like an arrow key.
    for (Word k : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME}) h.Press(k);
    EXPECT_EQ(keys, std::vector<Word>{VK_HOME});
    EXPECT_EQ(spin->Text(), u"5") << "one step up, one down, page up, page down";
}

TEST_F(SpinEditTest, MonthFirstLocaleStepsTheMonthInTheFirstPart)
{
    // The format is set before the kind, so that the switch already writes and reads dates month
    // first.
    FormatSettings.ShortDateFormat = u"mm/dd/yyyy";
    spin->SetSpinType(sptDate);
    Put(u"03/14/2024", 0);
    h.Press(VK_UP);
    EXPECT_EQ(spin->Text(), u"04/14/2024");
    // The caret moves from the month into the second part, the 14, so the same key now steps the
    // day and leaves the 04 from the first step alone.
    spin->SetSelStart(4);
    h.Press(VK_UP);
    EXPECT_EQ(spin->Text(), u"04/15/2024");
}

// The part under the caret follows the order the short date format writes them in, a year
// written first included; the separator counts, not the width of the parts.
TEST_F(SpinEditTest, EachLocalesOrderStepsThePartUnderTheCaret)
{
    struct Case {
        const char* Name;
        const char16_t* Format;
        Char Separator;
        const char16_t* Text;
        Integer Caret;
        const char16_t* Expected;
    };
    // A caret at the very end still belongs to the last part: 10 is the length of 2024-03-14 and
    // steps the day. The short format has parts of one and two digits, and its result 25/3/14
    // shows that the step writes them without padding.
    const Case cases[] = {
        {"day first, in the day", u"dd/mm/yyyy", u'/', u"14/03/2024", 1, u"15/03/2024"},
        {"day first, in the year", u"dd/mm/yyyy", u'/', u"14/03/2024", 8, u"14/03/2025"},
        {"year first, in the year", u"yyyy/mm/dd", u'/', u"2024/03/14", 2, u"2025/03/14"},
        {"year first, in the month", u"yyyy/mm/dd", u'/', u"2024/03/14", 6, u"2024/04/14"},
        {"year first, in the day", u"yyyy/mm/dd", u'/', u"2024/03/14", 9, u"2024/03/15"},
        {"year first with dashes, in the day", u"yyyy-mm-dd", u'-', u"2024-03-14", 10, u"2024-03-15"},
        {"short year first", u"yy/m/d", u'/', u"24/3/14", 0, u"25/3/14"},
    };
    for (const Case& c : cases) {
        // Format and separator change together, because the parts are told apart by the separator
        // and named by the format. A format with dashes beside a slash separator would not
        // describe the row's text.
        FormatSettings.ShortDateFormat = c.Format;
        FormatSettings.DateSeparator = c.Separator;
        spin->SetSpinType(sptDate);
        Put(c.Text, c.Caret);
        h.Press(VK_UP);
        EXPECT_EQ(spin->Text(), c.Expected) << c.Name;
    }
}

// Where the date or time separator is a dash, the dash between the parts is the separator, not
// a minus sign that only the start of the text may hold.
TEST_F(SpinEditTest, ADashSeparatorIsTypedBetweenTheParts)
{
    FormatSettings.ShortDateFormat = u"dd-mm-yyyy";
    struct Case {
        const char* Name;
        Char DateSeparator, TimeSeparator;
        TEsgSpinType Kind;
        const char16_t* Text;
        const char16_t* Typed;
        const char16_t* Expected;
    };
    // In the first two rows the dash separates the parts of the kind being typed and is let in. In
    // the third it is still the separator, but the time already holds two. In the last four it is
    // a separator of some other kind, so it counts as a minus sign and is refused away from the
    // start.
    const Case cases[] = {
        {"a date typed whole", u'-', u':', sptDate, u"", u"14-03-2024", u"14-03-2024"},
        {"a time typed whole", u'/', u'-', sptTime, u"", u"9-05-00", u"9-05-00"},
        {"a third time separator", u'/', u'-', sptTime, u"9-05-00", u"-", u"9-05-00"},
        {"a dash inside a time of colons", u'-', u':', sptTime, u"9:05", u"-", u"9:05"},
        {"a dash inside a date of slashes", u'/', u'-', sptDate, u"14/03", u"-", u"14/03"},
        {"a minus sign inside an integer", u'-', u':', sptNormal, u"12", u"-", u"12"},
        {"a minus sign inside a float", u'-', u':', sptFloat, u"12", u"-", u"12"},
    };
    for (const Case& c : cases) {
        FormatSettings.DateSeparator = c.DateSeparator;
        FormatSettings.TimeSeparator = c.TimeSeparator;
        spin->SetSpinType(c.Kind);
        // The caret goes to the end so that the typed characters are appended. A refused dash then
        // leaves the row's text unchanged.
        Put(c.Text, Integer(String(c.Text).size()));
        h.Type(c.Typed);
        EXPECT_EQ(spin->Text(), c.Expected) << c.Name;
    }
}

TEST_F(SpinEditTest, AReadOnlyEditBeepsAndKeepsItsValue)
{
    Put(u"5", 0);
    spin->SetReadOnly(true);
    // The count runs on through the test, so the later check compares with this starting value:
    // one beep for the key and one for the wheel notch.
    const Cardinal beeps = BeepCount();
    h.Press(VK_UP);
    h.Wheel(spin, -1);
    EXPECT_EQ(spin->Text(), u"5");
    EXPECT_EQ(BeepCount(), beeps + 2);
}

TEST_F(SpinEditTest, TypedCharactersAreFilteredByKind)
{
    FormatSettings.DecimalSeparator = u'.';
    FormatSettings.ThousandSeparator = u',';
    struct Case {
        const char* Name;
        TEsgSpinType Kind;
        String Text;
        Integer SelStart, SelLength;
        String Typed;
        String Expected;
    };
    // What is selected counts as already gone when a character is judged. A second minus before
    // -12 is refused, but a minus typed over the selected one is let in, and the same holds for
    // the decimal separator in 1.5. A full precision stops digits after the separator and not
    // before it: with two places, 1.50 refuses a 7 at the end but becomes 17.50 with the caret
    // after the 1.
    const Case cases[] = {
        {"integer digit", sptNormal, u"12", 2, 0, u"3", u"123"},
        {"integer letter", sptNormal, u"12", 2, 0, u"a", u"12"},
        {"integer decimal separator", sptNormal, u"12", 2, 0, u".", u"12"},
        {"integer date separator", sptNormal, u"12", 2, 0, u"/", u"12"},
        {"integer time separator", sptNormal, u"12", 2, 0, u":", u"12"},
        {"minus at the start", sptNormal, u"12", 0, 0, u"-", u"-12"},
        {"minus elsewhere", sptNormal, u"12", 1, 0, u"-", u"12"},
        {"second minus at the start", sptNormal, u"-12", 0, 0, u"-", u"-12"},
        {"minus over the selected minus", sptNormal, u"-12", 0, 1, u"-", u"-12"},
        {"float separator", sptFloat, u"1", 1, 0, u".", u"1."},
        {"float second separator", sptFloat, u"1.5", 3, 0, u".", u"1.5"},
        {"float separator over the selected one", sptFloat, u"1.5", 1, 1, u".", u"1.5"},
        {"float thousand separator", sptFloat, u"1", 1, 0, u",", u"1"},
        {"float precision full at the end", sptFloat, u"1.50", 4, 0, u"7", u"1.50"},
        {"float precision full before the separator", sptFloat, u"1.50", 1, 0, u"7", u"17.50"},
        {"date separator in a date", sptDate, u"1", 1, 0, u"/", u"1/"},
        {"time separator in a date", sptDate, u"1", 1, 0, u":", u"1"},
        {"time separator in a time", sptTime, u"1", 1, 0, u":", u"1:"},
        {"third time separator", sptTime, u"1:2:3", 5, 0, u":", u"1:2:3"},
        {"date separator in a time", sptTime, u"1", 1, 0, u"/", u"1"},
    };
    for (const Case& c : cases) {
        spin->SetSpinType(c.Kind);
        // Set before the text, because setting the precision rewrites the text. A precision of 0
        // means no fixed number of places, not whole numbers, so the rows with 1 and 1.5 may still
        // hold a separator.
        spin->SetPrecision(c.Kind == sptFloat && c.Text == u"1.50" ? 2 : 0);
        spin->SetText(c.Text);
        spin->SetSelStart(c.SelStart);
        spin->SetSelLength(c.SelLength);
        const Cardinal beeps = BeepCount();
        h.Type(c.Typed);
        EXPECT_EQ(spin->Text(), c.Expected) << c.Name;
        // Unchanged text alone does not prove a refusal: a minus typed over a selected minus is
        // accepted and leaves the same text. Rows with a selection therefore count as accepted.
        const bool refused = c.Expected == c.Text && c.SelLength == 0;
        // Checked in both directions, so an accepted character that beeps fails as well as a
        // refused one that stays silent.
        EXPECT_EQ(BeepCount() > beeps, refused) << c.Name << ": a refused character beeps";
    }
}

TEST_F(SpinEditTest, EditingShortcutsPassTheIntegerFilter)
{
    // Ctrl+A, Ctrl+C and Ctrl+V are commands, not text: the integer kind takes them too.
    Put(u"42", 0);
    const Cardinal beeps = BeepCount();
    h.Press('A', ssCtrl);
    h.Press('C', ssCtrl);
    // Emptied so that the 42 found afterwards can have come from the clipboard alone, which also
    // proves that selecting and copying worked.
    spin->SetText(u"");
    h.Press('V', ssCtrl);
    EXPECT_EQ(spin->Text(), u"42");
    EXPECT_EQ(BeepCount(), beeps);
}

TEST_F(SpinEditTest, WithTheEditorDisabledNothingTypedPastedOrDeletedReachesTheText)
{
    Put(u"42", 2);
    // The 42 is copied while the editor is still enabled, so the clipboard holds something to
    // paste. With an empty clipboard the paste checks below would prove nothing.
    spin->SelectAll();
    h.Press('C', ssCtrl);
    spin->EditorEnabled = false;
    spin->SetSelStart(0);
    // With the caret at 0, a 7 let through would give 742 and a paste 4242, so either would show
    // in the text.
    h.Type(u"7");
    h.Press(VK_BACK);
    h.Press(VK_DELETE);
    h.Press('V', ssCtrl);
    // The paste message is sent directly as well, since a paste may come by another way than
    // Ctrl+V, and a block on the keys alone would let it in.
    spin->Perform(WM_PASTE);
    EXPECT_EQ(spin->Text(), u"42");
    h.Press(VK_UP);
    EXPECT_EQ(spin->Text(), u"43") << "the arrows still step";
    EXPECT_EQ(spin->SelLength(), 2) << "a value set while the editor is disabled is selected";
}

TEST_F(SpinEditTest, TheKeypadDecimalKeyTypesTheLocaleSeparator)
{
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    spin->SetSpinType(sptFloat);
    spin->ExcelStyleDecimalSeparator = true;
    Put(u"1", 1);
    // The key arrives carrying a full stop, which in this locale separates thousands and would be
    // refused in a float. The text must get the comma instead, so the key has to be recognised by
    // its code and not by its character.
    InjectKeyEx(VK_DECIMAL, true, 0x53, false, u'.');
    InjectKeyEx(VK_DECIMAL, false, 0x53, false, u'.');
    h.ProcessMessages();
    EXPECT_EQ(spin->Text(), u"1,");
    h.Type(u".");
    EXPECT_EQ(spin->Text(), u"1,") << "the main full stop is the thousand separator here";
}

TEST_F(SpinEditTest, ReadingUnreadableTextFallsBack)
{
    // The minimum is not 0, so a fallback to it can be told from a plain zero.
    spin->MinValue = 3;
    spin->MaxValue = 90;
    spin->MinDateValue = EncodeDate(2020, 5, 6);
    struct Case {
        String Text;
        Integer Value;
        double Float;
        TDateTime Time;
    };
    // Each text is read in three ways. An empty text is 0 as an integer, even below the minimum of
    // 3, but gives the minimum as a float. Blanks around a number are ignored, and $1F is
    // hexadecimal, 16 + 15 = 31, for the integer alone. As a time, 12 means twelve hours, which is
    // 0.5 of a day, and what cannot be read gives 0.
    const Case cases[] = {
        {u"", 0, 3, 0},    {u" 12 ", 12, 12, 0.5}, {u"$1F", 31, 3, 0},
        {u"abc", 3, 3, 0}, {u"2.5", 3, 2.5, 0},    {u"10:30", 3, 3, EncodeTime(10, 30, 0, 0)},
    };
    for (const Case& c : cases) {
        // The kind is not changed between the reads: the readers work on the text itself, whatever
        // kind the edit is set to.
        spin->SetText(c.Text);
        EXPECT_EQ(spin->Value(), c.Value) << "'" << std::string(c.Text.begin(), c.Text.end()) << "'";
        EXPECT_DOUBLE_EQ(spin->FloatValue(), c.Float);
        EXPECT_DOUBLE_EQ(spin->TimeValue(), c.Time);
    }
    // A date that cannot be read falls back to the lowest date, as the numbers fall back to their
    // minimum.
    spin->SetText(u"no date");
    EXPECT_DOUBLE_EQ(spin->DateValue(), EncodeDate(2020, 5, 6));
    spin->SetText(u"0");
    // The clock moves on between the two readings, so the dates are compared to within an hour,
    // 1/24 of a day.
    EXPECT_NEAR(spin->DateValue(), Now(), 1.0 / 24) << "\"0\" reads as now";
}

TEST_F(SpinEditTest, SwitchingKindsNormalisesAndLimitsTheText)
{
    EXPECT_EQ(spin->Text(), u"0") << "a new spin edit";
    spin->SetText(u"250");
    // Setting the kind the edit already has still limits the text, so 250 becomes 100. SetText on
    // its own limits and formats nothing.
    spin->SetSpinType(sptNormal);
    EXPECT_EQ(spin->Text(), u"100");
    spin->SetText(u"3.14159");
    spin->SetSpinType(sptFloat);
    EXPECT_EQ(spin->Text(), u"3.14159");
    // A new precision takes effect on the text at once, without waiting for the next step or for
    // the kind to be set.
    spin->SetPrecision(2);
    EXPECT_EQ(spin->Text(), u"3.14");
    // The time is put in while the kind is still float. The switch must read it from the text as a
    // time, not carry over a number, and it pads the parts and adds the seconds.
    spin->SetText(u"9:5");
    spin->SetSpinType(sptTime);
    EXPECT_EQ(spin->Text(), u"09:05:00");
}

TEST_F(SpinEditTest, SettingAValueLimitsAndFormatsItKeepingTheCaret)
{
    spin->SetSpinType(sptDate);
    spin->MinDateValue = EncodeDate(2024, 1, 1);
    spin->MaxDateValue = EncodeDate(2024, 12, 31);
    Put(u"14/03/2024", 4);
    spin->SetDateValue(EncodeDate(2025, 6, 1));
    EXPECT_EQ(spin->Text(), u"31/12/2024");
    EXPECT_EQ(spin->SelStart(), 4) << "the caret stays in the month";
    EXPECT_DOUBLE_EQ(spin->DateValue(), EncodeDate(2024, 12, 31));
    // Equal limits mean none. Left in place, the dates of 2024 would also limit the time, which is
    // a fraction below 1 and so far under their minimum.
    spin->MinDateValue = spin->MaxDateValue = 0;
    spin->ShowSeconds = false;
    spin->SetSpinType(sptTime);
    // The 30 seconds are lost because the value lives in the text: without seconds it is written
    // as 9:05 and read back as exactly that.
    spin->SetTimeValue(EncodeTime(9, 5, 30, 0));
    EXPECT_EQ(spin->Text(), u"9:05");
    EXPECT_DOUBLE_EQ(spin->TimeValue(), EncodeTime(9, 5, 0, 0));
    spin->SetSpinType(sptFloat);
    spin->SetPrecision(2);
    // Two places are filled up with zeros, so 2.5 is written 2.50. The limits still hold: 123.456
    // comes out as 100.00 and -1 as 0.00.
    const std::pair<double, const char16_t*> floats[] = {{2.5, u"2.50"}, {123.456, u"100.00"}, {-1, u"0.00"}};
    for (auto [value, text] : floats) {
        spin->SetFloatValue(value);
        EXPECT_EQ(spin->Text(), text) << value;
    }
    spin->SetPrecision(0);
    spin->SetFloatValue(2.25);
    EXPECT_EQ(spin->Text(), u"2.25") << "the shortest form";
    spin->SetSpinType(sptNormal);
    spin->SetValue(-5);
    EXPECT_EQ(spin->Text(), u"0");
}

TEST_F(SpinEditTest, LeavingWritesBackAValueBeyondTheLimits)
{
    spin->SetText(u"");
    h.Type(u"150");
    EXPECT_EQ(spin->Text(), u"150") << "typing is not limited";
    // Tab moves the focus to the plain edit, and it is the leaving that brings 150 down to 100.
    h.Press(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(spin->Text(), u"100");
}

TEST_F(SpinEditTest, EnterActsAsTabWhenAsked)
{
    spin->ReturnIsTab = true;
    h.Press(VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), other);
}

TEST_F(SpinEditTest, HoldingAnArrowStepsOnPressThenRepeats)
{
    Put(u"10", 0);
    TExtTimerSpeedButton* up = spin->Button()->UpButton();
    // Given in the arrow's own coordinates, not those of the spin edit or the form.
    const TPoint centre{up->Width() / 2, up->Height() / 2};
    h.MouseDown(up, centre);
    EXPECT_EQ(spin->Text(), u"11") << "the press steps";
    // Stops one millisecond short of the first repeat, so this advance and the next one together
    // pin the delay to exactly 400 ms.
    h.Advance(399);
    EXPECT_EQ(spin->Text(), u"11");
    h.Advance(1);
    EXPECT_EQ(spin->Text(), u"12") << "400 ms after the press";
    // One advance for each repeat, taking 12 to 13 and then to 14.
    h.Advance(100);
    h.Advance(100);
    EXPECT_EQ(spin->Text(), u"14") << "then every 100 ms";
    h.MouseUp(up, centre);
    // Longer than the first delay of 400 ms, so a repeat still running after the release would
    // show as a further step.
    h.Advance(500);
    EXPECT_EQ(spin->Text(), u"14") << "the release gives no further step and the repeat stops";
    h.Click(spin->Button()->DownButton());
    EXPECT_EQ(spin->Text(), u"13");
    EXPECT_EQ(form->ActiveControl(), spin) << "the arrows hand the focus to the edit";
}

TEST_F(SpinEditTest, AFocusedArrowPairAnswersSpaceAndTheArrowKeys)
{
    Put(u"10", 0);
    TEsgSpinButton* b = spin->Button();
    b->SetTabStop(true);
    b->SetFocus();
    h.ProcessMessages();
    // The state is a set of flags, so the mark is tested by its own bit, whatever other bits are
    // set. The up arrow has it first.
    EXPECT_TRUE(b->UpButton()->TimeBtnState & tbFocusRect) << "the focused arrow is marked";
    h.Press(VK_SPACE);
    EXPECT_EQ(spin->Text(), u"11") << "Space clicks the focused arrow";
    // The arrow key does two things at once: it moves the mark to its own arrow and steps, 11 to
    // 10. The Space that follows therefore steps down, to 9.
    h.Press(VK_DOWN);
    EXPECT_EQ(spin->Text(), u"10");
    EXPECT_EQ(b->FocusedButton(), b->DownButton());
    EXPECT_TRUE(b->DownButton()->TimeBtnState & tbFocusRect);
    EXPECT_FALSE(b->UpButton()->TimeBtnState & tbFocusRect) << "the mark moves with the focus";
    h.Press(VK_SPACE);
    EXPECT_EQ(spin->Text(), u"9");
    // Brings the mark back to the up arrow, so the last check looks at the arrow that had it when
    // the focus left.
    h.Press(VK_UP);
    EXPECT_EQ(spin->Text(), u"10");
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_FALSE(b->UpButton()->TimeBtnState & tbFocusRect) << "leaving clears the mark";
}

// An arrow's click may free the spin edit that holds it (its form closing): the press, the
// release and the arrow keys of the arrows touch nothing of it afterwards.
TEST_F(SpinEditTest, ASpinEditFreedByAnArrowsClickIsNotTouchedAfterwards)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "mouse");
        auto* doomed = new TEsgSpinEdit(form);
        doomed->SetParent(form);
        doomed->SetBounds(10, 100, 120, 24);
        TEsgSpinButton* b = doomed->Button();
        bool freed = false;
        // The flag first: the handler's own storage goes with the spin edit.
        b->OnUpClick = [&](TObject*) {
            freed = true;
            delete doomed;
        };
        if (byKey) {
            b->SetTabStop(true);
            b->SetFocus();
            h.ProcessMessages();
            h.Press(VK_UP);
        } else {
            TExtTimerSpeedButton* up = b->UpButton();
            h.Click(up, {up->Width() / 2, up->Height() / 2});
        }
        // Runs past the 400 ms of the first repeat, so a timer left behind by the freed arrow
        // would fire within the test.
        h.Advance(500);
        EXPECT_TRUE(freed);
        // The control that had the focus may just have been freed, so the focus goes back to the
        // fixture's spin edit before the next round.
        spin->SetFocus();
    }
}

// The change a step makes, leaving the edit, or entering it by a press on an arrow, may run a
// handler that frees the spin edit (its form rebuilt from the value): the step, the wheel's further
// notches, the limit check on leaving and the arrow's press touch nothing of it afterwards.
TEST_F(SpinEditTest, ASpinEditFreedByItsChangeOrExitIsNotTouchedAfterwards)
{
    enum TAct { ArrowClick, UpKey, PageDownKey, TwoWheelNotches, Leave };
    enum THandler { Change, Exit, Enter };
    struct Case {
        const char* Name;
        TEsgSpinType Kind;
        String Text;
        TAct Act;
        // Most rows free the spin edit from its change event, so they leave this out.
        THandler Handler = Change;
    };
    const Case cases[] = {
        {"integer, arrow", sptNormal, u"5", ArrowClick},
        {"integer, Up", sptNormal, u"5", UpKey},
        {"integer, wheel", sptNormal, u"5", TwoWheelNotches},
        {"date, Page Down", sptDate, u"14/03/2024", PageDownKey},
        {"time, arrow", sptTime, u"09:05:00", ArrowClick},
        {"time, wheel", sptTime, u"09:05:00", TwoWheelNotches},
        {"integer beyond the limits, leaving", sptNormal, u"150", Leave},
        {"integer, OnExit", sptNormal, u"150", Leave, Exit},
        {"integer, OnEnter of an arrow's press", sptNormal, u"5", ArrowClick, Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* doomed = new TEsgSpinEdit(form);
        doomed->SetParent(form);
        doomed->SetBounds(150, 10, 120, 24);
        doomed->SetSpinType(c.Kind);
        // An edit that already has the focus is not entered again. For the OnEnter row the focus
        // must start elsewhere, so that the press on the arrow is what enters it.
        if (c.Handler == Enter)
            other->SetFocus();
        else
            doomed->SetFocus();
        h.ProcessMessages();
        doomed->SetText(c.Text);
        doomed->SetSelStart(0);
        doomed->SetSelLength(0);
        // A count rather than a flag, so the test demands exactly one call of the handler and
        // fails if the action never reached it.
        Integer frees = 0;
        // The count first: the handler's own storage goes with the spin edit.
        auto free = [&frees, doomed](TObject*) {
            ++frees;
            delete doomed;
        };
        // The handler is connected after the text and the focus are set, so that this preparation
        // cannot set it off and free the edit too early.
        switch (c.Handler) {
        case Change: doomed->OnChange = free; break;
        case Exit: doomed->OnExit = free; break;
        case Enter: doomed->OnEnter = free; break;
        }
        TExtTimerSpeedButton* up = doomed->Button()->UpButton();
        switch (c.Act) {
        case ArrowClick: h.Click(up, {up->Width() / 2, up->Height() / 2}); break;
        case UpKey: h.Press(VK_UP); break;
        case PageDownKey: h.Press(VK_NEXT); break;
        // The first notch already frees the edit, so the second must notice that and step nothing.
        case TwoWheelNotches: h.Wheel(doomed, 2); break;
        // With 150 in the text, leaving writes 100 back and so raises the change. In the OnExit
        // row the exit handler itself does the freeing.
        case Leave: other->SetFocus(); break;
        }
        h.Advance(500);
        EXPECT_EQ(frees, 1);
        // A freed edit must also have left its parent's list. If it were still there, the count
        // would be 3.
        EXPECT_EQ(form->ControlCount(), 2) << "the fixture's spin edit and the other edit are left";
        spin->SetFocus();
        h.ProcessMessages();
    }
}

TEST_F(SpinEditTest, AnArrowTakesAGlyphAndGoesBackToItsOwnWithoutOne)
{
    TEsgSpinButton* b = spin->Button();
    ASSERT_FALSE(b->UpGlyph()->Empty());
    const Integer ownWidth = b->UpGlyph()->Width();
    // The arrow's own glyph must differ in width from the one set below, or the width could not
    // tell which of the two is in use.
    ASSERT_NE(ownWidth, 24);
    TBitmap strip(24, 6);
    b->SetUpGlyph(&strip);
    // Two pictures side by side share the 24 pixels, 12 each. The glyph's width stays that of the
    // whole strip.
    b->SetUpNumGlyphs(2);
    EXPECT_EQ(b->UpGlyph()->Width(), 24);
    // No glyph means the built-in one, and the number of pictures goes back to 1 with it. A count
    // of 2 left behind would cut the built-in arrow in half.
    b->SetUpGlyph(nullptr);
    EXPECT_EQ(b->UpGlyph()->Width(), ownWidth);
    EXPECT_EQ(b->UpNumGlyphs(), 1);
    EXPECT_FALSE(b->DownGlyph()->Empty());
}

TEST_F(SpinEditTest, TheArrowsSitInsideTheRightEdge)
{
    // A single border: inside it, one pixel short of its right and bottom edge.
    const TEsgSpinButton* b = spin->Button();
    // With the fixture's size of 120 by 24, the pair starts at 2 + 120 - 15 - 5 = 102, ends at 117
    // and is 19 high. The up arrow takes 19 / 2 = 9 rows and the down arrow starts at row 8, so
    // the two overlap by one row.
    EXPECT_EQ(b->Width(), 15);
    EXPECT_EQ(b->Left(), 2 + spin->Width() - 15 - 5);
    EXPECT_EQ(b->Top(), 2);
    EXPECT_EQ(b->Height(), spin->Height() - 5);
    EXPECT_EQ(b->UpButton()->BoundsRect(), Rect(0, 0, 15, b->Height() / 2));
    EXPECT_EQ(b->DownButton()->Top(), b->Height() / 2 - 1);
    spin->SetHeight(4);
    EXPECT_EQ(spin->Height(), spin->GetMinHeight()) << "no lower than the text needs";
    // Side by side, the down arrow is on the left and the up arrow on the right. The first covers
    // columns 0 to 9 and the second starts at 11, which leaves one column free between them.
    spin->SetDirection(spHorizontal);
    EXPECT_EQ(b->Width(), 20);
    EXPECT_EQ(b->UpButton()->ButtonDirection, bdRight);
    EXPECT_EQ(b->DownButton()->BoundsRect(), Rect(0, 0, 10, b->Height()));
    EXPECT_EQ(b->UpButton()->Left(), 11);
}

TEST_F(SpinEditTest, ColouredArrowsAreFilledWithTheirStateColourAndABlackTriangle)
{
    TEsgSpinButton* b = spin->Button();
    b->ButtonColor = TColor(0x00AA00);
    b->ButtonColorHot = TColor(0x00BB00);
    b->ButtonColorDown = TColor(0x00CC00);
    // Gives the pair 23 - 5 = 18 rows: the up arrow has 9 and the down arrow, starting one row
    // higher at 8, has 10. The coordinates expected below hold for this height alone.
    spin->SetHeight(23);
    ASSERT_EQ(b->Height(), 18);
    TRecordingCanvas c;
    b->PaintTo(c, 0, 0);
    // Each arrow in its own coordinates: the up one 9 pixels high, the down one 10.
    const std::vector<std::string> log = c.Log();
    // Checked first, because the comparison steps back six entries from the end. Whatever was
    // drawn before those six is left out of it.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(
        std::vector<std::string>(log.end() - 6, log.end()),
        (std::vector<std::string>{"IntersectClipRect(0,0,15,9)", "FillRect(0,0,15,9)", "Polygon(4,4,8,4,6,2)",
                                  "IntersectClipRect(0,0,15,10)", "FillRect(0,0,15,10)", "Polygon(4,2,8,2,6,4)"}));
    // The log texts carry no colours, so the same last six calls are gone through again for their
    // brushes.
    const auto& calls = c.Calls();
    for (auto it = calls.end() - 6; it != calls.end(); ++it) {
        if (it->Name == "FillRect") {
            EXPECT_EQ(it->BrushColor, TColor(0x00AA00));
        }
        if (it->Name == "Polygon") {
            EXPECT_EQ(it->BrushColor, clBlack);
        }
    }
    // The mouse button is held down while the pair is painted, since the pressed colour shows for
    // just that long. The release follows before the check, so a failure does not leave the arrow
    // pressed.
    h.MouseDown(b->UpButton(), {3, 3});
    TRecordingCanvas pressed;
    b->PaintTo(pressed, 0, 0);
    h.MouseUp(b->UpButton(), {3, 3});
    bool downColour = false;
    // One fill in the pressed colour is enough, as the other arrow is not pressed and its fill
    // need not match.
    for (const TCanvasCall& call : pressed.Calls())
        downColour = downColour || (call.Name == "FillRect" && call.BrushColor == TColor(0x00CC00));
    EXPECT_TRUE(downColour);
}

}  // namespace
}  // namespace gw::test
