// The string grid's sorts: the comparison of two rows, the plain, indexed and group sorts, the
// unsort, and the frame every sort runs in (column 0 kept, current and top row, update block).
//
// A sort finds the new order of its rows first, as a permutation of row indexes (a stable merge
// sort that stays in bounds whatever the comparison answers), and then moves each row once along
// the permutation's cycles through SortSwapRows, which keeps heights, flags, SortRow and the sort
// cross-reference in step. Rows are exchanged whole in the cell store, hidden columns included.
// Where the key column's format lets one value or text per row decide, the merge sort moves
// records carrying that key beside the row index, and only ties read the grid again.
#include "grid/foundation/control_list.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "grid/model/row_compare.h"
#include "grid/model/row_compare_columns.h"
#include "grid/model/row_sort.h"
#include "grid/model/show_modified.h"
#include "grid/model/sort_key_rows.h"
#include "grid/model/sort_settings.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gw {

namespace {

bool IsCheckBoxType(TCellType Type)
{
    return Type == ctCheckBox || Type == ctDataCheckBox || Type == ctVirtCheckBox || Type == ctRowCheckBox;
}

}  // namespace

// What the comparison of one column of two rows asks the grid beyond the texts.
class TGridCellCompare final : public TCellCompareGrid {
public:
    TGridCellCompare(TExtStringGrid& AGrid, Integer ACol, Integer ARow1, Integer ARow2)
        : m_grid(AGrid), m_col(ACol), m_row1(ARow1), m_row2(ARow2)
    {
    }
    bool IsCheckBoxCell() const override { return IsCheckBoxType(TypeOf(m_row1)); }
    std::pair<bool, bool> CheckStates() const override { return {Checked(m_row1), Checked(m_row2)}; }
    std::pair<Integer, Integer> PictureKeys() const override { return {PictureKey(m_row1), PictureKey(m_row2)}; }
    Integer CustomCompare(StringView A, StringView B) const override
    {
        Integer res = 0;
        if (m_grid.OnCustomCompare) m_grid.OnCustomCompare(&m_grid, String(A), String(B), res);
        return res;
    }
    Integer RawCompare() const override
    {
        Integer res = 0;
        if (m_grid.OnRawCompare) m_grid.OnRawCompare(&m_grid, m_col, m_row1, m_row2, res);
        return res;
    }
    void StripMarkup(String& A, String& B) const override
    {
        A = m_grid.GetStrippedCell(m_col, m_row1);
        B = m_grid.GetStrippedCell(m_col, m_row2);
    }

private:
    TCellType TypeOf(Integer ARow) const { return m_grid.GetCellType(m_col, ARow); }
    // The rows compared are displayed ones; a check box's state is asked for by real row, so that
    // with rows hidden above no shown row takes another row's box.
    bool Checked(Integer ARow) const
    {
        bool state = false;
        return IsCheckBoxType(TypeOf(ARow)) && m_grid.GetCheckBoxState(m_col, m_grid.RealRowIndex(ARow), state) &&
            state;
    }
    // Image-list cells by their index; other pictures by a key that only tells them apart.
    Integer PictureKey(Integer ARow) const
    {
        const TCellType type = TypeOf(ARow);
        if (type == ctImageList) return m_grid.GetImageIdx(m_col, ARow);
        if (type == ctBitmap || type == ctIcon) return ARow;
        return -1;
    }

    TExtStringGrid& m_grid;
    Integer m_col;
    Integer m_row1;
    Integer m_row2;
};

