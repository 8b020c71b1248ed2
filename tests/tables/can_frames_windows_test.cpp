// The CAN receive and transmit frame windows on the headless back end: layout, reading with the
// defaults, saving, the check on OK, the row buttons with the hidden column, hints and search.
#include "core/program_state.h"
#include "core/text_table.h"
#include "grid/foundation/search_footer.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tables/can_frames_check.h"
#include "tables/can_frames_file.h"
#include "tables/receive_can.h"
#include "tables/transmit_can.h"
#include "tests/support/test_support.h"
#include "tests/tables/table_window_fixture.h"
#include "tests/tables/table_window_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

// Both windows, each with its file in a scratch folder.
class CANWindowsTest : public ::testing::Test {
protected:
    // The paths live in ProgramState, which outlasts the fixture, so the old values are kept for
    // the destructor. They are replaced before the windows are created, so that neither window can
    // meet the former paths.
    CANWindowsTest()
    {
        m_savedRec = ProgramState.Path_CAN_Rec_Frames;
        m_savedSend = ProgramState.Path_CAN_Send_Frames;
        ProgramState.Path_CAN_Rec_Frames = Path(recFile);
        ProgramState.Path_CAN_Send_Frames = Path(sendFile);
        // CreateForm fills the global window variable it is given, so the fixture's own pointers
        // can be copied only afterwards.
        Application->CreateForm(FReceiveCAN);
        Application->CreateForm(FTransmitCAN);
        rec = FReceiveCAN;
        send = FTransmitCAN;
    }
    ~CANWindowsTest() override
    {
        ProgramState.Path_CAN_Rec_Frames = m_savedRec;
        ProgramState.Path_CAN_Send_Frames = m_savedSend;
        // One test loads its own delete questions into the shared text table; rebuilding the
        // defaults here keeps them out of the tests that follow.
        ProgramState.SL_Lang.Build_Default_Texts();
    }

