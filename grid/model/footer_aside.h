// A visible floating footer standing aside while rows move in the cell store, for the operations
// that move the footer's row themselves (removing, hiding and showing rows).
#pragma once

#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/runtime/scope.h"

namespace gw::detail {

// The operation moves the footer's row with the others, and the row-count setter must not move
// it once more (it would put an emptied row over it). The footer comes back, with the fixed
// footers it had, when the scope ends.
[[nodiscard]] inline auto FooterAside(TExtStringGrid& Grid)
{
    TFloatingFooter& footer = *Grid.FloatingFooter();
    const bool shown = footer.Visible();
    const Integer footers = Grid.FixedFooters();
    if (shown) footer.SetVisible(false);
    return TScopeExit{[&Grid, &footer, shown, footers] {
        if (!shown) return;
        footer.SetVisible(true);
        Grid.SetFixedFooters(footers);
    }};
}

}  // namespace gw::detail
