// The SNMP object tables window on the headless back end: layout, the Position lists of every
// showing, reading with its defaults and its errors, the numbering, saving read back by minidom,
// the check on OK, the row buttons on the page shown, the editable write grid and search.
#include "core/program_state.h"
#include "core/snmp_mib.h"
#include "core/snmp_trap_file.h"
#include "core/text_table.h"
#include "grid/foundation/search_footer.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tables/snmp_trap_access.h"
#include "tables/snmp_trap_check.h"
#include "tests/support/test_support.h"
#include "tests/tables/table_window_fixture.h"
#include "tests/tables/table_window_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

// Ties the SNMP window to its path setting and its file, then keeps short names for its two grids.
// Showing the window loads the file or resets the tables, so the tests edit and read cells inside
// the function given to Show, while the window is up; a cell set before Show would be lost.
class SNMPWindowTest : public TableWindowFixture<TFSNMP_Trap_Access> {
protected:
    SNMPWindowTest()
        : TableWindowFixture(FSNMP_Trap_Access, &TProgramState::Path_SNMP_Trap, "tables-snmp", "SNMP_Trap.xml")
    {
        // The base class is constructed before this body runs, so win already exists here. The two
        // default values of nullptr below are applied before the body as well, and do not undo
        // these assignments.
        rd = win->ACG_SNMP_Read;
        wr = win->ACG_SNMP_Write;
    }

    // Data row r of a grid as "c1|c2|...".
    static std::string Row(TExtColumnGrid* G, Integer R)
    {
        // Column 0, the object number, is left out because Numbers reads it. A row of 15 columns
        // therefore gives 14 cells and 13 bars, and an empty cell still keeps its place between
        // two bars.
        std::string row;
        for (Integer c = 1; c < G->ColCount(); ++c) row += (c > 1 ? "|" : "") + StringToUtf8(G->GetCellEx(c, R));
        return row;
    }
    // Column 0 of rows 1 .. Count, joined by ",".
    static std::string Numbers(TExtColumnGrid* G, Integer Count)
    {
        // An unnumbered row adds nothing between its commas: ",,1" means that rows 1 and 2 have no
        // number and row 3 has number 1.
        std::string numbers;
        for (Integer r = 1; r <= Count; ++r) numbers += (r > 1 ? "," : "") + StringToUtf8(G->GetCellEx(0, r));
        return numbers;
    }
    // Fills a data row from column 1 on, so Cells[0] is Enable and column 0 keeps its number.
    // Columns past the end of the list keep what they held; the list must not be longer than the
    // grid's columns less one.
    static void Set_Row(TExtColumnGrid* G, Integer R, const std::vector<const char*>& Cells)
    {
        for (std::size_t c = 0; c < Cells.size(); ++c) G->SetCellEx(static_cast<Integer>(c) + 1, R, S(Cells[c]));
    }

    // Both pointers are borrowed from win and are valid only as long as that window.
    TExtColumnGrid* rd = nullptr;
    TExtColumnGrid* wr = nullptr;
};

// A read row that passes the check, one value for each of the columns 1 to 14. Time is empty,
// which passes because On Timer is "N". The blanks around "motor" show that saving and loading do
// not trim the Mnemonic.
const std::vector<const char*> kRead = {"Y",  "public", "Int", "N", "Y", "N", "", "10", "0", "16", "speed",
                                        "192.168.1.10", "None", " motor "};
// A write row that passes the check, for columns 1 to 9. Its Start Bit is 0 because its Type is
// String, and its Description differs from the one in kRead because the two tables may not share
// one.
const std::vector<const char*> kWrite = {"Y", "private", "String", "4", "0", "8", "label", "None", "text"};
// A reset row in the form Row gives: Enable is "Y" and the rest is empty. That differs from a row
// loaded without attributes, whose Enable is "N", so the two can be told apart.
const std::string kReadReset = "Y|||||||||||||", kWriteReset = "Y||||||||";

// Gives the same text as Row does for a grid row filled by Set_Row, so a loaded row can be
// compared with the constant it came from.
std::string Joined(const std::vector<const char*>& Cells)
{
    std::string row;
    for (std::size_t k = 0; k < Cells.size(); ++k) row += (k ? "|" : "") + std::string(Cells[k]);
    return row;
}