    // Shows the window modally and runs Action inside it; the window is then cancelled unless
    // the action ended it.
    TModalResult Show(TTableWindow* Win, const std::function<void()>& Action)
    {
        // The answer has to be registered before ShowModal, which does not return until the window
        // has a modal result. Action therefore runs while the window is open, and anything a test
        // wants to know about that state must be read inside it.
        h.AnswerModal(Win->ClassName(), [this, Action](TCustomForm& Form) {
            // Lets the messages queued by the showing run first, so that Action meets a settled
            // window.
            h.ProcessMessages();
            Action();
            // A result set by the action, such as mrOk from an accepted OK, is left alone; without
            // a result the modal loop would have no reason to end.
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        return Win->ShowModal();
    }
    // Data row r of a grid as "c1|c2|..." by real column.
    static std::string Row(TExtColumnGrid* Grid, Integer R)
    {
        std::string row;
        // ColCount leaves out hidden columns, while GetCellEx goes by real column. The transmit
        // grid shows 17 and hides 1, so the loop runs over real columns 1 to 17 and takes in
        // OnCMD; column 0, with the row numbers, is left out.
        const Integer cols = Grid->ColCount() + Grid->NumHiddenColumns();
        for (Integer c = 1; c < cols; ++c) row += (c > 1 ? "|" : "") + StringToUtf8(Grid->GetCellEx(c, R));
        return row;
    }
    // Cells[0] goes to real column 1. Columns beyond the list keep what they held, so a full list
    // is needed to overwrite a row.
    static void Set_Row(TExtColumnGrid* Grid, Integer R, const std::vector<const char*>& Cells)
    {
        for (std::size_t c = 0; c < Cells.size(); ++c) Grid->SetCellEx(static_cast<Integer>(c) + 1, R, S(Cells[c]));
    }

    // The harness is declared first, so it is built before the windows are created and destroyed
    // after the other members. The scratch folder likewise precedes the two file paths made from
    // it.
    THarness h;
    ScratchDir dir{"tables-can"};
    std::filesystem::path recFile = dir / "CAN_Rec_Frames.xml";
    std::filesystem::path sendFile = dir / "CAN_Send_Frames.xml";
    TFReceiveCAN* rec = nullptr;
    TFTransmitCAN* send = nullptr;

private:
    String m_savedRec;
    String m_savedSend;
};

// A good receive row (columns 1-14) and transmit row (columns 1-17, the hidden OnCMD sixth).
const std::vector<const char*> kRecGood = {"Y", "0x181", "2.0A (11 bits)", "2", "100", "0", "None", "", "", "", "",
                                           "",  "",      " speed "};
// In real column order, so the sixth cell is the hidden OnCMD and the seventh is OnTimer. OnTimer
// N lets the empty Time pass the check.
const std::vector<const char*> kSendGood = {
    "Y", "0x201", "2.0A (11 bits)", "1", "Y", "N", "N", "", "12", "", "", "", "", "", "", "", " cmd "};
// A reset receive row as Row() prints it: Enable ticked and the other 13 columns empty. It differs
// from a row read without attributes, whose TimeOut becomes 0.
const std::string kRecReset = "Y|||||||||||||";
// Gives a list of cells the same form as Row(), so that the two can be compared as strings.
std::string Joined(const std::vector<const char*>& Cells)
{
    std::string row;
    for (std::size_t k = 0; k < Cells.size(); ++k) row += (k ? "|" : "") + std::string(Cells[k]);
    return row;
}
// A reset transmit row: Enable Y and 16 empty columns. Type, OnChange, OnCMD and OnTimer stay
// empty here, whereas a row read from the file without them gets their defaults.
const std::string kSendReset = "Y||||||||||||||||";

TEST_F(CANWindowsTest, WindowsAreLaidOutAsTheirTables)
{
    // What differs between the two windows; whatever is compared with a plain number in the loop
    // is common to both.
    struct TCase {
        TTableWindow* Win;
        TExtColumnGrid* Grid;
        Integer Width;
        Integer Cols;  // shown
        Integer Hidden;
        Integer First_Byte;
    };
    // Column items go by real index.
    for (const TCase& c : {TCase{rec, rec->ACG_CAN_Receive, 1010, 15, 0, rcByte1},
                           TCase{send, send->ACG_CAN_Transmit, 1100, 17, 1, tcByte1}}) {
        SCOPED_TRACE(StringToUtf8(c.Win->ClassName()));
        EXPECT_EQ(c.Win->ClientWidth(), c.Width);
        EXPECT_EQ(c.Win->ClientHeight(), 337);
        EXPECT_EQ(c.Win->P_Title->Height(), 69);
        EXPECT_EQ(c.Win->P_Button->Height(), 40);
        std::vector<Integer> lefts;
        for (TImgButton* b : {c.Win->Btn_OK, c.Win->Btn_Cancel, c.Win->Btn_DelRow, c.Win->Btn_InsRow,
                              c.Win->Btn_CopyRow, c.Win->Btn_PasteRow}) {
            lefts.push_back(b->Left());
            EXPECT_EQ(b->Width(), 110);
            EXPECT_EQ(b->Height(), 28);
        }
        // Each button starts 118 to the right of the one before, its width of 110 plus a gap of 8:
        // 16, 134, 252 and so on.
        EXPECT_EQ(lefts, (std::vector<Integer>{16, 134, 252, 370, 488, 606}));
        EXPECT_EQ(c.Win->Btn_Cancel->ModalResult(), mrCancel);
        // Cancel closes the window through its own modal result. OK must carry none, because its
        // handler first runs the check and may have to keep the window open.
        EXPECT_EQ(c.Win->Btn_OK->ModalResult(), mrNone);
        // The shown count includes the row number column: 15 is that column plus 14 receive
        // fields, and 17 is that column plus the 16 transmit fields left when OnCMD is hidden.
        EXPECT_EQ(c.Grid->ColCount(), c.Cols);
        EXPECT_EQ(c.Grid->NumHiddenColumns(), c.Hidden);
        // One header row and 512 rows for frames.
        EXPECT_EQ(c.Grid->RowCount(), 513);
        EXPECT_EQ(c.Grid->RowHeights(0), 22);
        EXPECT_EQ(c.Grid->RowHeights(512), 22);
        EXPECT_EQ(c.Grid->ColWidths(0), 40);
        EXPECT_EQ(c.Grid->Columns()->Items(ccEnable)->Editor(), edDataCheckBox);
        EXPECT_EQ(c.Grid->Columns()->Items(ccType)->Editor(), edComboList);
        EXPECT_EQ(c.Grid->Columns()->Items(ccType)->ComboItems()->Text(), u"2.0A (11 bits)\r\n2.0B (29 bits)\r\n");
        // Byte8, the last of eight consecutive byte columns, stands for the run's far end.
        EXPECT_EQ(c.Grid->Columns()->Items(c.First_Byte + 7)->Editor(), edComboList);
        EXPECT_EQ(c.Grid->Columns()->Items(c.First_Byte)->Width(), 48);
        EXPECT_EQ(c.Grid->Columns()->Items(ccCobID)->Color(), TColor(0xFEFAE0));
        EXPECT_EQ(c.Grid->ActiveCellColor(), TColor(0xEACAB6));
        EXPECT_FALSE(c.Grid->SearchFooter()->Visible());
        EXPECT_EQ(c.Grid->SearchFooter()->FindNextCaption(), u"Find &next");
    }
    EXPECT_EQ(rec->Caption(), u"Receive CAN Frames Set Access");
    EXPECT_EQ(send->Caption(), u"Transmit CAN Frames Set Access");
    // One hint per field and none for the row number column, so the hint of real column c is at
    // index c - 1. The hidden OnCMD has its hint too, which is why transmit counts 17.
    EXPECT_EQ(rec->Hint_ReceiveCAN().Count(), 14);
    EXPECT_EQ(send->Hint_TransmitCAN().Count(), 17);
    // The hidden command flag lies behind Dimension's neighbour; OnTimer shows in its place.
    EXPECT_EQ(send->ACG_CAN_Transmit->RealColIndex(tcOnCMD), tcOnTimer);
    // Hiding the column removes it from the shown positions only; by real index its header can
    // still be read.
    EXPECT_EQ(send->ACG_CAN_Transmit->GetCellEx(tcOnCMD, 0), u"OnCMD");
    EXPECT_EQ(send->ACG_CAN_Transmit->Columns()->Items(tcMnemonic)->Width(), 110);
    EXPECT_EQ(rec->ACG_CAN_Receive->Columns()->Items(rcMnemonic)->Width(), 185);
}

TEST_F(CANWindowsTest, ShowingFillsTheByteListsAndFocusesTheGrid)
{
    for (TCANFramesWindow* win : std::vector<TCANFramesWindow*>{rec, send}) {
        SCOPED_TRACE(StringToUtf8(win->ClassName()));
        TExtColumnGrid* grid = win->Grid(0);
        const Integer first = grid == rec->ACG_CAN_Receive ? Integer(rcByte1) : Integer(tcByte1);
        // Filled while the window is open and compared after it has closed.
        std::vector<std::vector<String>> lists;
        bool focused = false;
        Show(win, [&] {
            focused = grid->Focused();
            for (Integer k = 0; k < 8; ++k) {
                const TStringList* items = grid->Columns()->Items(first + k)->ComboItems();
                // The list is "None" followed by 0 to 1499, so position n stands at index n + 1:
                // index 1 holds "0", index 1500 holds "1499", and there are 1501 entries.
                lists.push_back({items->Strings(0), items->Strings(1), items->Strings(1500), IntToStr(items->Count())});
            }
        });
        EXPECT_TRUE(focused);
        // The size of the exchange array, one more than the highest position offered.
        EXPECT_EQ(win->MAX_Byte, 1500);
        for (const auto& list : lists) EXPECT_EQ(list, (std::vector<String>{u"None", u"0", u"1499", u"1501"}));
        // A second showing refills them: still 1501 entries.
        Show(win, [&] { EXPECT_EQ(grid->Columns()->Items(first)->ComboItems()->Count(), 1501); });
    }
}

TEST_F(CANWindowsTest, ReadingGivesEveryDefaultOfAMissingAttribute)
{
    // TXMLNode::TryGetAttribute knows only present or missing: an attribute that cannot be read
    // is a missing one here, so the transmit table's "unreadable" column is not reachable.
    struct TCase {
        const char* Name;
        bool Transmit;
        const char* Row;
        std::string Expected;
    };
    // A missing Enable reads as Y. A missing receive TimeOut reads as 0, while a missing Type
    // stays empty on receive but becomes the 11-bit text on transmit. A missing Time becomes 0
    // only where OnTimer, trimmed and in either case, is Y; such an OnTimer is also shown as a
    // plain "Y", while "yes" is kept as typed and gets no period. A Time that is present but empty
    // stays empty, so the check can still refuse it.
    const std::vector<TCase> cases = {
        {"receive, every attribute", false,
         "Enable=\"N\" COBID=\" 1 \" CAN_Type=\"2.0B (29 bits)\" Dim=\"8\" TimeOut=\"5\" Byte1=\"1\" Byte2=\"2\" "
         "Byte3=\"3\" Byte4=\"4\" Byte5=\"5\" Byte6=\"6\" Byte7=\"7\" Byte8=\"None\" Mnemonic=\"m\"",
         "N| 1 |2.0B (29 bits)|8|5|1|2|3|4|5|6|7|None|m"},
        {"receive, none", false, "", "Y||||0|||||||||"},
        {"receive, TimeOut alone missing", false, "COBID=\"7\" Dim=\"1\"", "Y|7||1|0|||||||||"},
        {"transmit, every attribute", true,
         "Enable=\"N\" COBID=\"7\" CAN_Type=\"2.0B (29 bits)\" Dim=\"1\" OnChange=\"N\" OnCMD=\"Y\" OnTimer=\"Y\" "
         "Time=\"250\" Byte1=\"1\" Byte2=\"2\" Byte3=\"3\" Byte4=\"4\" Byte5=\"5\" Byte6=\"6\" Byte7=\"7\" Byte8=\"8\" "
         "Mnemonic=\"m\"",
         "N|7|2.0B (29 bits)|1|N|N|Y|250|1|2|3|4|5|6|7|8|m"},
        {"transmit, none", true, "", "Y||2.0A (11 bits)||Y|N|N||||||||||"},
        {"transmit, no OnChange, OnTimer, Time", true, "COBID=\"7\" OnCMD=\"Y\"",
         "Y|7|2.0A (11 bits)||Y|N|N||||||||||"},
        {"transmit, OnTimer Y without Time", true, "COBID=\"7\" OnTimer=\"Y\"", "Y|7|2.0A (11 bits)||Y|N|Y|0|||||||||"},
        // What the check sends on timer shows as a ticked "Y", with the period a ticked box gets.
        {"transmit, OnTimer y without Time", true, "COBID=\"7\" OnTimer=\"y\"", "Y|7|2.0A (11 bits)||Y|N|Y|0|||||||||"},
        {"transmit, OnTimer with a blank", true, "COBID=\"7\" OnTimer=\" Y\"", "Y|7|2.0A (11 bits)||Y|N|Y|0|||||||||"},
        {"transmit, OnTimer yes without Time", true, "COBID=\"7\" OnTimer=\"yes\"",
         "Y|7|2.0A (11 bits)||Y|N|yes||||||||||"},
        {"transmit, Time empty with OnTimer Y", true, "COBID=\"7\" OnTimer=\"Y\" Time=\"\"",
         "Y|7|2.0A (11 bits)||Y|N|Y||||||||||"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto file = c.Transmit ? sendFile : recFile;
        const char* root = c.Transmit ? "Transmit_Frames" : "Receive_Frames";
        writeBytes(file, std::string("<") + root + "><row " + c.Row + "/></" + root + "><!--SW_VERSION = 1.000-->");
        TTableWindow* win = c.Transmit ? static_cast<TTableWindow*>(send) : rec;
        std::vector<std::string> rows;
        // Both windows serve several cases in turn, so these rows also tell whether a new showing
        // drops what the last one had read.
        Show(win, [&] {
            rows.push_back(Row(win->Grid(0), 1));
            rows.push_back(Row(win->Grid(0), 2));
            // Column 0 must number the row even though the file has nothing for it.
            rows.push_back(StringToUtf8(win->Grid(0)->GetCellEx(0, 2)));
        });
        EXPECT_EQ(rows, (std::vector<std::string>{c.Expected, c.Transmit ? kSendReset : kRecReset, "2"}));
        EXPECT_TRUE(h.MessagesShown().empty());
    }
}

TEST_F(CANWindowsTest, AMalformedOrMissingFileLeavesTheTableResetAndAtMost512RowsAreRead)
{
    // Row 1 and row 512 are the two ends of the grid, so the case with 520 rows shows both that
    // reading starts at the top and that it fills the last row.
    struct TCase {
        const char* Name;
        std::string File;  // empty: no file
        std::string Row1;
        std::string Row512;
        std::string Message;  // empty: none; else the box's text, or a part of it naming the file
    };
    // Each CobID is the row's own place in the file, so a grid row tells which file row it came
    // from.
    std::string many = "<Receive_Frames>";
    for (int i = 1; i <= 520; ++i) many += "<row COBID=\"" + std::to_string(i) + "\"/>";
    many += "</Receive_Frames>";
    // The malformed file has one complete row before the break, and that row must not appear
    // either. With 520 rows the grid takes 512, and the warning ends with the 8 left over.
    const std::vector<TCase> cases = {
        {"no file", "", kRecReset, kRecReset, ""},
        {"malformed", "<Receive_Frames><row COBID=\"1\"/><row", kRecReset, kRecReset, "CAN_Rec_Frames.xml"},
        // The eight rows past the grid are told: OK would save the table without them.
        {"520 rows", many, "Y|1|||0|||||||||", "Y|512|||0|||||||||", kRowsBeyondWarning + "\r\n8"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one path, so an earlier file must not linger. Removing a file that is
        // not there is no error.
        std::filesystem::remove(recFile);
        if (!c.File.empty()) writeBytes(recFile, c.File);
        if (!c.Message.empty()) h.AnswerMessage(u"", mrOk);
        // MessagesShown grows over the whole test, so a case counts from where the last one
        // stopped.
        const std::size_t shown = h.MessagesShown().size();
        std::vector<std::string> rows;
        Show(rec, [&] {
            rows.push_back(Row(rec->ACG_CAN_Receive, 1));
            rows.push_back(Row(rec->ACG_CAN_Receive, 512));
            // Show cancels the window afterwards, so this text must be gone in the next case,
            // whose row 1 is expected without a Mnemonic.
            rec->ACG_CAN_Receive->SetCellEx(rcMnemonic, 1, u"typed, then cancelled");
        });
        EXPECT_EQ(rows, (std::vector<std::string>{c.Row1, c.Row512}));
        // An ASSERT, because the code below takes the last message and needs one to be there.
        ASSERT_EQ(h.MessagesShown().size() - shown, c.Message.empty() ? 0u : 1u);
        if (!c.Message.empty()) {
            const std::string box = StringToUtf8(h.MessagesShown().back());
            // A message expected as a file name is sought inside the box's text, which holds more
            // than the name; the warning about extra rows must match in full.
            EXPECT_TRUE(box == c.Message || (c.Message.ends_with(".xml") && box.find(c.Message) != std::string::npos))
                << box;
        }
    }
}

TEST_F(CANWindowsTest, OkSavesEveryKeyedRowAsTypedInAttributeOrder)
{
    // Attributes pins the names, the order and the untrimmed values of the first saved row;
    // Summary covers the rest of the file in one line.
    struct TCase {
        TTableWindow* Win;
        std::filesystem::path File;
        std::vector<const char*> Good;
        std::string Attributes;  // row 1's, in order, as xmllint lists them
        std::string Summary;
    };
    // Joins into one line the root's name, the number of rows, the CobID and Enable of row 2, the
    // CobID of row 3, the number of rows with OnCMD "N", and the count and text of the comments
    // after the root. Three saved rows with 0x182 in the third mean that grid row 4 moved up over
    // the gap. The OnCMD count is 0 for receive, which has no such attribute, and 3 for transmit.
    const std::string summary = "concat(name(/*), ' ', count(//row), ' ', //row[2]/@COBID, ' ', //row[2]/@Enable, ' ', "
                                "//row[3]/@COBID, ' ', count(//row[@OnCMD='N']), ' ', "
                                "count(/*/following-sibling::comment()), ' ', /comment())";
    const std::vector<TCase> cases = {
        {rec, recFile, kRecGood,
         " Enable=\"Y\"\n COBID=\"0x181\"\n CAN_Type=\"2.0A (11 bits)\"\n Dim=\"2\"\n TimeOut=\"100\"\n"
         " Byte1=\"0\"\n Byte2=\"None\"\n Byte3=\"\"\n Byte4=\"\"\n Byte5=\"\"\n Byte6=\"\"\n Byte7=\"\"\n"
         " Byte8=\"\"\n Mnemonic=\" speed \"\n",
         "Receive_Frames 3 99999 N 0x182 0 1 SW_VERSION = 1.000\n"},
        {send, sendFile, kSendGood,
         " Enable=\"Y\"\n COBID=\"0x201\"\n CAN_Type=\"2.0A (11 bits)\"\n Dim=\"1\"\n OnChange=\"Y\"\n"
         " OnCMD=\"N\"\n OnTimer=\"N\"\n Time=\"\"\n Byte1=\"12\"\n Byte2=\"\"\n Byte3=\"\"\n Byte4=\"\"\n"
         " Byte5=\"\"\n Byte6=\"\"\n Byte7=\"\"\n Byte8=\"\"\n Mnemonic=\" cmd \"\n",
         "Transmit_Frames 3 99999 N 0x182 3 1 SW_VERSION = 1.000\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Win->ClassName()));
        TExtColumnGrid* grid = c.Win->Grid(0);
        const std::size_t shown = h.MessagesShown().size();
        // Meant for the one refusal expected, at the first OK.
        h.AnswerMessage(u"has no", mrOk);
        std::vector<Integer> refused;
        const TModalResult result = Show(c.Win, [&] {
            Set_Row(grid, 1, c.Good);
            // The hidden flag, whatever it holds, is stored "N".
            if (c.Win == send) grid->SetCellEx(tcOnCMD, 1, u"Y");
            // A disabled row is not checked, so its CobID of 99999 does not stop the save; it must
            // still be written with its Enable "N".
            Set_Row(grid, 2, c.Good);
            grid->SetCellEx(ccEnable, 2, u"N");
            grid->SetCellEx(ccCobID, 2, u"99999");
            // Row 3's CobID holds blanks only: filled in otherwise, OK refuses it with the cursor
            // on its CobID; cleared but for its Enable box and hidden flag, it is a gap, and row 4
            // below it is kept.
            grid->SetCellEx(ccCobID, 3, u"   ");
            grid->SetCellEx(ccDim, 3, u"not kept");
            Set_Row(grid, 4, c.Good);
            grid->SetCellEx(ccCobID, 4, u"0x182");
            // The first OK meets row 3 with a Dimension but a blank CobID and must leave the
            // window open.
            c.Win->Btn_OKClick();
            // Taken at once, since the second OK changes the result. Col() is a shown position and
            // has to be turned into a real column before it is compared with ccCobID.
            refused = {c.Win->ModalResult, grid->GetRowEx(), grid->RealColIndex(grid->Col())};
            // With the Dimension gone, row 3 has nothing left but blanks in CobID, its Enable box
            // and, on transmit, the flag, and so counts as empty.
            grid->SetCellEx(ccDim, 3, u"");
            grid->SetCellEx(ccEnable, 3, u"N");
            if (c.Win == send) grid->SetCellEx(tcOnCMD, 3, u"Y");
            c.Win->Btn_OKClick();
        });
        EXPECT_EQ(refused, (std::vector<Integer>{mrNone, 3, ccCobID}));
        EXPECT_EQ(result, mrOk);
        // One message for two presses of OK: the second one saved in silence.
        ASSERT_EQ(h.MessagesShown().size(), shown + 1);
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), "Row 3 has no CobID: fill it in or clear the row.");
        const std::string file = "'" + c.File.string() + "'";
        int rc = -1;
        // The path stands in single quotes for the shell; the summary below needs double quotes
        // around it because the expression has single quotes of its own.
        EXPECT_EQ(runCommand("xmllint --xpath '//row[1]/@*' " + file, &rc), c.Attributes);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(runCommand("xmllint --xpath \"" + summary + "\" " + file), c.Summary);
        // A round trip: the next showing holds the three rows in order, the gap closed.
        std::vector<std::string> rows;
        // Show opens the window again and so reads back the file just written.
        Show(c.Win, [&] {
            for (Integer r = 1; r <= 4; ++r) rows.push_back(Row(grid, r));
        });
        // On transmit the grid held OnCMD "Y" before saving, yet the good row's "N" comes back, as
        // the file stores it.
        EXPECT_EQ(rows[0], Joined(c.Good));
        // Eight characters cover Enable and CobID with their separators, the two cells in which
        // this row differs from the good one.
        EXPECT_EQ(rows[1].substr(0, 8), "N|99999|");
        EXPECT_EQ(rows[2].substr(0, 8), "Y|0x182|");
        EXPECT_EQ(rows[3], c.Win == rec ? kRecReset : kSendReset);
    }
}

TEST_F(CANWindowsTest, AFailedCheckKeepsTheWindowOpenAndTheFileUntouched)
{
    // A file with no frames: the grid starts out reset, and a save of the typed rows could not
    // leave the same bytes.
    writeBytes(sendFile, "<Transmit_Frames/>");
    const std::string before = readBytes(sendFile);
    h.AnswerMessage(u"Error row 3", mrOk);
    TModalResult during = mrNone;
    std::string row;
    Show(send, [&] {
        Set_Row(send->ACG_CAN_Transmit, 1, kSendGood);
        // Row 2 is left empty, so the 3 in the message must be the grid's row and not the count of
        // frames.
        Set_Row(send->ACG_CAN_Transmit, 3, kSendGood);
        send->ACG_CAN_Transmit->SetCellEx(tcOnTimer, 3, u"Y");
        send->ACG_CAN_Transmit->SetCellEx(tcTime, 3, u"abc");
        send->Btn_OKClick();
        // Read inside the showing, because Show turns mrNone into mrCancel once the action
        // returns.
        during = send->ModalResult;
        row = Row(send->ACG_CAN_Transmit, 3);
    });
    EXPECT_EQ(during, mrNone);
    EXPECT_EQ(StringToUtf8(h.MessagesShown().back()),
              "Error row 3!! Time must be between 0 and 100000000 milliseconds");
    // OnTimer and Time are neighbours, so the pattern finds both as typed: the refusal has neither
    // cleared nor corrected the row.
    EXPECT_NE(row.find("|Y|abc|"), std::string::npos) << row;
    EXPECT_EQ(readBytes(sendFile), before);
}

// An edit left open in a row while a row is inserted there (the insert clears the row the edit
// stands in, its cells moving down) goes into its cell when the edit ends, whether the insert
// came from a click on the button (the edit ends first) or from the button's handler alone.
TEST_F(CANWindowsTest, AnEditOpenThroughARowInsertKeepsItsText)
{
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "clicked" : "handler");
        // OK is to be refused here: the Mnemonic put in row 5 has no CobID beside it. The window
        // stays open and its rows can be read after the click.
        h.AnswerMessage(u"has no", mrOk);
        std::string row1, row2, editor;
        Show(send, [&] {
            TExtColumnGrid* g = send->ACG_CAN_Transmit;
            Set_Row(g, 1, kSendGood);
            g->SetCellEx(tcMnemonic, 5, u"lost key");
            g->SetFocus();
            // FocusCell takes a shown column. The hidden OnCMD lies before Mnemonic, so real
            // column 17 is shown column 16.
            g->FocusCell(g->MapRealToDisplCol(tcMnemonic), 1);
            h.ProcessMessages();
            h.Type(u"abc");
            h.ProcessMessages();
            // Inside the lambda a failed ASSERT leaves only the lambda; Show then cancels the
            // window and the test goes on to its last comparisons.
            ASSERT_TRUE(g->EditorMode());
            if (click)
                h.Click(send->Btn_InsRow);
            else
                send->Btn_InsRowClick();
            h.ProcessMessages();
            editor = g->InplaceEditor() ? StringToUtf8(g->InplaceEditor()->Text()) : "-";
            // Moves the focus off the grid and so ends the edit, if the insert has not done so
            // already.
            h.Click(send->Btn_OK);
            h.ProcessMessages();
            row1 = Row(g, 1);
            row2 = Row(g, 2);
        });
        SCOPED_TRACE("editor after the insert: " + editor);
        std::vector<const char*> typed = kSendGood;
        typed.back() = "abc";
        // The good row up to and including its last separator, then the typed text: the edit
        // belongs to the frame, which now stands in row 2, and not to the new row above it.
        EXPECT_EQ(row2, Joined(kSendGood).substr(0, Joined(kSendGood).rfind('|') + 1) + "abc") << "row 2";
        EXPECT_EQ(row1, "Y||||||||||||||||") << "row 1";
    }
}

TEST_F(CANWindowsTest, TheHiddenColumnMovesWithItsRow)
{
    std::vector<std::string> seen;
    TExtColumnGrid* g = send->ACG_CAN_Transmit;
    Show(send, [&] {
        Set_Row(g, 2, kSendGood);
        // A mark that neither a reset row nor the good row has in this column, so wherever "X"
        // turns up, the hidden cell has travelled with its frame.
        g->SetCellEx(tcOnCMD, 2, u"X");
        g->SetRowEx(1);
        // Inserting at row 1 moves the frame from row 2 to row 3.
        send->Btn_InsRowClick();
        seen.push_back(StringToUtf8(g->GetCellEx(tcOnCMD, 3)));
        seen.push_back(Row(g, 1));
        g->SetRowEx(3);
        send->Btn_CopyRowClick();
        g->SetRowEx(5);
        // The copy is pasted over row 5 in place, without moving other rows.
        send->Btn_PasteRowClick();
        seen.push_back(StringToUtf8(g->GetCellEx(tcOnCMD, 5)));
        g->SetRowEx(1);
        h.AnswerMessage(u"Are you sure to delete the Row number 1", mrYes);
        // Deleting row 1 brings the frame back from row 3 to row 2. The last row is then a freed
        // one, and its hidden cell must be empty.
        send->Btn_DelRowClick();
        seen.push_back(StringToUtf8(g->GetCellEx(tcOnCMD, 2)));
        seen.push_back(StringToUtf8(g->GetCellEx(tcOnCMD, 512)));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"X", kSendReset, "X", "X", ""}));
}

