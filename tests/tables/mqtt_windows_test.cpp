// The MQTT topics window and the template editor on the headless back end: reading with its
// defaults and faults, saving read back with Python's minidom, the page shown, the template
// editor opened by a double click, and the editor's splitter.
#include "core/program_state.h"
#include "grid/model/ext_column_grid.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/page_control.h"
#include "platform/controls/panel.h"
#include "platform/controls/rich_edit.h"
#include "platform/controls/splitter.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/window_system.h"
#include "tables/mqtt_set_topic.h"
#include "tables/mqtt_topic_file.h"
#include "tables/topic_template.h"
#include "tests/support/test_support.h"
#include "tests/tables/table_window_fixture.h"
#include "tests/tables/table_window_search.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace gw::test {
namespace {

// Sets up both windows on the headless harness, with the program's topics path pointed at a file
// in a scratch directory. A test writes that file if it needs one, calls Show() with the work to
// do while the topics window is up, and then checks what was collected. The path is shared program
// state, so the destructor puts the old one back for the tests that follow.
class MQTTWindowsTest : public ::testing::Test {
protected:
    MQTTWindowsTest()
    {
        m_saved = ProgramState.Path_MQTT_Set_Topic;
        ProgramState.Path_MQTT_Set_Topic = Utf8ToString(file.string());
        // CreateForm fills the global pointers that the windows use to reach each other. The
        // editor is needed too, because a double click on a Template cell opens it through its
        // global.
        Application->CreateForm(FMQTT_Set_Topic);
        Application->CreateForm(FTopicTemplate);
        win = FMQTT_Set_Topic;
        pub = win->ACG_Pub;
        sub = win->ACG_Sub;
    }
    ~MQTTWindowsTest() override { ProgramState.Path_MQTT_Set_Topic = m_saved; }

