// The KNX rule window on the headless back end: layout, the Position list of every showing,
// reading with its five defaults and its errors, saving read back by minidom, the check on OK,
// the row buttons, the row selection, hints and search.
#include "core/program_state.h"
#include "core/text_table.h"
#include "grid/foundation/search_footer.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/label.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tables/knx_access.h"
#include "tables/knx_access_check.h"
#include "tables/knx_access_file.h"
#include "tests/support/test_support.h"
#include "tests/tables/table_window_fixture.h"
#include "tests/tables/table_window_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Tests drive the window inside the function they pass to Show, which runs while the window is
// open. Row and Set_Row are the two directions of one mapping: both leave out column 0, the row
// number, and cover the data columns from 1 on.
class KNXWindowTest : public TableWindowFixture<TFKNXAccess> {
protected:
    KNXWindowTest()
        : TableWindowFixture(FKNXAccess, &TProgramState::Path_KNX_SetAccess, "tables-knx", "KNX_SetAccess.xml")
    {
        // The grid belongs to the window and is only borrowed here. Tests use the pointer outside
        // Show and across several showings, so window and grid must outlive a single showing.
        g = win->ACG_KNX_in_Write;
    }

    // Data row r as "c1|c2|...|c16".
    std::string Row(Integer R) const
    {
        std::string row;
        // The bar goes before each cell but the first, so sixteen empty cells read as fifteen
        // bars. Tests rely on this to tell an emptied row from a reset one, which starts with "Y".
        for (Integer c = 1; c < KNX_Col_Count; ++c) row += (c > 1 ? "|" : "") + StringToUtf8(g->GetCellEx(c, R));
        return row;
    }
    void Set_Row(Integer R, const std::vector<const char*>& Cells)
    {
        // Index 0 goes to column 1, since column 0 holds the row number. A list shorter than
        // sixteen leaves the remaining cells as they were.
        for (std::size_t c = 0; c < Cells.size(); ++c) g->SetCellEx(static_cast<Integer>(c) + 1, R, S(Cells[c]));
    }
    void Write_File(const std::string& Rows)
    {
        // Rows is put in as raw XML, so the caller must escape its values. An empty string gives a
        // valid file whose table has no rows.
        writeBytes(file,
                   "<BACnet_to_KNX><KNX_in_Write>" + Rows +
                       "</KNX_in_Write></BACnet_to_KNX>"
                       "<!--SW_VERSION = 1.000-->");
    }

    TExtColumnGrid* g = nullptr;
};

// A good rule, columns 1-16.
const std::vector<const char*> kGood = {"Y", "1.1.20", "1/2/3", "Write", "Low", "Swap16", "N", "N",
                                        "N", "Y",      "N",     "",      "10",  "No",     "2", " lamp "};
// A row as each showing starts it: Enable is "Y" and the other fifteen cells are empty. It is also
// what a row added by Insert looks like.
const std::string kReset = "Y|||||||||||||||";
std::string Joined(const std::vector<const char*>& Cells)
{
    // The format must stay that of Row(), because the two results are compared as text.
    std::string row;
    for (std::size_t k = 0; k < Cells.size(); ++k) row += (k ? "|" : "") + std::string(Cells[k]);
    return row;
}
// Every attribute of a row element but those named.
std::string Attributes(const std::vector<std::string>& Skip = {}, const char* Priority = "Urgent")
{
    // A vector keeps the attributes in column order, which a map would sort by name. The values of
    // the five attributes that may be missing differ from their defaults (Enable is "N" here but
    // defaults to "Y"), so a default can never pass for a value read from the file.
    const std::vector<std::pair<std::string, std::string>> all = {{"Enable", "N"},
                                                                  {"Source_Address", "1.1.1"},
                                                                  {"Destination_Address", "2/3"},
                                                                  {"APCI", "Read"},
                                                                  {"Priority", Priority},
                                                                  {"Format", "Swap32"},
                                                                  {"Extended", "Y"},
                                                                  {"ReTest", "Y"},
                                                                  {"On_Command", "Y"},
                                                                  {"On_Change", "N"},
                                                                  {"On_Timer", "Y"},
                                                                  {"Poll_Time", "500"},
                                                                  {"Position", "7"},
                                                                  {"Bit_Mode", "3"},
                                                                  {"Length", "9"},
                                                                  {"Mnemonic", "m"}};
    std::string text;
    // Each attribute brings its own leading blank, so the result can follow "<row" directly and
    // more attributes can be appended to it.
    for (const auto& [name, value] : all)
        if (std::find(Skip.begin(), Skip.end(), name) == Skip.end()) text += " " + name + "=\"" + value + "\"";
    return text;
}
// What Row() gives after Attributes() has been read with no arguments. The two must be changed
// together.
const std::string kFull = "N|1.1.1|2/3|Read|Urgent|Swap32|Y|Y|Y|N|Y|500|7|3|9|m";

