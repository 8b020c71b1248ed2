// Sorts, filter levels, hidden rows, edits and the unsort in random order against a plain model
// of the rows (a vector in real order, each row shown or hidden by the user or by one filter
// level): after every step the grid shows the model's rows in its order, keeps the hidden rows
// at their real places, sums the shown amounts, and a filter step leaves that sum in the footer.
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/filter_match.h"
#include "grid/foundation/navigation.h"
#include "grid/model/cell_number.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "grid/model/floating_footer.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Column 0 names the row, 1 and 3 hold words, 2 amounts sorted as financial numbers.
constexpr Integer Cols = 4;
// Both model fixtures keep the amount in column 2, so this index serves the flat grid and the
// grouped one.
constexpr Integer AmountCol = 2;
// Real row 0 is the fixed row, 1 to 14 hold data and 15 is the footer, hence the DataRows + 2 rows
// set on the grid and in the model.
constexpr Integer DataRows = 14;

// The words bring out the hard cases: a blank, a pair differing only in case, words that share a
// beginning, and one with a space inside.
const std::vector<String> Words{u"", u"apple", u"Apple", u"banana", u"band", u"b", u"cherry", u"a b"};
// The two amounts with a $ must stay last. The grouped fixture sets no prefix in its format and
// draws from Amounts.size() - 2 entries, which leaves exactly these two out.
const std::vector<String> Amounts{u"",       u"0",     u"12",  u" 7",    u"-3.5", u"1,234.50",
                                  u"-1,000", u"99.99", u"abc", u"1,000", u"$5",   u"$1,000.25"};

// A row's place in the real order: shown, hidden by the user, or hidden by filter level k (1..).
constexpr Integer ByUser = -1;

// The index in the vector is the row's real index, so hiding a row changes only HiddenBy and never
// moves the element. The grouped fixture also fills such rows, just to pass them to CompareFrom.
struct TModelRow {
    std::vector<String> Texts = std::vector<String>(Cols);
    // A row has one hider at a time: Filter and HideOne pick from the rows at 0 only, so a row
    // already hidden keeps the mark of whoever hid it first.
    Integer HiddenBy = 0;  // 0 shown, ByUser, or a filter level
};

// The same three values go to the grid's filter data and to MatchFilterExpression, so both sides
// judge a row by the same condition.
struct TCondition {
    Integer Col;
    String Text;
    bool CaseSensitive;
};

// The entry with the empty text lets every row pass; Filter handles it before it asks the matcher.
const std::vector<TCondition> Conditions{
    {1, u"b*", true},       {1, u"!a*", true},   {1, u"*an*", true},    {1, u"A*", false},  {1, u"<c", true},
    {1, u">=banana", true}, {1, u"a*|c*", true}, {1, u"\"a b\"", true}, {2, u">100", true}, {2, u"<0", true},
    {2, u"", true},         {3, u"b*", false},   {3, u"!*e*", true},    {2, u"1*", true}};

// The amounts' prefix, which the financial sort takes off before it reads the number.
constexpr Char AmountPrefix = u'$';

// The text the column's format compares: an amount without its prefix.
String SortedText(Integer Col, String Text)
{
    if (Col != AmountCol) return Text;
    // Only the first $ goes, wherever it stands: "$1,000.25" becomes "1,000.25", and a text
    // without one is returned as it came.
    if (const auto at = Text.find(AmountPrefix); at != String::npos) Text.erase(at, 1);
    return Text;
}

double AmountValue(const String& Text)
{
    // The financial sort's reading: thousand separators dropped, the rest a plain number or 0.
    String plain;
    // For "$1,000.25" the prefix goes first and the comma next, which leaves "1000.25" to convert.
    for (Char c : SortedText(AmountCol, Text))
        if (c != u',') plain += c;
    double value = 0;
    // A text the conversion refuses, such as "abc", counts as 0. It therefore ties with "0", and
    // the next columns or the present order decide between the two rows.
    return TryStrictTextToFloat(plain, value) ? value : 0;
}

// The defaults matter: the grouped fixture sorts with an empty TSortRules, so it relies on Full
// being true and on blanks getting no place of their own.
struct TSortRules {
    bool Full = true;
    bool IgnoreBlanks = false;
    TSortBlankPosition BlankPos = blFirst;
};

