// The removals, hidings and outline changes of many rows at once against the one row (or one
// node) at a time they stand for: on random grids (hidden rows, nodes, merged cells, check boxes,
// row heights, row selections, a current row anywhere) both leave the same cells, heights, hidden
// rows, nodes, selection and current row, and announce the same changes in the same order.
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/cell_node.h"
#include "grid/model/grouping.h"
#include "grid/model/show_modified.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/ext_string_grid_rows_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace gw::test {
namespace {

// The grid with the removals as they were made before, one DeleteRowRange per row.
class TBulkGrid : public TRowsGrid {
public:
    using TExtStringGrid::DeleteRowSet;
    using TExtStringGrid::FNumNodes;
    using TExtStringGrid::NodeGraphic;
    using TRowsGrid::TRowsGrid;

    void HideSelectedRowsInTurns()
    {
        TUpdateScope<TExtStringGrid> update(*this);
        // The row flags are read, not the selection rectangle: the random grids flag rows only
        // in the disjunct mode.
        if (!MouseActions()->DisjunctRowSelect()) return;
        const bool persistent = MouseActions()->RowSelectPersistent;
        for (Integer r = RowCount() - 1; r >= FixedRows(); --r) {
            if (!GetRowSelect(persistent ? RealRowIndex(r) : r)) continue;
            const Integer real = RealRowIndex(r);
            HideRows(real, real);
        }
    }
    void ExpandAllInTurns()
    {
        {
            TUpdateScope<TExtStringGrid> update(*this);
            // The contracted nodes whose row is hidden expand as well, each showing its rows.
            do {
                for (Integer r = FixedRows(); r < RowCount(); ++r)
                    if (TCellGraphic* node = NodeGraphic(r)) {
                        ExpandNode(RealRowIndex(r));
                        node->CellBoolean = false;
                    }
            } while (ExpandHiddenNodes(nullptr));
        }
        RecalcFooter();
    }
    void ContractAllInTurns()
    {
        {
            TUpdateScope<TExtStringGrid> update(*this);
            ExpandAllInTurns();
            std::vector<std::pair<Integer, Integer>> blocks;
            for (Integer r = FixedRows(); r < RowCount();) {
                TCellGraphic* node = NodeGraphic(r);
                if (!node) {
                    ++r;
                    continue;
                }
                node->CellBoolean = true;
                // A span counts its block's rows whether shown or not: the block ends at a real row.
                // A node of span 0 holds the rows up to the next node row, shown or hidden.
                const Integer real = RealRowIndex(r);
                Integer end = real + std::max(node->CellIndex, 1);
                if (node->CellIndex <= 0)
                    while (end < TotalRowCount() && !NodeOf(RealRowProperties(0, end))) ++end;
                const Integer last = std::min(end - 1, TotalRowCount() - 1);
                if (last > real) blocks.push_back({real + 1, last});
                r = std::max(r + 1, DisplRowIndex(end));
            }
            for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) HideNodeRows(block->first, block->second);
        }
        RecalcFooter();
    }