TEST_F(KNXWindowTest, TheWindowIsLaidOutAsItsTable)
{
    EXPECT_EQ(win->ClientWidth(), 1141);
    EXPECT_EQ(win->ClientHeight(), 337);
    EXPECT_EQ(win->Caption(), u"KNX Set Access");
    EXPECT_EQ(win->L_SW_Desc->Caption(), u"KNX Set Access");
    EXPECT_EQ(win->Btn_Cancel->ModalResult(), mrCancel);
    // The OK button has no result of its own, so pressing it does not close the window;
    // Btn_OKClick sets the window's result once the rows are accepted. Cancel needs no check and
    // carries its result itself.
    EXPECT_EQ(win->Btn_OK->ModalResult(), mrNone);
    EXPECT_EQ(win->Btn_PasteRow->Caption(), u"Paste Row");
    EXPECT_EQ(win->Btn_DelRow->Hint, u"Delete the Selected Row in the table");
    EXPECT_EQ(g->ColCount(), 17);
    EXPECT_EQ(g->NumHiddenColumns(), 0);
    // 1024 rules and the header row.
    EXPECT_EQ(g->RowCount(), 1025);
    EXPECT_EQ(g->ColWidths(0), 40);
    EXPECT_EQ(g->Columns()->Items(kcMnemonic)->Width(), 96);
    const std::vector<std::pair<Integer, TEditorType>> editors = {
        {kcEnable, edDataCheckBox},   {kcSource, edNormal},        {kcDest, edNormal},
        {kcAPCI, edComboEdit},        {kcPriority, edComboList},   {kcFormat, edComboList},
        {kcExtended, edDataCheckBox}, {kcReTest, edDataCheckBox},  {kcOnCMD, edDataCheckBox},
        {kcOnChange, edDataCheckBox}, {kcOnTimer, edDataCheckBox}, {kcPollTime, edNormal},
        {kcPosition, edComboList},    {kcBitMode, edComboList},    {kcLength, edNormal},
        {kcMnemonic, edNormal}};
    for (const auto& [col, editor] : editors) EXPECT_EQ(g->Columns()->Items(col)->Editor(), editor) << col;
    EXPECT_EQ(g->Columns()->Items(kcAPCI)->ComboItems()->Text(), u"Read\r\nWrite\r\n");
    EXPECT_EQ(g->Columns()->Items(kcPriority)->ComboItems()->Text(), u"System\r\nUrgent\r\nNormal\r\nLow\r\n");
    const TStringList* formats = g->Columns()->Items(kcFormat)->ComboItems();
    ASSERT_EQ(formats->Count(), 10);
    EXPECT_EQ(formats->Strings(3), u"Swap All");
    EXPECT_EQ(formats->Strings(9), u"Float16 to Int * 100");
    EXPECT_EQ(g->Columns()->Items(kcBitMode)->ComboItems()->Text(), u"No\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    const std::vector<const char*> headers = {
        "N",     "Enable",   "Source Add", "Dest/Group", "APCI",     "Priority", "Format", "Extended", "ReTest",
        "OnCMD", "OnChange", "OnTimer",    "Poll Time",  "Position", "Bit Mode", "Length", "Mnemonic"};
    // The headers are read from row 0, and column 0 has one too, which makes seventeen.
    for (Integer c = 0; c < 17; ++c) EXPECT_EQ(StringToUtf8(g->GetCellEx(c, 0)), headers[c]) << c;
    // One hint for each data column; column 0 has none.
    EXPECT_EQ(win->Hint().Count(), 16);
}