TEST_F(CANWindowsTest, DeleteAsksItsOwnTextWithTheRowNumber)
{
    // Gives each window's question a text of its own, so the box tells which number was used: 1458
    // for receive and 1361 for transmit. The row number is added at the end.
    ProgramState.SL_Lang.Load_Lang_Lines(S("STR1458 = Receive row:\nSTR1361 = Transmit row:\n"));
    struct TCase {
        TTableWindow* Win;
        const char* Question;
    };
    for (const TCase& c : {TCase{rec, "Receive row:5"}, TCase{send, "Transmit row:5"}}) {
        std::vector<std::string> rows;
        Show(c.Win, [&] {
            TExtColumnGrid* g = c.Win->Grid(0);
            // Rows 5 and 6 carry their own numbers, so what stands in row 5 afterwards tells
            // whether it was deleted: "5" after No, "6" after Yes.
            g->SetCellEx(ccCobID, 5, u"5");
            g->SetCellEx(ccCobID, 6, u"6");
            g->SetRowEx(5);
            h.AnswerMessage(S(c.Question), mrNo);
            c.Win->Btn_DelRowClick();
            rows.push_back(StringToUtf8(g->GetCellEx(ccCobID, 5)));
            h.AnswerMessage(S(c.Question), mrYes);
            c.Win->Btn_DelRowClick();
            rows.push_back(StringToUtf8(g->GetCellEx(ccCobID, 5)));
        });
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), c.Question);
        EXPECT_EQ(rows, (std::vector<std::string>{"5", "6"}));
    }
}