// Checks what the window holds as built, with no showing: captions, columns, lists and hints. Both
// grids go through one loop, and what sits at a different column in each is checked after it.
TEST_F(SNMPWindowTest, TheWindowIsLaidOutAsItsTables)
{
    EXPECT_EQ(win->ClientWidth(), 1256);
    EXPECT_EQ(win->ClientHeight(), 337);
    EXPECT_EQ(win->Caption(), u"Set SNMP Trap Access");
    EXPECT_EQ(win->L_SW_Desc->Caption(), u"Set SNMP Trap Access");
    EXPECT_EQ(win->Btn_OK->Hint, u"Confirm and save the SNMP Trap List");
    EXPECT_EQ(win->Btn_PasteRow->Hint, u"Paste the Copied Fields in the Selected Row");
    EXPECT_EQ(win->Btn_Cancel->ModalResult(), mrCancel);
    EXPECT_EQ(win->TS_SNMP_Read->Caption(), u"SNMP Read");
    EXPECT_EQ(win->TS_SNMP_Write->Caption(), u"SNMP Write");
    EXPECT_EQ(win->PageControl1->ActivePage(), win->TS_SNMP_Read);
    // Headers, Editors and Widths need Cols entries each, as the loop indexes them by column.
    // Colors has one entry fewer because the colour of column 0 is not compared.
    struct TGridCase {
        TExtColumnGrid* Grid;
        Integer Cols;
        std::vector<const char*> Headers;
        std::vector<TEditorType> Editors;
        std::vector<Integer> Widths;
        std::vector<Integer> Colors;
    };
    const std::vector<TGridCase> grids = {
        {rd, 15,
         {"N", "Enable", "Community Name", "Type", "On Change", "On CMD", "On Timer", "Time (ms)", "Position",
          "Start Bit", "Num Bits/Bytes", "Description", "IP Address", "Conversion", "Mnemonic"},
         {edNormal, edDataCheckBox, edComboEdit, edComboList, edDataCheckBox, edDataCheckBox, edDataCheckBox, edNormal,
          edComboList, edComboList, edNormal, edNormal, edNormal, edComboList, edNormal},
         {40, 50, 130, 60, 75, 50, 60, 65, 60, 60, 95, 130, 120, 100, 130},
         {0xB0D8FF, 0xFEFAE0, 0xFEFAE0, 0xA8FFA8, 0xA8FFA8, 0xA8FFA8, 0xA8FFA8, 0xF4D6FC, 0xF4D6FC, 0xA8FFFF, 0xFFD5D5,
          0xE4E4C9, 0xB0D8FF, 0xFFFFFF}},
        {wr, 10,
         {"N", "Enable", "Community Name", "Type", "Position", "Start Bit", "Num Bits/Bytes", "Description",
          "Conversion", "Mnemonic"},
         {edNormal, edDataCheckBox, edComboEdit, edComboList, edComboList, edComboList, edNormal, edNormal, edComboList,
          edNormal},
         {40, 50, 130, 60, 60, 60, 95, 130, 100, 500},
         {0xB0D8FF, 0xFEFAE0, 0xFEFAE0, 0xF4D6FC, 0xF4D6FC, 0xA8FFFF, 0xFFD5D5, 0xB0D8FF, 0xFFFFFF}},
    };
    for (const TGridCase& c : grids) {
        // Names the grid in a failure; the checks below stream only the column number, which would
        // fit either grid.
        SCOPED_TRACE(StringToUtf8(c.Grid->Name()));
        EXPECT_EQ(c.Grid->ColCount(), c.Cols);
        // One header row and 256 data rows, so the valid data rows are 1 to 256.
        EXPECT_EQ(c.Grid->RowCount(), 257);
        EXPECT_TRUE(c.Grid->Options() & goEditing);
        for (Integer col = 0; col < c.Cols; ++col) {
            TGridColumnItem* item = c.Grid->Columns()->Items(col);
            EXPECT_EQ(StringToUtf8(c.Grid->GetCellEx(col, 0)), c.Headers[col]) << col;
            EXPECT_EQ(item->Editor(), c.Editors[col]) << col;
            EXPECT_EQ(c.Grid->ColWidths(col), c.Widths[col]) << col;
            // Shifted by one because Colors starts at column 1: the colour of Enable, column 1, is
            // Colors[0].
            if (col > 0) EXPECT_EQ(Integer(item->Color()), c.Colors[col - 1]) << col;
        }
        // Columns 2 and 3 are Community Name and Type in both grids, so they can be checked by
        // plain index here. Text ends each item with a line break, so the last break does not mean
        // a further empty item.
        EXPECT_EQ(c.Grid->Columns()->Items(2)->ComboItems()->Text(), u"Copper\r\nLantern\r\n");
        EXPECT_EQ(c.Grid->Columns()->Items(2)->EditLength, 15);
        EXPECT_EQ(c.Grid->Columns()->Items(3)->ComboItems()->Text(), u"Int\r\nString\r\n");
    }
    // Description is column 11 of the read grid and column 7 of the write grid, so from here on
    // each grid is addressed through its own constants.
    EXPECT_EQ(rd->Columns()->Items(srDescription)->EditLength, 15);
    EXPECT_EQ(wr->Columns()->Items(swDescription)->EditLength, 15);
    EXPECT_EQ(rd->Columns()->Items(srBit)->ComboItems()->Text(), u"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    EXPECT_EQ(wr->Columns()->Items(swConversion)->ComboItems()->Text(),
              u"None\r\nFloat\r\nFloat * 10\r\nFloat * 100\r\nFloat / 10\r\nFloat / 100\r\n");
    // There is one hint for each column but column 0, so string k belongs to column k + 1: string
    // 12 of the read list is Conversion, column 13, and string 4 of the write list is Start Bit,
    // column 5.
    EXPECT_EQ(win->Hint_SNMP_Read().Count(), 14);
    EXPECT_EQ(win->Hint_SNMP_Write().Count(), 9);
    EXPECT_EQ(win->Hint_SNMP_Read().Strings(12), u"Select the Data Conversion from Float to Int");
    EXPECT_EQ(win->Hint_SNMP_Write().Strings(4), u"Insert the Start Bit of Array where to Write the data");
}

