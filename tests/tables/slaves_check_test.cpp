// Tests of the slaves table's data check and of the typed byte-path check.
#include "tables/slaves_check.h"

#include "core/bank_image.h"
#include "core/slaves_file.h"
#include "core/table_file.h"
#include "core/text_table.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

// Takes the path's narrow text as UTF-8, so a path built here should hold only characters that its
// narrow form encodes that way.
String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

// A cell to set: data row, column, text.
struct TCell {
    // Counted from 1, as row 0 lies outside the data rows. It is also the number the row messages
    // print.
    Integer Row;
    TSlaveColumn Column;
    const char* Text;
};

// One text for each column from scEnable (1) to scMnemonic (14), in column order, because Table()
// writes entry c into column c + 1. Every field is in range, and the row adds 10 input and 20
// output bytes to the totals, which the cases with two good rows count on.
const std::vector<const char*> kGoodRow = {"Y", "192.168.1.10", "0", "10",  "0",       "20",      "1000",
                                           "1", "100",          "1", "101", "Default", "Default", "slave"};

// The reset slaves grid (every row enabled, nothing else) with good rows at GoodRows, then Cells.
TStringTable Table(const std::vector<Integer>& GoodRows, const std::vector<TCell>& Cells)
{
    // One row more than the data rows, since row 0 is there besides rows 1 to Slaves_Data_Rows.
    TStringTable table(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Reset_Table(table, Slaves_File_Layout().Tables.front());
    // Rows not listed stay as the reset left them, enabled but without an address. Good rows 1 and
    // 3 therefore make row 2 a gap that the check has to pass over.
    for (Integer row : GoodRows)
        for (std::size_t c = 0; c < kGoodRow.size(); ++c)
            table.SetCellEx(static_cast<Integer>(c) + 1, row, S(kGoodRow[c]));
    // Written last so that a cell here replaces the good row's text. It may also name a row
    // outside GoodRows, which then has just the reset values and the cells given. If a cell is
    // listed twice, the later one stays.
    for (const TCell& cell : Cells) table.SetCellEx(cell.Column, cell.Row, S(cell.Text));
    return table;
}

// A passing check is expected to leave its message empty, so this one value stands for the pass as
// well as for the text.
constexpr const char* kPass = "";
// 1438 is the limit in force when Controllo_Dati is called without limits. It is inclusive: 719 +
// 719 = 1438 passes, and a single row of 1439 does not.
constexpr const char* kInputTotal = "Error!! The Total Number of Input Bytes must be between 0 and 1438";
constexpr const char* kOutputTotal = "Error!! The Total Number of Output Bytes must be between 0 and 1438";

// Puts together the row messages as the check words them when no language is loaded, for example
// "Error row 2!! Poll Time must be between 1 and 100000000".
std::string RowError(int Row, const char* Field) { return "Error row " + std::to_string(Row) + "!! " + Field; }

const char* const kIp = "IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
// Expected for any refused Start Input, not just a negative one: 65536, an empty cell and "5 "
// with its trailing blank all give this text.
const char* const kStartIn = "Start Input must be major or equal to 0";
const char* const kNumIn = "Num Input must be major or equal to 0";
const char* const kStartOut = "Start Output must be major or equal to 0";
const char* const kNumOut = "Num Output must be major or equal to 0";
const char* const kPoll = "Poll Time must be between 1 and 100000000";
const char* const kInstTO = "Instance T > O must be between 0 and 65535. Default Value 1";
const char* const kPointTO = "Connection Point T > O must be between 0 and 65535. Default Value 100";
const char* const kInstOT = "Instance O > T must be between 0 and 65535. Default Value 1";
const char* const kPointOT = "Connection Point O > T must be between 0 and 65535. Default Value 101";
// Besides 0 to 7 the two header columns take the word Default in any case and with blanks around
// it. An empty cell or "Defaults" is refused.
const char* const kHeadTO = "Dimension Header T > O must be between 0 and 7. Default Value 0";
const char* const kHeadOT = "Dimension Header O > T must be between 0 and 7. Default Value 4";

// One table and the outcome expected for it. Table() builds the grid from GoodRows and Cells, and
// two tests read the same list: one for the exact message, the other for the Changed mark.
struct TCase {
    const char* What;
    std::vector<Integer> GoodRows;
    // Applied over the good rows, so a case lists just the cells in which it differs from them.
    std::vector<TCell> Cells;
    std::string Message;  // empty: passes
    // The outcome differs from a check that ends at the first enabled row without address, or
    // compares Enable untrimmed.
    bool Changed = false;
};

// The cases also fix the order of reporting: rows from the top, fields within a row by column,
// then the input total, then the output total. With 1439 input bytes in row 1 and poll time 0 in
// row 2, row 2 is reported although the total is exceeded too. A new case must set Changed
// correctly, or the test that replays the list under the other rule fails.
std::vector<TCase> Cases()
{
    const std::vector<Integer> one = {1};
    // The byte counts are chosen to tell rules apart. A disabled good row 2 beside 1438 in row 1
    // must pass, whereas counting its 10 bytes would give 1448. 1439 output bytes fit the field's
    // own range up to 65535, so only the total can refuse them.
    return {
        {"reset table: every row enabled, none with an address", {}, {}, kPass},
        {"one good row", one, {}, kPass},
        {"address with blanks around it", one, {{1, scIP_Address, " 192.168.1.10 "}}, kPass},
        {"address part past 255", one, {{1, scIP_Address, "192.168.1.256"}}, RowError(1, kIp)},
        {"address of three parts", one, {{1, scIP_Address, "192.168.1"}}, RowError(1, kIp)},
        {"start input at its top", one, {{1, scStart_Input, "65535"}}, kPass},
        {"start input past its top", one, {{1, scStart_Input, "65536"}}, RowError(1, kStartIn)},
        {"start input below 0", one, {{1, scStart_Input, "-1"}}, RowError(1, kStartIn)},
        {"start input empty", one, {{1, scStart_Input, ""}}, RowError(1, kStartIn)},
        {"start input with a blank after it", one, {{1, scStart_Input, "5 "}}, RowError(1, kStartIn)},
        {"start input in hexadecimal", one, {{1, scStart_Input, "0xFFFF"}}, kPass},
        {"num input at the total's limit", one, {{1, scNum_Input, "1438"}}, kPass},
        {"num input past its top", one, {{1, scNum_Input, "65536"}}, RowError(1, kNumIn)},
        {"num input not a number", one, {{1, scNum_Input, "ten"}}, RowError(1, kNumIn)},
        {"start output at its top", one, {{1, scStart_Output, "$FFFF"}}, kPass},
        {"start output past its top", one, {{1, scStart_Output, "65536"}}, RowError(1, kStartOut)},
        {"num output below 0", one, {{1, scNum_Output, "-1"}}, RowError(1, kNumOut)},
        {"num output past its top", one, {{1, scNum_Output, "65536"}}, RowError(1, kNumOut)},
        {"poll time 1", one, {{1, scTime_Poll, "1"}}, kPass},
        {"poll time at its top", one, {{1, scTime_Poll, "100000000"}}, kPass},
        {"poll time $64", one, {{1, scTime_Poll, "$64"}}, kPass},
        {"poll time 0", one, {{1, scTime_Poll, "0"}}, RowError(1, kPoll)},
        {"poll time past its top", one, {{1, scTime_Poll, "100000001"}}, RowError(1, kPoll)},
        {"poll time empty", one, {{1, scTime_Poll, ""}}, RowError(1, kPoll)},
        {"instance T > O 0", one, {{1, scInstance_T_O, "0"}}, kPass},
        {"instance T > O past its top", one, {{1, scInstance_T_O, "65536"}}, RowError(1, kInstTO)},
        {"point T > O at its top", one, {{1, scConnection_Point_T_O, "65535"}}, kPass},
        {"point T > O below 0", one, {{1, scConnection_Point_T_O, "-1"}}, RowError(1, kPointTO)},
        {"instance O > T past its top", one, {{1, scInstance_O_T, "65536"}}, RowError(1, kInstOT)},
        {"point O > T past its top", one, {{1, scConnection_Point_O_T, "65536"}}, RowError(1, kPointOT)},
        {"header \" Default \"", one, {{1, scDim_Header_T_O, " Default "}, {1, scDim_Header_O_T, "default"}}, kPass},
        {"headers 0 and 7", one, {{1, scDim_Header_T_O, "0"}, {1, scDim_Header_O_T, "7"}}, kPass},
        {"header T > O 8", one, {{1, scDim_Header_T_O, "8"}}, RowError(1, kHeadTO)},
        {"header T > O -1", one, {{1, scDim_Header_T_O, "-1"}}, RowError(1, kHeadTO)},
        {"header T > O empty", one, {{1, scDim_Header_T_O, ""}}, RowError(1, kHeadTO)},
        {"header O > T 8", one, {{1, scDim_Header_O_T, "8"}}, RowError(1, kHeadOT)},
        {"header O > T \"Defaults\"", one, {{1, scDim_Header_O_T, "Defaults"}}, RowError(1, kHeadOT)},
        {"the first bad field of a row in column order",
         one,
         {{1, scDim_Header_O_T, "8"}, {1, scTime_Poll, "0"}, {1, scStart_Input, "x"}},
         RowError(1, kStartIn)},
        {"the first bad row", {1, 2, 3}, {{3, scNum_Output, "x"}, {2, scTime_Poll, "0"}}, RowError(2, kPoll)},
        {"a disabled row of garbage",
         one,
         {{2, scEnable, "N"}, {2, scIP_Address, "garbage"}, {2, scNum_Input, "99999"}, {2, scTime_Poll, "0"}},
         kPass},
        {"a row with an empty Enable is disabled", one, {{2, scEnable, ""}, {2, scIP_Address, "x"}}, kPass},
        {"a disabled row is left out of the totals", {1, 2}, {{1, scNum_Input, "1438"}, {2, scEnable, "n"}}, kPass},
        {"a row of blanks for an address is passed over",
         one,
         {{2, scIP_Address, "   "}, {2, scTime_Poll, "0"}},
         kPass},
        {"800 + 800 input bytes", {1, 2}, {{1, scNum_Input, "800"}, {2, scNum_Input, "800"}}, kInputTotal},
        {"719 + 719 input bytes", {1, 2}, {{1, scNum_Input, "719"}, {2, scNum_Input, "719"}}, kPass},
        {"800 + 800 output bytes", {1, 2}, {{1, scNum_Output, "800"}, {2, scNum_Output, "800"}}, kOutputTotal},
        {"1439 output bytes", one, {{1, scNum_Output, "1439"}}, kOutputTotal},
        {"both totals past the limit: input first",
         {1, 2},
         {{1, scNum_Input, "800"}, {2, scNum_Input, "800"}, {1, scNum_Output, "1439"}},
         kInputTotal},
        {"a bad row reported before the totals",
         {1, 2},
         {{1, scNum_Input, "1439"}, {2, scTime_Poll, "0"}},
         RowError(2, kPoll)},
        {"a gap, then a bad row: its own number", {1, 3}, {{3, scTime_Poll, "0"}}, RowError(3, kPoll), true},
        {"a gap, then totals past 1438", {1, 3}, {{1, scNum_Input, "800"}, {3, scNum_Input, "800"}}, kInputTotal, true},
        {"the last row after gaps",
         one,
         {{10, scEnable, "Y"}, {10, scIP_Address, "10.0.0.1"}},
         RowError(10, kStartIn),
         true},
        {"\" y\" is enabled", one, {{2, scEnable, " y"}, {2, scIP_Address, "10.0.0.2"}}, RowError(2, kStartIn), true},
        {"\"Y \" is enabled", one, {{2, scEnable, "Y "}, {2, scIP_Address, "10.0.0.2"}}, RowError(2, kStartIn), true},
    };
}

TEST(SlavesCheck, EachCheckAtAndPastItsBoundsGivesPassOrItsExactMessage)
{
    // With no language lines loaded the check falls back on its English texts, which the constants
    // above spell out.
    const TTextTable texts;
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.What);
        const TTableCheck result = Controllo_Dati(Table(c.GoodRows, c.Cells), texts);
        // Passed and Message are checked separately, so a refusal without a text or a pass with
        // one is caught.
        EXPECT_EQ(result.Passed, c.Message.empty());
        EXPECT_EQ(result.Message, S(c.Message));
    }
}