TEST_F(KNXWindowTest, EveryShowingResetsTheRowsAndRefillsThePositionList)
{
    std::vector<std::string> seen;
    // The second round must see exactly what the first saw, although the first left typed cells
    // behind.
    for (int showing = 0; showing < 2; ++showing) {
        Show([&] {
            const TStringList* items = g->Columns()->Items(kcPosition)->ComboItems();
            // First item, last item and count together show that the list is refilled and not
            // added to: a second filling on top of the first would still begin with 0 and end with
            // 1559, but count 3120.
            seen.push_back(StringToUtf8(items->Strings(0) + u" " + items->Strings(items->Count() - 1) + u" " +
                                        IntToStr(items->Count())));
            seen.push_back(Row(1) + " " + StringToUtf8(g->GetCellEx(0, 1024)) + " " + Row(1024));
            seen.push_back(IntToStr(win->Max_Num_Byte) == u"1560" ? "1560" : "wrong size");
            // Typed, then cancelled: gone at the next showing.
            Set_Row(1, kGood);
            g->SetCellEx(0, 3, u"x");
        });
    }
    const std::vector<std::string> once = {"0 1559 1560", kReset + " 1024 " + kReset, "1560"};
    EXPECT_EQ(seen, (std::vector<std::string>{once[0], once[1], once[2], once[0], once[1], once[2]}));
    // Both rounds overwrote the number of row 3 with "x", so a further showing must have written
    // the numbers of column 0 anew.
    Show([&] { seen.push_back(StringToUtf8(g->GetCellEx(0, 3))); });
    EXPECT_EQ(seen.back(), "3");
}

// A Position the file holds in hexadecimal, which the check takes, keeps its value through F2 and
// Enter on its list: the list opened on its first item and wrote 0 over it.
TEST_F(KNXWindowTest, APositionWrittenInHexadecimalKeepsItsValueThroughItsList)
{
    // Position is skipped first because an attribute given twice would make the file malformed.
    Write_File("<row" + Attributes({"Position"}) + " Position=\"0x10\"/>");
    std::string read, kept;
    Show([&] {
        read = StringToUtf8(g->GetCellEx(kcPosition, 1));
        g->SetFocus();
        // FocusCell is given a displayed column, so the real column number is mapped before it is
        // used.
        g->FocusCell(g->MapRealToDisplCol(kcPosition), 1);
        // Messages are processed after each step, so whatever the step has queued is done before
        // the next key arrives.
        h.ProcessMessages();
        h.Press(VK_F2);
        h.ProcessMessages();
        h.Press(VK_RETURN);
        h.ProcessMessages();
        kept = StringToUtf8(g->GetCellEx(kcPosition, 1));
    });
    EXPECT_EQ(read, "0x10");
    // The list holds decimal numbers, so 0x10 has to be matched by value to the item 16, and that
    // item's text is what Enter writes back.
    EXPECT_EQ(kept, "16");
}

// The defaults are Enable "Y", Priority "Normal", Format "None", On_Command "N" and On_Timer "N".
// A priority that matches none of the list exactly also becomes "Normal". Any other attribute
// missing ends the reading at that row with one message, and the rows before it stay.
TEST_F(KNXWindowTest, ReadingGivesFiveDefaultsAndStopsAtARowLackingARequiredAttribute)
{
    struct TCase {
        const char* Name;
        std::string Rows;
        std::vector<std::string> Expected;  // rows 1, 2, 3
        bool Error;
    };
    const std::vector<TCase> cases = {
        {"every attribute", "<row" + Attributes() + "/>", {kFull, kReset, kReset}, false},
        {"no Format and no Priority",
         "<row" + Attributes({"Format", "Priority"}) + "/>",
         {"N|1.1.1|2/3|Read|Normal|None|Y|Y|Y|N|Y|500|7|3|9|m", kReset, kReset},
         false},
        {"no Enable, On_Command, On_Timer",
         "<row" + Attributes({"Enable", "On_Command", "On_Timer"}) + "/>",
         {"Y|1.1.1|2/3|Read|Urgent|Swap32|Y|Y|N|N|N|500|7|3|9|m", kReset, kReset},
         false},
        {"\"normal\" becomes Normal",
         "<row" + Attributes({}, "normal") + "/>",
         {"N|1.1.1|2/3|Read|Normal|Swap32|Y|Y|Y|N|Y|500|7|3|9|m", kReset, kReset},
         false},
        {"an unknown priority becomes Normal",
         "<row" + Attributes({}, "Low ") + "/>",
         {"N|1.1.1|2/3|Read|Normal|Swap32|Y|Y|Y|N|Y|500|7|3|9|m", kReset, kReset},
         false},
        // Row 2 lacks its source: row 1 stays, row 2 shows nothing of the file (not the Enable read
        // before the source), row 3 is never reached.
        {"row 2 lacks Source_Address",
         "<row" + Attributes() + "/><row" + Attributes({"Source_Address"}) + "/><row" + Attributes() + "/>",
         {kFull, kReset, kReset},
         true},
        // Its last attribute missing, the row is not shown half read either.
        {"row 1 lacks Mnemonic", "<row" + Attributes({"Mnemonic"}) + "/>", {kReset, kReset, kReset}, true},
    };
    // The same window is shown once per case, so each case also proves that nothing is left from
    // the file before it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Write_File(c.Rows);
        if (c.Error) h.AnswerMessage(u"", mrOk);
        // The list of messages grows over the whole test, so a case counts only the difference.
        const std::size_t before = h.MessagesShown().size();
        std::vector<std::string> rows;
        Show([&] { rows = {Row(1), Row(2), Row(3)}; });
        EXPECT_EQ(rows, c.Expected);
        EXPECT_EQ(h.MessagesShown().size() - before, c.Error ? 1u : 0u);
    }
}