TEST_F(SNMPWindowTest, EveryShowingResetsNumbersAndRefillsThePositionLists)
{
    // Takes four entries per showing: the two Position lists, the two byte counts, and one line of
    // rows and numbers.
    std::vector<std::string> seen;
    for (int showing = 0; showing < 2; ++showing) {
        Show([&] {
            for (const auto& [grid, col] : {std::pair{rd, Integer(srPosition)}, std::pair{wr, Integer(swPosition)}}) {
                const TStringList* items = grid->Columns()->Items(col)->ComboItems();
                // First item, last item and count. "0 1437 1438" means the list runs from 0 to
                // 1437, one position for each of the 1438 bytes; a list that was added to instead
                // of refilled would show a larger count on the second showing.
                seen.push_back(StringToUtf8(items->Strings(0) + u" " + items->Strings(items->Count() - 1) + u" " +
                                            IntToStr(items->Count())));
            }
            seen.push_back(std::to_string(win->NByte_IN) + " " + std::to_string(win->NByte_OUT));
            // Takes the last read row and the first write row, and the numbers at both ends, so a
            // reset that stopped short of row 256 would show. Reset rows are enabled, hence
            // numbered 1, 2, 3 and 256.
            seen.push_back(Row(rd, 256) + " " + Row(wr, 1) + " " + Numbers(rd, 3) + " " +
                           StringToUtf8(wr->GetCellEx(0, 256)));
            // Dirties both tables only after they were recorded. The second showing must give the
            // same four entries, so it would expose values left over from the first.
            Set_Row(rd, 1, kRead);
            Set_Row(wr, 1, kWrite);
        });
    }
    const std::vector<std::string> once = {"0 1437 1438", "0 1437 1438", "1438 1438",
                                           kReadReset + " " + kWriteReset + " 1,2,3 256"};
    // Copied first and then extended from once, since a vector may not insert a range of its own
    // elements into itself.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(seen, twice);
}