TEST_F(CANWindowsTest, CopyLastsOneShowingAndInsertEnablesTheNewRow)
{
    std::vector<std::string> rows;
    Show(rec, [&] {
        TExtColumnGrid* g = rec->ACG_CAN_Receive;
        h.AnswerMessage(u"Copy a valid row", mrOk);
        g->SetRowEx(2);
        // Nothing has been copied yet, so this paste must only bring up the message.
        rec->Btn_PasteRowClick();
        Set_Row(g, 1, kRecGood);
        g->SetRowEx(1);
        rec->Btn_CopyRowClick();
        rows.push_back(rec->Do_Copy() ? "copied" : "not copied");
        g->SetRowEx(2);
        rec->Btn_PasteRowClick();
        rows.push_back(Row(g, 2));
        // Marks row 2 so that the insert is seen to leave a reset row there and not the former
        // one, Enable being the one cell filled in.
        g->SetCellEx(rcMnemonic, 2, u"x");
        g->SetRowEx(2);
        rec->Btn_InsRowClick();
        rows.push_back(Row(g, 2));
    });
    EXPECT_EQ(rows[0], "copied");
    EXPECT_EQ(rows[1], Joined(kRecGood));
    EXPECT_EQ(rows[2], kRecReset);
    // The first message of the test is that of the early paste; the paste after the copy adds
    // none.
    EXPECT_EQ(StringToUtf8(h.MessagesShown().front()), "Error!!! Copy a valid row before Paste it");
    h.AnswerMessage(u"Copy a valid row", mrOk);
    Show(rec, [&] {
        // A copy from the last showing must not carry over, although the window object is the
        // same.
        EXPECT_FALSE(rec->Do_Copy());
        rec->Btn_PasteRowClick();
    });
    // One refused paste in each showing and no other message.
    EXPECT_EQ(h.MessagesShown().size(), 2u);
}

