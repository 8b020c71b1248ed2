// The string grid's outline structure: adding and removing nodes, summary rows, and inserting and
// removing rows inside node blocks with the spans of the nodes above kept in step.
//
// A row inserted among hidden rows raises the real index of every hidden row at or after its
// place, so that a contracted node above or below keeps exactly its own rows.
#include "grid/foundation/control_list.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_node.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gw {

namespace {

// The outline levels of the hidden rows of real rows From up to End change by Delta, none going
// below 0: a node's block counts its hidden rows too, and they show at its depth.
void ChangeHiddenRowLevels(const THiddenRows& Hidden, Integer From, Integer End, Integer Delta)
{
    for (Integer i = Hidden.FirstAtOrAfter(RealRow(From)); i < Hidden.Count(); ++i) {
        TGridItem& item = Hidden.Items(i);
        if (item.Idx().Value() >= End) break;
        if (TCellProperties* props = item.Items.Objects(0))
            props->NodeLevel = std::max(props->NodeLevel + Delta, Integer(0));
        else
            item.Items.SetOutlineLevel(std::max(item.Items.OutlineLevel() + Delta, Integer(0)));
    }
}

// A row just inserted at real row NewRow, below the hidden rows from real row From on, goes above
// them: they move down past it, and with a selection kept by real row (Flags and Selected, else
// null) their flags and entries move with them, the new row's empty flag taking From.
void KeepHiddenRowsBelow(THiddenRows& Hidden, std::vector<uint8_t>* Flags, TIntList* Selected, Integer From,
                         Integer NewRow)
{
    Hidden.ShiftRangeDown(RealRow(From), RealRow(NewRow), 1);
    if (!Flags || std::size_t(From) >= Flags->size()) return;
    if (std::size_t(NewRow) < Flags->size())
        std::rotate(Flags->begin() + From, Flags->begin() + NewRow, Flags->begin() + NewRow + 1);
    else
        Flags->insert(Flags->begin() + From, uint8_t{0});
    for (Integer i = 0; i < Selected->Count(); ++i)
        if (const Integer r = Selected->GetInteger(i); r >= From && r < NewRow) Selected->SetInteger(i, r + 1);
}

}  // namespace

void TExtStringGrid::AddNode(Integer ARow, Integer Span)
{
    const Integer d = DisplRowIndex(ARow);
    // A hidden row below every shown one (or a row outside the grid) has no displayed cell to
    // hold a node: there is nothing to make.
    if (d < 0 || d >= RowCount()) return;
    // A contracted node the new one takes the place of shows its rows first, as a node removed
    // does: none stays hidden by a node that is gone.
    // (Alone: under ExpandOne contracting the others would move the row.)
    if (const TCellGraphic* old = NodeGraphic(d); old && old->CellBoolean) {
        const TTemporaryChange<bool> expandOne(m_cellNode->ExpandOne, false);
        ExpandNode(RealRowIndex(d));
    }
    TCellGraphic* node = CreateCellGraphic(0, d);
    node->CellType = ctNode;
    node->CellBoolean = false;
    node->CellIndex = Span;
    node->CellErrFrom = 0;
    node->CellAngle = d;
    node->CellVar = Integer(-1);
    node->CellHAlign = haBeforeText;
    node->CellVAlign = vaCenter;
    DeepenRowNodeLevels(d, BlockDisplayEnd(d, Span));
    if (const Integer real = RealRowIndex(d); Span > 0) ChangeHiddenRowLevels(FHiddenRows, real, real + Span, 1);
    if (FNumNodes == 0) InvalidateCol(0);
    ++FNumNodes;
    if (Col() == 0 && ColCount() > 1) SetCol(1);
}

void TExtStringGrid::RemoveNode(Integer ARow)
{
    ExpandNode(ARow);
    const Integer d = DisplRowIndex(ARow);
    const TCellGraphic* node = NodeGraphic(d);
    if (!node) return;
    for (Integer r = d, end = BlockDisplayEnd(d, node->CellIndex); r < end; ++r)
        if (const Integer level = RowNodeLevel(r); level > 0) SetRowNodeLevel(r, level - 1);
    // Rows the user or a filter hid in the block were raised with it.
    if (const Integer real = RealRowIndex(d); node->CellIndex > 0)
        ChangeHiddenRowLevels(FHiddenRows, real, real + node->CellIndex, -1);
    RemoveCellGraphic(0, d);
    FNumNodes = std::max(FNumNodes - 1, 0);
}

void TExtStringGrid::RemoveAllNodes()
{
    for (Integer r = 0; r < RowCount(); ++r) {
        if (IsNode(r)) RemoveNode(RealRowIndex(r));
    }
    Invalidate();
}

void TExtStringGrid::MarkSummaryRow(Integer ARow) { CreateCellGraphic(0, DisplRowIndex(ARow))->CellType = ctSummary; }

// InsertRows moves the hidden rows at or after the new row's place down with it, once.
void TExtStringGrid::InsertNormalRow(Integer ARow) { InsertRows(DisplRowIndex(ARow), 1, true); }

void TExtStringGrid::RemoveNormalRow(Integer ARow)
{
    RemoveRows(ARow, 1);
    --FMaxRowCount;
}