// Writes a file for each case, shows the window and compares the first row of each table. Row 2 of
// the read table, which no file fills, must stay reset in each case.
TEST_F(SNMPWindowTest, ReadingGivesTheDefaultsAndAnUnreadableFileResetsItsTable)
{
    const std::string full_read =
        "<row Enable=\"N\" Community_Name=\"c\" Type=\"Int\" On_Change=\"Y\" On_Command=\"Y\" On_Timer=\"Y\" Time=\"5\" "
        "Position=\"1\" Bit=\"2\" NumBits=\"3\" Description=\"d\" IP_Address=\"1.2.3.4\" Conversion=\"Float\" "
        "Mnemonic=\"m\"/>";
    const std::string full_write = "<row Enable=\"N\" Community_Name=\"c\" Type=\"String\" Position=\"1\" Bit=\"0\" "
                                   "NumBits=\"3\" Description=\"d\" Conversion=\"Float * 10\" Mnemonic=\"m\"/>";
    // Read1 and Write1 are the expected first rows in the form of Row; Error tells that the
    // showing must bring up exactly one message. The tables are expected to load in order: without
    // the write table the read rows stay, but without the read table the write rows in the file
    // are not used either.
    struct TCase {
        const char* Name;
        std::string File;
        std::string Read1, Write1;
        bool Error;
    };
    const std::vector<TCase> cases = {
        {"every attribute", "<SNMP_Trap><SNMP_Trap_Read>" + full_read + "</SNMP_Trap_Read><SNMP_Trap_Write>" + full_write +
                                "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->",
         "N|c|Int|Y|Y|Y|5|1|2|3|d|1.2.3.4|Float|m", "N|c|String|1|0|3|d|Float * 10|m", false},
        // A row without Enable is not enabled, as the MIB writer reads it.
        {"no attribute", "<SNMP_Trap><SNMP_Trap_Read><row/></SNMP_Trap_Read><SNMP_Trap_Write><row/></SNMP_Trap_Write></SNMP_Trap>",
         "N|||N|N|N|||||||None|", "N|||||||None|", false},
        {"empty table elements", "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap>", kReadReset, kWriteReset, false},
        {"no write table", "<SNMP_Trap><SNMP_Trap_Read>" + full_read + "</SNMP_Trap_Read></SNMP_Trap>",
         "N|c|Int|Y|Y|Y|5|1|2|3|d|1.2.3.4|Float|m", kWriteReset, true},
        {"no read table", "<SNMP_Trap><SNMP_Trap_Write>" + full_write + "</SNMP_Trap_Write></SNMP_Trap>", kReadReset,
         kWriteReset, true},
        {"malformed", "<SNMP_Trap><SNMP_Trap_Read>" + full_read, kReadReset, kWriteReset, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        writeBytes(file, c.File);
        // Queued before Show, because the message comes up while the window is loading its file.
        if (c.Error) h.AnswerMessage(u"", mrOk);
        // The list of messages grows over the cases, so each case counts only what was added since
        // this point.
        const std::size_t before = h.MessagesShown().size();
        std::vector<std::string> rows;
        Show([&] { rows = {Row(rd, 1), Row(wr, 1), Row(rd, 2)}; });
        EXPECT_EQ(rows, (std::vector<std::string>{c.Read1, c.Write1, kReadReset}));
        // Fatal on purpose: the next line takes the last message, which must not be done on an
        // empty list.
        ASSERT_EQ(h.MessagesShown().size() - before, c.Error ? 1u : 0u);
        if (c.Error) EXPECT_NE(StringToUtf8(h.MessagesShown().back()).find("SNMP_Trap.xml"), std::string::npos);
    }
    // No file: the reset tables.
    std::filesystem::remove(file);
    // With the file gone, the first read row and the last write row must still hold the reset
    // values.
    std::vector<std::string> rows;
    Show([&] { rows = {Row(rd, 1), Row(wr, 256)}; });
    EXPECT_EQ(rows, (std::vector<std::string>{kReadReset, kWriteReset}));
}

// Compares three views of one file: the objects the MIB loader finds, the numbers the window
// gives, and what OK refuses. It then toggles Enable with the keyboard in each grid and follows
// the numbers.
TEST_F(SNMPWindowTest, NumbersAreTheMIBsAndFollowACheckBoxClick)
{
    // Rows 1, 2, 3 objects with 1 and 2 disabled (1 by a missing Enable); row 5 below the gap
    // row 4, without Enable.
    const std::string bytes =
        "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"a\"/><row Enable=\"N\" Community_Name=\"b\"/>"
        "<row Enable=\"y\" Community_Name=\"c\"/><row Enable=\"Y\"/><row Community_Name=\"e\"/>"
        "</SNMP_Trap_Read><SNMP_Trap_Write><row Community_Name=\"a\"/><row Enable=\" Y\" Community_Name=\"b\"/>"
        "</SNMP_Trap_Write></SNMP_Trap>";
    writeBytes(file, bytes);
    // The MIB writer's one object of the file is row 3, which the window numbers 1: rows 1 and 5,
    // without Enable, are no objects, nor is row 4, without a Community Name (the file does not
    // keep it); the window shows them unnumbered. The MIB once counted row 4 as its second object,
    // which the window numbered nowhere (its 2 is the empty row 6).
    TStringList read_names, write_names;
    std::vector<bool> read_int, write_int;
    // Works on the bytes, with no window, so it is an independent count to hold the window's
    // numbers against.
    Load_SNMP_Objects(bytes, {read_names, read_int}, {write_names, write_int});
    EXPECT_EQ(read_names.Count(), 1);
    // Neither write row counts: the first has no Enable, and the second has " Y", whose leading
    // blank is not trimmed away.
    EXPECT_EQ(write_names.Count(), 0);
    // Row 4 holds what the file's defaults give it (Conversion "None"): OK names it instead of
    // dropping it.
    h.AnswerMessage(u"has no", mrOk);
    // Taken while the window is still up, right after OK. A refusal leaves ModalResult at mrNone,
    // and the rest of the function goes on in the same showing.
    TModalResult refused = mrNone;
    std::vector<std::string> seen;
    Show([&] {
        win->Btn_OKClick();
        refused = win->ModalResult;
        // Expected ",,1,,,2,3". Row 3 is the first object; rows 6 and 7 lie past the file, are
        // reset rows with Enable "Y", and so take 2 and 3. Row 4 is enabled too, but it has
        // content without a Community Name and gets no number.
        seen.push_back(Numbers(rd, 7));
        seen.push_back(Numbers(wr, 4));
        // Space on Enable toggles it as a click does and renumbers at once.
        rd->SetFocus();
        rd->FocusCell(srEnable, 2);
        h.ProcessMessages();
        // The key is only queued by Press; the call after it handles it, and the numbers may be
        // read only then.
        h.Press(VK_SPACE);
        h.ProcessMessages();
        // Row 2 is now enabled and becomes 1, which moves the numbers below it up by one: row 3
        // has 2, and rows 6 and 7 have 3 and 4.
        seen.push_back(Numbers(rd, 7));
        // A click elsewhere, or on the other grid's box, leaves this grid's numbers.
        rd->SetCellEx(srEnable, 1, u"N");
        // Calls the handler directly, with a column other than Enable.
        rd->OnCheckBoxClick(rd, srOn_Change, 1, true);
        seen.push_back(Numbers(rd, 7));
        // The write grid has to be on the page shown before it can take the focus and the key.
        win->PageControl1->SetActivePage(win->TS_SNMP_Write);
        h.ProcessMessages();
        wr->SetFocus();
        wr->FocusCell(swEnable, 2);
        h.ProcessMessages();
        h.Press(VK_SPACE);
        h.ProcessMessages();
        // The write numbers come first, then the read ones. Ticking write row 2 turns ",,1,2" into
        // ",1,2,3", while the read numbers stay as they were.
        seen.push_back(Numbers(wr, 4) + " " + Numbers(rd, 7));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{",,1,,,2,3", ",,1,2", ",1,2,,,3,4", ",1,2,,,3,4",
                                              ",1,2,3 ,1,2,,,3,4"}));
    EXPECT_EQ(refused, mrNone);
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(StringToUtf8(h.MessagesShown()[0]), "Row 4 has no Community Name: fill it in or clear the row.");
    // Neither the refused OK nor the toggles reached the file.
    EXPECT_EQ(readBytes(file), bytes);
}

// Fills both tables, has OK refuse once and then accept, and parses the saved file with Python. A
// second showing then loads the same file, which closes the circle from cells to file and back to
// cells.
TEST_F(SNMPWindowTest, OkSavesBothTablesInTheirOrderAndMinidomReadsThemBack)
{
    // Prints one line for each thing compared. For the children of the document it prints False
    // for an element and the text for a comment, so "[False, 'SW_VERSION = 1.000']" also shows
    // that the comment follows the root. The attribute lists are compared in the order they are
    // printed.
    const std::string script =
        "r = d.documentElement; print(r.tagName, [n.nodeType == n.COMMENT_NODE and n.data for n in d.childNodes]); "
        "print([c.tagName for c in r.childNodes if c.nodeType == c.ELEMENT_NODE]); "
        "rr = r.getElementsByTagName('SNMP_Trap_Read')[0].getElementsByTagName('row'); "
        "ww = r.getElementsByTagName('SNMP_Trap_Write')[0].getElementsByTagName('row'); "
        "print(len(rr), list(rr[0].attributes.items())); print([x.getAttribute('Community_Name') for x in rr]); "
        "print(len(ww), list(ww[0].attributes.items()))";
    // One answer is enough: only the first OK is refused, and the second closes the window without
    // a message.
    h.AnswerMessage(u"has no", mrOk);
    TModalResult refused = mrNone;
    const TModalResult result = Show([&] {
        Set_Row(rd, 1, kRead);
        // A disabled row with a wrong Description is stored as typed; a gap row is not stored,
        // once cleared: filled in without its Community Name, OK refuses it.
        Set_Row(rd, 2, kRead);
        // Disabling the row exempts it from the check, so its "Bad name" can be saved; the enabled
        // rows 1 and 4 have to pass.
        rd->SetCellEx(srEnable, 2, u"N");
        rd->SetCellEx(srCommunity_Name, 2, u"second");
        rd->SetCellEx(srDescription, 2, u"Bad name");
        // A Mnemonic alone makes row 3 a row with content but no Community Name, which the first
        // OK refuses. Emptying the cell again makes it a plain gap.
        rd->SetCellEx(srMnemonic, 3, u"a gap");
        Set_Row(rd, 4, kRead);
        rd->SetCellEx(srCommunity_Name, 4, u"fourth");
        // Rows 1 and 4 are both enabled and come from the same constant, so this one needs a
        // Description of its own.
        rd->SetCellEx(srDescription, 4, u"other");
        Set_Row(wr, 1, kWrite);
        win->Btn_OKClick();
        refused = win->ModalResult;
        rd->SetCellEx(srMnemonic, 3, u"");
        win->Btn_OKClick();
    });
    EXPECT_EQ(refused, mrNone);
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(StringToUtf8(h.MessagesShown()[0]), "Row 3 has no Community Name: fill it in or clear the row.");
    EXPECT_EQ(pythonDom(file, script),
              "SNMP_Trap [False, 'SW_VERSION = 1.000']\n"
              "['SNMP_Trap_Read', 'SNMP_Trap_Write']\n"
              "3 [('Enable', 'Y'), ('Community_Name', 'public'), ('Type', 'Int'), ('On_Change', 'N'), "
              "('On_Command', 'Y'), ('On_Timer', 'N'), ('Time', ''), ('Position', '10'), ('Bit', '0'), "
              "('NumBits', '16'), ('Description', 'speed'), ('IP_Address', '192.168.1.10'), ('Conversion', 'None'), "
              "('Mnemonic', ' motor ')]\n"
              "['public', 'second', 'fourth']\n"
              "1 [('Enable', 'Y'), ('Community_Name', 'private'), ('Type', 'String'), ('Position', '4'), ('Bit', '0'), "
              "('NumBits', '8'), ('Description', 'label'), ('Conversion', 'None'), ('Mnemonic', 'text')]\n");
    // The gap was not stored, so the row typed at 4 comes back as row 3; nine characters cover
    // "Y|fourth|". The numbers are "1,,2,3": row 2 is disabled, "fourth" is object 2, and the
    // reset row 4 takes 3.
    std::vector<std::string> rows;
    Show([&] { rows = {Row(rd, 1), Row(rd, 3).substr(0, 9), Row(wr, 1), Numbers(rd, 4)}; });
    EXPECT_EQ(rows, (std::vector<std::string>{Joined(kRead), "Y|fourth|", Joined(kWrite), "1,,2,3"}));
}

// Each case edits freshly reset tables so that exactly one rule is broken, presses OK, and expects
// the message for that rule, an open window and an unchanged file.
TEST_F(SNMPWindowTest, AFailedCheckKeepsTheWindowOpenAndTheFileUntouched)
{
    // Empty table elements load without an error, so the only message of a showing is the one from
    // the check.
    writeBytes(file, "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap>");
    const std::string before = readBytes(file);
    // Edit runs while the window is up. Message is compared up to its first bar, or whole if it
    // has none, since find then gives npos and substr takes the full text.
    struct TCase {
        const char* Name;
        std::function<void()> Edit;
        const char* Message;
    };
    const std::vector<TCase> cases = {
        {"a bad row below a gap",
         [&] {
             // Row 2 stays empty between two filled rows. The check has to pass over it and still
             // report the grid's own row number, 3.
             Set_Row(rd, 1, kRead);
             Set_Row(rd, 3, kRead);
             // A new Description keeps rows 1 and 3 from clashing, so that the Start Bit of 3 with
             // Type String is the only error left.
             rd->SetCellEx(srDescription, 3, u"next");
             rd->SetCellEx(srType, 3, u"String");
             rd->SetCellEx(srBit, 3, u"3");
         },
         "Error row 3!! [SNMP Read] Start Bit must be 0 if Type is String|"},
        {"descriptions alike across the pages",
         [&] {
             Set_Row(rd, 1, kRead);
             Set_Row(wr, 1, kWrite);
             // "speed" is the Description of kRead. Each row is valid alone; the clash shows only
             // when the two tables are compared with each other.
             wr->SetCellEx(swDescription, 1, u"speed");
         },
         "Error!! The Descriptions must be all differents: [SNMP Read] row 1 and [SNMP Write] row 1"},
        {"a Description the MIB file defines itself",
         [&] {
             Set_Row(wr, 2, kWrite);
             wr->SetCellEx(swDescription, 2, u"gateway");
         },
         "Error row 2!! [SNMP Write] Description \"gateway\" is a name the MIB file defines itself: choose another"},
    };
    for (const TCase& c : cases) {
        h.AnswerMessage(u"", mrOk);
        TModalResult during = mrNone;
        Show([&] {
            c.Edit();
            win->Btn_OKClick();
            // Read before Show returns, while the window is still open, as it is the result of OK
            // alone that counts here.
            during = win->ModalResult;
        });
        EXPECT_EQ(during, mrNone) << c.Name;
        ASSERT_FALSE(h.MessagesShown().empty());
        const std::string expected = c.Message;
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), expected.substr(0, expected.find('|'))) << c.Name;
        EXPECT_EQ(readBytes(file), before);
    }
}