TEST_F(CANWindowsTest, HeaderHintsGoByRealColumnAndDataCellsShowNone)
{
    // Row and Col are the grid's shown coordinates, as the hint event passes them.
    struct TCase {
        TTableWindow* Win;
        Integer Row;
        Integer Col;  // shown
        const char* Hint;
    };
    // With OnCMD hidden, shown column 6 of transmit is real column 7, OnTimer, and shown 16 is
    // real 17, Mnemonic; shown 5 lies before the gap and needs no shift. Column 0 and the data
    // rows give an empty hint. The receive grid hides nothing, so there the two numberings agree.
    const std::vector<TCase> cases = {
        {send, 0, 6, "Enable or Disable the possibility to send the CAN Frame on Timer"},
        {send, 0, 8, "Insert the position of array to place in byte 1 of CAN frame"},
        {send, 0, 16, "Insert a description of the CAN Frame"},
        {send, 0, 5, "Enable or Disable the possibility to send the CAN Frame if a Data Byte changes"},
        {send, 0, 0, ""},
        {send, 3, 6, ""},
        {send, 512, 16, ""},
        {rec, 0, 5, "Insert the TimeOut in milliseconds of data for each CAN frames, insert 0 do disable the function"},
        {rec, 0, 13, "Insert the position of array where put the byte 8 of CAN frame"},
        {rec, 0, 14, "Insert a description of the CAN Frame"},
        {rec, 0, 0, ""},
        {rec, 1, 2, ""},
    };
    for (const TCase& c : cases) {
        // Starts with a text, so that an empty result shows the handler has cleared it and not
        // merely left it alone.
        String hint = u"the grid's own";
        c.Win->Grid(0)->OnGridHint(c.Win->Grid(0), c.Row, c.Col, hint);
        EXPECT_EQ(StringToUtf8(hint), c.Hint) << StringToUtf8(c.Win->ClassName()) << " " << c.Row << "," << c.Col;
    }
    // The hidden column keeps its place in the list; without it the hints after it would slip by
    // one.
    EXPECT_EQ(send->Hint_TransmitCAN().Strings(tcOnCMD - 1),
              u"Enable or Disable the possibility to send the CAN Frame by Command");
}