    // ShowModal does not return until the window closes, so Action has to run from inside the
    // modal answer. Messages are processed first to let the window finish showing. If Action has
    // already set a result, as a successful Btn_OKClick does with mrOk, it is kept; otherwise
    // mrCancel ends the loop. The returned value thus tells whether OK was accepted.
    TModalResult Show(const std::function<void()>& Action)
    {
        h.AnswerModal(u"TFMQTT_Set_Topic", [this, Action](TCustomForm& Form) {
            h.ProcessMessages();
            Action();
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        return win->ShowModal();
    }
    // Joins a row's cells by real column, hidden ones included. ColCount() counts the shown
    // columns together with the row-number column 0, so adding the hidden ones gives the bound of
    // the real columns. Publish has 11 data columns, so its blank row reads as 10 bars.
    static std::string Row(TExtColumnGrid* Grid, Integer R)
    {
        std::string row;
        for (Integer c = 1; c < Grid->ColCount() + Grid->NumHiddenColumns(); ++c) row += (c > 1 ? "|" : "") + StringToUtf8(Grid->GetCellEx(c, R));
        return row;
    }
    // Fills real columns from 1 on, so Cells[0] is the Topic and hidden columns take their place
    // in the list too. Columns beyond the end of Cells keep what they had.
    static void Set_Row(TExtColumnGrid* Grid, Integer R, const std::vector<const char*>& Cells)
    {
        for (std::size_t c = 0; c < Cells.size(); ++c) Grid->SetCellEx(static_cast<Integer>(c) + 1, R, S(Cells[c]));
    }
    // Calls the grid's double-click handler directly, without the mouse. The handler expects the
    // row before the column, and the column as shown, so the real one is mapped first. Tests that
    // depend on where the mouse hits use the harness's DoubleClick instead.
    void Double_Click(TExtColumnGrid* Grid, Integer RealCol, Integer Row)
    {
        const Integer shown = Grid->MapRealToDisplCol(RealCol);
        Grid->FocusCell(shown, Row);
        Grid->OnDblClickCell(Grid, Row, shown);
        h.ProcessMessages();
    }

    // The harness is the first member, so it is up before the constructor's body creates the forms
    // and goes down after the other members.
    THarness h;
    ScratchDir dir{"tables-mqtt"};
    // Initialised from dir, so it has to stay declared after it.
    std::filesystem::path file = dir / "MQTT_Set_Topic.xml";
    TFMQTT_Set_Topic* win = nullptr;
    TExtColumnGrid* pub = nullptr;
    TExtColumnGrid* sub = nullptr;

private:
    String m_saved;
};

const char* kPubRow = R"(<row Topic="a/b" Retained="Y" QoS="1" DataType="Int" Dimension="2" Position="5" IPAddress="1.2.3.4" InputTemplate="$I$" Template="$VALUE$" OnChange="Y" Mnemonic="m"/>)";
const char* kSubRow = R"(<row Topic="c" Retained="N" QoS="0" DataType="Float" Dimension="4" Position="7" IPAddress="" Port="502" EthType="TCP" InputTemplate="" Template="" Mnemonic="s"/>)";

// With With_Sub false the MQTT_Subscribe element is missing altogether, which reading treats as a
// fault; an empty Sub still writes the element, just without rows.
std::string File_Of(const std::string& Pub, const std::string& Sub, bool With_Sub = true)
{
    return "<MQTT_Set_Topic><MQTT_Publish>" + Pub + "</MQTT_Publish>" +
           (With_Sub ? "<MQTT_Subscribe>" + Sub + "</MQTT_Subscribe>" : "") + "</MQTT_Set_Topic>";
}

TEST_F(MQTTWindowsTest, ReadingGivesTheDefaultsAndStopsAtAFault)
{
    std::string many;
    // These rows carry four attributes, the same that the "OnChange and Port missing" case gives.
    // The other cells are read as blank except OnChange, which becomes N.
    for (int i = 0; i < 1030; ++i) many += "<row Topic=\"t" + std::to_string(i) + "\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>";
    struct Case {
        const char* Name;
        std::string Xml;
        bool Error;
        std::vector<std::string> Pub;  // rows 1, 2
        std::vector<std::string> Sub;  // rows 1, 2
    };
    // Bars stand between cells, so 10 of them are a blank publish row of 11 columns and 11 a blank
    // subscribe row of 12.
    const std::string empty_pub(10, '|');
    const std::string empty_sub(11, '|');
    const std::vector<Case> cases = {
        {"whole rows", File_Of(kPubRow, kSubRow), false,
         {"a/b|Y|1|Int|2|5|1.2.3.4|$I$|$VALUE$|Y|m", empty_pub}, {"c|N|0|Float|4|7||502|TCP|||s", empty_sub}},
        {"OnChange and Port missing",
         File_Of(R"(<row Topic="p" Retained="N" QoS="2" Mnemonic="x"/>)", R"(<row Topic="q" Retained="Y" QoS="1" Mnemonic="y"/>)"),
         false, {"p|N|2|||||||N|x", empty_pub}, {"q|Y|1|||||||||y", empty_sub}},
        {"a row without Topic", File_Of(std::string(kPubRow) + R"(<row Retained="N" QoS="0" Mnemonic="z"/>)", kSubRow),
         true, {"a/b|Y|1|Int|2|5|1.2.3.4|$I$|$VALUE$|Y|m", empty_pub}, {empty_sub, empty_sub}},
        {"no subscribe table", File_Of(kPubRow, "", false), true,
         {"a/b|Y|1|Int|2|5|1.2.3.4|$I$|$VALUE$|Y|m", empty_pub}, {empty_sub, empty_sub}},
        {"not XML", "<MQTT_Set_Topic><MQTT_Publish>", true, {empty_pub, empty_pub}, {empty_sub, empty_sub}},
    };
    // The same window is shown again for each case, so blank rows in a later case also prove that
    // reading clears what the case before left. After a fault the rows read up to it stay and
    // reading stops: a publish row without Topic leaves row 1 filled and the whole subscribe table
    // blank.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        writeBytes(file, c.Xml);
        const std::size_t shown = h.MessagesShown().size();
        // The message comes up while the window is being shown, so its answer has to be waiting
        // before Show(). The count below then checks that a fault gives one message and a good
        // file none.
        if (c.Error) h.AnswerMessage(u"", mrOk);
        std::vector<std::string> rows;
        Show([&] { rows = {Row(pub, 1), Row(pub, 2), Row(sub, 1), Row(sub, 2)}; });
        EXPECT_EQ(h.MessagesShown().size() - shown, c.Error ? 1u : 0u);
        EXPECT_EQ(rows, (std::vector<std::string>{c.Pub[0], c.Pub[1], c.Sub[0], c.Sub[1]}));
    }
    // 1030 rows: the grid's 1024 are filled, the rest are not read, and a warning tells how many
    // rows each table left out (OK would save the tables without them).
    std::string subs;
    // One row more than the grid holds, so the two tables lose different numbers of rows and the
    // warning must count them separately.
    for (int i = 0; i < 1025; ++i) subs += kSubRow;
    writeBytes(file, File_Of(many, subs));
    h.AnswerMessage(u"Rows not shown", mrOk);
    const std::size_t shown = h.MessagesShown().size();
    std::vector<std::string> edge;
    // RowCount() is 1025 because the header row is counted with the 1024 data rows. Row 1024 holds
    // t1023, as the topics count from 0.
    Show([&] { edge = {Row(pub, 1), Row(pub, 1024), std::to_string(pub->RowCount()), Row(sub, 1024)}; });
    EXPECT_EQ(edge, (std::vector<std::string>{"t0|N|0|||||||N|", "t1023|N|0|||||||N|", "1025",
                                              "c|N|0|Float|4|7||502|TCP|||s"}));
    ASSERT_EQ(h.MessagesShown().size() - shown, 1u);
    // The figures are the rows left over: 1030 - 1024 = 6 for publish and 1025 - 1024 = 1 for
    // subscribe.
    EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), kRowsBeyondWarning + "\r\nMQTT Publish: 6\r\nMQTT Subscribe: 1");
    // Rows up to the grid's are no loss: nothing is said.
    writeBytes(file, File_Of(kPubRow, subs.substr(0, subs.size() / 1025 * 1024)));
    Show([] {});
    EXPECT_EQ(h.MessagesShown().size() - shown, 1u);
}