// Follows one marked row in each grid through insert, copy, paste and delete. A button must act on
// the grid of the page shown, and the other grid must keep its rows.
TEST_F(SNMPWindowTest, RowButtonsActOnThePageShownAndACopyPastesOnlyThere)
{
    std::vector<std::string> seen;
    Show([&] {
        rd->SetCellEx(srCommunity_Name, 1, u"r1");
        wr->SetCellEx(swCommunity_Name, 1, u"w1");
        // Insert on the read page moves the read rows only.
        rd->FocusCell(2, 1);
        win->Btn_InsRowClick();
        // The inserted reset row takes row 1 and pushes "r1" down to row 2; "w1" stays in row 1 of
        // the other grid.
        seen.push_back(Row(rd, 1) + "/" + Row(rd, 2) + "/" + Row(wr, 1));
        rd->FocusCell(2, 2);
        win->Btn_CopyRowClick();
        // Joins the two flags into one word, so both set at once would read "readwrite" and fail.
        seen.push_back(std::string(win->Do_Copy_In_Read() ? "read" : "") + (win->Do_Copy_In_Write() ? "write" : ""));
        // On the write page the read row is refused.
        win->PageControl1->SetActivePage(win->TS_SNMP_Write);
        h.ProcessMessages();
        h.AnswerMessage(u"Error!!! Copy a valid row before Paste it", mrOk);
        wr->FocusCell(2, 3);
        win->Btn_PasteRowClick();
        // The paste was refused, so the target row must still be a reset row.
        seen.push_back(Row(wr, 3));
        // Copied there, the write flag alone is set; pasted into an empty row without a question.
        wr->FocusCell(2, 1);
        win->Btn_CopyRowClick();
        seen.push_back(std::string(win->Do_Copy_In_Read() ? "read" : "") + (win->Do_Copy_In_Write() ? "write" : ""));
        wr->FocusCell(2, 3);
        win->Btn_PasteRowClick();
        seen.push_back(Row(wr, 3));
        // Delete asks with the row number on the write page.
        h.AnswerMessage(u"Are you sure to delete the Row number 1", mrYes);
        wr->FocusCell(2, 1);
        win->Btn_DelRowClick();
        // Deleting row 1 moves the rows below it up: the empty row 2 becomes row 1, and the copy
        // pasted into row 3 becomes row 2. Row 2 of the read grid still holds "r1".
        seen.push_back(Row(wr, 1) + "/" + Row(wr, 2) + "/" + Row(rd, 2));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{kReadReset + "/Y|r1||||||||||||/Y|w1|||||||", "read", kWriteReset, "write",
                                              "Y|w1|||||||", kWriteReset + "/Y|w1|||||||/Y|r1||||||||||||"}));
    // Shows that both queued messages did come up, the refused paste and the question before the
    // delete.
    EXPECT_EQ(h.PendingAnswers(), 0u);
    // The page shown stays for the next showing; the copy flags do not.
    Show([&] {
        seen.push_back(win->PageControl1->ActivePage() == win->TS_SNMP_Write ? "write page" : "other");
        seen.push_back(win->Do_Copy_In_Write() ? "copied" : "not copied");
    });
    EXPECT_EQ(seen[seen.size() - 2], "write page");
    EXPECT_EQ(seen.back(), "not copied");
}

