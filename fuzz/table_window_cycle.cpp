// Fuzz target: a table window's whole cycle as a person goes through it. The input picks a
// window, then a script of steps: filling a cell, moving to a row, the row buttons (delete,
// insert, copy, paste), switching pages and OK (at most 8 an input; pressed, or clicked over a cell still being
// edited by keys); every question is answered yes or no from the input. After an OK that closed
// the window, the file must be well-formed XML and the next showing must show exactly the rows
// that were kept, in their order, with their cells as stored; after an OK that did not, the file
// must be untouched byte for byte and every cell as it was. No OK may show the same message
// twice. The first byte picks the window and whether it starts on a missing file or on one it
// cannot read.
#include "fuzz/fuzz_support.h"

#include "core/canopen_files.h"
#include "core/program_state.h"
#include "core/slaves_file.h"
#include "core/snmp_trap_file.h"
#include "core/table_file.h"
#include "grid/model/ext_column_grid.h"
#include "grid/model/grid_column_item.h"
#include "imagebutton/img_button.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/page_control.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/dialogs.h"
#include "platform/xml/xml_document.h"
#include "tables/bacnet_access_file.h"
#include "tables/bacnet_slave_set_access.h"
#include "tables/can_frames_file.h"
#include "tables/ethernetip_master_access.h"
#include "tables/knx_access.h"
#include "tables/knx_access_file.h"
#include "tables/mqtt_set_topic.h"
#include "tables/mqtt_topic_file.h"
#include "tables/receive_can.h"
#include "tables/set_pdo_access.h"
#include "tables/set_sdo_client_access.h"
#include "tables/set_sdo_server_access.h"
#include "tables/snmp_trap_access.h"
#include "tables/table_window.h"
#include "tables/transmit_can.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;

// One window under test: made once, its file in the scratch folder.
struct TWindowCase {
    TTableWindow* Window = nullptr;
    const TTableFileLayout* Layout = nullptr;
    String TProgramState::*Path = nullptr;
};

template <class TWindow>
TWindowCase Make(TWindow*& Global, const TTableFileLayout& Layout, String TProgramState::*Path, const char* Leaf)
{
    ProgramState.*Path = gw::fuzz::ScratchFolder::File(Leaf);
    Application->CreateForm(Global);
    // Small, so that each showing paints little: the grids' rows are the same at any size.
    Global->SetClientSize(320, 200);
    return {Global, &Layout, Path};
}

struct TWorld {
    THarness Harness;
    std::vector<TWindowCase> Cases;

    static TWorld& Get()
    {
        static TWorld* world = new TWorld;  // never freed: the target runs until the process ends
        return *world;
    }

private:
    TWorld()
    {
        Cases = {
            Make(FEtherNetIP_Master_Access, Slaves_File_Layout(), &TProgramState::Path_EtherNetIP_Master_Rules,
                 "EtherNetIP_Master_Rules.xml"),
            Make(FReceiveCAN, Receive_CAN_Layout(), &TProgramState::Path_CAN_Rec_Frames, "CAN_Rec_Frames.xml"),
            Make(FTransmitCAN, Transmit_CAN_Layout(), &TProgramState::Path_CAN_Send_Frames, "CAN_Send_Frames.xml"),
            Make(FBACnetSlaveSetAccess, BACnet_Access_Layout(), &TProgramState::Path_BACnet_Slave_SetAccess,
                 "BACnet_SetAccess.xml"),
            Make(FKNXAccess, KNX_Access_Layout(), &TProgramState::Path_KNX_SetAccess, "KNX_SetAccess.xml"),
            Make(FMQTT_Set_Topic, MQTT_Topic_Layout(), &TProgramState::Path_MQTT_Set_Topic, "MQTT_Set_Topic.xml"),
            Make(FSet_PDO_Access, PDO_CANopen_Layout(), &TProgramState::Path_PDO_CANopen, "PDO_CANopen.xml"),
            Make(FSet_SDO_Client_Access, SDO_Client_CANopen_Layout(), &TProgramState::Path_SDO_Client_CANopen,
                 "SDO_Client_CANopen.xml"),
            Make(FSet_SDO_Server_Access, SDO_Server_CANopen_Layout(), &TProgramState::Path_SDO_Server_CANopen,
                 "SDO_Server_CANopen.xml"),
            Make(FSNMP_Trap_Access, SNMP_Trap_Layout(), &TProgramState::Path_SNMP_Trap, "SNMP_Trap.xml"),
        };
    }
};

