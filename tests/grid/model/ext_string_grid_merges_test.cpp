// Merged cells as rows come, go, move and hide: a merge keeps covering its shown rows past a hidden
// one, a split lets every piece go, shown or hidden, and a random run of row steps, merges and
// splits against a model of merges as rectangles over rows, by row identity.
#include "grid/foundation/int_list.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

String Label(Integer Col, Integer Row) { return IntToStr(Col) + IntToStr(Row); }

class ExtStringGridMerges : public ::testing::Test {
protected:
    ExtStringGridMerges()
    {
        g.SetColCount(6);
        g.SetRowCount(6);
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 6; ++c) g.SetCells(c, r, Label(c, r));
    }
    THarness h;
    TExtStringGrid g{nullptr};
};

// A merge of columns 2..4 and rows 1..3 with a row or a column inside it hidden - its middle or
// its last one - still stands for every shown cell of it: each names the base, reads the base's
// text and spans what shows of the merge. Shown again, it is whole.
TEST_F(ExtStringGridMerges, AMergeCoversItsShownCellsPastAHiddenRowOrColumn)
{
    const struct {
        const char* What;
        Integer Row, Col;  // the real row or column hidden, -1 none
        Integer LastRow, LastCol;  // the last shown cell of the merge, displayed
    } cases[] = {
        {"the middle row", 2, -1, 2, 4},
        {"the last row", 3, -1, 2, 4},
        {"the middle column", -1, 3, 3, 3},
        {"the middle row and column", 2, 3, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        g.MergeCells(2, 1, 3, 3);
        if (c.Row >= 0) g.HideRow(c.Row);
        if (c.Col >= 0) g.HideColumn(c.Col);
        const TPoint size{g.ColWidths(2) * (c.LastCol - 1), g.RowHeights(1) * c.LastRow};
        for (Integer d = 1; d <= c.LastRow; ++d)
            for (Integer col = 2; col <= c.LastCol; ++col) {
                SCOPED_TRACE(std::to_string(col) + "," + std::to_string(d));
                const Integer stored = g.RealColIndex(col);
                EXPECT_TRUE(g.IsMergedCell(stored, d));
                EXPECT_EQ(g.BaseCell(stored, d), Point(2, 1));
                EXPECT_EQ(g.ShownBaseCell(col, d), Point(2, 1));
                EXPECT_EQ(g.CellSpan(stored, d), Point(2, c.LastRow - 1));
                EXPECT_EQ(g.GetCellEx(stored, d), u"21");
                EXPECT_EQ(g.CellSize(col, d), size);
                EXPECT_TRUE(g.IsYMergedCell(stored, d));
            }
        EXPECT_FALSE(g.IsMergedCell(2, c.LastRow + 1)) << "the row below stays its own";
        EXPECT_EQ(g.GetCellEx(2, c.LastRow + 1), Label(2, c.LastRow + 2 - (c.Row >= 0 ? 0 : 1)));
        g.UnHideRowsAll();
        g.UnHideColumnsAll();
        EXPECT_EQ(g.CellSpan(4, 3), Point(2, 2)) << "whole again";
        EXPECT_EQ(g.BaseCell(4, 3), Point(2, 1));
        g.SplitCells(2, 1);
    }
}

// A merge made while a row inside it is hidden takes that row in, as it takes a hidden column:
// shown again, the row is one of its pieces, and the merge is whole.
TEST_F(ExtStringGridMerges, AMergeMadeOverAHiddenRowTakesItIn)
{
    g.HideRow(2);
    g.MergeCells(1, 1, 1, 3);  // displayed rows 1..3: real 1, 3 and 4
    EXPECT_EQ(g.CellSpan(1, 3), Point(0, 2));
    EXPECT_EQ(g.BaseCell(1, 3), Point(1, 1));
    EXPECT_EQ(g.GetCellEx(1, 3), u"11");
    g.UnHideRow(2);
    for (Integer r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.BaseCell(1, r), Point(1, 1));
        EXPECT_EQ(g.CellSpan(1, r), Point(0, 3));
        EXPECT_EQ(g.GetCellEx(1, r), u"11");
    }
    EXPECT_FALSE(g.IsMergedCell(1, 5));
    // Split while the row is hidden again, nothing of it is left merged once shown.
    g.HideRow(2);
    g.SplitCells(1, 3);
    g.UnHideRow(2);
    for (Integer r = 1; r <= 4; ++r) EXPECT_FALSE(g.IsMergedCell(1, r)) << r;
}

