// The string grid's scaling: the fixed and the active cell's fonts follow it, rounded to the
// nearest size, except in design mode or at a scale of one.
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

TEST(ExtStringGridScale, TheFixedAndActiveCellFontsFollowTheScale)
{
    THarness h;
    const struct {
        const char* Name;
        Integer M, D;
        bool Designing;
        Integer Fixed, Active;  // from 9 and 11
    } cases[] = {
        {"up by half, 13.5 and 16.5 round away from zero", 3, 2, false, 14, 17},
        {"down", 1, 2, false, 5, 6},  // 4.5 and 5.5
        {"one to one", 2, 2, false, 9, 11},
        {"in design mode", 3, 2, true, 9, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtStringGrid g(nullptr);
        g.SetDesigning(c.Designing);
        g.FixedFont()->SetSize(9);
        g.ActiveCellFont()->SetSize(11);
        g.Font()->SetSize(10);
        g.ChangeScale(c.M, c.D);
        EXPECT_EQ(g.FixedFont()->Size(), c.Fixed);
        EXPECT_EQ(g.ActiveCellFont()->Size(), c.Active);
    }
}

}  // namespace
}  // namespace gw::test
