// Fuzz target: where the cells of a string grid on a shown form lie, and its paint, through
// random sizes (0 and huge among them), hidden columns, fixed columns, rows and footers, merges,
// scrolling to either end and right to left. After every step: the top-left cell is a scrolling
// one; the mouse over a shown cell's own place names that cell; a merge's rectangle holds the own
// places of the cells it shows in and no place of a cell outside it (within the part, fixed or
// scrolling, it is painted in); and the grid paints without a fault. The first byte picks the
// column count (low three bits), right to left (bit 3), a fixed right column (bit 4) and a fixed
// footer row (bit 5); the rest is the script, an operation byte and two argument bytes a step.
#include "fuzz/grid_world.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace gw;

constexpr size_t kMaxSteps = 48;
constexpr Integer kMaxRows = 14;

[[noreturn]] void Fail(const char* What, Integer C = -1, Integer R = -1)
{
    std::fprintf(stderr, "grid_view_geometry: %s (%d, %d)\n", What, C, R);
    std::abort();
}

gw::fuzz::TGridWorld& World()
{
    static gw::fuzz::TGridWorld world(false);
    return world;
}

// Sizes the grid meets: none, a pixel, ordinary ones, wider than the window, the largest kept.
Integer SizeOf(uint8_t B)
{
    static const Integer sizes[] = {0, 1, 3, 17, 40, 64, 120, 333, 700, 5000, 1 << 20, TGridAxis::MaxSize};
    return sizes[B % std::size(sizes)];
}

TRect Intersection(const TRect& A, const TRect& B)
{
    TRect r;
    if (!IntersectRect(r, A, B)) return {};
    return r;
}

bool HasArea(const TRect& R) { return R.Right > R.Left && R.Bottom > R.Top; }

class TGeometryRun {
public:
    TGeometryRun(TExtStringGrid& G, uint8_t Head) : g(G)
    {
        g.SetColCount(2 + Head % 8);
        g.SetRowCount(6);
        if (Head & 0x08) g.SetBiDiMode(bdRightToLeft);
        if (Head & 0x10) g.SetFixedRightCols(1);
        if (Head & 0x20) g.SetFixedFooters(1);
        for (Integer c = 0; c < g.ColCount(); ++c)
            for (Integer r = 0; r < g.RowCount(); ++r) g.SetCells(c, r, u"c" + IntToStr(c) + u"r" + IntToStr(r));
        Check("the grid as made");
    }

    void Step(uint8_t Op, uint8_t A, uint8_t B)
    {
        static const bool trace = std::getenv("GW_FUZZ_TRACE") != nullptr;
        if (trace) std::fprintf(stderr, "step %d (%d, %d)\n", Op % 14, A, B);
        switch (Op % 14) {
        case 0: g.SetColWidths(A % g.ColCount(), SizeOf(B)); return Check("SetColWidths");
        case 1: g.SetRowHeights(A % g.RowCount(), SizeOf(B)); return Check("SetRowHeights");
        case 2: Hide(A); return Check("HideColumn");
        case 3: g.UnHideColumnsAll(); return Check("UnHideColumnsAll");
        case 4: Merge(A, B); return Check("MergeCells");
        case 5: Split(A, B); return Check("SplitCells");
        case 6: g.SetLeftCol(A % g.ColCount()); return Check("LeftCol");
        case 7: g.SetTopRow(A % g.RowCount()); return Check("TopRow");
        case 8: Rows(A); return Check("RowCount");
        case 9: Fixed(A, B); return Check("FixedCols and FixedRows");
        case 10: Graphic(A, B); return Check("a cell graphic");
        case 11: Current(A, B); return Check("the current cell");
        case 12: g.SetBiDiMode(g.BiDiMode() == bdRightToLeft ? bdLeftToRight : bdRightToLeft); return Check("BiDiMode");
        default: g.SetDefaultColWidth(SizeOf(A)); return Check("DefaultColWidth");
        }
    }

private:
    void Hide(uint8_t A)
    {
        if (g.ColCount() <= g.FixedCols() + 1) return;
        g.HideColumn(A % g.TotalColCount());
    }

    void Merge(uint8_t A, uint8_t B)
    {
        const Integer total = g.TotalColCount();
        const Integer c = A % total, r = B % g.RowCount();
        const Integer w = std::min<Integer>(1 + (A / 16) % 4, total - c),
                      h = std::min<Integer>(1 + (B / 16) % 3, g.RowCount() - r);
        if (w * h < 2) return;
        for (Integer x = c; x < c + w; ++x)
            for (Integer y = r; y < r + h; ++y)
                if (g.IsMergedCell(x, y)) return;
        g.MergeCells(c, r, w, h);
    }

    void Split(uint8_t A, uint8_t B)
    {
        const Integer c = A % g.TotalColCount(), r = B % g.RowCount();
        if (g.IsMergedCell(c, r)) g.SplitCells(c, r);
    }

    // Rows come and go at the end only, where no merge reaches (a merge is split first).
    void Rows(uint8_t A)
    {
        const Integer count = std::max<Integer>(2, 2 + A % (kMaxRows - 1));
        if (count < g.RowCount())
            for (Integer c = 0; c < g.TotalColCount(); ++c)
                for (Integer r = 0; r < g.RowCount(); ++r)
                    if (g.IsMergedCell(c, r) && g.FullCell(c, r).Bottom >= count) g.SplitCells(c, r);
        g.SetRowCount(count);
    }

    void Fixed(uint8_t A, uint8_t B)
    {
        if (A % 3 < g.ColCount() - 1) g.SetFixedCols(A % 3);
        if (B % 3 < g.RowCount() - 1) g.SetFixedRows(B % 3);
    }

