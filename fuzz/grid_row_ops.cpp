// Fuzz target: long sequences of row operations on a string grid - insertions and removals of
// every kind, hiding and showing, filters, outline nodes, grouping, sorts, moves and swaps, merged
// cells, heights, check boxes, colours and row selections - checked after every step against a
// model of the rows. Every row carries a name of its own in column 1; the model knows each named
// row's height, check box, colour and cell control, and which rows a step may remove. After each
// step every named row is in the grid exactly once (shown or hidden) unless the step removed it,
// the real and displayed indexes map onto each other, the header row stays, and each row kept its
// height, check box, colour and control (placed over its own cell); expanding nodes shows no row
// a filter hides nor one the user hid (and nothing showed since), taking filters away no row
// hidden by index, and showing rows by hand no row a contracted node hides; every merge covers
// exactly its own cells, whatever rows came, went or moved; no row stays hidden by
// a node that does not hide it (a node whose row goes, or moves away from its rows, shows them
// first, and a sort or a move keeps the order of the rows shown before). A step that neither sorts
// nor moves rows keeps the rows that stay in their real order, shown and hidden, and a row shown
// before and after a step that selects nothing, sorts nothing and swaps nothing keeps its flag of
// the disjunct row selection, moved or not (a row that comes back or in comes unflagged). At the end, with the filters,
// the outline, the hiding and the grouping taken back, every row is shown. With a footer row the
// steps are those that leave the footer alone by their own rules (the bulk removals and hidings,
// filters, grouping, sorts, the ranges of the data rows), and after each the footer row is still
// the grid's last row, shown. Node spans are set and changed, and a lower row count cuts rows off,
// the rows of contracted nodes it cuts and every other row hidden past them with them. The grid
// has one caption row or two, and may hold each row's name again in a hidden last column, which
// must go wherever its row goes; the current cell never stands on a caption row. The disjunct row
// selection may keep its flags by real row (persistent), hidden rows keeping theirs. The input is a
// byte of settings, a byte of rows and a byte per row, then four bytes per step.
// GRID_ROW_OPS_TRACE in the environment prints every step and the rows after it.
#include "fuzz/fuzz_support.h"
#include "fuzz/grid_world.h"

#include "grid/foundation/cell_properties.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/cell_node.h"
#include "grid/model/filter.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "platform/controls/button.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace gw;

constexpr Integer kIdCol = 1;     // the row's name
constexpr Integer kCheckCol = 2;  // check boxes
constexpr Integer kKeyCol = 3;    // texts that repeat: sorts, filters, duplicates, grouping
constexpr size_t kMaxSteps = 64;
constexpr Integer kShadowCol = 4;  // hidden: the row's name again
constexpr const char16_t* kFooter = u"Total";  // the footer row's name (none of the model's)
constexpr std::array<const char16_t*, 2> kCaptions{u"Name", u"Unit"};  // the caption rows' texts

// Letters only, so that the automatic sort format compares every pair alike (a total order).
constexpr std::array<const char16_t*, 6> kKeys{u"a", u"A", u"b", u"c", u"", u"b"};
constexpr std::array<const char16_t*, 6> kConditions{u"a", u"!a", u"b*", u"c|A", u"", u"!b"};
constexpr std::array<TColor, 3> kColours{clRed, clBlue, clGreen};

bool IsName(const String& S) { return !S.empty() && S[0] == u'#'; }

// What the model knows of a named row.
struct TFacts {
    Integer Height = 0;
    bool HasCheck = false;
    bool Checked = false;
    TColor Colour = clNone;
    TControl* Control = nullptr;
};