TEST_F(KNXWindowTest, AFileWithoutItsTableOrMalformedOrTooLongStillOpensTheWindow)
{
    std::string many;
    // Each row's Mnemonic is its own number, so the first and the last row kept can be recognised.
    // Of 1030 rows the grid takes 1024, and 1030 - 1024 = 6 are reported.
    for (int i = 1; i <= 1030; ++i)
        many += "<row" + Attributes({"Mnemonic"}) + " Mnemonic=\"" + std::to_string(i) + "\"/>";
    struct TCase {
        const char* Name;
        std::string File;
        std::string Row1;
        std::string Row1024;
        bool Error;
        std::string Warning = {};
    };
    // The row is complete, but it stands under another table's element, so none of it may appear
    // in the grid.
    const std::string no_table = "<BACnet_to_KNX><KNX_in_Read><row" + Attributes() + "/></KNX_in_Read></BACnet_to_KNX>";
    const std::vector<TCase> cases = {
        {"no KNX_in_Write", no_table, kReset, kReset, true},
        {"malformed", "<BACnet_to_KNX><KNX_in_Write><row", kReset, kReset, true},
        // The six rows past the grid are told (a window of one grid names no table).
        {"1030 rows", "<BACnet_to_KNX><KNX_in_Write>" + many + "</KNX_in_Write></BACnet_to_KNX>",
         kFull.substr(0, kFull.size() - 1) + "1", kFull.substr(0, kFull.size() - 1) + "1024", false,
         kRowsBeyondWarning + "\r\n6"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        writeBytes(file, c.File);
        if (c.Error || !c.Warning.empty()) h.AnswerMessage(u"", mrOk);
        const std::size_t before = h.MessagesShown().size();
        std::vector<std::string> rows;
        bool opened = false;
        Show([&] {
            // Set only if the window really came up: the function given to Show runs while it is
            // open.
            opened = true;
            rows = {Row(1), Row(1024)};
        });
        EXPECT_TRUE(opened);
        EXPECT_EQ(rows, (std::vector<std::string>{c.Row1, c.Row1024}));
        // This one must stop the test on failure, since the next lines read the last message and
        // there may be none.
        ASSERT_EQ(h.MessagesShown().size() - before, c.Error || !c.Warning.empty() ? 1u : 0u);
        if (c.Error) EXPECT_NE(StringToUtf8(h.MessagesShown().back()).find("KNX_SetAccess.xml"), std::string::npos);
        if (!c.Warning.empty()) EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), c.Warning);
    }
}