TEST_F(MQTTWindowsTest, OkSavesEveryTopicRowAndMinidomReadsItBack)
{
    const TModalResult result = Show([&] {
        // The texts hold what XML has to escape: an ampersand, angle brackets, quotes and a line
        // break. The break matters most, since a parser turns a raw one inside an attribute into a
        // space; it survives only if written as character references.
        Set_Row(pub, 1, {"a & <b>", "Y", "1", "Int", "2", "5", "9.9.9.9", "$I$", "$VALUE$\r\nline two", "Y", "\"quoted\""});
        pub->SetCellEx(mpTopic, 3, u"caf\u00e9/\u6e29\u5ea6");  // a gap at row 2
        pub->SetCellEx(mpDataType, 3, u"String");
        pub->SetCellEx(mpDimension, 3, u"1");
        // A String of 1 byte at 1439 takes just the last byte of the exchange area, so the check
        // lets the row through. Its Retained and QoS stay blank and are saved as empty attributes.
        pub->SetCellEx(mpPosition, 3, u"1439");
        // The bad address, Port 99999 and the single dollar lie in columns that this window hides.
        // They must neither stop the save nor be altered by it.
        Set_Row(sub, 1, {"s", "N", "0", "Float", "8", "0", "bad ip", "99999", "UDP", "$", "", "m"});
        win->Btn_OKClick();
    });
    ASSERT_EQ(result, mrOk);
    EXPECT_TRUE(h.MessagesShown().empty());
    // A second, independent XML reader looks at the file, so a mistake shared by our writer and
    // reader cannot hide. The node list [1] says that the document holds its root element and
    // nothing beside it. Python prints the values in escaped form, hence the doubled backslashes
    // in the expected text.
    const std::string dom = pythonDom(
        file, "r = d.documentElement; print(r.tagName, [n.nodeType for n in d.childNodes]); "
              "[print(t.tagName, [list(row.attributes.items()) for row in t.getElementsByTagName('row')]) "
              "for t in r.childNodes if t.nodeType == t.ELEMENT_NODE]");
    EXPECT_EQ(dom,
              "MQTT_Set_Topic [1]\n"
              "MQTT_Publish [[('Topic', 'a & <b>'), ('Retained', 'Y'), ('QoS', '1'), ('DataType', 'Int'), "
              "('Dimension', '2'), ('Position', '5'), ('IPAddress', '9.9.9.9'), ('InputTemplate', '$I$'), "
              "('Template', '$VALUE$\\r\\nline two'), ('OnChange', 'Y'), ('Mnemonic', '\"quoted\"')], "
              "[('Topic', 'caf\u00e9/\u6e29\u5ea6'), ('Retained', ''), ('QoS', ''), ('DataType', 'String'), "
              "('Dimension', '1'), ('Position', '1439'), ('IPAddress', ''), ('InputTemplate', ''), ('Template', ''), "
              "('OnChange', ''), ('Mnemonic', '')]]\n"
              "MQTT_Subscribe [[('Topic', 's'), ('Retained', 'N'), ('QoS', '0'), ('DataType', 'Float'), "
              "('Dimension', '8'), ('Position', '0'), ('IPAddress', 'bad ip'), ('Port', '99999'), ('EthType', 'UDP'), "
              "('InputTemplate', '$'), ('Template', ''), ('Mnemonic', 'm')]]\n");
    // Our own reader gives the texts back unchanged.
    std::vector<std::string> rows;
    // This showing reads the saved file afresh. Row 2 had no Topic and was not written, so the row
    // entered at 3 comes back at 2.
    Show([&] { rows = {Row(pub, 1), Row(pub, 2), Row(sub, 1)}; });
    EXPECT_EQ(rows, (std::vector<std::string>{"a & <b>|Y|1|Int|2|5|9.9.9.9|$I$|$VALUE$\r\nline two|Y|\"quoted\"",
                                              "caf\u00e9/\u6e29\u5ea6|||String|1|1439|||||",
                                              "s|N|0|Float|8|0|bad ip|99999|UDP|$||m"}));
}

