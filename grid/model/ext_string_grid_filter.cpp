// The string grid's filtering: matching a row against the conditions of Filter, applying them as
// stacked filter levels of hidden rows, taking levels back, type-ahead narrowing and the
// drop-down lists of column values.
//
// A value collected from a column is matched literally (column_filter_values.h), so a cell text
// such as "R&D", "<5" or "a=b" picked from the list shows exactly its own rows; narrowing looks
// for what was typed as plain text. Taking filters back only ever shows rows a filter hid: rows
// of contracted nodes and rows hidden by index stay hidden. A filter tests the rows a contracted
// node hides as well, so that expanding the node shows none it refuses.
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/markup_text.h"
#include "grid/model/column_filter_values.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"

#include <cmath>
#include <utility>

namespace gw {

namespace {

// Marks the entries of FilterList that were collected from the column, whatever a program's
// OnGetColumnFilter adds or moves around them.
class TCollectedFilterEntry : public TObject {};
TCollectedFilterEntry CollectedFilterEntry;

bool Combine(TFilterOperation Operation, bool Result, bool Match)
{
    switch (Operation) {
    case foSHORT:
    case foNONE: return Match;
    case foAND: return Result && Match;
    case foXOR: return Result != Match;
    case foOR: return Result || Match;
    }
    return Match;
}

// The text with Prefix taken off its start and Suffix off its end, where they stand.
String WithoutAffixes(String Text, const TFilterData& Condition)
{
    if (!Condition.Prefix.empty() && Text.starts_with(Condition.Prefix)) Text.erase(0, Condition.Prefix.size());
    if (!Condition.Suffix.empty()) {
        const auto at = Text.find(Condition.Suffix);
        if (at != String::npos && at + Condition.Suffix.size() == Text.size()) Text.erase(at);
    }
    return Text;
}

// A cell's text as the conditions test it and the drop-down offers it: wide characters decoded,
// trimmed. The end is trimmed once decoded: the encoding's last unit may be a blank's code.
String TestedText(String Text)
{
    // Most texts have nothing to trim: they keep their buffer.
    if (!Text.empty() && Text.front() <= u' ') Text = TrimLeft(Text);
    if (Text.find(u"|\\") != String::npos) Text = DecodeWideCellText(Text);
    if (!Text.empty() && (Text.front() <= u' ' || Text.back() <= u' ')) Text = Trim(Text);
    return Text;
}

}  // namespace

String TExtStringGrid::FilterCellText(const TFilterData& Condition, Integer ARow)
{
    String text;
    switch (Condition.Data) {
    case fcVirtual: text = GetCellEx(Condition.Column, ARow); break;
    case fcNormal: text = GetGridCell(Condition.Column, ARow); break;
    case fcStripHTML: text = GetStrippedCell(Condition.Column, ARow); break;
    case fcCalculated: GetEvaluatedCell(Condition.Column, ARow, text); break;
    case fcRow:
        // Every real column: the displayed count would leave the last columns out while others
        // are hidden.
        for (Integer c = 0; c < TotalColCount(); ++c) text += GetGridCell(c, ARow) + u"\r\n";
        break;
    }
    return TestedText(std::move(text));
}

String TExtStringGrid::HiddenFilterCellText(const TFilterData& Condition, Integer ARow)
{
    String text;
    switch (Condition.Data) {
    case fcVirtual:
    case fcCalculated: text = GetCellsEx(Condition.Column, ARow); break;
    case fcNormal: text = GetAllGridCells(Condition.Column, ARow); break;
    case fcStripHTML: text = MarkupToPlainText(GetCellsEx(Condition.Column, ARow)); break;
    case fcRow:
        for (Integer c = 0; c < TotalColCount(); ++c) text += GetAllGridCells(c, ARow) + u"\r\n";
        break;
    }
    return TestedText(std::move(text));
}

template <class TextOf>
bool TExtStringGrid::FilterConditionsMatch(TextOf Text)
{
    bool result = true;
    for (Integer i = 0; i < m_filter->Count(); ++i) {
        const TFilterData& condition = *m_filter->Items(i);
        String text = Text(condition);
        bool match = false;
        if (condition.Data == fcRow)
            match = UpperCase(text).find(UpperCase(condition.Condition)) != String::npos;
        else
            match = FilterConditionMatches(condition.Condition, condition.Method, condition.CaseSensitive,
                                           WithoutAffixes(std::move(text), condition));
        result = Combine(condition.Operation, result, match);
        if (condition.Operation == foSHORT && !result) break;
    }
    return result;
}

bool TExtStringGrid::RowMatchesFilter(Integer ARow)
{
    bool result = FilterConditionsMatch([&](const TFilterData& Condition) { return FilterCellText(Condition, ARow); });
    if (OnCustomFilter) OnCustomFilter(this, ARow, result);
    return result;
}

std::vector<Integer> TExtStringGrid::HiddenNodeRowsRefused(Integer First)
{
    // The rows a contracted node hides are tested on the cells they hold. The custom filter is
    // asked of displayed rows only: a hidden row has none to hand it.
    std::vector<Integer> refused;
    const Integer end = TotalRowCount() - FFixedFooters;
    for (Integer i = FHiddenRows.FirstAtOrAfter(RealRow(First)); i < FHiddenRows.Count(); ++i) {
        const TGridItem& item = FHiddenRows.Items(i);
        const Integer real = item.Idx().Value();
        if (real >= end) break;
        if (!item.ByNode() || item.Kind() == THiddenRowKind::ByFilter) continue;
        if (FilterNormalCellsOnly) {
            const TCellProperties* props = item.Items.Objects(0);
            const TCellGraphic* graphic = props ? CellGraphicOf(props->GraphicObject()) : nullptr;
            if (graphic && (graphic->CellType == ctNode || graphic->CellType == ctSummary)) continue;
        }
        if (!FilterConditionsMatch([&](const TFilterData& Condition) { return HiddenFilterCellText(Condition, real); }))
            refused.push_back(real);
    }
    return refused;
}

void TExtStringGrid::FilterRow(Integer ARow)
{
    if (!RowMatchesFilter(ARow)) HideRows(RealRowIndex(ARow), RealRowIndex(ARow));
}

void TExtStringGrid::ApplyFilter()
{
    // A filter on top of one that hid every row keeps the user's fixed rows out of the test.
    FFilterFixedRows = UsersFixedRows();
    const Integer first = FFilterFixedRows;
    // The empty row kept while every row is hidden is none of the user's to test.
    const Integer last = m_emptyRowShown && RowCount() == 1 ? first - 1 : RowCount() - FFixedFooters - 1;
    const Integer total = last - first + 1;
    TIntList failing(0, 0);
    int16_t progress = 0;
    for (Integer r = first; r <= last; ++r) {
        const TCellType kind = GetCellType(0, r);
        const bool structural = kind == ctNode || kind == ctSummary;
        if (!(FilterNormalCellsOnly && structural) && !RowMatchesFilter(r)) failing.Add(r);
        if (OnFilterProgress && total > 0) {
            progress = static_cast<int16_t>(std::nearbyint((r - first + 1) * 100.0 / total));
            OnFilterProgress(this, progress);
        }
    }
    // Rows a contracted node hides are tested too: expanding it shows none the filter refuses.
    const std::vector<Integer> refused = HiddenNodeRowsRefused(first);
    HideRowList(failing);
    FHiddenRows.AddToLastFilterLevel(refused);
    if (OnFilterProgress && total > 0) OnFilterProgress(this, progress);
    // The footer sums the rows the filter left (or every row): narrowing and a program's own
    // filter hide rows as FilterActive does.
    RecalcFooter();
}

void TExtStringGrid::SetFilterActive(bool Value)
{
    if (Value != m_filterActive) {
        if (Value) {
            const bool outside = Row() < 0 || Row() >= RowCount() || Col() < 0 || Col() >= ColCount();
            // The first data cell; the footer rows are none (with no data row it stays outside).
            if (outside && HasDataRow() && FixedCols() < ColCount()) FocusCell(FixedCols(), FixedRows());
            {
                const TUpdateScope update(*this);
                ApplyFilter();
            }
            FSelHidden = false;
        } else {
            ShowFilterLevelAgain();
        }
        m_filterActive = Value;
        SetTopRowEx(FixedRows());
    }
    RecalcFooter();
}

void TExtStringGrid::ShowFilterLevelAgain()
{
    UnHideRowList();
    if (FFilterFixedRows >= 0 && FFilterFixedRows < RowCount() && FFilterFixedRows != FixedRows())
        SetFixedRows(FFilterFixedRows);
    if (FSelHidden) UnHideSelection();
}

bool TExtStringGrid::RemoveLastFilter()
{
    if (FHiddenRows.FilterLevel() <= 0) return false;
    ShowFilterLevelAgain();
    RecalcFooter();
    FHiddenRows.LowerFilterLevel();
    return FHiddenRows.FilterLevel() > 0;
}

void TExtStringGrid::RemoveAllFilters()
{
    if (FHiddenRows.FilterLevel() == 0) {
        m_filter->Clear();
        return;
    }
    while (FHiddenRows.FilterLevel() > 0) RemoveLastFilter();
}

void TExtStringGrid::SetNarrowingCondition(const String& Text, Integer AColumn)
{
    m_filter->Clear();
    TFilterData* condition = m_filter->Add();
    condition->Column = static_cast<int16_t>(AColumn);
    condition->CaseSensitive = false;
    condition->Condition = Text;
    if (AColumn == -1) {
        condition->Data = fcRow;
    } else {
        condition->Data = fcNormal;
        condition->Method = fmContains;
    }
}

void TExtStringGrid::NarrowDown(const String& AText, Integer AColumn)
{
    FixedRowAlways = true;
    const String& last = FNarrowDownText;
    if (!last.empty() && AText.size() == last.size() + 1 && AText.starts_with(last)) {
        SetNarrowingCondition(AText, AColumn);
        ApplyFilter();
    } else if (!AText.empty() && last.size() == AText.size() + 1 && last.starts_with(AText) &&
               FHiddenRows.FilterLevel() > 1) {
        // Narrowing stacks one level per character typed onto the text it began with, so the
        // level below the last one narrows to the shorter text. A text that came in whole has a
        // single level, below which no narrowing lies: it narrows anew (below).
        RemoveLastFilter();
    } else {
        RemoveAllFilters();
        if (!AText.empty()) {
            SetNarrowingCondition(AText, AColumn);
            ApplyFilter();
        }
    }
    // An empty text has taken every filter level back; rows hidden otherwise stay hidden.
    FNarrowDownText = AText;
}

bool TExtStringGrid::GetColumnFilter(Integer ACol)
{
    m_filterList->Clear();
    if (FilterDropDownAuto() && (ACol >= FixedCols() || FilterDropDownColumns == fdAll)) {
        std::vector<String> texts;
        // The shown data rows: with every row hidden, neither the fixed row left nor the row kept
        // out of sight offers its text.
        const TGridRect cells = NormalCells(false);
        for (Integer r = cells.Top; r <= cells.Bottom; ++r) texts.push_back(TestedText(GetCellEx(ACol, r)));
        if (!FilterIncremental) {
            // As the filter tests them: through the display hooks, as the shown rows' texts.
            for (Integer i = 0; i < FHiddenRows.Count(); ++i)
                texts.push_back(TestedText(GetCellsEx(ACol, FHiddenRows.Items(i).Idx().Value())));
        }
        // The values come in the drop-down's order; the list keeps them as they come.
        m_filterList->SetSorted(false);
        for (const String& value : ColumnFilterValues(std::move(texts)))
            m_filterList->AddObject(value, &CollectedFilterEntry);
        if (!FilterDropDownClear.empty()) m_filterList->Insert(0, FilterDropDownClear);
    }
    if (OnGetColumnFilter) OnGetColumnFilter(this, ACol, m_filterList.get());
    return m_filterList->Count() > 0;
}

bool TExtStringGrid::IsCollectedFilterEntry(Integer Index) const
{
    return m_filterList->Objects(Index) == &CollectedFilterEntry;
}

void TExtStringGrid::ApplyFilterListChoice(Integer ItemIndex)
{
    if (CanFocus()) SetFocus();
    const Integer col = FFilterCol;
    if (col < 0 || col >= AllColCount()) return;
    GetColumnFilter(col);
    if (ItemIndex < 0 || ItemIndex >= m_filterList->Count()) return;
    const TFilterChoice offered =
        FilterChoiceOf(m_filterList->Strings(ItemIndex), IsCollectedFilterEntry(ItemIndex), FilterDropDownClear);
    if (AutoFilterUpdate) SetFilterActive(false);
    String condition = offered.Condition;
    if (OnFilterSelect) OnFilterSelect(this, col, ItemIndex, offered.FriendlyName, condition);
    const TFilterChoice choice = AfterFilterEvent(offered, condition);
    if (RemovesCondition(choice)) {
        m_filter->RemoveColumnFilter(col);
    } else {
        TFilterData* data = m_filter->GetColFilter(col);
        data->Condition = choice.Condition;
        data->Method = choice.Method;
    }
    if (AutoFilterUpdate) {
        FixedRowAlways = true;
        SetFilterActive(true);
        if (HasDataRow() && RowCount() > 1) SetRowEx(FixedRows());
        DoFilterDone();
    }
    FFilterCol = -1;
}

void TExtStringGrid::RecalcFooter()
{
    // Only a visible floating footer has anything to recalculate.
    if (m_floatingFooter->Visible()) CalcFooter(-1);
}

}  // namespace gw