TEST_F(SNMPWindowTest, TheWriteGridTakesTypedTextAndCtrlFFindsACommunityName)
{
    std::string typed;
    // No cell has these coordinates, so a search that finds nothing cannot pass by chance.
    TPoint found{-1, -1};
    bool footer = false;
    Show([&] {
        win->PageControl1->SetActivePage(win->TS_SNMP_Write);
        h.ProcessMessages();
        wr->SetFocus();
        wr->FocusCell(swNumBits, 2);
        h.ProcessMessages();
        // Typing on the focused cell starts the edit and Return ends it, so the cell is read only
        // after both have been handled.
        h.Type(u"12");
        h.Press(VK_RETURN);
        h.ProcessMessages();
        typed = StringToUtf8(wr->GetCellEx(swNumBits, 2));
        win->PageControl1->SetActivePage(win->TS_SNMP_Read);
        h.ProcessMessages();
        // The names run from "comm101" to "comm140". Adding 100 keeps them all equally long, so
        // "comm137" matches row 37 and no other.
        for (Integer r = 1; r <= 40; ++r) rd->SetCellEx(srCommunity_Name, r, u"comm" + IntToStr(100 + r));
        const TSearchResult result = Search_With_Ctrl_F(h, rd, u"comm137");
        footer = result.Footer_Shown;
        found = result.Cell;
    });
    EXPECT_EQ(typed, "12");
    EXPECT_TRUE(footer);
    EXPECT_EQ(found, (TPoint{srCommunity_Name, 37}));
}

