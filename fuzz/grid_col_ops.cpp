// Fuzz target: long sequences of column operations on a small string grid, checked step by step
// against a model of its columns. Each column carries an identity in every one of its cells (the
// text, a colour, an alignment, and in some columns a check box or a comment), so a column that
// loses, doubles or mixes its cells shows at once. The first byte picks the column count, the
// string grid or the column grid (bit 6), whether merges take part (bit 7) and whether the grid
// stands on a shown form (bit 5); the rest is the script, an operation byte and two argument
// bytes a step: inserting, removing, adding, moving and swapping columns, hiding and showing them
// singly, by ranges and all at once, removing them by range and disjunct selections, widths,
// fixed columns, merging and splitting, recording the column order and resetting to it, and the
// row operations that meet hidden columns (inserting rows, sorting by a column, a cell edit
// written through a displayed column), and fewer displayed columns set as the count. After every
// step: each column's cells are where the model puts it, once; the real/displayed mappings are
// inverse and agree with the hidden flags; widths follow their columns, a hidden one coming back
// with its width; the sort column follows its column wherever it goes, and is none once it is
// gone; the column grid's items follow theirs; merges stay inside the grid without overlapping,
// and whatever columns came, went or moved each covers exactly its own cells.
#include "fuzz/fuzz_support.h"
#include "fuzz/grid_world.h"

#include "grid/foundation/mouse_actions.h"
#include "grid/model/ext_column_grid.h"
#include "grid/model/sort_settings.h"
#include "platform/grids/cell_store.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;

constexpr Integer kMaxCols = 12;
constexpr Integer kMaxRows = 8;
constexpr size_t kMaxSteps = 64;

// The string grid or the column grid, with the edit's write and the store open to the run.
template <class TGrid>
class TOpenGrid : public TGrid {
public:
    using TGrid::TGrid;
    using TExtStringGrid::SetEditText;
    using TStringGrid::CellStore;
};
using TColOpsGrid = TOpenGrid<TExtStringGrid>;
using TColOpsColumnGrid = TOpenGrid<TExtColumnGrid>;

gw::fuzz::TGridWorld& World()
{
    static gw::fuzz::TGridWorld world(false);
    return world;
}

struct TModelCol {
    Integer Id = 0;
    bool Hidden = false;
    Integer Width = 0;
};

String Num(Integer v)
{
    const std::string s = std::to_string(v);
    return String(s.begin(), s.end());
}

// What a cell of column Id in the row tagged Tag holds after Version edits.
String CellText(Integer Tag, Integer Id, Integer Version) { return u"t" + Num(Tag) + u"c" + Num(Id) + u"v" + Num(Version); }

// The three numbers of a cell's text; false for a text of another form (an empty cell).
bool ParseCell(const String& Text, Integer& Tag, Integer& Id, Integer& Version)
{
    Integer* parts[3] = {&Tag, &Id, &Version};
    const Char marks[3] = {u't', u'c', u'v'};
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (i >= Text.size() || Text[i] != marks[k]) return false;
        ++i;
        Integer v = 0;
        const size_t start = i;
        while (i < Text.size() && Text[i] >= u'0' && Text[i] <= u'9' && i - start < 6) v = v * 10 + (Text[i++] - u'0');
        if (i == start) return false;
        *parts[k] = v;
    }
    return i == Text.size();
}

TColor CellColour(Integer Tag, Integer Id) { return TColor(0x10000 * (Id & 0xFF) + 0x100 * (Tag & 0xFF) + 0x11); }
TAlignment CellAlignment(Integer Id) { return TAlignment(Id % 3); }
bool HasCheck(Integer Id) { return Id % 4 == 1; }
// A cell holds one graphic: a comment would take a check box's place.
bool HasComment(Integer Id) { return Id % 5 == 2 && !HasCheck(Id); }
String CommentText(Integer Tag, Integer Id) { return u"n" + Num(Tag) + u"." + Num(Id); }