    void Graphic(uint8_t A, uint8_t B)
    {
        const Integer c = A % g.TotalColCount(), r = B % g.RowCount();
        switch ((A / 16) % 5) {
        case 0: g.AddCheckBox(c, r, B & 1, false); break;
        case 1: g.AddComment(c, r, u"note"); break;
        case 2: g.AddProgress(c, r, clRed, clWhite); break;
        case 3: g.AddButton(c, r, SizeOf(B), SizeOf(B / 16), u"b", haCenter, vaCenter); break;
        default: g.SetCells(c, r, u"a long text that reaches past most cells, and then some more words"); break;
        }
    }

    void Current(uint8_t A, uint8_t B)
    {
        const Integer c = A % g.ColCount(), r = B % g.RowCount();
        if (c < g.FixedCols() || r < g.FixedRows()) return;
        // With no normal row the selection is parked past the last cell, and a column set alone
        // would keep that row.
        if (g.Row() >= g.RowCount()) return;
        g.SetCol(c);
        g.SetRow(r);
    }

    void Check(const char* After)
    {
        if (std::getenv("GW_FUZZ_TRACE"))
            std::fprintf(stderr, "%s: %d of %d columns, %d rows, fixed %d/%d, left %d top %d\n", After, g.ColCount(),
                         g.TotalColCount(), g.RowCount(), g.FixedCols(), g.FixedRows(), g.LeftCol(), g.TopRow());
        if (g.LeftCol() < g.FixedCols() || g.LeftCol() >= g.ColCount()) Fail("LeftCol is not a scrolling column");
        if (g.TopRow() < g.FixedRows() || g.TopRow() >= g.RowCount()) Fail("TopRow is not a scrolling row");
        CheckPlaces();
        g.Invalidate();
        World().Harness.ProcessMessages();
    }

    // The own place of a displayed cell, as the base grid shows it (empty when it does not show).
    TRect OwnPlace(Integer D, Integer R) const { return g.TCustomGrid::CellRect(D, R); }

    // The part a cell's paint is held to: right of the fixed columns for a scrolling column,
    // below the fixed rows for a scrolling row (as client coordinates).
    TRect PaintPart(Integer D, Integer R) const
    {
        const Integer fw = D >= g.FixedCols() ? Integer(std::min<int64_t>(g.ColStart(g.FixedCols()), 1 << 30)) : 0;
        const Integer fh = R >= g.FixedRows() ? Integer(std::min<int64_t>(g.RowStart(g.FixedRows()), 1 << 30)) : 0;
        return g.MirrorClientRect(Rect(fw, fh, g.ClientWidth(), g.ClientHeight()));
    }

    void CheckPlaces()
    {
        const TRect client = g.ClientRect();
        for (Integer d = 0; d < g.ColCount(); ++d)
            for (Integer r = 0; r < g.RowCount(); ++r) {
                const TRect own = Intersection(OwnPlace(d, r), client);
                if (!HasArea(own)) continue;
                const TPoint p{(own.Left + own.Right - 1) / 2, (own.Top + own.Bottom - 1) / 2};
                Integer mc = -1, mr = -1;
                g.MouseToCell(p.X, p.Y, mc, mr);
                if (mc != d || mr != r) Fail("the mouse over a cell names another", d, r);
                const Integer real = g.RealColIndex(d);
                if (!g.IsMergedCell(real, r)) continue;
                const TRect merged = g.CellRect(d, r);
                TRect both;
                if (!IntersectRect(both, merged, own) || both != own)
                    Fail("a merge does not hold a cell it shows in", d, r);
            }
        // No cell outside a merge lies under the part of the merge that is painted.
        for (Integer d = 0; d < g.ColCount(); ++d)
            for (Integer r = 0; r < g.RowCount(); ++r) {
                const Integer real = g.RealColIndex(d);
                if (!g.IsMergedCell(real, r) || !g.IsBaseCell(real, r)) continue;
                const TRect full = g.FullCell(real, r);
                // An end column 0 wide is widened by a pixel, over its neighbour.
                const Integer lastShown = g.DisplColIndex(full.Right + 1) - 1;
                if (g.ColWidths(d) == 0 || lastShown < 0 || g.ColWidths(lastShown) == 0) continue;
                const TRect painted = Intersection(g.CellRect(d, r), PaintPart(d, r));
                if (!HasArea(painted)) continue;
                for (Integer d2 = 0; d2 < g.ColCount(); ++d2)
                    for (Integer r2 = 0; r2 < g.RowCount(); ++r2) {
                        const Integer real2 = g.RealColIndex(d2);
                        if (real2 >= full.Left && real2 <= full.Right && r2 >= full.Top && r2 <= full.Bottom) continue;
                        const TRect own = Intersection(OwnPlace(d2, r2), client);
                        if (HasArea(own) && HasArea(Intersection(own, painted)))
                            Fail("a merge is painted over a cell outside it", d2, r2);
                    }
            }
    }

    TExtStringGrid& g;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    gw::fuzz::TGridWorld& w = World();
    auto grid = std::make_unique<TExtStringGrid>(w.Form);
    w.Place(grid.get());
    try {
        TGeometryRun run(*grid, data[0]);
        for (size_t i = 1, steps = 0; i + 2 < size && steps < kMaxSteps; i += 3, ++steps)
            run.Step(data[i], data[i + 1], data[i + 2]);
    } catch (const gw::Exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        Fail("a step raised");
    }
    return 0;
}
