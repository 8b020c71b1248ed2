// Every exchange-table window shows what its file holds, cell for cell, and its grids store it
// again byte for byte: texts with quotes, separators, mark-up, line breaks, tabs, blanks at either
// end and characters beyond the BMP, in every row the grids have.
#include "core/canopen_files.h"
#include "core/program_state.h"
#include "core/slaves_file.h"
#include "core/snmp_trap_file.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/page_control.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tables/bacnet_access_file.h"
#include "tables/bacnet_slave_set_access.h"
#include "tables/can_frames_file.h"
#include "tables/ethernetip_master_access.h"
#include "tables/grid_cell_table.h"
#include "tables/knx_access.h"
#include "tables/knx_access_file.h"
#include "tables/mqtt_set_topic.h"
#include "tables/mqtt_topic_file.h"
#include "tables/receive_can.h"
#include "tables/set_pdo_access.h"
#include "tables/set_sdo_client_access.h"
#include "tables/set_sdo_server_access.h"
#include "tables/snmp_trap_access.h"
#include "tables/transmit_can.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Each cell gets one of these with its column's number after it, so no key is empty.
const std::vector<String> Hostile_Texts = {
    u"a\"b'c", u"x;y,z=w", u"[sec]#", u" both ends ", u"l1\r\nl2", u"l1\nl2\rl3", u"t\tab", u"<&>]]>--",
    u"\u00e4\u20ac\U0001F600",
};

// A window of the program, made as start-up makes it, with its file.
struct TWindowCase {
    const char* Name;
    std::function<TTableWindow*()> Make;
    String TProgramState::*Path;
    const TTableFileLayout& (*Layout)();
};

template <class TWindow>
std::function<TTableWindow*()> Maker(TWindow*& Global)
{
    return [&Global] {
        Application->CreateForm(Global);
        return Global;
    };
}

// The tables a window's file is written from: every data row of every grid filled, and Extra rows
// more. A column the reader rules (the KNX priority, the CAN command flag) holds what the reader
// makes of its text.
std::vector<std::unique_ptr<TStringTable>> Filled_Tables(TTableWindow& Window, const TTableFileLayout& Layout,
                                                         Integer Extra = 0)
{
    std::vector<std::unique_ptr<TStringTable>> tables;
    for (Integer p = 0; p < Window.Page_Count(); ++p) {
        const TTableLayout& layout = Layout.Tables.at(static_cast<std::size_t>(p));
        const auto columns = static_cast<Integer>(layout.Columns.size());
        auto table = std::make_unique<TStringTable>(columns + 1, Window.Grid(p)->RowCount() + Extra);
        Reset_Table(*table, layout);
        for (Integer row = 1; row < table->RowCount(); ++row)
            for (Integer col = 1; col <= columns; ++col) {
                String text = Hostile_Texts[static_cast<std::size_t>(row + col) % Hostile_Texts.size()] + IntToStr(col);
                if (const TTableColumn& column = layout.Columns[static_cast<std::size_t>(col) - 1]; column.Read)
                    text = column.Read(&text, *table, row);
                table->SetCellEx(col, row, text);
            }
        tables.push_back(std::move(table));
    }
    return tables;
}

// Every exchange-table window of the program, with its file.
std::vector<TWindowCase> Window_Cases()
{
    return {
        {"EtherNet/IP slaves", Maker(FEtherNetIP_Master_Access), &TProgramState::Path_EtherNetIP_Master_Rules,
         &Slaves_File_Layout},
        {"SNMP", Maker(FSNMP_Trap_Access), &TProgramState::Path_SNMP_Trap, &SNMP_Trap_Layout},
        {"CAN receive", Maker(FReceiveCAN), &TProgramState::Path_CAN_Rec_Frames, &Receive_CAN_Layout},
        {"CAN transmit", Maker(FTransmitCAN), &TProgramState::Path_CAN_Send_Frames, &Transmit_CAN_Layout},
        {"BACnet", Maker(FBACnetSlaveSetAccess), &TProgramState::Path_BACnet_Slave_SetAccess, &BACnet_Access_Layout},
        {"KNX", Maker(FKNXAccess), &TProgramState::Path_KNX_SetAccess, &KNX_Access_Layout},
        {"MQTT", Maker(FMQTT_Set_Topic), &TProgramState::Path_MQTT_Set_Topic, &MQTT_Topic_Layout},
        {"CANopen PDO", Maker(FSet_PDO_Access), &TProgramState::Path_PDO_CANopen, &PDO_CANopen_Layout},
        {"CANopen SDO client", Maker(FSet_SDO_Client_Access), &TProgramState::Path_SDO_Client_CANopen,
         &SDO_Client_CANopen_Layout},
        {"CANopen SDO server", Maker(FSet_SDO_Server_Access), &TProgramState::Path_SDO_Server_CANopen,
         &SDO_Server_CANopen_Layout},
    };
}