class TColumnRun {
public:
    template <class TGrid>
    TColumnRun(TOpenGrid<TGrid>& G, Integer Cols, bool Merges)
        : g(G), m_store(G.CellStore()), m_merges(Merges),
          m_editText([&G](Integer C, Integer R, const String& V) { G.SetEditText(C, R, V); })
    {
        if constexpr (std::is_same_v<TGrid, TExtColumnGrid>) m_items = &G;
        // The column grid's own setter, which keeps an item per column.
        G.SetColCount(Cols);
        g.SetRowCount(4);
        for (Integer c = 0; c < Cols; ++c) m_cols.push_back({m_nextId++, false, 0});
        for (const TModelCol& c : m_cols) m_itemIds.push_back(c.Id);
        if (m_items)
            for (Integer c = 0; c < Cols; ++c) TagItem(c);
        for (Integer r = 0; r < g.RowCount(); ++r) m_tags.push_back(m_nextTag++);
        for (Integer c = 0; c < Cols; ++c) {
            SetWidth(c, 20 + 3 * c);
            for (Integer r = 0; r < g.RowCount(); ++r) FillCell(c, r);
        }
        Check("the grid as made");
    }

    void Step(uint8_t Op, uint8_t A, uint8_t B)
    {
        static const bool trace = std::getenv("GW_FUZZ_TRACE") != nullptr;
        if (trace) std::fprintf(stderr, "step %d (%d, %d) ", Op % 23, A, B);
        switch (Op % 23) {
        case 0: InsertCols(A % (Total() + 1), 1 + B % 2); return Check("InsertCols");
        case 1: RemoveCols(A, B); return Check("RemoveCols");
        case 2: InsertCols(Total(), 1, true); return Check("AddColumn");
        case 3: MoveColumn(A, B); return Check("MoveColumn");
        case 4: SwapColumns(A, B); return Check("SwapColumns");
        case 5: HideColumns(A % (Total() + 1), A % (Total() + 1)); return Check("HideColumn");
        case 6: HideColumns(A % (Total() + 1), A % (Total() + 1) + B % 5); return Check("HideColumns");
        case 7: UnHideColumns(A % (Total() + 1), A % (Total() + 1), true); return Check("UnHideColumn");
        case 8: UnHideColumns(A % (Total() + 1), A % (Total() + 1) + B % 5, false); return Check("UnHideColumns");
        case 9: UnHideAll(); return Check("UnHideColumnsAll");
        case 10: SetWidth(A % g.ColCount(), 8 + B % 90); return Check("SetColWidths");
        case 11: SetFixedCols(A % 3); return Check("FixedCols");
        case 12: InsertRow(A); return Check("InsertRows");
        case 13: SortBy(A, B); return Check("Sort");
        case 14: Edit(A, B); return Check("a cell edit through a displayed column");
        case 15: Merge(A, B); return Check("MergeCells");
        case 16: Split(A, B); return Check("SplitCells");
        case 17: MoveAndSwapBack(A, B); return Check("MoveColumn there and back");
        case 18: RemoveBySelection(A, B); return Check("RemoveSelectedCols or RemoveUnSelectedCols");
        case 19: RemoveByDisjunctSelection(A, B); return Check("RemoveSelectedCols of a disjunct selection");
        case 20: RecordOrder(); return Check("SetColumnOrder");
        case 21: LowerColCount(A); return Check("SetColCount");
        default: ResetOrder(); return Check("ResetColumnOrder");
        }
    }

private:
    Integer Total() const { return Integer(m_cols.size()); }
    Integer Shown() const
    {
        return Integer(std::count_if(m_cols.begin(), m_cols.end(), [](const TModelCol& c) { return !c.Hidden; }));
    }
    // The model's real index of the (d + 1)-th shown column.
    Integer RealOf(Integer d) const
    {
        for (Integer c = 0; c < Total(); ++c)
            if (!m_cols[size_t(c)].Hidden && d-- == 0) return c;
        Fail("the model has no such displayed column");
    }
    Integer DisplOf(Integer Real) const
    {
        Integer d = 0;
        for (Integer c = 0; c < Real; ++c) d += m_cols[size_t(c)].Hidden ? 0 : 1;
        return d;
    }
    Integer RealOfId(Integer Id) const
    {
        for (Integer c = 0; c < Total(); ++c)
            if (m_cols[size_t(c)].Id == Id) return c;
        return -1;
    }
    Integer Version(Integer Id, Integer Tag) const
    {
        const auto it = std::find_if(m_versions.begin(), m_versions.end(),
                                     [&](const auto& v) { return v.first == std::make_pair(Id, Tag); });
        return it == m_versions.end() ? 0 : it->second;
    }
    void Bump(Integer Id, Integer Tag)
    {
        for (auto& v : m_versions)
            if (v.first == std::make_pair(Id, Tag)) return void(++v.second);
        m_versions.push_back({{Id, Tag}, 1});
    }