// Keeps the Changed marks honest. Each table is cut down to the rows the other rule would look at
// and then given to the same check, so a differing result can come from the choice of rows alone.
TEST(SlavesCheck, TheChangedCasesAreTheOnesAnEarlyEndOrAnUntrimmedEnableWouldPass)
{
    // The rule before: the scan ends at the first enabled row without an address, and Enable
    // is compared untrimmed. Under it every changed case passes, every other keeps its result.
    const auto oldRule = [](const TCellTable& t) {
        // Left without Reset_Table, which would enable every row. Rows that are not copied must
        // not count as enabled.
        TStringTable copy(Slaves_Col_Count, Slaves_Data_Rows + 1);
        bool ended = false;
        for (Integer row = 1; row < t.RowCount(); ++row) {
            const String enable = t.GetCellEx(scEnable, row);
            // Compared without trimming, so " y" and "Y " count as disabled here, while the check
            // under test takes them as enabled.
            const bool enabled = enable == u"Y" || enable == u"y";
            // Only an enabled row can end the scan; a disabled row without an address is merely
            // skipped.
            if (enabled && Trim(t.GetCellEx(scIP_Address, row)).empty()) ended = true;
            // The row that ends the scan is dropped along with all those after it. For good rows 1
            // and 3 the scan ends at row 2, so the poll time 0 in row 3 is never seen and the
            // table passes.
            if (ended || !enabled) continue;
            // The row keeps its place in the copy, so the row number in a message stays comparable
            // with the expected one.
            for (Integer col = 1; col < Slaves_Col_Count; ++col) copy.SetCellEx(col, row, t.GetCellEx(col, row));
        }
        return copy;
    };
    const TTextTable texts;
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.What);
        const TTableCheck before = Controllo_Dati(oldRule(Table(c.GoodRows, c.Cells)), texts);
        // A changed case has to pass here, whatever message it expects from the real check. For
        // the others the message is enough, as an empty one means a pass.
        if (c.Changed)
            EXPECT_TRUE(before.Passed);
        else
            EXPECT_EQ(before.Message, S(c.Message));
    }
}