namespace {

// The texts and objects of column 0, and the outline levels the rows keep beside them, kept while
// the rows move under NormalCellsOnly. The undo record's steps follow their rows, which the sort
// moves away from their cells of column 0: the steps of that column are led back to the cells.
class TColumnZeroCopy {
public:
    TColumnZeroCopy(TBaseGrid& AGrid, bool Keep) : m_grid(AGrid)
    {
        if (!Keep) return;
        const TExtGridUndoRedo* undo = AGrid.UndoRedo();
        const bool steps = undo && undo->Items().Count() > 0;
        for (Integer r = 0; r < AGrid.RowCount(); ++r) {
            m_cells.push_back({AGrid.GetGridCell(0, r), AGrid.GetGridObject(0, r), AGrid.RowOutlineLevel(r)});
            if (steps) m_placeOf.emplace(AGrid.RowIdentity(r), r);
        }
    }
    // Puts each text and object back into its row; the slots only change hands, nothing is freed.
    void WriteBack()
    {
        for (size_t r = 0; r < m_cells.size(); ++r) {
            m_grid.SetGridCell(0, Integer(r), m_cells[r].Text);
            m_grid.SetGridObject(0, Integer(r), m_cells[r].Object);
            m_grid.SetRowOutlineLevel(Integer(r), m_cells[r].Level);
        }
        if (m_placeOf.empty() || !m_grid.UndoRedo()) return;
        // A row that went to Row left its cell of column 0 where it stood before.
        m_grid.UndoRedo()->CellsMovedInColumn(0, [this](Integer Row) {
            const auto before = m_placeOf.find(m_grid.RowIdentity(Row));
            return before == m_placeOf.end() ? Row : before->second;
        });
    }

private:
    struct TCell {
        String Text;
        TCellProperties* Object;
        Integer Level;
    };
    TBaseGrid& m_grid;
    std::vector<TCell> m_cells;
    // Where each row stood before the sort, by its name.
    std::unordered_map<uint32_t, Integer> m_placeOf;
};

}  // namespace

// --- comparisons --------------------------------------------------------------------------------

StringView TExtStringGrid::SortCellText(Integer ACol, Integer ARow, String& Buffer)
{
    if (ACol == m_sortKeyCol && ARow >= m_sortKeyFirst && ARow - m_sortKeyFirst < Integer(m_sortKeys.size()))
        return m_sortKeys[size_t(ARow - m_sortKeyFirst)];
    const bool displayed = m_sortSettings->SortOnVirtualCells;
    if (!displayed || (!OnGetDisplText && !OnGetDisplWideText && !CellHasProperties(ACol, ARow)))
        return CellText(ACol, ARow);
    Buffer = GetCellEx(ACol, ARow);
    return Buffer;
}

// A column the grid does not have ties as an ignored one: the store keeps the texts of columns a
// lowered ColCount dropped, which no one sees.
bool TExtStringGrid::SortIgnoresColumn(Integer ACol) const
{
    if (ACol < 0 || ACol >= TotalColCount()) return true;
    return m_ignoreColumns->Count() > 0 && IsIgnoredColumn(ACol);
}

TCellSortRule TExtStringGrid::SortRuleOf(Integer ACol, TSortDirection Direction)
{
    const TSortSettings& settings = *m_sortSettings;
    TCellSortRule rule{.Style = StartSortFormat(settings.AutoFormat, settings.IgnoreCase),
                       .IgnoreCase = settings.IgnoreCase,
                       .IgnoreBlanks = settings.IgnoreBlanks,
                       .BlankPos = settings.BlankPos,
                       .Direction = Direction};
    GetSortFormat(ACol, rule.Style, rule.Prefix, rule.Suffix);
    return rule;
}

Integer TExtStringGrid::CompareRowCells(Integer ACol, Integer ARow1, Integer ARow2, TSortDirection Direction)
{
    ++Compares;
    const size_t keys = m_sortCellKeys.size();
    const size_t at1 = size_t(ARow1 - m_sortKeyFirst), at2 = size_t(ARow2 - m_sortKeyFirst);
    if (ACol == m_sortKeyCol && at1 < keys && at2 < keys) {
        m_sortKeyRule.Direction = Direction;
        return CompareCellKeys(m_sortKeyRule, m_sortKeys[at1], m_sortCellKeys[at1], m_sortKeys[at2],
                               m_sortCellKeys[at2]);
    }
    const TCellSortRule rule = SortRuleOf(ACol, Direction);
    String bufferA, bufferB;
    const StringView a = SortCellText(ACol, ARow1, bufferA);
    const StringView b = SortCellText(ACol, ARow2, bufferB);
    const TGridCellCompare grid(*this, ACol, ARow1, ARow2);
    return CompareCells(rule, a, b, grid);
}