TEST_F(MQTTWindowsTest, AFailedCheckWritesNothing)
{
    writeBytes(file, File_Of(kPubRow, kSubRow));
    // The bytes are kept rather than the parsed rows, so even a rewrite with the same content in
    // another layout would be noticed.
    const std::string before = readBytes(file);
    h.AnswerMessage(u"Error row", mrOk);
    // The refused OK leaves the window's result at mrNone, and Show() then closes it with
    // mrCancel. Had the check passed, the result would be mrOk.
    const TModalResult result = Show([&] {
        pub->SetCellEx(mpPosition, 1, u"1440");
        win->Btn_OKClick();
    });
    EXPECT_EQ(result, mrCancel);
    ASSERT_FALSE(h.MessagesShown().empty());
    EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439");
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(MQTTWindowsTest, PublishIsShownAndRowButtonsActOnThePageShown)
{
    std::vector<std::string> seen;
    // What is seen goes into a list and is compared after the window has closed, so one comparison
    // shows the whole sequence of steps.
    Show([&] {
        seen.push_back(win->PageControl1->ActivePage() == win->TS_MQTT_Publish ? "publish" : "other");
        seen.push_back(pub->IsHiddenColumn(mpIPAddress) && pub->IsHiddenColumn(mpOnChange) &&
                               sub->IsHiddenColumn(msRetained) && sub->IsHiddenColumn(msPort) &&
                               !sub->IsHiddenColumn(msTemplate)
                           ? "hidden set"
                           : "wrong set");
        pub->SetCellEx(mpTopic, 1, u"p1");
        sub->SetCellEx(msTopic, 1, u"s1");
        // Insert works at the current row of the page shown: p1 moves from row 1 to row 2 and a
        // blank row takes its place, while s1 on the other page stays in row 1.
        pub->FocusCell(1, 1);
        win->Btn_InsRowClick();
        seen.push_back(Row(pub, 1) + "/" + Row(pub, 2) + "/" + Row(sub, 1));
        pub->FocusCell(1, 2);
        win->Btn_CopyRowClick();
        seen.push_back(std::string(win->Do_Copy_Pub() ? "pub" : "") + (win->Do_Copy_Sub() ? "sub" : ""));
        win->PageControl1->SetActivePage(win->TS_MQTT_Subscribe);
        h.ProcessMessages();
        // The copy was made on the publish page, and the two pages keep separate copy flags.
        // Pasting on the subscribe page therefore finds nothing to paste, gives this message and
        // leaves s1 as it was.
        h.AnswerMessage(u"Error!!! Copy a valid row before Paste it", mrOk);
        sub->FocusCell(1, 1);
        win->Btn_PasteRowClick();
        seen.push_back(Row(sub, 1));
    });
    // A second showing brings the publish page back.
    Show([&] { seen.push_back(win->PageControl1->ActivePage() == win->TS_MQTT_Publish ? "publish" : "other"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"publish", "hidden set", "||||||||||/p1||||||||||/s1|||||||||||",
                                              "pub", "s1|||||||||||", "publish"}));
}

TEST_F(MQTTWindowsTest, SubscribeRowButtonsDeleteAndCopyOnlyThatPage)
{
    std::vector<std::string> seen;
    // Deleting asks first, and the question names the current row. The answer is queued by that
    // text, so a question about another row would leave it pending and fail the check at the end.
    h.AnswerMessage(u"Are you sure to delete the Row number 2", mrYes);
    Show([&] {
        for (Integer r = 1; r <= 3; ++r) {
            pub->SetCellEx(mpTopic, r, u"p" + IntToStr(r));
            sub->SetCellEx(msTopic, r, u"s" + IntToStr(r));
        }
        win->PageControl1->SetActivePage(win->TS_MQTT_Subscribe);
        h.ProcessMessages();
        sub->FocusCell(1, 2);
        win->Btn_DelRowClick();
        // Deleting row 2 moves s3 up and leaves row 3 blank, giving "s1,s3,". The p2 after the
        // slash shows that the publish table, which also had a row 2, was not touched.
        seen.push_back(StringToUtf8(sub->GetCellEx(msTopic, 1) + u"," + sub->GetCellEx(msTopic, 2) + u"," +
                                    sub->GetCellEx(msTopic, 3) + u"/" + pub->GetCellEx(mpTopic, 2)));
        sub->FocusCell(1, 1);
        win->Btn_CopyRowClick();
        seen.push_back(std::string(win->Do_Copy_Pub() ? "pub" : "") + (win->Do_Copy_Sub() ? "sub" : ""));
        // Row 4 is blank in both tables, so s1 appearing in the subscribe one can only come from
        // the paste, and the publish row 4 must still be blank.
        sub->FocusCell(1, 4);
        win->Btn_PasteRowClick();
        seen.push_back(Row(sub, 4) + "/" + Row(pub, 4));
    });
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"s1,s3,/p2", "sub", "s1|||||||||||/||||||||||"}));
}