TEST_F(KNXWindowTest, OkSavesEveryKeyedRowUntrimmedAndMinidomReadsItBack)
{
    // For each top-level node the script prints the comment's text, or False if the node is no
    // comment; hence the root element shows as False. The attributes are listed in the order
    // stored. unicode_escape keeps the output plain ASCII, so the console's encoding cannot change
    // the result.
    const std::string script =
        "r = d.documentElement; t = r.getElementsByTagName('KNX_in_Write')[0]; rows = t.getElementsByTagName('row'); "
        "print(r.tagName, [n.nodeType == n.COMMENT_NODE and n.data for n in d.childNodes]); "
        "print(len(rows), list(rows[0].attributes.items())); "
        "print([x.getAttribute('Source_Address') for x in rows]); "
        "print(rows[2].getAttribute('Mnemonic').encode('unicode_escape').decode())";
    h.AnswerMessage(u"has no", mrOk);
    TModalResult refused = mrNone;
    const TModalResult result = Show([&] {
        Set_Row(1, kGood);
        // A disabled row with wrong values is stored as typed.
        Set_Row(2, kGood);
        g->SetCellEx(kcEnable, 2, u"N");
        g->SetCellEx(kcSource, 2, u" 99.99.99 ");
        g->SetCellEx(kcAPCI, 2, u"bad");
        // Row 3's source blank: filled in otherwise, OK refuses it; cleared, it is a gap, not
        // checked, not stored, and row 4 below it is kept.
        g->SetCellEx(kcSource, 3, u"   ");
        g->SetCellEx(kcAPCI, 3, u"not checked");
        Set_Row(4, kGood);
        g->SetCellEx(kcSource, 4, u"2.2.2");
        g->SetCellEx(kcMnemonic, 4, u"a & b < c > d \" e \u00e9\u20ac");
        // The first OK meets row 3, which has an APCI but no source, and must neither save nor
        // close.
        win->Btn_OKClick();
        // Taken before the second click, which sets the result to mrOk and would hide the refusal.
        refused = win->ModalResult;
        // With this cell cleared only Enable and the blanks in the source are left, and such a row
        // counts as empty: the second OK passes over it without a message.
        g->SetCellEx(kcAPCI, 3, u"");
        win->Btn_OKClick();
    });
    EXPECT_EQ(refused, mrNone);
    EXPECT_EQ(result, mrOk);
    // Exactly one message in all proves that the second OK went through without asking anything.
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_EQ(StringToUtf8(h.MessagesShown()[0]), "Row 3 has no Source Add: fill it in or clear the row.");
    EXPECT_EQ(pythonDom(file, script),
              "BACnet_to_KNX [False, 'SW_VERSION = 1.000']\n"
              "3 [('Enable', 'Y'), ('Source_Address', '1.1.20'), ('Destination_Address', '1/2/3'), ('APCI', 'Write'), "
              "('Priority', 'Low'), ('Format', 'Swap16'), ('Extended', 'N'), ('ReTest', 'N'), ('On_Command', 'N'), "
              "('On_Change', 'Y'), ('On_Timer', 'N'), ('Poll_Time', ''), ('Position', '10'), ('Bit_Mode', 'No'), "
              "('Length', '2'), ('Mnemonic', ' lamp ')]\n"
              "['1.1.20', ' 99.99.99 ', '2.2.2']\n"
              "a & b < c > d \" e \\xe9\\u20ac\n");
    // Our own reader: the rows in order, the gap closed, the text whole.
    std::vector<std::string> rows;
    // Four rows are read although three were stored: the fourth must be a reset row, which shows
    // that the gap was closed and not written as an empty rule.
    Show([&] { rows = {Row(1), Row(2), Row(3), Row(4)}; });
    EXPECT_EQ(rows[0], Joined(kGood));
    // The first 22 characters reach just to the end of "bad", so the wrong address with its blanks
    // and the wrong APCI are compared whole.
    EXPECT_EQ(rows[1].substr(0, 22), "N| 99.99.99 |1/2/3|bad");
    // The text after the last bar is the Mnemonic, as this one contains no bar itself. The escaped
    // bytes are the UTF-8 form of the two letters beyond ASCII.
    EXPECT_EQ(rows[2].substr(rows[2].rfind('|') + 1), "a & b < c > d \" e \xc3\xa9\xe2\x82\xac");
    EXPECT_EQ(rows[3], kReset);
}