    void RemoveSelectedRowsInTurns()
    {
        TUpdateScope<TExtStringGrid> update(*this);
        if (MouseActions()->DisjunctRowSelect()) {
            std::vector<Integer> rows;
            const bool persistent = MouseActions()->RowSelectPersistent;
            for (Integer r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r)
                if (GetRowSelect(persistent ? RealRowIndex(r) : r)) rows.push_back(r);
            for (const Integer r : rows) DeleteRowRange(r, 1);
            ClearRowSelect();
            return;
        }
        const TGridRect sel = Selection();
        for (Integer r = sel.Bottom; r >= sel.Top; --r) DeleteRowRange(r, 1);
    }
    void RemoveUnSelectedRowsInTurns()
    {
        TUpdateScope<TExtStringGrid> update(*this);
        const bool persistent = MouseActions()->DisjunctRowSelect() && MouseActions()->RowSelectPersistent;
        for (Integer r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r)
            if (!GetRowSelect(persistent ? RealRowIndex(r) : r)) DeleteRowRange(r, 1);
        if (MouseActions()->RowSelectPersistent)
            SelectRows(FixedRows(), RowCount() - FixedRows());
        else
            ClearRowSelect();
    }
    void RemoveCheckedRowsInTurns(Integer CheckBoxColumn, bool RemoveChecked)
    {
        TUpdateScope<TExtStringGrid> update(*this);
        // The rows are read before any goes: an emptied grid's fixed rows drop with the count.
        std::vector<Integer> rows;
        for (Integer r = RowCount() - FixedFooters() - 1; r >= FixedRows(); --r)
            if (IsChecked(CheckBoxColumn, RealRowIndex(r)) == RemoveChecked) rows.push_back(r);
        for (const Integer r : rows) RemoveRows(r, 1);
    }
    // Grouping and ungrouping as they were made before: every header and summary row inserted or
    // removed on its own.
    void GroupInTurns(Integer ColIndex)
    {
        const Integer c = ColIndex;
        if (c < FixedCols()) return;
        if (FGroupColumn > 0) UnGroupInTurns();
        if (RowCount() <= FixedRows()) return;
        const TGrouping& look = *Grouping();
        BeginUpdate();
        FGrouped = true;
        const TScopeExit done([this] {
            FGrouped = false;
            EndUpdate();
            RelayoutSearchPanel();
        });
        FGroupColumn = c;
        FGroupWidth = ColWidths(DisplColIndex(c));
        KeepGroupColumnFixedTexts(c);
        const Integer headerCol = c == 1 ? 2 : 1;
        FGroupHeaderCol = headerCol;
        if (SortSettings()->AutoSortForGrouping) {
            SortSettings()->Column = c;
            QSort();
        }
        String previous = u"\u00FF\u00FE";
        Integer header = -1;
        Integer r = FixedRows();
        while (r < RowCount() - FixedFooters()) {
            GroupHiddenRowsAbove(c, headerCol, header, r, previous);
            const String value = GetGridCell(c, r);
            if (value != previous || header < 0) {
                if (header >= 0) CloseGroupInTurns(header, r);
                InsertRows(r, 1, true);
                SetGridCell(headerCol, r, value);
                if (!look.MergeHeader) ApplyGroupRowLook(r, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
                header = r;
                ++r;
            }
            if (r < RowCount() - 1) previous = GetGridCell(c, r);
            ++r;
        }
        GroupHiddenRowsAbove(c, headerCol, header, r, previous);
        if (header < 0)
            AddGroupNode(RealRowIndex(FixedRows()), RealRowIndex(r) - RealRowIndex(FixedRows()));
        else
            CloseGroupInTurns(header, r);
        if (look.Summary) {
            InsertRows(r, 1, true);
            MarkSummaryRow(RealRowIndex(r));
            if (!look.MergeSummary) ApplyGroupRowLook(r, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
        }
        RemoveCols(c, 1);
        if (look.MergeHeader || (look.MergeSummary && look.Summary)) MergeGroupRows();
        if (CellNode()->ExpandOne) {
            for (Integer n = FixedRows(); n < RowCount(); ++n)
                if (IsNode(n)) {
                    ExpandNode(RealRowIndex(n));
                    break;
                }
        }
        if (Col() >= ColCount()) SetCol(FixedCols());
        if (FixedRows() < RowCount()) SetRow(FixedRows());
    }
    void CloseGroupInTurns(Integer& HeaderRow, Integer& ARow)
    {
        const TGrouping& look = *Grouping();
        if (HeaderRow > FixedRows() && look.Summary) {
            InsertRows(HeaderRow, 1, true);
            MarkSummaryRow(RealRowIndex(HeaderRow));
            if (!look.MergeSummary)
                ApplyGroupRowLook(HeaderRow, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
            ++HeaderRow;
            ++ARow;
        }
        // A span counts the real rows, hidden ones too.
        AddGroupNode(RealRowIndex(HeaderRow), RealRowIndex(ARow) - RealRowIndex(HeaderRow));
    }
    void UnGroupInTurns()
    {
        if (FGroupColumn <= 0) return;
        SubUnGroupAll();
        const TGrouping& look = *Grouping();
        const bool expandOne = CellNode()->ExpandOne;
        CellNode()->ExpandOne = false;
        FGrouped = true;
        const TScopeExit done([this, expandOne] {
            FGrouped = false;
            CellNode()->ExpandOne = expandOne;
        });
        ExpandAll();
        EndHiddenNodes();
        const Integer c = FGroupColumn;
        InsertCols(c, 1);
        SetColWidths(DisplColIndex(c), FGroupWidth);
        PutGroupColumnFixedTexts(c);
        const Integer headerCol = c == 1 ? 2 : 1;
        std::optional<String> value = String();
        Integer hidden = RealRowIndex(FixedRows() - 1) + 1;
        for (Integer r = FixedRows(); r < RowCount() - FixedFooters();) {
            UnGroupHiddenRowsAbove(c, r, value, hidden);
            const TCellGraphic* node = NodeGraphic(r);
            // A node of the program's, added after grouping, goes; its row stays, as data.
            if (node && !IsGroupHeader(node)) {
                RemoveNode(RealRowIndex(r));
                node = nullptr;
            }
            if (!node) {
                SetGridCell(c, r, value.value_or(String()));
                ++r;
                continue;
            }
            if (look.Summary) {
                if (const Integer s = GroupSummaryRow(r, 1); s >= 0)
                    RemoveGroupRow(s, look.MergeSummary, look.SummaryColor, look.SummaryColorTo);
            }
            value = GetGridCell(headerCol, r);
            RemoveNode(RealRowIndex(r));
            FreeCellObject(0, r);
            RemoveGroupRow(r, look.MergeHeader, look.HeaderColor, look.HeaderColorTo);
        }
        UnGroupHiddenRowsAbove(c, RowCount() - FixedFooters(), value, hidden);
        ClearRowNodeLevels();
        FGroupColumn = -1;
        FGroupHeaderCol = -1;
        Invalidate();
    }

    void RemoveDuplicatesInTurns(Integer ACol, bool DoCase)
    {
        const Integer col = RealColIndex(ACol);
        std::unordered_set<String> kept;
        TUpdateScope<TExtStringGrid> update(*this);
        for (Integer r = FixedRows(); r < RowCount() - FixedFooters();) {
            const String text = DoCase ? GetCellEx(col, r) : AnsiUpperCase(GetCellEx(col, r));
            if (!kept.insert(text).second) {
                DeleteRowRange(r, 1);
                continue;
            }
            ++r;
        }
    }

    // Every row's height as each row's own sizing gave it: a measure made for the row, its lines
    // read through the displayed texts.
    void AutoSizeRowsInTurns(bool DoFixedRows, Integer Padding)
    {
        if (RowCount() == 0) return;
        ExportNotification(esExportStart, -1);
        for (Integer r = DoFixedRows ? 0 : FixedRows(); r < RowCount(); ++r) {
            ExportNotification(esExportNextRow, r);
            if (WordWrap()) {
                AutoSizeRow(r, 0);
                if (Padding != 0) SetRowHeights(r, ClampToLimits(RowHeights(r) + Padding, MinRowHeight, MaxRowHeight));
                continue;
            }
            Integer lines = 1;
            if (Multilinecells)
                for (Integer c = 0; c < ColCount(); ++c)
                    lines = std::max(lines, CountLines(GetCellEx(RealColIndex(c), r), true));
            TBitmap measure;
            TCanvas& canvas = *measure.Canvas();
            canvas.SetFont(r < FixedRows() ? FixedFont() : Font());
            GetCellColor(FixedCols(), r, TGridDrawState(), canvas.Brush(), canvas.Font());
            const Integer h = canvas.TextHeight(u"gh");
            SetRowHeights(r, ClampToLimits(Padding + lines * (h + h / 8), MinRowHeight, MaxRowHeight));
        }
        ExportNotification(esExportDone, -1);
    }

    // Where the hooks and the progress of a run are written, while a test listens.
    std::vector<std::string>* Log = nullptr;
    void Note(const std::string& What)
    {
        if (Log) Log->push_back(What);
    }

protected:
    void ExportNotification(TGridExportState AState, Integer ARow) override
    {
        Note("progress " + std::to_string(Integer(AState)) + " " + std::to_string(ARow));
    }
};

// Everything a removal may change, and what it announced.
struct TGridState {
    std::vector<std::string> Rows;
    std::vector<std::string> Events;
    bool operator==(const TGridState&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TGridState& State)
{
    for (const std::string& row : State.Rows) Out << row << '\n';
    for (const std::string& event : State.Events) Out << event << '\n';
    return Out;
}

struct TShape {
    Integer Rows = 0;
    Integer Footers = 0;
    bool Disjunct = false;
    bool Persistent = false;
    Integer Current = 1;
    Integer Top = 1;
    bool Scrolled = false;
    bool Hide = true;
};

class ExtStringGridBulkRows : public ::testing::Test {
protected:
    // A random grid: texts that repeat (some only by case), heights, check boxes, a merged
    // block, hidden rows, a row selection or a selection rectangle, the current row anywhere.
    void Build(TBulkGrid& G, const TShape& Shape, uint32_t Seed)
    {
        std::mt19937 random(Seed);
        G.SetColCount(4);
        G.SetRowCount(Shape.Rows);
        G.SetFixedRows(1);
        G.SetFixedCols(1);
        const char16_t* words[] = {u"a", u"A", u"b", u"B", u"c", u"", u"d"};
        for (Integer r = 0; r < Shape.Rows; ++r) {
            G.SetGridCell(0, r, IntToStr(r));
            G.SetGridCell(1, r, words[random() % std::size(words)]);
            G.SetGridCell(2, r, IntToStr(Integer(random() % 5)));
            if (random() % 3 == 0) G.SetRowHeights(r, 18 + Integer(random() % 9));
            if (r > 0 && random() % 6 == 0) G.AddCheckBox(3, r, random() % 2 == 0, false);
        }
        if (Shape.Rows > 12 && random() % 2 == 0) G.MergeCells(2, 5 + Integer(random() % 4), 2, 2);
        G.SetFixedFooters(Shape.Footers);
        G.MouseActions()->SetDisjunctRowSelect(Shape.Disjunct);
        G.MouseActions()->RowSelectPersistent = Shape.Persistent;
        // Rows selected down the grid, up it or in no order: the list of selected rows keeps
        // that order, and the removals that keep it must close it up in any of them.
        std::vector<Integer> picked;
        for (Integer r = 1; r < Shape.Rows - Shape.Footers; ++r)
            if (Shape.Disjunct && random() % 2 == 0) picked.push_back(r);
        if (const auto order = random() % 3; order == 1)
            std::reverse(picked.begin(), picked.end());
        else if (order == 2)
            std::shuffle(picked.begin(), picked.end(), random);
        for (const Integer r : picked) G.SetRowSelect(r, true);
        if (!Shape.Disjunct) {
            const Integer top = 1 + Integer(random() % Integer(Shape.Rows / 2));
            G.SetSelection({1, top, 2, top + Integer(random() % 6)});
        }
        for (int i = 0; i < 3 && Shape.Hide; ++i)
            if (random() % 2 == 0) {
                const Integer real = G.RealRowIndex(2 + Integer(random() % Integer(G.RowCount() - 4)));
                G.HideRows(real, real);
            }
        if (Shape.Scrolled) G.SetTopRow(std::min(Shape.Top, G.RowCount() - 1));
        if (Shape.Current < G.RowCount() && !Shape.Disjunct) G.SetRowEx(G.RealRowIndex(Shape.Current));
    }

    void Listen(TBulkGrid& G, std::vector<std::string>& Events) const
    {
        G.Log = &Events;
        // New cell properties take their look from the colour hook, asked with the cell they are
        // made for: every row in a third gets a font colour of its own, so that properties made
        // for another row than the turns made them for show.
        // With ReadsRow the hook also reads the texts of the row it is asked about, every column.
        if (Detailed)
            G.OnGetCellColor = [&Events, &G, reads = ReadsRow](TObject*, Integer ARow, Integer ACol, TGridDrawState,
                                                               TBrush*, TFont* AFont) {
                std::string line = "colour " + std::to_string(ACol) + "," + std::to_string(ARow);
                for (Integer c = 0; reads && c < G.TotalColCount(); ++c) line += "|" + StringToUtf8(G.GetGridCell(c, ARow));
                Events.push_back(line);
                if (ARow % 3 == 0) AFont->SetColor(clNavy);
            };
        G.OnCellsChanged = [&Events](TObject*, const TGridRect& R) {
            Events.push_back("cells " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
                             std::to_string(R.Right) + "," + std::to_string(R.Bottom));
        };
        G.OnRowChanged = [&Events](TObject*, Integer Old, Integer New) {
            Events.push_back("row " + std::to_string(Old) + "->" + std::to_string(New));
        };
    }

    // A cell's properties, its node or summary mark and its merge, for the detailed state.
    static std::string CellDetail(const TBulkGrid& G, Integer ACol, Integer ARow)
    {
        const TCellProperties* props = G.GetGridObject(ACol, ARow);
        if (!props) return {};
        const auto n = [](auto V) { return std::to_string(static_cast<long long>(V)); };
        std::string detail = "{" + n(props->BrushColor()) + " " + n(props->BrushColorTo()) + " " + n(props->FontColor) +
                             " L" + n(props->NodeLevel) + " s" + n(props->CellSpanX) + "," + n(props->CellSpanY) +
                             (props->IsBaseCell ? "" : " in");
        if (const auto* g = dynamic_cast<const TCellGraphic*>(props->GraphicObject())) {
            const Integer* var = std::get_if<Integer>(&g->CellVar);
            detail += " t" + n(g->CellType) + " i" + n(g->CellIndex) + (g->CellBoolean ? " b" : "") + " e" +
                      n(g->CellErrFrom) + " a" + n(g->CellAngle) + " v" + (var ? n(*var) : "-");
        }
        return detail + "}";
    }

    // The grid-wide state the grouping changes: columns, current cell, the node count.
    static std::string GridDetail(TBulkGrid& G)
    {
        std::string detail = "cols " + std::to_string(G.ColCount()) + " col " + std::to_string(G.Col()) + " group " +
                             std::to_string(G.GroupColumn()) + " nodes " + std::to_string(G.FNumNodes) + " max " +
                             std::to_string(G.FMaxRowCount) + " widths";
        for (Integer c = 0; c < G.ColCount(); ++c) detail += " " + std::to_string(G.ColWidths(c));
        return detail;
    }

    TGridState StateOf(TBulkGrid& G, std::vector<std::string> Events) const
    {
        TGridState state{.Events = std::move(Events)};
        const TGridRect sel = G.Selection();
        state.Rows.push_back("count " + std::to_string(G.RowCount()) + " row " + std::to_string(G.Row()) + " top " +
                             std::to_string(G.TopRow()) + " hidden " + std::to_string(G.NumHiddenRows()) + " sel " +
                             std::to_string(sel.Top) + ".." + std::to_string(sel.Bottom));
        // The list of selected rows, in the order it keeps them.
        std::string listed = "selected";
        for (Integer i = 0; i < G.SelectedRowCount(); ++i) listed += " " + std::to_string(G.SelectedRow(i));
        state.Rows.push_back(listed);
        if (Detailed) state.Rows.push_back(GridDetail(G));
        const auto rows = [&] {
            for (Integer r = 0; r < G.RowCount(); ++r) {
                // The outline level a row keeps without properties in column 0 (theirs is in
                // CellDetail): rows of a node block keep it there.
                std::string line = std::to_string(G.RowHeights(r)) + (G.GetRowSelect(r) ? " sel" : "") + " lv" +
                                   std::to_string(G.RowOutlineLevel(r)) + " |";
                if (G.IsNode(r))
                    line += "node " + std::to_string(G.GetNodeSpan(r)) + (G.GetNodeState(r) ? " shut" : " open") +
                            " level " + std::to_string(G.GetNodeLevel(r)) + "|";
                for (Integer c = 0; c < G.TotalColCount(); ++c)
                    line += StringToUtf8(G.GetCellEx(c, r)) + (Detailed ? CellDetail(G, c, r) : "") + "|";
                if (Detailed) line += std::string(G.GetRowModified(r) ? " mod" : "") + (G.GetRowEnabled(r) ? "" : " off");
                bool checked = false;
                if (G.GetCheckBoxState(3, r, checked)) line += checked ? "[x]" : "[ ]";
                state.Rows.push_back(line);
            }
        };
        rows();
        for (Integer i = 0; i < G.FHiddenRows.Count(); ++i)
            state.Rows.push_back("hidden at " + std::to_string(G.FHiddenRows.Items(i).Idx().Value()) + " height " +
                                 std::to_string(G.FHiddenRows.Items(i).Height));
        // The hidden rows come back where their indexes say, with their cells and heights.
        G.UnHideRowsAll();
        state.Rows.push_back("shown again");
        rows();
        return state;
    }

    // The new removal and the one row at a time on two grids built alike.
    void ExpectSame(const TShape& Shape, uint32_t Seed, const std::function<void(TBulkGrid&)>& AtOnce,
                    const std::function<void(TBulkGrid&)>& InTurns, const std::string& What,
                    const std::function<void(TBulkGrid&)>& Prepare = {})
    {
        TBulkGrid bulk{nullptr}, turns{nullptr};
        Build(bulk, Shape, Seed);
        Build(turns, Shape, Seed);
        if (Prepare) {
            Prepare(bulk);
            Prepare(turns);
        }
        std::vector<std::string> bulkEvents, turnEvents;
        Listen(bulk, bulkEvents);
        Listen(turns, turnEvents);
        AtOnce(bulk);
        InTurns(turns);
        bulk.OnCellsChanged = nullptr;
        turns.OnCellsChanged = nullptr;
        bulk.OnRowChanged = nullptr;
        turns.OnRowChanged = nullptr;
        bulk.Log = turns.Log = nullptr;
        bulk.OnGetCellColor = nullptr;
        turns.OnGetCellColor = nullptr;
        const TGridState expected = StateOf(turns, turnEvents);
        EXPECT_EQ(StateOf(bulk, bulkEvents), expected) << What << " seed " << Seed;
        EXPECT_GT(expected.Rows.size(), 2u);
    }

    THarness h;
    // The state with every cell's properties, the row flags and the grid-wide detail, and the
    // colour hook's calls among the events.
    bool Detailed = false;
    bool ReadsRow = false;
};

// Shapes that take the one-step path (current row above what stays, not scrolled) and shapes
// that the turns must still run for (current row at the end, scrolled, footers).
std::vector<TShape> Shapes()
{
    std::vector<TShape> shapes;
    for (int i = 0; i < 16; ++i)
        shapes.push_back({.Rows = 14 + 5 * (i % 5),
                          .Footers = i % 4 == 3 ? 1 : 0,
                          .Disjunct = i % 2 == 0,
                          .Persistent = i % 8 == 4,
                          .Current = i % 3 == 2 ? 40 : 1 + i % 3,
                          .Top = 3,
                          .Scrolled = i % 7 == 6});
    return shapes;
}

TEST_F(ExtStringGridBulkRows, RemovingSelectedRowsLeavesWhatTheTurnsLeave)
{
    uint32_t seed = 100;
    for (const TShape& shape : Shapes())
        ExpectSame(
            shape, ++seed, [](TBulkGrid& G) { G.RemoveSelectedRows(); },
            [](TBulkGrid& G) { G.RemoveSelectedRowsInTurns(); }, "RemoveSelectedRows");
}

TEST_F(ExtStringGridBulkRows, RemovingUnselectedRowsLeavesWhatTheTurnsLeave)
{
    uint32_t seed = 200;
    for (const TShape& shape : Shapes())
        ExpectSame(
            shape, ++seed, [](TBulkGrid& G) { G.RemoveUnSelectedRows(); },
            [](TBulkGrid& G) { G.RemoveUnSelectedRowsInTurns(); }, "RemoveUnSelectedRows");
}

TEST_F(ExtStringGridBulkRows, RemovingDuplicatesLeavesWhatTheTurnsLeave)
{
    uint32_t seed = 300;
    for (const TShape& shape : Shapes()) {
        for (const bool doCase : {false, true}) {
            for (const Integer col : {1, 2}) {
                ExpectSame(
                    shape, ++seed, [&](TBulkGrid& G) { G.RemoveDuplicates(col, doCase); },
                    [&](TBulkGrid& G) { G.RemoveDuplicatesInTurns(col, doCase); },
                    "RemoveDuplicates col " + std::to_string(col) + (doCase ? " case" : ""));
            }
        }
    }
}

TEST_F(ExtStringGridBulkRows, RemovingCheckedRowsLeavesWhatTheTurnsLeave)
{
    uint32_t seed = 400;
    for (const TShape& shape : Shapes()) {
        for (const bool checked : {true, false}) {
            ExpectSame(
                shape, ++seed, [&](TBulkGrid& G) { G.RemoveCheckedRows(3, checked); },
                [&](TBulkGrid& G) { G.RemoveCheckedRowsInTurns(3, checked); },
                std::string("RemoveCheckedRows ") + (checked ? "checked" : "unchecked"));
        }
    }
    // Long grids with a checked box every hundred rows or so: the row flags of the selection close
    // up in long runs between the rows that go.
    const auto fewChecked = [](TBulkGrid& G) {
        Integer seen = 0;
        for (Integer r = G.FixedRows(); r < G.RowCount(); ++r)
            if (G.IsChecked(3, r) && seen++ % 8 != 0) G.SetCheckBoxState(3, r, false);
    };
    for (TShape shape : Shapes()) {
        shape.Rows = 90 + 7 * shape.Rows;
        ExpectSame(
            shape, ++seed, [&](TBulkGrid& G) { G.RemoveCheckedRows(3, true); },
            [&](TBulkGrid& G) { G.RemoveCheckedRowsInTurns(3, true); }, "RemoveCheckedRows, few checked",
            fewChecked);
    }
}

// Removed rows holding properties in several columns (a hidden one among them) give them all
// back and leave the others' in place; a cell with properties in the compared column only on
// the last data row, found after every text before it was read, still sends the duplicates'
// removal down the turns.
TEST_F(ExtStringGridBulkRows, RemovalsOfRowsWithPropertiesLeaveWhatTheTurnsLeave)
{
    Detailed = true;
    struct TRemovalCase {
        const char* Name;
        std::function<void(TBulkGrid&)> AtOnce, InTurns;
    };
    const std::vector<TRemovalCase> removals = {
        {"RemoveSelectedRows", [](TBulkGrid& G) { G.RemoveSelectedRows(); },
         [](TBulkGrid& G) { G.RemoveSelectedRowsInTurns(); }},
        {"RemoveCheckedRows", [](TBulkGrid& G) { G.RemoveCheckedRows(3, true); },
         [](TBulkGrid& G) { G.RemoveCheckedRowsInTurns(3, true); }},
        {"RemoveDuplicates", [](TBulkGrid& G) { G.RemoveDuplicates(1, false); },
         [](TBulkGrid& G) { G.RemoveDuplicatesInTurns(1, false); }},
    };
    const auto everyRow = [](bool HideColumn) {
        return [HideColumn](TBulkGrid& G) {
            for (Integer r = G.FixedRows(); r < G.RowCount(); ++r)
                for (const Integer c : {0, 2, 3}) G.GetCellProperties(c, r)->FontColor = TColor(r * 8 + c);
            if (HideColumn) G.HideColumn(2);
        };
    };
    const auto lastRowOnly = [](TBulkGrid& G) {
        G.GetCellProperties(1, G.RowCount() - G.FixedFooters() - 1)->FontColor = clNavy;
    };
    uint32_t seed = 450;
    for (const TShape& shape : Shapes()) {
        for (const TRemovalCase& removal : removals) {
            for (const bool hide : {false, true})
                ExpectSame(shape, ++seed, removal.AtOnce, removal.InTurns,
                           std::string(removal.Name) + " properties in every row" + (hide ? ", a column hidden" : ""),
                           everyRow(hide));
        }
        ExpectSame(
            shape, ++seed, removals[2].AtOnce, removals[2].InTurns, "RemoveDuplicates properties in the last row",
            lastRowOnly);
    }
}

TEST_F(ExtStringGridBulkRows, HidingSelectedRowsLeavesWhatTheTurnsLeave)
{
    uint32_t seed = 500;
    for (const TShape& shape : Shapes())
        ExpectSame(
            shape, ++seed, [](TBulkGrid& G) { G.HideSelectedRows(); },
            [](TBulkGrid& G) { G.HideSelectedRowsInTurns(); }, "HideSelectedRows");
    // Long grids with few rows selected, listed in any order: long runs of kept row flags close
    // up between the hidden rows, and the list's entries lie far apart among the hidden rows.
    const auto fewSelected = [](Integer Every) {
        return [Every](TBulkGrid& G) {
            Integer seen = 0;
            for (Integer r = G.FixedRows(); r < G.RowCount(); ++r)
                if (G.GetRowSelect(r) && seen++ % Every != 0) G.SetRowSelect(r, false);
        };
    };
    for (TShape shape : Shapes()) {
        shape.Rows = 90 + 7 * shape.Rows;
        for (const Integer every : {5, 40})
            ExpectSame(
                shape, ++seed, [](TBulkGrid& G) { G.HideSelectedRows(); },
                [](TBulkGrid& G) { G.HideSelectedRowsInTurns(); },
                "HideSelectedRows, every " + std::to_string(every) + "th selected row kept selected", fewSelected(every));
    }
}

// With every row hidden the grid keeps one empty row that is none of the user's: the flag its
// place still has from before hides nothing more, and every row comes back once.
TEST_F(ExtStringGridBulkRows, HidingSelectedRowsWithEveryRowHiddenHidesNothingMore)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "flags by real row" : "flags by displayed row");
        TBulkGrid g{nullptr};
        g.SetColCount(2);
        g.SetRowCount(4);
        g.SetFixedRows(0);
        g.MouseActions()->SetDisjunctRowSelect(true);
        g.MouseActions()->RowSelectPersistent = persistent;
        for (Integer r = 0; r < 4; ++r) {
            g.SetGridCell(1, r, IntToStr(r));
            g.SetRowSelect(r, true);
        }
        g.HideSelectedRows();
        ASSERT_EQ(g.NumHiddenRows(), 4);
        g.HideSelectedRows();
        EXPECT_EQ(g.NumHiddenRows(), 4);
        EXPECT_EQ(g.TotalRowCount(), 4);
        EXPECT_EQ(g.RowCount(), 1);
        g.UnHideRowsAll();
        ASSERT_EQ(g.RowCount(), 4);
        for (Integer r = 0; r < 4; ++r) EXPECT_EQ(g.GetGridCell(1, r), IntToStr(r)) << r;
    }
}

// Random outlines: nodes at random rows with random spans (nested ones among them, some spans
// reaching past the grid's end), some contracted one by one (none unless ContractSome), before
// the rows hidden at random.
void AddRandomNodes(TBulkGrid& G, uint32_t Seed, bool ContractSome = true)
{
    std::mt19937 random(Seed);
    std::vector<Integer> nodes;
    for (Integer r = G.FixedRows(); r < G.RowCount() - 1; ++r) {
        if (random() % 4 != 0 || G.IsNode(r)) continue;
        const Integer span = random() % 7 == 0 ? 0 : 2 + Integer(random() % 5);
        G.AddNode(G.RealRowIndex(r), span);
        nodes.push_back(G.RealRowIndex(r));
    }
    for (auto n = nodes.rbegin(); n != nodes.rend() && ContractSome; ++n)
        if (random() % 3 == 0) G.ContractNode(*n);
}

TEST_F(ExtStringGridBulkRows, ContractingAndExpandingAllLeavesWhatTheTurnsLeave)
{
    uint32_t seed = 600;
    for (const TShape& shape : Shapes()) {
        const uint32_t nodes = ++seed;
        const auto prepare = [nodes](TBulkGrid& G) { AddRandomNodes(G, nodes); };
        ExpectSame(
            shape, ++seed, [](TBulkGrid& G) { G.ContractAll(); }, [](TBulkGrid& G) { G.ContractAllInTurns(); },
            "ContractAll", prepare);
        ExpectSame(
            shape, ++seed, [](TBulkGrid& G) { G.ExpandAll(); }, [](TBulkGrid& G) { G.ExpandAllInTurns(); },
            "ExpandAll", prepare);
        // Contracted all, then some expanded again by hand, then all expanded.
        const auto contracted = [nodes](TBulkGrid& G) {
            AddRandomNodes(G, nodes);
            G.ContractAllInTurns();
            for (Integer r = G.FixedRows(); r < G.RowCount(); r += 3)
                if (G.IsNode(r)) G.ExpandNode(G.RealRowIndex(r));
        };
        ExpectSame(
            shape, ++seed, [](TBulkGrid& G) { G.ExpandAll(); }, [](TBulkGrid& G) { G.ExpandAllInTurns(); },
            "ExpandAll after ContractAll", contracted);
        // Contracted nodes hidden by hand with the row above them, then the open nodes contracted
        // around them: expanding shows them again with the outer block's rows, and they open
        // after it.
        const auto hiddenShut = [nodes](TBulkGrid& G) {
            AddRandomNodes(G, nodes);
            for (Integer r = G.RowCount() - 1; r > G.FixedRows(); --r)
                if (G.IsNode(r) && G.GetNodeState(r)) G.HideRows(G.RealRowIndex(r - 1), G.RealRowIndex(r));
            for (Integer r = G.RowCount() - 1; r >= G.FixedRows(); --r)
                if (G.IsNode(r) && !G.GetNodeState(r)) G.ContractNode(G.RealRowIndex(r));
        };
        ExpectSame(
            shape, ++seed, [](TBulkGrid& G) { G.ExpandAll(); }, [](TBulkGrid& G) { G.ExpandAllInTurns(); },
            "ExpandAll with contracted nodes hidden", hiddenShut);
    }
}

// Outlines whose contracted nodes lie where a walk deciding whether any is contracted could
// miss them or stop too late: none at all, one inside another node's block (the outer one
// open), only the last one. The grid's own hidden rows and spans past the end come with them.
enum class TShutNodes { None, Inner, Last };

// Contracts what Shut names in an outline with none contracted; false when there is no such node.
bool ShutNodes(TBulkGrid& G, TShutNodes Shut)
{
    Integer inner = -1, last = -1;
    for (Integer r = G.FixedRows(), blockEnd = r; r < G.RowCount(); ++r) {
        if (!G.IsNode(r)) continue;
        if (r < blockEnd && inner < 0) inner = r;
        blockEnd = std::max(blockEnd, r + G.GetNodeSpan(r));
        last = r;
    }
    const Integer row = Shut == TShutNodes::Inner ? inner : Shut == TShutNodes::Last ? last : G.FixedRows();
    if (row < 0) return false;
    if (Shut != TShutNodes::None) G.ContractNode(G.RealRowIndex(row));
    return true;
}

TEST_F(ExtStringGridBulkRows, ContractingAndExpandingAllFindsContractedNodesAnywhere)
{
    const struct {
        const char* What;
        TShutNodes Shut;
        bool ExpandOne;
    } cases[] = {
        {"none contracted", TShutNodes::None, false},
        {"an inner node contracted", TShutNodes::Inner, false},
        {"the last node contracted", TShutNodes::Last, false},
        {"none contracted, expanded one at a time", TShutNodes::None, true},
        {"an inner node contracted, expanded one at a time", TShutNodes::Inner, true},
    };
    uint32_t seed = 700;
    for (const auto& c : cases) {
        int shut = 0;
        for (const TShape& shape : Shapes()) {
            const uint32_t nodes = ++seed;
            const auto prepare = [&c, &shut, nodes](TBulkGrid& G) {
                G.CellNode()->ExpandOne = c.ExpandOne;
                AddRandomNodes(G, nodes, false);
                shut += ShutNodes(G, c.Shut);
            };
            const std::string what = std::string(c.What) + ": ";
            ExpectSame(
                shape, nodes, [](TBulkGrid& G) { G.ContractAll(); }, [](TBulkGrid& G) { G.ContractAllInTurns(); },
                what + "ContractAll", prepare);
            ExpectSame(
                shape, nodes, [](TBulkGrid& G) { G.ExpandAll(); }, [](TBulkGrid& G) { G.ExpandAllInTurns(); },
                what + "ExpandAll", prepare);
        }
        // Each grid is prepared four times alike: most shapes must have had the node asked for.
        EXPECT_GT(shut, 4 * 8) << c.What;
    }
}

// Random looks for sizing rows: texts of several lines (some in a hidden column), fonts set per
// cell and per row by the colour hook, another font for the fixed rows, height limits, a display
// hook that adds a line to some texts, a group count on a line of its own, word wrap now and
// then. The hooks write what they are asked into the log, so that both runs must ask the same in
// the same order.
void AddLinesAndLooks(TBulkGrid& G, uint32_t Seed)
{
    std::mt19937 random(Seed);
    // Nodes whose group count takes a line of its own: a line more on the node rows only.
    if (random() % 3 == 0) {
        AddRandomNodes(G, Seed);
        G.Grouping()->ShowGroupCount = true;
        G.Grouping()->GroupCountFormat = u"\r(%d)";
    }
    const char16_t* texts[] = {u"one", u"two\rlines", u"a\rb\rc", u"\r", u"x\r\ny", u"lf\nonly", u"4\r3\r2\r1"};
    for (Integer r = 0; r < G.RowCount(); ++r)
        for (Integer c = 0; c < G.ColCount(); ++c)
            if (random() % 3 == 0) G.SetGridCell(c, r, texts[random() % std::size(texts)]);
    G.Multilinecells = random() % 4 != 0;
    G.SetWordWrap(random() % 5 == 0);
    if (random() % 2 == 0) G.FixedFont()->SetSize(14);
    for (int i = 0; i < 3; ++i) G.SetFontSizes(G.FixedCols(), 1 + Integer(random() % Integer(G.RowCount() - 1)), 16);
    if (random() % 3 == 0) G.HideColumn(2);
    G.MinRowHeight = random() % 2 == 0 ? 0 : 21;
    G.MaxRowHeight = random() % 2 == 0 ? 0 : 50;
    const Integer tall = 2 + Integer(random() % 4);
    if (random() % 4 != 0) G.OnGetCellColor = [&G, tall](TObject*, Integer ARow, Integer ACol, TGridDrawState, TBrush*, TFont* AFont) {
        G.Note("colour " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + StringToUtf8(AFont->Name()) +
               " " + std::to_string(AFont->Size()));
        if (ARow % tall == 0) AFont->SetSize(AFont->Size() + 6);
        if (ARow % 7 == 3) AFont->SetName(u"Courier New");
    };
    if (random() % 3 == 0)
        G.OnGetDisplText = [&G](TObject*, Integer ACol, Integer ARow, String& Value) {
            G.Note("text " + std::to_string(ACol) + "," + std::to_string(ARow));
            if (ARow % 5 == 0) Value += u"\rmore";
        };
}

TEST_F(ExtStringGridBulkRows, AutoSizingRowsGivesWhatEachRowsOwnMeasureGives)
{
    uint32_t seed = 700;
    for (const TShape& shape : Shapes()) {
        const uint32_t looks = ++seed;
        const auto prepare = [looks](TBulkGrid& G) { AddLinesAndLooks(G, looks); };
        for (const bool fixedRows : {false, true}) {
            const Integer padding = Integer(seed % 3) * 2;
            ExpectSame(
                shape, ++seed, [&](TBulkGrid& G) { G.AutoSizeRows(fixedRows, padding); },
                [&](TBulkGrid& G) { G.AutoSizeRowsInTurns(fixedRows, padding); },
                "AutoSizeRows" + std::string(fixedRows ? " with the fixed rows" : "") + " padding " +
                    std::to_string(padding),
                prepare);
        }
    }
}

// How a grid is grouped: the column, the look of headers and summaries, and what else the grid
// carries into the grouping.
struct TGroupCase {
    Integer Column = 2;
    bool Summary = false;
    bool MergeHeader = false;
    bool MergeSummary = false;
    bool Colours = false;
    bool ExpandOne = false;
    bool AutoSort = true;
    // Properties (some with a check box) in the grouped column's cells.
    bool CellProps = false;
    // A column hidden before grouping (-1: none).
    Integer HiddenColumn = -1;
    // The colour hook reads the row it is asked about.
    bool ReadsRow = false;
    // The grouped column holds texts too long for a cell's own slot (some with mark-up, some
    // empty), which each header takes over from its group's first row.
    bool LongKeys = false;
    // A display hook shows the grouped column's texts otherwise: the headers still get the texts.
    bool DisplayHook = false;
};

const TGroupCase GroupCases[] = {
    {.Column = 2},
    {.Column = 1, .Summary = true, .Colours = true},
    {.Column = 2, .Summary = true, .MergeHeader = true, .MergeSummary = true, .Colours = true},
    {.Column = 1, .MergeHeader = true, .Colours = true},
    {.Column = 2, .Summary = true, .ExpandOne = true},
    {.Column = 1, .AutoSort = false},
    {.Column = 2, .Summary = true, .MergeSummary = true, .Colours = true, .AutoSort = false},
    // The grouped column's cells leave the rows during the walk: their properties and check boxes
    // go with them, a hidden column beside it keeps its cells, and the first and the last
    // non-fixed column (the one of check boxes) move all or none of the others.
    {.Column = 1, .Colours = true, .CellProps = true, .HiddenColumn = 2, .ReadsRow = true},
    {.Column = 2, .Summary = true, .Colours = true, .CellProps = true, .HiddenColumn = 1, .ReadsRow = true},
    {.Column = 2, .Summary = true, .MergeHeader = true, .AutoSort = false, .CellProps = true, .HiddenColumn = 3},
    {.Column = 3, .Summary = true, .Colours = true, .ReadsRow = true},
    {.Column = 3, .MergeHeader = true, .AutoSort = false, .CellProps = true, .ReadsRow = true},
    {.Column = 1, .Summary = true, .MergeSummary = true, .Colours = true, .AutoSort = false, .ReadsRow = true},
    {.Column = 1, .Summary = true, .AutoSort = false, .CellProps = true, .ReadsRow = true, .LongKeys = true},
    {.Column = 2, .Colours = true, .ReadsRow = true, .LongKeys = true, .DisplayHook = true},
    {.Column = 3, .Summary = true, .MergeHeader = true, .LongKeys = true, .DisplayHook = true},
};

std::string Describe(const TGroupCase& Case)
{
    return "column " + std::to_string(Case.Column) + (Case.Summary ? " summary" : "") +
           (Case.MergeHeader ? " merged headers" : "") + (Case.MergeSummary ? " merged summaries" : "") +
           (Case.Colours ? " colours" : "") + (Case.ExpandOne ? " expand one" : "") + (Case.AutoSort ? "" : " unsorted") +
           (Case.CellProps ? " cell properties" : "") +
           (Case.HiddenColumn >= 0 ? " hidden column " + std::to_string(Case.HiddenColumn) : "") +
           (Case.ReadsRow ? " hook reads the row" : "") + (Case.LongKeys ? " long keys" : "") +
           (Case.DisplayHook ? " display hook" : "");
}

// The look of the case, and modified and disabled rows (each list as long as its last flag).
void ApplyGroupCase(TBulkGrid& G, const TGroupCase& Case, uint32_t Seed)
{
    TGrouping& look = *G.Grouping();
    look.Summary = Case.Summary;
    look.MergeHeader = Case.MergeHeader;
    look.MergeSummary = Case.MergeSummary;
    if (Case.Colours) {
        look.HeaderColor = clRed;
        look.HeaderColorTo = clYellow;
        look.HeaderTextColor = clBlue;
        look.SummaryColor = clGreen;
        look.SummaryColorTo = clAqua;
        look.SummaryTextColor = clMaroon;
    }
    G.CellNode()->ExpandOne = Case.ExpandOne;
    G.SortSettings()->AutoSortForGrouping = Case.AutoSort;
    std::mt19937 random(Seed);
    if (Case.LongKeys) {
        const char16_t* keys[] = {u"first long key", u"<b>marked</b> key", u"", u"a key longer than the others by far",
                                  u"first long key", u"abc"};
        for (Integer r = G.FixedRows(); r < G.RowCount(); ++r)
            G.SetGridCell(Case.Column, r, keys[random() % std::size(keys)]);
    }
    if (Case.DisplayHook)
        G.OnGetDisplText = [Column = Case.Column](TObject*, Integer ACol, Integer ARow, String& Value) {
            if (ACol == Column || ARow % 3 == 0) Value = u"shown " + Value;
        };
    if (Case.CellProps)
        for (Integer r = G.FixedRows(); r < G.RowCount(); ++r) {
            if (random() % 2 == 0) G.GetCellProperties(Case.Column, r)->FontColor = TColor(r * 8 + Case.Column);
            if (Case.Column != 3 && random() % 5 == 0) G.AddCheckBox(Case.Column, r, random() % 2 == 0, false);
        }
    if (Case.HiddenColumn >= 0) G.HideColumn(Case.HiddenColumn);
    if (random() % 2 == 0) {
        G.ShowModified()->Enabled = true;
        for (Integer r = G.FixedRows(); r < G.RowCount() - 2; ++r)
            if (random() % 3 == 0) G.SetRowModified(r, true);
    }
    if (random() % 3 == 0)
        for (Integer r = G.FixedRows(); r < G.RowCount() / 2; ++r)
            if (random() % 4 == 0) G.SetRowEnabled(r, false);
}

// The shapes, half of them without hidden rows.
std::vector<TShape> GroupShapes()
{
    std::vector<TShape> shapes = Shapes();
    for (size_t i = 0; i < shapes.size(); ++i) shapes[i].Hide = i % 2 == 1;
    return shapes;
}

TEST_F(ExtStringGridBulkRows, GroupingLeavesWhatTheTurnsLeave)
{
    Detailed = true;
    uint32_t seed = 700;
    const std::vector<TShape> shapes = GroupShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (const TGroupCase& look : GroupCases) {
            const uint32_t flags = ++seed;
            // Now and then the grid is grouped by the other column first, which Group takes back.
            const bool regroup = i % 5 == 4;
            const auto prepare = [&](TBulkGrid& G) {
                ApplyGroupCase(G, look, flags);
                if (regroup) G.GroupInTurns(look.Column == 1 ? 2 : 1);
            };
            ReadsRow = look.ReadsRow;
            ExpectSame(
                shapes[i], ++seed, [&](TBulkGrid& G) { G.Group(look.Column); },
                [&](TBulkGrid& G) { G.GroupInTurns(look.Column); },
                "Group " + Describe(look) + (regroup ? " regrouped" : ""), prepare);
        }
    }
}