TEST_F(MQTTWindowsTest, HeaderHintsGoByRealColumnAndDataCellsKeepTheGridsHint)
{
    struct TCase {
        TExtColumnGrid* Grid;
        Integer Row;
        Integer Col;  // shown
        const char* Hint;
    };
    // Publish hides IP Address, Input Template and OnChange; Subscribe hides Retained, IP
    // Address, Port, EthType and Input Template: a shown column's hint is its real column's.
    const std::vector<TCase> cases = {
        {pub, 0, 1, "Insert the MQTT Topic"},
        {pub, 0, 4, "Select the Type Data of Value (Int or Float or String)"},
        {pub, 0, 6, "Insert the Index of Internal Data Array"},
        {pub, 0, 7, "Insert the Template"},
        {pub, 0, 8, "Description of MQTT Topic"},
        {pub, 3, 7, "the grid's own"},
        {sub, 0, 2, "Select the QoS value"},
        {sub, 0, 5, "Insert the Index of Internal Data Array"},
        {sub, 0, 6, "Insert the Template"},
        {sub, 0, 7, "Description of MQTT Topic"},
        {sub, 1024, 1, "the grid's own"},
    };
    Show([&] {
        for (const TCase& c : cases) {
            // The hint starts with a marker text. On a header the handler replaces it; on a data
            // cell it must leave it alone, so the marker coming back means that the grid's own
            // hint stands.
            String hint = u"the grid's own";
            c.Grid->OnGridHint(c.Grid, c.Row, c.Col, hint);
            EXPECT_EQ(StringToUtf8(hint), c.Hint) << (c.Grid == pub ? "publish " : "subscribe ") << c.Row << "," << c.Col;
        }
    });
}

TEST_F(MQTTWindowsTest, CtrlFFindsATopic)
{
    TSearchResult result;
    Show([&] {
        // The topics run from plant/101 to plant/140, so the text searched for occurs once, in row
        // 37, away from the row where the search starts.
        for (Integer r = 1; r <= 40; ++r) pub->SetCellEx(mpTopic, r, u"plant/" + IntToStr(100 + r));
        result = Search_With_Ctrl_F(h, pub, u"plant/137");
    });
    EXPECT_TRUE(result.Footer_Shown);
    // In a cell given as a TPoint the column comes first and the row second.
    EXPECT_EQ(result.Cell, (TPoint{mpTopic, 37}));
}

TEST_F(MQTTWindowsTest, AMouseDoubleClickOnATemplateCellOpensTheEditor)
{
    std::vector<std::string> opened;
    // One answer is queued for three double clicks. If the Topic or the Mnemonic cell opened the
    // editor, it would use up the answer and put another text in the list.
    h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
        h.ProcessMessages();
        opened.push_back(StringToUtf8(FTopicTemplate->RE_TopicTemplate->Text()));
        Form.ModalResult = mrCancel;
    });
    Show([&] {
        pub->SetCellEx(mpTopic, 2, u"topic");
        pub->SetCellEx(mpTemplate, 2, u"$VALUE$");
        pub->SetCellEx(mpMnemonic, 2, u"not a template");
        for (Integer real : {mpTopic, mpMnemonic, mpTemplate}) {
            const TRect cell = pub->CellRect(pub->MapRealToDisplCol(real), 2);
            const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
            // The clock moves on a second so that this double click is not counted together with
            // the presses of the one before.
            h.Advance(1000);
            h.MoveTo(pub, centre);
            h.DoubleClick(pub, centre);
            h.ProcessMessages();
        }
    });
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_EQ(opened, (std::vector<std::string>{"$VALUE$"}));
}