// A window of the program made on a file written from filled tables (Extra rows more than its
// grids hold), in a scratch folder; the program's path to the file is given back at the end.
class TWindowOnFile {
public:
    TWindowOnFile(const TWindowCase& Case, const std::string& Scratch, Integer Extra)
        : dir(Scratch), file(dir / "table.xml"), layout(Case.Layout()), m_path(Case.Path),
          m_saved(ProgramState.*Case.Path)
    {
        ProgramState.*m_path = Utf8ToString(file.string());
        window = Case.Make();
        tables = Filled_Tables(*window, layout, Extra);
        std::vector<const TCellTable*> written;
        for (const auto& table : tables) written.push_back(table.get());
        TXMLDocument doc;
        Write_Table_File(doc, ProgramState.*m_path, layout, written);
    }
    ~TWindowOnFile() { ProgramState.*m_path = m_saved; }
    TWindowOnFile(const TWindowOnFile&) = delete;
    TWindowOnFile& operator=(const TWindowOnFile&) = delete;

    ScratchDir dir;
    std::filesystem::path file;
    const TTableFileLayout& layout;
    TTableWindow* window = nullptr;
    std::vector<std::unique_ptr<TStringTable>> tables;

private:
    String TProgramState::*m_path;
    String m_saved;
};

TEST(TableWindowsReadBack, EveryWindowShowsAndStoresAgainExactlyWhatItsFileHolds)
{
    THarness h;
    for (const TWindowCase& c : Window_Cases()) {
        SCOPED_TRACE(c.Name);
        const TWindowOnFile made(c, "tables-read-back", 0);
        TTableWindow& window = *made.window;
        const std::size_t messages = h.MessagesShown().size();
        h.AnswerModal(window.ClassName(), [&](TCustomForm& Form) {
            // Cancelled whatever the checks find: the first cell that differs ends them.
            Form.ModalResult = mrCancel;
            h.ProcessMessages();
            std::vector<TGridCellTable> grids;
            for (Integer p = 0; p < window.Page_Count(); ++p) grids.emplace_back(*window.Grid(p));
            for (std::size_t p = 0; p < grids.size(); ++p)
                for (Integer row = 1; row < made.tables[p]->RowCount(); ++row)
                    for (Integer col = 1; col < made.tables[p]->ColCount(); ++col)
                        ASSERT_EQ(StringToUtf8(grids[p].GetCellEx(col, row)),
                                  StringToUtf8(made.tables[p]->GetCellEx(col, row)))
                            << "page " << p << ", row " << row << ", column " << col;
            std::vector<const TCellTable*> shown;
            for (const TGridCellTable& grid : grids) shown.push_back(&grid);
            const auto again = made.dir / "again.xml";
            TXMLDocument again_doc;
            Write_Table_File(again_doc, Utf8ToString(again.string()), made.layout, shown);
            EXPECT_EQ(readBytes(again), readBytes(made.file));
        });
        window.ShowModal();
        // Nothing was refused, nor left out as beyond the grids.
        EXPECT_EQ(h.MessagesShown().size(), messages);
    }
}

// A file holding one row more in every table than the grids have rows: each window shows the rows
// that fit, from the first, and warns once, naming every table with the one row it could not
// show; a Cancel then leaves the file as it was, the last row with it.
TEST(TableWindowsReadBack, EveryWindowWarnsOfTheRowsPastItsGridsAndKeepsTheFile)
{
    THarness h;
    for (const TWindowCase& c : Window_Cases()) {
        SCOPED_TRACE(c.Name);
        const TWindowOnFile made(c, "tables-rows-past", 1);
        TTableWindow& window = *made.window;
        const std::string bytes = readBytes(made.file);
        const std::size_t messages = h.MessagesShown().size();
        h.AnswerMessage(u"not shown:", mrOk);
        h.AnswerModal(window.ClassName(), [&](TCustomForm& Form) {
            Form.ModalResult = mrCancel;
            h.ProcessMessages();
            for (Integer p = 0; p < window.Page_Count(); ++p) {
                TExtColumnGrid& grid = *window.Grid(p);
                ASSERT_EQ(grid.RowCount() + 1, made.tables[p]->RowCount()) << "page " << p;
                const Integer last = grid.RowCount() - 1;
                for (Integer col = 1; col < made.tables[p]->ColCount(); ++col)
                    ASSERT_EQ(StringToUtf8(grid.GetCellEx(col, last)),
                              StringToUtf8(made.tables[p]->GetCellEx(col, last)))
                        << "page " << p << ", column " << col;
            }
        });
        window.ShowModal();
        ASSERT_EQ(h.MessagesShown().size(), messages + 1);
        std::string shown = StringToUtf8(h.MessagesShown().back());
        std::string tables_named;
        for (Integer p = 0; p < window.Page_Count(); ++p)
            tables_named += "\r\n" + (window.Sheet(p) ? StringToUtf8(window.Sheet(p)->Caption()) + ": " : "") + "1";
        ASSERT_GE(shown.size(), tables_named.size());
        EXPECT_EQ(shown.substr(shown.size() - tables_named.size()), tables_named);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), window.Page_Count());
        EXPECT_EQ(readBytes(made.file), bytes);
    }
}

}  // namespace
}  // namespace gw::test
