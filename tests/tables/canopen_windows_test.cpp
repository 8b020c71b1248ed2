// The CANopen PDO, SDO client and SDO server windows on the headless back end: layout, reading
// (every attribute required), saving read back with Python's minidom, the check on OK, the row
// buttons on the page shown with a copy flag per grid, row selection, hints and search.
#include "core/canopen_files.h"
#include "core/program_state.h"
#include "grid/foundation/search_footer.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/controls/panel.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tables/set_pdo_access.h"
#include "tables/set_sdo_client_access.h"
#include "tables/set_sdo_server_access.h"
#include "tests/support/test_support.h"
#include "tests/tables/table_window_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

// Drives the three CANopen table windows as a user would and compares what they show, save and
// refuse with fixed texts. The fixture points the global file paths at a scratch directory before
// it creates the forms, so a test that wants a table to be read writes the file first and then
// calls Show. Show queues its action, opens the window modally and runs the action inside. Answers
// to message boxes are queued ahead of the step that raises them. Grids are compared as rows
// joined with bars, saved files through minidom. The paths, language texts and option flags are
// global, so they are put back afterwards.
String Path(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

// One instance serves one test, with new forms and a new scratch directory. The harness and the
// paths are members with initializers, so they are ready when the constructor body uses them.
class CANopenWindowsTest : public ::testing::Test {
protected:
    CANopenWindowsTest()
    {
        // The order PDO, client, server is the index order the destructor uses to put the paths
        // back.
        m_saved = {ProgramState.Path_PDO_CANopen, ProgramState.Path_SDO_Client_CANopen,
                   ProgramState.Path_SDO_Server_CANopen};
        // The paths are replaced before the forms exist, so no showing in a test can read or
        // overwrite the tables the program was set to.
        ProgramState.Path_PDO_CANopen = Path(pdoFile);
        ProgramState.Path_SDO_Client_CANopen = Path(clientFile);
        ProgramState.Path_SDO_Server_CANopen = Path(serverFile);
        Application->CreateForm(FSet_PDO_Access);
        Application->CreateForm(FSet_SDO_Client_Access);
        Application->CreateForm(FSet_SDO_Server_Access);
        // CreateForm fills the global form variables; the members take those pointers under one
        // short name each and do not own the forms.
        pdo = FSet_PDO_Access;
        client = FSet_SDO_Client_Access;
        server = FSet_SDO_Server_Access;
    }
    ~CANopenWindowsTest() override
    {
        ProgramState.Path_PDO_CANopen = m_saved[0];
        ProgramState.Path_SDO_Client_CANopen = m_saved[1];
        ProgramState.Path_SDO_Server_CANopen = m_saved[2];
        // Some tests load their own language lines into the global texts. Building the defaults
        // again keeps those from reaching the next test.
        ProgramState.SL_Lang.Build_Default_Texts();
    }

    // Shows the window modally and runs Action inside it; the window is then cancelled unless
    // the action ended it.
    TModalResult Show(TCANopenWindow* Win, const std::function<void()>& Action)
    {
        // ShowModal does not return until the window ends, so the action has to be registered
        // beforehand, under the class name of the form that will open. Actions capture test locals
        // by reference, which holds because they run before ShowModal returns.
        h.AnswerModal(Win->ClassName(), [this, Action](TCustomForm& Form) {
            h.ProcessMessages();
            Action();
            // A result set by the action, such as mrOk after a good OK click, is left alone and
            // comes back from Show. A refused OK leaves mrNone, and without this line the modal
            // loop would have nothing to end it.
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        return Win->ShowModal();
    }
    // The messages are processed after the switch so that the page is really up before a test
    // clicks, types or asks for cell positions on it.
    void Show_Page(TCANopenWindow* Win, Integer Page)
    {
        Win->PageControl1->SetActivePageIndex(Page);
        h.ProcessMessages();
    }
    // Data row r of a grid as "c1|c2|...".
    static std::string Row(TExtColumnGrid* Grid, Integer R)
    {
        // Starts at column 1 because column 0 holds the row number. A grid of 9 columns gives 8
        // cells and 7 bars, the count Empty_Row builds.
        std::string row;
        for (Integer c = 1; c < Grid->ColCount(); ++c) row += (c > 1 ? "|" : "") + StringToUtf8(Grid->GetCellEx(c, R));
        return row;
    }
    // Cells[0] goes to column 1, as column 0 is the row number. Columns past the end of Cells keep
    // what they had, so the row constants are as long as their grid has data columns.
    static void Set_Row(TExtColumnGrid* Grid, Integer R, const std::vector<const char*>& Cells)
    {
        for (std::size_t c = 0; c < Cells.size(); ++c) Grid->SetCellEx(static_cast<Integer>(c) + 1, R, S(Cells[c]));
    }
    // For the tests whose steps are the same in all three windows; those with their own columns or
    // texts use a table of cases instead.
    std::vector<TCANopenWindow*> Windows() const { return {pdo, client, server}; }

    // Declared first, so it is built before the other members and destroyed after them. The
    // constructor body needs it for creating the forms.
    THarness h;
    // Must stand before the three file paths, whose initializers use it.
    ScratchDir dir{"tables-canopen"};
    std::filesystem::path pdoFile = dir / "PDO_CANopen.xml";
    std::filesystem::path clientFile = dir / "SDO_Client_CANopen.xml";
    std::filesystem::path serverFile = dir / "SDO_Server_CANopen.xml";
    TFSet_PDO_Access* pdo = nullptr;
    TFSet_SDO_Client_Access* client = nullptr;
    TFSet_SDO_Server_Access* server = nullptr;

private:
    std::vector<String> m_saved;
};

// Good rows of each grid, columns 1 ...
const std::vector<const char*> kReceive = {"0x181", "2", "0", "1", "", "", "", "", "", "", "100", " speed "};
// Address_B2 holds "abc" while Dimension is 1, and OK still has to accept and save it: an address
// beyond the Dimension is not checked. The blanks around " cmd " must come through saving and
// reading unchanged.
const std::vector<const char*> kTransmit = {"$201", "1", "12", "abc", "", "", "", "", "", "", "250", "", " cmd "};
// NByte is 2 and two addresses are filled in, the other two left blank.
const std::vector<const char*> kClientRead = {"1", "0x6000", "1", "2", "100", "0", "1", "", "", "temp"};
// One cell longer than kClientRead: the write table has On_Change, here blank, between Poll_Time
// and the first address.
const std::vector<const char*> kClientWrite = {"127", "0x6200", "0", "1", "0", "", "5", "", "", "", "valve"};
// Sub-index 1. With kServer2, kServerWrite and kServerWrite2 the four server rows run from
// sub-index 1 to 4 over both pages. The PDO and client windows need no such set, as their OK
// accepts the same good row twice.
const std::vector<const char*> kServer = {"0x2000", "1", "2", "0", "1", "", "", " var "};
// Objects of the same index beside kServer: no two rows may give one index and sub-index.
const std::vector<const char*> kServer2 = {"0x2000", "2", "2", "0", "1", "", "", " var "};
const std::vector<const char*> kServerWrite = {"0x2000", "3", "2", "0", "1", "", "", " var "};
const std::vector<const char*> kServerWrite2 = {"0x2000", "4", "2", "0", "1", "", "", " var "};

// Gives the same form as Row does for a grid row, blanks included, so the constants typed into a
// grid can be compared with what is read out of it.
std::string Joined(const std::vector<const char*>& Cells)
{
    std::string row;
    for (std::size_t k = 0; k < Cells.size(); ++k) row += (k ? "|" : "") + std::string(Cells[k]);
    return row;
}
// Cols counts the row number column too, so it is the grid's ColCount: 13 columns hold 12 data
// cells, which 11 bars separate. Cols must be at least 2, or the cast would turn a negative count
// into a huge one.
std::string Empty_Row(Integer Cols) { return std::string(static_cast<std::size_t>(Cols - 2), '|'); }

// The windows are not shown here: the layout has to be complete once the forms are created.
TEST_F(CANopenWindowsTest, WindowsAreLaidOutAsTheirTables)
{
    struct TCase {
        TCANopenWindow* Win;
        Integer Width;
        Integer Rows;
        Integer Cols_A;
        Integer Cols_B;
        std::vector<Integer> Widths_B;
        const char* Caption;
        const char* Pages;
        Integer On_Change;  // sgb's check-box column; 0: none
    };
    // Rows counts data rows, without the header. Widths_B starts with the row number column, so it
    // has as many entries as Cols_B, 14 for the PDO window.
    const std::vector<TCase> cases = {
        {pdo, 798, 30, 13, 14, {40, 65, 65, 45, 45, 45, 45, 45, 45, 45, 45, 65, 68, 105}, "Set PDO Access",
         "TS_Receive_PDO Receive PDO|TS_Transmit_PDO Transmit PDO", pdoOn_Change},
        {client, 798, 256, 11, 12, {40, 60, 55, 60, 45, 60, 68, 70, 70, 70, 70, 95}, "Set SDO Client Access",
         "TS_SDO_Read SDO Read|TS_SDO_Write SDO Write", sdcOn_Change},
        {server, 749, 500, 9, 9, {40, 65, 61, 55, 80, 80, 80, 80, 170}, "Set SDO Server Access",
         "TS_SDO_Read SDO in Read|TS_SDO_Write SDO in Write", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Win->ClassName()));
        EXPECT_EQ(c.Win->ClientWidth(), c.Width);
        EXPECT_EQ(c.Win->ClientHeight(), 337);
        EXPECT_EQ(StringToUtf8(c.Win->Caption()), c.Caption);
        EXPECT_EQ(StringToUtf8(c.Win->L_SW_Desc->Caption()), c.Caption);
        EXPECT_EQ(c.Win->P_Title->Height(), 69);
        EXPECT_EQ(c.Win->P_Button->Height(), 40);
        EXPECT_EQ(c.Win->Btn_PasteRow->Left(), 606);
        EXPECT_EQ(c.Win->Btn_OK->Caption(), u"OK");
        EXPECT_EQ(c.Win->Btn_PasteRow->Caption(), u"Paste Row");
        // Stops the test here if the page control is missing, since the next lines go through the
        // pointer.
        ASSERT_NE(c.Win->PageControl1, nullptr);
        EXPECT_EQ(c.Win->PageControl1->ActivePageIndex(), 0);
        std::string pages;
        // Joins name and caption of both sheets into one text, so a single comparison also covers
        // their order.
        for (Integer p = 0; p < 2; ++p)
            pages += (p ? "|" : "") + StringToUtf8(c.Win->Sheet(p)->Name() + u" " + c.Win->Sheet(p)->Caption());
        EXPECT_EQ(pages, c.Pages);
        // sga and sgb must be the very grids that Grid(0) and Grid(1) return, because the tests
        // use both ways to reach them.
        EXPECT_EQ(c.Win->sga, c.Win->Grid(0));
        EXPECT_EQ(c.Win->sgb, c.Win->Grid(1));
        EXPECT_EQ(c.Win->sga->ColCount(), c.Cols_A);
        EXPECT_EQ(c.Win->sgb->ColCount(), c.Cols_B);
        EXPECT_EQ(c.Win->sga->NumHiddenColumns() + c.Win->sgb->NumHiddenColumns(), 0);
        // One more than the data rows, for the header in row 0. The last data row therefore has
        // the index c.Rows, which the height check below uses.
        EXPECT_EQ(c.Win->sga->RowCount(), c.Rows + 1);
        EXPECT_EQ(c.Win->sgb->RowCount(), c.Rows + 1);
        EXPECT_EQ(c.Win->sgb->RowHeights(c.Rows), 21);
        std::vector<Integer> widths;
        // Comparing the whole list shows in one failure message which columns are off.
        for (Integer col = 0; col < c.Win->sgb->ColCount(); ++col) widths.push_back(c.Win->sgb->ColWidths(col));
        EXPECT_EQ(widths, c.Widths_B);
        EXPECT_EQ(c.Win->sgb->Columns()->Items(1)->Color(), TColor(0xFEFAE0));
        EXPECT_EQ(c.Win->sga->Columns()->Items(c.Cols_A - 1)->Color(), TColor(0xFFFFFF));
        // The server window has no On Change column, and 0 can stand for that because column 0 is
        // the row number.
        if (c.On_Change) {
            EXPECT_EQ(c.Win->sgb->Columns()->Items(c.On_Change)->Editor(), edDataCheckBox);
            EXPECT_EQ(c.Win->sgb->Columns()->Items(c.On_Change)->Color(), TColor(0xA8FFA8));
        }
        // One hint per data column and none for column 0, so the hint of column n is entry n - 1.
        EXPECT_EQ(c.Win->Hints(0).Count(), c.Cols_A - 1);
        EXPECT_EQ(c.Win->Hints(1).Count(), c.Cols_B - 1);
        EXPECT_FALSE(c.Win->sga->SearchFooter()->Visible());
    }
    EXPECT_EQ(pdo->sga->GetCellEx(pdoTimeOut, 0), u"TimeOut");
    EXPECT_EQ(pdo->sgb->GetCellEx(pdoSend_Time, 0), u"Send Time");
    EXPECT_EQ(pdo->sga->Columns()->Items(pdoAdd_B1)->Color(), TColor(0xF4D6FC));
    EXPECT_EQ(client->sgb->GetCellEx(sdcOn_Change, 0), u"On Change");
    // The address columns stand side by side, so byte n is at the first address column plus n - 1:
    // plus 3 is byte 4.
    EXPECT_EQ(server->sgb->GetCellEx(sdsAdd_B1 + 3, 0), u"Add Byte4");
    EXPECT_EQ(pdo->TS_Receive_PDO, pdo->Sheet(0));
    EXPECT_EQ(client->TS_SDO_Write, client->Sheet(1));
    EXPECT_EQ(server->TS_SDO_Read, server->Sheet(0));
}

// Receive_PDO is read before Transmit_PDO, and a fault in the first leaves the second empty. The
// cases run on one form, so they also show that a new showing clears what the one before had read:
// row 1 is filled in the case without Transmit_PDO and empty in the next.
TEST_F(CANopenWindowsTest, ReadingStopsAtTheFirstFaultAndKeepsWhatWasRead)
{
    const std::string row1 = "<row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" "
                             "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                             "TimeOut=\"100\" Mnemonic=\" speed \"/>";
    const std::string tx1 = "<row COB-ID=\"$201\" Dimension=\"1\" Address_B1=\"12\" Address_B2=\"abc\" Address_B3=\"\" "
                            "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                            "Send_Time=\"250\" On_Change=\"\" Mnemonic=\" cmd \"/>";
    // Row 2 lacks TimeOut: its cells read before it stay, TimeOut and Mnemonic stay empty.
    const std::string no_timeout = "<row COB-ID=\"0x182\" Dimension=\"8\" Address_B1=\"1\" Address_B2=\"2\" "
                                   "Address_B3=\"3\" Address_B4=\"4\" Address_B5=\"5\" Address_B6=\"6\" "
                                   "Address_B7=\"7\" Address_B8=\"8\" Mnemonic=\"m\"/>";
    std::string many = "<PDO_CANopen><Receive_PDO>";
    // Position 13 is the first character after the opening quote of COB-ID, and 0x181 is 5
    // characters long. The rows so get the COB-IDs 1001 to 1031, one row more than the grid holds,
    // and each can be told apart by its number.
    for (int i = 1; i <= 31; ++i) many += std::string(row1).replace(13, 5, std::to_string(1000 + i));
    many += "</Receive_PDO><Transmit_PDO>" + tx1 + "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.001-->";
    struct TCase {
        const char* Name;
        std::string File;
        std::vector<std::string> Rows;  // receive 1, 2, 30, transmit 1
        const char* Error;  // a part of the box shown; "" for none
    };
    const std::string rx_empty = Empty_Row(13);
    const std::string tx_empty = Empty_Row(14);
    // In the first case row 2 must come back wholly empty, although ten of its attributes stand
    // before the fault. In the malformed case even the complete row 1 must not appear, so the file
    // has to parse as a whole before a row is shown. A file that does not exist is no fault: the
    // grids are empty and no box comes up.
    const std::vector<TCase> cases = {
        {"a row without TimeOut",
         "<PDO_CANopen><Receive_PDO>" + row1 + no_timeout + "</Receive_PDO><Transmit_PDO>" + tx1 +
             "</Transmit_PDO></PDO_CANopen>",
         {Joined(kReceive), rx_empty, rx_empty, tx_empty},
         "row 2 of Receive_PDO has no attribute \"TimeOut\""},
        // The row past the grid is told by its page: OK would save the table without it.
        {"31 rows",
         many,
         {"1001|2|0|1|||||||100| speed ", "1002|2|0|1|||||||100| speed ", "1030|2|0|1|||||||100| speed ",
          Joined(kTransmit)},
         "OK saves only the rows shown. Rows not shown:\r\nReceive PDO: 1"},
        {"no Transmit_PDO",
         "<PDO_CANopen><Receive_PDO>" + row1 + "</Receive_PDO></PDO_CANopen>",
         {Joined(kReceive), rx_empty, rx_empty, tx_empty},
         "the element Transmit_PDO is missing"},
        {"no Receive_PDO",
         "<PDO_CANopen><Transmit_PDO>" + tx1 + "</Transmit_PDO></PDO_CANopen>",
         {rx_empty, rx_empty, rx_empty, tx_empty},
         "the element Receive_PDO is missing"},
        {"malformed",
         "<PDO_CANopen><Receive_PDO>" + row1 + "</Receive",
         {rx_empty, rx_empty, rx_empty, tx_empty},
         "PDO_CANopen.xml"},
        {"no file", "", {rx_empty, rx_empty, rx_empty, tx_empty}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removed each time, so that the case without a file does not find the one the case before
        // it wrote.
        std::filesystem::remove(pdoFile);
        if (!c.File.empty()) writeBytes(pdoFile, c.File);
        // Queued before the window opens, because the box comes up while the file is being read.
        // The text is left open here and checked afterwards.
        if (*c.Error) h.AnswerMessage(u"", mrOk);
        // The list of boxes grows over the whole test, so a case counts from where it started.
        const std::size_t shown = h.MessagesShown().size();
        std::vector<std::string> rows;
        Show(pdo, [&] {
            rows = {Row(pdo->sga, 1), Row(pdo->sga, 2), Row(pdo->sga, 30), Row(pdo->sgb, 1)};
            Set_Row(pdo->sga, 3, kReceive);  // typed, then cancelled
        });
        EXPECT_EQ(rows, c.Rows);
        // Stops at a wrong count, since the text check below takes the last box for the one of
        // this case.
        ASSERT_EQ(h.MessagesShown().size() - shown, *c.Error ? 1u : 0u);
        if (*c.Error) {
            EXPECT_NE(StringToUtf8(h.MessagesShown().back()).find(c.Error), std::string::npos)
                << StringToUtf8(h.MessagesShown().back());
        }
    }
}

// The faults are put in the second table. SDO_Read is present without rows, which must be
// accepted, or the reading would not get as far as SDO_Write.
TEST_F(CANopenWindowsTest, EveryWindowReadsEachAttributeAsRequired)
{
    // A row lacking its last attribute ends the reading: the error names it, and the row shows none
    // of the cells read before it (no row half the file's, half blank, for OK to save).
    struct TCase {
        TCANopenWindow* Win;
        std::filesystem::path File;
        std::string Content;
        std::string Row;  // sgb's row 1
        const char* Error;
    };
    const std::vector<TCase> cases = {
        {client, clientFile,
         "<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Device_ID=\"127\" Index=\"0x6200\" SubIndex=\"0\" "
         "NByte=\"1\" Poll_Time=\"0\" On_Change=\"Y\" Address_B1=\"5\" Address_B2=\"\" Address_B3=\"\" "
         "Address_B4=\"\"/></SDO_Write></SDO_Client_CANopen>",
         Empty_Row(12), "row 1 of SDO_Write has no attribute \"Mnemonic\""},
        {server, serverFile,
         "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" "
         "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\"/></SDO_Write></SDO_Server_CANopen>",
         Empty_Row(9), "row 1 of SDO_Write has no attribute \"Mnemonic\""},
        {server, serverFile, "<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>", "|||||||",
         "the element SDO_Write is missing"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Content);
        writeBytes(c.File, c.Content);
        h.AnswerMessage(u"", mrOk);
        std::string row;
        // Row 1 is read inside the showing, after the box has been answered, so it is what a user
        // would have before him when he clicks OK.
        Show(c.Win, [&] { row = Row(c.Win->sgb, 1); });
        EXPECT_EQ(row, c.Row);
        EXPECT_NE(StringToUtf8(h.MessagesShown().back()).find(c.Error), std::string::npos)
            << StringToUtf8(h.MessagesShown().back());
    }
}

// Both tables get rows 1 and 3 with a gap between, OK is clicked once with a fault and once
// without, and then the result is checked twice: by a parser that is not the program's own, and by
// opening the window again.
TEST_F(CANopenWindowsTest, OkSavesEveryKeyedRowAsTypedAndTheFileReadsBack)
{
    struct TCase {
        TCANopenWindow* Win;
        std::filesystem::path File;
        std::vector<const char*> A;
        std::vector<const char*> B;
        // minidom's view: root, the node after it, per table the row count and the first row's
        // attributes in order with their values.
        std::string Dom;
        // The second kept row of each table.
        std::vector<const char*> A2;
        // Saved from grid row 3. It must come back in row 2, as the gap is not written.
        std::vector<const char*> B2;
    };
    // Prints the root's name and its neighbours at the top level. An element gives False there and
    // a comment gives its text, hence [False, 'SW_VERSION = 1.001'] for a version comment after
    // the root. The child elements follow, one line each; the test on nodeType passes over text
    // nodes such as line breaks.
    const std::string script =
        "r = d.documentElement; print(r.tagName, [n.nodeType == n.COMMENT_NODE and n.data for n in d.childNodes]); "
        "[print(t.tagName, len(t.getElementsByTagName('row')), list(t.getElementsByTagName('row')[0].attributes.items())) "
        "for t in r.childNodes if t.nodeType == t.ELEMENT_NODE]";
    const std::vector<TCase> cases = {
        {pdo, pdoFile, kReceive, kTransmit,
         "PDO_CANopen [False, 'SW_VERSION = 1.001']\n"
         "Receive_PDO 2 [('COB-ID', '0x181'), ('Dimension', '2'), ('Address_B1', '0'), ('Address_B2', '1'), "
         "('Address_B3', ''), ('Address_B4', ''), ('Address_B5', ''), ('Address_B6', ''), ('Address_B7', ''), "
         "('Address_B8', ''), ('TimeOut', '100'), ('Mnemonic', ' speed ')]\n"
         "Transmit_PDO 2 [('COB-ID', '$201'), ('Dimension', '1'), ('Address_B1', '12'), ('Address_B2', 'abc'), "
         "('Address_B3', ''), ('Address_B4', ''), ('Address_B5', ''), ('Address_B6', ''), ('Address_B7', ''), "
         "('Address_B8', ''), ('Send_Time', '250'), ('On_Change', ''), ('Mnemonic', ' cmd ')]\n",
         kReceive, kTransmit},
        {client, clientFile, kClientRead, kClientWrite,
         "SDO_Client_CANopen [False, 'SW_VERSION = 1.001']\n"
         "SDO_Read 2 [('Device_ID', '1'), ('Index', '0x6000'), ('SubIndex', '1'), ('NByte', '2'), "
         "('Poll_Time', '100'), ('Address_B1', '0'), ('Address_B2', '1'), ('Address_B3', ''), ('Address_B4', ''), "
         "('Mnemonic', 'temp')]\n"
         "SDO_Write 2 [('Device_ID', '127'), ('Index', '0x6200'), ('SubIndex', '0'), ('NByte', '1'), "
         "('Poll_Time', '0'), ('On_Change', ''), ('Address_B1', '5'), ('Address_B2', ''), ('Address_B3', ''), "
         "('Address_B4', ''), ('Mnemonic', 'valve')]\n",
         kClientRead, kClientWrite},
        {server, serverFile, kServer, kServerWrite,
         "SDO_Server_CANopen [False, 'SW_VERSION = 1.001']\n"
         "SDO_Read 2 [('Index', '0x2000'), ('SubIndex', '1'), ('NByte', '2'), ('Address_B1', '0'), "
         "('Address_B2', '1'), ('Address_B3', ''), ('Address_B4', ''), ('Mnemonic', ' var ')]\n"
         "SDO_Write 2 [('Index', '0x2000'), ('SubIndex', '3'), ('NByte', '2'), ('Address_B1', '0'), "
         "('Address_B2', '1'), ('Address_B3', ''), ('Address_B4', ''), ('Mnemonic', ' var ')]\n",
         kServer2, kServerWrite2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Win->ClassName()));
        const std::size_t shown = h.MessagesShown().size();
        // One answer for two clicks on OK: the second click must not raise a box, which the count
        // of shown + 1 confirms.
        h.AnswerMessage(u"has no", mrOk);
        TModalResult refused = mrNone;
        const TModalResult result = Show(c.Win, [&] {
            // Row 1, a gap at row 2 (its key blank: refused while another cell is filled in, passed
            // over once cleared), row 3 kept.
            Set_Row(c.Win->sga, 1, c.A);
            // Content in a row without a key is what makes the first OK refuse; an empty row would
            // be passed over silently and the content lost on saving.
            c.Win->sga->SetCellEx(2, 2, u"not kept");
            // Two blanks in the key cell count as no key. They stay there for the second OK, so a
            // row with nothing but blanks in its key is passed over too.
            c.Win->sga->SetCellEx(1, 2, u"  ");
            Set_Row(c.Win->sga, 3, c.A2);
            Set_Row(c.Win->sgb, 1, c.B);
            Set_Row(c.Win->sgb, 3, c.B2);
            c.Win->Btn_OKClick();
            // Kept now, because the second click sets the result to mrOk.
            refused = c.Win->ModalResult;
            c.Win->sga->SetCellEx(2, 2, u"");
            c.Win->Btn_OKClick();
        });
        EXPECT_EQ(refused, mrNone);
        EXPECT_EQ(result, mrOk);
        ASSERT_EQ(h.MessagesShown().size(), shown + 1);
        // The 13 characters end before the name of the missing key, which differs from window to
        // window.
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()).substr(0, 13), "Row 2 has no ");
        EXPECT_EQ(pythonDom(c.File, script), c.Dom);
        // The round trip: the next showing holds the kept rows in order, the gaps closed.
        std::vector<std::string> rows;
        // Opens the window anew, so the rows come from the file. Rows 1 and 3 typed are now rows 1
        // and 2, and row 3 of the second grid is empty.
        Show(c.Win, [&] { rows = {Row(c.Win->sga, 1), Row(c.Win->sga, 2), Row(c.Win->sgb, 2), Row(c.Win->sgb, 3)}; });
        EXPECT_EQ(rows, (std::vector<std::string>{Joined(c.A), Joined(c.A2), Joined(c.B2),
                                                  Empty_Row(c.Win->sgb->ColCount())}));
    }
}

