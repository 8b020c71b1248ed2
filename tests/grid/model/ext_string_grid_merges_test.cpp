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
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

String Label(Integer Col, Integer Row) { return IntToStr(Col) + IntToStr(Row); }

// Cols x Rows cells, each holding its label.
void Fill(TExtStringGrid& G, Integer Cols, Integer Rows)
{
    G.SetColCount(Cols);
    G.SetRowCount(Rows);
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c) G.SetCells(c, r, Label(c, r));
}

class ExtStringGridMerges : public ::testing::Test {
protected:
    ExtStringGridMerges() { Fill(g, 6, 6); }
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

// Splitting every merged cell splits those the hidden rows keep out of sight too: a merge inside a
// hidden row, one whose rows below its base are all hidden (its base alone shows, unmerged) and
// one whose base row is hidden. Shown again, no cell answers as merged and each shows its own text.
TEST_F(ExtStringGridMerges, SplittingAllCellsSplitsTheMergesHiddenRowsKeep)
{
    const struct {
        const char* What;
        TRect Merge;  // base column and row, width, height
        std::vector<Integer> Hidden;
    } cases[] = {
        {"a merge shown whole", {1, 1, 2, 2}, {4}},
        {"a merge inside a hidden row", {1, 1, 3, 1}, {1}},
        {"a merge whose lower rows are hidden", {2, 2, 1, 3}, {3, 4}},
        {"a merge whose base row is hidden", {3, 1, 2, 3}, {1}},
        {"a merge with every row hidden", {0, 3, 6, 2}, {3, 4}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        g.MergeCells(k.Merge.Left, k.Merge.Top, k.Merge.Right, k.Merge.Bottom);
        for (auto it = k.Hidden.rbegin(); it != k.Hidden.rend(); ++it) g.HideRow(*it);
        g.SplitAllCells();
        g.UnHideRowsAll();
        for (Integer r = 0; r < 6; ++r)
            for (Integer col = 0; col < 6; ++col) {
                SCOPED_TRACE(std::to_string(col) + "," + std::to_string(r));
                EXPECT_FALSE(g.IsMergedCell(col, r));
                EXPECT_EQ(g.BaseCell(col, r), Point(col, r));
                EXPECT_EQ(g.GetCellEx(col, r), Label(col, r));
            }
    }
}

// Splitting the merged cells of a row or of a column splits a merge there whose other rows are
// all hidden (its base alone shows, unmerged), so that it does not come back with its rows; one
// of another row or column stays, as does a merge along row 5 from column 2 (no upright one).
TEST_F(ExtStringGridMerges, SplittingARowOrColumnSplitsAMergeWhoseOtherRowsAreHidden)
{
    const struct {
        const char* What;
        std::function<void(TExtStringGrid&)> Split;
        bool OtherSplit;  // the merges at column 4, rows 0..1, and along row 5 from column 2
    } cases[] = {
        {"the row", [](TExtStringGrid& G) { G.SplitRowCells(2); }, false},
        {"the column", [](TExtStringGrid& G) { G.SplitColumnCells(2); }, false},
        {"every cell", [](TExtStringGrid& G) { G.SplitAllCells(); }, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        g.MergeCells(2, 2, 1, 3);
        g.MergeCells(4, 0, 1, 2);
        g.MergeCells(2, 5, 2, 1);
        g.HideRow(4);
        g.HideRow(3);
        k.Split(g);
        g.UnHideRowsAll();
        for (Integer r = 2; r <= 4; ++r) {
            EXPECT_FALSE(g.IsMergedCell(2, r)) << r;
            EXPECT_EQ(g.GetCellEx(2, r), Label(2, r));
        }
        EXPECT_EQ(g.IsMergedCell(4, 1), !k.OtherSplit);
        EXPECT_EQ(g.IsMergedCell(3, 5), !k.OtherSplit);
        g.SplitAllCells();
    }
}

// A merge stands over exactly its own pieces, in their places: a row or column moved inside it, a
// piece of another merge swapped in at the offsets of this one, and rows or columns inserted inside
// it end it before the first that holds none of its pieces in place, so no cell answers for the
// merge that the merge does not cover, and a split leaves none merged.
TEST_F(ExtStringGridMerges, AMergeCoversOnlyItsOwnPiecesInTheirPlaces)
{
    const struct {
        const char* What;
        bool Across;  // the merge runs along row 1 (else down column 1), four cells long
        void (*Steps)(TExtStringGrid&);
        Integer Base[5], Span[5];  // cells 1..5 along it: the base each names, the cells after the base
    } cases[] = {
        {"a row moved inside it", false, [](TExtStringGrid& G) { G.MoveRow(2, 3); }, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
        {"its last row moved up inside it",
         false,
         [](TExtStringGrid& G) { G.MoveRow(4, 3); },
         {1, 1, 3, 4, 5},
         {1, 1, 0, 0, 0}},
        {"another merge's piece swapped in",
         false,
         [](TExtStringGrid& G) {
             G.SplitCells(1, 1);
             G.MergeCells(1, 1, 1, 2);
             G.MergeCells(1, 3, 1, 3);
             G.SwapRows(2, 4);  // each merge's first piece stands in the other's place
         },
         {1, 2, 3, 4, 5},
         {0, 0, 0, 0, 0}},
        {"a row inserted inside it",
         false,
         [](TExtStringGrid& G) { G.InsertRows(3, 1, false); },
         {1, 1, 3, 4, 5},
         {1, 1, 0, 0, 0}},
        {"a row inserted and another removed inside it",
         false,
         [](TExtStringGrid& G) {
             G.InsertRows(2, 1, false);
             G.RemoveRows(4, 1);
         },
         {1, 2, 3, 4, 5},
         {0, 0, 0, 0, 0}},
        {"a column moved inside it",
         true,
         [](TExtStringGrid& G) { G.MoveColumn(2, 3); },
         {1, 2, 3, 4, 5},
         {0, 0, 0, 0, 0}},
        {"its last column moved away",
         true,
         [](TExtStringGrid& G) { G.MoveColumn(4, 5); },
         {1, 1, 1, 4, 5},
         {2, 2, 2, 0, 0}},
        {"a column inserted inside it",
         true,
         [](TExtStringGrid& G) { G.InsertCols(3, 1); },
         {1, 1, 3, 4, 5},
         {1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TExtStringGrid grid{nullptr};
        Fill(grid, 7, 7);
        const auto at = [&](Integer I) { return c.Across ? Point(I, 1) : Point(1, I); };
        const auto along = [&](Integer N) { return c.Across ? Point(N, 0) : Point(0, N); };
        grid.MergeCells(1, 1, c.Across ? 4 : 1, c.Across ? 1 : 4);
        c.Steps(grid);
        const TPoint one{grid.DefaultColWidth(), grid.DefaultRowHeight()};
        for (Integer i = 1; i <= 5; ++i) {
            SCOPED_TRACE(i);
            const TPoint cell = at(i), base = at(c.Base[i - 1]);
            const Integer span = c.Span[i - 1];
            EXPECT_EQ(grid.BaseCell(cell.X, cell.Y), base);
            EXPECT_EQ(grid.IsMergedCell(cell.X, cell.Y), span > 0);
            EXPECT_EQ(grid.CellSpan(cell.X, cell.Y), along(span));
            EXPECT_EQ(grid.CellSize(cell.X, cell.Y), Point(one.X * (1 + along(span).X), one.Y * (1 + along(span).Y)));
            EXPECT_EQ(grid.GetCellEx(cell.X, cell.Y), grid.GetGridCell(base.X, base.Y))
                << "the text of the cell it names";
        }
        grid.SplitCells(1, 1);
        for (Integer i = 1; i <= 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(grid.IsMergedCell(at(i).X, at(i).Y));
            EXPECT_EQ(grid.BaseCell(at(i).X, at(i).Y), at(i));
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
// split or merged over), or the base's displayed row, the columns right of it and the displayed
// rows below it that belong to it.
struct TCover {
    bool Alive = false;
    Integer BaseReal = 0, BaseShown = 0, SpanX = 0, ShownSpan = 0;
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
    bool HoldsPiece(Integer Real, Integer Col, Integer Merge, Integer X, Integer Y) const
    {
        const TPieceRec* p = Rec(Real, Col);
        return p && p->Merge == Merge && !p->Base && p->X == X && p->Y == Y;
    }

    // A merge covers the columns right of its base while each holds its piece in the base's row,
    // and the shown rows below while each holds its pieces in every one of those columns at its
    // real offset; hidden rows are passed over. A piece of another merge, or a row or column that
    // came in, ends it there, whatever stands after.
    TCover Cover(Integer Merge) const
    {
        const TMergeRec& mr = m_merges[Merge];
        TCover cover;
        Integer p = 0;
        while (p < Integer(m_rows.size()) && m_rows[p].Id != mr.BaseId) ++p;
        if (p == Integer(m_rows.size()) || m_rows[p].Hidden) return cover;
        const TPieceRec* base = Rec(p, mr.Col);
        if (!base || base->Merge != Merge || !base->Base) return cover;
        cover = {true, p, ShownOfReal(p), 0, 0};
        while (cover.SpanX < mr.Width - 1 && HoldsPiece(p, mr.Col + cover.SpanX + 1, Merge, cover.SpanX + 1, 0))
            ++cover.SpanX;
        for (Integer q = p + 1; q < Integer(m_rows.size()) && q - p <= mr.Span; ++q) {
            if (m_rows[q].Hidden) continue;
            bool whole = true;
            for (Integer c = mr.Col; whole && c <= mr.Col + cover.SpanX; ++c)
                whole = HoldsPiece(q, c, Merge, c - mr.Col, q - p);
            if (!whole) break;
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
        const bool inPlace = Real - rec->Y == cover.BaseReal && rec->X <= cover.SpanX;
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
                const Integer merge = CoveringOf(q, c, covers);
                TPoint base{c, d}, span{0, 0}, size{cw, rh};
                String text = CellOf(m_rows[q].Id, c);
                // A piece its merge does not cover is a cell of its own, merged in nothing.
                bool merged = false;
                if (merge >= 0) {
                    const TMergeRec& mr = m_merges[merge];
                    const TCover& cover = covers[merge];
                    base = {mr.Col, cover.BaseShown};
                    span = {cover.SpanX, cover.ShownSpan};
                    size = {cw * (cover.SpanX + 1), rh * (cover.ShownSpan + 1)};
                    text = CellOf(mr.BaseId, mr.Col);
                    merged = cover.SpanX > 0 || cover.ShownSpan > 0;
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
        const Integer col = Pick(FirstCol, LastCol);
        const Integer width = Pick(1, LastCol - col + 1), top = Pick(1, g.RowCount() - 1);
        const Integer height = Pick(1, std::min(3, g.RowCount() - top));
        if (width * height < 2) return "nothing";
        // The rows hidden between the shown ones are the merge's too.
        const Integer p = RealOfShown(top), last = RealOfShown(top + height - 1);
        // Over cells of merges standing, or over pieces left of merges gone, alike: the new merge
        // takes the cells, and a merge that had one ends before it.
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
            for (Integer x = mr.Col; x <= mr.Col + cover.SpanX; ++x) m_cells.erase({m_rows[RealOfShown(r)].Id, x});
        for (Integer r = cover.BaseReal; r <= cover.BaseReal + mr.Span && r < Integer(m_rows.size()); ++r)
            for (Integer x = mr.Col; x < mr.Col + mr.Width; ++x)
                if (HoldsPiece(r, x, merge, x - mr.Col, r - cover.BaseReal)) m_cells.erase({m_rows[r].Id, x});
        return what;
    }

    // A row inserted, moved or swapped inside a merge standing over more than one row.
    std::string InsideAMerge()
    {
        std::vector<TCover> tall;
        for (Integer i = 0; i < Integer(m_merges.size()); ++i)
            if (const TCover cover = Cover(i); cover.Alive && cover.ShownSpan > 0) tall.push_back(cover);
        if (tall.empty()) return "nothing";
        const TCover& cover = tall[Pick(0, Integer(tall.size()) - 1)];
        const Integer inside = Pick(cover.BaseShown + 1, cover.BaseShown + cover.ShownSpan);
        const Integer other = Pick(1, g.RowCount() - 1);
        const std::string rows = std::to_string(inside) + ", " + std::to_string(other) + ")";
        switch (Pick(0, 3)) {
        case 0:
            if (g.RowCount() > 24) return "nothing";
            g.InsertRows(inside, 1, false);
            return "InsertRows(" + std::to_string(inside) + ", 1)";
        case 1: g.MoveRow(inside, other); return "MoveRow(" + rows;
        case 2:
            g.MoveRow(other, inside);
            return "MoveRow(" + std::to_string(other) + ", " + std::to_string(inside) + ")";
        default: g.SwapRows(inside, other); return "SwapRows(" + rows;
        }
    }

    // One random step; its description.
    std::string Step()
    {
        const Integer normal = g.RowCount() - 1;
        switch (Pick(0, 12)) {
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
        case 9:
        case 10: return InsideAMerge();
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
