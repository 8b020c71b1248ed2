// The string grid's scaling: the fixed and the active cell's fonts follow it, rounded to the
// nearest size, except in design mode or at a scale of one.
#include "grid/model/ext_column_grid.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/grid_column_item.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/font.h"
#include "platform/ui/forms.h"

#include <memory>
#include <vector>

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

// A form scaled from 96 to 120 dpi and back: the grid on it scales its own fonts and its
// columns' fonts once each way (twice would give 8 -> 13 at the first step).
TEST(ExtStringGridScale, AFormScaledUpAndBackScalesTheGridsFontsOnceEachWay)
{
    THarness h;
    const struct {
        const char* Name;
        bool Designing;
        Integer M1, D1;
        Integer Fixed, Active, Column, Header;  // after the first step, from 8, 9, 10 and 11
        Integer BackFixed, BackActive, BackColumn, BackHeader;
    } cases[] = {
        {"96 to 120 dpi and back", false, 120, 96, 10, 11, 13, 14, 8, 9, 10, 11},
        {"in design mode", true, 120, 96, 8, 9, 10, 11, 8, 9, 10, 11},
        {"one to one", false, 96, 96, 8, 9, 10, 11, 8, 9, 10, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = std::make_unique<TForm>(nullptr);
        auto* grid = new TExtColumnGrid(form.get());
        grid->SetParent(form.get());
        grid->SetColCount(2);
        grid->SetDesigning(c.Designing);
        grid->FixedFont()->SetSize(8);
        grid->ActiveCellFont()->SetSize(9);
        grid->Columns()->Items(1)->Font()->SetSize(10);
        grid->Columns()->Items(1)->HeaderFont()->SetSize(11);
        const auto sizes = [&] {
            return std::vector<Integer>{grid->FixedFont()->Size(), grid->ActiveCellFont()->Size(),
                                        grid->Columns()->Items(1)->Font()->Size(),
                                        grid->Columns()->Items(1)->HeaderFont()->Size()};
        };
        form->ChangeScale(c.M1, c.D1);
        EXPECT_EQ(sizes(), (std::vector<Integer>{c.Fixed, c.Active, c.Column, c.Header}));
        form->ChangeScale(c.D1, c.M1);
        EXPECT_EQ(sizes(), (std::vector<Integer>{c.BackFixed, c.BackActive, c.BackColumn, c.BackHeader}));
    }
}

}  // namespace
}  // namespace gw::test
