// The string grid's fixed-cell test over fixed rows, columns, footers and right columns.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "tests/support/fixed_right_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class TFixedGrid : public TExtStringGrid {
public:
    using TExtStringGrid::IsFixed;
    using TExtStringGrid::TExtStringGrid;
};

TEST(ExtStringGridFixed, CellsAtBothEndsAreFixed)
{
    THarness h;
    TFixedGrid g(nullptr);
    g.SetColCount(6);
    g.SetRowCount(8);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    struct Case {
        Integer Col, Row;
        bool Fixed;
    };
    const auto check = [&](std::initializer_list<Case> Cases) {
        for (const Case& c : Cases) EXPECT_EQ(g.IsFixed(c.Col, c.Row), c.Fixed) << c.Col << "," << c.Row;
    };
    check({{0, 3, true}, {2, 0, true}, {2, 3, false}, {5, 3, false}, {2, 7, false}});
    g.SetFixedFooters(1);
    g.SetFixedRightCols(1);
    check({{2, 3, false}, {4, 6, false}, {5, 3, true}, {2, 7, true}, {5, 7, true}});
    g.OnIsFixedCell = [](TObject*, Integer ARow, Integer ACol, bool& Fixed) { Fixed = ARow == 3 && ACol == 2; };
    check({{2, 3, true}, {3, 3, false}, {5, 3, true}});
}

// The fixed right columns are the last FixedRightCols stored columns; displayed, the fixed ones are
// those of them that are shown. Fixed lists the displayed columns 1 .. ColCount - 1 of a data row.
TEST(ExtStringGridFixed, AHiddenFixedRightColumnMakesNoShownDataColumnFixed)
{
    THarness h;
    struct Case {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        bool ShownAgain;
        Integer Visible;
        std::string Fixed;
    };
    const Case cases[] = {
        {"nothing hidden", 1, {}, false, 1, "00001"},
        {"the fixed right column hidden", 1, {5}, false, 0, "0000"},
        {"the fixed right column shown again", 1, {5}, true, 1, "00001"},
        {"a data column hidden", 1, {2}, false, 1, "0001"},
        {"a data column and the fixed right one hidden", 1, {2, 5}, false, 0, "000"},
        {"two, the last hidden", 2, {5}, false, 1, "0001"},
        {"two, the first hidden", 2, {4}, false, 1, "0001"},
        {"two, both hidden", 2, {4, 5}, false, 0, "000"},
        {"two, a data column hidden", 2, {1}, false, 2, "0011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TFixedGrid g(nullptr);
        g.SetColCount(6);
        g.SetRowCount(8);
        ArrangeFixedRight(g, c.FixedRight, c.Hidden, c.ShownAgain);
        EXPECT_EQ(g.VisibleFixedRightCols(), c.Visible);
        std::string fixed;
        for (Integer col = 1; col < g.ColCount(); ++col) fixed += g.IsFixed(col, 3) ? '1' : '0';
        EXPECT_EQ(fixed, c.Fixed);
    }
}

// A negative count of fixed right columns is refused as a negative count of fixed columns or rows
// is, and the grid keeps the count it had: no data column past the last one, no shown column
// counted fixed twice. Zero is a count like any other.
TEST(ExtStringGridFixed, ANegativeFixedRightCountIsRefusedAsTheOtherFixedCountsAre)
{
    THarness h;
    TFixedGrid g(nullptr);
    g.SetColCount(6);
    g.SetRowCount(8);
    g.SetFixedRightCols(1);
    // The message of the refusal, or "none".
    const auto refusal = [](const std::function<void()>& Set) -> std::string {
        try {
            Set();
        } catch (const EInvalidGridOperation& e) {
            return e.what();
        }
        return "none";
    };
    for (const Integer bad : {-1, -6}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(refusal([&] { g.SetFixedRightCols(bad); }), refusal([&] { g.SetFixedCols(bad); }));
        EXPECT_EQ(refusal([&] { g.SetFixedRightCols(bad); }), "Grid index out of range");
        EXPECT_EQ(g.FixedRightCols(), 1);
        EXPECT_EQ(g.VisibleFixedRightCols(), 1);
        EXPECT_FALSE(g.IsFixed(4, 3));
        EXPECT_TRUE(g.IsFixed(5, 3));
    }
    g.SetFixedRightCols(0);
    EXPECT_EQ(g.VisibleFixedRightCols(), 0);
    EXPECT_FALSE(g.IsFixed(5, 3));
}

// A negative footer count made the data rows reach past the last row: the footer rows' loops and
// sums read rows the grid does not have.
TEST(ExtStringGridFixed, ANegativeFixedFooterCountIsRefusedAsTheOtherFixedCountsAre)
{
    THarness h;
    TFixedGrid g(nullptr);
    g.SetColCount(4);
    g.SetRowCount(6);
    g.SetFixedFooters(1);
    for (const Integer bad : {-1, -6}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(g.SetFixedFooters(bad), EInvalidGridOperation);
        EXPECT_EQ(g.FixedFooters(), 1);
        EXPECT_TRUE(g.IsFixed(2, 5));
        EXPECT_FALSE(g.IsFixed(2, 4));
    }
    g.SetFixedFooters(0);
    EXPECT_FALSE(g.IsFixed(2, 5));
}

}  // namespace
}  // namespace gw::test