    void SetWidth(Integer Real, Integer Width)
    {
        TModelCol& col = m_cols[size_t(Real)];
        if (col.Hidden) return;
        g.SetColWidths(DisplOf(Real), Width);
        col.Width = g.ColWidths(DisplOf(Real));
    }

    // Everything a cell of the column at real index C carries, for the row tagged as displayed row R.
    void FillCell(Integer C, Integer R)
    {
        const Integer id = m_cols[size_t(C)].Id, tag = m_tags[size_t(R)];
        g.SetCellEx(C, R, CellText(tag, id, Version(id, tag)));
        g.SetColors(C, R, CellColour(tag, id));
        g.SetAlignments(C, R, CellAlignment(id));
        // The fixed row 0 (which no step moves) holds no check box.
        if (HasCheck(id) && R > 0) g.AddCheckBox(C, R, tag % 2 == 1, false);
        if (HasComment(id)) g.AddComment(C, R, CommentText(tag, id));
    }

    void InsertCols(Integer At, Integer Count, bool Add = false)
    {
        if (Total() + Count > kMaxCols) return;
        if (Add)
            g.AddColumn();
        else
            g.InsertCols(At, Count);
        for (Integer k = 0; k < Count; ++k)
        {
            m_cols.insert(m_cols.begin() + At + k, TModelCol{m_nextId++, false, g.DefaultColWidth()});
            m_itemIds.insert(m_itemIds.begin() + At + k, m_cols[size_t(At + k)].Id);
            if (m_items) TagItem(At + k);
            // A column put in is recorded where it stands.
            if (!m_recorded.empty()) m_recorded.insert(m_recorded.begin() + At + k, m_cols[size_t(At + k)].Id);
        }
        for (Integer c = At; c < At + Count; ++c)
            for (Integer r = 0; r < g.RowCount(); ++r) {
                if (!g.Cells(c, r).empty() || g.GetColors(c, r) != clNone) Fail("an inserted column's cell is not empty");
                FillCell(c, r);
            }
    }

    void RemoveCols(uint8_t A, uint8_t B)
    {
        const Integer at = A % Total(), count = std::min<Integer>(1 + B % 3, Total() - at);
        // Every column gone leaves the base grid's one empty column, which the model does not hold.
        if (count == Total()) return;
        g.RemoveCols(at, 1 + B % 3);
        for (Integer c = at; c < at + count; ++c) Unrecord(m_cols[size_t(c)].Id);
        m_cols.erase(m_cols.begin() + at, m_cols.begin() + at + count);
        m_itemIds.erase(m_itemIds.begin() + at, m_itemIds.begin() + at + count);
        ShowOneIfNoneIs();
    }

    // The grid displays one of its columns at least: with only hidden ones left, the first shows.
    void ShowOneIfNoneIs()
    {
        if (Shown() == 0 && Total() > 0) m_cols.front().Hidden = false;
    }

    // Fewer displayed columns: the hidden ones from the first displayed column that goes on go
    // with it; the store keeps the cells past the count, as the base grid does.
    void LowerColCount(uint8_t A)
    {
        const Integer count = 1 + A % g.ColCount();
        if (count == g.ColCount()) return;
        const Integer cut = RealOf(count);
        for (Integer c = cut; c < Total(); ++c) Unrecord(m_cols[size_t(c)].Id);
        // The column grid's own setter, which keeps an item per column.
        if (m_items)
            m_items->SetColCount(count);
        else
            g.SetColCount(count);
        m_cols.erase(m_cols.begin() + cut, m_cols.end());
        m_itemIds.erase(m_itemIds.begin() + cut, m_itemIds.end());
        m_cellsPastTheColumns = true;
        // A sorted column cut off takes its sort along, as a removed one does (checked next).
    }

