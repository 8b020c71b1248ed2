// What the fuzz targets of the grid's cell editors share: a cell of outside text opened by F2 and
// committed unchanged from outside, twice; the second round must store what the first stored.
#pragma once

#include "fuzz/fuzz_support.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

namespace gw::fuzz {

// Opens the current cell's editor by F2 and commits it from outside; the text stored.
inline String UnchangedCommit(THarness& Harness, TExtStringGrid& Grid, Integer ACol, Integer ARow)
{
    Harness.Press(VK_F2);
    Harness.ProcessMessages();
    Grid.HideInplaceEdit();
    Harness.ProcessMessages();
    return Grid.GetCellEx(ACol, ARow);
}

// The cell takes Text, then two unchanged commits; they must agree.
inline void CheckUnchangedCommits(THarness& Harness, TExtStringGrid& Grid, Integer ACol, Integer ARow,
                                  const String& Text)
{
    Grid.SetCellEx(ACol, ARow, Text);
    const String first = UnchangedCommit(Harness, Grid, ACol, ARow);
    const String second = UnchangedCommit(Harness, Grid, ACol, ARow);
    if (second != first) Fail("a second unchanged commit changed the cell");
}

}  // namespace gw::fuzz
