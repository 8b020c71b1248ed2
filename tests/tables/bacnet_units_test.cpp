// Tests of the BACnet engineering units and their chooser: the names against an outside
// enumeration, the categories, and the chooser driven as the access window drives it.
#include "core/program_state.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/runtime/unicode.h"
#include "tables/bacnet_eng_unit.h"
#include "tables/bacnet_units.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// The category table is checked twice: as an ordered list of names and sizes, and as a tally of
// the unit numbers themselves. The sizes alone would miss a unit listed twice in place of another.
TEST(BACnetUnits, EveryUnitLiesInOneCategoryWithTheCountsOfTheList)
{
    // A vector of pairs compares in order, so a moved category fails too. The position in this
    // list is the index the chooser tests below pass: 3 is Electrical, 14 Power, 16 Temperature
    // and 22 Other. The sizes add up to 237.
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"Acceleration", 1}, {"Area", 4},
        {"Currency", 10},    {"Electrical", 35},
        {"Energy", 15},      {"Enthalpy", 5},
        {"Entropy", 4},      {"Force", 1},
        {"Frequency", 6},    {"Humidity", 2},
        {"Length", 7},       {"Light", 7},
        {"Mass", 5},         {"Mass Flow", 9},
        {"Power", 8},        {"Pressure", 12},
        {"Temperature", 9},  {"Time", 9},
        {"Torque", 1},       {"Velocity", 9},
        {"Volume", 6},       {"Volumetric Flow", 13},
        {"Other", 59},
    };
    std::vector<std::pair<std::string, std::size_t>> found;
    std::map<Integer, int> seen;
    for (const TBACnetUnitCategory& c : BACnet_Unit_Categories()) {
        found.emplace_back(StringToUtf8(String(c.Name)), c.Units.size());
        for (Integer unit : c.Units) ++seen[unit];
    }
    EXPECT_EQ(found, expected);
    // Fatal, because begin() and rbegin() may not be dereferenced on an empty map. With 237
    // different numbers, the smallest 0 and the largest 236, there can be no gap.
    ASSERT_EQ(seen.size(), 237u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 236);
    // A unit put into two categories would leave the number of keys as it is, and shows up here as
    // a count of 2.
    for (const auto& [unit, count] : seen) EXPECT_EQ(count, 1) << unit;
    // The list order is the list's, not the numbers': spot checks at both ends.
    const auto& other = BACnet_Unit_Categories()[22].Units;
    // Other has 59 units, so the part from index 27 on holds 32: 189 at 27, 141 at 28, 207 at 29,
    // then on to 236 at 58. The window tests pick unit 207 by that index 29.
    EXPECT_EQ(std::vector<Integer>(other.begin() + 27, other.end()),
              (std::vector<Integer>{189, 141, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220,
                                    221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236}));
    EXPECT_EQ(BACnet_Unit_Categories()[1].Units, (std::vector<Integer>{0, 116, 1, 115}));
}

// A unit has two texts, the name from Desc_Unit and the entry in the chooser's list from
// BACnet_Unit_Label. They agree for 62 but differ for others: 172 is named "ohm-meters" and listed
// as "ohms-meters".
TEST(BACnetUnits, NamesAndListLabels)
{
    // Numbers just outside 0 to 236 and the two ends of the Integer range must give "unknown" like
    // any other stranger. 207 lies within the range and is named "unknown" as well, although its
    // list entry is "per-mille".
    const std::vector<std::pair<Integer, const char*>> names = {
        {0, "square-meters"},
        {51, "housepower"},
        {62, "degrees-Celsius"},
        {141, "watts-per-square-meter-degree-kelvin"},
        {172, "ohm-meters"},
        {207, "unknown"},
        {234, "pH"},
        {236, "minutes-per-degree-kelvin"},
        {237, "unknown"},
        {-1, "unknown"},
        {INT_MAX, "unknown"},
        {INT_MIN, "unknown"},
    };
    for (const auto& [unit, name] : names) EXPECT_EQ(StringToUtf8(Desc_Unit(unit)), name) << unit;
    const std::vector<std::pair<Integer, const char*>> labels = {
        {172, "ohms-meters"}, {139, "megajoules-per-square-meter"},    {140, "megajoules-per-square-foot"},
        {207, "per-mille"},   {138, "kilowatt-hours-per-square-foot"}, {62, "degrees-Celsius"},
    };
    for (const auto& [unit, label] : labels) EXPECT_EQ(StringToUtf8(BACnet_Unit_Label(unit)), label) << unit;
    EXPECT_EQ(StringToUtf8(BACnet_Unit_Caption(u"abc")), "-> unknown");
    // The caption is made from the text of a cell, not from a number, and a leading $ marks
    // hexadecimal: $3E is 3 * 16 + 14 = 62.
    EXPECT_EQ(StringToUtf8(BACnet_Unit_Caption(u"$3E")), "-> degrees-Celsius");
}