    // Every column gone leaves the base grid's one empty column, which the model does not hold.
    bool CanRemoveShown(const std::vector<Integer>& Gone) const { return Integer(Gone.size()) < Total(); }
    // Removes the shown columns at the displayed indexes Gone (ascending).
    void ForgetShown(const std::vector<Integer>& Gone)
    {
        for (auto it = Gone.rbegin(); it != Gone.rend(); ++it) {
            const Integer real = RealOf(*it);
            Unrecord(m_cols[size_t(real)].Id);
            m_cols.erase(m_cols.begin() + real);
            m_itemIds.erase(m_itemIds.begin() + real);
        }
        ShowOneIfNoneIs();
    }

    // A selection of displayed columns from the first normal one: its columns, or the normal ones
    // outside it, go; the hidden columns stay.
    void RemoveBySelection(uint8_t A, uint8_t B)
    {
        const Integer fixed = g.FixedCols();
        if (fixed >= g.ColCount()) return;
        const Integer left = fixed + A % (g.ColCount() - fixed);
        const Integer right = std::min(left + B % 3, g.ColCount() - 1);
        const bool selected = B & 0x80;
        std::vector<Integer> gone;
        for (Integer d = fixed; d < g.ColCount(); ++d)
            if ((d >= left && d <= right) == selected) gone.push_back(d);
        if (!CanRemoveShown(gone)) return;
        g.SetSelection({left, g.FixedRows(), right, g.RowCount() - 1});
        if (selected)
            g.RemoveSelectedCols();
        else
            g.RemoveUnSelectedCols();
        ForgetShown(gone);
    }

    // Columns picked one by one (a bit of A each), the picked ones or the others removed.
    void RemoveByDisjunctSelection(uint8_t A, uint8_t B)
    {
        const bool selected = B & 1;
        std::vector<Integer> gone;
        for (Integer d = g.FixedCols(); d < g.ColCount(); ++d)
            if (bool(A & (1 << (d % 8))) == selected) gone.push_back(d);
        if (!CanRemoveShown(gone)) return;
        g.MouseActions()->SetDisjunctColSelect(true);
        for (Integer d = g.FixedCols(); d < g.ColCount(); ++d) g.SetColSelect(d, A & (1 << (d % 8)));
        if (selected)
            g.RemoveSelectedCols();
        else
            g.RemoveUnSelectedCols();
        g.ClearColSelect();
        g.MouseActions()->SetDisjunctColSelect(false);
        ForgetShown(gone);
    }

    // The column order recorded, hidden columns included; moves keep the record, and columns put
    // in, removed or cut off come into it or leave it, so that a reset puts the recorded order
    // back (a new column where it was put) and shows every column. Columns swap outside the
    // record: after that the record says nothing the model can hold the grid to.
    void RecordOrder()
    {
        g.SetColumnOrder();
        m_recorded.clear();
        for (const TModelCol& c : m_cols) m_recorded.push_back(c.Id);
    }

    void Unrecord(Integer Id)
    {
        if (const auto at = std::find(m_recorded.begin(), m_recorded.end(), Id); at != m_recorded.end())
            m_recorded.erase(at);
    }

    void ResetOrder()
    {
        if (m_recorded.empty()) return;
        g.ResetColumnOrder();
        std::vector<TModelCol> cols;
        std::vector<Integer> items;
        for (const Integer id : m_recorded) {
            const Integer real = RealOfId(id);
            cols.push_back(m_cols[size_t(real)]);
            cols.back().Hidden = false;
            items.push_back(m_itemIds[size_t(real)]);
        }
        m_cols = std::move(cols);
        m_itemIds = std::move(items);
    }

    void MoveColumn(uint8_t A, uint8_t B)
    {
        const Integer from = A % g.ColCount(), to = B % g.ColCount();
        const Integer realFrom = RealOf(from), realTo = RealOf(to);
        // The current column stays with its column.
        const Integer current = m_cols[size_t(RealOf(g.Col()))].Id;
        g.MoveColumn(from, to);
        const TModelCol moved = m_cols[size_t(realFrom)];
        m_cols.erase(m_cols.begin() + realFrom);
        m_cols.insert(m_cols.begin() + realTo, moved);
        const Integer item = m_itemIds[size_t(realFrom)];
        m_itemIds.erase(m_itemIds.begin() + realFrom);
        m_itemIds.insert(m_itemIds.begin() + realTo, item);
        if (g.Col() != DisplOf(RealOfId(current))) Fail("the current column did not follow its column");
    }