// A Community Name and a Description take at most 15 characters as typed, in both tables: the
// Community Name's editable list took a name of any length, which the check passed and OK saved.
TEST_F(SNMPWindowTest, TypedNamesStopAtFifteenCharacters)
{
    // Kept is what the cell must hold after the whole text was typed into it.
    struct TCase {
        const char* Name;
        bool Write;
        Integer Col;
        std::string Kept;
    };
    // 21 characters, six more than the limit, so a cut text and a full one cannot be confused.
    const std::string fifteen = "abcdefghijklmno", all = fifteen + "pqrstu";
    // The two Mnemonic cases must keep all 21 characters. They show that the cut in the other four
    // comes from the column and not from the way the keys are sent.
    const TCase cases[] = {
        {"read Community Name", false, srCommunity_Name, fifteen},
        {"read Description", false, srDescription, fifteen},
        {"read Mnemonic", false, srMnemonic, all},
        {"write Community Name", true, swCommunity_Name, fifteen},
        {"write Description", true, swDescription, fifteen},
        {"write Mnemonic", true, swMnemonic, all},
    };
    std::vector<std::string> typed;
    Show([&] {
        for (const TCase& c : cases) {
            // Follows the case from one page to the other, as only a grid on the page shown can
            // take the focus.
            win->PageControl1->SetActivePage(c.Write ? win->TS_SNMP_Write : win->TS_SNMP_Read);
            h.ProcessMessages();
            TExtColumnGrid* g = c.Write ? wr : rd;
            g->SetFocus();
            g->FocusCell(c.Col, 3);
            h.ProcessMessages();
            h.Type(S(all));
            h.Press(VK_RETURN);
            h.ProcessMessages();
            typed.push_back(std::string(c.Name) + ": " + StringToUtf8(g->GetCellEx(c.Col, 3)));
        }
    });
    // Each entry carries its case's name, so one comparison of the whole lists still tells which
    // column differs.
    std::vector<std::string> expected;
    for (const TCase& c : cases) expected.push_back(std::string(c.Name) + ": " + c.Kept);
    EXPECT_EQ(typed, expected);
}

TEST_F(SNMPWindowTest, HeaderHintsGoByColumnAndOtherCellsHaveNone)
{
    // Row stands before Col, the order the hint handler takes and the reverse of GetCellEx.
    struct TCase {
        TExtColumnGrid* Grid;
        Integer Row, Col;
        const char* Hint;
    };
    const std::vector<TCase> cases = {
        {rd, 0, srEnable, "Enable/Disable the Row with the SNMP Trap Request"},
        {rd, 0, srConversion, "Select the Data Conversion from Float to Int"},
        {rd, 0, srMnemonic, "Insert a Description of SNMP Trap"},
        {wr, 0, swConversion, "Select the Data Conversion from Int to Float"},
        {wr, 0, swBit, "Insert the Start Bit of Array where to Write the data"},
        {rd, 0, 0, ""},
        {rd, 1, srEnable, ""},
        {wr, 256, swMnemonic, ""},
    };
    for (const TCase& c : cases) {
        // Starts with some text, so the cases that expect an empty hint show that the handler
        // clears it and does not merely leave it alone.
        String hint = u"the grid's own";
        c.Grid->OnGridHint(c.Grid, c.Row, c.Col, hint);
        EXPECT_EQ(StringToUtf8(hint), c.Hint) << c.Row << "," << c.Col;
    }
}

