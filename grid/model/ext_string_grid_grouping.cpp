// The string grid's grouping: runs of equal values of one column turned into an outline of header
// nodes (with summary rows), the column taken out while grouped; sub-groups inside the groups by a
// second column; and undoing both.
//
// Every group node spans its header and its data rows only - never the summary row that follows.
//
// Hidden rows take part like shown ones: each is compared where it stands, so it lies in the
// group of its own value (a header goes in directly above a group's first row, shown or hidden),
// and ungrouping gives it its group's value back. Spans count real rows, hidden ones too, as every
// walk of a node's block does, whether the rows were hidden before grouping or after it; the
// hidden rows' places follow every row put in or taken out.
//
// Both walks change one row at a time, and the rows below each change move with it. Where the grid
// allows (no hidden rows, cell controls or floating footer to move along), the rows move once
// instead: Group puts every header and summary row in before its walk, UnGroup marks the rows it
// takes out and closes them up after its walk. Each walk still runs in its order, every change
// made to the row the one-row walk names at that moment, and every insertion or removal announced
// where that walk announced it; handlers see the rows already moved. Group's walk in one step also
// takes the grouped column's cell out of each row it has done with, so that RemoveCols need not
// pass over every row again, and each header takes its key's text over from its group's first row
// instead of a copy of it.
#include "grid/foundation/control_list.h"
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/search_footer.h"
#include "grid/foundation/undo_redo.h"
#include "grid/interaction/search_panel.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/cell_node.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/ext_string_grid_node_walk.h"
#include "grid/model/floating_footer.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "platform/runtime/scope.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace gw {

namespace {

// The value compared with before the first row. A cell may hold it too (the byte-order mark of
// UTF-16 read as Latin-1): the first row starts a group whatever its value, never by this text.
const String NoGroupValue = u"\u00FF\u00FE";

// Whether Node is a node whose CellVar holds Mark.
bool NodeMarked(const TCellGraphic* Node, Integer Mark)
{
    const Integer* var = Node && Node->CellType == ctNode ? std::get_if<Integer>(&Node->CellVar) : nullptr;
    return var && *var == Mark;
}

// Whether Node heads a sub-group of column ACol (SubGroup marks its nodes with the column).
bool IsSubGroupNode(const TCellGraphic* Node, Integer ACol) { return NodeMarked(Node, ACol); }

// The grouped column leaves the grid and comes back when ungrouped, in its place: the sort column
// and the sort index list go on naming the columns they named, where a column removed or
// inserted for good would take them along.
class TSortColumnsKept {
public:
    TSortColumnsKept(TSortSettings& Sort, TSortIndexList& Indexes) : m_sort(Sort), m_indexes(Indexes)
    {
        for (Integer i = 0; i < Indexes.Count(); ++i) m_entries.push_back(Indexes.GetInteger(i));
    }
    ~TSortColumnsKept()
    {
        m_sort.Column = m_column;
        m_indexes.Clear();
        for (const Integer entry : m_entries) m_indexes.Add(entry);
    }
    TSortColumnsKept(const TSortColumnsKept&) = delete;
    TSortColumnsKept& operator=(const TSortColumnsKept&) = delete;

private:
    TSortSettings& m_sort;
    TSortIndexList& m_indexes;
    Integer m_column = m_sort.Column;
    std::vector<Integer> m_entries;
};

}  // namespace

bool TExtStringGrid::IsGroupHeader(const TCellGraphic* Node) { return NodeMarked(Node, GroupHeaderMark); }

void TExtStringGrid::AddGroupNode(Integer ARow, Integer Span)
{
    AddNode(ARow, Span);
    NodeGraphic(DisplRowIndex(ARow))->CellVar = GroupHeaderMark;
}

void TExtStringGrid::ApplyGroupRowLook(Integer ARow, TColor Color, TColor ColorTo, TColor FontColor)
{
    if (Color != clNone) SetRowColor(ARow, ColorToRGB(Color));
    if (ColorTo != clNone) SetRowColorTo(ARow, ColorToRGB(ColorTo));
    if (FontColor != clNone) SetRowFontColor(ARow, ColorToRGB(FontColor));
}

void TExtStringGrid::ApplyGroupCellLook(Integer ACol, Integer ARow, TColor Color, TColor ColorTo, TColor FontColor)
{
    if (Color != clNone) SetColors(ACol, ARow, Color);
    if (ColorTo != clNone) SetColorsTo(ACol, ARow, ColorTo);
    if (FontColor != clNone) SetFontColors(ACol, ARow, FontColor);
}

void TExtStringGrid::ResetGroupRowLook(Integer ARow, TColor Color, TColor ColorTo)
{
    if (Color != clNone) SetRowColor(ARow, clNone);
    if (ColorTo != clNone) SetRowColorTo(ARow, clNone);
}

