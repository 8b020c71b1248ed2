// The BACnet object window and its unit chooser on the headless back end: layout, the row count
// from ParGen.xml, reading with the one default, the objects beyond the rows, saving, the
// chooser on a double click, the automatic length, the row buttons and the page shown.
#include "core/bacnet_ede_file.h"
#include "core/program_state.h"
#include "grid/foundation/search_footer.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/controls/panel.h"
#include "platform/graphics/font.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tables/bacnet_access_file.h"
#include "tables/bacnet_eng_unit.h"
#include "tables/bacnet_slave_set_access.h"
#include "tests/support/test_support.h"
#include "tests/tables/table_window_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

// ProgramState keeps its paths as String, while the scratch files are std::filesystem paths.
String Path(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

// Points the program at a table file and a ParGen.xml in a scratch directory, neither of which
// exists until a test writes it. A test writes its files, calls Show with the work to do in the
// open window, and compares the collected results after the window has closed. The window reads
// both files again at each showing, so one test can go through many file contents.
class BACnetWindowTest : public ::testing::Test {
protected:
    BACnetWindowTest()
    {
        // ProgramState is shared by the tests of the process, so the old paths are kept for the
        // destructor. The new ones are set before the forms exist, which keeps the window away
        // from the configured files.
        m_savedTable = ProgramState.Path_BACnet_Slave_SetAccess;
        m_savedParGen = ProgramState.Path_ParGen;
        ProgramState.Path_BACnet_Slave_SetAccess = Path(file);
        ProgramState.Path_ParGen = Path(parGen);
        // The chooser is created as well because the window opens it on a double click, through
        // its global pointer.
        Application->CreateForm(FBACnet_Eng_Unit);
        Application->CreateForm(FBACnetSlaveSetAccess);
        win = FBACnetSlaveSetAccess;
        read = win->ACG_BACnet_in_Read;
        write = win->ACG_BACnet_in_Write;
    }
    // Runs after a failed assertion too, so no test leaves its scratch paths behind. The two
    // switches go to false whatever they were before, while the paths get their old values back.
    ~BACnetWindowTest() override
    {
        ProgramState.Path_BACnet_Slave_SetAccess = m_savedTable;
        ProgramState.Path_ParGen = m_savedParGen;
        ProgramState.Jump_Field_Enabled = false;
        ProgramState.Auto_Size_Enabled = false;
    }

    // Shows the window modally and runs Action inside it; cancelled unless the action ended it.
    TModalResult Show(const std::function<void()>& Action)
    {
        // The answer is registered first, as ShowModal returns only when the window has a modal
        // result. Action is copied into the lambda, which the harness runs later, inside
        // ShowModal.
        h.AnswerModal(u"TFBACnetSlaveSetAccess", [this, Action](TCustomForm& Form) {
            h.ProcessMessages();
            Action();
            // An accepted OK has already set mrOk and is left alone. A refused OK leaves mrNone,
            // which becomes mrCancel here so that the showing ends; Show therefore returns mrOk
            // only for an accepted window.
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        return win->ShowModal();
    }
    // The one value that matters is "1", which stands for long names and gives the grids 1000 data
    // rows in place of 2000.
    void Write_Limit(const std::string& Text)
    {
        writeBytes(parGen, "<Par_Gen><BACnet_Desc_Chars_Limit>" + Text + "</BACnet_Desc_Chars_Limit></Par_Gen>");
    }
    // Data row r as "c1|c2|...|c7" by real column.
    static std::string Row(TExtColumnGrid* Grid, Integer R)
    {
        std::string row;
        // Starts at column 1, leaving out the row number, and uses real columns, so the hidden
        // Swap is included. Seven cells are joined by six bars, and an empty row reads as kReset.
        for (Integer c = 1; c < BACnet_Col_Count; ++c) row += (c > 1 ? "|" : "") + StringToUtf8(Grid->GetCellEx(c, R));
        return row;
    }
    // Fills from column 1 on. A list shorter than seven leaves the remaining cells as they were.
    static void Set_Row(TExtColumnGrid* Grid, Integer R, const std::vector<const char*>& Cells)
    {
        for (std::size_t c = 0; c < Cells.size(); ++c) Grid->SetCellEx(static_cast<Integer>(c) + 1, R, S(Cells[c]));
    }
    // The rows have no Swap attribute, so they read back with the default "N". The number in the
    // Mnemonic is the row's place in the file, which shows where an object landed. A Count of 0
    // gives an empty table element, which still counts as present.
    static std::string File_Rows(const char* Element, int Count)
    {
        std::string rows = std::string("<") + Element + ">";
        for (int i = 1; i <= Count; ++i)
            rows +=
                "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"1\" Mnemonic=\"m" +
                std::to_string(i) + "\"/>";
        return rows + "</" + Element + ">";
    }

    THarness h;
    // Members are initialised in the order they are declared, so the directory must stay above the
    // two paths built from it.
    ScratchDir dir{"tables-bacnet"};
    std::filesystem::path file = dir / "BACnet_Slave_SetAccess.xml";
    std::filesystem::path parGen = dir / "ParGen.xml";
    // The form and its grids are borrowed, not owned: the constructor sets the three pointers
    // after creating the form, and the fixture does not free them.
    TFBACnetSlaveSetAccess* win = nullptr;
    TExtColumnGrid* read = nullptr;
    TExtColumnGrid* write = nullptr;

private:
    String m_savedTable;
    String m_savedParGen;
};

// A valid read object in column order: type, unit, position, start bit, length, Swap, Mnemonic.
// The blanks around the Mnemonic are there to show that neither saving nor reading trims it.
const std::vector<const char*> kReadGood = {"Analog Input", "62", "10", "", "4", "Y", " temperature "};
// A valid write object of one bit, so it has a start bit, which the analog row above leaves empty.
const std::vector<const char*> kWriteGood = {"Binary Out", "95", "3", "7", "1", "N", "pump"};
// A row with every cell empty, Swap included. It differs from a row read from a file without Swap,
// which has "N" there.
const std::string kReset = "||||||";

TEST_F(BACnetWindowTest, LayoutColumnsListsAndTexts)
{
    EXPECT_EQ(win->ClientWidth(), 764);
    EXPECT_EQ(win->ClientHeight(), 337);
    EXPECT_EQ(win->Caption(), u"BACnet Set Access");
    EXPECT_EQ(win->Font()->Name(), u"Tahoma");
    EXPECT_EQ(win->BorderIcons, biSystemMenu | biMaximize);
    ASSERT_NE(win->PageControl1, nullptr);
    EXPECT_EQ(win->PageControl1->PageCount(), 2);
    EXPECT_EQ(win->TS_BACnet_in_Read->Caption(), u"BACnet in Read");
    EXPECT_EQ(win->TS_BACnet_in_Write->Caption(), u"BACnet in Write");
    std::vector<Integer> lefts;
    std::vector<bool> showHints;
    // The buttons stand 118 apart, from 16 to 606, in the order of this list. The hint switches
    // further down are expected in the same order.
    for (TImgButton* b :
         {win->Btn_OK, win->Btn_Cancel, win->Btn_DelRow, win->Btn_InsRow, win->Btn_CopyRow, win->Btn_PasteRow}) {
        lefts.push_back(b->Left());
        showHints.push_back(b->ShowHint());
    }
    EXPECT_EQ(lefts, (std::vector<Integer>{16, 134, 252, 370, 488, 606}));
    // Only Copy Row and Paste Row show their hints; every button has its text all the same.
    EXPECT_EQ(showHints, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(win->Btn_OK->Hint, u"Confirm and save the SNMP Trap List");
    EXPECT_EQ(win->Btn_PasteRow->Hint, u"Paste the Copied Fields in the Selected Row");
    struct TCase {
        TExtColumnGrid* Grid;
        std::vector<String> Types;
    };
    // Both grids go through the same checks. The list of data types is the one thing that differs
    // between them, 13 for reading and 10 for writing.
    for (const TCase& c : {TCase{read, BACnet_Read_Types()}, TCase{write, BACnet_Write_Types()}}) {
        SCOPED_TRACE(StringToUtf8(c.Grid->Name()));
        // Seven columns are shown and one is hidden, so there are eight real ones. A column behind
        // Swap therefore has a displayed number one below its real number, which matters wherever
        // clicks and focus are tested.
        EXPECT_EQ(c.Grid->ColCount(), 7);
        EXPECT_EQ(c.Grid->NumHiddenColumns(), 1);
        EXPECT_TRUE(c.Grid->IsHiddenColumn(bcSwap));
        // The header row and 2000 data rows, the count without a ParGen.xml.
        EXPECT_EQ(c.Grid->RowCount(), 2001);
        EXPECT_EQ(c.Grid->RowHeights(0), 22);
        EXPECT_EQ(c.Grid->Font()->Name(), u"Verdana");
        EXPECT_EQ(c.Grid->ActiveCellColor(), TColor(0xEACAB6));
        std::vector<Integer> widths;
        std::vector<String> headers;
        // Goes through the real columns, so the hidden Swap must have its width and header as
        // well.
        for (Integer col = 0; col < BACnet_Col_Count; ++col) {
            widths.push_back(c.Grid->Columns()->Items(col)->Width());
            headers.push_back(c.Grid->Columns()->Items(col)->Header());
        }
        EXPECT_EQ(widths, (std::vector<Integer>{40, 150, 100, 64, 64, 64, 40, 250}));
        EXPECT_EQ(headers,
                  (std::vector<String>{u"N", u"Data Type", u"Eng. Unit", u"Position", u"Start Bit", u"Length", u"Swap",
                                       u"Mnemonic"}));
        const auto* columns = c.Grid->Columns();
        EXPECT_EQ(columns->Items(bcData_Type)->Editor(), edComboList);
        EXPECT_EQ(columns->Items(bcEng_Unit)->Editor(), edNormal);
        EXPECT_EQ(columns->Items(bcPosition)->Editor(), edComboList);
        EXPECT_EQ(columns->Items(bcBit)->Editor(), edComboList);
        EXPECT_EQ(columns->Items(bcSwap)->Editor(), edDataCheckBox);
        EXPECT_EQ(columns->Items(bcData_Type)->Color(), TColor(0xFEFAE0));
        EXPECT_EQ(columns->Items(bcLength)->Color(), TColor(0xF4D6FC));
        EXPECT_EQ(columns->Items(bcSwap)->Color(), TColor(0xA8FFFF));
        EXPECT_EQ(columns->Items(bcMnemonic)->Color(), clWhite);
        std::vector<String> types;
        for (Integer k = 0; k < columns->Items(bcData_Type)->ComboItems()->Count(); ++k)
            types.push_back(columns->Items(bcData_Type)->ComboItems()->Strings(k));
        EXPECT_EQ(types, c.Types);
        // Text ends every entry with a line break, the last one too. The entries are the eight
        // bits of a byte.
        EXPECT_EQ(columns->Items(bcBit)->ComboItems()->Text(), u"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    }
    EXPECT_EQ(BACnet_Read_Types().size(), 13u);
    EXPECT_EQ(BACnet_Write_Types().size(), 10u);
}

TEST_F(BACnetWindowTest, TheRowCountFollowsTheNameLengthOfParGen)
{
    struct TCase {
        const char* Name;
        std::string ParGen;  // "-": no file
        Integer Rows;
    };
    // Exactly the text "1" switches to 1000 rows; " 1" does not. The first case comes back at the
    // end, after showings with 2001 rows, to prove that the grids also shrink again and nothing is
    // carried over from the showing before.
    const std::vector<TCase> cases = {
        {"long names", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>", 1001},
        {"a blank before the 1", "<Par_Gen><BACnet_Desc_Chars_Limit> 1</BACnet_Desc_Chars_Limit></Par_Gen>", 2001},
        {"0", "<Par_Gen><BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit></Par_Gen>", 2001},
        {"no element", "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>", 2001},
        {"not well-formed", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc", 2001},
        {"no file", "-", 2001},
        {"long names again", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>", 1001},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes what the case before wrote, so that "-" really means no file.
        std::filesystem::remove(parGen);
        if (c.ParGen != "-") writeBytes(parGen, c.ParGen);
        std::vector<Integer> seen;
        std::vector<String> positions;
        Show([&] {
            // Collected while the window is open. Show returns after it has closed, and the values
            // are compared then.
            seen = {read->RowCount(), write->RowCount(), win->NByte_IN, win->NByte_OUT};
            for (TExtColumnGrid* g : {read, write}) {
                const TStrings* list = g->Columns()->Items(bcPosition)->ComboItems();
                positions.push_back(IntToStr(list->Count()) + u" " + list->Strings(0) + u" " +
                                    list->Strings(list->Count() - 1));
            }
        });
        // The positions do not depend on the name length: 1550 bytes in either direction, offered
        // as 0 to 1549.
        EXPECT_EQ(seen, (std::vector<Integer>{c.Rows, c.Rows, 1550, 1550}));
        EXPECT_EQ(win->Desc_Lenght, c.Rows == 1001);
        EXPECT_EQ(positions, (std::vector<String>{u"1550 0 1549", u"1550 0 1549"}));
        // A ParGen.xml that is missing or cannot be parsed gives the short-name count without a
        // message box.
        EXPECT_TRUE(h.MessagesShown().empty());
    }
}

// Reading goes through the file in order and stops at the first fault. Rows read before it stay in
// the grid, while the faulty row, those behind it and the whole write table stay empty.
TEST_F(BACnetWindowTest, ReadingTakesEveryAttributeAndOnlySwapMayBeMissing)
{
    struct TCase {
        const char* Name;
        std::string File;
        std::string Row1;
        std::string Row2;
        std::string Write1;
        const char* Message;  // part of the error box; "" for none
    };
    // The blanks in " 62" and " temperature " have to reach the cells unchanged.
    const std::string good =
        "<row Data_Type=\"Analog Input\" Eng_Unit=\" 62\" Position=\"10\" Bit=\"\" Length=\"4\" Swap=\"Y\" "
        "Mnemonic=\" temperature \"/>";
    // Swap is left out here and reads as "N". In writeRow below it is present but empty, and stays
    // empty: the default stands in for a missing attribute, not for an empty one.
    const std::string noSwap =
        "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"3\" Bit=\"2\" Length=\"1\" Mnemonic=\"alarm\"/>";
    const std::string writeRow =
        "<BACnet_in_Write><row Data_Type=\"Binary Out\" Eng_Unit=\"95\" Position=\"3\" Bit=\"7\" Length=\"1\" "
        "Swap=\"\" Mnemonic=\"pump\"/></BACnet_in_Write>";
    // The last case passes without a message, since the name of the root element does not matter.
    // With no write table the read rows are already in the grid when the fault is found; with a
    // file that is not well-formed no row is taken at all.
    const std::vector<TCase> cases = {
        {"whole",
         "<BACnet_to_Modbus><BACnet_in_Read>" + good + noSwap + "</BACnet_in_Read>" + writeRow +
             "</BACnet_to_Modbus><!--SW_VERSION = 1.002-->",
         "Analog Input| 62|10||4|Y| temperature ", "Binary Input|95|3|2|1|N|alarm", "Binary Out|95|3|7|1||pump", ""},
        {"no Mnemonic in row 2",
         "<BACnet_to_Modbus><BACnet_in_Read>" + good +
             "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"1\" Bit=\"\" Length=\"1\"/>" + noSwap +
             "</BACnet_in_Read>" + writeRow + "</BACnet_to_Modbus>",
         "Analog Input| 62|10||4|Y| temperature ", kReset, kReset, "has no attribute \"Mnemonic\""},
        {"no Length",
         "<BACnet_to_Modbus><BACnet_in_Read>" + good +
             "</BACnet_in_Read><BACnet_in_Write>"
             "<row Data_Type=\"Analog Out\" Eng_Unit=\"1\" Position=\"1\" Bit=\"\" Mnemonic=\"x\"/></BACnet_in_Write>"
             "</BACnet_to_Modbus>",
         "Analog Input| 62|10||4|Y| temperature ", kReset, kReset, "has no attribute \"Length\""},
        {"no write table", "<BACnet_to_Modbus><BACnet_in_Read>" + good + "</BACnet_in_Read></BACnet_to_Modbus>",
         "Analog Input| 62|10||4|Y| temperature ", kReset, kReset, "BACnet_in_Write is missing"},
        {"not well-formed", "<BACnet_to_Modbus><BACnet_in_Read>" + good, kReset, kReset, kReset,
         "BACnet_Slave_SetAccess.xml"},
        {"another root name", "<Other><BACnet_in_Read>" + good + "</BACnet_in_Read>" + writeRow + "</Other>",
         "Analog Input| 62|10||4|Y| temperature ", kReset, "Binary Out|95|3|7|1||pump", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        writeBytes(file, c.File);
        if (*c.Message) h.AnswerMessage(S(c.Message), mrOk);
        // The harness keeps the messages of all cases in one list, so a case counts the ones added
        // since this point.
        const std::size_t shown = h.MessagesShown().size();
        std::vector<std::string> rows;
        Show([&] { rows = {Row(read, 1), Row(read, 2), Row(write, 1), Row(read, 3)}; });
        EXPECT_EQ(rows, (std::vector<std::string>{c.Row1, c.Row2, c.Write1, kReset}));
        ASSERT_EQ(h.MessagesShown().size() - shown, *c.Message ? 1u : 0u);
        // The window remembers a failed reading, and a good file in a later showing clears that
        // again, as the last case proves after four failures.
        EXPECT_EQ(win->File_Unreadable(), *c.Message != 0);
    }
}

TEST_F(BACnetWindowTest, ObjectsBeyondTheRowsAreToldAtTheShowing)
{
    // The 1500 read objects exceed the 1000 rows by 500, while the 3 write objects fit. The
    // message therefore lists the read table alone.
    writeBytes(file,
               "<BACnet_to_Modbus>" + File_Rows("BACnet_in_Read", 1500) + File_Rows("BACnet_in_Write", 3) +
                   "</BACnet_to_Modbus>");
    Write_Limit("1");
    h.AnswerMessage(u"Objects not shown", mrOk);
    std::vector<std::string> rows;
    // Row 1000 is the last one and holds m1000: the objects are taken in file order and the
    // surplus is cut from the end.
    Show([&] { rows = {Row(read, 1000), Row(write, 3), std::to_string(read->RowCount())}; });
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(StringToUtf8(h.MessagesShown()[0]),
              "Warning!! The file holds more objects than the table has rows: they are not shown, and OK saves only "
              "the objects shown. Objects not shown:\r\nBACnet in Read: 500");
    EXPECT_EQ(rows, (std::vector<std::string>{"Analog Input|62|0||1|N|m1000", "Analog Input|62|0||1|N|m3", "1001"}));
    // Short names: all 1500 fit, nothing is said.
    std::filesystem::remove(parGen);
    Show([&] { rows = {Row(read, 1500), Row(read, 1501)}; });
    // Still the one message of the first showing, so the second added none.
    EXPECT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(rows, (std::vector<std::string>{"Analog Input|62|0||1|N|m1500", kReset}));
}

TEST_F(BACnetWindowTest, OkSavesBothTablesWithEveryKeptRowInAttributeOrder)
{
    // One answer for one refusal. The second OK must go through without a message, which the count
    // of 1 below confirms.
    h.AnswerMessage(u"has no", mrOk);
    TModalResult refused = mrNone;
    const TModalResult result = Show([&] {
        // Builds three rows and then inserts one above them. Afterwards the rows are the Integer
        // Value at 1, the good object at 2, the gap at 3 and the second good object at 4, which is
        // why the message names row 3.
        Set_Row(read, 1, kReadGood);
        // A gap (Data Type blank) and the row below it, still kept. Filled in otherwise, the gap
        // is refused by OK until it is cleared.
        read->SetCellEx(bcData_Type, 2, u"  ");
        read->SetCellEx(bcMnemonic, 2, u"not kept");
        Set_Row(read, 3, kReadGood);
        read->SetCellEx(bcSwap, 3, u"");
        read->SetRowEx(1);
        win->Btn_InsRowClick();
        read->SetCellEx(bcData_Type, 1, u"Integer Value");
        read->SetCellEx(bcEng_Unit, 1, u"0");
        read->SetCellEx(bcPosition, 1, u"0");
        read->SetCellEx(bcLength, 1, u"9");
        // The gap still has a Mnemonic, so it counts as a row in use without a type. OK refuses
        // and leaves the modal result at mrNone.
        win->Btn_OKClick();
        refused = win->ModalResult;
        // Now the row holds just the blanks in its Data Type and is taken as empty. Saving leaves
        // it out and does not write an empty object.
        read->SetCellEx(bcMnemonic, 3, u"");
        win->Btn_OKClick();
    });
    EXPECT_EQ(refused, mrNone);
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(StringToUtf8(h.MessagesShown()[0]), "Row 3 has no Data Type: fill it in or clear the row.");
    // Python's parser reads the file independently of the program's own code. It finds 3 read rows
    // and no write rows, the version comment behind the root, all seven attributes in column
    // order, and empty values written as empty attributes.
    EXPECT_EQ(pythonDom(file,
                        "r = d.documentElement; t = [e for e in r.childNodes if e.nodeType == 1]; "
                        "print(r.tagName, [e.tagName for e in t], [len(e.getElementsByTagName('row')) for e in t]); "
                        "print(d.childNodes[1].data); "
                        "w = t[0].getElementsByTagName('row'); "
                        "print([list(w[1].attributes.keys()), w[1].getAttribute('Mnemonic'), "
                        "w[0].getAttribute('Swap'), w[0].getAttribute('Bit'), w[2].getAttribute('Swap')])"),
              "BACnet_to_Modbus ['BACnet_in_Read', 'BACnet_in_Write'] [3, 0]\n"
              "SW_VERSION = 1.002\n"
              "[['Data_Type', 'Eng_Unit', 'Position', 'Bit', 'Length', 'Swap', 'Mnemonic'], ' temperature ', '', '', "
              "'']\n");
    int rc = -1;
    runCommand("xmllint --noout '" + file.string() + "'", &rc);
    EXPECT_EQ(rc, 0);
    // The next showing reads the three rows back in order, the gap closed.
    std::vector<std::string> rows;
    // The empty Swap was saved as an attribute without text, so it comes back empty and not as the
    // default "N".
    Show([&] { rows = {Row(read, 1), Row(read, 2), Row(read, 3), Row(read, 4)}; });
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Integer Value|0|0||9||", "Analog Input|62|10||4|Y| temperature ",
                                        "Analog Input|62|10||4|| temperature ", kReset}));
}

// Two refusals are tried, one for the tables as a whole and one for a single row. In both the
// window must stay open with its result at mrNone, and the disk must be left alone.
TEST_F(BACnetWindowTest, AFailedCheckKeepsTheWindowOpenAndTheFileUntouched)
{
    // With long names 600 read and 500 write objects, all valid, pass the limit of 1000.
    Write_Limit("1");
    h.AnswerMessage(u"Max requests", mrOk);
    TModalResult during = mrNone;
    Show([&] {
        // The limit counts both tables together: 600 + 500 = 1100, although each table by itself
        // has room in its 1000 rows.
        for (Integer r = 1; r <= 600; ++r) Set_Row(read, r, kReadGood);
        for (Integer r = 1; r <= 500; ++r) Set_Row(write, r, kWriteGood);
        win->Btn_OKClick();
        during = win->ModalResult;
    });
    EXPECT_EQ(during, mrNone);
    EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), "Error!! Too many Requests. Max requests 1000");
    // There was no file before this showing, so a refused OK must not create one either.
    EXPECT_FALSE(std::filesystem::exists(file));
    // A row's fault names its row, the file stays as it was.
    writeBytes(file,
               "<BACnet_to_Modbus>" + File_Rows("BACnet_in_Read", 3) + File_Rows("BACnet_in_Write", 0) +
                   "</BACnet_to_Modbus>");
    const std::string before = readBytes(file);
    h.AnswerMessage(u"Error row 7", mrOk);
    Show([&] {
        // Row 7 stands alone below empty rows, and the message gives its row number in the grid.
        // The cells are set from code, which does not call the combo handler, so the Length of 2
        // is not corrected to 1.
        write->SetCellEx(bcData_Type, 7, u"Access Door");
        write->SetCellEx(bcEng_Unit, 7, u"0");
        write->SetCellEx(bcPosition, 7, u"0");
        write->SetCellEx(bcLength, 7, u"2");
        win->Btn_OKClick();
        during = win->ModalResult;
    });
    EXPECT_EQ(during, mrNone);
    // Read through back(), because the message from the first half of the test is still in the
    // list.
    EXPECT_EQ(StringToUtf8(h.MessagesShown().back()),
              "Error row 7!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1");
    EXPECT_EQ(readBytes(file), before);
}

// One Mnemonic on an Analog Input and an Analog Out would give both objects the EDE file's
// keyname "<device>_<Mnemonic>_0": OK refuses it naming both rows and leaves the file; once the
// Mnemonics differ the tables are saved, and the EDE file written from them holds every keyname once.
TEST_F(BACnetWindowTest, OkRefusesTwoObjectsOfOneEdeKeyname)
{
    h.AnswerMessage(u"keyname", mrOk);
    TModalResult refused = mrNone;
    const TModalResult result = Show([&] {
        Set_Row(read, 1, kReadGood);
        // The same Mnemonic as in kReadGood, blanks included, on another type. Each type counts
        // its object instances from 0, so both objects would be instance 0 under one name.
        Set_Row(write, 1, {"Analog Out", "62", "0", "", "4", "", " temperature "});
        win->Btn_OKClick();
        refused = win->ModalResult;
        // Changing one of the two Mnemonics is enough, and the same window then accepts OK.
        write->SetCellEx(bcMnemonic, 1, u"setpoint");
        win->Btn_OKClick();
    });
    EXPECT_EQ(refused, mrNone);
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(StringToUtf8(h.MessagesShown()[0]),
              "Error!! Rows 1 (BACnet in Read) and 1 (BACnet in Write) would have one keyname in the EDE file (the "
              "Mnemonic \" temperature \" on two object types, each its object instance 0): give them different "
              "Mnemonics.");
    const auto ede = dir / "objects.csv";
    ASSERT_TRUE(Create_EDE_File(Path(ede)));
    // Skips the first seven lines and prints the first field of the rest in sorted order. The
    // device part is empty in this test, so both keynames begin with the underscore.
    EXPECT_EQ(runCommand("python3 -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', "
                         "newline=''), delimiter=';'))[7:]; print(sorted(r[0] for r in rows))\" '" +
                         ede.string() + "'"),
              "['_ temperature _0', '_setpoint_0']\n");
}

// The double click handler is called directly for each case. The cell afterwards shows whether the
// chooser's text was taken over, and the text collected in Opened shows what the chooser was
// given.
TEST_F(BACnetWindowTest, TheChooserOpensOnAnEngUnitCellOnly)
{
    // The header case needs this switch, as a double click on a header fits its column only with
    // it on. The fixture's destructor turns it off again.
    ProgramState.Auto_Size_Enabled = true;
    struct TCase {
        const char* Name;
        TExtColumnGrid* TFBACnetSlaveSetAccess::*Grid;
        Integer Row;
        Integer Col;
        const char* Cell;
        TModalResult Answer;  // mrNone: the chooser must not open
        Integer Category;  // chosen in it (-1: nothing chosen)
        Integer Unit;
        const char* Typed;  // typed into its edit box (nullptr: nothing)
        std::string Opened;  // edit box and label when it opened
        const char* After;
    };
    // Category 22 and index 29 lead to unit 207. The Cancel case does choose a unit, index 6 of
    // Power, and the cell must keep 62 all the same. The case with "xyz" shows that OK takes the
    // text of the edit box as it is, number or not.
    const std::vector<TCase> cases = {
        {"row 4, OK on per-mille", &TFBACnetSlaveSetAccess::ACG_BACnet_in_Read, 4, bcEng_Unit, "62", mrOk, 22, 29,
         nullptr, "62 -> degrees-Celsius", "207"},
        {"write grid, Cancel", &TFBACnetSlaveSetAccess::ACG_BACnet_in_Write, 2, bcEng_Unit, "62", mrCancel, 14, 6,
         nullptr, "62 -> degrees-Celsius", "62"},
        {"not a number, OK without choosing", &TFBACnetSlaveSetAccess::ACG_BACnet_in_Read, 1, bcEng_Unit, "abc", mrOk,
         -1, 0, nullptr, "abc -> unknown", "abc"},
        {"a typed text", &TFBACnetSlaveSetAccess::ACG_BACnet_in_Write, 9, bcEng_Unit, "", mrOk, -1, 0, "xyz",
         " -> unknown", "xyz"},
        {"the header", &TFBACnetSlaveSetAccess::ACG_BACnet_in_Read, 0, bcEng_Unit, "", mrNone, -1, 0, nullptr, "",
         "Eng. Unit"},
        {"another column", &TFBACnetSlaveSetAccess::ACG_BACnet_in_Read, 4, bcPosition, "12", mrNone, -1, 0, nullptr, "",
         "12"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string opened;
        std::string after;
        Show([&] {
            TExtColumnGrid* g = win->*c.Grid;
            // Row 0 is the header, whose text must stay for the comparison afterwards.
            if (c.Row > 0) g->SetCellEx(c.Col, c.Row, S(c.Cell));
            // Where the chooser must stay closed no answer is registered, and opened keeps its
            // empty text, which is what these cases expect.
            if (c.Answer != mrNone)
                h.AnswerModal(u"TFBACnet_Eng_Unit", [&](TCustomForm& Form) {
                    opened = StringToUtf8(FBACnet_Eng_Unit->E_Selected_EU->Text()) + " " +
                        StringToUtf8(FBACnet_Eng_Unit->Label5->Caption());
                    if (c.Category >= 0) {
                        FBACnet_Eng_Unit->CB_Select_Type->SetItemIndex(c.Category);
                        FBACnet_Eng_Unit->CB_Select_TypeSelect();
                        FBACnet_Eng_Unit->CB_Select_Unit->SetItemIndex(c.Unit);
                        FBACnet_Eng_Unit->Btn_Select_Eng_UnitClick();
                    }
                    // Comes after the button, so a typed text would replace a chosen number.
                    if (c.Typed) FBACnet_Eng_Unit->E_Selected_EU->SetText(S(c.Typed));
                    Form.ModalResult = c.Answer;
                });
            const Integer width = g->ColWidths(c.Col);
            // Passes the real column number. The columns used here lie in front of the hidden
            // Swap, where real and displayed numbers are the same.
            g->OnDblClickCell(g, c.Row, c.Col);
            after = c.Row > 0 ? StringToUtf8(g->GetCellEx(c.Col, c.Row)) : StringToUtf8(g->GetCellEx(c.Col, 0));
            // Every double click also fits the column (a header's does, with the switch on).
            if (c.Row == 0) EXPECT_NE(g->ColWidths(c.Col), width);
        });
        EXPECT_EQ(opened, c.Opened);
        EXPECT_EQ(after, c.After);
        // An answer still waiting would mean that a chooser expected to open did not.
        EXPECT_EQ(h.PendingAnswers(), 0u);
    }
}

// A real double click on an Eng. Unit cell whose editor is open (opened by F2 or by typing) opens
// the chooser on the text the editor shows, and the chooser's answer is what the cell keeps once
// the edit is over: the editor closing afterwards does not write its own text back over it.
TEST_F(BACnetWindowTest, ADoubleClickOnAnOpenEngUnitEditorKeepsTheChoosersAnswer)
{
    struct TCase {
        const char* Name;
        bool Write_Grid;
        const char16_t* Typed;  // typed into the cell first; empty: the editor opened by F2
        TModalResult Answer;
        std::string Opened;
        const char* Kept;
    };
    // The cell starts at 62 in each case. Typing 95 opens the editor with that text in place of
    // 62, and the chooser must start from it. After Cancel the typed 95 is kept, because
    // cancelling the chooser does not undo the edit.
    const std::vector<TCase> cases = {
        {"read grid, F2, OK on per-mille", false, u"", mrOk, "62 -> degrees-Celsius", "207"},
        {"read grid, typed, OK on per-mille", false, u"95", mrOk, "95 -> no-units", "207"},
        {"write grid, typed, OK on per-mille", true, u"95", mrOk, "95 -> no-units", "207"},
        {"read grid, typed, Cancel", false, u"95", mrCancel, "95 -> no-units", "95"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string opened;
        std::string kept;
        // Starts as true so that the check after the showing fails if the action never got as far
        // as reading the grid's state.
        bool editing = true;
        Show([&] {
            TExtColumnGrid* g = c.Write_Grid ? write : read;
            if (c.Write_Grid) {
                // The write grid has to be on the page shown before it can take the focus and real
                // input. The read page is the one a showing opens on.
                win->PageControl1->SetActivePage(win->TS_BACnet_in_Write);
                h.ProcessMessages();
            }
            g->SetCellEx(bcEng_Unit, 2, u"62");
            g->SetFocus();
            // FocusCell and CellRect count the displayed columns, GetCellEx and SetCellEx the real
            // ones, hence the mapping here and at the clicks below.
            g->FocusCell(g->MapRealToDisplCol(bcEng_Unit), 2);
            h.ProcessMessages();
            String(c.Typed).empty() ? h.Press(VK_F2) : h.Type(c.Typed);
            h.ProcessMessages();
            h.AnswerModal(u"TFBACnet_Eng_Unit", [&](TCustomForm& Form) {
                opened = StringToUtf8(FBACnet_Eng_Unit->E_Selected_EU->Text()) + " " +
                    StringToUtf8(FBACnet_Eng_Unit->Label5->Caption());
                FBACnet_Eng_Unit->CB_Select_Type->SetItemIndex(22);
                FBACnet_Eng_Unit->CB_Select_TypeSelect();
                FBACnet_Eng_Unit->CB_Select_Unit->SetItemIndex(29);
                FBACnet_Eng_Unit->Btn_Select_Eng_UnitClick();
                Form.ModalResult = c.Answer;
            });
            const TRect cell = g->CellRect(g->MapRealToDisplCol(bcEng_Unit), 2);
            h.Advance(1000);
            h.DoubleClick(g, TPoint{cell.Left + 8, (cell.Top + cell.Bottom) / 2});
            h.ProcessMessages();
            // A click on another cell ends whatever edit is left open.
            const TRect other = g->CellRect(g->MapRealToDisplCol(bcMnemonic), 4);
            // Time passes before this click, so that it counts as a click of its own and not as a
            // part of the double click before it.
            h.Advance(1000);
            h.Click(g, TPoint{(other.Left + other.Right) / 2, (other.Top + other.Bottom) / 2});
            h.ProcessMessages();
            // Read after the click elsewhere, when the editor has closed and has had its chance to
            // write its text into the cell.
            editing = g->EditorMode();
            kept = StringToUtf8(g->GetCellEx(bcEng_Unit, 2));
        });
        EXPECT_EQ(h.PendingAnswers(), 0u);
        EXPECT_EQ(opened, c.Opened);
        EXPECT_FALSE(editing);
        EXPECT_EQ(kept, c.Kept);
    }
}

TEST_F(BACnetWindowTest, ChoosingATypeInTheWriteTableSetsItsLength)
{
    struct TCase {
        const char* Selection;
        const char* Length;  // after the change, from "77"
    };
    // The first ten are the types of the write list: 1 for the binary types and Access Door, 8 for
    // Large Analog Value and 4 for the rest. Case does not matter, as "access door" shows. A text
    // that is none of these types leaves the Length alone.
    const std::vector<TCase> cases = {
        {"Analog Out", "4"},
        {"Analog Value", "4"},
        {"Binary Out", "1"},
        {"Binary Value", "1"},
        {"Positive Integer Value", "4"},
        {"Large Analog Value", "8"},
        {"Integer Value", "4"},
        {"Multi State Output", "4"},
        {"Multi State Value", "4"},
        {"Access Door", "1"},
        {"access door", "1"},
        {"Analog Input", "77"},
        {"Binary Output", "77"},
        {"", "77"},
    };
    std::vector<std::string> lengths;
    std::string otherColumn;
    std::string readGrid;
    Show([&] {
        for (const TCase& c : cases) {
            // 77 is the Length of no type, so an untouched cell can be told from a newly set one.
            // It is put back before each case.
            write->SetCellEx(bcLength, 5, u"77");
            write->OnComboChange(write, bcData_Type, 5, 0, S(c.Selection));
            lengths.push_back(StringToUtf8(write->GetCellEx(bcLength, 5)));
        }
        write->SetCellEx(bcLength, 5, u"77");
        // The text is a type's name but the column is another one, so the Length must not move to
        // 8.
        write->OnComboChange(write, bcPosition, 5, 0, u"Large Analog Value");
        otherColumn = StringToUtf8(write->GetCellEx(bcLength, 5));
        // The read grid has no such handler at all, so choosing a type there does not touch the
        // Length.
        readGrid = read->OnComboChange ? "handled" : "no handler";
    });
    std::vector<std::string> expected;
    for (const TCase& c : cases) expected.push_back(c.Length);
    EXPECT_EQ(lengths, expected);
    EXPECT_EQ(otherColumn, "77");
    EXPECT_EQ(readGrid, "no handler");
}

// The list sets the Length as the user goes through its types, and as it opens on an empty row
// on its first type: an edit ending on the type it began with (Escape, or that type chosen again)
// gives the row back its Length. Escape left the Length of a type the row does not have (which
// the check takes when it lies in the row's range).
TEST_F(BACnetWindowTest, AnEditOfTheTypeEndingOnTheTypeItBeganWithKeepsTheLength)
{
    struct TCase {
        const char* Name;
        const char16_t *Type, *Length;
        std::vector<Word> Keys;  // after F2
        const char* Row;  // type|Length afterwards
    };
    // The starting Lengths 6 and 2 differ from the types' own 8 and 4. An edit that wrongly set
    // the Length again for the same type would therefore show. Going down from Analog Out reaches
    // Analog Value, the next in the list, whose Length of 4 is then kept.
    const std::vector<TCase> cases = {
        {"an empty row, Escape", u"", u"", {VK_ESCAPE}, "|"},
        {"another type looked at, Escape", u"Large Analog Value", u"6", {VK_DOWN, VK_ESCAPE}, "Large Analog Value|6"},
        {"another type chosen", u"Analog Out", u"2", {VK_DOWN, VK_RETURN}, "Analog Value|4"},
        {"the same type chosen again", u"Analog Out", u"2", {VK_DOWN, VK_UP, VK_RETURN}, "Analog Out|2"},
        {"an empty row, its first type chosen", u"", u"", {VK_RETURN}, "Analog Out|4"},
    };
    std::vector<std::string> rows;
    Show([&] {
        win->PageControl1->SetActivePage(win->TS_BACnet_in_Write);
        for (const TCase& c : cases) {
            write->SetCellEx(bcData_Type, 5, c.Type);
            write->SetCellEx(bcLength, 5, c.Length);
            write->SetFocus();
            write->FocusCell(write->MapRealToDisplCol(bcData_Type), 5);
            h.ProcessMessages();
            // F2 opens the list, and the messages are processed before the keys follow so that
            // they reach the open list and not the grid.
            h.Press(VK_F2);
            h.ProcessMessages();
            for (const Word key : c.Keys) {
                h.Press(key);
                h.ProcessMessages();
            }
            rows.push_back(StringToUtf8(write->GetCellEx(bcData_Type, 5) + u"|" + write->GetCellEx(bcLength, 5)));
        }
    });
    std::vector<std::string> expected;
    for (const TCase& c : cases) expected.push_back(c.Row);
    EXPECT_EQ(rows, expected);
}

// The first letters of a type typed into the write table's Data Type choose that type (in either
// case) and set its Length, as choosing it in the open list does; Escape gives the row back its
// type and Length, and letters no type begins change nothing.
TEST_F(BACnetWindowTest, TypingATypesLettersChoosesItAndSetsItsLength)
{
    struct TCase {
        const char16_t* Typed;
        Word End;
        const char* Row;  // type|Length afterwards, from "Analog Out|2"
    };
    // With several matches the first in the list wins: "b" gives Binary Out, and "binary v" is
    // long enough to reach Binary Value. The row starts with a Length of 2, which is not Analog
    // Out's own 4, so the last two cases show that it is truly kept.
    const std::vector<TCase> cases = {
        {u"L", VK_RETURN, "Large Analog Value|8"},  {u"b", VK_RETURN, "Binary Out|1"},
        {u"binary v", VK_RETURN, "Binary Value|1"}, {u"Mu", VK_RETURN, "Multi State Output|4"},
        {u"L", VK_ESCAPE, "Analog Out|2"},          {u"Z", VK_RETURN, "Analog Out|2"},
    };
    std::vector<std::string> rows;
    Show([&] {
        win->PageControl1->SetActivePage(win->TS_BACnet_in_Write);
        for (const TCase& c : cases) {
            write->SetCellEx(bcData_Type, 5, u"Analog Out");
            write->SetCellEx(bcLength, 5, u"2");
            write->SetFocus();
            write->FocusCell(write->MapRealToDisplCol(bcData_Type), 5);
            // Letters typed together form one beginning, as in "binary v". The time let pass here
            // keeps a case's letters apart from those of the case before.
            h.Advance(2000);
            h.ProcessMessages();
            // Typed with the cell focused and without F2, unlike the test above, which goes
            // through the opened list.
            h.Type(c.Typed);
            h.Press(c.End);
            h.ProcessMessages();
            rows.push_back(StringToUtf8(write->GetCellEx(bcData_Type, 5) + u"|" + write->GetCellEx(bcLength, 5)));
        }
    });
    std::vector<std::string> expected;
    for (const TCase& c : cases) expected.push_back(c.Row);
    EXPECT_EQ(rows, expected);
}

TEST_F(BACnetWindowTest, RowButtonsActOnThePageShownWithTheHiddenSwap)
{
    std::vector<std::string> seen;
    Show([&] {
        // Row 7 is filled in both grids, so a button acting on the wrong grid would show. Row 8 of
        // the write grid holds different values, which makes its move up to row 7 visible.
        Set_Row(read, 7, kReadGood);
        Set_Row(write, 7, kWriteGood);
        Set_Row(write, 8, kReadGood);
        win->PageControl1->SetActivePage(win->TS_BACnet_in_Write);
        write->SetRowEx(7);
        // The question needs its answer before the click, as the click returns after the box has
        // been closed.
        h.AnswerMessage(u"Are you sure to delete the Row number 7", mrYes);
        win->Btn_DelRowClick();
        seen.push_back(StringToUtf8(h.MessagesShown().back()));
        seen.push_back(Row(write, 7));
        seen.push_back(Row(read, 7));
        // Copy in the write grid, with its hidden Swap; paste there, and not in the read grid.
        write->SetRowEx(7);
        // Row 7 now holds what was row 8, with Swap "Y". The pasted row must carry that "Y"
        // although the column is hidden.
        win->Btn_CopyRowClick();
        // Each grid has its own mark for a copied row, and here just the write grid's is set.
        seen.push_back(std::string(win->Do_Copy_Write() ? "write" : "-") + (win->Do_Copy_Read() ? " read" : " -"));
        write->SetRowEx(12);
        win->Btn_PasteRowClick();
        seen.push_back(Row(write, 12));
        win->PageControl1->SetActivePage(win->TS_BACnet_in_Read);
        read->SetRowEx(12);
        // Nothing was copied in the read grid, so pasting there gives this message and row 12
        // stays empty.
        h.AnswerMessage(u"Copy a valid row", mrOk);
        win->Btn_PasteRowClick();
        seen.push_back(Row(read, 12));
        // Insert Row leaves the new row empty, Swap too.
        read->SetRowEx(7);
        // Inserts at the selected row: the old row 7 moves to 8 with all its cells.
        win->Btn_InsRowClick();
        seen.push_back(Row(read, 7));
        seen.push_back(Row(read, 8));
    });
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "Are you sure to delete the Row number 7", "Analog Input|62|10||4|Y| temperature ",
                  "Analog Input|62|10||4|Y| temperature ", "write -", "Analog Input|62|10||4|Y| temperature ", kReset,
                  kReset, "Analog Input|62|10||4|Y| temperature "}));
}

TEST_F(BACnetWindowTest, EveryShowingOpensOnTheReadPage)
{
    std::vector<Integer> pages;
    // The first showing ends on the write page. The second must begin at page 0 again, so the
    // window does not keep the page last shown.
    for (int k = 0; k < 2; ++k)
        Show([&] {
            pages.push_back(win->PageControl1->ActivePageIndex());
            win->PageControl1->SetActivePage(win->TS_BACnet_in_Write);
            pages.push_back(win->Active_Page());
        });
    EXPECT_EQ(pages, (std::vector<Integer>{0, 1, 0, 1}));
    EXPECT_TRUE(win->TS_BACnet_in_Write->TabVisible());
}

TEST_F(BACnetWindowTest, AClickOnColumnZeroSelectsTheRowAndGridsShowNoHints)
{
    std::vector<TGridRect> selections;
    std::vector<std::string> hints;
    Show([&] {
        for (TExtColumnGrid* g : {read, write}) {
            win->PageControl1->SetActivePage(g == read ? win->TS_BACnet_in_Read : win->TS_BACnet_in_Write);
            h.ProcessMessages();
            // Puts the focus in row 1 first, so that the selection of row 3 can come from the
            // click alone.
            g->FocusCell(1, 1);
            const TRect cell = g->CellRect(0, 3);
            h.Click(g, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
            h.ProcessMessages();
            selections.push_back(g->Selection());
            for (Integer row : {0, 3}) {
                // Starts with a text of its own, so an empty result proves that the handler
                // cleared it. Row 0 tries the header and row 3 a data cell.
                String hint = u"the grid's own";
                g->OnGridHint(g, row, bcEng_Unit, hint);
                hints.push_back(StringToUtf8(hint));
            }
        }
    });
    ASSERT_EQ(selections.size(), 2u);
    for (const TGridRect& s : selections) {
        EXPECT_EQ(s.Top, 3);
        EXPECT_EQ(s.Bottom, 3);
        // The selection runs over the displayed columns 1 to 6, the whole row without the number
        // column that was clicked.
        EXPECT_EQ(s.Left, 1);
        EXPECT_EQ(s.Right, 6);
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(BACnetWindowTest, CtrlFFindsAnObjectByItsMnemonic)
{
    TSearchResult result;
    Show([&] {
        // Row r holds the number 100 + r, so "object 137" is found in row 37 and in no other row.
        for (Integer r = 1; r <= 40; ++r) read->SetCellEx(bcMnemonic, r, u"object " + IntToStr(100 + r));
        result = Search_With_Ctrl_F(h, read, u"object 137");
    });
    EXPECT_TRUE(result.Footer_Shown);
    // The cell found is given in displayed columns, and the hidden Swap in front of Mnemonic makes
    // that one less than the real number.
    EXPECT_EQ(result.Cell, (TPoint{bcMnemonic - 1, 37}));
}

}  // namespace
}  // namespace gw::test