// The box is ticked exactly over the objects the MIB writer counts and the window numbers: "Y" in
// either case, untrimmed. A hand-edited "y" once showed an empty box over a counted object.
TEST_F(SNMPWindowTest, TheEnableBoxIsTickedExactlyForTheObjectsTheMIBCounts)
{
    // nullptr: no Enable attribute at all (not enabled).
    const std::vector<const char*> enables = {"Y", "y", " Y ", "\tY", "N", "", "yes", nullptr, "Y "};
    std::string rows;
    // Names each row after its place, "c1" for row 1, so the lists of names below can be read as
    // lists of rows.
    for (std::size_t r = 0; r < enables.size(); ++r)
        rows += std::string("<row ") + (enables[r] ? std::string("Enable=\"") + enables[r] + "\" " : "") +
            "Community_Name=\"c" + std::to_string(r + 1) + "\" Description=\"c" + std::to_string(r + 1) + "\"/>";
    const std::string bytes = "<SNMP_Trap><SNMP_Trap_Read>" + rows + "</SNMP_Trap_Read><SNMP_Trap_Write>" + rows +
        "</SNMP_Trap_Write></SNMP_Trap>";
    writeBytes(file, bytes);
    TStringList read_names, write_names;
    std::vector<bool> read_int, write_int;
    Load_SNMP_Objects(bytes, {read_names, read_int}, {write_names, write_int});
    // Turns the list into a plain vector, which can be compared as a whole and is printed in full
    // on a failure.
    const auto names = [](const TStringList& List) {
        std::vector<std::string> out;
        for (Integer k = 0; k < List.Count(); ++k) out.push_back(StringToUtf8(List.Strings(k)));
        return out;
    };
    // Only "Y" and "y" count. Blanks on either side, a tab, a longer word, an empty value and a
    // missing attribute all leave the row out.
    EXPECT_EQ(names(read_names), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(names(write_names), names(read_names));

    std::vector<std::string> ticked_read, ticked_write, numbered;
    Show([&] {
        // Stops at the last row of the file: the rows after it are reset rows, enabled and
        // numbered, and would spoil the comparison. Both tables hold the same rows, so the name
        // from the read grid serves for the write grid too.
        for (Integer r = 1; r <= Integer(enables.size()); ++r) {
            const std::string name = StringToUtf8(rd->GetCellEx(srCommunity_Name, r));
            if (rd->IsChecked(srEnable, r)) ticked_read.push_back(name);
            if (wr->IsChecked(swEnable, r)) ticked_write.push_back(name);
            if (!rd->GetCellEx(0, r).empty()) numbered.push_back(name);
        }
    });
    // The loader's names are the measure for all three lists: ticked in each grid, and numbered in
    // the read grid.
    EXPECT_EQ(ticked_read, names(read_names));
    EXPECT_EQ(ticked_write, names(write_names));
    EXPECT_EQ(numbered, names(read_names));
}

// The On Timer box is ticked exactly over the objects whose Time the check demands: "Y" in either
// case, untrimmed. A hand-edited "y" once showed an empty box while OK refused the object's Time.
TEST_F(SNMPWindowTest, TheOnTimerBoxIsTickedExactlyForTheObjectsWhoseTimeTheCheckDemands)
{
    // nullptr: no On_Timer attribute at all (the reader's default "N").
    const std::vector<const char*> timers = {"Y", "y", " Y ", "\tY", "N", "", "yes", nullptr, "Y ", "YY"};
    std::string rows;
    // The rows differ in On_Timer alone, apart from a Community Name and Description of their own,
    // so a different outcome can come only from that attribute.
    for (std::size_t r = 0; r < timers.size(); ++r) {
        const std::string n = std::to_string(r + 1);
        // Every field passes but the Time, which fails whenever it is checked.
        rows += "<row Enable=\"Y\" Community_Name=\"c" + n + "\" Type=\"Int\"" +
            (timers[r] ? std::string(" On_Timer=\"") + timers[r] + "\"" : "") +
            " Time=\"0\" Position=\"0\" Bit=\"0\" NumBits=\"8\" Description=\"d" + n +
            "\" IP_Address=\"192.168.1.10\" Conversion=\"None\"/>";
    }
    writeBytes(file, "<SNMP_Trap><SNMP_Trap_Read>" + rows + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    std::vector<std::string> ticked, timed;
    Show([&] {
        for (Integer r = 1; r <= Integer(timers.size()); ++r) {
            const std::string name = StringToUtf8(rd->GetCellEx(srCommunity_Name, r));
            if (rd->IsChecked(srOn_Timer, r)) ticked.push_back(name);
            // Puts each row into a table of its own, a header and one data row, beside an empty
            // write table. A failure then belongs to that row alone and cannot hide or be hidden
            // by another row's.
            TStringTable alone(SNMP_Read_Col_Count, 2), none(SNMP_Write_Col_Count, 2);
            // Copies the cells as the window holds them after loading, so the check sees the
            // defaults the reader filled in; column 0 is left empty.
            for (Integer c = 1; c < SNMP_Read_Col_Count; ++c) alone.SetCellEx(c, 1, rd->GetCellEx(c, r));
            TStringList descs;
            // All the other fields are valid, so a failed check means that the Time was demanded,
            // and that the row counts as timed.
            if (!Check_SNMP_Tables(alone, none, TTextTable(), descs).Passed) timed.push_back(name);
        }
    });
    // Fixes the expected rows first; without it the next comparison would also hold for two empty
    // lists.
    EXPECT_EQ(timed, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(ticked, timed);
}

}  // namespace
}  // namespace gw::test