// One column of two rows as the grid compares them in Direction (which places the blanks).
int CompareColumn(const TModelRow& A, const TModelRow& B, Integer Col, TSortDirection Direction,
                  const TSortRules& Rules)
{
    const String a = SortedText(Col, A.Texts[size_t(Col)]), b = SortedText(Col, B.Texts[size_t(Col)]);
    // The special placing applies only when exactly one side is blank. Two blanks go on to the
    // normal comparison and tie there.
    if (Rules.IgnoreBlanks && a.empty() != b.empty()) {
        const int first = Rules.BlankPos == blFirst ? 1 : -1;
        const int up = Direction == sdAscending ? 1 : -1;
        // The factor up cancels the negation the callers apply for a descending sort, so blanks
        // stay at their end in both directions. With blFirst and a blank A, ascending gives -1;
        // descending gives 1, which the caller turns into -1, and the blank is first again.
        return (a.empty() ? -1 : 1) * first * up;
    }
    if (Col == AmountCol) {
        const double x = AmountValue(A.Texts[size_t(Col)]), y = AmountValue(B.Texts[size_t(Col)]);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int order = a.compare(b);
    // The result is brought to -1, 0 or 1 like the other branches, since compare promises only a
    // sign.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Compares two rows from column Col on, as the grid's plain sort does (ties to the next columns
// with Full), in the sort's direction.
int CompareFrom(const TModelRow& A, const TModelRow& B, Integer Col, TSortDirection Direction, const TSortRules& Rules)
{
    // The walk goes from Col to the right and never wraps round: a sort by column 2 consults
    // columns 2 and 3, not 0 and 1.
    for (Integer c = Col; c < Cols; ++c) {
        const int result = CompareColumn(A, B, c, Direction, Rules);
        // Without Full the first column's result is final even when it is 0. With Full a tie moves
        // on, and the direction turns the later columns round as well.
        if (result != 0 || !Rules.Full) return Direction == sdAscending ? result : -result;
    }
    // Rows equal in all columns compared give 0, and the stable sort then leaves them in their
    // present order.
    return 0;
}

// Along a list of columns and directions, as the indexed sort does.
int CompareIndexed(const TModelRow& A, const TModelRow& B, const std::vector<std::pair<Integer, TSortDirection>>& Keys,
                   const TSortRules& Rules)
{
    for (const auto& [col, direction] : Keys) {
        const int result = CompareColumn(A, B, col, direction, Rules);
        // Each key turns its own result round, so an ascending key can be followed by a descending
        // one. CompareColumn gets the same direction, because its placing of blanks counts on this
        // negation.
        if (result != 0 || !Rules.Full) return direction == sdAscending ? result : -result;
    }
    return 0;
}

// The last filter level taken back in the grid and in a model whose rows note the level that hid
// them (Hider); false when no level is left.
template <class Row>
bool TakeLevelBack(TExtStringGrid& G, std::vector<Row>& Rows, Integer Row::*Hider, Integer& Level)
{
    // Nothing is asked of the grid when no level is in force; the callers then skip their trace
    // and footer check too.
    if (Level == 0) return false;
    // Levels start at 1, so rows the user hid (ByUser, -1) never match here and stay hidden.
    for (Row& row : Rows)
        if (row.*Hider == Level) row.*Hider = 0;
    // One level stands for one ApplyFilter call. Model and grid have to step back together, or the
    // next filter would reuse a number that still marks hidden rows.
    --Level;
    G.RemoveLastFilter();
    return true;
}

// The using declarations make the unsort and the group sort callable from the fixtures and take
// over the base constructors.
class TModelGrid : public TExtStringGrid {
public:
    using TExtStringGrid::QSortGroup;
    using TExtStringGrid::QUnSort;
    using TExtStringGrid::TExtStringGrid;
};

// The parameter is both the random seed and a set of setting bits. Each step changes the model and
// makes the matching call on the grid, and Check then compares the two, so a new kind of step has
// to update both sides.
class ExtStringGridSortFilterModel : public ::testing::TestWithParam<uint32_t> {
protected:
    // Seeding from the parameter makes a failing run repeatable. Adding or reordering random draws
    // changes what every seed does from there on.
    ExtStringGridSortFilterModel() : random(GetParam())
    {
        g.SetColCount(Cols);
        g.SetRowCount(DataRows + 2);
        g.SetFixedRows(1);
        // The other columns leave Style and Prefix as they come in, which is why the model
        // compares them as plain text.
        g.OnGetFormat = [](TObject*, Integer ACol, TSortStyle& Style, String& Prefix, String&) {
            if (ACol != AmountCol) return;
            Style = ssFinancial;
            Prefix = String(1, AmountPrefix);
        };
        rows.resize(DataRows + 2);
        for (Integer r = 0; r < DataRows + 2; ++r) {
            TModelRow& row = rows[size_t(r)];
            row.Texts[0] = u"r" + IntToStr(r);
            // The fixed row and the footer row get only their name in column 0; their other cells
            // stay blank in the model.
            if (r > 0 && r <= DataRows) {
                row.Texts[1] = Pick(Words);
                row.Texts[2] = Pick(Amounts);
                row.Texts[3] = Pick(Words);
            }
            for (Integer c = 0; c < Cols; ++c) g.SetGridCell(c, r, row.Texts[size_t(c)]);
        }
        // The footer takes the last of the rows already counted in DataRows + 2, so the loops over
        // normal rows stop one short of the end.
        g.FloatingFooter()->SetFooterStyle(fsFixedLastRow);
        g.FloatingFooter()->SetVisible(true);
        // Even seeds count the hidden rows in the footer. CheckFooter reads the setting back from
        // the grid instead of keeping a copy.
        g.FloatingFooter()->CalculateHiddenRows = GetParam() % 2 == 0;
        g.GetCellProperties(AmountCol, DataRows + 1)->CalcType = acSUM;
        // The seed's bits choose the settings: hidden rows in the footer, a hidden column, blanks
        // placed apart.
        if (GetParam() & 2) g.HideColumn(1);
        rules.IgnoreBlanks = (GetParam() & 4) != 0;
        rules.BlankPos = GetParam() & 8 ? blLast : blFirst;
        normalCellsOnly = (GetParam() & 16) != 0;
        singleColumn = (GetParam() & 32) != 0;
        // Column 0 becomes a fixed column here, and it is the one Place leaves unmoved under
        // normalCellsOnly; the two must agree.
        if (normalCellsOnly) g.SetFixedCols(1);
        g.Navigation()->MoveRowOnSort = (GetParam() & 64) != 0;
        // These settings mirror the model's rules. Full is not among them: the model starts with
        // it on, which has to match the grid's starting value, and ToggleFull writes it later.
        g.SortSettings()->NormalCellsOnly = normalCellsOnly;
        g.SortSettings()->SingleColumn = singleColumn;
        g.SortSettings()->IgnoreBlanks = rules.IgnoreBlanks;
        g.SortSettings()->BlankPos = rules.BlankPos;
    }

    template <class T>
    const T& Pick(const std::vector<T>& From)
    {
        // The distribution includes both ends, hence size() - 1. From must not be empty, so
        // HideOne and ShowOne test their lists before they come here.
        return From[std::uniform_int_distribution<size_t>(0, From.size() - 1)(random)];
    }
    // Gives 0 to N - 1; N must be at least 1.
    Integer Below(Integer N) { return std::uniform_int_distribution<Integer>(0, N - 1)(random); }

    // The real indexes of the normal rows shown (or hidden by Who).
    std::vector<size_t> NormalRows(Integer Who) const
    {
        std::vector<size_t> found;
        // The bounds skip the fixed row and the footer. The indexes come out ascending, and
        // Reorder relies on that when it pairs slots with displayed positions.
        for (size_t i = 1; i + 1 < rows.size(); ++i)
            if (rows[i].HiddenBy == Who) found.push_back(i);
        return found;
    }
    // Counts the shown rows before Real. With only row 3 hidden, real row 5 is displayed at 4,
    // after rows 0, 1, 2 and 4. Passing rows.size() gives the number of shown rows, fixed row and
    // footer included.
    Integer DisplayedOf(size_t Real) const
    {
        Integer shown = 0;
        for (size_t i = 0; i < Real; ++i) shown += rows[i].HiddenBy == 0 ? 1 : 0;
        return shown;
    }
    double ShownSum() const { return Sum(false); }
    double Sum(bool Hidden) const
    {
        double sum = 0;
        // The sum reads texts with CellTextToFloat and not with the sort's AmountValue, as sorting
        // and summing are modelled separately.
        for (size_t i = 1; i + 1 < rows.size(); ++i)
            if (Hidden || rows[i].HiddenBy == 0) sum += CellTextToFloat(rows[i].Texts[AmountCol]);
        return sum;
    }

    void SortBy(Integer Col, TSortDirection Direction)
    {
        // Has to be set before Reorder, because Place reads it to know which column moves when
        // singleColumn is on.
        sortColumn = Col;
        // The current row follows its data with MoveRowOnSort, else keeps its place.
        const std::vector<size_t> shown = NormalRows(0);
        // With no normal row shown the index falls back to 0, which only keeps the copy below
        // valid; the current row is then neither set nor checked.
        const size_t current = shown.empty() ? 0 : shown[size_t(Below(Integer(shown.size())))];
        if (!shown.empty()) g.SetRowEx(DisplayedOf(current));
        // A copy, because Reorder overwrites rows[current] and the row's name is needed afterwards
        // to find where it went.
        const TModelRow before = rows[current];
        Reorder([&](const TModelRow& A, const TModelRow& B) { return CompareFrom(A, B, Col, Direction, rules) < 0; });
        g.Sort(Col, Direction);
        // With singleColumn or normalCellsOnly the names in column 0 do not travel with the rest
        // of their row, so the moved row could not be found by its name.
        if (!shown.empty() && !singleColumn && !normalCellsOnly) {
            // A sort exchanges contents among the shown rows and hides none, so the same place
            // still has the same displayed index. With MoveRowOnSort the row is looked up by its
            // name, which is unique because Edit never writes column 0.
            Integer expected = DisplayedOf(current);
            if (g.Navigation()->MoveRowOnSort)
                for (size_t i : NormalRows(0))
                    if (rows[i].Texts[0] == before.Texts[0]) expected = DisplayedOf(i);
            EXPECT_EQ(g.GetRowEx(), expected) << steps;
        }
        Trace(u"sort " + IntToStr(Col) + (Direction == sdAscending ? u" up" : u" down"));
    }
    void SortIndexed()
    {
        // One column moving alone: the plain sort's, which the indexed sort does not set.
        if (singleColumn) return;
        // Shuffling all four columns and taking the first one to three gives keys without a
        // repeated column.
        std::vector<Integer> cols{0, 1, 2, 3};
        std::shuffle(cols.begin(), cols.end(), random);
        std::vector<std::pair<Integer, TSortDirection>> keys;
        // The index list stays in the grid between calls, so the keys of the last indexed sort
        // must go before new ones are added.
        g.SortIndexes().Clear();
        String trace = u"indexed";
        for (Integer k = 0, n = 1 + Below(3); k < n; ++k) {
            const TSortDirection direction = Below(2) ? sdAscending : sdDescending;
            keys.push_back({cols[size_t(k)], direction});
            g.SortIndexes().AddIndex(cols[size_t(k)], direction == sdAscending);
            trace += (direction == sdAscending ? u" u" : u" d") + IntToStr(cols[size_t(k)]);
        }
        // The model is ordered from the same keys, in the same sequence, that were just added to
        // the grid's index list.
        Reorder([&](const TModelRow& A, const TModelRow& B) { return CompareIndexed(A, B, keys, rules) < 0; });
        g.QSortIndexed();
        Trace(trace);
    }
    void ToggleFull()
    {
        // With Full off, rows that tie on the first compared column keep their present order, so
        // the stable sort in Reorder starts to matter much more.
        rules.Full = !rules.Full;
        g.SortSettings()->Full = rules.Full;
        Trace(rules.Full ? u"full" : u"not full");
    }
    // The shown normal rows put in the order Less gives them (stably), the cross-reference with them.
    template <class Less>
    void Reorder(Less IsLess)
    {
        // Must come first: the entries gathered below are read from xref at displayed positions,
        // which fails if its size does not fit the rows now shown.
        StartSortXRef();
        const std::vector<size_t> slots = NormalRows(0);
        std::vector<TModelRow> moving;
        std::vector<Integer> entries;
        for (size_t i : slots) {
            moving.push_back(rows[i]);
            entries.push_back(xref[size_t(DisplayedOf(i))]);
        }
        // The sort works on positions and not on the rows, so one permutation can be applied to
        // both the rows and xref. For the contents c, a, b the order becomes 1, 2, 0, and the
        // first slot receives a.
        std::vector<size_t> order(moving.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](size_t A, size_t B) { return IsLess(moving[A], moving[B]); });
        // The shown normal rows are neighbours once displayed, so their xref entries form one
        // block from this index on. With no slots the value is not used, as the loop below does
        // not run.
        const Integer first = DisplayedOf(slots.empty() ? 0 : slots[0]);
        for (size_t k = 0; k < order.size(); ++k) {
            // Only the slots of shown rows are written, which is how hidden rows keep their real
            // places. The sources are copies in moving, so overwriting a slot loses nothing.
            Place(rows[slots[k]], moving[order[k]]);
            xref[size_t(first) + k] = entries[order[k]];
        }
    }
    // The grid's cross-reference: set anew when a sort finds the row count changed.
    void StartSortXRef()
    {
        // All shown rows count here, with the fixed row and the footer, because xref is indexed by
        // displayed position from 0.
        const size_t shown = size_t(DisplayedOf(rows.size()));
        // An equal count keeps the old entries, so several sorts in a row add up and one unsort
        // takes them all back. Only the count is compared, not which rows are shown.
        if (xref.size() == shown) return;
        xref.resize(shown);
        // Each displayed position starts out as its own origin.
        for (size_t k = 0; k < shown; ++k) xref[k] = Integer(k);
    }
    // What a sort moves of a row: the sort column alone (SingleColumn), never column 0 beside
    // fixed columns (NormalCellsOnly), else the whole row.
    void Place(TModelRow& To, const TModelRow& From) const
    {
        for (Integer c = 0; c < Cols; ++c) {
            // The two settings combine: with both on and a sort by column 0, no text moves at all,
            // though the cross-reference is still reordered.
            const bool moves = (!singleColumn || c == sortColumn) && !(normalCellsOnly && c == 0);
            if (moves) To.Texts[size_t(c)] = From.Texts[size_t(c)];
        }
        // Both callers hand over shown rows only, so this copies a 0 onto a 0 and cannot hide or
        // reveal a row.
        To.HiddenBy = From.HiddenBy;
    }
    void UnSort()
    {
        // Unsorting needs a cross-reference that fits the rows now shown. Before the first sort,
        // or after hiding or filtering has changed the count, the step is skipped for model and
        // grid alike.
        if (xref.size() != size_t(DisplayedOf(rows.size()))) return;
        std::vector<size_t> slots;
        // Unlike Reorder this takes all shown rows from index 0, to line up with xref. The fixed
        // row and the footer hold the lowest and the highest entry and so land on themselves.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].HiddenBy == 0) slots.push_back(i);
        std::vector<size_t> order(slots.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        // With xref 0, 3, 1, 2, 4 the order becomes 0, 2, 3, 1, 4: the row displayed at 2 goes
        // back to 1. Afterwards xref counts up from 0 again, so a second unsort changes nothing.
        std::stable_sort(order.begin(), order.end(), [&](size_t A, size_t B) { return xref[A] < xref[B]; });
        std::vector<TModelRow> moving;
        for (size_t i : slots) moving.push_back(rows[i]);
        // The loop writes xref while it still needs the old entries, hence the copy.
        std::vector<Integer> entries = xref;
        for (size_t k = 0; k < order.size(); ++k) {
            Place(rows[slots[k]], moving[order[k]]);
            xref[k] = entries[order[k]];
        }
        g.QUnSort();
        Trace(u"unsort");
    }

    void Filter()
    {
        g.Filter()->Clear();
        const TCondition& first = Pick(Conditions);
        std::vector<TCondition> conditions{first};
        // The first condition has nothing before it to combine with, so it carries foNONE; a
        // second one is joined by foAND or foOR.
        std::vector<TFilterOperation> operations{foNONE};
        if (Below(2) == 1) {
            conditions.push_back(Pick(Conditions));
            operations.push_back(Below(2) ? foAND : foOR);
        }
        String trace = u"filter";
        for (size_t k = 0; k < conditions.size(); ++k) {
            TFilterData* data = g.Filter()->Add();
            data->Column = int16_t(conditions[k].Col);
            data->Condition = conditions[k].Text;
            data->CaseSensitive = conditions[k].CaseSensitive;
            data->Operation = operations[k];
            trace += u" " + IntToStr(conditions[k].Col) + u":" + conditions[k].Text;
        }
        // The level rises even if the filter turns out to hide nothing, so that it keeps counting
        // the ApplyFilter calls that Unfilter can take back.
        ++level;
        // The list of shown rows is taken once, before any row is marked. Rows hidden earlier are
        // not judged again and keep their hider.
        for (size_t i : NormalRows(0)) {
            bool result = true;
            for (size_t k = 0; k < conditions.size(); ++k) {
                // Conditions see the trimmed text, so the amount " 7" is matched as "7".
                const String text = Trim(rows[i].Texts[size_t(conditions[k].Col)]);
                const bool match = conditions[k].Text.empty() ||
                    MatchFilterExpression(conditions[k].Text, text, conditions[k].CaseSensitive);
                // The conditions fold from left to right. foNONE replaces the result; after a
                // first miss, a match joined by foOR gives true and one joined by foAND stays
                // false.
                result = operations[k] == foAND ? result && match : (operations[k] == foOR ? result || match : match);
            }
            if (!result) rows[i].HiddenBy = level;
        }
        g.ApplyFilter();
        Trace(trace);
        CheckFooter();
    }
    void Unfilter()
    {
        // The member pointer tells the shared helper which field of this row type holds the level.
        if (!TakeLevelBack(g, rows, &TModelRow::HiddenBy, level)) return;
        Trace(u"unfilter");
        CheckFooter();
    }
    void HideOne()
    {
        const std::vector<size_t> shown = NormalRows(0);
        if (shown.empty()) return;
        // HideRow takes the real index, not the displayed one, so no conversion is needed.
        const size_t real = Pick(shown);
        rows[real].HiddenBy = ByUser;
        g.HideRow(Integer(real));
        Trace(u"hide " + IntToStr(Integer(real)));
    }
    void ShowOne()
    {
        // Only rows the user hid are candidates. Showing a row that a filter hid would leave the
        // filter levels and the model disagreeing.
        const std::vector<size_t> hidden = NormalRows(ByUser);
        if (hidden.empty()) return;
        const size_t real = Pick(hidden);
        rows[real].HiddenBy = 0;
        g.UnHideRow(Integer(real));
        Trace(u"show " + IntToStr(Integer(real)));
    }
    void Edit()
    {
        // Columns 1 to 3 only: column 0 holds the names that identify the rows.
        const Integer col = 1 + Below(Cols - 1);
        const String text = col == AmountCol ? Pick(Amounts) : Pick(Words);
        const size_t real = 1 + size_t(Below(DataRows));
        // HiddenBy is left alone. An edit does not run the filters again, so a row stays shown or
        // hidden even if its new text would decide otherwise.
        rows[real].Texts[size_t(col)] = text;
        // A shown row is written through its displayed index. A hidden one has none, so it is
        // reached through SetCellsEx with the real index.
        if (rows[real].HiddenBy == 0)
            g.SetCellEx(col, DisplayedOf(real), text);
        else
            g.SetCellsEx(col, Integer(real), text);
        Trace(u"edit " + IntToStr(col) + u"," + IntToStr(Integer(real)) + u" " + text);
    }

    // All steps pile up in one string, so a failure prints the whole history that led to it.
    void Trace(const String& Step) { steps += StringToUtf8(Step) + "\n"; }
    void CheckFooter()
    {
        const String footer = g.GetGridCell(AmountCol, g.RowCount() - 1);
        // The tolerance accepts a total rounded to two decimals. The step functions call this only
        // after a filter is applied or removed.
        EXPECT_NEAR(StrToFloat(footer), Sum(g.FloatingFooter()->CalculateHiddenRows), 0.005) << steps;
    }
    void Check()
    {
        // The footer row's amount is the footer's own (CheckFooter).
        rows.back().Texts[AmountCol] = g.GetGridCell(AmountCol, g.RowCount() - 1);
        // Two views are compared: the shown rows with all their texts in displayed order, and the
        // names of all rows in real order, which reveals a hidden row that has moved.
        std::vector<String> shown, real;
        for (const TModelRow& row : rows) {
            if (row.HiddenBy == 0)
                shown.push_back(row.Texts[0] + u"|" + row.Texts[1] + u"|" + row.Texts[2] + u"|" + row.Texts[3]);
            real.push_back(row.Texts[0]);
        }
        std::vector<String> gridShown, gridReal;
        for (Integer r = 0; r < g.RowCount(); ++r)
            gridShown.push_back(g.GetCellEx(0, r) + u"|" + g.GetCellEx(1, r) + u"|" + g.GetCellEx(2, r) + u"|" +
                                g.GetCellEx(3, r));
        for (Integer r = 0; r < g.TotalRowCount(); ++r) gridReal.push_back(g.GetCellsEx(0, r));
        // A failed ASSERT leaves only this function; the loop in the test stops because it asks
        // HasFatalFailure.
        ASSERT_EQ(gridShown, shown) << steps;
        ASSERT_EQ(gridReal, real) << steps;
        EXPECT_NEAR(g.ColumnSum(AmountCol, -1, -1), ShownSum(), 1e-9) << steps;
        // A range past the shown rows (the footer's included) numbers every row, the hidden ones too.
        if (g.NumHiddenRows() > 1)
            EXPECT_NEAR(g.ColumnSum(AmountCol, 1, g.TotalRowCount() - 2), Sum(true), 1e-9) << steps;
    }

    // Declared before the grid, so it is built first and destroyed last.
    THarness h;
    TModelGrid g{nullptr};
    std::mt19937 random;
    std::vector<TModelRow> rows;
    // For each displayed position, the position its row had when the list was last set anew. It
    // stays empty until the first sort.
    std::vector<Integer> xref;
    TSortRules rules;
    bool normalCellsOnly = false;
    bool singleColumn = false;
    Integer sortColumn = -1;
    // The number of filters in force, and at the same time the mark given to the rows the latest
    // one hid.
    Integer level = 0;
    std::string steps;
};

TEST_P(ExtStringGridSortFilterModel, RowsOrderAndSumsFollowTheModel)
{
    for (int step = 0; step < 150 && !HasFatalFailure(); ++step) {
        // Eleven equally likely steps: 0 and 1 both sort by a random data column, and 10, the
        // default, sorts by the names downwards.
        const Integer op = Below(11);
        try {
            switch (op) {
            case 0:
            case 1: SortBy(1 + Below(Cols - 1), Below(2) ? sdAscending : sdDescending); break;
            case 2: Filter(); break;
            case 3: Unfilter(); break;
            case 4: HideOne(); break;
            case 5: ShowOne(); break;
            case 6: Edit(); break;
            case 7: UnSort(); break;
            case 8: SortIndexed(); break;
            case 9: ToggleFull(); break;
            default: SortBy(0, sdDescending); break;
            }
        } catch (const Exception& e) {
            // FAIL returns from the test at once, so Check does not run on a grid that an
            // exception left halfway through a step.
            FAIL() << "step " << op << " raised " << StringToUtf8(e.Message()) << "\n" << steps;
        }
        Check();
    }
}

// The end is exclusive, so the seeds are 1 to 100. They have to reach past 64, or the bit that
// turns MoveRowOnSort on would never be set.
INSTANTIATE_TEST_SUITE_P(Seeds, ExtStringGridSortFilterModel, ::testing::Range(uint32_t(1), uint32_t(101)));

// The sorts read a column's keys once per row where no display hook stands between the store and
// the comparison; with one (here the identity) every comparison reads both cells again. Both ways
// must give the same order, whatever the formats, blanks, case, directions and mixed contents.
class ExtStringGridKeyedSort : public ::testing::TestWithParam<uint32_t> {
protected:
    ExtStringGridKeyedSort() : random(GetParam())
    {
        // This grid gets no display hook; the next one gets a hook that leaves the text unchanged.
        // That is the only difference between the two.
        keyed.OnGetDisplText = nullptr;
        compared.OnGetDisplText = [](TObject*, Integer, Integer, String&) {};
        // Each column draws from one pool: numbers and blanks, words and blanks, dates and times,
        // or all of them mixed.
        const std::vector<std::vector<String>> pools{
            {u"", u"5", u"-3", u"10", u"1e3", u" 7", u"0.5", u"-0", u"10"},
            {u"", u"abc", u"Abc", u"a b", u"x", u"-", u"ABC", u"b"},
            {u"", u"1/2/2020", u"3/4/2021", u"12:30", u"9:05", u"3/4/2021 10:00", u"31/12/2019", u"7"},
            {u"", u"5", u"-3", u"abc", u"Abc", u"1/2/2020", u"12:30", u"1,000", u"$12", u"4 kg", u"x", u"0.5"}};
        // Both grids go through the same setup, and each random text is drawn once and written to
        // both. Separate draws would give them different data.
        for (TExtStringGrid* g : {&keyed, &compared}) {
            g->SetColCount(Cols);
            g->SetRowCount(Rows);
            g->SetFixedRows(1);
        }
        for (Integer c = 0; c < Cols; ++c) {
            const std::vector<String>& pool = pools[size_t(Below(Integer(pools.size())))];
            for (Integer r = 1; r < Rows; ++r) {
                // Column 0 gets the row number, which is unique, so comparing that column alone
                // shows the order of whole rows.
                const String text = c == 0 ? IntToStr(r) : pool[size_t(Below(Integer(pool.size())))];
                keyed.SetGridCell(c, r, text);
                compared.SetGridCell(c, r, text);
            }
        }
        // About a third of the rows get a check box in column 3, with the same state in both
        // grids, so the sorts also meet cells that are more than text.
        for (Integer r = 1; r < Rows; ++r)
            if (Below(3) == 0) {
                const bool state = Below(2) == 1;
                keyed.AddCheckBox(3, r, state, false);
                compared.AddCheckBox(3, r, state, false);
            }
    }
    Integer Below(Integer N) { return std::uniform_int_distribution<Integer>(0, N - 1)(random); }

    std::vector<String> Column0(TExtStringGrid& G)
    {
        std::vector<String> v;
        for (Integer r = 0; r < G.RowCount(); ++r) v.push_back(G.GetGridCell(0, r));
        return v;
    }

    // Hides the constant of the same name at namespace level, so this fixture's grids have five
    // columns, not four.
    static constexpr Integer Cols = 5;
    static constexpr Integer Rows = 40;
    THarness h;
    TExtStringGrid keyed{nullptr};
    TExtStringGrid compared{nullptr};
    std::mt19937 random;
};

TEST_P(ExtStringGridKeyedSort, KeysOrderRowsAsEveryComparisonWould)
{
    const std::vector<TSortStyle> styles{ssAutomatic,   ssAlphabetic,   ssNumeric,           ssDate,
                                         ssAlphaNoCase, ssShortDateEU,  ssFinancial,         ssDateTime,
                                         ssTime,        ssAlphaNumeric, ssAlphaNumericNoCase};
    // The rows are not reset between rounds. Each sort starts from the order the last one left,
    // the same in both grids as long as the check at the end of the round passes.
    for (int round = 0; round < 30 && !HasFailure(); ++round) {
        std::vector<TSortStyle> columnStyle(Cols);
        std::vector<String> prefix(Cols), suffix(Cols);
        for (Integer c = 0; c < Cols; ++c) {
            // Half of the columns, and a few more by the draw from the list, stay automatic, for
            // which the format hook leaves Style untouched.
            columnStyle[size_t(c)] = Below(2) ? ssAutomatic : styles[size_t(Below(Integer(styles.size())))];
            prefix[size_t(c)] = Below(4) == 0 ? u"$" : u"";
            suffix[size_t(c)] = Below(4) == 0 ? u" kg" : u"";
        }
        const bool autoFormat = Below(3) != 0, ignoreCase = Below(2) == 1, ignoreBlanks = Below(2) == 1,
                   full = Below(4) != 0;
        const TSortBlankPosition blankPos = Below(2) ? blFirst : blLast;
        std::string trace = "round " + std::to_string(round);
        for (TExtStringGrid* g : {&keyed, &compared}) {
            // The hook refers to this round's local vectors, so it has to be set again in each
            // round before anything is sorted.
            g->OnGetFormat = [&](TObject*, Integer ACol, TSortStyle& Style, String& Prefix, String& Suffix) {
                if (columnStyle[size_t(ACol)] != ssAutomatic) Style = columnStyle[size_t(ACol)];
                Prefix = prefix[size_t(ACol)];
                Suffix = suffix[size_t(ACol)];
            };
            g->SortSettings()->AutoFormat = autoFormat;
            g->SortSettings()->IgnoreCase = ignoreCase;
            g->SortSettings()->IgnoreBlanks = ignoreBlanks;
            g->SortSettings()->BlankPos = blankPos;
            g->SortSettings()->Full = full;
        }
        if (Below(3) == 0) {
            std::vector<std::pair<Integer, bool>> keys;
            // Keys are drawn independently, so a column may appear twice, with equal or opposite
            // directions. Column 0 is left out because its unique numbers would settle every tie.
            for (Integer k = 0, n = 1 + Below(3); k < n; ++k) keys.push_back({1 + Below(Cols - 1), Below(2) == 1});
            for (TExtStringGrid* g : {&keyed, &compared}) {
                g->SortIndexes().Clear();
                for (const auto& [col, up] : keys) g->SortIndexes().AddIndex(col, up);
                g->QSortIndexed();
            }
            trace += " indexed " + StringToUtf8(keyed.SortIndexes().SaveToString());
        } else {
            const Integer col = 1 + Below(Cols - 1);
            const TSortDirection direction = Below(2) ? sdAscending : sdDescending;
            keyed.Sort(col, direction);
            compared.Sort(col, direction);
            trace += " column " + std::to_string(col) + (direction == sdAscending ? " up" : " down");
        }
        for (Integer c = 0; c < Cols; ++c)
            trace += " [" + std::to_string(columnStyle[size_t(c)]) + " " + StringToUtf8(prefix[size_t(c)]) + "|" +
                StringToUtf8(suffix[size_t(c)]) + "]";
        trace += std::string(" auto ") + (autoFormat ? "1" : "0") + " case " + (ignoreCase ? "1" : "0") + " blanks " +
            (ignoreBlanks ? "1" : "0") + (blankPos == blFirst ? " first" : " last") + (full ? " full" : "");
        // The trace names the settings of this round only; the order the rows started from comes
        // from the rounds before it.
        ASSERT_EQ(Column0(keyed), Column0(compared)) << trace;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtStringGridKeyedSort, ::testing::Range(uint32_t(1), uint32_t(61)));

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A grouped grid under sorts inside the groups, filter levels, groups contracted and expanded,
// edits and group sums, against a model of its rows: headers, data rows and summary rows in real
// order, each data row shown unless a filter level or its contracted group hides it.
enum class TRowKind { Header, Data, Summary, Footer };

// A data row can be hidden in two independent ways, by its own FilterLevel and by the contracted
// flag of its Group, so each can be undone without touching the other. Key is held apart from
// Texts because grouping takes that column out of the rows.
struct TGroupedRow {
    TRowKind Kind = TRowKind::Data;
    std::vector<String> Texts = std::vector<String>(3);  // id, name, amount (a header: its key)
    String Key;
    size_t Group = 0;
    Integer FilterLevel = 0;
    double Total = 0;  // a header's or summary's group sum, once written
    bool HasTotal = false;
};

class ExtStringGridGroupedModel : public ::testing::TestWithParam<uint32_t> {
protected:
    static constexpr Integer DataCount = 12;

    // The seed's low bits choose the settings: 1 for summary rows, 2 for the current row following
    // a sort, 4 for a footer that counts hidden rows, 8 for having a footer at all.
    ExtStringGridGroupedModel() : random(GetParam())
    {
        const std::vector<String> keys{u"X", u"Y", u"Z", u"W"};
        g.SetColCount(4);
        const bool footer = (GetParam() & 8) != 0;
        g.SetRowCount(DataCount + 1 + (footer ? 1 : 0));
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.Grouping()->Summary = (GetParam() & 1) != 0;
        g.Navigation()->MoveRowOnSort = (GetParam() & 2) != 0;
        g.OnGetFormat = [](TObject*, Integer ACol, TSortStyle& Style, String&, String&) {
            if (ACol == AmountCol) Style = ssFinancial;
        };
        std::vector<TGroupedRow> data;
        for (Integer r = 1; r <= DataCount; ++r) {
            TGroupedRow row;
            // The draw stops two short of the end of Amounts, as those entries carry a $ and this
            // grid's format names no prefix.
            row.Texts = {u"r" + IntToStr(r), Words[size_t(Below(Integer(Words.size())))],
                         Amounts[size_t(Below(Integer(Amounts.size()) - 2))]};
            row.Key = keys[size_t(Below(Integer(keys.size())))];
            for (Integer c = 0; c < 3; ++c) g.SetGridCell(c, r, row.Texts[size_t(c)]);
            g.SetGridCell(3, r, row.Key);
            data.push_back(row);
        }
        if (footer) {
            // A footer totalling the amounts, of every data row or of the shown ones.
            g.FloatingFooter()->SetFooterStyle(fsFixedLastRow);
            g.FloatingFooter()->SetVisible(true);
            g.FloatingFooter()->CalculateHiddenRows = (GetParam() & 4) != 0;
            // DataCount + 1 is the footer row only until grouping adds header and summary rows, so
            // this has to come before the call to Group.
            g.GetCellProperties(AmountCol, DataCount + 1)->CalcType = acSUM;
        }
        g.Group(3);
        // The rows sorted by their keys (stably), a header above each run, a summary below it.
        std::stable_sort(data.begin(), data.end(),
                         [](const TGroupedRow& A, const TGroupedRow& B) { return A.Key < B.Key; });
        // The fixed row is filed as a header with group 0, the same number as the first real
        // group. Searches for a header therefore have to start at row 1.
        rows.push_back({.Kind = TRowKind::Header, .Texts = {u"", u"", u""}});  // the fixed row
        for (size_t i = 0; i < data.size(); ++i) {
            // Keys are sorted, so a change of key starts a new group. With X, X, Z this gives a
            // header, two rows, a header and one row, with a summary closing each group if
            // summaries are on.
            if (i == 0 || data[i].Key != data[i - 1].Key) {
                if (i > 0 && g.Grouping()->Summary)
                    rows.push_back({.Kind = TRowKind::Summary, .Group = contracted.size() - 1});
                // Comes after the summary above, which still needs contracted.size() - 1 to mean
                // the group just ended, and before the header, which needs it to mean the new one.
                contracted.push_back(false);
                rows.push_back(
                    {.Kind = TRowKind::Header, .Texts = {u"", data[i].Key, u""}, .Group = contracted.size() - 1});
            }
            data[i].Group = contracted.size() - 1;
            rows.push_back(data[i]);
        }
        // The last group has no following header to trigger its summary, so it is added here.
        // There is at least one group, since DataCount is not 0.
        if (g.Grouping()->Summary) rows.push_back({.Kind = TRowKind::Summary, .Group = contracted.size() - 1});
        if (footer) rows.push_back({.Kind = TRowKind::Footer, .Texts = {u"", u"", u""}});
    }
    Integer Below(Integer N) { return std::uniform_int_distribution<Integer>(0, N - 1)(random); }

    bool Shown(const TGroupedRow& Row) const
    {
        // Headers, summaries and the footer are never hidden; a data row has to pass both tests.
        return Row.Kind != TRowKind::Data || (Row.FilterLevel == 0 && !contracted[Row.Group]);
    }
    size_t HeaderOf(size_t Group) const
    {
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].Kind == TRowKind::Header && rows[i].Group == Group) return i;
        // Row 0 is never a group's header, so 0 means the group was not found.
        return 0;
    }
    Integer DisplayedOf(size_t Real) const
    {
        Integer shown = 0;
        for (size_t i = 0; i < Real; ++i) shown += Shown(rows[i]) ? 1 : 0;
        return shown;
    }

    void SortGroups()
    {
        const Integer col = Below(3);
        const TSortDirection direction = Below(2) ? sdAscending : sdDescending;
        for (size_t group = 0; group < contracted.size(); ++group) {
            // A contracted group has no shown data rows, so the model leaves its order as it is;
            // its rows turn up unsorted when it is expanded.
            if (contracted[group]) continue;
            std::vector<size_t> slots;
            // Only shown data rows take part, so a row hidden by a filter keeps its place inside
            // the group.
            for (size_t i = 1; i < rows.size(); ++i)
                if (rows[i].Kind == TRowKind::Data && rows[i].Group == group && Shown(rows[i])) slots.push_back(i);
            std::vector<TModelRow> moving;
            std::vector<TGroupedRow> kept;
            for (size_t i : slots) {
                // The texts are copied into the flat model's row type just so CompareFrom can
                // compare them; the full rows wait in kept.
                TModelRow row;
                for (Integer c = 0; c < 3; ++c) row.Texts[size_t(c)] = rows[i].Texts[size_t(c)];
                moving.push_back(row);
                kept.push_back(rows[i]);
            }
            std::vector<size_t> order(slots.size());
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            std::stable_sort(order.begin(), order.end(), [&](size_t A, size_t B) {
                // The grouped grid has three columns: ties go on to its last.
                TModelRow a = moving[A], b = moving[B];
                a.Texts[3] = b.Texts[3] = u"";
                return CompareFrom(a, b, col, direction, {}) < 0;
            });
            // Whole rows move here, with their key, unlike Place in the flat model, which can move
            // single columns.
            for (size_t k = 0; k < order.size(); ++k) rows[slots[k]] = kept[order[k]];
        }
        // QSortGroup takes no arguments, so column and direction have to be in the settings before
        // the call.
        g.SortSettings()->Column = col;
        g.SortSettings()->Direction = direction;
        g.QSortGroup();
        Trace(u"sort groups " + IntToStr(col) + (direction == sdAscending ? u" up" : u" down"));
    }
    void Filter()
    {
        const Integer col = 1 + Below(2);
        const std::vector<String> conditions = col == 1 ? std::vector<String>{u"b*", u"!a*", u"*an*", u"<c"}
                                                        : std::vector<String>{u">10", u"<0", u"1*", u"!12"};
        const String condition = conditions[size_t(Below(Integer(conditions.size())))];
        g.Filter()->Clear();
        TFilterData* data = g.Filter()->Add();
        data->Column = int16_t(col);
        data->Condition = condition;
        ++level;
        // Rows in contracted groups are filtered as well, since FilterLevel is tested and not
        // Shown. Such a row stays hidden when its group is expanded later.
        for (TGroupedRow& row : rows)
            if (row.Kind == TRowKind::Data && row.FilterLevel == 0 &&
                !MatchFilterExpression(condition, Trim(row.Texts[size_t(col)]), true))
                row.FilterLevel = level;
        g.ApplyFilter();
        Trace(u"filter " + IntToStr(col) + u":" + condition);
        CheckFooter();
    }
    void Unfilter()
    {
        if (!TakeLevelBack(g, rows, &TGroupedRow::FilterLevel, level)) return;
        Trace(u"unfilter");
        CheckFooter();
    }
    void Toggle()
    {
        const size_t group = size_t(Below(Integer(contracted.size())));
        const Integer real = Integer(HeaderOf(group));
        // The model flips first, and the new value then decides which call the grid gets.
        contracted[group] = !contracted[group];
        if (contracted[group])
            g.ContractNode(real);
        else
            g.ExpandNode(real);
        Trace((contracted[group] ? u"contract " : u"expand ") + IntToStr(real));
    }
    void Edit()
    {
        std::vector<size_t> shown;
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].Kind == TRowKind::Data && Shown(rows[i])) shown.push_back(i);
        if (shown.empty()) return;
        const size_t real = shown[size_t(Below(Integer(shown.size())))];
        const String text = Amounts[size_t(Below(Integer(Amounts.size()) - 2))];
        // The group's Total is not touched: a header or summary keeps the sum last written until
        // the next Sums, and Check expects exactly that.
        rows[real].Texts[AmountCol] = text;
        g.SetCellEx(AmountCol, DisplayedOf(real), text);
        Trace(u"edit " + IntToStr(Integer(real)) + u" " + text);
    }
    void Sums()
    {
        for (size_t group = 0; group < contracted.size(); ++group) {
            // A contracted group is passed over, so it keeps whatever total it had from an earlier
            // run.
            if (contracted[group]) continue;
            double sum = 0;
            // The sum goes to the header unless the walk below meets a summary row, which then
            // takes its place. With 12 and -3.5 shown and a third amount filtered out, 8.5 is
            // written there.
            size_t target = HeaderOf(group);
            for (size_t i = target + 1;
                 i < rows.size() && rows[i].Kind != TRowKind::Header && rows[i].Kind != TRowKind::Footer; ++i) {
                if (rows[i].Kind == TRowKind::Summary) target = i;
                if (rows[i].Kind == TRowKind::Data && Shown(rows[i])) sum += CellTextToFloat(rows[i].Texts[AmountCol]);
            }
            rows[target].Total = sum;
            rows[target].HasTotal = true;
        }
        g.GroupSum(AmountCol);
        Trace(u"group sums");
        CheckFooter();
    }
    // The footer's total: the data rows, with the hidden ones when it counts them; never a header
    // or summary row shown with its group's total.
    void CheckFooter()
    {
        // Without the footer bit the last row is a data or summary row, and there is nothing to
        // check.
        if (rows.back().Kind != TRowKind::Footer) return;
        const bool hidden = g.FloatingFooter()->CalculateHiddenRows;
        double sum = 0;
        for (const TGroupedRow& row : rows)
            if (row.Kind == TRowKind::Data && (hidden || Shown(row))) sum += CellTextToFloat(row.Texts[AmountCol]);
        EXPECT_NEAR(StrToFloat(g.GetCellEx(AmountCol, g.RowCount() - 1)), sum, 0.005) << steps;
    }

    void Trace(const String& Step) { steps += StringToUtf8(Step) + "\n"; }
    void Check()
    {
        // The footer row's amount is the footer's own (CheckFooter).
        if (rows.back().Kind == TRowKind::Footer)
            rows.back().Texts[AmountCol] = g.GetCellEx(AmountCol, g.RowCount() - 1);
        std::vector<String> expected, shown;
        double sum = 0;
        for (const TGroupedRow& row : rows) {
            if (!Shown(row)) continue;
            // For headers and summaries the amount cell is left out of this comparison, because it
            // may hold a group total; those are checked on their own further down.
            const bool data = row.Kind == TRowKind::Data || row.Kind == TRowKind::Footer;
            expected.push_back(row.Texts[0] + u"|" + row.Texts[1] + (data ? u"|" + row.Texts[2] : String()));
            if (row.Kind == TRowKind::Data) sum += CellTextToFloat(row.Texts[AmountCol]);
        }
        for (Integer r = 0; r < g.RowCount(); ++r) {
            // The grid's own cell types tell headers and summaries apart from data. Row 0 is
            // excluded by its index, matching the model, where the fixed row counts as a header.
            const bool data = g.GetCellType(0, r) != ctNode && g.GetCellType(0, r) != ctSummary && r > 0;
            shown.push_back(g.GetCellEx(0, r) + u"|" + g.GetCellEx(1, r) +
                            (data ? u"|" + g.GetCellEx(2, r) : String()));
        }
        ASSERT_EQ(shown, expected) << steps;
        EXPECT_NEAR(g.ColumnSum(AmountCol, -1, -1), sum, 1e-9) << steps;
        // Counts displayed rows alongside the model's real ones, so it may advance only for rows
        // that are shown.
        Integer r = 0;
        for (const TGroupedRow& row : rows) {
            if (!Shown(row)) continue;
            if (row.HasTotal)
                EXPECT_NEAR(StrToFloat(g.GetCellEx(AmountCol, r)), row.Total, 0.005) << r << "\n" << steps;
            ++r;
        }
    }

    THarness h;
    TModelGrid g{nullptr};
    std::mt19937 random;
    std::vector<TGroupedRow> rows;
    // One flag per group, indexed by TGroupedRow::Group.
    std::vector<bool> contracted;
    Integer level = 0;
    std::string steps;
};