TEST(SlavesCheck, TheRowOfTheFaultIsReportedAndTheMessagesFollowTheLanguage)
{
    TTextTable texts;
    // The three texts are the start of a row message, the poll time fault and the input total. The
    // check joins them to the numbers without adding a blank, hence "Fehler Zeile4" and "bis400"
    // below.
    texts.Load_Lang_Lines(u"STR831 = Fehler Zeile\nSTR837 = !! Abfragezeit 1 bis 100000000\nSTR838 = Eingabebytes bis");
    // Rows 2 and 3 are enabled without an address, so the reported 4 is the row's place in the
    // table and not a count of the rows checked.
    TTableCheck result = Controllo_Dati(Table({1, 4}, {{4, scTime_Poll, "0"}}), texts);
    EXPECT_FALSE(result.Passed);
    EXPECT_EQ(result.Row, 4);
    EXPECT_EQ(result.Message, u"Fehler Zeile4!! Abfragezeit 1 bis 100000000");
    // 500 bytes would pass the default limit of 1438, so the refusal shows that the limits passed
    // in are used.
    result = Controllo_Dati(Table({1}, {{1, scNum_Input, "500"}}), texts, 400, 400);
    // Row 0 marks a fault of the whole table, since a total belongs to no single row.
    EXPECT_EQ(result.Row, 0);
    EXPECT_EQ(result.Message, u"Eingabebytes bis400");
}