// The wrong value is mostly one step outside its range: 1440 where 1439 is the highest, 100000001
// above 100000000, 0x0FFF below 0x1000. The whole text is compared, as it tells the user the row,
// the page, the column and the range.
TEST_F(CANopenWindowsTest, AFailedCheckShowsTheWholeMessageAndWritesNothing)
{
    struct TCase {
        TCANopenWindow* Win;
        std::filesystem::path File;
        Integer Page;
        Integer Row;
        Integer Col;
        const char* Value;
        const char* Message;
    };
    // In the server case with "2000", rows 1 and 2 are alike, yet the message must name row 3. The
    // ranges of the rows are therefore checked before the search for double objects. The same
    // digits with 0x in front are a good Index.
    const std::vector<TCase> cases = {
        {pdo, pdoFile, 0, 1, pdoAdd_B1 + 1, "1440",
         "Error row 1!! [Receive PDO] Address Byte2 must be between 0 and 1439"},
        {pdo, pdoFile, 1, 4, pdoSend_Time, "100000001",
         "Error row 4!! [Transmit PDO] Send Time must be between 0 and 100000000"},
        {client, clientFile, 1, 2, sdcIndex, "0x0FFF", "Error row 2!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
        {server, serverFile, 0, 3, sdsIndex, "2000", "Error row 3!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
        // Two rows alike but for their Mnemonics: one index and sub-index twice, which the EDS
        // writer would refuse.
        {server, serverFile, 1, 2, sdsMnemonic, "other",
         "Error row 2!! [SDO in Write] Index 0x2000 SubIndex 0x01 stands also in [SDO in Write] row 1: keep one of the rows"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // The file must be absent beforehand, or its absence after the refused OK would prove
        // nothing.
        std::filesystem::remove(c.File);
        h.AnswerMessage(u"Error row", mrOk);
        TModalResult during = mrNone;
        Integer page = -1;
        // Picks the good row with the column count of the grid under test. Both server pages have
        // the same columns, so kServer fits either.
        const std::vector<const char*>& good = c.Win == pdo ? (c.Page ? kTransmit : kReceive)
                                               : c.Win == client ? (c.Page ? kClientWrite : kClientRead)
                                                                 : kServer;
        Show(c.Win, [&] {
            TExtColumnGrid* g = c.Win->Grid(c.Page);
            // Rows 1 to c.Row are filled with good values without a gap, and then one cell of the
            // last is spoiled. The rows above it must pass, which shows that the row number in the
            // message is that of the fault.
            for (Integer r = 1; r <= c.Row; ++r) Set_Row(g, r, good);
            g->SetCellEx(c.Col, c.Row, S(c.Value));
            Show_Page(c.Win, c.Page);
            c.Win->Btn_OKClick();
            // Read before Show sets the result to mrCancel, which would hide whether OK had closed
            // the window.
            during = c.Win->ModalResult;
            page = c.Win->Active_Page();
        });
        EXPECT_EQ(during, mrNone);
        EXPECT_EQ(page, c.Page);
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), c.Message);
        EXPECT_FALSE(std::filesystem::exists(c.File));
    }
}

// The keys k1 to the last row's number fill both grids, so a cell tells which row it came from.
// For the PDO window with 30 rows, inserting at row 1 gives an empty row 1, k1 in row 2 and k29 in
// row 30.
TEST_F(CANopenWindowsTest, RowButtonsActOnThePageShown)
{
    for (TCANopenWindow* win : Windows()) {
        SCOPED_TRACE(StringToUtf8(win->ClassName()));
        const Integer last = win->sga->RowCount() - 1;
        std::vector<std::string> seen;
        Show(win, [&] {
            for (TExtColumnGrid* g : {win->sga, win->sgb})
                for (Integer r = 1; r <= last; ++r) g->SetCellEx(1, r, u"k" + IntToStr(r));
            // Insert on row 1 of the second page: row 30 (or 256, 500) falls off; the first page
            // is untouched.
            Show_Page(win, 1);
            // The buttons work on the grid's current row, so it is set before the click.
            win->sgb->SetRowEx(1);
            // The last row holds a key, so inserting asks before that row is pushed out. The
            // answer is Yes, and the key is lost.
            h.AnswerMessage(u"The last row (" + IntToStr(last) + u") is not empty", mrYes);
            win->Btn_InsRowClick();
            seen.push_back(StringToUtf8(win->sgb->GetCellEx(1, 1) + u"," + win->sgb->GetCellEx(1, 2) + u"," +
                                        win->sgb->GetCellEx(1, last)));
            seen.push_back(StringToUtf8(win->sga->GetCellEx(1, 1) + u"," + win->sga->GetCellEx(1, last)));
            // Delete on the last row empties it; the row numbers stay.
            win->sgb->SetRowEx(last);
            h.AnswerMessage(u"Are you sure to delete the Row number " + IntToStr(last), mrYes);
            win->Btn_DelRowClick();
            seen.push_back(StringToUtf8(win->sgb->GetCellEx(1, last) + u"," + win->sgb->GetCellEx(0, last)));
            // Delete on the first page's row 2 moves the rows below up.
            Show_Page(win, 0);
            win->sga->SetRowEx(2);
            h.AnswerMessage(u"Are you sure to delete the Row number 2", mrYes);
            win->Btn_DelRowClick();
            // Row 2 of the first grid now holds k3 and its last row is empty. Row 3 of the second
            // grid still holds k2, where the insert had put it, so the deletion did not touch that
            // page.
            seen.push_back(StringToUtf8(win->sga->GetCellEx(1, 2) + u"," + win->sga->GetCellEx(1, last) + u"," +
                                        win->sgb->GetCellEx(1, 3)));
        });
        const std::string l = std::to_string(last);
        EXPECT_EQ(seen, (std::vector<std::string>{",k1,k" + std::to_string(last - 1), "k1,k" + l, "," + l,
                                                  "k3,,k2"}));
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), "Are you sure to delete the Row number 2");
    }
}