Integer TExtStringGrid::CompareRowsFrom(Integer ACol, Integer ARow1, Integer ARow2)
{
    const TSortDirection direction = m_sortSettings->Direction;
    return gw::CompareRowsFrom(
        ACol, TotalColCount() - 1, m_sortSettings->Full, [this](Integer C) { return SortIgnoresColumn(C); },
        [&](Integer C) { return CompareRowCells(C, ARow1, ARow2, direction); });
}

Integer TExtStringGrid::CompareRowsIndexed(Integer Index, Integer ARow1, Integer ARow2)
{
    return gw::CompareRowsIndexed(
        *m_sortIndexes, Index, m_sortSettings->Full, [this](Integer C) { return SortIgnoresColumn(C); },
        [&](Integer C, TSortDirection D) { return CompareRowCells(C, ARow1, ARow2, D); });
}

// --- moving rows ----------------------------------------------------------------------------------

void TExtStringGrid::CheckGridIndex(Integer Index, Integer Count)
{
    if (Index < 0 || Index >= Count) throw EInvalidGridOperation(u"Grid index out of range");
}

template <class Compare, class Tie>
void TExtStringGrid::SortRowsBy(Integer First, Integer Last, TSortKeyColumn Key, Compare Cmp, Tie After)
{
    if (Last < First) return;
    // Rows outside the grid would be made in the store and then refused half-way.
    CheckGridIndex(First, RowCount());
    CheckGridIndex(Last, RowCount());
    std::vector<Integer> order;
    {
        TScopeExit dropKeys([this] {
            std::vector<String>().swap(m_sortKeys);
            std::vector<TCellSortKey>().swap(m_sortCellKeys);
            m_sortKeyCol = -1;
        });
        order = SortRowOrderByKeys(First, Last, Key, Cmp, After);
    }
    ApplyRowOrder(First, order, [this](Integer A, Integer B) { SortSwapRows(A, B); });
    if (!m_sortSettings->SingleColumn) return;
    // Position First + i took the cell of row order[i].
    std::vector<Integer> to(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) to[std::size_t(order[i] - First)] = First + Integer(i);
    UndoFollowsSortedCells([&](Integer R) { return R < First || R > Last ? R : to[std::size_t(R - First)]; });
}

void TExtStringGrid::UndoFollowsSortedCells(const std::function<Integer(Integer)>& NewRow)
{
    if (m_sortSettings->SingleColumn && UndoRedo()) UndoRedo()->CellsMovedInColumn(m_sortSettings->Column, NewRow);
}

template <class Compare, class Tie>
std::vector<Integer> TExtStringGrid::SortRowOrderByKeys(Integer First, Integer Last, TSortKeyColumn Key, Compare Cmp,
                                                        Tie After)
{
    // Without display hooks a cell's text is what the store holds: the key column is read once
    // per row instead of twice per comparison (the rows do not move while the order is found).
    if (Key.Col < 0 || SortIgnoresColumn(Key.Col) ||
        (m_sortSettings->SortOnVirtualCells && (OnGetDisplText || OnGetDisplWideText)))
        return SortRowOrder(First, Last, Cmp);
    const TCellSortRule rule = SortRuleOf(Key.Col, Key.Direction);
    const Integer sign = Key.Direction == sdAscending ? 1 : -1;
    // Where one value or one text per row decides, the rows are sorted as records holding it;
    // rows whose key cells compare equal go on to the tie's columns.
    std::vector<TValueKeyRow> values;
    const TSortStyle settled = MakeKeyRows(First, Last, Key.Col, rule, values);
    if (SortFormatOrdersByValue(settled)) {
        StableSortItems(values, [&](const TValueKeyRow& A, const TValueKeyRow& B) {
            ++Compares;
            const Integer result = CompareValueKeyRows(rule, A, B);
            return result != 0 ? sign * result : After(A.Row, B.Row);
        });
        return RowsOfKeyRows(values);
    }
    if (!SortFormatOrdersByText(settled)) {
        MakeSortKeys(First, Last, Key.Col, rule);
        return SortRowOrder(First, Last, Cmp);
    }
    std::vector<TTextKeyRow> texts(m_sortKeys.size());
    for (size_t k = 0; k < texts.size(); ++k)
        texts[k] = {m_sortKeys[k].data(), uint32_t(m_sortKeys[k].size()), First + Integer(k)};
    const bool foldCase = settled == ssAlphaNoCase;
    StableSortItems(texts, [&](const TTextKeyRow& A, const TTextKeyRow& B) {
        ++Compares;
        const Integer result = CompareSortTexts(rule, foldCase, A.View(), B.View());
        return result != 0 ? sign * result : After(A.Row, B.Row);
    });
    return RowsOfKeyRows(texts);
}