// Follows one table through the check, the saved file and the image built from it. The three must
// agree on which rows count, or a row could reach the image without having been checked.
TEST(SlavesCheck, TheRowsCheckedAreExactlyTheRowsSavedAndTakenByTheImage)
{
    ScratchDir dir("tables-slaves-taken");
    // Row 2: no address; 3: " y"; 4: disabled; 5: blanks for an address; 6: enabled.
    const TStringTable table = Table({1, 3, 4, 6},
                                     {{2, scNum_Input, "70000"},
                                      {3, scEnable, " y"},
                                      {3, scNum_Input, "7"},
                                      {4, scEnable, "N"},
                                      {5, scIP_Address, "  "},
                                      {6, scIP_Address, "10.0.0.6"},
                                      {6, scNum_Input, "9"}});
    // The 70000 in row 2 is past the field's range, so this pass already shows that a row without
    // an address is not checked. The rest of the test has no meaning if the table is refused.
    ASSERT_TRUE(Controllo_Dati(table, TTextTable()).Passed);
    TXMLDocument doc;
    // Build_Bank below is given just the directory, so the file must be saved there under
    // Slaves_File_Name before the image is built.
    Write_Slaves_File(doc, Path(dir / std::string(Slaves_File_Name.begin(), Slaves_File_Name.end())), table);
    TBankImage bank;
    bank.Build_Bank(doc, Path(dir.path()));
    std::vector<Integer> taken;
    for (Integer row = 1; row <= Slaves_Data_Rows; ++row)
        if (Slave_Row_Taken(table, row)) taken.push_back(row);
    EXPECT_EQ(taken, (std::vector<Integer>{1, 3, 6}));
    // The image packs the taken rows without gaps: table rows 1, 3 and 6 become entries 0, 1 and
    // 2. An entry's index is therefore not its table row.
    const auto& slaves = bank.Slaves();
    EXPECT_EQ(slaves[0].Num_Input, 10);
    EXPECT_EQ(slaves[1].Num_Input, 7);
    EXPECT_EQ(slaves[2].Num_Input, 9);
    EXPECT_EQ(slaves[2].IP_Address, (std::array<Byte, 4>{10, 0, 0, 6}));
    // The entry after the last taken row stays at zero. Had row 2 or the disabled row 4 been
    // taken, the later rows would have moved down and filled it.
    EXPECT_EQ(slaves[3].Num_Input, 0);
}

