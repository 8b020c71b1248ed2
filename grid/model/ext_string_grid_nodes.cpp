// The string grid's outline nodes: a node is the cell graphic of column 0 of its row (state,
// span, sub-node count), the rows of its block carry their nesting depth (in the node level of
// column 0's properties where the row has them, else in the store's row), and contracting hides
// the block's rows by their real index.
//
// Rows a node hides are hidden by index, never as a filter level, so taking filters back never
// shows the rows of a contracted node, and expanding one shows only the rows the node hid: those
// a filter or `HideRow` hid stay hidden until the filter goes or the row is shown again. Showing
// a row inside a contracted block leaves it hidden as the node's.
#include "grid/foundation/control_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_node.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/ext_string_grid_node_walk.h"
#include "platform/graphics/bitmap.h"
#include "platform/runtime/scope.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace gw {

namespace {

// The glyph's width and left offset for a node type.
struct TGlyphPlace {
    Integer Width = 0;
    Integer Offset = 0;
};

TGlyphPlace GlyphPlace(const TCellNode& Node)
{
    switch (Node.NodeType()) {
    case cnFlat:
    case cnXP: return {4, 4};
    case cn3D: return {6, 0};
    case cnLeaf: return {8, 2};
    case cnGlyph:
        if (const TBitmap* glyph = Node.ExpandGlyph(); glyph && glyph->Width() > 0) return {glyph->Width() / 2, 2};
        return {0, 0};
    }
    return {};
}

}  // namespace

TCellGraphic* TExtStringGrid::NodeOf(const TCellProperties* Props)
{
    // Outline walks ask this of every row: the kind kept in the properties answers for a row
    // whose record is no node without reading the record, and a node's record is cast by its
    // exact class. A slot whose kind is not kept (an object of another class) takes the cast.
    if (!Props) return nullptr;
    if (const uint8_t kind = Props->GraphicKind(); kind != NoGraphicKind && kind != ctNode) return nullptr;
    TCellGraphic* graphic = CellGraphicOf(Props->GraphicObject());
    return graphic && graphic->CellType == ctNode ? graphic : nullptr;
}

TCellGraphic* TExtStringGrid::NodeGraphic(Integer ARow) const { return ARow < 0 ? nullptr : NodeOf(GetGridObject(0, ARow)); }

Integer TExtStringGrid::RowNodeLevel(Integer ARow) const
{
    if (ARow < 0) return 0;
    const TCellProperties* props = GetGridObject(0, ARow);
    return props ? props->NodeLevel : CellStore().RowOutlineLevel(ARow);
}

void TExtStringGrid::SetRowNodeLevel(Integer ARow, Integer Level)
{
    if (ARow < 0) return;
    if (TCellProperties* props = GetGridObject(0, ARow))
        props->NodeLevel = Level;
    else
        CellStore().SetRowOutlineLevel(ARow, Level);
}

void TExtStringGrid::DeepenRowNodeLevels(Integer From, Integer To)
{
    TGridCellStore& store = CellStore();
    for (Integer r = std::max(From, 0); r < To; ++r) {
        if (TCellProperties* props = GetGridObject(0, r))
            ++props->NodeLevel;
        else
            store.SetRowOutlineLevel(r, store.RowOutlineLevel(r) + 1);
    }
}

Integer TExtStringGrid::BlockDisplayEnd(Integer ARow, Integer Span) const
{
    if (NumHiddenRows() == 0) return std::min(ARow + Span, RowCount());
    // The first shown row at or past the real row the span reaches.
    return std::min(DisplRowIndex(RealRowIndex(ARow) + std::max(Span, 0)), RowCount());
}

Integer TExtStringGrid::NodeBlockEnd(Integer ARow) const
{
    const TCellGraphic* node = NodeGraphic(ARow);
    if (node && node->CellIndex > 0) return std::min(ARow + node->CellIndex, RowCount());
    if (NumHiddenRows() > 0) return std::min(DisplRowIndex(NextNodeRow(RealRowIndex(ARow))), RowCount());
    Integer r = ARow + 1;
    while (r < RowCount() && !NodeGraphic(r)) ++r;
    return r;
}