void TExtStringGrid::GrowNodeForChild(Integer ANode)
{
    // A hidden node's block takes the row in as it stands: the row shows, as the rows a longer
    // span takes into a contracted node's block do (a hidden node cannot expand where it is).
    if (const TGridItem* item = FHiddenRows.Find(RealRow(ANode))) {
        if (TCellGraphic* node = NodeOf(item->Items.Objects(0))) {
            ++node->CellIndex;
            ++node->CellErrFrom;
        }
        return;
    }
    // A contracted node of span 0 reaches the next node row: a span of 1 takes its rows out of its
    // block, and they show rather than stay hidden by a node that no longer reaches them.
    const Integer d = DisplRowIndex(ANode);
    if (TCellGraphic* node = NodeGraphic(d)) {
        ChangeNodeSpan(d, *node, node->CellIndex + 1);
        ++node->CellErrFrom;
    }
    ExpandNode(ANode);
}

void TExtStringGrid::ShrinkNodeForChild(Integer ANode)
{
    TCellGraphic* node = RealRowNode(ANode);
    if (!node || node->CellIndex <= 1) return;
    --node->CellIndex;
    --node->CellErrFrom;
}

Integer TExtStringGrid::GrowNodesForChild(Integer Parent)
{
    if (Parent < 0) return 1;
    GrowNodeForChild(Parent);
    const Integer childLevel = RealRowNodeLevel(Parent);
    for (Integer a = Parent, level = childLevel; level > 1;) {
        a = ParentNodeRow(a);
        if (a < 0) break;
        if (RealRowNodeLevel(a) < level) {
            GrowNodeForChild(a);
            level = RealRowNodeLevel(a);
        }
    }
    return childLevel;
}

void TExtStringGrid::InsertChildRow(Integer ARow, Integer InsertAt)
{
    // The row is followed by its real index: a parent expanded below may show rows above it (a
    // contracted node given a longer span keeps the rows it takes in shown).
    // The parents are followed by real index too, their rows shown or hidden: a hidden node heads
    // its block all the same.
    const Integer real = RealRowIndex(DisplRowIndex(ARow));
    const Integer parent = ChildRowParent(real);
    const Integer childLevel = GrowNodesForChild(parent);
    const Integer d = DisplRowIndex(real);
    const bool takeOver = IsNode(d) && InsertAt == 0;
    // The new row goes directly below the node row, inside its block: a contracted node (nested,
    // so that no span of its own grew; or contracted by a parent's expansion under ExpandOne)
    // shows its rows first, or they would be pushed past its block and stay hidden for good.
    if (takeOver && GetNodeState(d)) {
        const TTemporaryChange<bool> expandOne(m_cellNode->ExpandOne, false);
        ExpandNode(real);
    }
    const Integer at = takeOver ? d + 1 : d + InsertAt;
    const Integer realAt = RealRowIndex(at);
    InsertRows(at, 1, true);
    if (takeOver) {
        // Taking the node row's place, the new row goes directly below it, above the rows hidden
        // there, where the insertion put it below them: its texts would pass those rows and could
        // leave the node's block.
        const Integer below = real + 1;
        if (realAt > below) {
            const bool byReal = m_mouseActions->RowSelectPersistent;
            KeepHiddenRowsBelow(FHiddenRows, byReal ? &m_rowSelectFlags : nullptr, m_selectedRows.get(), below, realAt);
        }
        // The new row takes the node row's contents; column 0 keeps the node.
        for (Integer c = 0; c < TotalColCount(); ++c) {
            SetGridCell(c, at, GetGridCell(c, d));
            SetGridCell(c, d, u"");
            if (c == 0) continue;
            SetGridObject(c, at, GetGridObject(c, d));
            SetGridObject(c, d, nullptr);
        }
        // The controls of those cells go with them, and those of the hidden rows past them move
        // down with their rows: the list names them by real row.
        RemapCellControls([&](Integer& X, Integer& Y) {
            if (Y >= below && Y < realAt)
                ++Y;
            else if (X != 0 && Y == real)
                Y = below;
        });
    }
    if (parent >= 0) SetRowNodeLevel(at, childLevel);
}

void TExtStringGrid::RemoveChildRow(Integer ARow)
{
    // The removal moves the cell controls below the row up, and takes the row's own with it.
    // The parents are expanded alone: with ExpandOne each expansion would contract the other
    // nodes and hide rows, the row itself among them. The row is followed by its real index, as
    // in InsertChildRow: an expanded parent may show rows above it.
    const TTemporaryChange<bool> expandOne(m_cellNode->ExpandOne, false);
    const Integer real = RealRowIndex(DisplRowIndex(ARow));
    Integer parent = ChildRowParent(real);
    // Each parent is expanded before its span shrinks: shrunk first, a contracted one would show
    // its rows up to the new end only, and leave its last row hidden by a node that no longer
    // reaches it. A hidden one, which cannot expand where it is, keeps its rows: the row taken
    // out is a shown one of its block, and the rest stay inside it.
    if (parent >= 0) {
        const Integer firstLevel = RealRowNodeLevel(parent);
        for (;;) {
            if (!FHiddenRows.IsHiddenRow(RealRow(parent))) ExpandNode(parent);
            ShrinkNodeForChild(parent);
            if (RealRowNodeLevel(parent) <= 1) break;
            const Integer above = ParentNodeRow(parent);
            if (above < 0 || RealRowNodeLevel(above) >= firstLevel) break;
            parent = above;
        }
    }
    DeleteRowRange(DisplRowIndex(real), 1);
    --FMaxRowCount;
}

}  // namespace gw