TSortStyle TExtStringGrid::MakeKeyRows(Integer First, Integer Last, Integer KeyCol, const TCellSortRule& Rule,
                                       std::vector<TValueKeyRow>& Values)
{
    const bool automatic = Rule.Style == ssAutomatic;
    // Under the automatic format a column of words compares alphabetically, and one of numbers
    // and empty cells by value (an empty cell first of a pair reads as a text); a row of another
    // kind (a date, a time, a check box, a word among numbers) leaves every pair to the keys.
    bool numbers = automatic || SortFormatOrdersByValue(Rule.Style);
    bool words = automatic || SortFormatOrdersByText(Rule.Style);
    if (!numbers && !words) return Rule.Style;
    TCellSortRule valueRule = Rule;
    if (automatic) valueRule.Style = ssNumeric;
    String buffer;
    for (Integer r = First; r <= Last; ++r) {
        const StringView text = SortCellText(KeyCol, r, buffer);
        if (automatic) {
            const bool checkBox = TGridCellCompare(*this, KeyCol, r, r).IsCheckBoxCell();
            const TSortStyle style = SettledAutomaticFormat(text, checkBox, Rule.IgnoreCase);
            words = words && SortFormatOrdersByText(style);
            numbers = numbers && (style == ssNumeric || (text.empty() && SortFormatOrdersByText(style)));
            if (!numbers && !words) break;
        }
        if (numbers) {
            if (Values.empty()) Values.reserve(size_t(Last - r + 1));
            const TSortValue value = MakeCellSortKey(valueRule, text, false, false).Number;
            Values.push_back({value.Value, r, value.Empty, automatic && text.empty()});
        }
        if (words) {
            if (m_sortKeys.empty()) m_sortKeys.reserve(size_t(Last - First + 1));
            m_sortKeys.emplace_back(text);
        }
    }
    TSortStyle settled = Rule.Style;
    if (automatic && words)
        settled = Rule.IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
    else if (automatic)
        settled = numbers ? ssNumeric : ssAutomatic;
    if (!SortFormatOrdersByValue(settled)) std::vector<TValueKeyRow>().swap(Values);
    if (!SortFormatOrdersByText(settled)) {
        std::vector<String>().swap(m_sortKeys);
        return settled;
    }
    m_sortKeyFirst = First;
    m_sortKeyCol = KeyCol;
    m_sortKeyRule = Rule;
    return settled;
}

void TExtStringGrid::MakeSortKeys(Integer First, Integer Last, Integer KeyCol, const TCellSortRule& Rule)
{
    String buffer;
    m_sortKeys.reserve(size_t(Last - First + 1));
    for (Integer r = First; r <= Last; ++r) m_sortKeys.emplace_back(SortCellText(KeyCol, r, buffer));
    m_sortKeyFirst = First;
    m_sortKeyCol = KeyCol;
    m_sortKeyRule = Rule;
    if (!SortFormatHasKeys(Rule.Style)) return;
    const bool automatic = Rule.Style == ssAutomatic;
    m_sortCellKeys.reserve(m_sortKeys.size());
    for (Integer r = First; r <= Last; ++r) {
        const TGridCellCompare cell(*this, KeyCol, r, r);
        const bool checkBox = automatic && cell.IsCheckBoxCell();
        m_sortCellKeys.push_back(
            MakeCellSortKey(Rule, m_sortKeys[size_t(r - First)], checkBox, checkBox && cell.CheckStates().first));
    }
}