Integer TExtStringGrid::NextNodeRow(Integer Real) const
{
    const Integer total = TotalRowCount();
    Integer d = DisplRowIndex(Real + 1);
    while (d < RowCount() && !NodeGraphic(d)) ++d;
    const Integer shown = std::min(RealRowIndex(d), total);
    // A hidden node row before the next shown one ends the block there.
    for (Integer i = FHiddenRows.FirstAtOrAfter(RealRow(Real + 1)); i < FHiddenRows.Count(); ++i) {
        const TGridItem& item = FHiddenRows.Items(i);
        if (item.Idx().Value() >= shown) break;
        if (NodeOf(item.Items.Objects(0))) return item.Idx().Value();
    }
    return shown;
}

Integer TExtStringGrid::NodeBlockRealEnd(Integer Real, const TCellGraphic& Node) const
{
    return Node.CellIndex > 0 ? std::min(Real + Node.CellIndex, TotalRowCount()) : NextNodeRow(Real);
}

std::pair<Integer, Integer> TExtStringGrid::WrittenNodeSpan(Integer ARow, Integer LastRow) const
{
    const TCellGraphic& node = *NodeGraphic(ARow);
    const Integer span = node.CellIndex;
    Integer end = 0;
    if (span > 0) {
        end = std::min(BlockDisplayEnd(ARow, span), LastRow + 1);
        if (end - ARow == span) return {span, node.CellErrFrom};
    } else {
        // A span of 0 is read as reaching the next node row written, or past the last row: it
        // stays where its block ends there; one that ends at a hidden node row is counted out.
        end = NodeBlockEnd(ARow);
        if (end > LastRow || NodeGraphic(end)) return {span, node.CellErrFrom};
    }
    // The rows hidden inside the block (a contracted node's, the user's, a filter's) are not
    // written: the span counts the node's row and the block's rows written after it, and the
    // sub-nodes only those among them.
    Integer subNodes = 0;
    for (Integer r = ARow + 1; r < end; ++r)
        if (NodeGraphic(r)) ++subNodes;
    return {std::max(end - ARow, 1), std::min(subNodes, std::max(node.CellErrFrom, 0))};
}

std::vector<TRealRowRange> TExtStringGrid::OutsideHiddenContractedNodes(Integer From, Integer To) const
{
    std::vector<TRealRowRange> ranges;
    if (From > To) return ranges;
    // With a contracted node's marks alone no node row hidden is contracted: a node contracting
    // over a contracted one shown expands it, and nothing else hid a row.
    Integer start = From;
    if (!FHiddenRows.NodeMarksOnly()) {
        for (Integer i = FHiddenRows.FirstAtOrAfter(RealRow(From)); i < FHiddenRows.Count(); ++i) {
            const TGridItem& item = FHiddenRows.Items(i);
            const Integer real = item.Idx().Value();
            if (real > To) break;
            const TCellGraphic* node = real >= start ? NodeOf(item.Items.Objects(0)) : nullptr;
            if (!node || !node->CellBoolean) continue;
            ranges.push_back({RealRow(start), RealRow(real)});
            start = NodeBlockRealEnd(real, *node);
        }
    }
    if (start <= To) ranges.push_back({RealRow(start), RealRow(To)});
    return ranges;
}

bool TExtStringGrid::ExpandHiddenNodes(std::vector<Integer>* WithObjects)
{
    std::vector<TRealRowRange> blocks;
    bool found = false;
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        const TGridItem& item = FHiddenRows.Items(i);
        TCellGraphic* node = NodeOf(item.Items.Objects(0));
        if (!node || !node->CellBoolean) continue;
        node->CellBoolean = false;
        found = true;
        const Integer from = item.Idx().Value() + 1, to = NodeBlockRealEnd(item.Idx().Value(), *node) - 1;
        if (from > to) continue;
        // A block inside the one before is in it already.
        if (!blocks.empty() && from <= blocks.back().To.Value() + 1)
            blocks.back().To = RealRow(std::max(blocks.back().To.Value(), to));
        else
            blocks.push_back({RealRow(from), RealRow(to)});
    }
    if (!blocks.empty()) PutRowsBack(FHiddenRows.UnHideNodeRanges(blocks), WithObjects);
    return found;
}