// The names are the standard's identifiers as an outside BACnet library spells them, but for the
// exceptions the gateway's tools have always shown.
TEST(BACnetUnits, NamesAgreeWithAnOutsideEnumeration)
{
    if (runCommand("command -v npm node").empty())
        GTEST_SKIP()
            << "npm or node is not installed (tools/setup.sh --test installs them): the names are not compared";
    ScratchDir dir{"tables-node-bacnet"};
    // The path goes into shell commands, and the single quotes keep a directory name with blanks
    // together as one argument.
    const std::string prefix = "'" + dir.path().string() + "'";
    int rc = -1;
    // Two tries at most, so that one passing network failure does not decide the result. Starting
    // rc at -1 lets the first try run, and a 0 ends the loop.
    for (int attempt = 0; attempt < 2 && rc != 0; ++attempt)
        runCommand("npm install --prefix " + prefix +
                       " --no-save --ignore-scripts --no-audit --no-fund --loglevel=error node-bacnet@0.2.4 2>&1",
                   &rc);
    // A failed install is excused just when the registry does not answer the ping either. If it
    // answers, the test goes on to the assertion below and fails there.
    if (rc != 0) {
        int ping = -1;
        runCommand("npm ping --loglevel=error 2>&1", &ping);
        if (ping != 0) GTEST_SKIP() << "the npm registry cannot be reached: the names are not compared";
    }
    ASSERT_EQ(rc, 0) << "npm could not install node-bacnet 0.2.4";
    // With node -e the first argument after the script is process.argv[1], here the path of the
    // module. Each output line is the number, a blank and the identifier, which is the form the
    // reading loop below takes apart.
    const std::string enumeration =
        runCommand(std::string("node -e 'const e = require(process.argv[1]).EngineeringUnits; ") +
                   "for (const k in e) console.log(e[k] + \" \" + k)' '" +
                   (dir.path() / "node_modules/node-bacnet/lib/enum.js").string() + "'");
    std::map<int, std::string> outside;
    std::istringstream lines(enumeration);
    int number = 0;
    std::string identifier;
    while (lines >> number >> identifier) outside[number] = identifier;
    // At least 237 and not exactly that many: the outside list may go on beyond 236, and the
    // numbers above it are not compared.
    ASSERT_GE(outside.size(), 237u);
    // The capitals and the wordings of the gateway's tools.
    const std::map<int, std::string> replaced = {
        {51, "housepower"},
        {77, "feet-per-meters"},
        {103, "radiants"},
        {128, "btus-per-kilogram-degree-Kelvin"},
        {139, "megajoules-hours-per-square-meter"},
        {140, "megajoules-hours-per-square-foot"},
        {207, "unknown"},
    };
    for (int unit = 0; unit <= 236; ++unit) {
        // Checked first because operator[] on the map would add an empty name for a number that is
        // not there.
        ASSERT_TRUE(outside.count(unit)) << unit;
        std::string name = outside[unit];
        // Brings an identifier to the form of our names: DEGREES_CELSIUS becomes degrees-celsius.
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        for (char& ch : name) ch = ch == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const std::string ours = StringToUtf8(Desc_Unit(unit));
        if (replaced.count(unit)) {
            EXPECT_EQ(ours, replaced.at(unit)) << unit;
            continue;
        }
        // Our name is lowered as well, so this comparison says nothing about capitals. The count
        // after the loop covers them.
        std::string lower = ours;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(lower, name) << unit;
    }
    // Capitals only where the list has always shown them.
    int capitalised = 0;
    for (int unit = 0; unit <= 236; ++unit) {
        const std::string ours = StringToUtf8(Desc_Unit(unit));
        // The comparison is a bool and adds 1 for a name with at least one capital, however many
        // it has.
        capitalised += ours.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos;
    }
    EXPECT_EQ(capitalised, 22);  // the 21 names with capitals and 128's substitute
}