// A double click on a header (to fit its column) or on a row number is none on the Template cell
// that happens to be current: no editor opens over the table, on either page.
TEST_F(MQTTWindowsTest, ADoubleClickOnAHeaderOrRowNumberOpensNoEditor)
{
    Integer opened = 0;
    // This answer is meant to stay unused. It is there so that an editor opened by mistake would
    // be counted and closed; the one pending answer at the end confirms that nothing took it.
    h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
        ++opened;
        Form.ModalResult = mrCancel;
    });
    const auto double_click = [&](TExtColumnGrid* Grid, Integer Shown_Col, Integer Row) {
        const TRect cell = Grid->CellRect(Shown_Col, Row);
        const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
        h.Advance(1000);
        h.MoveTo(Grid, centre);
        h.DoubleClick(Grid, centre);
        h.ProcessMessages();
    };
    Show([&] {
        for (const auto& [grid, page, col] : {std::tuple{pub, win->TS_MQTT_Publish, Integer(mpTemplate)},
                                              std::tuple{sub, win->TS_MQTT_Subscribe, Integer(msTemplate)}}) {
            // The page has to be active and laid out before its grid is clicked, since the mouse
            // must reach a grid that is on screen.
            win->PageControl1->SetActivePage(page);
            h.ProcessMessages();
            grid->SetCellEx(1, 2, u"topic");
            grid->SetCellEx(col, 2, u"$VALUE$");
            const Integer shown = grid->MapRealToDisplCol(col);
            // Makes the Template cell current before the clicks miss it. A handler that looked at
            // the current cell and not at the one hit would open the editor here, which is the
            // mistake this test guards against.
            grid->FocusCell(shown, 2);
            double_click(grid, shown, 0);  // the Template header
            double_click(grid, grid->MapRealToDisplCol(1), 0);  // the Topic header
            double_click(grid, 0, 3);  // a row number
            // The clicks on headers and row numbers must not move the current cell either, or the
            // next ones would no longer start from the Template cell.
            EXPECT_EQ(grid->Col(), shown);
            EXPECT_EQ(grid->Row(), 2);
        }
    });
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(h.PendingAnswers(), 1u);
}