// The input read step by step; once used up, every read gives 0.
class TScript {
public:
    explicit TScript(std::string_view Bytes) : m_bytes(Bytes) {}
    bool Done() const { return m_bytes.empty(); }
    uint8_t Byte()
    {
        if (m_bytes.empty()) return 0;
        const auto b = static_cast<uint8_t>(m_bytes.front());
        m_bytes.remove_prefix(1);
        return b;
    }
    // The bytes up to the next 0x1F (dropped), or to the end.
    std::string_view Text()
    {
        const std::size_t cut = m_bytes.find('\x1F');
        const std::string_view text = m_bytes.substr(0, cut);
        m_bytes = cut == std::string_view::npos ? std::string_view() : m_bytes.substr(cut + 1);
        return text;
    }

private:
    std::string_view m_bytes;
};

// Texts a person types that a hand-made input would rarely hit: separators, markup, line ends,
// characters beyond Latin-1, surrogate pairs and lone halves, edge numbers, a very long text.
String Awkward(uint8_t Pick)
{
    static const std::vector<String> texts = {
        u";", u"\"", u"'", u"<&>", u"]]>", u"&amp;", u"a\r\nb", u"a\rb", u"a\nb", u"\t", u" ", u"  x  ",
        u"caf\u00e9", u"\u6e29\u5ea6", u"\U0001F600", String(1, Char(0xD800)), String(1, Char(0xDC00)),
        u"\u0001", u"0", u"1", u"-1", u"65535", u"65536", u"4294967296", u"$7FF", u"0x1FFFFFFF", u"Y", u"N",
        u"1.2.3.4", u"255.255.255.255", String(5000, u'x'),
    };
    return texts[Pick % texts.size()];
}

using TCells = std::vector<std::vector<std::vector<String>>>;  // page, row, real column

TCells Snapshot(TTableWindow& W)
{
    TCells cells(static_cast<std::size_t>(W.Page_Count()));
    for (Integer p = 0; p < W.Page_Count(); ++p) {
        TExtColumnGrid& g = *W.Grid(p);
        const Integer cols = g.ColCount() + g.NumHiddenColumns();
        for (Integer r = 0; r < g.RowCount(); ++r) {
            auto& row = cells[static_cast<std::size_t>(p)].emplace_back();
            for (Integer c = 0; c < cols; ++c) row.push_back(g.GetCellEx(c, r));
        }
    }
    return cells;
}

// A snapshot's page as a table, for the file convention's own rules.
class TSnapshotTable : public TCellTable {
public:
    explicit TSnapshotTable(std::vector<std::vector<String>>& Rows) : m_rows(Rows) {}
    String GetCellEx(Integer ACol, Integer ARow) const override
    {
        return m_rows.at(static_cast<std::size_t>(ARow)).at(static_cast<std::size_t>(ACol));
    }
    void SetCellEx(Integer ACol, Integer ARow, const String& Value) override
    {
        m_rows.at(static_cast<std::size_t>(ARow)).at(static_cast<std::size_t>(ACol)) = Value;
    }
    Integer RowCount() const override { return static_cast<Integer>(m_rows.size()); }

private:
    std::vector<std::vector<String>>& m_rows;
};