// Grouped by the turns, then: left as it is, every group contracted, some groups contracted, or
// sub-grouped by another column; now and then with the current row moved down and the grid
// scrolled.
TEST_F(ExtStringGridBulkRows, UngroupingLeavesWhatTheTurnsLeave)
{
    Detailed = true;
    uint32_t seed = 800;
    const std::vector<TShape> shapes = GroupShapes();
    const char* modes[] = {"grouped", "contracted", "some contracted", "sub-grouped"};
    for (size_t i = 0; i < shapes.size(); ++i) {
        const size_t mode = i % 4;
        for (const TGroupCase& look : GroupCases) {
            const uint32_t flags = ++seed;
            const TShape& shape = shapes[i];
            const auto prepare = [&](TBulkGrid& G) {
                ApplyGroupCase(G, look, flags);
                G.GroupInTurns(look.Column);
                if (mode == 1) G.ContractAll();
                if (mode == 2)
                    for (Integer r = G.RowCount() - 1; r >= G.FixedRows(); r -= 2)
                        if (G.IsNode(r) && !G.GetNodeState(r)) G.ContractNode(G.RealRowIndex(r));
                if (mode == 3) G.SubGroup(1);
                if (shape.Current > 3 && G.RowCount() > 2) G.SetRowEx(G.RowCount() - 1);
                if (shape.Scrolled) G.SetTopRow(std::min(shape.Top, G.RowCount() - 1));
            };
            ExpectSame(
                shape, ++seed, [](TBulkGrid& G) { G.UnGroup(); }, [](TBulkGrid& G) { G.UnGroupInTurns(); },
                std::string("UnGroup ") + modes[mode] + " " + Describe(look), prepare);
        }
    }
}