    void MoveAndSwapBack(uint8_t A, uint8_t B)
    {
        MoveColumn(A, B);
        Check("MoveColumn");
        MoveColumn(B, A);
    }

    void SwapColumns(uint8_t A, uint8_t B)
    {
        const Integer d1 = A % g.ColCount(), d2 = B % g.ColCount();
        m_recorded.clear();
        g.SwapColumns(d1, d2);
        std::swap(m_cols[size_t(RealOf(d1))], m_cols[size_t(RealOf(d2))]);
    }

    void HideColumns(Integer From, Integer To)
    {
        g.HideColumns(From, To);
        for (Integer c = From; c <= To; ++c) {
            if (c >= Total() || m_cols[size_t(c)].Hidden || Shown() <= 1) continue;
            m_cols[size_t(c)].Hidden = true;
        }
    }

    void UnHideColumns(Integer From, Integer To, bool Single)
    {
        if (Single)
            g.UnHideColumn(From);
        else
            g.UnHideColumns(From, To);
        for (Integer c = From; c <= To && c < Total(); ++c) m_cols[size_t(c)].Hidden = false;
    }

    void UnHideAll()
    {
        g.UnHideColumnsAll();
        for (TModelCol& c : m_cols) c.Hidden = false;
    }

    void SetFixedCols(Integer Value)
    {
        if (Value >= g.ColCount()) return;
        g.SetFixedCols(Value);
    }

    void InsertRow(uint8_t A)
    {
        if (g.RowCount() >= kMaxRows) return;
        const Integer at = g.FixedRows() + A % (g.RowCount() - g.FixedRows() + 1);
        g.InsertRows(at, 1, true);
        m_tags.insert(m_tags.begin() + at, m_nextTag++);
        for (Integer c = 0; c < Total(); ++c) {
            if (!g.Cells(c, at).empty() || g.GetColors(c, at) != clNone) Fail("an inserted row's cell is not empty");
            FillCell(c, at);
        }
    }

    void SortBy(uint8_t A, uint8_t B)
    {
        const Integer real = A % Total();
        g.Sort(real, B & 1 ? sdDescending : sdAscending);
        m_sortId = m_cols[size_t(real)].Id;
        m_sortKnown = true;
        // The rows may stand in another order now: read it from the cells, checked next.
        for (Integer r = 0; r < g.RowCount(); ++r) {
            Integer tag = 0, id = 0, version = 0;
            if (!ParseCell(g.Cells(0, r), tag, id, version)) Fail("a row lost its first cell in a sort");
            m_tags[size_t(r)] = tag;
        }
    }

    void Edit(uint8_t A, uint8_t B)
    {
        const Integer d = A % g.ColCount(), r = B % g.RowCount();
        const TPoint base = g.BaseCell(RealOf(d), r);
        // A merge a column move took apart covers only what stays of it: no cell names a base
        // outside the grid.
        if (base.X < 0 || base.X >= Total() || base.Y < 0 || base.Y >= g.RowCount())
            Fail("a base cell outside the grid");
        const Integer id = m_cols[size_t(base.X)].Id, tag = m_tags[size_t(base.Y)];
        Bump(id, tag);
        m_editText(d, r, CellText(tag, id, Version(id, tag)));
    }

    void Merge(uint8_t A, uint8_t B)
    {
        if (!m_merges || Total() < 2) return;
        const Integer c = A % (Total() - 1), r = B % g.RowCount();
        // A merge is made over cells that belong to no other merge.
        for (Integer k = c; k < c + 2; ++k)
            if (g.IsMergedCell(k, r)) return;
        g.MergeCells(c, r, 2, 1);
    }

    void Split(uint8_t A, uint8_t B)
    {
        const Integer c = A % Total(), r = B % g.RowCount();
        if (g.IsMergedCell(c, r)) g.SplitCells(c, r);
    }

    void Check(const char* After)
    {
        // GW_FUZZ_TRACE=1 lists the steps of an input, to follow a finding by hand.
        static const bool trace = std::getenv("GW_FUZZ_TRACE") != nullptr;
        if (trace) std::fprintf(stderr, "%s: %d of %d columns shown, %d rows\n", After, g.ColCount(), g.TotalColCount(), g.RowCount());
        CheckCounts();
        CheckMapping();
        CheckWidths();
        CheckCells();
        CheckSortColumn();
        CheckMerges();
        CheckItems();
    }