// Closes the group headed by HeaderRow, whose data rows end before ARow, or before the hidden row
// EndsAt (a hidden row directly above ARow that starts the next group). With summary rows, the
// previous group's summary goes directly above this header (the first group has none above it).
// The walk counts displayed rows; nodes, their spans and summary marks go by real row.
void TExtStringGrid::CloseGroup(Integer& HeaderRow, Integer& ARow, const TGridItem* EndsAt)
{
    const TGrouping& look = *m_grouping;
    if (HeaderRow > FixedRows() && look.Summary) {
        InsertRows(HeaderRow, 1, true);
        MarkSummaryRow(RealRowIndex(HeaderRow));
        if (!look.MergeSummary)
            ApplyGroupRowLook(HeaderRow, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
        ++HeaderRow;
        ++ARow;
    }
    const Integer header = RealRowIndex(HeaderRow);
    AddGroupNode(header, (EndsAt ? EndsAt->Idx().Value() : RealRowIndex(ARow)) - header);
}

void TExtStringGrid::InsertGroupHeader(Integer ARow, Integer Place)
{
    const Integer realAt = RealRowIndex(ARow);
    InsertRows(ARow, 1, true);
    // The insertion moved the hidden rows from the shown row's place on; those between Place and
    // it belong below the header too.
    FHiddenRows.ShiftRangeDown(RealRow(Place), RealRow(realAt), 1);
}

void TExtStringGrid::GroupHiddenRowsAbove(Integer ACol, Integer HeaderCol, Integer& Header, Integer& ARow, String& Previous)
{
    if (NumHiddenRows() == 0) return;
    const TGrouping& look = *m_grouping;
    for (Integer h = RealRowIndex(ARow - 1) + 1; h < RealRowIndex(ARow); ++h) {
        const TGridItem* item = FHiddenRows.Find(RealRow(h));
        if (!item) continue;
        String value = item->Items.Strings(ACol);
        if (value == Previous && Header >= 0) continue;
        if (Header >= 0) CloseGroup(Header, ARow, item);
        InsertGroupHeader(ARow, item->Idx().Value());
        SetGridCell(HeaderCol, ARow, value);
        if (!look.MergeHeader) ApplyGroupRowLook(ARow, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
        Header = ARow++;
        // The rows put in above moved the hidden row down.
        h = item->Idx().Value();
        Previous = std::move(value);
    }
}

void TExtStringGrid::UnGroupHiddenRowsAbove(Integer ACol, Integer ARow, std::optional<String>& Value, Integer& Next)
{
    if (NumHiddenRows() == 0) return;
    const Integer end = RealRowIndex(ARow);
    for (; Next < end; ++Next) {
        TGridItem* item = FHiddenRows.Find(RealRow(Next));
        if (!item) continue;
        // A hidden header or summary row ends the group above as a shown one does: the rows
        // below it are not that group's.
        const TCellProperties* props = item->Items.Objects(0);
        const TCellGraphic* graphic = props ? CellGraphicOf(props->GraphicObject()) : nullptr;
        if (graphic && (graphic->CellType == ctNode || graphic->CellType == ctSummary))
            Value.reset();
        else if (Value)
            item->Items.SetStrings(ACol, *Value);
    }
}

Integer TExtStringGrid::GroupSummaryRow(Integer ARow, Integer Span)
{
    Integer s = ARow + Span;
    while (s < RowCount() && !IsGroupHeader(NodeGraphic(s)) && !IsSummary(s)) ++s;
    return s < RowCount() && IsSummary(s) ? s : -1;
}

void TExtStringGrid::GroupRowsInTurns(Integer ACol, Integer HeaderCol)
{
    const TGrouping& look = *m_grouping;
    String previous = NoGroupValue;
    Integer header = -1;
    // With every row below the fixed ones hidden the count has taken the fixed rows down: the
    // caption row is no row of data all the same (the first header put in makes it fixed again).
    Integer r = UsersFixedRows();
    // With every row hidden and no fixed row, the display holds only the empty row the base grid
    // keeps: no row of the table, it takes no group and goes once the headers stand in its stead.
    const bool keptRowOnly = EmptyRowKept();
    while (!keptRowOnly && r < RowCount() - FixedFooters()) {
        GroupHiddenRowsAbove(ACol, HeaderCol, header, r, previous);
        const String value = GetGridCell(ACol, r);
        if (value != previous || header < 0) {
            if (header >= 0) CloseGroup(header, r);
            InsertRows(r, 1, true);
            SetGridCell(HeaderCol, r, value);
            if (!look.MergeHeader) ApplyGroupRowLook(r, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
            header = r;
            ++r;
        }
        // The last row's value matters only to hidden rows below it, which are compared with it.
        if (r < RowCount() - 1 || NumHiddenRows() > 0) previous = GetGridCell(ACol, r);
        ++r;
    }
    GroupHiddenRowsAbove(ACol, HeaderCol, header, r, previous);
    if (header < 0)
        AddGroupNode(RealRowIndex(FixedRows()), RealRowIndex(r) - RealRowIndex(FixedRows()));
    else
        CloseGroup(header, r);
    if (look.Summary) {
        InsertRows(r, 1, true);
        MarkSummaryRow(RealRowIndex(r));
        if (!look.MergeSummary) ApplyGroupRowLook(r, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
        ++r;
    }
    if (keptRowOnly) RemoveGroupRow(r, false, clNone, clNone);
}

// Whether Group's walk in one step may take the grouped column's cells out of the rows itself:
// RemoveCols then takes them out of a stored column (not one past the columns, which it leaves),
// with the editor closed (it empties an edited grid's cells one by one instead) and never column
// 0, which holds the outline that the walk builds.
bool TExtStringGrid::GroupFoldsColumn(Integer ACol)
{
    return ACol > 0 && ACol < TotalColCount() && !TBaseGrid::EditorMode();
}

namespace {

// How many rows ahead of Group's walks a row's arrays and its text are asked for.
constexpr Integer GroupArraysAhead = 32, GroupTextAhead = 16;

}  // namespace

std::vector<Integer> TExtStringGrid::GroupStarts(Integer ACol, Integer First, Integer End, bool Fold,
                                                 std::vector<TCellText>& Keys, std::vector<TCellText>& Spent)
{
    std::vector<Integer> starts;
    TGridCellStore& store = CellStore();
    if (!Fold) {
        StringView previous = NoGroupValue;
        for (Integer r = First; r < End; ++r) {
            store.PrefetchRow(r + GroupArraysAhead);
            store.PrefetchText(ACol, r + GroupTextAhead);
            const StringView value = store.Text(ACol, r);
            if (value != previous || starts.empty()) starts.push_back(r);
            previous = value;
        }
        return starts;
    }
    // Room for every row first: no list grows (nor a view of a key moves) while texts are taken.
    const std::size_t rows = std::size_t(std::max(End - First, 0));
    starts.reserve(rows);
    Keys.reserve(rows);
    Spent.reserve(rows);
    for (Integer r = First; r < End; ++r) {
        store.PrefetchWholeRow(r + GroupArraysAhead);
        store.PrefetchText(ACol, r + GroupTextAhead);
        // A row equal to the row above is equal to its group's key.
        const StringView previous = Keys.empty() ? StringView(NoGroupValue) : Keys.back().View();
        if (store.Text(ACol, r) != previous || Keys.empty()) {
            starts.push_back(r);
            Keys.push_back(store.TakeText(ACol, r));
        } else {
            Spent.push_back(store.TakeText(ACol, r));
        }
        TakeStoredCells(r, ACol, 1);
    }
    return starts;
}

bool TExtStringGrid::GroupRowsAtOnce(Integer ACol, Integer HeaderCol, std::pair<Integer, Integer>& Taken)
{
    if (m_controlList->Count() > 0 || m_floatingFooter->Visible() || NumHiddenRows() > 0) return false;
    const TGrouping& look = *m_grouping;
    const Integer first = FixedRows(), end = RowCount() - FixedFooters();
    // While the rows are regrouped, the hooks and listeners are asked what the one-row walk asks
    // them, about the same cells in the same order; what they would read of other rows meanwhile
    // (whether a row still has the grouped column) is not promised. So each row's cell of the
    // column leaves it in this walk (see below), and RemoveCols does everything else it does as
    // before and leaves these rows' cells to the walk.
    const bool fold = GroupFoldsColumn(ACol);
    TGridCellStore& store = CellStore();
    std::vector<TCellText> keys, spent;
    const std::vector<Integer> starts = GroupStarts(ACol, first, end, fold, keys, spent);
    // Every group gets a header above its first data row, and with summaries the summary of the
    // group before it (or of the rows above the first group) above that header.
    const auto summaryAbove = [&](std::size_t K) { return look.Summary && (K > 0 || starts[0] > first); };
    std::vector<Integer> rows;
    rows.reserve(2 * starts.size() + 1);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        if (summaryAbove(k)) rows.push_back(starts[k]);
        rows.push_back(starts[k]);
    }
    if (look.Summary) rows.push_back(end);
    InsertRowsBefore(rows);
    // The rows put in give up their cell of the column once made, the data rows having given
    // up theirs already.
    const auto foldRows = [&](Integer From, Integer To) {
        if (fold)
            for (Integer r = From; r < To; ++r) TakeStoredCells(r, ACol, 1);
    };
    // The texts the data rows gave up are freed a share per group, among the walk's allocations
    // (which take the freed blocks up again): freed at once, the C library would file them all
    // away and merge them at the next large block asked for.
    std::size_t freed = 0;
    const auto freeSpent = [&](std::size_t Groups) {
        const std::size_t upTo = starts.empty() ? spent.size() : spent.size() * Groups / starts.size();
        for (; freed < upTo; ++freed) {
            if (freed + GroupTextAhead < spent.size()) spent[freed + GroupTextAhead].PrefetchForFree();
            spent[freed].Clear();
        }
    };

    const auto announce = [this](Integer ARow) {
        if (!FDestroying) NotifyCellsChanged({0, ARow, ColCount() - 1, ARow + 1});
    };
    const auto summaryRow = [&](Integer ARow) {
        announce(ARow);
        MarkSummaryRow(ARow);
        if (!look.MergeSummary) ApplyGroupRowLook(ARow, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
    };
    // The group whose header came in at At closes before End. Its summary row above came in
    // after the header, where the header stood: the header's cells, written there, move down.
    const auto close = [&](std::size_t K, Integer At, Integer End) {
        Integer header = At;
        if (summaryAbove(K)) {
            store.ExchangeRows(At, At + 1);
            summaryRow(At);
            ++header;
        }
        AddGroupNode(header, End - header);
        foldRows(At, header + 1);
        freeSpent(K + 1);
    };
    Integer in = 0, at = -1;
    // The first data rows of the groups ahead, where they stand once the groups between have
    // their rows in (closely enough for asking the processor for them).
    const Integer perGroup = look.Summary ? 2 : 1;
    const auto firstRowAhead = [&](std::size_t K, std::size_t Ahead) {
        return K + Ahead < starts.size() ? starts[K + Ahead] + in + Integer(Ahead + 1) * perGroup : -1;
    };
    for (std::size_t k = 0; k < starts.size(); ++k) {
        if (!fold) {
            store.PrefetchRow(firstRowAhead(k, GroupArraysAhead));
            store.PrefetchText(ACol, firstRowAhead(k, GroupTextAhead));
        }
        const Integer next = starts[k] + in;
        if (k > 0) close(k - 1, at, next);
        at = next;
        announce(at);
        // The header takes the value of its first data row, below it and its summary's place:
        // the key that row gave up, whole, where the column goes.
        if (fold)
            PutCellText(HeaderCol, at, std::move(keys[k]));
        else
            SetGridCell(HeaderCol, at, store.Text(ACol, at + (summaryAbove(k) ? 2 : 1)));
        if (!look.MergeHeader) ApplyGroupRowLook(at, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
        in += summaryAbove(k) ? 2 : 1;
    }
    if (starts.empty())
        AddGroupNode(first, end - first);
    else
        close(starts.size() - 1, at, end + in);
    if (look.Summary) {
        summaryRow(end + in);
        foldRows(end + in, end + in + 1);
    }
    if (fold) Taken = {first, end + Integer(rows.size())};
    return true;
}

void TExtStringGrid::MergeGroupRows()
{
    const TGrouping& look = *m_grouping;
    const bool mergeSummary = look.MergeSummary && look.Summary;
    // A merge covers real columns: up to the last one, past any hidden among them, so that it
    // reaches the last shown column.
    const Integer span = TotalColCount() - 1;
    for (Integer r = FixedRows(); r < RowCount(); ++r) {
        if (look.MergeHeader && IsNode(r)) {
            MergeCells(1, r, span, 1);
            ApplyGroupCellLook(1, r, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
        } else if (mergeSummary && IsSummary(r)) {
            MergeCells(1, r, span, 1);
            ApplyGroupCellLook(1, r, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
        }
    }
}

void TExtStringGrid::Group(Integer ColIndex)
{
    const Integer c = ColIndex;
    // Column 0 holds the nodes, and a group column of 0 is one UnGroup would never take back.
    if (c < FixedCols() || c <= 0) return;
    if (FGroupColumn > 0) UnGroup();
    // A column outside the ungrouped grid has no values to group by.
    if (c >= TotalColCount()) return;
    // UnGroup could not tell the headers from the nodes of an outline the grid has besides: it
    // would remove those nodes, the outline of the program's rows.
    if (HasNodes()) return;
    if (RowCount() <= FixedRows()) return;
    // Without a data row, shown or hidden, there is nothing to group: a footer row alone would get
    // a header node spanning no row.
    if (RowCount() - FixedFooters() <= FixedRows() && NumHiddenRows() == 0) return;
    // Without nodes no sub-grouping is left to take back; the steps of their columns wait no more.
    for (const TSubGrouping& made : FSubGroupings)
        if (UndoRedo()) UndoRedo()->UnparkColumnAt(made.Parked, made.Column);
    FSubGroupings.clear();
    const TGrouping& look = *m_grouping;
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
    // The header text ends in column 1 once the grouped column has gone.
    const Integer headerCol = c == 1 ? 2 : 1;
    // Followed from here on: the removal below takes it to column 1.
    FGroupHeaderCol = headerCol;
    if (m_sortSettings->AutoSortForGrouping) {
        m_sortSettings->Column = c;
        QSort();
    }

    std::pair<Integer, Integer> taken{0, 0};
    if (!GroupRowsAtOnce(c, headerCol, taken)) GroupRowsInTurns(c, headerCol);
    {
        const TTemporaryChange leaves(FRemoveColsLeaves, taken);
        const TSortColumnsKept sortKept(*m_sortSettings, *m_sortIndexes);
        // The column comes back in its place when ungrouped, its values with it: so do its steps.
        if (UndoRedo()) UndoRedo()->ParkColumn(c);
        RemoveCols(c, 1);
    }
    // A header put in above hidden rows moves them down, their controls' rows not: the list is
    // made again from the cells, shown and hidden.
    if (NumHiddenRows() > 0 && CellControlCount() > 0) {
        RelistCellControls();
        CellControlsAfterRowChange();
    }
    if (look.MergeHeader || (look.MergeSummary && look.Summary)) MergeGroupRows();
    if (m_cellNode->ExpandOne) {
        for (Integer n = FixedRows(); n < RowCount(); ++n)
            if (IsNode(n)) {
                ExpandNode(RealRowIndex(n));
                break;
            }
    }
    if (Col() >= ColCount()) SetCol(FixedCols());
    GoToFirstDataRow();
}

void TExtStringGrid::GoToFirstDataRow()
{
    // With only the footer rows shown (every data row hidden or filtered out) the first row below
    // the fixed ones is a footer: typing or removing "the current row" would reach it.
    if (!HasDataRow())
        ParkSelectionOffFooters();
    else if (FixedRows() < RowCount())
        SetRow(FixedRows());
}

void TExtStringGrid::KeepGroupColumnFixedTexts(Integer C)
{
    const Integer headers = UsersFixedRows(), footers = FixedFooters(), count = RowCount();
    FGroupCaption = headers > 0 ? GetGridCell(C, 0) : String();
    FGroupFooter = footers > 0 ? GetGridCell(C, count - 1) : String();
    const TCellProperties* footer = footers > 0 ? PropsOrNull(C, count - 1) : nullptr;
    FGroupFooterCalc = footer ? footer->CalcType : acNONE;
    FGroupMoreCaptions.clear();
    FGroupMoreFooters.clear();
    for (Integer r = 1; r < headers; ++r) FGroupMoreCaptions.push_back(GetGridCell(C, r));
    for (Integer r = std::max(count - footers, headers); r < count - 1; ++r) FGroupMoreFooters.push_back(GetGridCell(C, r));
}

void TExtStringGrid::PutGroupColumnFixedTexts(Integer C)
{
    // With only the caption rows shown the count has taken the fixed rows down: they are the
    // user's fixed rows all the same.
    const Integer fixed = UsersFixedRows();
    if (fixed > 0) SetGridCell(C, 0, FGroupCaption);
    if (FixedFooters() > 0) SetGridCell(C, RowCount() - 1, FGroupFooter);
    if (FixedFooters() > 0 && FGroupFooterCalc != acNONE) GetCellProperties(C, RowCount() - 1)->CalcType = FGroupFooterCalc;
    const Integer headers = std::min(fixed - 1, Integer(FGroupMoreCaptions.size()));
    for (Integer i = 0; i < headers; ++i) SetGridCell(C, 1 + i, FGroupMoreCaptions[std::size_t(i)]);
    // The footers are the last rows: the kept ones end just above the last.
    const Integer footers = std::min(FixedFooters() - 1, Integer(FGroupMoreFooters.size()));
    const Integer more = Integer(FGroupMoreFooters.size());
    for (Integer i = more - footers; i < more; ++i)
        SetGridCell(C, RowCount() - 1 - more + i, FGroupMoreFooters[std::size_t(i)]);
}

// Grouping adds rows and takes a column away, so the scroll bars and with them the client area
// may change: the width nudge docks the panel at the bottom again, the controls follow its width.
void TExtStringGrid::RelayoutSearchPanel()
{
    if (!SearchPanel || !m_searchFooter->Visible()) return;
    SearchPanel->SetWidth(SearchPanel->Width() + 1);
    SearchPanel->SetWidth(SearchPanel->Width() - 1);
    SearchPanel->PlaceControls();
}

// Clears and removes one header or summary row, its merge split or its row colours reset first.
void TExtStringGrid::RemoveGroupRow(Integer ARow, bool Merged, TColor Color, TColor ColorTo)
{
    if (ARow < 0 || ARow >= RowCount()) return;
    DissolveGroupRow(ARow, Merged, Color, ColorTo);
    const Integer left = RowCount() - 1;
    // The row goes for good: the flags of a persistent selection below it move up with their rows.
    if (m_mouseActions->DisjunctRowSelect() && m_mouseActions->RowSelectPersistent) DropRowFlags(ARow, 1);
    RemoveRowRange(ARow, 1, false);
    // The base grid keeps an empty row below the fixed ones when a removal leaves none there.
    // While other rows are hidden the display goes down to its fixed rows instead, as hiding
    // takes it: kept, that row would be walked as data and stay behind once they are shown.
    if (NumHiddenRows() > 0 && left > 0 && RowCount() > left) ChangeRowCount(left);
    // The removal leaves the hidden rows' places alone: those below the row move up with the rows.
    FHiddenRows.ShiftForRemovedRows(DispRow(ARow), 1);
}

void TExtStringGrid::DissolveGroupRow(Integer ARow, bool Merged, TColor Color, TColor ColorTo)
{
    if (Merged)
        SplitCells(1, ARow);
    else
        ResetGroupRowLook(ARow, Color, ColorTo);
    ClearRect(0, ARow, ColCount() - 1, ARow);
}

void TExtStringGrid::SetGroupColumn(Integer Value)
{
    if (Value == -1)
        UnGroup();
    else if (Value > 0)
        Group(Value);
}

void TExtStringGrid::UnGroup()
{
    if (FGroupColumn <= 0) return;
    // The sub-groupings left in place go first: their headers are nodes too, and ungrouping would
    // take each for a group's header and give its rows that header's empty cell.
    SubUnGroupAll();
    const bool expandOne = m_cellNode->ExpandOne;
    m_cellNode->ExpandOne = false;
    FGrouped = true;
    const TScopeExit done([this, expandOne] {
        FGrouped = false;
        m_cellNode->ExpandOne = expandOne;
    });
    const Integer c = FGroupColumn;
    // In one step the walk gives the rows it passes their cell of the column itself.
    const bool atOnce = ExpandAllToUnGroup(c);
    // Rows left hidden keep the walk in turns.
    if (!atOnce) EndHiddenNodes();
    {
        const TTemporaryChange leaves(FInsertColsLeaves, atOnce ? std::pair(FixedRows(), RowCount() - FixedFooters())
                                                                : std::pair(0, 0));
        const TSortColumnsKept sortKept(*m_sortSettings, *m_sortIndexes);
        InsertCols(c, 1);
        if (UndoRedo()) UndoRedo()->UnparkColumn(c);
    }
    SetColWidths(DisplColIndex(c), FGroupWidth);
    PutGroupColumnFixedTexts(c);
    // Where the headers' values stand now, the column put back counted: a column put in, moved or
    // swapped while grouped took them along, and read from column 1 the values were lost.
    const Integer headerCol = FGroupHeaderCol;
    if (atOnce)
        UnGroupRowsAtOnce(c, headerCol);
    else
        UnGroupRowsInTurns(c, headerCol);
    ClearRowNodeLevels();
    FGroupColumn = -1;
    FGroupHeaderCol = -1;
    // The header and summary rows went without moving the cell controls' rows (grouping moved
    // them down as it put the rows in): the list is made again from the cells.
    if (CellControlCount() > 0) {
        RelistCellControls();
        CellControlsAfterRowChange();
    }
    // The walk gives the grouped column its values after the last change it announces: the
    // footer is calculated over them once they are all back.
    CalcFooter(-1);
    Invalidate();
}

void TExtStringGrid::EndHiddenNodes()
{
    if (NumHiddenRows() == 0) return;
    ShowHiddenGroupRows(GroupHeaderMark);
    std::vector<TRealRowRange> shown;
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        TGridItem& item = FHiddenRows.Items(i);
        TCellProperties* props = item.Items.Objects(0);
        TCellGraphic* node = NodeOf(props);
        if (!node || IsGroupHeader(node)) continue;
        // As ExpandNode would: the hidden rows from below the node's row up to the next shown one.
        if (node->CellBoolean) {
            const Integer below = item.Idx().Value() + 1;
            const Integer nextShown = RealRowIndex(DisplRowIndex(below));
            if (below < nextShown && FHiddenRows.IsHiddenRow(RealRow(below)))
                shown.push_back({RealRow(below), RealRow(nextShown - 1)});
        }
        props->SetGraphicObject(nullptr);
        delete node;
        FNumNodes = std::max(FNumNodes - 1, 0);
    }
    if (!shown.empty()) PutRowsBack(FHiddenRows.UnHideNodeRanges(shown), nullptr);
}

void TExtStringGrid::ShowHiddenGroupRows(Integer Mark)
{
    if (NumHiddenRows() == 0) return;
    std::vector<TRealRowRange> rows;
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        const TGridItem& item = FHiddenRows.Items(i);
        const TCellProperties* props = item.Items.Objects(0);
        const TCellGraphic* graphic = props ? CellGraphicOf(props->GraphicObject()) : nullptr;
        const bool summary = Mark == GroupHeaderMark && graphic && graphic->CellType == ctSummary;
        if (NodeMarked(NodeOf(props), Mark) || summary)
            rows.push_back({item.Idx(), item.Idx()});
    }
    if (rows.empty()) return;
    PutRowsBack(FHiddenRows.UnHideRanges(rows), nullptr);
    // Showing the rows leaves their real indexes as they are. The walk takes the rows a header
    // holds for its group's: a contracted one shows them first, as the shown headers were.
    for (const TRealRowRange& row : rows)
        if (GetNodeState(DisplRowIndex(row.From.Value()))) ExpandNode(row.From.Value());
}

void TExtStringGrid::ClearRowNodeLevels()
{
    // Only the walk in turns leaves depths behind: in hidden rows, and in rows of a hidden node's
    // block. Every node is gone, so no row is inside one.
    if (NumHiddenRows() == 0) return;
    for (Integer r = 0; r < RowCount(); ++r)
        if (RowNodeLevel(r) != 0) SetRowNodeLevel(r, 0);
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        TGridItem& item = FHiddenRows.Items(i);
        if (TCellProperties* props = item.Items.Objects(0))
            props->NodeLevel = 0;
        else
            item.Items.SetOutlineLevel(0);
    }
}

void TExtStringGrid::UnGroupRowsInTurns(Integer ACol, Integer HeaderCol)
{
    const TGrouping& look = *m_grouping;
    // Every header and summary row is shown by now: the value is never taken away.
    std::optional<String> value = String();
    // The caption rows are no group's, also while the count has taken the fixed rows down.
    const Integer first = UsersFixedRows();
    Integer hidden = RealRowIndex(first - 1) + 1;
    for (Integer r = first; r < RowCount() - FixedFooters();) {
        UnGroupHiddenRowsAbove(ACol, r, value, hidden);
        const TCellGraphic* node = NodeGraphic(r);
        // A node the program added since grouping goes, as every node does; its row is data.
        if (node && !IsGroupHeader(node)) {
            RemoveNode(RealRowIndex(r));
            node = nullptr;
        }
        // A summary row no header found (its header removed, or the rows moved) is the
        // grouping's all the same: it goes, not left behind as an empty row of data.
        if (!node && IsSummary(r)) {
            const Integer before = RowCount();
            RemoveGroupRow(r, look.MergeSummary, look.SummaryColor, look.SummaryColorTo);
            if (RowCount() == before) break;
            continue;
        }
        if (!node) {
            SetGridCell(ACol, r, value.value_or(String()));
            ++r;
            continue;
        }
        // Looked for from the header on: its span counts real rows, so counted over the shown
        // rows it reaches past its summary row once rows of the group are hidden.
        if (look.Summary) {
            if (const Integer s = GroupSummaryRow(r, 1); s >= 0)
                RemoveGroupRow(s, look.MergeSummary, look.SummaryColor, look.SummaryColorTo);
        }
        value = HeaderCol >= 0 ? GetGridCell(HeaderCol, r) : String();
        RemoveNode(RealRowIndex(r));
        FreeCellObject(0, r);
        const Integer before = RowCount();
        RemoveGroupRow(r, look.MergeHeader, look.HeaderColor, look.HeaderColorTo);
        // The base grid keeps an empty row below the fixed ones when the last one went: no row of
        // the table, it takes no group value, and no row is left to walk.
        if (RowCount() == before) break;
    }
    UnGroupHiddenRowsAbove(ACol, RowCount() - FixedFooters(), value, hidden);
}

// Whether the rows UnGroup takes out can go in one step: every node expanded (RemoveNode's
// expansion then does nothing), no merged header or summary row that a split would reach beyond
// its own row, and the current and top row where the removals leave them (rows left below the
// current row even if every node went, each with a summary row). Asked before the group's column
// goes back in at InsertAt: the split then starts at column 1, which is that new empty column
// when InsertAt is 1.
bool TExtStringGrid::UnGroupMayGoAtOnce() const
{
    return m_controlList->Count() == 0 && !m_floatingFooter->Visible() && NumHiddenRows() == 0 && !m_cellNode->ExpandOne;
}

bool TExtStringGrid::UnGroupRowFits(Integer InsertAt, Integer ARow, const TCellGraphic* Node)
{
    const TGrouping& look = *m_grouping;
    // A split stays in its row when the row's first merged cell is a base cell one row high.
    const auto splitsInRow = [&] {
        if (InsertAt == 1) return true;
        const TCellProperties* props = GetGridObject(1, ARow);
        return !props || (props->IsBaseCell && props->CellSpanY <= 0);
    };
    if (!Node) return !(look.Summary && look.MergeSummary && IsSummary(ARow) && !splitsInRow());
    if (!IsGroupHeader(Node)) return !Node->CellBoolean;
    return !Node->CellBoolean && Node->CellIndex >= 0 && !(look.MergeHeader && !splitsInRow());
}

// Taken counts the rows the walk takes out: the group headers and every summary row, also those no
// header finds (its header removed, or the rows moved), which the walk takes out as well.
bool TExtStringGrid::UnGroupLeavesCurrentRow(Integer Taken)
{
    const Integer left = RowCount() - Taken;
    return left > FixedRows() && Row() <= left - FixedFooters() - 1 && TopRow() == FixedRows();
}

bool TExtStringGrid::CanUnGroupAtOnce(Integer InsertAt)
{
    if (!UnGroupMayGoAtOnce()) return false;
    Integer taken = 0;
    const Integer top = FixedRows();
    const auto fits = [&](Integer R, const TCellGraphic* Node) {
        taken += IsGroupHeader(Node) || (!Node && IsSummary(R)) ? 1 : 0;
        return UnGroupRowFits(InsertAt, R, Node);
    };
    return VisitNodeRows(std::size_t(std::max(RowCount() - top, 0)), [top](std::size_t I) { return top + Integer(I); }, fits) &&
           UnGroupLeavesCurrentRow(taken);
}

// ExpandAll, then CanUnGroupAtOnce(InsertAt) (false for a column outside the grid). Where all
// nodes expand in one step, that walk shows each row once, as the expansion leaves it, and
// the rows are judged there: a second walk over every row would wait on memory for each again.
bool TExtStringGrid::ExpandAllToUnGroup(Integer InsertAt)
{
    Integer taken = 0;
    bool fit = true;
    const std::function<void(Integer, const TCellGraphic*)> judge = [&](Integer R, const TCellGraphic* Node) {
        taken += IsGroupHeader(Node) || (!Node && IsSummary(R)) ? 1 : 0;
        fit = fit && UnGroupRowFits(InsertAt, R, Node);
    };
    // Nodes expanded one by one show the visitor nothing: the rows are walked again.
    const bool judged = ExpandAllShowing(&judge);
    if (InsertAt > TotalColCount()) return false;
    if (!judged) return CanUnGroupAtOnce(InsertAt);
    return fit && UnGroupMayGoAtOnce() && UnGroupLeavesCurrentRow(taken);
}

void TExtStringGrid::UnGroupRowsAtOnce(Integer ACol, Integer HeaderCol)
{
    const TGrouping& look = *m_grouping;
    TGridCellStore& store = CellStore();
    const Integer count = RowCount();
    // The rows taken out stay in the store until the walk ends; the walk's row r (where the
    // one-row walk stands) is the store's row p, past the rows taken out above it.
    std::vector<char> gone(std::size_t(count), 0);
    Integer taken = 0;
    // The store's row Steps rows of the walk below the store's row P; count when past the end.
    const auto below = [&](Integer P, Integer Steps) {
        while (Steps > 0) {
            if (++P >= count) return count;
            if (!gone[std::size_t(P)]) --Steps;
        }
        return P;
    };
    // A header or summary row goes: for its changes it stands at the walk's row At (the row there
    // stands aside meanwhile), then it is marked and its removal announced. What it still holds
    // is freed right away, while it is in the caches, not with the other rows taken out at the end.
    const auto takeOut = [&](Integer At, Integer P, auto&& Change) {
        store.ExchangeRows(At, P);
        Change();
        FreeCellsOfRows(At, 1);
        store.ClearRow(At);
        store.ExchangeRows(At, P);
        gone[std::size_t(P)] = 1;
        ++taken;
        NotifyCellsChanged({0, At, ColCount() - 1, At + 1});
    };
    // RemoveNode of the node at the store's row P: the rows of its block are a level less deep.
    const auto shallower = [&](Integer P, Integer Span) {
        for (Integer k = 0, q = P; k < Span && q < count; ++k, q = below(q, 1))
            if (const Integer level = RowNodeLevel(q); level > 0) SetRowNodeLevel(q, level - 1);
    };
    String value;
    // Each row's arrays (all of them: the column put in looks at the row's last cell), then its
    // first cell's object, asked for a stretch of rows ahead: the walk reads both of every row,
    // and the rows lie all over the heap.
    // The object's graphic slot follows, half that stretch ahead: a node's lookup reads it.
    constexpr Integer ArraysAhead = 16, ObjectAhead = 8, GraphicAhead = 4;
    for (Integer r = FixedRows(), p = FixedRows(); r < count - taken - FixedFooters();) {
        while (gone[std::size_t(p)]) ++p;
        store.PrefetchWholeRow(p + ArraysAhead);
        store.PrefetchObject(0, p + ObjectAhead);
        if (const TCellProperties* ahead = GetGridObject(0, p + GraphicAhead)) ahead->PrefetchGraphicSlot();
        const TCellGraphic* node = NodeGraphic(p);
        if (node && !IsGroupHeader(node)) {
            // RemoveNode of a node the program added since grouping: the row stays, as data.
            shallower(p, node->CellIndex);
            store.ExchangeRows(r, p);
            RemoveCellGraphic(0, r);
            FNumNodes = std::max(FNumNodes - 1, 0);
            store.ExchangeRows(r, p);
            node = nullptr;
        }
        if (!node && IsSummary(p)) {
            // A summary row no header found goes as the others do.
            InsertStoredCells(p, ACol, 1);
            takeOut(r, p, [&] { DissolveGroupRow(r, look.MergeSummary, look.SummaryColor, look.SummaryColorTo); });
            continue;
        }
        if (!node) {
            InsertStoredCells(p, ACol, 1);
            SetGridCell(ACol, p, value);
            ++r;
            ++p;
            continue;
        }
        const Integer span = node->CellIndex;
        if (look.Summary) {
            // As GroupSummaryRow finds it: past rows shown inside the group by the expansion.
            Integer at = r + span, s = below(p, span);
            for (; s < count && !IsGroupHeader(NodeGraphic(s)) && !IsSummary(s); ++at) s = below(s, 1);
            if (s < count && IsSummary(s)) {
                InsertStoredCells(s, ACol, 1);
                takeOut(at, s, [&] { DissolveGroupRow(at, look.MergeSummary, look.SummaryColor, look.SummaryColorTo); });
            }
        }
        InsertStoredCells(p, ACol, 1);
        value = HeaderCol >= 0 ? GetGridCell(HeaderCol, p) : String();
        shallower(p, span);
        takeOut(r, p, [&] {
            RemoveCellGraphic(0, r);
            FNumNodes = std::max(FNumNodes - 1, 0);
            FreeCellObject(0, r);
            DissolveGroupRow(r, look.MergeHeader, look.HeaderColor, look.HeaderColorTo);
        });
    }
    std::vector<Integer> rows;
    rows.reserve(std::size_t(taken));
    for (Integer q = 0; q < count; ++q)
        if (gone[std::size_t(q)]) rows.push_back(q);
    if (!rows.empty()) DeleteRowSet(rows);
}

void TExtStringGrid::SubGroup(Integer ColIndex)
{
    const Integer c = ColIndex;
    if (c < FixedCols() || c >= TotalColCount()) return;
    // A column sub-grouped already holds no values any more (its sub-headers do): grouping it
    // again would make sub-headers of its empty cells, and taking the two back in one walk would
    // give the rows those empty captions.
    if (HasSubGroupOf(c)) return;
    const TGrouping& look = *m_grouping;
    BeginUpdate();
    const TScopeExit done([this] { EndUpdate(); });
    // The groups keep their state through the walk: with ExpandOne each child row put in, which
    // expands its group, would contract the sub-groups closed above it and move the rows under
    // the walk. Groups contracted before are passed.
    const TTemporaryChange expandOne(m_cellNode->ExpandOne, false);
    FSubGroupings.push_back({c, false, c, c + 1});
    // The column's values go into the sub-headers until SubUnGroup gives them back: so do its
    // steps, which would write cells the sub-grouping has emptied and will write over.
    if (UndoRedo()) UndoRedo()->ParkColumn(c);
    const auto special = [this](Integer ARow) { return IsNode(ARow) || IsSummary(ARow); };
    // The captions of a sub-grouping of the last column stand past the grid: no cell there is
    // merged or coloured.
    const auto mergedLook = [&](Integer ARow, TColor Color, TColor ColorTo, TColor FontColor) {
        if (c + 1 >= TotalColCount()) return;
        MergeCells(c + 1, ARow, TotalColCount() - c - 1, 1);
        ApplyGroupCellLook(c + 1, ARow, Color, ColorTo, FontColor);
    };
    const auto headerLook = [&](Integer ARow) {
        if (look.MergeHeader)
            mergedLook(ARow, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
        else
            ApplyGroupRowLook(ARow, look.HeaderColor, look.HeaderColorTo, look.HeaderTextColor);
    };
    // The sub-group headed by Header ends before the real row RealEnd.
    const auto closeSubBefore = [&](Integer Header, Integer RealEnd) {
        if (Header < 0 || special(Header)) return;
        // The rows hidden inside the sub-group count, as they do in every node's span.
        AddNode(RealRowIndex(Header), RealEnd - RealRowIndex(Header));
        NodeGraphic(Header)->CellVar = c;
        headerLook(Header);
    };
    const auto closeSub = [&](Integer Header, Integer End) { closeSubBefore(Header, RealRowIndex(End)); };

    // A sub-header put in at the shown row ARow that takes the real place of the hidden row
    // Hidden, inside the blocks that hold that row: those of the row above may end before it (a
    // hidden group header between them).
    const auto insertAboveHidden = [&](Integer ARow, Integer Hidden) {
        const Integer parent = ParentNodeRow(Hidden);
        const Integer childLevel = GrowNodesForChild(parent);
        const Integer realAt = RealRowIndex(ARow);
        InsertRows(ARow, 1, true);
        FHiddenRows.ShiftRangeDown(RealRow(Hidden), RealRow(realAt), 1);
        if (parent >= 0) SetRowNodeLevel(ARow, childLevel);
    };
    // Hidden rows standing directly above ARow take part as shown rows do: each compared, a new
    // sub-group's header put in directly above its first row, the row's cell emptied. The header
    // goes in before the sub-group above is closed, so that it joins the group its row belongs
    // to, not that sub-group. Rows a contracted group hides are passed, as its shown rows would
    // be. A hidden header or summary row ends the sub-group above it, as a shown one does, and
    // keeps its cells (a group header's caption may stand in the column); the hidden rows below
    // it start the next sub-group, of the group they stand in.
    const auto hiddenAbove = [&](Integer& ARow, std::optional<String>& Previous, Integer& Header) {
        if (NumHiddenRows() == 0 || ARow - 1 < FixedRows()) return;
        Integer h = RealRowIndex(ARow - 1) + 1;
        if (const TCellGraphic* above = NodeGraphic(ARow - 1); above && above->CellBoolean)
            h = RealRowIndex(ARow - 1) + std::max(above->CellIndex, 1);
        for (; h < RealRowIndex(ARow); ++h) {
            TGridItem* item = FHiddenRows.Find(RealRow(h));
            if (!item) continue;
            const TCellProperties* props = item->Items.Objects(0);
            if (const TCellGraphic* graphic = props ? CellGraphicOf(props->GraphicObject()) : nullptr;
                graphic && (graphic->CellType == ctNode || graphic->CellType == ctSummary)) {
                closeSubBefore(Header, h);
                Header = -1;
                Previous.reset();
                if (graphic->CellType == ctNode && graphic->CellBoolean) h += std::max(graphic->CellIndex, 1) - 1;
                continue;
            }
            String value = item->Items.Strings(c);
            if (value != Previous) {
                insertAboveHidden(ARow, h);
                closeSub(Header, ARow);
                SetGridCell(c + 1, ARow, value);
                Header = ARow++;
                h = item->Idx().Value();
            }
            item->Items.SetStrings(c, u"");
            Previous = std::move(value);
        }
    };

    // None at the start and after a group's header or summary row: the next row starts a sub-group.
    std::optional<String> previous;
    Integer header = -1;
    Integer r = FixedRows() + 1;
    while (r < RowCount() - FixedFooters()) {
        hiddenAbove(r, previous, header);
        const String value = GetGridCell(c, r);
        if (value != previous || special(r)) {
            closeSub(header, r);
            if (!special(r)) {
                InsertChildRow(RealRowIndex(r), 0);
                SetGridCell(c + 1, r, value);
                header = r;
                ++r;
            }
        }
        // Data rows give their value to the sub-header; a row after a node or summary row starts
        // afresh (and the walk always moves on). A group's header keeps its cells: its caption
        // stands in column 1, which may be the column sub-grouped.
        if (r < RowCount() && !special(r) && !special(r - 1)) {
            previous = GetGridCell(c, r);
            SetGridCell(c, r, u"");
        } else {
            previous.reset();
        }
        ++r;
    }
    r = std::min(r, RowCount() - FixedFooters());
    hiddenAbove(r, previous, header);
    closeSub(header, r);
    if (look.Summary && header >= 0) {
        InsertRows(r, 1, true);
        FSubGroupings.back().Summary = true;
        MarkSummaryRow(RealRowIndex(r));
        if (look.MergeSummary)
            mergedLook(r, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
        else
            ApplyGroupRowLook(r, look.SummaryColor, look.SummaryColorTo, look.SummaryTextColor);
    }
    GoToFirstDataRow();
}

bool TExtStringGrid::HasSubGroupOf(Integer ACol) const
{
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (IsSubGroupNode(NodeGraphic(r), ACol)) return true;
    // A contracted group hides its sub-headers with its other rows.
    for (Integer i = 0; i < FHiddenRows.Count(); ++i) {
        const TCellProperties* props = FHiddenRows.Items(i).Items.Objects(0);
        if (props && IsSubGroupNode(CellGraphicOf(props->GraphicObject()), ACol)) return true;
    }
    return false;
}

void TExtStringGrid::SubUnGroup(Integer ColIndex)
{
    // A real column, as SubGroup takes it: past the shown count when columns are hidden before it.
    const Integer c = ColIndex;
    if (c < FixedCols() || c >= TotalColCount()) return;
    // Without a sub-group of that column the walk would only overwrite the column's values.
    if (HasSubGroupOf(c)) SubUnGroupRows(c);
    // The summary rows belong to the sub-groupings of that column, each of which the walk took
    // back: the last rows above the footers, the later sub-groupings' below the earlier ones'.
    const TGrouping& look = *m_grouping;
    for (auto made = FSubGroupings.end(); made != FSubGroupings.begin();) {
        --made;
        if (made->Column != c) continue;
        const Integer last = RowCount() - FixedFooters() - 1;
        if (made->Summary && last >= FixedRows() && IsSummary(last))
            RemoveGroupRow(last, look.MergeSummary && look.Summary, look.SummaryColor, look.SummaryColorTo);
        const Integer parked = made->Parked;
        made = FSubGroupings.erase(made);
        if (UndoRedo()) UndoRedo()->UnparkColumnAt(parked, c);
    }
}

void TExtStringGrid::SubUnGroupAll()
{
    while (!FSubGroupings.empty()) {
        const Integer c = FSubGroupings.back().Column;
        SubUnGroup(c);
        // A column gone from the grid since has nothing left to take back, nor its steps a cell.
        std::erase_if(FSubGroupings, [this, c](const TSubGrouping& Made) {
            if (Made.Column != c) return false;
            if (UndoRedo()) UndoRedo()->DropParkedColumn(Made.Parked);
            return true;
        });
    }
}

void TExtStringGrid::SubGroupingsFollow(const std::function<Integer(Integer)>& NewIndex, bool HeaderValuesToo)
{
    if (HeaderValuesToo && FGroupHeaderCol >= 0) FGroupHeaderCol = NewIndex(FGroupHeaderCol);
    if (FSubGroupings.empty()) return;
    // A sub-grouping whose column went has no column to give its values back to: its sub-headers
    // stay as nodes of the program's (whose rows ungrouping keeps), and it is taken back no more.
    for (TSubGrouping& made : FSubGroupings) {
        made.Column = NewIndex(made.Column);
        if (HeaderValuesToo && made.Caption >= 0) made.Caption = NewIndex(made.Caption);
    }
    std::erase_if(FSubGroupings, [this](const TSubGrouping& Made) {
        if (Made.Column >= 0) return false;
        if (UndoRedo()) UndoRedo()->DropParkedColumn(Made.Parked);
        return true;
    });
    // The sub-headers name their column too, shown and hidden ones (group headers and the
    // program's nodes hold marks below 0).
    const auto follow = [&](TCellGraphic* Node) {
        Integer* mark = Node && Node->CellType == ctNode ? std::get_if<Integer>(&Node->CellVar) : nullptr;
        if (mark && *mark >= 0) *mark = std::max(NewIndex(*mark), -1);
    };
    for (Integer r = FixedRows(); r < RowCount(); ++r) follow(NodeGraphic(r));
    for (Integer i = 0; i < FHiddenRows.Count(); ++i)
        if (TCellProperties* props = FHiddenRows.Items(i).Items.Objects(0))
            follow(CellGraphicOf(props->GraphicObject()));
}

void TExtStringGrid::SubUnGroupRows(Integer ColIndex)
{
    const Integer c = ColIndex;
    const TGrouping& look = *m_grouping;
    // The sub-headers' values stand where the latest sub-grouping of the column put them, moved
    // with their column since; -1 once that column went (the values are gone with it).
    Integer caption = c + 1;
    for (const TSubGrouping& made : FSubGroupings)
        if (made.Column == c) caption = made.Caption;
    // Every group stays expanded through the walk: with ExpandOne each expansion (ExpandAll's, and
    // the parent's when a sub-header goes) would contract the other groups and hide their rows.
    const TTemporaryChange expandOne(m_cellNode->ExpandOne, false);
    ExpandAll();
    // A sub-header hidden since is taken out as the shown ones are, its rows given its value.
    ShowHiddenGroupRows(c);
    // Only the rows below a sub-header take its value: a group header or summary row ends the
    // sub-group, and the rows of a group the sub-grouping passed (it was contracted) keep theirs.
    std::optional<String> value;
    const Integer first = UsersFixedRows();
    Integer hidden = RealRowIndex(first - 1) + 1;
    const auto hiddenAbove = [&](Integer ARow) { UnGroupHiddenRowsAbove(c, ARow, value, hidden); };
    for (Integer r = first; r < RowCount() - FixedFooters();) {
        hiddenAbove(r);
        const TCellGraphic* node = NodeGraphic(r);
        if (IsSubGroupNode(node, c)) {
            value = caption >= 0 ? GetGridCell(caption, r) : String();
            RemoveNode(RealRowIndex(r));
            // A sub-grouping of the last column merged nothing: its caption stands past the grid.
            if (look.MergeHeader) {
                if (caption >= 0 && caption < TotalColCount()) SplitCells(caption, r);
            } else
                ResetGroupRowLook(r, look.HeaderColor, look.HeaderColorTo);
            RemoveChildRow(RealRowIndex(r));
            continue;
        }
        if (node || IsSummary(r))
            value.reset();
        else if (value)
            SetGridCell(c, r, *value);
        ++r;
    }
    hiddenAbove(RowCount() - FixedFooters());
}

}  // namespace gw