namespace {

// The outline level a hidden row keeps: its node's, or the level its item was stored with.
Integer HiddenRowLevel(const TGridItem& Item)
{
    const TCellProperties* props = Item.Items.Objects(0);
    return props ? props->NodeLevel : Item.Items.OutlineLevel();
}

}  // namespace

bool TExtStringGrid::HasHiddenContractedNode() const
{
    // With a contracted node's marks alone no hidden row is one (as in ExpandAllAtOnce).
    if (FHiddenRows.NodeMarksOnly()) return false;
    for (Integer i = 0; i < FHiddenRows.Count(); ++i)
        if (const TCellGraphic* node = NodeOf(FHiddenRows.Items(i).Items.Objects(0)); node && node->CellBoolean)
            return true;
    return false;
}

bool TExtStringGrid::IsNode(Integer ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctNode; }

bool TExtStringGrid::IsSummary(Integer ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

bool TExtStringGrid::GetNodeState(Integer ARow)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    return node && node->CellBoolean;
}

Integer TExtStringGrid::GetNodeLevel(Integer ARow) { return NodeGraphic(ARow) ? RowNodeLevel(ARow) : -1; }

Integer TExtStringGrid::GetNodeSpan(Integer ARow)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    return node ? node->CellIndex : -1;
}

Integer TExtStringGrid::GetSubNodeCount(Integer ARow)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    return node ? node->CellErrFrom : 0;
}

void TExtStringGrid::SetNodeState(Integer ARow, bool Value)
{
    const TCellGraphic* node = NodeGraphic(ARow);
    if (!node || node->CellBoolean == Value) return;
    if (Value)
        ContractNode(RealRowIndex(ARow));
    else
        ExpandNode(RealRowIndex(ARow));
}

void TExtStringGrid::SetNodeSpan(Integer ARow, Integer Span)
{
    if (TCellGraphic* node = NodeGraphic(ARow)) ChangeNodeSpan(ARow, *node, Span);
}

void TExtStringGrid::UpdateNodeSpan(Integer ARow, Integer Delta)
{
    if (TCellGraphic* node = NodeGraphic(ARow)) ChangeNodeSpan(ARow, *node, node->CellIndex + Delta);
}

void TExtStringGrid::ChangeNodeSpan(Integer D, TCellGraphic& Node, Integer Span)
{
    if (!Node.CellBoolean) {
        Node.CellIndex = Span;
        return;
    }
    // A contracted node's rows past its new block are no longer its own: they show, or they would
    // stay hidden by a node that does not reach them. The rows a longer span takes in stay as
    // they are, shown, until the node contracts again.
    const Integer last = ContractedBlockLast(D, Node);
    Node.CellIndex = Span;
    const Integer end = NodeBlockRealEnd(RealRowIndex(D), Node);
    if (end > last) return;
    ShowNodeRows(end, last);
    RecalcFooter();
}

void TExtStringGrid::UpdateSubNodeCount(Integer ARow, Integer Delta)
{
    if (TCellGraphic* node = NodeGraphic(ARow)) node->CellErrFrom += Delta;
}

Integer TExtStringGrid::GetNodeSpanType(Integer ARow)
{
    if (IsNode(ARow)) return 0;
    if (ARow < 0 || ARow >= RowCount() - FixedFooters() - 1) return 1;
    // A next row that keeps no level (no properties, no level in the store's row) ends the
    // branch, as one at a lesser level does.
    const bool kept = GetGridObject(0, ARow + 1) || CellStore().RowOutlineLevel(ARow + 1) > 0;
    return kept && RowNodeLevel(ARow + 1) >= RowNodeLevel(ARow) ? 2 : 1;
}