TEST_F(CANWindowsTest, CtrlFFindsAFrameByItsCobID)
{
    TSearchResult result;
    Show(send, [&] {
        TExtColumnGrid* g = send->ACG_CAN_Transmit;
        // The text is "0x" with the decimal number 100 + r behind it, so row 37 holds "0x137", the
        // one row that matches.
        for (Integer r = 1; r <= 40; ++r) g->SetCellEx(ccCobID, r, u"0x" + IntToStr(100 + r));
        result = Search_With_Ctrl_F(h, g, u"0x137");
    });
    EXPECT_TRUE(result.Footer_Shown);
    // The column comes first and the row second.
    EXPECT_EQ(result.Cell, (TPoint{ccCobID, 37}));
}

TEST_F(CANWindowsTest, EnterAndHeaderDoubleClickFollowTheirSwitches)
{
    // Shared program switches that the fixture does not save, so the test itself turns them off
    // again below.
    ProgramState.Jump_Field_Enabled = true;
    ProgramState.Auto_Size_Enabled = true;
    Integer col = -1;
    Integer before = 0, after = 0;
    Show(rec, [&] {
        TExtColumnGrid* g = rec->ACG_CAN_Receive;
        g->SetFocus();
        g->FocusCell(rcTimeOut, 4);
        h.ProcessMessages();
        // Enter must move one field to the right, from TimeOut to Byte1, and not leave the cell
        // where it is.
        h.Press(VK_RETURN);
        col = g->Col();
        g->SetCellEx(rcMnemonic, 2, u"a description much wider than the column's width of 185 pixels, for sure");
        before = g->ColWidths(rcMnemonic);
        // Row 0 is the header, where a double click fits the column to its contents. The long text
        // in row 2 is what makes it grow.
        g->OnDblClickCell(g, 0, rcMnemonic);
        after = g->ColWidths(rcMnemonic);
    });
    ProgramState.Jump_Field_Enabled = false;
    ProgramState.Auto_Size_Enabled = false;
    // The receive grid has no hidden column, so the shown column can be compared with a real index
    // directly.
    EXPECT_EQ(col, rcByte1);
    EXPECT_GT(after, before);
}