TEST_F(KNXWindowTest, AFailedCheckKeepsTheWindowOpenAndTheFileUntouched)
{
    // A file must exist beforehand, so that its bytes can be compared after the refused save.
    Write_File("");
    const std::string before = readBytes(file);
    h.AnswerMessage(u"Error row 3", mrOk);
    TModalResult during = mrNone;
    Show([&] {
        Set_Row(1, kGood);
        Set_Row(3, kGood);
        // Both values are valid alone; only the sum, 1547 + 14 = 1561, goes beyond 1560. Row 2
        // stays a gap, so the message must name row 3 and not the second rule.
        g->SetCellEx(kcPosition, 3, u"1547");
        g->SetCellEx(kcLength, 3, u"14");
        win->Btn_OKClick();
        during = win->ModalResult;
    });
    EXPECT_EQ(during, mrNone);
    EXPECT_EQ(StringToUtf8(h.MessagesShown().back()),
              "Error row 3!! [KNX in Write] Position plus Length must be minor or equal to 1560");
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(KNXWindowTest, RowButtonsDeleteInsertCopyAndPaste)
{
    std::vector<std::string> seen;
    Show([&] {
        // Each source tells which row it came from, so a move by one row shows. The remainder
        // keeps the last part within 0 to 255, as in 1.1.0 for row 256.
        for (Integer r = 1; r <= KNX_Rows; ++r) g->SetCellEx(kcSource, r, u"1.1." + IntToStr(r % 256));
        g->SetCellEx(kcMnemonic, 6, u"six");
        g->SetCellEx(kcMnemonic, 1024, u"last");
        // Delete on row 5 asks with the row number; No keeps it.
        g->SetRowEx(5);
        h.AnswerMessage(u"Are you sure to delete the Row number 5", mrNo);
        win->Btn_DelRowClick();
        seen.push_back(StringToUtf8(g->GetCellEx(kcSource, 5)));
        h.AnswerMessage(u"Are you sure to delete the Row number 5", mrYes);
        win->Btn_DelRowClick();
        // Row 6 has moved up to row 5 and the text of row 1024 to 1023, while the number in column
        // 0 stays 5: numbers belong to the place, not to the rule.
        seen.push_back(StringToUtf8(g->GetCellEx(kcMnemonic, 5) + u" " + g->GetCellEx(0, 5) + u" " +
                                    g->GetCellEx(kcMnemonic, 1023)));
        seen.push_back(Row(1024));
        // Insert at row 2: an empty enabled row, everything below one down, row 1024 lost.
        g->SetCellEx(kcMnemonic, 1024, u"lost");
        g->SetCellEx(kcMnemonic, 1023, u"kept");
        g->SetRowEx(2);
        h.AnswerMessage(u"The last row (1024) is not empty", mrYes);
        win->Btn_InsRowClick();
        seen.push_back(Row(2));
        // The old row 2, source 1.1.2, is now in row 3, and "kept" has moved from 1023 to 1024,
        // pushing out "lost".
        seen.push_back(StringToUtf8(g->GetCellEx(kcSource, 3) + u" " + g->GetCellEx(kcMnemonic, 1024)));
        // Paste before any copy in this showing is refused.
        h.AnswerMessage(u"Copy a valid row", mrOk);
        g->SetRowEx(7);
        win->Btn_PasteRowClick();
        seen.push_back(win->Do_Copy_In_Write() ? "copied" : "not copied");
        g->SetRowEx(1);
        win->Btn_CopyRowClick();
        g->SetRowEx(7);
        // Row 7 already holds a source, so Paste asks first; with Yes it is overwritten by the
        // copy of row 1.
        h.AnswerMessage(u"Row Already used", mrYes);
        win->Btn_PasteRowClick();
        seen.push_back(StringToUtf8(g->GetCellEx(kcSource, 7)));
        // Pasting does not use up the copy, so the flag is still set and the same row can be
        // pasted again.
        seen.push_back(win->Do_Copy_In_Write() ? "copied" : "not copied");
    });
    // Delete empties the last row whole, Enable too; Insert enables the new row.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1.1.5", "six 5 last", "|||||||||||||||", kReset, "1.1.2 kept", "not copied",
                                        "1.1.1", "copied"}));
    const auto& shown = h.MessagesShown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), u"Error!!! Copy a valid row before Paste it"), 1);
    // The next showing forgets the copy.
    h.AnswerMessage(u"Copy a valid row", mrOk);
    // Counted afresh, because the messages of the first showing are still in the list.
    const std::size_t before = h.MessagesShown().size();
    Show([&] {
        seen.push_back(win->Do_Copy_In_Write() ? "copied" : "not copied");
        win->Btn_PasteRowClick();
    });
    EXPECT_EQ(seen.back(), "not copied");
    EXPECT_EQ(h.MessagesShown().size(), before + 1);
}