bool TExtStringGrid::HasNodes() const
{
    if (FNumNodes <= 0) return false;
    // Painting asks this for every cell: the row where a node was found last answers at once
    // while it still holds one.
    if (m_nodeRowHint >= 0 && m_nodeRowHint < RowCount() && NodeGraphic(m_nodeRowHint)) return true;
    if (const Integer item = -2 - m_nodeRowHint; item >= 0 && item < FHiddenRows.Count() &&
                                                 NodeOf(FHiddenRows.Items(item).Items.Objects(0)))
        return true;
    if (FindNodeRow()) return true;
    FNumNodes = 0;
    return false;
}

bool TExtStringGrid::FindNodeRow() const
{
    const bool none = VisitNodeRows(std::size_t(std::max(RowCount(), 0)), [](std::size_t I) { return Integer(I); },
                                    [this](Integer R, const TCellGraphic* Node) {
                                        if (Node) m_nodeRowHint = R;
                                        return Node == nullptr;
                                    });
    if (!none) return true;
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        if (NodeOf(FHiddenRows.Items(i).Items.Objects(0))) {
            m_nodeRowHint = -2 - i;
            return true;
        }
    }
    return false;
}

Integer TExtStringGrid::RowNodeIndent(Integer ARow) const
{
    if (ARow < 0 || !HasNodes()) return 0;
    return RowNodeLevel(ARow) * m_cellNode->NodeIndent();
}

Integer TExtStringGrid::GetParentRow(Integer ARow)
{
    if (FNumNodes <= 0) return -1;
    const Integer parent = ChildRowParent(RealRowIndex(ARow));
    // A parent whose row is hidden is no displayed row: a node shown around it is not the row's.
    return parent < 0 || FHiddenRows.IsHiddenRow(RealRow(parent)) ? -1 : DisplRowIndex(parent);
}

Integer TExtStringGrid::ParentNodeRow(Integer Real) const
{
    if (FNumNodes <= 0 || Real < 0 || Real >= TotalRowCount()) return -1;
    // Up the real rows in one pass: a hidden row by its item (hidden: the last item at or above
    // the row walked), a shown one at its displayed index, the real one less the items above it.
    Integer hidden = FHiddenRows.FirstAtOrAfter(RealRow(Real + 1)) - 1;
    const auto rowAt = [&](Integer R) -> std::pair<const TCellGraphic*, Integer> {
        if (hidden >= 0 && FHiddenRows.Items(hidden).Idx().Value() == R) {
            const TGridItem& item = FHiddenRows.Items(hidden--);
            return {NodeOf(item.Items.Objects(0)), HiddenRowLevel(item)};
        }
        const Integer d = R - (hidden + 1);
        return {NodeGraphic(d), RowNodeLevel(d)};
    };
    const auto [self, selfLevel] = rowAt(Real);
    const Integer levelToBeat = self ? selfLevel : std::numeric_limits<Integer>::max();
    for (Integer r = Real - 1; r >= FixedRows(); --r) {
        const auto [node, level] = rowAt(r);
        if (node && level < levelToBeat && Real < r + node->CellIndex) return r;
    }
    return -1;
}

TCellGraphic* TExtStringGrid::RealRowNode(Integer Real) const
{
    if (const TGridItem* item = FHiddenRows.Find(RealRow(Real))) return NodeOf(item->Items.Objects(0));
    return NodeGraphic(DisplRowIndex(Real));
}

Integer TExtStringGrid::RealRowNodeLevel(Integer Real) const
{
    const TGridItem* item = FHiddenRows.Find(RealRow(Real));
    return item ? HiddenRowLevel(*item) : RowNodeLevel(DisplRowIndex(Real));
}

Integer TExtStringGrid::ChildRowParent(Integer Real) const
{
    const Integer parent = ParentNodeRow(Real);
    return parent < 0 && RealRowNode(Real) ? Real : parent;
}