// A hidden column keeps its cells in the store beside the shown ones: ungrouping puts the group's
// column back before it or after it in every row, the check boxes of column 3 (objects) moving
// with their cells, whether the rows go in one step or in turns.
TEST_F(ExtStringGridBulkRows, UngroupingMovesTheCellsOfHiddenColumns)
{
    Detailed = true;
    struct THiddenColumnCase {
        Integer Hidden;
        TGroupCase Look;
    };
    const THiddenColumnCase cases[] = {
        {3, {.Column = 2, .Summary = true, .Colours = true}},
        {1, {.Column = 2, .Summary = true, .MergeHeader = true, .MergeSummary = true, .Colours = true}},
        {3, {.Column = 1, .MergeHeader = true, .Colours = true}},
    };
    uint32_t seed = 900;
    for (const TShape& shape : GroupShapes()) {
        for (const THiddenColumnCase& c : cases) {
            const uint32_t flags = ++seed;
            const auto prepare = [&](TBulkGrid& G) {
                ApplyGroupCase(G, c.Look, flags);
                G.HideColumn(c.Hidden);
                G.GroupInTurns(c.Look.Column);
            };
            ExpectSame(
                shape, ++seed, [](TBulkGrid& G) { G.UnGroup(); }, [](TBulkGrid& G) { G.UnGroupInTurns(); },
                "UnGroup, column " + std::to_string(c.Hidden) + " hidden, " + Describe(c.Look), prepare);
        }
    }
}