TEST_F(KNXWindowTest, DeleteRowMovesTheRowsBelowUpAndKeepsTheNumbers)
{
    Show([&] {
        // Every row is filled and disabled, so the last row emptied by the deletion differs from
        // its neighbours, and an "N" or a source left behind in it would show.
        for (Integer r = 1; r <= KNX_Rows; ++r)
            Set_Row(r, {"N", "1.1.1", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
        g->SetCellEx(kcMnemonic, 3, u"three");
        g->SetCellEx(kcMnemonic, 4, u"four");
        // Called directly, without the button and its question. Row 4 comes up to 3, row 2 is
        // untouched, and row 1023 now holds what was in row 1024.
        win->Delete_Row(3, *g);
        EXPECT_EQ(g->GetCellEx(kcMnemonic, 3), u"four");
        EXPECT_EQ(g->GetCellEx(kcMnemonic, 2), u"");
        EXPECT_EQ(g->GetCellEx(0, 3), u"3");
        EXPECT_EQ(g->GetCellEx(0, 1024), u"1024");
        EXPECT_EQ(Row(1024), "|||||||||||||||");
        EXPECT_EQ(Row(1023).substr(0, 8), "N|1.1.1|");
    });
}

TEST_F(KNXWindowTest, AClickOnColumnZeroSelectsTheRowAndHintsGoByColumn)
{
    TGridRect selection{};
    Show([&] {
        // The focus starts in another row and column, so the selection found afterwards can only
        // come from the click.
        g->FocusCell(3, 1);
        h.ProcessMessages();
        // The middle of the cell is clicked, clear of its borders.
        const TRect cell = g->CellRect(0, 6);
        h.Click(g, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        h.ProcessMessages();
        selection = g->Selection();
    });
    EXPECT_EQ(selection.Top, 6);
    EXPECT_EQ(selection.Bottom, 6);
    // The selection runs over the data columns 1 to 16 and leaves out the number column that was
    // clicked.
    EXPECT_EQ(selection.Left, 1);
    EXPECT_EQ(selection.Right, 16);
    struct TCase {
        Integer Row;
        Integer Col;
        const char* Hint;
    };
    const std::vector<TCase> cases = {
        {0, kcEnable, "Enable/Disabel the KNX Rule"},
        {0, kcReTest, "Enable/Disable the ReTest of KNX Variable"},
        {0, kcOnCMD, "Enable/Disable the Possibility to Send the KNX Message on Command"},
        {0, kcLength, "Insert the Length in Bytes of Data of KNX Message"},
        {0, kcMnemonic, "Insert a description of the KNX Message"},
        {0, 0, ""},
        {1, kcEnable, ""},
        {1024, kcMnemonic, ""},
    };
    for (const TCase& c : cases) {
        // The hint starts with a text of its own, so the cases expecting "" prove that the handler
        // clears it for data rows and for column 0, and does not just leave it alone.
        String hint = u"the grid's own";
        g->OnGridHint(g, c.Row, c.Col, hint);
        EXPECT_EQ(StringToUtf8(hint), c.Hint) << c.Row << "," << c.Col;
    }
    // Text 1739 is no column's hint.
    for (Integer k = 0; k < win->Hint().Count(); ++k)
        EXPECT_NE(win->Hint().Strings(k), u"Enable/Disable the Format of KNX Variable") << k;
}

TEST_F(KNXWindowTest, CtrlFFindsARuleBySourceAddress)
{
    TSearchResult result;
    Show([&] {
        // Rows 1 to 40 get 1.2.101 to 1.2.140, so 1.2.137 occurs once, in row 37.
        for (Integer r = 1; r <= 40; ++r) g->SetCellEx(kcSource, r, u"1.2." + IntToStr(100 + r));
        result = Search_With_Ctrl_F(h, g, u"1.2.137");
    });
    EXPECT_TRUE(result.Footer_Shown);
    // The point has the column as its first number and the row as its second.
    EXPECT_EQ(result.Cell, (TPoint{kcSource, 37}));
}

TEST_F(KNXWindowTest, EnterMovesOnAndAHeaderDoubleClickFitsTheColumn)
{
    // Both options live in the global program state and are switched off again below, so that
    // later tests do not run with them.
    ProgramState.Jump_Field_Enabled = true;
    ProgramState.Auto_Size_Enabled = true;
    // No column has this number, so the test fails if the function given to Show never runs.
    Integer col = -1;
    Integer before = 0, after = 0;
    Show([&] {
        g->SetFocus();
        g->FocusCell(kcPollTime, 4);
        h.ProcessMessages();
        h.Press(VK_RETURN);
        col = g->Col();
        g->SetCellEx(kcMnemonic, 2, u"a description much wider than the column's width of 96 pixels, for sure");
        before = g->ColWidths(kcMnemonic);
        // The handler is called directly with row 0, the header. It must measure the whole column,
        // since the long text stands in row 2.
        g->OnDblClickCell(g, 0, kcMnemonic);
        after = g->ColWidths(kcMnemonic);
    });
    ProgramState.Jump_Field_Enabled = false;
    ProgramState.Auto_Size_Enabled = false;
    EXPECT_EQ(col, kcPosition);
    EXPECT_GT(after, before);
}

// Extended and OnTimer are ticked exactly over the rules the check takes as extended or sent on
// timer ("Y" in either case, untrimmed), as Enable is over the rules it checks (exactly "Y"). A
// hand-edited "y" once showed an empty box while the check took the rule's data as extended or
// refused its Poll Time.
TEST_F(KNXWindowTest, EachCheckedBoxIsTickedExactlyForTheRulesTheCheckTakesItFrom)
{
    // Each flag gets a rule whose check result depends on that flag alone, so passing or failing
    // tells how the check read it. The cells ticked in the grid are then compared with that.
    struct TFlag {
        const char* Attribute;
        Integer Column;
        // The rule's attributes but the flag, such that the check fails exactly when the flag is
        // taken as on (or, inverted, exactly when it is not).
        std::vector<std::string> Skip;
        std::string Rest;
        bool Fails_When_On;
        std::vector<std::string> On;
    };
    // Length 100 is too long for 14 but fits 255, so the Extended rule passes only when taken as
    // extended. Poll Time 0 fails only with the timer on. For Enable the Length of 100 fails only
    // if the row is checked at all; its timer is on, but the Poll Time of 500 is valid.
    const std::vector<TFlag> flags = {
        {"Extended", kcExtended, {"Extended", "On_Timer", "Bit_Mode", "Length", "Position"},
         " On_Timer=\"N\" Bit_Mode=\"No\" Length=\"100\" Position=\"0\"", false, {"m1", "m2"}},
        {"On_Timer", kcOnTimer, {"On_Timer", "Extended", "Poll_Time", "Bit_Mode", "Length", "Position"},
         " Extended=\"N\" Poll_Time=\"0\" Bit_Mode=\"No\" Length=\"2\" Position=\"0\"", true, {"m1", "m2"}},
        {"Enable", kcEnable, {"Extended", "Bit_Mode", "Length", "Position"},
         " Extended=\"N\" Bit_Mode=\"No\" Length=\"100\" Position=\"0\"", true, {"m1"}},
    };
    // The mnemonic is the place in this list, so "m1" stands for "Y" and "m2" for "y". The empty
    // text is an attribute that is present, so the default for a missing Enable does not apply to
    // it.
    const std::vector<const char*> texts = {"Y", "y", " Y ", "\ty", "N", "", "yes", "Y ", "YY"};
    for (const TFlag& flag : flags) {
        SCOPED_TRACE(flag.Attribute);
        std::string rows;
        for (std::size_t r = 0; r < texts.size(); ++r) {
            // Enable and Mnemonic are written by hand below and must be left out here, or the row
            // would have them twice.
            std::vector<std::string> skip = flag.Skip;
            skip.insert(skip.end(), {"Enable", "Mnemonic"});
            // The other flags need an enabled row, since a disabled one is not checked and would
            // pass whatever the flag says.
            const std::string enable = flag.Column == kcEnable ? "" : " Enable=\"Y\"";
            rows += "<row" + Attributes(skip) + enable + flag.Rest + " " + flag.Attribute + "=\"" + texts[r] +
                "\" Mnemonic=\"m" + std::to_string(r + 1) + "\"/>";
        }
        Write_File(rows);
        std::vector<std::string> ticked, taken;
        Show([&] {
            for (Integer r = 1; r <= Integer(texts.size()); ++r) {
                const std::string name = StringToUtf8(g->GetCellEx(kcMnemonic, r));
                if (g->IsChecked(flag.Column, r)) ticked.push_back(name);
                // Each rule is checked in a table of its own, one header row and one rule, because
                // a check reports a single failure and the first bad rule would hide those below
                // it.
                TStringTable alone(KNX_Col_Count, 2);
                for (Integer c = 1; c < KNX_Col_Count; ++c) alone.SetCellEx(c, 1, g->GetCellEx(c, r));
                // The flag was taken as on when the result is the one expected for on. For
                // Extended that is a pass (true != false); for On_Timer and Enable it is a failure
                // (false != true).
                if (Check_KNX_Access(alone, TTextTable()).Passed != flag.Fails_When_On) taken.push_back(name);
            }
        });
        // The check's own reading is tested first against the fixed list; the boxes are then
        // compared with that reading, so the two cannot be wrong together unnoticed.
        EXPECT_EQ(taken, flag.On);
        EXPECT_EQ(ticked, taken);
    }
}

}  // namespace
}  // namespace gw::test