// What the next showing must show of a page saved as Saved: its kept rows moved up in order,
// each stored cell as its column writes it and reads it back (a check-box text its column's rule
// takes as "Y"); the rows after them reset.
std::vector<std::vector<String>> Expected_Page(std::vector<std::vector<String>> Saved, const TTableLayout& Layout)
{
    TSnapshotTable saved(Saved);
    std::vector<std::vector<String>> shown = Saved;
    TSnapshotTable expect(shown);
    Reset_Table(expect, Layout);
    Integer to = 1;
    for (Integer r = 1; r < saved.RowCount(); ++r) {
        if (!Table_Row_Kept(saved, Layout, r)) continue;
        for (std::size_t c = 0; c < Layout.Columns.size(); ++c) {
            const TTableColumn& column = Layout.Columns[c];
            const auto col = static_cast<Integer>(c) + 1;
            // The file is UTF-8: a lone surrogate half is stored as U+FFFD (the text layer's rule).
            const String written =
                Utf8ToString(StringToUtf8(column.Write ? column.Write(saved, r) : saved.GetCellEx(col, r)));
            // A check-box text its column's rule takes shows as "Y", ticked.
            const String read = Table_Check_On(written, column.On) ? String(Table_Check_True) : written;
            expect.SetCellEx(col, to, column.Read ? column.Read(&written, expect, to) : read);
        }
        ++to;
    }
    return shown;
}