// Rows the one step cannot take, each made after grouping (every group contracted, or not): a
// header or summary row whose merged cells reach into the row below, a node of negative span,
// the current row where the removals would leave no row. UnGroup must leave them what the
// turns leave, whichever way it goes.
TEST_F(ExtStringGridBulkRows, UngroupingRowsTheOneStepCannotTakeLeavesWhatTheTurnsLeave)
{
    Detailed = true;
    const auto nth = [](TBulkGrid& G, Integer N, bool Summary) {
        for (Integer r = G.FixedRows(); r < G.RowCount(); ++r)
            if ((Summary ? G.IsSummary(r) : G.IsNode(r)) && N-- == 0) return r;
        return Integer(-1);
    };
    // A merged row's cells from column 1 on merged again, two rows high.
    const auto twoRowsHigh = [](TBulkGrid& G, Integer Row) {
        if (Row < 0 || Row + 1 >= G.RowCount()) return;
        G.SplitCells(1, Row);
        G.MergeCells(1, Row, G.ColCount() - 1, 2);
    };
    struct TStepCase {
        const char* What;
        TGroupCase Look;
        std::function<void(TBulkGrid&)> After;
    };
    const TStepCase cases[] = {
        {"a merged header two rows high",
         {.Column = 2, .MergeHeader = true, .Colours = true},
         [&](TBulkGrid& G) { twoRowsHigh(G, nth(G, 1, false)); }},
        {"a merged summary two rows high",
         {.Column = 2, .Summary = true, .MergeSummary = true, .Colours = true},
         [&](TBulkGrid& G) { twoRowsHigh(G, nth(G, 1, true)); }},
        {"a node of negative span",
         {.Column = 1, .Summary = true},
         [&](TBulkGrid& G) { G.SetNodeSpan(nth(G, 1, false), -1); }},
        {"the current row on the last row", {.Column = 2, .Summary = true}, [](TBulkGrid& G) { G.SetRowEx(G.RowCount() - 1); }},
        {"the current row below what stays", {.Column = 1}, [](TBulkGrid& G) { G.SetRowEx(G.RowCount() - 3); }},
    };
    // Contracted before the change or after it (the current row then set among the shown rows).
    const char* orders[] = {"", ", contracted", ", then contracted"};
    uint32_t seed = 950;
    for (const char* order : orders)
        for (const TShape& shape : Shapes())
            for (const TStepCase& c : cases) {
                const uint32_t flags = ++seed;
                const auto prepare = [&](TBulkGrid& G) {
                    ApplyGroupCase(G, c.Look, flags);
                    G.GroupInTurns(c.Look.Column);
                    if (order == orders[1]) G.ContractAll();
                    c.After(G);
                    if (order == orders[2]) G.ContractAll();
                };
                ExpectSame(
                    shape, ++seed, [](TBulkGrid& G) { G.UnGroup(); }, [](TBulkGrid& G) { G.UnGroupInTurns(); },
                    std::string("UnGroup with ") + c.What + order, prepare);
            }
}