void TExtStringGrid::ExpandNode(Integer ARow)
{
    if (m_cellNode->ExpandOne) {
        // The nodes whose block holds this one stay open: contracted, they would hide it, and the
        // node then shown in its place would be expanded instead. Rows are compared by real
        // index, which the contractions above leave as they are.
        for (Integer r = FixedRows(); r < RowCount(); ++r) {
            const TCellGraphic* other = NodeGraphic(r);
            if (!other || other->CellBoolean) continue;
            const Integer real = RealRowIndex(r);
            if (real != ARow && !(real < ARow && ARow < real + other->CellIndex)) ContractNode(real);
        }
    }
    const Integer d = DisplRowIndex(ARow);
    TCellGraphic* node = NodeGraphic(d);
    if (!node || !node->CellBoolean) return;
    node->CellBoolean = false;
    // The rows up to the next shown one, but none past the block: a row a filter hid just below
    // it is no row of the node's.
    const Integer real = RealRowIndex(d);
    const Integer last = ContractedBlockLast(d, *node);

    const Integer row = Row();
    const Integer topRow = TopRow();
    const bool disjunct = m_mouseActions->DisjunctRowSelect();
    const bool rowSelect = (Options() & goRowSelect) != 0;
    const bool suspend = m_controlList->Count() == 0;
    m_mouseActions->SetDisjunctRowSelect(false);
    if (rowSelect) SetOptions(Options() & ~goRowSelect);
    if (suspend) BeginUpdate();
    {
        const TScopeExit restore([&] {
            if (rowSelect) {
                SetOptions(Options() | goRowSelect);
                if (row < RowCount()) TBaseGrid::SetRow(row);
                SetTopRowEx(std::min(topRow, LastTopRow()));
            }
            m_mouseActions->SetDisjunctRowSelect(disjunct);
            if (suspend) EndUpdate();
        });
        ShowNodeRows(real + 1, last);
    }
    RecalcFooter();
}

Integer TExtStringGrid::ContractedBlockLast(Integer D, const TCellGraphic& Node) const
{
    const Integer real = RealRowIndex(D);
    return Node.CellIndex > 0 ? std::min(RealRowIndex(D + 1), real + Node.CellIndex) - 1 : NodeBlockRealEnd(real, Node) - 1;
}

std::vector<Integer> TExtStringGrid::ContractedNodesAmong(Integer From, Integer To) const
{
    std::vector<Integer> nodes;
    From = std::max(From, 0);
    To = std::min(To, RowCount() - 1);
    if (From > To || !FHiddenRows.NodeMarks()) return nodes;
    // A contracted node hides the rows right below its own: only a shown row above a hidden row
    // a node marked can be one.
    for (const Integer real : FHiddenRows.ShownAboveNodeMarks(RealRow(RealRowIndex(From)), RealRow(RealRowIndex(To)))) {
        const Integer d = DisplRowIndex(real);
        if (const TCellGraphic* node = NodeGraphic(d); node && node->CellBoolean) nodes.push_back(d);
    }
    return nodes;
}

std::vector<Integer> TExtStringGrid::ExpandNodesInPlace(const std::vector<Integer>& Nodes)
{
    // From the lowest up: the rows that come back below a node leave the nodes above in place.
    std::vector<Integer> shown(Nodes.size());
    for (std::size_t i = Nodes.size(); i-- > 0;) {
        const Integer d = Nodes[i];
        TCellGraphic* node = NodeGraphic(d);
        if (!node || !node->CellBoolean) continue;
        node->CellBoolean = false;
        const Integer before = RowCount();
        ShowNodeRows(RealRowIndex(d) + 1, ContractedBlockLast(d, *node));
        shown[i] = RowCount() - before;
    }
    if (!Nodes.empty()) RecalcFooter();
    return shown;
}

void TExtStringGrid::ExpandNodesFrom(Integer First)
{
    // With no row hidden no node hides one, and with no node there is none to ask for (hiding
    // rows by the thousand cuts the count over as many emptied rows). Otherwise each row is
    // asked: a contracted node whose rows a filter hid before it contracted holds no mark of its
    // own among them.
    if (NumHiddenRows() == 0 || !HasNodes()) return;
    std::vector<Integer> nodes;
    for (Integer d = std::max(First, 0); d < RowCount(); ++d)
        if (const TCellGraphic* node = NodeGraphic(d); node && node->CellBoolean) nodes.push_back(d);
    if (nodes.empty()) return;
    // Their blocks go whole: a row the user or a filter hid there as well comes out with the
    // others, or it would stand hidden past the grid's end.
    std::vector<TRealRowRange> blocks;
    for (const Integer d : nodes)
        if (const Integer from = RealRowIndex(d) + 1, to = ContractedBlockLast(d, *NodeGraphic(d)); from <= to)
            blocks.push_back({RealRow(from), RealRow(to)});
    ExpandNodesInPlace(nodes);
    PutRowsBack(FHiddenRows.UnHideRanges(blocks));
}