TEST_P(ExtStringGridGroupedModel, GroupsFollowTheModelAndUngroupGivesTheRowsBack)
{
    // Checks the result of grouping itself, before any step could cover up a wrong start.
    Check();
    for (int step = 0; step < 60 && !HasFatalFailure(); ++step) {
        switch (Below(7)) {
        case 0: SortGroups(); break;
        case 1: Filter(); break;
        case 2: Unfilter(); break;
        case 3: Toggle(); break;
        case 4: Edit(); break;
        // Takes both 5 and 6, so group sums come up twice as often as any other step.
        default: Sums(); break;
        }
        Check();
    }
    // After a fatal failure model and grid no longer agree, and ungrouping would only add noise.
    if (HasFatalFailure()) return;
    // Every filter taken back and every group shown: ungrouping puts each key back into its rows.
    while (level > 0) Unfilter();
    // The filters are gone by now; their footer checks above still needed the contracted flags.
    // Those flags are not cleared here, as nothing below reads them.
    g.ExpandAll();
    g.UnGroup();
    std::vector<String> expected, shown;
    for (const TGroupedRow& row : rows)
        if (row.Kind == TRowKind::Data) expected.push_back(row.Texts[0] + u"|" + row.Texts[2] + u"|" + row.Key);
    // Leaves out the fixed row and any footer rows, so that only data rows remain. They are
    // expected in the order the group sorts left them, not in the order before grouping.
    for (Integer r = 1; r < g.RowCount() - g.FixedFooters(); ++r)
        shown.push_back(g.GetCellEx(0, r) + u"|" + g.GetCellEx(2, r) + u"|" + g.GetCellEx(3, r));
    EXPECT_EQ(shown, expected) << steps;
}

// Seeds 1 to 100 cover all sixteen combinations of the four setting bits several times.
INSTANTIATE_TEST_SUITE_P(Seeds, ExtStringGridGroupedModel, ::testing::Range(uint32_t(1), uint32_t(101)));

}  // namespace
}  // namespace gw::test