// Nodes the program adds to a grouped grid (inside a group, over a group's end, contracted or
// not): ungrouping removes them and keeps their rows as data rows, whether its rows go in one
// step or in turns.
TEST_F(ExtStringGridBulkRows, UngroupingKeepsTheRowsOfTheProgramsNodesAsTheTurnsDo)
{
    Detailed = true;
    struct TNodeCase {
        const char* What;
        TGroupCase Look;
        Integer Span;
        bool Contract;
    };
    const TNodeCase cases[] = {
        {"one row each", {.Column = 2}, 1, false},
        {"two rows each, contracted", {.Column = 1, .Summary = true, .Colours = true}, 2, true},
        {"over the group's end", {.Column = 2, .Summary = true, .MergeHeader = true, .MergeSummary = true}, 4, false},
        {"over the group's end, contracted", {.Column = 1, .MergeHeader = true, .Colours = true}, 5, true},
    };
    uint32_t seed = 1000;
    for (const TShape& shape : Shapes())
        for (const TNodeCase& c : cases) {
            const uint32_t flags = ++seed;
            const auto prepare = [&](TBulkGrid& G) {
                ApplyGroupCase(G, c.Look, flags);
                G.GroupInTurns(c.Look.Column);
                // Every third plain row of a group, from the bottom so that the rows above stay put.
                const Integer last = G.RowCount() - G.FixedFooters() - 1;
                for (Integer r = last; r > G.FixedRows(); --r) {
                    if (r % 3 != 0 || G.IsNode(r) || G.IsSummary(r)) continue;
                    G.AddNode(G.RealRowIndex(r), std::min(c.Span, last + 1 - r));
                    if (c.Contract) G.ContractNode(G.RealRowIndex(r));
                }
            };
            ExpectSame(
                shape, ++seed, [](TBulkGrid& G) { G.UnGroup(); }, [](TBulkGrid& G) { G.UnGroupInTurns(); },
                std::string("UnGroup with nodes of the program's, ") + c.What, prepare);
        }
}

// Rows hidden before grouping take part in it like the shown ones: each stands in the group of
// its own value (a value of its own gets a header of its own), loses the grouped column while
// grouped and gets it back on ungrouping. Seven rows a-g under a caption row, in cities
// X X X Y Y Z Z and kinds p q p p q q p; Group, then the case's step, then UnGroup and every row
// shown again: each row once, in its place, with its own texts and height. Run on Group/UnGroup
// and on the one-row-at-a-time oracle.
// A caption row and data rows of five columns (the first fixed), unsorted for grouping.
void FillGroupingRows(TBulkGrid& G, const std::vector<std::vector<String>>& Rows, bool Summary)
{
    G.SetColCount(5);
    G.SetRowCount(Integer(Rows.size()));
    G.SetFixedRows(1);
    G.SetFixedCols(1);
    G.SortSettings()->AutoSortForGrouping = false;
    G.Grouping()->Summary = Summary;
    for (Integer r = 0; r < G.RowCount(); ++r)
        for (Integer c = 0; c < 5; ++c) G.SetGridCell(c, r, Rows[size_t(r)][size_t(c)]);
}

enum class TAfterGroup { Nothing, Contracted, SubGrouped, ShownWhileGrouped };

struct THiddenGroupCase {
    const char* What;
    std::vector<Integer> Hidden;  // real rows hidden before grouping
    Integer Column = 2;
    bool Summary = false;
    TAfterGroup After = TAfterGroup::Nothing;
};

const THiddenGroupCase HiddenGroupCases[] = {
    {"end of X and start of Z", {3, 6}},
    {"end of X and start of Z, summaries", {3, 6}, 2, true},
    {"end of X and start of Z, contracted", {3, 6}, 2, false, TAfterGroup::Contracted},
    {"end of X and start of Z, summaries, contracted", {3, 6}, 2, true, TAfterGroup::Contracted},
    {"start and middle of the first group", {1, 2}},
    {"end of the last group, summaries", {7}, 2, true},
    {"every row of Y", {4, 5}},
    {"every row of Y, summaries, contracted", {4, 5}, 2, true, TAfterGroup::Contracted},
    {"groups of one row by name, summaries", {3, 6}, 1, true},
    {"groups of one row by name, contracted", {1, 4, 7}, 1, false, TAfterGroup::Contracted},
    {"end of X and start of Z, sub-grouped", {3, 6}, 2, false, TAfterGroup::SubGrouped},
    {"first and last, summaries, sub-grouped", {1, 7}, 2, true, TAfterGroup::SubGrouped},
    {"middle of X and start of Z, shown while grouped", {2, 6}, 2, false, TAfterGroup::ShownWhileGrouped},
};

TEST_F(ExtStringGridBulkRows, RowsHiddenBeforeGroupingComeBackWhole)
{
    const std::vector<std::vector<String>> rows = {
        {u"0", u"name", u"city", u"kind", u"n"}, {u"1", u"a", u"X", u"p", u"10"}, {u"2", u"b", u"X", u"q", u"20"},
        {u"3", u"c", u"X", u"p", u"30"},         {u"4", u"d", u"Y", u"p", u"40"}, {u"5", u"e", u"Y", u"q", u"50"},
        {u"6", u"f", u"Z", u"q", u"60"},         {u"7", u"g", u"Z", u"p", u"70"}};
    const auto height = [](Integer R) { return 20 + R; };
    const auto run = [&](const THiddenGroupCase& Case, bool oracle) {
            TBulkGrid g{nullptr};
            FillGroupingRows(g, rows, Case.Summary);
            for (Integer r = 0; r < g.RowCount(); ++r) g.SetRowHeights(r, height(r));
            for (const Integer r : Case.Hidden) g.HideRow(r);
            // A hidden row's place lies inside the rows, and its cells are the shown rows' columns.
            const auto expectHiddenInPlace = [&](bool Grouped, const char* When) {
                for (Integer i = 0; i < g.FHiddenRows.Count(); ++i) {
                    const TGridItem& item = g.FHiddenRows.Items(i);
                    EXPECT_LT(item.Idx().Value(), g.TotalRowCount()) << When;
                    const std::vector<String>& own = rows[size_t(StrToInt(item.Items.Strings(0)))];
                    const Integer firstData = Grouped && Case.Column == 1 ? 2 : 1;
                    EXPECT_EQ(item.Items.Strings(1), own[size_t(firstData)]) << When << " row " << item.Idx().Value();
                }
            };
            if (oracle)
                g.GroupInTurns(Case.Column);
            else
                g.Group(Case.Column);
            expectHiddenInPlace(true, "grouped");
            // Each hidden row stands in the group of its own value: below a header with it.
            for (Integer i = 0; i < g.FHiddenRows.Count(); ++i) {
                const TGridItem& item = g.FHiddenRows.Items(i);
                Integer header = g.DisplRowIndex(item.Idx().Value()) - 1;
                while (header > 0 && !g.IsNode(header)) --header;
                EXPECT_EQ(g.GetGridCell(1, header), rows[size_t(StrToInt(item.Items.Strings(0)))][size_t(Case.Column)])
                    << "group of row " << item.Idx().Value();
            }
            switch (Case.After) {
            case TAfterGroup::Nothing: break;
            case TAfterGroup::Contracted: g.ContractAll(); break;
            case TAfterGroup::SubGrouped:
                g.SubGroup(2);
                expectHiddenInPlace(true, "sub-grouped");
                g.SubUnGroup(2);
                break;
            case TAfterGroup::ShownWhileGrouped:
                g.UnHideRowsAll();
                for (Integer r = 1; r < g.RowCount(); ++r) {
                    if (g.IsNode(r)) continue;
                    const std::vector<String>& own = rows[size_t(StrToInt(g.GetGridCell(0, r)))];
                    EXPECT_EQ(g.GetGridCell(1, r), own[1]) << "shown row " << r;
                    EXPECT_EQ(g.GetGridCell(3, r), own[4]) << "shown row " << r;
                }
                break;
            }
            if (oracle)
                g.UnGroupInTurns();
            else
                g.UnGroup();
            expectHiddenInPlace(false, "ungrouped");
            g.UnHideRowsAll();
            ASSERT_EQ(g.RowCount(), Integer(rows.size()));
            EXPECT_EQ(g.NumHiddenRows(), 0);
            for (Integer r = 0; r < g.RowCount(); ++r) {
                for (Integer c = 0; c < 5; ++c) EXPECT_EQ(g.GetGridCell(c, r), rows[size_t(r)][size_t(c)]) << r << "," << c;
                EXPECT_EQ(g.RowHeights(r), height(r)) << r;
                EXPECT_FALSE(g.IsNode(r) || g.IsSummary(r)) << r;
            }
    };
    for (const THiddenGroupCase& Case : HiddenGroupCases) {
        for (const bool oracle : {false, true}) {
            SCOPED_TRACE(std::string(Case.What) + (oracle ? " (oracle)" : ""));
            run(Case, oracle);
        }
    }
}