void TExtStringGrid::SortSwapRows(Integer ARow1, Integer ARow2)
{
    // A sort that moves the sort column alone has nothing to move without one (an indexed sort
    // from the index list only): the rows and their cross-reference entries stay as they are.
    const Integer single = m_sortSettings->Column;
    if (m_sortSettings->SingleColumn && (single < 0 || single >= TotalColCount())) return;
    ++Swaps;
    TIntList& xref = *m_sortedRows;
    if (ARow1 >= 0 && ARow2 >= 0 && ARow1 < xref.Count() && ARow2 < xref.Count()) {
        m_sortedRowsPlacesValid = false;
        const Integer entry = xref.GetInteger(ARow1);
        xref.SetInteger(ARow1, xref.GetInteger(ARow2));
        xref.SetInteger(ARow2, entry);
    }
    if (m_sortSettings->SingleColumn) {
        // The stored texts and the slots themselves: no display text becomes a stored one, no
        // merged cell writes its base.
        ExchangeStoredCells(m_sortSettings->Column, ARow1, m_sortSettings->Column, ARow2);
        return;
    }
    const Integer height = RowHeights(ARow1);
    if (height != RowHeights(ARow2)) {
        SetRowHeights(ARow1, RowHeights(ARow2));
        SetRowHeights(ARow2, height);
    }
    CellStore().ExchangeRows(ARow1, ARow2);
    if (m_mouseActions->DisjunctRowSelect() && m_navigation->MoveRowOnSort) {
        // Where the flags are kept: at the real rows of a persistent selection, else at the
        // shown ones.
        const Integer r1 = SelectionRow(ARow1), r2 = SelectionRow(ARow2);
        const bool selected = GetRowSelect(r1);
        SetRowSelect(r1, GetRowSelect(r2));
        SetRowSelect(r2, selected);
    }
    if (m_showModified->Enabled) {
        // The marks are kept by real row: with rows hidden among the sorted ones, the shown
        // indexes would exchange other rows' marks.
        const Integer r1 = RealRowIndex(ARow1), r2 = RealRowIndex(ARow2);
        const bool modified = GetRowModified(r1);
        SetRowModified(r1, GetRowModified(r2));
        SetRowModified(r2, modified);
    }
    if (SortRow == ARow1)
        SortRow = ARow2;
    else if (SortRow == ARow2)
        SortRow = ARow1;
}

void TExtStringGrid::ExchangeStoredCells(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2)
{
    const String text = GetGridCell(ACol1, ARow1);
    TCellProperties* object = GetGridObject(ACol1, ARow1);
    SetGridCell(ACol1, ARow1, CellText(ACol2, ARow2));
    SetGridObject(ACol1, ARow1, GetGridObject(ACol2, ARow2));
    SetGridCell(ACol2, ARow2, text);
    SetGridObject(ACol2, ARow2, object);
}

void TExtStringGrid::InitSortXRef()
{
    m_sortedRowsPlacesValid = false;
    m_sortedRows->Clear();
    for (Integer r = 0; r < RowCount(); ++r) m_sortedRows->Insert(r, r);
}

// --- rows by the order before the sorts ------------------------------------------------------------

String TExtStringGrid::GetUnSortedCells(Integer ACol, Integer ARow) { return GetCellEx(ACol, SortedPosition(ARow)); }

void TExtStringGrid::SetUnSortedCells(Integer ACol, Integer ARow, const String& Value)
{
    SetCellEx(ACol, SortedPosition(ARow), Value);
}

Integer TExtStringGrid::SortedPosition(Integer ARow) const
{
    if (ARow < 0 || ARow >= m_sortedRows->Count()) return ARow;
    const Integer at = SortedRowsPlace(ARow);
    return at >= 0 ? at : ARow;
}