    void TagItem(Integer Real)
    {
        if (Real < m_items->Columns()->Count()) m_items->Columns()->Items(Real)->Tag = m_cols[size_t(Real)].Id;
    }

    // The column grid keeps an item per real column that moves with it: made with an inserted
    // column, gone with a removed one, moved with a moved one. A swap exchanges the cells and
    // widths alone and leaves the items where they stand.
    void CheckItems() const
    {
        if (!m_items) return;
        const TGridColumnCollection& items = *m_items->Columns();
        if (items.Count() != Total()) {
            if (std::getenv("GW_FUZZ_TRACE")) std::fprintf(stderr, "%d items for %d columns\n", items.Count(), Total());
            Fail("the column grid's items are not one per column");
        }
        for (Integer c = 0; c < Total(); ++c) {
            if (items.Items(c)->Tag != m_itemIds[size_t(c)]) Fail("a column item did not follow its column");
            if (items.Items(c)->Width() != m_cols[size_t(c)].Width) Fail("a column item's width is not its column's");
        }
    }

    void CheckCounts() const
    {
        if (g.TotalColCount() != Total()) Fail("TotalColCount is not the model's column count");
        if (g.NumHiddenColumns() != Total() - Shown()) Fail("NumHiddenColumns is not the model's hidden count");
        if (g.ColCount() != Shown()) Fail("ColCount is not the model's shown count");
        if (g.RowCount() != Integer(m_tags.size())) Fail("RowCount is not the model's row count");
    }

    void CheckMapping() const
    {
        for (Integer d = 0; d < g.ColCount(); ++d) {
            const Integer real = g.RealColIndex(d);
            if (real != RealOf(d)) Fail("RealColIndex is not the model's");
            if (g.DisplColIndex(real) != d) Fail("DisplColIndex is not the inverse of RealColIndex");
            if (g.IsHiddenColumn(real)) Fail("a displayed column counts as hidden");
        }
        for (Integer c = 0; c < Total(); ++c)
            if (g.IsHiddenColumn(c) != m_cols[size_t(c)].Hidden) Fail("IsHiddenColumn is not the model's");
        // Past the columns nothing is hidden, and the mapping goes on by the hidden count.
        if (g.IsHiddenColumn(Total())) Fail("a column past the grid counts as hidden");
        if (g.RealColIndex(g.ColCount()) != Total()) Fail("RealColIndex past the shown columns does not reach past the grid");
    }

    void CheckWidths() const
    {
        for (Integer c = 0; c < Total(); ++c) {
            const TModelCol& col = m_cols[size_t(c)];
            if (col.Hidden) {
                if (g.GetAllColWidths(c) != col.Width) Fail("a hidden column does not keep its width");
            } else if (g.ColWidths(DisplOf(c)) != col.Width) {
                Fail("a column's width did not follow it");
            }
        }
    }

    void CheckCells()
    {
        std::set<Integer> seen;
        for (Integer r = 0; r < g.RowCount(); ++r) {
            const Integer tag = m_tags[size_t(r)];
            if (!seen.insert(tag).second) Fail("a row stands twice");
            for (Integer c = 0; c < Total(); ++c) {
                const Integer id = m_cols[size_t(c)].Id;
                Integer t = 0, i = 0, v = 0;
                if (!ParseCell(g.Cells(c, r), t, i, v)) {
                    if (std::getenv("GW_FUZZ_TRACE"))
                        std::fprintf(stderr, "cell %d,%d holds \"%s\"\n", c, r, StringToUtf8(g.Cells(c, r)).c_str());
                    Fail("a cell lost its text");
                }
                if (i != id) Fail("a cell's text stands in another column");
                if (t != tag) Fail("a cell's text stands in another row");
                if (v != Version(id, tag)) Fail("an edit landed in another cell");
                if (g.GetColors(c, r) != CellColour(tag, id)) Fail("a cell's colour did not follow its cell");
                if (g.GetAlignments(c, r) != CellAlignment(id)) Fail("a cell's alignment did not follow its cell");
                bool state = false;
                const bool check = HasCheck(id) && tag != m_tags[0];
                if (g.GetCheckBoxState(c, r, state) != check) {
                    if (std::getenv("GW_FUZZ_TRACE")) std::fprintf(stderr, "cell %d,%d id %d tag %d\n", c, r, id, tag);
                    Fail("a check box did not follow its cell");
                }
                if (check && state != (tag % 2 == 1)) Fail("a check box's state did not follow its cell");
                if (g.GetComment(c, r) != (HasComment(id) ? CommentText(tag, id) : String()))
                    Fail("a comment did not follow its cell");
            }
        }
        // Nothing left in the store past the grid's columns, unless a lower count left it there.
        if (m_cellsPastTheColumns) return;
        const TGridCellStore& store = m_store;
        for (Integer r = 0; r < g.RowCount(); ++r)
            for (Integer c = Total(); c < store.ColumnExtent(r); ++c)
                if (!store.Text(c, r).empty() || store.Object(c, r)) Fail("a cell left past the grid's columns");
    }