void TExtStringGrid::ShowRowsHiddenPast(Integer Keep)
{
    if (NumHiddenRows() == 0 || Keep > RowCount()) return;
    // From the row after the last one kept on; a contracted node kept last keeps its block, up to
    // the first row cut off (a node of span 0 reaches past shown rows, an appended one among them):
    // the rows hidden past that one would stand beyond the grid's end.
    Integer cut = RealRowIndex(Keep - 1) + 1;
    if (const TCellGraphic* node = NodeGraphic(Keep - 1); node && node->CellBoolean)
        cut = std::max(cut, std::min(ContractedBlockLast(Keep - 1, *node) + 1, RealRowIndex(Keep)));
    const Integer last = FHiddenRows.Items(FHiddenRows.Count() - 1).Idx().Value();
    if (cut > last) return;
    const TRealRowRange past[] = {{RealRow(cut), RealRow(last)}};
    // Each comes back in its place, past the rows kept, where the count takes it: none is moved
    // up above the footer rows, which go too.
    const TTemporaryChange<Integer> noFooters(FFixedFooters, 0);
    PutRowsBack(FHiddenRows.UnHideRanges(past));
}

std::vector<std::pair<Integer, Integer>> TExtStringGrid::ExpandNodesBeforeRemoval(Integer ARow, Integer ACount)
{
    std::vector<std::pair<Integer, Integer>> runs;
    const std::vector<Integer> nodes = ContractedNodesAmong(ARow, ARow + ACount - 1);
    if (nodes.empty()) return runs;
    const std::vector<Integer> shown = ExpandNodesInPlace(nodes);
    // The rows to remove are the node rows and the rows between, each moved down by the rows
    // that came back above it.
    Integer from = ARow, moved = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        runs.emplace_back(from, nodes[i] + moved - from + 1);
        moved += shown[i];
        from = nodes[i] + moved + 1;
    }
    if (const Integer end = ARow + ACount + moved; from < end) runs.emplace_back(from, end - from);
    std::reverse(runs.begin(), runs.end());
    return runs;
}

void TExtStringGrid::ShowNodeRows(Integer From, Integer To)
{
    if (From > To || !FHiddenRows.IsHiddenRow(RealRow(From))) return;
    PutRowsBack(FHiddenRows.UnHideNodeRanges(OutsideHiddenContractedNodes(From, To)));
}

void TExtStringGrid::ContractNode(Integer ARow)
{
    CloseEditorForLayoutChange();
    const Integer a = DisplRowIndex(ARow);
    TCellGraphic* node = NodeGraphic(a);
    if (!node || node->CellBoolean) return;
    node->CellBoolean = true;
    const Integer b = a + 1;
    // The span counts the block's rows whether shown or not, so the block ends at a real row: a
    // row a filter hid inside it must not take the row after the block in with it.
    const Integer end = NodeBlockRealEnd(RealRowIndex(a), *node);
    const auto inBlock = [&](Integer R) { return R < RowCount() && RealRowIndex(R) < end; };
    // The block starts right below the node's row, at a real row: a row a filter hid there is the
    // node's as well, and stays hidden with the block once the filter goes.
    const Integer first = RealRowIndex(a) + 1;
    // A contracted node inside the block already hides its own rows: it is marked expanded and
    // hidden with the rows above it.
    for (Integer r = b; inBlock(r);) {
        TCellGraphic* inner = NodeGraphic(r);
        if (!inner || !inner->CellBoolean) {
            ++r;
            continue;
        }
        inner->CellBoolean = false;
        // Outlines may overlap: the rows it hid past this block are no node's any more.
        const Integer innerLast = ContractedBlockLast(r, *inner);
        HideNodeRows(first, RealRowIndex(r));
        if (innerLast >= end) ShowNodeRows(end, innerLast);
        r = b;
    }
    if (first < end) HideNodeRows(first, end - 1);
    RecalcFooter();
}