// With a Template cell's list editor open over it - typed into or not, its list dropped or not -
// a double click on the cell opens the template editor on the text the list shows, and what the
// editor's OK gives is what the cell keeps once the edit has ended; a double click on another
// list's cell (QoS) opens nothing.
TEST_F(MQTTWindowsTest, ADoubleClickOnAnOpenTemplateListOpensTheEditor)
{
    // Opened lists the texts that the editor showed, empty when it must not open, and Kept is what
    // the cell holds in the end. In the typed cases Opened differs from the stored $VALUE$, which
    // proves that the editor starts from the unfinished edit and not from the cell.
    struct TCase {
        const char* Name;
        bool Publish;
        Integer Real;  // the column double-clicked
        const char16_t* Typed;  // typed into the cell first (opens the list editor); empty: F2
        bool Dropped;  // the list dropped before the double click
        std::vector<std::string> Opened;
        const char* Kept;
    };
    const std::vector<TCase> cases = {
        {"publish, opened by F2", true, mpTemplate, u"", false, {"$VALUE$"}, "$NEW$"},
        {"publish, typed into", true, mpTemplate, u"$A$", false, {"$A$"}, "$NEW$"},
        {"publish, list dropped", true, mpTemplate, u"", true, {"$VALUE$"}, "$NEW$"},
        {"subscribe, typed into", false, msTemplate, u"$B$", false, {"$B$"}, "$NEW$"},
        {"publish QoS list", true, mpQoS, u"", false, {}, "1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> opened;
        std::string kept;
        // Both flags start at the failing value, so a showing whose work did not run to its end
        // cannot pass.
        bool editing = true;
        bool moved = false;
        Show([&] {
            TExtColumnGrid* g = c.Publish ? pub : sub;
            if (!c.Publish) {
                win->PageControl1->SetActivePage(win->TS_MQTT_Subscribe);
                h.ProcessMessages();
            }
            g->SetCellEx(c.Publish ? Integer(mpTopic) : Integer(msTopic), 2, u"topic");
            g->SetCellEx(c.Publish ? Integer(mpTemplate) : Integer(msTemplate), 2, u"$VALUE$");
            g->SetCellEx(c.Publish ? Integer(mpQoS) : Integer(msQoS), 2, u"1");
            // The keys below go to the focused control, so the grid needs the focus before the
            // cell is chosen and edited.
            g->SetFocus();
            g->FocusCell(g->MapRealToDisplCol(c.Real), 2);
            h.ProcessMessages();
            // F2 opens the list editor on the cell's present text, while typing opens it with the
            // typed text in place of the old one.
            String(c.Typed).empty() ? h.Press(VK_F2) : h.Type(c.Typed);
            if (c.Dropped) h.Press(VK_DOWN, ssAlt);
            h.ProcessMessages();
            // For the QoS case no answer is queued, because no editor is expected to open there.
            if (!c.Opened.empty())
                h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
                    h.ProcessMessages();
                    opened.push_back(StringToUtf8(FTopicTemplate->RE_TopicTemplate->Text()));
                    FTopicTemplate->RE_TopicTemplate->SetText(u"$NEW$");
                    Form.ModalResult = mrOk;
                });
            const TRect cell = g->CellRect(g->MapRealToDisplCol(c.Real), 2);
            h.Advance(1000);
            h.DoubleClick(g, TPoint{cell.Left + 8, (cell.Top + cell.Bottom) / 2});
            h.ProcessMessages();
            // A click on another cell ends whatever edit is left open: the mouse is the grid's
            // again, not held by a list hidden under the editor.
            const TRect other =
                g->CellRect(g->MapRealToDisplCol(c.Publish ? Integer(mpMnemonic) : Integer(msMnemonic)), 3);
            h.Advance(1000);
            h.Click(g, TPoint{(other.Left + other.Right) / 2, (other.Top + other.Bottom) / 2});
            h.ProcessMessages();
            // Read while the window is still up: the click on row 3 must have ended the edit and
            // moved the current row. The cell is read after that, so it shows what the ended edit
            // stored; a list editor still holding the old text would have written it over $NEW$.
            editing = g->EditorMode();
            moved = g->GetRowEx() == 3;
            kept = StringToUtf8(g->GetCellEx(c.Real, 2));
        });
        EXPECT_EQ(h.PendingAnswers(), 0u);
        EXPECT_EQ(opened, c.Opened);
        EXPECT_FALSE(editing);
        EXPECT_TRUE(moved);
        EXPECT_EQ(kept, c.Kept);
    }
}

// Escape is no Cancel key in the template editor: from the keyword list as from the text, the
// editor stays open with what was written.
TEST_F(MQTTWindowsTest, EscapeInTheTemplateEditorKeepsItOpen)
{
    std::string seen;
    h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
        h.ProcessMessages();
        FTopicTemplate->RE_TopicTemplate->SetText(u"$NEW$");
        // Escape is sent with the focus on the text and then on the keyword list, since either
        // control could treat the key in its own way. The key goes in through the window system,
        // as a real one would, and not by a direct call.
        for (TWinControl* focus : std::initializer_list<TWinControl*>{FTopicTemplate->RE_TopicTemplate, FTopicTemplate->ESG_Keywords}) {
            focus->SetFocus();
            InjectKey(VK_ESCAPE, true);
            InjectKey(VK_ESCAPE, false);
            h.ProcessMessages();
            // ModalResult 0 is mrNone, so "0:$NEW$" says that the editor has not been asked to
            // close and that the text is still there. It is expected twice, once for each control.
            seen += std::to_string(Form.ModalResult) + ":" + StringToUtf8(FTopicTemplate->RE_TopicTemplate->Text()) + " ";
        }
        Form.ModalResult = mrCancel;
    });
    Show([&] {
        pub->SetCellEx(mpTopic, 1, u"topic");
        pub->SetCellEx(mpTemplate, 1, u"$VALUE$");
        Double_Click(pub, mpTemplate, 1);
    });
    EXPECT_EQ(seen, "0:$NEW$ 0:$NEW$ ");
}