    void CheckSortColumn() const
    {
        if (!m_sortKnown) return;
        // Gone, the column takes its sort along (RealOfId answers -1).
        if (g.SortSettings()->Column != RealOfId(m_sortId)) Fail("the sort column did not follow its column");
    }

    // Whatever columns came, went or moved, a merge covers exactly its own cells.
    void CheckMerges() const
    {
        std::vector<std::vector<bool>> covered(size_t(Total()), std::vector<bool>(size_t(g.RowCount())));
        for (Integer c = 0; c < Total(); ++c)
            for (Integer r = 0; r < g.RowCount(); ++r) {
                if (!g.IsMergedCell(c, r) || !g.IsBaseCell(c, r)) continue;
                const TPoint span = g.CellSpan(c, r);
                if (c + span.X >= Total() || r + span.Y >= g.RowCount()) Fail("a merge reaches past the grid");
                for (Integer x = c; x <= c + span.X; ++x)
                    for (Integer y = r; y <= r + span.Y; ++y) {
                        if (covered[size_t(x)][size_t(y)]) Fail("two merges overlap");
                        covered[size_t(x)][size_t(y)] = true;
                        if (g.BaseCell(x, y) != TPoint{c, r}) Fail("a merged cell does not name its merge's base");
                    }
            }
        for (Integer c = 0; c < Total(); ++c)
            for (Integer r = 0; r < g.RowCount(); ++r)
                if (g.IsMergedCell(c, r) && !covered[size_t(c)][size_t(r)]) Fail("a merged cell outside any merge");
    }

    TExtStringGrid& g;
    const TGridCellStore& m_store;
    // The column grid's items, one per real column, each tagged with the column it was made for.
    TExtColumnGrid* m_items = nullptr;
    bool m_merges = false;
    std::function<void(Integer, Integer, const String&)> m_editText;
    std::vector<TModelCol> m_cols;
    // The column ids in the order last recorded (none: no record the model can hold the grid to).
    std::vector<Integer> m_recorded;
    // The tag each column grid item should carry, by real index.
    std::vector<Integer> m_itemIds;
    std::vector<Integer> m_tags;
    std::vector<std::pair<std::pair<Integer, Integer>, Integer>> m_versions;
    Integer m_nextId = 0;
    Integer m_nextTag = 0;
    Integer m_sortId = -1;
    bool m_sortKnown = false;
    // A lower column count leaves the cells past it in the store, as the base grid does.
    bool m_cellsPastTheColumns = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    gw::fuzz::TGridWorld& w = World();
    const auto play = [&](auto& G) {
        // On the form (bit 5) the grid paints, scrolls and places its editor; off it, a run
        // costs a third.
        if (data[0] & 0x20) w.Place(&G);
        TColumnRun run(G, 2 + data[0] % 7, data[0] & 0x80);
        for (size_t i = 1, steps = 0; i + 2 < size && steps < kMaxSteps; i += 3, ++steps) run.Step(data[i], data[i + 1], data[i + 2]);
    };
    if (data[0] & 0x40)
        play(*std::make_unique<TColOpsColumnGrid>(w.Form));
    else
        play(*std::make_unique<TColOpsGrid>(w.Form));
    return 0;
}