// Each window takes its question from a text number of its own, and the row number is added
// straight to the text: "PDO row:" becomes "PDO row:5".
TEST_F(CANopenWindowsTest, DeleteAsksItsOwnTextAndNoLeavesTheRow)
{
    ProgramState.SL_Lang.Load_Lang_Lines(S("STR2091 = PDO row:\nSTR2179 = Client row:\nSTR2265 = Server row:\n"));
    struct TCase {
        TCANopenWindow* Win;
        const char* Question;
    };
    for (const TCase& c : {TCase{pdo, "PDO row:5"}, TCase{client, "Client row:5"}, TCase{server, "Server row:5"}}) {
        std::vector<std::string> cells;
        Show(c.Win, [&] {
            Show_Page(c.Win, 1);
            c.Win->sgb->SetCellEx(1, 5, u"5");
            c.Win->sgb->SetCellEx(1, 6, u"6");
            c.Win->sgb->SetRowEx(5);
            // After No, row 5 still holds 5. After Yes the row below has moved up, so the same
            // cell holds 6.
            h.AnswerMessage(S(c.Question), mrNo);
            c.Win->Btn_DelRowClick();
            cells.push_back(StringToUtf8(c.Win->sgb->GetCellEx(1, 5)));
            h.AnswerMessage(S(c.Question), mrYes);
            c.Win->Btn_DelRowClick();
            cells.push_back(StringToUtf8(c.Win->sgb->GetCellEx(1, 5)));
        });
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), c.Question);
        EXPECT_EQ(cells, (std::vector<std::string>{"5", "6"}));
    }
}