TEST_F(MQTTWindowsTest, DoubleClickOnATemplateOpensTheEditor)
{
    std::vector<std::string> opened;
    // Two answers are queued for the same window and are used in the order given: the first
    // opening ends with OK and the second with Cancel.
    h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
        h.ProcessMessages();
        // Puts what the editor shows on opening into one string. The expected 2 is the keyword
        // table's row count, its header and one keyword, and the focus is expected on the text so
        // that typing can start at once.
        opened.push_back(StringToUtf8(Form.Caption()) + ":" + StringToUtf8(FTopicTemplate->RE_TopicTemplate->Text()) +
                         ":" + std::to_string(FTopicTemplate->ESG_Keywords->RowCount()) +
                         (FTopicTemplate->ESG_Keywords->GetReadOnly(1, 1) ? ":desc read-only" : ":desc editable") +
                         (FTopicTemplate->RE_TopicTemplate->Focused() ? ":focused" : ""));
        FTopicTemplate->RE_TopicTemplate->SetText(u"$NEW$\r\nsecond");
        Form.ModalResult = mrOk;
    });
    h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
        h.ProcessMessages();
        FTopicTemplate->RE_TopicTemplate->SetText(u"dropped");
        Form.ModalResult = mrCancel;
    });
    std::vector<std::string> cells;
    Show([&] {
        pub->SetCellEx(mpTopic, 1, u"topic");
        pub->SetCellEx(mpTemplate, 1, u"$VALUE$");
        Double_Click(pub, mpTopic, 1);  // nothing opens
        Double_Click(pub, mpTemplate, 1);
        cells.push_back(StringToUtf8(pub->GetCellEx(mpTemplate, 1)));
        win->PageControl1->SetActivePage(win->TS_MQTT_Subscribe);
        h.ProcessMessages();
        // The second opening writes "dropped" and cancels. The cell still reading "keep" shows
        // that the editor's text goes back to the grid on OK and not on Cancel.
        sub->SetCellEx(msTemplate, 2, u"keep");
        Double_Click(sub, msTemplate, 2);
        cells.push_back(StringToUtf8(sub->GetCellEx(msTemplate, 2)));
    });
    EXPECT_EQ(h.PendingAnswers(), 0u);
    // Both answers were used but only the first handler adds to this list, so it has one entry
    // even though the editor opened twice.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "Set Template:$VALUE$:2:desc read-only:focused");
    EXPECT_EQ(cells, (std::vector<std::string>{"$NEW$\r\nsecond", "keep"}));
}

TEST_F(MQTTWindowsTest, TheEditorsSplitterMovesTheBoundaryWithinTheMinimum)
{
    std::vector<Integer> heights;
    h.AnswerModal(u"TFTopicTemplate", [&](TCustomForm& Form) {
        h.ProcessMessages();
        TSplitter* bar = FTopicTemplate->Splitter1;
        // The drags build on one another: a small one up, one far past the upper limit and one far
        // past the lower. Each adds three values, so indexes 0 to 2 belong to the first, 3 to 5 to
        // the second and 6 to 8 to the third.
        for (Integer dy : {-40, -1000, 1000}) {
            // The points are relative to the bar, which moves with the boundary, so the same
            // starting point hits it again after the drag before.
            h.Drag(bar, {20, 1}, {20, 1 + dy});
            h.ProcessMessages();
            heights.push_back(FTopicTemplate->P_Keywords->Height());
            heights.push_back(FTopicTemplate->RE_TopicTemplate->Height());
            // Records 1 when the bar's lower edge meets the top of the keyword panel, that is,
            // when no gap or overlap is left between them.
            heights.push_back(bar->Top() + bar->Height() == FTopicTemplate->P_Keywords->Top() ? 1 : 0);
        }
        Form.ModalResult = mrCancel;
    });
    // The editor is shown on its own here, as the splitter needs nothing from the topics window.
    FTopicTemplate->ShowModal();
    ASSERT_EQ(heights.size(), 9u);
    // Dragged up 40: the keyword panel grows by 40, the rich edit shrinks by as much.
    EXPECT_EQ(heights[0], 190);
    EXPECT_EQ(heights[2], 1);
    // Far up: the rich edit keeps its minimum; far down: the keyword panel keeps its own.
    EXPECT_EQ(heights[4], 60);
    // At a limit the bar must stop together with the panels; it may not travel on with the mouse
    // and come loose from the boundary.
    EXPECT_EQ(heights[5], 1);
    EXPECT_EQ(heights[6], 60);
    EXPECT_EQ(heights[8], 1);
    // The two heights add up to the same after the first drag and after the last, so what one
    // panel loses the other gains, even when a drag was cut short by a minimum.
    EXPECT_EQ(heights[1] + heights[0], heights[7] + heights[6]);
}

}  // namespace
}  // namespace gw::test