void TExtStringGrid::ExpandAllAtOnce(const std::function<void(Integer, const TCellGraphic*)>* Visit)
{
    // Each row's lookup waits on memory three times (slot, properties, record): the rows a
    // stretch ahead are asked for first, so the walk waits about once per stretch.
    // The rows above the first contracted node have nothing to show: the walks start there.
    const Integer top = FixedRows();
    Integer first = top;
    const auto firstRow = [top](std::size_t I) { return top + Integer(I); };
    const bool none = VisitNodeRows(std::size_t(std::max(RowCount() - top, 0)), firstRow, [&](Integer R, const TCellGraphic* Node) {
        first = R;
        const bool expanded = !Node || !Node->CellBoolean;
        if (expanded && Visit) (*Visit)(R, Node);
        return expanded;
    });
    // A contracted node whose row is hidden is expanded too; with a contracted node's marks alone
    // no hidden row is one, and no item is read.
    const bool hiddenNodes = !FHiddenRows.NodeMarksOnly();
    if (none && !hiddenNodes) return;
    const Integer row = Row();
    const Integer topRow = TopRow();
    const bool disjunct = m_mouseActions->DisjunctRowSelect();
    const bool rowSelect = (Options() & goRowSelect) != 0;
    m_mouseActions->SetDisjunctRowSelect(false);
    if (rowSelect) SetOptions(Options() & ~goRowSelect);
    const TScopeExit restore([&] {
        if (rowSelect) {
            SetOptions(Options() | goRowSelect);
            if (row < RowCount()) TBaseGrid::SetRow(row);
            SetTopRowEx(std::min(topRow, LastTopRow()));
        }
        m_mouseActions->SetDisjunctRowSelect(disjunct);
    });
    // Each contracted node shows the hidden rows up to the next shown row (or its block's end);
    // a contracted node among them is shown by the next round, as the walk would reach it. Only
    // the rows a round brought back can hold such a node: the next round looks at them alone.
    // The rows are walked top down, so their real indexes are followed, not searched for: a
    // node's block ends at or before the next node, so both ends go on from one cursor. Only a
    // row holding objects can be a node.
    // The hidden contracted nodes go after the shown ones, whose rows may bring some back; the
    // rows they bring back take the rounds again.
    std::vector<Integer> rows;
    if (!none) {
        rows.reserve(std::size_t(RowCount() - first));
        for (Integer r = first; r < RowCount(); ++r) rows.push_back(r);
    }
    do {
        while (!rows.empty()) {
            // A range per contracted node at most: room for one per row walked, so that the list
            // is not copied again and again as it grows.
            std::vector<TRealRowRange> ranges;
            ranges.reserve(rows.size());
            THiddenRows::TAscendingCursor at(FHiddenRows), hidden(FHiddenRows);
            VisitNodeRows(rows.size(), [&rows](std::size_t I) { return rows[I]; }, [&](Integer R, TCellGraphic* Node) {
                if (Node && Node->CellBoolean) {
                    Node->CellBoolean = false;
                    const Integer real = at.RealRowIndex(DispRow(R)).Value();
                    // Up to the next shown row, but none past the block (a row a filter hid
                    // there); a node of span 0 up to the next node row, shown or hidden.
                    const Integer last = Node->CellIndex > 0
                        ? std::min(at.RealRowIndex(DispRow(R + 1)).Value(), real + Node->CellIndex) - 1
                        : NextNodeRow(real) - 1;
                    const RealRow from(real + 1), to(last);
                    if (from <= to && hidden.IsHiddenRow(from)) ranges.push_back({from, to});
                }
                if (Visit) (*Visit)(R, Node);
                return true;
            });
            rows.clear();
            PutRowsBack(FHiddenRows.UnHideNodeRanges(ranges), &rows);
        }
    } while (hiddenNodes && ExpandHiddenNodes(&rows));
}

void TExtStringGrid::ExpandAll() { ExpandAllShowing(nullptr); }