// Sub-grouping by kind inside the city groups and undoing both give every row its own city and
// kind back, whatever was contracted or expanded in between: sub-headers a contraction hides are
// found and taken out, and groups the sub-grouping passed because they were contracted keep their
// own kinds. Five rows a-e in cities X X Y Y Z and kinds p q p p q (the first group ends on q, so
// a passed group's p rows would show a value carried over), optionally with row d hidden before
// grouping. Run on Group/UnGroup and on the one-row-at-a-time oracle.
enum class TGroupStep {
    Group,
    SubGroup,
    SubUnGroup,
    UnGroup,
    ContractAll,
    ExpandAll,
    ExpandOne,
    ContractFirst,
    ExpandLast
};

struct TSubGroupCase {
    const char* What;
    std::vector<TGroupStep> Steps;
    bool Summary = false;
    bool HideD = false;
};

TEST_F(ExtStringGridBulkRows, SubGroupingAndUngroupingGiveEveryRowItsCellsBack)
{
    using S = TGroupStep;
    const std::vector<std::vector<String>> rows = {
        {u"0", u"name", u"city", u"kind", u"n"}, {u"1", u"a", u"X", u"p", u"10"}, {u"2", u"b", u"X", u"q", u"20"},
        {u"3", u"c", u"Y", u"p", u"30"},         {u"4", u"d", u"Y", u"p", u"40"}, {u"5", u"e", u"Z", u"q", u"50"}};
    const TSubGroupCase cases[] = {
        {"all expanded", {S::Group, S::SubGroup, S::SubUnGroup, S::UnGroup}},
        {"all expanded, summaries", {S::Group, S::SubGroup, S::SubUnGroup, S::UnGroup}, true},
        {"contracted after sub-grouping", {S::Group, S::SubGroup, S::ContractAll, S::SubUnGroup, S::UnGroup}},
        {"contracted after sub-grouping, summaries",
         {S::Group, S::SubGroup, S::ContractAll, S::SubUnGroup, S::UnGroup},
         true},
        {"contracted after sub-grouping, hidden row",
         {S::Group, S::SubGroup, S::ContractAll, S::SubUnGroup, S::UnGroup},
         false,
         true},
        {"contracted and expanded again",
         {S::Group, S::SubGroup, S::ContractAll, S::ExpandAll, S::SubUnGroup, S::UnGroup}},
        {"first group contracted after sub-grouping",
         {S::Group, S::SubGroup, S::ContractFirst, S::SubUnGroup, S::UnGroup}},
        {"first group contracted before sub-grouping",
         {S::Group, S::ContractFirst, S::SubGroup, S::SubUnGroup, S::UnGroup}},
        {"first group contracted before sub-grouping, summaries, hidden row",
         {S::Group, S::ContractFirst, S::SubGroup, S::ExpandAll, S::SubUnGroup, S::UnGroup},
         true,
         true},
        {"all contracted before sub-grouping",
         {S::Group, S::ContractAll, S::SubGroup, S::ExpandAll, S::SubUnGroup, S::UnGroup}},
        {"expand one, grouped", {S::ExpandOne, S::Group, S::SubGroup, S::SubUnGroup, S::UnGroup}},
        {"expand one, grouped, summaries, hidden row",
         {S::ExpandOne, S::Group, S::SubGroup, S::SubUnGroup, S::UnGroup},
         true,
         true},
        {"expand one, last group expanded",
         {S::ExpandOne, S::Group, S::ExpandLast, S::SubGroup, S::SubUnGroup, S::UnGroup}},
        {"expand one, contracted after sub-grouping",
         {S::ExpandOne, S::Group, S::SubGroup, S::ContractAll, S::SubUnGroup, S::UnGroup}},
        {"expand one switched on after sub-grouping",
         {S::Group, S::SubGroup, S::ExpandOne, S::ExpandLast, S::SubUnGroup, S::UnGroup}},
        // Ungrouping a grid still sub-grouped undoes the sub-grouping first.
        {"ungrouped while sub-grouped", {S::Group, S::SubGroup, S::UnGroup}},
        {"ungrouped while sub-grouped, summaries, hidden row", {S::Group, S::SubGroup, S::UnGroup}, true, true},
        {"ungrouped while sub-grouped and contracted", {S::Group, S::SubGroup, S::ContractAll, S::UnGroup}},
        {"ungrouped while sub-grouped, expand one",
         {S::ExpandOne, S::Group, S::SubGroup, S::ExpandLast, S::UnGroup},
         true},
    };
    const auto run = [&](const TSubGroupCase& Case, bool Oracle) {
        TBulkGrid g{nullptr};
        FillGroupingRows(g, rows, Case.Summary);
        if (Case.HideD) g.HideRow(4);
        const auto groupRow = [&](bool Last) {
            Integer found = -1;
            for (Integer r = g.FixedRows(); r < g.RowCount() && (Last || found < 0); ++r)
                if (g.GetNodeLevel(r) == 1) found = r;
            return found;
        };
        for (const TGroupStep step : Case.Steps) {
            switch (step) {
            case S::Group: Oracle ? g.GroupInTurns(2) : g.Group(2); break;
            case S::SubGroup: g.SubGroup(2); break;
            case S::SubUnGroup: g.SubUnGroup(2); break;
            case S::UnGroup: Oracle ? g.UnGroupInTurns() : g.UnGroup(); break;
            case S::ContractAll: g.ContractAll(); break;
            case S::ExpandAll: g.ExpandAll(); break;
            case S::ExpandOne: g.CellNode()->ExpandOne = true; break;
            case S::ContractFirst: g.ContractNode(g.RealRowIndex(groupRow(false))); break;
            case S::ExpandLast: g.ExpandNode(g.RealRowIndex(groupRow(true))); break;
            }
        }
        // The walks switch ExpandOne off for their time only.
        EXPECT_EQ(g.CellNode()->ExpandOne, std::count(Case.Steps.begin(), Case.Steps.end(), S::ExpandOne) > 0);
        g.UnHideRowsAll();
        ASSERT_EQ(g.RowCount(), Integer(rows.size()));
        for (Integer r = 0; r < g.RowCount(); ++r) {
            for (Integer c = 0; c < 5; ++c) EXPECT_EQ(g.GetGridCell(c, r), rows[size_t(r)][size_t(c)]) << r << "," << c;
            EXPECT_FALSE(g.IsNode(r) || g.IsSummary(r)) << r;
        }
    };
    for (const TSubGroupCase& Case : cases) {
        for (const bool oracle : {false, true}) {
            SCOPED_TRACE(std::string(Case.What) + (oracle ? " (oracle)" : ""));
            run(Case, oracle);
        }
    }
}

// Hiding and showing move each row's height with it: against a plain list of the rows' heights
// and texts, after hiding every selected row and after showing them all again.
TEST_F(ExtStringGridBulkRows, HiddenAndShownRowsKeepTheirHeights)
{
    TBulkGrid g{nullptr};
    g.SetColCount(2);
    g.SetRowCount(301);
    g.SetFixedRows(1);
    g.MouseActions()->SetDisjunctRowSelect(true);
    std::vector<std::pair<String, Integer>> plain;
    for (Integer r = 0; r < g.RowCount(); ++r) {
        const Integer height = r % 5 == 0 ? g.DefaultRowHeight() : 10 + r % 23;
        g.SetGridCell(1, r, IntToStr(r));
        g.SetRowHeights(r, height);
        plain.push_back({IntToStr(r), height});
    }
    for (Integer r = 1; r < g.RowCount(); ++r)
        if (r % 3 != 0 && r % 7 != 0) g.SetRowSelect(r, true);
    const auto expectRows = [&](const std::vector<std::pair<String, Integer>>& Rows, const char* What) {
        ASSERT_EQ(g.RowCount(), Integer(Rows.size())) << What;
        for (Integer r = 0; r < g.RowCount(); ++r) {
            ASSERT_EQ(g.GetGridCell(1, r), Rows[size_t(r)].first) << What << " row " << r;
            ASSERT_EQ(g.RowHeights(r), Rows[size_t(r)].second) << What << " row " << r;
        }
    };
    g.HideSelectedRows();
    std::vector<std::pair<String, Integer>> shown;
    for (Integer r = 0; r < Integer(plain.size()); ++r)
        if (r == 0 || r % 3 == 0 || r % 7 == 0) shown.push_back(plain[size_t(r)]);
    expectRows(shown, "hidden");
    g.UnHideRows(5, 40);
    g.UnHideRowsAll();
    expectRows(plain, "shown again");
}

