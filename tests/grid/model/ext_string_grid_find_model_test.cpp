// Find, FindNext and Replace over random grids with hidden rows and columns, fixed rows, columns
// and footers, against a plain walk of the cells: every match in scan order (row by row or column
// by column, forward or backward, fixed cells and hidden cells when asked), each once, and Replace
// changing exactly the matching cells.
#include "grid/model/ext_string_grid.h"
#include "grid/model/grid_find.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

constexpr Integer Cols = 6;
constexpr Integer Rows = 9;

const std::vector<String> Texts{u"", u"ab", u"AB", u"xaby", u"b", u"abab", u"cab", u"Ab c", u"zz"};
const std::vector<String> Searches{u"ab", u"AB", u"b", u"ab c", u"\"\"", u"z"};

// One cell's test as the find makes it: the search text anywhere (at the start, or the whole
// text), with or without case; two double quotes find an empty cell.
bool Matches(const String& Text, const String& Search, TFindParams Params)
{
    if (Search == u"\"\"") return Text.empty();
    const bool cased = HasFindParam(Params, fnMatchCase);
    const String text = cased ? Text : UpperCase(Text), search = cased ? Search : UpperCase(Search);
    const auto at = text.find(search);
    if (search.empty() || at == String::npos) return false;
    if (HasFindParam(Params, fnMatchStart) && at != 0) return false;
    return !HasFindParam(Params, fnMatchFull) || text == search;
}

class ExtStringGridFindModel : public ::testing::TestWithParam<uint32_t> {
protected:
    ExtStringGridFindModel() : random(GetParam())
    {
        g.SetColCount(Cols);
        g.SetRowCount(Rows);
        g.SetFixedRows(1 + Below(2));
        g.SetFixedCols(Below(2));
        g.SetFixedFooters(Below(2));
        cells.assign(Rows, std::vector<String>(Cols));
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) {
                cells[size_t(r)][size_t(c)] = Texts[size_t(Below(Integer(Texts.size())))];
                g.SetGridCell(c, r, cells[size_t(r)][size_t(c)]);
            }
        // Hidden normal rows and columns (by real index, in the middle of the grid).
        for (Integer r = g.FixedRows(); r < Rows - g.FixedFooters(); ++r)
            if (Below(4) == 0) hiddenRows.push_back(r);
        for (Integer c = g.FixedCols(); c < Cols; ++c)
            if (Below(4) == 0) hiddenCols.push_back(c);
        for (auto it = hiddenRows.rbegin(); it != hiddenRows.rend(); ++it) g.HideRow(*it);
        for (auto it = hiddenCols.rbegin(); it != hiddenCols.rend(); ++it) g.HideColumn(*it);
    }
    Integer Below(Integer N) { return std::uniform_int_distribution<Integer>(0, N - 1)(random); }
    bool Hidden(const std::vector<Integer>& List, Integer I) const
    {
        return std::find(List.begin(), List.end(), I) != List.end();
    }

    // The cells a run visits, as it reports them: real rows and columns where it walks hidden
    // ones, shown ones otherwise; and the real cell each stands for.
    struct TVisit {
        TPoint Reported;
        TPoint Real;
    };
    std::vector<TVisit> Walk(TFindParams Params) const
    {
        const bool fixed = HasFindParam(Params, fnIncludeFixed);
        const bool realCols = HasFindParam(Params, fnIncludeHiddenColumns);
        const bool realRows = HasFindParam(Params, fnIncludeHiddenRows);
        std::vector<Integer> colsWalked, rowsWalked;  // real indexes, in order
        for (Integer c = fixed ? 0 : g.FixedCols(); c < Cols; ++c)
            if (realCols || !Hidden(hiddenCols, c)) colsWalked.push_back(c);
        const Integer lastRow = fixed ? Rows - 1 : Rows - g.FixedFooters() - 1;
        for (Integer r = fixed ? 0 : g.FixedRows(); r <= lastRow; ++r)
            if (realRows || !Hidden(hiddenRows, r)) rowsWalked.push_back(r);
        const auto shownIndex = [](const std::vector<Integer>& Hidden, Integer Real) {
            Integer n = Real;
            for (Integer h : Hidden) n -= h < Real ? 1 : 0;
            return n;
        };
        std::vector<TVisit> visits;
        const auto visit = [&](Integer C, Integer R) {
            const TPoint reported{realCols ? C : shownIndex(hiddenCols, C), realRows ? R : shownIndex(hiddenRows, R)};
            visits.push_back({reported, {C, R}});
        };
        if (HasFindParam(Params, fnDirectionLeftRight)) {
            for (Integer r : rowsWalked)
                for (Integer c : colsWalked) visit(c, r);
        } else {
            for (Integer c : colsWalked)
                for (Integer r : rowsWalked) visit(c, r);
        }
        if (HasFindParam(Params, fnBackward)) std::reverse(visits.begin(), visits.end());
        return visits;
    }

    THarness h;
    TExtStringGrid g{nullptr};
    std::mt19937 random;
    std::vector<std::vector<String>> cells;  // [real row][real column]
    std::vector<Integer> hiddenRows, hiddenCols;
};

TFindParams RandomParams(std::mt19937& Random)
{
    const TFindParameters pool[] = {fnMatchCase,    fnMatchFull, fnDirectionLeftRight,   fnMatchStart,
                                    fnIncludeFixed, fnBackward,  fnIncludeHiddenColumns, fnIncludeHiddenRows};
    TFindParams params = 0;
    for (TFindParameters p : pool)
        if (Random() % 2) params |= FindParam(p);
    return params;
}

TEST_P(ExtStringGridFindModel, FindNextVisitsEveryMatchOnceInScanOrder)
{
    for (int round = 0; round < 12; ++round) {
        const TFindParams params = RandomParams(random);
        const String search = Searches[size_t(Below(Integer(Searches.size())))];
        std::vector<TPoint> expected, found;
        for (const TVisit& v : Walk(params))
            if (Matches(cells[size_t(v.Real.Y)][size_t(v.Real.X)], search, params)) expected.push_back(v.Reported);
        for (TPoint p = g.FindFirst(search, params); p != TPoint{-1, -1} && found.size() <= expected.size();
             p = g.FindNext())
            found.push_back(p);
        ASSERT_EQ(found, expected) << "params " << params << " search " << StringToUtf8(search);
    }
}

TEST_P(ExtStringGridFindModel, ReplaceChangesExactlyTheMatchingCells)
{
    const TFindParams params = RandomParams(random);
    const String search = Searches[size_t(Below(Integer(Searches.size()) - 2))];
    Integer count = 0;
    for (const TVisit& v : Walk(params)) {
        String& text = cells[size_t(v.Real.Y)][size_t(v.Real.X)];
        if (!Matches(text, search, params)) continue;
        ++count;
        // Every occurrence, in any letter case.
        String replaced;
        const String upper = UpperCase(text), key = UpperCase(search);
        for (size_t i = 0; i < text.size();) {
            if (upper.compare(i, key.size(), key) == 0) {
                replaced += u"#";
                i += key.size();
            } else {
                replaced += text[i++];
            }
        }
        text = replaced;
    }
    EXPECT_EQ(g.Replace(search, u"#", params), count) << "params " << params;
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c)
            EXPECT_EQ(g.GetCellsEx(c, r), cells[size_t(r)][size_t(c)]) << c << "," << r << " params " << params;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtStringGridFindModel, ::testing::Range(uint32_t(1), uint32_t(151)));

}  // namespace
}  // namespace gw::test