// Result 0 accepts the path, 1 means a part that is not a hexadecimal byte, and 2 means fewer
// parts than asked for.
TEST(DataPathCheck, BytesInRangeAndEnoughOfThem)
{
    struct TCase {
        const char* Path;
        // The least number of bytes needed; more are accepted, as with four bytes where 3 are
        // asked for.
        Integer Num_DP;
        Integer Result;
    };
    // A bad part outranks a short path: "01,zz" with 9 asked for gives 1, not 2. A wholly empty
    // text counts as no bytes and is fine when 0 are asked for, yet an empty part beside a comma
    // is a bad one. The prefixes 0x and $, which the table's number cells accept, are refused
    // here.
    const std::vector<TCase> cases = {
        {"20,04,24,01", 4, 0},
        {"20, 04 ,24,01", 3, 0},
        {"ff,FF,0", 3, 0},
        {"20,04", 3, 2},
        {"", 0, 0},
        {"", 1, 2},
        {"100,01", 1, 1},
        {"zz,01", 1, 1},
        {"01,zz", 9, 1},
        {"01,,02", 1, 1},
        {"01,", 1, 1},
        {",01", 1, 1},
        {"0x10", 1, 1},
        {"$10", 1, 1},
        {"-1", 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(Err_Check_Data_Path(S(c.Path), c.Num_DP), c.Result);
    }
}

}  // namespace
}  // namespace gw::test