// The flags are written as two digits, first page then second. They go from 10 after the copy on
// the first page to 01 after the copy on the second, and to 00 when the window is shown again.
TEST_F(CANopenWindowsTest, ACopiedRowPastesOnlyOnItsOwnPageDuringOneShowing)
{
    const char* refused = "Error!!! Copy a valid row before Paste it";
    for (TCANopenWindow* win : Windows()) {
        SCOPED_TRACE(StringToUtf8(win->ClassName()));
        std::vector<std::string> seen;
        const std::size_t before = h.MessagesShown().size();
        Show(win, [&] {
            win->sga->SetCellEx(1, 1, u"a1");
            win->sga->SetCellEx(2, 1, u" x ");
            win->sga->SetRowEx(1);
            win->Btn_CopyRowClick();
            seen.push_back(std::to_string(win->Copy_Flag(0)) + std::to_string(win->Copy_Flag(1)));
            // The other page refuses it.
            Show_Page(win, 1);
            win->sgb->SetRowEx(2);
            h.AnswerMessage(S(refused), mrOk);
            win->Btn_PasteRowClick();
            seen.push_back(Row(win->sgb, 2));
            // Its own page takes it.
            Show_Page(win, 0);
            // Row 4 is another row than the one copied, so its content can come only from the
            // paste. The blanks around x must be kept; the 7 characters compared are "a1| x |".
            win->sga->SetRowEx(4);
            win->Btn_PasteRowClick();
            seen.push_back(Row(win->sga, 4).substr(0, 7));
            // A copy on the second page takes the flag from the first.
            Show_Page(win, 1);
            // The current row of this grid is still row 2, which is empty. Copying an empty row
            // counts as a copy and moves the flag.
            win->Btn_CopyRowClick();
            seen.push_back(std::to_string(win->Copy_Flag(0)) + std::to_string(win->Copy_Flag(1)));
        });
        // Shown again: no flag, the paste refused on either page; the page shown is the first.
        Integer page = -1;
        Show(win, [&] {
            page = win->Active_Page();
            seen.push_back(std::to_string(win->Copy_Flag(0)) + std::to_string(win->Copy_Flag(1)));
            h.AnswerMessage(S(refused), mrOk);
            win->Btn_PasteRowClick();
        });
        EXPECT_EQ(page, 0);
        EXPECT_EQ(seen, (std::vector<std::string>{"10", Empty_Row(win->sgb->ColCount()), "a1| x |", "01", "00"}));
        // Two boxes over both showings, one per refused paste. The paste on the right page must go
        // through without one.
        ASSERT_EQ(h.MessagesShown().size() - before, 2u);
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), refused);
    }
}