class TInput {
public:
    TInput(const uint8_t* Data, size_t Size) : m_data(Data), m_size(Size) {}
    uint8_t Next() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool More() const { return m_pos < m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The sorts inside groups and back to the first order are the grid's own; the target calls them.
class TOpsGrid : public TExtStringGrid {
public:
    using TExtStringGrid::FHiddenRows;
    using TExtStringGrid::QSortGroup;
    using TExtStringGrid::QUnSort;
    using TExtStringGrid::TExtStringGrid;
};

gw::fuzz::TGridWorld& World()
{
    static gw::fuzz::TGridWorld world(false);
    return world;
}

class TRun {
public:
    explicit TRun(TOpsGrid& G) : G(G) {}

    void Build(uint8_t Settings, uint8_t Rows, TInput& In)
    {
        const Integer rows = 4 + Rows % 28;
        // A second caption row, and a hidden column holding each row's name again: every real
        // column of a row goes where the row goes, hidden or not.
        m_fixed = Settings & 32 ? 2 : 1;
        m_shadow = Settings & 64;
        G.SetColCount(m_shadow ? kShadowCol + 1 : kShadowCol);
        G.SetRowCount(rows + m_fixed);
        G.SetFixedRows(m_fixed);
        G.SetFixedCols(1);
        G.MouseActions()->SetDisjunctRowSelect(Settings & 1);
        m_persistent = (Settings & 1) && (Settings & 128);
        G.MouseActions()->RowSelectPersistent = m_persistent;
        G.Grouping()->Summary = Settings & 2;
        G.SortSettings()->IgnoreCase = Settings & 4;
        G.CellNode()->ExpandOne = Settings & 8;
        for (Integer r = 0; r < m_fixed; ++r) G.SetCells(kIdCol, r, kCaptions[size_t(r)]);
        G.SetCells(kKeyCol, 0, u"Key");
        // The footer row is made before the data rows' cells: a footer row with a box of its own
        // would tell nothing about the walks that must leave it.
        m_footer = Settings & 16;
        if (m_footer) {
            G.SetRowCount(rows + m_fixed + 1);
            G.SetCells(kIdCol, rows + m_fixed, kFooter);
            G.SetFixedFooters(1);
        }
        for (Integer r = m_fixed; r < rows + m_fixed; ++r) {
            const uint8_t b = In.Next();
            G.SetCells(kKeyCol, r, kKeys[b % kKeys.size()]);
            if (b & 0x10) G.SetRowHeights(r, 14 + (b >> 5));
            if (b & 0x08) G.AddCheckBox(kCheckCol, r, b & 0x40, false);
        }
        if (m_shadow) G.HideColumn(kShadowCol);
        NameNewRows(rows);
        m_order = RealOrder();
        m_flagged = FlaggedNames();
    }

    void Step(TInput& In)
    {
        const uint8_t op = In.Next(), a = In.Next(), b = In.Next(), c = In.Next();
        m_newRows = 0;
        m_removed.clear();
        // The steps added since the first seeds were kept take the top byte values, so that those
        // seeds keep their steps.
        m_what = op < 245 ? op % 49 : 49 + (op - 245) % 3;
        // Ungrouping a grid whose data rows all went takes out the last header row: the same rule.
        m_emptiedKeepsOne = m_what == 3 || m_what == 4 || m_what == 6 || m_what == 24 || m_what == 26;
        // With every row hidden the grid shows an empty row of its own; rows added beside it
        // make it one of the grid's rows.
        m_keptEmpty = G.RowCount() == 1 && G.TotalRowCount() == G.NumHiddenRows();
        const bool grouped = G.GroupColumn() > 0;
        if (m_footer && !LeavesFooter(m_what)) return;
        // Expanding nodes shows only what contracting hid: no row a filter hides, nor one the user
        // hid. Taking filters away shows only what they hid: no row a node or HideRows hid as
        // well. Showing rows by hand shows no row a contracted node hides.
        // Expanding a node shows no row of a contracted node whose row is hidden inside its block.
        const bool expands = m_what == 20 || m_what == 21 || m_what == 22 || m_what == 41;
        const bool unfilters = m_what == 15 || m_what == 16 || m_what == 43 || m_what == 46;
        const bool unhides = m_what == 10 || m_what == 11;
        // Each row that must stay hidden, with why (for the report of a failure).
        std::map<String, const char*> staysHidden;
        const auto stays = [&](const std::set<String>& Names, const char* Why) {
            for (const String& name : Names) staysHidden.emplace(name, Why);
        };
        if (expands) stays(HiddenNames(kByFilter), "a filter hides it");
        if (unfilters) stays(HiddenNames(kByIndex), "it is hidden by index");
        if (unhides) stays(HiddenNames(kByNode), "a contracted node hides it");
        if (expands) stays(m_userHidden, "the user hid it");
        const bool expandsOne = m_what == 20 || (m_what == 41 && !(b & 1));
        if (expandsOne && !G.CellNode()->ExpandOne) stays(HiddenNodesRows(), "a hidden contracted node hides it");
        const std::set<String> shownBefore = ShownNamesOnly();
        switch (m_what) {
        case 0: if (!grouped) InsertRows(a, b); break;
        case 1: RemoveRows(a, b, false); break;
        // The plain removal moves texts and objects only: under grouping it leaves the group
        // headers' bookkeeping to the caller.
        // It leaves the cell controls' rows as they are, too: a grid with controls is left out.
        case 2: if (!grouped && G.CellControlCount() == 0) RemoveRows(a, b, true); break;
        // The removals by selection, check state and text walk the grid's fixed rows: once none
        // of the user's rows is shown the count has taken those down to 0 and the header row
        // would be walked as a row of data.
        case 3: if (HasRows()) { ExpectRemoved(SelectedRows(true)); G.RemoveSelectedRows(); } break;
        case 4: if (HasRows()) { ExpectRemoved(SelectedRows(false)); G.RemoveUnSelectedRows(); } break;
        case 5: if (HasRows()) RemoveChecked(a & 1); break;
        case 6: if (HasRows() && !grouped) RemoveDuplicates(a & 1); break;
        case 7: Hide(a, a, 0); break;
        case 8: Hide(a, b, 1); break;
        case 9: Hide(a, b, 2); break;
        case 10: UnHide(a, a); break;
        case 11: UnHide(a, b); break;
        case 12: G.UnHideRowsAll(); break;
        case 13: if (HasRows()) HideSelected(); break;
        case 14: Filter(a, b); break;
        case 15: G.RemoveLastFilter(); break;
        case 16: G.RemoveAllFilters(); break;
        // A node on a hidden row goes on the next shown row; below every shown row there is no
        // cell to hold it, and nothing is made.
        case 17: if (!grouped) G.AddNode(Real(a), b % 7); break;
        case 18: if (!grouped) G.RemoveNode(Real(a)); break;
        case 19: G.ContractNode(Real(a)); break;
        case 20: G.ExpandNode(Real(a)); break;
        case 21: G.ContractAll(); break;
        case 22: G.ExpandAll(); break;
        case 23: if (!grouped) InsertChildRow(a, b); break;
        case 24: RemoveChildRow(a); break;
        case 25: if (!grouped) G.Group(kKeyCol); break;
        case 26: G.UnGroup(); break;
        case 27: if (!grouped) Sort(a, b); break;
        case 28: if (!grouped) SortGroups(a); break;
        case 29: UnSort(); break;
        case 30: MoveRow(a, b); break;
        case 31: MoveRows(a, b, c); break;
        case 32: SwapRows(a, b); break;
        case 33: Merge(a, b, c); break;
        case 34: if (HasRows()) G.SplitCells(1 + c % (G.ColCount() - 1), Disp(a)); break;
        case 35: SetHeight(a, b); break;
        case 36: SetCheck(a, b); break;
        case 37: SetColour(a, b); break;
        case 38: SelectRows(a, b, c); break;
        case 39: if (HasRows()) G.SetRow(Disp(a)); break;
        case 40: if (!grouped) InsertNormalRow(a); break;
        case 41: if (HasRows()) G.SetNodeState(Disp(a), b & 1); break;
        case 42: if (!grouped) G.RemoveAllNodes(); break;
        case 43: G.SetFilterActive(a & 1); break;
        case 44: G.HideUnSelectedRows(); break;
        case 45: G.ClearRowSelect(); break;
        case 46: if (!grouped) G.NarrowDown(kKeys[a % kKeys.size()], kKeyCol); break;
        case 47: if (!grouped) AppendRow(); break;
        case 48: PlaceControl(a); break;
        // Group headers' spans are the grouping's own.
        case 49: if (!grouped) SetSpan(a, b, false); break;
        case 50: if (!grouped) SetSpan(a, b, true); break;
        case 51: if (!grouped) LowerRowCount(a); break;
        }
        // What must stay hidden was taken before the step: the account of the user's rows moves on
        // now, so that the trace shows it after the step.
        NoteUserHidden(shownBefore);
        if (std::getenv("GRID_ROW_OPS_TRACE")) {
            std::fprintf(stderr, "step %d (%d %d %d)\n", m_what, a, b, c);
            Dump();
        }
        for (Integer r = 0; !staysHidden.empty() && r < G.TotalRowCount(); ++r)
            if (const auto why = staysHidden.find(G.GetAllGridCells(kIdCol, r));
                !G.IsHiddenRow(r) && why != staysHidden.end()) {
                std::fprintf(stderr, "  real row %d (%s) shown, but %s\n", int(r), StringToUtf8(why->first).c_str(),
                             why->second);
                Fail(expands     ? "expanding showed a row a filter hides, the user hid or a hidden contracted node hides"
                     : unhides   ? "showing rows by hand showed a row a contracted node hides"
                                 : "taking a filter away showed a row hidden by index");
            }
        // ExpandAll expands every contracted node, shown or hidden.
        if (m_what == 22 && !G.CellNode()->ExpandOne) CheckAllExpanded();
        Check();
    }

    // Everything taken back: every row shown, each with its own facts.
    void Finish()
    {
        m_what = 100;
        m_emptiedKeepsOne = true;
        m_newRows = 0;
        m_removed.clear();
        G.RemoveAllFilters();
        // Expanding one node at a time contracts the others.
        G.CellNode()->ExpandOne = false;
        G.ExpandAll();
        CheckAllExpanded();
        G.UnHideRowsAll();
        G.UnGroup();
        Check();
        if (G.NumHiddenRows() != 0) Fail("rows still hidden after every filter, node and hiding was taken back");
        std::set<String> shown;
        for (Integer d = 0; d < G.RowCount(); ++d)
            if (IsName(G.GetGridCell(kIdCol, d))) shown.insert(G.GetGridCell(kIdCol, d));
        if (shown.size() != m_model.size()) Fail("a row not shown after every filter, node and hiding was taken back");
    }

    bool HeaderLost() const { return m_headerLost; }

private:
    [[noreturn]] void Fail(const char* What)
    {
        std::fprintf(stderr, "fuzz: after step %d\n", m_what);
        Dump();
        gw::fuzz::Fail(What);
    }
    // The rows as the grid has them and as the model knows them, for the report of a failure.
    void Dump()
    {
        std::fprintf(stderr, "  rows %d fixed %d hidden %d grouped %d current %d,%d\n", int(G.RowCount()),
                     int(G.FixedRows()), int(G.NumHiddenRows()), int(G.GroupColumn()), int(G.Col()), int(G.Row()));
        for (Integer r = 0; r < G.TotalRowCount(); ++r) {
            const String name = G.GetAllGridCells(kIdCol, r);
            const TFacts f = FactsOf(r);
            const String key = G.GroupColumn() > 0 ? String() : G.GetAllGridCells(kKeyCol, r);
            if (!G.IsHiddenRow(r) && G.IsNode(G.DisplRowIndex(r)))
                std::fprintf(stderr, "  node level %d span %d %s\n", int(G.GetNodeLevel(G.DisplRowIndex(r))),
                             int(G.GetNodeSpan(G.DisplRowIndex(r))), G.GetNodeState(G.DisplRowIndex(r)) ? "shut" : "open");
            std::fprintf(stderr, "  real %d %s %s key '%s' height %d check %d%d colour %x", int(r),
                         G.IsHiddenRow(r) ? "hidden" : "shown", StringToUtf8(name).c_str(),
                         StringToUtf8(key).c_str(), int(f.Height),
                         int(f.HasCheck), int(f.Checked), unsigned(f.Colour));
            const auto known = m_model.find(name);
            if (known != m_model.end())
                std::fprintf(stderr, " | model height %d check %d%d colour %x", int(known->second.Height),
                             int(known->second.HasCheck), int(known->second.Checked), unsigned(known->second.Colour));
            // Who hides the row, as the grid keeps it: the user, a node, a filter.
            if (const TGridItem* item = G.FHiddenRows.Find(RealRow(r)))
                std::fprintf(stderr, " by%s%s%s", item->ByUser() ? " user" : "", item->ByNode() ? " node" : "",
                             item->Kind() == THiddenRowKind::ByFilter ? " filter" : "");
            if (m_userHidden.count(name)) std::fprintf(stderr, " (user hid)");
            std::fprintf(stderr, "\n");
        }
    }

    // The hidden column's real index: grouping takes the grouped column before it out.
    Integer ShadowCol() const { return G.GroupColumn() > 0 ? kShadowCol - 1 : kShadowCol; }
    bool HasRows() const { return G.RowCount() > m_fixed + G.FixedFooters(); }
    // The named rows a filter hides, those hidden by index (as well), or those a contracted node
    // hides (as well).
    enum THiddenHow { kByFilter, kByIndex, kByNode };
    std::set<String> HiddenNames(THiddenHow How) const
    {
        std::set<String> names;
        for (Integer i = 0; i < G.FHiddenRows.Count(); ++i) {
            const TGridItem& item = G.FHiddenRows.Items(i);
            const bool filter = item.Kind() == THiddenRowKind::ByFilter;
            const String name = item.Items.Strings(kIdCol);
            const bool how = How == kByFilter ? filter : How == kByIndex ? !filter || item.AlsoByIndex() : item.ByNode();
            if (IsName(name) && how) names.insert(name);
        }
        return names;
    }
    // The node of the row at real index R, shown or hidden.
    const TCellGraphic* NodeAt(Integer R)
    {
        const TCellProperties* props = G.GetAllGridObject(0, R);
        const auto* node = props ? dynamic_cast<const TCellGraphic*>(props->GraphicObject()) : nullptr;
        return node && node->CellType == ctNode ? node : nullptr;
    }
    // The named rows a contracted node whose own row is hidden hides: its span's rows, or a span
    // 0's up to the next node row, shown or hidden.
    std::set<String> HiddenNodesRows()
    {
        std::set<String> names;
        const Integer total = G.TotalRowCount();
        for (Integer h = 0; h < total; ++h) {
            const TCellGraphic* node = G.IsHiddenRow(h) ? NodeAt(h) : nullptr;
            if (!node || !node->CellBoolean) continue;
            Integer end = h + 1;
            if (node->CellIndex > 0)
                end = std::min(h + node->CellIndex, total);
            else
                while (end < total && !NodeAt(end)) ++end;
            for (Integer r = h + 1; r < end; ++r) {
                const TGridItem* item = G.FHiddenRows.Find(RealRow(r));
                if (item && item->ByNode() && IsName(G.GetAllGridCells(kIdCol, r))) names.insert(G.GetAllGridCells(kIdCol, r));
            }
        }
        return names;
    }
    // No node is left contracted, shown or hidden.
    void CheckAllExpanded()
    {
        for (Integer r = 0; r < G.TotalRowCount(); ++r)
            if (const TCellGraphic* node = NodeAt(r); node && node->CellBoolean) Fail("a node still contracted after ExpandAll");
    }
    // The rows a contracted node alone hides: a sort or a move that takes the node's row away
    // from them shows them first. False when one of them has no name of the model's (a group
    // header), which leaves the order after the step unknown.
    bool NodeAloneNames(std::set<String>& Names) const
    {
        bool named = true;
        for (Integer i = 0; i < G.FHiddenRows.Count(); ++i) {
            const TGridItem& item = G.FHiddenRows.Items(i);
            if (!item.ByNodeAlone()) continue;
            const String name = item.Items.Strings(kIdCol);
            named = named && IsName(name);
            Names.insert(name);
        }
        return named;
    }
    // The shown rows less those of Left.
    std::vector<String> ShownNamesBut(const std::set<String>& Left)
    {
        std::vector<String> names;
        for (const String& name : ShownNames())
            if (!Left.count(name)) names.push_back(name);
        return names;
    }
    std::set<String> ShownNamesOnly()
    {
        std::set<String> names;
        for (Integer d = 0; d < G.RowCount(); ++d)
            if (IsName(NameAt(d))) names.insert(NameAt(d));
        return names;
    }
    // The rows the user hid, by the model's own account: those the user's hidings took out of
    // the display (and those of their ranges hidden already), kept until anything shows them.
    void NoteUserHidden(const std::set<String>& ShownBefore)
    {
        const bool byUser = m_what == 7 || m_what == 8 || m_what == 9 || m_what == 13 || m_what == 44;
        if (byUser) {
            for (const String& name : ShownBefore)
                if (const Integer r = RealOfName(name); r >= 0 && G.IsHiddenRow(r)) m_userHidden.insert(name);
            for (const String& name : m_userRange) m_userHidden.insert(name);
        }
        m_userRange.clear();
        // Showing every row hidden by index takes back each of the user's hidings, also of the
        // rows a filter still hides: once the filter goes, such a row is the user's no more, and
        // a node contracted over it since shows it when it expands.
        if (m_what == 12) m_userHidden.clear();
        for (auto it = m_userHidden.begin(); it != m_userHidden.end();) {
            const Integer r = RealOfName(*it);
            it = r < 0 || !G.IsHiddenRow(r) ? m_userHidden.erase(it) : std::next(it);
        }
    }
    Integer RealOfName(const String& Name) const
    {
        for (Integer r = 0; r < G.TotalRowCount(); ++r)
            if (G.GetAllGridCells(kIdCol, r) == Name) return r;
        return -1;
    }
    // A displayed normal row. The header row stays the first row: while every row below it is
    // hidden the count takes the grid's fixed rows down, but it is no row of the user's data.
    // Nor is the footer row, the last one.
    Integer Disp(uint8_t A) const { return m_fixed + A % std::max(1, G.RowCount() - m_fixed - G.FixedFooters()); }
    // A real normal row, shown or hidden.
    Integer Real(uint8_t A) const { return m_fixed + A % std::max(1, G.TotalRowCount() - m_fixed - G.FixedFooters()); }
    // The steps run with a footer row: those whose rules leave it alone (rows inserted at or past
    // it come in above it; swaps name data rows). Moves and outlines name rows of their own
    // choosing, which may lie past it or take it in.
    static bool LeavesFooter(int What)
    {
        switch (What) {
        case 0: case 32: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
        case 13: case 14: case 15: case 16: case 25: case 26: case 27: case 34: case 35: case 36: case 37:
        case 38: case 39: case 43: case 44: case 45: case 46: return true;
        default: return false;
        }
    }
    void CheckFooter()
    {
        if (!m_footer || m_headerLost) return;
        const Integer last = G.TotalRowCount() - 1;
        if (G.FixedFooters() != 1 || G.IsHiddenRow(last) || G.RowCount() < 1 ||
            G.GetGridCell(kIdCol, G.RowCount() - 1) != kFooter)
            Fail("the footer row is no longer the grid's last row, shown");
        // The current row stays on a data row; with none shown the selection is parked past the
        // last cell, on no row.
        if (G.Row() == G.RowCount() - 1) Fail("the current row is on the footer row");
    }
    // While a row of data shows, the current cell stands on one (or the selection is parked past
    // the last cell), never on a caption row.
    void CheckCurrentRow()
    {
        if (m_headerLost || !HasRows() || G.RowCount() <= G.FixedRows() || G.Row() >= G.RowCount()) return;
        if (G.Row() < m_fixed || G.Row() < G.FixedRows()) {
            std::fprintf(stderr, "  current row %d\n", int(G.Row()));
            Fail("the current row is on a caption row");
        }
    }
    // Whatever rows came, went or moved, a merge covers exactly its own cells: every cell of its
    // extent names its base, no two overlap, and a cell answering as merged lies in one.
    void CheckMerges()
    {
        const Integer cols = G.TotalColCount(), rows = G.RowCount();
        std::vector<bool> covered(size_t(cols) * size_t(std::max(rows, 0)));
        for (Integer c = 0; c < cols; ++c)
            for (Integer r = 0; r < rows; ++r) {
                if (!G.IsMergedCell(c, r) || !G.IsBaseCell(c, r)) continue;
                const TPoint span = G.CellSpan(c, r);
                if (c + span.X >= cols || r + span.Y >= rows) Fail("a merge reaches past the grid");
                for (Integer x = c; x <= c + span.X; ++x)
                    for (Integer y = r; y <= r + span.Y; ++y) {
                        if (covered[size_t(x) * size_t(rows) + size_t(y)]) Fail("two merges overlap");
                        covered[size_t(x) * size_t(rows) + size_t(y)] = true;
                        if (G.BaseCell(x, y) != TPoint{c, r}) Fail("a cell of a merge names another base");
                    }
            }
        for (Integer c = 0; c < cols; ++c)
            for (Integer r = 0; r < rows; ++r)
                if (G.IsMergedCell(c, r) && !covered[size_t(c) * size_t(rows) + size_t(r)])
                    Fail("a merged cell outside any merge");
    }
    String NameAt(Integer Disp) { return G.GetGridCell(kIdCol, Disp); }

    void ExpectRemoved(const std::vector<Integer>& Shown)
    {
        for (const Integer d : Shown)
            if (IsName(NameAt(d))) m_removed.insert(NameAt(d));
    }
    std::vector<Integer> Range(Integer From, Integer Count) const
    {
        std::vector<Integer> rows;
        for (Integer d = From; d < From + Count && d < G.RowCount(); ++d) rows.push_back(d);
        return rows;
    }

    void InsertRows(uint8_t A, uint8_t B)
    {
        const Integer at = m_fixed + A % std::max(1, G.RowCount() - m_fixed + 1);
        const Integer n = 1 + B % 3;
        // Without its last switch the insertion leaves the cell controls where they are, for
        // callers that place them again themselves.
        G.InsertRows(at, n, true);
        m_newRows = n;
    }
    void InsertNormalRow(uint8_t A)
    {
        G.InsertNormalRow(Real(A));
        m_newRows = 1;
    }
    void AppendRow()
    {
        G.AddRow();
        m_newRows = 1;
    }
    void InsertChildRow(uint8_t A, uint8_t B)
    {
        if (!HasRows()) return;
        // Put below the row at InsertAt, past the grid's end it is no row: the insertion
        // refuses such a place.
        const Integer before = G.TotalRowCount();
        // At a node row the new row takes the node row's texts and objects; the heights stay.
        m_heightsStay = true;
        G.InsertChildRow(G.RealRowIndex(Disp(A)), B % 3);
        m_newRows = G.TotalRowCount() - before;
        if (m_newRows != 0 && m_newRows != 1) Fail("a child row insertion added other than one row");
    }
    void RemoveRows(uint8_t A, uint8_t B, bool Ex)
    {
        if (!HasRows()) return;
        const Integer at = Disp(A), asked = 1 + B % 3, n = std::min<Integer>(asked, G.RowCount() - G.FixedFooters() - at);
        ExpectRemoved(Range(at, n));
        if (Ex) {
            // Asked past the data rows it stops at the footers.
            G.RemoveRowsEx(at, asked);
            // The texts and objects move up, the heights stay where they are.
            m_heightsStay = true;
        } else {
            G.RemoveRows(at, n);
        }
    }
    void RemoveChildRow(uint8_t A)
    {
        if (!HasRows()) return;
        const Integer d = Disp(A);
        ExpectRemoved({d});
        G.RemoveChildRow(G.RealRowIndex(d));
    }
    std::vector<Integer> SelectedRows(bool Selected)
    {
        std::vector<Integer> rows;
        const bool disjunct = G.MouseActions()->DisjunctRowSelect();
        if (Selected && !disjunct) {
            // The selection's data rows: a footer row it reaches stays.
            const TGridRect sel = G.Selection();
            for (Integer d = std::max(sel.Top, 0); d <= sel.Bottom && d < G.RowCount() - G.FixedFooters(); ++d)
                rows.push_back(d);
            return rows;
        }
        for (Integer d = G.FixedRows(); d < G.RowCount() - G.FixedFooters(); ++d)
            if (G.GetRowSelect(FlagRow(d)) == Selected) rows.push_back(d);
        return rows;
    }
    // Each row by its own check box (the state is read by real row).
    void RemoveChecked(bool Checked)
    {
        std::vector<Integer> rows;
        for (Integer d = G.FixedRows(); d < G.RowCount() - G.FixedFooters(); ++d)
            if (G.IsChecked(kCheckCol, G.RealRowIndex(d)) == Checked) rows.push_back(d);
        ExpectRemoved(rows);
        G.RemoveCheckedRows(kCheckCol, Checked);
    }
    // Each row's text is read as the walk comes to it: a merge whose base row goes shows another
    // text in the rows it covered, so with merges only the rows' survival is checked.
    void RemoveDuplicates(bool DoCase)
    {
        if (m_merged) {
            for (Integer d = m_fixed; d < G.RowCount(); ++d)
                if (IsName(NameAt(d))) m_mayGo.insert(NameAt(d));
            G.RemoveDuplicates(kKeyCol, DoCase);
            return;
        }
        std::vector<Integer> rows;
        std::set<String> kept;
        for (Integer d = G.FixedRows(); d < G.RowCount() - G.FixedFooters(); ++d) {
            String key = G.GetCellEx(kKeyCol, d);
            if (!DoCase) key = UpperCase(key);
            if (!kept.insert(key).second) rows.push_back(d);
        }
        ExpectRemoved(rows);
        G.RemoveDuplicates(kKeyCol, DoCase);
    }

    void Hide(uint8_t A, uint8_t B, int How)
    {
        if (G.TotalRowCount() <= m_fixed + G.FixedFooters()) return;
        Integer from = Real(A), to = Real(B);
        if (from > to) std::swap(from, to);
        const bool firstHidden = G.IsHiddenRow(from);
        // The rows of the range hidden already are the user's as well, but for HideRowsEx, which
        // does nothing from a hidden row on.
        if (How != 2 || !firstHidden)
            for (Integer r = from; r <= (How == 0 ? from : to); ++r)
                if (G.IsHiddenRow(r) && IsName(G.GetAllGridCells(kIdCol, r))) m_userRange.insert(G.GetAllGridCells(kIdCol, r));
        if (How == 0) G.HideRow(from);
        if (How == 1) G.HideRows(from, to);
        if (How == 2) G.HideRowsEx(from, to);
        if (How == 2 && firstHidden) return;
        for (Integer r = from; r <= (How == 0 ? from : to); ++r)
            if (!G.IsHiddenRow(r)) Fail("a row of the range hidden is still shown");
    }
    // With the row flags, every flagged row goes out of the display.
    void HideSelected()
    {
        std::vector<String> flagged;
        if (G.MouseActions()->DisjunctRowSelect())
            for (Integer d = G.FixedRows(); d < G.RowCount(); ++d)
                if (G.GetRowSelect(FlagRow(d))) flagged.push_back(NameAt(d));
        G.HideSelectedRows();
        for (Integer d = 0; d < G.RowCount(); ++d)
            if (IsName(NameAt(d)) && std::count(flagged.begin(), flagged.end(), NameAt(d)))
                Fail("a selected row is still shown after hiding the selected rows");
    }
    void UnHide(uint8_t A, uint8_t B)
    {
        if (G.TotalRowCount() <= m_fixed + G.FixedFooters()) return;
        Integer from = Real(A), to = Real(B);
        if (from > to) std::swap(from, to);
        const bool firstHidden = G.IsHiddenRow(from);
        if (from == to)
            G.UnHideRow(from);
        else
            G.UnHideRows(from, to);
        if (!firstHidden) return;
        // A row a contracted node hides stays hidden, the node's alone: the user hides it no
        // longer, so expanding the node later shows it.
        for (Integer r = from; r <= to; ++r) {
            const TGridItem* item = G.FHiddenRows.Find(RealRow(r));
            if (!item) continue;
            if (!item->ByNodeAlone()) Fail("a row of the range shown again is still hidden, not by a node alone");
            m_userHidden.erase(G.GetAllGridCells(kIdCol, r));
        }
    }
    void Filter(uint8_t A, uint8_t B)
    {
        G.Filter()->Clear();
        TFilterData* f = G.Filter()->Add();
        f->Column = int16_t(G.GroupColumn() > 0 || (A & 1) ? kIdCol : kKeyCol);
        f->Condition = kConditions[B % kConditions.size()];
        f->CaseSensitive = A & 2;
        G.ApplyFilter();
    }

    // The sorted rows in order by the grid's own comparison.
    void Sort(uint8_t A, uint8_t B)
    {
        const Integer col = A & 1 ? kIdCol : kKeyCol;
        const TSortDirection dir = B & 1 ? sdDescending : sdAscending;
        const std::set<Integer> before = ShownNamesAsSet();
        std::set<String> mayShow;
        NodeAloneNames(mayShow);
        G.Sort(col, dir);
        // The automatic format is chosen per pair of rows from the first row's cell: a merge
        // that lays a check box over the column mixes two orders, and no order is then checked.
        const Integer sign = dir == sdAscending ? 1 : -1;
        for (Integer d = G.FixedRows(); !m_merged && d + 1 < G.RowCount() - G.FixedFooters(); ++d)
            if (G.CompareRowsFrom(col, d, d + 1) == sign) Fail("rows out of order after a sort");
        // The rows of a contracted node among them come back first, sorted with them.
        for (const Integer name : ShownNamesAsSet())
            if (!before.count(name) && !mayShow.count(u"#" + IntToStr(name))) Fail("a sort showed a row no node it moved hid");
        for (const Integer name : before)
            if (!ShownNamesAsSet().count(name)) Fail("a sort hid a row");
    }
    // The sort inside the groups sorts the rows below the nodes of the deepest level: those node
    // rows stay where they are (a node of another level among the rows is sorted as a row).
    void SortGroups(uint8_t A)
    {
        G.SortSettings()->Column = A & 1 ? kIdCol : kKeyCol;
        G.SortSettings()->Direction = sdAscending;
        Integer deepest = -1;
        for (Integer d = m_fixed; d < G.RowCount(); ++d)
            if (G.IsNode(d)) deepest = std::max(deepest, G.GetNodeLevel(d));
        // A node row inside another sorted block (outlines may overlap) is sorted as a row.
        std::vector<bool> inBlock(size_t(G.RowCount()), false);
        for (Integer d = m_fixed; d < G.RowCount(); ++d)
            if (G.IsNode(d) && G.GetNodeLevel(d) == deepest && !G.GetNodeState(d) && G.GetNodeSpan(d) >= 3)
                for (Integer r = d + 1; r < d + G.GetNodeSpan(d) && r < G.RowCount(); ++r) inBlock[size_t(r)] = true;
        std::vector<std::pair<Integer, String>> heads;
        for (Integer d = m_fixed; d < G.RowCount(); ++d)
            if (G.IsNode(d) && G.GetNodeLevel(d) == deepest && !inBlock[size_t(d)]) heads.push_back({d, NameAt(d)});
        // A contracted node sorted as a row shows its rows first: the heads stay in place among
        // the rows shown before.
        std::set<String> mayShow;
        if (!NodeAloneNames(mayShow)) {
            G.QSortGroup();
            return;
        }
        G.QSortGroup();
        std::vector<Integer> kept;  // the displayed rows shown before, in their order
        for (Integer d = 0; d < G.RowCount(); ++d)
            if (!mayShow.count(NameAt(d))) kept.push_back(d);
        for (const auto& [d, name] : heads)
            if (size_t(d) >= kept.size() || !G.IsNode(kept[size_t(d)]) || NameAt(kept[size_t(d)]) != name) {
                std::fprintf(stderr, "  node at %d (%s) level %d span %d\n", int(d), StringToUtf8(name).c_str(),
                             int(deepest), int(G.GetNodeSpan(d)));
                Fail("a node row moved in a sort inside the groups");
            }
    }

    // The order before the sorts is read from the cross-reference the last sort made: rows added
    // since have no entry, and the read of a list shorter than the rows raises, by design.
    void UnSort()
    {
        try {
            G.QUnSort();
        } catch (const EListError&) {
        }
    }

    void MoveRow(uint8_t A, uint8_t B)
    {
        if (!HasRows()) return;
        const Integer from = Disp(A), to = Disp(B);
        const std::vector<String> before = ShownNames();
        // A contracted node among the rows that move shows its rows first: the rows shown before
        // keep the order of the move.
        std::set<String> mayShow;
        const bool named = NodeAloneNames(mayShow);
        G.MoveRow(from, to);
        std::vector<String> moved = before;
        const String row = moved[size_t(from)];
        moved.erase(moved.begin() + from);
        moved.insert(moved.begin() + to, row);
        if (!named) return;
        const std::vector<String> after = ShownNamesBut(mayShow);
        if (after != before && after != moved) Fail("a row move left the rows in neither order");
    }
    // A block moved: the rows in the order of the block taken out and put back at some place.
    void MoveRows(uint8_t A, uint8_t B, uint8_t C)
    {
        if (!HasRows()) return;
        const Integer from = Disp(A), to = Disp(B);
        const Integer count = 1 + C % 4;
        const std::vector<String> before = ShownNames();
        std::set<String> mayShow;
        const bool named = NodeAloneNames(mayShow);
        G.MoveRows(from, to, count);
        // The block's texts and objects move; the heights go as the removal and the insertion the
        // move is made of leave them, not with their rows.
        m_heightsStay = true;
        // A contracted node in the block shows its rows first, which go with it: the rows shown
        // before are in the order of the block moved.
        if (!named) return;
        const std::vector<String> after = ShownNamesBut(mayShow);
        if (after == before) return;
        const Integer n = std::min<Integer>(count, Integer(before.size()) - from);
        std::vector<String> rest = before;
        const std::vector<String> block(rest.begin() + from, rest.begin() + from + n);
        rest.erase(rest.begin() + from, rest.begin() + from + n);
        for (size_t t = size_t(G.FixedRows()); t <= rest.size(); ++t) {
            std::vector<String> placed = rest;
            placed.insert(placed.begin() + long(t), block.begin(), block.end());
            if (placed == after) return;
        }
        Fail("a block move left the rows in no order a block move gives");
    }
    void SwapRows(uint8_t A, uint8_t B)
    {
        if (!HasRows()) return;
        const Integer r1 = Disp(A), r2 = Disp(B);
        std::vector<String> swapped = ShownNames();
        std::swap(swapped[size_t(r1)], swapped[size_t(r2)]);
        // A contracted node swapped away shows its rows first, which stay.
        std::set<String> mayShow;
        const bool named = NodeAloneNames(mayShow);
        G.SwapRows(r1, r2);
        if (named && ShownNamesBut(mayShow) != swapped) Fail("a swap did not exchange the rows");
    }
    void Merge(uint8_t A, uint8_t B, uint8_t C)
    {
        if (!HasRows()) return;
        const Integer col = 1 + C % (G.ColCount() - 1), row = Disp(A);
        const Integer sx = std::min<Integer>(1 + (B & 1), G.ColCount() - col);
        const Integer sy = std::min<Integer>(1 + (B >> 1) % 3, G.RowCount() - row);
        if (sx >= 1 && sy >= 1) G.MergeCells(col, row, sx, sy);
        m_merged = true;
    }

    void SetHeight(uint8_t A, uint8_t B)
    {
        if (!HasRows()) return;
        const Integer d = Disp(A);
        G.SetRowHeights(d, 12 + B % 30);
        if (IsName(NameAt(d))) m_model[NameAt(d)].Height = G.RowHeights(d);
    }
    void SetCheck(uint8_t A, uint8_t B)
    {
        if (!HasRows()) return;
        const Integer d = Disp(A);
        if (B % 4 == 0)
            G.RemoveCheckBox(kCheckCol, d);
        else if (B % 4 == 1)
            G.ToggleCheckBox(kCheckCol, d);
        else
            G.AddCheckBox(kCheckCol, d, B & 4, false);
        Learn(G.RealRowIndex(d));
    }
    void SetColour(uint8_t A, uint8_t B)
    {
        if (!HasRows()) return;
        const Integer d = Disp(A);
        G.SetColors(kIdCol, d, kColours[B % kColours.size()]);
        Learn(G.RealRowIndex(d));
    }
    // A control in the row's name cell, owned by the grid so that it goes with it.
    void PlaceControl(uint8_t A)
    {
        if (!HasRows()) return;
        const Integer d = Disp(A);
        if (G.GetCellControls(kIdCol, d) || !IsName(NameAt(d))) return;
        G.SetCellControls(kIdCol, d, new TButton(&G));
        Learn(G.RealRowIndex(d));
    }
    // A shown node's span set, or changed by a delta, never below 0.
    void SetSpan(uint8_t A, uint8_t B, bool ByDelta)
    {
        std::vector<Integer> nodes;
        for (Integer d = m_fixed; d < G.RowCount() - G.FixedFooters(); ++d)
            if (G.IsNode(d)) nodes.push_back(d);
        if (nodes.empty()) return;
        const Integer d = nodes[A % nodes.size()];
        if (ByDelta)
            G.UpdateNodeSpan(d, std::max<Integer>(B % 7 - 3, -G.GetNodeSpan(d)));
        else
            G.SetNodeSpan(d, B % 7);
    }
    // Whether the hidden row at real index H lies in the block of a contracted node shown at or
    // past the displayed row First: the shown row above it, with only hidden rows between.
    bool InCutBlock(Integer H, Integer First)
    {
        bool nodeBetween = NodeAt(H) != nullptr;
        for (Integer r = H - 1; r >= 0; --r) {
            if (G.IsHiddenRow(r)) {
                nodeBetween = nodeBetween || NodeAt(r);
                continue;
            }
            const TCellGraphic* node = NodeAt(r);
            if (G.DisplRowIndex(r) < First || !node || !node->CellBoolean) return false;
            return node->CellIndex > 0 ? H < r + node->CellIndex : !nodeBetween;
        }
        return false;
    }
    // A lower count: the rows it cuts off go, and with them every row hidden past the last row it
    // keeps, however hidden, but the rows a contracted node kept last hides.
    void LowerRowCount(uint8_t A)
    {
        if (G.RowCount() <= m_fixed + 1) return;
        const Integer count = m_fixed + 1 + A % (G.RowCount() - m_fixed - 1);
        const Integer kept = G.RealRowIndex(count - 1), cut = G.RealRowIndex(count);
        std::vector<Integer> past;
        for (Integer i = 0; i < G.FHiddenRows.Count(); ++i) {
            const Integer h = G.FHiddenRows.Items(i).Idx().Value();
            if (h < kept || (h < cut && InCutBlock(h, count - 1))) continue;
            past.push_back(h);
        }
        ExpectRemoved(Range(count, G.RowCount() - count));
        for (const Integer r : past)
            if (IsName(G.GetAllGridCells(kIdCol, r))) m_removed.insert(G.GetAllGridCells(kIdCol, r));
        G.SetRowCount(count);
    }
    void SelectRows(uint8_t A, uint8_t B, uint8_t C)
    {
        if (!HasRows()) return;
        if (G.MouseActions()->DisjunctRowSelect()) {
            G.SetRowSelect(FlagRow(Disp(A)), C & 1);
            return;
        }
        const Integer top = Disp(A), bottom = std::min<Integer>(top + B % 4, G.RowCount() - G.FixedFooters() - 1);
        G.SetSelection({1, top, 2, bottom});
    }

    std::vector<String> ShownNames()
    {
        std::vector<String> names;
        for (Integer d = 0; d < G.RowCount(); ++d) names.push_back(NameAt(d));
        return names;
    }
    std::set<Integer> ShownNamesAsSet()
    {
        std::set<Integer> names;
        for (Integer d = 0; d < G.RowCount(); ++d)
            if (IsName(NameAt(d))) names.insert(StrToInt(NameAt(d).substr(1)));
        return names;
    }

    // The facts of the row at real index R as the grid has them.
    TFacts FactsOf(Integer R)
    {
        TFacts f;
        if (!G.IsHiddenRow(R)) f.Height = G.RowHeights(G.DisplRowIndex(R));
        f.HasCheck = G.GetCheckBoxState(kCheckCol, R, f.Checked);
        if (const TCellProperties* props = G.GetAllGridObject(kIdCol, R)) {
            f.Colour = props->BrushColor();
            f.Control = props->Control;
        }
        return f;
    }
    void Learn(Integer R)
    {
        const String name = G.GetAllGridCells(kIdCol, R);
        if (!IsName(name)) return;
        const TFacts f = FactsOf(R);
        TFacts& known = m_model[name];
        if (!G.IsHiddenRow(R)) known.Height = f.Height;
        known.HasCheck = f.HasCheck;
        known.Checked = f.Checked;
        known.Colour = f.Colour;
        known.Control = f.Control;
    }

    // Rows without a name are new: they get one. Outside grouping, only the rows a step added.
    void NameNewRows(Integer Expected)
    {
        Integer found = 0;
        for (Integer r = m_headerLost ? 0 : m_fixed; r < G.TotalRowCount(); ++r) {
            if (!G.GetAllGridCells(kIdCol, r).empty()) continue;
            ++found;
            const String name = u"#" + IntToStr(m_next++);
            G.SetAllGridCells(kIdCol, r, name);
            if (m_shadow) G.SetAllGridCells(ShadowCol(), r, name);
            m_model[name] = {};
            Learn(r);
            if (G.IsHiddenRow(r)) m_model[name].Height = -1;
        }
        // A removal row by row keeps one empty row in a grid it empties (the base grid's rule),
        // also while other rows are hidden.
        const bool emptiedKeepsOne = m_emptiedKeepsOne && found == Expected + 1 && G.RowCount() <= m_fixed + 1;
        const bool keptAdopted = m_keptEmpty && Expected > 0 && found == Expected + 1;
        if (found != Expected && !emptiedKeepsOne && !keptAdopted) Fail("a step added another number of empty rows than it inserted");
    }

    // Under grouping the rows without a name are headers and summary rows, but for the one empty
    // row a removal row by row keeps in a grid it empties (the base grid's rule): a row of data.
    void NameKeptRow()
    {
        if (!m_emptiedKeepsOne || G.TotalRowCount() == G.NumHiddenRows()) return;
        for (Integer d = G.FixedRows(); d < G.RowCount(); ++d) {
            if (G.IsNode(d) || G.IsSummary(d) || !NameAt(d).empty()) continue;
            const String name = u"#" + IntToStr(m_next++);
            G.SetGridCell(kIdCol, d, name);
            if (m_shadow) G.SetGridCell(ShadowCol(), d, name);
            m_model[name] = {};
            Learn(G.RealRowIndex(d));
        }
    }

    void CheckMapping()
    {
        const Integer total = G.TotalRowCount(), hidden = G.NumHiddenRows();
        const bool keptEmpty = G.RowCount() == 1 && total == hidden;
        if (total != G.RowCount() + hidden && !keptEmpty) Fail("TotalRowCount is not RowCount + NumHiddenRows");
        Integer prev = -1;
        for (Integer d = 0; d < total - hidden; ++d) {
            const Integer r = G.RealRowIndex(d);
            if (r <= prev || r >= total) Fail("real indexes of shown rows not ascending within the grid");
            if (G.DisplRowIndex(r) != d) Fail("DisplRowIndex does not invert RealRowIndex");
            if (G.IsHiddenRow(r)) Fail("a shown row's real index counts as hidden");
            prev = r;
        }
        Integer counted = 0;
        for (Integer r = 0; r < total; ++r) counted += G.IsHiddenRow(r);
        if (counted != hidden) Fail("IsHiddenRow does not count NumHiddenRows rows");
    }

    // No row stays hidden by a node that does not hide it: a row a node's mark keeps hidden lies
    // in the block of a contracted node standing over it (its row above, only hidden rows between,
    // the row within its span; a node of span 0 reaches up to the next node row).
    void CheckNodeMarks()
    {
        for (Integer i = 0; i < G.FHiddenRows.Count(); ++i) {
            const TGridItem& item = G.FHiddenRows.Items(i);
            if (!item.ByNode()) continue;
            const Integer h = item.Idx().Value();
            bool nodeBetween = NodeAt(h) != nullptr, owned = false;
            for (Integer r = h - 1; r >= 0 && !owned; --r) {
                const TCellGraphic* node = NodeAt(r);
                if (node && node->CellBoolean) owned = node->CellIndex > 0 ? h < r + node->CellIndex : !nodeBetween;
                nodeBetween = nodeBetween || node;
                if (!G.IsHiddenRow(r)) break;
            }
            if (!owned) {
                std::fprintf(stderr, "  real row %d hidden by a node\n", int(h));
                Fail("a row stays hidden by a node that does not hide it");
            }
        }
    }

    void CheckNodes()
    {
        for (Integer d = 0; d < G.RowCount(); ++d) {
            if (!G.IsNode(d)) continue;
            if (G.GetNodeSpan(d) < 0) Fail("a node with a negative span");
            // A node of span 0 (up to the next node) raises no row's level, its own neither, and
            // keeps that level when child rows widen it.
            if (G.GetNodeLevel(d) < 0) Fail("a node of a negative level");
        }
    }

    // The control list places a row's control over that row's cell, and hides it with the row.
    void CheckPlaced(Integer R, const TControl& Control)
    {
        if (G.IsHiddenRow(R)) {
            if (Control.Visible()) Fail("the control of a hidden row is shown");
            return;
        }
        const Integer d = G.DisplRowIndex(R);
        if (d < G.TopRow() || d > G.TopRow() + G.VisibleRowCount() || !Control.Visible()) return;
        if (Control.Top() != G.CellRect(kIdCol, d).Top - 1) {
            std::fprintf(stderr, "  control of displayed row %d at top %d, the cell at %d\n", int(d), int(Control.Top()),
                         int(G.CellRect(kIdCol, d).Top - 1));
            Fail("a row's control stands over another row");
        }
    }

    void Check()
    {
        if (G.CellControlCount() > 0) G.CellControlsUpdate(false);
        // A removal that takes every row below the header takes the fixed rows down with the
        // count for good (the base grid's rule): the header is a row of data from then on.
        if (G.RowCount() <= m_fixed && G.NumHiddenRows() == 0) m_headerLost = true;
        for (Integer r = 0; !m_headerLost && r < m_fixed; ++r)
            if (G.IsHiddenRow(r) || G.GetAllGridCells(kIdCol, r) != kCaptions[size_t(r)])
                Fail("a caption row was hidden or changed");
        CheckMapping();
        CheckOrder();
        CheckRowFlags();
        CheckNodes();
        CheckNodeMarks();
        CheckFooter();
        CheckCurrentRow();
        if (m_merged) CheckMerges();
        const bool grouped = G.GroupColumn() > 0;
        std::set<String> seen;
        for (Integer r = 0; r < G.TotalRowCount(); ++r) {
            const String name = G.GetAllGridCells(kIdCol, r);
            if (!IsName(name)) continue;
            if (!seen.insert(name).second) Fail("a row is in the grid twice");
            if (m_shadow && G.GetAllGridCells(ShadowCol(), r) != name) {
                std::fprintf(stderr, "  real row %d: %s, its hidden column '%s'\n", int(r), StringToUtf8(name).c_str(),
                             StringToUtf8(G.GetAllGridCells(ShadowCol(), r)).c_str());
                Fail("a row's hidden column did not go with it");
            }
            const auto known = m_model.find(name);
            if (known == m_model.end()) Fail("a row nobody made");
            if (m_removed.count(name)) {
                std::fprintf(stderr, "  %s should have gone\n", StringToUtf8(name).c_str());
                Fail("a row the step should have removed is still there");
            }
            const TFacts f = FactsOf(r);
            if (m_heightsStay && !G.IsHiddenRow(r)) known->second.Height = f.Height;
            if (known->second.Height < 0 && !G.IsHiddenRow(r)) known->second.Height = f.Height;
            if (!G.IsHiddenRow(r) && f.Height != known->second.Height) Fail("a row lost its height");
            if (f.HasCheck != known->second.HasCheck || (f.HasCheck && f.Checked != known->second.Checked))
                Fail("a row lost its check box");
            // Properties made for a merge or a split take the grid's look for new cells: a row
            // without a colour of the target's own may show that one.
            const bool ownColour = std::count(kColours.begin(), kColours.end(), f.Colour) > 0;
            if (known->second.Colour == clNone && !ownColour) known->second.Colour = f.Colour;
            if (f.Colour != known->second.Colour) Fail("a row lost its colour");
            if (f.Control != known->second.Control) Fail("a row lost its cell control");
            if (f.Control) CheckPlaced(r, *f.Control);
        }
        m_heightsStay = false;
        for (const String& name : m_removed) m_model.erase(name);
        for (const String& name : m_mayGo)
            if (!seen.count(name)) m_model.erase(name);
        m_mayGo.clear();
        if (seen.size() != m_model.size()) Fail("a row the step did not remove is gone");
        if (grouped)
            NameKeptRow();
        else
            NameNewRows(m_newRows);
        m_order = RealOrder();
        m_flagged = FlaggedNames();
    }

    // Where the disjunct row selection keeps the flag of a shown row: at its real row when the
    // selection is persistent.
    Integer FlagRow(Integer Disp) const { return m_persistent ? G.RealRowIndex(Disp) : Disp; }
    // The named rows and whether each is flagged in the disjunct row selection: the shown ones,
    // and with a persistent selection the hidden ones too, which keep their flags.
    std::map<String, bool> FlaggedNames()
    {
        std::map<String, bool> flags;
        if (!G.MouseActions()->DisjunctRowSelect()) return flags;
        if (m_persistent) {
            for (Integer r = 0; r < G.TotalRowCount(); ++r)
                if (IsName(G.GetAllGridCells(kIdCol, r))) flags[G.GetAllGridCells(kIdCol, r)] = G.GetRowSelect(r);
            return flags;
        }
        for (Integer d = 0; d < G.RowCount(); ++d)
            if (IsName(NameAt(d))) flags[NameAt(d)] = G.GetRowSelect(d);
        return flags;
    }
    // A row's flag stays with it while it stays shown (with a persistent selection, shown or
    // hidden), whatever goes or comes around it; a row that comes back or in comes unflagged
    // (with a persistent selection, a row that comes in). Only the steps that select rows change
    // flags.
    void CheckRowFlags()
    {
        const bool selects = m_what == 3 || m_what == 4 || m_what == 38 || m_what == 39 || m_what == 45;
        // A child row put in at a node row takes the node row's texts, not its flag (nor its
        // height): the flag stays with the node row.
        const bool takesTexts = m_what == 23;
        // Sorts and swaps may leave flags where they stood; moved rows take theirs along.
        const bool sortsOrSwaps = (m_what >= 27 && m_what <= 29) || m_what == 32;
        if (selects || takesTexts || m_what == 25 || sortsOrSwaps || m_what < 0) return;
        for (const auto& [name, flagged] : FlaggedNames()) {
            const auto was = m_flagged.find(name);
            const bool expected = was != m_flagged.end() && was->second;
            if (flagged == expected) continue;
            std::fprintf(stderr, "  %s flagged %d, was %d\n", StringToUtf8(name).c_str(), int(flagged), int(expected));
            Fail("a row's selection flag did not stay with it");
        }
    }

    // The named rows in real order, shown and hidden.
    std::vector<String> RealOrder()
    {
        std::vector<String> names;
        for (Integer r = 0; r < G.TotalRowCount(); ++r)
            if (IsName(G.GetAllGridCells(kIdCol, r))) names.push_back(G.GetAllGridCells(kIdCol, r));
        return names;
    }
    // Steps that neither sort nor move rows keep the rows that stay in their order, shown or
    // hidden: hiding, showing, outlines, grouping and removals only take rows out or put them back.
    void CheckOrder()
    {
        // Grouping sorts the shown rows by the grouped column first.
        const bool reorders = m_what == 25 || (m_what >= 27 && m_what <= 32);
        if (reorders || m_what < 0) return;
        const std::vector<String> now = RealOrder();
        const std::set<String> before(m_order.begin(), m_order.end()), after(now.begin(), now.end());
        std::vector<String> was, is;
        for (const String& name : m_order)
            if (after.count(name)) was.push_back(name);
        for (const String& name : now)
            if (before.count(name)) is.push_back(name);
        if (was != is) Fail("the rows that stayed are in another real order");
    }

    TOpsGrid& G;
    std::map<String, TFacts> m_model;
    std::set<String> m_removed;
    Integer m_next = 1;
    Integer m_newRows = 0;
    int m_what = -1;
    bool m_heightsStay = false;
    bool m_emptiedKeepsOne = false;
    bool m_headerLost = false;
    bool m_keptEmpty = false;
    bool m_merged = false;
    bool m_footer = false;  // the grid has a footer row
    Integer m_fixed = 1;  // the caption rows
    bool m_shadow = false;  // a hidden column holds each row's name again
    bool m_persistent = false;  // the disjunct row selection keeps its flags by real row
    std::set<String> m_mayGo;  // rows the step may remove or keep
    std::set<String> m_userHidden;  // rows the user hid that nothing showed since
    std::set<String> m_userRange;  // rows of the step's hiding range hidden already
    std::vector<String> m_order;  // the named rows in real order after the last step
    std::map<String, bool> m_flagged;  // the shown named rows' selection flags after the last step
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    TInput in(data, size);
    const uint8_t settings = in.Next(), rows = in.Next();
    auto grid = std::make_unique<TOpsGrid>(nullptr);
    World().Place(grid.get());
    TRun run(*grid);
    run.Build(settings, rows, in);
    // Once a removal has taken every row below the header, the base grid's count has taken the
    // fixed rows away for good: the run ends there, with the rows it has.
    for (size_t i = 0; i < kMaxSteps && in.More() && !run.HeaderLost(); ++i) run.Step(in);
    run.Finish();
    return 0;
}