// A hand-edited Enable that the check takes (trimmed, "Y" in either case) shows a ticked box, and
// a ticked box is a frame the check takes: an empty box over a checked frame would say it is off.
TEST_F(CANWindowsTest, TheEnableBoxIsTickedExactlyForTheFramesTheCheckTakes)
{
    // nullptr: no Enable attribute at all (the reader's default "Y").
    const std::vector<const char*> enables = {"Y", "y", " Y ", "\tY", "N", "", "yes", nullptr, " n", "YY"};
    // The CobID is the place in the list above, counted from 1, and so names the spelling in the
    // results. A Dimension of 99 fails for any row that the check does not skip.
    std::string rows;
    for (std::size_t r = 0; r < enables.size(); ++r)
        rows += std::string("<row ") + (enables[r] ? std::string("Enable=\"") + enables[r] + "\" " : "") + "COBID=\"" +
            std::to_string(r + 1) + "\" Dim=\"99\"/>";
    for (bool transmit : {false, true}) {
        SCOPED_TRACE(transmit ? "transmit" : "receive");
        const char* root = transmit ? "Transmit_Frames" : "Receive_Frames";
        writeBytes(transmit ? sendFile : recFile, std::string("<") + root + ">" + rows + "</" + root + ">");
        TTableWindow* win = transmit ? static_cast<TTableWindow*>(send) : rec;
        std::vector<std::string> ticked, taken;
        Show(win, [&] {
            TExtColumnGrid* grid = win->Grid(0);
            const Integer cols = grid->ColCount() + grid->NumHiddenColumns();
            for (Integer r = 1; r <= Integer(enables.size()); ++r) {
                const std::string cobid = StringToUtf8(grid->GetCellEx(ccCobID, r));
                if (grid->IsChecked(ccEnable, r)) ticked.push_back(cobid);
                // The row alone, as read: every row's Dimension fails, so a taken row fails.
                TStringTable alone(cols, 3);
                // By real column, so that the transmit row keeps its hidden cell and the fields
                // after it stay in their places.
                for (Integer c = 1; c < cols; ++c) alone.SetCellEx(c, 1, grid->GetCellEx(c, r));
                const TTextTable texts;
                const TTableCheck check = transmit ? Check_Transmit_CAN(alone, texts) : Check_Receive_CAN(alone, texts);
                // A failure here means that the check treated the frame as enabled; a disabled one
                // is passed over, Dimension 99 and all.
                if (!check.Passed) taken.push_back(cobid);
            }
        });
        // The three trimmed or lower-case spellings join the plain "Y", and 8 is the row without
        // the attribute. "yes", "YY" and an empty Enable count as off.
        EXPECT_EQ(taken, (std::vector<std::string>{"1", "2", "3", "4", "8"}));
        EXPECT_EQ(ticked, taken);
    }
}