Integer TExtStringGrid::SortedRowsPlace(Integer Value) const
{
    const TIntList& xref = *m_sortedRows;
    // The list holds row numbers; anything else is looked for as the list would.
    if (Value < 0) return xref.IndexOf(Value);
    if (!m_sortedRowsPlacesValid) {
        Integer highest = -1;
        for (Integer i = 0; i < xref.Count(); ++i) highest = std::max(highest, xref.GetInteger(i));
        m_sortedRowsPlaces.assign(size_t(highest + 1), -1);
        // From the end, so that the first place holding a value is the one kept.
        for (Integer i = xref.Count() - 1; i >= 0; --i)
            if (const Integer v = xref.GetInteger(i); v >= 0) m_sortedRowsPlaces[size_t(v)] = i;
        m_sortedRowsPlacesValid = true;
    }
    return size_t(Value) < m_sortedRowsPlaces.size() ? m_sortedRowsPlaces[size_t(Value)] : -1;
}

Integer TExtStringGrid::SortedRowIndex(Integer ARow)
{
    if (ARow < 0) return ARow;
    const TIntList& xref = *m_sortedRows;
    return MapDisplToRealRow(ARow < xref.Count() ? xref.GetInteger(ARow) : ARow);
}

Integer TExtStringGrid::UnSortedRowIndex(Integer ARow)
{
    const TIntList& xref = *m_sortedRows;
    if (xref.Count() == 0) return ARow;
    const Integer at = SortedRowsPlace(ARow);
    return at >= 0 ? at : xref.Count();
}

// --- the sort frame -------------------------------------------------------------------------------

auto TExtStringGrid::ControlsFollowSort()
{
    const bool outermost = !std::exchange(FSortingRows, true);
    if (outermost) CloseEditorForRowChange(FixedRows());
    return TScopeExit([this, outermost] {
        if (!outermost) return;
        FSortingRows = false;
        if (m_controlList->Count() == 0) return;
        RelistCellControls();
        CellControlsUpdate(false);
    });
}

template <class Body>
void TExtStringGrid::RunSortFrame(Body SortBody)
{
    if (RowCount() != m_sortedRows->Count()) InitSortXRef();
    // Every bound comes from the footer rows as they are now.
    const Integer footers = FixedFooters();
    TColumnZeroCopy columnZero(*this, m_sortSettings->NormalCellsOnly && FixedCols() > 0);
    const Integer topRow = GetTopRowEx();
    TUpdateScope<TExtStringGrid> update(*this);
    TScopeExit restoreTop([&] {
        if (m_navigation->KeepScrollOnSort) SetTopRowEx(topRow);
    });
    // Column 0's back first, where it stays, before the controls follow their rows.
    const auto relistControls = ControlsFollowSort();
    TScopeExit restoreColumnZero([&] { columnZero.WriteBack(); });
    SortRow = GetRowEx();
    SortBody(FixedRows(), RowCount() - footers - 1);
    if (m_floatingFooter->Visible()) UpdateFooter();
}

void TExtStringGrid::RestoreRowAfterSort(Integer OldRow)
{
    if (m_navigation->MoveRowOnSort) {
        // A selection parked past the last cell (no data row shown) has no row to follow.
        if (SortRow < 0 || SortRow >= RowCount()) return;
        FOldRowSel = -1;
        SetRowEx(SortRow);
    } else if (GetRowEx() != OldRow) {
        SetRowEx(OldRow);
    }
}

bool TExtStringGrid::NodeRowsMove() const
{
    // Column 0 holds the nodes: it stays where a sort keeps it beside the fixed columns, and
    // where one other column is sorted alone.
    if (m_sortSettings->NormalCellsOnly && FixedCols() > 0) return false;
    return !m_sortSettings->SingleColumn || m_sortSettings->Column == 0;
}

void TExtStringGrid::ExpandNodesBeforeSort()
{
    // A contracted node's rows stay hidden where they are while its row moves: every one among
    // the sorted rows shows them first, and they are sorted with the others.
    if (NodeRowsMove()) ExpandNodesInPlace(ContractedNodesAmong(FixedRows(), RowCount() - FixedFooters() - 1));
}