// Creates the chooser and works it through its global pointer, calling the event handlers directly
// instead of clicking. Each test gets a new fixture and with it a newly created form.
class BACnetUnitChooserTest : public ::testing::Test {
protected:
    BACnetUnitChooserTest() { Application->CreateForm(FBACnet_Eng_Unit); }

    // Picks a category and the unit at Index in its list, then the button.
    void Choose(Integer Category, Integer Index)
    {
        FBACnet_Eng_Unit->CB_Select_Type->SetItemIndex(Category);
        // Setting the index from code is followed by the handler call that fills the unit list for
        // the category. The unit index has to come after it, since the refill puts the list back
        // on its first entry.
        FBACnet_Eng_Unit->CB_Select_TypeSelect();
        FBACnet_Eng_Unit->CB_Select_Unit->SetItemIndex(Index);
        FBACnet_Eng_Unit->Btn_Select_Eng_UnitClick();
    }
    // The number as text from the edit box, then the caption beside it with the unit's name, for
    // example "62" and "-> degrees-Celsius".
    std::pair<std::string, std::string> Result() const
    {
        return {StringToUtf8(FBACnet_Eng_Unit->E_Selected_EU->Text()),
                StringToUtf8(FBACnet_Eng_Unit->Label5->Caption())};
    }

    // As a member it is built before the constructor's body runs, so the back end is there when
    // the form is created.
    THarness h;
};

TEST_F(BACnetUnitChooserTest, LayoutTextsAndLists)
{
    TFBACnet_Eng_Unit& w = *FBACnet_Eng_Unit;
    EXPECT_EQ(w.ClientWidth(), 548);
    EXPECT_EQ(w.ClientHeight(), 306);
    EXPECT_EQ(w.Caption(), u"Select the BACnet Engineering Unit");
    // Compared with the program's own value and not with a literal, so that a new code text does
    // not break the test.
    EXPECT_EQ(w.L_SW_Code->Caption(), ProgramState.SW_Code);
    EXPECT_EQ(w.Btn_Select_Eng_Unit->Caption(), u"Select Engineering Unit");
    EXPECT_EQ(w.Label3->Caption(), u"Select the Type");
    EXPECT_EQ((std::vector<Integer>{w.Btn_OK->Left(), w.Btn_Cancel->Left(), w.Btn_OK->Width(), w.Btn_OK->Height()}),
              (std::vector<Integer>{16, 134, 110, 28}));
    EXPECT_EQ(w.Btn_OK->ModalResult(), mrOk);
    EXPECT_EQ(w.Btn_Cancel->ModalResult(), mrCancel);
    EXPECT_EQ(w.Btn_Select_Eng_Unit->Style(), bsEncarta);
    EXPECT_EQ(w.CB_Select_Type->Items()->Count(), 23);
    EXPECT_EQ(w.CB_Select_Type->ItemIndex(), 0);
    EXPECT_EQ(w.CB_Select_Type->Items()->Strings(21), u"Volumetric Flow");
}