// The OnTimer box is ticked exactly over the frames whose Time the check demands (trimmed, "Y" in
// either case), and a frame sent on timer without a Time reads "0", as a ticked box promises: a
// hand-edited "y" once showed an empty box while the check refused the frame's Time.
TEST_F(CANWindowsTest, TheOnTimerBoxIsTickedExactlyForTheFramesWhoseTimeTheCheckDemands)
{
    // nullptr: no OnTimer attribute at all (the reader's default "N").
    const std::vector<const char*> timers = {"Y", "y", " Y ", "\ty", "N", "", "yes", nullptr, " n", "YY"};
    // The first four spellings. Unlike Enable, a missing OnTimer means off, so the eighth is not
    // among them.
    const std::vector<std::string> on = {"1", "2", "3", "4"};
    std::string rows;
    // Each frame twice: with a Time no check passes, and without a Time.
    for (bool with_time : {true, false})
        for (std::size_t r = 0; r < timers.size(); ++r)
            rows += std::string("<row COBID=\"") + std::to_string(r + 1) + "\" Dim=\"1\"" +
                (timers[r] ? std::string(" OnTimer=\"") + timers[r] + "\"" : "") + (with_time ? " Time=\"abc\"" : "") +
                "/>";
    writeBytes(sendFile, "<Transmit_Frames>" + rows + "</Transmit_Frames>");
    // The first two lists come from the frames with Time "abc", the last two from those without a
    // Time.
    std::vector<std::string> ticked, timed, ticked_without_time, zero_time;
    Show(send, [&] {
        TExtColumnGrid* grid = send->ACG_CAN_Transmit;
        const Integer cols = grid->ColCount() + grid->NumHiddenColumns();
        const Integer count = Integer(timers.size());
        for (Integer r = 1; r <= count; ++r) {
            const std::string cobid = StringToUtf8(grid->GetCellEx(ccCobID, r));
            if (grid->IsChecked(tcOnTimer, r)) ticked.push_back(cobid);
            // The row alone, as read: only its Time can fail, and only when it is checked.
            TStringTable alone(cols, 3);
            for (Integer c = 1; c < cols; ++c) alone.SetCellEx(c, 1, grid->GetCellEx(c, r));
            // The CobID and Dimension are good and the bytes empty, so a failure means that "abc"
            // was tested as a Time.
            if (!Check_Transmit_CAN(alone, TTextTable()).Passed) timed.push_back(cobid);
        }
        // The second half of the rows repeats the spellings and their CobIDs, so its lists compare
        // with the same expected one.
        for (Integer r = count + 1; r <= 2 * count; ++r) {
            const std::string cobid = StringToUtf8(grid->GetCellEx(ccCobID, r));
            if (grid->IsChecked(tcOnTimer, r)) ticked_without_time.push_back(cobid);
            // Else the Time stays empty: a frame not sent on timer has no period.
            const String time = grid->GetCellEx(tcTime, r);
            if (time == u"0") zero_time.push_back(cobid);
            // Whichever way OnTimer is spelled, no third value may appear in a Time that the file
            // leaves out.
            EXPECT_TRUE(time == u"0" || time.empty()) << cobid;
        }
    });
    EXPECT_EQ(timed, on);
    EXPECT_EQ(ticked, timed);
    EXPECT_EQ(ticked_without_time, on);
    EXPECT_EQ(zero_time, on);
}

}  // namespace
}  // namespace gw::test