// Thousands of groups of two rows, each with its summary row, and back: every header, data and
// summary row in its place with its height, the grouped column back with its values.
TEST_F(ExtStringGridBulkRows, ThousandsOfGroupsComeAndGo)
{
    TBulkGrid g{nullptr};
    g.SetColCount(3);
    g.SetRowCount(3001);
    g.SetFixedRows(1);
    g.SortSettings()->AutoSortForGrouping = false;
    g.Grouping()->Summary = true;
    const auto key = [](Integer R) { return u"g" + IntToStr((R - 1) / 2); };
    for (Integer r = 1; r < g.RowCount(); ++r) {
        g.SetGridCell(1, r, key(r));
        g.SetGridCell(2, r, IntToStr(r));
        g.SetRowHeights(r, 20 + r % 7);
    }
    g.Group(1);
    ASSERT_EQ(g.RowCount(), 1 + 1500 * 4);
    ASSERT_EQ(g.ColCount(), 2);
    for (Integer k = 0; k < 1500; ++k) {
        const Integer header = 1 + 4 * k, first = 2 * k + 1;
        ASSERT_EQ(g.GetNodeSpan(header), 3) << k;
        ASSERT_EQ(g.GetGridCell(1, header), key(first)) << k;
        ASSERT_EQ(g.RowHeights(header), g.DefaultRowHeight()) << k;
        for (Integer d = 0; d < 2; ++d) {
            ASSERT_FALSE(g.IsNode(header + 1 + d)) << k;
            ASSERT_EQ(g.GetGridCell(1, header + 1 + d), IntToStr(first + d)) << k;
            ASSERT_EQ(g.RowHeights(header + 1 + d), 20 + (first + d) % 7) << k;
        }
        ASSERT_TRUE(g.IsSummary(header + 3)) << k;
    }
    g.UnGroup();
    ASSERT_EQ(g.RowCount(), 3001);
    ASSERT_EQ(g.ColCount(), 3);
    for (Integer r = 1; r < g.RowCount(); ++r) {
        ASSERT_EQ(g.GetGridCell(1, r), key(r)) << r;
        ASSERT_EQ(g.GetGridCell(2, r), IntToStr(r)) << r;
        ASSERT_EQ(g.RowHeights(r), 20 + r % 7) << r;
        ASSERT_FALSE(g.IsNode(r) || g.IsSummary(r)) << r;
    }
}

// Every second row of a larger grid selected, then the others removed: the selected ones stay in
// their order and the flags are cleared.
TEST_F(ExtStringGridBulkRows, RemovingEverySecondRowKeepsTheOthersInOrder)
{
    for (const bool selected : {true, false}) {
        TBulkGrid g{nullptr};
        g.SetColCount(10);
        g.SetRowCount(3001);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        for (Integer r = 1; r < g.RowCount(); ++r)
            for (Integer c = 0; c < 10; ++c) g.SetGridCell(c, r, IntToStr(r * 10 + c));
        g.MouseActions()->SetDisjunctRowSelect(true);
        for (Integer r = 1; r < g.RowCount(); r += 2) g.SetRowSelect(r, true);
        if (selected)
            g.RemoveSelectedRows();
        else
            g.RemoveUnSelectedRows();
        ASSERT_EQ(g.RowCount(), 1501);
        for (Integer r = 1; r < g.RowCount(); ++r) {
            const Integer kept = selected ? 2 * r : 2 * r - 1;
            ASSERT_EQ(g.GetGridCell(9, r), IntToStr(kept * 10 + 9)) << r;
            ASSERT_FALSE(g.GetRowSelect(r)) << r;
        }
    }
}

// A row set naming a row twice, or out of order, deletes each row once: the rows below close up
// by the rows named, a hidden row among them stays hidden with its own cells, and the marked
// rows follow, whether the deletion is asked of the string grid or of the base grid it is.
TEST_F(ExtStringGridBulkRows, ARowSetDeletesEachRowItNamesOnce)
{
    const std::vector<Integer> sets[] = {{2, 4}, {2, 2, 4}, {4, 2, 4}};
    for (const bool throughBase : {false, true})
        for (const std::vector<Integer>& set : sets) {
            SCOPED_TRACE(std::to_string(set.size()) + " entries" + (throughBase ? ", through the base grid" : ""));
            TBulkGrid g{nullptr};
            g.SetColCount(2);
            g.SetRowCount(9);
            g.SetFixedCols(0);
            for (Integer r = 0; r < g.RowCount(); ++r) g.SetGridCell(0, r, IntToStr(r));
            g.MouseActions()->SetDisjunctRowSelect(true);
            g.SetRowSelect(6, true);
            g.HideRow(7);  // real row 7: shown rows 0 .. 6 and 8 as 0 .. 7
            if (throughBase)
                static_cast<TBaseGrid&>(g).DeleteRowSet(set);
            else
                g.DeleteRowSet(set);
            const auto column = [&g] {
                std::string s;
                for (Integer r = 0; r < g.RowCount(); ++r) s += (r ? " " : "") + StringToUtf8(g.GetCellEx(0, r));
                return s;
            };
            EXPECT_EQ(column(), "0 1 3 5 6 8");
            std::vector<Integer> marked;
            for (Integer r = 0; r < g.RowCount(); ++r)
                if (g.GetRowSelect(r)) marked.push_back(r);
            EXPECT_EQ(marked, std::vector<Integer>{4}) << "row 6 is marked where it went";
            g.UnHideRowsAll();
            EXPECT_EQ(column(), "0 1 3 5 6 7 8") << "the hidden row comes back between its neighbours";
        }
}

// Selecting every row one after another, and then clearing every second one, keeps the list of
// selected rows in the order they were selected, without repeats.
TEST_F(ExtStringGridBulkRows, SelectingEveryRowKeepsTheSelectedRowsInOrder)
{
    TBulkGrid g{nullptr};
    g.SetColCount(2);
    g.SetRowCount(20001);
    g.SetFixedRows(1);
    g.MouseActions()->SetDisjunctRowSelect(true);
    for (Integer r = g.RowCount() - 1; r >= 0; --r) g.SetRowSelect(r, true);
    g.SetRowSelect(7, true);
    g.SetRowSelect(8, false);
    g.SetRowSelect(8, false);
    ASSERT_EQ(g.SelectedRowCount(), 19999) << "the fixed row is flagged but not listed";
    EXPECT_EQ(g.SelectedRow(0), 20000);
    EXPECT_EQ(g.SelectedRow(19998), 1);
    for (Integer r = 2; r < g.RowCount(); r += 2) g.SetRowSelect(r, false);
    ASSERT_EQ(g.SelectedRowCount(), 10000);
    for (Integer i = 0; i < 10000; ++i) ASSERT_EQ(g.SelectedRow(i), 19999 - 2 * i) << i;
    EXPECT_TRUE(g.GetRowSelect(0));
    EXPECT_FALSE(g.GetRowSelect(8));
}

// Rows selected and cleared in a random order, some changes refused by OnRowDisjunctSelect, rows
// inserted and removed in between: the flags and the list of selected rows stay those of a plain
// list of flags, and the hooks are asked as often, in the same order.
TEST_F(ExtStringGridBulkRows, RowFlagsFollowSelectionsInsertionsAndRemovals)
{
    std::mt19937 random(4747);
    TBulkGrid g{nullptr};
    g.SetColCount(2);
    g.SetRowCount(80);
    g.SetFixedRows(1);
    g.MouseActions()->SetDisjunctRowSelect(true);
    std::vector<char> flags(80);
    std::vector<Integer> listed;
    std::vector<std::string> asked, expectedAsked;
    g.OnRowDisjunctSelect = [&](TObject*, Integer ARow, bool AState, bool& Allow) {
        asked.push_back(std::to_string(ARow) + (AState ? "+" : "-"));
        Allow = ARow % 7 != 3;
    };
    for (int step = 0; step < 3000; ++step) {
        const Integer r = Integer(random() % Integer(flags.size()));
        switch (random() % 10) {
        case 0:
            g.InsertRows(r, 2, true);
            flags.insert(flags.begin() + r, 2, 0);
            for (Integer& l : listed)
                if (l >= r) l += 2;
            break;
        case 1:
            if (flags.size() < 10) break;
            g.RemoveRows(std::max(r, 1), 1);
            flags.erase(flags.begin() + std::max(r, 1));
            std::erase(listed, std::max(r, 1));
            for (Integer& l : listed)
                if (l > std::max(r, 1)) --l;
            break;
        default: {
            const bool value = random() % 3 != 0;
            g.SetRowSelect(r, value);
            const bool was = flags[size_t(r)] != 0;
            if (was != value) expectedAsked.push_back(std::to_string(r) + (value ? "+" : "-"));
            if (was != value && r % 7 == 3) break;
            flags[size_t(r)] = value;
            // A flag that came from the fixed row (rows were inserted above it) was never listed.
            const auto entry = std::find(listed.begin(), listed.end(), r);
            if (value && r >= 1 && entry == listed.end()) listed.push_back(r);
            if (!value && entry != listed.end()) listed.erase(entry);
        }
        }
        ASSERT_EQ(g.RowCount(), Integer(flags.size())) << step;
        for (Integer row = 0; row < g.RowCount(); ++row) ASSERT_EQ(g.GetRowSelect(row), flags[size_t(row)] != 0) << step << " row " << row;
        ASSERT_EQ(g.SelectedRowCount(), Integer(listed.size())) << step;
        for (Integer i = 0; i < Integer(listed.size()); ++i) ASSERT_EQ(g.SelectedRow(i), listed[size_t(i)]) << step << " entry " << i;
    }
    EXPECT_EQ(asked, expectedAsked);
}

// Large enough for the one step to matter, the result checked by what must survive: the first
// of each text, in order, with its height.
TEST_F(ExtStringGridBulkRows, ThousandsOfDuplicatesGoInOneStep)
{
    TBulkGrid g{nullptr};
    g.SetColCount(2);
    g.SetRowCount(20001);
    g.SetFixedRows(1);
    for (Integer r = 1; r < g.RowCount(); ++r) {
        g.SetGridCell(1, r, IntToStr((r * 7919) % 500));
        g.SetRowHeights(r, 20 + (r * 7919) % 500 % 7);
    }
    std::vector<std::string> events;
    Listen(g, events);
    g.RemoveDuplicates(1, true);
    ASSERT_EQ(g.RowCount(), 501);
    std::unordered_set<String> seen;
    for (Integer r = 1; r < g.RowCount(); ++r) {
        const String text = g.GetGridCell(1, r);
        EXPECT_TRUE(seen.insert(text).second) << r;
        EXPECT_EQ(g.RowHeights(r), 20 + StrToInt(text) % 7) << r;
    }
    EXPECT_EQ(events.size(), 19500u) << "one announcement per row removed";
}

}  // namespace
}  // namespace gw::test