// Each case looks its entry up by the label in the list and then expects the number and the name.
// Units 207 and 172 show that the caption takes the name and not the label.
TEST_F(BACnetUnitChooserTest, ChoicesSetTheNumberAndItsName)
{
    struct TCase {
        Integer Category;
        const char* Label;  // the entry chosen, as the list shows it
        std::pair<std::string, std::string> Result;
    };
    const std::vector<TCase> cases = {
        {22, "per-mille", {"207", "-> unknown"}},
        {3, "ohms-meters", {"172", "-> ohm-meters"}},
        {14, "housepower", {"51", "-> housepower"}},
        {16, "degrees-Celsius", {"62", "-> degrees-Celsius"}},
        {0, "meters-per-second-per-second", {"166", "-> meters-per-second-per-second"}},
        {22, "minutes-per-degree-kelvin", {"236", "-> minutes-per-degree-kelvin"}},
    };
    for (const TCase& c : cases) {
        FBACnet_Eng_Unit->CB_Select_Type->SetItemIndex(c.Category);
        FBACnet_Eng_Unit->CB_Select_TypeSelect();
        const Integer index = FBACnet_Eng_Unit->CB_Select_Unit->Items()->IndexOf(S(c.Label));
        // IndexOf gives -1 for a text that is not in the list, and the case must stop before that
        // is used as a choice.
        ASSERT_GE(index, 0) << c.Label;
        Choose(c.Category, index);
        EXPECT_EQ(Result(), c.Result) << c.Label;
    }
    // Power's seventh entry is 51; a category's list starts at its first unit.
    Choose(14, 6);
    EXPECT_EQ(Result().first, "51");
    // Category 2 is Currency with its 10 units. The unit chosen before was at index 6, so the
    // index 0 expected below comes from the refill.
    FBACnet_Eng_Unit->CB_Select_Type->SetItemIndex(2);
    FBACnet_Eng_Unit->CB_Select_TypeSelect();
    EXPECT_EQ(FBACnet_Eng_Unit->CB_Select_Unit->ItemIndex(), 0);
    EXPECT_EQ(FBACnet_Eng_Unit->CB_Select_Unit->Items()->Count(), 10);
    EXPECT_EQ(FBACnet_Eng_Unit->CB_Select_Unit->Items()->Strings(0), u"currency1");
}

TEST_F(BACnetUnitChooserTest, AShowingKeepsTheCategoryAndRefillsItsUnits)
{
    // The select handler is deliberately not called here, so whatever the unit list holds later
    // was put there by the showing.
    FBACnet_Eng_Unit->CB_Select_Type->SetItemIndex(16);
    // The list left behind belongs to another category: the showing puts it right.
    FBACnet_Eng_Unit->CB_Select_Unit->Items()->Clear();
    FBACnet_Eng_Unit->Set_Selected(u"abc");
    std::vector<std::string> seen;
    // The answer has to be in place before ShowModal, which returns once the form has a modal
    // result. The lambda runs while the form is showing.
    h.AnswerModal(u"TFBACnet_Eng_Unit", [&](TCustomForm& Form) {
        seen.push_back(std::to_string(FBACnet_Eng_Unit->CB_Select_Unit->Items()->Count()));
        seen.push_back(StringToUtf8(FBACnet_Eng_Unit->CB_Select_Unit->Text()));
        seen.push_back(Result().first + " " + Result().second);
        Form.ModalResult = mrOk;
    });
    EXPECT_EQ(FBACnet_Eng_Unit->ShowModal(), mrOk);
    // Temperature has 9 units and the first is degrees-Celsius. Refilling the list does not choose
    // that unit: the edit box keeps "abc" until the button is used.
    EXPECT_EQ(seen, (std::vector<std::string>{"9", "degrees-Celsius", "abc -> unknown"}));
    EXPECT_EQ(FBACnet_Eng_Unit->CB_Select_Type->ItemIndex(), 16);
}

}  // namespace
}  // namespace gw::test
