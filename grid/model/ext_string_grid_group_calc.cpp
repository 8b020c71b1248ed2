// The string grid's group calculations: one value per expanded group, written into its header row
// or, with summary rows, into the summary row that follows the group.
#include "grid/model/column_calc.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/group_rows_calc.h"
#include "grid/model/grouping.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <vector>

namespace gw {

namespace {

// The footer calculation a group calculation method stands for; acNONE for the methods that
// leave the footer alone (custom, distinct, standard deviation).
TColumnCalcType FooterCalcOfMethod(Integer Method)
{
    switch (Method) {
    case 1: return acSUM;
    case 2: return acAVG;
    case 3: return acMIN;
    case 4: return acMAX;
    case 5: return acCOUNT;
    default: return acNONE;
    }
}

// The real rows From up to Before a group's calculation reads: the shown ones and those a
// contracted node alone hides. None when no such hidden row is among them: the shown rows are
// the group's, as they are displayed.
std::vector<Integer> GroupCalcRows(const THiddenRows& Hidden, Integer From, Integer Before)
{
    std::vector<Integer> rows;
    bool nodeHidden = false;
    THiddenRows::TAscendingCursor hidden(Hidden);
    for (Integer r = From; r < Before; ++r) {
        if (hidden.IsHiddenRow(RealRow(r))) {
            const TGridItem& item = *Hidden.Find(RealRow(r));
            if (!item.ByNodeAlone()) continue;
            nodeHidden = true;
        }
        rows.push_back(r);
    }
    if (!nodeHidden) rows.clear();
    return rows;
}

}  // namespace

void TExtStringGrid::GroupCalc(Integer ACol, Integer Method)
{
    // The footer rows belong to no group: a group whose span reaches them (a node made before the
    // footer was shown) ends at the last data row, and a footer row is no group's summary row.
    const Integer lastData = RowCount() - FixedFooters() - 1;
    for (Integer r = FixedRows(); r <= lastData;) {
        const TCellGraphic* node = NodeGraphic(r);
        if (!node || node->CellBoolean) {
            ++r;
            continue;
        }
        // The span counts the group's rows as they are, hidden ones too: the group's shown rows
        // end before the row shown after its last one (a filter may have hidden some of them,
        // and the span would reach into the next group). A node of span 0 heads the rows up to
        // the next node, or up to the footer rows.
        const Integer span = node->CellIndex <= 0
            ? std::max(std::min(NodeBlockEnd(r), RowCount() - FixedFooters()) - r, 1)
            : NumHiddenRows() > 0 ? DisplRowIndex(RealRowIndex(r) + node->CellIndex) - r
                                  : node->CellIndex;
        // The row below the group, where summary rows stand; a group with none there (grouped
        // before Summary was set) takes the result in its header, instead of writing it over the
        // next group's header, over a footer row or into a row past the end, which a grown grid
        // would show.
        const Integer below = r + span;
        const bool summary = m_grouping->Summary && below <= lastData && !NodeGraphic(below);
        const Integer target = summary ? below : r;
        // A merged header shows its caption from the merge's base cell: the result for another
        // of its columns goes into that column's own cell, not through the merge over the
        // caption (which ungrouping gives back to the group's rows).
        const bool piece = target == r && !IsBaseCell(ACol, r);
        const auto setFloats = [&](double Value) {
            if (piece)
                SetGridCell(ACol, r, CalcNumberText(GetColumnFloatFormat(ACol, r), Value));
            else
                SetCellEx(ACol, target, CalcNumberText(GetColumnFloatFormat(ACol, target), Value));
        };
        const auto setInts = [&](Integer Value) {
            if (piece)
                SetGridCell(ACol, r, IntToStr(Value));
            else
                SetInts(ACol, target, Value);
        };
        const Integer from = r + 1;
        const Integer to = std::min(r + span - 1, lastData);
        // A contracted sub-group hides rows that are still the group's: they are counted with
        // the shown ones (the rows a filter or the user hid are not, as before).
        if (Method != 6 && NumHiddenRows() > 0) {
            // A node of span 0 ends at the next node row, hidden or not.
            const Integer footerReal = RealRowIndex(lastData + 1);
            const Integer realEnd = node->CellIndex > 0 ? std::min(RealRowIndex(r) + node->CellIndex, footerReal)
                                                        : std::min(NextNodeRow(RealRowIndex(r)), footerReal);
            if (const std::vector<Integer> rows = GroupCalcRows(FHiddenRows, RealRowIndex(r) + 1, realEnd); !rows.empty()) {
                if (Method == 5)
                    setInts(static_cast<Integer>(rows.size()));
                else
                    setFloats(GroupRowsCalc(*this, ACol, Method, rows));
                r += std::max(span, 1);
                continue;
            }
        }
        switch (Method) {
        case 1: setFloats(ColumnSum(ACol, from, to)); break;
        case 2: setFloats(ColumnAvg(ACol, from, to)); break;
        case 3: setFloats(ColumnMin(ACol, from, to)); break;
        case 4: setFloats(ColumnMax(ACol, from, to)); break;
        case 5: setInts(std::max(to - from + 1, 0)); break;
        case 6: {
            double result = 0;
            if (OnGroupCalc) OnGroupCalc(this, ACol, from, to, result);
            setFloats(result);
            break;
        }
        case 7: setFloats(ColumnDistinct(ACol, from, to)); break;
        case 8: setFloats(ColumnStdDev(ACol, from, to)); break;
        default: break;
        }
        // A node with no rows below it has no block to step over.
        r += std::max(span, 1);
    }
    // A visible footer totals the column the same way.
    if (const TColumnCalcType footer = FooterCalcOfMethod(Method); footer != acNONE && FloatingFooter()->Visible())
        FloatingFooter()->SetColumnCalc(ACol, footer);
}

}  // namespace gw