// A split leaves no piece behind: pieces in a row or column hidden at the time are let go as well,
// and none answers as merged once shown.
TEST_F(ExtStringGridMerges, ASplitLetsGoOfThePiecesItDoesNotShow)
{
    const struct {
        const char* What;
        Integer Row, Col;  // the real row or column hidden during the split
    } cases[] = {
        {"the middle row hidden", 2, -1},  {"the last row hidden", 3, -1},      {"the middle column hidden", -1, 3},
        {"the last column hidden", -1, 4}, {"a row and a column hidden", 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        g.MergeCells(2, 1, 3, 3);
        if (c.Row >= 0) g.HideRow(c.Row);
        if (c.Col >= 0) g.HideColumn(c.Col);
        g.SplitCells(2, 1);
        g.UnHideRowsAll();
        g.UnHideColumnsAll();
        for (Integer r = 1; r <= 3; ++r)
            for (Integer col = 2; col <= 4; ++col) {
                SCOPED_TRACE(std::to_string(col) + "," + std::to_string(r));
                EXPECT_FALSE(g.IsMergedCell(col, r));
                EXPECT_FALSE(g.IsMergedNonBaseCell(col, r));
                EXPECT_EQ(g.BaseCell(col, r), Point(col, r));
                EXPECT_EQ(g.GetCellEx(col, r), Label(col, r));
            }
    }
}

// --- the random run ------------------------------------------------------------------------------

constexpr Integer IdCol = 0;  // each row's identity, never merged
constexpr Integer FirstCol = 1, LastCol = 5;  // where merges are made
constexpr Integer KeyCol = 6;  // what the sorts sort by
constexpr Integer ColTotal = 7;

String CellOf(Integer Id, Integer Col) { return Utf8ToString(std::to_string(Id) + "." + std::to_string(Col)); }

// What a cell holds of a merge, as it moves with its row: the merge, its offsets from the base
// (columns, real rows) and whether it is the base.
struct TPieceRec {
    Integer Merge = -1;
    Integer X = 0, Y = 0;
    bool Base = false;
};

// A merge as made: base column, width and the real rows it spans below its base.
struct TMergeRec {
    Integer Col = 0, Width = 1, Span = 0;
    Integer BaseId = 0;
};

struct TRowRec {
    Integer Id = 0;
    bool Hidden = false;
};

// What a merge covers now, from its base's place: none (its base row gone, hidden, or the base
// split), or the base's displayed row and the displayed rows below it that belong to it.
struct TCover {
    bool Alive = false;
    Integer BaseReal = 0, BaseShown = 0, ShownSpan = 0;
};

class ExtStringGridMergesModel : public ::testing::TestWithParam<uint32_t> {
protected:
    ExtStringGridMergesModel()
    {
        g.SetColCount(ColTotal);
        g.SetRowCount(12);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        m_rows.push_back({0, false});
        for (Integer r = 1; r < 12; ++r) {
            g.SetCells(IdCol, r, IntToStr(m_nextId));
            m_rows.push_back({m_nextId, false});
            FillRow(r, m_nextId++);
        }
        g.SetCells(IdCol, 0, u"0");
    }

    void FillRow(Integer RealRow, Integer Id)
    {
        for (Integer c = FirstCol; c <= LastCol; ++c) g.SetCellsEx(c, RealRow, CellOf(Id, c));
        const Integer key = std::uniform_int_distribution<Integer>(10, 40)(m_rng);
        g.SetCellsEx(KeyCol, RealRow, IntToStr(key));
    }

    // The rows in real order as the grid holds them now; new rows get an identity and texts.
    void ReadRows()
    {
        m_rows.clear();
        for (Integer r = 0; r < g.TotalRowCount(); ++r) {
            String id = g.GetCellsEx(IdCol, r);
            if (id.empty()) {
                id = IntToStr(m_nextId);
                g.SetCellsEx(IdCol, r, id);
                FillRow(r, m_nextId++);
            }
            m_rows.push_back({StrToInt(id), g.IsHiddenRow(r)});
        }
        // The cells of rows that went went with them.
        std::vector<bool> present(size_t(m_nextId), false);
        for (const TRowRec& r : m_rows) present[size_t(r.Id)] = true;
        std::erase_if(m_cells, [&](const auto& Cell) { return !present[size_t(Cell.first.first)]; });
    }

    Integer RealOfShown(Integer Displayed) const
    {
        for (Integer q = 0; q < Integer(m_rows.size()); ++q)
            if (!m_rows[q].Hidden && Displayed-- == 0) return q;
        return -1;
    }
    Integer ShownOfReal(Integer Real) const
    {
        Integer d = 0;
        for (Integer q = 0; q < Real; ++q) d += m_rows[q].Hidden ? 0 : 1;
        return d;
    }
    const TPieceRec* Rec(Integer Real, Integer Col) const
    {
        const auto found = m_cells.find({m_rows[Real].Id, Col});
        return found == m_cells.end() ? nullptr : &found->second;
    }
    bool RowHolds(Integer Real, Integer Merge, Integer Offset) const
    {
        const TMergeRec& mr = m_merges[Merge];
        for (Integer c = mr.Col; c < mr.Col + mr.Width; ++c)
            if (const TPieceRec* p = Rec(Real, c); p && p->Merge == Merge && !p->Base && p->Y == Offset) return true;
        return false;
    }

    // A merge covers the shown rows below its base while each holds its piece at its real offset;
    // hidden rows are passed over. A merge with no row hidden inside whose last row holds its
    // piece counts as whole (one look, whatever stands between).
    TCover Cover(Integer Merge) const
    {
        const TMergeRec& mr = m_merges[Merge];
        TCover cover;
        Integer p = 0;
        while (p < Integer(m_rows.size()) && m_rows[p].Id != mr.BaseId) ++p;
        if (p == Integer(m_rows.size()) || m_rows[p].Hidden) return cover;
        const TPieceRec* base = Rec(p, mr.Col);
        if (!base || base->Merge != Merge || !base->Base) return cover;
        cover = {true, p, ShownOfReal(p), 0};
        const Integer last = p + mr.Span;
        bool noneHidden = last < Integer(m_rows.size());
        for (Integer q = p + 1; noneHidden && q <= last; ++q) noneHidden = !m_rows[q].Hidden;
        if (mr.Span > 0 && noneHidden && RowHolds(last, Merge, mr.Span)) {
            cover.ShownSpan = mr.Span;
            return cover;
        }
        for (Integer q = p + 1; q < Integer(m_rows.size()) && q - p <= mr.Span; ++q) {
            if (m_rows[q].Hidden) continue;
            if (!RowHolds(q, Merge, q - p)) break;
            ++cover.ShownSpan;
        }
        return cover;
    }

    // The merge covering real row Real's cell in column Col (-1: none), with its cover.
    Integer CoveringOf(Integer Real, Integer Col, const std::vector<TCover>& Covers) const
    {
        const TPieceRec* rec = Rec(Real, Col);
        if (!rec) return -1;
        const TCover& cover = Covers[rec->Merge];
        if (!cover.Alive) return -1;
        if (rec->Base) return rec->Merge;
        const bool inPlace = Real - rec->Y == cover.BaseReal;
        return inPlace && ShownOfReal(Real) <= cover.BaseShown + cover.ShownSpan ? rec->Merge : -1;
    }

    std::string Check()
    {
        std::vector<TCover> covers;
        for (Integer i = 0; i < Integer(m_merges.size()); ++i) covers.push_back(Cover(i));
        const Integer cw = g.DefaultColWidth(), rh = g.DefaultRowHeight();
        for (Integer d = 1; d < g.RowCount(); ++d) {
            const Integer q = RealOfShown(d);
            if (g.GetCellEx(IdCol, d) != IntToStr(m_rows[q].Id)) return "row order at " + std::to_string(d);
            for (Integer c = FirstCol; c <= LastCol; ++c) {
                const std::string at = " of " + std::to_string(c) + "," + std::to_string(d);
                const TPieceRec* rec = Rec(q, c);
                const Integer merge = CoveringOf(q, c, covers);
                TPoint base{c, d}, span{0, 0}, size{cw, rh};
                String text = CellOf(m_rows[q].Id, c);
                bool merged = rec != nullptr && !rec->Base;  // a piece left over still says it is one
                if (merge >= 0) {
                    const TMergeRec& mr = m_merges[merge];
                    const TCover& cover = covers[merge];
                    base = {mr.Col, cover.BaseShown};
                    span = {mr.Width - 1, cover.ShownSpan};
                    size = {cw * mr.Width, rh * (cover.ShownSpan + 1)};
                    text = CellOf(mr.BaseId, mr.Col);
                    merged = !rec->Base || mr.Width > 1 || cover.ShownSpan > 0;
                }
                if (g.IsMergedCell(c, d) != merged) return "IsMergedCell" + at;
                if (g.BaseCell(c, d) != base) return "BaseCell" + at;
                if (g.CellSpan(c, d) != span) return "CellSpan" + at;
                if (g.CellSize(c, d) != size) return "CellSize" + at;
                if (g.GetCellEx(c, d) != text) return "text" + at + ": " + StringToUtf8(g.GetCellEx(c, d));
            }
        }
        return {};
    }

    Integer Pick(Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(m_rng); }

    std::string Merge()
    {
        std::vector<bool> used(LastCol + 1, false);
        for (const auto& [key, rec] : m_cells) used[m_merges[rec.Merge].Col] = true;
        const Integer col = Pick(FirstCol, LastCol);
        // A base column per merge: a piece left behind by another merge of the same base column
        // would be taken for one of this merge's by its offsets.
        if (used[col]) return "nothing";
        const Integer width = Pick(1, LastCol - col + 1), top = Pick(1, g.RowCount() - 1);
        const Integer height = Pick(1, std::min(3, g.RowCount() - top));
        if (width * height < 2) return "nothing";
        // The rows hidden between the shown ones are the merge's too.
        const Integer p = RealOfShown(top), last = RealOfShown(top + height - 1);
        for (Integer q = p; q <= last; ++q)
            for (Integer c = col; c < col + width; ++c)
                if (Rec(q, c)) return "nothing";
        g.MergeCells(col, top, width, height);
        const Integer index = Integer(m_merges.size());
        m_merges.push_back({col, width, last - p, m_rows[p].Id});
        for (Integer q = p; q <= last; ++q)
            for (Integer c = col; c < col + width; ++c)
                m_cells[{m_rows[q].Id, c}] = {index, c - col, q - p, q == p && c == col};
        return "MergeCells(" + std::to_string(col) + ", " + std::to_string(top) + ", " + std::to_string(width) + ", " +
            std::to_string(height) + ")";
    }

    std::string Split()
    {
        const Integer c = Pick(FirstCol, LastCol), d = Pick(1, g.RowCount() - 1);
        std::vector<TCover> covers;
        for (Integer i = 0; i < Integer(m_merges.size()); ++i) covers.push_back(Cover(i));
        const Integer q = RealOfShown(d);
        const Integer merge = CoveringOf(q, c, covers);
        g.SplitCells(c, d);
        const std::string what = "SplitCells(" + std::to_string(c) + ", " + std::to_string(d) + ")";
        if (merge < 0) {
            m_cells.erase({m_rows[q].Id, c});
            return what;
        }
        // Every cell of what showed of it, and every piece of it in its real rows, shown or not.
        const TMergeRec& mr = m_merges[merge];
        const TCover& cover = covers[merge];
        for (Integer r = cover.BaseShown; r <= cover.BaseShown + cover.ShownSpan; ++r)
            for (Integer x = mr.Col; x < mr.Col + mr.Width; ++x) m_cells.erase({m_rows[RealOfShown(r)].Id, x});
        for (Integer r = cover.BaseReal + 1; r <= cover.BaseReal + mr.Span && r < Integer(m_rows.size()); ++r)
            for (Integer x = mr.Col; x < mr.Col + mr.Width; ++x)
                if (const TPieceRec* p = Rec(r, x); p && p->Merge == merge && !p->Base && p->Y == r - cover.BaseReal)
                    m_cells.erase({m_rows[r].Id, x});
        return what;
    }

    // One random step; its description.
    std::string Step()
    {
        const Integer normal = g.RowCount() - 1;
        switch (Pick(0, 10)) {
        case 0: {
            if (g.RowCount() > 24) return "nothing";
            const Integer at = Pick(1, g.RowCount()), n = Pick(1, 2);
            g.InsertRows(at, n, false);
            return "InsertRows(" + std::to_string(at) + ", " + std::to_string(n) + ")";
        }
        case 1: {
            if (normal < 5) return "nothing";
            const Integer at = Pick(1, g.RowCount() - 1), n = std::min(Pick(1, 2), g.RowCount() - at);
            g.RemoveRows(at, n);
            return "RemoveRows(" + std::to_string(at) + ", " + std::to_string(n) + ")";
        }
        case 2: {
            const Integer from = Pick(1, g.RowCount() - 1), to = Pick(1, g.RowCount() - 1);
            g.MoveRow(from, to);
            return "MoveRow(" + std::to_string(from) + ", " + std::to_string(to) + ")";
        }
        case 3: {
            const bool up = Pick(0, 1) == 1;
            g.Sort(Pick(0, 3) == 0 ? IdCol : KeyCol, up ? sdAscending : sdDescending);
            return std::string("Sort ") + (up ? "up" : "down");
        }
        case 4: {
            if (normal < 4) return "nothing";
            const Integer real = g.RealRowIndex(Pick(1, g.RowCount() - 1));
            g.HideRow(real);
            return "HideRow(" + std::to_string(real) + ")";
        }
        case 5: {
            if (g.NumHiddenRows() == 0) return "nothing";
            std::vector<Integer> hidden;
            for (Integer q = 0; q < Integer(m_rows.size()); ++q)
                if (m_rows[q].Hidden) hidden.push_back(q);
            const Integer real = hidden[Pick(0, Integer(hidden.size()) - 1)];
            g.UnHideRow(real);
            return "UnHideRow(" + std::to_string(real) + ")";
        }
        case 6: {
            if (normal < 5) return "nothing";
            TIntList list(0, 0);
            const Integer a = Pick(1, g.RowCount() - 1), b = Pick(1, g.RowCount() - 1);
            list.Add(std::min(a, b));
            if (a != b) list.Add(std::max(a, b));
            g.HideRowList(list);
            ++m_filters;
            return "filter " + std::to_string(a) + " " + std::to_string(b);
        }
        case 7: {
            if (m_filters == 0) return "nothing";
            g.RemoveLastFilter();
            --m_filters;
            return "RemoveLastFilter";
        }
        case 8: return Split();
        default: return Merge();
        }
    }

    THarness h;
    TExtStringGrid g{nullptr};
    std::mt19937 m_rng{GetParam()};
    std::vector<TRowRec> m_rows;
    std::vector<TMergeRec> m_merges;
    std::map<std::pair<Integer, Integer>, TPieceRec> m_cells;  // (row identity, column)
    Integer m_nextId = 1;
    Integer m_filters = 0;
};

TEST_P(ExtStringGridMergesModel, EveryShownCellAnswersAsTheMergesStand)
{
    std::string steps;
    for (Integer i = 0; i < 80; ++i) {
        steps += Step() + "; ";
        ReadRows();
        const std::string err = Check();
        ASSERT_EQ(err, "") << "seed " << GetParam() << ": " << steps;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtStringGridMergesModel, ::testing::Range(uint32_t{1}, uint32_t{61}));

}  // namespace
}  // namespace gw::test