void TExtStringGrid::QSort()
{
    // Nor a column the grid does not have: the store keeps the texts of columns a lowered
    // ColCount dropped, which would order the rows by data no one sees.
    if (m_sortSettings->Column < 0 || m_sortSettings->Column >= TotalColCount()) return;
    ExpandNodesBeforeSort();
    m_sortIndexes->Clear();
    const Integer col = m_sortSettings->Column;
    const Integer oldRow = GetRowEx();
    RunSortFrame([&](Integer First, Integer Last) {
        QuickSort(col, First, Last);
        if (!m_mouseActions->DisjunctRowSelect()) RestoreRowAfterSort(oldRow);
        if (OnRowChanged && !m_navigation->MoveRowOnSort) OnRowChanged(this, oldRow, GetRowEx());
    });
}

void TExtStringGrid::QSortIndexed()
{
    if (RowCount() != m_sortedRows->Count()) InitSortXRef();
    if (m_sortIndexes->Count() == 0) throw EExtGridError(u"No indexes specified for indexed sort");
    ExpandNodesBeforeSort();
    const Integer oldRow = GetRowEx();
    RunSortFrame([&](Integer First, Integer Last) {
        QuickSortIndexed(First, Last);
        RestoreRowAfterSort(oldRow);
    });
}

void TExtStringGrid::SortGroupRows(bool Indexed)
{
    const auto groupsOf = [this](Integer First, Integer Last) {
        return DeepestNodeGroups(First, Last, [this](Integer R) {
            TNodeRowInfo info;
            info.IsNode = IsNode(R);
            if (!info.IsNode) return info;
            info.Level = GetNodeLevel(R);
            info.Expanded = !GetNodeState(R);
            // The span counts the group's rows hidden or not: its shown rows end before the row
            // shown after its last one (a filter may have hidden some of them, and the span would
            // reach into the next group, whose node row would be sorted among these rows).
            const Integer span = GetNodeSpan(R);
            if (span > 0) {
                info.Span = BlockDisplayEnd(R, span) - R;
                return info;
            }
            // A node of span 0 heads the rows up to the next node (cut at the footer rows with
            // the sorted range), as the group calculations read it. It deepens no row, its own
            // neither: its rows lie a level below it, as a spanning node's lie at its level.
            info.Span = NodeBlockEnd(R) - R;
            ++info.Level;
            return info;
        });
    };
    // The groups of the rows the frame sorts (found once, before it, as it finds them).
    std::vector<TRowRange> groups = groupsOf(FixedRows(), RowCount() - FixedFooters() - 1);
    // A contracted node among a group's rows is sorted as a row: it shows its rows first, which
    // are sorted with the others (the groups found again over them).
    while (NodeRowsMove() && FHiddenRows.NodeMarks()) {
        std::vector<Integer> nodes;
        for (const TRowRange& group : groups) {
            const std::vector<Integer> among = ContractedNodesAmong(group.First, group.Last);
            nodes.insert(nodes.end(), among.begin(), among.end());
        }
        if (nodes.empty()) break;
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        ExpandNodesInPlace(nodes);
        groups = groupsOf(FixedRows(), RowCount() - FixedFooters() - 1);
    }
    const Integer oldRow = GetRowEx();
    RunSortFrame([&](Integer, Integer) {
        for (const TRowRange& group : groups) {
            if (Indexed)
                QuickSortIndexed(group.First, group.Last);
            else
                QuickSort(m_sortSettings->Column, group.First, group.Last);
        }
        RestoreRowAfterSort(oldRow);
    });
}

void TExtStringGrid::QSortGroup() { SortGroupRows(false); }

void TExtStringGrid::QSortGroupIndexed() { SortGroupRows(true); }

namespace {

// Where each row goes when the rows are put in the order of their entries (a stable sort).
std::vector<Integer> UnSortedPlaces(const std::vector<Integer>& Entries)
{
    std::vector<Integer> order(Entries.size());
    std::iota(order.begin(), order.end(), Integer(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](Integer A, Integer B) { return Entries[std::size_t(A)] < Entries[std::size_t(B)]; });
    std::vector<Integer> places(Entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) places[std::size_t(order[i])] = Integer(i);
    return places;
}

}  // namespace

