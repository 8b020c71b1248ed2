// Ctrl+F in a table window's grid, as a user does it: the search footer opens, and what is typed
// moves the focus to the first cell starting with it.
#pragma once

#include "grid/foundation/search_footer.h"
#include "grid/model/ext_column_grid.h"
#include "platform/backends/headless/harness.h"

namespace gw::test {

struct TSearchResult {
    bool Footer_Shown = false;
    TPoint Cell{-1, -1};  // the focused cell afterwards: shown column, real row
};

inline TSearchResult Search_With_Ctrl_F(THarness& h, TExtColumnGrid* Grid, const String& Typed)
{
    TSearchResult result;
    Grid->SetFocus();
    Grid->FocusCell(1, 1);
    h.ProcessMessages();
    h.Press('F', ssCtrl);
    h.ProcessMessages();
    result.Footer_Shown = Grid->SearchFooter()->Visible();
    h.Type(Typed);
    h.ProcessMessages();
    result.Cell = TPoint{Grid->Col(), Grid->GetRowEx()};
    return result;
}

}  // namespace gw::test