std::optional<std::string> File_Bytes(const String& Name)
{
    const std::string path(Name.begin(), Name.end());
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run of one input: answers the boxes and drives the window inside its modal loop.
class TCycle {
public:
    TCycle(TWorld& World, const TWindowCase& Case, std::string_view Bytes)
        : m_world(World), m_case(Case), m_script(Bytes)
    {
    }

    void Run()
    {
        m_world.Harness.Display().OnWait = [this] { return Wait(); };
        // A save is followed by a showing that checks it, input left or not.
        for (int showing = 0; showing < 4 && (!m_script.Done() || m_expected); ++showing) {
            m_started = false;
            if (m_case.Window->ShowModal() != mrOk) break;
        }
        m_world.Harness.Display().OnWait = nullptr;
    }

private:
    bool Wait()
    {
        TCustomForm* modal = Application->ModalForm();
        if (!modal) return false;
        if (auto* box = dynamic_cast<TMessageForm*>(modal)) {
            if (box->Tag == 0) {
                m_messages.push_back(box->Message());
                box->Tag = 1;
            }
            const TModalResult wanted = (m_script.Byte() & 1) ? mrYes : mrNo;
            if (!box->ClickButton(wanted) && !box->ClickButton(mrOk)) Fail("a box with neither yes, no nor OK");
            return true;
        }
        if (modal != m_case.Window || m_started) Fail("an unexpected modal form");
        m_started = true;
        m_world.Harness.ProcessMessages();
        On_Show();
        Drive();
        if (modal->ModalResult == mrNone) modal->ModalResult = mrCancel;
        return true;
    }

    // At a showing after a save: exactly what was saved, as the file convention keeps it.
    void On_Show()
    {
        if (!m_expected) return;
        if (m_messages.size() != m_afterSave) Fail("a box shown by the showing after a save");
        const TCells shown = Snapshot(*m_case.Window);
        for (std::size_t p = 0; p < shown.size(); ++p)
            for (std::size_t r = 1; r < shown[p].size(); ++r)
                for (std::size_t c = 1; c <= m_case.Layout->Tables[p].Columns.size(); ++c)
                    if (shown[p][r][c] != (*m_expected)[p][r][c]) Fail("a cell shown after a save differs from the saved one");
        m_expected.reset();
    }

    void Drive()
    {
        TTableWindow& w = *m_case.Window;
        while (!m_script.Done() && w.ModalResult == mrNone) {
            const uint8_t op = m_script.Byte();
            TExtColumnGrid& g = *w.Active_Grid();
            switch (op % 8) {
            case 0: Type_Cell(g, op); break;
            case 1: Focus_Row(g); break;
            case 2: w.Btn_DelRowClick(); break;
            case 3: w.Btn_InsRowClick(); break;
            case 4: w.Btn_CopyRowClick(); break;
            case 5: w.Btn_PasteRowClick(); break;
            case 6:
                if (w.PageControl1) w.PageControl1->SetActivePageIndex(m_script.Byte() % w.Page_Count());
                break;
            case 7:
                // Each press compares every cell of the window before and after: past a few, more
                // presses add no case and only make the input too slow for the fuzzer's clock.
                if (m_presses++ >= Max_OK_Presses) break;
                if (op & 8)
                    Click_OK();
                else
                    Press_OK();
                break;
            }
            Forget_Moved_Edit();
        }
    }

    // A row button or a write moves or replaces what the open edit stood over: an insert moves
    // its row (and the typed text with it) down and opens the edit again on the emptied row. Once
    // the editor no longer shows the typed text at that cell, nothing typed is pending there.
    void Forget_Moved_Edit()
    {
        if (!m_typed) return;
        TExtColumnGrid& g = *m_typed->Grid;
        const TInplaceEdit* editor = g.InplaceEditor();
        const bool pending = g.EditorMode() && editor && editor->Text() == m_typed->Text && g.Row() == m_typed->Row &&
                             g.Col() == g.MapRealToDisplCol(m_typed->Col);
        if (!pending) m_typed.reset();
    }

    Integer Row_Of(TExtColumnGrid& G)
    {
        const uint8_t b = m_script.Byte();
        return b >= 0xF0 ? G.RowCount() - 1 : 1 + b % std::min<Integer>(8, G.RowCount() - 1);
    }

    void Focus_Row(TExtColumnGrid& G) { G.FocusCell(G.FixedCols(), Row_Of(G)); }

    // A cell by real column: a raw text, an awkward one, or an item of its column's list.
    void Type_Cell(TExtColumnGrid& G, uint8_t Op)
    {
        const Integer cols = G.ColCount() + G.NumHiddenColumns();
        const Integer col = 1 + m_script.Byte() % (cols - 1);
        const Integer row = Row_Of(G);
        String text;
        if ((Op >> 3) % 4 == 3) return Key_Cell(G, col, row);
        switch ((Op >> 3) % 3) {
        case 0: text = gw::fuzz::FuzzText(m_script.Text()); break;
        case 1: text = Awkward(m_script.Byte()); break;
        case 2: {
            TStrings& items = *G.Columns()->Items(col)->ComboItems();
            const uint8_t pick = m_script.Byte();
            if (items.Count() > 0) text = items.Strings(pick % items.Count());
            break;
        }
        }
        G.SetCellEx(col, row, text);
    }

    // Letters and digits typed by keys into a plain text cell, left in its editor (no Enter): a
    // person's last edit before OK. Only such a cell takes them all, whatever its column.
    void Key_Cell(TExtColumnGrid& G, Integer Col, Integer Row)
    {
        const TGridColumnItem& item = *G.Columns()->Items(Col);
        if (G.IsHiddenColumn(Col) || item.Editor() != edNormal) return;
        const uint8_t length = 1 + m_script.Byte() % 6;
        String text;
        for (uint8_t k = 0; k < length; ++k) text.push_back(u"abcxyz019"[m_script.Byte() % 9]);
        if (item.EditLength > 0 && static_cast<Integer>(text.size()) > item.EditLength) return;
        G.FocusCell(G.MapRealToDisplCol(Col), Row);
        if (G.CanFocus()) G.SetFocus();
        m_world.Harness.Type(text);
        if (G.EditorMode()) m_typed = {&G, Col, Row, text};
    }

    // OK pressed with the mouse takes the editor's text first, as it is shown.
    void Click_OK()
    {
        TTableWindow& w = *m_case.Window;
        if (m_typed && m_typed->Grid->EditorMode()) {
            const TTyped typed = *m_typed;
            Press_OK([&] { m_world.Harness.Click(w.Btn_OK); }, &typed);
        } else {
            Press_OK([&] { m_world.Harness.Click(w.Btn_OK); }, nullptr);
        }
        m_typed.reset();
    }

    void Press_OK()
    {
        Press_OK([this] { m_case.Window->Btn_OKClick(); }, nullptr);
        m_typed.reset();
    }

    struct TTyped {
        TExtColumnGrid* Grid = nullptr;
        Integer Col = 0;
        Integer Row = 0;
        String Text;
    };

    // Typed: a cell's edit still open, whose text the snapshot shows in its cell.
    void Press_OK(const std::function<void()>& Press, const TTyped* Typed)
    {
        TTableWindow& w = *m_case.Window;
        const String& name = ProgramState.*m_case.Path;
        const std::optional<std::string> file = File_Bytes(name);
        TCells cells = Snapshot(w);
        if (Typed) {
            for (Integer p = 0; p < w.Page_Count(); ++p)
                if (w.Grid(p) == Typed->Grid)
                    cells[static_cast<std::size_t>(p)][static_cast<std::size_t>(Typed->Row)]
                         [static_cast<std::size_t>(Typed->Col)] = Typed->Text;
        }
        const bool unreadable = w.File_Unreadable();
        const std::size_t before = m_messages.size();
        Press();
        const std::set<String> distinct(m_messages.begin() + static_cast<std::ptrdiff_t>(before), m_messages.end());
        if (distinct.size() != m_messages.size() - before) Fail("one OK showed the same message twice");
        if (w.ModalResult != mrOk) {
            if (File_Bytes(name) != file) Fail("an OK that kept the window open changed the file");
            TCells after = Snapshot(w);
            // An edit still open shows its text; the cell takes it when the edit closes.
            if (Typed && Typed->Grid->EditorMode())
                for (Integer p = 0; p < w.Page_Count(); ++p)
                    if (w.Grid(p) == Typed->Grid)
                        after[static_cast<std::size_t>(p)][static_cast<std::size_t>(Typed->Row)]
                             [static_cast<std::size_t>(Typed->Col)] = Typed->Text;
            if (after != cells) Fail("an OK that kept the window open changed a cell");
            return;
        }
        m_afterSave = m_messages.size();
        if (!File_Bytes(name)) Fail("an OK that closed the window left no file");
        if (unreadable && File_Bytes(Unreadable_File_Name(name)) != file) Fail("the unreadable file was not kept as it was");
        TXMLDocument doc;
        try {
            doc.LoadFromFile(name);
        } catch (const Exception&) {
            Fail("an OK saved a file that is not well-formed");
        }
        for (std::size_t p = 0; p < cells.size(); ++p) cells[p] = Expected_Page(cells[p], m_case.Layout->Tables[p]);
        m_expected = std::move(cells);
    }

    static constexpr int Max_OK_Presses = 8;

    TWorld& m_world;
    const TWindowCase& m_case;
    TScript m_script;
    bool m_started = false;
    int m_presses = 0;
    std::vector<String> m_messages;
    std::size_t m_afterSave = 0;
    std::optional<TCells> m_expected;
    std::optional<TTyped> m_typed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    TWorld& world = TWorld::Get();
    const TWindowCase& c = world.Cases[data[0] % world.Cases.size()];
    const String& name = ProgramState.*c.Path;
    const std::string file(name.begin(), name.end());
    gw::fuzz::ScratchFolder::Remove(file);
    gw::fuzz::ScratchFolder::Remove(file + ".unreadable");
    // From 10 on, the window starts on a file it cannot read, which OK asks to replace.
    if (data[0] / world.Cases.size() % 2) gw::fuzz::ScratchFolder::Write(file, "<Table><row Key=\"1\"");
    TCycle(world, c, gw::fuzz::Bytes(data + 1, size - 1)).Run();
    return 0;
}