// The second page comes first, so the selections stand in the order page 2 row, page 2 cell, page
// 1 row, page 1 cell.
TEST_F(CANopenWindowsTest, AClickOnColumnZeroSelectsThatRowOfEitherGrid)
{
    for (TCANopenWindow* win : Windows()) {
        SCOPED_TRACE(StringToUtf8(win->ClassName()));
        std::vector<TGridRect> selections;
        Show(win, [&] {
            for (Integer page : {1, 0}) {
                Show_Page(win, page);
                TExtColumnGrid* g = win->Grid(page);
                // Starts from a known cell, so that the selection found afterwards comes from the
                // click.
                g->FocusCell(1, 1);
                const Integer row = page ? 5 : 3;
                // The rectangle is asked for after the page is shown, and its middle is clicked to
                // stay clear of the cell borders.
                const TRect cell = g->CellRect(0, row);
                h.Click(g, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
                h.ProcessMessages();
                selections.push_back(g->Selection());
                // A click on a data column selects nothing more than its cell.
                const TRect data = g->CellRect(3, 2);
                h.Click(g, TPoint{(data.Left + data.Right) / 2, (data.Top + data.Bottom) / 2});
                h.ProcessMessages();
                selections.push_back(g->Selection());
            }
        });
        ASSERT_EQ(selections.size(), 4u);
        const Integer right = win->sgb->ColCount() - 1;
        // Left, top, right, bottom. The selected row begins at column 1, without the row number:
        // for the PDO window columns 1 to 13 of row 5 here, and 1 to 12 of row 3 on the first
        // page.
        EXPECT_EQ(selections[0], (TGridRect{1, 5, right, 5}));
        EXPECT_EQ(selections[1], (TGridRect{3, 2, 3, 2}));
        EXPECT_EQ(selections[2], (TGridRect{1, 3, win->sga->ColCount() - 1, 3}));
        EXPECT_EQ(selections[3], (TGridRect{3, 2, 3, 2}));
    }
}

// The handler is called directly, without showing the window. A hint is given for header cells of
// data columns; column 0 and the data rows must give an empty one.
TEST_F(CANopenWindowsTest, HeaderHintsComeFromTheGridsOwnList)
{
    struct TCase {
        TCANopenWindow* Win;
        Integer Page;
        Integer Row;
        Integer Col;
        const char* Hint;
    };
    const std::vector<TCase> cases = {
        {pdo, 0, 0, pdoTimeOut,
         "Insert the TimeOut in milliseconds of data for each CANopen PDO frames, insert 0 do disable the function"},
        {pdo, 0, 0, pdoAdd_B1 + 7, "Insert the position of array where put the byte 8 of CANopen PDO frame"},
        {pdo, 1, 0, pdoAdd_B1, "Insert the position of array where place in byte 1 of CANopen PDO frame"},
        {pdo, 1, 0, pdoOn_Change,
         "Enable or Disable the possibility to send the CANopen PDO Frame if a Data Byte changes"},
        {pdo, 0, 1, pdoTimeOut, ""},
        {pdo, 1, 30, pdoCOB_ID, ""},
        {pdo, 0, 0, 0, ""},
        {client, 0, 0, sdcRead_Add_B1, "Insert the position of array where place in byte 1 of CANopen SDO Request"},
        {client, 1, 0, sdcWrite_Add_B1, "Insert the position of array where put the byte 1 of CANopen SDO Request"},
        {client, 1, 0, sdcOn_Change,
         "Enable or Disable the possibility to send the CANopen SDO Request if a Data Byte changes"},
        {client, 1, 0, sdcWrite_Mnemonic, "Insert a description of the CANopen SDO Request"},
        {client, 0, 5, sdcIndex, ""},
        {server, 0, 0, sdsAdd_B1 + 3, "Insert the position of array where read the byte 4 of CANopen SDO Request"},
        {server, 1, 0, sdsAdd_B1, "Insert the position of array where write the byte 1 of CANopen SDO Request"},
        {server, 1, 0, sdsIndex, "Insert the Index of SDO"},
        {server, 1, 7, sdsIndex, ""},
    };
    for (const TCase& c : cases) {
        // Filled beforehand, so an empty result proves that the handler cleared the text and did
        // not just leave it.
        String hint = u"the grid's own";
        TExtColumnGrid* g = c.Win->Grid(c.Page);
        g->OnGridHint(g, c.Row, c.Col, hint);
        EXPECT_EQ(StringToUtf8(hint), c.Hint) << StringToUtf8(c.Win->ClassName()) << " " << c.Page << " " << c.Row
                                              << "," << c.Col;
    }
    // The lists by text number: a language file reaches them.
    ProgramState.SL_Lang.Load_Lang_Lines(S("STR2053 = hint 2053\nSTR2249 = hint 2249\n"));
    // Set_Lang comes after the loading, so that the hint lists are filled from the new texts.
    pdo->Set_Lang();
    server->Set_Lang();
    EXPECT_EQ(pdo->Hint_PDO_Receive().Strings(pdoTimeOut - 1), u"hint 2053");
    EXPECT_EQ(server->Hint_SDO_Client_Write().Strings(sdsMnemonic - 1), u"hint 2249");
    // The read list keeps its default although the write list has changed: the two have separate
    // text numbers, even where their wording is the same.
    EXPECT_EQ(server->Hint_SDO_Client_Read().Strings(sdsMnemonic - 1), u"Insert a description of the CANopen SDO Request");
}

TEST_F(CANopenWindowsTest, CtrlFFindsAPDOByItsCOBID)
{
    TSearchResult result;
    Show(pdo, [&] {
        Show_Page(pdo, 1);
        TExtColumnGrid* g = pdo->sgb;
        // Gives 30 different keys from 0x181 to 0x210, so 0x207 fits one row: 180 + 27 is 207,
        // hence row 27 in the expected cell.
        for (Integer r = 1; r <= 30; ++r) g->SetCellEx(pdoCOB_ID, r, u"0x" + IntToStr(180 + r));
        result = Search_With_Ctrl_F(h, g, u"0x207");
    });
    EXPECT_TRUE(result.Footer_Shown);
    EXPECT_EQ(result.Cell, (TPoint{pdoCOB_ID, 27}));
}

TEST_F(CANopenWindowsTest, EnterAndHeaderDoubleClickWorkOnBothGridsOfTheServer)
{
    // Both options are global flags and the fixture does not restore them, so the test sets them
    // back itself once the window has closed.
    ProgramState.Jump_Field_Enabled = true;
    ProgramState.Auto_Size_Enabled = true;
    Integer col = -1;
    Integer before = 0, after = 0;
    Show(server, [&] {
        Show_Page(server, 1);
        TExtColumnGrid* g = server->sgb;
        g->SetFocus();
        // Mnemonic is the last column, so Enter has to go on to the first data column of the next
        // row and not just one cell to the right.
        g->FocusCell(sdsMnemonic, 4);
        h.ProcessMessages();
        h.Press(VK_RETURN);
        // Packs column and row into one number: column 1 and row 5 give 105.
        col = g->Col() * 100 + g->GetRowEx();
        g->SetCellEx(sdsIndex, 2, u"an index text much wider than the column's 65 pixels, for sure");
        before = g->ColWidths(sdsIndex);
        // Row 0 is the header. The column has to grow from its 65 pixels to take the long text put
        // in row 2.
        g->OnDblClickCell(g, 0, sdsIndex);
        after = g->ColWidths(sdsIndex);
    });
    ProgramState.Jump_Field_Enabled = false;
    ProgramState.Auto_Size_Enabled = false;
    EXPECT_EQ(col, sdsIndex * 100 + 5);
    EXPECT_GT(after, before);
}

}  // namespace
}  // namespace gw::test