bool TExtStringGrid::ExpandAllShowing(const std::function<void(Integer, const TCellGraphic*)>* Visit)
{
    if (!m_cellNode->ExpandOne && m_controlList->Count() == 0) {
        {
            const TUpdateScope update(*this);
            ExpandAllAtOnce(Visit);
        }
        RecalcFooter();
        return true;
    }
    {
        const TUpdateScope update(*this);
        do {
            for (Integer r = FixedRows(); r < RowCount(); ++r) {
                if (TCellGraphic* node = NodeGraphic(r)) {
                    ExpandNode(RealRowIndex(r));
                    node->CellBoolean = false;
                }
            }
        } while (!FHiddenRows.NodeMarksOnly() && ExpandHiddenNodes(nullptr));
    }
    RecalcFooter();
    return false;
}

bool TExtStringGrid::TopNodeBlocks(bool StopAtContracted, std::vector<TCellGraphic*>& Nodes, std::vector<TRealRowRange>& Blocks) const
{
    // Every row is looked up, the rows of a top block for a contracted node only; real indexes
    // are followed top down, not searched for.
    THiddenRows::TAscendingCursor at(FHiddenRows);
    const Integer top = FixedRows(), count = RowCount(), lastReal = TotalRowCount() - 1;
    // The blocks end at real rows: a span counts the rows a filter hid inside the block too.
    Integer blockEnd = 0;
    return VisitNodeRows(std::size_t(std::max(count - top, 0)), [top](std::size_t I) { return top + Integer(I); }, [&](Integer R, TCellGraphic* Node) {
        if (!Node) return true;
        if (StopAtContracted && Node->CellBoolean) return false;
        const Integer real = at.RealRowIndex(DispRow(R)).Value();
        if (real < blockEnd) return true;
        Nodes.push_back(Node);
        // A node of span 0 holds the rows up to the next node row, as contracting it alone hides.
        blockEnd = std::max(NodeBlockRealEnd(real, *Node), real + 1);
        const Integer last = std::min(blockEnd - 1, lastReal);
        if (last > real) Blocks.push_back({RealRow(real + 1), RealRow(last)});
        return true;
    });
}

void TExtStringGrid::ContractAll()
{
    {
        const TUpdateScope update(*this);
        // Every top node contracts, hiding its block's rows, after ExpandAll has shown the rows
        // of the nodes contracted before. Where no node is contracted (a hidden one included)
        // and ExpandAll would not expand each node alone, it would change nothing: one walk
        // finds the blocks and that none is, nothing changing before that is known (ExpandAll's
        // footer update is kept).
        std::vector<TCellGraphic*> nodes;
        std::vector<TRealRowRange> blocks;
        if (m_cellNode->ExpandOne || m_controlList->Count() > 0 || HasHiddenContractedNode() ||
            !TopNodeBlocks(true, nodes, blocks)) {
            nodes.clear();
            blocks.clear();
            ExpandAll();
            TopNodeBlocks(false, nodes, blocks);
        } else {
            RecalcFooter();
        }
        for (TCellGraphic* node : nodes) node->CellBoolean = true;
        HideNodeRanges(blocks);
    }
    RecalcFooter();
}

bool TExtStringGrid::IsOnNodeGlyph(Integer ARow, Integer X)
{
    if (!m_mouseActions->PreciseNodeClick) return true;
    const Integer level = RowNodeLevel(ARow);
    const Integer indent = m_cellNode->NodeIndent();
    const TGlyphPlace glyph = GlyphPlace(*m_cellNode);
    if (BiDiMode() != bdRightToLeft) return glyph.Offset + (level - 1) * indent < X && X < glyph.Width + level * indent;
    // Right to left the glyph stands at column 0's right edge, by the grid's width less the
    // vertical bar's when that takes room: X (from the cell's left) becomes a client x first.
    const HWND h = HandleIfAllocated();
    const Integer bar = h && (GetWindowStyle(h) & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const Integer x = X + CellRect(0, ARow).Left, w = Width();
    return w - 2 - level * indent - glyph.Width <= x + bar && x + bar < w - (level - 1) * indent;
}

}  // namespace gw