void TExtStringGrid::QUnSort()
{
    // The initial order: each row goes where its cross-reference entry says. The entries are read
    // before anything moves (a list shorter than the rows raises here).
    std::vector<Integer> entries;
    for (Integer r = 0; r < RowCount(); ++r) entries.push_back(m_sortedRows->GetInteger(r));
    // A contracted node whose row goes elsewhere shows its rows first (as before a sort), and the
    // entries are read again over them.
    while (NodeRowsMove()) {
        const std::vector<Integer> nodes = ContractedNodesAmong(0, RowCount() - 1);
        if (nodes.empty()) break;
        const std::vector<Integer> places = UnSortedPlaces(entries);
        std::vector<Integer> moving;
        for (const Integer d : nodes)
            if (places[std::size_t(d)] != d) moving.push_back(d);
        if (moving.empty()) break;
        ExpandNodesInPlace(moving);
        entries.clear();
        for (Integer r = 0; r < RowCount(); ++r) entries.push_back(m_sortedRows->GetInteger(r));
    }
    TColumnZeroCopy columnZero(*this, m_sortSettings->NormalCellsOnly && FixedCols() > 0);
    TUpdateScope<TExtStringGrid> update(*this);
    // Column 0's back first, where it stays, before the controls follow their rows.
    const auto relistControls = ControlsFollowSort();
    TScopeExit restoreColumnZero([&] { columnZero.WriteBack(); });
    SortRowsBy(
        0, RowCount() - 1, {},
        [&](Integer A, Integer B) {
            const Integer a = entries[size_t(A)], b = entries[size_t(B)];
            return a < b ? -1 : (a > b ? 1 : 0);
        },
        [](Integer, Integer) { return 0; });
}

// --- entry points ---------------------------------------------------------------------------------

void TExtStringGrid::Sort(Integer Column, TSortDirection Direction)
{
    m_sortSettings->Column = Column;
    m_sortSettings->Direction = Direction;
    QSort();
}

void TExtStringGrid::SortByColumn(Integer Col)
{
    if (RowCount() <= 1) return;
    m_sortSettings->Column = Col;
    QSort();
}

void TExtStringGrid::QuickSort(Integer Col, Integer Left, Integer Right)
{
    const auto relistControls = ControlsFollowSort();
    SortDir = m_sortSettings->Direction == sdAscending ? 1 : -1;
    // On a tie in Col, the following columns with Full (none after the grid's last column).
    const bool following = m_sortSettings->Full && Col < TotalColCount() - 1;
    SortRowsBy(
        Left, Right, {Col, m_sortSettings->Direction},
        [&](Integer A, Integer B) { return SortDir * CompareRowsFrom(Col, A, B); },
        [&](Integer A, Integer B) { return following ? SortDir * CompareRowsFrom(Col + 1, A, B) : 0; });
}

void TExtStringGrid::QuickSortIndexed(Integer Left, Integer Right)
{
    const auto relistControls = ControlsFollowSort();
    TSortKeyColumn key;
    if (m_sortIndexes->Count() > 0)
        key = {m_sortIndexes->GetSortColumns(0), m_sortIndexes->GetSortDirections(0) ? sdAscending : sdDescending};
    // On a tie in the first entry's column, the following entries with Full.
    const bool following = m_sortSettings->Full;
    SortRowsBy(
        Left, Right, key, [&](Integer A, Integer B) { return CompareRowsIndexed(0, A, B); },
        [&](Integer A, Integer B) { return following ? CompareRowsIndexed(1, A, B) : 0; });
}

bool TExtStringGrid::SortLine(Integer Col, Integer ARow1, Integer ARow2)
{
    // Before any plain sort has set SortDir, the settings' direction counts.
    const Integer direction = SortDir != 0 ? SortDir : (m_sortSettings->Direction == sdAscending ? 1 : -1);
    const Integer lastCol = TotalColCount() - 1;
    for (Integer c = Col; c <= lastCol; ++c) {
        const Integer result = CompareRowCells(c, ARow1, ARow2, m_sortSettings->Direction);
        if (result == 0) continue;
        if (result != direction) return false;
        const auto relistControls = ControlsFollowSort();
        SortSwapRows(ARow1, ARow2);
        UndoFollowsSortedCells([&](Integer R) { return R == ARow1 ? ARow2 : (R == ARow2 ? ARow1 : R); });
        return true;
    }
    return false;
}

}  // namespace gw
